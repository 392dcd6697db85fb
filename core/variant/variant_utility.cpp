#include "core/variant/variant.h"

// The utility function table is filled by the built-in tables layer.

void Variant::_register_variant_utility_functions() {
}

void Variant::_unregister_variant_utility_functions() {
}

void Variant::call_utility_function(const StringName &p_name, Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	r_error.argument = 0;
	r_error.expected = 0;
}
