#include "core/os/thread.h"

#include "core/string/ustring.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <pthread.h>
#include <thread>

namespace {

struct RunData {
	Thread::ID seen_id = 0;
	std::atomic<bool> ran{ false };
	size_t stack_size = 0;
};

void record(void *p_ud) {
	RunData *d = static_cast<RunData *>(p_ud);
	d->seen_id = Thread::get_caller_id();
	pthread_attr_t attr;
	if (pthread_getattr_np(pthread_self(), &attr) == 0) {
		pthread_attr_getstacksize(&attr, &d->stack_size);
		pthread_attr_destroy(&attr);
	}
	d->ran = true;
}

std::atomic<int> hook_enter{ 0 };
std::atomic<int> hook_exit{ 0 };

} // namespace

TEST(Thread, StartAndJoin) {
	Thread t;
	EXPECT_FALSE(t.is_started());
	EXPECT_EQ(t.get_id(), (Thread::ID)Thread::UNASSIGNED_ID);

	RunData data;
	const Thread::ID id = t.start(record, &data);
	EXPECT_TRUE(t.is_started());
	EXPECT_EQ(t.get_id(), id);
	EXPECT_GE(id, 2u);
	t.wait_to_finish();
	EXPECT_FALSE(t.is_started());
	EXPECT_TRUE(data.ran);
	EXPECT_EQ(data.seen_id, id);
	// The C library may hand out a larger cached stack, never a smaller one.
	EXPECT_GE(data.stack_size, Thread::STACK_SIZE);

	// May be started again; ids are never reused.
	RunData again;
	const Thread::ID id2 = t.start(record, &again);
	EXPECT_GT(id2, id);
	t.wait_to_finish();
	EXPECT_EQ(again.seen_id, id2);
}

TEST(Thread, Misuse) {
	ErrorCapture cap;
	Thread t;
	t.wait_to_finish();
	EXPECT_EQ(cap.last().error, "Condition \"id == UNASSIGNED_ID\" is true.");
	EXPECT_EQ(cap.last().message, "Attempt of waiting to finish on a thread that was never started.");

	RunData data;
	t.start(record, &data);
	EXPECT_EQ(t.start(record, &data), (Thread::ID)Thread::UNASSIGNED_ID);
	EXPECT_EQ(cap.last().error, "Condition \"id != UNASSIGNED_ID\" is true. Returning: UNASSIGNED_ID");
	EXPECT_EQ(cap.last().message, "A Thread object has been re-started without wait_to_finish() having been called on it.");
	t.wait_to_finish();
}

TEST(Thread, CallerIds) {
	EXPECT_EQ(Thread::get_main_id(), 1u);
	Thread::ID a = 0, b = 0;
	std::thread ta([&]() { a = Thread::get_caller_id(); });
	std::thread tb([&]() { b = Thread::get_caller_id(); });
	ta.join();
	tb.join();
	EXPECT_GE(a, 2u);
	EXPECT_GE(b, 2u);
	EXPECT_NE(a, b);

	std::thread tm([&]() {
		EXPECT_FALSE(Thread::is_main_thread());
		Thread::make_main_thread();
		EXPECT_TRUE(Thread::is_main_thread());
		EXPECT_EQ(Thread::get_caller_id(), 1u);
		Thread::release_main_thread();
		EXPECT_FALSE(Thread::is_main_thread());
		EXPECT_GE(Thread::get_caller_id(), 2u);
		EXPECT_EQ(Thread::get_main_id(), 1u);
	});
	tm.join();
}

TEST(Thread, WaitOnItselfIsRefused) {
	struct Self {
		Thread thread;
		std::atomic<bool> refused{ false };
	} self;
	ErrorCapture cap;
	self.thread.start([](void *p_ud) {
		Self *s = static_cast<Self *>(p_ud);
		s->thread.wait_to_finish();
		s->refused = true;
	},
			&self);
	// Give the thread time to report before joining it here.
	for (int i = 0; i < 200 && !self.refused; i++) {
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	self.thread.wait_to_finish();
	ASSERT_FALSE(cap.empty());
	EXPECT_EQ(cap.errors[0].error, "Condition \"id == get_caller_id()\" is true.");
	EXPECT_EQ(cap.errors[0].message, "Threads can't wait to finish on themselves, another thread must wait.");
}

TEST(Thread, Hooks) {
	hook_enter = 0;
	hook_exit = 0;
	Thread::set_thread_hooks([]() { hook_enter++; }, []() { hook_exit++; });
	Thread t;
	RunData data;
	t.start(record, &data);
	t.wait_to_finish();
	Thread::set_thread_hooks(nullptr, nullptr);
	EXPECT_EQ(hook_enter.load(), 1);
	EXPECT_EQ(hook_exit.load(), 1);
}

TEST(Thread, DestroyedWhileStartedWarns) {
	ErrorCapture cap;
	static std::atomic<bool> release{ false };
	{
		Thread t;
		t.start([](void *) {
			while (!release) {
				std::this_thread::yield();
			}
		},
				nullptr);
	}
	release = true;
	// Let the detached thread finish before other tests count memory.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	EXPECT_TRUE(cap.has_error("A Thread object is being destroyed without its completion having been realized.\nPlease call wait_to_finish() on it to ensure correct cleanup."));
}

TEST(Thread, SetName) {
	std::thread t([]() {
		char buf[64] = {};
		EXPECT_EQ(Thread::set_name("worker"), OK);
		pthread_getname_np(pthread_self(), buf, sizeof(buf));
		EXPECT_STREQ(buf, "worker");

		// Long names are cut to 15 bytes, at a character boundary.
		EXPECT_EQ(Thread::set_name("a-very-long-thread-name"), OK);
		pthread_getname_np(pthread_self(), buf, sizeof(buf));
		EXPECT_STREQ(buf, "a-very-long-thr");
		EXPECT_EQ(Thread::set_name(String::utf8("abcdefghijklmn\xc3\xa9z")), OK);
		pthread_getname_np(pthread_self(), buf, sizeof(buf));
		EXPECT_STREQ(buf, "abcdefghijklmn");

		EXPECT_EQ(Thread::set_name(String("x").repeat(64)), ERR_INVALID_PARAMETER);
	});
	t.join();
}
