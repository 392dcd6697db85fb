#pragma once

// A captured call stack of one script language. Minimal form: the language
// name and its frames; variables and the script interface come with the
// object model.

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class ScriptBacktrace : public RefCounted {
public:
	struct StackFrame {
		String function;
		String file;
		int line = 0;
	};

private:
	String language_name;
	Vector<StackFrame> stack_frames;

public:
	void set_language_name(const String &p_name) { language_name = p_name; }
	String get_language_name() const { return language_name; }
	void add_frame(const String &p_function, const String &p_file, int p_line);

	bool is_empty() const { return stack_frames.is_empty(); }
	int get_frame_count() const { return stack_frames.size(); }

	// Heading line, then one line per frame; no final line break.
	String format(int p_indent_all = 0, int p_indent_frames = 4) const;
};
