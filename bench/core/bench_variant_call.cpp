// Built-in methods, operators and utility functions through the checked,
// validated and pointer call forms, each against the same operation called
// directly in C++. Every group is named BM_Call_<operation>_<form>. Where the
// direct form compiles to a single instruction, a DirectCall form calls the
// same operation through an out-of-line function, which is what a pointer
// call can at best match.

#include "core/math/vector3.h"
#include "core/typedefs.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/variant/callable.h"
#include "core/variant/variant.h"
#include "core/variant/variant_call.h"
#include "core/variant/variant_utility.h"

#include "bench/core/bench_setup.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

const char *const STRING_TEXT = "a text of some length";

_NO_INLINE_ int64_t string_length(const String &p_string) {
	return p_string.length();
}

_NO_INLINE_ int64_t int_add(int64_t p_a, int64_t p_b) {
	return p_a + p_b;
}

_NO_INLINE_ Vector3 vector3_mul(const Vector3 &p_a, double p_b) {
	return p_a * real_t(p_b);
}

// Vector3.length

void BM_Call_Vector3Length_Direct(benchmark::State &state) {
	Vector3 v(1.5, -2.25, 3.0);
	for (auto _ : state) {
		benchmark::DoNotOptimize(v);
		real_t r = v.length();
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_Vector3Length_Direct);

void BM_Call_Vector3Length_Checked(benchmark::State &state) {
	ensure_setup();
	Variant v = Vector3(1.5, -2.25, 3.0);
	const StringName name("length");
	Variant ret;
	Callable::CallError ce;
	for (auto _ : state) {
		v.callp(name, nullptr, 0, ret, ce);
		benchmark::DoNotOptimize(ret);
	}
	if (ce.error != Callable::CallError::CALL_OK) {
		state.SkipWithError("call failed");
	}
}
BENCHMARK(BM_Call_Vector3Length_Checked);

void BM_Call_Vector3Length_Validated(benchmark::State &state) {
	ensure_setup();
	VariantBuiltinValidatedCall f = VariantBuiltinMethods::get_validated_builtin_method(Variant::VECTOR3, "length");
	Variant v = Vector3(1.5, -2.25, 3.0);
	Variant ret = 0.0;
	for (auto _ : state) {
		f(&v, nullptr, 0, &ret);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_Vector3Length_Validated);

void BM_Call_Vector3Length_Ptr(benchmark::State &state) {
	ensure_setup();
	VariantBuiltinPtrCall f = VariantBuiltinMethods::get_ptr_builtin_method(Variant::VECTOR3, "length");
	Vector3 v(1.5, -2.25, 3.0);
	double ret = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(v);
		f(&v, nullptr, &ret, 0);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_Vector3Length_Ptr);

// String.length

void BM_Call_StringLength_Direct(benchmark::State &state) {
	ensure_setup();
	String s = STRING_TEXT;
	for (auto _ : state) {
		benchmark::DoNotOptimize(s);
		int64_t r = s.length();
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_StringLength_Direct);

void BM_Call_StringLength_DirectCall(benchmark::State &state) {
	ensure_setup();
	String s = STRING_TEXT;
	for (auto _ : state) {
		benchmark::DoNotOptimize(s);
		int64_t r = string_length(s);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_StringLength_DirectCall);

void BM_Call_StringLength_Checked(benchmark::State &state) {
	ensure_setup();
	Variant s = String(STRING_TEXT);
	const StringName name("length");
	Variant ret;
	Callable::CallError ce;
	for (auto _ : state) {
		s.callp(name, nullptr, 0, ret, ce);
		benchmark::DoNotOptimize(ret);
	}
	if (ce.error != Callable::CallError::CALL_OK) {
		state.SkipWithError("call failed");
	}
}
BENCHMARK(BM_Call_StringLength_Checked);

void BM_Call_StringLength_Validated(benchmark::State &state) {
	ensure_setup();
	VariantBuiltinValidatedCall f = VariantBuiltinMethods::get_validated_builtin_method(Variant::STRING, "length");
	Variant s = String(STRING_TEXT);
	Variant ret = int64_t(0);
	for (auto _ : state) {
		f(&s, nullptr, 0, &ret);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_StringLength_Validated);

void BM_Call_StringLength_Ptr(benchmark::State &state) {
	ensure_setup();
	VariantBuiltinPtrCall f = VariantBuiltinMethods::get_ptr_builtin_method(Variant::STRING, "length");
	String s = STRING_TEXT;
	int64_t ret = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(s);
		f(&s, nullptr, &ret, 0);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_StringLength_Ptr);

// int + int

void BM_Call_IntAdd_Direct(benchmark::State &state) {
	int64_t a = 40, b = 2;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(b);
		int64_t r = a + b;
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_IntAdd_Direct);

void BM_Call_IntAdd_DirectCall(benchmark::State &state) {
	int64_t a = 40, b = 2;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(b);
		int64_t r = int_add(a, b);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_IntAdd_DirectCall);

void BM_Call_IntAdd_Checked(benchmark::State &state) {
	ensure_setup();
	const Variant a = int64_t(40), b = int64_t(2);
	Variant ret;
	bool valid = true;
	for (auto _ : state) {
		Variant::evaluate(Variant::OP_ADD, a, b, ret, valid);
		benchmark::DoNotOptimize(ret);
	}
	if (!valid) {
		state.SkipWithError("evaluation failed");
	}
}
BENCHMARK(BM_Call_IntAdd_Checked);

void BM_Call_IntAdd_Validated(benchmark::State &state) {
	ensure_setup();
	Variant::ValidatedOperatorEvaluator f = Variant::get_validated_operator_evaluator(Variant::OP_ADD, Variant::INT, Variant::INT);
	const Variant a = int64_t(40), b = int64_t(2);
	Variant ret = int64_t(0);
	for (auto _ : state) {
		f(&a, &b, &ret);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_IntAdd_Validated);

void BM_Call_IntAdd_Ptr(benchmark::State &state) {
	ensure_setup();
	Variant::PTROperatorEvaluator f = Variant::get_ptr_operator_evaluator(Variant::OP_ADD, Variant::INT, Variant::INT);
	int64_t a = 40, b = 2, ret = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(b);
		f(&a, &b, &ret);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_IntAdd_Ptr);

// Vector3 * float

void BM_Call_Vector3MulFloat_Direct(benchmark::State &state) {
	Vector3 a(1.5, -2.25, 3.0);
	double b = 0.5;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(b);
		Vector3 r = a * real_t(b);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_Vector3MulFloat_Direct);

void BM_Call_Vector3MulFloat_DirectCall(benchmark::State &state) {
	Vector3 a(1.5, -2.25, 3.0);
	double b = 0.5;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(b);
		Vector3 r = vector3_mul(a, b);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_Vector3MulFloat_DirectCall);

void BM_Call_Vector3MulFloat_Checked(benchmark::State &state) {
	ensure_setup();
	const Variant a = Vector3(1.5, -2.25, 3.0), b = 0.5;
	Variant ret;
	bool valid = true;
	for (auto _ : state) {
		Variant::evaluate(Variant::OP_MULTIPLY, a, b, ret, valid);
		benchmark::DoNotOptimize(ret);
	}
	if (!valid) {
		state.SkipWithError("evaluation failed");
	}
}
BENCHMARK(BM_Call_Vector3MulFloat_Checked);

void BM_Call_Vector3MulFloat_Validated(benchmark::State &state) {
	ensure_setup();
	Variant::ValidatedOperatorEvaluator f = Variant::get_validated_operator_evaluator(Variant::OP_MULTIPLY, Variant::VECTOR3, Variant::FLOAT);
	const Variant a = Vector3(1.5, -2.25, 3.0), b = 0.5;
	Variant ret = Vector3();
	for (auto _ : state) {
		f(&a, &b, &ret);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_Vector3MulFloat_Validated);

void BM_Call_Vector3MulFloat_Ptr(benchmark::State &state) {
	ensure_setup();
	Variant::PTROperatorEvaluator f = Variant::get_ptr_operator_evaluator(Variant::OP_MULTIPLY, Variant::VECTOR3, Variant::FLOAT);
	Vector3 a(1.5, -2.25, 3.0);
	double b = 0.5;
	Vector3 ret;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(b);
		f(&a, &b, &ret);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_Vector3MulFloat_Ptr);

// absf(x)

void BM_Call_Absf_Direct(benchmark::State &state) {
	double x = -2.5;
	for (auto _ : state) {
		benchmark::DoNotOptimize(x);
		double r = std::fabs(x);
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_Absf_Direct);

void BM_Call_Absf_Checked(benchmark::State &state) {
	ensure_setup();
	const StringName name("absf");
	const Variant x = -2.5;
	const Variant *args[] = { &x };
	Variant ret;
	Callable::CallError ce;
	for (auto _ : state) {
		Variant::call_utility_function(name, &ret, args, 1, ce);
		benchmark::DoNotOptimize(ret);
	}
	if (ce.error != Callable::CallError::CALL_OK) {
		state.SkipWithError("call failed");
	}
}
BENCHMARK(BM_Call_Absf_Checked);

void BM_Call_Absf_Validated(benchmark::State &state) {
	ensure_setup();
	VariantUtility::ValidatedUtilityFunction f = VariantUtility::get_validated_utility_function("absf");
	const Variant x = -2.5;
	const Variant *args[] = { &x };
	Variant ret = 0.0;
	for (auto _ : state) {
		f(&ret, args, 1);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_Absf_Validated);

void BM_Call_Absf_Ptr(benchmark::State &state) {
	ensure_setup();
	VariantUtility::PtrUtilityFunction f = VariantUtility::get_ptr_utility_function("absf");
	double x = -2.5, ret = 0;
	const void *args[] = { &x };
	for (auto _ : state) {
		benchmark::DoNotOptimize(x);
		f(&ret, args, 1);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_Absf_Ptr);

// maxf(a, b)

void BM_Call_Maxf_Direct(benchmark::State &state) {
	double a = 3.5, b = 9.25;
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(b);
		double r = a > b ? a : b;
		benchmark::DoNotOptimize(r);
	}
}
BENCHMARK(BM_Call_Maxf_Direct);

void BM_Call_Maxf_Checked(benchmark::State &state) {
	ensure_setup();
	const StringName name("maxf");
	const Variant a = 3.5, b = 9.25;
	const Variant *args[] = { &a, &b };
	Variant ret;
	Callable::CallError ce;
	for (auto _ : state) {
		Variant::call_utility_function(name, &ret, args, 2, ce);
		benchmark::DoNotOptimize(ret);
	}
	if (ce.error != Callable::CallError::CALL_OK) {
		state.SkipWithError("call failed");
	}
}
BENCHMARK(BM_Call_Maxf_Checked);

void BM_Call_Maxf_Validated(benchmark::State &state) {
	ensure_setup();
	VariantUtility::ValidatedUtilityFunction f = VariantUtility::get_validated_utility_function("maxf");
	const Variant a = 3.5, b = 9.25;
	const Variant *args[] = { &a, &b };
	Variant ret = 0.0;
	for (auto _ : state) {
		f(&ret, args, 2);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_Maxf_Validated);

void BM_Call_Maxf_Ptr(benchmark::State &state) {
	ensure_setup();
	VariantUtility::PtrUtilityFunction f = VariantUtility::get_ptr_utility_function("maxf");
	double a = 3.5, b = 9.25, ret = 0;
	const void *args[] = { &a, &b };
	for (auto _ : state) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(b);
		f(&ret, args, 2);
		benchmark::DoNotOptimize(ret);
	}
}
BENCHMARK(BM_Call_Maxf_Ptr);

} // namespace
