#include "core/variant/variant.h"

#include "core/object/object.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/list.h"
#include "core/variant/type_info.h"
#include "core/variant/variant_internal.h"

#include <climits>
#include <tuple>
#include <type_traits>
#include <utility>

// One built-in method of a value type.
struct VariantBuiltInMethodInfo {
	typedef void (*CallFunc)(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error);

	CallFunc call = nullptr;
	Vector<Variant> default_arguments;
	Vector<String> argument_names;
	bool is_const = false;
	bool is_static = false;
	bool has_return_type = false;
	bool is_vararg = false;
	Variant::Type return_type = Variant::NIL;
	int argument_count = 0;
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
};

typedef AHashMap<StringName, VariantBuiltInMethodInfo> BuiltinMethodMap;
static BuiltinMethodMap *builtin_method_info = nullptr;
static List<StringName> *builtin_method_names = nullptr;

// Member function traits: the class, the result, the parameters and the constness.
template <typename T>
struct _MethodTraits;

template <typename C, typename R, typename... P>
struct _MethodTraits<R (C::*)(P...)> {
	using Class = C;
	using Ret = R;
	using Args = std::tuple<P...>;
	static constexpr bool is_const = false;
	static constexpr int argc = sizeof...(P);
};

template <typename C, typename R, typename... P>
struct _MethodTraits<R (C::*)(P...) const> {
	using Class = C;
	using Ret = R;
	using Args = std::tuple<P...>;
	static constexpr bool is_const = true;
	static constexpr int argc = sizeof...(P);
};

template <typename T>
using _Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Fills the result with the return value of a call, or leaves it for void methods.
template <typename R, typename F>
static _FORCE_INLINE_ void _assign_result(Variant &r_ret, F &&p_call) {
	if constexpr (std::is_void_v<R>) {
		p_call();
	} else {
		r_ret = Variant(p_call());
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

// A member method of the native class of a value type.
template <auto M>
struct MethodMember {
	using Tr = _MethodTraits<decltype(M)>;
	using C = typename Tr::Class;
	using R = typename Tr::Ret;
	static constexpr int N = Tr::argc;

	template <size_t... Is>
	static void _invoke(Variant *p_base, const Variant **p_args, Variant &r_ret, Callable::CallError &r_error, std::index_sequence<Is...>) {
		C &native = const_cast<C &>(VariantInternalAccessor<C>::get(p_base));
		// A braced list converts the arguments from the first to the last.
		std::tuple<decltype(VariantCasterAndValidate<std::tuple_element_t<Is, typename Tr::Args>>::cast(p_args, Is, r_error))...> converted{
			VariantCasterAndValidate<std::tuple_element_t<Is, typename Tr::Args>>::cast(p_args, Is, r_error)...
		};
		_assign_result<R>(r_ret, [&]() -> decltype(auto) { return (native.*M)(std::get<Is>(converted)...); });
	}

	static void call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error) {
		const Variant *args[N + 1];
		if (!_gather_args<N>(p_args, p_argcount, p_defvals, args, r_error)) {
			return;
		}
		_invoke(p_base, args, r_ret, r_error, std::make_index_sequence<N>());
	}

	template <size_t... Is>
	static Variant::Type _arg_type(int p_arg, std::index_sequence<Is...>) {
		const Variant::Type types[N + 1] = { GetTypeInfo<_Bare<std::tuple_element_t<Is, typename Tr::Args>>>::VARIANT_TYPE..., Variant::NIL };
		return (p_arg >= 0 && p_arg < N) ? types[p_arg] : Variant::NIL;
	}
	static Variant::Type get_argument_type(int p_arg) { return _arg_type(p_arg, std::make_index_sequence<N>()); }
	static constexpr bool is_const = Tr::is_const;
	static constexpr bool has_return = !std::is_void_v<R>;
	static Variant::Type return_type() {
		if constexpr (std::is_void_v<R>) {
			return Variant::NIL;
		} else {
			return GetTypeInfo<_Bare<R>>::VARIANT_TYPE;
		}
	}
	static Variant::Type base_type() { return GetTypeInfo<C>::VARIANT_TYPE; }
};

// The instance functions behind `get` and `set` of arrays.
struct _VariantCall {
	static Variant func_Array_get(Array *p_instance, int64_t p_index) {
		ERR_FAIL_INDEX_V(p_index, p_instance->size(), Variant());
		return p_instance->get(p_index);
	}

	static void func_Array_set(Array *p_instance, int64_t p_index, const Variant &p_value) {
		ERR_FAIL_INDEX(p_index, p_instance->size());
		p_instance->set(p_index, p_value);
	}

	template <typename T>
	static auto func_Packed_get(T *p_instance, int64_t p_index) {
		using E = _Bare<decltype(std::declval<const T &>()[0])>;
		using Out = std::conditional_t<std::is_integral_v<E>, int64_t, std::conditional_t<std::is_floating_point_v<E>, double, E>>;
		ERR_FAIL_INDEX_V(p_index, p_instance->size(), Out());
		return Out(p_instance->get(p_index));
	}
};

// An instance function whose first parameter points at the native value.
template <auto F, bool IsConst>
struct MethodInstance;

template <typename C, typename R, typename... P, R (*F)(C *, P...), bool IsConst>
struct MethodInstance<F, IsConst> {
	static constexpr int N = sizeof...(P);
	using Args = std::tuple<P...>;

	template <size_t... Is>
	static void _invoke(Variant *p_base, const Variant **p_args, Variant &r_ret, Callable::CallError &r_error, std::index_sequence<Is...>) {
		C *native = const_cast<C *>(&VariantInternalAccessor<C>::get(p_base));
		std::tuple<decltype(VariantCasterAndValidate<std::tuple_element_t<Is, Args>>::cast(p_args, Is, r_error))...> converted{
			VariantCasterAndValidate<std::tuple_element_t<Is, Args>>::cast(p_args, Is, r_error)...
		};
		_assign_result<R>(r_ret, [&]() -> decltype(auto) { return F(native, std::get<Is>(converted)...); });
	}

	static void call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error) {
		const Variant *args[N + 1];
		if (!_gather_args<N>(p_args, p_argcount, p_defvals, args, r_error)) {
			return;
		}
		_invoke(p_base, args, r_ret, r_error, std::make_index_sequence<N>());
	}

	template <size_t... Is>
	static Variant::Type _arg_type(int p_arg, std::index_sequence<Is...>) {
		const Variant::Type types[N + 1] = { GetTypeInfo<_Bare<std::tuple_element_t<Is, Args>>>::VARIANT_TYPE..., Variant::NIL };
		return (p_arg >= 0 && p_arg < N) ? types[p_arg] : Variant::NIL;
	}
	static Variant::Type get_argument_type(int p_arg) { return _arg_type(p_arg, std::make_index_sequence<N>()); }
	static constexpr bool is_const = IsConst;
	static constexpr bool has_return = !std::is_void_v<R>;
	static Variant::Type return_type() {
		if constexpr (std::is_void_v<R>) {
			return Variant::NIL;
		} else {
			return GetTypeInfo<_Bare<R>>::VARIANT_TYPE;
		}
	}
	static Variant::Type base_type() { return GetTypeInfo<C>::VARIANT_TYPE; }
};

