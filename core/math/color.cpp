#include "core/math/color.h"

#include "core/error/error_macros.h"
#include "core/math/color_names.inc"
#include "core/string/char_utils.h"
#include "core/string/ustring.h"
#include "core/templates/hashfuncs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Oklab, OkHSL and OkHSV conversions (Bjorn Ottosson's published formulas).
namespace ok_color {

constexpr float OK_PI = 3.1415926535897932384626433833f;

struct Lab {
	float L;
	float a;
	float b;
};
struct RGB {
	float r;
	float g;
	float b;
};
struct HSV {
	float h;
	float s;
	float v;
};
struct HSL {
	float h;
	float s;
	float l;
};
struct LC {
	float L;
	float C;
};
struct ST {
	float S;
	float T;
};
struct Cs {
	float C_0;
	float C_mid;
	float C_max;
};

float srgb_transfer_function(float a) {
	return .0031308f >= a ? 12.92f * a : 1.055f * std::pow(a, .4166666666666667f) - .055f;
}

float srgb_transfer_function_inv(float a) {
	return .04045f < a ? std::pow((a + .055f) / 1.055f, 2.4f) : a / 12.92f;
}

Lab linear_srgb_to_oklab(RGB c) {
	float l = 0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b;
	float m = 0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b;
	float s = 0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b;

	float l_ = std::cbrt(l);
	float m_ = std::cbrt(m);
	float s_ = std::cbrt(s);

	return {
		0.2104542553f * l_ + 0.7936177850f * m_ - 0.0040720468f * s_,
		1.9779984951f * l_ - 2.4285922050f * m_ + 0.4505937099f * s_,
		0.0259040371f * l_ + 0.7827717662f * m_ - 0.8086757660f * s_,
	};
}

RGB oklab_to_linear_srgb(Lab c) {
	float l_ = c.L + 0.3963377774f * c.a + 0.2158037573f * c.b;
	float m_ = c.L - 0.1055613458f * c.a - 0.0638541728f * c.b;
	float s_ = c.L - 0.0894841775f * c.a - 1.2914855480f * c.b;

	float l = l_ * l_ * l_;
	float m = m_ * m_ * m_;
	float s = s_ * s_ * s_;

	return {
		+4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s,
		-1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s,
		-0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s,
	};
}

// Largest saturation S = C / L inside the sRGB gamut for the hue (a, b),
// a and b normalised so that a^2 + b^2 == 1.
float compute_max_saturation(float a, float b) {
	// Polynomial first guess, then one Halley step on the component that
	// leaves the gamut first.
	float k0, k1, k2, k3, k4, wl, wm, ws;

	if (-1.88170328f * a - 0.80936493f * b > 1) {
		// Red goes below zero first.
		k0 = +1.19086277f;
		k1 = +1.76576728f;
		k2 = +0.59662641f;
		k3 = +0.75515197f;
		k4 = +0.56771245f;
		wl = +4.0767416621f;
		wm = -3.3077115913f;
		ws = +0.2309699292f;
	} else if (1.81444104f * a - 1.19445276f * b > 1) {
		// Green goes below zero first.
		k0 = +0.73956515f;
		k1 = -0.45954404f;
		k2 = +0.08285427f;
		k3 = +0.12541070f;
		k4 = +0.14503204f;
		wl = -1.2684380046f;
		wm = +2.6097574011f;
		ws = -0.3413193965f;
	} else {
		// Blue goes below zero first.
		k0 = +1.35733652f;
		k1 = -0.00915799f;
		k2 = -1.15130210f;
		k3 = -0.50559606f;
		k4 = +0.00692167f;
		wl = -0.0041960863f;
		wm = -0.7034186147f;
		ws = +1.7076147010f;
	}

	float S = k0 + k1 * a + k2 * b + k3 * a * a + k4 * a * b;

	float k_l = +0.3963377774f * a + 0.2158037573f * b;
	float k_m = -0.1055613458f * a - 0.0638541728f * b;
	float k_s = -0.0894841775f * a - 1.2914855480f * b;

	{
		float l_ = 1.f + S * k_l;
		float m_ = 1.f + S * k_m;
		float s_ = 1.f + S * k_s;

		float l = l_ * l_ * l_;
		float m = m_ * m_ * m_;
		float s = s_ * s_ * s_;

		float l_dS = 3.f * k_l * l_ * l_;
		float m_dS = 3.f * k_m * m_ * m_;
		float s_dS = 3.f * k_s * s_ * s_;

		float l_dS2 = 6.f * k_l * k_l * l_;
		float m_dS2 = 6.f * k_m * k_m * m_;
		float s_dS2 = 6.f * k_s * k_s * s_;

		float f = wl * l + wm * m + ws * s;
		float f1 = wl * l_dS + wm * m_dS + ws * s_dS;
		float f2 = wl * l_dS2 + wm * m_dS2 + ws * s_dS2;

		S = S - f * f1 / (f1 * f1 - 0.5f * f * f2);
	}

	return S;
}

// Lightness and chroma of the gamut's cusp for the hue (a, b).
LC find_cusp(float a, float b) {
	float S_cusp = compute_max_saturation(a, b);

	RGB rgb_at_max = oklab_to_linear_srgb({ 1, S_cusp * a, S_cusp * b });
	float L_cusp = std::cbrt(1.f / MAX(MAX(rgb_at_max.r, rgb_at_max.g), rgb_at_max.b));
	float C_cusp = L_cusp * S_cusp;

	return { L_cusp, C_cusp };
}

// Where the line from (L0, 0) to (L1, C1) leaves the gamut, as t along it.
float find_gamut_intersection(float a, float b, float L1, float C1, float L0, LC cusp) {
	float t;
	if (((L1 - L0) * cusp.C - (cusp.L - L0) * C1) <= 0.f) {
		// Lower half: the triangle is exact.
		t = cusp.C * L0 / (C1 * cusp.L + cusp.C * (L0 - L1));
	} else {
		// Upper half: triangle estimate, refined by one Halley step.
		t = cusp.C * (L0 - 1.f) / (C1 * (cusp.L - 1.f) + cusp.C * (L0 - L1));

		{
			float dL = L1 - L0;
			float dC = C1;

			float k_l = +0.3963377774f * a + 0.2158037573f * b;
			float k_m = -0.1055613458f * a - 0.0638541728f * b;
			float k_s = -0.0894841775f * a - 1.2914855480f * b;

			float l_dt = dL + dC * k_l;
			float m_dt = dL + dC * k_m;
			float s_dt = dL + dC * k_s;

			{
				float L = L0 * (1.f - t) + t * L1;
				float C = t * C1;

				float l_ = L + C * k_l;
				float m_ = L + C * k_m;
				float s_ = L + C * k_s;

				float l = l_ * l_ * l_;
				float m = m_ * m_ * m_;
				float s = s_ * s_ * s_;

				float ldt = 3 * l_dt * l_ * l_;
				float mdt = 3 * m_dt * m_ * m_;
				float sdt = 3 * s_dt * s_ * s_;

				float ldt2 = 6 * l_dt * l_dt * l_;
				float mdt2 = 6 * m_dt * m_dt * m_;
				float sdt2 = 6 * s_dt * s_dt * s_;

				float r = 4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s - 1;
				float r1 = 4.0767416621f * ldt - 3.3077115913f * mdt + 0.2309699292f * sdt;
				float r2 = 4.0767416621f * ldt2 - 3.3077115913f * mdt2 + 0.2309699292f * sdt2;

				float u_r = r1 / (r1 * r1 - 0.5f * r * r2);
				float t_r = -r * u_r;

				float g = -1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s - 1;
				float g1 = -1.2684380046f * ldt + 2.6097574011f * mdt - 0.3413193965f * sdt;
				float g2 = -1.2684380046f * ldt2 + 2.6097574011f * mdt2 - 0.3413193965f * sdt2;

				float u_g = g1 / (g1 * g1 - 0.5f * g * g2);
				float t_g = -g * u_g;

				float b0 = -0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s - 1;
				float b1 = -0.0041960863f * ldt - 0.7034186147f * mdt + 1.7076147010f * sdt;
				float b2 = -0.0041960863f * ldt2 - 0.7034186147f * mdt2 + 1.7076147010f * sdt2;

				float u_b = b1 / (b1 * b1 - 0.5f * b0 * b2);
				float t_b = -b0 * u_b;

				t_r = u_r >= 0.f ? t_r : FLT_MAX;
				t_g = u_g >= 0.f ? t_g : FLT_MAX;
				t_b = u_b >= 0.f ? t_b : FLT_MAX;

				t += MIN(t_r, MIN(t_g, t_b));
			}
		}
	}

	return t;
}

constexpr float TOE_K1 = 0.206f;
constexpr float TOE_K2 = 0.03f;
constexpr float TOE_K3 = (1.f + TOE_K1) / (1.f + TOE_K2);

float toe(float x) {
	return 0.5f * (TOE_K3 * x - TOE_K1 + std::sqrt((TOE_K3 * x - TOE_K1) * (TOE_K3 * x - TOE_K1) + 4 * TOE_K2 * TOE_K3 * x));
}

float toe_inv(float x) {
	return (x * x + TOE_K1 * x) / (TOE_K3 * (x + TOE_K2));
}

ST to_ST(LC cusp) {
	float L = cusp.L;
	float C = cusp.C;
	return { C / L, C / (1 - L) };
}

// Smooth approximation of the cusp's S and T, used for the mid chroma.
ST get_ST_mid(float a_, float b_) {
	float S = 0.11516993f + 1.f / (+7.44778970f + 4.15901240f * b_ + a_ * (-2.19557347f + 1.75198401f * b_ + a_ * (-2.13704948f - 10.02301043f * b_ + a_ * (-4.24894561f + 5.38770819f * b_ + 4.69891013f * a_))));

	float T = 0.11239642f + 1.f / (+1.61320320f - 0.68124379f * b_ + a_ * (+0.40370612f + 0.90148123f * b_ + a_ * (-0.27087943f + 0.61223990f * b_ + a_ * (+0.00299215f - 0.45399568f * b_ - 0.14661872f * a_))));

	return { S, T };
}

Cs get_Cs(float L, float a_, float b_) {
	LC cusp = find_cusp(a_, b_);

	float C_max = find_gamut_intersection(a_, b_, L, 1, L, cusp);
	ST ST_max = to_ST(cusp);

	// Scale factor so that C_mid stays within the gamut.
	float k = C_max / MIN((L * ST_max.S), (1 - L) * ST_max.T);

	float C_mid;
	{
		ST ST_mid = get_ST_mid(a_, b_);

		float C_a = L * ST_mid.S;
		float C_b = (1.f - L) * ST_mid.T;
		C_mid = 0.9f * k * std::sqrt(std::sqrt(1.f / (1.f / (C_a * C_a * C_a * C_a) + 1.f / (C_b * C_b * C_b * C_b))));
	}

	float C_0;
	{
		float C_a = L * 0.4f;
		float C_b = (1.f - L) * 0.8f;
		C_0 = std::sqrt(1.f / (1.f / (C_a * C_a) + 1.f / (C_b * C_b)));
	}

	return { C_0, C_mid, C_max };
}

RGB okhsl_to_srgb(HSL hsl) {
	float h = hsl.h;
	float s = hsl.s;
	float l = hsl.l;

	if (l == 1.0f) {
		return { 1.f, 1.f, 1.f };
	} else if (l == 0.f) {
		return { 0.f, 0.f, 0.f };
	}

	float a_ = std::cos(2.f * OK_PI * h);
	float b_ = std::sin(2.f * OK_PI * h);
	float L = toe_inv(l);

	Cs cs = get_Cs(L, a_, b_);
	float C_0 = cs.C_0;
	float C_mid = cs.C_mid;
	float C_max = cs.C_max;

	float mid = 0.8f;
	float mid_inv = 1.25f;

	float C, t, k_0, k_1, k_2;

	if (s < mid) {
		t = mid_inv * s;

		k_1 = mid * C_0;
		k_2 = (1.f - k_1 / C_mid);

		C = t * k_1 / (1.f - k_2 * t);
	} else {
		t = (s - mid) / (1 - mid);

		k_0 = C_mid;
		k_1 = (1.f - mid) * C_mid * C_mid * mid_inv * mid_inv / C_0;
		k_2 = (1.f - (k_1) / (C_max - C_mid));

		C = k_0 + t * k_1 / (1.f - k_2 * t);
	}

	RGB rgb = oklab_to_linear_srgb({ L, C * a_, C * b_ });
	return {
		srgb_transfer_function(rgb.r),
		srgb_transfer_function(rgb.g),
		srgb_transfer_function(rgb.b),
	};
}

HSL srgb_to_okhsl(RGB rgb) {
	Lab lab = linear_srgb_to_oklab({ srgb_transfer_function_inv(rgb.r),
			srgb_transfer_function_inv(rgb.g),
			srgb_transfer_function_inv(rgb.b) });

	float C = std::sqrt(lab.a * lab.a + lab.b * lab.b);
	float a_ = lab.a / C;
	float b_ = lab.b / C;

	float L = lab.L;
	float h = 0.5f + 0.5f * std::atan2(-lab.b, -lab.a) / OK_PI;

	Cs cs = get_Cs(L, a_, b_);
	float C_0 = cs.C_0;
	float C_mid = cs.C_mid;
	float C_max = cs.C_max;

	float mid = 0.8f;
	float mid_inv = 1.25f;

	float s;
	if (C < C_mid) {
		float k_1 = mid * C_0;
		float k_2 = (1.f - k_1 / C_mid);

		float t = C / (k_1 + k_2 * C);
		s = t * mid;
	} else {
		float k_0 = C_mid;
		float k_1 = (1.f - mid) * C_mid * C_mid * mid_inv * mid_inv / C_0;
		float k_2 = (1.f - (k_1) / (C_max - C_mid));

		float t = (C - k_0) / (k_1 + k_2 * (C - k_0));
		s = mid + (1.f - mid) * t;
	}

	float l = toe(L);
	return { h, s, l };
}

RGB okhsv_to_srgb(HSV hsv) {
	float h = hsv.h;
	float s = hsv.s;
	float v = hsv.v;

	float a_ = std::cos(2.f * OK_PI * h);
	float b_ = std::sin(2.f * OK_PI * h);

	LC cusp = find_cusp(a_, b_);
	ST ST_max = to_ST(cusp);
	float S_max = ST_max.S;
	float T_max = ST_max.T;
	float S_0 = 0.5f;
	float k = 1 - S_0 / S_max;

	// Lightness and chroma in the triangle of the hue.
	float L_v = 1 - s * S_0 / (S_0 + T_max - T_max * k * s);
	float C_v = s * T_max * S_0 / (S_0 + T_max - T_max * k * s);

	float L = v * L_v;
	float C = v * C_v;

	// Compensate for the toe and the curved top of the gamut.
	float L_vt = toe_inv(L_v);
	float C_vt = C_v * L_vt / L_v;

	float L_new = toe_inv(L);
	C = C * L_new / L;
	L = L_new;

	RGB rgb_scale = oklab_to_linear_srgb({ L_vt, a_ * C_vt, b_ * C_vt });
	float scale_L = std::cbrt(1.f / MAX(MAX(rgb_scale.r, rgb_scale.g), MAX(rgb_scale.b, 0.f)));

	L = L * scale_L;
	C = C * scale_L;

	RGB rgb = oklab_to_linear_srgb({ L, C * a_, C * b_ });
	return {
		srgb_transfer_function(rgb.r),
		srgb_transfer_function(rgb.g),
		srgb_transfer_function(rgb.b),
	};
}

} // namespace ok_color

