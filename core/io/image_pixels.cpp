// Per-pixel codec of every uncompressed format and conversion between formats.

#include "core/io/image.h"
#include "core/math/half_float.h"

#include "core/error/error_macros.h"
#include "core/io/image_pixels.h"

#include <cstring>

float Image::half_to_float(uint16_t p_half) {
	return ::half_to_float(p_half);
}

uint16_t Image::float_to_half(float p_float) {
	return ::float_to_half(p_float);
}

// A channel in [0, 1] as an integer of p_max steps; NaN gives 0.
static _FORCE_INLINE_ uint16_t _to_bits(float p_v, uint16_t p_max) {
	return MIN(Math::saturate_to_int<uint16_t>((double)p_v * p_max), p_max);
}

static _FORCE_INLINE_ uint8_t _to_byte(float p_v) {
	return (uint8_t)_to_bits(p_v, 255);
}

static _FORCE_INLINE_ uint16_t _to_u16n(float p_v) {
	return _to_bits(p_v, 65535);
}

Color image_color_from_rgba4444(uint16_t p_col) {
	float r = ((p_col >> 12) & 0xF) / 15.0;
	float g = ((p_col >> 8) & 0xF) / 15.0;
	float b = ((p_col >> 4) & 0xF) / 15.0;
	float a = (p_col & 0xF) / 15.0;
	return Color(r, g, b, a);
}

uint16_t image_color_to_rgba4444(const Color &p_color) {
	uint16_t r = _to_bits(p_color.r, 15);
	uint16_t g = _to_bits(p_color.g, 15);
	uint16_t b = _to_bits(p_color.b, 15);
	uint16_t a = _to_bits(p_color.a, 15);
	return (r << 12) | (g << 8) | (b << 4) | a;
}

Color image_color_from_rgb565(uint16_t p_col) {
	float r = ((p_col >> 11) & 0x1F) / 31.0;
	float g = ((p_col >> 5) & 0x3F) / 63.0;
	float b = (p_col & 0x1F) / 31.0;
	return Color(r, g, b, 1.0);
}

uint16_t image_color_to_rgb565(const Color &p_color) {
	uint16_t r = _to_bits(p_color.r, 31);
	uint16_t g = _to_bits(p_color.g, 63);
	uint16_t b = _to_bits(p_color.b, 31);
	return (r << 11) | (g << 5) | b;
}

// Channel count of a 16-bit format, and whether it is normalised.
static _FORCE_INLINE_ int _u16_channels(Image::Format p_format, bool &r_normalized) {
	r_normalized = p_format <= Image::FORMAT_RGBA16;
	return r_normalized ? p_format - Image::FORMAT_R16 + 1 : p_format - Image::FORMAT_R16I + 1;
}

Color Image::_get_color_at_ofs(const uint8_t *p_ptr, uint32_t p_ofs) const {
	switch (format) {
		case FORMAT_L8: {
			float l = p_ptr[p_ofs] / 255.0;
			return Color(l, l, l, 1);
		}
		case FORMAT_LA8: {
			float l = p_ptr[p_ofs * 2 + 0] / 255.0;
			float a = p_ptr[p_ofs * 2 + 1] / 255.0;
			return Color(l, l, l, a);
		}
		case FORMAT_R8:
			return Color(float(p_ptr[p_ofs] / 255.0), 0, 0, 1);
		case FORMAT_RG8:
			return Color(float(p_ptr[p_ofs * 2 + 0] / 255.0), float(p_ptr[p_ofs * 2 + 1] / 255.0), 0, 1);
		case FORMAT_RGB8: {
			const uint8_t *p = p_ptr + (size_t)p_ofs * 3;
			return Color(float(p[0] / 255.0), float(p[1] / 255.0), float(p[2] / 255.0), 1);
		}
		case FORMAT_RGBA8: {
			const uint8_t *p = p_ptr + (size_t)p_ofs * 4;
			return Color(float(p[0] / 255.0), float(p[1] / 255.0), float(p[2] / 255.0), float(p[3] / 255.0));
		}
		case FORMAT_RGBA4444: {
			uint16_t u;
			memcpy(&u, p_ptr + (size_t)p_ofs * 2, 2);
			return image_color_from_rgba4444(u);
		}
		case FORMAT_RGB565: {
			uint16_t u;
			memcpy(&u, p_ptr + (size_t)p_ofs * 2, 2);
			return image_color_from_rgb565(u);
		}
		case FORMAT_RF:
		case FORMAT_RGF:
		case FORMAT_RGBF:
		case FORMAT_RGBAF: {
			const int cc = format - FORMAT_RF + 1;
			float v[4] = { 0, 0, 0, 1 };
			memcpy(v, p_ptr + (size_t)p_ofs * cc * 4, cc * 4);
			return Color(v[0], v[1], v[2], v[3]);
		}
		case FORMAT_RH:
		case FORMAT_RGH:
		case FORMAT_RGBH:
		case FORMAT_RGBAH: {
			const int cc = format - FORMAT_RH + 1;
			uint16_t h[4];
			memcpy(h, p_ptr + (size_t)p_ofs * cc * 2, cc * 2);
			float v[4] = { 0, 0, 0, 1 };
			for (int i = 0; i < cc; i++) {
				v[i] = half_to_float(h[i]);
			}
			return Color(v[0], v[1], v[2], v[3]);
		}
		case FORMAT_RGBE9995: {
			uint32_t u;
			memcpy(&u, p_ptr + (size_t)p_ofs * 4, 4);
			Color c = Color::from_rgbe9995(u);
			c.a = 1;
			return c;
		}
		case FORMAT_R16:
		case FORMAT_RG16:
		case FORMAT_RGB16:
		case FORMAT_RGBA16:
		case FORMAT_R16I:
		case FORMAT_RG16I:
		case FORMAT_RGB16I:
		case FORMAT_RGBA16I: {
			bool normalized;
			const int cc = _u16_channels(format, normalized);
			uint16_t u[4];
			memcpy(u, p_ptr + (size_t)p_ofs * cc * 2, cc * 2);
			float v[4] = { 0, 0, 0, 1 };
			for (int i = 0; i < cc; i++) {
				v[i] = normalized ? u[i] / 65535.0f : (float)u[i];
			}
			return Color(v[0], v[1], v[2], v[3]);
		}
		default:
			ERR_FAIL_V_MSG(Color(), "Can't get_pixel() on compressed image, sorry.");
	}
}

