#include "core/math/dynamic_bvh.h"

#include "core/templates/list.h"

#include <cmath>

// Node management.

DynamicBVH::Node *DynamicBVH::_create_node(Node *p_parent, void *p_data) {
	Node *node = node_allocator.alloc();
	node->parent = p_parent;
	node->data = p_data;
	node->children[1] = nullptr;
	return node;
}

DynamicBVH::Node *DynamicBVH::_create_node_with_volume(Node *p_parent, const Volume &p_volume, void *p_data) {
	Node *node = _create_node(p_parent, p_data);
	node->volume = p_volume;
	return node;
}

void DynamicBVH::_delete_node(Node *p_node) {
	node_allocator.free(p_node);
}

void DynamicBVH::_recurse_delete_node(Node *p_node) {
	// Iterative: a degenerate tree may be very deep.
	LocalVector<Node *> stack;
	stack.push_back(p_node);
	while (!stack.is_empty()) {
		const uint32_t last = stack.size() - 1;
		Node *node = stack[last];
		stack.resize(last);
		if (node->is_internal()) {
			stack.push_back(node->children[0]);
			stack.push_back(node->children[1]);
		}
		_delete_node(node);
	}
}

// Insertion and removal.

void DynamicBVH::_insert_leaf(Node *p_root, Node *p_leaf) {
	if (!bvh_root) {
		bvh_root = p_leaf;
		p_leaf->parent = nullptr;
		return;
	}

	while (p_root->is_internal()) {
		p_root = p_root->children[p_leaf->volume.select_by_proximity(
				p_root->children[0]->volume,
				p_root->children[1]->volume)];
	}

	Node *prev = p_root->parent;
	Node *node = _create_node_with_volume(prev, p_leaf->volume.merge(p_root->volume), nullptr);
	if (prev) {
		prev->children[p_root->get_index_in_parent()] = node;
		node->children[0] = p_root;
		p_root->parent = node;
		node->children[1] = p_leaf;
		p_leaf->parent = node;
		// Widen the ancestors until one already contains the new node.
		do {
			if (prev->volume.contains(node->volume)) {
				break;
			}
			prev->volume = prev->children[0]->volume.merge(prev->children[1]->volume);
			node = prev;
		} while (nullptr != (prev = node->parent));
	} else {
		node->children[0] = p_root;
		p_root->parent = node;
		node->children[1] = p_leaf;
		p_leaf->parent = node;
		bvh_root = node;
	}
}

DynamicBVH::Node *DynamicBVH::_remove_leaf(Node *p_leaf) {
	if (p_leaf == bvh_root) {
		bvh_root = nullptr;
		return nullptr;
	}

	Node *parent = p_leaf->parent;
	Node *prev = parent->parent;
	Node *sibling = parent->children[1 - p_leaf->get_index_in_parent()];
	if (prev) {
		prev->children[parent->get_index_in_parent()] = sibling;
		sibling->parent = prev;
		_delete_node(parent);
		// Shrink the ancestors while their volumes change.
		while (prev) {
			const Volume old_volume = prev->volume;
			prev->volume = prev->children[0]->volume.merge(prev->children[1]->volume);
			if (old_volume.is_not_equal_to(prev->volume)) {
				prev = prev->parent;
			} else {
				break;
			}
		}
		return (prev ? prev : bvh_root);
	}

	bvh_root = sibling;
	sibling->parent = nullptr;
	_delete_node(parent);
	return bvh_root;
}

void DynamicBVH::_update(Node *p_leaf, int p_lookahead) {
	_remove_leaf(p_leaf);
	_insert_leaf(bvh_root, p_leaf);
}

DynamicBVH::ID DynamicBVH::insert(const AABB &p_box, void *p_userdata) {
	Volume volume;
	volume.min = p_box.position;
	volume.max = p_box.position + p_box.size;

	Node *leaf = _create_node_with_volume(nullptr, volume, p_userdata);
	_insert_leaf(bvh_root, leaf);
	++leaf_total;

	ID id;
	id.node = leaf;
	return id;
}

bool DynamicBVH::update(const ID &p_id, const AABB &p_box) {
	ERR_FAIL_COND_V(!p_id.is_valid(), false);
	Node *leaf = p_id.node;

	Volume volume;
	volume.min = p_box.position;
	volume.max = p_box.position + p_box.size;

	if (leaf->volume.min.is_equal_approx(volume.min) && leaf->volume.max.is_equal_approx(volume.max)) {
		return false;
	}

	_remove_leaf(leaf);
	leaf->volume = volume;
	_insert_leaf(bvh_root, leaf);
	return true;
}

void DynamicBVH::remove(const ID &p_id) {
	ERR_FAIL_COND(!p_id.is_valid());
	Node *leaf = p_id.node;
	_remove_leaf(leaf);
	_delete_node(leaf);
	--leaf_total;
}

