#include "scene/resources/image_texture.h"
#include "scene/resources/placeholder_textures.h"
#include "tests/core/object/fake_script_instance.h"
#include "tests/scene/main/scene_test_common.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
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

// A script that answers the methods it was given; a method mapped to NIL
// fails with a call error.
class AnsweringScript : public StubScriptInstance {
public:
	std::map<std::string, Variant> answers;
	std::vector<std::string> calls;

	bool has_method(const StringName &p_method) const override { return answers.count(str(p_method)) > 0; }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		const std::string name = str(p_method);
		calls.push_back(name);
		auto it = answers.find(name);
		if (it == answers.end() || it->second.get_type() == Variant::NIL) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		return it->second;
	}
};

TEST_F(TextureDrawing, ScriptOverridesOfATwoDimensionalTexture) {
	Ref<Texture2D> tex = memnew(Texture2D);
	AnsweringScript *script = memnew(AnsweringScript);
	script->owner = tex.ptr();
	script->answers["_get_width"] = 3;
	script->answers["_get_height"] = 5;
	tex->set_script_instance(script);

	EXPECT_EQ(tex->get_size(), Size2(3, 5));
	EXPECT_TRUE(tex->has_alpha());
	EXPECT_TRUE(tex->is_pixel_opaque(0, 0));
	EXPECT_TRUE(tex->get_image().is_null());
	tex->draw(item, Point2(1, 1));
	ASSERT_EQ(rs->draws.size(), 1u);
	EXPECT_EQ(rs->draws[0].rect, Rect2(1, 1, 3, 5));
	EXPECT_FALSE(rs->draws[0].texture.is_valid());

	// An overridden draw replaces the server call; a failing override counts
	// as none.
	script->answers["_draw"] = true;
	script->answers["_has_alpha"] = Variant();
	script->answers["_is_pixel_opaque"] = false;
	tex->draw(item, Point2(1, 1));
	EXPECT_EQ(rs->draws.size(), 1u);
	EXPECT_EQ(script->calls.back(), "_draw");
	EXPECT_TRUE(tex->has_alpha());
	EXPECT_FALSE(tex->is_pixel_opaque(0, 0));

	Ref<PlaceholderTexture2D> placeholder = tex->create_placeholder();
	ASSERT_TRUE(placeholder.is_valid());
	EXPECT_EQ(placeholder->get_size(), Size2(3, 5));
}

TEST_F(TextureDrawing, ScriptLayeredTypeIsPassedThrough) {
	Ref<TextureLayered> tex = memnew(TextureLayered);
	AnsweringScript *script = memnew(AnsweringScript);
	script->owner = tex.ptr();
	script->answers["_get_layered_type"] = 2;
	script->answers["_get_format"] = int(Image::FORMAT_RGBAH);
	script->answers["_get_layers"] = 6;
	tex->set_script_instance(script);
	EXPECT_EQ(tex->get_layered_type(), TextureLayered::LAYERED_TYPE_CUBEMAP_ARRAY);
	EXPECT_EQ(tex->get_format(), Image::FORMAT_RGBAH);
	EXPECT_EQ(tex->get_layers(), 6);
}

} // namespace
