#include "servers/navigation_3d/navigation_server_3d_dummy.h"

#include "core/config/project_settings.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"
#include "scene/resources/material.h"
#include "../navigation_2d/navigation_test_common.h"

#include <gtest/gtest.h>

namespace {

using SM = StandardMaterial3D;

class NavigationCounter : public Object {
public:
	int navigation = 0;
	void on_navigation() { navigation++; }
};

class NavigationDebugMaterials : public NavigationTest {
protected:
	NavigationServer3DDummy *nav = nullptr;

	void SetUp() override {
		NavigationTest::SetUp();
		nav = memnew(NavigationServer3DDummy);
	}
	void TearDown() override {
		memdelete(nav);
		NavigationTest::TearDown();
	}
};

} // namespace

TEST_F(NavigationDebugMaterials, BuiltOnceAndShared) {
	Ref<SM> face = nav->get_debug_navigation_geometry_face_material();
	ASSERT_TRUE(face.is_valid());
	EXPECT_EQ(nav->get_debug_navigation_geometry_face_material(), face);
	EXPECT_EQ(nav->get_debug_navigation_agent_path_point_material(), nav->get_debug_navigation_agent_path_point_material());
	EXPECT_NE(nav->get_debug_navigation_agent_path_line_material(), nav->get_debug_navigation_agent_path_point_material());
	EXPECT_NE(nav->get_debug_navigation_geometry_edge_material(), nav->get_debug_navigation_geometry_edge_disabled_material());
}

TEST_F(NavigationDebugMaterials, SettingsFollowTheTable) {
	nav->set_debug_navigation_enable_link_connections_xray(false);

	Ref<SM> face = nav->get_debug_navigation_geometry_face_material();
	EXPECT_EQ(face->get_shading_mode(), SM::SHADING_MODE_UNSHADED);
	EXPECT_EQ(face->get_transparency(), SM::TRANSPARENCY_ALPHA);
	EXPECT_EQ(face->get_cull_mode(), SM::CULL_DISABLED);
	EXPECT_TRUE(face->get_flag(SM::FLAG_DISABLE_FOG));
	EXPECT_TRUE(face->get_flag(SM::FLAG_ALBEDO_FROM_VERTEX_COLOR));
	EXPECT_TRUE(face->get_flag(SM::FLAG_SRGB_VERTEX_COLOR));
	EXPECT_FALSE(face->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));
	EXPECT_EQ(face->get_albedo(), Color(0.5, 1, 1, 0.4));
	EXPECT_EQ(face->get_render_priority(), 0);

	Ref<SM> face_disabled = nav->get_debug_navigation_geometry_face_disabled_material();
	EXPECT_EQ(face_disabled->get_cull_mode(), SM::CULL_BACK);
	EXPECT_EQ(face_disabled->get_transparency(), SM::TRANSPARENCY_ALPHA);
	EXPECT_FALSE(face_disabled->get_flag(SM::FLAG_ALBEDO_FROM_VERTEX_COLOR));

	Ref<SM> edge = nav->get_debug_navigation_geometry_edge_material();
	EXPECT_EQ(edge->get_transparency(), SM::TRANSPARENCY_DISABLED);
	EXPECT_TRUE(edge->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));
	EXPECT_EQ(edge->get_albedo(), Color(0.5, 1, 1, 1));

	Ref<SM> link = nav->get_debug_navigation_link_connections_material();
	EXPECT_FALSE(link->get_flag(SM::FLAG_DISABLE_DEPTH_TEST)); // x-ray was off at build time
	EXPECT_EQ(link->get_render_priority(), 125);
	EXPECT_EQ(nav->get_debug_navigation_edge_connections_material()->get_render_priority(), 125);

	Ref<SM> point = nav->get_debug_navigation_agent_path_point_material();
	EXPECT_EQ(point->get_shading_mode(), SM::SHADING_MODE_PER_PIXEL);
	EXPECT_TRUE(point->get_flag(SM::FLAG_USE_POINT_SIZE));
	EXPECT_FLOAT_EQ(point->get_point_size(), 4.0f);
	EXPECT_EQ(point->get_render_priority(), 125);

	Ref<SM> agents = nav->get_debug_navigation_avoidance_agents_radius_material();
	EXPECT_EQ(agents->get_shading_mode(), SM::SHADING_MODE_PER_PIXEL);
	EXPECT_FALSE(agents->get_flag(SM::FLAG_DISABLE_FOG));
	EXPECT_EQ(agents->get_cull_mode(), SM::CULL_DISABLED);
	EXPECT_EQ(agents->get_render_priority(), -126);

	Ref<SM> pushin_face = nav->get_debug_navigation_avoidance_static_obstacle_pushin_face_material();
	EXPECT_EQ(pushin_face->get_shading_mode(), SM::SHADING_MODE_UNSHADED);
	EXPECT_EQ(pushin_face->get_albedo(), Color(1, 0, 0, 0));
	EXPECT_EQ(pushin_face->get_render_priority(), -126);

	Ref<SM> pushout_edge = nav->get_debug_navigation_avoidance_static_obstacle_pushout_edge_material();
	EXPECT_TRUE(pushout_edge->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));
	EXPECT_EQ(pushout_edge->get_albedo(), Color(1, 1, 0, 1));
	EXPECT_EQ(pushout_edge->get_render_priority(), 0);
}

