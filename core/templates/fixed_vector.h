#pragma once

#include "core/error/error_list.h"
#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/span.h"

#include <new>
#include <type_traits>

// Array with its capacity fixed in the type and its storage inline; never allocates.
template <typename T, uint32_t CAPACITY>
class FixedVector {
	uint32_t _size = 0;
	alignas(T) uint8_t _data[CAPACITY * sizeof(T)];

public:
	FixedVector() {}

	FixedVector(const FixedVector &p_from) {
		for (uint32_t i = 0; i < p_from._size; i++) {
			::new ((void *)&ptr()[i]) T(p_from.ptr()[i]);
		}
		_size = p_from._size;
	}

	FixedVector &operator=(const FixedVector &p_from) {
		if (this != &p_from) {
			clear();
			for (uint32_t i = 0; i < p_from._size; i++) {
				::new ((void *)&ptr()[i]) T(p_from.ptr()[i]);
			}
			_size = p_from._size;
		}
		return *this;
	}

	~FixedVector() { clear(); }

	_FORCE_INLINE_ constexpr uint32_t size() const { return _size; }
	_FORCE_INLINE_ constexpr bool is_empty() const { return _size == 0; }
	_FORCE_INLINE_ static constexpr uint32_t capacity() { return CAPACITY; }

	_FORCE_INLINE_ T *ptr() { return reinterpret_cast<T *>(_data); }
	_FORCE_INLINE_ const T *ptr() const { return reinterpret_cast<const T *>(_data); }

	_FORCE_INLINE_ operator Span<T>() const { return Span<T>(ptr(), _size); }
	_FORCE_INLINE_ Span<T> span() const { return operator Span<T>(); }

	_FORCE_INLINE_ T &operator[](uint32_t p_index) {
		CRASH_COND(p_index >= _size);
		return ptr()[p_index];
	}
	_FORCE_INLINE_ const T &operator[](uint32_t p_index) const {
		CRASH_COND(p_index >= _size);
		return ptr()[p_index];
	}

	// Reports and drops the value when full.
	void push_back(const T &p_val) {
		ERR_FAIL_COND(_size >= CAPACITY);
		::new ((void *)&ptr()[_size]) T(p_val);
		_size++;
	}

	void pop_back() {
		ERR_FAIL_COND(_size == 0);
		_size--;
		if constexpr (!std::is_trivially_destructible_v<T>) {
			ptr()[_size].~T();
		}
	}

	Error resize_initialized(uint32_t p_size) {
		ERR_FAIL_COND_V(p_size > CAPACITY, ERR_OUT_OF_MEMORY);
		if (p_size > _size) {
			memnew_arr_placement(ptr() + _size, p_size - _size);
		} else if constexpr (!std::is_trivially_destructible_v<T>) {
			for (uint32_t i = p_size; i < _size; i++) {
				ptr()[i].~T();
			}
		}
		_size = p_size;
		return OK;
	}

	void clear() {
		if constexpr (!std::is_trivially_destructible_v<T>) {
			for (uint32_t i = 0; i < _size; i++) {
				ptr()[i].~T();
			}
		}
		_size = 0;
	}

	_FORCE_INLINE_ T *begin() { return ptr(); }
	_FORCE_INLINE_ T *end() { return ptr() + _size; }
	_FORCE_INLINE_ const T *begin() const { return ptr(); }
	_FORCE_INLINE_ const T *end() const { return ptr() + _size; }
};
