#pragma once

// The interface between the engine and the system's window manager, the
// registry of display back ends and the neutral defaults of every optional
// operation. Exactly one display server exists while the engine runs.

#include "core/input/input_enums.h"
#include "core/io/image.h"
#include "core/math/color.h"
#include "core/math/math_defs.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/vector2i.h"
#include "core/math/vector3i.h"
#include "core/object/object.h"
#include "core/os/keyboard.h"
#include "core/os/os.h"
#include "core/templates/hash_map.h"
#include "core/templates/local_vector.h"
#include "core/templates/rid.h"
#include "core/variant/callable.h"
#include "core/variant/typed_array.h"

class AccessibilityDriver;
class NativeMenu;
class Texture2D;

class DisplayServer : public Object {
	GDCLASS(DisplayServer, Object);

	static DisplayServer *singleton;

public:
	typedef int WindowID;
	typedef int IndicatorID;

	static constexpr int MAX_SERVERS = 64;

	// The role the display server is created for.
	enum Context : int {
		CONTEXT_EDITOR,
		CONTEXT_PROJECTMAN,
		CONTEXT_ENGINE,
	};

	enum AccessibilityMode : int {
		ACCESSIBILITY_AUTO,
		ACCESSIBILITY_ALWAYS,
		ACCESSIBILITY_DISABLED,
	};

	// Cache states of the rendering-device probes.
	enum RenderingDeviceCreationStatus : int {
		RENDERING_DEVICE_UNKNOWN,
		RENDERING_DEVICE_SUCCESS,
		RENDERING_DEVICE_FAILURE,
	};

	enum Feature : int {
		FEATURE_GLOBAL_MENU,
		FEATURE_SUBWINDOWS,
		FEATURE_TOUCHSCREEN,
		FEATURE_MOUSE,
		FEATURE_MOUSE_WARP,
		FEATURE_CLIPBOARD,
		FEATURE_VIRTUAL_KEYBOARD,
		FEATURE_CURSOR_SHAPE,
		FEATURE_CUSTOM_CURSOR_SHAPE,
		FEATURE_NATIVE_DIALOG,
		FEATURE_IME,
		FEATURE_WINDOW_TRANSPARENCY,
		FEATURE_HIDPI,
		FEATURE_ICON,
		FEATURE_NATIVE_ICON,
		FEATURE_ORIENTATION,
		FEATURE_SWAP_BUFFERS,
		FEATURE_CLIPBOARD_PRIMARY = 18,
		FEATURE_TEXT_TO_SPEECH,
		FEATURE_EXTEND_TO_TITLE,
		FEATURE_SCREEN_CAPTURE,
		FEATURE_STATUS_INDICATOR,
		FEATURE_NATIVE_HELP,
		FEATURE_NATIVE_DIALOG_INPUT,
		FEATURE_NATIVE_DIALOG_FILE,
		FEATURE_NATIVE_DIALOG_FILE_EXTRA,
		FEATURE_WINDOW_DRAG,
		FEATURE_SCREEN_EXCLUDE_FROM_CAPTURE,
		FEATURE_WINDOW_EMBEDDING,
		FEATURE_NATIVE_DIALOG_FILE_MIME,
		FEATURE_EMOJI_AND_SYMBOL_PICKER,
		FEATURE_NATIVE_COLOR_PICKER,
		FEATURE_SELF_FITTING_WINDOWS,
		FEATURE_ACCESSIBILITY_SCREEN_READER,
	};

	enum AccessibilityRole : int {
		ROLE_UNKNOWN,
		ROLE_DEFAULT_BUTTON,
		ROLE_AUDIO,
		ROLE_VIDEO,
		ROLE_STATIC_TEXT,
		ROLE_CONTAINER,
		ROLE_PANEL,
		ROLE_BUTTON,
		ROLE_LINK,
		ROLE_CHECK_BOX,
		ROLE_RADIO_BUTTON,
		ROLE_CHECK_BUTTON,
		ROLE_SCROLL_BAR,
		ROLE_SCROLL_VIEW,
		ROLE_SPLITTER,
		ROLE_SLIDER,
		ROLE_SPIN_BUTTON,
		ROLE_PROGRESS_INDICATOR,
		ROLE_TEXT_FIELD,
		ROLE_MULTILINE_TEXT_FIELD,
		ROLE_COLOR_PICKER,
		ROLE_TABLE,
		ROLE_CELL,
		ROLE_ROW,
		ROLE_ROW_GROUP,
		ROLE_ROW_HEADER,
		ROLE_COLUMN_HEADER,
		ROLE_TREE,
		ROLE_TREE_ITEM,
		ROLE_LIST,
		ROLE_LIST_ITEM,
		ROLE_LIST_BOX,
		ROLE_LIST_BOX_OPTION,
		ROLE_TAB_BAR,
		ROLE_TAB,
		ROLE_TAB_PANEL,
		ROLE_MENU_BAR,
		ROLE_MENU,
		ROLE_MENU_ITEM,
		ROLE_MENU_ITEM_CHECK_BOX,
		ROLE_MENU_ITEM_RADIO,
		ROLE_IMAGE,
		ROLE_WINDOW,
		ROLE_TITLE_BAR,
		ROLE_DIALOG,
		ROLE_TOOLTIP,
	};

	enum AccessibilityPopupType : int {
		POPUP_MENU,
		POPUP_LIST,
		POPUP_TREE,
		POPUP_DIALOG,
	};

	enum AccessibilityFlags : int {
		FLAG_HIDDEN,
		FLAG_MULTISELECTABLE,
		FLAG_REQUIRED,
		FLAG_VISITED,
		FLAG_BUSY,
		FLAG_MODAL,
		FLAG_TOUCH_PASSTHROUGH,
		FLAG_READONLY,
		FLAG_DISABLED,
		FLAG_CLIPS_CHILDREN,
	};

