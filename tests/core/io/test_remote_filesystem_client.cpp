// The remote file-system client against a scripted server over an in-memory
// stream, and against a server on a loopback port through a socket adapter of
// the test's own (the core's socket layer is not in this tree yet).

#include "core/io/remote_filesystem_client.h"

#include "core/io/compression.h"
#include "core/io/marshalls.h"
#include "core/io/stream_peer.h"
#include "core/io/stream_peer_socket.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace io_test;

namespace {

// Reads come from a prepared server reply; writes are recorded. Running out of
// reply bytes closes the connection.
class ScriptedPeer : public StreamPeer {
public:
	std::string reply;
	size_t read_pos = 0;
	std::string sent;
	bool closed = false;

	Error put_data(const uint8_t *p_data, int p_bytes) override {
		sent.append((const char *)p_data, p_bytes);
		return OK;
	}
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override {
		r_sent = p_bytes;
		return put_data(p_data, p_bytes);
	}
	Error get_data(uint8_t *p_buffer, int p_bytes) override {
		if (read_pos + p_bytes > reply.size()) {
			closed = true;
			return ERR_CONNECTION_ERROR;
		}
		memcpy(p_buffer, reply.data() + read_pos, p_bytes);
		read_pos += p_bytes;
		return OK;
	}
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override {
		r_received = 0;
		return get_data(p_buffer, p_bytes);
	}
	int get_available_bytes() const override { return int(reply.size() - read_pos); }
};

class TestClient : public RemoteFilesystemClient {
public:
	Ref<ScriptedPeer> peer;
	bool refuse = false;

protected:
	Error _open_connection(const IPAddress &p_address, int p_port, Ref<StreamPeer> &r_peer) override {
		if (refuse) {
			return ERR_CANT_CONNECT;
		}
		r_peer = peer;
		return OK;
	}
	int _poll_connection(const Ref<StreamPeer> &p_peer) override {
		return peer->closed ? StreamPeerSocket::STATUS_NONE : StreamPeerSocket::STATUS_CONNECTED;
	}
};

// Builds a server reply.
struct Reply {
	std::string bytes;
	void u32(uint32_t v) {
		for (int i = 0; i < 4; i++) {
			bytes += char((v >> (i * 8)) & 0xFF);
		}
	}
	void u64(uint64_t v) {
		u32(uint32_t(v));
		u32(uint32_t(v >> 32));
	}
	void str(const std::string &s) {
		u32((uint32_t)s.size());
		bytes += s;
	}
};

class RemoteFSTest : public ScratchTest {
protected:
	TestClient client;

	void SetUp() override {
		ScratchTest::SetUp();
		client.peer.instantiate();
	}

	Error sync(const Reply &p_reply, const String &p_password = "pw") {
		client.peer.instantiate();
		client.peer->reply = p_reply.bytes;
		String out = dir;
		Error err = client.synchronize_with_server("127.0.0.1", 6010, p_password, out);
		if (err == OK) {
			EXPECT_EQ(out, dir.path_join("remote_filesystem_files"));
		}
		return err;
	}
	std::string cache_text() { return text(read_file(path("remote_filesystem.cache"))); }
	std::string copy(const char *p_rel) { return text(read_file(dir.path_join("remote_filesystem_files").path_join(p_rel))); }
	bool has_copy(const char *p_rel) { return FileAccess::exists(dir.path_join("remote_filesystem_files").path_join(p_rel)); }
};

} // namespace

TEST_F(RemoteFSTest, FirstSyncSendsHeaderAndStoresFiles) {
	Reply r;
	r.u32(2);
	r.str("a.txt");
	r.u64(100);
	r.str("sub/b.txt");
	r.u64(200);
	r.u64(5);
	r.bytes += "hello";
	r.u64(3);
	r.bytes += "bee";
	r.bytes += "VEND";
	const String long_password = String("x").repeat(31) + String::chr(0x141) + "tail";
	ASSERT_EQ(sync(r, long_password), OK);

	const std::string &s = client.peer->sent;
	ASSERT_GE(s.size(), 44u);
	EXPECT_EQ(s.substr(0, 4), "VRFS");
	EXPECT_EQ(s.substr(4, 4), std::string("\x01\0\0\0", 4));
	EXPECT_EQ(s.substr(8, 31), std::string(31, 'x'));
	EXPECT_EQ((uint8_t)s[39], 0x41); // low 8 bits of U+0141; the rest is cut
	// The empty cache sends a single 0 as its file list, last.
	EXPECT_EQ(s.substr(s.size() - 4), std::string("\0\0\0\0", 4));

	EXPECT_EQ(copy("a.txt"), "hello");
	EXPECT_EQ(copy("sub/b.txt"), "bee");
	const std::string cache = cache_text();
	EXPECT_EQ(cache.substr(0, 2), "1\n");
	EXPECT_NE(cache.find("a.txt::100::"), std::string::npos);
	EXPECT_NE(cache.find("sub/b.txt::200::"), std::string::npos);
	EXPECT_EQ(client.get_cache_path(), "");
	EXPECT_EQ(client.get_created_directory_count(), 0);
}

