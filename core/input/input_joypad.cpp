// Joypads: controller mappings, raw driver reports, vibration and lights.

#include "core/input/input.h"

#include "core/input/default_controller_mappings.h"
#include "core/input/input_map.h"
#include "core/math/color.h"
#include "core/object/message_queue.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

static const char *_joy_buttons[(size_t)JoyButton::SDL_MAX] = {
	"a",
	"b",
	"x",
	"y",
	"back",
	"guide",
	"start",
	"leftstick",
	"rightstick",
	"leftshoulder",
	"rightshoulder",
	"dpup",
	"dpdown",
	"dpleft",
	"dpright",
	"misc1",
	"paddle1",
	"paddle2",
	"paddle3",
	"paddle4",
	"touchpad",
};

static const char *_joy_axes[(size_t)JoyAxis::SDL_MAX] = {
	"leftx",
	"lefty",
	"rightx",
	"righty",
	"lefttrigger",
	"righttrigger",
};

static int _find_word(const char *const *p_words, int p_count, const String &p_word) {
	for (int i = 0; i < p_count; i++) {
		if (p_word == p_words[i]) {
			return i;
		}
	}
	return -1;
}

// A decimal index from 0 up to p_max, or -1.
static int _parse_index(const String &p_text, int p_max) {
	if (p_text.is_empty() || p_text.length() > 4) {
		return -1;
	}
	for (int i = 0; i < p_text.length(); i++) {
		if (!is_digit(p_text[i])) {
			return -1;
		}
	}
	const int value = p_text.to_int();
	return value <= p_max ? value : -1;
}

bool Input::parse_mapping_string(const String &p_mapping, JoyDeviceMapping &r_mapping) {
	const Vector<String> entry = p_mapping.split(",");
	if (entry.size() < 2) {
		return false;
	}
	r_mapping = JoyDeviceMapping();
	r_mapping.guid = entry[0];
	r_mapping.name = entry[1];

	for (int idx = 2; idx < entry.size(); idx++) {
		if (entry[idx].is_empty()) {
			continue;
		}
		String output = entry[idx].get_slicec(':', 0).remove_char(' ');
		String input = entry[idx].get_slicec(':', 1).remove_char(' ');
		if (output.length() < 1 || input.length() < 2) {
			continue;
		}
		if (output == "platform" || output == "hint") {
			continue;
		}

		JoyAxisRange output_range = RANGE_FULL;
		if (output[0] == '+' || output[0] == '-') {
			ERR_CONTINUE_MSG(output.length() < 2, vformat("Invalid output entry \"%s\" in mapping:\n%s", entry[idx], p_mapping));
			output_range = output[0] == '+' ? RANGE_POSITIVE_HALF : RANGE_NEGATIVE_HALF;
			output = output.substr(1);
		}

		JoyAxisRange input_range = RANGE_FULL;
		if (input[0] == '+') {
			input_range = RANGE_POSITIVE_HALF;
			input = input.substr(1);
		} else if (input[0] == '-') {
			input_range = RANGE_NEGATIVE_HALF;
			input = input.substr(1);
		}
		bool invert_axis = false;
		if (input.ends_with("~")) {
			invert_axis = true;
			input = input.left(-1);
		}
		if (input.is_empty()) {
			ERR_PRINT(vformat("Unrecognized input string \"%s\" in mapping:\n%s", entry[idx], p_mapping));
			continue;
		}

		const int button = _find_word(_joy_buttons, (int)JoyButton::SDL_MAX, output);
		const int axis = _find_word(_joy_axes, (int)JoyAxis::SDL_MAX, output);
		if (button == -1 && axis == -1) {
			print_verbose(vformat("Unrecognized output string \"%s\" in mapping:\n%s", output, p_mapping));
			continue;
		}
		ERR_CONTINUE_MSG(button != -1 && axis != -1, vformat("Output string \"%s\" matched both button and axis in mapping:\n%s", output, p_mapping));

		JoyBinding binding;
		if (button != -1) {
			binding.output_kind = KIND_BUTTON;
			binding.output_index = button;
		} else {
			binding.output_kind = KIND_AXIS;
			binding.output_index = axis;
			binding.output_range = output_range;
		}

		// Indices are checked against the raw ranges so that no report can
		// index past the device's state.
		switch (input[0]) {
			case 'b': {
				binding.input_kind = KIND_BUTTON;
				binding.input_index = _parse_index(input.substr(1), (int)JoyButton::MAX - 1);
				ERR_CONTINUE_MSG(binding.input_index < 0, vformat("Invalid button input \"%s\" in mapping:\n%s", input, p_mapping));
			} break;
			case 'a': {
				binding.input_kind = KIND_AXIS;
				binding.input_index = _parse_index(input.substr(1), (int)JoyAxis::MAX - 1);
				ERR_CONTINUE_MSG(binding.input_index < 0, vformat("Invalid axis input \"%s\" in mapping:\n%s", input, p_mapping));
				binding.input_range = input_range;
				binding.invert = invert_axis;
			} break;
			case 'h': {
				ERR_CONTINUE_MSG(input.length() != 4 || input[2] != '.', vformat("Invalid had input \"%s\" in mapping:\n%s", input, p_mapping));
				binding.input_kind = KIND_HAT;
				binding.input_index = _parse_index(input.substr(1, 1), 9);
				const int mask = _parse_index(input.substr(3), 9);
				ERR_CONTINUE_MSG(binding.input_index < 0 || (mask != 1 && mask != 2 && mask != 4 && mask != 8), vformat("Invalid hat input \"%s\" in mapping:\n%s", input, p_mapping));
				binding.hat_mask = HatMask(mask);
			} break;
			default:
				ERR_CONTINUE_MSG(true, vformat("Unrecognized input string \"%s\" in mapping:\n%s", input, p_mapping));
		}
		r_mapping.bindings.push_back(binding);
	}
	return true;
}

