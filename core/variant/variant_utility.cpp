#include "core/variant/variant_utility.h"

#include "core/error/error_list.h"
#include "core/error/error_macros.h"
#include "core/io/marshalls.h"
#include "core/math/color.h"
#include "core/math/math_funcs.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/list.h"
#include "core/templates/rid.h"
#include "core/templates/rid_owner.h"
#include "core/variant/type_info.h"
#include "core/variant/variant_internal.h"

#include "core/variant/variant_parser.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

constexpr double UTIL_EPSILON = 0.00001;
constexpr double UTIL_PI = 3.141592653589793;
constexpr double UTIL_TAU = 6.283185307179586;

const char *X_MESSAGE = "Argument \"x\" must be \"int\", \"float\", \"Vector2\", \"Vector2i\", \"Vector3\", \"Vector3i\", \"Vector4\", or \"Vector4i\".";

using Math::saturate_to_int;

// Truncating remainder; a divisor of -1 gives 0 for every value.
inline int64_t safe_rem(int64_t a, int64_t b) {
	if (b == -1) {
		return 0;
	}
	return a % b;
}

template <typename V, typename F>
V map_components(const V &p_v, F p_func) {
	V r = p_v;
	constexpr int count = int(sizeof(V) / sizeof(p_v[0]));
	for (int i = 0; i < count; i++) {
		r[i] = p_func(p_v[i]);
	}
	return r;
}

template <typename V, typename F>
V map_components2(const V &p_a, const V &p_b, F p_func) {
	V r = p_a;
	constexpr int count = int(sizeof(V) / sizeof(p_a[0]));
	for (int i = 0; i < count; i++) {
		r[i] = p_func(p_a[i], p_b[i]);
	}
	return r;
}

template <typename C>
C int_abs(C p_v) {
	using U = std::make_unsigned_t<C>;
	return p_v < 0 ? (C)(U(0) - U(p_v)) : p_v;
}

template <typename C>
C comp_sign(C p_v) {
	return p_v > 0 ? C(1) : (p_v < 0 ? C(-1) : C(0));
}

double snapped_double(double p_x, double p_step) {
	if (p_step != 0) {
		return std::floor(p_x / p_step + 0.5) * p_step;
	}
	return p_x;
}

template <typename C>
C snap_component(C p_x, C p_step) {
	double v = snapped_double((double)p_x, (double)p_step);
	if constexpr (std::is_integral_v<C>) {
		return saturate_to_int<C>(v);
	} else {
		return (C)v;
	}
}

double angle_difference_d(double p_from, double p_to) {
	double d = std::fmod(p_to - p_from, UTIL_TAU);
	return std::fmod(2.0 * d, UTIL_TAU) - d;
}

bool is_equal_approx_d(double a, double b) {
	if (a == b) {
		return true;
	}
	double tolerance = UTIL_EPSILON * std::fabs(a);
	if (tolerance < UTIL_EPSILON) {
		tolerance = UTIL_EPSILON;
	}
	return std::fabs(a - b) < tolerance;
}

void set_arg_error(Callable::CallError &r_error, int p_arg, int p_expected) {
	r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
	r_error.argument = p_arg;
	r_error.expected = p_expected;
}

String join_string(const Variant **p_args, int p_arg_count) {
	if (p_arg_count == 1) {
		return p_args[0]->operator String();
	}
	String s;
	for (int i = 0; i < p_arg_count; i++) {
		s += p_args[i]->operator String();
	}
	return s;
}

String join_with(const Variant **p_args, int p_arg_count, const String &p_sep) {
	String s;
	for (int i = 0; i < p_arg_count; i++) {
		if (i > 0) {
			s += p_sep;
		}
		s += p_args[i]->operator String();
	}
	return s;
}

// Rounding of a value by its type; INT and integer vectors come back unchanged.
template <typename F>
Variant round_variant(const Variant &x, Callable::CallError &r_error, F p_op) {
	r_error.error = Callable::CallError::CALL_OK;
	switch (x.get_type()) {
		case Variant::INT:
		case Variant::VECTOR2I:
		case Variant::VECTOR3I:
		case Variant::VECTOR4I:
			return x;
		case Variant::FLOAT:
			return p_op(x.operator double());
		case Variant::VECTOR2:
			return map_components(x.operator Vector2(), [&](real_t c) { return (real_t)p_op((double)c); });
		case Variant::VECTOR3:
			return map_components(x.operator Vector3(), [&](real_t c) { return (real_t)p_op((double)c); });
		case Variant::VECTOR4:
			return map_components(x.operator Vector4(), [&](real_t c) { return (real_t)p_op((double)c); });
		default:
			set_arg_error(r_error, 0, Variant::NIL);
			return String(X_MESSAGE);
	}
}

} // namespace

struct VariantUtilityFunctions {
	// Math.
	static double sin(double x) { return std::sin(x); }
	static double cos(double x) { return std::cos(x); }
	static double tan(double x) { return std::tan(x); }
	static double sinh(double x) { return std::sinh(x); }
	static double cosh(double x) { return std::cosh(x); }
	static double tanh(double x) { return std::tanh(x); }
	static double asin(double x) { return x < -1 ? -UTIL_PI / 2 : (x > 1 ? UTIL_PI / 2 : std::asin(x)); }
	static double acos(double x) { return x < -1 ? UTIL_PI : (x > 1 ? 0 : std::acos(x)); }
	static double atan(double x) { return std::atan(x); }
	static double atan2(double y, double x) { return std::atan2(y, x); }
	static double asinh(double x) { return std::asinh(x); }
	static double acosh(double x) { return x < 1 ? 0 : std::acosh(x); }
	static double atanh(double x) {
		if (x <= -1) {
			return -std::numeric_limits<double>::infinity();
		}
		if (x >= 1) {
			return std::numeric_limits<double>::infinity();
		}
		return std::atanh(x);
	}
	static double sqrt(double x) { return std::sqrt(x); }
	static double fmod(double b, double r) { return std::fmod(b, r); }
	static double fposmod(double b, double r) {
		double v = std::fmod(b, r);
		if ((v < 0 && r > 0) || (v > 0 && r < 0)) {
			v += r;
		}
		return v + 0.0;
	}
	static int64_t posmod(int64_t p_x, int64_t p_y) {
		ERR_FAIL_COND_V_MSG(p_y == 0, 0, "Division by zero in posmod is undefined. Returning 0 as fallback.");
		int64_t v = safe_rem(p_x, p_y);
		if ((v < 0 && p_y > 0) || (v > 0 && p_y < 0)) {
			v += p_y;
		}
		return v;
	}
	static Variant floor(const Variant &x, Callable::CallError &r_error) {
		return round_variant(x, r_error, [](double v) { return std::floor(v); });
	}
	static double floorf(double x) { return std::floor(x); }
	static int64_t floori(double x) { return saturate_to_int<int64_t>(std::floor(x)); }
	static Variant ceil(const Variant &x, Callable::CallError &r_error) {
		return round_variant(x, r_error, [](double v) { return std::ceil(v); });
	}
	static double ceilf(double x) { return std::ceil(x); }
	static int64_t ceili(double x) { return saturate_to_int<int64_t>(std::ceil(x)); }
	static Variant round(const Variant &x, Callable::CallError &r_error) {
		return round_variant(x, r_error, [](double v) { return std::round(v); });
	}
	static double roundf(double x) { return std::round(x); }
	static int64_t roundi(double x) { return saturate_to_int<int64_t>(std::round(x)); }

