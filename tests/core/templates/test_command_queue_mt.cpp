#include "core/templates/command_queue_mt.h"

#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Receiver {
	std::mutex log_mutex;
	std::vector<std::string> log;
	CommandQueueMT *queue = nullptr;
	std::atomic<int> calls{ 0 };

	void add(const String &p_text) {
		std::lock_guard<std::mutex> lock(log_mutex);
		log.push_back(p_text.utf8().get_data());
		calls++;
	}
	void add_two(int p_a, const String &p_b) {
		add(itos(p_a) + p_b);
	}
	int answer() { return 42; }
	int sum(int p_a, int p_b, int p_c) { return p_a + p_b + p_c; }
	String concat(const String &p_a, String p_b) { return p_a + p_b; }

	void push_follow_up() {
		add(String("first"));
		queue->push(this, &Receiver::add, String("follow-up"));
		add(String("first-end"));
	}
	void flush_inside() {
		add(String("outer"));
		queue->flush_all();
		add(String("outer-end"));
	}
	std::atomic<bool> slow_started{ false };
	void slow(int p_ms) {
		slow_started = true;
		std::this_thread::sleep_for(std::chrono::milliseconds(p_ms));
		add(String("slow"));
	}
	void set_flag(std::atomic<bool> *p_flag) {
		p_flag->store(true);
	}
};

// Counts live copies, standing in for a reference-counted argument.
struct Counted {
	std::shared_ptr<int> ref;
};

struct Holder {
	std::weak_ptr<int> observed;
	bool alive_during_call = false;
	void take(const Counted &p_counted) {
		alive_during_call = !observed.expired() && p_counted.ref != nullptr;
	}
};

struct VirtualBase {
	std::string which;
	virtual void hit() { which = "base"; }
	virtual ~VirtualBase() = default;
};
struct VirtualDerived : VirtualBase {
	void hit() override { which = "derived"; }
};

std::atomic<int> yield_notifications{ 0 };
std::atomic<int64_t> last_notified_task{ 0 };
void record_notify(int64_t p_task_id) {
	yield_notifications++;
	last_notified_task = p_task_id;
}

} // namespace

TEST(CommandQueueMT, PushesRunInOrderOnAnotherThread) {
	CommandQueueMT queue;
	Receiver r;
	queue.push(&r, &Receiver::add, String("a"));
	queue.push(&r, &Receiver::add_two, 1, String("b"));
	queue.push(&r, &Receiver::add, String("c"));
	EXPECT_TRUE(queue.is_pending());
	EXPECT_EQ(r.calls.load(), 0);
	EXPECT_GT(queue.get_buffer_size(), 0u);

	std::thread consumer([&]() { queue.flush_all(); });
	consumer.join();

	EXPECT_EQ(r.log, (std::vector<std::string>{ "a", "1b", "c" }));
	EXPECT_EQ(queue.get_buffer_size(), 0u);
	EXPECT_FALSE(queue.is_pending());
}

TEST(CommandQueueMT, RecordLayout) {
	CommandQueueMT queue;
	Receiver r;
	queue.push(&r, &Receiver::answer);
	using Cmd = CommandQueueMT::Command<Receiver, int (Receiver::*)(), false>;
	EXPECT_EQ(queue.get_buffer_size(), 8 + sizeof(Cmd));
	EXPECT_EQ(sizeof(Cmd) % 8, 0u);
	queue.push(&r, &Receiver::add, String("x"));
	using Cmd2 = CommandQueueMT::Command<Receiver, void (Receiver::*)(const String &), false, String>;
	EXPECT_EQ(queue.get_buffer_size(), 16 + sizeof(Cmd) + sizeof(Cmd2));
	queue.flush_all();
}

TEST(CommandQueueMT, FlushIfPending) {
	CommandQueueMT queue;
	Receiver r;
	queue.flush_if_pending();
	EXPECT_EQ(r.calls.load(), 0);
	queue.push(&r, &Receiver::add, String("x"));
	queue.flush_if_pending();
	EXPECT_EQ(r.calls.load(), 1);
	EXPECT_FALSE(queue.is_pending());
}

