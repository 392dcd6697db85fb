#pragma once

#include "core/object/class_db.h"
#include "core/variant/typed_array.h"
#include "servers/navigation_2d/navigation_geometry_parsers.h"

class NavigationMeshSourceGeometryData3D;
class NavigationPathQueryParameters3D;
class NavigationPathQueryResult3D;
class NavigationMesh;
class Node;
class StandardMaterial3D;

// A registered source of baking geometry: the callback turns scene nodes into baking input.
struct NavMeshGeometryParser3D {
	RID self;
	Callable callback;
};

// The 3D navigation server interface, with the shared debug drawing state
// and the registry of source geometry parsers.
class NavigationServer3D : public Object {
	GDCLASS(NavigationServer3D, Object);

	static NavigationServer3D *singleton;

	bool debug_enabled = false;
	bool debug_navigation_enabled = false;
	bool navigation_debug_dirty = true;
	bool debug_avoidance_enabled = false;
	bool avoidance_debug_dirty = true;

	Color debug_navigation_edge_connection_color = Color(1.0, 0.0, 1.0, 1.0);
	Color debug_navigation_geometry_face_color = Color(0.5, 1.0, 1.0, 0.4);
	Color debug_navigation_geometry_face_disabled_color = Color(0.5, 0.5, 0.5, 0.4);
	Color debug_navigation_link_connection_color = Color(1.0, 0.5, 1.0, 1.0);
	Color debug_navigation_link_connection_disabled_color = Color(0.5, 0.5, 0.5, 1.0);
	Color debug_navigation_geometry_edge_color = Color(0.5, 1.0, 1.0, 1.0);
	Color debug_navigation_geometry_edge_disabled_color = Color(0.5, 0.5, 0.5, 1.0);
	bool debug_navigation_enable_edge_connections = true;
	bool debug_navigation_enable_geometry_face_random_color = true;
	bool debug_navigation_enable_edge_lines = true;
	Color debug_navigation_agent_path_color = Color(1.0, 0.0, 0.0, 1.0);
	bool debug_navigation_enable_agent_paths = true;
	real_t debug_navigation_agent_path_point_size = 4.0;
	bool debug_navigation_avoidance_enable_agents_radius = true;
	bool debug_navigation_avoidance_enable_obstacles_radius = true;
	Color debug_navigation_avoidance_agents_radius_color = Color(1.0, 1.0, 0.0, 0.25);
	Color debug_navigation_avoidance_obstacles_radius_color = Color(1.0, 0.5, 0.0, 0.25);
	Color debug_navigation_avoidance_static_obstacle_pushin_face_color = Color(1.0, 0.0, 0.0, 0.0);
	Color debug_navigation_avoidance_static_obstacle_pushout_face_color = Color(1.0, 1.0, 0.0, 0.5);
	Color debug_navigation_avoidance_static_obstacle_pushin_edge_color = Color(1.0, 0.0, 0.0, 1.0);
	Color debug_navigation_avoidance_static_obstacle_pushout_edge_color = Color(1.0, 1.0, 0.0, 1.0);
	bool debug_navigation_avoidance_enable_obstacles_static = true;
	bool debug_navigation_enable_link_connections = true;
	bool debug_navigation_enable_edge_connections_xray = true;
	bool debug_navigation_enable_edge_lines_xray = true;
	bool debug_navigation_enable_link_connections_xray = true;
	bool debug_navigation_enable_agent_paths_xray = true;

