#pragma once

#include "core/error/error_list.h"
#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/span.h"

#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

template <typename T>
class Vector;
class String;
class Char16String;
class CharString;
template <typename T>
class CharStringT;
template <typename T, typename V>
class VMap;

// Shared, reference-counted, copy-on-write buffer. The block holds three
// 64-bit words (reference count, capacity, size) followed by the elements; the
// container points at the first element, or is null when it owns no buffer.
// Elements are relocated by copying their bytes.
template <typename T>
class CowData {
	template <typename TV>
	friend class Vector;
	friend class String;
	friend class Char16String;
	friend class CharString;
	template <typename TS>
	friend class CharStringT;
	template <typename TA, typename TB>
	friend class VMap;

public:
	typedef int64_t Size;
	typedef uint64_t USize;
	static constexpr USize MAX_INT = INT64_MAX;

private:
	static constexpr size_t REF_COUNT_OFFSET = 0;
	static constexpr size_t CAPACITY_OFFSET = 8;
	static constexpr size_t SIZE_OFFSET = 16;
	static constexpr size_t DATA_OFFSET = 24;

	mutable T *_ptr = nullptr;

	_FORCE_INLINE_ SafeNumeric<USize> *_get_refcount() const {
		return (SafeNumeric<USize> *)((uint8_t *)_ptr - DATA_OFFSET + REF_COUNT_OFFSET);
	}
	_FORCE_INLINE_ USize *_get_capacity() const {
		return (USize *)((uint8_t *)_ptr - DATA_OFFSET + CAPACITY_OFFSET);
	}
	_FORCE_INLINE_ USize *_get_size() const {
		return (USize *)((uint8_t *)_ptr - DATA_OFFSET + SIZE_OFFSET);
	}

	// Byte size of a buffer for p_capacity elements; false when it does not
	// fit in 64 bits.
	static _FORCE_INLINE_ bool _get_alloc_size(USize p_capacity, size_t &r_bytes) {
		size_t elements;
		if (__builtin_mul_overflow((size_t)p_capacity, sizeof(T), &elements)) {
			return false;
		}
		return !__builtin_add_overflow(elements, DATA_OFFSET, &r_bytes);
	}

	_FORCE_INLINE_ bool _is_inside(const T *p_elem) const {
		return _ptr && p_elem >= _ptr && p_elem < _ptr + *_get_size();
	}

	Error _alloc_exact(USize p_capacity);
	Error _realloc_exact(USize p_capacity);
	Error _copy_to_new_buffer_exact(USize p_capacity, USize p_size_from_start, USize p_gap, USize p_size_from_back);
	Error _copy_on_write();
	void _ref(const CowData &p_from);
	void _unref();

	Error _push_back(const T &p_val);
	Error _insert(Size p_pos, const T &p_val);

public:
	// Capacity rules.
	static constexpr USize grow_capacity(USize p_previous_capacity) {
		return MAX((USize)2, p_previous_capacity + ((1 + p_previous_capacity) >> 1));
	}
	static constexpr USize next_capacity(USize p_previous_capacity, USize p_size) {
		if (p_previous_capacity < p_size) {
			return MAX(grow_capacity(p_previous_capacity), p_size);
		}
		return p_previous_capacity;
	}
	static constexpr USize smaller_capacity(USize p_previous_capacity, USize p_size) {
		if (p_size < p_previous_capacity >> 2) {
			return grow_capacity(p_size);
		}
		return p_previous_capacity;
	}

	void operator=(const CowData<T> &p_from) { _ref(p_from); }
	void operator=(CowData<T> &&p_from) {
		if (_ptr == p_from._ptr) {
			return;
		}
		_unref();
		_ptr = p_from._ptr;
		p_from._ptr = nullptr;
	}

	_FORCE_INLINE_ T *ptrw() {
		CRASH_COND(_copy_on_write());
		return _ptr;
	}

	_FORCE_INLINE_ const T *ptr() const {
		return _ptr;
	}

	_FORCE_INLINE_ Size size() const {
		return _ptr ? (Size)*_get_size() : 0;
	}

	_FORCE_INLINE_ USize capacity() const {
		return _ptr ? *_get_capacity() : 0;
	}

	// Number of containers sharing the buffer (0 without a buffer).
	_FORCE_INLINE_ USize refcount() const {
		return _ptr ? _get_refcount()->get() : 0;
	}

	_FORCE_INLINE_ void clear() { _unref(); }
	_FORCE_INLINE_ bool is_empty() const { return size() == 0; }

