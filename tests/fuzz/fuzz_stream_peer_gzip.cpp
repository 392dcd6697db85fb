// Feeds bytes to a decompressing GZIP stream peer (gzip or zlib format by
// the first byte) in pieces and reads all it gives back.

#include "core/io/stream_peer_gzip.h"
#include "core/core_globals.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	ClassDB::register_abstract_class<StreamPeer>();
	ClassDB::register_class<StreamPeerGZIP>();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size < 1) {
		return 0;
	}
	Ref<StreamPeerGZIP> gz;
	gz.instantiate();
	if (gz->start_decompression(data[0] & 1, 4096) != OK) {
		return 0;
	}
	const int piece = 1 + (data[0] >> 1);
	size_t pos = 1;
	uint8_t out[8192];
	// Each round takes input or stops, so the loop is bounded by the size.
	for (size_t round = 0; round < size + 16 && pos < size; round++) {
		int sent = 0;
		const int len = (int)std::min<size_t>(size - pos, (size_t)piece);
		if (gz->put_partial_data(data + pos, len, sent) != OK) {
			break;
		}
		int got = 0;
		do {
			gz->get_partial_data(out, sizeof(out), got);
		} while (got > 0);
		if (sent == 0) {
			break;
		}
		pos += sent;
	}
	return 0;
}
