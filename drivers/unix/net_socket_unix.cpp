#include "drivers/unix/net_socket_unix.h"

#include "core/error/error_macros.h"
#include "core/io/ip.h"
#include "core/string/print_string.h"
#include "core/templates/hash_map.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int UNIX_PATH_MAX = 104; // The target's sun_path size; Linux has 108.

bool _set_unix_addr(struct sockaddr_un *r_addr, const CharString &p_path) {
	memset(r_addr, 0, sizeof(*r_addr));
	r_addr->sun_family = AF_UNIX;
	ERR_FAIL_COND_V(p_path.length() >= UNIX_PATH_MAX - 1, false);
	memcpy(r_addr->sun_path, p_path.get_data(), p_path.length());
	r_addr->sun_path[p_path.length()] = 0;
	return true;
}

} // namespace

size_t NetSocketUnix::_set_addr_storage(struct sockaddr_storage *p_addr, const IPAddress &p_ip, uint16_t p_port, IP::Type p_ip_type) {
	memset(p_addr, 0, sizeof(struct sockaddr_storage));
	if (p_ip_type == IP::TYPE_IPV6 || p_ip_type == IP::TYPE_ANY) {
		ERR_FAIL_COND_V(!p_ip.is_wildcard() && p_ip_type == IP::TYPE_IPV6 && p_ip.is_ipv4(), 0);
		struct sockaddr_in6 *addr6 = (struct sockaddr_in6 *)p_addr;
		addr6->sin6_family = AF_INET6;
		addr6->sin6_port = htons(p_port);
		if (p_ip.is_valid()) {
			memcpy(&addr6->sin6_addr.s6_addr, p_ip.get_ipv6(), 16);
		} else {
			addr6->sin6_addr = in6addr_any;
		}
		return sizeof(struct sockaddr_in6);
	}
	ERR_FAIL_COND_V(!p_ip.is_wildcard() && !p_ip.is_ipv4(), 0);
	struct sockaddr_in *addr4 = (struct sockaddr_in *)p_addr;
	addr4->sin_family = AF_INET;
	addr4->sin_port = htons(p_port);
	if (p_ip.is_valid()) {
		memcpy(&addr4->sin_addr.s_addr, p_ip.get_ipv4(), 4);
	} else {
		addr4->sin_addr.s_addr = INADDR_ANY;
	}
	return sizeof(struct sockaddr_in);
}

void NetSocketUnix::_set_ip_port(struct sockaddr_storage *p_addr, IPAddress *r_ip, uint16_t *r_port) {
	if (p_addr->ss_family == AF_INET) {
		struct sockaddr_in *addr4 = (struct sockaddr_in *)p_addr;
		if (r_ip) {
			r_ip->set_ipv4((uint8_t *)&addr4->sin_addr.s_addr);
		}
		if (r_port) {
			*r_port = ntohs(addr4->sin_port);
		}
	} else if (p_addr->ss_family == AF_INET6) {
		struct sockaddr_in6 *addr6 = (struct sockaddr_in6 *)p_addr;
		if (r_ip) {
			r_ip->set_ipv6(addr6->sin6_addr.s6_addr);
		}
		if (r_port) {
			*r_port = ntohs(addr6->sin6_port);
		}
	}
}

NetSocket *NetSocketUnix::_create_func() {
	return memnew(NetSocketUnix);
}

void NetSocketUnix::make_default() {
	NetSocket::set_create_func(&_create_func);
}

NetSocketUnix::~NetSocketUnix() {
	close();
}

