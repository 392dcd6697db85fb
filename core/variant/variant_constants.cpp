#include "core/variant/variant_constants.h"

#include "core/error/error_macros.h"
#include "core/math/math_defs.h"
#include "core/os/memory.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct ConstantData {
	HashMap<StringName, Variant> constants;
	List<StringName> constant_order;
};

struct EnumData {
	HashMap<StringName, HashMap<StringName, int>> value;
	HashMap<StringName, StringName> value_to_enum;
};

ConstantData *constant_data = nullptr;
EnumData *enum_data = nullptr;

} // namespace

namespace VariantBuiltinConstants {

void add_variant_constant(int p_type, const StringName &p_constant_name, const Variant &p_constant_value) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	ERR_FAIL_NULL(constant_data);
	ConstantData &cd = constant_data[p_type];
	// A name given again keeps its place: listing it twice would not match the count.
	if (!cd.constants.has(p_constant_name)) {
		cd.constant_order.push_back(p_constant_name);
	}
	cd.constants[p_constant_name] = p_constant_value;
}

void add_enum_constant(int p_type, const StringName &p_enum_type_name, const StringName &p_enumeration_name, int p_enum_value) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	ERR_FAIL_NULL(enum_data);
	ERR_FAIL_COND(enum_data[p_type].value.has(p_enumeration_name));
	ERR_FAIL_COND(enum_data[p_type].value_to_enum.has(p_enumeration_name));

	enum_data[p_type].value[p_enum_type_name][p_enumeration_name] = p_enum_value;
	enum_data[p_type].value_to_enum[p_enumeration_name] = p_enum_type_name;
}

} // namespace VariantBuiltinConstants

using VariantBuiltinConstants::add_enum_constant;
using VariantBuiltinConstants::add_variant_constant;