void Image::_set_color_at_ofs(uint8_t *p_ptr, uint32_t p_ofs, const Color &p_color) {
	switch (format) {
		case FORMAT_L8:
			p_ptr[p_ofs] = _to_byte(p_color.get_v());
			break;
		case FORMAT_LA8:
			p_ptr[p_ofs * 2 + 0] = _to_byte(p_color.get_v());
			p_ptr[p_ofs * 2 + 1] = _to_byte(p_color.a);
			break;
		case FORMAT_R8:
		case FORMAT_RG8:
		case FORMAT_RGB8:
		case FORMAT_RGBA8: {
			const int cc = format - FORMAT_R8 + 1;
			uint8_t *p = p_ptr + (size_t)p_ofs * cc;
			for (int i = 0; i < cc; i++) {
				p[i] = _to_byte(p_color[i]);
			}
		} break;
		case FORMAT_RGBA4444: {
			uint16_t u = image_color_to_rgba4444(p_color);
			memcpy(p_ptr + (size_t)p_ofs * 2, &u, 2);
		} break;
		case FORMAT_RGB565: {
			uint16_t u = image_color_to_rgb565(p_color);
			memcpy(p_ptr + (size_t)p_ofs * 2, &u, 2);
		} break;
		case FORMAT_RF:
		case FORMAT_RGF:
		case FORMAT_RGBF:
		case FORMAT_RGBAF: {
			const int cc = format - FORMAT_RF + 1;
			memcpy(p_ptr + (size_t)p_ofs * cc * 4, p_color.components, cc * 4);
		} break;
		case FORMAT_RH:
		case FORMAT_RGH:
		case FORMAT_RGBH:
		case FORMAT_RGBAH: {
			const int cc = format - FORMAT_RH + 1;
			uint16_t h[4];
			for (int i = 0; i < cc; i++) {
				h[i] = float_to_half(p_color[i]);
			}
			memcpy(p_ptr + (size_t)p_ofs * cc * 2, h, cc * 2);
		} break;
		case FORMAT_RGBE9995: {
			uint32_t u = p_color.to_rgbe9995();
			memcpy(p_ptr + (size_t)p_ofs * 4, &u, 4);
		} break;
		case FORMAT_R16:
		case FORMAT_RG16:
		case FORMAT_RGB16:
		case FORMAT_RGBA16:
		case FORMAT_R16I:
		case FORMAT_RG16I:
		case FORMAT_RGB16I:
		case FORMAT_RGBA16I: {
			bool normalized;
			const int cc = _u16_channels(format, normalized);
			uint16_t u[4];
			for (int i = 0; i < cc; i++) {
				u[i] = normalized ? _to_u16n(p_color[i]) : Math::saturate_to_int<uint16_t>(p_color[i]);
			}
			memcpy(p_ptr + (size_t)p_ofs * cc * 2, u, cc * 2);
		} break;
		default:
			ERR_FAIL_MSG("Can't set_pixel() on compressed image, sorry.");
	}
}