TEST_F(RemoteFSTest, SecondSyncSendsCompressedListAndDeletes) {
	Reply first;
	first.u32(2);
	first.str("a.txt");
	first.u64(100);
	first.str("keep.txt");
	first.u64(50);
	first.u64(1);
	first.bytes += "A";
	first.u64(1);
	first.bytes += "K";
	ASSERT_EQ(sync(first), OK);

	Reply second;
	second.u32(1);
	second.str("a.txt");
	second.u64(0); // removed on the server
	ASSERT_EQ(sync(second), OK);
	EXPECT_FALSE(has_copy("a.txt"));
	EXPECT_TRUE(has_copy("keep.txt"));
	EXPECT_EQ(cache_text().find("a.txt::"), std::string::npos);
	EXPECT_NE(cache_text().find("keep.txt::50::"), std::string::npos);

	// The file list: uncompressed size, compressed size, zstd bytes of "path::time\n" lines.
	const std::string &s = client.peer->sent;
	const size_t tail = s.size();
	std::string expect = "a.txt::100\nkeep.txt::50\n";
	// Find the two sizes just before the compressed bytes.
	bool found = false;
	for (size_t at = 44; at + 8 <= tail; at++) {
		const uint32_t raw = decode_uint32((const uint8_t *)s.data() + at);
		const uint32_t packed = decode_uint32((const uint8_t *)s.data() + at + 4);
		if (raw == expect.size() && at + 8 + packed == tail) {
			Vector<uint8_t> out;
			out.resize(raw);
			EXPECT_EQ(Compression::decompress(out.ptrw(), raw, (const uint8_t *)s.data() + at + 8, packed, Compression::MODE_ZSTD), (int64_t)raw);
			EXPECT_EQ(text(out), expect);
			found = true;
			break;
		}
	}
	EXPECT_TRUE(found);
}

TEST_F(RemoteFSTest, CacheFileRules) {
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("remote_filesystem_files")), OK);
	write_file(path("remote_filesystem_files/ok.txt"), bytes("ok"));
	write_file(path("remote_filesystem_files/touched.txt"), bytes("t"));
	const uint64_t ok_time = FileAccess::get_modified_time(path("remote_filesystem_files/ok.txt"));
	const std::string lines = "1\nok.txt::7::" + std::to_string(ok_time) + "\ntouched.txt::8::1\nmissing.txt::9::1\n../escape.txt::1::1\nbad::line::with::colons\nafter.txt::1::1\n";
	write_file(path("remote_filesystem.cache"), bytes(lines));

	Reply none;
	none.u32(0);
	ASSERT_EQ(sync(none), OK);
	EXPECT_EQ(cache_text(), "1\nok.txt::7::" + std::to_string(ok_time) + "\n");
	EXPECT_FALSE(has_copy("touched.txt")); // touched locally: deleted and requested again

	write_file(path("remote_filesystem.cache"), bytes("2\nok.txt::7::" + std::to_string(ok_time) + "\n"));
	ASSERT_EQ(sync(none), OK);
	// A cache of another version is ignored whole: the list sent is the single 0.
	EXPECT_EQ(client.peer->sent.substr(client.peer->sent.size() - 4), std::string("\0\0\0\0", 4));
	EXPECT_EQ(cache_text(), "1\n");
}

