#pragma once

// Glue between native functions and the built-in method tables, shared by the
// files that fill the tables (variant_call_*.cpp).

#include "core/object/object.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/local_vector.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"
#include "core/variant/variant_call.h"
#include "core/variant/variant_internal.h"

#include <climits>
#include <tuple>
#include <type_traits>
#include <utility>

typedef void (*VariantBuiltinCall)(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error);

// One built-in method of a value type.
struct VariantBuiltInMethodInfo {
	VariantBuiltinCall call = nullptr;
	VariantBuiltinValidatedCall validated_call = nullptr;
	VariantBuiltinPtrCall ptrcall = nullptr;
	Vector<Variant> default_arguments;
	Vector<String> argument_names;
	bool is_const = false;
	bool is_static = false;
	bool has_return_type = false;
	bool is_vararg = false;
	Variant::Type return_type = Variant::NIL;
	int32_t argument_count = 0;
	Variant::Type (*get_argument_type)(int p_arg) = nullptr;

	// The signature hash by which native extensions bind the method; names and defaults do not enter it.
	uint32_t get_hash() const {
		uint32_t hash = hash_murmur3_one_32(is_const, HASH_MURMUR3_SEED);
		hash = hash_murmur3_one_32(is_static, hash);
		hash = hash_murmur3_one_32(is_vararg, hash);
		hash = hash_murmur3_one_32(has_return_type, hash);
		if (has_return_type) {
			hash = hash_murmur3_one_32(return_type, hash);
		}
		hash = hash_murmur3_one_32(argument_count, hash);
		for (int i = 0; i < argument_count; i++) {
			hash = hash_murmur3_one_32(get_argument_type(i), hash);
		}
		return hash_fmix32(hash);
	}

	MethodInfo get_method_info(const StringName &p_name) const {
		MethodInfo mi;
		mi.name = p_name;
		if (has_return_type) {
			mi.return_value.type = return_type;
			if (mi.return_value.type == Variant::NIL) {
				mi.return_value.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
			}
		}
		if (is_const) {
			mi.flags |= METHOD_FLAG_CONST;
		}
		if (is_vararg) {
			mi.flags |= METHOD_FLAG_VARARG;
		}
		if (is_static) {
			mi.flags |= METHOD_FLAG_STATIC;
		}
		for (int i = 0; i < argument_count; i++) {
			PropertyInfo pi;
			pi.name = i < argument_names.size() ? argument_names[i] : String();
			pi.type = get_argument_type(i);
			if (pi.type == Variant::NIL) {
				pi.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
			}
			mi.arguments.push_back(pi);
		}
		mi.default_arguments = default_arguments;
		return mi;
	}
};

// What a table entry takes from its glue: the three call paths and the signature.
struct VariantBuiltInMethodGlue {
	VariantBuiltinCall call = nullptr;
	VariantBuiltinValidatedCall validated_call = nullptr;
	VariantBuiltinPtrCall ptrcall = nullptr;
	Variant::Type (*get_argument_type)(int p_arg) = nullptr;
	Variant::Type base_type = Variant::NIL;
	Variant::Type return_type = Variant::NIL;
	int32_t argument_count = 0;
	bool is_const = false;
	bool is_static = false;
	bool is_vararg = false;
	bool has_return_type = false;
};

// Adds an entry to the table of its base type; a compatibility entry is kept beside
// the current method of that name, which must exist.
void variant_call_add_method(const VariantBuiltInMethodGlue &p_glue, const StringName &p_name, const Vector<String> &p_argnames, const Vector<Variant> &p_def_args, bool p_compat);

// The parts of the tables, called in this order.
void variant_call_register_string_methods();
void variant_call_register_string_convert_methods();
void variant_call_register_vector2_methods();
void variant_call_register_vector3_methods();
void variant_call_register_misc_methods();
void variant_call_register_transform_methods();
void variant_call_register_array_methods();
void variant_call_register_byte_array_methods();
void variant_call_register_packed_methods();
void variant_call_register_packed_vector_methods();
void variant_call_register_byte_array_own_methods();

