#include "core/io/image_loader.h"

#include "core/io/file_access.h"
#include "core/io/image.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

// Reads a tiny "raw" format: width byte, height byte, then L8 pixels.
class RawLoader : public ImageFormatLoader {
public:
	Error result = OK;
	int calls = 0;
	String ext = "raw";

	Error load_image(Ref<Image> p_image, Ref<FileAccess> p_file, BitField<ImageFormatLoader::LoaderFlags>, float) override {
		calls++;
		if (result != OK) {
			return result;
		}
		int w = p_file->get_8();
		int h = p_file->get_8();
		Vector<uint8_t> px;
		px.resize(w * h);
		p_file->get_buffer(px.ptrw(), px.size());
		p_image->set_data(w, h, false, Image::FORMAT_L8, px);
		return OK;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back(ext); }
};

class ImageLoaderTest : public ScratchTest {
protected:
	Ref<RawLoader> first;
	Ref<RawLoader> second;

	void SetUp() override {
		ScratchTest::SetUp();
		first.instantiate();
		second.instantiate();
	}
	void TearDown() override {
		ImageLoader::remove_image_format_loader(first);
		ImageLoader::remove_image_format_loader(second);
		ScratchTest::TearDown();
	}
};

Ref<Image> fake_png(const uint8_t *p_data, int p_size) {
	if (p_size < 1 || p_data[0] != 'P') {
		return Ref<Image>();
	}
	return Image::create_empty(3, 1, false, Image::FORMAT_RGB8);
}

} // namespace

