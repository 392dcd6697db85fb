#pragma once

// Fixed-width values in raw byte buffers, least significant byte first,
// whatever the host's byte order and alignment. The caller guarantees room.

#include "core/typedefs.h"

#include <cstring>

static inline unsigned int encode_uint16(uint16_t p_uint, uint8_t *p_arr) {
	for (int i = 0; i < 2; i++) {
		*p_arr = p_uint & 0xFF;
		p_arr++;
		p_uint >>= 8;
	}
	return sizeof(uint16_t);
}

static inline unsigned int encode_uint32(uint32_t p_uint, uint8_t *p_arr) {
	for (int i = 0; i < 4; i++) {
		*p_arr = p_uint & 0xFF;
		p_arr++;
		p_uint >>= 8;
	}
	return sizeof(uint32_t);
}

static inline unsigned int encode_uint64(uint64_t p_uint, uint8_t *p_arr) {
	for (int i = 0; i < 8; i++) {
		*p_arr = p_uint & 0xFF;
		p_arr++;
		p_uint >>= 8;
	}
	return sizeof(uint64_t);
}

static inline unsigned int encode_float(float p_float, uint8_t *p_arr) {
	uint32_t bits;
	memcpy(&bits, &p_float, sizeof(bits));
	return encode_uint32(bits, p_arr);
}

static inline uint16_t decode_uint16(const uint8_t *p_arr) {
	uint16_t u = 0;
	for (int i = 0; i < 2; i++) {
		u |= uint16_t(p_arr[i]) << (i * 8);
	}
	return u;
}

static inline uint32_t decode_uint32(const uint8_t *p_arr) {
	uint32_t u = 0;
	for (int i = 0; i < 4; i++) {
		u |= uint32_t(p_arr[i]) << (i * 8);
	}
	return u;
}

static inline uint64_t decode_uint64(const uint8_t *p_arr) {
	uint64_t u = 0;
	for (int i = 0; i < 8; i++) {
		u |= uint64_t(p_arr[i]) << (i * 8);
	}
	return u;
}

static inline float decode_float(const uint8_t *p_arr) {
	const uint32_t bits = decode_uint32(p_arr);
	float f;
	memcpy(&f, &bits, sizeof(f));
	return f;
}

// Copies a NUL-terminated byte string with its terminator when a destination
// is given; returns the length plus 1 either way.
static inline int encode_cstring(const char *p_string, uint8_t *p_data) {
	int len = 0;
	while (*p_string) {
		if (p_data) {
			*p_data = (uint8_t)*p_string;
			p_data++;
		}
		p_string++;
		len++;
	}
	if (p_data) {
		*p_data = 0;
	}
	return len + 1;
}
