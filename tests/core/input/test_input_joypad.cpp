#include "core/config/engine.h"
#include "core/input/input.h"
#include "core/input/input_map.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen {
	std::string kind;
	int index;
	float value;
};
std::vector<Seen> seen;

void record(const Ref<InputEvent> &p_event) {
	if (const InputEventJoypadButton *b = Object::cast_to<InputEventJoypadButton>(p_event.ptr())) {
		seen.push_back({ "button", (int)b->get_button_index(), b->is_pressed() ? 1.0f : 0.0f });
	} else if (const InputEventJoypadMotion *m = Object::cast_to<InputEventJoypadMotion>(p_event.ptr())) {
		seen.push_back({ "axis", (int)m->get_axis(), m->get_axis_value() });
	}
}

class JoypadTest : public ::testing::Test {
protected:
	Engine engine;
	Input *input = nullptr;
	void SetUp() override {
		seen.clear();
		input = memnew(Input);
		input->set_use_accumulated_input(false);
		input->set_event_dispatch_function(record);
	}
	void TearDown() override { memdelete(input); }

	void connect_with(const String &p_mapping, int p_device = 0) {
		input->add_joy_mapping(p_mapping);
		input->joy_connection_changed(p_device, true, "Pad", p_mapping.get_slicec(',', 0));
	}
};

TEST(JoypadMapping, GrammarAndBindings) {
	Input::JoyDeviceMapping m;
	EXPECT_FALSE(Input::parse_mapping_string("no comma", m));
	ASSERT_TRUE(Input::parse_mapping_string("guid,Name", m));
	EXPECT_EQ(m.bindings.size(), 0);

	ASSERT_TRUE(Input::parse_mapping_string("g,N,a:b0,leftx:a0~,lefttrigger:+a2,dpup:h0.1,platform:Mac OS X", m));
	ASSERT_EQ(m.bindings.size(), 4);
	EXPECT_EQ(m.bindings[0].input_kind, Input::KIND_BUTTON);
	EXPECT_EQ(m.bindings[0].output_index, (int)JoyButton::A);
	EXPECT_TRUE(m.bindings[1].invert);
	EXPECT_EQ(m.bindings[1].output_kind, Input::KIND_AXIS);
	EXPECT_EQ(m.bindings[2].input_range, Input::RANGE_POSITIVE_HALF);
	EXPECT_EQ(m.bindings[2].input_index, 2);
	EXPECT_EQ(m.bindings[3].input_kind, Input::KIND_HAT);
	EXPECT_EQ(m.bindings[3].hat_mask, HatMask::UP);
	EXPECT_EQ(m.bindings[3].output_index, (int)JoyButton::DPAD_UP);

	ErrorCapture ec;
	ASSERT_TRUE(Input::parse_mapping_string("g,N,foo:b1", m));
	EXPECT_EQ(m.bindings.size(), 0);
	EXPECT_TRUE(ec.empty());
	Input::parse_mapping_string("g,N,a:h01", m);
	EXPECT_EQ(ec.last().message, "Invalid had input \"h01\" in mapping:\ng,N,a:h01");
}

TEST(JoypadMapping, DamagedIndicesAreRefused) {
	const char *bad[] = { "a:b128", "a:b-1", "a:bx", "leftx:a10", "leftx:a99999999999", "a:h0.3", "a:hx.1", "a:q1", "+:a0", "leftx:a~" };
	for (const char *pair : bad) {
		SCOPED_TRACE(pair);
		ErrorCapture ec;
		Input::JoyDeviceMapping m;
		ASSERT_TRUE(Input::parse_mapping_string(String("g,N,") + pair + ",b:b1", m));
		ASSERT_EQ(m.bindings.size(), 1);
		EXPECT_EQ(m.bindings[0].output_index, (int)JoyButton::B);
		EXPECT_FALSE(ec.empty());
	}
}

