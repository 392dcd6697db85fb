#include "modules/bcdec/bc6h_modes.h"
#include "modules/bcdec/bc_blocks.h"
#include "modules/bcdec/bptc_partitions.h"
#include "modules/bcdec/image_decompress_bcdec.h"
#include "modules/cvtt/image_compress_cvtt.h"
#include "modules/cvtt/register_types.h"

#include "core/math/half_float.h"
#include "core/object/worker_thread_pool.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

using Block = cvtt::PixelBlockU8;
using HalfBlock = cvtt::PixelBlockF16;

struct ErrorStats {
	int max_error = 0;
	double rmse = 0.0;
};

// Encodes 8 blocks to BC7 at the quality the image compressor uses.
void encode_bc7(const Block p_in[8], uint32_t p_flags, uint8_t r_encoded[8 * 16]) {
	cvtt::Options options;
	options.flags = p_flags;
	cvtt::BC7EncodingPlan plan;
	cvtt::Kernels::ConfigureBC7EncodingPlanFromQuality(plan, 5);
	cvtt::Kernels::EncodeBC7(r_encoded, p_in, options, plan);
}

// Encodes 8 blocks to BC7 and decodes them back.
void bc7_round_trip(const Block p_in[8], Block r_out[8], uint32_t p_flags = cvtt::Flags::Default | cvtt::Flags::BC7_RespectPunchThrough) {
	uint8_t encoded[8 * 16];
	encode_bc7(p_in, p_flags, encoded);
	for (int b = 0; b < 8; b++) {
		bcdec_bc7(encoded + b * 16, r_out[b].m_pixels, 16);
	}
}

ErrorStats compare(const Block &p_a, const Block &p_b, int p_channels = 4) {
	ErrorStats s;
	double sum = 0.0;
	for (int i = 0; i < 16; i++) {
		for (int c = 0; c < p_channels; c++) {
			const int d = std::abs(int(p_a.m_pixels[i][c]) - int(p_b.m_pixels[i][c]));
			s.max_error = std::max(s.max_error, d);
			sum += d * d;
		}
	}
	s.rmse = std::sqrt(sum / (16 * p_channels));
	return s;
}

void fill_blocks(Block r_blocks[8], uint32_t p_seed, int p_kind) {
	std::mt19937 rng(p_seed);
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			const int x = i % 4, y = i / 4;
			uint8_t *px = r_blocks[b].m_pixels[i];
			switch (p_kind) {
				case 0: // Smooth gradient in every channel.
					px[0] = uint8_t(20 + b * 20 + x * 10);
					px[1] = uint8_t(200 - b * 15 - y * 12);
					px[2] = uint8_t(60 + x * 5 + y * 5);
					px[3] = 255;
					break;
				case 1: // Noise.
					for (int c = 0; c < 4; c++) {
						px[c] = uint8_t(rng() & 0xFF);
					}
					break;
				case 2: // Colour gradient with an unrelated alpha ramp.
					px[0] = uint8_t(40 + x * 40);
					px[1] = uint8_t(40 + x * 40);
					px[2] = uint8_t(100);
					px[3] = uint8_t(255 - y * 60 - b * 3);
					break;
			}
		}
	}
}

TEST(CvttBC7, ConstantBlocksAreNearlyExact) {
	Block in[8], out[8];
	const uint8_t colours[8][4] = { { 0, 0, 0, 255 }, { 255, 255, 255, 255 }, { 17, 99, 200, 255 }, { 128, 128, 128, 0 },
		{ 1, 2, 3, 4 }, { 254, 1, 127, 128 }, { 77, 77, 77, 77 }, { 10, 250, 10, 255 } };
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			memcpy(in[b].m_pixels[i], colours[b], 4);
		}
	}
	bc7_round_trip(in, out);
	for (int b = 0; b < 8; b++) {
		EXPECT_LE(compare(in[b], out[b]).max_error, 1) << "block " << b;
	}
}

TEST(CvttBC7, ErrorBoundsByContent) {
	struct Case {
		int kind;
		uint32_t flags;
		int max_error;
		double rmse;
	};
	// Ramps in two directions at once are planes, not lines, so even two or
	// three lines leave a few steps (more in the channels the default weights
	// care less about); noise cannot be held by a few lines through
	// colour space but must stay well below random guessing (~104).
	const Case cases[] = {
		{ 0, 0x128, 12, 3.5 },
		{ 0, 0x328, 8, 3.0 },
		{ 1, 0x128, 180, 60.0 },
		{ 2, 0x128, 3, 1.0 },
	};
	for (const Case &c : cases) {
		Block in[8], out[8];
		fill_blocks(in, 1234, c.kind);
		bc7_round_trip(in, out, c.flags);
		for (int b = 0; b < 8; b++) {
			const ErrorStats s = compare(in[b], out[b]);
			EXPECT_LE(s.max_error, c.max_error) << "kind " << c.kind << " block " << b;
			EXPECT_LE(s.rmse, c.rmse) << "kind " << c.kind << " block " << b;
		}
	}
}

