#include "core/math/triangle_mesh.h"

#include "core/error/error_macros.h"
#include "core/math/basis.h"
#include "core/math/transform_3d.h"
#include "core/object/class_db.h"
#include "core/templates/hash_map.h"
#include "core/templates/local_vector.h"
#include "core/templates/sort_array.h"
#include "core/variant/dictionary.h"

#include <alloca.h>
#include <cmath>

namespace {

// Query stack entries: node index in the low bits, visit state on top.
enum {
	TEST_AABB_BIT = 0,
	VISIT_LEFT_BIT = 1,
	VISIT_RIGHT_BIT = 2,
	VISIT_DONE_BIT = 3,
	VISITED_BIT_SHIFT = 29,
	NODE_IDX_MASK = (1 << VISITED_BIT_SHIFT) - 1,
};

constexpr real_t TRIANGLE_EPSILON = (real_t)0.00001;

// Moller-Trumbore along p_dir; both windings hit. A segment (p_dir spanning
// it) hits up to its end, a ray without bound; hits at the start are refused.
bool _triangle_intersect(const Vector3 &p_from, const Vector3 &p_dir, const Face3 &p_face, bool p_segment, Vector3 *r_point) {
	const Vector3 e1 = p_face.vertex[1] - p_face.vertex[0];
	const Vector3 e2 = p_face.vertex[2] - p_face.vertex[0];
	const Vector3 h = p_dir.cross(e2);
	const real_t det = e1.dot(h);
	if (std::abs(det) < TRIANGLE_EPSILON) {
		return false;
	}
	const real_t f = 1 / det;
	const Vector3 s = p_from - p_face.vertex[0];
	const real_t u = f * s.dot(h);
	if (u < 0 || u > 1) {
		return false;
	}
	const Vector3 q = s.cross(e1);
	const real_t v = f * p_dir.dot(q);
	if (v < 0 || u + v > 1) {
		return false;
	}
	const real_t t = f * e2.dot(q);
	if (t > TRIANGLE_EPSILON && (!p_segment || t <= 1)) {
		if (r_point) {
			*r_point = p_from + p_dir * t;
		}
		return true;
	}
	return false;
}

// The box corner furthest behind each plane must not be over it, and the
// points must not all lie beyond one face of the box.
bool _aabb_intersects_convex_shape(const AABB &p_aabb, const Plane *p_planes, int p_plane_count, const Vector3 *p_points, int p_point_count) {
	const Vector3 half_extents = p_aabb.size * (real_t)0.5;
	const Vector3 ofs = p_aabb.position + half_extents;

	for (int i = 0; i < p_plane_count; i++) {
		const Plane &p = p_planes[i];
		Vector3 point(
				(p.normal.x > 0) ? -half_extents.x : half_extents.x,
				(p.normal.y > 0) ? -half_extents.y : half_extents.y,
				(p.normal.z > 0) ? -half_extents.z : half_extents.z);
		point += ofs;
		if (p.is_point_over(point)) {
			return false;
		}
	}

	for (int k = 0; k < 3; k++) {
		int bad_point_count_positive = 0;
		int bad_point_count_negative = 0;

		for (int i = 0; i < p_point_count; i++) {
			if (p_points[i][k] > ofs[k] + half_extents[k]) {
				bad_point_count_positive++;
			}
			if (p_points[i][k] < ofs[k] - half_extents[k]) {
				bad_point_count_negative++;
			}
		}

		if (bad_point_count_negative == p_point_count) {
			return false;
		}
		if (bad_point_count_positive == p_point_count) {
			return false;
		}
	}

	return true;
}

// The box corner furthest in front of each plane must not be over it.
bool _aabb_inside_convex_shape(const AABB &p_aabb, const Plane *p_planes, int p_plane_count) {
	const Vector3 half_extents = p_aabb.size * (real_t)0.5;
	const Vector3 ofs = p_aabb.position + half_extents;

	for (int i = 0; i < p_plane_count; i++) {
		const Plane &p = p_planes[i];
		Vector3 point(
				(p.normal.x < 0) ? -half_extents.x : half_extents.x,
				(p.normal.y < 0) ? -half_extents.y : half_extents.y,
				(p.normal.z < 0) ? -half_extents.z : half_extents.z);
		point += ofs;
		if (p.is_point_over(point)) {
			return false;
		}
	}

	return true;
}

} // namespace