	_FORCE_INLINE_ Span<T> span() const { return Span<T>(_ptr, (uint64_t)size()); }
	_FORCE_INLINE_ operator Span<T>() const { return span(); }

	_FORCE_INLINE_ void set(Size p_index, const T &p_elem) {
		ERR_FAIL_INDEX(p_index, size());
		CRASH_COND(_copy_on_write());
		_ptr[p_index] = p_elem;
	}

	_FORCE_INLINE_ T &get_m(Size p_index) {
		CRASH_BAD_INDEX(p_index, size());
		CRASH_COND(_copy_on_write());
		return _ptr[p_index];
	}

	_FORCE_INLINE_ const T &get(Size p_index) const {
		CRASH_BAD_INDEX(p_index, size());
		return _ptr[p_index];
	}

	// With p_initialize, new elements are default-constructed; without, they
	// are left as they are (trivially constructible types only).
	template <bool p_initialize = true>
	Error resize(Size p_size);

	Error reserve(USize p_min_capacity);
	Error reserve_exact(USize p_capacity);

	_FORCE_INLINE_ Error push_back(const T &p_val) {
		if (likely(_ptr)) {
			// Fast path: unshared with room left, nothing moves.
			USize *size_ptr = _get_size();
			const USize prev_size = *size_ptr;
			if (likely(prev_size < *_get_capacity() && _get_refcount()->get() == 1)) {
				*size_ptr = prev_size + 1;
				new ((void *)&_ptr[prev_size]) T(p_val);
				return OK;
			}
		}
		if (unlikely(_is_inside(&p_val))) {
			// The value lives in this buffer, which may move: copy it first.
			const T copy = p_val;
			return _push_back(copy);
		}
		return _push_back(p_val);
	}

	Error insert(Size p_pos, const T &p_val) {
		if (unlikely(_is_inside(&p_val))) {
			const T copy = p_val;
			return _insert(p_pos, copy);
		}
		return _insert(p_pos, p_val);
	}

	void remove_at(Size p_index);

	_FORCE_INLINE_ CowData() {}
	_FORCE_INLINE_ ~CowData() { _unref(); }
	_FORCE_INLINE_ CowData(std::initializer_list<T> p_init);
	_FORCE_INLINE_ CowData(const CowData<T> &p_from) { _ref(p_from); }
	_FORCE_INLINE_ CowData(CowData<T> &&p_from) {
		_ptr = p_from._ptr;
		p_from._ptr = nullptr;
	}
};

template <typename T>
struct is_zero_constructible<CowData<T>> : std::true_type {};

template <typename T>
Error CowData<T>::_alloc_exact(USize p_capacity) {
	DEV_ASSERT(!_ptr);

	size_t alloc_size;
	ERR_FAIL_COND_V(!_get_alloc_size(p_capacity, alloc_size), ERR_OUT_OF_MEMORY);

	uint8_t *mem_new = (uint8_t *)Memory::alloc_static(alloc_size, false);
	ERR_FAIL_NULL_V(mem_new, ERR_OUT_OF_MEMORY);

	_ptr = (T *)(mem_new + DATA_OFFSET);

	// Reference count 1 (release store), size 0.
	new (_get_refcount()) SafeNumeric<USize>(1);
	*_get_size() = 0;
	*_get_capacity() = p_capacity;

	return OK;
}

template <typename T>
Error CowData<T>::_realloc_exact(USize p_capacity) {
	DEV_ASSERT(_ptr);

	size_t alloc_size;
	ERR_FAIL_COND_V(!_get_alloc_size(p_capacity, alloc_size), ERR_OUT_OF_MEMORY);

	uint8_t *mem_new = (uint8_t *)Memory::realloc_static((uint8_t *)_ptr - DATA_OFFSET, alloc_size, false);
	ERR_FAIL_NULL_V(mem_new, ERR_OUT_OF_MEMORY);

	_ptr = (T *)(mem_new + DATA_OFFSET);

	DEV_ASSERT(_get_refcount()->get() == 1);
	*_get_capacity() = p_capacity;

	return OK;
}

