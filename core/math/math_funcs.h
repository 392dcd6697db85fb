#pragma once

// Scalar math: trigonometry, rounding, interpolation, wrapping, approximate
// comparison and the process-wide random generator.

#include "core/error/error_macros.h"
#include "core/math/math_defs.h"
#include "core/typedefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Math {

_ALWAYS_INLINE_ double sin(double p_x) { return std::sin(p_x); }
_ALWAYS_INLINE_ float sin(float p_x) { return std::sin(p_x); }
_ALWAYS_INLINE_ double cos(double p_x) { return std::cos(p_x); }
_ALWAYS_INLINE_ float cos(float p_x) { return std::cos(p_x); }
_ALWAYS_INLINE_ double tan(double p_x) { return std::tan(p_x); }
_ALWAYS_INLINE_ float tan(float p_x) { return std::tan(p_x); }
_ALWAYS_INLINE_ double sinh(double p_x) { return std::sinh(p_x); }
_ALWAYS_INLINE_ float sinh(float p_x) { return std::sinh(p_x); }
_ALWAYS_INLINE_ double cosh(double p_x) { return std::cosh(p_x); }
_ALWAYS_INLINE_ float cosh(float p_x) { return std::cosh(p_x); }
_ALWAYS_INLINE_ double tanh(double p_x) { return std::tanh(p_x); }
_ALWAYS_INLINE_ float tanh(float p_x) { return std::tanh(p_x); }

_ALWAYS_INLINE_ double sinc(double p_x) { return p_x == 0 ? 1 : std::sin(p_x) / p_x; }
_ALWAYS_INLINE_ float sinc(float p_x) { return p_x == 0 ? 1 : std::sin(p_x) / p_x; }
_ALWAYS_INLINE_ double sincn(double p_x) { return sinc(Math_PI * p_x); }
_ALWAYS_INLINE_ float sincn(float p_x) { return sinc((float)Math_PI * p_x); }

// Arc sine and cosine clamp their argument to [-1, 1].
_ALWAYS_INLINE_ double asin(double p_x) { return p_x < -1 ? (-Math_PI / 2) : (p_x > 1 ? (Math_PI / 2) : std::asin(p_x)); }
_ALWAYS_INLINE_ float asin(float p_x) { return p_x < -1 ? (-(float)Math_PI / 2) : (p_x > 1 ? ((float)Math_PI / 2) : std::asin(p_x)); }
_ALWAYS_INLINE_ double acos(double p_x) { return p_x < -1 ? Math_PI : (p_x > 1 ? 0 : std::acos(p_x)); }
_ALWAYS_INLINE_ float acos(float p_x) { return p_x < -1 ? (float)Math_PI : (p_x > 1 ? 0 : std::acos(p_x)); }
_ALWAYS_INLINE_ double atan(double p_x) { return std::atan(p_x); }
_ALWAYS_INLINE_ float atan(float p_x) { return std::atan(p_x); }
_ALWAYS_INLINE_ double atan2(double p_y, double p_x) { return std::atan2(p_y, p_x); }
_ALWAYS_INLINE_ float atan2(float p_y, float p_x) { return std::atan2(p_y, p_x); }
_ALWAYS_INLINE_ double asinh(double p_x) { return std::asinh(p_x); }
_ALWAYS_INLINE_ float asinh(float p_x) { return std::asinh(p_x); }
// Below 1 the hyperbolic arc cosine gives 0.
_ALWAYS_INLINE_ double acosh(double p_x) { return p_x < 1 ? 0 : std::acosh(p_x); }
_ALWAYS_INLINE_ float acosh(float p_x) { return p_x < 1 ? 0 : std::acosh(p_x); }
// At and beyond +-1 the hyperbolic arc tangent gives +-infinity.
_ALWAYS_INLINE_ double atanh(double p_x) { return p_x <= -1 ? -INFINITY : (p_x >= 1 ? INFINITY : std::atanh(p_x)); }
_ALWAYS_INLINE_ float atanh(float p_x) { return p_x <= -1 ? -INFINITY : (p_x >= 1 ? INFINITY : std::atanh(p_x)); }

