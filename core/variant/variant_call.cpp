#include "core/variant/variant.h"

#include "core/io/compression.h"
#include "core/io/marshalls.h"
#include "core/object/object.h"
#include "core/os/os.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/variant/type_info.h"
#include "core/variant/variant_call.h"
#include "core/variant/variant_internal.h"

#include <arpa/inet.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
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

typedef AHashMap<StringName, VariantBuiltInMethodInfo> BuiltinMethodMap;
typedef AHashMap<StringName, LocalVector<VariantBuiltInMethodInfo>> BuiltinCompatMethodMap;
static BuiltinMethodMap *builtin_method_info = nullptr;
static List<StringName> *builtin_method_names = nullptr;
static BuiltinCompatMethodMap *builtin_compat_method_info = nullptr;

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
		} else if constexpr (std::is_enum_v<B> || std::is_integral_v<B>) {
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
		} else if constexpr (std::is_enum_v<B> || std::is_integral_v<B>) {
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
static void _populate_variant_builtin_method_info(VariantBuiltInMethodInfo &r_imi, const Vector<String> &p_argnames, const Vector<Variant> &p_def_args) {
	r_imi.call = T::call;
	r_imi.validated_call = T::validated_call;
	r_imi.ptrcall = T::ptrcall;
	r_imi.default_arguments = p_def_args;
	r_imi.argument_names = p_argnames;
	r_imi.is_const = T::is_const();
	r_imi.is_static = T::is_static();
	r_imi.is_vararg = T::is_vararg();
	r_imi.has_return_type = T::has_return_type();
	r_imi.return_type = T::get_return_type();
	r_imi.argument_count = T::get_argument_count();
	r_imi.get_argument_type = T::get_argument_type;
}

template <typename T>
static void register_builtin_method(const StringName &p_name, const Vector<String> &p_argnames, const Vector<Variant> &p_def_args) {
	const StringName &name = p_name;
	const Variant::Type type = T::get_base_type();
	if (unlikely(builtin_method_info[type].has(name))) {
		_err_print_error("register_builtin_method", __FILE__, __LINE__, "Condition \"builtin_method_info[T::get_base_type()].has(name)\" is true.");
		return;
	}

	VariantBuiltInMethodInfo imi;
	_populate_variant_builtin_method_info<T>(imi, p_argnames, p_def_args);
	if (unlikely(!imi.is_vararg && imi.argument_count != imi.argument_names.size())) {
		_err_print_error("register_builtin_method", __FILE__, __LINE__, "Condition \"!imi.is_vararg && imi.argument_count != imi.argument_names.size()\" is true.");
		return;
	}

	builtin_method_info[type].insert(name, imi);
	builtin_method_names[type].push_back(name);
}

template <typename T>
static void register_builtin_compat_method(const StringName &p_name, const Vector<String> &p_argnames, const Vector<Variant> &p_def_args) {
	const StringName &name = p_name;
	const Variant::Type type = T::get_base_type();
	if (unlikely(!builtin_method_info[type].has(name))) {
		_err_print_error("register_builtin_compat_method", __FILE__, __LINE__, "Condition \"!builtin_method_info[T::get_base_type()].has(name)\" is true.");
		return;
	}

	VariantBuiltInMethodInfo imi;
	_populate_variant_builtin_method_info<T>(imi, p_argnames, p_def_args);
	if (unlikely(!imi.is_vararg && imi.argument_count != imi.argument_names.size())) {
		_err_print_error("register_builtin_compat_method", __FILE__, __LINE__, "Condition \"!imi.is_vararg && imi.argument_count != imi.argument_names.size()\" is true.");
		return;
	}

	LocalVector<VariantBuiltInMethodInfo> *list = builtin_compat_method_info[type].getptr(name);
	if (!list) {
		builtin_compat_method_info[type].insert(name, LocalVector<VariantBuiltInMethodInfo>());
		list = builtin_compat_method_info[type].getptr(name);
	}
	list->push_back(imi);
}

static Vector<String> sarray() {
	return Vector<String>();
}

template <typename... VarArgs>
static Vector<String> sarray(const char *p_first, VarArgs... p_rest) {
	Vector<String> names;
	names.push_back(String(p_first));
	(names.push_back(String(p_rest)), ...);
	return names;
}

static Vector<Variant> varray() {
	return Vector<Variant>();
}

template <typename... VarArgs>
static Vector<Variant> varray(const Variant &p_first, VarArgs... p_rest) {
	Vector<Variant> values;
	values.push_back(p_first);
	(values.push_back(Variant(p_rest)), ...);
	return values;
}

template <typename V>
struct _ElemOf;
template <typename E>
struct _ElemOf<Vector<E>> {
	using type = E;
};

// The instance functions of the tables.
struct _VariantCall {
	static Variant func_Array_get(Array *p_instance, int64_t p_index) {
		ERR_FAIL_INDEX_V(p_index, p_instance->size(), Variant());
		return p_instance->get(p_index);
	}

	static void func_Array_set(Array *p_instance, int64_t p_index, const Variant &p_value) {
		ERR_FAIL_INDEX(p_index, p_instance->size());
		p_instance->set(p_index, p_value);
	}

	// Element access of packed arrays; reports name the function of the type.
	template <typename T>
	using _PackedOut = std::conditional_t<std::is_integral_v<typename _ElemOf<T>::type>, int64_t, std::conditional_t<std::is_floating_point_v<typename _ElemOf<T>::type>, double, typename _ElemOf<T>::type>>;

	template <typename T>
	static _PackedOut<T> _packed_get(const char *p_function, T *p_instance, int64_t p_index) {
		if (unlikely(p_index < 0 || p_index >= int64_t(p_instance->size()))) {
			_err_print_index_error(p_function, __FILE__, __LINE__, p_index, int64_t(p_instance->size()), "p_index", "p_instance->size()");
			return _PackedOut<T>();
		}
		return _PackedOut<T>(p_instance->get(p_index));
	}

	template <typename T>
	static void _packed_set(const char *p_function, T *p_instance, int64_t p_index, const typename _ElemOf<T>::type &p_value) {
		if (unlikely(p_index < 0 || p_index >= int64_t(p_instance->size()))) {
			_err_print_index_error(p_function, __FILE__, __LINE__, p_index, int64_t(p_instance->size()), "p_index", "p_instance->size()");
			return;
		}
		p_instance->set(p_index, p_value);
	}

#define PACKED_ACCESSORS(m_type)                                                                      \
	static _PackedOut<m_type> func_##m_type##_get(m_type *p_instance, int64_t p_index) {              \
		return _packed_get("func_" #m_type "_get", p_instance, p_index);                              \
	}                                                                                                 \
	static void func_##m_type##_set(m_type *p_instance, int64_t p_index, const _PackedOut<m_type> &p_value) { \
		_packed_set("func_" #m_type "_set", p_instance, p_index, typename _ElemOf<m_type>::type(p_value));  \
	}

	PACKED_ACCESSORS(PackedByteArray)
	PACKED_ACCESSORS(PackedInt32Array)
	PACKED_ACCESSORS(PackedInt64Array)
	PACKED_ACCESSORS(PackedFloat32Array)
	PACKED_ACCESSORS(PackedFloat64Array)
	PACKED_ACCESSORS(PackedStringArray)
	PACKED_ACCESSORS(PackedVector2Array)
	PACKED_ACCESSORS(PackedVector3Array)
	PACKED_ACCESSORS(PackedColorArray)
	PACKED_ACCESSORS(PackedVector4Array)
#undef PACKED_ACCESSORS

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

	// Fills named or numbered placeholders from an array, a dictionary or the properties of an object.
	static String func_String_format(String *p_instance, const Variant &p_values, const String &p_placeholder) {
		return p_instance->format(p_values, p_placeholder);
	}

	static int func_Callable_get_argument_count(Callable *p_instance) {
		return p_instance->get_argument_count();
	}

	static void func_Callable_call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		callable->callp(p_args, p_argcount, r_ret, r_error);
	}

	static void func_Callable_call_deferred(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		callable->call_deferredp(p_args, p_argcount);
	}

	static void func_Callable_rpc(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		callable->rpcp(0, p_args, p_argcount, r_error);
	}

	static void func_Callable_rpc_id(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		if (p_argcount == 0) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = 1;
			return;
		}
		if (p_args[0]->get_type() != Variant::INT) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::INT;
			return;
		}
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		r_error.error = Callable::CallError::CALL_OK;
		callable->rpcp(int(int64_t(*p_args[0])), &p_args[1], p_argcount - 1, r_error);
	}

	static void func_Callable_bind(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		r_ret = callable->bindp(p_args, p_argcount);
	}

	static void func_Signal_emit(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Signal *signal = &VariantInternalAccessor<Signal>::get(p_base);
		signal->emit(p_args, p_argcount);
	}

	static Variant func_AABB_intersects_segment(::AABB *p_instance, const Vector3 &p_from, const Vector3 &p_to) {
		Vector3 result;
		if (p_instance->intersects_segment(p_from, p_to, &result)) {
			return result;
		}
		return Variant();
	}

	static Variant func_AABB_intersects_ray(::AABB *p_instance, const Vector3 &p_from, const Vector3 &p_dir) {
		Vector3 result;
		bool inside = false;
		if (p_instance->find_intersects_ray(p_from, p_dir, inside, &result)) {
			if (inside) {
				return p_from;
			}
			return result;
		}
		return Variant();
	}

	static Variant func_Plane_intersect_3(Plane *p_instance, const Plane &p_b, const Plane &p_c) {
		Vector3 result;
		if (p_instance->intersect_3(p_b, p_c, &result)) {
			return result;
		}
		return Variant();
	}

	static Variant func_Plane_intersects_ray(Plane *p_instance, const Vector3 &p_from, const Vector3 &p_dir) {
		Vector3 result;
		if (p_instance->intersects_ray(p_from, p_dir, &result)) {
			return result;
		}
		return Variant();
	}

	static Variant func_Plane_intersects_segment(Plane *p_instance, const Vector3 &p_from, const Vector3 &p_to) {
		Vector3 result;
		if (p_instance->intersects_segment(p_from, p_to, &result)) {
			return result;
		}
		return Variant();
	}

	static Rect2 func_Rect2_grow_side(Rect2 *p_instance, uint32_t p_side, real_t p_amount) {
		return p_instance->grow_side(Side(p_side), p_amount);
	}

	static Rect2i func_Rect2i_grow_side(Rect2i *p_instance, uint32_t p_side, int p_amount) {
		return p_instance->grow_side(Side(p_side), p_amount);
	}

	static bool func_String_is_valid_ip_address(String *p_instance) {
		const CharString text = p_instance->utf8();
		if (text.length() == 0 || text.length() != p_instance->length()) {
			return false;
		}
		unsigned char buf[16];
		if (p_instance->contains_char(':')) {
			return inet_pton(AF_INET6, text.get_data(), buf) == 1;
		}
		return inet_pton(AF_INET, text.get_data(), buf) == 1;
	}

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

