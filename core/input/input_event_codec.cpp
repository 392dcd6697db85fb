#include "core/input/input_event_codec.h"

#include "core/input/input.h"
#include "core/io/marshalls.h"

// Sizes of the forms by tag; 0 for tags without one.
static int _form_size(int p_tag) {
	switch (p_tag) {
		case InputEvent::KEY:
			return 19;
		case InputEvent::MOUSE_BUTTON:
			return 12;
		case InputEvent::MOUSE_MOTION:
			return 31;
		case InputEvent::JOY_MOTION:
			return 14;
		case InputEvent::JOY_BUTTON:
			return 11;
		case InputEvent::MAGNIFY_GESTURE:
			return 14;
		case InputEvent::PAN_GESTURE:
			return 18;
		default:
			return 0;
	}
}

static bool _flag(uint8_t p_flags, BoolShift p_shift) {
	return (p_flags & (uint8_t(1) << p_shift)) != 0;
}

int encode_vector2(const Vector2 &p_vector, uint8_t *p_data) {
	p_data += encode_float(p_vector.x, p_data);
	encode_float(p_vector.y, p_data);
	return sizeof(float) * 2;
}

const uint8_t *decode_vector2(Vector2 &r_vector, const uint8_t *p_data) {
	r_vector.x = decode_float(p_data);
	p_data += sizeof(float);
	r_vector.y = decode_float(p_data);
	p_data += sizeof(float);
	return p_data;
}

uint8_t encode_key_modifier_state(const Ref<InputEventWithModifiers> &p_event) {
	uint8_t state = 0;
	state |= uint8_t(p_event->is_shift_pressed()) << BoolShift::SHIFT;
	state |= uint8_t(p_event->is_ctrl_pressed()) << BoolShift::CTRL;
	state |= uint8_t(p_event->is_alt_pressed()) << BoolShift::ALT;
	state |= uint8_t(p_event->is_meta_pressed()) << BoolShift::META;
	return state;
}

void decode_key_modifier_state(uint8_t p_state, const Ref<InputEventWithModifiers> &p_event) {
	p_event->set_shift_pressed(_flag(p_state, BoolShift::SHIFT));
	p_event->set_ctrl_pressed(_flag(p_state, BoolShift::CTRL));
	p_event->set_alt_pressed(_flag(p_state, BoolShift::ALT));
	p_event->set_meta_pressed(_flag(p_state, BoolShift::META));
}

bool encode_input_event(const Ref<InputEvent> &p_event, Vector<uint8_t> &r_data) {
	switch (p_event->get_type()) {
		case InputEvent::KEY:
			encode_input_event_key(p_event, r_data);
			return true;
		case InputEvent::MOUSE_BUTTON:
			encode_input_event_mouse_button(p_event, r_data);
			return true;
		case InputEvent::MOUSE_MOTION:
			encode_input_event_mouse_motion(p_event, r_data);
			return true;
		case InputEvent::JOY_MOTION:
			encode_input_event_joypad_motion(p_event, r_data);
			return true;
		case InputEvent::JOY_BUTTON:
			encode_input_event_joypad_button(p_event, r_data);
			return true;
		case InputEvent::MAGNIFY_GESTURE:
			encode_input_event_gesture_magnify(p_event, r_data);
			return true;
		case InputEvent::PAN_GESTURE:
			encode_input_event_gesture_pan(p_event, r_data);
			return true;
		default:
			return false;
	}
}

void decode_input_event(const Vector<uint8_t> &p_data, Ref<InputEvent> &r_event) {
	const int tag = p_data.is_empty() ? -1 : p_data[0];
	const int size = _form_size(tag);
	if (size == 0) {
		WARN_PRINT(vformat("Unknown event type %d.", p_data.is_empty() ? 0 : (int)p_data[0]));
		return;
	}
	// The forms have no length field: a short buffer is refused before any read.
	if (p_data.size() < size) {
		WARN_PRINT(vformat("Input event data of type %d is %d bytes long, %d expected.", tag, p_data.size(), size));
		return;
	}
	switch (tag) {
		case InputEvent::KEY: {
			Ref<InputEventKey> event;
			event.instantiate();
			decode_input_event_key(p_data, event);
			r_event = event;
		} break;
		case InputEvent::MOUSE_BUTTON: {
			Ref<InputEventMouseButton> event;
			event.instantiate();
			decode_input_event_mouse_button(p_data, event);
			r_event = event;
		} break;
		case InputEvent::MOUSE_MOTION: {
			Ref<InputEventMouseMotion> event;
			event.instantiate();
			decode_input_event_mouse_motion(p_data, event);
			r_event = event;
		} break;
		case InputEvent::JOY_BUTTON: {
			Ref<InputEventJoypadButton> event;
			event.instantiate();
			decode_input_event_joypad_button(p_data, event);
			r_event = event;
		} break;
		case InputEvent::JOY_MOTION: {
			Ref<InputEventJoypadMotion> event;
			event.instantiate();
			decode_input_event_joypad_motion(p_data, event);
			r_event = event;
		} break;
		case InputEvent::PAN_GESTURE: {
			Ref<InputEventPanGesture> event;
			event.instantiate();
			decode_input_event_gesture_pan(p_data, event);
			r_event = event;
		} break;
		case InputEvent::MAGNIFY_GESTURE: {
			Ref<InputEventMagnifyGesture> event;
			event.instantiate();
			decode_input_event_gesture_magnify(p_data, event);
			r_event = event;
		} break;
	}
}

