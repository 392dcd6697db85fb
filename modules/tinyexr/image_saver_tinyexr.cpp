#include "modules/tinyexr/image_saver_tinyexr.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/math/half_float.h"

#include <tinyexr.h>

#include <cstdlib>
#include <cstring>

static_assert(EXR_PIXEL_TYPE_UINT == TINYEXR_PIXELTYPE_UINT && EXR_PIXEL_TYPE_HALF == TINYEXR_PIXELTYPE_HALF && EXR_PIXEL_TYPE_FLOAT == TINYEXR_PIXELTYPE_FLOAT, "pixel type codes");

bool is_supported_format(Image::Format p_format) {
	return get_source_pixel_type(p_format) != EXR_SOURCE_UNSUPPORTED;
}

int get_channel_count(Image::Format p_format) {
	switch (p_format) {
		case Image::FORMAT_R8:
		case Image::FORMAT_RF:
		case Image::FORMAT_RH:
			return 1;
		case Image::FORMAT_RG8:
		case Image::FORMAT_RGF:
		case Image::FORMAT_RGH:
			return 2;
		case Image::FORMAT_RGB8:
		case Image::FORMAT_RGBF:
		case Image::FORMAT_RGBH:
			return 3;
		case Image::FORMAT_RGBA8:
		case Image::FORMAT_RGBAF:
		case Image::FORMAT_RGBAH:
			return 4;
		default:
			return -1;
	}
}

ExrSourcePixelType get_source_pixel_type(Image::Format p_format) {
	switch (p_format) {
		case Image::FORMAT_R8:
		case Image::FORMAT_RG8:
		case Image::FORMAT_RGB8:
		case Image::FORMAT_RGBA8:
			return EXR_SOURCE_BYTE;
		case Image::FORMAT_RH:
		case Image::FORMAT_RGH:
		case Image::FORMAT_RGBH:
		case Image::FORMAT_RGBAH:
			return EXR_SOURCE_HALF;
		case Image::FORMAT_RF:
		case Image::FORMAT_RGF:
		case Image::FORMAT_RGBF:
		case Image::FORMAT_RGBAF:
			return EXR_SOURCE_FLOAT;
		default:
			return EXR_SOURCE_UNSUPPORTED;
	}
}

int get_target_pixel_type(Image::Format p_format) {
	switch (get_source_pixel_type(p_format)) {
		case EXR_SOURCE_BYTE:
		case EXR_SOURCE_HALF:
			return EXR_PIXEL_TYPE_HALF;
		case EXR_SOURCE_FLOAT:
			return EXR_PIXEL_TYPE_FLOAT;
		default:
			return -1;
	}
}

int get_pixel_type_size(int p_pixel_type) {
	switch (p_pixel_type) {
		case EXR_PIXEL_TYPE_HALF:
			return 2;
		case EXR_PIXEL_TYPE_FLOAT:
			return 4;
		default:
			return -1;
	}
}

Vector<uint8_t> save_exr_buffer(const Ref<Image> &p_img, bool p_grayscale) {
	ERR_FAIL_COND_V(p_img.is_null() || p_img->is_empty(), Vector<uint8_t>());
	const Image::Format format = p_img->get_format();
	if (!is_supported_format(format)) {
		ERR_PRINT("Image format not supported for saving as EXR. Consider saving as PNG.");
		return Vector<uint8_t>();
	}
	const int channel_count = get_channel_count(format);
	ERR_FAIL_COND_V(p_grayscale && channel_count != 1, Vector<uint8_t>());

	const ExrSourcePixelType source_type = get_source_pixel_type(format);
	const int target_type = get_target_pixel_type(format);
	const int target_size = get_pixel_type_size(target_type);
	const int source_size = source_type == EXR_SOURCE_BYTE ? 1 : (source_type == EXR_SOURCE_HALF ? 2 : 4);
	const int width = p_img->get_width();
	const int height = p_img->get_height();
	const int64_t pixel_count = int64_t(width) * height;
	const Vector<uint8_t> data = p_img->get_data();
	ERR_FAIL_COND_V(data.size() < pixel_count * channel_count * source_size, Vector<uint8_t>());
	const uint8_t *src = data.ptr();

	static const char *const names[4] = { "R", "G", "B", "A" };
	// One plane per channel, taken in R, G, B, A order and listed from the
	// back, so that the file's list reads A, B, G, R.
	Vector<uint8_t> planes[4];
	unsigned char *plane_ptrs[4] = {};
	EXRChannelInfo channel_infos[4];
	int pixel_types[4];
	int requested_pixel_types[4];
	memset(channel_infos, 0, sizeof(channel_infos));
	for (int c = 0; c < channel_count; c++) {
		planes[c].resize(pixel_count * target_size);
		uint8_t *dst = planes[c].ptrw();
		for (int64_t p = 0; p < pixel_count; p++) {
			const uint8_t *value = src + (p * channel_count + c) * source_size;
			if (source_type == EXR_SOURCE_BYTE) {
				const uint16_t h = float_to_half(*value / 255.0f);
				memcpy(dst + p * 2, &h, 2);
			} else {
				memcpy(dst + p * target_size, value, target_size);
			}
		}
		const int position = channel_count - 1 - c;
		plane_ptrs[position] = dst;
		strcpy(channel_infos[position].name, p_grayscale ? "Y" : names[c]);
		pixel_types[position] = target_type;
		requested_pixel_types[position] = target_type;
	}

	EXRImage image;
	InitEXRImage(&image);
	image.images = plane_ptrs;
	image.num_channels = channel_count;
	image.width = width;
	image.height = height;

	EXRHeader header;
	InitEXRHeader(&header);
	header.num_channels = channel_count;
	header.channels = channel_infos;
	header.pixel_types = pixel_types;
	header.requested_pixel_types = requested_pixel_types;
	header.compression_type = TINYEXR_COMPRESSIONTYPE_PIZ;

	unsigned char *mem = nullptr;
	const char *err = nullptr;
	const size_t bytes = SaveEXRImageToMemory(&image, &header, &mem, &err);
	if (err) {
		const bool failed = err[0] != 0;
		FreeEXRErrorMessage(err);
		if (failed) {
			free(mem);
			return Vector<uint8_t>();
		}
	}
	Vector<uint8_t> result;
	if (mem && bytes > 0) {
		result.resize(bytes);
		memcpy(result.ptrw(), mem, bytes);
	}
	free(mem);
	return result;
}

Error save_exr(const String &p_path, const Ref<Image> &p_img, bool p_grayscale) {
	const Vector<uint8_t> buffer = save_exr_buffer(p_img, p_grayscale);
	if (buffer.is_empty()) {
		ERR_PRINT("Saving EXR failed.");
		return ERR_FILE_CANT_WRITE;
	}
	Ref<FileAccess> ref = FileAccess::open(p_path, FileAccess::WRITE);
	ERR_FAIL_COND_V(ref.is_null(), ERR_FILE_CANT_WRITE);
	ref->store_buffer(buffer.ptr(), buffer.size());
	return OK;
}
