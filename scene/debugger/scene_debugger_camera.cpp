// The game-side controls of the root viewport's override camera: orbit, pan,
// zoom, field-of-view steps and free look, as in the editor's 3D view.

#include "scene/debugger/scene_debugger.h"

#include "core/config/engine.h"
#include "core/input/input.h"
#include "core/input/input_event.h"
#include "scene/3d/camera_3d.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"

namespace {

Window *root_window() {
	SceneTree *tree = SceneTree::get_singleton();
	return tree ? tree->get_root() : nullptr;
}

} // namespace

void RuntimeNodeSelect::_set_camera_override_enabled(bool p_enabled) {
	camera_override = p_enabled;
	if (camera_first_override) {
		_reset_camera_2d();
		_reset_camera_3d();
		camera_first_override = false;
		return;
	}
	if (!p_enabled) {
		return;
	}
	// The 2D view follows once viewports have 2D cameras.
	Window *root = root_window();
	ERR_FAIL_NULL(root);
	ERR_FAIL_COND(!root->is_camera_3d_override_enabled());
	Camera3D *override_camera = root->get_override_camera_3d();
	ERR_FAIL_NULL(override_camera);
	override_camera->set_transform(_get_cursor_transform());
	override_camera->set_perspective(camera_fov * cursor.fov_scale, camera_znear, camera_zfar);
}

void RuntimeNodeSelect::_reset_camera_2d() {
	camera_first_override = true;
}

void RuntimeNodeSelect::_reset_camera_3d() {
	camera_first_override = true;
	cursor = Cursor();

	Window *root = root_window();
	if (!root) {
		return;
	}
	const bool overridden = root->is_camera_3d_override_enabled();
	Camera3D *camera = overridden ? root->get_overridden_camera_3d() : root->get_camera_3d();
	if (camera) {
		Transform3D transform = camera->get_camera_transform();
		transform.translate_local(0, 0, -cursor.distance);
		cursor.pos = transform.origin;
		const Vector3 rotation = camera->get_global_rotation();
		cursor.x_rot = -rotation.x;
		cursor.y_rot = -rotation.y;
		cursor.fov_scale = CLAMP(camera->get_fov() / camera_fov, CAMERA_MIN_FOV_SCALE, CAMERA_MAX_FOV_SCALE);
	} else {
		cursor.fov_scale = 1.0;
	}
	Camera3D *override_camera = overridden ? root->get_override_camera_3d() : nullptr;
	if (override_camera) {
		override_camera->set_transform(_get_cursor_transform());
		override_camera->set_perspective(camera_fov * cursor.fov_scale, camera_znear, camera_zfar);
	}
}

Transform3D RuntimeNodeSelect::_get_cursor_transform() const {
	Transform3D camera_transform;
	camera_transform.translate_local(cursor.pos);
	camera_transform.basis.rotate(Vector3(1, 0, 0), -cursor.x_rot);
	camera_transform.basis.rotate(Vector3(0, 1, 0), -cursor.y_rot);
	camera_transform.translate_local(0, 0, cursor.distance);
	return camera_transform;
}

void RuntimeNodeSelect::_update_override_camera_3d() {
	Window *root = root_window();
	ERR_FAIL_COND(!root->is_camera_3d_override_enabled());
	Camera3D *override_camera = root->get_override_camera_3d();
	ERR_FAIL_NULL(override_camera);
	override_camera->set_transform(_get_cursor_transform());
}

bool RuntimeNodeSelect::_handle_3d_input(const Ref<InputEvent> &p_event) {
	Ref<InputEventMouseButton> b = p_event;
	if (b.is_valid()) {
		const real_t zoom_factor = 1.08 * b->get_factor();
		switch (b->get_button_index()) {
			case MouseButton::RIGHT:
				_set_camera_freelook_enabled(b->is_pressed());
				return true;
			case MouseButton::WHEEL_UP:
				if (camera_freelook) {
					_scale_freelook_speed(zoom_factor);
				} else {
					_cursor_scale_distance(1.0 / zoom_factor);
				}
				return true;
			case MouseButton::WHEEL_DOWN:
				if (camera_freelook) {
					_scale_freelook_speed(1.0 / zoom_factor);
				} else {
					_cursor_scale_distance(zoom_factor);
				}
				return true;
			default:
				return false;
		}
	}

	Ref<InputEventMouseMotion> m = p_event;
	if (m.is_valid()) {
		if (camera_freelook) {
			_cursor_look(m);
		} else if (m->get_button_mask().has_flag(MouseButtonMask::MIDDLE)) {
			if (m->is_shift_pressed()) {
				_cursor_pan(m);
			} else {
				_cursor_orbit(m);
			}
		}
		return true;
	}

	Ref<InputEventKey> k = p_event;
	if (k.is_valid()) {
		const Key key = k->get_physical_keycode();
		if (key == Key::ESCAPE) {
			_set_camera_freelook_enabled(false);
			return true;
		}
		if (k->is_ctrl_pressed()) {
			switch (key) {
				case Key::MINUS:
					return _set_override_fov_scale(cursor.fov_scale + 0.05);
				case Key::EQUAL:
					return _set_override_fov_scale(cursor.fov_scale - 0.05);
				case Key::KEY_0:
					return _set_override_fov_scale(1.0);
				default:
					break;
			}
		}
	}
	return false;
}

