// The viewport's size queries, its current 3D camera with the camera
// override, and the choice of a current camera and listener when it is ready.

#include "scene/main/viewport.h"

#include "core/os/thread_safe.h"
#include "scene/3d/audio_listener_3d.h"
#include "scene/3d/camera_3d.h"

template <typename T>
void Viewport::CameraOverride<T>::set_overridden_camera(const T *p_camera) {
	overridden_camera = p_camera ? p_camera->get_instance_id() : ObjectID();
}

template <typename T>
T *Viewport::CameraOverride<T>::get_overridden_camera() const {
	return Object::cast_to<T>(ObjectDB::get_instance(overridden_camera));
}

template <typename T>
void Viewport::CameraOverride<T>::enable(Viewport *p_viewport, const T *p_current_camera) {
	if (enabled) {
		return;
	}
	T *override_camera = memnew(T);
	override_camera->set_name(vformat("Override%s", T::get_class_static()));
	p_viewport->add_child(override_camera, false, INTERNAL_MODE_BACK);
	override_camera->make_current();
	set_overridden_camera(p_current_camera);
	enabled = true;
}

template <typename T>
void Viewport::CameraOverride<T>::disable(T *p_current_camera) {
	if (!enabled) {
		return;
	}
	enabled = false;
	T *overridden = get_overridden_camera();
	if (overridden) {
		overridden->make_current();
	} else if (p_current_camera) {
		p_current_camera->clear_current();
	}
	if (p_current_camera) {
		p_current_camera->queue_free();
	}
	overridden_camera = ObjectID();
}

template struct Viewport::CameraOverride<Camera3D>;

// Size.

bool Viewport::_set_size(const Size2i &p_size, const Size2 &p_size_2d_override, bool p_allocated) {
	const Size2i new_size(MAX(2, p_size.x), MAX(2, p_size.y));
	if (size == new_size && size_2d_override == p_size_2d_override) {
		return false;
	}
	size = new_size;
	size_2d_override = p_size_2d_override;
	// Without the 2D override stretch switch the stretch stays the identity.
	emit_signal(SNAME("size_changed"));
	return true;
}

Rect2 Viewport::get_visible_rect() const {
	ERR_READ_THREAD_GUARD_V(Rect2());
	if (size_2d_override != Size2()) {
		return Rect2(Point2(), size_2d_override);
	}
	return Rect2(Point2(), Size2(size));
}

Transform2D Viewport::get_global_canvas_transform() const {
	ERR_READ_THREAD_GUARD_V(Transform2D());
	return global_canvas_transform;
}

Transform2D Viewport::get_final_transform() const {
	ERR_READ_THREAD_GUARD_V(Transform2D());
	return stretch_transform * global_canvas_transform;
}

Vector2 Viewport::get_camera_coords(const Vector2 &p_viewport_coords) const {
	ERR_READ_THREAD_GUARD_V(Vector2());
	const Transform2D xf = stretch_transform * global_canvas_transform;
	return xf.xform(p_viewport_coords);
}

Vector2 Viewport::get_camera_rect_size() const {
	ERR_READ_THREAD_GUARD_V(Vector2());
	return Vector2(size);
}

// 3D cameras.

bool Viewport::_camera_3d_add(Camera3D *p_camera) {
	cameras_3d.insert(p_camera);
	return cameras_3d.size() == 1;
}

void Viewport::_camera_3d_remove(Camera3D *p_camera) {
	cameras_3d.erase(p_camera);
	if (camera_3d == p_camera) {
		_camera_3d_set(nullptr);
	}
}

void Viewport::_camera_3d_set(Camera3D *p_camera) {
	if (camera_3d == p_camera) {
		return;
	}
	if (camera_3d_override.is_enabled()) {
		if (p_camera) {
			camera_3d_override.set_overridden_camera(p_camera);
			return;
		}
		// Only the override camera itself steps down while the override is
		// on; the camera to restore stays recorded and no pointer to a
		// camera outside the tree is kept.
	}
	if (camera_3d) {
		camera_3d->notification(Camera3D::NOTIFICATION_CAMERA_CURRENT_LOST);
	}
	camera_3d = p_camera;
	// The server viewport receives the camera once viewports own one.
	if (camera_3d) {
		camera_3d->notification(Camera3D::NOTIFICATION_CAMERA_CURRENT_GAINED);
	}
	_update_audio_listener_3d();
	_camera_3d_transform_changed_notify();
}

void Viewport::_camera_3d_make_next_current(Camera3D *p_exclude) {
	for (Camera3D *camera : cameras_3d) {
		if (camera == p_exclude || !camera->is_inside_tree()) {
			continue;
		}
		if (camera_3d) {
			return;
		}
		camera->make_current();
	}
}

Camera3D *Viewport::get_camera_3d() const {
	ERR_READ_THREAD_GUARD_V(nullptr);
	return camera_3d;
}

void Viewport::enable_camera_3d_override(bool p_enable) {
	ERR_MAIN_THREAD_GUARD;
	if (p_enable) {
		camera_3d_override.enable(this, camera_3d);
	} else {
		camera_3d_override.disable(camera_3d);
	}
}

bool Viewport::is_camera_3d_override_enabled() const {
	ERR_READ_THREAD_GUARD_V(false);
	return camera_3d_override.is_enabled();
}

Camera3D *Viewport::get_override_camera_3d() const {
	ERR_READ_THREAD_GUARD_V(nullptr);
	ERR_FAIL_COND_V(!camera_3d_override.is_enabled(), nullptr);
	return camera_3d;
}

Camera3D *Viewport::get_overridden_camera_3d() const {
	ERR_READ_THREAD_GUARD_V(nullptr);
	ERR_FAIL_COND_V(!camera_3d_override.is_enabled(), nullptr);
	return camera_3d_override.get_overridden_camera();
}

// When ready, a listener and a camera that entered without taking the role
// get it in tree order.
template <typename T, typename S>
static T *first_in_tree_order(const S &p_set) {
	T *first = nullptr;
	for (T *node : p_set) {
		if (!first || first->is_greater_than(node)) {
			first = node;
		}
	}
	return first;
}

void Viewport::_make_first_in_tree_current() {
	if (!listeners_3d.is_empty() && !audio_listener_3d) {
		AudioListener3D *first = first_in_tree_order<AudioListener3D>(listeners_3d);
		if (first) {
			first->make_current();
		}
	}
	if (!cameras_3d.is_empty() && !camera_3d) {
		Camera3D *first = first_in_tree_order<Camera3D>(cameras_3d);
		if (first) {
			first->make_current();
		}
	}
}

void Viewport::_notification(int p_what) {
	if (p_what == NOTIFICATION_READY) {
		_make_first_in_tree_current();
	}
}
