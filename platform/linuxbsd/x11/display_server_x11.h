#pragma once

// The display server of the windowed program on an X server: one X window per
// engine window, input through XInput2, xkbcommon and XIM, screens through
// XRandR, the clipboard through selections and file drops through XDND. The
// X11 types stay in the implementation files; this header shows only engine
// types.

#include "core/os/mutex.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "platform/linuxbsd/x11/window_buttons_x11.h"
#include "servers/display/display_server.h"

class InputEvent;
class InputEventWithModifiers;
class GLManagerEGL_X11;
struct X11Connection;

class DisplayServerX11 : public DisplayServer {
	GDCLASS(DisplayServerX11, DisplayServer)

public:
	// A buffered key: a complete key event ("raw"), or a key and its text
	// arriving apart, paired by the event pass.
	struct KeyEvent {
		WindowID window_id = INVALID_WINDOW_ID;
		uint32_t state = 0; // X modifier state of the event.
		bool pressed = false;
		bool echo = false;
		bool raw = false;
		Key keycode = Key::NONE;
		Key physical_keycode = Key::NONE;
		Key key_label = Key::NONE;
		char32_t unicode = 0;
		KeyLocation location = KeyLocation::UNSPECIFIED;
	};

	struct WindowData {
		uint64_t x11_window = 0;
		void *xic = nullptr;
		Vector<Vector2> mouse_passthrough_region;
		Point2i mouse_pos;
		Point2i position; // Client area, screen pixels.
		Size2i size; // Client area, pixels.
		Size2i min_size;
		Size2i max_size;
		Rect2i pre_zoom_rect;
		bool ime_active = false;
		Point2i ime_position;
		// The input method's composition: its text, whether one is under
		// way, and whether the release of the key that ended it is swallowed.
		String ime_marked_text;
		bool ime_in_progress = false;
		bool ime_suppress_next_keyup = false;
		// The window's own title-bar buttons while its content extends
		// under the title bar: their layout and the child window drawing them.
		WindowButtonsX11 *buttons = nullptr;
		uint64_t buttons_window = 0;
		Vector2i buttons_offset = Vector2i(14, 14);
		Callable rect_changed_callback;
		Callable event_callback;
		Callable input_event_callback;
		Callable input_text_callback;
		Callable drop_files_callback;
		ObjectID instance_id;
		String title;
		WindowID transient_parent = INVALID_WINDOW_ID;
		HashSet<WindowID> transient_children;
		bool exclusive = false;
		bool transparent = false;
		bool fullscreen = false;
		bool exclusive_fullscreen = false;
		bool maximized = false;
		bool minimized = false;
		bool on_top = false;
		bool borderless = false;
		bool resize_disabled = false;
		bool minimize_disabled = false;
		bool maximize_disabled = false;
		bool no_focus = false;
		bool is_popup = false;
		bool mouse_passthrough = false;
		bool extend_to_title = false;
		bool exclude_from_capture = false;
		bool focused = false;
		bool mapped = false;
		bool visible = true;
		VSyncMode vsync_mode = VSYNC_ENABLED;
		Rect2i popup_safe_rect;
		uint64_t last_click_msec = 0;
		Point2i last_click_pos;
	};

	// Limits on what other programs may hand over.
	static constexpr int MAX_TRANSFER_BYTES = 64 * 1024 * 1024;
	static constexpr int MAX_DROP_PATHS = 100000;
	static constexpr int MAX_WINDOW_SIZE = 16384;

private:
	X11Connection *x11 = nullptr;
	NativeMenu *native_menu = nullptr;
	GLManagerEGL_X11 *gl_manager = nullptr;
	String rendering_driver;

	HashMap<WindowID, WindowData> windows;
	WindowID window_id_counter = MAIN_WINDOW_ID;
	WindowID window_mouseover_id = INVALID_WINDOW_ID;
	WindowID last_focused_window = INVALID_WINDOW_ID;
	mutable Mutex mutex;

	List<WindowID> popup_list;
	uint64_t popup_open_time = 0;

	LocalVector<KeyEvent> key_event_buffer;
	int key_event_count = 0;
	bool drop_events = false;
	bool in_dispatch_input_event = false;
	Point2i ime_selection;
	String ime_text;

