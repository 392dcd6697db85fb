#pragma once

#include "scene/main/viewport.h"

// A viewport shown in a window of the display server. The scene tree's root
// is one; so far it carries the parts the tree uses.
class Window : public Viewport {
	GDCLASS(Window, Viewport);

	String title;
	Size2i min_size;
	bool wrap_controls = false;

protected:
	static void _bind_methods();

public:
	void set_title(const String &p_title) { title = p_title; }
	String get_title() const { return title; }
	void update_mouse_cursor_state() {}
	void set_min_size(const Size2i &p_size) { min_size = p_size; }
	Size2i get_min_size() const { return min_size; }
	void set_wrap_controls(bool p_enable) { wrap_controls = p_enable; }
	bool is_wrapping_controls() const { return wrap_controls; }

	Window();
	~Window();
};
