// Fuzzes the unpacker of packed Basis Universal data (a prefix and a KTX 2
// container).

#include "modules/basis_universal/image_compress_basisu.h"
#include "tests/fuzz/fuzz_image_reader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size > size_t(INT32_MAX)) {
		return 0;
	}
	Ref<Image> img = basis_universal_unpacker_ptr(data, int(size));
	if (img.is_valid() && !img->is_empty() && !img->is_compressed()) {
		(void)img->get_pixel(img->get_width() - 1, img->get_height() - 1);
	}
	return 0;
}
