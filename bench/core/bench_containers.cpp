// Container benchmarks against the standard library (and abseil's flat hash
// map when built with VOREL_BENCH_ABSL and linked with its libraries). Every
// contender of a group works on the same data in the same run.

#include "core/templates/a_hash_map.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/local_vector.h"
#include "core/templates/sort_array.h"
#include "core/templates/vector.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#ifdef VOREL_BENCH_ABSL
#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#endif

namespace {

constexpr int KEY_COUNT = 100000;

// Distinct random keys, and the same keys in another order for lookups.
struct KeyData {
	std::vector<uint32_t> keys;
	std::vector<uint32_t> lookup_order;
	std::vector<uint32_t> missing;

	KeyData() {
		std::mt19937 rng(20261217);
		std::unordered_set<uint32_t> seen;
		while ((int)keys.size() < KEY_COUNT) {
			uint32_t k = rng();
			if (seen.insert(k).second) {
				keys.push_back(k);
			}
		}
		lookup_order = keys;
		std::shuffle(lookup_order.begin(), lookup_order.end(), rng);
		while ((int)missing.size() < KEY_COUNT) {
			uint32_t k = rng();
			if (!seen.count(k)) {
				missing.push_back(k);
			}
		}
	}
};

const KeyData &key_data() {
	static KeyData data;
	return data;
}

// Hash of the standard containers that matches the engine's default hasher,
// so that all contenders pay for the same mixing.
struct Fmix32Hash {
	size_t operator()(uint32_t p_key) const { return hash_fmix32(p_key); }
};

/* Map inserts. */

template <typename Map>
void insert_all(Map &r_map, const std::vector<uint32_t> &p_keys) {
	for (uint32_t k : p_keys) {
		r_map.insert(k, k);
	}
}

void BM_MapInsert_HashMap(benchmark::State &state) {
	const KeyData &d = key_data();
	for (auto _ : state) {
		HashMap<uint32_t, uint32_t> m;
		insert_all(m, d.keys);
		benchmark::DoNotOptimize(m.size());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

void BM_MapInsert_AHashMap(benchmark::State &state) {
	const KeyData &d = key_data();
	for (auto _ : state) {
		AHashMap<uint32_t, uint32_t> m;
		insert_all(m, d.keys);
		benchmark::DoNotOptimize(m.size());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

void BM_MapInsert_StdUnorderedMap(benchmark::State &state) {
	const KeyData &d = key_data();
	for (auto _ : state) {
		std::unordered_map<uint32_t, uint32_t, Fmix32Hash> m;
		for (uint32_t k : d.keys) {
			m.insert({ k, k });
		}
		benchmark::DoNotOptimize(m.size());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

#ifdef VOREL_BENCH_ABSL
void BM_MapInsert_AbslFlatHashMap(benchmark::State &state) {
	const KeyData &d = key_data();
	for (auto _ : state) {
		absl::flat_hash_map<uint32_t, uint32_t, Fmix32Hash> m;
		for (uint32_t k : d.keys) {
			m.insert({ k, k });
		}
		benchmark::DoNotOptimize(m.size());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}
#endif

/* Map refills: the same map is cleared and filled again, so the cost of
   fresh table memory (page faults) is left out. */

template <typename Map, typename Fill>
void refill_loop(benchmark::State &state, Map &r_map, Fill p_fill) {
	const KeyData &d = key_data();
	p_fill(r_map, d.keys);
	for (auto _ : state) {
		r_map.clear();
		p_fill(r_map, d.keys);
		benchmark::DoNotOptimize(r_map.size());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

void BM_MapRefill_HashMap(benchmark::State &state) {
	HashMap<uint32_t, uint32_t> m;
	refill_loop(state, m, [](HashMap<uint32_t, uint32_t> &r_m, const std::vector<uint32_t> &p_keys) { insert_all(r_m, p_keys); });
}

void BM_MapRefill_AHashMap(benchmark::State &state) {
	AHashMap<uint32_t, uint32_t> m;
	refill_loop(state, m, [](AHashMap<uint32_t, uint32_t> &r_m, const std::vector<uint32_t> &p_keys) { insert_all(r_m, p_keys); });
}

void BM_MapRefill_StdUnorderedMap(benchmark::State &state) {
	std::unordered_map<uint32_t, uint32_t, Fmix32Hash> m;
	refill_loop(state, m, [](std::unordered_map<uint32_t, uint32_t, Fmix32Hash> &r_m, const std::vector<uint32_t> &p_keys) {
		for (uint32_t k : p_keys) {
			r_m.insert({ k, k });
		}
	});
}

#ifdef VOREL_BENCH_ABSL
void BM_MapRefill_AbslFlatHashMap(benchmark::State &state) {
	absl::flat_hash_map<uint32_t, uint32_t, Fmix32Hash> m;
	refill_loop(state, m, [](absl::flat_hash_map<uint32_t, uint32_t, Fmix32Hash> &r_m, const std::vector<uint32_t> &p_keys) {
		for (uint32_t k : p_keys) {
			r_m.insert({ k, k });
		}
	});
}
#endif

void BM_SetRefill_HashSet(benchmark::State &state) {
	HashSet<uint32_t> s;
	refill_loop(state, s, [](HashSet<uint32_t> &r_s, const std::vector<uint32_t> &p_keys) {
		for (uint32_t k : p_keys) {
			r_s.insert(k);
		}
	});
}

void BM_SetRefill_StdUnorderedSet(benchmark::State &state) {
	std::unordered_set<uint32_t, Fmix32Hash> s;
	refill_loop(state, s, [](std::unordered_set<uint32_t, Fmix32Hash> &r_s, const std::vector<uint32_t> &p_keys) {
		for (uint32_t k : p_keys) {
			r_s.insert(k);
		}
	});
}

/* Map lookups: half of them hit, half miss. */

template <typename Map, typename Find>
void lookup_loop(benchmark::State &state, const Map &p_map, Find p_find) {
	const KeyData &d = key_data();
	for (auto _ : state) {
		uint64_t sum = 0;
		for (int i = 0; i < KEY_COUNT; i++) {
			sum += p_find(p_map, d.lookup_order[i]);
			sum += p_find(p_map, d.missing[i]);
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT * 2);
}

void BM_MapLookup_HashMap(benchmark::State &state) {
	HashMap<uint32_t, uint32_t> m;
	insert_all(m, key_data().keys);
	lookup_loop(state, m, [](const HashMap<uint32_t, uint32_t> &p_m, uint32_t p_k) -> uint64_t {
		const uint32_t *v = p_m.getptr(p_k);
		return v ? *v : 0;
	});
}

void BM_MapLookup_AHashMap(benchmark::State &state) {
	AHashMap<uint32_t, uint32_t> m;
	insert_all(m, key_data().keys);
	lookup_loop(state, m, [](const AHashMap<uint32_t, uint32_t> &p_m, uint32_t p_k) -> uint64_t {
		const uint32_t *v = p_m.getptr(p_k);
		return v ? *v : 0;
	});
}

void BM_MapLookup_StdUnorderedMap(benchmark::State &state) {
	std::unordered_map<uint32_t, uint32_t, Fmix32Hash> m;
	for (uint32_t k : key_data().keys) {
		m.insert({ k, k });
	}
	lookup_loop(state, m, [](const std::unordered_map<uint32_t, uint32_t, Fmix32Hash> &p_m, uint32_t p_k) -> uint64_t {
		auto it = p_m.find(p_k);
		return it != p_m.end() ? it->second : 0;
	});
}

#ifdef VOREL_BENCH_ABSL
void BM_MapLookup_AbslFlatHashMap(benchmark::State &state) {
	absl::flat_hash_map<uint32_t, uint32_t, Fmix32Hash> m;
	for (uint32_t k : key_data().keys) {
		m.insert({ k, k });
	}
	lookup_loop(state, m, [](const absl::flat_hash_map<uint32_t, uint32_t, Fmix32Hash> &p_m, uint32_t p_k) -> uint64_t {
		auto it = p_m.find(p_k);
		return it != p_m.end() ? it->second : 0;
	});
}
#endif

/* Sets. */

void BM_SetInsert_HashSet(benchmark::State &state) {
	const KeyData &d = key_data();
	for (auto _ : state) {
		HashSet<uint32_t> s;
		for (uint32_t k : d.keys) {
			s.insert(k);
		}
		benchmark::DoNotOptimize(s.size());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

void BM_SetInsert_StdUnorderedSet(benchmark::State &state) {
	const KeyData &d = key_data();
	for (auto _ : state) {
		std::unordered_set<uint32_t, Fmix32Hash> s;
		for (uint32_t k : d.keys) {
			s.insert(k);
		}
		benchmark::DoNotOptimize(s.size());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

#ifdef VOREL_BENCH_ABSL
void BM_SetInsert_AbslFlatHashSet(benchmark::State &state) {
	const KeyData &d = key_data();
	for (auto _ : state) {
		absl::flat_hash_set<uint32_t, Fmix32Hash> s;
		for (uint32_t k : d.keys) {
			s.insert(k);
		}
		benchmark::DoNotOptimize(s.size());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}
#endif

void BM_SetLookup_HashSet(benchmark::State &state) {
	HashSet<uint32_t> s;
	for (uint32_t k : key_data().keys) {
		s.insert(k);
	}
	lookup_loop(state, s, [](const HashSet<uint32_t> &p_s, uint32_t p_k) -> uint64_t { return p_s.has(p_k); });
}

void BM_SetLookup_StdUnorderedSet(benchmark::State &state) {
	std::unordered_set<uint32_t, Fmix32Hash> s;
	for (uint32_t k : key_data().keys) {
		s.insert(k);
	}
	lookup_loop(state, s, [](const std::unordered_set<uint32_t, Fmix32Hash> &p_s, uint32_t p_k) -> uint64_t { return p_s.count(p_k); });
}

#ifdef VOREL_BENCH_ABSL
void BM_SetLookup_AbslFlatHashSet(benchmark::State &state) {
	absl::flat_hash_set<uint32_t, Fmix32Hash> s;
	for (uint32_t k : key_data().keys) {
		s.insert(k);
	}
	lookup_loop(state, s, [](const absl::flat_hash_set<uint32_t, Fmix32Hash> &p_s, uint32_t p_k) -> uint64_t { return p_s.count(p_k); });
}
#endif

/* Vectors: append without reserving, then walk. */

constexpr int VECTOR_COUNT = 1000000;

void BM_VectorPush_Vector(benchmark::State &state) {
	for (auto _ : state) {
		Vector<int> v;
		for (int i = 0; i < VECTOR_COUNT; i++) {
			v.push_back(i);
		}
		benchmark::DoNotOptimize(v.ptr());
	}
	state.SetItemsProcessed(state.iterations() * VECTOR_COUNT);
}

void BM_VectorPush_LocalVector(benchmark::State &state) {
	for (auto _ : state) {
		LocalVector<int> v;
		for (int i = 0; i < VECTOR_COUNT; i++) {
			v.push_back(i);
		}
		benchmark::DoNotOptimize(v.ptr());
	}
	state.SetItemsProcessed(state.iterations() * VECTOR_COUNT);
}

void BM_VectorPush_StdVector(benchmark::State &state) {
	for (auto _ : state) {
		std::vector<int> v;
		for (int i = 0; i < VECTOR_COUNT; i++) {
			v.push_back(i);
		}
		benchmark::DoNotOptimize(v.data());
	}
	state.SetItemsProcessed(state.iterations() * VECTOR_COUNT);
}

template <typename V>
void iterate_loop(benchmark::State &state, const V &p_v) {
	for (auto _ : state) {
		int64_t sum = 0;
		for (const int &x : p_v) {
			sum += x;
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations() * VECTOR_COUNT);
}

void BM_VectorIterate_Vector(benchmark::State &state) {
	Vector<int> v;
	for (int i = 0; i < VECTOR_COUNT; i++) {
		v.push_back(i);
	}
	iterate_loop(state, v);
}

void BM_VectorIterate_LocalVector(benchmark::State &state) {
	LocalVector<int> v;
	for (int i = 0; i < VECTOR_COUNT; i++) {
		v.push_back(i);
	}
	iterate_loop(state, v);
}

void BM_VectorIterate_StdVector(benchmark::State &state) {
	std::vector<int> v;
	for (int i = 0; i < VECTOR_COUNT; i++) {
		v.push_back(i);
	}
	iterate_loop(state, v);
}

/* Sorting the same random integers; each round re-copies the input. */

const std::vector<int> &sort_input() {
	static std::vector<int> data = []() {
		std::mt19937 rng(77);
		std::vector<int> d(KEY_COUNT);
		for (int &x : d) {
			x = (int)rng();
		}
		return d;
	}();
	return data;
}

void BM_Sort_SortArray(benchmark::State &state) {
	const std::vector<int> &in = sort_input();
	std::vector<int> work(in.size());
	SortArray<int> sorter;
	for (auto _ : state) {
		std::copy(in.begin(), in.end(), work.begin());
		sorter.sort(work.data(), (int64_t)work.size());
		benchmark::DoNotOptimize(work.data());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

void BM_Sort_StdSort(benchmark::State &state) {
	const std::vector<int> &in = sort_input();
	std::vector<int> work(in.size());
	for (auto _ : state) {
		std::copy(in.begin(), in.end(), work.begin());
		std::sort(work.begin(), work.end());
		benchmark::DoNotOptimize(work.data());
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

} // namespace

BENCHMARK(BM_MapInsert_HashMap);
BENCHMARK(BM_MapInsert_AHashMap);
BENCHMARK(BM_MapInsert_StdUnorderedMap);
#ifdef VOREL_BENCH_ABSL
BENCHMARK(BM_MapInsert_AbslFlatHashMap);
#endif
BENCHMARK(BM_MapRefill_HashMap);
BENCHMARK(BM_MapRefill_AHashMap);
BENCHMARK(BM_MapRefill_StdUnorderedMap);
#ifdef VOREL_BENCH_ABSL
BENCHMARK(BM_MapRefill_AbslFlatHashMap);
#endif
BENCHMARK(BM_SetRefill_HashSet);
BENCHMARK(BM_SetRefill_StdUnorderedSet);
BENCHMARK(BM_MapLookup_HashMap);
BENCHMARK(BM_MapLookup_AHashMap);
BENCHMARK(BM_MapLookup_StdUnorderedMap);
#ifdef VOREL_BENCH_ABSL
BENCHMARK(BM_MapLookup_AbslFlatHashMap);
#endif
BENCHMARK(BM_SetInsert_HashSet);
BENCHMARK(BM_SetInsert_StdUnorderedSet);
#ifdef VOREL_BENCH_ABSL
BENCHMARK(BM_SetInsert_AbslFlatHashSet);
#endif
BENCHMARK(BM_SetLookup_HashSet);
BENCHMARK(BM_SetLookup_StdUnorderedSet);
#ifdef VOREL_BENCH_ABSL
BENCHMARK(BM_SetLookup_AbslFlatHashSet);
#endif
BENCHMARK(BM_VectorPush_Vector);
BENCHMARK(BM_VectorPush_LocalVector);
BENCHMARK(BM_VectorPush_StdVector);
BENCHMARK(BM_VectorIterate_Vector);
BENCHMARK(BM_VectorIterate_LocalVector);
BENCHMARK(BM_VectorIterate_StdVector);
BENCHMARK(BM_Sort_SortArray);
BENCHMARK(BM_Sort_StdSort);
