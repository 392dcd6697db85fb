#include "tests/scene/main/scene_test_common.h"

#include "core/config/engine.h"
#include "core/crypto/crypto.h"
#include "core/crypto/tls_options.h"
#include "core/io/compression.h"
#include "core/io/http_client.h"
#include "core/io/http_client_tcp.h"
#include "core/io/ip.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_tls.h"
#include "core/os/os.h"
#include "drivers/unix/file_access_unix.h"
#include "drivers/unix/net_socket_unix.h"
#include "scene/main/http_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// A small HTTP server on a loopback address, on its own thread: every
// complete request is answered by the handler. All waits are bounded.
class ThreadedHTTPServer {
public:
	struct Reply {
		std::string bytes;
		int delay_ms = 0;
		bool close_after = true;
	};
	using Handler = std::function<Reply(const std::string &)>;

private:
	int listen_fd = -1;
	std::thread worker;
	std::atomic<bool> stop{ false };
	Handler handler;
	std::mutex lock;
	std::vector<std::string> seen;

	void run() {
		while (!stop) {
			pollfd p = { listen_fd, POLLIN, 0 };
			if (::poll(&p, 1, 20) <= 0) {
				continue;
			}
			const int fd = ::accept(listen_fd, nullptr, nullptr);
			if (fd < 0) {
				continue;
			}
			serve(fd);
			::close(fd);
		}
	}

	void serve(int p_fd) {
		std::string in;
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
		while (!stop && std::chrono::steady_clock::now() < end) {
			pollfd p = { p_fd, POLLIN, 0 };
			if (::poll(&p, 1, 20) <= 0) {
				continue;
			}
			char buf[4096];
			const ssize_t got = ::recv(p_fd, buf, sizeof(buf), 0);
			if (got <= 0) {
				return;
			}
			in.append(buf, got);
			const size_t head_end = in.find("\r\n\r\n");
			if (head_end == std::string::npos) {
				continue;
			}
			size_t total = head_end + 4;
			std::string lower = in.substr(0, head_end);
			for (char &c : lower) {
				c = tolower(c);
			}
			const size_t cl = lower.find("content-length: ");
			if (cl != std::string::npos) {
				total += std::stoul(lower.substr(cl + 16));
			}
			if (in.size() < total) {
				continue;
			}
			const std::string request = in.substr(0, total);
			in.erase(0, total);
			{
				std::lock_guard<std::mutex> guard(lock);
				seen.push_back(request);
			}
			const Reply r = handler(request);
			if (r.delay_ms) {
				std::this_thread::sleep_for(std::chrono::milliseconds(r.delay_ms));
			}
			size_t sent = 0;
			while (sent < r.bytes.size()) {
				const ssize_t n = ::send(p_fd, r.bytes.data() + sent, r.bytes.size() - sent, MSG_NOSIGNAL);
				if (n <= 0) {
					return;
				}
				sent += n;
			}
			if (r.close_after) {
				return;
			}
		}
	}

public:
	int port = 0;

	bool start(const char *p_address, Handler p_handler) {
		handler = std::move(p_handler);
		listen_fd = ::socket(AF_INET, SOCK_STREAM, 0);
		int one = 1;
		setsockopt(listen_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
		sockaddr_in addr = {};
		addr.sin_family = AF_INET;
		addr.sin_port = 0;
		inet_pton(AF_INET, p_address, &addr.sin_addr);
		if (::bind(listen_fd, (sockaddr *)&addr, sizeof(addr)) != 0 || ::listen(listen_fd, 8) != 0) {
			::close(listen_fd);
			listen_fd = -1;
			return false;
		}
		socklen_t len = sizeof(addr);
		getsockname(listen_fd, (sockaddr *)&addr, &len);
		port = ntohs(addr.sin_port);
		worker = std::thread([this]() { run(); });
		return true;
	}

	std::vector<std::string> requests() {
		std::lock_guard<std::mutex> guard(lock);
		return seen;
	}

	~ThreadedHTTPServer() {
		stop = true;
		if (worker.joinable()) {
			worker.join();
		}
		if (listen_fd >= 0) {
			::close(listen_fd);
		}
	}
};

std::string ok_reply(const std::string &p_body, const std::string &p_extra_headers = "") {
	return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(p_body.size()) + "\r\n" + p_extra_headers + "\r\n" + p_body;
}

// Records the completion signal.
class CompletionSink : public Object {
	GDCLASS(CompletionSink, Object);

public:
	int calls = 0;
	int result = -1;
	int code = -1;
	PackedStringArray headers;
	PackedByteArray body;
	HTTPRequest *restart_on = nullptr;
	String restart_url;
	Error restart_error = FAILED;
	HTTPClient::Status status_in_handler = HTTPClient::STATUS_CONNECTED;

