#pragma once

#include "core/io/resource.h"
#include "core/math/aabb.h"
#include "core/os/rw_lock.h"

class ArrayMesh;
class Mesh;

// A baked 3D navigation mesh: vertices, polygons as index lists into them,
// and the settings a navigation server bakes it with.
class NavigationMesh : public Resource {
	GDCLASS(NavigationMesh, Resource);

public:
	enum SamplePartitionType : int {
		SAMPLE_PARTITION_WATERSHED = 0,
		SAMPLE_PARTITION_MONOTONE,
		SAMPLE_PARTITION_LAYERS,
		SAMPLE_PARTITION_MAX
	};

	enum ParsedGeometryType : int {
		PARSED_GEOMETRY_MESH_INSTANCES = 0,
		PARSED_GEOMETRY_STATIC_COLLIDERS,
		PARSED_GEOMETRY_BOTH,
		PARSED_GEOMETRY_MAX
	};

	enum SourceGeometryMode : int {
		SOURCE_GEOMETRY_ROOT_NODE_CHILDREN = 0,
		SOURCE_GEOMETRY_GROUPS_WITH_CHILDREN,
		SOURCE_GEOMETRY_GROUPS_EXPLICIT,
		SOURCE_GEOMETRY_MAX
	};

private:
	// Guards vertices and polygons only.
	RWLock rwlock;
	Vector<Vector3> vertices;
	Vector<Vector<int>> polygons;
	// An ArrayMesh, built on first request; held as a Resource so this header
	// needs no mesh type.
	Ref<Resource> debug_mesh;

	float cell_size = 0.25f;
	float cell_height = 0.25f;
	float border_size = 0.0f;
	float agent_height = 1.5f;
	float agent_radius = 0.5f;
	float agent_max_climb = 0.25f;
	float agent_max_slope = 45.0f;
	float region_min_size = 2.0f;
	float region_merge_size = 20.0f;
	float edge_max_length = 0.0f;
	float edge_max_error = 1.3f;
	float vertices_per_polygon = 6.0f;
	float detail_sample_distance = 6.0f;
	float detail_sample_max_error = 1.0f;

	SamplePartitionType partition_type = SAMPLE_PARTITION_WATERSHED;
	ParsedGeometryType parsed_geometry_type = PARSED_GEOMETRY_BOTH;
	uint32_t collision_mask = 0xFFFFFFFF;
	SourceGeometryMode source_geometry_mode = SOURCE_GEOMETRY_ROOT_NODE_CHILDREN;
	StringName source_group_name = "navigation_mesh_source_group";
	bool filter_low_hanging_obstacles = false;
	bool filter_ledge_spans = false;
	bool filter_walkable_low_height_spans = false;
	AABB filter_baking_aabb;
	Vector3 filter_baking_aabb_offset;

protected:
	static void _bind_methods();
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	void _validate_property(PropertyInfo &p_property) const;

	void _set_polygons(const Array &p_array);
	Array _get_polygons() const;

public:
	void set_sample_partition_type(SamplePartitionType p_value);
	SamplePartitionType get_sample_partition_type() const { return partition_type; }

	void set_parsed_geometry_type(ParsedGeometryType p_value);
	ParsedGeometryType get_parsed_geometry_type() const { return parsed_geometry_type; }

	void set_collision_mask(uint32_t p_mask) { collision_mask = p_mask; }
	uint32_t get_collision_mask() const { return collision_mask; }
	void set_collision_mask_value(int p_layer_number, bool p_value);
	bool get_collision_mask_value(int p_layer_number) const;

	void set_source_geometry_mode(SourceGeometryMode p_geometry_mode);
	SourceGeometryMode get_source_geometry_mode() const { return source_geometry_mode; }

	void set_source_group_name(const StringName &p_group_name) { source_group_name = p_group_name; }
	StringName get_source_group_name() const { return source_group_name; }

	void set_cell_size(float p_value);
	float get_cell_size() const { return cell_size; }
	void set_cell_height(float p_value);
	float get_cell_height() const { return cell_height; }
	void set_border_size(float p_value);
	float get_border_size() const { return border_size; }
	void set_agent_height(float p_value);
	float get_agent_height() const { return agent_height; }
	void set_agent_radius(float p_value);
	float get_agent_radius() const { return agent_radius; }
	void set_agent_max_climb(float p_value);
	float get_agent_max_climb() const { return agent_max_climb; }
	void set_agent_max_slope(float p_value);
	float get_agent_max_slope() const { return agent_max_slope; }
	void set_region_min_size(float p_value);
	float get_region_min_size() const { return region_min_size; }
	void set_region_merge_size(float p_value);
	float get_region_merge_size() const { return region_merge_size; }
	void set_edge_max_length(float p_value);
	float get_edge_max_length() const { return edge_max_length; }
	void set_edge_max_error(float p_value);
	float get_edge_max_error() const { return edge_max_error; }
	void set_vertices_per_polygon(float p_value);
	float get_vertices_per_polygon() const { return vertices_per_polygon; }
	void set_detail_sample_distance(float p_value);
	float get_detail_sample_distance() const { return detail_sample_distance; }
	void set_detail_sample_max_error(float p_value);
	float get_detail_sample_max_error() const { return detail_sample_max_error; }

	void set_filter_low_hanging_obstacles(bool p_value) { filter_low_hanging_obstacles = p_value; }
	bool get_filter_low_hanging_obstacles() const { return filter_low_hanging_obstacles; }
	void set_filter_ledge_spans(bool p_value) { filter_ledge_spans = p_value; }
	bool get_filter_ledge_spans() const { return filter_ledge_spans; }
	void set_filter_walkable_low_height_spans(bool p_value) { filter_walkable_low_height_spans = p_value; }
	bool get_filter_walkable_low_height_spans() const { return filter_walkable_low_height_spans; }

	void set_filter_baking_aabb(const AABB &p_aabb);
	AABB get_filter_baking_aabb() const { return filter_baking_aabb; }
	void set_filter_baking_aabb_offset(const Vector3 &p_aabb_offset);
	Vector3 get_filter_baking_aabb_offset() const { return filter_baking_aabb_offset; }

	void set_vertices(const Vector<Vector3> &p_vertices);
	Vector<Vector3> get_vertices() const;

	void set_polygons(const Vector<Vector<int>> &p_polygons);
	Vector<Vector<int>> get_polygons() const;

	void add_polygon(const Vector<int> &p_polygon);
	int get_polygon_count() const;
	Vector<int> get_polygon(int p_idx) const;
	void clear_polygons();
	void clear();

	// Every triangle of the mesh's indexed triangle surfaces becomes a polygon.
	void create_from_mesh(const Ref<Mesh> &p_mesh);
	// Faces (and edges, when the navigation server draws them) of the
	// polygons, built once and cached.
	Ref<ArrayMesh> get_debug_mesh();

	void set_data(const Vector<Vector3> &p_vertices, const Vector<Vector<int>> &p_polygons);
	void get_data(Vector<Vector3> &r_vertices, Vector<Vector<int>> &r_polygons) const;
};

VARIANT_ENUM_CAST(NavigationMesh::SamplePartitionType);
VARIANT_ENUM_CAST(NavigationMesh::ParsedGeometryType);
VARIANT_ENUM_CAST(NavigationMesh::SourceGeometryMode);
