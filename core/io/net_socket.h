#pragma once

#include "core/io/ip.h"
#include "core/io/ip_address.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"

// Platform socket. The host layer installs the factory and provides every
// operation; sockets are driven non-blocking through poll.
class NetSocket : public RefCounted {
	GDCLASS(NetSocket, RefCounted);

protected:
	static NetSocket *(*_create)();

public:
	enum class Family {
		NONE,
		INET,
		UNIX,
	};

	enum PollType : int {
		POLL_TYPE_IN,
		POLL_TYPE_OUT,
		POLL_TYPE_IN_OUT
	};

	enum Type : int {
		TYPE_NONE,
		TYPE_TCP,
		TYPE_UDP,
	};

	// The far or near end of a socket: an IP address and port, or a path.
	class Address {
		Family _family = Family::NONE;
		CharString _path;
		IPAddress _ip;
		uint16_t _port = 0;

	public:
		Family get_family() const { return _family; }
		const CharString &get_path() const { return _path; }
		const IPAddress &ip() const { return _ip; }
		uint16_t port() const { return _port; }
		bool is_inet() const { return _family == Family::INET; }
		bool is_unix() const { return _family == Family::UNIX; }
		bool is_valid() const { return _family != Family::NONE; }

		Address() {}
		Address(const IPAddress &p_addr, uint16_t p_port) :
				_family(Family::INET), _ip(p_addr), _port(p_port) {}
		explicit Address(const CharString &p_path) :
				_family(Family::UNIX), _path(p_path) {}
		Address(const Address &p_other) = default;
		Address(Address &&p_other) = default;
		Address &operator=(const Address &p_other) = default;
		Address &operator=(Address &&p_other) = default;
	};

	static Ref<NetSocket> create();
	// The address kind to open a socket with for p_addr: both kinds for the
	// wildcard (or no address), else the address's own.
	static IP::Type ip_type_for(const IPAddress &p_addr);
	// The port of the local address, 0 when there is none.
	int get_local_port() const;
	static void set_create_func(NetSocket *(*p_create)()) { _create = p_create; }

	virtual Error open(Family p_family, Type p_sock_type, IP::Type &r_ip_type) = 0;
	virtual void close() = 0;
	virtual Error bind(Address p_addr) = 0;
	virtual Error listen(int p_max_pending) = 0;
	virtual Error connect_to_host(Address p_addr) = 0;
	virtual Error poll(PollType p_type, int p_timeout) const = 0;
	virtual Error recv(uint8_t *p_buffer, int p_len, int &r_read) = 0;
	virtual Error recvfrom(uint8_t *p_buffer, int p_len, int &r_read, IPAddress &r_ip, uint16_t &r_port, bool p_peek = false) = 0;
	virtual Error send(const uint8_t *p_buffer, int p_len, int &r_sent) = 0;
	virtual Error sendto(const uint8_t *p_buffer, int p_len, int &r_sent, IPAddress p_ip, uint16_t p_port) = 0;
	virtual Ref<NetSocket> accept(Address &r_addr) = 0;

	virtual bool is_open() const = 0;
	virtual int get_available_bytes() const = 0;
	virtual Error get_socket_address(Address *r_addr) const = 0;

	virtual Error set_broadcasting_enabled(bool p_enabled) = 0;
	virtual void set_blocking_enabled(bool p_enabled) = 0;
	virtual void set_ipv6_only_enabled(bool p_enabled) = 0;
	virtual void set_tcp_no_delay_enabled(bool p_enabled) = 0;
	virtual void set_reuse_address_enabled(bool p_enabled) = 0;
	virtual Error join_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) = 0;
	virtual Error leave_multicast_group(const IPAddress &p_multi_address, const String &p_if_name) = 0;
};
