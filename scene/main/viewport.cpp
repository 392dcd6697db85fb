#include "scene/main/viewport.h"

#include "core/input/input_event.h"
#include "core/io/image.h"
#include "core/io/resource.h"
#include "scene/3d/audio_listener_3d.h"
#include "scene/3d/camera_3d.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"
#include "scene/resources/3d/world_3d.h"

void Viewport::set_input_as_handled() {
	input_handled = true;
}

void Viewport::push_input(const Ref<InputEvent> &p_event) {
	ERR_FAIL_COND(p_event.is_null());
	if (!is_inside_tree()) {
		return;
	}
	SceneTree *tree = get_tree();
	const String id = itos(get_instance_id());
	input_handled = false;
	tree->_call_input_pause(StringName("_vp_input" + id), SceneTree::CALL_INPUT_TYPE_INPUT, p_event, this);
	const bool key_like = p_event->is_class("InputEventKey") || p_event->is_class("InputEventShortcut") || p_event->is_class("InputEventJoypadButton");
	if (!input_handled && key_like) {
		tree->_call_input_pause(StringName("_vp_shortcut_input" + id), SceneTree::CALL_INPUT_TYPE_SHORTCUT_INPUT, p_event, this);
	}
	if (!input_handled && p_event->is_class("InputEventKey")) {
		tree->_call_input_pause(StringName("_vp_unhandled_key_input" + id), SceneTree::CALL_INPUT_TYPE_UNHANDLED_KEY_INPUT, p_event, this);
	}
	if (!input_handled) {
		tree->_call_input_pause(StringName("_vp_unhandled_input" + id), SceneTree::CALL_INPUT_TYPE_UNHANDLED_INPUT, p_event, this);
	}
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

	ClassDB::bind_method(D_METHOD("set_world_3d", "world"), &Viewport::set_world_3d);
	ClassDB::bind_method(D_METHOD("get_world_3d"), &Viewport::get_world_3d);
	ClassDB::bind_method(D_METHOD("find_world_3d"), &Viewport::find_world_3d);
	ClassDB::bind_method(D_METHOD("set_use_own_world_3d", "enable"), &Viewport::set_use_own_world_3d);
	ClassDB::bind_method(D_METHOD("is_using_own_world_3d"), &Viewport::is_using_own_world_3d);
	ClassDB::bind_method(D_METHOD("set_as_audio_listener_2d", "enable"), &Viewport::set_as_audio_listener_2d);
	ClassDB::bind_method(D_METHOD("is_audio_listener_2d"), &Viewport::is_audio_listener_2d);
	ClassDB::bind_method(D_METHOD("set_as_audio_listener_3d", "enable"), &Viewport::set_as_audio_listener_3d);
	ClassDB::bind_method(D_METHOD("is_audio_listener_3d"), &Viewport::is_audio_listener_3d);

	ClassDB::bind_method(D_METHOD("get_visible_rect"), &Viewport::get_visible_rect);
	ClassDB::bind_method(D_METHOD("get_final_transform"), &Viewport::get_final_transform);
	ClassDB::bind_method(D_METHOD("get_stretch_transform"), &Viewport::get_stretch_transform);
	ClassDB::bind_method(D_METHOD("get_camera_3d"), &Viewport::get_camera_3d);
	ClassDB::bind_method(D_METHOD("get_audio_listener_3d"), &Viewport::get_audio_listener_3d);

	ADD_SIGNAL(MethodInfo("size_changed"));

	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "world_3d", PROPERTY_HINT_RESOURCE_TYPE, "World3D"), "set_world_3d", "get_world_3d");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "own_world_3d"), "set_use_own_world_3d", "is_using_own_world_3d");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "audio_listener_enable_2d"), "set_as_audio_listener_2d", "is_audio_listener_2d");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "audio_listener_enable_3d"), "set_as_audio_listener_3d", "is_audio_listener_3d");
}

Viewport::Viewport() {}

Viewport::~Viewport() {}
