#include "servers/navigation_3d/navigation_path_query_result_3d.h"

#include "servers/navigation_2d/navigation_path_query_binds.h"
#include "servers/navigation_2d/navigation_path_query_common.h"

void NavigationPathQueryResult3D::reset() {
	path.clear();
	path_types.clear();
	path_rids.clear();
	path_owner_ids.clear();
}

void NavigationPathQueryResult3D::set_data(const LocalVector<Vector3> &p_path, const LocalVector<int32_t> &p_path_types, const LocalVector<RID> &p_path_rids, const LocalVector<int64_t> &p_path_owner_ids) {
	reset();
	navigation_packed_from_list(p_path, path);
	navigation_packed_from_list(p_path_types, path_types);
	path_rids = navigation_rid_list_to_array(p_path_rids);
	navigation_packed_from_list(p_path_owner_ids, path_owner_ids);
}

void NavigationPathQueryResult3D::_bind_methods() {
	navigation_bind_path_query_result<NavigationPathQueryResult3D>(Variant::PACKED_VECTOR3_ARRAY);
}