static void _register_variant_builtin_methods_string() {
	builtin_method_info = memnew_arr(BuiltinMethodMap, Variant::VARIANT_MAX);
	builtin_method_names = memnew_arr(List<StringName>, Variant::VARIANT_MAX);
	builtin_compat_method_info = memnew_arr(BuiltinCompatMethodMap, Variant::VARIANT_MAX);

	bind_string_method(casecmp_to, sarray("to"), varray());
	bind_string_method(nocasecmp_to, sarray("to"), varray());
	bind_string_method(naturalcasecmp_to, sarray("to"), varray());
	bind_string_method(naturalnocasecmp_to, sarray("to"), varray());
	bind_string_method(filecasecmp_to, sarray("to"), varray());
	bind_string_method(filenocasecmp_to, sarray("to"), varray());
	bind_string_methodv(length, static_cast<int (String::*)() const>(&String::length), sarray(), varray());
	bind_string_method(substr, sarray("from", "len"), varray(-1));
	bind_string_methodv(get_slice, static_cast<String (String::*)(const String &, int) const>(&String::get_slice), sarray("delimiter", "slice"), varray());
	bind_string_method(get_slicec, sarray("delimiter", "slice"), varray());
	bind_string_methodv(get_slice_count, static_cast<int (String::*)(const String &) const>(&String::get_slice_count), sarray("delimiter"), varray());
	bind_string_methodv(find, static_cast<int (String::*)(const String &, int) const>(&String::find), sarray("what", "from"), varray(0));
	bind_string_methodv(findn, static_cast<int (String::*)(const String &, int) const>(&String::findn), sarray("what", "from"), varray(0));
	bind_string_methodv(count, static_cast<int (String::*)(const String &, int, int) const>(&String::count), sarray("what", "from", "to"), varray(0, 0));
	bind_string_methodv(countn, static_cast<int (String::*)(const String &, int, int) const>(&String::countn), sarray("what", "from", "to"), varray(0, 0));
	bind_string_methodv(rfind, static_cast<int (String::*)(const String &, int) const>(&String::rfind), sarray("what", "from"), varray(-1));
	bind_string_methodv(rfindn, static_cast<int (String::*)(const String &, int) const>(&String::rfindn), sarray("what", "from"), varray(-1));
	bind_string_method(match, sarray("expr"), varray());
	bind_string_method(matchn, sarray("expr"), varray());
	bind_string_methodv(begins_with, static_cast<bool (String::*)(const String &) const>(&String::begins_with), sarray("text"), varray());
	bind_string_methodv(ends_with, static_cast<bool (String::*)(const String &) const>(&String::ends_with), sarray("text"), varray());
	bind_string_method(is_subsequence_of, sarray("text"), varray());
	bind_string_method(is_subsequence_ofn, sarray("text"), varray());
	bind_string_method(bigrams, sarray(), varray());
	bind_string_method(similarity, sarray("text"), varray());

	register_builtin_method<BuiltinGlue<InstanceBinding<&_VariantCall::func_String_format, true>>>(StringName("format"), sarray("values", "placeholder"), varray("{_}"));
	register_builtin_method<BuiltinGlue<ConvertInstanceBinding<&_VariantCall::func_String_format, true>>>(StringName("format"), sarray("values", "placeholder"), varray("{_}"));
	bind_string_methodv(replace, static_cast<String (String::*)(const String &, const String &) const>(&String::replace), sarray("what", "forwhat"), varray());
	bind_string_methodv(replacen, static_cast<String (String::*)(const String &, const String &) const>(&String::replacen), sarray("what", "forwhat"), varray());
	bind_string_method(replace_char, sarray("key", "with"), varray());
	bind_string_methodv(replace_chars, static_cast<String (String::*)(const String &, char32_t) const>(&String::replace_chars), sarray("keys", "with"), varray());
	bind_string_method(remove_char, sarray("what"), varray());
	bind_string_methodv(remove_chars, static_cast<String (String::*)(const String &) const>(&String::remove_chars), sarray("chars"), varray());
	bind_string_method(repeat, sarray("count"), varray());
	bind_string_method(reverse, sarray(), varray());
	bind_string_method(insert, sarray("position", "what"), varray());
	bind_string_method(erase, sarray("position", "chars"), varray(1));
	bind_string_method(capitalize, sarray(), varray());
	bind_string_method(to_camel_case, sarray(), varray());
	bind_string_method(to_pascal_case, sarray(), varray());
	bind_string_method(to_snake_case, sarray(), varray());
	bind_string_method(to_kebab_case, sarray(), varray());
	bind_string_methodv(split, static_cast<Vector<String> (String::*)(const String &, bool, int) const>(&String::split), sarray("delimiter", "allow_empty", "maxsplit"), varray("", true, 0));
	bind_string_methodv(rsplit, static_cast<Vector<String> (String::*)(const String &, bool, int) const>(&String::rsplit), sarray("delimiter", "allow_empty", "maxsplit"), varray("", true, 0));
	bind_string_method(split_floats, sarray("delimiter", "allow_empty"), varray(true));
	bind_string_method(join, sarray("parts"), varray());

	bind_string_method(to_upper, sarray(), varray());
	bind_string_method(to_lower, sarray(), varray());

	bind_string_method(left, sarray("length"), varray());
	bind_string_method(right, sarray("length"), varray());

	bind_string_method(strip_edges, sarray("left", "right"), varray(true, true));
	bind_string_method(strip_escapes, sarray(), varray());
	bind_string_method(lstrip, sarray("chars"), varray());
	bind_string_method(rstrip, sarray("chars"), varray());
	bind_string_methodv(get_extension, static_cast<String (String::*)() const>(&String::get_extension), sarray(), varray());
	bind_string_method(get_basename, sarray(), varray());
	bind_string_method(path_join, sarray("path"), varray());
	bind_string_method(unicode_at, sarray("at"), varray());
	bind_string_method(indent, sarray("prefix"), varray());
	bind_string_method(dedent, sarray(), varray());
	bind_methodv(String, hash, static_cast<uint32_t (String::*)() const>(&String::hash), sarray(), varray());
	bind_string_method(md5_text, sarray(), varray());
	bind_string_method(sha1_text, sarray(), varray());
	bind_string_method(sha256_text, sarray(), varray());
	bind_string_method(md5_buffer, sarray(), varray());
	bind_string_method(sha1_buffer, sarray(), varray());
	bind_string_method(sha256_buffer, sarray(), varray());
	bind_string_methodv(is_empty, static_cast<bool (String::*)() const>(&String::is_empty), sarray(), varray());
	bind_string_methodv(contains, static_cast<bool (String::*)(const String &) const>(&String::contains), sarray("what"), varray());
	bind_string_methodv(containsn, static_cast<bool (String::*)(const String &) const>(&String::containsn), sarray("what"), varray());
	bind_string_method(is_absolute_path, sarray(), varray());
	bind_string_method(is_relative_path, sarray(), varray());
	bind_string_method(simplify_path, sarray(), varray());
	bind_string_method(get_base_dir, sarray(), varray());
	bind_string_method(get_file, sarray(), varray());
	bind_string_method(xml_escape, sarray("escape_quotes"), varray(false));
	bind_string_method(xml_unescape, sarray(), varray());
	bind_string_method(uri_encode, sarray(), varray());
	bind_string_method(uri_decode, sarray(), varray());
	bind_string_method(uri_file_decode, sarray(), varray());
	bind_string_method(c_escape, sarray(), varray());
	bind_string_method(c_unescape, sarray(), varray());
	bind_string_method(json_escape, sarray(), varray());

	bind_string_method(validate_node_name, sarray(), varray());
	bind_string_method(validate_filename, sarray(), varray());

	bind_string_methodv(is_valid_ascii_identifier, static_cast<bool (String::*)() const>(&String::is_valid_ascii_identifier), sarray(), varray());
	bind_string_method(is_valid_unicode_identifier, sarray(), varray());
	bind_string_method(is_valid_identifier, sarray(), varray());
	bind_string_method(is_valid_int, sarray(), varray());
	bind_string_method(is_valid_float, sarray(), varray());
	bind_string_method(is_valid_hex_number, sarray("with_prefix"), varray(false));
	bind_string_method(is_valid_html_color, sarray(), varray());
	register_builtin_method<BuiltinGlue<InstanceBinding<&_VariantCall::func_String_is_valid_ip_address, true>>>(StringName("is_valid_ip_address"), sarray(), varray());
	register_builtin_method<BuiltinGlue<ConvertInstanceBinding<&_VariantCall::func_String_is_valid_ip_address, true>>>(StringName("is_valid_ip_address"), sarray(), varray());
	bind_string_method(is_valid_filename, sarray(), varray());

	bind_string_methodv(to_int, static_cast<int64_t (String::*)() const>(&String::to_int), sarray(), varray());
	bind_string_methodv(to_float, static_cast<double (String::*)() const>(&String::to_float), sarray(), varray());
	bind_string_method(hex_to_int, sarray(), varray());
	bind_string_method(bin_to_int, sarray(), varray());

	bind_string_method(lpad, sarray("min_length", "character"), varray(" "));
	bind_string_method(rpad, sarray("min_length", "character"), varray(" "));
	bind_string_method(pad_decimals, sarray("digits"), varray());
	bind_string_method(pad_zeros, sarray("digits"), varray());
	bind_string_methodv(trim_prefix, static_cast<String (String::*)(const String &) const>(&String::trim_prefix), sarray("prefix"), varray());
	bind_string_methodv(trim_suffix, static_cast<String (String::*)(const String &) const>(&String::trim_suffix), sarray("suffix"), varray());

	bind_string_method(to_ascii_buffer, sarray(), varray());
	bind_string_method(to_utf8_buffer, sarray(), varray());
	bind_string_method(to_utf16_buffer, sarray(), varray());
	bind_string_method(to_utf32_buffer, sarray(), varray());
	bind_string_method(to_wchar_buffer, sarray(), varray());
	bind_string_method(to_multibyte_char_buffer, sarray("encoding"), varray(""));
	bind_string_method(hex_decode, sarray(), varray());

	bind_static_method(String, num_scientific, static_cast<String (*)(double)>(&String::num_scientific), sarray("number"), varray());
	bind_static_method(String, num, &String::num, sarray("number", "decimals"), varray(-1));
	bind_static_method(String, num_int64, &String::num_int64, sarray("number", "base", "capitalize_hex"), varray(10, false));
	bind_static_method(String, num_uint64, &String::num_uint64, sarray("number", "base", "capitalize_hex"), varray(10, false));
	bind_static_method(String, chr, &String::chr, sarray("code"), varray());
	bind_static_method(String, humanize_size, &String::humanize_size, sarray("size"), varray());

	bind_methodv(StringName, hash, static_cast<uint32_t (StringName::*)() const>(&StringName::hash), sarray(), varray());
}