int32_t TriangleMesh::_create_bvh(BVH *p_bvh, BVH **p_bb, int32_t p_from, int32_t p_size, int32_t p_depth, int32_t &r_max_depth, int32_t &r_max_alloc) {
	if (p_depth > r_max_depth) {
		r_max_depth = p_depth;
	}

	if (p_size == 1) {
		return p_bb[p_from] - p_bvh;
	} else if (p_size == 0) {
		return -1;
	}

	AABB aabb = p_bb[p_from]->aabb;
	for (int32_t i = 1; i < p_size; i++) {
		aabb.merge_with(p_bb[p_from + i]->aabb);
	}

	switch (aabb.get_longest_axis_index()) {
		case Vector3::AXIS_X: {
			SortArray<BVH *, BVHCmpX> sort_x;
			sort_x.nth_element(0, p_size, p_size / 2, &p_bb[p_from]);
		} break;
		case Vector3::AXIS_Y: {
			SortArray<BVH *, BVHCmpY> sort_y;
			sort_y.nth_element(0, p_size, p_size / 2, &p_bb[p_from]);
		} break;
		case Vector3::AXIS_Z: {
			SortArray<BVH *, BVHCmpZ> sort_z;
			sort_z.nth_element(0, p_size, p_size / 2, &p_bb[p_from]);
		} break;
	}

	int32_t left = _create_bvh(p_bvh, p_bb, p_from, p_size / 2, p_depth + 1, r_max_depth, r_max_alloc);
	int32_t right = _create_bvh(p_bvh, p_bb, p_from + p_size / 2, p_size - p_size / 2, p_depth + 1, r_max_depth, r_max_alloc);

	int32_t index = r_max_alloc++;
	BVH *node = &p_bvh[index];
	node->aabb = aabb;
	node->center = aabb.get_center();
	node->face_index = -1;
	node->left = left;
	node->right = right;

	return index;
}

void TriangleMesh::create(const Vector<Vector3> &p_faces, const Vector<int32_t> &p_surface_indices) {
	valid = false;

	int64_t fc = p_faces.size();
	ERR_FAIL_COND_MSG(!p_surface_indices.is_empty() && p_surface_indices.size() != fc / 3, "The surface index array must hold one entry per triangle.");
	ERR_FAIL_COND(!fc || ((fc % 3) != 0));
	fc /= 3;
	// Query stacks address nodes with 29 bits; 2 * fc - 1 nodes must fit.
	ERR_FAIL_COND_MSG(fc > (int64_t)(MAX_NODES + 1) / 2, "Too many triangles for one mesh tree.");

	triangles.resize(fc);
	bvh.resize(fc * 3); // Shrunk to 2 * fc - 1 below.

	HashMap<Vector3, int32_t> db;

	{
		const Vector3 *r = p_faces.ptr();
		const int32_t *si = p_surface_indices.ptr();
		Triangle *w = triangles.ptrw();
		BVH *bw = bvh.ptrw();

		for (int32_t i = 0; i < fc; i++) {
			Triangle &f = w[i];
			const Vector3 *v = &r[i * 3];

			for (int32_t j = 0; j < 3; j++) {
				const Vector3 vs = v[j].snappedf((real_t)0.0001);
				int32_t vidx;
				const int32_t *found = db.getptr(vs);
				if (found) {
					vidx = *found;
				} else {
					vidx = db.size();
					db.insert(vs, vidx);
				}

				f.indices[j] = vidx;
				if (j == 0) {
					bw[i].aabb = AABB(vs, Vector3());
				} else {
					bw[i].aabb.expand_to(vs);
				}
			}

			f.normal = Plane(v[0], v[1], v[2]).normal;
			f.surface_index = si ? si[i] : 0;

			bw[i].left = -1;
			bw[i].right = -1;
			bw[i].face_index = i;
			bw[i].center = bw[i].aabb.get_center();
		}

		vertices.resize(db.size());
		Vector3 *vw = vertices.ptrw();
		for (const KeyValue<Vector3, int32_t> &E : db) {
			vw[E.value] = E.key;
		}
	}

	LocalVector<BVH *> bwptrs;
	bwptrs.resize(fc);
	BVH *bw = bvh.ptrw();
	for (int32_t i = 0; i < fc; i++) {
		bwptrs[i] = &bw[i];
	}

	max_depth = 0;
	int32_t max_alloc = fc;
	_create_bvh(bw, bwptrs.ptr(), 0, fc, 1, max_depth, max_alloc);

	bvh.resize(max_alloc);

	valid = true;
}

