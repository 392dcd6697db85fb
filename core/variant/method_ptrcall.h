#pragma once

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/variant/required_ptr.h"
#include "core/variant/type_info.h"
#include "core/variant/typed_array.h"
#include "core/variant/variant.h"

#include <type_traits>

// Pointer-call storage of native values: `convert` reads an argument from the
// slot a pointer designates, `encode` writes a result into a slot. The layouts
// are shared with native extensions and must not change.
template <typename T, typename = void>
struct PtrToArg;

namespace VorelTypeInfo {
namespace Internal {

// The slot holds an S; the value is converted on the way in and out.
template <typename T, typename S>
struct PtrToArgConvert {
	_FORCE_INLINE_ static T convert(const void *p_ptr) {
		return static_cast<T>(*reinterpret_cast<const S *>(p_ptr));
	}
	typedef S EncodeT;
	_FORCE_INLINE_ static void encode(T p_val, void *p_ptr) {
		*reinterpret_cast<S *>(p_ptr) = static_cast<S>(p_val);
	}
};

// The slot holds the value itself.
template <typename T>
struct PtrToArgDirect {
	_FORCE_INLINE_ static T convert(const void *p_ptr) {
		return *reinterpret_cast<const T *>(p_ptr);
	}
	typedef T EncodeT;
	_FORCE_INLINE_ static void encode(T p_val, void *p_ptr) {
		*reinterpret_cast<T *>(p_ptr) = p_val;
	}
};

// The slot holds the value itself, handed on without a copy.
template <typename T>
struct PtrToArgByReference {
	_FORCE_INLINE_ static const T &convert(const void *p_ptr) {
		return *reinterpret_cast<const T *>(p_ptr);
	}
	typedef T EncodeT;
	_FORCE_INLINE_ static void encode(const T &p_val, void *p_ptr) {
		*reinterpret_cast<T *>(p_ptr) = p_val;
	}
};

// The slot holds an Array; the vector is copied from and into it.
template <typename T>
struct PtrToArgVectorFromArray {
	_FORCE_INLINE_ static Vector<T> convert(const void *p_ptr) {
		const Array *arr = reinterpret_cast<const Array *>(p_ptr);
		Vector<T> ret;
		int len = arr->size();
		ret.resize(len);
		for (int i = 0; i < len; i++) {
			ret.write[i] = (*arr)[i];
		}
		return ret;
	}
	typedef Array EncodeT;
	_FORCE_INLINE_ static void encode(const Vector<T> &p_vec, void *p_ptr) {
		Array *arr = reinterpret_cast<Array *>(p_ptr);
		int len = p_vec.size();
		arr->resize(len);
		for (int i = 0; i < len; i++) {
			arr->set(i, p_vec[i]);
		}
	}
};

// The slot holds a String from which the value is built.
template <typename T>
struct PtrToArgStringConvertByReference {
	_FORCE_INLINE_ static T convert(const void *p_ptr) {
		T s = *reinterpret_cast<const String *>(p_ptr);
		return s;
	}
	typedef String EncodeT;
	_FORCE_INLINE_ static void encode(const T &p_val, void *p_ptr) {
		String *arr = reinterpret_cast<String *>(p_ptr);
		*arr = String(p_val);
	}
};

} // namespace Internal
} // namespace VorelTypeInfo

// Constant references read like their value type.
template <typename T>
struct PtrToArg<const T &, std::enable_if_t<!std::is_pointer_v<T>>> : PtrToArg<T> {};

#define MAKE_PTRARG_CONVERT(m_type, m_slot)                                                            \
	template <>                                                                                        \
	struct PtrToArg<m_type> : VorelTypeInfo::Internal::PtrToArgConvert<m_type, m_slot> {};

#define MAKE_PTRARG_DIRECT(m_type)                                                                     \
	template <>                                                                                        \
	struct PtrToArg<m_type> : VorelTypeInfo::Internal::PtrToArgDirect<m_type> {};

#define MAKE_PTRARG_BY_REFERENCE(m_type)                                                               \
	template <>                                                                                        \
	struct PtrToArg<m_type> : VorelTypeInfo::Internal::PtrToArgByReference<m_type> {};

// A bool is one byte; any non-zero byte reads as true.
template <>
struct PtrToArg<bool> {
	_FORCE_INLINE_ static bool convert(const void *p_ptr) {
		return *reinterpret_cast<const uint8_t *>(p_ptr) != 0;
	}
	typedef uint8_t EncodeT;
	_FORCE_INLINE_ static void encode(bool p_val, void *p_ptr) {
		*reinterpret_cast<uint8_t *>(p_ptr) = p_val ? 1 : 0;
	}
};

