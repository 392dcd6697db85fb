#include "modules/razar/razar_common.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

const Image::Format RAZAR_TO_IMAGE_FORMAT[RAZAR_FORMAT_MAX] = {
	Image::FORMAT_DXT1,
	Image::FORMAT_DXT5,
	Image::FORMAT_RGTC_R,
	Image::FORMAT_RGTC_RG,
	Image::FORMAT_BPTC_RGBF,
	Image::FORMAT_BPTC_RGBFU,
};

const RazarDataFormat RAZAR_TO_RD_FORMAT[RAZAR_FORMAT_MAX] = {
	RAZAR_DATA_FORMAT_R32G32_UINT,
	RAZAR_DATA_FORMAT_R32G32_UINT,
	RAZAR_DATA_FORMAT_R32G32_UINT,
	RAZAR_DATA_FORMAT_R32G32_UINT,
	RAZAR_DATA_FORMAT_R32G32B32A32_UINT,
	RAZAR_DATA_FORMAT_R32G32B32A32_UINT,
};

const RazarShaderSlot FORMAT_TO_TYPE[RAZAR_FORMAT_MAX] = {
	RAZAR_SHADER_BC1_STANDARD,
	RAZAR_SHADER_BC1_STANDARD,
	RAZAR_SHADER_BC4_UNSIGNED,
	RAZAR_SHADER_BC4_UNSIGNED,
	RAZAR_SHADER_BC6_SIGNED,
	RAZAR_SHADER_BC6_UNSIGNED,
};

namespace {

struct OMatchTables {
	uint8_t match5[256][2];
	uint8_t match6[256][2];

	static int expand5(int v) { return (v << 3) | (v >> 2); }
	static int expand6(int v) { return (v << 2) | (v >> 4); }

	static void build(uint8_t (*r_table)[2], int p_size, int (*p_expand)(int)) {
		for (int i = 0; i < 256; i++) {
			int best = 256 * 256;
			for (int mn = 0; mn < p_size; mn++) {
				for (int mx = 0; mx < p_size; mx++) {
					const int maxe = p_expand(mx);
					const int mine = p_expand(mn);
					const int err = std::abs((2 * maxe + mine) / 3 - i) + std::abs(maxe - mine) * 3 / 100;
					if (err < best) {
						best = err;
						r_table[i][0] = uint8_t(mx);
						r_table[i][1] = uint8_t(mn);
					}
				}
			}
		}
	}

	OMatchTables() {
		build(match5, 32, expand5);
		build(match6, 64, expand6);
	}
};

const OMatchTables &omatch() {
	static const OMatchTables tables;
	return tables;
}

} // namespace

const uint8_t (*razar_omatch5())[2] {
	return omatch().match5;
}

const uint8_t (*razar_omatch6())[2] {
	return omatch().match6;
}

Vector<float> razar_dxt1_table_floats() {
	Vector<float> floats;
	floats.resize(1024);
	float *w = floats.ptrw();
	for (int i = 0; i < 256; i++) {
		w[i * 2 + 0] = razar_omatch5()[i][0];
		w[i * 2 + 1] = razar_omatch5()[i][1];
		w[512 + i * 2 + 0] = razar_omatch6()[i][0];
		w[512 + i * 2 + 1] = razar_omatch6()[i][1];
	}
	return floats;
}

int get_next_multiple(int p_n, int p_m) {
	return p_n + (p_m - (p_n % p_m));
}

void razar_target_size(int p_width, int p_height, int &r_width, int &r_height) {
	r_width = p_width;
	r_height = p_height;
	if (p_width % 4 != 0 || p_height % 4 != 0) {
		r_width = p_width <= 2 ? p_width : (p_width + 3) & ~3;
		r_height = p_height <= 2 ? p_height : (p_height + 3) & ~3;
	}
}

Vector<uint8_t> razar_pad_level(const uint8_t *p_src, int p_width, int p_height, int p_pixel_size, int p_dst_width, int p_dst_height) {
	Vector<uint8_t> dst;
	ERR_FAIL_COND_V(p_width < 1 || p_height < 1 || p_dst_width < p_width || p_dst_height < p_height, dst);
	dst.resize(int64_t(p_dst_width) * p_dst_height * p_pixel_size);
	uint8_t *w = dst.ptrw();
	const int64_t src_pitch = int64_t(p_width) * p_pixel_size;
	const int64_t dst_pitch = int64_t(p_dst_width) * p_pixel_size;
	for (int y = 0; y < p_dst_height; y++) {
		uint8_t *row = w + y * dst_pitch;
		if (y < p_height) {
			memcpy(row, p_src + y * src_pitch, src_pitch);
			for (int x = p_width; x < p_dst_width; x++) {
				memcpy(row + int64_t(x) * p_pixel_size, row + int64_t(p_width - 1) * p_pixel_size, p_pixel_size);
			}
		} else {
			memcpy(row, row - dst_pitch, dst_pitch);
		}
	}
	return dst;
}

