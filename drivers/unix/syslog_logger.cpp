#include "drivers/unix/syslog_logger.h"

#include "core/object/script_backtrace.h"
#include "core/os/memory.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <syslog.h>

SyslogLogger::SyslogLogger(const char *p_subsystem) {
	const bool missing = p_subsystem == nullptr;
	subsystem = missing ? DEFAULT_SUBSYSTEM : p_subsystem;
	openlog(subsystem.get_data(), LOG_PID, LOG_USER);
	if (missing) {
		_write(LOG_INFO, nullptr, (String("Missing subsystem for os_log logging; using ") + DEFAULT_SUBSYSTEM).utf8().get_data());
	}
}

void SyslogLogger::_write(int p_priority, const char *p_category, const char *p_text) {
	if (!(setlogmask(0) & LOG_MASK(p_priority))) {
		return;
	}
	if (p_category) {
		syslog(p_priority, "[%s] %s", p_category, p_text);
	} else {
		syslog(p_priority, "%s", p_text);
	}
}

void SyslogLogger::logv(const char *p_format, va_list p_list, bool p_err) {
	constexpr int STATIC_BUF_SIZE = 1024;
	char static_buf[STATIC_BUF_SIZE] = { '\0' };
	char *buf = static_buf;
	va_list list_copy;
	va_copy(list_copy, p_list);
	const int len = vsnprintf(buf, STATIC_BUF_SIZE, p_format, p_list);
	if (len >= STATIC_BUF_SIZE) {
		buf = (char *)Memory::alloc_static(len + 1);
		vsnprintf(buf, len + 1, p_format, list_copy);
	}
	va_end(list_copy);

	_write(p_err ? LOG_ERR : LOG_INFO, "engine", buf);

	if (buf != static_buf) {
		Memory::free_static(buf);
	}
}

void SyslogLogger::log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces) {
	const ErrorType type = (p_type >= ERR_WARNING && p_type <= ERR_SHADER) ? p_type : ERR_ERROR;
	const int priority = type == ERR_WARNING ? LOG_NOTICE : LOG_ERR;

	const char *err_details;
	if (p_rationale && *p_rationale) {
		err_details = p_rationale;
	} else {
		err_details = p_code;
	}

	String backtraces;
	for (const Ref<ScriptBacktrace> &backtrace : p_script_backtraces) {
		if (backtrace.is_valid() && !backtrace->is_empty()) {
			backtraces += "\n" + backtrace->format((int)strlen(error_type_indent(p_type)), 4);
		}
	}

	const String text = vformat("%s:%d:%s(): %s %s", String::utf8(p_file ? p_file : ""), p_line, String::utf8(p_function ? p_function : ""), String::utf8(err_details ? err_details : ""), String::utf8(p_code ? p_code : "")) + backtraces;
	_write(priority, error_type_string(type), text.utf8().get_data());
}
