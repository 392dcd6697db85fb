#include "modules/hdr/image_loader_hdr.h"
#include "modules/hdr/register_types.h"

#include "tests/core/error_capture.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

using namespace image_reader_test;

namespace {

Bytes hdr(const char *p_size_line, const char *p_header = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n") {
	return Bytes().text(p_header).text("\n").text(p_size_line).text("\n");
}

uint32_t word_at(const Ref<Image> &p_image, int p_index) {
	const Vector<uint8_t> d = p_image->get_data();
	const uint8_t *p = d.ptr() + p_index * 4;
	return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// One run-length scanline for width p_width where every channel is a single run.
Bytes rle_row(int p_width, uint8_t r, uint8_t g, uint8_t b, uint8_t e) {
	Bytes row;
	row.list({ 2, 2, uint8_t(p_width >> 8), uint8_t(p_width & 0xFF) });
	for (uint8_t v : { r, g, b, e }) {
		row.list({ uint8_t(128 + p_width), v });
	}
	return row;
}

class HDRTest : public ::testing::Test {
protected:
	ImageLoaderHDR loader;
	Ref<Image> img;
	QuietErrors quiet;
};

TEST_F(HDRTest, HeaderChecks) {
	struct Case {
		const char *name;
		Vector<uint8_t> bytes;
		Error expected;
	};
	const Case cases[] = {
		{ "RGBE magic", hdr("-Y 1 +X 1", "#?RGBE\n").list({ 1, 2, 3, 128 }).v, OK },
		{ "other magic", hdr("-Y 1 +X 1", "#?RADIANCE2\n").list({ 1, 2, 3, 128 }).v, ERR_FILE_UNRECOGNIZED },
		{ "other format", hdr("-Y 1 +X 1", "#?RADIANCE\nFORMAT=32-bit_rle_xyze\n").list({ 1, 2, 3, 128 }).v, ERR_FILE_UNRECOGNIZED },
		{ "end inside header", Bytes().text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n").v, ERR_FILE_UNRECOGNIZED },
		{ "+Y orientation", hdr("+Y 1 +X 1").list({ 1, 2, 3, 128 }).v, ERR_FILE_CORRUPT },
		{ "-X orientation", hdr("-Y 1 -X 1").list({ 1, 2, 3, 128 }).v, ERR_FILE_CORRUPT },
		{ "zero width", hdr("-Y 1 +X 0").list({ 1, 2, 3, 128 }).v, ERR_FILE_CORRUPT },
		{ "negative height", hdr("-Y -3 +X 1").list({ 1, 2, 3, 128 }).v, ERR_FILE_CORRUPT },
		{ "huge size, little data", hdr("-Y 100000 +X 100000").fill(64, 1).v, ERR_FILE_CORRUPT },
		{ "flat data one byte short", hdr("-Y 2 +X 2").fill(15, 1).v, ERR_FILE_CORRUPT },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(load(loader, c.bytes, img), c.expected);
	}
}

TEST_F(HDRTest, UnknownHeaderLinesWarnAndCommentsAreSilent) {
	ErrorCapture errors;
	ASSERT_EQ(load(loader, hdr("-Y 1 +X 1", "#?RADIANCE\n# made by hand\nGAMMA=1.0\n").list({ 1, 2, 3, 128 }).v, img), OK);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_TRUE(errors.has_report("Ignoring unsupported header information in HDR: GAMMA=1.0."));
	EXPECT_EQ(errors.last().type, ERR_HANDLER_WARNING);
}

TEST_F(HDRTest, PixelPacking) {
	ASSERT_EQ(load(loader, hdr("-Y 1 +X 3").list({ 128, 64, 32, 128, 255, 0, 0, 0, 200, 100, 50, 200 }).v, img), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBE9995);
	EXPECT_EQ(word_at(img, 0), (15u << 27) | (32u << 19) | (64u << 10) | 256u);
	EXPECT_FLOAT_EQ(img->get_pixel(0, 0).r, 0.5f);
	EXPECT_EQ(img->get_pixel(1, 0), Color(0, 0, 0)); // E = 0 is black
	EXPECT_GT(img->get_pixel(2, 0).r, 1000.0f); // e = 72: far out of the packed range

	ASSERT_EQ(load(loader, hdr("-Y 1 +X 1").list({ 128, 64, 32, 128 }).v, img, ImageFormatLoader::FLAG_FORCE_LINEAR), OK);
	const Color expected = Color(0.5, 0.25, 0.125).srgb_to_linear();
	EXPECT_NEAR(img->get_pixel(0, 0).r, expected.r, 0.01);
	EXPECT_NEAR(img->get_pixel(0, 0).b, expected.b, 0.01);
}

TEST_F(HDRTest, NarrowImagesAreReadFlat) {
	ASSERT_EQ(load(loader, hdr("-Y 1 +X 7").list({ 2, 2, 0, 128 }).fill(24, 0).v, img), OK);
	EXPECT_EQ(word_at(img, 0), (15u << 27) | (0u << 19) | (2u << 10) | (2u << 1));
}

TEST_F(HDRTest, RunLengthScanlines) {
	// Two rows of 8: one run-length, one flat.
	Bytes file = hdr("-Y 2 +X 8");
	file.v.append_array(rle_row(8, 128, 0, 0, 128).v);
	file.list({ 0, 128, 0, 128 }).fill(28, 0);
	ASSERT_EQ(load(loader, file.v, img), OK);
	EXPECT_FLOAT_EQ(img->get_pixel(7, 0).r, 0.5f);
	EXPECT_FLOAT_EQ(img->get_pixel(0, 1).g, 0.5f);

	// Literal count 128 copies 128 bytes; 129 repeats one byte once.
	Bytes wide = hdr("-Y 1 +X 129").list({ 2, 2, 0, 129 });
	for (int channel = 0; channel < 4; channel++) {
		wide.u8(128).fill(128, channel == 3 ? 128 : 64).list({ 129, channel == 3 ? uint8_t(128) : uint8_t(128) });
	}
	ASSERT_EQ(load(loader, wide.v, img), OK);
	EXPECT_FLOAT_EQ(img->get_pixel(0, 0).r, 0.25f);
	EXPECT_FLOAT_EQ(img->get_pixel(128, 0).r, 0.5f);
}

TEST_F(HDRTest, DamagedScanlinesFail) {
	struct Case {
		const char *name;
		Bytes row;
	};
	const Case cases[] = {
		{ "length differs from width", Bytes().list({ 2, 2, 0, 9 }).fill(8, 0x88) },
		{ "run past the row", Bytes().list({ 2, 2, 0, 8, 128 + 9, 1 }) },
		{ "literal past the row", Bytes().list({ 2, 2, 0, 8, 9 }).fill(9, 1) },
		{ "zero count", Bytes().list({ 2, 2, 0, 8 }).fill(16, 0) },
		{ "data ends in a run", Bytes().list({ 2, 2, 0, 8, 136 }) },
		{ "data ends in a literal", Bytes().list({ 2, 2, 0, 8, 8, 1, 2, 3 }) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Bytes file = hdr("-Y 1 +X 8");
		file.v.append_array(c.row.v);
		EXPECT_EQ(load(loader, file.v, img), ERR_FILE_CORRUPT);
	}
}

TEST_F(HDRTest, ModuleRegistersAtSceneLevel) {
	initialize_hdr_module(MODULE_INITIALIZATION_LEVEL_EDITOR);
	EXPECT_TRUE(ImageLoader::recognize("hdr").is_null());
	initialize_hdr_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("HDR").is_valid());
	uninitialize_hdr_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("hdr").is_null());
}

} // namespace
