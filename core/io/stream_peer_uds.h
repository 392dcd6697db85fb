#pragma once

#include "core/io/stream_peer_socket.h"

// A Unix-domain stream connection.
class StreamPeerUDS : public StreamPeerSocket {
	GDCLASS(StreamPeerUDS, StreamPeerSocket);

protected:
	static void _bind_methods();

public:
	// Seconds a pending connect may take, unless the project sets otherwise.
	static constexpr int DEFAULT_CONNECT_TIMEOUT_SECONDS = 30;

	void accept_socket(Ref<NetSocket> p_sock, NetSocket::Address p_addr) override;

	Error bind(const String &p_path);
	Error connect_to_host(const String &p_path);

	String get_connected_path() const { return String::utf8(peer_address.get_path().get_data()); }
};
