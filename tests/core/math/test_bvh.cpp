#include "core/math/bvh.h"

#include "core/math/rect2.h"
#include "core/math/vector2.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct TestObj {
	int id = 0;
};

typedef BVH_Tree<TestObj, 2, 2, 128, BVH_DefaultPairTestFunction<TestObj>, BVH_DefaultCullTestFunction<TestObj>, true, AABB, Vector3> Tree3D;
typedef BVH_Tree<TestObj, 2, 2, 128, BVH_DefaultPairTestFunction<TestObj>, BVH_DefaultCullTestFunction<TestObj>, true, Rect2, Vector2> Tree2D;
typedef BVH_Tree<TestObj, 2, 2, 4, BVH_DefaultPairTestFunction<TestObj>, BVH_DefaultCullTestFunction<TestObj>, true, AABB, Vector3> SmallLeafTree;

typedef BVH_ABB<AABB, Vector3> ABB3;

AABB box3(real_t x, real_t y, real_t z, real_t sx = 1, real_t sy = 1, real_t sz = 1) {
	return AABB(Vector3(x, y, z), Vector3(sx, sy, sz));
}

ABB3 abb3(const AABB &p_box) {
	ABB3 a;
	a.from(p_box);
	return a;
}

BVHHandle handle_of(uint32_t p_id) {
	BVHHandle h;
	h.set(p_id);
	return h;
}

// Checks the structure of every tree: links, heights, bounds, and that each
// active item sits in exactly the leaf slot its reference names.
template <typename TreeT>
void check_tree(const TreeT &p_tree, int p_tree_count) {
	using TNode = typename TreeT::TNode;
	std::vector<int> seen(p_tree.item_refs.size(), 0);
	uint32_t nodes_in_trees = 0;
	uint32_t leaf_nodes = 0;

	for (int t = 0; t < p_tree_count; t++) {
		const uint32_t root = p_tree.root_node_ids[t];
		if (root == BVHCommon::INVALID) {
			continue;
		}
		ASSERT_EQ(p_tree.nodes[root].parent_id, BVHCommon::INVALID);
		std::vector<uint32_t> stack = { root };
		while (!stack.empty()) {
			const uint32_t id = stack.back();
			stack.pop_back();
			nodes_in_trees++;
			const TNode &node = p_tree.nodes[id];
			if (node.is_leaf()) {
				leaf_nodes++;
				ASSERT_EQ(node.height, 0);
				const typename TreeT::TLeaf &leaf = p_tree.leaves[node.get_leaf_id()];
				if (id != root) {
					ASSERT_GT(leaf.item_count, 0) << "only a root leaf may be empty";
				}
				for (int s = 0; s < leaf.item_count; s++) {
					const uint32_t item = leaf.item_ref_ids[s];
					ASSERT_LT(item, seen.size());
					seen[item]++;
					ASSERT_EQ(p_tree.item_refs[item].node_id, id);
					ASSERT_EQ(p_tree.item_refs[item].slot, (uint32_t)s);
					ASSERT_EQ(p_tree.item_extras[item].tree_id, (uint32_t)t);
					ASSERT_TRUE(node.aabb.is_other_within(leaf.item_bounds[s]));
				}
			} else {
				ASSERT_EQ(node.num_children, 2);
				int max_child_height = 0;
				for (int c = 0; c < 2; c++) {
					const TNode &child = p_tree.nodes[node.children[c]];
					ASSERT_EQ(child.parent_id, id);
					ASSERT_TRUE(node.aabb.is_other_within(child.aabb));
					max_child_height = std::max(max_child_height, (int)child.height);
					stack.push_back(node.children[c]);
				}
				ASSERT_EQ(node.height, max_child_height + 1);
			}
		}
	}

	ASSERT_EQ(nodes_in_trees, p_tree.nodes.used_size());
	// Leaf 0 is reserved.
	ASSERT_EQ(leaf_nodes + 1, p_tree.leaves.used_size());
	ASSERT_EQ(p_tree.active_item_ids.size(), p_tree.item_refs.used_size());

	for (uint32_t i = 0; i < p_tree.active_item_ids.size(); i++) {
		const uint32_t item = p_tree.active_item_ids[i];
		ASSERT_EQ(p_tree.item_extras[item].active_index, i);
		ASSERT_EQ(seen[item], p_tree.item_refs[item].is_active() ? 1 : 0);
	}
}

} // namespace

// Box type.

TEST(BVHABB, ConversionsAndMerge) {
	const ABB3 a = abb3(box3(1, 2, 3, 4, 5, 6));
	EXPECT_EQ(a.min, Vector3(1, 2, 3));
	EXPECT_EQ(a.neg_max, Vector3(-5, -7, -9));
	EXPECT_EQ(a.calculate_size(), Vector3(4, 5, 6));
	EXPECT_EQ(a.calculate_centre(), Vector3(3, 4.5f, 6));
	AABB back;
	a.to(back);
	EXPECT_EQ(back.position, Vector3(1, 2, 3));
	EXPECT_EQ(back.size, Vector3(4, 5, 6));

	ABB3 e;
	e.set_to_max_opposite_extents();
	EXPECT_EQ(e.min.x, 3.4028235e38f);
	EXPECT_EQ(e.neg_max.z, 3.4028235e38f);
	e.merge(a);
	EXPECT_EQ(e, a);
	e.merge(abb3(box3(-1, 10, 0, 1, 1, 1)));
	EXPECT_EQ(e.min, Vector3(-1, 2, 0));
	EXPECT_EQ(e.neg_max, Vector3(-5, -11, -9));

	ABB3 g = a;
	g.expand(0.5f);
	EXPECT_EQ(g.min, Vector3(0.5f, 1.5f, 2.5f));
	EXPECT_EQ(g.neg_max, Vector3(-5.5f, -7.5f, -9.5f));
	g.expand(-0.5f);
	EXPECT_EQ(g, a);
}

TEST(BVHABB, ProximityAndSelection) {
	const ABB3 q = abb3(box3(0, 0, 0));
	const ABB3 a = abb3(box3(3, 0, 0));
	const ABB3 b = abb3(box3(0, -3, 0));
	// Doubled centres: (1,1,1) against (7,1,1).
	EXPECT_EQ(q.get_proximity_to(a), 6.0f);
	EXPECT_EQ(q.get_proximity_to(b), 6.0f);
	EXPECT_EQ(q.select_by_proximity(a, b), 1) << "a tie selects b";
	EXPECT_EQ(q.select_by_proximity(abb3(box3(1, 0, 0)), b), 0);
	EXPECT_EQ(q.select_by_proximity(b, abb3(box3(1, 0, 0))), 1);
}

TEST(BVHABB, OverlapTestsAreInclusive) {
	const ABB3 a = abb3(box3(0, 0, 0, 2, 2, 2));
	struct Case {
		AABB other;
		bool intersects;
		bool within;
	};
	const Case cases[] = {
		{ box3(2, 0, 0, 1, 1, 1), true, false }, // touching face
		{ box3(2.001f, 0, 0, 1, 1, 1), false, false },
		{ box3(0, 0, 0, 2, 2, 2), true, true }, // identical
		{ box3(0.5f, 0.5f, 0.5f, 1, 1, 1), true, true },
		{ box3(-1, -1, -1, 4, 4, 4), true, false },
		{ box3(1, 1, -3, 1, 1, 1), false, false },
		{ box3(1, 1, 1, 1, 1, 1.5f), true, false },
	};
	for (const Case &c : cases) {
		const ABB3 o = abb3(c.other);
		EXPECT_EQ(a.intersects(o), c.intersects) << c.other.position.x;
		EXPECT_EQ(o.intersects(a), c.intersects);
		EXPECT_EQ(a.swizzled().intersects_swizzled(o), c.intersects);
		EXPECT_EQ(a.is_other_within(o), c.within);
	}

	EXPECT_TRUE(a.intersects_point(Vector3(2, 2, 2)));
	EXPECT_TRUE(a.intersects_point(Vector3(0, 1, 0)));
	EXPECT_FALSE(a.intersects_point(Vector3(0, 2.01f, 0)));
	EXPECT_FALSE(a.intersects_point(Vector3(-0.01f, 1, 1)));

	ABB3::Segment s;
	s.from_point = Vector3(-1, 1, 1);
	s.to_point = Vector3(5, 1, 1);
	EXPECT_TRUE(a.intersects_segment(s));
	s.to_point = Vector3(-0.5f, 1, 1);
	EXPECT_FALSE(a.intersects_segment(s));
}

