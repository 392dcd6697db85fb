#include "core/templates/hash_map.h"
#include "core/string/ustring.h"
#include "core/templates/pair.h"

#include "tests/core/error_capture.h"
#include "tests/core/heap_text.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

template <typename M>
std::vector<int> keys_of(const M &p_map) {
	std::vector<int> keys;
	for (const auto &kv : p_map) {
		keys.push_back(kv.key);
	}
	return keys;
}

// Every key hashes to 0 (stored as 1) or to a fixed value, to force collisions.
struct ZeroHasher {
	static uint32_t hash(int) { return 0; }
};

struct ModHasher {
	static uint32_t hash(int p_key) { return (uint32_t)p_key % 7; }
};

} // namespace

TEST(HashFuncs, FastmodMatchesRemainder) {
	for (uint32_t i = 0; i < HASH_TABLE_SIZE_MAX; i++) {
		const uint32_t d = hash_table_size_primes[i];
		const uint64_t c = hash_table_size_primes_inv[i];
		const uint32_t ns[] = { 0u, 1u, d - 1, d, d + 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu };
		for (uint32_t n : ns) {
			EXPECT_EQ(fastmod(n, c, d), n % d) << n << " mod " << d;
		}
		EXPECT_EQ(c, UINT64_MAX / d + 1);
	}
	EXPECT_EQ(hash_table_size_primes[0], 5u);
	EXPECT_EQ(hash_table_size_primes[28], 1610612741u);
	EXPECT_EQ(hash_table_size_primes_inv[0], 3689348814741910324ull);
	EXPECT_EQ(hash_table_size_primes_inv[28], 11453246088ull);

	std::mt19937 rng(3);
	for (int i = 0; i < 10000; i++) {
		const uint32_t idx = rng() % HASH_TABLE_SIZE_MAX;
		const uint32_t n = rng();
		ASSERT_EQ(fastmod(n, hash_table_size_primes_inv[idx], hash_table_size_primes[idx]), n % hash_table_size_primes[idx]);
	}
}

TEST(HashFuncs, Mixers) {
	// MurmurHash3 finaliser and the 64-bit integer hash, values computed independently.
	EXPECT_EQ(hash_fmix32(0), 0u);
	EXPECT_EQ(hash_fmix32(1), 0x514e28b7u);
	EXPECT_EQ(hash_one_uint64(0), 720020139u);
	EXPECT_EQ(hash_one_uint64(1), 357654460u);
	EXPECT_EQ(hash_one_uint64(0xdeadbeefcafeull), 154917957u);
	EXPECT_EQ(hash_djb2(""), 5381u);
	EXPECT_EQ(hash_djb2("a"), 5381u * 33 + 'a');
	EXPECT_EQ(hash_djb2("\xe9"), 5381u * 33 + 0xe9); // Bytes are unsigned.
	EXPECT_EQ(hash_djb2_one_32(7, 5381), (5381u * 33) ^ 7u);
	// Known MurmurHash3 x86_32 results.
	EXPECT_EQ(hash_murmur3_buffer("", 0, 0), 0u);
	EXPECT_EQ(hash_murmur3_buffer("", 0, 1), 0x514e28b7u);
	EXPECT_EQ(hash_murmur3_buffer("hello", 5, 0), 0x248bfa47u);
	EXPECT_EQ(hash_murmur3_buffer("Hello, world!", 13, 1234), 0xfaf6cdb3u);
	EXPECT_EQ(hash_murmur3_one_64(0x0000000100000002ull, 9), hash_murmur3_one_32(1, hash_murmur3_one_32(2, 9)));
	EXPECT_EQ(hash_murmur3_one_float(-0.0f), hash_murmur3_one_float(0.0f));
	EXPECT_EQ(hash_murmur3_one_double(-NAN), hash_murmur3_one_double(NAN));
	EXPECT_EQ(HashMapHasherDefault::hash((int32_t)5), hash_fmix32(5));
	EXPECT_EQ(HashMapHasherDefault::hash((uint64_t)5), hash_one_uint64(5));
	EXPECT_EQ(HashMapHasherDefault::hash(U'x'), hash_fmix32('x'));
}

