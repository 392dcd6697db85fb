#include "core/templates/hash_set.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

namespace {

// Mirror of the set's documented field order.
template <typename K>
struct HashSetMirror {
	K *keys;
	uint32_t *hash_to_key;
	uint32_t *key_to_hash;
	uint32_t *hashes;
	uint32_t capacity_idx;
	uint32_t size;
};

template <typename K, typename H, typename C>
HashSetMirror<K> *mirror(HashSet<K, H, C> &p_set) {
	static_assert(sizeof(HashSet<K, H, C>) == sizeof(HashSetMirror<K>), "layout changed");
	return reinterpret_cast<HashSetMirror<K> *>(&p_set);
}

// Checks the cross links between keys, slots and hashes.
template <typename K, typename H, typename C>
void expect_consistent(HashSet<K, H, C> &p_set) {
	HashSetMirror<K> *m = mirror(p_set);
	if (m->keys == nullptr) {
		EXPECT_EQ(m->size, 0u);
		return;
	}
	uint32_t capacity = hash_table_size_primes[m->capacity_idx];
	uint32_t occupied = 0;
	for (uint32_t i = 0; i < capacity; i++) {
		if (m->hashes[i] != 0) {
			occupied++;
			ASSERT_LT(m->hash_to_key[i], m->size);
			EXPECT_EQ(m->key_to_hash[m->hash_to_key[i]], i);
		}
	}
	EXPECT_EQ(occupied, m->size);
	for (uint32_t k = 0; k < m->size; k++) {
		uint32_t slot = m->key_to_hash[k];
		EXPECT_EQ(m->hash_to_key[slot], k);
		uint32_t h = H::hash(m->keys[k]);
		EXPECT_EQ(m->hashes[slot], h == 0 ? 1u : h);
	}
}

template <typename K, typename H, typename C>
std::vector<K> keys_of(const HashSet<K, H, C> &p_set) {
	std::vector<K> out;
	for (const K &k : p_set) {
		out.push_back(k);
	}
	return out;
}

struct ZeroHasher {
	static uint32_t hash(int) { return 0; }
};

struct CollidingHasher {
	static uint32_t hash(int p_v) { return (uint32_t)(p_v % 4) + 1; }
};

// A key that owns heap memory and counts its live copies; it tolerates being
// moved bytewise.
struct OwnedKey {
	static int live;
	int *v = nullptr;
	OwnedKey(int p_v) :
			v(new int(p_v)) { live++; }
	OwnedKey(const OwnedKey &p_o) :
			v(new int(*p_o.v)) { live++; }
	OwnedKey &operator=(const OwnedKey &p_o) {
		*v = *p_o.v;
		return *this;
	}
	~OwnedKey() {
		delete v;
		live--;
	}
	bool operator==(const OwnedKey &p_o) const { return *v == *p_o.v; }
};
int OwnedKey::live = 0;

struct OwnedKeyHasher {
	static uint32_t hash(const OwnedKey &p_k) { return hash_fmix32((uint32_t)*p_k.v); }
};

struct OwnedKeyComparator {
	static bool compare(const OwnedKey &a, const OwnedKey &b) { return a == b; }
};

} // namespace

TEST(HashSet, DefaultSetHasNoStorage) {
	HashSet<int> s;
	EXPECT_EQ(s.get_capacity(), 23u);
	EXPECT_EQ(s.size(), 0u);
	EXPECT_TRUE(s.is_empty());
	EXPECT_EQ(mirror(s)->keys, nullptr);
	EXPECT_FALSE(s.has(1));
	EXPECT_TRUE(s.find(1) == s.end());
	EXPECT_FALSE(s.erase(1));
	EXPECT_TRUE(s.begin() == s.end());
	EXPECT_FALSE(s.last());
}

TEST(HashSet, InsertTwiceReturnsSameIndex) {
	HashSet<int> s;
	HashSet<int>::Iterator a = s.insert(10);
	s.insert(20);
	HashSet<int>::Iterator b = s.insert(10);
	EXPECT_EQ(s.size(), 2u);
	EXPECT_TRUE(a == b);
	EXPECT_EQ(*b, 10);
	EXPECT_EQ(*s.insert(30), 30);
}

TEST(HashSet, EraseMovesLastKeyIntoHole) {
	struct Case {
		int erase;
		std::vector<int> expected;
	};
	const Case cases[] = {
		{ 2, { 1, 4, 3 } },
		{ 4, { 1, 2, 3 } },
		{ 1, { 4, 2, 3 } },
	};
	for (const Case &c : cases) {
		HashSet<int> s;
		for (int k : { 1, 2, 3, 4 }) {
			s.insert(k);
		}
		EXPECT_TRUE(s.erase(c.erase));
		EXPECT_EQ(keys_of(s), c.expected) << c.erase;
		for (int k : c.expected) {
			EXPECT_TRUE(s.has(k));
		}
		EXPECT_FALSE(s.has(c.erase));
		expect_consistent(s);
	}
}