NetSocketUnix::NetError NetSocketUnix::_get_socket_error() const {
	const int err = errno;
	if (err == EAGAIN || err == EWOULDBLOCK) {
		return ERR_NET_WOULD_BLOCK;
	}
	if (err == EISCONN) {
		return ERR_NET_IS_CONNECTED;
	}
	if (err == EINPROGRESS || err == EALREADY) {
		return ERR_NET_IN_PROGRESS;
	}
	if (err == EADDRINUSE || err == EINVAL || err == EADDRNOTAVAIL) {
		return ERR_NET_ADDRESS_INVALID_OR_UNAVAILABLE;
	}
	if (err == EACCES) {
		return ERR_NET_UNAUTHORIZED;
	}
	if (err == ENOBUFS) {
		return ERR_NET_BUFFER_TOO_SMALL;
	}
	print_verbose("Socket error: " + itos(err) + ".");
	return ERR_NET_OTHER;
}

Error NetSocketUnix::_io_error() const {
	switch (_get_socket_error()) {
		case ERR_NET_WOULD_BLOCK:
			return ERR_BUSY;
		case ERR_NET_BUFFER_TOO_SMALL:
			return ERR_OUT_OF_MEMORY;
		default:
			return FAILED;
	}
}

bool NetSocketUnix::_can_use_ip(const IPAddress &p_ip, bool p_for_bind) const {
	if (p_for_bind && !(p_ip.is_valid() || p_ip.is_wildcard())) {
		return false;
	} else if (!p_for_bind && !p_ip.is_valid()) {
		return false;
	}
	// The address family must match the socket's, unless it takes both.
	const IP::Type type = p_ip.is_ipv4() ? IP::TYPE_IPV4 : IP::TYPE_IPV6;
	return !(_ip_type != IP::TYPE_ANY && !p_ip.is_wildcard() && _ip_type != type);
}

bool NetSocketUnix::_can_use_path(const CharString &p_path) {
	return p_path.length() > 0 && p_path.length() < UNIX_PATH_MAX;
}

void NetSocketUnix::_set_socket(int p_sock, Family p_family, IP::Type p_ip_type, bool p_is_stream) {
	_sock = p_sock;
	_family = p_family;
	_ip_type = p_ip_type;
	_is_stream = p_is_stream;
	fcntl(_sock, F_SETFD, fcntl(_sock, F_GETFD) | FD_CLOEXEC);
}

Error NetSocketUnix::open(Family p_family, Type p_sock_type, IP::Type &r_ip_type) {
	ERR_FAIL_COND_V(is_open(), ERR_ALREADY_IN_USE);

	if (p_family == Family::INET) {
		ERR_FAIL_COND_V(r_ip_type > IP::TYPE_ANY || r_ip_type < IP::TYPE_NONE, ERR_INVALID_PARAMETER);
		int family = r_ip_type == IP::TYPE_IPV4 ? AF_INET : AF_INET6;
		const int protocol = p_sock_type == TYPE_TCP ? IPPROTO_TCP : IPPROTO_UDP;
		const int type = p_sock_type == TYPE_TCP ? SOCK_STREAM : SOCK_DGRAM;
		_sock = socket(family, type, protocol);

		if (_sock == -1 && r_ip_type == IP::TYPE_ANY) {
			// No IPv6: fall back to IPv4.
			r_ip_type = IP::TYPE_IPV4;
			family = AF_INET;
			_sock = socket(family, type, protocol);
		}

		ERR_FAIL_COND_V(_sock == -1, FAILED);
		_ip_type = r_ip_type;
		_family = Family::INET;

		if (family == AF_INET6) {
			// Dual stack only for the any-address type.
			set_ipv6_only_enabled(r_ip_type != IP::TYPE_ANY);
		}
		if (protocol == IPPROTO_UDP) {
			set_broadcasting_enabled(false);
		}
		_is_stream = p_sock_type == TYPE_TCP;
	} else if (p_family == Family::UNIX) {
		_sock = socket(AF_UNIX, SOCK_STREAM, 0);
		ERR_FAIL_COND_V(_sock == -1, FAILED);
		_family = Family::UNIX;
	} else {
		return ERR_INVALID_PARAMETER;
	}

	fcntl(_sock, F_SETFD, fcntl(_sock, F_GETFD) | FD_CLOEXEC);
	// Linux has no SO_NOSIGPIPE: every send on a stream passes MSG_NOSIGNAL.
	return OK;
}

