#pragma once

#include "core/math/math_funcs.h"
#include "core/typedefs.h"

#include <cstdint>

class String;

// RGBA colour of four floats; 1.0 is full intensity, a is opacity. Channels
// outside 0..1 are kept as they are.
struct [[nodiscard]] Color {
	union {
		// NOLINTBEGIN(modernize-use-default-member-init)
		struct {
			float r;
			float g;
			float b;
			float a;
		};
		float components[4] = { 0, 0, 0, 1.0 };
		// NOLINTEND(modernize-use-default-member-init)
	};

	uint32_t to_rgba32() const;
	uint32_t to_argb32() const;
	uint32_t to_abgr32() const;
	uint64_t to_rgba64() const;
	uint64_t to_argb64() const;
	uint64_t to_abgr64() const;
	String to_html(bool p_alpha = true) const;
	float get_h() const;
	float get_s() const;
	float get_v() const;
	void set_hsv(float p_h, float p_s, float p_v, float p_alpha = 1.0f);
	float get_ok_hsl_h() const;
	float get_ok_hsl_s() const;
	float get_ok_hsl_l() const;
	void set_ok_hsl(float p_h, float p_s, float p_l, float p_alpha = 1.0f);
	void set_ok_hsv(float p_h, float p_s, float p_v, float p_alpha = 1.0f);

	_FORCE_INLINE_ float &operator[](int p_idx) {
		return components[p_idx];
	}
	_FORCE_INLINE_ const float &operator[](int p_idx) const {
		return components[p_idx];
	}

	bool operator==(const Color &p_color) const {
		return (r == p_color.r && g == p_color.g && b == p_color.b && a == p_color.a);
	}
	bool operator!=(const Color &p_color) const {
		return (r != p_color.r || g != p_color.g || b != p_color.b || a != p_color.a);
	}

	Color operator+(const Color &p_color) const;
	void operator+=(const Color &p_color);

	Color operator-() const;
	Color operator-(const Color &p_color) const;
	void operator-=(const Color &p_color);

	Color operator*(const Color &p_color) const;
	Color operator*(float p_scalar) const;
	void operator*=(const Color &p_color);
	void operator*=(float p_scalar);

	Color operator/(const Color &p_color) const;
	Color operator/(float p_scalar) const;
	void operator/=(const Color &p_color);
	void operator/=(float p_scalar);

	bool is_equal_approx(const Color &p_color) const;
	bool is_same(const Color &p_color) const;

	uint32_t hash() const;

	Color clamp(const Color &p_min = Color(0, 0, 0, 0), const Color &p_max = Color(1, 1, 1, 1)) const;
	void invert();
	Color inverted() const;

	_FORCE_INLINE_ float get_luminance() const {
		return 0.2126f * r + 0.7152f * g + 0.0722f * b;
	}

	_FORCE_INLINE_ Color lerp(const Color &p_to, float p_weight) const {
		Color res = *this;
		res.r = res.r + (p_to.r - res.r) * p_weight;
		res.g = res.g + (p_to.g - res.g) * p_weight;
		res.b = res.b + (p_to.b - res.b) * p_weight;
		res.a = res.a + (p_to.a - res.a) * p_weight;
		return res;
	}

	_FORCE_INLINE_ Color darkened(float p_amount) const {
		Color res = *this;
		res.r = res.r * (1.0f - p_amount);
		res.g = res.g * (1.0f - p_amount);
		res.b = res.b * (1.0f - p_amount);
		return res;
	}

	_FORCE_INLINE_ Color lightened(float p_amount) const {
		Color res = *this;
		res.r = res.r + (1.0f - res.r) * p_amount;
		res.g = res.g + (1.0f - res.g) * p_amount;
		res.b = res.b + (1.0f - res.b) * p_amount;
		return res;
	}

	// Shared-exponent form: 9-bit mantissas for r, g and b, 5-bit exponent.
	_FORCE_INLINE_ uint32_t to_rgbe9995() const {
		const float sharedexp = 65408.000f; // (2^9 - 1) / 2^9 * 2^(31 - 15)

		const float cRed = CLAMP(r, 0.0f, sharedexp);
		const float cGreen = CLAMP(g, 0.0f, sharedexp);
		const float cBlue = CLAMP(b, 0.0f, sharedexp);

		const float cMax = MAX(MAX(cRed, cGreen), MAX(cBlue, 1.5258789e-05f)); // 2^-16

		// Exponent raised by 15 with the ninth mantissa bit rounded in.
		uint32_t max_bits = _float_bits(cMax);
		uint32_t exp_bits = (max_bits + 0x07804000u) & 0x7F800000u;
		float scale = _bits_float(exp_bits);

		// Adding the scale leaves each 9-bit mantissa in the low bits.
		uint32_t rb = _float_bits(cRed + scale);
		uint32_t gb = _float_bits(cGreen + scale);
		uint32_t bb = _float_bits(cBlue + scale);

		uint32_t expo = (exp_bits << 4) + 0x10000000u;

		return expo | (bb << 18) | (gb << 9) | (rb & 0x1FFu);
	}

	_FORCE_INLINE_ Color blend(const Color &p_over) const {
		Color res;
		float sa = 1.0f - p_over.a;
		res.a = a * sa + p_over.a;
		if (res.a == 0) {
			return Color(0, 0, 0, 0);
		}
		res.r = (r * a * sa + p_over.r * p_over.a) / res.a;
		res.g = (g * a * sa + p_over.g * p_over.a) / res.a;
		res.b = (b * a * sa + p_over.b * p_over.a) / res.a;
		return res;
	}

