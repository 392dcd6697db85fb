#include "core/error/error_macros.h"

#include "core/object/script_backtrace.h"
#include "core/object/script_language.h"
#include "core/os/mutex.h"
#include "core/os/os.h"

#include <cinttypes>
#include <cstdio>
#include <string>

static ErrorHandlerList *error_handler_list = nullptr;
static thread_local bool is_printing_error = false;

const char *_error_handler_type_string(ErrorHandlerType p_type) {
	switch (p_type) {
		case ERR_HANDLER_ERROR:
			return "ERROR";
		case ERR_HANDLER_WARNING:
			return "WARNING";
		case ERR_HANDLER_SCRIPT:
			return "SCRIPT ERROR";
		case ERR_HANDLER_SHADER:
			return "SHADER ERROR";
	}
	return "UNKNOWN ERROR";
}

void add_error_handler(ErrorHandlerList *p_handler) {
	// Registering twice keeps one entry, at the head.
	remove_error_handler(p_handler);

	_global_lock();
	p_handler->next = error_handler_list;
	error_handler_list = p_handler;
	_global_unlock();
}

void remove_error_handler(const ErrorHandlerList *p_handler) {
	_global_lock();

	ErrorHandlerList *prev = nullptr;
	ErrorHandlerList *l = error_handler_list;
	while (l) {
		if (l == p_handler) {
			if (prev) {
				prev->next = l->next;
			} else {
				error_handler_list = l->next;
			}
			break;
		}
		prev = l;
		l = l->next;
	}

	_global_unlock();
}

// Hands a report to the OS loggers. Returns false when there is no OS yet, in
// which case the caller prints to standard error.
static bool _err_print_to_os(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	OS *os = OS::get_singleton();
	if (!os) {
		return false;
	}
	os->print_error(p_function, p_file, p_line, p_error, p_message, p_editor_notify, (int)p_type, ScriptServer::capture_script_backtraces(false));
	return true;
}

// Prints an immediate report ("TYPE: text") through the OS error stream.
// Returns false when there is no OS yet.
static bool _err_print_asap_to_os(const char *p_error, ErrorHandlerType p_type) {
	OS *os = OS::get_singleton();
	if (!os) {
		return false;
	}
	os->printerr("%s: %s\n", _error_handler_type_string(p_type), p_error);
	return true;
}

static void _err_call_handlers(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	_global_lock();
	ErrorHandlerList *l = error_handler_list;
	while (l) {
		l->errfunc(l->userdata, p_function, p_file, p_line, p_error, p_message, p_editor_notify, p_type);
		l = l->next;
	}
	_global_unlock();
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, bool p_editor_notify, ErrorHandlerType p_type) {
	_err_print_error(p_function, p_file, p_line, p_error, "", p_editor_notify, p_type);
}

void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
	if (!p_error) {
		p_error = "";
	}
	if (!p_message) {
		p_message = "";
	}
	const char *shown = (p_message[0] != '\0') ? p_message : p_error;

	if (is_printing_error) {
		// Reported while this thread prints another report: standard error only.
		_err_print_fallback(p_function, p_file, p_line, shown, p_type, true);
		return;
	}

	is_printing_error = true;

	if (!_err_print_to_os(p_function, p_file, p_line, p_error, p_message, p_editor_notify, p_type)) {
		_err_print_fallback(p_function, p_file, p_line, shown, p_type, false);
	}

	_err_call_handlers(p_function, p_file, p_line, p_error, p_message, p_editor_notify, p_type);

	is_printing_error = false;
}

void _err_print_fallback(const char *p_function, const char *p_file, int p_line, const char *p_error, ErrorHandlerType p_type, bool p_reentrance) {
	if (p_reentrance) {
		fprintf(stderr, "While attempting to print an error, another error was printed:\n");
	}
	fprintf(stderr, "%s: %s\n", _error_handler_type_string(p_type), p_error ? p_error : "");
	if (p_function && p_file) {
		fprintf(stderr, "   at: %s (%s:%i)\n", p_function, p_file, p_line);
	}
}

static std::string _err_index_text(int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, bool p_fatal) {
	std::string text = p_fatal ? "FATAL: Index " : "Index ";
	text += p_index_str ? p_index_str : "";
	text += " = ";
	text += std::to_string(p_index);
	text += " is out of bounds (";
	text += p_size_str ? p_size_str : "";
	text += " = ";
	text += std::to_string(p_size);
	text += ").";
	return text;
}

void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, const char *p_message, bool p_editor_notify, bool p_fatal) {
	const std::string text = _err_index_text(p_index, p_size, p_index_str, p_size_str, p_fatal);
	_err_print_error(p_function, p_file, p_line, text.c_str(), p_message, p_editor_notify, ERR_HANDLER_ERROR);
}

// Immediate report of a bare message (no location). `p_error_utf8` stays alive
// for the whole report.
void _err_print_error_asap_utf8(const char *p_error_utf8, ErrorHandlerType p_type) {
	if (is_printing_error) {
		_err_print_fallback(nullptr, nullptr, 0, p_error_utf8, p_type, true);
		return;
	}
	is_printing_error = true;

	if (!_err_print_asap_to_os(p_error_utf8, p_type)) {
		_err_print_fallback(nullptr, nullptr, 0, p_error_utf8, p_type, false);
	}

	_err_call_handlers("", "", 0, p_error_utf8, "", false, p_type);

	is_printing_error = false;
}

void _err_flush_stdout() {
	fflush(stdout);
}
