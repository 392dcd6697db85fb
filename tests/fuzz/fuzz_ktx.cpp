// Fuzzes the KTX 1 and KTX 2 reader through its in-memory entry point.

#include "modules/ktx/texture_loader_ktx.h"
#include "tests/fuzz/fuzz_image_reader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size == 0 || size > size_t(INT32_MAX)) {
		return 0;
	}
	Ref<Image> img = _ktx_mem_loader_func(data, int(size));
	if (img.is_valid() && !img->is_empty() && !img->is_compressed()) {
		(void)img->get_pixel(img->get_width() - 1, img->get_height() - 1);
	}
	return 0;
}
