#pragma once

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"

class String;
struct Vector2;

// Integer arithmetic wraps around in 32 bits; division and remainder by zero
// give 0 and the dividend.
struct [[nodiscard]] Vector2i {
	static const int AXIS_COUNT = 2;

	enum Axis : int {
		AXIS_X,
		AXIS_Y,
	};

	union {
		struct {
			int32_t x;
			int32_t y;
		};
		struct {
			int32_t width;
			int32_t height;
		};
		int32_t coord[2];
	};

	_FORCE_INLINE_ int32_t &operator[](int p_axis) {
		DEV_ASSERT((unsigned int)p_axis < 2);
		return coord[p_axis];
	}
	_FORCE_INLINE_ const int32_t &operator[](int p_axis) const {
		DEV_ASSERT((unsigned int)p_axis < 2);
		return coord[p_axis];
	}

	_FORCE_INLINE_ Vector2i::Axis min_axis_index() const {
		return x < y ? Vector2i::AXIS_X : Vector2i::AXIS_Y;
	}
	_FORCE_INLINE_ Vector2i::Axis max_axis_index() const {
		return x < y ? Vector2i::AXIS_Y : Vector2i::AXIS_X;
	}

	_FORCE_INLINE_ Vector2i min(const Vector2i &p_vector2i) const {
		return Vector2i(MIN(x, p_vector2i.x), MIN(y, p_vector2i.y));
	}
	_FORCE_INLINE_ Vector2i mini(int32_t p_scalar) const {
		return Vector2i(MIN(x, p_scalar), MIN(y, p_scalar));
	}
	_FORCE_INLINE_ Vector2i max(const Vector2i &p_vector2i) const {
		return Vector2i(MAX(x, p_vector2i.x), MAX(y, p_vector2i.y));
	}
	_FORCE_INLINE_ Vector2i maxi(int32_t p_scalar) const {
		return Vector2i(MAX(x, p_scalar), MAX(y, p_scalar));
	}

	double distance_to(const Vector2i &p_to) const;
	int64_t distance_squared_to(const Vector2i &p_to) const;

	_FORCE_INLINE_ Vector2i operator+(const Vector2i &p_v) const {
		return Vector2i(Math::add_int32(x, p_v.x), Math::add_int32(y, p_v.y));
	}
	_FORCE_INLINE_ Vector2i &operator+=(const Vector2i &p_v) {
		return *this = *this + p_v;
	}
	_FORCE_INLINE_ Vector2i operator-(const Vector2i &p_v) const {
		return Vector2i(Math::sub_int32(x, p_v.x), Math::sub_int32(y, p_v.y));
	}
	_FORCE_INLINE_ Vector2i &operator-=(const Vector2i &p_v) {
		return *this = *this - p_v;
	}
	_FORCE_INLINE_ Vector2i operator*(const Vector2i &p_v1) const {
		return Vector2i(Math::mul_int32(x, p_v1.x), Math::mul_int32(y, p_v1.y));
	}
	_FORCE_INLINE_ Vector2i operator*(int32_t p_rvalue) const {
		return Vector2i(Math::mul_int32(x, p_rvalue), Math::mul_int32(y, p_rvalue));
	}
	_FORCE_INLINE_ Vector2i &operator*=(const Vector2i &p_rvalue) {
		return *this = *this * p_rvalue;
	}
	_FORCE_INLINE_ Vector2i &operator*=(int32_t p_rvalue) {
		return *this = *this * p_rvalue;
	}
	_FORCE_INLINE_ Vector2i operator/(const Vector2i &p_v1) const {
		return Vector2i(Math::div_int32(x, p_v1.x), Math::div_int32(y, p_v1.y));
	}
	_FORCE_INLINE_ Vector2i operator/(int32_t p_rvalue) const {
		return Vector2i(Math::div_int32(x, p_rvalue), Math::div_int32(y, p_rvalue));
	}
	_FORCE_INLINE_ Vector2i &operator/=(const Vector2i &p_rvalue) {
		return *this = *this / p_rvalue;
	}
	_FORCE_INLINE_ Vector2i &operator/=(int32_t p_rvalue) {
		return *this = *this / p_rvalue;
	}
	_FORCE_INLINE_ Vector2i operator%(const Vector2i &p_v1) const {
		return Vector2i(Math::rem_int32(x, p_v1.x), Math::rem_int32(y, p_v1.y));
	}
	Vector2i operator%(int32_t p_rvalue) const;
	_FORCE_INLINE_ Vector2i &operator%=(const Vector2i &p_rvalue) {
		return *this = *this % p_rvalue;
	}
	_FORCE_INLINE_ Vector2i &operator%=(int32_t p_rvalue) {
		return *this = *this % p_rvalue;
	}
	_FORCE_INLINE_ Vector2i operator-() const {
		return Vector2i(Math::sub_int32(0, x), Math::sub_int32(0, y));
	}

	_FORCE_INLINE_ bool operator==(const Vector2i &p_vec2) const { return x == p_vec2.x && y == p_vec2.y; }
	_FORCE_INLINE_ bool operator!=(const Vector2i &p_vec2) const { return x != p_vec2.x || y != p_vec2.y; }

	_FORCE_INLINE_ bool operator<(const Vector2i &p_vec2) const { return (x == p_vec2.x) ? (y < p_vec2.y) : (x < p_vec2.x); }
	_FORCE_INLINE_ bool operator>(const Vector2i &p_vec2) const { return (x == p_vec2.x) ? (y > p_vec2.y) : (x > p_vec2.x); }
	_FORCE_INLINE_ bool operator<=(const Vector2i &p_vec2) const { return x == p_vec2.x ? (y <= p_vec2.y) : (x < p_vec2.x); }
	bool operator>=(const Vector2i &p_vec2) const;

	int64_t length_squared() const;
	double length() const;

	// x / y computed in floating point.
	_FORCE_INLINE_ real_t aspect() const { return width / (real_t)height; }

	_FORCE_INLINE_ Vector2i sign() const { return Vector2i(SIGN(x), SIGN(y)); }
	_FORCE_INLINE_ Vector2i abs() const { return Vector2i(Math::abs(x), Math::abs(y)); }
	Vector2i clamp(const Vector2i &p_min, const Vector2i &p_max) const;
	Vector2i clampi(int32_t p_min, int32_t p_max) const;
	Vector2i snapped(const Vector2i &p_step) const;
	Vector2i snappedi(int32_t p_step) const;

	uint32_t hash() const;

	operator String() const;
	operator Vector2() const;

	constexpr Vector2i() :
			coord{ 0, 0 } {}
	constexpr Vector2i(int32_t p_x, int32_t p_y) :
			coord{ p_x, p_y } {}
};

// An integer on the left multiplies like one on the right; a float is first
// truncated toward zero.
_FORCE_INLINE_ Vector2i operator*(int32_t p_scalar, const Vector2i &p_vector) {
	return p_vector * p_scalar;
}
_FORCE_INLINE_ Vector2i operator*(int64_t p_scalar, const Vector2i &p_vector) {
	return p_vector * (int32_t)p_scalar;
}
_FORCE_INLINE_ Vector2i operator*(float p_scalar, const Vector2i &p_vector) {
	return p_vector * Math::float_to_int32(p_scalar);
}
_FORCE_INLINE_ Vector2i operator*(double p_scalar, const Vector2i &p_vector) {
	return p_vector * Math::float_to_int32(p_scalar);
}

typedef Vector2i Size2i;
typedef Vector2i Point2i;

template <>
struct is_zero_constructible<Vector2i> : std::true_type {};
