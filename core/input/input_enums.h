#pragma once

#include "core/typedefs.h"

// Mouse buttons, button masks, game-controller buttons and axes.

enum class MouseButton : int64_t {
	NONE = 0,
	LEFT = 1,
	RIGHT = 2,
	MIDDLE = 3,
	WHEEL_UP = 4,
	WHEEL_DOWN = 5,
	WHEEL_LEFT = 6,
	WHEEL_RIGHT = 7,
	MB_XBUTTON1 = 8,
	MB_XBUTTON2 = 9,
};

enum class MouseButtonMask : int64_t {
	NONE = 0,
	LEFT = (1 << (int64_t(MouseButton::LEFT) - 1)),
	RIGHT = (1 << (int64_t(MouseButton::RIGHT) - 1)),
	MIDDLE = (1 << (int64_t(MouseButton::MIDDLE) - 1)),
	MB_XBUTTON1 = (1 << (int64_t(MouseButton::MB_XBUTTON1) - 1)),
	MB_XBUTTON2 = (1 << (int64_t(MouseButton::MB_XBUTTON2) - 1)),
};

enum class JoyButton : int64_t {
	INVALID = -1,
	A = 0,
	B = 1,
	X = 2,
	Y = 3,
	BACK = 4,
	GUIDE = 5,
	START = 6,
	LEFT_STICK = 7,
	RIGHT_STICK = 8,
	LEFT_SHOULDER = 9,
	RIGHT_SHOULDER = 10,
	DPAD_UP = 11,
	DPAD_DOWN = 12,
	DPAD_LEFT = 13,
	DPAD_RIGHT = 14,
	MISC1 = 15,
	PADDLE1 = 16,
	PADDLE2 = 17,
	PADDLE3 = 18,
	PADDLE4 = 19,
	TOUCHPAD = 20,
	SDL_MAX = 21,
	MAX = 128,
};

enum class JoyAxis : int64_t {
	INVALID = -1,
	LEFT_X = 0,
	LEFT_Y = 1,
	RIGHT_X = 2,
	RIGHT_Y = 3,
	TRIGGER_LEFT = 4,
	TRIGGER_RIGHT = 5,
	SDL_MAX = 6,
	MAX = 10,
};

constexpr MouseButtonMask operator|(MouseButtonMask p_a, MouseButtonMask p_b) {
	return MouseButtonMask(int64_t(p_a) | int64_t(p_b));
}

constexpr MouseButtonMask &operator|=(MouseButtonMask &p_a, MouseButtonMask p_b) {
	return p_a = p_a | p_b;
}
