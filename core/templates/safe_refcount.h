#pragma once

#include "core/error/error_macros.h"
#include "core/typedefs.h"

#include <atomic>
#include <type_traits>

// Atomic number with the memory orders the engine relies on: loads acquire,
// stores release, read-modify-writes acquire-release.
template <typename T>
class SafeNumeric {
	std::atomic<T> value;

	static_assert(std::atomic<T>::is_always_lock_free);

public:
	_ALWAYS_INLINE_ void set(T p_value) { value.store(p_value, std::memory_order_release); }
	_ALWAYS_INLINE_ T get() const { return value.load(std::memory_order_acquire); }

	_ALWAYS_INLINE_ T increment() { return value.fetch_add(1, std::memory_order_acq_rel) + 1; }
	// Returns the previous value.
	_ALWAYS_INLINE_ T postincrement() { return value.fetch_add(1, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T decrement() { return value.fetch_sub(1, std::memory_order_acq_rel) - 1; }
	// Returns the previous value.
	_ALWAYS_INLINE_ T postdecrement() { return value.fetch_sub(1, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T add(T p_value) { return value.fetch_add(p_value, std::memory_order_acq_rel) + p_value; }
	// Returns the previous value.
	_ALWAYS_INLINE_ T postadd(T p_value) { return value.fetch_add(p_value, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T sub(T p_value) { return value.fetch_sub(p_value, std::memory_order_acq_rel) - p_value; }
	_ALWAYS_INLINE_ T bit_or(T p_value) { return value.fetch_or(p_value, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T bit_and(T p_value) { return value.fetch_and(p_value, std::memory_order_acq_rel); }
	_ALWAYS_INLINE_ T bit_xor(T p_value) { return value.fetch_xor(p_value, std::memory_order_acq_rel); }
	// Returns the previous value.
	_ALWAYS_INLINE_ T postsub(T p_value) { return value.fetch_sub(p_value, std::memory_order_acq_rel); }

	_ALWAYS_INLINE_ T exchange_if_greater(T p_value) {
		while (true) {
			T tmp = value.load(std::memory_order_acquire);
			if (tmp >= p_value) {
				return tmp; // already greater, or equal
			}
			if (value.compare_exchange_weak(tmp, p_value, std::memory_order_acq_rel)) {
				return p_value;
			}
		}
	}

	// Adds one unless the value is 0; returns the new value, or 0 when it was 0.
	_ALWAYS_INLINE_ T conditional_increment() {
		while (true) {
			T c = value.load(std::memory_order_acquire);
			if (c == 0) {
				return 0;
			}
			if (value.compare_exchange_weak(c, c + 1, std::memory_order_acq_rel)) {
				return c + 1;
			}
		}
	}

	_ALWAYS_INLINE_ explicit SafeNumeric(T p_value = static_cast<T>(0)) {
		set(p_value);
	}
};

class SafeFlag {
	std::atomic_bool flag;

	static_assert(std::atomic_bool::is_always_lock_free);

public:
	_ALWAYS_INLINE_ bool is_set() const { return flag.load(std::memory_order_acquire); }
	_ALWAYS_INLINE_ void set() { flag.store(true, std::memory_order_release); }
	_ALWAYS_INLINE_ void clear() { flag.store(false, std::memory_order_release); }
	_ALWAYS_INLINE_ void set_to(bool p_value) { flag.store(p_value, std::memory_order_release); }

	_ALWAYS_INLINE_ explicit SafeFlag(bool p_value = false) {
		set_to(p_value);
	}
};

// Atomic reference count. Refuses to count up from 0; counting down from 0 is
// a fatal misuse.
class SafeRefCount {
	SafeNumeric<uint32_t> count;

	_ALWAYS_INLINE_ void _check_unref_safety() {
		CRASH_COND_MSG(count.get() == 0,
				"Trying to unreference a SafeRefCount which is already zero is wrong and a symptom of it being misused.\n"
				"Upon a SafeRefCount reaching zero any object whose lifetime is tied to it, as well as the ref count itself, must be destroyed.\n"
				"Moreover, to guarantee that, no multiple threads should be racing to do the final unreferencing to zero.");
	}

public:
	_ALWAYS_INLINE_ bool ref() { // true on success
		return count.conditional_increment() != 0;
	}

	_ALWAYS_INLINE_ uint32_t refval() { // new value, or 0 on failure
		return count.conditional_increment();
	}

	[[nodiscard]] _ALWAYS_INLINE_ bool unref() { // true when it reached 0
		_check_unref_safety();
		return count.decrement() == 0;
	}

	[[nodiscard]] _ALWAYS_INLINE_ uint32_t unrefval() { // new value
		_check_unref_safety();
		return count.decrement();
	}

	_ALWAYS_INLINE_ uint32_t get() const {
		return count.get();
	}

	_ALWAYS_INLINE_ void init(uint32_t p_value = 1) {
		count.set(p_value);
	}

	SafeRefCount() = default;
};
