#include "servers/rendering/rendering_server_default.h"

#include "servers/rendering/storage/texture_storage.h"
#include "servers/rendering/storage/material_storage.h"
#include "servers/rendering/storage/mesh_storage.h"
#include "servers/rendering/storage/light_storage.h"
#include "servers/rendering/storage/particles_storage.h"
#include "servers/rendering/environment/renderer_fog.h"
#include "servers/rendering/environment/renderer_gi.h"
#include "servers/rendering/storage/utilities.h"
#include "servers/rendering/renderer_compositor.h"
#include "servers/rendering/rendering_method.h"

// Resource calls: textures, shaders, materials, meshes, lights, particles, fog, GI and visibility notifiers.

template <typename M, typename... Args>
RID RenderingServerDefault::_create_texture(M p_initialize, Args &&...p_args) {
	RID texture = RSG::texture_storage->texture_allocate();
	if (_on_server_thread() || RSG::rasterizer->can_create_resources_async()) {
		(RSG::texture_storage->*p_initialize)(texture, std::forward<Args>(p_args)...);
	} else {
		command_queue.push(RSG::texture_storage, p_initialize, texture, std::forward<Args>(p_args)...);
	}
	return texture;
}

RID RenderingServerDefault::texture_2d_create(const Ref<Image> &p_image) {
	return _create_texture(&RendererTextureStorage::texture_2d_initialize, p_image);
}

RID RenderingServerDefault::texture_proxy_create(RID p_base) {
	return _create_texture(&RendererTextureStorage::texture_proxy_initialize, p_base);
}

RID RenderingServerDefault::texture_create_from_native_handle(TextureType p_type, Image::Format p_format, uint64_t p_native_handle, int p_width, int p_height, int p_depth, int p_layers, TextureLayeredType p_layered_type) {
	return RSG::texture_storage->texture_create_from_native_handle(p_type, p_format, p_native_handle, p_width, p_height, p_depth, p_layers, p_layered_type);
}

void RenderingServerDefault::texture_2d_update(RID p_texture, const Ref<Image> &p_image, int p_layer) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_2d_update, p_texture, p_image, p_layer);
}

void RenderingServerDefault::texture_proxy_update(RID p_texture, RID p_proxy_to) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_proxy_update, p_texture, p_proxy_to);
}

RID RenderingServerDefault::texture_2d_placeholder_create() {
	return _create_texture(&RendererTextureStorage::texture_2d_placeholder_initialize);
}

RID RenderingServerDefault::texture_2d_layered_placeholder_create(TextureLayeredType p_layered_type) {
	return _create_texture(&RendererTextureStorage::texture_2d_layered_placeholder_initialize, p_layered_type);
}

RID RenderingServerDefault::texture_3d_placeholder_create() {
	return _create_texture(&RendererTextureStorage::texture_3d_placeholder_initialize);
}

Ref<Image> RenderingServerDefault::texture_2d_get(RID p_texture) const {
	return _call_sync<Ref<Image>>(__func__, __LINE__, RSG::texture_storage, &RendererTextureStorage::texture_2d_get, p_texture);
}

Ref<Image> RenderingServerDefault::texture_2d_layer_get(RID p_texture, int p_layer) const {
	return _call_sync<Ref<Image>>(__func__, __LINE__, RSG::texture_storage, &RendererTextureStorage::texture_2d_layer_get, p_texture, p_layer);
}

void RenderingServerDefault::texture_replace(RID p_texture, RID p_by_texture) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_replace, p_texture, p_by_texture);
}

void RenderingServerDefault::texture_set_size_override(RID p_texture, int p_width, int p_height) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_set_size_override, p_texture, p_width, p_height);
}

void RenderingServerDefault::texture_set_path(RID p_texture, const String &p_path) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_set_path, p_texture, p_path);
}

String RenderingServerDefault::texture_get_path(RID p_texture) const {
	return _call_sync<String>(__func__, __LINE__, RSG::texture_storage, &RendererTextureStorage::texture_get_path, p_texture);
}

Image::Format RenderingServerDefault::texture_get_format(RID p_texture) const {
	return _call_sync<Image::Format>(__func__, __LINE__, RSG::texture_storage, &RendererTextureStorage::texture_get_format, p_texture);
}

