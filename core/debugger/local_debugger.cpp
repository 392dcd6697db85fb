#include "core/debugger/local_debugger.h"

#include "core/debugger/script_debugger.h"
#include "core/object/script_language.h"
#include "core/os/main_loop.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/templates/local_vector.h"
#include "core/templates/sort_array.h"

#include <cstdio>

// Prints script function timings to the terminal.
class LocalDebugger::ScriptsProfiler {
	struct ProfileInfoSort {
		bool operator()(const ScriptLanguage::ProfilingInfo &A, const ScriptLanguage::ProfilingInfo &B) const {
			return A.total_time > B.total_time;
		}
	};
	double frame_time = 0;
	uint64_t last_print_usec = 0;
	LocalVector<ScriptLanguage::ProfilingInfo> entries;

public:
	void toggle(bool p_enable, const Array &p_opts) {
		if (!p_enable) {
			_print_frame_data(true);
			for (int i = 0; i < ScriptServer::get_language_count(); i++) {
				ScriptServer::get_language(i)->profiling_stop();
			}
			return;
		}
		for (int i = 0; i < ScriptServer::get_language_count(); i++) {
			ScriptServer::get_language(i)->profiling_start();
		}
		print_line("BEGIN PROFILING");
		entries.resize(MAX_ENTRIES);
	}

	void tick(double p_frame_time, double p_process_time, double p_physics_time, double p_physics_frame_time) {
		frame_time = p_frame_time;
		_print_frame_data(false);
	}

	// Whole percent of the total; an empty total (no frame time, no script
	// time) gives 0 instead of a division by zero.
	static String _percent(double p_part, double p_total) {
		return itos(p_total > 0 ? int64_t(p_part * 100 / p_total) : 0);
	}

	void _print_frame_data(bool p_accumulated) {
		const uint64_t diff = OS::get_singleton()->get_ticks_usec() - last_print_usec;
		if (!p_accumulated && diff < 1000000) { // Print every second for now.
			return;
		}
		last_print_usec = OS::get_singleton()->get_ticks_usec();

		if (entries.size() < (uint32_t)MAX_ENTRIES) {
			entries.resize(MAX_ENTRIES);
		}
		int ofs = 0;
		for (int i = 0; i < ScriptServer::get_language_count(); i++) {
			ScriptLanguage *lang = ScriptServer::get_language(i);
			if (p_accumulated) {
				ofs += lang->profiling_get_accumulated_data(&entries[ofs], entries.size() - ofs);
			} else {
				ofs += lang->profiling_get_frame_data(&entries[ofs], entries.size() - ofs);
			}
		}

		SortArray<ScriptLanguage::ProfilingInfo, ProfileInfoSort> sort;
		sort.sort(entries.ptr(), ofs);

		uint64_t script_time_us = 0;
		for (int i = 0; i < ofs; i++) {
			script_time_us += entries[i].self_time;
		}
		const double script_time = script_time_us / 1000000.0;
		const double total_time = p_accumulated ? script_time : frame_time;

		if (!p_accumulated) {
			print_line("FRAME: total: " + rtos(total_time) + " script: " + rtos(script_time) + "/" + _percent(script_time, total_time) + " %");
		} else {
			print_line("ACCUMULATED: total: " + rtos(total_time));
		}

		for (int i = 0; i < ofs; i++) {
			print_line(itos(i) + ":" + entries[i].signature);
			const double tt = entries[i].total_time / 1000000.0;
			const double st = entries[i].self_time / 1000000.0;
			print_line("\ttotal: " + rtos(tt) + "/" + _percent(tt, total_time) + " % \tself: " + rtos(st) + "/" + _percent(st, total_time) + " % tcalls: " + itos(entries[i].call_count));
		}
	}

	ScriptsProfiler() {
		last_print_usec = OS::get_singleton()->get_ticks_usec();
	}
};

LocalDebugger::LocalDebugger() {
	options["variable_prefix"] = "";

	scripts_profiler = memnew(ScriptsProfiler);
	Profiler scr_prof(
			scripts_profiler,
			[](void *p_user, bool p_enable, const Array &p_opts) {
				static_cast<ScriptsProfiler *>(p_user)->toggle(p_enable, p_opts);
			},
			nullptr,
			[](void *p_user, double p_frame_time, double p_process_time, double p_physics_time, double p_physics_frame_time) {
				static_cast<ScriptsProfiler *>(p_user)->tick(p_frame_time, p_process_time, p_physics_time, p_physics_frame_time);
			});
	register_profiler("scripts", scr_prof);
}

LocalDebugger::~LocalDebugger() {
	unregister_profiler("scripts");
	if (scripts_profiler) {
		memdelete(scripts_profiler);
	}
}