_ALWAYS_INLINE_ double sqrt(double p_x) { return std::sqrt(p_x); }
_ALWAYS_INLINE_ float sqrt(float p_x) { return std::sqrt(p_x); }
_ALWAYS_INLINE_ double fmod(double p_x, double p_y) { return std::fmod(p_x, p_y); }
_ALWAYS_INLINE_ float fmod(float p_x, float p_y) { return std::fmod(p_x, p_y); }
_ALWAYS_INLINE_ double modf(double p_x, double *r_y) { return std::modf(p_x, r_y); }
_ALWAYS_INLINE_ float modf(float p_x, float *r_y) { return std::modf(p_x, r_y); }
_ALWAYS_INLINE_ double floor(double p_x) { return std::floor(p_x); }
_ALWAYS_INLINE_ float floor(float p_x) { return std::floor(p_x); }
_ALWAYS_INLINE_ double ceil(double p_x) { return std::ceil(p_x); }
_ALWAYS_INLINE_ float ceil(float p_x) { return std::ceil(p_x); }
// Halves round away from zero.
_ALWAYS_INLINE_ double round(double p_x) { return std::round(p_x); }
_ALWAYS_INLINE_ float round(float p_x) { return std::round(p_x); }
_ALWAYS_INLINE_ double trunc(double p_x) { return std::trunc(p_x); }
_ALWAYS_INLINE_ float trunc(float p_x) { return std::trunc(p_x); }
_ALWAYS_INLINE_ double pow(double p_x, double p_y) { return std::pow(p_x, p_y); }
_ALWAYS_INLINE_ float pow(float p_x, float p_y) { return std::pow(p_x, p_y); }
_ALWAYS_INLINE_ double exp(double p_x) { return std::exp(p_x); }
_ALWAYS_INLINE_ float exp(float p_x) { return std::exp(p_x); }
_ALWAYS_INLINE_ double log(double p_x) { return std::log(p_x); }
_ALWAYS_INLINE_ float log(float p_x) { return std::log(p_x); }
_ALWAYS_INLINE_ double log1p(double p_x) { return std::log1p(p_x); }
_ALWAYS_INLINE_ float log1p(float p_x) { return std::log1p(p_x); }
_ALWAYS_INLINE_ double log2(double p_x) { return std::log2(p_x); }
_ALWAYS_INLINE_ float log2(float p_x) { return std::log2(p_x); }

_ALWAYS_INLINE_ bool is_nan(double p_x) { return std::isnan(p_x); }
_ALWAYS_INLINE_ bool is_nan(float p_x) { return std::isnan(p_x); }
_ALWAYS_INLINE_ bool is_inf(double p_x) { return std::isinf(p_x); }
_ALWAYS_INLINE_ bool is_inf(float p_x) { return std::isinf(p_x); }
_ALWAYS_INLINE_ bool is_finite(double p_x) { return std::isfinite(p_x); }
_ALWAYS_INLINE_ bool is_finite(float p_x) { return std::isfinite(p_x); }

_ALWAYS_INLINE_ double abs(double p_x) { return std::fabs(p_x); }
_ALWAYS_INLINE_ float abs(float p_x) { return std::fabs(p_x); }
// The smallest integer stays unchanged (two's complement wrap).
_ALWAYS_INLINE_ int32_t abs(int32_t p_x) { return p_x < 0 ? (int32_t)(0u - (uint32_t)p_x) : p_x; }
_ALWAYS_INLINE_ int64_t abs(int64_t p_x) { return p_x < 0 ? (int64_t)(0ull - (uint64_t)p_x) : p_x; }
_ALWAYS_INLINE_ double absd(double p_x) { return std::fabs(p_x); }
_ALWAYS_INLINE_ float absf(float p_x) { return std::fabs(p_x); }

