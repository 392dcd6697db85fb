// Feeds arbitrary bytes to the binary resource reader: a full load, the
// header queries and the in-place UID editor.

#include "core/io/file_access.h"
#include "core/io/resource_format_binary.h"
#include "core/core_globals.h"
#include "core/register_core_types.h"
#include "core/string/print_string.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "tests/fuzz/fuzz_common.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>

static Ref<ResourceFormatLoaderBinary> loader;
static Ref<ResourceFormatSaverBinary> saver;
static String file_path;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	// Released before the core goes.
	atexit([] {
		loader.unref();
		saver.unref();
	});
	ResourceLoader::set_create_missing_resources_if_class_unavailable(true);
	ResourceLoader::set_abort_on_missing_resources(false);
	loader.instantiate();
	saver.instantiate();
	file_path = "/tmp/fuzz_resource_binary_" + itos(getpid()) + ".res";
	CoreGlobals::print_error_enabled = false;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	{
		Ref<FileAccess> f = FileAccess::open(file_path, FileAccess::WRITE);
		if (f.is_null()) {
			return 0;
		}
		f->store_buffer(data, size);
	}
	Error err = OK;
	Ref<Resource> res = loader->load(file_path, "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
	loader->get_resource_type(file_path);
	loader->get_resource_uid(file_path);
	List<String> deps;
	loader->get_dependencies(file_path, &deps, true);
	HashSet<StringName> classes;
	loader->get_classes_used(file_path, &classes);
	saver->set_uid(file_path, 1);
	return 0;
}
