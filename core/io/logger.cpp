#include "core/io/logger.h"

#include "core/core_globals.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/os/memory.h"
#include "core/os/time.h"

#include <algorithm>
#include <cstdio>
#include <vector>

bool Logger::_flush_stdout_on_print = true;

bool Logger::should_log(bool p_err) {
	return (!p_err || CoreGlobals::print_error_enabled) && (p_err || CoreGlobals::print_line_enabled);
}

void Logger::set_flush_stdout_on_print(bool value) {
	_flush_stdout_on_print = value;
}

const char *Logger::error_type_string(ErrorType p_type) {
	switch (p_type) {
		case ERR_ERROR:
			return "ERROR";
		case ERR_WARNING:
			return "WARNING";
		case ERR_SCRIPT:
			return "SCRIPT ERROR";
		case ERR_SHADER:
			return "SHADER ERROR";
	}
	return "UNKNOWN ERROR";
}

const char *Logger::error_type_indent(ErrorType p_type) {
	// Puts "at: " under the message: the label, ": ", less four.
	switch (p_type) {
		case ERR_ERROR:
			return "   ";
		case ERR_WARNING:
			return "     ";
		case ERR_SCRIPT:
			return "          ";
		case ERR_SHADER:
			return "          ";
	}
	return "           ";
}

void Logger::log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces) {
	if (!should_log(true)) {
		return;
	}

	const char *err_type = error_type_string(p_type);
	const char *err_details;
	if (p_rationale && *p_rationale) {
		err_details = p_rationale;
	} else {
		err_details = p_code ? p_code : "";
	}

	logf_error("%s: %s\n", err_type, err_details);
	logf_error("   at: %s (%s:%i)\n", p_function ? p_function : "", p_file ? p_file : "", p_line);

	for (int i = 0; i < p_script_backtraces.size(); i++) {
		const Ref<ScriptBacktrace> &backtrace = p_script_backtraces[i];
		if (backtrace.is_valid() && !backtrace->is_empty()) {
			logf_error("%s\n", backtrace->format(3, 4).utf8().get_data());
		}
	}
}

void Logger::logf(const char *p_format, ...) {
	if (!should_log(false)) {
		return;
	}

	va_list argp;
	va_start(argp, p_format);
	logv(p_format, argp, false);
	va_end(argp);
}

void Logger::logf_error(const char *p_format, ...) {
	if (!should_log(true)) {
		return;
	}

	va_list argp;
	va_start(argp, p_format);
	logv(p_format, argp, true);
	va_end(argp);
}

void StdLogger::logv(const char *p_format, va_list p_list, bool p_err) {
	if (!should_log(p_err)) {
		return;
	}

	if (p_err) {
		vfprintf(stderr, p_format, p_list);
	} else {
		vprintf(p_format, p_list);
		if (_flush_stdout_on_print) {
			fflush(stdout);
		}
	}
}

// RotatedFileLogger

String RotatedFileLogger::strip_escape_sequences(const String &p_text) {
	const int len = p_text.length();
	const char32_t *src = p_text.get_data();
	String result;
	int plain_from = 0;
	int i = 0;
	while (i < len) {
		if (src[i] == 0x1B && i + 1 < len && src[i + 1] == '[') {
			int j = i + 2;
			while (j < len && ((src[j] >= '0' && src[j] <= '9') || src[j] == ';')) {
				j++;
			}
			if (j < len && ((src[j] >= 'a' && src[j] <= 'z') || (src[j] >= 'A' && src[j] <= 'Z'))) {
				result += p_text.substr(plain_from, i - plain_from);
				i = j + 1;
				plain_from = i;
				continue;
			}
		}
		i++;
	}
	if (plain_from == 0) {
		return p_text;
	}
	result += p_text.substr(plain_from, len - plain_from);
	return result;
}

static bool _is_digits(const String &p_text, int p_from, int p_count) {
	for (int i = p_from; i < p_from + p_count; i++) {
		if (p_text[i] < '0' || p_text[i] > '9') {
			return false;
		}
	}
	return true;
}

bool RotatedFileLogger::is_backup_name(const String &p_name, const String &p_prefix, const String &p_extension) {
	// prefix + "YYYY-MM-DDTHH.MM.SS" [+ "." + extension]; the year may have more digits.
	if (!p_name.begins_with(p_prefix)) {
		return false;
	}
	String rest = p_name.substr(p_prefix.length());
	if (!p_extension.is_empty()) {
		const String suffix = "." + p_extension;
		if (!rest.ends_with(suffix)) {
			return false;
		}
		rest = rest.substr(0, rest.length() - suffix.length());
	}
	const int len = rest.length();
	// The part after the year is "-MM-DDTHH.MM.SS": 15 characters.
	const int year_len = len - 15;
	if (year_len < 4 || !_is_digits(rest, 0, year_len)) {
		return false;
	}
	const int t = year_len;
	return rest[t] == '-' && _is_digits(rest, t + 1, 2) && rest[t + 3] == '-' && _is_digits(rest, t + 4, 2) &&
			rest[t + 6] == 'T' && _is_digits(rest, t + 7, 2) && rest[t + 9] == '.' && _is_digits(rest, t + 10, 2) &&
			rest[t + 12] == '.' && _is_digits(rest, t + 13, 2);
}

