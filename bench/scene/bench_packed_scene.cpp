// A 10,000-node scene: packing the live tree, saving and loading it in the
// text and binary forms, and instantiating it.

#include "core/io/dir_access.h"
#include "core/io/resource_format_binary.h"
#include "core/object/message_queue.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "scene/main/node.h"
#include "scene/register_scene_types.h"
#include "scene/resources/packed_scene.h"
#include "scene/resources/resource_format_text.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

namespace {

constexpr int BRANCHES = 100;
constexpr int LEAVES = 99; // 1 root + 100 branches + 100 * 99 leaves = 10,001 nodes

std::string folder() {
	return "/tmp/vorel_bench_scene_" + std::to_string(getpid());
}

Node *tree_root = nullptr;
Ref<PackedScene> packed;
Ref<ResourceFormatLoaderBinary> binary_loader;
Ref<ResourceFormatSaverBinary> binary_saver;
String text_path;
String binary_path;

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
	text_path = String(folder().c_str()) + "/scene.tscn";
	binary_path = String(folder().c_str()) + "/scene.scn";
	binary_loader.instantiate();
	binary_saver.instantiate();

	tree_root = memnew(Node);
	tree_root->set_name("Root");
	for (int b = 0; b < BRANCHES; b++) {
		Node *branch = memnew(Node);
		branch->set_name("Branch" + itos(b));
		tree_root->add_child(branch);
		branch->set_owner(tree_root);
		branch->add_to_group("branches", true);
		for (int l = 0; l < LEAVES; l++) {
			Node *leaf = memnew(Node);
			leaf->set_name("Leaf" + itos(l));
			branch->add_child(leaf);
			leaf->set_owner(tree_root);
			leaf->set_process_priority(l);
			leaf->set_editor_description("leaf " + itos(b * LEAVES + l));
			if (l % 10 == 0) {
				leaf->add_to_group("tens", true);
			}
		}
		branch->connect("ready", Callable(tree_root, "queue_free"), Object::CONNECT_PERSIST);
	}
	packed.instantiate();
	packed->pack(tree_root);
	ResourceFormatSaverText::singleton->save(packed, text_path);
	binary_saver->save(packed, binary_path);
}

void BM_PackScene10k(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		Ref<PackedScene> ps;
		ps.instantiate();
		benchmark::DoNotOptimize(ps->pack(tree_root));
	}
}
BENCHMARK(BM_PackScene10k)->Unit(benchmark::kMillisecond);

void BM_SaveText10k(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		benchmark::DoNotOptimize(ResourceFormatSaverText::singleton->save(packed, text_path));
	}
}
BENCHMARK(BM_SaveText10k)->Unit(benchmark::kMillisecond);

void BM_SaveBinary10k(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		benchmark::DoNotOptimize(binary_saver->save(packed, binary_path));
	}
}
BENCHMARK(BM_SaveBinary10k)->Unit(benchmark::kMillisecond);

void BM_LoadText10k(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		Error err;
		Ref<Resource> r = ResourceFormatLoaderText::singleton->load(text_path, "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		benchmark::DoNotOptimize(r.ptr());
	}
}
BENCHMARK(BM_LoadText10k)->Unit(benchmark::kMillisecond);

void BM_LoadBinary10k(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		Error err;
		Ref<Resource> r = binary_loader->load(binary_path, "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		benchmark::DoNotOptimize(r.ptr());
	}
}
BENCHMARK(BM_LoadBinary10k)->Unit(benchmark::kMillisecond);

void BM_Instantiate10k(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		Node *n = packed->instantiate();
		benchmark::DoNotOptimize(n);
		state.PauseTiming();
		memdelete(n);
		state.ResumeTiming();
	}
}
BENCHMARK(BM_Instantiate10k)->Unit(benchmark::kMillisecond);

} // namespace
