#pragma once

#include "core/math/vector3.h"
#include "core/object/ref_counted.h"
#include "core/templates/local_vector.h"

class Node3D;

// Recent positions with time stamps, from which a velocity is averaged.
// The clock is either physics frames or frame ticks in microseconds.
class VelocityTracker3D : public RefCounted {
	GDCLASS(VelocityTracker3D, RefCounted);

	struct PositionHistory {
		uint64_t frame = 0;
		Vector3 position;
	};

	bool physics_step = false;
	LocalVector<PositionHistory> position_history; // Newest first.
	static constexpr uint32_t MAX_HISTORY = 4;

	uint64_t _now() const;

protected:
	static void _bind_methods();

public:
	void set_track_physics_step(bool p_track_physics_step);
	bool is_tracking_physics_step() const { return physics_step; }
	void reset(const Vector3 &p_new_pos);
	void update_position(const Vector3 &p_position);
	Vector3 get_tracked_linear_velocity() const;

	// Doppler helpers of the nodes that track themselves: mode 0 is off,
	// mode 2 tracks physics steps.
	void start_doppler_tracking(int p_mode, const Node3D *p_node);
};
