#include "main/main_timer_sync.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"
#include "core/os/os.h"
#include "servers/display/display_server.h"

#include <cmath>

void MainFrameTime::clamp_process_step(double p_min_process_step, double p_max_process_step) {
	if (process_step < p_min_process_step) {
		process_step = p_min_process_step;
	} else if (process_step > p_max_process_step) {
		process_step = p_max_process_step;
	}
}

void MainTimerSync::DeltaSmoother::made_new_estimate() {
	hits_equal = 0;
	hits_far_above = 0;
	hits_far_below = 0;
	hits_one_above = 0;
	hits_one_below = 0;
	estimate_complete = false;
}

void MainTimerSync::DeltaSmoother::update_refresh_rate_estimator(int64_t p_delta) {
	if (estimate_locked) {
		return;
	}
	sample_delta_total_usec += p_delta;
	sample_count++;
	if (sample_count < 60) {
		return;
	}
	const int64_t average_delta = sample_delta_total_usec / 60;
	sample_delta_total_usec = 0;
	sample_count = 0;
	if (average_delta == 0) {
		return;
	}
	const int32_t sample_rate = int32_t(std::lround(1000000.0 / double(average_delta)));

	if (estimated_rate == 0) {
		if (sample_rate < 50) {
			return;
		}
		estimated_rate = sample_rate;
	}

	if (sample_rate == estimated_rate) {
		hits_equal++;
		if (estimate_complete && hits_equal == 20) {
			estimate_locked = true;
		} else if (!estimate_complete && hits_equal > 2 && estimated_rate != 0) {
			estimate_complete = true;
			vsync_interval_usec = 1000000 / estimated_rate;
		}
	} else if (sample_rate == estimated_rate - 1) {
		hits_one_below++;
		if (hits_one_below > hits_equal && hits_one_below > 2) {
			estimated_rate--;
			made_new_estimate();
		}
	} else if (sample_rate < estimated_rate) {
		hits_far_below++;
		if (estimate_complete && hits_equal > 10) {
			return;
		}
		if (hits_far_below / 8 > hits_equal && hits_far_below > 2) {
			estimated_rate--;
			made_new_estimate();
		}
	} else if (sample_rate == estimated_rate + 1) {
		hits_one_above++;
		if (hits_one_above > hits_equal && hits_one_above > 1) {
			estimated_rate++;
			made_new_estimate();
		}
	} else {
		hits_far_above++;
		if (hits_far_above > hits_equal && hits_far_above > 1) {
			estimated_rate += MAX(1, (sample_rate - estimated_rate) / 2);
			made_new_estimate();
		}
	}
}

bool MainTimerSync::DeltaSmoother::fps_allows_smoothing(int64_t p_delta) {
	window_time_usec += p_delta;
	window_frame_count++;
	if (window_frame_count == window_end_frame) {
		if (estimate_complete && estimated_rate != 0) {
			const int64_t average = (window_time_usec - window_start_time_usec) / 64;
			if (average != 0) {
				const double ratio = (1000000.0 / double(average)) / double(estimated_rate);
				window_allows_smoothing = ratio > 0.95 && ratio < 1.05;
			}
		}
		window_start_time_usec = window_time_usec;
		window_end_frame += 64;
	}
	return window_allows_smoothing;
}

int64_t MainTimerSync::DeltaSmoother::snap_delta(int64_t p_delta) {
	if (!fps_allows_smoothing(p_delta)) {
		return p_delta;
	}
	if (p_delta < 1000) {
		return p_delta;
	}
	update_refresh_rate_estimator(p_delta);
	if (!estimate_complete) {
		return p_delta;
	}
	carried_time_usec += p_delta;
	int64_t intervals = carried_time_usec / vsync_interval_usec;
	if (intervals < 1) {
		intervals = 1;
	}
	carried_time_usec -= intervals * vsync_interval_usec;
	return intervals * vsync_interval_usec;
}

