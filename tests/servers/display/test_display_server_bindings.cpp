#include "servers/display/display_server.h"

#include "core/object/class_db.h"
#include "servers/display/native_menu.h"
#include "tests/servers/display/display_test_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string s(const String &p_string) {
	return std::string(p_string.utf8().get_data());
}

std::vector<std::string> method_names(const StringName &p_class) {
	List<MethodInfo> methods;
	ClassDB::get_method_list(p_class, &methods, true);
	std::vector<std::string> names;
	for (const MethodInfo &m : methods) {
		names.push_back(s(m.name));
	}
	return names;
}

// "name(arg, arg=default, ...)" of a bound method, with "const" after it for
// constant methods.
std::string signature(const StringName &p_class, const StringName &p_method) {
	MethodBind *bind = ClassDB::get_method(p_class, p_method);
	if (!bind) {
		return "<missing>";
	}
	std::string text = s(p_method) + "(";
	const Vector<StringName> names = bind->get_argument_names();
	for (int i = 0; i < bind->get_argument_count(); i++) {
		if (i) {
			text += ", ";
		}
		text += i < names.size() ? s(names[i]) : "?";
		if (bool(bind->has_default_argument(i))) {
			text += "=" + s(String(bind->get_default_argument(i)));
		}
	}
	text += ")";
	if (bind->is_const()) {
		text += " const";
	}
	return text;
}

class DisplayServerBindings : public ::testing::Test {
protected:
	void SetUp() override { register_display_classes(); }
};

} // namespace

TEST_F(DisplayServerBindings, MethodCountsAndOrder) {
	const std::vector<std::string> names = method_names("DisplayServer");
	ASSERT_EQ(names.size(), 272u);
	EXPECT_EQ(names[0], "has_feature");
	EXPECT_EQ(names[1], "get_name");
	EXPECT_EQ(names[2], "help_set_search_callbacks");
	EXPECT_EQ(names[3], "global_menu_set_popup_callbacks");
	EXPECT_EQ(names[51], "global_menu_get_system_menu_roots");
	EXPECT_EQ(names[52], "tts_is_speaking");
	EXPECT_EQ(names[61], "_tts_post_utterance_event");
	EXPECT_EQ(names[67], "mouse_set_mode");
	EXPECT_EQ(names[79], "get_display_cutouts");
	EXPECT_EQ(names[100], "get_window_list");
	EXPECT_EQ(names[148], "window_set_color");
	EXPECT_EQ(names[149], "accessibility_should_increase_contrast");
	EXPECT_EQ(names[225], "accessibility_update_set_foreground_color");
	EXPECT_EQ(names[226], "ime_get_selection");
	EXPECT_EQ(names[269], "register_additional_output");
	EXPECT_EQ(names[271], "has_additional_outputs");

	EXPECT_EQ(method_names("NativeMenu").size(), 68u);
	EXPECT_FALSE(ClassDB::can_instantiate("DisplayServer"));
	EXPECT_TRUE(ClassDB::can_instantiate("NativeMenu"));
	// Methods and constants only.
	List<PropertyInfo> properties;
	ClassDB::get_property_list("DisplayServer", &properties, true);
	EXPECT_TRUE(properties.is_empty());
}

