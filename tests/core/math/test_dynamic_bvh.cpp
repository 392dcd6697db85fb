#include "core/math/dynamic_bvh.h"

#include "core/templates/list.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

DynamicBVH::Volume volume(const Vector3 &p_min, const Vector3 &p_max) {
	DynamicBVH::Volume v;
	v.min = p_min;
	v.max = p_max;
	return v;
}

// The six planes of the box lo..hi, normals pointing out.
void box_planes(const Vector3 &p_lo, const Vector3 &p_hi, Plane r_planes[6]) {
	r_planes[0] = Plane(Vector3(1, 0, 0), p_hi.x);
	r_planes[1] = Plane(Vector3(-1, 0, 0), -p_lo.x);
	r_planes[2] = Plane(Vector3(0, 1, 0), p_hi.y);
	r_planes[3] = Plane(Vector3(0, -1, 0), -p_lo.y);
	r_planes[4] = Plane(Vector3(0, 0, 1), p_hi.z);
	r_planes[5] = Plane(Vector3(0, 0, -1), -p_lo.z);
}

void box_points(const Vector3 &p_lo, const Vector3 &p_hi, Vector3 r_points[8]) {
	for (int i = 0; i < 8; i++) {
		r_points[i] = Vector3((i & 4) ? p_hi.x : p_lo.x, (i & 2) ? p_hi.y : p_lo.y, (i & 1) ? p_hi.z : p_lo.z);
	}
}

} // namespace

TEST(DynamicBVH, InitialStateAndNodes) {
	DynamicBVH bvh;
	EXPECT_TRUE(bvh.is_empty());

	DynamicBVH::Node n;
	EXPECT_EQ(n.parent, nullptr);
	EXPECT_EQ(n.children[0], nullptr);
	EXPECT_EQ(n.children[1], nullptr);
	EXPECT_EQ(n.volume.min, Vector3());
	EXPECT_TRUE(n.is_leaf());
	DynamicBVH::Node child;
	n.children[0] = &child;
	n.children[1] = &child;
	EXPECT_TRUE(n.is_internal());

	DynamicBVH::ID id;
	EXPECT_FALSE(id.is_valid());
	id.node = &n;
	EXPECT_TRUE(id.is_valid());
}

TEST(DynamicBVH, VolumeIntersectsIncludesTouching) {
	const DynamicBVH::Volume a = volume(Vector3(0, 0, 0), Vector3(1, 1, 1));
	EXPECT_TRUE(a.intersects(volume(Vector3(1, 0, 0), Vector3(2, 1, 1))));
	EXPECT_TRUE(a.intersects(volume(Vector3(0.5f, 0.5f, 0.5f), Vector3(3, 3, 3))));
	EXPECT_FALSE(a.intersects(volume(Vector3(1.001f, 0, 0), Vector3(2, 1, 1))));
	EXPECT_FALSE(a.intersects(volume(Vector3(0, 0, -3), Vector3(1, 1, -0.5f))));
}

TEST(DynamicBVH, VolumeIntersectsConvex) {
	Plane planes[6];
	Vector3 points[8];
	box_planes(Vector3(0, 0, 0), Vector3(2, 2, 2), planes);
	box_points(Vector3(0, 0, 0), Vector3(2, 2, 2), points);

	EXPECT_TRUE(volume(Vector3(1, 1, 1), Vector3(3, 3, 3)).intersects_convex(planes, 6, points, 8));
	EXPECT_TRUE(volume(Vector3(-1, -1, -1), Vector3(5, 5, 5)).intersects_convex(planes, 6, points, 8));
	// Wholly outside one plane.
	EXPECT_FALSE(volume(Vector3(3, 0, 0), Vector3(4, 1, 1)).intersects_convex(planes, 6, points, 8));
	// Touching a face still counts.
	EXPECT_TRUE(volume(Vector3(2, 0, 0), Vector3(3, 1, 1)).intersects_convex(planes, 6, points, 8));

	// The point stage: a slanted plane set whose corners all lie beyond one side.
	Plane half(Vector3(1, 1, 0).normalized(), 0);
	Vector3 far_points[2] = { Vector3(-5, -9, 0), Vector3(-6, -9, 1) };
	EXPECT_FALSE(volume(Vector3(0, -1, 0), Vector3(1, 0, 1)).intersects_convex(&half, 1, far_points, 2));
	// With no points the point stage rejects every box that survives the planes.
	EXPECT_FALSE(volume(Vector3(1, 1, 1), Vector3(3, 3, 3)).intersects_convex(planes, 6, nullptr, 0));
}

