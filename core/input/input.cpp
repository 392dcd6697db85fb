#include "core/input/input.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/input/input_map.h"
#include "core/object/class_db.h"
#include "core/os/os.h"

Input *Input::singleton = nullptr;

void (*Input::set_mouse_mode_func)(Input::MouseMode) = nullptr;
Input::MouseMode (*Input::get_mouse_mode_func)() = nullptr;
void (*Input::set_mouse_mode_override_func)(Input::MouseMode) = nullptr;
Input::MouseMode (*Input::get_mouse_mode_override_func)() = nullptr;
void (*Input::set_mouse_mode_override_enabled_func)(bool) = nullptr;
bool (*Input::is_mouse_mode_override_enabled_func)() = nullptr;
void (*Input::warp_mouse_func)(const Vector2 &p_position) = nullptr;
Input::CursorShape (*Input::get_current_cursor_shape_func)() = nullptr;
void (*Input::set_custom_mouse_cursor_func)(const Ref<Resource> &, Input::CursorShape, const Vector2 &) = nullptr;

#define ERR_FAIL_UNKNOWN_ACTION_V(m_action, m_ret) \
	ERR_FAIL_COND_V_MSG(!InputMap::get_singleton() || !InputMap::get_singleton()->has_action(m_action), m_ret, InputMap::get_singleton() ? InputMap::get_singleton()->suggest_actions(m_action) : String("No input map."))

// Held state.

bool Input::is_anything_pressed() const {
	MutexLock lock(mutex);
	if (input_disabled) {
		return false;
	}
	if (!keys_held.is_empty() || !joy_buttons_held.is_empty() || !button_mask.is_empty()) {
		return true;
	}
	for (const KeyValue<StringName, ActionState> &E : action_states) {
		if (E.value.cache.held) {
			return true;
		}
	}
	return false;
}

bool Input::is_anything_pressed_except_mouse() const {
	MutexLock lock(mutex);
	if (input_disabled) {
		return false;
	}
	if (!keys_held.is_empty() || !joy_buttons_held.is_empty()) {
		return true;
	}
	for (const KeyValue<StringName, ActionState> &E : action_states) {
		if (E.value.cache.held) {
			return true;
		}
	}
	return false;
}

bool Input::is_key_pressed(Key p_keycode) const {
	MutexLock lock(mutex);
	return !input_disabled && keys_held.has(p_keycode);
}

bool Input::is_physical_key_pressed(Key p_keycode) const {
	MutexLock lock(mutex);
	return !input_disabled && physical_keys_held.has(p_keycode);
}

bool Input::is_key_label_pressed(Key p_keycode) const {
	MutexLock lock(mutex);
	return !input_disabled && labels_held.has(p_keycode);
}

bool Input::is_mouse_button_pressed(MouseButton p_button) const {
	MutexLock lock(mutex);
	if (input_disabled) {
		return false;
	}
	return (int64_t(button_mask) & int64_t(mouse_button_to_mask(p_button))) != 0;
}

bool Input::is_joy_button_pressed(int p_device, JoyButton p_button) const {
	MutexLock lock(mutex);
	return !input_disabled && joy_buttons_held.has(_joy_key(p_device, (int)p_button));
}

float Input::get_joy_axis(int p_device, JoyAxis p_axis) const {
	MutexLock lock(mutex);
	if (input_disabled) {
		return 0;
	}
	const RBMap<int, float>::Element *value = joy_axes.find(_joy_key(p_device, (int)p_axis));
	return value ? value->get() : 0.0f;
}

void Input::set_joy_axis(int p_device, JoyAxis p_axis, float p_value) {
	MutexLock lock(mutex);
	joy_axes[_joy_key(p_device, (int)p_axis)] = p_value;
}

// Action queries.

const Input::ActionState *Input::_query_state(const StringName &p_action, bool p_exact, bool &r_valid) const {
	r_valid = false;
	ERR_FAIL_UNKNOWN_ACTION_V(p_action, nullptr);
	r_valid = true;
	if (input_disabled) {
		return nullptr;
	}
	const ActionState *state = action_states.getptr(p_action);
	if (state == nullptr || (p_exact && !state->exact)) {
		return nullptr;
	}
	return state;
}

bool Input::is_action_pressed(const StringName &p_action, bool p_exact) const {
	bool valid;
	const ActionState *state = _query_state(p_action, p_exact, valid);
	return state && state->cache.held;
}

bool Input::is_action_just_pressed(const StringName &p_action, bool p_exact) const {
	bool valid;
	const ActionState *state = _query_state(p_action, p_exact, valid);
	if (state == nullptr) {
		return false;
	}
	const bool held = legacy_just_pressed ? state->cache.held : true;
	const Engine *engine = Engine::get_singleton();
	if (engine == nullptr) {
		return false;
	}
	if (engine->is_in_physics_frame()) {
		return held && state->press_physics_frame == engine->get_physics_frames();
	}
	return held && state->press_process_frame == engine->get_process_frames();
}

