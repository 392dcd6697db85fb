#include "core/math/geometry_3d.h"

#include "core/math/aabb.h"
#include "core/math/delaunay_3d.h"
#include "core/templates/hash_map.h"

#include <cmath>

void Geometry3D::get_closest_points_between_segments(const Vector3 &p_p0, const Vector3 &p_p1, const Vector3 &p_q0, const Vector3 &p_q1, Vector3 &r_ps, Vector3 &r_qt) {
	// The segments are p0 + s * p and q0 + t * q with s and t in [0, 1].
	const Vector3 p = p_p1 - p_p0;
	const Vector3 q = p_q1 - p_q0;
	const Vector3 r = p_p0 - p_q0;

	const real_t a = p.dot(p);
	const real_t b = p.dot(q);
	const real_t c = q.dot(q);
	const real_t d = p.dot(r);
	const real_t e = q.dot(r);

	real_t s = 0.0f;
	real_t t = 0.0f;

	const real_t det = a * c - b * b;
	if (det > (real_t)CMP_EPSILON) {
		// Not parallel: the unconstrained minimum, clipped to the square.
		const real_t bte = b * e;
		const real_t ctd = c * d;

		if (bte <= ctd) {
			// s <= 0
			if (e <= 0.0f) {
				// t <= 0
				s = (-d >= a ? 1 : (-d > 0.0f ? -d / a : 0.0f));
				t = 0.0f;
			} else if (e < c) {
				// 0 < t < 1
				s = 0.0f;
				t = e / c;
			} else {
				// t >= 1
				s = (b - d >= a ? 1 : (b - d > 0.0f ? (b - d) / a : 0.0f));
				t = 1;
			}
		} else {
			// s > 0
			s = bte - ctd;
			if (s >= det) {
				// s >= 1
				if (b + e <= 0.0f) {
					// t <= 0
					s = (-d <= 0.0f ? 0.0f : (-d < a ? -d / a : 1));
					t = 0.0f;
				} else if (b + e < c) {
					// 0 < t < 1
					s = 1;
					t = (b + e) / c;
				} else {
					// t >= 1
					s = (b - d <= 0.0f ? 0.0f : (b - d < a ? (b - d) / a : 1));
					t = 1;
				}
			} else {
				// 0 < s < 1
				const real_t ate = a * e;
				const real_t btd = b * d;

				if (ate <= btd) {
					// t <= 0
					s = (-d <= 0.0f ? 0.0f : (-d >= a ? 1 : -d / a));
					t = 0.0f;
				} else {
					// t > 0
					t = ate - btd;
					if (t >= det) {
						// t >= 1
						s = (b - d <= 0.0f ? 0.0f : (b - d >= a ? 1 : (b - d) / a));
						t = 1;
					} else {
						// 0 < t < 1
						s /= det;
						t /= det;
					}
				}
			}
		}
	} else {
		// Parallel, or a degenerate segment: take t from the ends.
		if (e <= 0.0f) {
			s = (-d >= a ? 1 : (-d > 0.0f ? -d / a : 0.0f));
			t = 0.0f;
		} else if (e >= c) {
			s = (b - d >= a ? 1 : (b - d > 0.0f ? (b - d) / a : 0.0f));
			t = 1;
		} else {
			s = 0.0f;
			t = e / c;
		}
	}

	r_ps = (1 - s) * p_p0 + s * p_p1;
	r_qt = (1 - t) * p_q0 + t * p_q1;
}

real_t Geometry3D::get_closest_distance_between_segments(const Vector3 &p_p0, const Vector3 &p_p1, const Vector3 &p_q0, const Vector3 &p_q1) {
	Vector3 ps;
	Vector3 qt;
	get_closest_points_between_segments(p_p0, p_p1, p_q0, p_q1, ps, qt);
	Vector3 st = qt - ps;
	return st.length();
}

void Geometry3D::MeshData::optimize_vertices() {
	HashMap<int32_t, int32_t> vtx_remap;

	for (Face &face : faces) {
		for (int32_t &index : face.indices) {
			if (!vtx_remap.has(index)) {
				int32_t ni = vtx_remap.size();
				vtx_remap[index] = ni;
			}
			index = vtx_remap[index];
		}
	}

	for (Edge &edge : edges) {
		int32_t a = edge.first_vertex;
		int32_t b = edge.second_vertex;

		if (!vtx_remap.has(a)) {
			int32_t ni = vtx_remap.size();
			vtx_remap[a] = ni;
		}
		if (!vtx_remap.has(b)) {
			int32_t ni = vtx_remap.size();
			vtx_remap[b] = ni;
		}

		edge.first_vertex = vtx_remap[a];
		edge.second_vertex = vtx_remap[b];
	}

	LocalVector<Vector3> new_vertices;
	new_vertices.resize(vtx_remap.size());
	for (uint32_t i = 0; i < new_vertices.size(); i++) {
		new_vertices[i] = Vector3();
	}

	for (uint32_t i = 0; i < vertices.size(); i++) {
		const int32_t *mapped = vtx_remap.getptr((int32_t)i);
		if (mapped) {
			new_vertices[*mapped] = vertices[i];
		}
	}
	vertices = new_vertices;
}