template <typename T>
Error CowData<T>::_copy_to_new_buffer_exact(USize p_capacity, USize p_size_from_start, USize p_gap, USize p_size_from_back) {
	DEV_ASSERT(p_capacity >= p_size_from_start + p_size_from_back + p_gap);
	DEV_ASSERT((USize)size() >= p_size_from_start && (USize)size() >= p_size_from_back);

	T *prev_ptr = _ptr;
	const USize prev_size = (USize)size();
	_ptr = nullptr;

	const Error err = _alloc_exact(p_capacity);
	if (unlikely(err)) {
		_ptr = prev_ptr;
		return err;
	}

	T *new_ptr = _ptr;
	if constexpr (std::is_trivially_copyable_v<T>) {
		if (p_size_from_start) {
			memcpy((void *)new_ptr, (const void *)prev_ptr, p_size_from_start * sizeof(T));
		}
		if (p_size_from_back) {
			memcpy((void *)(new_ptr + p_size_from_start + p_gap), (const void *)(prev_ptr + prev_size - p_size_from_back), p_size_from_back * sizeof(T));
		}
	} else {
		for (USize i = 0; i < p_size_from_start; i++) {
			new ((void *)&new_ptr[i]) T(prev_ptr[i]);
		}
		for (USize i = 0; i < p_size_from_back; i++) {
			new ((void *)&new_ptr[p_size_from_start + p_gap + i]) T(prev_ptr[prev_size - p_size_from_back + i]);
		}
	}
	*_get_size() = p_size_from_start + p_gap + p_size_from_back;

	// Drop the reference to the previous buffer.
	_ptr = prev_ptr;
	_unref();
	_ptr = new_ptr;

	return OK;
}

template <typename T>
Error CowData<T>::_copy_on_write() {
	if (!_ptr) {
		return OK;
	}
	if (_get_refcount()->get() == 1) {
		return OK; // Already ours.
	}
	return _copy_to_new_buffer_exact(capacity(), (USize)size(), 0, 0);
}

template <typename T>
void CowData<T>::_ref(const CowData &p_from) {
	if (_ptr == p_from._ptr) {
		return; // Self-assignment or already sharing.
	}

	_unref();

	if (!p_from._ptr) {
		return;
	}

	// A buffer whose count reached 0 is being destroyed: do not revive it.
	if (p_from._get_refcount()->conditional_increment() > 0) {
		_ptr = p_from._ptr;
	}
}

template <typename T>
void CowData<T>::_unref() {
	if (!_ptr) {
		return;
	}

	if (_get_refcount()->decrement() > 0) {
		_ptr = nullptr; // Others still use it.
		return;
	}

	// Last reference.
	const USize current_size = *_get_size();
	T *prev_ptr = _ptr;
	_ptr = nullptr;

	if constexpr (!std::is_trivially_destructible_v<T>) {
		for (USize i = 0; i < current_size; ++i) {
			prev_ptr[i].~T();
		}
	}

	// A destructor must not have given this container a buffer again.
	DEV_ASSERT(!_ptr);

	Memory::free_static((uint8_t *)prev_ptr - DATA_OFFSET, false);
}

template <typename T>
template <bool p_initialize>
Error CowData<T>::resize(Size p_size) {
	if constexpr (!p_initialize) {
		static_assert(std::is_trivially_constructible_v<T>, "Only trivially constructible elements may be left uninitialised.");
	}

	ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);

	const Size prev_size = size();
	if (p_size == prev_size) {
		return OK;
	}

	if (p_size > prev_size) {
		if (!_ptr) {
			const Error err = _alloc_exact(next_capacity(0, (USize)p_size));
			if (unlikely(err)) {
				return err;
			}
		} else if (_get_refcount()->get() > 1) {
			const Error err = _copy_to_new_buffer_exact(next_capacity(capacity(), (USize)p_size), (USize)prev_size, 0, 0);
			if (unlikely(err)) {
				return err;
			}
		} else if (capacity() < (USize)p_size) {
			const Error err = _realloc_exact(next_capacity(capacity(), (USize)p_size));
			if (unlikely(err)) {
				return err;
			}
		}

		if constexpr (p_initialize) {
			memnew_arr_placement(_ptr + prev_size, (size_t)(p_size - prev_size));
		}
	} else {
		if (p_size == 0) {
			_unref();
			return OK;
		}

		if (_get_refcount()->get() > 1) {
			return _copy_to_new_buffer_exact(smaller_capacity(capacity(), (USize)p_size), (USize)p_size, 0, 0);
		}

		if constexpr (!std::is_trivially_destructible_v<T>) {
			for (Size i = p_size; i < prev_size; i++) {
				_ptr[i].~T();
			}
		}

		const USize new_capacity = smaller_capacity(capacity(), (USize)p_size);
		if (new_capacity < capacity()) {
			const Error err = _realloc_exact(new_capacity);
			CRASH_COND(err);
		}
	}

	*_get_size() = (USize)p_size;
	return OK;
}

