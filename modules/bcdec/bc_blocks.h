#pragma once

// Decoders for one 4x4 block of the S3TC and RGTC formats. Each writes 4 rows
// of 4 pixels to p_dst, p_pitch bytes apart.

#include <cstdint>

void bcdec_bc1(const void *p_block, void *p_dst, int p_pitch);
void bcdec_bc2(const void *p_block, void *p_dst, int p_pitch);
void bcdec_bc3(const void *p_block, void *p_dst, int p_pitch);
void bcdec_bc4(const void *p_block, void *p_dst, int p_pitch);
void bcdec_bc5(const void *p_block, void *p_dst, int p_pitch);

// BPTC: BC7 writes RGBA8 texels (p_pitch in bytes); BC6H writes three halves
// per texel (p_pitch in halves), signed or unsigned.
void bcdec_bc7(const void *p_block, void *p_dst, int p_pitch);
void bcdec_bc6h_half(const void *p_block, void *p_dst, int p_pitch, bool p_signed);
void bcdec_bc6h_half_s(const void *p_block, void *p_dst, int p_pitch);
void bcdec_bc6h_half_u(const void *p_block, void *p_dst, int p_pitch);
