#pragma once

#include "core/typedefs.h"

#include <mutex>

template <typename MutexT>
class MutexLock;

// A thin layer over a standard mutex; locking is a const operation so that
// const methods of guarded classes can take it.
template <typename StdMutexT>
class MutexImpl {
	friend class MutexLock<MutexImpl<StdMutexT>>;

	using StdMutexType = StdMutexT;

	mutable StdMutexT mutex;

public:
	_ALWAYS_INLINE_ void lock() const { mutex.lock(); }
	_ALWAYS_INLINE_ void unlock() const { mutex.unlock(); }
	_ALWAYS_INLINE_ bool try_lock() const { return mutex.try_lock(); }
};

// Scoped guard; one specialisation per mutex type.
template <typename MutexT>
class MutexLock {
	friend class ConditionVariable;

	mutable std::unique_lock<typename MutexT::StdMutexType> lock;

public:
	explicit MutexLock(const MutexT &p_mutex) :
			lock(p_mutex.mutex) {}

	MutexLock &operator=(MutexLock &&p_other) {
		lock = std::move(p_other.lock);
		return *this;
	}

	// Release and take the mutex again inside the guard's scope; strictly
	// alternating, starting with temp_unlock.
	_ALWAYS_INLINE_ void temp_unlock() const { lock.unlock(); }
	_ALWAYS_INLINE_ void temp_relock() const { lock.lock(); }
};

using Mutex = MutexImpl<std::recursive_mutex>; // Recursive.
using BinaryMutex = MutexImpl<std::mutex>; // Not recursive.

extern template class MutexImpl<std::recursive_mutex>;
extern template class MutexImpl<std::mutex>;
extern template class MutexLock<MutexImpl<std::recursive_mutex>>;
extern template class MutexLock<MutexImpl<std::mutex>>;

// The process-wide recursive lock guarding the print and error handler chains.
void _global_lock();
void _global_unlock();

struct _GlobalLock {
	_GlobalLock() { _global_lock(); }
	~_GlobalLock() { _global_unlock(); }
};

#define GLOBAL_LOCK_FUNCTION _GlobalLock _global_lock_;
