#include "servers/navigation_3d/navigation_path_query_parameters_3d.h"

#include "servers/navigation_2d/navigation_path_query_binds.h"
#include "servers/navigation_2d/navigation_path_query_common.h"

void NavigationPathQueryParameters3D::set_path_postprocessing(PathPostProcessing p_postprocessing) {
	path_postprocessing = PathPostProcessing(navigation_path_postprocessing_in_range(p_postprocessing));
}

void NavigationPathQueryParameters3D::set_simplify_epsilon(real_t p_epsilon) {
	simplify_epsilon = navigation_non_negative(p_epsilon);
}

void NavigationPathQueryParameters3D::set_excluded_regions(const TypedArray<RID> &p_regions) {
	navigation_rid_list_from_array(p_regions, excluded_regions);
}

TypedArray<RID> NavigationPathQueryParameters3D::get_excluded_regions() const {
	return navigation_rid_list_to_array(excluded_regions);
}

void NavigationPathQueryParameters3D::set_included_regions(const TypedArray<RID> &p_regions) {
	navigation_rid_list_from_array(p_regions, included_regions);
}

TypedArray<RID> NavigationPathQueryParameters3D::get_included_regions() const {
	return navigation_rid_list_to_array(included_regions);
}

void NavigationPathQueryParameters3D::set_path_return_max_length(real_t p_length) {
	path_return_max_length = navigation_non_negative(p_length);
}

void NavigationPathQueryParameters3D::set_path_return_max_radius(real_t p_radius) {
	path_return_max_radius = navigation_non_negative(p_radius);
}

void NavigationPathQueryParameters3D::set_path_search_max_distance(real_t p_distance) {
	path_search_max_distance = navigation_non_negative(p_distance);
}

void NavigationPathQueryParameters3D::_bind_methods() {
	navigation_bind_path_query_parameters<NavigationPathQueryParameters3D>(Variant::VECTOR3, PROPERTY_HINT_LAYERS_3D_NAVIGATION);
}
