#include "scene/resources/mesh.h"

#include "core/object/class_db.h"

Mesh::ConvexDecompositionFunc Mesh::convex_decomposition_function = nullptr;

namespace {

float clamp_setting(float p_value, double p_min, double p_max) {
	return float(CLAMP(double(p_value), p_min, p_max));
}

} // namespace

void MeshConvexDecompositionSettings::set_max_concavity(float p_max_concavity) {
	max_concavity = clamp_setting(p_max_concavity, 0.001, 1.0);
}

void MeshConvexDecompositionSettings::set_symmetry_planes_clipping_bias(float p_bias) {
	symmetry_planes_clipping_bias = clamp_setting(p_bias, 0.0, 1.0);
}

void MeshConvexDecompositionSettings::set_revolution_axes_clipping_bias(float p_bias) {
	revolution_axes_clipping_bias = clamp_setting(p_bias, 0.0, 1.0);
}

void MeshConvexDecompositionSettings::set_min_volume_per_convex_hull(float p_volume) {
	min_volume_per_convex_hull = clamp_setting(p_volume, 0.0001, 0.01);
}

void MeshConvexDecompositionSettings::set_resolution(uint32_t p_resolution) {
	resolution = CLAMP(p_resolution, 10000u, 100000u);
}

void MeshConvexDecompositionSettings::set_max_num_vertices_per_convex_hull(uint32_t p_count) {
	max_num_vertices_per_convex_hull = CLAMP(p_count, 4u, 1024u);
}

void MeshConvexDecompositionSettings::set_plane_downsampling(uint32_t p_downsampling) {
	plane_downsampling = CLAMP(p_downsampling, 1u, 16u);
}

void MeshConvexDecompositionSettings::set_convex_hull_downsampling(uint32_t p_downsampling) {
	convex_hull_downsampling = CLAMP(p_downsampling, 1u, 16u);
}

void MeshConvexDecompositionSettings::set_max_convex_hulls(uint32_t p_count) {
	max_convex_hulls = CLAMP(p_count, 1u, 32u);
}

void MeshConvexDecompositionSettings::_bind_methods() {
	using S = MeshConvexDecompositionSettings;
	ClassDB::bind_method(D_METHOD("set_max_concavity", "max_concavity"), &S::set_max_concavity);
	ClassDB::bind_method(D_METHOD("get_max_concavity"), &S::get_max_concavity);
	ClassDB::bind_method(D_METHOD("set_symmetry_planes_clipping_bias", "symmetry_planes_clipping_bias"), &S::set_symmetry_planes_clipping_bias);
	ClassDB::bind_method(D_METHOD("get_symmetry_planes_clipping_bias"), &S::get_symmetry_planes_clipping_bias);
	ClassDB::bind_method(D_METHOD("set_revolution_axes_clipping_bias", "revolution_axes_clipping_bias"), &S::set_revolution_axes_clipping_bias);
	ClassDB::bind_method(D_METHOD("get_revolution_axes_clipping_bias"), &S::get_revolution_axes_clipping_bias);
	ClassDB::bind_method(D_METHOD("set_min_volume_per_convex_hull", "min_volume_per_convex_hull"), &S::set_min_volume_per_convex_hull);
	ClassDB::bind_method(D_METHOD("get_min_volume_per_convex_hull"), &S::get_min_volume_per_convex_hull);
	ClassDB::bind_method(D_METHOD("set_resolution", "resolution"), &S::set_resolution);
	ClassDB::bind_method(D_METHOD("get_resolution"), &S::get_resolution);
	ClassDB::bind_method(D_METHOD("set_max_num_vertices_per_convex_hull", "max_num_vertices_per_convex_hull"), &S::set_max_num_vertices_per_convex_hull);
	ClassDB::bind_method(D_METHOD("get_max_num_vertices_per_convex_hull"), &S::get_max_num_vertices_per_convex_hull);
	ClassDB::bind_method(D_METHOD("set_plane_downsampling", "plane_downsampling"), &S::set_plane_downsampling);
	ClassDB::bind_method(D_METHOD("get_plane_downsampling"), &S::get_plane_downsampling);
	ClassDB::bind_method(D_METHOD("set_convex_hull_downsampling", "convex_hull_downsampling"), &S::set_convex_hull_downsampling);
	ClassDB::bind_method(D_METHOD("get_convex_hull_downsampling"), &S::get_convex_hull_downsampling);
	ClassDB::bind_method(D_METHOD("set_normalize_mesh", "normalize_mesh"), &S::set_normalize_mesh);
	ClassDB::bind_method(D_METHOD("get_normalize_mesh"), &S::get_normalize_mesh);
	ClassDB::bind_method(D_METHOD("set_mode", "mode"), &S::set_mode);
	ClassDB::bind_method(D_METHOD("get_mode"), &S::get_mode);
	ClassDB::bind_method(D_METHOD("set_convex_hull_approximation", "convex_hull_approximation"), &S::set_convex_hull_approximation);
	ClassDB::bind_method(D_METHOD("get_convex_hull_approximation"), &S::get_convex_hull_approximation);
	ClassDB::bind_method(D_METHOD("set_max_convex_hulls", "max_convex_hulls"), &S::set_max_convex_hulls);
	ClassDB::bind_method(D_METHOD("get_max_convex_hulls"), &S::get_max_convex_hulls);
	ClassDB::bind_method(D_METHOD("set_project_hull_vertices", "project_hull_vertices"), &S::set_project_hull_vertices);
	ClassDB::bind_method(D_METHOD("get_project_hull_vertices"), &S::get_project_hull_vertices);

	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "max_concavity", PROPERTY_HINT_RANGE, "0.001,1.0,0.001"), "set_max_concavity", "get_max_concavity");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "symmetry_planes_clipping_bias", PROPERTY_HINT_RANGE, "0.0,1.0,0.01"), "set_symmetry_planes_clipping_bias", "get_symmetry_planes_clipping_bias");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "revolution_axes_clipping_bias", PROPERTY_HINT_RANGE, "0.0,1.0,0.01"), "set_revolution_axes_clipping_bias", "get_revolution_axes_clipping_bias");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "min_volume_per_convex_hull", PROPERTY_HINT_RANGE, "0.0001,0.01,0.0001"), "set_min_volume_per_convex_hull", "get_min_volume_per_convex_hull");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "resolution"), "set_resolution", "get_resolution");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "max_num_vertices_per_convex_hull"), "set_max_num_vertices_per_convex_hull", "get_max_num_vertices_per_convex_hull");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "plane_downsampling", PROPERTY_HINT_RANGE, "1,16,1"), "set_plane_downsampling", "get_plane_downsampling");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "convex_hull_downsampling", PROPERTY_HINT_RANGE, "1,16,1"), "set_convex_hull_downsampling", "get_convex_hull_downsampling");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "normalize_mesh"), "set_normalize_mesh", "get_normalize_mesh");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "mode", PROPERTY_HINT_ENUM, "Voxel,Tetrahedron"), "set_mode", "get_mode");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "convex_hull_approximation"), "set_convex_hull_approximation", "get_convex_hull_approximation");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "max_convex_hulls"), "set_max_convex_hulls", "get_max_convex_hulls");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "project_hull_vertices"), "set_project_hull_vertices", "get_project_hull_vertices");

	BIND_ENUM_CONSTANT(CONVEX_DECOMPOSITION_MODE_VOXEL);
	BIND_ENUM_CONSTANT(CONVEX_DECOMPOSITION_MODE_TETRAHEDRON);
}
