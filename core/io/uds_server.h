#pragma once

#include "core/io/socket_server.h"
#include "core/io/stream_peer_uds.h"

// Listens on a Unix-domain socket path and hands out accepted connections.
class UDSServer : public SocketServer {
	GDCLASS(UDSServer, SocketServer);

protected:
	static void _bind_methods();

public:
	Error listen(const String &p_path);

	Ref<StreamPeerUDS> take_connection() { return _take_connection<StreamPeerUDS>(); }
	Ref<StreamPeerSocket> take_socket_connection() override { return take_connection(); }
};
