#include "modules/dds/image_saver_dds.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/stream_peer.h"
#include "modules/dds/dds_enums.h"

enum DDSFormatType {
	DDFT_BITMASK,
	DDFT_FOURCC,
	DDFT_DXGI,
};

static DDSFormat _image_format_to_dds_format(Image::Format p_image_format) {
	switch (p_image_format) {
		case Image::FORMAT_L8:
		case Image::FORMAT_R8:
			return DDS_LUMINANCE;
		case Image::FORMAT_LA8:
		case Image::FORMAT_RG8:
			return DDS_LUMINANCE_ALPHA;
		case Image::FORMAT_RGB8:
			return DDS_RGB8;
		case Image::FORMAT_RGBA8:
			return DDS_RGBA8;
		case Image::FORMAT_RGBA4444:
			return DDS_BGRA4;
		case Image::FORMAT_RGB565:
			return DDS_BGR565;
		case Image::FORMAT_R16:
			return DDS_R16;
		case Image::FORMAT_RG16:
			return DDS_RG16;
		case Image::FORMAT_RF:
			return DDS_R32F;
		case Image::FORMAT_RGF:
			return DDS_RG32F;
		case Image::FORMAT_RGBAF:
			return DDS_RGBA32F;
		case Image::FORMAT_RH:
			return DDS_R16F;
		case Image::FORMAT_RGH:
			return DDS_RG16F;
		case Image::FORMAT_RGBAH:
			return DDS_RGBA16F;
		case Image::FORMAT_RGBA16:
			return DDS_RGBA16;
		case Image::FORMAT_DXT1:
			return DDS_DXT1;
		case Image::FORMAT_DXT3:
			return DDS_DXT3;
		case Image::FORMAT_DXT5:
			return DDS_DXT5;
		case Image::FORMAT_RGTC_R:
			return DDS_ATI1;
		case Image::FORMAT_RGTC_RG:
			return DDS_ATI2;
		case Image::FORMAT_RGBF:
			return DDS_RGB32F;
		case Image::FORMAT_RGBE9995:
			return DDS_RGB9E5;
		case Image::FORMAT_BPTC_RGBA:
			return DDS_BC7;
		case Image::FORMAT_BPTC_RGBF:
			return DDS_BC6S;
		case Image::FORMAT_BPTC_RGBFU:
			return DDS_BC6U;
		case Image::FORMAT_R16I:
			return DDS_R16I;
		case Image::FORMAT_RG16I:
			return DDS_RG16I;
		case Image::FORMAT_RGBA16I:
			return DDS_RGBA16I;
		default:
			return DDS_MAX;
	}
}

static DDSFormatType _dds_format_get_type(DDSFormat p_dds_format) {
	switch (p_dds_format) {
		case DDS_DXT1:
		case DDS_DXT3:
		case DDS_DXT5:
		case DDS_ATI1:
		case DDS_ATI2:
		case DDS_RGBA16:
		case DDS_R16F:
		case DDS_RG16F:
		case DDS_RGBA16F:
		case DDS_R32F:
		case DDS_RG32F:
		case DDS_RGBA32F:
			return DDFT_FOURCC;
		case DDS_BC6U:
		case DDS_BC6S:
		case DDS_BC7:
		case DDS_R16I:
		case DDS_RG16I:
		case DDS_RGBA16I:
		case DDS_RGB32F:
		case DDS_RGB9E5:
			return DDFT_DXGI;
		default:
			return DDFT_BITMASK;
	}
}

static uint32_t _image_format_to_fourcc_format(Image::Format p_format) {
	switch (p_format) {
		case Image::FORMAT_DXT1:
			return DDFCC_DXT1;
		case Image::FORMAT_DXT3:
			return DDFCC_DXT3;
		case Image::FORMAT_DXT5:
			return DDFCC_DXT5;
		case Image::FORMAT_RGTC_R:
			return DDFCC_ATI1;
		case Image::FORMAT_RGTC_RG:
			return DDFCC_ATI2;
		case Image::FORMAT_RF:
			return DDFCC_R32F;
		case Image::FORMAT_RGF:
			return DDFCC_RG32F;
		case Image::FORMAT_RGBAF:
			return DDFCC_RGBA32F;
		case Image::FORMAT_RH:
			return DDFCC_R16F;
		case Image::FORMAT_RGH:
			return DDFCC_RG16F;
		case Image::FORMAT_RGBAH:
			return DDFCC_RGBA16F;
		case Image::FORMAT_RGBA16:
			return DDFCC_RGBA16;
		default:
			return 0;
	}
}

