// Stored extension API documents checked against this build.

#include "tests/fuzz/fuzz_common.h"

#include "core/extension/extension_api_dump.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const String path = fuzz_write_temp(p_data, p_size, "json");
	VLExtensionAPIDump::validate_extension_json_file(path);
	DirAccess::remove_absolute(path);
	return 0;
}
