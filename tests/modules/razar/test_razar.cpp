#include "core/math/half_float.h"
#include "modules/bcdec/bc_blocks.h"
#include "modules/bcdec/image_decompress_bcdec.h"
#include "modules/razar/razar.h"
#include "modules/razar/razar_blocks.h"
#include "modules/razar/razar_common.h"
#include "modules/razar/razar_shaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int expand5(int v) {
	return (v << 3) | (v >> 2);
}

int expand6(int v) {
	return (v << 2) | (v >> 4);
}

TEST(RazarTables, FormatTablesLineUp) {
	EXPECT_EQ(RAZAR_TO_IMAGE_FORMAT[RAZAR_FORMAT_BC1], Image::FORMAT_DXT1);
	EXPECT_EQ(RAZAR_TO_IMAGE_FORMAT[RAZAR_FORMAT_BC3], Image::FORMAT_DXT5);
	EXPECT_EQ(RAZAR_TO_IMAGE_FORMAT[RAZAR_FORMAT_BC5_UNSIGNED], Image::FORMAT_RGTC_RG);
	EXPECT_EQ(RAZAR_TO_IMAGE_FORMAT[RAZAR_FORMAT_BC6_SIGNED], Image::FORMAT_BPTC_RGBF);
	EXPECT_EQ(RAZAR_TO_RD_FORMAT[RAZAR_FORMAT_BC3], RAZAR_DATA_FORMAT_R32G32_UINT);
	EXPECT_EQ(RAZAR_TO_RD_FORMAT[RAZAR_FORMAT_BC6_UNSIGNED], RAZAR_DATA_FORMAT_R32G32B32A32_UINT);
	EXPECT_EQ(FORMAT_TO_TYPE[RAZAR_FORMAT_BC3], RAZAR_SHADER_BC1_STANDARD);
	EXPECT_EQ(FORMAT_TO_TYPE[RAZAR_FORMAT_BC5_UNSIGNED], RAZAR_SHADER_BC4_UNSIGNED);
	EXPECT_EQ(FORMAT_TO_TYPE[RAZAR_FORMAT_BC6_SIGNED], RAZAR_SHADER_BC6_SIGNED);
}

TEST(RazarTables, SingleColourTablesAreOptimal) {
	const uint8_t(*m5)[2] = razar_omatch5();
	const uint8_t(*m6)[2] = razar_omatch6();
	for (int i = 0; i < 256; i++) {
		// The one-third point of the chosen pair is the closest reachable.
		const int got5 = std::abs((2 * expand5(m5[i][0]) + expand5(m5[i][1])) / 3 - i);
		const int got6 = std::abs((2 * expand6(m6[i][0]) + expand6(m6[i][1])) / 3 - i);
		EXPECT_LE(got5, 1) << i;
		EXPECT_LE(got6, 1) << i;
	}
	// Exact values have exact endpoints.
	EXPECT_EQ(m5[0][0], 0);
	EXPECT_EQ(m5[0][1], 0);
	EXPECT_EQ(m5[255][0], 31);
	EXPECT_EQ(m5[255][1], 31);
	EXPECT_EQ(m6[255][0], 63);

	Vector<float> floats = razar_dxt1_table_floats();
	ASSERT_EQ(floats.size(), 1024);
	EXPECT_EQ(floats[2 * 100], m5[100][0]);
	EXPECT_EQ(floats[2 * 100 + 1], m5[100][1]);
	EXPECT_EQ(floats[512 + 2 * 77 + 1], m6[77][1]);
}

TEST(RazarSizes, NextMultipleAlwaysGrows) {
	EXPECT_EQ(get_next_multiple(32, 32), 64);
	EXPECT_EQ(get_next_multiple(33, 32), 64);
	EXPECT_EQ(get_next_multiple(1, 8), 8);
	EXPECT_EQ(get_next_multiple(16, 16), 32);
}

