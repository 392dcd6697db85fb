#include "scene/resources/bit_map.h"
#include "scene/resources/image_texture.h"
#include "scene/resources/placeholder_textures.h"
#include "scene/resources/texture.h"
#include "tests/core/error_capture.h"
#include "tests/scene/main/scene_test_common.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

namespace {

// Natively sized 2D texture, as an extension class would be.
class SizedTexture : public Texture2D {
	GDCLASS(SizedTexture, Texture2D);

public:
	int get_width() const override { return 3; }
	int get_height() const override { return 5; }
};

// A 2D texture that supplies nothing.
class BareTexture : public Texture2D {
	GDCLASS(BareTexture, Texture2D);
};

class BareLayered : public TextureLayered {
	GDCLASS(BareLayered, TextureLayered);
};

class BareTexture3D : public Texture3D {
	GDCLASS(BareTexture3D, Texture3D);
};

class TextureInterfaces : public ::testing::Test {
protected:
	static void SetUpTestSuite() {
		ensure_scene_test_env();
		if (!ClassDB::class_exists("SizedTexture")) {
			GDREGISTER_CLASS(SizedTexture);
			GDREGISTER_CLASS(BareTexture);
			GDREGISTER_CLASS(BareLayered);
			GDREGISTER_CLASS(BareTexture3D);
		}
	}
	HeadlessRenderingServer rs;
};

TEST_F(TextureInterfaces, DefaultsOfATwoDimensionalTexture) {
	Ref<SizedTexture> tex;
	tex.instantiate();
	EXPECT_EQ(tex->get_size(), Size2(3, 5));
	EXPECT_TRUE(tex->has_alpha());
	EXPECT_TRUE(tex->is_pixel_opaque(1, 1));
	EXPECT_TRUE(tex->get_image().is_null());
	EXPECT_EQ(tex->get_scaled_rid(), tex->get_rid());
	EXPECT_EQ(tex->get_save_class(), "Texture2D");

	Rect2 r, s;
	EXPECT_TRUE(tex->get_rect_region(Rect2(1, 2, 3, 4), Rect2(5, 6, 7, 8), r, s));
	EXPECT_EQ(r, Rect2(1, 2, 3, 4));
	EXPECT_EQ(s, Rect2(5, 6, 7, 8));
}

TEST_F(TextureInterfaces, PlaceholderKeepsTheOverriddenSize) {
	Ref<SizedTexture> tex;
	tex.instantiate();
	Ref<PlaceholderTexture2D> ph = tex->create_placeholder();
	ASSERT_TRUE(ph.is_valid());
	EXPECT_EQ(ph->get_size(), Size2(3, 5));
	EXPECT_FALSE(ph->has_alpha());
	EXPECT_TRUE(ph->get_image().is_null());
	EXPECT_TRUE(ph->get_rid().is_valid());
	EXPECT_EQ(ph->get_rid(), ph->get_rid());
}

TEST_F(TextureInterfaces, MissingRequiredOverrideIsReportedOnceAndAnswersZero) {
	Ref<BareTexture> tex;
	tex.instantiate();
	ErrorCapture errors;
	EXPECT_EQ(tex->get_width(), 0);
	EXPECT_EQ(tex->get_width(), 0);
	int reports = 0;
	for (const CapturedError &e : errors.errors) {
		if (e.error == "Required virtual method BareTexture::_get_width must be overridden before calling.") {
			reports++;
		}
	}
	EXPECT_EQ(reports, 1);
}

TEST_F(TextureInterfaces, LayeredAndVolumeDefaultsWithoutOverrides) {
	ErrorCapture errors;
	Ref<BareLayered> layered;
	layered.instantiate();
	EXPECT_EQ(layered->get_format(), Image::FORMAT_MAX);
	EXPECT_EQ(layered->get_layered_type(), TextureLayered::LAYERED_TYPE_2D_ARRAY);
	EXPECT_EQ(layered->get_layers(), 0);
	EXPECT_FALSE(layered->has_mipmaps());
	EXPECT_TRUE(layered->get_layer_data(0).is_null());

	Ref<BareTexture3D> volume;
	volume.instantiate();
	EXPECT_EQ(volume->get_format(), Image::FORMAT_MAX);
	EXPECT_EQ(volume->get_depth(), 0);
	EXPECT_TRUE(volume->get_data().is_empty());
	Ref<PlaceholderTexture3D> ph = volume->create_placeholder();
	ASSERT_TRUE(ph.is_valid());
	EXPECT_EQ(ph->get_size(), Vector3i(0, 0, 0));
	EXPECT_FALSE(errors.empty());
}

TEST_F(TextureInterfaces, ClassesAreRegisteredWithTheirBases) {
	EXPECT_TRUE(ClassDB::is_parent_class("ImageTexture", "Texture2D"));
	EXPECT_TRUE(ClassDB::is_parent_class("Texture2D", "Texture"));
	EXPECT_TRUE(ClassDB::is_parent_class("Texture", "Resource"));
	EXPECT_TRUE(ClassDB::is_parent_class("PlaceholderTexture3D", "Texture3D"));
	EXPECT_TRUE(ClassDB::can_instantiate("ImageTexture"));
	EXPECT_TRUE(ClassDB::has_method("Texture2D", "draw_rect_region"));
	EXPECT_FALSE(ClassDB::has_method("Texture2D", "is_pixel_opaque"));
	EXPECT_TRUE(ClassDB::has_integer_constant("TextureLayered", "LAYERED_TYPE_CUBEMAP_ARRAY"));
}

TEST_F(TextureInterfaces, LayeredPlaceholdersKeepTheirType) {
	Ref<PlaceholderCubemapArray> cubes;
	cubes.instantiate();
	EXPECT_EQ(cubes->get_layered_type(), TextureLayered::LAYERED_TYPE_CUBEMAP_ARRAY);
	Ref<PlaceholderCubemap> cube;
	cube.instantiate();
	EXPECT_EQ(cube->get_layered_type(), TextureLayered::LAYERED_TYPE_CUBEMAP);
	Ref<PlaceholderTexture2DArray> array;
	array.instantiate();
	array->set_size(Size2i(8, 4));
	array->set_layers(3);
	EXPECT_EQ(array->get_layered_type(), TextureLayered::LAYERED_TYPE_2D_ARRAY);
	EXPECT_EQ(array->get_width(), 8);
	EXPECT_EQ(array->get_layers(), 3);
	EXPECT_EQ(array->get_format(), Image::FORMAT_RGB8);
	EXPECT_TRUE(array->get_layer_data(0).is_null());
	EXPECT_TRUE(array->get_rid().is_valid());
	EXPECT_EQ(array->get_rid(), array->get_rid());
	EXPECT_FALSE(ClassDB::can_instantiate("PlaceholderTextureLayered"));
	EXPECT_TRUE(ClassDB::can_instantiate("PlaceholderCubemap"));
}

TEST(BitMapAlpha, ThresholdIsStrict) {
	ensure_scene_test_env();
	Ref<Image> img = Image::create_empty(3, 1, false, Image::FORMAT_LA8);
	img->set_pixel(0, 0, Color(1, 1, 1, 128 / 255.0));
	img->set_pixel(1, 0, Color(1, 1, 1, 127 / 255.0));
	img->set_pixel(2, 0, Color(1, 1, 1, 1));
	Ref<BitMap> bm;
	bm.instantiate();
	bm->create_from_image_alpha(img, 0.5);
	EXPECT_EQ(bm->get_size(), Size2i(3, 1));
	EXPECT_TRUE(bm->get_bit(0, 0));
	EXPECT_FALSE(bm->get_bit(1, 0));
	EXPECT_TRUE(bm->get_bit(2, 0));
	EXPECT_EQ(bm->get_true_bit_count(), 2);
	ErrorCapture errors;
	EXPECT_FALSE(bm->get_bit(3, 0));
	EXPECT_FALSE(errors.empty());
}

} // namespace