	Ref<StandardMaterial3D> debug_navigation_geometry_edge_material;
	Ref<StandardMaterial3D> debug_navigation_geometry_face_material;
	Ref<StandardMaterial3D> debug_navigation_geometry_edge_disabled_material;
	Ref<StandardMaterial3D> debug_navigation_geometry_face_disabled_material;
	Ref<StandardMaterial3D> debug_navigation_edge_connections_material;
	Ref<StandardMaterial3D> debug_navigation_link_connections_material;
	Ref<StandardMaterial3D> debug_navigation_link_connections_disabled_material;
	Ref<StandardMaterial3D> debug_navigation_avoidance_agents_radius_material;
	Ref<StandardMaterial3D> debug_navigation_avoidance_obstacles_radius_material;
	Ref<StandardMaterial3D> debug_navigation_avoidance_static_obstacle_pushin_face_material;
	Ref<StandardMaterial3D> debug_navigation_avoidance_static_obstacle_pushout_face_material;
	Ref<StandardMaterial3D> debug_navigation_avoidance_static_obstacle_pushin_edge_material;
	Ref<StandardMaterial3D> debug_navigation_avoidance_static_obstacle_pushout_edge_material;
	Ref<StandardMaterial3D> debug_navigation_agent_path_line_material;
	Ref<StandardMaterial3D> debug_navigation_agent_path_point_material;

	void _emit_navigation_debug_changed_signal();
	void _emit_avoidance_debug_changed_signal();
	void _define_settings();
	void _move_legacy_settings();

protected:
	static void _bind_methods();
	static void _bind_object_methods();
	static void _bind_compatibility_methods();
	void _query_path_bind_compat_100129(const Ref<NavigationPathQueryParameters3D> &p_parameters, const Ref<NavigationPathQueryResult3D> &p_result);

	// Shared by every instance; the implementation hands its list to the baking generator.
	static NavigationGeometryParsers<NavMeshGeometryParser3D> geometry_parsers;

public:
	enum ProcessInfo : int {
		INFO_ACTIVE_MAPS,
		INFO_REGION_COUNT,
		INFO_AGENT_COUNT,
		INFO_LINK_COUNT,
		INFO_POLYGON_COUNT,
		INFO_EDGE_COUNT,
		INFO_EDGE_MERGE_COUNT,
		INFO_EDGE_CONNECTION_COUNT,
		INFO_EDGE_FREE_COUNT,
		INFO_OBSTACLE_COUNT,
	};

	static NavigationServer3D *get_singleton() { return singleton; }