TEST(RazarSizes, TargetSize) {
	struct Case {
		int w, h, tw, th;
	};
	const Case cases[] = {
		{ 2, 2, 2, 2 },
		{ 6, 6, 8, 8 },
		{ 8, 6, 8, 8 },
		{ 1, 5, 1, 8 },
		{ 8, 8, 8, 8 },
		{ 4, 2, 4, 2 },
		{ 13, 1, 16, 1 },
	};
	for (const Case &c : cases) {
		int w = 0, h = 0;
		razar_target_size(c.w, c.h, w, h);
		EXPECT_EQ(w, c.tw) << c.w << "x" << c.h;
		EXPECT_EQ(h, c.th) << c.w << "x" << c.h;
	}
}

TEST(RazarSizes, PaddingRepeatsLastColumnAndRow) {
	const uint8_t src[] = { 1, 2, 3, 4 }; // 2 x 2, one byte per pixel
	Vector<uint8_t> padded = razar_pad_level(src, 2, 2, 1, 4, 3);
	const uint8_t expected[] = { 1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4 };
	ASSERT_EQ(padded.size(), 12);
	EXPECT_EQ(memcmp(padded.ptr(), expected, 12), 0);
}

TEST(RazarFormats, ChoiceByChannelsAndSign) {
	EXPECT_EQ(razar_s3tc_format(Image::USED_CHANNELS_L), RAZAR_FORMAT_BC1);
	EXPECT_EQ(razar_s3tc_format(Image::USED_CHANNELS_RGB), RAZAR_FORMAT_BC1);
	EXPECT_EQ(razar_s3tc_format(Image::USED_CHANNELS_LA), RAZAR_FORMAT_BC3);
	EXPECT_EQ(razar_s3tc_format(Image::USED_CHANNELS_RGBA), RAZAR_FORMAT_BC3);
	EXPECT_EQ(razar_s3tc_format(Image::USED_CHANNELS_R), RAZAR_FORMAT_BC4_UNSIGNED);
	EXPECT_EQ(razar_s3tc_format(Image::USED_CHANNELS_RG), RAZAR_FORMAT_BC5_UNSIGNED);

	Ref<Image> hdr = Image::create_empty(4, 4, false, Image::FORMAT_RGBAF);
	hdr->fill(Color(1, 2, 3, 1));
	EXPECT_EQ(razar_bptc_format(hdr.ptr()), RAZAR_FORMAT_BC6_UNSIGNED);
	hdr->set_pixel(3, 3, Color(-0.5, 0, 0, 1));
	EXPECT_EQ(razar_bptc_format(hdr.ptr()), RAZAR_FORMAT_BC6_SIGNED);
	Ref<Image> ldr = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	EXPECT_EQ(razar_bptc_format(ldr.ptr()), RAZAR_FORMAT_MAX);
}