template <typename T>
using _Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Native argument and result slots of pointer calls: integers of every width travel as 64-bit integers,
// floats as 64-bit floats, booleans as one byte, everything else as the native value itself.
template <typename T>
struct _PtrSlot {
	using B = _Bare<T>;
	static decltype(auto) read(const void *p_slot) {
		if constexpr (std::is_same_v<B, bool>) {
			return *reinterpret_cast<const uint8_t *>(p_slot) != 0;
		} else if constexpr (std::is_enum_v<B>) {
			return enum_from_integer<B>(*reinterpret_cast<const int64_t *>(p_slot));
		} else if constexpr (std::is_integral_v<B>) {
			return B(*reinterpret_cast<const int64_t *>(p_slot));
		} else if constexpr (std::is_floating_point_v<B>) {
			return B(*reinterpret_cast<const double *>(p_slot));
		} else {
			return (*reinterpret_cast<const B *>(p_slot));
		}
	}
	static void write(void *p_slot, const B &p_value) {
		if constexpr (std::is_same_v<B, bool>) {
			*reinterpret_cast<uint8_t *>(p_slot) = p_value ? 1 : 0;
		} else if constexpr (std::is_enum_v<B> || std::is_integral_v<B>) {
			*reinterpret_cast<int64_t *>(p_slot) = int64_t(p_value);
		} else if constexpr (std::is_floating_point_v<B>) {
			*reinterpret_cast<double *>(p_slot) = double(p_value);
		} else {
			*reinterpret_cast<B *>(p_slot) = p_value;
		}
	}
};

// Payload access of validated calls: integers of every width live in the 64-bit integer payload,
// floats in the 64-bit float payload; other types are read in place.
template <typename T>
struct _ValidatedSlot {
	using B = _Bare<T>;
	static _FORCE_INLINE_ decltype(auto) read(const Variant *p_value) {
		if constexpr (std::is_same_v<B, bool>) {
			return *VariantInternal::get_bool(p_value);
		} else if constexpr (std::is_enum_v<B>) {
			return enum_from_integer<B>(*VariantInternal::get_int(p_value));
		} else if constexpr (std::is_integral_v<B>) {
			return B(*VariantInternal::get_int(p_value));
		} else if constexpr (std::is_floating_point_v<B>) {
			return B(*VariantInternal::get_float(p_value));
		} else {
			return VariantInternalAccessor<B>::get(p_value);
		}
	}
	static _FORCE_INLINE_ void write(Variant *r_value, const B &p_value) {
		if constexpr (std::is_same_v<B, bool>) {
			*VariantInternal::get_bool(r_value) = p_value;
		} else if constexpr (std::is_enum_v<B> || std::is_integral_v<B>) {
			*VariantInternal::get_int(r_value) = int64_t(p_value);
		} else if constexpr (std::is_floating_point_v<B>) {
			*VariantInternal::get_float(r_value) = double(p_value);
		} else {
			VariantInternalAccessor<B>::set(r_value, p_value);
		}
	}
};

template <typename R>
static _FORCE_INLINE_ Variant::Type _type_of_result() {
	if constexpr (std::is_void_v<R>) {
		return Variant::NIL;
	} else {
		return GetTypeInfo<_Bare<R>>::VARIANT_TYPE;
	}
}

// Checks the count and fills missing arguments from the defaults, aligned to the end.
template <int N>
static _FORCE_INLINE_ bool _gather_args(const Variant **p_args, int p_argcount, const Vector<Variant> &p_defvals, const Variant **r_args, Callable::CallError &r_error) {
	if ((uint32_t)p_argcount > (uint32_t)N) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error.expected = N;
		return false;
	}
	const int missing = N - p_argcount;
	if (missing > p_defvals.size()) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = N;
		return false;
	}
	for (int i = 0; i < N; i++) {
		r_args[i] = i < p_argcount ? p_args[i] : &p_defvals[i - N + p_defvals.size()];
	}
	r_error.error = Callable::CallError::CALL_OK;
	return true;
}

// The three call paths over one binding. A binding names the native base (`Base`, void for none),
// the result `Ret`, the parameters `Args`, and `invoke(Base *, args...)`; `with_variant` and
// `with_native` hand the binding's base to a functor.
template <typename B>
struct BuiltinGlue {
	using R = typename B::Ret;
	using Args = typename B::Args;
	static constexpr int N = std::tuple_size_v<Args>;