void Variant::_register_variant_builtin_constants() {
	if (constant_data == nullptr) {
		constant_data = memnew_arr(ConstantData, Variant::VARIANT_MAX);
	}
	if (enum_data == nullptr) {
		enum_data = memnew_arr(EnumData, Variant::VARIANT_MAX);
	}

	const int color_count = Color::get_named_color_count();
	for (int i = 0; i < color_count; i++) {
		add_variant_constant(Variant::COLOR, StringName(Color::get_named_color_name(i)), Color::get_named_color(i));
	}

	const real_t inf = (real_t)Math_INF;

	add_enum_constant(Variant::VECTOR3, "Axis", "AXIS_X", Vector3::AXIS_X);
	add_enum_constant(Variant::VECTOR3, "Axis", "AXIS_Y", Vector3::AXIS_Y);
	add_enum_constant(Variant::VECTOR3, "Axis", "AXIS_Z", Vector3::AXIS_Z);

	add_variant_constant(Variant::VECTOR3, "ZERO", Vector3(0, 0, 0));
	add_variant_constant(Variant::VECTOR3, "ONE", Vector3(1, 1, 1));
	add_variant_constant(Variant::VECTOR3, "INF", Vector3(inf, inf, inf));
	add_variant_constant(Variant::VECTOR3, "LEFT", Vector3(-1, 0, 0));
	add_variant_constant(Variant::VECTOR3, "RIGHT", Vector3(1, 0, 0));
	add_variant_constant(Variant::VECTOR3, "UP", Vector3(0, 1, 0));
	add_variant_constant(Variant::VECTOR3, "DOWN", Vector3(0, -1, 0));
	add_variant_constant(Variant::VECTOR3, "FORWARD", Vector3(0, 0, -1));
	add_variant_constant(Variant::VECTOR3, "BACK", Vector3(0, 0, 1));
	add_variant_constant(Variant::VECTOR3, "MODEL_LEFT", Vector3(1, 0, 0));
	add_variant_constant(Variant::VECTOR3, "MODEL_RIGHT", Vector3(-1, 0, 0));
	add_variant_constant(Variant::VECTOR3, "MODEL_TOP", Vector3(0, 1, 0));
	add_variant_constant(Variant::VECTOR3, "MODEL_BOTTOM", Vector3(0, -1, 0));
	add_variant_constant(Variant::VECTOR3, "MODEL_FRONT", Vector3(0, 0, 1));
	add_variant_constant(Variant::VECTOR3, "MODEL_REAR", Vector3(0, 0, -1));

	add_enum_constant(Variant::VECTOR4, "Axis", "AXIS_X", Vector4::AXIS_X);
	add_enum_constant(Variant::VECTOR4, "Axis", "AXIS_Y", Vector4::AXIS_Y);
	add_enum_constant(Variant::VECTOR4, "Axis", "AXIS_Z", Vector4::AXIS_Z);
	add_enum_constant(Variant::VECTOR4, "Axis", "AXIS_W", Vector4::AXIS_W);
	add_variant_constant(Variant::VECTOR4, "ZERO", Vector4(0, 0, 0, 0));
	add_variant_constant(Variant::VECTOR4, "ONE", Vector4(1, 1, 1, 1));
	add_variant_constant(Variant::VECTOR4, "INF", Vector4(inf, inf, inf, inf));

	add_enum_constant(Variant::VECTOR3I, "Axis", "AXIS_X", Vector3i::AXIS_X);
	add_enum_constant(Variant::VECTOR3I, "Axis", "AXIS_Y", Vector3i::AXIS_Y);
	add_enum_constant(Variant::VECTOR3I, "Axis", "AXIS_Z", Vector3i::AXIS_Z);

	add_enum_constant(Variant::VECTOR4I, "Axis", "AXIS_X", Vector4i::AXIS_X);
	add_enum_constant(Variant::VECTOR4I, "Axis", "AXIS_Y", Vector4i::AXIS_Y);
	add_enum_constant(Variant::VECTOR4I, "Axis", "AXIS_Z", Vector4i::AXIS_Z);
	add_enum_constant(Variant::VECTOR4I, "Axis", "AXIS_W", Vector4i::AXIS_W);
	add_variant_constant(Variant::VECTOR4I, "ZERO", Vector4i(0, 0, 0, 0));
	add_variant_constant(Variant::VECTOR4I, "ONE", Vector4i(1, 1, 1, 1));
	add_variant_constant(Variant::VECTOR4I, "MIN", Vector4i(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN));
	add_variant_constant(Variant::VECTOR4I, "MAX", Vector4i(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));

	add_variant_constant(Variant::VECTOR3I, "ZERO", Vector3i(0, 0, 0));
	add_variant_constant(Variant::VECTOR3I, "ONE", Vector3i(1, 1, 1));
	add_variant_constant(Variant::VECTOR3I, "MIN", Vector3i(INT32_MIN, INT32_MIN, INT32_MIN));
	add_variant_constant(Variant::VECTOR3I, "MAX", Vector3i(INT32_MAX, INT32_MAX, INT32_MAX));
	add_variant_constant(Variant::VECTOR3I, "LEFT", Vector3i(-1, 0, 0));
	add_variant_constant(Variant::VECTOR3I, "RIGHT", Vector3i(1, 0, 0));
	add_variant_constant(Variant::VECTOR3I, "UP", Vector3i(0, 1, 0));
	add_variant_constant(Variant::VECTOR3I, "DOWN", Vector3i(0, -1, 0));
	add_variant_constant(Variant::VECTOR3I, "FORWARD", Vector3i(0, 0, -1));
	add_variant_constant(Variant::VECTOR3I, "BACK", Vector3i(0, 0, 1));

	add_enum_constant(Variant::VECTOR2, "Axis", "AXIS_X", Vector2::AXIS_X);
	add_enum_constant(Variant::VECTOR2, "Axis", "AXIS_Y", Vector2::AXIS_Y);

	add_enum_constant(Variant::VECTOR2I, "Axis", "AXIS_X", Vector2i::AXIS_X);
	add_enum_constant(Variant::VECTOR2I, "Axis", "AXIS_Y", Vector2i::AXIS_Y);

	add_variant_constant(Variant::VECTOR2, "ZERO", Vector2(0, 0));
	add_variant_constant(Variant::VECTOR2, "ONE", Vector2(1, 1));
	add_variant_constant(Variant::VECTOR2, "INF", Vector2(inf, inf));
	add_variant_constant(Variant::VECTOR2, "LEFT", Vector2(-1, 0));
	add_variant_constant(Variant::VECTOR2, "RIGHT", Vector2(1, 0));
	add_variant_constant(Variant::VECTOR2, "UP", Vector2(0, -1));
	add_variant_constant(Variant::VECTOR2, "DOWN", Vector2(0, 1));

	add_variant_constant(Variant::VECTOR2I, "ZERO", Vector2i(0, 0));
	add_variant_constant(Variant::VECTOR2I, "ONE", Vector2i(1, 1));
	add_variant_constant(Variant::VECTOR2I, "MIN", Vector2i(INT32_MIN, INT32_MIN));
	add_variant_constant(Variant::VECTOR2I, "MAX", Vector2i(INT32_MAX, INT32_MAX));
	add_variant_constant(Variant::VECTOR2I, "LEFT", Vector2i(-1, 0));
	add_variant_constant(Variant::VECTOR2I, "RIGHT", Vector2i(1, 0));
	add_variant_constant(Variant::VECTOR2I, "UP", Vector2i(0, -1));
	add_variant_constant(Variant::VECTOR2I, "DOWN", Vector2i(0, 1));

	add_variant_constant(Variant::TRANSFORM2D, "IDENTITY", Transform2D(Vector2(1, 0), Vector2(0, 1), Vector2(0, 0)));
	add_variant_constant(Variant::TRANSFORM2D, "FLIP_X", Transform2D(Vector2(-1, 0), Vector2(0, 1), Vector2(0, 0)));
	add_variant_constant(Variant::TRANSFORM2D, "FLIP_Y", Transform2D(Vector2(1, 0), Vector2(0, -1), Vector2(0, 0)));

	const Basis identity_basis(1, 0, 0, 0, 1, 0, 0, 0, 1);
	const Basis flip_x_basis(-1, 0, 0, 0, 1, 0, 0, 0, 1);
	const Basis flip_y_basis(1, 0, 0, 0, -1, 0, 0, 0, 1);
	const Basis flip_z_basis(1, 0, 0, 0, 1, 0, 0, 0, -1);

	add_variant_constant(Variant::TRANSFORM3D, "IDENTITY", Transform3D(identity_basis, Vector3(0, 0, 0)));
	add_variant_constant(Variant::TRANSFORM3D, "FLIP_X", Transform3D(flip_x_basis, Vector3(0, 0, 0)));
	add_variant_constant(Variant::TRANSFORM3D, "FLIP_Y", Transform3D(flip_y_basis, Vector3(0, 0, 0)));
	add_variant_constant(Variant::TRANSFORM3D, "FLIP_Z", Transform3D(flip_z_basis, Vector3(0, 0, 0)));

	add_variant_constant(Variant::BASIS, "IDENTITY", identity_basis);
	add_variant_constant(Variant::BASIS, "FLIP_X", flip_x_basis);
	add_variant_constant(Variant::BASIS, "FLIP_Y", flip_y_basis);
	add_variant_constant(Variant::BASIS, "FLIP_Z", flip_z_basis);

	add_variant_constant(Variant::PLANE, "PLANE_YZ", Plane(Vector3(1, 0, 0), 0));
	add_variant_constant(Variant::PLANE, "PLANE_XZ", Plane(Vector3(0, 1, 0), 0));
	add_variant_constant(Variant::PLANE, "PLANE_XY", Plane(Vector3(0, 0, 1), 0));

	add_variant_constant(Variant::QUATERNION, "IDENTITY", Quaternion(0, 0, 0, 1));

	add_enum_constant(Variant::PROJECTION, "Planes", "PLANE_NEAR", Projection::PLANE_NEAR);
	add_enum_constant(Variant::PROJECTION, "Planes", "PLANE_FAR", Projection::PLANE_FAR);
	add_enum_constant(Variant::PROJECTION, "Planes", "PLANE_LEFT", Projection::PLANE_LEFT);
	add_enum_constant(Variant::PROJECTION, "Planes", "PLANE_TOP", Projection::PLANE_TOP);
	add_enum_constant(Variant::PROJECTION, "Planes", "PLANE_RIGHT", Projection::PLANE_RIGHT);
	add_enum_constant(Variant::PROJECTION, "Planes", "PLANE_BOTTOM", Projection::PLANE_BOTTOM);

	add_variant_constant(Variant::PROJECTION, "IDENTITY", Projection(Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 1)));
	add_variant_constant(Variant::PROJECTION, "ZERO", Projection(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0)));

	// Programs that never unregister the types still hand the pooled values
	// (transforms, bases, projections) back before the pools are destroyed.
	static bool exit_cleanup_registered = false;
	if (!exit_cleanup_registered) {
		exit_cleanup_registered = true;
		std::atexit([]() { Variant::_unregister_variant_builtin_constants(); });
	}
}