TEST(RazarFormats, SourceTextureFormat) {
	struct Case {
		Image::Format format;
		RazarDataFormat data;
		bool rgb;
	};
	const Case cases[] = {
		{ Image::FORMAT_R8, RAZAR_DATA_FORMAT_R8_UNORM, false },
		{ Image::FORMAT_RGB8, RAZAR_DATA_FORMAT_R8G8B8A8_UNORM, true },
		{ Image::FORMAT_RGBA8, RAZAR_DATA_FORMAT_R8G8B8A8_UNORM, false },
		{ Image::FORMAT_RGBF, RAZAR_DATA_FORMAT_R32G32B32A32_SFLOAT, true },
		{ Image::FORMAT_RGBH, RAZAR_DATA_FORMAT_R16G16B16A16_SFLOAT, true },
		{ Image::FORMAT_RGBE9995, RAZAR_DATA_FORMAT_E5B9G9R9_UFLOAT_PACK32, false },
		{ Image::FORMAT_RGB16, RAZAR_DATA_FORMAT_R16G16B16A16_UNORM, true },
	};
	for (const Case &c : cases) {
		Ref<Image> img = Image::create_empty(4, 4, false, c.format);
		RazarDataFormat data = RAZAR_DATA_FORMAT_NONE;
		bool rgb = !c.rgb;
		EXPECT_EQ(get_src_texture_format(img.ptr(), data, rgb), OK);
		EXPECT_EQ(data, c.data);
		EXPECT_EQ(rgb, c.rgb);
		EXPECT_EQ(img->get_format(), c.format);
	}
	// Luminance images are widened in place.
	Ref<Image> la = Image::create_empty(4, 4, false, Image::FORMAT_LA8);
	RazarDataFormat data = RAZAR_DATA_FORMAT_NONE;
	bool rgb = true;
	EXPECT_EQ(get_src_texture_format(la.ptr(), data, rgb), OK);
	EXPECT_EQ(la->get_format(), Image::FORMAT_RGBA8);
	EXPECT_FALSE(rgb);
	Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	EXPECT_EQ(get_src_texture_format(dxt.ptr(), data, rgb), ERR_UNAVAILABLE);
	EXPECT_EQ(razar_rgb_to_rgba_slot(Image::FORMAT_RGBH), RAZAR_SHADER_RGB_TO_RGBA_HALF);
	EXPECT_EQ(razar_rgb_to_rgba_slot(Image::FORMAT_RGBA8), RAZAR_SHADER_MAX);
}

void decode_bc1(const uint32_t p_block[2], uint8_t r_rgba[16][4]) {
	uint8_t raw[8];
	memcpy(raw, p_block, 8);
	bcdec_bc1(raw, r_rgba, 16);
}

TEST(RazarBC1, SingleColourBlocks) {
	const uint8_t colours[][3] = { { 0, 0, 0 }, { 255, 255, 255 }, { 200, 30, 99 }, { 17, 128, 250 } };
	for (const auto &c : colours) {
		uint8_t texels[16][4];
		for (auto &t : texels) {
			t[0] = c[0];
			t[1] = c[1];
			t[2] = c[2];
			t[3] = 255;
		}
		uint32_t block[2];
		razar_encode_bc1_block(texels, 2, block);
		EXPECT_TRUE(block[1] == 0xAAAAAAAA || block[1] == 0xFFFFFFFF) << std::hex << block[1];
		EXPECT_GE(block[0] & 0xFFFF, block[0] >> 16);
		uint8_t out[16][4];
		decode_bc1(block, out);
		for (int i = 0; i < 16; i++) {
			for (int ch = 0; ch < 3; ch++) {
				EXPECT_NEAR(out[i][ch], c[ch], 2) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
			}
		}
	}
}

TEST(RazarBC1, TwoColourBlockDecodesClose) {
	uint8_t texels[16][4];
	for (int i = 0; i < 16; i++) {
		const bool dark = (i % 4) < 2;
		texels[i][0] = dark ? 20 : 230;
		texels[i][1] = dark ? 40 : 200;
		texels[i][2] = dark ? 60 : 10;
		texels[i][3] = 255;
	}
	uint32_t block[2];
	razar_encode_bc1_block(texels, 2, block);
	EXPECT_GT(block[0] & 0xFFFF, block[0] >> 16); // four-colour mode
	uint8_t out[16][4];
	decode_bc1(block, out);
	for (int i = 0; i < 16; i++) {
		for (int ch = 0; ch < 3; ch++) {
			EXPECT_NEAR(out[i][ch], texels[i][ch], 8) << i;
		}
	}
}

TEST(RazarBC1, GradientErrorIsSmall) {
	uint8_t texels[16][4];
	for (int i = 0; i < 16; i++) {
		texels[i][0] = uint8_t(i * 16);
		texels[i][1] = uint8_t(255 - i * 16);
		texels[i][2] = uint8_t(100 + i * 4);
		texels[i][3] = 255;
	}
	for (uint32_t refinements : { 0u, 2u }) {
		uint32_t block[2];
		razar_encode_bc1_block(texels, refinements, block);
		uint8_t out[16][4];
		decode_bc1(block, out);
		int total = 0;
		for (int i = 0; i < 16; i++) {
			for (int ch = 0; ch < 3; ch++) {
				total += std::abs(int(out[i][ch]) - int(texels[i][ch]));
			}
		}
		EXPECT_LT(total / 48.0, 14.0) << refinements;
	}
}