	void done(int p_result, int p_code, const PackedStringArray &p_headers, const PackedByteArray &p_body) {
		calls++;
		result = p_result;
		code = p_code;
		headers = p_headers;
		body = p_body;
		if (restart_on) {
			status_in_handler = restart_on->get_http_client_status();
			restart_on->set_timeout(0);
			restart_error = restart_on->request(restart_url);
			restart_on = nullptr;
		}
	}
	std::string body_text() const { return std::string((const char *)body.ptr(), body.size()); }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("done", "result", "code", "headers", "body"), &CompletionSink::done);
	}
};

// Passes bytes through, to make "https://" URLs reach a plain loopback server.
class PassThroughTLS : public StreamPeerTLS {
	GDCLASS(PassThroughTLS, StreamPeerTLS);

public:
	Ref<StreamPeer> base;
	Status status = STATUS_DISCONNECTED;

	void poll() override {
		if (status == STATUS_HANDSHAKING) {
			status = STATUS_CONNECTED;
		}
	}
	Error accept_stream(Ref<StreamPeer> p_base, const Ref<TLSOptions> &p_options) override { return ERR_UNAVAILABLE; }
	Error connect_to_stream(Ref<StreamPeer> p_base, const String &p_common_name, const Ref<TLSOptions> &p_options) override {
		base = p_base;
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

	static StreamPeerTLS *create(bool) { return memnew(PassThroughTLS); }
};

class HTTPRequestTest : public SceneTreeFixture {
protected:
	HTTPRequest *req = nullptr;
	CompletionSink *sink = nullptr;
	ThreadedHTTPServer server;
	Engine *own_engine = nullptr;

	void SetUp() override {
		SceneTreeFixture::SetUp();
		// The request's timer ignores the time scale and reads the engine's step.
		if (!Engine::get_singleton()) {
			own_engine = memnew(Engine);
		}
		ClassDB::register_abstract_class<StreamPeer>();
		ClassDB::register_abstract_class<StreamPeerSocket>();
		ClassDB::register_class<StreamPeerTCP>();
		ClassDB::register_abstract_class<HTTPClient>();
		ClassDB::register_class<HTTPClientTCP>();
		ClassDB::register_abstract_class<StreamPeerTLS>();
		ClassDB::register_class<PassThroughTLS>();
		ClassDB::register_class<CompletionSink>();
		NetSocketUnix::make_default();
		StreamPeerTLS::set_create_func(&PassThroughTLS::create);
		sink = memnew(CompletionSink);
		req = memnew(HTTPRequest);
		tree->get_root()->add_child(req);
		req->connect("request_completed", Callable(sink, "done"));
	}
	void TearDown() override {
		if (req) {
			req->get_parent()->remove_child(req);
			memdelete(req);
		}
		memdelete(sink);
		StreamPeerTLS::set_create_func(nullptr);
		SceneTreeFixture::TearDown();
		if (own_engine) {
			memdelete(own_engine);
		}
	}

	// Runs frames until the completion arrives (at most 5 s).
	bool run_until_done(int p_calls = 1) {
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
		while (sink->calls < p_calls) {
			if (std::chrono::steady_clock::now() > end) {
				return false;
			}
			tree->process(0.001);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return true;
	}

	String url(const char *p_path, const char *p_host = "127.0.0.1") {
		return vformat("http://%s:%d%s", p_host, server.port, p_path);
	}
};

bool has_header_line(const std::string &p_request, const std::string &p_name) {
	std::string lower = p_request;
	for (char &c : lower) {
		c = tolower(c);
	}
	std::string name = p_name;
	for (char &c : name) {
		c = tolower(c);
	}
	return lower.find("\r\n" + name + ":") != std::string::npos;
}

TEST_F(HTTPRequestTest, SimpleGetAndBodySize) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply("hello") };
	}));
	ASSERT_EQ(req->request(url("/a?b=1")), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_EQ(sink->code, 200);
	EXPECT_EQ(sink->body_text(), "hello");
	EXPECT_EQ(req->get_body_size(), 5);
	const std::vector<std::string> seen = server.requests();
	ASSERT_EQ(seen.size(), 1u);
	EXPECT_EQ(seen[0].rfind("GET /a?b=1 HTTP/1.1", 0), 0u);
	EXPECT_TRUE(has_header_line(seen[0], "Accept-Encoding"));
	EXPECT_NE(seen[0].find("Accept-Encoding: gzip, deflate"), std::string::npos);
}

