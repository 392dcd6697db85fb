// The viewport's 3D world and its audio listeners.

#include "scene/main/viewport.h"

#include "core/object/callable_method_pointer.h"
#include "core/os/thread_safe.h"
#include "scene/3d/audio_listener_3d.h"
#include "scene/3d/node_3d.h"
#include "scene/resources/3d/world_3d.h"
#include "servers/audio_server.h"

Ref<World3D> Viewport::find_world_3d() const {
	ERR_READ_THREAD_GUARD_V(Ref<World3D>());
	if (own_world_3d.is_valid()) {
		return own_world_3d;
	}
	if (world_3d.is_valid()) {
		return world_3d;
	}
	Node *parent = get_parent();
	Viewport *parent_viewport = parent ? parent->get_viewport() : nullptr;
	return parent_viewport ? parent_viewport->find_world_3d() : Ref<World3D>();
}

Ref<World3D> Viewport::get_world_3d() const {
	ERR_READ_THREAD_GUARD_V(Ref<World3D>());
	return world_3d;
}

bool Viewport::is_using_own_world_3d() const {
	ERR_READ_THREAD_GUARD_V(false);
	return own_world_3d.is_valid();
}

// Depth-first over all children; nested viewports with a world of their
// own keep it.
void Viewport::_propagate_world_3d_notification(Node *p_node, int p_what) {
	if (p_node != this) {
		if (!p_node->is_inside_tree()) {
			return;
		}
		if (Object::cast_to<Node3D>(p_node) || p_node->is_class("WorldEnvironment")) {
			p_node->notification(p_what);
		} else {
			Viewport *v = Object::cast_to<Viewport>(p_node);
			if (v && (v->world_3d.is_valid() || v->own_world_3d.is_valid())) {
				return;
			}
		}
	}
	const int count = p_node->get_child_count(true);
	for (int i = 0; i < count; i++) {
		_propagate_world_3d_notification(p_node->get_child(i, true), p_what);
	}
}

void Viewport::_propagate_enter_world_3d() {
	_propagate_world_3d_notification(this, Node3D::NOTIFICATION_ENTER_WORLD);
}

void Viewport::_propagate_exit_world_3d() {
	_propagate_world_3d_notification(this, Node3D::NOTIFICATION_EXIT_WORLD);
}

// Makes the private copy follow the assigned world, or drops it.
void Viewport::_set_own_world_3d_from(bool p_enable) {
	if (!p_enable) {
		own_world_3d.unref();
		return;
	}
	if (world_3d.is_valid()) {
		own_world_3d = world_3d->duplicate();
		world_3d->connect_changed(callable_mp(this, &Viewport::_own_world_3d_changed));
	} else {
		own_world_3d.instantiate();
	}
}

void Viewport::set_world_3d(const Ref<World3D> &p_world_3d) {
	ERR_MAIN_THREAD_GUARD;
	if (world_3d == p_world_3d) {
		return;
	}
	if (is_inside_tree()) {
		_propagate_exit_world_3d();
	}
	if (own_world_3d.is_valid() && world_3d.is_valid()) {
		world_3d->disconnect_changed(callable_mp(this, &Viewport::_own_world_3d_changed));
	}
	world_3d = p_world_3d;
	if (own_world_3d.is_valid()) {
		_set_own_world_3d_from(true);
	}
	if (is_inside_tree()) {
		_propagate_enter_world_3d();
	}
	_update_audio_listener_3d();
}

void Viewport::set_use_own_world_3d(bool p_use_own_world_3d) {
	ERR_MAIN_THREAD_GUARD;
	if (p_use_own_world_3d == own_world_3d.is_valid()) {
		return;
	}
	if (is_inside_tree()) {
		_propagate_exit_world_3d();
	}
	if (!p_use_own_world_3d && world_3d.is_valid()) {
		world_3d->disconnect_changed(callable_mp(this, &Viewport::_own_world_3d_changed));
	}
	_set_own_world_3d_from(p_use_own_world_3d);
	if (is_inside_tree()) {
		_propagate_enter_world_3d();
	}
	_update_audio_listener_3d();
}

void Viewport::_own_world_3d_changed() {
	ERR_FAIL_COND(world_3d.is_null());
	ERR_FAIL_COND(own_world_3d.is_null());
	if (is_inside_tree()) {
		_propagate_exit_world_3d();
	}
	own_world_3d = world_3d->duplicate();
	if (is_inside_tree()) {
		_propagate_enter_world_3d();
	}
	_update_audio_listener_3d();
}

// Audio listeners. The audio server learns of every change.

void Viewport::_update_audio_listener_2d() {
	if (AudioServer::get_singleton()) {
		AudioServer::get_singleton()->notify_listener_changed();
	}
}

void Viewport::_update_audio_listener_3d() {
	if (AudioServer::get_singleton()) {
		AudioServer::get_singleton()->notify_listener_changed();
	}
}

void Viewport::set_as_audio_listener_2d(bool p_enable) {
	ERR_MAIN_THREAD_GUARD;
	if (p_enable == audio_listener_enable_2d) {
		return;
	}
	audio_listener_enable_2d = p_enable;
	_update_audio_listener_2d();
}

bool Viewport::is_audio_listener_2d() const {
	ERR_READ_THREAD_GUARD_V(false);
	return audio_listener_enable_2d;
}

AudioListener2D *Viewport::get_audio_listener_2d() const {
	ERR_READ_THREAD_GUARD_V(nullptr);
	return audio_listener_2d;
}

void Viewport::set_as_audio_listener_3d(bool p_enable) {
	ERR_MAIN_THREAD_GUARD;
	if (p_enable == audio_listener_enable_3d) {
		return;
	}
	audio_listener_enable_3d = p_enable;
	_update_audio_listener_3d();
}

bool Viewport::is_audio_listener_3d() const {
	ERR_READ_THREAD_GUARD_V(false);
	return audio_listener_enable_3d;
}

AudioListener3D *Viewport::get_audio_listener_3d() const {
	ERR_READ_THREAD_GUARD_V(nullptr);
	return audio_listener_3d;
}

bool Viewport::_audio_listener_3d_add(AudioListener3D *p_listener) {
	listeners_3d.insert(p_listener);
	return listeners_3d.size() == 1;
}

void Viewport::_audio_listener_3d_remove(AudioListener3D *p_listener) {
	listeners_3d.erase(p_listener);
	if (audio_listener_3d == p_listener) {
		audio_listener_3d = nullptr;
	}
}

void Viewport::_audio_listener_3d_set(AudioListener3D *p_listener) {
	if (audio_listener_3d == p_listener) {
		return;
	}
	audio_listener_3d = p_listener;
	_update_audio_listener_3d();
	_listener_transform_3d_changed_notify();
}

void Viewport::_audio_listener_3d_make_next_current(AudioListener3D *p_exclude) {
	if (listeners_3d.is_empty()) {
		// Players fall back to the current camera.
		if (camera_3d) {
			_update_audio_listener_3d();
			_camera_3d_transform_changed_notify();
		}
		return;
	}
	for (AudioListener3D *listener : listeners_3d) {
		if (listener == p_exclude || !listener->is_inside_tree()) {
			continue;
		}
		if (audio_listener_3d) {
			return;
		}
		listener->make_current();
	}
}
