#pragma once

// Shared body of the image reader fuzz targets: feeds the bytes to a format
// loader through a memory file, then touches the decoded pixels.

#include "core/core_globals.h"
#include "core/io/file_access_memory.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "core/register_core_types.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

inline void fuzz_image_reader_init() {
	fuzz_setup();
}

inline int fuzz_image_reader(ImageFormatLoader *p_loader, const uint8_t *p_data, size_t p_size, uint32_t p_flags = 0) {
	Ref<FileAccessMemory> f;
	f.instantiate();
	if (f->open_custom(p_data, p_size) != OK) {
		return 0;
	}
	Ref<Image> img;
	img.instantiate();
	if (p_loader->load_image(img, f, p_flags, 1.0) == OK && !img->is_empty()) {
		// Reading the last pixel checks the data really covers the image.
		(void)img->get_pixel(img->get_width() - 1, img->get_height() - 1);
	}
	return 0;
}

// The whole fuzz target for a reader that needs nothing but its loader.
#define FUZZ_IMAGE_READER(m_loader_class)                                              \
	static Ref<m_loader_class> fuzz_loader;                                            \
	extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {                     \
		fuzz_image_reader_init();                                                      \
		fuzz_loader.instantiate();                                                     \
		atexit([] { fuzz_loader.unref(); }); /* Before the core goes. */               \
		return 0;                                                                      \
	}                                                                                  \
	extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {          \
		return fuzz_image_reader(fuzz_loader.ptr(), data, size);                       \
	}

// A block-compressed image from fuzz bytes. Header: width (1 byte), height
// (1), format pick (1), mipmaps (1); then the blocks, zero-filled when short.
// Null when the header is missing.
inline Ref<Image> fuzz_compressed_image(const uint8_t *p_data, size_t p_size, const Image::Format *p_formats, int p_format_count) {
	if (p_size < 4) {
		return Ref<Image>();
	}
	const int width = 1 + p_data[0] % 64;
	const int height = 1 + p_data[1] % 64;
	const Image::Format format = p_formats[p_data[2] % p_format_count];
	const bool mipmaps = p_data[3] & 1;
	Vector<uint8_t> blocks;
	blocks.resize(Image::get_image_data_size(width, height, format, mipmaps));
	memset(blocks.ptrw(), 0, blocks.size());
	memcpy(blocks.ptrw(), p_data + 4, MIN(p_size - 4, size_t(blocks.size())));
	return Image::create_from_data(width, height, mipmaps, format, blocks);
}
