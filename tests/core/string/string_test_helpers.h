#pragma once

// Test helper: records the lines printed through the print handlers.

#include "core/string/print_string.h"
#include "core/string/ustring.h"

#include <string>
#include <vector>

class PrintCapture {
	PrintHandlerList handler;

	static void _handle(void *p_self, const String &p_string, bool p_error, bool p_rich) {
		PrintCapture *self = static_cast<PrintCapture *>(p_self);
		const CharString utf8 = p_string.utf8();
		self->lines.push_back(std::string(utf8.get_data()));
		self->errors.push_back(p_error);
	}

public:
	std::vector<std::string> lines;
	std::vector<bool> errors;

	PrintCapture() {
		handler.printfunc = _handle;
		handler.userdata = this;
		add_print_handler(&handler);
	}
	~PrintCapture() { remove_print_handler(&handler); }

	size_t count() const { return lines.size(); }
	bool has_line(const std::string &p_text) const {
		for (const std::string &l : lines) {
			if (l == p_text) {
				return true;
			}
		}
		return false;
	}
};

// UTF-8 text of a String, for readable comparisons.
inline std::string u8s(const String &p_string) {
	const CharString cs = p_string.utf8();
	return std::string(cs.get_data());
}