template <typename T>
Error CowData<T>::reserve(USize p_min_capacity) {
	const USize target = next_capacity(capacity(), p_min_capacity);
	if (capacity() < target) {
		if (!_ptr) {
			return _alloc_exact(target);
		}
		if (_get_refcount()->get() == 1) {
			return _realloc_exact(target);
		}
		return _copy_to_new_buffer_exact(target, (USize)size(), 0, 0);
	}
	if (p_min_capacity < (USize)size()) {
		WARN_VERBOSE("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
	}
	return OK;
}

template <typename T>
Error CowData<T>::reserve_exact(USize p_capacity) {
	if (capacity() < p_capacity) {
		if (!_ptr) {
			return _alloc_exact(p_capacity);
		}
		if (_get_refcount()->get() == 1) {
			return _realloc_exact(p_capacity);
		}
		return _copy_to_new_buffer_exact(p_capacity, (USize)size(), 0, 0);
	}
	if (p_capacity < (USize)size()) {
		WARN_VERBOSE("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
	}
	return OK;
}

template <typename T>
Error CowData<T>::_push_back(const T &p_val) {
	const Size prev_size = size();

	if (!_ptr) {
		const Error err = _alloc_exact(next_capacity(0, 1));
		if (unlikely(err)) {
			return err;
		}
		*_get_size() = 1;
	} else if (_get_refcount()->get() == 1) {
		if (capacity() < (USize)prev_size + 1) {
			const Error err = _realloc_exact(grow_capacity(capacity()));
			if (unlikely(err)) {
				return err;
			}
		}
		*_get_size() = (USize)prev_size + 1;
	} else {
		const Error err = _copy_to_new_buffer_exact(next_capacity(capacity(), (USize)prev_size + 1), (USize)prev_size, 1, 0);
		if (unlikely(err)) {
			return err;
		}
	}

	new ((void *)&_ptr[prev_size]) T(p_val);
	return OK;
}

template <typename T>
Error CowData<T>::_insert(Size p_pos, const T &p_val) {
	const Size new_size = size() + 1;
	ERR_FAIL_INDEX_V(p_pos, new_size, ERR_INVALID_PARAMETER);

	if (!_ptr) {
		const Error err = _alloc_exact(next_capacity(0, 1));
		if (unlikely(err)) {
			return err;
		}
		*_get_size() = 1;
	} else if (_get_refcount()->get() == 1) {
		if (capacity() < (USize)new_size) {
			const Error err = _realloc_exact(grow_capacity(capacity()));
			if (unlikely(err)) {
				return err;
			}
		}
		memmove((void *)(_ptr + p_pos + 1), (void *)(_ptr + p_pos), (size_t)(new_size - 1 - p_pos) * sizeof(T));
		*_get_size() = (USize)new_size;
	} else {
		const Error err = _copy_to_new_buffer_exact(next_capacity(capacity(), (USize)new_size), (USize)p_pos, 1, (USize)(new_size - 1 - p_pos));
		if (unlikely(err)) {
			return err;
		}
	}

	new ((void *)&_ptr[p_pos]) T(p_val);
	return OK;
}

template <typename T>
void CowData<T>::remove_at(Size p_index) {
	const Size prev_size = size();
	ERR_FAIL_INDEX(p_index, prev_size);

	if (prev_size == 1) {
		_unref(); // Removing the only element.
		return;
	}

	const USize new_size = (USize)prev_size - 1;

	if (_get_refcount()->get() == 1) {
		if constexpr (!std::is_trivially_destructible_v<T>) {
			_ptr[p_index].~T();
		}
		memmove((void *)(_ptr + p_index), (void *)(_ptr + p_index + 1), (size_t)(new_size - (USize)p_index) * sizeof(T));

		const USize new_capacity = smaller_capacity(capacity(), new_size);
		if (new_capacity < capacity()) {
			const Error err = _realloc_exact(new_capacity);
			CRASH_COND(err);
		}
		*_get_size() = new_size;
	} else {
		const Error err = _copy_to_new_buffer_exact(smaller_capacity(capacity(), new_size), (USize)p_index, 0, new_size - (USize)p_index);
		CRASH_COND(err);
	}
}

template <typename T>
CowData<T>::CowData(std::initializer_list<T> p_init) {
	CRASH_COND(_alloc_exact(p_init.size()));

	USize i = 0;
	for (const T &element : p_init) {
		new ((void *)&_ptr[i++]) T(element);
	}
	*_get_size() = p_init.size();
}
