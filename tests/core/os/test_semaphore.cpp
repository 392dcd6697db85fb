#include "core/os/semaphore.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

TEST(Semaphore, PostAndTryWait) {
	Semaphore s;
	EXPECT_FALSE(s.try_wait());
	s.post(3);
	EXPECT_TRUE(s.try_wait());
	EXPECT_TRUE(s.try_wait());
	EXPECT_TRUE(s.try_wait());
	EXPECT_FALSE(s.try_wait());

	std::atomic<int> woken{ 0 };
	std::vector<std::thread> threads;
	for (int i = 0; i < 3; i++) {
		threads.emplace_back([&]() {
			s.wait();
			woken++;
		});
	}
	s.post(3);
	for (std::thread &t : threads) {
		t.join();
	}
	EXPECT_EQ(woken.load(), 3);
	EXPECT_FALSE(s.try_wait());
}

TEST(Semaphore, DestroyedWhileWaitedOnWarns) {
	ErrorCapture cap;
	// The waiter stays parked on the replaced condition for good, so its
	// memory is never handed back: on a reused stack or heap block it would
	// wake up inside whatever object came to live there.
	Semaphore *s = new Semaphore;
	std::atomic<bool> started{ false };
	std::thread t([s, &started]() {
		started = true;
		s->wait();
	});
	while (!started) {
		std::this_thread::yield();
	}
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	s->~Semaphore();
	EXPECT_TRUE(cap.has_error("A Semaphore object is being destroyed while one or more threads are still waiting on it.\nPlease call post() on it as necessary to prevent such a situation and so ensure correct cleanup."));
	EXPECT_EQ(cap.last().type, ERR_HANDLER_WARNING);
	EXPECT_EQ(cap.last().function, "~Semaphore");
	// Wake the waiter through a fresh object in the same place.
	new (s) Semaphore;
	s->post();
	t.detach(); // It may still sit on the old condition; let it go.
}
