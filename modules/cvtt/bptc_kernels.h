#pragma once

// Block encoders for BC7 and BC6H. Each call encodes 8 blocks of 4x4 pixels
// into 8 x 16 bytes.

#include <cstdint>

namespace cvtt {

namespace Flags {
// The default flag set; the bits other than those named below are kept for
// compatibility and do not change the encoding.
const uint32_t Default = 0x108;
// BC7: pixels whose alpha is exactly 0 or 255 keep it.
const uint32_t BC7_RespectPunchThrough = 0x20;
// Every channel weighs the same in the error measure.
const uint32_t Uniform = 0x200;
} // namespace Flags

const int NumParallelBlocks = 8;

struct PixelBlockU8 {
	uint8_t m_pixels[16][4]; // RGBA, rows from the top.
};

struct PixelBlockF16 {
	int16_t m_pixels[16][4]; // Half float bit patterns, RGBA.
};

struct Options {
	uint32_t flags = Flags::Default;
	// Error weights of the channels, used unless `Flags::Uniform` is set.
	float redWeight = 0.2125f / 0.7154f;
	float greenWeight = 1.0f;
	float blueWeight = 0.0721f / 0.7154f;
	float alphaWeight = 1.0f;
};

// How hard the BC7 encoder searches.
struct BC7EncodingPlan {
	int refineRounds = 1; // Least-squares refits of the endpoints.
	bool trySeparateAlpha = true; // Also try colour and alpha with their own indices.
	int partitionCandidates = 4; // Two-subset partitions tried in full.
};

namespace Kernels {
// Quality from 0 (fastest) to 100 (best).
void ConfigureBC7EncodingPlanFromQuality(BC7EncodingPlan &r_plan, int p_quality);

void EncodeBC7(uint8_t *p_output, const PixelBlockU8 *p_blocks, const Options &p_options, const BC7EncodingPlan &p_plan);
void EncodeBC6HU(uint8_t *p_output, const PixelBlockF16 *p_blocks, const Options &p_options);
void EncodeBC6HS(uint8_t *p_output, const PixelBlockF16 *p_blocks, const Options &p_options);
// Encodes one block in the given BC6H mode (0-13) and, for the two-region
// modes, partition (0-31); returns the weighted squared error on the
// half-float bit patterns that the block decodes to, or -1 for a bad mode.
float EncodeBC6HBlockInMode(uint8_t *p_output, const PixelBlockF16 &p_block, const Options &p_options, bool p_signed, int p_mode, int p_partition);
} // namespace Kernels

} // namespace cvtt
