#pragma once

// Test helper: records every error report made while it is alive.

#include "core/core_globals.h"
#include "core/error/error_macros.h"

#include <mutex>
#include <string>
#include <vector>

struct CapturedError {
	std::string function;
	std::string file;
	int line = 0;
	std::string error;
	std::string message;
	bool editor_notify = false;
	ErrorHandlerType type = ERR_HANDLER_ERROR;
};

// Reports may come from other threads: the queries below take the lock
// (reading `errors` directly is for reports made on the test's thread).
class ErrorCapture {
	ErrorHandlerList handler;
	mutable std::mutex lock;

	static void _handle(void *p_self, const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
		CapturedError e;
		e.function = p_function ? p_function : "";
		e.file = p_file ? p_file : "";
		e.line = p_line;
		e.error = p_error ? p_error : "";
		e.message = p_message ? p_message : "";
		e.editor_notify = p_editor_notify;
		e.type = p_type;
		ErrorCapture *self = static_cast<ErrorCapture *>(p_self);
		std::lock_guard<std::mutex> guard(self->lock);
		self->errors.push_back(e);
	}

public:
	std::vector<CapturedError> errors;

	ErrorCapture() {
		handler.errfunc = _handle;
		handler.userdata = this;
		add_error_handler(&handler);
	}
	~ErrorCapture() { remove_error_handler(&handler); }

	size_t count() const {
		std::lock_guard<std::mutex> guard(lock);
		return errors.size();
	}
	bool empty() const {
		std::lock_guard<std::mutex> guard(lock);
		return errors.empty();
	}
	// An empty record when nothing was reported, so a check on it fails
	// instead of reading past the list.
	const CapturedError &last() const {
		static const CapturedError none;
		return errors.empty() ? none : errors.back();
	}
	void clear() {
		std::lock_guard<std::mutex> guard(lock);
		errors.clear();
	}

	// True when some report's error text equals the given text.
	bool has_error(const std::string &p_text) const {
		std::lock_guard<std::mutex> guard(lock);
		for (const CapturedError &e : errors) {
			if (e.error == p_text) {
				return true;
			}
		}
		return false;
	}

	// True when some report carries the text as its condition or its message.
	bool has_report(const std::string &p_text) const {
		std::lock_guard<std::mutex> guard(lock);
		for (const CapturedError &e : errors) {
			if (e.error == p_text || e.message == p_text) {
				return true;
			}
		}
		return false;
	}
};

// Error reports still reach the handlers (and so any ErrorCapture) but are
// not printed while this is alive.
struct QuietErrors {
	bool was = CoreGlobals::print_error_enabled;
	QuietErrors() { CoreGlobals::print_error_enabled = false; }
	~QuietErrors() { CoreGlobals::print_error_enabled = was; }
};