// Float to unsigned 32-bit as the target converts: NaN and negative values
// give 0, values past the range saturate.
inline uint32_t to_uint32_saturated(float p_value) {
	if (!(p_value > 0.0f)) {
		return 0;
	}
	if (p_value >= 4294967296.0f) {
		return 0xFFFFFFFFu;
	}
	return (uint32_t)p_value;
}

// Channel times 255 (or 65535), rounded half away from zero; only the low
// bits remain, so values above 1 wrap.
inline uint32_t pack8(float p_c) {
	return to_uint32_saturated(std::round(p_c * 255.0f)) & 0xFFu;
}

inline uint64_t pack16(float p_c) {
	return (uint64_t)(to_uint32_saturated(std::round(p_c * 65535.0f)) & 0xFFFFu);
}

inline float ok_component(float p_value) {
	if (std::isnan(p_value)) {
		return 0.0f;
	}
	return CLAMP(p_value, 0.0f, 1.0f);
}

// A channel from the Ok conversions: their divisions give NaN for a zero
// value or lightness, which stands for black.
inline float ok_channel(float p_value) {
	return std::isnan(p_value) ? 0.0f : p_value;
}

inline bool is_same_channel(float p_a, float p_b) {
	return p_a == p_b || (std::isnan(p_a) && std::isnan(p_b));
}

