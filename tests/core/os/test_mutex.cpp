#include "core/os/mutex.h"
#include "core/os/spin_lock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Mutex, RecursiveAndBinary) {
	Mutex m;
	m.lock();
	EXPECT_TRUE(m.try_lock()); // Recursive: the owner may take it again.
	m.unlock();
	m.unlock();

	BinaryMutex b;
	b.lock();
	bool other_got_it = true;
	std::thread t([&]() { other_got_it = b.try_lock(); });
	t.join();
	EXPECT_FALSE(other_got_it);
	b.unlock();
	EXPECT_TRUE(b.try_lock());
	b.unlock();
}

TEST(Mutex, GuardAndTempUnlock) {
	BinaryMutex b;
	{
		MutexLock lock(b);
		bool taken = true;
		std::thread t1([&]() { taken = b.try_lock(); });
		t1.join();
		EXPECT_FALSE(taken);

		lock.temp_unlock();
		std::thread t2([&]() {
			taken = b.try_lock();
			if (taken) {
				b.unlock();
			}
		});
		t2.join();
		EXPECT_TRUE(taken);
		lock.temp_relock();
	}
	EXPECT_TRUE(b.try_lock());
	b.unlock();
}

TEST(Mutex, CountersUnderContention) {
	Mutex m;
	SpinLock s;
	int a = 0;
	int c = 0;
	std::vector<std::thread> threads;
	for (int i = 0; i < 4; i++) {
		threads.emplace_back([&]() {
			for (int j = 0; j < 20000; j++) {
				{
					MutexLock lock(m);
					a++;
				}
				s.lock();
				c++;
				s.unlock();
			}
		});
	}
	for (std::thread &t : threads) {
		t.join();
	}
	EXPECT_EQ(a, 80000);
	EXPECT_EQ(c, 80000);

	GLOBAL_LOCK_FUNCTION
	_global_lock(); // Recursive.
	_global_unlock();
}