Geometry3D::MeshData Geometry3D::build_convex_mesh(const Vector<Plane> &p_planes) {
	MeshData mesh;

	const real_t SUBPLANE_SIZE = 1024.0;

	for (int i = 0; i < p_planes.size(); i++) {
		Plane p = p_planes[i];

		Vector3 ref = Vector3(0.0, 1.0, 0.0);

		if (Math::abs(p.normal.dot(ref)) > 0.95f) {
			ref = Vector3(0.0, 0.0, 1.0); // Change axis.
		}

		Vector3 right = p.normal.cross(ref).normalized();
		Vector3 up = p.normal.cross(right).normalized();

		Vector3 center = p.get_center();

		// A large square on the plane, clipped by every other plane.
		Vector<Vector3> vertices;
		vertices.push_back(center - up * SUBPLANE_SIZE + right * SUBPLANE_SIZE);
		vertices.push_back(center - up * SUBPLANE_SIZE - right * SUBPLANE_SIZE);
		vertices.push_back(center + up * SUBPLANE_SIZE - right * SUBPLANE_SIZE);
		vertices.push_back(center + up * SUBPLANE_SIZE + right * SUBPLANE_SIZE);

		for (int j = 0; j < p_planes.size(); j++) {
			if (j == i) {
				continue;
			}

			Vector<Vector3> new_vertices;
			Plane clip = p_planes[j];

			if (clip.normal.dot(p.normal) > 0.95f) {
				continue;
			}

			if (vertices.size() < 3) {
				break;
			}

			for (int k = 0; k < vertices.size(); k++) {
				int k_n = (k + 1) % vertices.size();

				Vector3 edge0_A = vertices[k];
				Vector3 edge1_A = vertices[k_n];

				real_t dist0 = clip.distance_to(edge0_A);
				real_t dist1 = clip.distance_to(edge1_A);

				if (dist0 <= 0) { // Behind the plane: kept.
					new_vertices.push_back(vertices[k]);
				}

				// The edge crosses the plane.
				if (dist0 * dist1 < 0) {
					Vector3 rel = edge1_A - edge0_A;

					real_t den = clip.normal.dot(rel);
					if (Math::is_zero_approx(den)) {
						continue; // Point too short.
					}

					real_t dist = -(clip.normal.dot(edge0_A) - clip.d) / den;
					Vector3 inters = edge0_A + rel * dist;
					new_vertices.push_back(inters);
				}
			}

			vertices = new_vertices;
		}

		if (vertices.size() < 3) {
			continue;
		}

		// The face, sharing vertices that lie within 0.001 of each other.
		MeshData::Face face;
		face.plane = p;

		for (int j = 0; j < vertices.size(); j++) {
			int idx = -1;
			for (uint32_t k = 0; k < mesh.vertices.size(); k++) {
				if (mesh.vertices[k].distance_to(vertices[j]) < 0.001f) {
					idx = (int)k;
					break;
				}
			}

			if (idx == -1) {
				idx = mesh.vertices.size();
				mesh.vertices.push_back(vertices[j]);
			}

			face.indices.push_back(idx);
		}
		face.plane = p;
		mesh.faces.push_back(face);
		const int32_t face_index = (int32_t)mesh.faces.size() - 1;

		// The face's edges, each recorded once with up to two faces.
		for (uint32_t j = 0; j < face.indices.size(); j++) {
			int a = face.indices[j];
			int b = face.indices[(j + 1) % face.indices.size()];

			bool found = false;
			for (uint32_t k = 0; k < mesh.edges.size(); k++) {
				if (mesh.edges[k].first_vertex == a && mesh.edges[k].second_vertex == b) {
					found = true;
				} else if (mesh.edges[k].first_vertex == b && mesh.edges[k].second_vertex == a) {
					found = true;
				}
				if (found) {
					mesh.edges[k].second_face = face_index;
					break;
				}
			}
			if (!found) {
				MeshData::Edge edge;
				edge.first_vertex = a;
				edge.second_vertex = b;
				edge.first_face = face_index;
				edge.second_face = -1;
				mesh.edges.push_back(edge);
			}
		}
	}

	return mesh;
}