TEST_F(DisplayServerBindings, ArgumentNamesDefaultsAndConstness) {
	const char *expected[][2] = {
		{ "help_set_search_callbacks", "help_set_search_callbacks(search_callback, action_callback)" },
		{ "global_menu_add_item", "global_menu_add_item(menu_root, label, callback=null::null, key_callback=null::null, tag=<null>, accelerator=0, index=-1)" },
		{ "global_menu_add_submenu_item", "global_menu_add_submenu_item(menu_root, label, submenu, index=-1)" },
		{ "global_menu_add_multistate_item", "global_menu_add_multistate_item(menu_root, label, max_states, default_state, callback=null::null, key_callback=null::null, tag=<null>, accelerator=0, index=-1)" },
		{ "global_menu_get_item_icon", "global_menu_get_item_icon(menu_root, idx) const" },
		{ "tts_speak", "tts_speak(text, voice, volume=50, pitch=1.0, rate=1.0, utterance_id=0, interrupt=false)" },
		{ "_tts_post_utterance_event", "_tts_post_utterance_event(event, id, char_pos)" },
		{ "mouse_set_mode", "mouse_set_mode(mouse_mode)" },
		{ "mouse_get_button_state", "mouse_get_button_state() const" },
		{ "clipboard_set", "clipboard_set(clipboard)" },
		{ "clipboard_set_primary", "clipboard_set_primary(clipboard_primary)" },
		{ "screen_get_size", "screen_get_size(screen=-1) const" },
		{ "screen_set_orientation", "screen_set_orientation(orientation, screen=-1)" },
		{ "screen_get_pixel", "screen_get_pixel(position) const" },
		{ "window_get_native_handle", "window_get_native_handle(handle_type, window_id=0) const" },
		{ "window_set_popup_safe_rect", "window_set_popup_safe_rect(window, rect)" },
		{ "window_set_transient", "window_set_transient(window_id, parent_window_id)" },
		{ "window_set_exclusive", "window_set_exclusive(window_id, exclusive)" },
		{ "window_set_max_size", "window_set_max_size(max_size, window_id=0)" },
		{ "window_set_flag", "window_set_flag(flag, enabled, window_id=0)" },
		{ "window_set_input_event_callback", "window_set_input_event_callback(callback, window_id=0)" },
		{ "window_set_ime_position", "window_set_ime_position(position, window_id=0)" },
		{ "window_start_resize", "window_start_resize(edge, window_id=0)" },
		{ "window_set_color", "window_set_color(color)" },
		{ "accessibility_create_sub_element", "accessibility_create_sub_element(parent_rid, role, insert_pos=-1)" },
		{ "accessibility_create_sub_text_edit_elements", "accessibility_create_sub_text_edit_elements(parent_rid, shaped_text, min_height, insert_pos=-1, is_last_line=false)" },
		{ "_accessibility_update_if_active", "_accessibility_update_if_active(callback)" },
		{ "accessibility_update_set_checked", "accessibility_update_set_checked(id, checekd)" },
		{ "accessibility_update_set_bounds", "accessibility_update_set_bounds(id, p_rect)" },
		{ "accessibility_update_set_extra_info", "accessibility_update_set_extra_info(id, name)" },
		{ "accessibility_update_set_text_selection", "accessibility_update_set_text_selection(id, text_start_id, start_char, text_end_id, end_char)" },
		{ "accessibility_should_increase_contrast", "accessibility_should_increase_contrast() const" },
		{ "virtual_keyboard_show", "virtual_keyboard_show(existing_text, position=[P: (0.0, 0.0), S: (0.0, 0.0)], type=0, max_length=-1, cursor_start=-1, cursor_end=-1)" },
		{ "cursor_set_custom_image", "cursor_set_custom_image(cursor, shape=0, hotspot=(0.0, 0.0))" },
		{ "enable_for_stealing_focus", "enable_for_stealing_focus(process_id)" },
		{ "get_swap_cancel_ok", "get_swap_cancel_ok()" },
		{ "dialog_input_text", "dialog_input_text(title, description, existing_text, callback)" },
		{ "file_dialog_show", "file_dialog_show(title, current_directory, filename, show_hidden, mode, filters, callback, parent_window_id=0)" },
		{ "file_dialog_with_options_show", "file_dialog_with_options_show(title, current_directory, root, filename, show_hidden, mode, filters, options, callback, parent_window_id=0)" },
		{ "show_emoji_and_symbol_picker", "show_emoji_and_symbol_picker() const" },
		{ "beep", "beep() const" },
		{ "color_picker", "color_picker(callback)" },
		{ "set_icon", "set_icon(image)" },
		{ "create_status_indicator", "create_status_indicator(icon, tooltip, callback)" },
		{ "status_indicator_get_rect", "status_indicator_get_rect(id) const" },
		{ "tablet_get_driver_name", "tablet_get_driver_name(idx) const" },
		{ "tablet_set_current_driver", "tablet_set_current_driver(name)" },
		{ "register_additional_output", "register_additional_output(object)" },
		{ "has_additional_outputs", "has_additional_outputs() const" },
	};
	for (const auto &e : expected) {
		EXPECT_EQ(signature("DisplayServer", e[0]), e[1]);
	}
}

