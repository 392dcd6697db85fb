#include "core/math/quaternion.h"

#include "core/error/error_macros.h"
#include "core/math/basis.h"
#include "core/string/ustring.h"

#include <cmath>

namespace {

constexpr real_t QUAT_PI = (real_t)3.1415926535897932384626433833;

inline real_t clamped_acos(real_t p_x) {
	if (p_x < (real_t)-1) {
		return QUAT_PI;
	}
	if (p_x > (real_t)1) {
		return 0;
	}
	return std::acos(p_x);
}

inline bool flt_equal_approx(real_t a, real_t b) {
	if (a == b) {
		return true;
	}
	real_t tolerance = (real_t)0.00001 * std::abs(a);
	if (tolerance < (real_t)0.00001) {
		tolerance = (real_t)0.00001;
	}
	return std::abs(a - b) < tolerance;
}

inline bool flt_is_same(real_t a, real_t b) {
	return a == b || (std::isnan(a) && std::isnan(b));
}

inline real_t flt_lerp(real_t p_from, real_t p_to, real_t p_weight) {
	return p_from + (p_to - p_from) * p_weight;
}

// Catmull-Rom through pre, from, to, post.
inline real_t cubic_interpolate(real_t p_from, real_t p_to, real_t p_pre, real_t p_post, real_t p_weight) {
	return (real_t)0.5 *
			((p_from * (real_t)2.0) +
					(-p_pre + p_to) * p_weight +
					((real_t)2.0 * p_pre - (real_t)5.0 * p_from + (real_t)4.0 * p_to - p_post) * (p_weight * p_weight) +
					(-p_pre + (real_t)3.0 * p_from - (real_t)3.0 * p_to + p_post) * (p_weight * p_weight * p_weight));
}

// Barry-Goldman form over the knot times pre_t, 0, to_t and post_t.
inline real_t cubic_interpolate_in_time(real_t p_from, real_t p_to, real_t p_pre, real_t p_post, real_t p_weight,
		real_t p_to_t, real_t p_pre_t, real_t p_post_t) {
	real_t t = flt_lerp(0, p_to_t, p_weight);
	real_t a1 = flt_lerp(p_pre, p_from, p_pre_t == 0 ? (real_t)0.0 : (t - p_pre_t) / -p_pre_t);
	real_t a2 = flt_lerp(p_from, p_to, p_to_t == 0 ? (real_t)0.5 : t / p_to_t);
	real_t a3 = flt_lerp(p_to, p_post, p_post_t - p_to_t == 0 ? (real_t)1.0 : (t - p_to_t) / (p_post_t - p_to_t));
	real_t b1 = flt_lerp(a1, a2, p_to_t - p_pre_t == 0 ? (real_t)0.0 : (t - p_pre_t) / (p_to_t - p_pre_t));
	real_t b2 = flt_lerp(a2, a3, p_post_t == 0 ? (real_t)1.0 : t / p_post_t);
	return flt_lerp(b1, b2, p_to_t == 0 ? (real_t)0.5 : t / p_to_t);
}

} // namespace

void Quaternion::_report_not_normalized(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_lead) const {
	_err_print_error(p_function, p_file, p_line, p_error, String(p_lead) + operator String() + " must be normalized.");
}

real_t Quaternion::angle_to(const Quaternion &p_to) const {
	real_t d = dot(p_to);
	return clamped_acos(d * d * 2 - 1);
}

Vector3 Quaternion::get_euler(EulerOrder p_order) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Vector3(0, 0, 0), "The quaternion " + operator String() + " must be normalized.");
	return Basis(*this).get_euler(p_order);
}

Vector3 Quaternion::get_euler() const {
	return get_euler(EulerOrder::YXZ);
}

void Quaternion::operator*=(const Quaternion &p_q) {
	real_t xx = w * p_q.x + x * p_q.w + y * p_q.z - z * p_q.y;
	real_t yy = w * p_q.y + y * p_q.w + z * p_q.x - x * p_q.z;
	real_t zz = w * p_q.z + z * p_q.w + x * p_q.y - y * p_q.x;
	w = w * p_q.w - x * p_q.x - y * p_q.y - z * p_q.z;
	x = xx;
	y = yy;
	z = zz;
}

Quaternion Quaternion::operator*(const Quaternion &p_q) const {
	Quaternion r = *this;
	r *= p_q;
	return r;
}

bool Quaternion::is_equal_approx(const Quaternion &p_quaternion) const {
	return flt_equal_approx(x, p_quaternion.x) && flt_equal_approx(y, p_quaternion.y) && flt_equal_approx(z, p_quaternion.z) && flt_equal_approx(w, p_quaternion.w);
}

bool Quaternion::is_same(const Quaternion &p_quaternion) const {
	return flt_is_same(x, p_quaternion.x) && flt_is_same(y, p_quaternion.y) && flt_is_same(z, p_quaternion.z) && flt_is_same(w, p_quaternion.w);
}

