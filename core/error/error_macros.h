#pragma once

#include "core/typedefs.h"

#include <atomic>

class ObjectID;
class String;

// Kind of a report, passed unchanged to the loggers as their error type.
enum ErrorHandlerType : int {
	ERR_HANDLER_ERROR,
	ERR_HANDLER_WARNING,
	ERR_HANDLER_SCRIPT,
	ERR_HANDLER_SHADER,
};

// Arguments: user data, function, file, line, error text, message, notify flag, type.
typedef void (*ErrorHandlerFunc)(void *, const char *, const char *, int, const char *, const char *, bool, ErrorHandlerType);

// A subscriber to every error report. The subscriber owns the record, fills
// in `errfunc` and `userdata`, and keeps it alive while it is registered.
struct ErrorHandlerList {
	ErrorHandlerFunc errfunc = nullptr;
	void *userdata = nullptr;
	ErrorHandlerList *next = nullptr;
};

void add_error_handler(ErrorHandlerList *p_handler);
void remove_error_handler(const ErrorHandlerList *p_handler);

// "ERROR", "WARNING", "SCRIPT ERROR", "SHADER ERROR" or "UNKNOWN ERROR".
const char *_error_handler_type_string(ErrorHandlerType p_type);

// The central report and its overloads. Texts are zero-terminated UTF-8.
void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, bool p_editor_notify = false, ErrorHandlerType p_type = ERR_HANDLER_ERROR);
void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, bool p_editor_notify = false, ErrorHandlerType p_type = ERR_HANDLER_ERROR);
void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify = false, ErrorHandlerType p_type = ERR_HANDLER_ERROR);
void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, const char *p_message, bool p_editor_notify = false, ErrorHandlerType p_type = ERR_HANDLER_ERROR);
void _err_print_error(const char *p_function, const char *p_file, int p_line, const char *p_error, const String &p_message, bool p_editor_notify = false, ErrorHandlerType p_type = ERR_HANDLER_ERROR);
void _err_print_error(const char *p_function, const char *p_file, int p_line, const String &p_error, const String &p_message, bool p_editor_notify = false, ErrorHandlerType p_type = ERR_HANDLER_ERROR);

// Prints a bare message at once, without location.
void _err_print_error_asap(const String &p_error, ErrorHandlerType p_type = ERR_HANDLER_ERROR);
void _err_print_error_asap_utf8(const char *p_error_utf8, ErrorHandlerType p_type = ERR_HANDLER_ERROR);

// Builds "Index <index text> = <index> is out of bounds (<size text> = <size>)."
// ("FATAL: " in front when p_fatal) and reports it. Never stops by itself.
void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, const char *p_message = "", bool p_editor_notify = false, bool p_fatal = false);
void _err_print_index_error(const char *p_function, const char *p_file, int p_line, int64_t p_index, int64_t p_size, const char *p_index_str, const char *p_size_str, const String &p_message, bool p_editor_notify = false, bool p_fatal = false);

// Rate-limited warning about physics interpolation, naming the node of the
// object id when there is one (an id with all bits set names none). At most
// one in 2048 calls and one per 15 seconds of uptime is printed.
void _physics_interpolation_warning(const char *p_function, const char *p_file, int p_line, ObjectID p_id, const char *p_warn_string);

// Writes a report straight to the C standard error stream.
void _err_print_fallback(const char *p_function, const char *p_file, int p_line, const char *p_error, ErrorHandlerType p_type, bool p_reentrance);

void _err_flush_stdout();

// True when verbose output is on (defined with the printing functions).
bool is_print_verbose_enabled();

#define FUNCTION_STR __FUNCTION__

// Ends the process at once.
#define GENERATE_TRAP() __builtin_trap()

// Index checks.

#define ERR_FAIL_INDEX(m_index, m_size)                                                                         \
	if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                     \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size)); \
		return;                                                                                                 \
	} else                                                                                                      \
		((void)0)

