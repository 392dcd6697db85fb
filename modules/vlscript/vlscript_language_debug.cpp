#include "modules/vlscript/vlscript.h"

#include "modules/vlscript/vlscript_parser.h"

#include "core/config/engine.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/os/os.h"
#include "core/templates/sort_array.h"

/* Call stack */

String VLScriptLanguage::get_stack_overflow_message() const {
	return vformat("Stack overflow (stack size: %s). Check for infinite recursion in your script.", itos(max_call_stack));
}

bool VLScriptLanguage::enter_function(CallLevel *p_level, VLScriptInstance *p_instance, VLScriptFunction *p_function, Variant *p_stack, int *p_ip, int *p_line) {
	ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
	if (script_debugger && script_debugger->get_lines_left() > 0 && script_debugger->get_depth() >= 0) {
		script_debugger->set_depth(script_debugger->get_depth() + 1);
	}

	// The depth limit holds whether or not call stacks are tracked: it is the one
	// guard against runaway recursion.
	if (_call_stack_size >= max_call_stack) {
		_debug_error = get_stack_overflow_message();
		if (script_debugger) {
			script_debugger->debug(this);
		}
		if (script_debugger && script_debugger->get_lines_left() > 0 && script_debugger->get_depth() > 0) {
			script_debugger->set_depth(script_debugger->get_depth() - 1);
		}
		return false;
	}

	_link_call_level(p_level, p_instance, p_function, p_stack, p_ip, p_line);
	return true;
}

void VLScriptLanguage::exit_function() {
	ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
	if (script_debugger && script_debugger->get_lines_left() > 0 && script_debugger->get_depth() >= 0) {
		script_debugger->set_depth(script_debugger->get_depth() - 1);
	}

	if (_call_stack_size == 0) {
		if (script_debugger) {
			_debug_error = "Stack Underflow (Engine Bug)";
			script_debugger->debug(this);
		} else {
			ERR_PRINT("Stack underflow! (Engine Bug)");
		}
		return;
	}

	_unlink_call_level();
}

VLScriptLanguage::CallLevel *VLScriptLanguage::_get_stack_level(uint32_t p_level) {
	ERR_FAIL_UNSIGNED_INDEX_V(p_level, _call_stack_size, nullptr);
	CallLevel *level = _call_stack;
	uint32_t level_index = 0;
	while (level_index < p_level) {
		level_index++;
		level = level->prev;
	}
	return level;
}

Vector<ScriptLanguage::StackInfo> VLScriptLanguage::debug_get_current_stack_info() {
	Vector<StackInfo> csi;
	csi.resize(_call_stack_size);
	CallLevel *cl = _call_stack;
	uint32_t idx = 0;
	while (cl && idx < _call_stack_size) {
		csi.write[idx].line = cl->line ? *cl->line : 0;
		if (cl->function) {
			csi.write[idx].func = cl->function->get_name();
			if (cl->function->get_script()) {
				csi.write[idx].file = cl->function->get_script()->get_script_path();
			}
		}
		idx++;
		cl = cl->prev;
	}
	return csi;
}

bool VLScriptLanguage::debug_break(const String &p_error, bool p_allow_continue) {
	if (EngineDebugger::is_active()) {
		_debug_parse_err_line = -1;
		_debug_parse_err_file = "";
		_debug_error = p_error;
		bool is_error_breakpoint = p_error != "Breakpoint";
		EngineDebugger::get_script_debugger()->debug(this, p_allow_continue, is_error_breakpoint);
		// Because this is thread local, clear the memory afterwards.
		_debug_parse_err_file = String();
		_debug_error = String();
		return true;
	}
	return false;
}

bool VLScriptLanguage::debug_break_parse(const String &p_file, int p_line, const String &p_error) {
	if (EngineDebugger::is_active()) {
		_debug_parse_err_line = p_line;
		_debug_parse_err_file = p_file;
		_debug_error = p_error;
		EngineDebugger::get_script_debugger()->debug(this, false, true);
		_debug_parse_err_file = String();
		_debug_error = String();
		return true;
	}
	return false;
}

String VLScriptLanguage::debug_get_error() const {
	return _debug_error;
}

int VLScriptLanguage::debug_get_stack_level_count() const {
	if (_debug_parse_err_line >= 0) {
		return 1;
	}
	return _call_stack_size;
}

