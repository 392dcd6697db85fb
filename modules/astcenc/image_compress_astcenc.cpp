#include "modules/astcenc/image_compress_astcenc.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

// The library is linked as a shared object, whose entry points are C symbols.
#define ASTCENC_DYNAMIC_LIBRARY
#include <astcenc.h>

namespace {

const float QUALITY = 60.0f; // The library's medium preset.
const astcenc_swizzle IDENTITY = { ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A };

uint64_t ticks_msec() {
	return OS::get_singleton() ? OS::get_singleton()->get_ticks_msec() : 0;
}

astcenc_type component_type(Image::Format p_format) {
	switch (p_format) {
		case Image::FORMAT_RGBAH:
			return ASTCENC_TYPE_F16;
		case Image::FORMAT_RGBAF:
			return ASTCENC_TYPE_F32;
		default:
			return ASTCENC_TYPE_U8;
	}
}

} // namespace

void _compress_astc(Image *p_image, Image::ASTCFormat p_format) {
	const uint64_t start_time = ticks_msec();
	if (p_image->is_compressed()) {
		return;
	}

	const Image::Format source_format = p_image->get_format();
	const bool is_hdr = source_format >= Image::FORMAT_RF && source_format <= Image::FORMAT_RGBE9995;
	if (source_format >= Image::FORMAT_RH && source_format <= Image::FORMAT_RGBAH) {
		p_image->convert(Image::FORMAT_RGBAH);
	} else if (is_hdr) {
		p_image->convert(Image::FORMAT_RGBAF);
	} else {
		p_image->convert(Image::FORMAT_RGBA8);
	}

	const int block = p_format == Image::ASTC_FORMAT_8x8 ? 8 : 4;
	Image::Format target_format;
	if (p_format == Image::ASTC_FORMAT_8x8) {
		target_format = is_hdr ? Image::FORMAT_ASTC_8x8_HDR : Image::FORMAT_ASTC_8x8;
	} else {
		target_format = is_hdr ? Image::FORMAT_ASTC_4x4_HDR : Image::FORMAT_ASTC_4x4;
	}
	const bool mipmaps = p_image->has_mipmaps();

	const int width = (p_image->get_width() + block - 1) / block * block;
	const int height = (p_image->get_height() + block - 1) / block * block;
	if (width != p_image->get_width() || height != p_image->get_height()) {
		p_image->resize(width, height, Image::INTERPOLATE_BILINEAR);
	}
	print_verbose(vformat("astcenc: Encoding image size %dx%d to format %s%s.", width, height, Image::get_format_name(target_format), mipmaps ? ", with mipmaps" : ""));

	Vector<uint8_t> dest_data;
	dest_data.resize(Image::get_image_data_size(width, height, target_format, mipmaps));
	uint8_t *dest_write = dest_data.ptrw();

	astcenc_config config;
	const astcenc_profile profile = is_hdr ? ASTCENC_PRF_HDR : ASTCENC_PRF_LDR;
	astcenc_error status = astcenc_config_init(profile, block, block, 1, QUALITY, 0, &config);
	ERR_FAIL_COND_MSG(status != ASTCENC_SUCCESS, vformat("astcenc: Configuration initialization failed: %s.", astcenc_get_error_string(status)));

	astcenc_context *context = nullptr;
	status = astcenc_context_alloc(&config, 1, &context);
	ERR_FAIL_COND_MSG(status != ASTCENC_SUCCESS, vformat("astcenc: Context allocation failed: %s.", astcenc_get_error_string(status)));

	const Image::Format source = p_image->get_format();
	const astcenc_type type = component_type(source);
	const int mip_count = mipmaps ? Image::get_image_required_mipmaps(width, height, target_format) : 0;
	const uint8_t *src_data = p_image->ptr();

	for (int i = 0; i <= mip_count; i++) {
		int src_w = 0, src_h = 0;
		const int64_t src_ofs = Image::get_image_mipmap_offset_and_dimensions(width, height, source, i, src_w, src_h);
		const int64_t dst_ofs = Image::get_image_mipmap_offset(width, height, target_format, i);
		if (dst_ofs % 8 != 0) {
			astcenc_context_free(context);
			ERR_FAIL_MSG("astcenc: Mip offset is not a multiple of 8.");
		}
		const size_t dst_len = size_t((src_w + block - 1) / block) * size_t((src_h + block - 1) / block) * 16;

		void *slice = const_cast<uint8_t *>(src_data + src_ofs);
		astcenc_image image;
		image.dim_x = src_w;
		image.dim_y = src_h;
		image.dim_z = 1;
		image.data_type = type;
		image.data = &slice;

		status = astcenc_compress_image(context, &image, &IDENTITY, dest_write + dst_ofs, dst_len, 0);
		ERR_BREAK_MSG(status != ASTCENC_SUCCESS, vformat("astcenc: ASTC image compression failed: %s.", astcenc_get_error_string(status)));
		astcenc_compress_reset(context);
	}
	astcenc_context_free(context);

	p_image->set_data(width, height, mipmaps, target_format, dest_data);
	print_verbose(vformat("astcenc: Encoding took %d ms.", int(ticks_msec() - start_time)));
}

