#pragma once

// Fixed-size byte form of keys, mouse, joypad and gesture events, as the
// editor sends them to a game embedded in its window.

#include "core/input/input_event.h"
#include "core/templates/vector.h"

enum class BoolShift : uint8_t {
	SHIFT = 0,
	CTRL,
	ALT,
	META,
	ECHO,
	PRESSED,
	DOUBLE_CLICK,
	PEN_INVERTED,
};

// The value moved to the flag's bit, kept to 8 bits.
inline uint8_t operator<<(uint8_t p_value, BoolShift p_shift) {
	return uint8_t(p_value << (uint8_t)p_shift);
}

int encode_vector2(const Vector2 &p_vector, uint8_t *p_data);
const uint8_t *decode_vector2(Vector2 &r_vector, const uint8_t *p_data);

uint8_t encode_key_modifier_state(const Ref<InputEventWithModifiers> &p_event);
void decode_key_modifier_state(uint8_t p_state, const Ref<InputEventWithModifiers> &p_event);

// False for a type without a byte form; the data is then left as it was.
bool encode_input_event(const Ref<InputEvent> &p_event, Vector<uint8_t> &r_data);
// An unknown tag or a buffer shorter than its type's form is refused with a
// warning; the event reference is then left as it was.
void decode_input_event(const Vector<uint8_t> &p_data, Ref<InputEvent> &r_event);

void encode_input_event_key(const Ref<InputEventKey> &p_event, Vector<uint8_t> &r_data);
void encode_input_event_mouse_button(const Ref<InputEventMouseButton> &p_event, Vector<uint8_t> &r_data);
void encode_input_event_mouse_motion(const Ref<InputEventMouseMotion> &p_event, Vector<uint8_t> &r_data);
void encode_input_event_joypad_button(const Ref<InputEventJoypadButton> &p_event, Vector<uint8_t> &r_data);
void encode_input_event_joypad_motion(const Ref<InputEventJoypadMotion> &p_event, Vector<uint8_t> &r_data);
void encode_input_event_gesture_pan(const Ref<InputEventPanGesture> &p_event, Vector<uint8_t> &r_data);
void encode_input_event_gesture_magnify(const Ref<InputEventMagnifyGesture> &p_event, Vector<uint8_t> &r_data);

// Each reads exactly its form's size; the caller has checked the tag and the length.
void decode_input_event_key(const Vector<uint8_t> &p_data, Ref<InputEventKey> &r_event);
void decode_input_event_mouse_button(const Vector<uint8_t> &p_data, Ref<InputEventMouseButton> &r_event);
void decode_input_event_mouse_motion(const Vector<uint8_t> &p_data, Ref<InputEventMouseMotion> &r_event);
void decode_input_event_joypad_button(const Vector<uint8_t> &p_data, Ref<InputEventJoypadButton> &r_event);
void decode_input_event_joypad_motion(const Vector<uint8_t> &p_data, Ref<InputEventJoypadMotion> &r_event);
void decode_input_event_gesture_pan(const Vector<uint8_t> &p_data, Ref<InputEventPanGesture> &r_event);
void decode_input_event_gesture_magnify(const Vector<uint8_t> &p_data, Ref<InputEventMagnifyGesture> &r_event);
