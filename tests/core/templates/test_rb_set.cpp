#include "core/templates/rb_set.h"

#include "core/error_capture.h"
#include "core/templates/rb_tree_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

template <typename T, typename C>
std::vector<T> rbset_values(const RBSet<T, C> &p_set) {
	std::vector<T> out;
	for (const T &v : p_set) {
		out.push_back(v);
	}
	return out;
}

template <typename T, typename C>
std::vector<T> rbset_values_backwards(const RBSet<T, C> &p_set) {
	std::vector<T> out;
	for (const typename RBSet<T, C>::Element *e = p_set.back(); e; e = e->prev()) {
		out.push_back(e->get());
	}
	return out;
}

struct IntLess {
	bool operator()(int a, int b) const { return a < b; }
};

struct GreaterInt {
	bool operator()(const int &a, const int &b) const { return a > b; }
};

} // namespace

TEST(RBSet, InsertIteratesInOrderWithNeighbours) {
	RBSet<int> s;
	for (int v : { 5, 3, 8, 1, 4 }) {
		s.insert(v);
	}
	EXPECT_EQ(rbset_values(s), (std::vector<int>{ 1, 3, 4, 5, 8 }));
	EXPECT_EQ(rbset_values_backwards(s), (std::vector<int>{ 8, 5, 4, 3, 1 }));
	ASSERT_NE(s.front(), nullptr);
	EXPECT_EQ(s.front()->get(), 1);
	EXPECT_EQ(s.back()->get(), 8);
	EXPECT_EQ(s.back()->next(), nullptr);
	EXPECT_EQ(s.front()->prev(), nullptr);
	EXPECT_EQ(s.size(), 5);
	rb_check_tree<int>(s, IntLess());
}

TEST(RBSet, DuplicateInsertReturnsExistingElement) {
	RBSet<int> s;
	RBSet<int>::Element *a = s.insert(7);
	s.insert(2);
	RBSet<int>::Element *b = s.insert(7);
	EXPECT_EQ(a, b);
	EXPECT_EQ(s.size(), 2);
}

TEST(RBSet, EmptyTreeOwnsNothing) {
	uint64_t before = Memory::get_mem_usage();
	RBSet<int> s;
	EXPECT_TRUE(s.is_empty());
	EXPECT_EQ(s.front(), nullptr);
	EXPECT_EQ(s.back(), nullptr);
	EXPECT_EQ(s.find(3), nullptr);
	EXPECT_FALSE(s.has(3));
	EXPECT_FALSE(s.erase(3));
	s.erase((RBSet<int>::Element *)nullptr);
	EXPECT_EQ(Memory::get_mem_usage(), before);
	EXPECT_TRUE(s.begin() == s.end());
}

TEST(RBSet, ErasingLastElementFreesRootSentinel) {
	RBSet<int> s;
	s.insert(1);
	const RBMirrorData<int> *d = reinterpret_cast<const RBMirrorData<int> *>(&s);
	EXPECT_NE(d->root, nullptr);
	EXPECT_TRUE(s.erase(1));
	EXPECT_EQ(d->root, nullptr);
	EXPECT_EQ(s.find(1), nullptr);
	EXPECT_EQ(s.size(), 0);
	// Usable again.
	s.insert(2);
	EXPECT_TRUE(s.has(2));
	s.erase(s.find(2));
	EXPECT_EQ(d->root, nullptr);
}

TEST(RBSet, EraseWithTwoChildrenKeepsOtherAddresses) {
	RBSet<int> s;
	std::map<int, RBSet<int>::Element *> addr;
	for (int v : { 50, 25, 75, 10, 30, 60, 90, 5, 27, 35 }) {
		addr[v] = s.insert(v);
	}
	// 25 has two children.
	EXPECT_TRUE(s.erase(25));
	addr.erase(25);
	rb_check_tree<int>(s, IntLess());
	for (const auto &kv : addr) {
		EXPECT_EQ(s.find(kv.first), kv.second) << kv.first;
		EXPECT_EQ(kv.second->get(), kv.first);
	}
	EXPECT_EQ(rbset_values(s), (std::vector<int>{ 5, 10, 27, 30, 35, 50, 60, 75, 90 }));
}

