#include "main/performance.h"

#include "core/os/os.h"
#include "core/object/callable_method_pointer.h"

#include <gtest/gtest.h>

namespace {

class MonitorTarget : public Object {
public:
	int calls = 0;
	int value() {
		calls++;
		return 42;
	}
	int twice(int p_x) { return p_x * 2; }
};

} // namespace

TEST(Performance, MonitorNamesAndTypes) {
	Performance performance;
	EXPECT_EQ(performance.get_monitor_name(Performance::TIME_FPS), "time/fps");
	EXPECT_EQ(performance.get_monitor_name(Performance::NAVIGATION_2D_EDGE_MERGE_COUNT), "navigation_2d/edges_merged");
	EXPECT_EQ(performance.get_monitor_name(Performance::NAVIGATION_3D_OBSTACLE_COUNT), "navigation_3d/obstacles");
	EXPECT_EQ(performance.get_monitor_name(Performance::OPTIMIZATION_OBJECT_POOL_OPPORTUNITY), "optimization/object_pool_opportunity");
	EXPECT_EQ(performance.get_monitor_type(Performance::TIME_PROCESS), Performance::MONITOR_TYPE_TIME);
	EXPECT_EQ(performance.get_monitor_type(Performance::RENDER_BUFFER_MEM_USED), Performance::MONITOR_TYPE_MEMORY);
	EXPECT_EQ(performance.get_monitor_type(Performance::OPTIMIZATION_OBJECT_POOL_OPPORTUNITY), Performance::MONITOR_TYPE_PERCENTAGE);
	EXPECT_EQ(performance.get_monitor_type(Performance::OBJECT_COUNT), Performance::MONITOR_TYPE_QUANTITY);
	// Past the last monitor: 0 silently, the name and type with an error.
	EXPECT_EQ(performance.get_monitor(Performance::MONITOR_MAX), 0.0);
	EXPECT_EQ(performance.get_monitor_name(Performance::MONITOR_MAX), "");
}

TEST(Performance, FrameTimesAreReportedAsSet) {
	Performance performance;
	EXPECT_EQ(Performance::get_singleton(), &performance);
	performance.set_process_time(0.25);
	performance.set_physics_process_time(0.5);
	performance.set_navigation_process_time(0.125);
	EXPECT_EQ(performance.get_monitor(Performance::TIME_PROCESS), 0.25);
	EXPECT_EQ(performance.get_monitor(Performance::TIME_PHYSICS_PROCESS), 0.5);
	EXPECT_EQ(performance.get_monitor(Performance::TIME_NAVIGATION_PROCESS), 0.125);
	EXPECT_GT(performance.get_monitor(Performance::OBJECT_COUNT), 0.0);
}

TEST(Performance, CustomMonitorsAddCallAndRemove) {
	Performance performance;
	MonitorTarget target;
	const StringName id("game/answer");
	performance.add_custom_monitor(id, callable_mp(&target, &MonitorTarget::value), Vector<Variant>(), Performance::MONITOR_TYPE_MEMORY);
	const uint64_t added = performance.get_monitor_modification_time();
	EXPECT_GT(added, 0u);
	EXPECT_TRUE(performance.has_custom_monitor(id));
	EXPECT_EQ(int(performance.get_custom_monitor(id)), 42);
	EXPECT_EQ(target.calls, 1);

	// A second add keeps the first callable.
	performance.add_custom_monitor(id, callable_mp(&target, &MonitorTarget::twice), Vector<Variant>());
	EXPECT_EQ(int(performance.get_custom_monitor(id)), 42);
	EXPECT_EQ(performance.get_monitor_modification_time(), added);

	Vector<Variant> args;
	args.push_back(21);
	performance.add_custom_monitor("game/twice", callable_mp(&target, &MonitorTarget::twice), args);
	EXPECT_EQ(int(performance.get_custom_monitor("game/twice")), 42);
	ASSERT_EQ(performance.get_custom_monitor_names().size(), 2);
	EXPECT_EQ(StringName(performance.get_custom_monitor_names()[0]), id);
	EXPECT_EQ(performance.get_custom_monitor_types()[0], int(Performance::MONITOR_TYPE_MEMORY));
	EXPECT_EQ(performance.get_custom_monitor_types()[1], int(Performance::MONITOR_TYPE_QUANTITY));

	// A callable given the wrong arguments: an error and nil.
	performance.add_custom_monitor("game/broken", callable_mp(&target, &MonitorTarget::twice), Vector<Variant>());
	EXPECT_EQ(performance.get_custom_monitor("game/broken").get_type(), Variant::NIL);

	performance.remove_custom_monitor(id);
	EXPECT_FALSE(performance.has_custom_monitor(id));
	performance.remove_custom_monitor(id);
	EXPECT_EQ(performance.get_custom_monitor(id).get_type(), Variant::NIL);
}

TEST(Performance, ChurnNeedsTwoSamplesAQuarterSecondApart) {
	// Sample times far ahead of the clock, so that reading a monitor does not
	// take a sample of its own.
	const uint64_t t0 = uint64_t(1) << 60;
	Performance first;
	first._sample_churn(t0, 100, 50, 1000);
	EXPECT_EQ(first.get_monitor(Performance::OPTIMIZATION_OBJECT_CHURN_PER_SECOND), 0.0);
	first._sample_churn(t0 + 100000, 300, 50, 1000);
	EXPECT_EQ(first.get_monitor(Performance::OPTIMIZATION_OBJECT_CHURN_PER_SECOND), 0.0) << "closer than 250 ms";

	Performance small;
	small._sample_churn(t0, 100, 50, 0);
	small._sample_churn(t0 + 1000000, 110, 50, 0);
	Performance large;
	large._sample_churn(t0, 190, 100, 0);
	large._sample_churn(t0 + 1000000, 200, 100, 2097152);
	// 10 objects per second each; below 128 objects and 64 nodes the score is
	// halved.
	EXPECT_NEAR(small.get_monitor(Performance::OPTIMIZATION_OBJECT_POOL_OPPORTUNITY), (10.0 / 110.0 * 0.35) / 2.0, 1e-9);
	EXPECT_NEAR(large.get_monitor(Performance::OPTIMIZATION_OBJECT_POOL_OPPORTUNITY), 10.0 / 200.0 * 0.35 + 2.0 / 64.0, 1e-9);
	EXPECT_NEAR(large.get_monitor(Performance::OPTIMIZATION_OBJECT_CHURN_PER_SECOND), 10.0, 1e-9);
	EXPECT_NEAR(large.get_monitor(Performance::OPTIMIZATION_MEMORY_CHURN_PER_SECOND), 2097152.0, 1e-6);
}
