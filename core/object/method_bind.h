#pragma once

#include "core/object/object.h"
#include "core/variant/binder_common.h"
#include "core/variant/method_ptrcall.h"
#include "core/variant/type_info.h"
#include "core/variant/typed_array.h"

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

class __UnexistingClass;

// Wraps one bound native method so that it can be called by name.
class MethodBind {
	int method_id;
	uint32_t hint_flags = METHOD_FLAGS_DEFAULT;
	StringName name;
	StringName instance_class;
	Vector<Variant> default_arguments;
	int default_argument_count = 0;
	int argument_count = 0;

	bool _static = false;
	bool _const = false;
	bool _returns = false;
	bool _returns_raw_obj_ptr = false;

protected:
	Variant::Type *argument_types = nullptr;
	Vector<StringName> arg_names;

	virtual Variant::Type _gen_argument_type(int p_arg) const = 0;
	virtual PropertyInfo _gen_argument_type_info(int p_arg) const = 0;
	void _generate_argument_types(int p_count);

	void set_argument_count(int p_count) { argument_count = p_count; }

public:
	_FORCE_INLINE_ const Vector<Variant> &get_default_arguments() const { return default_arguments; }
	_FORCE_INLINE_ int get_default_argument_count() const { return default_argument_count; }

	// Whether argument p_arg has a default, as a bool value.
	_FORCE_INLINE_ Variant has_default_argument(int p_arg) const {
		int idx = p_arg - (argument_count - default_arguments.size());
		if (idx < 0 || idx >= default_arguments.size()) {
			return false;
		} else {
			return true;
		}
	}

	_FORCE_INLINE_ Variant get_default_argument(int p_arg) const {
		int idx = p_arg - (argument_count - default_arguments.size());
		if (idx < 0 || idx >= default_arguments.size()) {
			return Variant();
		} else {
			return default_arguments[idx];
		}
	}

	Variant::Type get_argument_type(int p_argument) const;

	PropertyInfo get_argument_info(int p_argument) const;
	PropertyInfo get_return_info() const;

	void set_argument_names(const Vector<StringName> &p_names); // Set by ClassDB, can't be inferred otherwise.
	Vector<StringName> get_argument_names() const;

	virtual VorelTypeInfo::Metadata get_argument_meta(int p_arg) const = 0;

	void set_hint_flags(uint32_t p_hint) { hint_flags = p_hint; }
	uint32_t get_hint_flags() const { return hint_flags | (is_const() ? METHOD_FLAG_CONST : 0) | (is_vararg() ? METHOD_FLAG_VARARG : 0) | (is_static() ? METHOD_FLAG_STATIC : 0); }
	_FORCE_INLINE_ StringName get_instance_class() const { return instance_class; }
	_FORCE_INLINE_ void set_instance_class(const StringName &p_class) { instance_class = p_class; }

	_FORCE_INLINE_ int get_argument_count() const { return argument_count; }

	virtual bool is_valid() const { return true; }

	virtual Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const = 0;
	virtual void validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const = 0;
	virtual void ptrcall(Object *p_object, const void **p_args, void *r_ret) const = 0;

	StringName get_name() const;
	void set_name(const StringName &p_name);
	_FORCE_INLINE_ int get_method_id() const { return method_id; }
	_FORCE_INLINE_ bool is_const() const { return _const; }
	_FORCE_INLINE_ bool is_static() const { return _static; }
	_FORCE_INLINE_ bool has_return() const { return _returns; }
	virtual bool is_vararg() const { return false; }

	_FORCE_INLINE_ bool is_return_type_raw_object_ptr() { return _returns_raw_obj_ptr; }
	_FORCE_INLINE_ void set_return_type_is_raw_object_ptr(bool p_returns_raw_obj) { _returns_raw_obj_ptr = p_returns_raw_obj; }

	void set_default_arguments(const Vector<Variant> &p_defargs);

	uint32_t get_hash() const;

	MethodBind();
	virtual ~MethodBind();

protected:
	void _set_const(bool p_const) { _const = p_const; }
	void _set_static(bool p_static) { _static = p_static; }
	void _set_returns(bool p_returns) { _returns = p_returns; }
};

