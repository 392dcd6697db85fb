#include "core/io/image.h"

#include "core/object/class_db.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/image_test_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace image_test;

// ---- Data model --------------------------------------------------------

TEST(Image, FormatTableSizesAndNames) {
	struct Row {
		Image::Format format;
		int px, sh, blk;
		const char *name;
	};
	const Row rows[] = {
		{ Image::FORMAT_L8, 1, 0, 1, "Lum8" },
		{ Image::FORMAT_RGB8, 3, 0, 1, "RGB8" },
		{ Image::FORMAT_RGB565, 2, 0, 1, "RGBA5551" },
		{ Image::FORMAT_RGBF, 12, 0, 1, "RGBFloat" },
		{ Image::FORMAT_RGBAF, 16, 0, 1, "RGBAFloat" },
		{ Image::FORMAT_RGBH, 6, 0, 1, "RGBHalf" },
		{ Image::FORMAT_RGBE9995, 4, 0, 1, "RGBE9995" },
		{ Image::FORMAT_DXT1, 1, 1, 4, "DXT1 RGB8" },
		{ Image::FORMAT_DXT5, 1, 0, 4, "DXT5 RGBA8" },
		{ Image::FORMAT_ETC2_RGB8A1, 1, 1, 4, "ETC2_RGB8A1" },
		{ Image::FORMAT_DXT5_RA_AS_RG, 1, 0, 4, "FORMAT_DXT5_RA_AS_RG" },
		{ Image::FORMAT_ASTC_8x8, 1, 2, 8, "ASTC_8x8" },
		{ Image::FORMAT_ASTC_8x8_HDR, 1, 0, 8, "ASTC_8x8_HDR" },
		{ Image::FORMAT_RGB16, 6, 0, 1, "RGB16" },
		{ Image::FORMAT_RGBA16I, 8, 0, 1, "RGBA16Int" },
	};
	for (const Row &r : rows) {
		SCOPED_TRACE(r.name);
		EXPECT_EQ(Image::get_format_pixel_size(r.format), r.px);
		EXPECT_EQ(Image::get_format_pixel_rshift(r.format), r.sh);
		EXPECT_EQ(Image::get_format_block_size(r.format), r.blk);
		EXPECT_EQ(Image::get_format_name(r.format), String(r.name));
	}
	for (int f = 0; f < Image::FORMAT_MAX; f++) {
		EXPECT_EQ(Image::is_format_compressed(Image::Format(f)), f >= 17 && f <= 38) << f;
	}
	ErrorCapture cap;
	EXPECT_EQ(Image::get_format_name(Image::FORMAT_MAX), String());
	EXPECT_FALSE(cap.empty());
}

TEST(Image, ChainSizesAndMipmapCounts) {
	EXPECT_EQ(Image::get_image_required_mipmaps(1, 1, Image::FORMAT_L8), 0);
	EXPECT_EQ(Image::get_image_required_mipmaps(2, 1, Image::FORMAT_L8), 1);
	EXPECT_EQ(Image::get_image_required_mipmaps(5, 3, Image::FORMAT_L8), 2);
	EXPECT_EQ(Image::get_image_required_mipmaps(256, 64, Image::FORMAT_L8), 8);

	EXPECT_EQ(Image::get_image_data_size(5, 5, Image::FORMAT_DXT1, false), 32);
	EXPECT_EQ(Image::get_image_data_size(5, 5, Image::FORMAT_DXT1, true), 48);
	EXPECT_EQ(Image::get_image_data_size(16, 16, Image::FORMAT_DXT1, true), 184);
	EXPECT_EQ(Image::get_image_data_size(64, 64, Image::FORMAT_ASTC_8x8, false), 1024);
	EXPECT_EQ(Image::get_image_data_size(64, 64, Image::FORMAT_ASTC_8x8_HDR, false), 4096);

	// 4x4 RGBA8 chain: 64 + 16 + 4 bytes.
	EXPECT_EQ(Image::get_image_mipmap_offset(4, 4, Image::FORMAT_RGBA8, 0), 0);
	EXPECT_EQ(Image::get_image_mipmap_offset(4, 4, Image::FORMAT_RGBA8, 1), 64);
	EXPECT_EQ(Image::get_image_mipmap_offset(4, 4, Image::FORMAT_RGBA8, 2), 80);
	int w, h;
	EXPECT_EQ(Image::get_image_mipmap_offset_and_dimensions(4, 4, Image::FORMAT_RGBA8, 2, w, h), 80);
	EXPECT_EQ(w, 1);
	EXPECT_EQ(h, 1);
	EXPECT_EQ(Image::get_image_mipmap_size(8, 4, Image::FORMAT_RGBA8, 0), Size2i(4, 2));

	// The instance walk keeps the block floor in its dimensions.
	Ref<Image> dxt = Image::create_empty(16, 16, true, Image::FORMAT_DXT1);
	ASSERT_EQ(dxt->get_data_size(), 184);
	const int64_t offsets[] = { 0, 128, 160, 168, 176 };
	const int dims[] = { 16, 8, 4, 4, 4 };
	for (int i = 0; i <= 4; i++) {
		int64_t ofs, size;
		int mw, mh;
		dxt->get_mipmap_offset_size_and_dimensions(i, ofs, size, mw, mh);
		EXPECT_EQ(ofs, offsets[i]) << i;
		EXPECT_EQ(mw, dims[i]) << i;
		EXPECT_EQ(mh, dims[i]) << i;
	}
}