TEST(HashMap, DefaultStateAndGrowth) {
	HashMap<int, int> m;
	EXPECT_EQ(m.get_capacity(), 23u);
	EXPECT_EQ(m.size(), 0u);
	EXPECT_TRUE(m.is_empty());
	EXPECT_FALSE(m.has(1));
	EXPECT_EQ(m.getptr(1), nullptr);
	EXPECT_TRUE(m.find(1) == m.end());
	EXPECT_FALSE(m.erase(1));

	for (int i = 0; i < 17; i++) {
		m.insert(100 - i, i);
	}
	EXPECT_EQ(m.get_capacity(), 23u);
	m.insert(1000, 17);
	EXPECT_EQ(m.get_capacity(), 47u);
	std::vector<int> expected;
	for (int i = 0; i < 17; i++) {
		expected.push_back(100 - i);
	}
	expected.push_back(1000);
	EXPECT_EQ(keys_of(m), expected);
	for (int i = 0; i < 17; i++) {
		EXPECT_EQ(m[100 - i], i);
	}

	HashMap<int, int> g;
	const uint32_t limits[][2] = { { 47, 35 }, { 97, 72 } };
	for (const auto &l : limits) {
		g.reserve(l[0]);
		EXPECT_EQ(g.get_capacity(), l[0]);
		while (g.size() < l[1]) {
			g[(int)g.size()] = 0;
		}
		EXPECT_EQ(g.get_capacity(), l[0]);
		g[(int)g.size()] = 0;
		EXPECT_GT(g.get_capacity(), l[0]);
	}
}

TEST(HashMap, InsertReplaceFront) {
	HashMap<int, int> m;
	m.insert(1, 10);
	m.insert(2, 20);
	m.insert(3, 30);
	int *addr = m.getptr(2);
	auto it = m.insert(2, 22, true);
	EXPECT_EQ(it->value, 22);
	EXPECT_EQ(m.getptr(2), addr);
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 1, 2, 3 }));
	m.insert(0, 0, true);
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 0, 1, 2, 3 }));
	EXPECT_EQ(m.begin()->key, 0);
	EXPECT_EQ(m.last()->key, 3);
	EXPECT_EQ(m.get(3), 30);
	m[7]++;
	EXPECT_EQ(m[7], 1);
	EXPECT_EQ(m.last()->key, 7);
	const HashMap<int, int> &cm = m;
	EXPECT_EQ(cm[1], 10);
	EXPECT_EQ(cm.get(2), 22);
	EXPECT_TRUE(cm.find(3) != cm.end());
}

TEST(HashMap, EraseKeepsOrderAndAddresses) {
	HashMap<int, int> m;
	std::vector<int *> addrs;
	for (int i = 0; i < 50; i++) {
		m[i] = i * 2;
		addrs.push_back(m.getptr(i));
	}
	// Rehashes never move elements.
	for (int i = 0; i < 50; i++) {
		EXPECT_EQ(m.getptr(i), addrs[i]);
	}
	EXPECT_TRUE(m.erase(25));
	EXPECT_TRUE(m.erase(0));
	EXPECT_TRUE(m.erase(49));
	EXPECT_FALSE(m.erase(49));
	EXPECT_EQ(m.begin()->key, 1);
	EXPECT_EQ(m.last()->key, 48);
	std::vector<int> expected;
	for (int i = 1; i < 49; i++) {
		if (i != 25) {
			expected.push_back(i);
		}
	}
	EXPECT_EQ(keys_of(m), expected);
	for (int k : expected) {
		EXPECT_EQ(m.getptr(k), addrs[k]);
		EXPECT_EQ(m[k], k * 2);
	}

	// Backward iteration.
	std::vector<int> backwards;
	for (auto it = m.last(); it; --it) {
		backwards.push_back(it->key);
	}
	EXPECT_EQ(backwards.size(), expected.size());
	EXPECT_EQ(backwards.front(), 48);
	EXPECT_EQ(backwards.back(), 1);

	EXPECT_TRUE(m.begin() != m.end());
	EXPECT_TRUE(m.remove(m.find(10)));
	EXPECT_FALSE(m.has(10));
	EXPECT_FALSE(m.remove(m.end()));
}

