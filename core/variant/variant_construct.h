#pragma once

#include "core/templates/local_vector.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"
#include "core/variant/variant_op.h"

#include <utility>

// One registered constructor of a built-in type.
struct VariantConstructData {
	void (*construct)(Variant &r_base, const Variant **p_args, Callable::CallError &r_error) = nullptr;
	Variant::ValidatedConstructor validated_construct = nullptr;
	Variant::PTRConstructor ptr_construct = nullptr;
	Variant::Type (*get_argument_type)(int) = nullptr;
	int argument_count = 0;
	Vector<String> arg_names;
};

// call_get_argument_type comes from type_info.h.

// Places a new native value in raw storage (bool as one byte).
template <typename T>
_FORCE_INLINE_ void variant_ptr_place(void *p_base, const T &p_value) {
	if constexpr (std::is_same_v<T, bool>) {
		*reinterpret_cast<uint8_t *>(p_base) = p_value ? 1 : 0;
	} else {
		memnew_placement(p_base, T(p_value));
	}
}

// T built from the converted arguments P... through T's own constructor.
template <typename T, typename... P>
class VariantConstructor {
	template <size_t... Is>
	static _FORCE_INLINE_ T _build_checked(const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
		return T(VariantCasterAndValidate<P>::cast(p_args, Is, r_error)...);
	}
	template <size_t... Is>
	static _FORCE_INLINE_ T _build_validated(const Variant **p_args, std::index_sequence<Is...>) {
		return T(VariantInternalAccessor<P>::get(p_args[Is])...);
	}
	template <size_t... Is>
	static _FORCE_INLINE_ T _build_ptr(const void **p_args, std::index_sequence<Is...>) {
		return T(_OpPtr<P>::convert(p_args[Is])...);
	}

public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		VariantTypeChanger<T>::change(&r_ret);
		VariantInternalAccessor<T>::set(&r_ret, _build_checked(p_args, r_error, std::index_sequence_for<P...>{}));
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantTypeChanger<T>::change(r_ret);
		VariantInternalAccessor<T>::set(r_ret, _build_validated(p_args, std::index_sequence_for<P...>{}));
	}
	static void ptr_construct(void *base, const void **p_args) {
		variant_ptr_place<T>(base, _build_ptr(p_args, std::index_sequence_for<P...>{}));
	}
	static int get_argument_count() { return sizeof...(P); }
	static Variant::Type get_argument_type(int p_arg) { return call_get_argument_type<P...>(p_arg); }
	static Variant::Type get_base_type() { return GetTypeInfo<T>::VARIANT_TYPE; }
};

template <typename T>
class VariantConstructNoArgs {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		VariantTypeChanger<T>::change_and_reset(&r_ret);
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantTypeChanger<T>::change_and_reset(r_ret);
	}
	static void ptr_construct(void *base, const void **p_args) {
		variant_ptr_place<T>(base, T());
	}
	static int get_argument_count() { return 0; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::NIL; }
	static Variant::Type get_base_type() { return GetTypeInfo<T>::VARIANT_TYPE; }
};

class VariantConstructNoArgsNil {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		VariantInternal::clear(&r_ret);
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantInternal::clear(r_ret);
	}
	static void ptr_construct(void *base, const void **p_args) {
		ERR_FAIL_MSG("Cannot ptrcall nil constructor");
	}
	static int get_argument_count() { return 0; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::NIL; }
	static Variant::Type get_base_type() { return Variant::NIL; }
};

class VariantConstructorNil {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != Variant::NIL) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::NIL;
			return;
		}
		r_error.error = Callable::CallError::CALL_OK;
		VariantInternal::clear(&r_ret);
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantInternal::clear(r_ret);
	}
	static void ptr_construct(void *base, const void **p_args) {
		memnew_placement(base, Variant());
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::NIL; }
	static Variant::Type get_base_type() { return Variant::NIL; }
};