static void _register_variant_builtin_methods_math() {
	// Vector2
	bind_method(Vector2, angle, sarray(), varray());
	bind_method(Vector2, angle_to, sarray("to"), varray());
	bind_method(Vector2, angle_to_point, sarray("to"), varray());
	bind_method(Vector2, direction_to, sarray("to"), varray());
	bind_method(Vector2, distance_to, sarray("to"), varray());
	bind_method(Vector2, distance_squared_to, sarray("to"), varray());
	bind_method(Vector2, length, sarray(), varray());
	bind_method(Vector2, length_squared, sarray(), varray());
	bind_method(Vector2, limit_length, sarray("length"), varray(1.0));
	bind_method(Vector2, normalized, sarray(), varray());
	bind_method(Vector2, is_normalized, sarray(), varray());
	bind_method(Vector2, is_equal_approx, sarray("to"), varray());
	bind_method(Vector2, is_zero_approx, sarray(), varray());
	bind_method(Vector2, is_finite, sarray(), varray());
	bind_method(Vector2, posmod, sarray("mod"), varray());
	bind_method(Vector2, posmodv, sarray("modv"), varray());
	bind_method(Vector2, project, sarray("b"), varray());
	bind_method(Vector2, lerp, sarray("to", "weight"), varray());
	bind_method(Vector2, slerp, sarray("to", "weight"), varray());
	bind_method(Vector2, cubic_interpolate, sarray("b", "pre_a", "post_b", "weight"), varray());
	bind_method(Vector2, cubic_interpolate_in_time, sarray("b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t"), varray());
	bind_method(Vector2, bezier_interpolate, sarray("control_1", "control_2", "end", "t"), varray());
	bind_method(Vector2, bezier_derivative, sarray("control_1", "control_2", "end", "t"), varray());
	bind_method(Vector2, max_axis_index, sarray(), varray());
	bind_method(Vector2, min_axis_index, sarray(), varray());
	bind_method(Vector2, move_toward, sarray("to", "delta"), varray());
	bind_method(Vector2, rotated, sarray("angle"), varray());
	bind_method(Vector2, orthogonal, sarray(), varray());
	bind_method(Vector2, floor, sarray(), varray());
	bind_method(Vector2, ceil, sarray(), varray());
	bind_method(Vector2, round, sarray(), varray());
	bind_method(Vector2, aspect, sarray(), varray());
	bind_method(Vector2, dot, sarray("with"), varray());
	bind_method(Vector2, slide, sarray("n"), varray());
	bind_method(Vector2, bounce, sarray("n"), varray());
	bind_method(Vector2, reflect, sarray("line"), varray());
	bind_method(Vector2, cross, sarray("with"), varray());
	bind_method(Vector2, abs, sarray(), varray());
	bind_method(Vector2, sign, sarray(), varray());
	bind_method(Vector2, clamp, sarray("min", "max"), varray());
	bind_method(Vector2, clampf, sarray("min", "max"), varray());
	bind_method(Vector2, snapped, sarray("step"), varray());
	bind_method(Vector2, snappedf, sarray("step"), varray());
	bind_method(Vector2, min, sarray("with"), varray());
	bind_method(Vector2, minf, sarray("with"), varray());
	bind_method(Vector2, max, sarray("with"), varray());
	bind_method(Vector2, maxf, sarray("with"), varray());
	bind_static_method(Vector2, from_angle, &Vector2::from_angle, sarray("angle"), varray());
	// Vector2i
	bind_method(Vector2i, aspect, sarray(), varray());
	bind_method(Vector2i, max_axis_index, sarray(), varray());
	bind_method(Vector2i, min_axis_index, sarray(), varray());
	bind_method(Vector2i, distance_to, sarray("to"), varray());
	bind_method(Vector2i, distance_squared_to, sarray("to"), varray());
	bind_method(Vector2i, length, sarray(), varray());
	bind_method(Vector2i, length_squared, sarray(), varray());
	bind_method(Vector2i, sign, sarray(), varray());
	bind_method(Vector2i, abs, sarray(), varray());
	bind_method(Vector2i, clamp, sarray("min", "max"), varray());
	bind_method(Vector2i, clampi, sarray("min", "max"), varray());
	bind_method(Vector2i, snapped, sarray("step"), varray());
	bind_method(Vector2i, snappedi, sarray("step"), varray());
	bind_method(Vector2i, min, sarray("with"), varray());
	bind_method(Vector2i, mini, sarray("with"), varray());
	bind_method(Vector2i, max, sarray("with"), varray());
	bind_method(Vector2i, maxi, sarray("with"), varray());
	// Rect2
	bind_method(Rect2, get_center, sarray(), varray());
	bind_method(Rect2, get_area, sarray(), varray());
	bind_method(Rect2, has_area, sarray(), varray());
	bind_method(Rect2, has_point, sarray("point"), varray());
	bind_method(Rect2, is_equal_approx, sarray("rect"), varray());
	bind_method(Rect2, is_finite, sarray(), varray());
	bind_method(Rect2, intersects, sarray("b", "include_borders"), varray(false));
	bind_method(Rect2, encloses, sarray("b"), varray());
	bind_method(Rect2, intersection, sarray("b"), varray());
	bind_method(Rect2, merge, sarray("b"), varray());
	bind_method(Rect2, expand, sarray("to"), varray());
	bind_method(Rect2, get_support, sarray("direction"), varray());
	bind_method(Rect2, grow, sarray("amount"), varray());
	bind_function(Rect2, grow_side, &_VariantCall::func_Rect2_grow_side, true, sarray("side", "amount"), varray());
	bind_method(Rect2, grow_individual, sarray("left", "top", "right", "bottom"), varray());
	bind_method(Rect2, abs, sarray(), varray());
	// Rect2i
	bind_method(Rect2i, get_center, sarray(), varray());
	bind_method(Rect2i, get_area, sarray(), varray());
	bind_method(Rect2i, has_area, sarray(), varray());
	bind_method(Rect2i, has_point, sarray("point"), varray());
	bind_method(Rect2i, intersects, sarray("b"), varray());
	bind_method(Rect2i, encloses, sarray("b"), varray());
	bind_method(Rect2i, intersection, sarray("b"), varray());
	bind_method(Rect2i, merge, sarray("b"), varray());
	bind_method(Rect2i, expand, sarray("to"), varray());
	bind_method(Rect2i, grow, sarray("amount"), varray());
	bind_function(Rect2i, grow_side, &_VariantCall::func_Rect2i_grow_side, true, sarray("side", "amount"), varray());
	bind_method(Rect2i, grow_individual, sarray("left", "top", "right", "bottom"), varray());
	bind_method(Rect2i, abs, sarray(), varray());
	// Vector3
	bind_method(Vector3, min_axis_index, sarray(), varray());
	bind_method(Vector3, max_axis_index, sarray(), varray());
	bind_method(Vector3, angle_to, sarray("to"), varray());
	bind_method(Vector3, signed_angle_to, sarray("to", "axis"), varray());
	bind_method(Vector3, direction_to, sarray("to"), varray());
	bind_method(Vector3, distance_to, sarray("to"), varray());
	bind_method(Vector3, distance_squared_to, sarray("to"), varray());
	bind_method(Vector3, length, sarray(), varray());
	bind_method(Vector3, length_squared, sarray(), varray());
	bind_method(Vector3, limit_length, sarray("length"), varray(1.0));
	bind_method(Vector3, normalized, sarray(), varray());
	bind_method(Vector3, is_normalized, sarray(), varray());
	bind_method(Vector3, is_equal_approx, sarray("to"), varray());
	bind_method(Vector3, is_zero_approx, sarray(), varray());
	bind_method(Vector3, is_finite, sarray(), varray());
	bind_method(Vector3, inverse, sarray(), varray());
	bind_method(Vector3, clamp, sarray("min", "max"), varray());
	bind_method(Vector3, clampf, sarray("min", "max"), varray());
	bind_method(Vector3, snapped, sarray("step"), varray());
	bind_method(Vector3, snappedf, sarray("step"), varray());
	bind_method(Vector3, rotated, sarray("axis", "angle"), varray());
	bind_method(Vector3, lerp, sarray("to", "weight"), varray());
	bind_method(Vector3, slerp, sarray("to", "weight"), varray());
	bind_method(Vector3, cubic_interpolate, sarray("b", "pre_a", "post_b", "weight"), varray());
	bind_method(Vector3, cubic_interpolate_in_time, sarray("b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t"), varray());
	bind_method(Vector3, bezier_interpolate, sarray("control_1", "control_2", "end", "t"), varray());
	bind_method(Vector3, bezier_derivative, sarray("control_1", "control_2", "end", "t"), varray());
	bind_method(Vector3, move_toward, sarray("to", "delta"), varray());
	bind_method(Vector3, dot, sarray("with"), varray());
	bind_method(Vector3, cross, sarray("with"), varray());
	bind_method(Vector3, outer, sarray("with"), varray());
	bind_method(Vector3, abs, sarray(), varray());
	bind_method(Vector3, floor, sarray(), varray());
	bind_method(Vector3, ceil, sarray(), varray());
	bind_method(Vector3, round, sarray(), varray());
	bind_method(Vector3, posmod, sarray("mod"), varray());
	bind_method(Vector3, posmodv, sarray("modv"), varray());
	bind_method(Vector3, project, sarray("b"), varray());
	bind_method(Vector3, slide, sarray("n"), varray());
	bind_method(Vector3, bounce, sarray("n"), varray());
	bind_method(Vector3, reflect, sarray("n"), varray());
	bind_method(Vector3, sign, sarray(), varray());
	bind_method(Vector3, octahedron_encode, sarray(), varray());
	bind_method(Vector3, min, sarray("with"), varray());
	bind_method(Vector3, minf, sarray("with"), varray());
	bind_method(Vector3, max, sarray("with"), varray());
	bind_method(Vector3, maxf, sarray("with"), varray());
	bind_static_method(Vector3, octahedron_decode, &Vector3::octahedron_decode, sarray("uv"), varray());
	// Vector3i
	bind_method(Vector3i, min_axis_index, sarray(), varray());
	bind_method(Vector3i, max_axis_index, sarray(), varray());
	bind_method(Vector3i, distance_to, sarray("to"), varray());
	bind_method(Vector3i, distance_squared_to, sarray("to"), varray());
	bind_method(Vector3i, length, sarray(), varray());
	bind_method(Vector3i, length_squared, sarray(), varray());
	bind_method(Vector3i, sign, sarray(), varray());
	bind_method(Vector3i, abs, sarray(), varray());
	bind_method(Vector3i, clamp, sarray("min", "max"), varray());
	bind_method(Vector3i, clampi, sarray("min", "max"), varray());
	bind_method(Vector3i, snapped, sarray("step"), varray());
	bind_method(Vector3i, snappedi, sarray("step"), varray());
	bind_method(Vector3i, min, sarray("with"), varray());
	bind_method(Vector3i, mini, sarray("with"), varray());
	bind_method(Vector3i, max, sarray("with"), varray());
	bind_method(Vector3i, maxi, sarray("with"), varray());
	// Vector4
	bind_method(Vector4, min_axis_index, sarray(), varray());
	bind_method(Vector4, max_axis_index, sarray(), varray());
	bind_method(Vector4, length, sarray(), varray());
	bind_method(Vector4, length_squared, sarray(), varray());
	bind_method(Vector4, abs, sarray(), varray());
	bind_method(Vector4, sign, sarray(), varray());
	bind_method(Vector4, floor, sarray(), varray());
	bind_method(Vector4, ceil, sarray(), varray());
	bind_method(Vector4, round, sarray(), varray());
	bind_method(Vector4, lerp, sarray("to", "weight"), varray());
	bind_method(Vector4, cubic_interpolate, sarray("b", "pre_a", "post_b", "weight"), varray());
	bind_method(Vector4, cubic_interpolate_in_time, sarray("b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t"), varray());
	bind_method(Vector4, posmod, sarray("mod"), varray());
	bind_method(Vector4, posmodv, sarray("modv"), varray());
	bind_method(Vector4, snapped, sarray("step"), varray());
	bind_method(Vector4, snappedf, sarray("step"), varray());
	bind_method(Vector4, clamp, sarray("min", "max"), varray());
	bind_method(Vector4, clampf, sarray("min", "max"), varray());
	bind_method(Vector4, normalized, sarray(), varray());
	bind_method(Vector4, is_normalized, sarray(), varray());
	bind_method(Vector4, direction_to, sarray("to"), varray());
	bind_method(Vector4, distance_to, sarray("to"), varray());
	bind_method(Vector4, distance_squared_to, sarray("to"), varray());
	bind_method(Vector4, dot, sarray("with"), varray());
	bind_method(Vector4, inverse, sarray(), varray());
	bind_method(Vector4, is_equal_approx, sarray("to"), varray());
	bind_method(Vector4, is_zero_approx, sarray(), varray());
	bind_method(Vector4, is_finite, sarray(), varray());
	bind_method(Vector4, min, sarray("with"), varray());
	bind_method(Vector4, minf, sarray("with"), varray());
	bind_method(Vector4, max, sarray("with"), varray());
	bind_method(Vector4, maxf, sarray("with"), varray());
	// Vector4i
	bind_method(Vector4i, min_axis_index, sarray(), varray());
	bind_method(Vector4i, max_axis_index, sarray(), varray());
	bind_method(Vector4i, length, sarray(), varray());
	bind_method(Vector4i, length_squared, sarray(), varray());
	bind_method(Vector4i, sign, sarray(), varray());
	bind_method(Vector4i, abs, sarray(), varray());
	bind_method(Vector4i, clamp, sarray("min", "max"), varray());
	bind_method(Vector4i, clampi, sarray("min", "max"), varray());
	bind_method(Vector4i, snapped, sarray("step"), varray());
	bind_method(Vector4i, snappedi, sarray("step"), varray());
	bind_method(Vector4i, min, sarray("with"), varray());
	bind_method(Vector4i, mini, sarray("with"), varray());
	bind_method(Vector4i, max, sarray("with"), varray());
	bind_method(Vector4i, maxi, sarray("with"), varray());
	bind_method(Vector4i, distance_to, sarray("to"), varray());
	bind_method(Vector4i, distance_squared_to, sarray("to"), varray());
	// Plane
	bind_method(Plane, normalized, sarray(), varray());
	bind_method(Plane, get_center, sarray(), varray());
	bind_method(Plane, is_equal_approx, sarray("to_plane"), varray());
	bind_method(Plane, is_finite, sarray(), varray());
	bind_method(Plane, is_point_over, sarray("point"), varray());
	bind_method(Plane, distance_to, sarray("point"), varray());
	bind_method(Plane, has_point, sarray("point", "tolerance"), varray(0.00001));
	bind_method(Plane, project, sarray("point"), varray());
	bind_function(Plane, intersect_3, &_VariantCall::func_Plane_intersect_3, true, sarray("b", "c"), varray());
	bind_function(Plane, intersects_ray, &_VariantCall::func_Plane_intersects_ray, true, sarray("from", "dir"), varray());
	bind_function(Plane, intersects_segment, &_VariantCall::func_Plane_intersects_segment, true, sarray("from", "to"), varray());
	// Quaternion
	bind_method(Quaternion, length, sarray(), varray());
	bind_method(Quaternion, length_squared, sarray(), varray());
	bind_method(Quaternion, normalized, sarray(), varray());
	bind_method(Quaternion, is_normalized, sarray(), varray());
	bind_method(Quaternion, is_equal_approx, sarray("to"), varray());
	bind_method(Quaternion, is_finite, sarray(), varray());
	bind_method(Quaternion, inverse, sarray(), varray());
	bind_method(Quaternion, log, sarray(), varray());
	bind_method(Quaternion, exp, sarray(), varray());
	bind_method(Quaternion, angle_to, sarray("to"), varray());
	bind_method(Quaternion, dot, sarray("with"), varray());
	bind_method(Quaternion, slerp, sarray("to", "weight"), varray());
	bind_method(Quaternion, slerpni, sarray("to", "weight"), varray());
	bind_method(Quaternion, spherical_cubic_interpolate, sarray("b", "pre_a", "post_b", "weight"), varray());
	bind_method(Quaternion, spherical_cubic_interpolate_in_time, sarray("b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t"), varray());
	bind_methodv(Quaternion, get_euler, static_cast<Vector3 (Quaternion::*)(EulerOrder) const>(&Quaternion::get_euler), sarray("order"), varray(2));
	bind_static_method(Quaternion, from_euler, &Quaternion::from_euler, sarray("euler"), varray());
	bind_method(Quaternion, get_axis, sarray(), varray());
	bind_method(Quaternion, get_angle, sarray(), varray());
	// Color
	bind_method(Color, to_argb32, sarray(), varray());
	bind_method(Color, to_abgr32, sarray(), varray());
	bind_method(Color, to_rgba32, sarray(), varray());
	bind_method(Color, to_argb64, sarray(), varray());
	bind_method(Color, to_abgr64, sarray(), varray());
	bind_method(Color, to_rgba64, sarray(), varray());
	bind_method(Color, to_html, sarray("with_alpha"), varray(true));
	bind_method(Color, clamp, sarray("min", "max"), varray(Color(0, 0, 0, 0), Color(1, 1, 1, 1)));
	bind_method(Color, inverted, sarray(), varray());
	bind_method(Color, lerp, sarray("to", "weight"), varray());
	bind_method(Color, lightened, sarray("amount"), varray());
	bind_method(Color, darkened, sarray("amount"), varray());
	bind_method(Color, blend, sarray("over"), varray());
	bind_method(Color, get_luminance, sarray(), varray());
	bind_method(Color, srgb_to_linear, sarray(), varray());
	bind_method(Color, linear_to_srgb, sarray(), varray());
	bind_method(Color, is_equal_approx, sarray("to"), varray());
	bind_static_method(Color, hex, &Color::hex, sarray("hex"), varray());
	bind_static_method(Color, hex64, &Color::hex64, sarray("hex"), varray());
	bind_static_method(Color, html, &Color::html, sarray("rgba"), varray());
	bind_static_method(Color, html_is_valid, &Color::html_is_valid, sarray("color"), varray());
	bind_static_method(Color, from_string, &Color::from_string, sarray("str", "default"), varray());
	bind_static_method(Color, from_hsv, &Color::from_hsv, sarray("h", "s", "v", "alpha"), varray(1.0));
	bind_static_method(Color, from_ok_hsl, &Color::from_ok_hsl, sarray("h", "s", "l", "alpha"), varray(1.0));
	bind_static_method(Color, from_rgbe9995, &Color::from_rgbe9995, sarray("rgbe"), varray());
	bind_static_method(Color, from_rgba8, &Color::from_rgba8, sarray("r8", "g8", "b8", "a8"), varray(255));
}