// Common part of the binds of methods that take any number of arguments.
template <typename Derived, typename T, typename R, bool should_returns>
class MethodBindVarArgBase : public MethodBind {
protected:
	R (T::*method)(const Variant **, int, Callable::CallError &);
	MethodInfo method_info;

public:
	virtual PropertyInfo _gen_argument_type_info(int p_arg) const override {
		if (p_arg < 0) {
			return _gen_return_type_info();
		} else if (p_arg < method_info.arguments.size()) {
			return method_info.arguments[p_arg];
		} else {
			return PropertyInfo(Variant::NIL, "arg_" + itos(p_arg), PROPERTY_HINT_NONE, String(), PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT);
		}
	}

	virtual Variant::Type _gen_argument_type(int p_arg) const override {
		return _gen_argument_type_info(p_arg).type;
	}

	virtual VorelTypeInfo::Metadata get_argument_meta(int) const override {
		return VorelTypeInfo::META_NONE;
	}

	virtual void validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const override {
		ERR_FAIL_MSG("Validated call can't be used with vararg methods. This is a bug.");
	}

	virtual void ptrcall(Object *p_object, const void **p_args, void *r_ret) const override {
		ERR_FAIL_MSG("ptrcall can't be used with vararg methods. This is a bug.");
	}

	virtual bool is_const() const { return false; }

	virtual bool is_vararg() const override { return true; }

	MethodBindVarArgBase(
			R (T::*p_method)(const Variant **, int, Callable::CallError &),
			const MethodInfo &p_method_info,
			bool p_return_nil_is_variant) :
			method(p_method), method_info(p_method_info) {
		set_argument_count(method_info.arguments.size());
		Variant::Type *at = memnew_arr(Variant::Type, method_info.arguments.size() + 1);
		at[0] = _gen_return_type_info().type;
		if (method_info.arguments.size()) {
			Vector<StringName> names;
			names.resize(method_info.arguments.size());
			for (int i = 0; i < method_info.arguments.size(); i++) {
				at[i + 1] = method_info.arguments[i].type;
				names.write[i] = method_info.arguments[i].name;
			}
			set_argument_names(names);
		}
		argument_types = at;
		if (p_return_nil_is_variant) {
			method_info.return_value.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
		}
		_set_returns(should_returns);
	}

private:
	PropertyInfo _gen_return_type_info() const;
};

template <typename T>
class MethodBindVarArgT : public MethodBindVarArgBase<MethodBindVarArgT<T>, T, void, false> {
	friend class MethodBindVarArgBase<MethodBindVarArgT<T>, T, void, false>;

public:
	virtual Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const override {
		ERR_FAIL_COND_V_MSG(p_object && p_object->is_extension_placeholder() && p_object->get_class_name() == MethodBind::get_instance_class(), Variant(), vformat("Cannot call method bind '%s' on placeholder instance.", MethodBind::get_name()));
		(static_cast<T *>(p_object)->*MethodBindVarArgBase<MethodBindVarArgT<T>, T, void, false>::method)(p_args, p_arg_count, r_error);
		return {};
	}

	MethodBindVarArgT(
			void (T::*p_method)(const Variant **, int, Callable::CallError &),
			const MethodInfo &p_method_info,
			bool p_return_nil_is_variant) :
			MethodBindVarArgBase<MethodBindVarArgT<T>, T, void, false>(p_method, p_method_info, p_return_nil_is_variant) {
	}
};

template <typename T>
MethodBind *create_vararg_method_bind(void (T::*p_method)(const Variant **, int, Callable::CallError &), const MethodInfo &p_info, bool p_return_nil_is_variant) {
	MethodBind *a = memnew((MethodBindVarArgT<T>)(p_method, p_info, p_return_nil_is_variant));
	a->set_instance_class(T::get_class_static());
	return a;
}

template <typename T, typename R>
class MethodBindVarArgTR : public MethodBindVarArgBase<MethodBindVarArgTR<T, R>, T, R, true> {
	friend class MethodBindVarArgBase<MethodBindVarArgTR<T, R>, T, R, true>;

public:
	virtual Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const override {
		ERR_FAIL_COND_V_MSG(p_object && p_object->is_extension_placeholder() && p_object->get_class_name() == MethodBind::get_instance_class(), Variant(), vformat("Cannot call method bind '%s' on placeholder instance.", MethodBind::get_name()));
		return Variant((static_cast<T *>(p_object)->*MethodBindVarArgBase<MethodBindVarArgTR<T, R>, T, R, true>::method)(p_args, p_arg_count, r_error));
	}