	MouseMode mouse_mode = MOUSE_MODE_VISIBLE;
	MouseMode base_mouse_mode = MOUSE_MODE_VISIBLE;
	MouseMode mouse_mode_override = MOUSE_MODE_VISIBLE;
	bool mouse_mode_override_enabled = false;
	Point2i center; // Pointer rest position in captured mode, window pixels.
	int64_t button_state = 0; // MouseButtonMask bits of the held buttons.
	HashSet<uint32_t> held_keys; // X key codes held down, to tell repeats.

	CursorShape cursor_shape = CURSOR_ARROW;
	uint64_t cursors[CURSOR_MAX] = {};
	uint64_t custom_cursors[CURSOR_MAX] = {};
	HashMap<CursorShape, Vector<Variant>> custom_cursor_sources;
	uint64_t null_cursor = 0;

	String clipboard_text[2]; // CLIPBOARD, PRIMARY: what this program offers.
	bool keep_screen_on = false;

	static void _dispatch_input_events(const Ref<InputEvent> &p_event);
	void _dispatch_input_event(const Ref<InputEvent> &p_event);

	WindowID _create_window(WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Rect2i &p_rect);
	WindowID _window_from_x11(uint64_t p_window) const;
	WindowID _get_focused_window_or_popup() const;
	void _update_size_hints(WindowID p_window);
	void _update_motif_hints(WindowID p_window);
	void _update_wm_state(WindowID p_window, const char *p_atom, bool p_enabled);
	void _update_window_type(WindowID p_window);
	void _update_input_region(WindowID p_window);
	void _set_window_geometry(WindowID p_window, const Rect2i &p_rect);
	bool _has_window_manager() const;
	void _window_changed(WindowID p_window, const Rect2i &p_rect);
	void _send_close_request_chain(WindowID p_from);
	void _place_window_buttons(WindowID p_window);
	void _draw_window_buttons(WindowID p_window);
	bool _handle_window_buttons_event(void *p_event);

	// Event pass.
	void _process_x11_event(void *p_event);
	void _handle_key_event(WindowID p_window, void *p_event);
	void _handle_xi_event(void *p_cookie);
	void _handle_selection_request(void *p_event);
	void _handle_client_message(WindowID p_window, void *p_event);
	void _handle_xdnd_selection(WindowID p_window, void *p_event);
	void _process_key_events();
	void _push_input(const Ref<InputEvent> &p_event);

	// Mouse.
	void _mouse_update_mode();
	void _apply_cursor(WindowID p_window);

	// Selections.
	String _selection_get(int p_which) const;
	void _selection_set(int p_which, const String &p_text);
	bool _selection_has_target(int p_which, const char *p_target) const;
	Vector<uint8_t> _selection_read(uint64_t p_selection, uint64_t p_target, bool &r_ok) const;

public:
	static Vector<String> get_rendering_drivers_func();
	static DisplayServer *create_func(const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error);
	static void register_x11_driver();

	// Text and file lists handed over by other programs.
	static String decode_text(const uint8_t *p_data, int p_size);
	static Vector<String> parse_uri_list(const uint8_t *p_data, int p_size, int p_max_paths);
	// The layout codes of the keyboard's rule names.
	static Vector<String> parse_layout_codes(const uint8_t *p_data, int p_size);

	// Whether an X server answers on $DISPLAY.
	static bool is_display_available();

	// Native handles for the renderers and the tests.
	void *get_x11_display() const;
	uint64_t get_x11_window(WindowID p_window) const;
	GLManagerEGL_X11 *get_gl_manager() const { return gl_manager; }
	String get_rendering_driver() const { return rendering_driver; }

	// Key record buffer.
	void push_to_key_event_buffer(const KeyEvent &p_event);
	void pop_last_key_event();
	static void get_key_modifier_state(uint32_t p_x11_state, Ref<InputEventWithModifiers> p_event);