Vector<Plane> Geometry3D::build_box_planes(const Vector3 &p_extents) {
	Vector<Plane> planes = {
		Plane(Vector3(1, 0, 0), p_extents.x),
		Plane(Vector3(-1, 0, 0), p_extents.x),
		Plane(Vector3(0, 1, 0), p_extents.y),
		Plane(Vector3(0, -1, 0), p_extents.y),
		Plane(Vector3(0, 0, 1), p_extents.z),
		Plane(Vector3(0, 0, -1), p_extents.z)
	};

	return planes;
}

// Unit vector of step i of n around the axis.
static Vector3 _ring_direction(int p_axis, int p_i, int p_n) {
	Vector3 normal;
	const double angle = (double)p_i * 6.283185307179586 / (double)p_n;
	normal[(p_axis + 1) % 3] = (real_t)std::cos(angle);
	normal[(p_axis + 2) % 3] = (real_t)std::sin(angle);
	return normal;
}

Vector<Plane> Geometry3D::build_cylinder_planes(real_t p_radius, real_t p_height, int p_sides, Vector3::Axis p_axis) {
	ERR_FAIL_INDEX_V(p_axis, 3, Vector<Plane>());

	Vector<Plane> planes;

	for (int i = 0; i < p_sides; i++) {
		planes.push_back(Plane(_ring_direction(p_axis, i, p_sides), p_radius));
	}

	Vector3 axis;
	axis[p_axis] = 1.0;

	planes.push_back(Plane(axis, p_height * 0.5f));
	planes.push_back(Plane(-axis, p_height * 0.5f));

	return planes;
}

Vector<Plane> Geometry3D::build_sphere_planes(real_t p_radius, int p_lats, int p_lons, Vector3::Axis p_axis) {
	ERR_FAIL_INDEX_V(p_axis, 3, Vector<Plane>());

	Vector<Plane> planes;

	Vector3 axis;
	axis[p_axis] = 1.0;

	Vector3 axis_neg;
	axis_neg[(p_axis + 1) % 3] = 1.0;
	axis_neg[(p_axis + 2) % 3] = 1.0;
	axis_neg[p_axis] = -1.0;

	for (int i = 0; i < p_lons; i++) {
		Vector3 normal = _ring_direction(p_axis, i, p_lons);

		planes.push_back(Plane(normal, p_radius));

		for (int j = 1; j <= p_lats; j++) {
			Vector3 plane_normal = normal.lerp(axis, j / (real_t)p_lats).normalized();
			planes.push_back(Plane(plane_normal, p_radius));
			planes.push_back(Plane(plane_normal * axis_neg, p_radius));
		}
	}

	return planes;
}

Vector<Plane> Geometry3D::build_capsule_planes(real_t p_radius, real_t p_height, int p_sides, int p_lats, Vector3::Axis p_axis) {
	ERR_FAIL_INDEX_V(p_axis, 3, Vector<Plane>());

	Vector<Plane> planes;

	Vector3 axis;
	axis[p_axis] = 1.0;

	Vector3 axis_neg;
	axis_neg[(p_axis + 1) % 3] = 1.0;
	axis_neg[(p_axis + 2) % 3] = 1.0;
	axis_neg[p_axis] = -1.0;

	for (int i = 0; i < p_sides; i++) {
		Vector3 normal = _ring_direction(p_axis, i, p_sides);

		planes.push_back(Plane(normal, p_radius));

		for (int j = 1; j <= p_lats; j++) {
			Vector3 plane_normal = normal.lerp(axis, j / (real_t)p_lats).normalized();
			Vector3 position = axis * p_height * 0.5f + plane_normal * p_radius;
			planes.push_back(Plane(plane_normal, position));
			planes.push_back(Plane(plane_normal * axis_neg, position * axis_neg));
		}
	}

	return planes;
}

Vector<Vector3> Geometry3D::compute_convex_mesh_points(const Plane *p_planes, int p_plane_count) {
	Vector<Vector3> points;

	// Every triple of planes that meets in a point inside all the others.
	for (int i = p_plane_count - 1; i >= 0; i--) {
		for (int j = i - 1; j >= 0; j--) {
			for (int k = j - 1; k >= 0; k--) {
				Vector3 convex_shape_point;
				if (p_planes[i].intersect_3(p_planes[j], p_planes[k], &convex_shape_point)) {
					bool excluded = false;
					for (int n = 0; n < p_plane_count; n++) {
						if (n != i && n != j && n != k) {
							real_t dp = p_planes[n].normal.dot(convex_shape_point);
							if (dp - p_planes[n].d > (real_t)CMP_EPSILON) {
								excluded = true;
								break;
							}
						}
					}

					if (!excluded) {
						points.push_back(convex_shape_point);
					}
				}
			}
		}
	}

	return points;
}

