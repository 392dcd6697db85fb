#include "scene/resources/image_texture.h"

#include "core/io/image_loader.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/core/error_capture.h"
#include "tests/scene/main/scene_test_common.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

namespace {

Ref<Image> rgba(int p_w, int p_h, const Color &p_color, bool p_mipmaps = false) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, Image::FORMAT_RGBA8);
	img->fill(p_color);
	if (p_mipmaps) {
		img->generate_mipmaps();
	}
	return img;
}

class ImageTextureTest : public ::testing::Test {
protected:
	static void SetUpTestSuite() { ensure_scene_test_env(); }
	HeadlessRenderingServer rs;
};

TEST_F(ImageTextureTest, CreateFromImageTakesShapeAndFormat) {
	Ref<ImageTexture> tex = ImageTexture::create_from_image(rgba(16, 8, Color(1, 0, 0, 1)));
	ASSERT_TRUE(tex.is_valid());
	EXPECT_EQ(tex->get_width(), 16);
	EXPECT_EQ(tex->get_height(), 8);
	EXPECT_TRUE(tex->has_alpha());
	EXPECT_EQ(tex->get_format(), Image::FORMAT_RGBA8);
	Ref<Image> back = tex->get_image();
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_pixel(3, 3), Color(1, 0, 0, 1));
	EXPECT_EQ(tex->get_base_extension(), "tex");
	// Each call reads a new image; changing one leaves the texture alone.
	back->fill(Color(0, 0, 0, 0));
	EXPECT_EQ(tex->get_image()->get_pixel(3, 3), Color(1, 0, 0, 1));
	EXPECT_TRUE(tex->is_pixel_opaque(3, 3));
}

TEST_F(ImageTextureTest, CreateFromImageRefusesNullAndEmpty) {
	ErrorCapture errors;
	EXPECT_TRUE(ImageTexture::create_from_image(Ref<Image>()).is_null());
	EXPECT_EQ(errors.last().message, "Invalid image: null");
	Ref<Image> empty;
	empty.instantiate();
	EXPECT_TRUE(ImageTexture::create_from_image(empty).is_null());
	EXPECT_EQ(errors.last().message, "Invalid image: image is empty");
}

TEST_F(ImageTextureTest, HasAlphaOnlyForEightBitAlphaFormats) {
	struct Case {
		Image::Format format;
		bool alpha;
	};
	const Case cases[] = {
		{ Image::FORMAT_LA8, true },
		{ Image::FORMAT_RGBA8, true },
		{ Image::FORMAT_RGBA4444, false },
		{ Image::FORMAT_RGBAF, false },
		{ Image::FORMAT_RGB8, false },
		{ Image::FORMAT_L8, false },
	};
	for (const Case &c : cases) {
		Ref<ImageTexture> tex = ImageTexture::create_from_image(Image::create_empty(4, 4, false, c.format));
		ASSERT_TRUE(tex.is_valid());
		EXPECT_EQ(tex->has_alpha(), c.alpha) << Image::get_format_name(c.format).utf8().get_data();
	}
}

TEST_F(ImageTextureTest, PlaceholderRidSurvivesSetImage) {
	Ref<ImageTexture> tex;
	tex.instantiate();
	RID rid = tex->get_rid();
	EXPECT_TRUE(rid.is_valid());
	EXPECT_TRUE(tex->get_image().is_null());
	tex->set_image(rgba(4, 4, Color(0, 1, 0, 1)));
	EXPECT_EQ(tex->get_rid(), rid);
	ASSERT_TRUE(tex->get_image().is_valid());
	EXPECT_EQ(tex->get_image()->get_pixel(0, 0), Color(0, 1, 0, 1));

	// A second image replaces the content under the same id.
	tex->set_image(rgba(2, 2, Color(0, 0, 1, 1)));
	EXPECT_EQ(tex->get_rid(), rid);
	EXPECT_EQ(tex->get_width(), 2);
	EXPECT_EQ(tex->get_image()->get_pixel(1, 1), Color(0, 0, 1, 1));
}

