#include "modules/jpg/image_loader_libjpeg_turbo.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/image_codec_utils.h"

#include <turbojpeg.h>

#include <cstring>

int jpeg_frame_precision(const uint8_t *p_buffer, int p_buffer_len) {
	if (p_buffer == nullptr || p_buffer_len < 4 || p_buffer[0] != 0xFF || p_buffer[1] != 0xD8) {
		return 0;
	}
	int pos = 2;
	while (pos + 1 < p_buffer_len) {
		if (p_buffer[pos] != 0xFF) {
			return 0;
		}
		const uint8_t marker = p_buffer[pos + 1];
		if (marker == 0xFF) {
			pos++; // fill byte
			continue;
		}
		pos += 2;
		if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
			continue; // no length field
		}
		if (marker == 0xDA || marker == 0xD9 || pos + 1 >= p_buffer_len) {
			return 0; // scan or end before any frame header
		}
		const int length = (p_buffer[pos] << 8) | p_buffer[pos + 1];
		const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
		if (frame) {
			return (length >= 3 && pos + 2 < p_buffer_len) ? p_buffer[pos + 2] : 0;
		}
		if (length < 2) {
			return 0;
		}
		pos += length;
	}
	return 0;
}

// CMYK as the library delivers it from Adobe files is inverted (0 is full
// ink), so each colour channel scaled by the K channel is the RGB value.
static void cmyk_inverted_to_rgb8(const uint8_t *p_cmyk, uint8_t *r_rgb, int64_t p_pixel_count) {
	for (int64_t i = 0; i < p_pixel_count; i++) {
		const uint32_t k = p_cmyk[3];
		for (int c = 0; c < 3; c++) {
			r_rgb[c] = uint8_t((p_cmyk[c] * k + 127) / 255);
		}
		p_cmyk += 4;
		r_rgb += 3;
	}
}

Error jpeg_turbo_load_image_from_buffer(Image *p_image, const uint8_t *p_buffer, int p_buffer_len) {
	if (p_buffer_len <= 0) {
		return ERR_FILE_CORRUPT;
	}
	// This library build decodes 8-bit samples only; 12 and 16-bit files are
	// recognised from their frame header.
	if (jpeg_frame_precision(p_buffer, p_buffer_len) >= 9) {
		return ERR_UNAVAILABLE;
	}

	tjhandle tj_instance = tjInitDecompress();
	if (tj_instance == nullptr) {
		return FAILED;
	}

	int width = 0;
	int height = 0;
	int subsamp = 0;
	int colorspace = 0;
	if (tjDecompressHeader3(tj_instance, p_buffer, (unsigned long)p_buffer_len, &width, &height, &subsamp, &colorspace) < 0) {
		tjDestroy(tj_instance);
		return ERR_FILE_CORRUPT;
	}

	// Sizes no Image can hold are refused before allocating.
	if (width <= 0 || height <= 0 || width > Image::MAX_WIDTH || height > Image::MAX_HEIGHT || int64_t(width) * height > Image::MAX_PIXELS) {
		tjDestroy(tj_instance);
		return ERR_FILE_CORRUPT;
	}

	const bool gray = colorspace == TJCS_GRAY;
	const Image::Format format = gray ? Image::FORMAT_L8 : Image::FORMAT_RGB8;
	const int64_t pixel_count = int64_t(width) * height;

	Vector<uint8_t> data;
	if (data.resize(pixel_count * (gray ? 1 : 3)) != OK) {
		tjDestroy(tj_instance);
		return ERR_OUT_OF_MEMORY;
	}

	if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
		// The library cannot turn these into RGB itself: take its CMYK and
		// convert that.
		Vector<uint8_t> cmyk;
		if (cmyk.resize(pixel_count * 4) != OK) {
			tjDestroy(tj_instance);
			return ERR_OUT_OF_MEMORY;
		}
		if (tjDecompress2(tj_instance, p_buffer, (unsigned long)p_buffer_len, cmyk.ptrw(), width, 0, height, TJPF_CMYK, 0) < 0) {
			tjDestroy(tj_instance);
			return ERR_FILE_CORRUPT;
		}
		cmyk_inverted_to_rgb8(cmyk.ptr(), data.ptrw(), pixel_count);
	} else if (tjDecompress2(tj_instance, p_buffer, (unsigned long)p_buffer_len, data.ptrw(), width, 0, height, gray ? TJPF_GRAY : TJPF_RGB, 0) < 0) {
		tjDestroy(tj_instance);
		return ERR_FILE_CORRUPT;
	}
	tjDestroy(tj_instance);

	p_image->set_data(width, height, false, format, data);
	return OK;
}

