#pragma once

#include "core/templates/hash_map.h"
#include "servers/xr/xr_pose.h"
#include "servers/xr/xr_tracker.h"

// A tracker with named poses, named inputs, a hand and an interaction profile.
class XRPositionalTracker : public XRTracker {
	GDCLASS(XRPositionalTracker, XRTracker);
	_THREAD_SAFE_CLASS_

public:
	enum TrackerHand : int {
		TRACKER_HAND_UNKNOWN,
		TRACKER_HAND_LEFT,
		TRACKER_HAND_RIGHT,
		TRACKER_HAND_MAX,
	};

protected:
	String profile;
	TrackerHand tracker_hand = TRACKER_HAND_UNKNOWN;
	HashMap<StringName, Ref<XRPose>> poses;
	HashMap<StringName, Variant> inputs;

	static void _bind_methods();

public:
	void set_tracker_profile(const String &p_profile);
	String get_tracker_profile() const;

	XRPositionalTracker::TrackerHand get_tracker_hand() const;
	virtual void set_tracker_hand(const XRPositionalTracker::TrackerHand p_hand);

	bool has_pose(const StringName &p_action_name) const;
	Ref<XRPose> get_pose(const StringName &p_action_name) const;
	void invalidate_pose(const StringName &p_action_name);
	void set_pose(const StringName &p_action_name, const Transform3D &p_transform, const Vector3 &p_linear_velocity, const Vector3 &p_angular_velocity, const XRPose::TrackingConfidence p_tracking_confidence = XRPose::XR_TRACKING_CONFIDENCE_HIGH);

	Variant get_input(const StringName &p_action_name) const;
	void set_input(const StringName &p_action_name, const Variant &p_value);
};

// The tracker of a hand-held controller.
class XRControllerTracker : public XRPositionalTracker {
	GDCLASS(XRControllerTracker, XRPositionalTracker);

public:
	XRControllerTracker();
};

VARIANT_ENUM_CAST(XRPositionalTracker::TrackerHand)
