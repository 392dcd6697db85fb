#include "servers/navigation_3d/navigation_server_3d.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/object/callable_method_pointer.h"
#include "scene/resources/material.h"

NavigationServer3D *NavigationServer3D::singleton = nullptr;

NavigationGeometryParsers<NavMeshGeometryParser3D> NavigationServer3D::geometry_parsers;

void NavigationServer3D::_bind_methods() {
	_bind_object_methods();

	ClassDB::bind_method(D_METHOD("set_debug_enabled", "enabled"), &NavigationServer3D::set_debug_enabled);
	ClassDB::bind_method(D_METHOD("get_debug_enabled"), &NavigationServer3D::get_debug_enabled);

	ADD_SIGNAL(MethodInfo("map_changed", PropertyInfo(Variant::RID, "map")));
	ADD_SIGNAL(MethodInfo("navigation_debug_changed"));
	ADD_SIGNAL(MethodInfo("avoidance_debug_changed"));

	BIND_ENUM_CONSTANT(INFO_ACTIVE_MAPS);
	BIND_ENUM_CONSTANT(INFO_REGION_COUNT);
	BIND_ENUM_CONSTANT(INFO_AGENT_COUNT);
	BIND_ENUM_CONSTANT(INFO_LINK_COUNT);
	BIND_ENUM_CONSTANT(INFO_POLYGON_COUNT);
	BIND_ENUM_CONSTANT(INFO_EDGE_COUNT);
	BIND_ENUM_CONSTANT(INFO_EDGE_MERGE_COUNT);
	BIND_ENUM_CONSTANT(INFO_EDGE_CONNECTION_COUNT);
	BIND_ENUM_CONSTANT(INFO_EDGE_FREE_COUNT);
	BIND_ENUM_CONSTANT(INFO_OBSTACLE_COUNT);
}

void NavigationServer3D::_emit_navigation_debug_changed_signal() {
	if (navigation_debug_dirty) {
		navigation_debug_dirty = false;
		emit_signal(SNAME("navigation_debug_changed"));
	}
}

void NavigationServer3D::_emit_avoidance_debug_changed_signal() {
	if (avoidance_debug_dirty) {
		avoidance_debug_dirty = false;
		emit_signal(SNAME("avoidance_debug_changed"));
	}
}

void NavigationServer3D::set_debug_enabled(bool p_enabled) {
	debug_enabled = p_enabled;
	navigation_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_navigation_debug_changed_signal).call_deferred();
	avoidance_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_avoidance_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_navigation_enabled(bool p_enabled) {
	debug_navigation_enabled = p_enabled;
	navigation_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_navigation_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_avoidance_enabled(bool p_enabled) {
	debug_avoidance_enabled = p_enabled;
	avoidance_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_avoidance_debug_changed_signal).call_deferred();
}

/*************************************************************************/
/* Debug switches                                                        */
/*************************************************************************/

