#include "core/debugger/remote_debugger_peer.h"
#include "core/io/marshalls.h"
#include "core/variant/dictionary.h"

#include "core/debugger/debugger_test_util.h"
#include "core/error_capture.h"
#include "core/report_probe.h"
#include "core/io/net_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class RemoteDebuggerPeerTest : public net_test::NetTest {
protected:
	QuietErrors quiet;
	LoopbackServer server;
	Ref<StreamPeerTCP> raw;
	Ref<RemoteDebuggerPeerTCP> peer;

	void connect() {
		ASSERT_GT(server.port, 0);
		Ref<StreamPeerTCP> client;
		client.instantiate();
		ASSERT_EQ(client->connect_to_host(IPAddress("127.0.0.1"), server.port), OK);
		raw = server.accept();
		ASSERT_TRUE(raw.is_valid());
		ASSERT_TRUE(wait_until([&]() {
			client->poll();
			return client->get_status() == StreamPeerSocket::STATUS_CONNECTED;
		}));
		peer.instantiate(client);
	}

	void SetUp() override {
		net_test::NetTest::SetUp();
		server.start();
	}

	void TearDown() override {
		if (peer.is_valid()) {
			peer->close();
		}
		net_test::NetTest::TearDown();
	}

	// One frame with the given length word and payload.
	void send_frame(uint32_t p_len, const Vector<uint8_t> &p_payload) {
		uint8_t len[4];
		encode_uint32(p_len, len);
		ASSERT_EQ(raw->put_data(len, 4), OK);
		if (!p_payload.is_empty()) {
			ASSERT_EQ(raw->put_data(p_payload.ptr(), p_payload.size()), OK);
		}
	}
	void send_value(const Variant &p_value) {
		Vector<uint8_t> bytes;
		ASSERT_EQ(encode_variant_to_bytes(p_value, bytes), OK);
		send_frame(bytes.size(), bytes);
	}

	// Reads one frame from the raw side; false when none arrives in time.
	bool read_frame(Variant &r_value, uint32_t &r_len) {
		uint8_t len[4];
		if (!wait_until([&]() { return raw->get_available_bytes() >= 4; })) {
			return false;
		}
		raw->get_data(len, 4);
		r_len = decode_uint32(len);
		Vector<uint8_t> buf;
		buf.resize(r_len);
		if (raw->get_data(buf.ptrw(), r_len) != OK) {
			return false;
		}
		return decode_variant(r_value, buf.ptr(), r_len) == OK;
	}
};

// An array whose encoding takes exactly the given number of bytes (a
// multiple of 4, at least 16): one byte array inside.
Array array_of_encoded_size(int p_size) {
	PackedByteArray bytes;
	bytes.resize(p_size - 16);
	Array arr;
	arr.push_back(bytes);
	int len = 0;
	encode_variant(arr, nullptr, len);
	EXPECT_EQ(len, p_size);
	return arr;
}

TEST(RemoteDebuggerPeerHostPort, SplitsAtLastColonOrAfterBrackets) {
	struct Case {
		const char *text;
		const char *host;
		int port;
	} cases[] = {
		{ "127.0.0.1", "127.0.0.1", 6007 },
		{ "127.0.0.1:6010", "127.0.0.1", 6010 },
		{ "localhost:", "localhost", 0 },
		{ "fe80::1:6010", "fe80::1", 6010 },
		{ "[::1]", "::1", 6007 },
		{ "[::1]:6011", "::1", 6011 },
		{ "[fe80::2]:7", "fe80::2", 7 },
	};
	for (const Case &c : cases) {
		String host;
		int port = -1;
		RemoteDebuggerPeerTCP::parse_host_port(c.text, host, port);
		EXPECT_EQ(host, c.host) << c.text;
		EXPECT_EQ(port, c.port) << c.text;
	}
}