TEST_F(ImageLoaderTest, ExtensionIgnoresCaseAndFallsThrough) {
	write_file(path("pic.RAW"), bytes(std::string("\x02\x01\x05\x06", 4)));
	ImageLoader::add_image_format_loader(first);
	ImageLoader::add_image_format_loader(second);

	first->result = ERR_FILE_UNRECOGNIZED;
	Ref<Image> img;
	img.instantiate();
	{
		ErrorCapture cap;
		EXPECT_EQ(ImageLoader::load_image(path("pic.RAW"), img), OK);
		EXPECT_TRUE(cap.has_error(u8("Error loading image: '" + path("pic.RAW") + "'.")) || !cap.empty());
	}
	EXPECT_EQ(first->calls, 1);
	EXPECT_EQ(second->calls, 1);
	EXPECT_EQ(img->get_size(), Size2i(2, 1));
	EXPECT_EQ(img->get_pixel(1, 0).r, 6 / 255.0f);

	first->result = ERR_FILE_CORRUPT;
	ErrorCapture cap;
	EXPECT_EQ(ImageLoader::load_image(path("pic.RAW"), img), ERR_FILE_CORRUPT);
	EXPECT_EQ(second->calls, 1);

	EXPECT_EQ(ImageLoader::load_image(path("missing.raw"), img), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(ImageLoader::load_image(path("pic.RAW"), Ref<Image>()), ERR_INVALID_PARAMETER);
	EXPECT_EQ(ImageLoader::recognize("RaW"), Ref<ImageFormatLoader>(first));
}

TEST_F(ImageLoaderTest, ImageLoadAndLoadFromFile) {
	write_file(path("p.raw"), bytes(std::string("\x01\x02\x07\x08", 4)));
	ImageLoader::add_image_format_loader(first);
	Ref<Image> img;
	img.instantiate();
	EXPECT_EQ(img->load(path("p.raw")), OK);
	EXPECT_EQ(img->get_size(), Size2i(1, 2));
	Ref<Image> loaded = Image::load_from_file(path("p.raw"));
	ASSERT_TRUE(loaded.is_valid());
	EXPECT_EQ(loaded->get_pixel(0, 1).r, 8 / 255.0f);

	ErrorCapture cap;
	EXPECT_TRUE(Image::load_from_file(path("none.raw")).is_null());
	EXPECT_EQ(cap.last().message, "Failed to load image. Error " + std::to_string(ERR_FILE_NOT_FOUND));
}

TEST_F(ImageLoaderTest, RegistryRemovesFirstEntryOnly) {
	ImageLoader::add_image_format_loader(first);
	ImageLoader::add_image_format_loader(first);
	ImageLoader::remove_image_format_loader(first);
	List<String> ext;
	ImageLoader::get_recognized_extensions(&ext);
	EXPECT_EQ(ext.size(), 1);
	ImageLoader::remove_image_format_loader(first);
	ext.clear();
	ImageLoader::get_recognized_extensions(&ext);
	EXPECT_EQ(ext.size(), 0);
}

TEST_F(ImageLoaderTest, ImageResourceFile) {
	ImageLoader::add_image_format_loader(first);
	Ref<ResourceFormatLoaderImage> loader;
	loader.instantiate();

	write_file(path("a.image"), bytes(std::string("VLIM\x03\0\0\0raw\x01\x01\x2A", 14)));
	Error err = FAILED;
	Ref<Image> img = loader->load(path("a.image"), "", &err);
	ASSERT_TRUE(img.is_valid());
	EXPECT_EQ(err, OK);
	EXPECT_EQ(img->get_data()[0], 0x2A);

	ErrorCapture cap;
	write_file(path("b.image"), bytes(std::string("VLIX\x03\0\0\0raw\x01\x01\x2A", 14)));
	EXPECT_TRUE(loader->load(path("b.image"), "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_UNRECOGNIZED);
	write_file(path("c.image"), bytes(std::string("VLIM\x03\0\0\0xyz\x01\x01\x2A", 14)));
	EXPECT_TRUE(loader->load(path("c.image"), "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_UNRECOGNIZED);
	// A length far past the end of the file is cut to what the file holds.
	write_file(path("d.image"), bytes(std::string("VLIM\xFF\xFF\xFF\x7Fraw", 11)));
	loader->load(path("d.image"), "", &err);
	EXPECT_TRUE(loader->load(path("none.image"), "", &err).is_null());
	EXPECT_EQ(err, ERR_CANT_OPEN);

	EXPECT_EQ(loader->get_resource_type("x.IMAGE"), "Image");
	EXPECT_EQ(loader->get_resource_type("x.png"), "");
	EXPECT_TRUE(loader->handles_type("Image"));
}

TEST(ImageBuffers, LoadFromBufferHooks) {
	Ref<Image> img = Image::create_empty(1, 1, false, Image::FORMAT_L8);
	ErrorCapture cap;
	EXPECT_EQ(img->load_png_from_buffer(Vector<uint8_t>()), ERR_INVALID_PARAMETER);
	EXPECT_EQ(img->load_png_from_buffer(bytes("P")), ERR_INVALID_PARAMETER);
	EXPECT_EQ(cap.last().error, "Parameter \"p_loader\" is null.");
	EXPECT_EQ(img->load_tga_from_buffer(Vector<uint8_t>()), ERR_UNAVAILABLE);
	EXPECT_EQ(cap.last().error, "Parameter \"_tga_mem_loader_func\" is null.");
	EXPECT_NE(cap.last().message.find("module_tga_enabled=yes"), std::string::npos);
	EXPECT_EQ(img->load_svg_from_string("", 1.0), ERR_UNAVAILABLE);

	Image::_png_mem_loader_func = fake_png;
	EXPECT_EQ(img->load_png_from_buffer(bytes("X")), ERR_PARSE_ERROR);
	EXPECT_EQ(img->get_format(), Image::FORMAT_L8);
	EXPECT_EQ(img->load_png_from_buffer(bytes("P")), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGB8);

	const uint8_t png[] = { 'P' };
	Image from_memory(png, 1);
	EXPECT_EQ(from_memory.get_width(), 3);
	Image::_png_mem_loader_func = nullptr;
}

TEST(ImageBuffers, ExtensionLoaderWithoutMethods) {
	Ref<ImageFormatLoaderExtension> ext;
	ext.instantiate();
	List<String> list;
	ext->get_recognized_extensions(&list);
	EXPECT_TRUE(list.is_empty());
	EXPECT_EQ(ext->load_image(Ref<Image>(), Ref<FileAccess>()), ERR_UNAVAILABLE);
	EXPECT_FALSE(ext->recognize("png"));
}