// 1, -1 or 0; NaN and -0 give 0.
_ALWAYS_INLINE_ double sign(double p_x) { return p_x > 0 ? 1.0 : (p_x < 0 ? -1.0 : 0.0); }
_ALWAYS_INLINE_ float sign(float p_x) { return p_x > 0 ? 1.0f : (p_x < 0 ? -1.0f : 0.0f); }
_ALWAYS_INLINE_ int32_t sign(int32_t p_x) { return p_x > 0 ? 1 : (p_x < 0 ? -1 : 0); }
_ALWAYS_INLINE_ int64_t sign(int64_t p_x) { return p_x > 0 ? 1 : (p_x < 0 ? -1 : 0); }

// 32-bit integer arithmetic that wraps around instead of overflowing.
_ALWAYS_INLINE_ int32_t add_int32(int32_t p_x, int32_t p_y) { return (int32_t)((uint32_t)p_x + (uint32_t)p_y); }
_ALWAYS_INLINE_ int32_t sub_int32(int32_t p_x, int32_t p_y) { return (int32_t)((uint32_t)p_x - (uint32_t)p_y); }
_ALWAYS_INLINE_ int32_t mul_int32(int32_t p_x, int32_t p_y) { return (int32_t)((uint32_t)p_x * (uint32_t)p_y); }

// Truncating integer division and remainder with defined results where the
// hardware would trap: a zero divisor gives 0 for the quotient and the
// dividend for the remainder; the smallest value divided by -1 wraps to
// itself with remainder 0.
_ALWAYS_INLINE_ int32_t div_int32(int32_t p_x, int32_t p_y) {
	if (unlikely(p_y == 0)) {
		return 0;
	}
	if (unlikely(p_y == -1)) {
		return (int32_t)(0u - (uint32_t)p_x);
	}
	return p_x / p_y;
}
_ALWAYS_INLINE_ int32_t rem_int32(int32_t p_x, int32_t p_y) {
	if (unlikely(p_y == 0)) {
		return p_x;
	}
	if (unlikely(p_y == -1)) {
		return 0;
	}
	return p_x % p_y;
}
_ALWAYS_INLINE_ int64_t div_int64(int64_t p_x, int64_t p_y) {
	if (unlikely(p_y == 0)) {
		return 0;
	}
	if (unlikely(p_y == -1)) {
		return (int64_t)(0ull - (uint64_t)p_x);
	}
	return p_x / p_y;
}
_ALWAYS_INLINE_ int64_t rem_int64(int64_t p_x, int64_t p_y) {
	if (unlikely(p_y == 0)) {
		return p_x;
	}
	if (unlikely(p_y == -1)) {
		return 0;
	}
	return p_x % p_y;
}

// Float to an integer type, truncating toward zero; out-of-range values
// saturate and NaN gives 0 (a plain cast is undefined for both).
template <typename I>
_ALWAYS_INLINE_ I saturate_to_int(double p_x) {
	static_assert(std::is_integral_v<I>);
	if (p_x != p_x) {
		return 0;
	}
	if (p_x >= (double)std::numeric_limits<I>::max()) {
		return std::numeric_limits<I>::max();
	}
	if (p_x <= (double)std::numeric_limits<I>::min()) {
		return std::numeric_limits<I>::min();
	}
	return (I)p_x;
}

_ALWAYS_INLINE_ int32_t float_to_int32(double p_x) {
	return saturate_to_int<int32_t>(p_x);
}

// Positive modulo: the result takes the sign of the divisor; -0 becomes +0.
_ALWAYS_INLINE_ double fposmod(double p_x, double p_y) {
	double value = std::fmod(p_x, p_y);
	if ((value < 0 && p_y > 0) || (value > 0 && p_y < 0)) {
		value += p_y;
	}
	value += 0.0;
	return value;
}
_ALWAYS_INLINE_ float fposmod(float p_x, float p_y) {
	float value = std::fmod(p_x, p_y);
	if ((value < 0 && p_y > 0) || (value > 0 && p_y < 0)) {
		value += p_y;
	}
	value += 0.0f;
	return value;
}

