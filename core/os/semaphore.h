#pragma once

#include "core/error/error_macros.h"
#include "core/typedefs.h"

#include <condition_variable>
#include <mutex>
#include <new>

// Counting semaphore; one wake-up per posted unit.
class Semaphore {
private:
	mutable std::mutex mutex;
	mutable std::condition_variable condition;
	mutable uint32_t count = 0; // Initialized as locked.
	mutable uint32_t awaiters = 0;

public:
	_ALWAYS_INLINE_ void post(uint32_t p_count = 1) const {
		std::lock_guard lock(mutex);
		count += p_count;
		for (uint32_t i = 0; i < p_count; ++i) {
			condition.notify_one();
		}
	}

	_ALWAYS_INLINE_ void wait() const {
		std::unique_lock lock(mutex);
		awaiters++;
		while (!count) { // Handle spurious wake-ups.
			condition.wait(lock);
		}
		--count;
		awaiters--;
	}

	_ALWAYS_INLINE_ bool try_wait() const {
		std::lock_guard lock(mutex);
		if (count) {
			count--;
			return true;
		} else {
			return false;
		}
	}

	Semaphore() = default;
	Semaphore(const Semaphore &) = delete;
	Semaphore &operator=(const Semaphore &) = delete;

	~Semaphore() {
		// Destroying a condition variable that threads wait on can block or
		// fail: warn, and build a fresh one over it for the destruction.
		std::unique_lock lock(mutex);
		if (awaiters) {
			WARN_PRINT(
					"A Semaphore object is being destroyed while one or more threads are still waiting on it.\n"
					"Please call post() on it as necessary to prevent such a situation and so ensure correct cleanup.");
			new (&condition) std::condition_variable;
		}
	}
};