	void send_window_event(WindowID p_window, WindowEvent p_event);
	void mouse_enter_window(WindowID p_window);
	void mouse_exit_window(WindowID p_window);
	void release_pressed_events();
	void update_im_text(const Point2i &p_selection, const String &p_text);
	// What the window's input method reports: the text it composes, the end
	// of the composition and the text it commits.
	void ime_composition_update(WindowID p_window, const String &p_text, const Point2i &p_selection);
	void ime_composition_end(WindowID p_window);
	void ime_commit_text(WindowID p_window, const String &p_text);
	String ime_get_marked_text(WindowID p_window) const;
	// The composition after the input method replaced p_length characters
	// from p_first with p_insert; positions outside the text are clamped.
	static String apply_preedit_change(const String &p_text, int p_first, int p_length, const String &p_insert);
	bool has_window(WindowID p_window) const { return windows.has(p_window); }
	void window_destroy(WindowID p_window);
	void window_set_custom_window_buttons(WindowID p_window, bool p_enabled);
	uint64_t get_window_buttons_window(WindowID p_window) const;

	// Popups.
	void popup_open(WindowID p_window);
	void popup_close(WindowID p_window);
	bool mouse_process_popups(bool p_close);

	bool has_feature(Feature p_feature) const override;
	String get_name() const override { return "X11"; }

	void mouse_set_mode(MouseMode p_mode) override;
	MouseMode mouse_get_mode() const override { return mouse_mode; }
	void mouse_set_mode_override(MouseMode p_mode) override;
	MouseMode mouse_get_mode_override() const override { return mouse_mode_override; }
	void mouse_set_mode_override_enabled(bool p_override_enabled) override;
	bool mouse_is_mode_override_enabled() const override { return mouse_mode_override_enabled; }
	void warp_mouse(const Point2i &p_position) override;
	Point2i mouse_get_position() const override;
	BitField<MouseButtonMask> mouse_get_button_state() const override;

	void clipboard_set(const String &p_text) override;
	String clipboard_get() const override;
	Ref<Image> clipboard_get_image() const override;
	bool clipboard_has() const override;
	bool clipboard_has_image() const override;
	void clipboard_set_primary(const String &p_text) override;
	String clipboard_get_primary() const override;

	int get_screen_count() const override;
	int get_primary_screen() const override;
	int get_keyboard_focus_screen() const override;
	Point2i screen_get_position(int p_screen = SCREEN_OF_MAIN_WINDOW) const override;
	Size2i screen_get_size(int p_screen = SCREEN_OF_MAIN_WINDOW) const override;
	Rect2i screen_get_usable_rect(int p_screen = SCREEN_OF_MAIN_WINDOW) const override;
	int screen_get_dpi(int p_screen = SCREEN_OF_MAIN_WINDOW) const override;
	float screen_get_scale(int p_screen = SCREEN_OF_MAIN_WINDOW) const override;
	float screen_get_max_scale() const override;
	float screen_get_refresh_rate(int p_screen = SCREEN_OF_MAIN_WINDOW) const override;
	Color screen_get_pixel(const Point2i &p_position) const override;
	Ref<Image> screen_get_image(int p_screen = SCREEN_OF_MAIN_WINDOW) const override;
	Ref<Image> screen_get_image_rect(const Rect2i &p_rect) const override;
	void screen_set_keep_on(bool p_enable) override;
	bool screen_is_kept_on() const override { return keep_screen_on; }