// Writers: each sizes the buffer to its form and fills it in layout order.

static uint8_t *_begin(Vector<uint8_t> &r_data, int p_tag) {
	r_data.resize(_form_size(p_tag));
	uint8_t *data = r_data.ptrw();
	*data = (uint8_t)p_tag;
	return data + 1;
}

void encode_input_event_key(const Ref<InputEventKey> &p_event, Vector<uint8_t> &r_data) {
	uint8_t *data = _begin(r_data, InputEvent::KEY);
	uint8_t flags = encode_key_modifier_state(p_event);
	flags |= uint8_t(p_event->is_echo()) << BoolShift::ECHO;
	flags |= uint8_t(p_event->is_pressed()) << BoolShift::PRESSED;
	*data++ = flags;
	data += encode_uint32((uint32_t)p_event->get_keycode(), data);
	data += encode_uint32((uint32_t)p_event->get_physical_keycode(), data);
	data += encode_uint32((uint32_t)p_event->get_key_label(), data);
	data += encode_uint32((uint32_t)p_event->get_unicode(), data);
	*data++ = (uint8_t)p_event->get_location();
	DEV_ASSERT(data - r_data.ptrw() <= r_data.size());
}

void encode_input_event_mouse_button(const Ref<InputEventMouseButton> &p_event, Vector<uint8_t> &r_data) {
	uint8_t *data = _begin(r_data, InputEvent::MOUSE_BUTTON);
	uint8_t flags = encode_key_modifier_state(p_event);
	flags |= uint8_t(p_event->is_pressed()) << BoolShift::PRESSED;
	flags |= uint8_t(p_event->is_double_click()) << BoolShift::DOUBLE_CLICK;
	*data++ = flags;
	*data++ = (uint8_t)p_event->get_button_index();
	data += encode_vector2(p_event->get_position(), data);
	*data++ = (uint8_t)(int64_t)p_event->get_button_mask();
	DEV_ASSERT(data - r_data.ptrw() <= r_data.size());
}

void encode_input_event_mouse_motion(const Ref<InputEventMouseMotion> &p_event, Vector<uint8_t> &r_data) {
	uint8_t *data = _begin(r_data, InputEvent::MOUSE_MOTION);
	uint8_t flags = encode_key_modifier_state(p_event);
	flags |= uint8_t(p_event->get_pen_inverted()) << BoolShift::PEN_INVERTED;
	*data++ = flags;
	data += encode_vector2(p_event->get_position(), data);
	data += encode_float(p_event->get_pressure(), data);
	data += encode_vector2(p_event->get_tilt(), data);
	data += encode_vector2(p_event->get_relative(), data);
	*data++ = (uint8_t)(int64_t)p_event->get_button_mask();
	DEV_ASSERT(data - r_data.ptrw() <= r_data.size());
}

void encode_input_event_joypad_button(const Ref<InputEventJoypadButton> &p_event, Vector<uint8_t> &r_data) {
	uint8_t *data = _begin(r_data, InputEvent::JOY_BUTTON);
	*data++ = uint8_t(p_event->is_pressed()) << BoolShift::PRESSED;
	data += encode_uint64((uint64_t)(int64_t)p_event->get_device(), data);
	*data++ = (uint8_t)p_event->get_button_index();
	DEV_ASSERT(data - r_data.ptrw() <= r_data.size());
}

void encode_input_event_joypad_motion(const Ref<InputEventJoypadMotion> &p_event, Vector<uint8_t> &r_data) {
	uint8_t *data = _begin(r_data, InputEvent::JOY_MOTION);
	data += encode_uint64((uint64_t)(int64_t)p_event->get_device(), data);
	*data++ = (uint8_t)p_event->get_axis();
	data += encode_float(p_event->get_axis_value(), data);
	DEV_ASSERT(data - r_data.ptrw() <= r_data.size());
}

void encode_input_event_gesture_pan(const Ref<InputEventPanGesture> &p_event, Vector<uint8_t> &r_data) {
	uint8_t *data = _begin(r_data, InputEvent::PAN_GESTURE);
	*data++ = encode_key_modifier_state(p_event);
	data += encode_vector2(p_event->get_position(), data);
	data += encode_vector2(p_event->get_delta(), data);
	DEV_ASSERT(data - r_data.ptrw() <= r_data.size());
}

void encode_input_event_gesture_magnify(const Ref<InputEventMagnifyGesture> &p_event, Vector<uint8_t> &r_data) {
	uint8_t *data = _begin(r_data, InputEvent::MAGNIFY_GESTURE);
	*data++ = encode_key_modifier_state(p_event);
	data += encode_vector2(p_event->get_position(), data);
	data += encode_float(p_event->get_factor(), data);
	DEV_ASSERT(data - r_data.ptrw() <= r_data.size());
}