int VLScriptLanguage::debug_get_stack_level_line(int p_level) const {
	if (_debug_parse_err_line >= 0) {
		return _debug_parse_err_line;
	}
	CallLevel *cl = const_cast<VLScriptLanguage *>(this)->_get_stack_level(p_level);
	return (cl && cl->line) ? *cl->line : -1;
}

String VLScriptLanguage::debug_get_stack_level_function(int p_level) const {
	if (_debug_parse_err_line >= 0) {
		return "";
	}
	CallLevel *cl = const_cast<VLScriptLanguage *>(this)->_get_stack_level(p_level);
	return (cl && cl->function) ? String(cl->function->get_name()) : String();
}

String VLScriptLanguage::debug_get_stack_level_source(int p_level) const {
	if (_debug_parse_err_line >= 0) {
		return _debug_parse_err_file;
	}
	CallLevel *cl = const_cast<VLScriptLanguage *>(this)->_get_stack_level(p_level);
	if (!cl || !cl->function) {
		return String();
	}
	return cl->function->get_source();
}

void VLScriptLanguage::debug_get_stack_level_locals(int p_level, List<String> *p_locals, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	if (_debug_parse_err_line >= 0) {
		return;
	}
	CallLevel *cl = _get_stack_level(p_level);
	if (!cl || !cl->function || !cl->stack || !cl->line) {
		return;
	}
	List<Pair<StringName, int>> locals;
	cl->function->debug_get_stack_member_state(*cl->line, &locals);
	for (const Pair<StringName, int> &E : locals) {
		p_locals->push_back(E.first);
		p_values->push_back(cl->stack[E.second]);
	}
}

void VLScriptLanguage::debug_get_stack_level_members(int p_level, List<String> *p_members, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	if (_debug_parse_err_line >= 0) {
		return;
	}
	CallLevel *cl = _get_stack_level(p_level);
	if (!cl || !cl->instance) {
		return;
	}
	VLScriptInstance *instance = cl->instance;
	Ref<VLScript> script = instance->get_script();
	if (script.is_null()) {
		return;
	}
	const HashMap<StringName, VLScript::MemberInfo> &mi = script->debug_get_member_indices();
	for (const KeyValue<StringName, VLScript::MemberInfo> &E : mi) {
		p_members->push_back(E.key);
		p_values->push_back(instance->debug_get_member_by_index(E.value.index));
	}
}

ScriptInstance *VLScriptLanguage::debug_get_stack_level_instance(int p_level) {
	if (_debug_parse_err_line >= 0) {
		return nullptr;
	}
	CallLevel *cl = _get_stack_level(p_level);
	return cl ? cl->instance : nullptr;
}

void VLScriptLanguage::debug_get_globals(List<String> *p_globals, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	for (const KeyValue<StringName, int> &E : global_map) {
		const Variant &value = global_array_values[E.value];
		if (ClassDB::class_exists(E.key) || Engine::get_singleton()->has_singleton(E.key)) {
			continue;
		}
		if (value.get_type() == Variant::OBJECT && Object::cast_to<VLScriptNativeClass>(value)) {
			continue;
		}
		p_globals->push_back(E.key);
		p_values->push_back(value);
	}
	for (const KeyValue<StringName, Variant> &E : named_globals) {
		p_globals->push_back(E.key);
		p_values->push_back(E.value);
	}
}

/* Profiling */

void VLScriptLanguage::profiling_start() {
#ifdef DEBUG_ENABLED
	MutexLock lock(mutex);
	MutexLock function_lock(VLScriptFunction::get_function_list_mutex());
	for (SelfList<VLScriptFunction> *elem = VLScriptFunction::get_function_list().first(); elem; elem = elem->next()) {
		elem->self()->profile_reset();
	}
	profiling = true;
#endif
}

void VLScriptLanguage::profiling_stop() {
#ifdef DEBUG_ENABLED
	MutexLock lock(mutex);
	profiling = false;
#endif
}

void VLScriptLanguage::profiling_set_save_native_calls(bool p_enable) {
#ifdef DEBUG_ENABLED
	MutexLock lock(mutex);
	profile_native_calls = p_enable;
#endif
}

