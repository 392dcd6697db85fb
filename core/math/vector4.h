#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

class String;
struct Vector4i;

struct [[nodiscard]] Vector4 {
	static const int AXIS_COUNT = 4;

	enum Axis : int {
		AXIS_X,
		AXIS_Y,
		AXIS_Z,
		AXIS_W,
	};

	union {
		struct {
			real_t x;
			real_t y;
			real_t z;
			real_t w;
		};
		real_t coord[4];
	};

	_FORCE_INLINE_ real_t &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 4);
		return coord[p_axis];
	}
	_FORCE_INLINE_ const real_t &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 4);
		return coord[p_axis];
	}

	Vector4::Axis min_axis_index() const;
	Vector4::Axis max_axis_index() const;

	Vector4 min(const Vector4 &p_vector4) const;
	Vector4 minf(real_t p_scalar) const;
	Vector4 max(const Vector4 &p_vector4) const;
	Vector4 maxf(real_t p_scalar) const;

	_FORCE_INLINE_ real_t dot(const Vector4 &p_vec4) const {
		return x * p_vec4.x + y * p_vec4.y + z * p_vec4.z + w * p_vec4.w;
	}
	_FORCE_INLINE_ real_t length_squared() const {
		return dot(*this);
	}
	real_t length() const;
	void normalize();
	Vector4 normalized() const;
	bool is_normalized() const;

	bool is_equal_approx(const Vector4 &p_vec4) const;
	bool is_same(const Vector4 &p_vec4) const;
	bool is_zero_approx() const;
	bool is_finite() const;

	real_t distance_to(const Vector4 &p_to) const;
	real_t distance_squared_to(const Vector4 &p_to) const;
	Vector4 direction_to(const Vector4 &p_to) const;

	Vector4 abs() const;
	Vector4 sign() const;
	Vector4 floor() const;
	Vector4 ceil() const;
	Vector4 round() const;
	Vector4 lerp(const Vector4 &p_to, real_t p_weight) const;
	Vector4 cubic_interpolate(const Vector4 &p_b, const Vector4 &p_pre_a, const Vector4 &p_post_b, real_t p_weight) const;
	Vector4 cubic_interpolate_in_time(const Vector4 &p_b, const Vector4 &p_pre_a, const Vector4 &p_post_b, real_t p_weight, real_t p_b_t, real_t p_pre_a_t, real_t p_post_b_t) const;

	Vector4 posmod(real_t p_mod) const;
	Vector4 posmodv(const Vector4 &p_modv) const;
	void snap(const Vector4 &p_step);
	void snapf(real_t p_step);
	Vector4 snapped(const Vector4 &p_step) const;
	Vector4 snappedf(real_t p_step) const;
	Vector4 clamp(const Vector4 &p_min, const Vector4 &p_max) const;
	Vector4 clampf(real_t p_min, real_t p_max) const;

	Vector4 inverse() const;

	_FORCE_INLINE_ Vector4 &operator+=(const Vector4 &p_vec4) {
		x += p_vec4.x;
		y += p_vec4.y;
		z += p_vec4.z;
		w += p_vec4.w;
		return *this;
	}
	_FORCE_INLINE_ Vector4 &operator-=(const Vector4 &p_vec4) {
		x -= p_vec4.x;
		y -= p_vec4.y;
		z -= p_vec4.z;
		w -= p_vec4.w;
		return *this;
	}
	_FORCE_INLINE_ Vector4 &operator*=(const Vector4 &p_vec4) {
		x *= p_vec4.x;
		y *= p_vec4.y;
		z *= p_vec4.z;
		w *= p_vec4.w;
		return *this;
	}
	_FORCE_INLINE_ Vector4 &operator/=(const Vector4 &p_vec4) {
		x /= p_vec4.x;
		y /= p_vec4.y;
		z /= p_vec4.z;
		w /= p_vec4.w;
		return *this;
	}
	_FORCE_INLINE_ Vector4 &operator*=(real_t p_s) {
		x *= p_s;
		y *= p_s;
		z *= p_s;
		w *= p_s;
		return *this;
	}
	_FORCE_INLINE_ Vector4 &operator/=(real_t p_s) {
		x /= p_s;
		y /= p_s;
		z /= p_s;
		w /= p_s;
		return *this;
	}
	_FORCE_INLINE_ Vector4 operator+(const Vector4 &p_vec4) const {
		return Vector4(x + p_vec4.x, y + p_vec4.y, z + p_vec4.z, w + p_vec4.w);
	}
	_FORCE_INLINE_ Vector4 operator-(const Vector4 &p_vec4) const {
		return Vector4(x - p_vec4.x, y - p_vec4.y, z - p_vec4.z, w - p_vec4.w);
	}
	_FORCE_INLINE_ Vector4 operator*(const Vector4 &p_vec4) const {
		return Vector4(x * p_vec4.x, y * p_vec4.y, z * p_vec4.z, w * p_vec4.w);
	}
	_FORCE_INLINE_ Vector4 operator/(const Vector4 &p_vec4) const {
		return Vector4(x / p_vec4.x, y / p_vec4.y, z / p_vec4.z, w / p_vec4.w);
	}
	_FORCE_INLINE_ Vector4 operator-() const {
		return Vector4(-x, -y, -z, -w);
	}
	_FORCE_INLINE_ Vector4 operator*(real_t p_s) const {
		return Vector4(x * p_s, y * p_s, z * p_s, w * p_s);
	}
	_FORCE_INLINE_ Vector4 operator/(real_t p_s) const {
		return Vector4(x / p_s, y / p_s, z / p_s, w / p_s);
	}

	_FORCE_INLINE_ bool operator==(const Vector4 &p_vec4) const {
		return x == p_vec4.x && y == p_vec4.y && z == p_vec4.z && w == p_vec4.w;
	}
	_FORCE_INLINE_ bool operator!=(const Vector4 &p_vec4) const {
		return x != p_vec4.x || y != p_vec4.y || z != p_vec4.z || w != p_vec4.w;
	}
	bool operator>(const Vector4 &p_vec4) const;
	bool operator<(const Vector4 &p_vec4) const;
	bool operator>=(const Vector4 &p_vec4) const;
	bool operator<=(const Vector4 &p_vec4) const;

	uint32_t hash() const;

	operator String() const;
	operator Vector4i() const;

	constexpr Vector4() :
			coord{ 0, 0, 0, 0 } {}
	constexpr Vector4(real_t p_x, real_t p_y, real_t p_z, real_t p_w) :
			coord{ p_x, p_y, p_z, p_w } {}
};

// A scalar on the left multiplies like one on the right.
_FORCE_INLINE_ Vector4 operator*(float p_scalar, const Vector4 &p_vec) {
	return p_vec * (real_t)p_scalar;
}
_FORCE_INLINE_ Vector4 operator*(double p_scalar, const Vector4 &p_vec) {
	return p_vec * (real_t)p_scalar;
}
_FORCE_INLINE_ Vector4 operator*(int32_t p_scalar, const Vector4 &p_vec) {
	return p_vec * (real_t)p_scalar;
}
_FORCE_INLINE_ Vector4 operator*(int64_t p_scalar, const Vector4 &p_vec) {
	return p_vec * (real_t)p_scalar;
}

template <>
struct is_zero_constructible<Vector4> : std::true_type {};

template <typename T>
struct HashMapComparatorDefault;

// As hash keys, vectors with NaN in the same places are the same key.
template <>
struct HashMapComparatorDefault<Vector4> {
	static bool compare(const Vector4 &p_lhs, const Vector4 &p_rhs) {
		return p_lhs.is_same(p_rhs);
	}
};
