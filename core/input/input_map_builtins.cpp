// The built-in actions with their default events, and their display names.

#include "core/config/project_settings.h"
#include "core/input/input_map.h"
#include "core/os/os.h"

#include <initializer_list>

static Ref<InputEvent> key(Key p_key) {
	return InputEventKey::create_reference(p_key);
}

static Ref<InputEvent> joy(JoyButton p_button) {
	return InputEventJoypadButton::create_reference(p_button, -1);
}

static Ref<InputEvent> axis(JoyAxis p_axis, float p_value) {
	return InputEventJoypadMotion::create_reference(p_axis, p_value, -1);
}

static Ref<InputEvent> mouse(MouseButton p_button) {
	Ref<InputEventMouseButton> mb;
	mb.instantiate();
	mb->set_button_index(p_button);
	return mb;
}

const HashMap<String, List<Ref<InputEvent>>> &InputMap::get_builtins() {
	if (!builtin_cache.is_empty()) {
		return builtin_cache;
	}
	auto add = [this](const char *p_name, std::initializer_list<Ref<InputEvent>> p_events) {
		List<Ref<InputEvent>> events;
		for (const Ref<InputEvent> &event : p_events) {
			events.push_back(event);
		}
		builtin_cache.insert(p_name, events);
	};

	add("ui_accept", { key(Key::ENTER), key(Key::KP_ENTER), key(Key::SPACE) });
	add("ui_select", { joy(JoyButton::Y), key(Key::SPACE) });
	add("ui_cancel", { key(Key::ESCAPE) });
	add("ui_close_dialog", { key(Key::ESCAPE) });
	add("ui_close_dialog.macos", { key(KeyModifierMask::META | Key::W), key(Key::ESCAPE) });
	add("ui_focus_next", { key(Key::TAB) });
	add("ui_focus_prev", { key(KeyModifierMask::SHIFT | Key::TAB) });
	add("ui_left", { key(Key::LEFT), joy(JoyButton::DPAD_LEFT), axis(JoyAxis::LEFT_X, -1.0f) });
	add("ui_right", { key(Key::RIGHT), joy(JoyButton::DPAD_RIGHT), axis(JoyAxis::LEFT_X, 1.0f) });
	add("ui_up", { key(Key::UP), joy(JoyButton::DPAD_UP), axis(JoyAxis::LEFT_Y, -1.0f) });
	add("ui_down", { key(Key::DOWN), joy(JoyButton::DPAD_DOWN), axis(JoyAxis::LEFT_Y, 1.0f) });
	add("ui_page_up", { key(Key::PAGEUP) });
	add("ui_page_down", { key(Key::PAGEDOWN) });
	add("ui_home", { key(Key::HOME) });
	add("ui_end", { key(Key::END) });
	add("ui_accessibility_drag_and_drop", {});
	add("ui_cut", { key(KeyModifierMask::CMD_OR_CTRL | Key::X), key(KeyModifierMask::SHIFT | Key::DELETE) });
	add("ui_copy", { key(KeyModifierMask::CMD_OR_CTRL | Key::C), key(KeyModifierMask::CMD_OR_CTRL | Key::INSERT) });
	add("ui_focus_mode", { key(KeyModifierMask::CTRL | Key::M) });
	add("ui_paste", { key(KeyModifierMask::CMD_OR_CTRL | Key::V), key(KeyModifierMask::SHIFT | Key::INSERT) });
	add("ui_undo", { key(KeyModifierMask::CMD_OR_CTRL | Key::Z) });
	add("ui_redo", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::SHIFT | Key::Z), key(KeyModifierMask::CMD_OR_CTRL | Key::Y) });
	add("ui_text_completion_query", { key(KeyModifierMask::CTRL | Key::SPACE) });
	add("ui_text_completion_accept", { key(KeyModifierMask::SHIFT | Key::TAB), key(KeyModifierMask::SHIFT | Key::ENTER), key(KeyModifierMask::SHIFT | Key::KP_ENTER) });
	add("ui_text_completion_replace", { key(Key::TAB), key(Key::ENTER), key(Key::KP_ENTER) });
	add("ui_text_newline", { key(Key::ENTER), key(Key::KP_ENTER) });
	add("ui_text_newline_blank", { key(KeyModifierMask::CMD_OR_CTRL | Key::ENTER), key(KeyModifierMask::CMD_OR_CTRL | Key::KP_ENTER) });
	add("ui_text_newline_above", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::SHIFT | Key::ENTER), key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::SHIFT | Key::KP_ENTER) });
	add("ui_text_indent", { key(Key::TAB) });
	add("ui_text_dedent", { key(KeyModifierMask::SHIFT | Key::TAB) });
	add("ui_text_backspace", { key(Key::BACKSPACE), key(KeyModifierMask::SHIFT | Key::BACKSPACE) });
	add("ui_text_backspace_word", { key(KeyModifierMask::CMD_OR_CTRL | Key::BACKSPACE) });
	add("ui_text_backspace_word.macos", { key(KeyModifierMask::ALT | Key::BACKSPACE) });
	add("ui_text_backspace_all_to_left", {});
	add("ui_text_backspace_all_to_left.macos", { key(KeyModifierMask::CMD_OR_CTRL | Key::BACKSPACE) });
	add("ui_text_delete", { key(Key::DELETE) });
	add("ui_text_delete_word", { key(KeyModifierMask::CMD_OR_CTRL | Key::DELETE) });
	add("ui_text_delete_word.macos", { key(KeyModifierMask::ALT | Key::DELETE) });
	add("ui_text_delete_all_to_right", {});
	add("ui_text_delete_all_to_right.macos", { key(KeyModifierMask::CMD_OR_CTRL | Key::DELETE) });
	add("ui_text_caret_left", { key(Key::LEFT) });
	add("ui_text_caret_word_left", { key(KeyModifierMask::CMD_OR_CTRL | Key::LEFT) });
	add("ui_text_caret_word_left.macos", { key(KeyModifierMask::ALT | Key::LEFT) });
	add("ui_text_caret_right", { key(Key::RIGHT) });
	add("ui_text_caret_word_right", { key(KeyModifierMask::CMD_OR_CTRL | Key::RIGHT) });
	add("ui_text_caret_word_right.macos", { key(KeyModifierMask::ALT | Key::RIGHT) });
	add("ui_text_caret_up", { key(Key::UP) });
	add("ui_text_caret_down", { key(Key::DOWN) });
	add("ui_text_caret_line_start", { key(Key::HOME) });
	add("ui_text_caret_line_start.macos", { key(KeyModifierMask::CTRL | Key::A), key(KeyModifierMask::CMD_OR_CTRL | Key::LEFT), key(Key::HOME) });
	add("ui_text_caret_line_end", { key(Key::END) });
	add("ui_text_caret_line_end.macos", { key(KeyModifierMask::CTRL | Key::E), key(KeyModifierMask::CMD_OR_CTRL | Key::RIGHT), key(Key::END) });
	add("ui_text_caret_page_up", { key(Key::PAGEUP) });
	add("ui_text_caret_page_down", { key(Key::PAGEDOWN) });
	add("ui_text_caret_document_start", { key(KeyModifierMask::CMD_OR_CTRL | Key::HOME) });
	add("ui_text_caret_document_start.macos", { key(KeyModifierMask::CMD_OR_CTRL | Key::UP), key(KeyModifierMask::CMD_OR_CTRL | Key::HOME) });
	add("ui_text_caret_document_end", { key(KeyModifierMask::CMD_OR_CTRL | Key::END) });
	add("ui_text_caret_document_end.macos", { key(KeyModifierMask::CMD_OR_CTRL | Key::DOWN), key(KeyModifierMask::CMD_OR_CTRL | Key::END) });
	add("ui_text_caret_add_below", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::SHIFT | Key::DOWN) });
	add("ui_text_caret_add_below.macos", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::SHIFT | Key::L) });
	add("ui_text_caret_add_above", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::SHIFT | Key::UP) });
	add("ui_text_caret_add_above.macos", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::SHIFT | Key::O) });
	add("ui_text_scroll_up", { key(KeyModifierMask::CMD_OR_CTRL | Key::UP) });
	add("ui_text_scroll_up.macos", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::ALT | Key::UP) });
	add("ui_text_scroll_down", { key(KeyModifierMask::CMD_OR_CTRL | Key::DOWN) });
	add("ui_text_scroll_down.macos", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::ALT | Key::DOWN) });
	add("ui_text_select_all", { key(KeyModifierMask::CMD_OR_CTRL | Key::A) });
	add("ui_text_select_word_under_caret", { key(KeyModifierMask::ALT | Key::G) });
	add("ui_text_select_word_under_caret.macos", { key(KeyModifierMask::META | KeyModifierMask::CTRL | Key::G) });
	add("ui_text_add_selection_for_next_occurrence", { key(KeyModifierMask::CMD_OR_CTRL | Key::D) });
	add("ui_text_skip_selection_for_next_occurrence", { key(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::ALT | Key::D) });
	add("ui_text_clear_carets_and_selection", { key(Key::ESCAPE) });
	add("ui_text_toggle_insert_mode", { key(Key::INSERT) });
	add("ui_menu", { key(Key::MENU) });
	add("ui_text_submit", { key(Key::ENTER), key(Key::KP_ENTER) });
	add("ui_unicode_start", { key(KeyModifierMask::SHIFT | KeyModifierMask::CTRL | Key::U) });
	add("ui_graph_duplicate", { key(KeyModifierMask::CMD_OR_CTRL | Key::D) });
	add("ui_graph_delete", { key(Key::DELETE) });
	add("ui_graph_follow_left", { key(KeyModifierMask::CMD_OR_CTRL | Key::LEFT) });
	add("ui_graph_follow_left.macos", { key(KeyModifierMask::ALT | Key::LEFT) });
	add("ui_graph_follow_right", { key(KeyModifierMask::CMD_OR_CTRL | Key::RIGHT) });
	add("ui_graph_follow_right.macos", { key(KeyModifierMask::ALT | Key::RIGHT) });
	add("ui_filedialog_delete", { key(Key::DELETE) });
	add("ui_filedialog_up_one_level", { key(Key::BACKSPACE) });
	add("ui_filedialog_refresh", { key(Key::F5) });
	add("ui_filedialog_show_hidden", { key(Key::H) });
	add("ui_filedialog_find", { key(KeyModifierMask::CMD_OR_CTRL | Key::F) });
	add("ui_filedialog_focus_path", { key(KeyModifierMask::CMD_OR_CTRL | Key::L) });
	add("ui_filedialog_focus_path.macos", { key(KeyModifierMask::CMD_OR_CTRL | Key::G), key(KeyModifierMask::CMD_OR_CTRL | Key::L) });
	add("ui_swap_input_direction", { key(KeyModifierMask::CMD_OR_CTRL | Key::QUOTELEFT) });
	add("ui_colorpicker_delete_preset", { joy(JoyButton::X), key(Key::DELETE) });
	add("move_forward", { key(Key::W), joy(JoyButton::DPAD_UP), axis(JoyAxis::LEFT_Y, -1.0f) });
	add("move_back", { key(Key::S), joy(JoyButton::DPAD_DOWN), axis(JoyAxis::LEFT_Y, 1.0f) });
	add("move_left", { key(Key::A), joy(JoyButton::DPAD_LEFT), axis(JoyAxis::LEFT_X, -1.0f) });
	add("move_right", { key(Key::D), joy(JoyButton::DPAD_RIGHT), axis(JoyAxis::LEFT_X, 1.0f) });
	add("jump", { key(Key::SPACE), joy(JoyButton::A) });
	add("crouch", { key(Key::CTRL), joy(JoyButton::B) });
	add("sprint", { key(Key::SHIFT), joy(JoyButton::LEFT_STICK) });
	add("interact", { key(Key::E), joy(JoyButton::X) });
	add("reload", { key(Key::R), joy(JoyButton::Y) });
	add("primary", { mouse(MouseButton::LEFT), axis(JoyAxis::TRIGGER_RIGHT, 1.0f) });
	add("secondary", { mouse(MouseButton::RIGHT), axis(JoyAxis::TRIGGER_LEFT, 1.0f) });
	add("primary_alt", { key(Key::Q), mouse(MouseButton::MIDDLE), joy(JoyButton::LEFT_SHOULDER) });
	add("secondary_alt", { key(Key::F), mouse(MouseButton::MB_XBUTTON1), joy(JoyButton::RIGHT_SHOULDER) });
	add("pause", { key(Key::ESCAPE), joy(JoyButton::START) });
	add("menu", { key(Key::TAB), joy(JoyButton::BACK) });

	return builtin_cache;
}