Error ImageLoaderLibJPEGTurbo::load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	const uint64_t src_image_len = f->get_length();
	ERR_FAIL_COND_V(src_image_len == 0, ERR_FILE_CORRUPT);
	Vector<uint8_t> src_image;
	Error err = read_image_file_bytes(f, src_image_len, src_image);
	if (err) {
		return err;
	}
	return jpeg_turbo_load_image_from_buffer(p_image.ptr(), src_image.ptr(), int(src_image_len));
}

void ImageLoaderLibJPEGTurbo::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("jpg");
	p_extensions->push_back("jpeg");
}

static Ref<Image> _jpeg_turbo_mem_loader_func(const uint8_t *p_png, int p_size) {
	Ref<Image> img;
	img.instantiate();
	Error err = jpeg_turbo_load_image_from_buffer(img.ptr(), p_png, p_size);
	ERR_FAIL_COND_V(err, Ref<Image>());
	return img;
}

static Vector<uint8_t> _jpeg_turbo_buffer_save_func(const Ref<Image> &p_img, float p_quality) {
	Vector<uint8_t> output;
	ERR_FAIL_COND_V(p_img.is_null() || p_img->is_empty(), output);

	Ref<Image> image = p_img->duplicate(false);
	if (image->is_compressed()) {
		Error error = image->decompress();
		ERR_FAIL_COND_V_MSG(error != OK, output, "Couldn't decompress image.");
	}
	if (image->get_format() != Image::FORMAT_RGB8) {
		image = image->duplicate(false);
		image->convert(Image::FORMAT_RGB8);
	}

	tjhandle tj_instance = tjInitCompress();
	ERR_FAIL_COND_V_MSG(tj_instance == nullptr, output, "Couldn't create tjhandle");

	// The library takes quality 1 to 100.
	const int quality = int(p_quality * 100);
	if (quality < 1 || quality > 100) {
		tjDestroy(tj_instance);
		ERR_FAIL_V_MSG(output, "Couldn't set jpg quality");
	}

	unsigned char *jpeg_buffer = nullptr;
	unsigned long jpeg_size = 0;
	const Vector<uint8_t> pixels = image->get_data();
	const int result = tjCompress2(tj_instance, pixels.ptr(), image->get_width(), 0, image->get_height(), TJPF_RGB, &jpeg_buffer, &jpeg_size, TJSAMP_420, quality, 0);
	tjDestroy(tj_instance);
	if (result < 0) {
		tjFree(jpeg_buffer);
		ERR_FAIL_V_MSG(output, "Couldn't compress jpg");
	}
	if (output.resize(jpeg_size) == OK) {
		memcpy(output.ptrw(), jpeg_buffer, jpeg_size);
	}
	tjFree(jpeg_buffer);
	return output;
}

static Error _jpeg_turbo_save_func(const String &p_path, const Ref<Image> &p_img, float p_quality) {
	Vector<uint8_t> data = _jpeg_turbo_buffer_save_func(p_img, p_quality);
	ERR_FAIL_COND_V(data.size() == 0, FAILED);

	Error err;
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::WRITE, &err);
	ERR_FAIL_COND_V_MSG(err, err, vformat("Can't save JPG at path: '%s'.", p_path));
	ERR_FAIL_COND_V_MSG(!file->store_buffer(data.ptr(), data.size()), FAILED, "Failed writing jpg to file");
	return OK;
}

ImageLoaderLibJPEGTurbo::ImageLoaderLibJPEGTurbo() {
	Image::_jpg_mem_loader_func = _jpeg_turbo_mem_loader_func;
	Image::save_jpg_func = _jpeg_turbo_save_func;
	Image::save_jpg_buffer_func = _jpeg_turbo_buffer_save_func;
}