TEST_F(RemoteFSTest, UnsafeOrOversizedServerDataIsRefused) {
	write_file(path("remote_filesystem.cache"), bytes("1\n"));
	struct Case {
		std::string path;
	};
	for (const char *bad : { "../outside.txt", "/etc/passwd", "a/../../x", "", "C:/x", "a\\..\\x" }) {
		Reply r;
		r.u32(1);
		r.str(bad);
		r.u64(5);
		r.u64(1);
		r.bytes += "x";
		ErrorCapture cap;
		EXPECT_EQ(sync(r), ERR_CONNECTION_ERROR) << bad;
		EXPECT_EQ(cap.last().message, "Invalid file name received from remote filesystem.") << bad;
	}
	EXPECT_FALSE(FileAccess::exists(dir.get_base_dir().path_join("outside.txt")));

	ErrorCapture cap;
	Reply huge_count;
	huge_count.u32(0xFFFFFFFF);
	EXPECT_EQ(sync(huge_count), ERR_CONNECTION_ERROR);

	Reply long_path;
	long_path.u32(1);
	long_path.u32(0x7FFFFFFF); // a path length far past the limit, and no bytes
	EXPECT_EQ(sync(long_path), ERR_CONNECTION_ERROR);

	Reply huge_body;
	huge_body.u32(1);
	huge_body.str("big.bin");
	huge_body.u64(1);
	huge_body.u64(uint64_t(1) << 62);
	EXPECT_EQ(sync(huge_body), ERR_CONNECTION_ERROR);
	EXPECT_EQ(cache_text(), "1\n");
}

TEST_F(RemoteFSTest, ShortConnectionKeepsPreviousCache) {
	Reply first;
	first.u32(2);
	first.str("a.txt");
	first.u64(1);
	first.str("b.txt");
	first.u64(1);
	first.u64(1);
	first.bytes += "A";
	first.u64(1);
	first.bytes += "B";
	ASSERT_EQ(sync(first), OK);
	const std::string before = cache_text();

	// The server changes both but the connection ends inside the second body.
	Reply cut;
	cut.u32(2);
	cut.str("a.txt");
	cut.u64(2);
	cut.str("b.txt");
	cut.u64(2);
	cut.u64(2);
	cut.bytes += "A2";
	cut.u64(10);
	cut.bytes += "B2";
	ErrorCapture cap;
	EXPECT_EQ(sync(cut), ERR_CONNECTION_ERROR);
	EXPECT_EQ(cap.last().message, "Error retrieving file from remote filesystem: 'b.txt'.");
	EXPECT_EQ(cache_text(), before);
	EXPECT_EQ(copy("b.txt"), "B");

	// Ends before the change count, and while the changes are listed.
	Reply nothing;
	EXPECT_EQ(sync(nothing), ERR_CONNECTION_ERROR);
	Reply half;
	half.u32(1);
	half.str("a.txt");
	EXPECT_EQ(sync(half), ERR_CONNECTION_ERROR);
	EXPECT_EQ(cache_text(), before);

	client.refuse = true;
	String out = dir;
	EXPECT_EQ(client.synchronize_with_server("127.0.0.1", 1, "", out), ERR_CANT_CONNECT);
	EXPECT_EQ(client.synchronize_with_server("no such host", 1, "", out), ERR_INVALID_PARAMETER);
	EXPECT_EQ(cap.last().message, "Unable to resolve remote filesystem server hostname: 'no such host'.");
}

TEST(RemoteFS, SafePaths) {
	EXPECT_TRUE(RemoteFilesystemClient::is_safe_path("a/b/c.txt"));
	EXPECT_TRUE(RemoteFilesystemClient::is_safe_path("a..b/..c"));
	EXPECT_FALSE(RemoteFilesystemClient::is_safe_path(".."));
	EXPECT_FALSE(RemoteFilesystemClient::is_safe_path("res://x"));
	EXPECT_FALSE(RemoteFilesystemClient::is_safe_path("/abs"));
}

// ---- Over a loopback TCP connection -----------------------------------------

namespace {

// Waits for p_fd to be readable or writable, at most two seconds.
bool wait_fd(int p_fd, short p_events) {
	pollfd pfd = { p_fd, p_events, 0 };
	return ::poll(&pfd, 1, 2000) > 0;
}

bool send_all(int p_fd, const void *p_data, size_t p_size) {
	const char *c = (const char *)p_data;
	while (p_size > 0) {
		if (!wait_fd(p_fd, POLLOUT)) {
			return false;
		}
		const ssize_t n = ::send(p_fd, c, p_size, MSG_NOSIGNAL);
		if (n <= 0) {
			return false;
		}
		c += n;
		p_size -= n;
	}
	return true;
}

bool recv_all(int p_fd, void *p_data, size_t p_size) {
	char *c = (char *)p_data;
	while (p_size > 0) {
		if (!wait_fd(p_fd, POLLIN)) {
			return false;
		}
		const ssize_t n = ::recv(p_fd, c, p_size, 0);
		if (n <= 0) {
			return false;
		}
		c += n;
		p_size -= n;
	}
	return true;
}

// The client's end: a blocking TCP socket with bounded waits.
class SocketPeer : public StreamPeer {
public:
	int fd = -1;
	bool closed = false;

