#pragma once

// Shared pieces of the BC7 and BC6H block encoders: the bit packer, the
// interpolation weights and the endpoint fitting along the main axis.

#include <cstdint>
#include <cstring>

namespace cvtt {
namespace fit {

// Writes a block as a little-endian bit stream.
struct BitWriter {
	uint64_t low = 0, high = 0;
	int pos = 0;

	void put(uint32_t p_value, int p_count) {
		for (int i = 0; i < p_count; i++, pos++) {
			const uint64_t bit = (p_value >> i) & 1;
			if (pos < 64) {
				low |= bit << pos;
			} else {
				high |= bit << (pos - 64);
			}
		}
	}
	void store(uint8_t *p_dst) const {
		for (int i = 0; i < 8; i++) {
			p_dst[i] = uint8_t(low >> (8 * i));
			p_dst[8 + i] = uint8_t(high >> (8 * i));
		}
	}
};

extern const uint8_t weights2[4];
extern const uint8_t weights3[8];
extern const uint8_t weights4[16];

inline int interpolate(int p_e0, int p_e1, int p_weight) {
	return ((64 - p_weight) * p_e0 + p_weight * p_e1 + 32) >> 6;
}

// Two endpoints of the line that best follows the points whose bit is set in
// `p_mask`, over the `p_count` channels listed in `p_channels`: the main axis
// through the mean, cut at the outermost projections. Returns the points'
// squared distance from that axis.
float principal_endpoints(const float p_points[16][4], uint16_t p_mask, const int *p_channels, int p_count, float r_lo[4], float r_hi[4]);

// Endpoints minimising the squared error of the masked points for the given
// interpolation weights (each in 0..64 per point). Returns false when all
// weights are equal.
bool least_squares_endpoints(const float p_points[16][4], uint16_t p_mask, const int *p_channels, int p_count, const int p_weights[16], float r_lo[4], float r_hi[4]);

} // namespace fit
} // namespace cvtt
