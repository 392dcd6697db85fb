#include "core/extension/vlextension_interface_table_families.h"

// The variant family of interface functions.

namespace VLExtensionInterfaceTable {

namespace {

const Field variant_new_copy_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedVariantPtr" },
	{ "p_src", "VLExtensionConstVariantPtr" },
};

const Field variant_new_nil_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedVariantPtr" },
};

const Field variant_destroy_arguments[] = {
	{ "p_self", "VLExtensionVariantPtr" },
};

const Field variant_call_arguments[] = {
	{ "p_self", "VLExtensionVariantPtr" },
	{ "p_method", "VLExtensionConstStringNamePtr" },
	{ "p_args", "const VLExtensionConstVariantPtr*" },
	{ "p_argument_count", "VLExtensionInt" },
	{ "r_return", "VLExtensionUninitializedVariantPtr" },
	{ "r_error", "VLExtensionCallError*" },
};

const Field variant_call_static_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "p_method", "VLExtensionConstStringNamePtr" },
	{ "p_args", "const VLExtensionConstVariantPtr*" },
	{ "p_argument_count", "VLExtensionInt" },
	{ "r_return", "VLExtensionUninitializedVariantPtr" },
	{ "r_error", "VLExtensionCallError*" },
};

const Field variant_evaluate_arguments[] = {
	{ "p_op", "VLExtensionVariantOperator" },
	{ "p_a", "VLExtensionConstVariantPtr" },
	{ "p_b", "VLExtensionConstVariantPtr" },
	{ "r_return", "VLExtensionUninitializedVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_set_arguments[] = {
	{ "p_self", "VLExtensionVariantPtr" },
	{ "p_key", "VLExtensionConstVariantPtr" },
	{ "p_value", "VLExtensionConstVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_set_named_arguments[] = {
	{ "p_self", "VLExtensionVariantPtr" },
	{ "p_key", "VLExtensionConstStringNamePtr" },
	{ "p_value", "VLExtensionConstVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_set_keyed_arguments[] = {
	{ "p_self", "VLExtensionVariantPtr" },
	{ "p_key", "VLExtensionConstVariantPtr" },
	{ "p_value", "VLExtensionConstVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_set_indexed_arguments[] = {
	{ "p_self", "VLExtensionVariantPtr" },
	{ "p_index", "VLExtensionInt" },
	{ "p_value", "VLExtensionConstVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
	{ "r_oob", "VLExtensionBool*" },
};

const Field variant_get_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "p_key", "VLExtensionConstVariantPtr" },
	{ "r_ret", "VLExtensionUninitializedVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_get_named_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "p_key", "VLExtensionConstStringNamePtr" },
	{ "r_ret", "VLExtensionUninitializedVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_get_keyed_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "p_key", "VLExtensionConstVariantPtr" },
	{ "r_ret", "VLExtensionUninitializedVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_get_indexed_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "p_index", "VLExtensionInt" },
	{ "r_ret", "VLExtensionUninitializedVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
	{ "r_oob", "VLExtensionBool*" },
};

const Field variant_iter_init_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "r_iter", "VLExtensionUninitializedVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_iter_next_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "r_iter", "VLExtensionVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_iter_get_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "r_iter", "VLExtensionVariantPtr" },
	{ "r_ret", "VLExtensionUninitializedVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_hash_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
};

const Field variant_recursive_hash_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "p_recursion_count", "VLExtensionInt" },
};

const Field variant_hash_compare_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "p_other", "VLExtensionConstVariantPtr" },
};

const Field variant_booleanize_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
};

const Field variant_duplicate_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "r_ret", "VLExtensionVariantPtr" },
	{ "p_deep", "VLExtensionBool" },
};

const Field variant_stringify_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "r_ret", "VLExtensionStringPtr" },
};

const Field variant_get_type_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
};

const Field variant_has_method_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "p_method", "VLExtensionConstStringNamePtr" },
};

const Field variant_has_member_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "p_member", "VLExtensionConstStringNamePtr" },
};

const Field variant_has_key_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
	{ "p_key", "VLExtensionConstVariantPtr" },
	{ "r_valid", "VLExtensionBool*" },
};

const Field variant_get_object_instance_id_arguments[] = {
	{ "p_self", "VLExtensionConstVariantPtr" },
};

const Field variant_get_type_name_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "r_name", "VLExtensionUninitializedStringPtr" },
};

const Field variant_can_convert_arguments[] = {
	{ "p_from", "VLExtensionVariantType" },
	{ "p_to", "VLExtensionVariantType" },
};

const Field variant_can_convert_strict_arguments[] = {
	{ "p_from", "VLExtensionVariantType" },
	{ "p_to", "VLExtensionVariantType" },
};

const Field get_variant_from_type_constructor_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field get_variant_to_type_constructor_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field variant_get_ptr_internal_getter_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field variant_get_ptr_operator_evaluator_arguments[] = {
	{ "p_operator", "VLExtensionVariantOperator" },
	{ "p_type_a", "VLExtensionVariantType" },
	{ "p_type_b", "VLExtensionVariantType" },
};

