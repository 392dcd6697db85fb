// Fuzzes the BMP reader.

#include "modules/bmp/image_loader_bmp.h"
#include "tests/fuzz/fuzz_image_reader.h"

FUZZ_IMAGE_READER(ImageLoaderBMP)
