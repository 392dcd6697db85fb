#include "core/os/condition_variable.h"
#include "core/os/mutex.h"
#include "core/os/rw_lock.h"
#include "core/os/safe_binary_mutex.h"
#include "core/os/semaphore.h"
#include "core/os/spin_lock.h"
#include "core/os/thread_safe.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
	alignas(Semaphore) unsigned char storage[sizeof(Semaphore)];
	Semaphore *s = new (storage) Semaphore;
	std::atomic<bool> started{ false };
	std::thread t([&]() {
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
	new (storage) Semaphore;
	s->post();
	t.detach(); // It may still sit on the old condition; let it go.
}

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
