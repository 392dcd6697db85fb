#pragma once

// Broad-phase manager over a BVH_Tree: adds, moves, re-trees and removes
// items, and keeps the set of overlapping item pairs, reporting each pair
// that begins and each pair that ends through callbacks. Moves are queued and
// their pairs settled in one pass per check.

#include "core/error/error_macros.h"
#include "core/math/bvh_tree.h"
#include "core/os/mutex.h"

#include <cstdint>

// Locks the manager's mutex for the scope when thread safety is on.
class BVHLockedFunction {
	const Mutex *_mutex = nullptr;

public:
	BVHLockedFunction(const Mutex *p_mutex, bool p_thread_safe) {
		if (p_thread_safe) {
			_mutex = p_mutex;
			_mutex->lock();
		}
	}
	~BVHLockedFunction() {
		if (_mutex) {
			_mutex->unlock();
		}
	}

	BVHLockedFunction(const BVHLockedFunction &) = delete;
	BVHLockedFunction &operator=(const BVHLockedFunction &) = delete;
};

#define BVH_LOCKED_FUNCTION BVHLockedFunction _bvh_lock_guard(&mutex, thread_safe);

template <typename T, int TREE_COUNT = 2, bool USE_PAIRS = false, int LEAF_CAPACITY = 128,
		typename PairTest = BVH_DefaultPairTestFunction<T>,
		typename CullTest = BVH_DefaultCullTestFunction<T>,
		typename BOUNDS = AABB, typename POINT = Vector3, bool THREAD_SAFE = true>
class BVH_Manager {
public:
	typedef BVH_Tree<T, TREE_COUNT, 2, LEAF_CAPACITY, PairTest, CullTest, USE_PAIRS, BOUNDS, POINT> Tree;
	typedef typename Tree::BVHABB_CLASS BVHABB_CLASS;
	typedef typename Tree::CullParams CullParams;

	typedef void *(*PairCallback)(void *p_userdata, uint32_t p_handle_a, T *p_object_a, int p_subindex_a, uint32_t p_handle_b, T *p_object_b, int p_subindex_b);
	typedef void (*UnpairCallback)(void *p_userdata, uint32_t p_handle_a, T *p_object_a, int p_subindex_a, uint32_t p_handle_b, T *p_object_b, int p_subindex_b, void *p_pair_userdata);

private:
	PairCallback pair_callback = nullptr;
	UnpairCallback unpair_callback = nullptr;
	void *pair_callback_userdata = nullptr;
	void *unpair_callback_userdata = nullptr;

	Tree tree;

	// Items waiting for the next pair check, each at most once.
	LocalVector<BVHHandle> changed_items;
	// Number of the current pair check; 0 marks an item as not queued.
	uint32_t tick = 1;

	Mutex mutex;
	bool thread_safe = THREAD_SAFE;

public:
	void params_set_thread_safe(bool p_enable) { thread_safe = p_enable; }
	bool params_get_thread_safe() const { return thread_safe; }

	void params_set_pairing_expansion(real_t p_value) {
		BVH_LOCKED_FUNCTION
		tree.params_set_pairing_expansion(p_value);
	}

	void set_pair_callback(PairCallback p_callback, void *p_userdata) {
		BVH_LOCKED_FUNCTION
		pair_callback = p_callback;
		pair_callback_userdata = p_userdata;
	}

	void set_unpair_callback(UnpairCallback p_callback, void *p_userdata) {
		BVH_LOCKED_FUNCTION
		unpair_callback = p_callback;
		unpair_callback_userdata = p_userdata;
	}

	// Returns the invalid handle when the tree cannot take the item.
	BVHHandle create(T *p_userdata, bool p_active = true, uint32_t p_tree_id = 0, uint32_t p_tree_collision_mask = 1, const BOUNDS &p_aabb = BOUNDS(), int p_subindex = 0) {
		BVH_LOCKED_FUNCTION
		const BVHHandle handle = tree.item_add(p_userdata, p_active, p_aabb, p_subindex, p_tree_id, p_tree_collision_mask, false);

		if constexpr (USE_PAIRS) {
			if (p_active && !handle.is_invalid()) {
				_add_changed_item(handle);
				_check_for_collisions(true);
			}
		}
		return handle;
	}

