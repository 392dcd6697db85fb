#include "core/templates/sort_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Node {
	int value = 0;
	int tag = 0;
	Node *prev = nullptr;
	Node *next = nullptr;
};

struct ByValue {
	bool operator()(int a, int b) const { return a < b; }
};

using NodeSort = SortList<Node, int, &Node::value, &Node::prev, &Node::next>;

void link(std::vector<Node> &nodes) {
	for (size_t i = 0; i < nodes.size(); i++) {
		nodes[i].prev = i > 0 ? &nodes[i - 1] : nullptr;
		nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
	}
}

} // namespace

TEST(SortList, KeepsSortedPrefixAndNeighbours) {
	// Outer neighbours at both ends, chain 1, 2, 3, 9, 4 in the middle.
	std::vector<Node> nodes(7);
	const int values[] = { -100, 1, 2, 3, 9, 4, 100 };
	for (int i = 0; i < 7; i++) {
		nodes[i].value = values[i];
		nodes[i].tag = i;
	}
	link(nodes);
	Node *begin = &nodes[1];
	Node *end = &nodes[5];
	Node *n1 = &nodes[1], *n2 = &nodes[2], *n3 = &nodes[3];
	NodeSort sorter;
	sorter.sort(begin, end);

	EXPECT_EQ(begin, n1);
	EXPECT_EQ(end, &nodes[4]);
	EXPECT_EQ(n1->next, n2);
	EXPECT_EQ(n2->next, n3);
	EXPECT_EQ(n3->next, &nodes[5]);
	EXPECT_EQ(nodes[5].next, &nodes[4]);
	EXPECT_EQ(nodes[0].next, begin);
	EXPECT_EQ(begin->prev, &nodes[0]);
	EXPECT_EQ(nodes[6].prev, end);
	EXPECT_EQ(end->next, &nodes[6]);

	// Walk forward and backward.
	std::vector<int> fwd;
	for (Node *n = &nodes[0]; n; n = n->next) {
		fwd.push_back(n->value);
	}
	EXPECT_EQ(fwd, (std::vector<int>{ -100, 1, 2, 3, 4, 9, 100 }));
	std::vector<int> bwd;
	for (Node *n = &nodes[6]; n; n = n->prev) {
		bwd.push_back(n->value);
	}
	EXPECT_EQ(bwd, (std::vector<int>{ 100, 9, 4, 3, 2, 1, -100 }));
}

TEST(SortList, StableAndRandom) {
	std::mt19937 rng(7);
	for (int len : { 1, 2, 3, 10, 257 }) {
		std::vector<Node> nodes(len);
		for (int i = 0; i < len; i++) {
			nodes[i].value = (int)(rng() % 5);
			nodes[i].tag = i;
		}
		link(nodes);
		Node *begin = &nodes[0];
		Node *end = &nodes[len - 1];
		NodeSort sorter;
		sorter.sort(begin, end);
		EXPECT_EQ(begin->prev, nullptr);
		EXPECT_EQ(end->next, nullptr);
		int count = 0;
		Node *last = nullptr;
		for (Node *n = begin; n; n = n->next) {
			if (last) {
				EXPECT_LE(last->value, n->value);
				if (last->value == n->value) {
					EXPECT_LT(last->tag, n->tag); // Stable.
				}
				EXPECT_EQ(n->prev, last);
			}
			last = n;
			count++;
		}
		EXPECT_EQ(last, end);
		EXPECT_EQ(count, len);
	}
}
