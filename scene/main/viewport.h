#pragma once

#include "scene/main/node.h"

class Window;

// A node that owns a view of the scene below it and routes input to it.
// So far it holds what the scene tree relies on: the input-handled mark and
// the base window.
class Viewport : public Node {
	GDCLASS(Viewport, Node);

	bool input_handled = false;

protected:
	static void _bind_methods();

public:
	void set_input_as_handled();
	bool is_input_handled() const { return input_handled; }
	// Called when a new event starts its way through the viewport.
	void _begin_input() { input_handled = false; }

	Window *get_base_window() const;

	Viewport();
	~Viewport();
};
