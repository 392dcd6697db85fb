#include "modules/bmp/image_loader_bmp.h"
#include "modules/bmp/register_types.h"

#include "tests/core/error_capture.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

using namespace image_reader_test;

namespace {

struct BMPHeader {
	uint32_t width = 1;
	uint32_t height = 1;
	uint16_t planes = 1;
	uint16_t bits = 24;
	uint32_t compression = 0;
	uint32_t info_size = 40;
	uint32_t masks[4] = { 0, 0, 0, 0 }; // red, green, blue, alpha; written for compression 3
	int64_t file_size = -1; // -1: the real size
	int64_t data_offset = -1; // -1: right after the headers and colour table
};

// A bitmap: headers, an optional colour table, then the given pixel rows.
Vector<uint8_t> bmp(const BMPHeader &h, const Vector<uint8_t> &p_table, const Vector<uint8_t> &p_pixels) {
	const uint32_t info = h.info_size + (h.compression == 3 ? 16 : 0);
	const uint32_t offset = h.data_offset >= 0 ? uint32_t(h.data_offset) : 14 + info + p_table.size();
	const uint32_t total = 14 + info + p_table.size() + p_pixels.size();
	Bytes b;
	b.u16(0x4D42).u32(h.file_size >= 0 ? uint32_t(h.file_size) : total).u32(0).u32(offset);
	b.u32(h.info_size).u32(h.width).u32(h.height).u16(h.planes).u16(h.bits).u32(h.compression);
	b.u32(0).u32(0).u32(0).u32(0).u32(0);
	if (h.compression == 3) {
		for (uint32_t m : h.masks) {
			b.u32(m);
		}
	}
	b.v.append_array(p_table);
	b.v.append_array(p_pixels);
	return b.v;
}

class BMPTest : public ::testing::Test {
protected:
	ImageLoaderBMP loader;
	Ref<Image> img;
	QuietErrors quiet;
};

TEST_F(BMPTest, HeaderFailures) {
	struct Case {
		const char *name;
		Vector<uint8_t> bytes;
		Error expected;
	};
	BMPHeader small_info;
	small_info.info_size = 39;
	BMPHeader two_planes;
	two_planes.planes = 2;
	BMPHeader rle;
	rle.compression = 1;
	BMPHeader odd_bits;
	odd_bits.bits = 12;
	BMPHeader offset_past_end;
	offset_past_end.data_offset = 5000;
	offset_past_end.file_size = 6000;
	BMPHeader size_below_offset;
	size_below_offset.file_size = 20;
	Vector<uint8_t> not_bm = bmp(BMPHeader(), Vector<uint8_t>(), Bytes().fill(4, 0).v);
	not_bm.write[0] = 'X';
	const Case cases[] = {
		{ "54 bytes", Bytes().u16(0x4D42).fill(52, 0).v, ERR_INVALID_DATA },
		{ "not BM", not_bm, ERR_INVALID_DATA },
		{ "info header below 40", bmp(small_info, Vector<uint8_t>(), Bytes().fill(4, 0).v), ERR_FILE_CORRUPT },
		{ "two planes", bmp(two_planes, Vector<uint8_t>(), Bytes().fill(4, 0).v), ERR_FILE_CORRUPT },
		{ "run-length", bmp(rle, Vector<uint8_t>(), Bytes().fill(4, 0).v), ERR_UNAVAILABLE },
		{ "12 bits", bmp(odd_bits, Vector<uint8_t>(), Bytes().fill(4, 0).v), ERR_UNAVAILABLE },
		{ "data offset past the end", bmp(offset_past_end, Vector<uint8_t>(), Bytes().fill(4, 0).v), ERR_FILE_CORRUPT },
		{ "file size below the offset", bmp(size_below_offset, Vector<uint8_t>(), Bytes().fill(4, 0).v), ERR_FILE_CORRUPT },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(load(loader, c.bytes, img), c.expected);
	}
}

TEST_F(BMPTest, PixelDataFailures) {
	struct Case {
		const char *name;
		BMPHeader h;
		int pixel_bytes;
		Error expected;
	};
	auto sized = [](uint32_t w, uint32_t h, uint16_t bits) {
		BMPHeader r;
		r.width = w;
		r.height = h;
		r.bits = bits;
		return r;
	};
	const Case cases[] = {
		{ "zero width", sized(0, 1, 24), 4, ERR_BUG },
		{ "rows past the data", sized(2, 2, 24), 12, ERR_FILE_CORRUPT },
		{ "top-down height", sized(1, 0xFFFFFFFFu, 24), 4, ERR_FILE_CORRUPT },
		{ "huge width", sized(0xFFFFFFFFu, 0xFFFFFFFFu, 32), 16, ERR_FILE_CORRUPT },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(load(loader, bmp(c.h, Vector<uint8_t>(), Bytes().fill(c.pixel_bytes, 1).v), img), c.expected);
	}
	// 55 bytes whose file size ends at the data offset: nothing to decode.
	BMPHeader empty = sized(1, 1, 24);
	empty.file_size = 54;
	EXPECT_EQ(load(loader, bmp(empty, Vector<uint8_t>(), Bytes().u8(1).v), img), FAILED);
	// A file size beyond the file only decodes what is there.
	BMPHeader longer = sized(1, 2, 24);
	longer.file_size = 1000;
	EXPECT_EQ(load(loader, bmp(longer, Vector<uint8_t>(), Bytes().fill(4, 1).v), img), ERR_FILE_CORRUPT);
}

TEST_F(BMPTest, TrueColourRowsAreBottomUp) {
	BMPHeader h;
	h.width = 1;
	h.height = 2;
	ASSERT_EQ(load(loader, bmp(h, Vector<uint8_t>(), Bytes().list({ 1, 2, 3, 0, 4, 5, 6, 0 }).v), img), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(6, 5, 4, 255));
	EXPECT_EQ(rgba_at(img, 0, 1), rgba(3, 2, 1, 255));

	h.bits = 32;
	h.height = 1;
	ASSERT_EQ(load(loader, bmp(h, Vector<uint8_t>(), Bytes().list({ 1, 2, 3, 0 }).v), img), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(3, 2, 1, 0));
}

TEST_F(BMPTest, SixteenBitPixels) {
	struct Case {
		uint16_t word;
		bool bitfields;
		Vector<uint8_t> expected;
	} cases[] = {
		{ 0x7FFF, false, rgba(255, 255, 255, 0) },
		{ 0xFFFF, false, rgba(255, 255, 255, 255) },
		{ 0x4210, false, rgba(132, 132, 132, 0) },
		{ 0xFFFF, true, rgba(255, 255, 255, 255) },
		{ 0xF800, true, rgba(255, 0, 0, 255) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.word);
		BMPHeader h;
		h.bits = 16;
		if (c.bitfields) {
			h.compression = 3;
			h.masks[0] = 0xF800;
			h.masks[1] = 0x07E0;
			h.masks[2] = 0x001F;
		}
		ASSERT_EQ(load(loader, bmp(h, Vector<uint8_t>(), Bytes().u16(c.word).u16(0).v), img), OK);
		EXPECT_EQ(rgba_at(img, 0, 0), c.expected);
	}
	// Masks that do not fit the layout decode to something, not a crash.
	BMPHeader odd;
	odd.bits = 16;
	odd.compression = 3;
	odd.masks[0] = odd.masks[1] = odd.masks[2] = odd.masks[3] = 0xFFFF;
	ASSERT_EQ(load(loader, bmp(odd, Vector<uint8_t>(), Bytes().u16(0xFFFF).u16(0).v), img), OK);
	// A four-bit alpha scales to 0..255.
	BMPHeader a4;
	a4.bits = 16;
	a4.compression = 3;
	a4.masks[0] = 0x0F00;
	a4.masks[1] = 0x00F0;
	a4.masks[2] = 0x000F;
	a4.masks[3] = 0xF000;
	ASSERT_EQ(load(loader, bmp(a4, Vector<uint8_t>(), Bytes().u16(0x8F00).u16(0).v), img), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(255, 0, 0, 136));
}

TEST_F(BMPTest, IndexedPixels) {
	// 1 bit, 9 pixels wide: rows of 4 bytes; pixel 8 is the top bit of byte 1.
	BMPHeader h;
	h.bits = 1;
	h.width = 9;
	const Vector<uint8_t> table = Bytes().list({ 0, 0, 0, 0, 30, 20, 10, 0 }).v;
	ASSERT_EQ(load(loader, bmp(h, table, Bytes().list({ 0x80, 0x80, 0, 0 }).v), img), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(10, 20, 30, 255));
	EXPECT_EQ(rgba_at(img, 1, 0), rgba(0, 0, 0, 255));
	EXPECT_EQ(rgba_at(img, 8, 0), rgba(10, 20, 30, 255));

	// 4 bits: the leftmost pixel is in the high nibble.
	h.bits = 4;
	h.width = 2;
	Bytes table16;
	for (int i = 0; i < 16; i++) {
		table16.list({ uint8_t(i), 0, 0, 0 });
	}
	ASSERT_EQ(load(loader, bmp(h, table16.v, Bytes().list({ 0x3A, 0, 0, 0 }).v), img), OK);
	EXPECT_EQ(rgba_at(img, 0, 0), rgba(0, 0, 3, 255));
	EXPECT_EQ(rgba_at(img, 1, 0), rgba(0, 0, 10, 255));

	// 8 bits with a short table: the full 256 entries are read, and entries
	// past the file's end read as black instead of stray memory.
	h.bits = 8;
	h.width = 1;
	h.data_offset = 54;
	ASSERT_EQ(load(loader, bmp(h, Vector<uint8_t>(), Bytes().list({ 0, 0, 0, 0 }).v), img), OK);
}

TEST_F(BMPTest, ModuleRegistersAtSceneLevelAndHookDecodes) {
	initialize_bmp_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
	EXPECT_TRUE(ImageLoader::recognize("bmp").is_null());
	initialize_bmp_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("BMP").is_valid());
	uninitialize_bmp_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("bmp").is_null());

	Ref<Image> from_buffer;
	from_buffer.instantiate();
	EXPECT_EQ(from_buffer->load_bmp_from_buffer(bmp(BMPHeader(), Vector<uint8_t>(), Bytes().list({ 1, 2, 3, 0 }).v)), OK);
	EXPECT_EQ(rgba_at(from_buffer, 0, 0), rgba(3, 2, 1, 255));
	EXPECT_NE(from_buffer->load_bmp_from_buffer(Bytes().list({ 'B', 'M' }).v), OK);
}

} // namespace