	enum AccessibilityAction : int {
		ACTION_CLICK,
		ACTION_FOCUS,
		ACTION_BLUR,
		ACTION_COLLAPSE,
		ACTION_EXPAND,
		ACTION_DECREMENT,
		ACTION_INCREMENT,
		ACTION_HIDE_TOOLTIP,
		ACTION_SHOW_TOOLTIP,
		ACTION_SET_TEXT_SELECTION,
		ACTION_REPLACE_SELECTED_TEXT,
		ACTION_SCROLL_BACKWARD,
		ACTION_SCROLL_DOWN,
		ACTION_SCROLL_FORWARD,
		ACTION_SCROLL_LEFT,
		ACTION_SCROLL_RIGHT,
		ACTION_SCROLL_UP,
		ACTION_SCROLL_INTO_VIEW,
		ACTION_SCROLL_TO_POINT,
		ACTION_SET_SCROLL_OFFSET,
		ACTION_SET_VALUE,
		ACTION_SHOW_CONTEXT_MENU,
		ACTION_CUSTOM,
	};

	enum AccessibilityLiveMode : int {
		LIVE_OFF,
		LIVE_POLITE,
		LIVE_ASSERTIVE,
	};

	enum AccessibilityScrollUnit : int {
		SCROLL_UNIT_ITEM,
		SCROLL_UNIT_PAGE,
	};

	enum AccessibilityScrollHint : int {
		SCROLL_HINT_TOP_LEFT,
		SCROLL_HINT_BOTTOM_RIGHT,
		SCROLL_HINT_TOP_EDGE,
		SCROLL_HINT_BOTTOM_EDGE,
		SCROLL_HINT_LEFT_EDGE,
		SCROLL_HINT_RIGHT_EDGE,
	};

	enum MouseMode : int {
		MOUSE_MODE_VISIBLE,
		MOUSE_MODE_HIDDEN,
		MOUSE_MODE_CAPTURED,
		MOUSE_MODE_CONFINED,
		MOUSE_MODE_CONFINED_HIDDEN,
		MOUSE_MODE_MAX,
	};

	enum {
		INVALID_SCREEN = -1,
		SCREEN_WITH_MOUSE_FOCUS = -4,
		SCREEN_WITH_KEYBOARD_FOCUS = -3,
		SCREEN_PRIMARY = -2,
		SCREEN_OF_MAIN_WINDOW = -1,
	};

	enum {
		MAIN_WINDOW_ID = 0,
		INVALID_WINDOW_ID = -1,
		INVALID_INDICATOR_ID = -1,
	};

	enum ScreenOrientation : int {
		SCREEN_LANDSCAPE,
		SCREEN_PORTRAIT,
		SCREEN_REVERSE_LANDSCAPE,
		SCREEN_REVERSE_PORTRAIT,
		SCREEN_SENSOR_LANDSCAPE,
		SCREEN_SENSOR_PORTRAIT,
		SCREEN_SENSOR,
	};

	enum VirtualKeyboardType : int {
		KEYBOARD_TYPE_DEFAULT,
		KEYBOARD_TYPE_MULTILINE,
		KEYBOARD_TYPE_NUMBER,
		KEYBOARD_TYPE_NUMBER_DECIMAL,
		KEYBOARD_TYPE_PHONE,
		KEYBOARD_TYPE_EMAIL_ADDRESS,
		KEYBOARD_TYPE_PASSWORD,
		KEYBOARD_TYPE_URL,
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
		CURSOR_MAX,
	};

	enum FileDialogMode : int {
		FILE_DIALOG_MODE_OPEN_FILE,
		FILE_DIALOG_MODE_OPEN_FILES,
		FILE_DIALOG_MODE_OPEN_DIR,
		FILE_DIALOG_MODE_OPEN_ANY,
		FILE_DIALOG_MODE_SAVE_FILE,
	};

	enum WindowMode : int {
		WINDOW_MODE_WINDOWED,
		WINDOW_MODE_MINIMIZED,
		WINDOW_MODE_MAXIMIZED,
		WINDOW_MODE_FULLSCREEN,
		WINDOW_MODE_EXCLUSIVE_FULLSCREEN,
	};

	// Flag indices for window_set_flag and window_get_flag; the creation
	// functions take them as bits (1 << flag).
	enum WindowFlags : int {
		WINDOW_FLAG_RESIZE_DISABLED,
		WINDOW_FLAG_BORDERLESS,
		WINDOW_FLAG_ALWAYS_ON_TOP,
		WINDOW_FLAG_TRANSPARENT,
		WINDOW_FLAG_NO_FOCUS,
		WINDOW_FLAG_POPUP,
		WINDOW_FLAG_EXTEND_TO_TITLE,
		WINDOW_FLAG_MOUSE_PASSTHROUGH,
		WINDOW_FLAG_SHARP_CORNERS,
		WINDOW_FLAG_EXCLUDE_FROM_CAPTURE,
		WINDOW_FLAG_POPUP_WM_HINT,
		WINDOW_FLAG_MINIMIZE_DISABLED,
		WINDOW_FLAG_MAXIMIZE_DISABLED,
		WINDOW_FLAG_MAX,
	};

	enum WindowEvent : int {
		WINDOW_EVENT_MOUSE_ENTER,
		WINDOW_EVENT_MOUSE_EXIT,
		WINDOW_EVENT_FOCUS_IN,
		WINDOW_EVENT_FOCUS_OUT,
		WINDOW_EVENT_CLOSE_REQUEST,
		WINDOW_EVENT_GO_BACK_REQUEST,
		WINDOW_EVENT_DPI_CHANGE,
		WINDOW_EVENT_TITLEBAR_CHANGE,
		WINDOW_EVENT_FORCE_CLOSE,
	};

