#include "modules/razar/razar_blocks.h"

#include "core/math/half_float.h"

#include <cmath>
#include <cstring>

namespace {

const uint32_t PATTERNS[32] = {
	0xCCCC, 0x8888, 0xEEEE, 0xECC8, 0xC880, 0xFEEC, 0xFEC8, 0xEC80,
	0xC800, 0xFFEC, 0xFE80, 0xE800, 0xFFE8, 0xFF00, 0xFFF0, 0xF000,
	0xF710, 0x008E, 0x7100, 0x08CE, 0x008C, 0x7310, 0x3100, 0x8CCE,
	0x088C, 0x3110, 0x6666, 0x366C, 0x17E8, 0x0FF0, 0x718E, 0x399C
};
const uint32_t ANCHORS[32] = {
	15, 15, 15, 15, 15, 15, 15, 15,
	15, 15, 15, 15, 15, 15, 15, 15,
	15, 2, 8, 2, 2, 8, 8, 15,
	2, 8, 2, 2, 8, 8, 2, 2
};

struct V3 {
	float v[3] = { 0, 0, 0 };
	float &operator[](int i) { return v[i]; }
	float operator[](int i) const { return v[i]; }
};

float sgn(float x) {
	return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
}

float f16(float x) {
	return float(float_to_half(x));
}

// Signed positions keep their order: the magnitude's half bits, signed.
float f16_position(float x, bool p_signed) {
	return p_signed ? sgn(x) * f16(std::fabs(x)) : f16(x);
}

float dot(const V3 &a, const V3 &b) {
	return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

struct Encoder {
	bool is_signed = false;

	float log_space(float x) const { return is_signed ? sgn(x) * std::log2(std::fabs(x) + 1.0f) : std::log2(x + 1.0f); }
	float from_log_space(float x) const { return is_signed ? sgn(x) * (std::exp2(std::fabs(x)) - 1.0f) : std::exp2(x) - 1.0f; }
	float quantize(float x, float bits) const {
		return is_signed ? sgn(x) * f16(std::fabs(x)) * std::exp2(bits - 1) / 31744.0f : f16(x) * std::exp2(bits) / 31744.0f;
	}
	float unquantize(float q, float bits) const {
		if (is_signed) {
			if (std::fabs(q) >= std::exp2(bits - 1)) {
				return sgn(q) * 32767.0f;
			}
			return sgn(q) * (std::fabs(q) * 32768.0f + 16384.0f) / std::exp2(bits - 1);
		}
		return (q * 65536.0f + 32768.0f) / std::exp2(bits);
	}
	float finish(float u0, float u1, float w) const {
		if (is_signed) {
			const float v = std::trunc((u0 * (64 - w) + u1 * w + 32) * 31.0f / 2048.0f);
			return sgn(v) * half_to_float(uint16_t(std::fabs(v)));
		}
		const float v = std::trunc((u0 * (64 - w) + u1 * w + 32) * 31.0f / 4096.0f);
		return half_to_float(uint16_t(v));
	}
	float channel_error(float texel, float decoded) const {
		if (is_signed && sgn(texel) * sgn(decoded) < 0) {
			const float a = std::log2(std::fabs(texel) + 1);
			const float b = std::log2(std::fabs(decoded) + 1);
			return a * a + b * b;
		}
		const float e = std::log2((std::fabs(decoded) + 1) / (std::fabs(texel) + 1));
		return e * e;
	}
};

void put_bits(uint32_t r_block[4], uint32_t p_pos, uint32_t p_value, uint32_t p_bits) {
	for (uint32_t i = 0; i < p_bits; i++) {
		const uint32_t p = p_pos + i;
		r_block[p >> 5] |= ((p_value >> i) & 1u) << (p & 31);
	}
}

void put_bit(uint32_t r_block[4], uint32_t p_pos, uint32_t p_value, uint32_t p_bit) {
	put_bits(r_block, p_pos, (p_value >> p_bit) & 1u, 1);
}

V3 direction(const V3 &lo, const V3 &hi) {
	V3 d;
	float sum = 0;
	for (int c = 0; c < 3; c++) {
		d[c] = hi[c] - lo[c];
		sum += d[c];
	}
	sum = std::fmax(sum, 1e-8f);
	for (int c = 0; c < 3; c++) {
		d[c] /= sum;
	}
	return d;
}

float index_ratio(const V3 &texel, const V3 &dir, float pos0, float pos1, bool p_signed) {
	// Endpoints may be swapped, so the span keeps its sign.
	const float span = pos1 - pos0;
	return (f16_position(dot(texel, dir), p_signed) - pos0) / (std::fabs(span) < 1e-8f ? 1e-8f : span);
}

float encode_mode11(const Encoder &e, const V3 texels[16], uint32_t r_block[4]) {
	V3 lo = texels[0];
	V3 hi = texels[0];
	for (int i = 1; i < 16; i++) {
		for (int c = 0; c < 3; c++) {
			lo[c] = std::fmin(lo[c], texels[i][c]);
			hi[c] = std::fmax(hi[c], texels[i][c]);
		}
	}
	V3 rlo = hi;
	V3 rhi = lo;
	for (int i = 0; i < 16; i++) {
		const bool is_lo = texels[i][0] == lo[0] && texels[i][1] == lo[1] && texels[i][2] == lo[2];
		const bool is_hi = texels[i][0] == hi[0] && texels[i][1] == hi[1] && texels[i][2] == hi[2];
		for (int c = 0; c < 3; c++) {
			if (!is_lo) {
				rlo[c] = std::fmin(rlo[c], texels[i][c]);
			}
			if (!is_hi) {
				rhi[c] = std::fmax(rhi[c], texels[i][c]);
			}
		}
	}
	V3 ep0, ep1;
	for (int c = 0; c < 3; c++) {
		const float llo = e.log_space(lo[c]);
		const float lhi = e.log_space(hi[c]);
		const float delta = (lhi - llo) / 32.0f;
		ep0[c] = e.from_log_space(std::fmin(e.log_space(rlo[c]), llo + delta));
		ep1[c] = e.from_log_space(std::fmax(e.log_space(rhi[c]), lhi - delta));
	}
	const V3 dir = direction(ep0, ep1);
	float pos0 = f16_position(dot(ep0, dir), e.is_signed);
	float pos1 = f16_position(dot(ep1, dir), e.is_signed);
	V3 q0, q1;
	for (int c = 0; c < 3; c++) {
		q0[c] = e.quantize(ep0[c], 10);
		q1[c] = e.quantize(ep1[c], 10);
		if (e.is_signed) {
			q0[c] = std::fmin(std::fmax(q0[c], -511.0f), 511.0f);
			q1[c] = std::fmin(std::fmax(q1[c], -511.0f), 511.0f);
		}
	}
	const float first = std::fmin(std::fmax(index_ratio(texels[0], dir, pos0, pos1, e.is_signed) * 14.93333f + 0.03333f + 0.5f, 0.0f), 15.0f);
	if (std::trunc(first) > 7) {
		std::swap(q0, q1);
		std::swap(pos0, pos1);
	}
	V3 u0, u1;
	uint32_t e0[3], e1[3];
	for (int c = 0; c < 3; c++) {
		u0[c] = e.unquantize(std::trunc(q0[c]), 10);
		u1[c] = e.unquantize(std::trunc(q1[c]), 10);
		e0[c] = uint32_t(int32_t(std::trunc(q0[c]))) & 0x3FF;
		e1[c] = uint32_t(int32_t(std::trunc(q1[c]))) & 0x3FF;
	}
	memset(r_block, 0, 16);
	put_bits(r_block, 0, 0x03, 5);
	for (int c = 0; c < 3; c++) {
		put_bits(r_block, 5 + 10 * c, e0[c], 10);
		put_bits(r_block, 35 + 10 * c, e1[c], 10);
	}
	float error = 0;
	uint32_t pos = 65;
	for (int i = 0; i < 16; i++) {
		const uint32_t index = uint32_t(std::fmin(std::fmax(index_ratio(texels[i], dir, pos0, pos1, e.is_signed) * 14.93333f + 0.03333f + 0.5f, 0.0f), 15.0f));
		const uint32_t bits = i == 0 ? 3 : 4;
		put_bits(r_block, pos, index, bits);
		pos += bits;
		const float w = std::floor(float(index) * 64.0f / 15.0f + 0.5f);
		for (int c = 0; c < 3; c++) {
			error += e.channel_error(texels[i][c], e.finish(u0[c], u1[c], w));
		}
	}
	return error;
}

float encode_two_regions(const Encoder &e, const V3 texels[16], uint32_t p_pattern_index, const V3 p_lo[2], const V3 p_hi[2], bool p_mode6, uint32_t r_block[4]) {
	const uint32_t pattern = PATTERNS[p_pattern_index];
	const uint32_t anchor1 = ANCHORS[p_pattern_index];
	const float base_bits = p_mode6 ? 9 : 7;
	const float delta_limit = p_mode6 ? 15 : 31;
	const uint32_t delta_mask = p_mode6 ? 0x1F : 0x3F;

	V3 ep[4];
	float pos_a[2], pos_b[2];
	V3 dirs[2];
	for (int r = 0; r < 2; r++) {
		dirs[r] = direction(p_lo[r], p_hi[r]);
		ep[r * 2] = p_lo[r];
		ep[r * 2 + 1] = p_hi[r];
		pos_a[r] = f16_position(dot(p_lo[r], dirs[r]), e.is_signed);
		pos_b[r] = f16_position(dot(p_hi[r], dirs[r]), e.is_signed);
		const uint32_t anchor = r == 0 ? 0 : anchor1;
		const float idx = std::fmin(std::fmax(index_ratio(texels[anchor], dirs[r], pos_a[r], pos_b[r], e.is_signed) * 6.98182f + 0.00909f + 0.5f, 0.0f), 7.0f);
		if (std::trunc(idx) > 3) {
			std::swap(ep[r * 2], ep[r * 2 + 1]);
			std::swap(pos_a[r], pos_b[r]);
		}
	}
	V3 q[4];
	int32_t deltas[3][3];
	for (int c = 0; c < 3; c++) {
		q[0][c] = std::floor(e.quantize(ep[0][c], base_bits));
		for (int k = 1; k < 4; k++) {
			const float d = std::fmin(std::fmax(std::floor(e.quantize(ep[k][c], base_bits)) - q[0][c], -delta_limit), delta_limit);
			deltas[k - 1][c] = int32_t(d);
			q[k][c] = q[0][c] + d;
		}
	}
	V3 u[4];
	for (int k = 0; k < 4; k++) {
		for (int c = 0; c < 3; c++) {
			u[k][c] = e.unquantize(std::fmin(std::fmax(q[k][c], 0.0f), std::exp2(base_bits) - 1), base_bits);
		}
	}
	uint32_t w[3], x[3], y[3], z[3];
	for (int c = 0; c < 3; c++) {
		w[c] = uint32_t(q[0][c]);
		x[c] = uint32_t(deltas[0][c]) & delta_mask;
		y[c] = uint32_t(deltas[1][c]) & delta_mask;
		z[c] = uint32_t(deltas[2][c]) & delta_mask;
	}
	memset(r_block, 0, 16);
	if (p_mode6) {
		put_bits(r_block, 0, 0x0E, 5);
		put_bits(r_block, 5, w[0], 9);
		put_bit(r_block, 14, y[2], 4);
		put_bits(r_block, 15, w[1], 9);
		put_bit(r_block, 24, y[1], 4);
		put_bits(r_block, 25, w[2], 9);
		put_bit(r_block, 34, z[2], 4);
		put_bits(r_block, 35, x[0], 5);
		put_bit(r_block, 40, z[1], 4);
		put_bits(r_block, 41, y[1], 4);
		put_bits(r_block, 45, x[1], 5);
		put_bit(r_block, 50, z[2], 0);
		put_bits(r_block, 51, z[1], 4);
		put_bits(r_block, 55, x[2], 5);
		put_bit(r_block, 60, z[2], 1);
		put_bits(r_block, 61, y[2], 4);
		put_bits(r_block, 65, y[0], 5);
		put_bit(r_block, 70, z[2], 2);
		put_bits(r_block, 71, z[0], 5);
		put_bit(r_block, 76, z[2], 3);
	} else {
		put_bits(r_block, 0, 0x01, 2);
		put_bit(r_block, 2, y[1], 5);
		put_bit(r_block, 3, z[1], 4);
		put_bit(r_block, 4, z[1], 5);
		put_bits(r_block, 5, w[0], 7);
		put_bit(r_block, 12, z[2], 0);
		put_bit(r_block, 13, z[2], 1);
		put_bit(r_block, 14, y[2], 4);
		put_bits(r_block, 15, w[1], 7);
		put_bit(r_block, 22, y[2], 5);
		put_bit(r_block, 23, z[2], 2);
		put_bit(r_block, 24, y[1], 4);
		put_bits(r_block, 25, w[2], 7);
		put_bit(r_block, 32, z[2], 3);
		put_bit(r_block, 33, z[2], 5);
		put_bit(r_block, 34, z[2], 4);
		put_bits(r_block, 35, x[0], 6);
		put_bits(r_block, 41, y[1], 4);
		put_bits(r_block, 45, x[1], 6);
		put_bits(r_block, 51, z[1], 4);
		put_bits(r_block, 55, x[2], 6);
		put_bits(r_block, 61, y[2], 4);
		put_bits(r_block, 65, y[0], 6);
		put_bits(r_block, 71, z[0], 6);
	}
	put_bits(r_block, 77, p_pattern_index, 5);

	float error = 0;
	uint32_t pos = 82;
	for (uint32_t i = 0; i < 16; i++) {
		const uint32_t r = (pattern >> i) & 1;
		const uint32_t index = uint32_t(std::fmin(std::fmax(index_ratio(texels[i], dirs[r], pos_a[r], pos_b[r], e.is_signed) * 6.98182f + 0.00909f + 0.5f, 0.0f), 7.0f));
		const uint32_t bits = (i == 0 || i == anchor1) ? 2 : 3;
		put_bits(r_block, pos, index, bits);
		pos += bits;
		const float weight = std::floor(float(index) * 64.0f / 7.0f + 0.5f);
		for (int c = 0; c < 3; c++) {
			error += e.channel_error(texels[i][c], e.finish(u[r * 2][c], u[r * 2 + 1][c], weight));
		}
	}
	return error;
}

} // namespace

void razar_encode_bc6h_block(const float p_texels[16][3], bool p_signed, uint32_t r_block[4]) {
	Encoder e;
	e.is_signed = p_signed;
	V3 texels[16];
	for (int i = 0; i < 16; i++) {
		for (int c = 0; c < 3; c++) {
			texels[i][c] = p_texels[i][c];
		}
	}
	const float error = encode_mode11(e, texels, r_block);
	if (p_signed) {
		return;
	}

	uint32_t best_pattern = 0;
	float best_score = 3.40282e38f;
	V3 best_lo[2], best_hi[2];
	for (uint32_t p = 0; p < 32; p++) {
		V3 lo[2], hi[2];
		for (int r = 0; r < 2; r++) {
			for (int c = 0; c < 3; c++) {
				lo[r][c] = 65504.0f;
				hi[r][c] = 0.0f;
			}
		}
		for (uint32_t i = 0; i < 16; i++) {
			const uint32_t r = (PATTERNS[p] >> i) & 1;
			for (int c = 0; c < 3; c++) {
				lo[r][c] = std::fmin(lo[r][c], texels[i][c]);
				hi[r][c] = std::fmax(hi[r][c], texels[i][c]);
			}
		}
		float score = 0;
		for (uint32_t i = 0; i < 16; i++) {
			const uint32_t r = (PATTERNS[p] >> i) & 1;
			V3 axis, d;
			float len = 0;
			for (int c = 0; c < 3; c++) {
				axis[c] = hi[r][c] - lo[r][c];
				len += axis[c] * axis[c];
				d[c] = texels[i][c] - lo[r][c];
			}
			len = std::sqrt(len);
			for (int c = 0; c < 3; c++) {
				axis[c] = len > 0 ? axis[c] / len : 0;
			}
			const float along = dot(d, axis);
			score += dot(d, d) - along * along;
		}
		if (score < best_score) {
			best_score = score;
			best_pattern = p;
			best_lo[0] = lo[0];
			best_lo[1] = lo[1];
			best_hi[0] = hi[0];
			best_hi[1] = hi[1];
		}
	}
	uint32_t block2[4], block6[4];
	float error2 = encode_two_regions(e, texels, best_pattern, best_lo, best_hi, false, block2);
	const float error6 = encode_two_regions(e, texels, best_pattern, best_lo, best_hi, true, block6);
	if (error6 < error2) {
		memcpy(block2, block6, 16);
		error2 = error6;
	}
	if (error2 < error) {
		memcpy(r_block, block2, 16);
	}
}
