#pragma once

#include "core/io/logger.h"
#include "core/string/ustring.h"

// Sends every message and error to the system log, tagged with a category:
// "engine" for plain messages, the error type's label for errors.
class SyslogLogger : public Logger {
	// The identifier stays referenced by the system log while it is open.
	CharString subsystem;

protected:
	// Writes one entry when the system log takes entries of p_priority.
	virtual void _write(int p_priority, const char *p_category, const char *p_text);

public:
	// Used when no subsystem is given.
	static constexpr const char *DEFAULT_SUBSYSTEM = "org.quibengine.engine";

	virtual void logv(const char *p_format, va_list p_list, bool p_err) override _PRINTF_FORMAT_ATTRIBUTE_2_0;
	virtual void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify = false, ErrorType p_type = ERR_ERROR, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces = {}) override;

	explicit SyslogLogger(const char *p_subsystem);
	virtual ~SyslogLogger() {}
};
