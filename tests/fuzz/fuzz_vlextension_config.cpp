// Extension configuration files: parsing, version checks, library and
// dependency choice and icons. Nothing is opened or run.

#include "tests/fuzz/fuzz_common.h"

#include "core/extension/vlextension_library_loader.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const String path = fuzz_write_temp(p_data, p_size, "vlextension");
	Ref<VLExtensionLibraryLoader> loader;
	loader.instantiate();
	if (loader->parse_vlextension_file(path) == OK) {
		FUZZ_CHECK(VLExtensionLibraryLoader::is_valid_entry_symbol(loader->get_entry_symbol()));
		FUZZ_CHECK(!loader->get_library_path().is_empty());
	}
	DirAccess::remove_absolute(path);
	return 0;
}
