#pragma once

#include "core/io/socket_server.h"
#include "core/io/stream_peer_tcp.h"

// Accepts TCP connections. Least form: handing out accepted connections.
class TCPServer : public SocketServer {
	GDCLASS(TCPServer, SocketServer);

protected:
	static void _bind_methods() {}

public:
	Ref<StreamPeerTCP> take_connection() { return _take_connection<StreamPeerTCP>(); }
	Ref<StreamPeerSocket> take_socket_connection() override { return take_connection(); }
};
