#pragma once

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/variant/method_ptrcall.h"
#include "core/variant/required_ptr.h"
#include "core/variant/type_info.h"
#include "core/variant/typed_array.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"

#include <type_traits>
#include <utility>

// Conversions of Variant arguments to the native parameter types that the
// plain value casters of variant_internal.h do not cover.

// Object pointers: the object when it is of the class, else null.
template <typename T>
struct VariantCaster<T *> {
	static _FORCE_INLINE_ T *cast(const Variant &p_variant) {
		static_assert(std::is_base_of_v<Object, std::remove_cv_t<T>>, "Only object pointers convert from Variant.");
		return Object::cast_to<std::remove_cv_t<T>>(p_variant.get_validated_object());
	}
};

// Native pointers travel as integers holding the address.
template <typename T>
struct VariantCaster<VLExtensionPtr<T>> {
	static _FORCE_INLINE_ VLExtensionPtr<T> cast(const Variant &p_variant) {
		return VLExtensionPtr<T>(reinterpret_cast<T *>(uintptr_t(p_variant.operator uint64_t())));
	}
};

template <typename T>
struct VariantCaster<VLExtensionConstPtr<T>> {
	static _FORCE_INLINE_ VLExtensionConstPtr<T> cast(const Variant &p_variant) {
		return VLExtensionConstPtr<T>(reinterpret_cast<const T *>(uintptr_t(p_variant.operator uint64_t())));
	}
};

template <typename T>
struct VariantCaster<BitField<T>> {
	static _FORCE_INLINE_ BitField<T> cast(const Variant &p_variant) {
		return BitField<T>(p_variant.operator int64_t());
	}
};

template <typename T>
struct VariantCaster<Ref<T>> {
	static _FORCE_INLINE_ Ref<T> cast(const Variant &p_variant) {
		return Ref<T>(p_variant);
	}
};

template <typename T>
struct VariantCaster<TypedArray<T>> {
	static _FORCE_INLINE_ TypedArray<T> cast(const Variant &p_variant) {
		return TypedArray<T>(p_variant.operator Array());
	}
};

namespace VorelTypeInfo {
namespace Internal {

// A native value as a Variant; native pointers become their address.
template <typename T>
_FORCE_INLINE_ Variant to_variant(const T &p_value) {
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

} // namespace Internal
} // namespace VorelTypeInfo