// Readers.

void decode_input_event_key(const Vector<uint8_t> &p_data, Ref<InputEventKey> &r_event) {
	const uint8_t *data = p_data.ptr();
	DEV_ASSERT(*data == InputEvent::KEY);
	data++;
	const uint8_t flags = *data++;
	decode_key_modifier_state(flags, r_event);
	r_event->set_echo(_flag(flags, BoolShift::ECHO));
	r_event->set_pressed(_flag(flags, BoolShift::PRESSED));
	r_event->set_keycode((Key)decode_uint32(data));
	data += 4;
	r_event->set_physical_keycode((Key)decode_uint32(data));
	data += 4;
	r_event->set_key_label((Key)decode_uint32(data));
	data += 4;
	r_event->set_unicode(decode_uint32(data));
	data += 4;
	r_event->set_location((KeyLocation)*data);
}

void decode_input_event_mouse_button(const Vector<uint8_t> &p_data, Ref<InputEventMouseButton> &r_event) {
	const uint8_t *data = p_data.ptr();
	DEV_ASSERT(*data == InputEvent::MOUSE_BUTTON);
	data++;
	const uint8_t flags = *data++;
	decode_key_modifier_state(flags, r_event);
	r_event->set_pressed(_flag(flags, BoolShift::PRESSED));
	r_event->set_double_click(_flag(flags, BoolShift::DOUBLE_CLICK));
	r_event->set_button_index((MouseButton)*data++);
	Vector2 pos;
	data = decode_vector2(pos, data);
	r_event->set_position(pos);
	r_event->set_global_position(pos);
	r_event->set_button_mask(BitField<MouseButtonMask>((MouseButtonMask)*data));
}

void decode_input_event_mouse_motion(const Vector<uint8_t> &p_data, Ref<InputEventMouseMotion> &r_event) {
	const uint8_t *data = p_data.ptr();
	DEV_ASSERT(*data == InputEvent::MOUSE_MOTION);
	data++;
	const uint8_t flags = *data++;
	decode_key_modifier_state(flags, r_event);
	r_event->set_pen_inverted(_flag(flags, BoolShift::PEN_INVERTED));
	Vector2 pos;
	data = decode_vector2(pos, data);
	r_event->set_position(pos);
	r_event->set_global_position(pos);
	r_event->set_pressure(decode_float(data));
	data += 4;
	Vector2 tilt;
	data = decode_vector2(tilt, data);
	r_event->set_tilt(tilt);
	Input *input = Input::get_singleton();
	r_event->set_velocity(input ? input->get_last_mouse_velocity() : Vector2());
	r_event->set_screen_velocity(input ? input->get_last_mouse_screen_velocity() : Vector2());
	Vector2 relative;
	data = decode_vector2(relative, data);
	r_event->set_relative(relative);
	r_event->set_relative_screen_position(relative);
	r_event->set_button_mask(BitField<MouseButtonMask>((MouseButtonMask)*data));
}

void decode_input_event_joypad_button(const Vector<uint8_t> &p_data, Ref<InputEventJoypadButton> &r_event) {
	const uint8_t *data = p_data.ptr();
	DEV_ASSERT(*data == InputEvent::JOY_BUTTON);
	data++;
	const uint8_t flags = *data++;
	r_event->set_pressed(_flag(flags, BoolShift::PRESSED));
	r_event->set_device((int32_t)(uint32_t)decode_uint64(data));
	data += 8;
	r_event->set_button_index((JoyButton)*data);
}

void decode_input_event_joypad_motion(const Vector<uint8_t> &p_data, Ref<InputEventJoypadMotion> &r_event) {
	const uint8_t *data = p_data.ptr();
	DEV_ASSERT(*data == InputEvent::JOY_MOTION);
	data++;
	r_event->set_device((int32_t)(uint32_t)decode_uint64(data));
	data += 8;
	r_event->set_axis((JoyAxis)*data++);
	r_event->set_axis_value(decode_float(data));
}

void decode_input_event_gesture_pan(const Vector<uint8_t> &p_data, Ref<InputEventPanGesture> &r_event) {
	const uint8_t *data = p_data.ptr();
	DEV_ASSERT(*data == InputEvent::PAN_GESTURE);
	data++;
	decode_key_modifier_state(*data++, r_event);
	Vector2 pos;
	data = decode_vector2(pos, data);
	r_event->set_position(pos);
	Vector2 delta;
	decode_vector2(delta, data);
	r_event->set_delta(delta);
}

void decode_input_event_gesture_magnify(const Vector<uint8_t> &p_data, Ref<InputEventMagnifyGesture> &r_event) {
	const uint8_t *data = p_data.ptr();
	DEV_ASSERT(*data == InputEvent::MAGNIFY_GESTURE);
	data++;
	decode_key_modifier_state(*data++, r_event);
	Vector2 pos;
	data = decode_vector2(pos, data);
	r_event->set_position(pos);
	r_event->set_factor(decode_float(data));
}
