// Scene save, load and instantiation of a 10,000-node scene in the LM text
// form against the binary form of the same scene.

#include "core/io/dir_access.h"
#include "core/io/resource_format_binary.h"
#include "core/object/message_queue.h"
#include "core/register_core_types.h"
#include "core/string/node_path.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "scene/main/node.h"
#include "scene/register_scene_types.h"
#include "scene/resources/packed_scene.h"
#include "scene/resources/resource_format_lmres.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

namespace {

constexpr int NODES = 10000;

std::string folder() {
	return "/tmp/vorel_bench_lm_" + std::to_string(getpid());
}

String file(const char *p_name) {
	return String(folder().c_str()) + "/" + p_name;
}

Ref<PackedScene> scene;
Ref<ResourceFormatLoaderLMres> lm_loader;
Ref<ResourceFormatSaverLMres> lm_saver;
Ref<ResourceFormatLoaderBinary> binary_loader;
Ref<ResourceFormatSaverBinary> binary_saver;

// A tree of 10,000 nodes, eight children per node, each with a few
// properties; a group on every tenth node and a connection every hundredth.
Ref<PackedScene> make_scene() {
	Ref<PackedScene> s;
	s.instantiate();
	Ref<SceneState> st = s->get_state();
	const int type = st->add_name("Node");
	const int priority = st->add_name("process_priority");
	const int description = st->add_name("editor_description");
	const int meta = st->add_name("metadata/offset");
	const int group = st->add_name("enemies");
	const int ready = st->add_name("ready");
	const int method = st->add_name("_on_ready");
	for (int i = 0; i < NODES; i++) {
		const int parent = i == 0 ? -1 : (i - 1) / 8;
		const int owner = i == 0 ? -1 : 0;
		const int node = st->add_node(parent, owner, type, st->add_name("Node" + itos(i)), -1, -1, i + 1);
		st->add_node_property(node, priority, st->add_value(i % 7));
		st->add_node_property(node, description, st->add_value("node number " + itos(i)));
		st->add_node_property(node, meta, st->add_value(Vector3(i * 0.5f, -i * 0.25f, 1.0f / (i + 1))));
		if (i % 10 == 0) {
			st->add_node_group(node, group);
		}
	}
	for (int i = 100; i < NODES; i += 100) {
		st->add_connection(st->add_node_path(NodePath("Node1")), st->add_node_path(st->get_node_path(i)), ready, method, 2, 0, Vector<int>());
	}
	return s;
}

void ensure_setup() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	static OS_LinuxBSD os;
	os.initialize();
	register_core_types();
	memnew(MessageQueue);
	register_scene_types();
	DirAccess::make_dir_recursive_absolute(folder().c_str());
	lm_loader.instantiate();
	lm_saver.instantiate();
	binary_loader.instantiate();
	binary_saver.instantiate();
	scene = make_scene();
	lm_saver->save(scene, file("scene.lmscn"));
	binary_saver->save(scene, file("scene.scn"));
}

void BM_SceneSave_LM(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		benchmark::DoNotOptimize(lm_saver->save(scene, file("out.lmscn")));
	}
}
BENCHMARK(BM_SceneSave_LM)->Unit(benchmark::kMillisecond);

void BM_SceneSave_Binary(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		benchmark::DoNotOptimize(binary_saver->save(scene, file("out.scn")));
	}
}
BENCHMARK(BM_SceneSave_Binary)->Unit(benchmark::kMillisecond);

void BM_SceneLoad_LM(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		Ref<PackedScene> s = lm_loader->load(file("scene.lmscn"), "", nullptr, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		if (s.is_null() || s->get_state()->get_node_count() != NODES) {
			state.SkipWithError("LM scene did not load");
			break;
		}
	}
}
BENCHMARK(BM_SceneLoad_LM)->Unit(benchmark::kMillisecond);

void BM_SceneLoad_Binary(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		Ref<PackedScene> s = binary_loader->load(file("scene.scn"), "", nullptr, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		if (s.is_null() || s->get_state()->get_node_count() != NODES) {
			state.SkipWithError("binary scene did not load");
			break;
		}
	}
}
BENCHMARK(BM_SceneLoad_Binary)->Unit(benchmark::kMillisecond);

// Instantiation from each loaded form (the forms must give the same tree).
void instantiate_loaded(benchmark::State &state, const Ref<PackedScene> &p_loaded) {
	for (auto _ : state) {
		Node *root = p_loaded.is_valid() ? p_loaded->instantiate() : nullptr;
		if (!root) {
			state.SkipWithError("scene did not instantiate");
			break;
		}
		memdelete(root);
	}
}

void BM_SceneInstantiate_LM(benchmark::State &state) {
	ensure_setup();
	instantiate_loaded(state, lm_loader->load(file("scene.lmscn"), "", nullptr, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE));
}
BENCHMARK(BM_SceneInstantiate_LM)->Unit(benchmark::kMillisecond);

void BM_SceneInstantiate_Binary(benchmark::State &state) {
	ensure_setup();
	instantiate_loaded(state, binary_loader->load(file("scene.scn"), "", nullptr, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE));
}
BENCHMARK(BM_SceneInstantiate_Binary)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The two halves of an LM save: building the document and writing its text.
void BM_SceneSaveParts_LMEncode(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		ResourceFormatSaverLMresInstance saver;
		saver.local_path = "res://scene.lmscn";
		benchmark::DoNotOptimize(saver._encode_scene(scene));
	}
}
BENCHMARK(BM_SceneSaveParts_LMEncode)->Unit(benchmark::kMillisecond);

void BM_SceneSaveParts_LMText(benchmark::State &state) {
	ensure_setup();
	ResourceFormatSaverLMresInstance saver;
	saver.local_path = "res://scene.lmscn";
	Dictionary root;
	root["scene"] = saver._encode_scene(scene);
	for (auto _ : state) {
		benchmark::DoNotOptimize(_lmres_stringify(root));
	}
}
BENCHMARK(BM_SceneSaveParts_LMText)->Unit(benchmark::kMillisecond);

} // namespace
