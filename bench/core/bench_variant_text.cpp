// Variant text parse and write of a ~10 MB document, against nlohmann::json and
// simdjson on the same data written as JSON.
//
// The document is an array of records built deterministically: nested
// dictionaries, arrays, integers, floats, strings with escapes, booleans and
// nulls. The JSON form holds the same values (integers as integers, floats as
// floats). Each benchmark handles the whole document once per iteration; the
// byte rate is that of its own text.

#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "core/variant/variant_parser.h"

#include "bench/core/bench_setup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#if defined(VOREL_BENCH_NLOHMANN) && __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#define HAVE_NLOHMANN 1
#endif
#if defined(VOREL_BENCH_SIMDJSON) && __has_include(<simdjson.h>)
#include <simdjson.h>
#define HAVE_SIMDJSON 1
#endif

namespace {

constexpr int64_t TARGET_SIZE = 10 * 1024 * 1024;

// Small linear congruential generator: the same document on every run.
struct Generator {
	uint64_t state = 0x9E3779B97F4A7C15ull;

	uint32_t next() {
		state = state * 6364136223846793005ull + 1442695040888963407ull;
		return uint32_t(state >> 33);
	}
	int64_t integer(int64_t p_range) { return int64_t(next() % uint64_t(p_range)); }
	double real() { return double(next()) / 4294967296.0 * 2000.0 - 1000.0; }
};

const char *const WORDS[] = { "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta" };
constexpr int WORD_COUNT = sizeof(WORDS) / sizeof(WORDS[0]);

String make_text(Generator &p_gen, int p_index) {
	String s = "record ";
	s += itos(p_index);
	s += " ";
	s += WORDS[p_gen.integer(WORD_COUNT)];
	switch (p_gen.integer(4)) {
		case 0:
			s += " with \"quotes\"";
			break;
		case 1:
			s += " on\ttwo\nlines";
			break;
		case 2:
			s += String::utf8(" caf\xc3\xa9 \\ back");
			break;
		default:
			break;
	}
	return s;
}

Dictionary make_record(Generator &p_gen, int p_index) {
	Dictionary d;
	d["id"] = int64_t(p_index);
	d["name"] = make_text(p_gen, p_index);
	d["price"] = p_gen.real();
	d["count"] = p_gen.integer(1000000) - 500000;
	d["active"] = (p_gen.next() & 1) != 0;
	d["parent"] = Variant();

	Array tags;
	const int tag_count = 1 + int(p_gen.integer(4));
	for (int i = 0; i < tag_count; i++) {
		tags.push_back(String(WORDS[p_gen.integer(WORD_COUNT)]));
	}
	d["tags"] = tags;

	Array pos;
	for (int i = 0; i < 3; i++) {
		pos.push_back(p_gen.real());
	}
	d["pos"] = pos;

	Dictionary meta;
	meta["depth"] = p_gen.integer(16);
	meta["ratio"] = double(p_gen.integer(1000)) / 8.0;
	Array children;
	const int child_count = int(p_gen.integer(3));
	for (int i = 0; i < child_count; i++) {
		Dictionary child;
		child["key"] = String(WORDS[p_gen.integer(WORD_COUNT)]) + itos(i);
		child["value"] = p_gen.integer(100000);
		Array grid;
		for (int j = 0; j < 4; j++) {
			grid.push_back(p_gen.integer(10));
		}
		child["grid"] = grid;
		children.push_back(child);
	}
	meta["children"] = children;
	d["meta"] = meta;
	return d;
}

struct Document {
	Variant value;
	String text;
	std::string text_utf8;
#ifdef HAVE_NLOHMANN
	std::string json;
#endif
};

#ifdef HAVE_NLOHMANN
nlohmann::ordered_json to_json(const Variant &p_value) {
	switch (p_value.get_type()) {
		case Variant::NIL:
			return nullptr;
		case Variant::BOOL:
			return p_value.operator bool();
		case Variant::INT:
			return p_value.operator int64_t();
		case Variant::FLOAT:
			return p_value.operator double();
		case Variant::STRING: {
			const CharString utf8 = p_value.operator String().utf8();
			return std::string(utf8.get_data(), size_t(utf8.length()));
		}
		case Variant::ARRAY: {
			nlohmann::ordered_json j = nlohmann::ordered_json::array();
			const Array a = p_value;
			for (int i = 0; i < a.size(); i++) {
				j.push_back(to_json(a[i]));
			}
			return j;
		}
		case Variant::DICTIONARY: {
			nlohmann::ordered_json j = nlohmann::ordered_json::object();
			const Dictionary d = p_value;
			for (const KeyValue<Variant, Variant> &kv : d) {
				const CharString key = kv.key.operator String().utf8();
				j[std::string(key.get_data(), size_t(key.length()))] = to_json(kv.value);
			}
			return j;
		}
		default:
			return nullptr;
	}
}
#endif

const Document &document() {
	static Document doc = [] {
		ensure_setup();
		Document d;
		Generator gen;
		Array records;
		int64_t size = 2;
		int index = 0;
		while (size < TARGET_SIZE) {
			const Dictionary record = make_record(gen, index);
			String piece;
			VariantWriter::write_to_string(record, piece);
			size += piece.length() + 2;
			records.push_back(record);
			index++;
		}
		d.value = records;
		VariantWriter::write_to_string(d.value, d.text);
		const CharString utf8 = d.text.utf8();
		d.text_utf8.assign(utf8.get_data(), size_t(utf8.length()));
#ifdef HAVE_NLOHMANN
		d.json = to_json(d.value).dump();
#endif
		return d;
	}();
	return doc;
}

void BM_VariantTextParse_Vorel(benchmark::State &state) {
	const Document &doc = document();
	for (auto _ : state) {
		VariantParser::StreamString stream;
		stream.text = doc.text;
		Variant value;
		String err;
		int line = 0;
		const Error e = VariantParser::parse(&stream, value, err, line);
		if (e != OK) {
			state.SkipWithError("parse failed");
			break;
		}
		benchmark::DoNotOptimize(value);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.text_utf8.size()));
}
BENCHMARK(BM_VariantTextParse_Vorel)->Unit(benchmark::kMillisecond);

