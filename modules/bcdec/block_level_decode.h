#pragma once

// Per-level loops shared by the block decompressors: a level is decoded block
// by block into a buffer of `pixel_bytes` per pixel. Pitches are counted in
// units of `pitch_unit` bytes.

#include "core/io/image.h"

#include <cstdint>
#include <cstring>

typedef void (*BlockDecoder)(const void *, void *, int);

// A level whose sides are multiples of 4: every block straight into place.
// Pitches are counted in units of `pitch_unit` bytes (halves for BC6H).
template <BlockDecoder decoder, int block_bytes, int pixel_bytes, int pitch_unit>
static void _decompress_mipmap(uint64_t p_width, uint64_t p_height, const uint8_t *p_src, uint8_t *p_dst) {
	const int pitch = int(p_width * pixel_bytes / pitch_unit);
	for (uint64_t y = 0; y < p_height; y += 4) {
		for (uint64_t x = 0; x < p_width; x += 4) {
			decoder(p_src, &p_dst[(y * p_width + x) * pixel_bytes], pitch);
			p_src += block_bytes;
		}
	}
}

// Any other level: edge blocks go through a scratch block and only the
// pixels inside the level are copied out.
template <BlockDecoder decoder, int block_bytes, int pixel_bytes, int pitch_unit>
static void _safe_decompress_mipmap(uint64_t p_width, uint64_t p_height, const uint8_t *p_src, uint8_t *p_dst) {
	const int pitch = int(p_width * pixel_bytes / pitch_unit);
	const uint64_t full_cols = p_width / 4;
	const uint64_t full_rows = p_height / 4;
	const uint64_t rem_cols = p_width % 4;
	const uint64_t rem_rows = p_height % 4;
	alignas(4) uint8_t block[4 * 4 * pixel_bytes];
	const int block_pitch = 4 * pixel_bytes / pitch_unit;
	const int block_row_bytes = 4 * pixel_bytes;

	for (uint64_t by = 0; by < full_rows; by++) {
		const uint64_t y = by * 4;
		for (uint64_t bx = 0; bx < full_cols; bx++) {
			decoder(p_src, &p_dst[(y * p_width + bx * 4) * pixel_bytes], pitch);
			p_src += block_bytes;
		}
		if (rem_cols) {
			decoder(p_src, block, block_pitch);
			p_src += block_bytes;
			for (int r = 0; r < 4; r++) {
				memcpy(&p_dst[((y + r) * p_width + full_cols * 4) * pixel_bytes], &block[r * block_row_bytes], rem_cols * pixel_bytes);
			}
		}
	}
	if (rem_rows) {
		const uint64_t y = full_rows * 4;
		for (uint64_t bx = 0; bx < full_cols; bx++) {
			decoder(p_src, block, block_pitch);
			p_src += block_bytes;
			for (uint64_t r = 0; r < rem_rows; r++) {
				memcpy(&p_dst[((y + r) * p_width + bx * 4) * pixel_bytes], &block[r * block_row_bytes], 4 * pixel_bytes);
			}
		}
		if (rem_cols) {
			decoder(p_src, block, block_pitch);
			for (uint64_t r = 0; r < rem_rows; r++) {
				memcpy(&p_dst[((y + r) * p_width + full_cols * 4) * pixel_bytes], &block[r * block_row_bytes], rem_cols * pixel_bytes);
			}
		}
	}
}

template <BlockDecoder decoder, int block_bytes, int pixel_bytes, int pitch_unit = 1>
static void _decompress_level(uint64_t p_width, uint64_t p_height, const uint8_t *p_src, uint8_t *p_dst) {
	if (p_width % 4 == 0 && p_height % 4 == 0) {
		_decompress_mipmap<decoder, block_bytes, pixel_bytes, pitch_unit>(p_width, p_height, p_src, p_dst);
	} else {
		_safe_decompress_mipmap<decoder, block_bytes, pixel_bytes, pitch_unit>(p_width, p_height, p_src, p_dst);
	}
}

// Decodes levels 0..p_mip_count of an image with p_decode(format, src, dst,
// width, height): source offsets follow the compressed chain, destination
// offsets and level sizes the uncompressed one.
template <typename Format, typename Decode>
static void _decompress_levels(int p_width, int p_height, Image::Format p_source_format, Image::Format p_target_format, int p_mip_count, Format p_format, const uint8_t *p_src, uint8_t *p_dst, Decode p_decode) {
	for (int i = 0; i <= p_mip_count; i++) {
		const int64_t src_ofs = Image::get_image_mipmap_offset(p_width, p_height, p_source_format, i);
		int mip_w = 0;
		int mip_h = 0;
		const int64_t dst_ofs = Image::get_image_mipmap_offset_and_dimensions(p_width, p_height, p_target_format, i, mip_w, mip_h);
		p_decode(p_format, p_src + src_ofs, p_dst + dst_ofs, mip_w, mip_h);
	}
}