TEST(RazarBC4, EqualValuesUseIndexOne) {
	uint8_t values[16];
	memset(values, 77, sizeof(values));
	uint32_t block[2];
	razar_encode_bc4_block(values, block);
	EXPECT_EQ(block[0] & 0xFF, 77u);
	EXPECT_EQ((block[0] >> 8) & 0xFF, 77u);
	const uint64_t bits = (uint64_t(block[1]) << 32 | block[0]) >> 16;
	for (int i = 0; i < 16; i++) {
		EXPECT_EQ((bits >> (3 * i)) & 7, 1u) << i;
	}
}

TEST(RazarBC4, RampDecodesClose) {
	uint8_t values[16];
	for (int i = 0; i < 16; i++) {
		values[i] = uint8_t(10 + i * 15);
	}
	uint32_t block[2];
	razar_encode_bc4_block(values, block);
	uint8_t raw[8];
	memcpy(raw, block, 8);
	uint8_t out[16];
	bcdec_bc4(raw, out, 4);
	for (int i = 0; i < 16; i++) {
		EXPECT_NEAR(out[i], values[i], 19) << i;
	}
	EXPECT_EQ(out[0], 10);
	EXPECT_EQ(out[15], 235);
}

TEST(RazarRGBUnpack, ReadsPackedPixelsAtAnyAlignment) {
	uint8_t bytes[48];
	for (int i = 0; i < 48; i++) {
		bytes[i] = uint8_t(i * 5 + 1);
	}
	uint32_t words[12];
	memcpy(words, bytes, sizeof(bytes));
	for (uint32_t t = 0; t < 16; t++) {
		uint8_t rgb[3];
		razar_unpack_rgb8(words, t, rgb);
		EXPECT_EQ(rgb[0], bytes[3 * t]) << t;
		EXPECT_EQ(rgb[1], bytes[3 * t + 1]) << t;
		EXPECT_EQ(rgb[2], bytes[3 * t + 2]) << t;
	}
	uint16_t halves[24];
	for (int i = 0; i < 24; i++) {
		halves[i] = uint16_t(0x1000 + i);
	}
	memcpy(words, halves, sizeof(halves));
	for (uint32_t t = 0; t < 8; t++) {
		uint16_t rgb[3];
		razar_unpack_rgb16(words, t, rgb);
		EXPECT_EQ(rgb[0], halves[3 * t]) << t;
		EXPECT_EQ(rgb[2], halves[3 * t + 2]) << t;
	}
}

TEST(RazarShaders, SlotsNameTheirSourceAndVersion) {
	EXPECT_STREQ(RAZAR_SHADERS[RAZAR_SHADER_BC1_STANDARD].name, "Razar BC1 compress shader");
	EXPECT_STREQ(RAZAR_SHADERS[RAZAR_SHADER_BC6_UNSIGNED].version, "unsigned");
	EXPECT_STREQ(RAZAR_SHADERS[RAZAR_SHADER_ALPHA_STITCH].version, "");
	EXPECT_STREQ(RAZAR_SHADERS[RAZAR_SHADER_RGB_TO_RGBA_UNORM16].version, "version_unorm16");
	for (int i = 0; i < RAZAR_SHADER_MAX; i++) {
		const std::string source = *RAZAR_SHADERS[i].source;
		EXPECT_NE(source.find("#[compute]"), std::string::npos) << i;
		EXPECT_NE(source.find("#VERSION_DEFINES"), std::string::npos) << i;
		if (RAZAR_SHADERS[i].version[0]) {
			EXPECT_NE(source.find(std::string(RAZAR_SHADERS[i].version) + " = "), std::string::npos) << i;
		}
	}
}

} // namespace