TEST_F(HTTPRequestTest, RefusalsWithoutSignal) {
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(req->request("ftp://127.0.0.1/"), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(errors.has_report("Invalid URL scheme: 'ftp://'."));
	EXPECT_EQ(req->request("127.0.0.1/x"), ERR_INVALID_PARAMETER);

	// A refused URL leaves no timer behind to report a timeout later.
	req->set_timeout(0.05);
	Engine::get_singleton()->set_process_step(0.02);
	EXPECT_EQ(req->request("ftp://127.0.0.1/"), ERR_INVALID_PARAMETER);
	for (int i = 0; i < 10; i++) {
		tree->process(0.02);
	}
	EXPECT_EQ(sink->calls, 0);
	req->set_timeout(0);

	HTTPRequest *outside = memnew(HTTPRequest);
	EXPECT_EQ(outside->request("http://127.0.0.1/"), ERR_UNCONFIGURED);
	memdelete(outside);

	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply("x"), 150 };
	}));
	ASSERT_EQ(req->request(url("/")), OK);
	errors.clear();
	EXPECT_EQ(req->request(url("/other")), ERR_BUSY);
	EXPECT_TRUE(errors.has_report("HTTPRequest is processing a request. Wait for completion or cancel it before attempting a new one."));
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	for (int i = 0; i < 5; i++) {
		tree->process(0.001);
	}
	EXPECT_EQ(sink->calls, 1);
	EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HTTPRequestTest, CallerAcceptEncodingWins) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply("x") };
	}));
	Vector<String> headers;
	headers.push_back("aCCept-encoding: identity");
	ASSERT_EQ(req->request(url("/"), headers), OK);
	ASSERT_TRUE(run_until_done());
	const std::string r = server.requests().at(0);
	EXPECT_EQ(r.find("gzip, deflate"), std::string::npos);
	EXPECT_NE(r.find("aCCept-encoding: identity"), std::string::npos);
}

TEST_F(HTTPRequestTest, PostRedirectBecomesGetWithoutContentHeaders) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &p_req) {
		if (p_req.rfind("POST /form", 0) == 0) {
			return ThreadedHTTPServer::Reply{ "HTTP/1.1 302 Found\r\nLocation: /done?x=1\r\nContent-Length: 0\r\n\r\n" };
		}
		return ThreadedHTTPServer::Reply{ ok_reply("landed") };
	}));
	Vector<String> headers;
	headers.push_back("Content-Type: text/plain");
	headers.push_back("Authorization: Bearer s3");
	headers.push_back("X-Keep: 1");
	ASSERT_EQ(req->request(url("/form"), headers, HTTPClient::METHOD_POST, "payload"), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_EQ(sink->body_text(), "landed");
	const std::vector<std::string> seen = server.requests();
	ASSERT_EQ(seen.size(), 2u);
	EXPECT_EQ(seen[1].rfind("GET /done?x=1 HTTP/1.1", 0), 0u);
	EXPECT_FALSE(has_header_line(seen[1], "Content-Type"));
	EXPECT_FALSE(has_header_line(seen[1], "Authorization"));
	EXPECT_TRUE(has_header_line(seen[1], "X-Keep"));
}