TEST(BVHABB, Works2D) {
	BVH_ABB<Rect2, Vector2> a;
	a.from(Rect2(1, 2, 3, 4));
	EXPECT_EQ(a.neg_max, Vector2(-4, -6));
	BVH_ABB<Rect2, Vector2> b;
	b.from(Rect2(4, 6, 1, 1));
	EXPECT_TRUE(a.intersects(b));
	EXPECT_FALSE(a.is_other_within(b));
	BVH_ABB<Rect2, Vector2>::Segment s;
	s.from_point = Vector2(0, 0);
	s.to_point = Vector2(10, 10);
	EXPECT_TRUE(a.intersects_segment(s));
}

// Pools and pair lists.

TEST(BVHPooledList, ReusesLastFreedFirst) {
	PooledList<int> pool;
	uint32_t ids[4];
	for (int i = 0; i < 4; i++) {
		*pool.request(ids[i]) = i;
		EXPECT_EQ(ids[i], (uint32_t)i);
	}
	pool.free(1);
	pool.free(3);
	EXPECT_EQ(pool.used_size(), 2u);
	uint32_t id;
	pool.request(id);
	EXPECT_EQ(id, 3u);
	pool.request(id);
	EXPECT_EQ(id, 1u);
	pool.request(id);
	EXPECT_EQ(id, 4u);
	EXPECT_EQ(pool.used_size(), 5u);
}

TEST(BVHPooledList, BadFreesReport) {
	PooledList<int> pool;
	uint32_t id;
	pool.request(id);

	ErrorCapture capture;
	pool.free(5);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Index p_id = 5 is out of bounds (list.size() = 1).");
	EXPECT_EQ(pool.free_ids.size(), 0u);

	pool.free(0);
	EXPECT_EQ(capture.count(), 1u);
	pool.free(0);
	ASSERT_EQ(capture.count(), 2u);
	EXPECT_EQ(capture.last().error, "Condition \"!_used_size\" is true.");
	EXPECT_EQ(capture.last().message, "_used_size has become out of sync, have you double freed an item?");
	EXPECT_EQ(pool.used_size(), 0u);
}

TEST(BVHItemPairs, LinksAndMargin) {
	Tree3D::ItemPairs p;
	p.clear();
	for (uint32_t i = 0; i < 4; i++) {
		p.add_pair_to(handle_of(10 + i), (void *)(uintptr_t)(100 + i));
	}
	EXPECT_EQ(p.pair_count, 4);
	EXPECT_EQ(p.find_pair_to(handle_of(12)), 2);
	EXPECT_FALSE(p.contains_pair_to(handle_of(9)));
	EXPECT_EQ(p.remove_pair_to(handle_of(11)), (void *)(uintptr_t)101);
	// The last link moved into the hole.
	EXPECT_EQ(p.links[1].handle.id(), 13u);
	EXPECT_EQ(p.pair_count, 3);
	EXPECT_EQ(p.remove_pair_to(handle_of(11)), nullptr);

	struct Case {
		int pairs;
		float margin;
	};
	const Case cases[] = { { 0, 0.1f }, { 3, (float)(0.1f * (1.0 - 3.0 / 9.0)) }, { 8, (float)(0.1f * (1.0 - 8.0 / 9.0)) }, { 9, 0.0f }, { 20, 0.0f } };
	for (const Case &c : cases) {
		p.pair_count = c.pairs;
		EXPECT_FLOAT_EQ(p.scale_expansion_margin(0.1f), c.margin) << c.pairs;
	}
	p.clear();
	EXPECT_EQ(p.links.get_capacity(), 0u);
}

TEST(BVHTree, PairingExpansionParameters) {
	Tree3D tree;
	EXPECT_EQ(tree.node_expansion, 0.5f);
	EXPECT_EQ(tree.pairing_expansion, 0.1f);
	EXPECT_EQ(tree.shrink_threshold, 0.66f);
	tree.params_set_pairing_expansion(-1);
	EXPECT_EQ(tree.pairing_expansion, 0.1f);
	EXPECT_EQ(tree.shrink_threshold, 0.66f);
	tree.params_set_pairing_expansion(0.5f);
	EXPECT_EQ(tree.pairing_expansion, 0.5f);
	EXPECT_FLOAT_EQ(tree.shrink_threshold, 3.3f);
}

TEST(BVHTree, TreesAreCompatibleByMask) {
	Tree3D::ItemExtra a{}, b{};
	a.tree_id = 0;
	a.tree_collision_mask = 2;
	b.tree_id = 0;
	b.tree_collision_mask = 2;
	EXPECT_FALSE(a.are_item_trees_compatible(b));
	b.tree_id = 1;
	b.tree_collision_mask = 0;
	EXPECT_TRUE(a.are_item_trees_compatible(b));
	EXPECT_TRUE(b.are_item_trees_compatible(a));
	a.tree_collision_mask = 0;
	EXPECT_FALSE(a.are_item_trees_compatible(b));
	// The shift count wraps at 32.
	b.tree_id = 33;
	a.tree_collision_mask = 2;
	EXPECT_TRUE(a.are_item_trees_compatible(b));
}

// Tree building.

TEST(BVHTree, FirstItemMakesRootLeaf) {
	Tree3D tree;
	TestObj obj;
	const BVHHandle h = tree.item_add(&obj, true, box3(1, 2, 3, 1, 1, 1), 7, 1, 3);
	EXPECT_EQ(h.id(), 0u);
	EXPECT_EQ(tree.root_node_ids[0], BVHCommon::INVALID);
	const uint32_t root = tree.root_node_ids[1];
	ASSERT_NE(root, BVHCommon::INVALID);
	const Tree3D::TNode &node = tree.nodes[root];
	ASSERT_TRUE(node.is_leaf());
	EXPECT_EQ(node.get_leaf_id(), 1u) << "leaf 0 is reserved";
	EXPECT_EQ(node.aabb.min, Vector3(0.5f, 1.5f, 2.5f));
	EXPECT_EQ(node.aabb.neg_max, Vector3(-2.5f, -3.5f, -4.5f));

	ABB3 stored;
	tree.item_get_ABB(h, stored);
	EXPECT_EQ(stored, abb3(box3(1, 2, 3, 1, 1, 1)));
	EXPECT_EQ(tree.item_extras[h.id()].subindex, 7);
	EXPECT_EQ(tree._handle_get_tree_id(h), 1u);
	check_tree(tree, 2);
}

TEST(BVHTree, InactiveItemsStayOutOfLeaves) {
	Tree3D tree;
	TestObj obj;
	const BVHHandle h = tree.item_add(&obj, false, box3(0, 0, 0), 0, 0, 2);
	EXPECT_FALSE(tree.item_get_active(h));
	EXPECT_EQ(tree.item_refs[h.id()].node_id, BVHCommon::INACTIVE);
	EXPECT_FALSE(tree.item_move(h, box3(5, 5, 5)));
	EXPECT_EQ(tree.active_item_ids.size(), 1u);
	// The optimisation skips it.
	tree.update();
	check_tree(tree, 2);
	tree.item_remove(h);
	EXPECT_EQ(tree.active_item_ids.size(), 0u);
	check_tree(tree, 2);
}

TEST(BVHTree, SplitOn129thItem) {
	Tree3D tree;
	std::vector<TestObj> objs(129);
	std::vector<BVHHandle> handles;
	// Spread evenly along x: the first pass splits without a retry.
	for (int i = 0; i < 129; i++) {
		handles.push_back(tree.item_add(&objs[i], true, box3(i * 2.0f, 0, 0), i, 0, 2));
	}
	const uint32_t root = tree.root_node_ids[0];
	const Tree3D::TNode &node = tree.nodes[root];
	ASSERT_FALSE(node.is_leaf());
	ASSERT_EQ(node.num_children, 2);
	int counts[2];
	for (int c = 0; c < 2; c++) {
		const Tree3D::TNode &child = tree.nodes[node.children[c]];
		ASSERT_TRUE(child.is_leaf());
		counts[c] = tree.leaves[child.get_leaf_id()].item_count;
		EXPECT_GE(counts[c], 32);
	}
	EXPECT_EQ(counts[0] + counts[1], 129);
	// The new item went to the child of its slot (the right-hand side).
	const uint32_t last_node = tree.item_refs[handles[128].id()].node_id;
	EXPECT_EQ(last_node, node.children[1]);
	check_tree(tree, 2);
}

