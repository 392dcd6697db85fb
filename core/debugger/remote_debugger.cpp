#include "core/debugger/remote_debugger.h"

#include "core/config/engine.h"
#include "core/debugger/debugger_settings.h"
#include "core/debugger/engine_profiler.h"
#include "core/debugger/script_debugger.h"
#include "core/input/input.h"
#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/math/expression.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/os.h"

// Streams the performance monitors once per second.
class RemoteDebugger::PerformanceProfiler : public EngineProfiler {
	Object *performance = nullptr;
	uint64_t last_send_msec = 0;
	uint64_t last_monitor_change = 0;

public:
	void toggle(bool p_enable, const Array &p_opts) override {}
	void add(const Array &p_data) override {}
	void tick(double p_frame_time, double p_process_time, double p_physics_time, double p_physics_frame_time) override {
		if (!performance) {
			return;
		}
		const uint64_t pt = OS::get_singleton()->get_ticks_msec();
		if (pt - last_send_msec < 1000) {
			return;
		}
		last_send_msec = pt;
		EngineDebugger *debugger = EngineDebugger::get_singleton();
		if (!debugger) {
			return;
		}

		Array custom_monitor_names = performance->call("get_custom_monitor_names");
		Array custom_monitor_types = performance->call("get_custom_monitor_types");
		uint64_t monitor_modification_time = performance->call("get_monitor_modification_time");
		if (monitor_modification_time > last_monitor_change) {
			last_monitor_change = monitor_modification_time;
			Array names_and_types;
			names_and_types.push_back(custom_monitor_names);
			names_and_types.push_back(custom_monitor_types);
			debugger->send_message("performance:profile_names", names_and_types);
		}

		const int max = performance->get("MONITOR_MAX");
		Array arr;
		arr.resize(max + custom_monitor_names.size());
		for (int i = 0; i < max; i++) {
			arr[i] = performance->call("get_monitor", i);
		}
		for (int i = 0; i < custom_monitor_names.size(); i++) {
			Variant monitor_value = performance->call("get_custom_monitor", custom_monitor_names[i]);
			if (!monitor_value.is_num()) {
				ERR_PRINT(vformat("Value of custom monitor '%s' is not a number.", String(custom_monitor_names[i])));
				arr[i + max] = Variant();
			} else {
				arr[i + max] = monitor_value;
			}
		}
		debugger->send_message("performance:profile_frame", arr);
	}

	explicit PerformanceProfiler(Object *p_performance) :
			performance(p_performance) {}
};

// Applies [source, line, set] to the breakpoints; the caller checks the size.
static void _set_breakpoint(ScriptDebugger *p_sd, const Array &p_data) {
	const bool set = p_data[2];
	if (set) {
		p_sd->insert_breakpoint(p_data[1], p_data[0]);
	} else {
		p_sd->remove_breakpoint(p_data[1], p_data[0]);
	}
}

RemoteDebugger::RemoteDebugger(Ref<RemoteDebuggerPeer> p_peer) {
	peer = p_peer;
	max_chars_per_second = DebuggerSettings::max_chars_per_second();
	max_errors_per_second = DebuggerSettings::max_errors_per_second();
	max_warnings_per_second = DebuggerSettings::max_warnings_per_second();

	Engine *engine = Engine::get_singleton();
	if (engine && engine->has_singleton("Performance")) {
		performance_profiler.instantiate(engine->get_singleton_object("Performance"));
		performance_profiler->bind("performance");
		profiler_enable("performance", true);
	}

	register_message_capture("core", EngineDebugger::Capture(this, _core_capture));
	register_message_capture("profiler", EngineDebugger::Capture(this, _profiler_capture));

	phl.printfunc = _print_handler;
	phl.userdata = this;
	add_print_handler(&phl);

	eh.errfunc = _err_handler;
	eh.userdata = this;
	add_error_handler(&eh);

	thread_queues[Thread::get_main_id()] = List<Message>();
}

RemoteDebugger::~RemoteDebugger() {
	remove_print_handler(&phl);
	remove_error_handler(&eh);
}

