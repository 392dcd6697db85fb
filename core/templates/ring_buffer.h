#pragma once

#include "core/templates/vector.h"

#include <cstring>

// FIFO of plain values over a power-of-two sized buffer. It holds at most its
// size minus one element, so that full and empty differ.
template <typename T>
class RingBuffer {
	Vector<T> data;
	int read_pos = 0;
	int write_pos = 0;
	int size_mask = 0;

	inline int inc(int &p_var, int p_size) const {
		const int ret = p_var;
		p_var = (p_var + p_size) & size_mask;
		return ret;
	}

public:
	// Copies p_size elements starting p_offset elements after the read
	// position, without consuming them; returns how many were copied.
	int copy(T *p_buf, int p_offset, int p_size) const {
		const int left = data_left();
		if (p_offset + p_size > left) {
			p_size = left - p_offset;
			if (p_size <= 0) {
				return 0;
			}
		}
		int pos = (read_pos + p_offset) & size_mask;
		int to_read = p_size;
		int dst = 0;
		while (to_read) {
			int end = pos + to_read;
			end = MIN(end, size());
			const int total = end - pos;
			memcpy(p_buf + dst, data.ptr() + pos, sizeof(T) * total);
			dst += total;
			to_read -= total;
			pos = 0;
		}
		return p_size;
	}

	int read(T *p_buf, int p_size, bool p_advance = true) {
		const int n = copy(p_buf, 0, p_size);
		if (p_advance) {
			inc(read_pos, n);
		}
		return n;
	}

	int advance_read(int p_n) {
		p_n = MIN(p_n, data_left());
		inc(read_pos, p_n);
		return p_n;
	}

	int write(const T *p_buf, int p_size) {
		if (p_size > space_left()) {
			p_size = space_left();
		}
		int src = 0;
		int to_write = p_size;
		while (to_write) {
			int end = write_pos + to_write;
			end = MIN(end, size());
			const int total = end - write_pos;
			memcpy(data.ptrw() + write_pos, p_buf + src, sizeof(T) * total);
			src += total;
			to_write -= total;
			inc(write_pos, total);
		}
		return p_size;
	}

	inline int space_left() const {
		const int s = size();
		if (s == 0) {
			return 0;
		}
		const int left = read_pos - write_pos;
		if (left < 0) {
			return s + left - 1;
		}
		if (left == 0) {
			return s - 1;
		}
		return left - 1;
	}

	inline int data_left() const {
		const int s = size();
		return s == 0 ? 0 : s - space_left() - 1;
	}

	inline int size() const { return data.size(); }

	inline void clear() {
		read_pos = 0;
		write_pos = 0;
	}

	// Resizes to 2^p_power elements; buffered elements are kept while
	// they fit.
	void resize(int p_power) {
		const int old_size = size();
		const int new_size = 1 << p_power;
		const int mask = new_size - 1;
		data.resize(new_size);
		if (old_size < new_size && read_pos > write_pos) {
			T *w = data.ptrw();
			for (int i = 0; i < write_pos; i++) {
				w[(old_size + i) & mask] = data[i];
			}
			write_pos = (old_size + write_pos) & mask;
		} else {
			read_pos = read_pos & mask;
			write_pos = write_pos & mask;
		}
		size_mask = mask;
	}

	RingBuffer(int p_power = 0) { resize(p_power); }
};