// One channel of an HTML code: a single digit over 15, or a pair over 255;
// -1 for an invalid digit.
float parse_col4(const String &p_str, int p_ofs) {
	const int v = hex_digit_value(p_str[p_ofs]);
	if (v < 0) {
		return -1.0f;
	}
	return (float)v / 15.0f;
}

float parse_col8(const String &p_str, int p_ofs) {
	const int hi = hex_digit_value(p_str[p_ofs]);
	const int lo = hex_digit_value(p_str[p_ofs + 1]);
	if (hi < 0 || lo < 0) {
		return -1.0f;
	}
	return (float)(hi * 16 + lo) / 255.0f;
}

String channel_to_hex(float p_channel) {
	const float rounded = std::round(p_channel * 255.0f);
	// Clamped before the conversion: huge values and NaN stay defined.
	const int v = !(rounded > 0.0f) ? 0 : (rounded > 255.0f ? 255 : (int)rounded);
	static const char digits[] = "0123456789abcdef";
	char buf[3] = { digits[v >> 4], digits[v & 0xF], 0 };
	return String(buf);
}

// "1.0", "0.5", "0.1235": four decimals at most, at least one.
String channel_text(float p_value) {
	if (std::isnan(p_value)) {
		return "nan";
	}
	if (std::isinf(p_value)) {
		return p_value > 0 ? "inf" : "-inf";
	}
	String s = String::num(p_value, 4);
	if (!s.contains_char('.')) {
		s += ".0";
	}
	return s;
}

} // namespace