	enum WindowResizeEdge : int {
		WINDOW_EDGE_TOP_LEFT,
		WINDOW_EDGE_TOP,
		WINDOW_EDGE_TOP_RIGHT,
		WINDOW_EDGE_LEFT,
		WINDOW_EDGE_RIGHT,
		WINDOW_EDGE_BOTTOM_LEFT,
		WINDOW_EDGE_BOTTOM,
		WINDOW_EDGE_BOTTOM_RIGHT,
		WINDOW_EDGE_MAX,
	};

	enum VSyncMode : int {
		VSYNC_DISABLED,
		VSYNC_ENABLED,
		VSYNC_ADAPTIVE,
		VSYNC_MAILBOX,
	};

	enum HandleType : int {
		DISPLAY_HANDLE,
		WINDOW_HANDLE,
		WINDOW_VIEW,
		OPENGL_CONTEXT,
		EGL_DISPLAY,
		EGL_CONFIG,
	};

	enum TTSUtteranceEvent : int {
		TTS_UTTERANCE_STARTED,
		TTS_UTTERANCE_ENDED,
		TTS_UTTERANCE_CANCELED,
		TTS_UTTERANCE_BOUNDARY,
		TTS_UTTERANCE_MAX,
	};

	// An utterance as back ends queue it.
	struct TTSUtterance {
		String text;
		String voice;
		int volume = 50;
		float pitch = 1.0f;
		float rate = 1.0f;
		int64_t id = 0;
	};

	typedef DisplayServer *(*CreateFunction)(const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error);
	typedef Vector<String> (*GetRenderingDriversFunction)();

	// Answers whether a GPU rendering device can be created, for the probes;
	// installed by the GPU driver layer. Without one, no device can be made
	// and the answer is not cached.
	enum ProbeResult : int {
		PROBE_CONTEXT_FAILED, // The rendering context could not be initialised.
		PROBE_DEVICE_CREATED,
		PROBE_DEVICE_FAILED,
	};
	typedef ProbeResult (*RenderingDeviceProbeFunction)();

private:
	struct DisplayServerCreate {
		const char *name = nullptr;
		CreateFunction create_function = nullptr;
		GetRenderingDriversFunction get_rendering_drivers_function = nullptr;
	};

	static DisplayServerCreate server_create_functions[MAX_SERVERS];
	static int server_create_count;

	static RenderingDeviceCreationStatus created_rendering_device;
	static RenderingDeviceCreationStatus supported_rendering_device;
	static RenderingDeviceProbeFunction rendering_device_probe;

	static AccessibilityMode accessibility_mode;
	static bool window_early_clear_override_enabled;
	static Color window_early_clear_override_color;

	// The menus the legacy global-menu layer created for menu names.
	mutable HashMap<String, RID> menu_names;
	LocalVector<ObjectID> additional_outputs;
	Callable utterance_callback[TTS_UTTERANCE_MAX];

	// Resolves a legacy menu name to a menu, creating it on first use.
	RID _get_rid_from_name(NativeMenu *p_nmenu, const String &p_menu_root) const;
	String _get_name_from_rid(const RID &p_rid) const;

	// Script interface, one family per file.
	static void _bind_global_menu_methods();
	static void _bind_tts_and_system_methods();
	static void _bind_screen_methods();
	static void _bind_window_methods();
	static void _bind_accessibility_methods();
	static void _bind_input_methods();
	static void _bind_misc_methods();
	static void _bind_constants();

	Error _file_dialog_show_bind_compat(const String &p_title, const String &p_current_directory, const String &p_filename, bool p_show_hidden, FileDialogMode p_mode, const Vector<String> &p_filters, const Callable &p_callback);
	Error _file_dialog_with_options_show_bind_compat(const String &p_title, const String &p_current_directory, const String &p_root, const String &p_filename, bool p_show_hidden, FileDialogMode p_mode, const Vector<String> &p_filters, const TypedArray<Dictionary> &p_options, const Callable &p_callback);
	RID _accessibility_create_sub_text_edit_elements_bind_compat(const RID &p_parent_rid, const RID &p_shaped_text, float p_min_height, int p_insert_pos);

protected:
	// Returned as the refresh rate when it cannot be read.
	const float SCREEN_REFRESH_RATE_FALLBACK = -1.0f;

	AccessibilityDriver *accessibility_driver = nullptr;

	static void _bind_methods();
	static void _bind_compatibility_methods();

	static Ref<Image> _get_cursor_image_from_resource(const Ref<Resource> &p_cursor, const Vector2 &p_hotspot);

	// The colour to paint a new window with before its first frame.
	bool _get_window_early_clear_override(Color &r_color);

	// Resolves a screen selector (-4 to -1) to a screen index.
	int _get_screen_index(int p_screen) const;

public:
	static DisplayServer *get_singleton() { return singleton; }

	// Identity.
	virtual bool has_feature(Feature p_feature) const = 0;
	virtual String get_name() const = 0;
	virtual void help_set_search_callbacks(const Callable &p_search_callback, const Callable &p_action_callback);