void Input::parse_mapping(const String &p_mapping) {
	MutexLock lock(mutex);
	JoyDeviceMapping mapping;
	if (parse_mapping_string(p_mapping, mapping)) {
		controller_mappings.push_back(mapping);
	}
}

void Input::add_joy_mapping(const String &p_mapping, bool p_update_existing) {
	parse_mapping(p_mapping);
	if (p_update_existing) {
		const String uid = p_mapping.get_slicec(',', 0);
		for (KeyValue<int, Joypad> &E : joy_names) {
			if (String(E.value.guid) == uid) {
				_set_joypad_mapping(E.value, controller_mappings.size() - 1);
			}
		}
	}
}

void Input::remove_joy_mapping(const String &p_guid) {
	// Indices removed, highest first.
	LocalVector<int> removed;
	int fallback_before = 0;
	static bool warned_fallback = false;
	for (int i = controller_mappings.size() - 1; i >= 0; i--) {
		if (controller_mappings[i].guid != p_guid) {
			continue;
		}
		controller_mappings.remove_at(i);
		removed.push_back(i);
		if (i < fallback_mapping_index) {
			fallback_before++;
		} else if (i == fallback_mapping_index) {
			fallback_mapping_index = -1;
			if (!warned_fallback) {
				warned_fallback = true;
				WARN_PRINT(vformat("Removed fallback joypad input mapping \"%s\". This could lead to joypads not working as intended.", p_guid));
			}
		}
	}
	if (removed.is_empty()) {
		return;
	}
	if (fallback_mapping_index > 0) {
		fallback_mapping_index -= fallback_before;
	}
	const int highest = removed[0];
	const int lowest = removed[removed.size() - 1];
	for (KeyValue<int, Joypad> &E : joy_names) {
		const int index = E.value.mapping_index;
		if (index < lowest) {
			continue;
		}
		if (index > highest) {
			_set_joypad_mapping(E.value, index - (int)removed.size());
			continue;
		}
		for (uint32_t i = 0; i < removed.size(); i++) {
			if (index == removed[i]) {
				_set_joypad_mapping(E.value, fallback_mapping_index);
				break;
			}
			if (removed[i] < index) {
				_set_joypad_mapping(E.value, index + (int)i - (int)removed.size());
				break;
			}
		}
	}
}

void Input::set_fallback_mapping(const String &p_guid) {
	for (int i = 0; i < controller_mappings.size(); i++) {
		if (controller_mappings[i].guid == p_guid) {
			fallback_mapping_index = i;
			return;
		}
	}
}

