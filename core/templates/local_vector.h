#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/sort_array.h"
#include "core/templates/span.h"
#include "core/templates/vector.h"

#include <initializer_list>
#include <type_traits>
#include <utility>

// Growable array owned by one object; copies are deep. The tight form grows
// to exactly the requested capacity. Exhausted memory is fatal.
template <typename T, typename U = uint32_t, bool force_trivial = false, bool tight = false>
class LocalVector {
	static_assert(!force_trivial, "force_trivial is not used.");

public:
	using value_type = T;

private:
	U count = 0;
	U capacity = 0;
	T *data = nullptr;

public:
	_FORCE_INLINE_ T *ptr() { return data; }
	_FORCE_INLINE_ const T *ptr() const { return data; }
	_FORCE_INLINE_ U size() const { return count; }
	_FORCE_INLINE_ bool is_empty() const { return count == 0; }
	_FORCE_INLINE_ U get_capacity() const { return capacity; }

	_FORCE_INLINE_ Span<T> span() const { return Span<T>(data, count); }
	_FORCE_INLINE_ operator Span<T>() const { return span(); }

	_FORCE_INLINE_ void push_back(T p_elem) {
		if (unlikely(count == capacity)) {
			reserve(count + 1);
		}
		new ((void *)&data[count++]) T(std::move(p_elem));
	}

	void remove_at(U p_index) {
		ERR_FAIL_UNSIGNED_INDEX(p_index, count);
		count--;
		for (U i = p_index; i < count; i++) {
			data[i] = std::move(data[i + 1]);
		}
		if constexpr (!std::is_trivially_destructible_v<T>) {
			data[count].~T();
		}
	}

	// Removes in constant time by moving the last element into the hole.
	void remove_at_unordered(U p_index) {
		ERR_FAIL_UNSIGNED_INDEX(p_index, count);
		count--;
		if (count > p_index) {
			data[p_index] = std::move(data[count]);
		}
		if constexpr (!std::is_trivially_destructible_v<T>) {
			data[count].~T();
		}
	}

	_FORCE_INLINE_ bool erase(const T &p_val) {
		const int64_t idx = find(p_val);
		if (idx >= 0) {
			remove_at((U)idx);
			return true;
		}
		return false;
	}

	bool erase_unordered(const T &p_val) {
		const int64_t idx = find(p_val);
		if (idx >= 0) {
			remove_at_unordered((U)idx);
			return true;
		}
		return false;
	}

	// Removes every element equal to p_val, unordered; returns how many.
	U erase_multiple_unordered(const T &p_val) {
		U from = 0;
		U occurrences = 0;
		while (true) {
			const int64_t idx = find(p_val, from);
			if (idx == -1) {
				break;
			}
			remove_at_unordered((U)idx);
			from = (U)idx;
			occurrences++;
		}
		return occurrences;
	}

	void reverse() {
		for (U i = 0; i < count / 2; i++) {
			SWAP(data[i], data[count - i - 1]);
		}
	}

	_FORCE_INLINE_ void clear() { resize(0); }

	_FORCE_INLINE_ void reset() {
		clear();
		if (data) {
			Memory::free_static(data);
			data = nullptr;
			capacity = 0;
		}
	}