	// Legacy global menu, over NativeMenu.
	virtual void global_menu_set_popup_callbacks(const String &p_menu_root, const Callable &p_open_callback, const Callable &p_close_callback);
	virtual int global_menu_add_submenu_item(const String &p_menu_root, const String &p_label, const String &p_submenu, int p_index = -1);
	virtual int global_menu_add_item(const String &p_menu_root, const String &p_label, const Callable &p_callback = Callable(), const Callable &p_key_callback = Callable(), const Variant &p_tag = Variant(), Key p_accelerator = Key::NONE, int p_index = -1);
	virtual int global_menu_add_check_item(const String &p_menu_root, const String &p_label, const Callable &p_callback = Callable(), const Callable &p_key_callback = Callable(), const Variant &p_tag = Variant(), Key p_accelerator = Key::NONE, int p_index = -1);
	virtual int global_menu_add_icon_item(const String &p_menu_root, const Ref<Texture2D> &p_icon, const String &p_label, const Callable &p_callback = Callable(), const Callable &p_key_callback = Callable(), const Variant &p_tag = Variant(), Key p_accelerator = Key::NONE, int p_index = -1);
	virtual int global_menu_add_icon_check_item(const String &p_menu_root, const Ref<Texture2D> &p_icon, const String &p_label, const Callable &p_callback = Callable(), const Callable &p_key_callback = Callable(), const Variant &p_tag = Variant(), Key p_accelerator = Key::NONE, int p_index = -1);
	virtual int global_menu_add_radio_check_item(const String &p_menu_root, const String &p_label, const Callable &p_callback = Callable(), const Callable &p_key_callback = Callable(), const Variant &p_tag = Variant(), Key p_accelerator = Key::NONE, int p_index = -1);
	virtual int global_menu_add_icon_radio_check_item(const String &p_menu_root, const Ref<Texture2D> &p_icon, const String &p_label, const Callable &p_callback = Callable(), const Callable &p_key_callback = Callable(), const Variant &p_tag = Variant(), Key p_accelerator = Key::NONE, int p_index = -1);
	virtual int global_menu_add_multistate_item(const String &p_menu_root, const String &p_label, int p_max_states, int p_default_state, const Callable &p_callback = Callable(), const Callable &p_key_callback = Callable(), const Variant &p_tag = Variant(), Key p_accelerator = Key::NONE, int p_index = -1);
	virtual int global_menu_add_separator(const String &p_menu_root, int p_index = -1);
	virtual int global_menu_get_item_index_from_text(const String &p_menu_root, const String &p_text) const;
	virtual int global_menu_get_item_index_from_tag(const String &p_menu_root, const Variant &p_tag) const;
	virtual bool global_menu_is_item_checked(const String &p_menu_root, int p_idx) const;
	virtual bool global_menu_is_item_checkable(const String &p_menu_root, int p_idx) const;
	virtual bool global_menu_is_item_radio_checkable(const String &p_menu_root, int p_idx) const;
	virtual Callable global_menu_get_item_callback(const String &p_menu_root, int p_idx) const;
	virtual Callable global_menu_get_item_key_callback(const String &p_menu_root, int p_idx) const;
	virtual Variant global_menu_get_item_tag(const String &p_menu_root, int p_idx) const;
	virtual String global_menu_get_item_text(const String &p_menu_root, int p_idx) const;
	virtual String global_menu_get_item_submenu(const String &p_menu_root, int p_idx) const;
	virtual Key global_menu_get_item_accelerator(const String &p_menu_root, int p_idx) const;
	virtual bool global_menu_is_item_disabled(const String &p_menu_root, int p_idx) const;
	virtual bool global_menu_is_item_hidden(const String &p_menu_root, int p_idx) const;
	virtual String global_menu_get_item_tooltip(const String &p_menu_root, int p_idx) const;
	virtual int global_menu_get_item_state(const String &p_menu_root, int p_idx) const;
	virtual int global_menu_get_item_max_states(const String &p_menu_root, int p_idx) const;
	virtual Ref<Texture2D> global_menu_get_item_icon(const String &p_menu_root, int p_idx) const;
	virtual int global_menu_get_item_indentation_level(const String &p_menu_root, int p_idx) const;
	virtual void global_menu_set_item_checked(const String &p_menu_root, int p_idx, bool p_checked);
	virtual void global_menu_set_item_checkable(const String &p_menu_root, int p_idx, bool p_checkable);
	virtual void global_menu_set_item_radio_checkable(const String &p_menu_root, int p_idx, bool p_checkable);
	virtual void global_menu_set_item_callback(const String &p_menu_root, int p_idx, const Callable &p_callback);
	virtual void global_menu_set_item_key_callback(const String &p_menu_root, int p_idx, const Callable &p_key_callback);
	virtual void global_menu_set_item_hover_callbacks(const String &p_menu_root, int p_idx, const Callable &p_callback);
	virtual void global_menu_set_item_tag(const String &p_menu_root, int p_idx, const Variant &p_tag);
	virtual void global_menu_set_item_text(const String &p_menu_root, int p_idx, const String &p_text);
	virtual void global_menu_set_item_submenu(const String &p_menu_root, int p_idx, const String &p_submenu);
	virtual void global_menu_set_item_accelerator(const String &p_menu_root, int p_idx, Key p_keycode);
	virtual void global_menu_set_item_disabled(const String &p_menu_root, int p_idx, bool p_disabled);
	virtual void global_menu_set_item_hidden(const String &p_menu_root, int p_idx, bool p_hidden);
	virtual void global_menu_set_item_tooltip(const String &p_menu_root, int p_idx, const String &p_tooltip);
	virtual void global_menu_set_item_state(const String &p_menu_root, int p_idx, int p_state);
	virtual void global_menu_set_item_max_states(const String &p_menu_root, int p_idx, int p_max_states);
	virtual void global_menu_set_item_icon(const String &p_menu_root, int p_idx, const Ref<Texture2D> &p_icon);
	virtual void global_menu_set_item_indentation_level(const String &p_menu_root, int p_idx, int p_level);
	virtual int global_menu_get_item_count(const String &p_menu_root) const;
	virtual void global_menu_remove_item(const String &p_menu_root, int p_idx);
	virtual void global_menu_clear(const String &p_menu_root);
	virtual Dictionary global_menu_get_system_menu_roots() const;

