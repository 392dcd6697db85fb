#pragma once

#include "core/error/error_macros.h"
#include "core/math/aabb.h"
#include "core/math/plane.h"
#include "core/math/vector3.h"
#include "core/templates/local_vector.h"
#include "core/templates/paged_allocator.h"
#include "core/typedefs.h"

#include <cstdint>

template <typename T, typename A>
class List;
class DefaultAllocator;

// Dynamic tree of axis-aligned boxes over moving user objects: every leaf
// holds a box and an opaque user pointer, every internal node has exactly two
// children and the box enclosing both. The tree takes no lock.
class DynamicBVH {
public:
	// Axis-aligned box by its two corners.
	struct Volume {
		Vector3 min, max;

		_FORCE_INLINE_ Vector3 get_center() const { return ((min + max) / 2); }
		_FORCE_INLINE_ Vector3 get_length() const { return (max - min); }

		// A cost that grows with the volume and the edge lengths.
		_FORCE_INLINE_ real_t get_size() const {
			const Vector3 edges = get_length();
			return (edges.x * edges.y * edges.z +
					edges.x + edges.y + edges.z);
		}

		_FORCE_INLINE_ Volume merge(const Volume &p_b) const {
			Volume r;
			for (int i = 0; i < 3; ++i) {
				if (min[i] < p_b.min[i]) {
					r.min[i] = min[i];
				} else {
					r.min[i] = p_b.min[i];
				}
				if (max[i] > p_b.max[i]) {
					r.max[i] = max[i];
				} else {
					r.max[i] = p_b.max[i];
				}
			}
			return r;
		}

		_FORCE_INLINE_ bool contains(const Volume &p_b) const {
			return ((min.x <= p_b.min.x) &&
					(min.y <= p_b.min.y) &&
					(min.z <= p_b.min.z) &&
					(max.x >= p_b.max.x) &&
					(max.y >= p_b.max.y) &&
					(max.z >= p_b.max.z));
		}

		// Touching boxes intersect.
		_FORCE_INLINE_ bool intersects(const Volume &p_b) const {
			return ((min.x <= p_b.max.x) &&
					(max.x >= p_b.min.x) &&
					(min.y <= p_b.max.y) &&
					(max.y >= p_b.min.y) &&
					(min.z <= p_b.max.z) &&
					(max.z >= p_b.min.z));
		}

		// Manhattan distance between the doubled centres.
		_FORCE_INLINE_ real_t get_proximity_to(const Volume &p_b) const {
			const Vector3 d = (min + max) - (p_b.min + p_b.max);
			return (Math::abs(d.x) + Math::abs(d.y) + Math::abs(d.z));
		}

		// 0 when a is strictly nearer than b, else 1.
		_FORCE_INLINE_ int select_by_proximity(const Volume &p_a, const Volume &p_b) const {
			return (get_proximity_to(p_a) < get_proximity_to(p_b) ? 0 : 1);
		}

		_FORCE_INLINE_ bool is_not_equal_to(const Volume &p_b) const {
			return ((min.x != p_b.min.x) ||
					(min.y != p_b.min.y) ||
					(min.z != p_b.min.z) ||
					(max.x != p_b.max.x) ||
					(max.y != p_b.max.y) ||
					(max.z != p_b.max.z));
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

		// 1 for the second child of the parent, else 0.
		_FORCE_INLINE_ int get_index_in_parent() const {
			ERR_FAIL_NULL_V(parent, 0);
			return (parent->children[1] == this) ? 1 : 0;
		}

		Node() {
			children[0] = nullptr;
			children[1] = nullptr;
		}
	};

	// Handle of a leaf given to users; dangling once the leaf is removed.
	struct ID {
		Node *node = nullptr;

		_FORCE_INLINE_ bool is_valid() const { return node != nullptr; }
	};

private:
	PagedAllocator<Node, false, 4096> node_allocator;
	Node *bvh_root = nullptr;
	uint32_t leaf_total = 0;
	uint32_t optimize_path = 0; // Bit pattern choosing the descent of each incremental pass.
	uint32_t owner_index = 0; // Settable only while the tree is empty.

	// The explicit stack of a query walk: 128 entries on the call stack, then
	// a heap vector that starts at 256 entries and doubles.
	struct QueryStack {
		static constexpr int32_t ALLOCA_STACK_SIZE = 128;
		const Node *fixed[ALLOCA_STACK_SIZE];
		LocalVector<const Node *> aux_stack;
		const Node **stack = fixed;
		int32_t depth = 1;
		int32_t threshold = ALLOCA_STACK_SIZE - 2;

		QueryStack() {}
		QueryStack(const QueryStack &) = delete;
		QueryStack &operator=(const QueryStack &) = delete;

		// Makes room for two more entries.
		_FORCE_INLINE_ void grow_if_needed() {
			if (depth > threshold) {
				if (aux_stack.is_empty()) {
					aux_stack.resize(ALLOCA_STACK_SIZE * 2);
					for (int32_t i = 0; i < ALLOCA_STACK_SIZE; i++) {
						aux_stack[i] = fixed[i];
					}
				} else {
					aux_stack.resize(aux_stack.size() * 2);
				}
				stack = aux_stack.ptr();
				threshold = (int32_t)aux_stack.size() - 2;
			}
		}
	};

	// The walk shared by the queries: depth first, second child first.
	template <typename NodeTest, typename QueryResult>
	void _query(const NodeTest &p_test, QueryResult &r_result) const;

