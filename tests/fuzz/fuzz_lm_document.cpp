// LM documents: the JSON text, then the document and value layers, loaded
// without touching files.

#include "tests/fuzz/fuzz_scene_common.h"

#include "core/object/message_queue.h"
#include "scene/main/node.h"
#include "scene/register_scene_types.h"
#include "scene/resources/packed_scene.h"
#include "scene/resources/resource_format_lmres.h"

extern "C" int LLVMFuzzerInitialize(int *p_argc, char ***p_argv) {
	fuzz_setup_scene();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const String text = String::utf8(reinterpret_cast<const char *>(p_data), int(p_size));
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_parse_json(text, root, error_text, error_line)) {
		return 0;
	}
	{
		LMresLoader loader;
		loader.local_path = "res://fuzz/doc.lmres";
		loader.res_path = loader.local_path;
		loader.cache_mode = ResourceFormatLoader::CACHE_MODE_IGNORE;
		const Error err = loader.load_from_root(root);
		FUZZ_CHECK(err != OK || loader.resource.is_valid());
		if (err == OK) {
			// What loaded can be written again.
			ResourceFormatSaverLMresInstance saver;
			saver.local_path = loader.local_path;
			saver._find_resources(loader.resource, true);
			saver._encode_properties(loader.resource);
			// A loaded scene instantiates, or refuses to, without harm.
			const Ref<PackedScene> scene = loader.resource;
			if (scene.is_valid()) {
				Node *root = scene->instantiate();
				if (root) {
					memdelete(root);
				}
			}
		}
	}
	return 0;
}
