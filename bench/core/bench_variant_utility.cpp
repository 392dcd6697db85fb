// Utility function calls (by name, validated, pointer) against the same
// operation called directly in C++.

#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "core/variant/variant_utility.h"

#include "bench/core/bench_setup.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

void BM_SinDirect(benchmark::State &state) {
	double x = 0.5;
	for (auto _ : state) {
		benchmark::DoNotOptimize(x);
		double r = std::sin(x);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_SinDirect);

void BM_SinByName(benchmark::State &state) {
	ensure_setup();
	StringName name("sin");
	Variant x = 0.5;
	const Variant *args[] = { &x };
	Variant ret;
	Callable::CallError ce;
	for (auto _ : state) {
		Variant::call_utility_function(name, &ret, args, 1, ce);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_SinByName);

void BM_SinValidated(benchmark::State &state) {
	ensure_setup();
	VariantUtility::ValidatedUtilityFunction f = VariantUtility::get_validated_utility_function("sin");
	Variant x = 0.5;
	const Variant *args[] = { &x };
	Variant ret;
	for (auto _ : state) {
		f(&ret, args, 1);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_SinValidated);

void BM_SinPtr(benchmark::State &state) {
	ensure_setup();
	VariantUtility::PtrUtilityFunction f = VariantUtility::get_ptr_utility_function("sin");
	double x = 0.5;
	double ret = 0;
	const void *args[] = { &x };
	for (auto _ : state) {
		f(&ret, args, 1);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_SinPtr);

void BM_PosmodDirect(benchmark::State &state) {
	int64_t a = -7, b = 3;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		int64_t v = a % b;
		if (v < 0) {
			v += b;
		}
		benchmark::DoNotOptimize(v);
	}
}
BENCHMARK(BM_PosmodDirect);

void BM_PosmodValidated(benchmark::State &state) {
	ensure_setup();
	VariantUtility::ValidatedUtilityFunction f = VariantUtility::get_validated_utility_function("posmod");
	Variant a = -7, b = 3;
	const Variant *args[] = { &a, &b };
	Variant ret;
	for (auto _ : state) {
		f(&ret, args, 2);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_PosmodValidated);

void BM_MaxDirect(benchmark::State &state) {
	int64_t a = 3, b = 9;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		int64_t r = a > b ? a : b;
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_MaxDirect);

void BM_MaxByName(benchmark::State &state) {
	ensure_setup();
	StringName name("max");
	Variant a = 3, b = 9;
	const Variant *args[] = { &a, &b };
	Variant ret;
	Callable::CallError ce;
	for (auto _ : state) {
		Variant::call_utility_function(name, &ret, args, 2, ce);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_MaxByName);

} // namespace
