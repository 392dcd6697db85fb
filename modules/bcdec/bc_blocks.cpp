#include "modules/bcdec/bc_blocks.h"

static uint16_t _u16(const uint8_t *p) {
	return uint16_t(p[0] | (p[1] << 8));
}

static uint32_t _u32(const uint8_t *p) {
	return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A colour block: two RGB565 end points and 2-bit indices. With
// p_only_opaque (BC2, BC3) the four-colour mode is used whatever the order of
// the end points; otherwise c0 <= c1 selects three colours and transparent black.
static void _color_block(const uint8_t *p_block, uint8_t *p_dst, int p_pitch, bool p_only_opaque) {
	const uint16_t c0 = _u16(p_block);
	const uint16_t c1 = _u16(p_block + 2);
	uint8_t colors[4][4];
	const uint16_t ends[2] = { c0, c1 };
	for (int i = 0; i < 2; i++) {
		const int r = (ends[i] >> 11) & 31;
		const int g = (ends[i] >> 5) & 63;
		const int b = ends[i] & 31;
		colors[i][0] = uint8_t((r << 3) | (r >> 2));
		colors[i][1] = uint8_t((g << 2) | (g >> 4));
		colors[i][2] = uint8_t((b << 3) | (b >> 2));
		colors[i][3] = 255;
	}
	if (c0 > c1 || p_only_opaque) {
		for (int ch = 0; ch < 3; ch++) {
			colors[2][ch] = uint8_t((2 * colors[0][ch] + colors[1][ch] + 1) / 3);
			colors[3][ch] = uint8_t((colors[0][ch] + 2 * colors[1][ch] + 1) / 3);
		}
		colors[2][3] = colors[3][3] = 255;
	} else {
		for (int ch = 0; ch < 3; ch++) {
			colors[2][ch] = uint8_t((colors[0][ch] + colors[1][ch] + 1) / 2);
			colors[3][ch] = 0;
		}
		colors[2][3] = 255;
		colors[3][3] = 0;
	}
	uint32_t indices = _u32(p_block + 4);
	for (int y = 0; y < 4; y++) {
		uint8_t *row = p_dst + y * p_pitch;
		for (int x = 0; x < 4; x++) {
			const uint8_t *c = colors[indices & 3];
			indices >>= 2;
			row[x * 4 + 0] = c[0];
			row[x * 4 + 1] = c[1];
			row[x * 4 + 2] = c[2];
			row[x * 4 + 3] = c[3];
		}
	}
}

// An interpolated single-channel block (BC3 alpha, BC4, BC5): two end points
// and 3-bit indices, written p_step bytes apart within a row.
static void _channel_block(const uint8_t *p_block, uint8_t *p_dst, int p_pitch, int p_step) {
	const int a0 = p_block[0];
	const int a1 = p_block[1];
	uint8_t values[8];
	values[0] = uint8_t(a0);
	values[1] = uint8_t(a1);
	if (a0 > a1) {
		for (int i = 1; i <= 6; i++) {
			values[i + 1] = uint8_t(((7 - i) * a0 + i * a1 + 3) / 7);
		}
	} else {
		for (int i = 1; i <= 4; i++) {
			values[i + 1] = uint8_t(((5 - i) * a0 + i * a1 + 2) / 5);
		}
		values[6] = 0;
		values[7] = 255;
	}
	uint64_t indices = 0;
	for (int i = 0; i < 6; i++) {
		indices |= uint64_t(p_block[2 + i]) << (8 * i);
	}
	for (int y = 0; y < 4; y++) {
		uint8_t *row = p_dst + y * p_pitch;
		for (int x = 0; x < 4; x++) {
			row[x * p_step] = values[indices & 7];
			indices >>= 3;
		}
	}
}

void bcdec_bc1(const void *p_block, void *p_dst, int p_pitch) {
	_color_block((const uint8_t *)p_block, (uint8_t *)p_dst, p_pitch, false);
}

void bcdec_bc2(const void *p_block, void *p_dst, int p_pitch) {
	const uint8_t *block = (const uint8_t *)p_block;
	uint8_t *dst = (uint8_t *)p_dst;
	_color_block(block + 8, dst, p_pitch, true);
	// Explicit 4-bit alpha, row by row.
	for (int y = 0; y < 4; y++) {
		const uint16_t row_alpha = _u16(block + y * 2);
		for (int x = 0; x < 4; x++) {
			dst[y * p_pitch + x * 4 + 3] = uint8_t(((row_alpha >> (4 * x)) & 0xF) * 17);
		}
	}
}

void bcdec_bc3(const void *p_block, void *p_dst, int p_pitch) {
	const uint8_t *block = (const uint8_t *)p_block;
	uint8_t *dst = (uint8_t *)p_dst;
	_color_block(block + 8, dst, p_pitch, true);
	_channel_block(block, dst + 3, p_pitch, 4);
}

void bcdec_bc4(const void *p_block, void *p_dst, int p_pitch) {
	_channel_block((const uint8_t *)p_block, (uint8_t *)p_dst, p_pitch, 1);
}

void bcdec_bc5(const void *p_block, void *p_dst, int p_pitch) {
	const uint8_t *block = (const uint8_t *)p_block;
	uint8_t *dst = (uint8_t *)p_dst;
	_channel_block(block, dst, p_pitch, 2);
	_channel_block(block + 8, dst + 1, p_pitch, 2);
}
