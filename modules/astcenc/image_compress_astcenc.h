#pragma once

#include "core/io/image.h"

// Compresses the image in place to ASTC 4x4 or 8x8, LDR or HDR by its format.
void _compress_astc(Image *p_image, Image::ASTCFormat p_format);
// Decompresses an ASTC image in place to RGBA8 (LDR) or RGBAH (HDR).
void _decompress_astc(Image *p_image);
