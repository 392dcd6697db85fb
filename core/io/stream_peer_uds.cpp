#include "core/io/stream_peer_uds.h"

void StreamPeerUDS::accept_socket(Ref<NetSocket> p_sock, NetSocket::Address p_addr) {
	_sock = p_sock;
	_sock->set_blocking_enabled(false);

	// The remote end of an accepted Unix connection has no name.
	timeout = _ticks_msec() + uint64_t(DEFAULT_CONNECT_TIMEOUT_SECONDS) * 1000;
	status = STATUS_CONNECTED;
}
