#pragma once

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"

#include <type_traits>
#include <utility>

// Direct access to the payload of a Variant. None of these checks the type.
class VariantInternal {
	friend class Variant;

public:
	// Set the type and build the default payload in place.
	static void initialize(Variant *v, Variant::Type p_type);

	_FORCE_INLINE_ static bool initialize_ref(Object *object) {
		RefCounted *ref_counted = const_cast<RefCounted *>(static_cast<const RefCounted *>(object));
		return ref_counted->init_ref();
	}
	_FORCE_INLINE_ static bool *get_bool(Variant *v) { return &v->_data._bool; }
	_FORCE_INLINE_ static const bool *get_bool(const Variant *v) { return &v->_data._bool; }
	_FORCE_INLINE_ static int64_t *get_int(Variant *v) { return &v->_data._int; }
	_FORCE_INLINE_ static const int64_t *get_int(const Variant *v) { return &v->_data._int; }
	_FORCE_INLINE_ static double *get_float(Variant *v) { return &v->_data._float; }
	_FORCE_INLINE_ static const double *get_float(const Variant *v) { return &v->_data._float; }
	_FORCE_INLINE_ static String *get_string(Variant *v) { return reinterpret_cast<String *>(v->_data._mem); }
	_FORCE_INLINE_ static const String *get_string(const Variant *v) { return reinterpret_cast<const String *>(v->_data._mem); }
	_FORCE_INLINE_ static Vector2 *get_vector2(Variant *v) { return reinterpret_cast<Vector2 *>(v->_data._mem); }
	_FORCE_INLINE_ static const Vector2 *get_vector2(const Variant *v) { return reinterpret_cast<const Vector2 *>(v->_data._mem); }
	_FORCE_INLINE_ static Vector2i *get_vector2i(Variant *v) { return reinterpret_cast<Vector2i *>(v->_data._mem); }
	_FORCE_INLINE_ static const Vector2i *get_vector2i(const Variant *v) { return reinterpret_cast<const Vector2i *>(v->_data._mem); }
	_FORCE_INLINE_ static Rect2 *get_rect2(Variant *v) { return reinterpret_cast<Rect2 *>(v->_data._mem); }
	_FORCE_INLINE_ static const Rect2 *get_rect2(const Variant *v) { return reinterpret_cast<const Rect2 *>(v->_data._mem); }
	_FORCE_INLINE_ static Rect2i *get_rect2i(Variant *v) { return reinterpret_cast<Rect2i *>(v->_data._mem); }
	_FORCE_INLINE_ static const Rect2i *get_rect2i(const Variant *v) { return reinterpret_cast<const Rect2i *>(v->_data._mem); }
	_FORCE_INLINE_ static Vector3 *get_vector3(Variant *v) { return reinterpret_cast<Vector3 *>(v->_data._mem); }
	_FORCE_INLINE_ static const Vector3 *get_vector3(const Variant *v) { return reinterpret_cast<const Vector3 *>(v->_data._mem); }
	_FORCE_INLINE_ static Vector3i *get_vector3i(Variant *v) { return reinterpret_cast<Vector3i *>(v->_data._mem); }
	_FORCE_INLINE_ static const Vector3i *get_vector3i(const Variant *v) { return reinterpret_cast<const Vector3i *>(v->_data._mem); }
	_FORCE_INLINE_ static Transform2D *get_transform2d(Variant *v) { return v->_data._transform2d; }
	_FORCE_INLINE_ static const Transform2D *get_transform2d(const Variant *v) { return v->_data._transform2d; }
	_FORCE_INLINE_ static Vector4 *get_vector4(Variant *v) { return reinterpret_cast<Vector4 *>(v->_data._mem); }
	_FORCE_INLINE_ static const Vector4 *get_vector4(const Variant *v) { return reinterpret_cast<const Vector4 *>(v->_data._mem); }
	_FORCE_INLINE_ static Vector4i *get_vector4i(Variant *v) { return reinterpret_cast<Vector4i *>(v->_data._mem); }
	_FORCE_INLINE_ static const Vector4i *get_vector4i(const Variant *v) { return reinterpret_cast<const Vector4i *>(v->_data._mem); }
	_FORCE_INLINE_ static Plane *get_plane(Variant *v) { return reinterpret_cast<Plane *>(v->_data._mem); }
	_FORCE_INLINE_ static const Plane *get_plane(const Variant *v) { return reinterpret_cast<const Plane *>(v->_data._mem); }
	_FORCE_INLINE_ static Quaternion *get_quaternion(Variant *v) { return reinterpret_cast<Quaternion *>(v->_data._mem); }
	_FORCE_INLINE_ static const Quaternion *get_quaternion(const Variant *v) { return reinterpret_cast<const Quaternion *>(v->_data._mem); }
	_FORCE_INLINE_ static ::AABB *get_aabb(Variant *v) { return v->_data._aabb; }
	_FORCE_INLINE_ static const ::AABB *get_aabb(const Variant *v) { return v->_data._aabb; }
	_FORCE_INLINE_ static Basis *get_basis(Variant *v) { return v->_data._basis; }
	_FORCE_INLINE_ static const Basis *get_basis(const Variant *v) { return v->_data._basis; }
	_FORCE_INLINE_ static Transform3D *get_transform(Variant *v) { return v->_data._transform3d; }
	_FORCE_INLINE_ static const Transform3D *get_transform(const Variant *v) { return v->_data._transform3d; }
	_FORCE_INLINE_ static Projection *get_projection(Variant *v) { return v->_data._projection; }
	_FORCE_INLINE_ static const Projection *get_projection(const Variant *v) { return v->_data._projection; }
	_FORCE_INLINE_ static Color *get_color(Variant *v) { return reinterpret_cast<Color *>(v->_data._mem); }
	_FORCE_INLINE_ static const Color *get_color(const Variant *v) { return reinterpret_cast<const Color *>(v->_data._mem); }
	_FORCE_INLINE_ static StringName *get_string_name(Variant *v) { return reinterpret_cast<StringName *>(v->_data._mem); }
	_FORCE_INLINE_ static const StringName *get_string_name(const Variant *v) { return reinterpret_cast<const StringName *>(v->_data._mem); }
	_FORCE_INLINE_ static NodePath *get_node_path(Variant *v) { return reinterpret_cast<NodePath *>(v->_data._mem); }
	_FORCE_INLINE_ static const NodePath *get_node_path(const Variant *v) { return reinterpret_cast<const NodePath *>(v->_data._mem); }
	_FORCE_INLINE_ static ::RID *get_rid(Variant *v) { return reinterpret_cast<::RID *>(v->_data._mem); }
	_FORCE_INLINE_ static const ::RID *get_rid(const Variant *v) { return reinterpret_cast<const ::RID *>(v->_data._mem); }
	_FORCE_INLINE_ static Callable *get_callable(Variant *v) { return reinterpret_cast<Callable *>(v->_data._mem); }
	_FORCE_INLINE_ static const Callable *get_callable(const Variant *v) { return reinterpret_cast<const Callable *>(v->_data._mem); }
	_FORCE_INLINE_ static Signal *get_signal(Variant *v) { return reinterpret_cast<Signal *>(v->_data._mem); }
	_FORCE_INLINE_ static const Signal *get_signal(const Variant *v) { return reinterpret_cast<const Signal *>(v->_data._mem); }
	_FORCE_INLINE_ static Dictionary *get_dictionary(Variant *v) { return reinterpret_cast<Dictionary *>(v->_data._mem); }
	_FORCE_INLINE_ static const Dictionary *get_dictionary(const Variant *v) { return reinterpret_cast<const Dictionary *>(v->_data._mem); }
	_FORCE_INLINE_ static Array *get_array(Variant *v) { return reinterpret_cast<Array *>(v->_data._mem); }
	_FORCE_INLINE_ static const Array *get_array(const Variant *v) { return reinterpret_cast<const Array *>(v->_data._mem); }
	_FORCE_INLINE_ static PackedByteArray *get_byte_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<uint8_t> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedByteArray *get_byte_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<uint8_t> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedInt32Array *get_int32_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<int32_t> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedInt32Array *get_int32_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<int32_t> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedInt64Array *get_int64_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<int64_t> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedInt64Array *get_int64_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<int64_t> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedFloat32Array *get_float32_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<float> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedFloat32Array *get_float32_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<float> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedFloat64Array *get_float64_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<double> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedFloat64Array *get_float64_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<double> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedStringArray *get_string_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<String> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedStringArray *get_string_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<String> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedVector2Array *get_vector2_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<Vector2> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedVector2Array *get_vector2_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<Vector2> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedVector3Array *get_vector3_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<Vector3> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedVector3Array *get_vector3_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<Vector3> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedColorArray *get_color_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<Color> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedColorArray *get_color_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<Color> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static PackedVector4Array *get_vector4_array(Variant *v) { return &static_cast<Variant::PackedArrayRef<Vector4> *>(v->_data.packed_array)->array; }
	_FORCE_INLINE_ static const PackedVector4Array *get_vector4_array(const Variant *v) { return &static_cast<const Variant::PackedArrayRef<Vector4> *>(v->_data.packed_array)->array; }