uint32_t Color::to_argb32() const {
	return (pack8(a) << 24) | (pack8(r) << 16) | (pack8(g) << 8) | pack8(b);
}

uint32_t Color::to_abgr32() const {
	return (pack8(a) << 24) | (pack8(b) << 16) | (pack8(g) << 8) | pack8(r);
}

uint32_t Color::to_rgba32() const {
	return (pack8(r) << 24) | (pack8(g) << 16) | (pack8(b) << 8) | pack8(a);
}

uint64_t Color::to_abgr64() const {
	return (pack16(a) << 48) | (pack16(b) << 32) | (pack16(g) << 16) | pack16(r);
}

uint64_t Color::to_argb64() const {
	return (pack16(a) << 48) | (pack16(r) << 32) | (pack16(g) << 16) | pack16(b);
}

uint64_t Color::to_rgba64() const {
	return (pack16(r) << 48) | (pack16(g) << 32) | (pack16(b) << 16) | pack16(a);
}

String Color::to_html(bool p_alpha) const {
	String txt;
	txt += channel_to_hex(r);
	txt += channel_to_hex(g);
	txt += channel_to_hex(b);
	if (p_alpha) {
		txt += channel_to_hex(a);
	}
	return txt;
}

float Color::get_h() const {
	float min = MIN(r, g);
	min = MIN(min, b);
	float max = MAX(r, g);
	max = MAX(max, b);

	float delta = max - min;

	if (delta == 0.0f) {
		return 0.0f;
	}

	float h;
	if (r == max) {
		h = (g - b) / delta; // Between yellow and magenta.
	} else if (g == max) {
		h = 2 + (b - r) / delta; // Between cyan and yellow.
	} else {
		h = 4 + (r - g) / delta; // Between magenta and cyan.
	}

	h /= 6.0f;
	if (h < 0.0f) {
		h += 1.0f;
	}

	return h;
}

