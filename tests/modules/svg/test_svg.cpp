#include "modules/svg/image_loader_svg.h"
#include "modules/svg/register_types.h"

#include "tests/core/error_capture.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

using namespace image_reader_test;

namespace {

String svg_of_size(int p_width, int p_height, const String &p_body = String()) {
	return vformat("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\">", p_width, p_height) + p_body + "</svg>";
}

Ref<Image> rasterise(const String &p_svg, float p_scale, Error *r_error = nullptr) {
	Ref<Image> img;
	img.instantiate();
	const Error err = ImageLoaderSVG::create_image_from_string(img, p_svg, p_scale, false, HashMap<Color, Color>());
	if (r_error) {
		*r_error = err;
	}
	return img;
}

TEST(ImageLoaderSVG, SizeFollowsScale) {
	struct Case {
		int width, height;
		float scale;
		int expected_width, expected_height;
	};
	const Case cases[] = {
		{ 16, 16, 2.5f, 40, 40 },
		{ 16, 16, 0.01f, 1, 1 },
		{ 16, 16, -1.0f, 1, 1 },
		{ 10, 6, 1.25f, 13, 8 }, // 12.5 and 7.5 round away from zero.
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.scale);
		Error err;
		Ref<Image> img = rasterise(svg_of_size(c.width, c.height), c.scale, &err);
		ASSERT_EQ(err, OK);
		EXPECT_EQ(img->get_width(), c.expected_width);
		EXPECT_EQ(img->get_height(), c.expected_height);
		EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
		EXPECT_FALSE(img->has_mipmaps());
	}
}

TEST(ImageLoaderSVG, HugeCanvasIsClampedPerSide) {
	ErrorCapture capture;
	Error err;
	Ref<Image> img = rasterise(svg_of_size(1000, 10), 20.0f, &err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(img->get_width(), 16384);
	EXPECT_EQ(img->get_height(), 200);
	EXPECT_TRUE(capture.has_report("ImageLoaderSVG: Target canvas dimensions 20000×200 (with scale 20.00) exceed the max supported dimensions 16384×16384. The target canvas will be scaled down."));
}

TEST(ImageLoaderSVG, BadScaleAndBadDocuments) {
	ErrorCapture capture;
	Ref<Image> img;
	img.instantiate();
	const Vector<uint8_t> good = svg_of_size(4, 4).to_utf8_buffer();
	EXPECT_EQ(ImageLoaderSVG::create_image_from_utf8_buffer(img, good, 0.000005f, false), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(capture.has_report("ImageLoaderSVG: Can't load SVG with a scale of 0."));
	EXPECT_EQ(ImageLoaderSVG::create_image_from_utf8_buffer(img, String("<svg").to_utf8_buffer(), 1.0f, false), ERR_INVALID_DATA);
	EXPECT_EQ(ImageLoaderSVG::create_image_from_utf8_buffer(img, String("not xml at all").to_utf8_buffer(), 1.0f, false), ERR_INVALID_DATA);
	EXPECT_EQ(ImageLoaderSVG::create_image_from_utf8_buffer(img, Vector<uint8_t>(), 1.0f, false), ERR_INVALID_DATA);
	EXPECT_TRUE(img->is_empty()); // Unchanged by failures.
	EXPECT_TRUE(ImageLoaderSVG::load_mem_svg(reinterpret_cast<const uint8_t *>("<svg"), 4, 1.0f).is_null());
}

TEST(ImageLoaderSVG, PixelsAreStraightRGBA) {
	Error err;
	Ref<Image> img = rasterise(svg_of_size(4, 2, "<rect width=\"2\" height=\"2\" fill=\"#ff0000\"/><rect x=\"2\" width=\"2\" height=\"2\" fill=\"#0000ff\" fill-opacity=\"0.5\"/>"), 1.0f, &err);
	ASSERT_EQ(err, OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(255, 0, 0, 255));
	const Vector<uint8_t> half = rgba_at(img, 3, 1);
	EXPECT_EQ(half[2], 255); // Not premultiplied.
	EXPECT_NEAR(half[3], 128, 1);
	EXPECT_EQ(rgba_at(img, 1, 1), rgba(255, 0, 0, 255));
}

TEST(ImageLoaderSVG, ColourReplacement) {
	HashMap<Color, Color> map;
	map.insert(Color(1, 1, 1), Color(1, 0, 0));
	String svg = "<a fill=\"#ffffff\"/><b fill=\"white\"/><c stop-color=\"#fff\"/><d fill=\"none\"/><e fill=\"url(#g)\"/><f fill=\"#ffffff80\"/>";
	ImageLoaderSVG::_replace_color_property(map, "stop-color=\"", svg);
	ImageLoaderSVG::_replace_color_property(map, "fill=\"", svg);
	EXPECT_EQ(svg, "<a fill=\"#ff0000\"/><b fill=\"#ff0000\"/><c stop-color=\"#ff0000\"/><d fill=\"none\"/><e fill=\"url(#g)\"/><f fill=\"#ffffff80\"/>");

	ErrorCapture capture;
	String broken = "<a fill=\"#ffffff\"/><b fill=\"#ffffff";
	ImageLoaderSVG::_replace_color_property(map, "fill=\"", broken);
	EXPECT_EQ(broken, "<a fill=\"#ff0000\"/><b fill=\"#ffffff"); // Rewrites before the fault stay.
	EXPECT_TRUE(capture.has_report("Malformed SVG string after property \"fill=\"\"."));
}

TEST(ImageLoaderSVG, LoaderFlags) {
	initialize_svg_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	ImageLoaderSVG loader;
	HashMap<Color, Color> map;
	map.insert(Color(1, 1, 1), Color(0, 1, 0));
	ImageLoaderSVG::set_forced_color_map(map);
	const Vector<uint8_t> white = svg_of_size(2, 2, "<rect width=\"2\" height=\"2\" fill=\"#ffffff\"/>").to_utf8_buffer();
	Ref<Image> img;
	ASSERT_EQ(load(loader, white, img), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(255, 255, 255, 255)); // Map not applied.
	ASSERT_EQ(load(loader, white, img, ImageFormatLoader::FLAG_CONVERT_COLORS), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(0, 255, 0, 255));
	ImageLoaderSVG::set_forced_color_map(HashMap<Color, Color>());

	const Vector<uint8_t> grey = svg_of_size(2, 2, "<rect width=\"2\" height=\"2\" fill=\"#808080\"/>").to_utf8_buffer();
	ASSERT_EQ(load(loader, grey, img, ImageFormatLoader::FLAG_FORCE_LINEAR), OK);
	EXPECT_LT(rgba_at(img, 0, 0)[0], 100); // Mid-grey darkens in linear space.

	// The memory hook goes through the same rasteriser.
	ASSERT_NE(Image::_svg_scalable_mem_loader_func, nullptr);
	Ref<Image> scaled = Image::_svg_scalable_mem_loader_func(white.ptr(), white.size(), 3.0f);
	ASSERT_TRUE(scaled.is_valid());
	EXPECT_EQ(scaled->get_width(), 6);
	uninitialize_svg_module(MODULE_INITIALIZATION_LEVEL_SCENE);
}

} // namespace
