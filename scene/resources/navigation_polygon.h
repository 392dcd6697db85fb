#pragma once

#include "core/io/resource.h"
#include "core/math/rect2.h"
#include "core/os/mutex.h"
#include "core/os/rw_lock.h"
#include "core/variant/typed_array.h"

class NavigationMesh;

// One 2D navigation mesh (vertices and convex polygons as index lists), the
// outlines it can be made from, and the settings it is baked with.
class NavigationPolygon : public Resource {
	GDCLASS(NavigationPolygon, Resource);

public:
	enum SamplePartitionType : int {
		SAMPLE_PARTITION_CONVEX_PARTITION = 0,
		SAMPLE_PARTITION_TRIANGULATE,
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
	// Guards vertices, polygons, outlines and the rectangle cache.
	mutable RWLock rwlock;
	Vector<Vector2> vertices;
	Vector<Vector<int>> polygons;
	Vector<Vector<Vector2>> outlines;
	mutable Rect2 item_rect;
	mutable bool rect_cache_dirty = true;

	// Taken after rwlock, never before.
	mutable Mutex navigation_mesh_generation;
	mutable Ref<NavigationMesh> navigation_mesh;

	real_t cell_size = 1.0;
	real_t border_size = 0.0;
	Rect2 baking_rect;
	Vector2 baking_rect_offset;
	real_t agent_radius = 10.0;
	SamplePartitionType partition_type = SAMPLE_PARTITION_CONVEX_PARTITION;
	ParsedGeometryType parsed_geometry_type = PARSED_GEOMETRY_BOTH;
	uint32_t parsed_collision_mask = 0xFFFFFFFF;
	SourceGeometryMode source_geometry_mode = SOURCE_GEOMETRY_ROOT_NODE_CHILDREN;
	StringName source_geometry_group_name = "navigation_polygon_source_geometry_group";

	// Callers hold the write lock.
	void _drop_navigation_mesh();

protected:
	static void _bind_methods();
	void _validate_property(PropertyInfo &p_property) const;

	void _set_polygons(const TypedArray<Vector<int32_t>> &p_array);
	TypedArray<Vector<int32_t>> _get_polygons() const;
	void _set_outlines(const TypedArray<Vector<Vector2>> &p_array);
	TypedArray<Vector<Vector2>> _get_outlines() const;

public:
	Rect2 _edit_get_rect() const;
	bool _edit_is_selected_on_click(const Point2 &p_point, double p_tolerance) const;

	void set_vertices(const Vector<Vector2> &p_vertices);
	Vector<Vector2> get_vertices() const;

	void add_polygon(const Vector<int> &p_polygon);
	int get_polygon_count() const;
	Vector<int> get_polygon(int p_idx);
	void clear_polygons();
	void clear();

	void set_polygons(const Vector<Vector<int>> &p_polygons);
	Vector<Vector<int>> get_polygons() const;

	void set_data(const Vector<Vector2> &p_vertices, const Vector<Vector<int>> &p_polygons);
	void set_data(const Vector<Vector2> &p_vertices, const Vector<Vector<int>> &p_polygons, const Vector<Vector<Vector2>> &p_outlines);
	void get_data(Vector<Vector2> &r_vertices, Vector<Vector<int>> &r_polygons);
	void get_data(Vector<Vector2> &r_vertices, Vector<Vector<int>> &r_polygons, Vector<Vector<Vector2>> &r_outlines);

	void add_outline(const Vector<Vector2> &p_outline);
	void add_outline_at_index(const Vector<Vector2> &p_outline, int p_index);
	int get_outline_count() const;
	void set_outline(int p_idx, const Vector<Vector2> &p_outline);
	Vector<Vector2> get_outline(int p_idx) const;
	void remove_outline(int p_idx);
	void clear_outlines();
	void set_outlines(const Vector<Vector<Vector2>> &p_outlines);
	Vector<Vector<Vector2>> get_outlines() const;

	// The mesh in the 3D x-z plane; shared until vertices or polygons change.
	Ref<NavigationMesh> get_navigation_mesh();

	void set_cell_size(real_t p_cell_size);
	real_t get_cell_size() const { return cell_size; }
	void set_border_size(real_t p_value);
	real_t get_border_size() const { return border_size; }
	void set_agent_radius(real_t p_value);
	real_t get_agent_radius() const { return agent_radius; }
	void set_baking_rect(const Rect2 &p_rect);
	Rect2 get_baking_rect() const { return baking_rect; }
	void set_baking_rect_offset(const Vector2 &p_rect_offset);
	Vector2 get_baking_rect_offset() const { return baking_rect_offset; }

	void set_sample_partition_type(SamplePartitionType p_value);
	SamplePartitionType get_sample_partition_type() const { return partition_type; }
	void set_parsed_geometry_type(ParsedGeometryType p_geometry_type);
	ParsedGeometryType get_parsed_geometry_type() const { return parsed_geometry_type; }
	void set_parsed_collision_mask(uint32_t p_mask) { parsed_collision_mask = p_mask; }
	uint32_t get_parsed_collision_mask() const { return parsed_collision_mask; }
	void set_parsed_collision_mask_value(int p_layer_number, bool p_value);
	bool get_parsed_collision_mask_value(int p_layer_number) const;
	void set_source_geometry_mode(SourceGeometryMode p_geometry_mode);
	SourceGeometryMode get_source_geometry_mode() const { return source_geometry_mode; }
	void set_source_geometry_group_name(const StringName &p_group_name) { source_geometry_group_name = p_group_name; }
	StringName get_source_geometry_group_name() const { return source_geometry_group_name; }
};

VARIANT_ENUM_CAST(NavigationPolygon::SamplePartitionType);
VARIANT_ENUM_CAST(NavigationPolygon::ParsedGeometryType);
VARIANT_ENUM_CAST(NavigationPolygon::SourceGeometryMode);
