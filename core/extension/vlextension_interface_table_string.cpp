#include "core/extension/vlextension_interface_table_families.h"

// The string family of interface functions.

namespace VLExtensionInterfaceTable {

namespace {

const Field string_new_with_latin1_chars_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char*" },
};

const Field string_new_with_utf8_chars_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char*" },
};

const Field string_new_with_utf16_chars_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char16_t*" },
};

const Field string_new_with_utf32_chars_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char32_t*" },
};

const Field string_new_with_wide_chars_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const wchar_t*" },
};

const Field string_new_with_latin1_chars_and_len_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char*" },
	{ "p_size", "VLExtensionInt" },
};

const Field string_new_with_utf8_chars_and_len_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char*" },
	{ "p_size", "VLExtensionInt" },
};

const Field string_new_with_utf8_chars_and_len2_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char*" },
	{ "p_size", "VLExtensionInt" },
};

const Field string_new_with_utf16_chars_and_len_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char16_t*" },
	{ "p_char_count", "VLExtensionInt" },
};

const Field string_new_with_utf16_chars_and_len2_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char16_t*" },
	{ "p_char_count", "VLExtensionInt" },
	{ "p_default_little_endian", "VLExtensionBool" },
};

const Field string_new_with_utf32_chars_and_len_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const char32_t*" },
	{ "p_char_count", "VLExtensionInt" },
};

const Field string_new_with_wide_chars_and_len_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringPtr" },
	{ "p_contents", "const wchar_t*" },
	{ "p_char_count", "VLExtensionInt" },
};

const Field string_to_latin1_chars_arguments[] = {
	{ "p_self", "VLExtensionConstStringPtr" },
	{ "r_text", "char*" },
	{ "p_max_write_length", "VLExtensionInt" },
};

const Field string_to_utf8_chars_arguments[] = {
	{ "p_self", "VLExtensionConstStringPtr" },
	{ "r_text", "char*" },
	{ "p_max_write_length", "VLExtensionInt" },
};

const Field string_to_utf16_chars_arguments[] = {
	{ "p_self", "VLExtensionConstStringPtr" },
	{ "r_text", "char16_t*" },
	{ "p_max_write_length", "VLExtensionInt" },
};

const Field string_to_utf32_chars_arguments[] = {
	{ "p_self", "VLExtensionConstStringPtr" },
	{ "r_text", "char32_t*" },
	{ "p_max_write_length", "VLExtensionInt" },
};

const Field string_to_wide_chars_arguments[] = {
	{ "p_self", "VLExtensionConstStringPtr" },
	{ "r_text", "wchar_t*" },
	{ "p_max_write_length", "VLExtensionInt" },
};

const Field string_operator_index_arguments[] = {
	{ "p_self", "VLExtensionStringPtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field string_operator_index_const_arguments[] = {
	{ "p_self", "VLExtensionConstStringPtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field string_operator_plus_eq_string_arguments[] = {
	{ "p_self", "VLExtensionStringPtr" },
	{ "p_b", "VLExtensionConstStringPtr" },
};

const Field string_operator_plus_eq_char_arguments[] = {
	{ "p_self", "VLExtensionStringPtr" },
	{ "p_b", "char32_t" },
};

const Field string_operator_plus_eq_cstr_arguments[] = {
	{ "p_self", "VLExtensionStringPtr" },
	{ "p_b", "const char*" },
};

const Field string_operator_plus_eq_wcstr_arguments[] = {
	{ "p_self", "VLExtensionStringPtr" },
	{ "p_b", "const wchar_t*" },
};

const Field string_operator_plus_eq_c32str_arguments[] = {
	{ "p_self", "VLExtensionStringPtr" },
	{ "p_b", "const char32_t*" },
};

const Field string_resize_arguments[] = {
	{ "p_self", "VLExtensionStringPtr" },
	{ "p_resize", "VLExtensionInt" },
};

const Field string_name_new_with_latin1_chars_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringNamePtr" },
	{ "p_contents", "const char*" },
	{ "p_is_static", "VLExtensionBool" },
};

const Field string_name_new_with_utf8_chars_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringNamePtr" },
	{ "p_contents", "const char*" },
};

const Field string_name_new_with_utf8_chars_and_len_arguments[] = {
	{ "r_dest", "VLExtensionUninitializedStringNamePtr" },
	{ "p_contents", "const char*" },
	{ "p_size", "VLExtensionInt" },
};

const Field xml_parser_open_buffer_arguments[] = {
	{ "p_instance", "VLExtensionObjectPtr" },
	{ "p_buffer", "const uint8_t*" },
	{ "p_size", "size_t" },
};