void _decompress_astc(Image *p_image) {
	const uint64_t start_time = ticks_msec();
	const Image::Format format = p_image->get_format();
	int block = 0;
	bool is_hdr = false;
	switch (format) {
		case Image::FORMAT_ASTC_4x4:
			block = 4;
			break;
		case Image::FORMAT_ASTC_4x4_HDR:
			block = 4;
			is_hdr = true;
			break;
		case Image::FORMAT_ASTC_8x8:
			block = 8;
			break;
		case Image::FORMAT_ASTC_8x8_HDR:
			block = 8;
			is_hdr = true;
			break;
		default:
			ERR_FAIL_MSG(vformat("astcenc: Cannot decompress Image with a non-ASTC format: %s.", Image::get_format_name(format)));
	}

	astcenc_config config;
	const astcenc_profile profile = is_hdr ? ASTCENC_PRF_HDR : ASTCENC_PRF_LDR;
	astcenc_error status = astcenc_config_init(profile, block, block, 1, QUALITY, ASTCENC_FLG_DECOMPRESS_ONLY, &config);
	ERR_FAIL_COND_MSG(status != ASTCENC_SUCCESS, vformat("astcenc: Configuration initialization failed: %s.", astcenc_get_error_string(status)));

	astcenc_context *context = nullptr;
	status = astcenc_context_alloc(&config, 1, &context);
	ERR_FAIL_COND_MSG(status != ASTCENC_SUCCESS, vformat("astcenc: Context allocation failed: %s.", astcenc_get_error_string(status)));

	const Image::Format target_format = is_hdr ? Image::FORMAT_RGBAH : Image::FORMAT_RGBA8;
	const int width = p_image->get_width();
	const int height = p_image->get_height();
	const bool mipmaps = p_image->has_mipmaps();

	Vector<uint8_t> dest_data;
	dest_data.resize(Image::get_image_data_size(width, height, target_format, mipmaps));
	uint8_t *dest_write = dest_data.ptrw();
	const int mip_count = mipmaps ? Image::get_image_required_mipmaps(width, height, target_format) : 0;
	const uint8_t *src_data = p_image->ptr();
	const int64_t src_size = p_image->get_data_size();

	for (int i = 0; i <= mip_count; i++) {
		const int64_t src_ofs = Image::get_image_mipmap_offset(width, height, format, i);
		const int64_t src_end = i == mip_count ? src_size : Image::get_image_mipmap_offset(width, height, format, i + 1);
		int dst_w = 0, dst_h = 0;
		const int64_t dst_ofs = Image::get_image_mipmap_offset_and_dimensions(width, height, target_format, i, dst_w, dst_h);
		if (dst_ofs % 8 != 0) {
			astcenc_context_free(context);
			ERR_FAIL_COND(dst_ofs % 8 != 0);
		}

		void *slice = dest_write + dst_ofs;
		astcenc_image image;
		image.dim_x = dst_w;
		image.dim_y = dst_h;
		image.dim_z = 1;
		image.data_type = is_hdr ? ASTCENC_TYPE_F16 : ASTCENC_TYPE_U8;
		image.data = &slice;

		status = astcenc_decompress_image(context, src_data + src_ofs, size_t(src_end - src_ofs), &image, &IDENTITY, 0);
		ERR_BREAK_MSG(status != ASTCENC_SUCCESS, vformat("astcenc: ASTC decompression failed: %s.", astcenc_get_error_string(status)));
	}
	astcenc_context_free(context);

	p_image->set_data(width, height, mipmaps, target_format, dest_data);
	print_verbose(vformat("astcenc: Decompression took %d ms.", int(ticks_msec() - start_time)));
}