void RenderingServerDefault::texture_set_force_redraw_if_visible(RID p_texture, bool p_enable) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_set_force_redraw_if_visible, p_texture, p_enable);
}

void RenderingServerDefault::texture_set_detect_3d_callback(RID p_texture, TextureDetectCallback p_callback, void *p_userdata) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_set_detect_3d_callback, p_texture, p_callback, p_userdata);
}

void RenderingServerDefault::texture_set_detect_normal_callback(RID p_texture, TextureDetectCallback p_callback, void *p_userdata) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_set_detect_normal_callback, p_texture, p_callback, p_userdata);
}

void RenderingServerDefault::texture_set_detect_roughness_callback(RID p_texture, TextureDetectRoughnessCallback p_callback, void *p_userdata) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_set_detect_roughness_callback, p_texture, p_callback, p_userdata);
}

RID RenderingServerDefault::texture_rd_create(RID p_rd_texture, TextureLayeredType p_layer_type) {
	return _create_texture(&RendererTextureStorage::texture_rd_initialize, p_rd_texture, p_layer_type);
}

RID RenderingServerDefault::texture_get_rd_texture(RID p_texture, bool p_srgb) const {
	return _call_sync<RID>(__func__, __LINE__, RSG::texture_storage, &RendererTextureStorage::texture_get_rd_texture, p_texture, p_srgb);
}

uint64_t RenderingServerDefault::texture_get_native_handle(RID p_texture, bool p_srgb) const {
	return _call_sync<uint64_t>(__func__, __LINE__, RSG::texture_storage, &RendererTextureStorage::texture_get_native_handle, p_texture, p_srgb);
}

RID RenderingServerDefault::shader_create() {
	return _create(RSG::material_storage, &RendererMaterialStorage::shader_allocate, &RendererMaterialStorage::shader_initialize);
}

void RenderingServerDefault::shader_set_code(RID p_shader, const String &p_code) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::shader_set_code, p_shader, p_code);
}

void RenderingServerDefault::shader_set_path_hint(RID p_shader, const String &p_path) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::shader_set_path_hint, p_shader, p_path);
}

String RenderingServerDefault::shader_get_code(RID p_shader) const {
	return _call_sync<String>(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::shader_get_code, p_shader);
}

Variant RenderingServerDefault::shader_get_parameter_default(RID p_shader, const StringName &p_name) const {
	return _call_sync<Variant>(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::shader_get_parameter_default, p_shader, p_name);
}

void RenderingServerDefault::shader_set_default_texture_parameter(RID p_shader, const StringName &p_name, RID p_texture, int p_index) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::shader_set_default_texture_parameter, p_shader, p_name, p_texture, p_index);
}

RID RenderingServerDefault::shader_get_default_texture_parameter(RID p_shader, const StringName &p_name, int p_index) const {
	return _call_sync<RID>(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::shader_get_default_texture_parameter, p_shader, p_name, p_index);
}

RID RenderingServerDefault::material_create() {
	return _create(RSG::material_storage, &RendererMaterialStorage::material_allocate, &RendererMaterialStorage::material_initialize);
}

void RenderingServerDefault::material_set_shader(RID p_shader_material, RID p_shader) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::material_set_shader, p_shader_material, p_shader);
}

void RenderingServerDefault::material_set_param(RID p_material, const StringName &p_parameter, const Variant &p_value) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::material_set_param, p_material, p_parameter, p_value);
}

Variant RenderingServerDefault::material_get_param(RID p_material, const StringName &p_parameter) const {
	return _call_sync<Variant>(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::material_get_param, p_material, p_parameter);
}

void RenderingServerDefault::material_set_render_priority(RID p_material, int p_priority) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::material_set_render_priority, p_material, p_priority);
}

void RenderingServerDefault::material_set_next_pass(RID p_material, RID p_next_material) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::material_set_next_pass, p_material, p_next_material);
}

RID RenderingServerDefault::mesh_create() {
	return _create(RSG::mesh_storage, &RendererMeshStorage::mesh_allocate, &RendererMeshStorage::mesh_initialize);
}

