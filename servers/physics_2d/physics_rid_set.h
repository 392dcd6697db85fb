#pragma once

#include "core/templates/hash_set.h"
#include "core/templates/rid.h"
#include "core/variant/typed_array.h"

// Exclusion sets of the physics query and motion-test records, as script arrays.

inline void physics_rid_set_assign(HashSet<RID> &r_set, const TypedArray<RID> &p_array) {
	r_set.clear();
	for (int i = 0; i < p_array.size(); i++) {
		r_set.insert(p_array[i]);
	}
}

inline TypedArray<RID> physics_rid_set_to_array(const HashSet<RID> &p_set) {
	TypedArray<RID> ret;
	ret.resize(p_set.size());
	int idx = 0;
	for (const RID &E : p_set) {
		ret[idx++] = E;
	}
	return ret;
}

inline TypedArray<uint64_t> physics_object_set_to_array(const HashSet<ObjectID> &p_set) {
	TypedArray<uint64_t> ret;
	ret.resize(p_set.size());
	int idx = 0;
	for (const ObjectID &E : p_set) {
		ret[idx++] = uint64_t(E);
	}
	return ret;
}

inline void physics_object_set_assign(HashSet<ObjectID> &r_set, const TypedArray<uint64_t> &p_array) {
	r_set.clear();
	for (int i = 0; i < p_array.size(); i++) {
		const ObjectID object_id = p_array[i];
		ERR_CONTINUE(object_id.is_null());
		r_set.insert(object_id);
	}
}