bool Geometry3D::planeBoxOverlap(Vector3 normal, real_t d, Vector3 maxbox) {
	Vector3 vmin, vmax;
	for (int q = 0; q <= 2; q++) {
		if (normal[q] > 0.0f) {
			vmin[q] = -maxbox[q];
			vmax[q] = maxbox[q];
		} else {
			vmin[q] = maxbox[q];
			vmax[q] = -maxbox[q];
		}
	}
	if (normal.dot(vmin) + d > 0.0f) {
		return false;
	}
	if (normal.dot(vmax) + d >= 0.0f) {
		return true;
	}

	return false;
}

bool Geometry3D::triangle_box_overlap(const Vector3 &boxcenter, const Vector3 boxhalfsize, const Vector3 *triverts) {
	// Move everything so that the box centre is the origin.
	const Vector3 v0 = triverts[0] - boxcenter;
	const Vector3 v1 = triverts[1] - boxcenter;
	const Vector3 v2 = triverts[2] - boxcenter;

	const Vector3 e0 = v1 - v0;
	const Vector3 e1 = v2 - v1;
	const Vector3 e2 = v0 - v2;

	real_t min, max, p0, p1, p2, rad;

	// One separating-axis test: the projections pa and pb against the radius.
	auto separated = [&](real_t pa, real_t pb, real_t p_rad) {
		if (pa < pb) {
			min = pa;
			max = pb;
		} else {
			min = pb;
			max = pa;
		}
		return min > p_rad || max < -p_rad;
	};

	// Axis tests: x (a * y - b * z), y (-a * x + b * z), z (a * x - b * y).
	auto axis_x = [&](const Vector3 &va, const Vector3 &vb, real_t a, real_t b, real_t fa, real_t fb) {
		p0 = a * va.y - b * va.z;
		p2 = a * vb.y - b * vb.z;
		rad = fa * boxhalfsize.y + fb * boxhalfsize.z;
		return separated(p0, p2, rad);
	};
	auto axis_y = [&](const Vector3 &va, const Vector3 &vb, real_t a, real_t b, real_t fa, real_t fb) {
		p0 = -a * va.x + b * va.z;
		p2 = -a * vb.x + b * vb.z;
		rad = fa * boxhalfsize.x + fb * boxhalfsize.z;
		return separated(p0, p2, rad);
	};
	auto axis_z = [&](const Vector3 &va, const Vector3 &vb, real_t a, real_t b, real_t fa, real_t fb) {
		p1 = a * va.x - b * va.y;
		p2 = a * vb.x - b * vb.y;
		rad = fa * boxhalfsize.x + fb * boxhalfsize.y;
		return separated(p1, p2, rad);
	};

	real_t fex = Math::abs(e0.x);
	real_t fey = Math::abs(e0.y);
	real_t fez = Math::abs(e0.z);
	if (axis_x(v0, v2, e0.z, e0.y, fez, fey) || axis_y(v0, v2, e0.z, e0.x, fez, fex) || axis_z(v1, v2, e0.y, e0.x, fey, fex)) {
		return false;
	}

	fex = Math::abs(e1.x);
	fey = Math::abs(e1.y);
	fez = Math::abs(e1.z);
	if (axis_x(v0, v2, e1.z, e1.y, fez, fey) || axis_y(v0, v2, e1.z, e1.x, fez, fex) || axis_z(v0, v1, e1.y, e1.x, fey, fex)) {
		return false;
	}

	fex = Math::abs(e2.x);
	fey = Math::abs(e2.y);
	fez = Math::abs(e2.z);
	if (axis_x(v0, v1, e2.z, e2.y, fez, fey) || axis_y(v0, v1, e2.z, e2.x, fez, fex) || axis_z(v1, v2, e2.y, e2.x, fey, fex)) {
		return false;
	}

	// The three box axes.
	for (int i = 0; i < 3; i++) {
		const real_t mn = MIN(MIN(v0[i], v1[i]), v2[i]);
		const real_t mx = MAX(MAX(v0[i], v1[i]), v2[i]);
		if (mn > boxhalfsize[i] || mx < -boxhalfsize[i]) {
			return false;
		}
	}

	// The triangle's plane.
	const Vector3 normal = e0.cross(e1);
	const real_t d = -normal.dot(v0);
	return planeBoxOverlap(normal, d, boxhalfsize);
}

