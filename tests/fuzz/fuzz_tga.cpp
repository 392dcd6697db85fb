// Fuzzes the TGA reader.

#include "modules/tga/image_loader_tga.h"
#include "tests/fuzz/fuzz_image_reader.h"

static Ref<ImageLoaderTGA> loader;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_image_reader_init();
	loader.instantiate();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	return fuzz_image_reader(loader.ptr(), data, size);
}