int bc7_mode(const uint8_t *p_block) {
	for (int m = 0; m < 8; m++) {
		if (p_block[0] & (1 << m)) {
			return m;
		}
	}
	return -1;
}

TEST(CvttBC7, EachBlockShapeFindsItsMode) {
	// Flat regions laid out like a partition call for that many lines.
	Block in[8], out[8];
	const uint8_t regions[3][4] = { { 200, 30, 30, 255 }, { 20, 180, 40, 255 }, { 30, 40, 220, 255 } };
	for (int i = 0; i < 16; i++) {
		const int x = i % 4, y = i / 4;
		memcpy(in[0].m_pixels[i], regions[x < 2 ? 0 : 1], 4); // Two halves.
		// Three subsets of five colours: two lines cannot hold them all.
		const int subset = bptc_partition_subsets3[5][i];
		const uint8_t five[5][4] = { { 0, 0, 0, 255 }, { 255, 132, 0, 255 }, { 0, 255, 255, 255 }, { 132, 0, 255, 255 }, { 255, 255, 132, 255 } };
		memcpy(in[1].m_pixels[i], five[subset == 2 ? 4 : subset * 2 + (i & 1)], 4);
		// Two halves of two RGBA colours each: one line per half (values
		// the 6-bit endpoints of two lines hold exactly).
		const uint8_t four[4][4] = { { 0, 0, 0, 251 }, { 255, 134, 4, 255 }, { 4, 255, 255, 134 }, { 130, 0, 251, 0 } };
		memcpy(in[2].m_pixels[i], four[(y < 2 ? 0 : 2) + (i & 1)], 4);
		for (int c = 0; c < 4; c++) { // One RGBA line.
			in[3].m_pixels[i][c] = uint8_t(c == 3 ? 255 - i * 8 : 10 + i * 12 + c * 5);
		}
		for (int c = 0; c < 3; c++) { // Colour across, alpha down.
			in[4].m_pixels[i][c] = uint8_t(40 + x * 50 + c * 10);
		}
		in[4].m_pixels[i][3] = uint8_t(255 - y * 70);
		for (int b = 5; b < 8; b++) {
			memcpy(in[b].m_pixels[i], in[b - 5].m_pixels[i], 4);
		}
	}
	cvtt::Options options;
	options.flags = 0x328;
	cvtt::BC7EncodingPlan plan;
	cvtt::Kernels::ConfigureBC7EncodingPlanFromQuality(plan, 5);
	uint8_t encoded[8 * 16];
	cvtt::Kernels::EncodeBC7(encoded, in, options, plan);
	const int bounds[5] = { 2, 2, 2, 2, 2 };
	const char *want_modes[5] = { "13", "02", "7", "6", "5" };
	for (int b = 0; b < 5; b++) {
		bcdec_bc7(encoded + b * 16, out[b].m_pixels, 16);
		EXPECT_LE(compare(in[b], out[b]).max_error, bounds[b]) << "block " << b;
		const int mode = bc7_mode(encoded + b * 16);
		EXPECT_NE(strchr(want_modes[b], '0' + mode), nullptr) << "block " << b << " took mode " << mode;
	}
}

TEST(CvttBC7, PunchThroughAlphaIsKept) {
	Block in[8], out[8];
	std::mt19937 rng(99);
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			uint8_t *px = in[b].m_pixels[i];
			px[0] = uint8_t(rng());
			px[1] = uint8_t(i * 16);
			px[2] = uint8_t(b * 30);
			px[3] = (rng() & 1) ? 255 : 0;
		}
	}
	bc7_round_trip(in, out);
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			EXPECT_EQ(out[b].m_pixels[i][3], in[b].m_pixels[i][3]) << "block " << b << " texel " << i;
		}
	}
}

TEST(CvttBC7, UniformWeightsLowerTheBlueError) {
	// Blue carries little weight by default; with equal weights its error on
	// an uncorrelated pattern must not grow.
	Block in[8], def[8], uni[8];
	std::mt19937 rng(5);
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			in[b].m_pixels[i][0] = uint8_t(i * 17);
			in[b].m_pixels[i][1] = uint8_t(128);
			in[b].m_pixels[i][2] = uint8_t(rng());
			in[b].m_pixels[i][3] = 255;
		}
	}
	bc7_round_trip(in, def);
	bc7_round_trip(in, uni, 0x328);
	double def_sum = 0.0, uni_sum = 0.0;
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			def_sum += std::abs(def[b].m_pixels[i][2] - in[b].m_pixels[i][2]);
			uni_sum += std::abs(uni[b].m_pixels[i][2] - in[b].m_pixels[i][2]);
		}
	}
	EXPECT_LE(uni_sum, def_sum);
}

// The rotation bits of a mode 4 or 5 block, or -1 for other modes.
int bc7_rotation(const uint8_t *p_block) {
	const int mode = bc7_mode(p_block);
	return mode == 4 ? (p_block[0] >> 5) & 3 : (mode == 5 ? p_block[0] >> 6 : -1);
}

