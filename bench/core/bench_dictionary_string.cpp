// Dictionary lookups and stores with int and String keys, and String building,
// against std::unordered_map and std::string doing the same work.
//
// The key set is 1000 keys, as in a script that counts into a dictionary.
// The "Has", "Get" and "Set" cases each touch every key once per pass; "Mixed"
// is the counting loop (has, read, write back) over 100000 steps; "Iterate"
// sums the values in order. String building appends "k" + number + "," to a
// buffer that is emptied past 1000 characters, once through String and once
// through Variant operators as a script runs it.

#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"

#include "bench/core/bench_setup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int KEY_COUNT = 1000;
constexpr int MIXED_STEPS = 100000;
constexpr int BUILD_STEPS = 10000;

enum KeyKind {
	KEY_INT,
	KEY_STRING,
};

std::vector<Variant> make_keys(KeyKind p_kind) {
	std::vector<Variant> keys;
	keys.reserve(KEY_COUNT);
	for (int i = 0; i < KEY_COUNT; i++) {
		if (p_kind == KEY_INT) {
			keys.push_back(int64_t(i));
		} else {
			keys.push_back(String("key_") + itos(i));
		}
	}
	return keys;
}

Dictionary make_dictionary(const std::vector<Variant> &p_keys) {
	Dictionary d;
	for (size_t i = 0; i < p_keys.size(); i++) {
		d[p_keys[i]] = int64_t(i);
	}
	return d;
}

// Standard-library peers keyed by the same payloads.
template <typename K>
std::vector<K> make_std_keys();

template <>
std::vector<int64_t> make_std_keys<int64_t>() {
	std::vector<int64_t> keys;
	for (int i = 0; i < KEY_COUNT; i++) {
		keys.push_back(i);
	}
	return keys;
}

template <>
std::vector<std::string> make_std_keys<std::string>() {
	std::vector<std::string> keys;
	for (int i = 0; i < KEY_COUNT; i++) {
		keys.push_back("key_" + std::to_string(i));
	}
	return keys;
}

template <typename K>
std::unordered_map<K, int64_t> make_std_map(const std::vector<K> &p_keys) {
	std::unordered_map<K, int64_t> m;
	for (size_t i = 0; i < p_keys.size(); i++) {
		m[p_keys[i]] = int64_t(i);
	}
	return m;
}