// An INT or FLOAT parsed from a String or StringName.
template <typename T>
class VariantConstructorFromString {
	static _FORCE_INLINE_ void _parse(Variant &r_ret, const String &p_text) {
		VariantTypeChanger<T>::change(&r_ret);
		if (r_ret.get_type() == Variant::INT) {
			r_ret = Variant(p_text.to_int());
		} else if (r_ret.get_type() == Variant::FLOAT) {
			r_ret = Variant(p_text.to_float());
		}
	}

public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		if (!p_args[0]->is_string()) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::STRING;
			return;
		}
		_parse(r_ret, p_args[0]->operator String());
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		_parse(*r_ret, *VariantInternal::get_string(p_args[0]));
	}
	static void ptr_construct(void *base, const void **p_args) {
		const String &text = *reinterpret_cast<const String *>(p_args[0]);
		if constexpr (std::is_same_v<T, int64_t>) {
			variant_ptr_place<T>(base, text.to_int());
		} else {
			variant_ptr_place<T>(base, text.to_float());
		}
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::STRING; }
	static Variant::Type get_base_type() { return GetTypeInfo<T>::VARIANT_TYPE; }
};

// An Array of the elements of a packed array T.
template <typename T>
class VariantConstructorToArray {
	static _FORCE_INLINE_ Array _build(const T &p_src) {
		Array dst;
		dst.resize(p_src.size());
		for (int i = 0; i < p_src.size(); i++) {
			dst[i] = Variant(p_src[i]);
		}
		return dst;
	}

public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != GetTypeInfo<T>::VARIANT_TYPE) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = GetTypeInfo<T>::VARIANT_TYPE;
			return;
		}
		r_ret = _build(VariantInternalAccessor<T>::get(p_args[0]));
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		*r_ret = _build(VariantInternalAccessor<T>::get(p_args[0]));
	}
	static void ptr_construct(void *base, const void **p_args) {
		memnew_placement(base, Array(_build(*reinterpret_cast<const T *>(p_args[0]))));
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int p_arg) { return GetTypeInfo<T>::VARIANT_TYPE; }
	static Variant::Type get_base_type() { return Variant::ARRAY; }
};

// A packed array T of the converted elements of an Array.
template <typename T>
class VariantConstructorFromArray {
	static _FORCE_INLINE_ T _build(const Array &p_src) {
		T dst;
		dst.resize(p_src.size());
		using E = std::remove_cv_t<std::remove_reference_t<decltype(dst[0])>>;
		for (int i = 0; i < p_src.size(); i++) {
			dst.write[i] = p_src[i].operator E();
		}
		return dst;
	}

public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != Variant::ARRAY) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::ARRAY;
			return;
		}
		VariantTypeChanger<T>::change(&r_ret);
		*VariantInternal::get_opaque_packed<T>(&r_ret) = _build(*VariantInternal::get_array(p_args[0]));
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantTypeChanger<T>::change(r_ret);
		*VariantInternal::get_opaque_packed<T>(r_ret) = _build(*VariantInternal::get_array(p_args[0]));
	}
	static void ptr_construct(void *base, const void **p_args) {
		memnew_placement(base, T(_build(*reinterpret_cast<const Array *>(p_args[0]))));
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::ARRAY; }
	static Variant::Type get_base_type() { return GetTypeInfo<T>::VARIANT_TYPE; }
};

// Plane(normal) at distance 0.
class VariantConstructorPlaneNormal {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		VariantTypeChanger<Plane>::change(&r_ret);
		VariantInternalAccessor<Plane>::set(&r_ret, Plane(VariantCasterAndValidate<Vector3>::cast(p_args, 0, r_error), 0));
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantTypeChanger<Plane>::change(r_ret);
		VariantInternalAccessor<Plane>::set(r_ret, Plane(*VariantInternal::get_vector3(p_args[0]), 0));
	}
	static void ptr_construct(void *base, const void **p_args) {
		memnew_placement(base, Plane(_OpPtr<Vector3>::convert(p_args[0]), 0));
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::VECTOR3; }
	static Variant::Type get_base_type() { return Variant::PLANE; }
};

