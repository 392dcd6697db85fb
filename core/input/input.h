#pragma once

// The input singleton: the held state of keys, buttons, axes and actions,
// event buffering and dispatch, and the joypads with their mappings.

#include "core/input/input_event.h"
#include "core/object/object.h"
#include "core/os/mutex.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/rb_map.h"
#include "core/templates/rb_set.h"
#include "core/variant/typed_array.h"

// Direction bits of a joypad hat.
enum class HatMask {
	CENTER = 0,
	UP = 1,
	RIGHT = 2,
	DOWN = 4,
	LEFT = 8,
};

class Input : public Object {
	GDCLASS(Input, Object);

	static Input *singleton;

public:
	typedef void (*EventDispatchFunc)(const Ref<InputEvent> &p_event);

	// Most events bound to one action that the action states can hold.
	static constexpr int MAX_EVENT = 32;

	enum JoyInputKind : int {
		KIND_BUTTON,
		KIND_AXIS,
		KIND_HAT,
		KIND_NONE,
	};

	enum JoyAxisRange : int {
		RANGE_NEGATIVE_HALF = -1,
		RANGE_FULL = 0,
		RANGE_POSITIVE_HALF = 1,
	};

	struct JoyBinding {
		JoyInputKind input_kind = KIND_NONE;
		int input_index = 0;
		JoyAxisRange input_range = RANGE_FULL;
		bool invert = false;
		HatMask hat_mask = HatMask::CENTER;
		JoyInputKind output_kind = KIND_NONE;
		int output_index = 0;
		JoyAxisRange output_range = RANGE_FULL;
	};

	struct JoyDeviceMapping {
		String guid;
		String name;
		Vector<JoyBinding> bindings;
	};

	struct JoyEvent {
		JoyInputKind kind = KIND_NONE;
		int index = -1;
		float value = 0;
	};

	// The driver's per-device interface.
	class JoypadFeatures {
	public:
		virtual ~JoypadFeatures() {}
		virtual bool has_joy_light() const { return false; }
		virtual void set_joy_light(const Color &p_color) {}
	};

	struct VibrationInfo {
		float weak_magnitude = 0;
		float strong_magnitude = 0;
		float duration = 0;
		uint64_t timestamp = 0;
	};

	// Reads one mapping line (GUID, name, output:input pairs). Damaged pairs
	// are reported and left out; false when the text is no mapping at all.
	// The controller driver reads its mappings with this too.
	static bool parse_mapping_string(const String &p_mapping, JoyDeviceMapping &r_mapping);

	enum MouseMode : int {
		MOUSE_MODE_VISIBLE,
		MOUSE_MODE_HIDDEN,
		MOUSE_MODE_CAPTURED,
		MOUSE_MODE_CONFINED,
		MOUSE_MODE_CONFINED_HIDDEN,
		MOUSE_MODE_MAX,
	};

	enum CursorShape : int {
		CURSOR_ARROW,
		CURSOR_IBEAM,
		CURSOR_POINTING_HAND,
		CURSOR_CROSS,
		CURSOR_WAIT,
		CURSOR_BUSY,
		CURSOR_DRAG,
		CURSOR_CAN_DROP,
		CURSOR_FORBIDDEN,
		CURSOR_VSIZE,
		CURSOR_HSIZE,
		CURSOR_BDIAGSIZE,
		CURSOR_FDIAGSIZE,
		CURSOR_MOVE,
		CURSOR_VSPLIT,
		CURSOR_HSPLIT,
		CURSOR_HELP,
		CURSOR_MAX
	};

	// Filled in by the display server; called without checks.
	static void (*set_mouse_mode_func)(MouseMode);
	static MouseMode (*get_mouse_mode_func)();
	static void (*set_mouse_mode_override_func)(MouseMode);
	static MouseMode (*get_mouse_mode_override_func)();
	static void (*set_mouse_mode_override_enabled_func)(bool);
	static bool (*is_mouse_mode_override_enabled_func)();
	static void (*warp_mouse_func)(const Vector2 &p_position);
	static CursorShape (*get_current_cursor_shape_func)();
	static void (*set_custom_mouse_cursor_func)(const Ref<Resource> &, CursorShape, const Vector2 &);