TEST(Image, MipmapOffsetRange) {
	Ref<Image> img = Image::create_empty(4, 4, true, Image::FORMAT_RGBA8);
	EXPECT_EQ(img->get_mipmap_count(), 2);
	EXPECT_EQ(img->get_mipmap_offset(2), 80);
	ErrorCapture cap;
	EXPECT_EQ(img->get_mipmap_offset(3), -1);
	EXPECT_FALSE(cap.empty());

	Ref<Image> one = Image::create_empty(1, 1, true, Image::FORMAT_RGBA8);
	EXPECT_EQ(one->get_mipmap_count(), 0);
	EXPECT_EQ(one->get_data_size(), 4);
}

TEST(Image, SetupLimitsNeverWrap) {
	struct Case {
		int w, h;
		bool ok;
		const char *text;
	};
	const Case cases[] = {
		{ 16777216, 1, true, "" },
		{ 16777217, 1, false, "cannot be greater than 16777216 pixels" },
		{ 0, 4, false, "must be greater than 0 pixels" },
		{ 4, -1, false, "must be greater than 0 pixels" },
		{ 16385, 16384, false, "268435456" },
		{ 16777216, 16777216, false, "268435456" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.w);
		Ref<Image> img = Image::create_empty(2, 2, false, Image::FORMAT_L8);
		ErrorCapture cap;
		img->initialize_data(c.w, c.h, false, Image::FORMAT_L8);
		if (c.ok) {
			EXPECT_TRUE(cap.empty());
			EXPECT_EQ(img->get_width(), c.w);
			EXPECT_EQ(img->get_data_size(), (int64_t)c.w * c.h);
		} else {
			EXPECT_TRUE(has_message(cap, c.text)) << cap.last().message;
			EXPECT_EQ(img->get_width(), 2);
			EXPECT_EQ(img->get_data_size(), 4);
		}
	}
	// Exactly MAX_PIXELS passes the check (not allocated here: the size is queried).
	EXPECT_EQ(Image::get_image_data_size(16384, 16384, Image::FORMAT_RGBAF, true) > (int64_t)16384 * 16384 * 16, true);
}

TEST(Image, FormatOutOfRangeRefused) {
	for (int f : { -1, 47 }) {
		Ref<Image> img;
		img.instantiate();
		ErrorCapture cap;
		img->initialize_data(2, 2, false, Image::Format(f));
		EXPECT_TRUE(has_message(cap, "is out of range. See Image's Format enum.")) << f;
		EXPECT_TRUE(img->is_empty());
	}
}

TEST(Image, DataSizeMismatchLeavesImage) {
	Ref<Image> img = Image::create_from_data(1, 1, false, Image::FORMAT_L8, bytes_of({ 7 }));
	Vector<uint8_t> short_data;
	short_data.resize(60);
	ErrorCapture cap;
	img->set_data(4, 4, false, Image::FORMAT_RGBA8, short_data);
	EXPECT_EQ(cap.last().message, "Expected Image data size of 4x4x4 (RGBA8 without mipmaps) = 64 bytes, got 60 bytes instead.");
	EXPECT_EQ(img->get_width(), 1);
	EXPECT_EQ(img->get_format(), Image::FORMAT_L8);
	EXPECT_EQ(img->get_data()[0], 7);

	cap.clear();
	img->set_data(4, 4, true, Image::FORMAT_RGBA8, short_data);
	EXPECT_TRUE(has_message(cap, "(RGBA8 with 2 mipmaps) = 84 bytes")) << cap.last().message;
	cap.clear();
	img->set_data(2, 1, true, Image::FORMAT_L8, short_data);
	EXPECT_TRUE(has_message(cap, "(Lum8 with 1 mipmap) = 3 bytes")) << cap.last().message;
}

