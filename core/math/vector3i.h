#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

class String;
struct Vector3;

// Integer arithmetic wraps around in 32 bits; division and remainder by zero
// give 0 and the dividend.
struct [[nodiscard]] Vector3i {
	static const int AXIS_COUNT = 3;

	enum Axis : int {
		AXIS_X,
		AXIS_Y,
		AXIS_Z,
	};

	union {
		struct {
			int32_t x;
			int32_t y;
			int32_t z;
		};
		int32_t coord[3];
	};

	_FORCE_INLINE_ const int32_t &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 3);
		return coord[p_axis];
	}
	_FORCE_INLINE_ int32_t &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 3);
		return coord[p_axis];
	}

	Vector3i::Axis min_axis_index() const;
	Vector3i::Axis max_axis_index() const;

	_FORCE_INLINE_ Vector3i min(const Vector3i &p_vector3i) const {
		return Vector3i(MIN(x, p_vector3i.x), MIN(y, p_vector3i.y), MIN(z, p_vector3i.z));
	}
	Vector3i mini(int32_t p_scalar) const;
	_FORCE_INLINE_ Vector3i max(const Vector3i &p_vector3i) const {
		return Vector3i(MAX(x, p_vector3i.x), MAX(y, p_vector3i.y), MAX(z, p_vector3i.z));
	}
	_FORCE_INLINE_ Vector3i maxi(int32_t p_scalar) const {
		return Vector3i(MAX(x, p_scalar), MAX(y, p_scalar), MAX(z, p_scalar));
	}

	int64_t length_squared() const;
	double length() const;

	_FORCE_INLINE_ void zero() {
		x = y = z = 0;
	}

	Vector3i abs() const;
	Vector3i sign() const;
	Vector3i clamp(const Vector3i &p_min, const Vector3i &p_max) const;
	Vector3i clampi(int32_t p_min, int32_t p_max) const;
	Vector3i snapped(const Vector3i &p_step) const;
	Vector3i snappedi(int32_t p_step) const;

	double distance_to(const Vector3i &p_to) const;
	int64_t distance_squared_to(const Vector3i &p_to) const;

	/* Operators */

	_FORCE_INLINE_ Vector3i operator+(const Vector3i &p_v) const {
		return Vector3i(Math::add_int32(x, p_v.x), Math::add_int32(y, p_v.y), Math::add_int32(z, p_v.z));
	}
	_FORCE_INLINE_ Vector3i &operator+=(const Vector3i &p_v) {
		return *this = *this + p_v;
	}
	_FORCE_INLINE_ Vector3i operator-(const Vector3i &p_v) const {
		return Vector3i(Math::sub_int32(x, p_v.x), Math::sub_int32(y, p_v.y), Math::sub_int32(z, p_v.z));
	}
	_FORCE_INLINE_ Vector3i &operator-=(const Vector3i &p_v) {
		return *this = *this - p_v;
	}
	Vector3i operator*(const Vector3i &p_v) const;
	_FORCE_INLINE_ Vector3i &operator*=(const Vector3i &p_v) {
		return *this = *this * p_v;
	}
	_FORCE_INLINE_ Vector3i operator*(int32_t p_scalar) const {
		return Vector3i(Math::mul_int32(x, p_scalar), Math::mul_int32(y, p_scalar), Math::mul_int32(z, p_scalar));
	}
	_FORCE_INLINE_ Vector3i &operator*=(int32_t p_scalar) {
		return *this = *this * p_scalar;
	}
	_FORCE_INLINE_ Vector3i operator/(const Vector3i &p_v) const {
		return Vector3i(Math::div_int32(x, p_v.x), Math::div_int32(y, p_v.y), Math::div_int32(z, p_v.z));
	}
	_FORCE_INLINE_ Vector3i &operator/=(const Vector3i &p_v) {
		return *this = *this / p_v;
	}
	_FORCE_INLINE_ Vector3i operator/(int32_t p_scalar) const {
		return Vector3i(Math::div_int32(x, p_scalar), Math::div_int32(y, p_scalar), Math::div_int32(z, p_scalar));
	}
	_FORCE_INLINE_ Vector3i &operator/=(int32_t p_scalar) {
		return *this = *this / p_scalar;
	}
	Vector3i operator%(const Vector3i &p_v) const;
	_FORCE_INLINE_ Vector3i &operator%=(const Vector3i &p_v) {
		return *this = *this % p_v;
	}
	Vector3i operator%(int32_t p_scalar) const;
	_FORCE_INLINE_ Vector3i &operator%=(int32_t p_scalar) {
		return *this = *this % p_scalar;
	}

	Vector3i operator-() const;

	_FORCE_INLINE_ bool operator==(const Vector3i &p_v) const {
		return x == p_v.x && y == p_v.y && z == p_v.z;
	}
	_FORCE_INLINE_ bool operator!=(const Vector3i &p_v) const {
		return x != p_v.x || y != p_v.y || z != p_v.z;
	}
	bool operator<(const Vector3i &p_v) const;
	bool operator<=(const Vector3i &p_v) const;
	bool operator>(const Vector3i &p_v) const;
	bool operator>=(const Vector3i &p_v) const;

	uint32_t hash() const;

	operator String() const;
	operator Vector3() const;

	constexpr Vector3i() :
			coord{ 0, 0, 0 } {}
	constexpr Vector3i(int32_t p_x, int32_t p_y, int32_t p_z) :
			coord{ p_x, p_y, p_z } {}
};

// An integer on the left multiplies like one on the right; a float is first
// truncated toward zero.
_FORCE_INLINE_ Vector3i operator*(int32_t p_scalar, const Vector3i &p_vector) {
	return p_vector * p_scalar;
}
_FORCE_INLINE_ Vector3i operator*(int64_t p_scalar, const Vector3i &p_vector) {
	return p_vector * (int32_t)p_scalar;
}
_FORCE_INLINE_ Vector3i operator*(float p_scalar, const Vector3i &p_vector) {
	return p_vector * Math::float_to_int32(p_scalar);
}
_FORCE_INLINE_ Vector3i operator*(double p_scalar, const Vector3i &p_vector) {
	return p_vector * Math::float_to_int32(p_scalar);
}

template <>
struct is_zero_constructible<Vector3i> : std::true_type {};
