// Fuzzes the SVG reader.

#include "modules/svg/image_loader_svg.h"
#include "tests/fuzz/fuzz_image_reader.h"

FUZZ_IMAGE_READER(ImageLoaderSVG)