TEST(HashSet, KeyHashingToZeroIsStoredAsOne) {
	HashSet<int, ZeroHasher> s;
	s.insert(5);
	s.insert(6);
	expect_consistent(s);
	HashSetMirror<int> *m = mirror(s);
	EXPECT_EQ(m->hashes[m->key_to_hash[0]], 1u);
	EXPECT_TRUE(s.has(5));
	EXPECT_TRUE(s.has(6));
	EXPECT_TRUE(s.erase(5));
	EXPECT_FALSE(s.has(5));
	EXPECT_TRUE(s.has(6));
	expect_consistent(s);
}

TEST(HashSet, IteratorEnds) {
	HashSet<int> s;
	s.insert(7);
	EXPECT_EQ(*s.last(), 7);
	HashSet<int>::Iterator it = s.begin();
	EXPECT_TRUE(bool(it));
	--it;
	EXPECT_TRUE(it == s.end());
	EXPECT_FALSE(bool(it));
	it = s.begin();
	++it;
	EXPECT_TRUE(it == s.end());
	s.insert(8);
	HashSet<int>::Iterator l = s.last();
	EXPECT_EQ(*l, 8);
	--l;
	EXPECT_EQ(*l, 7);
}

TEST(HashSet, Equality) {
	HashSet<int> a{ 1, 2, 3 };
	HashSet<int> b;
	b.insert(3);
	b.insert(1);
	b.insert(2);
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a != b);
	b.insert(4);
	EXPECT_FALSE(a == b);
	b.erase(4);
	b.erase(3);
	b.insert(5);
	EXPECT_FALSE(a == b);
	EXPECT_TRUE(HashSet<int>() == HashSet<int>());
}

TEST(HashSet, CopyIsExactClone) {
	HashSet<int> a;
	for (int i = 0; i < 30; i++) {
		a.insert(i * 13);
	}
	a.erase(13);
	HashSet<int> b(a);
	EXPECT_EQ(keys_of(b), keys_of(a));
	EXPECT_EQ(b.get_capacity(), a.get_capacity());
	HashSetMirror<int> *ma = mirror(a);
	HashSetMirror<int> *mb = mirror(b);
	uint32_t cap = a.get_capacity();
	for (uint32_t i = 0; i < cap; i++) {
		EXPECT_EQ(ma->hashes[i], mb->hashes[i]);
	}
	expect_consistent(b);

	HashSet<int> c{ 99 };
	c = a;
	EXPECT_EQ(keys_of(c), keys_of(a));
	HashSet<int> &alias = c;
	c = alias;
	EXPECT_EQ(keys_of(c), keys_of(a));
}

TEST(HashSet, CopyOfEmptySetHasCapacityButNoStorage) {
	HashSet<int> a;
	for (int i = 0; i < 40; i++) {
		a.insert(i);
	}
	a.clear();
	HashSet<int> b(a);
	EXPECT_EQ(b.get_capacity(), a.get_capacity());
	EXPECT_EQ(mirror(b)->keys, nullptr);
	b.insert(1);
	EXPECT_TRUE(b.has(1));
}

TEST(HashSet, ResetReturnsToDefault) {
	HashSet<int> s;
	for (int i = 0; i < 100; i++) {
		s.insert(i);
	}
	s.reset();
	EXPECT_TRUE(s.is_empty());
	EXPECT_EQ(s.get_capacity(), 23u);
	EXPECT_EQ(mirror(s)->keys, nullptr);
	s.insert(3);
	EXPECT_NE(mirror(s)->keys, nullptr);
	EXPECT_TRUE(s.has(3));
}

TEST(HashSet, InitializerListSizesTable) {
	HashSet<int> s{ 1, 2, 3, 2 };
	EXPECT_EQ(s.size(), 3u);
	EXPECT_EQ(s.get_capacity(), 5u);
	EXPECT_EQ(keys_of(s), (std::vector<int>{ 1, 2, 3 }));
	s.insert(4);
	EXPECT_EQ(s.get_capacity(), 23u);
	expect_consistent(s);
}

TEST(HashSet, GrowthPointsKeepOrder) {
	HashSet<int> s;
	std::vector<int> order;
	for (int i = 0; i < 17; i++) {
		s.insert(i * 7919);
		order.push_back(i * 7919);
	}
	EXPECT_EQ(s.get_capacity(), 23u);
	s.insert(-1);
	order.push_back(-1);
	EXPECT_EQ(s.get_capacity(), 47u);
	EXPECT_EQ(keys_of(s), order);
	expect_consistent(s);
}

TEST(HashSet, ClearKeepsCapacity) {
	HashSet<int> s;
	for (int i = 0; i < 50; i++) {
		s.insert(i);
	}
	uint32_t cap = s.get_capacity();
	int *keys = mirror(s)->keys;
	s.clear();
	EXPECT_EQ(s.size(), 0u);
	EXPECT_EQ(s.get_capacity(), cap);
	EXPECT_FALSE(s.has(3));
	s.insert(3);
	EXPECT_EQ(mirror(s)->keys, keys);
}

