#pragma once

// Global utility functions (sin, lerp, randi, str, print, ...): the table of
// every function, its queries and its signature hash.

#include "core/templates/list.h"
#include "core/variant/variant.h"

struct MethodInfo;

struct VariantUtility {
	enum UtilityFunctionType : int {
		UTILITY_FUNC_TYPE_MATH = 0,
		UTILITY_FUNC_TYPE_RANDOM = 1,
		UTILITY_FUNC_TYPE_GENERAL = 2,
	};

	typedef void (*ValidatedUtilityFunction)(Variant *r_ret, const Variant **p_args, int p_argcount);
	typedef void (*PtrUtilityFunction)(void *r_ret, const void **p_args, int p_argcount);

	static bool has_utility_function(const StringName &p_name);
	static ValidatedUtilityFunction get_validated_utility_function(const StringName &p_name);
	static PtrUtilityFunction get_ptr_utility_function(const StringName &p_name);
	static UtilityFunctionType get_utility_function_type(const StringName &p_name);
	static MethodInfo get_utility_function_info(const StringName &p_name);
	static int get_utility_function_argument_count(const StringName &p_name);
	static Variant::Type get_utility_function_argument_type(const StringName &p_name, int p_arg);
	static String get_utility_function_argument_name(const StringName &p_name, int p_arg);
	static bool has_utility_function_return_value(const StringName &p_name);
	static Variant::Type get_utility_function_return_type(const StringName &p_name);
	static bool is_utility_function_vararg(const StringName &p_name);
	static uint32_t get_utility_function_hash(const StringName &p_name);
	static void get_utility_function_list(List<StringName> *r_functions);
	static int get_utility_function_count();
};
