#include "core/io/stream_peer_uds.h"

#include "core/error/error_macros.h"
#include "core/io/net_socket_settings.h"
#include "core/object/class_db.h"

void StreamPeerUDS::accept_socket(Ref<NetSocket> p_sock, NetSocket::Address p_addr) {
	_sock = p_sock;
	_sock->set_blocking_enabled(false);

	// The remote end of an accepted Unix connection has no name.
	timeout = _ticks_msec() + uint64_t(NetSocketSettings::unix_connect_timeout_seconds()) * 1000;
	status = STATUS_CONNECTED;
}

Error StreamPeerUDS::bind(const String &p_path) {
	ERR_FAIL_COND_V(_sock.is_null(), ERR_UNAVAILABLE);
	ERR_FAIL_COND_V(_sock->is_open(), ERR_ALREADY_IN_USE);

	IP::Type ip_type = IP::TYPE_NONE;
	const Error err = _sock->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, ip_type);
	if (err != OK) {
		return err;
	}
	_sock->set_blocking_enabled(false);
	return _sock->bind(NetSocket::Address(p_path.utf8()));
}

Error StreamPeerUDS::connect_to_host(const String &p_path) {
	ERR_FAIL_COND_V(_sock.is_null(), ERR_UNAVAILABLE);
	ERR_FAIL_COND_V(_sock->is_open(), ERR_ALREADY_IN_USE);
	ERR_FAIL_COND_V(p_path.is_empty(), ERR_INVALID_PARAMETER);

	IP::Type ip_type = IP::TYPE_NONE;
	const Error err = _sock->open(NetSocket::Family::UNIX, NetSocket::TYPE_NONE, ip_type);
	if (err != OK) {
		return err;
	}
	_sock->set_blocking_enabled(false);

	timeout = _ticks_msec() + uint64_t(NetSocketSettings::unix_connect_timeout_seconds()) * 1000;
	return _connect_socket(NetSocket::Address(p_path.utf8()));
}

void StreamPeerUDS::_bind_methods() {
	ClassDB::bind_method(D_METHOD("bind", "path"), &StreamPeerUDS::bind);
	ClassDB::bind_method(D_METHOD("connect_to_host", "path"), &StreamPeerUDS::connect_to_host);
	ClassDB::bind_method(D_METHOD("get_connected_path"), &StreamPeerUDS::get_connected_path);
}