TEST_F(DisplayServerBindings, BoundMethodsDispatchToTheBackEnd) {
	TestDisplayServer *ds = memnew(TestDisplayServer);
	ds->screens = { Rect2i(0, 0, 800, 600) };
	EXPECT_EQ(String(ds->call("get_name")), "test");
	EXPECT_EQ(Vector2i(ds->call("screen_get_size")), Vector2i(800, 600));
	EXPECT_EQ(int(ds->call("get_screen_count")), 1);
	ds->call("warp_mouse", Vector2i(4, 5));
	EXPECT_EQ(ds->last_warp, Point2i(4, 5));
	Object a;
	ds->call("register_additional_output", &a);
	EXPECT_TRUE(bool(ds->call("has_additional_outputs")));
	memdelete(ds);
}

TEST_F(DisplayServerBindings, CompatibilityVariantsKeepTheOldArgumentLists) {
	List<Pair<MethodInfo, uint32_t>> methods;
	ClassDB::get_method_list_with_compatibility("DisplayServer", &methods, true);
	auto count_with_args = [&](const char *p_name, int p_args) {
		int found = 0;
		for (const Pair<MethodInfo, uint32_t> &m : methods) {
			if (m.first.name == p_name && m.first.arguments.size() == p_args) {
				found++;
			}
		}
		return found;
	};
	EXPECT_EQ(count_with_args("file_dialog_show", 8), 1);
	EXPECT_EQ(count_with_args("file_dialog_show", 7), 1);
	EXPECT_EQ(count_with_args("file_dialog_with_options_show", 10), 1);
	EXPECT_EQ(count_with_args("file_dialog_with_options_show", 9), 1);
	EXPECT_EQ(count_with_args("accessibility_create_sub_text_edit_elements", 5), 1);
	EXPECT_EQ(count_with_args("accessibility_create_sub_text_edit_elements", 4), 1);
}

TEST_F(DisplayServerBindings, OldFileDialogCallOpensForTheMainWindow) {
	List<Pair<MethodInfo, uint32_t>> methods;
	ClassDB::get_method_list_with_compatibility("DisplayServer", &methods, true);
	MethodBind *old = nullptr;
	for (const Pair<MethodInfo, uint32_t> &m : methods) {
		if (m.first.name == "file_dialog_show" && m.first.arguments.size() == 7) {
			old = ClassDB::get_method_with_compatibility("DisplayServer", "file_dialog_show", m.second);
		}
	}
	ASSERT_NE(old, nullptr);
	TestDisplayServer *ds = memnew(TestDisplayServer);
	ds->file_dialog_parent = 5;
	const Variant args[] = { "t", "/", "f", false, 0, PackedStringArray(), Callable() };
	const Variant *ptrs[7];
	for (int i = 0; i < 7; i++) {
		ptrs[i] = &args[i];
	}
	Callable::CallError ce;
	EXPECT_EQ(int(old->call(ds, ptrs, 7, ce)), int(OK));
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(ds->file_dialog_parent, DisplayServer::MAIN_WINDOW_ID);
	memdelete(ds);
}