	_FORCE_INLINE_ static Object **get_object(Variant *v) { return (Object **)&v->_get_obj().obj; }
	_FORCE_INLINE_ static const Object **get_object(const Variant *v) { return (const Object **)&v->_get_obj().obj; }
	_FORCE_INLINE_ static const ObjectID get_object_id(const Variant *v) { return v->_get_obj().id; }
	_FORCE_INLINE_ static Variant::ObjData &get_obj_data(Variant *v) { return v->_get_obj(); }
	_FORCE_INLINE_ static const Variant::ObjData &get_obj_data(const Variant *v) { return v->_get_obj(); }

	// Puts the object of a reference (or nothing) into the slot of an OBJECT value.
	template <typename T>
	_FORCE_INLINE_ static void object_assign(Variant *v, const Ref<T> &r) {
		v->_get_obj().ref(r);
	}
	_FORCE_INLINE_ static void object_assign(Variant *v, const Object *o) {
		v->_get_obj().ref_pointer(const_cast<Object *>(o));
	}
	_FORCE_INLINE_ static void object_assign_null(Variant *v) {
		v->_get_obj().unref();
	}
	_FORCE_INLINE_ static void object_reset_data(Variant *v) {
		v->_get_obj() = Variant::ObjData();
	}

	_FORCE_INLINE_ static void clear(Variant *v) { v->clear(); }

