#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/input/input_map.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string u8(const String &p_s) {
	return p_s.utf8().get_data();
}

class InputMapTest : public ::testing::Test {
protected:
	InputMap *map = nullptr;
	void SetUp() override { map = memnew(InputMap); }
	void TearDown() override { memdelete(map); }
};

Ref<InputEventKey> key(Key p_key, bool p_pressed = true) {
	Ref<InputEventKey> k = InputEventKey::create_reference(p_key);
	k->set_pressed(p_pressed);
	return k;
}

TEST_F(InputMapTest, ActionsIdsAndDuplicates) {
	map->add_action("jump");
	const int first_id = map->get_action_map()["jump"].id;
	ErrorCapture ec;
	map->add_action("jump", 0.9f);
	EXPECT_EQ(ec.last().message, "InputMap already has action \"jump\".");
	EXPECT_FLOAT_EQ(map->action_get_deadzone("jump"), 0.2f);
	map->add_action("crouch");
	EXPECT_EQ(map->get_action_map()["crouch"].id, first_id + 1);

	map->action_add_event("jump", key(Key::SPACE));
	map->action_add_event("jump", key(Key::SPACE));
	map->action_add_event("jump", key(Key::W));
	ASSERT_EQ(map->action_get_events("jump")->size(), 2);
	EXPECT_EQ(Ref<InputEventKey>(map->action_get_events("jump")->front()->get())->get_keycode(), Key::SPACE);
	EXPECT_EQ(map->action_get_events("missing"), nullptr);
	EXPECT_EQ(u8(map->get_action_description("jump")), "Space or W");
	map->add_action("pad");
	map->action_add_event("pad", InputEventJoypadButton::create_reference(JoyButton::A));
	EXPECT_EQ(u8(map->get_action_description("pad")), "Action has no bound inputs");
}

TEST_F(InputMapTest, SuggestionsAndMissingActionWarning) {
	map->add_action("jump");
	map->add_action("crouch");
	EXPECT_EQ(u8(map->suggest_actions("jmup")), "The InputMap action \"jmup\" doesn't exist.");
	EXPECT_EQ(u8(map->suggest_actions("jum")), "The InputMap action \"jum\" doesn't exist. Did you mean \"jump\"?");

	ErrorCapture ec;
	EXPECT_FALSE(map->event_is_action(key(Key::A), "ui_cancel"));
	EXPECT_FALSE(map->event_is_action(key(Key::A), "ui_cancel"));
	EXPECT_EQ(ec.count(), 1u);
	Engine engine;
	engine.set_editor_hint(true);
	map->load_default();
	ec.clear();
	EXPECT_FALSE(map->event_is_action(key(Key::A), "ui_nonexistent"));
	EXPECT_TRUE(ec.empty());
}

TEST_F(InputMapTest, DeviceFilterAndActionEvents) {
	map->add_action("fire");
	Ref<InputEventJoypadButton> b = InputEventJoypadButton::create_reference(JoyButton::A, 3);
	map->action_add_event("fire", b);
	Ref<InputEventJoypadButton> from0 = InputEventJoypadButton::create_reference(JoyButton::A, 0);
	from0->set_pressed(true);
	EXPECT_FALSE(map->event_is_action(from0, "fire"));
	b->set_device(-1);
	EXPECT_TRUE(map->event_is_action(from0, "fire"));

	map->add_action("move_left");
	map->add_action("move_right");
	Ref<InputEventAction> act;
	act.instantiate();
	act->set_action("move_left");
	act->set_pressed(true);
	act->set_strength(0.3f);
	bool pressed = false;
	float strength = 0;
	int index = 7;
	EXPECT_FALSE(map->event_get_action_status(act, "move_right", false, &pressed, &strength, nullptr, &index));
	EXPECT_TRUE(pressed);
	EXPECT_FLOAT_EQ(strength, 0.3f);
	EXPECT_EQ(index, 0);
	EXPECT_TRUE(act->is_action_pressed("move_left"));
}

