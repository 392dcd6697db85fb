#pragma once

#include "core/object/ref_counted.h"
#include "core/templates/local_vector.h"
#include "core/templates/rid.h"
#include "core/variant/typed_array.h"

// The path a 3D path query found, with per-point metadata.
class NavigationPathQueryResult3D : public RefCounted {
	GDCLASS(NavigationPathQueryResult3D, RefCounted);

	PackedVector3Array path;
	PackedInt32Array path_types;
	TypedArray<RID> path_rids;
	PackedInt64Array path_owner_ids;
	real_t path_length = 0.0;

protected:
	static void _bind_methods();

public:
	enum PathSegmentType : int {
		PATH_SEGMENT_TYPE_REGION = 0,
		PATH_SEGMENT_TYPE_LINK = 1,
	};

	void set_path(const PackedVector3Array &p_path) { path = p_path; }
	const PackedVector3Array &get_path() const { return path; }

	void set_path_types(const PackedInt32Array &p_path_types) { path_types = p_path_types; }
	const PackedInt32Array &get_path_types() const { return path_types; }

	void set_path_rids(const TypedArray<RID> &p_path_rids) { path_rids = p_path_rids; }
	TypedArray<RID> get_path_rids() const { return path_rids; }

	void set_path_owner_ids(const PackedInt64Array &p_path_owner_ids) { path_owner_ids = p_path_owner_ids; }
	const PackedInt64Array &get_path_owner_ids() const { return path_owner_ids; }

	void set_path_length(real_t p_length) { path_length = p_length; }
	real_t get_path_length() const { return path_length; }

	// Empties the four lists; the length is kept.
	void reset();

	// Replaces the four lists; the server sets the length on its own.
	void set_data(const LocalVector<Vector3> &p_path, const LocalVector<int32_t> &p_path_types, const LocalVector<RID> &p_path_rids, const LocalVector<int64_t> &p_path_owner_ids);
};

VARIANT_ENUM_CAST(NavigationPathQueryResult3D::PathSegmentType);
