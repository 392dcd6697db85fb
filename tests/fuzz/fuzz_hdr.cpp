// Fuzzes the Radiance HDR reader.

#include "modules/hdr/image_loader_hdr.h"
#include "tests/fuzz/fuzz_image_reader.h"

FUZZ_IMAGE_READER(ImageLoaderHDR)