	void reserve(U p_size) {
		if (p_size > capacity) {
			if constexpr (tight) {
				capacity = p_size;
			} else {
				capacity = MAX((U)2, capacity + ((capacity + 1) / 2));
				if (capacity < p_size) {
					capacity = p_size;
				}
			}
			size_t bytes;
			const bool overflow = __builtin_mul_overflow((size_t)capacity, sizeof(T), &bytes);
			data = overflow ? nullptr : (T *)Memory::realloc_static(data, bytes);
			CRASH_COND_MSG(!data, "Out of memory");
		} else if (p_size < count) {
			WARN_VERBOSE("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
		}
	}

private:
	template <bool p_init>
	void _resize(U p_size) {
		if (p_size < count) {
			if constexpr (!std::is_trivially_destructible_v<T>) {
				for (U i = p_size; i < count; i++) {
					data[i].~T();
				}
			}
			count = p_size;
		} else if (p_size > count) {
			reserve(p_size);
			if constexpr (p_init) {
				memnew_arr_placement(data + count, p_size - count);
			}
			count = p_size;
		}
	}

public:
	// New elements are initialised unless the element type is trivially constructible.
	void resize(U p_size) { _resize<!std::is_trivially_constructible_v<T>>(p_size); }
	void resize_initialized(U p_size) { _resize<true>(p_size); }
	void resize_uninitialized(U p_size) {
		static_assert(std::is_trivially_constructible_v<T>, "Only trivially constructible elements may be left uninitialised.");
		_resize<false>(p_size);
	}

	_FORCE_INLINE_ const T &operator[](U p_index) const {
		CRASH_BAD_UNSIGNED_INDEX(p_index, count);
		return data[p_index];
	}
	_FORCE_INLINE_ T &operator[](U p_index) {
		CRASH_BAD_UNSIGNED_INDEX(p_index, count);
		return data[p_index];
	}

	void insert(U p_pos, T p_val) {
		ERR_FAIL_UNSIGNED_INDEX(p_pos, count + 1);
		if (p_pos == count) {
			push_back(std::move(p_val));
		} else {
			resize(count + 1);
			for (U i = count - 1; i > p_pos; i--) {
				data[i] = std::move(data[i - 1]);
			}
			data[p_pos] = std::move(p_val);
		}
	}

	// First index at or after p_from (negative: counted from the end) holding p_val, or -1.
	int64_t find(const T &p_val, int64_t p_from = 0) const {
		if (p_from < 0) {
			p_from = (int64_t)count + p_from;
		}
		if (p_from < 0 || p_from >= (int64_t)count) {
			return -1;
		}
		return span().find(p_val, (uint64_t)p_from);
	}

	bool has(const T &p_val) const { return find(p_val) != -1; }

	template <typename C>
	void sort_custom() {
		const U len = count;
		if (len == 0) {
			return;
		}
		SortArray<T, C> sorter;
		sorter.sort(data, len);
	}

	void sort() { sort_custom<_DefaultComparator<T>>(); }

	_FORCE_INLINE_ T *begin() { return data; }
	_FORCE_INLINE_ T *end() { return data + count; }
	_FORCE_INLINE_ const T *begin() const { return data; }
	_FORCE_INLINE_ const T *end() const { return data + count; }

	operator Vector<T>() const {
		Vector<T> ret;
		ret.resize(count);
		T *w = ret.ptrw();
		for (U i = 0; i < count; i++) {
			w[i] = data[i];
		}
		return ret;
	}

	Vector<uint8_t> to_byte_array() const {
		Vector<uint8_t> ret;
		ret.resize(count * sizeof(T));
		if (count) {
			memcpy(ret.ptrw(), data, sizeof(T) * count);
		}
		return ret;
	}

	_FORCE_INLINE_ LocalVector() {}
	_FORCE_INLINE_ LocalVector(std::initializer_list<T> p_init) {
		reserve((U)p_init.size());
		for (const T &element : p_init) {
			push_back(element);
		}
	}
	_FORCE_INLINE_ LocalVector(const LocalVector &p_from) {
		resize(p_from.size());
		for (U i = 0; i < p_from.count; i++) {
			data[i] = p_from.data[i];
		}
	}
	_FORCE_INLINE_ LocalVector(LocalVector &&p_from) {
		data = p_from.data;
		count = p_from.count;
		capacity = p_from.capacity;

		p_from.data = nullptr;
		p_from.count = 0;
		p_from.capacity = 0;
	}
	LocalVector(const Vector<T> &p_from) {
		resize((U)p_from.size());
		for (U i = 0; i < count; i++) {
			data[i] = p_from[i];
		}
	}

	inline LocalVector &operator=(const LocalVector &p_from) {
		if (this == &p_from) {
			return *this;
		}
		resize(p_from.size());
		for (U i = 0; i < p_from.count; i++) {
			data[i] = p_from.data[i];
		}
		return *this;
	}
	inline LocalVector &operator=(const Vector<T> &p_from) {
		resize((U)p_from.size());
		for (U i = 0; i < count; i++) {
			data[i] = p_from[i];
		}
		return *this;
	}
	inline LocalVector &operator=(LocalVector &&p_from) {
		if (unlikely(this == &p_from)) {
			return *this;
		}
		reset();

		data = p_from.data;
		count = p_from.count;
		capacity = p_from.capacity;

		p_from.data = nullptr;
		p_from.count = 0;
		p_from.capacity = 0;
		return *this;
	}

	_FORCE_INLINE_ ~LocalVector() {
		if (data) {
			reset();
		}
	}
};

template <typename T, typename U = uint32_t>
using TightLocalVector = LocalVector<T, U, false, true>;

template <typename T, typename U, bool force_trivial, bool tight>
struct is_zero_constructible<LocalVector<T, U, force_trivial, tight>> : std::true_type {};
