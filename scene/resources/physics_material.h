#pragma once

#include "core/io/resource.h"

// Surface of physics shapes: friction, bounce and the two flags that the
// bodies pass on as the sign of the computed values.
class PhysicsMaterial : public Resource {
	GDCLASS(PhysicsMaterial, Resource);

	real_t friction = 1.0;
	bool rough = false;
	real_t bounce = 0.0;
	bool absorbent = false;

protected:
	static void _bind_methods();

public:
	String get_base_extension() const override { return "phymat"; }

	void set_friction(real_t p_val);
	real_t get_friction() const { return friction; }
	void set_rough(bool p_val);
	bool is_rough() const { return rough; }
	void set_bounce(real_t p_val);
	real_t get_bounce() const { return bounce; }
	void set_absorbent(bool p_val);
	bool is_absorbent() const { return absorbent; }

	real_t computed_friction() const { return rough ? -friction : friction; }
	real_t computed_bounce() const { return absorbent ? -bounce : bounce; }
};
