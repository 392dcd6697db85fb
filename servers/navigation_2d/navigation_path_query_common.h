#pragma once

#include "core/error/error_macros.h"
#include "core/templates/local_vector.h"
#include "core/templates/rid.h"
#include "core/variant/typed_array.h"

// RID lists of the path query classes and their script form.

inline void navigation_rid_list_from_array(const TypedArray<RID> &p_array, LocalVector<RID> &r_list) {
	r_list.resize(p_array.size());
	for (uint32_t i = 0; i < r_list.size(); i++) {
		r_list[i] = p_array[i];
	}
}

template <typename L>
TypedArray<RID> navigation_rid_list_to_array(const L &p_list) {
	TypedArray<RID> array;
	array.resize(p_list.size());
	for (uint32_t i = 0; i < uint32_t(p_list.size()); i++) {
		array[i] = p_list[i];
	}
	return array;
}

// A path post-processing value: corridor funnel (0), edge-centred (1) or none
// (2); anything else falls back to the corridor funnel with a warning, so the
// parameters only ever hold one of the three.
inline int32_t navigation_path_postprocessing_in_range(int32_t p_value) {
	if (p_value < 0 || p_value > 2) {
		WARN_PRINT("No match for used PathPostProcessing - fallback to default");
		return 0;
	}
	return p_value;
}

inline real_t navigation_non_negative(real_t p_value) {
	return MAX(p_value, real_t(0.0));
}

template <typename P, typename L>
void navigation_packed_from_list(const L &p_list, P &r_packed) {
	r_packed.resize(p_list.size());
	for (uint32_t i = 0; i < p_list.size(); i++) {
		r_packed.set(i, p_list[i]);
	}
}
