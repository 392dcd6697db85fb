#pragma once

#include "scene/main/viewport.h"

// A viewport shown in a window of the display server. The scene tree's root
// is one; so far it carries the parts the tree uses.
class Window : public Viewport {
	GDCLASS(Window, Viewport);

	String title;

protected:
	static void _bind_methods();

public:
	void set_title(const String &p_title) { title = p_title; }
	String get_title() const { return title; }
	void update_mouse_cursor_state() {}

	Window();
	~Window();
};