bool RemoteDebugger::_is_flushing_on_caller() const {
	return flushing && flushing_thread == Thread::get_caller_id();
}

void RemoteDebugger::set_time_stamp(ErrorMessage &r_err, uint64_t p_msec) {
	r_err.hours = p_msec / 3600000;
	r_err.minutes = (p_msec / 60000) % 60;
	r_err.seconds = (p_msec / 1000) % 60;
	r_err.msec = p_msec % 1000;
}

RemoteDebugger::ErrorMessage RemoteDebugger::_create_overflow_error(const String &p_what, const String &p_descr) {
	ErrorMessage oe;
	oe.error = p_what;
	oe.description = p_descr;
	oe.is_warning = false;
	set_time_stamp(oe, OS::get_singleton()->get_ticks_msec());
	return oe;
}

void (*RemoteDebugger::process_and_drop_window_events_func)() = nullptr;

void RemoteDebugger::_print_handler(void *p_this, const String &p_string, bool p_error, bool p_rich) {
	RemoteDebugger *rd = static_cast<RemoteDebugger *>(p_this);
	if (rd->_is_flushing_on_caller()) {
		// Printed while sending on this thread: sending it would recurse.
		return;
	}

	String s = p_string;
	{
		MutexLock lock(rd->mutex);
		const int allowed_chars = MAX(rd->max_chars_per_second - rd->chars_this_second, 0);
		const int n = MIN(allowed_chars, s.length());
		if (n == 0 && !s.is_empty()) {
			return;
		}
		if (n < s.length()) {
			s = s.substr(0, n);
		}
		rd->chars_this_second += n;
		const bool overflowed = rd->chars_this_second >= rd->max_chars_per_second;
		if (!rd->is_peer_connected()) {
			return;
		}
		if (overflowed) {
			s += "[...]";
		}
		OutputString output;
		output.text = s;
		output.type = p_error ? MESSAGE_TYPE_LOG_ERROR : (p_rich ? MESSAGE_TYPE_LOG_RICH : MESSAGE_TYPE_LOG);
		rd->pending_output.push_back(output);
		if (overflowed) {
			output.text = "[output overflow, print less text!]";
			output.type = MESSAGE_TYPE_LOG_ERROR;
			rd->pending_output.push_back(output);
		}
	}
}

void RemoteDebugger::_err_handler(void *p_this, const char *p_func, const char *p_file, int p_line, const char *p_err, const char *p_descr, bool p_editor_notify, ErrorHandlerType p_type) {
	RemoteDebugger *rd = static_cast<RemoteDebugger *>(p_this);
	if (rd->_is_flushing_on_caller()) {
		return;
	}

	Vector<ScriptLanguage::StackInfo> si;
	for (int i = 0; i < ScriptServer::get_language_count(); i++) {
		ScriptLanguage *lang = ScriptServer::get_language(i);
		if (!lang) {
			continue;
		}
		si = lang->debug_get_current_stack_info();
		if (si.size()) {
			break;
		}
	}

	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	const String func = String::utf8(p_func ? p_func : "");
	const String file = String::utf8(p_file ? p_file : "");
	const String err = String::utf8(p_err ? p_err : "");
	const String descr = String::utf8(p_descr ? p_descr : "");
	if (sd) {
		sd->send_error(func, file, p_line, err, descr, p_editor_notify, p_type, si);
	} else {
		rd->send_error(func, file, p_line, err, descr, p_editor_notify, p_type);
	}
}

