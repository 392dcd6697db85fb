#pragma once

#include "core/object/object.h"
#include "core/variant/variant.h"

#include <cstring>
#include <type_traits>

template <typename T>
class Ref;
template <typename T>
class TypedArray;
template <typename T>
class RequiredParam;
template <typename T>
class RequiredResult;
class RefCounted;

namespace VorelTypeInfo {

// Width and sign of a native number, or requiredness of an object, as the
// extension API records it.
enum Metadata : int {
	META_NONE,
	META_INT8,
	META_INT16,
	META_INT32,
	META_INT64,
	META_UINT8,
	META_UINT16,
	META_UINT32,
	META_UINT64,
	META_FLOAT,
	META_DOUBLE,
	META_CHAR16,
	META_CHAR32,
	META_REQUIRED,
};

namespace Internal {

// "A::B::C" -> "B.C", "A::B" -> "A.B", "Error" -> "Error".
inline String enum_qualified_name_to_class_info_name(const String &p_qualified_name) {
	Vector<String> parts = p_qualified_name.split("::", false);
	if (parts.size() <= 2) {
		return String(".").join(parts);
	}
	return parts[parts.size() - 2] + "." + parts[parts.size() - 1];
}

// The source-level name of a type, read from the compiler's function signature.
// Enumerations without an explicit cast get their qualified name from here.
template <typename T>
const char *_raw_type_signature() {
	return __PRETTY_FUNCTION__;
}

template <typename T>
String type_source_name() {
	const char *sig = _raw_type_signature<T>();
	const char *start = std::strstr(sig, "T = ");
	if (!start) {
		return String();
	}
	start += 4;
	const char *end = start;
	int depth = 0;
	while (*end) {
		if (*end == '<' || *end == '(' || *end == '[') {
			depth++;
		} else if (*end == '>' || *end == ')') {
			depth--;
		} else if ((*end == ']' && depth == 0) || (*end == ';' && depth == 0)) {
			break;
		} else if (*end == ']') {
			depth--;
		}
		end++;
	}
	String name = String::utf8(start, int(end - start)).strip_edges();
	// Names inside anonymous namespaces or functions keep only their tail.
	for (const char *marker : { "{anonymous}::", "(anonymous namespace)::" }) {
		int pos = name.rfind(marker);
		if (pos >= 0) {
			name = name.substr(pos + (int)std::strlen(marker));
		}
	}
	int fn = name.rfind(")::");
	if (fn >= 0) {
		name = name.substr(fn + 3);
	}
	return name;
}

// The qualified name of an enumeration ("Class::Enum"). Specialised by
// VARIANT_ENUM_CAST and VARIANT_BITFIELD_CAST with the written name.
template <typename T>
struct EnumQualifiedName {
	static String get() { return type_source_name<T>(); }
};

} // namespace Internal
} // namespace VorelTypeInfo

// A set of flags of the enumeration T, held in one 64-bit word.
template <typename T>
class BitField {
	int64_t value = 0;

public:
	_FORCE_INLINE_ constexpr BitField<T> &set_flag(BitField<T> p_flag) {
		value |= p_flag.value;
		return *this;
	}
	_FORCE_INLINE_ constexpr bool has_flag(BitField<T> p_flag) const { return value & p_flag.value; }
	_FORCE_INLINE_ constexpr bool is_empty() const { return value == 0; }
	_FORCE_INLINE_ constexpr void clear_flag(BitField<T> p_flag) { value &= ~p_flag.value; }
	_FORCE_INLINE_ constexpr void clear() { value = 0; }

	constexpr BitField() = default;
	constexpr BitField(int64_t p_value) :
			value(p_value) {}
	constexpr BitField(T p_value) :
			value((int64_t)p_value) {}
	BitField(const Variant &p_variant) :
			value(p_variant.operator int64_t()) {}

	_FORCE_INLINE_ constexpr operator int64_t() const { return value; }
	_FORCE_INLINE_ constexpr BitField<T> operator^(const BitField<T> &p_b) const { return BitField<T>(value ^ p_b.value); }
	_FORCE_INLINE_ constexpr BitField<T> operator|(const BitField<T> &p_b) const { return BitField<T>(value | p_b.value); }
	_FORCE_INLINE_ constexpr BitField<T> operator&(const BitField<T> &p_b) const { return BitField<T>(value & p_b.value); }
};