	static Variant abs(const Variant &x, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		auto fabs_c = [](real_t c) { return (real_t)std::fabs((double)c); };
		auto iabs_c = [](int32_t c) { return int_abs(c); };
		switch (x.get_type()) {
			case Variant::INT:
				return absi(x.operator int64_t());
			case Variant::FLOAT:
				return absf(x.operator double());
			case Variant::VECTOR2:
				return map_components(x.operator Vector2(), fabs_c);
			case Variant::VECTOR2I:
				return map_components(x.operator Vector2i(), iabs_c);
			case Variant::VECTOR3:
				return map_components(x.operator Vector3(), fabs_c);
			case Variant::VECTOR3I:
				return map_components(x.operator Vector3i(), iabs_c);
			case Variant::VECTOR4:
				return map_components(x.operator Vector4(), fabs_c);
			case Variant::VECTOR4I:
				return map_components(x.operator Vector4i(), iabs_c);
			default:
				set_arg_error(r_error, 0, Variant::NIL);
				return String(X_MESSAGE);
		}
	}
	static double absf(double x) { return std::fabs(x); }
	static int64_t absi(int64_t x) { return int_abs(x); }

	static Variant sign(const Variant &x, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		auto fsign_c = [](real_t c) { return comp_sign(c); };
		auto isign_c = [](int32_t c) { return comp_sign(c); };
		switch (x.get_type()) {
			case Variant::INT:
				return signi(x.operator int64_t());
			case Variant::FLOAT:
				return signf(x.operator double());
			case Variant::VECTOR2:
				return map_components(x.operator Vector2(), fsign_c);
			case Variant::VECTOR2I:
				return map_components(x.operator Vector2i(), isign_c);
			case Variant::VECTOR3:
				return map_components(x.operator Vector3(), fsign_c);
			case Variant::VECTOR3I:
				return map_components(x.operator Vector3i(), isign_c);
			case Variant::VECTOR4:
				return map_components(x.operator Vector4(), fsign_c);
			case Variant::VECTOR4I:
				return map_components(x.operator Vector4i(), isign_c);
			default:
				set_arg_error(r_error, 0, Variant::NIL);
				return String(X_MESSAGE);
		}
	}
	static double signf(double x) { return comp_sign(x); }
	static int64_t signi(int64_t x) { return comp_sign(x); }

	static Variant snapped(const Variant &x, const Variant &step, Callable::CallError &r_error) {
		switch (x.get_type()) {
			case Variant::INT:
			case Variant::FLOAT:
			case Variant::VECTOR2:
			case Variant::VECTOR2I:
			case Variant::VECTOR3:
			case Variant::VECTOR3I:
			case Variant::VECTOR4:
			case Variant::VECTOR4I:
				break;
			default:
				set_arg_error(r_error, 0, Variant::NIL);
				return String(X_MESSAGE);
		}
		if (x.get_type() != step.get_type()) {
			if (!x.is_num()) {
				set_arg_error(r_error, 1, x.get_type());
				return Variant();
			}
			if (!step.is_num()) {
				set_arg_error(r_error, 1, Variant::NIL);
				return String("Argument \"step\" must be \"int\" or \"float\".");
			}
		}
		r_error.error = Callable::CallError::CALL_OK;
		switch (step.get_type()) {
			case Variant::INT:
				return snappedi(x.operator double(), step.operator int64_t());
			case Variant::FLOAT:
				return snappedf(x.operator double(), step.operator double());
			case Variant::VECTOR2:
				return map_components2(x.operator Vector2(), step.operator Vector2(), snap_component<real_t>);
			case Variant::VECTOR2I:
				return map_components2(x.operator Vector2i(), step.operator Vector2i(), snap_component<int32_t>);
			case Variant::VECTOR3:
				return map_components2(x.operator Vector3(), step.operator Vector3(), snap_component<real_t>);
			case Variant::VECTOR3I:
				return map_components2(x.operator Vector3i(), step.operator Vector3i(), snap_component<int32_t>);
			case Variant::VECTOR4:
				return map_components2(x.operator Vector4(), step.operator Vector4(), snap_component<real_t>);
			case Variant::VECTOR4I:
				return map_components2(x.operator Vector4i(), step.operator Vector4i(), snap_component<int32_t>);
			default:
				return Variant();
		}
	}
	static double snappedf(double x, double step) { return snapped_double(x, step); }
	static int64_t snappedi(double x, int64_t step) { return saturate_to_int<int64_t>(snapped_double(x, (double)step)); }

	static double pow(double x, double y) { return std::pow(x, y); }
	static double log(double x) { return std::log(x); }
	static double exp(double x) { return std::exp(x); }
	static bool is_nan(double x) { return std::isnan(x); }
	static bool is_inf(double x) { return std::isinf(x); }
	static bool is_equal_approx(double x, double y) { return is_equal_approx_d(x, y); }
	static bool is_zero_approx(double x) { return std::fabs(x) < UTIL_EPSILON; }
	static bool is_finite(double x) { return std::isfinite(x); }
	static double ease(float x, float curve) { return Math::ease((double)x, (double)curve); }
	static int64_t step_decimals(float step) { return Math::step_decimals((double)step); }