	virtual TypedArray<RID> get_maps() const = 0;
	virtual RID map_create() = 0;
	virtual void map_set_active(RID p_map, bool p_active) = 0;
	virtual bool map_is_active(RID p_map) const = 0;
	virtual void map_set_up(RID p_map, Vector3 p_up) = 0;
	virtual Vector3 map_get_up(RID p_map) const = 0;
	virtual void map_set_cell_size(RID p_map, real_t p_cell_size) = 0;
	virtual real_t map_get_cell_size(RID p_map) const = 0;
	virtual void map_set_cell_height(RID p_map, real_t p_cell_height) = 0;
	virtual real_t map_get_cell_height(RID p_map) const = 0;
	virtual void map_set_merge_rasterizer_cell_scale(RID p_map, float p_scale) = 0;
	virtual float map_get_merge_rasterizer_cell_scale(RID p_map) const = 0;
	virtual void map_set_use_edge_connections(RID p_map, bool p_enabled) = 0;
	virtual bool map_get_use_edge_connections(RID p_map) const = 0;
	virtual void map_set_edge_connection_margin(RID p_map, real_t p_margin) = 0;
	virtual real_t map_get_edge_connection_margin(RID p_map) const = 0;
	virtual void map_set_link_connection_radius(RID p_map, real_t p_radius) = 0;
	virtual real_t map_get_link_connection_radius(RID p_map) const = 0;
	virtual Vector<Vector3> map_get_path(RID p_map, Vector3 p_origin, Vector3 p_destination, bool p_optimize, uint32_t p_navigation_layers = 1) = 0;
	virtual Vector3 map_get_closest_point_to_segment(RID p_map, const Vector3 &p_start, const Vector3 &p_end, bool p_use_collision = false) const = 0;
	virtual Vector3 map_get_closest_point(RID p_map, const Vector3 &p_to_point) const = 0;
	virtual Vector3 map_get_closest_point_normal(RID p_map, const Vector3 &p_to_point) const = 0;
	virtual RID map_get_closest_point_owner(RID p_map, const Vector3 &p_to_point) const = 0;
	virtual TypedArray<RID> map_get_links(RID p_map) const = 0;
	virtual TypedArray<RID> map_get_regions(RID p_map) const = 0;
	virtual TypedArray<RID> map_get_agents(RID p_map) const = 0;
	virtual TypedArray<RID> map_get_obstacles(RID p_map) const = 0;
	virtual void map_force_update(RID p_map) = 0;
	virtual uint32_t map_get_iteration_id(RID p_map) const = 0;
	virtual void map_set_use_async_iterations(RID p_map, bool p_enabled) = 0;
	virtual bool map_get_use_async_iterations(RID p_map) const = 0;
	virtual Vector3 map_get_random_point(RID p_map, uint32_t p_navigation_layers, bool p_uniformly) const = 0;
	virtual RID region_create() = 0;
	virtual uint32_t region_get_iteration_id(RID p_region) const = 0;
	virtual void region_set_use_async_iterations(RID p_region, bool p_enabled) = 0;
	virtual bool region_get_use_async_iterations(RID p_region) const = 0;
	virtual void region_set_enabled(RID p_region, bool p_enabled) = 0;
	virtual bool region_get_enabled(RID p_region) const = 0;
	virtual void region_set_use_edge_connections(RID p_region, bool p_enabled) = 0;
	virtual bool region_get_use_edge_connections(RID p_region) const = 0;
	virtual void region_set_enter_cost(RID p_region, real_t p_enter_cost) = 0;
	virtual real_t region_get_enter_cost(RID p_region) const = 0;
	virtual void region_set_travel_cost(RID p_region, real_t p_travel_cost) = 0;
	virtual real_t region_get_travel_cost(RID p_region) const = 0;
	virtual void region_set_owner_id(RID p_region, ObjectID p_owner_id) = 0;
	virtual ObjectID region_get_owner_id(RID p_region) const = 0;
	virtual bool region_owns_point(RID p_region, const Vector3 &p_point) const = 0;
	virtual void region_set_map(RID p_region, RID p_map) = 0;
	virtual RID region_get_map(RID p_region) const = 0;
	virtual void region_set_navigation_layers(RID p_region, uint32_t p_navigation_layers) = 0;
	virtual uint32_t region_get_navigation_layers(RID p_region) const = 0;
	virtual void region_set_transform(RID p_region, Transform3D p_transform) = 0;
	virtual Transform3D region_get_transform(RID p_region) const = 0;
	virtual void region_set_navigation_mesh(RID p_region, const Ref<NavigationMesh> &p_navigation_mesh) = 0;
	virtual void region_bake_navigation_mesh(const Ref<NavigationMesh> &p_navigation_mesh, Node *p_root_node) = 0;
	virtual int region_get_connections_count(RID p_region) const = 0;
	virtual Vector3 region_get_connection_pathway_start(RID p_region, int p_connection) const = 0;
	virtual Vector3 region_get_connection_pathway_end(RID p_region, int p_connection) const = 0;
	virtual Vector3 region_get_closest_point_to_segment(RID p_region, const Vector3 &p_start, const Vector3 &p_end, bool p_use_collision = false) const = 0;
	virtual Vector3 region_get_closest_point(RID p_region, const Vector3 &p_to_point) const = 0;
	virtual Vector3 region_get_closest_point_normal(RID p_region, const Vector3 &p_to_point) const = 0;
	virtual Vector3 region_get_random_point(RID p_region, uint32_t p_navigation_layers, bool p_uniformly) const = 0;
	virtual AABB region_get_bounds(RID p_region) const = 0;
	virtual RID link_create() = 0;
	virtual uint32_t link_get_iteration_id(RID p_link) const = 0;
	virtual void link_set_map(RID p_link, RID p_map) = 0;
	virtual RID link_get_map(RID p_link) const = 0;
	virtual void link_set_enabled(RID p_link, bool p_enabled) = 0;
	virtual bool link_get_enabled(RID p_link) const = 0;
	virtual void link_set_bidirectional(RID p_link, bool p_bidirectional) = 0;
	virtual bool link_is_bidirectional(RID p_link) const = 0;
	virtual void link_set_navigation_layers(RID p_link, uint32_t p_navigation_layers) = 0;
	virtual uint32_t link_get_navigation_layers(RID p_link) const = 0;
	virtual void link_set_start_position(RID p_link, Vector3 p_position) = 0;
	virtual Vector3 link_get_start_position(RID p_link) const = 0;
	virtual void link_set_end_position(RID p_link, Vector3 p_position) = 0;
	virtual Vector3 link_get_end_position(RID p_link) const = 0;
	virtual void link_set_enter_cost(RID p_link, real_t p_enter_cost) = 0;
	virtual real_t link_get_enter_cost(RID p_link) const = 0;
	virtual void link_set_travel_cost(RID p_link, real_t p_travel_cost) = 0;
	virtual real_t link_get_travel_cost(RID p_link) const = 0;
	virtual void link_set_owner_id(RID p_link, ObjectID p_owner_id) = 0;
	virtual ObjectID link_get_owner_id(RID p_link) const = 0;
	virtual RID agent_create() = 0;
	virtual void agent_set_map(RID p_agent, RID p_map) = 0;
	virtual RID agent_get_map(RID p_agent) const = 0;
	virtual void agent_set_paused(RID p_agent, bool p_paused) = 0;
	virtual bool agent_get_paused(RID p_agent) const = 0;
	virtual void agent_set_avoidance_enabled(RID p_agent, bool p_enabled) = 0;
	virtual bool agent_get_avoidance_enabled(RID p_agent) const = 0;
	virtual void agent_set_use_3d_avoidance(RID p_agent, bool p_enabled) = 0;
	virtual bool agent_get_use_3d_avoidance(RID p_agent) const = 0;
	virtual void agent_set_neighbor_distance(RID p_agent, real_t p_distance) = 0;
	virtual real_t agent_get_neighbor_distance(RID p_agent) const = 0;
	virtual void agent_set_max_neighbors(RID p_agent, int p_count) = 0;
	virtual int agent_get_max_neighbors(RID p_agent) const = 0;
	virtual void agent_set_time_horizon_agents(RID p_agent, real_t p_time_horizon) = 0;
	virtual real_t agent_get_time_horizon_agents(RID p_agent) const = 0;
	virtual void agent_set_time_horizon_obstacles(RID p_agent, real_t p_time_horizon) = 0;
	virtual real_t agent_get_time_horizon_obstacles(RID p_agent) const = 0;
	virtual void agent_set_radius(RID p_agent, real_t p_radius) = 0;
	virtual real_t agent_get_radius(RID p_agent) const = 0;
	virtual void agent_set_height(RID p_agent, real_t p_height) = 0;
	virtual real_t agent_get_height(RID p_agent) const = 0;
	virtual void agent_set_max_speed(RID p_agent, real_t p_max_speed) = 0;
	virtual real_t agent_get_max_speed(RID p_agent) const = 0;
	virtual void agent_set_velocity_forced(RID p_agent, Vector3 p_velocity) = 0;
	virtual void agent_set_velocity(RID p_agent, Vector3 p_velocity) = 0;
	virtual Vector3 agent_get_velocity(RID p_agent) const = 0;
	virtual void agent_set_position(RID p_agent, Vector3 p_position) = 0;
	virtual Vector3 agent_get_position(RID p_agent) const = 0;
	virtual bool agent_is_map_changed(RID p_agent) const = 0;
	virtual void agent_set_avoidance_callback(RID p_agent, Callable p_callback) = 0;
	virtual bool agent_has_avoidance_callback(RID p_agent) const = 0;
	virtual void agent_set_avoidance_layers(RID p_agent, uint32_t p_layers) = 0;
	virtual uint32_t agent_get_avoidance_layers(RID p_agent) const = 0;
	virtual void agent_set_avoidance_mask(RID p_agent, uint32_t p_mask) = 0;
	virtual uint32_t agent_get_avoidance_mask(RID p_agent) const = 0;
	virtual void agent_set_avoidance_priority(RID p_agent, real_t p_priority) = 0;
	virtual real_t agent_get_avoidance_priority(RID p_agent) const = 0;
	virtual RID obstacle_create() = 0;
	virtual void obstacle_set_map(RID p_obstacle, RID p_map) = 0;
	virtual RID obstacle_get_map(RID p_obstacle) const = 0;
	virtual void obstacle_set_paused(RID p_obstacle, bool p_paused) = 0;
	virtual bool obstacle_get_paused(RID p_obstacle) const = 0;
	virtual void obstacle_set_avoidance_enabled(RID p_obstacle, bool p_enabled) = 0;
	virtual bool obstacle_get_avoidance_enabled(RID p_obstacle) const = 0;
	virtual void obstacle_set_use_3d_avoidance(RID p_obstacle, bool p_enabled) = 0;
	virtual bool obstacle_get_use_3d_avoidance(RID p_obstacle) const = 0;
	virtual void obstacle_set_radius(RID p_obstacle, real_t p_radius) = 0;
	virtual real_t obstacle_get_radius(RID p_obstacle) const = 0;
	virtual void obstacle_set_height(RID p_obstacle, real_t p_height) = 0;
	virtual real_t obstacle_get_height(RID p_obstacle) const = 0;
	virtual void obstacle_set_velocity(RID p_obstacle, Vector3 p_velocity) = 0;
	virtual Vector3 obstacle_get_velocity(RID p_obstacle) const = 0;
	virtual void obstacle_set_position(RID p_obstacle, Vector3 p_position) = 0;
	virtual Vector3 obstacle_get_position(RID p_obstacle) const = 0;
	virtual void obstacle_set_vertices(RID p_obstacle, const Vector<Vector3> &p_vertices) = 0;
	virtual Vector<Vector3> obstacle_get_vertices(RID p_obstacle) const = 0;
	virtual void obstacle_set_avoidance_layers(RID p_obstacle, uint32_t p_layers) = 0;
	virtual uint32_t obstacle_get_avoidance_layers(RID p_obstacle) const = 0;
	virtual void query_path(const Ref<NavigationPathQueryParameters3D> &p_parameters, const Ref<NavigationPathQueryResult3D> &p_result, const Callable &p_callback = Callable()) = 0;
	virtual void parse_source_geometry_data(const Ref<NavigationMesh> &p_navigation_mesh, const Ref<NavigationMeshSourceGeometryData3D> &p_source_geometry_data, Node *p_root_node, const Callable &p_callback = Callable()) = 0;
	virtual void bake_from_source_geometry_data(const Ref<NavigationMesh> &p_navigation_mesh, const Ref<NavigationMeshSourceGeometryData3D> &p_source_geometry_data, const Callable &p_callback = Callable()) = 0;
	virtual void bake_from_source_geometry_data_async(const Ref<NavigationMesh> &p_navigation_mesh, const Ref<NavigationMeshSourceGeometryData3D> &p_source_geometry_data, const Callable &p_callback = Callable()) = 0;
	virtual bool is_baking_navigation_mesh(const Ref<NavigationMesh> &p_navigation_mesh) const = 0;
	virtual String get_baking_navigation_mesh_state_msg(const Ref<NavigationMesh> &p_navigation_mesh) const = 0;
	virtual RID source_geometry_parser_create() = 0;
	virtual void source_geometry_parser_set_callback(RID p_parser, const Callable &p_callback) = 0;
	virtual Vector<Vector3> simplify_path(const Vector<Vector3> &p_path, real_t p_epsilon) = 0;
	virtual void set_active(bool p_active) = 0;
	virtual void process(double p_delta_time) = 0;
	virtual void physics_process(double p_delta_time) = 0;
	virtual void init() = 0;
	virtual void sync() = 0;
	virtual void finish() = 0;
	virtual void free_rid(RID p_rid) = 0;
	virtual int get_process_info(ProcessInfo p_process_info) const = 0;

