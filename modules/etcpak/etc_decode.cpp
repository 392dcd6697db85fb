#include "modules/etcpak/etc_blocks.h"

namespace etc_tables {
const int modifiers[8][2] = { { 2, 8 }, { 5, 17 }, { 9, 29 }, { 13, 42 }, { 18, 60 }, { 24, 80 }, { 33, 106 }, { 47, 183 } };
const int distances[8] = { 3, 6, 11, 16, 23, 32, 41, 64 };
const int eac_modifiers[16][8] = {
	{ -3, -6, -9, -15, 2, 5, 8, 14 },
	{ -3, -7, -10, -13, 2, 6, 9, 12 },
	{ -2, -5, -8, -13, 1, 4, 7, 12 },
	{ -2, -4, -6, -13, 1, 3, 5, 12 },
	{ -3, -6, -8, -12, 2, 5, 7, 11 },
	{ -3, -7, -9, -11, 2, 6, 8, 10 },
	{ -4, -7, -8, -11, 3, 6, 7, 10 },
	{ -3, -5, -8, -11, 2, 4, 7, 10 },
	{ -2, -6, -8, -10, 1, 5, 7, 9 },
	{ -2, -5, -8, -10, 1, 4, 7, 9 },
	{ -2, -4, -8, -10, 1, 3, 7, 9 },
	{ -2, -5, -7, -10, 1, 4, 6, 9 },
	{ -3, -4, -7, -10, 2, 3, 6, 9 },
	{ -1, -2, -3, -10, 0, 1, 2, 9 },
	{ -4, -6, -8, -9, 3, 5, 7, 8 },
	{ -3, -5, -7, -9, 2, 4, 6, 8 },
};
} // namespace etc_tables

using namespace etc_tables;

