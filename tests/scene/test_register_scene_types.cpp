#include "tests/scene/main/scene_test_common.h"

#include "core/config/project_settings.h"
#include "core/object/class_db.h"

namespace {

class SceneRegistration : public testing::Test {
protected:
	ProjectSettings *own_settings = nullptr;
	void SetUp() override {
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
		ensure_scene_test_env();
	}
	void TearDown() override {
		if (own_settings) {
			memdelete(own_settings);
		}
	}
};

TEST_F(SceneRegistration, ClassKinds) {
	struct Case {
		const char *name;
		bool exists;
		bool can_instantiate;
		bool is_virtual;
	};
	const Case cases[] = {
		{ "Node", true, true, false },
		{ "MissingNode", true, true, false },
		{ "InstancePlaceholder", true, false, false },
		{ "Texture", true, false, true },
		{ "Texture2D", true, false, true },
		{ "MultiplayerPeer", true, false, false },
		{ "MultiplayerPeerExtension", true, true, false },
		{ "MultiplayerAPI", true, false, false },
		{ "MultiplayerAPIExtension", true, true, false },
		{ "HTTPRequest", true, true, false },
		{ "ResourcePreloader", true, true, false },
		{ "PackedScene", true, true, false },
		{ "SceneState", true, false, false },
		{ "SceneTreeTimer", true, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(ClassDB::class_exists(c.name), c.exists);
		if (c.is_virtual) {
			EXPECT_TRUE(ClassDB::is_virtual(c.name));
		} else {
			EXPECT_EQ(ClassDB::can_instantiate(c.name), c.can_instantiate);
		}
	}
}

TEST_F(SceneRegistration, CompatibilityAliases) {
	const char *const pairs[][2] = {
		{ "Spatial", "Node3D" },
		{ "Viewport", "SubViewport" },
		{ "VisualShaderNodeCubeMapUniform", "VisualShaderNodeCubemapParameter" },
		{ "ClippedCamera", "ClippedCamera3D" },
		{ "Sprite", "Sprite2D" },
		{ "KinematicBody2D", "CharacterBody2D" },
		{ "StreamTextureLayered", "CompressedTextureLayered" },
	};
	for (const auto &p : pairs) {
		EXPECT_EQ(ClassDB::get_compatibility_class(p[0]), StringName(p[1])) << p[0];
	}
}

TEST_F(SceneRegistration, LayerNameSettings) {
	// Registration ran once for the process, maybe on other settings.
	ProjectSettings *ps = ProjectSettings::get_singleton();
	register_scene_layer_names();
	EXPECT_TRUE(ps->has_setting("layer_names/2d_render/layer_1"));
	EXPECT_TRUE(ps->has_setting("layer_names/2d_render/layer_20"));
	EXPECT_FALSE(ps->has_setting("layer_names/2d_render/layer_21"));
	EXPECT_TRUE(ps->has_setting("layer_names/3d_render/layer_20"));
	EXPECT_FALSE(ps->has_setting("layer_names/3d_render/layer_21"));
	for (const char *section : { "2d_physics", "2d_navigation", "3d_physics", "3d_navigation", "avoidance" }) {
		EXPECT_TRUE(ps->has_setting(vformat("layer_names/%s/layer_32", section))) << section;
		EXPECT_FALSE(ps->has_setting(vformat("layer_names/%s/layer_33", section))) << section;
	}
	EXPECT_EQ(ps->get_setting("layer_names/avoidance/layer_7"), Variant(""));
}

} // namespace