	void set_debug_enabled(bool p_enabled);
	bool get_debug_enabled() const { return debug_enabled; }

	void set_debug_navigation_enabled(bool p_enabled);
	bool get_debug_navigation_enabled() const { return debug_navigation_enabled; }

	void set_debug_avoidance_enabled(bool p_enabled);
	bool get_debug_avoidance_enabled() const { return debug_avoidance_enabled; }

	void set_debug_navigation_edge_connection_color(const Color &p_value);
	Color get_debug_navigation_edge_connection_color() const { return debug_navigation_edge_connection_color; }
	void set_debug_navigation_geometry_face_color(const Color &p_value);
	Color get_debug_navigation_geometry_face_color() const { return debug_navigation_geometry_face_color; }
	void set_debug_navigation_geometry_face_disabled_color(const Color &p_value);
	Color get_debug_navigation_geometry_face_disabled_color() const { return debug_navigation_geometry_face_disabled_color; }
	void set_debug_navigation_link_connection_color(const Color &p_value);
	Color get_debug_navigation_link_connection_color() const { return debug_navigation_link_connection_color; }
	void set_debug_navigation_link_connection_disabled_color(const Color &p_value);
	Color get_debug_navigation_link_connection_disabled_color() const { return debug_navigation_link_connection_disabled_color; }
	void set_debug_navigation_geometry_edge_color(const Color &p_value);
	Color get_debug_navigation_geometry_edge_color() const { return debug_navigation_geometry_edge_color; }
	void set_debug_navigation_geometry_edge_disabled_color(const Color &p_value);
	Color get_debug_navigation_geometry_edge_disabled_color() const { return debug_navigation_geometry_edge_disabled_color; }
	void set_debug_navigation_enable_edge_connections(bool p_value);
	bool get_debug_navigation_enable_edge_connections() const { return debug_navigation_enable_edge_connections; }
	void set_debug_navigation_enable_geometry_face_random_color(bool p_value);
	bool get_debug_navigation_enable_geometry_face_random_color() const { return debug_navigation_enable_geometry_face_random_color; }
	void set_debug_navigation_enable_edge_lines(bool p_value);
	bool get_debug_navigation_enable_edge_lines() const { return debug_navigation_enable_edge_lines; }
	void set_debug_navigation_agent_path_color(const Color &p_value);
	Color get_debug_navigation_agent_path_color() const { return debug_navigation_agent_path_color; }
	void set_debug_navigation_enable_agent_paths(bool p_value);
	bool get_debug_navigation_enable_agent_paths() const { return debug_navigation_enable_agent_paths; }
	void set_debug_navigation_agent_path_point_size(real_t p_value);
	real_t get_debug_navigation_agent_path_point_size() const { return debug_navigation_agent_path_point_size; }
	void set_debug_navigation_avoidance_enable_agents_radius(bool p_value);
	bool get_debug_navigation_avoidance_enable_agents_radius() const { return debug_navigation_avoidance_enable_agents_radius; }
	void set_debug_navigation_avoidance_enable_obstacles_radius(bool p_value);
	bool get_debug_navigation_avoidance_enable_obstacles_radius() const { return debug_navigation_avoidance_enable_obstacles_radius; }
	void set_debug_navigation_avoidance_agents_radius_color(const Color &p_value);
	Color get_debug_navigation_avoidance_agents_radius_color() const { return debug_navigation_avoidance_agents_radius_color; }
	void set_debug_navigation_avoidance_obstacles_radius_color(const Color &p_value);
	Color get_debug_navigation_avoidance_obstacles_radius_color() const { return debug_navigation_avoidance_obstacles_radius_color; }
	void set_debug_navigation_avoidance_static_obstacle_pushin_face_color(const Color &p_value);
	Color get_debug_navigation_avoidance_static_obstacle_pushin_face_color() const { return debug_navigation_avoidance_static_obstacle_pushin_face_color; }
	void set_debug_navigation_avoidance_static_obstacle_pushout_face_color(const Color &p_value);
	Color get_debug_navigation_avoidance_static_obstacle_pushout_face_color() const { return debug_navigation_avoidance_static_obstacle_pushout_face_color; }
	void set_debug_navigation_avoidance_static_obstacle_pushin_edge_color(const Color &p_value);
	Color get_debug_navigation_avoidance_static_obstacle_pushin_edge_color() const { return debug_navigation_avoidance_static_obstacle_pushin_edge_color; }
	void set_debug_navigation_avoidance_static_obstacle_pushout_edge_color(const Color &p_value);
	Color get_debug_navigation_avoidance_static_obstacle_pushout_edge_color() const { return debug_navigation_avoidance_static_obstacle_pushout_edge_color; }
	void set_debug_navigation_avoidance_enable_obstacles_static(bool p_value);
	bool get_debug_navigation_avoidance_enable_obstacles_static() const { return debug_navigation_avoidance_enable_obstacles_static; }
	void set_debug_navigation_enable_link_connections(bool p_value);
	bool get_debug_navigation_enable_link_connections() const { return debug_navigation_enable_link_connections; }
	void set_debug_navigation_enable_edge_connections_xray(bool p_value);
	bool get_debug_navigation_enable_edge_connections_xray() const { return debug_navigation_enable_edge_connections_xray; }
	void set_debug_navigation_enable_edge_lines_xray(bool p_value);
	bool get_debug_navigation_enable_edge_lines_xray() const { return debug_navigation_enable_edge_lines_xray; }
	void set_debug_navigation_enable_link_connections_xray(bool p_value);
	bool get_debug_navigation_enable_link_connections_xray() const { return debug_navigation_enable_link_connections_xray; }
	void set_debug_navigation_enable_agent_paths_xray(bool p_value);
	bool get_debug_navigation_enable_agent_paths_xray() const { return debug_navigation_enable_agent_paths_xray; }