Vector<int32_t> Geometry3D::tetrahedralize_delaunay(const Vector<Vector3> &p_points) {
	Vector<Delaunay3D::OutputSimplex> tetr = Delaunay3D::tetrahedralize(p_points);
	Vector<int32_t> tetrahedrons;

	tetrahedrons.resize(4 * tetr.size());
	int32_t *ptr = tetrahedrons.ptrw();
	for (int i = 0; i < tetr.size(); i++) {
		*ptr++ = tetr[i].points[0];
		*ptr++ = tetr[i].points[1];
		*ptr++ = tetr[i].points[2];
		*ptr++ = tetr[i].points[3];
	}
	return tetrahedrons;
}

/////////////////////////////////////////////////////////////
// Wrapping.

enum _CellFlags {
	_CELL_SOLID = 1,
	_CELL_EXTERIOR = 2,
	_CELL_STEP_MASK = 0x1C,
	_CELL_STEP_NONE = 0 << 2,
	_CELL_STEP_Y_POS = 1 << 2,
	_CELL_STEP_Y_NEG = 2 << 2,
	_CELL_STEP_X_POS = 3 << 2,
	_CELL_STEP_X_NEG = 4 << 2,
	_CELL_STEP_Z_POS = 5 << 2,
	_CELL_STEP_Z_NEG = 6 << 2,
	_CELL_STEP_DONE = 7 << 2,
	_CELL_PREV_MASK = 0xE0,
	_CELL_PREV_NONE = 0 << 5,
	_CELL_PREV_Y_POS = 1 << 5,
	_CELL_PREV_Y_NEG = 2 << 5,
	_CELL_PREV_X_POS = 3 << 5,
	_CELL_PREV_X_NEG = 4 << 5,
	_CELL_PREV_Z_POS = 5 << 5,
	_CELL_PREV_Z_NEG = 6 << 5,
	_CELL_PREV_FIRST = 7 << 5,
};

// The cell grid, one byte per cell, addressed [x][y][z].
struct _WrapGrid {
	uint8_t *cells = nullptr;
	int len_x = 0, len_y = 0, len_z = 0;

	_FORCE_INLINE_ uint8_t &at(int p_x, int p_y, int p_z) { return cells[((size_t)p_x * len_y + p_y) * len_z + p_z]; }
};

static void _plot_face(_WrapGrid &p_grid, int x, int y, int z, int len_x, int len_y, int len_z, const Vector3 &voxelsize, const Face3 &p_face) {
	AABB aabb(Vector3(x, y, z) * voxelsize, Vector3(len_x, len_y, len_z) * voxelsize);

	if (!p_face.intersects_aabb(aabb)) {
		return;
	}

	if (len_x == 1 && len_y == 1 && len_z == 1) {
		p_grid.at(x, y, z) = _CELL_SOLID;
		return;
	}

	int div_x = len_x > 1 ? 2 : 1;
	int div_y = len_y > 1 ? 2 : 1;
	int div_z = len_z > 1 ? 2 : 1;

	// Split each axis longer than one cell into two halves.
#define SPLIT_DIV(m_i, m_div, m_v, m_len_v, m_new_v, m_new_len_v) \
	if (m_div == 1) {                                             \
		m_new_v = m_v;                                            \
		m_new_len_v = 1;                                          \
	} else if (m_i == 0) {                                        \
		m_new_v = m_v;                                            \
		m_new_len_v = m_len_v / 2;                                \
	} else {                                                      \
		m_new_v = m_v + m_len_v / 2;                              \
		m_new_len_v = m_len_v - m_len_v / 2;                      \
	}

	int new_x;
	int new_len_x;
	int new_y;
	int new_len_y;
	int new_z;
	int new_len_z;

	for (int i = 0; i < div_x; i++) {
		SPLIT_DIV(i, div_x, x, len_x, new_x, new_len_x);

		for (int j = 0; j < div_y; j++) {
			SPLIT_DIV(j, div_y, y, len_y, new_y, new_len_y);

			for (int k = 0; k < div_z; k++) {
				SPLIT_DIV(k, div_z, z, len_z, new_z, new_len_z);

				_plot_face(p_grid, new_x, new_y, new_z, new_len_x, new_len_y, new_len_z, voxelsize, p_face);
			}
		}
	}

#undef SPLIT_DIV
}

