#include "core/templates/safe_refcount.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(SafeRefCount, RefUnref) {
	SafeRefCount rc;
	EXPECT_EQ(rc.get(), 0u);
	EXPECT_FALSE(rc.ref()); // Refuses to count up from 0.
	EXPECT_EQ(rc.get(), 0u);
	EXPECT_EQ(rc.refval(), 0u);

	rc.init();
	EXPECT_EQ(rc.get(), 1u);
	EXPECT_TRUE(rc.ref());
	EXPECT_EQ(rc.refval(), 3u);
	EXPECT_EQ(rc.unrefval(), 2u);
	EXPECT_FALSE(rc.unref());
	EXPECT_TRUE(rc.unref());
	EXPECT_EQ(rc.get(), 0u);

	rc.init(5);
	EXPECT_EQ(rc.get(), 5u);
}

TEST(SafeRefCount, Concurrent) {
	SafeRefCount rc;
	rc.init();
	std::vector<std::thread> threads;
	for (int i = 0; i < 4; i++) {
		threads.emplace_back([&]() {
			for (int j = 0; j < 10000; j++) {
				rc.ref();
				(void)rc.unref();
			}
		});
	}
	for (std::thread &t : threads) {
		t.join();
	}
	EXPECT_EQ(rc.get(), 1u);
}

TEST(SafeNumeric, Operations) {
	SafeNumeric<uint32_t> n(5);
	EXPECT_EQ(n.increment(), 6u);
	EXPECT_EQ(n.postincrement(), 6u);
	EXPECT_EQ(n.decrement(), 6u);
	EXPECT_EQ(n.add(4), 10u);
	EXPECT_EQ(n.sub(3), 7u);
	EXPECT_EQ(n.exchange_if_greater(5), 7u);
	EXPECT_EQ(n.exchange_if_greater(9), 9u);
	EXPECT_EQ(n.conditional_increment(), 10u);
	n.set(0);
	EXPECT_EQ(n.conditional_increment(), 0u);

	SafeFlag f;
	EXPECT_FALSE(f.is_set());
	f.set();
	EXPECT_TRUE(f.is_set());
	f.clear();
	EXPECT_FALSE(f.is_set());
}

TEST(SafeRefCountDeathTest, UnrefFromZero) {
	SafeRefCount rc;
	EXPECT_DEATH((void)rc.unref(), "Trying to unreference a SafeRefCount which is already zero is wrong");
}
