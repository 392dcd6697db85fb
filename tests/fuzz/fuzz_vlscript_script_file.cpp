// A script file read without compiling it: the global class scan, the
// dependency list of the loader and the source loading of a script.
#include "tests/fuzz/fuzz_core_common.h"

#include "modules/vlscript/register_types.h"
#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_resource_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

static void tear_down() {
	uninitialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_core::init();
	initialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
	atexit(tear_down);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size > 1 << 20) {
		return 0;
	}
	const String path = fuzz_core::write_input("script.vl", data, size);

	String base;
	String icon;
	bool is_abstract = false;
	bool is_tool = false;
	VLScriptLanguage::get_singleton()->get_global_class_name(path, &base, &icon, &is_abstract, &is_tool);

	Ref<ResourceFormatLoaderVLScript> loader;
	loader.instantiate();
	List<String> dependencies;
	loader->get_dependencies(path, &dependencies);

	Ref<VLScript> script;
	script.instantiate();
	script->load_source_code(path);
	return 0;
}