bool Quaternion::is_finite() const {
	return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

real_t Quaternion::length() const {
	return std::sqrt(length_squared());
}

void Quaternion::normalize() {
	*this /= length();
}

Quaternion Quaternion::normalized() const {
	return *this / length();
}


Quaternion Quaternion::inverse() const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The quaternion " + operator String() + " must be normalized.");
	return Quaternion(-x, -y, -z, w);
}

Quaternion Quaternion::log() const {
	Quaternion src = *this;
	Vector3 src_v = src.get_axis() * src.get_angle();
	return Quaternion(src_v.x, src_v.y, src_v.z, 0);
}

Quaternion Quaternion::exp() const {
	Quaternion src = *this;
	Vector3 src_v = Vector3(src.x, src.y, src.z);
	real_t theta = src_v.length();
	src_v = src_v.normalized();
	if ((double)theta < 0.00001 || !src_v.is_normalized()) {
		return Quaternion(0, 0, 0, 1);
	}
	return Quaternion(src_v, theta);
}

Quaternion Quaternion::slerpni(const Quaternion &p_to, real_t p_weight) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion " + operator String() + " must be normalized.");
	ERR_FAIL_COND_V_MSG(!p_to.is_normalized(), Quaternion(), "The end quaternion " + p_to.operator String() + " must be normalized.");
	const Quaternion &from = *this;

	real_t dot = from.dot(p_to);

	if (std::abs(dot) > (real_t)0.9999) {
		return from;
	}

	real_t theta = clamped_acos(dot),
		   sin_t = (real_t)1.0 / std::sin(theta),
		   new_factor = std::sin(p_weight * theta) * sin_t,
		   inv_factor = std::sin(((real_t)1.0 - p_weight) * theta) * sin_t;

	return Quaternion(inv_factor * from.x + new_factor * p_to.x,
			inv_factor * from.y + new_factor * p_to.y,
			inv_factor * from.z + new_factor * p_to.z,
			inv_factor * from.w + new_factor * p_to.w);
}

Quaternion Quaternion::spherical_cubic_interpolate(const Quaternion &p_b, const Quaternion &p_pre_a, const Quaternion &p_post_b, real_t p_weight) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion " + operator String() + " must be normalized.");
	ERR_FAIL_COND_V_MSG(!p_b.is_normalized(), Quaternion(), "The end quaternion " + p_b.operator String() + " must be normalized.");

	// Align the phases of all four rotations.
	Quaternion from_q = Basis(*this).get_rotation_quaternion();
	Quaternion pre_q = Basis(p_pre_a).get_rotation_quaternion();
	Quaternion to_q = Basis(p_b).get_rotation_quaternion();
	Quaternion post_q = Basis(p_post_b).get_rotation_quaternion();

	// Flip signs to keep all four in one hemisphere.
	if (std::signbit(from_q.dot(pre_q))) {
		pre_q = -pre_q;
	}
	bool flip1 = std::signbit(from_q.dot(to_q));
	if (flip1) {
		to_q = -to_q;
	}
	bool flip2 = flip1 ? to_q.dot(post_q) <= 0 : std::signbit(to_q.dot(post_q));
	if (flip2) {
		post_q = -post_q;
	}

	// The logarithmic maps are taken around "from" and around "to", then blended.
	Quaternion ln_from = Quaternion(0, 0, 0, 0);
	Quaternion ln_to = (from_q.inverse() * to_q).log();
	Quaternion ln_pre = (from_q.inverse() * pre_q).log();
	Quaternion ln_post = (from_q.inverse() * post_q).log();
	Quaternion ln = Quaternion(0, 0, 0, 0);
	ln.x = cubic_interpolate(ln_from.x, ln_to.x, ln_pre.x, ln_post.x, p_weight);
	ln.y = cubic_interpolate(ln_from.y, ln_to.y, ln_pre.y, ln_post.y, p_weight);
	ln.z = cubic_interpolate(ln_from.z, ln_to.z, ln_pre.z, ln_post.z, p_weight);
	Quaternion q1 = from_q * ln.exp();

	ln_from = (to_q.inverse() * from_q).log();
	ln_to = Quaternion(0, 0, 0, 0);
	ln_pre = (to_q.inverse() * pre_q).log();
	ln_post = (to_q.inverse() * post_q).log();
	ln = Quaternion(0, 0, 0, 0);
	ln.x = cubic_interpolate(ln_from.x, ln_to.x, ln_pre.x, ln_post.x, p_weight);
	ln.y = cubic_interpolate(ln_from.y, ln_to.y, ln_pre.y, ln_post.y, p_weight);
	ln.z = cubic_interpolate(ln_from.z, ln_to.z, ln_pre.z, ln_post.z, p_weight);
	Quaternion q2 = to_q * ln.exp();

	return q1.slerp(q2, p_weight);
}

