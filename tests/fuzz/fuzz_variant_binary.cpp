// Binary variant data without objects: decode_variant, then encode and decode again.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/marshalls.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	Variant value;
	int used = 0;
	if (decode_variant(value, p_data, int(p_size), &used, false) != OK) {
		return 0;
	}
	FUZZ_CHECK(used >= 0 && size_t(used) <= p_size);
	Vector<uint8_t> bytes;
	if (encode_variant_to_bytes(value, bytes, false) == OK) {
		Variant back;
		decode_variant(back, bytes.ptr(), bytes.size(), nullptr, false);
	}
	return 0;
}
