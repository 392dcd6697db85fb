// Region copies, blending, fills, colour adjustment and whole-image pixel operations.

#include "core/io/image.h"

#include "core/variant/dictionary.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/image_test_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace image_test;

namespace {

Ref<Image> rgba(int p_w, int p_h, std::initializer_list<int> p_values) {
	return Image::create_from_data(p_w, p_h, false, Image::FORMAT_RGBA8, bytes_of(p_values));
}

} // namespace

TEST(ImageRegions, BlitClipping) {
	Ref<Image> src = numbered(4, 4);
	Ref<Image> dst = Image::create_empty(4, 4, false, Image::FORMAT_L8);
	dst->blit_rect(src, Rect2i(-2, -2, 4, 4), Point2i(0, 0));
	EXPECT_EQ(bytes(dst), (std::vector<int>{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 5, 6 }));

	Ref<Image> d2 = Image::create_empty(4, 1, false, Image::FORMAT_L8);
	d2->blit_rect(numbered(4, 1), Rect2i(0, 0, 4, 1), Point2i(-1, 0));
	EXPECT_EQ(bytes(d2), (std::vector<int>{ 2, 3, 4, 0 }));

	// Whole rows in one block.
	Ref<Image> d3 = Image::create_empty(4, 4, false, Image::FORMAT_L8);
	d3->blit_rect(src, Rect2i(0, 1, 4, 2), Point2i(0, 2));
	EXPECT_EQ(bytes(d3), (std::vector<int>{ 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8, 9, 10, 11, 12 }));

	ErrorCapture cap;
	Ref<Image> d4 = Image::create_empty(4, 4, false, Image::FORMAT_L8);
	d4->blit_rect(src, Rect2i(0, 0, 4, 4), Point2i(10, 0));
	d4->blit_rect(src, Rect2i(8, 8, 4, 4), Point2i(0, 0));
	EXPECT_TRUE(cap.empty());
	EXPECT_EQ(bytes(d4), std::vector<int>(16, 0));
	d4->blit_rect(Ref<Image>(), Rect2i(0, 0, 1, 1), Point2i());
	EXPECT_EQ(cap.last().message, "Cannot blit_rect an image: invalid source Image object.");
	// Huge rectangles near the int limits clip without wrapping.
	d4->blit_rect(src, Rect2i(2147483000, 0, 2147483000, 4), Point2i(-2147483000, 0));
	EXPECT_EQ(bytes(d4), std::vector<int>(16, 0));
	const struct {
		Rect2i rect;
		Point2i dest;
	} far[] = {
		{ Rect2i(INT32_MIN, 0, INT32_MAX, 4), Point2i(INT32_MAX, 0) },
		{ Rect2i(-4, -4, 8, 8), Point2i(INT32_MAX - 1, INT32_MAX - 1) },
		{ Rect2i(0, 0, 4, 4), Point2i(INT32_MIN, INT32_MIN) },
		{ Rect2i(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX), Point2i(INT32_MIN, INT32_MIN) },
		{ Rect2i(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN), Point2i(INT32_MAX, INT32_MAX) },
	};
	for (const auto &f : far) {
		d4->blit_rect(src, f.rect, f.dest);
		d4->blend_rect(src, f.rect, f.dest);
		d4->blit_rect_mask(src, src, f.rect, f.dest);
	}
	EXPECT_EQ(bytes(d4), std::vector<int>(16, 0));
}