bool Input::is_action_just_released(const StringName &p_action, bool p_exact) const {
	bool valid;
	const ActionState *state = _query_state(p_action, p_exact, valid);
	if (state == nullptr) {
		return false;
	}
	const bool released = legacy_just_pressed ? !state->cache.held : true;
	const Engine *engine = Engine::get_singleton();
	if (engine == nullptr) {
		return false;
	}
	if (engine->is_in_physics_frame()) {
		return released && state->release_physics_frame == engine->get_physics_frames();
	}
	return released && state->release_process_frame == engine->get_process_frames();
}

bool Input::is_action_just_pressed_by_event(const StringName &p_action, const Ref<InputEvent> &p_event, bool p_exact) const {
	ERR_FAIL_UNKNOWN_ACTION_V(p_action, false);
	ERR_FAIL_COND_V_MSG(p_event.is_null(), false, "Required object \"rp_event\" is null.");
	const ActionState *state = action_states.getptr(p_action);
	return state && state->press_event_id == p_event->get_instance_id() && is_action_just_pressed(p_action, p_exact);
}

bool Input::is_action_just_released_by_event(const StringName &p_action, const Ref<InputEvent> &p_event, bool p_exact) const {
	ERR_FAIL_UNKNOWN_ACTION_V(p_action, false);
	ERR_FAIL_COND_V_MSG(p_event.is_null(), false, "Required object \"rp_event\" is null.");
	const ActionState *state = action_states.getptr(p_action);
	return state && state->release_event_id == p_event->get_instance_id() && is_action_just_released(p_action, p_exact);
}

float Input::get_action_strength(const StringName &p_action, bool p_exact) const {
	bool valid;
	const ActionState *state = _query_state(p_action, p_exact, valid);
	return state ? state->cache.strength : 0.0f;
}

float Input::get_action_raw_strength(const StringName &p_action, bool p_exact) const {
	bool valid;
	const ActionState *state = _query_state(p_action, p_exact, valid);
	return state ? state->cache.raw_strength : 0.0f;
}

float Input::get_axis(const StringName &p_negative_action, const StringName &p_positive_action) const {
	return get_action_strength(p_positive_action) - get_action_strength(p_negative_action);
}

Vector2 Input::get_vector(const StringName &p_negative_x, const StringName &p_positive_x, const StringName &p_negative_y, const StringName &p_positive_y, float p_deadzone) const {
	Vector2 vector = Vector2(
			get_action_raw_strength(p_positive_x) - get_action_raw_strength(p_negative_x),
			get_action_raw_strength(p_positive_y) - get_action_raw_strength(p_negative_y));

	float deadzone = p_deadzone;
	if (deadzone < 0.0f) {
		InputMap *map = InputMap::get_singleton();
		auto dz = [map](const StringName &p_action) { return map && map->has_action(p_action) ? map->action_get_deadzone(p_action) : 0.0f; };
		deadzone = (float)(0.25 * ((double)dz(p_positive_x) + dz(p_negative_x) + dz(p_positive_y) + dz(p_negative_y)));
	}

	const float length = vector.length();
	if (length <= deadzone) {
		return Vector2();
	} else if (length > 1.0f) {
		return vector / length;
	}
	// Rescale the length from deadzone..1 to 0..1, keeping the direction.
	return vector * (Math::inverse_lerp(deadzone, 1.0f, length) / length);
}

void Input::_update_action_cache(const StringName &p_action_name, ActionState &r_action_state) {
	r_action_state.cache = ActionState::ActionStateCache();
	InputMap *map = InputMap::get_singleton();
	const List<Ref<InputEvent>> *events = map ? map->action_get_events(p_action_name) : nullptr;
	// An action the map no longer has counts its recorded slots.
	const int count = events ? MIN(events->size() + 1, (int)MAX_EVENT) : (int)MAX_EVENT;
	for (const KeyValue<int, ActionState::DeviceState> &kv : r_action_state.device_states) {
		const ActionState::DeviceState &device_state = kv.value;
		for (int i = 0; i < count; i++) {
			r_action_state.cache.held = r_action_state.cache.held || device_state.held[i];
			r_action_state.cache.strength = MAX(r_action_state.cache.strength, device_state.strength[i]);
			r_action_state.cache.raw_strength = MAX(r_action_state.cache.raw_strength, device_state.raw_strength[i]);
		}
	}
	if (r_action_state.script_held) {
		r_action_state.cache.held = true;
		r_action_state.cache.strength = MAX(r_action_state.cache.strength, r_action_state.script_strength);
		r_action_state.cache.raw_strength = MAX(r_action_state.cache.raw_strength, r_action_state.script_strength);
	}
}

static uint64_t _physics_frames_next() {
	return Engine::get_singleton() ? Engine::get_singleton()->get_physics_frames() + 1 : 0;
}

static uint64_t _process_frames() {
	return Engine::get_singleton() ? Engine::get_singleton()->get_process_frames() : 0;
}

