#pragma once

#include "core/error/error_macros.h"
#include "core/typedefs.h"

#include <cstring>
#include <type_traits>

// Read-only view of contiguous elements. Owns nothing; valid only while the
// viewed array is neither resized nor destroyed.
template <typename T>
class Span {
	const T *_ptr = nullptr;
	uint64_t _len = 0;

	template <typename C>
	static constexpr bool _is_char = std::is_same_v<C, char> || std::is_same_v<C, char16_t> || std::is_same_v<C, char32_t> || std::is_same_v<C, wchar_t>;

public:
	static constexpr bool is_string = _is_char<T>;

	_FORCE_INLINE_ constexpr Span() = default;

	_FORCE_INLINE_ Span(const T *p_ptr, uint64_t p_len) :
			_ptr(p_ptr), _len(p_len) {
		if (unlikely(p_ptr == nullptr && p_len > 0)) {
			ERR_PRINT("Internal bug, please report: Span was created from nullptr with size > 0. Recovering by using size = 0.");
			_len = 0;
		}
	}

	// A character array ending in a zero (a string literal) is viewed without
	// its terminator.
	template <size_t N>
	_FORCE_INLINE_ constexpr Span(const T (&p_array)[N]) :
			_ptr(p_array), _len(N) {
		if constexpr (_is_char<T>) {
			if (N > 0 && p_array[N - 1] == 0) {
				_len = N - 1;
			}
		}
	}

	_FORCE_INLINE_ constexpr uint64_t size() const { return _len; }
	_FORCE_INLINE_ constexpr bool is_empty() const { return _len == 0; }
	_FORCE_INLINE_ constexpr const T *ptr() const { return _ptr; }

	_FORCE_INLINE_ const T &operator[](uint64_t p_idx) const {
		CRASH_COND(p_idx >= _len);
		return _ptr[p_idx];
	}

	_FORCE_INLINE_ constexpr const T *begin() const { return _ptr; }
	_FORCE_INLINE_ constexpr const T *end() const { return _ptr + _len; }

	// The same memory seen as another element type.
	template <typename T1>
	_FORCE_INLINE_ Span<T1> reinterpret() const {
		return Span<T1>(reinterpret_cast<const T1 *>(_ptr), _len * sizeof(T) / sizeof(T1));
	}

	// First index at or after p_from holding p_val, or -1.
	int64_t find(const T &p_val, uint64_t p_from = 0) const {
		for (uint64_t i = p_from; i < _len; i++) {
			if (_ptr[i] == p_val) {
				return (int64_t)i;
			}
		}
		return -1;
	}

	// Last index at or before p_from holding p_val, or -1.
	int64_t rfind(const T &p_val, uint64_t p_from) const {
		DEV_ASSERT(p_from < size());
		for (int64_t i = (int64_t)p_from; i >= 0; i--) {
			if (_ptr[i] == p_val) {
				return i;
			}
		}
		return -1;
	}

	// Last index holding p_val, or -1.
	int64_t rfind(const T &p_val) const {
		return _len == 0 ? -1 : rfind(p_val, _len - 1);
	}

	uint64_t count(const T &p_val) const {
		uint64_t amount = 0;
		for (uint64_t i = 0; i < _len; i++) {
			if (_ptr[i] == p_val) {
				amount++;
			}
		}
		return amount;
	}

	// Binary search. With p_before, the first index whose element does not
	// come before p_value; otherwise the first whose element comes after it.
	template <typename Comparator = ::Comparator<T>>
	uint64_t bisect(const T &p_value, bool p_before, Comparator p_compare = Comparator()) const {
		uint64_t lo = 0;
		uint64_t hi = _len;
		if (p_before) {
			while (lo < hi) {
				const uint64_t mid = (lo + hi) / 2;
				if (p_compare(_ptr[mid], p_value)) {
					lo = mid + 1;
				} else {
					hi = mid;
				}
			}
		} else {
			while (lo < hi) {
				const uint64_t mid = (lo + hi) / 2;
				if (p_compare(p_value, _ptr[mid])) {
					hi = mid;
				} else {
					lo = mid + 1;
				}
			}
		}
		return lo;
	}

	bool operator==(const Span<T> &p_other) const {
		if (_len != p_other._len) {
			return false;
		}
		if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t> || std::is_same_v<T, char>) {
			return _len == 0 || memcmp(_ptr, p_other._ptr, _len) == 0;
		} else {
			for (uint64_t i = 0; i < _len; i++) {
				if (!(_ptr[i] == p_other._ptr[i])) {
					return false;
				}
			}
			return true;
		}
	}
	_FORCE_INLINE_ bool operator!=(const Span<T> &p_other) const { return !(*this == p_other); }
};
