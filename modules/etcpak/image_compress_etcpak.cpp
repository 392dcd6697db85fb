#include "modules/etcpak/image_compress_etcpak.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "modules/bcdec/block_level_decode.h"
#include "modules/etcpak/etc_blocks.h"

#include <cstring>

namespace {

uint64_t ticks_msec() {
	return OS::get_singleton() ? OS::get_singleton()->get_ticks_msec() : 0;
}

bool is_etc_job(EtcpakType p_type) {
	switch (p_type) {
		case EtcpakType::ETCPAK_TYPE_ETC1:
		case EtcpakType::ETCPAK_TYPE_ETC2:
		case EtcpakType::ETCPAK_TYPE_ETC2_ALPHA:
		case EtcpakType::ETCPAK_TYPE_ETC2_R:
		case EtcpakType::ETCPAK_TYPE_ETC2_RG:
			return true;
		default:
			return false;
	}
}

void run_job(EtcpakType p_type, const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width) {
	switch (p_type) {
		case EtcpakType::ETCPAK_TYPE_ETC1:
			CompressEtc1RgbDither(p_src, p_dst, p_blocks, p_width);
			break;
		case EtcpakType::ETCPAK_TYPE_ETC2:
			CompressEtc2Rgb(p_src, p_dst, p_blocks, p_width, true);
			break;
		case EtcpakType::ETCPAK_TYPE_ETC2_ALPHA:
			CompressEtc2Rgba(p_src, p_dst, p_blocks, p_width, true);
			break;
		case EtcpakType::ETCPAK_TYPE_ETC2_R:
			CompressEacR(p_src, p_dst, p_blocks, p_width);
			break;
		case EtcpakType::ETCPAK_TYPE_ETC2_RG:
			CompressEacRg(p_src, p_dst, p_blocks, p_width);
			break;
		case EtcpakType::ETCPAK_TYPE_DXT1:
			CompressBc1Dither(p_src, p_dst, p_blocks, p_width);
			break;
		case EtcpakType::ETCPAK_TYPE_DXT5:
			CompressBc3(p_src, p_dst, p_blocks, p_width);
			break;
		case EtcpakType::ETCPAK_TYPE_RGTC_R:
			CompressBc4(p_src, p_dst, p_blocks, p_width);
			break;
		case EtcpakType::ETCPAK_TYPE_RGTC_RG:
			CompressBc5(p_src, p_dst, p_blocks, p_width);
			break;
	}
}

inline int round_up4(int v) {
	return (v + 3) & ~3;
}

} // namespace

EtcpakType _determine_etc_type(Image::UsedChannels p_channels) {
	switch (p_channels) {
		case Image::USED_CHANNELS_L:
		case Image::USED_CHANNELS_RGB:
			return EtcpakType::ETCPAK_TYPE_ETC2;
		case Image::USED_CHANNELS_R:
			return EtcpakType::ETCPAK_TYPE_ETC2_R;
		case Image::USED_CHANNELS_RG:
			return EtcpakType::ETCPAK_TYPE_ETC2_RG;
		default:
			return EtcpakType::ETCPAK_TYPE_ETC2_ALPHA;
	}
}

EtcpakType _determine_dxt_type(Image::UsedChannels p_channels) {
	switch (p_channels) {
		case Image::USED_CHANNELS_L:
		case Image::USED_CHANNELS_RGB:
			return EtcpakType::ETCPAK_TYPE_DXT1;
		case Image::USED_CHANNELS_R:
			return EtcpakType::ETCPAK_TYPE_RGTC_R;
		case Image::USED_CHANNELS_RG:
			return EtcpakType::ETCPAK_TYPE_RGTC_RG;
		default:
			return EtcpakType::ETCPAK_TYPE_DXT5;
	}
}