int RenderingServerDefault::mesh_get_blend_shape_count(RID p_mesh) const {
	return _call_sync<int>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::mesh_get_blend_shape_count, p_mesh);
}

void RenderingServerDefault::mesh_set_blend_shape_mode(RID p_mesh, BlendShapeMode p_mode) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_set_blend_shape_mode, p_mesh, p_mode);
}

RenderingServer::BlendShapeMode RenderingServerDefault::mesh_get_blend_shape_mode(RID p_mesh) const {
	return _call_sync<BlendShapeMode>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::mesh_get_blend_shape_mode, p_mesh);
}

void RenderingServerDefault::mesh_surface_set_material(RID p_mesh, int p_surface, RID p_material) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_surface_set_material, p_mesh, p_surface, p_material);
}

RID RenderingServerDefault::mesh_surface_get_material(RID p_mesh, int p_surface) const {
	return _call_sync<RID>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::mesh_surface_get_material, p_mesh, p_surface);
}

int RenderingServerDefault::mesh_get_surface_count(RID p_mesh) const {
	return _call_sync<int>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::mesh_get_surface_count, p_mesh);
}

void RenderingServerDefault::mesh_set_custom_aabb(RID p_mesh, const AABB &p_aabb) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_set_custom_aabb, p_mesh, p_aabb);
}

AABB RenderingServerDefault::mesh_get_custom_aabb(RID p_mesh) const {
	return _call_sync<AABB>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::mesh_get_custom_aabb, p_mesh);
}

void RenderingServerDefault::mesh_surface_remove(RID p_mesh, int p_surface) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_surface_remove, p_mesh, p_surface);
}

void RenderingServerDefault::mesh_clear(RID p_mesh) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_clear, p_mesh);
}

void RenderingServerDefault::mesh_surface_update_vertex_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_surface_update_vertex_region, p_mesh, p_surface, p_offset, p_data);
}

void RenderingServerDefault::mesh_surface_update_attribute_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_surface_update_attribute_region, p_mesh, p_surface, p_offset, p_data);
}

void RenderingServerDefault::mesh_surface_update_skin_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_surface_update_skin_region, p_mesh, p_surface, p_offset, p_data);
}

void RenderingServerDefault::mesh_surface_update_index_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_surface_update_index_region, p_mesh, p_surface, p_offset, p_data);
}

void RenderingServerDefault::mesh_set_shadow_mesh(RID p_mesh, RID p_shadow_mesh) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_set_shadow_mesh, p_mesh, p_shadow_mesh);
}

RID RenderingServerDefault::multimesh_create() {
	return _create(RSG::mesh_storage, &RendererMeshStorage::multimesh_allocate, &RendererMeshStorage::multimesh_initialize);
}

void RenderingServerDefault::multimesh_allocate_data(RID p_multimesh, int p_instances, MultimeshTransformFormat p_transform_format, bool p_color_format, bool p_custom_data_format, bool p_use_indirect) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_allocate_data, p_multimesh, p_instances, p_transform_format, p_color_format, p_custom_data_format, p_use_indirect);
}

int RenderingServerDefault::multimesh_get_instance_count(RID p_multimesh) const {
	return _call_sync<int>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_get_instance_count, p_multimesh);
}

void RenderingServerDefault::multimesh_set_mesh(RID p_multimesh, RID p_mesh) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_set_mesh, p_multimesh, p_mesh);
}

void RenderingServerDefault::multimesh_instance_set_transform(RID p_multimesh, int p_index, const Transform3D &p_transform) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_set_transform, p_multimesh, p_index, p_transform);
}

void RenderingServerDefault::multimesh_instance_set_transform_2d(RID p_multimesh, int p_index, const Transform2D &p_transform) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_set_transform_2d, p_multimesh, p_index, p_transform);
}

void RenderingServerDefault::multimesh_instance_set_color(RID p_multimesh, int p_index, const Color &p_color) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_set_color, p_multimesh, p_index, p_color);
}

void RenderingServerDefault::multimesh_instance_set_custom_data(RID p_multimesh, int p_index, const Color &p_custom_data) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_set_custom_data, p_multimesh, p_index, p_custom_data);
}

RID RenderingServerDefault::multimesh_get_mesh(RID p_multimesh) const {
	return _call_sync<RID>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_get_mesh, p_multimesh);
}

