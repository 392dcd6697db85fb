#include "core/extension/vlextension_interface_table_families.h"

// The containers family of interface functions.

namespace VLExtensionInterfaceTable {

namespace {

const Field packed_byte_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_byte_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_color_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_color_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_float32_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_float32_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_float64_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_float64_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_int32_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_int32_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_int64_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_int64_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_string_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_string_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_vector2_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_vector2_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_vector3_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_vector3_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_vector4_array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field packed_vector4_array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field array_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field array_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field array_ref_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_from", "VLExtensionConstTypePtr" },
};

const Field array_set_typed_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_type", "VLExtensionVariantType" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_script", "VLExtensionConstVariantPtr" },
};

const Field dictionary_operator_index_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_key", "VLExtensionConstVariantPtr" },
};

const Field dictionary_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstTypePtr" },
	{ "p_key", "VLExtensionConstVariantPtr" },
};

const Field dictionary_set_typed_arguments[] = {
	{ "p_self", "VLExtensionTypePtr" },
	{ "p_key_type", "VLExtensionVariantType" },
	{ "p_key_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_key_script", "VLExtensionConstVariantPtr" },
	{ "p_value_type", "VLExtensionVariantType" },
	{ "p_value_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_value_script", "VLExtensionConstVariantPtr" },
};

const Function functions[] = {
	{ "packed_byte_array_operator_index", "uint8_t*", nullptr, packed_byte_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedByteArray.", "4.1", {}, nullptr, nullptr },
	{ "packed_byte_array_operator_index_const", "const uint8_t*", nullptr, packed_byte_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedByteArray.", "4.1", {}, nullptr, nullptr },
	{ "packed_color_array_operator_index", "VLExtensionTypePtr", nullptr, packed_color_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedColorArray.", "4.1", {}, nullptr, nullptr },
	{ "packed_color_array_operator_index_const", "VLExtensionTypePtr", nullptr, packed_color_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedColorArray.", "4.1", {}, nullptr, nullptr },
	{ "packed_float32_array_operator_index", "float*", nullptr, packed_float32_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedFloat32Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_float32_array_operator_index_const", "const float*", nullptr, packed_float32_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedFloat32Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_float64_array_operator_index", "double*", nullptr, packed_float64_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedFloat64Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_float64_array_operator_index_const", "const double*", nullptr, packed_float64_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedFloat64Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_int32_array_operator_index", "int32_t*", nullptr, packed_int32_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedInt32Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_int32_array_operator_index_const", "const int32_t*", nullptr, packed_int32_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedInt32Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_int64_array_operator_index", "int64_t*", nullptr, packed_int64_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedInt64Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_int64_array_operator_index_const", "const int64_t*", nullptr, packed_int64_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedInt64Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_string_array_operator_index", "VLExtensionStringPtr", nullptr, packed_string_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedStringArray.", "4.1", {}, nullptr, nullptr },
	{ "packed_string_array_operator_index_const", "VLExtensionStringPtr", nullptr, packed_string_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedStringArray.", "4.1", {}, nullptr, nullptr },
	{ "packed_vector2_array_operator_index", "VLExtensionTypePtr", nullptr, packed_vector2_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedVector2Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_vector2_array_operator_index_const", "VLExtensionTypePtr", nullptr, packed_vector2_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedVector2Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_vector3_array_operator_index", "VLExtensionTypePtr", nullptr, packed_vector3_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedVector3Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_vector3_array_operator_index_const", "VLExtensionTypePtr", nullptr, packed_vector3_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedVector3Array.", "4.1", {}, nullptr, nullptr },
	{ "packed_vector4_array_operator_index", "VLExtensionTypePtr", nullptr, packed_vector4_array_operator_index_arguments, 2, "Gets a pointer to an element in a PackedVector4Array.", "4.3", {}, nullptr, nullptr },
	{ "packed_vector4_array_operator_index_const", "VLExtensionTypePtr", nullptr, packed_vector4_array_operator_index_const_arguments, 2, "Gets a const pointer to an element in a PackedVector4Array.", "4.3", {}, nullptr, nullptr },
	{ "array_operator_index", "VLExtensionVariantPtr", nullptr, array_operator_index_arguments, 2, "Gets a pointer to a Variant in an Array.", "4.1", {}, nullptr, nullptr },
	{ "array_operator_index_const", "VLExtensionVariantPtr", nullptr, array_operator_index_const_arguments, 2, "Gets a const pointer to a Variant in an Array.", "4.1", {}, nullptr, nullptr },
	{ "array_ref", nullptr, nullptr, array_ref_arguments, 2, "Sets an Array to be a reference to another Array object.", "4.1", { "4.5", "Removed from interface. Use copy constructor instead.", nullptr }, nullptr, nullptr },
	{ "array_set_typed", nullptr, nullptr, array_set_typed_arguments, 4, "Makes an Array into a typed Array.", "4.1", {}, nullptr, nullptr },
	{ "dictionary_operator_index", "VLExtensionVariantPtr", nullptr, dictionary_operator_index_arguments, 2, "Gets a pointer to a Variant in a Dictionary with the given key.", "4.1", {}, nullptr, nullptr },
	{ "dictionary_operator_index_const", "VLExtensionVariantPtr", nullptr, dictionary_operator_index_const_arguments, 2, "Gets a const pointer to a Variant in a Dictionary with the given key.", "4.1", {}, nullptr, nullptr },
	{ "dictionary_set_typed", nullptr, nullptr, dictionary_set_typed_arguments, 7, "Makes a Dictionary into a typed Dictionary.", "4.4", {}, nullptr, nullptr },
};

} // namespace

const Function *get_containers_functions(size_t &r_count) {
	r_count = sizeof(functions) / sizeof(functions[0]);
	return functions;
}

} // namespace VLExtensionInterfaceTable