void NetSocketUnix::close() {
	if (_sock != -1) {
		::close(_sock);
		if (_family == Family::UNIX && _remove_path_on_close) {
			::unlink(_bound_path.get_data());
			_remove_path_on_close = false;
			_bound_path = CharString();
		}
	}
	_sock = -1;
	_family = Family::NONE;
	_ip_type = IP::TYPE_NONE;
	_is_stream = false;
}

Error NetSocketUnix::bind(Address p_addr) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(_family != p_addr.get_family(), ERR_INVALID_PARAMETER);

	if (p_addr.is_inet()) {
		ERR_FAIL_COND_V(!_can_use_ip(p_addr.ip(), true), ERR_INVALID_PARAMETER);
		struct sockaddr_storage addr;
		const size_t addr_size = _set_addr_storage(&addr, p_addr.ip(), p_addr.port(), _ip_type);
		if (::bind(_sock, (struct sockaddr *)&addr, addr_size) != 0) {
			const NetError err = _get_socket_error();
			print_verbose("Failed to bind socket. Error: " + itos(err) + ".");
			close();
			return ERR_UNAVAILABLE;
		}
		return OK;
	}

	_bound_path = p_addr.get_path();
	ERR_FAIL_COND_V(_bound_path.length() == 0, ERR_INVALID_PARAMETER);
	struct sockaddr_un addr;
	ERR_FAIL_COND_V(!_set_unix_addr(&addr, _bound_path), ERR_INVALID_PARAMETER);

	struct stat st;
	if (::access(_bound_path.get_data(), F_OK) == 0 && ::stat(_bound_path.get_data(), &st) == 0) {
		if (!S_ISSOCK(st.st_mode)) {
			// Never replace something that is not a socket.
			_bound_path = CharString();
			return ERR_ALREADY_EXISTS;
		}
		if (::unlink(_bound_path.get_data()) != 0) {
			_bound_path = CharString();
			return FAILED;
		}
	}

	_remove_path_on_close = true;
	if (::bind(_sock, (struct sockaddr *)&addr, sizeof(addr)) != 0) {
		const NetError err = _get_socket_error();
		print_verbose("Failed to bind socket. Error: " + itos(err) + ".");
		close();
		return err == ERR_NET_UNAUTHORIZED ? ERR_UNAUTHORIZED : ERR_UNAVAILABLE;
	}
	return OK;
}

Error NetSocketUnix::listen(int p_max_pending) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	if (::listen(_sock, p_max_pending) != 0) {
		_get_socket_error();
		print_verbose("Failed to listen from socket.");
		close();
		return FAILED;
	}
	return OK;
}

Error NetSocketUnix::connect_to_host(Address p_addr) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(_family != p_addr.get_family(), ERR_INVALID_PARAMETER);

	if (p_addr.is_inet()) {
		ERR_FAIL_COND_V(!_can_use_ip(p_addr.ip(), false), ERR_INVALID_PARAMETER);
		struct sockaddr_storage addr;
		const size_t addr_size = _set_addr_storage(&addr, p_addr.ip(), p_addr.port(), _ip_type);
		if (::connect(_sock, (struct sockaddr *)&addr, addr_size) != 0) {
			switch (_get_socket_error()) {
				case ERR_NET_WOULD_BLOCK:
				case ERR_NET_IN_PROGRESS:
					return ERR_BUSY;
				case ERR_NET_IS_CONNECTED:
					return OK;
				default:
					print_verbose("Connection to remote host failed.");
					close();
					return FAILED;
			}
		}
		return OK;
	}

	ERR_FAIL_COND_V(!_can_use_path(p_addr.get_path()), ERR_INVALID_PARAMETER);
	struct sockaddr_un addr;
	ERR_FAIL_COND_V(!_set_unix_addr(&addr, p_addr.get_path()), ERR_INVALID_PARAMETER);
	if (::connect(_sock, (struct sockaddr *)&addr, sizeof(addr)) != 0) {
		switch (_get_socket_error()) {
			case ERR_NET_WOULD_BLOCK:
			case ERR_NET_IN_PROGRESS:
				return ERR_BUSY;
			case ERR_NET_ADDRESS_INVALID_OR_UNAVAILABLE:
				return ERR_INVALID_PARAMETER;
			case ERR_NET_UNAUTHORIZED:
				return ERR_UNAUTHORIZED;
			default:
				print_verbose("Connection to host failed.");
				close();
				return FAILED;
		}
	}
	return OK;
}