	void move(uint32_t p_handle, const BOUNDS &p_aabb) {
		BVHHandle h;
		h.set(p_handle);
		move(h, p_aabb);
	}

	void move(BVHHandle p_handle, const BOUNDS &p_aabb) {
		DEV_ASSERT(!p_handle.is_invalid());
		BVH_LOCKED_FUNCTION
		if (tree.item_move(p_handle, p_aabb)) {
			if constexpr (USE_PAIRS) {
				_add_changed_item(p_handle);
			}
		}
	}

	void set_tree(uint32_t p_handle, uint32_t p_tree_id, uint32_t p_tree_collision_mask, bool p_force_collision_check = true) {
		BVHHandle h;
		h.set(p_handle);
		set_tree(h, p_tree_id, p_tree_collision_mask, p_force_collision_check);
	}

	void set_tree(const BVHHandle &p_handle, uint32_t p_tree_id, uint32_t p_tree_collision_mask, bool p_force_collision_check = true) {
		DEV_ASSERT(!p_handle.is_invalid());
		BVH_LOCKED_FUNCTION
		const bool state_changed = tree.item_set_tree(p_handle, p_tree_id, p_tree_collision_mask);

		if constexpr (USE_PAIRS) {
			if ((p_force_collision_check || state_changed) && tree.item_get_active(p_handle)) {
				_add_changed_item(p_handle);
				_check_for_collisions(true);
			}
		}
	}

	void erase(uint32_t p_handle) {
		BVHHandle h;
		h.set(p_handle);
		erase(h);
	}

	void erase(BVHHandle p_handle) {
		DEV_ASSERT(!p_handle.is_invalid());
		BVH_LOCKED_FUNCTION
		if constexpr (USE_PAIRS) {
			_remove_changed_item(p_handle);
		}
		tree.item_remove(p_handle);
		if constexpr (USE_PAIRS) {
			_check_for_collisions(true);
		}
	}

	// One step of the tree's incremental optimisation, then the pair check.
	void update() {
		BVH_LOCKED_FUNCTION
		tree.update();
		if constexpr (USE_PAIRS) {
			_check_for_collisions(false);
		}
	}

	int cull_aabb(const BOUNDS &p_aabb, T **p_result_array, int p_result_max, const T *p_tester, uint32_t p_tree_collision_mask = 0xFFFFFFFF, int *p_subindex_array = nullptr) {
		BVH_LOCKED_FUNCTION
		CullParams params;
		_fill_cull_params(params, p_result_array, p_result_max, p_tester, p_tree_collision_mask, p_subindex_array);
		params.box.from(p_aabb);
		tree.cull_aabb(params, true);
		return params.total_count;
	}

	int cull_segment(const POINT &p_from, const POINT &p_to, T **p_result_array, int p_result_max, const T *p_tester, uint32_t p_tree_collision_mask = 0xFFFFFFFF, int *p_subindex_array = nullptr) {
		BVH_LOCKED_FUNCTION
		CullParams params;
		_fill_cull_params(params, p_result_array, p_result_max, p_tester, p_tree_collision_mask, p_subindex_array);
		params.segment.from_point = p_from;
		params.segment.to_point = p_to;
		tree.cull_segment(params, true);
		return params.total_count;
	}

	int cull_point(const POINT &p_point, T **p_result_array, int p_result_max, const T *p_tester, uint32_t p_tree_collision_mask = 0xFFFFFFFF, int *p_subindex_array = nullptr) {
		BVH_LOCKED_FUNCTION
		CullParams params;
		_fill_cull_params(params, p_result_array, p_result_max, p_tester, p_tree_collision_mask, p_subindex_array);
		params.point = p_point;
		tree.cull_point(params, true);
		return params.total_count;
	}

	// Accessors; they take no lock.
	T *item_get_userdata(BVHHandle p_handle) const { return tree.item_extras[p_handle.id()].userdata; }
	int item_get_subindex(BVHHandle p_handle) const { return tree.item_extras[p_handle.id()].subindex; }
	uint32_t item_get_tree_id(BVHHandle p_handle) const { return tree.item_extras[p_handle.id()].tree_id; }

