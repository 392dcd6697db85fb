#pragma once

#include "core/io/image.h"

#include <cstdint>

namespace WebPCommon {

// Pack forms used by Image: a plain WebP file, no prefix.
Vector<uint8_t> _webp_lossy_pack(const Ref<Image> &p_image, float p_quality);
Vector<uint8_t> _webp_lossless_pack(const Ref<Image> &p_image);
Vector<uint8_t> _webp_packer(const Ref<Image> &p_image, float p_quality, bool p_lossless);
Ref<Image> _webp_unpack(const Vector<uint8_t> &p_buffer);

Error webp_load_image_from_buffer(Image *p_image, const uint8_t *p_buffer, int p_buffer_len);

} // namespace WebPCommon
