#include "core/config/engine.h"
#include "core/input/input.h"
#include "core/input/input_map.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Ref<InputEvent>> dispatched;

void record(const Ref<InputEvent> &p_event) {
	dispatched.push_back(p_event);
}

class InputTest : public ::testing::Test {
protected:
	Engine engine;
	InputMap *map = nullptr;
	Input *input = nullptr;

	void SetUp() override {
		dispatched.clear();
		map = memnew(InputMap);
		input = memnew(Input);
		input->set_use_accumulated_input(false);
		input->set_event_dispatch_function(record);
		map->add_action("jump");
		map->action_add_event("jump", InputEventKey::create_reference(Key::SPACE));
		map->action_add_event("jump", InputEventKey::create_reference(Key::W));
		for (const char *name : { "left", "right", "up", "down" }) {
			map->add_action(name, 0.2f);
		}
	}
	void TearDown() override {
		dispatched.clear(); // Events must not outlive the object table.
		memdelete(input);
		memdelete(map);
	}

	void key(Key p_key, bool p_pressed) {
		Ref<InputEventKey> k;
		k.instantiate();
		k->set_keycode(p_key);
		k->set_pressed(p_pressed);
		input->parse_input_event(k);
	}
};

TEST_F(InputTest, TwoKeysHoldOneAction) {
	key(Key::SPACE, true);
	key(Key::W, true);
	EXPECT_TRUE(input->is_key_pressed(Key::SPACE));
	EXPECT_TRUE(input->is_action_pressed("jump"));
	EXPECT_TRUE(input->is_action_just_pressed("jump"));
	key(Key::SPACE, false);
	EXPECT_TRUE(input->is_action_pressed("jump"));
	EXPECT_FALSE(input->is_action_just_released("jump"));
	key(Key::W, false);
	EXPECT_FALSE(input->is_action_pressed("jump"));
	EXPECT_TRUE(input->is_action_just_released("jump"));
	EXPECT_EQ(dispatched.size(), 4u);
	EXPECT_FALSE(input->is_anything_pressed());
}

TEST_F(InputTest, ScriptPressesAndReleases) {
	input->action_press("jump", 2.5f);
	EXPECT_EQ(input->get_action_strength("jump"), 1.0f);
	key(Key::SPACE, true);
	key(Key::SPACE, false); // An event that releases the action ends the script press.
	EXPECT_FALSE(input->is_action_pressed("jump"));

	input->action_press("left", -1);
	EXPECT_TRUE(input->is_action_pressed("left"));
	EXPECT_EQ(input->get_action_strength("left"), 0.0f);

	input->action_release("right");
	EXPECT_TRUE(input->is_action_just_released("right"));

	ErrorCapture ec;
	input->set_disable_input(true);
	EXPECT_FALSE(input->is_action_pressed("nope"));
	EXPECT_EQ(ec.last().message, "The InputMap action \"nope\" doesn't exist.");
}

TEST_F(InputTest, VectorDeadzone) {
	input->action_press("right", 0.5f);
	input->action_press("down", 0.5f);
	const Vector2 v = input->get_vector("left", "right", "up", "down", 0.2f);
	EXPECT_NEAR(v.length(), (0.70710678f - 0.2f) / 0.8f, 1e-4);
	EXPECT_NEAR(v.x, v.y, 1e-6);
	map->action_set_deadzone("left", 0.5f);
	map->action_set_deadzone("right", 0.5f);
	map->action_set_deadzone("up", 0.5f);
	map->action_set_deadzone("down", 0.5f);
	input->action_press("right", 0.6f);
	input->action_release("down");
	EXPECT_NEAR(input->get_vector("left", "right", "up", "down").x, 0.2f, 1e-5);
	EXPECT_NEAR(input->get_axis("left", "right"), 0.6f, 1e-6);
}

TEST_F(InputTest, AccumulationMergesMotions) {
	input->set_use_accumulated_input(true);
	for (int i = 0; i < 3; i++) {
		Ref<InputEventMouseMotion> m;
		m.instantiate();
		m->set_relative(Vector2(1, 0));
		input->parse_input_event(m);
	}
	key(Key::A, true);
	Ref<InputEventMouseMotion> after;
	after.instantiate();
	input->parse_input_event(after);
	EXPECT_TRUE(dispatched.empty());
	input->flush_buffered_events();
	ASSERT_EQ(dispatched.size(), 3u);
	EXPECT_EQ(Ref<InputEventMouseMotion>(dispatched[0])->get_relative(), Vector2(3, 0));
}