	_FORCE_INLINE_ Color srgb_to_linear() const {
		return Color(
				r < 0.04045f ? r * 0.07739938f : std::pow((float)((r + 0.055) * (1.0 / 1.055)), 2.4f),
				g < 0.04045f ? g * 0.07739938f : std::pow((float)((g + 0.055) * (1.0 / 1.055)), 2.4f),
				b < 0.04045f ? b * 0.07739938f : std::pow((float)((b + 0.055) * (1.0 / 1.055)), 2.4f),
				a);
	}
	_FORCE_INLINE_ Color linear_to_srgb() const {
		return Color(
				r < 0.0031308f ? 12.92f * r : (float)(1.055 * std::pow(r, 0.41666666f) - 0.055),
				g < 0.0031308f ? 12.92f * g : (float)(1.055 * std::pow(g, 0.41666666f) - 0.055),
				b < 0.0031308f ? 12.92f * b : (float)(1.055 * std::pow(b, 0.41666666f) - 0.055),
				a);
	}

	static Color hex(uint32_t p_hex);
	static Color hex64(uint64_t p_hex);
	static Color html(const String &p_rgba);
	static bool html_is_valid(const String &p_color);
	static Color named(const String &p_name);
	static Color named(const String &p_name, const Color &p_default);
	static int find_named_color(const String &p_name);
	static int get_named_color_count();
	static String get_named_color_name(int p_idx);
	static Color get_named_color(int p_idx);
	static Color from_string(const String &p_string, const Color &p_default);
	static Color from_hsv(float p_h, float p_s, float p_v, float p_alpha = 1.0f);
	static Color from_ok_hsl(float p_h, float p_s, float p_l, float p_alpha = 1.0f);
	static Color from_ok_hsv(float p_h, float p_s, float p_v, float p_alpha = 1.0f);
	static Color from_rgbe9995(uint32_t p_rgbe);
	static Color from_rgba8(int64_t p_r8, int64_t p_g8, int64_t p_b8, int64_t p_a8 = 255);

	_FORCE_INLINE_ bool operator<(const Color &p_color) const {
		if (r == p_color.r) {
			if (g == p_color.g) {
				if (b == p_color.b) {
					return (a < p_color.a);
				} else {
					return (b < p_color.b);
				}
			} else {
				return g < p_color.g;
			}
		} else {
			return r < p_color.r;
		}
	}
	operator String() const;

	// For the inspector and scripts.
	_FORCE_INLINE_ void set_r8(int32_t r8) { r = (float)CLAMP(r8, 0, 255) / 255.0f; }
	_FORCE_INLINE_ int32_t get_r8() const { return _to_8bit(r); }
	_FORCE_INLINE_ void set_g8(int32_t g8) { g = (float)CLAMP(g8, 0, 255) / 255.0f; }
	_FORCE_INLINE_ int32_t get_g8() const { return _to_8bit(g); }
	_FORCE_INLINE_ void set_b8(int32_t b8) { b = (float)CLAMP(b8, 0, 255) / 255.0f; }
	_FORCE_INLINE_ int32_t get_b8() const { return _to_8bit(b); }
	_FORCE_INLINE_ void set_a8(int32_t a8) { a = (float)CLAMP(a8, 0, 255) / 255.0f; }
	_FORCE_INLINE_ int32_t get_a8() const { return _to_8bit(a); }

	_FORCE_INLINE_ void set_h(float p_h) { set_hsv(p_h, get_s(), get_v(), a); }
	_FORCE_INLINE_ void set_s(float p_s) { set_hsv(get_h(), p_s, get_v(), a); }
	_FORCE_INLINE_ void set_v(float p_v) { set_hsv(get_h(), get_s(), p_v, a); }
	_FORCE_INLINE_ void set_ok_hsl_h(float p_h) { set_ok_hsl(p_h, get_ok_hsl_s(), get_ok_hsl_l(), a); }
	_FORCE_INLINE_ void set_ok_hsl_s(float p_s) { set_ok_hsl(get_ok_hsl_h(), p_s, get_ok_hsl_l(), a); }
	_FORCE_INLINE_ void set_ok_hsl_l(float p_l) { set_ok_hsl(get_ok_hsl_h(), get_ok_hsl_s(), p_l, a); }

	_FORCE_INLINE_ Color() {}

	// RGBA from four floats.
	_FORCE_INLINE_ Color(float p_r, float p_g, float p_b, float p_a) {
		r = p_r;
		g = p_g;
		b = p_b;
		a = p_a;
	}

	// RGB with alpha 1.
	_FORCE_INLINE_ Color(float p_r, float p_g, float p_b) {
		r = p_r;
		g = p_g;
		b = p_b;
		a = 1.0f;
	}

	// The colour channels of p_c with another alpha.
	_FORCE_INLINE_ Color(const Color &p_c, float p_a) {
		r = p_c.r;
		g = p_c.g;
		b = p_c.b;
		a = p_a;
	}

	// An HTML code or a colour name.
	Color(const String &p_code);
	Color(const String &p_code, float p_a);

private:
	// Channel times 255, rounded half away from zero, clamped to 0..255; NaN
	// gives 0 as the target's conversion does.
	static _FORCE_INLINE_ int32_t _to_8bit(float p_value) {
		const float v = std::round(p_value * 255.0f);
		if (!(v > 0.0f)) {
			return 0;
		}
		return v > 255.0f ? 255 : (int32_t)v;
	}

	static _FORCE_INLINE_ uint32_t _float_bits(float p_value) {
		uint32_t bits;
		__builtin_memcpy(&bits, &p_value, sizeof(bits));
		return bits;
	}
	static _FORCE_INLINE_ float _bits_float(uint32_t p_bits) {
		float value;
		__builtin_memcpy(&value, &p_bits, sizeof(value));
		return value;
	}
};

_FORCE_INLINE_ Color operator*(float p_scalar, const Color &p_color) {
	return p_color * p_scalar;
}