Image::Format _etcpak_result_format(EtcpakType p_type) {
	switch (p_type) {
		case EtcpakType::ETCPAK_TYPE_ETC1:
			return Image::FORMAT_ETC;
		case EtcpakType::ETCPAK_TYPE_ETC2:
			return Image::FORMAT_ETC2_RGB8;
		case EtcpakType::ETCPAK_TYPE_ETC2_ALPHA:
			return Image::FORMAT_ETC2_RGBA8;
		case EtcpakType::ETCPAK_TYPE_ETC2_R:
			return Image::FORMAT_ETC2_R11;
		case EtcpakType::ETCPAK_TYPE_ETC2_RG:
			return Image::FORMAT_ETC2_RG11;
		case EtcpakType::ETCPAK_TYPE_DXT1:
			return Image::FORMAT_DXT1;
		case EtcpakType::ETCPAK_TYPE_DXT5:
			return Image::FORMAT_DXT5;
		case EtcpakType::ETCPAK_TYPE_RGTC_R:
			return Image::FORMAT_RGTC_R;
		case EtcpakType::ETCPAK_TYPE_RGTC_RG:
			return Image::FORMAT_RGTC_RG;
	}
	return Image::FORMAT_ETC2_RGBA8;
}

void _compress_etc1(Image *p_image) {
	_compress_etcpak(EtcpakType::ETCPAK_TYPE_ETC1, p_image);
}

void _compress_etc2(Image *p_image, Image::UsedChannels p_channels) {
	_compress_etcpak(_determine_etc_type(p_channels), p_image);
}

void _compress_bc(Image *p_image, Image::UsedChannels p_channels) {
	_compress_etcpak(_determine_dxt_type(p_channels), p_image);
}

void _compress_etcpak(EtcpakType p_type, Image *p_image) {
	const uint64_t start_time = ticks_msec();
	if (p_image->is_compressed()) {
		return;
	}

	p_image->convert(Image::FORMAT_RGBA8);
	if (is_etc_job(p_type)) {
		p_image->convert_rgba8_to_bgra8();
	}

	int width = p_image->get_width();
	int height = p_image->get_height();
	if (width % 4 != 0 || height % 4 != 0) {
		width = width <= 2 ? width : round_up4(width);
		height = height <= 2 ? height : round_up4(height);
	}

	const Image::Format target_format = _etcpak_result_format(p_type);
	const bool mipmaps = p_image->has_mipmaps();
	const int mip_count = mipmaps ? Image::get_image_required_mipmaps(width, height, target_format) + 1 : 1;
	const int source_mips = p_image->get_mipmap_count();

	Vector<uint8_t> dest_data;
	ERR_FAIL_COND(dest_data.resize(Image::get_image_data_size(width, height, target_format, mipmaps)) != OK);
	uint8_t *dest_write = dest_data.ptrw();
	const uint8_t *src_read = p_image->ptr();
	Vector<uint32_t> padded;

	for (int i = 0; i < mip_count; i++) {
		int lw = 0;
		int lh = 0;
		const int64_t dest_mip_ofs = Image::get_image_mipmap_offset_and_dimensions(width, height, target_format, i, lw, lh);
		ERR_FAIL_COND(dest_mip_ofs % 8 != 0);
		lw = round_up4(lw);
		lh = round_up4(lh);
		const uint32_t blocks = uint32_t(lw * lh / 16);

		// Levels past the end of the image's own chain (its size was raised)
		// are fed from its smallest level.
		int64_t src_ofs = 0;
		int64_t src_size = 0;
		int sw = 0;
		int sh = 0;
		p_image->get_mipmap_offset_size_and_dimensions(i < source_mips ? i : source_mips, src_ofs, src_size, sw, sh);
		const uint32_t *src = (const uint32_t *)(src_read + src_ofs);

		if (lw != sw || lh != sh) {
			// Pad the level: each row repeats its last pixel, each row past
			// the level's end repeats the row above.
			padded.resize(lw * lh);
			uint32_t *pad = padded.ptrw();
			const int copy_w = MIN(sw, lw);
			const int copy_h = MIN(sh, lh);
			for (int y = 0; y < lh; y++) {
				uint32_t *row = pad + y * lw;
				if (y < copy_h) {
					memcpy(row, src + y * sw, copy_w * sizeof(uint32_t));
					for (int x = copy_w; x < lw; x++) {
						row[x] = row[x - 1];
					}
				} else {
					memcpy(row, row - lw, lw * sizeof(uint32_t));
				}
			}
			src = pad;
		}

		run_job(p_type, src, (uint64_t *)(dest_write + dest_mip_ofs), blocks, lw);
	}

	p_image->set_data(width, height, mipmaps, target_format, dest_data);

	print_verbose(vformat("etcpak: Encoding took %d ms.", int(ticks_msec() - start_time)));
}

