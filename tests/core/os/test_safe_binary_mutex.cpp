#include "core/os/safe_binary_mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int TEST_TAG = 99;
SafeBinaryMutex<TEST_TAG> &test_safe_mutex() {
	static SafeBinaryMutex<TEST_TAG> mutex;
	return mutex;
}

} // namespace

template <>
thread_local SafeBinaryMutex<TEST_TAG>::TLSData SafeBinaryMutex<TEST_TAG>::tls_data(test_safe_mutex());

TEST(SafeBinaryMutex, HeldUntilLastUnlock) {
	SafeBinaryMutex<TEST_TAG> &m = test_safe_mutex();
	std::atomic<bool> other_has_it{ false };
	std::thread other;
	{
		MutexLock outer(m);
		{
			MutexLock inner(m); // The same thread may take it again.
			EXPECT_EQ(m.get_lock_count(), 2u);
		}
		EXPECT_EQ(m.get_lock_count(), 1u);
		other = std::thread([&]() {
			MutexLock lock(m);
			other_has_it = true;
		});
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		EXPECT_FALSE(other_has_it.load()); // Still held after one of two unlocks.
	}
	other.join();
	EXPECT_TRUE(other_has_it.load());
	EXPECT_EQ(m.get_lock_count(), 0u);
}

TEST(SafeBinaryMutexDeathTest, UnbalancedUnlock) {
	EXPECT_DEATH(test_safe_mutex().unlock(), "FATAL: DEV_ASSERT failed  \"tls_data.count\" is false\\.");
}
