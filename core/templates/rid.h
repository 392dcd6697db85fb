#pragma once

#include "core/templates/hashfuncs.h"
#include "core/typedefs.h"

#include <cstdint>

class RID_AllocBase;

// Opaque 64-bit handle of a server-side object; 0 is the null RID.
class RID {
	friend class RID_AllocBase;

	uint64_t _id = 0;

public:
	_FORCE_INLINE_ bool operator==(const RID &p_rid) const { return _id == p_rid._id; }
	_FORCE_INLINE_ bool operator!=(const RID &p_rid) const { return _id != p_rid._id; }
	_FORCE_INLINE_ bool operator<(const RID &p_rid) const { return _id < p_rid._id; }
	_FORCE_INLINE_ bool operator<=(const RID &p_rid) const { return _id <= p_rid._id; }
	_FORCE_INLINE_ bool operator>(const RID &p_rid) const { return _id > p_rid._id; }
	_FORCE_INLINE_ bool operator>=(const RID &p_rid) const { return _id >= p_rid._id; }

	_FORCE_INLINE_ bool is_valid() const { return _id != 0; }
	_FORCE_INLINE_ bool is_null() const { return _id == 0; }

	_FORCE_INLINE_ uint32_t get_local_index() const { return uint32_t(_id & 0xFFFFFFFF); }
	_FORCE_INLINE_ uint64_t get_id() const { return _id; }

	_FORCE_INLINE_ uint32_t hash() const { return hash_one_uint64(_id); }

	static _FORCE_INLINE_ RID from_uint64(uint64_t p_id) {
		RID r;
		r._id = p_id;
		return r;
	}

	_FORCE_INLINE_ RID() {}
};

template <>
struct is_zero_constructible<RID> : std::true_type {};