	T *get(uint32_t p_handle) const {
		BVHHandle h;
		h.set(p_handle);
		return item_get_userdata(h);
	}
	int get_subindex(uint32_t p_handle) const {
		BVHHandle h;
		h.set(p_handle);
		return item_get_subindex(h);
	}
	uint32_t get_tree_id(uint32_t p_handle) const {
		BVHHandle h;
		h.set(p_handle);
		return item_get_tree_id(h);
	}

	// The box stored in the item's leaf slot (widened by the move margin).
	void item_get_AABB(BVHHandle p_handle, BOUNDS &r_aabb) const {
		DEV_ASSERT(!p_handle.is_invalid());
		BVHABB_CLASS abb;
		tree.item_get_ABB(p_handle, abb);
		abb.to(r_aabb);
	}

	// Read access for inspection.
	const Tree &get_tree() const { return tree; }
	uint32_t get_tick() const { return tick; }
	const LocalVector<BVHHandle> &get_changed_items() const { return changed_items; }

private:
	void _fill_cull_params(CullParams &r_params, T **p_result_array, int p_result_max, const T *p_tester, uint32_t p_tree_collision_mask, int *p_subindex_array) const {
		r_params.total_count = 0;
		r_params.last_count = 0;
		r_params.max_results = p_result_max;
		r_params.results = p_result_array;
		r_params.subindices = p_subindex_array;
		r_params.tester = p_tester;
		r_params.tree_mask = p_tree_collision_mask;
	}

	// Queues an item for the next pair check and refreshes its pair box.
	void _add_changed_item(BVHHandle p_handle) {
		BOUNDS aabb;
		item_get_AABB(p_handle, aabb);
		tree.item_pairs[p_handle.id()].expanded_aabb = aabb;

		uint32_t &last_updated_tick = tree.item_extras[p_handle.id()].last_updated_tick;
		if (last_updated_tick == tick) {
			return;
		}
		last_updated_tick = tick;
		changed_items.push_back(p_handle);
	}

	// Ends every pair of the item and takes it out of the queue.
	void _remove_changed_item(BVHHandle p_handle) {
		_remove_pairs_containing(p_handle);

		for (uint32_t n = 0; n < changed_items.size(); n++) {
			if (changed_items[n] == p_handle) {
				changed_items.remove_at_unordered(n);
				n--;
			}
		}

		tree.item_extras[p_handle.id()].last_updated_tick = 0;
	}

	void _remove_pairs_containing(BVHHandle p_handle) {
		while (true) {
			const uint32_t links_before = tree.item_pairs[p_handle.id()].links.size();
			if (!links_before) {
				break;
			}
			const BVHHandle h_other = tree.item_pairs[p_handle.id()].links[0].handle;
			_unpair(p_handle, h_other);
			// A link that cannot be ended would loop for ever.
			ERR_FAIL_COND(tree.item_pairs[p_handle.id()].links.size() >= links_before);
		}
	}

	void _check_for_collisions(bool p_full_check) {
		if (!changed_items.size()) {
			return;
		}

		CullParams params;
		params.total_count = 0;
		params.last_count = 0;
		params.max_results = INT32_MAX;
		params.results = nullptr;
		params.subindices = nullptr;
		params.tester = nullptr;

		LocalVector<uint32_t> hits;

		// Callbacks may queue further items; they are settled in this pass.
		for (uint32_t n = 0; n < changed_items.size(); n++) {
			const BVHHandle h = changed_items[n];

			BVHABB_CLASS abb;
			abb.from(tree.item_pairs[h.id()].expanded_aabb);

			tree.item_fill_cullparams(h, params);

			_find_leavers(h, abb, p_full_check);

			params.box = abb;
			params.total_count = 0;
			tree.cull_aabb(params, false);

			// Take the hits out of the tree while pairing: a pair callback
			// may run culls of its own. The storage goes back afterwards.
			SWAP(hits, tree.cull_hits);
			for (uint32_t i = 0; i < hits.size(); i++) {
				const uint32_t ref_id = hits[i];
				if (ref_id == h.id()) {
					continue;
				}
				BVHHandle h_other;
				h_other.set(ref_id);
				_collide(h, h_other);
			}
			SWAP(hits, tree.cull_hits);
		}

		_reset();
	}