TEST(DynamicBVH, RayAabb) {
	const Vector3 bounds[2] = { Vector3(0, 0, 0), Vector3(1, 1, 1) };
	const auto cast = [&](const Vector3 &p_from, const Vector3 &p_dir, real_t &r_tmin, real_t p_lmin, real_t p_lmax) {
		Vector3 inv;
		unsigned int signs[3];
		for (int i = 0; i < 3; i++) {
			inv[i] = p_dir[i] == 0 ? (real_t)1e20 : 1 / p_dir[i];
			signs[i] = inv[i] < 0 ? 1 : 0;
		}
		return DynamicBVH::_ray_aabb(p_from, inv, signs, bounds, r_tmin, p_lmin, p_lmax);
	};
	real_t tmin = -1;
	EXPECT_TRUE(cast(Vector3(-2, 0.5f, 0.5f), Vector3(1, 0, 0), tmin, 0, 10));
	EXPECT_FLOAT_EQ(tmin, 2.0f);
	EXPECT_TRUE(cast(Vector3(3, 0.5f, 0.5f), Vector3(-1, 0, 0), tmin, 0, 10));
	EXPECT_FLOAT_EQ(tmin, 2.0f);
	// Beyond the allowed range.
	EXPECT_FALSE(cast(Vector3(-2, 0.5f, 0.5f), Vector3(1, 0, 0), tmin, 0, 1.5f));
	// Behind the start.
	EXPECT_FALSE(cast(Vector3(3, 0.5f, 0.5f), Vector3(1, 0, 0), tmin, 0, 10));
	// Missing on y: tmin keeps the x entry written before the test failed.
	EXPECT_FALSE(cast(Vector3(-2, 5, 0.5f), Vector3(1, 0.1f, 0), tmin, 0, 100));
	EXPECT_FLOAT_EQ(tmin, 2.0f);
}

// Tree building and queries.

namespace {

AABB dbox(real_t x, real_t y, real_t z, real_t s = 1) {
	return AABB(Vector3(x, y, z), Vector3(s, s, s));
}

std::vector<DynamicBVH::ID> elements(DynamicBVH &p_bvh) {
	List<DynamicBVH::ID> list;
	p_bvh.get_elements(&list);
	std::vector<DynamicBVH::ID> out;
	for (const DynamicBVH::ID &id : list) {
		out.push_back(id);
	}
	return out;
}

// Collects user pointers; optionally stops after a number of them.
struct Collector {
	std::vector<void *> found;
	size_t stop_after = SIZE_MAX;
	bool operator()(void *p_data) {
		found.push_back(p_data);
		return found.size() >= stop_after;
	}
	std::set<uintptr_t> as_set() const {
		std::set<uintptr_t> s;
		for (void *p : found) {
			s.insert((uintptr_t)p);
		}
		return s;
	}
};

// Walks the whole tree from a leaf's root: links, two children per internal
// node, enclosing volumes. Returns the number of leaves.
int check_dynamic_tree(DynamicBVH &p_bvh) {
	const std::vector<DynamicBVH::ID> ids = elements(p_bvh);
	if (ids.empty()) {
		EXPECT_TRUE(p_bvh.is_empty());
		return 0;
	}
	const DynamicBVH::Node *root = ids[0].node;
	while (root->parent) {
		root = root->parent;
	}
	int leaves = 0;
	std::vector<const DynamicBVH::Node *> stack = { root };
	while (!stack.empty()) {
		const DynamicBVH::Node *n = stack.back();
		stack.pop_back();
		if (n->is_leaf()) {
			leaves++;
			continue;
		}
		for (int c = 0; c < 2; c++) {
			const DynamicBVH::Node *child = n->children[c];
			EXPECT_NE(child, nullptr);
			EXPECT_EQ(child->parent, n);
			EXPECT_TRUE(n->volume.contains(child->volume));
			stack.push_back(child);
		}
	}
	EXPECT_EQ(leaves, (int)ids.size());
	EXPECT_EQ((uint32_t)leaves, p_bvh.get_leaf_count());
	return leaves;
}

} // namespace

