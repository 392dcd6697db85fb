#pragma once

#include "core/debugger/debugger_marshalls.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/remote_debugger_peer.h"
#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/string/print_string.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"

// The debugger of a game debugged over a connection: forwards output and
// errors with per-second limits, routes incoming messages to the captures and
// serves the front end while a script is stopped.
class RemoteDebugger : public EngineDebugger {
public:
	enum MessageType : int {
		MESSAGE_TYPE_LOG,
		MESSAGE_TYPE_LOG_ERROR,
		MESSAGE_TYPE_LOG_RICH,
	};

	struct OutputString {
		String text;
		int type = MESSAGE_TYPE_LOG;
	};

	struct Message {
		String name;
		Array data;
	};

	class PerformanceProfiler;

private:
	typedef DebuggerMarshalls::OutputError ErrorMessage;

	Ref<PerformanceProfiler> performance_profiler;
	Ref<RemoteDebuggerPeer> peer;

	List<OutputString> pending_output;
	List<ErrorMessage> pending_errors;

	int dropped_messages = 0;
	int max_errors_per_second = 0;
	int max_chars_per_second = 0;
	int max_warnings_per_second = 0;
	int errors_dropped = 0;
	int warnings_dropped = 0;
	int chars_this_second = 0;
	int errors_this_second = 0;
	int warnings_this_second = 0;
	uint64_t window_start_msec = 0;

	bool reload_all_pending = false;
	Array scripts_to_reload;

	Mutex mutex;
	bool flushing = false;
	Thread::ID flushing_thread = Thread::UNASSIGNED_ID;

	HashMap<Thread::ID, List<Message>> thread_queues;

	PrintHandlerList phl;
	ErrorHandlerList eh;

	static void _print_handler(void *p_this, const String &p_string, bool p_error, bool p_rich);
	static void _err_handler(void *p_this, const char *p_func, const char *p_file, int p_line, const char *p_err, const char *p_descr, bool p_editor_notify, ErrorHandlerType p_type);

	bool _is_flushing_on_caller() const;
	ErrorMessage _create_overflow_error(const String &p_what, const String &p_descr);
	Error _put_msg(const String &p_message, const Array &p_data);

	void _poll_messages();
	bool _has_messages();
	Array _get_message();

	void _send_stack_vars(List<String> &p_names, List<Variant> &p_vals, int p_type);
	void _reload_scripts();
	// Answers one "evaluate" of the break loop; false when there is nothing
	// to evaluate against.
	bool _evaluate(ScriptLanguage *p_lang, const Array &p_data);

	static Error _core_capture(void *p_user, const String &p_cmd, const Array &p_data, bool &r_captured);
	static Error _profiler_capture(void *p_user, const String &p_cmd, const Array &p_data, bool &r_captured);

public:
	// Set by the display server while it exists: processes its pending window
	// events and drops the input, so a break keeps the windows responsive.
	static void (*process_and_drop_window_events_func)();

	// Stamps an error with the engine's running time.
	static void set_time_stamp(ErrorMessage &r_err, uint64_t p_msec);

	Error _try_capture(const String &p_name, const Array &p_data, bool &r_captured);

	bool is_peer_connected() { return peer.is_valid() && peer->is_peer_connected(); }
	void flush_output();

	void poll_events(bool p_is_idle) override;
	void send_message(const String &p_message, const Array &p_args) override;
	void send_error(const String &p_func, const String &p_file, int p_line, const String &p_err, const String &p_descr, bool p_editor_notify, ErrorHandlerType p_type) override;
	void debug(bool p_can_continue = true, bool p_is_error_breakpoint = false) override;

	explicit RemoteDebugger(Ref<RemoteDebuggerPeer> p_peer);
	~RemoteDebugger() override;
};
