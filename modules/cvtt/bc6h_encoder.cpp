// BC6H block encoder. Every block is tried in the one-region modes (4-bit
// indices; endpoints stored as they are or as a base and differences) and,
// over the partitions whose two lines fit best, in the ten two-region modes
// (3-bit indices). The smallest error wins. Values are fitted on their
// half-float bit patterns, which the format interpolates linearly.

#include "modules/bcdec/bc6h_modes.h"
#include "modules/bcdec/bptc_partitions.h"
#include "modules/cvtt/bptc_block_fit.h"
#include "modules/cvtt/bptc_kernels.h"

#include <cfloat>
#include <cmath>

namespace cvtt {

using namespace fit;

namespace {

const int MAX_HALF = 0x7BFF; // Largest finite half.
const int TWO_REGION_PARTITIONS = 32;
const int PARTITION_CANDIDATES = 3;
const int REFINE_ROUNDS = 2;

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

void code_range(int p_precision, bool p_signed, int &r_lo, int &r_hi) {
	r_lo = p_signed ? -((1 << (p_precision - 1)) - 1) : 0;
	r_hi = p_signed ? (1 << (p_precision - 1)) - 1 : (1 << p_precision) - 1;
}

int decoded(int p_q, int p_precision, bool p_signed) {
	return bc6h_finish(bc6h_unquantize(p_q, p_precision, p_signed), p_signed);
}

// The stored value of `p_precision` bits that decodes closest to `p_value`.
int quantize(float p_value, int p_precision, bool p_signed) {
	int lo, hi;
	code_range(p_precision, p_signed, lo, hi);
	const float scale = float(1 << (16 - p_precision)) * 31.0f / (p_signed ? 32.0f : 64.0f);
	int q = int(std::lround(p_value / scale));
	q = q < lo ? lo : (q > hi ? hi : q);
	int best = q;
	float best_d = std::fabs(decoded(q, p_precision, p_signed) - p_value);
	for (int alt = q - 1; alt <= q + 1; alt += 2) {
		if (alt < lo || alt > hi) {
			continue;
		}
		const float d = std::fabs(decoded(alt, p_precision, p_signed) - p_value);
		if (d < best_d) {
			best_d = d;
			best = alt;
		}
	}
	return best;
}

struct Block {
	float points[16][4];
	float weights[3];
	bool is_signed;
};

// A partition: the texel mask and the anchor texel of each region.
struct Shape {
	int partition; // -1 for one region.
	int regions;
	uint16_t masks[2];
	int anchors[2];
};

Shape make_shape(int p_partition) {
	Shape s;
	s.partition = p_partition;
	if (p_partition < 0) {
		s.regions = 1;
		s.masks[0] = 0xFFFF;
		s.masks[1] = 0;
		s.anchors[0] = s.anchors[1] = 0;
		return s;
	}
	s.regions = 2;
	s.masks[1] = bptc_partition_masks2[p_partition];
	s.masks[0] = uint16_t(~s.masks[1] & 0xFFFF);
	s.anchors[0] = 0;
	s.anchors[1] = bptc_anchors2[p_partition];
	return s;
}

struct Fit {
	int mode = 0;
	int q[4][3] = {}; // Stored endpoints (full values), two per region.
	uint8_t index[16] = {};
	float error = FLT_MAX;
};

// Float endpoints, two per region.
struct Ends {
	float e[4][4];
};

// Puts each region's anchor texel nearer its first endpoint, so that its
// index can drop the top bit without swapping stored endpoints.
void orient(const Block &p_block, const Shape &p_shape, Ends &r_ends) {
	for (int r = 0; r < p_shape.regions; r++) {
		float *a = r_ends.e[r * 2];
		float *b = r_ends.e[r * 2 + 1];
		const float *px = p_block.points[p_shape.anchors[r]];
		float along = 0.0f, len = 0.0f;
		for (int c = 0; c < 3; c++) {
			along += (px[c] - a[c]) * (b[c] - a[c]);
			len += (b[c] - a[c]) * (b[c] - a[c]);
		}
		if (along > 0.5f * len) {
			for (int c = 0; c < 3; c++) {
				const float t = a[c];
				a[c] = b[c];
				b[c] = t;
			}
		}
	}
}

void evaluate(const Block &p_block, const Shape &p_shape, Fit &r_fit) {
	const BC6HMode &mode = bc6h_modes[r_fit.mode];
	const int index_bits = p_shape.regions == 2 ? 3 : 4;
	const int n = 1 << index_bits;
	const uint8_t *w = p_shape.regions == 2 ? weights3 : weights4;
	int palette[2][16][3];
	for (int r = 0; r < p_shape.regions; r++) {
		for (int c = 0; c < 3; c++) {
			const int a = bc6h_unquantize(r_fit.q[r * 2][c], mode.precision, p_block.is_signed);
			const int b = bc6h_unquantize(r_fit.q[r * 2 + 1][c], mode.precision, p_block.is_signed);
			for (int j = 0; j < n; j++) {
				palette[r][j][c] = bc6h_finish(interpolate(a, b, w[j]), p_block.is_signed);
			}
		}
	}
	r_fit.error = 0.0f;
	for (int i = 0; i < 16; i++) {
		const int r = (p_shape.masks[1] >> i) & 1;
		// An anchor's index has no top bit.
		const int limit = i == p_shape.anchors[r] ? n / 2 : n;
		float best = FLT_MAX;
		int best_j = 0;
		for (int j = 0; j < limit; j++) {
			float e = 0.0f;
			for (int c = 0; c < 3; c++) {
				const float d = p_block.points[i][c] - palette[r][j][c];
				e += p_block.weights[c] * d * d;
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

// Quantises the endpoints for every mode of the shape's region count and
// keeps the best result in `r_best`.
void try_modes(const Block &p_block, const Shape &p_shape, const Ends &p_ends, int p_only_mode, Fit &r_best) {
	const int first = p_only_mode >= 0 ? p_only_mode : (p_shape.regions == 2 ? 0 : 10);
	const int last = p_only_mode >= 0 ? p_only_mode : (p_shape.regions == 2 ? 9 : 13);
	for (int m = first; m <= last; m++) {
		const BC6HMode &mode = bc6h_modes[m];
		Fit fit;
		fit.mode = m;
		for (int e = 0; e < p_shape.regions * 2; e++) {
			for (int c = 0; c < 3; c++) {
				int q = quantize(p_ends.e[e][c], mode.precision, p_block.is_signed);
				if (mode.transformed && e > 0) {
					// Differences from the base move in as far as they must.
					const int low = -(1 << (mode.delta_bits[c] - 1));
					const int high = (1 << (mode.delta_bits[c] - 1)) - 1;
					int delta = q - fit.q[0][c];
					delta = delta < low ? low : (delta > high ? high : delta);
					q = fit.q[0][c] + delta;
				}
				fit.q[e][c] = q;
			}
		}
		evaluate(p_block, p_shape, fit);
		if (fit.error < r_best.error) {
			r_best = fit;
		}
	}
}

// Fits one line per region, tries every mode, then refits the lines by least
// squares over the chosen indices while that helps. A mode other than -1
// restricts the search to it.
Fit fit_shape(const Block &p_block, const Shape &p_shape, int p_only_mode = -1) {
	static const int rgb[3] = { 0, 1, 2 };
	Ends ends = {};
	for (int r = 0; r < p_shape.regions; r++) {
		principal_endpoints(p_block.points, p_shape.masks[r], rgb, 3, ends.e[r * 2], ends.e[r * 2 + 1]);
	}
	orient(p_block, p_shape, ends);
	Fit best;
	try_modes(p_block, p_shape, ends, p_only_mode, best);
	const uint8_t *w = p_shape.regions == 2 ? weights3 : weights4;
	for (int round = 0; round < REFINE_ROUNDS && best.error > 0.0f; round++) {
		int point_weights[16];
		for (int i = 0; i < 16; i++) {
			point_weights[i] = w[best.index[i]];
		}
		bool moved = false;
		for (int r = 0; r < p_shape.regions; r++) {
			moved |= least_squares_endpoints(p_block.points, p_shape.masks[r], rgb, 3, point_weights, ends.e[r * 2], ends.e[r * 2 + 1]);
		}
		if (!moved) {
			break;
		}
		orient(p_block, p_shape, ends);
		const float before = best.error;
		// The refit serves every one-region mode (they differ in reach), but
		// only the two-region mode that won.
		try_modes(p_block, p_shape, ends, p_shape.regions == 2 ? best.mode : p_only_mode, best);
		if (!(best.error < before)) {
			break;
		}
	}
	return best;
}

void put_block(const Fit &p_fit, const Shape &p_shape, uint8_t *p_out) {
	const BC6HMode &mode = bc6h_modes[p_fit.mode];
	const BC6HLayout &layout = bc6h_layouts()[p_fit.mode];
	int stored[12] = {};
	for (int e = 0; e < p_shape.regions * 2; e++) {
		for (int c = 0; c < 3; c++) {
			const bool delta = mode.transformed && e > 0;
			const int value = delta ? p_fit.q[e][c] - p_fit.q[0][c] : p_fit.q[e][c];
			const int bits = delta ? mode.delta_bits[c] : mode.precision;
			stored[e * 3 + c] = int(uint32_t(value) & ((uint32_t(1) << bits) - 1));
		}
	}
	BitWriter out;
	out.put(bc6h_mode_codes[p_fit.mode], bc6h_mode_code_bits(p_fit.mode));
	for (int f = 0; f < layout.count; f++) {
		const BC6HField &field = layout.fields[f];
		const int step = field.first <= field.last ? 1 : -1;
		for (int b = field.first;; b += step) {
			out.put(uint32_t(stored[field.value]) >> b, 1);
			if (b == field.last) {
				break;
			}
		}
	}
	if (p_shape.regions == 2) {
		out.put(uint32_t(p_shape.partition), 5);
	}
	const int index_bits = p_shape.regions == 2 ? 3 : 4;
	for (int i = 0; i < 16; i++) {
		const int r = (p_shape.masks[1] >> i) & 1;
		out.put(p_fit.index[i], index_bits - (i == p_shape.anchors[r] ? 1 : 0));
	}
	out.store(p_out);
}

Block make_block(const PixelBlockF16 &p_pixels, const Options &p_options, bool p_signed) {
	Block block;
	block.is_signed = p_signed;
	for (int i = 0; i < 16; i++) {
		for (int c = 0; c < 3; c++) {
			block.points[i][c] = float(half_to_scale(p_pixels.m_pixels[i][c], p_signed));
		}
		block.points[i][3] = 0.0f;
	}
	const bool uniform = (p_options.flags & Flags::Uniform) != 0;
	block.weights[0] = uniform ? 1.0f : p_options.redWeight;
	block.weights[1] = uniform ? 1.0f : p_options.greenWeight;
	block.weights[2] = uniform ? 1.0f : p_options.blueWeight;
	return block;
}

// Sums and channel products of a set of texels.
struct Moments {
	double n = 0.0;
	double sum[3] = {};
	double product[3][3] = {};

	void add(const float *p_point) {
		n += 1.0;
		for (int a = 0; a < 3; a++) {
			sum[a] += p_point[a];
			for (int b = 0; b < 3; b++) {
				product[a][b] += double(p_point[a]) * p_point[b];
			}
		}
	}
	Moments minus(const Moments &p_other) const {
		Moments m;
		m.n = n - p_other.n;
		for (int a = 0; a < 3; a++) {
			m.sum[a] = sum[a] - p_other.sum[a];
			for (int b = 0; b < 3; b++) {
				m.product[a][b] = product[a][b] - p_other.product[a][b];
			}
		}
		return m;
	}
	// The squared distance of the texels from their main axis, plus the
	// rounding expected when texels spread evenly along it take 8 steps.
	float line_score() const {
		if (n <= 0.0) {
			return 0.0f;
		}
		double cov[3][3];
		double trace = 0.0;
		for (int a = 0; a < 3; a++) {
			for (int b = 0; b < 3; b++) {
				cov[a][b] = product[a][b] - sum[a] * sum[b] / n;
			}
			trace += cov[a][a];
		}
		// Power iteration from the channel of largest spread.
		const int widest = cov[0][0] >= cov[1][1] ? (cov[0][0] >= cov[2][2] ? 0 : 2) : (cov[1][1] >= cov[2][2] ? 1 : 2);
		double axis[3] = {};
		axis[widest] = 1.0;
		for (int iter = 0; iter < 6; iter++) {
			double next[3];
			for (int a = 0; a < 3; a++) {
				next[a] = cov[a][0] * axis[0] + cov[a][1] * axis[1] + cov[a][2] * axis[2];
			}
			const double len = next[0] * next[0] + next[1] * next[1] + next[2] * next[2];
			if (len <= 1e-12) {
				break;
			}
			const double scale = 1.0 / std::sqrt(len);
			for (int a = 0; a < 3; a++) {
				axis[a] = next[a] * scale;
			}
		}
		double along = 0.0;
		for (int a = 0; a < 3; a++) {
			along += axis[a] * (cov[a][0] * axis[0] + cov[a][1] * axis[1] + cov[a][2] * axis[2]);
		}
		const double residual = trace - along > 0.0 ? trace - along : 0.0;
		return float(residual + along / 49.0);
	}
};

void encode_block(uint8_t *p_out, const PixelBlockF16 &p_pixels, const Options &p_options, bool p_signed) {
	const Block block = make_block(p_pixels, p_options, p_signed);
	Shape best_shape = make_shape(-1);
	Fit best = fit_shape(block, best_shape);
	if (best.error > 0.0f) {
		// Rank the partitions by how far their texels lie from one line per
		// region, plus the expected rounding to the 8 steps along each line
		// (so that collinear texels still favour short lines). Sums of a
		// region's texels give its spread; the other region's are the rest.
		Moments all;
		for (int i = 0; i < 16; i++) {
			all.add(block.points[i]);
		}
		float scores[TWO_REGION_PARTITIONS];
		for (int p = 0; p < TWO_REGION_PARTITIONS; p++) {
			Moments one;
			for (uint32_t rest = bptc_partition_masks2[p]; rest; rest &= rest - 1) {
				one.add(block.points[__builtin_ctz(rest)]);
			}
			scores[p] = one.line_score() + all.minus(one).line_score();
		}
		for (int k = 0; k < PARTITION_CANDIDATES && best.error > 0.0f; k++) {
			int p = -1;
			for (int q = 0; q < TWO_REGION_PARTITIONS; q++) {
				if (scores[q] >= 0.0f && (p < 0 || scores[q] < scores[p])) {
					p = q;
				}
			}
			scores[p] = -1.0f;
			const Shape shape = make_shape(p);
			const Fit fit = fit_shape(block, shape);
			if (fit.error < best.error) {
				best = fit;
				best_shape = shape;
			}
		}
	}
	put_block(best, best_shape, p_out);
}

} // namespace

namespace Kernels {

float EncodeBC6HBlockInMode(uint8_t *p_output, const PixelBlockF16 &p_block, const Options &p_options, bool p_signed, int p_mode, int p_partition) {
	if (p_mode < 0 || p_mode > 13) {
		return -1.0f;
	}
	const Shape shape = make_shape(bc6h_modes[p_mode].regions == 2 ? (p_partition & (TWO_REGION_PARTITIONS - 1)) : -1);
	const Fit fit = fit_shape(make_block(p_block, p_options, p_signed), shape, p_mode);
	put_block(fit, shape, p_output);
	return fit.error;
}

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
