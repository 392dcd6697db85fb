#include "main/main_timer_sync.h"

#include <gtest/gtest.h>

#include <cmath>

class MainTimerSyncTestAccess {
public:
	static MainFrameTime advance(MainTimerSync &p_sync, double p_process_step, int p_fixed_fps = -1) {
		p_sync.jitter_fix_override = 0.5;
		p_sync.set_fixed_fps(p_fixed_fps);
		return p_sync.advance_checked(1.0 / 60.0, 60, p_process_step);
	}
	static double time_accum(const MainTimerSync &p_sync) { return p_sync.time_accum; }
};

namespace {

constexpr double STEP = 1.0 / 60.0;

MainFrameTime advance(MainTimerSync &p_sync, double p_process_step, int p_fixed_fps = -1) {
	return MainTimerSyncTestAccess::advance(p_sync, p_process_step, p_fixed_fps);
}

void settle(MainTimerSync &p_sync, int p_frames) {
	for (int i = 0; i < p_frames; i++) {
		advance(p_sync, STEP);
	}
}

} // namespace

TEST(MainTimerSync, SteadyFramesRunOneStepWithTheMeasuredTime) {
	MainTimerSync sync;
	settle(sync, 20);
	double fraction = -1.0;
	for (int i = 0; i < 30; i++) {
		const MainFrameTime t = advance(sync, STEP);
		EXPECT_EQ(t.physics_steps, 1);
		EXPECT_NEAR(t.process_step, STEP, 1e-9);
		if (fraction >= 0.0) {
			EXPECT_NEAR(t.interpolation_fraction, fraction, 1e-6);
		}
		fraction = t.interpolation_fraction;
	}
}

TEST(MainTimerSync, FiftyFramesPerSecondSettleIntoAPatternThatKeepsRealTime) {
	MainTimerSync sync;
	double game_time = 0.0;
	int steps = 0;
	const int frames = 500;
	for (int i = 0; i < frames; i++) {
		const MainFrameTime t = advance(sync, 0.02);
		EXPECT_GE(t.physics_steps, 1);
		EXPECT_LE(t.physics_steps, 2);
		game_time += t.process_step;
		steps += t.physics_steps;
	}
	EXPECT_NEAR(game_time, frames * 0.02, STEP);
	EXPECT_NEAR(steps * STEP, frames * 0.02, STEP + 1e-9);
	// Once settled, every 5 frames run 6 steps.
	int window = 0;
	for (int i = 0; i < 5; i++) {
		window += advance(sync, 0.02).physics_steps;
	}
	EXPECT_EQ(window, 6);
}

TEST(MainTimerSync, ZeroTimeFrameIsPaidBackLater) {
	MainTimerSync sync;
	settle(sync, 30);
	const MainFrameTime t = advance(sync, 0.0);
	EXPECT_EQ(t.physics_steps, 0);
	EXPECT_NEAR(t.process_step, STEP / 2, 1e-9);
	// The time given ahead is taken back from the next frames.
	const MainFrameTime next = advance(sync, STEP);
	EXPECT_LT(next.process_step, STEP);
	EXPECT_GE(next.process_step, STEP / 8 - 1e-9);
	const double accum = MainTimerSyncTestAccess::time_accum(sync);
	EXPECT_GE(accum, -1e-7);
	EXPECT_LE(accum, STEP + 1e-7);
}

TEST(MainTimerSync, LongHitchRunsFiveStepsNotSix) {
	MainTimerSync sync;
	settle(sync, 30);
	const MainFrameTime t = advance(sync, 0.1);
	EXPECT_EQ(t.physics_steps, 5);
}

TEST(MainTimerSync, FixedRateIgnoresTheClock) {
	MainTimerSync sync;
	for (const double measured : { 0.0, 0.5, 0.001, 0.2, STEP }) {
		const MainFrameTime t = advance(sync, measured, 60);
		EXPECT_EQ(t.physics_steps, 1) << measured;
		EXPECT_NEAR(t.process_step, STEP, 1e-9) << measured;
	}
}

TEST(MainTimerSync, InitAndTicksGiveTheElapsedTime) {
	MainTimerSync sync;
	sync.init(1000000);
	sync.set_cpu_ticks_usec(1000000 + 16667);
	sync.set_fixed_fps(-1);
	// Without an OS singleton the smoother leaves the delta as it is.
	const MainFrameTime t = sync.advance(STEP, 60);
	EXPECT_GE(t.process_step, 0.0);
	EXPECT_LE(t.process_step, 0.016667 + STEP);
}

TEST(MainTimerSyncDeltaSmoother, SnapsToWholeRefreshIntervals) {
	MainTimerSync::DeltaSmoother smoother;
	smoother.estimated_rate = 60;
	smoother.estimate_complete = true;
	smoother.estimate_locked = true;
	smoother.vsync_interval_usec = 16666;
	EXPECT_EQ(smoother.snap_delta(16000), 16666);
	EXPECT_EQ(smoother.snap_delta(17300), 16666);
	EXPECT_EQ(smoother.snap_delta(16700), 16666);
	EXPECT_EQ(smoother.carried_time_usec, 2);

	MainTimerSync::DeltaSmoother other = smoother;
	other.carried_time_usec = 0;
	EXPECT_EQ(other.snap_delta(33000), 16666);
	EXPECT_EQ(other.carried_time_usec, 16334);
}

TEST(MainTimerSyncDeltaSmoother, EstimateCompletesAfterThreeEqualSamples) {
	MainTimerSync::DeltaSmoother smoother;
	for (int i = 0; i < 179; i++) {
		EXPECT_EQ(smoother.snap_delta(16667), 16667) << i;
	}
	EXPECT_FALSE(smoother.estimate_complete);
	smoother.snap_delta(16667);
	EXPECT_TRUE(smoother.estimate_complete);
	EXPECT_EQ(smoother.estimated_rate, 60);
	EXPECT_EQ(smoother.vsync_interval_usec, 16666);
}

TEST(MainTimerSyncDeltaSmoother, SlowRatesAndShortDeltasAreLeftAlone) {
	MainTimerSync::DeltaSmoother smoother;
	for (int i = 0; i < 600; i++) {
		smoother.snap_delta(25000); // 40 per second: below the lowest rate
	}
	EXPECT_EQ(smoother.estimated_rate, 0);
	EXPECT_FALSE(smoother.estimate_complete);
	EXPECT_EQ(smoother.snap_delta(500), 500);
}

TEST(MainTimerSyncDeltaSmoother, WindowFarFromTheEstimateStopsSnapping) {
	MainTimerSync::DeltaSmoother smoother;
	smoother.estimated_rate = 60;
	smoother.estimate_complete = true;
	smoother.estimate_locked = true;
	smoother.vsync_interval_usec = 16666;
	for (int i = 0; i < 64; i++) {
		smoother.snap_delta(20000);
	}
	EXPECT_FALSE(smoother.window_allows_smoothing);
	EXPECT_EQ(smoother.snap_delta(20000), 20000);
}
