#include "modules/vlscript/vlscript_lambda_callable.h"

#include "core/templates/hashfuncs.h"
#include "modules/vlscript/vlscript_function.h"

// Lambdas compare by identity: every evaluation of a lambda expression is its own callable.
static bool _identity_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	return p_a == p_b;
}

static bool _identity_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	return (uintptr_t)p_a < (uintptr_t)p_b;
}

// Calls p_function with the captures ahead of the arguments and maps argument errors back.
static void _call_with_captures(VLScriptFunction *p_function, VLScriptInstance *p_instance, const Vector<Variant> &p_captures, const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) {
	int captures_amount = p_captures.size();
	if (captures_amount == 0) {
		r_return_value = p_function->call(p_instance, p_arguments, p_argcount, r_call_error);
		return;
	}
	Vector<Variant> freed_replacements;
	freed_replacements.resize(captures_amount);
	Vector<const Variant *> args;
	args.resize(captures_amount + p_argcount);
	for (int i = 0; i < captures_amount; i++) {
		const Variant &capture = p_captures[i];
		bool was_freed = false;
		if (capture.get_type() == Variant::OBJECT) {
			capture.get_validated_object_with_check(was_freed);
		}
		if (was_freed) {
			ERR_PRINT(vformat("Lambda capture at index %d was freed. Passed \"null\" instead.", i));
			args.write[i] = &freed_replacements[i];
		} else {
			args.write[i] = &capture;
		}
	}
	for (int i = 0; i < p_argcount; i++) {
		args.write[captures_amount + i] = p_arguments[i];
	}
	r_return_value = p_function->call(p_instance, args.ptrw(), args.size(), r_call_error);
	switch (r_call_error.error) {
		case Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT:
			r_call_error.argument -= captures_amount;
			if (r_call_error.argument < 0) {
				ERR_PRINT(vformat("VLScript bug (please report): Invalid value of lambda capture at index %d.", captures_amount + r_call_error.argument));
				r_call_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
				r_call_error.argument = 0;
				r_call_error.expected = 0;
			}
			break;
		case Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS:
		case Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS:
			r_call_error.expected -= captures_amount;
			if (r_call_error.expected < 0) {
				ERR_PRINT("VLScript bug (please report): Invalid lambda captures count.");
				r_call_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
				r_call_error.argument = 0;
				r_call_error.expected = 0;
			}
			break;
		default:
			break;
	}
}

bool VLScriptLambdaCallable::compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	return _identity_equal(p_a, p_b);
}

bool VLScriptLambdaCallable::compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	return _identity_less(p_a, p_b);
}

uint32_t VLScriptLambdaCallable::hash() const {
	return h;
}

String VLScriptLambdaCallable::get_as_text() const {
	if (!function) {
		return "<invalid lambda>";
	}
	if (function->get_name() != StringName()) {
		return String(function->get_name()) + "(lambda)";
	}
	return "(anonymous lambda)";
}

CallableCustom::CompareEqualFunc VLScriptLambdaCallable::get_compare_equal_func() const {
	return compare_equal;
}

CallableCustom::CompareLessFunc VLScriptLambdaCallable::get_compare_less_func() const {
	return compare_less;
}

bool VLScriptLambdaCallable::is_valid() const {
	return function != nullptr;
}

StringName VLScriptLambdaCallable::get_method() const {
	return function ? function->get_name() : StringName();
}

ObjectID VLScriptLambdaCallable::get_object() const {
	return script.is_valid() ? script->get_instance_id() : ObjectID();
}

int VLScriptLambdaCallable::get_argument_count(bool &r_is_valid) const {
	if (!function) {
		r_is_valid = false;
		return 0;
	}
	r_is_valid = true;
	return function->get_argument_count() - captures.size();
}

void VLScriptLambdaCallable::call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const {
	if (!function) {
		r_return_value = Variant();
		r_call_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return;
	}
	_call_with_captures(function.get(), nullptr, captures, p_arguments, p_argcount, r_return_value, r_call_error);
}

VLScriptLambdaCallable::VLScriptLambdaCallable(Ref<Script> p_script, VLScriptFunction *p_function, const Vector<Variant> &p_captures) :
		function(p_function) {
	ERR_FAIL_COND(p_script.is_null());
	ERR_FAIL_NULL(p_function);
	script = p_script;
	captures = p_captures;
	h = hash_murmur3_one_64((uint64_t)(uintptr_t)this);
}

bool VLScriptLambdaSelfCallable::compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	return _identity_equal(p_a, p_b);
}

bool VLScriptLambdaSelfCallable::compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	return _identity_less(p_a, p_b);
}

uint32_t VLScriptLambdaSelfCallable::hash() const {
	return h;
}

String VLScriptLambdaSelfCallable::get_as_text() const {
	if (!function) {
		return "<invalid self lambda>";
	}
	if (function->get_name() != StringName()) {
		return String(function->get_name()) + "(self lambda)";
	}
	return "(anonymous self lambda)";
}

CallableCustom::CompareEqualFunc VLScriptLambdaSelfCallable::get_compare_equal_func() const {
	return compare_equal;
}

CallableCustom::CompareLessFunc VLScriptLambdaSelfCallable::get_compare_less_func() const {
	return compare_less;
}

bool VLScriptLambdaSelfCallable::is_valid() const {
	return CallableCustom::is_valid() && function != nullptr;
}

StringName VLScriptLambdaSelfCallable::get_method() const {
	return function ? function->get_name() : StringName();
}

ObjectID VLScriptLambdaSelfCallable::get_object() const {
	return object_id;
}

int VLScriptLambdaSelfCallable::get_argument_count(bool &r_is_valid) const {
	if (!function) {
		r_is_valid = false;
		return 0;
	}
	r_is_valid = true;
	return function->get_argument_count() - captures.size();
}

void VLScriptLambdaSelfCallable::call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const {
	Object *self = ObjectDB::get_instance(object_id);
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	VLScriptInstance *instance = (self && host) ? host->get_object_instance(self) : nullptr;
	if (!instance) {
		ERR_PRINT("Trying to call a lambda with an invalid instance.");
		r_call_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return;
	}
	if (!function) {
		r_return_value = Variant();
		r_call_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return;
	}
	_call_with_captures(function.get(), instance, captures, p_arguments, p_argcount, r_return_value, r_call_error);
}

VLScriptLambdaSelfCallable::VLScriptLambdaSelfCallable(Ref<RefCounted> p_self, VLScriptFunction *p_function, const Vector<Variant> &p_captures) :
		function(p_function) {
	ERR_FAIL_COND(p_self.is_null());
	ERR_FAIL_NULL(p_function);
	reference = p_self;
	object = p_self.ptr();
	object_id = p_self->get_instance_id();
	captures = p_captures;
	h = hash_murmur3_one_64((uint64_t)(uintptr_t)this);
}

VLScriptLambdaSelfCallable::VLScriptLambdaSelfCallable(Object *p_self, VLScriptFunction *p_function, const Vector<Variant> &p_captures) :
		function(p_function) {
	ERR_FAIL_NULL(p_self);
	ERR_FAIL_NULL(p_function);
	object = p_self;
	object_id = p_self->get_instance_id();
	captures = p_captures;
	h = hash_murmur3_one_64((uint64_t)(uintptr_t)this);
}
