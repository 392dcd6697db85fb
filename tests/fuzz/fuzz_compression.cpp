// Compression: decoding of each mode, both into a buffer of known size and
// into one that grows. The first byte picks the mode.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/compression.h"

#include <vector>

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1) {
		return 0;
	}
	const Compression::Mode mode = Compression::Mode(p_data[0] % 5);
	const uint8_t *src = p_data + 1;
	const int64_t src_size = int64_t(p_size - 1);

	std::vector<uint8_t> out(65536);
	const int64_t got = Compression::decompress(out.data(), int64_t(out.size()), src, src_size, mode);
	FUZZ_CHECK(got <= int64_t(out.size()));

	if (mode == Compression::MODE_DEFLATE || mode == Compression::MODE_GZIP || mode == Compression::MODE_BROTLI) {
		Vector<uint8_t> grown;
		const int ret = Compression::decompress_dynamic(&grown, 1 << 20, src, src_size, mode);
		FUZZ_CHECK(ret != 0 || grown.size() <= (1 << 20));
	}
	return 0;
}