RazarFormat razar_s3tc_format(Image::UsedChannels p_channels) {
	switch (p_channels) {
		case Image::USED_CHANNELS_L:
		case Image::USED_CHANNELS_RGB:
			return RAZAR_FORMAT_BC1;
		case Image::USED_CHANNELS_LA:
		case Image::USED_CHANNELS_RGBA:
			return RAZAR_FORMAT_BC3;
		case Image::USED_CHANNELS_R:
			return RAZAR_FORMAT_BC4_UNSIGNED;
		case Image::USED_CHANNELS_RG:
			return RAZAR_FORMAT_BC5_UNSIGNED;
		default:
			return RAZAR_FORMAT_MAX;
	}
}

RazarFormat razar_bptc_format(const Image *p_image) {
	ERR_FAIL_NULL_V(p_image, RAZAR_FORMAT_MAX);
	const Image::Format f = p_image->get_format();
	if (f < Image::FORMAT_RF || f > Image::FORMAT_RGBE9995) {
		return RAZAR_FORMAT_MAX;
	}
	return p_image->detect_signed(true) ? RAZAR_FORMAT_BC6_SIGNED : RAZAR_FORMAT_BC6_UNSIGNED;
}

Error get_src_texture_format(Image *p_image, RazarDataFormat &r_format, bool &r_needs_rgb_conversion) {
	r_needs_rgb_conversion = false;
	ERR_FAIL_NULL_V(p_image, ERR_INVALID_PARAMETER);
	switch (p_image->get_format()) {
		case Image::FORMAT_L8:
		case Image::FORMAT_LA8:
			p_image->convert(Image::FORMAT_RGBA8);
			r_format = RAZAR_DATA_FORMAT_R8G8B8A8_UNORM;
			break;
		case Image::FORMAT_R8:
			r_format = RAZAR_DATA_FORMAT_R8_UNORM;
			break;
		case Image::FORMAT_RG8:
			r_format = RAZAR_DATA_FORMAT_R8G8_UNORM;
			break;
		case Image::FORMAT_RGB8:
			r_format = RAZAR_DATA_FORMAT_R8G8B8A8_UNORM;
			r_needs_rgb_conversion = true;
			break;
		case Image::FORMAT_RGBA8:
			r_format = RAZAR_DATA_FORMAT_R8G8B8A8_UNORM;
			break;
		case Image::FORMAT_RF:
			r_format = RAZAR_DATA_FORMAT_R32_SFLOAT;
			break;
		case Image::FORMAT_RGF:
			r_format = RAZAR_DATA_FORMAT_R32G32_SFLOAT;
			break;
		case Image::FORMAT_RGBF:
			r_format = RAZAR_DATA_FORMAT_R32G32B32A32_SFLOAT;
			r_needs_rgb_conversion = true;
			break;
		case Image::FORMAT_RGBAF:
			r_format = RAZAR_DATA_FORMAT_R32G32B32A32_SFLOAT;
			break;
		case Image::FORMAT_RH:
			r_format = RAZAR_DATA_FORMAT_R16_SFLOAT;
			break;
		case Image::FORMAT_RGH:
			r_format = RAZAR_DATA_FORMAT_R16G16_SFLOAT;
			break;
		case Image::FORMAT_RGBH:
			r_format = RAZAR_DATA_FORMAT_R16G16B16A16_SFLOAT;
			r_needs_rgb_conversion = true;
			break;
		case Image::FORMAT_RGBAH:
			r_format = RAZAR_DATA_FORMAT_R16G16B16A16_SFLOAT;
			break;
		case Image::FORMAT_RGBE9995:
			r_format = RAZAR_DATA_FORMAT_E5B9G9R9_UFLOAT_PACK32;
			break;
		case Image::FORMAT_R16:
			r_format = RAZAR_DATA_FORMAT_R16_UNORM;
			break;
		case Image::FORMAT_RG16:
			r_format = RAZAR_DATA_FORMAT_R16G16_UNORM;
			break;
		case Image::FORMAT_RGB16:
			r_format = RAZAR_DATA_FORMAT_R16G16B16A16_UNORM;
			r_needs_rgb_conversion = true;
			break;
		case Image::FORMAT_RGBA16:
			r_format = RAZAR_DATA_FORMAT_R16G16B16A16_UNORM;
			break;
		default:
			return ERR_UNAVAILABLE;
	}
	return OK;
}

RazarShaderSlot razar_rgb_to_rgba_slot(Image::Format p_format) {
	switch (p_format) {
		case Image::FORMAT_RGB8:
			return RAZAR_SHADER_RGB_TO_RGBA_UNORM8;
		case Image::FORMAT_RGBF:
			return RAZAR_SHADER_RGB_TO_RGBA_FLOAT;
		case Image::FORMAT_RGBH:
			return RAZAR_SHADER_RGB_TO_RGBA_HALF;
		case Image::FORMAT_RGB16:
			return RAZAR_SHADER_RGB_TO_RGBA_UNORM16;
		default:
			return RAZAR_SHADER_MAX;
	}
}
