#include "servers/navigation_3d/navigation_server_3d.h"

#include "scene/resources/material.h"

// Debug drawing materials. Each is built on first request from the current
// debug state and then shared; colour, point size and x-ray changes are
// applied to the existing objects in place.

namespace {

constexpr int DEBUG_PRIORITY_OVERLAY = Material::RENDER_PRIORITY_MAX - 2;
constexpr int DEBUG_PRIORITY_UNDERLAY = Material::RENDER_PRIORITY_MIN + 2;

void set_albedo_if_built(const Ref<StandardMaterial3D> &p_material, const Color &p_color) {
	if (p_material.is_valid()) {
		p_material->set_albedo(p_color);
	}
}

void set_xray_if_built(const Ref<StandardMaterial3D> &p_material, bool p_xray) {
	if (p_material.is_valid()) {
		p_material->set_flag(StandardMaterial3D::FLAG_DISABLE_DEPTH_TEST, p_xray);
	}
}

void set_xray_if_on(const Ref<StandardMaterial3D> &p_material, bool p_xray) {
	if (p_xray) {
		p_material->set_flag(StandardMaterial3D::FLAG_DISABLE_DEPTH_TEST, true);
	}
}

Ref<StandardMaterial3D> new_unshaded_line_material(const Color &p_color) {
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_shading_mode(StandardMaterial3D::SHADING_MODE_UNSHADED);
	material->set_albedo(p_color);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);
	return material;
}

// Unshaded, fogless, alpha-blended and double-sided, drawn below the rest.
Ref<StandardMaterial3D> new_avoidance_face_material(const Color &p_color) {
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_shading_mode(StandardMaterial3D::SHADING_MODE_UNSHADED);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);
	material->set_transparency(StandardMaterial3D::TRANSPARENCY_ALPHA);
	material->set_cull_mode(StandardMaterial3D::CULL_DISABLED);
	material->set_albedo(p_color);
	material->set_render_priority(DEBUG_PRIORITY_UNDERLAY);
	return material;
}

Ref<StandardMaterial3D> new_always_on_top_edge_material(const Color &p_color) {
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_shading_mode(StandardMaterial3D::SHADING_MODE_UNSHADED);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);
	material->set_albedo(p_color);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_DEPTH_TEST, true);
	return material;
}

} // namespace

void NavigationServer3D::set_debug_navigation_edge_connection_color(const Color &p_value) {
	debug_navigation_edge_connection_color = p_value;
	set_albedo_if_built(debug_navigation_edge_connections_material, p_value);
}

void NavigationServer3D::set_debug_navigation_geometry_edge_color(const Color &p_value) {
	debug_navigation_geometry_edge_color = p_value;
	set_albedo_if_built(debug_navigation_geometry_edge_material, p_value);
}

void NavigationServer3D::set_debug_navigation_geometry_face_color(const Color &p_value) {
	debug_navigation_geometry_face_color = p_value;
	set_albedo_if_built(debug_navigation_geometry_face_material, p_value);
}

void NavigationServer3D::set_debug_navigation_geometry_edge_disabled_color(const Color &p_value) {
	debug_navigation_geometry_edge_disabled_color = p_value;
	set_albedo_if_built(debug_navigation_geometry_edge_disabled_material, p_value);
}

void NavigationServer3D::set_debug_navigation_geometry_face_disabled_color(const Color &p_value) {
	debug_navigation_geometry_face_disabled_color = p_value;
	set_albedo_if_built(debug_navigation_geometry_face_disabled_material, p_value);
}

void NavigationServer3D::set_debug_navigation_link_connection_color(const Color &p_value) {
	debug_navigation_link_connection_color = p_value;
	set_albedo_if_built(debug_navigation_link_connections_material, p_value);
}

void NavigationServer3D::set_debug_navigation_link_connection_disabled_color(const Color &p_value) {
	debug_navigation_link_connection_disabled_color = p_value;
	set_albedo_if_built(debug_navigation_link_connections_disabled_material, p_value);
}

void NavigationServer3D::set_debug_navigation_agent_path_color(const Color &p_value) {
	debug_navigation_agent_path_color = p_value;
	set_albedo_if_built(debug_navigation_agent_path_line_material, p_value);
	set_albedo_if_built(debug_navigation_agent_path_point_material, p_value);
}

void NavigationServer3D::set_debug_navigation_avoidance_agents_radius_color(const Color &p_value) {
	debug_navigation_avoidance_agents_radius_color = p_value;
	set_albedo_if_built(debug_navigation_avoidance_agents_radius_material, p_value);
}

void NavigationServer3D::set_debug_navigation_avoidance_obstacles_radius_color(const Color &p_value) {
	debug_navigation_avoidance_obstacles_radius_color = p_value;
	set_albedo_if_built(debug_navigation_avoidance_obstacles_radius_material, p_value);
}