namespace {

Ref<Image> gradient(int p_w, int p_h, Image::Format p_format, bool p_mipmaps = false) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, Image::FORMAT_RGBA8);
	for (int y = 0; y < p_h; y++) {
		for (int x = 0; x < p_w; x++) {
			img->set_pixel(x, y, Color(x / float(p_w), y / float(p_h), 0.5, (x + y) % 2 ? 1.0 : 0.25));
		}
	}
	if (p_mipmaps) {
		img->generate_mipmaps();
	}
	img->convert(p_format);
	return img;
}

TEST(RazarCompress, UnalignedImageGrowsWithRepeatedEdges) {
	Ref<Image> img = gradient(6, 6, Image::FORMAT_RGBA8);
	const Color corner = img->get_pixel(5, 5);
	ASSERT_EQ(razar_compress_on_cpu(RAZAR_FORMAT_BC3, img.ptr()), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_DXT5);
	EXPECT_EQ(img->get_width(), 8);
	EXPECT_EQ(img->get_height(), 8);
	image_decompress_bcdec(img.ptr());
	ASSERT_FALSE(img->is_compressed());
	const Color edge = img->get_pixel(7, 7);
	EXPECT_NEAR(edge.r, corner.r, 0.05);
	EXPECT_NEAR(edge.g, corner.g, 0.05);
	EXPECT_NEAR(edge.a, corner.a, 0.05);

	Ref<Image> small = gradient(2, 2, Image::FORMAT_RGBA8);
	ASSERT_EQ(razar_compress_on_cpu(RAZAR_FORMAT_BC1, small.ptr()), OK);
	EXPECT_EQ(small->get_width(), 2);
	EXPECT_EQ(small->get_height(), 2);
	EXPECT_EQ(small->get_data().size(), 8);
}

TEST(RazarCompress, AlphaHalfComesFirstInBC3) {
	Ref<Image> img = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	img->fill(Color(1, 0, 0, 40 / 255.0));
	ASSERT_EQ(razar_compress_on_cpu(RAZAR_FORMAT_BC3, img.ptr()), OK);
	const Vector<uint8_t> data = img->get_data();
	ASSERT_EQ(data.size(), 16);
	EXPECT_EQ(data[0], 40); // alpha endpoints
	EXPECT_EQ(data[1], 40);
	uint8_t out[16][4];
	bcdec_bc3(data.ptr(), out, 16);
	EXPECT_EQ(out[5][3], 40);
	EXPECT_GE(out[5][0], 250);
}

TEST(RazarCompress, ThreeChannelSourcesGiveTheSameBlocks) {
	Ref<Image> rgba = gradient(8, 8, Image::FORMAT_RGBA8);
	rgba->fill_rect(Rect2i(0, 0, 8, 8), Color(0.2, 0.6, 0.9, 1));
	for (int x = 0; x < 8; x++) {
		rgba->set_pixel(x, 3, Color(x / 8.0, 0.1, 0.3, 1));
	}
	Ref<Image> rgb = rgba->duplicate();
	rgb->convert(Image::FORMAT_RGB8);
	ASSERT_EQ(razar_compress_on_cpu(RAZAR_FORMAT_BC1, rgba.ptr()), OK);
	ASSERT_EQ(razar_compress_on_cpu(RAZAR_FORMAT_BC1, rgb.ptr()), OK);
	EXPECT_EQ(rgb->get_data(), rgba->get_data());
}