	static Variant lerp(const Variant &from, const Variant &to, double weight, Callable::CallError &r_error) {
		switch (from.get_type()) {
			case Variant::INT:
			case Variant::FLOAT:
			case Variant::VECTOR2:
			case Variant::VECTOR3:
			case Variant::VECTOR4:
			case Variant::COLOR:
			case Variant::QUATERNION:
			case Variant::BASIS:
			case Variant::TRANSFORM2D:
			case Variant::TRANSFORM3D:
				break;
			default:
				set_arg_error(r_error, 0, Variant::NIL);
				return String("Argument \"from\" must be \"int\", \"float\", \"Vector2\", \"Vector3\", \"Vector4\", \"Color\", \"Quaternion\", \"Basis\", \"Transform2D\", or \"Transform3D\".");
		}
		if (from.get_type() != to.get_type()) {
			set_arg_error(r_error, 1, from.get_type());
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		real_t w = (real_t)weight;
		switch (from.get_type()) {
			case Variant::INT:
			case Variant::FLOAT:
				return lerpf(from.operator double(), to.operator double(), weight);
			case Variant::VECTOR2:
				return from.operator Vector2().lerp(to.operator Vector2(), w);
			case Variant::VECTOR3:
				return from.operator Vector3().lerp(to.operator Vector3(), w);
			case Variant::VECTOR4:
				return from.operator Vector4().lerp(to.operator Vector4(), w);
			case Variant::COLOR:
				return from.operator Color().lerp(to.operator Color(), (float)weight);
			case Variant::QUATERNION:
				return from.operator Quaternion().slerp(to.operator Quaternion(), w);
			case Variant::BASIS:
				return from.operator Basis().slerp(to.operator Basis(), w);
			case Variant::TRANSFORM2D:
				return from.operator Transform2D().interpolate_with(to.operator Transform2D(), w);
			case Variant::TRANSFORM3D:
				return from.operator Transform3D().interpolate_with(to.operator Transform3D(), w);
			default:
				return Variant();
		}
	}
	static double lerpf(double from, double to, double weight) { return from + (to - from) * weight; }

	static double cubic_interpolate(double from, double to, double pre, double post, double weight) {
		double w = weight;
		return 0.5 * ((from * 2.0) + (-pre + to) * w + (2.0 * pre - 5.0 * from + 4.0 * to - post) * (w * w) + (-pre + 3.0 * from - 3.0 * to + post) * (w * w * w));
	}
	static void rotate_near(double &from, double &to, double &pre, double &post) {
		double f = std::fmod(from, UTIL_TAU);
		double p = std::fmod(pre - f, UTIL_TAU);
		double pre2 = f + std::fmod(2.0 * p, UTIL_TAU) - p;
		double q = std::fmod(to - f, UTIL_TAU);
		double to2 = f + std::fmod(2.0 * q, UTIL_TAU) - q;
		double r = std::fmod(post - to2, UTIL_TAU);
		double post2 = to2 + std::fmod(2.0 * r, UTIL_TAU) - r;
		from = f;
		to = to2;
		pre = pre2;
		post = post2;
	}
	static double cubic_interpolate_angle(double from, double to, double pre, double post, double weight) {
		rotate_near(from, to, pre, post);
		return cubic_interpolate(from, to, pre, post, weight);
	}
	static double cubic_interpolate_in_time(double from, double to, double pre, double post, double weight, double to_t, double pre_t, double post_t) {
		auto L = [](double a, double b, double w) { return a + (b - a) * w; };
		double t = L(0.0, to_t, weight);
		double a1 = L(pre, from, pre_t == 0 ? 0.0 : (t - pre_t) / -pre_t);
		double a2 = L(from, to, to_t == 0 ? 0.5 : t / to_t);
		double a3 = L(to, post, post_t - to_t == 0 ? 1.0 : (t - to_t) / (post_t - to_t));
		double b1 = L(a1, a2, to_t - pre_t == 0 ? 0.0 : (t - pre_t) / (to_t - pre_t));
		double b2 = L(a2, a3, post_t == 0 ? 1.0 : t / post_t);
		return L(b1, b2, to_t == 0 ? 0.5 : t / to_t);
	}
	static double cubic_interpolate_angle_in_time(double from, double to, double pre, double post, double weight, double to_t, double pre_t, double post_t) {
		rotate_near(from, to, pre, post);
		return cubic_interpolate_in_time(from, to, pre, post, weight, to_t, pre_t, post_t);
	}
	static double bezier_interpolate(double p_start, double p_control_1, double p_control_2, double p_end, double p_t) {
		double u = 1.0 - p_t;
		return p_start * u * u * u + p_control_1 * u * u * p_t * 3.0 + p_control_2 * u * p_t * p_t * 3.0 + p_end * p_t * p_t * p_t;
	}
	static double bezier_derivative(double p_start, double p_control_1, double p_control_2, double p_end, double p_t) {
		double u = 1.0 - p_t;
		return (p_control_1 - p_start) * 3.0 * u * u + (p_control_2 - p_control_1) * 6.0 * u * p_t + (p_end - p_control_2) * 3.0 * p_t * p_t;
	}
	static double angle_difference(double from, double to) { return angle_difference_d(from, to); }
	static double lerp_angle(double from, double to, double weight) { return from + angle_difference_d(from, to) * weight; }
	static double inverse_lerp(double from, double to, double weight) { return (weight - from) / (to - from); }
	static double remap(double value, double istart, double istop, double ostart, double ostop) {
		return ostart + (ostop - ostart) * ((value - istart) / (istop - istart));
	}
	static double smoothstep(double from, double to, double val) {
		if (is_equal_approx_d(from, to)) {
			if (from <= to) {
				return val <= from ? 0.0 : 1.0;
			}
			return val <= to ? 1.0 : 0.0;
		}
		double s = (val - from) / (to - from);
		s = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
		return s * s * (3.0 - 2.0 * s);
	}
	static double move_toward(double from, double to, double delta) {
		return std::fabs(to - from) <= delta ? to : from + signf(to - from) * delta;
	}
	static double rotate_toward(double from, double to, double delta) {
		double d = angle_difference_d(from, to);
		double a = std::fabs(d);
		double lo = a - UTIL_PI;
		double c = delta < lo ? lo : (delta > a ? a : delta);
		return from + c * (d >= 0 ? 1.0 : -1.0);
	}
	static double deg_to_rad(double angle_deg) { return angle_deg * 0.017453292519943295; }
	static double rad_to_deg(double angle_rad) { return angle_rad * 57.29577951308232; }
	static double linear_to_db(double linear) { return std::log(linear) * 8.685889638065037; }
	static double db_to_linear(double db) { return std::exp(db * 0.11512925464970228); }

	static Variant wrap(const Variant &p_x, const Variant &p_min, const Variant &p_max, Callable::CallError &r_error) {
		if (!p_x.is_num()) {
			set_arg_error(r_error, 0, Variant::FLOAT);
			return Variant();
		}
		if (!p_min.is_num()) {
			set_arg_error(r_error, 1, p_x.get_type());
			return Variant();
		}
		if (!p_max.is_num()) {
			set_arg_error(r_error, 2, p_x.get_type());
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		if (p_x.get_type() == Variant::INT && p_min.get_type() == Variant::INT && p_max.get_type() == Variant::INT) {
			return wrapi((int32_t)p_x.operator int(), (int32_t)p_min.operator int(), (int32_t)p_max.operator int());
		}
		return wrapf(p_x.operator double(), p_min.operator double(), p_max.operator double());
	}
	static int64_t wrapi(int64_t value, int64_t min, int64_t max) {
		// Wide arithmetic: the range and the offset may not fit 64 bits.
		__int128 range = (__int128)max - (__int128)min;
		if (range == 0) {
			return min;
		}
		__int128 r = (((__int128)value - (__int128)min) % range + range) % range;
		return (int64_t)((__int128)min + r);
	}
	static double wrapf(double value, double min, double max) {
		double range = max - min;
		if (std::fabs(range) < UTIL_EPSILON) {
			return min;
		}
		double r = value - range * std::floor((value - min) / range);
		if (is_equal_approx_d(r, max)) {
			return min;
		}
		return r;
	}

	static Variant max_min(const Variant **p_args, int p_argcount, Callable::CallError &r_error, Variant::Operator p_op) {
		if (p_argcount < 2) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = 2;
			return Variant();
		}
		Variant best = *p_args[0];
		for (int i = 0; i < p_argcount; i++) {
			if (!p_args[i]->is_num()) {
				set_arg_error(r_error, i, Variant::FLOAT);
				return Variant();
			}
			if (i == 0) {
				continue;
			}
			bool valid = false;
			Variant ret;
			Variant::evaluate(p_op, best, *p_args[i], ret, valid);
			if (!valid) {
				set_arg_error(r_error, i, best.get_type());
				return Variant();
			}
			if (ret.booleanize()) {
				best = *p_args[i];
			}
		}
		r_error.error = Callable::CallError::CALL_OK;
		return best;
	}
	static Variant max(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
		return max_min(p_args, p_argcount, r_error, Variant::OP_LESS);
	}
	static int64_t maxi(int64_t x, int64_t y) { return x > y ? x : y; }
	static double maxf(double x, double y) { return x > y ? x : y; }
	static Variant min(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
		return max_min(p_args, p_argcount, r_error, Variant::OP_GREATER);
	}
	static int64_t mini(int64_t x, int64_t y) { return x < y ? x : y; }
	static double minf(double x, double y) { return x < y ? x : y; }

	static Variant clamp(const Variant &x, const Variant &min, const Variant &max, Callable::CallError &r_error) {
		Variant best = x;
		bool valid = false;
		Variant ret;
		Variant::evaluate(Variant::OP_LESS, best, min, ret, valid);
		if (!valid) {
			set_arg_error(r_error, 1, best.get_type());
			return Variant();
		}
		if (ret.booleanize()) {
			best = min;
		}
		Variant::evaluate(Variant::OP_GREATER, best, max, ret, valid);
		if (!valid) {
			set_arg_error(r_error, 2, best.get_type());
			return Variant();
		}
		if (ret.booleanize()) {
			best = max;
		}
		r_error.error = Callable::CallError::CALL_OK;
		return best;
	}
	static int64_t clampi(int64_t x, int64_t min, int64_t max) { return x < min ? min : (x > max ? max : x); }
	static double clampf(double x, double min, double max) { return x < min ? min : (x > max ? max : x); }

	static int64_t nearest_po2(int64_t x) {
		uint64_t v = (uint64_t)x;
		v--;
		v |= v >> 1;
		v |= v >> 2;
		v |= v >> 4;
		v |= v >> 8;
		v |= v >> 16;
		v |= v >> 32;
		v++;
		return (int64_t)v;
	}
	static double pingpong(double value, double length) {
		if (length == 0.0) {
			return 0.0;
		}
		double v = (value - length) / (length * 2.0);
		double fract = v - std::floor(v);
		return std::fabs(fract * length * 2.0 - length);
	}

	// Random.
	static void randomize() { Math::randomize(); }
	static int64_t randi() { return (int64_t)Math::rand(); }
	static double randf() { return (double)Math::randf(); }
	static int64_t randi_range(int64_t from, int64_t to) { return (int64_t)Math::random((int32_t)from, (int32_t)to); }
	static double randf_range(double from, double to) { return Math::random(from, to); }
	static double randfn(double mean, double deviation) { return Math::randfn(mean, deviation); }
	static void seed(int64_t s) { Math::seed((uint64_t)s); }
	static PackedInt64Array rand_from_seed(int64_t seed) {
		uint64_t s = (uint64_t)seed;
		PackedInt64Array arr;
		int64_t r = (int64_t)Math::rand_from_seed(&s);
		arr.push_back(r);
		arr.push_back((int64_t)s);
		return arr;
	}

	// General.
	static Variant weakref(const Variant &obj, Callable::CallError &r_error) {
		if (obj.get_type() == Variant::OBJECT) {
			r_error.error = Callable::CallError::CALL_OK;
			Ref<WeakRef> wref;
			wref.instantiate();
			if (obj.is_ref_counted()) {
				Ref<RefCounted> r = obj;
				if (r.is_valid()) {
					wref->set_ref(r);
				}
			} else {
				Object *o = obj.get_validated_object();
				if (o) {
					wref->set_obj(o);
				}
			}
			return wref;
		}
		if (obj.get_type() == Variant::NIL) {
			r_error.error = Callable::CallError::CALL_OK;
			Ref<WeakRef> wref;
			wref.instantiate();
			return wref;
		}
		set_arg_error(r_error, 0, Variant::OBJECT);
		return Variant();
	}
	static int64_t _typeof(const Variant &obj) { return (int64_t)obj.get_type(); }

	// Codes arrive as plain integers and are checked before they become enum
	// values: an enum cannot hold every integer.
	static Variant type_convert(const Variant &p_variant, int64_t p_type) {
		if (p_type < 0 || p_type > Variant::VARIANT_MAX) {
			return p_variant;
		}
		switch (Variant::Type(p_type)) {
			case Variant::NIL:
				return Variant();
			case Variant::BOOL:
				return p_variant.operator bool();
			case Variant::INT:
				return p_variant.operator int64_t();
			case Variant::FLOAT:
				return p_variant.operator double();
			case Variant::STRING:
				return p_variant.operator String();
			case Variant::VECTOR2:
				return p_variant.operator Vector2();
			case Variant::VECTOR2I:
				return p_variant.operator Vector2i();
			case Variant::RECT2:
				return p_variant.operator Rect2();
			case Variant::RECT2I:
				return p_variant.operator Rect2i();
			case Variant::VECTOR3:
				return p_variant.operator Vector3();
			case Variant::VECTOR3I:
				return p_variant.operator Vector3i();
			case Variant::TRANSFORM2D:
				return p_variant.operator Transform2D();
			case Variant::VECTOR4:
				return p_variant.operator Vector4();
			case Variant::VECTOR4I:
				return p_variant.operator Vector4i();
			case Variant::PLANE:
				return p_variant.operator Plane();
			case Variant::QUATERNION:
				return p_variant.operator Quaternion();
			case Variant::AABB:
				return p_variant.operator ::AABB();
			case Variant::BASIS:
				return p_variant.operator Basis();
			case Variant::TRANSFORM3D:
				return p_variant.operator Transform3D();
			case Variant::PROJECTION:
				return p_variant.operator Projection();
			case Variant::COLOR:
				return p_variant.operator Color();
			case Variant::STRING_NAME:
				return p_variant.operator StringName();
			case Variant::NODE_PATH:
				return p_variant.operator NodePath();
			case Variant::RID:
				return p_variant.operator ::RID();
			case Variant::OBJECT:
				// An object value is copied as it stands, so a freed object is never
				// reached through its stale pointer.
				if (p_variant.get_type() == Variant::OBJECT) {
					return p_variant;
				}
				return Variant((const Object *)nullptr);
			case Variant::CALLABLE:
				return p_variant.operator Callable();
			case Variant::SIGNAL:
				return p_variant.operator Signal();
			case Variant::DICTIONARY:
				return p_variant.operator Dictionary();
			case Variant::ARRAY:
				return p_variant.operator Array();
			case Variant::PACKED_BYTE_ARRAY:
				return p_variant.operator PackedByteArray();
			case Variant::PACKED_INT32_ARRAY:
				return p_variant.operator PackedInt32Array();
			case Variant::PACKED_INT64_ARRAY:
				return p_variant.operator PackedInt64Array();
			case Variant::PACKED_FLOAT32_ARRAY:
				return p_variant.operator PackedFloat32Array();
			case Variant::PACKED_FLOAT64_ARRAY:
				return p_variant.operator PackedFloat64Array();
			case Variant::PACKED_STRING_ARRAY:
				return p_variant.operator PackedStringArray();
			case Variant::PACKED_VECTOR2_ARRAY:
				return p_variant.operator PackedVector2Array();
			case Variant::PACKED_VECTOR3_ARRAY:
				return p_variant.operator PackedVector3Array();
			case Variant::PACKED_COLOR_ARRAY:
				return p_variant.operator PackedColorArray();
			case Variant::PACKED_VECTOR4_ARRAY:
				return p_variant.operator PackedVector4Array();
			case Variant::VARIANT_MAX:
				ERR_PRINT("Invalid type argument to type_convert(), use the TYPE_* constants. Returning the unconverted Variant.");
				return p_variant;
		}
		return p_variant;
	}

	static String str(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		if (p_arg_count < 1) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = 1;
			return String();
		}
		r_error.error = Callable::CallError::CALL_OK;
		return join_string(p_args, p_arg_count);
	}
	static String error_string(int64_t p_error) {
		if (p_error < 0 || p_error >= (int64_t)ERR_MAX) {
			return String("(invalid error code)");
		}
		return String(error_names[p_error]);
	}
	static String type_string(int64_t p_type) {
		// Values beyond int stay out of range once cut to it.
		p_type = CLAMP(p_type, (int64_t)INT32_MIN, (int64_t)INT32_MAX);
		ERR_FAIL_INDEX_V_MSG((int)p_type, (int)Variant::VARIANT_MAX, "<invalid type>", "Invalid type argument to type_string(), use the TYPE_* constants.");
		return Variant::get_type_name(Variant::Type(p_type));
	}