// Depth-first flood fill of the exterior; the path is kept in the cells.
static void _mark_outside(_WrapGrid &p_grid, int x, int y, int z) {
	const int len_x = p_grid.len_x;
	const int len_y = p_grid.len_y;
	const int len_z = p_grid.len_z;

	if (p_grid.at(x, y, z) & (_CELL_SOLID | _CELL_EXTERIOR)) {
		return;
	}

	p_grid.at(x, y, z) = _CELL_PREV_FIRST;

	while (true) {
		uint8_t &c = p_grid.at(x, y, z);

		if ((c & _CELL_STEP_MASK) == _CELL_STEP_NONE) {
			c |= _CELL_EXTERIOR;
		}

		if ((c & _CELL_STEP_MASK) != _CELL_STEP_DONE) {
			c += _CELL_STEP_Y_POS; // Next direction.
		}

		if ((c & _CELL_STEP_MASK) == _CELL_STEP_DONE) {
			// Every direction tried: go back.
			switch (c & _CELL_PREV_MASK) {
				case _CELL_PREV_FIRST: {
					return;
				} break;
				case _CELL_PREV_Y_POS: {
					y++;
					ERR_FAIL_COND(y >= len_y);
				} break;
				case _CELL_PREV_Y_NEG: {
					y--;
					ERR_FAIL_COND(y < 0);
				} break;
				case _CELL_PREV_X_POS: {
					x++;
					ERR_FAIL_COND(x >= len_x);
				} break;
				case _CELL_PREV_X_NEG: {
					x--;
					ERR_FAIL_COND(x < 0);
				} break;
				case _CELL_PREV_Z_POS: {
					z++;
					ERR_FAIL_COND(z >= len_z);
				} break;
				case _CELL_PREV_Z_NEG: {
					z--;
					ERR_FAIL_COND(z < 0);
				} break;
				default: {
					ERR_FAIL();
				}
			}
			continue;
		}

		int next_x = x, next_y = y, next_z = z;
		uint8_t prev = 0;

		switch (c & _CELL_STEP_MASK) {
			case _CELL_STEP_Y_POS: {
				next_y++;
				prev = _CELL_PREV_Y_NEG;
			} break;
			case _CELL_STEP_Y_NEG: {
				next_y--;
				prev = _CELL_PREV_Y_POS;
			} break;
			case _CELL_STEP_X_POS: {
				next_x++;
				prev = _CELL_PREV_X_NEG;
			} break;
			case _CELL_STEP_X_NEG: {
				next_x--;
				prev = _CELL_PREV_X_POS;
			} break;
			case _CELL_STEP_Z_POS: {
				next_z++;
				prev = _CELL_PREV_Z_NEG;
			} break;
			case _CELL_STEP_Z_NEG: {
				next_z--;
				prev = _CELL_PREV_Z_POS;
			} break;
			default:
				ERR_FAIL();
		}

		if (next_x < 0 || next_x >= len_x) {
			continue;
		}
		if (next_y < 0 || next_y >= len_y) {
			continue;
		}
		if (next_z < 0 || next_z >= len_z) {
			continue;
		}

		if (p_grid.at(next_x, next_y, next_z) & (_CELL_SOLID | _CELL_EXTERIOR)) {
			continue;
		}

		x = next_x;
		y = next_y;
		z = next_z;
		p_grid.at(x, y, z) |= prev;
	}
}

static void _build_faces(_WrapGrid &p_grid, int x, int y, int z, LocalVector<Face3> &p_faces) {
	const int len_x = p_grid.len_x;
	const int len_y = p_grid.len_y;
	const int len_z = p_grid.len_z;

	ERR_FAIL_INDEX(x, len_x);
	ERR_FAIL_INDEX(y, len_y);
	ERR_FAIL_INDEX(z, len_z);

	if (p_grid.at(x, y, z) & _CELL_EXTERIOR) {
		return;
	}

	static const uint8_t side_corners[6][4] = {
		{ 7, 6, 4, 5 }, // +x
		{ 7, 3, 2, 6 }, // +y
		{ 7, 5, 1, 3 }, // +z
		{ 0, 2, 3, 1 }, // -x
		{ 0, 1, 5, 4 }, // -y
		{ 0, 4, 6, 2 }, // -z
	};
	static const int side_offsets[6][3] = {
		{ 1, 0, 0 },
		{ 0, 1, 0 },
		{ 0, 0, 1 },
		{ -1, 0, 0 },
		{ 0, -1, 0 },
		{ 0, 0, -1 },
	};

	for (int i = 0; i < 6; i++) {
		const int nx = x + side_offsets[i][0];
		const int ny = y + side_offsets[i][1];
		const int nz = z + side_offsets[i][2];

		const bool inside = nx >= 0 && nx < len_x && ny >= 0 && ny < len_y && nz >= 0 && nz < len_z;
		if (inside && !(p_grid.at(nx, ny, nz) & _CELL_EXTERIOR)) {
			continue;
		}

		Vector3 corners[4];
		for (int j = 0; j < 4; j++) {
			const uint8_t k = side_corners[i][j];
			corners[j] = Vector3((real_t)((k >> 2) & 1), (real_t)((k >> 1) & 1), (real_t)(k & 1)) + Vector3(x, y, z);
		}

		p_faces.push_back(Face3(corners[0], corners[1], corners[2]));
		p_faces.push_back(Face3(corners[2], corners[3], corners[0]));
	}
}

