#pragma once

#include "core/math/aabb.h"
#include "core/math/vector3.h"

// A triangle; the winding of the corners decides the side its plane faces.
struct [[nodiscard]] Face3 {
	Vector3 vertex[3];

	_FORCE_INLINE_ AABB get_aabb() const {
		AABB aabb(vertex[0], Vector3());
		aabb.expand_to(vertex[1]);
		aabb.expand_to(vertex[2]);
		return aabb;
	}

	Face3() {}
	Face3(const Vector3 &p_v1, const Vector3 &p_v2, const Vector3 &p_v3) {
		vertex[0] = p_v1;
		vertex[1] = p_v2;
		vertex[2] = p_v3;
	}
};