TEST(CvttBC7, OneChannelOnItsOwnIndicesTakesRotationAndSelection) {
	// One channel varies independently of the other three, which lie on a
	// line: only a separate line for that channel holds the block.
	static const uint8_t order4[16] = { 3, 0, 2, 1, 1, 3, 0, 2, 2, 1, 3, 0, 0, 2, 1, 3 };
	static const uint8_t order8[16] = { 5, 0, 7, 2, 1, 6, 3, 4, 4, 7, 0, 5, 2, 3, 6, 1 };
	struct Case {
		const char *what;
		int mode, rotation, selection, max_error;
	};
	const Case cases[4] = {
		{ "red on 4 levels", 5, 1, -1, 2 },
		{ "red on 8 levels", 4, 1, 0, 5 },
		{ "colour on 8 levels, alpha on 4", 4, 0, 1, 5 },
		{ "blue on 4 levels", 5, 3, -1, 2 },
	};
	Block in[8], out[8];
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			uint8_t *px = in[b].m_pixels[i];
			const int m = order4[15 - i];
			switch (b % 4) {
				case 0:
				case 3:
					px[0] = uint8_t(order4[i] * 85);
					px[1] = uint8_t(41 + m * 45);
					px[2] = uint8_t(203 - m * 49);
					px[3] = uint8_t(250 - m * 47);
					if (b % 4 == 3) {
						std::swap(px[0], px[2]);
					}
					break;
				case 1:
					px[0] = uint8_t(order8[i] * 36);
					px[1] = uint8_t(40 + order4[i] * 40);
					px[2] = uint8_t(200 - order4[i] * 48);
					px[3] = uint8_t(255 - order4[i] * 45);
					break;
				case 2:
					px[0] = uint8_t(20 + order8[i] * 30);
					px[1] = uint8_t(200 - order8[i] * 25);
					px[2] = uint8_t(50 + order8[i] * 10);
					px[3] = uint8_t(order4[i] * 85);
					break;
			}
		}
	}
	for (uint32_t flags : { 0x128u, 0x328u }) {
		uint8_t encoded[8 * 16];
		encode_bc7(in, flags, encoded);
		for (int b = 0; b < 8; b++) {
			const Case &c = cases[b % 4];
			const uint8_t *block = encoded + b * 16;
			bcdec_bc7(block, out[b].m_pixels, 16);
			EXPECT_LE(compare(in[b], out[b]).max_error, c.max_error) << c.what;
			EXPECT_EQ(bc7_mode(block), c.mode) << c.what;
			EXPECT_EQ(bc7_rotation(block), c.rotation) << c.what;
			if (c.selection >= 0) {
				EXPECT_EQ(block[0] >> 7, c.selection) << c.what;
			}
		}
	}
}

TEST(CvttBC7, PunchThroughAlphaSurvivesRotation) {
	// Red varies on its own, so rotating it into the alpha line is tempting;
	// alpha of exactly 0 and 255 must still come back exact.
	static const uint8_t order4[16] = { 3, 0, 2, 1, 1, 3, 0, 2, 2, 1, 3, 0, 0, 2, 1, 3 };
	Block in[8], out[8];
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			uint8_t *px = in[b].m_pixels[i];
			px[0] = uint8_t(order4[i] * 85);
			px[1] = uint8_t(40 + i * 10);
			px[2] = uint8_t(200 - i * 8 - b);
			px[3] = i < 4 + b ? 0 : (i > 12 ? 255 : uint8_t(i * 15));
		}
	}
	bc7_round_trip(in, out);
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			const int a = in[b].m_pixels[i][3];
			if (a == 0 || a == 255) {
				EXPECT_EQ(out[b].m_pixels[i][3], a) << "block " << b << " texel " << i;
			}
		}
	}
}

TEST(CvttBC7, TwoWayRampsStayWithinTwoSteps) {
	// Planes of random slopes in every channel: lines cannot hold them
	// exactly, but refined endpoints keep the average error low.
	std::mt19937 rng(7);
	double total[2] = {};
	int worst[2] = {};
	for (int round = 0; round < 40; round++) {
		Block in[8], out[8];
		for (int b = 0; b < 8; b++) {
			float base[3], dx[3], dy[3];
			for (int c = 0; c < 3; c++) {
				base[c] = float(40 + rng() % 170);
				dx[c] = float(int(rng() % 17) - 8);
				dy[c] = float(int(rng() % 17) - 8);
			}
			for (int i = 0; i < 16; i++) {
				for (int c = 0; c < 3; c++) {
					const float v = base[c] + dx[c] * (i % 4 - 1.5f) + dy[c] * (i / 4 - 1.5f);
					in[b].m_pixels[i][c] = uint8_t(std::min(255.0f, std::max(0.0f, v)));
				}
				in[b].m_pixels[i][3] = 255;
			}
		}
		const uint32_t flags[2] = { 0x128, 0x328 };
		for (int f = 0; f < 2; f++) {
			bc7_round_trip(in, out, flags[f]);
			for (int b = 0; b < 8; b++) {
				const ErrorStats s = compare(in[b], out[b], 3);
				total[f] += s.rmse;
				worst[f] = std::max(worst[f], s.max_error);
			}
		}
	}
	EXPECT_LE(total[0] / 320, 1.9);
	EXPECT_LE(total[1] / 320, 1.7);
	EXPECT_LE(worst[0], 14);
	EXPECT_LE(worst[1], 9);
}