TEST_F(InputMapTest, BuiltinTable) {
	const HashMap<String, List<Ref<InputEvent>>> &builtins = map->get_builtins();
	EXPECT_EQ(&builtins, &map->get_builtins());
	EXPECT_EQ(builtins.size(), 106u);
	int events = 0;
	for (const KeyValue<String, List<Ref<InputEvent>>> &E : builtins) {
		events += E.value.size();
	}
	EXPECT_EQ(events, 157);
	EXPECT_EQ(builtins.begin()->key, "ui_accept");

	const List<Ref<InputEvent>> &left = builtins["ui_left"];
	ASSERT_EQ(left.size(), 3);
	Ref<InputEventJoypadMotion> axis = left.back()->get();
	ASSERT_TRUE(axis.is_valid());
	EXPECT_EQ(axis->get_axis(), JoyAxis::LEFT_X);
	EXPECT_EQ(axis->get_axis_value(), -1.0f);
	EXPECT_EQ(axis->get_device(), -1);
	Ref<InputEventKey> close = builtins["ui_close_dialog.macos"].front()->get();
	EXPECT_TRUE(close->is_meta_pressed());
	EXPECT_EQ(close->get_keycode(), Key::W);
	Ref<InputEventMouseButton> primary = builtins["primary"].front()->get();
	EXPECT_EQ(primary->get_button_index(), MouseButton::LEFT);

	// Without the "macos" feature of this host, the plain entries stay.
	const HashMap<String, List<Ref<InputEvent>>> &applied = map->get_builtins_with_feature_overrides_applied();
	EXPECT_EQ(applied.size(), 87u);
	Ref<InputEventKey> word_left = applied["ui_text_caret_word_left"].front()->get();
	EXPECT_TRUE(word_left->is_command_or_control_autoremap());
	EXPECT_EQ(word_left->get_keycode(), Key::LEFT);

	EXPECT_EQ(map->get_builtin_display_name("ui_text_caret_word_left.macos"), "Caret Word Left");
	EXPECT_EQ(map->get_builtin_display_name("ui_menu"), "ui_menu");
	EXPECT_EQ(map->get_builtin_display_name("my_action"), "my_action");
	EXPECT_EQ(map->get_builtin_display_name(""), "");
}

TEST_F(InputMapTest, LoadDefaultBindsKeysOnly) {
	map->load_default();
	ASSERT_EQ(map->action_get_events("move_forward")->size(), 1);
	EXPECT_EQ(map->action_get_events("primary")->size(), 0);
	EXPECT_FLOAT_EQ(map->action_get_deadzone("ui_accept"), 0.2f);
	ErrorCapture ec;
	map->load_default();
	EXPECT_FALSE(ec.empty());
}

TEST_F(InputMapTest, BuiltinSettingsAndProjectLoad) {
	ProjectSettings *ps = memnew(ProjectSettings);
	EXPECT_EQ(ps->get_input_presets().size(), 106);
	const Dictionary close = ps->get_setting("input/ui_close_dialog.macos");
	EXPECT_FLOAT_EQ(float(close["deadzone"]), 0.5f);
	EXPECT_TRUE(ps->has_setting("input/ui_close_dialog"));

	// A malformed setting: non-events are skipped.
	Dictionary custom;
	Array events;
	events.push_back("not an event");
	events.push_back(key(Key::K));
	custom["events"] = events;
	ps->set_setting("input/custom", custom);
	ps->set_setting("input/broken", 5);
	map->load_from_project_settings();
	EXPECT_EQ(map->action_get_events("custom")->size(), 1);
	EXPECT_FLOAT_EQ(map->action_get_deadzone("custom"), 0.2f);
	EXPECT_TRUE(map->has_action("broken"));
	EXPECT_TRUE(map->has_action("ui_close_dialog.macos"));
	EXPECT_FLOAT_EQ(map->action_get_deadzone("ui_accept"), 0.5f);
	memdelete(ps);
}

} // namespace
