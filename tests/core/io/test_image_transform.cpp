// Resizing, mipmaps and geometric operations of Image.

#include "core/io/image.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/image_test_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace image_test;

namespace {

Ref<Image> l8(int p_w, int p_h, std::initializer_list<int> p_values) {
	return Image::create_from_data(p_w, p_h, false, Image::FORMAT_L8, bytes_of(p_values));
}

std::vector<int> pixels(const Ref<Image> &p_img) {
	std::vector<int> out;
	const int64_t n = (int64_t)p_img->get_width() * p_img->get_height() * Image::get_format_pixel_size(p_img->get_format());
	for (int64_t i = 0; i < n; i++) {
		out.push_back(p_img->get_data()[i]);
	}
	return out;
}

} // namespace

// ---- Resizing -----------------------------------------------------------

TEST(ImageResize, NearestAndBilinearSamples) {
	Ref<Image> row = l8(4, 1, { 10, 20, 30, 40 });
	row->resize(2, 1, Image::INTERPOLATE_NEAREST);
	EXPECT_EQ(pixels(row), (std::vector<int>{ 20, 40 }));

	Ref<Image> one = l8(1, 1, { 99 });
	one->resize(3, 3, Image::INTERPOLATE_NEAREST);
	EXPECT_EQ(pixels(one), std::vector<int>(9, 99));

	Ref<Image> pair = l8(2, 1, { 0, 255 });
	pair->resize(1, 1, Image::INTERPOLATE_BILINEAR);
	EXPECT_EQ(pixels(pair), (std::vector<int>{ 127 }));

	Ref<Image> up = l8(1, 1, { 42 });
	up->resize(5, 4, Image::INTERPOLATE_BILINEAR);
	EXPECT_EQ(pixels(up), std::vector<int>(20, 42));
}

TEST(ImageResize, SameSizeAndMipmaps) {
	for (int mode = 0; mode <= 4; mode++) {
		Ref<Image> img = numbered(4, 4);
		img->generate_mipmaps();
		Vector<uint8_t> before = img->get_data();
		img->resize(4, 4, Image::Interpolation(mode));
		EXPECT_EQ(img->get_data(), before) << mode;
	}
	Ref<Image> m = numbered(8, 8);
	m->generate_mipmaps();
	m->resize(4, 2, Image::INTERPOLATE_CUBIC);
	EXPECT_TRUE(m->has_mipmaps());
	EXPECT_EQ(m->get_data_size(), Image::get_image_data_size(4, 2, Image::FORMAT_L8, true));
	Ref<Image> n = numbered(8, 8);
	n->resize(4, 2, Image::INTERPOLATE_LANCZOS);
	EXPECT_FALSE(n->has_mipmaps());
}

TEST(ImageResize, TrilinearUsesLevels) {
	Ref<Image> img = numbered(8, 8);
	img->generate_mipmaps();
	Ref<Image> level1 = img->get_image_from_mipmap(1);
	Ref<Image> tri = img->duplicate();
	tri->clear_mipmaps();
	tri->copy_internals_from(img);
	tri->resize(4, 4, Image::INTERPOLATE_TRILINEAR);
	Ref<Image> base1 = tri->get_image_from_mipmap(0);
	EXPECT_EQ(base1->get_data(), level1->get_data());

	// Without mipmaps trilinear is bilinear.
	Ref<Image> a = numbered(8, 8);
	Ref<Image> b = numbered(8, 8);
	a->resize(3, 3, Image::INTERPOLATE_TRILINEAR);
	b->resize(3, 3, Image::INTERPOLATE_BILINEAR);
	EXPECT_EQ(a->get_data(), b->get_data());
}