void VLScriptLanguage::profiling_collate_native_call_data(bool p_accumulated) {
#ifdef DEBUG_ENABLED
	// Merge native calls of the same method across functions: each is listed once,
	// under the first function that called it, with the totals.
	HashMap<String, VLScriptFunction::Profile::NativeProfile *> seen;
	for (SelfList<VLScriptFunction> *elem = VLScriptFunction::get_function_list().first(); elem; elem = elem->next()) {
		HashMap<String, VLScriptFunction::Profile::NativeProfile> &calls = p_accumulated ? elem->self()->profile.native_calls : elem->self()->profile.last_native_calls;
		Vector<String> to_remove;
		for (KeyValue<String, VLScriptFunction::Profile::NativeProfile> &E : calls) {
			Vector<String> parts = E.value.signature.split("::");
			String key = parts.size() > 2 ? parts[2] : E.value.signature;
			HashMap<String, VLScriptFunction::Profile::NativeProfile *>::Iterator F = seen.find(key);
			if (F) {
				F->value->total_time += E.value.total_time;
				F->value->call_count += E.value.call_count;
				to_remove.push_back(E.key);
			} else {
				seen.insert(key, &E.value);
			}
		}
		for (const String &key : to_remove) {
			calls.erase(key);
		}
	}
#endif
}

static int _fill_profiling_records(VLScriptLanguage::ProfilingInfo *p_info_arr, int p_info_max, bool p_frame) {
	int current = 0;
	for (SelfList<VLScriptFunction> *elem = VLScriptFunction::get_function_list().first(); elem && current < p_info_max; elem = elem->next()) {
		VLScriptFunction::Profile &profile = elem->self()->profile;
		if (p_frame && profile.last_frame_call_count == 0) {
			continue;
		}
		int function_index = current;
		p_info_arr[current].signature = profile.signature;
		if (p_frame) {
			p_info_arr[current].call_count = profile.last_frame_call_count;
			p_info_arr[current].self_time = profile.last_frame_self_time;
			p_info_arr[current].total_time = profile.last_frame_total_time;
		} else {
			p_info_arr[current].call_count = profile.call_count.load(std::memory_order_acquire);
			p_info_arr[current].self_time = profile.self_time.load(std::memory_order_acquire);
			p_info_arr[current].total_time = profile.total_time.load(std::memory_order_acquire);
		}
		uint64_t internal_time = 0;
		current++;
		const HashMap<String, VLScriptFunction::Profile::NativeProfile> &calls = p_frame ? profile.last_native_calls : profile.native_calls;
		for (const KeyValue<String, VLScriptFunction::Profile::NativeProfile> &E : calls) {
			if (current >= p_info_max) {
				break;
			}
			p_info_arr[current].call_count = E.value.call_count;
			p_info_arr[current].self_time = E.value.total_time;
			p_info_arr[current].total_time = E.value.total_time;
			p_info_arr[current].native_call_time = 0;
			p_info_arr[current].signature = E.value.signature;
			internal_time += E.value.total_time;
			current++;
		}
		p_info_arr[function_index].native_call_time = internal_time;
	}
	return current;
}

int VLScriptLanguage::profiling_get_accumulated_data(ProfilingInfo *p_info_arr, int p_info_max) {
#ifdef DEBUG_ENABLED
	MutexLock lock(mutex);
	MutexLock function_lock(VLScriptFunction::get_function_list_mutex());
	profiling_collate_native_call_data(true);
	return _fill_profiling_records(p_info_arr, p_info_max, false);
#else
	return 0;
#endif
}

int VLScriptLanguage::profiling_get_frame_data(ProfilingInfo *p_info_arr, int p_info_max) {
#ifdef DEBUG_ENABLED
	MutexLock lock(mutex);
	MutexLock function_lock(VLScriptFunction::get_function_list_mutex());
	profiling_collate_native_call_data(false);
	return _fill_profiling_records(p_info_arr, p_info_max, true);
#else
	return 0;
#endif
}

void VLScriptLanguage::frame() {
#ifdef DEBUG_ENABLED
	if (profiling) {
		MutexLock lock(mutex);
		MutexLock function_lock(VLScriptFunction::get_function_list_mutex());
		for (SelfList<VLScriptFunction> *elem = VLScriptFunction::get_function_list().first(); elem; elem = elem->next()) {
			elem->self()->profile_frame_rotate();
		}
	}
#endif
}

/* Reserved words */

