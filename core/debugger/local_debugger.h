#pragma once

#include "core/debugger/engine_debugger.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/variant/variant.h"

// The debugger of "-d": prompts on the terminal when a script stops.
class ScriptLanguage;

class LocalDebugger : public EngineDebugger {
public:
	class ScriptsProfiler;

	struct Breakpoint {
		String source;
		int line = 0;
	};

private:
	ScriptsProfiler *scripts_profiler = nullptr;

	String finish_function;
	HashMap<String, String> options;

	String _frame_line(ScriptLanguage *p_lang, int p_level, bool p_current) const;
	void _print_break(ScriptLanguage *p_lang, int p_level) const;
	// Handles one "finish"; true when execution is to resume.
	bool _finish(ScriptLanguage *p_lang, int p_total);

public:
	static constexpr int MAX_ENTRIES = 1 << 15;

	static Breakpoint to_breakpoint(const String &p_line);
	static void print_variables(const List<String> &p_names, const List<Variant> &p_values, const String &p_variable_prefix);

	void send_message(const String &p_message, const Array &p_args) override {}
	void send_error(const String &p_func, const String &p_file, int p_line, const String &p_err, const String &p_descr, bool p_editor_notify, ErrorHandlerType p_type) override;
	void debug(bool p_can_continue = true, bool p_is_error_breakpoint = false) override;

	LocalDebugger();
	~LocalDebugger() override;
};