// Pointers handed to native extensions, described as integers.
template <typename T>
struct VLExtensionConstPtr {
	const T *data = nullptr;
	VLExtensionConstPtr(const T *p_assign) { data = p_assign; }
	static const char *get_name() { return "const void"; }
	operator const T *() const { return data; }
	operator Variant() const { return uint64_t(data); }
};

template <typename T>
struct VLExtensionPtr {
	T *data = nullptr;
	VLExtensionPtr(T *p_assign) { data = p_assign; }
	static const char *get_name() { return "void"; }
	operator T *() const { return data; }
	operator Variant() const { return uint64_t(data); }
};

// Gives a pointee type its name in descriptions ("const uint8_t", "CaretInfo").
#define GDVIRTUAL_NATIVE_PTR(m_type)                                                       \
	template <>                                                                            \
	struct VLExtensionConstPtr<const m_type> {                                             \
		const m_type *data = nullptr;                                                      \
		VLExtensionConstPtr() {}                                                           \
		VLExtensionConstPtr(const m_type *p_assign) { data = p_assign; }                   \
		static const char *get_name() { return "const " #m_type; }                         \
		operator const m_type *() const { return data; }                                   \
		operator Variant() const { return uint64_t(data); }                                \
	};                                                                                     \
	template <>                                                                            \
	struct VLExtensionPtr<m_type> {                                                        \
		m_type *data = nullptr;                                                            \
		VLExtensionPtr() {}                                                                \
		VLExtensionPtr(m_type *p_assign) { data = p_assign; }                              \
		static const char *get_name() { return #m_type; }                                  \
		operator m_type *() const { return data; }                                         \
		operator Variant() const { return uint64_t(data); }                                \
	};

GDVIRTUAL_NATIVE_PTR(bool)
GDVIRTUAL_NATIVE_PTR(char)
GDVIRTUAL_NATIVE_PTR(char16_t)
GDVIRTUAL_NATIVE_PTR(char32_t)
GDVIRTUAL_NATIVE_PTR(wchar_t)
GDVIRTUAL_NATIVE_PTR(uint8_t)
GDVIRTUAL_NATIVE_PTR(int8_t)
GDVIRTUAL_NATIVE_PTR(uint16_t)
GDVIRTUAL_NATIVE_PTR(int16_t)
GDVIRTUAL_NATIVE_PTR(uint32_t)
GDVIRTUAL_NATIVE_PTR(int32_t)
GDVIRTUAL_NATIVE_PTR(int64_t)
GDVIRTUAL_NATIVE_PTR(uint64_t)
GDVIRTUAL_NATIVE_PTR(float)
GDVIRTUAL_NATIVE_PTR(double)

// Description of a native type: its Variant type, its metadata and its
// property description (with an empty name).
template <typename T, typename = void>
struct GetTypeInfo;

#define MAKE_TYPE_INFO_WITH_META(m_type, m_var_type, m_metadata)                        \
	template <>                                                                         \
	struct GetTypeInfo<m_type> {                                                        \
		static constexpr Variant::Type VARIANT_TYPE = m_var_type;                       \
		static constexpr VorelTypeInfo::Metadata METADATA = m_metadata;                 \
		static inline PropertyInfo get_class_info() {                                   \
			return PropertyInfo(VARIANT_TYPE, String());                                \
		}                                                                               \
	};                                                                                  \
	template <>                                                                         \
	struct GetTypeInfo<const m_type &> {                                                \
		static constexpr Variant::Type VARIANT_TYPE = m_var_type;                       \
		static constexpr VorelTypeInfo::Metadata METADATA = m_metadata;                 \
		static inline PropertyInfo get_class_info() {                                   \
			return PropertyInfo(VARIANT_TYPE, String());                                \
		}                                                                               \
	};

#define MAKE_TYPE_INFO(m_type, m_var_type) MAKE_TYPE_INFO_WITH_META(m_type, m_var_type, VorelTypeInfo::META_NONE)

MAKE_TYPE_INFO(bool, Variant::BOOL)
MAKE_TYPE_INFO_WITH_META(uint8_t, Variant::INT, VorelTypeInfo::META_UINT8)
MAKE_TYPE_INFO_WITH_META(int8_t, Variant::INT, VorelTypeInfo::META_INT8)
MAKE_TYPE_INFO_WITH_META(uint16_t, Variant::INT, VorelTypeInfo::META_UINT16)
MAKE_TYPE_INFO_WITH_META(int16_t, Variant::INT, VorelTypeInfo::META_INT16)
MAKE_TYPE_INFO_WITH_META(uint32_t, Variant::INT, VorelTypeInfo::META_UINT32)
MAKE_TYPE_INFO_WITH_META(int32_t, Variant::INT, VorelTypeInfo::META_INT32)
MAKE_TYPE_INFO_WITH_META(unsigned long, Variant::INT, VorelTypeInfo::META_UINT64)
MAKE_TYPE_INFO_WITH_META(long, Variant::INT, VorelTypeInfo::META_INT64)
MAKE_TYPE_INFO_WITH_META(unsigned long long, Variant::INT, VorelTypeInfo::META_UINT64)
MAKE_TYPE_INFO_WITH_META(long long, Variant::INT, VorelTypeInfo::META_INT64)
MAKE_TYPE_INFO_WITH_META(char16_t, Variant::INT, VorelTypeInfo::META_CHAR16)
MAKE_TYPE_INFO_WITH_META(char32_t, Variant::INT, VorelTypeInfo::META_CHAR32)
MAKE_TYPE_INFO_WITH_META(float, Variant::FLOAT, VorelTypeInfo::META_FLOAT)
MAKE_TYPE_INFO_WITH_META(double, Variant::FLOAT, VorelTypeInfo::META_DOUBLE)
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
MAKE_TYPE_INFO(Vector<Variant>, Variant::ARRAY)
MAKE_TYPE_INFO(Vector<StringName>, Variant::PACKED_STRING_ARRAY)

#undef MAKE_TYPE_INFO

template <>
struct GetTypeInfo<ObjectID> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::INT;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_UINT64;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::INT, String(), PROPERTY_HINT_INT_IS_OBJECTID);
	}
};

