#include "modules/bmp/image_loader_bmp.h"

#include "core/error/error_macros.h"
#include "core/io/file_access_memory.h"

#include <cstring>

static uint8_t get_mask_width(uint16_t p_mask) {
	uint8_t count = 0;
	while (p_mask) {
		count += p_mask & 1;
		p_mask >>= 1;
	}
	return count;
}

// The bits of p_mask moved down by p_shift; masks that do not fit the
// assumed layout give 0 rather than an out-of-range shift.
static uint16_t _field(uint16_t p_pixel, uint16_t p_mask, uint8_t p_shift) {
	return p_shift >= 16 ? 0 : uint16_t((p_pixel & p_mask) >> p_shift);
}

// A colour channel scaled to 0..255; an empty channel reads as 0.
static uint8_t _scale_channel(uint16_t p_value, float p_max) {
	if (p_max <= 0) {
		return 0;
	}
	const float v = (p_value & 0xFF) * 255 / p_max + 0.5f;
	return v >= 255 ? 255 : uint8_t(v);
}

Error ImageLoaderBMP::convert_to_image(Ref<Image> p_image, const uint8_t *p_buffer, uint64_t p_buffer_len, const uint8_t *p_color_buffer, uint32_t color_table_size, const bmp_header_s &p_header) {
	if (p_buffer == nullptr || p_buffer_len == 0) {
		return FAILED;
	}
	const uint32_t width = p_header.bmp_info_header.bmp_width;
	const uint32_t height = p_header.bmp_info_header.bmp_height;
	const uint32_t bits_per_pixel = p_header.bmp_info_header.bmp_bit_count;

	const uint64_t pixel_count = uint64_t(width) * height;
	uint64_t data_len = pixel_count;
	ERR_FAIL_COND_V_MSG(data_len == 0, ERR_BUG, "Couldn't parse the BMP image data.");

	// Rows are padded to whole 32-bit words. The last file row must end inside
	// the data; offsets saturate instead of wrapping for huge sizes.
	const uint64_t line_width = ((uint64_t(width) * bits_per_pixel + 7) / 8 + 3) & ~uint64_t(3);
	const uint64_t end_buffer = p_buffer_len;
	const uint64_t line = (height - 1) > end_buffer / line_width ? end_buffer : line_width * (height - 1);
	ERR_FAIL_COND_V(line + line_width > end_buffer, ERR_FILE_CORRUPT);

	// Sizes no Image can hold are refused before allocating.
	ERR_FAIL_COND_V(width > uint32_t(Image::MAX_WIDTH) || height > uint32_t(Image::MAX_HEIGHT) || pixel_count > uint64_t(Image::MAX_PIXELS), ERR_INVALID_DATA);
	if (bits_per_pixel > 8) {
		data_len *= 4;
	}

	Vector<uint8_t> data;
	Error err = data.resize(data_len);
	if (err) {
		return err;
	}
	uint8_t *write_buffer = data.ptrw();

	const bmp_header_s::bmp_bitfield_s &bf = p_header.bmp_bitfield;
	uint64_t index = 0;
	const uint8_t *line_ptr = p_buffer + line;
	for (uint64_t i = 0; i < height; i++) {
		for (uint64_t j = 0; j < width; j++) {
			switch (bits_per_pixel) {
				case 1:
				case 2:
				case 4: {
					const uint32_t per_byte = 8 / bits_per_pixel;
					const uint8_t byte = line_ptr[j / per_byte];
					const uint32_t shift = 8 - bits_per_pixel * ((j % per_byte) + 1);
					write_buffer[index++] = (byte >> shift) & ((1 << bits_per_pixel) - 1);
				} break;
				case 8:
					write_buffer[index++] = line_ptr[j];
					break;
				case 16: {
					const uint16_t rgb = uint16_t(line_ptr[j * 2] | (line_ptr[j * 2 + 1] << 8));
					write_buffer[index + 0] = _scale_channel(_field(rgb, bf.red_mask, bf.red_offset), bf.red_max);
					write_buffer[index + 1] = _scale_channel(_field(rgb, bf.green_mask, bf.green_offset), bf.green_max);
					write_buffer[index + 2] = _scale_channel(rgb & bf.blue_mask, bf.blue_max);
					if (bf.alpha_mask_width == 0) {
						write_buffer[index + 3] = 0xff;
					} else {
						// Any alpha width scales to 0..255; one bit gives 0 or 255.
						const uint32_t alpha = _field(rgb, bf.alpha_mask, bf.alpha_offset);
						write_buffer[index + 3] = uint8_t(MIN(alpha * 255 / ((1u << bf.alpha_mask_width) - 1), 255u));
					}
					index += 4;
				} break;
				case 24:
					write_buffer[index + 0] = line_ptr[j * 3 + 2];
					write_buffer[index + 1] = line_ptr[j * 3 + 1];
					write_buffer[index + 2] = line_ptr[j * 3 + 0];
					write_buffer[index + 3] = 0xff;
					index += 4;
					break;
				case 32:
					write_buffer[index + 0] = line_ptr[j * 4 + 2];
					write_buffer[index + 1] = line_ptr[j * 4 + 1];
					write_buffer[index + 2] = line_ptr[j * 4 + 0];
					write_buffer[index + 3] = line_ptr[j * 4 + 3];
					index += 4;
					break;
			}
		}
		if (i + 1 < height) {
			line_ptr -= line_width;
		}
	}

	if (p_color_buffer == nullptr || color_table_size == 0) {
		p_image->set_data(width, height, false, Image::FORMAT_RGBA8, data);
		return OK;
	}

	// Indexed: every index is below the table size (2^bits entries).
	uint8_t palette[256 * 4];
	for (uint32_t i = 0; i < color_table_size && i < 256; i++) {
		palette[i * 4 + 0] = p_color_buffer[i * 4 + 2];
		palette[i * 4 + 1] = p_color_buffer[i * 4 + 1];
		palette[i * 4 + 2] = p_color_buffer[i * 4 + 0];
		palette[i * 4 + 3] = 0xff;
	}
	Vector<uint8_t> extended;
	err = extended.resize(pixel_count * 4);
	if (err) {
		return err;
	}
	uint8_t *out = extended.ptrw();
	for (uint64_t i = 0; i < pixel_count; i++) {
		memcpy(&out[i * 4], &palette[write_buffer[i] * 4], 4);
	}
	p_image->set_data(width, height, false, Image::FORMAT_RGBA8, extended);
	return OK;
}