float Color::get_s() const {
	float min = MIN(r, g);
	min = MIN(min, b);
	float max = MAX(r, g);
	max = MAX(max, b);

	float delta = max - min;

	return (max != 0.0f) ? (delta / max) : 0.0f;
}

float Color::get_v() const {
	float max = MAX(r, g);
	max = MAX(max, b);
	return max;
}

void Color::set_hsv(float p_h, float p_s, float p_v, float p_alpha) {
	int i;
	float f, p, q, t;
	a = p_alpha;

	if (p_s == 0.0f) {
		// Achromatic (gray).
		r = g = b = p_v;
		return;
	}

	p_h *= 6.0f;
	p_h = std::fmod(p_h, 6.0f);
	const float sector = std::floor(p_h);
	i = std::isnan(sector) ? 0 : (int)sector; // A NaN hue lands in sector 0, as on the target.

	f = p_h - i;
	p = p_v * (1.0f - p_s);
	q = p_v * (1.0f - p_s * f);
	t = p_v * (1.0f - p_s * (1.0f - f));

	switch (i) {
		case 0: // Red is the dominant color.
			r = p_v;
			g = t;
			b = p;
			break;
		case 1: // Green is the dominant color.
			r = q;
			g = p_v;
			b = p;
			break;
		case 2:
			r = p;
			g = p_v;
			b = t;
			break;
		case 3: // Blue is the dominant color.
			r = p;
			g = q;
			b = p_v;
			break;
		case 4:
			r = t;
			g = p;
			b = p_v;
			break;
		default: // (5) Red is the dominant color.
			r = p_v;
			g = p;
			b = q;
			break;
	}
}

