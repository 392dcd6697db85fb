// Reads arbitrary bytes as a project.quib file into a separate settings store.

#include "fuzz_settings_common.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_settings::init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	fuzz_settings::init();
	const String path = fuzz_settings::write_input("project.quib", data, size);
	ProjectSettings *ps = memnew(ProjectSettings(path));
	memdelete(ps);
	return 0;
}
