#pragma once

#include "core/string/ustring.h"

#include <cstdint>

// One IPv4 or IPv6 address: 16 bytes in network order, IPv4 kept in its
// IPv4-mapped form, with a valid flag and the wildcard ("*") flag.
struct IPAddress {
private:
	union {
		uint8_t field8[16];
		uint16_t field16[8];
		uint32_t field32[4];
	};

	bool valid = false;
	bool wildcard = false;

	static bool _parse_ipv4(const String &p_string, int p_start, uint8_t *p_ret);
	static bool _parse_ipv6(const String &p_string, uint8_t *p_ret);
	static bool _parse(const String &p_string, IPAddress &r_address, bool p_log);

public:
	bool operator==(const IPAddress &p_ip) const;
	bool operator!=(const IPAddress &p_ip) const { return !(*this == p_ip); }

	void clear();
	bool is_wildcard() const { return wildcard; }
	bool is_valid() const { return valid; }
	bool is_ipv4() const;
	const uint8_t *get_ipv4() const;
	void set_ipv4(const uint8_t *p_ip);
	const uint8_t *get_ipv6() const { return field8; }
	void set_ipv6(const uint8_t *p_buf);

	static bool is_valid_ip_address(const String &p_string);

	operator String() const;

	IPAddress(const String &p_string);
	IPAddress(uint32_t p_a, uint32_t p_b, uint32_t p_c, uint32_t p_d, bool is_v6 = false);
	IPAddress() { clear(); }
};