bool Input::_record_action_states(const Ref<InputEvent> &p_event) {
	InputMap *map = InputMap::get_singleton();
	if (map == nullptr) {
		return true;
	}
	for (const KeyValue<StringName, InputMap::Action> &E : map->get_action_map()) {
		const int event_index = map->event_get_index(p_event, E.key);
		if (event_index == -1) {
			continue;
		}
		ERR_FAIL_COND_V_MSG(event_index >= (int)MAX_EVENT, false, vformat("Input singleton does not support more than %d events assigned to an action.", MAX_EVENT));

		const int device_id = p_event->get_device();
		const bool is_pressed = p_event->is_action_pressed(E.key, true);
		ActionState &action_state = action_states[E.key];

		ActionState::DeviceState &device_state = action_state.device_states[device_id];
		device_state.held[event_index] = is_pressed;
		device_state.strength[event_index] = p_event->get_action_strength(E.key);
		device_state.raw_strength[event_index] = p_event->get_action_raw_strength(E.key);

		// An event that releases the action ends a script press too.
		if (!is_pressed) {
			action_state.script_held = false;
			action_state.script_strength = 0.0f;
		}
		action_state.exact = map->event_is_action(p_event, E.key, true);

		const bool was_held = action_state.cache.held;
		_update_action_cache(E.key, action_state);
		if (!was_held && action_state.cache.held) {
			action_state.press_event_id = p_event->get_instance_id();
			action_state.press_physics_frame = _physics_frames_next();
			action_state.press_process_frame = _process_frames();
		} else if (was_held && !action_state.cache.held) {
			action_state.release_event_id = p_event->get_instance_id();
			action_state.release_physics_frame = _physics_frames_next();
			action_state.release_process_frame = _process_frames();
		}
	}
	return true;
}

void Input::action_press(const StringName &p_action, float p_strength) {
	ERR_FAIL_COND_MSG(!InputMap::get_singleton() || !InputMap::get_singleton()->has_action(p_action), InputMap::get_singleton() ? InputMap::get_singleton()->suggest_actions(p_action) : String("No input map."));
	ActionState &action_state = action_states[p_action];
	if (!action_state.cache.held) {
		action_state.press_event_id = ObjectID();
		action_state.press_physics_frame = _physics_frames_next();
		action_state.press_process_frame = _process_frames();
	}
	action_state.exact = true;
	action_state.script_held = true;
	action_state.script_strength = CLAMP(p_strength, 0.0f, 1.0f);
	_update_action_cache(p_action, action_state);
}

void Input::action_release(const StringName &p_action) {
	ERR_FAIL_COND_MSG(!InputMap::get_singleton() || !InputMap::get_singleton()->has_action(p_action), InputMap::get_singleton() ? InputMap::get_singleton()->suggest_actions(p_action) : String("No input map."));
	ActionState &action_state = action_states[p_action];
	action_state.cache = ActionState::ActionStateCache();
	action_state.release_event_id = ObjectID();
	action_state.release_physics_frame = _physics_frames_next();
	action_state.release_process_frame = _process_frames();
	action_state.device_states.clear();
	action_state.exact = true;
	action_state.script_held = false;
	action_state.script_strength = 0.0f;
}

void Input::release_pressed_events() {
	flush_buffered_events();

	keys_held.clear();
	physical_keys_held.clear();
	labels_held.clear();
	joy_buttons_held.clear();
	joy_axes.clear();

	LocalVector<StringName> held;
	for (const KeyValue<StringName, ActionState> &E : action_states) {
		if (E.value.cache.held) {
			held.push_back(E.key);
		}
	}
	for (const StringName &action : held) {
		action_release(action);
	}
}

// Sensors.

Vector3 Input::get_gravity() const {
	MutexLock lock(mutex);
	return gravity;
}

Vector3 Input::get_accelerometer() const {
	MutexLock lock(mutex);
	return accelerometer;
}

Vector3 Input::get_magnetometer() const {
	MutexLock lock(mutex);
	return magnetometer;
}

Vector3 Input::get_gyroscope() const {
	MutexLock lock(mutex);
	return gyroscope;
}

void Input::set_gravity(const Vector3 &p_gravity) {
	MutexLock lock(mutex);
	gravity = p_gravity;
}

void Input::set_accelerometer(const Vector3 &p_accel) {
	MutexLock lock(mutex);
	accelerometer = p_accel;
}

void Input::set_magnetometer(const Vector3 &p_magnetometer) {
	MutexLock lock(mutex);
	magnetometer = p_magnetometer;
}

void Input::set_gyroscope(const Vector3 &p_gyroscope) {
	MutexLock lock(mutex);
	gyroscope = p_gyroscope;
}

// Pointer velocity.

static uint64_t _ticks_usec() {
	return OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
}

void Input::VelocityTrack::update(const Vector2 &p_delta_p, const Vector2 &p_screen_delta_p) {
	const uint64_t tick = _ticks_usec();
	const uint32_t tdiff = uint32_t(tick - last_tick_usec);
	const float delta_t = float(double(tdiff) / 1000000.0);
	last_tick_usec = tick;

	if (delta_t > max_gap) {
		// A long pause starts the estimate again.
		velocity = Vector2();
		screen_velocity = Vector2();
		pending_motion = p_delta_p;
		pending_screen_motion = p_screen_delta_p;
		pending_time = 0;
		return;
	}
	pending_motion += p_delta_p;
	pending_screen_motion += p_screen_delta_p;
	pending_time += delta_t;
	if (pending_time < min_window) {
		return;
	}
	velocity = pending_motion / pending_time;
	screen_velocity = pending_screen_motion / pending_time;
	pending_motion = Vector2();
	pending_screen_motion = Vector2();
	pending_time = 0;
}