MAKE_PTRARG_CONVERT(uint8_t, int64_t)
MAKE_PTRARG_CONVERT(int8_t, int64_t)
MAKE_PTRARG_CONVERT(uint16_t, int64_t)
MAKE_PTRARG_CONVERT(int16_t, int64_t)
MAKE_PTRARG_CONVERT(uint32_t, int64_t)
MAKE_PTRARG_CONVERT(int32_t, int64_t)
MAKE_PTRARG_CONVERT(char16_t, int64_t)
MAKE_PTRARG_CONVERT(char32_t, int64_t)
MAKE_PTRARG_CONVERT(float, double)
MAKE_PTRARG_DIRECT(long)
MAKE_PTRARG_DIRECT(unsigned long)
MAKE_PTRARG_DIRECT(long long)
MAKE_PTRARG_DIRECT(unsigned long long)
MAKE_PTRARG_DIRECT(double)
MAKE_PTRARG_DIRECT(String)
MAKE_PTRARG_DIRECT(StringName)
MAKE_PTRARG_DIRECT(NodePath)
MAKE_PTRARG_DIRECT(::RID)
MAKE_PTRARG_DIRECT(Rect2)
MAKE_PTRARG_DIRECT(Rect2i)
MAKE_PTRARG_DIRECT(Transform2D)
MAKE_PTRARG_DIRECT(Vector2)
MAKE_PTRARG_DIRECT(Vector2i)
MAKE_PTRARG_DIRECT(Quaternion)
MAKE_PTRARG_DIRECT(Projection)
MAKE_PTRARG_DIRECT(Array)
MAKE_PTRARG_DIRECT(Dictionary)
MAKE_PTRARG_DIRECT(Callable)
MAKE_PTRARG_DIRECT(Signal)
MAKE_PTRARG_DIRECT(PackedByteArray)
MAKE_PTRARG_DIRECT(PackedInt32Array)
MAKE_PTRARG_DIRECT(PackedInt64Array)
MAKE_PTRARG_DIRECT(PackedFloat32Array)
MAKE_PTRARG_DIRECT(PackedFloat64Array)
MAKE_PTRARG_DIRECT(PackedStringArray)
MAKE_PTRARG_DIRECT(PackedVector2Array)
MAKE_PTRARG_DIRECT(PackedVector3Array)
MAKE_PTRARG_DIRECT(PackedColorArray)
MAKE_PTRARG_DIRECT(PackedVector4Array)
MAKE_PTRARG_BY_REFERENCE(::AABB)
MAKE_PTRARG_BY_REFERENCE(Basis)
MAKE_PTRARG_BY_REFERENCE(Color)
MAKE_PTRARG_BY_REFERENCE(Plane)
MAKE_PTRARG_BY_REFERENCE(Transform3D)
MAKE_PTRARG_BY_REFERENCE(Variant)
MAKE_PTRARG_BY_REFERENCE(Vector3)
MAKE_PTRARG_BY_REFERENCE(Vector3i)
MAKE_PTRARG_BY_REFERENCE(Vector4)
MAKE_PTRARG_BY_REFERENCE(Vector4i)

template <>
struct PtrToArg<Vector<Variant>> : VorelTypeInfo::Internal::PtrToArgVectorFromArray<Variant> {};

// Name lists travel as packed string arrays, element by element.
template <>
struct PtrToArg<Vector<StringName>> {
	_FORCE_INLINE_ static Vector<StringName> convert(const void *p_ptr) {
		const Vector<String> &strings = *reinterpret_cast<const Vector<String> *>(p_ptr);
		Vector<StringName> ret;
		ret.resize(strings.size());
		for (int i = 0; i < strings.size(); i++) {
			ret.write[i] = StringName(strings[i]);
		}
		return ret;
	}
	typedef Vector<String> EncodeT;
	_FORCE_INLINE_ static void encode(const Vector<StringName> &p_vec, void *p_ptr) {
		Vector<String> &strings = *reinterpret_cast<Vector<String> *>(p_ptr);
		strings.resize(p_vec.size());
		for (int i = 0; i < p_vec.size(); i++) {
			strings.write[i] = String(p_vec[i]);
		}
	}
};

#undef MAKE_PTRARG_CONVERT
#undef MAKE_PTRARG_DIRECT
#undef MAKE_PTRARG_BY_REFERENCE

// Enumerations and flag sets travel as 64-bit integers.
template <typename T>
struct PtrToArg<T, std::enable_if_t<std::is_enum_v<T>>> {
	_FORCE_INLINE_ static T convert(const void *p_ptr) {
		return enum_from_integer<T>(*reinterpret_cast<const int64_t *>(p_ptr));
	}
	typedef int64_t EncodeT;
	_FORCE_INLINE_ static void encode(T p_val, void *p_ptr) {
		*reinterpret_cast<int64_t *>(p_ptr) = static_cast<int64_t>(p_val);
	}
};

template <typename T>
struct PtrToArg<BitField<T>> {
	_FORCE_INLINE_ static BitField<T> convert(const void *p_ptr) {
		return BitField<T>(*reinterpret_cast<const int64_t *>(p_ptr));
	}
	typedef int64_t EncodeT;
	_FORCE_INLINE_ static void encode(BitField<T> p_val, void *p_ptr) {
		*reinterpret_cast<int64_t *>(p_ptr) = int64_t(p_val);
	}
};

