#include "core/math/vector2i.h"

#include "core/math/vector2.h"
#include "core/string/ustring.h"
#include "core/templates/hashfuncs.h"

Vector2i Vector2i::clamp(const Vector2i &p_min, const Vector2i &p_max) const {
	return Vector2i(
			CLAMP(x, p_min.x, p_max.x),
			CLAMP(y, p_min.y, p_max.y));
}

Vector2i Vector2i::clampi(int32_t p_min, int32_t p_max) const {
	return Vector2i(
			CLAMP(x, p_min, p_max),
			CLAMP(y, p_min, p_max));
}

// Snapped in double precision, then truncated back to 32 bits.
Vector2i Vector2i::snapped(const Vector2i &p_step) const {
	return Vector2i(
			Math::float_to_int32(Math::snapped((double)x, (double)p_step.x)),
			Math::float_to_int32(Math::snapped((double)y, (double)p_step.y)));
}

Vector2i Vector2i::snappedi(int32_t p_step) const {
	return Vector2i(
			Math::float_to_int32(Math::snapped((double)x, (double)p_step)),
			Math::float_to_int32(Math::snapped((double)y, (double)p_step)));
}

// Products are formed in 64 bits; the sum wraps only for the extreme values.
int64_t Vector2i::length_squared() const {
	return (int64_t)((uint64_t)((int64_t)x * (int64_t)x) + (uint64_t)((int64_t)y * (int64_t)y));
}

double Vector2i::length() const {
	return Math::sqrt((double)length_squared());
}

double Vector2i::distance_to(const Vector2i &p_to) const {
	return (p_to - *this).length();
}

int64_t Vector2i::distance_squared_to(const Vector2i &p_to) const {
	return (p_to - *this).length_squared();
}

Vector2i Vector2i::operator%(int32_t p_rvalue) const {
	return Vector2i(Math::rem_int32(x, p_rvalue), Math::rem_int32(y, p_rvalue));
}

bool Vector2i::operator>=(const Vector2i &p_vec2) const {
	return (x == p_vec2.x) ? (y >= p_vec2.y) : (x > p_vec2.x);
}

Vector2i::operator Vector2() const {
	return Vector2((real_t)x, (real_t)y);
}

uint32_t Vector2i::hash() const {
	uint32_t h = hash_murmur3_one_32((uint32_t)x);
	h = hash_murmur3_one_32((uint32_t)y, h);
	return hash_fmix32(h);
}

Vector2i::operator String() const {
	return "(" + itos(x) + ", " + itos(y) + ")";
}
