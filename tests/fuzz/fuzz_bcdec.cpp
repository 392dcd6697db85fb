// Fuzzes the S3TC/RGTC/BPTC decompressor over images of any size and format.

#include "modules/bcdec/image_decompress_bcdec.h"
#include "tests/fuzz/fuzz_image_reader.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	// Header: width (1 byte), height (1), format pick (1), mipmaps (1); then the blocks.
	if (size < 4) {
		return 0;
	}
	static const Image::Format formats[] = { Image::FORMAT_DXT1, Image::FORMAT_DXT3, Image::FORMAT_DXT5, Image::FORMAT_DXT5_RA_AS_RG, Image::FORMAT_RGTC_R, Image::FORMAT_RGTC_RG,
		Image::FORMAT_BPTC_RGBA, Image::FORMAT_BPTC_RGBF, Image::FORMAT_BPTC_RGBFU };
	const int width = 1 + data[0] % 64;
	const int height = 1 + data[1] % 64;
	const Image::Format format = formats[data[2] % 9];
	const bool mipmaps = data[3] & 1;
	Vector<uint8_t> blocks;
	blocks.resize(Image::get_image_data_size(width, height, format, mipmaps));
	memset(blocks.ptrw(), 0, blocks.size());
	memcpy(blocks.ptrw(), data + 4, MIN(size - 4, size_t(blocks.size())));
	Ref<Image> img = Image::create_from_data(width, height, mipmaps, format, blocks);
	image_decompress_bcdec(img.ptr());
	return 0;
}