static void _register_variant_builtin_methods_misc() {
	// RID
	bind_method(RID, is_valid, sarray(), varray());
	bind_method(RID, get_id, sarray(), varray());
	// NodePath
	bind_method(NodePath, is_absolute, sarray(), varray());
	bind_method(NodePath, get_name_count, sarray(), varray());
	bind_method(NodePath, get_name, sarray("idx"), varray());
	bind_method(NodePath, get_subname_count, sarray(), varray());
	bind_method(NodePath, hash, sarray(), varray());
	bind_method(NodePath, get_subname, sarray("idx"), varray());
	bind_method(NodePath, get_concatenated_names, sarray(), varray());
	bind_method(NodePath, get_concatenated_subnames, sarray(), varray());
	bind_method(NodePath, slice, sarray("begin", "end"), varray(2147483647));
	bind_method(NodePath, get_as_property_path, sarray(), varray());
	bind_method(NodePath, is_empty, sarray(), varray());
	// Callable
	bind_static_method(Callable, create, &Callable::create, sarray("variant", "method"), varray());
	bind_method(Callable, callv, sarray("arguments"), varray());
	bind_method(Callable, is_null, sarray(), varray());
	bind_method(Callable, is_custom, sarray(), varray());
	bind_method(Callable, is_standard, sarray(), varray());
	bind_method(Callable, is_valid, sarray(), varray());
	bind_method(Callable, get_object, sarray(), varray());
	bind_method(Callable, get_object_id, sarray(), varray());
	bind_method(Callable, get_method, sarray(), varray());
	bind_function(Callable, get_argument_count, &_VariantCall::func_Callable_get_argument_count, true, sarray(), varray());
	bind_method(Callable, get_bound_arguments_count, sarray(), varray());
	bind_method(Callable, get_bound_arguments, sarray(), varray());
	bind_method(Callable, get_unbound_arguments_count, sarray(), varray());
	bind_method(Callable, hash, sarray(), varray());
	bind_method(Callable, bindv, sarray("arguments"), varray());
	bind_method(Callable, unbind, sarray("argcount"), varray());
	bind_vararg(Callable, call, &_VariantCall::func_Callable_call, true, Variant, 0, Variant::NIL);
	bind_vararg(Callable, call_deferred, &_VariantCall::func_Callable_call_deferred, false, void, 0, Variant::NIL);
	bind_vararg(Callable, rpc, &_VariantCall::func_Callable_rpc, false, void, 0, Variant::NIL);
	bind_vararg(Callable, rpc_id, &_VariantCall::func_Callable_rpc_id, false, void, 1, Variant::INT);
	bind_vararg(Callable, bind, &_VariantCall::func_Callable_bind, true, Callable, 0, Variant::NIL);
	// Signal
	bind_method(Signal, is_null, sarray(), varray());
	bind_method(Signal, get_object, sarray(), varray());
	bind_method(Signal, get_object_id, sarray(), varray());
	bind_method(Signal, get_name, sarray(), varray());
	bind_method(Signal, connect, sarray("callable", "flags"), varray(0));
	bind_method(Signal, disconnect, sarray("callable"), varray());
	bind_method(Signal, is_connected, sarray("callable"), varray());
	bind_method(Signal, get_connections, sarray(), varray());
	bind_method(Signal, has_connections, sarray(), varray());
	bind_vararg(Signal, emit, &_VariantCall::func_Signal_emit, false, void, 0, Variant::NIL);
	// Transform2D
	bind_method(Transform2D, inverse, sarray(), varray());
	bind_method(Transform2D, affine_inverse, sarray(), varray());
	bind_method(Transform2D, get_rotation, sarray(), varray());
	bind_method(Transform2D, get_origin, sarray(), varray());
	bind_method(Transform2D, get_scale, sarray(), varray());
	bind_method(Transform2D, get_skew, sarray(), varray());
	bind_method(Transform2D, orthonormalized, sarray(), varray());
	bind_method(Transform2D, rotated, sarray("angle"), varray());
	bind_method(Transform2D, rotated_local, sarray("angle"), varray());
	bind_method(Transform2D, scaled, sarray("scale"), varray());
	bind_method(Transform2D, scaled_local, sarray("scale"), varray());
	bind_method(Transform2D, translated, sarray("offset"), varray());
	bind_method(Transform2D, translated_local, sarray("offset"), varray());
	bind_method(Transform2D, determinant, sarray(), varray());
	bind_method(Transform2D, basis_xform, sarray("v"), varray());
	bind_method(Transform2D, basis_xform_inv, sarray("v"), varray());
	bind_method(Transform2D, interpolate_with, sarray("xform", "weight"), varray());
	bind_method(Transform2D, is_conformal, sarray(), varray());
	bind_method(Transform2D, is_equal_approx, sarray("xform"), varray());
	bind_method(Transform2D, is_finite, sarray(), varray());
	bind_method(Transform2D, looking_at, sarray("target"), varray(Vector2(0, 0)));
	// Basis
	bind_method(Basis, inverse, sarray(), varray());
	bind_method(Basis, transposed, sarray(), varray());
	bind_method(Basis, orthonormalized, sarray(), varray());
	bind_method(Basis, determinant, sarray(), varray());
	bind_methodv(Basis, rotated, static_cast<Basis (Basis::*)(const Vector3 &, real_t) const>(&Basis::rotated), sarray("axis", "angle"), varray());
	bind_method(Basis, scaled, sarray("scale"), varray());
	bind_method(Basis, scaled_local, sarray("scale"), varray());
	bind_method(Basis, get_scale, sarray(), varray());
	bind_method(Basis, get_euler, sarray("order"), varray(2));
	bind_method(Basis, tdotx, sarray("with"), varray());
	bind_method(Basis, tdoty, sarray("with"), varray());
	bind_method(Basis, tdotz, sarray("with"), varray());
	bind_method(Basis, slerp, sarray("to", "weight"), varray());
	bind_method(Basis, is_conformal, sarray(), varray());
	bind_method(Basis, is_equal_approx, sarray("b"), varray());
	bind_method(Basis, is_finite, sarray(), varray());
	bind_method(Basis, get_rotation_quaternion, sarray(), varray());
	bind_static_method(Basis, looking_at, &Basis::looking_at, sarray("target", "up", "use_model_front"), varray(Vector3(0, 1, 0), false));
	bind_static_method(Basis, from_scale, &Basis::from_scale, sarray("scale"), varray());
	bind_static_method(Basis, from_euler, &Basis::from_euler, sarray("euler", "order"), varray(2));
	// AABB
	bind_method(AABB, abs, sarray(), varray());
	bind_method(AABB, get_center, sarray(), varray());
	bind_method(AABB, get_volume, sarray(), varray());
	bind_method(AABB, has_volume, sarray(), varray());
	bind_method(AABB, has_surface, sarray(), varray());
	bind_method(AABB, has_point, sarray("point"), varray());
	bind_method(AABB, is_equal_approx, sarray("aabb"), varray());
	bind_method(AABB, is_finite, sarray(), varray());
	bind_method(AABB, intersects, sarray("with"), varray());
	bind_method(AABB, encloses, sarray("with"), varray());
	bind_method(AABB, intersects_plane, sarray("plane"), varray());
	bind_method(AABB, intersection, sarray("with"), varray());
	bind_method(AABB, merge, sarray("with"), varray());
	bind_method(AABB, expand, sarray("to_point"), varray());
	bind_method(AABB, grow, sarray("by"), varray());
	bind_method(AABB, get_support, sarray("direction"), varray());
	bind_method(AABB, get_longest_axis, sarray(), varray());
	bind_method(AABB, get_longest_axis_index, sarray(), varray());
	bind_method(AABB, get_longest_axis_size, sarray(), varray());
	bind_method(AABB, get_shortest_axis, sarray(), varray());
	bind_method(AABB, get_shortest_axis_index, sarray(), varray());
	bind_method(AABB, get_shortest_axis_size, sarray(), varray());
	bind_method(AABB, get_endpoint, sarray("idx"), varray());
	bind_function(AABB, intersects_segment, &_VariantCall::func_AABB_intersects_segment, true, sarray("from", "to"), varray());
	bind_function(AABB, intersects_ray, &_VariantCall::func_AABB_intersects_ray, true, sarray("from", "dir"), varray());
	// Transform3D
	bind_method(Transform3D, inverse, sarray(), varray());
	bind_method(Transform3D, affine_inverse, sarray(), varray());
	bind_method(Transform3D, orthonormalized, sarray(), varray());
	bind_method(Transform3D, rotated, sarray("axis", "angle"), varray());
	bind_method(Transform3D, rotated_local, sarray("axis", "angle"), varray());
	bind_method(Transform3D, scaled, sarray("scale"), varray());
	bind_method(Transform3D, scaled_local, sarray("scale"), varray());
	bind_method(Transform3D, translated, sarray("offset"), varray());
	bind_method(Transform3D, translated_local, sarray("offset"), varray());
	bind_method(Transform3D, looking_at, sarray("target", "up", "use_model_front"), varray(Vector3(0, 1, 0), false));
	bind_method(Transform3D, interpolate_with, sarray("xform", "weight"), varray());
	bind_method(Transform3D, is_equal_approx, sarray("xform"), varray());
	bind_method(Transform3D, is_finite, sarray(), varray());
	// Projection
	bind_static_method(Projection, create_depth_correction, &Projection::create_depth_correction, sarray("flip_y"), varray());
	bind_static_method(Projection, create_light_atlas_rect, &Projection::create_light_atlas_rect, sarray("rect"), varray());
	bind_static_method(Projection, create_perspective, &Projection::create_perspective, sarray("fovy", "aspect", "z_near", "z_far", "flip_fov"), varray(false));
	bind_static_method(Projection, create_perspective_hmd, &Projection::create_perspective_hmd, sarray("fovy", "aspect", "z_near", "z_far", "flip_fov", "eye", "intraocular_dist", "convergence_dist"), varray());
	bind_static_method(Projection, create_for_hmd, &Projection::create_for_hmd, sarray("eye", "aspect", "intraocular_dist", "display_width", "display_to_lens", "oversample", "z_near", "z_far"), varray());
	bind_static_method(Projection, create_orthogonal, &Projection::create_orthogonal, sarray("left", "right", "bottom", "top", "z_near", "z_far"), varray());
	bind_static_method(Projection, create_orthogonal_aspect, &Projection::create_orthogonal_aspect, sarray("size", "aspect", "z_near", "z_far", "flip_fov"), varray(false));
	bind_static_method(Projection, create_frustum, &Projection::create_frustum, sarray("left", "right", "bottom", "top", "z_near", "z_far"), varray());
	bind_static_method(Projection, create_frustum_aspect, &Projection::create_frustum_aspect, sarray("size", "aspect", "offset", "z_near", "z_far", "flip_fov"), varray(false));
	bind_static_method(Projection, create_fit_aabb, &Projection::create_fit_aabb, sarray("aabb"), varray());
	bind_method(Projection, determinant, sarray(), varray());
	bind_method(Projection, perspective_znear_adjusted, sarray("new_znear"), varray());
	bind_method(Projection, get_projection_plane, sarray("plane"), varray());
	bind_method(Projection, flipped_y, sarray(), varray());
	bind_method(Projection, jitter_offseted, sarray("offset"), varray());
	bind_static_method(Projection, get_fovy, &Projection::get_fovy, sarray("fovx", "aspect"), varray());
	bind_method(Projection, get_z_far, sarray(), varray());
	bind_method(Projection, get_z_near, sarray(), varray());
	bind_method(Projection, get_aspect, sarray(), varray());
	bind_method(Projection, get_fov, sarray(), varray());
	bind_method(Projection, is_orthogonal, sarray(), varray());
	bind_method(Projection, get_viewport_half_extents, sarray(), varray());
	bind_method(Projection, get_far_plane_half_extents, sarray(), varray());
	bind_method(Projection, inverse, sarray(), varray());
	bind_method(Projection, get_pixels_per_meter, sarray("for_pixel_width"), varray());
	bind_method(Projection, get_lod_multiplier, sarray(), varray());
	// Dictionary
	bind_method(Dictionary, size, sarray(), varray());
	bind_method(Dictionary, is_empty, sarray(), varray());
	bind_method(Dictionary, clear, sarray(), varray());
	bind_method(Dictionary, assign, sarray("dictionary"), varray());
	bind_method(Dictionary, sort, sarray(), varray());
	bind_method(Dictionary, merge, sarray("dictionary", "overwrite"), varray(false));
	bind_method(Dictionary, merged, sarray("dictionary", "overwrite"), varray(false));
	bind_method(Dictionary, has, sarray("key"), varray());
	bind_method(Dictionary, has_all, sarray("keys"), varray());
	bind_method(Dictionary, find_key, sarray("value"), varray());
	bind_method(Dictionary, erase, sarray("key"), varray());
	bind_method(Dictionary, hash, sarray(), varray());
	bind_method(Dictionary, keys, sarray(), varray());
	bind_method(Dictionary, values, sarray(), varray());
	bind_method(Dictionary, duplicate, sarray("deep"), varray(false));
	bind_method(Dictionary, duplicate_deep, sarray("deep_subresources_mode"), varray(1));
	bind_method(Dictionary, get, sarray("key", "default"), varray(Variant()));
	bind_method(Dictionary, get_or_add, sarray("key", "default"), varray(Variant()));
	bind_method(Dictionary, set, sarray("key", "value"), varray());
	bind_method(Dictionary, is_typed, sarray(), varray());
	bind_method(Dictionary, is_typed_key, sarray(), varray());
	bind_method(Dictionary, is_typed_value, sarray(), varray());
	bind_method(Dictionary, is_same_typed, sarray("dictionary"), varray());
	bind_method(Dictionary, is_same_typed_key, sarray("dictionary"), varray());
	bind_method(Dictionary, is_same_typed_value, sarray("dictionary"), varray());
	bind_method(Dictionary, get_typed_key_builtin, sarray(), varray());
	bind_method(Dictionary, get_typed_value_builtin, sarray(), varray());
	bind_method(Dictionary, get_typed_key_class_name, sarray(), varray());
	bind_method(Dictionary, get_typed_value_class_name, sarray(), varray());
	bind_method(Dictionary, get_typed_key_script, sarray(), varray());
	bind_method(Dictionary, get_typed_value_script, sarray(), varray());
	bind_method(Dictionary, make_read_only, sarray(), varray());
	bind_method(Dictionary, is_read_only, sarray(), varray());
	bind_method(Dictionary, recursive_equal, sarray("dictionary", "recursion_count"), varray());
}