TEST_F(NavigationDebugMaterials, RandomColourOffLeavesVertexColoursAlone) {
	nav->set_debug_navigation_enable_geometry_face_random_color(false);
	EXPECT_FALSE(nav->get_debug_navigation_geometry_face_material()->get_flag(SM::FLAG_ALBEDO_FROM_VERTEX_COLOR));
	MessageQueue::get_singleton()->flush();

	nav->set_debug_navigation_enable_geometry_face_random_color(true);
	Ref<SM> face = nav->get_debug_navigation_geometry_face_material();
	EXPECT_FALSE(face->get_flag(SM::FLAG_SRGB_VERTEX_COLOR)); // built before the switch changed
}

TEST_F(NavigationDebugMaterials, RandomColourSwitchKeepsBuiltFlagsAndSignals) {
	Ref<SM> face = nav->get_debug_navigation_geometry_face_material();
	MessageQueue::get_singleton()->flush();
	NavigationCounter *counter = memnew(NavigationCounter);
	nav->connect("navigation_debug_changed", callable_mp(counter, &NavigationCounter::on_navigation));

	nav->set_debug_navigation_enable_geometry_face_random_color(false);
	EXPECT_TRUE(face->get_flag(SM::FLAG_ALBEDO_FROM_VERTEX_COLOR));
	EXPECT_TRUE(face->get_flag(SM::FLAG_SRGB_VERTEX_COLOR));
	MessageQueue::get_singleton()->flush();
	EXPECT_EQ(counter->navigation, 1);
	memdelete(counter);
}

TEST_F(NavigationDebugMaterials, ColourAndPointSizeReachBuiltMaterials) {
	Ref<SM> line = nav->get_debug_navigation_agent_path_line_material();
	Ref<SM> point = nav->get_debug_navigation_agent_path_point_material();
	nav->set_debug_navigation_agent_path_color(Color(0, 0, 1, 1));
	EXPECT_EQ(line->get_albedo(), Color(0, 0, 1, 1));
	EXPECT_EQ(point->get_albedo(), Color(0, 0, 1, 1));

	nav->set_debug_navigation_agent_path_point_size(0.05);
	EXPECT_FLOAT_EQ(point->get_point_size(), 0.1f);
	nav->set_debug_navigation_agent_path_point_size(7.0);
	EXPECT_FLOAT_EQ(point->get_point_size(), 7.0f);

	// A colour set before building is used when building.
	nav->set_debug_navigation_avoidance_obstacles_radius_color(Color(0, 1, 0, 0.5));
	EXPECT_EQ(nav->get_debug_navigation_avoidance_obstacles_radius_material()->get_albedo(), Color(0, 1, 0, 0.5));
	nav->set_debug_navigation_avoidance_static_obstacle_pushin_edge_color(Color(0.2, 0.2, 0.2, 1));
	EXPECT_EQ(nav->get_debug_navigation_avoidance_static_obstacle_pushin_edge_material()->get_albedo(), Color(0.2, 0.2, 0.2, 1));
	// Other materials are not touched.
	EXPECT_EQ(nav->get_debug_navigation_avoidance_static_obstacle_pushout_edge_material()->get_albedo(), Color(1, 1, 0, 1));
}

TEST_F(NavigationDebugMaterials, XrayChangesOnlyItsMaterials) {
	Ref<SM> edge = nav->get_debug_navigation_geometry_edge_material();
	Ref<SM> edge_disabled = nav->get_debug_navigation_geometry_edge_disabled_material();
	Ref<SM> link_disabled = nav->get_debug_navigation_link_connections_disabled_material();
	Ref<SM> line = nav->get_debug_navigation_agent_path_line_material();
	Ref<SM> point = nav->get_debug_navigation_agent_path_point_material();
	ASSERT_TRUE(edge->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));
	ASSERT_TRUE(edge_disabled->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));

	nav->set_debug_navigation_enable_edge_lines_xray(false);
	EXPECT_FALSE(edge->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));
	EXPECT_TRUE(edge_disabled->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));

	nav->set_debug_navigation_enable_link_connections_xray(false);
	EXPECT_TRUE(link_disabled->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));

	nav->set_debug_navigation_enable_agent_paths_xray(false);
	EXPECT_FALSE(line->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));
	EXPECT_FALSE(point->get_flag(SM::FLAG_DISABLE_DEPTH_TEST));
}