void DynamicBVH::clear() {
	if (bvh_root) {
		_recurse_delete_node(bvh_root);
	}
	bvh_root = nullptr;
	leaf_total = 0;
	optimize_path = 0;
}

// Inspection.

int DynamicBVH::get_max_depth() const {
	if (!bvh_root) {
		return 0;
	}
	struct Entry {
		const Node *node;
		int depth;
	};
	LocalVector<Entry> stack;
	stack.push_back({ bvh_root, 1 });
	int max_depth = 0;
	while (!stack.is_empty()) {
		const uint32_t last = stack.size() - 1;
		const Entry e = stack[last];
		stack.resize(last);
		if (e.node->is_internal()) {
			stack.push_back({ e.node->children[0], e.depth + 1 });
			stack.push_back({ e.node->children[1], e.depth + 1 });
		} else if (e.depth > max_depth) {
			max_depth = e.depth;
		}
	}
	return max_depth;
}

void DynamicBVH::_extract_leaves(Node *p_node, List<ID, DefaultAllocator> *r_elements) {
	LocalVector<Node *> stack;
	stack.push_back(p_node);
	while (!stack.is_empty()) {
		const uint32_t last = stack.size() - 1;
		Node *node = stack[last];
		stack.resize(last);
		if (node->is_internal()) {
			// The first child comes out first.
			stack.push_back(node->children[1]);
			stack.push_back(node->children[0]);
		} else {
			ID id;
			id.node = node;
			r_elements->push_back(id);
		}
	}
}

void DynamicBVH::get_elements(List<ID, DefaultAllocator> *r_elements) {
	if (bvh_root) {
		_extract_leaves(bvh_root, r_elements);
	}
}

void DynamicBVH::set_index(uint32_t p_index) {
	ERR_FAIL_COND(bvh_root != nullptr);
	owner_index = p_index;
}

uint32_t DynamicBVH::get_index() const {
	return owner_index;
}

// Optimisation.

// Exchanges an internal node with its parent when the parent lies at a higher
// address. Returns the node now in n's old place.
DynamicBVH::Node *DynamicBVH::_node_sort(Node *n, Node *&r_root) {
	Node *p = n->parent;
	ERR_FAIL_COND_V(!n->is_internal(), nullptr);
	if (p && (uintptr_t)p > (uintptr_t)n) {
		const int i = n->get_index_in_parent();
		const int j = 1 - i;
		Node *s = p->children[j];
		Node *q = p->parent;
		ERR_FAIL_COND_V(n != p->children[i], nullptr);
		if (q) {
			q->children[p->get_index_in_parent()] = n;
		} else {
			r_root = n;
		}
		s->parent = n;
		p->parent = n;
		n->parent = q;
		p->children[0] = n->children[0];
		p->children[1] = n->children[1];
		n->children[0]->parent = p;
		n->children[1]->parent = p;
		n->children[i] = p;
		n->children[j] = s;
		SWAP(p->volume, n->volume);
		return p;
	}
	return n;
}

void DynamicBVH::optimize_incremental(int p_passes) {
	if (p_passes < 0) {
		p_passes = leaf_total;
	}
	while (p_passes > 0 && bvh_root) {
		Node *node = bvh_root;
		unsigned bit = 0;
		while (node->is_internal()) {
			Node *sorted = _node_sort(node, bvh_root);
			ERR_FAIL_NULL(sorted);
			node = sorted->children[(optimize_path >> bit) & 1];
			bit = (bit + 1) & (sizeof(unsigned) * 8 - 1);
		}
		_update(node);
		++optimize_path;
		--p_passes;
	}
}

// Collects the leaves below p_root and deletes every internal node.
void DynamicBVH::_fetch_leaves(Node *p_root, LocalVector<Node *> &r_leaves, int p_depth) {
	LocalVector<Node *> stack;
	stack.push_back(p_root);
	while (!stack.is_empty()) {
		const uint32_t last = stack.size() - 1;
		Node *node = stack[last];
		stack.resize(last);
		if (node->is_internal()) {
			stack.push_back(node->children[1]);
			stack.push_back(node->children[0]);
			_delete_node(node);
		} else {
			r_leaves.push_back(node);
		}
	}
}

void DynamicBVH::_bottom_up(Node **p_leaves, int p_count) {
	while (p_count > 1) {
		real_t minsize = INFINITY;
		// Start from the first pair, so that a pair is chosen even when every
		// size is infinite or not a number.
		int minidx[2] = { 0, 1 };
		for (int i = 0; i < p_count; ++i) {
			for (int j = i + 1; j < p_count; ++j) {
				const real_t sz = p_leaves[i]->volume.merge(p_leaves[j]->volume).get_size();
				if (sz < minsize) {
					minsize = sz;
					minidx[0] = i;
					minidx[1] = j;
				}
			}
		}
		Node *n[] = { p_leaves[minidx[0]], p_leaves[minidx[1]] };
		Node *p = _create_node_with_volume(nullptr, n[0]->volume.merge(n[1]->volume), nullptr);
		p->children[0] = n[0];
		p->children[1] = n[1];
		n[0]->parent = p;
		n[1]->parent = p;
		p_leaves[minidx[0]] = p;
		p_leaves[minidx[1]] = p_leaves[p_count - 1];
		--p_count;
	}
}