TEST_F(HTTPRequestTest, SameOriginGetRedirectKeepsCredentials) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &p_req) {
		if (p_req.rfind("GET /a ", 0) == 0) {
			return ThreadedHTTPServer::Reply{ "HTTP/1.1 301 Moved\r\nLocation: /b\r\nContent-Length: 0\r\n\r\n" };
		}
		return ThreadedHTTPServer::Reply{ ok_reply("b") };
	}));
	Vector<String> headers;
	headers.push_back("Authorization: Basic abc");
	headers.push_back("Cookie: s=1");
	ASSERT_EQ(req->request(url("/a"), headers), OK);
	ASSERT_TRUE(run_until_done());
	const std::vector<std::string> seen = server.requests();
	ASSERT_EQ(seen.size(), 2u);
	EXPECT_TRUE(has_header_line(seen[1], "Authorization"));
	EXPECT_TRUE(has_header_line(seen[1], "Cookie"));
}

TEST_F(HTTPRequestTest, RedirectToAnotherHostDropsCredentials) {
	ThreadedHTTPServer other;
	if (!other.start("127.0.0.2", [](const std::string &) { return ThreadedHTTPServer::Reply{ ok_reply("elsewhere") }; })) {
		GTEST_SKIP() << "127.0.0.2 is not bindable here";
	}
	const std::string location = "http://127.0.0.2:" + std::to_string(other.port) + "/landing";
	ASSERT_TRUE(server.start("127.0.0.1", [location](const std::string &) {
		return ThreadedHTTPServer::Reply{ "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n" };
	}));
	Vector<String> headers;
	headers.push_back("Authorization: Bearer secret");
	headers.push_back("Cookie: session=1");
	headers.push_back("Proxy-Authorization: Basic p");
	headers.push_back("X-Trace: 7");
	ASSERT_EQ(req->request(url("/start"), headers), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_EQ(sink->body_text(), "elsewhere");
	const std::vector<std::string> seen = other.requests();
	ASSERT_EQ(seen.size(), 1u);
	EXPECT_FALSE(has_header_line(seen[0], "Authorization"));
	EXPECT_FALSE(has_header_line(seen[0], "Cookie"));
	EXPECT_FALSE(has_header_line(seen[0], "Proxy-Authorization"));
	EXPECT_TRUE(has_header_line(seen[0], "X-Trace"));
}

TEST_F(HTTPRequestTest, RedirectToAnotherPortIsAnotherOrigin) {
	ThreadedHTTPServer other;
	ASSERT_TRUE(other.start("127.0.0.1", [](const std::string &) { return ThreadedHTTPServer::Reply{ ok_reply("p") }; }));
	const std::string location = "http://127.0.0.1:" + std::to_string(other.port) + "/";
	ASSERT_TRUE(server.start("127.0.0.1", [location](const std::string &) {
		return ThreadedHTTPServer::Reply{ "HTTP/1.1 301 Moved\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n" };
	}));
	Vector<String> headers;
	headers.push_back("Authorization: Bearer secret");
	ASSERT_EQ(req->request(url("/"), headers), OK);
	ASSERT_TRUE(run_until_done());
	ASSERT_EQ(other.requests().size(), 1u);
	EXPECT_FALSE(has_header_line(other.requests()[0], "Authorization"));
}

TEST_F(HTTPRequestTest, HttpsToHttpDowngradeIsRefused) {
	ThreadedHTTPServer plain;
	ASSERT_TRUE(plain.start("127.0.0.1", [](const std::string &) { return ThreadedHTTPServer::Reply{ ok_reply("plain") }; }));
	const std::string location = "http://127.0.0.1:" + std::to_string(plain.port) + "/";
	ASSERT_TRUE(server.start("127.0.0.1", [location](const std::string &) {
		return ThreadedHTTPServer::Reply{ "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n" };
	}));
	Vector<String> headers;
	headers.push_back("Authorization: Bearer secret");
	ASSERT_EQ(req->request(vformat("https://127.0.0.1:%d/secure", server.port), headers), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_REQUEST_FAILED);
	EXPECT_EQ(sink->code, 302);
	EXPECT_TRUE(sink->body.is_empty());
	EXPECT_TRUE(plain.requests().empty());
	EXPECT_EQ(req->get_http_client_status(), HTTPClient::STATUS_DISCONNECTED);
}

TEST_F(HTTPRequestTest, RedirectLimitAnd303) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &p_req) {
		if (p_req.rfind("GET /see", 0) == 0) {
			return ThreadedHTTPServer::Reply{ "HTTP/1.1 303 See Other\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n" };
		}
		return ThreadedHTTPServer::Reply{ "HTTP/1.1 301 Moved\r\nLocation: /loop\r\nX-Hop: 1\r\nContent-Length: 0\r\n\r\n" };
	}));
	req->set_max_redirects(0);
	ASSERT_EQ(req->request(url("/loop")), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_REDIRECT_LIMIT_REACHED);
	EXPECT_EQ(sink->code, 301);
	bool hop = false;
	for (const String &h : sink->headers) {
		hop = hop || h.begins_with("X-Hop");
	}
	EXPECT_TRUE(hop);

	req->set_max_redirects(2);
	ASSERT_EQ(req->request(url("/loop")), OK);
	ASSERT_TRUE(run_until_done(2));
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_REDIRECT_LIMIT_REACHED);
	EXPECT_EQ(server.requests().size(), 4u); // one, then three

	ASSERT_EQ(req->request(url("/see")), OK);
	ASSERT_TRUE(run_until_done(3));
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_EQ(sink->code, 303);
}

