// Binary resource load and save of a ~10 MB resource (many sub-resources and
// packed arrays) against the text form of the same data through the variant
// writer and parser; threaded load of 1,000 small resources on 8 pool
// threads against one thread.

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/resource_format_binary.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/worker_thread_pool.h"
#include "core/register_core_types.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_parser.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Every property set on it is stored.
class BenchRes : public Resource {
	GDCLASS(BenchRes, Resource);

	HashMap<StringName, Variant> props;

protected:
	bool _set(const StringName &p_name, const Variant &p_value) {
		props[p_name] = p_value;
		return true;
	}
	bool _get(const StringName &p_name, Variant &r_ret) const {
		HashMap<StringName, Variant>::ConstIterator E = props.find(p_name);
		if (!E) {
			return false;
		}
		r_ret = E->value;
		return true;
	}
	void _get_property_list(List<PropertyInfo> *p_list) const {
		for (const KeyValue<StringName, Variant> &E : props) {
			p_list->push_back(PropertyInfo(E.value.get_type(), E.key));
		}
	}
	static void _bind_methods() {}
};

constexpr int SUB_RESOURCES = 1200;
constexpr int SMALL_FILES = 1000;

std::string folder() {
	return "/tmp/vorel_bench_res_" + std::to_string(getpid());
}

String big_binary() {
	return String(folder().c_str()) + "/big.res";
}

String big_text() {
	return String(folder().c_str()) + "/big.txt";
}

String small_path(int p_index) {
	return String(folder().c_str()) + "/small" + itos(p_index) + ".res";
}

Ref<ResourceFormatLoaderBinary> binary_loader;
Ref<ResourceFormatSaverBinary> binary_saver;
Ref<Resource> big_resource;
Variant big_value; // The same data as dictionaries and arrays.

void ensure_setup() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	static OS_LinuxBSD os;
	os.initialize();
	register_core_types();
	ClassDB::register_class<BenchRes>();
	DirAccess::make_dir_recursive_absolute(folder().c_str());
	binary_loader.instantiate();
	binary_saver.instantiate();

	Ref<BenchRes> main;
	main.instantiate();
	Array subs;
	Array sub_values;
	uint32_t x = 1;
	for (int i = 0; i < SUB_RESOURCES; i++) {
		Ref<BenchRes> sub;
		sub.instantiate();
		PackedFloat32Array floats;
		floats.resize(1024);
		PackedVector3Array points;
		points.resize(256);
		PackedInt32Array indices;
		indices.resize(512);
		for (int j = 0; j < floats.size(); j++) {
			x = x * 1664525u + 1013904223u;
			floats.write[j] = float(x >> 8) / 65536.0f;
		}
		for (int j = 0; j < points.size(); j++) {
			points.write[j] = Vector3(j * 0.5f, -j * 0.25f, float(i));
		}
		for (int j = 0; j < indices.size(); j++) {
			indices.write[j] = (i * 7 + j) % 1000;
		}
		sub->set("name", "part " + itos(i));
		sub->set("id", i);
		sub->set("weights", floats);
		sub->set("points", points);
		sub->set("indices", indices);
		subs.push_back(sub);

		Dictionary d;
		d["name"] = "part " + itos(i);
		d["id"] = i;
		d["weights"] = floats;
		d["points"] = points;
		d["indices"] = indices;
		sub_values.push_back(d);
	}
	main->set("parts", subs);
	big_resource = main;
	big_value = sub_values;
	binary_saver->save(big_resource, big_binary());

	String text;
	VariantWriter::write_to_string(big_value, text);
	Ref<FileAccess> f = FileAccess::open(big_text(), FileAccess::WRITE);
	f->store_string(text);
	f.unref();

	for (int i = 0; i < SMALL_FILES; i++) {
		Ref<BenchRes> small;
		small.instantiate();
		small->set("value", i);
		small->set("label", "small resource " + itos(i));
		PackedFloat32Array data;
		data.resize(64);
		small->set("data", data);
		binary_saver->save(small, small_path(i));
	}
}

void BM_BinaryLoad10MB(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		Error err = OK;
		Ref<Resource> res = binary_loader->load(big_binary(), "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		if (res.is_null()) {
			state.SkipWithError("load failed");
		}
		benchmark::DoNotOptimize(res.ptr());
	}
	state.SetBytesProcessed(state.iterations() * FileAccess::get_file_as_bytes(big_binary()).size());
}
BENCHMARK(BM_BinaryLoad10MB)->Unit(benchmark::kMillisecond);

void BM_TextParse10MB(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		const String text = FileAccess::get_file_as_string(big_text());
		VariantParser::StreamString ss;
		ss.text = text;
		Variant value;
		String err_str;
		int line = 0;
		if (VariantParser::parse(&ss, value, err_str, line) != OK) {
			state.SkipWithError("parse failed");
		}
		benchmark::DoNotOptimize(value);
	}
	state.SetBytesProcessed(state.iterations() * FileAccess::get_file_as_bytes(big_text()).size());
}
BENCHMARK(BM_TextParse10MB)->Unit(benchmark::kMillisecond);

void BM_BinarySave10MB(benchmark::State &state) {
	ensure_setup();
	const String path = String(folder().c_str()) + "/save.res";
	for (auto _ : state) {
		if (binary_saver->save(big_resource, path) != OK) {
			state.SkipWithError("save failed");
		}
	}
}
BENCHMARK(BM_BinarySave10MB)->Unit(benchmark::kMillisecond);

void BM_TextWrite10MB(benchmark::State &state) {
	ensure_setup();
	const String path = String(folder().c_str()) + "/save.txt";
	for (auto _ : state) {
		String text;
		VariantWriter::write_to_string(big_value, text);
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
		f->store_string(text);
	}
}
BENCHMARK(BM_TextWrite10MB)->Unit(benchmark::kMillisecond);

// 1,000 small files through the resource loader; the results are released
// at the end of each round, so every round reads the files again.
void BM_LoadSmallOneThread(benchmark::State &state) {
	ensure_setup();
	std::vector<Ref<Resource>> results(SMALL_FILES);
	for (auto _ : state) {
		for (int i = 0; i < SMALL_FILES; i++) {
			results[i] = ResourceLoader::load(small_path(i));
		}
		for (Ref<Resource> &r : results) {
			r.unref();
		}
	}
}
BENCHMARK(BM_LoadSmallOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadSmallThreaded(benchmark::State &state) {
	ensure_setup();
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	pool->init(int(state.range(0)));
	std::vector<Ref<Resource>> results(SMALL_FILES);
	for (auto _ : state) {
		for (int i = 0; i < SMALL_FILES; i++) {
			ResourceLoader::load_threaded_request(small_path(i));
		}
		for (int i = 0; i < SMALL_FILES; i++) {
			results[i] = ResourceLoader::load_threaded_get(small_path(i));
		}
		for (Ref<Resource> &r : results) {
			r.unref();
		}
	}
	pool->finish();
}
BENCHMARK(BM_LoadSmallThreaded)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