// The own methods of byte arrays.
struct _VariantCallBytes {
	static String func_PackedByteArray_get_string_from_ascii(PackedByteArray *p_instance) {
		String s;
		if (p_instance->size() > 0) {
			const uint8_t *r = p_instance->ptr();
			CharString cs;
			cs.resize_uninitialized(p_instance->size() + 1);
			memcpy(cs.ptrw(), r, p_instance->size());
			cs[(int)p_instance->size()] = 0;
			s = String::latin1(Span<char>(cs.get_data(), strlen(cs.get_data())));
		}
		return s;
	}

	static String func_PackedByteArray_get_string_from_utf8(PackedByteArray *p_instance) {
		String s;
		if (p_instance->size() > 0) {
			s.append_utf8((const char *)p_instance->ptr(), int(p_instance->size()));
		}
		return s;
	}

	static String func_PackedByteArray_get_string_from_utf16(PackedByteArray *p_instance) {
		String s;
		if (p_instance->size() > 0) {
			const int64_t units = p_instance->size() / 2;
			LocalVector<char16_t> buf;
			buf.resize(units);
			memcpy(buf.ptr(), p_instance->ptr(), units * 2);
			s.append_utf16(buf.ptr(), int(units), true);
		}
		return s;
	}

	static String func_PackedByteArray_get_string_from_utf32(PackedByteArray *p_instance) {
		String s;
		if (p_instance->size() > 0) {
			const int64_t units = p_instance->size() / 4;
			LocalVector<char32_t> buf;
			buf.resize(units);
			for (int64_t i = 0; i < units; i++) {
				buf[i] = char32_t(decode_uint32(p_instance->ptr() + i * 4));
			}
			s.append_utf32(Span<char32_t>(buf.ptr(), units));
		}
		return s;
	}