TEST_F(DisplayServerBindings, EnumerationsInRegistrationOrder) {
	List<StringName> enums;
	ClassDB::get_enum_list("DisplayServer", &enums, true);
	std::vector<std::string> names;
	for (const StringName &e : enums) {
		names.push_back(s(e));
	}
	const std::vector<std::string> expected = { "Feature", "AccessibilityRole", "AccessibilityPopupType", "AccessibilityFlags", "AccessibilityAction", "AccessibilityLiveMode", "AccessibilityScrollUnit", "AccessibilityScrollHint", "MouseMode", "ScreenOrientation", "VirtualKeyboardType", "CursorShape", "FileDialogMode", "WindowMode", "WindowFlags", "WindowEvent", "WindowResizeEdge", "VSyncMode", "HandleType", "TTSUtteranceEvent" };
	EXPECT_EQ(names, expected);
	for (const StringName &e : enums) {
		EXPECT_FALSE(ClassDB::is_enum_bitfield("DisplayServer", e)) << s(e);
	}

	struct EnumSize {
		const char *name;
		int count;
	};
	const EnumSize sizes[] = { { "Feature", 34 }, { "AccessibilityRole", 46 }, { "AccessibilityPopupType", 4 }, { "AccessibilityFlags", 10 }, { "AccessibilityAction", 23 }, { "AccessibilityLiveMode", 3 }, { "AccessibilityScrollUnit", 2 }, { "AccessibilityScrollHint", 6 }, { "MouseMode", 6 }, { "ScreenOrientation", 7 }, { "VirtualKeyboardType", 8 }, { "CursorShape", 18 }, { "FileDialogMode", 5 }, { "WindowMode", 5 }, { "WindowFlags", 14 }, { "WindowEvent", 9 }, { "WindowResizeEdge", 9 }, { "VSyncMode", 4 }, { "HandleType", 6 }, { "TTSUtteranceEvent", 4 } };
	for (const EnumSize &e : sizes) {
		List<StringName> constants;
		ClassDB::get_enum_constants("DisplayServer", e.name, &constants, true);
		EXPECT_EQ(int(constants.size()), e.count) << e.name;
	}
	List<String> all;
	ClassDB::get_integer_constant_list("DisplayServer", &all, true);
	EXPECT_EQ(all.size(), 231);
}

TEST_F(DisplayServerBindings, ConstantValues) {
	struct Value {
		const char *name;
		int64_t value;
		const char *enum_name;
	};
	const Value values[] = {
		{ "FEATURE_SWAP_BUFFERS", 16, "Feature" },
		{ "FEATURE_CLIPBOARD_PRIMARY", 18, "Feature" },
		{ "FEATURE_ACCESSIBILITY_SCREEN_READER", 34, "Feature" },
		{ "ROLE_TOOLTIP", 45, "AccessibilityRole" },
		{ "FLAG_CLIPS_CHILDREN", 9, "AccessibilityFlags" },
		{ "ACTION_CUSTOM", 22, "AccessibilityAction" },
		{ "SCROLL_HINT_RIGHT_EDGE", 5, "AccessibilityScrollHint" },
		{ "MOUSE_MODE_MAX", 5, "MouseMode" },
		{ "INVALID_SCREEN", -1, "" },
		{ "SCREEN_WITH_MOUSE_FOCUS", -4, "" },
		{ "SCREEN_WITH_KEYBOARD_FOCUS", -3, "" },
		{ "SCREEN_PRIMARY", -2, "" },
		{ "SCREEN_OF_MAIN_WINDOW", -1, "" },
		{ "MAIN_WINDOW_ID", 0, "" },
		{ "INVALID_WINDOW_ID", -1, "" },
		{ "INVALID_INDICATOR_ID", -1, "" },
		{ "SCREEN_SENSOR", 6, "ScreenOrientation" },
		{ "KEYBOARD_TYPE_URL", 7, "VirtualKeyboardType" },
		{ "CURSOR_HELP", 16, "CursorShape" },
		{ "CURSOR_MAX", 17, "CursorShape" },
		{ "FILE_DIALOG_MODE_SAVE_FILE", 4, "FileDialogMode" },
		{ "WINDOW_MODE_EXCLUSIVE_FULLSCREEN", 4, "WindowMode" },
		{ "WINDOW_FLAG_TRANSPARENT", 3, "WindowFlags" },
		{ "WINDOW_FLAG_EXTEND_TO_TITLE", 6, "WindowFlags" },
		{ "WINDOW_FLAG_MAX", 13, "WindowFlags" },
		{ "WINDOW_EVENT_FORCE_CLOSE", 8, "WindowEvent" },
		{ "WINDOW_EDGE_MAX", 8, "WindowResizeEdge" },
		{ "VSYNC_MAILBOX", 3, "VSyncMode" },
		{ "EGL_CONFIG", 5, "HandleType" },
		{ "TTS_UTTERANCE_BOUNDARY", 3, "TTSUtteranceEvent" },
	};
	for (const Value &v : values) {
		bool ok = false;
		EXPECT_EQ(ClassDB::get_integer_constant("DisplayServer", v.name, &ok), v.value) << v.name;
		EXPECT_TRUE(ok) << v.name;
		EXPECT_EQ(s(ClassDB::get_integer_constant_enum("DisplayServer", v.name, true)), v.enum_name) << v.name;
	}
	bool ok = true;
	ClassDB::get_integer_constant("DisplayServer", "TTS_UTTERANCE_MAX", &ok);
	EXPECT_FALSE(ok);
	ClassDB::get_integer_constant("DisplayServer", "VSYNC_MAX", &ok);
	EXPECT_FALSE(ok);
}

