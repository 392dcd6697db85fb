#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_defs.h"
#include "core/math/vector3.h"

#include <cmath>

class String;

// Rotation quaternion: (x, y, z) vector part, w scalar part.
struct [[nodiscard]] Quaternion {
	union {
		// NOLINTBEGIN(modernize-use-default-member-init)
		struct {
			real_t x;
			real_t y;
			real_t z;
			real_t w;
		};
		real_t components[4] = { 0, 0, 0, 1.0 };
		// NOLINTEND(modernize-use-default-member-init)
	};

	_FORCE_INLINE_ real_t &operator[](int p_idx) {
		return components[p_idx];
	}
	_FORCE_INLINE_ const real_t &operator[](int p_idx) const {
		return components[p_idx];
	}
	_FORCE_INLINE_ real_t length_squared() const;
	bool is_equal_approx(const Quaternion &p_quaternion) const;
	bool is_same(const Quaternion &p_quaternion) const;
	bool is_finite() const;
	real_t length() const;
	void normalize();
	Quaternion normalized() const;
	// Squared length exactly 1 or within 0.001 of it.
	_FORCE_INLINE_ bool is_normalized() const {
		const real_t l = length_squared();
		return l == 1 || std::abs(l - 1) < (real_t)0.001;
	}
	Quaternion inverse() const;
	Quaternion log() const;
	Quaternion exp() const;
	_FORCE_INLINE_ real_t dot(const Quaternion &p_q) const;
	real_t angle_to(const Quaternion &p_to) const;

	Vector3 get_euler(EulerOrder p_order) const;
	Vector3 get_euler() const;
	static Quaternion from_euler(const Vector3 &p_euler);

	_FORCE_INLINE_ Quaternion slerp(const Quaternion &p_to, real_t p_weight) const;
	Quaternion slerpni(const Quaternion &p_to, real_t p_weight) const;
	Quaternion spherical_cubic_interpolate(const Quaternion &p_b, const Quaternion &p_pre_a, const Quaternion &p_post_b, real_t p_weight) const;
	Quaternion spherical_cubic_interpolate_in_time(const Quaternion &p_b, const Quaternion &p_pre_a, const Quaternion &p_post_b, real_t p_weight, real_t p_b_t, real_t p_pre_a_t, real_t p_post_b_t) const;

	Vector3 get_axis() const;
	real_t get_angle() const;

	void operator*=(const Quaternion &p_q);
	Quaternion operator*(const Quaternion &p_q) const;

	_FORCE_INLINE_ Vector3 xform(const Vector3 &p_v) const {
		if (unlikely(!is_normalized())) {
			_report_not_normalized(__func__, __FILE__, __LINE__, "Condition \"!is_normalized()\" is true. Returning: p_v", "The quaternion ");
			return p_v;
		}
		Vector3 u(x, y, z);
		Vector3 uv = u.cross(p_v);
		return p_v + ((uv * w) + u.cross(uv)) * ((real_t)2);
	}

	_FORCE_INLINE_ Vector3 xform_inv(const Vector3 &p_v) const {
		return inverse().xform(p_v);
	}

	_FORCE_INLINE_ void operator+=(const Quaternion &p_q);
	_FORCE_INLINE_ void operator-=(const Quaternion &p_q);
	_FORCE_INLINE_ void operator*=(real_t p_s);
	_FORCE_INLINE_ void operator/=(real_t p_s);
	_FORCE_INLINE_ Quaternion operator+(const Quaternion &p_q2) const;
	_FORCE_INLINE_ Quaternion operator-(const Quaternion &p_q2) const;
	_FORCE_INLINE_ Quaternion operator-() const;
	_FORCE_INLINE_ Quaternion operator*(real_t p_s) const;
	_FORCE_INLINE_ Quaternion operator/(real_t p_s) const;

	_FORCE_INLINE_ bool operator==(const Quaternion &p_quaternion) const;
	_FORCE_INLINE_ bool operator!=(const Quaternion &p_quaternion) const;

	operator String() const;

	_FORCE_INLINE_ Quaternion() {}

	_FORCE_INLINE_ Quaternion(real_t p_x, real_t p_y, real_t p_z, real_t p_w) :
			x(p_x),
			y(p_y),
			z(p_z),
			w(p_w) {
	}

	Quaternion(const Vector3 &p_axis, real_t p_angle);

	Quaternion(const Quaternion &p_q) = default;
	Quaternion &operator=(const Quaternion &p_q) = default;

