// Feeds arbitrary bytes to the UID cache file reader and to the lookup in a
// foreign cache file.

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/project_paths.h"
#include "core/io/resource_uid.h"
#include "core/core_globals.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "tests/fuzz/fuzz_common.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>

static String root;

static String resource_path() {
	return root;
}

static String globalize(const String &p_path) {
	return p_path.begins_with("res://") ? ProjectPaths::replace_root(p_path, "res://", root) : p_path;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	root = "/tmp/fuzz_resource_uid_cache_" + itos(getpid());
	DirAccess::make_dir_recursive_absolute(root + "/.vorel");
	ProjectPaths::resource_path_func = resource_path;
	ProjectPaths::globalize_path_func = globalize;
	CoreGlobals::print_error_enabled = false;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	{
		Ref<FileAccess> f = FileAccess::open(ResourceUID::get_cache_file(), FileAccess::WRITE);
		if (f.is_null()) {
			return 0;
		}
		f->store_buffer(data, size);
	}
	ResourceUID *uids = ResourceUID::get_singleton();
	uids->load_from_cache(true);
	Ref<FileAccess> f = FileAccess::open(ResourceUID::get_cache_file(), FileAccess::READ);
	if (f.is_valid()) {
		ResourceUID::get_path_from_cache(f, "uid://ba");
	}
	uids->clear();
	return 0;
}