TEST(Image, SetDataSharesArray) {
	Vector<uint8_t> d;
	d.resize(16);
	d.fill(3);
	Ref<Image> img = Image::create_from_data(2, 2, false, Image::FORMAT_RGBA8, d);
	EXPECT_EQ(img->ptr(), d.ptr());
	img->ptrw()[0] = 9;
	EXPECT_EQ(d[0], 3);
}

TEST(Image, Validate3D) {
	auto slice = [](int s) { return Image::create_empty(s, s, false, Image::FORMAT_RGBA8); };
	Vector<Ref<Image>> list;
	list.push_back(slice(4));
	list.push_back(slice(4));
	list.push_back(slice(2));
	EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGBA8, 4, 4, 2, true, list), Image::VALIDATE_3D_MISSING_IMAGES);
	list.push_back(slice(1));
	EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGBA8, 4, 4, 2, true, list), Image::VALIDATE_3D_OK);
	list.push_back(slice(1));
	EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGBA8, 4, 4, 2, true, list), Image::VALIDATE_3D_TOO_MANY_IMAGES);
	EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGB8, 4, 4, 2, true, list), Image::VALIDATE_3D_FORMAT_MISMATCH);
	list.write[1] = Ref<Image>();
	EXPECT_EQ(Image::validate_3d_image(Image::FORMAT_RGBA8, 4, 4, 2, true, list), Image::VALIDATE_3D_EMPTY_IMAGE);
	EXPECT_EQ(Image::get_3d_image_validation_error_text(Image::VALIDATE_3D_HAS_MIPMAPS), "Image has included mipmaps");
}

// ---- Pixel codec and conversion ------------------------------------------

TEST(Image, HalfCodec) {
	EXPECT_EQ(Image::float_to_half(1.0f), 15360);
	EXPECT_EQ(Image::float_to_half(65536.0f), 31744);
	EXPECT_EQ(Image::float_to_half(1e-5f), 0);
	EXPECT_EQ(Image::float_to_half(-1e-5f), 0);
	EXPECT_EQ(Image::float_to_half(65535.0f), 0x7BFF); // 65504, truncated
	EXPECT_EQ(Image::float_to_half(NAN) & 0x7FFF, 0x7FFF);
	EXPECT_EQ(Image::half_to_float(0x0001), std::ldexp(1.0f, -24)); // subnormal
	EXPECT_EQ(Image::half_to_float(0x8000), -0.0f);
	EXPECT_TRUE(std::signbit(Image::half_to_float(0x8000)));
	EXPECT_TRUE(std::isinf(Image::half_to_float(0x7C00)));
	for (uint32_t h = 0; h < 0x7C00; h++) {
		ASSERT_EQ(Image::float_to_half(Image::half_to_float(h)), h >= 0x400 || h == 0 ? h : 0) << h;
	}
}

