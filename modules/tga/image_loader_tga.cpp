#include "modules/tga/image_loader_tga.h"

#include "core/error/error_macros.h"
#include "core/io/file_access_memory.h"

#include <cstring>

Error ImageLoaderTGA::decode_tga_rle(const uint8_t *p_compressed_buffer, size_t p_pixel_size, uint8_t *p_uncompressed_buffer, size_t p_output_size, size_t p_input_size) {
	size_t compressed_pos = 0;
	size_t output_pos = 0;

	while (output_pos < p_output_size) {
		if (compressed_pos >= p_input_size) {
			return ERR_PARSE_ERROR;
		}
		const uint8_t c = p_compressed_buffer[compressed_pos++];
		const size_t count = (c & 0x7f) + 1;
		const size_t bytes = count * p_pixel_size;
		if (bytes > p_output_size - output_pos) {
			return ERR_PARSE_ERROR;
		}

		if (c & 0x80) {
			if (p_pixel_size > p_input_size - compressed_pos) {
				return ERR_PARSE_ERROR;
			}
			const uint8_t *value = &p_compressed_buffer[compressed_pos];
			for (size_t i = 0; i < count; i++) {
				memcpy(&p_uncompressed_buffer[output_pos + i * p_pixel_size], value, p_pixel_size);
			}
			compressed_pos += p_pixel_size;
		} else {
			if (bytes > p_input_size - compressed_pos) {
				return ERR_PARSE_ERROR;
			}
			memcpy(&p_uncompressed_buffer[output_pos], &p_compressed_buffer[compressed_pos], bytes);
			compressed_pos += bytes;
		}
		output_pos += bytes;
	}
	return OK;
}

Error ImageLoaderTGA::convert_to_image(Ref<Image> p_image, const uint8_t *p_buffer, const tga_header_s &p_header, const uint8_t *p_palette, uint32_t p_palette_entries, bool p_is_monochrome, size_t p_input_size) {
	const uint32_t width = p_header.image_width;
	const uint32_t height = p_header.image_height;
	const uint8_t origin = (p_header.image_descriptor & TGA_ORIGIN_MASK) >> TGA_ORIGIN_SHIFT;
	const uint8_t alpha_bits = p_header.image_descriptor & 0x0F;

	// Rows and columns walked from the origin corner, in file order.
	const bool bottom_up = origin == TGA_ORIGIN_BOTTOM_LEFT || origin == TGA_ORIGIN_BOTTOM_RIGHT;
	const bool right_to_left = origin == TGA_ORIGIN_BOTTOM_RIGHT || origin == TGA_ORIGIN_TOP_RIGHT;

	if (p_header.pixel_depth == 8 && !p_is_monochrome && (p_palette == nullptr || p_header.color_map_depth != 24)) {
		return ERR_INVALID_DATA;
	}

	Vector<uint8_t> image_data;
	Error err = image_data.resize(int64_t(width) * height * 4);
	if (err) {
		return err;
	}
	uint8_t *data_w = image_data.ptrw();

	const size_t pixel_size = p_header.pixel_depth >> 3;
	size_t i = 0;
	for (uint32_t row = 0; row < height; row++) {
		const uint32_t y = bottom_up ? height - 1 - row : row;
		for (uint32_t col = 0; col < width; col++) {
			const uint32_t x = right_to_left ? width - 1 - col : col;
			if (i > p_input_size || pixel_size > p_input_size - i) {
				return ERR_PARSE_ERROR;
			}
			const uint8_t *px = &p_buffer[i];
			uint8_t r, g, b, a;
			switch (p_header.pixel_depth) {
				case 8:
					if (p_is_monochrome) {
						r = g = b = px[0];
					} else {
						// An index past the colour map is a damaged file.
						if (px[0] >= p_palette_entries) {
							return ERR_FILE_CORRUPT;
						}
						const uint8_t *entry = &p_palette[px[0] * 3];
						r = entry[2];
						g = entry[1];
						b = entry[0];
					}
					a = 0xff;
					break;
				case 16: {
					const uint16_t w = uint16_t(px[0] | (px[1] << 8));
					r = ((w >> 10) & 0x1F) << 3;
					g = ((w >> 5) & 0x1F) << 3;
					b = (w & 0x1F) << 3;
					a = (alpha_bits == 0 || (w & 0x8000)) ? 0xff : 0;
				} break;
				case 24:
					r = px[2];
					g = px[1];
					b = px[0];
					a = 0xff;
					break;
				default:
					r = px[2];
					g = px[1];
					b = px[0];
					a = px[3];
					break;
			}
			uint8_t *out = &data_w[(size_t(y) * width + x) * 4];
			out[0] = r;
			out[1] = g;
			out[2] = b;
			out[3] = a;
			i += pixel_size;
		}
	}

	p_image->initialize_data(width, height, false, Image::FORMAT_RGBA8, image_data);
	return OK;
}

