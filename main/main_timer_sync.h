#pragma once

#include <cstdint>

// One frame's timing: game time to advance, physics steps to run and how far
// real time has moved into the next physics step.
struct MainFrameTime {
	double process_step = 0.0;
	int physics_steps = 0;
	double interpolation_fraction = 0.0;

	void clamp_process_step(double p_min_process_step, double p_max_process_step);
};

// Turns the time between frames into a process step and a steady number of
// physics steps, carrying what clamping takes or gives into later frames.
class MainTimerSync {
public:
	// Snaps frame times to whole refresh intervals once the display's rate is
	// known and stable.
	class DeltaSmoother {
	public:
		int64_t vsync_interval_usec = 16666;
		int64_t carried_time_usec = 0;
		int64_t window_time_usec = 0;
		int64_t window_frame_count = 0;
		int64_t window_end_frame = 64;
		int64_t window_start_time_usec = 0;
		bool window_allows_smoothing = true;
		int32_t estimated_rate = 0;
		int32_t hits_equal = 0;
		int32_t hits_far_above = 0;
		int32_t hits_far_below = 0;
		int32_t hits_one_above = 0;
		int32_t hits_one_below = 0;
		bool estimate_complete = false;
		bool estimate_locked = false;
		int64_t sample_delta_total_usec = 0;
		int32_t sample_count = 0;

		bool fps_allows_smoothing(int64_t p_delta);
		void update_refresh_rate_estimator(int64_t p_delta);
		void made_new_estimate();
		// Only the snapping, without the checks of the engine's state.
		int64_t snap_delta(int64_t p_delta);
		int64_t smooth_delta(int64_t p_delta);
	};

	static constexpr int CONTROL_STEPS = 12;

private:
	friend class MainTimerSyncTestAccess;

	DeltaSmoother smoother;
	uint64_t previous_cpu_ticks = 0;
	uint64_t current_cpu_ticks = 0;
	double time_accum = 0.0;
	double time_debt = 0.0;
	int step_sums[CONTROL_STEPS];
	int typical_step_sums[CONTROL_STEPS];
	int fixed_fps = 0;
	// Set by the tests to run without an engine; read through get_physics_jitter_fix.
	double jitter_fix_override = -1.0;

	static double get_physics_jitter_fix();
	double _jitter_fix() const;
	int get_average_physics_steps(double &r_min, double &r_max);
	MainFrameTime advance_core(double p_physics_step, int p_physics_ticks_per_second, double p_process_step);
	MainFrameTime advance_checked(double p_physics_step, int p_physics_ticks_per_second, double p_process_step);
	double get_cpu_process_step();

public:
	void init(uint64_t p_cpu_ticks_usec);
	void set_cpu_ticks_usec(uint64_t p_cpu_ticks_usec);
	void set_fixed_fps(int p_fixed_fps);
	MainFrameTime advance(double p_physics_step, int p_physics_ticks_per_second);

	MainTimerSync();
};