Error NetSocketUnix::poll(PollType p_type, int p_timeout) const {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);

	struct pollfd pfd;
	pfd.fd = _sock;
	pfd.events = POLLIN;
	pfd.revents = 0;
	switch (p_type) {
		case POLL_TYPE_OUT:
			pfd.events = POLLOUT;
			break;
		case POLL_TYPE_IN_OUT:
			pfd.events = POLLOUT | POLLIN;
			break;
		default:
			break;
	}

	int ret;
	do {
		ret = ::poll(&pfd, 1, p_timeout);
	} while (ret == -1 && errno == EINTR && p_timeout < 0);

	if (ret < 0 || (pfd.revents & POLLERR)) {
		print_verbose("Error when polling socket.");
		return FAILED;
	}
	if (ret == 0) {
		return ERR_BUSY;
	}
	return OK;
}

Error NetSocketUnix::recv(uint8_t *p_buffer, int p_len, int &r_read) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(p_len < 0, ERR_INVALID_PARAMETER);
	r_read = (int)::recv(_sock, p_buffer, p_len, 0);
	if (r_read < 0) {
		return _io_error();
	}
	return OK;
}

Error NetSocketUnix::recvfrom(uint8_t *p_buffer, int p_len, int &r_read, IPAddress &r_ip, uint16_t &r_port, bool p_peek) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(p_len < 0, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V(_family != Family::INET, ERR_UNAVAILABLE);

	struct sockaddr_storage from;
	socklen_t len = sizeof(from);
	memset(&from, 0, len);
	r_read = (int)::recvfrom(_sock, p_buffer, p_len, p_peek ? MSG_PEEK : 0, (struct sockaddr *)&from, &len);
	if (r_read < 0) {
		return _io_error();
	}
	if (from.ss_family != AF_INET && from.ss_family != AF_INET6) {
		ERR_FAIL_V(FAILED);
	}
	_set_ip_port(&from, &r_ip, &r_port);
	return OK;
}

Error NetSocketUnix::send(const uint8_t *p_buffer, int p_len, int &r_sent) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(p_len < 0, ERR_INVALID_PARAMETER);
	const int flags = (_is_stream || _family == Family::UNIX) ? MSG_NOSIGNAL : 0;
	r_sent = (int)::send(_sock, p_buffer, p_len, flags);
	if (r_sent < 0) {
		return _io_error();
	}
	return OK;
}

Error NetSocketUnix::sendto(const uint8_t *p_buffer, int p_len, int &r_sent, IPAddress p_ip, uint16_t p_port) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(p_len < 0, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V(_family != Family::INET, ERR_UNAVAILABLE);

	struct sockaddr_storage addr;
	const size_t addr_size = _set_addr_storage(&addr, p_ip, p_port, _ip_type);
	r_sent = (int)::sendto(_sock, p_buffer, p_len, 0, (struct sockaddr *)&addr, addr_size);
	if (r_sent < 0) {
		return _io_error();
	}
	return OK;
}

