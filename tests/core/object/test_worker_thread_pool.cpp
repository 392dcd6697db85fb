#include "core/object/worker_thread_pool.h"

#include "core/object/callable_method_pointer.h"
#include "core/templates/command_queue_mt.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Spins until the flag is set (bounded, so a broken pool fails instead of hanging).
bool wait_for_flag(const std::atomic<bool> &p_flag, int p_max_ms = 5000) {
	for (int i = 0; i < p_max_ms && !p_flag.load(); i++) {
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return p_flag.load();
}

struct Gate {
	std::atomic<bool> started{ false };
	std::atomic<bool> open{ false };
};

void gate_task(void *p_ud) {
	Gate *gate = (Gate *)p_ud;
	gate->started = true;
	wait_for_flag(gate->open);
}

struct OrderLog {
	std::mutex mutex;
	std::vector<std::string> entries;
	void add(const std::string &p_entry) {
		std::lock_guard<std::mutex> lock(mutex);
		entries.push_back(p_entry);
	}
};

struct NamedEntry {
	OrderLog *log;
	const char *name;
};

void log_task(void *p_ud) {
	NamedEntry *e = (NamedEntry *)p_ud;
	e->log->add(e->name);
}

void count_index(void *p_ud, uint32_t p_index) {
	std::atomic<int> *counts = (std::atomic<int> *)p_ud;
	counts[p_index]++;
}

void noop_task(void *) {}

class WorkerThreadPoolTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_object_test_env(); }
};

} // namespace

TEST_F(WorkerThreadPoolTest, LowPriorityQuotaFromCountAndRatio) {
	struct Case {
		int count;
		float ratio;
		uint32_t expected;
	};
	const Case cases[] = {
		{ 4, 0.3f, 1 }, // 1.2 truncated.
		{ 1, 0.3f, 1 }, // The lower bound wins.
		{ 8, 0.75f, 6 },
		{ 8, 1.0f, 7 }, // count - 1.
	};
	for (const Case &c : cases) {
		WorkerThreadPool pool(false);
		pool.init(c.count, c.ratio);
		EXPECT_EQ(pool.get_thread_count(), c.count);
		EXPECT_EQ(pool.get_max_low_priority_threads(), c.expected) << c.count << " " << c.ratio;
		pool.finish();
		EXPECT_EQ(pool.get_thread_count(), 0);
	}
}

TEST_F(WorkerThreadPoolTest, IdsShareOneCounterStartingAtOne) {
	WorkerThreadPool pool(false);
	pool.init(2, 0.5);
	WorkerThreadPool::TaskID t = pool.add_native_task(noop_task, nullptr, true);
	WorkerThreadPool::GroupID g = pool.add_native_group_task(count_index, nullptr, 0);
	EXPECT_EQ(t, 1);
	EXPECT_EQ(g, 2);
	EXPECT_EQ(pool.wait_for_task_completion(t), OK);
	pool.wait_for_group_task_completion(g);
}