	static String func_PackedByteArray_get_string_from_wchar(PackedByteArray *p_instance) {
		return func_PackedByteArray_get_string_from_utf32(p_instance);
	}

	static String func_PackedByteArray_get_string_from_multibyte_char(PackedByteArray *p_instance, const String &p_encoding) {
		if (p_instance->is_empty() || !OS::get_singleton()) {
			return String();
		}
		return OS::get_singleton()->multibyte_to_string(p_encoding, *p_instance);
	}

	static String func_PackedByteArray_hex_encode(PackedByteArray *p_instance) {
		static const char digits[] = "0123456789abcdef";
		String s;
		for (int64_t i = 0; i < p_instance->size(); i++) {
			const uint8_t b = p_instance->get(i);
			s += char32_t(digits[b >> 4]);
			s += char32_t(digits[b & 0xF]);
		}
		return s;
	}

	static PackedByteArray func_PackedByteArray_compress(PackedByteArray *p_instance, int p_mode) {
		PackedByteArray compressed;
		if (p_instance->size() > 0) {
			const Compression::Mode mode = (Compression::Mode)(p_mode);
			const int64_t bound = Compression::get_max_compressed_buffer_size(p_instance->size(), mode);
			if (bound < 0) {
				return compressed;
			}
			compressed.resize(bound);
			const int64_t result = Compression::compress(compressed.ptrw(), p_instance->ptr(), p_instance->size(), mode);
			compressed.resize(result >= 0 ? result : 0);
		}
		return compressed;
	}

	static PackedByteArray func_PackedByteArray_decompress(PackedByteArray *p_instance, int64_t p_buffer_size, int p_mode) {
		PackedByteArray decompressed;
		const Compression::Mode mode = (Compression::Mode)(p_mode);
		const int64_t buffer_size = p_buffer_size;
		if (buffer_size <= 0) {
			ERR_FAIL_V_MSG(decompressed, "Decompression buffer size must be greater than zero.");
		}
		if (p_instance->is_empty()) {
			ERR_FAIL_V_MSG(decompressed, "Compressed buffer size must be greater than zero.");
		}
		decompressed.resize(buffer_size);
		const int64_t result = Compression::decompress(decompressed.ptrw(), buffer_size, p_instance->ptr(), p_instance->size(), mode);
		decompressed.resize(result >= 0 ? result : 0);
		return decompressed;
	}

	static PackedByteArray func_PackedByteArray_decompress_dynamic(PackedByteArray *p_instance, int64_t p_buffer_size, int p_mode) {
		PackedByteArray decompressed;
		const Compression::Mode mode = (Compression::Mode)(p_mode);
		const int result = Compression::decompress_dynamic(&decompressed, p_buffer_size, p_instance->ptr(), p_instance->size(), mode);
		if (result != OK) {
			decompressed.clear();
			ERR_FAIL_V_MSG(decompressed, "Decompression failed.");
		}
		return decompressed;
	}

	static int64_t func_PackedByteArray_decode_u8(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > int64_t(size) - 1, 0);
		return p_instance->ptr()[p_offset];
	}
	static int64_t func_PackedByteArray_decode_s8(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > int64_t(size) - 1, 0);
		return int8_t(p_instance->ptr()[p_offset]);
	}
	static int64_t func_PackedByteArray_decode_u16(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 2), 0);
		return decode_uint16(p_instance->ptr() + p_offset);
	}
	static int64_t func_PackedByteArray_decode_s16(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 2), 0);
		return int16_t(decode_uint16(p_instance->ptr() + p_offset));
	}
	static int64_t func_PackedByteArray_decode_u32(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 4), 0);
		return decode_uint32(p_instance->ptr() + p_offset);
	}
	static int64_t func_PackedByteArray_decode_s32(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 4), 0);
		return int32_t(decode_uint32(p_instance->ptr() + p_offset));
	}
	static int64_t func_PackedByteArray_decode_u64(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 8), 0);
		return int64_t(decode_uint64(p_instance->ptr() + p_offset));
	}
	static int64_t func_PackedByteArray_decode_s64(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 8), 0);
		return int64_t(decode_uint64(p_instance->ptr() + p_offset));
	}

	static float _half_to_float(uint16_t p_half) {
		const uint32_t s = uint32_t(p_half >> 15) << 31;
		uint32_t e = (p_half >> 10) & 0x1F;
		uint32_t m = p_half & 0x3FF;
		uint32_t bits;
		if (e == 0 && m == 0) {
			bits = s;
		} else if (e == 0) {
			m <<= 1;
			int k = 0;
			while (!(m & 0x400)) {
				m <<= 1;
				k++;
			}
			bits = s | (uint32_t(112 - k) << 23) | ((m & 0x3FF) << 13);
		} else if (e == 31) {
			bits = s | (255u << 23) | (m << 13);
		} else {
			bits = s | ((e + 112) << 23) | (m << 13);
		}
		float f;
		memcpy(&f, &bits, 4);
		return f;
	}

	static uint16_t _float_to_half(float p_value) {
		uint32_t bits;
		memcpy(&bits, &p_value, 4);
		const uint32_t s = bits >> 31;
		const uint32_t e = (bits >> 23) & 0xFF;
		const uint32_t m = bits & 0x7FFFFF;
		if (e >= 143) {
			if (e == 255 && m != 0) {
				return uint16_t((s << 15) | 0x7C00 | 0x3FF);
			}
			return uint16_t((s << 15) | 0x7C00);
		}
		if (e <= 112) {
			return 0;
		}
		return uint16_t((s << 15) | ((e - 112) << 10) | (m >> 13));
	}

	static double func_PackedByteArray_decode_half(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 2), 0);
		return _half_to_float(decode_uint16(p_instance->ptr() + p_offset));
	}
	static double func_PackedByteArray_decode_float(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 4), 0);
		return decode_float(p_instance->ptr() + p_offset);
	}
	static double func_PackedByteArray_decode_double(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 8), 0);
		const uint64_t bits = decode_uint64(p_instance->ptr() + p_offset);
		double d;
		memcpy(&d, &bits, 8);
		return d;
	}

	// One encoded value read from the bytes between the offset and the end.
	// Only decode_var keeps the objects it builds.
	static Error _decode_var_at(const PackedByteArray *p_instance, int64_t p_offset, bool p_allow_objects, Variant *r_value, int *r_len) {
		const int64_t size = p_instance->size();
		const int64_t left = p_offset < size ? size - p_offset : 0;
		// Lengths are 32-bit: a longer tail is read as far as that reaches.
		const int len = int(MIN(left, int64_t(INT32_MAX)));
		const uint8_t *ptr = left > 0 ? p_instance->ptr() + p_offset : nullptr;
		if (r_value) {
			return decode_variant(*r_value, ptr, len, r_len, p_allow_objects, 0);
		}
		return check_encoded_variant(ptr, len, r_len, p_allow_objects);
	}
	static bool func_PackedByteArray_has_encoded_var(PackedByteArray *p_instance, int64_t p_offset, bool p_allow_objects) {
		ERR_FAIL_COND_V(p_offset < 0, false);
		return _decode_var_at(p_instance, p_offset, p_allow_objects, nullptr, nullptr) == OK;
	}
	static Variant func_PackedByteArray_decode_var(PackedByteArray *p_instance, int64_t p_offset, bool p_allow_objects) {
		ERR_FAIL_COND_V(p_offset < 0, Variant());
		Variant ret;
		if (_decode_var_at(p_instance, p_offset, p_allow_objects, &ret, nullptr) != OK) {
			return Variant();
		}
		return ret;
	}
	static int64_t func_PackedByteArray_decode_var_size(PackedByteArray *p_instance, int64_t p_offset, bool p_allow_objects) {
		ERR_FAIL_COND_V(p_offset < 0, 0);
		int r_size = 0;
		if (_decode_var_at(p_instance, p_offset, p_allow_objects, nullptr, &r_size) != OK) {
			return 0;
		}
		return r_size;
	}

	// Reports name the calling body.
	template <typename T, size_t S>
	static Vector<T> _typed_view(const char *p_function, PackedByteArray *p_instance, const char *p_message) {
		Vector<T> dest;
		if (p_instance->is_empty()) {
			return dest;
		}
		if (unlikely(p_instance->size() % S)) {
			_err_print_error(p_function, __FILE__, __LINE__, "Condition \"p_instance->size() % sizeof(T)\" is true. Returning: dest", p_message);
			return dest;
		}
		dest.resize(p_instance->size() / S);
		if (unlikely(dest.is_empty())) {
			_err_print_error(p_function, __FILE__, __LINE__, "Condition \"dest.is_empty()\" is true. Returning: dest");
			return dest;
		}
		memcpy((void *)dest.ptrw(), p_instance->ptr(), p_instance->size());
		return dest;
	}

	static PackedInt32Array func_PackedByteArray_to_int32_array(PackedByteArray *p_instance) {
		return _typed_view<int32_t, 4>("func_PackedByteArray_to_int32_array", p_instance, "PackedByteArray size must be a multiple of 4 (size of 32-bit integer) to convert to PackedInt32Array.");
	}
	static PackedInt64Array func_PackedByteArray_to_int64_array(PackedByteArray *p_instance) {
		return _typed_view<int64_t, 8>("func_PackedByteArray_to_int64_array", p_instance, "PackedByteArray size must be a multiple of 8 (size of 64-bit integer) to convert to PackedInt64Array.");
	}
	static PackedFloat32Array func_PackedByteArray_to_float32_array(PackedByteArray *p_instance) {
		return _typed_view<float, 4>("func_PackedByteArray_to_float32_array", p_instance, "PackedByteArray size must be a multiple of 4 (size of 32-bit float) to convert to PackedFloat32Array.");
	}
	static PackedFloat64Array func_PackedByteArray_to_float64_array(PackedByteArray *p_instance) {
		return _typed_view<double, 8>("func_PackedByteArray_to_float64_array", p_instance, "PackedByteArray size must be a multiple of 8 (size of 64-bit double) to convert to PackedFloat64Array.");
	}
	static PackedVector2Array func_PackedByteArray_to_vector2_array(PackedByteArray *p_instance) {
		return _typed_view<Vector2, sizeof(Vector2)>("func_PackedByteArray_to_vector2_array", p_instance, "PackedByteArray size must be a multiple of 8 (size of Vector2) to convert to PackedVector2Array.");
	}
	static PackedVector3Array func_PackedByteArray_to_vector3_array(PackedByteArray *p_instance) {
		return _typed_view<Vector3, sizeof(Vector3)>("func_PackedByteArray_to_vector3_array", p_instance, "PackedByteArray size must be a multiple of 12 (size of Vector3) to convert to PackedVector3Array.");
	}
	static PackedVector4Array func_PackedByteArray_to_vector4_array(PackedByteArray *p_instance) {
		return _typed_view<Vector4, sizeof(Vector4)>("func_PackedByteArray_to_vector4_array", p_instance, "PackedByteArray size must be a multiple of 16 (size of Vector4) to convert to PackedVector4Array.");
	}
	static PackedColorArray func_PackedByteArray_to_color_array(PackedByteArray *p_instance) {
		return _typed_view<Color, sizeof(Color)>("func_PackedByteArray_to_color_array", p_instance, "PackedByteArray size must be a multiple of 16 (size of Color variant) to convert to PackedColorArray.");
	}