Ref<NetSocket> NetSocketUnix::accept(Address &r_addr) {
	Ref<NetSocket> out;
	ERR_FAIL_COND_V(!is_open(), out);

	if (_family == Family::INET) {
		struct sockaddr_storage their_addr;
		socklen_t size = sizeof(their_addr);
		const int fd = ::accept(_sock, (struct sockaddr *)&their_addr, &size);
		if (fd == -1) {
			_get_socket_error();
			print_verbose("Error when accepting socket connection.");
			return out;
		}
		IPAddress ip;
		uint16_t port = 0;
		_set_ip_port(&their_addr, &ip, &port);
		r_addr = Address(ip, port);

		NetSocketUnix *ns = memnew(NetSocketUnix);
		ns->_set_socket(fd, Family::INET, _ip_type, _is_stream);
		ns->set_blocking_enabled(false);
		return Ref<NetSocket>(ns);
	}
	if (_family == Family::UNIX) {
		struct sockaddr_un their_addr;
		socklen_t size = sizeof(their_addr);
		const int fd = ::accept(_sock, (struct sockaddr *)&their_addr, &size);
		if (fd == -1) {
			_get_socket_error();
			print_verbose("Error when accepting socket connection.");
			return out;
		}
		NetSocketUnix *ns = memnew(NetSocketUnix);
		ns->_set_socket(fd, _family, IP::TYPE_NONE, false);
		ns->_bound_path = _bound_path;
		ns->set_blocking_enabled(false);
		return Ref<NetSocket>(ns);
	}
	return out;
}

int NetSocketUnix::get_available_bytes() const {
	ERR_FAIL_COND_V(!is_open(), -1);
	int len = 0;
	if (ioctl(_sock, FIONREAD, &len) == -1) {
		_get_socket_error();
		print_verbose("Error when checking available bytes on socket.");
		return -1;
	}
	return len;
}

Error NetSocketUnix::get_socket_address(Address *r_addr) const {
	ERR_FAIL_COND_V(!is_open(), FAILED);
	if (_family == Family::INET) {
		struct sockaddr_storage saddr;
		socklen_t len = sizeof(saddr);
		memset(&saddr, 0, len);
		if (getsockname(_sock, (struct sockaddr *)&saddr, &len) != 0) {
			_get_socket_error();
			print_verbose("Error when reading local socket address.");
			ERR_FAIL_V(FAILED);
		}
		if (r_addr) {
			IPAddress ip;
			uint16_t port = 0;
			_set_ip_port(&saddr, &ip, &port);
			*r_addr = Address(ip, port);
		}
		return OK;
	}
	if (_family == Family::UNIX) {
		if (r_addr) {
			*r_addr = Address(_bound_path);
		}
		return OK;
	}
	return FAILED;
}

Error NetSocketUnix::set_broadcasting_enabled(bool p_enabled) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	// IPv6 has no broadcast.
	if (_ip_type == IP::TYPE_IPV6) {
		return ERR_UNAVAILABLE;
	}
	const int par = p_enabled ? 1 : 0;
	if (setsockopt(_sock, SOL_SOCKET, SO_BROADCAST, &par, sizeof(int)) != 0) {
		WARN_PRINT("Unable to change broadcast setting.");
		return FAILED;
	}
	return OK;
}

void NetSocketUnix::set_blocking_enabled(bool p_enabled) {
	ERR_FAIL_COND(!is_open());
	int opts = fcntl(_sock, F_GETFL);
	int ret;
	if (p_enabled) {
		ret = fcntl(_sock, F_SETFL, opts & ~O_NONBLOCK);
	} else {
		ret = fcntl(_sock, F_SETFL, opts | O_NONBLOCK);
	}
	if (opts == -1 || ret != 0) {
		WARN_PRINT("Unable to change non-block mode.");
	}
}