void Input::VelocityTrack::reset() {
	last_tick_usec = _ticks_usec();
	velocity = Vector2();
	screen_velocity = Vector2();
	pending_motion = Vector2();
	pending_screen_motion = Vector2();
	pending_time = 0;
}

Input::VelocityTrack::VelocityTrack() {
	reset();
}

Vector2 Input::get_last_mouse_velocity() {
	mouse_velocity_tracker.update(Vector2(), Vector2());
	return mouse_velocity_tracker.velocity;
}

Vector2 Input::get_last_mouse_screen_velocity() {
	mouse_velocity_tracker.update(Vector2(), Vector2());
	return mouse_velocity_tracker.screen_velocity;
}

// Parsing and dispatch.

void Input::parse_input_event(const Ref<InputEvent> &p_event) {
	ERR_FAIL_COND_MSG(p_event.is_null(), "Required object \"rp_event\" is null.");
	MutexLock lock(mutex);

	const uint64_t frame = _process_frames();
	if (frame != frame_events_stamp) {
		frame_events.clear();
		frame_events_stamp = frame;
		frame_events.insert(p_event);
	} else if (frame_events.has(p_event)) {
		if (!reported_double_parse) {
			reported_double_parse = true;
			WARN_PRINT("An input event object is being parsed more than once in the same frame, which is unsafe.\nIf you are generating events in a script, you have to instantiate a new event instead of sending the same one more than once, unless the original one was sent on an earlier frame.\nYou can call duplicate() on the event to get a new instance with identical values.");
		}
	} else {
		frame_events.insert(p_event);
	}

	if (use_accumulated_input) {
		if (event_buffer.is_empty() || !event_buffer.back()->get()->accumulate(p_event)) {
			event_buffer.push_back(p_event);
		}
	} else if (agile_flushing) {
		event_buffer.push_back(p_event);
	} else {
		_parse_input_event_impl(p_event, false);
	}
}

void Input::flush_buffered_events() {
	MutexLock lock(mutex);
	while (event_buffer.front()) {
		// Taken off first: a handler may append more, which this flush also runs.
		const Ref<InputEvent> event = event_buffer.front()->get();
		event_buffer.pop_front();
		_parse_input_event_impl(event, false);
	}
}

void Input::flush_frame_parsed_events() {
	MutexLock lock(mutex);
	frame_events.clear();
}

void Input::_dispatch(const Ref<InputEvent> &p_event) {
	if (event_dispatch_function == nullptr) {
		return;
	}
	// Handlers may query the state and parse new events.
	mutex.unlock();
	event_dispatch_function(p_event);
	mutex.lock();
}

