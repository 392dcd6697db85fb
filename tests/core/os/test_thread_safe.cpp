#include "core/os/thread_safe.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ThreadSafe, FlagIsPerThread) {
	set_current_thread_safe_for_nodes(true);
	EXPECT_TRUE(is_current_thread_safe_for_nodes());
	bool other = true;
	std::thread t([&]() { other = is_current_thread_safe_for_nodes(); });
	t.join();
	EXPECT_FALSE(other);
	set_current_thread_safe_for_nodes(false);
	EXPECT_FALSE(is_current_thread_safe_for_nodes());
}
