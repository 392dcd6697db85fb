#include "modules/bcdec/image_decompress_bcdec.h"
#include "modules/etcpak/etc_blocks.h"
#include "modules/etcpak/image_compress_etcpak.h"
#include "modules/etcpak/register_types.h"

#include "tests/core/error_capture.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace image_reader_test;

namespace {

struct Px {
	int r, g, b, a;
};

Px pixel(const uint8_t *p_out, int p_x, int p_y, int p_pitch = 4) {
	const uint8_t *p = p_out + (p_y * p_pitch + p_x) * 4;
	return { p[0], p[1], p[2], p[3] };
}

void expect_px(const uint8_t *p_out, int p_x, int p_y, Px p_want) {
	const Px got = pixel(p_out, p_x, p_y);
	EXPECT_EQ(got.r, p_want.r) << "at " << p_x << "," << p_y;
	EXPECT_EQ(got.g, p_want.g) << "at " << p_x << "," << p_y;
	EXPECT_EQ(got.b, p_want.b) << "at " << p_x << "," << p_y;
	EXPECT_EQ(got.a, p_want.a) << "at " << p_x << "," << p_y;
}

Vector<uint8_t> bytes(std::initializer_list<uint8_t> p_list) {
	return Bytes().list(p_list).v;
}

// Pixels (0,0), (1,0), (2,0), (3,0) use paint 0, 1, 2, 3; the rest paint 0.
const uint8_t paint_indices[4] = { 0x11, 0x00, 0x10, 0x10 };

TEST(Etcpak, DecodeIndividualMode) {
	// Colours A/5, 3/0, 0/F; tables 0 and 7; side by side halves.
	// (0,0) -large, (3,3) +large, the rest +small.
	const Vector<uint8_t> block = bytes({ 0xA5, 0x30, 0x0F, 0x1C, 0x00, 0x01, 0x80, 0x01 });
	uint8_t out[64];
	DecodeRGBBlock(block.ptr(), out, 4);
	expect_px(out, 0, 0, { 162, 43, 0, 255 });
	expect_px(out, 1, 0, { 172, 53, 2, 255 });
	expect_px(out, 1, 3, { 172, 53, 2, 255 });
	expect_px(out, 2, 0, { 132, 47, 255, 255 });
	expect_px(out, 3, 3, { 255, 183, 255, 255 });
}

TEST(Etcpak, DecodeDifferentialFlipped) {
	// Base 16/10/31 with deltas -1/+3/0; tables 2 and 1; halves stacked.
	// (1,3) -small, the rest +small.
	const Vector<uint8_t> block = bytes({ 0x87, 0x53, 0xF8, 0x47, 0x00, 0x80, 0x00, 0x00 });
	uint8_t out[64];
	DecodeRGBBlock(block.ptr(), out, 4);
	expect_px(out, 0, 0, { 141, 91, 255, 255 });
	expect_px(out, 3, 1, { 141, 91, 255, 255 });
	expect_px(out, 0, 2, { 128, 112, 255, 255 });
	expect_px(out, 1, 3, { 118, 102, 250, 255 });
}

TEST(Etcpak, DecodeTMode) {
	// Red overflows: colours B/4/C and 2/8/6, distance 11.
	const Vector<uint8_t> block = bytes({ 0xF3, 0x4C, 0x28, 0x66, paint_indices[0], paint_indices[1], paint_indices[2], paint_indices[3] });
	uint8_t out[64];
	DecodeRGBBlock(block.ptr(), out, 4);
	expect_px(out, 0, 0, { 187, 68, 204, 255 });
	expect_px(out, 1, 0, { 45, 147, 113, 255 });
	expect_px(out, 2, 0, { 34, 136, 102, 255 });
	expect_px(out, 3, 0, { 23, 125, 91, 255 });
	expect_px(out, 2, 2, { 187, 68, 204, 255 });
}

TEST(Etcpak, DecodeHMode) {
	// Green overflows: colours 3/A/6 and 9/1/E, distance 23 (first colour
	// smaller, so the low distance bit is 0); results clamp.
	const Vector<uint8_t> block = bytes({ 0x1D, 0x07, 0x48, 0xF6, paint_indices[0], paint_indices[1], paint_indices[2], paint_indices[3] });
	uint8_t out[64];
	DecodeRGBBlock(block.ptr(), out, 4);
	expect_px(out, 0, 0, { 74, 193, 125, 255 });
	expect_px(out, 1, 0, { 28, 147, 79, 255 });
	expect_px(out, 2, 0, { 176, 40, 255, 255 });
	expect_px(out, 3, 0, { 130, 0, 215, 255 });
}

TEST(Etcpak, DecodePlanarMode) {
	// Blue overflows: O = (32, 64, 16), H = (0, 127, 63), V = (63, 0, 16).
	const Vector<uint8_t> block = bytes({ 0x41, 0x00, 0x14, 0x02, 0xFF, 0xFF, 0xE0, 0x10 });
	uint8_t out[64];
	DecodeRGBBlock(block.ptr(), out, 4);
	expect_px(out, 0, 0, { 130, 129, 65, 255 });
	expect_px(out, 3, 0, { 33, 224, 208, 255 });
	expect_px(out, 0, 3, { 224, 32, 65, 255 });
	expect_px(out, 3, 3, { 126, 127, 208, 255 });
}

// Base 128, multiplier 2, table 0; (0,0) index 3, (0,1) index 7, the rest index 0.
const uint8_t eac_block[8] = { 0x80, 0x20, 0x7C, 0x00, 0x00, 0x00, 0x00, 0x00 };

TEST(Etcpak, DecodeEacAlphaAndR11) {
	Vector<uint8_t> block;
	for (uint8_t b : eac_block) {
		block.push_back(b);
	}
	block.append_array(bytes({ 0xA5, 0x30, 0x0F, 0x1C, 0x00, 0x01, 0x80, 0x01 }));
	uint8_t out[64];
	DecodeRGBABlock(block.ptr(), out, 4);
	expect_px(out, 0, 0, { 162, 43, 0, 98 });
	expect_px(out, 0, 1, { 172, 53, 2, 156 });
	expect_px(out, 3, 3, { 255, 183, 255, 122 });

	// R11: 128 * 8 + 4 + modifier * 16, scaled to 8 bits.
	DecodeRBlock(eac_block, out, 4);
	expect_px(out, 0, 0, { 98, 0, 0, 255 });
	expect_px(out, 0, 1, { 156, 0, 0, 255 });
	expect_px(out, 2, 1, { 122, 0, 0, 255 });

	// Multiplier 0 steps by single 11-bit units: 1028 - 15 = 1013.
	uint8_t zero_mult[8];
	memcpy(zero_mult, eac_block, 8);
	zero_mult[1] = 0x00;
	DecodeRBlock(zero_mult, out, 4);
	EXPECT_EQ(out[0], 126);

	// RG11: red from the first block, green from the second.
	uint8_t rg[16];
	memcpy(rg, eac_block, 8);
	memcpy(rg + 8, zero_mult, 8);
	DecodeRGBlock(rg, out, 4);
	expect_px(out, 0, 0, { 98, 126, 0, 255 });
}

// ---- Round trips -----------------------------------------------------------

Ref<Image> make_rgba(int p_w, int p_h, const std::function<Px(int, int)> &p_fn) {
	Vector<uint8_t> data;
	data.resize(p_w * p_h * 4);
	uint8_t *w = data.ptrw();
	for (int y = 0; y < p_h; y++) {
		for (int x = 0; x < p_w; x++) {
			const Px p = p_fn(x, y);
			uint8_t *o = w + (y * p_w + x) * 4;
			o[0] = uint8_t(p.r);
			o[1] = uint8_t(p.g);
			o[2] = uint8_t(p.b);
			o[3] = uint8_t(p.a);
		}
	}
	return Image::create_from_data(p_w, p_h, false, Image::FORMAT_RGBA8, data);
}

Px smooth(int x, int y) {
	return { x * 8, y * 8, 255 - (x + y) * 4, 255 - x * 4 };
}

Px sharp(int x, int y) {
	const bool on = ((x / 3) + (y / 5)) % 2;
	return on ? Px{ 230, 40, 20, 255 } : Px{ 15, 60, 210, 0 };
}

// Root mean square error per channel over the channels in p_mask (r, g, b, a).
double rms(const Ref<Image> &p_a, const Ref<Image> &p_b, const int p_mask[4]) {
	const Vector<uint8_t> a = p_a->get_data();
	const Vector<uint8_t> b = p_b->get_data();
	double sum = 0;
	int n = 0;
	for (int i = 0; i < p_a->get_width() * p_a->get_height(); i++) {
		for (int c = 0; c < 4; c++) {
			if (p_mask[c]) {
				const double d = double(a[i * 4 + c]) - double(b[i * 4 + c]);
				sum += d * d;
				n++;
			}
		}
	}
	return std::sqrt(sum / n);
}

struct RoundTrip {
	const char *name;
	Image::UsedChannels channels;
	bool etc;
	Image::Format compressed;
	int mask[4];
	double smooth_limit;
	double sharp_limit;
};

TEST(Etcpak, RoundTripsStayClose) {
	const RoundTrip cases[] = {
		{ "etc2 rgb", Image::USED_CHANNELS_RGB, true, Image::FORMAT_ETC2_RGB8, { 1, 1, 1, 0 }, 3.0, 12.0 },
		{ "etc2 rgba", Image::USED_CHANNELS_RGBA, true, Image::FORMAT_ETC2_RGBA8, { 1, 1, 1, 1 }, 3.0, 12.0 },
		{ "eac r", Image::USED_CHANNELS_R, true, Image::FORMAT_ETC2_R11, { 1, 0, 0, 0 }, 1.5, 3.5 },
		{ "eac rg", Image::USED_CHANNELS_RG, true, Image::FORMAT_ETC2_RG11, { 1, 1, 0, 0 }, 1.5, 3.5 },
		{ "dxt1", Image::USED_CHANNELS_RGB, false, Image::FORMAT_DXT1, { 1, 1, 1, 0 }, 6.5, 12.0 },
		{ "dxt5", Image::USED_CHANNELS_RGBA, false, Image::FORMAT_DXT5, { 1, 1, 1, 1 }, 6.5, 12.0 },
		{ "rgtc r", Image::USED_CHANNELS_R, false, Image::FORMAT_RGTC_R, { 1, 0, 0, 0 }, 2.0, 2.0 },
		{ "rgtc rg", Image::USED_CHANNELS_RG, false, Image::FORMAT_RGTC_RG, { 1, 1, 0, 0 }, 2.0, 2.0 },
	};
	for (const RoundTrip &c : cases) {
		for (int pattern = 0; pattern < 2; pattern++) {
			SCOPED_TRACE(std::string(c.name) + (pattern ? " sharp" : " smooth"));
			const Ref<Image> original = make_rgba(32, 32, pattern ? sharp : smooth);
			Ref<Image> img = original->duplicate();
			if (c.etc) {
				_compress_etc2(img.ptr(), c.channels);
			} else {
				_compress_bc(img.ptr(), c.channels);
			}
			ASSERT_EQ(img->get_format(), c.compressed);
			ASSERT_EQ(img->get_data_size(), Image::get_image_data_size(32, 32, c.compressed));
			if (c.etc) {
				_decompress_etc(img.ptr());
			} else {
				image_decompress_bcdec(img.ptr());
				img->convert(Image::FORMAT_RGBA8);
			}
			ASSERT_EQ(img->get_format(), Image::FORMAT_RGBA8);
			EXPECT_LT(rms(original, img, c.mask), pattern ? c.sharp_limit : c.smooth_limit);
		}
	}
}

TEST(Etcpak, Etc1RoundTripAndSwap) {
	// Distinct red and blue catch a missing or doubled channel swap.
	const Ref<Image> original = make_rgba(16, 8, [](int x, int y) { return Px{ 220, 100 + y * 4, 30 + x, 255 }; });
	Ref<Image> img = original->duplicate();
	_compress_etc1(img.ptr());
	ASSERT_EQ(img->get_format(), Image::FORMAT_ETC);
	_decompress_etc(img.ptr());
	const int mask[4] = { 1, 1, 1, 0 };
	EXPECT_LT(rms(original, img, mask), 4.0);
}

TEST(Etcpak, Etc2PlanarBeatsEtc1OnGradients) {
	const Ref<Image> original = make_rgba(16, 16, [](int x, int y) { return Px{ x * 16, y * 16, (x * 7 + y * 9) % 256, 255 }; });
	const int mask[4] = { 1, 1, 1, 0 };
	Ref<Image> etc1 = original->duplicate();
	_compress_etc1(etc1.ptr());
	_decompress_etc(etc1.ptr());
	Ref<Image> etc2 = original->duplicate();
	_compress_etc2(etc2.ptr(), Image::USED_CHANNELS_RGB);
	_decompress_etc(etc2.ptr());
	EXPECT_LT(rms(original, etc2, mask), rms(original, etc1, mask));
}

// ---- Sizes, mipmaps and formats ---------------------------------------------

TEST(Etcpak, SidesRaisedToWholeBlocks) {
	// Column 4 is red and row 2 green: the added columns repeat column 4, the
	// added row repeats row 2.
	const Px red = { 200, 40, 40, 255 };
	const Px green = { 30, 200, 40, 255 };
	const Px blue = { 20, 30, 200, 255 };
	Ref<Image> img = make_rgba(5, 3, [&](int x, int y) { return x == 4 ? red : (y == 2 ? green : blue); });
	_compress_etc2(img.ptr(), Image::USED_CHANNELS_RGB);
	EXPECT_EQ(img->get_format(), Image::FORMAT_ETC2_RGB8);
	EXPECT_EQ(img->get_width(), 8);
	EXPECT_EQ(img->get_height(), 4);
	EXPECT_EQ(img->get_data_size(), 16);
	_decompress_etc(img.ptr());
	for (int y = 0; y < 4; y++) {
		for (int x = 0; x < 8; x++) {
			SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
			const Px want = x >= 4 ? red : (y >= 2 ? green : blue);
			const Px p = pixel(img->ptr(), x, y, 8);
			EXPECT_NEAR(p.r, want.r, 10);
			EXPECT_NEAR(p.g, want.g, 10);
			EXPECT_NEAR(p.b, want.b, 10);
		}
	}
}

TEST(Etcpak, TinyImagesKeepTheirSize) {
	const Ref<Image> original = make_rgba(2, 2, [](int x, int y) { return Px{ 40 + 60 * (x + 2 * y), 40 + 60 * (x + 2 * y), 90, 255 }; });
	Ref<Image> img = original->duplicate();
	_compress_bc(img.ptr(), Image::USED_CHANNELS_RGB);
	EXPECT_EQ(img->get_width(), 2);
	EXPECT_EQ(img->get_height(), 2);
	EXPECT_EQ(img->get_format(), Image::FORMAT_DXT1);
	EXPECT_EQ(img->get_data_size(), 8);
	image_decompress_bcdec(img.ptr());
	const int mask[4] = { 1, 1, 1, 0 };
	EXPECT_LT(rms(original, img, mask), 12.0);
}

TEST(Etcpak, MipmapsAreCompressedPerLevel) {
	struct Case {
		int w, h;
		bool etc;
		Image::Format format;
		int out_w, out_h;
	} cases[] = {
		{ 16, 16, true, Image::FORMAT_ETC2_RGBA8, 16, 16 },
		{ 16, 8, false, Image::FORMAT_DXT5, 16, 8 },
		{ 6, 6, true, Image::FORMAT_ETC2_RGBA8, 8, 8 },
		{ 12, 4, false, Image::FORMAT_DXT5, 12, 4 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
		Ref<Image> img = make_rgba(c.w, c.h, [](int, int) { return Px{ 180, 90, 30, 200 }; });
		ASSERT_EQ(img->generate_mipmaps(), OK);
		if (c.etc) {
			_compress_etc2(img.ptr(), Image::USED_CHANNELS_RGBA);
		} else {
			_compress_bc(img.ptr(), Image::USED_CHANNELS_RGBA);
		}
		ASSERT_EQ(img->get_format(), c.format);
		ASSERT_TRUE(img->has_mipmaps());
		EXPECT_EQ(img->get_width(), c.out_w);
		EXPECT_EQ(img->get_height(), c.out_h);
		EXPECT_EQ(img->get_data_size(), Image::get_image_data_size(c.out_w, c.out_h, c.format, true));
		if (c.etc) {
			_decompress_etc(img.ptr());
		} else {
			image_decompress_bcdec(img.ptr());
		}
		ASSERT_EQ(img->get_format(), Image::FORMAT_RGBA8);
		// Every level of every pixel keeps the flat colour.
		const Vector<uint8_t> data = img->get_data();
		for (int i = 0; i < data.size(); i += 4) {
			ASSERT_NEAR(data[i], 180, 6) << i;
			ASSERT_NEAR(data[i + 1], 90, 6) << i;
			ASSERT_NEAR(data[i + 2], 30, 6) << i;
			ASSERT_NEAR(data[i + 3], 200, 3) << i;
		}
	}
}

TEST(Etcpak, FormatChoiceByChannels) {
	struct Case {
		Image::UsedChannels channels;
		Image::Format etc2, s3tc;
	} cases[] = {
		{ Image::USED_CHANNELS_L, Image::FORMAT_ETC2_RGB8, Image::FORMAT_DXT1 },
		{ Image::USED_CHANNELS_LA, Image::FORMAT_ETC2_RGBA8, Image::FORMAT_DXT5 },
		{ Image::USED_CHANNELS_R, Image::FORMAT_ETC2_R11, Image::FORMAT_RGTC_R },
		{ Image::USED_CHANNELS_RG, Image::FORMAT_ETC2_RG11, Image::FORMAT_RGTC_RG },
		{ Image::USED_CHANNELS_RGB, Image::FORMAT_ETC2_RGB8, Image::FORMAT_DXT1 },
		{ Image::USED_CHANNELS_RGBA, Image::FORMAT_ETC2_RGBA8, Image::FORMAT_DXT5 },
		{ Image::UsedChannels(7), Image::FORMAT_ETC2_RGBA8, Image::FORMAT_DXT5 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(_etcpak_result_format(_determine_etc_type(c.channels)), c.etc2);
		EXPECT_EQ(_etcpak_result_format(_determine_dxt_type(c.channels)), c.s3tc);
		if (c.channels == Image::UsedChannels(7)) {
			continue;
		}
		Ref<Image> a = make_rgba(4, 4, smooth);
		_compress_etc2(a.ptr(), c.channels);
		EXPECT_EQ(a->get_format(), c.etc2);
		Ref<Image> b = make_rgba(4, 4, smooth);
		_compress_bc(b.ptr(), c.channels);
		EXPECT_EQ(b->get_format(), c.s3tc);
	}
}

TEST(Etcpak, CompressedImageIsLeftAlone) {
	Ref<Image> img = make_rgba(8, 8, smooth);
	_compress_bc(img.ptr(), Image::USED_CHANNELS_RGB);
	const Vector<uint8_t> before = img->get_data();
	ErrorCapture errors;
	_compress_etc2(img.ptr(), Image::USED_CHANNELS_RGBA);
	_compress_etc1(img.ptr());
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(img->get_format(), Image::FORMAT_DXT1);
	EXPECT_EQ(img->get_data(), before);
}

TEST(Etcpak, FloatImagesAreReducedToEightBits) {
	Vector<uint8_t> data;
	data.resize(4 * 4 * 16);
	float *f = (float *)data.ptrw();
	for (int i = 0; i < 16; i++) {
		f[i * 4 + 0] = 1.0f;
		f[i * 4 + 1] = 0.5f;
		f[i * 4 + 2] = 0.0f;
		f[i * 4 + 3] = 1.0f;
	}
	Ref<Image> img = Image::create_from_data(4, 4, false, Image::FORMAT_RGBAF, data);
	_compress_bc(img.ptr(), Image::USED_CHANNELS_RGBA);
	ASSERT_EQ(img->get_format(), Image::FORMAT_DXT5);
	image_decompress_bcdec(img.ptr());
	const Px p = pixel(img->ptr(), 2, 2);
	EXPECT_NEAR(p.r, 255, 4);
	EXPECT_NEAR(p.g, 128, 4);
	EXPECT_NEAR(p.b, 0, 4);
	EXPECT_EQ(p.a, 255);
}

TEST(Etcpak, UnknownSourceFormatsAreReported) {
	const Image::Format formats[] = { Image::FORMAT_ETC2_R11S, Image::FORMAT_ETC2_RG11S, Image::FORMAT_ETC2_RGB8A1, Image::FORMAT_DXT1 };
	for (Image::Format format : formats) {
		Vector<uint8_t> data;
		data.resize(Image::get_image_data_size(4, 4, format));
		memset(data.ptrw(), 7, data.size());
		Ref<Image> img = Image::create_from_data(4, 4, false, format, data);
		img->set_path_cache("res://signed.img");
		QuietErrors quiet;
		ErrorCapture errors;
		_decompress_etc(img.ptr());
		const std::string want = "etcpak: Can't decompress image res://signed.img with an unknown format: " + std::string(Image::get_format_name(format).utf8().get_data()) + ".";
		EXPECT_TRUE(errors.has_report(want)) << errors.last().message;
		EXPECT_EQ(img->get_format(), format);
		EXPECT_EQ(img->get_data(), data);
	}
}

TEST(Etcpak, RaAsRgTakesGreenFromAlpha) {
	Vector<uint8_t> block;
	for (uint8_t b : eac_block) {
		block.push_back(b);
	}
	block.append_array(bytes({ 0xA5, 0x30, 0x0F, 0x1C, 0x00, 0x01, 0x80, 0x01 }));
	Ref<Image> img = Image::create_from_data(4, 4, false, Image::FORMAT_ETC2_RA_AS_RG, block);
	_decompress_etc(img.ptr());
	ASSERT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	expect_px(img->ptr(), 0, 0, { 162, 98, 0, 255 });
	expect_px(img->ptr(), 0, 1, { 172, 156, 0, 255 });
}

TEST(Etcpak, PartialLevelsDecodeOnlyTheirPixels) {
	// A 6x5 ETC2 image: four blocks, three through the scratch block.
	const Ref<Image> original = make_rgba(6, 5, [](int x, int y) { return Px{ x * 40, y * 50, 100, 255 }; });
	Vector<uint8_t> blocks;
	blocks.resize(Image::get_image_data_size(6, 5, Image::FORMAT_ETC2_RGB8));
	ASSERT_EQ(blocks.size(), 32);
	Ref<Image> padded = original->duplicate();
	_compress_etc2(padded.ptr(), Image::USED_CHANNELS_RGB);
	ASSERT_EQ(padded->get_width(), 8);
	Ref<Image> img = Image::create_from_data(6, 5, false, Image::FORMAT_ETC2_RGB8, padded->get_data());
	_decompress_etc(img.ptr());
	ASSERT_EQ(img->get_data_size(), 6 * 5 * 4);
	const int mask[4] = { 1, 1, 1, 1 };
	EXPECT_LT(rms(original, img, mask), 8.0);
}

TEST(Etcpak, ModuleFillsImageHooks) {
	Image::_image_compress_etc1_func = nullptr;
	Image::_image_compress_etc2_func = nullptr;
	Image::_image_compress_bc_func = nullptr;
	Image::_image_decompress_etc1 = nullptr;
	Image::_image_decompress_etc2 = nullptr;
	initialize_etcpak_module(MODULE_INITIALIZATION_LEVEL_CORE);
	EXPECT_EQ(Image::_image_compress_etc1_func, nullptr);
	initialize_etcpak_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_image_compress_etc1_func, &_compress_etc1);
	EXPECT_EQ(Image::_image_compress_etc2_func, &_compress_etc2);
	EXPECT_EQ(Image::_image_compress_bc_func, &_compress_bc);
	EXPECT_EQ(Image::_image_decompress_etc1, &_decompress_etc);
	EXPECT_EQ(Image::_image_decompress_etc2, &_decompress_etc);
	uninitialize_etcpak_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_image_decompress_etc2, &_decompress_etc);
}

} // namespace
