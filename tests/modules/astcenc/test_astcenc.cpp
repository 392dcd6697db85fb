#include "modules/astcenc/image_compress_astcenc.h"
#include "modules/astcenc/register_types.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A smooth picture: colour ramps across, alpha ramps down.
Ref<Image> ldr_image(int p_w, int p_h, bool p_mipmaps = false) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, Image::FORMAT_RGBA8);
	for (int y = 0; y < p_h; y++) {
		for (int x = 0; x < p_w; x++) {
			img->set_pixel(x, y, Color(float(x) / p_w, 1.0f - float(y) / p_h, 0.3f, 1.0f - 0.5f * y / p_h));
		}
	}
	if (p_mipmaps) {
		img->generate_mipmaps();
	}
	return img;
}

Ref<Image> hdr_image(int p_w, int p_h, Image::Format p_format) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, Image::FORMAT_RGBAF);
	for (int y = 0; y < p_h; y++) {
		for (int x = 0; x < p_w; x++) {
			img->set_pixel(x, y, Color(0.5f + x * 1.5f, 2.0f + y * 3.0f, 40.0f, 1.0f));
		}
	}
	img->convert(p_format);
	return img;
}

float worst_difference(const Ref<Image> &p_a, const Ref<Image> &p_b, bool p_relative, int p_channels = 4) {
	float worst = 0.0f;
	for (int y = 0; y < p_a->get_height(); y++) {
		for (int x = 0; x < p_a->get_width(); x++) {
			const Color a = p_a->get_pixel(x, y), b = p_b->get_pixel(x, y);
			for (int c = 0; c < p_channels; c++) {
				float d = std::fabs(a[c] - b[c]);
				if (p_relative) {
					d /= std::max(std::fabs(a[c]), 1.0f);
				}
				worst = std::max(worst, d);
			}
		}
	}
	return worst;
}

TEST(Astcenc, LdrRoundTripByBlockSize) {
	struct Case {
		Image::ASTCFormat block;
		Image::Format compressed;
		float bound;
	};
	const Case cases[] = {
		{ Image::ASTC_FORMAT_4x4, Image::FORMAT_ASTC_4x4, 6.0f / 255 },
		{ Image::ASTC_FORMAT_8x8, Image::FORMAT_ASTC_8x8, 16.0f / 255 },
	};
	for (const Case &c : cases) {
		Ref<Image> img = ldr_image(32, 16);
		const Ref<Image> source = img->duplicate();
		_compress_astc(img.ptr(), c.block);
		ASSERT_EQ(img->get_format(), c.compressed);
		const int side = c.block == Image::ASTC_FORMAT_8x8 ? 8 : 4;
		EXPECT_EQ(img->get_data_size(), (32 / side) * (16 / side) * 16);
		_decompress_astc(img.ptr());
		ASSERT_EQ(img->get_format(), Image::FORMAT_RGBA8);
		EXPECT_LE(worst_difference(source, img, false), c.bound) << side;
	}
}

TEST(Astcenc, HdrRoundTripByBlockSize) {
	struct Case {
		Image::ASTCFormat block;
		Image::Format compressed;
		float bound;
	};
	const Case cases[] = {
		{ Image::ASTC_FORMAT_4x4, Image::FORMAT_ASTC_4x4_HDR, 0.15f },
		{ Image::ASTC_FORMAT_8x8, Image::FORMAT_ASTC_8x8_HDR, 0.4f },
	};
	for (const Case &c : cases) {
		Ref<Image> img = hdr_image(16, 16, Image::FORMAT_RGBAH);
		const Ref<Image> source = img->duplicate();
		_compress_astc(img.ptr(), c.block);
		ASSERT_EQ(img->get_format(), c.compressed);
		_decompress_astc(img.ptr());
		ASSERT_EQ(img->get_format(), Image::FORMAT_RGBAH);
		EXPECT_LE(worst_difference(source, img, true, 3), c.bound);
		EXPECT_GT(img->get_pixel(15, 15).g, 30.0f); // Beyond the LDR range.
	}
}

TEST(Astcenc, SizeRoundsUpByStretching) {
	struct Case {
		Image::ASTCFormat block;
		int w, h;
	};
	const Case cases[] = { { Image::ASTC_FORMAT_4x4, 8, 12 }, { Image::ASTC_FORMAT_8x8, 8, 16 } };
	for (const Case &c : cases) {
		Ref<Image> img = Image::create_empty(6, 10, false, Image::FORMAT_RGBA8);
		for (int y = 0; y < 10; y++) {
			for (int x = 0; x < 6; x++) {
				img->set_pixel(x, y, x < 3 ? Color(1, 0, 0) : Color(0, 0, 1));
			}
		}
		_compress_astc(img.ptr(), c.block);
		EXPECT_EQ(img->get_width(), c.w);
		EXPECT_EQ(img->get_height(), c.h);
		_decompress_astc(img.ptr());
		// Stretched, not padded: the right edge is still blue.
		EXPECT_GT(img->get_pixel(c.w - 1, c.h - 1).b, 0.8f);
		EXPECT_GT(img->get_pixel(0, 0).r, 0.8f);
	}
}

