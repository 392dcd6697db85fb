// Delta patches: DeltaEncoding::decode_delta. The input is a 16-bit
// little-endian length, that many bytes of old data, then the patch.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/delta_encoding.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 2) {
		return 0;
	}
	const size_t old_size = MIN(size_t(p_data[0] | (p_data[1] << 8)), p_size - 2);
	const Span<uint8_t> old_data(p_data + 2, old_size);
	const Span<uint8_t> patch(p_data + 2 + old_size, p_size - 2 - old_size);
	Vector<uint8_t> result;
	DeltaEncoding::decode_delta(old_data, patch, result);
	return 0;
}
