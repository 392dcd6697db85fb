// Reads arbitrary bytes as override.cfg on top of the built-in settings.

#include "fuzz_core_common.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_core::init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	fuzz_core::init();
	static ProjectSettings *ps = memnew(ProjectSettings);
	const String path = fuzz_core::write_input("override.cfg", data, size);
	ps->load_custom(path);
	return 0;
}
