#include "scene/3d/velocity_tracker_3d.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "scene/3d/node_3d.h"

uint64_t VelocityTracker3D::_now() const {
	if (physics_step) {
		return Engine::get_singleton() ? Engine::get_singleton()->get_physics_frames() : 0;
	}
	return OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
}

void VelocityTracker3D::set_track_physics_step(bool p_track_physics_step) {
	physics_step = p_track_physics_step;
}

void VelocityTracker3D::reset(const Vector3 &p_new_pos) {
	position_history.clear();
	position_history.push_back({ _now(), p_new_pos });
}

void VelocityTracker3D::update_position(const Vector3 &p_position) {
	const PositionHistory entry = { _now(), p_position };
	if (!position_history.is_empty() && position_history[0].frame == entry.frame) {
		position_history[0] = entry;
		return;
	}
	if (position_history.size() < MAX_HISTORY) {
		position_history.push_back(entry);
	}
	for (uint32_t i = position_history.size() - 1; i > 0; i--) {
		position_history[i] = position_history[i - 1];
	}
	position_history[0] = entry;
}

Vector3 VelocityTracker3D::get_tracked_linear_velocity() const {
	Vector3 linear_velocity;
	double total_time = 0;
	const double physics_step_time = Engine::get_singleton() ? 1.0 / MAX(1, Engine::get_singleton()->get_physics_ticks_per_second()) : 1.0 / 60.0;
	for (uint32_t i = 0; i + 1 < position_history.size(); i++) {
		const uint64_t diff = position_history[i].frame - position_history[i + 1].frame;
		const double delta = physics_step ? diff * physics_step_time : diff / 1000000.0;
		if (delta <= 0) {
			continue;
		}
		if (total_time + delta > 0.2 && total_time > 0) {
			break;
		}
		const Vector3 distance = position_history[i].position - position_history[i + 1].position;
		linear_velocity += distance;
		total_time += delta;
	}
	if (total_time > 0) {
		linear_velocity /= total_time;
	}
	return linear_velocity;
}

void VelocityTracker3D::start_doppler_tracking(int p_mode, const Node3D *p_node) {
	if (p_mode == 0) {
		return;
	}
	set_track_physics_step(p_mode == 2);
	if (p_node->is_inside_tree()) {
		reset(p_node->get_global_transform().origin);
	}
}

void VelocityTracker3D::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_track_physics_step", "enable"), &VelocityTracker3D::set_track_physics_step);
	ClassDB::bind_method(D_METHOD("is_tracking_physics_step"), &VelocityTracker3D::is_tracking_physics_step);
	ClassDB::bind_method(D_METHOD("update_position", "position"), &VelocityTracker3D::update_position);
	ClassDB::bind_method(D_METHOD("get_tracked_linear_velocity"), &VelocityTracker3D::get_tracked_linear_velocity);
	ClassDB::bind_method(D_METHOD("reset", "position"), &VelocityTracker3D::reset);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "track_physics_step"), "set_track_physics_step", "is_tracking_physics_step");
}
