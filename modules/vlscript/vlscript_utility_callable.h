#pragma once

#include "modules/vlscript/vlscript_utility_functions.h"

#include "core/variant/callable.h"

// A utility function's name used as a value.
class VLScriptUtilityCallable : public CallableCustom {
public:
	enum Type : int {
		UTILITY_SCOPE_INVALID,
		UTILITY_SCOPE_GLOBAL,
		UTILITY_SCOPE_LANGUAGE,
	};

private:
	StringName function_name;
	Type type = UTILITY_SCOPE_INVALID;
	VLScriptUtilityFunctions::FunctionPtr vlscript_function = nullptr;
	uint32_t cached_hash = 0;

	static bool compare_equal(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool compare_less(const CallableCustom *p_a, const CallableCustom *p_b);

public:
	uint32_t hash() const override;
	String get_as_text() const override;
	CompareEqualFunc get_compare_equal_func() const override;
	CompareLessFunc get_compare_less_func() const override;
	bool is_valid() const override;
	StringName get_method() const override;
	ObjectID get_object() const override;
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override;
	int get_argument_count(bool &r_is_valid) const override;

	Type get_scope() const { return type; }

	VLScriptUtilityCallable(const StringName &p_function_name);
};
