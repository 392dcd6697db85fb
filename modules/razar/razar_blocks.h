#pragma once

// CPU forms of the compressor's block encoders, step for step as the compute
// shaders run them: used where no rendering device is available and to check
// the shaders' arithmetic.

#include <cstdint>

// One BC1 block from 16 RGBA8 texels (row-major); alpha is ignored.
// r_block receives word 0 (max | min << 16) and word 1 (the index mask).
void razar_encode_bc1_block(const uint8_t p_texels[16][4], uint32_t p_refinements, uint32_t r_block[2]);

// One BC4 block from 16 8-bit values (row-major).
void razar_encode_bc4_block(const uint8_t p_values[16], uint32_t r_block[2]);

// The RGB of pixel p_index of tightly packed 8-bit RGB data read as 32-bit
// little-endian words, as the RGB-to-RGBA shader's unorm8 version reads it.
void razar_unpack_rgb8(const uint32_t *p_words, uint32_t p_index, uint8_t r_rgb[3]);
// The same for 16-bit channels (half floats or unorm16), as raw 16-bit values.
void razar_unpack_rgb16(const uint32_t *p_words, uint32_t p_index, uint16_t r_rgb[3]);

// One BC6H block from 16 RGB float texels (row-major), as the BC6H shader
// encodes it: mode 11 always; unsigned blocks also try modes 2 and 6 on the
// best-fitting two-region partition. r_block receives the four words.
void razar_encode_bc6h_block(const float p_texels[16][3], bool p_signed, uint32_t r_block[4]);