template <typename M>
static void register_builtin_method(const char *p_name, const Vector<String> &p_argnames, const Vector<Variant> &p_defaults) {
	const StringName name(p_name, true);
	const Variant::Type type = M::base_type();
	ERR_FAIL_COND(builtin_method_info[type].has(name));

	VariantBuiltInMethodInfo imi;
	imi.call = M::call;
	imi.default_arguments = p_defaults;
	imi.argument_names = p_argnames;
	imi.is_const = M::is_const;
	imi.is_static = false;
	imi.is_vararg = false;
	imi.has_return_type = M::has_return;
	imi.return_type = M::return_type();
	imi.argument_count = M::N;
	imi.get_argument_type = M::get_argument_type;
	ERR_FAIL_COND(!imi.is_vararg && imi.argument_count != imi.argument_names.size());

	builtin_method_info[type].insert(name, imi);
	builtin_method_names[type].push_back(name);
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

#define bind_builtin(m_type, m_method, m_names, m_defaults) \
	register_builtin_method<MethodMember<&m_type::m_method>>(#m_method, m_names, m_defaults)

void Variant::_register_variant_methods() {
	builtin_method_info = memnew_arr(BuiltinMethodMap, Variant::VARIANT_MAX);
	builtin_method_names = memnew_arr(List<StringName>, Variant::VARIANT_MAX);

	bind_builtin(String, length, sarray(), varray());

	bind_builtin(Vector2, length, sarray(), varray());
	bind_builtin(Vector2, normalized, sarray(), varray());

	// Array, in the order of its method table.
	bind_builtin(Array, size, sarray(), varray());
	bind_builtin(Array, is_empty, sarray(), varray());
	bind_builtin(Array, clear, sarray(), varray());
	bind_builtin(Array, hash, sarray(), varray());
	bind_builtin(Array, assign, sarray("array"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Array_get, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Array_set, false>>("set", sarray("index", "value"), varray());
	bind_builtin(Array, push_back, sarray("value"), varray());
	bind_builtin(Array, push_front, sarray("value"), varray());
	bind_builtin(Array, append, sarray("value"), varray());
	bind_builtin(Array, append_array, sarray("array"), varray());
	bind_builtin(Array, resize, sarray("size"), varray());
	bind_builtin(Array, insert, sarray("position", "value"), varray());
	bind_builtin(Array, remove_at, sarray("position"), varray());
	bind_builtin(Array, fill, sarray("value"), varray());
	bind_builtin(Array, erase, sarray("value"), varray());
	bind_builtin(Array, front, sarray(), varray());
	bind_builtin(Array, back, sarray(), varray());
	bind_builtin(Array, pick_random, sarray(), varray());
	bind_builtin(Array, find, sarray("what", "from"), varray(0));
	bind_builtin(Array, find_custom, sarray("method", "from"), varray(0));
	bind_builtin(Array, rfind, sarray("what", "from"), varray(-1));
	bind_builtin(Array, rfind_custom, sarray("method", "from"), varray(-1));
	bind_builtin(Array, count, sarray("value"), varray());
	bind_builtin(Array, has, sarray("value"), varray());
	bind_builtin(Array, pop_back, sarray(), varray());
	bind_builtin(Array, pop_front, sarray(), varray());
	bind_builtin(Array, pop_at, sarray("position"), varray());
	bind_builtin(Array, sort, sarray(), varray());
	bind_builtin(Array, sort_custom, sarray("func"), varray());
	bind_builtin(Array, shuffle, sarray(), varray());
	bind_builtin(Array, bsearch, sarray("value", "before"), varray(true));
	bind_builtin(Array, bsearch_custom, sarray("value", "func", "before"), varray(true));
	bind_builtin(Array, reverse, sarray(), varray());
	bind_builtin(Array, duplicate, sarray("deep"), varray(false));
	bind_builtin(Array, duplicate_deep, sarray("deep_subresources_mode"), varray(RESOURCE_DEEP_DUPLICATE_INTERNAL));
	bind_builtin(Array, slice, sarray("begin", "end", "step", "deep"), varray(INT_MAX, 1, false));
	bind_builtin(Array, filter, sarray("method"), varray());
	bind_builtin(Array, map, sarray("method"), varray());
	bind_builtin(Array, reduce, sarray("method", "accum"), varray(Variant()));
	bind_builtin(Array, any, sarray("method"), varray());
	bind_builtin(Array, all, sarray("method"), varray());
	bind_builtin(Array, max, sarray(), varray());
	bind_builtin(Array, min, sarray(), varray());
	bind_builtin(Array, is_typed, sarray(), varray());
	bind_builtin(Array, is_same_typed, sarray("array"), varray());
	bind_builtin(Array, get_typed_builtin, sarray(), varray());
	bind_builtin(Array, get_typed_class_name, sarray(), varray());
	bind_builtin(Array, get_typed_script, sarray(), varray());
	bind_builtin(Array, make_read_only, sarray(), varray());
	bind_builtin(Array, is_read_only, sarray(), varray());

	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedByteArray>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedColorArray>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedFloat32Array>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedFloat64Array>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedInt32Array>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedInt64Array>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedStringArray>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedVector2Array>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedVector3Array>, true>>("get", sarray("index"), varray());
	register_builtin_method<MethodInstance<&_VariantCall::func_Packed_get<PackedVector4Array>, true>>("get", sarray("index"), varray());
}

#undef bind_builtin

void Variant::_unregister_variant_methods() {
	if (builtin_method_info) {
		memdelete_arr(builtin_method_info);
		builtin_method_info = nullptr;
	}
	if (builtin_method_names) {
		memdelete_arr(builtin_method_names);
		builtin_method_names = nullptr;
	}
}

void Variant::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	if (type == Variant::OBJECT) {
		Object *obj = _get_obj().obj;
		if (!obj) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return;
		}
		r_ret = _get_obj().obj->callp(p_method, p_args, p_argcount, r_error);
		return;
	}

	r_error.error = Callable::CallError::CALL_OK;
	const VariantBuiltInMethodInfo *imf = builtin_method_info ? builtin_method_info[type].getptr(p_method) : nullptr;
	if (!imf) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		return;
	}
	imf->call(this, p_args, p_argcount, r_ret, imf->default_arguments, r_error);
}

bool Variant::has_builtin_method(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return builtin_method_info && builtin_method_info[p_type].has(p_method);
}

int Variant::get_builtin_method_argument_count(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, 0);
	const VariantBuiltInMethodInfo *method = builtin_method_info ? builtin_method_info[p_type].getptr(p_method) : nullptr;
	ERR_FAIL_NULL_V(method, 0);
	return method->argument_count;
}

uint32_t Variant::get_builtin_method_hash(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, 0);
	const VariantBuiltInMethodInfo *method = builtin_method_info ? builtin_method_info[p_type].getptr(p_method) : nullptr;
	ERR_FAIL_NULL_V(method, 0);
	return method->get_hash();
}
