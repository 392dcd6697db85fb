#include "modules/vlscript/vlscript_utility_callable.h"

#include "core/variant/variant.h"

bool VLScriptUtilityCallable::compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	// Same kind of callable: compare the names, not only their hashes.
	return static_cast<const VLScriptUtilityCallable *>(p_a)->function_name == static_cast<const VLScriptUtilityCallable *>(p_b)->function_name;
}

bool VLScriptUtilityCallable::compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	const VLScriptUtilityCallable *a = static_cast<const VLScriptUtilityCallable *>(p_a);
	const VLScriptUtilityCallable *b = static_cast<const VLScriptUtilityCallable *>(p_b);
	if (a->cached_hash != b->cached_hash) {
		return a->cached_hash < b->cached_hash;
	}
	// Colliding hashes still give a strict order.
	return String(a->function_name) < String(b->function_name);
}

uint32_t VLScriptUtilityCallable::hash() const {
	return cached_hash;
}

String VLScriptUtilityCallable::get_as_text() const {
	String scope;
	switch (type) {
		case UTILITY_SCOPE_GLOBAL:
			scope = "@GlobalScope";
			break;
		case UTILITY_SCOPE_LANGUAGE:
			scope = "@VLScript";
			break;
		default:
			scope = "<invalid scope>";
			break;
	}
	return vformat("%s::%s", scope, function_name);
}

CallableCustom::CompareEqualFunc VLScriptUtilityCallable::get_compare_equal_func() const {
	return compare_equal;
}

CallableCustom::CompareLessFunc VLScriptUtilityCallable::get_compare_less_func() const {
	return compare_less;
}

bool VLScriptUtilityCallable::is_valid() const {
	return type != UTILITY_SCOPE_INVALID;
}

StringName VLScriptUtilityCallable::get_method() const {
	return function_name;
}

ObjectID VLScriptUtilityCallable::get_object() const {
	return ObjectID();
}

int VLScriptUtilityCallable::get_argument_count(bool &r_is_valid) const {
	switch (type) {
		case UTILITY_SCOPE_GLOBAL:
			r_is_valid = true;
			return Variant::get_utility_function_argument_count(function_name);
		case UTILITY_SCOPE_LANGUAGE:
			r_is_valid = true;
			return VLScriptUtilityFunctions::get_function_argument_count(function_name);
		default:
			r_is_valid = false;
			return 0;
	}
}

void VLScriptUtilityCallable::call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const {
	switch (type) {
		case UTILITY_SCOPE_GLOBAL:
			Variant::call_utility_function(function_name, &r_return_value, p_arguments, p_argcount, r_call_error);
			break;
		case UTILITY_SCOPE_LANGUAGE:
			vlscript_function(&r_return_value, p_arguments, p_argcount, r_call_error);
			break;
		default:
			r_return_value = vformat(R"(Trying to call invalid utility function "%s".)", function_name);
			r_call_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
			r_call_error.argument = 0;
			r_call_error.expected = 0;
			break;
	}
}

VLScriptUtilityCallable::VLScriptUtilityCallable(const StringName &p_function_name) {
	function_name = p_function_name;
	if (VLScriptUtilityFunctions::function_exists(function_name)) {
		type = UTILITY_SCOPE_LANGUAGE;
		vlscript_function = VLScriptUtilityFunctions::get_function(function_name);
	} else if (Variant::has_utility_function(function_name)) {
		type = UTILITY_SCOPE_GLOBAL;
	} else {
		_err_print_error("VLScriptUtilityCallable", "modules/vlscript/vlscript_utility_callable", __LINE__, vformat(R"(Unknown utility function "%s".)", function_name));
	}
	cached_hash = function_name.hash();
}