	template <typename F, size_t... Is>
	static void _checked(Variant *p_base, const Variant **p_args, Variant &r_ret, Callable::CallError &r_error, std::index_sequence<Is...>) {
		// A braced list converts the arguments from the first to the last.
		std::tuple<decltype(VariantCasterAndValidate<std::tuple_element_t<Is, Args>>::cast(p_args, Is, r_error))...> converted{
			VariantCasterAndValidate<std::tuple_element_t<Is, Args>>::cast(p_args, Is, r_error)...
		};
		B::with_variant(p_base, [&](auto *p_native) {
			if constexpr (std::is_void_v<R>) {
				B::invoke(p_native, std::get<Is>(converted)...);
			} else {
				r_ret = Variant(B::invoke(p_native, std::get<Is>(converted)...));
			}
		});
	}

	static void call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error) {
		const Variant *args[N + 1];
		if (!_gather_args<N>(p_args, p_argcount, p_defvals, args, r_error)) {
			return;
		}
		_checked<void>(p_base, args, r_ret, r_error, std::make_index_sequence<N>());
	}

	template <size_t... Is>
	static void _validated(Variant *p_base, const Variant **p_args, Variant *r_ret, std::index_sequence<Is...>) {
		B::with_variant(p_base, [&](auto *p_native) {
			if constexpr (std::is_void_v<R>) {
				B::invoke(p_native, _ValidatedSlot<std::tuple_element_t<Is, Args>>::read(p_args[Is])...);
			} else {
				_ValidatedSlot<R>::write(r_ret, B::invoke(p_native, _ValidatedSlot<std::tuple_element_t<Is, Args>>::read(p_args[Is])...));
			}
		});
	}

	static void validated_call(Variant *p_base, const Variant **p_args, int p_argcount, Variant *r_ret) {
		_validated(p_base, p_args, r_ret, std::make_index_sequence<N>());
	}

	template <size_t... Is>
	static void _ptr(void *p_base, const void **p_args, void *r_ret, std::index_sequence<Is...>) {
		B::with_native(p_base, [&](auto *p_native) {
			if constexpr (std::is_void_v<R>) {
				B::invoke(p_native, _PtrSlot<std::tuple_element_t<Is, Args>>::read(p_args[Is])...);
			} else {
				_PtrSlot<R>::write(r_ret, B::invoke(p_native, _PtrSlot<std::tuple_element_t<Is, Args>>::read(p_args[Is])...));
			}
		});
	}

	static void ptrcall(void *p_base, const void **p_args, void *r_ret, int p_argcount) {
		_ptr(p_base, p_args, r_ret, std::make_index_sequence<N>());
	}

	template <size_t... Is>
	static Variant::Type _arg_type(int p_arg, std::index_sequence<Is...>) {
		const Variant::Type types[N + 1] = { GetTypeInfo<_Bare<std::tuple_element_t<Is, Args>>>::VARIANT_TYPE..., Variant::NIL };
		return (p_arg >= 0 && p_arg < N) ? types[p_arg] : Variant::NIL;
	}
	static Variant::Type get_argument_type(int p_arg) { return _arg_type(p_arg, std::make_index_sequence<N>()); }
	static constexpr int get_argument_count() { return N; }
	static constexpr bool is_const() { return B::is_const; }
	static constexpr bool is_static() { return B::is_static; }
	static constexpr bool is_vararg() { return false; }
	static constexpr bool has_return_type() { return !std::is_void_v<R>; }
	static Variant::Type get_return_type() { return _type_of_result<R>(); }
	static Variant::Type get_base_type() { return B::base_type(); }
};

// Member function traits: the class, the result, the parameters and the constness.
template <typename T>
struct _MethodTraits;

template <typename C, typename R, typename... P>
struct _MethodTraits<R (C::*)(P...)> {
	using Class = C;
	using Ret = R;
	using Args = std::tuple<P...>;
	static constexpr bool is_const = false;
};

template <typename C, typename R, typename... P>
struct _MethodTraits<R (C::*)(P...) const> {
	using Class = C;
	using Ret = R;
	using Args = std::tuple<P...>;
	static constexpr bool is_const = true;
};

template <typename C>
static _FORCE_INLINE_ C *_native_of(Variant *p_base) {
	return const_cast<C *>(&VariantInternalAccessor<C>::get(p_base));
}

// A member function of the value's native class, run on the value in place.
template <auto M>
struct MemberBinding {
	using Tr = _MethodTraits<decltype(M)>;
	using C = typename Tr::Class;
	using Ret = typename Tr::Ret;
	using Args = typename Tr::Args;
	static constexpr bool is_const = Tr::is_const;
	static constexpr bool is_static = false;
	static Variant::Type base_type() { return GetTypeInfo<C>::VARIANT_TYPE; }

