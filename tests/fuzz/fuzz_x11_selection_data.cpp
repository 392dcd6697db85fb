// What other X clients hand over: clipboard text, dropped file lists and the
// keyboard's rule names.

#include "tests/fuzz/fuzz_common.h"

#include "platform/linuxbsd/x11/display_server_x11.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > size_t(DisplayServerX11::MAX_TRANSFER_BYTES)) {
		return 0;
	}
	const int size = int(p_size);
	DisplayServerX11::decode_text(p_data, size);

	const int max_paths = 64;
	const Vector<String> paths = DisplayServerX11::parse_uri_list(p_data, size, max_paths);
	FUZZ_CHECK(paths.size() <= max_paths);
	for (const String &path : paths) {
		FUZZ_CHECK(path.begins_with("/"));
		FUZZ_CHECK(path.find_char(0) == -1);
	}

	DisplayServerX11::parse_layout_codes(p_data, size);
	return 0;
}
