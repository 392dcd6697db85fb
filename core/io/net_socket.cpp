#include "core/io/net_socket.h"

#include "core/error/error_macros.h"

NetSocket *(*NetSocket::_create)() = nullptr;

Ref<NetSocket> NetSocket::create() {
	if (_create) {
		return Ref<NetSocket>(_create());
	}

	ERR_PRINT("Unable to create network socket, platform not supported");
	return Ref<NetSocket>();
}

IP::Type NetSocket::ip_type_for(const IPAddress &p_addr) {
	if (!p_addr.is_valid()) {
		return IP::TYPE_ANY;
	}
	return p_addr.is_ipv4() ? IP::TYPE_IPV4 : IP::TYPE_IPV6;
}

int NetSocket::get_local_port() const {
	Address addr;
	if (get_socket_address(&addr) != OK) {
		return 0;
	}
	return addr.port();
}