TEST(ImageRegions, MaskAndBlend) {
	Ref<Image> src = rgba(2, 1, { 10, 20, 30, 255, 40, 50, 60, 255 });
	Ref<Image> mask = rgba(2, 1, { 0, 0, 0, 0, 0, 0, 0, 1 });
	Ref<Image> dst = Image::create_empty(2, 1, false, Image::FORMAT_RGBA8);
	dst->blit_rect_mask(src, mask, Rect2i(0, 0, 2, 1), Point2i());
	EXPECT_EQ(bytes(dst), (std::vector<int>{ 0, 0, 0, 0, 40, 50, 60, 255 }));

	ErrorCapture cap;
	dst->blit_rect_mask(src, Image::create_empty(3, 1, false, Image::FORMAT_L8), Rect2i(0, 0, 2, 1), Point2i());
	EXPECT_EQ(cap.last().message, "Source image width is different from mask width.");

	// Two half-transparent colours give alpha 0.75.
	Ref<Image> a = Image::create_empty(1, 1, false, Image::FORMAT_RGBAF);
	a->set_pixel(0, 0, Color(1, 0, 0, 0.5));
	Ref<Image> b = Image::create_empty(1, 1, false, Image::FORMAT_RGBAF);
	b->set_pixel(0, 0, Color(0, 0, 1, 0.5));
	a->blend_rect(b, Rect2i(0, 0, 1, 1), Point2i());
	EXPECT_FLOAT_EQ(a->get_pixel(0, 0).a, 0.75f);

	Ref<Image> clear = Image::create_empty(1, 1, false, Image::FORMAT_RGBAF);
	clear->blend_rect(b, Rect2i(0, 0, 1, 1), Point2i());
	EXPECT_EQ(clear->get_pixel(0, 0), Color(0, 0, 1, 0.5));

	Ref<Image> keep = Image::create_empty(1, 1, false, Image::FORMAT_RGBAF);
	keep->set_pixel(0, 0, Color(0.1, 0.2, 0.3, 0.4));
	Ref<Image> transparent = Image::create_empty(1, 1, false, Image::FORMAT_RGBAF);
	keep->blend_rect(transparent, Rect2i(0, 0, 1, 1), Point2i());
	EXPECT_EQ(keep->get_pixel(0, 0), Color(0.1, 0.2, 0.3, 0.4));

	Ref<Image> over = Image::create_empty(1, 1, false, Image::FORMAT_RGBAF);
	over->set_pixel(0, 0, Color(0.5, 0.5, 0.5, 1));
	Ref<Image> full = Image::create_empty(1, 1, false, Image::FORMAT_RGBAF);
	full->set_pixel(0, 0, Color(1, 0, 0, 1));
	Ref<Image> m = Image::create_empty(1, 1, false, Image::FORMAT_LA8);
	over->blend_rect_mask(full, m, Rect2i(0, 0, 1, 1), Point2i());
	EXPECT_EQ(over->get_pixel(0, 0), Color(0.5, 0.5, 0.5, 1));
	over->blend_rect(full, Rect2i(0, 0, 1, 1), Point2i());
	EXPECT_EQ(over->get_pixel(0, 0), Color(1, 0, 0, 1));
}

TEST(ImageRegions, UsedRectAndRegion) {
	Ref<Image> img = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	EXPECT_EQ(img->get_used_rect(), Rect2i());
	img->set_pixel(1, 2, Color(1, 1, 1, 1));
	img->set_pixel(2, 1, Color(1, 1, 1, 0.5));
	EXPECT_EQ(img->get_used_rect(), Rect2i(1, 1, 2, 2));
	EXPECT_EQ(Image::create_empty(3, 2, false, Image::FORMAT_RGB8)->get_used_rect(), Rect2i(0, 0, 3, 2));
	EXPECT_EQ(Image::create_empty(3, 2, false, Image::FORMAT_RGBA16)->get_used_rect(), Rect2i(0, 0, 3, 2));

	Ref<Image> region = numbered(4, 4)->get_region(Rect2i(1, 1, 2, 2));
	EXPECT_EQ(bytes(region), (std::vector<int>{ 6, 7, 10, 11 }));
}

TEST(ImageRegions, Fills) {
	Ref<Image> img = Image::create_empty(5, 5, false, Image::FORMAT_L8);
	img->fill_rect(Rect2i(5, 5, -2, -2), Color(1, 1, 1));
	std::vector<int> expect(25, 0);
	for (int y = 3; y < 5; y++) {
		for (int x = 3; x < 5; x++) {
			expect[y * 5 + x] = 255;
		}
	}
	EXPECT_EQ(bytes(img), expect);
	img->fill_rect(Rect2i(10, 10, 2, 2), Color(0.5, 0.5, 0.5));
	EXPECT_EQ(bytes(img), expect);
	img->fill_rect(Rect2i(0, 1, 5, 2), Color(0.5, 0.5, 0.5));
	EXPECT_EQ(img->get_data()[5], 127);
	EXPECT_EQ(img->get_data()[14], 127);
	EXPECT_EQ(img->get_data()[15], 0);

	Ref<Image> mip = Image::create_empty(7, 3, true, Image::FORMAT_RGB8);
	mip->fill(Color(0, 1, 0));
	for (int64_t i = 0; i < mip->get_data_size(); i++) {
		ASSERT_EQ(mip->get_data()[i], i % 3 == 1 ? 255 : 0) << i;
	}
}

