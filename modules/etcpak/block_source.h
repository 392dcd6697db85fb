#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace etcpak_internal {

// Walks the 4x4 blocks of an image `width` pixels wide, row of blocks by row
// of blocks, and gathers each block's 16 pixels (row-major, 4 bytes each).
struct BlockSource {
	const uint32_t *src;
	size_t width;
	size_t x = 0;

	BlockSource(const uint32_t *p_src, size_t p_width) :
			src(p_src), width(p_width) {}

	void next(uint8_t r_pixels[64]) {
		for (int y = 0; y < 4; y++) {
			memcpy(r_pixels + y * 16, src + y * width + x, 16);
		}
		x += 4;
		if (x >= width) {
			x = 0;
			src += width * 4;
		}
	}
};

// Gathers each block in turn and hands its pixels and the output position to
// `p_encode`, which returns the position after the block it wrote.
template <typename F>
inline void compress_blocks(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width, F p_encode) {
	BlockSource source(p_src, p_width);
	uint8_t *dst = (uint8_t *)p_dst;
	uint8_t pixels[64];
	for (uint32_t i = 0; i < p_blocks; i++) {
		source.next(pixels);
		dst = p_encode(pixels, dst);
	}
}

inline void write_be64(uint8_t *p_dst, uint64_t p_value) {
	for (int i = 7; i >= 0; i--) {
		p_dst[i] = uint8_t(p_value);
		p_value >>= 8;
	}
}

inline void write_le64(uint8_t *p_dst, uint64_t p_value) {
	for (int i = 0; i < 8; i++) {
		p_dst[i] = uint8_t(p_value);
		p_value >>= 8;
	}
}

inline int clamp_int(int v, int lo, int hi) {
	return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace etcpak_internal