TEST(ImageResize, CubicAndLanczosClampEightBitButNotFloat) {
	// A step edge rings: 8-bit output is clamped, float output overshoots.
	std::vector<int> v;
	for (int i = 0; i < 16; i++) {
		v.push_back(i < 8 ? 0 : 255);
	}
	for (Image::Interpolation mode : { Image::INTERPOLATE_CUBIC, Image::INTERPOLATE_LANCZOS }) {
		Ref<Image> img = Image::create_empty(16, 1, false, Image::FORMAT_L8);
		for (int i = 0; i < 16; i++) {
			img->set_pixel(i, 0, Color(v[i] / 255.0, 0, 0));
		}
		Ref<Image> f = img->duplicate();
		f->convert(Image::FORMAT_RF);
		img->resize(40, 1, mode);
		f->resize(40, 1, mode);
		float lo = 0, hi = 0;
		for (int x = 0; x < 40; x++) {
			lo = MIN(lo, f->get_pixel(x, 0).r);
			hi = MAX(hi, f->get_pixel(x, 0).r);
		}
		EXPECT_LT(lo, 0.0f) << mode;
		EXPECT_GT(hi, 1.0f) << mode;
		EXPECT_EQ(img->get_pixel(0, 0).r, 0.0f);
		EXPECT_EQ(img->get_pixel(39, 0).r, 1.0f);
	}
}

TEST(ImageResize, EveryGroupKeepsFlatColour) {
	const Image::Format formats[] = { Image::FORMAT_RGBA8, Image::FORMAT_RGF, Image::FORMAT_RGBAH, Image::FORMAT_RGB16, Image::FORMAT_RGBA16I, Image::FORMAT_RGBA4444, Image::FORMAT_RGB565, Image::FORMAT_RGBE9995 };
	for (Image::Format f : formats) {
		for (int mode = 0; mode <= 4; mode++) {
			Ref<Image> img = Image::create_empty(6, 5, false, f);
			const Color c = f == Image::FORMAT_RGBA16I ? Color(3, 7, 11, 1) : Color(0.2, 0.4, 0.6, 1);
			img->fill(c);
			Color before = img->get_pixel(0, 0);
			img->resize(13, 3, Image::Interpolation(mode));
			ASSERT_EQ(img->get_width(), 13) << f << " " << mode;
			Color after = img->get_pixel(7, 1);
			// Integer channels and the packed formats truncate the filtered value.
			const double tolerance = f == Image::FORMAT_RGBA16I ? 1.0 : (f == Image::FORMAT_RGB565 || f == Image::FORMAT_RGBA4444 ? 1.0 / 31 + 1e-4 : 0.01);
			EXPECT_NEAR(after.r, before.r, tolerance) << f << " " << mode;
			EXPECT_NEAR(after.g, before.g, tolerance) << f << " " << mode;
			EXPECT_EQ(img->get_format(), f);
		}
	}
}

TEST(ImageResize, Refusals) {
	struct Case {
		int w, h;
		const char *text;
	};
	const Case cases[] = {
		{ 0, 4, "Image width must be greater than 0." },
		{ 4, 0, "Image height must be greater than 0." },
		{ 16777217, 1, "Image width cannot be greater than 16777216 pixels." },
		{ 16384, 16385, "Too many pixels for image, maximum is 268435456 pixels." },
		{ 65536, 65536, "Too many pixels for image, maximum is 268435456 pixels." },
	};
	for (const Case &c : cases) {
		Ref<Image> img = numbered(2, 2);
		ErrorCapture cap;
		img->resize(c.w, c.h);
		EXPECT_EQ(cap.last().message, c.text);
		EXPECT_EQ(img->get_width(), 2);
	}
	Ref<Image> empty;
	empty.instantiate();
	ErrorCapture cap;
	empty->resize(2, 2);
	EXPECT_EQ(cap.last().message, "Cannot resize image before creating it, use set_data() first.");
	Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	dxt->resize(8, 8);
	EXPECT_EQ(cap.last().message, "Cannot resize in compressed image formats.");
	Ref<Image> img = numbered(2, 2);
	img->resize(4, 4, Image::Interpolation(9));
	EXPECT_EQ(img->get_width(), 2);
}

TEST(ImageResize, ToPowerOfTwo) {
	Ref<Image> img = numbered(5, 3);
	img->resize_to_po2();
	EXPECT_EQ(img->get_size(), Size2i(8, 4));
	Ref<Image> sq = numbered(5, 3);
	sq->resize_to_po2(true);
	EXPECT_EQ(sq->get_size(), Size2i(8, 8));
	EXPECT_TRUE(sq->is_size_po2());
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_FALSE(empty->is_size_po2());
}