TEST(BVHTree, SplitWithAllItemsOnOneSide) {
	Tree3D tree;
	std::vector<TestObj> objs(129);
	// Every min at the node's minimum corner: no axis separates anything.
	for (int i = 0; i < 129; i++) {
		tree.item_add(&objs[i], true, box3(0, 0, 0, 1 + i * 0.01f, 1, 1), i, 0, 2);
	}
	const Tree3D::TNode &node = tree.nodes[tree.root_node_ids[0]];
	ASSERT_FALSE(node.is_leaf());
	const int a = tree.leaves[tree.nodes[node.children[0]].get_leaf_id()].item_count;
	const int b = tree.leaves[tree.nodes[node.children[1]].get_leaf_id()].item_count;
	EXPECT_EQ(a + b, 129);
	EXPECT_EQ(std::min(a, b), 1);
	check_tree(tree, 2);
}

TEST(BVHTree, SplitGroupsRetryOnBetterAxis) {
	// Centre of the bound is (5, 5, 5); x is the longest axis, but only y
	// splits the entries evenly.
	const int n = 65;
	std::vector<ABB3> bounds(n);
	uint16_t group_a[n];
	uint16_t group_b[n];
	for (int i = 0; i < n; i++) {
		const real_t x = i == 0 ? 9.0f : 0.0f; // one entry beyond the centre on x
		const real_t y = (i % 2) ? 8.0f : 1.0f;
		bounds[i] = abb3(box3(x, y, 1, 0.1f, 0.1f, 0.1f));
		group_a[i] = i;
	}
	const ABB3 full = abb3(box3(0, 0, 0, 12, 10, 10));
	int num_a = n;
	int num_b = 0;
	Tree3D::_split_leaf_sort_groups_simple(num_a, num_b, group_a, group_b, bounds.data(), full);
	EXPECT_EQ(num_a + num_b, n);
	EXPECT_EQ(num_b, 32);
	for (int i = 0; i < num_b; i++) {
		EXPECT_EQ(group_b[i] % 2, 1);
	}
}

TEST(BVHTree, RemoveCollapsesNodes) {
	Tree3D tree;
	std::vector<TestObj> objs(130);
	std::vector<BVHHandle> handles;
	for (int i = 0; i < 129; i++) {
		handles.push_back(tree.item_add(&objs[i], true, box3(i * 2.0f, 0, 0), i, 0, 2));
	}
	const uint32_t root = tree.root_node_ids[0];
	const uint32_t right = tree.nodes[root].children[1];
	const uint32_t left = tree.nodes[root].children[0];
	// Empty the right child.
	std::vector<BVHHandle> right_items;
	for (const BVHHandle &h : handles) {
		if (tree.item_refs[h.id()].node_id == right) {
			right_items.push_back(h);
		}
	}
	for (const BVHHandle &h : right_items) {
		tree.item_remove(h);
	}
	// The sibling took the parent's place as the root.
	EXPECT_EQ(tree.root_node_ids[0], left);
	EXPECT_EQ(tree.nodes[left].parent_id, BVHCommon::INVALID);
	EXPECT_EQ(tree.nodes.used_size(), 1u);
	check_tree(tree, 2);

	for (const BVHHandle &h : handles) {
		if (tree.item_refs[h.id()].node_id != BVHCommon::INVALID && tree.item_refs[h.id()].node_id != BVHCommon::INACTIVE) {
			tree.item_remove(h);
		}
	}
	// An emptied root stays and is reused.
	EXPECT_EQ(tree.root_node_ids[0], left);
	EXPECT_TRUE(tree.nodes[left].is_leaf());
	EXPECT_EQ(tree.leaves[tree.nodes[left].get_leaf_id()].item_count, 0);
	const BVHHandle h = tree.item_add(&objs[129], true, box3(0, 0, 0), 0, 0, 2);
	EXPECT_EQ(tree.item_refs[h.id()].node_id, left);
	check_tree(tree, 2);
}

TEST(BVHTree, RemovalMarksLeafDirtyUntilUpdate) {
	Tree3D tree;
	TestObj a, b;
	tree.item_add(&a, true, box3(0, 0, 0), 0, 0, 2);
	const BVHHandle hb = tree.item_add(&b, true, box3(10, 0, 0), 0, 0, 2);
	const uint32_t root = tree.root_node_ids[0];
	const ABB3 before = tree.nodes[root].aabb;
	tree.item_remove(hb);
	EXPECT_TRUE(tree.leaves[tree.nodes[root].get_leaf_id()].is_dirty());
	EXPECT_EQ(tree.nodes[root].aabb, before);
	tree.update();
	EXPECT_FALSE(tree.leaves[tree.nodes[root].get_leaf_id()].is_dirty());
	ABB3 expected = abb3(box3(0, 0, 0));
	expected.expand(0.5f);
	EXPECT_EQ(tree.nodes[root].aabb, expected);
}

TEST(BVHTree, DoubleRemoveIsRefused) {
	Tree3D tree;
	TestObj a, b;
	const BVHHandle ha = tree.item_add(&a, true, box3(0, 0, 0), 0, 0, 2);
	tree.item_add(&b, true, box3(3, 0, 0), 0, 0, 2);
	tree.item_remove(ha);
	ErrorCapture capture;
	tree.item_remove(ha);
	EXPECT_EQ(capture.count(), 1u);
	EXPECT_EQ(tree.item_refs.used_size(), 1u);
	EXPECT_EQ(tree.item_refs.free_ids.size(), 1u);
	check_tree(tree, 2);
}

TEST(BVHTree, MovesWithinMarginChangeNothing) {
	Tree3D tree;
	TestObj a;
	const BVHHandle h = tree.item_add(&a, true, box3(0, 0, 0), 0, 0, 2);

	// The first move stores the widened box.
	EXPECT_TRUE(tree.item_move(h, box3(0.01f, 0, 0)));
	ABB3 stored;
	tree.item_get_ABB(h, stored);
	ABB3 expected = abb3(box3(0.01f, 0, 0));
	expected.expand(0.1f);
	EXPECT_EQ(stored, expected);

	// Small moves inside the widened box change nothing.
	EXPECT_FALSE(tree.item_move(h, box3(0.05f, 0.02f, 0)));
	ABB3 again;
	tree.item_get_ABB(h, again);
	EXPECT_EQ(again, stored);

	// A box that shrank too much is replaced.
	EXPECT_TRUE(tree.item_move(h, box3(0.05f, 0.02f, 0, 0.5f, 0.5f, 0.5f)));

	// Far away: reinserted.
	EXPECT_TRUE(tree.item_move(h, box3(100, 0, 0)));
	tree.item_get_ABB(h, stored);
	EXPECT_EQ(stored.min, Vector3(99.9f, -0.1f, -0.1f));
	check_tree(tree, 2);
}

TEST(BVHTree, ItemWithNinePairsHasNoMargin) {
	Tree3D tree;
	TestObj a;
	const BVHHandle h = tree.item_add(&a, true, box3(0, 0, 0), 0, 0, 2);
	for (uint32_t i = 0; i < 9; i++) {
		tree.item_pairs[h.id()].add_pair_to(handle_of(100 + i), nullptr);
	}
	EXPECT_TRUE(tree.item_move(h, box3(50, 0, 0)));
	ABB3 stored;
	tree.item_get_ABB(h, stored);
	EXPECT_EQ(stored, abb3(box3(50, 0, 0)));
}