const Field file_access_store_buffer_arguments[] = {
	{ "p_instance", "VLExtensionObjectPtr" },
	{ "p_src", "const uint8_t*" },
	{ "p_length", "uint64_t" },
};

const Field file_access_get_buffer_arguments[] = {
	{ "p_instance", "VLExtensionConstObjectPtr" },
	{ "p_dst", "uint8_t*" },
	{ "p_length", "uint64_t" },
};

const Field worker_thread_pool_add_native_group_task_arguments[] = {
	{ "p_instance", "VLExtensionObjectPtr" },
	{ "p_func", "VLExtensionWorkerThreadPoolGroupTask" },
	{ "p_userdata", "void*" },
	{ "p_elements", "int32_t" },
	{ "p_tasks", "int32_t" },
	{ "p_high_priority", "VLExtensionBool" },
	{ "p_description", "VLExtensionConstStringPtr" },
};

const Field worker_thread_pool_add_native_task_arguments[] = {
	{ "p_instance", "VLExtensionObjectPtr" },
	{ "p_func", "VLExtensionWorkerThreadPoolTask" },
	{ "p_userdata", "void*" },
	{ "p_high_priority", "VLExtensionBool" },
	{ "p_description", "VLExtensionConstStringPtr" },
};

const Function functions[] = {
	{ "string_new_with_latin1_chars", nullptr, nullptr, string_new_with_latin1_chars_arguments, 2, "Creates a String from a Latin-1 encoded C string.", "4.1", {}, nullptr, nullptr },
	{ "string_new_with_utf8_chars", nullptr, nullptr, string_new_with_utf8_chars_arguments, 2, "Creates a String from a UTF-8 encoded C string.", "4.1", {}, nullptr, nullptr },
	{ "string_new_with_utf16_chars", nullptr, nullptr, string_new_with_utf16_chars_arguments, 2, "Creates a String from a UTF-16 encoded C string.", "4.1", {}, nullptr, nullptr },
	{ "string_new_with_utf32_chars", nullptr, nullptr, string_new_with_utf32_chars_arguments, 2, "Creates a String from a UTF-32 encoded C string.", "4.1", {}, nullptr, nullptr },
	{ "string_new_with_wide_chars", nullptr, nullptr, string_new_with_wide_chars_arguments, 2, "Creates a String from a wide C string.", "4.1", {}, nullptr, nullptr },
	{ "string_new_with_latin1_chars_and_len", nullptr, nullptr, string_new_with_latin1_chars_and_len_arguments, 3, "Creates a String from a Latin-1 encoded C string with the given length.", "4.1", {}, nullptr, nullptr },
	{ "string_new_with_utf8_chars_and_len", nullptr, nullptr, string_new_with_utf8_chars_and_len_arguments, 3, "Creates a String from a UTF-8 encoded C string with the given length.", "4.1", { "4.3", nullptr, "string_new_with_utf8_chars_and_len2" }, nullptr, nullptr },
	{ "string_new_with_utf8_chars_and_len2", "VLExtensionInt", nullptr, string_new_with_utf8_chars_and_len2_arguments, 3, "Creates a String from a UTF-8 encoded C string with the given length.", "4.3", {}, nullptr, nullptr },
	{ "string_new_with_utf16_chars_and_len", nullptr, nullptr, string_new_with_utf16_chars_and_len_arguments, 3, "Creates a String from a UTF-16 encoded C string with the given length.", "4.1", { "4.3", nullptr, "string_new_with_utf16_chars_and_len2" }, nullptr, nullptr },
	{ "string_new_with_utf16_chars_and_len2", "VLExtensionInt", nullptr, string_new_with_utf16_chars_and_len2_arguments, 4, "Creates a String from a UTF-16 encoded C string with the given length.", "4.3", {}, nullptr, nullptr },
	{ "string_new_with_utf32_chars_and_len", nullptr, nullptr, string_new_with_utf32_chars_and_len_arguments, 3, "Creates a String from a UTF-32 encoded C string with the given length.", "4.1", {}, nullptr, nullptr },
	{ "string_new_with_wide_chars_and_len", nullptr, nullptr, string_new_with_wide_chars_and_len_arguments, 3, "Creates a String from a wide C string with the given length.", "4.1", {}, nullptr, nullptr },
	{ "string_to_latin1_chars", "VLExtensionInt", nullptr, string_to_latin1_chars_arguments, 3, "Converts a String to a Latin-1 encoded C string.", "4.1", {}, nullptr, nullptr },
	{ "string_to_utf8_chars", "VLExtensionInt", nullptr, string_to_utf8_chars_arguments, 3, "Converts a String to a UTF-8 encoded C string.", "4.1", {}, nullptr, nullptr },
	{ "string_to_utf16_chars", "VLExtensionInt", nullptr, string_to_utf16_chars_arguments, 3, "Converts a String to a UTF-16 encoded C string.", "4.1", {}, nullptr, nullptr },
	{ "string_to_utf32_chars", "VLExtensionInt", nullptr, string_to_utf32_chars_arguments, 3, "Converts a String to a UTF-32 encoded C string.", "4.1", {}, nullptr, nullptr },
	{ "string_to_wide_chars", "VLExtensionInt", nullptr, string_to_wide_chars_arguments, 3, "Converts a String to a wide C string.", "4.1", {}, nullptr, nullptr },
	{ "string_operator_index", "char32_t*", nullptr, string_operator_index_arguments, 2, "Gets a pointer to the character at the given index from a String.", "4.1", {}, nullptr, nullptr },
	{ "string_operator_index_const", "const char32_t*", nullptr, string_operator_index_const_arguments, 2, "Gets a const pointer to the character at the given index from a String.", "4.1", {}, nullptr, nullptr },
	{ "string_operator_plus_eq_string", nullptr, nullptr, string_operator_plus_eq_string_arguments, 2, "Appends another String to a String.", "4.1", {}, nullptr, nullptr },
	{ "string_operator_plus_eq_char", nullptr, nullptr, string_operator_plus_eq_char_arguments, 2, "Appends a character to a String.", "4.1", {}, nullptr, nullptr },
	{ "string_operator_plus_eq_cstr", nullptr, nullptr, string_operator_plus_eq_cstr_arguments, 2, "Appends a Latin-1 encoded C string to a String.", "4.1", {}, nullptr, nullptr },
	{ "string_operator_plus_eq_wcstr", nullptr, nullptr, string_operator_plus_eq_wcstr_arguments, 2, "Appends a wide C string to a String.", "4.1", {}, nullptr, nullptr },
	{ "string_operator_plus_eq_c32str", nullptr, nullptr, string_operator_plus_eq_c32str_arguments, 2, "Appends a UTF-32 encoded C string to a String.", "4.1", {}, nullptr, nullptr },
	{ "string_resize", "VLExtensionInt", nullptr, string_resize_arguments, 2, "Resizes the underlying string data to the given number of characters.", "4.2", {}, nullptr, nullptr },
	{ "string_name_new_with_latin1_chars", nullptr, nullptr, string_name_new_with_latin1_chars_arguments, 3, "Creates a StringName from a Latin-1 encoded C string.", "4.2", {}, nullptr, nullptr },
	{ "string_name_new_with_utf8_chars", nullptr, nullptr, string_name_new_with_utf8_chars_arguments, 2, "Creates a StringName from a UTF-8 encoded C string.", "4.2", {}, nullptr, nullptr },
	{ "string_name_new_with_utf8_chars_and_len", nullptr, nullptr, string_name_new_with_utf8_chars_and_len_arguments, 3, "Creates a StringName from a UTF-8 encoded string with a given number of characters.", "4.2", {}, nullptr, nullptr },
	{ "xml_parser_open_buffer", "VLExtensionInt", nullptr, xml_parser_open_buffer_arguments, 3, "Opens a raw XML buffer on an XMLParser instance.", "4.1", {}, nullptr, nullptr },
	{ "file_access_store_buffer", nullptr, nullptr, file_access_store_buffer_arguments, 3, "Stores the given buffer using an instance of FileAccess.", "4.1", {}, nullptr, nullptr },
	{ "file_access_get_buffer", "uint64_t", nullptr, file_access_get_buffer_arguments, 3, "Reads the next p_length bytes into the given buffer using an instance of FileAccess.", "4.1", {}, nullptr, nullptr },
	{ "worker_thread_pool_add_native_group_task", "int64_t", nullptr, worker_thread_pool_add_native_group_task_arguments, 7, "Adds a group task to an instance of WorkerThreadPool.", "4.1", {}, nullptr, nullptr },
	{ "worker_thread_pool_add_native_task", "int64_t", nullptr, worker_thread_pool_add_native_task_arguments, 5, "Adds a task to an instance of WorkerThreadPool.", "4.1", {}, nullptr, nullptr },
};

} // namespace

const Function *get_string_functions(size_t &r_count) {
	r_count = sizeof(functions) / sizeof(functions[0]);
	return functions;
}

} // namespace VLExtensionInterfaceTable