	MethodBindVarArgTR(
			R (T::*p_method)(const Variant **, int, Callable::CallError &),
			const MethodInfo &p_info,
			bool p_return_nil_is_variant) :
			MethodBindVarArgBase<MethodBindVarArgTR<T, R>, T, R, true>(p_method, p_info, p_return_nil_is_variant) {
	}
};

template <typename T, typename R>
MethodBind *create_vararg_method_bind(R (T::*p_method)(const Variant **, int, Callable::CallError &), const MethodInfo &p_info, bool p_return_nil_is_variant) {
	MethodBind *a = memnew((MethodBindVarArgTR<T, R>)(p_method, p_info, p_return_nil_is_variant));
	a->set_instance_class(T::get_class_static());
	return a;
}

#define _METHOD_BIND_PLACEHOLDER_CHECK(m_ret)                                                                                                    \
	ERR_FAIL_COND_V_MSG(p_object && p_object->is_extension_placeholder() && p_object->get_class_name() == get_instance_class(), \
			m_ret, vformat("Cannot call method bind '%s' on placeholder instance.", MethodBind::get_name()))

#define _METHOD_BIND_PLACEHOLDER_CHECK_VOID()                                                                                                 \
	ERR_FAIL_COND_MSG(p_object && p_object->is_extension_placeholder() && p_object->get_class_name() == get_instance_class(), \
			vformat("Cannot call method bind '%s' on placeholder instance.", MethodBind::get_name()))

// The families of typed binds: instance or static, with or without result,
// const or not. Members of every class are stored as members of
// `__UnexistingClass`, so one bind class serves all classes of a signature.
template <bool Const, bool Static, typename R, typename... P>
class MethodBindTyped : public MethodBind {
	static constexpr bool RETURNS = !std::is_void_v<R>;
	using InstanceMethod = std::conditional_t<Const, R (__UnexistingClass::*)(P...) const, R (__UnexistingClass::*)(P...)>;
	using Method = std::conditional_t<Static, R (*)(P...), InstanceMethod>;
	Method method;

	_FORCE_INLINE_ static __UnexistingClass *_instance(Object *p_object) {
		return reinterpret_cast<__UnexistingClass *>(p_object);
	}

protected:
	virtual Variant::Type _gen_argument_type(int p_arg) const override {
		if constexpr (RETURNS) {
			if (p_arg < 0 || p_arg >= (int)sizeof...(P)) {
				return GetTypeInfo<R>::VARIANT_TYPE;
			}
		}
		return call_get_argument_type<P...>(p_arg);
	}

	virtual PropertyInfo _gen_argument_type_info(int p_arg) const override {
		if constexpr (RETURNS) {
			if (p_arg < 0 || p_arg >= (int)sizeof...(P)) {
				return GetTypeInfo<R>::get_class_info();
			}
		}
		PropertyInfo pi;
		call_get_argument_type_info<P...>(p_arg, pi);
		return pi;
	}

public:
	virtual VorelTypeInfo::Metadata get_argument_meta(int p_arg) const override {
		if constexpr (RETURNS) {
			if (p_arg < 0) {
				return GetTypeInfo<R>::METADATA;
			}
		}
		return call_get_argument_metadata<P...>(p_arg);
	}

	virtual Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const override {
		if constexpr (!Static) {
			_METHOD_BIND_PLACEHOLDER_CHECK(Variant());
		}
		Variant ret;
		if constexpr (Static) {
			if constexpr (RETURNS) {
				call_with_variant_args_static_ret_dv(method, p_args, p_arg_count, ret, r_error, get_default_arguments());
			} else {
				call_with_variant_args_static_dv(method, p_args, p_arg_count, r_error, get_default_arguments());
			}
		} else if constexpr (Const) {
			if constexpr (RETURNS) {
				call_with_variant_args_retc_dv(_instance(p_object), method, p_args, p_arg_count, ret, r_error, get_default_arguments());
			} else {
				call_with_variant_argsc_dv(_instance(p_object), method, p_args, p_arg_count, r_error, get_default_arguments());
			}
		} else {
			if constexpr (RETURNS) {
				call_with_variant_args_ret_dv(_instance(p_object), method, p_args, p_arg_count, ret, r_error, get_default_arguments());
			} else {
				call_with_variant_args_dv(_instance(p_object), method, p_args, p_arg_count, r_error, get_default_arguments());
			}
		}
		return ret;
	}

