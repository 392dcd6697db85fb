#include "core/crypto/crypto.h"
#include "core/io/http_client.h"
#include "core/io/http_client_tcp.h"
#include "core/io/stream_peer_tls.h"
#include "core/os/os.h"
#include "core/version.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/net_test_helpers.h"
#include "tests/core/io/scripted_stream_peer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <thread>
#include <string>
#include <vector>

using namespace net_test;

namespace {

// A small HTTP server on loopback, served from the test's own loop: each
// complete request gets the next scripted response.
class LoopbackHTTPServer {
public:
	struct Reply {
		std::string bytes;
		bool close_after = false;
	};

	Ref<TCPServer> server;
	std::vector<Ref<StreamPeerTCP>> conns;
	std::vector<std::string> pending;
	std::deque<Reply> replies;
	std::vector<std::string> requests;
	int accepted = 0;

	LoopbackHTTPServer() {
		server.instantiate();
		EXPECT_EQ(server->listen(0, IPAddress("127.0.0.1")), OK);
	}

	int port() const { return server->get_local_port(); }

	void service() {
		while (server->is_connection_available()) {
			conns.push_back(server->take_connection());
			pending.emplace_back();
			accepted++;
		}
		for (size_t i = 0; i < conns.size(); i++) {
			Ref<StreamPeerTCP> &c = conns[i];
			if (c.is_null()) {
				continue;
			}
			c->poll();
			if (c->get_status() != StreamPeerSocket::STATUS_CONNECTED) {
				continue;
			}
			uint8_t buf[4096];
			int got = 0;
			if (c->get_partial_data(buf, sizeof(buf), got) != OK) {
				continue;
			}
			pending[i].append((const char *)buf, got);
			const size_t end = pending[i].find("\r\n\r\n");
			if (end == std::string::npos) {
				continue;
			}
			size_t total = end + 4;
			const size_t cl = pending[i].find("Content-Length: ");
			if (cl != std::string::npos && cl < end) {
				total += std::stoul(pending[i].substr(cl + 16));
			}
			if (pending[i].size() < total || replies.empty()) {
				continue;
			}
			requests.push_back(pending[i].substr(0, total));
			pending[i].erase(0, total);
			const Reply r = replies.front();
			replies.pop_front();
			c->put_data((const uint8_t *)r.bytes.data(), (int)r.bytes.size());
			if (r.close_after) {
				c->disconnect_from_host();
				c.unref();
			}
		}
	}
};

class HTTPClientTest : public NetTest {
protected:
	Ref<HTTPClient> client;
	LoopbackHTTPServer *http = nullptr;

	void SetUp() override {
		NetTest::SetUp();
		ClassDB::register_class<StreamPeerBuffer>();
		ClassDB::register_abstract_class<HTTPClient>();
		ClassDB::register_class<HTTPClientTCP>();
		ClassDB::register_class<ScriptedStreamPeer>();
		client = Ref<HTTPClient>(HTTPClient::create());
		http = new LoopbackHTTPServer;
	}
	void TearDown() override {
		client.unref();
		delete http;
		NetTest::TearDown();
	}

	bool poll_until(HTTPClient::Status p_status) {
		return wait_for([&]() {
			http->service();
			client->poll();
			return client->get_status() == p_status;
		});
	}

	void connect() {
		ASSERT_EQ(client->connect_to_host("127.0.0.1", http->port()), OK);
		ASSERT_TRUE(poll_until(HTTPClient::STATUS_CONNECTED));
	}

	// Reads the body until the status leaves STATUS_BODY.
	std::string read_body() {
		std::string body;
		wait_for([&]() {
			http->service();
			client->poll();
			if (client->get_status() != HTTPClient::STATUS_BODY) {
				return true;
			}
			const PackedByteArray chunk = client->read_response_body_chunk();
			body.append((const char *)chunk.ptr(), chunk.size());
			return client->get_status() != HTTPClient::STATUS_BODY;
		});
		return body;
	}

