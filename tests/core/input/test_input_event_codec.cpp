#include "core/input/input_event_codec.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(InputEventCodec, TypesWithoutFormLeaveTheData) {
	Vector<uint8_t> data;
	data.push_back(42);
	Ref<InputEventScreenTouch> touch;
	touch.instantiate();
	Ref<InputEventAction> action;
	action.instantiate();
	Ref<InputEventMIDI> midi;
	midi.instantiate();
	EXPECT_FALSE(encode_input_event(touch, data));
	EXPECT_FALSE(encode_input_event(action, data));
	EXPECT_FALSE(encode_input_event(midi, data));
	ASSERT_EQ(data.size(), 1);
	EXPECT_EQ(data[0], 42);
}

TEST(InputEventCodec, KeyRoundTrip) {
	Ref<InputEventKey> k;
	k.instantiate();
	k->set_keycode(Key(0x12345));
	k->set_physical_keycode(Key(0x23456));
	k->set_key_label(Key(0x34567));
	k->set_unicode(0x1F600);
	k->set_echo(true);
	k->set_pressed(true);
	k->set_shift_pressed(true);
	k->set_ctrl_pressed(true);
	k->set_alt_pressed(true);
	k->set_meta_pressed(true);
	k->set_location(KeyLocation::RIGHT);
	Vector<uint8_t> data;
	data.resize(100);
	ASSERT_TRUE(encode_input_event(k, data));
	ASSERT_EQ(data.size(), 19);
	EXPECT_EQ(data[1], 0x3F);
	Ref<InputEvent> out;
	decode_input_event(data, out);
	Ref<InputEventKey> d = out;
	ASSERT_TRUE(d.is_valid());
	EXPECT_EQ(d->get_keycode(), Key(0x12345));
	EXPECT_EQ(d->get_physical_keycode(), Key(0x23456));
	EXPECT_EQ(d->get_key_label(), Key(0x34567));
	EXPECT_EQ(d->get_unicode(), char32_t(0x1F600));
	EXPECT_TRUE(d->is_echo() && d->is_pressed() && d->is_meta_pressed() && d->is_alt_pressed());
	EXPECT_EQ(d->get_location(), KeyLocation::RIGHT);
}

TEST(InputEventCodec, MouseAndJoypadForms) {
	Ref<InputEventMouseButton> mb;
	mb.instantiate();
	mb->set_pressed(true);
	mb->set_double_click(true);
	mb->set_position(Vector2(1.5, 2));
	mb->set_global_position(Vector2(9, 9));
	mb->set_button_mask(BitField<MouseButtonMask>(MouseButtonMask(384)));
	Vector<uint8_t> data;
	ASSERT_TRUE(encode_input_event(mb, data));
	EXPECT_EQ(data.size(), 12);
	EXPECT_EQ(data[1], 0x60);
	Ref<InputEvent> out;
	decode_input_event(data, out);
	Ref<InputEventMouseButton> d = out;
	ASSERT_TRUE(d.is_valid());
	EXPECT_EQ(d->get_global_position(), Vector2(1.5, 2));
	EXPECT_EQ((int64_t)d->get_button_mask(), 128);

	Ref<InputEventJoypadMotion> jm = InputEventJoypadMotion::create_reference(JoyAxis::LEFT_X, 0.25f, -1);
	ASSERT_TRUE(encode_input_event(jm, data));
	for (int i = 1; i < 9; i++) {
		EXPECT_EQ(data[i], 0xFF);
	}
	decode_input_event(data, out);
	Ref<InputEventJoypadMotion> djm = out;
	ASSERT_TRUE(djm.is_valid());
	EXPECT_EQ(djm->get_device(), -1);
	EXPECT_EQ(djm->get_axis_value(), 0.25f);

	Ref<InputEventJoypadButton> jb = InputEventJoypadButton::create_reference(JoyButton::INVALID, 3);
	ASSERT_TRUE(encode_input_event(jb, data));
	decode_input_event(data, out);
	EXPECT_EQ((int)Ref<InputEventJoypadButton>(out)->get_button_index(), 255);

	Ref<InputEventMouseMotion> mm;
	mm.instantiate();
	mm->set_relative(Vector2(3, 4));
	mm->set_pen_inverted(true);
	ASSERT_TRUE(encode_input_event(mm, data));
	EXPECT_EQ(data.size(), 31);
	decode_input_event(data, out);
	Ref<InputEventMouseMotion> dmm = out;
	EXPECT_EQ(dmm->get_relative_screen_position(), Vector2(3, 4));
	EXPECT_TRUE(dmm->get_pen_inverted());
}

TEST(InputEventCodec, UnknownAndShortDataAreRefused) {
	ErrorCapture ec;
	Ref<InputEvent> out;
	Vector<uint8_t> data;
	data.push_back(5);
	decode_input_event(data, out);
	EXPECT_EQ(ec.last().error, "Unknown event type 5.");
	EXPECT_TRUE(out.is_null());
	decode_input_event(Vector<uint8_t>(), out);
	EXPECT_TRUE(out.is_null());
	for (int tag : { 0, 1, 2, 3, 4, 7, 8 }) {
		Vector<uint8_t> short_data;
		short_data.push_back(tag);
		short_data.push_back(0);
		ec.clear();
		decode_input_event(short_data, out);
		EXPECT_FALSE(ec.empty()) << tag;
		EXPECT_TRUE(out.is_null()) << tag;
	}
}

} // namespace
