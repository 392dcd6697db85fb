// Feeds arbitrary bytes to the reading of ".import" files: the artefact
// path, type, UID and metadata queries of the import remapping.

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/resource_importer.h"
#include "core/core_globals.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "tests/fuzz/fuzz_common.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>

static String source;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	const String dir = "/tmp/fuzz_resource_import_remap_" + itos(getpid());
	DirAccess::make_dir_recursive_absolute(dir);
	source = dir + "/asset.png";
	CoreGlobals::print_error_enabled = false;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	{
		Ref<FileAccess> f = FileAccess::open(source + ".import", FileAccess::WRITE);
		if (f.is_null()) {
			return 0;
		}
		f->store_buffer(data, size);
	}
	ResourceFormatImporter *rfi = ResourceFormatImporter::get_singleton();
	rfi->get_internal_resource_path(source);
	rfi->get_resource_type(source);
	rfi->get_resource_uid(source);
	rfi->is_import_valid(source);
	rfi->get_resource_metadata(source);
	List<String> paths;
	rfi->get_internal_resource_path_list(source, &paths);
	return 0;
}