TEST_F(HTTPRequestTest, BodySizeLimitAnnouncedAndDecoded) {
	std::string gz;
	{
		std::string plain(5000, 'z');
		Vector<uint8_t> out;
		out.resize(Compression::get_max_compressed_buffer_size(plain.size(), Compression::MODE_GZIP));
		const int n = Compression::compress(out.ptrw(), (const uint8_t *)plain.data(), plain.size(), Compression::MODE_GZIP);
		ASSERT_GT(n, 0);
		gz.assign((const char *)out.ptr(), n);
	}
	ASSERT_TRUE(server.start("127.0.0.1", [gz](const std::string &p_req) {
		if (p_req.rfind("GET /big", 0) == 0) {
			return ThreadedHTTPServer::Reply{ ok_reply("12345678901") };
		}
		return ThreadedHTTPServer::Reply{ ok_reply(gz, "Content-Encoding: gzip\r\n") };
	}));
	req->set_body_size_limit(10);
	ASSERT_EQ(req->request(url("/big")), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_BODY_SIZE_LIMIT_EXCEEDED);
	EXPECT_EQ(req->get_downloaded_bytes(), 0);

	// The limit applies to the decoded size.
	req->set_body_size_limit(int(gz.size()) + 10);
	ASSERT_EQ(req->request(url("/gz")), OK);
	ASSERT_TRUE(run_until_done(2));
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_BODY_SIZE_LIMIT_EXCEEDED);

	req->set_body_size_limit(-1);
	ASSERT_EQ(req->request(url("/gz")), OK);
	ASSERT_TRUE(run_until_done(3));
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_EQ(sink->body.size(), 5000);
	EXPECT_EQ(req->get_downloaded_bytes(), int64_t(gz.size()));

	// Without gzip acceptance the body stays encoded.
	req->set_accept_gzip(false);
	ASSERT_EQ(req->request(url("/gz")), OK);
	ASSERT_TRUE(run_until_done(4));
	EXPECT_EQ(sink->body_text(), gz);
}

TEST_F(HTTPRequestTest, DataAfterTheCompressedStreamDoesNotHang) {
	std::string body;
	{
		const std::string plain = "payload";
		Vector<uint8_t> out;
		out.resize(Compression::get_max_compressed_buffer_size(plain.size(), Compression::MODE_GZIP));
		const int n = Compression::compress(out.ptrw(), (const uint8_t *)plain.data(), plain.size(), Compression::MODE_GZIP);
		ASSERT_GT(n, 0);
		body.assign((const char *)out.ptr(), n);
		body += "trailing bytes after the end";
	}
	ASSERT_TRUE(server.start("127.0.0.1", [body](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply(body, "Content-Encoding: gzip\r\n") };
	}));
	QuietErrors quiet;
	ASSERT_EQ(req->request(url("/")), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_TRUE(sink->result == HTTPRequest::RESULT_BODY_DECOMPRESS_FAILED || sink->result == HTTPRequest::RESULT_SUCCESS) << sink->result;
}

