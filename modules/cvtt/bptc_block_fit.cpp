#include "modules/cvtt/bptc_block_fit.h"

#include <cmath>

namespace cvtt {
namespace fit {

const uint8_t weights2[4] = { 0, 21, 43, 64 };
const uint8_t weights3[8] = { 0, 9, 18, 27, 37, 46, 55, 64 };
const uint8_t weights4[16] = { 0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64 };

float principal_endpoints(const float p_points[16][4], uint16_t p_mask, const int *p_channels, int p_count, float r_lo[4], float r_hi[4]) {
	// One pass gathers the sums and the products of the channels (in double:
	// HDR values are large and their spread may be small).
	double sum[4] = {};
	double products[4][4] = {};
	int n = 0;
	for (uint32_t rest = p_mask; rest; rest &= rest - 1) {
		const float *px = p_points[__builtin_ctz(rest)];
		n++;
		double v[4];
		for (int k = 0; k < p_count; k++) {
			v[k] = px[p_channels[k]];
			sum[k] += v[k];
		}
		for (int a = 0; a < p_count; a++) {
			for (int b = a; b < p_count; b++) {
				products[a][b] += v[a] * v[b];
			}
		}
	}
	if (n == 0) {
		for (int k = 0; k < p_count; k++) {
			r_lo[p_channels[k]] = r_hi[p_channels[k]] = 0.0f;
		}
		return 0.0f;
	}
	float mean[4] = {};
	float cov[4][4] = {};
	for (int a = 0; a < p_count; a++) {
		mean[a] = float(sum[a] / n);
		for (int b = a; b < p_count; b++) {
			cov[a][b] = cov[b][a] = float(products[a][b] - sum[a] * sum[b] / n);
		}
	}
	// Power iteration from the channel of largest spread.
	float axis[4] = {};
	int widest = 0;
	float trace = 0.0f;
	for (int k = 0; k < p_count; k++) {
		trace += cov[k][k];
		if (cov[k][k] > cov[widest][widest]) {
			widest = k;
		}
	}
	axis[widest] = 1.0f;
	for (int iter = 0; iter < 8; iter++) {
		float next[4] = {};
		float len = 0.0f;
		for (int a = 0; a < p_count; a++) {
			for (int b = 0; b < p_count; b++) {
				next[a] += cov[a][b] * axis[b];
			}
			len += next[a] * next[a];
		}
		if (len <= 1e-12f) {
			break;
		}
		len = 1.0f / std::sqrt(len);
		for (int a = 0; a < p_count; a++) {
			axis[a] = next[a] * len;
		}
	}
	float t_min = 0.0f, t_max = 0.0f, along = 0.0f;
	bool first = true;
	for (int i = 0; i < 16; i++) {
		if (!(p_mask & (1 << i))) {
			continue;
		}
		float t = 0.0f;
		for (int k = 0; k < p_count; k++) {
			t += (p_points[i][p_channels[k]] - mean[k]) * axis[k];
		}
		along += t * t;
		t_min = first || t < t_min ? t : t_min;
		t_max = first || t > t_max ? t : t_max;
		first = false;
	}
	for (int k = 0; k < p_count; k++) {
		r_lo[p_channels[k]] = mean[k] + axis[k] * t_min;
		r_hi[p_channels[k]] = mean[k] + axis[k] * t_max;
	}
	const float residual = trace - along;
	return residual > 0.0f ? residual : 0.0f;
}

bool least_squares_endpoints(const float p_points[16][4], uint16_t p_mask, const int *p_channels, int p_count, const int p_weights[16], float r_lo[4], float r_hi[4]) {
	float aa = 0.0f, ab = 0.0f, bb = 0.0f;
	float xa[4] = {}, xb[4] = {};
	for (int i = 0; i < 16; i++) {
		if (!(p_mask & (1 << i))) {
			continue;
		}
		const float t = p_weights[i] / 64.0f;
		const float s = 1.0f - t;
		aa += s * s;
		ab += s * t;
		bb += t * t;
		for (int k = 0; k < p_count; k++) {
			const float x = p_points[i][p_channels[k]];
			xa[k] += s * x;
			xb[k] += t * x;
		}
	}
	const float det = aa * bb - ab * ab;
	if (std::fabs(det) < 1e-6f) {
		return false;
	}
	for (int k = 0; k < p_count; k++) {
		r_lo[p_channels[k]] = (bb * xa[k] - ab * xb[k]) / det;
		r_hi[p_channels[k]] = (aa * xb[k] - ab * xa[k]) / det;
	}
	return true;
}

} // namespace fit
} // namespace cvtt