	template <typename F>
	static void with_variant(Variant *p_base, F &&p_f) { p_f(_native_of<C>(p_base)); }
	template <typename F>
	static void with_native(void *p_base, F &&p_f) { p_f(static_cast<C *>(p_base)); }
	template <typename... A>
	static decltype(auto) invoke(C *p_native, A &&...p_args) { return (p_native->*M)(std::forward<A>(p_args)...); }
};

// A `String` member function answered by a `StringName`: it runs on a temporary `String`.
template <auto M>
struct ConvertBinding {
	using Tr = _MethodTraits<decltype(M)>;
	using Ret = typename Tr::Ret;
	using Args = typename Tr::Args;
	static constexpr bool is_const = Tr::is_const;
	static constexpr bool is_static = false;
	static Variant::Type base_type() { return Variant::STRING_NAME; }

	template <typename F>
	static void with_variant(Variant *p_base, F &&p_f) {
		String s = VariantInternalAccessor<StringName>::get(p_base);
		p_f(&s);
	}
	template <typename F>
	static void with_native(void *p_base, F &&p_f) {
		String s = *static_cast<const StringName *>(p_base);
		p_f(&s);
	}
	template <typename... A>
	static decltype(auto) invoke(String *p_native, A &&...p_args) { return (p_native->*M)(std::forward<A>(p_args)...); }
};

// A free function whose first parameter points at the native value.
template <auto F, bool IsConst>
struct InstanceBinding;

template <typename C, typename R, typename... P, R (*F)(C *, P...), bool IsConst>
struct InstanceBinding<F, IsConst> {
	using Ret = R;
	using Args = std::tuple<P...>;
	static constexpr bool is_const = IsConst;
	static constexpr bool is_static = false;
	static Variant::Type base_type() { return GetTypeInfo<_Bare<C>>::VARIANT_TYPE; }

	template <typename Fn>
	static void with_variant(Variant *p_base, Fn &&p_f) { p_f(_native_of<_Bare<C>>(p_base)); }
	template <typename Fn>
	static void with_native(void *p_base, Fn &&p_f) { p_f(static_cast<C *>(p_base)); }
	template <typename... A>
	static decltype(auto) invoke(C *p_native, A &&...p_args) { return F(p_native, std::forward<A>(p_args)...); }
};

// A function of the type that takes no value.
template <auto F, Variant::Type T>
struct StaticBinding;

template <typename R, typename... P, R (*F)(P...), Variant::Type T>
struct StaticBinding<F, T> {
	using Ret = R;
	using Args = std::tuple<P...>;
	static constexpr bool is_const = false;
	static constexpr bool is_static = true;
	static Variant::Type base_type() { return T; }

	template <typename Fn>
	static void with_variant(Variant *, Fn &&p_f) { p_f(static_cast<void *>(nullptr)); }
	template <typename Fn>
	static void with_native(void *, Fn &&p_f) { p_f(static_cast<void *>(nullptr)); }
	template <typename... A>
	static decltype(auto) invoke(void *, A &&...p_args) { return F(std::forward<A>(p_args)...); }
};

typedef void (*VariantVarargFunc)(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error);

// A method with a variable argument list that does its own checks.
template <VariantVarargFunc F, typename BaseN, bool HasRet, typename RetN, int ArgC, Variant::Type ArgT>
struct VarargMethod {
	static void call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &, Callable::CallError &r_error) {
		F(p_base, p_args, p_argcount, r_ret, r_error);
	}
	static void validated_call(Variant *p_base, const Variant **p_args, int p_argcount, Variant *r_ret) {
		Callable::CallError ce;
		F(p_base, p_args, p_argcount, *r_ret, ce);
	}
	static void ptrcall(void *p_base, const void **p_args, void *r_ret, int p_argcount) {
		LocalVector<Variant> args;
		LocalVector<const Variant *> argptrs;
		args.resize(p_argcount);
		argptrs.resize(p_argcount);
		for (int i = 0; i < p_argcount; i++) {
			args[i] = *static_cast<const Variant *>(p_args[i]);
			argptrs[i] = &args[i];
		}
		Variant base = Variant(*static_cast<const BaseN *>(p_base));
		Variant ret;
		Callable::CallError ce;
		F(&base, argptrs.ptr(), p_argcount, ret, ce);
		if constexpr (HasRet) {
			if constexpr (std::is_same_v<RetN, Variant>) {
				*static_cast<Variant *>(r_ret) = ret;
			} else {
				_PtrSlot<RetN>::write(r_ret, VariantCaster<RetN>::cast(ret));
			}
		}
	}
	static Variant::Type get_argument_type(int) { return ArgT; }
	static constexpr int get_argument_count() { return ArgC; }
	static constexpr bool is_const() { return true; }
	static constexpr bool is_static() { return false; }
	static constexpr bool is_vararg() { return true; }
	static constexpr bool has_return_type() { return HasRet; }
	static Variant::Type get_return_type() { return _type_of_result<RetN>(); }
	static Variant::Type get_base_type() { return GetTypeInfo<BaseN>::VARIANT_TYPE; }
};

