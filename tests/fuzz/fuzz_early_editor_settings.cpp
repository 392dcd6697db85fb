// The editor settings that start-up reads before the editor exists.

#include "tests/fuzz/fuzz_common.h"

#include "main/main_early_settings.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	VariantParser::StreamString stream;
	stream.text = String::utf8(reinterpret_cast<const char *>(p_data), int(p_size));
	MainEarlyEditorSettings settings;
	main_read_early_editor_settings(&stream, true, false, settings);
	return 0;
}
