#include "core/io/net_socket_settings.h"
#include "core/io/packet_peer.h"
#include "core/io/packet_peer_udp.h"
#include "core/io/udp_server.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/net_test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace net_test;

namespace {

class PacketPeerTest : public NetTest {
protected:
	void SetUp() override {
		NetTest::SetUp();
		ClassDB::register_class<StreamPeerBuffer>();
		ClassDB::register_abstract_class<PacketPeer>();
		ClassDB::register_class<PacketPeerStream>();
		ClassDB::register_class<PacketPeerUDP>();
		ClassDB::register_class<UDPServer>();
	}

	// A writer and a reader over one buffer.
	static Ref<PacketPeerStream> over(const Ref<StreamPeerBuffer> &p_buffer) {
		Ref<PacketPeerStream> pps;
		pps.instantiate();
		pps->set_stream_peer(p_buffer);
		return pps;
	}
};

std::vector<uint8_t> as_vec(const uint8_t *p_data, int p_size) {
	return std::vector<uint8_t>(p_data, p_data + p_size);
}

TEST_F(PacketPeerTest, StreamFramesPacketsLittleEndian) {
	for (const bool big : { false, true }) {
		Ref<StreamPeerBuffer> wire;
		wire.instantiate();
		wire->set_big_endian(big);
		Ref<PacketPeerStream> out = over(wire);
		const uint8_t three[] = { 1, 2, 3 };
		const uint8_t five[] = { 5, 6, 7, 8, 9 };
		ASSERT_EQ(out->put_packet(three, 3), OK);
		ASSERT_EQ(out->put_packet(five, 5), OK);
		const Vector<uint8_t> w = wire->get_data_array();
		ASSERT_EQ(w.size(), 16);
		EXPECT_EQ(as_vec(w.ptr(), 4), (std::vector<uint8_t>{ 3, 0, 0, 0 }));
		EXPECT_EQ(as_vec(w.ptr() + 7, 4), (std::vector<uint8_t>{ 5, 0, 0, 0 }));

		Ref<StreamPeerBuffer> rd;
		rd.instantiate();
		rd->set_data_array(w);
		Ref<PacketPeerStream> in = over(rd);
		EXPECT_EQ(in->get_available_packet_count(), 2);
		const uint8_t *p = nullptr;
		int size = 0;
		ASSERT_EQ(in->get_packet(p, size), OK);
		EXPECT_EQ(as_vec(p, size), as_vec(three, 3));
		ASSERT_EQ(in->get_packet(p, size), OK);
		EXPECT_EQ(as_vec(p, size), as_vec(five, 5));
	}
}

TEST_F(PacketPeerTest, PartialFramesWaitAndSizesAreBounded) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<StreamPeerBuffer> wire;
	wire.instantiate();
	const uint8_t part[] = { 4, 0, 0, 0, 1, 2 };
	wire->put_data(part, 6);
	wire->seek(0);
	Ref<PacketPeerStream> in = over(wire);
	EXPECT_EQ(in->get_available_packet_count(), 0);
	const uint8_t *p = nullptr;
	int size = 0;
	EXPECT_EQ(in->get_packet(p, size), ERR_UNAVAILABLE);
	// The rest arrives later: nothing was consumed.
	const uint8_t rest[] = { 3, 4 };
	wire->seek(6);
	wire->put_data(rest, 2);
	wire->seek(6);
	ASSERT_EQ(in->get_packet(p, size), OK);
	EXPECT_EQ(size, 4);

	Ref<PacketPeerStream> out = over(wire);
	std::vector<uint8_t> big(out->get_max_packet_size() + 1, 7);
	EXPECT_EQ(out->put_packet(big.data(), (int)big.size() - 1), OK);
	EXPECT_EQ(out->put_packet(big.data(), (int)big.size()), ERR_INVALID_PARAMETER);
	EXPECT_EQ(out->put_packet(big.data(), 0), OK);
	EXPECT_EQ(out->put_packet(big.data(), -1), ERR_INVALID_PARAMETER);

	Ref<PacketPeerStream> sized;
	sized.instantiate();
	sized->set_input_buffer_max_size(1000);
	EXPECT_EQ(sized->get_input_buffer_max_size(), 1020);
	sized->set_output_buffer_max_size(1000);
	EXPECT_EQ(sized->get_max_packet_size(), 1020);

	errors.clear();
	EXPECT_EQ(sized->get_packet(p, size), ERR_UNCONFIGURED);
	EXPECT_TRUE(errors.has_error("Condition \"peer.is_null()\" is true. Returning: ERR_UNCONFIGURED"));
}