TEST_F(HTTPRequestTest, BodiesOver2GiBAreCountedIn64Bits) {
	// Announced 3 GiB; the limit of 2000000000 must refuse it before reading.
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ "HTTP/1.1 200 OK\r\nContent-Length: 3221225472\r\n\r\nabc" };
	}));
	req->set_body_size_limit(2000000000);
	ASSERT_EQ(req->request(url("/")), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_BODY_SIZE_LIMIT_EXCEEDED);
	EXPECT_EQ(req->get_body_size(), int64_t(3221225472LL));
}

TEST_F(HTTPRequestTest, ChunkedAndEmptyBodies) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &p_req) {
		if (p_req.rfind("GET /empty", 0) == 0) {
			return ThreadedHTTPServer::Reply{ "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n" };
		}
		return ThreadedHTTPServer::Reply{ "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n" };
	}));
	ASSERT_EQ(req->request(url("/chunked")), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_EQ(sink->body_text(), "abcde");
	EXPECT_EQ(req->get_body_size(), -1);

	ASSERT_EQ(req->request(url("/empty")), OK);
	ASSERT_TRUE(run_until_done(2));
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_EQ(sink->code, 204);
	EXPECT_TRUE(sink->body.is_empty());
}

TEST_F(HTTPRequestTest, TimeoutAndRestartFromHandler) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &p_req) {
		if (p_req.rfind("GET /slow", 0) == 0) {
			return ThreadedHTTPServer::Reply{ ok_reply("late"), 600 };
		}
		return ThreadedHTTPServer::Reply{ ok_reply("fast") };
	}));
	req->set_timeout(0.1);
	Engine::get_singleton()->set_process_step(0.02); // the timer ignores the time scale
	ASSERT_EQ(req->request(url("/slow")), OK);
	sink->restart_on = req;
	sink->restart_url = url("/fast");
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (sink->calls < 1 && std::chrono::steady_clock::now() < end) {
		tree->process(0.02);
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	ASSERT_EQ(sink->calls, 1);
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_TIMEOUT);
	EXPECT_EQ(sink->code, 0);
	EXPECT_TRUE(sink->headers.is_empty());
	EXPECT_EQ(sink->status_in_handler, HTTPClient::STATUS_DISCONNECTED);
	EXPECT_EQ(sink->restart_error, OK);
	ASSERT_TRUE(run_until_done(2));
	EXPECT_EQ(sink->body_text(), "fast");
}

TEST_F(HTTPRequestTest, CantConnectAndLeavingTheTree) {
	// A port that was free a moment ago and has no listener.
	int dead_port = 0;
	{
		const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in addr = {};
		addr.sin_family = AF_INET;
		inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
		ASSERT_EQ(::bind(fd, (sockaddr *)&addr, sizeof(addr)), 0);
		socklen_t len = sizeof(addr);
		getsockname(fd, (sockaddr *)&addr, &len);
		dead_port = ntohs(addr.sin_port);
		::close(fd);
	}
	ASSERT_EQ(req->request(vformat("http://127.0.0.1:%d/", dead_port)), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_CANT_CONNECT);

	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply("x"), 200 };
	}));
	ASSERT_EQ(req->request(url("/")), OK);
	tree->process(0.001);
	tree->get_root()->remove_child(req);
	EXPECT_EQ(req->get_http_client_status(), HTTPClient::STATUS_DISCONNECTED);
	for (int i = 0; i < 20; i++) {
		tree->process(0.001);
	}
	EXPECT_EQ(sink->calls, 1);
	tree->get_root()->add_child(req);
}

// A resolver that takes its time and then names the loopback address.
class SlowResolver : public IP {
public:
	void _resolve_hostname(List<IPAddress> &r_addresses, const String &p_hostname, Type p_type) const override {
		std::this_thread::sleep_for(std::chrono::milliseconds(400));
		r_addresses.push_back(IPAddress("127.0.0.1"));
	}
	void get_local_interfaces(HashMap<String, Interface_Info> *r_interfaces) const override {}
};

double cpu_seconds(clockid_t p_clock) {
	timespec t;
	clock_gettime(p_clock, &t);
	return t.tv_sec + t.tv_nsec * 1e-9;
}