TEST(CvttBC7, EncodingIsDeterministic) {
	Block in[8], shifted[8];
	fill_blocks(in, 77, 1);
	for (int b = 0; b < 8; b++) {
		shifted[b] = in[(b + 3) % 8];
	}
	uint8_t first[8 * 16], second[8 * 16], moved[8 * 16];
	encode_bc7(in, 0x128, first);
	encode_bc7(in, 0x128, second);
	encode_bc7(shifted, 0x128, moved);
	EXPECT_EQ(memcmp(first, second, sizeof(first)), 0);
	for (int b = 0; b < 8; b++) {
		EXPECT_EQ(memcmp(moved + b * 16, first + ((b + 3) % 8) * 16, 16), 0) << "block " << b;
	}
}

float relative_error(float p_want, float p_got) {
	return std::fabs(p_want - p_got) / std::max(std::fabs(p_want), 0.05f);
}

void encode_bc6h(const HalfBlock p_in[8], bool p_signed, uint8_t r_encoded[8 * 16]) {
	cvtt::Options options;
	if (p_signed) {
		cvtt::Kernels::EncodeBC6HS(r_encoded, p_in, options);
	} else {
		cvtt::Kernels::EncodeBC6HU(r_encoded, p_in, options);
	}
}

// The BC6H mode of a block.
int bc6h_mode(const uint8_t *p_block) {
	const int bits = p_block[0] & 0x1F;
	for (int m = 0; m < 14; m++) {
		const int mask = bc6h_mode_code_bits(m) == 2 ? 0x3 : 0x1F;
		if ((bits & mask) == bc6h_mode_codes[m]) {
			return m;
		}
	}
	return -1;
}

// Checks that every block decodes within `p_bound` relative error and keeps
// each value's sign; returns the regions of each block's mode.
void check_close(const HalfBlock p_in[8], const uint8_t p_encoded[8 * 16], bool p_signed, float p_bound, int r_regions[8]) {
	for (int b = 0; b < 8; b++) {
		uint16_t out[16 * 3];
		bcdec_bc6h_half(p_encoded + b * 16, out, 12, p_signed);
		for (int i = 0; i < 16; i++) {
			for (int c = 0; c < 3; c++) {
				const float want = half_to_float(uint16_t(p_in[b].m_pixels[i][c]));
				const float got = half_to_float(out[i * 3 + c]);
				EXPECT_LE(relative_error(want, got), p_bound) << "block " << b << " texel " << i << " channel " << c << ": " << want << " vs " << got;
				EXPECT_EQ(want < 0.0f, got < 0.0f) << "block " << b << " texel " << i << " channel " << c;
			}
		}
		const int mode = bc6h_mode(p_encoded + b * 16);
		ASSERT_GE(mode, 0);
		r_regions[b] = bc6h_modes[mode].regions;
	}
}

// Encodes 8 HDR blocks and checks every decoded value against its source.
void check_bc6h(const HalfBlock p_in[8], bool p_signed, float p_bound, int r_regions[8] = nullptr) {
	uint8_t encoded[8 * 16];
	encode_bc6h(p_in, p_signed, encoded);
	int regions[8];
	check_close(p_in, encoded, p_signed, p_bound, r_regions ? r_regions : regions);
}

TEST(CvttBC6H, UnsignedGradientsStayClose) {
	HalfBlock in[8];
	for (int b = 0; b < 8; b++) {
		const float scale = std::pow(4.0f, float(b - 2)); // 1/16 up to 1024.
		for (int i = 0; i < 16; i++) {
			const float t = 1.0f + (i % 4) * 0.25f + (i / 4) * 0.1f;
			in[b].m_pixels[i][0] = int16_t(float_to_half(scale * t));
			in[b].m_pixels[i][1] = int16_t(float_to_half(scale * t * 0.5f));
			in[b].m_pixels[i][2] = int16_t(float_to_half(scale * 0.8f));
			in[b].m_pixels[i][3] = 0x3C00;
		}
	}
	check_bc6h(in, false, 0.05f);
}

TEST(CvttBC6H, SignedRampsStayClose) {
	HalfBlock in[8];
	for (int b = 0; b < 8; b++) {
		const float sign = (b & 1) ? -1.0f : 1.0f;
		for (int i = 0; i < 16; i++) {
			const float v = sign * (b + 1) * (0.5f + (i + 1) / 16.0f);
			in[b].m_pixels[i][0] = int16_t(float_to_half(v));
			in[b].m_pixels[i][1] = int16_t(float_to_half(v * 0.5f));
			in[b].m_pixels[i][2] = int16_t(float_to_half(-0.25f * sign));
			in[b].m_pixels[i][3] = 0x3C00;
		}
	}
	check_bc6h(in, true, 0.07f); // Signed endpoints have one bit less.
}