void Input::_set_joypad_mapping(Joypad &p_js, int p_map_index) {
	if (p_map_index != fallback_mapping_index && p_map_index >= 0 && p_map_index < controller_mappings.size() && p_js.guid != StringName("__XINPUT_DEVICE__")) {
		p_js.name = controller_mappings[p_map_index].name;
	}
	p_js.mapping_index = p_map_index;
}

void Input::_load_controller_mappings() {
	for (int i = 0; DefaultControllerMappings::mappings[i]; i++) {
		parse_mapping(DefaultControllerMappings::mappings[i]);
	}
	OS *os = OS::get_singleton();
	if (os == nullptr) {
		return;
	}
	const String env_mapping = os->get_environment("SDL_GAMECONTROLLERCONFIG");
	if (!env_mapping.is_empty()) {
		for (const String &line : env_mapping.split("\n")) {
			if (!line.is_empty()) {
				parse_mapping(line);
			}
		}
	}
	const String env_ignore = os->get_environment("SDL_GAMECONTROLLER_IGNORE_DEVICES");
	if (!env_ignore.is_empty()) {
		for (const String &entry : env_ignore.split(",")) {
			const Vector<String> parts = entry.split("/");
			if (parts.size() < 2) {
				continue;
			}
			print_verbose(vformat("Device Ignored -- Vendor: %s Product: %s", parts[0], parts[1]));
			const uint16_t vid = (uint16_t)parts[0].hex_to_int();
			const uint16_t pid = (uint16_t)parts[1].hex_to_int();
			const uint16_t vid_swapped = uint16_t((vid << 8) | (vid >> 8));
			const uint16_t pid_swapped = uint16_t((pid << 8) | (pid >> 8));
			ignored_devices.insert(((uint32_t)vid_swapped << 16) | pid_swapped);
		}
	}
}

bool Input::should_ignore_device(int p_vendor_id, int p_product_id) const {
	const uint32_t full_id = (((uint32_t)p_vendor_id) << 16) | ((uint16_t)p_product_id);
	return ignored_devices.has(full_id);
}

// Driver reports.

void Input::joy_connection_changed(int p_idx, bool p_connected, const String &p_name, const String &p_guid, const Dictionary &p_joypad_info) {
	MutexLock lock(mutex);

	if (!p_connected) {
		for (KeyValue<StringName, ActionState> &E : action_states) {
			if (E.value.device_states.erase(p_idx)) {
				_update_action_cache(E.key, E.value);
			}
		}
	}

	Joypad js;
	js.name = p_connected ? p_name : String();
	js.guid = p_connected ? p_guid : String();
	js.info = p_connected ? p_joypad_info : Dictionary();

	if (p_connected) {
		String uidname = p_guid;
		if (p_guid.is_empty()) {
			static const char *hex = "0123456789abcdef";
			const int uidlen = MIN(p_name.length(), 16);
			for (int i = 0; i < uidlen; i++) {
				const uint8_t c = uint8_t(p_name[i] & 0xff);
				uidname += String::chr(hex[c >> 4]);
				uidname += String::chr(hex[c & 0x0f]);
			}
		}
		js.guid = uidname;
		js.connected = true;
		int mapping = fallback_mapping_index;
		if (js.info.has("mapping_handled") && bool(js.info["mapping_handled"])) {
			js.known = true;
		} else {
			for (int i = 0; i < controller_mappings.size(); i++) {
				if (controller_mappings[i].guid == uidname) {
					mapping = i;
					if (mapping != fallback_mapping_index) {
						js.known = true;
					}
					break;
				}
			}
		}
		js.info.erase("mapping_handled");
		_set_joypad_mapping(js, mapping);
	} else {
		for (int i = 0; i < (int)JoyButton::MAX; i++) {
			joy_buttons_held.erase(_joy_key(p_idx, i));
		}
		for (int i = 0; i < (int)JoyAxis::MAX; i++) {
			joy_axes[_joy_key(p_idx, i)] = 0.0f;
		}
	}
	joy_names[p_idx] = js;

	// Heard on the main thread at the next flush; nothing to queue on without a queue.
	if (MessageQueue::get_singleton()) {
		call_deferred("emit_signal", "joy_connection_changed", p_idx, p_connected);
	}
}