Vector<String> VLScriptLanguage::get_reserved_words() const {
	static const Vector<String> words = {
		// Control flow.
		"break", "continue", "elif", "else", "for", "if", "match", "pass", "return", "when", "while",
		// Declarations.
		"class", "class_name", "const", "enum", "extends", "func", "namespace", "signal", "static", "trait", "var",
		// Other keywords.
		"await", "breakpoint", "self", "super", "yield",
		// Operators.
		"and", "as", "in", "is", "not", "or",
		// Special values (tokenizer treats them as literals, not identifiers).
		"false", "null", "true",
		// Constants.
		"INF", "NAN", "PI", "TAU",
		// Functions (highlighter uses global function color instead).
		"assert", "preload",
		// Types (highlighter uses type color instead).
		"void",
	};
	return words;
}

bool VLScriptLanguage::is_control_flow_keyword(const String &p_keyword) const {
	// Please keep alphabetical order.
	return p_keyword == "break" ||
			p_keyword == "continue" ||
			p_keyword == "elif" ||
			p_keyword == "else" ||
			p_keyword == "for" ||
			p_keyword == "if" ||
			p_keyword == "match" ||
			p_keyword == "pass" ||
			p_keyword == "return" ||
			p_keyword == "when" ||
			p_keyword == "while";
}

/* Global class scan */

bool VLScriptLanguage::handles_global_class_type(const String &p_type) const {
	return p_type == "VLScript";
}

static String _read_text_file(const String &p_path, bool &r_ok) {
	r_ok = false;
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	if (err != OK || f.is_null()) {
		return String();
	}
	String source = f->get_as_utf8_string();
	r_ok = true;
	return source;
}

static String _scan_global_class(const String &p_path, Vector<String> &r_visited, String *r_base_type, String *r_icon_path, bool *r_is_abstract, bool *r_is_tool) {
	if (r_visited.has(p_path)) {
		return String();
	}
	r_visited.push_back(p_path);

	bool ok = false;
	String source = _read_text_file(p_path, ok);
	if (!ok) {
		return String();
	}

	VLScriptParser parser;
	parser.parse(source, p_path, false, false);

	const VLScriptParser::ClassNode *c = parser.get_tree();
	if (!c) {
		return String();
	}

	if (r_base_type) {
		const VLScriptParser::ClassNode *subclass = c;
		String path = p_path;
		VLScriptParser subparser;
		while (subclass) {
			if (!subclass->has_extends) {
				*r_base_type = "RefCounted";
				break;
			}
			if (!subclass->extends_path.is_empty()) {
				if (subclass->extends_chain.is_empty()) {
					_scan_global_class(subclass->extends_path, r_visited, r_base_type, nullptr, nullptr, nullptr);
					subclass = nullptr;
					break;
				}
				// A path followed by inner class names: step into that class of the file.
				String subpath = subclass->extends_path;
				Vector<StringName> inner_names;
				for (const VLScriptParser::IdentifierNode *id : subclass->extends_chain) {
					inner_names.push_back(id->name);
				}
				if (subpath.is_relative_path()) {
					subpath = path.get_base_dir().path_join(subpath).simplify_path();
				}
				bool sub_ok = false;
				String subsource = _read_text_file(subpath, sub_ok);
				if (!sub_ok || subsource.is_empty()) {
					break;
				}
				if (OK != subparser.parse(subsource, subpath, false)) {
					break;
				}
				path = subpath;
				subclass = subparser.get_tree();
				for (const StringName &inner_name : inner_names) {
					if (!subclass->has_member(inner_name) || subclass->get_member(inner_name).type != VLScriptParser::ClassNode::Member::MEMBER_CLASS) {
						subclass = nullptr;
						break;
					}
					subclass = subclass->get_member(inner_name).class_node;
				}
			} else if (subclass->extends_chain.size() == 1) {
				*r_base_type = subclass->extends_chain[0]->name;
				subclass = nullptr;
			} else {
				break;
			}
		}
	}
	if (r_icon_path) {
		*r_icon_path = c->simplified_icon_path;
	}
	if (r_is_abstract) {
		*r_is_abstract = c->is_abstract;
	}
	if (r_is_tool) {
		*r_is_tool = parser.is_tool();
	}
	return c->get_global_name();
}

String VLScriptLanguage::get_global_class_name(const String &p_path, String *r_base_type, String *r_icon_path, bool *r_is_abstract, bool *r_is_tool) const {
	Vector<String> visited;
	return _scan_global_class(p_path, visited, r_base_type, r_icon_path, r_is_abstract, r_is_tool);
}
