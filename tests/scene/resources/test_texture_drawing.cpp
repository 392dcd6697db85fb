#include "scene/resources/image_texture.h"
#include "tests/scene/main/scene_test_common.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The dummy-renderer server, recording the texture rectangles drawn.
class RecordingRenderingServer : public RenderingServerDefault {
public:
	struct Draw {
		RID item;
		Rect2 rect;
		RID texture;
		Rect2 src_rect;
		bool tile = false;
		Color modulate;
		bool transpose = false;
		bool clip_uv = false;
		bool region = false;
	};
	std::vector<Draw> draws;

	explicit RecordingRenderingServer(bool p_threaded) :
			RenderingServerDefault(p_threaded) {}

	void canvas_item_add_texture_rect(RID p_item, const Rect2 &p_rect, RID p_texture, bool p_tile, const Color &p_modulate, bool p_transpose) override {
		draws.push_back({ p_item, p_rect, p_texture, Rect2(), p_tile, p_modulate, p_transpose, false, false });
	}
	void canvas_item_add_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate, bool p_transpose, bool p_clip_uv) override {
		draws.push_back({ p_item, p_rect, p_texture, p_src_rect, false, p_modulate, p_transpose, p_clip_uv, true });
	}
};

class SizedTexture2D : public Texture2D {
	GDCLASS(SizedTexture2D, Texture2D);

public:
	RID rid;
	int get_width() const override { return 3; }
	int get_height() const override { return 5; }
	RID get_rid() const override { return rid; }
};

class TextureDrawing : public ::testing::Test {
protected:
	HeadlessServerOf<RecordingRenderingServer> server;
	RecordingRenderingServer *rs = server.rs;
	RID item = RID::from_uint64(77);

	static void SetUpTestSuite() {
		ensure_scene_test_env();
		if (!ClassDB::class_exists("SizedTexture2D")) {
			GDREGISTER_CLASS(SizedTexture2D);
		}
	}
};

TEST_F(TextureDrawing, DefaultDrawUsesSizeAndRid) {
	Ref<SizedTexture2D> tex;
	tex.instantiate();
	tex->rid = RID::from_uint64(1234);
	tex->draw(item, Point2(10, 20), Color(1, 0, 0), true);
	tex->draw_rect(item, Rect2(1, 2, 30, 40), true);
	tex->draw_rect_region(item, Rect2(0, 0, 8, 8), Rect2(1, 1, 2, 2), Color(1, 1, 1), false, false);
	ASSERT_EQ(rs->draws.size(), 3u);
	EXPECT_EQ(rs->draws[0].rect, Rect2(10, 20, 3, 5));
	EXPECT_EQ(rs->draws[0].texture, tex->rid);
	EXPECT_FALSE(rs->draws[0].tile);
	EXPECT_TRUE(rs->draws[0].transpose);
	EXPECT_EQ(rs->draws[0].modulate, Color(1, 0, 0));
	EXPECT_TRUE(rs->draws[1].tile);
	EXPECT_EQ(rs->draws[1].rect, Rect2(1, 2, 30, 40));
	EXPECT_TRUE(rs->draws[2].region);
	EXPECT_EQ(rs->draws[2].src_rect, Rect2(1, 1, 2, 2));
	EXPECT_FALSE(rs->draws[2].clip_uv);
}

TEST_F(TextureDrawing, ImageTextureDrawsItsOwnSizeAndNothingWhenEmpty) {
	Ref<ImageTexture> empty;
	empty.instantiate();
	empty->draw(item, Point2());
	empty->draw_rect(item, Rect2(0, 0, 4, 4));
	empty->draw_rect_region(item, Rect2(0, 0, 4, 4), Rect2(0, 0, 1, 1));
	EXPECT_TRUE(rs->draws.empty());

	Ref<Image> img = Image::create_empty(16, 8, false, Image::FORMAT_RGBA8);
	Ref<ImageTexture> tex = ImageTexture::create_from_image(img);
	tex->set_size_override(Size2i(32, 0));
	tex->draw(item, Point2(2, 3));
	tex->draw_rect_region(item, Rect2(0, 0, 4, 4), Rect2(0, 0, 1, 1), Color(1, 1, 1), false, true);
	ASSERT_EQ(rs->draws.size(), 2u);
	EXPECT_EQ(rs->draws[0].rect, Rect2(2, 3, 32, 8));
	EXPECT_EQ(rs->draws[0].texture, tex->get_rid());
	EXPECT_TRUE(rs->draws[1].clip_uv);
}

} // namespace
