// BC7 block encoder. Every block is tried as mode 6 (one RGBA line, 4-bit
// indices) and modes 4 and 5 (colour and alpha on lines of their own, with
// any channel rotated into the alpha line); opaque
// blocks also as modes 1 and 3 (two RGB lines) and 0 and 2 (three), blocks
// with alpha as mode 7 (two RGBA lines), over the partitions whose lines fit
// best. The smallest error wins.

#include "modules/bcdec/bptc_partitions.h"
#include "modules/cvtt/bptc_block_fit.h"
#include "modules/cvtt/bptc_kernels.h"

#include <cfloat>
#include <cmath>

namespace cvtt {

using namespace fit;

namespace {

enum class PBit {
	NONE,
	UNIQUE, // One per endpoint.
	SHARED, // One for both endpoints of a subset.
};

// How a line's endpoints are stored: bits per channel and the p-bit kind.
struct Quant {
	int bits;
	PBit pbit;
};

struct Context {
	float points[16][4];
	float weights[4];
	bool pin_alpha; // Alpha 0 and 255 kept exactly.
	bool polish = false; // Also nudge the stored endpoints one step at a time.
};

struct LineFit {
	int code[2][4] = {}; // Stored endpoint bits per channel.
	int pbit[2] = {};
	int value[2][4] = {}; // Decoded 8-bit endpoints.
	uint8_t index[16] = {};
	float error = FLT_MAX;
};

const int RGBA[4] = { 0, 1, 2, 3 };
const int RGB[3] = { 0, 1, 2 };
const int ALPHA[1] = { 3 };

int clamp_int(int p_v, int p_lo, int p_hi) {
	return p_v < p_lo ? p_lo : (p_v > p_hi ? p_hi : p_v);
}

// Widens a value of `p_bits` bits to 8 by repeating its top bits.
int expand(int p_value, int p_bits) {
	p_value <<= 8 - p_bits;
	return (p_value | (p_value >> p_bits)) & 0xFF;
}

const uint8_t *weights_for(int p_bits) {
	return p_bits == 2 ? weights2 : (p_bits == 3 ? weights3 : weights4);
}

bool has_channel(const int *p_channels, int p_count, int p_channel) {
	for (int k = 0; k < p_count; k++) {
		if (p_channels[k] == p_channel) {
			return true;
		}
	}
	return false;
}

// Chooses the best index of each masked point for decoded endpoints;
// returns the weighted squared error.
float assign_indices(const Context &p_ctx, uint16_t p_mask, const int *p_channels, int p_count, int p_bits, LineFit &r_fit) {
	const int n = 1 << p_bits;
	const uint8_t *w = weights_for(p_bits);
	int palette[16][4];
	for (int j = 0; j < n; j++) {
		for (int k = 0; k < p_count; k++) {
			const int c = p_channels[k];
			palette[j][c] = interpolate(r_fit.value[0][c], r_fit.value[1][c], w[j]);
		}
	}
	const bool pin = p_ctx.pin_alpha && has_channel(p_channels, p_count, 3);
	float total = 0.0f;
	for (int i = 0; i < 16; i++) {
		if (!(p_mask & (1 << i))) {
			continue;
		}
		const float *px = p_ctx.points[i];
		// A pinned alpha may only use entries that reproduce it, if any do.
		int pinned = -1;
		if (pin && (px[3] == 0.0f || px[3] == 255.0f)) {
			for (int j = 0; j < n; j++) {
				if (palette[j][3] == int(px[3])) {
					pinned = int(px[3]);
					break;
				}
			}
		}
		float best = FLT_MAX;
		int best_j = 0;
		for (int j = 0; j < n; j++) {
			if (pinned >= 0 && palette[j][3] != pinned) {
				continue;
			}
			float e = 0.0f;
			for (int k = 0; k < p_count; k++) {
				const int c = p_channels[k];
				const float d = px[c] - palette[j][c];
				e += p_ctx.weights[c] * d * d;
			}
			if (e < best) {
				best = e;
				best_j = j;
			}
		}
		r_fit.index[i] = uint8_t(best_j);
		total += best;
	}
	return total;
}

void quantize(float p_value, Quant p_quant, int p_pbit, int &r_code, int &r_value) {
	const int max_code = (1 << p_quant.bits) - 1;
	if (p_quant.pbit == PBit::NONE) {
		int code = clamp_int(int(std::lround(p_value * max_code / 255.0f)), 0, max_code);
		int value = expand(code, p_quant.bits);
		for (int alt = code - 1; alt <= code + 1; alt += 2) {
			if (alt >= 0 && alt <= max_code && std::fabs(expand(alt, p_quant.bits) - p_value) < std::fabs(value - p_value)) {
				code = alt;
				value = expand(alt, p_quant.bits);
			}
		}
		r_code = code;
		r_value = value;
		return;
	}
	const int precision = p_quant.bits + 1;
	const float scaled = p_value * ((1 << precision) - 1) / 255.0f;
	int code = clamp_int(int(std::lround((scaled - p_pbit) * 0.5f)), 0, max_code);
	int value = expand(code * 2 + p_pbit, precision);
	for (int alt = code - 1; alt <= code + 1; alt += 2) {
		if (alt >= 0 && alt <= max_code) {
			const int alt_value = expand(alt * 2 + p_pbit, precision);
			if (std::fabs(alt_value - p_value) < std::fabs(value - p_value)) {
				code = alt;
				value = alt_value;
			}
		}
	}
	r_code = code;
	r_value = value;
}

// Quantises float endpoints in every allowed way and keeps the best result
// in `r_best`.
void try_endpoints(const Context &p_ctx, uint16_t p_mask, const int *p_channels, int p_count, int p_bits, Quant p_quant, const float p_lo[4], const float p_hi[4], LineFit &r_best) {
	float lo[4] = {}, hi[4] = {};
	for (int k = 0; k < p_count; k++) {
		const int c = p_channels[k];
		lo[c] = p_lo[c];
		hi[c] = p_hi[c];
	}
	// With alpha pinned, the line reaches 0 and 255 exactly where the points do.
	int pin_end[2] = { -1, -1 };
	if (p_ctx.pin_alpha && has_channel(p_channels, p_count, 3)) {
		bool has_0 = false, has_255 = false;
		for (int i = 0; i < 16; i++) {
			if (p_mask & (1 << i)) {
				has_0 |= p_ctx.points[i][3] == 0.0f;
				has_255 |= p_ctx.points[i][3] == 255.0f;
			}
		}
		const int low_end = lo[3] <= hi[3] ? 0 : 1;
		if (has_0) {
			(low_end == 0 ? lo : hi)[3] = 0.0f;
			pin_end[low_end] = 0;
		}
		if (has_255) {
			(low_end == 0 ? hi : lo)[3] = 255.0f;
			pin_end[1 - low_end] = 255;
		}
	}
	const int combos = p_quant.pbit == PBit::UNIQUE ? 4 : (p_quant.pbit == PBit::SHARED ? 2 : 1);
	for (int combo = 0; combo < combos; combo++) {
		LineFit fit;
		bool usable = true;
		for (int e = 0; e < 2; e++) {
			const float *src = e == 0 ? lo : hi;
			const int p = p_quant.pbit == PBit::UNIQUE ? (combo >> e) & 1 : combo;
			fit.pbit[e] = p_quant.pbit == PBit::NONE ? 0 : p;
			for (int k = 0; k < p_count; k++) {
				const int c = p_channels[k];
				quantize(src[c], p_quant, fit.pbit[e], fit.code[e][c], fit.value[e][c]);
			}
			if (pin_end[e] >= 0 && fit.value[e][3] != pin_end[e]) {
				usable = false;
			}
		}
		if (!usable) {
			continue;
		}
		fit.error = assign_indices(p_ctx, p_mask, p_channels, p_count, p_bits, fit);
		if (fit.error < r_best.error) {
			r_best = fit;
		}
	}
}

// Moves each stored endpoint channel one code up or down while that lowers
// the error; a least-squares line rounds every channel on its own, which
// leaves ramps across two directions a step or two off.
void polish_endpoints(const Context &p_ctx, uint16_t p_mask, const int *p_channels, int p_count, int p_bits, Quant p_quant, LineFit &r_fit) {
	const int max_code = (1 << p_quant.bits) - 1;
	const bool keep_alpha = p_ctx.pin_alpha;
	for (int pass = 0; pass < 4; pass++) {
		bool improved = false;
		for (int e = 0; e < 2; e++) {
			for (int k = 0; k < p_count; k++) {
				const int c = p_channels[k];
				if (c == 3 && keep_alpha) {
					continue;
				}
				for (int step = -1; step <= 1; step += 2) {
					const int code = r_fit.code[e][c] + step;
					if (code < 0 || code > max_code) {
						continue;
					}
					LineFit trial = r_fit;
					trial.code[e][c] = code;
					trial.value[e][c] = p_quant.pbit == PBit::NONE ? expand(code, p_quant.bits) : expand(code * 2 + trial.pbit[e], p_quant.bits + 1);
					trial.error = assign_indices(p_ctx, p_mask, p_channels, p_count, p_bits, trial);
					if (trial.error < r_fit.error) {
						r_fit = trial;
						improved = true;
					}
				}
			}
		}
		if (!improved || r_fit.error == 0.0f) {
			break;
		}
	}
}

LineFit fit_line(const Context &p_ctx, uint16_t p_mask, const int *p_channels, int p_count, int p_bits, Quant p_quant, int p_refine_rounds) {
	float lo[4] = {}, hi[4] = {};
	principal_endpoints(p_ctx.points, p_mask, p_channels, p_count, lo, hi);
	LineFit best;
	try_endpoints(p_ctx, p_mask, p_channels, p_count, p_bits, p_quant, lo, hi, best);
	if (best.error == FLT_MAX) {
		// Pinning ruled out every p-bit choice: fit without it.
		Context loose = p_ctx;
		loose.pin_alpha = false;
		try_endpoints(loose, p_mask, p_channels, p_count, p_bits, p_quant, lo, hi, best);
		return best;
	}
	const uint8_t *w = weights_for(p_bits);
	for (int round = 0; round < p_refine_rounds && best.error > 0.0f; round++) {
		int point_weights[16];
		for (int i = 0; i < 16; i++) {
			point_weights[i] = w[best.index[i]];
		}
		if (!least_squares_endpoints(p_ctx.points, p_mask, p_channels, p_count, point_weights, lo, hi)) {
			break;
		}
		const float before = best.error;
		try_endpoints(p_ctx, p_mask, p_channels, p_count, p_bits, p_quant, lo, hi, best);
		if (!(best.error < before)) {
			break;
		}
	}
	if (p_ctx.polish) {
		polish_endpoints(p_ctx, p_mask, p_channels, p_count, p_bits, p_quant, best);
	}
	return best;
}

// Makes the index of the anchor texel start with a zero bit by swapping the
// endpoints of its line.
void fix_anchor(LineFit &r_fit, uint16_t p_mask, int p_anchor, int p_bits) {
	const int n = 1 << p_bits;
	if (r_fit.index[p_anchor] < n / 2) {
		return;
	}
	for (int c = 0; c < 4; c++) {
		const int code = r_fit.code[0][c];
		r_fit.code[0][c] = r_fit.code[1][c];
		r_fit.code[1][c] = code;
		const int value = r_fit.value[0][c];
		r_fit.value[0][c] = r_fit.value[1][c];
		r_fit.value[1][c] = value;
	}
	const int p = r_fit.pbit[0];
	r_fit.pbit[0] = r_fit.pbit[1];
	r_fit.pbit[1] = p;
	for (int i = 0; i < 16; i++) {
		if (p_mask & (1 << i)) {
			r_fit.index[i] = uint8_t(n - 1 - r_fit.index[i]);
		}
	}
}

// A whole block candidate: the bits and the error.
struct Candidate {
	BitWriter bits;
	float error = FLT_MAX;
	// What produced it, to fit it again with polishing.
	int mode = -1;
	int partition = 0;
	int rotation = 0;
	int selection = 0;
};

void put_indices(BitWriter &r_bits, const LineFit &p_fit, int p_bits) {
	r_bits.put(p_fit.index[0], p_bits - 1);
	for (int i = 1; i < 16; i++) {
		r_bits.put(p_fit.index[i], p_bits);
	}
}

void try_mode6(const Context &p_ctx, const BC7EncodingPlan &p_plan, Candidate &r_best) {
	LineFit fit = fit_line(p_ctx, 0xFFFF, RGBA, 4, 4, { 7, PBit::UNIQUE }, p_plan.refineRounds);
	if (!(fit.error < r_best.error)) {
		return;
	}
	fix_anchor(fit, 0xFFFF, 0, 4);
	Candidate c;
	c.error = fit.error;
	c.mode = 6;
	c.bits.put(1 << 6, 7);
	for (int ch = 0; ch < 4; ch++) {
		c.bits.put(fit.code[0][ch], 7);
		c.bits.put(fit.code[1][ch], 7);
	}
	c.bits.put(fit.pbit[0], 1);
	c.bits.put(fit.pbit[1], 1);
	put_indices(c.bits, fit, 4);
	r_best = c;
}

// Modes 4 and 5: colour and alpha on lines of their own, each with its own
// indices. A rotation swaps alpha with one colour channel first, so that
// channel gets the separate line; mode 4's selection bit gives colour the
// 3-bit indices instead of alpha.
void try_separate(const Context &p_ctx, const BC7EncodingPlan &p_plan, int p_mode, int p_rotation, int p_selection, Candidate &r_best) {
	Context ctx = p_ctx;
	const int swapped = p_rotation - 1;
	if (p_rotation) {
		for (int i = 0; i < 16; i++) {
			const float v = ctx.points[i][swapped];
			ctx.points[i][swapped] = ctx.points[i][3];
			ctx.points[i][3] = v;
		}
		const float w = ctx.weights[swapped];
		ctx.weights[swapped] = ctx.weights[3];
		ctx.weights[3] = w;
		// Pinned alpha now sits on the colour line; checked below.
		ctx.pin_alpha = false;
	}
	const bool mode4 = p_mode == 4;
	const int colour_index_bits = mode4 && p_selection ? 3 : 2;
	const int alpha_index_bits = mode4 ? (p_selection ? 2 : 3) : 2;
	const Quant colour_quant = { mode4 ? 5 : 7, PBit::NONE };
	const Quant alpha_quant = { mode4 ? 6 : 8, PBit::NONE };
	LineFit colour = fit_line(ctx, 0xFFFF, RGB, 3, colour_index_bits, colour_quant, p_plan.refineRounds);
	if (!(colour.error < r_best.error)) {
		return;
	}
	LineFit alpha = fit_line(ctx, 0xFFFF, ALPHA, 1, alpha_index_bits, alpha_quant, p_plan.refineRounds);
	if (!(colour.error + alpha.error < r_best.error)) {
		return;
	}
	if (p_rotation && p_ctx.pin_alpha) {
		const uint8_t *w = weights_for(colour_index_bits);
		for (int i = 0; i < 16; i++) {
			const float a = p_ctx.points[i][3];
			if ((a == 0.0f || a == 255.0f) && interpolate(colour.value[0][swapped], colour.value[1][swapped], w[colour.index[i]]) != int(a)) {
				return;
			}
		}
	}
	fix_anchor(colour, 0xFFFF, 0, colour_index_bits);
	fix_anchor(alpha, 0xFFFF, 0, alpha_index_bits);
	Candidate c;
	c.error = colour.error + alpha.error;
	c.mode = p_mode;
	c.rotation = p_rotation;
	c.selection = p_selection;
	c.bits.put(1 << p_mode, p_mode + 1);
	c.bits.put(p_rotation, 2);
	if (mode4) {
		c.bits.put(p_selection, 1);
	}
	for (int ch = 0; ch < 3; ch++) {
		c.bits.put(colour.code[0][ch], colour_quant.bits);
		c.bits.put(colour.code[1][ch], colour_quant.bits);
	}
	c.bits.put(alpha.code[0][3], alpha_quant.bits);
	c.bits.put(alpha.code[1][3], alpha_quant.bits);
	// The 2-bit set comes first: colour's unless the selection bit gives it to alpha.
	const LineFit &first = p_selection ? alpha : colour;
	const LineFit &second = p_selection ? colour : alpha;
	put_indices(c.bits, first, 2);
	put_indices(c.bits, second, mode4 ? 3 : 2);
	r_best = c;
}

// The texel masks and anchors of a partition of 2 or 3 subsets.
void partition_masks(int p_subsets, int p_partition, uint16_t r_masks[3], int r_anchors[3]) {
	if (p_subsets == 2) {
		const uint16_t mask1 = bptc_partition_masks2[p_partition];
		r_masks[0] = uint16_t(~mask1 & 0xFFFF);
		r_masks[1] = mask1;
		r_anchors[0] = 0;
		r_anchors[1] = bptc_anchors2[p_partition];
		return;
	}
	r_masks[0] = r_masks[1] = r_masks[2] = 0;
	for (int i = 0; i < 16; i++) {
		r_masks[bptc_partition_subsets3[p_partition][i]] |= uint16_t(1 << i);
	}
	r_anchors[0] = 0;
	r_anchors[1] = bptc_anchors3_second[p_partition];
	r_anchors[2] = bptc_anchors3_third[p_partition];
}

// Modes 0, 1, 2, 3 and 7: one line per subset of a partition.
void try_partitioned(const Context &p_ctx, const BC7EncodingPlan &p_plan, int p_mode, int p_partition, Candidate &r_best) {
	const bool rgba = p_mode == 7;
	const int *channels = rgba ? RGBA : RGB;
	const int count = rgba ? 4 : 3;
	const int subsets = p_mode == 0 || p_mode == 2 ? 3 : 2;
	const int index_bits = p_mode == 0 || p_mode == 1 ? 3 : 2;
	Quant quant;
	switch (p_mode) {
		case 0:
			quant = { 4, PBit::UNIQUE };
			break;
		case 1:
			quant = { 6, PBit::SHARED };
			break;
		case 2:
			quant = { 5, PBit::NONE };
			break;
		case 3:
			quant = { 7, PBit::UNIQUE };
			break;
		default:
			quant = { 5, PBit::UNIQUE };
			break;
	}
	uint16_t masks[3];
	int anchors[3];
	partition_masks(subsets, p_partition, masks, anchors);

	LineFit fits[3];
	float error = 0.0f;
	for (int s = 0; s < subsets; s++) {
		fits[s] = fit_line(p_ctx, masks[s], channels, count, index_bits, quant, p_plan.refineRounds);
		error += fits[s].error;
		if (!(error < r_best.error)) {
			return;
		}
	}
	for (int s = 0; s < subsets; s++) {
		fix_anchor(fits[s], masks[s], anchors[s], index_bits);
	}
	Candidate c;
	c.error = error;
	c.mode = p_mode;
	c.partition = p_partition;
	c.bits.put(1 << p_mode, p_mode + 1);
	c.bits.put(p_partition, p_mode == 0 ? 4 : 6);
	for (int k = 0; k < count; k++) {
		for (int s = 0; s < subsets; s++) {
			c.bits.put(fits[s].code[0][channels[k]], quant.bits);
			c.bits.put(fits[s].code[1][channels[k]], quant.bits);
		}
	}
	if (quant.pbit != PBit::NONE) {
		for (int s = 0; s < subsets; s++) {
			c.bits.put(fits[s].pbit[0], 1);
			if (quant.pbit == PBit::UNIQUE) {
				c.bits.put(fits[s].pbit[1], 1);
			}
		}
	}
	for (int i = 0; i < 16; i++) {
		int s = 0;
		while (!(masks[s] & (1 << i))) {
			s++;
		}
		c.bits.put(fits[s].index[i], index_bits - (i == anchors[s] ? 1 : 0));
	}
	r_best = c;
}

// The partitions of `p_subsets` subsets (among the first `p_limit`) whose
// lines leave the smallest residuals, best first.
int best_partitions(const Context &p_ctx, const int *p_channels, int p_count, int p_subsets, int p_limit, int p_wanted, int r_out[64]) {
	float scores[64];
	for (int p = 0; p < p_limit; p++) {
		uint16_t masks[3];
		int anchors[3];
		partition_masks(p_subsets, p, masks, anchors);
		scores[p] = 0.0f;
		for (int s = 0; s < p_subsets; s++) {
			float lo[4], hi[4];
			scores[p] += principal_endpoints(p_ctx.points, masks[s], p_channels, p_count, lo, hi);
		}
	}
	int found = 0;
	for (; found < p_wanted && found < p_limit; found++) {
		int best = -1;
		for (int p = 0; p < p_limit; p++) {
			if (scores[p] >= 0.0f && (best < 0 || scores[p] < scores[best])) {
				best = p;
			}
		}
		r_out[found] = best;
		scores[best] = -1.0f;
	}
	return found;
}

void encode_block(uint8_t *p_out, const PixelBlockU8 &p_block, const Options &p_options, const BC7EncodingPlan &p_plan) {
	Context ctx;
	bool opaque = true;
	for (int i = 0; i < 16; i++) {
		for (int c = 0; c < 4; c++) {
			ctx.points[i][c] = p_block.m_pixels[i][c];
		}
		opaque &= p_block.m_pixels[i][3] == 255;
	}
	const bool uniform = (p_options.flags & Flags::Uniform) != 0;
	ctx.weights[0] = uniform ? 1.0f : p_options.redWeight;
	ctx.weights[1] = uniform ? 1.0f : p_options.greenWeight;
	ctx.weights[2] = uniform ? 1.0f : p_options.blueWeight;
	ctx.weights[3] = uniform ? 1.0f : p_options.alphaWeight;
	ctx.pin_alpha = (p_options.flags & Flags::BC7_RespectPunchThrough) != 0;

	Candidate best;
	try_mode6(ctx, p_plan, best);
	if (p_plan.trySeparateAlpha) {
		for (int rotation = 0; rotation < 4 && best.error > 0.0f; rotation++) {
			try_separate(ctx, p_plan, 5, rotation, 0, best);
			try_separate(ctx, p_plan, 4, rotation, 0, best);
			try_separate(ctx, p_plan, 4, rotation, 1, best);
		}
	}
	if (p_plan.partitionCandidates > 0 && best.error > 0.0f) {
		int partitions[64];
		int count = best_partitions(ctx, opaque ? RGB : RGBA, opaque ? 3 : 4, 2, 64, p_plan.partitionCandidates, partitions);
		for (int k = 0; k < count && best.error > 0.0f; k++) {
			if (opaque) {
				try_partitioned(ctx, p_plan, 1, partitions[k], best);
				try_partitioned(ctx, p_plan, 3, partitions[k], best);
			} else {
				try_partitioned(ctx, p_plan, 7, partitions[k], best);
			}
		}
		// Three lines hold no alpha.
		if (opaque && best.error > 0.0f) {
			count = best_partitions(ctx, RGB, 3, 3, 64, p_plan.partitionCandidates, partitions);
			for (int k = 0; k < count && best.error > 0.0f; k++) {
				if (partitions[k] < 16) {
					try_partitioned(ctx, p_plan, 0, partitions[k], best);
				}
				try_partitioned(ctx, p_plan, 2, partitions[k], best);
			}
		}
	}
	if (best.error > 0.0f) {
		// Fit the winner again with its endpoints polished; it is kept only
		// if that lowers the error.
		Context polished = ctx;
		polished.polish = true;
		if (best.mode == 6) {
			try_mode6(polished, p_plan, best);
		} else if (best.mode == 4 || best.mode == 5) {
			try_separate(polished, p_plan, best.mode, best.rotation, best.selection, best);
		} else {
			try_partitioned(polished, p_plan, best.mode, best.partition, best);
		}
	}
	best.bits.store(p_out);
}

} // namespace

namespace Kernels {

void ConfigureBC7EncodingPlanFromQuality(BC7EncodingPlan &r_plan, int p_quality) {
	p_quality = clamp_int(p_quality, 0, 100);
	r_plan.refineRounds = 2 + p_quality / 25;
	r_plan.trySeparateAlpha = true;
	r_plan.partitionCandidates = 4 + p_quality * 60 / 100;
}

void EncodeBC7(uint8_t *p_output, const PixelBlockU8 *p_blocks, const Options &p_options, const BC7EncodingPlan &p_plan) {
	for (int b = 0; b < NumParallelBlocks; b++) {
		encode_block(p_output + b * 16, p_blocks[b], p_options, p_plan);
	}
}

} // namespace Kernels
} // namespace cvtt
