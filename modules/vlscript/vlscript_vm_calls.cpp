#include "modules/vlscript/vlscript_vm_helpers.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/os/os.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_internal.h"
#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_lambda_callable.h"
#include "modules/vlscript/vlscript_runtime_host.h"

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

// Checks on the value a call stored: no value from a void method, no function
// state from an async function called without await.
// p_base_class is the class the base object had before the call (empty: no object).
static bool _check_stored_result(Variant::Type p_base_type, const StringName &p_base_class, const StringName &p_method, bool p_async, const Variant *p_result, String &r_err) {
	if (p_result->get_type() == Variant::NIL) {
		bool is_void = false;
		if (p_base_type != Variant::OBJECT) {
			is_void = Variant::has_builtin_method(p_base_type, p_method) && !Variant::has_builtin_method_return_value(p_base_type, p_method);
		} else if (p_base_class != StringName()) {
			MethodBind *method = ClassDB::get_method(p_base_class, p_method);
			is_void = p_method == "free" || (method && !method->has_return());
		}
		if (is_void) {
			r_err = "Trying to get a return value of a method that returns \"void\"";
			return false;
		}
	}
	if (!p_async && p_result->get_type() == Variant::OBJECT) {
		Object *obj = p_result->get_validated_object();
		if (obj && obj->is_class_ptr(VLScriptFunctionState::get_class_ptr_static())) {
			r_err = "Trying to call an async function without \"await\".";
			return false;
		}
	}
	return true;
}

