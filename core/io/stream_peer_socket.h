#pragma once

#include "core/io/net_socket.h"
#include "core/io/stream_peer.h"
#include "core/variant/type_info.h"

// A stream peer over one platform socket: connection status, polling and
// blocking and non-blocking reads and writes built from polling.
class StreamPeerSocket : public StreamPeer {
	GDCLASS(StreamPeerSocket, StreamPeer);

public:
	enum Status : int {
		STATUS_NONE,
		STATUS_CONNECTING,
		STATUS_CONNECTED,
		STATUS_ERROR,
	};

protected:
	Ref<NetSocket> _sock;
	uint64_t timeout = 0;
	Status status = STATUS_NONE;
	NetSocket::Address peer_address;

	static void _bind_methods();
	// The earlier, non-const form of get_status, for older extensions.
	static void _bind_compatibility_methods();
	Status _get_status_bind_compat() { return status; }

	// The connect step shared by the TCP and Unix peers: starts the connect
	// and records the remote end.
	Error _connect_socket(const NetSocket::Address &p_addr);

	Error write(const uint8_t *p_data, int p_bytes, int &r_sent, bool p_block);
	Error read(uint8_t *p_buffer, int p_bytes, int &r_received, bool p_block);

	static uint64_t _ticks_msec();

public:
	virtual void accept_socket(Ref<NetSocket> p_sock, NetSocket::Address p_addr) = 0;

	Error poll();
	Status get_status() const { return status; }
	void disconnect_from_host();
	Error wait(NetSocket::PollType p_type, int p_timeout = 0);

	Error put_data(const uint8_t *p_data, int p_bytes) override;
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override;
	Error get_data(uint8_t *p_buffer, int p_bytes) override;
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override;
	int get_available_bytes() const override;

	StreamPeerSocket();
	~StreamPeerSocket() override;
};

VARIANT_ENUM_CAST(StreamPeerSocket::Status);