Color Image::get_pixelv(const Point2i &p_point) const {
	return get_pixel(p_point.x, p_point.y);
}

Color Image::get_pixel(int p_x, int p_y) const {
	ERR_FAIL_INDEX_V(p_x, width, Color());
	ERR_FAIL_INDEX_V(p_y, height, Color());
	return _get_color_at_ofs(data.ptr(), (uint32_t)(p_y * width + p_x));
}

void Image::set_pixelv(const Point2i &p_point, const Color &p_color) {
	set_pixel(p_point.x, p_point.y, p_color);
}

void Image::set_pixel(int p_x, int p_y, const Color &p_color) {
	ERR_FAIL_INDEX(p_x, width);
	ERR_FAIL_INDEX(p_y, height);
	ERR_FAIL_COND_MSG(is_compressed(), "Can't set_pixel() on compressed image, sorry.");
	_set_color_at_ofs(data.ptrw(), (uint32_t)(p_y * width + p_x), p_color);
}

// ---- Conversion ---------------------------------------------------------

template <uint32_t read_bytes, bool read_alpha, uint32_t write_bytes, bool write_alpha, bool read_gray, bool write_gray>
static void _convert(int p_width, int p_height, const uint8_t *p_src, uint8_t *p_dst) {
	constexpr uint32_t max_bytes = MAX(read_bytes, write_bytes);
	const int64_t count = (int64_t)p_width * p_height;

	for (int64_t i = 0; i < count; i++) {
		const uint8_t *rofs = &p_src[((read_bytes + (read_alpha ? 1 : 0)) * i)];
		uint8_t *wofs = &p_dst[((write_bytes + (write_alpha ? 1 : 0)) * i)];

		uint8_t rgba[4] = { 0, 0, 0, 255 };

		if constexpr (read_gray) {
			rgba[0] = rofs[0];
			rgba[1] = rofs[0];
			rgba[2] = rofs[0];
		} else {
			for (uint32_t j = 0; j < max_bytes; j++) {
				rgba[j] = (j < read_bytes) ? rofs[j] : 0;
			}
		}

		if constexpr (read_alpha || write_alpha) {
			rgba[3] = read_alpha ? rofs[read_bytes] : 255;
		}

		if constexpr (write_gray) {
			// Fixed-point luminance; the weights sum to 65536.
			wofs[0] = uint8_t((uint16_t(rgba[0]) * 13938 + uint16_t(rgba[1]) * 46869 + uint16_t(rgba[2]) * 4729 + 32768) >> 16);
		} else {
			for (uint32_t j = 0; j < write_bytes; j++) {
				wofs[j] = rgba[j];
			}
		}

		if constexpr (write_alpha) {
			wofs[write_bytes] = rgba[3];
		}
	}
}

template <typename T, uint32_t read_channels, uint32_t write_channels, T def_zero, T def_one>
static void _convert_fast(int p_width, int p_height, const T *p_src, T *p_dst) {
	const int64_t count = (int64_t)p_width * p_height;
	for (int64_t i = 0; i < count; i++) {
		const T *rofs = &p_src[read_channels * i];
		T *wofs = &p_dst[write_channels * i];
		for (uint32_t dst_i = 0; dst_i < write_channels; dst_i++) {
			if (dst_i < read_channels) {
				wofs[dst_i] = rofs[dst_i];
			} else if (dst_i < 3) {
				wofs[dst_i] = def_zero;
			} else {
				wofs[dst_i] = def_one;
			}
		}
	}
}

bool Image::_are_formats_compatible(Format p_format0, Format p_format1) const {
	if (p_format0 <= FORMAT_RGBA8 && p_format1 <= FORMAT_RGBA8) {
		return true;
	}
	auto in = [](Format f, Format a, Format b) { return f >= a && f <= b; };
	return (in(p_format0, FORMAT_RF, FORMAT_RGBAF) && in(p_format1, FORMAT_RF, FORMAT_RGBAF)) ||
			(in(p_format0, FORMAT_RH, FORMAT_RGBAH) && in(p_format1, FORMAT_RH, FORMAT_RGBAH)) ||
			(in(p_format0, FORMAT_R16, FORMAT_RGBA16) && in(p_format1, FORMAT_R16, FORMAT_RGBA16)) ||
			(in(p_format0, FORMAT_R16I, FORMAT_RGBA16I) && in(p_format1, FORMAT_R16I, FORMAT_RGBA16I));
}

