#pragma once

// Copy-on-write array. Copies share one buffer; the first write through a copy
// whose buffer is shared makes it a buffer of its own.

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/cowdata.h"
#include "core/templates/sort_array.h"
#include "core/templates/span.h"

#include <initializer_list>
#include <type_traits>

template <typename T>
class Vector;

// Writable element access through Vector::write.
template <typename T>
class VectorWriteProxy {
public:
	_FORCE_INLINE_ T &operator[](typename CowData<T>::Size p_index) {
		CRASH_BAD_INDEX(p_index, ((Vector<T> *)(this))->_cowdata.size());

		return ((Vector<T> *)(this))->_cowdata.ptrw()[p_index];
	}
};

template <typename T>
class Vector {
	friend class VectorWriteProxy<T>;

public:
	VectorWriteProxy<T> write;
	typedef typename CowData<T>::Size Size;

private:
	CowData<T> _cowdata;

public:
	// Returns true when the element could not be added.
	_FORCE_INLINE_ bool push_back(const T &p_elem) { return _cowdata.push_back(p_elem) != OK; }
	_FORCE_INLINE_ bool append(const T &p_elem) { return push_back(p_elem); }
	void append_array(const Vector<T> &p_other);
	void fill(const T &p_elem);

	_FORCE_INLINE_ void remove_at(Size p_index) { _cowdata.remove_at(p_index); }
	_FORCE_INLINE_ bool erase(const T &p_val) {
		const Size idx = find(p_val);
		if (idx >= 0) {
			remove_at(idx);
			return true;
		}
		return false;
	}

	void reverse();

	_FORCE_INLINE_ T *ptrw() { return _cowdata.ptrw(); }
	_FORCE_INLINE_ const T *ptr() const { return _cowdata.ptr(); }
	_FORCE_INLINE_ Size size() const { return _cowdata.size(); }
	_FORCE_INLINE_ uint64_t capacity() const { return _cowdata.capacity(); }

	_FORCE_INLINE_ operator Span<T>() const { return _cowdata.span(); }
	_FORCE_INLINE_ Span<T> span() const { return _cowdata.span(); }

	_FORCE_INLINE_ void clear() { _cowdata.clear(); }
	_FORCE_INLINE_ bool is_empty() const { return _cowdata.is_empty(); }

	_FORCE_INLINE_ const T &get(Size p_index) const { return _cowdata.get(p_index); }
	_FORCE_INLINE_ const T &get(Size p_index) { return _cowdata.get(p_index); }
	_FORCE_INLINE_ void set(Size p_index, const T &p_elem) { _cowdata.set(p_index, p_elem); }

	// New elements are initialised unless the element type is trivially constructible.
	_FORCE_INLINE_ Error resize(Size p_size) { return _cowdata.template resize<!std::is_trivially_constructible_v<T>>(p_size); }
	_FORCE_INLINE_ Error resize_initialized(Size p_size) { return _cowdata.template resize<true>(p_size); }
	_FORCE_INLINE_ Error resize_uninitialized(Size p_size) {
		static_assert(std::is_trivially_constructible_v<T>, "Only trivially constructible elements may be left uninitialised.");
		return _cowdata.template resize<false>(p_size);
	}

