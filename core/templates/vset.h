#pragma once

#include "core/templates/vector.h"
#include "core/typedefs.h"

// Set kept as a sorted copy-on-write vector, for small sets that are read
// far more often than changed. Copies share the buffer until one changes.
template <typename T>
class VSet {
	Vector<T> _data;

protected:
	// First position whose value does not come before p_val; r_exact tells
	// whether the value there is equal to it.
	_FORCE_INLINE_ int _find(const T &p_val, bool &r_exact) const {
		r_exact = false;
		if (_data.is_empty()) {
			return 0;
		}
		int64_t pos = (int64_t)_data.span().bisect(p_val, true, Comparator<T>());
		if (pos < _data.size()) {
			const T &at = _data[pos];
			r_exact = !(p_val < at) && !(at < p_val);
		}
		return (int)pos;
	}

	_FORCE_INLINE_ int _find_exact(const T &p_val) const {
		bool exact;
		int pos = _find(p_val, exact);
		return exact ? pos : -1;
	}

public:
	void insert(const T &p_val) {
		bool exact;
		int pos = _find(p_val, exact);
		if (exact) {
			return;
		}
		_data.insert(pos, p_val);
	}

	bool has(const T &p_val) const {
		return _find_exact(p_val) != -1;
	}

	void erase(const T &p_val) {
		int pos = _find_exact(p_val);
		if (pos < 0) {
			return;
		}
		_data.remove_at(pos);
	}

	int find(const T &p_val) const {
		return _find_exact(p_val);
	}

	_FORCE_INLINE_ bool is_empty() const { return _data.is_empty(); }

	_FORCE_INLINE_ int size() const { return _data.size(); }

	inline T &operator[](int p_index) {
		return _data.write[p_index];
	}

	inline const T &operator[](int p_index) const {
		return _data[p_index];
	}
};