TEST_F(PacketPeerTest, HugeLengthPrefixFailsWithoutAllocating) {
	QuietErrors quiet;
	const uint32_t lengths[] = { 0xFFFFFFFFu, 0x80000000u, 65537u };
	for (const uint32_t len : lengths) {
		Ref<StreamPeerBuffer> wire;
		wire.instantiate();
		wire->put_u32(len);
		wire->put_data((const uint8_t *)"xyz", 3);
		wire->seek(0);
		Ref<PacketPeerStream> in = over(wire);
		const uint8_t *p = nullptr;
		int size = -1;
		EXPECT_EQ(in->get_available_packet_count(), 0) << len;
		EXPECT_EQ(in->get_packet(p, size), ERR_INVALID_DATA) << len;
		EXPECT_EQ(size, -1);
		EXPECT_EQ(in->get_input_buffer_max_size(), 65532);
	}
}

TEST_F(PacketPeerTest, VariantsAndEncodeLimit) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<StreamPeerBuffer> wire;
	wire.instantiate();
	Ref<PacketPeerStream> pps = over(wire);
	Dictionary d;
	d["k"] = 3;
	ASSERT_EQ(pps->put_var(d), OK);
	wire->seek(0);
	Variant v;
	ASSERT_EQ(pps->get_var(v), OK);
	EXPECT_EQ(v, Variant(d));

	pps->set_encode_buffer_max_size(1000);
	EXPECT_EQ(pps->get_encode_buffer_max_size(), 8388608);
	EXPECT_TRUE(errors.has_report("Max encode buffer must be at least 1024 bytes"));
	pps->set_encode_buffer_max_size(3000);
	EXPECT_EQ(pps->get_encode_buffer_max_size(), 4096);

	const int before = wire->get_size();
	EXPECT_EQ(pps->put_var(String("x").repeat(5000)), ERR_OUT_OF_MEMORY);
	EXPECT_EQ(wire->get_size(), before);

	// The script form keeps the error of a failed get.
	wire->clear();
	const Vector<uint8_t> got = pps->call("get_packet");
	EXPECT_TRUE(got.is_empty());
	EXPECT_EQ(pps->call("get_packet_error"), Variant(ERR_UNAVAILABLE));
}

TEST_F(PacketPeerTest, PacketsOverTcp) {
	Ref<TCPServer> server = listen_loopback();
	Ref<StreamPeerTCP> client, accepted;
	ASSERT_TRUE(connect_pair(server, client, accepted));
	Ref<PacketPeerStream> a = over(Ref<StreamPeerBuffer>());
	a->set_stream_peer(client);
	Ref<PacketPeerStream> b;
	b.instantiate();
	b->set_stream_peer(accepted);
	for (int i = 0; i < 10; i++) {
		ASSERT_EQ(a->put_var(i), OK);
	}
	ASSERT_TRUE(wait_for([&]() { return b->get_available_packet_count() == 10; }));
	for (int i = 0; i < 10; i++) {
		Variant v;
		ASSERT_EQ(b->get_var(v), OK);
		EXPECT_EQ(v, Variant(i));
	}
}

TEST_F(PacketPeerTest, UdpPeers) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<PacketPeerUDP> a, b;
	a.instantiate();
	b.instantiate();
	const uint8_t one = 1;
	EXPECT_EQ(a->put_packet(&one, 1), ERR_UNCONFIGURED);
	ASSERT_EQ(a->bind(0, IPAddress("127.0.0.1")), OK);
	EXPECT_EQ(a->bind(0, IPAddress("127.0.0.1")), ERR_ALREADY_IN_USE);
	const int port = a->get_local_port();
	ASSERT_GT(port, 0);
	EXPECT_EQ(b->connect_to_host(IPAddress("127.0.0.1"), 0), ERR_INVALID_PARAMETER);

	// The sender opens its socket itself.
	b->set_dest_address(IPAddress("127.0.0.1"), port);
	ASSERT_EQ(b->put_packet((const uint8_t *)"hello", 5), OK);
	ASSERT_EQ(b->put_packet((const uint8_t *)"world!", 6), OK);
	ASSERT_TRUE(wait_for([&]() { return a->get_available_packet_count() == 2; }));
	const uint8_t *p = nullptr;
	int size = 0;
	ASSERT_EQ(a->get_packet(p, size), OK);
	EXPECT_EQ(std::string((const char *)p, size), "hello");
	EXPECT_EQ(a->get_packet_port(), b->get_local_port());
	EXPECT_EQ(String(a->get_packet_address()), "127.0.0.1");

	// Connecting drops what was queued.
	ASSERT_EQ(a->connect_to_host(IPAddress("127.0.0.1"), b->get_local_port()), OK);
	EXPECT_EQ(a->get_available_packet_count(), 0);
	EXPECT_EQ(a->get_packet(p, size), ERR_UNAVAILABLE);
	errors.clear();
	a->set_dest_address(IPAddress("127.0.0.1"), 9);
	EXPECT_TRUE(errors.has_report("Destination address cannot be set for connected sockets"));
	a->close();
	EXPECT_FALSE(a->is_bound());
}

