#include "scene/resources/3d/world_3d.h"

#include "core/config/project_settings.h"
#include "servers/navigation_3d/navigation_server_3d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/rendering_server.h"

namespace {

Variant setting(const char *p_name) {
	return ProjectSettings::get_singleton() ? ProjectSettings::get_singleton()->get_setting_with_override(p_name) : Variant();
}

RID rid_of(const Ref<Resource> &p_resource) {
	return p_resource.is_valid() ? p_resource->get_rid() : RID();
}

} // namespace

RID World3D::get_space() const {
	if (space.is_valid()) {
		return space;
	}
	PhysicsServer3D *ps = PhysicsServer3D::get_singleton();
	ERR_FAIL_NULL_V(ps, RID());
	space = ps->space_create();
	ps->space_set_active(space, true);
	// The default area reads the project's defaults once, at creation.
	ps->area_set_param(space, PhysicsServer3D::AREA_PARAM_GRAVITY, setting("physics/3d/default_gravity"));
	ps->area_set_param(space, PhysicsServer3D::AREA_PARAM_GRAVITY_VECTOR, setting("physics/3d/default_gravity_vector"));
	ps->area_set_param(space, PhysicsServer3D::AREA_PARAM_LINEAR_DAMP, setting("physics/3d/default_linear_damp"));
	ps->area_set_param(space, PhysicsServer3D::AREA_PARAM_ANGULAR_DAMP, setting("physics/3d/default_angular_damp"));
	return space;
}

RID World3D::get_navigation_map() const {
	if (navigation_map.is_valid()) {
		return navigation_map;
	}
	NavigationServer3D *ns = NavigationServer3D::get_singleton();
	ERR_FAIL_NULL_V(ns, RID());
	navigation_map = ns->map_create();
	ns->map_set_active(navigation_map, true);
	ns->map_set_cell_size(navigation_map, setting("navigation/3d/default_cell_size"));
	ns->map_set_cell_height(navigation_map, setting("navigation/3d/default_cell_height"));
	ns->map_set_up(navigation_map, setting("navigation/3d/default_up"));
	ns->map_set_merge_rasterizer_cell_scale(navigation_map, setting("navigation/3d/merge_rasterizer_cell_scale"));
	ns->map_set_use_edge_connections(navigation_map, setting("navigation/3d/use_edge_connections"));
	ns->map_set_edge_connection_margin(navigation_map, setting("navigation/3d/default_edge_connection_margin"));
	ns->map_set_link_connection_radius(navigation_map, setting("navigation/3d/default_link_connection_radius"));
	return navigation_map;
}

PhysicsDirectSpaceState3D *World3D::get_direct_space_state() {
	const RID s = get_space();
	ERR_FAIL_NULL_V(PhysicsServer3D::get_singleton(), nullptr);
	return PhysicsServer3D::get_singleton()->space_get_direct_state(s);
}

void World3D::set_environment(const Ref<Resource> &p_environment) {
	if (environment == p_environment) {
		return;
	}
	environment = p_environment;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->scenario_set_environment(scenario, rid_of(environment));
	}
	emit_changed();
}

void World3D::set_fallback_environment(const Ref<Resource> &p_environment) {
	if (fallback_environment == p_environment) {
		return;
	}
	fallback_environment = p_environment;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->scenario_set_fallback_environment(scenario, rid_of(fallback_environment));
	}
	emit_changed();
}

void World3D::set_camera_attributes(const Ref<Resource> &p_camera_attributes) {
	camera_attributes = p_camera_attributes;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->scenario_set_camera_attributes(scenario, rid_of(camera_attributes));
	}
}

void World3D::set_compositor(const Ref<Resource> &p_compositor) {
	compositor = p_compositor;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->scenario_set_compositor(scenario, rid_of(compositor));
	}
}

void World3D::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_space"), &World3D::get_space);
	ClassDB::bind_method(D_METHOD("get_navigation_map"), &World3D::get_navigation_map);
	ClassDB::bind_method(D_METHOD("get_scenario"), &World3D::get_scenario);
	ClassDB::bind_method(D_METHOD("set_environment", "env"), &World3D::set_environment);
	ClassDB::bind_method(D_METHOD("get_environment"), &World3D::get_environment);
	ClassDB::bind_method(D_METHOD("set_fallback_environment", "env"), &World3D::set_fallback_environment);
	ClassDB::bind_method(D_METHOD("get_fallback_environment"), &World3D::get_fallback_environment);
	ClassDB::bind_method(D_METHOD("set_camera_attributes", "attributes"), &World3D::set_camera_attributes);
	ClassDB::bind_method(D_METHOD("get_camera_attributes"), &World3D::get_camera_attributes);
	ClassDB::bind_method(D_METHOD("get_direct_space_state"), &World3D::get_direct_space_state);

	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "environment", PROPERTY_HINT_RESOURCE_TYPE, "Environment"), "set_environment", "get_environment");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "fallback_environment", PROPERTY_HINT_RESOURCE_TYPE, "Environment"), "set_fallback_environment", "get_fallback_environment");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "camera_attributes", PROPERTY_HINT_RESOURCE_TYPE, "CameraAttributesPractical,CameraAttributesPhysical"), "set_camera_attributes", "get_camera_attributes");
	ADD_PROPERTY(PropertyInfo(Variant::RID, "space", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "", "get_space");
	ADD_PROPERTY(PropertyInfo(Variant::RID, "navigation_map", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "", "get_navigation_map");
	ADD_PROPERTY(PropertyInfo(Variant::RID, "scenario", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "", "get_scenario");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "direct_space_state", PROPERTY_HINT_RESOURCE_TYPE, "PhysicsDirectSpaceState3D", PROPERTY_USAGE_NONE), "", "get_direct_space_state");
}

World3D::World3D() {
	// Without a rendering server (tools, tests) the world has no scenario.
	if (RenderingServer::get_singleton()) {
		scenario = RenderingServer::get_singleton()->scenario_create();
	}
}

World3D::~World3D() {
	// Each server object goes back to its server; one that is already gone
	// is reported and its object left to it.
	if (scenario.is_valid()) {
		ERR_FAIL_NULL(RenderingServer::get_singleton());
	}
	if (space.is_valid()) {
		ERR_FAIL_NULL(PhysicsServer3D::get_singleton());
	}
	if (navigation_map.is_valid()) {
		ERR_FAIL_NULL(NavigationServer3D::get_singleton());
	}
	if (scenario.is_valid()) {
		RenderingServer::get_singleton()->free_rid(scenario);
	}
	if (space.is_valid()) {
		PhysicsServer3D::get_singleton()->free_rid(space);
	}
	if (navigation_map.is_valid()) {
		NavigationServer3D::get_singleton()->free_rid(navigation_map);
	}
}