Error ImageLoaderBMP::load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	bmp_header_s bmp_header;
	const uint64_t file_length = f->get_length();
	if (file_length <= BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_MIN_SIZE) {
		return ERR_INVALID_DATA;
	}
	bmp_header.bmp_file_header.bmp_signature = f->get_16();
	if (bmp_header.bmp_file_header.bmp_signature != BITMAP_SIGNATURE) {
		return ERR_INVALID_DATA;
	}
	const String path = f->get_path();

	bmp_header.bmp_file_header.bmp_file_size = f->get_32();
	bmp_header.bmp_file_header.bmp_file_padding = f->get_32();
	bmp_header.bmp_file_header.bmp_file_offset = f->get_32();

	bmp_header.bmp_info_header.bmp_header_size = f->get_32();
	ERR_FAIL_COND_V_MSG(bmp_header.bmp_info_header.bmp_header_size < BITMAP_INFO_HEADER_MIN_SIZE, ERR_FILE_CORRUPT,
			vformat("Couldn't parse the BMP info header. The file is likely corrupt: %s", path));

	bmp_header.bmp_info_header.bmp_width = f->get_32();
	bmp_header.bmp_info_header.bmp_height = f->get_32();
	bmp_header.bmp_info_header.bmp_planes = f->get_16();
	ERR_FAIL_COND_V_MSG(bmp_header.bmp_info_header.bmp_planes != 1, ERR_FILE_CORRUPT,
			vformat("Couldn't parse the BMP planes. The file is likely corrupt: %s", path));

	bmp_header.bmp_info_header.bmp_bit_count = f->get_16();
	bmp_header.bmp_info_header.bmp_compression = f->get_32();
	bmp_header.bmp_info_header.bmp_size_image = f->get_32();
	bmp_header.bmp_info_header.bmp_pixels_per_meter_x = f->get_32();
	bmp_header.bmp_info_header.bmp_pixels_per_meter_y = f->get_32();
	bmp_header.bmp_info_header.bmp_colors_used = f->get_32();
	bmp_header.bmp_info_header.bmp_important_colors = f->get_32();

	switch (bmp_header.bmp_info_header.bmp_compression) {
		case BI_RLE8:
		case BI_RLE4:
		case BI_CMYKRLE8:
		case BI_CMYKRLE4:
			ERR_FAIL_V_MSG(ERR_UNAVAILABLE, vformat("RLE compressed BMP files are not yet supported: %s", path));
		case BI_BITFIELDS: {
			bmp_header_s::bmp_bitfield_s &bf = bmp_header.bmp_bitfield;
			bf.red_mask = uint16_t(f->get_32());
			bf.green_mask = uint16_t(f->get_32());
			bf.blue_mask = uint16_t(f->get_32());
			bf.alpha_mask = uint16_t(f->get_32());
			bf.red_mask_width = get_mask_width(bf.red_mask);
			bf.green_mask_width = get_mask_width(bf.green_mask);
			bf.blue_mask_width = get_mask_width(bf.blue_mask);
			bf.alpha_mask_width = get_mask_width(bf.alpha_mask);
			bf.alpha_offset = bf.red_mask_width + bf.green_mask_width + bf.blue_mask_width;
			bf.red_offset = bf.green_mask_width + bf.blue_mask_width;
			bf.green_offset = bf.blue_mask_width;
			bf.red_max = float((1 << bf.red_mask_width) - 1);
			bf.green_max = float((1 << bf.green_mask_width) - 1);
			bf.blue_max = float((1 << bf.blue_mask_width) - 1);
		} break;
		default:
			break;
	}

	const uint16_t bits = bmp_header.bmp_info_header.bmp_bit_count;
	if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
		ERR_FAIL_V_MSG(ERR_UNAVAILABLE, vformat("Unsupported BMP bit depth %d: %s", bits, path));
	}

	// The colour table is always read in full; bytes past the file's end read as 0.
	f->seek(BITMAP_FILE_HEADER_SIZE + uint64_t(bmp_header.bmp_info_header.bmp_header_size));
	uint32_t color_table_size = 0;
	Vector<uint8_t> bmp_color_table;
	if (bits <= 8) {
		color_table_size = 1u << bits;
		Error err = bmp_color_table.resize_initialized(color_table_size * 4);
		if (err) {
			return err;
		}
		f->get_buffer(bmp_color_table.ptrw(), color_table_size * 4);
	}

	// Only pixel bytes that are really in the file are decoded.
	const uint32_t offset = bmp_header.bmp_file_header.bmp_file_offset;
	const uint32_t file_size = bmp_header.bmp_file_header.bmp_file_size;
	ERR_FAIL_COND_V_MSG(file_size < offset || offset > file_length, ERR_FILE_CORRUPT, vformat("BMP pixel data lies outside the file: %s", path));
	const uint64_t bmp_buffer_size = MIN(uint64_t(file_size), file_length) - offset;

	f->seek(offset);
	Vector<uint8_t> bmp_buffer;
	Error err = bmp_buffer.resize(bmp_buffer_size);
	if (err) {
		return err;
	}
	if (bmp_buffer_size) {
		f->get_buffer(bmp_buffer.ptrw(), bmp_buffer_size);
	}

	return convert_to_image(p_image, bmp_buffer.ptr(), bmp_buffer_size, bits <= 8 ? bmp_color_table.ptr() : nullptr, color_table_size, bmp_header);
}

void ImageLoaderBMP::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("bmp");
}

static Ref<Image> _bmp_mem_loader_func(const uint8_t *p_bmp, int p_size) {
	Ref<FileAccessMemory> memfile;
	memfile.instantiate();
	Error open_memfile_error = memfile->open_custom(p_bmp, p_size);
	ERR_FAIL_COND_V_MSG(open_memfile_error, Ref<Image>(), "Could not create memfile for BMP image buffer.");

	Ref<Image> img;
	img.instantiate();
	Ref<ImageLoaderBMP> loader;
	loader.instantiate();
	Error load_error = loader->load_image(img, memfile, ImageFormatLoader::FLAG_NONE, 1.0f);
	ERR_FAIL_COND_V_MSG(load_error, Ref<Image>(), "Failed to load BMP image.");
	return img;
}

ImageLoaderBMP::ImageLoaderBMP() {
	Image::_bmp_mem_loader_func = _bmp_mem_loader_func;
}
