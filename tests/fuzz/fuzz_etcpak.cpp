// Fuzzes the ETC1/ETC2/EAC decompressor over images of any size and format.

#include "modules/etcpak/image_compress_etcpak.h"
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
	static const Image::Format formats[] = { Image::FORMAT_ETC, Image::FORMAT_ETC2_RGB8, Image::FORMAT_ETC2_R11, Image::FORMAT_ETC2_RG11, Image::FORMAT_ETC2_RGBA8,
		Image::FORMAT_ETC2_RA_AS_RG, Image::FORMAT_ETC2_R11S };
	const int width = 1 + data[0] % 64;
	const int height = 1 + data[1] % 64;
	const Image::Format format = formats[data[2] % 7];
	const bool mipmaps = data[3] & 1;
	Vector<uint8_t> blocks;
	blocks.resize(Image::get_image_data_size(width, height, format, mipmaps));
	memset(blocks.ptrw(), 0, blocks.size());
	memcpy(blocks.ptrw(), data + 4, MIN(size - 4, size_t(blocks.size())));
	Ref<Image> img = Image::create_from_data(width, height, mipmaps, format, blocks);
	_decompress_etc(img.ptr());
	return 0;
}
