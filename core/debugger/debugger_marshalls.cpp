#include "core/debugger/debugger_marshalls.h"

#include "core/io/marshalls.h"
#include "core/object/object.h"

// Reports a wrongly sized array and makes the deserialiser return false.
#define CHECK_SIZE(arr, expected, what) ERR_FAIL_COND_V_MSG((uint32_t)arr.size() < (uint32_t)(expected), false, String("Malformed ") + what + " message from script debugger, message too short. Expected size: " + itos(expected) + ", actual size: " + itos(arr.size()))
#define CHECK_END(arr, expected, what) ERR_FAIL_COND_V_MSG((uint32_t)arr.size() > (uint32_t)expected, false, String("Malformed ") + what + " message from script debugger, message too long. Expected size: " + itos(expected) + ", actual size: " + itos(arr.size()))

Array DebuggerMarshalls::ScriptStackDump::serialize() {
	Array arr;
	arr.push_back(frames.size() * 3);
	for (const ScriptLanguage::StackInfo &frame : frames) {
		arr.push_back(frame.file);
		arr.push_back(frame.line);
		arr.push_back(frame.func);
	}
	return arr;
}

bool DebuggerMarshalls::ScriptStackDump::deserialize(const Array &p_arr) {
	CHECK_SIZE(p_arr, 1, "ScriptStackDump");
	uint32_t size = p_arr[0];
	CHECK_SIZE(p_arr, size, "ScriptStackDump");
	int idx = 1;
	uint32_t count = size / 3;
	CHECK_SIZE(p_arr, 1 + 3 * (int64_t)count, "ScriptStackDump");
	for (uint32_t i = 0; i < count; i++) {
		ScriptLanguage::StackInfo sf;
		sf.file = p_arr[idx];
		sf.line = p_arr[idx + 1];
		sf.func = p_arr[idx + 2];
		frames.push_back(sf);
		idx += 3;
	}
	CHECK_END(p_arr, idx, "ScriptStackDump");
	return true;
}

Array DebuggerMarshalls::ScriptStackVariable::serialize(int max_size) {
	Array arr;
	arr.push_back(name);
	arr.push_back(kind);
	arr.push_back(value.get_type());

	Variant var = value;
	if (value.get_type() == Variant::OBJECT && value.get_validated_object() == nullptr) {
		var = Variant();
	}

	int len = 0;
	Error err = encode_variant(var, nullptr, len, false);
	if (err != OK) {
		ERR_PRINT("Failed to encode variant.");
	}

	if (len > max_size) {
		arr.push_back(Variant());
	} else {
		arr.push_back(var);
	}
	return arr;
}

bool DebuggerMarshalls::ScriptStackVariable::deserialize(const Array &p_arr) {
	CHECK_SIZE(p_arr, 4, "ScriptStackVariable");
	name = p_arr[0];
	kind = p_arr[1];
	value_type = p_arr[2];
	value = p_arr[3];
	CHECK_END(p_arr, 4, "ScriptStackVariable");
	return true;
}

Array DebuggerMarshalls::OutputError::serialize() {
	Array arr;
	arr.push_back(hours);
	arr.push_back(minutes);
	arr.push_back(seconds);
	arr.push_back(msec);
	arr.push_back(file);
	arr.push_back(function);
	arr.push_back(line);
	arr.push_back(error);
	arr.push_back(description);
	arr.push_back(is_warning);
	unsigned int size = frames.size();
	const ScriptLanguage::StackInfo *r = frames.ptr();
	arr.push_back(size * 3);
	for (unsigned int i = 0; i < size; i++) {
		arr.push_back(r[i].file);
		arr.push_back(r[i].func);
		arr.push_back(r[i].line);
	}
	return arr;
}

bool DebuggerMarshalls::OutputError::deserialize(const Array &p_arr) {
	// Ten fixed fields and the frame count.
	CHECK_SIZE(p_arr, 11, "OutputError");
	hours = p_arr[0];
	minutes = p_arr[1];
	seconds = p_arr[2];
	msec = p_arr[3];
	file = p_arr[4];
	function = p_arr[5];
	line = p_arr[6];
	error = p_arr[7];
	description = p_arr[8];
	is_warning = p_arr[9];
	unsigned int stack_size = p_arr[10];
	CHECK_SIZE(p_arr, stack_size, "OutputError");
	int idx = 11;
	CHECK_SIZE(p_arr, idx + 3 * (int64_t)(stack_size / 3), "OutputError");
	frames.resize(stack_size / 3);
	ScriptLanguage::StackInfo *w = frames.ptrw();
	for (unsigned int i = 0; i < stack_size / 3; i++) {
		w[i].file = p_arr[idx];
		w[i].func = p_arr[idx + 1];
		w[i].line = p_arr[idx + 2];
		idx += 3;
	}
	CHECK_END(p_arr, idx, "OutputError");
	return true;
}

Array DebuggerMarshalls::serialize_key_shortcut(const Ref<Shortcut> &p_shortcut) {
	ERR_FAIL_COND_V(p_shortcut.is_null(), Array());
	Array keys;
	Array events = p_shortcut->get_events();
	for (int i = 0; i < events.size(); i++) {
		const Ref<InputEventKey> kev = events[i];
		ERR_CONTINUE(kev.is_null());
		if (kev->get_physical_keycode() != Key::NONE) {
			keys.push_back(true);
			keys.push_back((int64_t)kev->get_physical_keycode_with_modifiers());
		} else {
			keys.push_back(false);
			keys.push_back((int64_t)kev->get_keycode_with_modifiers());
		}
	}
	return keys;
}

Ref<Shortcut> DebuggerMarshalls::deserialize_key_shortcut(const Array &p_keys) {
	ERR_FAIL_COND_V(p_keys.size() % 2 != 0, Ref<Shortcut>());
	Array events;
	for (int i = 0; i < p_keys.size(); i += 2) {
		ERR_CONTINUE(p_keys[i].get_type() != Variant::BOOL);
		ERR_CONTINUE(p_keys[i + 1].get_type() != Variant::INT);
		events.push_back(InputEventKey::create_reference((Key)(int64_t)p_keys[i + 1], bool(p_keys[i])));
	}
	if (events.is_empty()) {
		return Ref<Shortcut>();
	}
	Ref<Shortcut> shortcut;
	shortcut.instantiate();
	shortcut->set_events(events);
	return shortcut;
}