// Snapping only makes sense when frames wait for the display's refresh.
static bool _main_window_vsync_enabled() {
	const DisplayServer *ds = DisplayServer::get_singleton();
	return ds && ds->window_get_vsync_mode(DisplayServer::MAIN_WINDOW_ID) == DisplayServer::VSYNC_ENABLED;
}

int64_t MainTimerSync::DeltaSmoother::smooth_delta(int64_t p_delta) {
	const OS *os = OS::get_singleton();
	if (!os || !os->is_delta_smoothing_enabled()) {
		return p_delta;
	}
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		return p_delta;
	}
	if (!_main_window_vsync_enabled() || p_delta > 1000000) {
		return p_delta;
	}
	return snap_delta(p_delta);
}

double MainTimerSync::get_physics_jitter_fix() {
	return Engine::get_singleton() ? Engine::get_singleton()->get_physics_jitter_fix() : 0.5;
}

double MainTimerSync::_jitter_fix() const {
	return jitter_fix_override >= 0.0 ? jitter_fix_override : get_physics_jitter_fix();
}

int MainTimerSync::get_average_physics_steps(double &r_min, double &r_max) {
	r_min = typical_step_sums[0];
	r_max = r_min + 1;
	for (int i = 1; i < CONTROL_STEPS; ++i) {
		const double typical_lower = typical_step_sums[i];
		const double current_min = typical_lower / (i + 1);
		if (current_min > r_max) {
			return i;
		} else if (current_min > r_min) {
			r_min = current_min;
		}
		const double current_max = (typical_lower + 1) / (i + 1);
		if (current_max < r_min) {
			return i;
		} else if (current_max < r_max) {
			r_max = current_max;
		}
	}
	return CONTROL_STEPS;
}

MainFrameTime MainTimerSync::advance_core(double p_physics_step, int p_physics_ticks_per_second, double p_process_step) {
	MainFrameTime ret;
	ret.process_step = p_process_step;

	time_accum += ret.process_step;
	ret.physics_steps = int(std::floor(time_accum * p_physics_ticks_per_second));

	int min_typical_steps = typical_step_sums[0];
	int max_typical_steps = min_typical_steps + 1;

	bool update_typical = false;
	for (int i = 0; i < CONTROL_STEPS - 1; ++i) {
		const int steps_left_to_match_typical = typical_step_sums[i + 1] - step_sums[i];
		if (steps_left_to_match_typical > max_typical_steps || steps_left_to_match_typical + 1 < min_typical_steps) {
			update_typical = true;
			break;
		}
		if (steps_left_to_match_typical > min_typical_steps) {
			min_typical_steps = steps_left_to_match_typical;
		}
		if (steps_left_to_match_typical + 1 < max_typical_steps) {
			max_typical_steps = steps_left_to_match_typical + 1;
		}
	}

	if (max_typical_steps < 0) {
		WARN_PRINT_ONCE("`max_typical_steps` is negative. This could hint at an engine bug or system timer misconfiguration.");
	}

	const double jitter_fix = _jitter_fix();
	if (ret.physics_steps < min_typical_steps) {
		const int max_possible_steps = int(std::floor(time_accum * p_physics_ticks_per_second + jitter_fix));
		if (max_possible_steps < min_typical_steps) {
			ret.physics_steps = max_possible_steps;
			update_typical = true;
		} else {
			ret.physics_steps = min_typical_steps;
		}
	} else if (ret.physics_steps > max_typical_steps) {
		const int min_possible_steps = int(std::floor(time_accum * p_physics_ticks_per_second - jitter_fix));
		if (min_possible_steps > max_typical_steps) {
			ret.physics_steps = min_possible_steps;
			update_typical = true;
		} else {
			ret.physics_steps = max_typical_steps;
		}
	}

	if (ret.physics_steps < 0) {
		ret.physics_steps = 0;
	}

	time_accum -= ret.physics_steps * p_physics_step;

	for (int i = CONTROL_STEPS - 2; i >= 0; --i) {
		step_sums[i + 1] = step_sums[i] + ret.physics_steps;
	}
	step_sums[0] = ret.physics_steps;

	if (update_typical) {
		for (int i = CONTROL_STEPS - 1; i >= 0; --i) {
			if (typical_step_sums[i] > step_sums[i]) {
				typical_step_sums[i] = step_sums[i];
			} else if (typical_step_sums[i] < step_sums[i] - 1) {
				typical_step_sums[i] = step_sums[i] - 1;
			}
		}
	}

	return ret;
}

