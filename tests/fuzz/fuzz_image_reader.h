#pragma once

// Shared body of the image reader fuzz targets: feeds the bytes to a format
// loader through a memory file, then touches the decoded pixels.

#include "core/core_globals.h"
#include "core/io/file_access_memory.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "core/register_core_types.h"

#include <cstddef>
#include <cstdint>

inline void fuzz_image_reader_init() {
	register_core_types();
	CoreGlobals::print_error_enabled = false;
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
		return 0;                                                                      \
	}                                                                                  \
	extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {          \
		return fuzz_image_reader(fuzz_loader.ptr(), data, size);                       \
	}