AABB RenderingServerDefault::multimesh_get_aabb(RID p_multimesh) const {
	return _call_sync<AABB>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_get_aabb, p_multimesh);
}

void RenderingServerDefault::multimesh_set_custom_aabb(RID p_multimesh, const AABB &p_aabb) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_set_custom_aabb, p_multimesh, p_aabb);
}

AABB RenderingServerDefault::multimesh_get_custom_aabb(RID p_multimesh) const {
	return _call_sync<AABB>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_get_custom_aabb, p_multimesh);
}

Transform3D RenderingServerDefault::multimesh_instance_get_transform(RID p_multimesh, int p_index) const {
	return _call_sync<Transform3D>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_get_transform, p_multimesh, p_index);
}

Transform2D RenderingServerDefault::multimesh_instance_get_transform_2d(RID p_multimesh, int p_index) const {
	return _call_sync<Transform2D>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_get_transform_2d, p_multimesh, p_index);
}

Color RenderingServerDefault::multimesh_instance_get_color(RID p_multimesh, int p_index) const {
	return _call_sync<Color>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_get_color, p_multimesh, p_index);
}

Color RenderingServerDefault::multimesh_instance_get_custom_data(RID p_multimesh, int p_index) const {
	return _call_sync<Color>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_get_custom_data, p_multimesh, p_index);
}

void RenderingServerDefault::multimesh_set_visible_instances(RID p_multimesh, int p_visible) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_set_visible_instances, p_multimesh, p_visible);
}

int RenderingServerDefault::multimesh_get_visible_instances(RID p_multimesh) const {
	return _call_sync<int>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_get_visible_instances, p_multimesh);
}

void RenderingServerDefault::multimesh_set_buffer(RID p_multimesh, const PackedFloat32Array &p_buffer) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_set_buffer, p_multimesh, p_buffer);
}

RID RenderingServerDefault::multimesh_get_command_buffer_rd_rid(RID p_multimesh) const {
	return _call_sync<RID>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_get_command_buffer_rd_rid, p_multimesh);
}

RID RenderingServerDefault::multimesh_get_buffer_rd_rid(RID p_multimesh) const {
	return _call_sync<RID>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_get_buffer_rd_rid, p_multimesh);
}

PackedFloat32Array RenderingServerDefault::multimesh_get_buffer(RID p_multimesh) const {
	return _call_sync<PackedFloat32Array>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::multimesh_get_buffer, p_multimesh);
}

void RenderingServerDefault::multimesh_set_buffer_interpolated(RID p_multimesh, const PackedFloat32Array &p_buffer, const PackedFloat32Array &p_buffer_previous) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_set_buffer_interpolated, p_multimesh, p_buffer, p_buffer_previous);
}

void RenderingServerDefault::multimesh_set_physics_interpolated(RID p_multimesh, bool p_interpolated) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_set_physics_interpolated, p_multimesh, p_interpolated);
}

void RenderingServerDefault::multimesh_set_physics_interpolation_quality(RID p_multimesh, MultimeshPhysicsInterpolationQuality p_quality) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_set_physics_interpolation_quality, p_multimesh, p_quality);
}

void RenderingServerDefault::multimesh_instance_reset_physics_interpolation(RID p_multimesh, int p_index) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_instance_reset_physics_interpolation, p_multimesh, p_index);
}

void RenderingServerDefault::multimesh_instances_reset_physics_interpolation(RID p_multimesh) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::multimesh_instances_reset_physics_interpolation, p_multimesh);
}

RID RenderingServerDefault::skeleton_create() {
	return _create(RSG::mesh_storage, &RendererMeshStorage::skeleton_allocate, &RendererMeshStorage::skeleton_initialize);
}

void RenderingServerDefault::skeleton_allocate_data(RID p_skeleton, int p_bones, bool p_is_2d_skeleton) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::skeleton_allocate_data, p_skeleton, p_bones, p_is_2d_skeleton);
}

int RenderingServerDefault::skeleton_get_bone_count(RID p_skeleton) const {
	return _call_sync<int>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::skeleton_get_bone_count, p_skeleton);
}