TEST(HashMap, CollisionsAndZeroHash) {
	HashMap<int, int, ZeroHasher> z;
	for (int i = 0; i < 30; i++) {
		z[i] = i;
	}
	for (int i = 0; i < 30; i++) {
		ASSERT_TRUE(z.has(i));
		EXPECT_EQ(z[i], i);
	}
	// A zero hash is stored as 1.
	bool found_one = false;
	for (uint32_t i = 0; i < z.get_capacity(); i++) {
		const uint32_t h = z.debug_get_hash(i);
		EXPECT_NE(h, 0u == h ? 1u : 0u);
		if (h == 1) {
			found_one = true;
		}
	}
	EXPECT_TRUE(found_one);
	EXPECT_TRUE(z.erase(3));
	EXPECT_TRUE(z.replace_key(4, 100));
	EXPECT_EQ(z[100], 4);
	EXPECT_FALSE(z.has(4));
	for (int i = 0; i < 30; i++) {
		if (i != 3 && i != 4) {
			EXPECT_EQ(z[i], i) << i;
		}
	}
}

TEST(HashMap, RandomAgainstStdMap) {
	std::mt19937 rng(99);
	HashMap<int, int, ModHasher> m;
	HashMap<int, int> d;
	std::map<int, int> ref;
	for (int step = 0; step < 20000; step++) {
		const int key = (int)(rng() % 300);
		const int op = (int)(rng() % 3);
		if (op < 2) {
			m[key] = step;
			d.insert(key, step);
			ref[key] = step;
		} else {
			const bool a = m.erase(key);
			const bool b = d.erase(key);
			const bool c = ref.erase(key) > 0;
			ASSERT_EQ(a, c);
			ASSERT_EQ(b, c);
		}
	}
	ASSERT_EQ(m.size(), ref.size());
	ASSERT_EQ(d.size(), ref.size());
	for (const auto &kv : ref) {
		ASSERT_TRUE(m.has(kv.first));
		EXPECT_EQ(m[kv.first], kv.second);
		EXPECT_EQ(d[kv.first], kv.second);
	}
	for (int k = 300; k < 320; k++) {
		EXPECT_FALSE(m.has(k));
	}
}

TEST(HashMap, ReplaceKey) {
	HashMap<int, int> m;
	ErrorCapture cap;
	EXPECT_FALSE(m.replace_key(1, 2));
	EXPECT_EQ(cap.last().error, "Condition \"_elements == nullptr || _size == 0\" is true. Returning: false");

	m[1] = 10;
	m[2] = 20;
	m[3] = 30;
	EXPECT_TRUE(m.replace_key(5, 5)); // Equal keys: no lookup at all.
	const size_t reports = cap.count();

	EXPECT_FALSE(m.replace_key(1, 3));
	EXPECT_EQ(cap.last().error, "Condition \"_lookup_idx_unchecked(p_new_key, new_hash, idx)\" is true. Returning: false");
	EXPECT_FALSE(m.replace_key(9, 8));
	EXPECT_EQ(cap.last().error, "Condition \"!_lookup_idx(p_old_key, idx)\" is true. Returning: false");
	EXPECT_EQ(cap.count(), reports + 2);

	int *addr = m.getptr(2);
	EXPECT_TRUE(m.replace_key(2, 42));
	EXPECT_EQ(m.getptr(42), addr);
	EXPECT_EQ(m[42], 20);
	EXPECT_FALSE(m.has(2));
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 1, 42, 3 }));
}

TEST(HashMap, ReserveAndInitialCapacity) {
	HashMap<int, int> m;
	m.reserve(10);
	EXPECT_EQ(m.get_capacity(), 23u);
	m.reserve(24);
	EXPECT_EQ(m.get_capacity(), 47u);
	EXPECT_EQ(m.size(), 0u);

	HashMap<int, int> small(3);
	EXPECT_EQ(small.get_capacity(), 5u);
	small[1] = 1;
	small[2] = 2;
	small[3] = 3;
	EXPECT_EQ(small.get_capacity(), 5u);
	small[4] = 4;
	EXPECT_EQ(small.get_capacity(), 23u);

	ErrorCapture cap;
	m.reserve(0xFFFFFFFFu);
	EXPECT_EQ(cap.last().error, "Condition \"new_idx + 1 == (uint32_t)HASH_TABLE_SIZE_MAX\" is true.");
	EXPECT_EQ(m.get_capacity(), 47u);

	HashMap<int, int> z(0);
	EXPECT_EQ(z.get_capacity(), 5u);
}

