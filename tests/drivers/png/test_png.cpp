#include "drivers/png/image_loader_png.h"
#include "drivers/png/png_driver_common.h"
#include "drivers/png/resource_saver_png.h"
#include "drivers/register_driver_types.h"

#include "core/io/file_access.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace io_test;

namespace {

Ref<Image> make_image(int p_w, int p_h, Image::Format p_format) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, p_format);
	Vector<uint8_t> data = img->get_data();
	for (int i = 0; i < data.size(); i++) {
		data.write[i] = uint8_t(i * 37 + 11);
	}
	img->set_data(p_w, p_h, false, p_format, data);
	return img;
}

Vector<uint8_t> encode(const Ref<Image> &p_img) {
	Vector<uint8_t> out;
	EXPECT_EQ(PNGDriverCommon::image_to_png(p_img, out), OK);
	return out;
}

void put_be32(uint8_t *p, uint32_t v) {
	p[0] = v >> 24;
	p[1] = v >> 16;
	p[2] = v >> 8;
	p[3] = v;
}

// Rewrites the IHDR size fields and fixes the chunk's checksum.
Vector<uint8_t> with_size(Vector<uint8_t> p_png, uint32_t p_w, uint32_t p_h) {
	uint8_t *w = p_png.ptrw();
	put_be32(w + 16, p_w);
	put_be32(w + 20, p_h);
	put_be32(w + 29, uint32_t(crc32(0, w + 12, 17)));
	return p_png;
}

// Creating the loader and saver installs the Image hooks.
class PNGDriver : public ::testing::Test {
protected:
	Ref<ImageLoaderPNG> loader;
	Ref<ResourceSaverPNG> saver;
	void SetUp() override {
		loader.instantiate();
		saver.instantiate();
	}
};

class PNGFormatTest : public ::testing::TestWithParam<Image::Format> {};

TEST_P(PNGFormatTest, RoundTripKeepsPixelsAndFormat) {
	Ref<Image> src = make_image(5, 3, GetParam());
	Vector<uint8_t> png = encode(src);
	Ref<Image> back;
	back.instantiate();
	ASSERT_EQ(PNGDriverCommon::png_to_image(png.ptr(), png.size(), false, back), OK);
	EXPECT_EQ(back->get_format(), GetParam());
	EXPECT_EQ(back->get_width(), 5);
	EXPECT_EQ(back->get_height(), 3);
	EXPECT_FALSE(back->has_mipmaps());
	EXPECT_EQ(back->get_data(), src->get_data());
}

INSTANTIATE_TEST_SUITE_P(EightBit, PNGFormatTest, ::testing::Values(Image::FORMAT_L8, Image::FORMAT_LA8, Image::FORMAT_RGB8, Image::FORMAT_RGBA8));

TEST_F(PNGDriver, OtherFormatsBecomeRGBOrRGBAAndCallerKeepsFormat) {
	Ref<Image> opaque = Image::create_empty(2, 2, false, Image::FORMAT_RGBAF);
	opaque->fill(Color(1, 0, 0, 1));
	Ref<Image> clear = Image::create_empty(2, 2, false, Image::FORMAT_RGBAF);
	clear->fill(Color(0, 1, 0, 0.5));

	struct Case {
		Ref<Image> img;
		Image::Format expected;
	} cases[] = { { opaque, Image::FORMAT_RGB8 }, { clear, Image::FORMAT_RGBA8 } };
	for (const Case &c : cases) {
		Vector<uint8_t> packed = Image::png_packer(c.img);
		ASSERT_GT(packed.size(), 4);
		EXPECT_EQ(memcmp(packed.ptr(), "PNG ", 4), 0);
		Ref<Image> back = Image::png_unpacker(packed);
		ASSERT_TRUE(back.is_valid());
		EXPECT_EQ(back->get_format(), c.expected);
		EXPECT_EQ(c.img->get_format(), Image::FORMAT_RGBAF);
	}
}

TEST_F(PNGDriver, AppendsAfterExistingBytes) {
	Vector<uint8_t> buf = pattern(10);
	const Vector<uint8_t> head = buf;
	ASSERT_EQ(PNGDriverCommon::image_to_png(make_image(4, 4, Image::FORMAT_RGB8), buf), OK);
	ASSERT_GT(buf.size(), 10 + 8);
	EXPECT_EQ(buf.slice(0, 10), head);
	EXPECT_EQ(buf[10], 0x89);
	EXPECT_EQ(buf[11], 'P');
}