static uint32_t _image_format_to_dxgi_format(Image::Format p_format) {
	switch (p_format) {
		case Image::FORMAT_RGBF:
			return 6;
		case Image::FORMAT_RGBE9995:
			return 67;
		case Image::FORMAT_BPTC_RGBA:
			return 98;
		case Image::FORMAT_BPTC_RGBF:
			return 96;
		case Image::FORMAT_BPTC_RGBFU:
			return 95;
		case Image::FORMAT_R16I:
			return 57;
		case Image::FORMAT_RG16I:
			return 36;
		case Image::FORMAT_RGBA16I:
			return 12;
		default:
			return 0;
	}
}

static void _get_dds_pixel_bitmask(Image::Format p_format, uint32_t &r_bit_count, uint32_t &r_red_mask, uint32_t &r_green_mask, uint32_t &r_blue_mask, uint32_t &r_alpha_mask) {
	r_bit_count = r_red_mask = r_green_mask = r_blue_mask = r_alpha_mask = 0;
	switch (p_format) {
		case Image::FORMAT_R8:
		case Image::FORMAT_L8:
			r_bit_count = 8;
			r_red_mask = 0xff;
			break;
		case Image::FORMAT_RG8:
		case Image::FORMAT_LA8:
			r_bit_count = 16;
			r_red_mask = 0xff;
			r_alpha_mask = 0xff00;
			break;
		case Image::FORMAT_RGB8:
			r_bit_count = 24;
			r_red_mask = 0xff0000;
			r_green_mask = 0xff00;
			r_blue_mask = 0xff;
			break;
		case Image::FORMAT_RGBA8:
			r_bit_count = 32;
			r_red_mask = 0xff;
			r_green_mask = 0xff00;
			r_blue_mask = 0xff0000;
			r_alpha_mask = 0xff000000;
			break;
		case Image::FORMAT_RGBA4444:
			r_bit_count = 16;
			r_red_mask = 0xf00;
			r_green_mask = 0xf0;
			r_blue_mask = 0xf;
			r_alpha_mask = 0xf000;
			break;
		case Image::FORMAT_RGB565:
			r_bit_count = 16;
			r_red_mask = 0xf800;
			r_green_mask = 0x7e0;
			r_blue_mask = 0x1f;
			break;
		case Image::FORMAT_R16:
			r_bit_count = 16;
			r_red_mask = 0xffff;
			break;
		case Image::FORMAT_RG16:
			r_bit_count = 32;
			r_red_mask = 0xffff;
			r_green_mask = 0xffff0000;
			break;
		default:
			break;
	}
}