TEST(BVHTree, SetTree) {
	Tree3D tree;
	TestObj a, b;
	const BVHHandle ha = tree.item_add(&a, true, box3(0, 0, 0), 0, 0, 2);
	const BVHHandle hb = tree.item_add(&b, true, box3(2, 0, 0), 0, 0, 2);

	EXPECT_FALSE(tree.item_set_tree(ha, 0, 2));

	// A different mask only: taken out and put back in the same tree.
	EXPECT_TRUE(tree.item_set_tree(ha, 0, 3));
	EXPECT_EQ(tree.item_extras[ha.id()].tree_collision_mask, 3u);
	EXPECT_EQ(tree.item_refs[ha.id()].slot, 1u) << "re-inserted after b";
	check_tree(tree, 2);

	EXPECT_TRUE(tree.item_set_tree(hb, 1, 3));
	ASSERT_NE(tree.root_node_ids[1], BVHCommon::INVALID);
	EXPECT_EQ(tree.item_refs[hb.id()].node_id, tree.root_node_ids[1]);
	ABB3 stored;
	tree.item_get_ABB(hb, stored);
	EXPECT_EQ(stored, abb3(box3(2, 0, 0)));
	check_tree(tree, 2);

	// Inactive items only store the values.
	TestObj c;
	const BVHHandle hc = tree.item_add(&c, false, box3(0, 0, 0), 0, 0, 2);
	EXPECT_TRUE(tree.item_set_tree(hc, 1, 1));
	EXPECT_EQ(tree.item_extras[hc.id()].tree_id, 1u);
	EXPECT_FALSE(tree.item_get_active(hc));

	ErrorCapture capture;
	EXPECT_FALSE(tree.item_set_tree(ha, 2, 3));
	EXPECT_EQ(capture.count(), 1u);
	EXPECT_TRUE(tree.item_add(&c, true, box3(0, 0, 0), 0, 5, 3).is_invalid());
	check_tree(tree, 2);
}

TEST(BVHTree, UpdateOnEmptyTree) {
	Tree3D tree;
	tree.update();
	TestObj a;
	const BVHHandle h = tree.item_add(&a, true, box3(0, 0, 0), 0, 1, 2);
	tree.item_remove(h);
	tree.update();
	tree.update();
	EXPECT_EQ(tree.next_reinsert_index, 0u);
	check_tree(tree, 2);
}

TEST(BVHTree, StaysBalancedWhenBuiltInOrder) {
	SmallLeafTree tree;
	std::vector<TestObj> objs(2000);
	for (int i = 0; i < 2000; i++) {
		tree.item_add(&objs[i], true, box3(i * 1.5f, 0, 0), i, 0, 2);
	}
	check_tree(tree, 2);
	// At least 500 leaves; a balanced tree of them is about 9 to 11 high.
	const int height = tree.nodes[tree.root_node_ids[0]].height;
	EXPECT_LE(height, 20);
	EXPECT_GE(height, 9);

	for (int i = 0; i < 3000; i++) {
		tree.update();
	}
	check_tree(tree, 2);
	EXPECT_LE(tree.nodes[tree.root_node_ids[0]].height, 20);
}

TEST(BVHTree, WarnsOnceForNodeWithOneChild) {
	struct OtherObj {};
	BVH_Tree<OtherObj, 1, 2, 2> tree;
	OtherObj objs[8];
	for (int i = 0; i < 3; i++) {
		tree.item_add(&objs[i], true, box3(i * 3.0f, 0, 0), 0, 0, 1);
	}
	// Break the tree on purpose: the root keeps only one child.
	const uint32_t root = tree.root_node_ids[0];
	ASSERT_FALSE(tree.nodes[root].is_leaf());
	tree.nodes[root].num_children = 1;

	ErrorCapture capture;
	tree.item_add(&objs[3], true, box3(0, 0, 0), 0, 0, 1);
	tree.item_add(&objs[4], true, box3(0, 0, 0), 0, 0, 1);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "BVH::recursive_choose_item_add_node, node with 1 child, recovering");
	EXPECT_EQ(capture.last().type, ERR_HANDLER_WARNING);
}

TEST(BVHTreeDeathTest, BrokenInvariantsAreFatal) {
	EXPECT_DEATH(
			{
				Tree3D tree;
				std::vector<TestObj> objs(129);
				std::vector<BVHHandle> handles;
				for (int i = 0; i < 129; i++) {
					handles.push_back(tree.item_add(&objs[i], true, box3(i * 2.0f, 0, 0), i, 0, 2));
				}
				// Point an item at the internal root.
				tree.item_refs[handles[0].id()].node_id = tree.root_node_ids[0];
				tree.item_remove(handles[0]);
			},
			"FATAL: Condition \"!tnode.is_leaf\\(\\)\" is true\\.");

	EXPECT_DEATH(
			{
				Tree3D tree;
				std::vector<TestObj> objs(129);
				for (int i = 0; i < 129; i++) {
					tree.item_add(&objs[i], true, box3(i * 2.0f, 0, 0), i, 0, 2);
				}
				const uint32_t root = tree.root_node_ids[0];
				tree.nodes[root].height = 2;
				tree.nodes[root].num_children = 1;
				tree._logic_balance(root, 0);
			},
			"FATAL: Condition \"A->num_children != 2\" is true\\.");
}

TEST(BVHTree, NodeLimitIsRespected) {
	typedef BVH_Tree<TestObj, 2, 2, 2> TinyTree;
	TinyTree tree;
	tree.params_set_node_limit(41);
	std::vector<TestObj> objs(200);
	std::vector<BVHHandle> handles;

	// Tree 1 gets one full root leaf before the pool runs out.
	const BVHHandle t1a = tree.item_add(&objs[0], true, box3(-50, 0, 0), 0, 1, 1);
	const BVHHandle t1b = tree.item_add(&objs[1], true, box3(-52, 0, 0), 0, 1, 1);

	ErrorCapture capture;
	int refused = 0;
	for (int i = 2; i < 200; i++) {
		const BVHHandle h = tree.item_add(&objs[i], true, box3((i % 10) * 2.0f, (i / 10) * 2.0f, 0), i, 0, 1);
		if (h.is_invalid()) {
			refused++;
		} else {
			handles.push_back(h);
		}
		ASSERT_LE(tree.nodes.size(), 41u);
	}
	EXPECT_GT(refused, 0);
	// Below the limit the leaves with room were filled first.
	EXPECT_EQ(handles.size(), 2u * tree.leaves.used_size() - 4u);
	ASSERT_FALSE(capture.empty());
	EXPECT_EQ(capture.last().message, "BVH node limit reached and every leaf is full, cannot place the item.");
	EXPECT_GE(tree.nodes.size(), 40u);
	check_tree(tree, 2);

	// Moves and updates keep working at the limit.
	std::mt19937 rng(5);
	for (int i = 0; i < 300; i++) {
		tree.item_move(handles[rng() % handles.size()], box3((real_t)(rng() % 100), (real_t)(rng() % 100), 0));
		tree.update();
	}
	check_tree(tree, 2);

	// Tree 1 has no room: the item stays in tree 0.
	capture.clear();
	EXPECT_FALSE(tree.item_set_tree(handles[3], 1, 1));
	EXPECT_FALSE(capture.empty());
	EXPECT_EQ(tree.item_extras[handles[3].id()].tree_id, 0u);
	EXPECT_TRUE(tree.item_get_active(handles[3]));
	check_tree(tree, 2);

	// Freeing items makes room again.
	tree.item_remove(t1a);
	EXPECT_TRUE(tree.item_set_tree(handles[3], 1, 1));
	for (int i = 4; i < 10; i++) {
		tree.item_remove(handles[i]);
	}
	EXPECT_FALSE(tree.item_add(&objs[0], true, box3(5000, 0, 0), 0, 0, 1).is_invalid());
	tree.item_remove(t1b);
	check_tree(tree, 2);
}

TEST(BVHTree, SixteenBitChildLinksAreNeverOverrun) {
	// One item per leaf: every split takes two nodes.
	typedef BVH_Tree<TestObj, 1, 2, 1> SingleTree;
	SingleTree tree;
	std::vector<TestObj> objs(40000);
	ErrorCapture capture;
	int accepted = 0;
	int refused = 0;
	for (int i = 0; i < 40000 && refused < 3; i++) {
		const BVHHandle h = tree.item_add(&objs[i], true, box3((i % 200) * 2.0f, (i / 200) * 2.0f, 0), i, 0, 1);
		if (h.is_invalid()) {
			refused++;
		} else {
			accepted++;
		}
	}
	EXPECT_EQ(refused, 3);
	EXPECT_EQ(accepted, 32768);
	EXPECT_EQ(tree.nodes.size(), SingleTree::MAX_NODES - 1);
	check_tree(tree, 1);
}

// Culls.

namespace {

template <typename TreeT, typename BOUNDS, typename POINT>
struct CullHarness {
	TreeT tree;
	std::vector<TestObj> objs;
	std::vector<bool> alive;
	std::vector<BVHHandle> handles;