const HashMap<String, List<Ref<InputEvent>>> &InputMap::get_builtins_with_feature_overrides_applied() {
	if (!builtin_overrides_cache.is_empty()) {
		return builtin_overrides_cache;
	}
	const HashMap<String, List<Ref<InputEvent>>> &builtins = get_builtins();
	OS *os = OS::get_singleton();
	auto has_feature = [os](const String &p_feature) { return os && os->has_feature(p_feature); };

	// Plain names that a present platform variant replaces.
	HashMap<String, Vector<String>> builtins_with_overrides;
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		const String feature = E.key.get_slicec('.', 1);
		if (!feature.is_empty() && has_feature(feature)) {
			builtins_with_overrides[E.key.get_slicec('.', 0)].push_back(feature);
		}
	}

	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		const String name = E.key.get_slicec('.', 0);
		const String feature = E.key.get_slicec('.', 1);
		if (feature.is_empty() && builtins_with_overrides.has(name)) {
			continue;
		}
		if (!feature.is_empty() && !has_feature(feature)) {
			continue;
		}
		if (List<Ref<InputEvent>> *existing = builtin_overrides_cache.getptr(name)) {
			*existing = E.value;
		} else {
			builtin_overrides_cache.insert(name, E.value);
		}
	}
	return builtin_overrides_cache;
}

