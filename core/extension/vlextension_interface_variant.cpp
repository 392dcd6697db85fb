#include "core/extension/vlextension_interface.h"

#include "core/extension/vlextension.h"
#include "core/extension/vlextension_interface_families.h"
#include "core/extension/vlextension_method_bind.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"

// Values through the interface: dynamic operations, typed construction and
// the raw-pointer function tables.

namespace {

Variant &as_variant(VLExtensionVariantPtr p) {
	return *reinterpret_cast<Variant *>(p);
}

const Variant &as_variant(VLExtensionConstVariantPtr p) {
	return *reinterpret_cast<const Variant *>(p);
}

} // namespace

static void vlextension_variant_new_copy(VLExtensionUninitializedVariantPtr r_dest, VLExtensionConstVariantPtr p_src) {
	memnew_placement(r_dest, Variant(as_variant(p_src)));
}

static void vlextension_variant_new_nil(VLExtensionUninitializedVariantPtr r_dest) {
	memnew_placement(r_dest, Variant);
}

static void vlextension_variant_destroy(VLExtensionVariantPtr p_self) {
	reinterpret_cast<Variant *>(p_self)->~Variant();
}

static void vlextension_variant_call(VLExtensionVariantPtr p_self, VLExtensionConstStringNamePtr p_method, const VLExtensionConstVariantPtr *p_args, VLExtensionInterfaceInt p_argument_count, VLExtensionUninitializedVariantPtr r_return, VLExtensionCallError *r_error) {
	const StringName method = *reinterpret_cast<const StringName *>(p_method);
	Variant *ret = memnew_placement(r_return, Variant);
	Callable::CallError error;
	as_variant(p_self).callp(method, reinterpret_cast<const Variant **>(const_cast<VLExtensionConstVariantPtr *>(p_args)), int(p_argument_count), *ret, error);
	vlextension_copy_call_error(error, r_error);
}

static void vlextension_variant_call_static(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_method, const VLExtensionConstVariantPtr *p_args, VLExtensionInterfaceInt p_argument_count, VLExtensionUninitializedVariantPtr r_return, VLExtensionCallError *r_error) {
	const StringName method = *reinterpret_cast<const StringName *>(p_method);
	Variant *ret = memnew_placement(r_return, Variant);
	Callable::CallError error;
	Variant::call_static(Variant::Type(p_type), method, reinterpret_cast<const Variant **>(const_cast<VLExtensionConstVariantPtr *>(p_args)), int(p_argument_count), *ret, error);
	vlextension_copy_call_error(error, r_error);
}

static void vlextension_variant_evaluate(VLExtensionVariantOperator p_op, VLExtensionConstVariantPtr p_a, VLExtensionConstVariantPtr p_b, VLExtensionUninitializedVariantPtr r_return, VLExtensionInterfaceBool *r_valid) {
	Variant *ret = memnew_placement(r_return, Variant);
	bool valid = false;
	Variant::evaluate(Variant::Operator(p_op), as_variant(p_a), as_variant(p_b), *ret, valid);
	*r_valid = valid;
}

static void vlextension_variant_set(VLExtensionVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionConstVariantPtr p_value, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	as_variant(p_self).set(as_variant(p_key), as_variant(p_value), &valid);
	*r_valid = valid;
}

static void vlextension_variant_set_named(VLExtensionVariantPtr p_self, VLExtensionConstStringNamePtr p_key, VLExtensionConstVariantPtr p_value, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	as_variant(p_self).set_named(*reinterpret_cast<const StringName *>(p_key), as_variant(p_value), valid);
	*r_valid = valid;
}

static void vlextension_variant_set_keyed(VLExtensionVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionConstVariantPtr p_value, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	as_variant(p_self).set_keyed(as_variant(p_key), as_variant(p_value), valid);
	*r_valid = valid;
}

static void vlextension_variant_set_indexed(VLExtensionVariantPtr p_self, VLExtensionInterfaceInt p_index, VLExtensionConstVariantPtr p_value, VLExtensionInterfaceBool *r_valid, VLExtensionInterfaceBool *r_oob) {
	bool valid = false;
	bool oob = false;
	as_variant(p_self).set_indexed(p_index, as_variant(p_value), valid, oob);
	*r_valid = valid;
	*r_oob = oob;
}

static void vlextension_variant_get(VLExtensionConstVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionUninitializedVariantPtr r_ret, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	memnew_placement(r_ret, Variant(as_variant(p_self).get(as_variant(p_key), &valid)));
	*r_valid = valid;
}