void RemoteDebugger::send_error(const String &p_func, const String &p_file, int p_line, const String &p_err, const String &p_descr, bool p_editor_notify, ErrorHandlerType p_type) {
	ErrorMessage oe;
	set_time_stamp(oe, OS::get_singleton()->get_ticks_msec());
	oe.file = p_file;
	oe.function = p_func;
	oe.line = p_line;
	oe.error = p_err;
	oe.description = p_descr;
	oe.is_warning = p_type == ERR_HANDLER_WARNING;
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	if (sd) {
		oe.frames = sd->get_error_stack_info();
	}

	if (_is_flushing_on_caller()) {
		return;
	}

	MutexLock lock(mutex);
	int &count = oe.is_warning ? warnings_this_second : errors_this_second;
	count++;
	if (!is_peer_connected()) {
		return;
	}
	if (oe.is_warning && count > max_warnings_per_second) {
		warnings_dropped++;
		if (warnings_dropped == 1) {
			pending_errors.push_back(_create_overflow_error("TOO_MANY_WARNINGS", "Too many warnings! Ignoring warnings for up to 1 second."));
		}
	} else if (!oe.is_warning && count > max_errors_per_second) {
		errors_dropped++;
		if (errors_dropped == 1) {
			pending_errors.push_back(_create_overflow_error("TOO_MANY_ERRORS", "Too many errors! Ignoring errors for up to 1 second."));
		}
	} else {
		pending_errors.push_back(oe);
	}
}

Error RemoteDebugger::_put_msg(const String &p_message, const Array &p_data) {
	Array msg;
	msg.push_back(p_message);
	msg.push_back(Thread::get_caller_id());
	msg.push_back(p_data);
	Error err = peer->put_message(msg);
	if (err != OK) {
		dropped_messages++;
	}
	return err;
}

void RemoteDebugger::send_message(const String &p_message, const Array &p_args) {
	MutexLock lock(mutex);
	if (is_peer_connected()) {
		_put_msg(p_message, p_args);
	}
}

void RemoteDebugger::flush_output() {
	MutexLock lock(mutex);
	flushing_thread = Thread::get_caller_id();
	flushing = true;
	if (!is_peer_connected()) {
		flushing = false;
		return;
	}

	if (dropped_messages > 0) {
		ErrorMessage err_msg = _create_overflow_error("TOO_MANY_MESSAGES", "Too many messages! " + String::num_int64(dropped_messages) + " messages were dropped. Profiling might misbheave, try raising 'network/limits/debugger/max_queued_messages' in project setting.");
		if (_put_msg("error", err_msg.serialize()) == OK) {
			dropped_messages = 0;
		}
	}

	if (!pending_output.is_empty()) {
		// Consecutive plain lines go out as one entry.
		Vector<String> joined_log_strings;
		Vector<String> strings;
		Vector<int> types;
		for (const OutputString &output : pending_output) {
			if (output.type == MESSAGE_TYPE_LOG) {
				joined_log_strings.push_back(output.text);
				continue;
			}
			if (!joined_log_strings.is_empty()) {
				strings.push_back(String("\n").join(joined_log_strings));
				types.push_back(MESSAGE_TYPE_LOG);
				joined_log_strings.clear();
			}
			strings.push_back(output.text);
			types.push_back(output.type);
		}
		if (!joined_log_strings.is_empty()) {
			strings.push_back(String("\n").join(joined_log_strings));
			types.push_back(MESSAGE_TYPE_LOG);
		}

		Array arr;
		PackedStringArray texts;
		PackedInt32Array type_ids;
		for (int i = 0; i < strings.size(); i++) {
			texts.push_back(strings[i]);
			type_ids.push_back(types[i]);
		}
		arr.push_back(texts);
		arr.push_back(type_ids);
		_put_msg("output", arr);
		pending_output.clear();
	}

	while (!pending_errors.is_empty()) {
		ErrorMessage oe = pending_errors.front()->get();
		_put_msg("error", oe.serialize());
		pending_errors.pop_front();
	}

	const uint64_t now = OS::get_singleton()->get_ticks_usec() / 1000;
	if (now - window_start_msec > 1000) {
		window_start_msec = now;
		chars_this_second = 0;
		errors_this_second = 0;
		errors_dropped = 0;
		warnings_this_second = 0;
		warnings_dropped = 0;
	}

	flushing = false;
}

