#pragma once

#include "core/error/error_list.h"
#include "core/math/geometry_3d.h"
#include "core/math/vector3.h"
#include "core/templates/local_vector.h"
#include "core/templates/vector.h"

#include <cstdint>

// Convex hull of a 3D point set as a polyhedron of vertices, half-edges and
// faces. Every decision is taken in exact integer arithmetic on a quantised
// copy of the points.
class ConvexHullComputer {
public:
	// A half-edge; the half-edges 2k and 2k+1 are each other's reverse.
	class Edge {
	public:
		int32_t next_offset = 0; // To the next half-edge leaving the same vertex.
		int32_t reverse_offset = 0; // +1 or -1.
		int32_t target_index = 0;

		const Edge *get_next_edge_of_vertex() const { return this + next_offset; }
		int32_t get_source_vertex() const { return (this + reverse_offset)->target_index; }
		int32_t get_target_vertex() const { return target_index; }
		const Edge *get_next_edge_of_face() const { return (this + reverse_offset)->get_next_edge_of_vertex(); }
	};

	// Seen from outside, the half-edges leaving a vertex run clockwise along
	// `next_offset` and those of a face counter-clockwise.
	LocalVector<Vector3> vertices;
	LocalVector<Edge> edges;
	LocalVector<int32_t> faces; // One half-edge per face.

	// Computes the hull of p_count points. With p_shrink > 0 the faces are
	// moved inwards by that distance (limited to p_shrink_clamp times the
	// smallest centre-to-face distance when p_shrink_clamp > 0). Returns the
	// distance moved, 0 when nothing was shrunk, or the negated distance when
	// shrinking failed (the result is then empty).
	real_t compute(const Vector3 *p_coords, int32_t p_count, real_t p_shrink, real_t p_shrink_clamp);

	// The hull as a convex mesh; faces are wound clockwise seen from outside.
	static Error convex_hull(const Vector<Vector3> &p_points, Geometry3D::MeshData &r_mesh);
};