TEST(RBSet, RandomOperationsKeepRulesAndAddresses) {
	std::mt19937 rng(1234);
	RBSet<int> s;
	std::map<int, RBSet<int>::Element *> model;
	for (int step = 0; step < 4000; step++) {
		int v = (int)(rng() % 300);
		if (rng() % 3 != 0) {
			RBSet<int>::Element *e = s.insert(v);
			auto it = model.find(v);
			if (it != model.end()) {
				ASSERT_EQ(it->second, e);
			} else {
				model[v] = e;
			}
		} else {
			bool erased = s.erase(v);
			ASSERT_EQ(erased, model.erase(v) == 1);
		}
		if (step % 97 == 0) {
			rb_check_tree<int>(s, IntLess());
			if (HasFatalFailure() || HasFailure()) {
				return;
			}
		}
	}
	rb_check_tree<int>(s, IntLess());
	ASSERT_EQ(s.size(), (int)model.size());
	std::vector<int> expected;
	for (const auto &kv : model) {
		expected.push_back(kv.first);
		EXPECT_EQ(s.find(kv.first), kv.second);
	}
	EXPECT_EQ(rbset_values(s), expected);
	// Drain in random order.
	std::vector<int> keys = expected;
	std::shuffle(keys.begin(), keys.end(), rng);
	for (size_t i = 0; i < keys.size(); i++) {
		ASSERT_TRUE(s.erase(keys[i]));
		if (i % 31 == 0) {
			rb_check_tree<int>(s, IntLess());
		}
	}
	EXPECT_TRUE(s.is_empty());
	rb_check_tree<int>(s, IntLess());
	EXPECT_TRUE(rb_global_nil_intact());
}

TEST(RBSet, AscendingAndDescendingInsertionsStayBalanced) {
	RBSet<int> up;
	RBSet<int> down;
	for (int i = 0; i < 1024; i++) {
		up.insert(i);
		down.insert(1023 - i);
	}
	rb_check_tree<int>(up, IntLess());
	rb_check_tree<int>(down, IntLess());
	// A red-black tree of n elements is at most 2 log2(n + 1) deep.
	EXPECT_LE(up.calculate_depth(), 20);
	EXPECT_LE(down.calculate_depth(), 20);
}

TEST(RBSet, CustomComparatorOrder) {
	RBSet<int, GreaterInt> s;
	for (int v : { 2, 9, 4 }) {
		s.insert(v);
	}
	EXPECT_EQ(rbset_values(s), (std::vector<int>{ 9, 4, 2 }));
}

TEST(RBSet, CopyAndAssignment) {
	RBSet<int> a{ 3, 1, 2 };
	RBSet<int> b(a);
	EXPECT_EQ(rbset_values(b), (std::vector<int>{ 1, 2, 3 }));
	EXPECT_NE(a.find(1), b.find(1));

	RBSet<int> c{ 10, 20 };
	c = a;
	EXPECT_EQ(rbset_values(c), (std::vector<int>{ 1, 2, 3 }));

	RBSet<int> empty;
	c = empty;
	EXPECT_TRUE(c.is_empty());
	EXPECT_EQ(c.front(), nullptr);
}

TEST(RBSet, SelfAssignmentKeepsContents) {
	RBSet<int> a{ 4, 5, 6 };
	RBSet<int>::Element *e = a.find(5);
	RBSet<int> &alias = a;
	a = alias;
	EXPECT_EQ(rbset_values(a), (std::vector<int>{ 4, 5, 6 }));
	EXPECT_EQ(a.find(5), e);
}

TEST(RBSet, ClearFreesEverything) {
	uint64_t before = Memory::get_mem_usage();
	{
		RBSet<int> s;
		for (int i = 0; i < 100; i++) {
			s.insert(i * 7 % 101);
		}
		s.clear();
		EXPECT_TRUE(s.is_empty());
		EXPECT_EQ(s.front(), nullptr);
		EXPECT_EQ(Memory::get_mem_usage(), before);
		s.insert(1);
	}
	EXPECT_EQ(Memory::get_mem_usage(), before);
}

TEST(RBSet, OperationsReportNothing) {
	ErrorCapture capture;
	RBSet<int> s;
	for (int i = 0; i < 200; i++) {
		s.insert((i * 37) % 211);
	}
	for (int i = 0; i < 200; i += 2) {
		s.erase((i * 37) % 211);
	}
	EXPECT_TRUE(capture.empty());
}
