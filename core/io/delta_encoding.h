#pragma once

// Delta patches: the new file as one zstd frame compressed with the old file
// as prefix dictionary, behind a five-byte header ("VLDL", version 1).

#include "core/error/error_list.h"
#include "core/templates/span.h"
#include "core/templates/vector.h"

class DeltaEncoding {
public:
	static constexpr uint8_t DELTA_MAGIC[4] = { 'V', 'L', 'D', 'L' };
	static constexpr int DELTA_VERSION_NUMBER = 1;
	static constexpr int DELTA_HEADER_SIZE = 5;
	// The largest result a patch may describe; bigger content sizes are taken
	// for damage instead of being allocated.
	static constexpr uint64_t MAX_DECODED_SIZE = uint64_t(1) << 36;

	static Error encode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_new_data, Vector<uint8_t> &r_delta, int p_compression_level = 19);
	static Error decode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_delta, Vector<uint8_t> &r_new_data);
};