template <>
struct PtrToArg<ObjectID> {
	_FORCE_INLINE_ static ObjectID convert(const void *p_ptr) {
		return ObjectID(*reinterpret_cast<const uint64_t *>(p_ptr));
	}
	typedef uint64_t EncodeT;
	_FORCE_INLINE_ static void encode(const ObjectID &p_val, void *p_ptr) {
		*reinterpret_cast<uint64_t *>(p_ptr) = (uint64_t)p_val;
	}
};

// Object pointers: the slot holds the pointer; a null slot reads as null.
template <typename T>
struct PtrToArg<T *, std::enable_if_t<std::is_base_of_v<Object, std::remove_cv_t<T>>>> {
	_FORCE_INLINE_ static T *convert(const void *p_ptr) {
		if (p_ptr == nullptr) {
			return nullptr;
		}
		return const_cast<T *>(*reinterpret_cast<T *const *>(p_ptr));
	}
	typedef Object *EncodeT;
	_FORCE_INLINE_ static void encode(T *p_var, void *p_ptr) {
		*reinterpret_cast<const void **>(p_ptr) = static_cast<const void *>(p_var);
	}
};

// Native pointers: the slot holds the raw pointer.
template <typename T>
struct PtrToArg<VLExtensionPtr<T>> {
	_FORCE_INLINE_ static VLExtensionPtr<T> convert(const void *p_ptr) {
		return VLExtensionPtr<T>(*reinterpret_cast<T *const *>(p_ptr));
	}
	typedef T *EncodeT;
	_FORCE_INLINE_ static void encode(VLExtensionPtr<T> p_val, void *p_ptr) {
		*reinterpret_cast<T **>(p_ptr) = p_val.data;
	}
};

template <typename T>
struct PtrToArg<VLExtensionConstPtr<T>> {
	_FORCE_INLINE_ static VLExtensionConstPtr<T> convert(const void *p_ptr) {
		return VLExtensionConstPtr<T>(*reinterpret_cast<const T *const *>(p_ptr));
	}
	typedef const T *EncodeT;
	_FORCE_INLINE_ static void encode(VLExtensionConstPtr<T> p_val, void *p_ptr) {
		*reinterpret_cast<const T **>(p_ptr) = p_val.data;
	}
};

// Typed arrays: the slot holds an Array.
template <typename T>
struct PtrToArg<TypedArray<T>> {
	_FORCE_INLINE_ static TypedArray<T> convert(const void *p_ptr) {
		return TypedArray<T>(*reinterpret_cast<const Array *>(p_ptr));
	}
	typedef Array EncodeT;
	_FORCE_INLINE_ static void encode(const TypedArray<T> &p_val, void *p_ptr) {
		*reinterpret_cast<Array *>(p_ptr) = p_val;
	}
};

// References: an argument slot holds a raw object pointer, a result slot a
// reference object.
template <typename T>
struct PtrToArg<Ref<T>> {
	_FORCE_INLINE_ static Ref<T> convert(const void *p_ptr) {
		if (p_ptr == nullptr) {
			return Ref<T>();
		}
		return Ref<T>(const_cast<T *>(*reinterpret_cast<T *const *>(p_ptr)));
	}
	typedef Ref<T> EncodeT;
	_FORCE_INLINE_ static void encode(const Ref<T> &p_val, void *p_ptr) {
		*reinterpret_cast<Ref<RefCounted> *>(p_ptr) = p_val;
	}
};

template <typename T>
struct PtrToArg<RequiredParam<T>> {
	_FORCE_INLINE_ static RequiredParam<T> convert(const void *p_ptr) {
		if (p_ptr == nullptr) {
			return RequiredParam<T>();
		}
		return RequiredParam<T>(const_cast<T *>(*reinterpret_cast<T *const *>(p_ptr)));
	}
	typedef T *EncodeT;
	_FORCE_INLINE_ static void encode(const RequiredParam<T> &p_val, void *p_ptr) {
		*reinterpret_cast<T **>(p_ptr) = p_val._internal_ptr_dont_use();
	}
};

template <typename T>
struct PtrToArg<RequiredResult<T>> {
	typedef typename RequiredResult<T>::element_type EncodeT;
	_FORCE_INLINE_ static RequiredResult<T> convert(const void *p_ptr) {
		if (p_ptr == nullptr) {
			return RequiredResult<T>();
		}
		if constexpr (std::is_base_of_v<RefCounted, T>) {
			return RequiredResult<T>(*reinterpret_cast<const Ref<T> *>(p_ptr));
		} else {
			return RequiredResult<T>(const_cast<T *>(*reinterpret_cast<T *const *>(p_ptr)));
		}
	}
	_FORCE_INLINE_ static void encode(const RequiredResult<T> &p_val, void *p_ptr) {
		if constexpr (std::is_base_of_v<RefCounted, T>) {
			*reinterpret_cast<Ref<RefCounted> *>(p_ptr) = p_val._internal_ptr_dont_use();
		} else {
			*reinterpret_cast<T **>(p_ptr) = p_val._internal_ptr_dont_use();
		}
	}
};