#define ERR_FAIL_INDEX_MSG(m_index, m_size, m_msg)                                                                     \
	if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                            \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), m_msg); \
		return;                                                                                                        \
	} else                                                                                                             \
		((void)0)

#define ERR_FAIL_INDEX_EDMSG(m_index, m_size, m_msg)                                                                         \
	if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                                  \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), m_msg, true); \
		return;                                                                                                              \
	} else                                                                                                                   \
		((void)0)

#define ERR_FAIL_INDEX_V(m_index, m_size, m_retval)                                                             \
	if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                     \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size)); \
		return m_retval;                                                                                        \
	} else                                                                                                      \
		((void)0)

#define ERR_FAIL_INDEX_V_MSG(m_index, m_size, m_retval, m_msg)                                                         \
	if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                            \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), m_msg); \
		return m_retval;                                                                                               \
	} else                                                                                                             \
		((void)0)

#define ERR_FAIL_INDEX_V_EDMSG(m_index, m_size, m_retval, m_msg)                                                             \
	if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                                  \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), m_msg, true); \
		return m_retval;                                                                                                     \
	} else                                                                                                                   \
		((void)0)

#define ERR_FAIL_UNSIGNED_INDEX(m_index, m_size)                                                                \
	if (unlikely((m_index) >= (m_size))) {                                                                      \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size)); \
		return;                                                                                                 \
	} else                                                                                                      \
		((void)0)

#define ERR_FAIL_UNSIGNED_INDEX_MSG(m_index, m_size, m_msg)                                                            \
	if (unlikely((m_index) >= (m_size))) {                                                                             \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), m_msg); \
		return;                                                                                                        \
	} else                                                                                                             \
		((void)0)

#define ERR_FAIL_UNSIGNED_INDEX_V(m_index, m_size, m_retval)                                                    \
	if (unlikely((m_index) >= (m_size))) {                                                                      \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size)); \
		return m_retval;                                                                                        \
	} else                                                                                                      \
		((void)0)

#define ERR_FAIL_UNSIGNED_INDEX_V_MSG(m_index, m_size, m_retval, m_msg)                                                \
	if (unlikely((m_index) >= (m_size))) {                                                                             \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), m_msg); \
		return m_retval;                                                                                               \
	} else                                                                                                             \
		((void)0)

#define CRASH_BAD_INDEX(m_index, m_size)                                                                                  \
	if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                               \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), "", false, true); \
		_err_flush_stdout();                                                                                              \
		GENERATE_TRAP();                                                                                                  \
	} else                                                                                                                \
		((void)0)

#define CRASH_BAD_INDEX_MSG(m_index, m_size, m_msg)                                                                          \
	if (unlikely((m_index) < 0 || (m_index) >= (m_size))) {                                                                  \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), m_msg, false, true); \
		_err_flush_stdout();                                                                                                 \
		GENERATE_TRAP();                                                                                                     \
	} else                                                                                                                   \
		((void)0)

#define CRASH_BAD_UNSIGNED_INDEX(m_index, m_size)                                                                         \
	if (unlikely((m_index) >= (m_size))) {                                                                                \
		_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, m_index, m_size, _STR(m_index), _STR(m_size), "", false, true); \
		_err_flush_stdout();                                                                                              \
		GENERATE_TRAP();                                                                                                  \
	} else                                                                                                                \
		((void)0)

// Null checks.

#define ERR_FAIL_NULL(m_param)                                                                            \
	if (unlikely(m_param == nullptr)) {                                                                   \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _STR(m_param) "\" is null."); \
		return;                                                                                           \
	} else                                                                                                \
		((void)0)

#define ERR_FAIL_NULL_MSG(m_param, m_msg)                                                                        \
	if (unlikely(m_param == nullptr)) {                                                                          \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _STR(m_param) "\" is null.", m_msg); \
		return;                                                                                                  \
	} else                                                                                                       \
		((void)0)