// An instance function of `String` answered by a `StringName` through a temporary `String`.
template <auto F, bool IsConst>
struct ConvertInstanceBinding;

template <typename R, typename... P, R (*F)(String *, P...), bool IsConst>
struct ConvertInstanceBinding<F, IsConst> {
	using Ret = R;
	using Args = std::tuple<P...>;
	static constexpr bool is_const = IsConst;
	static constexpr bool is_static = false;
	static Variant::Type base_type() { return Variant::STRING_NAME; }

	template <typename Fn>
	static void with_variant(Variant *p_base, Fn &&p_f) {
		String s = VariantInternalAccessor<StringName>::get(p_base);
		p_f(&s);
	}
	template <typename Fn>
	static void with_native(void *p_base, Fn &&p_f) {
		String s = *static_cast<const StringName *>(p_base);
		p_f(&s);
	}
	template <typename... A>
	static decltype(auto) invoke(String *p_native, A &&...p_args) { return F(p_native, std::forward<A>(p_args)...); }
};

template <typename T>
static VariantBuiltInMethodGlue _glue_of() {
	VariantBuiltInMethodGlue g;
	g.call = T::call;
	g.validated_call = T::validated_call;
	g.ptrcall = T::ptrcall;
	g.get_argument_type = T::get_argument_type;
	g.base_type = T::get_base_type();
	g.return_type = T::get_return_type();
	g.argument_count = T::get_argument_count();
	g.is_const = T::is_const();
	g.is_static = T::is_static();
	g.is_vararg = T::is_vararg();
	g.has_return_type = T::has_return_type();
	return g;
}

template <typename T>
static void register_builtin_method(const StringName &p_name, const Vector<String> &p_argnames, const Vector<Variant> &p_def_args) {
	variant_call_add_method(_glue_of<T>(), p_name, p_argnames, p_def_args, false);
}

template <typename T>
static void register_builtin_compat_method(const StringName &p_name, const Vector<String> &p_argnames, const Vector<Variant> &p_def_args) {
	variant_call_add_method(_glue_of<T>(), p_name, p_argnames, p_def_args, true);
}

template <typename V>
struct _ElemOf;
template <typename E>
struct _ElemOf<Vector<E>> {
	using type = E;
};