template <>
struct GetTypeInfo<const ObjectID &> : GetTypeInfo<ObjectID> {};

// Any value: described as nil that stands for any type.
template <>
struct GetTypeInfo<Variant> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::NIL;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_NONE;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::NIL, String(), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT);
	}
};

template <>
struct GetTypeInfo<const Variant &> : GetTypeInfo<Variant> {};

// Pointers to object classes.
template <typename T>
struct GetTypeInfo<T *, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_const_v<T>>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::OBJECT;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_NONE;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::OBJECT, String(), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT, std::remove_cv_t<T>::get_class_static());
	}
};

template <typename T>
struct GetTypeInfo<const T *, std::enable_if_t<std::is_base_of_v<Object, T>>> : GetTypeInfo<T *> {};

template <typename T>
struct GetTypeInfo<T *const &, std::enable_if_t<std::is_base_of_v<Object, T>>> : GetTypeInfo<T *> {};

// Counted references: the class travels in the hint string too.
template <typename T>
struct GetTypeInfo<Ref<T>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::OBJECT;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_NONE;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::OBJECT, String(), PROPERTY_HINT_RESOURCE_TYPE, T::get_class_static());
	}
};

template <typename T>
struct GetTypeInfo<const Ref<T> &> : GetTypeInfo<Ref<T>> {};

// Object arguments and results that must not be null.
template <typename T>
struct GetTypeInfo<RequiredParam<T>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::OBJECT;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_REQUIRED;
	static inline PropertyInfo get_class_info() {
		if constexpr (std::is_base_of_v<RefCounted, T>) {
			return PropertyInfo(Variant::OBJECT, String(), PROPERTY_HINT_RESOURCE_TYPE, T::get_class_static());
		} else {
			return PropertyInfo(Variant::OBJECT, String(), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT, T::get_class_static());
		}
	}
};

template <typename T>
struct GetTypeInfo<const RequiredParam<T> &> : GetTypeInfo<RequiredParam<T>> {};

template <typename T>
struct GetTypeInfo<RequiredResult<T>> : GetTypeInfo<RequiredParam<T>> {};

template <typename T>
struct GetTypeInfo<const RequiredResult<T> &> : GetTypeInfo<RequiredParam<T>> {};

