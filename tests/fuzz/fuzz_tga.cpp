// Fuzzes the TGA reader.

#include "modules/tga/image_loader_tga.h"
#include "tests/fuzz/fuzz_image_reader.h"

FUZZ_IMAGE_READER(ImageLoaderTGA)
