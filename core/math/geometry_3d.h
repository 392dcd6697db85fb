#pragma once

#include "core/math/plane.h"
#include "core/math/vector3.h"
#include "core/templates/local_vector.h"

#include <cstdint>

// 3D geometry queries. The description of a convex polyhedron lives here;
// the static queries are added with their out-of-line operations.
class Geometry3D {
public:
	// A convex polyhedron by its faces, edges and vertices.
	struct MeshData {
		struct Face {
			Plane plane;
			LocalVector<int32_t> indices; // Vertex indices in order around the face.
		};

		LocalVector<Face> faces;

		struct Edge {
			int32_t first_vertex = 0, second_vertex = 0;
			// The hull builder stores -1 until it finds the second face.
			int32_t first_face = 0, second_face = 0;
		};

		LocalVector<Edge> edges;

		LocalVector<Vector3> vertices;
	};
};
