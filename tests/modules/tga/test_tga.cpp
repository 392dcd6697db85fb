#include "modules/tga/image_loader_tga.h"
#include "modules/tga/register_types.h"

#include "tests/core/error_capture.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

using namespace image_reader_test;

namespace {

struct TGAHeader {
	uint8_t id_length = 0;
	uint8_t map_type = 0;
	uint8_t type = 2;
	uint16_t map_length = 0;
	uint8_t map_depth = 0;
	uint16_t width = 1;
	uint16_t height = 1;
	uint8_t depth = 24;
	uint8_t descriptor = 0x20; // top-left origin
};

Bytes tga(const TGAHeader &h) {
	Bytes b;
	b.u8(h.id_length).u8(h.map_type).u8(h.type).u16(0).u16(h.map_length).u8(h.map_depth);
	b.u16(0).u16(0).u16(h.width).u16(h.height).u8(h.depth).u8(h.descriptor);
	return b;
}

class TGATest : public ::testing::Test {
protected:
	ImageLoaderTGA loader;
	Ref<Image> img;
	QuietErrors quiet;
};

TEST_F(TGATest, ShortFilesAreCorrupt) {
	Bytes seventeen = tga(TGAHeader());
	seventeen.v.resize(17);
	EXPECT_EQ(load(loader, Vector<uint8_t>(), img), ERR_FILE_CORRUPT);
	EXPECT_EQ(load(loader, seventeen.v, img), ERR_FILE_CORRUPT);
}

TEST_F(TGATest, OneGrayPixel) {
	TGAHeader h;
	h.type = 3;
	h.depth = 8;
	ASSERT_EQ(load(loader, tga(h).u8(77).v, img), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(77, 77, 77, 255));
}

TEST_F(TGATest, HeaderChecksFail) {
	struct Case {
		const char *name;
		TGAHeader h;
	};
	auto with = [](auto p_edit) {
		TGAHeader h;
		p_edit(h);
		return h;
	};
	const Case cases[] = {
		{ "no image data", with([](TGAHeader &h) { h.type = 0; }) },
		{ "257 map entries", with([](TGAHeader &h) { h.type = 1; h.map_type = 1; h.map_length = 257; h.map_depth = 24; h.depth = 8; }) },
		{ "16-bit map", with([](TGAHeader &h) { h.type = 1; h.map_type = 1; h.map_length = 2; h.map_depth = 16; h.depth = 8; }) },
		{ "indexed without map", with([](TGAHeader &h) { h.type = 1; h.map_type = 0; h.map_length = 2; h.map_depth = 24; h.depth = 8; }) },
		{ "true-colour with map", with([](TGAHeader &h) { h.map_type = 1; }) },
		{ "zero width", with([](TGAHeader &h) { h.width = 0; }) },
		{ "zero height", with([](TGAHeader &h) { h.height = 0; }) },
		{ "15 bits", with([](TGAHeader &h) { h.depth = 15; }) },
		{ "id past the end", with([](TGAHeader &h) { h.id_length = 200; }) },
		{ "map past the end", with([](TGAHeader &h) { h.type = 1; h.map_type = 1; h.map_length = 256; h.map_depth = 24; h.depth = 8; }) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(load(loader, tga(c.h).fill(16, 0).v, img), FAILED);
	}
}

TEST_F(TGATest, UnknownTypeReadsAsTrueColour) {
	TGAHeader h;
	h.type = 5;
	ASSERT_EQ(load(loader, tga(h).list({ 1, 2, 3 }).v, img), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(3, 2, 1, 255));
}

TEST_F(TGATest, OriginCorners) {
	// Two file pixels 10 and 20 (gray); where the first one lands.
	struct Case {
		uint8_t descriptor;
		int w, h;
		int first_x, first_y;
	} cases[] = {
		{ 0x00, 1, 2, 0, 1 },
		{ 0x10, 2, 1, 1, 0 },
		{ 0x20, 1, 2, 0, 0 },
		{ 0x30, 2, 1, 1, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.descriptor);
		TGAHeader h;
		h.type = 3;
		h.depth = 8;
		h.width = c.w;
		h.height = c.h;
		h.descriptor = c.descriptor;
		ASSERT_EQ(load(loader, tga(h).list({ 10, 20 }).v, img), OK);
		EXPECT_EQ(rgba_at(img, c.first_x, c.first_y)[0], 10);
		EXPECT_EQ(rgba_at(img, (c.w - 1) - c.first_x, (c.h - 1) - c.first_y)[0], 20);
	}
}

TEST_F(TGATest, SixteenBitPixels) {
	struct Case {
		uint16_t word;
		uint8_t alpha_bits;
		Vector<uint8_t> expected;
	} cases[] = {
		{ 0x7FFF, 0, rgba(248, 248, 248, 255) },
		{ 0x7FFF, 1, rgba(248, 248, 248, 0) },
		{ 0xFFFF, 0, rgba(248, 248, 248, 255) },
		{ 0xFFFF, 1, rgba(248, 248, 248, 255) },
		{ 0x7C00, 0, rgba(248, 0, 0, 255) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.word);
		TGAHeader h;
		h.depth = 16;
		h.descriptor = 0x20 | c.alpha_bits;
		ASSERT_EQ(load(loader, tga(h).u16(c.word).v, img), OK);
		EXPECT_EQ(rgba_at(img, 0, 0), c.expected);
	}
	// Grayscale types at 16 bits decode as colour too.
	TGAHeader h;
	h.type = 3;
	h.depth = 16;
	ASSERT_EQ(load(loader, tga(h).u16(0x001F).v, img), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(0, 0, 248, 255));
}

TEST_F(TGATest, ColourMappedPixels) {
	TGAHeader h;
	h.type = 1;
	h.map_type = 1;
	h.map_length = 2;
	h.map_depth = 24;
	h.depth = 8;
	h.width = 2;
	ASSERT_EQ(load(loader, tga(h).list({ 1, 2, 3, 4, 5, 6 }).list({ 1, 0 }).v, img), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(6, 5, 4, 255));
	EXPECT_EQ(rgba_at(img, 1, 0), rgba(3, 2, 1, 255));
	// An index past the map is refused, not read.
	EXPECT_NE(load(loader, tga(h).list({ 1, 2, 3, 4, 5, 6 }).list({ 2, 0 }).v, img), OK);
	// 8-bit true-colour has nothing to look up.
	TGAHeader rgb8;
	rgb8.depth = 8;
	EXPECT_EQ(load(loader, tga(rgb8).u8(0).v, img), ERR_INVALID_DATA);
}

TEST_F(TGATest, RunLengthPackets) {
	TGAHeader h;
	h.type = 10;
	h.depth = 24;
	h.width = 5;
	// A run of 4 then one raw pixel.
	ASSERT_EQ(load(loader, tga(h).list({ 0x83, 1, 2, 3, 0x00, 7, 8, 9 }).v, img), OK);
	for (int x = 0; x < 4; x++) {
		EXPECT_EQ(rgba_at(img, x, 0), rgba(3, 2, 1, 255));
	}
	EXPECT_EQ(rgba_at(img, 4, 0), rgba(9, 8, 7, 255));

	struct Case {
		const char *name;
		Bytes data;
	};
	const Case bad[] = {
		{ "run past the image", Bytes().list({ 0x85, 1, 2, 3 }) },
		{ "raw past the image", Bytes().list({ 0x05 }).fill(18, 1) },
		{ "run value cut", Bytes().list({ 0x84, 1, 2 }) },
		{ "raw data cut", Bytes().list({ 0x04 }).fill(14, 1) },
		{ "input ends early", Bytes().list({ 0x83, 1, 2, 3 }) },
	};
	for (const Case &c : bad) {
		SCOPED_TRACE(c.name);
		Bytes file = tga(h);
		file.v.append_array(c.data.v);
		EXPECT_EQ(load(loader, file.v, img), ERR_PARSE_ERROR);
	}
}

TEST_F(TGATest, ShortPixelDataAndHugeSizesFail) {
	TGAHeader h;
	h.width = 2;
	EXPECT_EQ(load(loader, tga(h).fill(5, 1).v, img), ERR_PARSE_ERROR);
	h.width = 65535;
	h.height = 65535;
	h.depth = 32;
	EXPECT_NE(load(loader, tga(h).fill(64, 1).v, img), OK);
	h.type = 10;
	EXPECT_NE(load(loader, tga(h).list({ 0xFF, 1, 2, 3, 4 }).v, img), OK);
}

TEST_F(TGATest, ModuleRegistersAtSceneLevelAndHookDecodes) {
	initialize_tga_module(MODULE_INITIALIZATION_LEVEL_CORE);
	EXPECT_TRUE(ImageLoader::recognize("tga").is_null());
	initialize_tga_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("TGA").is_valid());
	uninitialize_tga_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("tga").is_null());

	TGAHeader h;
	Ref<Image> from_buffer;
	from_buffer.instantiate();
	EXPECT_EQ(from_buffer->load_tga_from_buffer(tga(h).list({ 1, 2, 3 }).v), OK);
	EXPECT_EQ(rgba_at(from_buffer, 0, 0), rgba(3, 2, 1, 255));
	EXPECT_NE(from_buffer->load_tga_from_buffer(Bytes().list({ 1, 2 }).v), OK);
}

} // namespace