void RemoteDebugger::_poll_messages() {
	List<Array> received;
	{
		MutexLock lock(mutex);
		peer->poll();
		while (peer->has_message()) {
			received.push_back(peer->get_message());
		}
	}
	// Checked outside the lock: a report goes through the error handlers,
	// which run under the global lock and send it through this debugger.
	for (const Array &cmd : received) {
		ERR_CONTINUE(cmd.size() != 3);
		ERR_CONTINUE(cmd[0].get_type() != Variant::STRING);
		ERR_CONTINUE(cmd[1].get_type() != Variant::INT);
		ERR_CONTINUE(cmd[2].get_type() != Variant::ARRAY);

		const Thread::ID thread = cmd[1];
		MutexLock lock(mutex);
		List<Message> *list = thread_queues.getptr(thread);
		if (!list) {
			// Not waiting for messages.
			continue;
		}
		Message msg;
		msg.name = cmd[0];
		msg.data = cmd[2];
		list->push_back(msg);
	}
}

bool RemoteDebugger::_has_messages() {
	MutexLock lock(mutex);
	const List<Message> *list = thread_queues.getptr(Thread::get_caller_id());
	return list && !list->is_empty();
}

Array RemoteDebugger::_get_message() {
	bool has_queue = false;
	bool has_front = false;
	Message front;
	{
		MutexLock lock(mutex);
		List<Message> *message_list = thread_queues.getptr(Thread::get_caller_id());
		has_queue = message_list != nullptr;
		has_front = has_queue && !message_list->is_empty();
		if (has_front) {
			front = message_list->front()->get();
			message_list->pop_front();
		}
	}
	// Reported outside the lock (see _poll_messages).
	ERR_FAIL_COND_V(!has_queue, Array());
	ERR_FAIL_COND_V(!has_front, Array());

	Array msg;
	msg.resize(2);
	msg[0] = front.name;
	msg[1] = front.data;
	return msg;
}

Error RemoteDebugger::_try_capture(const String &p_msg, const Array &p_data, bool &r_captured) {
	r_captured = false;
	const int idx = p_msg.find_char(':');
	if (idx < 0) {
		return OK;
	}
	const StringName cap = p_msg.substr(0, idx);
	if (!has_capture(cap)) {
		return ERR_UNAVAILABLE;
	}
	return capture_parse(cap, p_msg.substr(idx + 1), p_data, r_captured);
}

void RemoteDebugger::poll_events(bool p_is_idle) {
	if (peer.is_null()) {
		return;
	}

	flush_output();
	_poll_messages();

	while (_has_messages()) {
		Array arr = _get_message();
		ERR_CONTINUE(arr.size() != 2);
		ERR_CONTINUE(arr[0].get_type() != Variant::STRING);
		ERR_CONTINUE(arr[1].get_type() != Variant::ARRAY);

		const String cmd = arr[0];
		const int idx = cmd.find_char(':');
		bool parsed = false;
		if (idx < 0) {
			capture_parse("core", cmd, arr[1], parsed);
			continue;
		}
		const StringName cap = cmd.substr(0, idx);
		if (!has_capture(cap)) {
			continue; // Unknown prefix.
		}
		capture_parse(cap, cmd.substr(idx + 1), arr[1], parsed);
	}

	if (p_is_idle) {
		_reload_scripts();
	}
}

void RemoteDebugger::_reload_scripts() {
	if (reload_all_pending) {
		for (int i = 0; i < ScriptServer::get_language_count(); i++) {
			ScriptLanguage *lang = ScriptServer::get_language(i);
			if (lang) {
				lang->reload_all_scripts();
			}
		}
		reload_all_pending = false;
	} else if (!scripts_to_reload.is_empty()) {
		Array scripts;
		for (int i = 0; i < scripts_to_reload.size(); i++) {
			const String path = scripts_to_reload[i];
			Ref<Resource> res = ResourceCache::get_ref(path);
			if (res.is_null()) {
				if (!path.is_resource_file()) {
					continue;
				}
				Error err = OK;
				res = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE, &err);
				ERR_CONTINUE_MSG(err != OK, vformat("Could not reload script '%s': %s", path, error_names[err]));
			}
			Ref<Script> script = res;
			ERR_CONTINUE_MSG(script.is_null(), vformat("Could not reload script '%s': Not a script!", path));
			scripts.push_back(script);
		}
		for (int i = 0; i < ScriptServer::get_language_count(); i++) {
			ScriptLanguage *lang = ScriptServer::get_language(i);
			if (lang) {
				lang->reload_scripts(scripts, true);
			}
		}
	}
	scripts_to_reload.clear();
}