void BM_VariantTextWrite_Vorel(benchmark::State &state) {
	const Document &doc = document();
	for (auto _ : state) {
		String out;
		VariantWriter::write_to_string(doc.value, out);
		benchmark::DoNotOptimize(out);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.text_utf8.size()));
}
BENCHMARK(BM_VariantTextWrite_Vorel)->Unit(benchmark::kMillisecond);

#ifdef HAVE_NLOHMANN
void BM_VariantTextParse_Nlohmann(benchmark::State &state) {
	const Document &doc = document();
	for (auto _ : state) {
		nlohmann::ordered_json j = nlohmann::ordered_json::parse(doc.json);
		benchmark::DoNotOptimize(j);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.json.size()));
}
BENCHMARK(BM_VariantTextParse_Nlohmann)->Unit(benchmark::kMillisecond);

void BM_VariantTextWrite_Nlohmann(benchmark::State &state) {
	const Document &doc = document();
	const nlohmann::ordered_json j = nlohmann::ordered_json::parse(doc.json);
	for (auto _ : state) {
		std::string s = j.dump();
		benchmark::DoNotOptimize(s);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.json.size()));
}
BENCHMARK(BM_VariantTextWrite_Nlohmann)->Unit(benchmark::kMillisecond);
#endif

#if defined(HAVE_NLOHMANN) && defined(HAVE_SIMDJSON)
void BM_VariantTextParse_Simdjson(benchmark::State &state) {
	const Document &doc = document();
	const simdjson::padded_string text(doc.json);
	simdjson::dom::parser parser;
	for (auto _ : state) {
		simdjson::dom::element e;
		auto err = parser.parse(text).get(e);
		benchmark::DoNotOptimize(err);
		benchmark::DoNotOptimize(e);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.json.size()));
}
BENCHMARK(BM_VariantTextParse_Simdjson)->Unit(benchmark::kMillisecond);

void BM_VariantTextWrite_Simdjson(benchmark::State &state) {
	const Document &doc = document();
	const simdjson::padded_string text(doc.json);
	simdjson::dom::parser parser;
	simdjson::dom::element e = parser.parse(text);
	for (auto _ : state) {
		std::string s = simdjson::to_string(e);
		benchmark::DoNotOptimize(s);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.json.size()));
}
BENCHMARK(BM_VariantTextWrite_Simdjson)->Unit(benchmark::kMillisecond);
#endif

} // namespace
