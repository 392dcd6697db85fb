// Fuzzes the OpenEXR reader.

#include "modules/tinyexr/image_loader_tinyexr.h"
#include "tests/fuzz/fuzz_image_reader.h"

FUZZ_IMAGE_READER(ImageLoaderTinyEXR)