bool TriangleMesh::create_from_faces(const Vector<Vector3> &p_faces) {
	create(p_faces);
	return is_valid();
}

Vector<Face3> TriangleMesh::get_faces() const {
	if (!valid) {
		return Vector<Face3>();
	}

	Vector<Face3> faces;
	const int64_t ts = triangles.size();
	faces.resize(ts);

	Face3 *w = faces.ptrw();
	const Triangle *r = triangles.ptr();
	const Vector3 *rv = vertices.ptr();

	for (int64_t i = 0; i < ts; i++) {
		for (int32_t j = 0; j < 3; j++) {
			w[i].vertex[j] = rv[r[i].indices[j]];
		}
	}

	return faces;
}

Vector<Vector3> TriangleMesh::get_faces_scriptwrap() const {
	if (!valid) {
		return Vector<Vector3>();
	}

	Vector<Vector3> faces;
	const int64_t ts = triangles.size();
	faces.resize(ts * 3);

	Vector3 *w = faces.ptrw();
	const Triangle *r = triangles.ptr();
	const Vector3 *rv = vertices.ptr();

	for (int64_t i = 0; i < ts; i++) {
		for (int32_t j = 0; j < 3; j++) {
			w[i * 3 + j] = rv[r[i].indices[j]];
		}
	}

	return faces;
}

void TriangleMesh::get_indices(Vector<int32_t> *r_indices) const {
	if (!valid) {
		return;
	}

	const int64_t triangles_num = triangles.size();
	r_indices->resize(triangles_num * 3);
	int32_t *w = r_indices->ptrw();
	const Triangle *r = triangles.ptr();
	for (int64_t i = 0; i < triangles_num; i++) {
		w[3 * i + 0] = r[i].indices[0];
		w[3 * i + 1] = r[i].indices[1];
		w[3 * i + 2] = r[i].indices[2];
	}
}

