#include "platform/linuxbsd/x11/window_buttons_x11.h"

void WindowButtonsX11::init_buttons(double p_spacing, const Vector2 &p_offset, bool p_rtl) {
	spacing = p_spacing;
	rtl = p_rtl;
	button_x[BUTTON_CLOSE] = rtl ? int(2 * spacing) : 0;
	button_x[BUTTON_MINIMIZE] = int(spacing);
	button_x[BUTTON_ZOOM] = rtl ? 0 : int(2 * spacing);
	has_buttons = true;
	set_offset(p_offset);
	const int right_most = button_x[rtl ? BUTTON_CLOSE : BUTTON_ZOOM];
	size = Size2i(right_most + BUTTON_SIZE, BUTTON_SIZE);
}

void WindowButtonsX11::set_offset(const Vector2 &p_offset) {
	if (!has_buttons) {
		return;
	}
	offset = Vector2(p_offset.x - BUTTON_SIZE / 2.0f, p_offset.y - BUTTON_SIZE / 2.0f);
}

Rect2i WindowButtonsX11::placement(const Size2i &p_window_size) const {
	const int y = int(offset.y);
	if (rtl) {
		return Rect2i(p_window_size.x - size.x - int(offset.x), y, size.x, size.y);
	}
	return Rect2i(int(offset.x), y, size.x, size.y);
}

WindowButtonsX11::Button WindowButtonsX11::button_at(const Point2i &p_point) const {
	for (int i = 0; i < BUTTON_MAX; i++) {
		if (Rect2i(button_x[i], 0, BUTTON_SIZE, BUTTON_SIZE).has_point(p_point)) {
			return Button(i);
		}
	}
	return BUTTON_NONE;
}