void NetSocketUnix::set_ipv6_only_enabled(bool p_enabled) {
	ERR_FAIL_COND(!is_open());
	ERR_FAIL_COND(_ip_type == IP::TYPE_IPV4);
	const int par = p_enabled ? 1 : 0;
	if (setsockopt(_sock, IPPROTO_IPV6, IPV6_V6ONLY, &par, sizeof(int)) != 0) {
		WARN_PRINT("Unable to change IPv4 address mapping over IPv6 option.");
	}
}

void NetSocketUnix::set_tcp_no_delay_enabled(bool p_enabled) {
	ERR_FAIL_COND(!is_open());
	ERR_FAIL_COND(!_is_stream);
	const int par = p_enabled ? 1 : 0;
	if (setsockopt(_sock, IPPROTO_TCP, TCP_NODELAY, &par, sizeof(int)) < 0) {
		WARN_PRINT("Unable to set TCP no delay option.");
	}
}

void NetSocketUnix::set_reuse_address_enabled(bool p_enabled) {
	ERR_FAIL_COND(!is_open());
	const int par = p_enabled ? 1 : 0;
	if (setsockopt(_sock, SOL_SOCKET, SO_REUSEADDR, &par, sizeof(int)) < 0) {
		WARN_PRINT("Unable to set socket REUSEADDR option.");
	}
}

Error NetSocketUnix::_change_multicast_group(IPAddress p_ip, const String &p_if_name, bool p_add) {
	ERR_FAIL_COND_V(!is_open(), ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(_family != Family::INET, ERR_UNAVAILABLE);
	ERR_FAIL_COND_V(!_can_use_ip(p_ip, false), ERR_INVALID_PARAMETER);

	// An IPv4 group on a dual-stack socket is joined as IPv4.
	const IP::Type type = _ip_type == IP::TYPE_ANY && p_ip.is_ipv4() ? IP::TYPE_IPV4 : _ip_type;
	const int level = type == IP::TYPE_IPV4 ? IPPROTO_IP : IPPROTO_IPV6;

	IPAddress if_ip;
	uint32_t if_v6id = 0;
	if (IP::get_singleton()) {
		HashMap<String, IP::Interface_Info> if_info;
		IP::get_singleton()->get_local_interfaces(&if_info);
		for (KeyValue<String, IP::Interface_Info> &E : if_info) {
			IP::Interface_Info &c = E.value;
			if (c.name != p_if_name) {
				continue;
			}
			if_v6id = (uint32_t)c.index.to_int();
			if (type == IP::TYPE_IPV6) {
				break; // IPv6 needs only the index.
			}
			for (const IPAddress &F : c.ip_addresses) {
				if (!F.is_ipv4()) {
					continue;
				}
				if_ip = F;
				break;
			}
			break;
		}
	}

	if (level == IPPROTO_IP) {
		ERR_FAIL_COND_V(!if_ip.is_valid(), ERR_INVALID_PARAMETER);
		struct ip_mreq greq;
		const int sock_opt = p_add ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP;
		memcpy(&greq.imr_multiaddr, p_ip.get_ipv4(), 4);
		memcpy(&greq.imr_interface, if_ip.get_ipv4(), 4);
		ERR_FAIL_COND_V(setsockopt(_sock, level, sock_opt, (const char *)&greq, sizeof(greq)) != 0, FAILED);
	} else {
		struct ipv6_mreq greq;
		const int sock_opt = p_add ? IPV6_ADD_MEMBERSHIP : IPV6_DROP_MEMBERSHIP;
		memcpy(&greq.ipv6mr_multiaddr, p_ip.get_ipv6(), 16);
		greq.ipv6mr_interface = if_v6id;
		ERR_FAIL_COND_V(setsockopt(_sock, level, sock_opt, (const char *)&greq, sizeof(greq)) != 0, FAILED);
	}
	return OK;
}

Error NetSocketUnix::join_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) {
	return _change_multicast_group(p_multi_address, p_if_name, true);
}

Error NetSocketUnix::leave_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) {
	return _change_multicast_group(p_multi_address, p_if_name, false);
}