void Input::_parse_input_event_impl(const Ref<InputEvent> &p_event, bool p_is_emulated) {
	if (const InputEventKey *k = Object::cast_to<InputEventKey>(p_event.ptr())) {
		if (!k->is_echo()) {
			const bool down = k->is_pressed();
			auto update = [down](RBSet<Key> &r_set, Key p_key) {
				if (p_key == Key::NONE) {
					return;
				}
				if (down) {
					r_set.insert(p_key);
				} else {
					r_set.erase(p_key);
				}
			};
			update(keys_held, k->get_keycode());
			update(physical_keys_held, k->get_physical_keycode());
			update(labels_held, k->get_key_label());
		}
	} else if (const InputEventMouseButton *mb = Object::cast_to<InputEventMouseButton>(p_event.ptr())) {
		const int64_t bit = int64_t(mouse_button_to_mask(mb->get_button_index()));
		const int64_t mask = mb->is_pressed() ? (int64_t(button_mask) | bit) : (int64_t(button_mask) & ~bit);
		button_mask = BitField<MouseButtonMask>(MouseButtonMask(mask));
		if (mb->get_global_position() != last_mouse_position) {
			last_mouse_position = mb->get_global_position();
		}
		if (event_dispatch_function && emulate_touch_from_mouse && !p_is_emulated && mb->get_button_index() == MouseButton::LEFT) {
			// Dispatched only; the touch changes no held state.
			Ref<InputEventScreenTouch> touch_event;
			touch_event.instantiate();
			touch_event->set_pressed(mb->is_pressed());
			touch_event->set_canceled(mb->is_canceled());
			touch_event->set_position(mb->get_position());
			touch_event->set_double_tap(mb->is_double_click());
			touch_event->set_window_id(mb->get_window_id());
			touch_event->set_index(0);
			touch_event->set_device(InputEvent::DEVICE_ID_EMULATION);
			_dispatch(touch_event);
		}
	} else if (const InputEventMouseMotion *mm = Object::cast_to<InputEventMouseMotion>(p_event.ptr())) {
		if (mm->get_global_position() != last_mouse_position) {
			last_mouse_position = mm->get_global_position();
		}
		mouse_velocity_tracker.update(mm->get_relative(), mm->get_relative_screen_position());
		if (event_dispatch_function && emulate_touch_from_mouse && !p_is_emulated && (int64_t(mm->get_button_mask()) & int64_t(MouseButtonMask::LEFT))) {
			Ref<InputEventScreenDrag> drag_event;
			drag_event.instantiate();
			drag_event->set_position(mm->get_global_position());
			drag_event->set_relative(mm->get_relative());
			drag_event->set_relative_screen_position(mm->get_relative_screen_position());
			drag_event->set_tilt(mm->get_tilt());
			drag_event->set_pen_inverted(mm->get_pen_inverted());
			drag_event->set_pressure(mm->get_pressure());
			drag_event->set_velocity(get_last_mouse_velocity());
			drag_event->set_screen_velocity(get_last_mouse_screen_velocity());
			drag_event->set_index(0);
			drag_event->set_device(InputEvent::DEVICE_ID_EMULATION);
			_dispatch(drag_event);
		}
	} else if (const InputEventScreenTouch *st = Object::cast_to<InputEventScreenTouch>(p_event.ptr())) {
		if (st->is_pressed()) {
			touch_velocity_trackers[st->get_index()].reset();
		} else {
			touch_velocity_trackers.erase(st->get_index());
		}
		if (emulate_mouse_from_touch) {
			bool translate = false;
			if (st->is_pressed()) {
				if (mouse_touch_index == -1) {
					translate = true;
					mouse_touch_index = st->get_index();
				}
			} else if (st->get_index() == mouse_touch_index) {
				translate = true;
				mouse_touch_index = -1;
			}
			if (translate) {
				Ref<InputEventMouseButton> button_event;
				button_event.instantiate();
				button_event->set_device(InputEvent::DEVICE_ID_EMULATION);
				button_event->set_position(st->get_position());
				button_event->set_global_position(st->get_position());
				button_event->set_pressed(st->is_pressed());
				button_event->set_canceled(st->is_canceled());
				button_event->set_button_index(MouseButton::LEFT);
				button_event->set_double_click(st->is_double_tap());
				button_event->set_window_id(st->get_window_id());
				const int64_t left = int64_t(MouseButtonMask::LEFT);
				const int64_t mask = st->is_pressed() ? (int64_t(button_mask) | left) : (int64_t(button_mask) & ~left);
				button_event->set_button_mask(BitField<MouseButtonMask>(MouseButtonMask(mask)));
				_parse_input_event_impl(button_event, true);
			}
		}
	} else if (InputEventScreenDrag *sd = Object::cast_to<InputEventScreenDrag>(p_event.ptr())) {
		VelocityTrack &track = touch_velocity_trackers[sd->get_index()];
		track.update(sd->get_relative(), sd->get_relative_screen_position());
		sd->set_velocity(track.velocity);
		sd->set_screen_velocity(track.screen_velocity);
		if (emulate_mouse_from_touch && sd->get_index() == mouse_touch_index) {
			Ref<InputEventMouseMotion> motion_event;
			motion_event.instantiate();
			motion_event->set_device(InputEvent::DEVICE_ID_EMULATION);
			motion_event->set_tilt(sd->get_tilt());
			motion_event->set_pen_inverted(sd->get_pen_inverted());
			motion_event->set_pressure(sd->get_pressure());
			motion_event->set_position(sd->get_position());
			motion_event->set_global_position(sd->get_position());
			motion_event->set_relative(sd->get_relative());
			motion_event->set_relative_screen_position(sd->get_relative_screen_position());
			motion_event->set_velocity(sd->get_velocity());
			motion_event->set_screen_velocity(sd->get_screen_velocity());
			motion_event->set_button_mask(button_mask);
			motion_event->set_window_id(sd->get_window_id());
			_parse_input_event_impl(motion_event, true);
		}
	} else if (const InputEventJoypadButton *jb = Object::cast_to<InputEventJoypadButton>(p_event.ptr())) {
		const int key = _joy_key(jb->get_device(), (int)jb->get_button_index());
		if (jb->is_pressed()) {
			joy_buttons_held.insert(key);
		} else {
			joy_buttons_held.erase(key);
		}
	} else if (const InputEventJoypadMotion *jm = Object::cast_to<InputEventJoypadMotion>(p_event.ptr())) {
		joy_axes[_joy_key(jm->get_device(), (int)jm->get_axis())] = jm->get_axis_value();
	} else if (Object::cast_to<InputEventGesture>(p_event.ptr())) {
		_dispatch(p_event);
	}

	if (!_record_action_states(p_event)) {
		return;
	}
	_dispatch(p_event);
}

void Input::ensure_touch_mouse_raised() {
	MutexLock lock(mutex);
	if (mouse_touch_index == -1) {
		return;
	}
	mouse_touch_index = -1;

	Ref<InputEventMouseButton> button_event;
	button_event.instantiate();
	button_event->set_device(InputEvent::DEVICE_ID_EMULATION);
	button_event->set_position(last_mouse_position);
	button_event->set_global_position(last_mouse_position);
	button_event->set_pressed(false);
	button_event->set_button_index(MouseButton::LEFT);
	button_event->set_button_mask(BitField<MouseButtonMask>(MouseButtonMask(int64_t(button_mask) & ~int64_t(MouseButtonMask::LEFT))));
	_parse_input_event_impl(button_event, true);
}

