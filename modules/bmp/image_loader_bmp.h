#pragma once

#include "core/io/image_loader.h"

#include <cstdint>

// Reads uncompressed Windows bitmaps into RGBA8 images.
class ImageLoaderBMP : public ImageFormatLoader {
	GDCLASS(ImageLoaderBMP, ImageFormatLoader);

	static constexpr unsigned BITMAP_SIGNATURE = 0x4d42;
	static constexpr unsigned BITMAP_FILE_HEADER_SIZE = 14;
	static constexpr unsigned BITMAP_INFO_HEADER_MIN_SIZE = 40;

	enum bmp_compression_s : int {
		BI_RGB = 0x00,
		BI_RLE8 = 0x01,
		BI_RLE4 = 0x02,
		BI_BITFIELDS = 0x03,
		BI_CMYK = 0x0b,
		BI_CMYKRLE8 = 0x0c,
		BI_CMYKRLE4 = 0x0d,
	};

	struct bmp_header_s {
		struct bmp_file_header_s {
			uint16_t bmp_signature = 0;
			uint32_t bmp_file_size = 0;
			uint32_t bmp_file_padding = 0;
			uint32_t bmp_file_offset = 0;
		} bmp_file_header;

		struct bmp_info_header_s {
			uint32_t bmp_header_size = 0;
			uint32_t bmp_width = 0;
			uint32_t bmp_height = 0;
			uint16_t bmp_planes = 0;
			uint16_t bmp_bit_count = 0;
			uint32_t bmp_compression = 0;
			uint32_t bmp_size_image = 0;
			uint32_t bmp_pixels_per_meter_x = 0;
			uint32_t bmp_pixels_per_meter_y = 0;
			uint32_t bmp_colors_used = 0;
			uint32_t bmp_important_colors = 0;
		} bmp_info_header;

		// 16-bit pixel layout: masks, widths, shifts and divisors (alpha, red, green, blue).
		struct bmp_bitfield_s {
			uint16_t alpha_mask = 0x8000;
			uint16_t red_mask = 0x7C00;
			uint16_t green_mask = 0x03E0;
			uint16_t blue_mask = 0x001F;
			uint8_t alpha_mask_width = 1;
			uint8_t red_mask_width = 5;
			uint8_t green_mask_width = 5;
			uint8_t blue_mask_width = 5;
			uint8_t alpha_offset = 15;
			uint8_t red_offset = 10;
			uint8_t green_offset = 5;
			float red_max = 31;
			float green_max = 31;
			float blue_max = 31;
		} bmp_bitfield;
	};

	static Error convert_to_image(Ref<Image> p_image, const uint8_t *p_buffer, uint64_t p_buffer_len, const uint8_t *p_color_buffer, uint32_t color_table_size, const bmp_header_s &p_header);

public:
	Error load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	ImageLoaderBMP();
};
