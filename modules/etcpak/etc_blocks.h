#pragma once

// Block encoders and decoders for ETC1, ETC2/EAC, S3TC (BC1, BC3) and RGTC
// (BC4, BC5).
//
// Encoders read `p_blocks` 4x4 blocks from an image `p_width` pixels wide
// (blocks left to right, then the next 4 rows) and write one block after
// another to `p_dst`. ETC encoders take BGRA pixels, the BC encoders RGBA.
//
// Decoders write 4 rows of 4 RGBA8 pixels, `p_pitch` pixels apart.

#include <cstddef>
#include <cstdint>

void CompressEtc1RgbDither(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width);
void CompressEtc2Rgb(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width, bool p_heuristics);
void CompressEtc2Rgba(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width, bool p_heuristics);
void CompressEacR(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width);
void CompressEacRg(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width);

void CompressBc1Dither(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width);
void CompressBc3(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width);
void CompressBc4(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width);
void CompressBc5(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width);

// ETC1 or ETC2 RGB (individual, differential, T, H and planar modes).
void DecodeRGBBlock(const void *p_block, void *p_dst, int p_pitch);
// EAC alpha followed by an ETC2 RGB block.
void DecodeRGBABlock(const void *p_block, void *p_dst, int p_pitch);
// EAC R11: red from the block, green and blue 0, alpha 255.
void DecodeRBlock(const void *p_block, void *p_dst, int p_pitch);
// EAC RG11: two R11 blocks for red and green.
void DecodeRGBlock(const void *p_block, void *p_dst, int p_pitch);

namespace etc_tables {
extern const int modifiers[8][2];
extern const int distances[8];
extern const int eac_modifiers[16][8];
} // namespace etc_tables
