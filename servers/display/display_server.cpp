#include "servers/display/display_server.h"

#include "core/debugger/remote_debugger.h"

#include "core/input/input.h"
#include "core/object/message_queue.h"
#include "scene/resources/texture.h"
#include "servers/display/display_server_headless.h"

#include "servers/rendering_server.h"

DisplayServer *DisplayServer::singleton = nullptr;

// "headless" is the registry's first entry and stays the last one.
DisplayServer::DisplayServerCreate DisplayServer::server_create_functions[DisplayServer::MAX_SERVERS] = {
	{ "headless", &DisplayServerHeadless::create_func, &DisplayServerHeadless::get_rendering_drivers_func }
};
int DisplayServer::server_create_count = 1;

DisplayServer::RenderingDeviceCreationStatus DisplayServer::created_rendering_device = DisplayServer::RENDERING_DEVICE_UNKNOWN;
DisplayServer::RenderingDeviceCreationStatus DisplayServer::supported_rendering_device = DisplayServer::RENDERING_DEVICE_UNKNOWN;
DisplayServer::RenderingDeviceProbeFunction DisplayServer::rendering_device_probe = nullptr;

DisplayServer::AccessibilityMode DisplayServer::accessibility_mode = DisplayServer::ACCESSIBILITY_AUTO;
bool DisplayServer::window_early_clear_override_enabled = false;
Color DisplayServer::window_early_clear_override_color = Color(0, 0, 0, 0);

// Registry.

void DisplayServer::register_create_function(const char *p_name, CreateFunction p_function, GetRenderingDriversFunction p_get_drivers) {
	ERR_FAIL_COND(server_create_count == MAX_SERVERS);
	// Keep "headless" last: move it up one place and write over its old slot.
	server_create_functions[server_create_count] = server_create_functions[server_create_count - 1];
	server_create_functions[server_create_count - 1].name = p_name;
	server_create_functions[server_create_count - 1].create_function = p_function;
	server_create_functions[server_create_count - 1].get_rendering_drivers_function = p_get_drivers;
	server_create_count++;
}

int DisplayServer::get_create_function_count() {
	return server_create_count;
}

const char *DisplayServer::get_create_function_name(int p_index) {
	ERR_FAIL_INDEX_V(p_index, server_create_count, nullptr);
	return server_create_functions[p_index].name;
}

Vector<String> DisplayServer::get_create_function_rendering_drivers(int p_index) {
	ERR_FAIL_INDEX_V(p_index, server_create_count, Vector<String>());
	return server_create_functions[p_index].get_rendering_drivers_function();
}

DisplayServer *DisplayServer::create(int p_index, const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error) {
	ERR_FAIL_INDEX_V(p_index, server_create_count, nullptr);
	return server_create_functions[p_index].create_function(p_rendering_driver, p_mode, p_vsync_mode, p_flags, p_position, p_resolution, p_screen, p_context, p_parent_window, r_error);
}

// Rendering-device probes.

static bool _probe_rendering_device(DisplayServer::RenderingDeviceCreationStatus &r_cache, DisplayServer::RenderingDeviceProbeFunction p_probe) {
	if (r_cache == DisplayServer::RENDERING_DEVICE_SUCCESS) {
		return true;
	}
	if (r_cache == DisplayServer::RENDERING_DEVICE_FAILURE) {
		return false;
	}
	if (!p_probe) {
		// No GPU driver in this build: nothing can be created, and a context
		// failure is not cached.
		return false;
	}
	switch (p_probe()) {
		case DisplayServer::PROBE_DEVICE_CREATED:
			r_cache = DisplayServer::RENDERING_DEVICE_SUCCESS;
			return true;
		case DisplayServer::PROBE_DEVICE_FAILED:
			r_cache = DisplayServer::RENDERING_DEVICE_FAILURE;
			return false;
		case DisplayServer::PROBE_CONTEXT_FAILED:
		default:
			return false;
	}
}

bool DisplayServer::can_create_rendering_device() {
	if (singleton && singleton->get_name() == "headless") {
		return false;
	}
	return _probe_rendering_device(created_rendering_device, rendering_device_probe);
}

bool DisplayServer::is_rendering_device_supported() {
	return _probe_rendering_device(supported_rendering_device, rendering_device_probe);
}

// Early clear colour.

void DisplayServer::set_early_window_clear_color_override(bool p_enabled, Color p_color) {
	window_early_clear_override_enabled = p_enabled;
	window_early_clear_override_color = p_color;
}