#define BSWAP_BODY(m_width, m_swap)                                                \
	const int64_t sz = p_instance->size();                                         \
	if (sz == 0 || p_count == 0) {                                                 \
		return;                                                                    \
	}                                                                              \
	ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(sz) - m_width);               \
	if (p_count < 0) {                                                             \
		p_count = floor((sz - p_offset) / m_width);                                \
	}                                                                              \
	ERR_FAIL_COND(p_count > floor((sz - p_offset) / m_width));                     \
	uint8_t *w = p_instance->ptrw() + p_offset;                                    \
	for (int64_t i = 0; i < p_count; i++) {                                        \
		m_swap;                                                                    \
	}

	static void func_PackedByteArray_bswap16(PackedByteArray *p_instance, int64_t p_offset, int64_t p_count) {
		BSWAP_BODY(2, std::reverse(w + i * 2, w + i * 2 + 2));
	}
	static void func_PackedByteArray_bswap32(PackedByteArray *p_instance, int64_t p_offset, int64_t p_count) {
		BSWAP_BODY(4, std::reverse(w + i * 4, w + i * 4 + 4));
	}
	static void func_PackedByteArray_bswap64(PackedByteArray *p_instance, int64_t p_offset, int64_t p_count) {
		BSWAP_BODY(8, std::reverse(w + i * 8, w + i * 8 + 8));
	}
#undef BSWAP_BODY

	static void func_PackedByteArray_encode_u8(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 1);
		p_instance->ptrw()[p_offset] = uint8_t(p_value);
	}
	static void func_PackedByteArray_encode_s8(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 1);
		p_instance->ptrw()[p_offset] = uint8_t(p_value);
	}
	static void func_PackedByteArray_encode_u16(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 2);
		encode_uint16(uint16_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_s16(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 2);
		encode_uint16(uint16_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_u32(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 4);
		encode_uint32(uint32_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_s32(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 4);
		encode_uint32(uint32_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_u64(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 8);
		encode_uint64(uint64_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_s64(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 8);
		encode_uint64(uint64_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_half(PackedByteArray *p_instance, int64_t p_offset, double p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 2);
		encode_uint16(_float_to_half(float(p_value)), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_float(PackedByteArray *p_instance, int64_t p_offset, double p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 4);
		encode_float(float(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_double(PackedByteArray *p_instance, int64_t p_offset, double p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 8);
		uint64_t bits;
		memcpy(&bits, &p_value, 8);
		encode_uint64(bits, p_instance->ptrw() + p_offset);
	}
	static int64_t func_PackedByteArray_encode_var(PackedByteArray *p_instance, int64_t p_offset, const Variant &p_value, bool p_allow_objects) {
		ERR_FAIL_COND_V(p_offset < 0, -1);
		const int64_t size = p_instance->size();
		int len = 0;
		if (encode_variant(p_value, nullptr, len, p_allow_objects, 0) != OK) {
			return -1;
		}
		if (p_offset + len > size) {
			return -1;
		}
		const int room = int(MIN(size - p_offset, int64_t(INT32_MAX)));
		if (encode_variant_bounded(p_value, p_instance->ptrw() + p_offset, room, len, p_allow_objects, 0) != OK) {
			return -1;
		}
		return len;
	}
};

static void _register_packed_byte_array_own_methods() {
#define bind_bytes(m_name, m_is_const, m_names, m_defaults) \
	bind_function(PackedByteArray, m_name, &_VariantCallBytes::func_PackedByteArray_##m_name, m_is_const, m_names, m_defaults)
	bind_bytes(get_string_from_ascii, true, sarray(), varray());
	bind_bytes(get_string_from_utf8, true, sarray(), varray());
	bind_bytes(get_string_from_utf16, true, sarray(), varray());
	bind_bytes(get_string_from_utf32, true, sarray(), varray());
	bind_bytes(get_string_from_wchar, true, sarray(), varray());
	bind_bytes(get_string_from_multibyte_char, true, sarray("encoding"), varray(String()));
	bind_bytes(hex_encode, true, sarray(), varray());
	bind_bytes(compress, true, sarray("compression_mode"), varray(0));
	bind_bytes(decompress, true, sarray("buffer_size", "compression_mode"), varray(0));
	bind_bytes(decompress_dynamic, true, sarray("max_output_size", "compression_mode"), varray(0));
	bind_bytes(decode_u8, true, sarray("byte_offset"), varray());
	bind_bytes(decode_s8, true, sarray("byte_offset"), varray());
	bind_bytes(decode_u16, true, sarray("byte_offset"), varray());
	bind_bytes(decode_s16, true, sarray("byte_offset"), varray());
	bind_bytes(decode_u32, true, sarray("byte_offset"), varray());
	bind_bytes(decode_s32, true, sarray("byte_offset"), varray());
	bind_bytes(decode_u64, true, sarray("byte_offset"), varray());
	bind_bytes(decode_s64, true, sarray("byte_offset"), varray());
	bind_bytes(decode_half, true, sarray("byte_offset"), varray());
	bind_bytes(decode_float, true, sarray("byte_offset"), varray());
	bind_bytes(decode_double, true, sarray("byte_offset"), varray());
	bind_bytes(has_encoded_var, true, sarray("byte_offset", "allow_objects"), varray(false));
	bind_bytes(decode_var, true, sarray("byte_offset", "allow_objects"), varray(false));
	bind_bytes(decode_var_size, true, sarray("byte_offset", "allow_objects"), varray(false));
	bind_bytes(to_int32_array, true, sarray(), varray());
	bind_bytes(to_int64_array, true, sarray(), varray());
	bind_bytes(to_float32_array, true, sarray(), varray());
	bind_bytes(to_float64_array, true, sarray(), varray());
	bind_bytes(to_vector2_array, true, sarray(), varray());
	bind_bytes(to_vector3_array, true, sarray(), varray());
	bind_bytes(to_vector4_array, true, sarray(), varray());
	bind_bytes(to_color_array, true, sarray(), varray());
	bind_bytes(bswap16, false, sarray("offset", "count"), varray(0, -1));
	bind_bytes(bswap32, false, sarray("offset", "count"), varray(0, -1));
	bind_bytes(bswap64, false, sarray("offset", "count"), varray(0, -1));
	bind_bytes(encode_u8, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_s8, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_u16, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_s16, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_u32, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_s32, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_u64, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_s64, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_half, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_float, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_double, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_var, false, sarray("byte_offset", "value", "allow_objects"), varray(false));
#undef bind_bytes
}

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
		bind_function(P, to_byte_array, &_VariantCall::func_PackedStringArray_to_byte_array, true, sarray(), varray());
	} else if constexpr (!std::is_same_v<T, uint8_t>) {
		bind_methodv(P, to_byte_array, &P::to_byte_array, sarray(), varray());
	}
	bind_methodv(P, sort, &P::sort, sarray(), varray());
	bind_methodv(P, bsearch, &P::bsearch, sarray("value", "before"), varray(true));
	bind_methodv(P, duplicate, &P::duplicate, sarray(), varray());
	register_builtin_compat_method<BuiltinGlue<InstanceBinding<&_VariantCall::_duplicate_bind_compat_112290<P>, false>>>(StringName("duplicate"), sarray(), varray());
	register_builtin_compat_method<BuiltinGlue<InstanceBinding<&_VariantCall::_bsearch_bind_compat_112539<P>, false>>>(StringName("bsearch"), sarray("value", "before"), varray(true));
	bind_methodv(P, find, &P::find, sarray("value", "from"), varray(0));
	bind_methodv(P, rfind, &P::rfind, sarray("value", "from"), varray(-1));
	bind_methodv(P, count, &P::count, sarray("value"), varray());
	bind_methodv(P, erase, &P::erase, sarray("value"), varray());
	if constexpr (std::is_same_v<T, uint8_t>) {
		_register_packed_byte_array_own_methods();
	}
}

static void _register_variant_builtin_methods_array() {
	// Array, in the order of its method table.
	bind_method(Array, size, sarray(), varray());
	bind_method(Array, is_empty, sarray(), varray());
	bind_method(Array, clear, sarray(), varray());
	bind_method(Array, hash, sarray(), varray());
	bind_method(Array, assign, sarray("array"), varray());
	bind_function(Array, get, &_VariantCall::func_Array_get, true, sarray("index"), varray());
	bind_function(Array, set, &_VariantCall::func_Array_set, false, sarray("index", "value"), varray());
	bind_method(Array, push_back, sarray("value"), varray());
	bind_method(Array, push_front, sarray("value"), varray());
	bind_method(Array, append, sarray("value"), varray());
	bind_method(Array, append_array, sarray("array"), varray());
	bind_method(Array, resize, sarray("size"), varray());
	bind_method(Array, insert, sarray("position", "value"), varray());
	bind_method(Array, remove_at, sarray("position"), varray());
	bind_method(Array, fill, sarray("value"), varray());
	bind_method(Array, erase, sarray("value"), varray());
	bind_method(Array, front, sarray(), varray());
	bind_method(Array, back, sarray(), varray());
	bind_method(Array, pick_random, sarray(), varray());
	bind_method(Array, find, sarray("what", "from"), varray(0));
	bind_method(Array, find_custom, sarray("method", "from"), varray(0));
	bind_method(Array, rfind, sarray("what", "from"), varray(-1));
	bind_method(Array, rfind_custom, sarray("method", "from"), varray(-1));
	bind_method(Array, count, sarray("value"), varray());
	bind_method(Array, has, sarray("value"), varray());
	bind_method(Array, pop_back, sarray(), varray());
	bind_method(Array, pop_front, sarray(), varray());
	bind_method(Array, pop_at, sarray("position"), varray());
	bind_method(Array, sort, sarray(), varray());
	bind_method(Array, sort_custom, sarray("func"), varray());
	bind_method(Array, shuffle, sarray(), varray());
	bind_method(Array, bsearch, sarray("value", "before"), varray(true));
	bind_method(Array, bsearch_custom, sarray("value", "func", "before"), varray(true));
	bind_method(Array, reverse, sarray(), varray());
	bind_method(Array, duplicate, sarray("deep"), varray(false));
	bind_method(Array, duplicate_deep, sarray("deep_subresources_mode"), varray(RESOURCE_DEEP_DUPLICATE_INTERNAL));
	bind_method(Array, slice, sarray("begin", "end", "step", "deep"), varray(INT_MAX, 1, false));
	bind_method(Array, filter, sarray("method"), varray());
	bind_method(Array, map, sarray("method"), varray());
	bind_method(Array, reduce, sarray("method", "accum"), varray(Variant()));
	bind_method(Array, any, sarray("method"), varray());
	bind_method(Array, all, sarray("method"), varray());
	bind_method(Array, max, sarray(), varray());
	bind_method(Array, min, sarray(), varray());
	bind_method(Array, is_typed, sarray(), varray());
	bind_method(Array, is_same_typed, sarray("array"), varray());
	bind_method(Array, get_typed_builtin, sarray(), varray());
	bind_method(Array, get_typed_class_name, sarray(), varray());
	bind_method(Array, get_typed_script, sarray(), varray());
	bind_method(Array, make_read_only, sarray(), varray());
	bind_method(Array, is_read_only, sarray(), varray());

	bind_function(PackedByteArray, get, &_VariantCall::func_PackedByteArray_get, true, sarray("index"), varray());
	bind_function(PackedColorArray, get, &_VariantCall::func_PackedColorArray_get, true, sarray("index"), varray());
	bind_function(PackedFloat32Array, get, &_VariantCall::func_PackedFloat32Array_get, true, sarray("index"), varray());
	bind_function(PackedFloat64Array, get, &_VariantCall::func_PackedFloat64Array_get, true, sarray("index"), varray());
	bind_function(PackedInt32Array, get, &_VariantCall::func_PackedInt32Array_get, true, sarray("index"), varray());
	bind_function(PackedInt64Array, get, &_VariantCall::func_PackedInt64Array_get, true, sarray("index"), varray());
	bind_function(PackedStringArray, get, &_VariantCall::func_PackedStringArray_get, true, sarray("index"), varray());
	bind_function(PackedVector2Array, get, &_VariantCall::func_PackedVector2Array_get, true, sarray("index"), varray());
	bind_function(PackedVector3Array, get, &_VariantCall::func_PackedVector3Array_get, true, sarray("index"), varray());
	bind_function(PackedVector4Array, get, &_VariantCall::func_PackedVector4Array_get, true, sarray("index"), varray());
	bind_function(PackedByteArray, set, &_VariantCall::func_PackedByteArray_set, false, sarray("index", "value"), varray());
	bind_function(PackedColorArray, set, &_VariantCall::func_PackedColorArray_set, false, sarray("index", "value"), varray());
	bind_function(PackedFloat32Array, set, &_VariantCall::func_PackedFloat32Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedFloat64Array, set, &_VariantCall::func_PackedFloat64Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedInt32Array, set, &_VariantCall::func_PackedInt32Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedInt64Array, set, &_VariantCall::func_PackedInt64Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedStringArray, set, &_VariantCall::func_PackedStringArray_set, false, sarray("index", "value"), varray());
	bind_function(PackedVector2Array, set, &_VariantCall::func_PackedVector2Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedVector3Array, set, &_VariantCall::func_PackedVector3Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedVector4Array, set, &_VariantCall::func_PackedVector4Array_set, false, sarray("index", "value"), varray());
	_register_packed_array_methods<PackedByteArray>();
	_register_packed_array_methods<PackedInt32Array>();
	_register_packed_array_methods<PackedInt64Array>();
	_register_packed_array_methods<PackedFloat32Array>();
	_register_packed_array_methods<PackedFloat64Array>();
	_register_packed_array_methods<PackedStringArray>();
	_register_packed_array_methods<PackedVector2Array>();
	_register_packed_array_methods<PackedVector3Array>();
	_register_packed_array_methods<PackedColorArray>();
	_register_packed_array_methods<PackedVector4Array>();

}

#undef bind_string_method
#undef bind_string_methodv
#undef bind_static_method
#undef bind_method
#undef bind_methodv
#undef bind_function
#undef bind_vararg

void Variant::_register_variant_methods() {
	_register_variant_builtin_methods_string();
	_register_variant_builtin_methods_math();
	_register_variant_builtin_methods_misc();
	_register_variant_builtin_methods_array();
}

void Variant::_unregister_variant_methods() {
	if (builtin_method_names) {
		memdelete_arr(builtin_method_names);
		builtin_method_names = nullptr;
	}
	if (builtin_method_info) {
		memdelete_arr(builtin_method_info);
		builtin_method_info = nullptr;
	}
	if (builtin_compat_method_info) {
		memdelete_arr(builtin_compat_method_info);
		builtin_compat_method_info = nullptr;
	}
}

static _FORCE_INLINE_ const VariantBuiltInMethodInfo *_find_method(Variant::Type p_type, const StringName &p_method) {
	return builtin_method_info ? builtin_method_info[p_type].getptr(p_method) : nullptr;
}

void Variant::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	if (type == Variant::OBJECT) {
		Object *obj = _get_obj().obj;
		if (!obj) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return;
		}
		if (!_get_obj().id.is_ref_counted() && ObjectDB::get_instance(_get_obj().id) == nullptr) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return;
		}
		r_ret = obj->callp(p_method, p_args, p_argcount, r_error);
		return;
	}

	r_error.error = Callable::CallError::CALL_OK;
	const VariantBuiltInMethodInfo *imf = _find_method(type, p_method);
	if (!imf) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		return;
	}
	imf->call(this, p_args, p_argcount, r_ret, imf->default_arguments, r_error);
}

bool Variant::has_builtin_method(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return _find_method(p_type, p_method) != nullptr;
}

int Variant::get_builtin_method_argument_count(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, 0);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, 0);
	return method->argument_count;
}

