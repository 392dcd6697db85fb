#include "modules/bcdec/image_decompress_bcdec.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "modules/bcdec/bc_blocks.h"
#include "modules/bcdec/block_level_decode.h"

void decompress_image(BCdecFormat p_format, const void *p_src, void *p_dst, uint64_t p_width, uint64_t p_height) {
	const uint8_t *src = (const uint8_t *)p_src;
	uint8_t *dst = (uint8_t *)p_dst;
	switch (p_format) {
		case BCdec_BC1:
			_decompress_level<bcdec_bc1, 8, 4>(p_width, p_height, src, dst);
			break;
		case BCdec_BC2:
			_decompress_level<bcdec_bc2, 16, 4>(p_width, p_height, src, dst);
			break;
		case BCdec_BC3:
			_decompress_level<bcdec_bc3, 16, 4>(p_width, p_height, src, dst);
			break;
		case BCdec_BC4:
			_decompress_level<bcdec_bc4, 8, 1>(p_width, p_height, src, dst);
			break;
		case BCdec_BC5:
			_decompress_level<bcdec_bc5, 16, 2>(p_width, p_height, src, dst);
			break;
		case BCdec_BC6U:
			_decompress_level<bcdec_bc6h_half_u, 16, 6, 2>(p_width, p_height, src, dst);
			break;
		case BCdec_BC6S:
			_decompress_level<bcdec_bc6h_half_s, 16, 6, 2>(p_width, p_height, src, dst);
			break;
		case BCdec_BC7:
			_decompress_level<bcdec_bc7, 16, 4>(p_width, p_height, src, dst);
			break;
	}
}

void image_decompress_bcdec(Image *p_image) {
	const uint64_t start_time = OS::get_singleton() ? OS::get_singleton()->get_ticks_msec() : 0;
	const int width = p_image->get_width();
	const int height = p_image->get_height();
	const Image::Format source_format = p_image->get_format();

	BCdecFormat bcdec_format;
	Image::Format target_format;
	switch (source_format) {
		case Image::FORMAT_DXT1:
			bcdec_format = BCdec_BC1;
			target_format = Image::FORMAT_RGBA8;
			break;
		case Image::FORMAT_DXT3:
			bcdec_format = BCdec_BC2;
			target_format = Image::FORMAT_RGBA8;
			break;
		case Image::FORMAT_DXT5:
		case Image::FORMAT_DXT5_RA_AS_RG:
			bcdec_format = BCdec_BC3;
			target_format = Image::FORMAT_RGBA8;
			break;
		case Image::FORMAT_RGTC_R:
			bcdec_format = BCdec_BC4;
			target_format = Image::FORMAT_R8;
			break;
		case Image::FORMAT_RGTC_RG:
			bcdec_format = BCdec_BC5;
			target_format = Image::FORMAT_RG8;
			break;
		case Image::FORMAT_BPTC_RGBA:
			bcdec_format = BCdec_BC7;
			target_format = Image::FORMAT_RGBA8;
			break;
		case Image::FORMAT_BPTC_RGBF:
			bcdec_format = BCdec_BC6S;
			target_format = Image::FORMAT_RGBH;
			break;
		case Image::FORMAT_BPTC_RGBFU:
			bcdec_format = BCdec_BC6U;
			target_format = Image::FORMAT_RGBH;
			break;
		default:
			ERR_FAIL_MSG("bcdec: Can't decompress unknown format: " + Image::get_format_name(source_format) + ".");
	}

	const bool mipmaps = p_image->has_mipmaps();
	const int mip_count = p_image->get_mipmap_count();
	const Vector<uint8_t> source = p_image->get_data();
	// The blocks must all be there before any is read.
	ERR_FAIL_COND_MSG(source.size() < Image::get_image_data_size(width, height, source_format, mipmaps), "bcdec: Image data is shorter than its blocks.");

	Vector<uint8_t> data;
	ERR_FAIL_COND(data.resize(Image::get_image_data_size(width, height, target_format, mipmaps)) != OK);
	const uint8_t *rb = source.ptr();
	uint8_t *wb = data.ptrw();

	_decompress_levels(width, height, source_format, target_format, mip_count, bcdec_format, rb, wb, [](BCdecFormat p_fmt, const uint8_t *p_s, uint8_t *p_d, int p_w, int p_h) { decompress_image(p_fmt, p_s, p_d, p_w, p_h); });

	p_image->set_data(width, height, mipmaps, target_format, data);
	if (source_format == Image::FORMAT_DXT5_RA_AS_RG) {
		p_image->convert_ra_rgba8_to_rg();
	}

	if (is_print_verbose_enabled()) {
		const uint64_t elapsed = OS::get_singleton() ? OS::get_singleton()->get_ticks_msec() - start_time : 0;
		print_line(vformat("bcdec: Decompression of a %dx%d %s image with %d mipmaps took %d ms.", width, height, Image::get_format_name(source_format), mip_count, elapsed));
	}
}