TEST_F(ImageTextureTest, SetImageWithEmptyImage) {
	Ref<Image> empty;
	empty.instantiate();
	Ref<ImageTexture> tex;
	tex.instantiate();
	{
		ErrorCapture errors;
		tex->set_image(empty);
		EXPECT_TRUE(errors.empty());
	}
	tex->set_image(rgba(4, 2, Color(1, 1, 1, 1)));
	ErrorCapture errors;
	tex->set_image(empty);
	EXPECT_EQ(errors.last().error, "Invalid image");
	EXPECT_EQ(tex->get_width(), 4);
	EXPECT_EQ(tex->get_height(), 2);
}

TEST_F(ImageTextureTest, UpdateChecksInOrder) {
	Ref<ImageTexture> fresh;
	fresh.instantiate();
	ErrorCapture errors;
	fresh->update(Ref<Image>());
	EXPECT_EQ(errors.last().message, "Invalid image");
	fresh->update(rgba(16, 8, Color()));
	EXPECT_EQ(errors.last().message, "Texture is not initialized.");

	Ref<ImageTexture> tex = ImageTexture::create_from_image(rgba(16, 8, Color(1, 1, 1, 1)));
	const struct {
		Ref<Image> image;
		const char *message;
	} cases[] = {
		{ rgba(8, 8, Color()), "The new image dimensions must match the texture size." },
		{ Image::create_empty(16, 8, false, Image::FORMAT_RGB8), "The new image format must match the texture's image format." },
		{ rgba(16, 8, Color(), true), "The new image mipmaps configuration must match the texture's image mipmaps configuration" },
		// Size is checked before format.
		{ Image::create_empty(8, 8, false, Image::FORMAT_RGB8), "The new image dimensions must match the texture size." },
	};
	for (const auto &c : cases) {
		errors.clear();
		tex->update(c.image);
		EXPECT_EQ(errors.last().message, c.message);
	}
	EXPECT_EQ(tex->get_image()->get_pixel(0, 0), Color(1, 1, 1, 1));

	errors.clear();
	tex->update(rgba(16, 8, Color(0, 0, 0, 0)));
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(tex->get_image()->get_pixel(0, 0), Color(0, 0, 0, 0));
}

TEST_F(ImageTextureTest, SizeOverrideChangesReportedSizeAndUpdateCheck) {
	Ref<ImageTexture> tex = ImageTexture::create_from_image(rgba(16, 8, Color(1, 1, 1, 1)));
	tex->set_size_override(Size2i(0, 32));
	EXPECT_EQ(tex->get_width(), 16);
	EXPECT_EQ(tex->get_height(), 32);
	ErrorCapture errors;
	tex->update(rgba(16, 8, Color()));
	EXPECT_EQ(errors.last().message, "The new image dimensions must match the texture size.");
}

TEST_F(ImageTextureTest, PixelOpacityFollowsTheImage) {
	Ref<Image> img = rgba(4, 4, Color(1, 1, 1, 0));
	img->set_pixel(3, 0, Color(1, 1, 1, 1));
	Ref<ImageTexture> tex = ImageTexture::create_from_image(img);
	EXPECT_FALSE(tex->is_pixel_opaque(0, 0));
	EXPECT_TRUE(tex->is_pixel_opaque(3, 0));
	// Out-of-range points clamp to the edge.
	EXPECT_TRUE(tex->is_pixel_opaque(100, -5));

	tex->update(rgba(4, 4, Color(1, 1, 1, 1)));
	EXPECT_TRUE(tex->is_pixel_opaque(0, 0));
	tex->set_image(rgba(4, 4, Color(1, 1, 1, 0)));
	for (int y = 0; y < 4; y++) {
		for (int x = 0; x < 4; x++) {
			EXPECT_FALSE(tex->is_pixel_opaque(x, y));
		}
	}

	// The point is scaled from the reported size to the bitmap's.
	Ref<Image> half = rgba(2, 1, Color(1, 1, 1, 0));
	half->set_pixel(1, 0, Color(1, 1, 1, 1));
	Ref<ImageTexture> scaled = ImageTexture::create_from_image(half);
	scaled->set_size_override(Size2i(8, 4));
	EXPECT_FALSE(scaled->is_pixel_opaque(3, 2));
	EXPECT_TRUE(scaled->is_pixel_opaque(4, 2));
}

