#include "drivers/png/png_driver_common.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/io/image_codec_utils.h"
#include "core/string/ustring.h"

#include <png.h>

#include <cstring>

namespace PNGDriverCommon {

// True when libpng flagged an error; a plain warning is printed and passes.
static bool check_error(const png_image &p_image) {
	const png_uint_32 status = p_image.warning_or_error;
	if (status & PNG_IMAGE_ERROR) {
		return true;
	}
	if (status & PNG_IMAGE_WARNING) {
		const bool quiet = Engine::get_singleton() && Engine::get_singleton()->is_editor_hint() && strcmp(p_image.message, "iCCP: known incorrect sRGB profile") == 0;
		if (!quiet) {
			WARN_PRINT(p_image.message);
		}
	}
	return false;
}

Error png_to_image(const uint8_t *p_source, size_t p_size, bool p_force_linear, Ref<Image> p_image) {
	png_image png_img;
	memset(&png_img, 0, sizeof(png_img));
	png_img.version = PNG_IMAGE_VERSION;

	bool success = png_image_begin_read_from_memory(&png_img, p_source, p_size);
	ERR_FAIL_COND_V_MSG(check_error(png_img), ERR_FILE_CORRUPT, png_img.message);
	ERR_FAIL_COND_V(!success, ERR_FILE_CORRUPT);

	// 8-bit samples, palettes expanded, RGB order with alpha last.
	png_img.format &= ~(PNG_FORMAT_FLAG_LINEAR | PNG_FORMAT_FLAG_COLORMAP | PNG_FORMAT_FLAG_BGR | PNG_FORMAT_FLAG_AFIRST);

	Image::Format dest_format;
	int channels;
	switch (png_img.format) {
		case PNG_FORMAT_GRAY:
			dest_format = Image::FORMAT_L8;
			channels = 1;
			break;
		case PNG_FORMAT_GA:
			dest_format = Image::FORMAT_LA8;
			channels = 2;
			break;
		case PNG_FORMAT_RGB:
			dest_format = Image::FORMAT_RGB8;
			channels = 3;
			break;
		case PNG_FORMAT_RGBA:
			dest_format = Image::FORMAT_RGBA8;
			channels = 4;
			break;
		default:
			png_image_free(&png_img);
			ERR_FAIL_V_MSG(ERR_UNAVAILABLE, "Unsupported png format.");
	}

	// Refuse sizes no Image can hold before allocating for them.
	if (png_img.width == 0 || png_img.height == 0 || png_img.width > uint32_t(Image::MAX_WIDTH) || png_img.height > uint32_t(Image::MAX_HEIGHT) || uint64_t(png_img.width) * png_img.height > uint64_t(Image::MAX_PIXELS)) {
		png_image_free(&png_img);
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("PNG dimensions out of range: %dx%d.", int64_t(png_img.width), int64_t(png_img.height)));
	}

	if (!p_force_linear) {
		// 16-bit files without colour-space chunks are taken as sRGB.
		png_img.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
	}

	const png_uint_32 stride = png_uint_32(channels) * png_img.width;
	Vector<uint8_t> buffer;
	Error err = buffer.resize(int64_t(stride) * png_img.height);
	if (err) {
		png_image_free(&png_img);
		return err;
	}

	success = png_image_finish_read(&png_img, nullptr, buffer.ptrw(), stride, nullptr);
	ERR_FAIL_COND_V_MSG(check_error(png_img), ERR_FILE_CORRUPT, png_img.message);
	ERR_FAIL_COND_V(!success, ERR_FILE_CORRUPT);

	p_image->set_data(png_img.width, png_img.height, false, dest_format, buffer);
	return OK;
}

Error image_to_png(const Ref<Image> &p_image, Vector<uint8_t> &p_buffer) {
	Ref<Image> source_image = p_image->duplicate(false);
	if (source_image->is_compressed()) {
		source_image->decompress();
	}
	ERR_FAIL_COND_V(source_image->is_compressed(), FAILED);

	png_image png_img;
	memset(&png_img, 0, sizeof(png_img));
	png_img.version = PNG_IMAGE_VERSION;
	png_img.width = source_image->get_width();
	png_img.height = source_image->get_height();

	switch (source_image->get_format()) {
		case Image::FORMAT_L8:
			png_img.format = PNG_FORMAT_GRAY;
			break;
		case Image::FORMAT_LA8:
			png_img.format = PNG_FORMAT_GA;
			break;
		case Image::FORMAT_RGB8:
			png_img.format = PNG_FORMAT_RGB;
			break;
		case Image::FORMAT_RGBA8:
			png_img.format = PNG_FORMAT_RGBA;
			break;
		default:
			convert_to_rgb8_or_rgba8(source_image);
			png_img.format = source_image->get_format() == Image::FORMAT_RGBA8 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
	}

	const Vector<uint8_t> image_data = source_image->get_data();
	const uint8_t *reader = image_data.ptr();

	const int64_t buffer_offset = p_buffer.size();
	const size_t png_size_estimate = PNG_IMAGE_PNG_SIZE_MAX(png_img);
	size_t compressed_size = png_size_estimate;

	Error err = p_buffer.resize(buffer_offset + png_size_estimate);
	ERR_FAIL_COND_V(err, err);

	bool success = png_image_write_to_memory(&png_img, p_buffer.ptrw() + buffer_offset, &compressed_size, 0, reader, 0, nullptr);
	ERR_FAIL_COND_V_MSG(check_error(png_img), FAILED, png_img.message);
	if (!success) {
		// A larger size than the estimate means libpng wants more room.
		ERR_FAIL_COND_V(compressed_size <= png_size_estimate, FAILED);
		err = p_buffer.resize(buffer_offset + compressed_size);
		ERR_FAIL_COND_V(err, err);
		success = png_image_write_to_memory(&png_img, p_buffer.ptrw() + buffer_offset, &compressed_size, 0, reader, 0, nullptr);
		ERR_FAIL_COND_V_MSG(check_error(png_img), FAILED, png_img.message);
		ERR_FAIL_COND_V(!success, FAILED);
	}

	err = p_buffer.resize(buffer_offset + compressed_size);
	ERR_FAIL_COND_V(err, err);
	return OK;
}

} // namespace PNGDriverCommon
