// BPTC block decoders: BC7 (RGBA8) and BC6H (RGB half floats).

#include "modules/bcdec/bc_blocks.h"
#include "modules/bcdec/bc6h_modes.h"
#include "modules/bcdec/bptc_partitions.h"

#include <cstring>

namespace {

// Reads a block as a little-endian bit stream.
struct BitReader {
	uint64_t low, high;

	explicit BitReader(const void *p_block) {
		memcpy(&low, p_block, 8);
		memcpy(&high, static_cast<const uint8_t *>(p_block) + 8, 8);
	}
	uint32_t read(int p_count) {
		if (p_count == 0) {
			return 0;
		}
		const uint32_t value = uint32_t(low & ((uint64_t(1) << p_count) - 1));
		low = (low >> p_count) | (p_count == 64 ? 0 : (high << (64 - p_count)));
		high >>= p_count;
		return value;
	}
	uint32_t bit() { return read(1); }
};

// Subset masks of the 64 two-subset partitions: bit i set puts texel i
// (rows from the top, texels from the left) in subset 1.
const uint16_t partitions2[64] = {
	0xCCCC, 0x8888, 0xEEEE, 0xECC8, 0xC880, 0xFEEC, 0xFEC8, 0xEC80,
	0xC800, 0xFFEC, 0xFE80, 0xE800, 0xFFE8, 0xFF00, 0xFFF0, 0xF000,
	0xF710, 0x008E, 0x7100, 0x08CE, 0x008C, 0x7310, 0x3100, 0x8CCE,
	0x088C, 0x3110, 0x6666, 0x366C, 0x17E8, 0x0FF0, 0x718E, 0x399C,
	0xAAAA, 0xF0F0, 0x5A5A, 0x33CC, 0x3C3C, 0x55AA, 0x9696, 0xA55A,
	0x73CE, 0x13C8, 0x324C, 0x3BDC, 0x6996, 0xC33C, 0x9966, 0x0660,
	0x0272, 0x04E4, 0x4E40, 0x2720, 0xC936, 0x936C, 0x39C6, 0x639C,
	0x9336, 0x9CC6, 0x817E, 0xE718, 0xCCF0, 0x0FCC, 0x7744, 0xEE22,
};

// Subset of each texel in the 64 three-subset partitions.
const uint8_t partitions3[64][16] = {
	{ 0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 1, 2, 2, 2, 2 },
	{ 0, 0, 0, 1, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 2, 1 },
	{ 0, 0, 0, 0, 2, 0, 0, 1, 2, 2, 1, 1, 2, 2, 1, 1 },
	{ 0, 2, 2, 2, 0, 0, 2, 2, 0, 0, 1, 1, 0, 1, 1, 1 },
	{ 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2 },
	{ 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 2, 2, 0, 0, 2, 2 },
	{ 0, 0, 2, 2, 0, 0, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1 },
	{ 0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1 },
	{ 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2 },
	{ 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2 },
	{ 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2 },
	{ 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2 },
	{ 0, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2 },
	{ 0, 1, 2, 2, 0, 1, 2, 2, 0, 1, 2, 2, 0, 1, 2, 2 },
	{ 0, 0, 1, 1, 0, 1, 1, 2, 1, 1, 2, 2, 1, 2, 2, 2 },
	{ 0, 0, 1, 1, 2, 0, 0, 1, 2, 2, 0, 0, 2, 2, 2, 0 },
	{ 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2, 1, 1, 2, 2 },
	{ 0, 1, 1, 1, 0, 0, 1, 1, 2, 0, 0, 1, 2, 2, 0, 0 },
	{ 0, 0, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2 },
	{ 0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 1, 1, 1, 1 },
	{ 0, 1, 1, 1, 0, 1, 1, 1, 0, 2, 2, 2, 0, 2, 2, 2 },
	{ 0, 0, 0, 1, 0, 0, 0, 1, 2, 2, 2, 1, 2, 2, 2, 1 },
	{ 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 2, 2, 0, 1, 2, 2 },
	{ 0, 0, 0, 0, 1, 1, 0, 0, 2, 2, 1, 0, 2, 2, 1, 0 },
	{ 0, 1, 2, 2, 0, 1, 2, 2, 0, 0, 1, 1, 0, 0, 0, 0 },
	{ 0, 0, 1, 2, 0, 0, 1, 2, 1, 1, 2, 2, 2, 2, 2, 2 },
	{ 0, 1, 1, 0, 1, 2, 2, 1, 1, 2, 2, 1, 0, 1, 1, 0 },
	{ 0, 0, 0, 0, 0, 1, 1, 0, 1, 2, 2, 1, 1, 2, 2, 1 },
	{ 0, 0, 2, 2, 1, 1, 0, 2, 1, 1, 0, 2, 0, 0, 2, 2 },
	{ 0, 1, 1, 0, 0, 1, 1, 0, 2, 0, 0, 2, 2, 2, 2, 2 },
	{ 0, 0, 1, 1, 0, 1, 2, 2, 0, 1, 2, 2, 0, 0, 1, 1 },
	{ 0, 0, 0, 0, 2, 0, 0, 0, 2, 2, 1, 1, 2, 2, 2, 1 },
	{ 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 2, 2, 2 },
	{ 0, 2, 2, 2, 0, 0, 2, 2, 0, 0, 1, 2, 0, 0, 1, 1 },
	{ 0, 0, 1, 1, 0, 0, 1, 2, 0, 0, 2, 2, 0, 2, 2, 2 },
	{ 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0 },
	{ 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0 },
	{ 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0 },
	{ 0, 1, 2, 0, 2, 0, 1, 2, 1, 2, 0, 1, 0, 1, 2, 0 },
	{ 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1 },
	{ 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 1, 1 },
	{ 0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2 },
	{ 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1 },
	{ 0, 0, 2, 2, 1, 1, 2, 2, 0, 0, 2, 2, 1, 1, 2, 2 },
	{ 0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 2, 2, 0, 0, 1, 1 },
	{ 0, 2, 2, 0, 1, 2, 2, 1, 0, 2, 2, 0, 1, 2, 2, 1 },
	{ 0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1, 0, 1 },
	{ 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1 },
	{ 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2 },
	{ 0, 2, 2, 2, 0, 1, 1, 1, 0, 2, 2, 2, 0, 1, 1, 1 },
	{ 0, 0, 0, 2, 1, 1, 1, 2, 0, 0, 0, 2, 1, 1, 1, 2 },
	{ 0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2 },
	{ 0, 2, 2, 2, 0, 1, 1, 1, 0, 1, 1, 1, 0, 2, 2, 2 },
	{ 0, 0, 0, 2, 1, 1, 1, 2, 1, 1, 1, 2, 0, 0, 0, 2 },
	{ 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 2, 2 },
	{ 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 1, 2 },
	{ 0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 2, 2, 2, 2, 2, 2 },
	{ 0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 2, 2 },
	{ 0, 0, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 0, 0, 2, 2 },
	{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2 },
	{ 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1 },
	{ 0, 2, 2, 2, 1, 2, 2, 2, 0, 2, 2, 2, 1, 2, 2, 2 },
	{ 0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 },
	{ 0, 1, 1, 1, 2, 0, 1, 1, 2, 2, 0, 1, 2, 2, 2, 0 },
};

// Anchor texels: the second subset's of the two-subset partitions, and the
// second and third subsets' of the three-subset partitions.
const uint8_t anchors2[64] = {
	15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
	15, 2, 8, 2, 2, 8, 8, 15, 2, 8, 2, 2, 8, 8, 2, 2,
	15, 15, 6, 8, 2, 8, 15, 15, 2, 8, 2, 2, 2, 15, 15, 6,
	6, 2, 6, 8, 15, 15, 2, 2, 15, 15, 15, 15, 15, 2, 2, 15,
};
const uint8_t anchors3_second[64] = {
	3, 3, 15, 15, 8, 3, 15, 15, 8, 8, 6, 6, 6, 5, 3, 3,
	3, 3, 8, 15, 3, 3, 6, 10, 5, 8, 8, 6, 8, 5, 15, 15,
	8, 15, 3, 5, 6, 10, 8, 15, 15, 3, 15, 5, 15, 15, 15, 15,
	3, 15, 5, 5, 5, 8, 5, 10, 5, 10, 8, 13, 15, 12, 3, 3,
};
const uint8_t anchors3_third[64] = {
	15, 8, 8, 3, 15, 15, 3, 8, 15, 15, 15, 15, 15, 15, 15, 8,
	15, 8, 15, 3, 15, 8, 15, 8, 3, 15, 6, 10, 15, 15, 10, 8,
	15, 3, 15, 10, 10, 8, 9, 10, 6, 15, 8, 15, 3, 6, 6, 8,
	15, 3, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 3, 15, 15, 8,
};

const uint8_t weights2[4] = { 0, 21, 43, 64 };
const uint8_t weights3[8] = { 0, 9, 18, 27, 37, 46, 55, 64 };
const uint8_t weights4[16] = { 0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64 };

const uint8_t *weights_for(int p_bits) {
	return p_bits == 2 ? weights2 : (p_bits == 3 ? weights3 : weights4);
}

int subset_of(int p_subsets, int p_partition, int p_texel) {
	if (p_subsets == 2) {
		return (partitions2[p_partition] >> p_texel) & 1;
	}
	if (p_subsets == 3) {
		return partitions3[p_partition][p_texel];
	}
	return 0;
}

bool is_anchor(int p_subsets, int p_partition, int p_texel) {
	if (p_texel == 0) {
		return true;
	}
	if (p_subsets == 2) {
		return p_texel == anchors2[p_partition];
	}
	if (p_subsets == 3) {
		return p_texel == anchors3_second[p_partition] || p_texel == anchors3_third[p_partition];
	}
	return false;
}

struct BC7Mode {
	int subsets, partition_bits, rotation_bits, index_selection_bits;
	int color_bits, alpha_bits, endpoint_pbits, shared_pbits;
	int index_bits, index2_bits;
};

const BC7Mode bc7_modes[8] = {
	{ 3, 4, 0, 0, 4, 0, 1, 0, 3, 0 },
	{ 2, 6, 0, 0, 6, 0, 0, 1, 3, 0 },
	{ 3, 6, 0, 0, 5, 0, 0, 0, 2, 0 },
	{ 2, 6, 0, 0, 7, 0, 1, 0, 2, 0 },
	{ 1, 0, 2, 1, 5, 6, 0, 0, 2, 3 },
	{ 1, 0, 2, 0, 7, 8, 0, 0, 2, 2 },
	{ 1, 0, 0, 0, 7, 7, 1, 0, 4, 0 },
	{ 2, 6, 0, 0, 5, 5, 1, 0, 2, 0 },
};

uint8_t expand_bits(uint32_t p_value, int p_bits) {
	p_value <<= 8 - p_bits;
	return uint8_t(p_value | (p_value >> p_bits));
}

uint8_t interpolate(uint8_t p_e0, uint8_t p_e1, int p_weight) {
	return uint8_t(((64 - p_weight) * p_e0 + p_weight * p_e1 + 32) >> 6);
}

} // namespace