void Variant::_unregister_variant_builtin_constants() {
	if (constant_data) {
		memdelete_arr(constant_data);
		constant_data = nullptr;
	}
	if (enum_data) {
		memdelete_arr(enum_data);
		enum_data = nullptr;
	}
}

/* Queries */

void Variant::get_constants_for_type(Variant::Type p_type, List<StringName> *p_constants) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	ERR_FAIL_NULL(p_constants);
	if (constant_data == nullptr) {
		return;
	}
	for (const StringName &E : constant_data[p_type].constant_order) {
		p_constants->push_back(E);
	}
}

int Variant::get_constants_count_for_type(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	if (constant_data == nullptr) {
		return 0;
	}
	return constant_data[p_type].constants.size();
}

bool Variant::has_constant(Variant::Type p_type, const StringName &p_value) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	if (constant_data == nullptr) {
		return false;
	}
	return constant_data[p_type].constants.has(p_value);
}

Variant Variant::get_constant_value(Variant::Type p_type, const StringName &p_value, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, 0);
	if (constant_data == nullptr) {
		return -1;
	}
	const Variant *value = constant_data[p_type].constants.getptr(p_value);
	if (value == nullptr) {
		return -1;
	}
	if (r_valid) {
		*r_valid = true;
	}
	return *value;
}

