#include "core/math/static_raycaster.h"

#include <cstddef>

// The record must keep the single-ray layout of the ray-casting library.
static_assert(sizeof(Vector3) == 12, "The ray record needs single-precision vectors.");
static_assert(sizeof(StaticRaycaster::Ray) == 80, "Unexpected ray record size.");
static_assert(offsetof(StaticRaycaster::Ray, near) == 12);
static_assert(offsetof(StaticRaycaster::Ray, direction) == 16);
static_assert(offsetof(StaticRaycaster::Ray, time) == 28);
static_assert(offsetof(StaticRaycaster::Ray, far) == 32);
static_assert(offsetof(StaticRaycaster::Ray, mask) == 36);
static_assert(offsetof(StaticRaycaster::Ray, id) == 40);
static_assert(offsetof(StaticRaycaster::Ray, flags) == 44);
static_assert(offsetof(StaticRaycaster::Ray, normal) == 48);
static_assert(offsetof(StaticRaycaster::Ray, u) == 60);
static_assert(offsetof(StaticRaycaster::Ray, v) == 64);
static_assert(offsetof(StaticRaycaster::Ray, primitive_id) == 68);
static_assert(offsetof(StaticRaycaster::Ray, geometry_id) == 72);
static_assert(offsetof(StaticRaycaster::Ray, instance_id) == 76);

StaticRaycaster *(*StaticRaycaster::create_function)() = nullptr;

Ref<StaticRaycaster> StaticRaycaster::create() {
	if (create_function) {
		return Ref<StaticRaycaster>(create_function());
	}
	return Ref<StaticRaycaster>();
}