TEST(RazarCompress, GreyAndTwoChannelImages) {
	Ref<Image> grey = gradient(8, 8, Image::FORMAT_LA8, true);
	ASSERT_EQ(razar_compress_on_cpu(razar_s3tc_format(Image::USED_CHANNELS_L), grey.ptr()), OK);
	EXPECT_EQ(grey->get_format(), Image::FORMAT_DXT1);
	EXPECT_TRUE(grey->has_mipmaps());

	Ref<Image> rg = gradient(8, 4, Image::FORMAT_RG8);
	const Color probe = rg->get_pixel(6, 2);
	ASSERT_EQ(razar_compress_on_cpu(RAZAR_FORMAT_BC5_UNSIGNED, rg.ptr()), OK);
	EXPECT_EQ(rg->get_format(), Image::FORMAT_RGTC_RG);
	image_decompress_bcdec(rg.ptr());
	ASSERT_FALSE(rg->is_compressed());
	EXPECT_NEAR(rg->get_pixel(6, 2).r, probe.r, 0.04);
	EXPECT_NEAR(rg->get_pixel(6, 2).g, probe.g, 0.04);
}

TEST(RazarCompress, RefusedRequestsLeaveTheImage) {
	Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	EXPECT_EQ(razar_compress_on_cpu(RAZAR_FORMAT_BC1, dxt.ptr()), ERR_INVALID_DATA);
	Ref<Image> ints = Image::create_empty(4, 4, false, Image::FORMAT_RGBA16I);
	EXPECT_EQ(razar_compress_on_cpu(RAZAR_FORMAT_BC1, ints.ptr()), ERR_UNAVAILABLE);
	EXPECT_EQ(ints->get_format(), Image::FORMAT_RGBA16I);
}

} // namespace


namespace {

TEST(RazarHooks, WithoutADeviceEveryRequestFailsAndLeavesTheImage) {
	Ref<Image> img = gradient(8, 8, Image::FORMAT_RGBA8);
	const Vector<uint8_t> before = img->get_data();
	EXPECT_EQ(_razar_compress_s3tc(img.ptr(), Image::USED_CHANNELS_RGBA), ERR_CANT_CREATE);
	EXPECT_EQ(_razar_compress_s3tc(img.ptr(), Image::UsedChannels(99)), ERR_UNAVAILABLE);
	EXPECT_EQ(_razar_compress_bptc(img.ptr(), Image::USED_CHANNELS_RGBA), ERR_UNAVAILABLE);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(img->get_data(), before);

	Ref<Image> hdr = gradient(4, 4, Image::FORMAT_RGBAH);
	EXPECT_EQ(_razar_compress_bptc(hdr.ptr(), Image::USED_CHANNELS_RGB), ERR_CANT_CREATE);
	EXPECT_EQ(hdr->get_format(), Image::FORMAT_RGBAH);
}

TEST(RazarHooks, CompressorIsCreatedOnceAndFreedOnRequest) {
	free_device();
	EXPECT_EQ(razar_get_compressor(), nullptr);
	ensure_razar_exists();
	RazarCompressor *first = razar_get_compressor();
	ASSERT_NE(first, nullptr);
	EXPECT_FALSE(first->is_device_available());
	ensure_razar_exists();
	EXPECT_EQ(razar_get_compressor(), first);
	free_device();
	EXPECT_EQ(razar_get_compressor(), nullptr);
}

} // namespace

