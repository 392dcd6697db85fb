#include "tests/scene/main/scene_test_common.h"

#include "scene/resources/material.h"

namespace {

using TreeDebug = SceneTreeFixture;
using SM = StandardMaterial3D;

TEST_F(TreeDebug, PathsMaterialBuiltOnceWithThePathsColour) {
	tree->set_debug_paths_color(Color(0.2, 0.4, 0.6, 0.8));
	Ref<SM> paths = tree->get_debug_paths_material();
	ASSERT_TRUE(paths.is_valid());
	EXPECT_EQ(paths->get_shading_mode(), SM::SHADING_MODE_UNSHADED);
	EXPECT_EQ(paths->get_transparency(), SM::TRANSPARENCY_ALPHA);
	EXPECT_TRUE(paths->get_flag(SM::FLAG_SRGB_VERTEX_COLOR));
	EXPECT_TRUE(paths->get_flag(SM::FLAG_ALBEDO_FROM_VERTEX_COLOR));
	EXPECT_TRUE(paths->get_flag(SM::FLAG_DISABLE_FOG));
	EXPECT_FALSE(paths->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));
	EXPECT_EQ(paths->get_albedo(), Color(0.2, 0.4, 0.6, 0.8));
	EXPECT_EQ(paths->get_render_priority(), 0);

	// Later colour changes do not reach the built material.
	tree->set_debug_paths_color(Color(1, 0, 0, 1));
	EXPECT_EQ(tree->get_debug_paths_material().ptr(), paths.ptr());
	EXPECT_EQ(paths->get_albedo(), Color(0.2, 0.4, 0.6, 0.8));
}

TEST_F(TreeDebug, PathsMaterialDefaultsToTheProjectColour) {
	Ref<SM> paths = tree->get_debug_paths_material();
	ASSERT_TRUE(paths.is_valid());
	EXPECT_EQ(paths->get_albedo(), tree->get_debug_paths_color());
	EXPECT_EQ(tree->get_debug_paths_color(), Color(0.1, 1.0, 0.7, 0.4));
}

TEST_F(TreeDebug, CollisionMaterialUsesVertexColours) {
	tree->set_debug_collisions_color(Color(0, 0, 1, 1));
	Ref<SM> collision = tree->get_debug_collision_material();
	ASSERT_TRUE(collision.is_valid());
	EXPECT_EQ(tree->get_debug_collision_material().ptr(), collision.ptr());
	EXPECT_NE(static_cast<Material *>(collision.ptr()), tree->get_debug_paths_material().ptr());
	EXPECT_EQ(collision->get_shading_mode(), SM::SHADING_MODE_UNSHADED);
	EXPECT_EQ(collision->get_transparency(), SM::TRANSPARENCY_ALPHA);
	EXPECT_EQ(collision->get_render_priority(), -127);
	EXPECT_EQ(collision->get_cull_mode(), SM::CULL_BACK);
	EXPECT_TRUE(collision->get_flag(SM::FLAG_SRGB_VERTEX_COLOR));
	EXPECT_TRUE(collision->get_flag(SM::FLAG_ALBEDO_FROM_VERTEX_COLOR));
	EXPECT_TRUE(collision->get_flag(SM::FLAG_DISABLE_FOG));
	// The albedo stays at the material default; shapes bring their colour.
	EXPECT_EQ(collision->get_albedo(), Color(1, 1, 1, 1));
}

} // namespace
