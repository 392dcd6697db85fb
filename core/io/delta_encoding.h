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
	// A zstd block of at most 128 KiB output takes at least three bytes, so
	// a frame cannot expand beyond this; larger claimed sizes are damage and
	// are never allocated.
	static uint64_t max_decoded_size(uint64_t p_frame_size) { return p_frame_size * 43691 + 131072; }

	static Error encode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_new_data, Vector<uint8_t> &r_delta, int p_compression_level = 19);
	static Error decode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_delta, Vector<uint8_t> &r_new_data);
};