Error RemoteDebugger::_core_capture(void *p_user, const String &p_cmd, const Array &p_data, bool &r_captured) {
	RemoteDebugger *rd = static_cast<RemoteDebugger *>(p_user);
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	r_captured = true;
	if (p_cmd == "reload_scripts") {
		rd->scripts_to_reload = p_data;
	} else if (p_cmd == "reload_all_scripts") {
		rd->reload_all_pending = true;
	} else if (p_cmd == "breakpoint") {
		ERR_FAIL_COND_V(p_data.size() < 3, ERR_INVALID_DATA);
		ERR_FAIL_NULL_V(sd, ERR_UNCONFIGURED);
		_set_breakpoint(sd, p_data);
	} else if (p_cmd == "set_skip_breakpoints") {
		ERR_FAIL_COND_V(p_data.is_empty(), ERR_INVALID_DATA);
		ERR_FAIL_NULL_V(sd, ERR_UNCONFIGURED);
		sd->set_skip_breakpoints(p_data[0]);
	} else if (p_cmd == "set_ignore_error_breaks") {
		ERR_FAIL_COND_V(p_data.is_empty(), ERR_INVALID_DATA);
		ERR_FAIL_NULL_V(sd, ERR_UNCONFIGURED);
		sd->set_ignore_error_breaks(p_data[0]);
	} else if (p_cmd == "break") {
		ERR_FAIL_NULL_V(sd, ERR_UNCONFIGURED);
		sd->debug(sd->get_break_language());
	} else {
		r_captured = false;
	}
	return OK;
}

Error RemoteDebugger::_profiler_capture(void *p_user, const String &p_cmd, const Array &p_data, bool &r_captured) {
	r_captured = false;
	ERR_FAIL_COND_V(p_data.is_empty(), ERR_INVALID_DATA);
	ERR_FAIL_COND_V(p_data[0].get_type() != Variant::BOOL, ERR_INVALID_DATA);
	ERR_FAIL_COND_V(!has_profiler(p_cmd), ERR_UNAVAILABLE);
	Array opts;
	if (p_data.size() > 1) { // Optional profiler parameters.
		ERR_FAIL_COND_V(p_data[1].get_type() != Variant::ARRAY, ERR_INVALID_DATA);
		opts = p_data[1];
	}
	r_captured = true;
	profiler_enable(p_cmd, p_data[0], opts);
	return OK;
}

void RemoteDebugger::_send_stack_vars(List<String> &p_names, List<Variant> &p_vals, int p_type) {
	DebuggerMarshalls::ScriptStackVariable stvar;
	List<String>::Element *E = p_names.front();
	List<Variant>::Element *F = p_vals.front();
	while (E) {
		stvar.name = E->get();
		stvar.value = F->get();
		stvar.kind = p_type;
		send_message("stack_frame_var", stvar.serialize());
		E = E->next();
		F = F->next();
	}
}

