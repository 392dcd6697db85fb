#include "core/math/vector4i.h"

#include "core/math/vector4.h"
#include "core/string/ustring.h"
#include "core/templates/hashfuncs.h"

// Ties go to the later index.
Vector4i::Axis Vector4i::min_axis_index() const {
	uint32_t min_index = 0;
	int32_t min_value = x;
	for (uint32_t i = 1; i < 4; i++) {
		if (operator[](i) <= min_value) {
			min_index = i;
			min_value = operator[](i);
		}
	}
	return Vector4i::Axis(min_index);
}

// Ties go to the earlier index.
Vector4i::Axis Vector4i::max_axis_index() const {
	uint32_t max_index = 0;
	int32_t max_value = x;
	for (uint32_t i = 1; i < 4; i++) {
		if (operator[](i) > max_value) {
			max_index = i;
			max_value = operator[](i);
		}
	}
	return Vector4i::Axis(max_index);
}

Vector4i Vector4i::min(const Vector4i &p_vector4i) const {
	return Vector4i(MIN(x, p_vector4i.x), MIN(y, p_vector4i.y), MIN(z, p_vector4i.z), MIN(w, p_vector4i.w));
}

Vector4i Vector4i::mini(int32_t p_scalar) const {
	return Vector4i(MIN(x, p_scalar), MIN(y, p_scalar), MIN(z, p_scalar), MIN(w, p_scalar));
}

Vector4i Vector4i::max(const Vector4i &p_vector4i) const {
	return Vector4i(MAX(x, p_vector4i.x), MAX(y, p_vector4i.y), MAX(z, p_vector4i.z), MAX(w, p_vector4i.w));
}

Vector4i Vector4i::maxi(int32_t p_scalar) const {
	return Vector4i(MAX(x, p_scalar), MAX(y, p_scalar), MAX(z, p_scalar), MAX(w, p_scalar));
}

// Products are formed in 64 bits; the sum wraps only for the extreme values.
int64_t Vector4i::length_squared() const {
	return (int64_t)((uint64_t)((int64_t)x * (int64_t)x) + (uint64_t)((int64_t)y * (int64_t)y) +
			(uint64_t)((int64_t)z * (int64_t)z) + (uint64_t)((int64_t)w * (int64_t)w));
}

double Vector4i::length() const {
	return Math::sqrt((double)length_squared());
}

double Vector4i::distance_to(const Vector4i &p_to) const {
	return (p_to - *this).length();
}

int64_t Vector4i::distance_squared_to(const Vector4i &p_to) const {
	return (p_to - *this).length_squared();
}

Vector4i Vector4i::abs() const {
	return Vector4i(Math::abs(x), Math::abs(y), Math::abs(z), Math::abs(w));
}

Vector4i Vector4i::sign() const {
	return Vector4i(SIGN(x), SIGN(y), SIGN(z), SIGN(w));
}

Vector4i Vector4i::clamp(const Vector4i &p_min, const Vector4i &p_max) const {
	return Vector4i(
			CLAMP(x, p_min.x, p_max.x),
			CLAMP(y, p_min.y, p_max.y),
			CLAMP(z, p_min.z, p_max.z),
			CLAMP(w, p_min.w, p_max.w));
}

Vector4i Vector4i::clampi(int32_t p_min, int32_t p_max) const {
	return Vector4i(
			CLAMP(x, p_min, p_max),
			CLAMP(y, p_min, p_max),
			CLAMP(z, p_min, p_max),
			CLAMP(w, p_min, p_max));
}

// Snapped in double precision, then truncated back to 32 bits.
Vector4i Vector4i::snapped(const Vector4i &p_step) const {
	return Vector4i(
			Math::float_to_int32(Math::snapped((double)x, (double)p_step.x)),
			Math::float_to_int32(Math::snapped((double)y, (double)p_step.y)),
			Math::float_to_int32(Math::snapped((double)z, (double)p_step.z)),
			Math::float_to_int32(Math::snapped((double)w, (double)p_step.w)));
}

Vector4i Vector4i::snappedi(int32_t p_step) const {
	return Vector4i(
			Math::float_to_int32(Math::snapped((double)x, (double)p_step)),
			Math::float_to_int32(Math::snapped((double)y, (double)p_step)),
			Math::float_to_int32(Math::snapped((double)z, (double)p_step)),
			Math::float_to_int32(Math::snapped((double)w, (double)p_step)));
}

// Lexicographic: the first of x, y, z that differs decides, then w.
bool Vector4i::operator<(const Vector4i &p_v) const {
	if (x == p_v.x) {
		if (y == p_v.y) {
			if (z == p_v.z) {
				return w < p_v.w;
			}
			return z < p_v.z;
		}
		return y < p_v.y;
	}
	return x < p_v.x;
}

bool Vector4i::operator>(const Vector4i &p_v) const {
	if (x == p_v.x) {
		if (y == p_v.y) {
			if (z == p_v.z) {
				return w > p_v.w;
			}
			return z > p_v.z;
		}
		return y > p_v.y;
	}
	return x > p_v.x;
}

bool Vector4i::operator<=(const Vector4i &p_v) const {
	if (x == p_v.x) {
		if (y == p_v.y) {
			if (z == p_v.z) {
				return w <= p_v.w;
			}
			return z < p_v.z;
		}
		return y < p_v.y;
	}
	return x < p_v.x;
}

bool Vector4i::operator>=(const Vector4i &p_v) const {
	if (x == p_v.x) {
		if (y == p_v.y) {
			if (z == p_v.z) {
				return w >= p_v.w;
			}
			return z > p_v.z;
		}
		return y > p_v.y;
	}
	return x > p_v.x;
}

uint32_t Vector4i::hash() const {
	uint32_t h = hash_murmur3_one_32((uint32_t)x);
	h = hash_murmur3_one_32((uint32_t)y, h);
	h = hash_murmur3_one_32((uint32_t)z, h);
	h = hash_murmur3_one_32((uint32_t)w, h);
	return hash_fmix32(h);
}

Vector4i::operator String() const {
	return "(" + itos(x) + ", " + itos(y) + ", " + itos(z) + ", " + itos(w) + ")";
}

Vector4i::operator Vector4() const {
	return Vector4((real_t)x, (real_t)y, (real_t)z, (real_t)w);
}

Vector4i::Vector4i(const Vector4 &p_vec4) {
	x = Math::float_to_int32(p_vec4.x);
	y = Math::float_to_int32(p_vec4.y);
	z = Math::float_to_int32(p_vec4.z);
	w = Math::float_to_int32(p_vec4.w);
}
