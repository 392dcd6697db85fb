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

// The binder functions: checked, validated and pointer calls of member and
// free functions, shared by the method binds, the method-pointer callables and
// the built-in tables.
//
// Checked calls read each argument with a strict convertibility test and the
// class test of object pointers, in parameter order; a failing argument is
// recorded (the last one wins) and the function still runs with the converted
// values.

namespace VorelBinderInternal {

template <typename T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

template <typename P>
_FORCE_INLINE_ bool arg_passes(const Variant &p_arg) {
	return Variant::can_convert_strict(p_arg.get_type(), GetTypeInfo<Bare<P>>::VARIANT_TYPE) && VariantObjectClassChecker<P>::check(p_arg);
}

template <typename P>
_FORCE_INLINE_ decltype(auto) arg_cast(const Variant &p_arg) {
	return VariantCaster<Bare<P>>::cast(p_arg);
}

template <typename... P, size_t... Is>
_FORCE_INLINE_ void check_args(const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
	r_error.error = Callable::CallError::CALL_OK;
	(
			(arg_passes<P>(*p_args[Is]) ? (void)0 : (void)(r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, r_error.argument = int(Is), r_error.expected = int(GetTypeInfo<Bare<P>>::VARIANT_TYPE))),
			...);
}

// Exact count: false (with the error set) when the count differs.
template <int N>
_FORCE_INLINE_ bool check_count(int p_argcount, Callable::CallError &r_error) {
	if ((uint32_t)p_argcount > (uint32_t)N) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error.expected = N;
		return false;
	}
	if (p_argcount < N) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = N;
		return false;
	}
	return true;
}

// Fills r_args with the given arguments and the defaults of the last
// parameters; false (with the error set) when the count does not fit.
template <int N>
_FORCE_INLINE_ bool assemble_args(const Variant **p_args, int p_argcount, const Vector<Variant> &p_defs, const Variant **r_args, Callable::CallError &r_error) {
	if ((uint32_t)p_argcount > (uint32_t)N) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error.expected = N;
		return false;
	}
	const int dvs = p_defs.size();
	const int missing = N - p_argcount;
	if (missing > dvs) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = N;
		return false;
	}
	for (int i = 0; i < N; i++) {
		r_args[i] = i < p_argcount ? p_args[i] : &p_defs[i - N + dvs];
	}
	return true;
}

template <typename R>
_FORCE_INLINE_ Variant result_to_variant(const R &p_value) {
	return VariantInternal::make(p_value);
}

} // namespace VorelBinderInternal

// Steps after assembly: check each argument, then call.

template <typename T, typename... P, size_t... Is>
void call_with_variant_args_helper(T *p_instance, void (T::*p_method)(P...), const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
	VorelBinderInternal::check_args<P...>(p_args, r_error, std::index_sequence<Is...>{});
	(p_instance->*p_method)(VorelBinderInternal::arg_cast<P>(*p_args[Is])...);
	(void)p_args;
}

template <typename T, typename... P, size_t... Is>
void call_with_variant_argsc_helper(T *p_instance, void (T::*p_method)(P...) const, const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
	VorelBinderInternal::check_args<P...>(p_args, r_error, std::index_sequence<Is...>{});
	(p_instance->*p_method)(VorelBinderInternal::arg_cast<P>(*p_args[Is])...);
	(void)p_args;
}

template <typename T, typename R, typename... P, size_t... Is>
void call_with_variant_args_ret_helper(T *p_instance, R (T::*p_method)(P...), const Variant **p_args, Variant &r_ret, Callable::CallError &r_error, std::index_sequence<Is...>) {
	VorelBinderInternal::check_args<P...>(p_args, r_error, std::index_sequence<Is...>{});
	r_ret = VorelBinderInternal::result_to_variant<R>((p_instance->*p_method)(VorelBinderInternal::arg_cast<P>(*p_args[Is])...));
	(void)p_args;
}