TEST_F(RemoteDebuggerPeerTest, MessagesTravelInOrderBothWays) {
	connect();
	for (int i = 0; i < 20; i++) {
		Array msg;
		msg.push_back("m");
		msg.push_back(i);
		ASSERT_EQ(peer->put_message(msg), OK);
	}
	for (int i = 0; i < 20; i++) {
		Variant v;
		uint32_t len = 0;
		ASSERT_TRUE(read_frame(v, len));
		ASSERT_EQ(v.get_type(), Variant::ARRAY);
		EXPECT_EQ(int(Array(v)[1]), i);
	}
	for (int i = 0; i < 20; i++) {
		Array msg;
		msg.push_back(i);
		send_value(msg);
	}
	for (int i = 0; i < 20; i++) {
		ASSERT_TRUE(wait_until([&]() { return peer->has_message(); }));
		EXPECT_EQ(int(peer->get_message()[0]), i);
	}
}

TEST_F(RemoteDebuggerPeerTest, OutgoingSizeLimit) {
	connect();
	ErrorCapture errors;
	ASSERT_EQ(peer->put_message(array_of_encoded_size(RemoteDebuggerPeerTCP::MAX_OUT_PAYLOAD + 4)), OK);
	ASSERT_EQ(peer->put_message(array_of_encoded_size(RemoteDebuggerPeerTCP::MAX_OUT_PAYLOAD)), OK);
	Array small;
	small.push_back(1);
	ASSERT_EQ(peer->put_message(small), OK);
	Variant v;
	uint32_t len = 0;
	ASSERT_TRUE(read_frame(v, len));
	EXPECT_EQ(len, 8388604u);
	ASSERT_TRUE(read_frame(v, len));
	EXPECT_EQ(v, Variant(small));
	EXPECT_TRUE(errors.has_error("Condition \"err != OK || size > out_buf.size() - 4\" is true. Continuing."));
	EXPECT_TRUE(peer->is_peer_connected());
}

TEST_F(RemoteDebuggerPeerTest, LargestIncomingFrameIsAccepted) {
	connect();
	Vector<uint8_t> bytes;
	ASSERT_EQ(encode_variant_to_bytes(array_of_encoded_size(RemoteDebuggerPeerTCP::IN_BUFFER_SIZE), bytes), OK);
	ASSERT_EQ(bytes.size(), 8388612);
	send_frame(bytes.size(), bytes);
	ASSERT_TRUE(wait_until([&]() { return peer->has_message(); }, 10000));
	EXPECT_EQ(PackedByteArray(peer->get_message()[0]).size(), 8388612 - 16);
}

TEST_F(RemoteDebuggerPeerTest, OversizedLengthClosesTheConnection) {
	connect();
	ErrorCapture errors;
	// A valid frame hidden behind a bad length must not be read as a message.
	Array hidden;
	hidden.push_back("hidden");
	Vector<uint8_t> bytes;
	ASSERT_EQ(encode_variant_to_bytes(hidden, bytes), OK);
	Vector<uint8_t> framed;
	framed.resize(4);
	encode_uint32(bytes.size(), framed.ptrw());
	framed.append_array(bytes);
	send_frame(8388613, framed);
	ASSERT_TRUE(wait_until([&]() { return !peer->is_peer_connected(); }));
	EXPECT_FALSE(peer->has_message());
	EXPECT_TRUE(errors.has_error("Remote Debugger: Invalid message length 8388613 received, closing the connection."));
}

TEST_F(RemoteDebuggerPeerTest, NonArrayPayloadIsSkipped) {
	connect();
	ErrorCapture errors;
	Dictionary d;
	d["a"] = 1;
	send_value(d);
	Vector<uint8_t> junk;
	junk.push_back(0xff);
	junk.push_back(0xff);
	junk.push_back(0xff);
	junk.push_back(0xff);
	send_frame(4, junk);
	Array after;
	after.push_back("after");
	send_value(after);
	ASSERT_TRUE(wait_until([&]() { return peer->has_message(); }));
	EXPECT_EQ(peer->get_message(), after);
	EXPECT_TRUE(errors.has_report("Malformed packet received, not an Array."));
	EXPECT_TRUE(errors.has_error("Condition \"read != in_pos || err != OK\" is true. Continuing."));
}

TEST_F(RemoteDebuggerPeerTest, QueueLimitAndEmptyQueue) {
	connect();
	peer->close();
	EXPECT_EQ(peer->get_max_queued_messages(), 2048);
	for (int i = 0; i < 2048; i++) {
		ASSERT_EQ(peer->put_message(Array()), OK);
	}
	EXPECT_EQ(peer->put_message(Array()), ERR_OUT_OF_MEMORY);
	ErrorCapture errors;
	EXPECT_EQ(peer->get_message(), Array());
	EXPECT_TRUE(errors.has_report("No remote debugger messages in queue."));
}

