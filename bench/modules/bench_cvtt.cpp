// BPTC block encoders on one 512x512 image: BC7 at the quality the image
// compressor uses, and BC6H unsigned and signed. One thread; the time is per
// image.
#include "modules/cvtt/bptc_kernels.h"

#include "core/math/half_float.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int SIDE = 512;
constexpr int BLOCKS = (SIDE / 4) * (SIDE / 4);

// Content with smooth two-way ramps, hard edges and a noisy quarter, so that
// every kind of block search takes part. Values in 0..1 per channel.
void texel(int p_x, int p_y, std::mt19937 &r_rng, float r_rgba[4]) {
	const float u = float(p_x) / SIDE, v = float(p_y) / SIDE;
	r_rgba[0] = 0.5f + 0.5f * std::sin(u * 9.0f + v * 3.0f);
	r_rgba[1] = 0.5f + 0.5f * std::cos(v * 7.0f - u * 2.0f);
	r_rgba[2] = ((p_x / 24 + p_y / 24) & 1) ? 0.8f : 0.2f;
	r_rgba[3] = p_y < SIDE / 2 ? 1.0f : 0.5f + 0.5f * u;
	if (p_x >= SIDE / 2 && p_y >= SIDE / 2) {
		for (int c = 0; c < 3; c++) {
			r_rgba[c] = std::fmod(r_rgba[c] + float(r_rng() % 64) / 256.0f, 1.0f);
		}
	}
}

template <typename Block, typename Convert>
std::vector<Block> make_blocks(Convert p_convert) {
	std::mt19937 rng(42);
	std::vector<Block> blocks(BLOCKS);
	for (int y = 0; y < SIDE; y++) {
		for (int x = 0; x < SIDE; x++) {
			float rgba[4];
			texel(x, y, rng, rgba);
			Block &b = blocks[(y / 4) * (SIDE / 4) + x / 4];
			p_convert(rgba, b.m_pixels[(y % 4) * 4 + x % 4]);
		}
	}
	return blocks;
}

void BM_EncodeBC7(benchmark::State &state) {
	const std::vector<cvtt::PixelBlockU8> blocks = make_blocks<cvtt::PixelBlockU8>([](const float *p_in, uint8_t *r_out) {
		for (int c = 0; c < 4; c++) {
			r_out[c] = uint8_t(std::lround(p_in[c] * 255.0f));
		}
	});
	cvtt::Options options;
	options.flags = cvtt::Flags::Default | cvtt::Flags::BC7_RespectPunchThrough;
	cvtt::BC7EncodingPlan plan;
	cvtt::Kernels::ConfigureBC7EncodingPlanFromQuality(plan, 5);
	std::vector<uint8_t> out(BLOCKS * 16);
	for (auto _ : state) {
		for (int b = 0; b < BLOCKS; b += cvtt::NumParallelBlocks) {
			cvtt::Kernels::EncodeBC7(out.data() + b * 16, blocks.data() + b, options, plan);
		}
		benchmark::DoNotOptimize(out.data());
	}
}

void bc6h(benchmark::State &state, bool p_signed) {
	// HDR: the same content scaled up to 64, and shifted below zero when signed.
	const std::vector<cvtt::PixelBlockF16> blocks = make_blocks<cvtt::PixelBlockF16>([p_signed](const float *p_in, int16_t *r_out) {
		for (int c = 0; c < 3; c++) {
			const float v = std::pow(64.0f, p_in[c]) / 8.0f;
			r_out[c] = int16_t(float_to_half(p_signed ? v - 1.0f : v));
		}
		r_out[3] = 0x3C00;
	});
	cvtt::Options options;
	options.flags = cvtt::Flags::Default | cvtt::Flags::BC7_RespectPunchThrough;
	std::vector<uint8_t> out(BLOCKS * 16);
	for (auto _ : state) {
		for (int b = 0; b < BLOCKS; b += cvtt::NumParallelBlocks) {
			if (p_signed) {
				cvtt::Kernels::EncodeBC6HS(out.data() + b * 16, blocks.data() + b, options);
			} else {
				cvtt::Kernels::EncodeBC6HU(out.data() + b * 16, blocks.data() + b, options);
			}
		}
		benchmark::DoNotOptimize(out.data());
	}
}

void BM_EncodeBC6HU(benchmark::State &state) {
	bc6h(state, false);
}

void BM_EncodeBC6HS(benchmark::State &state) {
	bc6h(state, true);
}

} // namespace

BENCHMARK(BM_EncodeBC7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBC6HU)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBC6HS)->Unit(benchmark::kMillisecond);
