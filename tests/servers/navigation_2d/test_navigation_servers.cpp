#include "servers/navigation_2d/navigation_server_2d_dummy.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"

#include "core/config/project_settings.h"
#include "core/error_capture.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"
#include "navigation_test_common.h"

#include <gtest/gtest.h>

namespace {

// Counts the change signals of a navigation server.
class SignalCounter : public Object {
public:
	int navigation = 0;
	int avoidance = 0;
	void on_navigation() { navigation++; }
	void on_avoidance() { avoidance++; }
};

Object *_make_plain_object() {
	return memnew(Object);
}

} // namespace

TEST_F(NavigationTest, DummyServersAnswerEmpty) {
	NavigationServer2DDummy *nav2d = memnew(NavigationServer2DDummy);
	EXPECT_EQ(NavigationServer2D::get_singleton(), nav2d);
	EXPECT_FALSE(nav2d->map_create().is_valid());
	EXPECT_FLOAT_EQ(nav2d->map_get_merge_rasterizer_cell_scale(RID()), 1.0f);
	EXPECT_EQ(nav2d->region_get_bounds(RID()), Rect2());
	EXPECT_EQ(nav2d->region_get_transform(RID()), Transform2D());
	EXPECT_TRUE(static_cast<NavigationServer2D *>(nav2d)->map_get_path(RID(), Vector2(), Vector2(1, 1), true).is_empty());
	EXPECT_EQ(nav2d->get_process_info(NavigationServer2D::INFO_AGENT_COUNT), 0);
	memdelete(nav2d);
	EXPECT_EQ(NavigationServer2D::get_singleton(), nullptr);

	NavigationServer3DDummy *nav3d = memnew(NavigationServer3DDummy);
	EXPECT_EQ(nav3d->map_get_up(RID()), Vector3());
	EXPECT_EQ(nav3d->region_get_bounds(RID()), AABB());
	memdelete(nav3d);
}

TEST_F(NavigationTest, SecondInstanceIsNotTheSingleton) {
	NavigationServer2DDummy *first = memnew(NavigationServer2DDummy);
	ErrorCapture errors;
	NavigationServer2DDummy *second = memnew(NavigationServer2DDummy);
	EXPECT_EQ(errors.last().error, "Condition \"singleton != nullptr\" is true.");
	EXPECT_EQ(NavigationServer2D::get_singleton(), first);
	memdelete(second);
	EXPECT_EQ(NavigationServer2D::get_singleton(), first);
	memdelete(first);
}

TEST_F(NavigationTest, DebugChangesEmitOnceWhenTheQueueFlushes) {
	NavigationServer3DDummy *nav = memnew(NavigationServer3DDummy);
	SignalCounter *counter = memnew(SignalCounter);
	nav->connect("navigation_debug_changed", callable_mp(counter, &SignalCounter::on_navigation));
	nav->connect("avoidance_debug_changed", callable_mp(counter, &SignalCounter::on_avoidance));

	nav->set_debug_enabled(false); // Already false: still schedules both.
	nav->set_debug_navigation_enabled(true);
	nav->set_debug_navigation_enable_agent_paths(false);
	nav->set_debug_navigation_avoidance_enable_agents_radius(false);
	EXPECT_EQ(counter->navigation, 0);
	MessageQueue::get_singleton()->flush();
	EXPECT_EQ(counter->navigation, 1);
	EXPECT_EQ(counter->avoidance, 1);

	nav->set_debug_navigation_enable_edge_lines_xray(false); // X-ray and colours schedule nothing.
	nav->set_debug_navigation_geometry_face_color(Color(1, 0, 0));
	MessageQueue::get_singleton()->flush();
	EXPECT_EQ(counter->navigation, 1);

	nav->set_debug_navigation_agent_path_point_size(0.05);
	EXPECT_FLOAT_EQ(nav->get_debug_navigation_agent_path_point_size(), 0.1f);
	memdelete(counter);
	memdelete(nav);
}