void Input::_button_event(int p_device, JoyButton p_index, bool p_pressed) {
	Ref<InputEventJoypadButton> ievent;
	ievent.instantiate();
	ievent->set_device(p_device);
	ievent->set_button_index(p_index);
	ievent->set_pressed(p_pressed);
	parse_input_event(ievent);
}

void Input::_axis_event(int p_device, JoyAxis p_axis, float p_value) {
	Ref<InputEventJoypadMotion> ievent;
	ievent.instantiate();
	ievent->set_device(p_device);
	ievent->set_axis(p_axis);
	ievent->set_axis_value(p_value);
	parse_input_event(ievent);
}

Input::JoyEvent Input::_get_mapped_button_event(const JoyDeviceMapping &p_mapping, JoyButton p_button) {
	JoyEvent event;
	static bool reported = false;
	for (const JoyBinding &binding : p_mapping.bindings) {
		if (binding.input_kind != KIND_BUTTON || binding.input_index != (int)p_button) {
			continue;
		}
		event.kind = binding.output_kind;
		switch (binding.output_kind) {
			case KIND_BUTTON:
				event.index = binding.output_index;
				return event;
			case KIND_AXIS:
				event.index = binding.output_index;
				event.value = binding.output_range == RANGE_NEGATIVE_HALF ? -1.0f : 1.0f;
				return event;
			default:
				if (!reported) {
					reported = true;
					ERR_PRINT("Joypad button mapping error.");
				}
				event = JoyEvent();
		}
	}
	return event;
}

Input::JoyEvent Input::_get_mapped_axis_event(const JoyDeviceMapping &p_mapping, JoyAxis p_axis, float p_value, JoyAxisRange &r_range) {
	JoyEvent event;
	static bool reported = false;
	for (const JoyBinding &binding : p_mapping.bindings) {
		if (binding.input_kind != KIND_AXIS || binding.input_index != (int)p_axis) {
			continue;
		}
		const float value = binding.invert ? -p_value : p_value;
		if (binding.input_range == RANGE_POSITIVE_HALF && value < 0) {
			continue;
		}
		if (binding.input_range == RANGE_NEGATIVE_HALF && value >= 0) {
			continue;
		}
		float shifted;
		switch (binding.input_range) {
			case RANGE_NEGATIVE_HALF:
				shifted = value + 1.0f;
				break;
			case RANGE_FULL:
				shifted = (value + 1.0f) / 2.0f;
				break;
			default:
				shifted = value;
		}
		event.kind = binding.output_kind;
		switch (binding.output_kind) {
			case KIND_BUTTON:
				event.index = binding.output_index;
				switch (binding.input_range) {
					case RANGE_NEGATIVE_HALF:
						event.value = 1.0f - shifted;
						break;
					case RANGE_POSITIVE_HALF:
						event.value = shifted;
						break;
					default:
						event.value = shifted * 2.0f - 1.0f;
				}
				return event;
			case KIND_AXIS:
				event.index = binding.output_index;
				event.value = value;
				r_range = binding.output_range;
				if (binding.output_range != binding.input_range) {
					switch (binding.output_range) {
						case RANGE_POSITIVE_HALF:
							event.value = shifted;
							break;
						case RANGE_NEGATIVE_HALF:
							event.value = shifted - 1.0f;
							break;
						default:
							event.value = shifted * 2.0f - 1.0f;
					}
				}
				return event;
			default:
				if (!reported) {
					reported = true;
					ERR_PRINT("Joypad axis mapping error.");
				}
				event = JoyEvent();
		}
	}
	return event;
}

void Input::_get_mapped_hat_events(const JoyDeviceMapping &p_mapping, int p_hat, JoyEvent r_events[4]) {
	static bool reported_mask = false;
	static bool reported_kind = false;
	for (const JoyBinding &binding : p_mapping.bindings) {
		if (binding.input_kind != KIND_HAT || binding.input_index != p_hat) {
			continue;
		}
		int direction;
		switch (binding.hat_mask) {
			case HatMask::UP:
				direction = 0;
				break;
			case HatMask::RIGHT:
				direction = 1;
				break;
			case HatMask::DOWN:
				direction = 2;
				break;
			case HatMask::LEFT:
				direction = 3;
				break;
			default:
				if (!reported_mask) {
					reported_mask = true;
					ERR_PRINT("Joypad button mapping error.");
				}
				continue;
		}
		r_events[direction].kind = binding.output_kind;
		switch (binding.output_kind) {
			case KIND_BUTTON:
				r_events[direction].index = binding.output_index;
				break;
			case KIND_AXIS:
				r_events[direction].index = binding.output_index;
				r_events[direction].value = binding.output_range == RANGE_NEGATIVE_HALF ? -1.0f : 1.0f;
				break;
			default:
				if (!reported_kind) {
					reported_kind = true;
					ERR_PRINT("Joypad button mapping error.");
				}
		}
	}
}

