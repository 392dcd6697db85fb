#include "core/io/ip_address.h"

#include "core/error/error_macros.h"
#include "core/string/char_utils.h"

#include <cstring>

void IPAddress::clear() {
	memset(field8, 0, sizeof(field8));
	valid = false;
	wildcard = false;
}

bool IPAddress::is_ipv4() const {
	for (int i = 0; i < 10; i++) {
		if (field8[i] != 0) {
			return false;
		}
	}
	return field8[10] == 0xFF && field8[11] == 0xFF;
}

void IPAddress::set_ipv4(const uint8_t *p_ip) {
	clear();
	valid = true;
	field8[10] = 0xFF;
	field8[11] = 0xFF;
	memcpy(&field8[12], p_ip, 4);
}

void IPAddress::set_ipv6(const uint8_t *p_buf) {
	clear();
	valid = true;
	memcpy(field8, p_buf, 16);
}

// Four decimal parts from p_start to the end of the text.
bool IPAddress::_parse_ipv4(const String &p_string, int p_start, uint8_t *p_ret) {
	const int len = p_string.length();
	int parts = 0;
	int value = -1; // No digit yet in the current part.
	uint8_t octets[4] = {};
	for (int i = p_start; i < len; i++) {
		const char32_t c = p_string[i];
		if (c == '.') {
			if (value < 0 || parts >= 3) {
				return false;
			}
			octets[parts++] = uint8_t(value);
			value = -1;
		} else if (c >= '0' && c <= '9') {
			value = (value < 0 ? 0 : value) * 10 + int(c - '0');
			if (value > 255) {
				return false;
			}
		} else {
			return false;
		}
	}
	if (value < 0 || parts != 3) {
		return false;
	}
	octets[3] = uint8_t(value);
	memcpy(p_ret, octets, 4);
	return true;
}

bool IPAddress::_parse_ipv6(const String &p_string, uint8_t *p_ret) {
	const int len = p_string.length();
	if (len == 0) {
		return false;
	}

	uint16_t before[8];
	uint16_t after[8];
	int n_before = 0;
	int n_after = 0;
	bool compressed = false;
	bool has_tail = false;
	uint8_t tail[4] = {};

	int i = 0;
	if (p_string[0] == ':') {
		if (len < 2 || p_string[1] != ':') {
			return false; // A single colon at the start.
		}
		compressed = true;
		i = 2;
	}

	while (i < len) {
		int j = i;
		uint32_t group = 0;
		while (j < len && hex_digit_value(p_string[j]) >= 0) {
			group = (group << 4) | uint32_t(hex_digit_value(p_string[j]));
			j++;
		}
		if (j < len && p_string[j] == '.') {
			// Dotted IPv4 tail, to the end of the text.
			if (!_parse_ipv4(p_string, i, tail)) {
				return false;
			}
			has_tail = true;
			break;
		}
		const int digits = j - i;
		if (digits == 0 || digits > 4) {
			return false;
		}
		if (n_before + n_after >= 8) {
			return false;
		}
		if (compressed) {
			after[n_after++] = uint16_t(group);
		} else {
			before[n_before++] = uint16_t(group);
		}
		i = j;
		if (i == len) {
			break;
		}
		if (p_string[i] != ':') {
			return false;
		}
		if (i + 1 < len && p_string[i + 1] == ':') {
			if (compressed) {
				return false; // A second "::".
			}
			compressed = true;
			i += 2;
		} else {
			i++;
			if (i == len) {
				return false; // A single ':' at the end.
			}
		}
	}

	const int explicit_groups = n_before + n_after + (has_tail ? 2 : 0);
	if (explicit_groups > 8) {
		return false;
	}
	if (!compressed) {
		if (explicit_groups != 8) {
			return false;
		}
	} else {
		const bool at_edge = n_before == 0 || (n_after == 0 && !has_tail);
		if (at_edge && explicit_groups > 7) {
			return false;
		}
	}

	uint16_t groups[8] = {};
	for (int k = 0; k < n_before; k++) {
		groups[k] = before[k];
	}
	const int tail_groups = has_tail ? 2 : 0;
	for (int k = 0; k < n_after; k++) {
		groups[8 - tail_groups - n_after + k] = after[k];
	}
	if (has_tail) {
		// Only the IPv4-mapped form may carry a dotted tail.
		for (int k = 0; k < 5; k++) {
			if (groups[k] != 0) {
				return false;
			}
		}
		if (groups[5] != 0xFFFF) {
			return false;
		}
		groups[6] = uint16_t((tail[0] << 8) | tail[1]);
		groups[7] = uint16_t((tail[2] << 8) | tail[3]);
	}

	for (int k = 0; k < 8; k++) {
		p_ret[k * 2] = uint8_t(groups[k] >> 8);
		p_ret[k * 2 + 1] = uint8_t(groups[k] & 0xFF);
	}
	return true;
}