namespace {

inline uint64_t read_be64(const uint8_t *p) {
	uint64_t v = 0;
	for (int i = 0; i < 8; i++) {
		v = (v << 8) | p[i];
	}
	return v;
}

inline uint32_t bits(uint64_t v, int p_high, int p_count) {
	return uint32_t(v >> (p_high - p_count + 1)) & ((1u << p_count) - 1);
}

inline int clamp255(int v) {
	return v < 0 ? 0 : (v > 255 ? 255 : v);
}

inline int ext4(int v) {
	return v * 17;
}
inline int ext5(int v) {
	return (v << 3) | (v >> 2);
}
inline int ext6(int v) {
	return (v << 2) | (v >> 4);
}
inline int ext7(int v) {
	return (v << 1) | (v >> 6);
}

// Index bits of pixel (x, y): MSB at 16 + x*4 + y, LSB at x*4 + y.
inline int pixel_index(uint32_t p_low, int x, int y) {
	const int i = x * 4 + y;
	return int(((p_low >> (16 + i)) & 1) << 1 | ((p_low >> i) & 1));
}

inline void put(uint8_t *p_dst, int p_pitch, int x, int y, int r, int g, int b, int a) {
	uint8_t *px = p_dst + (y * p_pitch + x) * 4;
	px[0] = uint8_t(r);
	px[1] = uint8_t(g);
	px[2] = uint8_t(b);
	px[3] = uint8_t(a);
}

// T and H modes: four paint colours chosen per pixel by the 2-bit index.
void decode_paint(uint32_t p_low, const int p_paint[4][3], uint8_t *p_dst, int p_pitch) {
	for (int x = 0; x < 4; x++) {
		for (int y = 0; y < 4; y++) {
			const int *c = p_paint[pixel_index(p_low, x, y)];
			put(p_dst, p_pitch, x, y, c[0], c[1], c[2], 255);
		}
	}
}

void decode_rgb(const uint8_t *p_block, uint8_t *p_dst, int p_pitch) {
	const uint64_t v = read_be64(p_block);
	const uint32_t low = uint32_t(v);
	const bool diff = (v >> 33) & 1;
	const bool flip = (v >> 32) & 1;
	int base[2][3];

	if (!diff) {
		for (int c = 0; c < 3; c++) {
			base[0][c] = ext4(bits(v, 63 - c * 8, 4));
			base[1][c] = ext4(bits(v, 59 - c * 8, 4));
		}
	} else {
		int b5[3];
		int sum[3];
		for (int c = 0; c < 3; c++) {
			b5[c] = bits(v, 63 - c * 8, 5);
			int d = bits(v, 58 - c * 8, 3);
			d = d >= 4 ? d - 8 : d;
			sum[c] = b5[c] + d;
		}
		if (sum[0] < 0 || sum[0] > 31) {
			// T mode.
			int c1[3] = { ext4(int(bits(v, 60, 2) << 2 | bits(v, 57, 2))), ext4(bits(v, 55, 4)), ext4(bits(v, 51, 4)) };
			int c2[3] = { ext4(bits(v, 47, 4)), ext4(bits(v, 43, 4)), ext4(bits(v, 39, 4)) };
			const int d = distances[bits(v, 35, 2) << 1 | bits(v, 32, 1)];
			int paint[4][3];
			for (int c = 0; c < 3; c++) {
				paint[0][c] = c1[c];
				paint[1][c] = clamp255(c2[c] + d);
				paint[2][c] = c2[c];
				paint[3][c] = clamp255(c2[c] - d);
			}
			decode_paint(low, paint, p_dst, p_pitch);
			return;
		}
		if (sum[1] < 0 || sum[1] > 31) {
			// H mode.
			const int r1 = bits(v, 62, 4);
			const int g1 = int(bits(v, 58, 3) << 1 | bits(v, 52, 1));
			const int b1 = int(bits(v, 51, 1) << 3 | bits(v, 49, 3));
			const int r2 = bits(v, 46, 4);
			const int g2 = bits(v, 42, 4);
			const int b2 = bits(v, 38, 4);
			const int order = ((r1 << 8) | (g1 << 4) | b1) >= ((r2 << 8) | (g2 << 4) | b2) ? 1 : 0;
			const int d = distances[bits(v, 34, 1) << 2 | bits(v, 32, 1) << 1 | order];
			const int c1[3] = { ext4(r1), ext4(g1), ext4(b1) };
			const int c2[3] = { ext4(r2), ext4(g2), ext4(b2) };
			int paint[4][3];
			for (int c = 0; c < 3; c++) {
				paint[0][c] = clamp255(c1[c] + d);
				paint[1][c] = clamp255(c1[c] - d);
				paint[2][c] = clamp255(c2[c] + d);
				paint[3][c] = clamp255(c2[c] - d);
			}
			decode_paint(low, paint, p_dst, p_pitch);
			return;
		}
		if (sum[2] < 0 || sum[2] > 31) {
			// Planar mode: origin, horizontal and vertical colours.
			const int o[3] = { ext6(bits(v, 62, 6)), ext7(int(bits(v, 56, 1) << 6 | bits(v, 54, 6))),
				ext6(int(bits(v, 48, 1) << 5 | bits(v, 44, 2) << 3 | bits(v, 41, 3))) };
			const int h[3] = { ext6(int(bits(v, 38, 5) << 1 | bits(v, 32, 1))), ext7(bits(v, 31, 7)), ext6(bits(v, 24, 6)) };
			const int vv[3] = { ext6(bits(v, 18, 6)), ext7(bits(v, 12, 7)), ext6(bits(v, 5, 6)) };
			for (int y = 0; y < 4; y++) {
				for (int x = 0; x < 4; x++) {
					int out[3];
					for (int c = 0; c < 3; c++) {
						out[c] = clamp255((x * (h[c] - o[c]) + y * (vv[c] - o[c]) + 4 * o[c] + 2) >> 2);
					}
					put(p_dst, p_pitch, x, y, out[0], out[1], out[2], 255);
				}
			}
			return;
		}
		for (int c = 0; c < 3; c++) {
			base[0][c] = ext5(b5[c]);
			base[1][c] = ext5(sum[c]);
		}
	}

	const int table[2] = { int(bits(v, 39, 3)), int(bits(v, 36, 3)) };
	for (int x = 0; x < 4; x++) {
		for (int y = 0; y < 4; y++) {
			const int sub = flip ? (y >= 2) : (x >= 2);
			const int idx = pixel_index(low, x, y);
			const int m = modifiers[table[sub]][idx & 1];
			const int mod = (idx & 2) ? -m : m;
			put(p_dst, p_pitch, x, y, clamp255(base[sub][0] + mod), clamp255(base[sub][1] + mod), clamp255(base[sub][2] + mod), 255);
		}
	}
}

// EAC block: base, multiplier, table and 16 3-bit indices (column by column).
// With `eleven`, returns 11-bit values (R11), else 8-bit values (alpha).
void decode_eac(const uint8_t *p_block, int r_values[16], bool p_eleven) {
	const uint64_t v = read_be64(p_block);
	const int base = p_block[0];
	const int mult = p_block[1] >> 4;
	const int *mods = eac_modifiers[p_block[1] & 15];
	for (int i = 0; i < 16; i++) {
		const int mod = mods[(v >> (45 - i * 3)) & 7];
		int value;
		if (p_eleven) {
			value = base * 8 + 4 + (mult ? mod * mult * 8 : mod);
			value = value < 0 ? 0 : (value > 2047 ? 2047 : value);
		} else {
			value = clamp255(base + mod * mult);
		}
		r_values[i] = value;
	}
}

inline int eleven_to_8(int v) {
	return (v * 255 + 1023) / 2047;
}

} // namespace

void DecodeRGBBlock(const void *p_block, void *p_dst, int p_pitch) {
	decode_rgb((const uint8_t *)p_block, (uint8_t *)p_dst, p_pitch);
}

void DecodeRGBABlock(const void *p_block, void *p_dst, int p_pitch) {
	const uint8_t *block = (const uint8_t *)p_block;
	uint8_t *dst = (uint8_t *)p_dst;
	decode_rgb(block + 8, dst, p_pitch);
	int alpha[16];
	decode_eac(block, alpha, false);
	for (int i = 0; i < 16; i++) {
		dst[((i & 3) * p_pitch + (i >> 2)) * 4 + 3] = uint8_t(alpha[i]);
	}
}

void DecodeRBlock(const void *p_block, void *p_dst, int p_pitch) {
	uint8_t *dst = (uint8_t *)p_dst;
	int red[16];
	decode_eac((const uint8_t *)p_block, red, true);
	for (int i = 0; i < 16; i++) {
		put(dst, p_pitch, i >> 2, i & 3, eleven_to_8(red[i]), 0, 0, 255);
	}
}

void DecodeRGBlock(const void *p_block, void *p_dst, int p_pitch) {
	const uint8_t *block = (const uint8_t *)p_block;
	uint8_t *dst = (uint8_t *)p_dst;
	int red[16];
	int green[16];
	decode_eac(block, red, true);
	decode_eac(block + 8, green, true);
	for (int i = 0; i < 16; i++) {
		put(dst, p_pitch, i >> 2, i & 3, eleven_to_8(red[i]), eleven_to_8(green[i]), 0, 255);
	}
}