// Positive modulo that assumes a positive divisor.
_ALWAYS_INLINE_ double fposmodp(double p_x, double p_y) {
	double value = std::fmod(p_x, p_y);
	if (value < 0) {
		value += p_y;
	}
	value += 0.0;
	return value;
}
_ALWAYS_INLINE_ float fposmodp(float p_x, float p_y) {
	float value = std::fmod(p_x, p_y);
	if (value < 0) {
		value += p_y;
	}
	value += 0.0f;
	return value;
}

_ALWAYS_INLINE_ int64_t posmod(int64_t p_x, int64_t p_y) {
	ERR_FAIL_COND_V_MSG(p_y == 0, 0, "Division by zero in posmod is undefined. Returning 0 as fallback.");
	int64_t value = rem_int64(p_x, p_y);
	if ((value < 0 && p_y > 0) || (value > 0 && p_y < 0)) {
		value += p_y;
	}
	return value;
}

_ALWAYS_INLINE_ double deg_to_rad(double p_y) { return p_y * (Math_PI / 180.0); }
_ALWAYS_INLINE_ float deg_to_rad(float p_y) { return p_y * (float)(Math_PI / 180.0); }
_ALWAYS_INLINE_ double rad_to_deg(double p_y) { return p_y * (180.0 / Math_PI); }
_ALWAYS_INLINE_ float rad_to_deg(float p_y) { return p_y * (float)(180.0 / Math_PI); }

_ALWAYS_INLINE_ double lerp(double p_from, double p_to, double p_weight) { return p_from + (p_to - p_from) * p_weight; }
_ALWAYS_INLINE_ float lerp(float p_from, float p_to, float p_weight) { return p_from + (p_to - p_from) * p_weight; }

_ALWAYS_INLINE_ double cubic_interpolate(double p_from, double p_to, double p_pre, double p_post, double p_weight) {
	return 0.5 *
			((p_from * 2.0) +
					(-p_pre + p_to) * p_weight +
					(2.0 * p_pre - 5.0 * p_from + 4.0 * p_to - p_post) * (p_weight * p_weight) +
					(-p_pre + 3.0 * p_from - 3.0 * p_to + p_post) * (p_weight * p_weight * p_weight));
}
_ALWAYS_INLINE_ float cubic_interpolate(float p_from, float p_to, float p_pre, float p_post, float p_weight) {
	return 0.5f *
			((p_from * 2.0f) +
					(-p_pre + p_to) * p_weight +
					(2.0f * p_pre - 5.0f * p_from + 4.0f * p_to - p_post) * (p_weight * p_weight) +
					(-p_pre + 3.0f * p_from - 3.0f * p_to + p_post) * (p_weight * p_weight * p_weight));
}

// Barry-Goldman interpolation over the knot times pre_t (normally negative),
// 0, to_t and post_t.
_ALWAYS_INLINE_ double cubic_interpolate_in_time(double p_from, double p_to, double p_pre, double p_post, double p_weight,
		double p_to_t, double p_pre_t, double p_post_t) {
	double t = Math::lerp(0.0, p_to_t, p_weight);
	double a1 = Math::lerp(p_pre, p_from, p_pre_t == 0 ? 0.0 : (t - p_pre_t) / -p_pre_t);
	double a2 = Math::lerp(p_from, p_to, p_to_t == 0 ? 0.5 : t / p_to_t);
	double a3 = Math::lerp(p_to, p_post, p_post_t - p_to_t == 0 ? 1.0 : (t - p_to_t) / (p_post_t - p_to_t));
	double b1 = Math::lerp(a1, a2, p_to_t - p_pre_t == 0 ? 0.0 : (t - p_pre_t) / (p_to_t - p_pre_t));
	double b2 = Math::lerp(a2, a3, p_post_t == 0 ? 1.0 : t / p_post_t);
	return Math::lerp(b1, b2, p_to_t == 0 ? 0.5 : t / p_to_t);
}
_ALWAYS_INLINE_ float cubic_interpolate_in_time(float p_from, float p_to, float p_pre, float p_post, float p_weight,
		float p_to_t, float p_pre_t, float p_post_t) {
	float t = Math::lerp(0.0f, p_to_t, p_weight);
	float a1 = Math::lerp(p_pre, p_from, p_pre_t == 0 ? 0.0f : (t - p_pre_t) / -p_pre_t);
	float a2 = Math::lerp(p_from, p_to, p_to_t == 0 ? 0.5f : t / p_to_t);
	float a3 = Math::lerp(p_to, p_post, p_post_t - p_to_t == 0 ? 1.0f : (t - p_to_t) / (p_post_t - p_to_t));
	float b1 = Math::lerp(a1, a2, p_to_t - p_pre_t == 0 ? 0.0f : (t - p_pre_t) / (p_to_t - p_pre_t));
	float b2 = Math::lerp(a2, a3, p_post_t == 0 ? 1.0f : t / p_post_t);
	return Math::lerp(b1, b2, p_to_t == 0 ? 0.5f : t / p_to_t);
}