void bcdec_bc7(const void *p_block, void *p_dst, int p_pitch) {
	uint8_t *dst = static_cast<uint8_t *>(p_dst);
	BitReader bits(p_block);
	int mode = 0;
	while (mode < 8 && !bits.bit()) {
		mode++;
	}
	if (mode == 8) {
		// Reserved: every texel transparent black.
		for (int y = 0; y < 4; y++) {
			memset(dst + y * p_pitch, 0, 16);
		}
		return;
	}
	const BC7Mode &m = bc7_modes[mode];
	const int partition = bits.read(m.partition_bits);
	const int rotation = bits.read(m.rotation_bits);
	const int index_selection = bits.read(m.index_selection_bits);

	// endpoints[subset * 2 + end][channel]
	uint8_t endpoints[6][4];
	const int ends = m.subsets * 2;
	uint32_t raw[6][4] = {};
	for (int c = 0; c < 3; c++) {
		for (int e = 0; e < ends; e++) {
			raw[e][c] = bits.read(m.color_bits);
		}
	}
	if (m.alpha_bits) {
		for (int e = 0; e < ends; e++) {
			raw[e][3] = bits.read(m.alpha_bits);
		}
	}
	int pbits[6] = {};
	if (m.endpoint_pbits) {
		for (int e = 0; e < ends; e++) {
			pbits[e] = bits.bit();
		}
	} else if (m.shared_pbits) {
		for (int s = 0; s < m.subsets; s++) {
			pbits[s * 2] = pbits[s * 2 + 1] = bits.bit();
		}
	}
	const bool has_pbits = m.endpoint_pbits || m.shared_pbits;
	for (int e = 0; e < ends; e++) {
		for (int c = 0; c < 4; c++) {
			const int channel_bits = c < 3 ? m.color_bits : m.alpha_bits;
			if (channel_bits == 0) {
				endpoints[e][c] = 255;
				continue;
			}
			if (has_pbits) {
				endpoints[e][c] = expand_bits((raw[e][c] << 1) | pbits[e], channel_bits + 1);
			} else {
				endpoints[e][c] = expand_bits(raw[e][c], channel_bits);
			}
		}
	}

	uint8_t indices[16];
	uint8_t indices2[16] = {};
	for (int i = 0; i < 16; i++) {
		indices[i] = bits.read(m.index_bits - (is_anchor(m.subsets, partition, i) ? 1 : 0));
	}
	if (m.index2_bits) {
		for (int i = 0; i < 16; i++) {
			indices2[i] = bits.read(m.index2_bits - (i == 0 ? 1 : 0));
		}
	}

	for (int i = 0; i < 16; i++) {
		const int subset = subset_of(m.subsets, partition, i);
		const uint8_t *e0 = endpoints[subset * 2];
		const uint8_t *e1 = endpoints[subset * 2 + 1];
		uint8_t out[4];
		if (m.index2_bits) {
			// One index set for colour, the other for alpha; the selection bit swaps them.
			const int color_bits = index_selection ? m.index2_bits : m.index_bits;
			const int alpha_bits = index_selection ? m.index_bits : m.index2_bits;
			const int color_index = index_selection ? indices2[i] : indices[i];
			const int alpha_index = index_selection ? indices[i] : indices2[i];
			for (int c = 0; c < 3; c++) {
				out[c] = interpolate(e0[c], e1[c], weights_for(color_bits)[color_index]);
			}
			out[3] = interpolate(e0[3], e1[3], weights_for(alpha_bits)[alpha_index]);
		} else {
			const uint8_t *weights = weights_for(m.index_bits);
			for (int c = 0; c < 4; c++) {
				out[c] = interpolate(e0[c], e1[c], weights[indices[i]]);
			}
		}
		if (rotation) {
			const uint8_t t = out[3];
			out[3] = out[rotation - 1];
			out[rotation - 1] = t;
		}
		memcpy(dst + (i / 4) * p_pitch + (i % 4) * 4, out, 4);
	}
}

