#pragma once

#include "core/io/socket_server.h"
#include "core/io/stream_peer_tcp.h"

// Listens on a TCP port and hands out accepted connections.
class TCPServer : public SocketServer {
	GDCLASS(TCPServer, SocketServer);

protected:
	static void _bind_methods();
	Error _listen_script(uint16_t p_port, const String &p_bind_address) { return listen(p_port, IPAddress(p_bind_address)); }

public:
	Error listen(uint16_t p_port, const IPAddress &p_bind_address = IPAddress("*"));
	int get_local_port() const;

	Ref<StreamPeerTCP> take_connection() { return _take_connection<StreamPeerTCP>(); }
	Ref<StreamPeerSocket> take_socket_connection() override { return take_connection(); }
};
