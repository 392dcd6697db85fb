// Fuzzes the ETC1/ETC2/EAC decompressor over images of any size and format.

#include "modules/etcpak/image_compress_etcpak.h"
#include "tests/fuzz/fuzz_image_reader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	static const Image::Format formats[] = { Image::FORMAT_ETC, Image::FORMAT_ETC2_RGB8, Image::FORMAT_ETC2_R11, Image::FORMAT_ETC2_RG11, Image::FORMAT_ETC2_RGBA8,
		Image::FORMAT_ETC2_RA_AS_RG, Image::FORMAT_ETC2_R11S };
	Ref<Image> img = fuzz_compressed_image(data, size, formats, 7);
	if (img.is_valid()) {
		_decompress_etc(img.ptr());
	}
	return 0;
}
