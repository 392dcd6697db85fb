#include "core/templates/a_hash_map.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

template <typename K, typename V>
struct AHashMapMirror {
	KeyValue<K, V> *elements;
	uint64_t *metadata; // (hash, element index) records.
	uint32_t capacity_mask;
	uint32_t size;
};

template <typename K, typename V, typename H, typename C>
AHashMapMirror<K, V> *mirror(AHashMap<K, V, H, C> &p_map) {
	static_assert(sizeof(AHashMap<K, V, H, C>) == sizeof(AHashMapMirror<K, V>), "layout changed");
	return reinterpret_cast<AHashMapMirror<K, V> *>(&p_map);
}

// Every pair is referenced by exactly one record holding its hash, and every
// occupied record points at a pair.
template <typename K, typename V, typename H, typename C>
void expect_consistent(AHashMap<K, V, H, C> &p_map) {
	AHashMapMirror<K, V> *m = mirror(p_map);
	if (m->elements == nullptr) {
		EXPECT_EQ(m->size, 0u);
		return;
	}
	const uint32_t *records = reinterpret_cast<const uint32_t *>(m->metadata);
	std::vector<int> refs(m->size, 0);
	uint32_t occupied = 0;
	for (uint32_t i = 0; i <= m->capacity_mask; i++) {
		uint32_t hash = records[2 * i];
		uint32_t idx = records[2 * i + 1];
		if (hash == 0) {
			continue;
		}
		occupied++;
		ASSERT_LT(idx, m->size);
		refs[idx]++;
		uint32_t h = H::hash(m->elements[idx].key);
		EXPECT_EQ(hash, h == 0 ? 1u : h);
	}
	EXPECT_EQ(occupied, m->size);
	for (int r : refs) {
		EXPECT_EQ(r, 1);
	}
}

template <typename K, typename V, typename H, typename C>
std::vector<K> keys_of(AHashMap<K, V, H, C> &p_map) {
	std::vector<K> out;
	for (const KeyValue<K, V> &kv : p_map) {
		out.push_back(kv.key);
	}
	return out;
}

// Hashes agree in their low five bits.
struct LowBitsHasher {
	static uint32_t hash(int p_v) { return ((uint32_t)p_v << 5) | 7u; }
};

struct ZeroHasher {
	static uint32_t hash(int) { return 0; }
};

} // namespace

TEST(AHashMap, DefaultMapAllocatesNothing) {
	AHashMap<int, int> m;
	EXPECT_EQ(m.get_capacity(), 16u);
	EXPECT_EQ(m.size(), 0u);
	EXPECT_FALSE(m.has(1));
	EXPECT_EQ(m.getptr(1), nullptr);
	EXPECT_EQ(m.get_elements_ptr(), nullptr);
	EXPECT_TRUE(m.find(1) == m.end());
	EXPECT_FALSE(m.erase(1));
	EXPECT_EQ(m.get_index(1), -1);
	EXPECT_TRUE(m.begin() == m.end());
}

TEST(AHashMap, GrowthKeepsIndices) {
	AHashMap<int, int> m;
	for (int i = 0; i < 12; i++) {
		m.insert(i * 101, i);
	}
	EXPECT_EQ(m.get_capacity(), 16u);
	m.insert(5000, 12);
	EXPECT_EQ(m.get_capacity(), 32u);
	for (int i = 0; i < 12; i++) {
		EXPECT_EQ(m.get_index(i * 101), i);
		EXPECT_EQ(m.get(i * 101), i);
	}
	EXPECT_EQ(m.get_index(5000), 12);
	expect_consistent(m);
}

TEST(AHashMap, EraseMovesLastPairIntoHole) {
	AHashMap<int, int> m;
	for (int k : { 1, 2, 3, 4 }) {
		m.insert(k, k * 10);
	}
	EXPECT_TRUE(m.erase(2));
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 1, 4, 3 }));
	EXPECT_EQ(m.get_index(4), 1);
	for (int k : { 1, 3, 4 }) {
		EXPECT_EQ(m.get(k), k * 10);
	}
	EXPECT_FALSE(m.has(2));
	expect_consistent(m);
	EXPECT_TRUE(m.erase(3)); // The last pair: nothing moves.
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 1, 4 }));
	expect_consistent(m);
}

TEST(AHashMap, IndexAccess) {
	AHashMap<int, int> m{ { 5, 50 }, { 6, 60 } };
	EXPECT_EQ(m.get_by_index(1).key, 6);
	EXPECT_EQ(m.get_by_index(1).value, 60);
	EXPECT_TRUE(m.erase_by_index(0));
	EXPECT_FALSE(m.erase_by_index(1));
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 6 }));
}

TEST(AHashMapDeathTest, FatalPreconditions) {
	AHashMap<int, int> m{ { 5, 50 } };
	EXPECT_DEATH(m.get_by_index(1), "FATAL: Index p_index = 1 is out of bounds \\(_size = 1\\)\\.");
	// The message stands in the log in place of the condition.
	EXPECT_DEATH(m.get(7), "AHashMap key not found\\.");
	const AHashMap<int, int> &cm = m;
	EXPECT_DEATH(cm[7], "FATAL: Condition \"!exists\" is true\\.");
	EXPECT_DEATH(m.insert_new(5, 1), "FATAL: DEV_ASSERT failed  \"!has\\(p_key\\)\" is false\\.");
}

