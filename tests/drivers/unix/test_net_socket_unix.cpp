#include "drivers/unix/net_socket_unix.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/net_test_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace net_test;

namespace {

class NetSocketUnixTest : public NetTest {};

Ref<NetSocket> open_socket(NetSocket::Type p_type, IP::Type p_ip_type = IP::TYPE_IPV4) {
	Ref<NetSocket> s = NetSocket::create();
	IP::Type t = p_ip_type;
	EXPECT_EQ(s->open(NetSocket::Family::INET, p_type, t), OK);
	return s;
}

bool exists(const String &p_path) {
	struct stat st;
	return stat(p_path.utf8().get_data(), &st) == 0;
}

TEST_F(NetSocketUnixTest, TcpConnectAcceptAndExchange) {
	Ref<NetSocket> listener = open_socket(NetSocket::TYPE_TCP);
	listener->set_reuse_address_enabled(true);
	ASSERT_EQ(listener->bind(NetSocket::Address(IPAddress("127.0.0.1"), 0)), OK);
	ASSERT_EQ(listener->listen(8), OK);
	listener->set_blocking_enabled(false);

	NetSocket::Address local;
	ASSERT_EQ(listener->get_socket_address(&local), OK);
	ASSERT_GT(local.port(), 0);

	// Nothing pending: no socket and a busy poll that returns at once.
	NetSocket::Address from;
	EXPECT_TRUE(listener->accept(from).is_null());
	EXPECT_EQ(listener->poll(NetSocket::POLL_TYPE_IN, 0), ERR_BUSY);

	Ref<NetSocket> client = open_socket(NetSocket::TYPE_TCP);
	client->set_blocking_enabled(false);
	Error err = client->connect_to_host(NetSocket::Address(IPAddress("127.0.0.1"), local.port()));
	ASSERT_TRUE(err == OK || err == ERR_BUSY);
	ASSERT_TRUE(wait_for([&]() { return client->connect_to_host(NetSocket::Address(IPAddress("127.0.0.1"), local.port())) == OK; }));

	ASSERT_TRUE(wait_for([&]() { return listener->poll(NetSocket::POLL_TYPE_IN, 0) == OK; }));
	Ref<NetSocket> accepted = listener->accept(from);
	ASSERT_TRUE(accepted.is_valid());
	EXPECT_EQ(String(from.ip()), "127.0.0.1");

	NetSocket::Address accepted_local;
	ASSERT_EQ(accepted->get_socket_address(&accepted_local), OK);
	EXPECT_EQ(accepted_local.port(), local.port());

	uint8_t buf[16];
	int read = -1;
	EXPECT_EQ(accepted->recv(buf, sizeof(buf), read), ERR_BUSY);

	int sent = 0;
	ASSERT_EQ(client->send((const uint8_t *)"hello", 5, sent), OK);
	EXPECT_EQ(sent, 5);
	ASSERT_TRUE(wait_for([&]() { return accepted->get_available_bytes() == 5; }));
	ASSERT_EQ(accepted->recv(buf, sizeof(buf), read), OK);
	EXPECT_EQ(std::string((const char *)buf, read), "hello");

	// A closed peer reads as 0 bytes; writing to it fails without a signal.
	client->close();
	ASSERT_TRUE(wait_for([&]() { return accepted->poll(NetSocket::POLL_TYPE_IN, 0) == OK; }));
	ASSERT_EQ(accepted->recv(buf, sizeof(buf), read), OK);
	EXPECT_EQ(read, 0);
	EXPECT_TRUE(wait_for([&]() {
		int s = 0;
		return accepted->send((const uint8_t *)"x", 1, s) == FAILED;
	}));
}

TEST_F(NetSocketUnixTest, ClosedSocketsAndAddressChecks) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<NetSocket> s = NetSocket::create();
	EXPECT_FALSE(s->is_open());
	EXPECT_EQ(s->bind(NetSocket::Address(IPAddress("127.0.0.1"), 0)), ERR_UNCONFIGURED);
	EXPECT_EQ(s->get_available_bytes(), -1);
	EXPECT_EQ(s->get_socket_address(nullptr), FAILED);

	IP::Type t = IP::TYPE_IPV4;
	ASSERT_EQ(s->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, t), OK);
	EXPECT_EQ(s->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, t), ERR_ALREADY_IN_USE);
	// Wrong family, and an IPv6 address on an IPv4 socket.
	EXPECT_EQ(s->bind(NetSocket::Address(CharString("/tmp/x"))), ERR_INVALID_PARAMETER);
	EXPECT_EQ(s->bind(NetSocket::Address(IPAddress("::1"), 0)), ERR_INVALID_PARAMETER);
	s->close();

	if (has_ipv6_loopback()) {
		Ref<NetSocket> v6 = open_socket(NetSocket::TYPE_UDP, IP::TYPE_IPV6);
		errors.clear();
		EXPECT_EQ(v6->bind(NetSocket::Address(IPAddress("127.0.0.1"), 0)), ERR_INVALID_PARAMETER);
		EXPECT_EQ(v6->bind(NetSocket::Address(IPAddress("*"), 0)), OK);
		errors.clear();
		EXPECT_EQ(v6->set_broadcasting_enabled(true), ERR_UNAVAILABLE);
		EXPECT_TRUE(errors.empty());
	}
}

