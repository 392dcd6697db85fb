// Fuzzes the ASTC decompressor over images of any size, block size and range.

#include "modules/astcenc/image_compress_astcenc.h"
#include "tests/fuzz/fuzz_image_reader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	static const Image::Format formats[] = { Image::FORMAT_ASTC_4x4, Image::FORMAT_ASTC_4x4_HDR, Image::FORMAT_ASTC_8x8, Image::FORMAT_ASTC_8x8_HDR };
	Ref<Image> img = fuzz_compressed_image(data, size, formats, 4);
	if (img.is_valid()) {
		_decompress_astc(img.ptr());
		if (!img->is_compressed() && !img->is_empty()) {
			(void)img->get_pixel(img->get_width() - 1, img->get_height() - 1);
		}
	}
	return 0;
}