	std::vector<std::string> headers() {
		List<String> list;
		client->get_response_headers(&list);
		std::vector<std::string> out;
		for (const String &h : list) {
			out.push_back(h.utf8().get_data());
		}
		return out;
	}
};

TEST_F(HTTPClientTest, SizedBodiesOverOneKeptConnection) {
	connect();
	http->replies.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-A: 1\r\n\r\nhello", false });
	http->replies.push_back({ "HTTP/1.1 201 Created\r\nContent-Length: 3\r\n\r\nabc", false });

	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/one", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(client->get_response_code(), 200);
	EXPECT_EQ(client->get_response_body_length(), 5);
	EXPECT_TRUE(client->has_response());
	EXPECT_EQ(read_body(), "hello");
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_CONNECTED);
	EXPECT_EQ(headers(), (std::vector<std::string>{ "Content-Length: 5", "X-A: 1" }));
	List<String> again;
	EXPECT_EQ(client->get_response_headers(&again), ERR_INVALID_PARAMETER);

	const std::string body = "k=v";
	ASSERT_EQ(client->request(HTTPClient::METHOD_POST, "/two", Vector<String>(), (const uint8_t *)body.data(), 3), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(client->get_response_code(), 201);
	EXPECT_EQ(read_body(), "abc");

	ASSERT_EQ(http->requests.size(), 2u);
	EXPECT_EQ(http->accepted, 1);
	const String os_name = OS::get_singleton() ? OS::get_singleton()->get_name() : String("Unknown");
	const std::string ua = std::string("User-Agent: VidedUdiviv/") + VOREL_VERSION_FULL_CONFIG + " (" + os_name.utf8().get_data() + ")\r\n";
	const std::string port = std::to_string(http->port());
	EXPECT_EQ(http->requests[0], "GET /one HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\n" + ua + "Accept: */*\r\n\r\n");
	EXPECT_EQ(http->requests[1], "POST /two HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nContent-Length: 3\r\n" + ua + "Accept: */*\r\n\r\nk=v");
}

TEST_F(HTTPClientTest, ChunkedBody) {
	connect();
	http->replies.push_back({ "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nA\r\n0123456789\r\n0\r\nX-T: 1\r\n\r\n", false });
	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_TRUE(client->is_response_chunked());
	EXPECT_EQ(read_body(), "hello0123456789");
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_CONNECTED);
}

TEST_F(HTTPClientTest, RedirectIsHandedToTheCaller) {
	connect();
	http->replies.push_back({ "HTTP/1.1 302 Found\r\nLocation: http://other.test/x\r\nContent-Length: 0\r\n\r\n", false });
	Vector<String> sent_headers = { "Authorization: Bearer secret", "Cookie: a=b", "X-Keep: 1" };
	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/old", sent_headers, nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(client->get_response_code(), 302);
	EXPECT_EQ(read_body(), "");
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_CONNECTED);
	const Dictionary d = client->call("get_response_headers_as_dictionary");
	EXPECT_EQ(String(d["Location"]), "http://other.test/x");
	EXPECT_EQ(http->accepted, 1); // Not followed.

	// Credentials go only to the same host.
	const Vector<String> same = HTTPClient::headers_for_redirect(sent_headers, "127.0.0.1", "127.0.0.1");
	EXPECT_EQ(same.size(), 3);
	const Vector<String> other = HTTPClient::headers_for_redirect(sent_headers, "127.0.0.1", "other.test");
	ASSERT_EQ(other.size(), 1);
	EXPECT_EQ(other[0], "X-Keep: 1");
}

TEST_F(HTTPClientTest, ServerClosingEarly) {
	QuietErrors quiet;
	connect();
	// A sized body cut short is an error, not an end.
	http->replies.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten..", true });
	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(read_body(), "only ten..");
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_CONNECTION_ERROR);

	// A body that runs to the close ends the connection cleanly.
	connect();
	http->replies.push_back({ "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nall of it", true });
	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(client->get_response_body_length(), -1);
	EXPECT_EQ(read_body(), "all of it");
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_DISCONNECTED);

	// Closing before the head is complete.
	connect();
	http->replies.push_back({ "HTTP/1.1 200 OK\r\nContent-", true });
	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_CONNECTION_ERROR));
	EXPECT_EQ(client->poll(), ERR_CONNECTION_ERROR);
}