TEST(CommandQueueMT, PushAndRetWritesResultAfterRun) {
	CommandQueueMT queue;
	Receiver r;
	std::atomic<bool> stop{ false };
	std::thread consumer([&]() {
		while (!stop.load()) {
			queue.flush_if_pending();
			std::this_thread::yield();
		}
		queue.flush_all();
	});

	int result = -1;
	queue.push_and_ret(&r, &Receiver::answer, &result);
	EXPECT_EQ(result, 42);

	int total = 0;
	queue.push_and_ret(&r, &Receiver::sum, &total, 1, 2, 3);
	EXPECT_EQ(total, 6);

	String text;
	queue.push_and_ret(&r, &Receiver::concat, &text, String("ab"), String("cd"));
	EXPECT_EQ(text, String("abcd"));

	stop = true;
	consumer.join();
}

TEST(CommandQueueMT, ResultUntouchedUntilRecordRuns) {
	CommandQueueMT queue;
	Receiver r;
	int result = -1;
	std::atomic<bool> returned{ false };
	std::thread producer([&]() {
		queue.push_and_ret(&r, &Receiver::answer, &result);
		returned = true;
	});
	while (!queue.is_pending()) {
		std::this_thread::yield();
	}
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	EXPECT_FALSE(returned.load());
	queue.flush_all();
	producer.join();
	EXPECT_TRUE(returned.load());
	EXPECT_EQ(result, 42);
}

TEST(CommandQueueMT, CommandPushedDuringFlushRunsInSameFlush) {
	CommandQueueMT queue;
	Receiver r;
	r.queue = &queue;
	queue.push(&r, &Receiver::push_follow_up);
	queue.push(&r, &Receiver::add, String("second"));
	queue.flush_all();
	EXPECT_EQ(r.log, (std::vector<std::string>{ "first", "first-end", "second", "follow-up" }));
	EXPECT_EQ(queue.get_buffer_size(), 0u);
}

TEST(CommandQueueMT, FlushInsideCommandReturnsAtOnce) {
	CommandQueueMT queue;
	Receiver r;
	r.queue = &queue;
	queue.push(&r, &Receiver::flush_inside);
	queue.push(&r, &Receiver::add, String("after"));
	queue.flush_all();
	EXPECT_EQ(r.log, (std::vector<std::string>{ "outer", "outer-end", "after" }));
}

TEST(CommandQueueMT, FlushInsideCommandOfAnotherQueueDoesNothing) {
	CommandQueueMT outer_queue;
	CommandQueueMT other_queue;
	Receiver r;
	r.queue = &other_queue;
	other_queue.push(&r, &Receiver::add, String("other"));
	outer_queue.push(&r, &Receiver::flush_inside);
	outer_queue.flush_all();
	EXPECT_EQ(r.log, (std::vector<std::string>{ "outer", "outer-end" }));
	other_queue.flush_all();
	EXPECT_EQ(r.log.back(), "other");
}

TEST(CommandQueueMT, SecondFlusherWaitsForFirst) {
	CommandQueueMT queue;
	Receiver r;
	queue.push(&r, &Receiver::slow, 100);
	queue.push(&r, &Receiver::add, String("queued"));

	std::thread a([&]() { queue.flush_all(); });
	// Wait until A is running the slow record.
	while (!r.slow_started.load()) {
		std::this_thread::yield();
	}
	queue.push(&r, &Receiver::add, String("late"));
	queue.flush_all(); // B: returns only after A ran everything queued so far.
	{
		std::lock_guard<std::mutex> lock(r.log_mutex);
		EXPECT_EQ(r.log, (std::vector<std::string>{ "slow", "queued", "late" }));
	}
	a.join();
	EXPECT_EQ(queue.get_sync_head(), 0u);
	EXPECT_EQ(queue.get_sync_tail(), 0u);
}

TEST(CommandQueueMT, SyncCountersReturnToZero) {
	CommandQueueMT queue;
	Receiver r;
	std::atomic<bool> stop{ false };
	std::thread consumer([&]() {
		while (!stop.load()) {
			queue.flush_if_pending();
		}
	});
	std::vector<std::thread> producers;
	for (int t = 0; t < 3; t++) {
		producers.emplace_back([&]() {
			for (int i = 0; i < 50; i++) {
				queue.sync();
				queue.push_and_sync(&r, &Receiver::add, String("s"));
			}
		});
	}
	for (std::thread &p : producers) {
		p.join();
	}
	stop = true;
	consumer.join();
	queue.flush_all();
	EXPECT_EQ(r.calls.load(), 150);
	EXPECT_EQ(queue.get_sync_head(), 0u);
	EXPECT_EQ(queue.get_sync_tail(), 0u);
}