TEST(CvttBC6H, MixedSignsKeepTheSignOfLargeValues) {
	HalfBlock in[8];
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			const float t = (i - 7.5f) / 7.5f; // -1 .. 1
			in[b].m_pixels[i][0] = int16_t(float_to_half(t * (b + 1)));
			in[b].m_pixels[i][1] = int16_t(float_to_half(-t * (b + 1)));
			in[b].m_pixels[i][2] = int16_t(float_to_half(0.5f));
			in[b].m_pixels[i][3] = 0x3C00;
		}
	}
	cvtt::Options options;
	uint8_t encoded[8 * 16];
	cvtt::Kernels::EncodeBC6HS(encoded, in, options);
	for (int b = 0; b < 8; b++) {
		uint16_t out[16 * 3];
		bcdec_bc6h_half(encoded + b * 16, out, 12, true);
		for (int i = 0; i < 16; i++) {
			for (int c = 0; c < 2; c++) {
				const float want = half_to_float(uint16_t(in[b].m_pixels[i][c]));
				const float got = half_to_float(out[i * 3 + c]);
				// Interpolation runs over the bit patterns, whose steps are
				// coarse across zero; large values keep at least their sign.
				if (std::fabs(want) >= 0.5f * (b + 1)) {
					EXPECT_EQ(want < 0.0f, got < 0.0f) << "block " << b << " texel " << i;
				}
			}
		}
	}
}

TEST(CvttBC6H, NarrowRangesUseFinerEndpoints) {
	// Ten-bit endpoints step by about 0.03 near 1.0; a base of more bits with
	// a short difference holds these ramps far closer.
	HalfBlock in[8];
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			const float v = 1.0f + 0.01f * b + i * 0.003f;
			in[b].m_pixels[i][0] = int16_t(float_to_half(v));
			in[b].m_pixels[i][1] = int16_t(float_to_half(v * 0.98f));
			in[b].m_pixels[i][2] = int16_t(float_to_half(v * 1.01f));
			in[b].m_pixels[i][3] = 0x3C00;
		}
	}
	for (bool is_signed : { false, true }) {
		uint8_t encoded[8 * 16];
		encode_bc6h(in, is_signed, encoded);
		for (int b = 0; b < 8; b++) {
			EXPECT_NE(encoded[b * 16] & 0x1F, 0x03) << "block " << b << " kept 10-bit endpoints";
			uint16_t out[16 * 3];
			bcdec_bc6h_half(encoded + b * 16, out, 12, is_signed);
			for (int i = 0; i < 16; i++) {
				for (int c = 0; c < 3; c++) {
					const float want = half_to_float(uint16_t(in[b].m_pixels[i][c]));
					EXPECT_NEAR(half_to_float(out[i * 3 + c]), want, is_signed ? 0.01f : 0.006f) << "block " << b << " texel " << i << (is_signed ? " signed" : "");
				}
			}
		}
	}
}

TEST(CvttBC6H, UnsignedClampsNegativesAndInfinities) {
	HalfBlock in[8];
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			in[b].m_pixels[i][0] = int16_t(i < 8 ? 0xBC00 : 0x3C00); // -1 and 1.
			in[b].m_pixels[i][1] = int16_t(0x7C00); // Infinity.
			in[b].m_pixels[i][2] = int16_t(0x3800);
			in[b].m_pixels[i][3] = 0x3C00;
		}
	}
	cvtt::Options options;
	uint8_t encoded[8 * 16];
	cvtt::Kernels::EncodeBC6HU(encoded, in, options);
	uint16_t out[16 * 3];
	bcdec_bc6h_half(encoded, out, 12, false);
	EXPECT_NEAR(half_to_float(out[0]), 0.0f, 0.01f);
	EXPECT_NEAR(half_to_float(out[15 * 3]), 1.0f, 0.03f);
	EXPECT_GT(half_to_float(out[1]), 60000.0f);
	EXPECT_NEAR(half_to_float(out[2]), 0.5f, 0.02f);
}

// A half's bit pattern as a signed number: what the BC6H error is measured on.
int half_scale(uint16_t p_half, bool p_signed) {
	if (p_half & 0x8000) {
		return p_signed ? -(p_half & 0x7FFF) : 0;
	}
	return p_half;
}