void RotatedFileLogger::clear_old_backups() {
	const int max_backups = max_files - 1; // The current log counts too.

	const String basename = base_path.get_file().get_basename();
	const String extension = base_path.get_extension();

	Ref<DirAccess> da = DirAccess::open(base_path.get_base_dir());
	if (da.is_null()) {
		return;
	}

	std::vector<String> backups;
	da->list_dir_begin();
	String f = da->get_next();
	while (!f.is_empty()) {
		// Only names of our own backups: other files sharing the prefix stay.
		if (!da->current_is_dir() && f != base_path.get_file() && is_backup_name(f, basename, extension)) {
			backups.push_back(f);
		}
		f = da->get_next();
	}
	da->list_dir_end();

	if ((int)backups.size() > max_backups) {
		// Stamped names sort oldest first.
		std::sort(backups.begin(), backups.end());
		const int to_delete = (int)backups.size() - max_backups;
		for (int i = 0; i < to_delete; i++) {
			da->remove(backups[i]);
		}
	}
}

void RotatedFileLogger::rotate_file() {
	file.unref();

	if (FileAccess::exists(base_path)) {
		if (max_files > 1) {
			String timestamp;
			if (Time::get_singleton()) {
				timestamp = Time::get_singleton()->get_datetime_string_from_system();
			} else {
				Time time;
				timestamp = time.get_datetime_string_from_system();
			}
			timestamp = timestamp.replace(":", ".");
			String backup_name = base_path.get_basename() + timestamp;
			if (!base_path.get_extension().is_empty()) {
				backup_name += "." + base_path.get_extension();
			}

			Ref<DirAccess> da = DirAccess::open(base_path.get_base_dir());
			if (da.is_valid()) {
				da->copy(base_path, backup_name);
			}
			clear_old_backups();
		}
	} else {
		Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_USERDATA);
		if (da.is_valid()) {
			da->make_dir_recursive(base_path.get_base_dir());
		}
	}

	file = FileAccess::open(base_path, FileAccess::WRITE);
}

RotatedFileLogger::RotatedFileLogger(const String &p_base_path, int p_max_files) :
		base_path(p_base_path.simplify_path()),
		max_files(p_max_files > 0 ? p_max_files : 1) {
	rotate_file();
}

RotatedFileLogger::~RotatedFileLogger() {
}

void RotatedFileLogger::close() {
	file.unref();
}

void RotatedFileLogger::logv(const char *p_format, va_list p_list, bool p_err) {
	if (!should_log(p_err)) {
		return;
	}
	if (file.is_null()) {
		return;
	}

	const int static_buf_size = 512;
	char static_buf[static_buf_size];
	char *buf = static_buf;
	va_list list_copy;
	va_copy(list_copy, p_list);
	const int len = vsnprintf(buf, static_buf_size, p_format, p_list);
	if (len < 0) {
		va_end(list_copy);
		return;
	}
	if (len >= static_buf_size) {
		buf = (char *)Memory::alloc_static(len + 1);
		vsnprintf(buf, len + 1, p_format, list_copy);
	}
	va_end(list_copy);

	const String str_buf = strip_escape_sequences(String::utf8(buf, len));
	if (buf != static_buf) {
		Memory::free_static(buf);
	}

	file->store_string(str_buf);

	if (p_err || _flush_stdout_on_print) {
		file->flush();
	}
}

// CompositeLogger

CompositeLogger::CompositeLogger(const Vector<Logger *> &p_loggers) :
		loggers(p_loggers) {
}

void CompositeLogger::logv(const char *p_format, va_list p_list, bool p_err) {
	if (!should_log(p_err)) {
		return;
	}

	for (int i = 0; i < loggers.size(); ++i) {
		va_list list_copy;
		va_copy(list_copy, p_list);
		loggers[i]->logv(p_format, list_copy, p_err);
		va_end(list_copy);
	}
}

void CompositeLogger::log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces) {
	if (!should_log(true)) {
		return;
	}

	for (int i = 0; i < loggers.size(); ++i) {
		loggers[i]->log_error(p_function, p_file, p_line, p_code, p_rationale, p_editor_notify, p_type, p_script_backtraces);
	}
}

void CompositeLogger::add_logger(Logger *p_logger) {
	loggers.push_back(p_logger);
}

CompositeLogger::~CompositeLogger() {
	for (int i = 0; i < loggers.size(); ++i) {
		memdelete(loggers[i]);
	}
}
