#include "core/debugger/engine_debugger.h"

#include "core/debugger/local_debugger.h"
#include "core/debugger/remote_debugger.h"
#include "core/debugger/remote_debugger_peer.h"
#include "core/debugger/script_debugger.h"
#include "core/os/memory.h"
#include "core/os/os.h"

EngineDebugger::~EngineDebugger() {
	if (script_debugger) {
		memdelete(script_debugger);
	}
	script_debugger = nullptr;
	singleton = nullptr;
}

void EngineDebugger::register_profiler(const StringName &p_name, const Profiler &p_func) {
	ERR_FAIL_COND_MSG(profilers.has(p_name), vformat("Profiler already registered: '%s'.", p_name));
	profilers.insert(p_name, p_func);
}

void EngineDebugger::unregister_profiler(const StringName &p_name) {
	ERR_FAIL_COND_MSG(!profilers.has(p_name), vformat("Profiler not registered: '%s'.", p_name));
	Profiler &p = profilers[p_name];
	if (p.active && p.toggle) {
		p.toggle(p.data, false, Array());
		p.active = false;
	}
	profilers.erase(p_name);
}

bool EngineDebugger::is_profiling(const StringName &p_name) {
	const Profiler *p = profilers.getptr(p_name);
	return p && p->active;
}

bool EngineDebugger::has_profiler(const StringName &p_name) {
	return profilers.has(p_name);
}

void EngineDebugger::profiler_enable(const StringName &p_name, bool p_enabled, const Array &p_opts) {
	ERR_FAIL_COND_MSG(!profilers.has(p_name), vformat("Can't change profiler state, no profiler: '%s'.", p_name));
	Profiler &p = profilers[p_name];
	if (p.toggle) {
		p.toggle(p.data, p_enabled, p_opts);
	}
	p.active = p_enabled;
}

void EngineDebugger::profiler_add_frame_data(const StringName &p_name, const Array &p_data) {
	ERR_FAIL_COND_MSG(!profilers.has(p_name), vformat("Can't add frame data, no profiler: '%s'.", p_name));
	Profiler &p = profilers[p_name];
	if (p.add) {
		p.add(p.data, p_data);
	}
}

void EngineDebugger::register_message_capture(const StringName &p_name, Capture p_func) {
	ERR_FAIL_COND_MSG(captures.has(p_name), vformat("Capture already registered: '%s'.", p_name));
	captures.insert(p_name, p_func);
}

void EngineDebugger::unregister_message_capture(const StringName &p_name) {
	ERR_FAIL_COND_MSG(!captures.has(p_name), vformat("Capture not registered: '%s'.", p_name));
	captures.erase(p_name);
}

bool EngineDebugger::has_capture(const StringName &p_name) {
	return captures.has(p_name);
}

Error EngineDebugger::capture_parse(const StringName &p_name, const String &p_msg, const Array &p_args, bool &r_captured) {
	r_captured = false;
	ERR_FAIL_COND_V_MSG(!captures.has(p_name), ERR_UNCONFIGURED, vformat("Capture not registered: '%s'.", p_name));
	const Capture &cap = captures[p_name];
	if (!cap.capture) {
		return OK;
	}
	return cap.capture(cap.data, p_msg, p_args, r_captured);
}

void EngineDebugger::register_uri_handler(const String &p_protocol, CreatePeerFunc p_func) {
	ERR_FAIL_COND_MSG(protocols.has(p_protocol), vformat("Protocol handler already registered: '%s'.", p_protocol));
	protocols.insert(p_protocol, p_func);
}

void EngineDebugger::iteration(uint64_t p_frame_ticks, uint64_t p_process_ticks, uint64_t p_physics_ticks, double p_physics_frame_time) {
	frame_time = double(p_frame_ticks) / 1000000.0;
	process_time = double(p_process_ticks) / 1000000.0;
	physics_time = double(p_physics_ticks) / 1000000.0;
	physics_frame_time = p_physics_frame_time;
	for (const KeyValue<StringName, Profiler> &E : profilers) {
		const Profiler &p = E.value;
		if (p.active && p.tick) {
			p.tick(p.data, frame_time, process_time, physics_time, physics_frame_time);
		}
	}
	poll_events(true);
}

void EngineDebugger::_register_default_uri_handlers() {
	if (!protocols.has("tcp://")) {
		register_uri_handler("tcp://", RemoteDebuggerPeerTCP::create_tcp);
	}
	if (!protocols.has("unix://")) {
		register_uri_handler("unix://", RemoteDebuggerPeerTCP::create_unix);
	}
}

void EngineDebugger::_create_debugger(const String &p_uri) {
	if (p_uri == "local://") {
		singleton = memnew(LocalDebugger);
		script_debugger = memnew(ScriptDebugger);
		OS::get_singleton()->initialize_debugging();
		return;
	}
	int sep = p_uri.find("://");
	if (sep == -1) {
		return;
	}
	String proto = p_uri.substr(0, sep + 3);
	ERR_FAIL_COND_MSG(!protocols.has(proto), vformat("Invalid protocol: %s.", proto));
	RemoteDebuggerPeer *peer = protocols[proto](p_uri);
	if (!peer) {
		return;
	}
	singleton = memnew(RemoteDebugger(Ref<RemoteDebuggerPeer>(peer)));
	script_debugger = memnew(ScriptDebugger);
	Array pid;
	pid.push_back(OS::get_singleton()->get_process_id());
	singleton->send_message("set_pid", pid);
}

void EngineDebugger::initialize(const String &p_uri, bool p_skip_breakpoints, bool p_ignore_error_breaks, const Vector<String> &p_breakpoints, void (*p_allow_focus_steal_fn)()) {
	_register_default_uri_handlers();

	if (p_uri.is_empty()) {
		return;
	}
	_create_debugger(p_uri);
	if (!singleton) {
		return;
	}

	script_debugger->set_skip_breakpoints(p_skip_breakpoints);
	script_debugger->set_ignore_error_breaks(p_ignore_error_breaks);

	// Split at the last ':' so that sources such as res://a.gd keep theirs.
	for (int i = 0; i < p_breakpoints.size(); i++) {
		const String &bp = p_breakpoints[i];
		int sp = bp.rfind_char(':');
		ERR_CONTINUE_MSG(sp == -1, vformat("Invalid breakpoint: '%s', expected file:line format.", bp));
		script_debugger->insert_breakpoint(bp.substr(sp + 1).to_int(), bp.substr(0, sp));
	}

	allow_focus_steal_fn = p_allow_focus_steal_fn;
}

void EngineDebugger::deinitialize() {
	if (singleton) {
		// Switch the active profilers off, then let pending output go out.
		Vector<StringName> active;
		for (const KeyValue<StringName, Profiler> &E : profilers) {
			if (E.value.active) {
				active.push_back(E.key);
			}
		}
		for (const StringName &name : active) {
			profiler_enable(name, false);
		}
		singleton->poll_events(false);
		memdelete(singleton);
		singleton = nullptr;
	}
	profilers.clear();
	captures.clear();
	protocols.clear();
}
