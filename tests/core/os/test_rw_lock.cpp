#include "core/os/rw_lock.h"

#include <gtest/gtest.h>

#include <thread>

TEST(RWLock, ReadersAndWriter) {
	RWLock l;
	l.read_lock();
	EXPECT_TRUE(l.read_try_lock());
	EXPECT_FALSE(l.write_try_lock());
	l.read_unlock();
	l.read_unlock();
	{
		RWLockWrite w(l);
		bool reader = true;
		std::thread t([&]() {
			reader = l.read_try_lock();
			if (reader) {
				l.read_unlock();
			}
		});
		t.join();
		EXPECT_FALSE(reader);
	}
	{
		RWLockRead r(l);
		EXPECT_TRUE(l.read_try_lock());
		l.read_unlock();
	}
	EXPECT_TRUE(l.write_try_lock());
	l.write_unlock();
}