TEST(CvttBC6H, EveryModeDecodesAsTheEncoderMeasured) {
	// Each mode and a spread of partitions, signed and unsigned: the block
	// must decode to exactly the values the encoder scored, so every field
	// of every layout lands where the decoder reads it.
	std::mt19937 rng(3);
	cvtt::Options options;
	options.flags = 0x328;
	for (bool is_signed : { false, true }) {
		for (int mode = 0; mode < 14; mode++) {
			for (int k = 0; k < 6; k++) {
				HalfBlock in;
				for (int i = 0; i < 16; i++) {
					for (int c = 0; c < 3; c++) {
						int v = 0x3000 + int(rng() % 0x1800);
						if (is_signed && (rng() & 1)) {
							v |= 0x8000;
						}
						in.m_pixels[i][c] = int16_t(v);
					}
					in.m_pixels[i][3] = 0x3C00;
				}
				uint8_t block[16];
				const int partition = k * 5 + mode % 2;
				const float claimed = cvtt::Kernels::EncodeBC6HBlockInMode(block, in, options, is_signed, mode, partition);
				uint16_t out[16 * 3];
				bcdec_bc6h_half(block, out, 12, is_signed);
				double error = 0.0;
				for (int i = 0; i < 16; i++) {
					for (int c = 0; c < 3; c++) {
						const double d = half_scale(uint16_t(in.m_pixels[i][c]), is_signed) - half_scale(out[i * 3 + c], is_signed);
						error += d * d;
					}
				}
				EXPECT_NEAR(error, claimed, 1e-3 * std::max(1.0, error)) << "mode " << mode << " partition " << partition << (is_signed ? " signed" : "");
				if (bc6h_modes[mode].regions == 2) {
					// The partition follows the endpoints: 5 bits at bit 77.
					EXPECT_EQ(((block[9] >> 5) | (block[10] << 3)) & 0x1F, partition) << "mode " << mode;
				}
			}
		}
	}
	uint8_t block[16];
	EXPECT_LT(cvtt::Kernels::EncodeBC6HBlockInMode(block, HalfBlock(), options, false, 14, 0), 0.0f);
}

TEST(CvttBC6H, MixedSignBlocksSplitAtZero) {
	// One line through zero steps coarsely across it; a region for each sign
	// keeps every value's sign and most of its size.
	HalfBlock in[8];
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			const float t = (i - 7.5f) / 7.5f;
			in[b].m_pixels[i][0] = int16_t(float_to_half(t * (b + 1)));
			in[b].m_pixels[i][1] = int16_t(float_to_half(-t * (b + 1)));
			in[b].m_pixels[i][2] = int16_t(float_to_half(0.5f));
			in[b].m_pixels[i][3] = 0x3C00;
		}
	}
	int regions[8];
	check_bc6h(in, true, 0.4f, regions);
	for (int b = 0; b < 8; b++) {
		EXPECT_EQ(regions[b], 2) << "block " << b;
	}
}

TEST(CvttBC6H, TwoClustersKeepTheirDetail) {
	// Two colours side by side, each with a ramp of its own: one line spends
	// its steps between the colours, two regions keep the ramps.
	for (bool is_signed : { false, true }) {
		HalfBlock in[8];
		for (int b = 0; b < 8; b++) {
			const float s = (is_signed ? -1.0f : 1.0f) * (1.0f + 0.25f * b);
			for (int i = 0; i < 16; i++) {
				const int x = i % 4, y = i / 4;
				const float t = (y * 2 + (x & 1)) / 7.0f;
				const float left[3] = { 1.0f + 0.3f * t, 0.8f, 0.7f };
				const float right[3] = { 0.75f, 0.9f + 0.3f * t, 1.1f };
				for (int c = 0; c < 3; c++) {
					in[b].m_pixels[i][c] = int16_t(float_to_half(s * (x < 2 ? left[c] : right[c])));
				}
				in[b].m_pixels[i][3] = 0x3C00;
			}
		}
		int regions[8];
		check_bc6h(in, is_signed, 0.05f, regions);
		for (int b = 0; b < 8; b++) {
			EXPECT_EQ(regions[b], 2) << "block " << b << (is_signed ? " signed" : "");
		}
	}
}

TEST(CvttBC6H, EncodingIsDeterministic) {
	HalfBlock in[8], shifted[8];
	std::mt19937 rng(11);
	for (int b = 0; b < 8; b++) {
		for (int i = 0; i < 16; i++) {
			for (int c = 0; c < 3; c++) {
				in[b].m_pixels[i][c] = int16_t(float_to_half(float(rng() % 2000) / 100.0f - 5.0f));
			}
			in[b].m_pixels[i][3] = 0x3C00;
		}
	}
	for (int b = 0; b < 8; b++) {
		shifted[b] = in[(b + 5) % 8];
	}
	for (bool is_signed : { false, true }) {
		uint8_t first[8 * 16], second[8 * 16], moved[8 * 16];
		encode_bc6h(in, is_signed, first);
		encode_bc6h(in, is_signed, second);
		encode_bc6h(shifted, is_signed, moved);
		EXPECT_EQ(memcmp(first, second, sizeof(first)), 0);
		for (int b = 0; b < 8; b++) {
			EXPECT_EQ(memcmp(moved + b * 16, first + ((b + 5) % 8) * 16, 16), 0) << "block " << b;
		}
	}
}

Ref<Image> gradient_image(int p_w, int p_h, Image::Format p_format, bool p_mipmaps = false) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, Image::FORMAT_RGBAF);
	for (int y = 0; y < p_h; y++) {
		for (int x = 0; x < p_w; x++) {
			img->set_pixel(x, y, Color(float(x) / p_w, float(y) / p_h, 0.5f, 1.0f));
		}
	}
	img->convert(p_format);
	if (p_mipmaps) {
		img->generate_mipmaps();
	}
	return img;
}