// The four angles are first brought next to each other so that the curve
// takes the shorter way around the circle.
_ALWAYS_INLINE_ double cubic_interpolate_angle(double p_from, double p_to, double p_pre, double p_post, double p_weight) {
	double from_rot = std::fmod(p_from, Math_TAU);
	double pre_diff = std::fmod(p_pre - from_rot, Math_TAU);
	double pre_rot = from_rot + std::fmod(2.0 * pre_diff, Math_TAU) - pre_diff;
	double to_diff = std::fmod(p_to - from_rot, Math_TAU);
	double to_rot = from_rot + std::fmod(2.0 * to_diff, Math_TAU) - to_diff;
	double post_diff = std::fmod(p_post - to_rot, Math_TAU);
	double post_rot = to_rot + std::fmod(2.0 * post_diff, Math_TAU) - post_diff;
	return cubic_interpolate(from_rot, to_rot, pre_rot, post_rot, p_weight);
}
_ALWAYS_INLINE_ float cubic_interpolate_angle(float p_from, float p_to, float p_pre, float p_post, float p_weight) {
	const float tau = (float)Math_TAU;
	float from_rot = std::fmod(p_from, tau);
	float pre_diff = std::fmod(p_pre - from_rot, tau);
	float pre_rot = from_rot + std::fmod(2.0f * pre_diff, tau) - pre_diff;
	float to_diff = std::fmod(p_to - from_rot, tau);
	float to_rot = from_rot + std::fmod(2.0f * to_diff, tau) - to_diff;
	float post_diff = std::fmod(p_post - to_rot, tau);
	float post_rot = to_rot + std::fmod(2.0f * post_diff, tau) - post_diff;
	return cubic_interpolate(from_rot, to_rot, pre_rot, post_rot, p_weight);
}

_ALWAYS_INLINE_ double cubic_interpolate_angle_in_time(double p_from, double p_to, double p_pre, double p_post, double p_weight,
		double p_to_t, double p_pre_t, double p_post_t) {
	double from_rot = std::fmod(p_from, Math_TAU);
	double pre_diff = std::fmod(p_pre - from_rot, Math_TAU);
	double pre_rot = from_rot + std::fmod(2.0 * pre_diff, Math_TAU) - pre_diff;
	double to_diff = std::fmod(p_to - from_rot, Math_TAU);
	double to_rot = from_rot + std::fmod(2.0 * to_diff, Math_TAU) - to_diff;
	double post_diff = std::fmod(p_post - to_rot, Math_TAU);
	double post_rot = to_rot + std::fmod(2.0 * post_diff, Math_TAU) - post_diff;
	return cubic_interpolate_in_time(from_rot, to_rot, pre_rot, post_rot, p_weight, p_to_t, p_pre_t, p_post_t);
}
_ALWAYS_INLINE_ float cubic_interpolate_angle_in_time(float p_from, float p_to, float p_pre, float p_post, float p_weight,
		float p_to_t, float p_pre_t, float p_post_t) {
	const float tau = (float)Math_TAU;
	float from_rot = std::fmod(p_from, tau);
	float pre_diff = std::fmod(p_pre - from_rot, tau);
	float pre_rot = from_rot + std::fmod(2.0f * pre_diff, tau) - pre_diff;
	float to_diff = std::fmod(p_to - from_rot, tau);
	float to_rot = from_rot + std::fmod(2.0f * to_diff, tau) - to_diff;
	float post_diff = std::fmod(p_post - to_rot, tau);
	float post_rot = to_rot + std::fmod(2.0f * post_diff, tau) - post_diff;
	return cubic_interpolate_in_time(from_rot, to_rot, pre_rot, post_rot, p_weight, p_to_t, p_pre_t, p_post_t);
}

