#include "modules/vlscript/vlscript_vm_helpers.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/os/os.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "modules/vlscript/vlscript_lambda_callable.h"

static bool _profiling() {
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	return host && host->is_profiling();
}

static bool _profiling_native() {
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	return host && host->is_profiling() && host->is_profiling_native_calls();
}

static bool _free_failure(const String &p_method, const Variant *p_base, const Callable::CallError &p_err, String &r_err) {
	if (p_method != "free" || p_err.error != Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND || p_base->get_type() != Variant::OBJECT) {
		return false;
	}
	if (p_base->is_ref_counted()) {
		r_err = "Attempted to free a RefCounted object.";
	} else {
		r_err = "Attempted to free a locked object (calling or emitting).";
	}
	return true;
}

bool VLScriptVM::call_by_name(VLScriptFunction *p_function, bool p_store, bool p_async, Variant *p_base, const StringName &p_method, const Variant **p_args, int p_argc, Variant *r_dst, uint64_t &r_callee_time, String &r_err) {
	const bool profiling = _profiling();
	uint64_t start = profiling ? OS::get_singleton()->get_ticks_usec() : 0;

	Variant::Type base_type = p_base->get_type();
	Object *base_obj = p_base->get_validated_object();
	StringName base_class = base_obj ? base_obj->get_class_name() : StringName();

	Callable::CallError err;
	Variant temp;
	p_base->callp(p_method, p_args, p_argc, temp, err);

	if (p_store) {
		*r_dst = temp;
		if (r_dst->get_type() == Variant::NIL) {
			bool is_void = false;
			if (base_type != Variant::OBJECT) {
				is_void = Variant::has_builtin_method(base_type, p_method) && !Variant::has_builtin_method_return_value(base_type, p_method);
			} else if (base_obj) {
				MethodBind *method = ClassDB::get_method(base_class, p_method);
				is_void = p_method == "free" || (method && !method->has_return());
			}
			if (is_void) {
				r_err = "Trying to get a return value of a method that returns \"void\"";
				return false;
			}
		}
		if (!p_async && r_dst->get_type() == Variant::OBJECT) {
			Object *obj = r_dst->get_validated_object();
			if (obj && obj->is_class_ptr(VLScriptFunctionState::get_class_ptr_static())) {
				r_err = "Trying to call an async function without \"await\".";
				return false;
			}
		}
	}

	if (profiling) {
		uint64_t elapsed = OS::get_singleton()->get_ticks_usec() - start;
		if (_profiling_native() && _profile_count_as_native(base_obj, p_method)) {
			p_function->_profile_native_call(elapsed, p_method, base_class);
		}
		r_callee_time += elapsed;
	}

	if (err.error == Callable::CallError::CALL_OK) {
		return true;
	}

	String method_text = p_method;
	String base_text = get_var_type(p_base);
	bool callable_form = false;
	if (method_text == "call") {
		if (p_argc >= 1 && base_type != Variant::CALLABLE) {
			method_text = p_args[0]->operator String() + " (via call)";
			if (err.error == Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) {
				err.argument += 1;
			}
		} else {
			method_text = p_base->operator String() + " (Callable)";
			callable_form = true;
		}
	} else if (_free_failure(method_text, p_base, err, r_err)) {
		return false;
	} else if (method_text == "call_recursive" && base_text == "TreeItem" && p_argc >= 1) {
		method_text = p_args[0]->operator String() + " (via TreeItem.call_recursive)";
		if (err.error == Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) {
			err.argument += 1;
		}
	}
	if (callable_form) {
		r_err = p_function->_get_callable_call_error(vformat("function '%s'", method_text), *p_base, p_args, p_argc, temp, err);
	} else {
		r_err = p_function->_get_call_error(vformat("function '%s' in base '%s'", method_text, base_text), p_args, p_argc, temp, err);
	}
	return false;
}

static Object *_method_bind_base(MethodBind *p_method, Variant *p_base, String &r_err) {
	bool was_freed = false;
	Object *obj = p_base->get_type() == Variant::OBJECT ? p_base->get_validated_object_with_check(was_freed) : nullptr;
	if (was_freed) {
		r_err = "Cannot call method '" + String(p_method->get_name()) + "' on a previously freed instance.";
	} else if (!obj) {
		r_err = "Cannot call method '" + String(p_method->get_name()) + "' on a null value.";
	}
	return obj;
}

