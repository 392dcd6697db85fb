#pragma once

// Shared parts of the fuzz targets that need a rendering server: a headless
// server on the dummy renderer, and a reader of fixed fields and
// length-prefixed blocks from the input.

#include "tests/servers/rendering/headless_rendering_server.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Starts the server on this thread; it is finished at exit, before any
// teardown registered earlier.
inline RenderingServerDefault *fuzz_start_rendering_server() {
	static HeadlessRenderingServer *server = nullptr;
	if (!server) {
		server = new HeadlessRenderingServer;
		atexit([] { delete server; });
	}
	return server->rs;
}

// Fields past the end of the input read as zero; a block is a 16-bit length
// and at most that many bytes.
struct FuzzReader {
	const uint8_t *data;
	size_t size;
	size_t pos = 0;

	template <typename T>
	T take() {
		T value{};
		if (pos + sizeof(T) <= size) {
			memcpy(&value, data + pos, sizeof(T));
			pos += sizeof(T);
		} else {
			pos = size;
		}
		return value;
	}

	Vector<uint8_t> take_block() {
		const uint16_t length = take<uint16_t>();
		Vector<uint8_t> out;
		const size_t n = MIN(size_t(length), size - pos);
		out.resize(n);
		if (n) {
			memcpy(out.ptrw(), data + pos, n);
		}
		pos += n;
		return out;
	}
};