MainFrameTime MainTimerSync::advance_checked(double p_physics_step, int p_physics_ticks_per_second, double p_process_step) {
	if (fixed_fps != -1) {
		p_process_step = 1.0 / fixed_fps;
	}

	float min_output_step = float(p_process_step / 8);
	if (min_output_step < 1e-6f) {
		min_output_step = 1e-6f;
	}

	p_process_step += time_debt;

	MainFrameTime ret = advance_core(p_physics_step, p_physics_ticks_per_second, p_process_step);

	const double process_step_fixed = ret.process_step - time_accum;

	double min_average_physics_steps = 0.0;
	double max_average_physics_steps = 0.0;
	const int consistent_steps = get_average_physics_steps(min_average_physics_steps, max_average_physics_steps);
	if (consistent_steps > 3) {
		ret.clamp_process_step(min_average_physics_steps * p_physics_step, max_average_physics_steps * p_physics_step);
	}

	const double max_clock_deviation = _jitter_fix() * p_physics_step;
	ret.clamp_process_step(p_process_step - max_clock_deviation, p_process_step + max_clock_deviation);

	ret.clamp_process_step(process_step_fixed, process_step_fixed + p_physics_step);

	if (ret.process_step < min_output_step) {
		ret.process_step = min_output_step;
	}

	time_accum = ret.process_step - process_step_fixed;

	if (time_accum < -1e-7) {
		WARN_PRINT_ONCE("Intermediate value of `time_accum` is negative. This could hint at an engine bug or system timer misconfiguration.");
	}

	if (time_accum > p_physics_step) {
		const int extra_physics_steps = int(std::floor(time_accum * p_physics_ticks_per_second));
		time_accum -= extra_physics_steps * p_physics_step;
		ret.physics_steps += extra_physics_steps;
	}

	if (time_accum < -1e-7) {
		WARN_PRINT_ONCE("Final value of `time_accum` is negative. It should always be between 0 and `p_physics_step`. This hints at an engine bug.");
	}
	if (time_accum > p_physics_step + 1e-7) {
		WARN_PRINT_ONCE("Final value of `time_accum` is larger than `p_physics_step`. It should always be between 0 and `p_physics_step`. This hints at an engine bug.");
	}

	time_debt = p_process_step - ret.process_step;

	ret.interpolation_fraction = time_accum / p_physics_step;

	return ret;
}

double MainTimerSync::get_cpu_process_step() {
	const uint64_t cpu_ticks_elapsed = current_cpu_ticks - previous_cpu_ticks;
	previous_cpu_ticks = current_cpu_ticks;
	const int64_t smoothed = smoother.smooth_delta(int64_t(cpu_ticks_elapsed));
	return smoothed / 1000000.0;
}

MainTimerSync::MainTimerSync() {
	for (int i = CONTROL_STEPS - 1; i >= 0; --i) {
		typical_step_sums[i] = i;
		step_sums[i] = i;
	}
}

void MainTimerSync::init(uint64_t p_cpu_ticks_usec) {
	current_cpu_ticks = previous_cpu_ticks = p_cpu_ticks_usec;
}

void MainTimerSync::set_cpu_ticks_usec(uint64_t p_cpu_ticks_usec) {
	current_cpu_ticks = p_cpu_ticks_usec;
}

void MainTimerSync::set_fixed_fps(int p_fixed_fps) {
	fixed_fps = p_fixed_fps;
}

MainFrameTime MainTimerSync::advance(double p_physics_step, int p_physics_ticks_per_second) {
	const double cpu_process_step = get_cpu_process_step();
	return advance_checked(p_physics_step, p_physics_ticks_per_second, cpu_process_step);
}
