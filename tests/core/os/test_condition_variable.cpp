#include "core/os/condition_variable.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ConditionVariable, WaitAndNotify) {
	BinaryMutex m;
	ConditionVariable cv;
	bool ready = false;
	bool seen = false;
	std::thread t([&]() {
		MutexLock lock(m);
		while (!ready) {
			cv.wait(lock);
		}
		seen = true;
	});
	{
		MutexLock lock(m);
		ready = true;
	}
	cv.notify_all();
	t.join();
	EXPECT_TRUE(seen);
}