void NavigationServer3D::set_debug_navigation_avoidance_static_obstacle_pushin_face_color(const Color &p_value) {
	debug_navigation_avoidance_static_obstacle_pushin_face_color = p_value;
	set_albedo_if_built(debug_navigation_avoidance_static_obstacle_pushin_face_material, p_value);
}

void NavigationServer3D::set_debug_navigation_avoidance_static_obstacle_pushout_face_color(const Color &p_value) {
	debug_navigation_avoidance_static_obstacle_pushout_face_color = p_value;
	set_albedo_if_built(debug_navigation_avoidance_static_obstacle_pushout_face_material, p_value);
}

void NavigationServer3D::set_debug_navigation_avoidance_static_obstacle_pushin_edge_color(const Color &p_value) {
	debug_navigation_avoidance_static_obstacle_pushin_edge_color = p_value;
	set_albedo_if_built(debug_navigation_avoidance_static_obstacle_pushin_edge_material, p_value);
}

void NavigationServer3D::set_debug_navigation_avoidance_static_obstacle_pushout_edge_color(const Color &p_value) {
	debug_navigation_avoidance_static_obstacle_pushout_edge_color = p_value;
	set_albedo_if_built(debug_navigation_avoidance_static_obstacle_pushout_edge_material, p_value);
}

void NavigationServer3D::set_debug_navigation_agent_path_point_size(real_t p_value) {
	debug_navigation_agent_path_point_size = MAX(p_value, real_t(0.1));
	if (debug_navigation_agent_path_point_material.is_valid()) {
		debug_navigation_agent_path_point_material->set_point_size(debug_navigation_agent_path_point_size);
	}
}

void NavigationServer3D::set_debug_navigation_enable_edge_connections_xray(bool p_value) {
	debug_navigation_enable_edge_connections_xray = p_value;
	set_xray_if_built(debug_navigation_edge_connections_material, p_value);
}

void NavigationServer3D::set_debug_navigation_enable_edge_lines_xray(bool p_value) {
	debug_navigation_enable_edge_lines_xray = p_value;
	// The disabled edge material keeps the choice it was built with.
	set_xray_if_built(debug_navigation_geometry_edge_material, p_value);
}

void NavigationServer3D::set_debug_navigation_enable_link_connections_xray(bool p_value) {
	debug_navigation_enable_link_connections_xray = p_value;
	set_xray_if_built(debug_navigation_link_connections_material, p_value);
}

