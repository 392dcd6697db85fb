#include "scene/main/viewport.h"

#include "scene/main/window.h"

void Viewport::set_input_as_handled() {
	input_handled = true;
}

Window *Viewport::get_base_window() const {
	Viewport *v = const_cast<Viewport *>(this);
	Window *w = Object::cast_to<Window>(v);
	while (!w && v) {
		Node *parent = v->get_parent();
		v = parent ? parent->get_viewport() : nullptr;
		w = Object::cast_to<Window>(v);
	}
	return w;
}

void Viewport::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_input_as_handled"), &Viewport::set_input_as_handled);
	ClassDB::bind_method(D_METHOD("is_input_handled"), &Viewport::is_input_handled);
}

Viewport::Viewport() {}

Viewport::~Viewport() {}