// ---- Mipmaps -------------------------------------------------------------

TEST(ImageMipmaps, LevelsAndAverages) {
	Ref<Image> one = l8(1, 1, { 5 });
	EXPECT_EQ(one->generate_mipmaps(), OK);
	EXPECT_TRUE(one->has_mipmaps());
	EXPECT_EQ(one->get_data_size(), 1);

	Ref<Image> row = l8(4, 1, { 0, 0, 1, 1 });
	row->generate_mipmaps();
	// (0 + 0 + 0 + 0 + 2) >> 2 and (1 + 1 + 1 + 1 + 2) >> 2, then (0 + 1 + 0 + 1 + 2) >> 2.
	EXPECT_EQ(pixels(row->get_image_from_mipmap(1)), (std::vector<int>{ 0, 1 }));
	EXPECT_EQ(pixels(row->get_image_from_mipmap(2)), (std::vector<int>{ 1 }));

	// 5x5: level 1 comes from the top-left 4x4 block.
	Ref<Image> five = numbered(5, 5);
	five->generate_mipmaps();
	EXPECT_EQ(five->get_mipmap_count(), 2);
	EXPECT_EQ(pixels(five->get_image_from_mipmap(1)), (std::vector<int>{ (1 + 2 + 6 + 7 + 2) >> 2, (3 + 4 + 8 + 9 + 2) >> 2, (11 + 12 + 16 + 17 + 2) >> 2, (13 + 14 + 18 + 19 + 2) >> 2 }));

	Vector<uint8_t> first = five->get_data();
	five->generate_mipmaps();
	EXPECT_EQ(five->get_data(), first);

	ErrorCapture cap;
	Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	EXPECT_EQ(dxt->generate_mipmaps(), ERR_UNAVAILABLE);
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_EQ(empty->generate_mipmaps(), ERR_UNCONFIGURED);
}

TEST(ImageMipmaps, AverageHelpers) {
	uint8_t out8;
	Image::average_4_uint8(out8, 0, 0, 0, 1);
	EXPECT_EQ(out8, 0);
	Image::average_4_uint8(out8, 255, 255, 255, 255);
	EXPECT_EQ(out8, 255);
	uint16_t h;
	const uint16_t tiny = Image::float_to_half(0.0001f);
	Image::average_4_half(h, 0x0001, 0x0001, 0x0001, 0x0001);
	EXPECT_EQ(h, 0);
	Image::average_4_half(h, tiny, tiny, tiny, tiny);
	EXPECT_EQ(h, tiny);
	Image::average_4_half(h, 0x7BFF, 0x7BFF, 0x7BFF, 0x7BFF);
	EXPECT_EQ(h, 0x7BFF);
	Image::average_4_half(h, 0x7C00, 0x7C00, 0x7C00, 0x7C00);
	EXPECT_EQ(h, 0x7C00);

	uint8_t n[3] = { 128, 128, 128 };
	Image::renormalize_uint8(n);
	EXPECT_EQ(n[0], 201);
	uint8_t z[3] = { 127, 127, 127 };
	Image::renormalize_uint8(z);
	EXPECT_EQ(z[0], 54);
	uint8_t x[3] = { 255, 128, 128 };
	Image::renormalize_uint8(x);
	EXPECT_EQ(x[0], 255);
	EXPECT_EQ(x[1], 128);

	// Four equal RGB565 texels: red 1 loses a step, 31 and every green survive.
	uint16_t c = (1 << 11) | (40 << 5) | 31;
	uint16_t r;
	Image::average_4_rgb565(r, c, c, c, c);
	EXPECT_EQ(r, (0 << 11) | (40 << 5) | 31);
	uint16_t q = 0x5AF3;
	Image::average_4_rgba4444(r, q, q, q, q);
	EXPECT_EQ(r, q);
}

