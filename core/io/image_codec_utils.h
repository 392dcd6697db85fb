#pragma once

// Small helpers shared by the image codecs.

#include "core/io/file_access.h"
#include "core/io/image.h"

#include <cstdint>

// Converts p_image in place to FORMAT_RGBA8 when it holds any alpha, else to
// FORMAT_RGB8, for encoders that take 8-bit RGB or RGBA only. Alpha is looked
// for after the 8-bit conversion, since detect_alpha reads 8-bit formats only
// and would report half and float images as opaque.
inline void convert_to_rgb8_or_rgba8(const Ref<Image> &p_image) {
	p_image->convert(Image::FORMAT_RGBA8);
	if (p_image->detect_alpha() == Image::ALPHA_NONE) {
		p_image->convert(Image::FORMAT_RGB8);
	}
}

// Reads p_length bytes of p_file into r_data for decoders that take an int
// length; longer files are refused.
inline Error read_image_file_bytes(const Ref<FileAccess> &p_file, uint64_t p_length, Vector<uint8_t> &r_data) {
	if (p_length > uint64_t(INT32_MAX)) {
		return ERR_FILE_CORRUPT;
	}
	Error err = r_data.resize(p_length);
	if (err) {
		return err;
	}
	p_file->get_buffer(r_data.ptrw(), p_length);
	return OK;
}
