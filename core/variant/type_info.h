#pragma once

#include "core/variant/variant.h"

#include <type_traits>

class Object;

// The Variant type code of a native type, for typed containers and bindings.
template <typename T, typename = void>
struct GetTypeInfo;

#define MAKE_TYPE_INFO(m_type, m_var_type)                                        \
	template <>                                                                   \
	struct GetTypeInfo<m_type> {                                                  \
		static constexpr Variant::Type VARIANT_TYPE = m_var_type;                 \
	};                                                                            \
	template <>                                                                   \
	struct GetTypeInfo<const m_type &> {                                          \
		static constexpr Variant::Type VARIANT_TYPE = m_var_type;                 \
	};

MAKE_TYPE_INFO(bool, Variant::BOOL)
MAKE_TYPE_INFO(uint8_t, Variant::INT)
MAKE_TYPE_INFO(int8_t, Variant::INT)
MAKE_TYPE_INFO(uint16_t, Variant::INT)
MAKE_TYPE_INFO(int16_t, Variant::INT)
MAKE_TYPE_INFO(uint32_t, Variant::INT)
MAKE_TYPE_INFO(int32_t, Variant::INT)
MAKE_TYPE_INFO(unsigned long, Variant::INT)
MAKE_TYPE_INFO(long, Variant::INT)
MAKE_TYPE_INFO(unsigned long long, Variant::INT)
MAKE_TYPE_INFO(long long, Variant::INT)
MAKE_TYPE_INFO(char16_t, Variant::INT)
MAKE_TYPE_INFO(char32_t, Variant::INT)
MAKE_TYPE_INFO(float, Variant::FLOAT)
MAKE_TYPE_INFO(double, Variant::FLOAT)
MAKE_TYPE_INFO(String, Variant::STRING)
MAKE_TYPE_INFO(Vector2, Variant::VECTOR2)
MAKE_TYPE_INFO(Vector2i, Variant::VECTOR2I)
MAKE_TYPE_INFO(Rect2, Variant::RECT2)
MAKE_TYPE_INFO(Rect2i, Variant::RECT2I)
MAKE_TYPE_INFO(Vector3, Variant::VECTOR3)
MAKE_TYPE_INFO(Vector3i, Variant::VECTOR3I)
MAKE_TYPE_INFO(Transform2D, Variant::TRANSFORM2D)
MAKE_TYPE_INFO(Vector4, Variant::VECTOR4)
MAKE_TYPE_INFO(Vector4i, Variant::VECTOR4I)
MAKE_TYPE_INFO(Plane, Variant::PLANE)
MAKE_TYPE_INFO(Quaternion, Variant::QUATERNION)
MAKE_TYPE_INFO(::AABB, Variant::AABB)
MAKE_TYPE_INFO(Basis, Variant::BASIS)
MAKE_TYPE_INFO(Transform3D, Variant::TRANSFORM3D)
MAKE_TYPE_INFO(Projection, Variant::PROJECTION)
MAKE_TYPE_INFO(Color, Variant::COLOR)
MAKE_TYPE_INFO(StringName, Variant::STRING_NAME)
MAKE_TYPE_INFO(NodePath, Variant::NODE_PATH)
MAKE_TYPE_INFO(::RID, Variant::RID)
MAKE_TYPE_INFO(Callable, Variant::CALLABLE)
MAKE_TYPE_INFO(Signal, Variant::SIGNAL)
MAKE_TYPE_INFO(Dictionary, Variant::DICTIONARY)
MAKE_TYPE_INFO(Array, Variant::ARRAY)
MAKE_TYPE_INFO(PackedByteArray, Variant::PACKED_BYTE_ARRAY)
MAKE_TYPE_INFO(PackedInt32Array, Variant::PACKED_INT32_ARRAY)
MAKE_TYPE_INFO(PackedInt64Array, Variant::PACKED_INT64_ARRAY)
MAKE_TYPE_INFO(PackedFloat32Array, Variant::PACKED_FLOAT32_ARRAY)
MAKE_TYPE_INFO(PackedFloat64Array, Variant::PACKED_FLOAT64_ARRAY)
MAKE_TYPE_INFO(PackedStringArray, Variant::PACKED_STRING_ARRAY)
MAKE_TYPE_INFO(PackedVector2Array, Variant::PACKED_VECTOR2_ARRAY)
MAKE_TYPE_INFO(PackedVector3Array, Variant::PACKED_VECTOR3_ARRAY)
MAKE_TYPE_INFO(PackedColorArray, Variant::PACKED_COLOR_ARRAY)
MAKE_TYPE_INFO(PackedVector4Array, Variant::PACKED_VECTOR4_ARRAY)
MAKE_TYPE_INFO(ObjectID, Variant::INT)
MAKE_TYPE_INFO(Variant, Variant::NIL)

#undef MAKE_TYPE_INFO

template <typename T>
struct GetTypeInfo<T *, std::enable_if_t<std::is_base_of_v<Object, T>>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::OBJECT;
};

template <typename T>
struct GetTypeInfo<const T *, std::enable_if_t<std::is_base_of_v<Object, T>>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::OBJECT;
};

template <typename T>
struct GetTypeInfo<T, std::enable_if_t<std::is_enum_v<T>>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::INT;
};

namespace VorelTypeInfo {
namespace Internal {

template <typename T, typename = void>
struct _ObjectClassOf {
	using type = void;
};
template <typename T>
struct _ObjectClassOf<T, std::enable_if_t<std::is_base_of_v<Object, T>>> {
	using type = T;
};
template <typename T>
struct _ObjectClassOf<T *, std::enable_if_t<std::is_base_of_v<Object, T>>> {
	using type = T;
};
template <typename T>
struct _ObjectClassOf<const T *, std::enable_if_t<std::is_base_of_v<Object, T>>> {
	using type = T;
};
template <typename T>
struct _ObjectClassOf<Ref<T>, void> {
	using type = T;
};

// The Variant type code of T: 0 (untyped) for Variant itself.
template <typename T>
constexpr Variant::Type get_variant_type() {
	if constexpr (!std::is_void_v<typename _ObjectClassOf<T>::type>) {
		return Variant::OBJECT;
	} else {
		return GetTypeInfo<T>::VARIANT_TYPE;
	}
}

// The class name of an object class; empty for every other type.
template <typename T>
StringName get_object_class_name_or_empty() {
	using C = typename _ObjectClassOf<T>::type;
	if constexpr (!std::is_void_v<C>) {
		return C::get_class_static();
	} else {
		return StringName();
	}
}

} // namespace Internal
} // namespace VorelTypeInfo