// Runs frames until the completion arrives; returns the CPU time of the
// threads other than this one (the request's worker above all) as a share of
// the wall time.
double worker_cpu_share_until_done(SceneTree *p_tree, CompletionSink *p_sink) {
	const double process0 = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
	const double main0 = cpu_seconds(CLOCK_THREAD_CPUTIME_ID);
	const auto wall0 = std::chrono::steady_clock::now();
	const auto end = wall0 + std::chrono::seconds(5);
	while (p_sink->calls < 1 && std::chrono::steady_clock::now() < end) {
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
		p_tree->process(0.02);
	}
	const double others = (cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - process0) - (cpu_seconds(CLOCK_THREAD_CPUTIME_ID) - main0);
	const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
	return others / wall;
}

TEST_F(HTTPRequestTest, ThreadedWaitDoesNotSpin) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply("threaded"), 400 };
	}));
	req->set_use_threads(true);

	// Waiting for the response.
	ASSERT_EQ(req->request(url("/")), OK);
	double share = worker_cpu_share_until_done(tree, sink);
	ASSERT_EQ(sink->calls, 1);
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_EQ(sink->body_text(), "threaded");
	// A worker that only pauses for a microsecond between steps burns far more.
	EXPECT_LT(share, 0.05);

	// Waiting for a slow name lookup.
	SlowResolver *resolver = memnew(SlowResolver);
	sink->calls = 0;
	ASSERT_EQ(req->request(vformat("http://slow.test:%d/", server.port)), OK);
	share = worker_cpu_share_until_done(tree, sink);
	memdelete(resolver);
	ASSERT_EQ(sink->calls, 1);
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_LT(share, 0.05);
}

TEST_F(HTTPRequestTest, FreeingDuringThreadedRequestJoins) {
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply("x"), 300 };
	}));
	req->set_use_threads(true);
	ASSERT_EQ(req->request(url("/")), OK);
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	req->get_parent()->remove_child(req);
	memdelete(req);
	req = nullptr;
	for (int i = 0; i < 5; i++) {
		tree->process(0.001);
	}
	EXPECT_EQ(sink->calls, 0);
}

TEST_F(HTTPRequestTest, SettersRefusedWhileBusy) {
	QuietErrors quiet;
	ErrorCapture errors;
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply("x"), 100 };
	}));
	ASSERT_EQ(req->request(url("/")), OK);
	tree->process(0.001);
	req->set_body_size_limit(5);
	EXPECT_EQ(req->get_body_size_limit(), -1);
	EXPECT_TRUE(errors.has_error("Condition \"get_http_client_status() != HTTPClient::STATUS_DISCONNECTED\" is true."));
	req->set_max_redirects(3);
	EXPECT_EQ(req->get_max_redirects(), 3);
	errors.clear();
	req->set_timeout(-1);
	EXPECT_TRUE(errors.has_error("Condition \"p_timeout < 0\" is true."));
	req->set_tls_options(Ref<TLSOptions>());
	EXPECT_TRUE(errors.has_error("Condition \"p_options.is_null() || p_options->is_server()\" is true."));
	ASSERT_TRUE(run_until_done());
}

TEST_F(HTTPRequestTest, DownloadToFile) {
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	ASSERT_TRUE(server.start("127.0.0.1", [](const std::string &) {
		return ThreadedHTTPServer::Reply{ ok_reply("file body") };
	}));
	const std::string path = "/tmp/vorel_http_request_" + std::to_string(getpid()) + ".bin";
	req->set_download_file(String::utf8(path.c_str()));
	ASSERT_EQ(req->request(url("/")), OK);
	ASSERT_TRUE(run_until_done());
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_SUCCESS);
	EXPECT_TRUE(sink->body.is_empty()); // the body went to the file
	FILE *f = fopen(path.c_str(), "rb");
	ASSERT_NE(f, nullptr);
	char buf[64] = {};
	const size_t got = fread(buf, 1, sizeof(buf), f);
	fclose(f);
	std::remove(path.c_str());
	EXPECT_EQ(std::string(buf, got), "file body");

	// A folder that does not exist cannot be opened.
	req->set_download_file("/nonexistent_dir_for_vorel/x.bin");
	QuietErrors quiet;
	ASSERT_EQ(req->request(url("/")), OK);
	ASSERT_TRUE(run_until_done(2));
	EXPECT_EQ(sink->result, HTTPRequest::RESULT_DOWNLOAD_FILE_CANT_OPEN);
	EXPECT_EQ(sink->code, 200);
}

} // namespace