	Node *_create_node(Node *p_parent, void *p_data);
	Node *_create_node_with_volume(Node *p_parent, const Volume &p_volume, void *p_data);
	void _delete_node(Node *p_node);
	void _recurse_delete_node(Node *p_node);
	void _insert_leaf(Node *p_root, Node *p_leaf);
	Node *_remove_leaf(Node *p_leaf);
	void _update(Node *p_leaf, int p_lookahead = -1);
	Node *_node_sort(Node *n, Node *&r_root);
	void _fetch_leaves(Node *p_root, LocalVector<Node *> &r_leaves, int p_depth = -1);
	void _bottom_up(Node **p_leaves, int p_count);
	Node *_top_down(Node **p_leaves, int p_count, int p_bu_threshold);
	static int _split(Node **p_leaves, int p_count, const Vector3 &p_org, const Vector3 &p_axis);
	static Volume _bounds(Node **p_leaves, int p_count);
	static void _extract_leaves(Node *p_node, List<ID, DefaultAllocator> *r_elements);

public:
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

	void clear();
	_FORCE_INLINE_ bool is_empty() const { return bvh_root == nullptr; }
	_FORCE_INLINE_ uint32_t get_leaf_count() const { return leaf_total; }
	int get_max_depth() const;

	// Rebuilds: the bottom-up one compares every pair of nodes (for small
	// sets); the top-down one hands sets at or below the threshold to it.
	void optimize_bottom_up();
	void optimize_top_down(int p_bu_threshold = 128);
	// A negative pass count means one pass per leaf.
	void optimize_incremental(int p_passes);

	ID insert(const AABB &p_box, void *p_userdata);
	bool update(const ID &p_id, const AABB &p_box);
	void remove(const ID &p_id);
	void get_elements(List<ID, DefaultAllocator> *r_elements);

	void set_index(uint32_t p_index);
	uint32_t get_index() const;

	// The queries call the result with the user pointer of each leaf found;
	// a true answer stops the query at once.
	template <typename QueryResult>
	void aabb_query(const AABB &p_box, QueryResult &r_result) const;

	template <typename QueryResult>
	void convex_query(const Plane *p_planes, int p_plane_count, const Vector3 *p_points, int p_point_count, QueryResult &r_result) const;

	template <typename QueryResult>
	void ray_query(const Vector3 &p_from, const Vector3 &p_to, QueryResult &r_result) const;

	DynamicBVH() {}
	DynamicBVH(const DynamicBVH &) = delete;
	DynamicBVH &operator=(const DynamicBVH &) = delete;
	~DynamicBVH();
};

template <typename NodeTest, typename QueryResult>
void DynamicBVH::_query(const NodeTest &p_test, QueryResult &r_result) const {
	QueryStack qs;
	qs.stack[0] = bvh_root;
	do {
		qs.depth--;
		const Node *n = qs.stack[qs.depth];
		if (!p_test(n)) {
			continue;
		}
		if (n->is_internal()) {
			qs.grow_if_needed();
			qs.stack[qs.depth++] = n->children[0];
			qs.stack[qs.depth++] = n->children[1];
		} else if (r_result(n->data)) {
			return;
		}
	} while (qs.depth > 0);
}

template <typename QueryResult>
void DynamicBVH::aabb_query(const AABB &p_box, QueryResult &r_result) const {
	if (!bvh_root) {
		return;
	}

	Volume volume;
	volume.min = p_box.position;
	volume.max = p_box.position + p_box.size;

	_query([&volume](const Node *p_node) { return p_node->volume.intersects(volume); }, r_result);
}

template <typename QueryResult>
void DynamicBVH::convex_query(const Plane *p_planes, int p_plane_count, const Vector3 *p_points, int p_point_count, QueryResult &r_result) const {
	if (!bvh_root) {
		return;
	}

	// The box around the points rejects most nodes before the planes are tried.
	Volume volume;
	for (int i = 0; i < p_point_count; i++) {
		if (i == 0) {
			volume.min = p_points[0];
			volume.max = p_points[0];
		} else {
			volume.min = volume.min.min(p_points[i]);
			volume.max = volume.max.max(p_points[i]);
		}
	}

	_query([&](const Node *p_node) {
		return p_node->volume.intersects(volume) && p_node->volume.intersects_convex(p_planes, p_plane_count, p_points, p_point_count);
	},
			r_result);
}

template <typename QueryResult>
void DynamicBVH::ray_query(const Vector3 &p_from, const Vector3 &p_to, QueryResult &r_result) const {
	if (!bvh_root) {
		return;
	}

	const Vector3 ray_dir = (p_to - p_from).normalized();

	Vector3 inv_dir;
	unsigned int signs[3];
	for (int i = 0; i < 3; i++) {
		inv_dir[i] = ray_dir[i] == (real_t)0.0 ? (real_t)1e20 : (real_t)1.0 / ray_dir[i];
		signs[i] = inv_dir[i] < (real_t)0.0 ? 1 : 0;
	}

	const real_t lambda_max = ray_dir.dot(p_to - p_from);

	_query([&](const Node *p_node) {
		const Vector3 bounds[2] = { p_node->volume.min, p_node->volume.max };
		real_t tmin = 1.0;
		return _ray_aabb(p_from, inv_dir, signs, bounds, tmin, (real_t)0.0, lambda_max);
	},
			r_result);
}