void RenderingServerDefault::skeleton_bone_set_transform(RID p_skeleton, int p_bone, const Transform3D &p_transform) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::skeleton_bone_set_transform, p_skeleton, p_bone, p_transform);
}

Transform3D RenderingServerDefault::skeleton_bone_get_transform(RID p_skeleton, int p_bone) const {
	return _call_sync<Transform3D>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::skeleton_bone_get_transform, p_skeleton, p_bone);
}

void RenderingServerDefault::skeleton_bone_set_transform_2d(RID p_skeleton, int p_bone, const Transform2D &p_transform) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::skeleton_bone_set_transform_2d, p_skeleton, p_bone, p_transform);
}

Transform2D RenderingServerDefault::skeleton_bone_get_transform_2d(RID p_skeleton, int p_bone) const {
	return _call_sync<Transform2D>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::skeleton_bone_get_transform_2d, p_skeleton, p_bone);
}

void RenderingServerDefault::skeleton_set_base_transform_2d(RID p_skeleton, const Transform2D &p_base_transform) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::skeleton_set_base_transform_2d, p_skeleton, p_base_transform);
}

RID RenderingServerDefault::texture_2d_layered_create(const Vector<Ref<Image>> &p_layers, TextureLayeredType p_layered_type) {
	return _create_texture(&RendererTextureStorage::texture_2d_layered_initialize, p_layers, p_layered_type);
}

RID RenderingServerDefault::texture_3d_create(Image::Format p_format, int p_width, int p_height, int p_depth, bool p_mipmaps, const Vector<Ref<Image>> &p_data) {
	return _create_texture(&RendererTextureStorage::texture_3d_initialize, p_format, p_width, p_height, p_depth, p_mipmaps, p_data);
}

void RenderingServerDefault::texture_3d_update(RID p_texture, const Vector<Ref<Image>> &p_data) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_3d_update, p_texture, p_data);
}

Vector<Ref<Image>> RenderingServerDefault::texture_3d_get(RID p_texture) const {
	return _call_sync<Vector<Ref<Image>>>(__func__, __LINE__, RSG::texture_storage, &RendererTextureStorage::texture_3d_get, p_texture);
}

RID RenderingServerDefault::texture_external_create(int p_width, int p_height, uint64_t p_external_buffer) {
	return _create_texture(&RendererTextureStorage::texture_external_initialize, p_width, p_height, p_external_buffer);
}

void RenderingServerDefault::texture_external_update(RID p_texture, int p_width, int p_height, uint64_t p_external_buffer) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::texture_external_update, p_texture, p_width, p_height, p_external_buffer);
}

RenderingServer::ShaderNativeSourceCode RenderingServerDefault::shader_get_native_source_code(RID p_shader) const {
	return _call_sync<ShaderNativeSourceCode>(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::shader_get_native_source_code, p_shader);
}

void RenderingServerDefault::mesh_set_blend_shape_count(RID p_mesh, int p_blend_shape_count) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_set_blend_shape_count, p_mesh, p_blend_shape_count);
}

void RenderingServerDefault::mesh_add_surface(RID p_mesh, const SurfaceData &p_surface) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_add_surface, p_mesh, p_surface);
}

RenderingServer::SurfaceData RenderingServerDefault::mesh_get_surface(RID p_mesh, int p_surface) const {
	return _call_sync<SurfaceData>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::mesh_get_surface, p_mesh, p_surface);
}

void RenderingServerDefault::mesh_set_path(RID p_mesh, const String &p_path) {
	_call_queued(RSG::mesh_storage, &RendererMeshStorage::mesh_set_path, p_mesh, p_path);
}

String RenderingServerDefault::mesh_get_path(RID p_mesh) const {
	return _call_sync<String>(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::mesh_get_path, p_mesh);
}

void RenderingServerDefault::texture_debug_usage(List<TextureInfo> *r_info) {
	redraw_request();
	_call_sync_list(__func__, __LINE__, RSG::texture_storage, &RendererTextureStorage::texture_debug_usage, r_info);
}

void RenderingServerDefault::mesh_debug_usage(List<MeshInfo> *r_info) {
	redraw_request();
	_call_sync_list(__func__, __LINE__, RSG::mesh_storage, &RendererMeshStorage::mesh_debug_usage, r_info);
}
