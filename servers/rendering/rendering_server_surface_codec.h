#pragma once

#include "core/math/basis.h"
#include "core/math/math_funcs.h"
#include "core/math/vector2.h"
#include "core/math/vector3.h"
#include "core/math/vector4.h"

#include <cstring>

// Element encodings of the packed surface streams, shared by the builder and
// the reader.
namespace SurfaceCodec {

_FORCE_INLINE_ uint16_t quantize_unorm16(float p_value) {
	return uint16_t(CLAMP(p_value * 65535.0f, 0.0f, 65535.0f));
}

_FORCE_INLINE_ uint8_t quantize_unorm8(double p_value) {
	return uint8_t(CLAMP(p_value * 255.0, 0.0, 255.0));
}

template <typename T>
_FORCE_INLINE_ void store(uint8_t *p_dst, const T &p_value) {
	memcpy(p_dst, &p_value, sizeof(T));
}

template <typename T>
_FORCE_INLINE_ T load(const uint8_t *p_src) {
	T value;
	memcpy(&value, p_src, sizeof(T));
	return value;
}

// Octahedral normal as two 16-bit values.
_FORCE_INLINE_ void store_normal(uint8_t *p_dst, const Vector3 &p_normal) {
	Vector2 res = p_normal.octahedron_encode();
	uint16_t vector[2] = { quantize_unorm16(res.x), quantize_unorm16(res.y) };
	memcpy(p_dst, vector, 4);
}

// Octahedral tangent with the binormal sign in the second value.
_FORCE_INLINE_ void store_tangent(uint8_t *p_dst, const Vector3 &p_tangent, float p_sign) {
	Vector2 res = p_tangent.octahedron_tangent_encode(p_sign);
	uint16_t vector[2] = { quantize_unorm16(res.x), quantize_unorm16(res.y) };
	if (vector[0] == 0 && vector[1] == 65535) {
		// (1, 1) and (0, 1) decode to the same tangent: keep one form.
		vector[0] = 65535;
	}
	memcpy(p_dst, vector, 4);
}

_FORCE_INLINE_ Vector2 load_unorm16_pair(const uint8_t *p_src) {
	uint16_t v[2];
	memcpy(v, p_src, 4);
	return Vector2(v[0] / 65535.0f, v[1] / 65535.0f);
}

// Normal and tangent of a vertex as the axis and angle of the rotation whose
// rows are (tangent, binormal, normal); the angle number in [0, 1] carries
// the binormal sign.
float get_axis_angle(const Vector3 &p_normal, const Vector4 &p_tangent, Vector3 &r_axis);
void get_tbn_from_axis_angle(const Vector3 &p_axis, float p_angle, Vector3 &r_normal, Vector4 &r_tangent);

// Tangent derived from a normal when none is given.
_FORCE_INLINE_ Vector3 generated_tangent(const Vector3 &p_normal) {
	return Vector3(p_normal.z, -p_normal.x, p_normal.y).cross(p_normal.normalized()).normalized();
}

} // namespace SurfaceCodec
