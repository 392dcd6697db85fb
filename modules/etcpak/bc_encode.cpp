#include "modules/etcpak/block_source.h"
#include "modules/etcpak/etc_blocks.h"

#include <cmath>

using namespace etcpak_internal;

namespace {

inline int expand565(uint16_t c, int p_channel) {
	switch (p_channel) {
		case 0: {
			const int r = (c >> 11) & 31;
			return (r << 3) | (r >> 2);
		}
		case 1: {
			const int g = (c >> 5) & 63;
			return (g << 2) | (g >> 4);
		}
		default: {
			const int b = c & 31;
			return (b << 3) | (b >> 2);
		}
	}
}

inline uint16_t pack565(const float p_c[3]) {
	const int r = clamp_int(int(std::lround(p_c[0] * 31.0f / 255.0f)), 0, 31);
	const int g = clamp_int(int(std::lround(p_c[1] * 63.0f / 255.0f)), 0, 63);
	const int b = clamp_int(int(std::lround(p_c[2] * 31.0f / 255.0f)), 0, 31);
	return uint16_t(r << 11 | g << 5 | b);
}

// Four-colour palette of two 565 end points, and the best index per pixel.
// Returns the squared error.
int bc1_indices(const uint8_t *p_pixels, uint16_t p_c0, uint16_t p_c1, uint32_t &r_indices) {
	int pal[4][3];
	for (int c = 0; c < 3; c++) {
		const int a = expand565(p_c0, c);
		const int b = expand565(p_c1, c);
		pal[0][c] = a;
		pal[1][c] = b;
		pal[2][c] = (2 * a + b) / 3;
		pal[3][c] = (a + 2 * b) / 3;
	}
	int total = 0;
	r_indices = 0;
	for (int i = 0; i < 16; i++) {
		const uint8_t *px = p_pixels + i * 4;
		int best = 0;
		int best_err = 1 << 30;
		for (int k = 0; k < 4; k++) {
			int err = 0;
			for (int c = 0; c < 3; c++) {
				const int d = px[c] - pal[k][c];
				err += d * d;
			}
			if (err < best_err) {
				best_err = err;
				best = k;
			}
		}
		total += best_err;
		r_indices |= uint32_t(best) << (i * 2);
	}
	return total;
}

// End points along the colour block's principal axis, then one least-squares
// refinement of the end points from the chosen indices.
uint64_t encode_bc1(const uint8_t *p_pixels) {
	float mean[3] = { 0, 0, 0 };
	for (int i = 0; i < 16; i++) {
		for (int c = 0; c < 3; c++) {
			mean[c] += p_pixels[i * 4 + c];
		}
	}
	for (int c = 0; c < 3; c++) {
		mean[c] /= 16.0f;
	}
	float cov[6] = { 0, 0, 0, 0, 0, 0 };
	for (int i = 0; i < 16; i++) {
		const float r = p_pixels[i * 4] - mean[0];
		const float g = p_pixels[i * 4 + 1] - mean[1];
		const float b = p_pixels[i * 4 + 2] - mean[2];
		cov[0] += r * r;
		cov[1] += r * g;
		cov[2] += r * b;
		cov[3] += g * g;
		cov[4] += g * b;
		cov[5] += b * b;
	}
	float axis[3] = { 1, 1, 1 };
	for (int it = 0; it < 8; it++) {
		const float x = cov[0] * axis[0] + cov[1] * axis[1] + cov[2] * axis[2];
		const float y = cov[1] * axis[0] + cov[3] * axis[1] + cov[4] * axis[2];
		const float z = cov[2] * axis[0] + cov[4] * axis[1] + cov[5] * axis[2];
		const float len = std::sqrt(x * x + y * y + z * z);
		if (len < 1e-6f) {
			break;
		}
		axis[0] = x / len;
		axis[1] = y / len;
		axis[2] = z / len;
	}
	float lo = 1e9f;
	float hi = -1e9f;
	for (int i = 0; i < 16; i++) {
		float t = 0;
		for (int c = 0; c < 3; c++) {
			t += (p_pixels[i * 4 + c] - mean[c]) * axis[c];
		}
		lo = t < lo ? t : lo;
		hi = t > hi ? t : hi;
	}
	float e0[3];
	float e1[3];
	for (int c = 0; c < 3; c++) {
		e0[c] = mean[c] + axis[c] * hi;
		e1[c] = mean[c] + axis[c] * lo;
	}
	uint16_t c0 = pack565(e0);
	uint16_t c1 = pack565(e1);
	uint32_t indices = 0;
	int err = bc1_indices(p_pixels, c0, c1, indices);

	// Least squares on the palette weights of the chosen indices.
	static const float weights[4] = { 1.0f, 0.0f, 2.0f / 3.0f, 1.0f / 3.0f };
	float aa = 0, ab = 0, bb = 0;
	float ax[3] = { 0, 0, 0 };
	float bx[3] = { 0, 0, 0 };
	for (int i = 0; i < 16; i++) {
		const float w = weights[(indices >> (i * 2)) & 3];
		const float v = 1.0f - w;
		aa += w * w;
		ab += w * v;
		bb += v * v;
		for (int c = 0; c < 3; c++) {
			ax[c] += w * p_pixels[i * 4 + c];
			bx[c] += v * p_pixels[i * 4 + c];
		}
	}
	const float det = aa * bb - ab * ab;
	if (std::fabs(det) > 1e-4f) {
		float r0[3];
		float r1[3];
		for (int c = 0; c < 3; c++) {
			r0[c] = (ax[c] * bb - bx[c] * ab) / det;
			r1[c] = (bx[c] * aa - ax[c] * ab) / det;
		}
		const uint16_t n0 = pack565(r0);
		const uint16_t n1 = pack565(r1);
		uint32_t n_indices = 0;
		const int n_err = bc1_indices(p_pixels, n0, n1, n_indices);
		if (n_err < err) {
			c0 = n0;
			c1 = n1;
			indices = n_indices;
			err = n_err;
		}
	}

	// Four-colour mode needs c0 > c1.
	if (c0 < c1) {
		const uint16_t t = c0;
		c0 = c1;
		c1 = t;
		indices ^= 0x55555555; // 0<->1, 2<->3
	} else if (c0 == c1) {
		indices = 0;
	}
	return uint64_t(c0) | uint64_t(c1) << 16 | uint64_t(indices) << 32;
}

// Eight-value BC4 block from one channel of the 16 pixels.
uint64_t encode_bc4(const uint8_t *p_pixels, int p_channel) {
	int lo = 255;
	int hi = 0;
	for (int i = 0; i < 16; i++) {
		const int v = p_pixels[i * 4 + p_channel];
		lo = v < lo ? v : lo;
		hi = v > hi ? v : hi;
	}
	uint64_t block = uint64_t(hi) | uint64_t(lo) << 8;
	if (hi == lo) {
		return block;
	}
	int pal[8] = { hi, lo };
	for (int k = 1; k <= 6; k++) {
		pal[k + 1] = ((7 - k) * hi + k * lo) / 7;
	}
	for (int i = 0; i < 16; i++) {
		const int v = p_pixels[i * 4 + p_channel];
		int best = 0;
		int best_err = 1 << 30;
		for (int k = 0; k < 8; k++) {
			const int d = v > pal[k] ? v - pal[k] : pal[k] - v;
			if (d < best_err) {
				best_err = d;
				best = k;
			}
		}
		block |= uint64_t(best) << (16 + i * 3);
	}
	return block;
}

} // namespace

void CompressBc1Dither(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		write_le64(p_out, encode_bc1(p_px));
		return p_out + 8;
	});
}

void CompressBc3(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		write_le64(p_out, encode_bc4(p_px, 3));
		write_le64(p_out + 8, encode_bc1(p_px));
		return p_out + 16;
	});
}

void CompressBc4(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		write_le64(p_out, encode_bc4(p_px, 0));
		return p_out + 8;
	});
}

void CompressBc5(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		write_le64(p_out, encode_bc4(p_px, 0));
		write_le64(p_out + 8, encode_bc4(p_px, 1));
		return p_out + 16;
	});
}