void Color::set_ok_hsl(float p_h, float p_s, float p_l, float p_alpha) {
	ok_color::HSL hsl;
	hsl.h = p_h;
	hsl.s = p_s;
	hsl.l = p_l;
	ok_color::RGB rgb = ok_color::okhsl_to_srgb(hsl);
	Color c = Color(ok_channel(rgb.r), ok_channel(rgb.g), ok_channel(rgb.b), p_alpha).clamp();
	r = c.r;
	g = c.g;
	b = c.b;
	a = c.a;
}

void Color::set_ok_hsv(float p_h, float p_s, float p_v, float p_alpha) {
	ok_color::HSV hsv;
	hsv.h = p_h;
	hsv.s = p_s;
	hsv.v = p_v;
	ok_color::RGB rgb = ok_color::okhsv_to_srgb(hsv);
	Color c = Color(ok_channel(rgb.r), ok_channel(rgb.g), ok_channel(rgb.b), p_alpha).clamp();
	r = c.r;
	g = c.g;
	b = c.b;
	a = c.a;
}

float Color::get_ok_hsl_h() const {
	ok_color::HSL ok_hsl = ok_color::srgb_to_okhsl({ r, g, b });
	return ok_component(ok_hsl.h);
}

float Color::get_ok_hsl_s() const {
	ok_color::HSL ok_hsl = ok_color::srgb_to_okhsl({ r, g, b });
	return ok_component(ok_hsl.s);
}

float Color::get_ok_hsl_l() const {
	ok_color::HSL ok_hsl = ok_color::srgb_to_okhsl({ r, g, b });
	return ok_component(ok_hsl.l);
}

bool Color::is_equal_approx(const Color &p_color) const {
	return Math::is_equal_approx(r, p_color.r) && Math::is_equal_approx(g, p_color.g) && Math::is_equal_approx(b, p_color.b) && Math::is_equal_approx(a, p_color.a);
}

bool Color::is_same(const Color &p_color) const {
	return is_same_channel(r, p_color.r) && is_same_channel(g, p_color.g) && is_same_channel(b, p_color.b) && is_same_channel(a, p_color.a);
}

uint32_t Color::hash() const {
	uint32_t h = hash_murmur3_one_float(r, 0x07F07C65);
	h = hash_murmur3_one_float(g, h);
	h = hash_murmur3_one_float(b, h);
	h = hash_murmur3_one_float(a, h);
	return hash_fmix32(h);
}

Color Color::clamp(const Color &p_min, const Color &p_max) const {
	return Color(
			CLAMP(r, p_min.r, p_max.r),
			CLAMP(g, p_min.g, p_max.g),
			CLAMP(b, p_min.b, p_max.b),
			CLAMP(a, p_min.a, p_max.a));
}

void Color::invert() {
	r = 1.0f - r;
	g = 1.0f - g;
	b = 1.0f - b;
}

Color Color::inverted() const {
	Color c = *this;
	c.invert();
	return c;
}

Color Color::hex(uint32_t p_hex) {
	float a = (p_hex & 0xFF) / 255.0f;
	p_hex >>= 8;
	float b = (p_hex & 0xFF) / 255.0f;
	p_hex >>= 8;
	float g = (p_hex & 0xFF) / 255.0f;
	p_hex >>= 8;
	float r = (p_hex & 0xFF) / 255.0f;

	return Color(r, g, b, a);
}

Color Color::hex64(uint64_t p_hex) {
	float a = (p_hex & 0xFFFF) / 65535.0f;
	p_hex >>= 16;
	float b = (p_hex & 0xFFFF) / 65535.0f;
	p_hex >>= 16;
	float g = (p_hex & 0xFFFF) / 65535.0f;
	p_hex >>= 16;
	float r = (p_hex & 0xFFFF) / 65535.0f;

	return Color(r, g, b, a);
}