void InputMap::load_default() {
	reported_missing_actions.clear();
	const HashMap<String, List<Ref<InputEvent>>> &builtins = get_builtins_with_feature_overrides_applied();
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		add_action(E.key, DEFAULT_DEADZONE);
		for (const Ref<InputEvent> &event : E.value) {
			// The editor binds keys only.
			if (Object::cast_to<InputEventKey>(event.ptr())) {
				action_add_event(E.key, event);
			}
		}
	}
}

static const char *_builtin_action_display_names[][2] = {
	{ "ui_accept", "Accept" },
	{ "ui_select", "Select" },
	{ "ui_cancel", "Cancel" },
	{ "ui_close_dialog", "Close Dialog" },
	{ "ui_focus_next", "Focus Next" },
	{ "ui_focus_prev", "Focus Prev" },
	{ "ui_left", "Left" },
	{ "ui_right", "Right" },
	{ "ui_up", "Up" },
	{ "ui_down", "Down" },
	{ "ui_page_up", "Page Up" },
	{ "ui_page_down", "Page Down" },
	{ "ui_home", "Home" },
	{ "ui_end", "End" },
	{ "ui_cut", "Cut" },
	{ "ui_copy", "Copy" },
	{ "ui_paste", "Paste" },
	{ "ui_focus_mode", "Toggle Tab Focus Mode" },
	{ "ui_undo", "Undo" },
	{ "ui_redo", "Redo" },
	{ "ui_text_completion_query", "Completion Query" },
	{ "ui_text_newline", "New Line" },
	{ "ui_text_newline_blank", "New Blank Line" },
	{ "ui_text_newline_above", "New Line Above" },
	{ "ui_text_indent", "Indent" },
	{ "ui_text_dedent", "Dedent" },
	{ "ui_text_backspace", "Backspace" },
	{ "ui_text_backspace_word", "Backspace Word" },
	{ "ui_text_backspace_all_to_left", "Backspace all to Left" },
	{ "ui_text_delete", "Delete" },
	{ "ui_text_delete_word", "Delete Word" },
	{ "ui_text_delete_all_to_right", "Delete all to Right" },
	{ "ui_text_caret_left", "Caret Left" },
	{ "ui_text_caret_word_left", "Caret Word Left" },
	{ "ui_text_caret_right", "Caret Right" },
	{ "ui_text_caret_word_right", "Caret Word Right" },
	{ "ui_text_caret_up", "Caret Up" },
	{ "ui_text_caret_down", "Caret Down" },
	{ "ui_text_caret_line_start", "Caret Line Start" },
	{ "ui_text_caret_line_end", "Caret Line End" },
	{ "ui_text_caret_page_up", "Caret Page Up" },
	{ "ui_text_caret_page_down", "Caret Page Down" },
	{ "ui_text_caret_document_start", "Caret Document Start" },
	{ "ui_text_caret_document_end", "Caret Document End" },
	{ "ui_text_caret_add_below", "Caret Add Below" },
	{ "ui_text_caret_add_above", "Caret Add Above" },
	{ "ui_text_scroll_up", "Scroll Up" },
	{ "ui_text_scroll_down", "Scroll Down" },
	{ "ui_text_select_all", "Select All" },
	{ "ui_text_select_word_under_caret", "Select Word Under Caret" },
	{ "ui_text_add_selection_for_next_occurrence", "Add Selection for Next Occurrence" },
	{ "ui_text_skip_selection_for_next_occurrence", "Skip Selection for Next Occurrence" },
	{ "ui_text_clear_carets_and_selection", "Clear Carets and Selection" },
	{ "ui_text_toggle_insert_mode", "Toggle Insert Mode" },
	{ "ui_text_submit", "Submit Text" },
	{ "ui_graph_duplicate", "Duplicate Nodes" },
	{ "ui_graph_delete", "Delete Nodes" },
	{ "ui_graph_follow_left", "Follow Input Port Connection" },
	{ "ui_graph_follow_right", "Follow Output Port Connection" },
	{ "ui_filedialog_delete", "Delete" },
	{ "ui_filedialog_up_one_level", "Go Up One Level" },
	{ "ui_filedialog_refresh", "Refresh" },
	{ "ui_filedialog_show_hidden", "Show Hidden" },
	{ "ui_filedialog_find", "Find" },
	{ "ui_filedialog_focus_path", "Focus Path" },
	{ "ui_swap_input_direction", "Swap Input Direction" },
	{ "ui_unicode_start", "Start Unicode Character Input" },
	{ "ui_colorpicker_delete_preset", "ColorPicker: Delete Preset" },
	{ "ui_accessibility_drag_and_drop", "Accessibility: Keyboard Drag and Drop" },
	{ "move_forward", "Move Forward" },
	{ "move_back", "Move Back" },
	{ "move_left", "Move Left" },
	{ "move_right", "Move Right" },
	{ "jump", "Jump" },
	{ "crouch", "Crouch" },
	{ "sprint", "Sprint" },
	{ "interact", "Interact" },
	{ "reload", "Reload" },
	{ "primary", "Primary" },
	{ "secondary", "Secondary" },
	{ "primary_alt", "Primary Alt" },
	{ "secondary_alt", "Secondary Alt" },
	{ "pause", "Pause" },
	{ "menu", "Menu" },
	{ "", "" },
};

String InputMap::get_builtin_display_name(const String &p_name) const {
	const String name = p_name.get_slicec('.', 0);
	for (const auto &pair : _builtin_action_display_names) {
		if (name == pair[0]) {
			return pair[1];
		}
	}
	return p_name;
}

void ProjectSettings::_add_builtin_input_map() {
	InputMap *map = InputMap::get_singleton();
	if (map == nullptr) {
		return;
	}
	const HashMap<String, List<Ref<InputEvent>>> &builtins = map->get_builtins();
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		Array events;
		for (const Ref<InputEvent> &event : E.value) {
			events.push_back(event);
		}
		Dictionary action;
		action["deadzone"] = Variant(0.5f);
		action["events"] = events;

		const String action_name = "input/" + E.key;
		GLOBAL_DEF(action_name, action);
		input_presets.push_back(action_name);
	}
}