void Input::joy_button(int p_device, JoyButton p_button, bool p_pressed) {
	MutexLock lock(mutex);
	Joypad &joy = joy_names[p_device];
	ERR_FAIL_INDEX((int)p_button, (int)JoyButton::MAX);
	if (joy.button_states[(int)p_button] == p_pressed) {
		return;
	}
	joy.button_states[(int)p_button] = p_pressed;

	if (joy.mapping_index == -1 || joy.mapping_index >= controller_mappings.size()) {
		_button_event(p_device, p_button, p_pressed);
		return;
	}
	const JoyEvent map = _get_mapped_button_event(controller_mappings[joy.mapping_index], p_button);
	if (map.kind == KIND_BUTTON) {
		_button_event(p_device, (JoyButton)map.index, p_pressed);
	} else if (map.kind == KIND_AXIS) {
		_axis_event(p_device, (JoyAxis)map.index, p_pressed ? map.value : 0.0f);
	}
}

void Input::joy_axis(int p_device, JoyAxis p_axis, float p_value) {
	MutexLock lock(mutex);
	ERR_FAIL_INDEX((int)p_axis, (int)JoyAxis::MAX);
	Joypad &joy = joy_names[p_device];
	if (joy.axis_values[(int)p_axis] == p_value) {
		return;
	}
	joy.axis_values[(int)p_axis] = p_value;

	if (joy.mapping_index == -1 || joy.mapping_index >= controller_mappings.size()) {
		_axis_event(p_device, p_axis, p_value);
		return;
	}

	JoyAxisRange range = RANGE_FULL;
	const JoyEvent map = _get_mapped_axis_event(controller_mappings[joy.mapping_index], p_axis, p_value, range);
	if (map.kind == KIND_BUTTON) {
		const bool pressed = map.value > 0.5f;
		if (pressed != joy_buttons_held.has(_joy_key(p_device, map.index))) {
			_button_event(p_device, (JoyButton)map.index, pressed);
		}
		// An axis swinging across never leaves both directions of the pad held.
		int opposite = -1;
		switch ((JoyButton)map.index) {
			case JoyButton::DPAD_UP:
				opposite = (int)JoyButton::DPAD_DOWN;
				break;
			case JoyButton::DPAD_DOWN:
				opposite = (int)JoyButton::DPAD_UP;
				break;
			case JoyButton::DPAD_LEFT:
				opposite = (int)JoyButton::DPAD_RIGHT;
				break;
			case JoyButton::DPAD_RIGHT:
				opposite = (int)JoyButton::DPAD_LEFT;
				break;
			default:
				break;
		}
		if (opposite != -1 && joy_buttons_held.has(_joy_key(p_device, opposite))) {
			_button_event(p_device, (JoyButton)opposite, false);
		}
		return;
	}
	if (map.kind == KIND_AXIS) {
		float value = map.value;
		if (range == RANGE_FULL && (map.index == (int)JoyAxis::TRIGGER_LEFT || map.index == (int)JoyAxis::TRIGGER_RIGHT)) {
			value = 0.5f + value / 2.0f;
		}
		_axis_event(p_device, (JoyAxis)map.index, value);
	}
}