void NavigationServer3D::set_debug_navigation_enable_agent_paths_xray(bool p_value) {
	debug_navigation_enable_agent_paths_xray = p_value;
	set_xray_if_built(debug_navigation_agent_path_line_material, p_value);
	set_xray_if_built(debug_navigation_agent_path_point_material, p_value);
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_geometry_face_material() {
	if (debug_navigation_geometry_face_material.is_valid()) {
		return debug_navigation_geometry_face_material;
	}
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_shading_mode(StandardMaterial3D::SHADING_MODE_UNSHADED);
	material->set_transparency(StandardMaterial3D::TRANSPARENCY_ALPHA);
	material->set_albedo(debug_navigation_geometry_face_color);
	material->set_cull_mode(StandardMaterial3D::CULL_DISABLED);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);
	if (debug_navigation_enable_geometry_face_random_color) {
		material->set_flag(StandardMaterial3D::FLAG_SRGB_VERTEX_COLOR, true);
		material->set_flag(StandardMaterial3D::FLAG_ALBEDO_FROM_VERTEX_COLOR, true);
	}
	debug_navigation_geometry_face_material = material;
	return material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_geometry_edge_material() {
	if (debug_navigation_geometry_edge_material.is_null()) {
		debug_navigation_geometry_edge_material = new_unshaded_line_material(debug_navigation_geometry_edge_color);
		set_xray_if_on(debug_navigation_geometry_edge_material, debug_navigation_enable_edge_lines_xray);
	}
	return debug_navigation_geometry_edge_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_geometry_face_disabled_material() {
	if (debug_navigation_geometry_face_disabled_material.is_valid()) {
		return debug_navigation_geometry_face_disabled_material;
	}
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_shading_mode(StandardMaterial3D::SHADING_MODE_UNSHADED);
	material->set_transparency(StandardMaterial3D::TRANSPARENCY_ALPHA);
	material->set_albedo(debug_navigation_geometry_face_disabled_color);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);
	debug_navigation_geometry_face_disabled_material = material;
	return material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_geometry_edge_disabled_material() {
	if (debug_navigation_geometry_edge_disabled_material.is_null()) {
		debug_navigation_geometry_edge_disabled_material = new_unshaded_line_material(debug_navigation_geometry_edge_disabled_color);
		set_xray_if_on(debug_navigation_geometry_edge_disabled_material, debug_navigation_enable_edge_lines_xray);
	}
	return debug_navigation_geometry_edge_disabled_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_edge_connections_material() {
	if (debug_navigation_edge_connections_material.is_null()) {
		Ref<StandardMaterial3D> material = new_unshaded_line_material(debug_navigation_edge_connection_color);
		set_xray_if_on(material, debug_navigation_enable_edge_connections_xray);
		material->set_render_priority(DEBUG_PRIORITY_OVERLAY);
		debug_navigation_edge_connections_material = material;
	}
	return debug_navigation_edge_connections_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_link_connections_material() {
	if (debug_navigation_link_connections_material.is_null()) {
		Ref<StandardMaterial3D> material = new_unshaded_line_material(debug_navigation_link_connection_color);
		set_xray_if_on(material, debug_navigation_enable_link_connections_xray);
		material->set_render_priority(DEBUG_PRIORITY_OVERLAY);
		debug_navigation_link_connections_material = material;
	}
	return debug_navigation_link_connections_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_link_connections_disabled_material() {
	if (debug_navigation_link_connections_disabled_material.is_null()) {
		Ref<StandardMaterial3D> material = new_unshaded_line_material(debug_navigation_link_connection_disabled_color);
		set_xray_if_on(material, debug_navigation_enable_link_connections_xray);
		material->set_render_priority(DEBUG_PRIORITY_OVERLAY);
		debug_navigation_link_connections_disabled_material = material;
	}
	return debug_navigation_link_connections_disabled_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_agent_path_line_material() {
	if (debug_navigation_agent_path_line_material.is_null()) {
		Ref<StandardMaterial3D> material = new_unshaded_line_material(debug_navigation_agent_path_color);
		set_xray_if_on(material, debug_navigation_enable_agent_paths_xray);
		material->set_render_priority(DEBUG_PRIORITY_OVERLAY);
		debug_navigation_agent_path_line_material = material;
	}
	return debug_navigation_agent_path_line_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_agent_path_point_material() {
	if (debug_navigation_agent_path_point_material.is_valid()) {
		return debug_navigation_agent_path_point_material;
	}
	// Shading stays at its default.
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_albedo(debug_navigation_agent_path_color);
	material->set_flag(StandardMaterial3D::FLAG_USE_POINT_SIZE, true);
	material->set_point_size(debug_navigation_agent_path_point_size);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);
	set_xray_if_on(material, debug_navigation_enable_agent_paths_xray);
	material->set_render_priority(DEBUG_PRIORITY_OVERLAY);
	debug_navigation_agent_path_point_material = material;
	return material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_avoidance_agents_radius_material() {
	if (debug_navigation_avoidance_agents_radius_material.is_valid()) {
		return debug_navigation_avoidance_agents_radius_material;
	}
	// Shading and fog stay at their defaults.
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_transparency(StandardMaterial3D::TRANSPARENCY_ALPHA);
	material->set_cull_mode(StandardMaterial3D::CULL_DISABLED);
	material->set_albedo(debug_navigation_avoidance_agents_radius_color);
	material->set_render_priority(DEBUG_PRIORITY_UNDERLAY);
	debug_navigation_avoidance_agents_radius_material = material;
	return material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_avoidance_obstacles_radius_material() {
	if (debug_navigation_avoidance_obstacles_radius_material.is_null()) {
		debug_navigation_avoidance_obstacles_radius_material = new_avoidance_face_material(debug_navigation_avoidance_obstacles_radius_color);
	}
	return debug_navigation_avoidance_obstacles_radius_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_avoidance_static_obstacle_pushin_face_material() {
	if (debug_navigation_avoidance_static_obstacle_pushin_face_material.is_null()) {
		debug_navigation_avoidance_static_obstacle_pushin_face_material = new_avoidance_face_material(debug_navigation_avoidance_static_obstacle_pushin_face_color);
	}
	return debug_navigation_avoidance_static_obstacle_pushin_face_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_avoidance_static_obstacle_pushout_face_material() {
	if (debug_navigation_avoidance_static_obstacle_pushout_face_material.is_null()) {
		debug_navigation_avoidance_static_obstacle_pushout_face_material = new_avoidance_face_material(debug_navigation_avoidance_static_obstacle_pushout_face_color);
	}
	return debug_navigation_avoidance_static_obstacle_pushout_face_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_avoidance_static_obstacle_pushin_edge_material() {
	if (debug_navigation_avoidance_static_obstacle_pushin_edge_material.is_null()) {
		debug_navigation_avoidance_static_obstacle_pushin_edge_material = new_always_on_top_edge_material(debug_navigation_avoidance_static_obstacle_pushin_edge_color);
	}
	return debug_navigation_avoidance_static_obstacle_pushin_edge_material;
}

Ref<StandardMaterial3D> NavigationServer3D::get_debug_navigation_avoidance_static_obstacle_pushout_edge_material() {
	if (debug_navigation_avoidance_static_obstacle_pushout_edge_material.is_null()) {
		debug_navigation_avoidance_static_obstacle_pushout_edge_material = new_always_on_top_edge_material(debug_navigation_avoidance_static_obstacle_pushout_edge_color);
	}
	return debug_navigation_avoidance_static_obstacle_pushout_edge_material;
}
