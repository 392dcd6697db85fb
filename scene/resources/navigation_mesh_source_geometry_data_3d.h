#pragma once

#include "core/io/resource.h"
#include "core/math/aabb.h"
#include "core/math/transform_3d.h"
#include "core/os/rw_lock.h"

class Mesh;

// Geometry collected from a scene to bake a 3D navigation mesh from: a
// triangle soup and projected obstructions. Safe to fill and read from
// several threads.
class NavigationMeshSourceGeometryData3D : public Resource {
	GDCLASS(NavigationMeshSourceGeometryData3D, Resource);

public:
	struct ProjectedObstruction {
		static constexpr uint32_t VERSION = 1;

		PackedFloat32Array vertices;
		float elevation = 0.0f;
		float height = 0.0f;
		bool carve = false;
	};

private:
	mutable RWLock geometry_rwlock;

	PackedFloat32Array vertices;
	PackedInt32Array indices;
	Vector<ProjectedObstruction> _projected_obstructions;

	AABB bounds;
	bool bounds_dirty = true;

	// Callers hold the write lock.
	void _add_vertex(const Vector3 &p_vec3);
	void _add_faces(const PackedVector3Array &p_faces, const Transform3D &p_xform);
	void _add_mesh(const Ref<Mesh> &p_mesh, const Transform3D &p_xform);
	void _add_mesh_array(const Array &p_mesh_array, const Transform3D &p_xform);

protected:
	static void _bind_methods();
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;

public:
	// Local space of the parse root; set by the generator before parsing.
	Transform3D root_node_transform;

	void set_vertices(const Vector<float> &p_vertices);
	Vector<float> get_vertices() const;

	void set_indices(const Vector<int> &p_indices);
	Vector<int> get_indices() const;

	void append_arrays(const Vector<float> &p_vertices, const Vector<int> &p_indices);

	bool has_data();
	void clear();
	void clear_projected_obstructions();

	void add_mesh(const Ref<Mesh> &p_mesh, const Transform3D &p_xform);
	void add_mesh_array(const Array &p_mesh_array, const Transform3D &p_xform);
	void add_faces(const PackedVector3Array &p_faces, const Transform3D &p_xform);

	void merge(const Ref<NavigationMeshSourceGeometryData3D> &p_other_geometry);

	void add_projected_obstruction(const Vector<Vector3> &p_vertices, float p_elevation, float p_height, bool p_carve);
	Vector<ProjectedObstruction> _get_projected_obstructions() const;

	void set_projected_obstructions(const Array &p_array);
	Array get_projected_obstructions() const;

	AABB get_bounds();

	void set_data(const Vector<float> &p_vertices, const Vector<int> &p_indices, Vector<ProjectedObstruction> &p_projected_obstructions);
	void get_data(Vector<float> &r_vertices, Vector<int> &r_indices, Vector<ProjectedObstruction> &r_projected_obstructions);

	~NavigationMeshSourceGeometryData3D();
};
