#include "core/extension/vlextension_interface_table_families.h"

// The core family of interface functions.

namespace VLExtensionInterfaceTable {

namespace {

const Field print_error_arguments[] = {
	{ "p_description", "const char*" },
	{ "p_function", "const char*" },
	{ "p_file", "const char*" },
	{ "p_line", "int32_t" },
	{ "p_editor_notify", "VLExtensionBool" },
};

const Field print_error_with_message_arguments[] = {
	{ "p_description", "const char*" },
	{ "p_message", "const char*" },
	{ "p_function", "const char*" },
	{ "p_file", "const char*" },
	{ "p_line", "int32_t" },
	{ "p_editor_notify", "VLExtensionBool" },
};

const Field print_warning_arguments[] = {
	{ "p_description", "const char*" },
	{ "p_function", "const char*" },
	{ "p_file", "const char*" },
	{ "p_line", "int32_t" },
	{ "p_editor_notify", "VLExtensionBool" },
};

const Field print_warning_with_message_arguments[] = {
	{ "p_description", "const char*" },
	{ "p_message", "const char*" },
	{ "p_function", "const char*" },
	{ "p_file", "const char*" },
	{ "p_line", "int32_t" },
	{ "p_editor_notify", "VLExtensionBool" },
};

const Field print_script_error_arguments[] = {
	{ "p_description", "const char*" },
	{ "p_function", "const char*" },
	{ "p_file", "const char*" },
	{ "p_line", "int32_t" },
	{ "p_editor_notify", "VLExtensionBool" },
};

const Field print_script_error_with_message_arguments[] = {
	{ "p_description", "const char*" },
	{ "p_message", "const char*" },
	{ "p_function", "const char*" },
	{ "p_file", "const char*" },
	{ "p_line", "int32_t" },
	{ "p_editor_notify", "VLExtensionBool" },
};

const Field get_native_struct_size_arguments[] = {
	{ "p_name", "VLExtensionConstStringNamePtr" },
};

const Function functions[] = {
	{ "print_error", nullptr, nullptr, print_error_arguments, 5, "Logs an error to Vorel's built-in debugger and to the OS terminal.", "4.1", {}, nullptr, nullptr },
	{ "print_error_with_message", nullptr, nullptr, print_error_with_message_arguments, 6, "Logs an error with a message to Vorel's built-in debugger and to the OS terminal.", "4.1", {}, nullptr, nullptr },
	{ "print_warning", nullptr, nullptr, print_warning_arguments, 5, "Logs a warning to Vorel's built-in debugger and to the OS terminal.", "4.1", {}, nullptr, nullptr },
	{ "print_warning_with_message", nullptr, nullptr, print_warning_with_message_arguments, 6, "Logs a warning with a message to Vorel's built-in debugger and to the OS terminal.", "4.1", {}, nullptr, nullptr },
	{ "print_script_error", nullptr, nullptr, print_script_error_arguments, 5, "Logs a script error to Vorel's built-in debugger and to the OS terminal.", "4.1", {}, nullptr, nullptr },
	{ "print_script_error_with_message", nullptr, nullptr, print_script_error_with_message_arguments, 6, "Logs a script error with a message to Vorel's built-in debugger and to the OS terminal.", "4.1", {}, nullptr, nullptr },
	{ "get_native_struct_size", "uint64_t", nullptr, get_native_struct_size_arguments, 1, "Gets the size of a native struct (ex. ObjectID) in bytes.", "4.1", {}, nullptr, nullptr },
};

} // namespace

const Function *get_core_functions(size_t &r_count) {
	r_count = sizeof(functions) / sizeof(functions[0]);
	return functions;
}

} // namespace VLExtensionInterfaceTable