_ALWAYS_INLINE_ double bezier_interpolate(double p_start, double p_control_1, double p_control_2, double p_end, double p_t) {
	double omt = (1.0 - p_t);
	double omt2 = omt * omt;
	double omt3 = omt2 * omt;
	double t2 = p_t * p_t;
	double t3 = t2 * p_t;
	return p_start * omt3 + p_control_1 * omt2 * p_t * 3.0 + p_control_2 * omt * t2 * 3.0 + p_end * t3;
}
_ALWAYS_INLINE_ float bezier_interpolate(float p_start, float p_control_1, float p_control_2, float p_end, float p_t) {
	float omt = (1.0f - p_t);
	float omt2 = omt * omt;
	float omt3 = omt2 * omt;
	float t2 = p_t * p_t;
	float t3 = t2 * p_t;
	return p_start * omt3 + p_control_1 * omt2 * p_t * 3.0f + p_control_2 * omt * t2 * 3.0f + p_end * t3;
}

_ALWAYS_INLINE_ double bezier_derivative(double p_start, double p_control_1, double p_control_2, double p_end, double p_t) {
	double omt = (1.0 - p_t);
	double omt2 = omt * omt;
	double t2 = p_t * p_t;
	return (p_control_1 - p_start) * 3.0 * omt2 + (p_control_2 - p_control_1) * 6.0 * omt * p_t + (p_end - p_control_2) * 3.0 * t2;
}
_ALWAYS_INLINE_ float bezier_derivative(float p_start, float p_control_1, float p_control_2, float p_end, float p_t) {
	float omt = (1.0f - p_t);
	float omt2 = omt * omt;
	float t2 = p_t * p_t;
	return (p_control_1 - p_start) * 3.0f * omt2 + (p_control_2 - p_control_1) * 6.0f * omt * p_t + (p_end - p_control_2) * 3.0f * t2;
}

// Signed shortest difference between two angles.
_ALWAYS_INLINE_ double angle_difference(double p_from, double p_to) {
	double difference = std::fmod(p_to - p_from, Math_TAU);
	return std::fmod(2.0 * difference, Math_TAU) - difference;
}
_ALWAYS_INLINE_ float angle_difference(float p_from, float p_to) {
	float difference = std::fmod(p_to - p_from, (float)Math_TAU);
	return std::fmod(2.0f * difference, (float)Math_TAU) - difference;
}

_ALWAYS_INLINE_ double lerp_angle(double p_from, double p_to, double p_weight) {
	return p_from + Math::angle_difference(p_from, p_to) * p_weight;
}
_ALWAYS_INLINE_ float lerp_angle(float p_from, float p_to, float p_weight) {
	return p_from + Math::angle_difference(p_from, p_to) * p_weight;
}

_ALWAYS_INLINE_ double inverse_lerp(double p_from, double p_to, double p_value) { return (p_value - p_from) / (p_to - p_from); }
_ALWAYS_INLINE_ float inverse_lerp(float p_from, float p_to, float p_value) { return (p_value - p_from) / (p_to - p_from); }

_ALWAYS_INLINE_ double remap(double p_value, double p_istart, double p_istop, double p_ostart, double p_ostop) {
	return Math::lerp(p_ostart, p_ostop, Math::inverse_lerp(p_istart, p_istop, p_value));
}
_ALWAYS_INLINE_ float remap(float p_value, float p_istart, float p_istop, float p_ostart, float p_ostop) {
	return Math::lerp(p_ostart, p_ostop, Math::inverse_lerp(p_istart, p_istop, p_value));
}