	static constexpr int JOYPADS_MAX = 16;
	static constexpr int JOY_HATS_MAX = 1;

private:
	mutable Mutex mutex;

	RBSet<Key> labels_held;
	RBSet<Key> physical_keys_held;
	RBSet<Key> keys_held;
	RBSet<int> joy_buttons_held;
	RBMap<int, float> joy_axes;
	Vector3 gravity;
	Vector3 accelerometer;
	Vector3 magnetometer;
	Vector3 gyroscope;
	Vector2 last_mouse_position;
	BitField<MouseButtonMask> button_mask = MouseButtonMask::NONE;

	bool legacy_just_pressed = false;
	bool input_disabled = false;

	struct ActionState {
		uint64_t press_physics_frame = UINT64_MAX;
		uint64_t press_process_frame = UINT64_MAX;
		uint64_t release_physics_frame = UINT64_MAX;
		uint64_t release_process_frame = UINT64_MAX;
		ObjectID press_event_id;
		ObjectID release_event_id;
		bool exact = true;
		bool script_held = false;
		float script_strength = 0.0f;

		struct DeviceState {
			bool held[MAX_EVENT] = { false };
			float strength[MAX_EVENT] = { 0.0f };
			float raw_strength[MAX_EVENT] = { 0.0f };
		};
		HashMap<int, DeviceState> device_states;

		struct ActionStateCache {
			bool held = false;
			float strength = 0.0f;
			float raw_strength = 0.0f;
		} cache;
	};
	HashMap<StringName, ActionState> action_states;

	bool use_accumulated_input = true;
	bool agile_flushing = false;

	List<Ref<InputEvent>> event_buffer;
	HashSet<Ref<InputEvent>> frame_events;
	uint64_t frame_events_stamp = UINT64_MAX;
	bool reported_double_parse = false;

	EventDispatchFunc event_dispatch_function = nullptr;

public:
	// Pointer velocity over a short window of motions.
	struct VelocityTrack {
		uint64_t last_tick_usec = 0;
		Vector2 velocity;
		Vector2 screen_velocity;
		Vector2 pending_motion;
		Vector2 pending_screen_motion;
		float pending_time = 0;
		float min_window = 0.1f;
		float max_gap = 3.0f;

		void update(const Vector2 &p_delta_p, const Vector2 &p_screen_delta_p);
		void reset();
		VelocityTrack();
	};

private:
	VelocityTrack mouse_velocity_tracker;
	HashMap<int, VelocityTrack> touch_velocity_trackers;

	CursorShape default_cursor_shape = CURSOR_ARROW;

	bool emulate_touch_from_mouse = false;
	bool emulate_mouse_from_touch = false;
	// The finger that drives the emulated mouse; -1 for none.
	int mouse_touch_index = -1;

	struct Joypad {
		StringName name;
		StringName guid;
		bool connected = false;
		bool known = false;
		bool button_states[(int)JoyButton::MAX] = { false };
		float axis_values[(int)JoyAxis::MAX] = { 0 };
		int mapping_index = -1;
		int hat_state = 0;
		Dictionary info;
		bool has_light = false;
		JoypadFeatures *features = nullptr;
	};
	HashMap<int, Joypad> joy_names;
	HashMap<int, VibrationInfo> vibrations;
	HashSet<uint32_t> ignored_devices;
	int fallback_mapping_index = -1;
	Vector<JoyDeviceMapping> controller_mappings;