TEST(DynamicBVH, VolumeOperations) {
	const DynamicBVH::Volume a = volume(Vector3(0, 0, 0), Vector3(2, 4, 6));
	EXPECT_EQ(a.get_center(), Vector3(1, 2, 3));
	EXPECT_EQ(a.get_length(), Vector3(2, 4, 6));
	EXPECT_EQ(a.get_size(), 2.0f * 4 * 6 + 2 + 4 + 6);
	const DynamicBVH::Volume b = volume(Vector3(-1, 1, 1), Vector3(1, 5, 2));
	const DynamicBVH::Volume m = a.merge(b);
	EXPECT_EQ(m.min, Vector3(-1, 0, 0));
	EXPECT_EQ(m.max, Vector3(2, 5, 6));
	EXPECT_TRUE(m.contains(a));
	EXPECT_TRUE(a.contains(a));
	EXPECT_FALSE(a.contains(b));
	EXPECT_FALSE(a.is_not_equal_to(a));
	EXPECT_TRUE(a.is_not_equal_to(m));
	const DynamicBVH::Volume far = volume(Vector3(10, 0, 0), Vector3(11, 1, 1));
	EXPECT_EQ(b.get_proximity_to(far), Math::abs(0.0f - 21) + Math::abs(6.0f - 1) + Math::abs(3.0f - 1));
	EXPECT_EQ(a.select_by_proximity(a, a), 1) << "ties choose b";
	EXPECT_EQ(a.select_by_proximity(b, far), 0);
}

TEST(DynamicBVH, InsertAndRemoveShapeTheTree) {
	DynamicBVH bvh;
	EXPECT_EQ(bvh.get_max_depth(), 0);
	const DynamicBVH::ID a = bvh.insert(dbox(0, 0, 0), (void *)1);
	EXPECT_FALSE(bvh.is_empty());
	EXPECT_EQ(a.node->parent, nullptr);
	EXPECT_EQ(bvh.get_max_depth(), 1);
	EXPECT_EQ(a.node->data, (void *)1);

	const DynamicBVH::ID b = bvh.insert(dbox(5, 0, 0), (void *)2);
	DynamicBVH::Node *root = a.node->parent;
	ASSERT_NE(root, nullptr);
	EXPECT_EQ(root->parent, nullptr);
	EXPECT_EQ(root->children[0], a.node);
	EXPECT_EQ(root->children[1], b.node);
	EXPECT_EQ(b.node->get_index_in_parent(), 1);
	EXPECT_EQ(root->volume.min, Vector3(0, 0, 0));
	EXPECT_EQ(root->volume.max, Vector3(6, 1, 1));
	EXPECT_EQ(bvh.get_max_depth(), 2);
	EXPECT_EQ(bvh.get_leaf_count(), 2u);

	const std::vector<DynamicBVH::ID> ids = elements(bvh);
	ASSERT_EQ(ids.size(), 2u);
	EXPECT_EQ(ids[0].node, a.node);
	EXPECT_EQ(ids[1].node, b.node);

	bvh.remove(b);
	EXPECT_EQ(a.node->parent, nullptr);
	EXPECT_EQ(bvh.get_leaf_count(), 1u);
	bvh.remove(a);
	EXPECT_TRUE(bvh.is_empty());
	EXPECT_EQ(bvh.get_leaf_count(), 0u);
}

TEST(DynamicBVH, UpdateAndErrors) {
	DynamicBVH bvh;
	const DynamicBVH::ID a = bvh.insert(dbox(0, 0, 0), (void *)1);
	bvh.insert(dbox(5, 0, 0), (void *)2);
	EXPECT_FALSE(bvh.update(a, AABB(Vector3(0.000001f, 0, 0), Vector3(1, 1, 1))));
	EXPECT_TRUE(bvh.update(a, dbox(9, 0, 0)));
	EXPECT_EQ(a.node->volume.min, Vector3(9, 0, 0));
	check_dynamic_tree(bvh);

	ErrorCapture capture;
	DynamicBVH::ID invalid;
	EXPECT_FALSE(bvh.update(invalid, dbox(0, 0, 0)));
	EXPECT_EQ(capture.last().error, "Condition \"!p_id.is_valid()\" is true. Returning: false");
	bvh.remove(invalid);
	EXPECT_EQ(capture.last().error, "Condition \"!p_id.is_valid()\" is true.");
	EXPECT_EQ(bvh.get_leaf_count(), 2u);

	DynamicBVH::Node lone;
	EXPECT_EQ(lone.get_index_in_parent(), 0);
	EXPECT_EQ(capture.last().error, "Parameter \"parent\" is null.");

	bvh.set_index(7);
	EXPECT_EQ(capture.last().error, "Condition \"bvh_root != nullptr\" is true.");
	EXPECT_EQ(bvh.get_index(), 0u);
	bvh.clear();
	EXPECT_TRUE(bvh.is_empty());
	EXPECT_EQ(bvh.get_leaf_count(), 0u);
	const size_t errors = capture.count();
	bvh.set_index(7);
	EXPECT_EQ(capture.count(), errors);
	EXPECT_EQ(bvh.get_index(), 7u);
}