TEST(ImageMipmaps, ClearAndShrink) {
	Ref<Image> img = numbered(4, 4);
	img->clear_mipmaps();
	EXPECT_EQ(img->get_data_size(), 16);
	img->generate_mipmaps();
	img->clear_mipmaps();
	EXPECT_FALSE(img->has_mipmaps());
	EXPECT_EQ(img->get_data_size(), 16);

	ErrorCapture cap;
	Ref<Image> column = numbered(1, 8);
	column->shrink_x2();
	EXPECT_EQ(column->get_height(), 8);
	EXPECT_FALSE(cap.empty());

	Ref<Image> mip = numbered(1, 8);
	mip->generate_mipmaps();
	Ref<Image> level1 = mip->get_image_from_mipmap(1);
	mip->shrink_x2();
	EXPECT_EQ(mip->get_size(), Size2i(1, 4));
	EXPECT_TRUE(mip->has_mipmaps());
	EXPECT_EQ(mip->get_data_size(), Image::get_image_data_size(1, 4, Image::FORMAT_L8, true));
	EXPECT_EQ(pixels(mip), pixels(level1));

	Ref<Image> plain = numbered(4, 2);
	plain->shrink_x2();
	EXPECT_EQ(plain->get_size(), Size2i(2, 1));
}

TEST(ImageMipmaps, Roughness) {
	// Constant normals keep the roughness.
	Ref<Image> rough = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	rough->fill(Color(0.5, 0.5, 0.5, 1));
	rough->generate_mipmaps();
	Vector<uint8_t> before = rough->get_data();
	Ref<Image> flat = Image::create_empty(4, 4, false, Image::FORMAT_RGB8);
	flat->fill(Color(0.5, 0.5, 1));
	EXPECT_EQ(rough->generate_mipmap_roughness(Image::ROUGHNESS_CHANNEL_L, flat), OK);
	EXPECT_EQ(rough->get_data(), before);

	// Opposite normals in every box: roughness 0 becomes sqrt(0.16).
	Ref<Image> zero = Image::create_empty(2, 2, false, Image::FORMAT_RGBAF);
	zero->fill(Color(0, 0, 0, 1));
	zero->generate_mipmaps();
	Ref<Image> opposite = Image::create_empty(2, 2, false, Image::FORMAT_RGBF);
	opposite->set_pixel(0, 0, Color(1, 0.5, 0.5));
	opposite->set_pixel(1, 0, Color(0, 0.5, 0.5));
	opposite->set_pixel(0, 1, Color(1, 0.5, 0.5));
	opposite->set_pixel(1, 1, Color(0, 0.5, 0.5));
	EXPECT_EQ(zero->generate_mipmap_roughness(Image::ROUGHNESS_CHANNEL_G, opposite), OK);
	Color c = zero->get_image_from_mipmap(1)->get_pixel(0, 0);
	EXPECT_NEAR(c.g, 0.4f, 1e-5);
	EXPECT_EQ(c.r, 0.0f);
	EXPECT_EQ(zero->get_pixel(0, 0).g, 0.0f);

	ErrorCapture cap;
	EXPECT_EQ(zero->generate_mipmap_roughness(Image::ROUGHNESS_CHANNEL_R, Ref<Image>()), ERR_INVALID_PARAMETER);
	EXPECT_EQ(cap.last().message, "Must provide a valid normal map for roughness mipmaps");
}

// ---- Crop, rotate, flip ---------------------------------------------------