	// Speech.
	virtual bool tts_is_speaking() const;
	virtual bool tts_is_paused() const;
	virtual TypedArray<Dictionary> tts_get_voices() const;
	virtual PackedStringArray tts_get_voices_for_language(const String &p_language) const;
	virtual void tts_speak(const String &p_text, const String &p_voice, int p_volume = 50, float p_pitch = 1.f, float p_rate = 1.f, int64_t p_utterance_id = 0, bool p_interrupt = false);
	virtual void tts_pause();
	virtual void tts_resume();
	virtual void tts_stop();
	virtual void tts_set_utterance_callback(TTSUtteranceEvent p_event, const Callable &p_callable);
	virtual void tts_post_utterance_event(TTSUtteranceEvent p_event, int64_t p_id, int p_char_pos);

	// System theme.
	virtual bool is_dark_mode_supported() const { return false; }
	virtual bool is_dark_mode() const { return false; }
	virtual Color get_accent_color() const { return Color(0, 0, 0, 0); }
	virtual Color get_base_color() const { return Color(0, 0, 0, 0); }
	virtual void set_system_theme_change_callback(const Callable &p_callable) {}
	virtual void set_hardware_keyboard_connection_change_callback(const Callable &p_callable) {}

	// Mouse.
	virtual void mouse_set_mode(MouseMode p_mouse_mode);
	virtual MouseMode mouse_get_mode() const;
	virtual void mouse_set_mode_override(MouseMode p_mode);
	virtual MouseMode mouse_get_mode_override() const;
	virtual void mouse_set_mode_override_enabled(bool p_override_enabled);
	virtual bool mouse_is_mode_override_enabled() const;
	virtual void warp_mouse(const Point2i &p_position);
	virtual Point2i mouse_get_position() const;
	virtual BitField<MouseButtonMask> mouse_get_button_state() const;

	// Clipboard.
	virtual void clipboard_set(const String &p_clipboard);
	virtual String clipboard_get() const;
	virtual Ref<Image> clipboard_get_image() const;
	virtual bool clipboard_has() const;
	virtual bool clipboard_has_image() const;
	virtual void clipboard_set_primary(const String &p_clipboard_primary);
	virtual String clipboard_get_primary() const;

	// Screens.
	virtual TypedArray<Rect2> get_display_cutouts() const { return TypedArray<Rect2>(); }
	virtual Rect2i get_display_safe_area() const { return screen_get_usable_rect(SCREEN_OF_MAIN_WINDOW); }
	virtual int get_screen_count() const = 0;
	virtual int get_primary_screen() const = 0;
	virtual int get_keyboard_focus_screen() const { return get_primary_screen(); }
	virtual int get_screen_from_rect(const Rect2 &p_rect) const;
	virtual Point2i screen_get_position(int p_screen = SCREEN_OF_MAIN_WINDOW) const = 0;
	virtual Size2i screen_get_size(int p_screen = SCREEN_OF_MAIN_WINDOW) const = 0;
	virtual Rect2i screen_get_usable_rect(int p_screen = SCREEN_OF_MAIN_WINDOW) const = 0;
	virtual int screen_get_dpi(int p_screen = SCREEN_OF_MAIN_WINDOW) const = 0;
	virtual float screen_get_scale(int p_screen = SCREEN_OF_MAIN_WINDOW) const;
	virtual float screen_get_max_scale() const;
	virtual float screen_get_refresh_rate(int p_screen = SCREEN_OF_MAIN_WINDOW) const = 0;
	virtual Color screen_get_pixel(const Point2i &p_position) const { return Color(0, 0, 0, 1); }
	virtual Ref<Image> screen_get_image(int p_screen = SCREEN_OF_MAIN_WINDOW) const { return Ref<Image>(); }
	virtual Ref<Image> screen_get_image_rect(const Rect2i &p_rect) const { return Ref<Image>(); }
	virtual bool is_touchscreen_available() const;
	virtual void screen_set_orientation(ScreenOrientation p_orientation, int p_screen = SCREEN_OF_MAIN_WINDOW);
	virtual ScreenOrientation screen_get_orientation(int p_screen = SCREEN_OF_MAIN_WINDOW) const { return SCREEN_LANDSCAPE; }
	virtual void screen_set_keep_on(bool p_enable);
	virtual bool screen_is_kept_on() const { return false; }