TEST(CommandQueueMT, ManyProducersKeepPerThreadOrder) {
	CommandQueueMT queue;
	Receiver r;
	std::vector<std::thread> producers;
	for (int t = 0; t < 4; t++) {
		producers.emplace_back([&, t]() {
			for (int i = 0; i < 500; i++) {
				queue.push(&r, &Receiver::add_two, t, String(":") + itos(i));
			}
		});
	}
	std::atomic<bool> stop{ false };
	std::thread consumer([&]() {
		while (!stop.load()) {
			queue.flush_if_pending();
		}
	});
	for (std::thread &p : producers) {
		p.join();
	}
	stop = true;
	consumer.join();
	queue.flush_all();
	ASSERT_EQ(r.log.size(), 2000u);
	int next[4] = { 0, 0, 0, 0 };
	for (const std::string &entry : r.log) {
		int t = entry[0] - '0';
		int i = std::stoi(entry.substr(2));
		EXPECT_EQ(i, next[t]);
		next[t] = i + 1;
	}
}

TEST(CommandQueueMT, PumpTaskWokenOnEveryPush) {
	CommandQueueMT::NotifyYieldOverFunc old = CommandQueueMT::notify_yield_over_func;
	CommandQueueMT::notify_yield_over_func = record_notify;
	yield_notifications = 0;

	CommandQueueMT queue;
	Receiver r;
	queue.push(&r, &Receiver::add, String("x"));
	EXPECT_EQ(yield_notifications.load(), 0); // No pump task yet.

	queue.set_pump_task_id(17);
	queue.push(&r, &Receiver::add, String("y"));
	queue.push(&r, &Receiver::add, String("z"));
	EXPECT_EQ(yield_notifications.load(), 2);
	EXPECT_EQ(last_notified_task.load(), 17);
	EXPECT_EQ(r.calls.load(), 0); // Nothing runs without a flush.
	queue.flush_all();
	EXPECT_EQ(r.calls.load(), 3);

	CommandQueueMT::notify_yield_over_func = old;
}

TEST(CommandQueueMT, ArgumentsKeptAliveUntilRecordDestroyed) {
	CommandQueueMT queue;
	Holder h;
	{
		Counted c;
		c.ref = std::make_shared<int>(5);
		h.observed = c.ref;
		queue.push(&h, &Holder::take, c);
	}
	EXPECT_FALSE(h.observed.expired());
	queue.flush_all();
	EXPECT_TRUE(h.alive_during_call);
	EXPECT_TRUE(h.observed.expired());
}

TEST(CommandQueueMT, VirtualMethodResolvedAtRun) {
	CommandQueueMT queue;
	VirtualDerived d;
	VirtualBase *b = &d;
	queue.push(b, &VirtualBase::hit);
	queue.flush_all();
	EXPECT_EQ(d.which, "derived");
}

TEST(CommandQueueMT, ManyArguments) {
	struct Wide {
		int total = 0;
		void f(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j, int k, int l, int m, int n) {
			total = a + b + c + d + e + f + g + h + i + j + k + l + m + n;
		}
	} w;
	CommandQueueMT queue;
	queue.push(&w, &Wide::f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
	queue.flush_all();
	EXPECT_EQ(w.total, 105);
}

TEST(CommandQueueMT, BufferKeepsWorkingAcrossGrowth) {
	CommandQueueMT queue;
	Receiver r;
	for (int i = 0; i < 5000; i++) {
		queue.push(&r, &Receiver::add_two, i, String("x").repeat(40));
	}
	queue.flush_all();
	ASSERT_EQ(r.log.size(), 5000u);
	EXPECT_EQ(r.log[4999], "4999" + std::string(40, 'x'));
	EXPECT_EQ(queue.get_buffer_size(), 0u);
}
