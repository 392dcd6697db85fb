#pragma once

#include "core/io/stream_peer_socket.h"

// A TCP connection. Least form: taking over an accepted socket.
class StreamPeerTCP : public StreamPeerSocket {
	GDCLASS(StreamPeerTCP, StreamPeerSocket);

protected:
	static void _bind_methods() {}

public:
	// Seconds a pending connect may take.
	static constexpr int DEFAULT_CONNECT_TIMEOUT_SECONDS = 30;

	void accept_socket(Ref<NetSocket> p_sock, NetSocket::Address p_addr) override;

	IPAddress get_connected_host() const { return peer_address.ip(); }
	int get_connected_port() const { return peer_address.port(); }
};
