// Text scene and resource files: a full load (and instantiation of a loaded
// scene), the header and dependency queries, and the in-place rewriters.

#include "tests/fuzz/fuzz_scene_common.h"

#include "core/object/message_queue.h"
#include "scene/main/node.h"
#include "scene/register_scene_types.h"
#include "scene/resources/packed_scene.h"
#include "scene/resources/resource_format_text.h"

extern "C" int LLVMFuzzerInitialize(int *p_argc, char ***p_argv) {
	fuzz_setup_scene();
	ResourceLoader::set_abort_on_missing_resources(false);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	Ref<ResourceFormatLoaderText> loader = ResourceFormatLoaderText::singleton;
	Ref<ResourceFormatSaverText> saver = ResourceFormatSaverText::singleton;
	for (const char *ext : { "tscn", "tres" }) {
		const String path = fuzz_write_temp(p_data, p_size, ext);
		Error err = OK;
		Ref<Resource> res = loader->load(path, "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		FUZZ_CHECK((err == OK) == res.is_valid());
		Ref<PackedScene> scene = res;
		if (scene.is_valid() && scene->can_instantiate()) {
			Node *n = scene->instantiate();
			if (n) {
				memdelete(n);
			}
		}
		loader->get_resource_type(path);
		loader->get_resource_script_class(path);
		loader->get_resource_uid(path);
		List<String> deps;
		loader->get_dependencies(path, &deps, true);
		HashSet<StringName> classes;
		loader->get_classes_used(path, &classes);
		HashMap<String, String> map;
		map["res://a.tscn"] = "res://b.tscn";
		loader->rename_dependencies(path, map);
		saver->set_uid(path, 1);
		DirAccess::remove_absolute(path);
	}
	return 0;
}
