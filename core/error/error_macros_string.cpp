// The String forms of the error reports: each String is converted to UTF-8,
// kept alive until the report returns.

#include "core/error/error_macros.h"

#include "core/string/ustring.h"

void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, bool p_editor_notify, ErrorHandlerType p_type) {
	const CharString error = p_error.utf8();
	_err_print_error(p_function, p_file, p_line, error.get_data(), "", p_editor_notify, p_type);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	const CharString error = p_error.utf8();
	_err_print_error(p_function, p_file, p_line, error.get_data(), p_message, p_editor_notify, p_type);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, const String &p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	const CharString message = p_message.utf8();
	_err_print_error(p_function, p_file, p_line, p_error, message.get_data(), p_editor_notify, p_type);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, const String &p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	const CharString error = p_error.utf8();
	const CharString message = p_message.utf8();
	_err_print_error(p_function, p_file, p_line, error.get_data(), message.get_data(), p_editor_notify, p_type);
}

void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, const String &p_message, bool p_editor_notify, bool p_fatal) {
	const CharString message = p_message.utf8();
	_err_print_index_error(p_function, p_file, p_line, p_index, p_size, p_index_str, p_size_str, message.get_data(), p_editor_notify, p_fatal);
}

void _err_print_error_asap(const String &p_error, ErrorHandlerType p_type) {
	const CharString error = p_error.utf8();
	_err_print_error_asap_utf8(error.get_data(), p_type);
}