TEST_F(NetSocketUnixTest, DualStackAcceptsMappedIPv4) {
	if (!has_ipv6_loopback()) {
		GTEST_SKIP() << "no IPv6 loopback";
	}
	Ref<NetSocket> server = open_socket(NetSocket::TYPE_UDP, IP::TYPE_ANY);
	ASSERT_EQ(server->bind(NetSocket::Address(IPAddress("*"), 0)), OK);
	server->set_blocking_enabled(false);
	NetSocket::Address local;
	ASSERT_EQ(server->get_socket_address(&local), OK);

	Ref<NetSocket> client = open_socket(NetSocket::TYPE_UDP);
	int sent = 0;
	ASSERT_EQ(client->sendto((const uint8_t *)"ping", 4, sent, IPAddress("127.0.0.1"), local.port()), OK);

	uint8_t buf[8];
	int read = 0;
	IPAddress from;
	uint16_t port = 0;
	ASSERT_TRUE(wait_for([&]() { return server->recvfrom(buf, sizeof(buf), read, from, port, true) == OK; }));
	// Peeking leaves the datagram queued.
	ASSERT_EQ(server->recvfrom(buf, sizeof(buf), read, from, port), OK);
	EXPECT_EQ(read, 4);
	EXPECT_TRUE(from.is_ipv4());
	EXPECT_EQ(String(from), "127.0.0.1");
	EXPECT_EQ(server->recvfrom(buf, sizeof(buf), read, from, port), ERR_BUSY);
}

TEST_F(NetSocketUnixTest, UnixSocketPaths) {
	QuietErrors quiet;
	const String dir = scratch_dir();

	// A regular file is never replaced.
	const String file_path = dir + "/file";
	FILE *f = fopen(file_path.utf8().get_data(), "w");
	ASSERT_NE(f, nullptr);
	fclose(f);
	IP::Type none = IP::TYPE_NONE;
	Ref<NetSocket> s = NetSocket::create();
	ASSERT_EQ(s->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, none), OK);
	EXPECT_EQ(s->bind(NetSocket::Address(file_path.utf8())), ERR_ALREADY_EXISTS);
	EXPECT_TRUE(exists(file_path));
	s->close();

	// A stale socket file is replaced; closing the listener removes it,
	// closing an accepted connection does not.
	const String sock_path = dir + "/sock";
	{
		// A stale socket file, as a process that died leaves it.
		const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
		ASSERT_GE(fd, 0);
		struct sockaddr_un addr = {};
		addr.sun_family = AF_UNIX;
		strncpy(addr.sun_path, sock_path.utf8().get_data(), sizeof(addr.sun_path) - 1);
		ASSERT_EQ(::bind(fd, (struct sockaddr *)&addr, sizeof(addr)), 0);
		::close(fd);
		ASSERT_TRUE(exists(sock_path));
	}
	Ref<NetSocket> listener = NetSocket::create();
	ASSERT_EQ(listener->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, none), OK);
	ASSERT_EQ(listener->bind(NetSocket::Address(sock_path.utf8())), OK);
	ASSERT_EQ(listener->listen(8), OK);
	listener->set_blocking_enabled(false);

	Ref<NetSocket> client = NetSocket::create();
	ASSERT_EQ(client->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, none), OK);
	const Error err = client->connect_to_host(NetSocket::Address(sock_path.utf8()));
	EXPECT_TRUE(err == OK || err == ERR_BUSY);
	NetSocket::Address from;
	Ref<NetSocket> accepted;
	ASSERT_TRUE(wait_for([&]() {
		accepted = listener->accept(from);
		return accepted.is_valid();
	}));
	EXPECT_FALSE(from.is_valid());
	accepted->close();
	EXPECT_TRUE(exists(sock_path));
	listener->close();
	EXPECT_FALSE(exists(sock_path));

	// Path lengths: 103 bytes pass the path check but not the address; 104 fail.
	Ref<NetSocket> c = NetSocket::create();
	ASSERT_EQ(c->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, none), OK);
	EXPECT_EQ(c->connect_to_host(NetSocket::Address(CharString(std::string(103, 'a').c_str()))), ERR_INVALID_PARAMETER);
	EXPECT_EQ(c->connect_to_host(NetSocket::Address(CharString(std::string(104, 'a').c_str()))), ERR_INVALID_PARAMETER);
}

} // namespace

namespace {

TEST_F(NetSocketUnixTest, MulticastNeedsAKnownInterfaceForIPv4) {
	QuietErrors quiet;
	IP *ip = IP::get_singleton();
	const bool owned = ip == nullptr;
	if (owned) {
		IPUnix::make_default();
		ip = IP::create();
	}
	ASSERT_NE(ip, nullptr);
	Ref<NetSocket> s = open_socket(NetSocket::TYPE_UDP);
	ASSERT_EQ(s->bind(NetSocket::Address(IPAddress("*"), 0)), OK);
	EXPECT_EQ(s->join_multicast_group(IPAddress("224.0.0.251"), "no-such-interface"), ERR_INVALID_PARAMETER);
	EXPECT_EQ(s->join_multicast_group(IPAddress(), "lo"), ERR_INVALID_PARAMETER);
	Ref<NetSocket> unix_sock = NetSocket::create();
	IP::Type none = IP::TYPE_NONE;
	ASSERT_EQ(unix_sock->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, none), OK);
	EXPECT_EQ(unix_sock->join_multicast_group(IPAddress("224.0.0.251"), "lo"), ERR_UNAVAILABLE);
	if (owned) {
		memdelete(ip);
	}
}

} // namespace