TEST(ImageRegions, AdjustAndNormalize) {
	Ref<Image> img = Image::create_empty(1, 1, false, Image::FORMAT_RGBF);
	img->set_pixel(0, 0, Color(0.2, 0.4, 0.9));
	img->adjust_bcs(1, 1, 0);
	Color g = img->get_pixel(0, 0);
	EXPECT_FLOAT_EQ(g.r, g.g);
	EXPECT_FLOAT_EQ(g.g, g.b);
	img->adjust_bcs(1, 0, 1);
	EXPECT_EQ(img->get_pixel(0, 0), Color(0.5, 0.5, 0.5));

	Ref<Image> n = Image::create_empty(2, 1, false, Image::FORMAT_RGBF);
	n->set_pixel(0, 0, Color(1, 0.5, 0.5));
	n->set_pixel(1, 0, Color(0.5, 0.5, 0.5));
	n->normalize();
	EXPECT_EQ(n->get_pixel(0, 0), Color(1, 0.5, 0.5));
	EXPECT_EQ(n->get_pixel(1, 0), Color(0.5, 0.5, 0.5));

	Ref<Image> dxt = Image::create_empty(4, 4, true, Image::FORMAT_DXT1);
	ErrorCapture cap;
	dxt->normalize();
	EXPECT_TRUE(dxt->has_mipmaps());
	EXPECT_EQ(dxt->get_data_size(), Image::get_image_data_size(4, 4, Image::FORMAT_DXT1, true));
}

// ---- Whole-image pixel operations --------------------------------------

TEST(ImagePixelOps, PremultiplyAndTables) {
	Ref<Image> img = rgba(3, 1, { 200, 100, 50, 255, 200, 100, 50, 128, 200, 100, 50, 0 });
	img->premultiply_alpha();
	EXPECT_EQ(bytes(img), (std::vector<int>{ 200, 100, 50, 255, 100, 50, 25, 128, 0, 0, 0, 0 }));

	Ref<Image> lin = Image::create_empty(1, 1, true, Image::FORMAT_RGBA8);
	lin->fill(Color(128 / 255.0, 64 / 255.0, 13 / 255.0, 128 / 255.0));
	lin->srgb_to_linear();
	EXPECT_EQ(bytes(lin), (std::vector<int>{ 55, 13, 1, 128 }));
	Ref<Image> srgb = rgba(1, 1, { 55, 1, 12, 7 });
	srgb->linear_to_srgb();
	EXPECT_EQ(bytes(srgb), (std::vector<int>{ 127, 12, 61, 7 }));

	Ref<Image> table = Image::create_empty(256, 1, false, Image::FORMAT_RGB8);
	for (int i = 0; i < 256; i++) {
		table->set_pixel(i, 0, Color(i / 255.0, i / 255.0, i / 255.0));
	}
	Ref<Image> t2 = table->duplicate();
	table->srgb_to_linear();
	t2->linear_to_srgb();
	const int to_lin[][2] = { { 0, 0 }, { 12, 0 }, { 13, 1 }, { 64, 13 }, { 192, 134 }, { 254, 252 }, { 255, 255 } };
	for (auto &row : to_lin) {
		EXPECT_EQ(table->get_data()[row[0] * 3], row[1]) << row[0];
	}
	const int to_srgb[][2] = { { 0, 0 }, { 1, 12 }, { 13, 63 }, { 64, 137 }, { 128, 187 }, { 192, 224 }, { 254, 254 }, { 255, 255 } };
	for (auto &row : to_srgb) {
		EXPECT_EQ(t2->get_data()[row[0] * 3], row[1]) << row[0];
	}

	ErrorCapture cap;
	Ref<Image> l = numbered(2, 2);
	l->srgb_to_linear();
	EXPECT_EQ(cap.last().error, "Condition \"format != FORMAT_RGB8 && format != FORMAT_RGBA8\" is true.");
}

TEST(ImagePixelOps, FixAlphaEdges) {
	// Row 0: opaque red; row 1: transparent; row 2: opaque blue, same distance.
	Ref<Image> img = Image::create_empty(1, 3, false, Image::FORMAT_RGBA8);
	img->set_pixel(0, 0, Color(1, 0, 0, 1));
	img->set_pixel(0, 1, Color(0, 0, 0, 19 / 255.0));
	img->set_pixel(0, 2, Color(0, 0, 1, 1));
	img->fix_alpha_edges();
	EXPECT_EQ(bytes(img), (std::vector<int>{ 255, 0, 0, 255, 255, 0, 0, 19, 0, 0, 255, 255 }));

	// Only pixels within four columns are filled; alpha 20 counts as opaque.
	Ref<Image> far = Image::create_empty(7, 1, false, Image::FORMAT_RGBA8);
	far->set_pixel(0, 0, Color(1, 1, 1, 1));
	far->set_pixel(6, 0, Color(0, 1, 0, 20 / 255.0));
	far->fix_alpha_edges();
	EXPECT_EQ(far->get_data()[4 * 3], 255); // as near to both: the first scanned wins
	EXPECT_EQ(far->get_data()[4 * 4], 0); // nearer to the green one
	EXPECT_EQ(far->get_data()[4 * 4 + 1], 255);
	EXPECT_EQ(far->get_data()[4 * 6 + 3], 20);

	Ref<Image> lone = Image::create_empty(6, 1, false, Image::FORMAT_RGBA8);
	lone->set_pixel(0, 0, Color(1, 1, 1, 1));
	lone->fix_alpha_edges();
	EXPECT_EQ(lone->get_data()[4 * 5], 0);
}