Ref<Image> decoded(const Ref<Image> &p_image) {
	Ref<Image> copy = p_image->duplicate();
	image_decompress_bcdec(copy.ptr());
	return copy;
}

TEST(CvttImage, FormatChoice) {
	struct Case {
		Image::Format source;
		Image::Format result;
	};
	const Case cases[] = {
		{ Image::FORMAT_L8, Image::FORMAT_BPTC_RGBA },
		{ Image::FORMAT_RGB8, Image::FORMAT_BPTC_RGBA },
		{ Image::FORMAT_RGBA8, Image::FORMAT_BPTC_RGBA },
		{ Image::FORMAT_RGBAH, Image::FORMAT_BPTC_RGBFU },
		{ Image::FORMAT_RF, Image::FORMAT_BPTC_RGBFU },
		{ Image::FORMAT_RGBE9995, Image::FORMAT_BPTC_RGBFU },
		{ Image::FORMAT_RGB565, Image::FORMAT_RGB565 },
		{ Image::FORMAT_R16, Image::FORMAT_R16 },
		{ Image::FORMAT_DXT1, Image::FORMAT_DXT1 },
	};
	for (const Case &c : cases) {
		Ref<Image> img = Image::create_empty(8, 8, false, c.source);
		const Vector<uint8_t> before = img->get_data();
		ErrorCapture errors;
		image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGBA);
		EXPECT_EQ(img->get_format(), c.result) << Image::get_format_name(c.source).utf8().get_data();
		EXPECT_TRUE(errors.empty());
		if (c.result == c.source) {
			EXPECT_TRUE(img->get_data() == before);
		}
	}
}

TEST(CvttImage, OneNegativeValueMakesItSigned) {
	Ref<Image> img = gradient_image(8, 8, Image::FORMAT_RGBAH, true);
	image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGB);
	EXPECT_EQ(img->get_format(), Image::FORMAT_BPTC_RGBFU);

	img = gradient_image(8, 8, Image::FORMAT_RGBAH, true);
	// In the last mipmap only.
	int64_t ofs, size;
	int w, h;
	img->get_mipmap_offset_size_and_dimensions(img->get_mipmap_count(), ofs, size, w, h);
	const uint16_t minus_one = 0xBC00;
	memcpy(img->ptrw() + ofs + 2, &minus_one, 2);
	image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGB);
	EXPECT_EQ(img->get_format(), Image::FORMAT_BPTC_RGBF);
	EXPECT_TRUE(img->has_mipmaps());
	EXPECT_LT(decoded(img)->get_image_from_mipmap(img->get_mipmap_count())->get_pixel(0, 0).g, 0.0f);
}

TEST(CvttImage, OddSizeIsRaisedAndEdgesRepeat) {
	Ref<Image> img = Image::create_empty(5, 5, false, Image::FORMAT_RGBA8);
	for (int y = 0; y < 5; y++) {
		for (int x = 0; x < 5; x++) {
			img->set_pixel(x, y, Color(x == 4 ? 1.0f : 0.0f, y == 4 ? 1.0f : 0.0f, 0.0f, 1.0f));
		}
	}
	image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGBA);
	ASSERT_EQ(img->get_format(), Image::FORMAT_BPTC_RGBA);
	EXPECT_EQ(img->get_width(), 8);
	EXPECT_EQ(img->get_height(), 8);
	EXPECT_EQ(img->get_data_size(), 4 * 16);
	Ref<Image> back = decoded(img);
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 8; x++) {
			const Color c = back->get_pixel(x, y);
			EXPECT_NEAR(c.r, x >= 4 ? 1.0f : 0.0f, 0.02f) << x << "," << y;
			EXPECT_NEAR(c.g, y >= 4 ? 1.0f : 0.0f, 0.02f) << x << "," << y;
		}
	}
}

TEST(CvttImage, SidesOfOneAndTwoStay) {
	Ref<Image> img = gradient_image(2, 7, Image::FORMAT_RGBA8);
	image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGBA);
	EXPECT_EQ(img->get_width(), 2);
	EXPECT_EQ(img->get_height(), 8);
	EXPECT_EQ(img->get_data_size(), 2 * 16);
}

void expect_close_rgba8(const Ref<Image> &p_want, const Ref<Image> &p_got, float p_bound) {
	ASSERT_GE(p_got->get_width(), p_want->get_width());
	float worst = 0.0f;
	for (int y = 0; y < p_want->get_height(); y++) {
		for (int x = 0; x < p_want->get_width(); x++) {
			const Color a = p_want->get_pixel(x, y), b = p_got->get_pixel(x, y);
			worst = std::max({ worst, std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a) });
		}
	}
	EXPECT_LE(worst, p_bound);
}

TEST(CvttImage, WideRowKeepsEveryBlock) {
	// 25 blocks per row: three calls of 8 and one of which only 1 is kept.
	Ref<Image> img = gradient_image(100, 8, Image::FORMAT_RGBA8);
	const Ref<Image> source = img->duplicate();
	image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGBA);
	EXPECT_EQ(img->get_data_size(), 25 * 2 * 16);
	expect_close_rgba8(source, decoded(img), 3.0f / 255);
}

