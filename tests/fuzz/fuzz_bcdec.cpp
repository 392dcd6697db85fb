// Fuzzes the S3TC/RGTC/BPTC decompressor over images of any size and format.

#include "modules/bcdec/image_decompress_bcdec.h"
#include "tests/fuzz/fuzz_image_reader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	static const Image::Format formats[] = { Image::FORMAT_DXT1, Image::FORMAT_DXT3, Image::FORMAT_DXT5, Image::FORMAT_DXT5_RA_AS_RG, Image::FORMAT_RGTC_R, Image::FORMAT_RGTC_RG,
		Image::FORMAT_BPTC_RGBA, Image::FORMAT_BPTC_RGBF, Image::FORMAT_BPTC_RGBFU };
	Ref<Image> img = fuzz_compressed_image(data, size, formats, 9);
	if (img.is_valid()) {
		image_decompress_bcdec(img.ptr());
	}
	return 0;
}
