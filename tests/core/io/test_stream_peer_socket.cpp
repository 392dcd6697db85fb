#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_uds.h"
#include "core/io/tcp_server.h"
#include "core/io/uds_server.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/net_test_helpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace net_test;

namespace {

class StreamPeerSocketTest : public NetTest {};

TEST_F(StreamPeerSocketTest, TcpRoundTripAndRemoteClose) {
	Ref<TCPServer> server = listen_loopback();
	ASSERT_TRUE(server->is_listening());
	EXPECT_TRUE(server->take_connection().is_null());

	Ref<StreamPeerTCP> client, accepted;
	ASSERT_TRUE(connect_pair(server, client, accepted));
	EXPECT_EQ(String(accepted->get_connected_host()), "127.0.0.1");
	EXPECT_EQ(accepted->get_connected_port(), client->get_local_port());
	EXPECT_EQ(client->get_connected_port(), server->get_local_port());
	client->set_no_delay(true);

	// Nothing pending: a partial read gives 0 bytes and OK.
	uint8_t buf[64];
	int got = -1;
	EXPECT_EQ(accepted->get_partial_data(buf, sizeof(buf), got), OK);
	EXPECT_EQ(got, 0);
	{
		QuietErrors quiet;
		EXPECT_EQ(accepted->get_partial_data(buf, -1, got), ERR_INVALID_PARAMETER);
		EXPECT_EQ(client->put_partial_data(buf, -1, got), ERR_INVALID_PARAMETER);
	}

	client->put_u32(0xdeadbeef);
	client->put_utf8_string("over tcp");
	ASSERT_TRUE(wait_for([&]() { return accepted->get_available_bytes() >= 16; }));
	EXPECT_EQ(accepted->get_u32(), 0xdeadbeefu);
	EXPECT_EQ(accepted->get_utf8_string(), "over tcp");

	// A blocking read that meets the closure reports EOF with what came.
	ASSERT_EQ(client->put_data((const uint8_t *)"abc", 3), OK);
	client->disconnect_from_host();
	EXPECT_EQ(client->get_status(), StreamPeerSocket::STATUS_NONE);
	ASSERT_TRUE(wait_for([&]() { return accepted->get_available_bytes() == 3; }));
	EXPECT_EQ(accepted->get_data(buf, 10), ERR_FILE_EOF);
	EXPECT_EQ(accepted->get_status(), StreamPeerSocket::STATUS_NONE);
	EXPECT_EQ(accepted->get_data(buf, 1), FAILED);
}

TEST_F(StreamPeerSocketTest, PollNoticesTheRemoteClose) {
	Ref<TCPServer> server = listen_loopback();
	Ref<StreamPeerTCP> client, accepted;
	ASSERT_TRUE(connect_pair(server, client, accepted));
	accepted->disconnect_from_host();
	ASSERT_TRUE(wait_for([&]() {
		EXPECT_EQ(client->poll(), OK);
		return client->get_status() == StreamPeerSocket::STATUS_NONE;
	}));
	// A peer can connect again afterwards.
	EXPECT_EQ(client->connect_to_host(IPAddress("127.0.0.1"), server->get_local_port()), OK);
}

TEST_F(StreamPeerSocketTest, TcpChecks) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<StreamPeerTCP> peer;
	peer.instantiate();
	EXPECT_EQ(peer->connect_to_host(IPAddress("127.0.0.1"), 0), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(errors.has_report("The remote port number must be between 1 and 65535 (inclusive)."));
	EXPECT_EQ(peer->connect_to_host(IPAddress(), 80), ERR_INVALID_PARAMETER);
	EXPECT_EQ(peer->bind(70000, IPAddress("*")), ERR_INVALID_PARAMETER);
	EXPECT_EQ(peer->bind(0, IPAddress("127.0.0.1")), OK);
	EXPECT_EQ(peer->bind(0, IPAddress("127.0.0.1")), ERR_ALREADY_IN_USE);
	EXPECT_GT(peer->get_local_port(), 0);

	// Reads and writes while not connected fail silently.
	errors.clear();
	uint8_t b = 0;
	EXPECT_EQ(peer->put_data(&b, 1), FAILED);
	EXPECT_EQ(peer->get_data(&b, 1), FAILED);
	EXPECT_TRUE(errors.empty());

	EXPECT_EQ(peer->call("connect_to_host", "no-such-host.invalid", 80), Variant(ERR_CANT_RESOLVE));
	EXPECT_EQ(peer->get_status(), StreamPeerSocket::STATUS_NONE);
}

TEST_F(StreamPeerSocketTest, ConnectToAClosedPortFails) {
	QuietErrors quiet;
	// Take a free port, then close it again.
	int port;
	{
		Ref<TCPServer> s = listen_loopback();
		port = s->get_local_port();
	}
	Ref<StreamPeerTCP> peer;
	peer.instantiate();
	const Error err = peer->connect_to_host(IPAddress("127.0.0.1"), port);
	if (err == OK) {
		EXPECT_EQ(peer->get_status(), StreamPeerSocket::STATUS_CONNECTING);
		Error polled = OK;
		ASSERT_TRUE(wait_for([&]() {
			polled = peer->poll();
			return peer->get_status() != StreamPeerSocket::STATUS_CONNECTING;
		}));
		EXPECT_EQ(polled, ERR_CONNECTION_ERROR);
		EXPECT_EQ(peer->get_status(), StreamPeerSocket::STATUS_ERROR);
	} else {
		EXPECT_EQ(err, FAILED);
		EXPECT_EQ(peer->get_status(), StreamPeerSocket::STATUS_NONE);
	}
}

TEST_F(StreamPeerSocketTest, ServerListenTwiceAndAgainAfterStop) {
	QuietErrors quiet;
	Ref<TCPServer> server = listen_loopback();
	EXPECT_EQ(server->listen(0, IPAddress("127.0.0.1")), ERR_ALREADY_IN_USE);
	EXPECT_EQ(server->listen(0, IPAddress()), ERR_ALREADY_IN_USE);
	server->stop();
	EXPECT_FALSE(server->is_listening());
	EXPECT_EQ(server->listen(0, IPAddress()), ERR_INVALID_PARAMETER);
	EXPECT_EQ(server->listen(0, IPAddress("127.0.0.1")), OK);

	// A port in use is refused.
	Ref<TCPServer> other;
	other.instantiate();
	EXPECT_EQ(other->listen(server->get_local_port(), IPAddress("127.0.0.1")), ERR_ALREADY_IN_USE);
}

TEST_F(StreamPeerSocketTest, IPv6Loopback) {
	if (!has_ipv6_loopback()) {
		GTEST_SKIP() << "no IPv6 loopback";
	}
	Ref<TCPServer> server;
	server.instantiate();
	ASSERT_EQ(server->listen(0, IPAddress("::1")), OK);
	Ref<StreamPeerTCP> client;
	client.instantiate();
	ASSERT_EQ(client->connect_to_host(IPAddress("::1"), server->get_local_port()), OK);
	Ref<StreamPeerTCP> accepted;
	ASSERT_TRUE(wait_for([&]() {
		client->poll();
		if (accepted.is_null()) {
			accepted = server->take_connection();
		}
		return accepted.is_valid() && client->get_status() == StreamPeerSocket::STATUS_CONNECTED;
	}));
	EXPECT_EQ(String(accepted->get_connected_host()), "0:0:0:0:0:0:0:1");
	accepted->put_8(42);
	ASSERT_TRUE(wait_for([&]() { return client->get_available_bytes() == 1; }));
	EXPECT_EQ(client->get_8(), 42);
}

TEST_F(StreamPeerSocketTest, UnixDomainRoundTrip) {
	QuietErrors quiet;
	const String path = scratch_dir() + String::utf8("/s\xC3\xA9.sock");
	Ref<UDSServer> server;
	server.instantiate();
	EXPECT_EQ(server->listen(""), ERR_INVALID_PARAMETER);
	ASSERT_EQ(server->listen(path), OK);

	Ref<StreamPeerUDS> client;
	client.instantiate();
	EXPECT_EQ(client->connect_to_host(""), ERR_INVALID_PARAMETER);
	ASSERT_EQ(client->connect_to_host(path), OK);
	EXPECT_EQ(client->get_connected_path(), path);
	EXPECT_EQ(client->connect_to_host(path), ERR_ALREADY_IN_USE);

	Ref<StreamPeerUDS> accepted;
	ASSERT_TRUE(wait_for([&]() {
		client->poll();
		if (accepted.is_null()) {
			accepted = server->take_connection();
		}
		return accepted.is_valid() && client->get_status() == StreamPeerSocket::STATUS_CONNECTED;
	}));
	EXPECT_EQ(accepted->get_connected_path(), "");
	accepted->put_var("hello");
	ASSERT_TRUE(wait_for([&]() { return client->get_available_bytes() > 0; }));
	EXPECT_EQ(client->get_var(), Variant("hello"));
}

} // namespace
