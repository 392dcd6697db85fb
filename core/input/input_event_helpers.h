#pragma once

// Helpers shared by the input event sources.

#include "core/string/ustring.h"

namespace input_event_helpers {

inline String bool_text(bool p_value) {
	return p_value ? "true" : "false";
}

// Writes the given outputs of an action match.
inline void write_match(bool p_pressed, float p_strength, float p_raw_strength, bool *r_pressed, float *r_strength, float *r_raw_strength) {
	if (r_pressed) {
		*r_pressed = p_pressed;
	}
	if (r_strength) {
		*r_strength = p_strength;
	}
	if (r_raw_strength) {
		*r_raw_strength = p_raw_strength;
	}
}

// A digital match: full strength while pressed.
inline void write_digital_match(bool p_pressed, bool *r_pressed, float *r_strength, float *r_raw_strength) {
	const float strength = p_pressed ? 1.0f : 0.0f;
	write_match(p_pressed, strength, strength, r_pressed, r_strength, r_raw_strength);
}

} // namespace input_event_helpers
