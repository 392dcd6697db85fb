#pragma once

#include "core/io/resource.h"
#include "core/math/rect2.h"
#include "core/math/transform_2d.h"
#include "core/os/rw_lock.h"
#include "core/variant/typed_array.h"

// Geometry collected from a scene to bake a 2D navigation polygon from:
// walkable and blocking outlines and projected obstructions.
class NavigationMeshSourceGeometryData2D : public Resource {
	GDCLASS(NavigationMeshSourceGeometryData2D, Resource);

public:
	struct ProjectedObstruction {
		static constexpr uint32_t VERSION = 1;

		// x0, y0, x1, y1, ...
		Vector<float> vertices;
		bool carve = false;
	};

	// Open to the bake, which holds it shared while it reads the lists.
	mutable RWLock geometry_rwlock;

private:
	Vector<Vector<Vector2>> traversable_outlines;
	Vector<Vector<Vector2>> obstruction_outlines;
	Vector<ProjectedObstruction> _projected_obstructions;

	Rect2 bounds;
	bool bounds_dirty = true;

	static void _set_outlines(Vector<Vector<Vector2>> &r_list, const TypedArray<Vector<Vector2>> &p_array);
	static TypedArray<Vector<Vector2>> _outlines_to_array(const Vector<Vector<Vector2>> &p_list);
	static void _append_outlines(Vector<Vector<Vector2>> &r_list, const TypedArray<Vector<Vector2>> &p_array);

protected:
	static void _bind_methods();
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;

public:
	// From global space into the parse root's space; set by the parse step.
	Transform2D parse_root_transform;

	void clear();
	bool has_data();

	void _set_traversable_outlines(const Vector<Vector<Vector2>> &p_traversable_outlines);
	Vector<Vector<Vector2>> _get_traversable_outlines() const;
	void _add_traversable_outline(const Vector<Vector2> &p_shape_outline);
	void set_traversable_outlines(const TypedArray<Vector<Vector2>> &p_traversable_outlines);
	TypedArray<Vector<Vector2>> get_traversable_outlines() const;
	void append_traversable_outlines(const TypedArray<Vector<Vector2>> &p_traversable_outlines);
	void add_traversable_outline(const PackedVector2Array &p_shape_outline);

	void _set_obstruction_outlines(const Vector<Vector<Vector2>> &p_obstruction_outlines);
	Vector<Vector<Vector2>> _get_obstruction_outlines() const;
	void _add_obstruction_outline(const Vector<Vector2> &p_shape_outline);
	void set_obstruction_outlines(const TypedArray<Vector<Vector2>> &p_obstruction_outlines);
	TypedArray<Vector<Vector2>> get_obstruction_outlines() const;
	void append_obstruction_outlines(const TypedArray<Vector<Vector2>> &p_obstruction_outlines);
	void add_obstruction_outline(const PackedVector2Array &p_shape_outline);

	void add_projected_obstruction(const Vector<Vector2> &p_vertices, bool p_carve);
	void clear_projected_obstructions();
	void set_projected_obstructions(const Array &p_array);
	Array get_projected_obstructions() const;
	Vector<ProjectedObstruction> _get_projected_obstructions() const;

	void set_data(const Vector<Vector<Vector2>> &p_traversable_outlines, const Vector<Vector<Vector2>> &p_obstruction_outlines, Vector<ProjectedObstruction> &p_projected_obstructions);
	void get_data(Vector<Vector<Vector2>> &r_traversable_outlines, Vector<Vector<Vector2>> &r_obstruction_outlines, Vector<ProjectedObstruction> &r_projected_obstructions);

	void merge(const Ref<NavigationMeshSourceGeometryData2D> &p_other_geometry);

	Rect2 get_bounds();

	~NavigationMeshSourceGeometryData2D();
};