TEST(ImagePixelOps, NormalAndBumpMaps) {
	Ref<Image> bump = Image::create_empty(3, 3, false, Image::FORMAT_L8);
	bump->fill(Color(0.5, 0.5, 0.5));
	bump->bump_map_to_normal_map();
	EXPECT_EQ(bump->get_format(), Image::FORMAT_RGBA8);
	for (int i = 0; i < 9; i++) {
		EXPECT_EQ(bump->get_data()[i * 4 + 0], 127);
		EXPECT_EQ(bump->get_data()[i * 4 + 2], 255);
		EXPECT_EQ(bump->get_data()[i * 4 + 3], 255);
	}

	Ref<Image> nm = rgba(1, 1, { 10, 200, 30, 255 });
	nm->normal_map_to_xy();
	EXPECT_EQ(nm->get_format(), Image::FORMAT_LA8);
	EXPECT_EQ(bytes(nm), (std::vector<int>{ 200, 10 }));

	Ref<Image> rgbe = Image::create_empty(2, 2, true, Image::FORMAT_RGBE9995);
	rgbe->fill(Color(1, 1, 1));
	Ref<Image> srgb = rgbe->rgbe_to_srgb();
	ASSERT_TRUE(srgb.is_valid());
	EXPECT_EQ(srgb->get_format(), Image::FORMAT_RGB8);
	EXPECT_TRUE(srgb->has_mipmaps());
	EXPECT_EQ(srgb->get_data()[0], 255);
	ErrorCapture cap;
	EXPECT_TRUE(nm->rgbe_to_srgb().is_null());
}

TEST(ImagePixelOps, MetricsSignsMasksShuffles) {
	Ref<Image> a = numbered(4, 4, Image::FORMAT_RGBA8);
	Dictionary same = a->compute_image_metrics(a->duplicate(), false);
	EXPECT_EQ(double(same["max"]), 0.0);
	EXPECT_EQ(double(same["peak_snr"]), 1e10);

	Ref<Image> b = a->duplicate();
	b->set_pixel(0, 0, Color(1, 1, 1, 1));
	Dictionary diff = a->compute_image_metrics(b, false);
	EXPECT_GT(double(diff["max"]), 0.0);
	ErrorCapture cap;
	Ref<Image> h = Image::create_empty(2, 2, false, Image::FORMAT_RGBAH);
	Dictionary hdr = a->compute_image_metrics(h, false);
	EXPECT_EQ(cap.last().message, "Metrics on HDR images are not supported.");
	EXPECT_EQ(double(hdr["peak_snr"]), 0.0);

	Ref<Image> f = Image::create_empty(2, 1, false, Image::FORMAT_RF);
	f->set_pixel(0, 0, Color(-0.0f, 0, 0));
	EXPECT_FALSE(f->detect_signed());
	f->set_pixel(1, 0, Color(-0.5f, 0, 0));
	EXPECT_TRUE(f->detect_signed());

	EXPECT_EQ(Image::get_format_component_mask(Image::FORMAT_L8), 7u);
	EXPECT_EQ(Image::get_format_component_mask(Image::FORMAT_LA8), 15u);
	EXPECT_EQ(Image::get_format_component_mask(Image::FORMAT_ETC2_RA_AS_RG), 3u);

	Ref<Image> s = rgba(1, 1, { 1, 2, 3, 4 });
	s->convert_rg_to_ra_rgba8();
	EXPECT_EQ(bytes(s), (std::vector<int>{ 1, 0, 0, 2 }));
	s->convert_ra_rgba8_to_rg();
	EXPECT_EQ(bytes(s), (std::vector<int>{ 1, 2, 0, 255 }));
	s->convert_rgba8_to_bgra8();
	EXPECT_EQ(bytes(s), (std::vector<int>{ 0, 2, 1, 255 }));

	Ref<Image> mip = numbered(4, 4);
	mip->generate_mipmaps();
	Ref<Image> level = mip->get_image_from_mipmap(1);
	EXPECT_EQ(level->get_size(), Size2i(2, 2));
	EXPECT_FALSE(level->has_mipmaps());
	mip->set_as_black();
	EXPECT_EQ(bytes(mip), std::vector<int>(21, 0));

	cap.clear();
	Ref<Image> target = numbered(2, 2);
	target->copy_internals_from(Ref<Image>());
	EXPECT_EQ(cap.last().message, "Cannot copy image internals: invalid Image object.");
	EXPECT_EQ(target->get_width(), 2);
}