TEST(DynamicBVH, QueryEdgeCases) {
	DynamicBVH bvh;
	Collector c;
	bvh.aabb_query(dbox(0, 0, 0, 100), c);
	bvh.ray_query(Vector3(), Vector3(1, 1, 1), c);
	bvh.convex_query(nullptr, 0, nullptr, 0, c);
	EXPECT_TRUE(c.found.empty());

	// A single leaf is the root and is tested directly.
	bvh.insert(dbox(0, 0, 0), (void *)1);
	bvh.aabb_query(dbox(1, 0, 0), c);
	EXPECT_EQ(c.found.size(), 1u) << "touching face";
	c.found.clear();
	bvh.aabb_query(dbox(1.01f, 0, 0), c);
	EXPECT_TRUE(c.found.empty());

	for (int i = 1; i < 10; i++) {
		bvh.insert(dbox(i * 2.0f, 0, 0), (void *)(uintptr_t)(i + 1));
	}
	// Stop at the first leaf.
	Collector first;
	first.stop_after = 1;
	bvh.aabb_query(dbox(-1, -1, -1, 100), first);
	EXPECT_EQ(first.found.size(), 1u);
	first.found.clear();
	bvh.ray_query(Vector3(-5, 0.5f, 0.5f), Vector3(50, 0.5f, 0.5f), first);
	EXPECT_EQ(first.found.size(), 1u);

	// A ray parallel to x passes through every box.
	c.found.clear();
	bvh.ray_query(Vector3(-5, 0.5f, 0.5f), Vector3(50, 0.5f, 0.5f), c);
	EXPECT_EQ(c.found.size(), 10u);
	// A ray ending exactly on a box's near face does not hit it.
	c.found.clear();
	bvh.ray_query(Vector3(-5, 0.5f, 0.5f), Vector3(0, 0.5f, 0.5f), c);
	EXPECT_TRUE(c.found.empty());
	// A degenerate ray: zero direction, inverse 1e20 everywhere, length 0.
	// It still finds the box it starts in, and nothing else.
	c.found.clear();
	bvh.ray_query(Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f), c);
	EXPECT_EQ(c.as_set(), (std::set<uintptr_t>{ 1 }));
	c.found.clear();
	bvh.ray_query(Vector3(0.5f, 5, 0.5f), Vector3(0.5f, 5, 0.5f), c);
	EXPECT_TRUE(c.found.empty());

	// Convex volumes need their points.
	Plane planes[6];
	Vector3 points[8];
	box_planes(Vector3(-1, -1, -1), Vector3(100, 2, 2), planes);
	box_points(Vector3(-1, -1, -1), Vector3(100, 2, 2), points);
	c.found.clear();
	bvh.convex_query(planes, 6, points, 8, c);
	EXPECT_EQ(c.found.size(), 10u);
	c.found.clear();
	bvh.convex_query(planes, 6, nullptr, 0, c);
	EXPECT_TRUE(c.found.empty());
	box_planes(Vector3(3.5f, -1, -1), Vector3(6.5f, 2, 2), planes);
	box_points(Vector3(3.5f, -1, -1), Vector3(6.5f, 2, 2), points);
	c.found.clear();
	bvh.convex_query(planes, 6, points, 8, c);
	// Boxes 2 ([4, 5]) and 3 ([6, 7]) on x, user pointers 3 and 4.
	EXPECT_EQ(c.as_set(), (std::set<uintptr_t>{ 3, 4 }));
}