bool RuntimeNodeSelect::_set_override_fov_scale(real_t p_scale) {
	ERR_FAIL_COND_V(!SceneTree::get_singleton()->get_root()->is_camera_3d_override_enabled(), false);
	Camera3D *override_camera = SceneTree::get_singleton()->get_root()->get_override_camera_3d();
	ERR_FAIL_NULL_V(override_camera, false);
	cursor.fov_scale = CLAMP(p_scale, CAMERA_MIN_FOV_SCALE, CAMERA_MAX_FOV_SCALE);
	override_camera->set_perspective(camera_fov * cursor.fov_scale, camera_znear, camera_zfar);
	return true;
}

void RuntimeNodeSelect::_cursor_scale_distance(real_t p_scale) {
	ERR_FAIL_COND(!SceneTree::get_singleton()->get_root()->is_camera_3d_override_enabled());
	const real_t min_distance = MAX(camera_znear * 4, VIEW_3D_MIN_ZOOM);
	const real_t max_distance = MIN(camera_zfar / 4, VIEW_3D_MAX_ZOOM);
	cursor.distance = CLAMP(cursor.distance * p_scale, min_distance, max_distance);
	_update_override_camera_3d();
}

void RuntimeNodeSelect::_scale_freelook_speed(real_t p_scale) {
	const real_t min_speed = MAX(camera_znear * 4, VIEW_3D_MIN_ZOOM);
	const real_t max_speed = MIN(camera_zfar / 4, VIEW_3D_MAX_ZOOM);
	if (unlikely(min_speed > max_speed)) {
		freelook_base_speed = (min_speed + max_speed) / 2;
	} else {
		freelook_base_speed = CLAMP(freelook_base_speed * p_scale, min_speed, max_speed);
	}
}

void RuntimeNodeSelect::_set_camera_freelook_enabled(bool p_enabled) {
	camera_freelook = p_enabled;
	Input *input = Input::get_singleton();
	if (p_enabled) {
		// The eye stays where the orbit had it.
		const Vector3 forward = _get_cursor_transform().basis.xform(Vector3(0, 0, -1));
		cursor.eye_pos = cursor.pos - cursor.distance * forward;
		if (input) {
			previous_mouse_position = input->get_mouse_position();
			input->set_mouse_mode_override(Input::MOUSE_MODE_CAPTURED);
		}
	} else if (input) {
		input->set_mouse_mode_override(Input::MOUSE_MODE_VISIBLE);
		input->warp_mouse(previous_mouse_position);
	}
}

Vector2 RuntimeNodeSelect::_get_warped_mouse_motion(const Ref<InputEventMouseMotion> &p_event, const Rect2 &p_area) const {
	ERR_FAIL_COND_V(p_event.is_null(), Point2());
	if (warped_mouse_panning && Input::get_singleton()) {
		return Input::get_singleton()->warp_mouse_motion(p_event, p_area);
	}
	return p_event->get_relative();
}

void RuntimeNodeSelect::_cursor_look(const Ref<InputEventWithModifiers> &p_event) {
	Window *root = SceneTree::get_singleton()->get_root();
	ERR_FAIL_COND(!root->is_camera_3d_override_enabled());
	const Vector2 relative = _get_warped_mouse_motion(p_event, Rect2(Point2(), root->get_visible_rect().size));
	const Transform3D prev_camera_transform = _get_cursor_transform();
	if (invert_y_axis) {
		cursor.x_rot -= relative.y * freelook_sensitivity;
	} else {
		cursor.x_rot += relative.y * freelook_sensitivity;
	}
	cursor.x_rot = CLAMP(cursor.x_rot, -1.57, 1.57);
	cursor.y_rot += relative.x * freelook_sensitivity;
	// Turn around the eye rather than around the orbit point.
	const Vector3 diff = prev_camera_transform.origin - _get_cursor_transform().origin;
	cursor.pos += diff;
	_update_override_camera_3d();
}

