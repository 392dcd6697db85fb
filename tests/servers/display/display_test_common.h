#pragma once

// Test helpers for the display server: a back end that implements only what
// every back end must, with screens the test lays out, and records what the
// base class calls on it.

#include "servers/display/display_server.h"

#include "core/object/class_db.h"
#include "servers/display/native_menu.h"

#include <vector>

inline void register_display_classes() {
	ClassDB::register_abstract_class<DisplayServer>();
	ClassDB::register_class<NativeMenu>();
}

class TestDisplayServer : public DisplayServer {
	GDCLASS(TestDisplayServer, DisplayServer)

public:
	std::vector<Rect2i> screens;
	float scale = 1.0f;
	int primary = 0;
	int current_screen = 0;
	Point2i mouse_position;
	Point2i last_warp = Point2i(-1000, -1000);
	int warp_count = 0;
	String clipboard;
	bool clipboard_overridden = false;
	TypedArray<Dictionary> voices;
	bool voices_overridden = false;
	WindowID file_dialog_parent = -100;

	Error file_dialog_show(const String &p_title, const String &p_current_directory, const String &p_filename, bool p_show_hidden, FileDialogMode p_mode, const Vector<String> &p_filters, const Callable &p_callback, WindowID p_parent_window_id = MAIN_WINDOW_ID) override {
		file_dialog_parent = p_parent_window_id;
		return OK;
	}

	static Ref<Image> cursor_image(const Ref<Resource> &p_cursor, const Vector2 &p_hotspot) {
		return _get_cursor_image_from_resource(p_cursor, p_hotspot);
	}
	bool early_clear(Color &r_color) { return _get_window_early_clear_override(r_color); }
	int screen_index(int p_screen) const { return _get_screen_index(p_screen); }
	void set_accessibility_driver(AccessibilityDriver *p_driver) { accessibility_driver = p_driver; }

	bool has_feature(Feature p_feature) const override { return false; }
	String get_name() const override { return "test"; }

	int get_screen_count() const override { return int(screens.size()); }
	int get_primary_screen() const override { return primary; }
	Point2i screen_get_position(int p_screen = SCREEN_OF_MAIN_WINDOW) const override {
		p_screen = _get_screen_index(p_screen);
		return p_screen >= 0 && p_screen < int(screens.size()) ? screens[p_screen].position : Point2i();
	}
	Size2i screen_get_size(int p_screen = SCREEN_OF_MAIN_WINDOW) const override {
		p_screen = _get_screen_index(p_screen);
		return p_screen >= 0 && p_screen < int(screens.size()) ? screens[p_screen].size : Size2i();
	}
	Rect2i screen_get_usable_rect(int p_screen = SCREEN_OF_MAIN_WINDOW) const override { return Rect2i(screen_get_position(p_screen), screen_get_size(p_screen)); }
	int screen_get_dpi(int p_screen = SCREEN_OF_MAIN_WINDOW) const override { return 72; }
	float screen_get_scale(int p_screen = SCREEN_OF_MAIN_WINDOW) const override { return scale; }
	float screen_get_refresh_rate(int p_screen = SCREEN_OF_MAIN_WINDOW) const override { return 60; }
	Point2i mouse_get_position() const override { return mouse_position; }
	void warp_mouse(const Point2i &p_position) override {
		last_warp = p_position;
		warp_count++;
	}
	String clipboard_get() const override {
		if (clipboard_overridden) {
			return clipboard;
		}
		return DisplayServer::clipboard_get();
	}
	TypedArray<Dictionary> tts_get_voices() const override {
		if (voices_overridden) {
			return voices;
		}
		return DisplayServer::tts_get_voices();
	}

	Vector<DisplayServer::WindowID> get_window_list() const override { return Vector<DisplayServer::WindowID>(); }
	WindowID get_window_at_screen_position(const Point2i &p_position) const override { return MAIN_WINDOW_ID; }
	void window_attach_instance_id(ObjectID p_instance, WindowID p_window = MAIN_WINDOW_ID) override {}
	ObjectID window_get_attached_instance_id(WindowID p_window = MAIN_WINDOW_ID) const override { return ObjectID(); }
	void window_set_rect_changed_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override {}
	void window_set_window_event_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override {}
	void window_set_input_event_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override {}
	void window_set_input_text_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override {}
	void window_set_drop_files_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override {}
	void window_set_title(const String &p_title, WindowID p_window = MAIN_WINDOW_ID) override {}
	int window_get_current_screen(WindowID p_window = MAIN_WINDOW_ID) const override { return current_screen; }
	void window_set_current_screen(int p_screen, WindowID p_window = MAIN_WINDOW_ID) override {}
	Point2i window_get_position(WindowID p_window = MAIN_WINDOW_ID) const override { return Point2i(); }
	Point2i window_get_position_with_decorations(WindowID p_window = MAIN_WINDOW_ID) const override { return Point2i(); }
	void window_set_position(const Point2i &p_position, WindowID p_window = MAIN_WINDOW_ID) override {}
	void window_set_transient(WindowID p_window, WindowID p_parent) override {}
	void window_set_max_size(const Size2i p_size, WindowID p_window = MAIN_WINDOW_ID) override {}
	Size2i window_get_max_size(WindowID p_window = MAIN_WINDOW_ID) const override { return Size2i(); }
	void window_set_min_size(const Size2i p_size, WindowID p_window = MAIN_WINDOW_ID) override {}
	Size2i window_get_min_size(WindowID p_window = MAIN_WINDOW_ID) const override { return Size2i(); }
	void window_set_size(const Size2i p_size, WindowID p_window = MAIN_WINDOW_ID) override {}
	Size2i window_get_size(WindowID p_window = MAIN_WINDOW_ID) const override { return Size2i(); }
	Size2i window_get_size_with_decorations(WindowID p_window = MAIN_WINDOW_ID) const override { return Size2i(); }
	void window_set_mode(WindowMode p_mode, WindowID p_window = MAIN_WINDOW_ID) override {}
	WindowMode window_get_mode(WindowID p_window = MAIN_WINDOW_ID) const override { return WINDOW_MODE_WINDOWED; }
	bool window_is_maximize_allowed(WindowID p_window = MAIN_WINDOW_ID) const override { return false; }
	void window_set_flag(WindowFlags p_flag, bool p_enabled, WindowID p_window = MAIN_WINDOW_ID) override {}
	bool window_get_flag(WindowFlags p_flag, WindowID p_window = MAIN_WINDOW_ID) const override { return false; }
	void window_request_attention(WindowID p_window = MAIN_WINDOW_ID) override {}
	void window_move_to_foreground(WindowID p_window = MAIN_WINDOW_ID) override {}
	bool window_is_focused(WindowID p_window = MAIN_WINDOW_ID) const override { return false; }
	bool window_can_draw(WindowID p_window = MAIN_WINDOW_ID) const override { return false; }
	bool can_any_window_draw() const override { return false; }
	void process_events() override {}
};