bool VLScriptVM::call_method_bind(VLScriptFunction *p_function, MethodBind *p_method, bool p_store, Variant *p_base, const Variant **p_args, int p_argc, Variant *r_dst, uint64_t &r_callee_time, String &r_err) {
	Object *obj = _method_bind_base(p_method, p_base, r_err);
	if (!obj) {
		return false;
	}
	const bool profiling = _profiling_native();
	uint64_t start = profiling ? OS::get_singleton()->get_ticks_usec() : 0;
	Callable::CallError err;
	Variant result = p_method->call(obj, p_args, p_argc, err);
	if (p_store) {
		*r_dst = result;
	}
	if (profiling) {
		uint64_t elapsed = OS::get_singleton()->get_ticks_usec() - start;
		p_function->_profile_native_call(elapsed, p_method->get_name(), p_method->get_instance_class());
		r_callee_time += elapsed;
	}
	if (err.error == Callable::CallError::CALL_OK) {
		return true;
	}
	String method_text = p_method->get_name();
	String base_text = get_var_type(p_base);
	if (method_text == "call" && p_argc >= 1) {
		method_text = p_args[0]->operator String() + " (via call)";
		if (err.error == Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) {
			err.argument += 1;
		}
	} else if (_free_failure(method_text, p_base, err, r_err)) {
		return false;
	}
	r_err = p_function->_get_call_error("function '" + method_text + "' in base '" + base_text + "'", p_args, p_argc, result, err);
	return false;
}

bool VLScriptVM::call_method_bind_validated(VLScriptFunction *p_function, MethodBind *p_method, bool p_has_return, Variant *p_base, const Variant **p_args, Variant *r_dst, uint64_t &r_callee_time, String &r_err) {
	Object *obj = _method_bind_base(p_method, p_base, r_err);
	if (!obj) {
		return false;
	}
	const bool profiling = _profiling_native();
	uint64_t start = profiling ? OS::get_singleton()->get_ticks_usec() : 0;
	if (p_has_return) {
		p_method->validated_call(obj, p_args, r_dst);
	} else {
		*r_dst = Variant();
		p_method->validated_call(obj, p_args, nullptr);
	}
	if (profiling) {
		uint64_t elapsed = OS::get_singleton()->get_ticks_usec() - start;
		p_function->_profile_native_call(elapsed, p_method->get_name(), p_method->get_instance_class());
		r_callee_time += elapsed;
	}
	return true;
}

bool VLScriptVM::call_super(VLScriptFunction *p_function, VLScriptInstance *p_instance, const StringName &p_name, const Variant **p_args, int p_argc, Variant *r_dst, String &r_err) {
	static const StringName init_name = "_init";
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	Callable::CallError err;
	StringName native_class;
	VLScriptFunction *target = (host && p_function->get_script()) ? host->find_super_function(p_function->get_script(), p_name, native_class) : nullptr;
	if (target) {
		*r_dst = target->call(p_instance, p_args, p_argc, err);
	} else if (p_name == init_name) {
		// Nothing to call: construction of the native part is already done.
	} else if (native_class != StringName()) {
		MethodBind *method = ClassDB::get_method(native_class, p_name);
		Object *owner = (host && p_instance) ? host->get_instance_owner(p_instance) : nullptr;
		if (!method) {
			err.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		} else if (!owner) {
			err.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		} else {
			*r_dst = method->call(owner, p_args, p_argc, err);
		}
	} else {
		err.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	}
	if (err.error != Callable::CallError::CALL_OK) {
		r_err = p_function->_get_call_error("function '" + String(p_name) + "'", p_args, p_argc, *r_dst, err);
		return false;
	}
	return true;
}

// Lambdas.

Variant VLScriptVM::create_lambda(VLScriptFunction *p_lambda, const Variant &p_script, const Variant **p_captures, int p_count) {
	Vector<Variant> captures;
	captures.resize(p_count);
	for (int i = 0; i < p_count; i++) {
		captures.write[i] = *p_captures[i];
	}
	Ref<Script> script = p_script;
	return Callable(memnew(VLScriptLambdaCallable(script, p_lambda, captures)));
}

Variant VLScriptVM::create_self_lambda(VLScriptFunction *p_lambda, Object *p_self, const Variant **p_captures, int p_count) {
	Vector<Variant> captures;
	captures.resize(p_count);
	for (int i = 0; i < p_count; i++) {
		captures.write[i] = *p_captures[i];
	}
	RefCounted *ref = Object::cast_to<RefCounted>(p_self);
	if (ref) {
		return Callable(memnew(VLScriptLambdaSelfCallable(Ref<RefCounted>(ref), p_lambda, captures)));
	}
	return Callable(memnew(VLScriptLambdaSelfCallable(p_self, p_lambda, captures)));
}
