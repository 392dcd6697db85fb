#include "core/input/input.h"

#include "core/error/error_macros.h"

Input *Input::singleton = nullptr;

void Input::parse_input_event(const Ref<InputEvent> &p_event) {
	if (unlikely(p_event.is_null())) {
		_err_print_error(__FUNCTION__, __FILE__, __LINE__, "Required object \"rp_event\" is null.");
		return;
	}
	if (event_dispatch_function) {
		event_dispatch_function(p_event);
	}
}

Input::Input() {
	singleton = this;
}

Input::~Input() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

bool Input::is_action_pressed(const StringName &p_action, bool p_exact) const {
	return false;
}

void Input::action_release(const StringName &p_action) {
}
