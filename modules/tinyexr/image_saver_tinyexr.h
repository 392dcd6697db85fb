#pragma once

#include "core/io/image.h"

// Writes 8-bit, half-float and float images as PIZ-compressed OpenEXR.
Vector<uint8_t> save_exr_buffer(const Ref<Image> &p_img, bool p_grayscale);
Error save_exr(const String &p_path, const Ref<Image> &p_img, bool p_grayscale);

enum ExrSourcePixelType : int {
	EXR_SOURCE_UNSUPPORTED,
	EXR_SOURCE_BYTE,
	EXR_SOURCE_HALF,
	EXR_SOURCE_FLOAT,
};

// The file's pixel type codes, as TinyEXR numbers them.
enum {
	EXR_PIXEL_TYPE_UINT = 0,
	EXR_PIXEL_TYPE_HALF = 1,
	EXR_PIXEL_TYPE_FLOAT = 2,
};

bool is_supported_format(Image::Format p_format);
int get_channel_count(Image::Format p_format);
int get_target_pixel_type(Image::Format p_format);
int get_pixel_type_size(int p_pixel_type);
ExrSourcePixelType get_source_pixel_type(Image::Format p_format);