Vector<Face3> Geometry3D::wrap_geometry(const Vector<Face3> &p_array, real_t *p_error) {
	int face_count = p_array.size();
	const Face3 *faces = p_array.ptr();
	constexpr double min_size = 1.0;
	constexpr int max_length = 20;

	AABB global_aabb;

	for (int i = 0; i < face_count; i++) {
		if (i == 0) {
			global_aabb = faces[i].get_aabb();
		} else {
			global_aabb.merge_with(faces[i].get_aabb());
		}
	}

	global_aabb.grow_by(0.01f); // Avoid numerical error.

	// Cells per axis.
	int div_x = (double)global_aabb.size.x / min_size < max_length ? (int)((double)global_aabb.size.x / min_size) + 1 : max_length;
	int div_y = (double)global_aabb.size.y / min_size < max_length ? (int)((double)global_aabb.size.y / min_size) + 1 : max_length;
	int div_z = (double)global_aabb.size.z / min_size < max_length ? (int)((double)global_aabb.size.z / min_size) + 1 : max_length;
	// A NaN or negative extent leaves one cell rather than a bad count.
	div_x = CLAMP(div_x, 1, max_length);
	div_y = CLAMP(div_y, 1, max_length);
	div_z = CLAMP(div_z, 1, max_length);

	Vector3 voxelsize = global_aabb.size;
	voxelsize.x /= div_x;
	voxelsize.y /= div_y;
	voxelsize.z /= div_z;

	_WrapGrid grid;
	grid.len_x = div_x;
	grid.len_y = div_y;
	grid.len_z = div_z;
	grid.cells = memnew_arr(uint8_t, (size_t)div_x * div_y * div_z);
	for (int i = 0; i < div_x * div_y * div_z; i++) {
		grid.cells[i] = 0;
	}

	// Mark the cells that faces touch.
	for (int i = 0; i < face_count; i++) {
		Face3 f = faces[i];
		for (int j = 0; j < 3; j++) {
			f.vertex[j] -= global_aabb.position;
		}
		_plot_face(grid, 0, 0, 0, div_x, div_y, div_z, voxelsize, f);
	}

	// Flood fill the exterior from the six sides.
	for (int i = 0; i < div_x; i++) {
		for (int j = 0; j < div_y; j++) {
			_mark_outside(grid, i, j, 0);
			_mark_outside(grid, i, j, div_z - 1);
		}
	}

	for (int i = 0; i < div_z; i++) {
		for (int j = 0; j < div_y; j++) {
			_mark_outside(grid, 0, j, i);
			_mark_outside(grid, div_x - 1, j, i);
		}
	}

	for (int i = 0; i < div_x; i++) {
		for (int j = 0; j < div_z; j++) {
			_mark_outside(grid, i, 0, j);
			_mark_outside(grid, i, div_y - 1, j);
		}
	}

	// The shell: every side between an inner cell and the outside.
	LocalVector<Face3> wrapped_faces;

	for (int i = 0; i < div_x; i++) {
		for (int j = 0; j < div_y; j++) {
			for (int k = 0; k < div_z; k++) {
				_build_faces(grid, i, j, k, wrapped_faces);
			}
		}
	}

	Vector<Face3> result;
	result.resize(wrapped_faces.size());
	Face3 *wrapped_faces_ptr = result.ptrw();

	for (uint32_t i = 0; i < wrapped_faces.size(); i++) {
		Face3 f = wrapped_faces[i];
		for (int j = 0; j < 3; j++) {
			Vector3 &v = f.vertex[j];
			v = v * voxelsize;
			v += global_aabb.position;
		}
		wrapped_faces_ptr[i] = f;
	}

	memdelete_arr(grid.cells);

	if (p_error) {
		*p_error = voxelsize.length();
	}

	return result;
}

/////////////////////////////////////////////////////////////
// Distance fields.

