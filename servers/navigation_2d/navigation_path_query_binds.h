#pragma once

#include "core/object/class_db.h"

// Script interface shared by the 2D and 3D path query classes; they differ
// only in the point type and the layer hint.

template <typename T>
void navigation_bind_path_query_parameters(Variant::Type p_point_type, PropertyHint p_layers_hint) {
	const StringName cls = T::get_class_static();

	ClassDB::bind_method(D_METHOD("set_pathfinding_algorithm", "pathfinding_algorithm"), &T::set_pathfinding_algorithm);
	ClassDB::bind_method(D_METHOD("get_pathfinding_algorithm"), &T::get_pathfinding_algorithm);
	ClassDB::bind_method(D_METHOD("set_path_postprocessing", "path_postprocessing"), &T::set_path_postprocessing);
	ClassDB::bind_method(D_METHOD("get_path_postprocessing"), &T::get_path_postprocessing);
	ClassDB::bind_method(D_METHOD("set_map", "map"), &T::set_map);
	ClassDB::bind_method(D_METHOD("get_map"), &T::get_map);
	ClassDB::bind_method(D_METHOD("set_start_position", "start_position"), &T::set_start_position);
	ClassDB::bind_method(D_METHOD("get_start_position"), &T::get_start_position);
	ClassDB::bind_method(D_METHOD("set_target_position", "target_position"), &T::set_target_position);
	ClassDB::bind_method(D_METHOD("get_target_position"), &T::get_target_position);
	ClassDB::bind_method(D_METHOD("set_navigation_layers", "navigation_layers"), &T::set_navigation_layers);
	ClassDB::bind_method(D_METHOD("get_navigation_layers"), &T::get_navigation_layers);
	ClassDB::bind_method(D_METHOD("set_metadata_flags", "flags"), &T::set_metadata_flags);
	ClassDB::bind_method(D_METHOD("get_metadata_flags"), &T::get_metadata_flags);
	ClassDB::bind_method(D_METHOD("set_simplify_path", "enabled"), &T::set_simplify_path);
	ClassDB::bind_method(D_METHOD("get_simplify_path"), &T::get_simplify_path);
	ClassDB::bind_method(D_METHOD("set_simplify_epsilon", "epsilon"), &T::set_simplify_epsilon);
	ClassDB::bind_method(D_METHOD("get_simplify_epsilon"), &T::get_simplify_epsilon);
	ClassDB::bind_method(D_METHOD("set_included_regions", "regions"), &T::set_included_regions);
	ClassDB::bind_method(D_METHOD("get_included_regions"), &T::get_included_regions);
	ClassDB::bind_method(D_METHOD("set_excluded_regions", "regions"), &T::set_excluded_regions);
	ClassDB::bind_method(D_METHOD("get_excluded_regions"), &T::get_excluded_regions);
	ClassDB::bind_method(D_METHOD("set_path_return_max_length", "length"), &T::set_path_return_max_length);
	ClassDB::bind_method(D_METHOD("get_path_return_max_length"), &T::get_path_return_max_length);
	ClassDB::bind_method(D_METHOD("set_path_return_max_radius", "radius"), &T::set_path_return_max_radius);
	ClassDB::bind_method(D_METHOD("get_path_return_max_radius"), &T::get_path_return_max_radius);
	ClassDB::bind_method(D_METHOD("set_path_search_max_polygons", "max_polygons"), &T::set_path_search_max_polygons);
	ClassDB::bind_method(D_METHOD("get_path_search_max_polygons"), &T::get_path_search_max_polygons);
	ClassDB::bind_method(D_METHOD("set_path_search_max_distance", "distance"), &T::set_path_search_max_distance);
	ClassDB::bind_method(D_METHOD("get_path_search_max_distance"), &T::get_path_search_max_distance);

	ClassDB::add_property(cls, PropertyInfo(Variant::RID, "map"), "set_map", "get_map");
	ClassDB::add_property(cls, PropertyInfo(p_point_type, "start_position"), "set_start_position", "get_start_position");
	ClassDB::add_property(cls, PropertyInfo(p_point_type, "target_position"), "set_target_position", "get_target_position");
	ClassDB::add_property(cls, PropertyInfo(Variant::INT, "navigation_layers", p_layers_hint), "set_navigation_layers", "get_navigation_layers");
	ClassDB::add_property(cls, PropertyInfo(Variant::INT, "pathfinding_algorithm", PROPERTY_HINT_ENUM, "AStar"), "set_pathfinding_algorithm", "get_pathfinding_algorithm");
	ClassDB::add_property(cls, PropertyInfo(Variant::INT, "path_postprocessing", PROPERTY_HINT_ENUM, "Corridorfunnel,Edgecentered,None"), "set_path_postprocessing", "get_path_postprocessing");
	ClassDB::add_property(cls, PropertyInfo(Variant::INT, "metadata_flags", PROPERTY_HINT_FLAGS, "Include Types,Include RIDs,Include Owners"), "set_metadata_flags", "get_metadata_flags");
	ClassDB::add_property(cls, PropertyInfo(Variant::BOOL, "simplify_path"), "set_simplify_path", "get_simplify_path");
	ClassDB::add_property(cls, PropertyInfo(Variant::FLOAT, "simplify_epsilon"), "set_simplify_epsilon", "get_simplify_epsilon");
	ClassDB::add_property(cls, PropertyInfo(Variant::ARRAY, "excluded_regions", PROPERTY_HINT_ARRAY_TYPE, "RID"), "set_excluded_regions", "get_excluded_regions");
	ClassDB::add_property(cls, PropertyInfo(Variant::ARRAY, "included_regions", PROPERTY_HINT_ARRAY_TYPE, "RID"), "set_included_regions", "get_included_regions");
	ClassDB::add_property(cls, PropertyInfo(Variant::FLOAT, "path_return_max_length"), "set_path_return_max_length", "get_path_return_max_length");
	ClassDB::add_property(cls, PropertyInfo(Variant::FLOAT, "path_return_max_radius"), "set_path_return_max_radius", "get_path_return_max_radius");
	ClassDB::add_property(cls, PropertyInfo(Variant::INT, "path_search_max_polygons"), "set_path_search_max_polygons", "get_path_search_max_polygons");
	ClassDB::add_property(cls, PropertyInfo(Variant::FLOAT, "path_search_max_distance"), "set_path_search_max_distance", "get_path_search_max_distance");

	ClassDB::bind_integer_constant(cls, "PathfindingAlgorithm", "PATHFINDING_ALGORITHM_ASTAR", T::PATHFINDING_ALGORITHM_ASTAR);

	ClassDB::bind_integer_constant(cls, "PathPostProcessing", "PATH_POSTPROCESSING_CORRIDORFUNNEL", T::PATH_POSTPROCESSING_CORRIDORFUNNEL);
	ClassDB::bind_integer_constant(cls, "PathPostProcessing", "PATH_POSTPROCESSING_EDGECENTERED", T::PATH_POSTPROCESSING_EDGECENTERED);
	ClassDB::bind_integer_constant(cls, "PathPostProcessing", "PATH_POSTPROCESSING_NONE", T::PATH_POSTPROCESSING_NONE);

	ClassDB::bind_integer_constant(cls, "PathMetadataFlags", "PATH_METADATA_INCLUDE_NONE", T::PATH_METADATA_INCLUDE_NONE, true);
	ClassDB::bind_integer_constant(cls, "PathMetadataFlags", "PATH_METADATA_INCLUDE_TYPES", T::PATH_METADATA_INCLUDE_TYPES, true);
	ClassDB::bind_integer_constant(cls, "PathMetadataFlags", "PATH_METADATA_INCLUDE_RIDS", T::PATH_METADATA_INCLUDE_RIDS, true);
	ClassDB::bind_integer_constant(cls, "PathMetadataFlags", "PATH_METADATA_INCLUDE_OWNERS", T::PATH_METADATA_INCLUDE_OWNERS, true);
	ClassDB::bind_integer_constant(cls, "PathMetadataFlags", "PATH_METADATA_INCLUDE_ALL", T::PATH_METADATA_INCLUDE_ALL, true);
}

