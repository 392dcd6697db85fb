// Mipmap chains: generation, removal, halving and roughness mipmaps.

#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/io/image_pixels.h"
#include "core/math/vector3.h"

#include <cmath>
#include <cstring>

double image_bicubic_interp_kernel(double p_x) {
	p_x = Math::abs(p_x);
	double bh_b = 0.0;
	if (p_x <= 1.0) {
		bh_b = ((1.5 * p_x - 2.5) * p_x) * p_x + 1.0;
	} else if (p_x < 2.0) {
		bh_b = ((-0.5 * p_x + 2.5) * p_x - 4.0) * p_x + 2.0;
	}
	return bh_b;
}

float image_lanczos(float p_x) {
	if (Math::abs(p_x) >= 3.0f) {
		return 0.0f;
	}
	const float pi = 3.14159274f;
	auto sinc = [pi](float v) -> float {
		float a = pi * v;
		return a == 0.0f ? 1.0f : sinf(a) / a;
	};
	return sinc(p_x) * sinc(p_x / 3.0f);
}

void Image::average_4_uint8(uint8_t &p_out, const uint8_t &p_a, const uint8_t &p_b, const uint8_t &p_c, const uint8_t &p_d) {
	p_out = static_cast<uint8_t>((p_a + p_b + p_c + p_d + 2) >> 2);
}

void Image::average_4_float(float &p_out, const float &p_a, const float &p_b, const float &p_c, const float &p_d) {
	p_out = (p_a + p_b + p_c + p_d) * 0.25f;
}

void Image::average_4_half(uint16_t &p_out, const uint16_t &p_a, const uint16_t &p_b, const uint16_t &p_c, const uint16_t &p_d) {
	p_out = float_to_half((half_to_float(p_a) + half_to_float(p_b) + half_to_float(p_c) + half_to_float(p_d)) * 0.25f);
}

void Image::average_4_rgbe9995(uint32_t &p_out, const uint32_t &p_a, const uint32_t &p_b, const uint32_t &p_c, const uint32_t &p_d) {
	p_out = ((Color::from_rgbe9995(p_a) + Color::from_rgbe9995(p_b) + Color::from_rgbe9995(p_c) + Color::from_rgbe9995(p_d)) * 0.25f).to_rgbe9995();
}

void Image::average_4_uint16(uint16_t &p_out, const uint16_t &p_a, const uint16_t &p_b, const uint16_t &p_c, const uint16_t &p_d) {
	p_out = static_cast<uint16_t>((uint32_t(p_a) + p_b + p_c + p_d + 2) >> 2);
}

void Image::average_4_rgba4444(uint16_t &p_out, const uint16_t &p_a, const uint16_t &p_b, const uint16_t &p_c, const uint16_t &p_d) {
	p_out = image_color_to_rgba4444((image_color_from_rgba4444(p_a) + image_color_from_rgba4444(p_b) + image_color_from_rgba4444(p_c) + image_color_from_rgba4444(p_d)) * 0.25f);
}

void Image::average_4_rgb565(uint16_t &p_out, const uint16_t &p_a, const uint16_t &p_b, const uint16_t &p_c, const uint16_t &p_d) {
	p_out = image_color_to_rgb565((image_color_from_rgb565(p_a) + image_color_from_rgb565(p_b) + image_color_from_rgb565(p_c) + image_color_from_rgb565(p_d)) * 0.25f);
}

static _FORCE_INLINE_ Vector3 _renormalized(Vector3 p_v) {
	p_v = p_v * 2.0 - Vector3(1, 1, 1);
	p_v.normalize();
	return (p_v + Vector3(1, 1, 1)) * 0.5;
}

void Image::renormalize_uint8(uint8_t *p_rgb) {
	Vector3 n(float(p_rgb[0] / 255.0), float(p_rgb[1] / 255.0), float(p_rgb[2] / 255.0));
	n = _renormalized(n) * 255.0;
	p_rgb[0] = CLAMP(Math::round(n.x), 0, 255);
	p_rgb[1] = CLAMP(Math::round(n.y), 0, 255);
	p_rgb[2] = CLAMP(Math::round(n.z), 0, 255);
}

void Image::renormalize_float(float *p_rgb) {
	Vector3 n = _renormalized(Vector3(p_rgb[0], p_rgb[1], p_rgb[2]));
	p_rgb[0] = n.x;
	p_rgb[1] = n.y;
	p_rgb[2] = n.z;
}