TEST_F(DisplayServerBindings, NativeMenuInterface) {
	const char *expected[][2] = {
		{ "add_submenu_item", "add_submenu_item(rid, label, submenu_rid, tag=<null>, index=-1)" },
		{ "add_icon_item", "add_icon_item(rid, icon, label, callback=null::null, key_callback=null::null, tag=<null>, accelerator=0, index=-1)" },
		{ "set_item_key_callback", "set_item_key_callback(rid, idx, key_callback)" },
		{ "set_system_menu_text", "set_system_menu_text(menu_id, name)" },
		{ "get_system_menu_name", "get_system_menu_name(menu_id) const" },
		{ "popup", "popup(rid, position)" },
		{ "clear", "clear(rid)" },
	};
	for (const auto &e : expected) {
		EXPECT_EQ(signature("NativeMenu", e[0]), e[1]);
	}
	const std::vector<std::string> names = method_names("NativeMenu");
	ASSERT_EQ(names.size(), 68u);
	EXPECT_EQ(names[0], "has_feature");
	EXPECT_EQ(names[51], "set_item_hover_callbacks");
	EXPECT_EQ(names[52], "set_item_key_callback");
	EXPECT_EQ(names[67], "clear");

	List<StringName> enums;
	ClassDB::get_enum_list("NativeMenu", &enums, true);
	ASSERT_EQ(enums.size(), 2);
	EXPECT_EQ(s(enums.front()->get()), "Feature");
	EXPECT_EQ(ClassDB::get_integer_constant("NativeMenu", "FEATURE_KEY_CALLBACK"), 4);
	EXPECT_EQ(ClassDB::get_integer_constant("NativeMenu", "DOCK_MENU_ID"), 5);
	EXPECT_EQ(ClassDB::get_integer_constant("NativeMenu", "INVALID_MENU_ID"), 0);
}

TEST_F(DisplayServerBindings, ArgumentAndResultTypes) {
	MethodBind *has_feature = ClassDB::get_method("DisplayServer", "has_feature");
	ASSERT_NE(has_feature, nullptr);
	EXPECT_EQ(has_feature->get_argument_info(0).type, Variant::INT);
	EXPECT_EQ(s(has_feature->get_argument_info(0).class_name), "DisplayServer.Feature");
	EXPECT_EQ(has_feature->get_return_info().type, Variant::BOOL);

	MethodBind *buttons = ClassDB::get_method("DisplayServer", "mouse_get_button_state");
	ASSERT_NE(buttons, nullptr);
	EXPECT_EQ(buttons->get_return_info().type, Variant::INT);
	EXPECT_EQ(s(buttons->get_return_info().class_name), "MouseButtonMask");
	EXPECT_TRUE(buttons->get_return_info().usage & PROPERTY_USAGE_CLASS_IS_BITFIELD);

	MethodBind *icon = ClassDB::get_method("DisplayServer", "create_status_indicator");
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->get_argument_info(0).type, Variant::OBJECT);
	EXPECT_EQ(s(icon->get_argument_info(0).class_name), "Texture2D");

	MethodBind *handle = ClassDB::get_method("DisplayServer", "window_get_native_handle");
	ASSERT_NE(handle, nullptr);
	EXPECT_EQ(handle->get_return_info().type, Variant::INT);
	EXPECT_EQ(handle->get_argument_meta(-1), VorelTypeInfo::META_INT64);

	MethodBind *key = ClassDB::get_method("NativeMenu", "get_item_accelerator");
	ASSERT_NE(key, nullptr);
	EXPECT_EQ(s(key->get_return_info().class_name), "Key");
}
