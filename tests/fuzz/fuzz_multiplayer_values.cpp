// Bytes as a multiplayer packet's argument list: the compact value decoding,
// one value and lists of several, with and without objects, then the values
// encoded again.

#include "tests/fuzz/fuzz_common.h"

#include "scene/main/multiplayer_api.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (1 << 20)) {
		return 0;
	}
	const int len = int(p_size);

	Variant one;
	int used = 0;
	if (MultiplayerAPI::decode_and_decompress_variant(one, p_data, len, &used, false) == OK) {
		FUZZ_CHECK(used >= 1 && used <= len);
		int size = 0;
		if (MultiplayerAPI::encode_and_compress_variant(one, nullptr, size, false) == OK) {
			std::string buf(size_t(size), '\0');
			int written = 0;
			FUZZ_CHECK(MultiplayerAPI::encode_and_compress_variant(one, reinterpret_cast<uint8_t *>(&buf[0]), written, false) == OK);
			FUZZ_CHECK(written == size);
		}
	}

	// The first byte picks how many values the "packet" should hold.
	if (len > 0) {
		Vector<Variant> values;
		values.resize(1 + p_data[0] % 4);
		int list_used = 0;
		const bool raw = values.size() == 1 && (p_data[0] & 0x80);
		if (MultiplayerAPI::decode_and_decompress_variants(values, p_data + 1, len - 1, list_used, raw, false) == OK) {
			FUZZ_CHECK(list_used <= len - 1);
		}
	}
	return 0;
}