bool IPAddress::_parse(const String &p_string, IPAddress &r_address, bool p_log) {
	r_address.clear();
	if (p_string == "*") {
		r_address.wildcard = true;
		return false;
	}
	if (p_string.length() < 40 && p_string.contains(":")) {
		uint8_t buf[16];
		if (_parse_ipv6(p_string, buf)) {
			memcpy(r_address.field8, buf, 16);
			r_address.valid = true;
		} else if (p_log) {
			ERR_PRINT("Invalid IPv6 address: " + p_string);
		}
		return r_address.valid;
	}
	if (p_string.length() > 15) {
		if (p_log) {
			ERR_PRINT("Invalid IP address.");
		}
		return false;
	}
	r_address.field8[10] = 0xFF;
	r_address.field8[11] = 0xFF;
	r_address.valid = _parse_ipv4(p_string, 0, &r_address.field8[12]);
	if (!r_address.valid && p_log) {
		ERR_PRINT("Invalid IPv4 address: " + p_string);
	}
	return r_address.valid;
}

const uint8_t *IPAddress::get_ipv4() const {
	ERR_FAIL_COND_V_MSG(!is_ipv4(), &field8[12], "IPv4 requested, but current IP is IPv6.");
	return &field8[12];
}

bool IPAddress::is_valid_ip_address(const String &p_string) {
	IPAddress address;
	return _parse(p_string, address, false);
}

bool IPAddress::operator==(const IPAddress &p_ip) const {
	if (!valid || !p_ip.valid) {
		return false;
	}
	return memcmp(field8, p_ip.field8, 16) == 0;
}

IPAddress::operator String() const {
	if (wildcard) {
		return "*";
	}
	if (!valid) {
		return String();
	}
	if (is_ipv4()) {
		return itos(field8[12]) + "." + itos(field8[13]) + "." + itos(field8[14]) + "." + itos(field8[15]);
	}
	String ret;
	for (int i = 0; i < 8; i++) {
		if (i > 0) {
			ret += ":";
		}
		const uint16_t group = uint16_t((field8[i * 2] << 8) | field8[i * 2 + 1]);
		ret += String::num_int64(group, 16);
	}
	return ret;
}

IPAddress::IPAddress(const String &p_string) {
	_parse(p_string, *this, true);
}

IPAddress::IPAddress(uint32_t p_a, uint32_t p_b, uint32_t p_c, uint32_t p_d, bool is_v6) {
	clear();
	valid = true;
	if (is_v6) {
		const uint32_t words[4] = { p_a, p_b, p_c, p_d };
		for (int i = 0; i < 4; i++) {
			field8[i * 4 + 0] = uint8_t(words[i] >> 24);
			field8[i * 4 + 1] = uint8_t(words[i] >> 16);
			field8[i * 4 + 2] = uint8_t(words[i] >> 8);
			field8[i * 4 + 3] = uint8_t(words[i]);
		}
	} else {
		field8[10] = 0xFF;
		field8[11] = 0xFF;
		field8[12] = uint8_t(p_a);
		field8[13] = uint8_t(p_b);
		field8[14] = uint8_t(p_c);
		field8[15] = uint8_t(p_d);
	}
}