	Error reserve(Size p_size) {
		ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);
		return _cowdata.reserve((uint64_t)p_size);
	}
	Error reserve_exact(Size p_size) {
		ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);
		return _cowdata.reserve_exact((uint64_t)p_size);
	}

	// Resizes to one element less (a report and no change when empty).
	_FORCE_INLINE_ void pop_back() { resize(size() - 1); }

	_FORCE_INLINE_ const T &operator[](Size p_index) const { return _cowdata.get(p_index); }

	_FORCE_INLINE_ Error insert(Size p_pos, const T &p_val) { return _cowdata.insert(p_pos, p_val); }

	Size find(const T &p_val, Size p_from = 0) const {
		const Size s = size();
		if (p_from < 0) {
			p_from += s;
		}
		if (p_from < 0 || p_from >= s) {
			return -1;
		}
		return span().find(p_val, (uint64_t)p_from);
	}

	Size rfind(const T &p_val, Size p_from = -1) const {
		const Size s = size();
		if (p_from < 0) {
			p_from += s;
		}
		if (p_from < 0 || p_from >= s) {
			return -1;
		}
		return span().rfind(p_val, (uint64_t)p_from);
	}

	Size count(const T &p_val) const { return (Size)span().count(p_val); }

	_FORCE_INLINE_ bool has(const T &p_val) const { return find(p_val) != -1; }

	void sort() {
		sort_custom<_DefaultComparator<T>>();
	}

	template <typename Comparator, bool Validate = true, typename... Args>
	void sort_custom(Args &&...p_args) {
		const Size len = _cowdata.size();
		if (len == 0) {
			return;
		}
		T *data = ptrw();
		SortArray<T, Comparator, Validate> sorter{ std::forward<Args>(p_args)... };
		sorter.sort(data, len);
	}

	// Insertion index of p_value in a sorted vector.
	Size bsearch(const T &p_value, bool p_before) const {
		return bsearch_custom<_DefaultComparator<T>>(p_value, p_before);
	}

	template <typename Comparator, typename Value, typename... Args>
	Size bsearch_custom(const Value &p_value, bool p_before, Args &&...p_args) const {
		return (Size)span().bisect(p_value, p_before, Comparator{ std::forward<Args>(p_args)... });
	}

	// Inserts keeping a sorted vector sorted.
	void ordered_insert(const T &p_val) {
		insert(bsearch(p_val, true), p_val);
	}

	Vector<T> duplicate() const { return *this; }

	Vector<uint8_t> to_byte_array() const {
		Vector<uint8_t> ret;
		if (is_empty()) {
			return ret;
		}
		ret.resize(size() * sizeof(T));
		memcpy(ret.ptrw(), ptr(), sizeof(T) * size());
		return ret;
	}

	// Elements from p_begin up to, not including, p_end; negative bounds count
	// from the end.
	Vector<T> slice(Size p_begin, Size p_end = CowData<T>::MAX_INT) const {
		Vector<T> result;

		const Size s = size();

		Size begin = CLAMP(p_begin, -s, s);
		if (begin < 0) {
			begin += s;
		}
		Size end = CLAMP(p_end, -s, s);
		if (end < 0) {
			end += s;
		}

		ERR_FAIL_COND_V(begin > end, result);

		const Size result_size = end - begin;
		result.resize(result_size);

		const T *const r = ptr();
		T *const w = result.ptrw();
		for (Size i = 0; i < result_size; ++i) {
			w[i] = r[begin + i];
		}

		return result;
	}

	bool operator==(const Vector<T> &p_arr) const {
		const Size s = size();
		if (s != p_arr.size()) {
			return false;
		}
		const T *a = ptr();
		const T *b = p_arr.ptr();
		for (Size i = 0; i < s; i++) {
			if (!(a[i] == b[i])) {
				return false;
			}
		}
		return true;
	}

	bool operator!=(const Vector<T> &p_arr) const { return !(*this == p_arr); }

	// Writable iteration makes the buffer unshared.
	_FORCE_INLINE_ T *begin() { return ptrw(); }
	_FORCE_INLINE_ T *end() { return ptrw() + size(); }
	_FORCE_INLINE_ const T *begin() const { return ptr(); }
	_FORCE_INLINE_ const T *end() const { return ptr() + size(); }

	Vector &operator=(const Vector &p_from) {
		_cowdata = p_from._cowdata;
		return *this;
	}
	Vector &operator=(Vector &&p_from) {
		_cowdata = std::move(p_from._cowdata);
		return *this;
	}

	_FORCE_INLINE_ Vector() {}
	_FORCE_INLINE_ Vector(std::initializer_list<T> p_init) :
			_cowdata(p_init) {}
	_FORCE_INLINE_ Vector(const Vector &p_from) :
			_cowdata(p_from._cowdata) {}
	_FORCE_INLINE_ Vector(Vector &&p_from) :
			_cowdata(std::move(p_from._cowdata)) {}

	_FORCE_INLINE_ ~Vector() {}
};

template <typename T>
struct is_zero_constructible<Vector<T>> : std::true_type {};

template <typename T>
void Vector<T>::reverse() {
	const Size s = size();
	if (s < 2) {
		return;
	}
	T *p = ptrw();
	for (Size i = 0; i < s / 2; i++) {
		SWAP(p[i], p[s - i - 1]);
	}
}

template <typename T>
void Vector<T>::append_array(const Vector<T> &p_other) {
	const Size ds = p_other.size();
	if (ds == 0) {
		return;
	}
	const Vector<T> other = p_other; // Keeps the source alive when appending to itself.
	const Size bs = size();
	if (resize(bs + ds) != OK) {
		return;
	}
	T *w = ptrw();
	const T *r = other.ptr();
	for (Size i = 0; i < ds; ++i) {
		w[bs + i] = r[i];
	}
}

template <typename T>
void Vector<T>::fill(const T &p_elem) {
	if (is_empty()) {
		return;
	}
	const T value = p_elem; // The value may be an element of this vector.
	T *p = ptrw();
	for (Size i = 0; i < size(); i++) {
		p[i] = value;
	}
}
