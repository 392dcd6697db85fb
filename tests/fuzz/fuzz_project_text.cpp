// Reads arbitrary bytes as a project.quib file into a separate settings store.

#include "fuzz_core_common.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_core::init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	fuzz_core::init();
	const String path = fuzz_core::write_input("project.quib", data, size);
	ProjectSettings *ps = memnew(ProjectSettings(path));
	memdelete(ps);
	return 0;
}
