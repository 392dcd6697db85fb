#include "modules/jpg/image_loader_libjpeg_turbo.h"
#include "modules/jpg/register_types.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

#include <turbojpeg.h>

using namespace image_reader_test;

namespace {

Ref<Image> solid(int p_w, int p_h, Image::Format p_format, const Color &p_color) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, p_format);
	img->fill(p_color);
	return img;
}

// A one-component JPEG, which the engine's encoder never writes.
Vector<uint8_t> gray_jpeg(int p_w, int p_h, uint8_t p_value) {
	Vector<uint8_t> pixels;
	pixels.resize(p_w * p_h);
	memset(pixels.ptrw(), p_value, pixels.size());
	tjhandle tj = tjInitCompress();
	unsigned char *buf = nullptr;
	unsigned long size = 0;
	EXPECT_EQ(tjCompress2(tj, pixels.ptr(), p_w, 0, p_h, TJPF_GRAY, &buf, &size, TJSAMP_GRAY, 90, 0), 0);
	Vector<uint8_t> out;
	out.resize(size);
	memcpy(out.ptrw(), buf, size);
	tjFree(buf);
	tjDestroy(tj);
	return out;
}

// Offset of the frame header's precision byte.
int sof_offset(const Vector<uint8_t> &p_jpeg) {
	for (int i = 2; i + 1 < p_jpeg.size(); i++) {
		if (p_jpeg[i] == 0xFF && (p_jpeg[i + 1] == 0xC0 || p_jpeg[i + 1] == 0xC2)) {
			return i + 4;
		}
	}
	return -1;
}

// A file of the data folder beside this test.
Vector<uint8_t> test_data(const char *p_name) {
	String source_file = __FILE__;
	if (source_file.is_relative_path()) {
		source_file = String(VOREL_SOURCE_DIR).path_join(source_file);
	}
	return io_test::read_file(source_file.get_base_dir().path_join("data").path_join(p_name));
}

class JPGTest : public ::testing::Test {
protected:
	ImageLoaderLibJPEGTurbo loader; // installs the hooks
	Ref<Image> img;
	QuietErrors quiet;
};

TEST_F(JPGTest, EncodeThenDecode) {
	struct Case {
		Image::Format source;
		Color color;
	} cases[] = {
		{ Image::FORMAT_RGB8, Color(1, 0.5, 0) },
		{ Image::FORMAT_RGBA8, Color(0, 0, 1, 0.25) },
		{ Image::FORMAT_L8, Color(0.5, 0.5, 0.5) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.source);
		Ref<Image> src = solid(16, 8, c.source, c.color);
		const Vector<uint8_t> jpg = Image::save_jpg_buffer_func(src, 0.9);
		ASSERT_FALSE(jpg.is_empty());
		EXPECT_EQ(src->get_format(), c.source); // the caller's image is untouched
		ASSERT_EQ(load(loader, jpg, img), OK);
		EXPECT_EQ(img->get_format(), Image::FORMAT_RGB8);
		EXPECT_EQ(img->get_width(), 16);
		EXPECT_EQ(img->get_height(), 8);
		EXPECT_FALSE(img->has_mipmaps());
		const Color got = img->get_pixel(5, 5);
		EXPECT_NEAR(got.r, c.color.r, 0.03);
		EXPECT_NEAR(got.g, c.color.g, 0.03);
		EXPECT_NEAR(got.b, c.color.b, 0.03);
	}
}

TEST_F(JPGTest, GrayJPEGDecodesToL8) {
	ASSERT_EQ(load(loader, gray_jpeg(8, 8, 200), img), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_L8);
	EXPECT_NEAR(img->get_data()[10], 200, 2);
}

// Four-component files as print software writes them (inverted CMYK with the
// Adobe marker), left half red, right half mid gray.
TEST_F(JPGTest, CMYKAndYCCKDecodeToRGB8) {
	for (const char *name : { "cmyk.jpg", "ycck.jpg" }) {
		SCOPED_TRACE(name);
		const Vector<uint8_t> bytes = test_data(name);
		ASSERT_FALSE(bytes.is_empty());
		ASSERT_EQ(load(loader, bytes, img), OK);
		EXPECT_EQ(img->get_format(), Image::FORMAT_RGB8);
		EXPECT_EQ(img->get_width(), 32);
		EXPECT_EQ(img->get_height(), 16);
		const Color red = img->get_pixel(4, 8);
		EXPECT_NEAR(red.r, 1.0, 0.04);
		EXPECT_NEAR(red.g, 0.0, 0.04);
		EXPECT_NEAR(red.b, 0.0, 0.04);
		const Color gray = img->get_pixel(27, 8);
		EXPECT_NEAR(gray.r, 0.5, 0.04);
		EXPECT_NEAR(gray.g, 0.5, 0.04);
		EXPECT_NEAR(gray.b, 0.5, 0.04);
		EXPECT_TRUE(Image::_jpg_mem_loader_func(bytes.ptr(), bytes.size()).is_valid());
	}
}