	explicit CullHarness(int p_count) :
			objs(p_count), alive(p_count, false), handles(p_count) {
		for (int i = 0; i < p_count; i++) {
			objs[i].id = i;
		}
	}

	std::set<int> run(typename TreeT::CullParams &r_params, int p_kind) {
		std::vector<TestObj *> results(objs.size() + 1);
		std::vector<int> subs(objs.size() + 1);
		r_params.total_count = 0;
		r_params.max_results = (int)objs.size() + 1;
		r_params.results = results.data();
		r_params.subindices = subs.data();
		int n = 0;
		switch (p_kind) {
			case 0:
				n = tree.cull_aabb(r_params);
				break;
			case 1:
				n = tree.cull_point(r_params);
				break;
			default:
				n = tree.cull_segment(r_params);
				break;
		}
		std::set<int> found;
		for (int i = 0; i < n; i++) {
			EXPECT_TRUE(found.insert(results[i]->id).second) << "reported twice";
			EXPECT_EQ(subs[i], results[i]->id);
		}
		return found;
	}

	std::set<int> brute(const typename TreeT::CullParams &p_params, int p_kind) {
		std::set<int> found;
		for (size_t i = 0; i < objs.size(); i++) {
			if (!alive[i] || !tree.item_get_active(handles[i])) {
				continue;
			}
			if (!(p_params.tree_mask & (1u << tree._handle_get_tree_id(handles[i])))) {
				continue;
			}
			typename TreeT::BVHABB_CLASS abb;
			tree.item_get_ABB(handles[i], abb);
			bool hit = false;
			switch (p_kind) {
				case 0:
					hit = abb.intersects(p_params.box);
					break;
				case 1:
					hit = abb.intersects_point(p_params.point);
					break;
				default:
					hit = abb.intersects_segment(p_params.segment);
					break;
			}
			if (hit) {
				found.insert((int)i);
			}
		}
		return found;
	}
};

template <typename TreeT, typename BOUNDS, typename POINT>
void random_tree_against_brute_force(uint32_t p_seed, const std::function<BOUNDS(std::mt19937 &, real_t)> &p_make_box, const std::function<POINT(std::mt19937 &)> &p_make_point) {
	std::mt19937 rng(p_seed);
	std::uniform_int_distribution<int> op_dist(0, 99);
	const int count = 1500;
	CullHarness<TreeT, BOUNDS, POINT> h(count);
	size_t total_found = 0;

	for (int step = 0; step < 6000; step++) {
		const int i = std::uniform_int_distribution<int>(0, count - 1)(rng);
		const int op = op_dist(rng);
		if (!h.alive[i]) {
			const uint32_t tree_id = rng() % 2;
			const bool active = (rng() % 10) != 0;
			h.handles[i] = h.tree.item_add(&h.objs[i], active, p_make_box(rng, 20), i, tree_id, tree_id ? 3 : 2);
			ASSERT_FALSE(h.handles[i].is_invalid());
			h.alive[i] = true;
		} else if (op < 10) {
			h.tree.item_remove(h.handles[i]);
			h.alive[i] = false;
		} else if (op < 15) {
			const uint32_t tree_id = rng() % 2;
			h.tree.item_set_tree(h.handles[i], tree_id, tree_id ? 3 : 2);
		} else if (op < 60) {
			// Small move near the current place or a jump.
			BOUNDS b;
			if (h.tree.item_get_active(h.handles[i]) && op < 45) {
				typename TreeT::BVHABB_CLASS abb;
				h.tree.item_get_ABB(h.handles[i], abb);
				abb.to(b);
				b.position = b.position + p_make_point(rng) * (real_t)0.02;
				b.size = p_make_box(rng, 1).size;
			} else {
				b = p_make_box(rng, 20);
			}
			const bool changed = h.tree.item_move(h.handles[i], b);
			if (h.tree.item_get_active(h.handles[i])) {
				typename TreeT::BVHABB_CLASS stored;
				h.tree.item_get_ABB(h.handles[i], stored);
				BOUNDS sb;
				stored.to(sb);
				// The stored box always covers the user's box (tolerating rounding).
				sb.grow_by(0.001f);
				EXPECT_TRUE(sb.encloses(b)) << "step " << step << " changed " << changed;
			}
		} else {
			h.tree.update();
		}

		if (step % 500 == 0) {
			check_tree(h.tree, 2);
			if (::testing::Test::HasFatalFailure()) {
				return;
			}
		}

		if (step % 20 == 0) {
			typename TreeT::CullParams params;
			params.tree_mask = rng() % 4;
			params.tester = nullptr;
			const int kind = step % 3;
			const BOUNDS q = p_make_box(rng, 60);
			params.box.from(q);
			params.point = p_make_point(rng);
			params.segment.from_point = p_make_point(rng);
			params.segment.to_point = p_make_point(rng);
			const std::set<int> expected = h.brute(params, kind);
			EXPECT_EQ(h.run(params, kind), expected) << "step " << step << " kind " << kind;
			total_found += expected.size();
		}
	}
	check_tree(h.tree, 2);
	// The queries found something to compare.
	EXPECT_GT(total_found, 200u);
	EXPECT_GT(h.tree.nodes.used_size(), 3u);
}

AABB random_box3(std::mt19937 &p_rng, real_t p_max_size) {
	std::uniform_real_distribution<float> pos(-100, 100);
	std::uniform_real_distribution<float> size(0, p_max_size);
	return AABB(Vector3(pos(p_rng), pos(p_rng), pos(p_rng)), Vector3(size(p_rng), size(p_rng), size(p_rng)));
}

Vector3 random_point3(std::mt19937 &p_rng) {
	std::uniform_real_distribution<float> pos(-110, 110);
	return Vector3(pos(p_rng), pos(p_rng), pos(p_rng));
}

Rect2 random_box2(std::mt19937 &p_rng, real_t p_max_size) {
	std::uniform_real_distribution<float> pos(-100, 100);
	std::uniform_real_distribution<float> size(0, p_max_size);
	return Rect2(Vector2(pos(p_rng), pos(p_rng)), Vector2(size(p_rng), size(p_rng)));
}

Vector2 random_point2(std::mt19937 &p_rng) {
	std::uniform_real_distribution<float> pos(-110, 110);
	return Vector2(pos(p_rng), pos(p_rng));
}

} // namespace

TEST(BVHTree, RandomOperationsMatchBruteForce3D) {
	random_tree_against_brute_force<Tree3D, AABB, Vector3>(1234, random_box3, random_point3);
}

TEST(BVHTree, RandomOperationsMatchBruteForceSmallLeaves) {
	random_tree_against_brute_force<SmallLeafTree, AABB, Vector3>(99, random_box3, random_point3);
}

TEST(BVHTree, RandomOperationsMatchBruteForce2D) {
	typedef BVH_Tree<TestObj, 2, 2, 8, BVH_DefaultPairTestFunction<TestObj>, BVH_DefaultCullTestFunction<TestObj>, true, Rect2, Vector2> Small2D;
	random_tree_against_brute_force<Small2D, Rect2, Vector2>(77, random_box2, random_point2);
	random_tree_against_brute_force<Tree2D, Rect2, Vector2>(78, random_box2, random_point2);
}

TEST(BVHCull, LimitsAndAccumulation) {
	Tree3D tree;
	std::vector<TestObj> objs(20);
	for (int i = 0; i < 20; i++) {
		objs[i].id = i;
		tree.item_add(&objs[i], true, box3(i * 0.1f, 0, 0), 100 + i, 0, 2);
	}
	TestObj *results[20] = {};
	int subs[20] = {};

	Tree3D::CullParams params;
	params.box = abb3(box3(-1, -1, -1, 10, 10, 10));
	params.results = results;
	params.subindices = subs;
	params.max_results = 10;
	EXPECT_EQ(tree.cull_aabb(params), 10);
	EXPECT_EQ(tree.cull_hits.size(), 20u) << "a leaf may overshoot";
	EXPECT_EQ(params.last_count, 10);
	EXPECT_EQ(params.total_count, 10);
	EXPECT_EQ(subs[0], 100);

	// Without a reset the next cull writes after the first and stops at the capacity.
	params.max_results = 15;
	EXPECT_EQ(tree.cull_aabb(params), 5);
	EXPECT_EQ(params.total_count, 15);

	// No translation: hits only.
	params.total_count = 0;
	params.max_results = 20;
	EXPECT_EQ(tree.cull_aabb(params, false), 0);
	EXPECT_EQ(params.total_count, 0);
	EXPECT_EQ(tree.cull_hits.size(), 20u);

	// Mask 0 searches nothing; max_results 0 writes nothing.
	params.tree_mask = 0;
	EXPECT_EQ(tree.cull_aabb(params), 0);
	EXPECT_EQ(tree.cull_hits.size(), 0u);
	params.tree_mask = 1;
	params.max_results = 0;
	results[0] = nullptr;
	EXPECT_EQ(tree.cull_aabb(params), 0);
	EXPECT_EQ(tree.cull_hits.size(), 0u);
	EXPECT_EQ(results[0], nullptr);

	// No sub-index array.
	params.max_results = 20;
	params.subindices = nullptr;
	params.point = Vector3(1.05f, 0.5f, 0.5f);
	// Items 1 to 10 hold x = 1.05.
	EXPECT_EQ(tree.cull_point(params), 10);
}