TEST_F(WorkerThreadPoolTest, WaitingForCompletedTaskFreesIt) {
	WorkerThreadPool pool(false);
	pool.init(2, 0.5);
	WorkerThreadPool::TaskID t = pool.add_native_task(noop_task, nullptr, true);
	while (true) {
		if (pool.is_task_completed(t)) {
			break;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	EXPECT_EQ(pool.wait_for_task_completion(t), OK);

	ErrorCapture errors;
	EXPECT_EQ(pool.wait_for_task_completion(t), ERR_INVALID_PARAMETER);
	EXPECT_FALSE(pool.is_task_completed(t));
	ASSERT_EQ(errors.count(), 2u);
	EXPECT_EQ(errors.errors[0].message, "Invalid Task ID");
	EXPECT_EQ(errors.errors[1].message, "Invalid Task ID");
}

TEST_F(WorkerThreadPoolTest, OutsideThreadBlocksUntilTaskCompletes) {
	WorkerThreadPool pool(false);
	pool.init(2, 0.5);
	Gate gate;
	WorkerThreadPool::TaskID t = pool.add_native_task(gate_task, &gate, true);
	ASSERT_TRUE(wait_for_flag(gate.started));
	std::thread opener([&]() {
		std::this_thread::sleep_for(std::chrono::milliseconds(30));
		gate.open = true;
	});
	EXPECT_EQ(pool.wait_for_task_completion(t), OK);
	EXPECT_TRUE(gate.open.load());
	opener.join();
}

TEST_F(WorkerThreadPoolTest, GroupRunsEveryIndexExactlyOnce) {
	WorkerThreadPool pool(false);
	pool.init(4, 0.5);
	std::atomic<int> counts[10];
	for (std::atomic<int> &c : counts) {
		c = 0;
	}
	WorkerThreadPool::GroupID g = pool.add_native_group_task(count_index, counts, 10, 3, true);
	pool.wait_for_group_task_completion(g);
	for (int i = 0; i < 10; i++) {
		EXPECT_EQ(counts[i].load(), 1) << i;
	}
	// The id is invalid once waited for.
	ErrorCapture errors;
	EXPECT_FALSE(pool.is_group_task_completed(g));
	EXPECT_EQ(pool.get_group_processed_element_count(g), 0u);
	ASSERT_EQ(errors.count(), 2u);
	EXPECT_EQ(errors.errors[0].message, "Invalid Group ID");
}

TEST_F(WorkerThreadPoolTest, GroupProcessedCountAndCompletion) {
	WorkerThreadPool pool(false);
	pool.init(3, 0.5);
	std::atomic<int> counts[10];
	for (std::atomic<int> &c : counts) {
		c = 0;
	}
	WorkerThreadPool::GroupID g = pool.add_native_group_task(count_index, counts, 10, 3, false);
	for (int i = 0; i < 5000 && !pool.is_group_task_completed(g); i++) {
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	EXPECT_TRUE(pool.is_group_task_completed(g));
	EXPECT_EQ(pool.get_group_processed_element_count(g), 10u);
	pool.wait_for_group_task_completion(g);
}

TEST_F(WorkerThreadPoolTest, EmptyGroupIsCompleteAtOnce) {
	WorkerThreadPool pool(false);
	pool.init(2, 0.5);
	WorkerThreadPool::GroupID g = pool.add_native_group_task(count_index, nullptr, 0);
	EXPECT_TRUE(pool.is_group_task_completed(g));
	pool.wait_for_group_task_completion(g);
}

TEST_F(WorkerThreadPoolTest, NegativeElementCountIsRefused) {
	WorkerThreadPool pool(false);
	pool.init(1, 0.5);
	ErrorCapture errors;
	EXPECT_EQ(pool.add_native_group_task(count_index, nullptr, -1), WorkerThreadPool::INVALID_TASK_ID);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"p_elements < 0\" is true. Returning: INVALID_TASK_ID");
}

TEST_F(WorkerThreadPoolTest, ZeroTasksForNonEmptyGroupStillCompletes) {
	WorkerThreadPool pool(false);
	pool.init(2, 0.5);
	std::atomic<int> counts[3];
	for (std::atomic<int> &c : counts) {
		c = 0;
	}
	WorkerThreadPool::GroupID g = pool.add_native_group_task(count_index, counts, 3, 0, true);
	pool.wait_for_group_task_completion(g);
	EXPECT_EQ(counts[0] + counts[1] + counts[2], 3);
}

namespace {

struct TemplateTarget {
	std::atomic<int> calls{ 0 };
	std::atomic<int> index_sum{ 0 };
	void run(int p_userdata) { calls += p_userdata; }
	void run_indexed(uint32_t p_index, int p_userdata) {
		index_sum += (int)p_index;
		calls += p_userdata;
	}
};

} // namespace

TEST_F(WorkerThreadPoolTest, TemplateTasksCallTheMember) {
	WorkerThreadPool pool(false);
	pool.init(3, 0.5);
	TemplateTarget target;
	WorkerThreadPool::TaskID t = pool.add_template_task(&target, &TemplateTarget::run, 5, true);
	EXPECT_EQ(pool.wait_for_task_completion(t), OK);
	EXPECT_EQ(target.calls.load(), 5);

	target.calls = 0;
	WorkerThreadPool::GroupID g = pool.add_template_group_task(&target, &TemplateTarget::run_indexed, 1, 5, -1, true);
	pool.wait_for_group_task_completion(g);
	EXPECT_EQ(target.calls.load(), 5);
	EXPECT_EQ(target.index_sum.load(), 0 + 1 + 2 + 3 + 4);
}

namespace {

struct WaitScenario {
	WorkerThreadPool *pool = nullptr;
	WorkerThreadPool::TaskID older = -1;
	std::atomic<WorkerThreadPool::TaskID> newer{ -1 };
	std::atomic<int> older_result{ -100 };
	std::atomic<int> newer_result{ -100 };
	std::atomic<bool> newer_ran{ false };
	std::atomic<bool> go{ false };
};

void newer_task(void *p_ud) {
	WaitScenario *s = (WaitScenario *)p_ud;
	s->newer_ran = true;
}

void waiting_task(void *p_ud) {
	WaitScenario *s = (WaitScenario *)p_ud;
	wait_for_flag(s->go);
	s->older_result = s->pool->wait_for_task_completion(s->older);
	// Waiting for a newer task runs queued work meanwhile.
	WorkerThreadPool::TaskID newer = s->pool->add_native_task(newer_task, s, true);
	s->newer = newer;
	s->newer_result = s->pool->wait_for_task_completion(newer);
}

} // namespace

TEST_F(WorkerThreadPoolTest, WorkerWaitingForOlderTaskGetsBusy) {
	WorkerThreadPool pool(false);
	pool.init(2, 0.5);
	WaitScenario s;
	s.pool = &pool;
	Gate gate;
	s.older = pool.add_native_task(gate_task, &gate, true); // Still running below.
	ASSERT_TRUE(wait_for_flag(gate.started));
	s.go = true;
	WorkerThreadPool::TaskID waiter = pool.add_native_task(waiting_task, &s, true);
	EXPECT_EQ(pool.wait_for_task_completion(waiter), OK);
	EXPECT_EQ(s.older_result.load(), (int)ERR_BUSY);
	EXPECT_EQ(s.newer_result.load(), (int)OK);
	EXPECT_TRUE(s.newer_ran.load());
	EXPECT_FALSE(pool.is_task_completed(s.older));
	gate.open = true;
	EXPECT_EQ(pool.wait_for_task_completion(s.older), OK);
}

TEST_F(WorkerThreadPoolTest, YieldOutsideWorkerIsRefused) {
	WorkerThreadPool pool(false);
	pool.init(1, 0.5);
	ErrorCapture errors;
	pool.yield();
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"th_index == -1\" is true.");
	EXPECT_EQ(errors.last().message, "This function can only be called from a worker thread.");
	EXPECT_EQ(WorkerThreadPool::get_thread_index(), -1);
	EXPECT_EQ(WorkerThreadPool::get_caller_task_id(), -1);
}

namespace {

struct YieldScenario {
	WorkerThreadPool *pool = nullptr;
	std::atomic<bool> yielded{ false };
	std::atomic<WorkerThreadPool::TaskID> seen_id{ -2 };
	std::atomic<int> seen_index{ -2 };
};

void yielding_task(void *p_ud) {
	YieldScenario *s = (YieldScenario *)p_ud;
	s->seen_id = WorkerThreadPool::get_caller_task_id();
	s->seen_index = WorkerThreadPool::get_thread_index();
	s->pool->yield();
	s->yielded = true;
}

} // namespace

TEST_F(WorkerThreadPoolTest, YieldOverNoticeBeforeStartMakesYieldReturnAtOnce) {
	WorkerThreadPool pool(false);
	pool.init(1, 0.5);
	Gate gate;
	pool.add_native_task(gate_task, &gate, true);
	ASSERT_TRUE(wait_for_flag(gate.started));
	YieldScenario s;
	s.pool = &pool;
	WorkerThreadPool::TaskID t = pool.add_native_task(yielding_task, &s, true);
	pool.notify_yield_over(t); // Not started yet.
	gate.open = true;
	EXPECT_EQ(pool.wait_for_task_completion(t), OK);
	EXPECT_TRUE(s.yielded.load());
	EXPECT_EQ(s.seen_id.load(), t);
	EXPECT_EQ(s.seen_index.load(), 0);
}

TEST_F(WorkerThreadPoolTest, NotifyYieldOverWakesRunningTask) {
	WorkerThreadPool pool(false);
	pool.init(2, 0.5);
	YieldScenario s;
	s.pool = &pool;
	WorkerThreadPool::TaskID t = pool.add_native_task(yielding_task, &s, true);
	for (int i = 0; i < 5000 && s.seen_id.load() != t; i++) {
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	EXPECT_FALSE(s.yielded.load());
	pool.notify_yield_over(t);
	EXPECT_EQ(pool.wait_for_task_completion(t), OK);
	EXPECT_TRUE(s.yielded.load());

	ErrorCapture errors;
	pool.notify_yield_over(12345);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Invalid Task ID.");
}

namespace {

struct PumpScenario {
	WorkerThreadPool *pool = nullptr;
	std::atomic<int> running{ 0 };
	std::atomic<int> finished{ 0 };
};

PumpScenario *pump_scenario = nullptr;

void pump_body() {
	PumpScenario *s = pump_scenario;
	s->running++;
	s->pool->yield();
	s->finished++;
}

} // namespace

TEST_F(WorkerThreadPoolTest, PumpTasksGetThreadsOfTheirOwn) {
	WorkerThreadPool pool(false);
	pool.init(4, 0.5);
	PumpScenario s;
	s.pool = &pool;
	pump_scenario = &s;
	// More pump tasks than the reserved records: the pool grows while its
	// workers hold their records.
	const int PUMPS = 9;
	std::vector<WorkerThreadPool::TaskID> ids;
	for (int i = 0; i < PUMPS; i++) {
		ids.push_back(pool.add_task(callable_mp_static(&pump_body), true, "pump", true));
		if (i == 3) {
			EXPECT_EQ(pool.get_thread_count(), 5); // The fourth pump task adds a fifth worker.
		}
	}
	for (int i = 0; i < 5000 && s.running.load() < PUMPS; i++) {
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	EXPECT_EQ(s.running.load(), PUMPS);
	for (WorkerThreadPool::TaskID id : ids) {
		pool.notify_yield_over(id);
	}
	for (WorkerThreadPool::TaskID id : ids) {
		EXPECT_EQ(pool.wait_for_task_completion(id), OK);
	}
	EXPECT_EQ(s.finished.load(), PUMPS);
	EXPECT_GE(pool.get_thread_count(), PUMPS);
}

TEST_F(WorkerThreadPoolTest, LowPriorityQuotaQueuesExcessAndHighPriorityGoesFirst) {
	WorkerThreadPool pool(false);
	pool.init(2, 0.3); // One low-priority task at a time.
	Gate gate;
	OrderLog log;
	NamedEntry low{ &log, "low" };
	NamedEntry high{ &log, "high" };
	WorkerThreadPool::TaskID blocker = pool.add_native_task(gate_task, &gate, false);
	ASSERT_TRUE(wait_for_flag(gate.started));
	WorkerThreadPool::TaskID waiting_low = pool.add_native_task(log_task, &low, false);
	WorkerThreadPool::TaskID h = pool.add_native_task(log_task, &high, true);
	EXPECT_EQ(pool.wait_for_task_completion(h), OK);
	EXPECT_FALSE(pool.is_task_completed(waiting_low));
	gate.open = true;
	EXPECT_EQ(pool.wait_for_task_completion(blocker), OK);
	EXPECT_EQ(pool.wait_for_task_completion(waiting_low), OK);
	ASSERT_EQ(log.entries.size(), 2u);
	EXPECT_EQ(log.entries[0], "high");
	EXPECT_EQ(log.entries[1], "low");
}

TEST_F(WorkerThreadPoolTest, FinishReportsLowPriorityTasksNeverStarted) {
	WorkerThreadPool pool(false);
	pool.init(1, 0.3);
	Gate gate;
	pool.add_native_task(gate_task, &gate, false);
	ASSERT_TRUE(wait_for_flag(gate.started));
	pool.add_native_task(noop_task, nullptr, false, "late work");
	std::thread opener([&]() {
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		gate.open = true;
	});
	ErrorCapture errors;
	pool.finish();
	opener.join();
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Task waiting was never re-claimed: late work");
}

TEST_F(WorkerThreadPoolTest, PoolWithoutThreadsRunsOnCaller) {
	WorkerThreadPool pool(false);
	std::atomic<int> counts[4];
	for (std::atomic<int> &c : counts) {
		c = 0;
	}
	WorkerThreadPool::GroupID g = pool.add_native_group_task(count_index, counts, 4, 2, false);
	EXPECT_TRUE(pool.is_group_task_completed(g));
	pool.wait_for_group_task_completion(g);
	for (std::atomic<int> &c : counts) {
		EXPECT_EQ(c.load(), 1);
	}
	WorkerThreadPool::TaskID t = pool.add_native_task(noop_task, nullptr, false);
	EXPECT_TRUE(pool.is_task_completed(t));
	EXPECT_EQ(pool.wait_for_task_completion(t), OK);
}

TEST_F(WorkerThreadPoolTest, UnlockAllowanceZonesHaveTwoSlots) {
	BinaryMutex a, b, c;
	MutexLock<BinaryMutex> la(a);
	MutexLock<BinaryMutex> lb(b);
	MutexLock<BinaryMutex> lc(c);
	uint32_t za = WorkerThreadPool::thread_enter_unlock_allowance_zone(la);
	uint32_t za2 = WorkerThreadPool::thread_enter_unlock_allowance_zone(la);
	EXPECT_EQ(za, za2);
	uint32_t zb = WorkerThreadPool::thread_enter_unlock_allowance_zone(lb);
	EXPECT_NE(za, zb);
	ErrorCapture errors;
	EXPECT_EQ(WorkerThreadPool::thread_enter_unlock_allowance_zone(lc), 4294967295u);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "No more unlockable lock slots available. Engine bug.");
	WorkerThreadPool::thread_exit_unlock_allowance_zone(zb);
	WorkerThreadPool::thread_exit_unlock_allowance_zone(za);
	WorkerThreadPool::thread_exit_unlock_allowance_zone(za2);
	// Both slots are free again.
	uint32_t zc = WorkerThreadPool::thread_enter_unlock_allowance_zone(lc);
	EXPECT_EQ(zc, 0u);
	WorkerThreadPool::thread_exit_unlock_allowance_zone(zc);
}

// A pool made the singleton takes the place of the program's own pool and
// leaves none behind, so this runs in a fresh child process.
static std::string _singleton_hooks_yield_notice() {
	std::string problems;
	{
		WorkerThreadPool pool(true);
		pool.init(1, 0.5);
		if (WorkerThreadPool::get_singleton() != &pool) {
			problems += "the new pool is not the singleton\n";
		}
		if (CommandQueueMT::notify_yield_over_func == nullptr) {
			problems += "no yield notice hook while the pool lives\n";
		}
	}
	if (WorkerThreadPool::get_singleton() != nullptr) {
		problems += "the singleton outlives its pool\n";
	}
	if (CommandQueueMT::notify_yield_over_func != nullptr) {
		problems += "the yield notice hook outlives its pool\n";
	}
	return problems;
}

TEST_F(WorkerThreadPoolTest, SingletonHooksCommandQueueYieldNotice) {
	const std::string death_test_style = GTEST_FLAG_GET(death_test_style);
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
			{
				const std::string problems = _singleton_hooks_yield_notice();
				fputs(problems.c_str(), stderr);
				fflush(stderr);
				std::_Exit(problems.empty() ? 0 : 1);
			},
			testing::ExitedWithCode(0), "");
	GTEST_FLAG_SET(death_test_style, death_test_style);
}

TEST_F(WorkerThreadPoolTest, ExitLanguagesThenFinish) {
	WorkerThreadPool pool(false);
	pool.init(3, 0.5);
	std::atomic<int> counts[20];
	for (std::atomic<int> &c : counts) {
		c = 0;
	}
	WorkerThreadPool::GroupID g = pool.add_native_group_task(count_index, counts, 20, -1, false);
	pool.wait_for_group_task_completion(g);
	pool.exit_languages_threads();
	pool.finish();
	EXPECT_EQ(pool.get_thread_count(), 0);
}

TEST_F(WorkerThreadPoolTest, ExitLanguagesWaitsOutQueuedLowPriorityTasks) {
	// Idle workers that see queued low-priority tasks when the shutdown starts
	// must still be counted once another worker drains the queue.
	WorkerThreadPool *pool = memnew(WorkerThreadPool(false));
	pool->init(3, 0.5);
	ASSERT_EQ(pool->get_max_low_priority_threads(), 1u);

	Gate gate;
	WorkerThreadPool::TaskID a = pool->add_native_task(gate_task, &gate, false);
	ASSERT_TRUE(wait_for_flag(gate.started));
	WorkerThreadPool::TaskID b = pool->add_native_task(noop_task, nullptr, false);
	WorkerThreadPool::TaskID c = pool->add_native_task(noop_task, nullptr, false);

	std::shared_ptr<std::atomic<bool>> exited = std::make_shared<std::atomic<bool>>(false);
	std::thread exiter([pool, exited]() {
		pool->exit_languages_threads();
		exited->store(true);
	});
	// Let the idle workers look at the queues before the gate opens.
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	gate.open = true;

	if (!wait_for_flag(*exited, 10000)) {
		ADD_FAILURE() << "exit_languages_threads() never returned";
		exiter.detach(); // The pool is left behind: its workers are stuck.
		return;
	}
	exiter.join();
	EXPECT_TRUE(pool->is_task_completed(a));
	EXPECT_TRUE(pool->is_task_completed(b));
	EXPECT_TRUE(pool->is_task_completed(c));
	pool->finish();
	memdelete(pool);
}

// A pool restarted with fewer threads keeps handing tasks out: its rotation
// over the threads does not point past the new, shorter list.
TEST_F(WorkerThreadPoolTest, RestartWithFewerThreads) {
	WorkerThreadPool pool(false);
	pool.init(4, 0.5);
	for (int i = 0; i < 3; i++) {
		EXPECT_EQ(pool.wait_for_task_completion(pool.add_native_task(noop_task, nullptr, true)), OK);
	}
	pool.finish();
	pool.init(1, 0.5);
	for (int i = 0; i < 3; i++) {
		EXPECT_EQ(pool.wait_for_task_completion(pool.add_native_task(noop_task, nullptr, true)), OK);
	}
	pool.finish();
}