bool RemoteDebugger::_evaluate(ScriptLanguage *p_lang, const Array &p_data) {
	const String expression_str = p_data.size() > 0 ? String(p_data[0]) : String();
	const int frame = p_data.size() > 1 ? int(p_data[1]) : 0;
	ScriptInstance *breaked_instance = p_lang ? p_lang->debug_get_stack_level_instance(frame) : nullptr;
	if (!breaked_instance) {
		return true;
	}

	PackedStringArray input_names;
	Array input_vals;

	List<String> locals;
	List<Variant> local_vals;
	p_lang->debug_get_stack_level_locals(frame, &locals, &local_vals);
	ERR_FAIL_COND_V(locals.size() != local_vals.size(), false);

	List<String> globals;
	List<Variant> globals_vals;
	p_lang->debug_get_globals(&globals, &globals_vals);
	ERR_FAIL_COND_V(globals.size() != globals_vals.size(), false);

	for (const String &name : locals) {
		input_names.push_back(name);
	}
	for (const Variant &val : local_vals) {
		input_vals.push_back(val);
	}
	for (const String &name : globals) {
		input_names.push_back(name);
	}
	for (const Variant &val : globals_vals) {
		input_vals.push_back(val);
	}

	LocalVector<StringName> native_types;
	ClassDB::get_class_list(native_types);
	for (const StringName &class_name : native_types) {
		if (!ClassDB::is_class_exposed(class_name) || !Engine::get_singleton()->has_singleton(class_name)) {
			continue;
		}
		input_names.push_back(class_name);
		input_vals.push_back(Engine::get_singleton()->get_singleton_object(class_name));
	}

	LocalVector<StringName> user_types;
	ScriptServer::get_global_class_list(user_types);
	for (const StringName &class_name : user_types) {
		const String scr_path = ScriptServer::get_global_class_path(class_name);
		Ref<Script> scr = ResourceLoader::load(scr_path, "Script", ResourceFormatLoader::CACHE_MODE_REUSE);
		ERR_CONTINUE_MSG(scr.is_null(), vformat("Could not load the global class %s from resource path: \"%s\".", String(class_name), scr_path));
		input_names.push_back(class_name);
		input_vals.push_back(scr);
	}

	Expression expression;
	expression.parse(expression_str, input_names);
	const Variant return_val = expression.execute(input_vals, breaked_instance->get_owner(), true, false);

	DebuggerMarshalls::ScriptStackVariable stvar;
	stvar.name = expression_str;
	stvar.value = return_val;
	stvar.kind = 3;
	send_message("evaluation_return", stvar.serialize());
	return true;
}