static void vlextension_variant_get_named(VLExtensionConstVariantPtr p_self, VLExtensionConstStringNamePtr p_key, VLExtensionUninitializedVariantPtr r_ret, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	memnew_placement(r_ret, Variant(as_variant(p_self).get_named(*reinterpret_cast<const StringName *>(p_key), valid)));
	*r_valid = valid;
}

static void vlextension_variant_get_keyed(VLExtensionConstVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionUninitializedVariantPtr r_ret, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	memnew_placement(r_ret, Variant(as_variant(p_self).get_keyed(as_variant(p_key), valid)));
	*r_valid = valid;
}

static void vlextension_variant_get_indexed(VLExtensionConstVariantPtr p_self, VLExtensionInterfaceInt p_index, VLExtensionUninitializedVariantPtr r_ret, VLExtensionInterfaceBool *r_valid, VLExtensionInterfaceBool *r_oob) {
	bool valid = false;
	bool oob = false;
	memnew_placement(r_ret, Variant(as_variant(p_self).get_indexed(p_index, valid, oob)));
	*r_valid = valid;
	*r_oob = oob;
}

static VLExtensionInterfaceBool vlextension_variant_iter_init(VLExtensionConstVariantPtr p_self, VLExtensionUninitializedVariantPtr r_iter, VLExtensionInterfaceBool *r_valid) {
	Variant *iter = memnew_placement(r_iter, Variant);
	bool valid = false;
	const bool ret = as_variant(p_self).iter_init(*iter, valid);
	*r_valid = valid;
	return ret;
}

static VLExtensionInterfaceBool vlextension_variant_iter_next(VLExtensionConstVariantPtr p_self, VLExtensionVariantPtr r_iter, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	const bool ret = as_variant(p_self).iter_next(as_variant(r_iter), valid);
	*r_valid = valid;
	return ret;
}

static void vlextension_variant_iter_get(VLExtensionConstVariantPtr p_self, VLExtensionVariantPtr r_iter, VLExtensionUninitializedVariantPtr r_ret, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	memnew_placement(r_ret, Variant(as_variant(p_self).iter_get(as_variant(r_iter), valid)));
	*r_valid = valid;
}

static VLExtensionInterfaceInt vlextension_variant_hash(VLExtensionConstVariantPtr p_self) {
	return VLExtensionInterfaceInt(as_variant(p_self).hash());
}

static VLExtensionInterfaceInt vlextension_variant_recursive_hash(VLExtensionConstVariantPtr p_self, VLExtensionInterfaceInt p_recursion_count) {
	return VLExtensionInterfaceInt(as_variant(p_self).recursive_hash(int(p_recursion_count)));
}

static VLExtensionInterfaceBool vlextension_variant_hash_compare(VLExtensionConstVariantPtr p_self, VLExtensionConstVariantPtr p_other) {
	return as_variant(p_self).hash_compare(as_variant(p_other), 0, true);
}

static VLExtensionInterfaceBool vlextension_variant_booleanize(VLExtensionConstVariantPtr p_self) {
	return as_variant(p_self).booleanize();
}

static void vlextension_variant_duplicate(VLExtensionConstVariantPtr p_self, VLExtensionVariantPtr r_ret, VLExtensionInterfaceBool p_deep) {
	memnew_placement(r_ret, Variant(as_variant(p_self).duplicate(p_deep)));
}

static void vlextension_variant_stringify(VLExtensionConstVariantPtr p_self, VLExtensionStringPtr r_ret) {
	memnew_placement(r_ret, String(as_variant(p_self).operator String()));
}

static VLExtensionVariantType vlextension_variant_get_type(VLExtensionConstVariantPtr p_self) {
	return VLExtensionVariantType(as_variant(p_self).get_type());
}

static VLExtensionInterfaceBool vlextension_variant_has_method(VLExtensionConstVariantPtr p_self, VLExtensionConstStringNamePtr p_method) {
	return as_variant(p_self).has_method(*reinterpret_cast<const StringName *>(p_method));
}

static VLExtensionInterfaceBool vlextension_variant_has_member(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_member) {
	return Variant::has_member(Variant::Type(p_type), *reinterpret_cast<const StringName *>(p_member));
}

static VLExtensionInterfaceBool vlextension_variant_has_key(VLExtensionConstVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionInterfaceBool *r_valid) {
	bool valid = false;
	const bool ret = as_variant(p_self).has_key(as_variant(p_key), valid);
	*r_valid = valid;
	return ret;
}