void RuntimeNodeSelect::_cursor_pan(const Ref<InputEventWithModifiers> &p_event) {
	Window *root = SceneTree::get_singleton()->get_root();
	ERR_FAIL_COND(!root->is_camera_3d_override_enabled());
	const Vector2 relative = _get_warped_mouse_motion(p_event, Rect2(Point2(1, 1), root->get_visible_rect().size - Size2(2, 2)));
	const real_t pan_speed = translation_sensitivity / 150.0;
	Transform3D camera_transform;
	camera_transform.translate_local(cursor.pos);
	camera_transform.basis.rotate(Vector3(1, 0, 0), -cursor.x_rot);
	camera_transform.basis.rotate(Vector3(0, 1, 0), -cursor.y_rot);
	Vector3 translation(-relative.x * pan_speed, relative.y * pan_speed, 0);
	translation *= cursor.distance / 4;
	camera_transform.translate_local(translation);
	cursor.pos = camera_transform.origin;
	_update_override_camera_3d();
}

void RuntimeNodeSelect::_cursor_orbit(const Ref<InputEventWithModifiers> &p_event) {
	Window *root = SceneTree::get_singleton()->get_root();
	ERR_FAIL_COND(!root->is_camera_3d_override_enabled());
	const Vector2 relative = _get_warped_mouse_motion(p_event, Rect2(Point2(1, 1), root->get_visible_rect().size - Size2(2, 2)));
	if (invert_y_axis) {
		cursor.x_rot -= relative.y * orbit_sensitivity;
	} else {
		cursor.x_rot += relative.y * orbit_sensitivity;
	}
	cursor.x_rot = CLAMP(cursor.x_rot, -1.57, 1.57);
	if (invert_x_axis) {
		cursor.y_rot -= relative.x * orbit_sensitivity;
	} else {
		cursor.y_rot += relative.x * orbit_sensitivity;
	}
	_update_override_camera_3d();
}

// One frame of free-look flight; false when the frame's remaining work is
// to be skipped.
bool RuntimeNodeSelect::_freelook_step() {
	Input *input = Input::get_singleton();
	if (!camera_freelook || !input) {
		return true;
	}
	const Basis basis = _get_cursor_transform().basis;
	const Vector3 forward = basis.xform(Vector3(0, 0, -1));
	const Vector3 right = basis.xform(Vector3(1, 0, 0));
	const Vector3 up = basis.xform(Vector3(0, 1, 0));

	const bool was_disabled = input->is_input_disabled();
	if (was_disabled) {
		input->set_disable_input(false);
	}
	Vector3 direction;
	if (input->is_physical_key_pressed(Key::A)) {
		direction -= right;
	}
	if (input->is_physical_key_pressed(Key::D)) {
		direction += right;
	}
	if (input->is_physical_key_pressed(Key::W)) {
		direction += forward;
	}
	if (input->is_physical_key_pressed(Key::S)) {
		direction -= forward;
	}
	if (input->is_physical_key_pressed(Key::E)) {
		direction += up;
	}
	if (input->is_physical_key_pressed(Key::Q)) {
		direction -= up;
	}
	real_t speed = freelook_base_speed;
	if (input->is_physical_key_pressed(Key::SHIFT)) {
		speed *= 3.0;
	}
	if (input->is_physical_key_pressed(Key::ALT)) {
		speed *= 0.333333;
	}
	if (was_disabled) {
		input->set_disable_input(true);
	}

	if (direction == Vector3()) {
		return true;
	}
	Window *root = SceneTree::get_singleton()->get_root();
	ERR_FAIL_COND_V(!root->is_camera_3d_override_enabled(), false);
	Engine *engine = Engine::get_singleton();
	const double fps = engine ? engine->get_frames_per_second() : 0;
	// No frame rate yet means no time has passed.
	const real_t delta = fps > 0 ? real_t(1.0 / fps * engine->get_unfrozen_time_scale()) : 0;
	const Vector3 motion = direction * speed * delta;
	cursor.pos += motion;
	cursor.eye_pos += motion;
	_update_override_camera_3d();
	return true;
}

void RuntimeNodeSelect::_root_window_input(const Ref<InputEvent> &p_event) {
	if (node_select_type == NODE_TYPE_NONE || p_event.is_null()) {
		return;
	}
	// 2D panning and picking wait for the view panner and canvas items.
	if (camera_override && node_select_type == NODE_TYPE_3D && selection_drag_state != SELECTION_DRAG_MOVE) {
		_handle_3d_input(p_event);
	}
}