DynamicBVH::Volume DynamicBVH::_bounds(Node **p_leaves, int p_count) {
	Volume volume = p_leaves[0]->volume;
	for (int i = 1, ni = p_count; i < ni; ++i) {
		volume = volume.merge(p_leaves[i]->volume);
	}
	return volume;
}

// Partitions the leaves: near ones (centre not beyond the origin along the
// axis) first. Returns the number of near leaves.
int DynamicBVH::_split(Node **p_leaves, int p_count, const Vector3 &p_org, const Vector3 &p_axis) {
	const auto is_near = [&](const Node *p_node) {
		// Written as the negation of the far test so that both agree on NaN.
		return !(p_axis.dot(p_node->volume.get_center() - p_org) > 0);
	};
	int begin = 0;
	int end = p_count;
	for (;;) {
		while (begin != end && is_near(p_leaves[begin])) {
			++begin;
		}
		if (begin == end) {
			break;
		}
		while (begin != end && !is_near(p_leaves[end - 1])) {
			--end;
		}
		if (begin == end) {
			break;
		}
		--end;
		SWAP(p_leaves[begin], p_leaves[end]);
		++begin;
	}
	return begin;
}

DynamicBVH::Node *DynamicBVH::_top_down(Node **p_leaves, int p_count, int p_bu_threshold) {
	static const Vector3 axis[] = { Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1) };

	ERR_FAIL_COND_V(p_bu_threshold <= 1, nullptr);

	// Built with an explicit list of pending subsets: a badly spread set can
	// nest as deep as it has leaves.
	struct Task {
		Node **leaves;
		int count;
		Node *parent;
		int index;
	};
	LocalVector<Task> tasks;
	tasks.push_back({ p_leaves, p_count, nullptr, 0 });
	Node *root = nullptr;

	while (!tasks.is_empty()) {
		const uint32_t last = tasks.size() - 1;
		const Task task = tasks[last];
		tasks.resize(last);

		Node *built;
		if (task.count > p_bu_threshold) {
			const Volume vol = _bounds(task.leaves, task.count);
			const Vector3 org = vol.get_center();
			int partition;
			int bestaxis = -1;
			int bestmidp = task.count;
			int splitcount[3][2] = { { 0, 0 }, { 0, 0 }, { 0, 0 } };
			for (int i = 0; i < task.count; ++i) {
				const Vector3 x = task.leaves[i]->volume.get_center() - org;
				for (int j = 0; j < 3; ++j) {
					++splitcount[j][x.dot(axis[j]) > 0 ? 1 : 0];
				}
			}
			for (int i = 0; i < 3; ++i) {
				if ((splitcount[i][0] > 0) && (splitcount[i][1] > 0)) {
					const int midp = (int)Math::abs(splitcount[i][0] - splitcount[i][1]);
					if (midp < bestmidp) {
						bestaxis = i;
						bestmidp = midp;
					}
				}
			}
			if (bestaxis >= 0) {
				partition = _split(task.leaves, task.count, org, axis[bestaxis]);
			} else {
				partition = task.count / 2 + 1;
			}
			built = _create_node_with_volume(nullptr, vol, nullptr);
			// Both children are filled in by their tasks below.
			built->children[0] = built;
			built->children[1] = built;
			tasks.push_back({ task.leaves + partition, task.count - partition, built, 1 });
			tasks.push_back({ task.leaves, partition, built, 0 });
		} else {
			if (task.count > 1) {
				_bottom_up(task.leaves, task.count);
			}
			built = task.leaves[0];
		}

		built->parent = task.parent;
		if (task.parent) {
			task.parent->children[task.index] = built;
		} else {
			root = built;
		}
	}
	return root;
}

void DynamicBVH::optimize_bottom_up() {
	if (!bvh_root) {
		return;
	}
	LocalVector<Node *> leaves;
	_fetch_leaves(bvh_root, leaves);
	_bottom_up(leaves.ptr(), leaves.size());
	bvh_root = leaves[0];
	bvh_root->parent = nullptr;
}

void DynamicBVH::optimize_top_down(int p_bu_threshold) {
	if (p_bu_threshold <= 1) {
		// Reports the bad threshold and leaves the tree as it is.
		_top_down(nullptr, 0, p_bu_threshold);
		return;
	}
	if (!bvh_root) {
		return;
	}
	LocalVector<Node *> leaves;
	_fetch_leaves(bvh_root, leaves);
	bvh_root = _top_down(leaves.ptr(), leaves.size(), p_bu_threshold);
}

DynamicBVH::~DynamicBVH() {
	clear();
}
