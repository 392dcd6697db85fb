#pragma once

// Helpers of the network tests: real sockets on loopback, every wait
// bounded in time.

#include "core/io/ip.h"
#include "core/io/net_socket.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_uds.h"
#include "core/io/tcp_server.h"
#include "core/io/uds_server.h"
#include "drivers/unix/ip_unix.h"
#include "drivers/unix/net_socket_unix.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

namespace net_test {

// Polls p_done every millisecond until it holds or p_timeout_ms passes.
inline bool wait_for(const std::function<bool()> &p_done, int p_timeout_ms = 5000) {
	const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(p_timeout_ms);
	while (!p_done()) {
		if (std::chrono::steady_clock::now() > end) {
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

// Whether this machine can bind the IPv6 loopback.
inline bool has_ipv6_loopback() {
	Ref<NetSocket> s = NetSocket::create();
	IP::Type type = IP::TYPE_IPV6;
	if (s.is_null() || s->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, type) != OK) {
		return false;
	}
	const bool ok = s->bind(NetSocket::Address(IPAddress("::1"), 0)) == OK;
	s->close();
	return ok;
}

// Platform sockets and the classes of the network layer, for one test.
class NetTest : public ::testing::Test {
protected:
	std::string scratch;

	void SetUp() override {
		register_test_classes<>();
		ClassDB::register_abstract_class<StreamPeer>();
		ClassDB::register_abstract_class<StreamPeerSocket>();
		ClassDB::register_class<StreamPeerTCP>();
		ClassDB::register_class<StreamPeerUDS>();
		ClassDB::register_abstract_class<SocketServer>();
		ClassDB::register_class<TCPServer>();
		ClassDB::register_class<UDSServer>();
		NetSocketUnix::make_default();
	}

	void TearDown() override {
		NetSocket::set_create_func(nullptr);
		if (!scratch.empty()) {
			const std::string cmd = "rm -rf '" + scratch + "'";
			(void)system(cmd.c_str());
		}
	}

	// A fresh folder for Unix socket paths.
	String scratch_dir() {
		if (scratch.empty()) {
			char tmpl[] = "/tmp/vorel_net_XXXXXX";
			const char *made = mkdtemp(tmpl);
			EXPECT_NE(made, nullptr);
			scratch = made ? made : "/tmp";
		}
		return String::utf8(scratch.c_str());
	}

	// A TCP server on 127.0.0.1 at a port the system picks.
	static Ref<TCPServer> listen_loopback() {
		Ref<TCPServer> server;
		server.instantiate();
		EXPECT_EQ(server->listen(0, IPAddress("127.0.0.1")), OK);
		return server;
	}

	// Connects a client to the server and returns both ends.
	static bool connect_pair(const Ref<TCPServer> &p_server, Ref<StreamPeerTCP> &r_client, Ref<StreamPeerTCP> &r_accepted) {
		r_client.instantiate();
		if (r_client->connect_to_host(IPAddress("127.0.0.1"), p_server->get_local_port()) != OK) {
			return false;
		}
		const bool up = wait_for([&]() {
			r_client->poll();
			if (r_accepted.is_null() && p_server->is_connection_available()) {
				r_accepted = p_server->take_connection();
			}
			return r_client->get_status() == StreamPeerSocket::STATUS_CONNECTED && r_accepted.is_valid();
		});
		return up;
	}
};

} // namespace net_test
