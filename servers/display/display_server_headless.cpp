#include "servers/display/display_server_headless.h"

#include "core/input/input.h"
#include "servers/display/native_menu.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"

Vector<String> DisplayServerHeadless::get_rendering_drivers_func() {
	Vector<String> drivers;
	drivers.push_back("dummy");
	return drivers;
}

DisplayServer *DisplayServerHeadless::create_func(const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error) {
	r_error = OK;
	// Whatever driver was asked for, nothing is drawn on a GPU.
	RasterizerDummy::make_current();
	return memnew(DisplayServerHeadless());
}

TypedArray<Dictionary> DisplayServerHeadless::tts_get_voices() const {
	return TypedArray<Dictionary>();
}

void DisplayServerHeadless::_dispatch_input_events(const Ref<InputEvent> &p_event) {
	DisplayServerHeadless *ds = Object::cast_to<DisplayServerHeadless>(DisplayServer::get_singleton());
	if (ds) {
		ds->_dispatch_input_event(p_event);
	}
}

void DisplayServerHeadless::_dispatch_input_event(const Ref<InputEvent> &p_event) {
	if (input_event_callback.is_valid()) {
		input_event_callback.call(p_event);
	}
}

void DisplayServerHeadless::process_events() {
	Input *input = Input::get_singleton();
	if (input) {
		input->flush_buffered_events();
	}
}

DisplayServerHeadless::DisplayServerHeadless() {
	native_menu = memnew(NativeMenu);
	Input *input = Input::get_singleton();
	if (input) {
		input->set_event_dispatch_function(_dispatch_input_events);
	}
}

DisplayServerHeadless::~DisplayServerHeadless() {
	if (native_menu) {
		memdelete(native_menu);
		native_menu = nullptr;
	}
}