// Squared distance transform of one line: the lower envelope of parabolas.
static void edt(float *f, int stride, int len, float *d, int *v, float *z) {
	int k = 0;
	v[0] = 0;
	z[0] = -1e20f;
	z[1] = +1e20f;
	for (int q = 1; q <= len - 1; q++) {
		float s = ((f[q * stride] + (float)(q * q)) - (f[v[k] * stride] + (float)(v[k] * v[k]))) / (float)(2 * q - 2 * v[k]);
		while (s <= z[k]) {
			k--;
			s = ((f[q * stride] + (float)(q * q)) - (f[v[k] * stride] + (float)(v[k] * v[k]))) / (float)(2 * q - 2 * v[k]);
		}
		k++;
		v[k] = q;

		z[k] = s;
		z[k + 1] = +1e20f;
	}

	k = 0;
	for (int q = 0; q <= len - 1; q++) {
		while (z[k + 1] < (float)q) {
			k++;
		}
		d[q] = (float)((q - v[k]) * (q - v[k])) + f[v[k] * stride];
	}

	for (int i = 0; i < len; i++) {
		f[i * stride] = d[i];
	}
}

Vector<uint32_t> Geometry3D::generate_edf(const Vector<bool> &p_voxels, const Vector3i &p_size, bool p_negative) {
	uint32_t float_count = (uint32_t)p_size.x * (uint32_t)p_size.y * (uint32_t)p_size.z;

	ERR_FAIL_COND_V((uint32_t)p_voxels.size() != float_count, Vector<uint32_t>());
	if (float_count == 0 || p_size.x <= 0 || p_size.y <= 0 || p_size.z <= 0) {
		return Vector<uint32_t>(); // Nothing to transform.
	}

	float *work_memory = memnew_arr(float, float_count);
	for (uint32_t i = 0; i < float_count; i++) {
		work_memory[i] = 1e20f;
	}

	const bool *voxr = p_voxels.ptr();
	for (uint32_t i = 0; i < float_count; i++) {
		bool plot = voxr[i];
		if (p_negative) {
			plot = !plot;
		}
		if (plot) {
			work_memory[i] = 0;
		}
	}

	const uint32_t y_mult = (uint32_t)p_size.x;
	const uint32_t z_mult = (uint32_t)p_size.x * (uint32_t)p_size.y;

	const int max_len = MAX(MAX(p_size.x, p_size.y), p_size.z);
	LocalVector<float> scratch_d;
	LocalVector<int> scratch_v;
	LocalVector<float> scratch_z;
	scratch_d.resize(max_len);
	scratch_v.resize(max_len);
	scratch_z.resize(max_len + 1);

	// Along z.
	for (int i = 0; i < p_size.x; i++) {
		for (int j = 0; j < p_size.y; j++) {
			edt(&work_memory[i + j * y_mult], z_mult, p_size.z, scratch_d.ptr(), scratch_v.ptr(), scratch_z.ptr());
		}
	}

	// Along y.
	for (int i = 0; i < p_size.x; i++) {
		for (int j = 0; j < p_size.z; j++) {
			edt(&work_memory[i + j * z_mult], y_mult, p_size.y, scratch_d.ptr(), scratch_v.ptr(), scratch_z.ptr());
		}
	}

	// Along x.
	for (int i = 0; i < p_size.y; i++) {
		for (int j = 0; j < p_size.z; j++) {
			edt(&work_memory[i * y_mult + j * z_mult], 1, p_size.x, scratch_d.ptr(), scratch_v.ptr(), scratch_z.ptr());
		}
	}

	Vector<uint32_t> ret;
	ret.resize(float_count);
	uint32_t *w = ret.ptrw();
	for (uint32_t i = 0; i < float_count; i++) {
		const double dist = std::sqrt((double)work_memory[i]);
		w[i] = dist >= 4294967295.0 ? UINT32_MAX : (uint32_t)dist;
	}

	memdelete_arr(work_memory);

	return ret;
}

Vector<int8_t> Geometry3D::generate_sdf8(const Vector<uint32_t> &p_positive, const Vector<uint32_t> &p_negative) {
	ERR_FAIL_COND_V(p_positive.size() != p_negative.size(), Vector<int8_t>());
	Vector<int8_t> sdf8;
	int s = p_positive.size();
	sdf8.resize(s);

	const uint32_t *rpos = p_positive.ptr();
	const uint32_t *rneg = p_negative.ptr();
	int8_t *wsdf = sdf8.ptrw();
	for (int i = 0; i < s; i++) {
		const int64_t diff = (int64_t)int32_t(rpos[i]) - (int64_t)int32_t(rneg[i]);
		wsdf[i] = (int8_t)CLAMP(diff, (int64_t)-128, (int64_t)127);
	}
	return sdf8;
}