	// The vector inside the packed-array holder of a value that holds the packed type T.
	template <typename T>
	_FORCE_INLINE_ static T *get_opaque_packed(Variant *v) {
		using E = std::remove_cv_t<std::remove_reference_t<decltype(std::declval<const T &>()[0])>>;
		return &static_cast<Variant::PackedArrayRef<E> *>(v->_data.packed_array)->array;
	}

	_FORCE_INLINE_ static void init_generic(Variant *v, Variant::Type p_type) { initialize(v, p_type); }
	_FORCE_INLINE_ static void init_bool(Variant *v) {
		v->_data._bool = bool();
		v->type = Variant::BOOL;
	}
	_FORCE_INLINE_ static void init_int(Variant *v) {
		v->_data._int = int64_t();
		v->type = Variant::INT;
	}
	_FORCE_INLINE_ static void init_float(Variant *v) {
		v->_data._float = double();
		v->type = Variant::FLOAT;
	}
	_FORCE_INLINE_ static void init_string(Variant *v) {
		memnew_placement(v->_data._mem, String);
		v->type = Variant::STRING;
	}
	_FORCE_INLINE_ static void init_vector2(Variant *v) {
		memnew_placement(v->_data._mem, Vector2);
		v->type = Variant::VECTOR2;
	}
	_FORCE_INLINE_ static void init_vector2i(Variant *v) {
		memnew_placement(v->_data._mem, Vector2i);
		v->type = Variant::VECTOR2I;
	}
	_FORCE_INLINE_ static void init_rect2(Variant *v) {
		memnew_placement(v->_data._mem, Rect2);
		v->type = Variant::RECT2;
	}
	_FORCE_INLINE_ static void init_rect2i(Variant *v) {
		memnew_placement(v->_data._mem, Rect2i);
		v->type = Variant::RECT2I;
	}
	_FORCE_INLINE_ static void init_vector3(Variant *v) {
		memnew_placement(v->_data._mem, Vector3);
		v->type = Variant::VECTOR3;
	}
	_FORCE_INLINE_ static void init_vector3i(Variant *v) {
		memnew_placement(v->_data._mem, Vector3i);
		v->type = Variant::VECTOR3I;
	}
	static void init_transform2d(Variant *v);
	_FORCE_INLINE_ static void init_vector4(Variant *v) {
		memnew_placement(v->_data._mem, Vector4);
		v->type = Variant::VECTOR4;
	}
	_FORCE_INLINE_ static void init_vector4i(Variant *v) {
		memnew_placement(v->_data._mem, Vector4i);
		v->type = Variant::VECTOR4I;
	}
	_FORCE_INLINE_ static void init_plane(Variant *v) {
		memnew_placement(v->_data._mem, Plane);
		v->type = Variant::PLANE;
	}
	_FORCE_INLINE_ static void init_quaternion(Variant *v) {
		memnew_placement(v->_data._mem, Quaternion);
		v->type = Variant::QUATERNION;
	}
	static void init_aabb(Variant *v);
	static void init_basis(Variant *v);
	static void init_transform(Variant *v);
	static void init_projection(Variant *v);
	_FORCE_INLINE_ static void init_color(Variant *v) {
		memnew_placement(v->_data._mem, Color);
		v->type = Variant::COLOR;
	}
	_FORCE_INLINE_ static void init_string_name(Variant *v) {
		memnew_placement(v->_data._mem, StringName);
		v->type = Variant::STRING_NAME;
	}
	_FORCE_INLINE_ static void init_node_path(Variant *v) {
		memnew_placement(v->_data._mem, NodePath);
		v->type = Variant::NODE_PATH;
	}
	_FORCE_INLINE_ static void init_rid(Variant *v) {
		memnew_placement(v->_data._mem, ::RID);
		v->type = Variant::RID;
	}
	_FORCE_INLINE_ static void init_callable(Variant *v) {
		memnew_placement(v->_data._mem, Callable);
		v->type = Variant::CALLABLE;
	}
	_FORCE_INLINE_ static void init_signal(Variant *v) {
		memnew_placement(v->_data._mem, Signal);
		v->type = Variant::SIGNAL;
	}
	_FORCE_INLINE_ static void init_dictionary(Variant *v) {
		memnew_placement(v->_data._mem, Dictionary);
		v->type = Variant::DICTIONARY;
	}
	_FORCE_INLINE_ static void init_array(Variant *v) {
		memnew_placement(v->_data._mem, Array);
		v->type = Variant::ARRAY;
	}
	_FORCE_INLINE_ static void init_byte_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<uint8_t>::create(Vector<uint8_t>());
		v->type = Variant::PACKED_BYTE_ARRAY;
	}
	_FORCE_INLINE_ static void init_int32_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<int32_t>::create(Vector<int32_t>());
		v->type = Variant::PACKED_INT32_ARRAY;
	}
	_FORCE_INLINE_ static void init_int64_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<int64_t>::create(Vector<int64_t>());
		v->type = Variant::PACKED_INT64_ARRAY;
	}
	_FORCE_INLINE_ static void init_float32_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<float>::create(Vector<float>());
		v->type = Variant::PACKED_FLOAT32_ARRAY;
	}
	_FORCE_INLINE_ static void init_float64_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<double>::create(Vector<double>());
		v->type = Variant::PACKED_FLOAT64_ARRAY;
	}
	_FORCE_INLINE_ static void init_string_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<String>::create(Vector<String>());
		v->type = Variant::PACKED_STRING_ARRAY;
	}
	_FORCE_INLINE_ static void init_vector2_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<Vector2>::create(Vector<Vector2>());
		v->type = Variant::PACKED_VECTOR2_ARRAY;
	}
	_FORCE_INLINE_ static void init_vector3_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<Vector3>::create(Vector<Vector3>());
		v->type = Variant::PACKED_VECTOR3_ARRAY;
	}
	_FORCE_INLINE_ static void init_color_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<Color>::create(Vector<Color>());
		v->type = Variant::PACKED_COLOR_ARRAY;
	}
	_FORCE_INLINE_ static void init_vector4_array(Variant *v) {
		v->_data.packed_array = Variant::PackedArrayRef<Vector4>::create(Vector<Vector4>());
		v->type = Variant::PACKED_VECTOR4_ARRAY;
	}
	_FORCE_INLINE_ static void init_object(Variant *v) {
		object_reset_data(v);
		v->type = Variant::OBJECT;
	}

	// A native value as a Variant, by its declared type: object pointers through
	// the object constructor, enumerations as integers, typed arrays sharing
	// their storage, everything else through its own constructor or conversion.
	template <typename T>
	_FORCE_INLINE_ static Variant make(const T &p_value) {
		using B = std::remove_cv_t<std::remove_reference_t<T>>;
		if constexpr (std::is_pointer_v<B>) {
			return Variant(static_cast<const Object *>(p_value));
		} else if constexpr (std::is_same_v<B, Variant>) {
			return p_value;
		} else if constexpr (std::is_enum_v<B>) {
			return Variant(static_cast<int64_t>(p_value));
		} else if constexpr (std::is_base_of_v<Array, B>) {
			return Variant(static_cast<const Array &>(p_value));
		} else {
			return Variant(p_value);
		}
	}
};

