// Packs: PackedData::add_pack on the input as a pack file, then every
// recorded entry opened and read to the end.

#include "tests/fuzz/fuzz_common.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	// An entry never claims more than the pack holds.
	fuzz_mount_and_read(p_data, p_size, "pck", nullptr, true);
	return 0;
}