// Enumerations: integers that name their enumeration.
template <typename T>
struct GetTypeInfo<T, std::enable_if_t<std::is_enum_v<T>>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::INT;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_NONE;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::INT, String(), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_ENUM,
				VorelTypeInfo::Internal::enum_qualified_name_to_class_info_name(VorelTypeInfo::Internal::EnumQualifiedName<T>::get()));
	}
};

template <typename T>
struct GetTypeInfo<const T &, std::enable_if_t<std::is_enum_v<T>>> : GetTypeInfo<T> {};

template <typename T>
struct GetTypeInfo<BitField<T>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::INT;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_NONE;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::INT, String(), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_BITFIELD,
				VorelTypeInfo::Internal::enum_qualified_name_to_class_info_name(VorelTypeInfo::Internal::EnumQualifiedName<T>::get()));
	}
};

template <typename T>
struct GetTypeInfo<const BitField<T> &> : GetTypeInfo<BitField<T>> {};

// Native pointers: integers holding the address.
template <typename T>
struct GetTypeInfo<VLExtensionPtr<T>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::INT;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_NONE;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::INT, String(), PROPERTY_HINT_INT_IS_POINTER, VLExtensionPtr<T>::get_name());
	}
};

template <typename T>
struct GetTypeInfo<VLExtensionConstPtr<T>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::INT;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_NONE;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::INT, String(), PROPERTY_HINT_INT_IS_POINTER, VLExtensionConstPtr<T>::get_name());
	}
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

// The element name of a typed array: the Variant type name, or the class name.
template <typename T>
String get_variant_type_identifier() {
	using C = typename _ObjectClassOf<T>::type;
	if constexpr (!std::is_void_v<C>) {
		return C::get_class_static();
	} else {
		return Variant::get_type_name(GetTypeInfo<T>::VARIANT_TYPE);
	}
}

} // namespace Internal
} // namespace VorelTypeInfo

template <typename T>
struct GetTypeInfo<TypedArray<T>> {
	static constexpr Variant::Type VARIANT_TYPE = Variant::ARRAY;
	static constexpr VorelTypeInfo::Metadata METADATA = VorelTypeInfo::META_NONE;
	static inline PropertyInfo get_class_info() {
		return PropertyInfo(Variant::ARRAY, String(), PROPERTY_HINT_ARRAY_TYPE, VorelTypeInfo::Internal::get_variant_type_identifier<T>());
	}
};

template <typename T>
struct GetTypeInfo<const TypedArray<T> &> : GetTypeInfo<TypedArray<T>> {};

// Pins the written name of an enumeration ("Class::Enum"); used at global
// scope after the class that declares it.
#define VARIANT_ENUM_CAST(m_enum)                                                           \
	static_assert(EnumHasFixedType<m_enum>::value,                                          \
			"Bound enumerations need a fixed underlying type (enum Name : int): " #m_enum); \
	template <>                                                                             \
	struct VorelTypeInfo::Internal::EnumQualifiedName<m_enum> {                             \
		static String get() { return #m_enum; }                                             \
	};

#define VARIANT_BITFIELD_CAST(m_enum) VARIANT_ENUM_CAST(m_enum)

// The Variant type, description and metadata of parameter p_arg of a pack;
// nil, the caller's description and META_NONE for an index outside it.
template <typename... P>
Variant::Type call_get_argument_type(int p_arg) {
	static constexpr Variant::Type types[sizeof...(P) + 1] = { GetTypeInfo<P>::VARIANT_TYPE..., Variant::NIL };
	if (p_arg < 0 || p_arg >= int(sizeof...(P))) {
		return Variant::NIL;
	}
	return types[p_arg];
}

template <typename... P>
void call_get_argument_type_info(int p_arg, PropertyInfo &r_info) {
	int index = 0;
	(void)index;
	((index++ == p_arg ? (void)(r_info = GetTypeInfo<P>::get_class_info()) : (void)0), ...);
}

template <typename... P>
VorelTypeInfo::Metadata call_get_argument_metadata(int p_arg) {
	static constexpr VorelTypeInfo::Metadata metas[sizeof...(P) + 1] = { GetTypeInfo<P>::METADATA..., VorelTypeInfo::META_NONE };
	if (p_arg < 0 || p_arg >= int(sizeof...(P))) {
		return VorelTypeInfo::META_NONE;
	}
	return metas[p_arg];
}