Quaternion Quaternion::spherical_cubic_interpolate_in_time(const Quaternion &p_b, const Quaternion &p_pre_a, const Quaternion &p_post_b, real_t p_weight,
		real_t p_b_t, real_t p_pre_a_t, real_t p_post_b_t) const {
	ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion " + operator String() + " must be normalized.");
	ERR_FAIL_COND_V_MSG(!p_b.is_normalized(), Quaternion(), "The end quaternion " + p_b.operator String() + " must be normalized.");

	Quaternion from_q = Basis(*this).get_rotation_quaternion();
	Quaternion pre_q = Basis(p_pre_a).get_rotation_quaternion();
	Quaternion to_q = Basis(p_b).get_rotation_quaternion();
	Quaternion post_q = Basis(p_post_b).get_rotation_quaternion();

	if (std::signbit(from_q.dot(pre_q))) {
		pre_q = -pre_q;
	}
	bool flip1 = std::signbit(from_q.dot(to_q));
	if (flip1) {
		to_q = -to_q;
	}
	bool flip2 = flip1 ? to_q.dot(post_q) <= 0 : std::signbit(to_q.dot(post_q));
	if (flip2) {
		post_q = -post_q;
	}

	Quaternion ln_from = Quaternion(0, 0, 0, 0);
	Quaternion ln_to = (from_q.inverse() * to_q).log();
	Quaternion ln_pre = (from_q.inverse() * pre_q).log();
	Quaternion ln_post = (from_q.inverse() * post_q).log();
	Quaternion ln = Quaternion(0, 0, 0, 0);
	ln.x = cubic_interpolate_in_time(ln_from.x, ln_to.x, ln_pre.x, ln_post.x, p_weight, p_b_t, p_pre_a_t, p_post_b_t);
	ln.y = cubic_interpolate_in_time(ln_from.y, ln_to.y, ln_pre.y, ln_post.y, p_weight, p_b_t, p_pre_a_t, p_post_b_t);
	ln.z = cubic_interpolate_in_time(ln_from.z, ln_to.z, ln_pre.z, ln_post.z, p_weight, p_b_t, p_pre_a_t, p_post_b_t);
	Quaternion q1 = from_q * ln.exp();

	ln_from = (to_q.inverse() * from_q).log();
	ln_to = Quaternion(0, 0, 0, 0);
	ln_pre = (to_q.inverse() * pre_q).log();
	ln_post = (to_q.inverse() * post_q).log();
	ln = Quaternion(0, 0, 0, 0);
	ln.x = cubic_interpolate_in_time(ln_from.x, ln_to.x, ln_pre.x, ln_post.x, p_weight, p_b_t, p_pre_a_t, p_post_b_t);
	ln.y = cubic_interpolate_in_time(ln_from.y, ln_to.y, ln_pre.y, ln_post.y, p_weight, p_b_t, p_pre_a_t, p_post_b_t);
	ln.z = cubic_interpolate_in_time(ln_from.z, ln_to.z, ln_pre.z, ln_post.z, p_weight, p_b_t, p_pre_a_t, p_post_b_t);
	Quaternion q2 = to_q * ln.exp();

	return q1.slerp(q2, p_weight);
}

Quaternion::operator String() const {
	return "(" + String::num_real(x, false) + ", " + String::num_real(y, false) + ", " + String::num_real(z, false) + ", " + String::num_real(w, false) + ")";
}

Vector3 Quaternion::get_axis() const {
	if (std::abs((double)w) > 1 - 0.00001) {
		return Vector3(x, y, z);
	}
	real_t r = ((real_t)1) / std::sqrt(1 - w * w);
	return Vector3(x * r, y * r, z * r);
}

real_t Quaternion::get_angle() const {
	return 2 * clamped_acos(w);
}

Quaternion::Quaternion(const Vector3 &p_axis, real_t p_angle) {
	ERR_FAIL_COND_MSG(!p_axis.is_normalized(), "The axis Vector3 " + String(p_axis) + " must be normalized.");
	real_t d = p_axis.length();
	if (d == 0) {
		x = 0;
		y = 0;
		z = 0;
		w = 0;
	} else {
		real_t sin_angle = std::sin(p_angle * (real_t)0.5);
		real_t cos_angle = std::cos(p_angle * (real_t)0.5);
		real_t s = sin_angle / d;
		x = p_axis.x * s;
		y = p_axis.y * s;
		z = p_axis.z * s;
		w = cos_angle;
	}
}

// Euler angles in the YXZ convention: Z first, then X, then Y.
Quaternion Quaternion::from_euler(const Vector3 &p_euler) {
	real_t half_a1 = p_euler.y * (real_t)0.5;
	real_t half_a2 = p_euler.x * (real_t)0.5;
	real_t half_a3 = p_euler.z * (real_t)0.5;

	real_t cos_a1 = std::cos(half_a1);
	real_t sin_a1 = std::sin(half_a1);
	real_t cos_a2 = std::cos(half_a2);
	real_t sin_a2 = std::sin(half_a2);
	real_t cos_a3 = std::cos(half_a3);
	real_t sin_a3 = std::sin(half_a3);

	return Quaternion(
			sin_a1 * cos_a2 * sin_a3 + cos_a1 * sin_a2 * cos_a3,
			sin_a1 * cos_a2 * cos_a3 - cos_a1 * sin_a2 * sin_a3,
			-sin_a1 * sin_a2 * cos_a3 + cos_a1 * cos_a2 * sin_a3,
			sin_a1 * sin_a2 * sin_a3 + cos_a1 * cos_a2 * cos_a3);
}