	~SocketPeer() override {
		if (fd >= 0) {
			::close(fd);
		}
	}
	Error put_data(const uint8_t *p_data, int p_bytes) override { return send_all(fd, p_data, p_bytes) ? OK : ERR_CONNECTION_ERROR; }
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override {
		r_sent = p_bytes;
		return put_data(p_data, p_bytes);
	}
	Error get_data(uint8_t *p_buffer, int p_bytes) override {
		if (!recv_all(fd, p_buffer, p_bytes)) {
			closed = true;
			return ERR_CONNECTION_ERROR;
		}
		return OK;
	}
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override {
		r_received = 0;
		return get_data(p_buffer, p_bytes);
	}
	int get_available_bytes() const override { return 0; }
};

class SocketClient : public RemoteFilesystemClient {
public:
	Ref<SocketPeer> peer;

protected:
	Error _open_connection(const IPAddress &p_address, int p_port, Ref<StreamPeer> &r_peer) override {
		peer.instantiate();
		peer->fd = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in addr = {};
		addr.sin_family = AF_INET;
		addr.sin_port = htons((uint16_t)p_port);
		addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		if (::connect(peer->fd, (sockaddr *)&addr, sizeof(addr)) != 0) {
			return ERR_CANT_CONNECT;
		}
		r_peer = peer;
		return OK;
	}
	int _poll_connection(const Ref<StreamPeer> &p_peer) override {
		return peer->closed ? StreamPeerSocket::STATUS_NONE : StreamPeerSocket::STATUS_CONNECTED;
	}
};

} // namespace

TEST_F(RemoteFSTest, LoopbackServer) {
	const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
	ASSERT_GE(listener, 0);
	sockaddr_in addr = {};
	addr.sin_family = AF_INET;
	addr.sin_port = 0; // a free port, chosen by the system
	addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	ASSERT_EQ(::bind(listener, (sockaddr *)&addr, sizeof(addr)), 0);
	ASSERT_EQ(::listen(listener, 1), 0);
	socklen_t len = sizeof(addr);
	ASSERT_EQ(::getsockname(listener, (sockaddr *)&addr, &len), 0);
	const int port = ntohs(addr.sin_port);

	std::string received_password;
	std::vector<std::string> received_tags;
	std::thread server([&]() {
		if (!wait_fd(listener, POLLIN)) {
			return;
		}
		const int c = ::accept(listener, nullptr, nullptr);
		if (c < 0) {
			return;
		}
		char head[8];
		char password[32];
		uint32_t tag_count = 0;
		if (recv_all(c, head, 8) && recv_all(c, password, 32) && recv_all(c, &tag_count, 4) && tag_count < 16) {
			received_password.assign(password, strnlen(password, 32));
			for (uint32_t i = 0; i < tag_count; i++) {
				uint32_t n = 0;
				std::string tag(64, '\0');
				if (!recv_all(c, &n, 4) || n > 64 || !recv_all(c, tag.data(), n)) {
					break;
				}
				received_tags.push_back(tag.substr(0, n));
			}
			uint32_t list = 0;
			recv_all(c, &list, 4);
			Reply r;
			r.u32(1);
			r.str("net.txt");
			r.u64(42);
			r.u64(7);
			r.bytes += "from tcp";
			r.bytes.resize(r.bytes.size() - 1); // 7 bytes: "from tc"
			r.bytes += "VEND";
			send_all(c, r.bytes.data(), r.bytes.size());
		}
		::close(c);
	});

	SocketClient socket_client;
	String out = dir;
	const Error err = socket_client.synchronize_with_server("127.0.0.1", port, "secret", out);
	server.join();
	::close(listener);

	ASSERT_EQ(err, OK);
	EXPECT_EQ(received_password, "secret");
	ASSERT_FALSE(received_tags.empty());
	EXPECT_EQ(copy("net.txt"), "from tc");
	EXPECT_NE(cache_text().find("net.txt::42::"), std::string::npos);
}