void BM_Dict_Has_Vorel(benchmark::State &state, KeyKind p_kind) {
	ensure_setup();
	const std::vector<Variant> keys = make_keys(p_kind);
	const Dictionary d = make_dictionary(keys);
	for (auto _ : state) {
		int found = 0;
		for (const Variant &k : keys) {
			found += d.has(k);
		}
		benchmark::DoNotOptimize(found);
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

template <typename K>
void BM_Dict_Has_Std(benchmark::State &state) {
	const std::vector<K> keys = make_std_keys<K>();
	const std::unordered_map<K, int64_t> m = make_std_map(keys);
	for (auto _ : state) {
		int found = 0;
		for (const K &k : keys) {
			found += m.count(k) != 0;
		}
		benchmark::DoNotOptimize(found);
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

void BM_Dict_Get_Vorel(benchmark::State &state, KeyKind p_kind) {
	ensure_setup();
	const std::vector<Variant> keys = make_keys(p_kind);
	const Dictionary d = make_dictionary(keys);
	for (auto _ : state) {
		int64_t sum = 0;
		for (const Variant &k : keys) {
			const Variant *v = d.getptr(k);
			sum += v ? int64_t(*v) : 0;
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

template <typename K>
void BM_Dict_Get_Std(benchmark::State &state) {
	const std::vector<K> keys = make_std_keys<K>();
	const std::unordered_map<K, int64_t> m = make_std_map(keys);
	for (auto _ : state) {
		int64_t sum = 0;
		for (const K &k : keys) {
			auto it = m.find(k);
			sum += it != m.end() ? it->second : 0;
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

void BM_Dict_Set_Vorel(benchmark::State &state, KeyKind p_kind) {
	ensure_setup();
	const std::vector<Variant> keys = make_keys(p_kind);
	Dictionary d = make_dictionary(keys);
	int64_t n = 0;
	for (auto _ : state) {
		for (const Variant &k : keys) {
			d.set(k, n++);
		}
	}
	benchmark::DoNotOptimize(d.size());
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

template <typename K>
void BM_Dict_Set_Std(benchmark::State &state) {
	const std::vector<K> keys = make_std_keys<K>();
	std::unordered_map<K, int64_t> m = make_std_map(keys);
	int64_t n = 0;
	for (auto _ : state) {
		for (const K &k : keys) {
			m[k] = n++;
		}
	}
	benchmark::DoNotOptimize(m.size());
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

// The counting loop: a fresh dictionary, then has, read and write back.
void BM_Dict_Mixed_Vorel(benchmark::State &state, KeyKind p_kind) {
	ensure_setup();
	const std::vector<Variant> keys = make_keys(p_kind);
	for (auto _ : state) {
		Dictionary d;
		for (int i = 0; i < MIXED_STEPS; i++) {
			const Variant &k = keys[i % KEY_COUNT];
			if (d.has(k)) {
				d[k] = int64_t(*d.getptr(k)) + i;
			} else {
				d[k] = int64_t(i);
			}
		}
		benchmark::DoNotOptimize(d.size());
	}
	state.SetItemsProcessed(state.iterations() * MIXED_STEPS);
}

template <typename K>
void BM_Dict_Mixed_Std(benchmark::State &state) {
	const std::vector<K> keys = make_std_keys<K>();
	for (auto _ : state) {
		std::unordered_map<K, int64_t> m;
		for (int i = 0; i < MIXED_STEPS; i++) {
			const K &k = keys[i % KEY_COUNT];
			auto it = m.find(k);
			if (it != m.end()) {
				it->second += i;
			} else {
				m[k] = i;
			}
		}
		benchmark::DoNotOptimize(m.size());
	}
	state.SetItemsProcessed(state.iterations() * MIXED_STEPS);
}

// Walks the keys with next() and reads each value, as a script's for loop does.
void BM_Dict_Iterate_Vorel(benchmark::State &state, KeyKind p_kind) {
	ensure_setup();
	const std::vector<Variant> keys = make_keys(p_kind);
	const Dictionary d = make_dictionary(keys);
	for (auto _ : state) {
		int64_t sum = 0;
		for (const Variant *k = d.next(nullptr); k; k = d.next(k)) {
			sum += int64_t(*d.getptr(*k));
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}

void BM_String_Build_Vorel(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		int64_t total = 0;
		String buf;
		for (int i = 0; i < BUILD_STEPS; i++) {
			buf += "k" + itos(i) + ",";
			if (buf.length() > 1000) {
				total += buf.length();
				buf = String();
			}
		}
		total += buf.length();
		benchmark::DoNotOptimize(total);
	}
	state.SetItemsProcessed(state.iterations() * BUILD_STEPS);
}

// The same through Variant values and the validated operators a script uses.
void BM_String_Build_Variant(benchmark::State &state) {
	ensure_setup();
	const Variant::ValidatedOperatorEvaluator add = Variant::get_validated_operator_evaluator(Variant::OP_ADD, Variant::STRING, Variant::STRING);
	const Variant k = String("k");
	const Variant comma = String(",");
	for (auto _ : state) {
		int64_t total = 0;
		Variant buf = String();
		Variant num;
		Variant t1 = String();
		Variant t2 = String();
		for (int i = 0; i < BUILD_STEPS; i++) {
			num = itos(i);
			add(&k, &num, &t1);
			add(&t1, &comma, &t2);
			add(&buf, &t2, &buf);
			const int len = VariantInternal::get_string(&buf)->length();
			if (len > 1000) {
				total += len;
				buf = String();
			}
		}
		total += VariantInternal::get_string(&buf)->length();
		benchmark::DoNotOptimize(total);
	}
	state.SetItemsProcessed(state.iterations() * BUILD_STEPS);
}

void BM_String_Build_Std(benchmark::State &state) {
	for (auto _ : state) {
		int64_t total = 0;
		std::u32string buf;
		for (int i = 0; i < BUILD_STEPS; i++) {
			const std::string num = std::to_string(i);
			buf += U"k" + std::u32string(num.begin(), num.end()) + U",";
			if (buf.size() > 1000) {
				total += int64_t(buf.size());
				buf = std::u32string();
			}
		}
		total += int64_t(buf.size());
		benchmark::DoNotOptimize(total);
	}
	state.SetItemsProcessed(state.iterations() * BUILD_STEPS);
}

void BM_String_Itos_Vorel(benchmark::State &state) {
	ensure_setup();
	int64_t i = 0;
	for (auto _ : state) {
		String s = itos(i++ * 7919);
		benchmark::DoNotOptimize(s);
	}
}

} // namespace

BENCHMARK_CAPTURE(BM_Dict_Has_Vorel, int, KEY_INT);
BENCHMARK_TEMPLATE(BM_Dict_Has_Std, int64_t);
BENCHMARK_CAPTURE(BM_Dict_Has_Vorel, string, KEY_STRING);
BENCHMARK_TEMPLATE(BM_Dict_Has_Std, std::string);
BENCHMARK_CAPTURE(BM_Dict_Get_Vorel, int, KEY_INT);
BENCHMARK_TEMPLATE(BM_Dict_Get_Std, int64_t);
BENCHMARK_CAPTURE(BM_Dict_Get_Vorel, string, KEY_STRING);
BENCHMARK_TEMPLATE(BM_Dict_Get_Std, std::string);
BENCHMARK_CAPTURE(BM_Dict_Set_Vorel, int, KEY_INT);
BENCHMARK_TEMPLATE(BM_Dict_Set_Std, int64_t);
BENCHMARK_CAPTURE(BM_Dict_Set_Vorel, string, KEY_STRING);
BENCHMARK_TEMPLATE(BM_Dict_Set_Std, std::string);
BENCHMARK_CAPTURE(BM_Dict_Mixed_Vorel, int, KEY_INT);
BENCHMARK_TEMPLATE(BM_Dict_Mixed_Std, int64_t);
BENCHMARK_CAPTURE(BM_Dict_Mixed_Vorel, string, KEY_STRING);
BENCHMARK_TEMPLATE(BM_Dict_Mixed_Std, std::string);
BENCHMARK_CAPTURE(BM_Dict_Iterate_Vorel, int, KEY_INT);
BENCHMARK_CAPTURE(BM_Dict_Iterate_Vorel, string, KEY_STRING);
BENCHMARK(BM_String_Build_Vorel);
BENCHMARK(BM_String_Build_Variant);
BENCHMARK(BM_String_Build_Std);
BENCHMARK(BM_String_Itos_Vorel);
