// Fuzzes the PNG reader and the lossless "PNG " unpacker.

#include "drivers/png/image_loader_png.h"
#include "tests/fuzz/fuzz_image_reader.h"

static Ref<ImageLoaderPNG> loader;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	loader.instantiate();
	atexit([] { loader.unref(); }); // Before the core goes.
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	fuzz_image_reader(loader.ptr(), data, size, size & 1 ? ImageFormatLoader::FLAG_FORCE_LINEAR : 0);
	Vector<uint8_t> packed;
	packed.resize(size + 4);
	memcpy(packed.ptrw(), "PNG ", 4);
	if (size) {
		memcpy(packed.ptrw() + 4, data, size);
	}
	(void)Image::png_unpacker(packed);
	return 0;
}