template <typename T, typename R, typename... P, size_t... Is>
void call_with_variant_args_retc_helper(T *p_instance, R (T::*p_method)(P...) const, const Variant **p_args, Variant &r_ret, Callable::CallError &r_error, std::index_sequence<Is...>) {
	VorelBinderInternal::check_args<P...>(p_args, r_error, std::index_sequence<Is...>{});
	r_ret = VorelBinderInternal::result_to_variant<R>((p_instance->*p_method)(VorelBinderInternal::arg_cast<P>(*p_args[Is])...));
	(void)p_args;
}

template <typename... P, size_t... Is>
void call_with_variant_args_static(void (*p_method)(P...), const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
	VorelBinderInternal::check_args<P...>(p_args, r_error, std::index_sequence<Is...>{});
	p_method(VorelBinderInternal::arg_cast<P>(*p_args[Is])...);
	(void)p_args;
}

template <typename R, typename... P, size_t... Is>
void call_with_variant_args_static_ret(R (*p_method)(P...), const Variant **p_args, Variant &r_ret, Callable::CallError &r_error, std::index_sequence<Is...>) {
	VorelBinderInternal::check_args<P...>(p_args, r_error, std::index_sequence<Is...>{});
	r_ret = VorelBinderInternal::result_to_variant<R>(p_method(VorelBinderInternal::arg_cast<P>(*p_args[Is])...));
	(void)p_args;
}

// Exact argument count (method-pointer callables).

