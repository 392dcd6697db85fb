#include "core/input/input_event.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string u8(const String &p_s) {
	return p_s.utf8().get_data();
}

Ref<InputEventKey> key_event(Key p_keycode, bool p_pressed) {
	Ref<InputEventKey> k;
	k.instantiate();
	k->set_keycode(p_keycode);
	k->set_pressed(p_pressed);
	return k;
}

TEST(InputEvent, PressedReleasedAndCanceled) {
	Ref<InputEventScreenTouch> t;
	t.instantiate();
	EXPECT_TRUE(t->is_released());
	EXPECT_FALSE(t->is_pressed());
	t->set_pressed(true);
	t->set_canceled(true);
	EXPECT_FALSE(t->is_pressed());
	EXPECT_FALSE(t->is_released());
	EXPECT_EQ(u8(t->as_text()).substr(0, 15), "Screen canceled");
}

TEST(InputEvent, CommandOrControlAutoremap) {
	Ref<InputEventKey> k;
	k.instantiate();
	k->set_ctrl_pressed(true);
	k->set_command_or_control_autoremap(true);
	EXPECT_TRUE(k->is_meta_pressed());
	EXPECT_FALSE(k->is_ctrl_pressed());
	ErrorCapture ec;
	k->set_meta_pressed(false);
	EXPECT_EQ(ec.last().message, "Command or Control autoremapping is enabled, cannot set Meta directly!");
	EXPECT_TRUE((uint32_t)k->get_modifiers_mask() & (uint32_t)KeyModifierMask::META);
	k->set_command_or_control_autoremap(false);
	EXPECT_FALSE(k->is_meta_pressed());
	EXPECT_FALSE(k->is_ctrl_pressed());

	// The saved form leaves out what the flag stands for.
	k->set_command_or_control_autoremap(true);
	List<PropertyInfo> props;
	k->get_property_list(&props);
	for (const PropertyInfo &pi : props) {
		if (pi.name == "ctrl_pressed" || pi.name == "meta_pressed") {
			EXPECT_FALSE(pi.usage & PROPERTY_USAGE_STORAGE) << u8(pi.name);
		}
	}
}

TEST(InputEvent, ModifierTextOrder) {
	Ref<InputEventKey> k;
	k.instantiate();
	EXPECT_EQ(k->InputEventWithModifiers::as_text(), "");
	k->set_meta_pressed(true);
	k->set_shift_pressed(true);
	k->set_ctrl_pressed(true);
	EXPECT_EQ(u8(k->InputEventWithModifiers::as_text()), "Ctrl+Shift+Command");
	EXPECT_EQ(u8(k->as_text()), "Ctrl+Shift+Command+(unset)");
}

TEST(InputEventKey, TextForms) {
	Ref<InputEventKey> k;
	k.instantiate();
	k->set_physical_keycode(Key::A);
	EXPECT_EQ(u8(k->as_text()), "A - Physical");
	k->set_physical_keycode(Key::ESCAPE);
	EXPECT_EQ(u8(k->as_text()), "Escape");

	Ref<InputEventKey> label;
	label.instantiate();
	label->set_key_label(Key::A);
	EXPECT_EQ(u8(label->as_text()), "A - Unicode");

	EXPECT_EQ(u8(key_event(Key::A, false)->_to_string()), "InputEventKey: keycode=65 (A), mods=none, physical=false, location=unspecified, pressed=false, echo=false");
	Ref<InputEventKey> uni;
	uni.instantiate();
	uni->set_unicode(0xE9);
	EXPECT_EQ(u8(uni->_to_string()).rfind("InputEventKey: keycode=U+e9 (\xc3\xa9), mods=none", 0), 0u);
}

TEST(InputEventKey, ActionMatchModifiers) {
	Ref<InputEventKey> action = InputEventKey::create_reference(KeyModifierMask::CTRL | Key::A);
	Ref<InputEventKey> in = key_event(Key::A, true);
	in->set_ctrl_pressed(true);
	in->set_shift_pressed(true);
	bool pressed = false;
	float strength = -1, raw = -1;
	EXPECT_TRUE(action->action_match(in, false, 0.5f, &pressed, &strength, &raw));
	EXPECT_TRUE(pressed);
	EXPECT_EQ(strength, 1.0f);
	EXPECT_FALSE(action->action_match(in, true, 0.5f, nullptr, nullptr, nullptr));
	Ref<InputEventKey> release = key_event(Key::A, false);
	EXPECT_TRUE(action->action_match(release, false, 0.5f, &pressed, &strength, &raw));
	EXPECT_FALSE(pressed);
	EXPECT_EQ(raw, 0.0f);
}

