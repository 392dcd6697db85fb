#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

class String;
struct Vector4;

// Integer arithmetic wraps around in 32 bits; division and remainder by zero
// give 0 and the dividend.
struct [[nodiscard]] Vector4i {
	static const int AXIS_COUNT = 4;

	enum Axis : int {
		AXIS_X,
		AXIS_Y,
		AXIS_Z,
		AXIS_W,
	};

	union {
		struct {
			int32_t x;
			int32_t y;
			int32_t z;
			int32_t w;
		};
		int32_t coord[4];
	};

	_FORCE_INLINE_ const int32_t &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 4);
		return coord[p_axis];
	}
	_FORCE_INLINE_ int32_t &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 4);
		return coord[p_axis];
	}

	Vector4i::Axis min_axis_index() const;
	Vector4i::Axis max_axis_index() const;

	Vector4i min(const Vector4i &p_vector4i) const;
	Vector4i mini(int32_t p_scalar) const;
	Vector4i max(const Vector4i &p_vector4i) const;
	Vector4i maxi(int32_t p_scalar) const;

	int64_t length_squared() const;
	double length() const;

	_FORCE_INLINE_ void zero() {
		x = y = z = w = 0;
	}

	double distance_to(const Vector4i &p_to) const;
	int64_t distance_squared_to(const Vector4i &p_to) const;

	Vector4i abs() const;
	Vector4i sign() const;
	Vector4i clamp(const Vector4i &p_min, const Vector4i &p_max) const;
	Vector4i clampi(int32_t p_min, int32_t p_max) const;
	Vector4i snapped(const Vector4i &p_step) const;
	Vector4i snappedi(int32_t p_step) const;

	/* Operators */

	Vector4i operator+(const Vector4i &p_v) const;
	Vector4i &operator+=(const Vector4i &p_v);
	Vector4i operator-(const Vector4i &p_v) const;
	Vector4i &operator-=(const Vector4i &p_v);
	Vector4i operator*(const Vector4i &p_v) const;
	Vector4i &operator*=(const Vector4i &p_v);
	Vector4i operator/(const Vector4i &p_v) const;
	Vector4i &operator/=(const Vector4i &p_v);
	Vector4i operator%(const Vector4i &p_v) const;
	Vector4i &operator%=(const Vector4i &p_v);

	Vector4i operator*(int32_t p_scalar) const;
	Vector4i &operator*=(int32_t p_scalar);
	Vector4i operator/(int32_t p_scalar) const;
	Vector4i &operator/=(int32_t p_scalar);
	Vector4i operator%(int32_t p_scalar) const;
	Vector4i &operator%=(int32_t p_scalar);

	Vector4i operator-() const;

	bool operator==(const Vector4i &p_v) const;
	bool operator!=(const Vector4i &p_v) const;
	bool operator<(const Vector4i &p_v) const;
	bool operator<=(const Vector4i &p_v) const;
	bool operator>(const Vector4i &p_v) const;
	bool operator>=(const Vector4i &p_v) const;

	uint32_t hash() const;

	operator String() const;
	operator Vector4() const;

	constexpr Vector4i() :
			coord{ 0, 0, 0, 0 } {}
	constexpr Vector4i(int32_t p_x, int32_t p_y, int32_t p_z, int32_t p_w) :
			coord{ p_x, p_y, p_z, p_w } {}
	// Each component truncated toward zero.
	explicit Vector4i(const Vector4 &p_vec4);
};