Color Color::from_rgbe9995(uint32_t p_rgbe) {
	float r = p_rgbe & 0x1ff;
	float g = (p_rgbe >> 9) & 0x1ff;
	float b = (p_rgbe >> 18) & 0x1ff;
	float e = (p_rgbe >> 27);
	float m = std::pow(2.0f, e - 15.0f - 9.0f);

	float rd = r * m;
	float gd = g * m;
	float bd = b * m;

	return Color(rd, gd, bd, 1.0f);
}

Color Color::from_rgba8(int64_t p_r8, int64_t p_g8, int64_t p_b8, int64_t p_a8) {
	return Color((float)p_r8 / 255.0f, (float)p_g8 / 255.0f, (float)p_b8 / 255.0f, (float)p_a8 / 255.0f);
}

Color Color::html(const String &p_rgba) {
	String color = p_rgba;
	if (color.length() == 0) {
		return Color();
	}
	if (color[0] == '#') {
		color = color.substr(1);
	}

	// Lengths 3 and 4 use one digit per channel, 6 and 8 two.
	bool alpha = false;
	bool is_shorthand = false;
	if (color.length() == 8) {
		alpha = true;
	} else if (color.length() == 6) {
		alpha = false;
	} else if (color.length() == 4) {
		alpha = true;
		is_shorthand = true;
	} else if (color.length() == 3) {
		alpha = false;
		is_shorthand = true;
	} else {
		ERR_FAIL_V_MSG(Color(), "Invalid color code: " + p_rgba + ".");
	}

	float r, g, b, a = 1.0f;
	if (is_shorthand) {
		r = parse_col4(color, 0);
		g = parse_col4(color, 1);
		b = parse_col4(color, 2);
		if (alpha) {
			a = parse_col4(color, 3);
		}
	} else {
		r = parse_col8(color, 0);
		g = parse_col8(color, 2);
		b = parse_col8(color, 4);
		if (alpha) {
			a = parse_col8(color, 6);
		}
	}
	ERR_FAIL_COND_V_MSG(r < 0.0f, Color(), "Invalid color code: " + p_rgba + ".");
	ERR_FAIL_COND_V_MSG(g < 0.0f, Color(), "Invalid color code: " + p_rgba + ".");
	ERR_FAIL_COND_V_MSG(b < 0.0f, Color(), "Invalid color code: " + p_rgba + ".");
	ERR_FAIL_COND_V_MSG(a < 0.0f, Color(), "Invalid color code: " + p_rgba + ".");

	return Color(r, g, b, a);
}

bool Color::html_is_valid(const String &p_color) {
	String color = p_color;

	if (color.length() == 0) {
		return false;
	}
	if (color[0] == '#') {
		color = color.substr(1);
	}

	// Lengths 3 and 4 use one digit per channel, 6 and 8 two.
	int len = color.length();
	if (!(len == 3 || len == 4 || len == 6 || len == 8)) {
		return false;
	}

	for (int i = 0; i < len; i++) {
		if (hex_digit_value(color[i]) < 0) {
			return false;
		}
	}

	return true;
}

Color Color::named(const String &p_name) {
	int idx = find_named_color(p_name);
	if (idx == -1) {
		ERR_FAIL_V_MSG(Color(), "Invalid color name: " + p_name + ".");
	}
	return named_colors[idx].color;
}

Color Color::named(const String &p_name, const Color &p_default) {
	int idx = find_named_color(p_name);
	if (idx == -1) {
		return p_default;
	}
	return named_colors[idx].color;
}

namespace {

// Table names without their underscores, sorted, with their indexes.
struct NamedColorKeys {
	static constexpr int COUNT = (int)(sizeof(named_colors) / sizeof(named_colors[0]));
	String keys[COUNT];
	int indexes[COUNT];

	NamedColorKeys() {
		int order[COUNT];
		String stripped[COUNT];
		for (int i = 0; i < COUNT; i++) {
			order[i] = i;
			stripped[i] = String(named_colors[i].name).remove_char('_');
		}
		std::sort(order, order + COUNT, [&](int p_a, int p_b) { return stripped[p_a] < stripped[p_b]; });
		for (int i = 0; i < COUNT; i++) {
			keys[i] = stripped[order[i]];
			indexes[i] = order[i];
		}
	}

	int find(const String &p_key) const {
		const String *it = std::lower_bound(keys, keys + COUNT, p_key);
		if (it != keys + COUNT && *it == p_key) {
			return indexes[it - keys];
		}
		return -1;
	}
};

} // namespace