TEST(Image, PixelCodecPerFormat) {
	// L8 stores the largest channel; bytes clamp and truncate.
	Ref<Image> l8 = Image::create_empty(2, 1, false, Image::FORMAT_L8);
	l8->set_pixel(0, 0, Color(1, 0.5, 0.25, 1));
	EXPECT_EQ(l8->get_data()[0], 255);
	l8->set_pixel(1, 0, Color(0.999, 0, 0));
	EXPECT_EQ(l8->get_data()[1], 254);

	Ref<Image> rgba = Image::create_empty(1, 1, false, Image::FORMAT_RGBA8);
	rgba->set_pixel(0, 0, Color(1.5, -0.2, 128 / 255.0, 1));
	EXPECT_EQ(rgba->get_data(), bytes_of({ 255, 0, 128, 255 }));

	Ref<Image> rf = Image::create_empty(1, 1, false, Image::FORMAT_RF);
	rf->set_pixel(0, 0, Color(1.5, 0, 0));
	EXPECT_EQ(rf->get_pixel(0, 0), Color(1.5, 0, 0, 1));

	Ref<Image> r16i = Image::create_empty(1, 1, false, Image::FORMAT_RGBA16I);
	r16i->set_pixel(0, 0, Color(1000.7, -3, 70000, 1));
	EXPECT_EQ(r16i->get_pixel(0, 0), Color(1000, 0, 65535, 1));

	Ref<Image> c565 = Image::create_empty(1, 1, false, Image::FORMAT_RGB565);
	c565->set_pixel(0, 0, Color(1, 0, 1, 0));
	EXPECT_EQ(c565->get_pixel(0, 0), Color(1, 0, 1, 1));

	Ref<Image> c4444 = Image::create_empty(1, 1, false, Image::FORMAT_RGBA4444);
	c4444->set_pixel(0, 0, Color(1, 0, 1, 0));
	uint16_t word;
	memcpy(&word, c4444->ptr(), 2);
	EXPECT_EQ(word, 0xF0F0);

	// A byte survives decode and re-encode in every 8-bit format.
	for (Image::Format f : { Image::FORMAT_L8, Image::FORMAT_LA8, Image::FORMAT_R8, Image::FORMAT_RG8, Image::FORMAT_RGB8, Image::FORMAT_RGBA8 }) {
		Ref<Image> img = Image::create_empty(1, 1, false, f);
		img->fill(Color(128 / 255.0, 128 / 255.0, 128 / 255.0, 128 / 255.0));
		Color c = img->get_pixel(0, 0);
		img->set_pixel(0, 0, c);
		EXPECT_EQ(img->get_data()[0], 128) << f;
	}
}

TEST(Image, PixelAccessErrors) {
	Ref<Image> img = Image::create_empty(2, 2, false, Image::FORMAT_RGBA8);
	ErrorCapture cap;
	EXPECT_EQ(img->get_pixel(2, 0), Color(0, 0, 0, 1));
	EXPECT_FALSE(cap.empty());

	Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	cap.clear();
	EXPECT_EQ(dxt->get_pixel(0, 0), Color(0, 0, 0, 1));
	EXPECT_TRUE(has_message(cap, "Can't get_pixel() on compressed image, sorry."));
	Vector<uint8_t> before = dxt->get_data();
	dxt->set_pixel(0, 0, Color(1, 1, 1));
	EXPECT_EQ(dxt->get_data(), before);
}

TEST(Image, ConvertEightBitFamily) {
	Ref<Image> r8 = Image::create_from_data(1, 1, false, Image::FORMAT_R8, bytes_of({ 200 }));
	r8->convert(Image::FORMAT_RGBA8);
	EXPECT_EQ(r8->get_data(), bytes_of({ 200, 0, 0, 255 }));

	Ref<Image> l8 = Image::create_from_data(1, 1, false, Image::FORMAT_L8, bytes_of({ 77 }));
	l8->convert(Image::FORMAT_RG8);
	EXPECT_EQ(l8->get_data(), bytes_of({ 77, 77 }));

	Ref<Image> rgba = Image::create_from_data(1, 1, false, Image::FORMAT_RGBA8, bytes_of({ 255, 0, 0, 9 }));
	rgba->convert(Image::FORMAT_LA8);
	EXPECT_EQ(rgba->get_data(), bytes_of({ (255 * 13938 + 32768) >> 16, 9 }));

	// The weighted luminance for conversion, the largest channel for set_pixel.
	Ref<Image> rgb = Image::create_from_data(1, 1, false, Image::FORMAT_RGB8, bytes_of({ 255, 128, 64 }));
	rgb->convert(Image::FORMAT_L8);
	EXPECT_EQ(rgb->get_data()[0], (255 * 13938 + 128 * 46869 + 64 * 4729 + 32768) >> 16);
}