namespace {

// Encodes and decodes one BC6H block; returns the largest relative error.
float bc6h_round_trip(const float p_texels[16][3], bool p_signed, uint32_t r_block[4]) {
	razar_encode_bc6h_block(p_texels, p_signed, r_block);
	uint16_t out[16 * 3];
	bcdec_bc6h_half(r_block, out, 12, p_signed);
	float worst = 0;
	for (int i = 0; i < 16; i++) {
		for (int c = 0; c < 3; c++) {
			const float src = p_texels[i][c];
			const float got = half_to_float(out[i * 3 + c]);
			worst = std::max(worst, std::fabs(got - src) / (std::fabs(src) + 0.05f));
		}
	}
	return worst;
}

uint32_t bc6h_mode_bits(const uint32_t p_block[4]) {
	return (p_block[0] & 3) < 2 ? (p_block[0] & 3) : (p_block[0] & 31);
}

TEST(RazarBC6H, SmoothBlockUsesModeElevenAndDecodesClose) {
	// Rising and falling, so that the endpoints are swapped in one of them.
	for (bool falling : { false, true }) {
		float texels[16][3];
		for (int i = 0; i < 16; i++) {
			const int k = falling ? 15 - i : i;
			texels[i][0] = 0.5f + k * 0.1f;
			texels[i][1] = 1.0f + k * 0.05f;
			texels[i][2] = 2.0f + k * 0.2f;
		}
		for (bool is_signed : { false, true }) {
			uint32_t block[4];
			EXPECT_LT(bc6h_round_trip(texels, is_signed, block), 0.1f) << is_signed << falling;
			if (is_signed) {
				EXPECT_EQ(bc6h_mode_bits(block), 0x03u);
			}
		}
	}
}

TEST(RazarBC6H, SignedValuesKeepTheirSign) {
	float texels[16][3];
	for (int i = 0; i < 16; i++) {
		texels[i][0] = -0.5f - i * 0.1f;
		texels[i][1] = 0.75f;
		texels[i][2] = -0.25f;
	}
	uint32_t block[4];
	EXPECT_LT(bc6h_round_trip(texels, true, block), 0.15f);
	EXPECT_EQ(bc6h_mode_bits(block), 0x03u); // the signed version never uses two regions
	uint16_t out[16 * 3];
	bcdec_bc6h_half(block, out, 12, true);
	for (int i = 0; i < 16; i++) {
		EXPECT_LT(half_to_float(out[i * 3]), 0.0f) << i;
		EXPECT_GT(half_to_float(out[i * 3 + 1]), 0.0f) << i;
		EXPECT_LT(half_to_float(out[i * 3 + 2]), 0.0f) << i;
	}
}

TEST(RazarBC6H, TwoColourBlockUsesTwoRegions) {
	float texels[16][3];
	for (int i = 0; i < 16; i++) {
		const bool right = (i & 3) >= 2; // partition 0: the right half
		texels[i][0] = right ? 8.0f : 0.1f;
		texels[i][1] = right ? 0.2f : 3.0f;
		texels[i][2] = right ? 1.0f : 0.05f;
	}
	uint32_t block[4];
	const float error = bc6h_round_trip(texels, false, block);
	const uint32_t mode = bc6h_mode_bits(block);
	EXPECT_TRUE(mode == 0x01u || mode == 0x0Eu) << mode;
	EXPECT_EQ((block[2] >> (77 - 64)) & 31, 0u); // partition 0
	EXPECT_LT(error, 0.1f);
}

} // namespace

namespace {

TEST(RazarCompress, HDRImagesGiveBC6HBySign) {
	Ref<Image> hdr = Image::create_empty(8, 8, false, Image::FORMAT_RGBF);
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 8; x++) {
			hdr->set_pixel(x, y, Color(0.5 + x * 0.25, 2.0, 0.1 + y * 0.05));
		}
	}
	Ref<Image> negative = hdr->duplicate();
	negative->set_pixel(7, 7, Color(-1, 2, 0.1));

	const struct {
		Ref<Image> image;
		Image::Format format;
	} cases[] = { { hdr, Image::FORMAT_BPTC_RGBFU }, { negative, Image::FORMAT_BPTC_RGBF } };
	for (const auto &c : cases) {
		const Color probe = c.image->get_pixel(3, 5);
		ASSERT_EQ(razar_compress_on_cpu(razar_bptc_format(c.image.ptr()), c.image.ptr()), OK);
		EXPECT_EQ(c.image->get_format(), c.format);
		image_decompress_bcdec(c.image.ptr());
		ASSERT_FALSE(c.image->is_compressed());
		const Color got = c.image->get_pixel(3, 5);
		EXPECT_NEAR(got.r, probe.r, probe.r * 0.1);
		EXPECT_NEAR(got.g, probe.g, probe.g * 0.1);
	}
}

} // namespace
