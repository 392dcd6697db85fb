// Signal emission, calls by name and class database look-ups.

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"

#include <benchmark/benchmark.h>

namespace {

class BenchEmitter : public Object {
	GDCLASS(BenchEmitter, Object);

public:
	int64_t sum = 0;
	void add(int p_value) { sum += p_value; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("add", "value"), &BenchEmitter::add);
		ADD_SIGNAL(MethodInfo("fired", PropertyInfo(Variant::INT, "value")));
	}
};

void ensure_setup() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
	static bool done = false;
	if (!done) {
		Variant::register_types();
		ClassDB::register_class<BenchEmitter>();
		done = true;
	}
}

void BM_SignalEmit(benchmark::State &state) {
	ensure_setup();
	BenchEmitter *source = memnew(BenchEmitter);
	std::vector<BenchEmitter *> targets;
	for (int i = 0; i < state.range(0); i++) {
		BenchEmitter *t = memnew(BenchEmitter);
		source->connect("fired", callable_mp(t, &BenchEmitter::add));
		targets.push_back(t);
	}
	const StringName fired("fired");
	for (auto _ : state) {
		source->emit_signal(fired, 1);
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
	for (BenchEmitter *t : targets) {
		benchmark::DoNotOptimize(t->sum);
		memdelete(t);
	}
	memdelete(source);
}
BENCHMARK(BM_SignalEmit)->Arg(1)->Arg(10)->Arg(100);

void BM_ObjectCallByName(benchmark::State &state) {
	ensure_setup();
	BenchEmitter *obj = memnew(BenchEmitter);
	const StringName add("add");
	for (auto _ : state) {
		obj->call(add, 1);
	}
	benchmark::DoNotOptimize(obj->sum);
	memdelete(obj);
}
BENCHMARK(BM_ObjectCallByName);

void BM_DirectCall(benchmark::State &state) {
	ensure_setup();
	BenchEmitter *obj = memnew(BenchEmitter);
	for (auto _ : state) {
		obj->add(1);
		benchmark::ClobberMemory();
	}
	benchmark::DoNotOptimize(obj->sum);
	memdelete(obj);
}
BENCHMARK(BM_DirectCall);

void BM_ClassDBMethodLookup(benchmark::State &state) {
	ensure_setup();
	const StringName cls("BenchEmitter");
	const StringName add("add");
	for (auto _ : state) {
		benchmark::DoNotOptimize(ClassDB::get_method(cls, add));
	}
}
BENCHMARK(BM_ClassDBMethodLookup);

} // namespace