void decompress_image(EtcpakFormat p_format, const void *p_src, void *p_dst, uint64_t p_width, uint64_t p_height) {
	const uint8_t *src = (const uint8_t *)p_src;
	uint8_t *dst = (uint8_t *)p_dst;
	// Output is RGBA8 with pitches counted in pixels.
	switch (p_format) {
		case EtcpakFormat::Etcpak_R:
			_decompress_level<DecodeRBlock, 8, 4, 4>(p_width, p_height, src, dst);
			break;
		case EtcpakFormat::Etcpak_RG:
			_decompress_level<DecodeRGBlock, 16, 4, 4>(p_width, p_height, src, dst);
			break;
		case EtcpakFormat::Etcpak_RGB:
			_decompress_level<DecodeRGBBlock, 8, 4, 4>(p_width, p_height, src, dst);
			break;
		case EtcpakFormat::Etcpak_RGBA:
			_decompress_level<DecodeRGBABlock, 16, 4, 4>(p_width, p_height, src, dst);
			break;
	}
}

void _decompress_etc(Image *p_image) {
	const uint64_t start_time = ticks_msec();
	const int width = p_image->get_width();
	const int height = p_image->get_height();
	const Image::Format source_format = p_image->get_format();

	EtcpakFormat etcpak_format;
	switch (source_format) {
		case Image::FORMAT_ETC:
		case Image::FORMAT_ETC2_RGB8:
			etcpak_format = EtcpakFormat::Etcpak_RGB;
			break;
		case Image::FORMAT_ETC2_R11:
			etcpak_format = EtcpakFormat::Etcpak_R;
			break;
		case Image::FORMAT_ETC2_RG11:
			etcpak_format = EtcpakFormat::Etcpak_RG;
			break;
		case Image::FORMAT_ETC2_RGBA8:
		case Image::FORMAT_ETC2_RA_AS_RG:
			etcpak_format = EtcpakFormat::Etcpak_RGBA;
			break;
		default:
			ERR_FAIL_MSG(vformat("etcpak: Can't decompress image %s with an unknown format: %s.", p_image->get_path(), Image::get_format_name(source_format)));
	}

	const bool mipmaps = p_image->has_mipmaps();
	const int mip_count = p_image->get_mipmap_count();
	const Vector<uint8_t> source = p_image->get_data();
	// The blocks must all be there before any is read.
	ERR_FAIL_COND_MSG(source.size() < Image::get_image_data_size(width, height, source_format, mipmaps), "etcpak: Image data is shorter than its blocks.");

	Vector<uint8_t> data;
	ERR_FAIL_COND(data.resize(Image::get_image_data_size(width, height, Image::FORMAT_RGBA8, mipmaps)) != OK);
	const uint8_t *rb = source.ptr();
	uint8_t *wb = data.ptrw();

	_decompress_levels(width, height, source_format, Image::FORMAT_RGBA8, mip_count, etcpak_format, rb, wb, [](EtcpakFormat p_fmt, const uint8_t *p_s, uint8_t *p_d, int p_w, int p_h) { decompress_image(p_fmt, p_s, p_d, p_w, p_h); });

	p_image->set_data(width, height, mipmaps, Image::FORMAT_RGBA8, data);
	if (source_format == Image::FORMAT_ETC2_RA_AS_RG) {
		p_image->convert_ra_rgba8_to_rg();
	}

	print_verbose(vformat("etcpak: Decompression of %dx%d %s image %s with %d mipmaps took %d ms.", width, height, Image::get_format_name(source_format), p_image->get_path(), mip_count, int(ticks_msec() - start_time)));
}