void LocalDebugger::send_error(const String &p_func, const String &p_file, int p_line, const String &p_err, const String &p_descr, bool p_editor_notify, ErrorHandlerType p_type) {
	_err_print_error(p_func.utf8().get_data(), p_file.utf8().get_data(), p_line, p_err, p_descr, p_editor_notify, p_type);
}

LocalDebugger::Breakpoint LocalDebugger::to_breakpoint(const String &p_line) {
	Breakpoint bp;
	String breakpoint_part = p_line.get_slicec(' ', 1);
	int last_colon = breakpoint_part.rfind_char(':');
	if (last_colon < 0) {
		print_line("Error: Invalid breakpoint format. Expected [source:line]");
		return bp;
	}
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	const String source = breakpoint_part.substr(0, last_colon).strip_edges();
	bp.source = sd ? sd->breakpoint_find_source(source) : source;
	bp.line = breakpoint_part.substr(last_colon).strip_edges().to_int();
	return bp;
}

void LocalDebugger::print_variables(const List<String> &p_names, const List<Variant> &p_values, const String &p_variable_prefix) {
	const List<Variant>::Element *V = p_values.front();
	for (const String &E : p_names) {
		if (!V) {
			break;
		}
		const String value = V->get();
		if (p_variable_prefix.is_empty()) {
			print_line(E + ": " + value);
		} else {
			print_line(E + ":");
			const PackedStringArray lines = value.split("\n");
			for (const String &line : lines) {
				print_line(p_variable_prefix + line);
			}
		}
		V = V->next();
	}
}

String LocalDebugger::_frame_line(ScriptLanguage *p_lang, int p_level, bool p_current) const {
	return String(p_current ? "*" : " ") + "Frame " + itos(p_level) + " - " + p_lang->debug_get_stack_level_source(p_level) + ":" + itos(p_lang->debug_get_stack_level_line(p_level)) + " in function '" + p_lang->debug_get_stack_level_function(p_level) + "'";
}

void LocalDebugger::_print_break(ScriptLanguage *p_lang, int p_level) const {
	print_line("\nDebugger Break, Reason: '" + p_lang->debug_get_error() + "'");
	print_line(_frame_line(p_lang, p_level, true));
	print_line("Enter \"help\" for assistance.");
}

bool LocalDebugger::_finish(ScriptLanguage *p_lang, int p_total) {
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	const String current_function = p_lang->debug_get_stack_level_function(0);
	for (int i = 0; i < p_total; i++) {
		finish_function = p_lang->debug_get_stack_level_function(i);
		if (finish_function != current_function) {
			sd->set_depth(0);
			sd->set_lines_left(1);
			return true;
		}
	}
	print_line("Error: Reached last frame.");
	finish_function = String();
	return false;
}

