#include "modules/razar/razar_blocks.h"

#include "modules/razar/razar_common.h"

#include <cmath>

namespace {

struct Vec3 {
	float x = 0, y = 0, z = 0;
	Vec3() {}
	Vec3(float p_x, float p_y, float p_z) :
			x(p_x), y(p_y), z(p_z) {}
	Vec3 operator+(const Vec3 &o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
	Vec3 operator-(const Vec3 &o) const { return Vec3(x - o.x, y - o.y, z - o.z); }
	Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
	float dot(const Vec3 &o) const { return x * o.x + y * o.y + z * o.z; }
	Vec3 floored() const { return Vec3(std::floor(x), std::floor(y), std::floor(z)); }
};

uint32_t single_colour(const Vec3 &p_c, uint32_t &r_min) {
	const uint8_t(*m5)[2] = razar_omatch5();
	const uint8_t(*m6)[2] = razar_omatch6();
	const int r = int(p_c.x), g = int(p_c.y), b = int(p_c.z);
	r_min = uint32_t(m5[r][1]) * 2048 + uint32_t(m6[g][1]) * 32 + m5[b][1];
	return uint32_t(m5[r][0]) * 2048 + uint32_t(m6[g][0]) * 32 + m5[b][0];
}

Vec3 expand565(uint32_t p_c) {
	return Vec3(std::floor(float((p_c >> 11) & 31) * 8.25f), std::floor(float((p_c >> 5) & 63) * 4.0625f), std::floor(float(p_c & 31) * 8.25f));
}

uint32_t pack565(const Vec3 &p_c) {
	const uint32_t r = uint32_t(std::floor(p_c.x * 31.0f / 255.0f + 0.5f));
	const uint32_t g = uint32_t(std::floor(p_c.y * 63.0f / 255.0f + 0.5f));
	const uint32_t b = uint32_t(std::floor(p_c.z * 31.0f / 255.0f + 0.5f));
	return r * 2048 + g * 32 + b;
}

// Texels are in 0..255.
uint32_t match_colours(const Vec3 p_texels[16], uint32_t p_max, uint32_t p_min) {
	const Vec3 c0 = expand565(p_max);
	const Vec3 c1 = expand565(p_min);
	const Vec3 palette[4] = { c0, c1, Vec3(std::floor((2 * c0.x + c1.x) / 3), std::floor((2 * c0.y + c1.y) / 3), std::floor((2 * c0.z + c1.z) / 3)),
		Vec3(std::floor((2 * c1.x + c0.x) / 3), std::floor((2 * c1.y + c0.y) / 3), std::floor((2 * c1.z + c0.z) / 3)) };
	const Vec3 dir = c0 - c1;
	float stops[4];
	for (int k = 0; k < 4; k++) {
		stops[k] = palette[k].dot(dir);
	}
	const float t0 = std::trunc((stops[1] + stops[3]) / 2);
	const float half = std::trunc((stops[3] + stops[2]) / 2);
	const float t3 = std::trunc((stops[2] + stops[0]) / 2);
	uint32_t mask = 0;
	for (int i = 15; i >= 0; i--) {
		mask <<= 2;
		const float d = p_texels[i].dot(dir);
		if (d < half) {
			mask |= d < t0 ? 1 : 3;
		} else {
			mask |= d < t3 ? 2 : 0;
		}
	}
	return mask;
}

// Returns true when the endpoints changed.
bool refine(const Vec3 p_texels[16], uint32_t p_mask, uint32_t &r_max, uint32_t &r_min) {
	const uint32_t old_max = r_max;
	const uint32_t old_min = r_min;
	if ((p_mask ^ (p_mask << 2)) < 4) {
		Vec3 sum;
		for (int i = 0; i < 16; i++) {
			sum = sum + p_texels[i];
		}
		const Vec3 avg = ((sum + Vec3(8, 8, 8)) * (1.0f / 16.0f)).floored();
		r_max = single_colour(avg, r_min);
	} else {
		static const float w1[4] = { 3, 0, 2, 1 };
		static const float prods[4] = { 589824, 2304, 262402, 66562 };
		float acc = 0;
		Vec3 at1, at2;
		uint32_t cm = p_mask;
		for (int i = 0; i < 16; i++, cm >>= 2) {
			const uint32_t s = cm & 3;
			acc += prods[s];
			at1 = at1 + p_texels[i] * w1[s];
			at2 = at2 + p_texels[i];
		}
		at2 = at2 * 3 - at1;
		const float xx = std::floor(acc / 65535.0f);
		const float yy = std::floor(std::fmod(acc, 65535.0f) / 256.0f);
		const float xy = std::fmod(acc, 256.0f);
		const float det = xx * yy - xy * xy;
		if (det == 0) {
			return false;
		}
		const float frb = (3.0f * 31.0f / 255.0f) / det;
		const float fg = frb * 63.0f / 31.0f;
		auto channel = [](float p_v, float p_f, float p_limit) {
			return std::fmin(std::fmax(std::floor(p_v * p_f + 0.5f), 0.0f), p_limit);
		};
		const Vec3 mx = at1 * yy - at2 * xy;
		const Vec3 mn = at2 * xx - at1 * xy;
		r_max = uint32_t(channel(mx.x, frb, 31)) * 2048 + uint32_t(channel(mx.y, fg, 63)) * 32 + uint32_t(channel(mx.z, frb, 31));
		r_min = uint32_t(channel(mn.x, frb, 31)) * 2048 + uint32_t(channel(mn.y, fg, 63)) * 32 + uint32_t(channel(mn.z, frb, 31));
	}
	return old_max != r_max || old_min != r_min;
}

} // namespace

void razar_encode_bc1_block(const uint8_t p_texels[16][4], uint32_t p_refinements, uint32_t r_block[2]) {
	Vec3 texels[16];
	bool single = true;
	for (int i = 0; i < 16; i++) {
		texels[i] = Vec3(p_texels[i][0], p_texels[i][1], p_texels[i][2]);
		if (p_texels[i][0] != p_texels[0][0] || p_texels[i][1] != p_texels[0][1] || p_texels[i][2] != p_texels[0][2]) {
			single = false;
		}
	}

	uint32_t max_ep = 0;
	uint32_t min_ep = 0;
	uint32_t mask = 0;
	if (single) {
		max_ep = single_colour(texels[0], min_ep);
		mask = 0xAAAAAAAA;
	} else {
		// Principal axis by power iteration on the covariance.
		Vec3 sum;
		Vec3 lo(255, 255, 255);
		Vec3 hi(0, 0, 0);
		for (int i = 0; i < 16; i++) {
			sum = sum + texels[i];
			lo = Vec3(std::fmin(lo.x, texels[i].x), std::fmin(lo.y, texels[i].y), std::fmin(lo.z, texels[i].z));
			hi = Vec3(std::fmax(hi.x, texels[i].x), std::fmax(hi.y, texels[i].y), std::fmax(hi.z, texels[i].z));
		}
		const Vec3 avg = Vec3(std::round(sum.x / 16), std::round(sum.y / 16), std::round(sum.z / 16));
		float cov[6] = { 0, 0, 0, 0, 0, 0 };
		for (int i = 0; i < 16; i++) {
			const Vec3 d = texels[i] - avg;
			cov[0] += d.x * d.x;
			cov[1] += d.x * d.y;
			cov[2] += d.x * d.z;
			cov[3] += d.y * d.y;
			cov[4] += d.y * d.z;
			cov[5] += d.z * d.z;
		}
		for (float &c : cov) {
			c /= 255.0f;
		}
		Vec3 v = hi - lo;
		for (int iter = 0; iter < 4; iter++) {
			v = Vec3(v.x * cov[0] + v.y * cov[1] + v.z * cov[2],
					v.x * cov[1] + v.y * cov[3] + v.z * cov[4],
					v.x * cov[2] + v.y * cov[4] + v.z * cov[5]);
		}
		const float m = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
		if (m < 4.0f) {
			v = Vec3(299, 587, 114);
		} else {
			v = Vec3(std::trunc(v.x * 512 / m), std::trunc(v.y * 512 / m), std::trunc(v.z * 512 / m));
		}
		int min_i = 0;
		int max_i = 0;
		float min_d = texels[0].dot(v);
		float max_d = min_d;
		for (int i = 1; i < 16; i++) {
			const float d = texels[i].dot(v);
			if (d < min_d) {
				min_d = d;
				min_i = i;
			}
			if (d > max_d) {
				max_d = d;
				max_i = i;
			}
		}
		max_ep = pack565(texels[max_i]);
		min_ep = pack565(texels[min_i]);
		mask = max_ep != min_ep ? match_colours(texels, max_ep, min_ep) : 0;

		for (uint32_t round = 0; round < p_refinements; round++) {
			const uint32_t last_mask = mask;
			if (refine(texels, mask, max_ep, min_ep)) {
				if (max_ep != min_ep) {
					mask = match_colours(texels, max_ep, min_ep);
				} else {
					mask = 0;
					break;
				}
			}
			if (mask == last_mask) {
				break;
			}
		}
	}

	if (max_ep < min_ep) {
		const uint32_t t = max_ep;
		max_ep = min_ep;
		min_ep = t;
		mask ^= 0x55555555;
	}
	r_block[0] = max_ep | (min_ep << 16);
	r_block[1] = mask;
}

void razar_encode_bc4_block(const uint8_t p_values[16], uint32_t r_block[2]) {
	int mn = 255;
	int mx = 0;
	for (int i = 0; i < 16; i++) {
		mn = p_values[i] < mn ? p_values[i] : mn;
		mx = p_values[i] > mx ? p_values[i] : mx;
	}
	const int dist = mx - mn;
	const int bias = (dist < 8 ? dist - 1 : dist / 2 + 2) - 7 * mn;
	uint64_t mask = 0;
	for (int i = 0; i < 16; i++) {
		int a = 7 * p_values[i] + bias;
		int index = 0;
		if (a >= 4 * dist) {
			index = 4;
			a -= 4 * dist;
		}
		if (a >= 2 * dist) {
			index += 2;
			a -= 2 * dist;
		}
		if (a >= dist) {
			index += 1;
		}
		index = (-index) & 7;
		if (index < 2) {
			index ^= 1;
		}
		mask |= uint64_t(index) << (16 + 3 * i);
	}
	r_block[0] = uint32_t(mx) | (uint32_t(mn) << 8) | uint32_t(mask & 0xFFFFFFFF);
	r_block[1] = uint32_t(mask >> 32);
}

void razar_unpack_rgb8(const uint32_t *p_words, uint32_t p_index, uint8_t r_rgb[3]) {
	const uint32_t t = p_index;
	const uint32_t d = t - t / 4;
	auto byte = [&](uint32_t p_word, int p_byte) {
		return uint8_t((p_words[p_word] >> (8 * p_byte)) & 0xFF);
	};
	switch ((3 * t) % 4) {
		case 0:
			r_rgb[0] = byte(d, 0);
			r_rgb[1] = byte(d, 1);
			r_rgb[2] = byte(d, 2);
			break;
		case 1:
			r_rgb[0] = byte(d - 1, 1);
			r_rgb[1] = byte(d - 1, 2);
			r_rgb[2] = byte(d - 1, 3);
			break;
		case 2:
			r_rgb[0] = byte(d - 1, 2);
			r_rgb[1] = byte(d - 1, 3);
			r_rgb[2] = byte(d, 0);
			break;
		default:
			r_rgb[0] = byte(d - 1, 3);
			r_rgb[1] = byte(d, 0);
			r_rgb[2] = byte(d, 1);
			break;
	}
}

void razar_unpack_rgb16(const uint32_t *p_words, uint32_t p_index, uint16_t r_rgb[3]) {
	const uint32_t t = p_index;
	const uint32_t d = t + t / 2;
	auto half = [&](uint32_t p_word, int p_high) {
		return uint16_t(p_high ? p_words[p_word] >> 16 : p_words[p_word] & 0xFFFF);
	};
	if ((3 * t) % 2 == 0) {
		r_rgb[0] = half(d, 0);
		r_rgb[1] = half(d, 1);
		r_rgb[2] = half(d + 1, 0);
	} else {
		r_rgb[0] = half(d, 1);
		r_rgb[1] = half(d + 1, 0);
		r_rgb[2] = half(d + 1, 1);
	}
}