TEST(BVHCull, BoundaryCases) {
	Tree3D tree;
	TestObj a{ 1 };
	tree.item_add(&a, true, box3(0, 0, 0, 1, 1, 1), 0, 0, 2);
	TestObj *results[4];
	Tree3D::CullParams params;
	params.results = results;
	params.max_results = 4;

	params.box = abb3(box3(1, 0, 0, 1, 1, 1));
	EXPECT_EQ(tree.cull_aabb(params), 1) << "touching face";
	params.total_count = 0;
	params.point = Vector3(1, 1, 1);
	EXPECT_EQ(tree.cull_point(params), 1) << "point on the corner";
	params.total_count = 0;
	params.point = Vector3(1.2f, 1, 1);
	EXPECT_EQ(tree.cull_point(params), 0) << "inside the node margin, outside the item";
	params.total_count = 0;
	params.point = Vector3(50, 1, 1);
	EXPECT_EQ(tree.cull_point(params), 0);
	params.total_count = 0;
	params.segment.from_point = Vector3(-5, 0.5f, 0.5f);
	params.segment.to_point = Vector3(5, 0.5f, 0.5f);
	EXPECT_EQ(tree.cull_segment(params), 1);
}

namespace {

struct OddOnlyCull {
	static bool user_cull_check(const TestObj *p_tester, const TestObj *p_item) { return p_item->id % 2 == 1; }
};

} // namespace

TEST(BVHCull, PolicyFiltersHits) {
	BVH_Tree<TestObj, 1, 2, 128, BVH_DefaultPairTestFunction<TestObj>, OddOnlyCull> tree;
	std::vector<TestObj> objs(10);
	for (int i = 0; i < 10; i++) {
		objs[i].id = i;
		tree.item_add(&objs[i], true, box3(i, 0, 0), i, 0, 1);
	}
	TestObj *results[10];
	decltype(tree)::CullParams params;
	params.results = results;
	params.max_results = 10;
	params.box = abb3(box3(-1, -1, -1, 20, 2, 2));
	EXPECT_EQ(tree.cull_aabb(params), 5);
	for (int i = 0; i < 5; i++) {
		EXPECT_EQ(results[i]->id % 2, 1);
	}
}

TEST(BVHCull, DeepWalkUsesHeapStack) {
	BVH_IterativeInfo<Tree3D::RefitParams> ii;
	ii.get_first()->node_id = 0;
	for (uint32_t i = 1; i < 600; i++) {
		ii.request()->node_id = i;
	}
	EXPECT_EQ(ii.aux_stack.size(), 1024u);
	EXPECT_EQ(ii.threshold, 1022);
	for (int i = 599; i >= 0; i--) {
		Tree3D::RefitParams rp;
		ASSERT_TRUE(ii.pop(rp));
		EXPECT_EQ(rp.node_id, (uint32_t)i);
	}
	Tree3D::RefitParams rp;
	EXPECT_FALSE(ii.pop(rp));
}

// Broad-phase manager.

namespace {

struct TogglePairTest {
	static bool allow;
	static bool user_pair_check(const TestObj *p_a, const TestObj *p_b) { return allow; }
};
bool TogglePairTest::allow = true;

typedef BVH_Manager<TestObj, 2, true, 128> Manager3D;
typedef BVH_Manager<TestObj, 2, true, 128, TogglePairTest> ToggleManager;
typedef BVH_Manager<TestObj, 2, true, 8, BVH_DefaultPairTestFunction<TestObj>, BVH_DefaultCullTestFunction<TestObj>, Rect2, Vector2> Manager2D;

// Records the callbacks and checks that they agree with each other.
struct PairLog {
	struct Event {
		bool pair;
		uint32_t a, b;
		TestObj *oa, *ob;
		int sa, sb;
		void *ud;
	};
	std::vector<Event> events;
	std::map<std::pair<uint32_t, uint32_t>, void *> live;
	uintptr_t next_ud = 1;
	int errors = 0;

	static void *pair_cb(void *p_self, uint32_t p_a, TestObj *p_oa, int p_sa, uint32_t p_b, TestObj *p_ob, int p_sb) {
		PairLog *self = (PairLog *)p_self;
		void *ud = (void *)(self->next_ud++);
		if (p_a >= p_b || !self->live.emplace(std::make_pair(p_a, p_b), ud).second) {
			self->errors++;
		}
		self->events.push_back({ true, p_a, p_b, p_oa, p_ob, p_sa, p_sb, ud });
		return ud;
	}

	static void unpair_cb(void *p_self, uint32_t p_a, TestObj *p_oa, int p_sa, uint32_t p_b, TestObj *p_ob, int p_sb, void *p_ud) {
		PairLog *self = (PairLog *)p_self;
		auto it = self->live.find(std::make_pair(p_a, p_b));
		if (p_a >= p_b || it == self->live.end() || it->second != p_ud) {
			self->errors++;
		} else {
			self->live.erase(it);
		}
		self->events.push_back({ false, p_a, p_b, p_oa, p_ob, p_sa, p_sb, p_ud });
	}

	template <typename M>
	void attach(M &r_manager) {
		r_manager.set_pair_callback(pair_cb, this);
		r_manager.set_unpair_callback(unpair_cb, this);
	}
};

} // namespace

TEST(BVHManager, CreateReportsPairSmallerIdFirst) {
	Manager3D m;
	PairLog log;
	log.attach(m);
	TestObj a{ 0 }, b{ 1 };
	const BVHHandle ha = m.create(&a, true, 1, 3, box3(0, 0, 0), 4);
	EXPECT_TRUE(log.events.empty());
	EXPECT_EQ(m.get_tick(), 2u) << "the creation ran a check";
	const BVHHandle hb = m.create(&b, true, 1, 3, box3(0.5f, 0.5f, 0.5f), 5);
	ASSERT_EQ(log.events.size(), 1u);
	const PairLog::Event &e = log.events[0];
	EXPECT_TRUE(e.pair);
	EXPECT_EQ(e.a, ha.id());
	EXPECT_EQ(e.b, hb.id());
	EXPECT_EQ(e.oa, &a);
	EXPECT_EQ(e.ob, &b);
	EXPECT_EQ(e.sa, 4);
	EXPECT_EQ(e.sb, 5);
	EXPECT_EQ(m.get_tree().item_pairs[ha.id()].links[0].userdata, e.ud);
	EXPECT_EQ(m.item_get_userdata(hb), &b);
	EXPECT_EQ(m.get(hb.id()), &b);
	EXPECT_EQ(m.item_get_subindex(hb), 5);
	EXPECT_EQ(m.get_subindex(ha.id()), 4);
	EXPECT_EQ(m.item_get_tree_id(hb), 1u);
	EXPECT_EQ(log.errors, 0);

	// A mover with the larger id still reports the smaller id first.
	log.events.clear();
	TestObj c{ 2 };
	const BVHHandle hc = m.create(&c, true, 1, 3, box3(50, 0, 0), 0);
	m.erase(ha);
	log.events.clear();
	TestObj d{ 3 };
	const BVHHandle hd = m.create(&d, true, 1, 3, box3(60, 0, 0), 0);
	EXPECT_EQ(hd.id(), ha.id()) << "the freed id is reused";
	m.move(hc, box3(60.2f, 0, 0));
	m.update();
	ASSERT_EQ(log.events.size(), 1u);
	EXPECT_EQ(log.events[0].a, hd.id());
	EXPECT_EQ(log.events[0].b, hc.id());
	EXPECT_EQ(log.errors, 0);
}