static VLObjectInstanceID vlextension_variant_get_object_instance_id(VLExtensionConstVariantPtr p_self) {
	const Variant &v = as_variant(p_self);
	if (v.get_type() != Variant::OBJECT) {
		return 0;
	}
	return uint64_t(VariantInternal::get_object_id(&v));
}

static void vlextension_variant_get_type_name(VLExtensionVariantType p_type, VLExtensionUninitializedStringPtr r_name) {
	memnew_placement(r_name, String(Variant::get_type_name(Variant::Type(p_type))));
}

static VLExtensionInterfaceBool vlextension_variant_can_convert(VLExtensionVariantType p_from, VLExtensionVariantType p_to) {
	return Variant::can_convert(Variant::Type(p_from), Variant::Type(p_to));
}

static VLExtensionInterfaceBool vlextension_variant_can_convert_strict(VLExtensionVariantType p_from, VLExtensionVariantType p_to) {
	return Variant::can_convert_strict(Variant::Type(p_from), Variant::Type(p_to));
}

// Typed construction: one pair of converters per value type.

typedef void (*VariantFromTypeFunc)(VLExtensionUninitializedVariantPtr, VLExtensionTypePtr);
typedef void (*TypeFromVariantFunc)(VLExtensionUninitializedTypePtr, VLExtensionVariantPtr);
typedef void *(*VariantGetInternalPtrFunc)(VLExtensionVariantPtr);

template <typename T>
struct TypeConverter {
	static void from_type(VLExtensionUninitializedVariantPtr r_variant, VLExtensionTypePtr p_value) {
		memnew_placement(r_variant, Variant(*reinterpret_cast<T *>(p_value)));
	}
	static void to_type(VLExtensionUninitializedTypePtr r_value, VLExtensionVariantPtr p_variant) {
		memnew_placement(r_value, T(reinterpret_cast<Variant *>(p_variant)->operator T()));
	}
};

template <>
struct TypeConverter<Object *> {
	static void from_type(VLExtensionUninitializedVariantPtr r_variant, VLExtensionTypePtr p_value) {
		memnew_placement(r_variant, Variant(*reinterpret_cast<Object **>(p_value)));
	}
	static void to_type(VLExtensionUninitializedTypePtr r_value, VLExtensionVariantPtr p_variant) {
		*reinterpret_cast<Object **>(r_value) = reinterpret_cast<Variant *>(p_variant)->get_validated_object();
	}
};

#define VARIANT_TYPES(m_apply) \
	m_apply(BOOL, bool) \
	m_apply(INT, int64_t) \
	m_apply(FLOAT, double) \
	m_apply(STRING, String) \
	m_apply(VECTOR2, Vector2) \
	m_apply(VECTOR2I, Vector2i) \
	m_apply(RECT2, Rect2) \
	m_apply(RECT2I, Rect2i) \
	m_apply(VECTOR3, Vector3) \
	m_apply(VECTOR3I, Vector3i) \
	m_apply(TRANSFORM2D, Transform2D) \
	m_apply(VECTOR4, Vector4) \
	m_apply(VECTOR4I, Vector4i) \
	m_apply(PLANE, Plane) \
	m_apply(QUATERNION, Quaternion) \
	m_apply(AABB, ::AABB) \
	m_apply(BASIS, Basis) \
	m_apply(TRANSFORM3D, Transform3D) \
	m_apply(PROJECTION, Projection) \
	m_apply(COLOR, Color) \
	m_apply(STRING_NAME, StringName) \
	m_apply(NODE_PATH, NodePath) \
	m_apply(RID, ::RID) \
	m_apply(OBJECT, Object *) \
	m_apply(CALLABLE, Callable) \
	m_apply(SIGNAL, Signal) \
	m_apply(DICTIONARY, Dictionary) \
	m_apply(ARRAY, Array) \
	m_apply(PACKED_BYTE_ARRAY, PackedByteArray) \
	m_apply(PACKED_INT32_ARRAY, PackedInt32Array) \
	m_apply(PACKED_INT64_ARRAY, PackedInt64Array) \
	m_apply(PACKED_FLOAT32_ARRAY, PackedFloat32Array) \
	m_apply(PACKED_FLOAT64_ARRAY, PackedFloat64Array) \
	m_apply(PACKED_STRING_ARRAY, PackedStringArray) \
	m_apply(PACKED_VECTOR2_ARRAY, PackedVector2Array) \
	m_apply(PACKED_VECTOR3_ARRAY, PackedVector3Array) \
	m_apply(PACKED_COLOR_ARRAY, PackedColorArray) \
	m_apply(PACKED_VECTOR4_ARRAY, PackedVector4Array)