bool DisplayServer::_get_window_early_clear_override(Color &r_color) {
	if (window_early_clear_override_enabled) {
		r_color = window_early_clear_override_color;
		return true;
	}
	if (RenderingServer::get_singleton()) {
		r_color = RenderingServer::get_singleton()->get_default_clear_color();
		return true;
	}
	return false;
}

// Screens.

int DisplayServer::_get_screen_index(int p_screen) const {
	switch (p_screen) {
		case SCREEN_WITH_MOUSE_FOCUS: {
			const Rect2i rect(mouse_get_position(), Size2i(1, 1));
			return get_screen_from_rect(rect);
		}
		case SCREEN_WITH_KEYBOARD_FOCUS:
			return get_keyboard_focus_screen();
		case SCREEN_PRIMARY:
			return get_primary_screen();
		case SCREEN_OF_MAIN_WINDOW:
			return window_get_current_screen(MAIN_WINDOW_ID);
		default:
			return p_screen;
	}
}

int DisplayServer::get_screen_from_rect(const Rect2 &p_rect) const {
	const Rect2i rect(p_rect);
	int best_screen = -1;
	int64_t best_area = 0;
	const int count = get_screen_count();
	for (int i = 0; i < count; i++) {
		const Rect2i screen(screen_get_position(i), screen_get_size(i));
		const Rect2i inter = screen.intersection(rect);
		const int64_t area = int64_t(inter.size.x) * int64_t(inter.size.y);
		if (area > best_area) {
			best_area = area;
			best_screen = i;
		}
	}
	return best_screen;
}

float DisplayServer::screen_get_max_scale() const {
	float scale = 1.0f;
	const int count = get_screen_count();
	for (int i = 0; i < count; i++) {
		scale = MAX(scale, screen_get_scale(i));
	}
	return scale;
}

bool DisplayServer::is_touchscreen_available() const {
	return Input::get_singleton() && Input::get_singleton()->is_emulating_touch_from_mouse();
}

// Clipboard built from the text and image queries.

bool DisplayServer::clipboard_has() const {
	return !clipboard_get().is_empty();
}

bool DisplayServer::clipboard_has_image() const {
	return clipboard_get_image().is_valid();
}

// Additional outputs.

void DisplayServer::register_additional_output(Object *p_output) {
	ERR_FAIL_NULL(p_output);
	const ObjectID id = p_output->get_instance_id();
	if (additional_outputs.find(id) < 0) {
		additional_outputs.push_back(id);
	}
}

void DisplayServer::unregister_additional_output(Object *p_output) {
	ERR_FAIL_NULL(p_output);
	additional_outputs.erase(p_output->get_instance_id());
}

// Speech callbacks.

PackedStringArray DisplayServer::tts_get_voices_for_language(const String &p_language) const {
	PackedStringArray ids;
	const TypedArray<Dictionary> voices = tts_get_voices();
	for (int i = 0; i < voices.size(); i++) {
		const Dictionary voice = voices[i];
		if (voice.has("id") && voice.has("language") && String(voice["language"]).begins_with(p_language)) {
			ids.push_back(voice["id"]);
		}
	}
	return ids;
}

void DisplayServer::tts_set_utterance_callback(TTSUtteranceEvent p_event, const Callable &p_callable) {
	ERR_FAIL_INDEX(p_event, DisplayServer::TTS_UTTERANCE_MAX);
	utterance_callback[p_event] = p_callable;
}

void DisplayServer::tts_post_utterance_event(TTSUtteranceEvent p_event, int64_t p_id, int p_pos) {
	ERR_FAIL_INDEX(p_event, DisplayServer::TTS_UTTERANCE_MAX);
	const Callable &callback = utterance_callback[p_event];
	if (!callback.is_valid()) {
		return;
	}
	if (p_event == TTS_UTTERANCE_BOUNDARY) {
		callback.call_deferred(p_pos, p_id);
	} else {
		callback.call_deferred(p_id);
	}
}

// Cursor images.

