#pragma once

#include "core/error/error_macros.h"
#include "core/os/mutex.h"
#include "core/typedefs.h"

#include <mutex>

// A non-recursive mutex that one thread may nevertheless take several times:
// each thread counts its own locks per tag, and the mutex is held from the
// thread's first lock to its last unlock. Each tag has exactly one mutex
// object in the process; its user defines the thread-local record, e.g.
//   template <>
//   thread_local SafeBinaryMutex<TAG>::TLSData SafeBinaryMutex<TAG>::tls_data(the_mutex());
template <int Tag>
class SafeBinaryMutex {
	friend class MutexLock<SafeBinaryMutex<Tag>>;

	using StdMutexType = std::mutex;

	mutable std::mutex mutex;

public:
	struct TLSData {
		std::unique_lock<std::mutex> lock;
		uint32_t count = 0;

		TLSData(SafeBinaryMutex<Tag> &p_mutex) :
				lock(p_mutex.mutex, std::defer_lock) {}
	};

private:
	static thread_local TLSData tls_data;

public:
	_ALWAYS_INLINE_ void lock() const {
		if (++tls_data.count == 1) {
			tls_data.lock.lock();
		}
	}

	_ALWAYS_INLINE_ void unlock() const {
		DEV_ASSERT(tls_data.count);
		if (--tls_data.count == 0) {
			tls_data.lock.unlock();
		}
	}

	// Number of times the calling thread holds the mutex.
	_ALWAYS_INLINE_ uint32_t get_lock_count() const {
		return tls_data.count;
	}

	SafeBinaryMutex() {
		static_assert(sizeof(SafeBinaryMutex) == sizeof(std::mutex));
	}

	~SafeBinaryMutex() {
		DEV_ASSERT(!tls_data.count);
	}
};

template <int Tag>
class MutexLock<SafeBinaryMutex<Tag>> {
	friend class ConditionVariable;

	const SafeBinaryMutex<Tag> &mutex;

public:
	explicit MutexLock(const SafeBinaryMutex<Tag> &p_mutex) :
			mutex(p_mutex) {
		mutex.lock();
	}

	~MutexLock() {
		mutex.unlock();
	}

	_ALWAYS_INLINE_ void temp_relock() const {
		mutex.lock();
	}

	_ALWAYS_INLINE_ void temp_unlock() const {
		mutex.unlock();
	}
};
