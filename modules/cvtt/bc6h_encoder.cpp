// BC6H block encoder: one region with 10-bit endpoints stored as they are
// and 4-bit indices. Values are fitted on their half-float bit patterns,
// which the format interpolates linearly.

#include "modules/cvtt/bptc_block_fit.h"
#include "modules/cvtt/bptc_kernels.h"

#include <cfloat>
#include <cmath>

namespace cvtt {

using namespace fit;

namespace {

const int MAX_HALF = 0x7BFF; // Largest finite half.

// A half's bit pattern as a number on the encoded scale: unsigned drops
// negatives, both clamp infinities and NaNs to the largest finite value.
int half_to_scale(int16_t p_half, bool p_signed) {
	const int bits = uint16_t(p_half);
	int magnitude = bits & 0x7FFF;
	if (magnitude > MAX_HALF) {
		magnitude = MAX_HALF;
	}
	if (bits & 0x8000) {
		return p_signed ? -magnitude : 0;
	}
	return magnitude;
}

int unquantize(int p_q, bool p_signed) {
	if (!p_signed) {
		if (p_q == 0) {
			return 0;
		}
		if (p_q == 1023) {
			return 0xFFFF;
		}
		return ((p_q << 16) + 0x8000) >> 10;
	}
	const int magnitude = p_q < 0 ? -p_q : p_q;
	int result;
	if (magnitude == 0) {
		result = 0;
	} else if (magnitude >= 511) {
		result = 0x7FFF;
	} else {
		result = ((magnitude << 15) + 0x4000) >> 9;
	}
	return p_q < 0 ? -result : result;
}

// The decoded value on the encoded scale.
int finish(int p_value, bool p_signed) {
	if (!p_signed) {
		return (p_value * 31) >> 6;
	}
	return p_value < 0 ? -(((-p_value) * 31) >> 5) : (p_value * 31) >> 5;
}

int quantize(float p_value, bool p_signed) {
	const int lo = p_signed ? -511 : 0;
	const int hi = p_signed ? 511 : 1023;
	int q = int(std::lround(p_value / (p_signed ? 62.0f : 31.0f)));
	q = q < lo ? lo : (q > hi ? hi : q);
	int best = q;
	float best_d = std::fabs(finish(unquantize(q, p_signed), p_signed) - p_value);
	for (int alt = q - 1; alt <= q + 1; alt += 2) {
		if (alt < lo || alt > hi) {
			continue;
		}
		const float d = std::fabs(finish(unquantize(alt, p_signed), p_signed) - p_value);
		if (d < best_d) {
			best_d = d;
			best = alt;
		}
	}
	return best;
}

struct Fit {
	int q[2][3];
	uint8_t index[16];
	float error = FLT_MAX;
};

void evaluate(const float p_points[16][4], const float p_weights[3], bool p_signed, Fit &r_fit) {
	int palette[16][3];
	for (int c = 0; c < 3; c++) {
		const int a = unquantize(r_fit.q[0][c], p_signed);
		const int b = unquantize(r_fit.q[1][c], p_signed);
		for (int j = 0; j < 16; j++) {
			palette[j][c] = finish(interpolate(a, b, weights4[j]), p_signed);
		}
	}
	r_fit.error = 0.0f;
	for (int i = 0; i < 16; i++) {
		float best = FLT_MAX;
		int best_j = 0;
		for (int j = 0; j < 16; j++) {
			float e = 0.0f;
			for (int c = 0; c < 3; c++) {
				const float d = p_points[i][c] - palette[j][c];
				e += p_weights[c] * d * d;
			}
			if (e < best) {
				best = e;
				best_j = j;
			}
		}
		r_fit.index[i] = uint8_t(best_j);
		r_fit.error += best;
	}
}

void try_endpoints(const float p_points[16][4], const float p_weights[3], bool p_signed, const float p_lo[4], const float p_hi[4], Fit &r_best) {
	Fit fit;
	for (int c = 0; c < 3; c++) {
		fit.q[0][c] = quantize(p_lo[c], p_signed);
		fit.q[1][c] = quantize(p_hi[c], p_signed);
	}
	evaluate(p_points, p_weights, p_signed, fit);
	if (fit.error < r_best.error) {
		r_best = fit;
	}
}

void encode_block(uint8_t *p_out, const PixelBlockF16 &p_block, const Options &p_options, bool p_signed) {
	float points[16][4] = {};
	for (int i = 0; i < 16; i++) {
		for (int c = 0; c < 3; c++) {
			points[i][c] = float(half_to_scale(p_block.m_pixels[i][c], p_signed));
		}
	}
	const bool uniform = (p_options.flags & Flags::Uniform) != 0;
	const float weights[3] = {
		uniform ? 1.0f : p_options.redWeight,
		uniform ? 1.0f : p_options.greenWeight,
		uniform ? 1.0f : p_options.blueWeight,
	};
	static const int rgb[3] = { 0, 1, 2 };
	float lo[4] = {}, hi[4] = {};
	principal_endpoints(points, 0xFFFF, rgb, 3, lo, hi);
	Fit best;
	try_endpoints(points, weights, p_signed, lo, hi, best);
	for (int round = 0; round < 2 && best.error > 0.0f; round++) {
		int point_weights[16];
		for (int i = 0; i < 16; i++) {
			point_weights[i] = weights4[best.index[i]];
		}
		if (!least_squares_endpoints(points, 0xFFFF, rgb, 3, point_weights, lo, hi)) {
			break;
		}
		const float before = best.error;
		try_endpoints(points, weights, p_signed, lo, hi, best);
		if (!(best.error < before)) {
			break;
		}
	}
	// Texel 0's index must start with a zero bit.
	if (best.index[0] >= 8) {
		for (int c = 0; c < 3; c++) {
			const int q = best.q[0][c];
			best.q[0][c] = best.q[1][c];
			best.q[1][c] = q;
		}
		for (int i = 0; i < 16; i++) {
			best.index[i] = uint8_t(15 - best.index[i]);
		}
	}
	BitWriter bits;
	bits.put(0x03, 5); // One region, 10-bit endpoints without deltas.
	for (int e = 0; e < 2; e++) {
		for (int c = 0; c < 3; c++) {
			bits.put(uint32_t(best.q[e][c]) & 0x3FF, 10);
		}
	}
	bits.put(best.index[0], 3);
	for (int i = 1; i < 16; i++) {
		bits.put(best.index[i], 4);
	}
	bits.store(p_out);
}

} // namespace

namespace Kernels {

void EncodeBC6HU(uint8_t *p_output, const PixelBlockF16 *p_blocks, const Options &p_options) {
	for (int b = 0; b < NumParallelBlocks; b++) {
		encode_block(p_output + b * 16, p_blocks[b], p_options, false);
	}
}

void EncodeBC6HS(uint8_t *p_output, const PixelBlockF16 *p_blocks, const Options &p_options) {
	for (int b = 0; b < NumParallelBlocks; b++) {
		encode_block(p_output + b * 16, p_blocks[b], p_options, true);
	}
}

} // namespace Kernels
} // namespace cvtt