inline Vector4i Vector4i::operator+(const Vector4i &p_v) const {
	return Vector4i(Math::add_int32(x, p_v.x), Math::add_int32(y, p_v.y), Math::add_int32(z, p_v.z), Math::add_int32(w, p_v.w));
}
inline Vector4i &Vector4i::operator+=(const Vector4i &p_v) {
	return *this = *this + p_v;
}
inline Vector4i Vector4i::operator-(const Vector4i &p_v) const {
	return Vector4i(Math::sub_int32(x, p_v.x), Math::sub_int32(y, p_v.y), Math::sub_int32(z, p_v.z), Math::sub_int32(w, p_v.w));
}
inline Vector4i &Vector4i::operator-=(const Vector4i &p_v) {
	return *this = *this - p_v;
}
inline Vector4i Vector4i::operator*(const Vector4i &p_v) const {
	return Vector4i(Math::mul_int32(x, p_v.x), Math::mul_int32(y, p_v.y), Math::mul_int32(z, p_v.z), Math::mul_int32(w, p_v.w));
}
inline Vector4i &Vector4i::operator*=(const Vector4i &p_v) {
	return *this = *this * p_v;
}
inline Vector4i Vector4i::operator/(const Vector4i &p_v) const {
	return Vector4i(Math::div_int32(x, p_v.x), Math::div_int32(y, p_v.y), Math::div_int32(z, p_v.z), Math::div_int32(w, p_v.w));
}
inline Vector4i &Vector4i::operator/=(const Vector4i &p_v) {
	return *this = *this / p_v;
}
inline Vector4i Vector4i::operator%(const Vector4i &p_v) const {
	return Vector4i(Math::rem_int32(x, p_v.x), Math::rem_int32(y, p_v.y), Math::rem_int32(z, p_v.z), Math::rem_int32(w, p_v.w));
}
inline Vector4i &Vector4i::operator%=(const Vector4i &p_v) {
	return *this = *this % p_v;
}
inline Vector4i Vector4i::operator*(int32_t p_scalar) const {
	return Vector4i(Math::mul_int32(x, p_scalar), Math::mul_int32(y, p_scalar), Math::mul_int32(z, p_scalar), Math::mul_int32(w, p_scalar));
}
inline Vector4i &Vector4i::operator*=(int32_t p_scalar) {
	return *this = *this * p_scalar;
}
inline Vector4i Vector4i::operator/(int32_t p_scalar) const {
	return Vector4i(Math::div_int32(x, p_scalar), Math::div_int32(y, p_scalar), Math::div_int32(z, p_scalar), Math::div_int32(w, p_scalar));
}
inline Vector4i &Vector4i::operator/=(int32_t p_scalar) {
	return *this = *this / p_scalar;
}
inline Vector4i Vector4i::operator%(int32_t p_scalar) const {
	return Vector4i(Math::rem_int32(x, p_scalar), Math::rem_int32(y, p_scalar), Math::rem_int32(z, p_scalar), Math::rem_int32(w, p_scalar));
}
inline Vector4i &Vector4i::operator%=(int32_t p_scalar) {
	return *this = *this % p_scalar;
}
inline Vector4i Vector4i::operator-() const {
	return Vector4i(Math::sub_int32(0, x), Math::sub_int32(0, y), Math::sub_int32(0, z), Math::sub_int32(0, w));
}
inline bool Vector4i::operator==(const Vector4i &p_v) const {
	return x == p_v.x && y == p_v.y && z == p_v.z && w == p_v.w;
}
inline bool Vector4i::operator!=(const Vector4i &p_v) const {
	return x != p_v.x || y != p_v.y || z != p_v.z || w != p_v.w;
}

// An integer on the left multiplies like one on the right; a float is first
// truncated toward zero.
_FORCE_INLINE_ Vector4i operator*(int32_t p_scalar, const Vector4i &p_vector) {
	return p_vector * p_scalar;
}
_FORCE_INLINE_ Vector4i operator*(int64_t p_scalar, const Vector4i &p_vector) {
	return p_vector * (int32_t)p_scalar;
}
_FORCE_INLINE_ Vector4i operator*(float p_scalar, const Vector4i &p_vector) {
	return p_vector * Math::float_to_int32(p_scalar);
}
_FORCE_INLINE_ Vector4i operator*(double p_scalar, const Vector4i &p_vector) {
	return p_vector * Math::float_to_int32(p_scalar);
}

template <>
struct is_zero_constructible<Vector4i> : std::true_type {};
