#pragma once

#include "core/io/net_socket.h"
#include "core/io/stream_peer_socket.h"

// The listening side of stream sockets.
class SocketServer : public RefCounted {
	GDCLASS(SocketServer, RefCounted);

protected:
	static constexpr int MAX_PENDING_CONNECTIONS = 8;

	Ref<NetSocket> _sock;

	static void _bind_methods();

	// Binds the open socket to the address and listens on it.
	Error _listen(const NetSocket::Address &p_addr);

	// Accepts one pending connection into a new peer of class T.
	template <typename T>
	Ref<T> _take_connection() {
		if (!is_connection_available()) {
			return Ref<T>();
		}
		NetSocket::Address addr;
		Ref<NetSocket> ns = _sock->accept(addr);
		if (ns.is_null()) {
			return Ref<T>();
		}
		Ref<T> conn;
		conn.instantiate();
		conn->accept_socket(ns, addr);
		return conn;
	}

public:
	virtual Ref<StreamPeerSocket> take_socket_connection() = 0;

	bool is_connection_available() const;
	bool is_listening() const;
	void stop();

	SocketServer();
	~SocketServer() override;
};