TEST_F(PacketPeerTest, UdpQueueLimits) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<PacketPeerUDP> small;
	small.instantiate();
	ASSERT_EQ(small->bind(0, IPAddress("127.0.0.1"), 1), OK); // A 2-byte queue holds nothing.
	Ref<PacketPeerUDP> tx;
	tx.instantiate();
	tx->set_dest_address(IPAddress("127.0.0.1"), small->get_local_port());
	ASSERT_EQ(tx->put_packet((const uint8_t *)"x", 1), OK);
	ASSERT_TRUE(wait_for([&]() {
		small->get_available_packet_count();
		return errors.has_report("Buffer full, dropping packets!");
	}));
	EXPECT_EQ(small->get_available_packet_count(), 0);

	// A record takes the data plus 24 bytes; the queue keeps one byte free.
	Ref<PacketPeerUDP> store;
	store.instantiate();
	ASSERT_EQ(store->bind(0, IPAddress("127.0.0.1"), 65535), OK);
	std::vector<uint8_t> data(65512);
	EXPECT_EQ(store->store_packet(IPAddress("127.0.0.1"), 1, data.data(), 65512), ERR_OUT_OF_MEMORY);
	EXPECT_EQ(store->store_packet(IPAddress("127.0.0.1"), 1, data.data(), 65511), OK);

	EXPECT_EQ(store->bind(0, IPAddress("127.0.0.1"), -5), ERR_ALREADY_IN_USE);
	Ref<PacketPeerUDP> bad;
	bad.instantiate();
	EXPECT_EQ(bad->bind(0, IPAddress("127.0.0.1"), 0), ERR_INVALID_PARAMETER);
}

TEST_F(PacketPeerTest, UdpServerPeers) {
	QuietErrors quiet;
	Ref<UDPServer> server;
	server.instantiate();
	ASSERT_EQ(server->listen(0, IPAddress("127.0.0.1")), OK);
	server->set_max_pending_connections(2);
	EXPECT_TRUE(server->take_connection().is_null());

	Ref<PacketPeerUDP> clients[3];
	for (Ref<PacketPeerUDP> &c : clients) {
		c.instantiate();
		ASSERT_EQ(c->connect_to_host(IPAddress("127.0.0.1"), server->get_local_port()), OK);
		ASSERT_EQ(c->put_packet((const uint8_t *)"hi", 2), OK);
	}
	// Two pending peers; the third sender is dropped.
	ASSERT_TRUE(wait_for([&]() {
		server->poll();
		return server->is_connection_available();
	}));
	wait_for([&]() {
		server->poll();
		return false;
	},
			50);
	Ref<PacketPeerUDP> first = server->take_connection();
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(first->get_available_packet_count(), 1);
	Ref<PacketPeerUDP> second = server->take_connection();
	ASSERT_TRUE(second.is_valid());
	EXPECT_TRUE(server->take_connection().is_null());

	// Later datagrams of a known sender reach its peer; replies go back.
	const int idx = first->get_packet_port() == clients[0]->get_local_port() ? 0 : (first->get_packet_port() == clients[1]->get_local_port() ? 1 : 2);
	ASSERT_EQ(clients[idx]->put_packet((const uint8_t *)"again", 5), OK);
	ASSERT_TRUE(wait_for([&]() {
		server->poll();
		return first->get_available_packet_count() == 2;
	}));
	ASSERT_EQ(first->put_packet((const uint8_t *)"back", 4), OK);
	ASSERT_TRUE(wait_for([&]() { return clients[idx]->get_available_packet_count() == 1; }));

	// A closed peer stops receiving; the next datagram makes a new pending peer.
	first->close();
	ASSERT_EQ(clients[idx]->put_packet((const uint8_t *)"new", 3), OK);
	ASSERT_TRUE(wait_for([&]() {
		server->poll();
		return server->is_connection_available();
	}));
	server->set_max_pending_connections(0);
	EXPECT_FALSE(server->is_connection_available());
	server->stop();
	EXPECT_FALSE(server->is_listening());
	EXPECT_FALSE(second->is_socket_connected());
}

} // namespace

namespace {

int64_t small_buffers(const String &p_name, int64_t p_default) {
	if (p_name == "network/limits/packet_peer_stream/max_buffer_po2") {
		return 10;
	}
	if (p_name == "network/limits/tcp/connect_timeout_seconds") {
		return 99999;
	}
	return p_default;
}

TEST_F(PacketPeerTest, SettingsReadThroughTheHook) {
	EXPECT_EQ(NetSocketSettings::tcp_connect_timeout_seconds(), 30);
	NetSocketSettings::set_int_reader(&small_buffers);
	Ref<PacketPeerStream> pps;
	pps.instantiate();
	EXPECT_EQ(pps->get_input_buffer_max_size(), 1020);
	EXPECT_EQ(pps->get_max_packet_size(), 1020);
	EXPECT_EQ(NetSocketSettings::tcp_connect_timeout_seconds(), 1800); // Clamped to its range.
	EXPECT_EQ(NetSocketSettings::unix_connect_timeout_seconds(), 30);
	NetSocketSettings::set_int_reader(nullptr);
}

} // namespace