void Image::renormalize_half(uint16_t *p_rgb) {
	Vector3 n = _renormalized(Vector3(half_to_float(p_rgb[0]), half_to_float(p_rgb[1]), half_to_float(p_rgb[2])));
	p_rgb[0] = float_to_half(n.x);
	p_rgb[1] = float_to_half(n.y);
	p_rgb[2] = float_to_half(n.z);
}

void Image::renormalize_uint16(uint16_t *p_rgb) {
	Vector3 n(float(p_rgb[0] / 65535.0), float(p_rgb[1] / 65535.0), float(p_rgb[2] / 65535.0));
	n = _renormalized(n) * 65535.0;
	p_rgb[0] = CLAMP(Math::round(n.x), 0, 65535);
	p_rgb[1] = CLAMP(Math::round(n.y), 0, 65535);
	p_rgb[2] = CLAMP(Math::round(n.z), 0, 65535);
}

template <typename Component, int CC, bool renormalize,
		void (*average_func)(Component &, const Component &, const Component &, const Component &, const Component &),
		void (*renormalize_func)(Component *)>
static void _generate_po2_mipmap(const Component *p_src, Component *p_dst, uint32_t p_width, uint32_t p_height) {
	// Fast power of 2 mipmap generation; odd sizes drop their last column or row.
	const uint32_t dst_w = MAX(p_width >> 1, 1u);
	const uint32_t dst_h = MAX(p_height >> 1, 1u);

	const size_t right_step = (p_width == 1) ? 0 : CC;
	const size_t down_step = (p_height == 1) ? 0 : ((size_t)p_width * CC);

	for (uint32_t i = 0; i < dst_h; i++) {
		const Component *rup_ptr = &p_src[(size_t)i * 2 * down_step];
		const Component *rdown_ptr = rup_ptr + down_step;
		Component *dst_ptr = &p_dst[(size_t)i * dst_w * CC];
		uint32_t count = dst_w;

		while (count) {
			count--;
			for (int j = 0; j < CC; j++) {
				average_func(dst_ptr[j], rup_ptr[j], rup_ptr[j + right_step], rdown_ptr[j], rdown_ptr[j + right_step]);
			}
			if constexpr (renormalize) {
				renormalize_func(dst_ptr);
			}
			dst_ptr += CC;
			rup_ptr += right_step * 2;
			rdown_ptr += right_step * 2;
		}
	}
}

#define VL_MIP(m_type, m_cc, m_avg, m_renorm)                                                                                                   \
	if (p_renormalize) {                                                                                                                        \
		_generate_po2_mipmap<m_type, m_cc, true, Image::m_avg, Image::m_renorm>((const m_type *)p_src, (m_type *)p_dst, p_width, p_height); \
	} else {                                                                                                                                    \
		_generate_po2_mipmap<m_type, m_cc, false, Image::m_avg, Image::m_renorm>((const m_type *)p_src, (m_type *)p_dst, p_width, p_height); \
	}
#define VL_MIP_PLAIN(m_type, m_cc, m_avg, m_renorm) \
	_generate_po2_mipmap<m_type, m_cc, false, Image::m_avg, Image::m_renorm>((const m_type *)p_src, (m_type *)p_dst, p_width, p_height);

