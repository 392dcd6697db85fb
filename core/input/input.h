#pragma once

// The input singleton. So far it only takes events and hands each one at
// once to the installed dispatch function; held state, actions and buffering
// come with the input layer.

#include "core/input/input_event.h"

class Input {
	static Input *singleton;

public:
	typedef void (*EventDispatchFunc)(const Ref<InputEvent> &p_event);

private:
	EventDispatchFunc event_dispatch_function = nullptr;

public:
	static Input *get_singleton() { return singleton; }

	void parse_input_event(const Ref<InputEvent> &p_event);

	bool is_action_pressed(const StringName &p_action, bool p_exact = false) const;
	void action_release(const StringName &p_action);
	void set_event_dispatch_function(EventDispatchFunc p_function) { event_dispatch_function = p_function; }

	Input();
	~Input();
};