TEST(AHashMap, ReserveWithoutStorage) {
	AHashMap<int, int> m;
	m.reserve(3);
	EXPECT_EQ(m.get_capacity(), 4u);
	for (int i = 0; i < 3; i++) {
		m.insert(i, i);
	}
	EXPECT_EQ(m.get_capacity(), 4u);
	m.insert(3, 3);
	EXPECT_EQ(m.get_capacity(), 8u);
	expect_consistent(m);

	m.reserve(100);
	EXPECT_EQ(m.get_capacity(), 128u);
	m.reserve(10); // Never shrinks.
	EXPECT_EQ(m.get_capacity(), 128u);
	for (int i = 0; i < 4; i++) {
		EXPECT_EQ(m.get(i), i);
	}

	AHashMap<int, int> sized(20);
	EXPECT_EQ(sized.get_capacity(), 32u);
	AHashMap<int, int> tiny(1);
	EXPECT_EQ(tiny.get_capacity(), 4u);
}

TEST(AHashMap, InsertReplacesAndOperatorIndexAppends) {
	AHashMap<int, int> m;
	m.insert(1, 10);
	AHashMap<int, int>::Iterator it = m.insert(1, 11);
	EXPECT_EQ(it->value, 11);
	EXPECT_EQ(m.size(), 1u);
	m[2] += 5;
	EXPECT_EQ(m[2], 5);
	EXPECT_EQ(m.size(), 2u);
	EXPECT_EQ(m.insert_new(3, 30)->key, 3);
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 1, 2, 3 }));
}

TEST(AHashMap, ReplaceKey) {
	AHashMap<int, int> m{ { 1, 10 }, { 2, 20 }, { 3, 30 } };
	EXPECT_TRUE(m.replace_key(2, 7));
	EXPECT_EQ(m.get_index(7), 1);
	EXPECT_EQ(m.get(7), 20);
	EXPECT_FALSE(m.has(2));
	EXPECT_TRUE(m.replace_key(7, 7));
	expect_consistent(m);

	ErrorCapture capture;
	EXPECT_FALSE(m.replace_key(1, 3));
	EXPECT_TRUE(capture.has_error("Condition \"_lookup_idx(p_new_key, element_idx, meta_idx)\" is true. Returning: false"));
	EXPECT_FALSE(m.replace_key(9, 8));
	EXPECT_TRUE(capture.has_error("Condition \"!_lookup_idx(p_old_key, element_idx, meta_idx)\" is true. Returning: false"));
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 1, 7, 3 }));

	AHashMap<int, int> empty;
	capture.clear();
	EXPECT_FALSE(empty.replace_key(1, 2));
	EXPECT_TRUE(capture.has_error("Condition \"!_lookup_idx(p_old_key, element_idx, meta_idx)\" is true. Returning: false"));
}

TEST(AHashMap, IteratorEnds) {
	AHashMap<int, int> m;
	EXPECT_FALSE(m.last());
	m.insert(4, 40);
	EXPECT_EQ(m.last()->key, 4);
	AHashMap<int, int>::Iterator it = m.begin();
	--it;
	EXPECT_TRUE(it == m.end());
	EXPECT_FALSE(it);
	m.insert(5, 50);
	AHashMap<int, int>::Iterator l = m.last();
	--l;
	EXPECT_EQ(l->key, 4);
	EXPECT_TRUE(m.remove(l));
	EXPECT_FALSE(m.remove(m.end()));
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 5 }));
}

TEST(AHashMap, CollisionWarningAndLookups) {
	AHashMap<int, int, LowBitsHasher> m;
	ErrorCapture capture;
	for (int i = 0; i < 13; i++) {
		m.insert(i, i);
	}
	EXPECT_EQ(m.get_capacity(), 32u);
	EXPECT_FALSE(capture.has_error("Excessive collision count, is the right hash function being used?"));
	m.insert(13, 13);
	EXPECT_TRUE(capture.has_error("Excessive collision count, is the right hash function being used?"));
	for (int i = 0; i < 14; i++) {
		EXPECT_EQ(m.get(i), i);
	}
	EXPECT_FALSE(m.has(14));
	expect_consistent(m);
	m.erase(0);
	for (int i = 1; i < 14; i++) {
		EXPECT_EQ(m.get(i), i);
	}
	expect_consistent(m);
}

TEST(AHashMap, KeyHashingToZero) {
	AHashMap<int, int, ZeroHasher> m;
	m.insert(1, 1);
	m.insert(2, 2);
	EXPECT_EQ(m.get(1), 1);
	EXPECT_TRUE(m.erase(1));
	EXPECT_EQ(m.get(2), 2);
	expect_consistent(m);
}