TEST(BVHManager, InactiveAndSameObjectItemsNeverPair) {
	Manager3D m;
	PairLog log;
	log.attach(m);
	TestObj a{ 0 }, b{ 1 };
	m.create(&a, true, 1, 3, box3(0, 0, 0), 0);
	const uint32_t tick = m.get_tick();
	m.create(&b, false, 1, 3, box3(0, 0, 0), 0);
	EXPECT_EQ(m.get_tick(), tick) << "nothing queued, nothing checked";
	EXPECT_TRUE(log.events.empty());

	// Another shape of the same object.
	const BVHHandle a2 = m.create(&a, true, 1, 3, box3(0, 0, 0), 1);
	EXPECT_TRUE(log.events.empty());
	m.move(a2, box3(0.3f, 0, 0));
	m.update();
	EXPECT_TRUE(log.events.empty());

	// Moving an inactive item queues nothing.
	m.move(BVHHandle(handle_of(1)), box3(5, 5, 5));
	EXPECT_TRUE(m.get_changed_items().is_empty());
}

TEST(BVHManager, MovingApartEndsPairWithItsPointer) {
	Manager3D m;
	PairLog log;
	log.attach(m);
	TestObj a{ 0 }, b{ 1 };
	const BVHHandle ha = m.create(&a, true, 1, 3, box3(0, 0, 0), 0);
	const BVHHandle hb = m.create(&b, true, 1, 3, box3(0.5f, 0, 0), 0);
	ASSERT_EQ(log.events.size(), 1u);
	void *ud = log.events[0].ud;

	// Many moves between two checks queue the item once.
	for (int i = 1; i <= 10; i++) {
		m.move(hb, box3(i * 3.0f, 0, 0));
	}
	EXPECT_EQ(m.get_changed_items().size(), 1u);
	AABB stored;
	m.item_get_AABB(hb, stored);
	const AABB pair_box = m.get_tree().item_pairs[hb.id()].expanded_aabb;
	EXPECT_EQ(pair_box.position, stored.position);
	EXPECT_EQ(pair_box.size, stored.size);
	// Still paired until the check.
	EXPECT_EQ(log.events.size(), 1u);

	const uint32_t tick = m.get_tick();
	m.update();
	EXPECT_EQ(m.get_tick(), tick + 1);
	ASSERT_EQ(log.events.size(), 2u);
	EXPECT_FALSE(log.events[1].pair);
	EXPECT_EQ(log.events[1].ud, ud);
	EXPECT_EQ(log.events[1].a, ha.id());
	EXPECT_TRUE(m.get_tree().item_pairs[ha.id()].links.is_empty());

	// A check with nothing queued does not advance the tick.
	m.update();
	EXPECT_EQ(m.get_tick(), tick + 1);
	EXPECT_EQ(log.errors, 0);
}

TEST(BVHManager, EraseEndsPairsThenSettlesQueue) {
	Manager3D m;
	PairLog log;
	log.attach(m);
	TestObj objs[5];
	BVHHandle h[5];
	for (int i = 0; i < 3; i++) {
		h[i] = m.create(&objs[i], true, 1, 3, box3(i * 0.3f, 0, 0), 0);
	}
	h[3] = m.create(&objs[3], true, 1, 3, box3(40, 0, 0), 0);
	h[4] = m.create(&objs[4], true, 1, 3, box3(50, 0, 0), 0);
	EXPECT_EQ(log.live.size(), 3u);
	log.events.clear();

	// Item 4 is queued when item 0 is erased.
	m.move(h[4], box3(40.5f, 0, 0));
	m.erase(h[0]);
	ASSERT_EQ(log.events.size(), 3u);
	EXPECT_FALSE(log.events[0].pair);
	EXPECT_FALSE(log.events[1].pair);
	EXPECT_EQ(log.events[0].a, h[0].id());
	EXPECT_EQ(log.events[1].a, h[0].id());
	EXPECT_TRUE(log.events[2].pair);
	EXPECT_EQ(log.events[2].a, h[3].id());
	EXPECT_EQ(log.events[2].b, h[4].id());
	EXPECT_TRUE(m.get_changed_items().is_empty());
	EXPECT_EQ(log.live.size(), 2u);
	EXPECT_EQ(log.errors, 0);
}

TEST(BVHManager, PairTestOnlyRecheckedOnFullCheck) {
	ToggleManager m;
	PairLog log;
	log.attach(m);
	TestObj a{ 0 }, b{ 1 };
	TogglePairTest::allow = true;
	const BVHHandle ha = m.create(&a, true, 1, 3, box3(0, 0, 0), 0);
	m.create(&b, true, 1, 3, box3(0.5f, 0, 0), 0);
	ASSERT_EQ(log.live.size(), 1u);

	TogglePairTest::allow = false;
	m.move(ha, box3(0.2f, 0.3f, 0));
	m.update();
	EXPECT_EQ(log.live.size(), 1u) << "no full check on update";

	// Same tree and mask without forcing: nothing happens.
	const uint32_t tick = m.get_tick();
	m.set_tree(ha, 1, 3, false);
	EXPECT_EQ(m.get_tick(), tick);
	EXPECT_EQ(log.live.size(), 1u);

	m.set_tree(ha, 1, 3, true);
	EXPECT_EQ(m.get_tick(), tick + 1);
	EXPECT_TRUE(log.live.empty());
	TogglePairTest::allow = true;
	EXPECT_EQ(log.errors, 0);
}

TEST(BVHManager, SetTreeEndsIncompatiblePairs) {
	Manager3D m;
	PairLog log;
	log.attach(m);
	TestObj a{ 0 }, b{ 1 };
	// Static objects live in tree 0 and meet only tree 1.
	const BVHHandle ha = m.create(&a, true, 0, 2, box3(0, 0, 0), 0);
	const BVHHandle hb = m.create(&b, true, 1, 3, box3(0.5f, 0, 0), 0);
	EXPECT_EQ(log.live.size(), 1u);
	m.set_tree(hb, 0, 2, false);
	EXPECT_TRUE(log.live.empty());
	m.set_tree(hb, 1, 3, false);
	EXPECT_EQ(log.live.size(), 1u);
	m.erase(ha);
	m.erase(hb);
	EXPECT_TRUE(log.live.empty());
	EXPECT_EQ(log.errors, 0);
}

TEST(BVHManager, Culls) {
	Manager3D m;
	TestObj objs[4] = { { 0 }, { 1 }, { 2 }, { 3 } };
	m.create(&objs[0], true, 0, 2, box3(0, 0, 0), 10);
	m.create(&objs[1], true, 1, 3, box3(0.5f, 0, 0), 11);
	m.create(&objs[2], true, 1, 3, box3(20, 0, 0), 12);
	m.create(&objs[3], false, 1, 3, box3(0, 0, 0), 13);

	TestObj *results[4] = {};
	int subs[4] = {};
	EXPECT_EQ(m.cull_aabb(box3(-1, -1, -1, 3, 3, 3), results, 4, nullptr, 0xFFFFFFFF, subs), 2);
	std::set<int> found = { subs[0], subs[1] };
	EXPECT_EQ(found, (std::set<int>{ 10, 11 }));
	EXPECT_EQ(m.cull_aabb(box3(-1, -1, -1, 3, 3, 3), results, 4, nullptr, 2, subs), 1);
	EXPECT_EQ(subs[0], 11);
	EXPECT_EQ(m.cull_aabb(box3(-1, -1, -1, 3, 3, 3), results, 0, nullptr), 0);
	EXPECT_EQ(m.cull_point(Vector3(20.5f, 0.5f, 0.5f), results, 4, nullptr), 1);
	EXPECT_EQ(results[0], &objs[2]);
	EXPECT_EQ(m.cull_segment(Vector3(-5, 0.5f, 0.5f), Vector3(30, 0.5f, 0.5f), results, 4, nullptr), 3);
}

