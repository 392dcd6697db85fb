#pragma once

#include "core/math/plane.h"
#include "core/math/vector3.h"
#include "core/typedefs.h"

// Dynamic bounding-volume tree: the value types, the volume tests and the
// initial state. Insertion, removal, optimisation and queries are added
// with the tree's out-of-line operations.
class DynamicBVH {
public:
	// Axis-aligned box by its two corners.
	struct Volume {
		Vector3 min, max;

		// Touching boxes intersect.
		_FORCE_INLINE_ bool intersects(const Volume &p_b) const {
			return ((min.x <= p_b.max.x) &&
					(max.x >= p_b.min.x) &&
					(min.y <= p_b.max.y) &&
					(max.y >= p_b.min.y) &&
					(min.z <= p_b.max.z) &&
					(max.z >= p_b.min.z));
		}

		// Conservative test against the convex volume on the negative side of
		// the planes, with the volume's corner points.
		_FORCE_INLINE_ bool intersects_convex(const Plane *p_planes, int p_plane_count, const Vector3 *p_points, int p_point_count) const {
			Vector3 half_extents = (max - min) * 0.5f;
			Vector3 ofs = min + half_extents;

			for (int i = 0; i < p_plane_count; i++) {
				const Plane &p = p_planes[i];
				// The corner furthest towards the negative side.
				Vector3 point(
						(p.normal.x > 0) ? -half_extents.x : half_extents.x,
						(p.normal.y > 0) ? -half_extents.y : half_extents.y,
						(p.normal.z > 0) ? -half_extents.z : half_extents.z);
				point += ofs;
				if (p.is_point_over(point)) {
					return false;
				}
			}

			// The points must not all lie beyond one face of the box.
			for (int k = 0; k < 3; k++) {
				int bad_point_count_positive = 0;
				int bad_point_count_negative = 0;

				for (int i = 0; i < p_point_count; i++) {
					if (p_points[i].coord[k] > ofs.coord[k] + half_extents.coord[k]) {
						bad_point_count_positive++;
					}
					if (p_points[i].coord[k] < ofs.coord[k] - half_extents.coord[k]) {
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
	};

	struct Node {
		Volume volume;
		Node *parent = nullptr;
		union {
			Node *children[2];
			void *data;
		};

		_FORCE_INLINE_ bool is_leaf() const { return children[1] == nullptr; }
		_FORCE_INLINE_ bool is_internal() const { return (!is_leaf()); }

		Node() {
			children[0] = nullptr;
			children[1] = nullptr;
		}
	};

	// Handle of a leaf given to users.
	struct ID {
		Node *node = nullptr;

		_FORCE_INLINE_ bool is_valid() const { return node != nullptr; }
	};

	// Slab test of a ray against p_bounds[0] (min) .. p_bounds[1] (max).
	// p_signs[i] is 1 where the direction is negative; p_inv_dir holds the
	// reciprocal direction (1e20 for a zero component). r_tmin receives the
	// entry distance as far as the test got.
	static _FORCE_INLINE_ bool _ray_aabb(const Vector3 &p_from, const Vector3 &p_inv_dir, const unsigned int p_signs[3], const Vector3 p_bounds[2], real_t &r_tmin, real_t p_lambda_min, real_t p_lambda_max) {
		real_t txmax, tymin, tymax, tzmin, tzmax;
		r_tmin = (p_bounds[p_signs[0]].x - p_from.x) * p_inv_dir.x;
		txmax = (p_bounds[1 - p_signs[0]].x - p_from.x) * p_inv_dir.x;
		tymin = (p_bounds[p_signs[1]].y - p_from.y) * p_inv_dir.y;
		tymax = (p_bounds[1 - p_signs[1]].y - p_from.y) * p_inv_dir.y;

		if ((r_tmin > tymax) || (tymin > txmax)) {
			return false;
		}

		if (tymin > r_tmin) {
			r_tmin = tymin;
		}

		if (tymax < txmax) {
			txmax = tymax;
		}

		tzmin = (p_bounds[p_signs[2]].z - p_from.z) * p_inv_dir.z;
		tzmax = (p_bounds[1 - p_signs[2]].z - p_from.z) * p_inv_dir.z;

		if ((r_tmin > tzmax) || (tzmin > txmax)) {
			return false;
		}
		if (tzmin > r_tmin) {
			r_tmin = tzmin;
		}
		if (tzmax < txmax) {
			txmax = tzmax;
		}
		return ((r_tmin < p_lambda_max) && (txmax > p_lambda_min));
	}

	_FORCE_INLINE_ bool is_empty() const { return bvh_root == nullptr; }

private:
	Node *bvh_root = nullptr;
	int lkhd = -1; // Re-insertion look-ahead; negative starts at the root.
	int total_leaves = 0;
	uint32_t opath = 0; // Incremental optimisation path.
	uint32_t index = 0; // Settable only while the tree is empty.
};