void Image::_generate_mipmap_from_format(Format p_format, const uint8_t *p_src, uint8_t *p_dst, uint32_t p_width, uint32_t p_height, bool p_renormalize) {
	switch (p_format) {
		case FORMAT_L8:
		case FORMAT_R8:
			VL_MIP_PLAIN(uint8_t, 1, average_4_uint8, renormalize_uint8);
			break;
		case FORMAT_LA8:
		case FORMAT_RG8:
			VL_MIP_PLAIN(uint8_t, 2, average_4_uint8, renormalize_uint8);
			break;
		case FORMAT_RGB8:
			VL_MIP(uint8_t, 3, average_4_uint8, renormalize_uint8);
			break;
		case FORMAT_RGBA8:
			VL_MIP(uint8_t, 4, average_4_uint8, renormalize_uint8);
			break;
		case FORMAT_RGBA4444:
			VL_MIP_PLAIN(uint16_t, 1, average_4_rgba4444, renormalize_uint16);
			break;
		case FORMAT_RGB565:
			VL_MIP_PLAIN(uint16_t, 1, average_4_rgb565, renormalize_uint16);
			break;
		case FORMAT_RF:
			VL_MIP_PLAIN(float, 1, average_4_float, renormalize_float);
			break;
		case FORMAT_RGF:
			VL_MIP_PLAIN(float, 2, average_4_float, renormalize_float);
			break;
		case FORMAT_RGBF:
			VL_MIP(float, 3, average_4_float, renormalize_float);
			break;
		case FORMAT_RGBAF:
			VL_MIP(float, 4, average_4_float, renormalize_float);
			break;
		case FORMAT_RH:
			VL_MIP_PLAIN(uint16_t, 1, average_4_half, renormalize_half);
			break;
		case FORMAT_RGH:
			VL_MIP_PLAIN(uint16_t, 2, average_4_half, renormalize_half);
			break;
		case FORMAT_RGBH:
			VL_MIP(uint16_t, 3, average_4_half, renormalize_half);
			break;
		case FORMAT_RGBAH:
			VL_MIP(uint16_t, 4, average_4_half, renormalize_half);
			break;
		case FORMAT_RGBE9995:
			_generate_po2_mipmap<uint32_t, 1, false, Image::average_4_rgbe9995, nullptr>((const uint32_t *)p_src, (uint32_t *)p_dst, p_width, p_height);
			break;
		case FORMAT_R16:
		case FORMAT_R16I:
			VL_MIP_PLAIN(uint16_t, 1, average_4_uint16, renormalize_uint16);
			break;
		case FORMAT_RG16:
		case FORMAT_RG16I:
			VL_MIP_PLAIN(uint16_t, 2, average_4_uint16, renormalize_uint16);
			break;
		case FORMAT_RGB16:
		case FORMAT_RGB16I:
			VL_MIP(uint16_t, 3, average_4_uint16, renormalize_uint16);
			break;
		case FORMAT_RGBA16:
		case FORMAT_RGBA16I:
			VL_MIP(uint16_t, 4, average_4_uint16, renormalize_uint16);
			break;
		default:
			return;
	}
}

#undef VL_MIP
#undef VL_MIP_PLAIN

Error Image::generate_mipmaps(bool p_renormalize) {
	ERR_FAIL_COND_V_MSG(is_compressed(), ERR_UNAVAILABLE, "Cannot generate mipmaps from compressed image formats.");
	ERR_FAIL_COND_V_MSG(width == 0 || height == 0, ERR_UNCONFIGURED, "Cannot generate mipmaps with width or height equal to 0.");

	int gen_mipmaps = 0;
	int64_t size = _get_dst_image_size(width, height, format, gen_mipmaps);
	ERR_FAIL_COND_V(data.resize(size) != OK, ERR_OUT_OF_MEMORY);
	uint8_t *wp = data.ptrw();

	int prev_h = height;
	int prev_w = width;
	int64_t prev_ofs64 = 0;

	for (int i = 1; i <= gen_mipmaps; i++) {
		int64_t ofs;
		int w, h;
		_get_mipmap_offset_and_size(i, ofs, w, h);
		_generate_mipmap_from_format(format, wp + prev_ofs64, wp + ofs, prev_w, prev_h, p_renormalize);
		prev_ofs64 = ofs;
		prev_w = w;
		prev_h = h;
	}

	mipmaps = true;
	return OK;
}

void Image::clear_mipmaps() {
	if (!mipmaps) {
		return;
	}
	if (is_empty()) {
		return;
	}
	int64_t ofs;
	int w, h;
	_get_mipmap_offset_and_size(1, ofs, w, h);
	data.resize(ofs);
	mipmaps = false;
}

void Image::shrink_x2() {
	ERR_FAIL_COND(data.is_empty());

	Vector<uint8_t> new_data;
	if (mipmaps) {
		int64_t ofs = get_mipmap_offset(1);
		int64_t new_size = data.size() - ofs;
		ERR_FAIL_COND(new_size <= 0);
		new_data.resize(new_size);
		memcpy(new_data.ptrw(), data.ptr() + ofs, new_size);
	} else {
		ERR_FAIL_COND(is_compressed());
		int64_t new_size = (int64_t)(width / 2) * (height / 2) * get_format_pixel_size(format);
		ERR_FAIL_COND(new_size <= 0);
		new_data.resize(new_size);
		_generate_mipmap_from_format(format, data.ptr(), new_data.ptrw(), width, height, false);
	}

	width = MAX(width / 2, 1);
	height = MAX(height / 2, 1);
	data = new_data;
}

