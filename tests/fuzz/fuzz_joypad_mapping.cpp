// Reads arbitrary text as a controller mapping string.

#include "core/input/input.h"
#include "fuzz_core_common.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_core::init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	fuzz_core::init();
	String text;
	text.append_utf8((const char *)data, (int)size);
	Input::JoyDeviceMapping mapping;
	if (!Input::parse_mapping_string(text, mapping)) {
		return 0;
	}
	// Every binding that survives must index inside the raw and standard ranges.
	for (const Input::JoyBinding &binding : mapping.bindings) {
		if (binding.input_kind == Input::KIND_BUTTON && (binding.input_index < 0 || binding.input_index >= (int)JoyButton::MAX)) {
			__builtin_trap();
		}
		if (binding.input_kind == Input::KIND_AXIS && (binding.input_index < 0 || binding.input_index >= (int)JoyAxis::MAX)) {
			__builtin_trap();
		}
	}
	return 0;
}