TEST_F(PNGDriver, MipmapsWriteTheLargestLevelOnly) {
	Ref<Image> img = make_image(4, 4, Image::FORMAT_RGBA8);
	Ref<Image> with_mips = img->duplicate();
	with_mips->generate_mipmaps();
	const Vector<uint8_t> png = ResourceSaverPNG::save_image_to_buffer(with_mips);
	ASSERT_FALSE(png.is_empty());
	Ref<Image> back = Image::_png_mem_loader_func(png.ptr(), png.size());
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_data(), img->get_data());
}

TEST_F(PNGDriver, UnpackRefusesBadPrefixes) {
	QuietErrors quiet;
	const char *inputs[] = { "PNG", "PNGx....", "PNG " };
	for (const char *in : inputs) {
		SCOPED_TRACE(in);
		EXPECT_TRUE(Image::_png_mem_unpacker_func((const uint8_t *)in, strlen(in)).is_null());
	}
}

TEST_F(PNGDriver, DamagedFilesFailWithoutTouchingTheImage) {
	QuietErrors quiet;
	const Vector<uint8_t> good = encode(make_image(8, 8, Image::FORMAT_RGBA8));
	struct Case {
		const char *name;
		Vector<uint8_t> bytes;
	};
	Vector<uint8_t> bad_crc = good;
	bad_crc.write[20] ^= 0xFF;
	const Case cases[] = {
		{ "empty", Vector<uint8_t>() },
		{ "signature only", good.slice(0, 8) },
		{ "truncated header", good.slice(0, 20) },
		{ "truncated data", good.slice(0, good.size() - 20) },
		{ "bad checksum", bad_crc },
		{ "zero width", with_size(good, 0, 8) },
		{ "huge size", with_size(good, 0x7FFFFFFF, 0x7FFFFFFF) },
		{ "taller than the data", with_size(good, 8, 4000) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<Image> img = make_image(1, 1, Image::FORMAT_L8);
		const Vector<uint8_t> before = img->get_data();
		EXPECT_NE(PNGDriverCommon::png_to_image(c.bytes.ptr(), c.bytes.size(), false, img), OK);
		EXPECT_EQ(img->get_width(), 1);
		EXPECT_EQ(img->get_data(), before);
	}
}

// A PNG built from raw rows: signature, IHDR, optional chunks, IDAT, IEND.
Vector<uint8_t> chunk(const char *p_type, const Vector<uint8_t> &p_data) {
	Vector<uint8_t> out;
	out.resize(8);
	put_be32(out.ptrw(), p_data.size());
	memcpy(out.ptrw() + 4, p_type, 4);
	out.append_array(p_data);
	uint32_t crc = uint32_t(crc32(0, (const Bytef *)p_type, 4));
	crc = uint32_t(crc32(crc, p_data.ptr(), p_data.size()));
	const int at = out.size();
	out.resize(at + 4);
	put_be32(out.ptrw() + at, crc);
	return out;
}

Vector<uint8_t> raw_png(uint32_t p_w, uint32_t p_h, uint8_t p_depth, uint8_t p_color_type, const Vector<uint8_t> &p_rows, const Vector<uint8_t> &p_extra = Vector<uint8_t>()) {
	Vector<uint8_t> png;
	for (uint8_t b : { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A }) {
		png.push_back(b);
	}
	Vector<uint8_t> ihdr;
	ihdr.resize(13);
	put_be32(ihdr.ptrw(), p_w);
	put_be32(ihdr.ptrw() + 4, p_h);
	ihdr.write[8] = p_depth;
	ihdr.write[9] = p_color_type;
	ihdr.write[10] = ihdr.write[11] = ihdr.write[12] = 0;
	png.append_array(chunk("IHDR", ihdr));
	png.append_array(p_extra);
	uLongf zlen = compressBound(p_rows.size());
	Vector<uint8_t> z;
	z.resize(zlen);
	compress(z.ptrw(), &zlen, p_rows.ptr(), p_rows.size());
	png.append_array(chunk("IDAT", z.slice(0, zlen)));
	png.append_array(chunk("IEND", Vector<uint8_t>()));
	return png;
}

TEST_F(PNGDriver, PaletteAndSixteenBitFiles) {
	// Palette of red and blue, two pixels: indices 1, 0.
	const Vector<uint8_t> palette = raw_png(2, 1, 8, 3, Vector<uint8_t>({ 0, 1, 0 }), chunk("PLTE", Vector<uint8_t>({ 255, 0, 0, 0, 0, 255 })));
	Ref<Image> img;
	img.instantiate();
	ASSERT_EQ(PNGDriverCommon::png_to_image(palette.ptr(), palette.size(), false, img), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGB8);
	EXPECT_EQ(img->get_data(), Vector<uint8_t>({ 0, 0, 255, 255, 0, 0 }));

	// One 16-bit gray sample at half scale: sRGB keeps about 128; linear
	// reduction re-encodes it as sRGB, which is brighter.
	const Vector<uint8_t> gray16 = raw_png(1, 1, 16, 0, Vector<uint8_t>({ 0, 0x80, 0x00 }));
	ASSERT_EQ(PNGDriverCommon::png_to_image(gray16.ptr(), gray16.size(), false, img), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_L8);
	const int as_srgb = img->get_data()[0];
	ASSERT_EQ(PNGDriverCommon::png_to_image(gray16.ptr(), gray16.size(), true, img), OK);
	const int as_linear = img->get_data()[0];
	EXPECT_NEAR(as_srgb, 128, 1);
	EXPECT_GT(as_linear, as_srgb + 30);
}

TEST_F(PNGDriver, LibraryWarningsArePrintedAndErrorsFail) {
	QuietErrors quiet;
	const Vector<uint8_t> rows({ 0, 10, 20 });

	// A text chunk with a damaged checksum is only a warning: the image loads.
	Vector<uint8_t> note = chunk("tEXt", Vector<uint8_t>({ 'a', 0, 'b' }));
	note.write[note.size() - 1] ^= 0xFF;
	const Vector<uint8_t> warned = raw_png(2, 1, 8, 0, rows, note);
	Ref<Image> img;
	img.instantiate();
	{
		ErrorCapture capture;
		ASSERT_EQ(PNGDriverCommon::png_to_image(warned.ptr(), warned.size(), false, img), OK);
		ASSERT_FALSE(capture.empty());
		for (const CapturedError &e : capture.errors) {
			EXPECT_EQ(e.type, ERR_HANDLER_WARNING);
			EXPECT_NE(e.error.find("CRC error"), std::string::npos) << e.error;
		}
	}
	EXPECT_EQ(img->get_data(), Vector<uint8_t>({ 10, 20 }));

	// A file cut inside its data is an error with libpng's text, not a warning.
	const Vector<uint8_t> good = raw_png(2, 1, 8, 0, rows);
	const Vector<uint8_t> cut = good.slice(0, good.size() - 30);
	ErrorCapture capture;
	EXPECT_EQ(PNGDriverCommon::png_to_image(cut.ptr(), cut.size(), false, img), ERR_FILE_CORRUPT);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().type, ERR_HANDLER_ERROR);
	EXPECT_EQ(capture.last().error, "Condition \"check_error(png_img)\" is true. Returning: ERR_FILE_CORRUPT");
	EXPECT_FALSE(capture.last().message.empty());
}