// Channel copy between two members of one family, chosen by channel counts.
template <typename T, T def_zero, T def_one>
static void _convert_family(int p_src_cc, int p_dst_cc, int p_w, int p_h, const uint8_t *p_src, uint8_t *p_dst) {
	const T *s = reinterpret_cast<const T *>(p_src);
	T *d = reinterpret_cast<T *>(p_dst);
#define VL_CONV_CASE(m_s, m_d)                                              \
	case (m_s) * 4 + (m_d):                                                 \
		_convert_fast<T, m_s, m_d, def_zero, def_one>(p_w, p_h, s, d); \
		break;
	switch (p_src_cc * 4 + p_dst_cc) {
		VL_CONV_CASE(1, 2)
		VL_CONV_CASE(1, 3)
		VL_CONV_CASE(1, 4)
		VL_CONV_CASE(2, 1)
		VL_CONV_CASE(2, 3)
		VL_CONV_CASE(2, 4)
		VL_CONV_CASE(3, 1)
		VL_CONV_CASE(3, 2)
		VL_CONV_CASE(3, 4)
		VL_CONV_CASE(4, 1)
		VL_CONV_CASE(4, 2)
		VL_CONV_CASE(4, 3)
		default:
			break;
	}
#undef VL_CONV_CASE
}

static void _convert_8bit(Image::Format p_src, Image::Format p_dst, int p_w, int p_h, const uint8_t *s, uint8_t *d) {
	// Per format: colour bytes, alpha, grey.
#define VL_C8(m_src, m_dst, rb, ra, wb, wa, rg, wg) \
	case (m_src) + 8 * (m_dst):                      \
		_convert<rb, ra, wb, wa, rg, wg>(p_w, p_h, s, d); \
		break;
#define VL_ROW(m_src, rb, ra, rg)                                      \
	VL_C8(m_src, Image::FORMAT_L8, rb, ra, 1, false, rg, true)        \
	VL_C8(m_src, Image::FORMAT_LA8, rb, ra, 1, true, rg, true)        \
	VL_C8(m_src, Image::FORMAT_R8, rb, ra, 1, false, rg, false)       \
	VL_C8(m_src, Image::FORMAT_RG8, rb, ra, 2, false, rg, false)      \
	VL_C8(m_src, Image::FORMAT_RGB8, rb, ra, 3, false, rg, false)     \
	VL_C8(m_src, Image::FORMAT_RGBA8, rb, ra, 3, true, rg, false)
	switch (p_src + 8 * p_dst) {
		VL_ROW(Image::FORMAT_L8, 1, false, true)
		VL_ROW(Image::FORMAT_LA8, 1, true, true)
		VL_ROW(Image::FORMAT_R8, 1, false, false)
		VL_ROW(Image::FORMAT_RG8, 2, false, false)
		VL_ROW(Image::FORMAT_RGB8, 3, false, false)
		VL_ROW(Image::FORMAT_RGBA8, 3, true, false)
		default:
			break;
	}
#undef VL_ROW
#undef VL_C8
}

// Byte channels to float channels and back without the per-pixel codec: the
// same arithmetic as the codec, so the results are identical. A missing
// channel reads 0, a missing alpha 1.
template <int SC, int DC>
static void _bytes_to_floats(const uint8_t *p_src, uint8_t *p_dst, int64_t p_count) {
	float *d = reinterpret_cast<float *>(p_dst);
	for (int64_t i = 0; i < p_count; i++) {
		for (int c = 0; c < DC; c++) {
			d[i * DC + c] = c < SC ? float(p_src[i * SC + c] / 255.0) : (c == 3 ? 1.0f : 0.0f);
		}
	}
}

template <int SC, int DC>
static void _floats_to_bytes(const uint8_t *p_src, uint8_t *p_dst, int64_t p_count) {
	const float *s = reinterpret_cast<const float *>(p_src);
	for (int64_t i = 0; i < p_count; i++) {
		for (int c = 0; c < DC; c++) {
			p_dst[i * DC + c] = _to_byte(c < SC ? s[i * SC + c] : (c == 3 ? 1.0f : 0.0f));
		}
	}
}

typedef void (*ChannelConvertFunc)(const uint8_t *, uint8_t *, int64_t);

