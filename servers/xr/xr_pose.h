#pragma once

#include "core/math/transform_3d.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"

// One tracked pose of a tracker, in the XR interface's tracking space.
class XRPose : public RefCounted {
	GDCLASS(XRPose, RefCounted);

public:
	enum TrackingConfidence : int {
		XR_TRACKING_CONFIDENCE_NONE,
		XR_TRACKING_CONFIDENCE_LOW,
		XR_TRACKING_CONFIDENCE_HIGH
	};

private:
	bool has_tracking_data = false;
	StringName name;
	Transform3D transform;
	Vector3 linear_velocity;
	Vector3 angular_velocity;
	TrackingConfidence tracking_confidence = XR_TRACKING_CONFIDENCE_NONE;

protected:
	static void _bind_methods();

public:
	void set_has_tracking_data(const bool p_has_tracking_data);
	bool get_has_tracking_data() const;

	void set_name(const StringName &p_name);
	StringName get_name() const;

	void set_transform(const Transform3D p_transform);
	Transform3D get_transform() const;
	// The pose in the world: origin scaled by the world scale, then the reference frame applied.
	Transform3D get_adjusted_transform() const;

	void set_linear_velocity(const Vector3 p_velocity);
	Vector3 get_linear_velocity() const;

	void set_angular_velocity(const Vector3 p_velocity);
	Vector3 get_angular_velocity() const;

	void set_tracking_confidence(const TrackingConfidence p_tracking_confidence);
	TrackingConfidence get_tracking_confidence() const;
};

VARIANT_ENUM_CAST(XRPose::TrackingConfidence)