TEST(HashMap, ClearCopyMove) {
	HashMap<int, HeapText> m;
	for (int i = 0; i < 30; i++) {
		m[i] = HeapText(std::to_string(i).c_str());
	}
	const uint32_t cap = m.get_capacity();

	HashMap<int, HeapText> copy(m);
	EXPECT_EQ(copy.get_capacity(), cap);
	EXPECT_EQ(keys_of(copy), keys_of(m));
	EXPECT_EQ(copy[7], HeapText("7"));

	HashMap<int, HeapText> assigned;
	assigned[99] = HeapText("x");
	assigned = m;
	EXPECT_EQ(keys_of(assigned), keys_of(m));
	assigned = assigned;
	EXPECT_EQ(assigned.size(), 30u);

	HashMap<int, HeapText> moved(std::move(copy));
	EXPECT_EQ(moved.size(), 30u);
	EXPECT_EQ(copy.size(), 0u);
	EXPECT_EQ(copy.get_capacity(), 23u);
	copy[1] = HeapText("one");
	EXPECT_EQ(copy.size(), 1u);

	HashMap<int, HeapText> move_assigned;
	move_assigned[5] = HeapText("five");
	move_assigned = std::move(moved);
	EXPECT_EQ(move_assigned.size(), 30u);
	EXPECT_EQ(moved.size(), 0u);
	EXPECT_EQ(moved.get_capacity(), 23u);

	m.clear();
	EXPECT_EQ(m.size(), 0u);
	EXPECT_EQ(m.get_capacity(), cap);
	EXPECT_TRUE(m.begin() == m.end());
	m[3] = HeapText("3");
	EXPECT_EQ(m.get_capacity(), cap);
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 3 }));

	HashMap<int, int> init = { { 1, 2 }, { 3, 4 } };
	EXPECT_EQ(init[3], 4);
	EXPECT_EQ(keys_of(init), (std::vector<int>{ 1, 3 }));
}

TEST(HashMap, ElementsFreed) {
	HeapText::alive = 0;
	{
		HashMap<int, HeapText> m;
		for (int i = 0; i < 100; i++) {
			m[i] = HeapText("v");
		}
		for (int i = 0; i < 50; i++) {
			m.erase(i);
		}
		EXPECT_EQ(HeapText::alive, 50);
	}
	EXPECT_EQ(HeapText::alive, 0);
}

TEST(HashMap, Sort) {
	HashMap<int, int> m;
	const int keys[] = { 5, 3, 9, 1, 7 };
	for (int k : keys) {
		m[k] = k * 10;
	}
	int *addr = m.getptr(9);
	m.sort();
	EXPECT_EQ(keys_of(m), (std::vector<int>{ 1, 3, 5, 7, 9 }));
	EXPECT_EQ(m.getptr(9), addr);
	for (int k : keys) {
		EXPECT_EQ(m[k], k * 10);
	}
	EXPECT_EQ(m.last()->key, 9);
	m[0] = 0;
	EXPECT_EQ(m.last()->key, 0);
}

TEST(HashMapDeathTest, MissingKeyIsFatal) {
	HashMap<int, int> m;
	m[1] = 1;
	EXPECT_DEATH(m.get(2), "HashMap key not found\\.");
	const HashMap<int, int> &cm = m;
	EXPECT_DEATH(cm[2], "FATAL: Condition \"!exists\" is true\\.");
}

TEST(HashMap, StringAndPairKeys) {
	const String s = "caf\xe9"; // Latin-1 text.
	EXPECT_EQ(HashMapHasherDefault::hash(s), s.hash());
	EXPECT_EQ(HashMapHasherDefault::hash("caf\xe9"), s.hash());

	HashMap<String, int> m;
	m["one"] = 1;
	m[String("two")] = 2;
	EXPECT_EQ(m["one"], 1);
	EXPECT_TRUE(m.has("two"));
	EXPECT_FALSE(m.has("three"));

	HashMap<Pair<int, int>, int, PairHash<int, int>> p;
	p[Pair<int, int>(1, 2)] = 12;
	p[Pair<int, int>(2, 1)] = 21;
	EXPECT_EQ((p[Pair<int, int>(1, 2)]), 12);
	EXPECT_EQ((p[Pair<int, int>(2, 1)]), 21);
	EXPECT_EQ((PairHash<int, int>::hash(Pair<int, int>(1, 2))), hash_one_uint64((uint64_t(hash_fmix32(1)) << 32) | hash_fmix32(2)));
}