static VariantFromTypeFunc from_type_funcs[Variant::VARIANT_MAX];
static TypeFromVariantFunc to_type_funcs[Variant::VARIANT_MAX];

static void *internal_pointer(VLExtensionVariantPtr p_variant) {
	return VLExtensionMethodBind::get_payload_pointer(reinterpret_cast<Variant *>(p_variant));
}

static void fill_converters() {
#define FILL(m_type, m_cpp)                                                      \
	from_type_funcs[Variant::m_type] = &TypeConverter<m_cpp>::from_type; \
	to_type_funcs[Variant::m_type] = &TypeConverter<m_cpp>::to_type;
	VARIANT_TYPES(FILL)
#undef FILL
}

static VariantFromTypeFunc vlextension_get_variant_from_type_constructor(VLExtensionVariantType p_type) {
	ERR_FAIL_INDEX_V_MSG(int(p_type), int(Variant::VARIANT_MAX), nullptr, "Invalid Variant type.");
	return from_type_funcs[p_type];
}

static TypeFromVariantFunc vlextension_get_variant_to_type_constructor(VLExtensionVariantType p_type) {
	ERR_FAIL_INDEX_V_MSG(int(p_type), int(Variant::VARIANT_MAX), nullptr, "Invalid Variant type.");
	return to_type_funcs[p_type];
}

static VariantGetInternalPtrFunc vlextension_variant_get_ptr_internal_getter(VLExtensionVariantType p_type) {
	ERR_FAIL_INDEX_V_MSG(int(p_type), int(Variant::VARIANT_MAX), nullptr, "Invalid Variant type.");
	return p_type == VLExtensionVariantType(Variant::NIL) ? nullptr : &internal_pointer;
}

static void *vlextension_variant_get_ptr_operator_evaluator(VLExtensionVariantOperator p_operator, VLExtensionVariantType p_type_a, VLExtensionVariantType p_type_b) {
	return (void *)Variant::get_ptr_operator_evaluator(Variant::Operator(p_operator), Variant::Type(p_type_a), Variant::Type(p_type_b));
}

static void *vlextension_variant_get_ptr_builtin_method(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_method, VLExtensionInterfaceInt p_hash) {
	const StringName method = *reinterpret_cast<const StringName *>(p_method);
	Variant::PTRBuiltInMethod function = Variant::get_ptr_builtin_method_with_compatibility(Variant::Type(p_type), method, p_hash);
	ERR_FAIL_NULL_V_MSG(function, nullptr, vformat("Unable to find builtin method '%s' of type '%s' with hash %d.", method, Variant::get_type_name(Variant::Type(p_type)), p_hash));
	return (void *)function;
}

static void *vlextension_variant_get_ptr_constructor(VLExtensionVariantType p_type, int32_t p_constructor) {
	return (void *)Variant::get_ptr_constructor(Variant::Type(p_type), p_constructor);
}

static void *vlextension_variant_get_ptr_destructor(VLExtensionVariantType p_type) {
	return (void *)Variant::get_ptr_destructor(Variant::Type(p_type));
}

static void vlextension_variant_construct(VLExtensionVariantType p_type, VLExtensionUninitializedVariantPtr r_base, const VLExtensionConstVariantPtr *p_args, int32_t p_argument_count, VLExtensionCallError *r_error) {
	Variant *base = memnew_placement(r_base, Variant);
	Callable::CallError error;
	Variant::construct(Variant::Type(p_type), *base, reinterpret_cast<const Variant **>(const_cast<VLExtensionConstVariantPtr *>(p_args)), p_argument_count, error);
	vlextension_copy_call_error(error, r_error);
}

static void *vlextension_variant_get_ptr_setter(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_member) {
	return (void *)Variant::get_member_ptr_setter(Variant::Type(p_type), *reinterpret_cast<const StringName *>(p_member));
}

static void *vlextension_variant_get_ptr_getter(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_member) {
	return (void *)Variant::get_member_ptr_getter(Variant::Type(p_type), *reinterpret_cast<const StringName *>(p_member));
}

static void *vlextension_variant_get_ptr_indexed_setter(VLExtensionVariantType p_type) {
	return (void *)Variant::get_member_ptr_indexed_setter(Variant::Type(p_type));
}