void LocalDebugger::debug(bool p_can_continue, bool p_is_error_breakpoint) {
	ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
	ERR_FAIL_NULL(script_debugger);
	ScriptLanguage *script_lang = script_debugger->get_break_language();
	ERR_FAIL_NULL(script_lang);

	if (!finish_function.is_empty()) {
		if (script_lang->debug_get_stack_level_function(0) != finish_function) {
			script_debugger->set_depth(0);
			script_debugger->set_lines_left(1);
			return;
		}
		finish_function = String();
	}

	_print_break(script_lang, 0);

	int current_frame = 0;
	const int total_frames = script_lang->debug_get_stack_level_count();
	while (true) {
		OS::get_singleton()->print("debug> ");
		const String line = OS::get_singleton()->get_stdin_string().strip_edges();
		const bool at_end = feof(stdin) != 0;

		// Cache options.
		const String variable_prefix = options["variable_prefix"];

		if (line.is_empty() && !at_end) {
			_print_break(script_lang, current_frame);
		} else if (line == "c" || line == "continue") {
			break;
		} else if (line == "bt" || line == "breakpoint") {
			for (int i = 0; i < total_frames; i++) {
				print_line(_frame_line(script_lang, i, i == current_frame));
			}
		} else if (line.begins_with("fr")) {
			if (line.get_slice_count(" ") == 1) {
				print_line(_frame_line(script_lang, current_frame, true));
			} else {
				const int frame = line.get_slicec(' ', 1).to_int();
				if (frame < 0 || frame >= total_frames) {
					print_line("Error: Invalid frame.");
				} else {
					current_frame = frame;
					print_line(_frame_line(script_lang, frame, true));
				}
			}
		} else if (line.begins_with("set")) {
			if (line.get_slice_count(" ") == 1) {
				for (const KeyValue<String, String> &E : options) {
					print_line("\t" + E.key + "=" + E.value);
				}
			} else {
				const String key_value = line.get_slicec(' ', 1);
				const int value_pos = key_value.find_char('=');
				if (value_pos < 0) {
					print_line("Error: Invalid set format. Use: set key=value");
				} else {
					const String key = key_value.left(value_pos);
					if (!options.has(key)) {
						print_line("Error: Unknown option " + key);
					} else {
						// Allow explicit tab character.
						options[key] = key_value.substr(value_pos + 1).replace("\\t", "\t");
					}
				}
			}
		} else if (line == "lv" || line == "locals") {
			List<String> locals;
			List<Variant> values;
			script_lang->debug_get_stack_level_locals(current_frame, &locals, &values, -1, -1);
			print_variables(locals, values, variable_prefix);
		} else if (line == "gv" || line == "globals") {
			List<String> globals;
			List<Variant> values;
			script_lang->debug_get_globals(&globals, &values, -1, -1);
			print_variables(globals, values, variable_prefix);
		} else if (line == "mv" || line == "members") {
			List<String> members;
			List<Variant> values;
			script_lang->debug_get_stack_level_members(current_frame, &members, &values, -1, -1);
			print_variables(members, values, variable_prefix);
		} else if (line.begins_with("p")) {
			if (line.get_slice_count(" ") <= 1) {
				print_line("Usage: print <expression>");
			} else {
				const String expr = line.substr(line.find_char(' ') + 1);
				print_line(script_lang->debug_parse_stack_level_expression(current_frame, expr));
			}
		} else if (line == "s" || line == "step") {
			script_debugger->set_depth(-1);
			script_debugger->set_lines_left(1);
			break;
		} else if (line == "n" || line == "next") {
			script_debugger->set_depth(0);
			script_debugger->set_lines_left(1);
			break;
		} else if (line == "o" || line == "out") {
			script_debugger->set_depth(1);
			script_debugger->set_lines_left(1);
			break;
		} else if (line == "fin" || line == "finish") {
			if (_finish(script_lang, total_frames)) {
				break;
			}
		} else if (line.begins_with("br")) {
			if (line.get_slice_count(" ") <= 1) {
				const HashMap<int, HashSet<StringName>> &breakpoints = script_debugger->get_breakpoints();
				if (breakpoints.is_empty()) {
					print_line("No Breakpoints.");
					continue;
				}
				print_line("Breakpoint(s): " + itos(breakpoints.size()));
				for (const KeyValue<int, HashSet<StringName>> &E : breakpoints) {
					print_line("\t" + String(*E.value.begin()) + ":" + itos(E.key));
				}
			} else {
				const Breakpoint bp = to_breakpoint(line);
				if (bp.source.is_empty()) {
					continue;
				}
				script_debugger->insert_breakpoint(bp.line, bp.source);
				print_line("Added breakpoint at " + bp.source + ":" + itos(bp.line));
			}
		} else if (line == "q" || line == "quit" || (line.is_empty() && at_end)) {
			// Do not stop again on quit.
			script_debugger->clear_breakpoints();
			script_debugger->set_depth(-1);
			script_debugger->set_lines_left(-1);
			MainLoop *main_loop = OS::get_singleton()->get_main_loop();
			if (main_loop && main_loop->get_class() == "SceneTree") {
				main_loop->call("quit");
			}
			break;
		} else if (line.begins_with("delete")) {
			if (line.get_slice_count(" ") <= 1) {
				script_debugger->clear_breakpoints();
			} else {
				const Breakpoint bp = to_breakpoint(line);
				if (bp.source.is_empty()) {
					continue;
				}
				script_debugger->remove_breakpoint(bp.line, bp.source);
				print_line("Removed breakpoint at " + bp.source + ":" + itos(bp.line));
			}
		} else if (line == "h" || line == "help") {
			static const char *help[] = {
				"Built-In Debugger command list:\n",
				"\tc,continue\t\t Continue execution.",
				"\tbt,backtrace\t\t Show stack trace (frames).",
				"\tfr,frame <frame>:\t Change current frame.",
				"\tlv,locals\t\t Show local variables for current frame.",
				"\tmv,members\t\t Show member variables for \"this\" in frame.",
				"\tgv,globals\t\t Show global variables.",
				"\tp,print <expr>\t\t Execute and print variable in expression.",
				"\ts,step\t\t\t Step to next line.",
				"\tn,next\t\t\t Next line.",
				"\tfin,finish\t\t Step out of current frame.",
				"\tbr,break [source:line]\t List all breakpoints or place a breakpoint.",
				"\tdelete [source:line]:\t Delete one/all breakpoints.",
				"\tset [key=value]:\t List all options, or set one.",
				"\tq,quit\t\t\t Quit application.",
			};
			for (const char *h : help) {
				print_line(h);
			}
		} else {
			print_line("Error: Invalid command, enter \"help\" for assistance.");
		}
	}
}
