#pragma once

#include "core/io/image.h"

#include <cstdint>

enum BCdecFormat : int {
	BCdec_BC1,
	BCdec_BC2,
	BCdec_BC3,
	BCdec_BC4,
	BCdec_BC5,
	BCdec_BC6S,
	BCdec_BC6U,
	BCdec_BC7,
};

// Decompresses an S3TC, RGTC or BPTC image in place, mipmaps included.
void image_decompress_bcdec(Image *p_image);

// Decodes one mipmap level of the given size from its 4x4 blocks.
void decompress_image(BCdecFormat p_format, const void *p_src, void *p_dst, uint64_t p_width, uint64_t p_height);