Ref<Image> DisplayServer::_get_cursor_image_from_resource(const Ref<Resource> &p_cursor, const Vector2 &p_hotspot) {
	Ref<Image> image;
	ERR_FAIL_COND_V_MSG(p_hotspot.x < 0 || p_hotspot.y < 0, image, "Hotspot outside cursor image.");

	Ref<Texture2D> texture = p_cursor;
	if (texture.is_valid()) {
		image = texture->get_image();
	} else {
		image = p_cursor;
	}
	ERR_FAIL_COND_V(image.is_null(), image);

	const Size2 size = image->get_size();
	ERR_FAIL_COND_V_MSG(p_hotspot.x > size.width || p_hotspot.y > size.height, Ref<Image>(), "Hotspot outside cursor image.");
	ERR_FAIL_COND_V_MSG(size.width > 256 || size.height > 256, Ref<Image>(), "Cursor image too big. Max supported size is 256x256.");

	if (image->is_compressed()) {
		// Decompress a copy: the caller's image stays as it is.
		Ref<Image> copy = image->duplicate(true);
		ERR_FAIL_COND_V_MSG(copy.is_null() || copy->decompress() != OK, Ref<Image>(), "Couldn't decompress VRAM-compressed custom mouse cursor image. Switch to a lossless compression mode in the Import dock.");
		return copy;
	}
	return image;
}

// Input hooks: the input layer reaches the display server through these.
// They stay installed when the display server goes away, so each one checks
// that a server still exists and otherwise answers neutrally.

static void _input_set_mouse_mode(Input::MouseMode p_mode) {
	if (DisplayServer *ds = DisplayServer::get_singleton()) {
		ds->mouse_set_mode(DisplayServer::MouseMode(p_mode));
	}
}

static Input::MouseMode _input_get_mouse_mode() {
	DisplayServer *ds = DisplayServer::get_singleton();
	return ds ? Input::MouseMode(ds->mouse_get_mode()) : Input::MOUSE_MODE_VISIBLE;
}

static void _input_set_mouse_mode_override(Input::MouseMode p_mode) {
	if (DisplayServer *ds = DisplayServer::get_singleton()) {
		ds->mouse_set_mode_override(DisplayServer::MouseMode(p_mode));
	}
}

static Input::MouseMode _input_get_mouse_mode_override() {
	DisplayServer *ds = DisplayServer::get_singleton();
	return ds ? Input::MouseMode(ds->mouse_get_mode_override()) : Input::MOUSE_MODE_VISIBLE;
}

static void _input_set_mouse_mode_override_enabled(bool p_override_enabled) {
	if (DisplayServer *ds = DisplayServer::get_singleton()) {
		ds->mouse_set_mode_override_enabled(p_override_enabled);
	}
}

static bool _input_is_mouse_mode_override_enabled() {
	DisplayServer *ds = DisplayServer::get_singleton();
	return ds && ds->mouse_is_mode_override_enabled();
}

static void _input_warp(const Vector2 &p_to_pos) {
	if (DisplayServer *ds = DisplayServer::get_singleton()) {
		// Truncation toward zero, as the integer conversion does.
		ds->warp_mouse(Point2i(int(p_to_pos.x), int(p_to_pos.y)));
	}
}

static Input::CursorShape _input_get_current_cursor_shape() {
	DisplayServer *ds = DisplayServer::get_singleton();
	return ds ? Input::CursorShape(ds->cursor_get_shape()) : Input::CURSOR_ARROW;
}

static void _input_set_custom_mouse_cursor_func(const Ref<Resource> &p_image, Input::CursorShape p_shape, const Vector2 &p_hotspot) {
	if (DisplayServer *ds = DisplayServer::get_singleton()) {
		ds->cursor_set_custom_image(p_image, DisplayServer::CursorShape(p_shape), p_hotspot);
	}
}

// The debugger's break loop keeps the windows alive through this.
static void _process_and_drop_events() {
	if (DisplayServer::get_singleton()) {
		DisplayServer::get_singleton()->force_process_and_drop_events();
	}
}

DisplayServer::DisplayServer() {
	singleton = this;
	Input::set_mouse_mode_func = _input_set_mouse_mode;
	Input::get_mouse_mode_func = _input_get_mouse_mode;
	Input::set_mouse_mode_override_func = _input_set_mouse_mode_override;
	Input::get_mouse_mode_override_func = _input_get_mouse_mode_override;
	Input::set_mouse_mode_override_enabled_func = _input_set_mouse_mode_override_enabled;
	Input::is_mouse_mode_override_enabled_func = _input_is_mouse_mode_override_enabled;
	Input::warp_mouse_func = _input_warp;
	Input::get_current_cursor_shape_func = _input_get_current_cursor_shape;
	Input::set_custom_mouse_cursor_func = _input_set_custom_mouse_cursor_func;
	RemoteDebugger::process_and_drop_window_events_func = _process_and_drop_events;
}

DisplayServer::~DisplayServer() {
	RemoteDebugger::process_and_drop_window_events_func = nullptr;
	singleton = nullptr;
}
