#pragma once

#include "scene/3d/node_3d.h"

class VelocityTracker3D;

// Hears for its viewport in place of the current camera while it is the
// viewport's current listener.
class AudioListener3D : public Node3D {
	GDCLASS(AudioListener3D, Node3D);

public:
	enum DopplerTracking : int {
		DOPPLER_TRACKING_DISABLED,
		DOPPLER_TRACKING_IDLE_STEP,
		DOPPLER_TRACKING_PHYSICS_STEP,
	};

private:
	bool current = false;
	DopplerTracking doppler_tracking = DOPPLER_TRACKING_DISABLED;
	Ref<VelocityTracker3D> doppler_velocity_tracker;

	void _update_listener();
	void _update_audio_listener_state() {}

protected:
	virtual void _request_listener_update();

	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	void _get_property_list(List<PropertyInfo> *p_list) const;
	void _notification(int p_what);
	static void _bind_methods();

public:
	void make_current();
	void clear_current();
	bool is_current() const;

	virtual Transform3D get_listener_transform() const;

	void set_doppler_tracking(DopplerTracking p_tracking);
	DopplerTracking get_doppler_tracking() const { return doppler_tracking; }
	Vector3 get_doppler_tracked_velocity() const;

	AudioListener3D();
	~AudioListener3D();
};

VARIANT_ENUM_CAST(AudioListener3D::DopplerTracking);