TEST_F(InputTest, MouseAndJoypadState) {
	Ref<InputEventMouseButton> mb;
	mb.instantiate();
	mb->set_button_index(MouseButton::LEFT);
	mb->set_pressed(true);
	mb->set_global_position(Vector2(4, 5));
	input->parse_input_event(mb);
	EXPECT_TRUE(input->is_mouse_button_pressed(MouseButton::LEFT));
	EXPECT_EQ(input->get_mouse_position(), Vector2(4, 5));
	input->release_pressed_events();
	EXPECT_TRUE(input->is_mouse_button_pressed(MouseButton::LEFT));

	Ref<InputEventJoypadMotion> jm = InputEventJoypadMotion::create_reference(JoyAxis::RIGHT_Y, 0.7f, 2);
	input->parse_input_event(jm);
	EXPECT_FLOAT_EQ(input->get_joy_axis(2, JoyAxis::RIGHT_Y), 0.7f);
	EXPECT_EQ(input->get_joy_axis(1, JoyAxis::RIGHT_Y), 0.0f);
	Ref<InputEventJoypadButton> jb = InputEventJoypadButton::create_reference(JoyButton::START, 1);
	jb->set_pressed(true);
	input->parse_input_event(jb);
	EXPECT_TRUE(input->is_joy_button_pressed(1, JoyButton::START));
	EXPECT_FALSE(input->is_joy_button_pressed(0, JoyButton::START));
}

TEST_F(InputTest, GestureIsDispatchedTwice) {
	Ref<InputEventPanGesture> pan;
	pan.instantiate();
	input->parse_input_event(pan);
	EXPECT_EQ(dispatched.size(), 2u);
}

} // namespace

namespace {

TEST_F(InputTest, TouchFromMouseIsDispatchedFirst) {
	input->set_emulate_touch_from_mouse(true);
	Ref<InputEventMouseButton> mb;
	mb.instantiate();
	mb->set_button_index(MouseButton::LEFT);
	mb->set_pressed(true);
	input->parse_input_event(mb);
	ASSERT_EQ(dispatched.size(), 2u);
	Ref<InputEventScreenTouch> touch = dispatched[0];
	ASSERT_TRUE(touch.is_valid());
	EXPECT_EQ(touch->get_device(), InputEvent::DEVICE_ID_EMULATION);
	EXPECT_TRUE(touch->is_pressed());
	EXPECT_EQ(dispatched[1], Ref<InputEvent>(mb));
}

TEST_F(InputTest, MouseFromFirstFingerOnly) {
	input->set_emulate_mouse_from_touch(true);
	auto touch = [this](int p_index, bool p_pressed) {
		Ref<InputEventScreenTouch> t;
		t.instantiate();
		t->set_index(p_index);
		t->set_pressed(p_pressed);
		input->parse_input_event(t);
	};
	touch(0, true);
	touch(1, true);
	Ref<InputEventScreenDrag> drag;
	drag.instantiate();
	drag->set_index(1);
	input->parse_input_event(drag);
	touch(0, false);
	int presses = 0, releases = 0, motions = 0;
	for (const Ref<InputEvent> &e : dispatched) {
		if (const InputEventMouseButton *mb = Object::cast_to<InputEventMouseButton>(e.ptr())) {
			(mb->is_pressed() ? presses : releases)++;
		} else if (Object::cast_to<InputEventMouseMotion>(e.ptr())) {
			motions++;
		}
	}
	EXPECT_EQ(presses, 1);
	EXPECT_EQ(releases, 1);
	EXPECT_EQ(motions, 0);
	EXPECT_FALSE(input->is_mouse_button_pressed(MouseButton::LEFT));
}

} // namespace

namespace {

Vector2 warped_to;
int mode_calls = 0;

TEST_F(InputTest, WarpAndMouseModeHooks) {
	Input::warp_mouse_func = [](const Vector2 &p_position) { warped_to = p_position; };
	Input::set_mouse_mode_func = [](Input::MouseMode) { mode_calls++; };
	Ref<InputEventMouseMotion> mm;
	mm.instantiate();
	mm->set_global_position(Vector2(105, 50));
	mm->set_relative(Vector2(90, 0));
	const Vector2 rel = input->warp_mouse_motion(mm, Rect2(0, 0, 100, 100));
	EXPECT_EQ(warped_to, Vector2(5, 50));
	EXPECT_EQ(rel, Vector2(-10, 0));

	ErrorCapture ec;
	input->set_mouse_mode(Input::MouseMode(5));
	EXPECT_EQ(mode_calls, 0);
	EXPECT_FALSE(ec.empty());
	input->set_mouse_mode(Input::MOUSE_MODE_CAPTURED);
	EXPECT_EQ(mode_calls, 1);
	Input::warp_mouse_func = nullptr;
	Input::set_mouse_mode_func = nullptr;

	input->set_use_accumulated_input(false);
	dispatched.clear();
	input->set_default_cursor_shape(Input::CURSOR_ARROW);
	EXPECT_TRUE(dispatched.empty());
	input->set_default_cursor_shape(Input::CURSOR_IBEAM);
	EXPECT_EQ(dispatched.size(), 1u);
}

} // namespace