	Vector<WindowID> get_window_list() const override;
	WindowID create_sub_window(WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Rect2i &p_rect = Rect2i(), bool p_exclusive = false, WindowID p_transient_parent = INVALID_WINDOW_ID) override;
	void show_window(WindowID p_id) override;
	void delete_sub_window(WindowID p_id) override;
	WindowID window_get_active_popup() const override;
	void window_set_popup_safe_rect(WindowID p_window, const Rect2i &p_rect) override;
	Rect2i window_get_popup_safe_rect(WindowID p_window) const override;
	int64_t window_get_native_handle(HandleType p_handle_type, WindowID p_window = MAIN_WINDOW_ID) const override;
	WindowID get_window_at_screen_position(const Point2i &p_position) const override;
	void window_attach_instance_id(ObjectID p_instance, WindowID p_window = MAIN_WINDOW_ID) override;
	ObjectID window_get_attached_instance_id(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_rect_changed_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_set_window_event_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_set_input_event_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_set_input_text_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_set_drop_files_callback(const Callable &p_callable, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_set_title(const String &p_title, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_set_mouse_passthrough(const Vector<Vector2> &p_region, WindowID p_window = MAIN_WINDOW_ID) override;
	int window_get_current_screen(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_current_screen(int p_screen, WindowID p_window = MAIN_WINDOW_ID) override;
	Point2i window_get_position(WindowID p_window = MAIN_WINDOW_ID) const override;
	Point2i window_get_position_with_decorations(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_position(const Point2i &p_position, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_set_transient(WindowID p_window, WindowID p_parent) override;
	void window_set_exclusive(WindowID p_window, bool p_exclusive) override;
	void window_set_max_size(const Size2i p_size, WindowID p_window = MAIN_WINDOW_ID) override;
	Size2i window_get_max_size(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_min_size(const Size2i p_size, WindowID p_window = MAIN_WINDOW_ID) override;
	Size2i window_get_min_size(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_size(const Size2i p_size, WindowID p_window = MAIN_WINDOW_ID) override;
	Size2i window_get_size(WindowID p_window = MAIN_WINDOW_ID) const override;
	Size2i window_get_size_with_decorations(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_mode(WindowMode p_mode, WindowID p_window = MAIN_WINDOW_ID) override;
	WindowMode window_get_mode(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_vsync_mode(VSyncMode p_vsync_mode, WindowID p_window = MAIN_WINDOW_ID) override;
	VSyncMode window_get_vsync_mode(WindowID p_window = MAIN_WINDOW_ID) const override;
	bool window_is_maximize_allowed(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_flag(WindowFlags p_flag, bool p_enabled, WindowID p_window = MAIN_WINDOW_ID) override;
	bool window_get_flag(WindowFlags p_flag, WindowID p_window = MAIN_WINDOW_ID) const override;
	Size2i window_get_title_size(const String &p_title, WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_set_window_buttons_offset(const Vector2i &p_offset, WindowID p_window = MAIN_WINDOW_ID) override;
	Vector3i window_get_safe_title_margins(WindowID p_window = MAIN_WINDOW_ID) const override;
	void window_start_drag(WindowID p_window = MAIN_WINDOW_ID) override;
	void window_start_resize(WindowResizeEdge p_edge, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_request_attention(WindowID p_window = MAIN_WINDOW_ID) override;
	void window_move_to_foreground(WindowID p_window = MAIN_WINDOW_ID) override;
	bool window_is_focused(WindowID p_window = MAIN_WINDOW_ID) const override;
	WindowID get_focused_window() const override { return last_focused_window; }
	bool window_can_draw(WindowID p_window = MAIN_WINDOW_ID) const override;
	bool can_any_window_draw() const override;
	void window_set_ime_active(const bool p_active, WindowID p_window = MAIN_WINDOW_ID) override;
	void window_set_ime_position(const Point2i &p_pos, WindowID p_window = MAIN_WINDOW_ID) override;
	Point2i ime_get_selection() const override { return ime_selection; }
	String ime_get_text() const override { return ime_text; }
	void gl_window_make_current(WindowID p_window_id) override;

	void cursor_set_shape(CursorShape p_shape) override;
	CursorShape cursor_get_shape() const override { return cursor_shape; }
	void cursor_set_custom_image(const Ref<Resource> &p_cursor, CursorShape p_shape = CURSOR_ARROW, const Vector2 &p_hotspot = Vector2()) override;
	void cursor_update_shape();

	int keyboard_get_layout_count() const override;
	int keyboard_get_current_layout() const override;
	void keyboard_set_current_layout(int p_index) override;
	String keyboard_get_layout_language(int p_index) const override;
	String keyboard_get_layout_name(int p_index) const override;
	Key keyboard_get_keycode_from_physical(Key p_keycode) const override;
	Key keyboard_get_label_from_physical(Key p_keycode) const override;

	void process_events() override;
	void force_process_and_drop_events() override;
	void release_rendering_thread() override;
	void swap_buffers() override;

	void set_icon(const Ref<Image> &p_icon) override;

	DisplayServerX11(const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error);
	~DisplayServerX11();
};