TEST(Image, ConvertChannelCopyAndGeneric) {
	Ref<Image> rh = Image::create_empty(1, 1, false, Image::FORMAT_RH);
	rh->set_pixel(0, 0, Color(0.5, 0, 0));
	rh->convert(Image::FORMAT_RGBAH);
	uint16_t h[4];
	memcpy(h, rh->ptr(), 8);
	EXPECT_EQ(h[0], Image::float_to_half(0.5f));
	EXPECT_EQ(h[1], 0);
	EXPECT_EQ(h[3], 0x3C00);

	Ref<Image> r16 = Image::create_from_data(1, 1, false, Image::FORMAT_R16, bytes_of({ 0x34, 0x12 }));
	r16->convert(Image::FORMAT_RGBA16);
	EXPECT_EQ(r16->get_data(), bytes_of({ 0x34, 0x12, 0, 0, 0, 0, 0xFF, 0xFF }));

	Ref<Image> c565 = Image::create_empty(1, 1, false, Image::FORMAT_RGB565);
	c565->fill(Color(1, 1, 1));
	c565->convert(Image::FORMAT_RGBA8);
	EXPECT_EQ(c565->get_data(), bytes_of({ 255, 255, 255, 255 }));

	// Every level converts.
	Ref<Image> mip = Image::create_empty(4, 4, true, Image::FORMAT_RGBA8);
	mip->fill(Color(1, 0, 0, 1));
	mip->convert(Image::FORMAT_RGBF);
	EXPECT_EQ(mip->get_mipmap_count(), 2);
	EXPECT_EQ(mip->get_data_size(), (16 + 4 + 1) * 12);
	float last[3];
	memcpy(last, mip->ptr() + 20 * 12, 12);
	EXPECT_EQ(last[0], 1.0f);
}

TEST(Image, ConvertRefusals) {
	Ref<Image> img = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	ErrorCapture cap;
	img->convert(Image::FORMAT_DXT1);
	EXPECT_TRUE(has_message(cap, "Cannot convert to (or from) compressed formats."));
	img->convert(Image::Format(99));
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	cap.clear();
	img->convert(Image::FORMAT_RGBA8);
	Ref<Image> empty;
	empty.instantiate();
	empty->convert(Image::FORMAT_RGB8);
	EXPECT_TRUE(cap.empty());
}

// ---- Hooks --------------------------------------------------------------

namespace {
int compress_calls = 0;
void fake_bc(Image *p_image, Image::UsedChannels) {
	compress_calls++;
}
Error failing_bc_rd(Image *, Image::UsedChannels) {
	return ERR_CANT_CREATE;
}
int etc2_calls = 0;
void fake_etc2_decompress(Image *) {
	etc2_calls++;
}
float webp_quality_seen = -1;
Error fake_save_webp(const String &, const Ref<Image> &, bool, float p_quality) {
	webp_quality_seen = p_quality;
	return OK;
}
} // namespace