TEST(DynamicBVH, DeepTreeQueriesUseHeapStack) {
	DynamicBVH bvh;
	// Boxes along a line nest as a chain: one level per box.
	const int count = 600;
	for (int i = 0; i < count; i++) {
		bvh.insert(dbox((real_t)i, 0, 0, 0.5f), (void *)(uintptr_t)(i + 1));
	}
	EXPECT_GT(bvh.get_max_depth(), 300);
	check_dynamic_tree(bvh);

	Collector c;
	bvh.aabb_query(AABB(Vector3(-1, -1, -1), Vector3(count + 2, 3, 3)), c);
	EXPECT_EQ(c.found.size(), (size_t)count);
	EXPECT_EQ(c.as_set().size(), (size_t)count);

	c.found.clear();
	bvh.ray_query(Vector3(-1, 0.25f, 0.25f), Vector3(count + 5, 0.25f, 0.25f), c);
	EXPECT_EQ(c.as_set().size(), (size_t)count);

	Plane planes[6];
	Vector3 points[8];
	box_planes(Vector3(-1, -1, -1), Vector3(count + 1, 2, 2), planes);
	box_points(Vector3(-1, -1, -1), Vector3(count + 1, 2, 2), points);
	c.found.clear();
	bvh.convex_query(planes, 6, points, 8, c);
	EXPECT_EQ(c.found.size(), (size_t)count);

	// A rebuild makes it shallow again.
	bvh.optimize_top_down(8);
	EXPECT_LT(bvh.get_max_depth(), 20);
	check_dynamic_tree(bvh);
	c.found.clear();
	bvh.aabb_query(AABB(Vector3(-1, -1, -1), Vector3(count + 2, 3, 3)), c);
	EXPECT_EQ(c.found.size(), (size_t)count);
}

TEST(DynamicBVH, Rebuilds) {
	DynamicBVH bvh;
	ErrorCapture capture;
	bvh.optimize_top_down(1);
	EXPECT_EQ(capture.last().error, "Condition \"p_bu_threshold <= 1\" is true. Returning: nullptr");

	const DynamicBVH::ID a = bvh.insert(dbox(0, 0, 0), (void *)1);
	const DynamicBVH::ID b = bvh.insert(dbox(10, 0, 0), (void *)2);
	const DynamicBVH::ID c = bvh.insert(dbox(11, 0, 0), (void *)3);
	bvh.optimize_top_down(1);
	EXPECT_EQ(check_dynamic_tree(bvh), 3) << "a refused rebuild keeps the tree";

	// Three leaves with threshold 2: split on x, a alone, b and c joined.
	bvh.optimize_top_down(2);
	EXPECT_EQ(check_dynamic_tree(bvh), 3);
	EXPECT_EQ(b.node->parent, c.node->parent);
	EXPECT_EQ(a.node->parent, b.node->parent->parent);
	EXPECT_EQ(a.node->parent->parent, nullptr);

	// Identical centres: no axis separates them, two and one.
	DynamicBVH same;
	const DynamicBVH::ID s[3] = { same.insert(dbox(0, 0, 0), (void *)1), same.insert(dbox(0, 0, 0), (void *)2), same.insert(dbox(0, 0, 0), (void *)3) };
	same.optimize_top_down(2);
	EXPECT_EQ(check_dynamic_tree(same), 3);
	EXPECT_EQ(same.get_max_depth(), 3);

	// Bottom-up joins the cheapest pair first.
	bvh.optimize_bottom_up();
	EXPECT_EQ(check_dynamic_tree(bvh), 3);
	EXPECT_EQ(b.node->parent, c.node->parent);

	// A single leaf stays the root with no parent.
	DynamicBVH one;
	const DynamicBVH::ID o = one.insert(dbox(0, 0, 0), (void *)1);
	one.optimize_bottom_up();
	one.optimize_top_down(2);
	EXPECT_EQ(o.node->parent, nullptr);
	EXPECT_EQ(one.get_max_depth(), 1);
	(void)s;
}

TEST(DynamicBVH, BottomUpCopesWithInfiniteSizes) {
	DynamicBVH bvh;
	for (int i = 0; i < 6; i++) {
		bvh.insert(AABB(Vector3(i * 1e30f, 0, 0), Vector3(1e30f, 1e30f, 1e30f)), (void *)(uintptr_t)(i + 1));
	}
	bvh.optimize_bottom_up();
	EXPECT_EQ(check_dynamic_tree(bvh), 6);
	bvh.optimize_top_down(4);
	EXPECT_EQ(check_dynamic_tree(bvh), 6);
}

