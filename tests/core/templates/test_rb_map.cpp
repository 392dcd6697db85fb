#include "core/templates/rb_map.h"

#include "core/error_capture.h"
#include "core/templates/rb_tree_check.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct PairLess {
	bool operator()(const KeyValue<int, int> &a, const KeyValue<int, int> &b) const { return a.key < b.key; }
};

template <typename K, typename V>
std::vector<std::pair<K, V>> pairs_of(const RBMap<K, V> &p_map) {
	std::vector<std::pair<K, V>> out;
	for (const KeyValue<K, V> &kv : p_map) {
		out.emplace_back(kv.key, kv.value);
	}
	return out;
}

} // namespace

TEST(RBMap, InsertReplacesValueInPlace) {
	RBMap<int, std::string> m;
	RBMap<int, std::string>::Element *e = m.insert(3, "three");
	m.insert(1, "one");
	RBMap<int, std::string>::Element *again = m.insert(3, "drei");
	EXPECT_EQ(e, again);
	EXPECT_EQ(e->value(), "drei");
	EXPECT_EQ(e->key(), 3);
	EXPECT_EQ(m.size(), 2);
	EXPECT_EQ(m.front()->key(), 1);
	EXPECT_EQ(m.back()->key(), 3);
	EXPECT_EQ(m.front()->next(), m.back());
	EXPECT_EQ(m.back()->prev(), m.front());
}

TEST(RBMap, WritableIndexInsertsDefault) {
	RBMap<int, int> m;
	EXPECT_EQ(m[5], 0);
	EXPECT_EQ(m.size(), 1);
	m[5] += 2;
	m[2] = 9;
	EXPECT_EQ(pairs_of(m), (std::vector<std::pair<int, int>>{ { 2, 9 }, { 5, 2 } }));
	const RBMap<int, int> &cm = m;
	EXPECT_EQ(cm[2], 9);
}

TEST(RBMapDeathTest, ReadOnlyIndexOfMissingKeyIsFatal) {
	const RBMap<int, int> empty;
	EXPECT_DEATH(empty[1], "FATAL: Condition \"!_data._root\" is true\\.");
	RBMap<int, int> m;
	m.insert(1, 1);
	const RBMap<int, int> &cm = m;
	EXPECT_DEATH(cm[2], "FATAL: Condition \"!e\" is true\\.");
}

TEST(RBMap, FindClosest) {
	RBMap<double, int> m;
	m.insert(1.0, 1);
	m.insert(2.0, 2);
	m.insert(4.0, 4);
	struct Case {
		double key;
		int expected; // -1 for none.
	};
	const Case cases[] = {
		{ 3.0, 2 }, { 4.0, 4 }, { 0.5, -1 }, { 9.0, 4 }, { 1.0, 1 }, { 1.5, 1 }, { 2.0, 2 }
	};
	for (const Case &c : cases) {
		const RBMap<double, int>::Element *e = m.find_closest(c.key);
		if (c.expected < 0) {
			EXPECT_EQ(e, nullptr) << c.key;
		} else {
			ASSERT_NE(e, nullptr) << c.key;
			EXPECT_EQ(e->value(), c.expected) << c.key;
		}
	}
	RBMap<double, int> empty;
	EXPECT_EQ(empty.find_closest(1.0), nullptr);
}

TEST(RBMap, RandomOperationsKeepRules) {
	std::mt19937 rng(99);
	RBMap<int, int> m;
	std::map<int, int> model;
	for (int step = 0; step < 4000; step++) {
		int k = (int)(rng() % 250);
		if (rng() % 3 != 0) {
			m.insert(k, step);
			model[k] = step;
		} else {
			ASSERT_EQ(m.erase(k), model.erase(k) == 1);
		}
		if (step % 101 == 0) {
			rb_check_tree<KeyValue<int, int>>(m, PairLess());
		}
	}
	rb_check_tree<KeyValue<int, int>>(m, PairLess());
	std::vector<std::pair<int, int>> expected(model.begin(), model.end());
	EXPECT_EQ(pairs_of(m), expected);
	EXPECT_TRUE(rb_global_nil_intact());
}

TEST(RBMap, EraseElementAndLast) {
	RBMap<int, int> m{ { 1, 10 }, { 2, 20 }, { 3, 30 } };
	RBMap<int, int>::Element *three = m.find(3);
	m.erase(m.find(2));
	EXPECT_EQ(m.find(3), three);
	EXPECT_EQ(m.find(2), nullptr);
	EXPECT_FALSE(m.erase(2));
	m.erase(m.find(1));
	EXPECT_TRUE(m.erase(3));
	EXPECT_TRUE(m.is_empty());
	EXPECT_EQ(m.find(3), nullptr);
	EXPECT_EQ(m.front(), nullptr);
	rb_check_tree<KeyValue<int, int>>(m, PairLess());
}

TEST(RBMap, CopyAndSelfAssignment) {
	RBMap<int, int> a{ { 2, 20 }, { 1, 10 } };
	RBMap<int, int> b(a);
	EXPECT_EQ(pairs_of(b), (std::vector<std::pair<int, int>>{ { 1, 10 }, { 2, 20 } }));
	b[1] = 11;
	EXPECT_EQ(a[1], 10);

	RBMap<int, int> c{ { 9, 9 } };
	c = a;
	EXPECT_EQ(pairs_of(c), pairs_of(a));
	RBMap<int, int>::Element *e = c.find(2);
	RBMap<int, int> &alias = c;
	c = alias;
	EXPECT_EQ(pairs_of(c), pairs_of(a));
	EXPECT_EQ(c.find(2), e);
}

TEST(RBMap, IteratorAccess) {
	RBMap<int, int> m{ { 1, 1 }, { 2, 2 } };
	for (KeyValue<int, int> &kv : m) {
		kv.value *= 10;
	}
	EXPECT_EQ(pairs_of(m), (std::vector<std::pair<int, int>>{ { 1, 10 }, { 2, 20 } }));
	RBMap<int, int>::Iterator it = m.find_iterator(2);
	ASSERT_TRUE(bool(it));
	EXPECT_EQ(it->value, 20);
	EXPECT_FALSE(bool(m.find_iterator(3)));
}

TEST(RBMap, ClearFreesEverything) {
	uint64_t before = Memory::get_mem_usage();
	{
		RBMap<int, std::string> m;
		for (int i = 0; i < 50; i++) {
			m[i] = std::to_string(i);
		}
		m.clear();
		EXPECT_EQ(Memory::get_mem_usage(), before);
		m[1] = "x";
	}
	EXPECT_EQ(Memory::get_mem_usage(), before);
}