	// Debug materials, built on first request and shared afterwards.
	Ref<StandardMaterial3D> get_debug_navigation_geometry_face_material();
	Ref<StandardMaterial3D> get_debug_navigation_geometry_edge_material();
	Ref<StandardMaterial3D> get_debug_navigation_geometry_face_disabled_material();
	Ref<StandardMaterial3D> get_debug_navigation_geometry_edge_disabled_material();
	Ref<StandardMaterial3D> get_debug_navigation_edge_connections_material();
	Ref<StandardMaterial3D> get_debug_navigation_link_connections_material();
	Ref<StandardMaterial3D> get_debug_navigation_link_connections_disabled_material();
	Ref<StandardMaterial3D> get_debug_navigation_agent_path_line_material();
	Ref<StandardMaterial3D> get_debug_navigation_agent_path_point_material();
	Ref<StandardMaterial3D> get_debug_navigation_avoidance_agents_radius_material();
	Ref<StandardMaterial3D> get_debug_navigation_avoidance_obstacles_radius_material();
	Ref<StandardMaterial3D> get_debug_navigation_avoidance_static_obstacle_pushin_face_material();
	Ref<StandardMaterial3D> get_debug_navigation_avoidance_static_obstacle_pushout_face_material();
	Ref<StandardMaterial3D> get_debug_navigation_avoidance_static_obstacle_pushin_edge_material();
	Ref<StandardMaterial3D> get_debug_navigation_avoidance_static_obstacle_pushout_edge_material();

	NavigationServer3D();
	~NavigationServer3D() override;
};

VARIANT_ENUM_CAST(NavigationServer3D::ProcessInfo);