class PNGRegistrationTest : public ScratchTest {
protected:
	void SetUp() override {
		ScratchTest::SetUp();
		register_core_driver_types();
	}
	void TearDown() override {
		unregister_core_driver_types();
		ScratchTest::TearDown();
	}
};

TEST_F(PNGRegistrationTest, LoaderIsChosenByExtension) {
	ASSERT_TRUE(ImageLoader::recognize("PNG").is_valid());
	Ref<Image> src = make_image(3, 2, Image::FORMAT_RGB8);
	ASSERT_EQ(src->save_png(path("a.png")), OK);
	Ref<Image> back;
	back.instantiate();
	ASSERT_EQ(ImageLoader::load_image(path("a.png"), back), OK);
	EXPECT_EQ(back->get_data(), src->get_data());

	unregister_core_driver_types();
	EXPECT_TRUE(ImageLoader::recognize("png").is_null());
	register_core_driver_types();
}

TEST_F(PNGRegistrationTest, UnencodableImageLeavesFileAlone) {
	QuietErrors quiet;
	write_file(path("keep.png"), bytes("old"));
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_NE(ResourceSaverPNG::save_image(path("keep.png"), empty), OK);
	EXPECT_EQ(text(read_file(path("keep.png"))), "old");
	EXPECT_TRUE(ResourceSaverPNG::save_image_to_buffer(empty).is_empty());
}

TEST_F(PNGRegistrationTest, SaverRefusesNonTextures) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<ResourceSaverPNG> saver;
	saver.instantiate();
	Ref<Image> img = make_image(1, 1, Image::FORMAT_L8);
	EXPECT_FALSE(saver->recognize(img));
	List<String> exts;
	saver->get_recognized_extensions(img, &exts);
	EXPECT_TRUE(exts.is_empty());
	EXPECT_EQ(saver->save(img, path("x.png")), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(errors.has_report("Can't save invalid texture as PNG."));
}

} // namespace
