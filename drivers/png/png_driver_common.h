#pragma once

#include "core/error/error_list.h"
#include "core/io/image.h"
#include "core/templates/vector.h"

#include <cstddef>
#include <cstdint>

namespace PNGDriverCommon {

// Decodes a whole PNG file held in memory into p_image (8 bits per sample).
Error png_to_image(const uint8_t *p_source, size_t p_size, bool p_force_linear, Ref<Image> p_image);

// Encodes p_image as a PNG file appended after the bytes already in p_buffer.
Error image_to_png(const Ref<Image> &p_image, Vector<uint8_t> &p_buffer);

} // namespace PNGDriverCommon