#define ERR_FAIL_NULL_EDMSG(m_param, m_msg)                                                                            \
	if (unlikely(m_param == nullptr)) {                                                                                \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _STR(m_param) "\" is null.", m_msg, true); \
		return;                                                                                                        \
	} else                                                                                                             \
		((void)0)

#define ERR_FAIL_NULL_V(m_param, m_retval)                                                                \
	if (unlikely(m_param == nullptr)) {                                                                   \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _STR(m_param) "\" is null."); \
		return m_retval;                                                                                  \
	} else                                                                                                \
		((void)0)

#define ERR_FAIL_NULL_V_MSG(m_param, m_retval, m_msg)                                                            \
	if (unlikely(m_param == nullptr)) {                                                                          \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _STR(m_param) "\" is null.", m_msg); \
		return m_retval;                                                                                         \
	} else                                                                                                       \
		((void)0)

#define ERR_FAIL_NULL_V_EDMSG(m_param, m_retval, m_msg)                                                                \
	if (unlikely(m_param == nullptr)) {                                                                                \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"" _STR(m_param) "\" is null.", m_msg, true); \
		return m_retval;                                                                                               \
	} else                                                                                                             \
		((void)0)

// Condition checks.

#define ERR_FAIL_COND(m_cond)                                                                            \
	if (unlikely(m_cond)) {                                                                              \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true."); \
		return;                                                                                          \
	} else                                                                                               \
		((void)0)

#define ERR_FAIL_COND_MSG(m_cond, m_msg)                                                                        \
	if (unlikely(m_cond)) {                                                                                     \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true.", m_msg); \
		return;                                                                                                 \
	} else                                                                                                      \
		((void)0)

#define ERR_FAIL_COND_EDMSG(m_cond, m_msg)                                                                            \
	if (unlikely(m_cond)) {                                                                                           \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true.", m_msg, true); \
		return;                                                                                                       \
	} else                                                                                                            \
		((void)0)

#define ERR_FAIL_COND_V(m_cond, m_retval)                                                                                           \
	if (unlikely(m_cond)) {                                                                                                         \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Returning: " _STR(m_retval)); \
		return m_retval;                                                                                                            \
	} else                                                                                                                          \
		((void)0)

#define ERR_FAIL_COND_V_MSG(m_cond, m_retval, m_msg)                                                                                       \
	if (unlikely(m_cond)) {                                                                                                                \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Returning: " _STR(m_retval), m_msg); \
		return m_retval;                                                                                                                   \
	} else                                                                                                                                 \
		((void)0)

#define ERR_FAIL_COND_V_EDMSG(m_cond, m_retval, m_msg)                                                                                           \
	if (unlikely(m_cond)) {                                                                                                                      \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Returning: " _STR(m_retval), m_msg, true); \
		return m_retval;                                                                                                                         \
	} else                                                                                                                                       \
		((void)0)

#define ERR_CONTINUE(m_cond)                                                                                         \
	if (unlikely(m_cond)) {                                                                                          \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Continuing."); \
		continue;                                                                                                    \
	} else                                                                                                           \
		((void)0)

#define ERR_CONTINUE_MSG(m_cond, m_msg)                                                                                     \
	if (unlikely(m_cond)) {                                                                                                 \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Continuing.", m_msg); \
		continue;                                                                                                           \
	} else                                                                                                                  \
		((void)0)

#define ERR_CONTINUE_EDMSG(m_cond, m_msg)                                                                                         \
	if (unlikely(m_cond)) {                                                                                                       \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Continuing.", m_msg, true); \
		continue;                                                                                                                 \
	} else                                                                                                                        \
		((void)0)

#define ERR_BREAK(m_cond)                                                                                          \
	if (unlikely(m_cond)) {                                                                                        \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Breaking."); \
		break;                                                                                                     \
	} else                                                                                                         \
		((void)0)

#define ERR_BREAK_MSG(m_cond, m_msg)                                                                                      \
	if (unlikely(m_cond)) {                                                                                               \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Breaking.", m_msg); \
		break;                                                                                                            \
	} else                                                                                                                \
		((void)0)

#define ERR_BREAK_EDMSG(m_cond, m_msg)                                                                                          \
	if (unlikely(m_cond)) {                                                                                                     \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"" _STR(m_cond) "\" is true. Breaking.", m_msg, true); \
		break;                                                                                                                  \
	} else                                                                                                                      \
		((void)0)

// Fatal checks: report, flush standard output and stop at once.

#define CRASH_COND(m_cond)                                                                                      \
	if (unlikely(m_cond)) {                                                                                     \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "FATAL: Condition \"" _STR(m_cond) "\" is true."); \
		_err_flush_stdout();                                                                                    \
		GENERATE_TRAP();                                                                                        \
	} else                                                                                                      \
		((void)0)

#define CRASH_COND_MSG(m_cond, m_msg)                                                                                  \
	if (unlikely(m_cond)) {                                                                                            \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "FATAL: Condition \"" _STR(m_cond) "\" is true.", m_msg); \
		_err_flush_stdout();                                                                                           \
		GENERATE_TRAP();                                                                                               \
	} else                                                                                                             \
		((void)0)

// Plain failures.

#define ERR_FAIL()                                                                     \
	if (true) {                                                                        \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed."); \
		return;                                                                        \
	} else                                                                             \
		((void)0)

#define ERR_FAIL_MSG(m_msg)                                                                   \
	if (true) {                                                                               \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed.", m_msg); \
		return;                                                                               \
	} else                                                                                    \
		((void)0)

#define ERR_FAIL_EDMSG(m_msg)                                                                       \
	if (true) {                                                                                     \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed.", m_msg, true); \
		return;                                                                                     \
	} else                                                                                          \
		((void)0)

#define ERR_FAIL_V(m_retval)                                                                                              \
	if (true) {                                                                                                           \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed. Returning: " _STR(m_retval)); \
		return m_retval;                                                                                                  \
	} else                                                                                                                \
		((void)0)

#define ERR_FAIL_V_MSG(m_retval, m_msg)                                                                                 \
	if (true) {                                                                                                         \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed. Returning: " _STR(m_retval), m_msg); \
		return m_retval;                                                                                                \
	} else                                                                                                              \
		((void)0)

#define ERR_FAIL_V_EDMSG(m_retval, m_msg)                                                                                     \
	if (true) {                                                                                                               \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed. Returning: " _STR(m_retval), m_msg, true); \
		return m_retval;                                                                                                      \
	} else                                                                                                                    \
		((void)0)

#define CRASH_NOW()                                                                           \
	if (true) {                                                                               \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "FATAL: Method/function failed."); \
		_err_flush_stdout();                                                                  \
		GENERATE_TRAP();                                                                      \
	} else                                                                                    \
		((void)0)

#define CRASH_NOW_MSG(m_msg)                                                                         \
	if (true) {                                                                                      \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "FATAL: Method/function failed.", m_msg); \
		_err_flush_stdout();                                                                         \
		GENERATE_TRAP();                                                                             \
	} else                                                                                           \
		((void)0)

// Plain prints of an error or a warning.

#define ERR_PRINT(m_msg) \
	_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg)

#define ERR_PRINT_ED(m_msg) \
	_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg, true)

#define ERR_PRINT_ONCE(m_msg)                                          \
	if (true) {                                                        \
		static std::atomic<bool> _err_first_print(true);               \
		if (_err_first_print.exchange(false)) {                        \
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg); \
		}                                                              \
	} else                                                             \
		((void)0)

#define ERR_PRINT_ONCE_ED(m_msg)                                             \
	if (true) {                                                              \
		static std::atomic<bool> _err_first_print(true);                     \
		if (_err_first_print.exchange(false)) {                              \
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg, true); \
		}                                                                    \
	} else                                                                   \
		((void)0)

#define WARN_PRINT(m_msg) \
	_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg, false, ERR_HANDLER_WARNING)

#define WARN_PRINT_ED(m_msg) \
	_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg, true, ERR_HANDLER_WARNING)

// Need core/object/object_id.h at the place of use.
#define PHYSICS_INTERPOLATION_WARNING(m_string) \
	_physics_interpolation_warning(FUNCTION_STR, __FILE__, __LINE__, ObjectID(UINT64_MAX), m_string)

#define PHYSICS_INTERPOLATION_NODE_WARNING(m_object_id, m_string) \
	_physics_interpolation_warning(FUNCTION_STR, __FILE__, __LINE__, m_object_id, m_string)

#define WARN_PRINT_ONCE(m_msg)                                                                     \
	if (true) {                                                                                    \
		static std::atomic<bool> _warn_first_print(true);                                          \
		if (_warn_first_print.exchange(false)) {                                                   \
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg, false, ERR_HANDLER_WARNING); \
		}                                                                                          \
	} else                                                                                         \
		((void)0)

#define WARN_PRINT_ONCE_ED(m_msg)                                                                 \
	if (true) {                                                                                   \
		static std::atomic<bool> _warn_first_print(true);                                         \
		if (_warn_first_print.exchange(false)) {                                                  \
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, m_msg, true, ERR_HANDLER_WARNING); \
		}                                                                                         \
	} else                                                                                        \
		((void)0)

// Verbose forms: print only in verbose mode.

#define ERR_PRINT_VERBOSE(m_msg)        \
	if (is_print_verbose_enabled()) {   \
		ERR_PRINT(m_msg);               \
	} else                              \
		((void)0)

#define WARN_VERBOSE(m_msg)             \
	if (is_print_verbose_enabled()) {   \
		WARN_PRINT(m_msg);              \
	} else                              \
		((void)0)

// Deprecation warnings, once per site.

#define WARN_DEPRECATED                                                                                                                                   \
	if (true) {                                                                                                                                           \
		static std::atomic<bool> _warn_deprecated(false);                                                                                                 \
		if (!_warn_deprecated.exchange(true)) {                                                                                                           \
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "This method has been deprecated and will be removed in the future.", false, ERR_HANDLER_WARNING); \
		}                                                                                                                                                 \
	} else                                                                                                                                                \
		((void)0)

#define WARN_DEPRECATED_MSG(m_msg)                                                                                                                               \
	if (true) {                                                                                                                                                  \
		static std::atomic<bool> _warn_deprecated(false);                                                                                                        \
		if (!_warn_deprecated.exchange(true)) {                                                                                                                  \
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "This method has been deprecated and will be removed in the future.", m_msg, false, ERR_HANDLER_WARNING); \
		}                                                                                                                                                        \
	} else                                                                                                                                                       \
		((void)0)

// Development checks. Always compiled in.

#define DEV_ASSERT(m_cond)                                                                                               \
	if (unlikely(!(m_cond))) {                                                                                           \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "FATAL: DEV_ASSERT failed  \"" _STR(m_cond) "\" is false."); \
		_err_flush_stdout();                                                                                             \
		GENERATE_TRAP();                                                                                                 \
	} else                                                                                                               \
		((void)0)

#define DEV_CHECK_ONCE(m_cond)                                                                                          \
	if (unlikely(!(m_cond))) {                                                                                          \
		static std::atomic<bool> _dev_check_first(true);                                                                \
		if (_dev_check_first.exchange(false)) {                                                                         \
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "DEV_CHECK_ONCE failed  \"" _STR(m_cond) "\" is false."); \
		}                                                                                                               \
	} else                                                                                                              \
		((void)0)