void NavigationServer3D::set_debug_navigation_enable_edge_connections(bool p_value) {
	debug_navigation_enable_edge_connections = p_value;
	navigation_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_navigation_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_navigation_enable_geometry_face_random_color(bool p_value) {
	debug_navigation_enable_geometry_face_random_color = p_value;
	navigation_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_navigation_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_navigation_enable_edge_lines(bool p_value) {
	debug_navigation_enable_edge_lines = p_value;
	navigation_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_navigation_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_navigation_enable_agent_paths(bool p_value) {
	debug_navigation_enable_agent_paths = p_value;
	navigation_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_navigation_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_navigation_avoidance_enable_agents_radius(bool p_value) {
	debug_navigation_avoidance_enable_agents_radius = p_value;
	avoidance_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_avoidance_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_navigation_avoidance_enable_obstacles_radius(bool p_value) {
	debug_navigation_avoidance_enable_obstacles_radius = p_value;
	avoidance_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_avoidance_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_navigation_avoidance_enable_obstacles_static(bool p_value) {
	debug_navigation_avoidance_enable_obstacles_static = p_value;
	avoidance_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_avoidance_debug_changed_signal).call_deferred();
}

void NavigationServer3D::set_debug_navigation_enable_link_connections(bool p_value) {
	debug_navigation_enable_link_connections = p_value;
	navigation_debug_dirty = true;
	callable_mp(this, &NavigationServer3D::_emit_navigation_debug_changed_signal).call_deferred();
}

/*************************************************************************/
/* Construction                                                          */
/*************************************************************************/

void NavigationServer3D::_move_legacy_settings() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	// Legacy keys had no dimension; each moves into its 2D and 3D successors
	// (or the 3D one alone) when one of them is missing.
	static const struct {
		const char *group;
		const char *name;
		bool has_2d;
	} legacy_keys[] = {
		{ "navigation", "edge_connection_color", true },
		{ "navigation", "geometry_edge_color", true },
		{ "navigation", "geometry_face_color", true },
		{ "navigation", "geometry_edge_disabled_color", true },
		{ "navigation", "geometry_face_disabled_color", true },
		{ "navigation", "link_connection_color", true },
		{ "navigation", "link_connection_disabled_color", true },
		{ "navigation", "agent_path_color", true },
		{ "navigation", "enable_edge_connections", true },
		{ "navigation", "enable_edge_connections_xray", false },
		{ "navigation", "enable_edge_lines", true },
		{ "navigation", "enable_edge_lines_xray", false },
		{ "navigation", "enable_geometry_face_random_color", true },
		{ "navigation", "enable_link_connections", true },
		{ "navigation", "enable_link_connections_xray", false },
		{ "navigation", "enable_agent_paths", true },
		{ "navigation", "enable_agent_paths_xray", false },
		{ "navigation", "agent_path_point_size", true },
		{ "avoidance", "agents_radius_color", true },
		{ "avoidance", "obstacles_radius_color", true },
		{ "avoidance", "obstacles_static_face_pushin_color", true },
		{ "avoidance", "obstacles_static_edge_pushin_color", true },
		{ "avoidance", "obstacles_static_face_pushout_color", true },
		{ "avoidance", "obstacles_static_edge_pushout_color", true },
		{ "avoidance", "enable_agents_radius", true },
		{ "avoidance", "enable_obstacles_radius", true },
	};
	for (const auto &entry : legacy_keys) {
		const String prefix = String("debug/shapes/") + entry.group + "/";
		const String legacy_key = prefix + entry.name;
		Vector<String> successors;
		if (entry.has_2d) {
			successors.push_back(prefix + "2d/" + entry.name);
		}
		successors.push_back(prefix + "3d/" + entry.name);
		if (String(entry.name) == "enable_obstacles_radius") {
			// The legacy obstacles switch also seeds the static obstacle switches.
			successors.clear();
			successors.push_back(prefix + "2d/enable_obstacles_radius");
			successors.push_back(prefix + "2d/enable_obstacles_static");
			successors.push_back(prefix + "3d/enable_obstacles_radius");
			successors.push_back(prefix + "3d/enable_obstacles_static");
		}
		bool missing = false;
		for (const String &key : successors) {
			missing = missing || !ps->has_setting(key);
		}
		if (!missing || !ps->has_setting(legacy_key)) {
			continue;
		}
		const Variant value = ps->get_setting_with_override(legacy_key);
		for (const String &key : successors) {
			if (!ps->has_setting(key)) {
				ps->set_setting(key, value);
			}
		}
		ps->clear(legacy_key);
	}
}

void NavigationServer3D::_define_settings() {
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::FLOAT, "navigation/3d/default_cell_size", PROPERTY_HINT_RANGE, "0.001,100,0.001,or_greater"), 0.25);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::FLOAT, "navigation/3d/default_cell_height", PROPERTY_HINT_RANGE, "0.001,100,0.001,or_greater"), 0.25);
	GLOBAL_DEF("navigation/3d/default_up", Vector3(0, 1, 0));
	GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "navigation/3d/merge_rasterizer_cell_scale", PROPERTY_HINT_RANGE, "0.001,1,0.001,or_greater"), 1.0);
	GLOBAL_DEF("navigation/3d/use_edge_connections", true);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::FLOAT, "navigation/3d/default_edge_connection_margin", PROPERTY_HINT_RANGE, "0.01,10,0.001,or_greater"), 0.25);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::FLOAT, "navigation/3d/default_link_connection_radius", PROPERTY_HINT_RANGE, "0.01,10,0.001,or_greater"), 1.0);

	_move_legacy_settings();

	debug_navigation_edge_connection_color = GLOBAL_DEF("debug/shapes/navigation/3d/edge_connection_color", Color(1.0, 0.0, 1.0, 1.0));
	debug_navigation_geometry_edge_color = GLOBAL_DEF("debug/shapes/navigation/3d/geometry_edge_color", Color(0.5, 1.0, 1.0, 1.0));
	debug_navigation_geometry_face_color = GLOBAL_DEF("debug/shapes/navigation/3d/geometry_face_color", Color(0.5, 1.0, 1.0, 0.4));
	debug_navigation_geometry_edge_disabled_color = GLOBAL_DEF("debug/shapes/navigation/3d/geometry_edge_disabled_color", Color(0.5, 0.5, 0.5, 1.0));
	debug_navigation_geometry_face_disabled_color = GLOBAL_DEF("debug/shapes/navigation/3d/geometry_face_disabled_color", Color(0.5, 0.5, 0.5, 0.4));
	debug_navigation_link_connection_color = GLOBAL_DEF("debug/shapes/navigation/3d/link_connection_color", Color(1.0, 0.5, 1.0, 1.0));
	debug_navigation_link_connection_disabled_color = GLOBAL_DEF("debug/shapes/navigation/3d/link_connection_disabled_color", Color(0.5, 0.5, 0.5, 1.0));
	debug_navigation_agent_path_color = GLOBAL_DEF("debug/shapes/navigation/3d/agent_path_color", Color(1.0, 0.0, 0.0, 1.0));
	debug_navigation_enable_edge_connections = GLOBAL_DEF("debug/shapes/navigation/3d/enable_edge_connections", true);
	debug_navigation_enable_edge_connections_xray = GLOBAL_DEF("debug/shapes/navigation/3d/enable_edge_connections_xray", true);
	debug_navigation_enable_edge_lines = GLOBAL_DEF("debug/shapes/navigation/3d/enable_edge_lines", true);
	debug_navigation_enable_edge_lines_xray = GLOBAL_DEF("debug/shapes/navigation/3d/enable_edge_lines_xray", true);
	debug_navigation_enable_geometry_face_random_color = GLOBAL_DEF("debug/shapes/navigation/3d/enable_geometry_face_random_color", true);
	debug_navigation_enable_link_connections = GLOBAL_DEF("debug/shapes/navigation/3d/enable_link_connections", true);
	debug_navigation_enable_link_connections_xray = GLOBAL_DEF("debug/shapes/navigation/3d/enable_link_connections_xray", true);
	debug_navigation_enable_agent_paths = GLOBAL_DEF("debug/shapes/navigation/3d/enable_agent_paths", true);
	debug_navigation_enable_agent_paths_xray = GLOBAL_DEF("debug/shapes/navigation/3d/enable_agent_paths_xray", true);
	debug_navigation_agent_path_point_size = GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "debug/shapes/navigation/3d/agent_path_point_size", PROPERTY_HINT_RANGE, "0.01,10,0.001,or_greater"), 4.0);
	debug_navigation_avoidance_agents_radius_color = GLOBAL_DEF("debug/shapes/avoidance/3d/agents_radius_color", Color(1.0, 1.0, 0.0, 0.25));
	debug_navigation_avoidance_obstacles_radius_color = GLOBAL_DEF("debug/shapes/avoidance/3d/obstacles_radius_color", Color(1.0, 0.5, 0.0, 0.25));
	debug_navigation_avoidance_static_obstacle_pushin_face_color = GLOBAL_DEF("debug/shapes/avoidance/3d/obstacles_static_face_pushin_color", Color(1.0, 0.0, 0.0, 0.0));
	debug_navigation_avoidance_static_obstacle_pushin_edge_color = GLOBAL_DEF("debug/shapes/avoidance/3d/obstacles_static_edge_pushin_color", Color(1.0, 0.0, 0.0, 1.0));
	debug_navigation_avoidance_static_obstacle_pushout_face_color = GLOBAL_DEF("debug/shapes/avoidance/3d/obstacles_static_face_pushout_color", Color(1.0, 1.0, 0.0, 0.5));
	debug_navigation_avoidance_static_obstacle_pushout_edge_color = GLOBAL_DEF("debug/shapes/avoidance/3d/obstacles_static_edge_pushout_color", Color(1.0, 1.0, 0.0, 1.0));
	debug_navigation_avoidance_enable_agents_radius = GLOBAL_DEF("debug/shapes/avoidance/3d/enable_agents_radius", true);
	debug_navigation_avoidance_enable_obstacles_radius = GLOBAL_DEF("debug/shapes/avoidance/3d/enable_obstacles_radius", true);
	debug_navigation_avoidance_enable_obstacles_static = GLOBAL_DEF("debug/shapes/avoidance/3d/enable_obstacles_static", true);
}

NavigationServer3D::NavigationServer3D() {
	ERR_FAIL_COND(singleton != nullptr);
	singleton = this;
	_define_settings();

	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		set_debug_enabled(true);
		set_debug_navigation_enabled(true);
		set_debug_avoidance_enabled(true);
	}
}

NavigationServer3D::~NavigationServer3D() {
	if (singleton != this) {
		return;
	}
	singleton = nullptr;
	geometry_parsers.clear();
}