	void _find_leavers(BVHHandle p_handle, const BVHABB_CLASS &p_abb, bool p_full_check) {
		for (int n = 0; n < (int)tree.item_pairs[p_handle.id()].links.size(); n++) {
			const BVHHandle h_to = tree.item_pairs[p_handle.id()].links[n].handle;
			if (_find_leavers_process_pair(p_abb, p_handle, h_to, p_full_check)) {
				// The last link moved into this position.
				n--;
			}
		}
	}

	// Ends the pair unless it still holds. True when it was ended.
	bool _find_leavers_process_pair(const BVHABB_CLASS &p_abb_from, BVHHandle p_from, BVHHandle p_to, bool p_full_check) {
		BVHABB_CLASS abb_to;
		tree.item_get_ABB(p_to, abb_to);

		if (p_abb_from.intersects(abb_to)) {
			if (!p_full_check) {
				return false;
			}
			const typename Tree::ItemExtra &exa = tree.item_extras[p_from.id()];
			const typename Tree::ItemExtra &exb = tree.item_extras[p_to.id()];
			if (exa.are_item_trees_compatible(exb) && PairTest::user_pair_check(exa.userdata, exb.userdata)) {
				return false;
			}
		}

		_unpair(p_from, p_to);
		return true;
	}

	void _collide(BVHHandle p_ha, BVHHandle p_hb) {
		tree._handle_sort(p_ha, p_hb);

		const typename Tree::ItemExtra &exa = tree.item_extras[p_ha.id()];
		const typename Tree::ItemExtra &exb = tree.item_extras[p_hb.id()];

		if (!PairTest::user_pair_check(exa.userdata, exb.userdata)) {
			return;
		}
		// Shapes of one object never pair with each other.
		if (exa.userdata == exb.userdata && exa.userdata) {
			return;
		}

		const typename Tree::ItemPairs &pairs_a = tree.item_pairs[p_ha.id()];
		const typename Tree::ItemPairs &pairs_b = tree.item_pairs[p_hb.id()];
		if (pairs_a.pair_count <= pairs_b.pair_count) {
			if (pairs_a.contains_pair_to(p_hb)) {
				return;
			}
		} else {
			if (pairs_b.contains_pair_to(p_ha)) {
				return;
			}
		}

		T *object_a = exa.userdata;
		T *object_b = exb.userdata;
		const int subindex_a = exa.subindex;
		const int subindex_b = exb.subindex;

		void *callback_userdata = nullptr;
		if (pair_callback) {
			callback_userdata = pair_callback(pair_callback_userdata, p_ha, object_a, subindex_a, p_hb, object_b, subindex_b);
		}

		tree.item_pairs[p_ha.id()].add_pair_to(p_hb, callback_userdata);
		tree.item_pairs[p_hb.id()].add_pair_to(p_ha, callback_userdata);
	}

	void _unpair(BVHHandle p_from, BVHHandle p_to) {
		tree._handle_sort(p_from, p_to);

		const typename Tree::ItemExtra &exa = tree.item_extras[p_from.id()];
		const typename Tree::ItemExtra &exb = tree.item_extras[p_to.id()];

		if (exa.userdata == exb.userdata && exa.userdata) {
			return;
		}

		T *object_a = exa.userdata;
		T *object_b = exb.userdata;
		const int subindex_a = exa.subindex;
		const int subindex_b = exb.subindex;

		void *ud_from = tree.item_pairs[p_from.id()].remove_pair_to(p_to);
		tree.item_pairs[p_to.id()].remove_pair_to(p_from);

		if (unpair_callback) {
			unpair_callback(unpair_callback_userdata, p_from, object_a, subindex_a, p_to, object_b, subindex_b, ud_from);
		}
	}

	void _reset() {
		changed_items.clear();
		tick++;
		if (!tick) {
			// 0 means "not queued".
			tick = 1;
		}
	}
};
