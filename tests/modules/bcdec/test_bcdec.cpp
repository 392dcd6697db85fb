#include "modules/bcdec/bc_blocks.h"
#include "modules/bcdec/image_decompress_bcdec.h"
#include "modules/bcdec/register_types.h"

#include "tests/core/error_capture.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace image_reader_test;

namespace {

// A single-value channel block: both end points p_v, every index 0.
Bytes flat_channel(uint8_t p_v) {
	return Bytes().list({ p_v, p_v }).fill(6, 0);
}

// A colour block with the given end points and one 2-bit index per pixel, all p_index.
Bytes color_block(uint16_t p_c0, uint16_t p_c1, uint32_t p_indices) {
	return Bytes().u16(p_c0).u16(p_c1).u32(p_indices);
}

Ref<Image> compressed(int p_w, int p_h, bool p_mipmaps, Image::Format p_format, const Vector<uint8_t> &p_data) {
	EXPECT_EQ(p_data.size(), Image::get_image_data_size(p_w, p_h, p_format, p_mipmaps));
	return Image::create_from_data(p_w, p_h, p_mipmaps, p_format, p_data);
}

TEST(BCdec, BC1ColoursAndPunchThrough) {
	// Indices 0,1,2,3 across the first row, 0 elsewhere.
	const uint32_t row = 0 | (1 << 2) | (2 << 4) | (3 << 6);
	struct Case {
		uint16_t c0, c1;
		Vector<uint8_t> third, fourth;
	} cases[] = {
		{ 0xF800, 0x001F, rgba(170, 0, 85, 255), rgba(85, 0, 170, 255) },
		{ 0x001F, 0xF800, rgba(128, 0, 128, 255), rgba(0, 0, 0, 0) },
	};
	for (const Case &c : cases) {
		uint8_t out[4 * 4 * 4];
		bcdec_bc1(color_block(c.c0, c.c1, row).v.ptr(), out, 16);
		const Vector<uint8_t> first = c.c0 == 0xF800 ? rgba(255, 0, 0, 255) : rgba(0, 0, 255, 255);
		EXPECT_EQ(Vector<uint8_t>({ out[0], out[1], out[2], out[3] }), first);
		EXPECT_EQ(Vector<uint8_t>({ out[8], out[9], out[10], out[11] }), c.third);
		EXPECT_EQ(Vector<uint8_t>({ out[12], out[13], out[14], out[15] }), c.fourth);
	}
}

TEST(BCdec, AlphaBlocks) {
	uint8_t out[4 * 4 * 4];
	// BC2: explicit nibbles 0, 5, 15 then 0.
	Bytes bc2 = Bytes().u16(0x0F50).fill(6, 0);
	bc2.v.append_array(color_block(0xFFFF, 0xFFFF, 0).v);
	bcdec_bc2(bc2.v.ptr(), out, 16);
	EXPECT_EQ(out[3], 0);
	EXPECT_EQ(out[7], 85);
	EXPECT_EQ(out[11], 255);

	// BC3: a0 = 255 > a1 = 0; index 1 is a1, index 2 the first interpolated value.
	Bytes bc3 = Bytes().list({ 255, 0, 1 | (2 << 3), 0, 0, 0, 0, 0 });
	bc3.v.append_array(color_block(0xFFFF, 0xFFFF, 0).v);
	bcdec_bc3(bc3.v.ptr(), out, 16);
	EXPECT_EQ(out[3], 0);
	EXPECT_EQ(out[7], 219);
	EXPECT_EQ(out[11], 255);

	// BC4 six-value mode: indices 6 and 7 are 0 and 255.
	uint8_t r[16];
	bcdec_bc4(Bytes().list({ 10, 20, 6 | (7 << 3), 0, 0, 0, 0, 0 }).v.ptr(), r, 4);
	EXPECT_EQ(r[0], 0);
	EXPECT_EQ(r[1], 255);
	EXPECT_EQ(r[2], 10);
}

TEST(BCdec, UnevenLevelsStayInside) {
	// 6x5 RGTC_R: four blocks, each one value.
	Bytes data;
	for (uint8_t v : { 10, 20, 30, 40 }) {
		data.v.append_array(flat_channel(v).v);
	}
	Ref<Image> img = compressed(6, 5, false, Image::FORMAT_RGTC_R, data.v);
	image_decompress_bcdec(img.ptr());
	ASSERT_EQ(img->get_format(), Image::FORMAT_R8);
	const Vector<uint8_t> px = img->get_data();
	ASSERT_EQ(px.size(), 30);
	EXPECT_EQ(px[0], 10);
	EXPECT_EQ(px[3 * 6 + 3], 10);
	EXPECT_EQ(px[4], 20);
	EXPECT_EQ(px[3 * 6 + 5], 20);
	EXPECT_EQ(px[4 * 6 + 0], 30);
	EXPECT_EQ(px[4 * 6 + 5], 40);
}

TEST(BCdec, MipmapsFollowTheBlockChain) {
	// 2x2 DXT1 with a 1x1 level: one red block, then one green block.
	Bytes data = color_block(0xF800, 0xF800, 0);
	data.v.append_array(color_block(0x07E0, 0x07E0, 0).v);
	Ref<Image> img = compressed(2, 2, true, Image::FORMAT_DXT1, data.v);
	image_decompress_bcdec(img.ptr());
	ASSERT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	ASSERT_TRUE(img->has_mipmaps());
	const Vector<uint8_t> px = img->get_data();
	ASSERT_EQ(px.size(), (4 + 1) * 4);
	EXPECT_EQ(px.slice(12, 16), rgba(255, 0, 0, 255));
	EXPECT_EQ(px.slice(16, 20), rgba(0, 255, 0, 255));
}

TEST(BCdec, FormatTable) {
	struct Case {
		Image::Format source;
		Vector<uint8_t> block;
		Image::Format result;
		Vector<uint8_t> first_pixel;
	};
	Bytes bc5 = flat_channel(50);
	bc5.v.append_array(flat_channel(60).v);
	Bytes bc3 = flat_channel(77);
	bc3.v.append_array(color_block(0xF800, 0xF800, 0).v);
	Bytes bc2 = Bytes().fill(8, 0xFF);
	bc2.v.append_array(color_block(0x001F, 0x001F, 0).v);
	const Case cases[] = {
		{ Image::FORMAT_DXT1, color_block(0xF800, 0xF800, 0).v, Image::FORMAT_RGBA8, rgba(255, 0, 0, 255) },
		{ Image::FORMAT_DXT3, bc2.v, Image::FORMAT_RGBA8, rgba(0, 0, 255, 255) },
		{ Image::FORMAT_DXT5, bc3.v, Image::FORMAT_RGBA8, rgba(255, 0, 0, 77) },
		{ Image::FORMAT_DXT5_RA_AS_RG, bc3.v, Image::FORMAT_RGBA8, rgba(255, 77, 0, 255) },
		{ Image::FORMAT_RGTC_R, flat_channel(9).v, Image::FORMAT_R8, Vector<uint8_t>({ 9 }) },
		{ Image::FORMAT_RGTC_RG, bc5.v, Image::FORMAT_RG8, Vector<uint8_t>({ 50, 60 }) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(Image::get_format_name(c.source).utf8().get_data());
		Ref<Image> img = compressed(4, 4, false, c.source, c.block);
		image_decompress_bcdec(img.ptr());
		EXPECT_EQ(img->get_format(), c.result);
		EXPECT_EQ(img->get_data().slice(0, c.first_pixel.size()), c.first_pixel);
	}
}

// Pseudo-random BC7 blocks of every mode (1024, mode = index mod 8), decoded
// and hashed per mode; the hashes come from an independent decoder.
TEST(BCdec, BC7MatchesReferenceDecoding) {
	const uint64_t expected[8] = { 0x03FEB996BF8ABCF7ULL, 0xADCD32E74E7BE1ACULL, 0x8D269852ABEE6066ULL, 0xD85A036A7754B54AULL,
		0x3AC64359ABEC78CCULL, 0xF60ED007BD0E73ADULL, 0x157FE8271E3CEFD6ULL, 0x482E1F8B11A896D8ULL };
	uint64_t state = 0x9E3779B97F4A7C15ULL;
	auto next = [&state]() {
		state ^= state << 13;
		state ^= state >> 7;
		state ^= state << 17;
		return state;
	};
	uint64_t hashes[8];
	for (uint64_t &h : hashes) {
		h = 0xcbf29ce484222325ULL;
	}
	for (int i = 0; i < 1024; i++) {
		uint64_t words[2] = { next(), next() };
		uint8_t block[16];
		memcpy(block, words, 16);
		const int mode = i % 8;
		block[0] = uint8_t((block[0] & ~((1 << (mode + 1)) - 1)) | (1 << mode));
		uint8_t out[64];
		bcdec_bc7(block, out, 16);
		for (uint8_t b : out) {
			hashes[mode] = (hashes[mode] ^ b) * 0x100000001b3ULL;
		}
	}
	for (int m = 0; m < 8; m++) {
		EXPECT_EQ(hashes[m], expected[m]) << "mode " << m;
	}

	// A block with no mode bit is transparent black.
	uint8_t reserved[16] = {};
	reserved[5] = 0xFF;
	uint8_t out[64];
	memset(out, 0x55, sizeof(out));
	bcdec_bc7(reserved, out, 16);
	for (uint8_t b : out) {
		EXPECT_EQ(b, 0);
	}
}

// BC6H: the one-region mode with ten-bit plain endpoints; every index 0, so
// each texel is the first endpoint.
TEST(BCdec, BC6HEndpointsAndSigns) {
	auto block_with_first_endpoint = [](uint32_t p_value) {
		// Mode bits 00011, then r0, g0, b0 (10 bits each); all else 0.
		uint8_t block[16] = {};
		uint64_t low = 0x03;
		low |= uint64_t(p_value) << 5 | uint64_t(p_value) << 15 | uint64_t(p_value) << 25;
		memcpy(block, &low, 8);
		return std::vector<uint8_t>(block, block + 16);
	};
	struct Case {
		uint32_t endpoint;
		bool is_signed;
		uint16_t expected;
	};
	const Case cases[] = {
		{ 0x3FF, false, 0x7BFF }, // Largest unsigned value: the largest finite half.
		{ 0, false, 0 },
		{ 0x200, false, ((((0x200 << 16) + 0x8000) >> 10) * 31) >> 6 },
		{ 0x3FF, true, 0x805D }, // -1 of ten bits stays negative.
		{ 0x1FF, true, 0x7BFF }, // Largest positive signed value.
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.endpoint);
		const std::vector<uint8_t> block = block_with_first_endpoint(c.endpoint);
		uint16_t out[48];
		bcdec_bc6h_half(block.data(), out, 12, c.is_signed);
		for (uint16_t h : out) {
			EXPECT_EQ(h, c.expected);
		}
	}

	// Random blocks: unsigned results never carry a sign, nothing is infinite or NaN.
	uint32_t seed = 12345;
	for (int i = 0; i < 2000; i++) {
		uint8_t block[16];
		for (uint8_t &b : block) {
			seed = seed * 1664525u + 1013904223u;
			b = uint8_t(seed >> 24);
		}
		for (bool is_signed : { false, true }) {
			uint16_t out[48];
			bcdec_bc6h_half(block, out, 12, is_signed);
			for (uint16_t h : out) {
				EXPECT_NE(h & 0x7C00, 0x7C00);
				if (!is_signed) {
					EXPECT_EQ(h & 0x8000, 0) << i << " mode " << (block[0] & 31);
				}
			}
		}
	}
}

TEST(BCdec, BPTCImages) {
	// A 6x5 image: uneven sides, four blocks.
	Vector<uint8_t> data;
	data.resize(Image::get_image_data_size(6, 5, Image::FORMAT_BPTC_RGBFU, false));
	data.fill(0);
	for (int b = 0; b < 4; b++) {
		data.write[b * 16] = 0x03; // One-region plain mode, black.
	}
	Ref<Image> img = Image::create_from_data(6, 5, false, Image::FORMAT_BPTC_RGBFU, data);
	image_decompress_bcdec(img.ptr());
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBH);
	EXPECT_EQ(img->get_data().size(), 6 * 5 * 6);

