#pragma once

// Input events. Only the MIDI event exists so far; the other kinds join it
// with the input layer.

#include "core/object/ref_counted.h"

class InputEvent : public RefCounted {
	int device = 0;

public:
	void set_device(int p_device) { device = p_device; }
	int get_device() const { return device; }
};

class InputEventMIDI : public InputEvent {
	int channel = 0;
	int message = 0;
	int pitch = 0;
	int velocity = 0;
	int instrument = 0;
	int pressure = 0;
	int controller_number = 0;
	int controller_value = 0;

public:
	void set_channel(int p_channel) { channel = p_channel; }
	int get_channel() const { return channel; }
	void set_message(int p_message) { message = p_message; }
	int get_message() const { return message; }
	void set_pitch(int p_pitch) { pitch = p_pitch; }
	int get_pitch() const { return pitch; }
	void set_velocity(int p_velocity) { velocity = p_velocity; }
	int get_velocity() const { return velocity; }
	void set_instrument(int p_instrument) { instrument = p_instrument; }
	int get_instrument() const { return instrument; }
	void set_pressure(int p_pressure) { pressure = p_pressure; }
	int get_pressure() const { return pressure; }
	void set_controller_number(int p_controller_number) { controller_number = p_controller_number; }
	int get_controller_number() const { return controller_number; }
	void set_controller_value(int p_controller_value) { controller_value = p_controller_value; }
	int get_controller_value() const { return controller_value; }
};