TEST(HashSet, RemoveThroughIterator) {
	HashSet<int> s{ 1, 2, 3 };
	EXPECT_TRUE(s.remove(s.find(2)));
	EXPECT_FALSE(s.remove(s.find(2)));
	EXPECT_FALSE(s.remove(s.end()));
	EXPECT_EQ(s.size(), 2u);
}

TEST(HashSet, RandomOperationsMatchModel) {
	std::mt19937 rng(42);
	HashSet<int, CollidingHasher> colliding;
	HashSet<int> s;
	std::unordered_set<int> model;
	for (int step = 0; step < 5000; step++) {
		int k = (int)(rng() % 400);
		if (rng() % 3) {
			s.insert(k);
			if (step < 600) {
				colliding.insert(k);
			}
			model.insert(k);
		} else {
			ASSERT_EQ(s.erase(k), model.erase(k) == 1);
			if (step < 600) {
				colliding.erase(k);
			}
		}
		if (step % 250 == 0) {
			expect_consistent(s);
			expect_consistent(colliding);
		}
	}
	ASSERT_EQ(s.size(), model.size());
	for (int k = 0; k < 400; k++) {
		EXPECT_EQ(s.has(k), model.count(k) == 1) << k;
	}
}

TEST(HashSet, NonTrivialKeysAreNeitherLeakedNorDoubleFreed) {
	OwnedKey::live = 0;
	{
		HashSet<OwnedKey, OwnedKeyHasher, OwnedKeyComparator> s;
		for (int i = 0; i < 100; i++) {
			s.insert(OwnedKey(i));
		}
		for (int i = 0; i < 100; i += 3) {
			s.erase(OwnedKey(i));
		}
		EXPECT_EQ(OwnedKey::live, (int)s.size());
		HashSet<OwnedKey, OwnedKeyHasher, OwnedKeyComparator> t(s);
		EXPECT_EQ(OwnedKey::live, 2 * (int)s.size());
		t.clear();
		EXPECT_EQ(OwnedKey::live, (int)s.size());
		for (int i = 0; i < 100; i++) {
			EXPECT_EQ(s.has(OwnedKey(i)), i % 3 != 0);
		}
	}
	EXPECT_EQ(OwnedKey::live, 0);
}

TEST(HashSet, ReserveBeyondLastPrimeIsRefused) {
	HashSet<int> s;
	s.insert(1);
	ErrorCapture capture;
	s.reserve(0xFFFFFFFFu);
	EXPECT_TRUE(capture.has_error("Condition \"new_capacity_idx + 1 == (uint32_t)HASH_TABLE_SIZE_MAX\" is true."));
	EXPECT_EQ(s.get_capacity(), 23u);
	EXPECT_TRUE(s.has(1));

	capture.clear();
	s.reserve(40);
	EXPECT_EQ(s.get_capacity(), 47u);
	EXPECT_TRUE(s.has(1));
	s.reserve(10); // Never shrinks.
	EXPECT_EQ(s.get_capacity(), 47u);
	EXPECT_TRUE(capture.empty());
}

// The table cannot grow past its last prime: the insertion is refused, the
// set is unchanged and insert() answers end() instead of an iterator that
// must not be used. The full table is only reserved (its pages are never
// touched), and its fill level is set through the field mirror.
TEST(HashSet, InsertionAtMaximumCapacityFailsSafely) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	GTEST_SKIP() << "sanitizer allocators refuse blocks of this size";
#endif
	HashSet<uint8_t> s;
	s.reserve(hash_table_size_primes[HASH_TABLE_SIZE_MAX - 1]);
	EXPECT_EQ(s.get_capacity(), hash_table_size_primes[HASH_TABLE_SIZE_MAX - 1]);
	ErrorCapture capture;
	s.insert(1);
	if (mirror(s)->keys == nullptr) {
		GTEST_SKIP() << "machine refused to reserve the address space";
	}
	ASSERT_TRUE(s.has(1));
	HashSetMirror<uint8_t> *m = mirror(s);
	// The fullest size that still accepts an insertion, as the table's
	// single-precision load test sees it.
	uint32_t full = (uint32_t)(0.75f * (float)s.get_capacity()) - 256;
	while (!((float)(full + 2) > 0.75f * (float)s.get_capacity())) {
		full++;
	}
	m->size = full + 1;
	full = full + 1;
	capture.clear();
	HashSet<uint8_t>::Iterator it = s.insert(2);
	EXPECT_TRUE(it == s.end());
	EXPECT_FALSE(bool(it));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"_capacity_idx + 1 == HASH_TABLE_SIZE_MAX\" is true. Returning: -1");
	EXPECT_EQ(capture.last().message, "Hash table maximum capacity reached, aborting insertion.");
	EXPECT_EQ(m->size, full);
	m->size = 1; // Back to the one real key.
	EXPECT_FALSE(s.has(2));
	EXPECT_TRUE(s.has(1));
	// Keep clear() from zeroing the whole table: the key is trivial.
	m->size = 0;
}