TEST(CvttImage, MipmapsAndThreads) {
	WorkerThreadPool::get_singleton()->init(4);
	Ref<Image> img = gradient_image(64, 36, Image::FORMAT_RGBA8, true);
	const Ref<Image> source = img->duplicate();
	image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGBA);
	WorkerThreadPool::get_singleton()->finish();
	ASSERT_EQ(img->get_format(), Image::FORMAT_BPTC_RGBA);
	ASSERT_TRUE(img->has_mipmaps());
	const Ref<Image> back = decoded(img);
	for (int i = 0; i <= 3; i++) {
		// Smaller levels carry steeper two-way ramps.
		expect_close_rgba8(source->get_image_from_mipmap(i), back->get_image_from_mipmap(i), (i < 2 ? 6.0f : 24.0f) / 255);
	}
}

TEST(CvttImage, RaisedChainGetsLevelsWithoutSource) {
	// 6x6 has three levels, 8x8 four; the fourth repeats the smallest source level.
	Ref<Image> img = Image::create_empty(6, 6, true, Image::FORMAT_RGBA8);
	img->fill(Color(0.2f, 0.4f, 0.6f, 1.0f));
	image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGBA);
	ASSERT_EQ(img->get_width(), 8);
	const Ref<Image> back = decoded(img);
	const Color last = back->get_image_from_mipmap(back->get_mipmap_count())->get_pixel(0, 0);
	EXPECT_NEAR(last.b, 0.6f, 0.02f);
}

TEST(CvttImage, HdrRoundTrip) {
	Ref<Image> img = Image::create_empty(12, 8, false, Image::FORMAT_RGBF);
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 12; x++) {
			img->set_pixel(x, y, Color(0.5f + x * 2.0f, 100.0f + x * 10.0f, 0.01f * (x + 1) + 0.001f * y, 1.0f));
		}
	}
	const Ref<Image> source = img->duplicate();
	image_compress_cvtt(img.ptr(), Image::USED_CHANNELS_RGB);
	ASSERT_EQ(img->get_format(), Image::FORMAT_BPTC_RGBFU);
	const Ref<Image> back = decoded(img);
	// Red weighs less than green in the error, so it may give a little for
	// a lower error over the block; on average every value stays close.
	double total = 0.0;
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 12; x++) {
			const Color a = source->get_pixel(x, y), b = back->get_pixel(x, y);
			EXPECT_LE(relative_error(a.r, b.r), 0.065f) << x << "," << y;
			EXPECT_LE(relative_error(a.g, b.g), 0.05f) << x << "," << y;
			EXPECT_LE(relative_error(a.b, b.b), 0.1f) << x << "," << y;
			total += relative_error(a.r, b.r) + relative_error(a.g, b.g) + relative_error(a.b, b.b);
		}
	}
	EXPECT_LE(total / (12 * 8 * 3), 0.013);
}

TEST(CvttImage, JobSlices) {
	uint32_t first, end;
	_job_queue_slice(7, 1, 0, first, end);
	EXPECT_EQ(first, 0u);
	EXPECT_EQ(end, 7u);
	int busy = 0;
	uint32_t covered = 0;
	for (uint32_t k = 0; k < 16; k++) {
		_job_queue_slice(3, 16, k, first, end);
		EXPECT_EQ(first, covered);
		covered = end;
		busy += end > first;
	}
	EXPECT_EQ(covered, 3u);
	EXPECT_EQ(busy, 3);
	_job_queue_slice(10, 3, 2, first, end);
	EXPECT_EQ(first, 6u);
	EXPECT_EQ(end, 10u);
}

TEST(CvttImage, OptionsByChannels) {
	EXPECT_EQ(_cvtt_options(Image::USED_CHANNELS_RGBA).flags, 0x128u);
	EXPECT_EQ(_cvtt_options(Image::USED_CHANNELS_RGB).flags, 0x128u);
	EXPECT_EQ(_cvtt_options(Image::USED_CHANNELS_RG).flags, 0x328u);
	const cvtt::Options defaults;
	EXPECT_EQ(_cvtt_options(Image::USED_CHANNELS_RG).redWeight, defaults.redWeight);
}

TEST(CvttImage, CompressRoutesThroughTheModule) {
	auto *saved = Image::_image_compress_bptc_func;
	Image::_image_compress_bptc_func = nullptr;
	initialize_cvtt_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
	EXPECT_EQ(Image::_image_compress_bptc_func, nullptr);
	initialize_cvtt_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_image_compress_bptc_func, &image_compress_cvtt);

	Ref<Image> img = gradient_image(16, 16, Image::FORMAT_RGBA8);
	EXPECT_EQ(img->compress(Image::COMPRESS_BPTC), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_BPTC_RGBA);
	uninitialize_cvtt_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	Image::_image_compress_bptc_func = saved;
}

} // namespace
