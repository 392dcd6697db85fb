#pragma once

#include "core/object/ref_counted.h"
#include "core/object/script_backtrace.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "core/typedefs.h"

#include <cstdarg>

class FileAccess;

// A sink for formatted text and error reports.
class Logger {
protected:
	bool should_log(bool p_err);

	static bool _flush_stdout_on_print;

public:
	// Same numbering as ErrorHandlerType.
	// Any int is a valid value: reports of unknown kinds print as such.
	enum ErrorType : int {
		ERR_ERROR,
		ERR_WARNING,
		ERR_SCRIPT,
		ERR_SHADER,
	};

	static const char *error_type_string(ErrorType p_type);
	static const char *error_type_indent(ErrorType p_type);

	static void set_flush_stdout_on_print(bool value);

	virtual void logv(const char *p_format, va_list p_list, bool p_err) _PRINTF_FORMAT_ATTRIBUTE_2_0 = 0;
	virtual void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify = false, ErrorType p_type = ERR_ERROR, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces = {});

	void logf(const char *p_format, ...) _PRINTF_FORMAT_ATTRIBUTE_2_3;
	void logf_error(const char *p_format, ...) _PRINTF_FORMAT_ATTRIBUTE_2_3;

	virtual ~Logger() {}
};

// Writes messages to standard output and errors to standard error.
class StdLogger : public Logger {
public:
	virtual void logv(const char *p_format, va_list p_list, bool p_err) override _PRINTF_FORMAT_ATTRIBUTE_2_0;
	virtual ~StdLogger() {}
};

// Writes to a log file; each construction starts a new file and keeps a
// bounded number of older copies, named with their date and time.
class RotatedFileLogger : public Logger {
	String base_path;
	int max_files;

	Ref<FileAccess> file;

	void clear_old_backups();
	void rotate_file();

public:
	// Terminal escape sequences (ESC '[' digits/semicolons letter) removed.
	static String strip_escape_sequences(const String &p_text);
	// True for the name of a backup of a log file with this prefix and extension.
	static bool is_backup_name(const String &p_name, const String &p_prefix, const String &p_extension);

	explicit RotatedFileLogger(const String &p_base_path, int p_max_files = 10);
	virtual ~RotatedFileLogger();

	// Closes the file; later messages are dropped. Shut-down calls it while
	// the object database still exists.
	void close();

	virtual void logv(const char *p_format, va_list p_list, bool p_err) override _PRINTF_FORMAT_ATTRIBUTE_2_0;
};

// Forwards everything to the loggers it owns, in order.
class CompositeLogger : public Logger {
	Vector<Logger *> loggers;

public:
	explicit CompositeLogger(const Vector<Logger *> &p_loggers);

	virtual void logv(const char *p_format, va_list p_list, bool p_err) override _PRINTF_FORMAT_ATTRIBUTE_2_0;
	virtual void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify = false, ErrorType p_type = ERR_ERROR, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces = {}) override;

	void add_logger(Logger *p_logger);

	virtual ~CompositeLogger();
};
