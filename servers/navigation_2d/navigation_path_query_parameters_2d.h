#pragma once

#include "core/math/vector2.h"
#include "core/object/ref_counted.h"
#include "core/templates/local_vector.h"
#include "core/templates/rid.h"
#include "core/variant/typed_array.h"

// What a path query asks of the 2D navigation server.
class NavigationPathQueryParameters2D : public RefCounted {
	GDCLASS(NavigationPathQueryParameters2D, RefCounted);

protected:
	static void _bind_methods();

public:
	enum PathfindingAlgorithm : int {
		PATHFINDING_ALGORITHM_ASTAR = 0,
	};

	enum PathPostProcessing : int {
		PATH_POSTPROCESSING_CORRIDORFUNNEL = 0,
		PATH_POSTPROCESSING_EDGECENTERED,
		PATH_POSTPROCESSING_NONE,
	};

	enum PathMetadataFlags : int {
		PATH_METADATA_INCLUDE_NONE = 0,
		PATH_METADATA_INCLUDE_TYPES = 1,
		PATH_METADATA_INCLUDE_RIDS = 2,
		PATH_METADATA_INCLUDE_OWNERS = 4,
		PATH_METADATA_INCLUDE_ALL = PATH_METADATA_INCLUDE_TYPES | PATH_METADATA_INCLUDE_RIDS | PATH_METADATA_INCLUDE_OWNERS,
	};

private:
	PathfindingAlgorithm pathfinding_algorithm = PATHFINDING_ALGORITHM_ASTAR;
	PathPostProcessing path_postprocessing = PATH_POSTPROCESSING_CORRIDORFUNNEL;
	RID map;
	Vector2 start_position;
	Vector2 target_position;
	uint32_t navigation_layers = 1;
	BitField<PathMetadataFlags> metadata_flags = PATH_METADATA_INCLUDE_ALL;
	bool simplify_path = false;
	real_t simplify_epsilon = 0.0;
	LocalVector<RID> excluded_regions;
	LocalVector<RID> included_regions;
	real_t path_return_max_length = 0.0;
	real_t path_return_max_radius = 0.0;
	int path_search_max_polygons = 4096;
	real_t path_search_max_distance = 0.0;

public:
	void set_pathfinding_algorithm(PathfindingAlgorithm p_algorithm) { pathfinding_algorithm = p_algorithm; }
	PathfindingAlgorithm get_pathfinding_algorithm() const { return pathfinding_algorithm; }

	void set_path_postprocessing(PathPostProcessing p_postprocessing);
	PathPostProcessing get_path_postprocessing() const { return path_postprocessing; }

	void set_map(RID p_map) { map = p_map; }
	RID get_map() const { return map; }

	void set_start_position(const Vector2 &p_position) { start_position = p_position; }
	Vector2 get_start_position() const { return start_position; }

	void set_target_position(const Vector2 &p_position) { target_position = p_position; }
	Vector2 get_target_position() const { return target_position; }

	void set_navigation_layers(uint32_t p_layers) { navigation_layers = p_layers; }
	uint32_t get_navigation_layers() const { return navigation_layers; }

	void set_metadata_flags(BitField<PathMetadataFlags> p_flags) { metadata_flags = p_flags; }
	BitField<PathMetadataFlags> get_metadata_flags() const { return metadata_flags; }

	void set_simplify_path(bool p_enabled) { simplify_path = p_enabled; }
	bool get_simplify_path() const { return simplify_path; }

	void set_simplify_epsilon(real_t p_epsilon);
	real_t get_simplify_epsilon() const { return simplify_epsilon; }

	void set_excluded_regions(const TypedArray<RID> &p_regions);
	TypedArray<RID> get_excluded_regions() const;
	void set_included_regions(const TypedArray<RID> &p_regions);
	TypedArray<RID> get_included_regions() const;

	void set_path_return_max_length(real_t p_length);
	real_t get_path_return_max_length() const { return path_return_max_length; }

	void set_path_return_max_radius(real_t p_radius);
	real_t get_path_return_max_radius() const { return path_return_max_radius; }

	void set_path_search_max_polygons(int p_max_polygons) { path_search_max_polygons = p_max_polygons; }
	int get_path_search_max_polygons() const { return path_search_max_polygons; }

	void set_path_search_max_distance(real_t p_distance);
	real_t get_path_search_max_distance() const { return path_search_max_distance; }
};

VARIANT_ENUM_CAST(NavigationPathQueryParameters2D::PathfindingAlgorithm);
VARIANT_ENUM_CAST(NavigationPathQueryParameters2D::PathPostProcessing);
VARIANT_BITFIELD_CAST(NavigationPathQueryParameters2D::PathMetadataFlags);