	Vector<uint8_t> bc7;
	bc7.resize(16);
	bc7.fill(0xFF); // Mode 0 with every field set.
	img = Image::create_from_data(4, 4, false, Image::FORMAT_BPTC_RGBA, bc7);
	initialize_bcdec_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_image_decompress_bptc, &image_decompress_bcdec);
	EXPECT_EQ(img->decompress(), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(img->get_data().size(), 64);
}

TEST(BCdec, OtherFormatsAreLeftAlone) {
	QuietErrors quiet;
	ErrorCapture errors;
	Vector<uint8_t> data;
	data.resize(Image::get_image_data_size(4, 4, Image::FORMAT_ETC2_RGB8));
	Ref<Image> img = Image::create_from_data(4, 4, false, Image::FORMAT_ETC2_RGB8, data);
	image_decompress_bcdec(img.ptr());
	EXPECT_EQ(img->get_format(), Image::FORMAT_ETC2_RGB8);
	EXPECT_TRUE(errors.has_report("bcdec: Can't decompress unknown format: " + std::string(Image::get_format_name(Image::FORMAT_ETC2_RGB8).utf8().get_data()) + "."));
}

TEST(BCdec, ModuleInstallsTheHook) {
	initialize_bcdec_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_image_decompress_bc, &image_decompress_bcdec);
	Ref<Image> img = compressed(4, 4, false, Image::FORMAT_DXT1, color_block(0x07E0, 0x07E0, 0).v);
	EXPECT_EQ(img->decompress(), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	uninitialize_bcdec_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_image_decompress_bc, &image_decompress_bcdec);
}

} // namespace