TEST(AHashMap, CopyMoveAndReset) {
	AHashMap<int, int> a;
	for (int i = 0; i < 20; i++) {
		a.insert(i, i * i);
	}
	a.erase(3);
	AHashMap<int, int> b(a);
	EXPECT_EQ(keys_of(b), keys_of(a));
	EXPECT_EQ(b.get_capacity(), a.get_capacity());
	expect_consistent(b);

	AHashMap<int, int> c;
	c.insert(100, 1);
	c = a;
	EXPECT_EQ(keys_of(c), keys_of(a));
	AHashMap<int, int> &alias = c;
	c = alias;
	EXPECT_EQ(keys_of(c), keys_of(a));

	AHashMap<int, int> d(std::move(c));
	EXPECT_EQ(keys_of(d), keys_of(a));
	EXPECT_EQ(c.get_capacity(), 1u);
	EXPECT_EQ(c.size(), 0u);
	EXPECT_FALSE(c.has(1));
	c.insert(1, 1);
	EXPECT_EQ(c.get_capacity(), 1u);
	c.insert(2, 2);
	EXPECT_EQ(c.get_capacity(), 4u);
	EXPECT_EQ(c.get(1), 1);
	EXPECT_EQ(c.get(2), 2);

	d.reset();
	EXPECT_EQ(d.get_capacity(), 16u);
	EXPECT_EQ(d.get_elements_ptr(), nullptr);
	d.clear();

	AHashMap<int, int> e;
	AHashMap<int, int> empty_copy(e);
	EXPECT_EQ(empty_copy.get_elements_ptr(), nullptr);
}

TEST(AHashMap, ClearKeepsStorage) {
	AHashMap<int, int> m;
	for (int i = 0; i < 40; i++) {
		m.insert(i, i);
	}
	KeyValue<int, int> *p = m.get_elements_ptr();
	uint32_t cap = m.get_capacity();
	m.clear();
	EXPECT_EQ(m.size(), 0u);
	EXPECT_EQ(m.get_capacity(), cap);
	EXPECT_FALSE(m.has(1));
	m.insert(1, 1);
	EXPECT_EQ(m.get_elements_ptr(), p);
}

TEST(AHashMap, RandomOperationsMatchModel) {
	std::mt19937 rng(7);
	AHashMap<int, int> m;
	std::map<int, int> model;
	for (int step = 0; step < 6000; step++) {
		int k = (int)(rng() % 500);
		switch (rng() % 4) {
			case 0:
			case 1:
				m.insert(k, step);
				model[k] = step;
				break;
			case 2:
				ASSERT_EQ(m.erase(k), model.erase(k) == 1);
				break;
			case 3: {
				int nk = (int)(rng() % 500);
				if (model.count(k) && !model.count(nk)) {
					ASSERT_TRUE(m.replace_key(k, nk));
					model[nk] = model[k];
					model.erase(k);
				}
			} break;
		}
		if (step % 300 == 0) {
			expect_consistent(m);
		}
	}
	ASSERT_EQ(m.size(), model.size());
	for (const auto &kv : model) {
		ASSERT_NE(m.getptr(kv.first), nullptr);
		EXPECT_EQ(*m.getptr(kv.first), kv.second);
	}
	expect_consistent(m);
}

TEST(AHashMap, ReserveTooLargeIsRefused) {
	AHashMap<int, int> m;
	ErrorCapture capture;
	m.reserve(0xFFFFFFFFu);
	EXPECT_EQ(capture.count(), 1u);
	EXPECT_EQ(m.get_capacity(), 16u);
}

// The integer mixers, checked against values worked out by hand from their
// steps; runs of 32-bit ids spread over a power-of-two table without long
// probes.
TEST(AHashMap, IntegerMixersAndSequentialKeys) {
	const struct {
		uint64_t key;
		uint32_t hash;
	} wide[] = { { 0, 720020139u }, { 1, 357654460u }, { 2, 715307540u }, { 0xFFFFFFFFFFFFFFFFull, 532412650u }, { 1ull << 40, 1776532303u } };
	for (const auto &c : wide) {
		EXPECT_EQ(hash_one_uint64(c.key), c.hash) << c.key;
		EXPECT_EQ(HashMapHasherDefault::hash(int64_t(c.key)), c.hash) << c.key;
	}
	const struct {
		uint32_t key;
		uint32_t hash;
	} narrow[] = { { 0, 0u }, { 1, 1364076727u }, { 2, 821347078u }, { 0xFFFFFFFFu, 2180083513u } };
	for (const auto &c : narrow) {
		EXPECT_EQ(hash_fmix32(c.key), c.hash) << c.key;
		EXPECT_EQ(HashMapHasherDefault::hash(c.key), c.hash) << c.key;
	}

	ErrorCapture ec;
	AHashMap<uint32_t, int> ids;
	for (int i = 0; i < 5000; i++) {
		ids.insert(uint32_t(i) + 1, i);
	}
	EXPECT_EQ(ec.count(), 0u);
	for (int i = 0; i < 5000; i++) {
		ASSERT_EQ(ids[uint32_t(i) + 1], i);
	}
}