TEST(BVHManagerDeathTest, InvalidHandleIsFatal) {
	BVHHandle invalid;
	invalid.set_invalid();
	EXPECT_DEATH(
			{
				Manager3D m;
				m.move(invalid, box3(0, 0, 0));
			},
			"FATAL: DEV_ASSERT failed  \"!p_handle.is_invalid\\(\\)\" is false\\.");
	EXPECT_DEATH(
			{
				Manager3D m;
				m.erase(UINT32_MAX);
			},
			"DEV_ASSERT failed");
}

namespace {

// Each pair callback runs a cull of its own, which must not disturb the
// pass that is reporting pairs.
struct NestedCull {
	Manager3D *manager = nullptr;
	int pairs = 0;
	static void *pair_cb(void *p_self, uint32_t, TestObj *, int, uint32_t, TestObj *, int) {
		NestedCull *self = (NestedCull *)p_self;
		TestObj *results[64];
		self->manager->cull_aabb(box3(1000, 1000, 1000), results, 64, nullptr);
		self->pairs++;
		return nullptr;
	}
};

} // namespace

TEST(BVHManager, CallbacksMayUseTheManager) {
	Manager3D m;
	NestedCull nested;
	nested.manager = &m;
	m.set_pair_callback(NestedCull::pair_cb, &nested);
	TestObj objs[6];
	for (int i = 0; i < 5; i++) {
		m.create(&objs[i], true, 1, 3, box3(i * 0.1f, 0, 0), 0);
	}
	EXPECT_EQ(nested.pairs, 10);
	m.create(&objs[5], true, 1, 3, box3(0.2f, 0, 0), 0);
	EXPECT_EQ(nested.pairs, 15);
}

template <typename M, typename BOUNDS, typename POINT>
void random_pairs_against_brute_force(uint32_t p_seed, const std::function<BOUNDS(std::mt19937 &, real_t)> &p_make_box, const std::function<POINT(std::mt19937 &)> &p_make_point) {
	M m;
	PairLog log;
	log.attach(m);
	std::mt19937 rng(p_seed);
	const int count = 400;
	std::vector<TestObj> objs(count);
	std::vector<BVHHandle> handles(count);
	std::vector<bool> alive(count, false);
	for (int i = 0; i < count; i++) {
		objs[i].id = i;
	}
	// A few items share an object with their neighbour.
	auto object_of = [&](int i) { return (i % 10 == 9) ? &objs[i - 1] : &objs[i]; };

	size_t max_pairs = 0;
	for (int step = 0; step < 4000; step++) {
		const int i = rng() % count;
		const int op = rng() % 100;
		if (!alive[i]) {
			const uint32_t tree_id = (rng() % 4) ? 1 : 0;
			handles[i] = m.create(object_of(i), (rng() % 8) != 0, tree_id, tree_id ? 3 : 2, p_make_box(rng, 15), i);
			alive[i] = true;
		} else if (op < 8) {
			m.erase(handles[i]);
			alive[i] = false;
		} else if (op < 12) {
			const uint32_t tree_id = (rng() % 4) ? 1 : 0;
			m.set_tree(handles[i], tree_id, tree_id ? 3 : 2, (rng() % 2) == 0);
		} else if (op < 90) {
			BOUNDS b;
			if (m.get_tree().item_get_active(handles[i]) && op < 70) {
				m.item_get_AABB(handles[i], b);
				b.position = b.position + p_make_point(rng) * (real_t)0.03;
			} else {
				b = p_make_box(rng, 15);
			}
			m.move(handles[i], b);
		} else {
			m.update();

			// Right after a check the pairs are exactly the overlapping
			// stored boxes of compatible items of different objects.
			std::set<std::pair<uint32_t, uint32_t>> expected;
			for (int x = 0; x < count; x++) {
				if (!alive[x] || !m.get_tree().item_get_active(handles[x])) {
					continue;
				}
				for (int y = x + 1; y < count; y++) {
					if (!alive[y] || !m.get_tree().item_get_active(handles[y])) {
						continue;
					}
					if (object_of(x) == object_of(y)) {
						continue;
					}
					if (m.item_get_tree_id(handles[x]) == 0 && m.item_get_tree_id(handles[y]) == 0) {
						continue;
					}
					BOUNDS bx, by;
					m.item_get_AABB(handles[x], bx);
					m.item_get_AABB(handles[y], by);
					typename M::BVHABB_CLASS ax, ay;
					ax.from(bx);
					ay.from(by);
					if (ax.intersects(ay)) {
						const uint32_t a = MIN(handles[x].id(), handles[y].id());
						const uint32_t b = MAX(handles[x].id(), handles[y].id());
						expected.insert(std::make_pair(a, b));
					}
				}
			}
			std::set<std::pair<uint32_t, uint32_t>> actual;
			for (const auto &kv : log.live) {
				actual.insert(kv.first);
			}
			ASSERT_EQ(actual, expected) << "step " << step;
			max_pairs = std::max(max_pairs, actual.size());

			// The link lists agree with the callbacks.
			size_t links = 0;
			for (int x = 0; x < count; x++) {
				if (alive[x]) {
					links += m.get_tree().item_pairs[handles[x].id()].links.size();
				}
			}
			ASSERT_EQ(links, 2 * actual.size());
		}
		ASSERT_EQ(log.errors, 0) << "step " << step;
	}
	EXPECT_GT(max_pairs, 20u);
	check_tree(m.get_tree(), 2);

	for (int i = 0; i < count; i++) {
		if (alive[i]) {
			m.erase(handles[i]);
		}
	}
	EXPECT_TRUE(log.live.empty());
	EXPECT_EQ(log.errors, 0);
}

TEST(BVHManager, RandomPairsMatchBruteForce3D) {
	random_pairs_against_brute_force<Manager3D, AABB, Vector3>(
			42, [](std::mt19937 &r, real_t s) { AABB b = random_box3(r, s); b.position = b.position * 0.3f; return b; }, random_point3);
}

TEST(BVHManager, RandomPairsMatchBruteForce2D) {
	random_pairs_against_brute_force<Manager2D, Rect2, Vector2>(
			43, [](std::mt19937 &r, real_t s) { Rect2 b = random_box2(r, s); b.position = b.position * 0.3f; return b; }, random_point2);
}

TEST(BVHManager, ThreadedUseIsSerialised) {
	Manager3D m;
	PairLog log;
	log.attach(m);
	std::vector<TestObj> objs(64);
	std::vector<BVHHandle> handles(64);
	for (int i = 0; i < 64; i++) {
		handles[i] = m.create(&objs[i], true, 1, 3, box3((real_t)(i % 8), (real_t)(i / 8), 0), i);
	}
	auto worker = [&](int p_first, uint32_t p_seed) {
		std::mt19937 rng(p_seed);
		TestObj *results[64];
		for (int n = 0; n < 2000; n++) {
			const int i = p_first + (int)(rng() % 32);
			m.move(handles[i], box3((real_t)(rng() % 10), (real_t)(rng() % 10), 0));
			m.cull_aabb(box3((real_t)(rng() % 10), (real_t)(rng() % 10), 0, 2, 2, 2), results, 64, nullptr);
			if (n % 16 == 0) {
				m.update();
			}
		}
	};
	std::thread t1(worker, 0, 1u);
	std::thread t2(worker, 32, 2u);
	t1.join();
	t2.join();
	m.update();
	EXPECT_EQ(log.errors, 0);
	check_tree(m.get_tree(), 2);
}

TEST(BVHManager, WithoutPairsOrLocking) {
	BVH_Manager<TestObj, 1, false, 16, BVH_DefaultPairTestFunction<TestObj>, BVH_DefaultCullTestFunction<TestObj>, AABB, Vector3, false> m;
	EXPECT_FALSE(m.params_get_thread_safe());
	PairLog log;
	log.attach(m);
	std::vector<TestObj> objs(50);
	std::vector<BVHHandle> handles;
	for (int i = 0; i < 50; i++) {
		handles.push_back(m.create(&objs[i], true, 0, 1, box3(i * 0.5f, 0, 0), i));
	}
	m.move(handles[0], box3(100, 0, 0));
	m.update();
	m.erase(handles[1]);
	EXPECT_TRUE(log.events.empty());
	EXPECT_EQ(m.get_tick(), 1u);
	TestObj *results[50];
	int subs[50];
	EXPECT_EQ(m.cull_aabb(box3(99, -1, -1, 3, 3, 3), results, 50, nullptr, 1, subs), 1);
	EXPECT_EQ(subs[0], 0);
	check_tree(m.get_tree(), 1);
}