	// Shortest-arc rotation taking the direction of p_v0 onto that of p_v1.
	Quaternion(const Vector3 &p_v0, const Vector3 &p_v1) {
		ERR_FAIL_COND_MSG(p_v0.is_zero_approx() || p_v1.is_zero_approx(), "The vectors must not be zero.");
		constexpr real_t ALMOST_ONE = 1.0f - (real_t)0.00000025;
		Vector3 n0 = p_v0.normalized();
		Vector3 n1 = p_v1.normalized();
		real_t d = n0.dot(n1);
		if (std::abs(d) > ALMOST_ONE) {
			if (d >= 0) {
				return; // Same direction: identity.
			}
			Vector3 axis = n0.get_any_perpendicular();
			x = axis.x;
			y = axis.y;
			z = axis.z;
			w = 0;
		} else {
			Vector3 c = n0.cross(n1);
			real_t s = std::sqrt((1.0f + d) * 2.0f);
			real_t rs = 1.0f / s;

			x = c.x * rs;
			y = c.y * rs;
			z = c.z * rs;
			w = s * 0.5f;
		}
		normalize();
	}

public:
	// Reports p_error with the message "<lead><text of this> must be normalized.".
	void _report_not_normalized(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_lead) const;
};

real_t Quaternion::dot(const Quaternion &p_q) const {
	return x * p_q.x + y * p_q.y + z * p_q.z + w * p_q.w;
}

real_t Quaternion::length_squared() const {
	return dot(*this);
}

void Quaternion::operator+=(const Quaternion &p_q) {
	x += p_q.x;
	y += p_q.y;
	z += p_q.z;
	w += p_q.w;
}

void Quaternion::operator-=(const Quaternion &p_q) {
	x -= p_q.x;
	y -= p_q.y;
	z -= p_q.z;
	w -= p_q.w;
}

void Quaternion::operator*=(real_t p_s) {
	x *= p_s;
	y *= p_s;
	z *= p_s;
	w *= p_s;
}

void Quaternion::operator/=(real_t p_s) {
	*this *= 1.0f / p_s;
}

Quaternion Quaternion::operator+(const Quaternion &p_q2) const {
	const Quaternion &q1 = *this;
	return Quaternion(q1.x + p_q2.x, q1.y + p_q2.y, q1.z + p_q2.z, q1.w + p_q2.w);
}

Quaternion Quaternion::operator-(const Quaternion &p_q2) const {
	const Quaternion &q1 = *this;
	return Quaternion(q1.x - p_q2.x, q1.y - p_q2.y, q1.z - p_q2.z, q1.w - p_q2.w);
}

Quaternion Quaternion::operator-() const {
	const Quaternion &q2 = *this;
	return Quaternion(-q2.x, -q2.y, -q2.z, -q2.w);
}

Quaternion Quaternion::operator*(real_t p_s) const {
	return Quaternion(x * p_s, y * p_s, z * p_s, w * p_s);
}

Quaternion Quaternion::operator/(real_t p_s) const {
	return *this * (1.0f / p_s);
}

bool Quaternion::operator==(const Quaternion &p_quaternion) const {
	return x == p_quaternion.x && y == p_quaternion.y && z == p_quaternion.z && w == p_quaternion.w;
}

bool Quaternion::operator!=(const Quaternion &p_quaternion) const {
	return x != p_quaternion.x || y != p_quaternion.y || z != p_quaternion.z || w != p_quaternion.w;
}

_FORCE_INLINE_ Quaternion operator*(real_t p_real, const Quaternion &p_quaternion) {
	return p_quaternion * p_real;
}

Quaternion Quaternion::slerp(const Quaternion &p_to, real_t p_weight) const {
	if (unlikely(!is_normalized())) {
		_report_not_normalized(__func__, __FILE__, __LINE__, "Condition \"!is_normalized()\" is true. Returning: Quaternion()", "The start quaternion ");
		return Quaternion();
	}
	if (unlikely(!p_to.is_normalized())) {
		p_to._report_not_normalized(__func__, __FILE__, __LINE__, "Condition \"!p_to.is_normalized()\" is true. Returning: Quaternion()", "The end quaternion ");
		return Quaternion();
	}

	real_t cosom = dot(p_to);
	// Take the shorter way round.
	Quaternion to1 = p_to;
	if (cosom < 0) {
		cosom = -cosom;
		to1 = -p_to;
	}

	real_t scale0, scale1;
	if ((1 - cosom) > (real_t)0.00001) {
		const real_t omega = cosom > 1 ? (real_t)0 : std::acos(cosom); // cosom >= 0 here.
		const real_t sinom = std::sin(omega);
		scale0 = (real_t)(std::sin((1.0 - (double)p_weight) * (double)omega) / (double)sinom);
		scale1 = std::sin(p_weight * omega) / sinom;
	} else {
		// Nearly equal rotations: linear interpolation, not renormalised.
		scale0 = (real_t)1.0 - p_weight;
		scale1 = p_weight;
	}
	return Quaternion(
			scale0 * x + scale1 * to1.x,
			scale0 * y + scale1 * to1.y,
			scale0 * z + scale1 * to1.z,
			scale0 * w + scale1 * to1.w);
}