int Color::find_named_color(const String &p_name) {
	// Blanks, dashes, underscores, apostrophes and dots are ignored.
	String name = p_name.remove_char(' ').remove_char('-').remove_char('_').remove_char('\'').remove_char('.');
	name = name.to_upper();

	// Built once, on the first lookup, even when several threads race.
	static const NamedColorKeys named_color_keys;
	return named_color_keys.find(name);
}

int Color::get_named_color_count() {
	return (int)(sizeof(named_colors) / sizeof(named_colors[0]));
}

String Color::get_named_color_name(int p_idx) {
	ERR_FAIL_INDEX_V(p_idx, get_named_color_count(), "");
	return named_colors[p_idx].name;
}

Color Color::get_named_color(int p_idx) {
	ERR_FAIL_INDEX_V(p_idx, get_named_color_count(), Color());
	return named_colors[p_idx].color;
}

Color Color::from_string(const String &p_string, const Color &p_default) {
	if (html_is_valid(p_string)) {
		return html(p_string);
	} else {
		return named(p_string, p_default);
	}
}

Color Color::from_hsv(float p_h, float p_s, float p_v, float p_alpha) {
	Color c;
	c.set_hsv(p_h, p_s, p_v, p_alpha);
	return c;
}

Color Color::from_ok_hsl(float p_h, float p_s, float p_l, float p_alpha) {
	Color c;
	c.set_ok_hsl(p_h, p_s, p_l, p_alpha);
	return c;
}

Color Color::from_ok_hsv(float p_h, float p_s, float p_v, float p_alpha) {
	Color c;
	c.set_ok_hsv(p_h, p_s, p_v, p_alpha);
	return c;
}

Color::operator String() const {
	return "(" + channel_text(r) + ", " + channel_text(g) + ", " + channel_text(b) + ", " + channel_text(a) + ")";
}

Color::Color(const String &p_code) {
	if (html_is_valid(p_code)) {
		*this = html(p_code);
	} else {
		*this = named(p_code);
	}
}

Color::Color(const String &p_code, float p_a) {
	*this = Color(p_code);
	a = p_a;
}

Color Color::operator+(const Color &p_color) const {
	return Color(
			r + p_color.r,
			g + p_color.g,
			b + p_color.b,
			a + p_color.a);
}

void Color::operator+=(const Color &p_color) {
	r = r + p_color.r;
	g = g + p_color.g;
	b = b + p_color.b;
	a = a + p_color.a;
}

Color Color::operator-(const Color &p_color) const {
	return Color(
			r - p_color.r,
			g - p_color.g,
			b - p_color.b,
			a - p_color.a);
}

void Color::operator-=(const Color &p_color) {
	r = r - p_color.r;
	g = g - p_color.g;
	b = b - p_color.b;
	a = a - p_color.a;
}

Color Color::operator*(const Color &p_color) const {
	return Color(
			r * p_color.r,
			g * p_color.g,
			b * p_color.b,
			a * p_color.a);
}

Color Color::operator*(float p_scalar) const {
	return Color(
			r * p_scalar,
			g * p_scalar,
			b * p_scalar,
			a * p_scalar);
}

void Color::operator*=(const Color &p_color) {
	r = r * p_color.r;
	g = g * p_color.g;
	b = b * p_color.b;
	a = a * p_color.a;
}

void Color::operator*=(float p_scalar) {
	r = r * p_scalar;
	g = g * p_scalar;
	b = b * p_scalar;
	a = a * p_scalar;
}

Color Color::operator/(const Color &p_color) const {
	return Color(
			r / p_color.r,
			g / p_color.g,
			b / p_color.b,
			a / p_color.a);
}

Color Color::operator/(float p_scalar) const {
	return Color(
			r / p_scalar,
			g / p_scalar,
			b / p_scalar,
			a / p_scalar);
}

void Color::operator/=(const Color &p_color) {
	r = r / p_color.r;
	g = g / p_color.g;
	b = b / p_color.b;
	a = a / p_color.a;
}

void Color::operator/=(float p_scalar) {
	r = r / p_scalar;
	g = g / p_scalar;
	b = b / p_scalar;
	a = a / p_scalar;
}

Color Color::operator-() const {
	return Color(
			1.0f - r,
			1.0f - g,
			1.0f - b,
			1.0f - a);
}
