#pragma once

#include "core/io/ip_address.h"
#include "core/io/net_socket.h"
#include "core/io/packet_peer.h"
#include "core/templates/ring_buffer.h"

class UDPServer;

// A datagram socket as a packet peer: received datagrams are queued with
// their sender and handed out one at a time.
class PacketPeerUDP : public PacketPeer {
	GDCLASS(PacketPeerUDP, PacketPeer);

protected:
	enum {
		PACKET_BUFFER_SIZE = 65536
	};

	RingBuffer<uint8_t> rb;
	uint8_t recv_buffer[PACKET_BUFFER_SIZE];
	uint8_t packet_buffer[PACKET_BUFFER_SIZE];
	IPAddress packet_ip;
	int packet_port = 0;
	int queue_count = 0;

	IPAddress peer_addr;
	int peer_port = 0;
	bool connected = false;
	bool blocking = true;
	bool broadcast = false;
	UDPServer *udp_server = nullptr;
	Ref<NetSocket> _sock;

	static void _bind_methods();

	String _get_packet_ip() const { return String(get_packet_address()); }
	Error _set_dest_address(const String &p_address, int p_port);
	Error _bind(int p_port, const String &p_bind_address, int p_recv_buffer_size) { return bind(p_port, IPAddress(p_bind_address), p_recv_buffer_size); }
	Error _connect_to_host(const String &p_host, int p_port);
	Error _join_multicast_group(const String &p_address, const String &p_if_name) { return join_multicast_group(IPAddress(p_address), p_if_name); }
	Error _leave_multicast_group(const String &p_address, const String &p_if_name) { return leave_multicast_group(IPAddress(p_address), p_if_name); }

	Error _poll();
	// Opens the socket for the family of p_addr when it is closed.
	Error _open_on_demand(const IPAddress &p_addr, bool p_apply_broadcast);

public:
	void set_blocking_mode(bool p_enable) { blocking = p_enable; }

	Error bind(int p_port, const IPAddress &p_bind_address = IPAddress("*"), int p_recv_buffer_size = 65536);
	void close();
	Error wait();
	bool is_bound() const;

	Error connect_shared_socket(Ref<NetSocket> p_sock, IPAddress p_ip, uint16_t p_port, UDPServer *ref);
	void disconnect_shared_socket();
	Error store_packet(IPAddress p_ip, uint32_t p_port, uint8_t *p_buf, int p_buf_size);
	bool is_socket_connected() const { return connected; }
	Error connect_to_host(const IPAddress &p_host, int p_port);

	IPAddress get_packet_address() const { return packet_ip; }
	int get_packet_port() const { return packet_port; }
	int get_local_port() const;
	void set_dest_address(const IPAddress &p_address, int p_port);

	Error put_packet(const uint8_t *p_buffer, int p_buffer_size) override;
	Error get_packet(const uint8_t *&r_buffer, int &r_buffer_size) override;
	int get_available_packet_count() const override;
	int get_max_packet_size() const override { return 512; }

	void set_broadcast_enabled(bool p_enabled);
	Error join_multicast_group(IPAddress p_multi_address, const String &p_if_name);
	Error leave_multicast_group(IPAddress p_multi_address, const String &p_if_name);

	PacketPeerUDP();
	~PacketPeerUDP() override;
};
