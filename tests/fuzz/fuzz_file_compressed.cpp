// Block-compressed files: FileAccessCompressed over the input, read to the
// end, then seeking into blocks out of order.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/file_access_compressed.h"
#include "core/io/file_access_memory.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 4) {
		return 0;
	}
	Ref<FileAccessMemory> base;
	base.instantiate();
	base->open_custom(p_data, p_size);
	base->seek(4); // The magic is the caller's to check.
	Ref<FileAccessCompressed> f;
	f.instantiate();
	f->configure("VCPF");
	if (f->open_after_magic(base) != OK) {
		return 0;
	}
	const uint64_t length = f->get_length();
	fuzz_read_all(f);
	// Positions picked by the input's own bytes.
	for (size_t i = 0; i < MIN(p_size, (size_t)8) && length > 0; i++) {
		f->seek((uint64_t(p_data[i]) * 2654435761u) % length);
		uint8_t buf[64];
		f->get_buffer(buf, sizeof(buf));
	}
	return 0;
}
