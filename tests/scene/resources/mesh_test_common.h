#pragma once

// Mesh tests: scene classes registered, a headless rendering server for the
// surfaces, and small builders of surface arrays.

#include "scene/resources/mesh.h"
#include "tests/core/error_capture.h"
#include "tests/scene/resources/resource_test_common.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

// Project settings for the rendering server, when the program has none.
struct OwnProjectSettings {
	ProjectSettings *own = nullptr;
	OwnProjectSettings() {
		if (!ProjectSettings::get_singleton()) {
			own = memnew(ProjectSettings);
		}
	}
	~OwnProjectSettings() {
		if (own) {
			memdelete(own);
		}
	}
};

class MeshTest : public SceneResourceTest {
protected:
	OwnProjectSettings settings;
	HeadlessRenderingServer rs;
};

// True when a report names the failed condition, whatever it returned.
inline bool has_condition(const ErrorCapture &p_errors, const std::string &p_condition) {
	const std::string text = "Condition \"" + p_condition + "\" is true.";
	for (const CapturedError &e : p_errors.errors) {
		if (e.error.compare(0, text.size(), text) == 0) {
			return true;
		}
	}
	return false;
}

// The arrays form with positions and, when given, indices.
inline Array mesh_arrays(const Vector<Vector3> &p_vertices, const Vector<int> &p_indices = Vector<int>()) {
	Array arrays;
	arrays.resize(Mesh::ARRAY_MAX);
	arrays[Mesh::ARRAY_VERTEX] = p_vertices;
	if (!p_indices.is_empty()) {
		arrays[Mesh::ARRAY_INDEX] = p_indices;
	}
	return arrays;
}

// One triangle whose bounds run from p_from to p_to.
inline Array spanning_triangle(const Vector3 &p_from, const Vector3 &p_to) {
	return mesh_arrays({ p_from, Vector3(p_to.x, p_from.y, p_from.z), p_to });
}

inline Ref<ArrayMesh> make_mesh() {
	Ref<ArrayMesh> m;
	m.instantiate();
	return m;
}

// Twelve outward-facing triangles (36 positions, unindexed) of the cube
// from -p_half to +p_half; each triangle's (p0 - p2) x (p0 - p1) points out.
inline Vector<Vector3> cube_triangles(float p_half) {
	Vector<Vector3> out;
	for (int axis = 0; axis < 3; axis++) {
		for (int sign = -1; sign <= 1; sign += 2) {
			Vector3 n;
			n[axis] = sign;
			Vector3 u, v;
			u[(axis + 1) % 3] = 1;
			v[(axis + 2) % 3] = 1;
			const Vector3 c = n * p_half;
			const Vector3 q[4] = { c + (-u - v) * p_half, c + (u - v) * p_half, c + (u + v) * p_half, c + (-u + v) * p_half };
			const int tris[2][3] = { { 0, 1, 2 }, { 0, 2, 3 } };
			for (const auto &t : tris) {
				Vector3 a = q[t[0]], b = q[t[1]], d = q[t[2]];
				if ((a - d).cross(a - b).dot(n) < 0) {
					SWAP(b, d);
				}
				out.push_back(a);
				out.push_back(b);
				out.push_back(d);
			}
		}
	}
	return out;
}
