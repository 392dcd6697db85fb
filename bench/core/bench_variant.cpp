// Variant copy, hash and equality against std::variant holding the same payloads.
//
// Payloads: an int, a float, a 40-character string (String against std::string,
// longer than the small-string buffer), a Vector3 and an array of 16 ints
// (Array against std::vector<int64_t>). String and Array copies share their
// data, std::string and std::vector copies duplicate it; that difference is
// part of what the copy benchmarks measure. The std::variant hashes use the
// same mixing functions as Variant so that the dispatch is what differs.

#include "core/math/vector3.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

#include "bench/core/bench_setup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using StdVariant = std::variant<std::monostate, int64_t, double, std::string, Vector3, std::vector<int64_t>>;

enum Payload {
	PAYLOAD_INT,
	PAYLOAD_FLOAT,
	PAYLOAD_STRING,
	PAYLOAD_VECTOR3,
	PAYLOAD_INT_ARRAY,
	PAYLOAD_MAX
};

const char *const payload_names[PAYLOAD_MAX] = { "int", "float", "string", "vector3", "int_array" };

constexpr int ARRAY_SIZE = 16;
const char *const STRING_TEXT = "a forty character text for the payload!!";

// Each call builds fresh storage, so two results compare equal without sharing data.
Variant make_variant(int p_payload) {
	switch (p_payload) {
		case PAYLOAD_INT:
			return int64_t(123456789);
		case PAYLOAD_FLOAT:
			return 3.25;
		case PAYLOAD_STRING:
			return String(STRING_TEXT);
		case PAYLOAD_VECTOR3:
			return Vector3(1.5, -2.25, 3.0);
		case PAYLOAD_INT_ARRAY: {
			Array a;
			for (int i = 0; i < ARRAY_SIZE; i++) {
				a.push_back(int64_t(i * 7));
			}
			return a;
		}
		default:
			return Variant();
	}
}

StdVariant make_std(int p_payload) {
	switch (p_payload) {
		case PAYLOAD_INT:
			return int64_t(123456789);
		case PAYLOAD_FLOAT:
			return 3.25;
		case PAYLOAD_STRING:
			return std::string(STRING_TEXT);
		case PAYLOAD_VECTOR3:
			return Vector3(1.5, -2.25, 3.0);
		case PAYLOAD_INT_ARRAY: {
			std::vector<int64_t> a;
			for (int i = 0; i < ARRAY_SIZE; i++) {
				a.push_back(int64_t(i * 7));
			}
			return a;
		}
		default:
			return StdVariant();
	}
}

struct StdHasher {
	uint32_t operator()(std::monostate) const { return 0; }
	uint32_t operator()(int64_t p_v) const { return hash_one_uint64(uint64_t(p_v)); }
	uint32_t operator()(double p_v) const { return hash_murmur3_one_double(p_v); }
	uint32_t operator()(const std::string &p_v) const { return uint32_t(std::hash<std::string>()(p_v)); }
	uint32_t operator()(const Vector3 &p_v) const { return HashMapHasherDefault::hash(p_v); }
	uint32_t operator()(const std::vector<int64_t> &p_v) const {
		uint32_t h = HASH_MURMUR3_SEED;
		for (int64_t e : p_v) {
			h = hash_murmur3_one_32(hash_one_uint64(uint64_t(e)), h);
		}
		return hash_fmix32(h);
	}
};

void BM_Copy_Variant(benchmark::State &state, int p_payload) {
	ensure_setup();
	const Variant src = make_variant(p_payload);
	for (auto _ : state) {
		Variant copy = src;
		benchmark::DoNotOptimize(copy);
	}
}

void BM_Copy_StdVariant(benchmark::State &state, int p_payload) {
	const StdVariant src = make_std(p_payload);
	for (auto _ : state) {
		StdVariant copy = src;
		benchmark::DoNotOptimize(copy);
	}
}

void BM_Hash_Variant(benchmark::State &state, int p_payload) {
	ensure_setup();
	const Variant v = make_variant(p_payload);
	for (auto _ : state) {
		benchmark::DoNotOptimize(&v);
		uint32_t h = v.hash();
		benchmark::DoNotOptimize(h);
	}
}

void BM_Hash_StdVariant(benchmark::State &state, int p_payload) {
	const StdVariant v = make_std(p_payload);
	for (auto _ : state) {
		benchmark::DoNotOptimize(&v);
		uint32_t h = std::visit(StdHasher(), v);
		benchmark::DoNotOptimize(h);
	}
}

void BM_Equal_Variant(benchmark::State &state, int p_payload) {
	ensure_setup();
	const Variant a = make_variant(p_payload);
	const Variant b = make_variant(p_payload);
	for (auto _ : state) {
		benchmark::DoNotOptimize(&a);
		benchmark::DoNotOptimize(&b);
		bool eq = a == b;
		benchmark::DoNotOptimize(eq);
	}
}

void BM_Equal_StdVariant(benchmark::State &state, int p_payload) {
	const StdVariant a = make_std(p_payload);
	const StdVariant b = make_std(p_payload);
	for (auto _ : state) {
		benchmark::DoNotOptimize(&a);
		benchmark::DoNotOptimize(&b);
		bool eq = a == b;
		benchmark::DoNotOptimize(eq);
	}
}

// Registers every operation for every payload, pairing the two kinds side by side.
const bool registered = [] {
	struct Op {
		const char *name;
		void (*variant)(benchmark::State &, int);
		void (*std_variant)(benchmark::State &, int);
	};
	const Op ops[] = {
		{ "Copy", BM_Copy_Variant, BM_Copy_StdVariant },
		{ "Hash", BM_Hash_Variant, BM_Hash_StdVariant },
		{ "Equal", BM_Equal_Variant, BM_Equal_StdVariant },
	};
	for (const Op &op : ops) {
		for (int p = 0; p < PAYLOAD_MAX; p++) {
			const std::string base = std::string("BM_Variant") + op.name + "/" + payload_names[p];
			benchmark::RegisterBenchmark((base + "/Variant").c_str(), op.variant, p);
			benchmark::RegisterBenchmark((base + "/StdVariant").c_str(), op.std_variant, p);
		}
	}
	return true;
}();

} // namespace