	virtual void validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const override {
		if constexpr (!Static) {
			_METHOD_BIND_PLACEHOLDER_CHECK_VOID();
		}
		if constexpr (Static) {
			if constexpr (RETURNS) {
				call_with_validated_variant_args_static_method_ret(method, p_args, r_ret);
			} else {
				call_with_validated_variant_args_static_method(method, p_args);
			}
		} else if constexpr (Const) {
			if constexpr (RETURNS) {
				call_with_validated_object_instance_args_retc(_instance(p_object), method, p_args, r_ret);
			} else {
				call_with_validated_object_instance_argsc(_instance(p_object), method, p_args);
			}
		} else {
			if constexpr (RETURNS) {
				call_with_validated_object_instance_args_ret(_instance(p_object), method, p_args, r_ret);
			} else {
				call_with_validated_object_instance_args(_instance(p_object), method, p_args);
			}
		}
	}

	virtual void ptrcall(Object *p_object, const void **p_args, void *r_ret) const override {
		if constexpr (!Static) {
			_METHOD_BIND_PLACEHOLDER_CHECK_VOID();
		}
		if constexpr (Static) {
			if constexpr (RETURNS) {
				call_with_ptr_args_static_method_ret(method, p_args, r_ret);
			} else {
				call_with_ptr_args_static_method(method, p_args);
			}
		} else if constexpr (Const) {
			if constexpr (RETURNS) {
				call_with_ptr_args_retc(_instance(p_object), method, p_args, r_ret);
			} else {
				call_with_ptr_argsc(_instance(p_object), method, p_args);
			}
		} else {
			if constexpr (RETURNS) {
				call_with_ptr_args_ret(_instance(p_object), method, p_args, r_ret);
			} else {
				call_with_ptr_args(_instance(p_object), method, p_args);
			}
		}
	}

	MethodBindTyped(Method p_method) {
		method = p_method;
		_set_const(Const);
		_set_static(Static);
		_set_returns(RETURNS);
		_generate_argument_types(sizeof...(P));
	}
};

template <typename... P>
using MethodBindT = MethodBindTyped<false, false, void, P...>;
template <typename... P>
using MethodBindTC = MethodBindTyped<true, false, void, P...>;
template <typename R, typename... P>
using MethodBindTR = MethodBindTyped<false, false, R, P...>;
template <typename R, typename... P>
using MethodBindTRC = MethodBindTyped<true, false, R, P...>;
template <typename... P>
using MethodBindTS = MethodBindTyped<false, true, void, P...>;
template <typename R, typename... P>
using MethodBindTRS = MethodBindTyped<false, true, R, P...>;

template <typename T, typename R, typename... P>
MethodBind *create_method_bind(R (T::*p_method)(P...)) {
	MethodBind *a = memnew((MethodBindTyped<false, false, R, P...>)(reinterpret_cast<R (__UnexistingClass::*)(P...)>(p_method)));
	a->set_instance_class(T::get_class_static());
	return a;
}

template <typename T, typename R, typename... P>
MethodBind *create_method_bind(R (T::*p_method)(P...) const) {
	MethodBind *a = memnew((MethodBindTyped<true, false, R, P...>)(reinterpret_cast<R (__UnexistingClass::*)(P...) const>(p_method)));
	a->set_instance_class(T::get_class_static());
	return a;
}

template <typename R, typename... P>
MethodBind *create_static_method_bind(R (*p_method)(P...)) {
	MethodBind *a = memnew((MethodBindTyped<false, true, R, P...>)(p_method));
	return a;
}

template <typename D, typename T, typename R, bool should_returns>
PropertyInfo MethodBindVarArgBase<D, T, R, should_returns>::_gen_return_type_info() const {
	if constexpr (should_returns) {
		return GetTypeInfo<R>::get_class_info();
	} else {
		return PropertyInfo();
	}
}