TEST(ImageGeometry, CropPadsWithZero) {
	Ref<Image> img = numbered(4, 4);
	img->crop_from_point(2, 2, 4, 4);
	EXPECT_EQ(pixels(img), (std::vector<int>{ 11, 12, 0, 0, 15, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

	Ref<Image> same = numbered(3, 2);
	same->crop(3, 2);
	EXPECT_EQ(pixels(same), pixels(numbered(3, 2)));

	Ref<Image> mip = numbered(4, 4);
	mip->generate_mipmaps();
	mip->crop(2, 2);
	EXPECT_TRUE(mip->has_mipmaps());
	EXPECT_EQ(mip->get_data_size(), 2 * 2 + 1);

	ErrorCapture cap;
	Ref<Image> big = numbered(2, 2);
	big->crop(20000, 20000);
	EXPECT_EQ(big->get_width(), 2);
	EXPECT_FALSE(cap.empty());
	big->crop_from_point(-1, 0, 1, 1);
	EXPECT_EQ(cap.last().message, "Start x position cannot be smaller than 0.");
}

TEST(ImageGeometry, Rotations) {
	Ref<Image> ab = l8(2, 1, { 1, 2 });
	ab->rotate_90(CLOCKWISE);
	EXPECT_EQ(ab->get_size(), Size2i(1, 2));
	EXPECT_EQ(pixels(ab), (std::vector<int>{ 1, 2 }));
	Ref<Image> ba = l8(2, 1, { 1, 2 });
	ba->rotate_90(COUNTERCLOCKWISE);
	EXPECT_EQ(pixels(ba), (std::vector<int>{ 2, 1 }));

	Ref<Image> col = l8(1, 3, { 1, 2, 3 });
	col->rotate_90(COUNTERCLOCKWISE);
	EXPECT_EQ(col->get_size(), Size2i(3, 1));
	EXPECT_EQ(pixels(col), (std::vector<int>{ 1, 2, 3 }));
	Ref<Image> colcw = l8(1, 3, { 1, 2, 3 });
	colcw->rotate_90(CLOCKWISE);
	EXPECT_EQ(pixels(colcw), (std::vector<int>{ 3, 2, 1 }));

	// 3x2 turned clockwise: rows become columns read bottom to top.
	Ref<Image> r = numbered(3, 2);
	r->rotate_90(CLOCKWISE);
	EXPECT_EQ(pixels(r), (std::vector<int>{ 4, 1, 5, 2, 6, 3 }));

	for (Size2i s : { Size2i(3, 2), Size2i(3, 3), Size2i(4, 4), Size2i(5, 3), Size2i(7, 2) }) {
		Ref<Image> img = numbered(s.x, s.y, Image::FORMAT_RGB8);
		std::vector<int> orig = pixels(img);
		for (int i = 0; i < 4; i++) {
			img->rotate_90(CLOCKWISE);
		}
		EXPECT_EQ(pixels(img), orig);
		img->rotate_90(COUNTERCLOCKWISE);
		img->rotate_90(CLOCKWISE);
		EXPECT_EQ(pixels(img), orig);
		img->rotate_180();
		img->rotate_180();
		EXPECT_EQ(pixels(img), orig);
		img->rotate_90(CLOCKWISE);
		img->rotate_90(CLOCKWISE);
		Ref<Image> half = numbered(s.x, s.y, Image::FORMAT_RGB8);
		half->rotate_180();
		EXPECT_EQ(pixels(img), pixels(half));
	}

	Ref<Image> sq = numbered(3, 3);
	sq->rotate_90(CLOCKWISE);
	EXPECT_EQ(sq->get_data()[4], 5);
	EXPECT_EQ(pixels(sq), (std::vector<int>{ 7, 4, 1, 8, 5, 2, 9, 6, 3 }));
}

TEST(ImageGeometry, FlipsKeepMipmaps) {
	Ref<Image> img = numbered(3, 2);
	img->flip_x();
	EXPECT_EQ(pixels(img), (std::vector<int>{ 3, 2, 1, 6, 5, 4 }));
	img->flip_y();
	EXPECT_EQ(pixels(img), (std::vector<int>{ 6, 5, 4, 3, 2, 1 }));

	Ref<Image> mip = numbered(4, 4);
	mip->generate_mipmaps();
	mip->flip_y();
	mip->rotate_90(CLOCKWISE);
	mip->rotate_180();
	EXPECT_TRUE(mip->has_mipmaps());
	EXPECT_EQ(mip->get_data_size(), 21);

	ErrorCapture cap;
	Ref<Image> dxt = Image::create_empty(4, 4, false, Image::FORMAT_DXT1);
	dxt->flip_x();
	EXPECT_EQ(cap.last().message, "Cannot flip_x in compressed image formats.");
	dxt->rotate_90(CLOCKWISE);
	EXPECT_EQ(cap.last().message, "Cannot rotate in compressed image formats.");
}