Error ImageLoaderTGA::load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	const int64_t src_image_len = f->get_length();
	ERR_FAIL_COND_V(src_image_len == 0, ERR_FILE_CORRUPT);
	ERR_FAIL_COND_V(src_image_len < (int64_t)sizeof(tga_header_s), ERR_FILE_CORRUPT);

	tga_header_s tga_header;
	tga_header.id_length = f->get_8();
	tga_header.color_map_type = f->get_8();
	tga_header.image_type = f->get_8();
	tga_header.first_color_entry = f->get_16();
	tga_header.color_map_length = f->get_16();
	tga_header.color_map_depth = f->get_8();
	tga_header.x_origin = f->get_16();
	tga_header.y_origin = f->get_16();
	tga_header.image_width = f->get_16();
	tga_header.image_height = f->get_16();
	tga_header.pixel_depth = f->get_8();
	tga_header.image_descriptor = f->get_8();

	const bool is_encoded = tga_header.image_type == TGA_TYPE_RLE_INDEXED || tga_header.image_type == TGA_TYPE_RLE_RGB || tga_header.image_type == TGA_TYPE_RLE_MONOCHROME;
	const bool has_color_map = tga_header.image_type == TGA_TYPE_RLE_INDEXED || tga_header.image_type == TGA_TYPE_INDEXED;
	const bool is_monochrome = tga_header.image_type == TGA_TYPE_RLE_MONOCHROME || tga_header.image_type == TGA_TYPE_MONOCHROME;

	Error err = OK;
	if (tga_header.image_type == TGA_TYPE_NO_DATA) {
		err = FAILED;
	}

	uint64_t color_map_size = 0;
	if (has_color_map) {
		if (tga_header.color_map_length > 256 || tga_header.color_map_depth != 24 || tga_header.color_map_type != 1) {
			err = FAILED;
		}
		color_map_size = uint64_t(tga_header.color_map_depth >> 3) * tga_header.color_map_length;
	} else if (tga_header.color_map_type) {
		err = FAILED;
	}

	if (uint64_t(f->get_length() - f->get_position()) < uint64_t(tga_header.id_length) + color_map_size) {
		err = FAILED;
	}
	if (tga_header.image_width == 0 || tga_header.image_height == 0) {
		err = FAILED;
	}
	if (tga_header.pixel_depth != 8 && tga_header.pixel_depth != 16 && tga_header.pixel_depth != 24 && tga_header.pixel_depth != 32) {
		err = FAILED;
	}
	if (err != OK) {
		return err;
	}

	f->seek(f->get_position() + tga_header.id_length);

	Vector<uint8_t> palette;
	if (has_color_map) {
		err = palette.resize(color_map_size);
		if (err) {
			return err;
		}
		f->get_buffer(palette.ptrw(), color_map_size);
	}

	const uint64_t buffer_size = f->get_length() - f->get_position();
	Vector<uint8_t> src_image;
	err = src_image.resize(buffer_size);
	if (err) {
		return err;
	}
	f->get_buffer(src_image.ptrw(), buffer_size);

	const size_t pixel_size = tga_header.pixel_depth >> 3;
	const uint64_t pixel_count = uint64_t(tga_header.image_width) * tga_header.image_height;
	const uint64_t uncompressed_size = pixel_count * pixel_size;

	// A pixel count no Image can hold is refused before any allocation.
	if (pixel_count > uint64_t(Image::MAX_PIXELS)) {
		return ERR_INVALID_DATA;
	}

	const uint8_t *palette_ptr = has_color_map ? palette.ptr() : nullptr;
	const uint32_t palette_entries = has_color_map ? tga_header.color_map_length : 0;
	if (is_encoded) {
		// Each packet yields at most 128 pixels from at least 1 + pixel size
		// bytes: input shorter than that cannot fill the image.
		if ((pixel_count + 127) / 128 * (1 + pixel_size) > buffer_size) {
			return ERR_PARSE_ERROR;
		}
		Vector<uint8_t> uncompressed;
		err = uncompressed.resize(uncompressed_size);
		if (err) {
			return err;
		}
		err = decode_tga_rle(src_image.ptr(), pixel_size, uncompressed.ptrw(), uncompressed_size, buffer_size);
		if (err != OK) {
			return err;
		}
		return convert_to_image(p_image, uncompressed.ptr(), tga_header, palette_ptr, palette_entries, is_monochrome, uncompressed_size);
	}
	if (uncompressed_size > buffer_size) {
		return ERR_PARSE_ERROR;
	}
	return convert_to_image(p_image, src_image.ptr(), tga_header, palette_ptr, palette_entries, is_monochrome, buffer_size);
}

void ImageLoaderTGA::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("tga");
}

static Ref<Image> _tga_mem_loader_func(const uint8_t *p_tga, int p_size) {
	Ref<FileAccessMemory> memfile;
	memfile.instantiate();
	Error open_memfile_error = memfile->open_custom(p_tga, p_size);
	ERR_FAIL_COND_V_MSG(open_memfile_error, Ref<Image>(), "Could not create memfile for TGA image buffer.");

	Ref<Image> img;
	img.instantiate();
	Ref<ImageLoaderTGA> loader;
	loader.instantiate();
	Error load_error = loader->load_image(img, memfile, ImageFormatLoader::FLAG_NONE, 1.0f);
	ERR_FAIL_COND_V_MSG(load_error, Ref<Image>(), "Failed to load TGA image.");
	return img;
}

ImageLoaderTGA::ImageLoaderTGA() {
	Image::_tga_mem_loader_func = _tga_mem_loader_func;
}