// Forms real servers send: each keeps its whole body.
TEST_F(HTTPClientTest, ResponsesOfRealServers) {
	struct Case {
		const char *name;
		std::string response;
		bool close_after;
		bool chunked;
		HTTPClient::Status status; // After the body.
	};
	const std::string chunks = "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n";
	const Case cases[] = {
		{ "coding name in capitals", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n" + chunks, false, true, HTTPClient::STATUS_CONNECTED },
		{ "coding after another", "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity, CHUNKED\r\n\r\n" + chunks, false, true, HTTPClient::STATUS_CONNECTED },
		{ "no blank after the colons", "HTTP/1.1 200 OK\r\ntransfer-encoding:chunked\r\n\r\n" + chunks, false, true, HTTPClient::STATUS_CONNECTED },
		{ "length without a blank", "HTTP/1.1 200 OK\r\nContent-Length:11\r\n\r\nhello world", false, false, HTTPClient::STATUS_CONNECTED },
		{ "close without a blank", "HTTP/1.1 200 OK\r\nConnection:close\r\n\r\nhello world", true, false, HTTPClient::STATUS_DISCONNECTED },
		{ "close among options", "HTTP/1.1 200 OK\r\nConnection: Upgrade, Close\r\n\r\nhello world", true, false, HTTPClient::STATUS_DISCONNECTED },
		{ "HTTP/1.0 without a length", "HTTP/1.0 200 OK\r\nServer: old\r\n\r\nhello world", true, false, HTTPClient::STATUS_DISCONNECTED },
		{ "HTTP/1.0 with a length", "HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\nhello world", true, false, HTTPClient::STATUS_CONNECTED },
		{ "chunk extensions", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;name=value\r\nhello\r\n6 ;a=\"x;y\";b\r\n world\r\n0;" + std::string(100, 'e') + "\r\n\r\n", false, true, HTTPClient::STATUS_CONNECTED },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		connect();
		http->replies.push_back({ c.response, c.close_after });
		ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
		ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
		EXPECT_EQ(client->is_response_chunked(), c.chunked);
		EXPECT_EQ(read_body(), "hello world");
		EXPECT_EQ(client->get_status(), c.status);
	}
}

TEST_F(HTTPClientTest, NoBodyAndHeadResponses) {
	connect();
	http->replies.push_back({ "HTTP/1.1 204 No Content\r\n\r\n", false });
	ASSERT_EQ(client->request(HTTPClient::METHOD_DELETE, "/x", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_CONNECTED));
	EXPECT_EQ(client->get_response_code(), 204);
	EXPECT_FALSE(client->has_response());

	http->replies.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", false });
	ASSERT_EQ(client->request(HTTPClient::METHOD_HEAD, "/x", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(client->get_response_body_length(), 0);
	EXPECT_TRUE(client->read_response_body_chunk().is_empty());
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_CONNECTED);
}

TEST_F(HTTPClientTest, RequestChecksAndHeaders) {
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(client->connect_to_host("http://abc", 80), ERR_INVALID_PARAMETER);
	EXPECT_EQ(client->connect_to_host("https://example.test"), ERR_UNAVAILABLE);
	EXPECT_TRUE(errors.has_report("HTTPS is not available in this build."));
	// The TLS options stay with the client: it now takes only TLS streams.
	Ref<ScriptedStreamPeer> plain;
	plain.instantiate();
	client->set_connection(plain);
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_DISCONNECTED);

	client = Ref<HTTPClient>(HTTPClient::create());
	Ref<ScriptedStreamPeer> peer;
	peer.instantiate();
	client->set_connection(peer);
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_CONNECTED);
	EXPECT_EQ(client->request(HTTPClient::METHOD_GET, "index.html", Vector<String>(), nullptr, 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(client->request(HTTPClient::METHOD_CONNECT, "host:", Vector<String>(), nullptr, 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(client->request(HTTPClient::METHOD_GET, "/", { " : x" }, nullptr, 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(client->request(HTTPClient::METHOD_GET, "/", { "   " }, nullptr, 0), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(errors.has_report("Invalid HTTP header at index 0: empty."));
	// Line breaks and blanks can't split the request.
	EXPECT_EQ(client->request(HTTPClient::METHOD_GET, "/", { "X-A: 1\r\nX-B: 2" }, nullptr, 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(client->request(HTTPClient::METHOD_GET, "/a HTTP/1.0\r\nX: y", Vector<String>(), nullptr, 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(client->request(HTTPClient::METHOD_GET, "/a b", Vector<String>(), nullptr, 0), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(peer->sent.empty());

	// A lower-case host header counts; one with a leading blank does not.
	ASSERT_EQ(client->request(HTTPClient::METHOD_OPTIONS, "*", { "host: mine", "User-Agent: me", "Accept: text/plain" }, nullptr, 0), OK);
	client->poll();
	EXPECT_EQ(peer->sent, "OPTIONS * HTTP/1.1\r\nhost: mine\r\nUser-Agent: me\r\nAccept: text/plain\r\n\r\n");

	client->set_read_chunk_size(255);
	EXPECT_EQ(client->get_read_chunk_size(), 65536);
	client->set_read_chunk_size(16777216);
	EXPECT_EQ(client->get_read_chunk_size(), 16777216);
}

// Feeds a response through a scripted stream and reads the body.
struct Parsed {
	HTTPClient::Status status;
	std::string body;
};

Parsed parse(const Ref<HTTPClient> &p_client, const std::string &p_response, int p_piece = 1 << 30) {
	Ref<ScriptedStreamPeer> peer;
	peer.instantiate();
	peer->max_read = p_piece;
	p_client->set_connection(peer);
	EXPECT_EQ(p_client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
	peer->incoming = p_response;
	peer->closed = true;
	Parsed out;
	for (int i = 0; i < 100000 && p_client->get_status() == HTTPClient::STATUS_REQUESTING; i++) {
		p_client->poll();
	}
	for (int i = 0; i < 100000 && p_client->get_status() == HTTPClient::STATUS_BODY; i++) {
		const PackedByteArray chunk = p_client->read_response_body_chunk();
		out.body.append((const char *)chunk.ptr(), chunk.size());
	}
	out.status = p_client->get_status();
	return out;
}

TEST_F(HTTPClientTest, MalformedResponsesFailCleanly) {
	QuietErrors quiet;
	struct Case {
		const char *name;
		std::string response;
		HTTPClient::Status status;
		std::string body;
	};
	const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
	const Case cases[] = {
		{ "size line of 33 bytes", chunked + std::string(31, '0') + "5\r\nhello\r\n0\r\n\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "size not hex", chunked + "5g\r\nhello\r\n0\r\n\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "blank then no extension", chunked + "5 x\r\nhello\r\n0\r\n\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "extension without a size", chunked + ";x=1\r\nhello\r\n0\r\n\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "extension line too long", chunked + "5;" + std::string(20000, 'x') + "\r\nhello\r\n0\r\n\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "size above 16 MiB", chunked + "1000001\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "bad chunk terminator", chunked + "5\r\nhelloXX0\r\n\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "chunked cut short", chunked + "5\r\nhello\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "hello" },
		{ "length not a number", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabc", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "length with junk", "HTTP/1.1 200 OK\r\nContent-Length: 3x\r\n\r\nabc", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "body longer than announced", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", HTTPClient::STATUS_CONNECTION_ERROR, "abc" },
		{ "header line too long", "HTTP/1.1 200 OK\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "head too large", "HTTP/1.1 200 OK\r\n" + [] {
			std::string s;
			for (int i = 0; i < 8000; i++) {
				s += "X: 1234567\r\n";
			}
			return s;
		}() + "\r\n",
				HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "trailer line too long", chunked + "0\r\n" + std::string(20000, 't'), HTTPClient::STATUS_CONNECTION_ERROR, "" },
		{ "bare newlines", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", HTTPClient::STATUS_CONNECTED, "ok" },
	};
	for (const Case &c : cases) {
		for (const int piece : { 1 << 30, 1, 7 }) {
			const Parsed p = parse(client, c.response, piece);
			EXPECT_EQ(p.status, c.status) << c.name << " piece " << piece;
			EXPECT_EQ(p.body, c.body) << c.name << " piece " << piece;
		}
	}
}

TEST(HTTPClientHelpers, QueryStrings) {
	register_test_classes<>();
	ClassDB::register_abstract_class<HTTPClient>();
	ClassDB::register_class<HTTPClientTCP>();
	Ref<HTTPClient> c = Ref<HTTPClient>(HTTPClient::create());
	Dictionary d;
	d["a"] = Variant();
	Array b;
	b.push_back(1);
	b.push_back(2);
	d["b"] = b;
	d["c"] = "x y";
	d[String::utf8("\xC3\xA9")] = Array();
	EXPECT_EQ(c->query_string_from_dict(d), "a&b=1&b=2&c=x%20y");
	Dictionary only_empty;
	only_empty["e"] = Array();
	EXPECT_EQ(c->query_string_from_dict(only_empty), "");
	Dictionary utf;
	utf["k"] = String::utf8("\xC3\xA9");
	EXPECT_EQ(c->query_string_from_dict(utf), "k=%C3%A9");
}

} // namespace

namespace {

TEST_F(HTTPClientTest, BlockingModeWaitsForWholeReads) {
	// A plain server on its own thread that answers in two pieces.
	const int ls = socket(AF_INET, SOCK_STREAM, 0);
	ASSERT_GE(ls, 0);
	sockaddr_in addr = {};
	addr.sin_family = AF_INET;
	addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	ASSERT_EQ(bind(ls, (sockaddr *)&addr, sizeof(addr)), 0);
	ASSERT_EQ(listen(ls, 1), 0);
	socklen_t len = sizeof(addr);
	getsockname(ls, (sockaddr *)&addr, &len);
	std::thread server([ls]() {
		const int c = accept(ls, nullptr, nullptr);
		if (c < 0) {
			return;
		}
		timeval tv = { 5, 0 };
		setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
		std::string req;
		char buf[1024];
		while (req.find("\r\n\r\n") == std::string::npos) {
			const ssize_t n = recv(c, buf, sizeof(buf), 0);
			if (n <= 0) {
				break;
			}
			req.append(buf, n);
		}
		const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nfirst";
		send(c, head.data(), head.size(), MSG_NOSIGNAL);
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		send(c, "-last", 5, MSG_NOSIGNAL);
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		close(c);
	});

	client->set_blocking_mode(true);
	ASSERT_EQ(client->connect_to_host("127.0.0.1", ntohs(addr.sin_port)), OK);
	wait_for([&]() {
		client->poll();
		return client->get_status() == HTTPClient::STATUS_CONNECTED;
	});
	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
	client->poll(); // Sends and reads the whole head.
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_BODY);
	const PackedByteArray body = client->read_response_body_chunk();
	EXPECT_EQ(std::string((const char *)body.ptr(), body.size()), "first-last");
	EXPECT_EQ(client->get_status(), HTTPClient::STATUS_CONNECTED);
	server.join();
	close(ls);
}

} // namespace

namespace {

TEST_F(HTTPClientTest, HostNamesGoThroughTheResolver) {
	QuietErrors quiet;
	// Without a resolver a host name can't be looked up.
	EXPECT_NE(client->connect_to_host("localhost", http->port()), OK);

	IPUnix::make_default();
	IP *ip = IP::create();
	ASSERT_NE(ip, nullptr);
	// "localhost" may name ::1 first; the server listens on 127.0.0.1
	// only, so a refused candidate is followed by the next.
	ASSERT_EQ(client->connect_to_host("localhost", http->port()), OK);
	const bool connected = poll_until(HTTPClient::STATUS_CONNECTED);
	EXPECT_TRUE(connected) << client->get_status();
	if (connected) {
		http->replies.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false });
		ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
		ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
		EXPECT_EQ(read_body(), "ok");
		ASSERT_EQ(http->requests.size(), 1u);
		EXPECT_NE(http->requests[0].find("Host: localhost:" + std::to_string(http->port()) + "\r\n"), std::string::npos);
	}
	client->close();
	memdelete(ip);
	IP::set_create_func(nullptr);
}

} // namespace

namespace {

// A TLS layer that only passes bytes through, to drive the client's TLS
// and tunnel steps without a TLS module.
class PassThroughTLS : public StreamPeerTLS {
	GDCLASS(PassThroughTLS, StreamPeerTLS);

public:
	Ref<StreamPeer> base;
	Status status = STATUS_DISCONNECTED;
	static inline String last_common_name;
	static inline bool fail_handshake = false;

	void poll() override {
		if (status == STATUS_HANDSHAKING) {
			status = fail_handshake ? STATUS_ERROR_HOSTNAME_MISMATCH : STATUS_CONNECTED;
		}
	}
	Error accept_stream(Ref<StreamPeer> p_base, const Ref<TLSOptions> &p_options) override { return ERR_UNAVAILABLE; }
	Error connect_to_stream(Ref<StreamPeer> p_base, const String &p_common_name, const Ref<TLSOptions> &p_options) override {
		base = p_base;
		last_common_name = p_common_name;
		status = STATUS_HANDSHAKING;
		return OK;
	}
	Status get_status() const override { return status; }
	Ref<StreamPeer> get_stream() const override { return base; }
	void disconnect_from_stream() override { status = STATUS_DISCONNECTED; }

	Error put_data(const uint8_t *p_data, int p_bytes) override { return base->put_data(p_data, p_bytes); }
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override { return base->put_partial_data(p_data, p_bytes, r_sent); }
	Error get_data(uint8_t *p_buffer, int p_bytes) override { return base->get_data(p_buffer, p_bytes); }
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override { return base->get_partial_data(p_buffer, p_bytes, r_received); }
	int get_available_bytes() const override { return base->get_available_bytes(); }

	static StreamPeerTLS *create_pass_through(bool) { return memnew(PassThroughTLS); }
};

class HTTPClientTLSTest : public HTTPClientTest {
protected:
	void SetUp() override {
		HTTPClientTest::SetUp();
		ClassDB::register_abstract_class<StreamPeerTLS>();
		ClassDB::register_class<PassThroughTLS>();
		ClassDB::register_abstract_class<TLSOptions>();
		StreamPeerTLS::set_create_func(&PassThroughTLS::create_pass_through);
		PassThroughTLS::fail_handshake = false;
	}
	void TearDown() override {
		StreamPeerTLS::set_create_func(nullptr);
		HTTPClientTest::TearDown();
	}
};

TEST_F(HTTPClientTLSTest, HandshakeThenRequests) {
	ASSERT_EQ(client->connect_to_host("https://127.0.0.1", http->port()), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_CONNECTED));
	EXPECT_EQ(PassThroughTLS::last_common_name, "127.0.0.1");
	EXPECT_TRUE(Object::cast_to<StreamPeerTLS>(client->get_connection().ptr()) != nullptr);
	http->replies.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nsafe", false });
	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(read_body(), "safe");

	QuietErrors quiet;
	PassThroughTLS::fail_handshake = true;
	ASSERT_EQ(client->connect_to_host("https://127.0.0.1", http->port()), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_TLS_HANDSHAKE_ERROR));
	// Server options are refused.
	EXPECT_EQ(client->connect_to_host("127.0.0.1", http->port(), TLSOptions::server(Ref<CryptoKey>(), Ref<X509Certificate>())), ERR_INVALID_PARAMETER);
}

TEST_F(HTTPClientTLSTest, HttpsThroughAProxyTunnel) {
	client->set_https_proxy("127.0.0.1", http->port());
	http->replies.push_back({ "HTTP/1.1 200 Connection established\r\n\r\n", false });
	http->replies.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\ninside", false });
	ASSERT_EQ(client->connect_to_host("https://secure.test", 8443), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_CONNECTED));
	ASSERT_EQ(http->requests.size(), 1u);
	EXPECT_EQ(http->requests[0].rfind("CONNECT secure.test:8443 HTTP/1.1\r\nHost: secure.test:8443\r\n", 0), 0u);
	EXPECT_EQ(PassThroughTLS::last_common_name, "secure.test");

	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/x", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(read_body(), "inside");
	EXPECT_EQ(http->requests[1].rfind("GET /x HTTP/1.1\r\nHost: secure.test:8443\r\n", 0), 0u);

	// A proxy that refuses the tunnel.
	QuietErrors quiet;
	http->replies.push_back({ "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n", false });
	ASSERT_EQ(client->connect_to_host("https://secure.test", 8443), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_CANT_CONNECT));
}

TEST_F(HTTPClientTest, PlainRequestsThroughAnHttpProxy) {
	client->set_http_proxy("127.0.0.1", http->port());
	ASSERT_EQ(client->connect_to_host("http://plain.test"), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_CONNECTED));
	http->replies.push_back({ "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n!", false });
	ASSERT_EQ(client->request(HTTPClient::METHOD_GET, "/p", Vector<String>(), nullptr, 0), OK);
	ASSERT_TRUE(poll_until(HTTPClient::STATUS_BODY));
	EXPECT_EQ(read_body(), "!");
	EXPECT_EQ(http->requests[0].rfind("GET http://plain.test:80/p HTTP/1.1\r\nHost: plain.test\r\n", 0), 0u);
	client->set_http_proxy("", 1);
}

} // namespace