class VariantConstructNoArgsObject {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		VariantInternal::clear(&r_ret);
		VariantInternal::init_object(&r_ret);
		r_error.error = Callable::CallError::CALL_OK;
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantInternal::clear(r_ret);
		VariantInternal::init_object(r_ret);
	}
	static void ptr_construct(void *base, const void **p_args) {
		*reinterpret_cast<Object **>(base) = nullptr;
	}
	static int get_argument_count() { return 0; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::NIL; }
	static Variant::Type get_base_type() { return Variant::OBJECT; }
};

class VariantConstructorObject {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() == Variant::NIL) {
			VariantInternal::clear(&r_ret);
			VariantInternal::init_object(&r_ret);
			r_error.error = Callable::CallError::CALL_OK;
		} else if (p_args[0]->get_type() == Variant::OBJECT) {
			r_ret = *p_args[0];
			r_error.error = Callable::CallError::CALL_OK;
		} else {
			VariantInternal::clear(&r_ret);
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::OBJECT;
		}
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		*r_ret = *p_args[0];
	}
	static void ptr_construct(void *base, const void **p_args) {
		*reinterpret_cast<Object **>(base) = *reinterpret_cast<Object *const *>(p_args[0]);
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::OBJECT; }
	static Variant::Type get_base_type() { return Variant::OBJECT; }
};

class VariantConstructorNilObject {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != Variant::NIL) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::NIL;
		}
		VariantInternal::clear(&r_ret);
		VariantInternal::init_object(&r_ret);
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantInternal::clear(r_ret);
		VariantInternal::init_object(r_ret);
	}
	static void ptr_construct(void *base, const void **p_args) {
		*reinterpret_cast<Object **>(base) = nullptr;
	}
	static int get_argument_count() { return 1; }
	static Variant::Type get_argument_type(int p_arg) { return Variant::NIL; }
	static Variant::Type get_base_type() { return Variant::OBJECT; }
};

// Callable or Signal from an object (or nil) and a method or signal name.
template <typename T>
class VariantConstructorObjectAndName {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		ObjectID object_id;
		if (p_args[0]->get_type() == Variant::OBJECT) {
			object_id = VariantInternal::get_object_id(p_args[0]);
		} else if (p_args[0]->get_type() != Variant::NIL) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::OBJECT;
			return;
		}
		StringName name;
		if (p_args[1]->get_type() == Variant::STRING_NAME) {
			name = *VariantInternal::get_string_name(p_args[1]);
		} else if (p_args[1]->get_type() == Variant::STRING) {
			name = StringName(*VariantInternal::get_string(p_args[1]));
		} else {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 1;
			r_error.expected = Variant::STRING_NAME;
			return;
		}
		r_ret = T(object_id, name);
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		VariantTypeChanger<T>::change(r_ret);
		VariantInternalAccessor<T>::set(r_ret, T(VariantInternal::get_object_id(p_args[0]), *VariantInternal::get_string_name(p_args[1])));
	}
	static void ptr_construct(void *base, const void **p_args) {
		memnew_placement(base, T(*reinterpret_cast<Object *const *>(p_args[0]), *reinterpret_cast<const StringName *>(p_args[1])));
	}
	static int get_argument_count() { return 2; }
	static Variant::Type get_argument_type(int p_arg) {
		return p_arg == 0 ? Variant::OBJECT : (p_arg == 1 ? Variant::STRING_NAME : Variant::NIL);
	}
	static Variant::Type get_base_type() { return GetTypeInfo<T>::VARIANT_TYPE; }
};

using VariantConstructorCallableArgs = VariantConstructorObjectAndName<Callable>;
using VariantConstructorSignalArgs = VariantConstructorObjectAndName<Signal>;