// Equal values (infinities included), or closer than 0.00001 times the
// magnitude of the first value (at least 0.00001). Not symmetric.
_ALWAYS_INLINE_ bool is_equal_approx(double p_left, double p_right) {
	if (p_left == p_right) {
		return true;
	}
	double tolerance = CMP_EPSILON * std::fabs(p_left);
	if (tolerance < CMP_EPSILON) {
		tolerance = CMP_EPSILON;
	}
	return std::fabs(p_left - p_right) < tolerance;
}
_ALWAYS_INLINE_ bool is_equal_approx(float p_left, float p_right) {
	if (p_left == p_right) {
		return true;
	}
	float tolerance = (float)CMP_EPSILON * std::fabs(p_left);
	if (tolerance < (float)CMP_EPSILON) {
		tolerance = (float)CMP_EPSILON;
	}
	return std::fabs(p_left - p_right) < tolerance;
}
_ALWAYS_INLINE_ bool is_equal_approx(double p_left, double p_right, double p_tolerance) {
	if (p_left == p_right) {
		return true;
	}
	return std::fabs(p_left - p_right) < p_tolerance;
}
_ALWAYS_INLINE_ bool is_equal_approx(float p_left, float p_right, float p_tolerance) {
	if (p_left == p_right) {
		return true;
	}
	return std::fabs(p_left - p_right) < p_tolerance;
}

_ALWAYS_INLINE_ bool is_zero_approx(double p_value) { return std::fabs(p_value) < CMP_EPSILON; }
_ALWAYS_INLINE_ bool is_zero_approx(float p_value) { return std::fabs(p_value) < (float)CMP_EPSILON; }

_ALWAYS_INLINE_ double smoothstep(double p_from, double p_to, double p_s) {
	if (is_equal_approx(p_from, p_to)) {
		if (likely(p_from <= p_to)) {
			return p_s <= p_from ? 0.0 : 1.0;
		} else {
			return p_s <= p_to ? 1.0 : 0.0;
		}
	}
	double s = CLAMP((p_s - p_from) / (p_to - p_from), 0.0, 1.0);
	return s * s * (3.0 - 2.0 * s);
}
_ALWAYS_INLINE_ float smoothstep(float p_from, float p_to, float p_s) {
	if (is_equal_approx(p_from, p_to)) {
		if (likely(p_from <= p_to)) {
			return p_s <= p_from ? 0.0f : 1.0f;
		} else {
			return p_s <= p_to ? 1.0f : 0.0f;
		}
	}
	float s = CLAMP((p_s - p_from) / (p_to - p_from), 0.0f, 1.0f);
	return s * s * (3.0f - 2.0f * s);
}

_ALWAYS_INLINE_ double move_toward(double p_from, double p_to, double p_delta) {
	return std::fabs(p_to - p_from) <= p_delta ? p_to : p_from + Math::sign(p_to - p_from) * p_delta;
}
_ALWAYS_INLINE_ float move_toward(float p_from, float p_to, float p_delta) {
	return std::fabs(p_to - p_from) <= p_delta ? p_to : p_from + Math::sign(p_to - p_from) * p_delta;
}

_ALWAYS_INLINE_ double rotate_toward(double p_from, double p_to, double p_delta) {
	double difference = Math::angle_difference(p_from, p_to);
	double abs_difference = std::fabs(difference);
	// A negative delta moves away from the target, at most until it is opposite.
	return p_from + CLAMP(p_delta, abs_difference - Math_PI, abs_difference) * (difference >= 0.0 ? 1.0 : -1.0);
}
_ALWAYS_INLINE_ float rotate_toward(float p_from, float p_to, float p_delta) {
	float difference = Math::angle_difference(p_from, p_to);
	float abs_difference = std::fabs(difference);
	return p_from + CLAMP(p_delta, abs_difference - (float)Math_PI, abs_difference) * (difference >= 0.0f ? 1.0f : -1.0f);
}

