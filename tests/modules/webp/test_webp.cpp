#include "modules/webp/image_loader_webp.h"
#include "modules/webp/register_types.h"
#include "modules/webp/resource_saver_webp.h"
#include "modules/webp/webp_common.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

using namespace image_reader_test;

namespace {

Ref<Image> gradient(int p_w, int p_h, Image::Format p_format) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, p_format);
	for (int y = 0; y < p_h; y++) {
		for (int x = 0; x < p_w; x++) {
			img->set_pixel(x, y, Color(x / float(p_w), y / float(p_h), 0.5, (x + y) % 3 == 0 ? 0.0 : 1.0));
		}
	}
	return img;
}

class WebPTest : public ::testing::Test {
protected:
	ImageLoaderWebP loader; // installs the loader hooks
	ResourceSaverWebP saver; // installs the saver hooks
	Ref<Image> img;
	QuietErrors quiet;
};

TEST_F(WebPTest, LosslessRoundTrip) {
	struct Case {
		Image::Format source;
		Image::Format unpacked;
	} cases[] = {
		{ Image::FORMAT_RGBA8, Image::FORMAT_RGBA8 },
		{ Image::FORMAT_RGB8, Image::FORMAT_RGB8 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.source);
		Ref<Image> src = gradient(7, 5, c.source);
		const Vector<uint8_t> packed = Image::webp_lossless_packer(src);
		ASSERT_GT(packed.size(), 12);
		EXPECT_EQ(memcmp(packed.ptr(), "RIFF", 4), 0); // no prefix of its own
		Ref<Image> back = Image::webp_unpacker(packed);
		ASSERT_TRUE(back.is_valid());
		EXPECT_EQ(back->get_format(), c.unpacked);
		EXPECT_FALSE(back->has_mipmaps());
		EXPECT_EQ(back->get_data(), src->get_data());
	}
}

TEST_F(WebPTest, AlphaDecidesTheChannels) {
	Ref<Image> opaque = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	opaque->fill(Color(1, 0, 0, 1));
	Ref<Image> back = Image::webp_unpacker(Image::webp_lossless_packer(opaque));
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_format(), Image::FORMAT_RGB8);

	Ref<Image> float_alpha = gradient(4, 4, Image::FORMAT_RGBAF);
	back = Image::webp_unpacker(Image::webp_lossless_packer(float_alpha));
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(back->get_pixel(0, 0).a, 0.0f);
	EXPECT_EQ(float_alpha->get_format(), Image::FORMAT_RGBAF);
}

TEST_F(WebPTest, LossyQualityIsClamped) {
	Ref<Image> src = gradient(16, 16, Image::FORMAT_RGB8);
	EXPECT_EQ(Image::webp_lossy_packer(src, 1.5), Image::webp_lossy_packer(src, 1.0));
	EXPECT_EQ(Image::webp_lossy_packer(src, -0.2), Image::webp_lossy_packer(src, 0.0));
	EXPECT_NE(Image::webp_lossy_packer(src, 1.0), Image::webp_lossy_packer(src, 0.0));
	Ref<Image> back = Image::webp_unpacker(Image::webp_lossy_packer(src, 0.9));
	ASSERT_TRUE(back.is_valid());
	EXPECT_NEAR(back->get_pixel(8, 8).r, src->get_pixel(8, 8).r, 0.08);
}

TEST_F(WebPTest, UnpackRefusesBadSignatures) {
	struct Case {
		const char *name;
		Vector<uint8_t> bytes;
	};
	Vector<uint8_t> wrong = Image::webp_lossless_packer(gradient(2, 2, Image::FORMAT_RGB8));
	wrong.write[8] = 'X';
	const Case cases[] = {
		{ "empty", Vector<uint8_t>() },
		{ "five bytes", io_test::bytes("RIFFx") },
		{ "not WEBP", wrong },
		{ "signature only", io_test::bytes("RIFF\x04\0\0\0WEBP") },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_TRUE(Image::webp_unpacker(c.bytes).is_null());
	}
}

TEST_F(WebPTest, DamagedFilesFail) {
	const Vector<uint8_t> good = Image::webp_lossy_packer(gradient(16, 16, Image::FORMAT_RGBA8), 0.8);
	ASSERT_EQ(load(loader, good, img), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(load(loader, Vector<uint8_t>(), img), ERR_FILE_CORRUPT);
	for (int64_t len : { int64_t(4), int64_t(12), int64_t(20), int64_t(30), good.size() / 2, good.size() - 1 }) {
		SCOPED_TRACE(len);
		EXPECT_NE(load(loader, good.slice(0, len), img), OK);
	}
	EXPECT_EQ(WebPCommon::webp_load_image_from_buffer(nullptr, good.ptr(), good.size()), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(Image::_webp_mem_loader_func(good.ptr(), 10).is_null());
}

class WebPFileTest : public io_test::ScratchTest {
protected:
	QuietErrors quiet;
};

TEST_F(WebPFileTest, RegistryAndSaver) {
	initialize_webp_module(MODULE_INITIALIZATION_LEVEL_CORE);
	EXPECT_TRUE(ImageLoader::recognize("webp").is_null());
	initialize_webp_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("WEBP").is_valid());

	Ref<Image> src = gradient(5, 3, Image::FORMAT_RGBA8);
	ASSERT_EQ(Image::save_webp_func(path("a.webp"), src, false, 0.75), OK);
	Ref<Image> back;
	back.instantiate();
	ASSERT_EQ(ImageLoader::load_image(path("a.webp"), back), OK);
	EXPECT_EQ(back->get_data(), src->get_data());

	io_test::write_file(path("keep.webp"), io_test::bytes("old"));
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_NE(Image::save_webp_func(path("keep.webp"), empty, false, 0.75), OK);
	EXPECT_EQ(io_test::text(io_test::read_file(path("keep.webp"))), "old");

	Ref<ResourceSaverWebP> saver;
	saver.instantiate();
	EXPECT_FALSE(saver->recognize(src));
	ErrorCapture errors;
	EXPECT_EQ(saver->save(src, path("b.webp")), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(errors.has_report("Can't save invalid texture as WebP."));

	uninitialize_webp_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_TRUE(ImageLoader::recognize("webp").is_null());
}

} // namespace