void RemoteDebugger::debug(bool p_can_continue, bool p_is_error_breakpoint) {
	ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
	ERR_FAIL_NULL(script_debugger);
	bool connected = false;
	{
		MutexLock lock(mutex);
		if (script_debugger->is_skipping_breakpoints() && !p_is_error_breakpoint) {
			return;
		}
		connected = is_peer_connected();
		if (connected && !peer->can_block()) {
			return;
		}
	}
	// Reported outside the lock (see _poll_messages).
	ERR_FAIL_COND_MSG(!connected, "Script Debugger failed to connect, but being used anyway.");
	if (p_is_error_breakpoint && script_debugger->is_ignoring_error_breaks()) {
		return;
	}

	ScriptLanguage *script_lang = script_debugger->get_break_language();
	const String error_str = script_lang ? script_lang->debug_get_error() : String();
	Array msg;
	msg.push_back(p_can_continue);
	msg.push_back(error_str);
	msg.push_back(script_lang && script_lang->debug_get_stack_level_count() > 0);
	msg.push_back(Thread::get_caller_id());
	if (allow_focus_steal_fn) {
		allow_focus_steal_fn();
	}
	send_message("debug_enter", msg);

	const bool is_main_thread = Thread::is_main_thread();
	// On the main thread the mouse is freed for the break and restored after.
	Input::MouseMode mouse_mode = Input::MOUSE_MODE_VISIBLE;
	Input *input = Input::get_singleton();
	// The mode functions are only there once a display server provides them.
	const bool has_mouse = input && Input::get_mouse_mode_func && Input::set_mouse_mode_func;
	if (is_main_thread) {
		if (has_mouse) {
			mouse_mode = input->get_mouse_mode();
			if (mouse_mode != Input::MOUSE_MODE_VISIBLE) {
				input->set_mouse_mode(Input::MOUSE_MODE_VISIBLE);
			}
		}
	} else {
		MutexLock lock(mutex);
		thread_queues[Thread::get_caller_id()] = List<Message>();
	}

	while (is_peer_connected()) {
		flush_output();
		_poll_messages();

		if (!_has_messages()) {
			OS::get_singleton()->delay_usec(10000);
			if (Thread::is_main_thread() && process_and_drop_window_events_func) {
				process_and_drop_window_events_func();
			}
			continue;
		}

		Array cmd = _get_message();
		ERR_CONTINUE(cmd.size() != 2);
		ERR_CONTINUE(cmd[0].get_type() != Variant::STRING);
		ERR_CONTINUE(cmd[1].get_type() != Variant::ARRAY);

		const String command = cmd[0];
		const Array data = cmd[1];

		if (command == "step") {
			script_debugger->set_depth(-1);
			script_debugger->set_lines_left(1);
			break;
		} else if (command == "next") {
			script_debugger->set_depth(0);
			script_debugger->set_lines_left(1);
			break;
		} else if (command == "out") {
			script_debugger->set_depth(1);
			script_debugger->set_lines_left(1);
			break;
		} else if (command == "continue") {
			script_debugger->set_depth(-1);
			script_debugger->set_lines_left(-1);
			break;
		} else if (command == "break") {
			ERR_PRINT("Got break when already broke!");
			break;
		} else if (command == "get_stack_dump") {
			DebuggerMarshalls::ScriptStackDump dump;
			const int slc = script_lang ? script_lang->debug_get_stack_level_count() : 0;
			for (int i = 0; i < slc; i++) {
				ScriptLanguage::StackInfo frame;
				frame.file = script_lang->debug_get_stack_level_source(i);
				frame.line = script_lang->debug_get_stack_level_line(i);
				frame.func = script_lang->debug_get_stack_level_function(i);
				dump.frames.push_back(frame);
			}
			send_message("stack_dump", dump.serialize());
		} else if (command == "get_stack_frame_vars") {
			ERR_FAIL_COND(data.size() != 1);
			if (!script_lang) {
				Array count;
				count.push_back(0);
				send_message("stack_frame_vars", count);
				continue;
			}
			const int lv = data[0];

			List<String> members;
			List<Variant> member_vals;
			if (ScriptInstance *inst = script_lang->debug_get_stack_level_instance(lv)) {
				members.push_back("self");
				member_vals.push_back(inst->get_owner());
			}
			script_lang->debug_get_stack_level_members(lv, &members, &member_vals);
			ERR_FAIL_COND(members.size() != member_vals.size());

			List<String> locals;
			List<Variant> local_vals;
			script_lang->debug_get_stack_level_locals(lv, &locals, &local_vals);
			ERR_FAIL_COND(locals.size() != local_vals.size());

			List<String> globals;
			List<Variant> globals_vals;
			script_lang->debug_get_globals(&globals, &globals_vals);
			ERR_FAIL_COND(globals.size() != globals_vals.size());

			Array var_size;
			var_size.push_back(local_vals.size() + member_vals.size() + globals_vals.size());
			send_message("stack_frame_vars", var_size);
			_send_stack_vars(locals, local_vals, 0);
			_send_stack_vars(members, member_vals, 1);
			_send_stack_vars(globals, globals_vals, 2);
		} else if (command == "reload_scripts") {
			MutexLock lock(mutex);
			scripts_to_reload = data;
		} else if (command == "reload_all_scripts") {
			MutexLock lock(mutex);
			reload_all_pending = true;
		} else if (command == "breakpoint") {
			ERR_FAIL_COND(data.size() < 3);
			_set_breakpoint(script_debugger, data);
		} else if (command == "set_skip_breakpoints") {
			ERR_FAIL_COND(data.is_empty());
			script_debugger->set_skip_breakpoints(data[0]);
		} else if (command == "set_ignore_error_breaks") {
			ERR_FAIL_COND(data.is_empty());
			script_debugger->set_ignore_error_breaks(data[0]);
		} else if (command == "evaluate") {
			if (!_evaluate(script_lang, data)) {
				return;
			}
		} else {
			bool captured = false;
			ERR_CONTINUE(_try_capture(command, data, captured) != OK);
			if (!captured) {
				WARN_PRINT(vformat("Unknown message received from debugger: %s.", command));
			}
		}
	}

	send_message("debug_exit", Array());

	if (!is_main_thread) {
		MutexLock lock(mutex);
		thread_queues.erase(Thread::get_caller_id());
	} else if (mouse_mode != Input::MOUSE_MODE_VISIBLE && Input::get_singleton() && Input::set_mouse_mode_func) {
		Input::get_singleton()->set_mouse_mode(mouse_mode);
	}
}