// Mouse modes and cursors, through the display server's hooks.

void Input::set_mouse_mode(MouseMode p_mode) {
	ERR_FAIL_INDEX(p_mode, MouseMode::MOUSE_MODE_MAX);
	set_mouse_mode_func(p_mode);
}

Input::MouseMode Input::get_mouse_mode() const {
	return get_mouse_mode_func();
}

void Input::set_mouse_mode_override(MouseMode p_mode) {
	ERR_FAIL_INDEX(p_mode, MouseMode::MOUSE_MODE_MAX);
	set_mouse_mode_override_func(p_mode);
}

Input::MouseMode Input::get_mouse_mode_override() const {
	return get_mouse_mode_override_func();
}

void Input::set_mouse_mode_override_enabled(bool p_override_enabled) {
	set_mouse_mode_override_enabled_func(p_override_enabled);
}

bool Input::is_mouse_mode_override_enabled() {
	return is_mouse_mode_override_enabled_func();
}

void Input::warp_mouse(const Vector2 &p_position) {
	warp_mouse_func(p_position);
}

Point2 Input::warp_mouse_motion(const Ref<InputEventMouseMotion> &p_motion, const Rect2 &p_rect) {
	// A jump of more than half the rectangle is the wrap of an earlier warp.
	const Point2 rel_sign(p_motion->get_relative().x >= 0.0f ? 1 : -1, p_motion->get_relative().y >= 0.0 ? 1 : -1);
	const Size2 warp_margin = p_rect.size * 0.5f;
	const Point2 rel_warped(
			Math::fmod(p_motion->get_relative().x + rel_sign.x * warp_margin.x, p_rect.size.x) - rel_sign.x * warp_margin.x,
			Math::fmod(p_motion->get_relative().y + rel_sign.y * warp_margin.y, p_rect.size.y) - rel_sign.y * warp_margin.y);

	const Point2 pos_local = p_motion->get_global_position() - p_rect.position;
	const Point2 pos_warped(Math::fposmod(pos_local.x, p_rect.size.x), Math::fposmod(pos_local.y, p_rect.size.y));
	if (pos_warped != pos_local) {
		warp_mouse(pos_warped + p_rect.position);
	}
	return rel_warped;
}

void Input::set_default_cursor_shape(CursorShape p_shape) {
	if (default_cursor_shape == p_shape) {
		return;
	}
	default_cursor_shape = p_shape;
	// A motion at the same place lets the viewport under the pointer choose again.
	Ref<InputEventMouseMotion> mm;
	mm.instantiate();
	mm->set_position(last_mouse_position);
	mm->set_global_position(last_mouse_position);
	mm->set_device(-2);
	parse_input_event(mm);
}

Input::CursorShape Input::get_current_cursor_shape() const {
	return get_current_cursor_shape_func();
}

void Input::set_custom_mouse_cursor(const Ref<Resource> &p_cursor, CursorShape p_shape, const Vector2 &p_hotspot) {
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		return;
	}
	ERR_FAIL_INDEX(p_shape, CursorShape::CURSOR_MAX);
	set_custom_mouse_cursor_func(p_cursor, p_shape, p_hotspot);
}

void Input::vibrate_handheld(int p_duration_ms, float p_amplitude) {
	// The OS layer takes the request; handhelds only.
}

#ifndef DISABLE_DEPRECATED
void Input::_vibrate_handheld_bind_compat_91143(int p_duration_ms) {
	vibrate_handheld(p_duration_ms, -1.0);
}

void Input::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_method(D_METHOD("vibrate_handheld", "duration_ms"), &Input::_vibrate_handheld_bind_compat_91143, DEFVAL(500));
}
#endif

#ifdef TOOLS_ENABLED
void Input::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	const String pf = p_function;
	const bool first_is_action = p_idx == 0 && (pf == "is_action_pressed" || pf == "action_press" || pf == "action_release" || pf == "is_action_just_pressed" || pf == "is_action_just_released" || pf == "get_action_strength" || pf == "get_action_raw_strength");
	const bool axis_action = pf == "get_axis" && p_idx < 2;
	const bool vector_action = pf == "get_vector" && p_idx < 4;
	if ((first_is_action || axis_action || vector_action) && ProjectSettings::get_singleton()) {
		List<PropertyInfo> pinfo;
		ProjectSettings::get_singleton()->get_property_list(&pinfo);
		for (const PropertyInfo &pi : pinfo) {
			if (pi.name.begins_with("input/")) {
				r_options->push_back(pi.name.substr(pi.name.find_char('/') + 1).quote());
			}
		}
	}
	Object::get_argument_options(p_function, p_idx, r_options);
}
#endif