template <typename T, typename... P>
void call_with_variant_args(T *p_instance, void (T::*p_method)(P...), const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (VorelBinderInternal::check_count<sizeof...(P)>(p_argcount, r_error)) {
		call_with_variant_args_helper(p_instance, p_method, p_args, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename T, typename... P>
void call_with_variant_argsc(T *p_instance, void (T::*p_method)(P...) const, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (VorelBinderInternal::check_count<sizeof...(P)>(p_argcount, r_error)) {
		call_with_variant_argsc_helper(p_instance, p_method, p_args, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename T, typename R, typename... P>
void call_with_variant_args_ret(T *p_instance, R (T::*p_method)(P...), const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	if (VorelBinderInternal::check_count<sizeof...(P)>(p_argcount, r_error)) {
		call_with_variant_args_ret_helper(p_instance, p_method, p_args, r_ret, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename T, typename R, typename... P>
void call_with_variant_args_retc(T *p_instance, R (T::*p_method)(P...) const, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	if (VorelBinderInternal::check_count<sizeof...(P)>(p_argcount, r_error)) {
		call_with_variant_args_retc_helper(p_instance, p_method, p_args, r_ret, r_error, std::index_sequence_for<P...>{});
	}
}

// Default values fill the last parameters (method binds).

template <typename T, typename... P>
void call_with_variant_args_dv(T *p_instance, void (T::*p_method)(P...), const Variant **p_args, int p_argcount, Callable::CallError &r_error, const Vector<Variant> &p_defvals) {
	const Variant *args[sizeof...(P) + 1];
	if (VorelBinderInternal::assemble_args<sizeof...(P)>(p_args, p_argcount, p_defvals, args, r_error)) {
		call_with_variant_args_helper(p_instance, p_method, args, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename T, typename... P>
void call_with_variant_argsc_dv(T *p_instance, void (T::*p_method)(P...) const, const Variant **p_args, int p_argcount, Callable::CallError &r_error, const Vector<Variant> &p_defvals) {
	const Variant *args[sizeof...(P) + 1];
	if (VorelBinderInternal::assemble_args<sizeof...(P)>(p_args, p_argcount, p_defvals, args, r_error)) {
		call_with_variant_argsc_helper(p_instance, p_method, args, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename T, typename R, typename... P>
void call_with_variant_args_ret_dv(T *p_instance, R (T::*p_method)(P...), const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error, const Vector<Variant> &p_defvals) {
	const Variant *args[sizeof...(P) + 1];
	if (VorelBinderInternal::assemble_args<sizeof...(P)>(p_args, p_argcount, p_defvals, args, r_error)) {
		call_with_variant_args_ret_helper(p_instance, p_method, args, r_ret, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename T, typename R, typename... P>
void call_with_variant_args_retc_dv(T *p_instance, R (T::*p_method)(P...) const, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error, const Vector<Variant> &p_defvals) {
	const Variant *args[sizeof...(P) + 1];
	if (VorelBinderInternal::assemble_args<sizeof...(P)>(p_args, p_argcount, p_defvals, args, r_error)) {
		call_with_variant_args_retc_helper(p_instance, p_method, args, r_ret, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename... P>
void call_with_variant_args_static_dv(void (*p_method)(P...), const Variant **p_args, int p_argcount, Callable::CallError &r_error, const Vector<Variant> &p_defvals) {
	const Variant *args[sizeof...(P) + 1];
	if (VorelBinderInternal::assemble_args<sizeof...(P)>(p_args, p_argcount, p_defvals, args, r_error)) {
		call_with_variant_args_static(p_method, args, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename R, typename... P>
void call_with_variant_args_static_ret_dv(R (*p_method)(P...), const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error, const Vector<Variant> &p_defvals) {
	const Variant *args[sizeof...(P) + 1];
	if (VorelBinderInternal::assemble_args<sizeof...(P)>(p_args, p_argcount, p_defvals, args, r_error)) {
		call_with_variant_args_static_ret(p_method, args, r_ret, r_error, std::index_sequence_for<P...>{});
	}
}

// Validated calls: the arguments already hold the parameter types.

template <typename T, typename... P, size_t... Is>
void _call_with_validated_args(T *p_instance, void (T::*p_method)(P...), const Variant **p_args, std::index_sequence<Is...>) {
	(p_instance->*p_method)(VorelBinderInternal::arg_cast<P>(*p_args[Is])...);
	(void)p_args;
}

template <typename T, typename... P>
void call_with_validated_object_instance_args(T *p_instance, void (T::*p_method)(P...), const Variant **p_args) {
	_call_with_validated_args(p_instance, p_method, p_args, std::index_sequence_for<P...>{});
}

template <typename T, typename... P, size_t... Is>
void _call_with_validated_argsc(T *p_instance, void (T::*p_method)(P...) const, const Variant **p_args, std::index_sequence<Is...>) {
	(p_instance->*p_method)(VorelBinderInternal::arg_cast<P>(*p_args[Is])...);
	(void)p_args;
}

template <typename T, typename... P>
void call_with_validated_object_instance_argsc(T *p_instance, void (T::*p_method)(P...) const, const Variant **p_args) {
	_call_with_validated_argsc(p_instance, p_method, p_args, std::index_sequence_for<P...>{});
}

template <typename T, typename R, typename... P, size_t... Is>
void _call_with_validated_args_ret(T *p_instance, R (T::*p_method)(P...), const Variant **p_args, Variant *r_ret, std::index_sequence<Is...>) {
	*r_ret = VorelBinderInternal::result_to_variant<R>((p_instance->*p_method)(VorelBinderInternal::arg_cast<P>(*p_args[Is])...));
	(void)p_args;
}

template <typename T, typename R, typename... P>
void call_with_validated_object_instance_args_ret(T *p_instance, R (T::*p_method)(P...), const Variant **p_args, Variant *r_ret) {
	_call_with_validated_args_ret(p_instance, p_method, p_args, r_ret, std::index_sequence_for<P...>{});
}

template <typename T, typename R, typename... P, size_t... Is>
void _call_with_validated_args_retc(T *p_instance, R (T::*p_method)(P...) const, const Variant **p_args, Variant *r_ret, std::index_sequence<Is...>) {
	*r_ret = VorelBinderInternal::result_to_variant<R>((p_instance->*p_method)(VorelBinderInternal::arg_cast<P>(*p_args[Is])...));
	(void)p_args;
}

template <typename T, typename R, typename... P>
void call_with_validated_object_instance_args_retc(T *p_instance, R (T::*p_method)(P...) const, const Variant **p_args, Variant *r_ret) {
	_call_with_validated_args_retc(p_instance, p_method, p_args, r_ret, std::index_sequence_for<P...>{});
}

template <typename... P, size_t... Is>
void _call_with_validated_static(void (*p_method)(P...), const Variant **p_args, std::index_sequence<Is...>) {
	p_method(VorelBinderInternal::arg_cast<P>(*p_args[Is])...);
	(void)p_args;
}

template <typename... P>
void call_with_validated_variant_args_static_method(void (*p_method)(P...), const Variant **p_args) {
	_call_with_validated_static(p_method, p_args, std::index_sequence_for<P...>{});
}

template <typename R, typename... P, size_t... Is>
void _call_with_validated_static_ret(R (*p_method)(P...), const Variant **p_args, Variant *r_ret, std::index_sequence<Is...>) {
	*r_ret = VorelBinderInternal::result_to_variant<R>(p_method(VorelBinderInternal::arg_cast<P>(*p_args[Is])...));
	(void)p_args;
}

template <typename R, typename... P>
void call_with_validated_variant_args_static_method_ret(R (*p_method)(P...), const Variant **p_args, Variant *r_ret) {
	_call_with_validated_static_ret(p_method, p_args, r_ret, std::index_sequence_for<P...>{});
}

// Pointer calls: arguments and result in pointer-call storage.

template <typename T, typename... P, size_t... Is>
void _call_with_ptr_args(T *p_instance, void (T::*p_method)(P...), const void **p_args, std::index_sequence<Is...>) {
	(p_instance->*p_method)(PtrToArg<VorelBinderInternal::Bare<P>>::convert(p_args[Is])...);
	(void)p_args;
}

template <typename T, typename... P>
void call_with_ptr_args(T *p_instance, void (T::*p_method)(P...), const void **p_args) {
	_call_with_ptr_args(p_instance, p_method, p_args, std::index_sequence_for<P...>{});
}

template <typename T, typename... P, size_t... Is>
void _call_with_ptr_argsc(T *p_instance, void (T::*p_method)(P...) const, const void **p_args, std::index_sequence<Is...>) {
	(p_instance->*p_method)(PtrToArg<VorelBinderInternal::Bare<P>>::convert(p_args[Is])...);
	(void)p_args;
}

template <typename T, typename... P>
void call_with_ptr_argsc(T *p_instance, void (T::*p_method)(P...) const, const void **p_args) {
	_call_with_ptr_argsc(p_instance, p_method, p_args, std::index_sequence_for<P...>{});
}

template <typename T, typename R, typename... P, size_t... Is>
void _call_with_ptr_args_ret(T *p_instance, R (T::*p_method)(P...), const void **p_args, void *r_ret, std::index_sequence<Is...>) {
	PtrToArg<VorelBinderInternal::Bare<R>>::encode((p_instance->*p_method)(PtrToArg<VorelBinderInternal::Bare<P>>::convert(p_args[Is])...), r_ret);
	(void)p_args;
}

template <typename T, typename R, typename... P>
void call_with_ptr_args_ret(T *p_instance, R (T::*p_method)(P...), const void **p_args, void *r_ret) {
	_call_with_ptr_args_ret(p_instance, p_method, p_args, r_ret, std::index_sequence_for<P...>{});
}

template <typename T, typename R, typename... P, size_t... Is>
void _call_with_ptr_args_retc(T *p_instance, R (T::*p_method)(P...) const, const void **p_args, void *r_ret, std::index_sequence<Is...>) {
	PtrToArg<VorelBinderInternal::Bare<R>>::encode((p_instance->*p_method)(PtrToArg<VorelBinderInternal::Bare<P>>::convert(p_args[Is])...), r_ret);
	(void)p_args;
}

template <typename T, typename R, typename... P>
void call_with_ptr_args_retc(T *p_instance, R (T::*p_method)(P...) const, const void **p_args, void *r_ret) {
	_call_with_ptr_args_retc(p_instance, p_method, p_args, r_ret, std::index_sequence_for<P...>{});
}

template <typename... P, size_t... Is>
void _call_with_ptr_args_static(void (*p_method)(P...), const void **p_args, std::index_sequence<Is...>) {
	p_method(PtrToArg<VorelBinderInternal::Bare<P>>::convert(p_args[Is])...);
	(void)p_args;
}

template <typename... P>
void call_with_ptr_args_static_method(void (*p_method)(P...), const void **p_args) {
	_call_with_ptr_args_static(p_method, p_args, std::index_sequence_for<P...>{});
}

template <typename R, typename... P, size_t... Is>
void _call_with_ptr_args_static_ret(R (*p_method)(P...), const void **p_args, void *r_ret, std::index_sequence<Is...>) {
	PtrToArg<VorelBinderInternal::Bare<R>>::encode(p_method(PtrToArg<VorelBinderInternal::Bare<P>>::convert(p_args[Is])...), r_ret);
	(void)p_args;
}

template <typename R, typename... P>
void call_with_ptr_args_static_method_ret(R (*p_method)(P...), const void **p_args, void *r_ret) {
	_call_with_ptr_args_static_ret(p_method, p_args, r_ret, std::index_sequence_for<P...>{});
}

// Free functions whose first parameter is the instance (methods of value
// types): checked calls with defaults, and the pointer form.

template <typename T, typename... P, size_t... Is>
void _call_with_variant_args_static_instance(T *p_instance, void (*p_method)(T *, P...), const Variant **p_args, Callable::CallError &r_error, std::index_sequence<Is...>) {
	VorelBinderInternal::check_args<P...>(p_args, r_error, std::index_sequence<Is...>{});
	p_method(p_instance, VorelBinderInternal::arg_cast<P>(*p_args[Is])...);
	(void)p_args;
}

template <typename T, typename... P>
void call_with_variant_args_static_helper_dv(T *p_instance, void (*p_method)(T *, P...), const Variant **p_args, int p_argcount, const Vector<Variant> &p_defvals, Callable::CallError &r_error) {
	const Variant *args[sizeof...(P) + 1];
	if (VorelBinderInternal::assemble_args<sizeof...(P)>(p_args, p_argcount, p_defvals, args, r_error)) {
		_call_with_variant_args_static_instance(p_instance, p_method, args, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename T, typename R, typename... P, size_t... Is>
void _call_with_variant_args_retc_static_instance(T *p_instance, R (*p_method)(T *, P...), const Variant **p_args, Variant &r_ret, Callable::CallError &r_error, std::index_sequence<Is...>) {
	VorelBinderInternal::check_args<P...>(p_args, r_error, std::index_sequence<Is...>{});
	r_ret = VorelBinderInternal::result_to_variant<R>(p_method(p_instance, VorelBinderInternal::arg_cast<P>(*p_args[Is])...));
	(void)p_args;
}

template <typename T, typename R, typename... P>
void call_with_variant_args_retc_static_helper_dv(T *p_instance, R (*p_method)(T *, P...), const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error) {
	const Variant *args[sizeof...(P) + 1];
	if (VorelBinderInternal::assemble_args<sizeof...(P)>(p_args, p_argcount, p_defvals, args, r_error)) {
		_call_with_variant_args_retc_static_instance(p_instance, p_method, args, r_ret, r_error, std::index_sequence_for<P...>{});
	}
}

template <typename T, typename R, typename... P, size_t... Is>
void _call_with_ptr_args_static_retc(T *p_instance, R (*p_method)(T *, P...), const void **p_args, void *r_ret, std::index_sequence<Is...>) {
	PtrToArg<VorelBinderInternal::Bare<R>>::encode(p_method(p_instance, PtrToArg<VorelBinderInternal::Bare<P>>::convert(p_args[Is])...), r_ret);
	(void)p_args;
}

template <typename T, typename R, typename... P>
void call_with_ptr_args_static_retc(T *p_instance, R (*p_method)(T *, P...), const void **p_args, void *r_ret) {
	_call_with_ptr_args_static_retc(p_instance, p_method, p_args, r_ret, std::index_sequence_for<P...>{});
}