// Reading an empty queue is reported without the peer's lock held: the
// report may be sent through this very peer.
TEST_F(RemoteDebuggerPeerTest, EmptyQueueIsReportedOutsideTheLock) {
	connect();
	ReportProbe probe([this]() { peer->put_message(Array()); });
	EXPECT_EQ(peer->get_message(), Array());
	EXPECT_EQ(probe.reports, 1);
	EXPECT_EQ(probe.blocked, 0);
}

TEST_F(RemoteDebuggerPeerTest, CreateTcpConnectsToGivenAddress) {
	ASSERT_GT(server.port, 0);
	RemoteDebuggerPeer *p = RemoteDebuggerPeerTCP::create_tcp(server.uri());
	ASSERT_NE(p, nullptr);
	Ref<RemoteDebuggerPeer> owned(p);
	Ref<StreamPeerTCP> conn = server.accept();
	ASSERT_TRUE(conn.is_valid());
	EXPECT_EQ(String(conn->get_connected_host()), "127.0.0.1");
	owned->close();

	ErrorCapture errors;
	EXPECT_EQ(RemoteDebuggerPeerTCP::create_tcp("udp://127.0.0.1"), nullptr);
	EXPECT_TRUE(errors.has_error("Condition \"!p_uri.begins_with(\"tcp://\")\" is true. Returning: nullptr"));
}

TEST_F(RemoteDebuggerPeerTest, CreateUnixConnects) {
	Ref<UDSServer> uds;
	uds.instantiate();
	const String path = scratch_dir() + "/dbg.sock";
	ASSERT_EQ(uds->listen(path), OK);
	RemoteDebuggerPeer *p = RemoteDebuggerPeerTCP::create_unix("unix://" + path);
	ASSERT_NE(p, nullptr);
	Ref<RemoteDebuggerPeer> owned(p);
	ASSERT_TRUE(wait_until([&]() { return uds->is_connection_available(); }));
	Ref<StreamPeerSocket> conn = uds->take_socket_connection();
	Ref<RemoteDebuggerPeerTCP> front;
	front.instantiate(conn);
	Array msg;
	msg.push_back("over unix");
	owned->put_message(msg);
	ASSERT_TRUE(wait_until([&]() { return front->has_message(); }));
	EXPECT_EQ(front->get_message(), msg);
	front->close();
	owned->close();
	uds->stop();
}

TEST_F(RemoteDebuggerPeerTest, CreateTcpGivesUpWithoutListener) {
	ASSERT_GT(server.port, 0);
	const String uri = server.uri();
	server.server->stop();
	ErrorCapture errors;
	const uint64_t start = OS::get_singleton()->get_ticks_msec();
	EXPECT_EQ(RemoteDebuggerPeerTCP::create_tcp(uri), nullptr);
	const uint64_t took = OS::get_singleton()->get_ticks_msec() - start;
	EXPECT_LT(took, 6000u);
	EXPECT_FALSE(errors.empty());
}

} // namespace

namespace {

TEST(RemoteDebuggerPeerDecode, AcceptsOnlyOneWholeArray) {
	QuietErrors quiet;
	Array msg;
	msg.push_back("continue");
	msg.push_back(1);
	msg.push_back(Array());
	Vector<uint8_t> bytes;
	ASSERT_EQ(encode_variant_to_bytes(msg, bytes), OK);

	Array out;
	EXPECT_TRUE(RemoteDebuggerPeerTCP::decode_message(bytes.ptr(), bytes.size(), out));
	EXPECT_EQ(out, msg);
	// Trailing bytes and a cut payload are both refused.
	Vector<uint8_t> longer = bytes;
	longer.push_back(0);
	EXPECT_FALSE(RemoteDebuggerPeerTCP::decode_message(longer.ptr(), longer.size(), out));
	EXPECT_FALSE(RemoteDebuggerPeerTCP::decode_message(bytes.ptr(), bytes.size() - 4, out));

	EXPECT_TRUE(RemoteDebuggerPeerTCP::is_valid_length(8388612));
	EXPECT_FALSE(RemoteDebuggerPeerTCP::is_valid_length(8388613));
}

} // namespace
