#include "servers/xr/xr_positional_tracker.h"

#include "core/string/string_name.h"

void XRPositionalTracker::_bind_methods() {
	BIND_ENUM_CONSTANT(TRACKER_HAND_UNKNOWN);
	BIND_ENUM_CONSTANT(TRACKER_HAND_LEFT);
	BIND_ENUM_CONSTANT(TRACKER_HAND_RIGHT);
	BIND_ENUM_CONSTANT(TRACKER_HAND_MAX);

	ClassDB::bind_method(D_METHOD("get_tracker_profile"), &XRPositionalTracker::get_tracker_profile);
	ClassDB::bind_method(D_METHOD("set_tracker_profile", "profile"), &XRPositionalTracker::set_tracker_profile);
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "profile"), "set_tracker_profile", "get_tracker_profile");

	ClassDB::bind_method(D_METHOD("get_tracker_hand"), &XRPositionalTracker::get_tracker_hand);
	ClassDB::bind_method(D_METHOD("set_tracker_hand", "hand"), &XRPositionalTracker::set_tracker_hand);
	ADD_PROPERTY(PropertyInfo(Variant::INT, "hand", PROPERTY_HINT_ENUM, "Unknown,Left,Right"), "set_tracker_hand", "get_tracker_hand");

	ClassDB::bind_method(D_METHOD("has_pose", "name"), &XRPositionalTracker::has_pose);
	ClassDB::bind_method(D_METHOD("get_pose", "name"), &XRPositionalTracker::get_pose);
	ClassDB::bind_method(D_METHOD("invalidate_pose", "name"), &XRPositionalTracker::invalidate_pose);
	ClassDB::bind_method(D_METHOD("set_pose", "name", "transform", "linear_velocity", "angular_velocity", "tracking_confidence"), &XRPositionalTracker::set_pose);
	ADD_SIGNAL(MethodInfo("pose_changed", PropertyInfo(Variant::OBJECT, "pose", PROPERTY_HINT_RESOURCE_TYPE, "XRPose")));
	ADD_SIGNAL(MethodInfo("pose_lost_tracking", PropertyInfo(Variant::OBJECT, "pose", PROPERTY_HINT_RESOURCE_TYPE, "XRPose")));

	ClassDB::bind_method(D_METHOD("get_input", "name"), &XRPositionalTracker::get_input);
	ClassDB::bind_method(D_METHOD("set_input", "name", "value"), &XRPositionalTracker::set_input);
	ADD_SIGNAL(MethodInfo("button_pressed", PropertyInfo(Variant::STRING, "name")));
	ADD_SIGNAL(MethodInfo("button_released", PropertyInfo(Variant::STRING, "name")));
	ADD_SIGNAL(MethodInfo("input_float_changed", PropertyInfo(Variant::STRING, "name"), PropertyInfo(Variant::FLOAT, "value")));
	ADD_SIGNAL(MethodInfo("input_vector2_changed", PropertyInfo(Variant::STRING, "name"), PropertyInfo(Variant::VECTOR2, "vector")));
	ADD_SIGNAL(MethodInfo("profile_changed", PropertyInfo(Variant::STRING, "role")));
}

void XRPositionalTracker::set_tracker_profile(const String &p_profile) {
	if (profile != p_profile) {
		profile = p_profile;
		emit_signal("profile_changed", profile);
	}
}

String XRPositionalTracker::get_tracker_profile() const {
	return profile;
}

XRPositionalTracker::TrackerHand XRPositionalTracker::get_tracker_hand() const {
	return tracker_hand;
}

void XRPositionalTracker::set_tracker_hand(const XRPositionalTracker::TrackerHand p_hand) {
	ERR_FAIL_INDEX(p_hand, TRACKER_HAND_MAX);
	tracker_hand = p_hand;
}

bool XRPositionalTracker::has_pose(const StringName &p_action_name) const {
	return poses.has(p_action_name);
}

Ref<XRPose> XRPositionalTracker::get_pose(const StringName &p_action_name) const {
	const Ref<XRPose> *pose = poses.getptr(p_action_name);
	return pose ? *pose : Ref<XRPose>();
}

void XRPositionalTracker::invalidate_pose(const StringName &p_action_name) {
	// Invalidating a pose does not erase it: whoever holds it sees the loss.
	Ref<XRPose> *pose = poses.getptr(p_action_name);
	if (pose) {
		(*pose)->set_has_tracking_data(false);
		emit_signal(SNAME("pose_lost_tracking"), *pose);
	}
}

void XRPositionalTracker::set_pose(const StringName &p_action_name, const Transform3D &p_transform, const Vector3 &p_linear_velocity, const Vector3 &p_angular_velocity, const XRPose::TrackingConfidence p_tracking_confidence) {
	Ref<XRPose> new_pose;

	Ref<XRPose> *existing = poses.getptr(p_action_name);
	if (existing) {
		new_pose = *existing;
	} else {
		new_pose.instantiate();
		new_pose->set_name(p_action_name);
		poses[p_action_name] = new_pose;
	}

	new_pose->set_has_tracking_data(true);
	new_pose->set_transform(p_transform);
	new_pose->set_linear_velocity(p_linear_velocity);
	new_pose->set_angular_velocity(p_angular_velocity);
	new_pose->set_tracking_confidence(p_tracking_confidence);

	emit_signal(SNAME("pose_changed"), new_pose);
}

Variant XRPositionalTracker::get_input(const StringName &p_action_name) const {
	if (!Object::cast_to<XRControllerTracker>(this)) {
		WARN_DEPRECATED_MSG("The \"get_input()\" method is deprecated, use \"XRControllerTracker\" instead.");
	}

	const Variant *value = inputs.getptr(p_action_name);
	return value ? *value : Variant();
}

void XRPositionalTracker::set_input(const StringName &p_action_name, const Variant &p_value) {
	if (!Object::cast_to<XRControllerTracker>(this)) {
		WARN_DEPRECATED_MSG("The \"set_input()\" method is deprecated, use \"XRControllerTracker\" instead.");
	}

	// Only a changed value is stored and announced.
	const Variant *stored = inputs.getptr(p_action_name);
	if (stored && stored->get_type() == p_value.get_type() && !(*stored != p_value)) {
		return;
	}

	inputs[p_action_name] = p_value;

	switch (p_value.get_type()) {
		case Variant::BOOL: {
			if (bool(p_value)) {
				emit_signal(SNAME("button_pressed"), p_action_name);
			} else {
				emit_signal(SNAME("button_released"), p_action_name);
			}
		} break;
		case Variant::FLOAT: {
			emit_signal(SNAME("input_float_changed"), p_action_name, p_value);
		} break;
		case Variant::VECTOR2: {
			emit_signal(SNAME("input_vector2_changed"), p_action_name, p_value);
		} break;
		default: {
			// Other values are stored without a signal.
		} break;
	}
}

XRControllerTracker::XRControllerTracker() {
	type = XRServer::TRACKER_CONTROLLER;
}