TEST_F(ImageTextureTest, PixelOpacityWithoutImageIsTrue) {
	Ref<ImageTexture> tex;
	tex.instantiate();
	EXPECT_TRUE(tex->is_pixel_opaque(0, 0));
}

TEST_F(ImageTextureTest, ImagePropertyStoresThePixels) {
	Ref<ImageTexture> tex;
	tex.instantiate();
	tex->set("image", rgba(3, 2, Color(0, 1, 1, 1)));
	EXPECT_EQ(tex->get_width(), 3);
	Ref<Image> stored = tex->get("image");
	ASSERT_TRUE(stored.is_valid());
	EXPECT_EQ(stored->get_pixel(2, 1), Color(0, 1, 1, 1));
	List<String> extensions;
	ClassDB::get_resource_base_extensions(&extensions);
	EXPECT_NE(extensions.find("tex"), nullptr);
}

TEST(ImageTextureNoServer, ConstructsAndDestroysWithoutARenderingServer) {
	ensure_scene_test_env();
	ASSERT_EQ(RenderingServer::get_singleton(), nullptr);
	Ref<ImageTexture> tex;
	tex.instantiate();
	EXPECT_EQ(tex->get_width(), 0);
	EXPECT_TRUE(tex->get_image().is_null());
	tex.unref();
}

// Reads ".grey" files: one byte, the grey level of a 2 x 2 image.
class GreyLoader : public ImageFormatLoader {
public:
	Error load_image(Ref<Image> p_image, Ref<FileAccess> p_file, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) override {
		const uint8_t level = p_file->get_8();
		p_image->set_data(2, 2, false, Image::FORMAT_L8, io_test::bytes(std::string(4, char(level))));
		return OK;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back("grey"); }
};

class ImageTextureReload : public io_test::ScratchTest {
protected:
	HeadlessRenderingServer rs;
	Ref<GreyLoader> loader;

	void SetUp() override {
		io_test::ScratchTest::SetUp();
		ensure_scene_test_env();
		loader.instantiate();
		ImageLoader::add_image_format_loader(loader);
	}
	void TearDown() override {
		ImageLoader::remove_image_format_loader(loader);
		io_test::ScratchTest::TearDown();
	}
};

TEST_F(ImageTextureReload, ReloadTakesTheImageFromTheFile) {
	io_test::ResourceRoot root(dir);
	io_test::write_file(path("a.grey"), io_test::bytes(std::string(1, char(200))));
	Ref<ImageTexture> tex = ImageTexture::create_from_image(rgba(4, 4, Color(1, 0, 0, 1)));
	tex->set_path_cache("res://a.grey");
	tex->reload_from_file();
	EXPECT_EQ(tex->get_width(), 2);
	EXPECT_EQ(tex->get_format(), Image::FORMAT_L8);
	EXPECT_EQ(tex->get_image()->get_data()[0], 200);
}

TEST_F(ImageTextureReload, PathsOutsideTheProjectAreIgnored) {
	Ref<ImageTexture> tex = ImageTexture::create_from_image(rgba(4, 4, Color(1, 0, 0, 1)));
	tex->set_path_cache(path("a.grey"));
	tex->reload_from_file();
	EXPECT_EQ(tex->get_width(), 4);
}

} // namespace