	void _set_joypad_mapping(Joypad &p_js, int p_map_index);
	void _button_event(int p_device, JoyButton p_index, bool p_pressed);
	void _axis_event(int p_device, JoyAxis p_axis, float p_value);
	JoyEvent _get_mapped_button_event(const JoyDeviceMapping &p_mapping, JoyButton p_button);
	JoyEvent _get_mapped_axis_event(const JoyDeviceMapping &p_mapping, JoyAxis p_axis, float p_value, JoyAxisRange &r_range);
	void _get_mapped_hat_events(const JoyDeviceMapping &p_mapping, int p_hat, JoyEvent r_events[4]);
	void _load_controller_mappings();

	void _update_action_cache(const StringName &p_action_name, ActionState &r_action_state);
	// False when the event is refused (bound past the last slot).
	bool _record_action_states(const Ref<InputEvent> &p_event);
	void _parse_input_event_impl(const Ref<InputEvent> &p_event, bool p_is_emulated);
	void _dispatch(const Ref<InputEvent> &p_event);
	// The record of an action for a query; null for an unknown or untouched one.
	const ActionState *_query_state(const StringName &p_action, bool p_exact, bool &r_valid) const;

	static int _joy_key(int p_device, int p_index) { return p_index | (p_device << 20); }

protected:
	static void _bind_methods();
#ifndef DISABLE_DEPRECATED
	void _vibrate_handheld_bind_compat_91143(int p_duration_ms = 500);
	static void _bind_compatibility_methods();
#endif

public:
	static Input *get_singleton() { return singleton; }

	void vibrate_handheld(int p_duration_ms = 500, float p_amplitude = -1.0);
#ifdef TOOLS_ENABLED
	virtual void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const override;
#endif

	bool is_anything_pressed() const;
	bool is_anything_pressed_except_mouse() const;
	bool is_key_pressed(Key p_keycode) const;
	bool is_physical_key_pressed(Key p_keycode) const;
	bool is_key_label_pressed(Key p_keycode) const;
	bool is_mouse_button_pressed(MouseButton p_button) const;
	bool is_joy_button_pressed(int p_device, JoyButton p_button) const;
	float get_joy_axis(int p_device, JoyAxis p_axis) const;
	void set_joy_axis(int p_device, JoyAxis p_axis, float p_value);

	bool is_action_pressed(const StringName &p_action, bool p_exact = false) const;
	bool is_action_just_pressed(const StringName &p_action, bool p_exact = false) const;
	bool is_action_just_released(const StringName &p_action, bool p_exact = false) const;
	bool is_action_just_pressed_by_event(const StringName &p_action, const Ref<InputEvent> &p_event, bool p_exact = false) const;
	bool is_action_just_released_by_event(const StringName &p_action, const Ref<InputEvent> &p_event, bool p_exact = false) const;
	float get_action_strength(const StringName &p_action, bool p_exact = false) const;
	float get_action_raw_strength(const StringName &p_action, bool p_exact = false) const;

	float get_axis(const StringName &p_negative_action, const StringName &p_positive_action) const;
	Vector2 get_vector(const StringName &p_negative_x, const StringName &p_positive_x, const StringName &p_negative_y, const StringName &p_positive_y, float p_deadzone = -1.0f) const;

	void action_press(const StringName &p_action, float p_strength = 1.0f);
	void action_release(const StringName &p_action);
	void release_pressed_events();

	Vector3 get_gravity() const;
	Vector3 get_accelerometer() const;
	Vector3 get_magnetometer() const;
	Vector3 get_gyroscope() const;
	void set_gravity(const Vector3 &p_gravity);
	void set_accelerometer(const Vector3 &p_accel);
	void set_magnetometer(const Vector3 &p_magnetometer);
	void set_gyroscope(const Vector3 &p_gyroscope);

	Vector2 get_mouse_position() const { return last_mouse_position; }
	void set_mouse_position(const Vector2 &p_position) { last_mouse_position = p_position; }
	BitField<MouseButtonMask> get_mouse_button_mask() const { return button_mask; }
	Vector2 get_last_mouse_velocity();
	Vector2 get_last_mouse_screen_velocity();