#define VL_ROW(m_func, m_sc) { m_func<m_sc, 1>, m_func<m_sc, 2>, m_func<m_sc, 3>, m_func<m_sc, 4> }
static const ChannelConvertFunc bytes_to_floats[4][4] = { VL_ROW(_bytes_to_floats, 1), VL_ROW(_bytes_to_floats, 2), VL_ROW(_bytes_to_floats, 3), VL_ROW(_bytes_to_floats, 4) };
static const ChannelConvertFunc floats_to_bytes[4][4] = { VL_ROW(_floats_to_bytes, 1), VL_ROW(_floats_to_bytes, 2), VL_ROW(_floats_to_bytes, 3), VL_ROW(_floats_to_bytes, 4) };
#undef VL_ROW

// The direct converter between the red-to-RGBA byte and float formats, if any.
static ChannelConvertFunc _byte_float_converter(Image::Format p_from, Image::Format p_to) {
	const bool from_bytes = p_from >= Image::FORMAT_R8 && p_from <= Image::FORMAT_RGBA8;
	const bool from_floats = p_from >= Image::FORMAT_RF && p_from <= Image::FORMAT_RGBAF;
	const bool to_bytes = p_to >= Image::FORMAT_R8 && p_to <= Image::FORMAT_RGBA8;
	const bool to_floats = p_to >= Image::FORMAT_RF && p_to <= Image::FORMAT_RGBAF;
	if (from_bytes && to_floats) {
		return bytes_to_floats[p_from - Image::FORMAT_R8][p_to - Image::FORMAT_RF];
	}
	if (from_floats && to_bytes) {
		return floats_to_bytes[p_from - Image::FORMAT_RF][p_to - Image::FORMAT_R8];
	}
	return nullptr;
}

void Image::convert(Format p_new_format) {
	ERR_FAIL_INDEX_MSG(p_new_format, FORMAT_MAX, vformat("The Image format specified (%d) is out of range. See Image's Format enum.", p_new_format));

	ERR_FAIL_COND_MSG(is_format_compressed(format) || is_format_compressed(p_new_format), "Cannot convert to (or from) compressed formats. Use compress() and decompress() instead.");

	if (data.is_empty() || p_new_format == format) {
		return;
	}

	const int mipmap_count = get_mipmap_count();
	Image new_img(width, height, mipmaps, p_new_format);
	ERR_FAIL_COND(new_img.is_empty());

	const uint8_t *src = data.ptr();
	uint8_t *dst = new_img.data.ptrw();

	if (_are_formats_compatible(format, p_new_format)) {
		for (int mip = 0; mip <= mipmap_count; mip++) {
			int64_t mip_offset = 0, mip_size = 0;
			int mip_width = 0, mip_height = 0;
			get_mipmap_offset_size_and_dimensions(mip, mip_offset, mip_size, mip_width, mip_height);
			const int64_t dst_offset = new_img.get_mipmap_offset(mip);
			const uint8_t *s = src + mip_offset;
			uint8_t *d = dst + dst_offset;

			if (format <= FORMAT_RGBA8) {
				_convert_8bit(format, p_new_format, mip_width, mip_height, s, d);
			} else if (format <= FORMAT_RGBAF) {
				_convert_family<uint32_t, 0, 0x3F800000>(format - FORMAT_RF + 1, p_new_format - FORMAT_RF + 1, mip_width, mip_height, s, d);
			} else if (format <= FORMAT_RGBAH) {
				_convert_family<uint16_t, 0, 0x3C00>(format - FORMAT_RH + 1, p_new_format - FORMAT_RH + 1, mip_width, mip_height, s, d);
			} else if (format <= FORMAT_RGBA16) {
				_convert_family<uint16_t, 0, 65535>(format - FORMAT_R16 + 1, p_new_format - FORMAT_R16 + 1, mip_width, mip_height, s, d);
			} else {
				_convert_family<uint16_t, 0, 1>(format - FORMAT_R16I + 1, p_new_format - FORMAT_R16I + 1, mip_width, mip_height, s, d);
			}
		}
	} else {
		const ChannelConvertFunc direct = _byte_float_converter(format, p_new_format);
		for (int mip = 0; mip <= mipmap_count; mip++) {
			int64_t mip_offset = 0;
			int mip_width = 0, mip_height = 0;
			_get_mipmap_offset_and_size(mip, mip_offset, mip_width, mip_height);
			int64_t dst_offset = 0;
			int dw, dh;
			new_img._get_mipmap_offset_and_size(mip, dst_offset, dw, dh);
			const uint8_t *s = src + mip_offset;
			uint8_t *d = dst + dst_offset;
			const uint32_t count = (uint32_t)mip_width * (uint32_t)mip_height;
			if (direct) {
				direct(s, d, count);
				continue;
			}
			for (uint32_t i = 0; i < count; i++) {
				new_img._set_color_at_ofs(d, i, _get_color_at_ofs(s, i));
			}
		}
	}

	_copy_internals_from(new_img);
}
