// Fuzzes the WebP reader and the WebP unpacker.

#include "modules/webp/image_loader_webp.h"
#include "tests/fuzz/fuzz_image_reader.h"

static Ref<ImageLoaderWebP> loader;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	loader.instantiate();
	atexit([] { loader.unref(); }); // Before the core goes.
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	fuzz_image_reader(loader.ptr(), data, size);
	Vector<uint8_t> bytes;
	bytes.resize(size);
	if (size) {
		memcpy(bytes.ptrw(), data, size);
	}
	(void)Image::webp_unpacker(bytes);
	return 0;
}
