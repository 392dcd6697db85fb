#include "drivers/sdl/joypad_sdl.h"

#include "core/input/input.h"
#include "core/os/os.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

struct Rumble {
	int calls = 0;
	uint16_t low = 0, high = 0;
};

int SDLCALL record_rumble(void *p_userdata, Uint16 p_low, Uint16 p_high) {
	Rumble *r = static_cast<Rumble *>(p_userdata);
	r->calls++;
	r->low = p_low;
	r->high = p_high;
	return 0;
}

// SDL's virtual devices stand in for controllers.
class JoypadSDLTest : public ::testing::Test {
protected:
	Input *input = nullptr;
	JoypadSDL *joypads = nullptr;
	Rumble rumble;

	void SetUp() override {
		input = memnew(Input);
		joypads = new JoypadSDL;
		ASSERT_EQ(joypads->initialize(), OK);
	}
	void TearDown() override {
		delete joypads;
		memdelete(input);
	}
	int attach(SDL_JoystickType p_type, const char *p_name, int p_axes, int p_buttons, int p_hats) {
		SDL_VirtualJoystickDesc desc;
		SDL_zero(desc);
		desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
		desc.type = p_type;
		desc.naxes = p_axes;
		desc.nbuttons = p_buttons;
		desc.nhats = p_hats;
		desc.vendor_id = 0x1234;
		desc.product_id = 0x5678;
		desc.name = p_name;
		desc.userdata = &rumble;
		desc.Rumble = record_rumble;
		return SDL_JoystickAttachVirtualEx(&desc);
	}
	bool connected(int p_device) {
		return input->get_connected_joypads().has(p_device);
	}
	// Lets SDL's joystick thread and event queue catch up.
	void pump() {
		for (int i = 0; i < 5; i++) {
			joypads->process_events();
			OS::get_singleton()->delay_usec(2000);
		}
		input->flush_buffered_events();
	}
};

TEST_F(JoypadSDLTest, GamepadEventsReachInput) {
	const int index = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, "Virtual Pad", SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
	ASSERT_GE(index, 0) << SDL_GetError();
	pump();
	ASSERT_TRUE(connected(0));
	// SDL maps the gamepad, so Input applies no mapping of its own.
	EXPECT_TRUE(input->is_joy_known(0));
	const Dictionary info = input->get_joy_info(0);
	EXPECT_FALSE(info.has("mapping_handled"));
	EXPECT_EQ(String(info["vendor_id"]), String::num_int64(0x1234));
	EXPECT_EQ(String(info["product_id"]), String::num_int64(0x5678));

	SDL_Joystick *joystick = SDL_JoystickOpen(index);
	ASSERT_NE(joystick, nullptr);
	SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
	SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
	SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
	pump();
	EXPECT_FLOAT_EQ(input->get_joy_axis(0, JoyAxis::LEFT_X), -1.0f);
	EXPECT_FLOAT_EQ(input->get_joy_axis(0, JoyAxis::TRIGGER_RIGHT), 1.0f);
	EXPECT_TRUE(input->is_joy_button_pressed(0, JoyButton::B));

	// Weak 0.25 and strong 1.0 become 16383 on the high and 65535 on the low motor, once per request.
	input->start_joy_vibration(0, 0.25f, 1.0f, 0.5f);
	pump();
	EXPECT_EQ(rumble.calls, 1);
	EXPECT_EQ(rumble.low, 65535);
	EXPECT_EQ(rumble.high, 16383);

	SDL_JoystickClose(joystick);
	SDL_JoystickDetachVirtual(index);
	pump();
	EXPECT_FALSE(connected(0));
}

TEST_F(JoypadSDLTest, PlainJoystickUsesRawEvents) {
	const int index = attach(SDL_JOYSTICK_TYPE_UNKNOWN, "Virtual Stick", 2, 8, 1);
	ASSERT_GE(index, 0) << SDL_GetError();
	pump();
	ASSERT_TRUE(connected(0));
	EXPECT_FALSE(input->is_joy_known(0)); // No mapping for this device.

	SDL_Joystick *joystick = SDL_JoystickOpen(index);
	ASSERT_NE(joystick, nullptr);
	SDL_JoystickSetVirtualButton(joystick, 5, SDL_PRESSED);
	SDL_JoystickSetVirtualAxis(joystick, 1, 32767);
	pump();
	EXPECT_TRUE(input->is_joy_button_pressed(0, JoyButton(5)));
	SDL_JoystickClose(joystick);
	SDL_JoystickDetachVirtual(index);
	pump();
	EXPECT_FALSE(connected(0));
}

} // namespace
