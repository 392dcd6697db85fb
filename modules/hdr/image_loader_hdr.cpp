#include "modules/hdr/image_loader_hdr.h"

#include "core/error/error_macros.h"
#include "core/math/color.h"

#include <cmath>
#include <cstring>

// The pixel bytes of the file with a read position; reads past the end fail.
struct HDRSource {
	const uint8_t *data = nullptr;
	uint64_t size = 0;
	uint64_t pos = 0;

	bool get_8(uint8_t &r_byte) {
		if (pos >= size) {
			return false;
		}
		r_byte = data[pos++];
		return true;
	}
	bool get_buffer(uint8_t *p_dst, uint64_t p_length) {
		if (p_length > size - pos) {
			return false;
		}
		memcpy(p_dst, data + pos, p_length);
		pos += p_length;
		return true;
	}
};

// Decodes one run-length scanline channel by channel into p_row (4 bytes per pixel).
static Error _decode_rle_scanline(HDRSource &p_src, int p_width, uint8_t *p_row) {
	for (int i = 0; i < 4; i++) {
		int ptr = 0;
		while (ptr < p_width) {
			uint8_t count_byte;
			ERR_FAIL_COND_V_MSG(!p_src.get_8(count_byte), ERR_FILE_CORRUPT, "HDR pixel data ends early.");
			int count = count_byte;
			if (count > 128) {
				// A run of one value.
				count -= 128;
				uint8_t z;
				ERR_FAIL_COND_V_MSG(count > p_width - ptr || !p_src.get_8(z), ERR_FILE_CORRUPT, "Run passes the end of the scanline, corrupt HDR.");
				for (int j = 0; j < count; j++) {
					p_row[(ptr++) * 4 + i] = z;
				}
			} else {
				// Literal bytes; a count of 0 would never advance.
				ERR_FAIL_COND_V_MSG(count == 0 || count > p_width - ptr, ERR_FILE_CORRUPT, "Literal passes the end of the scanline, corrupt HDR.");
				for (int j = 0; j < count; j++) {
					ERR_FAIL_COND_V_MSG(!p_src.get_8(p_row[(ptr++) * 4 + i]), ERR_FILE_CORRUPT, "HDR pixel data ends early.");
				}
			}
		}
	}
	return OK;
}

Error ImageLoaderHDR::load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	String header = f->get_token();
	ERR_FAIL_COND_V_MSG(header != "#?RADIANCE" && header != "#?RGBE", ERR_FILE_UNRECOGNIZED, "Unsupported header information in HDR: " + header + ".");

	while (true) {
		String line = f->get_line();
		ERR_FAIL_COND_V(f->eof_reached(), ERR_FILE_UNRECOGNIZED);
		if (line.is_empty()) {
			break;
		}
		if (line.begins_with("FORMAT=")) {
			ERR_FAIL_COND_V_MSG(line != "FORMAT=32-bit_rle_rgbe", ERR_FILE_UNRECOGNIZED, "Only 32-bit_rle_rgbe is supported for HDR files.");
		} else if (!line.begins_with("#")) {
			WARN_PRINT("Ignoring unsupported header information in HDR: " + line + ".");
		}
	}

	String token = f->get_token();
	ERR_FAIL_COND_V(token != "-Y", ERR_FILE_CORRUPT);
	const int64_t height = f->get_token().to_int();
	token = f->get_token();
	ERR_FAIL_COND_V(token != "+X", ERR_FILE_CORRUPT);
	const int64_t width = f->get_line().to_int();

	// Sizes no Image can hold are refused before reading pixels.
	ERR_FAIL_COND_V_MSG(width <= 0 || height <= 0 || width > Image::MAX_WIDTH || height > Image::MAX_HEIGHT || width * height > Image::MAX_PIXELS, ERR_FILE_CORRUPT,
			vformat("Invalid HDR image size: %dx%d.", width, height));

	// Every scanline takes at least 4 bytes per pixel when flat, or a 4-byte
	// marker and 2 bytes per 128-pixel packet per channel when run-length
	// encoded; a file too short for that cannot hold the image.
	const bool flat = width < 8 || width > 0x7fff;
	const uint64_t min_row_bytes = flat ? uint64_t(width) * 4 : 4 + 4 * 2 * uint64_t((width + 127) / 128);
	const uint64_t remaining = f->get_length() - f->get_position();
	ERR_FAIL_COND_V_MSG(min_row_bytes * uint64_t(height) > remaining, ERR_FILE_CORRUPT, "HDR pixel data is shorter than the image.");

	Vector<uint8_t> file_data;
	Error err = file_data.resize(remaining);
	if (err) {
		return err;
	}
	HDRSource src;
	src.data = file_data.ptr();
	src.size = f->get_buffer(file_data.ptrw(), remaining);

	Vector<uint8_t> imgdata;
	err = imgdata.resize(height * width * 4);
	if (err) {
		return err;
	}
	uint8_t *w = imgdata.ptrw();

	if (flat) {
		ERR_FAIL_COND_V_MSG(!src.get_buffer(w, height * width * 4), ERR_FILE_CORRUPT, "HDR pixel data ends early.");
	} else {
		for (int64_t j = 0; j < height; ++j) {
			uint8_t *row = &w[j * width * 4];
			uint8_t head[4];
			ERR_FAIL_COND_V_MSG(!src.get_buffer(head, 3), ERR_FILE_CORRUPT, "HDR pixel data ends early.");
			if (head[0] != 2 || head[1] != 2 || (head[2] & 0x80)) {
				// A flat scanline: the three bytes are the first pixel's colour.
				row[0] = head[0];
				row[1] = head[1];
				row[2] = head[2];
				ERR_FAIL_COND_V_MSG(!src.get_8(row[3]) || !src.get_buffer(row + 4, (width - 1) * 4), ERR_FILE_CORRUPT, "HDR pixel data ends early.");
			} else {
				ERR_FAIL_COND_V_MSG(!src.get_8(head[3]), ERR_FILE_CORRUPT, "HDR pixel data ends early.");
				const int len = (int(head[2]) << 8) | head[3];
				ERR_FAIL_COND_V_MSG(len != width, ERR_FILE_CORRUPT, "Invalid decoded scanline length, corrupt HDR.");
				err = _decode_rle_scanline(src, int(width), row);
				if (err != OK) {
					return err;
				}
			}
		}
	}

	const bool force_linear = p_flags.has_flag(FLAG_FORCE_LINEAR);
	for (int64_t i = 0; i < width * height; i++) {
		uint8_t *ptr = &w[i * 4];
		const int e = int(ptr[3]) - 128;
		uint32_t word;
		if (!force_linear && e >= -15 && e <= 15) {
			word = (uint32_t(e + 15) << 27) | (uint32_t(ptr[2]) << 19) | (uint32_t(ptr[1]) << 10) | (uint32_t(ptr[0]) << 1);
		} else {
			const float exp = std::pow(2.0f, float(e));
			Color c(ptr[0] * exp / 256.0f, ptr[1] * exp / 256.0f, ptr[2] * exp / 256.0f);
			if (force_linear) {
				c = c.srgb_to_linear();
			}
			word = c.to_rgbe9995();
		}
		ptr[0] = word & 0xFF;
		ptr[1] = (word >> 8) & 0xFF;
		ptr[2] = (word >> 16) & 0xFF;
		ptr[3] = word >> 24;
	}

	p_image->set_data(width, height, false, Image::FORMAT_RGBE9995, imgdata);
	return OK;
}

void ImageLoaderHDR::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("hdr");
}
