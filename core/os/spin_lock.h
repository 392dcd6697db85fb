#pragma once

#include "core/typedefs.h"

#include <atomic>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// Lock for very short sections. The lock word is 0 when unlocked.
class SpinLock {
	mutable std::atomic<uint32_t> locked{ 0 };

	static _ALWAYS_INLINE_ void _pause() {
#if defined(__x86_64__) || defined(__i386__)
		_mm_pause();
#elif defined(__aarch64__)
		__asm__ __volatile__("yield");
#endif
	}

public:
	_ALWAYS_INLINE_ void lock() const {
		uint32_t spins = 0;
		while (true) {
			uint32_t expected = 0;
			if (locked.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed)) {
				return;
			}
			// Wait for it to look free before trying again.
			while (locked.load(std::memory_order_relaxed)) {
				if (++spins < 64) {
					_pause();
				} else {
					std::this_thread::yield();
				}
			}
		}
	}

	_ALWAYS_INLINE_ bool try_lock() const {
		uint32_t expected = 0;
		return locked.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
	}

	_ALWAYS_INLINE_ void unlock() const {
		locked.store(0, std::memory_order_release);
	}
};