Error Image::generate_mipmap_roughness(RoughnessChannel p_roughness_channel, const Ref<Image> &p_normal_map) {
	ERR_FAIL_COND_V_MSG(p_normal_map.is_null() || p_normal_map->is_empty(), ERR_INVALID_PARAMETER, "Must provide a valid normal map for roughness mipmaps");
	// Only the levels of an uncompressed chain are rewritten.
	ERR_FAIL_COND_V(is_compressed(), ERR_UNAVAILABLE);
	ERR_FAIL_COND_V(!mipmaps, ERR_UNCONFIGURED);

	Ref<Image> nm = p_normal_map->duplicate();
	if (nm->is_compressed()) {
		nm->decompress();
	}
	ERR_FAIL_COND_V(nm->is_compressed(), ERR_UNAVAILABLE);

	const int normal_w = nm->get_width();
	const int normal_h = nm->get_height();
	const int64_t nsize = (int64_t)normal_w * normal_h;
	Vector<double> sat;
	ERR_FAIL_COND_V(sat.resize(nsize * 3) != OK, ERR_OUT_OF_MEMORY);
	double *satp = sat.ptrw();
	{
		for (int y = 0; y < normal_h; y++) {
			double row[3] = { 0, 0, 0 };
			for (int x = 0; x < normal_w; x++) {
				Color c = nm->get_pixel(x, y);
				double nx = c.r * 2.0 - 1.0;
				double ny = c.g * 2.0 - 1.0;
				double nz = Math::sqrt(MAX(0.0, 1.0 - (nx * nx + ny * ny)));
				row[0] += nx;
				row[1] += ny;
				row[2] += nz;
				double *e = &satp[((int64_t)y * normal_w + x) * 3];
				for (int k = 0; k < 3; k++) {
					e[k] = row[k] + (y > 0 ? satp[((int64_t)(y - 1) * normal_w + x) * 3 + k] : 0.0);
				}
			}
		}
	}
	auto sat_at = [&](int x, int y, int k) -> double {
		if (x < 0 || y < 0) {
			return 0.0;
		}
		return satp[((int64_t)y * normal_w + x) * 3 + k];
	};

	int mmcount;
	_get_dst_image_size(width, height, format, mmcount);
	uint8_t *base_ptr = data.ptrw();

	for (int i = 1; i <= mmcount; i++) {
		int64_t ofs;
		int w, h;
		_get_mipmap_offset_and_size(i, ofs, w, h);
		uint8_t *ptr = &base_ptr[ofs];

		for (int x = 0; x < w; x++) {
			for (int y = 0; y < h; y++) {
				int from_x = (int)((int64_t)x * normal_w / w);
				int to_x = (int)((int64_t)(x + 1) * normal_w / w) - 1;
				int from_y = (int)((int64_t)y * normal_h / h);
				int to_y = (int)((int64_t)(y + 1) * normal_h / h) - 1;

				double sum[3];
				for (int k = 0; k < 3; k++) {
					if (to_x < 0 || to_y < 0) {
						sum[k] = 0;
					} else {
						sum[k] = sat_at(to_x, to_y, k) - sat_at(from_x - 1, to_y, k) - sat_at(to_x, from_y - 1, k) + sat_at(from_x - 1, from_y - 1, k);
					}
				}
				double div = double(to_x - from_x + 1) * double(to_y - from_y + 1);
				Vector3 avg_normal(float(sum[0] / div), float(sum[1] / div), float(sum[2] / div));
				float r = avg_normal.length();

				int pixel_ofs = y * w + x;
				Color c = _get_color_at_ofs(ptr, pixel_ofs);
				float roughness = 0;
				switch (p_roughness_channel) {
					case ROUGHNESS_CHANNEL_R:
						roughness = c.r;
						break;
					case ROUGHNESS_CHANNEL_G:
						roughness = c.g;
						break;
					case ROUGHNESS_CHANNEL_B:
						roughness = c.b;
						break;
					case ROUGHNESS_CHANNEL_L:
						roughness = c.get_v();
						break;
					case ROUGHNESS_CHANNEL_A:
						roughness = c.a;
						break;
				}

				float variance = 0;
				if (r < 1.0f) {
					float r2 = r * r;
					float kappa = (3.0f * r - r * r2) / (1.0f - r2);
					variance = 0.25f / kappa;
				}

				float threshold = 0.4f;
				roughness = Math::sqrt(roughness * roughness + MIN(3.0f * variance, threshold * threshold));

				switch (p_roughness_channel) {
					case ROUGHNESS_CHANNEL_R:
						c.r = roughness;
						break;
					case ROUGHNESS_CHANNEL_G:
						c.g = roughness;
						break;
					case ROUGHNESS_CHANNEL_B:
						c.b = roughness;
						break;
					case ROUGHNESS_CHANNEL_L:
						c.r = roughness;
						c.g = roughness;
						c.b = roughness;
						break;
					case ROUGHNESS_CHANNEL_A:
						c.a = roughness;
						break;
				}

				_set_color_at_ofs(ptr, pixel_ofs, c);
			}
		}
	}

	return OK;
}