void Variant::get_enums_for_type(Variant::Type p_type, List<StringName> *p_enums) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	ERR_FAIL_NULL(p_enums);
	if (enum_data == nullptr) {
		return;
	}
	for (const KeyValue<StringName, HashMap<StringName, int>> &E : enum_data[p_type].value) {
		p_enums->push_back(E.key);
	}
}

void Variant::get_enumerations_for_enum(Variant::Type p_type, const StringName &p_enum_name, List<StringName> *p_enumerations) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	ERR_FAIL_NULL(p_enumerations);
	if (enum_data == nullptr) {
		return;
	}
	const HashMap<StringName, int> *enumerators = enum_data[p_type].value.getptr(p_enum_name);
	if (enumerators == nullptr) {
		return;
	}
	for (const KeyValue<StringName, int> &E : *enumerators) {
		p_enumerations->push_back(E.key);
	}
}

StringName Variant::get_enum_for_enumeration(Variant::Type p_type, const StringName &p_enumeration) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, StringName());
	if (enum_data == nullptr) {
		return StringName();
	}
	const StringName *enum_name = enum_data[p_type].value_to_enum.getptr(p_enumeration);
	if (enum_name == nullptr) {
		return StringName();
	}
	return *enum_name;
}

bool Variant::has_enum(Variant::Type p_type, const StringName &p_enum_name) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	if (enum_data == nullptr) {
		return false;
	}
	return enum_data[p_type].value.has(p_enum_name);
}

int Variant::get_enum_value(Variant::Type p_type, const StringName &p_enum_name, const StringName &p_enumeration, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	if (enum_data == nullptr) {
		return -1;
	}
	const HashMap<StringName, int> *enumerators = enum_data[p_type].value.getptr(p_enum_name);
	if (enumerators == nullptr) {
		return -1;
	}
	const int *value = enumerators->getptr(p_enumeration);
	if (value == nullptr) {
		return -1;
	}
	if (r_valid) {
		*r_valid = true;
	}
	return *value;
}