TEST(DynamicBVH, RandomOperationsMatchBruteForce) {
	std::mt19937 rng(2024);
	std::uniform_real_distribution<float> pos(-50, 50);
	std::uniform_real_distribution<float> size(0, 8);
	auto random_box = [&]() { return AABB(Vector3(pos(rng), pos(rng), pos(rng)), Vector3(size(rng), size(rng), size(rng))); };

	DynamicBVH bvh;
	const int count = 500;
	std::vector<DynamicBVH::ID> ids(count);
	std::vector<AABB> boxes(count);
	size_t total_found = 0;

	for (int step = 0; step < 5000; step++) {
		const int i = rng() % count;
		const int op = rng() % 100;
		if (!ids[i].is_valid()) {
			boxes[i] = random_box();
			ids[i] = bvh.insert(boxes[i], (void *)(uintptr_t)(i + 1));
		} else if (op < 10) {
			bvh.remove(ids[i]);
			ids[i] = DynamicBVH::ID();
		} else if (op < 80) {
			boxes[i] = op < 50 ? AABB(boxes[i].position + Vector3(pos(rng), pos(rng), pos(rng)) * 0.02f, boxes[i].size) : random_box();
			bvh.update(ids[i], boxes[i]);
		} else if (op < 97) {
			bvh.optimize_incremental(3);
		} else if (op < 99) {
			bvh.optimize_top_down(16);
		} else {
			bvh.optimize_incremental(-1);
		}

		if (step % 250 == 0) {
			check_dynamic_tree(bvh);
		}

		if (step % 10 == 0) {
			const int kind = (step / 10) % 3;
			Collector c;
			std::set<uintptr_t> expected;
			if (kind == 0) {
				const AABB q = AABB(Vector3(pos(rng), pos(rng), pos(rng)), Vector3(20, 20, 20));
				bvh.aabb_query(q, c);
				for (int k = 0; k < count; k++) {
					if (ids[k].is_valid() && ids[k].node->volume.intersects(volume(q.position, q.position + q.size))) {
						expected.insert(k + 1);
					}
				}
			} else if (kind == 1) {
				const Vector3 from(pos(rng), pos(rng), pos(rng));
				const Vector3 to(pos(rng), pos(rng), pos(rng));
				bvh.ray_query(from, to, c);
				const Vector3 dir = (to - from).normalized();
				Vector3 inv;
				unsigned int signs[3];
				for (int a = 0; a < 3; a++) {
					inv[a] = dir[a] == 0 ? (real_t)1e20 : 1 / dir[a];
					signs[a] = inv[a] < 0 ? 1 : 0;
				}
				for (int k = 0; k < count; k++) {
					if (!ids[k].is_valid()) {
						continue;
					}
					const Vector3 bounds[2] = { ids[k].node->volume.min, ids[k].node->volume.max };
					real_t t;
					if (DynamicBVH::_ray_aabb(from, inv, signs, bounds, t, 0, dir.dot(to - from))) {
						expected.insert(k + 1);
					}
				}
			} else {
				const Vector3 lo(pos(rng), pos(rng), pos(rng));
				const Vector3 hi = lo + Vector3(30, 30, 30);
				Plane planes[6];
				Vector3 points[8];
				box_planes(lo, hi, planes);
				box_points(lo, hi, points);
				bvh.convex_query(planes, 6, points, 8, c);
				const DynamicBVH::Volume around = volume(lo, hi);
				for (int k = 0; k < count; k++) {
					if (ids[k].is_valid() && ids[k].node->volume.intersects(around) && ids[k].node->volume.intersects_convex(planes, 6, points, 8)) {
						expected.insert(k + 1);
					}
				}
			}
			EXPECT_EQ(c.found.size(), c.as_set().size()) << "each leaf at most once";
			EXPECT_EQ(c.as_set(), expected) << "step " << step << " kind " << kind;
			total_found += expected.size();
		}
	}
	EXPECT_GT(total_found, 1000u);
	check_dynamic_tree(bvh);
	bvh.clear();
	EXPECT_TRUE(bvh.is_empty());
}
