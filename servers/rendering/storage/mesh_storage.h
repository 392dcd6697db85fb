#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns meshes, multimeshes and skeletons.
// Every operation has a neutral answer of its own.
class RendererMeshStorage {
public:
	virtual void mesh_free(RID p_rid) {}
	virtual bool owns_mesh(RID p_rid) { return false; }
	virtual void multimesh_free(RID p_rid) {}
	virtual bool owns_multimesh(RID p_rid) { return false; }
	virtual void skeleton_free(RID p_rid) {}
	virtual bool owns_skeleton(RID p_rid) { return false; }

	virtual RID mesh_allocate() { return RID(); }
	virtual void mesh_initialize(RID p_rid) {}
	virtual int mesh_get_blend_shape_count(RID p_mesh) const { return int(); }
	virtual void mesh_set_blend_shape_mode(RID p_mesh, RS::BlendShapeMode p_mode) {}
	virtual RS::BlendShapeMode mesh_get_blend_shape_mode(RID p_mesh) const { return RS::BlendShapeMode(); }
	virtual void mesh_surface_set_material(RID p_mesh, int p_surface, RID p_material) {}
	virtual RID mesh_surface_get_material(RID p_mesh, int p_surface) const { return RID(); }
	virtual int mesh_get_surface_count(RID p_mesh) const { return int(); }
	virtual void mesh_set_custom_aabb(RID p_mesh, const AABB &p_aabb) {}
	virtual AABB mesh_get_custom_aabb(RID p_mesh) const { return AABB(); }
	virtual void mesh_surface_remove(RID p_mesh, int p_surface) {}
	virtual void mesh_clear(RID p_mesh) {}
	virtual void mesh_surface_update_vertex_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) {}
	virtual void mesh_surface_update_attribute_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) {}
	virtual void mesh_surface_update_skin_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) {}
	virtual void mesh_surface_update_index_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) {}
	virtual void mesh_set_shadow_mesh(RID p_mesh, RID p_shadow_mesh) {}
	virtual RID multimesh_allocate() { return RID(); }
	virtual void multimesh_initialize(RID p_rid) {}
	virtual void multimesh_allocate_data(RID p_multimesh, int p_instances, RS::MultimeshTransformFormat p_transform_format, bool p_color_format, bool p_custom_data_format, bool p_use_indirect) {}
	virtual int multimesh_get_instance_count(RID p_multimesh) const { return int(); }
	virtual void multimesh_set_mesh(RID p_multimesh, RID p_mesh) {}
	virtual void multimesh_instance_set_transform(RID p_multimesh, int p_index, const Transform3D &p_transform) {}
	virtual void multimesh_instance_set_transform_2d(RID p_multimesh, int p_index, const Transform2D &p_transform) {}
	virtual void multimesh_instance_set_color(RID p_multimesh, int p_index, const Color &p_color) {}
	virtual void multimesh_instance_set_custom_data(RID p_multimesh, int p_index, const Color &p_custom_data) {}
	virtual RID multimesh_get_mesh(RID p_multimesh) const { return RID(); }
	virtual AABB multimesh_get_aabb(RID p_multimesh) const { return AABB(); }
	virtual void multimesh_set_custom_aabb(RID p_multimesh, const AABB &p_aabb) {}
	virtual AABB multimesh_get_custom_aabb(RID p_multimesh) const { return AABB(); }
	virtual Transform3D multimesh_instance_get_transform(RID p_multimesh, int p_index) const { return Transform3D(); }
	virtual Transform2D multimesh_instance_get_transform_2d(RID p_multimesh, int p_index) const { return Transform2D(); }
	virtual Color multimesh_instance_get_color(RID p_multimesh, int p_index) const { return Color(); }
	virtual Color multimesh_instance_get_custom_data(RID p_multimesh, int p_index) const { return Color(); }
	virtual void multimesh_set_visible_instances(RID p_multimesh, int p_visible) {}
	virtual int multimesh_get_visible_instances(RID p_multimesh) const { return int(); }
	virtual void multimesh_set_buffer(RID p_multimesh, const PackedFloat32Array &p_buffer) {}
	virtual RID multimesh_get_command_buffer_rd_rid(RID p_multimesh) const { return RID(); }
	virtual RID multimesh_get_buffer_rd_rid(RID p_multimesh) const { return RID(); }
	virtual PackedFloat32Array multimesh_get_buffer(RID p_multimesh) const { return PackedFloat32Array(); }
	virtual void multimesh_set_buffer_interpolated(RID p_multimesh, const PackedFloat32Array &p_buffer, const PackedFloat32Array &p_buffer_previous) {}
	virtual void multimesh_set_physics_interpolated(RID p_multimesh, bool p_interpolated) {}
	virtual void multimesh_set_physics_interpolation_quality(RID p_multimesh, RS::MultimeshPhysicsInterpolationQuality p_quality) {}
	virtual void multimesh_instance_reset_physics_interpolation(RID p_multimesh, int p_index) {}
	virtual void multimesh_instances_reset_physics_interpolation(RID p_multimesh) {}
	virtual RID skeleton_allocate() { return RID(); }
	virtual void skeleton_initialize(RID p_rid) {}
	virtual void skeleton_allocate_data(RID p_skeleton, int p_bones, bool p_is_2d_skeleton) {}
	virtual int skeleton_get_bone_count(RID p_skeleton) const { return int(); }
	virtual void skeleton_bone_set_transform(RID p_skeleton, int p_bone, const Transform3D &p_transform) {}
	virtual Transform3D skeleton_bone_get_transform(RID p_skeleton, int p_bone) const { return Transform3D(); }
	virtual void skeleton_bone_set_transform_2d(RID p_skeleton, int p_bone, const Transform2D &p_transform) {}
	virtual Transform2D skeleton_bone_get_transform_2d(RID p_skeleton, int p_bone) const { return Transform2D(); }
	virtual void skeleton_set_base_transform_2d(RID p_skeleton, const Transform2D &p_base_transform) {}
	virtual void mesh_set_blend_shape_count(RID p_mesh, int p_blend_shape_count) {}
	virtual void mesh_add_surface(RID p_mesh, const RS::SurfaceData &p_surface) {}
	virtual RS::SurfaceData mesh_get_surface(RID p_mesh, int p_surface) const { return RS::SurfaceData(); }
	virtual void mesh_set_path(RID p_mesh, const String &p_path) {}
	virtual String mesh_get_path(RID p_mesh) const { return String(); }
	virtual void mesh_debug_usage(List<RS::MeshInfo> *r_info) {}

	virtual ~RendererMeshStorage() {}
};
