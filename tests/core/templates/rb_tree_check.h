#pragma once

// Test helper: checks the red-black rules and the in-order threading of an
// RBSet or RBMap through a mirror of the tree's documented memory layout
// (colour, right, left, parent, next, previous, then the payload).

#include "core/os/memory.h"

#include <gtest/gtest.h>

#include <vector>

template <typename Payload>
struct RBMirrorNode {
	int color;
	RBMirrorNode *right;
	RBMirrorNode *left;
	RBMirrorNode *parent;
	RBMirrorNode *next;
	RBMirrorNode *prev;
	Payload payload;
};

template <typename Payload>
struct RBMirrorData {
	RBMirrorNode<Payload> *root;
	RBMirrorNode<Payload> *nil;
	int size;
};

enum {
	RB_MIRROR_RED = 0,
	RB_MIRROR_BLACK = 1,
};

inline bool rb_global_nil_intact() {
	const _GlobalNil &n = _GlobalNilClass::_nil;
	return n.color == RB_MIRROR_BLACK && n.right == &n && n.left == &n && n.parent == &n;
}

// Returns the black height, or -1 after recording a failure.
template <typename Payload, typename Less>
int rb_check_subtree(const RBMirrorNode<Payload> *p_node, const RBMirrorNode<Payload> *p_nil, const Less &p_less, std::vector<const RBMirrorNode<Payload> *> &r_inorder) {
	if (p_node == p_nil) {
		return 1;
	}
	if (p_node->color == RB_MIRROR_RED) {
		EXPECT_EQ(p_node->left->color, RB_MIRROR_BLACK) << "red element with a red left child";
		EXPECT_EQ(p_node->right->color, RB_MIRROR_BLACK) << "red element with a red right child";
	}
	if (p_node->left != p_nil) {
		EXPECT_EQ(p_node->left->parent, p_node) << "broken parent link";
		EXPECT_TRUE(p_less(p_node->left->payload, p_node->payload)) << "left child out of order";
	}
	if (p_node->right != p_nil) {
		EXPECT_EQ(p_node->right->parent, p_node) << "broken parent link";
		EXPECT_TRUE(p_less(p_node->payload, p_node->right->payload)) << "right child out of order";
	}
	int lh = rb_check_subtree(p_node->left, p_nil, p_less, r_inorder);
	r_inorder.push_back(p_node);
	int rh = rb_check_subtree(p_node->right, p_nil, p_less, r_inorder);
	EXPECT_EQ(lh, rh) << "black heights differ";
	if (lh != rh || lh < 0) {
		return -1;
	}
	return lh + (p_node->color == RB_MIRROR_BLACK ? 1 : 0);
}

// Checks a whole tree; p_tree is an RBSet or RBMap whose payload has the
// mirror's Payload layout.
template <typename Payload, typename Tree, typename Less>
void rb_check_tree(const Tree &p_tree, const Less &p_less) {
	static_assert(sizeof(Tree) == sizeof(RBMirrorData<Payload>), "tree layout changed");
	const RBMirrorData<Payload> *d = reinterpret_cast<const RBMirrorData<Payload> *>(&p_tree);
	ASSERT_EQ((const void *)d->nil, (const void *)&_GlobalNilClass::_nil);
	ASSERT_TRUE(rb_global_nil_intact());
	if (d->root == nullptr) {
		EXPECT_EQ(d->size, 0);
		return;
	}
	EXPECT_EQ(d->root->color, RB_MIRROR_BLACK);
	EXPECT_EQ(d->root->right, d->nil);
	EXPECT_EQ(d->root->parent, d->nil);
	const RBMirrorNode<Payload> *top = d->root->left;
	if (top != d->nil) {
		EXPECT_EQ(top->color, RB_MIRROR_BLACK) << "root is not black";
		EXPECT_EQ(top->parent, d->root);
	}
	std::vector<const RBMirrorNode<Payload> *> inorder;
	EXPECT_GT(rb_check_subtree(top, d->nil, p_less, inorder), 0);
	ASSERT_EQ((int)inorder.size(), d->size);
	// The threaded list follows the in-order sequence both ways.
	for (size_t i = 0; i < inorder.size(); i++) {
		EXPECT_EQ(inorder[i]->prev, i == 0 ? nullptr : inorder[i - 1]);
		EXPECT_EQ(inorder[i]->next, i + 1 == inorder.size() ? nullptr : inorder[i + 1]);
	}
}
