// Fuzzes the JPEG reader.

#include "modules/jpg/image_loader_libjpeg_turbo.h"
#include "tests/fuzz/fuzz_image_reader.h"

FUZZ_IMAGE_READER(ImageLoaderLibJPEGTurbo)
