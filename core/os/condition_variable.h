#pragma once

#include "core/os/mutex.h"
#include "core/typedefs.h"

#include <condition_variable>

// Waits on a held MutexLock of a BinaryMutex; the mutex is released while
// waiting and held again on return.
class ConditionVariable {
	mutable std::condition_variable condition;

public:
	_ALWAYS_INLINE_ void wait(const MutexLock<BinaryMutex> &p_lock) const {
		condition.wait(p_lock.lock);
	}

	_ALWAYS_INLINE_ void notify_one() const {
		condition.notify_one();
	}

	_ALWAYS_INLINE_ void notify_all() const {
		condition.notify_all();
	}
};