TEST(InputEventKey, PhysicalLocationAndPrecedence) {
	Ref<InputEventKey> left;
	left.instantiate();
	left->set_physical_keycode(Key::SHIFT);
	left->set_location(KeyLocation::LEFT);
	Ref<InputEventKey> right;
	right.instantiate();
	right->set_physical_keycode(Key::SHIFT);
	right->set_location(KeyLocation::RIGHT);
	right->set_pressed(true);
	EXPECT_FALSE(left->action_match(right, false, 0, nullptr, nullptr, nullptr));
	left->set_location(KeyLocation::UNSPECIFIED);
	EXPECT_TRUE(left->action_match(right, false, 0, nullptr, nullptr, nullptr));

	// A stored key code never compares physical codes.
	Ref<InputEventKey> stored = key_event(Key::B, false);
	stored->set_physical_keycode(Key::SHIFT);
	EXPECT_FALSE(stored->is_match(right, false));
}

TEST(InputEventKey, CreateReference) {
	ErrorCapture ec;
	Ref<InputEventKey> k = InputEventKey::create_reference(KeyModifierMask::CMD_OR_CTRL | Key::S);
	EXPECT_TRUE(ec.empty());
	EXPECT_TRUE(k->is_command_or_control_autoremap());
	EXPECT_TRUE(k->is_meta_pressed());
	EXPECT_EQ(k->get_unicode(), char32_t(0x53));
	InputEventKey::create_reference(KeyModifierMask::CMD_OR_CTRL | KeyModifierMask::CTRL | Key::S);
	EXPECT_EQ(ec.last().error, "Invalid Key Modifiers: Command or Control autoremapping is enabled, Meta and Control values are ignored!");
	EXPECT_EQ(InputEventKey::create_reference(Key::ESCAPE)->get_unicode(), char32_t(0));
}

TEST(InputEventMouse, ButtonTextsAndMatch) {
	Ref<InputEventMouseButton> mb;
	mb.instantiate();
	mb->set_button_index(MouseButton::LEFT);
	EXPECT_EQ(u8(mb->as_text()), "Left Mouse Button");
	mb->set_ctrl_pressed(true);
	mb->set_double_click(true);
	EXPECT_EQ(u8(mb->as_text()), "Ctrl+Left Mouse Button (Double Click)");
	Ref<InputEventMouseButton> odd;
	odd.instantiate();
	odd->set_button_index(MouseButton(12));
	EXPECT_EQ(u8(odd->as_text()), "Button #12");

	Ref<InputEventMouseButton> right;
	right.instantiate();
	right->set_button_index(MouseButton::RIGHT);
	right->set_pressed(true);
	right->set_position(Vector2(10, 20));
	EXPECT_EQ(u8(right->_to_string()), "InputEventMouseButton: button_index=2 (Right Mouse Button), mods=none, pressed=true, canceled=false, position=(" + u8(String(Vector2(10, 20))) + "), button_mask=0, double_click=false");

	right->set_factor(0.5);
	float strength = 0;
	EXPECT_TRUE(right->action_match(right, false, 0.5f, nullptr, &strength, nullptr));
	EXPECT_EQ(strength, 1.0f);

	EXPECT_EQ(mouse_button_to_mask(MouseButton::MB_XBUTTON2), MouseButtonMask(256));
	EXPECT_EQ(mouse_button_to_mask(MouseButton::WHEEL_UP), MouseButtonMask(8));
	ErrorCapture ec;
	EXPECT_EQ(mouse_button_to_mask(MouseButton::NONE), MouseButtonMask::NONE);
	EXPECT_FALSE(ec.empty());
}

TEST(InputEventMouse, MotionAccumulateAndTransform) {
	Ref<InputEventMouseMotion> a, b;
	a.instantiate();
	b.instantiate();
	a->set_relative(Vector2(3, 0));
	b->set_relative(Vector2(2, 1));
	b->set_position(Vector2(7, 7));
	EXPECT_TRUE(a->accumulate(b));
	EXPECT_EQ(a->get_relative(), Vector2(5, 1));
	EXPECT_EQ(a->get_position(), Vector2(7, 7));
	b->set_shift_pressed(true);
	EXPECT_FALSE(a->accumulate(b));

	Ref<InputEventMouseMotion> m;
	m.instantiate();
	m->set_position(Vector2(1, 1));
	m->set_relative(Vector2(1, 0));
	m->set_velocity(Vector2(2, 0));
	m->set_relative_screen_position(Vector2(4, 4));
	m->set_global_position(Vector2(9, 9));
	Ref<InputEventMouseMotion> scaled = m->xformed_by(Transform2D(0, Vector2(2, 2), 0, Vector2()));
	EXPECT_EQ(scaled->get_position(), Vector2(2, 2));
	EXPECT_EQ(scaled->get_relative(), Vector2(2, 0));
	EXPECT_EQ(scaled->get_velocity(), Vector2(4, 0));
	EXPECT_EQ(scaled->get_relative_screen_position(), Vector2(4, 4));
	EXPECT_EQ(scaled->get_global_position(), Vector2(9, 9));
	Ref<InputEventMouseMotion> moved = m->xformed_by(Transform2D(0, Vector2(100, 0)));
	EXPECT_EQ(moved->get_position(), Vector2(101, 1));
	EXPECT_EQ(moved->get_relative(), Vector2(1, 0));
}

