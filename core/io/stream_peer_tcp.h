#pragma once

#include "core/io/stream_peer_socket.h"

// A TCP connection.
class StreamPeerTCP : public StreamPeerSocket {
	GDCLASS(StreamPeerTCP, StreamPeerSocket);

protected:
	static void _bind_methods();

	Error _connect(const String &p_address, int p_port);
	Error _bind(int p_port, const String &p_host) { return bind(p_port, IPAddress(p_host)); }
	String _get_connected_host() const { return String(get_connected_host()); }

public:
	// Seconds a pending connect may take, unless the project sets otherwise.
	static constexpr int DEFAULT_CONNECT_TIMEOUT_SECONDS = 30;

	void accept_socket(Ref<NetSocket> p_sock, NetSocket::Address p_addr) override;

	Error bind(int p_port, const IPAddress &p_host);
	Error connect_to_host(const IPAddress &p_host, int p_port);
	void set_no_delay(bool p_enabled);

	IPAddress get_connected_host() const { return peer_address.ip(); }
	int get_connected_port() const { return peer_address.port(); }
	int get_local_port() const;
};
