#include "core/variant/variant_call_tables.h"

#include "core/templates/a_hash_map.h"
#include "core/templates/list.h"

typedef AHashMap<StringName, VariantBuiltInMethodInfo> BuiltinMethodMap;
typedef AHashMap<StringName, LocalVector<VariantBuiltInMethodInfo>> BuiltinCompatMethodMap;
static BuiltinMethodMap *builtin_method_info = nullptr;
static List<StringName> *builtin_method_names = nullptr;
static BuiltinCompatMethodMap *builtin_compat_method_info = nullptr;

void variant_call_add_method(const VariantBuiltInMethodGlue &p_glue, const StringName &p_name, const Vector<String> &p_argnames, const Vector<Variant> &p_def_args, bool p_compat) {
	const char *function = p_compat ? "register_builtin_compat_method" : "register_builtin_method";
	const Variant::Type type = p_glue.base_type;
	if (!p_compat && unlikely(builtin_method_info[type].has(p_name))) {
		_err_print_error(function, __FILE__, __LINE__, "Condition \"builtin_method_info[T::get_base_type()].has(name)\" is true.");
		return;
	}
	if (p_compat && unlikely(!builtin_method_info[type].has(p_name))) {
		_err_print_error(function, __FILE__, __LINE__, "Condition \"!builtin_method_info[T::get_base_type()].has(name)\" is true.");
		return;
	}

	VariantBuiltInMethodInfo imi;
	imi.call = p_glue.call;
	imi.validated_call = p_glue.validated_call;
	imi.ptrcall = p_glue.ptrcall;
	imi.default_arguments = p_def_args;
	imi.argument_names = p_argnames;
	imi.is_const = p_glue.is_const;
	imi.is_static = p_glue.is_static;
	imi.is_vararg = p_glue.is_vararg;
	imi.has_return_type = p_glue.has_return_type;
	imi.return_type = p_glue.return_type;
	imi.argument_count = p_glue.argument_count;
	imi.get_argument_type = p_glue.get_argument_type;
	if (unlikely(!imi.is_vararg && imi.argument_count != imi.argument_names.size())) {
		_err_print_error(function, __FILE__, __LINE__, "Condition \"!imi.is_vararg && imi.argument_count != imi.argument_names.size()\" is true.");
		return;
	}

	if (!p_compat) {
		builtin_method_info[type].insert(p_name, imi);
		builtin_method_names[type].push_back(p_name);
		return;
	}
	LocalVector<VariantBuiltInMethodInfo> *list = builtin_compat_method_info[type].getptr(p_name);
	if (!list) {
		builtin_compat_method_info[type].insert(p_name, LocalVector<VariantBuiltInMethodInfo>());
		list = builtin_compat_method_info[type].getptr(p_name);
	}
	list->push_back(imi);
}

void Variant::_register_variant_methods() {
	builtin_method_info = memnew_arr(BuiltinMethodMap, Variant::VARIANT_MAX);
	builtin_method_names = memnew_arr(List<StringName>, Variant::VARIANT_MAX);
	builtin_compat_method_info = memnew_arr(BuiltinCompatMethodMap, Variant::VARIANT_MAX);

	// Method lists keep the order of registration.
	variant_call_register_string_methods();
	variant_call_register_string_convert_methods();
	variant_call_register_vector2_methods();
	variant_call_register_vector3_methods();
	variant_call_register_misc_methods();
	variant_call_register_transform_methods();
	variant_call_register_array_methods();
	variant_call_register_byte_array_methods();
	variant_call_register_packed_methods();
	variant_call_register_packed_vector_methods();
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
