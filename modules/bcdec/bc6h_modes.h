#pragma once

// The BC6H modes, shared by the decoder and the encoder: how each stores its
// endpoints, and how stored endpoints become half floats.

#include <cstdint>

// One field of a mode's endpoint bits: endpoint value (end * 3 + channel)
// and the bit range in stream order, first bit read is bit `first`.
struct BC6HField {
	uint8_t value;
	uint8_t first, last;
};

struct BC6HMode {
	bool transformed;
	int regions;
	int precision;
	int delta_bits[3];
	const char *layout;
};

// Endpoint layouts, fields from the lowest stream bit up: "<value> <hi> <lo>"
// or "<value> <bit>"; a range written low-to-high is stored reversed.
inline const BC6HMode bc6h_modes[14] = {
	{ true, 2, 10, { 5, 5, 5 }, "g2 4, b2 4, b3 4, r0 9 0, g0 9 0, b0 9 0, r1 4 0, g3 4, g2 3 0, g1 4 0, b3 0, g3 3 0, b1 4 0, b3 1, b2 3 0, r2 4 0, b3 2, r3 4 0, b3 3" },
	{ true, 2, 7, { 6, 6, 6 }, "g2 5, g3 4, g3 5, r0 6 0, b3 0, b3 1, b2 4, g0 6 0, b2 5, b3 2, g2 4, b0 6 0, b3 3, b3 5, b3 4, r1 5 0, g2 3 0, g1 5 0, g3 3 0, b1 5 0, b2 3 0, r2 5 0, r3 5 0" },
	{ true, 2, 11, { 5, 4, 4 }, "r0 9 0, g0 9 0, b0 9 0, r1 4 0, r0 10, g2 3 0, g1 3 0, g0 10, b3 0, g3 3 0, b1 3 0, b0 10, b3 1, b2 3 0, r2 4 0, b3 2, r3 4 0, b3 3" },
	{ true, 2, 11, { 4, 5, 4 }, "r0 9 0, g0 9 0, b0 9 0, r1 3 0, r0 10, g3 4, g2 3 0, g1 4 0, g0 10, g3 3 0, b1 3 0, b0 10, b3 1, b2 3 0, r2 3 0, b3 0, b3 2, r3 3 0, g2 4, b3 3" },
	{ true, 2, 11, { 4, 4, 5 }, "r0 9 0, g0 9 0, b0 9 0, r1 3 0, r0 10, b2 4, g2 3 0, g1 3 0, g0 10, b3 0, g3 3 0, b1 4 0, b0 10, b2 3 0, r2 3 0, b3 1, b3 2, r3 3 0, b3 4, b3 3" },
	{ true, 2, 9, { 5, 5, 5 }, "r0 8 0, b2 4, g0 8 0, g2 4, b0 8 0, b3 4, r1 4 0, g3 4, g2 3 0, g1 4 0, b3 0, g3 3 0, b1 4 0, b3 1, b2 3 0, r2 4 0, b3 2, r3 4 0, b3 3" },
	{ true, 2, 8, { 6, 5, 5 }, "r0 7 0, g3 4, b2 4, g0 7 0, b3 2, g2 4, b0 7 0, b3 3, b3 4, r1 5 0, g2 3 0, g1 4 0, b3 0, g3 3 0, b1 4 0, b3 1, b2 3 0, r2 5 0, r3 5 0" },
	{ true, 2, 8, { 5, 6, 5 }, "r0 7 0, b3 0, b2 4, g0 7 0, g2 5, g2 4, b0 7 0, g3 5, b3 4, r1 4 0, g3 4, g2 3 0, g1 5 0, g3 3 0, b1 4 0, b3 1, b2 3 0, r2 4 0, b3 2, r3 4 0, b3 3" },
	{ true, 2, 8, { 5, 5, 6 }, "r0 7 0, b3 1, b2 4, g0 7 0, b2 5, g2 4, b0 7 0, b3 5, b3 4, r1 4 0, g3 4, g2 3 0, g1 4 0, b3 0, g3 3 0, b1 5 0, b2 3 0, r2 4 0, b3 2, r3 4 0, b3 3" },
	{ false, 2, 6, { 6, 6, 6 }, "r0 5 0, g3 4, b3 0, b3 1, b2 4, g0 5 0, g2 5, b2 5, b3 2, g2 4, b0 5 0, g3 5, b3 3, b3 5, b3 4, r1 5 0, g2 3 0, g1 5 0, g3 3 0, b1 5 0, b2 3 0, r2 5 0, r3 5 0" },
	{ false, 1, 10, { 10, 10, 10 }, "r0 9 0, g0 9 0, b0 9 0, r1 9 0, g1 9 0, b1 9 0" },
	{ true, 1, 11, { 9, 9, 9 }, "r0 9 0, g0 9 0, b0 9 0, r1 8 0, r0 10, g1 8 0, g0 10, b1 8 0, b0 10" },
	{ true, 1, 12, { 8, 8, 8 }, "r0 9 0, g0 9 0, b0 9 0, r1 7 0, r0 10 11, g1 7 0, g0 10 11, b1 7 0, b0 10 11" },
	{ true, 1, 16, { 4, 4, 4 }, "r0 9 0, g0 9 0, b0 9 0, r1 3 0, r0 10 15, g1 3 0, g0 10 15, b1 3 0, b0 10 15" },
};