static void *vlextension_variant_get_ptr_indexed_getter(VLExtensionVariantType p_type) {
	return (void *)Variant::get_member_ptr_indexed_getter(Variant::Type(p_type));
}

static void *vlextension_variant_get_ptr_keyed_setter(VLExtensionVariantType p_type) {
	return (void *)Variant::get_member_ptr_keyed_setter(Variant::Type(p_type));
}

static void *vlextension_variant_get_ptr_keyed_getter(VLExtensionVariantType p_type) {
	return (void *)Variant::get_member_ptr_keyed_getter(Variant::Type(p_type));
}

static void *vlextension_variant_get_ptr_keyed_checker(VLExtensionVariantType p_type) {
	return (void *)Variant::get_member_ptr_keyed_checker(Variant::Type(p_type));
}

static void vlextension_variant_get_constant_value(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_constant, VLExtensionUninitializedVariantPtr r_ret) {
	memnew_placement(r_ret, Variant(Variant::get_constant_value(Variant::Type(p_type), *reinterpret_cast<const StringName *>(p_constant))));
}

static void *vlextension_variant_get_ptr_utility_function(VLExtensionConstStringNamePtr p_function, VLExtensionInterfaceInt p_hash) {
	const StringName function = *reinterpret_cast<const StringName *>(p_function);
	const uint32_t hash = Variant::get_utility_function_hash(function);
	ERR_FAIL_COND_V_MSG(hash != uint32_t(p_hash), nullptr, vformat("Error getting utility function '%s', hash mismatch %d vs %d.", function, hash, p_hash));
	return (void *)Variant::get_ptr_utility_function(function);
}

void vlextension_setup_variant_interface() {
	fill_converters();
	REGISTER_INTERFACE_FUNC(variant_new_copy);
	REGISTER_INTERFACE_FUNC(variant_new_nil);
	REGISTER_INTERFACE_FUNC(variant_destroy);
	REGISTER_INTERFACE_FUNC(variant_call);
	REGISTER_INTERFACE_FUNC(variant_call_static);
	REGISTER_INTERFACE_FUNC(variant_evaluate);
	REGISTER_INTERFACE_FUNC(variant_set);
	REGISTER_INTERFACE_FUNC(variant_set_named);
	REGISTER_INTERFACE_FUNC(variant_set_keyed);
	REGISTER_INTERFACE_FUNC(variant_set_indexed);
	REGISTER_INTERFACE_FUNC(variant_get);
	REGISTER_INTERFACE_FUNC(variant_get_named);
	REGISTER_INTERFACE_FUNC(variant_get_keyed);
	REGISTER_INTERFACE_FUNC(variant_get_indexed);
	REGISTER_INTERFACE_FUNC(variant_iter_init);
	REGISTER_INTERFACE_FUNC(variant_iter_next);
	REGISTER_INTERFACE_FUNC(variant_iter_get);
	REGISTER_INTERFACE_FUNC(variant_hash);
	REGISTER_INTERFACE_FUNC(variant_recursive_hash);
	REGISTER_INTERFACE_FUNC(variant_hash_compare);
	REGISTER_INTERFACE_FUNC(variant_booleanize);
	REGISTER_INTERFACE_FUNC(variant_duplicate);
	REGISTER_INTERFACE_FUNC(variant_stringify);
	REGISTER_INTERFACE_FUNC(variant_get_type);
	REGISTER_INTERFACE_FUNC(variant_has_method);
	REGISTER_INTERFACE_FUNC(variant_has_member);
	REGISTER_INTERFACE_FUNC(variant_has_key);
	REGISTER_INTERFACE_FUNC(variant_get_object_instance_id);
	REGISTER_INTERFACE_FUNC(variant_get_type_name);
	REGISTER_INTERFACE_FUNC(variant_can_convert);
	REGISTER_INTERFACE_FUNC(variant_can_convert_strict);
	REGISTER_INTERFACE_FUNC(get_variant_from_type_constructor);
	REGISTER_INTERFACE_FUNC(get_variant_to_type_constructor);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_internal_getter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_operator_evaluator);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_builtin_method);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_constructor);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_destructor);
	REGISTER_INTERFACE_FUNC(variant_construct);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_setter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_getter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_indexed_setter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_indexed_getter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_keyed_setter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_keyed_getter);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_keyed_checker);
	REGISTER_INTERFACE_FUNC(variant_get_constant_value);
	REGISTER_INTERFACE_FUNC(variant_get_ptr_utility_function);
}