// Closest hit along a segment (p_to is its end) or a ray (p_to is its direction).
bool TriangleMesh::_intersect(const Vector3 &p_begin, const Vector3 &p_to, bool p_segment, Vector3 &r_point, Vector3 &r_normal, int32_t *r_surf_index, int32_t *r_face_index) const {
	if (!valid) {
		return false;
	}

	uint32_t *stack = (uint32_t *)alloca(sizeof(uint32_t) * max_depth);

	const Triangle *triangleptr = triangles.ptr();
	const Vector3 *vertexptr = vertices.ptr();
	const BVH *bvhptr = bvh.ptr();

	real_t d = p_segment ? (real_t)1e10 : (real_t)1e20;
	bool inters = false;

	int32_t level = 0;
	const Vector3 dir = p_segment ? p_to - p_begin : p_to;
	const Vector3 n = p_segment ? dir.normalized() : dir;

	stack[0] = (uint32_t)(bvh.size() - 1) | ((uint32_t)TEST_AABB_BIT << VISITED_BIT_SHIFT);

	while (true) {
		const uint32_t node = stack[level] & NODE_IDX_MASK;
		const BVH &b = bvhptr[node];

		switch (stack[level] >> VISITED_BIT_SHIFT) {
			case TEST_AABB_BIT: {
				const bool hit_box = p_segment ? b.aabb.intersects_segment(p_begin, p_to) : b.aabb.intersects_ray(p_begin, p_to);
				if (!hit_box) {
					stack[level] = ((uint32_t)VISIT_DONE_BIT << VISITED_BIT_SHIFT) | node;
				} else if (b.face_index >= 0) {
					const Triangle &s = triangleptr[b.face_index];
					const Face3 f3(vertexptr[s.indices[0]], vertexptr[s.indices[1]], vertexptr[s.indices[2]]);

					Vector3 res;
					if (_triangle_intersect(p_begin, dir, f3, p_segment, &res)) {
						const real_t nd = n.dot(res);
						if (nd < d) {
							d = nd;
							r_point = res;
							r_normal = Plane(f3.vertex[0], f3.vertex[1], f3.vertex[2]).normal;
							if (r_surf_index) {
								*r_surf_index = s.surface_index;
							}
							if (r_face_index) {
								*r_face_index = b.face_index;
							}
							inters = true;
						}
					}

					stack[level] = ((uint32_t)VISIT_DONE_BIT << VISITED_BIT_SHIFT) | node;
				} else {
					stack[level] = ((uint32_t)VISIT_LEFT_BIT << VISITED_BIT_SHIFT) | node;
				}
				continue;
			}
			case VISIT_LEFT_BIT: {
				stack[level] = ((uint32_t)VISIT_RIGHT_BIT << VISITED_BIT_SHIFT) | node;
				level++;
				stack[level] = (uint32_t)b.left | ((uint32_t)TEST_AABB_BIT << VISITED_BIT_SHIFT);
				continue;
			}
			case VISIT_RIGHT_BIT: {
				stack[level] = ((uint32_t)VISIT_DONE_BIT << VISITED_BIT_SHIFT) | node;
				level++;
				stack[level] = (uint32_t)b.right | ((uint32_t)TEST_AABB_BIT << VISITED_BIT_SHIFT);
				continue;
			}
			default:
				break;
		}

		// Done with this node.
		if (level == 0) {
			break;
		}
		level--;
	}

	if (inters) {
		if (n.dot(r_normal) > 0) {
			r_normal = -r_normal;
		}
	}

	return inters;
}

bool TriangleMesh::intersect_segment(const Vector3 &p_begin, const Vector3 &p_end, Vector3 &r_point, Vector3 &r_normal, int32_t *r_surf_index, int32_t *r_face_index) const {
	return _intersect(p_begin, p_end, true, r_point, r_normal, r_surf_index, r_face_index);
}

bool TriangleMesh::intersect_ray(const Vector3 &p_begin, const Vector3 &p_dir, Vector3 &r_point, Vector3 &r_normal, int32_t *r_surf_index, int32_t *r_face_index) const {
	return _intersect(p_begin, p_dir, false, r_point, r_normal, r_surf_index, r_face_index);
}

