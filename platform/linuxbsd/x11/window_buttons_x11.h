#pragma once

// The close, minimize and zoom buttons of a window whose content extends
// under its title bar. X gives a program no title-bar buttons it could move,
// so the display server draws these itself in a child window; this is their
// layout.

#include "core/math/rect2i.h"
#include "core/math/vector2.h"

class WindowButtonsX11 {
public:
	enum Button {
		BUTTON_NONE = -1,
		BUTTON_CLOSE,
		BUTTON_MINIMIZE,
		BUTTON_ZOOM,
		BUTTON_MAX,
	};
	static constexpr int BUTTON_SIZE = 14;

private:
	Vector2 offset = Vector2(8, 8);
	double spacing = 20;
	bool rtl = false;
	bool has_buttons = false;
	int button_x[BUTTON_MAX] = {};
	Size2i size;

public:
	bool mouse_in_group = false;

	// Lays the buttons out at p_spacing, with p_offset the centre of the first
	// one measured from the window's top corner.
	void init_buttons(double p_spacing, const Vector2 &p_offset, bool p_rtl);
	// Moves the group; nothing before the buttons are laid out.
	void set_offset(const Vector2 &p_offset);
	Vector2 get_offset() const { return offset; }
	bool is_rtl() const { return rtl; }
	bool is_initialized() const { return has_buttons; }
	Size2i get_size() const { return size; }
	int get_button_x(Button p_button) const { return button_x[p_button]; }

	// Where the group sits in a window of p_window_size pixels, y down: the
	// top left corner, or the top right one for right-to-left layouts.
	Rect2i placement(const Size2i &p_window_size) const;
	// The button under a point of the group, or BUTTON_NONE.
	Button button_at(const Point2i &p_point) const;
};