const Field variant_get_ptr_builtin_method_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "p_method", "VLExtensionConstStringNamePtr" },
	{ "p_hash", "VLExtensionInt" },
};

const Field variant_get_ptr_constructor_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "p_constructor", "int32_t" },
};

const Field variant_get_ptr_destructor_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field variant_construct_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "r_base", "VLExtensionUninitializedVariantPtr" },
	{ "p_args", "const VLExtensionConstVariantPtr*" },
	{ "p_argument_count", "int32_t" },
	{ "r_error", "VLExtensionCallError*" },
};

const Field variant_get_ptr_setter_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "p_member", "VLExtensionConstStringNamePtr" },
};

const Field variant_get_ptr_getter_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "p_member", "VLExtensionConstStringNamePtr" },
};

const Field variant_get_ptr_indexed_setter_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field variant_get_ptr_indexed_getter_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field variant_get_ptr_keyed_setter_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field variant_get_ptr_keyed_getter_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field variant_get_ptr_keyed_checker_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
};

const Field variant_get_constant_value_arguments[] = {
	{ "p_type", "VLExtensionVariantType" },
	{ "p_constant", "VLExtensionConstStringNamePtr" },
	{ "r_ret", "VLExtensionUninitializedVariantPtr" },
};

const Field variant_get_ptr_utility_function_arguments[] = {
	{ "p_function", "VLExtensionConstStringNamePtr" },
	{ "p_hash", "VLExtensionInt" },
};