void Input::_bind_methods() {
	ClassDB::bind_method(D_METHOD("is_anything_pressed"), &Input::is_anything_pressed);
	ClassDB::bind_method(D_METHOD("is_key_pressed", "keycode"), &Input::is_key_pressed);
	ClassDB::bind_method(D_METHOD("is_physical_key_pressed", "keycode"), &Input::is_physical_key_pressed);
	ClassDB::bind_method(D_METHOD("is_key_label_pressed", "keycode"), &Input::is_key_label_pressed);
	ClassDB::bind_method(D_METHOD("is_mouse_button_pressed", "button"), &Input::is_mouse_button_pressed);
	ClassDB::bind_method(D_METHOD("is_joy_button_pressed", "device", "button"), &Input::is_joy_button_pressed);
	ClassDB::bind_method(D_METHOD("is_action_pressed", "action", "exact_match"), &Input::is_action_pressed, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("is_action_just_pressed", "action", "exact_match"), &Input::is_action_just_pressed, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("is_action_just_released", "action", "exact_match"), &Input::is_action_just_released, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("is_action_just_pressed_by_event", "action", "event", "exact_match"), &Input::is_action_just_pressed_by_event, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("is_action_just_released_by_event", "action", "event", "exact_match"), &Input::is_action_just_released_by_event, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_action_strength", "action", "exact_match"), &Input::get_action_strength, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_action_raw_strength", "action", "exact_match"), &Input::get_action_raw_strength, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_axis", "negative_action", "positive_action"), &Input::get_axis);
	ClassDB::bind_method(D_METHOD("get_vector", "negative_x", "positive_x", "negative_y", "positive_y", "deadzone"), &Input::get_vector, DEFVAL(-1.0f));
	ClassDB::bind_method(D_METHOD("add_joy_mapping", "mapping", "update_existing"), &Input::add_joy_mapping, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("remove_joy_mapping", "guid"), &Input::remove_joy_mapping);
	ClassDB::bind_method(D_METHOD("is_joy_known", "device"), &Input::is_joy_known);
	ClassDB::bind_method(D_METHOD("get_joy_axis", "device", "axis"), &Input::get_joy_axis);
	ClassDB::bind_method(D_METHOD("get_joy_name", "device"), &Input::get_joy_name);
	ClassDB::bind_method(D_METHOD("get_joy_guid", "device"), &Input::get_joy_guid);
	ClassDB::bind_method(D_METHOD("get_joy_info", "device"), &Input::get_joy_info);
	ClassDB::bind_method(D_METHOD("should_ignore_device", "vendor_id", "product_id"), &Input::should_ignore_device);
	ClassDB::bind_method(D_METHOD("get_connected_joypads"), &Input::get_connected_joypads);
	ClassDB::bind_method(D_METHOD("get_joy_vibration_strength", "device"), &Input::get_joy_vibration_strength);
	ClassDB::bind_method(D_METHOD("get_joy_vibration_duration", "device"), &Input::get_joy_vibration_duration);
	ClassDB::bind_method(D_METHOD("start_joy_vibration", "device", "weak_magnitude", "strong_magnitude", "duration"), &Input::start_joy_vibration, DEFVAL(0));
	ClassDB::bind_method(D_METHOD("stop_joy_vibration", "device"), &Input::stop_joy_vibration);
	ClassDB::bind_method(D_METHOD("vibrate_handheld", "duration_ms", "amplitude"), &Input::vibrate_handheld, DEFVAL(500), DEFVAL(-1.0));
	ClassDB::bind_method(D_METHOD("get_gravity"), &Input::get_gravity);
	ClassDB::bind_method(D_METHOD("get_accelerometer"), &Input::get_accelerometer);
	ClassDB::bind_method(D_METHOD("get_magnetometer"), &Input::get_magnetometer);
	ClassDB::bind_method(D_METHOD("get_gyroscope"), &Input::get_gyroscope);
	ClassDB::bind_method(D_METHOD("set_gravity", "value"), &Input::set_gravity);
	ClassDB::bind_method(D_METHOD("set_accelerometer", "value"), &Input::set_accelerometer);
	ClassDB::bind_method(D_METHOD("set_magnetometer", "value"), &Input::set_magnetometer);
	ClassDB::bind_method(D_METHOD("set_gyroscope", "value"), &Input::set_gyroscope);
	ClassDB::bind_method(D_METHOD("set_joy_light", "device", "color"), &Input::set_joy_light);
	ClassDB::bind_method(D_METHOD("has_joy_light", "device"), &Input::has_joy_light);
	ClassDB::bind_method(D_METHOD("get_last_mouse_velocity"), &Input::get_last_mouse_velocity);
	ClassDB::bind_method(D_METHOD("get_last_mouse_screen_velocity"), &Input::get_last_mouse_screen_velocity);
	ClassDB::bind_method(D_METHOD("get_mouse_button_mask"), &Input::get_mouse_button_mask);
	ClassDB::bind_method(D_METHOD("set_mouse_mode", "mode"), &Input::set_mouse_mode);
	ClassDB::bind_method(D_METHOD("get_mouse_mode"), &Input::get_mouse_mode);
	ClassDB::bind_method(D_METHOD("warp_mouse", "position"), &Input::warp_mouse);
	ClassDB::bind_method(D_METHOD("action_press", "action", "strength"), &Input::action_press, DEFVAL(1.0f));
	ClassDB::bind_method(D_METHOD("action_release", "action"), &Input::action_release);
	ClassDB::bind_method(D_METHOD("set_default_cursor_shape", "shape"), &Input::set_default_cursor_shape, DEFVAL(CURSOR_ARROW));
	ClassDB::bind_method(D_METHOD("get_current_cursor_shape"), &Input::get_current_cursor_shape);
	ClassDB::bind_method(D_METHOD("set_custom_mouse_cursor", "image", "shape", "hotspot"), &Input::set_custom_mouse_cursor, DEFVAL(CURSOR_ARROW), DEFVAL(Vector2()));
	ClassDB::bind_method(D_METHOD("parse_input_event", "event"), &Input::parse_input_event);
	ClassDB::bind_method(D_METHOD("set_use_accumulated_input", "enable"), &Input::set_use_accumulated_input);
	ClassDB::bind_method(D_METHOD("is_using_accumulated_input"), &Input::is_using_accumulated_input);
	ClassDB::bind_method(D_METHOD("flush_buffered_events"), &Input::flush_buffered_events);
	ClassDB::bind_method(D_METHOD("set_emulate_mouse_from_touch", "enable"), &Input::set_emulate_mouse_from_touch);
	ClassDB::bind_method(D_METHOD("is_emulating_mouse_from_touch"), &Input::is_emulating_mouse_from_touch);
	ClassDB::bind_method(D_METHOD("set_emulate_touch_from_mouse", "enable"), &Input::set_emulate_touch_from_mouse);
	ClassDB::bind_method(D_METHOD("is_emulating_touch_from_mouse"), &Input::is_emulating_touch_from_mouse);

	ADD_PROPERTY(PropertyInfo(Variant::INT, "mouse_mode"), "set_mouse_mode", "get_mouse_mode");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "use_accumulated_input"), "set_use_accumulated_input", "is_using_accumulated_input");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "emulate_mouse_from_touch"), "set_emulate_mouse_from_touch", "is_emulating_mouse_from_touch");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "emulate_touch_from_mouse"), "set_emulate_touch_from_mouse", "is_emulating_touch_from_mouse");

	BIND_ENUM_CONSTANT(MOUSE_MODE_VISIBLE);
	BIND_ENUM_CONSTANT(MOUSE_MODE_HIDDEN);
	BIND_ENUM_CONSTANT(MOUSE_MODE_CAPTURED);
	BIND_ENUM_CONSTANT(MOUSE_MODE_CONFINED);
	BIND_ENUM_CONSTANT(MOUSE_MODE_CONFINED_HIDDEN);
	BIND_ENUM_CONSTANT(MOUSE_MODE_MAX);

	BIND_ENUM_CONSTANT(CURSOR_ARROW);
	BIND_ENUM_CONSTANT(CURSOR_IBEAM);
	BIND_ENUM_CONSTANT(CURSOR_POINTING_HAND);
	BIND_ENUM_CONSTANT(CURSOR_CROSS);
	BIND_ENUM_CONSTANT(CURSOR_WAIT);
	BIND_ENUM_CONSTANT(CURSOR_BUSY);
	BIND_ENUM_CONSTANT(CURSOR_DRAG);
	BIND_ENUM_CONSTANT(CURSOR_CAN_DROP);
	BIND_ENUM_CONSTANT(CURSOR_FORBIDDEN);
	BIND_ENUM_CONSTANT(CURSOR_VSIZE);
	BIND_ENUM_CONSTANT(CURSOR_HSIZE);
	BIND_ENUM_CONSTANT(CURSOR_BDIAGSIZE);
	BIND_ENUM_CONSTANT(CURSOR_FDIAGSIZE);
	BIND_ENUM_CONSTANT(CURSOR_MOVE);
	BIND_ENUM_CONSTANT(CURSOR_VSPLIT);
	BIND_ENUM_CONSTANT(CURSOR_HSPLIT);
	BIND_ENUM_CONSTANT(CURSOR_HELP);

	ADD_SIGNAL(MethodInfo("joy_connection_changed", PropertyInfo(Variant::INT, "device"), PropertyInfo(Variant::BOOL, "connected")));
}

Input::Input() {
	singleton = this;

	_load_controller_mappings();

	if (ProjectSettings::get_singleton()) {
		legacy_just_pressed = GLOBAL_DEF("input_devices/compatibility/legacy_just_pressed_behavior", false);
		if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
			legacy_just_pressed = false;
		}
		// Declared for the project; this program does not read them.
		GLOBAL_DEF_RST_BASIC("input_devices/sensors/enable_accelerometer", false);
		GLOBAL_DEF_RST_BASIC("input_devices/sensors/enable_gravity", false);
		GLOBAL_DEF_RST_BASIC("input_devices/sensors/enable_gyroscope", false);
		GLOBAL_DEF_RST_BASIC("input_devices/sensors/enable_magnetometer", false);
	}
}

Input::~Input() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