TEST_F(JPGTest, TwelveBitIsUnavailable) {
	Vector<uint8_t> jpg = gray_jpeg(8, 8, 1);
	const int ofs = sof_offset(jpg);
	ASSERT_GT(ofs, 0);
	jpg.write[ofs] = 12;
	EXPECT_EQ(load(loader, jpg, img), ERR_UNAVAILABLE);
	EXPECT_TRUE(Image::_jpg_mem_loader_func(jpg.ptr(), jpg.size()).is_null());
}

TEST_F(JPGTest, DamagedFilesFail) {
	const Vector<uint8_t> good = Image::save_jpg_buffer_func(solid(8, 8, Image::FORMAT_RGB8, Color(1, 0, 0)), 0.8);
	const int ofs = sof_offset(good);
	ASSERT_GT(ofs, 0);
	Vector<uint8_t> huge = good;
	for (int i = 1; i <= 4; i++) {
		huge.write[ofs + i] = 0xFF; // height and width 65535
	}
	Vector<uint8_t> zero = good;
	zero.write[ofs + 1] = zero.write[ofs + 2] = 0;
	struct Case {
		const char *name;
		Vector<uint8_t> bytes;
	};
	const Case cases[] = {
		{ "empty", Vector<uint8_t>() },
		{ "start marker only", good.slice(0, 2) },
		{ "cut in the headers", good.slice(0, ofs + 2) },
		{ "not a JPEG", io_test::pattern(200) },
		{ "huge size", huge },
		{ "zero height", zero },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_NE(load(loader, c.bytes, img), OK);
	}
	EXPECT_EQ(load(loader, Vector<uint8_t>(), img), ERR_FILE_CORRUPT);
}

TEST_F(JPGTest, FramePrecisionScanStaysInBounds) {
	const Vector<uint8_t> good = gray_jpeg(8, 8, 1);
	EXPECT_EQ(jpeg_frame_precision(good.ptr(), good.size()), 8);
	for (int len = 0; len < sof_offset(good); len++) {
		EXPECT_EQ(jpeg_frame_precision(good.ptr(), len), 0) << len;
	}
	const uint8_t zero_length[] = { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 0xFF, 0xC0 };
	EXPECT_EQ(jpeg_frame_precision(zero_length, sizeof(zero_length)), 0);
}

TEST_F(JPGTest, EncoderRefusals) {
	ErrorCapture errors;
	EXPECT_TRUE(Image::save_jpg_buffer_func(Ref<Image>(), 0.9).is_empty());
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_TRUE(Image::save_jpg_buffer_func(empty, 0.9).is_empty());
	EXPECT_TRUE(Image::save_jpg_buffer_func(solid(4, 4, Image::FORMAT_RGB8, Color(1, 1, 1)), 0.0).is_empty());
	EXPECT_TRUE(errors.has_report("Couldn't set jpg quality"));
	EXPECT_FALSE(Image::save_jpg_buffer_func(solid(4, 4, Image::FORMAT_RGB8, Color(1, 1, 1)), 0.01).is_empty());
}

class JPGFileTest : public io_test::ScratchTest {
protected:
	ImageLoaderLibJPEGTurbo loader;
	QuietErrors quiet;
};

TEST_F(JPGFileTest, SaveAndLoadThroughTheRegistry) {
	initialize_jpg_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
	EXPECT_TRUE(ImageLoader::recognize("jpeg").is_null());
	initialize_jpg_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("JPEG").is_valid());
	EXPECT_TRUE(ImageLoader::recognize("jpg").is_valid());

	ASSERT_EQ(Image::save_jpg_func(path("a.jpeg"), solid(4, 4, Image::FORMAT_RGB8, Color(0, 1, 0)), 0.9), OK);
	Ref<Image> back;
	back.instantiate();
	ASSERT_EQ(ImageLoader::load_image(path("a.jpeg"), back), OK);
	EXPECT_NEAR(back->get_pixel(1, 1).g, 1.0, 0.03);

	// Nothing encoded, nothing written.
	io_test::write_file(path("keep.jpg"), io_test::bytes("old"));
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_EQ(Image::save_jpg_func(path("keep.jpg"), empty, 0.9), FAILED);
	EXPECT_EQ(io_test::text(io_test::read_file(path("keep.jpg"))), "old");

	uninitialize_jpg_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("jpg").is_null());
	uninitialize_jpg_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
}

} // namespace
