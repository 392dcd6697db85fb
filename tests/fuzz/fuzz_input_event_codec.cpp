// Decodes arbitrary bytes as an input event and encodes the result again.

#include "core/input/input_event_codec.h"
#include "fuzz_core_common.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_core::init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	fuzz_core::init();
	Vector<uint8_t> bytes;
	bytes.resize(size);
	for (size_t i = 0; i < size; i++) {
		bytes.write[i] = data[i];
	}
	Ref<InputEvent> event;
	decode_input_event(bytes, event);
	if (event.is_valid()) {
		Vector<uint8_t> again;
		encode_input_event(event, again);
	}
	return 0;
}
