// JSON parse and stringify of a ~10 MB document, against nlohmann::json and simdjson when present.

#include "core/io/json.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(VOREL_BENCH_NLOHMANN) && __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#define HAVE_NLOHMANN 1
#endif
#if defined(VOREL_BENCH_SIMDJSON) && __has_include(<simdjson.h>)
#include <simdjson.h>
#define HAVE_SIMDJSON 1
#endif

namespace {

#if defined(__GLIBC__)
// Freed memory stays in the heap, and large blocks come from it too. Without
// this, every iteration that frees a large document hands its pages back to
// the system and faults them in again on the next one; on some virtual
// machines a fault costs tens of microseconds, and the benchmarks would then
// measure the kernel instead of the code. Applies to the whole executable;
// setting VOREL_BENCH_DEFAULT_MALLOC in the environment keeps the defaults.
const bool heap_kept = [] {
	if (getenv("VOREL_BENCH_DEFAULT_MALLOC")) {
		return false;
	}
	mallopt(M_TRIM_THRESHOLD, 1 << 30);
	mallopt(M_MMAP_MAX, 0);
	return true;
}();
#endif

// A document of records with strings, numbers, booleans, nulls and nested arrays.
const std::string &document() {
	static std::string doc = [] {
		std::string s = "[\n";
		int i = 0;
		while (s.size() < 10 * 1024 * 1024) {
			if (i) {
				s += ",\n";
			}
			s += "  {\"id\": " + std::to_string(i) + ", \"name\": \"item number " + std::to_string(i) +
					" with \\\"escapes\\\" and \\u00e9\", \"price\": " + std::to_string(i * 0.37 + 0.01) +
					", \"tags\": [\"alpha\", \"beta\", \"gamma\"], \"active\": " + (i % 2 ? "true" : "false") +
					", \"parent\": null, \"pos\": [" + std::to_string(i % 97) + ".5, -" + std::to_string(i % 13) + ".25e2, 1e-3]}";
			i++;
		}
		s += "\n]\n";
		return s;
	}();
	return doc;
}

void setup() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
	Variant::register_types();
}

const String &document_string() {
	static String s = String::utf8(document().c_str(), int(document().size()));
	return s;
}

void BM_JSONParse_Vorel(benchmark::State &state) {
	setup();
	const String &text = document_string();
	for (auto _ : state) {
		Variant v = JSON::parse_string(text);
		benchmark::DoNotOptimize(v);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
}
BENCHMARK(BM_JSONParse_Vorel)->Unit(benchmark::kMillisecond);

void BM_JSONStringify_Vorel(benchmark::State &state) {
	setup();
	const Variant v = JSON::parse_string(document_string());
	for (auto _ : state) {
		String s = JSON::stringify(v, "", false, false);
		benchmark::DoNotOptimize(s);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
}
BENCHMARK(BM_JSONStringify_Vorel)->Unit(benchmark::kMillisecond);

#ifdef HAVE_NLOHMANN
void BM_JSONParse_Nlohmann(benchmark::State &state) {
	const std::string &text = document();
	for (auto _ : state) {
		nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
		benchmark::DoNotOptimize(j);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
}
BENCHMARK(BM_JSONParse_Nlohmann)->Unit(benchmark::kMillisecond);

void BM_JSONStringify_Nlohmann(benchmark::State &state) {
	const nlohmann::ordered_json j = nlohmann::ordered_json::parse(document());
	for (auto _ : state) {
		std::string s = j.dump();
		benchmark::DoNotOptimize(s);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
}
BENCHMARK(BM_JSONStringify_Nlohmann)->Unit(benchmark::kMillisecond);
#endif

#ifdef HAVE_SIMDJSON
void BM_JSONParse_Simdjson(benchmark::State &state) {
	const simdjson::padded_string text(document());
	simdjson::dom::parser parser;
	for (auto _ : state) {
		simdjson::dom::element e;
		auto err = parser.parse(text).get(e);
		benchmark::DoNotOptimize(err);
		benchmark::DoNotOptimize(e);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
}
BENCHMARK(BM_JSONParse_Simdjson)->Unit(benchmark::kMillisecond);

void BM_JSONStringify_Simdjson(benchmark::State &state) {
	const simdjson::padded_string text(document());
	simdjson::dom::parser parser;
	simdjson::dom::element e = parser.parse(text);
	for (auto _ : state) {
		std::string s = simdjson::to_string(e);
		benchmark::DoNotOptimize(s);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
}
BENCHMARK(BM_JSONStringify_Simdjson)->Unit(benchmark::kMillisecond);
#endif

} // namespace
