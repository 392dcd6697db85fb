// Expression: parsing and evaluating a 50-operator arithmetic formula.

#include "core/math/expression.h"

#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

#include <benchmark/benchmark.h>

namespace {

void ensure_env() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
	Variant::register_types();
}

// Ten groups of four operators, nine joining additions and a final
// subtraction: 50 binary operators over three inputs.
String formula() {
	String text;
	for (int i = 0; i < 10; i++) {
		if (i > 0) {
			text += " + ";
		}
		text += "(x * " + itos(i + 1) + ".5 - y / " + itos(i + 2) + ".0 + z)";
	}
	return text + " - x";
}

Vector<String> names() {
	Vector<String> n;
	n.push_back("x");
	n.push_back("y");
	n.push_back("z");
	return n;
}

Array inputs() {
	Array in;
	in.push_back(1.25);
	in.push_back(3.5);
	in.push_back(-0.75);
	return in;
}

void BM_ExpressionParse(benchmark::State &state) {
	ensure_env();
	const String text = formula();
	const Vector<String> n = names();
	Ref<Expression> e;
	e.instantiate();
	for (auto _ : state) {
		benchmark::DoNotOptimize(e->parse(text, n));
	}
}
BENCHMARK(BM_ExpressionParse);

void BM_ExpressionParseAndExecute(benchmark::State &state) {
	ensure_env();
	const String text = formula();
	const Vector<String> n = names();
	const Array in = inputs();
	Ref<Expression> e;
	e.instantiate();
	e->parse(text, n);
	e->execute(in, nullptr, false);
	if (e->has_execute_failed()) {
		state.SkipWithError("the float operators are not in the Variant operator table yet");
		return;
	}
	for (auto _ : state) {
		e->parse(text, n);
		benchmark::DoNotOptimize(e->execute(in, nullptr, false));
	}
}
BENCHMARK(BM_ExpressionParseAndExecute);

void BM_ExpressionExecute(benchmark::State &state) {
	ensure_env();
	const Array in = inputs();
	Ref<Expression> e;
	e.instantiate();
	e->parse(formula(), names());
	e->execute(in, nullptr, false);
	if (e->has_execute_failed()) {
		state.SkipWithError("the float operators are not in the Variant operator table yet");
		return;
	}
	for (auto _ : state) {
		benchmark::DoNotOptimize(e->execute(in, nullptr, false));
	}
}
BENCHMARK(BM_ExpressionExecute);

} // namespace
