#include "core/templates/lru.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> evicted;

void record_eviction(int &p_key, int &p_value) {
	evicted.emplace_back(p_key, p_value);
}

typedef LRUCache<int, int, HashMapHasherDefault, HashMapComparatorDefault<int>, record_eviction> EvictingCache;

} // namespace

TEST(LRUCache, EvictsLeastRecentlyUsed) {
	LRUCache<int, int> c(2);
	c.insert(1, 10);
	c.insert(2, 20);
	EXPECT_EQ(c.get(1), 10);
	c.insert(3, 30);
	EXPECT_FALSE(c.has(2));
	EXPECT_TRUE(c.has(1));
	EXPECT_TRUE(c.has(3));
	EXPECT_EQ(c.get_size(), 2u);
	// 3 is the most recently used: inserting 4 evicts 1.
	c.insert(4, 40);
	EXPECT_FALSE(c.has(1));
	EXPECT_TRUE(c.has(3));
}

TEST(LRUCache, HasDoesNotRefresh) {
	LRUCache<int, int> c(2);
	c.insert(1, 10);
	c.insert(2, 20);
	EXPECT_TRUE(c.has(1));
	c.insert(3, 30);
	EXPECT_FALSE(c.has(1));
	EXPECT_TRUE(c.has(2));
}

TEST(LRUCache, GetptrRefreshes) {
	LRUCache<int, int> c(2);
	c.insert(1, 10);
	c.insert(2, 20);
	ASSERT_NE(c.getptr(1), nullptr);
	EXPECT_EQ(*c.getptr(1), 10);
	EXPECT_EQ(c.getptr(5), nullptr);
	c.insert(3, 30);
	EXPECT_TRUE(c.has(1));
	EXPECT_FALSE(c.has(2));
}

TEST(LRUCache, ReplacingKeyCallsEvictionOnceWithOldValue) {
	evicted.clear();
	EvictingCache c(3);
	c.insert(1, 10);
	c.insert(2, 20);
	const EvictingCache::Pair *p = c.insert(1, 11);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(p->key, 1);
	EXPECT_EQ(p->data, 11);
	EXPECT_EQ(c.get_size(), 2u);
	EXPECT_EQ(evicted, (std::vector<std::pair<int, int>>{ { 1, 10 } }));
	// 1 is now the most recently used.
	c.insert(3, 30);
	c.insert(4, 40);
	EXPECT_EQ(evicted.back(), std::make_pair(2, 20));
	EXPECT_TRUE(c.has(1));
}

TEST(LRUCache, SetCapacityEvictsFromBack) {
	evicted.clear();
	EvictingCache c(5);
	c.insert(1, 10);
	c.insert(2, 20);
	c.insert(3, 30);
	c.set_capacity(1);
	EXPECT_EQ(c.get_capacity(), 1u);
	EXPECT_EQ(evicted, (std::vector<std::pair<int, int>>{ { 1, 10 }, { 2, 20 } }));
	EXPECT_TRUE(c.has(3));
	EXPECT_EQ(c.get_size(), 1u);
}

TEST(LRUCache, EraseDoesNotCallEviction) {
	evicted.clear();
	EvictingCache c(3);
	c.insert(1, 10);
	c.insert(2, 20);
	EXPECT_FALSE(c.erase(5));
	EXPECT_TRUE(c.erase(1));
	EXPECT_FALSE(c.has(1));
	EXPECT_TRUE(evicted.empty());
	EXPECT_EQ(c.get_size(), 1u);
	c.clear();
	EXPECT_EQ(c.get_size(), 0u);
	EXPECT_FALSE(c.has(2));
}

TEST(LRUCacheDeathTest, GetOfAbsentKeyIsFatal) {
	LRUCache<int, int> c;
	EXPECT_DEATH(c.get(1), "FATAL: Condition \"!e\" is true\\.");
}

TEST(LRUCache, CapacityZeroKeepsNothingAndReturnsNull) {
	evicted.clear();
	EvictingCache c(0);
	EXPECT_EQ(c.insert(1, 10), nullptr);
	EXPECT_FALSE(c.has(1));
	EXPECT_EQ(c.get_size(), 0u);
	EXPECT_EQ(evicted, (std::vector<std::pair<int, int>>{ { 1, 10 } }));
	c.set_capacity(4); // A cache of capacity 0 keeps it.
	EXPECT_EQ(c.get_capacity(), 0u);
	EXPECT_EQ(c.insert(2, 20), nullptr);
	EXPECT_EQ(c.get_size(), 0u);

	LRUCache<int, int> negative(-3);
	EXPECT_EQ(negative.get_capacity(), 0u);
	EXPECT_EQ(negative.insert(1, 1), nullptr);

	LRUCache<int, int> defaults;
	EXPECT_EQ(defaults.get_capacity(), 64u);
}

TEST(LRUCache, CopyIndexesItsOwnList) {
	LRUCache<int, std::string> a(3);
	a.insert(1, "one");
	a.insert(2, "two");
	a.insert(3, "three");
	a.get(1); // Order, most recent first: 1, 3, 2.

	LRUCache<int, std::string> b(10);
	b.insert(9, "nine");
	b = a;
	EXPECT_EQ(b.get_capacity(), 3u);
	EXPECT_EQ(b.get_size(), 3u);
	EXPECT_FALSE(b.has(9));
	// Changing the source must not touch the copy.
	a.erase(1);
	a.clear();
	EXPECT_EQ(b.get(1), "one");
	// The copy kept the order: 2 is its least recently used entry.
	b.insert(4, "four");
	EXPECT_FALSE(b.has(2));
	EXPECT_TRUE(b.has(3));
	EXPECT_TRUE(b.has(1));

	LRUCache<int, std::string> c(b);
	b.clear();
	EXPECT_EQ(c.get(4), "four");
	EXPECT_EQ(c.get_size(), 3u);

	LRUCache<int, std::string> &alias = c;
	c = alias;
	EXPECT_EQ(c.get_size(), 3u);
	EXPECT_EQ(c.get(3), "three");
}