class VariantConstructorTypedArray {
public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		if (p_args[0]->get_type() != Variant::ARRAY) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::ARRAY;
			return;
		}
		if (p_args[1]->get_type() != Variant::INT) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 1;
			r_error.expected = Variant::INT;
			return;
		}
		if (!p_args[2]->is_string()) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 2;
			r_error.expected = Variant::STRING_NAME;
			return;
		}
		const Array &base = *VariantInternal::get_array(p_args[0]);
		uint32_t type = uint32_t(*VariantInternal::get_int(p_args[1]));
		r_ret = Array(base, type, StringName(p_args[2]->operator String()), *p_args[3]);
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		*r_ret = Array(*VariantInternal::get_array(p_args[0]), uint32_t(*VariantInternal::get_int(p_args[1])), *VariantInternal::get_string_name(p_args[2]), *p_args[3]);
	}
	static void ptr_construct(void *base, const void **p_args) {
		memnew_placement(base, Array(*reinterpret_cast<const Array *>(p_args[0]), uint32_t(*reinterpret_cast<const int64_t *>(p_args[1])), *reinterpret_cast<const StringName *>(p_args[2]), *reinterpret_cast<const Variant *>(p_args[3])));
	}
	static int get_argument_count() { return 4; }
	static Variant::Type get_argument_type(int p_arg) {
		static const Variant::Type types[4] = { Variant::ARRAY, Variant::INT, Variant::STRING_NAME, Variant::NIL };
		return (p_arg >= 0 && p_arg < 4) ? types[p_arg] : Variant::NIL;
	}
	static Variant::Type get_base_type() { return Variant::ARRAY; }
};

class VariantConstructorTypedDictionary {
	static _FORCE_INLINE_ bool _check(const Variant **p_args, int p_index, Variant::Type p_type, Callable::CallError &r_error) {
		if (p_args[p_index]->get_type() == p_type) {
			return true;
		}
		r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
		r_error.argument = p_index;
		r_error.expected = p_type;
		return false;
	}

public:
	static void construct(Variant &r_ret, const Variant **p_args, Callable::CallError &r_error) {
		if (!_check(p_args, 0, Variant::DICTIONARY, r_error) || !_check(p_args, 1, Variant::INT, r_error) || !_check(p_args, 2, Variant::STRING_NAME, r_error) ||
				!_check(p_args, 4, Variant::INT, r_error) || !_check(p_args, 5, Variant::STRING_NAME, r_error)) {
			return;
		}
		validated_construct(&r_ret, p_args);
	}
	static void validated_construct(Variant *r_ret, const Variant **p_args) {
		*r_ret = Dictionary(*VariantInternal::get_dictionary(p_args[0]),
				uint32_t(*VariantInternal::get_int(p_args[1])), *VariantInternal::get_string_name(p_args[2]), *p_args[3],
				uint32_t(*VariantInternal::get_int(p_args[4])), *VariantInternal::get_string_name(p_args[5]), *p_args[6]);
	}
	static void ptr_construct(void *base, const void **p_args) {
		memnew_placement(base, Dictionary(*reinterpret_cast<const Dictionary *>(p_args[0]),
									   uint32_t(*reinterpret_cast<const int64_t *>(p_args[1])), *reinterpret_cast<const StringName *>(p_args[2]), *reinterpret_cast<const Variant *>(p_args[3]),
									   uint32_t(*reinterpret_cast<const int64_t *>(p_args[4])), *reinterpret_cast<const StringName *>(p_args[5]), *reinterpret_cast<const Variant *>(p_args[6])));
	}
	static int get_argument_count() { return 7; }
	static Variant::Type get_argument_type(int p_arg) {
		static const Variant::Type types[7] = { Variant::DICTIONARY, Variant::INT, Variant::STRING_NAME, Variant::NIL, Variant::INT, Variant::STRING_NAME, Variant::NIL };
		return (p_arg >= 0 && p_arg < 7) ? types[p_arg] : Variant::NIL;
	}
	static Variant::Type get_base_type() { return Variant::DICTIONARY; }
};

extern LocalVector<VariantConstructData> construct_data[Variant::VARIANT_MAX];

template <typename T>
void add_constructor(const Vector<String> &arg_names) {
	ERR_FAIL_COND_MSG(arg_names.size() != T::get_argument_count(), vformat("Argument names size mismatch for '%s'.", Variant::get_type_name(T::get_base_type())));

	VariantConstructData cd;
	cd.construct = T::construct;
	cd.validated_construct = T::validated_construct;
	cd.ptr_construct = T::ptr_construct;
	cd.get_argument_type = T::get_argument_type;
	cd.argument_count = T::get_argument_count();
	cd.arg_names = arg_names;
	construct_data[T::get_base_type()].push_back(cd);
}