template <typename T>
void navigation_bind_path_query_result(Variant::Type p_path_type) {
	const StringName cls = T::get_class_static();

	ClassDB::bind_method(D_METHOD("set_path", "path"), &T::set_path);
	ClassDB::bind_method(D_METHOD("get_path"), &T::get_path);
	ClassDB::bind_method(D_METHOD("set_path_types", "path_types"), &T::set_path_types);
	ClassDB::bind_method(D_METHOD("get_path_types"), &T::get_path_types);
	ClassDB::bind_method(D_METHOD("set_path_rids", "path_rids"), &T::set_path_rids);
	ClassDB::bind_method(D_METHOD("get_path_rids"), &T::get_path_rids);
	ClassDB::bind_method(D_METHOD("set_path_owner_ids", "path_owner_ids"), &T::set_path_owner_ids);
	ClassDB::bind_method(D_METHOD("get_path_owner_ids"), &T::get_path_owner_ids);
	ClassDB::bind_method(D_METHOD("set_path_length", "length"), &T::set_path_length);
	ClassDB::bind_method(D_METHOD("get_path_length"), &T::get_path_length);
	ClassDB::bind_method(D_METHOD("reset"), &T::reset);

	ClassDB::add_property(cls, PropertyInfo(p_path_type, "path"), "set_path", "get_path");
	ClassDB::add_property(cls, PropertyInfo(Variant::PACKED_INT32_ARRAY, "path_types"), "set_path_types", "get_path_types");
	ClassDB::add_property(cls, PropertyInfo(Variant::ARRAY, "path_rids", PROPERTY_HINT_ARRAY_TYPE, "RID"), "set_path_rids", "get_path_rids");
	ClassDB::add_property(cls, PropertyInfo(Variant::PACKED_INT64_ARRAY, "path_owner_ids"), "set_path_owner_ids", "get_path_owner_ids");
	ClassDB::add_property(cls, PropertyInfo(Variant::FLOAT, "path_length"), "set_path_length", "get_path_length");

	ClassDB::bind_integer_constant(cls, "PathSegmentType", "PATH_SEGMENT_TYPE_REGION", T::PATH_SEGMENT_TYPE_REGION);
	ClassDB::bind_integer_constant(cls, "PathSegmentType", "PATH_SEGMENT_TYPE_LINK", T::PATH_SEGMENT_TYPE_LINK);
}
