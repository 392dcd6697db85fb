#pragma once

#include "core/math/vector2.h"
#include "core/typedefs.h"

// One stereo sample pair of the audio mixer: left, then right.
struct AudioFrame {
	union {
		struct {
			float left;
			float right;
		};
		float levels[2];
	};

	_ALWAYS_INLINE_ const float &operator[](int p_idx) const {
		DEV_ASSERT((unsigned int)p_idx < 2);
		return levels[p_idx];
	}
	_ALWAYS_INLINE_ float &operator[](int p_idx) {
		DEV_ASSERT((unsigned int)p_idx < 2);
		return levels[p_idx];
	}

	_ALWAYS_INLINE_ AudioFrame operator+(const AudioFrame &p_frame) const { return AudioFrame(left + p_frame.left, right + p_frame.right); }
	_ALWAYS_INLINE_ AudioFrame operator-(const AudioFrame &p_frame) const { return AudioFrame(left - p_frame.left, right - p_frame.right); }
	_ALWAYS_INLINE_ AudioFrame operator*(const AudioFrame &p_frame) const { return AudioFrame(left * p_frame.left, right * p_frame.right); }
	_ALWAYS_INLINE_ AudioFrame operator/(const AudioFrame &p_frame) const { return AudioFrame(left / p_frame.left, right / p_frame.right); }

	_ALWAYS_INLINE_ AudioFrame operator+(float p_sample) const { return AudioFrame(left + p_sample, right + p_sample); }
	_ALWAYS_INLINE_ AudioFrame operator-(float p_sample) const { return AudioFrame(left - p_sample, right - p_sample); }
	_ALWAYS_INLINE_ AudioFrame operator*(float p_sample) const { return AudioFrame(left * p_sample, right * p_sample); }
	// Plain IEEE division, no check.
	_ALWAYS_INLINE_ AudioFrame operator/(float p_sample) const { return AudioFrame(left / p_sample, right / p_sample); }

	_ALWAYS_INLINE_ AudioFrame &operator+=(const AudioFrame &p_frame) {
		left += p_frame.left;
		right += p_frame.right;
		return *this;
	}
	_ALWAYS_INLINE_ AudioFrame &operator-=(const AudioFrame &p_frame) {
		left -= p_frame.left;
		right -= p_frame.right;
		return *this;
	}
	_ALWAYS_INLINE_ AudioFrame &operator*=(const AudioFrame &p_frame) {
		left *= p_frame.left;
		right *= p_frame.right;
		return *this;
	}
	_ALWAYS_INLINE_ AudioFrame &operator/=(const AudioFrame &p_frame) {
		left /= p_frame.left;
		right /= p_frame.right;
		return *this;
	}
	_ALWAYS_INLINE_ AudioFrame &operator+=(float p_sample) {
		left += p_sample;
		right += p_sample;
		return *this;
	}
	_ALWAYS_INLINE_ AudioFrame &operator-=(float p_sample) {
		left -= p_sample;
		right -= p_sample;
		return *this;
	}
	_ALWAYS_INLINE_ AudioFrame &operator*=(float p_sample) {
		left *= p_sample;
		right *= p_sample;
		return *this;
	}
	_ALWAYS_INLINE_ AudioFrame &operator/=(float p_sample) {
		left /= p_sample;
		right /= p_sample;
		return *this;
	}

	_ALWAYS_INLINE_ bool operator==(const AudioFrame &p_frame) const { return left == p_frame.left && right == p_frame.right; }
	_ALWAYS_INLINE_ bool operator!=(const AudioFrame &p_frame) const { return left != p_frame.left || right != p_frame.right; }

	_ALWAYS_INLINE_ AudioFrame lerp(const AudioFrame &p_b, float p_t) const {
		return AudioFrame(left + (p_b.left - left) * p_t, right + (p_b.right - right) * p_t);
	}

	_ALWAYS_INLINE_ operator Vector2() const { return Vector2(left, right); }

	constexpr AudioFrame(float p_left, float p_right) :
			levels{ p_left, p_right } {}
	// x becomes left, y becomes right.
	constexpr AudioFrame(const Vector2 &p_v2) :
			levels{ p_v2.x, p_v2.y } {}
	constexpr AudioFrame() :
			levels{ 0, 0 } {}
};

_ALWAYS_INLINE_ AudioFrame operator*(float p_scalar, const AudioFrame &p_frame) {
	return AudioFrame(p_frame.left * p_scalar, p_frame.right * p_scalar);
}

_ALWAYS_INLINE_ AudioFrame operator*(int32_t p_scalar, const AudioFrame &p_frame) {
	return AudioFrame(p_frame.left * p_scalar, p_frame.right * p_scalar);
}

_ALWAYS_INLINE_ AudioFrame operator*(int64_t p_scalar, const AudioFrame &p_frame) {
	return AudioFrame(p_frame.left * p_scalar, p_frame.right * p_scalar);
}

template <>
struct is_zero_constructible<AudioFrame> : std::true_type {};
