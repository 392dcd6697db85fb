#pragma once

#include <cstdint>

// Packed item id of the templated BVH; all bits set means invalid.
struct BVHHandle {
	uint32_t _data = 0;

	operator uint32_t() const { return _data; }
	void set(uint32_t p_value) { _data = p_value; }

	void set_invalid() { _data = UINT32_MAX; }
	bool is_invalid() const { return _data == UINT32_MAX; }
	uint32_t id() const { return _data; }
	void set_id(uint32_t p_id) { _data = p_id; }

	bool operator==(const BVHHandle &p_h) const { return _data == p_h._data; }
	bool operator!=(const BVHHandle &p_h) const { return (*this == p_h) == false; }
};