// `String` methods, each followed by its `StringName` twin.
#define bind_string_method(m_method, m_names, m_defaults)                                                             \
	register_builtin_method<BuiltinGlue<MemberBinding<&String::m_method>>>(StringName(#m_method), m_names, m_defaults); \
	register_builtin_method<BuiltinGlue<ConvertBinding<&String::m_method>>>(StringName(#m_method), m_names, m_defaults)

#define bind_string_methodv(m_name, m_method, m_names, m_defaults)                                       \
	register_builtin_method<BuiltinGlue<MemberBinding<m_method>>>(StringName(#m_name), m_names, m_defaults); \
	register_builtin_method<BuiltinGlue<ConvertBinding<m_method>>>(StringName(#m_name), m_names, m_defaults)

#define bind_static_method(m_type, m_name, m_func, m_names, m_defaults) \
	register_builtin_method<BuiltinGlue<StaticBinding<m_func, GetTypeInfo<m_type>::VARIANT_TYPE>>>(StringName(#m_name), m_names, m_defaults)

#define bind_method(m_type, m_method, m_names, m_defaults) \
	register_builtin_method<BuiltinGlue<MemberBinding<&m_type::m_method>>>(StringName(#m_method), m_names, m_defaults)

#define bind_methodv(m_type, m_name, m_method, m_names, m_defaults) \
	register_builtin_method<BuiltinGlue<MemberBinding<m_method>>>(StringName(#m_name), m_names, m_defaults)

// A vararg entry: the function, whether it returns (and what), the declared leading arguments and their type.
#define bind_vararg(m_type, m_name, m_func, m_has_ret, m_ret, m_argc, m_argtype) \
	register_builtin_method<VarargMethod<m_func, m_type, m_has_ret, m_ret, m_argc, m_argtype>>(StringName(#m_name), sarray(), varray())

#define bind_function(m_type, m_name, m_func, m_is_const, m_names, m_defaults) \
	register_builtin_method<BuiltinGlue<InstanceBinding<m_func, m_is_const>>>(StringName(#m_name), m_names, m_defaults)

// Instance functions shared by the packed arrays.
struct _VariantCallPacked {
	template <typename T>
	static T _duplicate_bind_compat_112290(T *p_instance) {
		return p_instance->duplicate();
	}

	template <typename T>
	static int64_t _bsearch_bind_compat_112539(T *p_instance, const typename _ElemOf<T>::type &p_value, bool p_before) {
		return p_instance->bsearch(p_value, p_before);
	}

	static PackedByteArray func_PackedStringArray_to_byte_array(PackedStringArray *p_instance) {
		PackedByteArray ret;
		for (int64_t i = 0; i < p_instance->size(); i++) {
			const CharString utf8 = p_instance->get(i).utf8();
			for (int j = 0; j < utf8.length(); j++) {
				ret.push_back(uint8_t(utf8.get_data()[j]));
			}
			ret.push_back(0);
		}
		return ret;
	}
};

// The shared method list of the packed arrays after `get` and `set`.
template <typename P>
static void _register_packed_array_methods() {
	using T = typename _ElemOf<P>::type;
	bind_methodv(P, size, &P::size, sarray(), varray());
	bind_methodv(P, is_empty, &P::is_empty, sarray(), varray());
	bind_methodv(P, push_back, &P::push_back, sarray("value"), varray());
	bind_methodv(P, append, &P::append, sarray("value"), varray());
	bind_methodv(P, append_array, &P::append_array, sarray("array"), varray());
	bind_methodv(P, remove_at, &P::remove_at, sarray("index"), varray());
	bind_methodv(P, insert, &P::insert, sarray("at_index", "value"), varray());
	bind_methodv(P, fill, &P::fill, sarray("value"), varray());
	bind_methodv(P, resize, &P::resize_initialized, sarray("new_size"), varray());
	bind_methodv(P, clear, &P::clear, sarray(), varray());
	bind_methodv(P, has, &P::has, sarray("value"), varray());
	bind_methodv(P, reverse, &P::reverse, sarray(), varray());
	bind_methodv(P, slice, &P::slice, sarray("begin", "end"), varray(INT_MAX));
	if constexpr (std::is_same_v<T, String>) {
		bind_function(P, to_byte_array, &_VariantCallPacked::func_PackedStringArray_to_byte_array, true, sarray(), varray());
	} else if constexpr (!std::is_same_v<T, uint8_t>) {
		bind_methodv(P, to_byte_array, &P::to_byte_array, sarray(), varray());
	}
	bind_methodv(P, sort, &P::sort, sarray(), varray());
	bind_methodv(P, bsearch, &P::bsearch, sarray("value", "before"), varray(true));
	bind_methodv(P, duplicate, &P::duplicate, sarray(), varray());
	register_builtin_compat_method<BuiltinGlue<InstanceBinding<&_VariantCallPacked::_duplicate_bind_compat_112290<P>, false>>>(StringName("duplicate"), sarray(), varray());
	register_builtin_compat_method<BuiltinGlue<InstanceBinding<&_VariantCallPacked::_bsearch_bind_compat_112539<P>, false>>>(StringName("bsearch"), sarray("value", "before"), varray(true));
	bind_methodv(P, find, &P::find, sarray("value", "from"), varray(0));
	bind_methodv(P, rfind, &P::rfind, sarray("value", "from"), varray(-1));
	bind_methodv(P, count, &P::count, sarray("value"), varray());
	bind_methodv(P, erase, &P::erase, sarray("value"), varray());
	if constexpr (std::is_same_v<T, uint8_t>) {
		variant_call_register_byte_array_own_methods();
	}
}