const Function functions[] = {
	{ "variant_new_copy", nullptr, nullptr, variant_new_copy_arguments, 2, "Copies one Variant into a another.", "4.1", {}, nullptr, nullptr },
	{ "variant_new_nil", nullptr, nullptr, variant_new_nil_arguments, 1, "Creates a new Variant containing nil.", "4.1", {}, nullptr, nullptr },
	{ "variant_destroy", nullptr, nullptr, variant_destroy_arguments, 1, "Destroys a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_call", nullptr, nullptr, variant_call_arguments, 6, "Calls a method on a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_call_static", nullptr, nullptr, variant_call_static_arguments, 6, "Calls a static method on a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_evaluate", nullptr, nullptr, variant_evaluate_arguments, 5, "Evaluate an operator on two Variants.", "4.1", {}, nullptr, nullptr },
	{ "variant_set", nullptr, nullptr, variant_set_arguments, 4, "Sets a key on a Variant to a value.", "4.1", {}, nullptr, nullptr },
	{ "variant_set_named", nullptr, nullptr, variant_set_named_arguments, 4, "Sets a named key on a Variant to a value.", "4.1", {}, nullptr, nullptr },
	{ "variant_set_keyed", nullptr, nullptr, variant_set_keyed_arguments, 4, "Sets a keyed property on a Variant to a value.", "4.1", {}, nullptr, nullptr },
	{ "variant_set_indexed", nullptr, nullptr, variant_set_indexed_arguments, 5, "Sets an index on a Variant to a value.", "4.1", {}, nullptr, nullptr },
	{ "variant_get", nullptr, nullptr, variant_get_arguments, 4, "Gets the value of a key from a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_named", nullptr, nullptr, variant_get_named_arguments, 4, "Gets the value of a named key from a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_keyed", nullptr, nullptr, variant_get_keyed_arguments, 4, "Gets the value of a keyed property from a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_indexed", nullptr, nullptr, variant_get_indexed_arguments, 5, "Gets the value of an index from a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_iter_init", "VLExtensionBool", nullptr, variant_iter_init_arguments, 3, "Initializes an iterator over a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_iter_next", "VLExtensionBool", nullptr, variant_iter_next_arguments, 3, "Gets the next value for an iterator over a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_iter_get", nullptr, nullptr, variant_iter_get_arguments, 4, "Gets the next value for an iterator over a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_hash", "VLExtensionInt", nullptr, variant_hash_arguments, 1, "Gets the hash of a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_recursive_hash", "VLExtensionInt", nullptr, variant_recursive_hash_arguments, 2, "Gets the recursive hash of a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_hash_compare", "VLExtensionBool", nullptr, variant_hash_compare_arguments, 2, "Compares two Variants by their hash.", "4.1", {}, nullptr, nullptr },
	{ "variant_booleanize", "VLExtensionBool", nullptr, variant_booleanize_arguments, 1, "Converts a Variant to a boolean.", "4.1", {}, nullptr, nullptr },
	{ "variant_duplicate", nullptr, nullptr, variant_duplicate_arguments, 3, "Duplicates a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_stringify", nullptr, nullptr, variant_stringify_arguments, 2, "Converts a Variant to a string.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_type", "VLExtensionVariantType", nullptr, variant_get_type_arguments, 1, "Gets the type of a Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_has_method", "VLExtensionBool", nullptr, variant_has_method_arguments, 2, "Checks if a Variant has the given method.", "4.1", {}, nullptr, nullptr },
	{ "variant_has_member", "VLExtensionBool", nullptr, variant_has_member_arguments, 2, "Checks if a type of Variant has the given member.", "4.1", {}, nullptr, nullptr },
	{ "variant_has_key", "VLExtensionBool", nullptr, variant_has_key_arguments, 3, "Checks if a Variant has a key.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_object_instance_id", "VLObjectInstanceID", nullptr, variant_get_object_instance_id_arguments, 1, "Gets the object instance ID from a variant of type VLEXTENSION_VARIANT_TYPE_OBJECT.", "4.4", {}, nullptr, nullptr },
	{ "variant_get_type_name", nullptr, nullptr, variant_get_type_name_arguments, 2, "Gets the name of a Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_can_convert", "VLExtensionBool", nullptr, variant_can_convert_arguments, 2, "Checks if Variants can be converted from one type to another.", "4.1", {}, nullptr, nullptr },
	{ "variant_can_convert_strict", "VLExtensionBool", nullptr, variant_can_convert_strict_arguments, 2, "Checks if Variant can be converted from one type to another using stricter rules.", "4.1", {}, nullptr, nullptr },
	{ "get_variant_from_type_constructor", "VLExtensionVariantFromTypeConstructorFunc", nullptr, get_variant_from_type_constructor_arguments, 1, "Gets a pointer to a function that can create a Variant of the given type from a raw value.", "4.1", {}, nullptr, nullptr },
	{ "get_variant_to_type_constructor", "VLExtensionTypeFromVariantConstructorFunc", nullptr, get_variant_to_type_constructor_arguments, 1, "Gets a pointer to a function that can get the raw value from a Variant of the given type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_internal_getter", "VLExtensionVariantGetInternalPtrFunc", nullptr, variant_get_ptr_internal_getter_arguments, 1, "Provides a function pointer for retrieving a pointer to a variant's internal value.", "4.4", {}, nullptr, "VLExtensionInterfaceGetVariantGetInternalPtrFunc" },
	{ "variant_get_ptr_operator_evaluator", "VLExtensionPtrOperatorEvaluator", nullptr, variant_get_ptr_operator_evaluator_arguments, 3, "Gets a pointer to a function that can evaluate the given Variant operator on the given Variant types.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_builtin_method", "VLExtensionPtrBuiltInMethod", nullptr, variant_get_ptr_builtin_method_arguments, 3, "Gets a pointer to a function that can call a builtin method on a type of Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_constructor", "VLExtensionPtrConstructor", nullptr, variant_get_ptr_constructor_arguments, 2, "Gets a pointer to a function that can call one of the constructors for a type of Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_destructor", "VLExtensionPtrDestructor", nullptr, variant_get_ptr_destructor_arguments, 1, "Gets a pointer to a function than can call the destructor for a type of Variant.", "4.1", {}, nullptr, nullptr },
	{ "variant_construct", nullptr, nullptr, variant_construct_arguments, 5, "Constructs a Variant of the given type, using the first constructor that matches the given arguments.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_setter", "VLExtensionPtrSetter", nullptr, variant_get_ptr_setter_arguments, 2, "Gets a pointer to a function that can call a member's setter on the given Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_getter", "VLExtensionPtrGetter", nullptr, variant_get_ptr_getter_arguments, 2, "Gets a pointer to a function that can call a member's getter on the given Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_indexed_setter", "VLExtensionPtrIndexedSetter", nullptr, variant_get_ptr_indexed_setter_arguments, 1, "Gets a pointer to a function that can set an index on the given Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_indexed_getter", "VLExtensionPtrIndexedGetter", nullptr, variant_get_ptr_indexed_getter_arguments, 1, "Gets a pointer to a function that can get an index on the given Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_keyed_setter", "VLExtensionPtrKeyedSetter", nullptr, variant_get_ptr_keyed_setter_arguments, 1, "Gets a pointer to a function that can set a key on the given Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_keyed_getter", "VLExtensionPtrKeyedGetter", nullptr, variant_get_ptr_keyed_getter_arguments, 1, "Gets a pointer to a function that can get a key on the given Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_keyed_checker", "VLExtensionPtrKeyedChecker", nullptr, variant_get_ptr_keyed_checker_arguments, 1, "Gets a pointer to a function that can check a key on the given Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_constant_value", nullptr, nullptr, variant_get_constant_value_arguments, 3, "Gets the value of a constant from the given Variant type.", "4.1", {}, nullptr, nullptr },
	{ "variant_get_ptr_utility_function", "VLExtensionPtrUtilityFunction", nullptr, variant_get_ptr_utility_function_arguments, 2, "Gets a pointer to a function that can call a Variant utility function.", "4.1", {}, nullptr, nullptr },
};

} // namespace

const Function *get_variant_functions(size_t &r_count) {
	r_count = sizeof(functions) / sizeof(functions[0]);
	return functions;
}

} // namespace VLExtensionInterfaceTable
