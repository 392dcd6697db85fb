// Encrypted files: FileAccessEncrypted over the input, with a fixed key and
// with a password, read to the end.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/file_access_encrypted.h"
#include "core/io/file_access_memory.h"

FUZZ_SETUP_HOOK

// The key the seeds were written with: bytes 0 to 31.
static Vector<uint8_t> fuzz_key() {
	Vector<uint8_t> key;
	key.resize(32);
	for (int i = 0; i < 32; i++) {
		key.write[i] = uint8_t(i);
	}
	return key;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	static const Vector<uint8_t> key = fuzz_key();
	for (int with_password = 0; with_password < 2; with_password++) {
		Ref<FileAccessMemory> base;
		base.instantiate();
		base->open_custom(p_data, p_size);
		Ref<FileAccessEncrypted> f;
		f.instantiate();
		const Error err = with_password ? f->open_and_parse_password(base, "fuzz", FileAccessEncrypted::MODE_READ) : f->open_and_parse(base, key, FileAccessEncrypted::MODE_READ);
		if (err == OK) {
			FUZZ_CHECK(f->get_length() <= p_size);
			fuzz_read_all(f);
		}
	}
	return 0;
}