namespace {

int sign_extend(int p_value, int p_bits) {
	const int shift = 32 - p_bits;
	return int(uint32_t(p_value) << shift) >> shift;
}

uint16_t finish_half(int p_value, bool p_signed) {
	// A negative value keeps its sign bit even when its magnitude rounds to 0.
	const int v = bc6h_finish(p_value, p_signed);
	return uint16_t(p_value < 0 ? 0x8000 | -v : v);
}

} // namespace

void bcdec_bc6h_half(const void *p_block, void *p_dst, int p_pitch, bool p_signed) {
	uint16_t *dst = static_cast<uint16_t *>(p_dst);
	BitReader bits(p_block);
	int mode_bits = bits.read(2);
	int mode;
	if (mode_bits < 2) {
		mode = mode_bits;
	} else {
		mode_bits |= bits.read(3) << 2;
		static const int five_bit_modes[32] = {
			-1, -1, 2, 10, -1, -1, 3, 11, -1, -1, 4, 12, -1, -1, 5, 13,
			-1, -1, 6, -1, -1, -1, 7, -1, -1, -1, 8, -1, -1, -1, 9, -1
		};
		mode = five_bit_modes[mode_bits];
	}
	if (mode < 0) {
		// Reserved: every texel black.
		for (int y = 0; y < 4; y++) {
			memset(dst + y * p_pitch, 0, 4 * 3 * sizeof(uint16_t));
		}
		return;
	}
	const BC6HMode &m = bc6h_modes[mode];
	const BC6HLayout &layout = bc6h_layouts()[mode];

	int e[12] = {};
	for (int i = 0; i < layout.count; i++) {
		const BC6HField &f = layout.fields[i];
		if (f.first <= f.last) {
			for (int b = f.first; b <= f.last; b++) {
				e[f.value] |= bits.bit() << b;
			}
		} else {
			for (int b = f.first; b >= f.last; b--) {
				e[f.value] |= bits.bit() << b;
			}
		}
	}
	const int partition = m.regions == 2 ? bits.read(5) : 0;
	const int ends = m.regions * 2;

	// Base endpoint, then the others as deltas from it when transformed.
	if (p_signed) {
		for (int c = 0; c < 3; c++) {
			e[c] = sign_extend(e[c], m.precision);
		}
	}
	for (int end = 1; end < ends; end++) {
		for (int c = 0; c < 3; c++) {
			int &v = e[end * 3 + c];
			if (m.transformed) {
				v = sign_extend(v, m.delta_bits[c]);
				v = (e[c] + v) & ((1 << m.precision) - 1);
				if (p_signed) {
					v = sign_extend(v, m.precision);
				}
			} else if (p_signed) {
				v = sign_extend(v, m.precision);
			}
		}
	}
	for (int i = 0; i < ends * 3; i++) {
		e[i] = bc6h_unquantize(e[i], m.precision, p_signed);
	}

	const int index_bits = m.regions == 2 ? 3 : 4;
	const uint8_t *weights = weights_for(index_bits);
	for (int i = 0; i < 16; i++) {
		const bool anchor = i == 0 || (m.regions == 2 && i == anchors2[partition]);
		const int index = bits.read(index_bits - (anchor ? 1 : 0));
		const int region = m.regions == 2 ? subset_of(2, partition, i) : 0;
		const int *a = &e[region * 6];
		const int *b = &e[region * 6 + 3];
		uint16_t *out = dst + (i / 4) * p_pitch + (i % 4) * 3;
		for (int c = 0; c < 3; c++) {
			const int v = ((64 - weights[index]) * a[c] + weights[index] * b[c] + 32) >> 6;
			out[c] = finish_half(v, p_signed);
		}
	}
}

void bcdec_bc6h_half_s(const void *p_block, void *p_dst, int p_pitch) {
	bcdec_bc6h_half(p_block, p_dst, p_pitch, true);
}

void bcdec_bc6h_half_u(const void *p_block, void *p_dst, int p_pitch) {
	bcdec_bc6h_half(p_block, p_dst, p_pitch, false);
}

const uint16_t (&bptc_partition_masks2)[64] = partitions2;
const uint8_t (&bptc_anchors2)[64] = anchors2;
const uint8_t (&bptc_partition_subsets3)[64][16] = partitions3;
const uint8_t (&bptc_anchors3_second)[64] = anchors3_second;
const uint8_t (&bptc_anchors3_third)[64] = anchors3_third;