void Input::joy_hat(int p_device, int p_hat_mask) {
	MutexLock lock(mutex);
	Joypad &joy = joy_names[p_device];
	JoyEvent map[4];
	map[0].kind = KIND_BUTTON;
	map[0].index = (int)JoyButton::DPAD_UP;
	map[1].kind = KIND_BUTTON;
	map[1].index = (int)JoyButton::DPAD_RIGHT;
	map[2].kind = KIND_BUTTON;
	map[2].index = (int)JoyButton::DPAD_DOWN;
	map[3].kind = KIND_BUTTON;
	map[3].index = (int)JoyButton::DPAD_LEFT;
	if (joy.mapping_index != -1 && joy.mapping_index < controller_mappings.size()) {
		_get_mapped_hat_events(controller_mappings[joy.mapping_index], 0, map);
	}

	const int bits[4] = { (int)HatMask::UP, (int)HatMask::RIGHT, (int)HatMask::DOWN, (int)HatMask::LEFT };
	for (int i = 0; i < 4; i++) {
		const bool now = (p_hat_mask & bits[i]) != 0;
		if (now == ((joy.hat_state & bits[i]) != 0)) {
			continue;
		}
		if (map[i].kind == KIND_BUTTON) {
			_button_event(p_device, (JoyButton)map[i].index, now);
		} else if (map[i].kind == KIND_AXIS) {
			_axis_event(p_device, (JoyAxis)map[i].index, now ? map[i].value : 0.0f);
		}
	}
	joy.hat_state = p_hat_mask;
}

void Input::set_joy_features(int p_device, JoypadFeatures *p_features) {
	Joypad *joypad = joy_names.getptr(p_device);
	if (joypad == nullptr) {
		return;
	}
	joypad->features = p_features;
	if (p_features && p_features->has_joy_light()) {
		joypad->has_light = true;
	}
}

int Input::get_unused_joy_id() {
	for (int i = 0; i < JOYPADS_MAX; i++) {
		const Joypad *joypad = joy_names.getptr(i);
		if (joypad == nullptr || !joypad->connected) {
			return i;
		}
	}
	return -1;
}

// Queries.

bool Input::is_joy_known(int p_device) {
	const Joypad *joypad = joy_names.getptr(p_device);
	return joypad && joypad->known;
}

String Input::get_joy_name(int p_idx) {
	MutexLock lock(mutex);
	return joy_names[p_idx].name;
}

String Input::get_joy_guid(int p_device) const {
	ERR_FAIL_COND_V(!joy_names.has(p_device), "");
	return joy_names[p_device].guid;
}

Dictionary Input::get_joy_info(int p_device) const {
	ERR_FAIL_COND_V(!joy_names.has(p_device), Dictionary());
	return joy_names[p_device].info;
}

TypedArray<int> Input::get_connected_joypads() {
	TypedArray<int> ret;
	for (const KeyValue<int, Joypad> &E : joy_names) {
		if (E.value.connected) {
			ret.push_back(E.key);
		}
	}
	return ret;
}

// Vibration and lights.

void Input::start_joy_vibration(int p_device, float p_weak_magnitude, float p_strong_magnitude, float p_duration) {
	MutexLock lock(mutex);
	if (p_weak_magnitude < 0.f || p_weak_magnitude > 1.f || p_strong_magnitude < 0.f || p_strong_magnitude > 1.f) {
		return;
	}
	VibrationInfo vibration;
	vibration.weak_magnitude = p_weak_magnitude;
	vibration.strong_magnitude = p_strong_magnitude;
	vibration.duration = p_duration;
	vibration.timestamp = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
	vibrations[p_device] = vibration;
}

void Input::stop_joy_vibration(int p_device) {
	MutexLock lock(mutex);
	VibrationInfo vibration;
	vibration.timestamp = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
	vibrations[p_device] = vibration;
}

uint64_t Input::get_joy_vibration_timestamp(int p_device) {
	const VibrationInfo *v = vibrations.getptr(p_device);
	return v ? v->timestamp : 0;
}

Vector2 Input::get_joy_vibration_strength(int p_device) {
	const VibrationInfo *v = vibrations.getptr(p_device);
	return v ? Vector2(v->weak_magnitude, v->strong_magnitude) : Vector2();
}

float Input::get_joy_vibration_duration(int p_device) {
	const VibrationInfo *v = vibrations.getptr(p_device);
	return v ? v->duration : 0.0f;
}

void Input::set_joy_light(int p_device, const Color &p_color) {
	Joypad *joypad = joy_names.getptr(p_device);
	if (!joypad || !joypad->has_light || !joypad->features) {
		return;
	}
	joypad->features->set_joy_light(p_color.srgb_to_linear());
}

bool Input::has_joy_light(int p_device) const {
	const Joypad *joypad = joy_names.getptr(p_device);
	return joypad && joypad->has_light;
}