TEST_F(NavigationTest, SettingsAndLegacyMove) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ps->set_setting("debug/shapes/navigation/geometry_face_color", Color(0, 0, 1, 0.5));
	ps->set_setting("debug/shapes/avoidance/enable_obstacles_radius", false);
	ps->set_setting("debug/shapes/navigation/enable_edge_lines_xray", false);
	ps->set_setting("debug/shapes/navigation/2d/agent_path_point_size", 0.5);

	NavigationServer3DDummy *nav3d = memnew(NavigationServer3DDummy);
	EXPECT_FALSE(ps->has_setting("debug/shapes/navigation/geometry_face_color"));
	EXPECT_EQ(Color(ps->get_setting("debug/shapes/navigation/2d/geometry_face_color")), Color(0, 0, 1, 0.5));
	EXPECT_EQ(nav3d->get_debug_navigation_geometry_face_color(), Color(0, 0, 1, 0.5));
	for (const char *key : { "debug/shapes/avoidance/2d/enable_obstacles_radius", "debug/shapes/avoidance/2d/enable_obstacles_static", "debug/shapes/avoidance/3d/enable_obstacles_radius", "debug/shapes/avoidance/3d/enable_obstacles_static" }) {
		EXPECT_FALSE(bool(ps->get_setting(key))) << key;
	}
	EXPECT_FALSE(ps->has_setting("debug/shapes/navigation/2d/enable_edge_lines_xray"));
	EXPECT_FALSE(nav3d->get_debug_navigation_enable_edge_lines_xray());
	EXPECT_DOUBLE_EQ(double(ps->get_setting("navigation/3d/default_cell_height")), 0.25);

	NavigationServer2DDummy *nav2d = memnew(NavigationServer2DDummy);
	EXPECT_FLOAT_EQ(nav2d->get_debug_navigation_agent_path_point_size(), 0.5f);
	EXPECT_EQ(nav2d->get_debug_navigation_geometry_face_color(), Color(0, 0, 1, 0.5));
	EXPECT_FALSE(nav2d->get_debug_navigation_avoidance_enable_obstacles_static());
	EXPECT_DOUBLE_EQ(double(ps->get_setting("navigation/2d/default_link_connection_radius")), 4.0);
	memdelete(nav2d);
	memdelete(nav3d);
}

TEST_F(NavigationTest, ManagerFallsBackToDummy) {
	GLOBAL_DEF(PropertyInfo(Variant::STRING, NavigationServer2DManager::setting_property_name, PROPERTY_HINT_ENUM, "DEFAULT"), "DEFAULT");
	NavigationServer2DManager::initialize_server_manager();
	NavigationServer2DManager *manager = NavigationServer2DManager::get_singleton();
	ASSERT_NE(manager, nullptr);
	manager->register_server("Dummy", callable_mp_static(NavigationServer2DManager::create_dummy_server_callback));
	manager->register_server("Plain", callable_mp_static(_make_plain_object));
	EXPECT_EQ(manager->new_server("Plain"), nullptr);
	EXPECT_EQ(manager->new_default_server(), nullptr);

	NavigationServer2DManager::initialize_server();
	ASSERT_NE(NavigationServer2D::get_singleton(), nullptr);
	{
		ErrorCapture errors;
		NavigationServer2DManager::initialize_server();
		EXPECT_EQ(errors.last().error, "Condition \"navigation_server_2d != nullptr\" is true.");
	}
	NavigationServer2DManager::finalize_server();
	EXPECT_EQ(NavigationServer2D::get_singleton(), nullptr);
	{
		ErrorCapture errors;
		NavigationServer2DManager::finalize_server();
		EXPECT_EQ(errors.last().error, "Parameter \"navigation_server_2d\" is null.");
	}
	NavigationServer2DManager::finalize_server_manager();
	EXPECT_EQ(NavigationServer2DManager::get_singleton(), nullptr);
}

TEST_F(NavigationTest, ScriptBindings) {
	EXPECT_TRUE(ClassDB::has_method("NavigationServer2D", "map_get_path"));
	EXPECT_TRUE(ClassDB::has_method("NavigationServer3D", "agent_set_use_3d_avoidance"));
	EXPECT_FALSE(ClassDB::has_method("NavigationServer3D", "get_baking_navigation_mesh_state_msg"));
	EXPECT_FALSE(ClassDB::has_method("NavigationServer2D", "physics_process"));
	EXPECT_EQ(ClassDB::get_integer_constant("NavigationServer2D", "INFO_OBSTACLE_COUNT"), 9);
	MethodBind *path = ClassDB::get_method("NavigationServer2D", "map_get_path");
	ASSERT_NE(path, nullptr);
	EXPECT_EQ(path->get_default_argument_count(), 1);
}

TEST(NavigationGeometryParsers, CreateSetCallbackAndFree) {
	NavigationGeometryParsers<NavMeshGeometryParser2D> registry;
	const RID a = registry.create();
	const RID b = registry.create();
	ASSERT_EQ(registry.parsers.size(), 2u);
	EXPECT_EQ(registry.parsers[0]->self, a);
	registry.set_callback(b, callable_mp_static(_make_plain_object));
	EXPECT_TRUE(registry.parsers[1]->callback.is_valid());

	registry.free(a);
	ASSERT_EQ(registry.parsers.size(), 1u);
	EXPECT_EQ(registry.parsers[0]->self, b);
	ErrorCapture errors;
	registry.free(a); // No longer owned: nothing happens.
	registry.free(RID::from_uint64(12345));
	EXPECT_TRUE(errors.empty());
	registry.set_callback(a, Callable());
	EXPECT_EQ(errors.last().error, "Parameter \"parser\" is null.");
	registry.clear();
	EXPECT_EQ(registry.parsers.size(), 0u);
}
