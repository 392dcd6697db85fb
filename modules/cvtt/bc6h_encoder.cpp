// BC6H block encoder: one region with 4-bit indices, its endpoints stored
// as 10-bit values or as a base of 11, 12 or 16 bits and a difference,
// whichever decodes closest. Values are fitted on their half-float bit
// patterns, which the format interpolates linearly.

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

// The one-region modes: stored endpoints without deltas, or a base of more
// bits and the other endpoint as a signed difference from it.
struct Mode {
	uint32_t code;
	int precision;
	int delta_bits; // 0 when the second endpoint is stored as it is.
};
const Mode MODES[4] = { { 0x03, 10, 0 }, { 0x07, 11, 9 }, { 0x0B, 12, 8 }, { 0x0F, 16, 4 } };

int unquantize(int p_q, int p_precision, bool p_signed) {
	if (!p_signed) {
		if (p_precision >= 15 || p_q == 0) {
			return p_q;
		}
		if (p_q == (1 << p_precision) - 1) {
			return 0xFFFF;
		}
		return ((p_q << 16) + 0x8000) >> p_precision;
	}
	if (p_precision >= 16) {
		return p_q;
	}
	const int magnitude = p_q < 0 ? -p_q : p_q;
	int result;
	if (magnitude == 0) {
		result = 0;
	} else if (magnitude >= (1 << (p_precision - 1)) - 1) {
		result = 0x7FFF;
	} else {
		result = ((magnitude << 15) + 0x4000) >> (p_precision - 1);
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

void code_range(int p_precision, bool p_signed, int &r_lo, int &r_hi) {
	r_lo = p_signed ? -((1 << (p_precision - 1)) - 1) : 0;
	r_hi = p_signed ? (1 << (p_precision - 1)) - 1 : (1 << p_precision) - 1;
}

int quantize(float p_value, int p_precision, bool p_signed) {
	int lo, hi;
	code_range(p_precision, p_signed, lo, hi);
	const float scale = float(1 << (16 - p_precision)) * 31.0f / (p_signed ? 32.0f : 64.0f);
	int q = int(std::lround(p_value / scale));
	q = q < lo ? lo : (q > hi ? hi : q);
	int best = q;
	float best_d = std::fabs(finish(unquantize(q, p_precision, p_signed), p_signed) - p_value);
	for (int alt = q - 1; alt <= q + 1; alt += 2) {
		if (alt < lo || alt > hi) {
			continue;
		}
		const float d = std::fabs(finish(unquantize(alt, p_precision, p_signed), p_signed) - p_value);
		if (d < best_d) {
			best_d = d;
			best = alt;
		}
	}
	return best;
}

struct Fit {
	int mode = 0;
	int q[2][3];
	uint8_t index[16];
	float error = FLT_MAX;
};

bool delta_fits(int p_delta, int p_bits) {
	return p_delta >= -(1 << (p_bits - 1)) && p_delta < (1 << (p_bits - 1));
}

void evaluate(const float p_points[16][4], const float p_weights[3], bool p_signed, Fit &r_fit) {
	const int precision = MODES[r_fit.mode].precision;
	int palette[16][3];
	for (int c = 0; c < 3; c++) {
		const int a = unquantize(r_fit.q[0][c], precision, p_signed);
		const int b = unquantize(r_fit.q[1][c], precision, p_signed);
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
	// Texel 0's index must start with a zero bit: swap the endpoints, which
	// a difference may not survive.
	if (r_fit.index[0] >= 8) {
		for (int c = 0; c < 3; c++) {
			const int q = r_fit.q[0][c];
			r_fit.q[0][c] = r_fit.q[1][c];
			r_fit.q[1][c] = q;
			if (MODES[r_fit.mode].delta_bits && !delta_fits(r_fit.q[1][c] - r_fit.q[0][c], MODES[r_fit.mode].delta_bits)) {
				r_fit.error = FLT_MAX;
			}
		}
		for (int i = 0; i < 16; i++) {
			r_fit.index[i] = uint8_t(15 - r_fit.index[i]);
		}
	}
}

void try_endpoints(const float p_points[16][4], const float p_weights[3], bool p_signed, const float p_lo[4], const float p_hi[4], Fit &r_best) {
	for (int m = 0; m < 4; m++) {
		const Mode &mode = MODES[m];
		Fit fit;
		fit.mode = m;
		int lo, hi;
		code_range(mode.precision, p_signed, lo, hi);
		for (int c = 0; c < 3; c++) {
			const int q0 = quantize(p_lo[c], mode.precision, p_signed);
			int q1 = quantize(p_hi[c], mode.precision, p_signed);
			if (mode.delta_bits) {
				// The far end moves in as far as the difference needs.
				const int limit = (1 << (mode.delta_bits - 1)) - 1;
				int delta = q1 - q0;
				delta = delta < -limit ? -limit : (delta > limit ? limit : delta);
				q1 = q0 + delta;
				q1 = q1 < lo ? lo : (q1 > hi ? hi : q1);
			}
			fit.q[0][c] = q0;
			fit.q[1][c] = q1;
		}
		evaluate(p_points, p_weights, p_signed, fit);
		if (fit.error < r_best.error) {
			r_best = fit;
		}
	}
}

void put_block(const Fit &p_fit, uint8_t *p_out) {
	const Mode &mode = MODES[p_fit.mode];
	BitWriter bits;
	bits.put(mode.code, 5);
	for (int c = 0; c < 3; c++) {
		bits.put(uint32_t(p_fit.q[0][c]) & 0x3FF, 10);
	}
	for (int c = 0; c < 3; c++) {
		if (!mode.delta_bits) {
			bits.put(uint32_t(p_fit.q[1][c]) & 0x3FF, 10);
			continue;
		}
		const uint32_t base = uint32_t(p_fit.q[0][c]);
		bits.put(uint32_t(p_fit.q[1][c] - p_fit.q[0][c]), mode.delta_bits);
		if (mode.precision == 11) {
			bits.put(base >> 10, 1);
		} else {
			// The base's high bits, highest first.
			for (int b = mode.precision - 1; b >= 10; b--) {
				bits.put(base >> b, 1);
			}
		}
	}
	bits.put(p_fit.index[0], 3);
	for (int i = 1; i < 16; i++) {
		bits.put(p_fit.index[i], 4);
	}
	bits.store(p_out);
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
	put_block(best, p_out);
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