	// Windows.
	virtual Vector<DisplayServer::WindowID> get_window_list() const = 0;
	virtual WindowID create_sub_window(WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Rect2i &p_rect = Rect2i(), bool p_exclusive = false, WindowID p_transient_parent = INVALID_WINDOW_ID);
	virtual void show_window(WindowID p_id);
	virtual void delete_sub_window(WindowID p_id);
	virtual WindowID window_get_active_popup() const { return INVALID_WINDOW_ID; }
	virtual void window_set_popup_safe_rect(WindowID p_window, const Rect2i &p_rect) {}
	virtual Rect2i window_get_popup_safe_rect(WindowID p_window) const { return Rect2i(); }
	virtual int64_t window_get_native_handle(HandleType p_handle_type, WindowID p_window_id = MAIN_WINDOW_ID) const;
	virtual WindowID get_window_at_screen_position(const Point2i &p_position) const = 0;
	virtual void window_attach_instance_id(ObjectID p_instance, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual ObjectID window_get_attached_instance_id(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual void window_set_rect_changed_callback(const Callable &p_callback, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual void window_set_window_event_callback(const Callable &p_callback, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual void window_set_input_event_callback(const Callable &p_callback, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual void window_set_input_text_callback(const Callable &p_callback, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual void window_set_drop_files_callback(const Callable &p_callback, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual void window_set_title(const String &p_title, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual Size2i window_get_title_size(const String &p_title, WindowID p_window_id = MAIN_WINDOW_ID) const { return Size2i(); }
	virtual void window_set_mouse_passthrough(const Vector<Vector2> &p_region, WindowID p_window_id = MAIN_WINDOW_ID);
	virtual int window_get_current_screen(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual void window_set_current_screen(int p_screen, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual Point2i window_get_position(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual Point2i window_get_position_with_decorations(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual void window_set_position(const Point2i &p_position, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual void window_set_transient(WindowID p_window_id, WindowID p_parent_window_id) = 0;
	virtual void window_set_exclusive(WindowID p_window_id, bool p_exclusive) {}
	virtual void window_set_max_size(const Size2i p_max_size, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual Size2i window_get_max_size(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual void window_set_min_size(const Size2i p_min_size, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual Size2i window_get_min_size(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual void window_set_size(const Size2i p_size, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual Size2i window_get_size(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual Size2i window_get_size_with_decorations(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual float window_get_scale(WindowID p_window_id = MAIN_WINDOW_ID) const { return screen_get_scale(window_get_current_screen(p_window_id)); }
	virtual void window_set_mode(WindowMode p_mode, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual WindowMode window_get_mode(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual void window_set_vsync_mode(VSyncMode p_vsync_mode, WindowID p_window_id = MAIN_WINDOW_ID);
	virtual VSyncMode window_get_vsync_mode(WindowID p_window_id = MAIN_WINDOW_ID) const;
	virtual bool window_is_maximize_allowed(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual void window_set_flag(WindowFlags p_flag, bool p_enabled, WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual bool window_get_flag(WindowFlags p_flag, WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual void window_request_attention(WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual void window_move_to_foreground(WindowID p_window_id = MAIN_WINDOW_ID) = 0;
	virtual bool window_is_focused(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual WindowID get_focused_window() const { return MAIN_WINDOW_ID; }
	virtual void window_set_window_buttons_offset(const Vector2i &p_offset, WindowID p_window_id = MAIN_WINDOW_ID) {}
	virtual Vector3i window_get_safe_title_margins(WindowID p_window_id = MAIN_WINDOW_ID) const { return Vector3i(); }
	virtual bool window_can_draw(WindowID p_window_id = MAIN_WINDOW_ID) const = 0;
	virtual bool can_any_window_draw() const = 0;
	virtual void window_set_ime_active(const bool p_active, WindowID p_window_id = MAIN_WINDOW_ID);
	virtual void window_set_ime_position(const Point2i &p_position, WindowID p_window_id = MAIN_WINDOW_ID);
	virtual bool window_maximize_on_title_dbl_click() const { return false; }
	virtual bool window_minimize_on_title_dbl_click() const { return false; }
	virtual void window_start_drag(WindowID p_window_id = MAIN_WINDOW_ID) {}
	virtual void window_set_color(const Color &p_color) {}
	virtual void window_start_resize(WindowResizeEdge p_edge, WindowID p_window_id = MAIN_WINDOW_ID) {}

	// Accessibility. The queries answer 1 (yes), 0 (no) or -1 (unknown); the
	// element operations forward to the accessibility driver when there is one.
	virtual int accessibility_should_increase_contrast() const { return -1; }
	virtual int accessibility_should_reduce_animation() const { return -1; }
	virtual int accessibility_should_reduce_transparency() const { return -1; }
	virtual int accessibility_screen_reader_active() const { return -1; }
	virtual RID accessibility_create_element(WindowID p_window_id, AccessibilityRole p_role);
	virtual RID accessibility_create_sub_element(const RID &p_parent_rid, AccessibilityRole p_role, int p_insert_pos = -1);
	virtual RID accessibility_create_sub_text_edit_elements(const RID &p_parent_rid, const RID &p_shaped_text, float p_min_height, int p_insert_pos = -1, bool p_is_last_line = false);
	virtual bool accessibility_has_element(const RID &p_id) const;
	virtual void accessibility_free_element(const RID &p_id);
	virtual void accessibility_element_set_meta(const RID &p_id, const Variant &p_meta);
	virtual Variant accessibility_element_get_meta(const RID &p_id) const;
	virtual void accessibility_update_if_active(const Callable &p_callback);
	virtual void accessibility_update_set_focus(const RID &p_id);
	virtual RID accessibility_get_window_root(WindowID p_window_id) const;
	virtual void accessibility_set_window_rect(WindowID p_window_id, const Rect2 &p_rect_out, const Rect2 &p_rect_in);
	virtual void accessibility_set_window_focused(WindowID p_window_id, bool p_focused);
	virtual void accessibility_update_set_role(const RID &p_id, AccessibilityRole p_role);
	virtual void accessibility_update_set_name(const RID &p_id, const String &p_name);
	virtual void accessibility_update_set_extra_info(const RID &p_id, const String &p_name);
	virtual void accessibility_update_set_description(const RID &p_id, const String &p_description);
	virtual void accessibility_update_set_value(const RID &p_id, const String &p_value);
	virtual void accessibility_update_set_tooltip(const RID &p_id, const String &p_tooltip);
	virtual void accessibility_update_set_bounds(const RID &p_id, const Rect2 &p_p_rect);
	virtual void accessibility_update_set_transform(const RID &p_id, const Transform2D &p_transform);
	virtual void accessibility_update_add_child(const RID &p_id, const RID &p_child_id);
	virtual void accessibility_update_add_related_controls(const RID &p_id, const RID &p_related_id);
	virtual void accessibility_update_add_related_details(const RID &p_id, const RID &p_related_id);
	virtual void accessibility_update_add_related_described_by(const RID &p_id, const RID &p_related_id);
	virtual void accessibility_update_add_related_flow_to(const RID &p_id, const RID &p_related_id);
	virtual void accessibility_update_add_related_labeled_by(const RID &p_id, const RID &p_related_id);
	virtual void accessibility_update_add_related_radio_group(const RID &p_id, const RID &p_related_id);
	virtual void accessibility_update_set_active_descendant(const RID &p_id, const RID &p_other_id);
	virtual void accessibility_update_set_next_on_line(const RID &p_id, const RID &p_other_id);
	virtual void accessibility_update_set_previous_on_line(const RID &p_id, const RID &p_other_id);
	virtual void accessibility_update_set_member_of(const RID &p_id, const RID &p_group_id);
	virtual void accessibility_update_set_in_page_link_target(const RID &p_id, const RID &p_other_id);
	virtual void accessibility_update_set_error_message(const RID &p_id, const RID &p_other_id);
	virtual void accessibility_update_set_live(const RID &p_id, AccessibilityLiveMode p_live);
	virtual void accessibility_update_add_action(const RID &p_id, AccessibilityAction p_action, const Callable &p_callable);
	virtual void accessibility_update_add_custom_action(const RID &p_id, int p_action_id, const String &p_action_description);
	virtual void accessibility_update_set_table_row_count(const RID &p_id, int p_count);
	virtual void accessibility_update_set_table_column_count(const RID &p_id, int p_count);
	virtual void accessibility_update_set_table_row_index(const RID &p_id, int p_index);
	virtual void accessibility_update_set_table_column_index(const RID &p_id, int p_index);
	virtual void accessibility_update_set_table_cell_position(const RID &p_id, int p_row_index, int p_column_index);
	virtual void accessibility_update_set_table_cell_span(const RID &p_id, int p_row_span, int p_column_span);
	virtual void accessibility_update_set_list_item_count(const RID &p_id, int p_size);
	virtual void accessibility_update_set_list_item_index(const RID &p_id, int p_index);
	virtual void accessibility_update_set_list_item_level(const RID &p_id, int p_level);
	virtual void accessibility_update_set_list_item_selected(const RID &p_id, bool p_selected);
	virtual void accessibility_update_set_list_item_expanded(const RID &p_id, bool p_expanded);
	virtual void accessibility_update_set_popup_type(const RID &p_id, AccessibilityPopupType p_popup);
	virtual void accessibility_update_set_checked(const RID &p_id, bool p_checekd);
	virtual void accessibility_update_set_num_value(const RID &p_id, double p_position);
	virtual void accessibility_update_set_num_range(const RID &p_id, double p_min, double p_max);
	virtual void accessibility_update_set_num_step(const RID &p_id, double p_step);
	virtual void accessibility_update_set_num_jump(const RID &p_id, double p_jump);
	virtual void accessibility_update_set_scroll_x(const RID &p_id, double p_position);
	virtual void accessibility_update_set_scroll_x_range(const RID &p_id, double p_min, double p_max);
	virtual void accessibility_update_set_scroll_y(const RID &p_id, double p_position);
	virtual void accessibility_update_set_scroll_y_range(const RID &p_id, double p_min, double p_max);
	virtual void accessibility_update_set_text_decorations(const RID &p_id, bool p_underline, bool p_strikethrough, bool p_overline);
	virtual void accessibility_update_set_text_align(const RID &p_id, HorizontalAlignment p_align);
	virtual void accessibility_update_set_text_selection(const RID &p_id, const RID &p_text_start_id, int p_start_char, const RID &p_text_end_id, int p_end_char);
	virtual void accessibility_update_set_flag(const RID &p_id, AccessibilityFlags p_flag, bool p_value);
	virtual void accessibility_update_set_classname(const RID &p_id, const String &p_classname);
	virtual void accessibility_update_set_placeholder(const RID &p_id, const String &p_placeholder);
	virtual void accessibility_update_set_language(const RID &p_id, const String &p_language);
	virtual void accessibility_update_set_text_orientation(const RID &p_id, bool p_vertical);
	virtual void accessibility_update_set_list_orientation(const RID &p_id, bool p_vertical);
	virtual void accessibility_update_set_shortcut(const RID &p_id, const String &p_shortcut);
	virtual void accessibility_update_set_url(const RID &p_id, const String &p_url);
	virtual void accessibility_update_set_role_description(const RID &p_id, const String &p_description);
	virtual void accessibility_update_set_state_description(const RID &p_id, const String &p_description);
	virtual void accessibility_update_set_color_value(const RID &p_id, const Color &p_color);
	virtual void accessibility_update_set_background_color(const RID &p_id, const Color &p_color);
	virtual void accessibility_update_set_foreground_color(const RID &p_id, const Color &p_color);

	// Rendering context.
	virtual void gl_window_make_current(WindowID p_window_id) {}

	// Input method and keyboards.
	virtual Point2i ime_get_selection() const;
	virtual String ime_get_text() const;
	virtual void virtual_keyboard_show(const String &p_existing_text, const Rect2 &p_position = Rect2(), VirtualKeyboardType p_type = KEYBOARD_TYPE_DEFAULT, int p_max_length = -1, int p_cursor_start = -1, int p_cursor_end = -1);
	virtual void virtual_keyboard_hide();
	virtual int virtual_keyboard_get_height() const;
	virtual bool has_hardware_keyboard() const { return true; }

	// Cursor.
	virtual void cursor_set_shape(CursorShape p_shape);
	virtual CursorShape cursor_get_shape() const { return CURSOR_ARROW; }
	virtual void cursor_set_custom_image(const Ref<Resource> &p_cursor, CursorShape p_shape = CURSOR_ARROW, const Vector2 &p_hotspot = Vector2());

	// Processes.
	virtual bool get_swap_cancel_ok() { return false; }
	virtual void enable_for_stealing_focus(OS::ProcessID p_process_id) {}
	virtual Error embed_process(WindowID p_window_id, OS::ProcessID p_pid, const Rect2i &p_rect, bool p_visible, bool p_grab_focus);
	virtual Error request_close_embedded_process(OS::ProcessID p_pid);
	virtual Error remove_embedded_process(OS::ProcessID p_pid);
	virtual OS::ProcessID get_focused_process_id();

	// Dialogs.
	virtual Error dialog_show(String p_title, String p_description, Vector<String> p_buttons, const Callable &p_callback);
	virtual Error dialog_input_text(String p_title, String p_description, String p_existing_text, const Callable &p_callback);
	virtual Error file_dialog_show(const String &p_title, const String &p_current_directory, const String &p_filename, bool p_show_hidden, FileDialogMode p_mode, const Vector<String> &p_filters, const Callable &p_callback, WindowID p_parent_window_id = MAIN_WINDOW_ID);
	virtual Error file_dialog_with_options_show(const String &p_title, const String &p_current_directory, const String &p_root, const String &p_filename, bool p_show_hidden, FileDialogMode p_mode, const Vector<String> &p_filters, const TypedArray<Dictionary> &p_options, const Callable &p_callback, WindowID p_parent_window_id = MAIN_WINDOW_ID);

	// Sound.
	virtual void beep() const {}

	// Keyboard layouts.
	virtual int keyboard_get_layout_count() const { return 0; }
	virtual int keyboard_get_current_layout() const { return -1; }
	virtual void keyboard_set_current_layout(int p_index) {}
	virtual String keyboard_get_layout_language(int p_index) const { return ""; }
	virtual String keyboard_get_layout_name(int p_index) const { return "Not supported"; }
	virtual Key keyboard_get_keycode_from_physical(Key p_keycode) const;
	virtual Key keyboard_get_label_from_physical(Key p_keycode) const;

	// Pickers.
	virtual void show_emoji_and_symbol_picker() const {}
	virtual bool show_dictation() const { return false; }
	virtual bool color_picker(const Callable &p_callback) { return false; }

	// Tablet drivers.
	virtual int tablet_get_driver_count() const { return 1; }
	virtual String tablet_get_driver_name(int p_idx) const { return "default"; }
	virtual String tablet_get_current_driver() const { return "default"; }
	virtual void tablet_set_current_driver(const String &p_name) {}

	// Events and frames.
	virtual void process_events() = 0;
	virtual void force_process_and_drop_events() {}
	virtual void release_rendering_thread();
	virtual void swap_buffers();

	// Icons.
	virtual void set_native_icon(const String &p_filename);
	virtual void set_icon(const Ref<Image> &p_image);

	// Status indicators.
	virtual IndicatorID create_status_indicator(const Ref<Texture2D> &p_icon, const String &p_tooltip, const Callable &p_callback);
	virtual void status_indicator_set_icon(IndicatorID p_id, const Ref<Texture2D> &p_icon);
	virtual void status_indicator_set_tooltip(IndicatorID p_id, const String &p_tooltip);
	virtual void status_indicator_set_menu(IndicatorID p_id, const RID &p_menu_rid);
	virtual void status_indicator_set_callback(IndicatorID p_id, const Callable &p_callback);
	virtual Rect2 status_indicator_get_rect(IndicatorID p_id) const;
	virtual void delete_status_indicator(IndicatorID p_id);

	virtual void set_context(Context p_context) {}
	virtual bool is_window_transparency_available() const { return false; }

	// Additional outputs (drawn besides the windows); the objects only serve
	// as keys.
	void register_additional_output(Object *p_object);
	void unregister_additional_output(Object *p_object);
	bool has_additional_outputs() const { return additional_outputs.size() > 0; }

	// The registry of back ends. "headless" is always the last entry.
	static void register_create_function(const char *p_name, CreateFunction p_function, GetRenderingDriversFunction p_get_drivers);
	static int get_create_function_count();
	static const char *get_create_function_name(int p_index);
	static Vector<String> get_create_function_rendering_drivers(int p_index);
	static DisplayServer *create(int p_index, const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error);

	// Whether a GPU rendering device can be created in this process; the
	// second form does not look at the current back end.
	static bool can_create_rendering_device();
	static bool is_rendering_device_supported();
	static void set_rendering_device_probe(RenderingDeviceProbeFunction p_probe) { rendering_device_probe = p_probe; }

	static void accessibility_set_mode(AccessibilityMode p_mode) { accessibility_mode = p_mode; }
	static AccessibilityMode accessibility_get_mode() { return accessibility_mode; }

	static void set_early_window_clear_color_override(bool p_enabled, Color p_color = Color(0, 0, 0, 0));

	DisplayServer();
	~DisplayServer();
};

VARIANT_ENUM_CAST(DisplayServer::Feature)
VARIANT_ENUM_CAST(DisplayServer::AccessibilityRole)
VARIANT_ENUM_CAST(DisplayServer::AccessibilityPopupType)
VARIANT_ENUM_CAST(DisplayServer::AccessibilityFlags)
VARIANT_ENUM_CAST(DisplayServer::AccessibilityAction)
VARIANT_ENUM_CAST(DisplayServer::AccessibilityLiveMode)
VARIANT_ENUM_CAST(DisplayServer::AccessibilityScrollUnit)
VARIANT_ENUM_CAST(DisplayServer::AccessibilityScrollHint)
VARIANT_ENUM_CAST(DisplayServer::MouseMode)
VARIANT_ENUM_CAST(DisplayServer::ScreenOrientation)
VARIANT_ENUM_CAST(DisplayServer::VirtualKeyboardType)
VARIANT_ENUM_CAST(DisplayServer::CursorShape)
VARIANT_ENUM_CAST(DisplayServer::FileDialogMode)
VARIANT_ENUM_CAST(DisplayServer::WindowMode)
VARIANT_ENUM_CAST(DisplayServer::WindowFlags)
VARIANT_ENUM_CAST(DisplayServer::WindowEvent)
VARIANT_ENUM_CAST(DisplayServer::WindowResizeEdge)
VARIANT_ENUM_CAST(DisplayServer::VSyncMode)
VARIANT_ENUM_CAST(DisplayServer::HandleType)
VARIANT_ENUM_CAST(DisplayServer::TTSUtteranceEvent)
