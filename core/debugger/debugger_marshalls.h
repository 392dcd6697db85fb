#pragma once

#include "core/input/shortcut.h"
#include "core/object/script_language.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

// The records carried inside debugger messages, as flat arrays.
struct DebuggerMarshalls {
	struct ScriptStackVariable {
		String name;
		Variant value;
		int kind = -1;
		int value_type = -1;

		Array serialize(int max_size = 1 << 20);
		bool deserialize(const Array &p_arr);
	};

	struct ScriptStackDump {
		List<ScriptLanguage::StackInfo> frames;
		ScriptStackDump() {}

		Array serialize();
		bool deserialize(const Array &p_arr);
	};

	struct OutputError {
		int hours = -1;
		int minutes = -1;
		int seconds = -1;
		int msec = -1;
		String file;
		String function;
		int line = -1;
		String error;
		String description;
		bool is_warning = false;
		Vector<ScriptLanguage::StackInfo> frames;

		Array serialize();
		bool deserialize(const Array &p_arr);
	};

	// A shortcut of key events as (physical flag, code with modifiers) pairs.
	static Array serialize_key_shortcut(const Ref<Shortcut> &p_shortcut);
	static Ref<Shortcut> deserialize_key_shortcut(const Array &p_keys);
};