_ALWAYS_INLINE_ double linear_to_db(double p_linear) { return std::log(p_linear) * 8.6858896380650365530225783783321; }
_ALWAYS_INLINE_ float linear_to_db(float p_linear) { return std::log(p_linear) * 8.6858896380650365530225783783321f; }
_ALWAYS_INLINE_ double db_to_linear(double p_db) { return std::exp(p_db * 0.11512925464970228420089957273422); }
_ALWAYS_INLINE_ float db_to_linear(float p_db) { return std::exp(p_db * 0.11512925464970228420089957273422f); }

_ALWAYS_INLINE_ int64_t wrapi(int64_t p_value, int64_t p_min, int64_t p_max) {
	// Wrapping arithmetic: extreme bounds must not overflow.
	const int64_t range = (int64_t)((uint64_t)p_max - (uint64_t)p_min);
	if (range == 0) {
		return p_min;
	}
	const int64_t offset = (int64_t)((uint64_t)p_value - (uint64_t)p_min);
	const int64_t r = rem_int64((int64_t)((uint64_t)rem_int64(offset, range) + (uint64_t)range), range);
	return (int64_t)((uint64_t)p_min + (uint64_t)r);
}
_ALWAYS_INLINE_ double wrapf(double p_value, double p_min, double p_max) {
	double range = p_max - p_min;
	if (is_zero_approx(range)) {
		return p_min;
	}
	double result = p_value - (range * std::floor((p_value - p_min) / range));
	if (is_equal_approx(result, p_max)) {
		return p_min;
	}
	return result;
}
_ALWAYS_INLINE_ float wrapf(float p_value, float p_min, float p_max) {
	float range = p_max - p_min;
	if (is_zero_approx(range)) {
		return p_min;
	}
	float result = p_value - (range * std::floor((p_value - p_min) / range));
	if (is_equal_approx(result, p_max)) {
		return p_min;
	}
	return result;
}

_ALWAYS_INLINE_ double fract(double p_value) { return p_value - std::floor(p_value); }
_ALWAYS_INLINE_ float fract(float p_value) { return p_value - std::floor(p_value); }

_ALWAYS_INLINE_ double pingpong(double p_value, double p_length) {
	return (p_length != 0.0) ? std::fabs(fract((p_value - p_length) / (p_length * 2.0)) * p_length * 2.0 - p_length) : 0.0;
}
_ALWAYS_INLINE_ float pingpong(float p_value, float p_length) {
	return (p_length != 0.0f) ? std::fabs(fract((p_value - p_length) / (p_length * 2.0f)) * p_length * 2.0f - p_length) : 0.0f;
}

// Out of line (math_funcs.cpp).

// Index 0 to 9 of the first significant decimal of a step.
int step_decimals(double p_step);
// 16 for steps below 1e-13, otherwise step_decimals().
int range_step_decimals(double p_step);
// floor(value / step + 0.5) * step; a zero step leaves the value.
double snapped(double p_value, double p_step);
double ease(double p_x, double p_curve);
// The first table prime above the value; 0 (reported) past the table.
uint32_t larger_prime(uint32_t p_val);

// Process-wide random generator.
void seed(uint64_t p_seed);
void randomize();
uint32_t rand_from_seed(uint64_t *p_seed);
uint32_t rand();
// Next 32-bit draw scaled into [0, 1].
double randd();
float randf();
double randfn(double p_mean, double p_deviation);
double random(double p_from, double p_to);
float random(float p_from, float p_to);
int random(int p_from, int p_to);

} // namespace Math

// Rounds up to a power of two for any integer type; 0 gives 0.
template <typename T>
constexpr T nearest_power_of_2_templated(T p_number) {
	--p_number;
	// The shifts go up to half the width of the type.
	for (size_t i = 1; i < sizeof(T) * 8; i <<= 1) {
		p_number |= p_number >> i;
	}
	return ++p_number;
}