	static void print(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		print_line(join_string(p_args, p_arg_count));
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void print_rich(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		print_line_rich(join_string(p_args, p_arg_count));
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void _print_verbose(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		OS *os = OS::get_singleton();
		if (os && os->is_stdout_verbose()) {
			print_line(join_string(p_args, p_arg_count));
		}
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void printerr(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		print_error(join_string(p_args, p_arg_count));
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void printt(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		print_line(join_with(p_args, p_arg_count, "\t"));
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void prints(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		print_line(join_with(p_args, p_arg_count, " "));
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void printraw(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		print_raw(join_string(p_args, p_arg_count));
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void push_error(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		if (p_arg_count < 1) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = 1;
			return;
		}
		_err_print_error("push_error", __FILE__, __LINE__, join_string(p_args, p_arg_count), false, ERR_HANDLER_ERROR);
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void push_warning(const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		if (p_arg_count < 1) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = 1;
			return;
		}
		_err_print_error("push_warning", __FILE__, __LINE__, join_string(p_args, p_arg_count), false, ERR_HANDLER_WARNING);
		r_error.error = Callable::CallError::CALL_OK;
	}

	static String var_to_str(const Variant &p_var) {
		String vars;
		VariantWriter::write_to_string(p_var, vars, nullptr, nullptr, true);
		return vars;
	}
	static Variant str_to_var(const String &p_var) {
		VariantParser::StreamString ss;
		ss.text = p_var;
		String errs;
		int line = 0;
		Variant ret;
		(void)VariantParser::parse(&ss, ret, errs, line);
		return ret;
	}
	// Values to bytes and back: an empty array or Nil on failure.
	static PackedByteArray _var_to_bytes(const Variant &p_var, bool p_full_objects) {
		PackedByteArray bytes;
		if (encode_variant_to_bytes(p_var, bytes, p_full_objects) != OK) {
			return PackedByteArray();
		}
		return bytes;
	}
	static Variant _bytes_to_var(const PackedByteArray &p_arr, bool p_allow_objects) {
		Variant ret;
		// Lengths are 32-bit: a longer array is read as far as that reaches.
		const int len = int(MIN(p_arr.size(), int64_t(INT32_MAX)));
		if (decode_variant(ret, p_arr.ptr(), len, nullptr, p_allow_objects, 0) != OK) {
			return Variant();
		}
		return ret;
	}
	static PackedByteArray var_to_bytes(const Variant &p_var) { return _var_to_bytes(p_var, false); }
	static PackedByteArray var_to_bytes_with_objects(const Variant &p_var) { return _var_to_bytes(p_var, true); }
	static Variant bytes_to_var(const PackedByteArray &p_arr) { return _bytes_to_var(p_arr, false); }
	static Variant bytes_to_var_with_objects(const PackedByteArray &p_arr) { return _bytes_to_var(p_arr, true); }

	static int64_t hash(const Variant &p_arr) { return (int64_t)(uint64_t)p_arr.hash(); }
	static Object *instance_from_id(int64_t p_id) {
		return ObjectDB::get_instance(ObjectID((uint64_t)p_id));
	}
	static bool is_instance_id_valid(int64_t p_id) {
		return ObjectDB::get_instance(ObjectID((uint64_t)p_id)) != nullptr;
	}
	static bool is_instance_valid(const Variant &p_instance) {
		return p_instance.get_type() == Variant::OBJECT && p_instance.get_validated_object() != nullptr;
	}
	static uint64_t rid_allocate_id() { return RID_AllocBase::_gen_id(); }
	static ::RID rid_from_int64(uint64_t p_base) { return ::RID::from_uint64(p_base); }
	static bool is_same(const Variant &p_a, const Variant &p_b) { return p_a.identity_compare(p_b); }
};

namespace {

template <typename T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Native storage of pointer calls: integers and enums as 64-bit integers,
// floats as doubles, bools as one byte, objects as pointers, the rest as is.
template <typename T>
struct PtrArg {
	using B = Bare<T>;
	static B read(const void *p_slot) {
		if constexpr (std::is_same_v<B, bool>) {
			return *reinterpret_cast<const uint8_t *>(p_slot) != 0;
		} else if constexpr (std::is_floating_point_v<B>) {
			return (B) * reinterpret_cast<const double *>(p_slot);
		} else if constexpr (std::is_enum_v<B>) {
			return enum_from_integer<B>(*reinterpret_cast<const int64_t *>(p_slot));
		} else if constexpr (std::is_integral_v<B>) {
			return (B) * reinterpret_cast<const int64_t *>(p_slot);
		} else if constexpr (std::is_pointer_v<B>) {
			return p_slot ? *reinterpret_cast<B const *>(p_slot) : nullptr;
		} else {
			return *reinterpret_cast<const B *>(p_slot);
		}
	}
	static void write(void *p_slot, const B &p_value) {
		if constexpr (std::is_same_v<B, bool>) {
			*reinterpret_cast<uint8_t *>(p_slot) = p_value ? 1 : 0;
		} else if constexpr (std::is_floating_point_v<B>) {
			*reinterpret_cast<double *>(p_slot) = (double)p_value;
		} else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) {
			*reinterpret_cast<int64_t *>(p_slot) = (int64_t)p_value;
		} else {
			*reinterpret_cast<B *>(p_slot) = p_value;
		}
	}
};

template <typename R>
constexpr Variant::Type type_of() {
	if constexpr (std::is_void_v<R>) {
		return Variant::NIL;
	} else {
		return GetTypeInfo<Bare<R>>::VARIANT_TYPE;
	}
}

// Types whose payload a validated call reads and writes in place when the
// value already has the type: what the conversion operator would give, and
// what assigning a new Variant of the type would store.
template <typename B>
inline constexpr bool in_place_v = std::is_same_v<B, bool> || std::is_same_v<B, int64_t> || std::is_same_v<B, double> ||
		std::is_same_v<B, String> || std::is_same_v<B, Vector2> || std::is_same_v<B, Vector2i> ||
		std::is_same_v<B, Vector3> || std::is_same_v<B, Vector3i> || std::is_same_v<B, Vector4> ||
		std::is_same_v<B, Vector4i> || std::is_same_v<B, Rect2> || std::is_same_v<B, Rect2i> ||
		std::is_same_v<B, Plane> || std::is_same_v<B, Quaternion> || std::is_same_v<B, Color> ||
		std::is_same_v<B, Transform2D> || std::is_same_v<B, ::AABB> || std::is_same_v<B, Basis> ||
		std::is_same_v<B, Transform3D> || std::is_same_v<B, Projection> || std::is_same_v<B, ::RID>;

// One argument of a validated call: the payload when the value has the
// parameter's type, else the conversion operator (an INT for a double...).
template <typename P>
struct ValidatedArg {
	using B = Bare<P>;
	static _FORCE_INLINE_ decltype(auto) read(const Variant *p_arg) {
		if constexpr (in_place_v<B>) {
			if (likely(p_arg->get_type() == GetTypeInfo<B>::VARIANT_TYPE)) {
				return B(VariantInternalAccessor<B>::get(p_arg));
			}
			return B(VariantCaster<P>::cast(*p_arg));
		} else {
			return VariantCaster<P>::cast(*p_arg);
		}
	}
};

// The result of a validated call: written into the payload when the value
// already has the result's type, else assigned as a new Variant.
template <typename R>
_FORCE_INLINE_ void write_validated_result(Variant *r_ret, const R &p_value) {
	if constexpr (in_place_v<Bare<R>>) {
		if (likely(r_ret->get_type() == GetTypeInfo<Bare<R>>::VARIANT_TYPE)) {
			VariantInternalAccessor<Bare<R>>::set(r_ret, p_value);
			return;
		}
	}
	*r_ret = VariantInternal::make(p_value);
}

// Shapes 1 and 2: a function of fixed native parameter types.
template <auto F, int CAT, typename Sig = decltype(F)>
struct TypedBind;

template <auto F, int CAT, typename R, typename... P>
struct TypedBind<F, CAT, R (*)(P...)> {
	template <size_t... I>
	static void _call(Variant *r_ret, const Variant **p_args, Callable::CallError &r_error, std::index_sequence<I...>) {
		// Braced initialisation converts the arguments from first to last.
		std::tuple<Bare<P>...> args{ VariantCasterAndValidate<P>::cast(p_args, I, r_error)... };
		if constexpr (std::is_void_v<R>) {
			std::apply(F, args);
		} else {
			*r_ret = VariantInternal::make(std::apply(F, args));
		}
	}
	template <size_t... I>
	static void _validated(Variant *r_ret, const Variant **p_args, std::index_sequence<I...>) {
		std::tuple<Bare<P>...> args{ ValidatedArg<P>::read(p_args[I])... };
		if constexpr (std::is_void_v<R>) {
			std::apply(F, args);
		} else {
			write_validated_result<R>(r_ret, std::apply(F, args));
		}
	}
	template <size_t... I>
	static void _ptr(void *r_ret, const void **p_args, std::index_sequence<I...>) {
		std::tuple<Bare<P>...> args{ PtrArg<P>::read(p_args[I])... };
		if constexpr (std::is_void_v<R>) {
			std::apply(F, args);
		} else {
			PtrArg<R>::write(r_ret, std::apply(F, args));
		}
	}

	static void call(Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		_call(r_ret, p_args, r_error, std::index_sequence_for<P...>{});
	}
	static void validated_call(Variant *r_ret, const Variant **p_args, int p_argcount) {
		_validated(r_ret, p_args, std::index_sequence_for<P...>{});
	}
	static void ptrcall(void *r_ret, const void **p_args, int p_argcount) {
		_ptr(r_ret, p_args, std::index_sequence_for<P...>{});
	}
	static bool is_vararg() { return false; }
	static int get_argument_count() { return int(sizeof...(P)); }
	static Variant::Type get_argument_type(int p_arg) {
		constexpr Variant::Type types[sizeof...(P) + 1] = { type_of<P>()..., Variant::NIL };
		if (p_arg < 0 || p_arg >= int(sizeof...(P))) {
			return Variant::NIL;
		}
		return types[p_arg];
	}
	static Variant::Type get_return_type() { return type_of<R>(); }
	static VariantUtility::UtilityFunctionType get_type() { return VariantUtility::UtilityFunctionType(CAT); }
	static bool has_return_type() { return !std::is_void_v<R>; }
};

// Shape 3: values passed on unchanged with the caller's error record.
template <auto F, int CAT, typename Sig = decltype(F)>
struct VariantBind;

template <auto F, int CAT, typename... A>
struct VariantBind<F, CAT, Variant (*)(A...)> {
	// The last parameter is the error record; the others are the arguments.
	static constexpr size_t N = sizeof...(A) - 1;
	using Seq = std::make_index_sequence<N>;
	template <size_t I>
	using Param = std::tuple_element_t<I, std::tuple<A...>>;

	template <size_t... I>
	static Variant _run(const Variant **p_args, Callable::CallError &r_error, std::index_sequence<I...>) {
		return F(VariantCaster<Param<I>>::cast(*p_args[I])..., r_error);
	}
	static void call(Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		*r_ret = _run(p_args, r_error, Seq{});
	}
	static void validated_call(Variant *r_ret, const Variant **p_args, int p_argcount) {
		Callable::CallError ce;
		*r_ret = _run(p_args, ce, Seq{});
	}
	static void ptrcall(void *r_ret, const void **p_args, int p_argcount) {
		const Variant *args[N];
		for (size_t i = 0; i < N; i++) {
			args[i] = reinterpret_cast<const Variant *>(p_args[i]);
		}
		Callable::CallError ce;
		*reinterpret_cast<Variant *>(r_ret) = _run(args, ce, Seq{});
	}
	static bool is_vararg() { return false; }
	static int get_argument_count() { return int(N); }
	static Variant::Type get_argument_type(int p_arg) { return Variant::NIL; }
	static Variant::Type get_return_type() { return Variant::NIL; }
	static VariantUtility::UtilityFunctionType get_type() { return VariantUtility::UtilityFunctionType(CAT); }
	static bool has_return_type() { return true; }
};

// Shapes 4, 5 and 6: a variable argument list; the body checks the count.
template <auto F, int CAT, int COUNT, typename Sig = decltype(F)>
struct VarargBind;

template <auto F, int CAT, int COUNT, typename R>
struct VarargBind<F, CAT, COUNT, R (*)(const Variant **, int, Callable::CallError &)> {
	static void call(Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		if constexpr (std::is_void_v<R>) {
			F(p_args, p_argcount, r_error);
		} else {
			*r_ret = F(p_args, p_argcount, r_error);
		}
	}
	static void validated_call(Variant *r_ret, const Variant **p_args, int p_argcount) {
		Callable::CallError ce;
		if constexpr (std::is_void_v<R>) {
			F(p_args, p_argcount, ce);
		} else {
			*r_ret = F(p_args, p_argcount, ce);
		}
	}
	static void ptrcall(void *r_ret, const void **p_args, int p_argcount) {
		int count = p_argcount > 0 ? p_argcount : 0;
		Vector<Variant> args;
		args.resize(count);
		Vector<const Variant *> argptrs;
		argptrs.resize(count);
		for (int i = 0; i < count; i++) {
			args.ptrw()[i] = *reinterpret_cast<const Variant *>(p_args[i]);
		}
		for (int i = 0; i < count; i++) {
			argptrs.ptrw()[i] = &args.ptr()[i];
		}
		Variant ret;
		validated_call(&ret, count > 0 ? (const Variant **)argptrs.ptr() : nullptr, count);
		if constexpr (std::is_same_v<R, Variant>) {
			*reinterpret_cast<Variant *>(r_ret) = ret;
		} else if constexpr (std::is_same_v<R, String>) {
			*reinterpret_cast<String *>(r_ret) = ret.operator String();
		}
	}
	static bool is_vararg() { return true; }
	static int get_argument_count() { return COUNT; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::NIL; }
	static Variant::Type get_return_type() { return type_of<R>(); }
	static VariantUtility::UtilityFunctionType get_type() { return VariantUtility::UtilityFunctionType(CAT); }
	static bool has_return_type() { return !std::is_void_v<R>; }
};

struct VariantUtilityFunctionInfo {
	void (*call_function)(Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) = nullptr;
	VariantUtility::ValidatedUtilityFunction validated_call_function = nullptr;
	VariantUtility::PtrUtilityFunction ptr_call_function = nullptr;
	Vector<String> argnames;
	bool is_vararg = false;
	bool has_return_value = false;
	int32_t argcount = 0;
	Variant::Type (*argument_type_function)(int) = nullptr;
	Variant::Type return_type = Variant::NIL;
	VariantUtility::UtilityFunctionType function_type = VariantUtility::UTILITY_FUNC_TYPE_MATH;
};

AHashMap<StringName, VariantUtilityFunctionInfo> utility_function_table;
List<StringName> utility_function_names;

template <typename T>
void register_utility_function(const String &p_name, const Vector<String> &argnames) {
	String name = p_name;
	if (name.begins_with("_")) {
		name = name.substr(1);
	}
	StringName sname = name;
	ERR_FAIL_COND(utility_function_table.has(sname));

	VariantUtilityFunctionInfo bfi;
	bfi.call_function = T::call;
	bfi.validated_call_function = T::validated_call;
	bfi.ptr_call_function = T::ptrcall;
	bfi.is_vararg = T::is_vararg();
	bfi.argnames = argnames;
	bfi.argcount = T::get_argument_count();
	if (!bfi.is_vararg) {
		ERR_FAIL_COND_MSG(argnames.size() != bfi.argcount, vformat("Wrong number of arguments binding utility function: '%s'.", name));
	}
	bfi.argument_type_function = T::get_argument_type;
	bfi.return_type = T::get_return_type();
	bfi.function_type = T::get_type();
	bfi.has_return_value = T::has_return_type();

	utility_function_table.insert(sname, bfi);
	utility_function_names.push_back(sname);
}

Vector<String> names(std::initializer_list<const char *> p_names) {
	Vector<String> v;
	for (const char *n : p_names) {
		v.push_back(String(n));
	}
	return v;
}

const VariantUtilityFunctionInfo *find_function(const StringName &p_name) {
	return utility_function_table.getptr(p_name);
}

} // namespace

#define FUNC(m_func, m_cat, ...) register_utility_function<TypedBind<&VariantUtilityFunctions::m_func, VariantUtility::m_cat>>(#m_func, names({ __VA_ARGS__ }))
#define FUNCV(m_func, m_cat, ...) register_utility_function<VariantBind<&VariantUtilityFunctions::m_func, VariantUtility::m_cat>>(#m_func, names({ __VA_ARGS__ }))
#define FUNCVARARG(m_func, m_cat, m_count) register_utility_function<VarargBind<&VariantUtilityFunctions::m_func, VariantUtility::m_cat, m_count>>(#m_func, Vector<String>())

void Variant::_register_variant_utility_functions() {
	// Math.
	FUNC(sin, UTILITY_FUNC_TYPE_MATH, "angle_rad");
	FUNC(cos, UTILITY_FUNC_TYPE_MATH, "angle_rad");
	FUNC(tan, UTILITY_FUNC_TYPE_MATH, "angle_rad");
	FUNC(sinh, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(cosh, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(tanh, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(asin, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(acos, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(atan, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(atan2, UTILITY_FUNC_TYPE_MATH, "y", "x");
	FUNC(asinh, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(acosh, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(atanh, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(sqrt, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(fmod, UTILITY_FUNC_TYPE_MATH, "x", "y");
	FUNC(fposmod, UTILITY_FUNC_TYPE_MATH, "x", "y");
	FUNC(posmod, UTILITY_FUNC_TYPE_MATH, "x", "y");
	FUNCV(floor, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(floorf, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(floori, UTILITY_FUNC_TYPE_MATH, "x");
	FUNCV(ceil, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(ceilf, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(ceili, UTILITY_FUNC_TYPE_MATH, "x");
	FUNCV(round, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(roundf, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(roundi, UTILITY_FUNC_TYPE_MATH, "x");
	FUNCV(abs, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(absf, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(absi, UTILITY_FUNC_TYPE_MATH, "x");
	FUNCV(sign, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(signf, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(signi, UTILITY_FUNC_TYPE_MATH, "x");
	FUNCV(snapped, UTILITY_FUNC_TYPE_MATH, "x", "step");
	FUNC(snappedf, UTILITY_FUNC_TYPE_MATH, "x", "step");
	FUNC(snappedi, UTILITY_FUNC_TYPE_MATH, "x", "step");
	FUNC(pow, UTILITY_FUNC_TYPE_MATH, "base", "exp");
	FUNC(log, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(exp, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(is_nan, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(is_inf, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(is_equal_approx, UTILITY_FUNC_TYPE_MATH, "a", "b");
	FUNC(is_zero_approx, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(is_finite, UTILITY_FUNC_TYPE_MATH, "x");
	FUNC(ease, UTILITY_FUNC_TYPE_MATH, "x", "curve");
	FUNC(step_decimals, UTILITY_FUNC_TYPE_MATH, "x");
	FUNCV(lerp, UTILITY_FUNC_TYPE_MATH, "from", "to", "weight");
	FUNC(lerpf, UTILITY_FUNC_TYPE_MATH, "from", "to", "weight");
	FUNC(cubic_interpolate, UTILITY_FUNC_TYPE_MATH, "from", "to", "pre", "post", "weight");
	FUNC(cubic_interpolate_angle, UTILITY_FUNC_TYPE_MATH, "from", "to", "pre", "post", "weight");
	FUNC(cubic_interpolate_in_time, UTILITY_FUNC_TYPE_MATH, "from", "to", "pre", "post", "weight", "to_t", "pre_t", "post_t");
	FUNC(cubic_interpolate_angle_in_time, UTILITY_FUNC_TYPE_MATH, "from", "to", "pre", "post", "weight", "to_t", "pre_t", "post_t");
	FUNC(bezier_interpolate, UTILITY_FUNC_TYPE_MATH, "start", "control_1", "control_2", "end", "t");
	FUNC(bezier_derivative, UTILITY_FUNC_TYPE_MATH, "start", "control_1", "control_2", "end", "t");
	FUNC(angle_difference, UTILITY_FUNC_TYPE_MATH, "from", "to");
	FUNC(lerp_angle, UTILITY_FUNC_TYPE_MATH, "from", "to", "weight");
	FUNC(inverse_lerp, UTILITY_FUNC_TYPE_MATH, "from", "to", "weight");
	FUNC(remap, UTILITY_FUNC_TYPE_MATH, "value", "istart", "istop", "ostart", "ostop");
	FUNC(smoothstep, UTILITY_FUNC_TYPE_MATH, "from", "to", "x");
	FUNC(move_toward, UTILITY_FUNC_TYPE_MATH, "from", "to", "delta");
	FUNC(rotate_toward, UTILITY_FUNC_TYPE_MATH, "from", "to", "delta");
	FUNC(deg_to_rad, UTILITY_FUNC_TYPE_MATH, "deg");
	FUNC(rad_to_deg, UTILITY_FUNC_TYPE_MATH, "rad");
	FUNC(linear_to_db, UTILITY_FUNC_TYPE_MATH, "lin");
	FUNC(db_to_linear, UTILITY_FUNC_TYPE_MATH, "db");
	FUNCV(wrap, UTILITY_FUNC_TYPE_MATH, "value", "min", "max");
	FUNC(wrapi, UTILITY_FUNC_TYPE_MATH, "value", "min", "max");
	FUNC(wrapf, UTILITY_FUNC_TYPE_MATH, "value", "min", "max");
	FUNCVARARG(max, UTILITY_FUNC_TYPE_MATH, 2);
	FUNC(maxi, UTILITY_FUNC_TYPE_MATH, "a", "b");
	FUNC(maxf, UTILITY_FUNC_TYPE_MATH, "a", "b");
	FUNCVARARG(min, UTILITY_FUNC_TYPE_MATH, 2);
	FUNC(mini, UTILITY_FUNC_TYPE_MATH, "a", "b");
	FUNC(minf, UTILITY_FUNC_TYPE_MATH, "a", "b");
	FUNCV(clamp, UTILITY_FUNC_TYPE_MATH, "value", "min", "max");
	FUNC(clampi, UTILITY_FUNC_TYPE_MATH, "value", "min", "max");
	FUNC(clampf, UTILITY_FUNC_TYPE_MATH, "value", "min", "max");
	FUNC(nearest_po2, UTILITY_FUNC_TYPE_MATH, "value");
	FUNC(pingpong, UTILITY_FUNC_TYPE_MATH, "value", "length");

	// Random.
	FUNC(randomize, UTILITY_FUNC_TYPE_RANDOM);
	FUNC(randi, UTILITY_FUNC_TYPE_RANDOM);
	FUNC(randf, UTILITY_FUNC_TYPE_RANDOM);
	FUNC(randi_range, UTILITY_FUNC_TYPE_RANDOM, "from", "to");
	FUNC(randf_range, UTILITY_FUNC_TYPE_RANDOM, "from", "to");
	FUNC(randfn, UTILITY_FUNC_TYPE_RANDOM, "mean", "deviation");
	FUNC(seed, UTILITY_FUNC_TYPE_RANDOM, "base");
	FUNC(rand_from_seed, UTILITY_FUNC_TYPE_RANDOM, "seed");

	// General.
	FUNCV(weakref, UTILITY_FUNC_TYPE_GENERAL, "obj");
	FUNC(_typeof, UTILITY_FUNC_TYPE_GENERAL, "variable");
	FUNC(type_convert, UTILITY_FUNC_TYPE_GENERAL, "variant", "type");
	FUNCVARARG(str, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNC(error_string, UTILITY_FUNC_TYPE_GENERAL, "error");
	FUNC(type_string, UTILITY_FUNC_TYPE_GENERAL, "type");
	FUNCVARARG(print, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNCVARARG(print_rich, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNCVARARG(printerr, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNCVARARG(printt, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNCVARARG(prints, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNCVARARG(printraw, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNCVARARG(_print_verbose, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNCVARARG(push_error, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNCVARARG(push_warning, UTILITY_FUNC_TYPE_GENERAL, 1);
	FUNC(var_to_str, UTILITY_FUNC_TYPE_GENERAL, "variable");
	FUNC(str_to_var, UTILITY_FUNC_TYPE_GENERAL, "string");
	FUNC(var_to_bytes, UTILITY_FUNC_TYPE_GENERAL, "variable");
	FUNC(bytes_to_var, UTILITY_FUNC_TYPE_GENERAL, "bytes");
	FUNC(var_to_bytes_with_objects, UTILITY_FUNC_TYPE_GENERAL, "variable");
	FUNC(bytes_to_var_with_objects, UTILITY_FUNC_TYPE_GENERAL, "bytes");
	FUNC(hash, UTILITY_FUNC_TYPE_GENERAL, "variable");
	FUNC(instance_from_id, UTILITY_FUNC_TYPE_GENERAL, "instance_id");
	FUNC(is_instance_id_valid, UTILITY_FUNC_TYPE_GENERAL, "id");
	FUNC(is_instance_valid, UTILITY_FUNC_TYPE_GENERAL, "instance");
	FUNC(rid_allocate_id, UTILITY_FUNC_TYPE_GENERAL);
	FUNC(rid_from_int64, UTILITY_FUNC_TYPE_GENERAL, "base");
	FUNC(is_same, UTILITY_FUNC_TYPE_GENERAL, "a", "b");
}

void Variant::_unregister_variant_utility_functions() {
	utility_function_table.clear();
	utility_function_names.clear();
}

void Variant::call_utility_function(const StringName &p_name, Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	if (!bfi) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		r_error.argument = 0;
		r_error.expected = 0;
		return;
	}
	if (unlikely(!bfi->is_vararg && p_argcount < bfi->argcount)) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = bfi->argcount;
		return;
	}
	if (unlikely(!bfi->is_vararg && p_argcount > bfi->argcount)) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error.expected = bfi->argcount;
		return;
	}
	bfi->call_function(r_ret, p_args, p_argcount, r_error);
}

bool VariantUtility::has_utility_function(const StringName &p_name) {
	return utility_function_table.has(p_name);
}

VariantUtility::ValidatedUtilityFunction VariantUtility::get_validated_utility_function(const StringName &p_name) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	return bfi ? bfi->validated_call_function : nullptr;
}

VariantUtility::PtrUtilityFunction VariantUtility::get_ptr_utility_function(const StringName &p_name) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	return bfi ? bfi->ptr_call_function : nullptr;
}

VariantUtility::UtilityFunctionType VariantUtility::get_utility_function_type(const StringName &p_name) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	return bfi ? bfi->function_type : UTILITY_FUNC_TYPE_MATH;
}

MethodInfo VariantUtility::get_utility_function_info(const StringName &p_name) {
	MethodInfo info;
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	if (bfi) {
		info.name = p_name;
		if (bfi->has_return_value && bfi->return_type == Variant::NIL) {
			info.return_value.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
		}
		info.return_value.type = bfi->return_type;
		if (bfi->is_vararg) {
			info.flags |= METHOD_FLAG_VARARG;
		}
		for (int i = 0; i < bfi->argnames.size(); ++i) {
			PropertyInfo arg;
			arg.type = bfi->argument_type_function(i);
			arg.name = bfi->argnames[i];
			info.arguments.push_back(arg);
		}
	}
	return info;
}

int VariantUtility::get_utility_function_argument_count(const StringName &p_name) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	return bfi ? bfi->argcount : 0;
}

Variant::Type VariantUtility::get_utility_function_argument_type(const StringName &p_name, int p_arg) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	return bfi ? bfi->argument_type_function(p_arg) : Variant::NIL;
}

String VariantUtility::get_utility_function_argument_name(const StringName &p_name, int p_arg) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	if (!bfi) {
		return String();
	}
	ERR_FAIL_INDEX_V(p_arg, bfi->argnames.size(), String());
	ERR_FAIL_COND_V(bfi->is_vararg, String());
	return bfi->argnames[p_arg];
}

bool VariantUtility::has_utility_function_return_value(const StringName &p_name) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	return bfi ? bfi->has_return_value : false;
}

Variant::Type VariantUtility::get_utility_function_return_type(const StringName &p_name) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	return bfi ? bfi->return_type : Variant::NIL;
}

bool VariantUtility::is_utility_function_vararg(const StringName &p_name) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	return bfi ? bfi->is_vararg : false;
}

uint32_t VariantUtility::get_utility_function_hash(const StringName &p_name) {
	const VariantUtilityFunctionInfo *bfi = find_function(p_name);
	ERR_FAIL_NULL_V(bfi, 0);

	uint32_t hash = hash_murmur3_one_32(bfi->is_vararg ? 1 : 0, 0x07F07C65);
	hash = hash_murmur3_one_32(bfi->has_return_value ? 1 : 0, hash);
	if (bfi->has_return_value) {
		hash = hash_murmur3_one_32((uint32_t)bfi->return_type, hash);
	}
	hash = hash_murmur3_one_32((uint32_t)bfi->argcount, hash);
	for (int i = 0; i < bfi->argcount; i++) {
		hash = hash_murmur3_one_32((uint32_t)bfi->argument_type_function(i), hash);
	}
	return hash_fmix32(hash);
}

void VariantUtility::get_utility_function_list(List<StringName> *r_functions) {
	for (const StringName &name : utility_function_names) {
		r_functions->push_back(name);
	}
}

int VariantUtility::get_utility_function_count() {
	return utility_function_names.size();
}

bool Variant::has_utility_function(const StringName &p_name) {
	return VariantUtility::has_utility_function(p_name);
}

MethodInfo Variant::get_utility_function_info(const StringName &p_name) {
	return VariantUtility::get_utility_function_info(p_name);
}

int Variant::get_utility_function_argument_count(const StringName &p_name) {
	return VariantUtility::get_utility_function_argument_count(p_name);
}

Variant::Type Variant::get_utility_function_argument_type(const StringName &p_name, int p_arg) {
	return VariantUtility::get_utility_function_argument_type(p_name, p_arg);
}

String Variant::get_utility_function_argument_name(const StringName &p_name, int p_arg) {
	return VariantUtility::get_utility_function_argument_name(p_name, p_arg);
}

bool Variant::has_utility_function_return_value(const StringName &p_name) {
	return VariantUtility::has_utility_function_return_value(p_name);
}

Variant::Type Variant::get_utility_function_return_type(const StringName &p_name) {
	return VariantUtility::get_utility_function_return_type(p_name);
}

bool Variant::is_utility_function_vararg(const StringName &p_name) {
	return VariantUtility::is_utility_function_vararg(p_name);
}

uint32_t Variant::get_utility_function_hash(const StringName &p_name) {
	return VariantUtility::get_utility_function_hash(p_name);
}

void Variant::get_utility_function_list(List<StringName> *r_functions) {
	VariantUtility::get_utility_function_list(r_functions);
}

int Variant::get_utility_function_count() {
	return VariantUtility::get_utility_function_count();
}