static void _call_by_name_error(VLScriptFunction *p_function, const Variant *p_base, const StringName &p_method, const Variant **p_args, int p_argc, const Variant &p_ret, Callable::CallError p_err, String &r_err) {
	Variant::Type base_type = p_base->get_type();
	String method_text = p_method;
	String base_text = VLScriptVM::get_var_type(p_base);
	bool callable_form = false;
	if (method_text == "call") {
		if (p_argc >= 1 && base_type != Variant::CALLABLE) {
			method_text = p_args[0]->operator String() + " (via call)";
			if (p_err.error == Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) {
				p_err.argument += 1;
			}
		} else {
			method_text = p_base->operator String() + " (Callable)";
			callable_form = true;
		}
	} else if (_free_failure(method_text, p_base, p_err, r_err)) {
		return;
	} else if (method_text == "call_recursive" && base_text == "TreeItem" && p_argc >= 1) {
		method_text = p_args[0]->operator String() + " (via TreeItem.call_recursive)";
		if (p_err.error == Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) {
			p_err.argument += 1;
		}
	}
	if (callable_form) {
		r_err = p_function->_get_callable_call_error(vformat("function '%s'", method_text), *p_base, p_args, p_argc, p_ret, p_err);
	} else {
		r_err = p_function->_get_call_error(vformat("function '%s' in base '%s'", method_text, base_text), p_args, p_argc, p_ret, p_err);
	}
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
		if (!_check_stored_result(base_type, base_class, p_method, p_async, r_dst, r_err)) {
			return false;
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
	_call_by_name_error(p_function, p_base, p_method, p_args, p_argc, temp, err, r_err);
	return false;
}

// The object stays locked against freeing while it runs the call, as a call by name locks it.
static Variant _call_locked(Object *p_object, VLScriptFunction *p_target, VLScriptInstance *p_instance, const Variant **p_args, int p_argc, Callable::CallError &r_err, const Variant *p_lender) {
	_ObjectDebugLock lock(p_object);
	return p_target->_call(p_instance, p_args, p_argc, r_err, nullptr, p_lender);
}

int VLScriptVM::call_script_method(VLScriptFunction *p_function, VLScriptInstance *p_instance, const Variant *p_stack, bool p_store, bool p_async, Variant *p_base, const StringName &p_method, const Variant **p_args, int p_argc, Variant *r_dst, String &r_err) {
	if (p_base->get_type() != Variant::OBJECT) {
		return 0;
	}
	const Variant::ObjData &data = VariantInternal::get_obj_data(p_base);
	Object *obj = data.obj;
	// Null and freed objects take the general path, which reports them.
	if (!obj || (!data.id.is_ref_counted() && !ObjectDB::get_instance(data.id))) {
		return 0;
	}
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	if (!host) {
		return 0;
	}
	VLScriptInstance *instance = nullptr;
	VLScriptFunction *target = nullptr;
	if (p_instance && p_base == &p_stack[VLScriptFunction::STACK_SLOT_SELF] && obj->get_script_instance() == static_cast<ScriptInstance *>(p_instance)) {
		// A call on self that still carries the running instance: no need to check its kind.
		instance = p_instance;
		target = VLScriptRuntimeAccess::find_instance_method(instance, p_method);
	} else {
		target = host->find_instance_method(obj, p_method, instance);
	}
	if (!target) {
		return 0;
	}

	// The callee may borrow its self and script from the caller's frame. Self:
	// the caller's own self slot, or the caller's stack slot holding the base,
	// which nothing can change before the call returns. Script: the caller's
	// script, or an inner class of it, which the caller's script holds.
	const Variant *self_slot = &p_stack[VLScriptFunction::STACK_SLOT_SELF];
	const Variant *caller_script_slot = &p_stack[VLScriptFunction::STACK_SLOT_SCRIPT];
	const bool base_in_stack = p_base != self_slot && p_base >= p_stack && p_base < p_stack + p_function->_stack_size;
	VLScript *callee_script = VLScriptRuntimeAccess::get_instance_script(instance);
	const Object *caller_script = caller_script_slot->get_type() == Variant::OBJECT ? VariantInternal::get_obj_data(caller_script_slot).obj : nullptr;
	const bool inner_script = callee_script && caller_script && (const Object *)callee_script != caller_script && VLScriptRuntimeAccess::is_inner_class_of(callee_script, caller_script);
	const Variant *lender = p_stack;
	// Bit copies, never destroyed: the view owns nothing.
	alignas(Variant) unsigned char view_bytes[sizeof(Variant) * VLScriptFunction::FIXED_STACK_SLOT_COUNT];
	Variant *view = reinterpret_cast<Variant *>(view_bytes);
	if (base_in_stack || inner_script) {
		memcpy((void *)&view[VLScriptFunction::STACK_SLOT_SELF], (const void *)(base_in_stack ? p_base : self_slot), sizeof(Variant));
		if (inner_script) {
			VariantInternal::init_object(&view[VLScriptFunction::STACK_SLOT_SCRIPT]);
			VariantInternal::get_obj_data(&view[VLScriptFunction::STACK_SLOT_SCRIPT]) = Variant::ObjData{ callee_script->get_instance_id(), callee_script };
		} else {
			memcpy((void *)&view[VLScriptFunction::STACK_SLOT_SCRIPT], (const void *)caller_script_slot, sizeof(Variant));
		}
		memcpy((void *)&view[VLScriptFunction::STACK_SLOT_NIL], (const void *)&p_stack[VLScriptFunction::STACK_SLOT_NIL], sizeof(Variant));
		lender = view;
	}

	Callable::CallError err;
	// Reference-counted objects are never freed by a call: no lock to take.
	// The result is built in place, not assigned.
	Variant ret = data.id.is_ref_counted() ? target->_call(instance, p_args, p_argc, err, nullptr, lender) : _call_locked(obj, target, instance, p_args, p_argc, err, lender);
	if (p_store) {
		if (!vm_assign_plain(r_dst, &ret)) {
			*r_dst = std::move(ret);
		}
		// Only nil and object values can fail the checks.
		const Variant::Type stored = r_dst->get_type();
		if (stored == Variant::NIL || stored == Variant::OBJECT) {
			StringName base_class;
			if (stored == Variant::NIL) {
				// Only a nil result needs the class, as long as the object still lives.
				Object *alive = p_base->get_validated_object();
				base_class = alive ? alive->get_class_name() : StringName();
			}
			if (!_check_stored_result(Variant::OBJECT, base_class, p_method, p_async, r_dst, r_err)) {
				return -1;
			}
		}
	}
	if (err.error == Callable::CallError::CALL_OK) {
		return 1;
	}
	_call_by_name_error(p_function, p_base, p_method, p_args, p_argc, ret, err, r_err);
	return -1;
}

namespace {

// What a call by name needs to know of a built-in method to run its validated form.
struct BuiltinCallInfo {
	static constexpr int MAX_ARGS = 4;
	StringName name;
	Variant::Type base_type = Variant::NIL;
	Variant::ValidatedBuiltInMethod call = nullptr; // null: the general call only
	int argument_count = 0;
	Variant::Type argument_types[MAX_ARGS] = {};
	bool has_return = false;
	Variant::Type return_type = Variant::NIL;

	void resolve(Variant::Type p_type, const StringName &p_method) {
		name = p_method;
		base_type = p_type;
		call = nullptr;
		if (!Variant::has_builtin_method(p_type, p_method) || Variant::is_builtin_method_vararg(p_type, p_method) || Variant::is_builtin_method_static(p_type, p_method)) {
			return;
		}
		argument_count = Variant::get_builtin_method_argument_count(p_type, p_method);
		if (argument_count > MAX_ARGS) {
			return;
		}
		for (int i = 0; i < argument_count; i++) {
			argument_types[i] = Variant::get_builtin_method_argument_type(p_type, p_method, i);
			if (argument_types[i] == Variant::OBJECT) {
				return; // objects are checked for being freed on the general path
			}
		}
		has_return = Variant::has_builtin_method_return_value(p_type, p_method);
		return_type = Variant::get_builtin_method_return_type(p_type, p_method);
		if (return_type == Variant::OBJECT) {
			return;
		}
		call = Variant::get_validated_builtin_method(p_type, p_method);
	}
};

// A small cache per thread, by method name and base type.
struct BuiltinCallCache {
	static constexpr uint32_t SIZE = 64;
	BuiltinCallInfo entries[SIZE];

	const BuiltinCallInfo &get(Variant::Type p_type, const StringName &p_method) {
		BuiltinCallInfo &entry = entries[(p_method.hash() ^ uint32_t(p_type) * 31u) & (SIZE - 1)];
		if (entry.name != p_method || entry.base_type != p_type) {
			entry.resolve(p_type, p_method);
		}
		return entry;
	}
};

} // namespace

int VLScriptVM::call_builtin_method(bool p_store, Variant *p_base, const StringName &p_method, const Variant **p_args, int p_argc, Variant *r_dst) {
	const Variant::Type base_type = p_base->get_type();
	if (base_type == Variant::NIL || base_type == Variant::OBJECT) {
		return 0;
	}
	static thread_local BuiltinCallCache cache;
	const BuiltinCallInfo &info = cache.get(base_type, p_method);
	if (!info.call || p_argc != info.argument_count || (p_store && !info.has_return)) {
		return 0;
	}
	for (int i = 0; i < p_argc; i++) {
		if (info.argument_types[i] != Variant::NIL && p_args[i]->get_type() != info.argument_types[i]) {
			return 0;
		}
	}
	if (!info.has_return) {
		info.call(p_base, p_args, p_argc, nullptr);
		return 1;
	}
	// The validated form writes into a value of the return type.
	if (p_store && (info.return_type == Variant::NIL || r_dst->get_type() == info.return_type) && r_dst != p_base) {
		bool aliased = false;
		for (int i = 0; i < p_argc; i++) {
			aliased = aliased || p_args[i] == r_dst;
		}
		if (!aliased) {
			info.call(p_base, p_args, p_argc, r_dst);
			return 1;
		}
	}
	Variant ret;
	VariantInternal::initialize(&ret, info.return_type);
	info.call(p_base, p_args, p_argc, &ret);
	if (p_store) {
		*r_dst = std::move(ret);
	}
	return 1;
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
