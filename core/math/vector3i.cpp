#include "core/math/vector3i.h"

#include "core/math/vector3.h"
#include "core/string/ustring.h"
#include "core/templates/hashfuncs.h"

Vector3i::Axis Vector3i::min_axis_index() const {
	return x < y ? (x < z ? Vector3i::AXIS_X : Vector3i::AXIS_Z) : (y < z ? Vector3i::AXIS_Y : Vector3i::AXIS_Z);
}

Vector3i::Axis Vector3i::max_axis_index() const {
	return x < y ? (y < z ? Vector3i::AXIS_Z : Vector3i::AXIS_Y) : (x < z ? Vector3i::AXIS_Z : Vector3i::AXIS_X);
}

Vector3i Vector3i::mini(int32_t p_scalar) const {
	return Vector3i(MIN(x, p_scalar), MIN(y, p_scalar), MIN(z, p_scalar));
}

// Products are formed in 64 bits; the sum wraps only for the extreme values.
int64_t Vector3i::length_squared() const {
	return (int64_t)((uint64_t)((int64_t)x * (int64_t)x) + (uint64_t)((int64_t)y * (int64_t)y) + (uint64_t)((int64_t)z * (int64_t)z));
}

double Vector3i::length() const {
	return Math::sqrt((double)length_squared());
}

Vector3i Vector3i::abs() const {
	return Vector3i(Math::abs(x), Math::abs(y), Math::abs(z));
}

Vector3i Vector3i::sign() const {
	return Vector3i(SIGN(x), SIGN(y), SIGN(z));
}

Vector3i Vector3i::clamp(const Vector3i &p_min, const Vector3i &p_max) const {
	return Vector3i(
			CLAMP(x, p_min.x, p_max.x),
			CLAMP(y, p_min.y, p_max.y),
			CLAMP(z, p_min.z, p_max.z));
}

Vector3i Vector3i::clampi(int32_t p_min, int32_t p_max) const {
	return Vector3i(
			CLAMP(x, p_min, p_max),
			CLAMP(y, p_min, p_max),
			CLAMP(z, p_min, p_max));
}

// Snapped in double precision, then truncated back to 32 bits.
Vector3i Vector3i::snapped(const Vector3i &p_step) const {
	return Vector3i(
			Math::float_to_int32(Math::snapped((double)x, (double)p_step.x)),
			Math::float_to_int32(Math::snapped((double)y, (double)p_step.y)),
			Math::float_to_int32(Math::snapped((double)z, (double)p_step.z)));
}

Vector3i Vector3i::snappedi(int32_t p_step) const {
	return Vector3i(
			Math::float_to_int32(Math::snapped((double)x, (double)p_step)),
			Math::float_to_int32(Math::snapped((double)y, (double)p_step)),
			Math::float_to_int32(Math::snapped((double)z, (double)p_step)));
}

double Vector3i::distance_to(const Vector3i &p_to) const {
	return (p_to - *this).length();
}

int64_t Vector3i::distance_squared_to(const Vector3i &p_to) const {
	return (p_to - *this).length_squared();
}

Vector3i Vector3i::operator*(const Vector3i &p_v) const {
	return Vector3i(Math::mul_int32(x, p_v.x), Math::mul_int32(y, p_v.y), Math::mul_int32(z, p_v.z));
}

Vector3i Vector3i::operator%(const Vector3i &p_v) const {
	return Vector3i(Math::rem_int32(x, p_v.x), Math::rem_int32(y, p_v.y), Math::rem_int32(z, p_v.z));
}

Vector3i Vector3i::operator%(int32_t p_scalar) const {
	return Vector3i(Math::rem_int32(x, p_scalar), Math::rem_int32(y, p_scalar), Math::rem_int32(z, p_scalar));
}

Vector3i Vector3i::operator-() const {
	return Vector3i(Math::sub_int32(0, x), Math::sub_int32(0, y), Math::sub_int32(0, z));
}

// Lexicographic order: x, then y, then z.
bool Vector3i::operator<(const Vector3i &p_v) const {
	if (x == p_v.x) {
		if (y == p_v.y) {
			return z < p_v.z;
		}
		return y < p_v.y;
	}
	return x < p_v.x;
}

bool Vector3i::operator<=(const Vector3i &p_v) const {
	if (x == p_v.x) {
		if (y == p_v.y) {
			return z <= p_v.z;
		}
		return y < p_v.y;
	}
	return x < p_v.x;
}

bool Vector3i::operator>(const Vector3i &p_v) const {
	if (x == p_v.x) {
		if (y == p_v.y) {
			return z > p_v.z;
		}
		return y > p_v.y;
	}
	return x > p_v.x;
}

bool Vector3i::operator>=(const Vector3i &p_v) const {
	if (x == p_v.x) {
		if (y == p_v.y) {
			return z >= p_v.z;
		}
		return y > p_v.y;
	}
	return x > p_v.x;
}

uint32_t Vector3i::hash() const {
	uint32_t h = hash_murmur3_one_32((uint32_t)x);
	h = hash_murmur3_one_32((uint32_t)y, h);
	h = hash_murmur3_one_32((uint32_t)z, h);
	return hash_fmix32(h);
}

Vector3i::operator String() const {
	return "(" + itos(x) + ", " + itos(y) + ", " + itos(z) + ")";
}

Vector3i::operator Vector3() const {
	return Vector3((real_t)x, (real_t)y, (real_t)z);
}