TEST(InputEventJoypad, MotionStrengthAndDirection) {
	Ref<InputEventJoypadMotion> stored = InputEventJoypadMotion::create_reference(JoyAxis::LEFT_X, 1.0f);
	Ref<InputEventJoypadMotion> in = InputEventJoypadMotion::create_reference(JoyAxis::LEFT_X, 0.6f, 0);
	bool pressed = false;
	float strength = 0, raw = 0;
	EXPECT_TRUE(stored->action_match(in, false, 0.2f, &pressed, &strength, &raw));
	EXPECT_TRUE(pressed);
	EXPECT_FLOAT_EQ(strength, 0.5f);
	EXPECT_FLOAT_EQ(raw, 0.6f);
	in->set_axis_value(-0.6f);
	EXPECT_TRUE(stored->action_match(in, false, 0.2f, &pressed, &strength, &raw));
	EXPECT_FALSE(pressed);
	EXPECT_EQ(strength, 0.0f);
	EXPECT_EQ(raw, 0.0f);
	EXPECT_FALSE(stored->action_match(in, true, 0.2f, nullptr, nullptr, nullptr));
	in->set_axis_value(1.0f);
	EXPECT_TRUE(stored->action_match(in, false, 1.0f, &pressed, &strength, &raw));
	EXPECT_EQ(strength, 1.0f);

	in->set_axis_value(-0.5f);
	EXPECT_TRUE(in->is_pressed());
	in->set_axis_value(0.49f);
	EXPECT_FALSE(in->is_pressed());

	ErrorCapture ec;
	in->set_axis(JoyAxis(11));
	EXPECT_EQ(in->get_axis(), JoyAxis::LEFT_X);
	EXPECT_FALSE(ec.empty());
	in->set_axis(JoyAxis::INVALID);
	EXPECT_EQ(u8(in->as_text()), "Joypad Motion on Axis -1 (Unknown Joypad Axis) with Value 0.49");
}

TEST(InputEventJoypad, ButtonTexts) {
	Ref<InputEventJoypadButton> b = InputEventJoypadButton::create_reference(JoyButton(21));
	EXPECT_EQ(u8(b->as_text()), "Joypad Button 21");
	b->set_button_index(JoyButton::A);
	b->set_pressure(0.75f);
	EXPECT_EQ(u8(b->as_text()), "Joypad Button 0 (Bottom Action, Sony Cross, Xbox A, Nintendo B), Pressure: 0.75");
	EXPECT_EQ(u8(b->_to_string()), "InputEventJoypadButton: button_index=0, pressed=false, pressure=0.75");
}

TEST(InputEventOther, ActionStrengthDragAndMidi) {
	Ref<InputEventAction> a;
	a.instantiate();
	a->set_strength(1.5f);
	EXPECT_EQ(a->get_strength(), 1.0f);
	a->set_strength(-1);
	EXPECT_EQ(a->get_strength(), 0.0f);

	Ref<InputEventScreenDrag> d1, d2, other;
	d1.instantiate();
	d2.instantiate();
	other.instantiate();
	d1->set_index(1);
	d2->set_index(1);
	other->set_index(2);
	d1->set_relative(Vector2(1, 1));
	d2->set_relative(Vector2(2, 0));
	d2->set_position(Vector2(5, 5));
	EXPECT_TRUE(d1->accumulate(d2));
	EXPECT_EQ(d1->get_relative(), Vector2(3, 1));
	EXPECT_FALSE(d1->accumulate(other));

	Ref<InputEventPanGesture> pan;
	pan.instantiate();
	pan->set_delta(Vector2(1, 2));
	pan->set_position(Vector2(3, 3));
	Ref<InputEventPanGesture> pan2 = pan->xformed_by(Transform2D(0, Vector2(2, 2), 0, Vector2()));
	EXPECT_EQ(pan2->get_delta(), Vector2(1, 2));
	EXPECT_EQ(pan2->get_position(), Vector2(6, 6));

	Ref<InputEventMIDI> midi;
	midi.instantiate();
	midi->set_message(MIDIMessage::NOTE_ON);
	midi->set_pitch(60);
	midi->set_velocity(100);
	EXPECT_EQ(u8(midi->_to_string()), "InputEventMIDI: Note On: channel=0, pitch=60, velocity=100");
	midi->set("message", 12);
	EXPECT_EQ(int(midi->get("message")), 12);
	EXPECT_EQ(u8(midi->_to_string()).substr(0, 40), "InputEventMIDI: channel=0, message=12, p");

	Ref<InputEventKey> k = key_event(Key::A, false);
	EXPECT_EQ(k->xformed_by(Transform2D()).ptr(), k.ptr());
}

} // namespace
