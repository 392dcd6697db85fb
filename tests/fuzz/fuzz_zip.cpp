// ZIP archives: the ZIP pack source on the input as an archive, then every
// entry opened and read to the end.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/file_access_zip.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	// Deflated entries may well be larger than the archive.
	fuzz_mount_and_read(p_data, p_size, "zip", ZipArchive::get_singleton(), false);
	return 0;
}