	void set_disable_input(bool p_disable) { input_disabled = p_disable; }
	bool is_input_disabled() const { return input_disabled; }

	void parse_input_event(const Ref<InputEvent> &p_event);
	void flush_buffered_events();
	void flush_frame_parsed_events();
	void set_use_accumulated_input(bool p_enable) { use_accumulated_input = p_enable; }
	bool is_using_accumulated_input() const { return use_accumulated_input; }
	void set_agile_input_event_flushing(bool p_enable) { agile_flushing = p_enable; }
	bool is_agile_input_event_flushing() const { return agile_flushing; }
	void set_event_dispatch_function(EventDispatchFunc p_function) { event_dispatch_function = p_function; }

	void set_emulate_touch_from_mouse(bool p_emulate) { emulate_touch_from_mouse = p_emulate; }
	bool is_emulating_touch_from_mouse() const { return emulate_touch_from_mouse; }
	void set_emulate_mouse_from_touch(bool p_emulate) { emulate_mouse_from_touch = p_emulate; }
	bool is_emulating_mouse_from_touch() const { return emulate_mouse_from_touch; }
	void ensure_touch_mouse_raised();

	void set_mouse_mode(MouseMode p_mode);
	MouseMode get_mouse_mode() const;
	void set_mouse_mode_override(MouseMode p_mode);
	MouseMode get_mouse_mode_override() const;
	void set_mouse_mode_override_enabled(bool p_override_enabled);
	bool is_mouse_mode_override_enabled();
	void warp_mouse(const Vector2 &p_position);
	Point2 warp_mouse_motion(const Ref<InputEventMouseMotion> &p_motion, const Rect2 &p_rect);
	CursorShape get_default_cursor_shape() const { return default_cursor_shape; }
	void set_default_cursor_shape(CursorShape p_shape);
	CursorShape get_current_cursor_shape() const;
	void set_custom_mouse_cursor(const Ref<Resource> &p_cursor, CursorShape p_shape = CURSOR_ARROW, const Vector2 &p_hotspot = Vector2());

	void joy_connection_changed(int p_idx, bool p_connected, const String &p_name, const String &p_guid = "", const Dictionary &p_joypad_info = Dictionary());
	void joy_button(int p_device, JoyButton p_button, bool p_pressed);
	void joy_axis(int p_device, JoyAxis p_axis, float p_value);
	void joy_hat(int p_device, int p_hat_mask);
	void set_joy_features(int p_device, JoypadFeatures *p_features);
	int get_unused_joy_id();

	void parse_mapping(const String &p_mapping);
	void add_joy_mapping(const String &p_mapping, bool p_update_existing = false);
	void remove_joy_mapping(const String &p_guid);
	void set_fallback_mapping(const String &p_guid);
	int get_controller_mapping_count() const { return controller_mappings.size(); }
	const JoyDeviceMapping &get_controller_mapping(int p_index) const { return controller_mappings[p_index]; }

	bool is_joy_known(int p_device);
	String get_joy_name(int p_idx);
	String get_joy_guid(int p_device) const;
	Dictionary get_joy_info(int p_device) const;
	TypedArray<int> get_connected_joypads();
	bool should_ignore_device(int p_vendor_id, int p_product_id) const;

	void start_joy_vibration(int p_device, float p_weak_magnitude, float p_strong_magnitude, float p_duration = 0);
	void stop_joy_vibration(int p_device);
	uint64_t get_joy_vibration_timestamp(int p_device);
	Vector2 get_joy_vibration_strength(int p_device);
	float get_joy_vibration_duration(int p_device);
	void set_joy_light(int p_device, const Color &p_color);
	bool has_joy_light(int p_device) const;

	Input();
	~Input();
};

VARIANT_ENUM_CAST(Input::MouseMode);
VARIANT_ENUM_CAST(Input::CursorShape);