bool TriangleMesh::inside_convex_shape(const Plane *p_planes, int p_plane_count, const Vector3 *p_points, int p_point_count, Vector3 p_scale) const {
	if (!valid) {
		return false;
	}

	uint32_t *stack = (uint32_t *)alloca(sizeof(uint32_t) * max_depth);

	const Triangle *triangleptr = triangles.ptr();
	const Vector3 *vertexptr = vertices.ptr();
	const BVH *bvhptr = bvh.ptr();
	const Transform3D scale(Basis().scaled(p_scale), Vector3());

	int32_t level = 0;

	stack[0] = (uint32_t)(bvh.size() - 1) | ((uint32_t)TEST_AABB_BIT << VISITED_BIT_SHIFT);

	while (true) {
		const uint32_t node = stack[level] & NODE_IDX_MASK;
		const BVH &b = bvhptr[node];

		switch (stack[level] >> VISITED_BIT_SHIFT) {
			case TEST_AABB_BIT: {
				const AABB box = scale.xform(b.aabb);
				if (!_aabb_intersects_convex_shape(box, p_planes, p_plane_count, p_points, p_point_count)) {
					return false;
				}
				if (_aabb_inside_convex_shape(box, p_planes, p_plane_count)) {
					stack[level] = ((uint32_t)VISIT_DONE_BIT << VISITED_BIT_SHIFT) | node;
				} else if (b.face_index >= 0) {
					const Triangle &s = triangleptr[b.face_index];
					for (int32_t j = 0; j < 3; ++j) {
						const Vector3 point = scale.xform(vertexptr[s.indices[j]]);
						for (int i = 0; i < p_plane_count; i++) {
							if (p_planes[i].is_point_over(point)) {
								return false;
							}
						}
					}
					stack[level] = ((uint32_t)VISIT_DONE_BIT << VISITED_BIT_SHIFT) | node;
				} else {
					stack[level] = ((uint32_t)VISIT_LEFT_BIT << VISITED_BIT_SHIFT) | node;
				}
				continue;
			}
			case VISIT_LEFT_BIT: {
				stack[level] = ((uint32_t)VISIT_RIGHT_BIT << VISITED_BIT_SHIFT) | node;
				level++;
				stack[level] = (uint32_t)b.left | ((uint32_t)TEST_AABB_BIT << VISITED_BIT_SHIFT);
				continue;
			}
			case VISIT_RIGHT_BIT: {
				stack[level] = ((uint32_t)VISIT_DONE_BIT << VISITED_BIT_SHIFT) | node;
				level++;
				stack[level] = (uint32_t)b.right | ((uint32_t)TEST_AABB_BIT << VISITED_BIT_SHIFT);
				continue;
			}
			default:
				break;
		}

		if (level == 0) {
			break;
		}
		level--;
	}

	return true;
}

namespace {

// A hit as scripts see it.
Dictionary hit_dictionary(const Vector3 &p_point, const Vector3 &p_normal, int32_t p_face_index) {
	Dictionary result;
	result["position"] = p_point;
	result["normal"] = p_normal;
	result["face_index"] = p_face_index;
	return result;
}

} // namespace

Dictionary TriangleMesh::intersect_segment_scriptwrap(const Vector3 &p_begin, const Vector3 &p_end) const {
	Vector3 point;
	Vector3 normal;
	int32_t face_index = -1;
	if (!intersect_segment(p_begin, p_end, point, normal, nullptr, &face_index)) {
		return Dictionary();
	}
	return hit_dictionary(point, normal, face_index);
}

Dictionary TriangleMesh::intersect_ray_scriptwrap(const Vector3 &p_begin, const Vector3 &p_dir) const {
	Vector3 point;
	Vector3 normal;
	int32_t face_index = -1;
	if (!intersect_ray(p_begin, p_dir, point, normal, nullptr, &face_index)) {
		return Dictionary();
	}
	return hit_dictionary(point, normal, face_index);
}

void TriangleMesh::_bind_methods() {
	ClassDB::bind_method(D_METHOD("create_from_faces", "faces"), &TriangleMesh::create_from_faces);
	ClassDB::bind_method(D_METHOD("get_faces"), &TriangleMesh::get_faces_scriptwrap);
	ClassDB::bind_method(D_METHOD("intersect_segment", "begin", "end"), &TriangleMesh::intersect_segment_scriptwrap);
	ClassDB::bind_method(D_METHOD("intersect_ray", "begin", "dir"), &TriangleMesh::intersect_ray_scriptwrap);
}