// The first bits of each mode's block: modes 0 and 1 take two, the others five.
inline const uint8_t bc6h_mode_codes[14] = { 0x00, 0x01, 0x02, 0x06, 0x0A, 0x0E, 0x12, 0x16, 0x1A, 0x1E, 0x03, 0x07, 0x0B, 0x0F };

inline int bc6h_mode_code_bits(int p_mode) {
	return p_mode < 2 ? 2 : 5;
}

struct BC6HLayout {
	BC6HField fields[32];
	int count = 0;
};

// The layouts, parsed once.
inline const BC6HLayout *bc6h_layouts() {
	static const struct Parsed {
		BC6HLayout layouts[14];
		Parsed() {
			for (int m = 0; m < 14; m++) {
				const char *p = bc6h_modes[m].layout;
				BC6HLayout &layout = layouts[m];
				while (*p) {
					const int channel = p[0] == 'r' ? 0 : (p[0] == 'g' ? 1 : 2);
					const int end = p[1] - '0';
					p += 2;
					int numbers[2] = {};
					int n = 0;
					while (*p && *p != ',') {
						if (*p >= '0' && *p <= '9') {
							int v = 0;
							while (*p >= '0' && *p <= '9') {
								v = v * 10 + (*p++ - '0');
							}
							numbers[n++] = v;
						} else {
							p++;
						}
					}
					if (*p == ',') {
						p++;
					}
					while (*p == ' ') {
						p++;
					}
					BC6HField &f = layout.fields[layout.count++];
					f.value = uint8_t(end * 3 + channel);
					// "hi lo" is read from lo upward; "lo hi" (reversed) from hi downward.
					f.first = uint8_t(n == 1 ? numbers[0] : numbers[1]);
					f.last = uint8_t(numbers[0]);
				}
			}
		}
	} parsed;
	return parsed.layouts;
}

// A stored endpoint of `p_bits` bits widened to the interpolation scale.
inline int bc6h_unquantize(int p_value, int p_bits, bool p_signed) {
	if (!p_signed) {
		if (p_bits >= 15) {
			return p_value;
		}
		if (p_value == 0) {
			return 0;
		}
		if (p_value == (1 << p_bits) - 1) {
			return 0xFFFF;
		}
		return ((p_value << 16) + 0x8000) >> p_bits;
	}
	if (p_bits >= 16) {
		return p_value;
	}
	const bool negative = p_value < 0;
	const int magnitude = negative ? -p_value : p_value;
	int result;
	if (magnitude == 0) {
		result = 0;
	} else if (magnitude >= (1 << (p_bits - 1)) - 1) {
		result = 0x7FFF;
	} else {
		result = ((magnitude << 15) + 0x4000) >> (p_bits - 1);
	}
	return negative ? -result : result;
}

// An interpolated value scaled to a half's bit pattern, as a signed number
// (the magnitude of a negative half, negated).
inline int bc6h_finish(int p_value, bool p_signed) {
	if (!p_signed) {
		return (p_value * 31) >> 6;
	}
	return p_value < 0 ? -(((-p_value) * 31) >> 5) : (p_value * 31) >> 5;
}