Vector<uint8_t> save_dds_buffer(const Ref<Image> &p_img) {
	ERR_FAIL_COND_V(p_img.is_null() || p_img->is_empty(), Vector<uint8_t>());
	const Image::Format format = p_img->get_format();
	const DDSFormat dds_format = _image_format_to_dds_format(format);
	// Formats without a layout row cannot be written.
	ERR_FAIL_COND_V_MSG(dds_format == DDS_MAX, Vector<uint8_t>(), "Can't save image format " + Image::get_format_name(format) + " as DDS.");
	const DDSFormatInfo &info = dds_format_info[dds_format];
	const DDSFormatType type = _dds_format_get_type(dds_format);
	const uint32_t width = p_img->get_width();
	const uint32_t height = p_img->get_height();
	const int mip_count = p_img->get_mipmap_count();

	Ref<StreamPeerBuffer> stream_buffer;
	stream_buffer.instantiate();
	stream_buffer->put_32(DDS_MAGIC);
	stream_buffer->put_32(DDS_HEADER_SIZE);
	stream_buffer->put_32(0x8100F | (p_img->has_mipmaps() ? DDSD_MIPMAPCOUNT : 0));
	stream_buffer->put_32(height);
	stream_buffer->put_32(width);
	if (info.compressed) {
		const uint32_t d = info.divisor;
		stream_buffer->put_32((MAX(d, width) + d - 1) / d * ((MAX(d, height) + d - 1) / d) * info.block_size);
	} else {
		stream_buffer->put_32(width * info.block_size);
	}
	stream_buffer->put_32(1);
	stream_buffer->put_32(mip_count + 1);
	for (int i = 0; i < 11; i++) {
		stream_buffer->put_32(0);
	}

	uint32_t bit_count, red, green, blue, alpha;
	_get_dds_pixel_bitmask(format, bit_count, red, green, blue, alpha);
	const bool has_alpha_flag = format == Image::FORMAT_LA8 || format == Image::FORMAT_RG8 || format == Image::FORMAT_RGBA8 || format == Image::FORMAT_RGBA4444;
	stream_buffer->put_32(DDS_PIXELFORMAT_SIZE);
	stream_buffer->put_32(type == DDFT_BITMASK ? (DDPF_RGB | (has_alpha_flag ? DDPF_ALPHAPIXELS : 0)) : DDPF_FOURCC);
	stream_buffer->put_32(type == DDFT_FOURCC ? _image_format_to_fourcc_format(format) : (type == DDFT_DXGI ? uint32_t(DDFCC_DX10) : 0));
	stream_buffer->put_32(bit_count);
	stream_buffer->put_32(red);
	stream_buffer->put_32(green);
	stream_buffer->put_32(blue);
	stream_buffer->put_32(alpha);
	stream_buffer->put_32(info.compressed ? 0x80000 : 0x8);
	for (int i = 0; i < 4; i++) {
		stream_buffer->put_32(0);
	}
	if (type == DDFT_DXGI) {
		stream_buffer->put_32(_image_format_to_dxgi_format(format));
		stream_buffer->put_32(3);
		stream_buffer->put_32(0);
		stream_buffer->put_32(1);
		stream_buffer->put_32(0);
	}

	const Vector<uint8_t> image_data = p_img->get_data();
	for (int i = 0; i <= mip_count; i++) {
		const uint64_t w = MAX(1u, width >> i);
		const uint64_t h = MAX(1u, height >> i);
		const uint64_t expected_size = info.compressed
				? (w + info.divisor - 1) / info.divisor * ((h + info.divisor - 1) / info.divisor) * info.block_size
				: w * h * info.block_size;

		if (format == Image::FORMAT_RGB8 || format == Image::FORMAT_RGBA4444) {
			Ref<Image> mip_image = p_img->get_image_from_mipmap(i);
			Vector<uint8_t> data = mip_image->get_data();
			ERR_FAIL_COND_V_MSG(uint64_t(data.size()) != expected_size, Vector<uint8_t>(),
					"Image data size mismatch for mipmap level " + itos(i) + ". Expected size: " + itos(expected_size) + ", actual size: " + itos(data.size()) + ".");
			uint8_t *wb = data.ptrw();
			if (format == Image::FORMAT_RGB8) {
				for (int64_t p = 0; p + 2 < data.size(); p += 3) {
					SWAP(wb[p], wb[p + 2]);
				}
			} else {
				for (int64_t p = 0; p + 1 < data.size(); p += 2) {
					const uint8_t b0 = wb[p];
					const uint8_t b1 = wb[p + 1];
					wb[p] = uint8_t(((b1 & 0x0F) << 4) | (b0 >> 4));
					wb[p + 1] = uint8_t(((b0 & 0x0F) << 4) | (b1 >> 4));
				}
			}
			stream_buffer->put_data(data.ptr(), data.size());
		} else {
			int64_t ofs, size;
			p_img->get_mipmap_offset_and_size(i, ofs, size);
			ERR_FAIL_COND_V_MSG(uint64_t(size) != expected_size, Vector<uint8_t>(),
					"Image data size mismatch for mipmap level " + itos(i) + ". Expected size: " + itos(expected_size) + ", actual size: " + itos(size) + ".");
			stream_buffer->put_data(image_data.ptr() + ofs, size);
		}
	}
	return stream_buffer->get_data_array();
}

Error save_dds(const String &p_path, const Ref<Image> &p_img) {
	const Vector<uint8_t> buffer = save_dds_buffer(p_img);
	// Nothing built, nothing written.
	if (buffer.is_empty()) {
		return FAILED;
	}
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::WRITE);
	if (file.is_null()) {
		return ERR_CANT_CREATE;
	}
	file->store_buffer(buffer.ptr(), buffer.size());
	return OK;
}
