#pragma once

#include "core/io/image.h"

// Writes one image with its mipmaps as a DDS file or buffer.
Error save_dds(const String &p_path, const Ref<Image> &p_img);
Vector<uint8_t> save_dds_buffer(const Ref<Image> &p_img);
