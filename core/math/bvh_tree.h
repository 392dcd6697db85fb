#pragma once

// Bounding-volume hierarchy over pooled items, nodes and leaves. One
// BVH_Tree holds several independent trees (one root each) that share the
// pools. Items sit in leaf buckets; full leaves split along the longest axis;
// the trees are kept height-balanced by single rotations and improved a little
// on every update.

#include "core/error/error_macros.h"
#include "core/math/aabb.h"
#include "core/math/bvh_abb.h"
#include "core/math/bvh_handle.h"
#include "core/math/vector3.h"
#include "core/templates/local_vector.h"
#include "core/typedefs.h"

#include <cstdint>
#include <type_traits>

// A pool of records addressed by 32-bit ids; freed ids are reused last-freed
// first. A request may reallocate the storage, so element pointers must be
// fetched again after any request.
template <typename T, typename U = uint32_t>
class PooledList {
public:
	LocalVector<T, U> list;
	LocalVector<U, U> free_ids;
	U _used_size = 0;

	// The element's old contents are left as they were.
	T *request(U &r_id) {
		_used_size++;
		if (free_ids.size()) {
			const U last = free_ids.size() - 1;
			r_id = free_ids[last];
			free_ids.resize(last);
			return &list[r_id];
		}
		r_id = list.size();
		list.resize(r_id + 1);
		return &list[r_id];
	}

	void free(const U &p_id) {
		ERR_FAIL_UNSIGNED_INDEX(p_id, list.size());
		free_ids.push_back(p_id);
		ERR_FAIL_COND_MSG(!_used_size, "_used_size has become out of sync, have you double freed an item?");
		_used_size--;
	}

	// Ids that a request could hand out without exceeding p_limit ids.
	U available_below(U p_limit) const {
		const U fresh = list.size() < p_limit ? p_limit - list.size() : 0;
		return free_ids.size() + fresh;
	}

	U size() const { return list.size(); }
	U used_size() const { return _used_size; }

	void clear() {
		list.reset();
		free_ids.reset();
		_used_size = 0;
	}

	T &operator[](U p_index) { return list[p_index]; }
	const T &operator[](U p_index) const { return list[p_index]; }
};

// The explicit stack of an iterative walk: a fixed part on the call stack,
// moved to the heap only when more than its capacity less 2 entries wait.
template <typename T>
struct BVH_IterativeInfo {
	static constexpr int32_t ALLOCA_STACK_SIZE = 128;

	T fixed[ALLOCA_STACK_SIZE];
	LocalVector<T> aux_stack;
	T *stack = fixed;
	int32_t depth = 1;
	int32_t threshold = ALLOCA_STACK_SIZE - 2;

	BVH_IterativeInfo() {}
	BVH_IterativeInfo(const BVH_IterativeInfo &) = delete;
	BVH_IterativeInfo &operator=(const BVH_IterativeInfo &) = delete;

	T *get_first() { return &stack[0]; }

	T *request() {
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
		return &stack[depth++];
	}

	bool pop(T &r_value) {
		if (!depth) {
			return false;
		}
		depth--;
		r_value = stack[depth];
		return true;
	}
};

// Policies that accept everything.
template <typename T>
struct BVH_DefaultPairTestFunction {
	static bool user_pair_check(const T *p_a, const T *p_b) { return true; }
};

template <typename T>
struct BVH_DefaultCullTestFunction {
	static bool user_cull_check(const T *p_tester, const T *p_item) { return true; }
};

namespace BVHCommon {
constexpr uint32_t INVALID = 0xFFFFFFFF;
constexpr uint32_t INACTIVE = 0xFFFFFFFE;
} // namespace BVHCommon

template <typename T, int TREE_COUNT, int CHILD_COUNT, int LEAF_CAPACITY,
		typename PairTest = BVH_DefaultPairTestFunction<T>,
		typename CullTest = BVH_DefaultCullTestFunction<T>,
		bool USE_PAIRS = false, typename BOUNDS = AABB, typename POINT = Vector3>
class BVH_Tree {
	static_assert(TREE_COUNT >= 1 && TREE_COUNT <= 32, "A tree mask has 32 bits.");
	static_assert(CHILD_COUNT == 2, "Splitting and balancing work on binary nodes.");
	static_assert(LEAF_CAPACITY >= 1 && LEAF_CAPACITY <= 65535, "Leaf slots are counted in 16 bits.");

public:
	typedef BVH_ABB<BOUNDS, POINT> BVHABB_CLASS;

	// Child links are 16 bits wide: this many nodes can be addressed.
	static constexpr uint32_t MAX_NODES = 65536;

#include "core/math/bvh_pair.inc"
#include "core/math/bvh_structs.inc"

	// Pools: one id addresses an item's record in all three item pools.
	PooledList<ItemRef> item_refs;
	PooledList<ItemExtra> item_extras;
	PooledList<ItemPairs> item_pairs;

	PooledList<TNode> nodes;
	PooledList<TLeaf> leaves;

	// Every item, active or not, in no order; ItemExtra::active_index is the
	// position of each.
	LocalVector<uint32_t> active_item_ids;
	uint32_t next_reinsert_index = 0;

	// Item ids found by the last cull.
	LocalVector<uint32_t> cull_hits;

	uint32_t root_node_ids[TREE_COUNT];

	uint32_t node_limit = MAX_NODES;

	real_t node_expansion = 0.5;
	real_t pairing_expansion = 0.1;
	real_t shrink_threshold = 0;

	BVH_Tree() {
		for (int n = 0; n < TREE_COUNT; n++) {
			root_node_ids[n] = BVHCommon::INVALID;
		}
		// Leaf 0 is never given to a node, so that a leaf node's negative
		// child count is never 0.
		uint32_t dummy_leaf_id;
		leaves.request(dummy_leaf_id)->clear();

		params_set_pairing_expansion(0.1);
	}

#include "core/math/bvh_cull.inc"
#include "core/math/bvh_logic.inc"
#include "core/math/bvh_misc.inc"
#include "core/math/bvh_public.inc"
#include "core/math/bvh_refit.inc"
#include "core/math/bvh_split.inc"
};