TEST_F(JoypadTest, MappedAxesAndTriggers) {
	connect_with("g1,Pad,-leftx:a0,lefttrigger:a1");
	EXPECT_TRUE(input->is_joy_known(0));
	input->joy_axis(0, JoyAxis(0), 1.0f);
	input->joy_axis(0, JoyAxis(0), -1.0f);
	input->joy_axis(0, JoyAxis(1), -1.0f);
	input->joy_axis(0, JoyAxis(1), 1.0f);
	ASSERT_EQ(seen.size(), 4u);
	EXPECT_FLOAT_EQ(seen[0].value, 0.0f);
	EXPECT_FLOAT_EQ(seen[1].value, -1.0f);
	EXPECT_EQ(seen[2].index, (int)JoyAxis::TRIGGER_LEFT);
	EXPECT_FLOAT_EQ(seen[2].value, 0.0f);
	EXPECT_FLOAT_EQ(seen[3].value, 1.0f);
}

TEST_F(JoypadTest, HatAndDpadAxis) {
	input->joy_connection_changed(1, true, "Unmapped", "none");
	input->joy_hat(1, 3);
	ASSERT_EQ(seen.size(), 2u);
	EXPECT_EQ(seen[0].index, (int)JoyButton::DPAD_UP);
	EXPECT_EQ(seen[1].index, (int)JoyButton::DPAD_RIGHT);

	seen.clear();
	connect_with("g2,Pad,-dpup:-a1,+dpdown:+a1,dpup:-a1,dpdown:+a1", 2);
	input->joy_axis(2, JoyAxis(1), -1.0f);
	input->joy_axis(2, JoyAxis(1), 1.0f);
	ASSERT_EQ(seen.size(), 3u);
	EXPECT_EQ(seen[0].index, (int)JoyButton::DPAD_UP);
	EXPECT_EQ(seen[1].index, (int)JoyButton::DPAD_DOWN);
	EXPECT_EQ(seen[1].value, 1.0f);
	EXPECT_EQ(seen[2].index, (int)JoyButton::DPAD_UP);
	EXPECT_EQ(seen[2].value, 0.0f);
}

TEST_F(JoypadTest, RecordsGuidsAndIds) {
	input->joy_button(5, JoyButton::A, true);
	EXPECT_EQ(input->get_connected_joypads().size(), 0);
	input->joy_connection_changed(0, true, "Pad", "");
	EXPECT_EQ(input->get_joy_guid(0), "506164");
	EXPECT_EQ(input->get_unused_joy_id(), 1);
	ErrorCapture ec;
	input->joy_button(0, JoyButton(200), true);
	input->joy_axis(0, JoyAxis(10), 1.0f);
	EXPECT_EQ(ec.count(), 2u);
	EXPECT_EQ(input->get_joy_guid(9), "");

	input->start_joy_vibration(0, 1.2f, 0.5f);
	EXPECT_EQ(input->get_joy_vibration_timestamp(0), 0u);
	input->stop_joy_vibration(0);
	EXPECT_EQ(input->get_joy_vibration_strength(0), Vector2());
}

TEST_F(JoypadTest, RemovingMappingsRenumbers) {
	const int base = input->get_controller_mapping_count();
	for (int i = 0; i < 8; i++) {
		input->add_joy_mapping(String("m") + itos(i) + ",Map" + itos(i));
	}
	input->set_fallback_mapping("m0");
	const int devices[] = { 1, 2, 4, 5, 7 };
	for (int d = 0; d < 5; d++) {
		input->joy_connection_changed(d, true, "P", String("m") + itos(devices[d]));
	}
	// Two mappings share one GUID.
	input->add_joy_mapping(String("m2,Again"));
	input->remove_joy_mapping("m2");
	input->remove_joy_mapping("m5");
	EXPECT_EQ(input->get_controller_mapping_count(), base + 6);
	EXPECT_EQ(input->get_joy_name(0), "Map1");
	EXPECT_EQ(input->get_joy_name(2), "Map4");
	EXPECT_EQ(input->get_joy_name(4), "Map7");
}

} // namespace
