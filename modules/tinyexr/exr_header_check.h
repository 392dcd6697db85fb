#pragma once

// A check of an OpenEXR file's header and chunk table, made before the bytes
// go to the decoding library: only single-part scanline or tiled images whose
// attributes, channel list, data window and chunk table are well formed, with
// a compression the library decodes, pass. The library trusts much of this
// and stops the process on some damaged headers.

#include <cstddef>
#include <cstdint>

struct ExrHeaderCheck {
	// The largest side and pixel count accepted: a 16384 x 8192 panorama.
	static constexpr int64_t MAX_SIDE = 16384;
	static constexpr int64_t MAX_PIXELS = MAX_SIDE * 8192;
	static constexpr int MAX_CHANNELS = 64;
	// The library keeps at most this many attributes beside the standard ones.
	static constexpr int MAX_OTHER_ATTRIBUTES = 128;

	int64_t width = 0;
	int64_t height = 0;
	int channel_count = 0;
	bool tiled = false;
	int64_t chunk_count = 0;

	// Null when the bytes pass; otherwise what is wrong with them.
	const char *check(const uint8_t *p_data, size_t p_size);
};