TEST(Image, HookDispatch) {
	Ref<Image> img = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	ErrorCapture cap;
	EXPECT_EQ(img->save_jpg("/tmp/x.jpg"), ERR_UNAVAILABLE);
	EXPECT_TRUE(img->save_jpg_to_buffer().is_empty());
	EXPECT_EQ(img->save_webp("/tmp/x.webp", true, 1.5), ERR_UNAVAILABLE);
	EXPECT_TRUE(cap.empty());

	Image::save_webp_func = fake_save_webp;
	EXPECT_EQ(img->save_webp("/tmp/x.webp", true, 1.5), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(has_message(cap, "WebP lossy quality must be between 0.0 and 1.0 (inclusive)."));
	EXPECT_EQ(img->save_webp("/tmp/x.webp", false, 1.5), OK);
	EXPECT_EQ(webp_quality_seen, 1.5f);
	Image::save_webp_func = nullptr;

	cap.clear();
	EXPECT_EQ(img->compress(Image::COMPRESS_MAX), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(has_message(cap, "Invalid compress mode."));
	EXPECT_EQ(img->compress(Image::COMPRESS_S3TC), ERR_UNAVAILABLE);
	EXPECT_TRUE(has_message(cap, "Parameter \"_image_compress_bc_func\" is null."));
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_EQ(empty->compress_from_channels(Image::COMPRESS_S3TC, Image::USED_CHANNELS_RGBA), ERR_INVALID_DATA);

	// A failing GPU compressor falls back to the CPU one.
	Image::_image_compress_bc_rd_func = failing_bc_rd;
	Image::_image_compress_bc_func = fake_bc;
	compress_calls = 0;
	EXPECT_EQ(img->compress(Image::COMPRESS_S3TC), OK);
	EXPECT_EQ(compress_calls, 1);
	Image::_image_compress_bc_rd_func = nullptr;
	Image::_image_compress_bc_func = nullptr;

	EXPECT_EQ(img->decompress(), ERR_UNAVAILABLE);
	Image::_image_decompress_etc2 = fake_etc2_decompress;
	Ref<Image> etc = Image::create_empty(4, 4, false, Image::FORMAT_ETC2_RA_AS_RG);
	EXPECT_EQ(etc->decompress(), OK);
	EXPECT_EQ(etc2_calls, 1);
	EXPECT_TRUE(Image::can_decompress("etc2"));
	EXPECT_FALSE(Image::can_decompress("etc"));
	Image::_image_decompress_etc2 = nullptr;
}

TEST(Image, UsedChannelsAlphaAndInvisibility) {
	Ref<Image> grey = Image::create_empty(2, 2, false, Image::FORMAT_RGB8);
	grey->fill(Color(0.5, 0.5, 0.5));
	EXPECT_EQ(grey->detect_used_channels(), Image::USED_CHANNELS_L);
	Ref<Image> red = Image::create_empty(2, 2, false, Image::FORMAT_RGB8);
	red->fill(Color(1, 0, 0));
	EXPECT_EQ(red->detect_used_channels(), Image::USED_CHANNELS_R);
	EXPECT_EQ(red->detect_used_channels(Image::COMPRESS_SOURCE_SRGB), Image::USED_CHANNELS_RGB);
	EXPECT_EQ(red->detect_used_channels(Image::COMPRESS_SOURCE_NORMAL), Image::USED_CHANNELS_RG);

	Ref<Image> a = Image::create_from_data(2, 1, false, Image::FORMAT_RGBA8, bytes_of({ 1, 2, 3, 0, 1, 2, 3, 255 }));
	EXPECT_EQ(a->detect_alpha(), Image::ALPHA_BIT);
	a->set_pixel(0, 0, Color(0, 0, 0, 128 / 255.0));
	EXPECT_EQ(a->detect_alpha(), Image::ALPHA_BLEND);
	Ref<Image> opaque = Image::create_from_data(2, 1, false, Image::FORMAT_RGBA8, bytes_of({ 1, 2, 3, 254, 1, 2, 3, 255 }));
	EXPECT_EQ(opaque->detect_alpha(), Image::ALPHA_NONE);

	Ref<Image> empty;
	empty.instantiate();
	EXPECT_TRUE(empty->is_invisible());
	EXPECT_FALSE(red->is_invisible());
	Ref<Image> f = Image::create_empty(2, 2, false, Image::FORMAT_RGBAF);
	f->fill(Color(1, 1, 1, -0.0f));
	EXPECT_TRUE(f->is_invisible());

	Ref<Image> opt = Image::create_empty(2, 2, false, Image::FORMAT_RGBAF);
	opt->fill(Color(0.25, 0.25, 0.25, 1));
	opt->optimize_channels();
	EXPECT_EQ(opt->get_format(), Image::FORMAT_L8);
}

// ---- Dictionary form ----------------------------------------------------

TEST(Image, DictionaryRoundTripEveryFormat) {
	for (int f = 0; f < Image::FORMAT_MAX; f++) {
		Ref<Image> src = Image::create_empty(8, 4, true, Image::Format(f));
		Vector<uint8_t> d = src->get_data();
		for (int64_t i = 0; i < d.size(); i++) {
			d.write[i] = uint8_t(i * 7 + f);
		}
		src->set_data(8, 4, true, Image::Format(f), d);

		Dictionary dict = src->get("data");
		Ref<Image> dst;
		dst.instantiate();
		dst->set("data", dict);
		EXPECT_EQ(dst->get_format(), Image::Format(f));
		EXPECT_EQ(dst->get_width(), 8);
		EXPECT_TRUE(dst->has_mipmaps());
		EXPECT_EQ(dst->get_data(), d) << f;
	}
}

TEST(Image, DictionaryRefusedWhole) {
	Ref<Image> img = Image::create_from_data(1, 1, false, Image::FORMAT_L8, bytes_of({ 5 }));
	auto valid = []() {
		Dictionary d;
		d["width"] = 2;
		d["height"] = 1;
		d["format"] = "RGBA5551";
		d["mipmaps"] = false;
		Vector<uint8_t> data;
		data.resize(4);
		d["data"] = data;
		return d;
	};
	ErrorCapture cap;
	Dictionary wrong_name = valid();
	wrong_name["format"] = "RGB565";
	img->call("_set_data", wrong_name);
	EXPECT_TRUE(has_message(cap, "Condition \"ddformat == FORMAT_MAX\" is true."));

	Dictionary no_mipmaps = valid();
	no_mipmaps.erase("mipmaps");
	cap.clear();
	img->call("_set_data", no_mipmaps);
	EXPECT_TRUE(has_message(cap, "Condition \"!p_data.has(\"mipmaps\")\" is true."));

	Dictionary short_data = valid();
	Vector<uint8_t> three;
	three.resize(3);
	short_data["data"] = three;
	cap.clear();
	img->call("_set_data", short_data);
	EXPECT_TRUE(has_message(cap, "Expected Image data size"));

	EXPECT_EQ(img->get_width(), 1);
	EXPECT_EQ(img->get_format(), Image::FORMAT_L8);
	EXPECT_EQ(img->get_data(), bytes_of({ 5 }));

	img->call("_set_data", valid());
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGB565);

	Dictionary dxt = valid();
	dxt["format"] = "FORMAT_DXT5_RA_AS_RG";
	Vector<uint8_t> sixteen;
	sixteen.resize(16);
	dxt["data"] = sixteen;
	img->call("_set_data", dxt);
	EXPECT_EQ(img->get_format(), Image::FORMAT_DXT5_RA_AS_RG);
}

TEST(Image, ScriptInterface) {
	EXPECT_TRUE(ClassDB::class_exists("Image"));
	EXPECT_TRUE(ClassDB::is_parent_class("Image", "Resource"));
	bool valid = false;
	EXPECT_EQ(ClassDB::get_integer_constant("Image", "MAX_WIDTH", &valid), 16777216);
	EXPECT_TRUE(valid);
	EXPECT_EQ(ClassDB::get_integer_constant("Image", "FORMAT_RGBA16I", &valid), 46);
	for (const char *m : { "create", "resize", "rotate_90", "blit_rect_mask", "load_svg_from_string", "copy_from", "compute_image_metrics" }) {
		EXPECT_TRUE(ClassDB::has_method("Image", m)) << m;
	}
	Ref<Image> a = Image::create_empty(3, 2, false, Image::FORMAT_RGB8);
	Ref<Image> b = Image::create_empty(3, 2, false, Image::FORMAT_RGB8);
	EXPECT_EQ(a->get_data(), b->get_data());
	Ref<Image> dup = a->duplicate();
	EXPECT_EQ(dup->get_data().ptr(), a->get_data().ptr());
}

// ---- XPM ----------------------------------------------------------------

TEST(Image, XpmWithKeyColour) {
	const char *xpm[] = { "2 1 2 1", ". c #FF0000", "x c #FF00FF", ".x" };
	Image img(xpm);
	EXPECT_EQ(img.get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(img.get_data(), bytes_of({ 255, 0, 0, 255, 0, 0, 0, 0 }));

	const char *rgb[] = { "2 1 1 1", ".\tc\t#fff", ".." };
	Image img2(rgb);
	EXPECT_EQ(img2.get_format(), Image::FORMAT_RGB8);
	EXPECT_EQ(img2.get_data(), bytes_of({ 255, 240, 0, 255, 240, 0 }));
}

TEST(Image, XpmRefusals) {
	ErrorCapture cap;
	const char *none[] = { "2 1 2 1", ". c #FF0000", "n c None", ".n" };
	Image partial(none);
	EXPECT_TRUE(has_message(cap, "Parameter \"colorptr\" is null."));
	EXPECT_EQ(partial.get_data(), bytes_of({ 255, 0, 0, 0, 0, 0 }));

	cap.clear();
	const char *wide[] = { "1 1 1 6", "abcdef c #000000", "abcdef" };
	Image refused(wide);
	EXPECT_TRUE(has_message(cap, "Condition \"pixelchars > 5\" is true."));
	EXPECT_TRUE(refused.is_empty());

	// A short row or missing lines are refused instead of read past.
	cap.clear();
	const char *short_row[] = { "4 1 1 1", ". c #000000", ".." };
	Image s(short_row);
	EXPECT_FALSE(cap.empty());
	Ref<Image> lines;
	lines.instantiate();
	lines->initialize_data_xpm(short_row, 2);
	EXPECT_TRUE(lines->is_empty());
}

TEST(Image, ByteFloatConversionMatchesThePixelCodec) {
	// Every byte to float and back, with odd values, clamping and NaN on the way back.
	const Image::Format bytes_formats[] = { Image::FORMAT_R8, Image::FORMAT_RG8, Image::FORMAT_RGB8, Image::FORMAT_RGBA8 };
	const Image::Format float_formats[] = { Image::FORMAT_RF, Image::FORMAT_RGF, Image::FORMAT_RGBF, Image::FORMAT_RGBAF };
	for (Image::Format bf : bytes_formats) {
		for (Image::Format ff : float_formats) {
			Ref<Image> src = Image::create_empty(16, 16, true, bf);
			Vector<uint8_t> d = src->get_data();
			for (int64_t i = 0; i < d.size(); i++) {
				d.write[i] = uint8_t(i * 37);
			}
			src->set_data(16, 16, true, bf, d);
			Ref<Image> conv = src->duplicate();
			conv->convert(ff);
			for (int y = 0; y < 16; y++) {
				for (int x = 0; x < 16; x++) {
					Color want = src->get_pixel(x, y);
					Color got = conv->get_pixel(x, y);
					const int cc = Image::get_format_pixel_size(ff) / 4;
					for (int c = 0; c < 4; c++) {
						const float expect = c < cc ? want[c] : (c == 3 ? 1.0f : 0.0f);
						ASSERT_EQ(got[c], expect) << bf << "->" << ff;
					}
				}
			}
			// Back, through values out of range.
			float *fp = reinterpret_cast<float *>(conv->ptrw());
			fp[0] = 1.7f;
			fp[1 % (Image::get_format_pixel_size(ff) / 4 + 1)] = -3.0f;
			fp[2] = NAN;
			Ref<Image> generic = conv->duplicate();
			conv->convert(bf);
			Ref<Image> per_pixel = Image::create_empty(16, 16, true, bf);
			for (int y = 0; y < 16; y++) {
				for (int x = 0; x < 16; x++) {
					per_pixel->set_pixel(x, y, generic->get_pixel(x, y));
				}
			}
			EXPECT_EQ(conv->get_image_from_mipmap(0)->get_data(), per_pixel->get_image_from_mipmap(0)->get_data()) << ff << "->" << bf;
		}
	}
}

TEST(Image, NanAndOutOfRangeChannelsSaturate) {
	// NaN stores 0; values past either end store the end, in every integer format.
	struct Case {
		Image::Format format;
		int max;
	};
	const Case cases[] = {
		{ Image::FORMAT_L8, 255 },
		{ Image::FORMAT_R8, 255 },
		{ Image::FORMAT_RGBA4444, 15 },
		{ Image::FORMAT_RGB565, 31 },
		{ Image::FORMAT_R16, 65535 },
		{ Image::FORMAT_R16I, 65535 },
	};
	for (const Case &c : cases) {
		Ref<Image> img = Image::create_empty(3, 1, false, c.format);
		img->set_pixel(0, 0, Color(NAN, NAN, NAN, NAN));
		img->set_pixel(1, 0, Color(1e30f, 1e30f, 1e30f, 1e30f));
		img->set_pixel(2, 0, Color(-1e30f, -1e30f, -1e30f, -1e30f));
		const float top = c.format == Image::FORMAT_R16I ? 65535.0f : 1.0f;
		EXPECT_EQ(img->get_pixel(0, 0).r, 0.0f) << c.format;
		EXPECT_EQ(img->get_pixel(1, 0).r, top) << c.format;
		EXPECT_EQ(img->get_pixel(2, 0).r, 0.0f) << c.format;
	}

	// The float-to-byte conversion of whole images.
	const Vector<uint8_t> floats = [] {
		const float values[] = { NAN, 1e30f, -1e30f, 0.5f };
		Vector<uint8_t> out;
		out.resize(sizeof(values));
		memcpy(out.ptrw(), values, sizeof(values));
		return out;
	}();
	Ref<Image> img = Image::create_from_data(4, 1, false, Image::FORMAT_RF, floats);
	img->convert(Image::FORMAT_R8);
	const Vector<uint8_t> got = img->get_data();
	ASSERT_EQ(got.size(), 4);
	EXPECT_EQ(got[0], 0);
	EXPECT_EQ(got[1], 255);
	EXPECT_EQ(got[2], 0);
	EXPECT_EQ(got[3], 127);
}
