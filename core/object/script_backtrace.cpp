#include "core/object/script_backtrace.h"

void ScriptBacktrace::add_frame(const String &p_function, const String &p_file, int p_line) {
	StackFrame frame;
	frame.function = p_function;
	frame.file = p_file;
	frame.line = p_line;
	stack_frames.push_back(frame);
}

String ScriptBacktrace::format(int p_indent_all, int p_indent_frames) const {
	if (is_empty()) {
		return String();
	}
	const String indent_all = String(" ").repeat(p_indent_all);
	const String indent_frames = String(" ").repeat(p_indent_frames);
	String result = indent_all + language_name + " backtrace (most recent call first):";
	for (int i = 0; i < stack_frames.size(); i++) {
		const StackFrame &frame = stack_frames[i];
		result += "\n" + indent_all + indent_frames + "[" + itos(i) + "] " + frame.function;
		if (!frame.file.is_empty()) {
			result += " (" + frame.file + ":" + itos(frame.line) + ")";
		}
	}
	return result;
}
