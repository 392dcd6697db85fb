#pragma once

#include "core/math/aabb.h"
#include "core/math/face3.h"
#include "core/math/plane.h"
#include "core/math/vector3.h"
#include "core/object/ref_counted.h"
#include "core/templates/vector.h"

#include <cstdint>

// A triangle soup with shared vertices and a static bounding-volume tree,
// built once and then only read: ray, segment and containment queries may
// run concurrently on a built mesh.
class TriangleMesh : public RefCounted {
	GDCLASS(TriangleMesh, RefCounted);

public:
	struct Triangle {
		Vector3 normal;
		int32_t indices[3] = { 0, 0, 0 };
		int32_t surface_index = 0;
	};

	// Tree node: leaves first (one per triangle), then internal nodes; the
	// root is the last node.
	struct BVH {
		AABB aabb;
		Vector3 center; // Centre of the box.
		int32_t left = -1;
		int32_t right = -1;
		int32_t face_index = -1; // The triangle of a leaf, -1 for an internal node.
	};

	// Node index bits of a query stack entry; the top three bits hold its state.
	static constexpr uint32_t MAX_NODES = (1u << 29) - 1;

private:
	Vector<Triangle> triangles;
	Vector<Vector3> vertices;
	Vector<BVH> bvh;
	int32_t max_depth = 0;
	bool valid = false;

	struct BVHCmpX {
		bool operator()(const BVH *p_left, const BVH *p_right) const { return p_left->center.x < p_right->center.x; }
	};
	struct BVHCmpY {
		bool operator()(const BVH *p_left, const BVH *p_right) const { return p_left->center.y < p_right->center.y; }
	};
	struct BVHCmpZ {
		bool operator()(const BVH *p_left, const BVH *p_right) const { return p_left->center.z < p_right->center.z; }
	};

	int32_t _create_bvh(BVH *p_bvh, BVH **p_bb, int32_t p_from, int32_t p_size, int32_t p_depth, int32_t &r_max_depth, int32_t &r_max_alloc);

	bool _intersect(const Vector3 &p_begin, const Vector3 &p_to, bool p_segment, Vector3 &r_point, Vector3 &r_normal, int32_t *r_surf_index, int32_t *r_face_index) const;

protected:
	static void _bind_methods();

public:
	bool is_valid() const { return valid; }

	// The hit nearest to p_begin; r_normal faces against the segment.
	bool intersect_segment(const Vector3 &p_begin, const Vector3 &p_end, Vector3 &r_point, Vector3 &r_normal, int32_t *r_surf_index = nullptr, int32_t *r_face_index = nullptr) const;
	bool intersect_ray(const Vector3 &p_begin, const Vector3 &p_dir, Vector3 &r_point, Vector3 &r_normal, int32_t *r_surf_index = nullptr, int32_t *r_face_index = nullptr) const;
	// True when every triangle, scaled about the origin, lies behind every plane.
	bool inside_convex_shape(const Plane *p_planes, int p_plane_count, const Vector3 *p_points, int p_point_count, Vector3 p_scale = Vector3(1, 1, 1)) const;

	Vector<Face3> get_faces() const;
	void get_indices(Vector<int32_t> *r_indices) const;
	const Vector<Triangle> &get_triangles() const { return triangles; }
	const Vector<Vector3> &get_vertices() const { return vertices; }
	const Vector<BVH> &get_bvh() const { return bvh; }
	int32_t get_max_depth() const { return max_depth; }

	// p_faces holds three points per triangle; p_surface_indices is empty or
	// holds one entry per triangle.
	void create(const Vector<Vector3> &p_faces, const Vector<int32_t> &p_surface_indices = Vector<int32_t>());

	// Script-facing forms.
	bool create_from_faces(const Vector<Vector3> &p_faces);
	Vector<Vector3> get_faces_scriptwrap() const;
	// "position", "normal" and "face_index" of the nearest hit; empty on a miss.
	Dictionary intersect_segment_scriptwrap(const Vector3 &p_begin, const Vector3 &p_end) const;
	Dictionary intersect_ray_scriptwrap(const Vector3 &p_begin, const Vector3 &p_dir) const;

	TriangleMesh() {}
};