// Typed read and write of a value's payload.
template <typename T, typename = void>
struct VariantInternalAccessor;

#define VARIANT_ACCESSOR(m_type, m_getter)                                                                      \
	template <>                                                                                                 \
	struct VariantInternalAccessor<m_type> {                                                                    \
		static _FORCE_INLINE_ const m_type &get(const Variant *v) { return *VariantInternal::get_##m_getter(v); } \
		static _FORCE_INLINE_ void set(Variant *v, const m_type &p_value) { *VariantInternal::get_##m_getter(v) = p_value; } \
	};
VARIANT_ACCESSOR(bool, bool)
VARIANT_ACCESSOR(int64_t, int)
VARIANT_ACCESSOR(double, float)
VARIANT_ACCESSOR(String, string)
VARIANT_ACCESSOR(Vector2, vector2)
VARIANT_ACCESSOR(Vector2i, vector2i)
VARIANT_ACCESSOR(Rect2, rect2)
VARIANT_ACCESSOR(Rect2i, rect2i)
VARIANT_ACCESSOR(Vector3, vector3)
VARIANT_ACCESSOR(Vector3i, vector3i)
VARIANT_ACCESSOR(Transform2D, transform2d)
VARIANT_ACCESSOR(Vector4, vector4)
VARIANT_ACCESSOR(Vector4i, vector4i)
VARIANT_ACCESSOR(Plane, plane)
VARIANT_ACCESSOR(Quaternion, quaternion)
VARIANT_ACCESSOR(::AABB, aabb)
VARIANT_ACCESSOR(Basis, basis)
VARIANT_ACCESSOR(Transform3D, transform)
VARIANT_ACCESSOR(Projection, projection)
VARIANT_ACCESSOR(Color, color)
VARIANT_ACCESSOR(StringName, string_name)
VARIANT_ACCESSOR(NodePath, node_path)
VARIANT_ACCESSOR(::RID, rid)
VARIANT_ACCESSOR(Callable, callable)
VARIANT_ACCESSOR(Signal, signal)
VARIANT_ACCESSOR(Dictionary, dictionary)
VARIANT_ACCESSOR(Array, array)
VARIANT_ACCESSOR(PackedByteArray, byte_array)
VARIANT_ACCESSOR(PackedInt32Array, int32_array)
VARIANT_ACCESSOR(PackedInt64Array, int64_array)
VARIANT_ACCESSOR(PackedFloat32Array, float32_array)
VARIANT_ACCESSOR(PackedFloat64Array, float64_array)
VARIANT_ACCESSOR(PackedStringArray, string_array)
VARIANT_ACCESSOR(PackedVector2Array, vector2_array)
VARIANT_ACCESSOR(PackedVector3Array, vector3_array)
VARIANT_ACCESSOR(PackedColorArray, color_array)
VARIANT_ACCESSOR(PackedVector4Array, vector4_array)
#undef VARIANT_ACCESSOR

// Native types kept in another payload type and converted on the way.
template <typename T, typename S>
struct _VariantInternalAccessorConvert {
	static _FORCE_INLINE_ T get(const Variant *v) { return T(VariantInternalAccessor<S>::get(v)); }
	static _FORCE_INLINE_ void set(Variant *v, const T &p_value) { VariantInternalAccessor<S>::set(v, S(p_value)); }
};
template <typename S>
struct _VariantInternalAccessorConvert<ObjectID, S> {
	static _FORCE_INLINE_ ObjectID get(const Variant *v) { return ObjectID(uint64_t(VariantInternalAccessor<S>::get(v))); }
	static _FORCE_INLINE_ void set(Variant *v, const ObjectID &p_value) { VariantInternalAccessor<S>::set(v, S(uint64_t(p_value))); }
};

#define VARIANT_ACCESSOR_CONVERT(m_type, m_storage) \
	template <>                                    \
	struct VariantInternalAccessor<m_type> : _VariantInternalAccessorConvert<m_type, m_storage> {};

VARIANT_ACCESSOR_CONVERT(int32_t, int64_t)
VARIANT_ACCESSOR_CONVERT(uint32_t, int64_t)
VARIANT_ACCESSOR_CONVERT(int16_t, int64_t)
VARIANT_ACCESSOR_CONVERT(uint16_t, int64_t)
VARIANT_ACCESSOR_CONVERT(int8_t, int64_t)
VARIANT_ACCESSOR_CONVERT(uint8_t, int64_t)
VARIANT_ACCESSOR_CONVERT(uint64_t, int64_t)
VARIANT_ACCESSOR_CONVERT(char32_t, int64_t)
VARIANT_ACCESSOR_CONVERT(float, double)
VARIANT_ACCESSOR_CONVERT(ObjectID, int64_t)
#undef VARIANT_ACCESSOR_CONVERT

template <typename T>
struct VariantInternalAccessor<T, std::enable_if_t<std::is_enum_v<T>>> {
	static _FORCE_INLINE_ T get(const Variant *v) { return enum_from_integer<T>(*VariantInternal::get_int(v)); }
	static _FORCE_INLINE_ void set(Variant *v, T p_value) { *VariantInternal::get_int(v) = int64_t(p_value); }
};

template <>
struct VariantInternalAccessor<Variant> {
	static _FORCE_INLINE_ Variant &get(Variant *v) { return *v; }
	static _FORCE_INLINE_ const Variant &get(const Variant *v) { return *v; }
	static _FORCE_INLINE_ void set(Variant *v, const Variant &p_value) { *v = p_value; }
};

template <>
struct VariantInternalAccessor<Object *> {
	static _FORCE_INLINE_ Object *get(const Variant *v) { return const_cast<Object *>(*VariantInternal::get_object(v)); }
	static _FORCE_INLINE_ void set(Variant *v, const Object *p_value) { VariantInternal::object_assign(v, p_value); }
};

template <typename T>
struct VariantInternalAccessor<T *, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>>> {
	static _FORCE_INLINE_ T *get(const Variant *v) { return const_cast<T *>(static_cast<const T *>(*VariantInternal::get_object(v))); }
	static _FORCE_INLINE_ void set(Variant *v, const T *p_value) { VariantInternal::object_assign(v, p_value); }
};

template <typename T>
struct VariantInternalAccessor<Ref<T>> {
	static _FORCE_INLINE_ Ref<T> get(const Variant *v) { return Ref<T>(Object::cast_to<T>(const_cast<Object *>(*VariantInternal::get_object(v)))); }
	static _FORCE_INLINE_ void set(Variant *v, const Ref<T> &p_ref) { VariantInternal::object_assign(v, p_ref); }
};

template <>
struct VariantInternalAccessor<Vector<Variant>> {
	static _FORCE_INLINE_ Vector<Variant> get(const Variant *v) {
		Vector<Variant> ret;
		const Array &arr = *VariantInternal::get_array(v);
		ret.resize(arr.size());
		for (int i = 0; i < arr.size(); i++) {
			ret.write[i] = arr[i];
		}
		return ret;
	}
	static _FORCE_INLINE_ void set(Variant *v, const Vector<Variant> &p_value) {
		Array &arr = *VariantInternal::get_array(v);
		arr.resize(p_value.size());
		for (int i = 0; i < p_value.size(); i++) {
			arr[i] = p_value[i];
		}
	}
};

// Builds the default payload of the native type in place, then sets the tag.
template <typename T, typename = void>
struct VariantInitializer;

#define VARIANT_INITIALIZER(m_type, m_init)                                              \
	template <>                                                                          \
	struct VariantInitializer<m_type> {                                                  \
		static _FORCE_INLINE_ void init(Variant *v) { VariantInternal::init_##m_init(v); } \
	};
VARIANT_INITIALIZER(bool, bool)
VARIANT_INITIALIZER(int64_t, int)
VARIANT_INITIALIZER(double, float)
VARIANT_INITIALIZER(String, string)
VARIANT_INITIALIZER(Vector2, vector2)
VARIANT_INITIALIZER(Vector2i, vector2i)
VARIANT_INITIALIZER(Rect2, rect2)
VARIANT_INITIALIZER(Rect2i, rect2i)
VARIANT_INITIALIZER(Vector3, vector3)
VARIANT_INITIALIZER(Vector3i, vector3i)
VARIANT_INITIALIZER(Transform2D, transform2d)
VARIANT_INITIALIZER(Vector4, vector4)
VARIANT_INITIALIZER(Vector4i, vector4i)
VARIANT_INITIALIZER(Plane, plane)
VARIANT_INITIALIZER(Quaternion, quaternion)
VARIANT_INITIALIZER(::AABB, aabb)
VARIANT_INITIALIZER(Basis, basis)
VARIANT_INITIALIZER(Transform3D, transform)
VARIANT_INITIALIZER(Projection, projection)
VARIANT_INITIALIZER(Color, color)
VARIANT_INITIALIZER(StringName, string_name)
VARIANT_INITIALIZER(NodePath, node_path)
VARIANT_INITIALIZER(::RID, rid)
VARIANT_INITIALIZER(Callable, callable)
VARIANT_INITIALIZER(Signal, signal)
VARIANT_INITIALIZER(Dictionary, dictionary)
VARIANT_INITIALIZER(Array, array)
VARIANT_INITIALIZER(PackedByteArray, byte_array)
VARIANT_INITIALIZER(PackedInt32Array, int32_array)
VARIANT_INITIALIZER(PackedInt64Array, int64_array)
VARIANT_INITIALIZER(PackedFloat32Array, float32_array)
VARIANT_INITIALIZER(PackedFloat64Array, float64_array)
VARIANT_INITIALIZER(PackedStringArray, string_array)
VARIANT_INITIALIZER(PackedVector2Array, vector2_array)
VARIANT_INITIALIZER(PackedVector3Array, vector3_array)
VARIANT_INITIALIZER(PackedColorArray, color_array)
VARIANT_INITIALIZER(PackedVector4Array, vector4_array)
VARIANT_INITIALIZER(int32_t, int)
VARIANT_INITIALIZER(uint32_t, int)
VARIANT_INITIALIZER(int16_t, int)
VARIANT_INITIALIZER(uint16_t, int)
VARIANT_INITIALIZER(int8_t, int)
VARIANT_INITIALIZER(uint8_t, int)
VARIANT_INITIALIZER(uint64_t, int)
VARIANT_INITIALIZER(char32_t, int)
VARIANT_INITIALIZER(float, float)
VARIANT_INITIALIZER(ObjectID, int)
VARIANT_INITIALIZER(Object *, object)
#undef VARIANT_INITIALIZER

template <typename T>
struct VariantInitializer<T, std::enable_if_t<std::is_enum_v<T>>> {
	static _FORCE_INLINE_ void init(Variant *v) { VariantInternal::init_int(v); }
};

template <>
struct VariantInitializer<Variant> {
	static _FORCE_INLINE_ void init(Variant *v) {}
};

template <typename T>
struct _IsPackedVector : std::false_type {};
template <>
struct _IsPackedVector<PackedByteArray> : std::true_type {};
template <>
struct _IsPackedVector<PackedInt32Array> : std::true_type {};
template <>
struct _IsPackedVector<PackedInt64Array> : std::true_type {};
template <>
struct _IsPackedVector<PackedFloat32Array> : std::true_type {};
template <>
struct _IsPackedVector<PackedFloat64Array> : std::true_type {};
template <>
struct _IsPackedVector<PackedStringArray> : std::true_type {};
template <>
struct _IsPackedVector<PackedVector2Array> : std::true_type {};
template <>
struct _IsPackedVector<PackedVector3Array> : std::true_type {};
template <>
struct _IsPackedVector<PackedColorArray> : std::true_type {};
template <>
struct _IsPackedVector<PackedVector4Array> : std::true_type {};

// Assigns the native type's default to the payload of a value that already
// has that type.
template <typename T, typename = void>
struct VariantDefaultInitializer {
	static _FORCE_INLINE_ void init(Variant *v) { VariantInternalAccessor<T>::set(v, T()); }
};

template <typename T>
struct VariantDefaultInitializer<T *, std::enable_if_t<std::is_base_of_v<Object, T>>> {
	static _FORCE_INLINE_ void init(Variant *v) { VariantInternal::object_assign_null(v); }
};

template <>
struct VariantDefaultInitializer<Variant> {
	static _FORCE_INLINE_ void init(Variant *v) {}
};

// Gives a value the native type's type and default payload unless it has that type
// already (packed arrays always receive a new empty holder).
template <typename T>
struct VariantTypeChanger {
	static _FORCE_INLINE_ void change(Variant *v) {
		if constexpr (_IsPackedVector<T>::value) {
			VariantInternal::clear(v);
			VariantInitializer<T>::init(v);
		} else {
			if (v->get_type() != GetTypeInfo<T>::VARIANT_TYPE) {
				VariantInternal::clear(v);
				VariantInitializer<T>::init(v);
			}
		}
	}
	// As `change`, then the type's default in every case (a BOOL value that
	// keeps its type becomes false).
	static _FORCE_INLINE_ void change_and_reset(Variant *v) {
		change(v);
		VariantDefaultInitializer<T>::init(v);
	}
};

// Prepares a value for a typed assignment of the native type.
template <typename T>
struct VariantTypeAdjust {
	_FORCE_INLINE_ static void adjust(Variant *r_ret) {
		VariantTypeChanger<std::remove_cv_t<std::remove_reference_t<T>>>::change(r_ret);
	}
};

template <>
struct VariantTypeAdjust<Variant> {
	_FORCE_INLINE_ static void adjust(Variant *r_ret) {}
};

template <>
struct VariantTypeAdjust<Object *> {
	_FORCE_INLINE_ static void adjust(Variant *r_ret) {
		VariantInternal::clear(r_ret);
		*r_ret = (Object *)nullptr;
	}
};

// Converts a value to the native type through the conversion operators.
template <typename T>
struct VariantCaster {
	static _FORCE_INLINE_ T cast(const Variant &p_variant) {
		using TStripped = std::remove_cv_t<std::remove_reference_t<T>>;
		if constexpr (std::is_enum_v<TStripped>) {
			return enum_from_integer<TStripped>(p_variant.operator int64_t());
		} else {
			return p_variant;
		}
	}
};

template <typename T>
struct VariantCaster<T &> {
	static _FORCE_INLINE_ T cast(const Variant &p_variant) {
		return VariantCaster<T>::cast(p_variant);
	}
};

template <typename T>
struct VariantCaster<const T &> {
	static _FORCE_INLINE_ T cast(const Variant &p_variant) {
		return VariantCaster<T>::cast(p_variant);
	}
};

template <>
struct VariantCaster<const Variant &> {
	static _FORCE_INLINE_ const Variant &cast(const Variant &p_variant) { return p_variant; }
};

template <>
struct VariantCaster<Variant> {
	static _FORCE_INLINE_ const Variant &cast(const Variant &p_variant) { return p_variant; }
};

// Whether the object of a value is of the class (true for every non-object type).
template <typename T>
struct VariantObjectClassChecker {
	static _FORCE_INLINE_ bool check(const Variant &p_variant) {
		using TStripped = std::remove_pointer_t<std::remove_cv_t<std::remove_reference_t<T>>>;
		if constexpr (std::is_pointer_v<std::remove_cv_t<std::remove_reference_t<T>>> && std::is_base_of_v<Object, std::remove_cv_t<TStripped>>) {
			Object *obj = p_variant;
			return obj == nullptr || Object::cast_to<std::remove_cv_t<TStripped>>(obj) != nullptr;
		} else {
			return true;
		}
	}
};

// Validates one call argument, then converts it.
template <typename T>
struct VariantCasterAndValidate {
	static _FORCE_INLINE_ decltype(VariantCaster<T>::cast(std::declval<const Variant &>())) cast(const Variant **p_args, uint32_t p_arg_idx, Callable::CallError &r_error) {
		Variant::Type argtype = GetTypeInfo<std::remove_cv_t<std::remove_reference_t<T>>>::VARIANT_TYPE;
		if (!Variant::can_convert_strict(p_args[p_arg_idx]->get_type(), argtype) ||
				!VariantObjectClassChecker<T>::check(*p_args[p_arg_idx])) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = p_arg_idx;
			r_error.expected = argtype;
		}
		return VariantCaster<T>::cast(*p_args[p_arg_idx]);
	}
};

// The per-type converters handed out to native extensions.
template <typename T>
struct VariantTypeConstructor {
	_FORCE_INLINE_ static void variant_from_type(void *r_variant, void *p_value) {
		memnew_placement(r_variant, Variant(*((T *)p_value)));
	}
	_FORCE_INLINE_ static void type_from_variant(void *r_value, void *p_variant) {
		*((T *)r_value) = VariantCaster<T>::cast(*reinterpret_cast<Variant *>(p_variant));
	}
};