uint32_t Variant::get_builtin_method_hash(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, 0);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, 0);
	return method->get_hash();
}

namespace VariantBuiltinMethods {

void call_const(const Variant &p_self, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	if (p_self.get_type() == Variant::OBJECT) {
		Object *obj = p_self.get_validated_object();
		if (!obj) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return;
		}
		r_ret = obj->call_const(p_method, p_args, p_argcount, r_error);
		return;
	}

	r_error.error = Callable::CallError::CALL_OK;
	const VariantBuiltInMethodInfo *imf = _find_method(p_self.get_type(), p_method);
	if (!imf) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		return;
	}
	if (!imf->is_const) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
		return;
	}
	// A const entry leaves the value alone; it runs on the value itself.
	imf->call(const_cast<Variant *>(&p_self), p_args, p_argcount, r_ret, imf->default_arguments, r_error);
}

void call_static(Variant::Type p_type, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_OK;
	const VariantBuiltInMethodInfo *imf = _find_method(p_type, p_method);
	if (!imf) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		return;
	}
	if (!imf->is_static) {
		r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return;
	}
	imf->call(nullptr, p_args, p_argcount, r_ret, imf->default_arguments, r_error);
}

bool has_method(const Variant &p_self, const StringName &p_method) {
	if (p_self.get_type() == Variant::OBJECT) {
		Object *obj = p_self.get_validated_object();
		if (!obj) {
			return false;
		}
		return obj->has_method(p_method);
	}
	return _find_method(p_self.get_type(), p_method) != nullptr;
}

void get_method_list(const Variant &p_self, List<MethodInfo> *p_list) {
	if (p_self.get_type() == Variant::OBJECT) {
		Object *obj = p_self.get_validated_object();
		if (obj) {
			obj->get_method_list(p_list);
		}
		return;
	}
	if (!builtin_method_names) {
		return;
	}
	for (const StringName &E : builtin_method_names[p_self.get_type()]) {
		const VariantBuiltInMethodInfo *method = _find_method(p_self.get_type(), E);
		ERR_CONTINUE(!method);
		p_list->push_back(method->get_method_info(E));
	}
}

VariantBuiltinValidatedCall get_validated_builtin_method(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, nullptr);
	return method->validated_call;
}

VariantBuiltinPtrCall get_ptr_builtin_method(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, nullptr);
	return method->ptrcall;
}

VariantBuiltinPtrCall get_ptr_builtin_method_with_compatibility(Variant::Type p_type, const StringName &p_method, uint32_t p_hash) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	if (method && method->get_hash() == p_hash) {
		return method->ptrcall;
	}
	const LocalVector<VariantBuiltInMethodInfo> *compat = builtin_compat_method_info ? builtin_compat_method_info[p_type].getptr(p_method) : nullptr;
	if (compat) {
		for (const VariantBuiltInMethodInfo &mi : *compat) {
			if (mi.get_hash() == p_hash) {
				return mi.ptrcall;
			}
		}
	}
	return nullptr;
}

MethodInfo get_builtin_method_info(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, MethodInfo());
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, MethodInfo());
	return method->get_method_info(p_method);
}

Variant::Type get_builtin_method_argument_type(Variant::Type p_type, const StringName &p_method, int p_argument) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Variant::NIL);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, Variant::NIL);
	ERR_FAIL_INDEX_V(p_argument, method->argument_count, Variant::NIL);
	return method->get_argument_type(p_argument);
}

String get_builtin_method_argument_name(Variant::Type p_type, const StringName &p_method, int p_argument) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, String());
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, String());
	ERR_FAIL_INDEX_V(p_argument, method->argument_count, String());
	// A vararg entry may have fewer names than declared arguments.
	return p_argument < method->argument_names.size() ? method->argument_names[p_argument] : String();
}

Vector<Variant> get_builtin_method_default_arguments(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Vector<Variant>());
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, Vector<Variant>());
	return method->default_arguments;
}

bool has_builtin_method_return_value(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, false);
	return method->has_return_type;
}

Variant::Type get_builtin_method_return_type(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Variant::NIL);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, Variant::NIL);
	return method->return_type;
}

bool is_builtin_method_const(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, false);
	return method->is_const;
}

bool is_builtin_method_static(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, false);
	return method->is_static;
}

bool is_builtin_method_vararg(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	const VariantBuiltInMethodInfo *method = _find_method(p_type, p_method);
	ERR_FAIL_NULL_V(method, false);
	return method->is_vararg;
}

Vector<uint32_t> get_builtin_method_compatibility_hashes(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Vector<uint32_t>());
	Vector<uint32_t> hashes;
	const LocalVector<VariantBuiltInMethodInfo> *compat = builtin_compat_method_info ? builtin_compat_method_info[p_type].getptr(p_method) : nullptr;
	if (compat) {
		for (const VariantBuiltInMethodInfo &mi : *compat) {
			hashes.push_back(mi.get_hash());
		}
	}
	return hashes;
}

void get_builtin_method_list(Variant::Type p_type, List<StringName> *p_list) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	if (!builtin_method_names) {
		return;
	}
	for (const StringName &E : builtin_method_names[p_type]) {
		p_list->push_back(E);
	}
}

int get_builtin_method_count(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	return builtin_method_names ? builtin_method_names[p_type].size() : 0;
}

} // namespace VariantBuiltinMethods

void Variant::call_const(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) const {
	VariantBuiltinMethods::call_const(*this, p_method, p_args, p_argcount, r_ret, r_error);
}

void Variant::call_static(Variant::Type p_type, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	VariantBuiltinMethods::call_static(p_type, p_method, p_args, p_argcount, r_ret, r_error);
}

bool Variant::has_method(const StringName &p_method) const {
	return VariantBuiltinMethods::has_method(*this, p_method);
}

void Variant::get_method_list(List<MethodInfo> *p_list) const {
	VariantBuiltinMethods::get_method_list(*this, p_list);
}