TEST(Astcenc, SourceFormatsPickTheRange) {
	struct Case {
		Image::Format source;
		Image::Format result;
	};
	const Case cases[] = {
		{ Image::FORMAT_RGBE9995, Image::FORMAT_ASTC_4x4_HDR },
		{ Image::FORMAT_RGF, Image::FORMAT_ASTC_4x4_HDR },
		{ Image::FORMAT_RGH, Image::FORMAT_ASTC_4x4_HDR },
		{ Image::FORMAT_RF, Image::FORMAT_ASTC_4x4_HDR },
		{ Image::FORMAT_L8, Image::FORMAT_ASTC_4x4 },
		{ Image::FORMAT_RGB565, Image::FORMAT_ASTC_4x4 },
	};
	for (const Case &c : cases) {
		Ref<Image> img = hdr_image(4, 4, Image::FORMAT_RGBAF);
		img->convert(c.source);
		const Ref<Image> source = img->duplicate();
		_compress_astc(img.ptr(), Image::ASTC_FORMAT_4x4);
		EXPECT_EQ(img->get_format(), c.result) << Image::get_format_name(c.source).utf8().get_data();
		_decompress_astc(img.ptr());
		// The first channel survives the trip in either range.
		EXPECT_LE(std::fabs(img->get_pixel(3, 0).r - source->get_pixel(3, 0).r) / std::max(source->get_pixel(3, 0).r, 1.0f), 0.15f);
	}
}

TEST(Astcenc, CompressedImagesAreLeftAlone) {
	Ref<Image> img = ldr_image(8, 8);
	_compress_astc(img.ptr(), Image::ASTC_FORMAT_8x8);
	const Vector<uint8_t> once = img->get_data();
	ErrorCapture errors;
	_compress_astc(img.ptr(), Image::ASTC_FORMAT_4x4);
	EXPECT_EQ(img->get_format(), Image::FORMAT_ASTC_8x8);
	EXPECT_TRUE(img->get_data() == once);
	EXPECT_TRUE(errors.empty());
}

TEST(Astcenc, DecompressRefusesOtherFormats) {
	Ref<Image> img = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	const Vector<uint8_t> before = img->get_data();
	ErrorCapture errors;
	QuietErrors quiet;
	_decompress_astc(img.ptr());
	EXPECT_TRUE(errors.has_report("Method/function failed."));
	EXPECT_TRUE(errors.has_report("astcenc: Cannot decompress Image with a non-ASTC format: DXT1 RGB8."));
	EXPECT_EQ(img->get_format(), Image::FORMAT_DXT1);
	EXPECT_TRUE(img->get_data() == before);
}

TEST(Astcenc, MipmapsSurviveBothWays) {
	for (Image::ASTCFormat block : { Image::ASTC_FORMAT_4x4, Image::ASTC_FORMAT_8x8 }) {
		Ref<Image> img = ldr_image(16, 8, true);
		const Ref<Image> source = img->duplicate();
		_compress_astc(img.ptr(), block);
		ASSERT_TRUE(img->has_mipmaps());
		EXPECT_EQ(img->get_data_size(), Image::get_image_data_size(16, 8, img->get_format(), true));
		_decompress_astc(img.ptr());
		ASSERT_TRUE(img->has_mipmaps());
		ASSERT_EQ(img->get_format(), Image::FORMAT_RGBA8);
		// The 1x1 last level is a whole block of its own.
		const int last = img->get_mipmap_count();
		const Color want = source->get_image_from_mipmap(last)->get_pixel(0, 0);
		const Color got = img->get_image_from_mipmap(last)->get_pixel(0, 0);
		EXPECT_NEAR(got.r, want.r, 0.03f);
		EXPECT_NEAR(got.g, want.g, 0.03f);
		EXPECT_NEAR(got.a, want.a, 0.03f);
	}
}

TEST(Astcenc, ModuleInstallsTheHooks) {
	auto *saved_compress = Image::_image_compress_astc_func;
	auto *saved_decompress = Image::_image_decompress_astc;
	Image::_image_compress_astc_func = nullptr;
	Image::_image_decompress_astc = nullptr;
	initialize_astcenc_module(MODULE_INITIALIZATION_LEVEL_CORE);
	EXPECT_EQ(Image::_image_compress_astc_func, nullptr);
	initialize_astcenc_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_image_compress_astc_func, &_compress_astc);
	EXPECT_EQ(Image::_image_decompress_astc, &_decompress_astc);

	Ref<Image> img = ldr_image(8, 8);
	EXPECT_EQ(img->compress(Image::COMPRESS_ASTC, Image::COMPRESS_SOURCE_GENERIC, Image::ASTC_FORMAT_8x8), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_ASTC_8x8);
	EXPECT_EQ(img->decompress(), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);

	uninitialize_astcenc_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_image_compress_astc_func, &_compress_astc);
	Image::_image_compress_astc_func = saved_compress;
	Image::_image_decompress_astc = saved_decompress;
}

} // namespace
