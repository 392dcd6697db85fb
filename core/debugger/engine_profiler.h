#pragma once

#include "core/object/gdvirtual.gen.inc"
#include "core/object/ref_counted.h"

// A profiler written as an object. Bound under a name, it is ticked and
// toggled by the engine debugger like any other profiler.
class EngineProfiler : public RefCounted {
	GDCLASS(EngineProfiler, RefCounted);

	String bound_name;

protected:
	static void _bind_methods();

	GDVIRTUAL2(_toggle, bool, Array);
	GDVIRTUAL1(_add_frame, Array);
	GDVIRTUAL4(_tick, double, double, double, double);

public:
	virtual void toggle(bool p_enable, const Array &p_opts);
	virtual void add(const Array &p_data);
	virtual void tick(double p_frame_time, double p_process_time, double p_physics_time, double p_physics_frame_time);

	Error bind(const String &p_name);
	Error unbind();
	bool is_bound() const { return !bound_name.is_empty(); }

	EngineProfiler() {}
	~EngineProfiler() override;
};
