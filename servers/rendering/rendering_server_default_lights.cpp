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

// Resource calls: lights, reflection probes, decals, GI, lightmaps, particles,
// fog volumes, visibility notifiers and occluders.

RID RenderingServerDefault::directional_light_create() {
	return _create(RSG::light_storage, &RendererLightStorage::directional_light_allocate, &RendererLightStorage::directional_light_initialize);
}

RID RenderingServerDefault::omni_light_create() {
	return _create(RSG::light_storage, &RendererLightStorage::omni_light_allocate, &RendererLightStorage::omni_light_initialize);
}

RID RenderingServerDefault::spot_light_create() {
	return _create(RSG::light_storage, &RendererLightStorage::spot_light_allocate, &RendererLightStorage::spot_light_initialize);
}

void RenderingServerDefault::light_set_color(RID p_light, const Color &p_color) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_color, p_light, p_color);
}

void RenderingServerDefault::light_set_param(RID p_light, LightParam p_param, float p_value) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_param, p_light, p_param, p_value);
}

void RenderingServerDefault::light_set_shadow(RID p_light, bool p_enabled) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_shadow, p_light, p_enabled);
}

void RenderingServerDefault::light_set_projector(RID p_light, RID p_texture) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_projector, p_light, p_texture);
}

void RenderingServerDefault::light_set_negative(RID p_light, bool p_enable) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_negative, p_light, p_enable);
}

void RenderingServerDefault::light_set_cull_mask(RID p_light, uint32_t p_mask) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_cull_mask, p_light, p_mask);
}

void RenderingServerDefault::light_set_distance_fade(RID p_decal, bool p_enabled, float p_begin, float p_shadow, float p_length) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_distance_fade, p_decal, p_enabled, p_begin, p_shadow, p_length);
}

void RenderingServerDefault::light_set_reverse_cull_face_mode(RID p_light, bool p_enabled) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_reverse_cull_face_mode, p_light, p_enabled);
}

void RenderingServerDefault::light_set_shadow_caster_mask(RID p_light, uint32_t p_mask) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_shadow_caster_mask, p_light, p_mask);
}

void RenderingServerDefault::light_set_bake_mode(RID p_light, LightBakeMode p_bake_mode) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_bake_mode, p_light, p_bake_mode);
}

void RenderingServerDefault::light_set_max_sdfgi_cascade(RID p_light, uint32_t p_cascade) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_set_max_sdfgi_cascade, p_light, p_cascade);
}

void RenderingServerDefault::light_omni_set_shadow_mode(RID p_light, LightOmniShadowMode p_mode) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_omni_set_shadow_mode, p_light, p_mode);
}

void RenderingServerDefault::light_directional_set_shadow_mode(RID p_light, LightDirectionalShadowMode p_mode) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_directional_set_shadow_mode, p_light, p_mode);
}

void RenderingServerDefault::light_directional_set_blend_splits(RID p_light, bool p_enable) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_directional_set_blend_splits, p_light, p_enable);
}

void RenderingServerDefault::light_directional_set_sky_mode(RID p_light, LightDirectionalSkyMode p_mode) {
	_call_queued(RSG::light_storage, &RendererLightStorage::light_directional_set_sky_mode, p_light, p_mode);
}

void RenderingServerDefault::directional_shadow_atlas_set_size(int p_size, bool p_is_16bits) {
	_call_queued(RSG::light_storage, &RendererLightStorage::directional_shadow_atlas_set_size, p_size, p_is_16bits);
}

RID RenderingServerDefault::reflection_probe_create() {
	return _create(RSG::light_storage, &RendererLightStorage::reflection_probe_allocate, &RendererLightStorage::reflection_probe_initialize);
}

void RenderingServerDefault::reflection_probe_set_update_mode(RID p_probe, ReflectionProbeUpdateMode p_mode) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_update_mode, p_probe, p_mode);
}

void RenderingServerDefault::reflection_probe_set_intensity(RID p_probe, float p_intensity) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_intensity, p_probe, p_intensity);
}

void RenderingServerDefault::reflection_probe_set_blend_distance(RID p_probe, float p_blend_distance) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_blend_distance, p_probe, p_blend_distance);
}

void RenderingServerDefault::reflection_probe_set_ambient_mode(RID p_probe, ReflectionProbeAmbientMode p_mode) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_ambient_mode, p_probe, p_mode);
}

void RenderingServerDefault::reflection_probe_set_ambient_color(RID p_probe, const Color &p_color) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_ambient_color, p_probe, p_color);
}

void RenderingServerDefault::reflection_probe_set_ambient_energy(RID p_probe, float p_energy) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_ambient_energy, p_probe, p_energy);
}

void RenderingServerDefault::reflection_probe_set_max_distance(RID p_probe, float p_distance) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_max_distance, p_probe, p_distance);
}

void RenderingServerDefault::reflection_probe_set_size(RID p_probe, const Vector3 &p_size) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_size, p_probe, p_size);
}

void RenderingServerDefault::reflection_probe_set_origin_offset(RID p_probe, const Vector3 &p_offset) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_origin_offset, p_probe, p_offset);
}

void RenderingServerDefault::reflection_probe_set_as_interior(RID p_probe, bool p_enable) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_as_interior, p_probe, p_enable);
}

void RenderingServerDefault::reflection_probe_set_enable_box_projection(RID p_probe, bool p_enable) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_enable_box_projection, p_probe, p_enable);
}

void RenderingServerDefault::reflection_probe_set_enable_shadows(RID p_probe, bool p_enable) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_enable_shadows, p_probe, p_enable);
}

void RenderingServerDefault::reflection_probe_set_cull_mask(RID p_probe, uint32_t p_layers) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_cull_mask, p_probe, p_layers);
}

void RenderingServerDefault::reflection_probe_set_reflection_mask(RID p_probe, uint32_t p_layers) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_reflection_mask, p_probe, p_layers);
}

void RenderingServerDefault::reflection_probe_set_resolution(RID p_probe, int p_resolution) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_resolution, p_probe, p_resolution);
}

void RenderingServerDefault::reflection_probe_set_mesh_lod_threshold(RID p_probe, float p_pixels) {
	_call_queued(RSG::light_storage, &RendererLightStorage::reflection_probe_set_mesh_lod_threshold, p_probe, p_pixels);
}

RID RenderingServerDefault::decal_create() {
	return _create(RSG::texture_storage, &RendererTextureStorage::decal_allocate, &RendererTextureStorage::decal_initialize);
}

void RenderingServerDefault::decal_set_size(RID p_decal, const Vector3 &p_size) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_size, p_decal, p_size);
}

void RenderingServerDefault::decal_set_texture(RID p_decal, DecalTexture p_type, RID p_texture) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_texture, p_decal, p_type, p_texture);
}

void RenderingServerDefault::decal_set_emission_energy(RID p_decal, float p_energy) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_emission_energy, p_decal, p_energy);
}

void RenderingServerDefault::decal_set_albedo_mix(RID p_decal, float p_albedo_mix) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_albedo_mix, p_decal, p_albedo_mix);
}

void RenderingServerDefault::decal_set_modulate(RID p_decal, const Color &p_color) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_modulate, p_decal, p_color);
}

void RenderingServerDefault::decal_set_cull_mask(RID p_decal, uint32_t p_mask) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_cull_mask, p_decal, p_mask);
}

void RenderingServerDefault::decal_set_distance_fade(RID p_decal, bool p_enabled, float p_begin, float p_length) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_distance_fade, p_decal, p_enabled, p_begin, p_length);
}

void RenderingServerDefault::decal_set_fade(RID p_decal, float p_above, float p_below) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_fade, p_decal, p_above, p_below);
}

void RenderingServerDefault::decal_set_normal_fade(RID p_decal, float p_fade) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::decal_set_normal_fade, p_decal, p_fade);
}

RID RenderingServerDefault::voxel_gi_create() {
	return _create(RSG::gi, &RendererGI::voxel_gi_allocate, &RendererGI::voxel_gi_initialize);
}

void RenderingServerDefault::voxel_gi_allocate_data(RID p_voxel_gi, const Transform3D &p_to_cell_xform, const AABB &p_aabb, const Vector3i &p_octree_size, const PackedByteArray &p_octree_cells, const PackedByteArray &p_data_cells, const PackedByteArray &p_distance_field, const PackedInt32Array &p_level_counts) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_allocate_data, p_voxel_gi, p_to_cell_xform, p_aabb, p_octree_size, p_octree_cells, p_data_cells, p_distance_field, p_level_counts);
}

Vector3i RenderingServerDefault::voxel_gi_get_octree_size(RID p_voxel_gi) const {
	return _call_sync<Vector3i>(__func__, __LINE__, RSG::gi, &RendererGI::voxel_gi_get_octree_size, p_voxel_gi);
}

PackedByteArray RenderingServerDefault::voxel_gi_get_octree_cells(RID p_voxel_gi) const {
	return _call_sync<PackedByteArray>(__func__, __LINE__, RSG::gi, &RendererGI::voxel_gi_get_octree_cells, p_voxel_gi);
}

PackedByteArray RenderingServerDefault::voxel_gi_get_data_cells(RID p_voxel_gi) const {
	return _call_sync<PackedByteArray>(__func__, __LINE__, RSG::gi, &RendererGI::voxel_gi_get_data_cells, p_voxel_gi);
}

PackedByteArray RenderingServerDefault::voxel_gi_get_distance_field(RID p_voxel_gi) const {
	return _call_sync<PackedByteArray>(__func__, __LINE__, RSG::gi, &RendererGI::voxel_gi_get_distance_field, p_voxel_gi);
}

PackedInt32Array RenderingServerDefault::voxel_gi_get_level_counts(RID p_voxel_gi) const {
	return _call_sync<PackedInt32Array>(__func__, __LINE__, RSG::gi, &RendererGI::voxel_gi_get_level_counts, p_voxel_gi);
}

Transform3D RenderingServerDefault::voxel_gi_get_to_cell_xform(RID p_voxel_gi) const {
	return _call_sync<Transform3D>(__func__, __LINE__, RSG::gi, &RendererGI::voxel_gi_get_to_cell_xform, p_voxel_gi);
}

void RenderingServerDefault::voxel_gi_set_dynamic_range(RID p_voxel_gi, float p_range) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_set_dynamic_range, p_voxel_gi, p_range);
}

void RenderingServerDefault::voxel_gi_set_propagation(RID p_voxel_gi, float p_amount) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_set_propagation, p_voxel_gi, p_amount);
}

void RenderingServerDefault::voxel_gi_set_energy(RID p_voxel_gi, float p_energy) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_set_energy, p_voxel_gi, p_energy);
}

void RenderingServerDefault::voxel_gi_set_baked_exposure_normalization(RID p_voxel_gi, float p_baked_exposure) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_set_baked_exposure_normalization, p_voxel_gi, p_baked_exposure);
}

void RenderingServerDefault::voxel_gi_set_bias(RID p_voxel_gi, float p_bias) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_set_bias, p_voxel_gi, p_bias);
}

void RenderingServerDefault::voxel_gi_set_normal_bias(RID p_voxel_gi, float p_bias) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_set_normal_bias, p_voxel_gi, p_bias);
}

void RenderingServerDefault::voxel_gi_set_interior(RID p_voxel_gi, bool p_enable) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_set_interior, p_voxel_gi, p_enable);
}

void RenderingServerDefault::voxel_gi_set_use_two_bounces(RID p_voxel_gi, bool p_enable) {
	_call_queued(RSG::gi, &RendererGI::voxel_gi_set_use_two_bounces, p_voxel_gi, p_enable);
}

RID RenderingServerDefault::lightmap_create() {
	return _create(RSG::light_storage, &RendererLightStorage::lightmap_allocate, &RendererLightStorage::lightmap_initialize);
}

void RenderingServerDefault::lightmap_set_textures(RID p_lightmap, RID p_light, bool p_uses_sh) {
	_call_queued(RSG::light_storage, &RendererLightStorage::lightmap_set_textures, p_lightmap, p_light, p_uses_sh);
}

void RenderingServerDefault::lightmap_set_probe_bounds(RID p_lightmap, const AABB &p_bounds) {
	_call_queued(RSG::light_storage, &RendererLightStorage::lightmap_set_probe_bounds, p_lightmap, p_bounds);
}

void RenderingServerDefault::lightmap_set_probe_interior(RID p_lightmap, bool p_interior) {
	_call_queued(RSG::light_storage, &RendererLightStorage::lightmap_set_probe_interior, p_lightmap, p_interior);
}

void RenderingServerDefault::lightmap_set_probe_capture_data(RID p_lightmap, const PackedVector3Array &p_points, const PackedColorArray &p_point_sh, const PackedInt32Array &p_tetrahedra, const PackedInt32Array &p_bsp_tree) {
	_call_queued(RSG::light_storage, &RendererLightStorage::lightmap_set_probe_capture_data, p_lightmap, p_points, p_point_sh, p_tetrahedra, p_bsp_tree);
}

PackedVector3Array RenderingServerDefault::lightmap_get_probe_capture_points(RID p_lightmap) const {
	return _call_sync<PackedVector3Array>(__func__, __LINE__, RSG::light_storage, &RendererLightStorage::lightmap_get_probe_capture_points, p_lightmap);
}

PackedColorArray RenderingServerDefault::lightmap_get_probe_capture_sh(RID p_lightmap) const {
	return _call_sync<PackedColorArray>(__func__, __LINE__, RSG::light_storage, &RendererLightStorage::lightmap_get_probe_capture_sh, p_lightmap);
}

PackedInt32Array RenderingServerDefault::lightmap_get_probe_capture_tetrahedra(RID p_lightmap) const {
	return _call_sync<PackedInt32Array>(__func__, __LINE__, RSG::light_storage, &RendererLightStorage::lightmap_get_probe_capture_tetrahedra, p_lightmap);
}

PackedInt32Array RenderingServerDefault::lightmap_get_probe_capture_bsp_tree(RID p_lightmap) const {
	return _call_sync<PackedInt32Array>(__func__, __LINE__, RSG::light_storage, &RendererLightStorage::lightmap_get_probe_capture_bsp_tree, p_lightmap);
}

void RenderingServerDefault::lightmap_set_baked_exposure_normalization(RID p_lightmap, float p_baked_exposure) {
	_call_queued(RSG::light_storage, &RendererLightStorage::lightmap_set_baked_exposure_normalization, p_lightmap, p_baked_exposure);
}

void RenderingServerDefault::lightmap_set_probe_capture_update_speed(float p_speed) {
	_call_queued(RSG::light_storage, &RendererLightStorage::lightmap_set_probe_capture_update_speed, p_speed);
}

void RenderingServerDefault::lightmap_set_shadowmask_textures(RID p_lightmap, RID p_shadow) {
	_call_queued(RSG::light_storage, &RendererLightStorage::lightmap_set_shadowmask_textures, p_lightmap, p_shadow);
}

RS::ShadowmaskMode RenderingServerDefault::lightmap_get_shadowmask_mode(RID p_lightmap) {
	redraw_request();
	return _call_sync<RS::ShadowmaskMode>(__func__, __LINE__, RSG::light_storage, &RendererLightStorage::lightmap_get_shadowmask_mode, p_lightmap);
}

void RenderingServerDefault::lightmap_set_shadowmask_mode(RID p_lightmap, ShadowmaskMode p_mode) {
	_call_queued(RSG::light_storage, &RendererLightStorage::lightmap_set_shadowmask_mode, p_lightmap, p_mode);
}

RID RenderingServerDefault::particles_create() {
	return _create(RSG::particles_storage, &RendererParticlesStorage::particles_allocate, &RendererParticlesStorage::particles_initialize);
}

void RenderingServerDefault::particles_set_mode(RID p_particles, ParticlesMode p_mode) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_mode, p_particles, p_mode);
}

void RenderingServerDefault::particles_set_emitting(RID p_particles, bool p_emitting) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_emitting, p_particles, p_emitting);
}

bool RenderingServerDefault::particles_get_emitting(RID p_particles) {
	return _call_sync<bool>(__func__, __LINE__, RSG::particles_storage, &RendererParticlesStorage::particles_get_emitting, p_particles);
}

void RenderingServerDefault::particles_set_amount(RID p_particles, int p_amount) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_amount, p_particles, p_amount);
}

void RenderingServerDefault::particles_set_amount_ratio(RID p_particles, float p_ratio) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_amount_ratio, p_particles, p_ratio);
}

void RenderingServerDefault::particles_set_lifetime(RID p_particles, double p_lifetime) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_lifetime, p_particles, p_lifetime);
}

void RenderingServerDefault::particles_set_one_shot(RID p_particles, bool p_one_shot) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_one_shot, p_particles, p_one_shot);
}

void RenderingServerDefault::particles_set_pre_process_time(RID p_particles, double p_time) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_pre_process_time, p_particles, p_time);
}

void RenderingServerDefault::particles_request_process_time(RID p_particles, float p_time) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_request_process_time, p_particles, p_time);
}

void RenderingServerDefault::particles_set_explosiveness_ratio(RID p_particles, float p_ratio) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_explosiveness_ratio, p_particles, p_ratio);
}

void RenderingServerDefault::particles_set_randomness_ratio(RID p_particles, float p_ratio) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_randomness_ratio, p_particles, p_ratio);
}

void RenderingServerDefault::particles_set_interp_to_end(RID p_particles, float p_factor) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_interp_to_end, p_particles, p_factor);
}

void RenderingServerDefault::particles_set_emitter_velocity(RID p_particles, const Vector3 &p_velocity) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_emitter_velocity, p_particles, p_velocity);
}

void RenderingServerDefault::particles_set_custom_aabb(RID p_particles, const AABB &p_aabb) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_custom_aabb, p_particles, p_aabb);
}

void RenderingServerDefault::particles_set_speed_scale(RID p_particles, double p_scale) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_speed_scale, p_particles, p_scale);
}

void RenderingServerDefault::particles_set_use_local_coordinates(RID p_particles, bool p_enable) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_use_local_coordinates, p_particles, p_enable);
}

void RenderingServerDefault::particles_set_process_material(RID p_particles, RID p_material) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_process_material, p_particles, p_material);
}

void RenderingServerDefault::particles_set_fixed_fps(RID p_particles, int p_fps) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_fixed_fps, p_particles, p_fps);
}

void RenderingServerDefault::particles_set_interpolate(RID p_particles, bool p_enable) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_interpolate, p_particles, p_enable);
}

void RenderingServerDefault::particles_set_fractional_delta(RID p_particles, bool p_enable) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_fractional_delta, p_particles, p_enable);
}

void RenderingServerDefault::particles_set_collision_base_size(RID p_particles, float p_size) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_collision_base_size, p_particles, p_size);
}

void RenderingServerDefault::particles_set_transform_align(RID p_particles, ParticlesTransformAlign p_align) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_transform_align, p_particles, p_align);
}

void RenderingServerDefault::particles_set_trails(RID p_particles, bool p_enable, float p_length_sec) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_trails, p_particles, p_enable, p_length_sec);
}

bool RenderingServerDefault::particles_is_inactive(RID p_particles) {
	return _call_sync<bool>(__func__, __LINE__, RSG::particles_storage, &RendererParticlesStorage::particles_is_inactive, p_particles);
}

void RenderingServerDefault::particles_request_process(RID p_particles) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_request_process, p_particles);
}

void RenderingServerDefault::particles_restart(RID p_particles) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_restart, p_particles);
}

void RenderingServerDefault::particles_set_subemitter(RID p_particles, RID p_subemitter_particles) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_subemitter, p_particles, p_subemitter_particles);
}

void RenderingServerDefault::particles_emit(RID p_particles, const Transform3D &p_transform, const Vector3 &p_velocity, const Color &p_color, const Color &p_custom, uint32_t p_emit_flags) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_emit, p_particles, p_transform, p_velocity, p_color, p_custom, p_emit_flags);
}

void RenderingServerDefault::particles_set_draw_order(RID p_particles, ParticlesDrawOrder p_order) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_draw_order, p_particles, p_order);
}

void RenderingServerDefault::particles_set_draw_passes(RID p_particles, int p_count) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_draw_passes, p_particles, p_count);
}

void RenderingServerDefault::particles_set_draw_pass_mesh(RID p_particles, int p_pass, RID p_mesh) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_draw_pass_mesh, p_particles, p_pass, p_mesh);
}

AABB RenderingServerDefault::particles_get_current_aabb(RID p_particles) {
	return _call_sync<AABB>(__func__, __LINE__, RSG::particles_storage, &RendererParticlesStorage::particles_get_current_aabb, p_particles);
}

void RenderingServerDefault::particles_set_emission_transform(RID p_particles, const Transform3D &p_transform) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_emission_transform, p_particles, p_transform);
}

RID RenderingServerDefault::particles_collision_create() {
	return _create(RSG::particles_storage, &RendererParticlesStorage::particles_collision_allocate, &RendererParticlesStorage::particles_collision_initialize);
}

void RenderingServerDefault::particles_collision_set_collision_type(RID p_particles_collision, ParticlesCollisionType p_type) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_collision_type, p_particles_collision, p_type);
}

void RenderingServerDefault::particles_collision_set_cull_mask(RID p_particles_collision, uint32_t p_mask) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_cull_mask, p_particles_collision, p_mask);
}

void RenderingServerDefault::particles_collision_set_sphere_radius(RID p_particles_collision, float p_radius) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_sphere_radius, p_particles_collision, p_radius);
}

void RenderingServerDefault::particles_collision_set_box_extents(RID p_particles_collision, const Vector3 &p_extents) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_box_extents, p_particles_collision, p_extents);
}

void RenderingServerDefault::particles_collision_set_attractor_strength(RID p_particles_collision, float p_strength) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_attractor_strength, p_particles_collision, p_strength);
}

void RenderingServerDefault::particles_collision_set_attractor_directionality(RID p_particles_collision, float p_amount) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_attractor_directionality, p_particles_collision, p_amount);
}

void RenderingServerDefault::particles_collision_set_attractor_attenuation(RID p_particles_collision, float p_curve) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_attractor_attenuation, p_particles_collision, p_curve);
}

void RenderingServerDefault::particles_collision_set_field_texture(RID p_particles_collision, RID p_texture) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_field_texture, p_particles_collision, p_texture);
}

void RenderingServerDefault::particles_collision_height_field_update(RID p_particles_collision) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_height_field_update, p_particles_collision);
}

void RenderingServerDefault::particles_collision_set_height_field_resolution(RID p_particles_collision, ParticlesCollisionHeightfieldResolution p_resolution) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_height_field_resolution, p_particles_collision, p_resolution);
}

void RenderingServerDefault::particles_collision_set_height_field_mask(RID p_particles_collision, uint32_t p_mask) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_collision_set_height_field_mask, p_particles_collision, p_mask);
}

RID RenderingServerDefault::fog_volume_create() {
	return _create(RSG::fog, &RendererFog::fog_volume_allocate, &RendererFog::fog_volume_initialize);
}

void RenderingServerDefault::fog_volume_set_shape(RID p_fog_volume, FogVolumeShape p_shape) {
	_call_queued(RSG::fog, &RendererFog::fog_volume_set_shape, p_fog_volume, p_shape);
}

void RenderingServerDefault::fog_volume_set_size(RID p_fog_volume, const Vector3 &p_size) {
	_call_queued(RSG::fog, &RendererFog::fog_volume_set_size, p_fog_volume, p_size);
}

void RenderingServerDefault::fog_volume_set_material(RID p_fog_volume, RID p_material) {
	_call_queued(RSG::fog, &RendererFog::fog_volume_set_material, p_fog_volume, p_material);
}

RID RenderingServerDefault::visibility_notifier_create() {
	return _create(RSG::utilities, &RendererUtilities::visibility_notifier_allocate, &RendererUtilities::visibility_notifier_initialize);
}

void RenderingServerDefault::visibility_notifier_set_aabb(RID p_notifier, const AABB &p_aabb) {
	_call_queued(RSG::utilities, &RendererUtilities::visibility_notifier_set_aabb, p_notifier, p_aabb);
}

void RenderingServerDefault::visibility_notifier_set_callbacks(RID p_notifier, const Callable &p_enter_callable, const Callable &p_exit_callable) {
	_call_queued(RSG::utilities, &RendererUtilities::visibility_notifier_set_callbacks, p_notifier, p_enter_callable, p_exit_callable);
}

RID RenderingServerDefault::canvas_texture_create() {
	return _create(RSG::texture_storage, &RendererTextureStorage::canvas_texture_allocate, &RendererTextureStorage::canvas_texture_initialize);
}

void RenderingServerDefault::canvas_texture_set_channel(RID p_canvas_texture, CanvasTextureChannel p_channel, RID p_texture) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::canvas_texture_set_channel, p_canvas_texture, p_channel, p_texture);
}

void RenderingServerDefault::canvas_texture_set_shading_parameters(RID p_canvas_texture, const Color &p_base_color, float p_shininess) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::canvas_texture_set_shading_parameters, p_canvas_texture, p_base_color, p_shininess);
}

void RenderingServerDefault::canvas_texture_set_texture_filter(RID p_canvas_texture, CanvasItemTextureFilter p_filter) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::canvas_texture_set_texture_filter, p_canvas_texture, p_filter);
}

void RenderingServerDefault::canvas_texture_set_texture_repeat(RID p_canvas_texture, CanvasItemTextureRepeat p_repeat) {
	_call_queued(RSG::texture_storage, &RendererTextureStorage::canvas_texture_set_texture_repeat, p_canvas_texture, p_repeat);
}

void RenderingServerDefault::global_shader_parameter_add(const StringName &p_name, GlobalShaderParameterType p_type, const Variant &p_default_value) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_add, p_name, p_type, p_default_value);
}

void RenderingServerDefault::global_shader_parameter_remove(const StringName &p_name) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_remove, p_name);
}

void RenderingServerDefault::global_shader_parameter_set(const StringName &p_name, const Variant &p_value) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_set, p_name, p_value);
}

void RenderingServerDefault::global_shader_parameter_set_override(const StringName &p_name, const Variant &p_value) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_set_override, p_name, p_value);
}

Variant RenderingServerDefault::global_shader_parameter_get(const StringName &p_name) const {
	return _call_sync<Variant>(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_get, p_name);
}

RenderingServer::GlobalShaderParameterType RenderingServerDefault::global_shader_parameter_get_type(const StringName &p_name) const {
	return _call_sync<GlobalShaderParameterType>(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_get_type, p_name);
}

void RenderingServerDefault::particles_set_trail_bind_poses(RID p_particles, const Vector<Transform3D> &p_bind_poses) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_trail_bind_poses, p_particles, p_bind_poses);
}

Vector<StringName> RenderingServerDefault::global_shader_parameter_get_list() const {
	return _call_sync<Vector<StringName>>(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::global_shader_parameter_get_list);
}

void RenderingServerDefault::global_shader_parameters_load_settings(bool p_load_textures) {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::global_shader_parameters_load_settings, p_load_textures);
}

void RenderingServerDefault::global_shader_parameters_clear() {
	_call_queued(RSG::material_storage, &RendererMaterialStorage::global_shader_parameters_clear);
}

void RenderingServerDefault::get_shader_parameter_list(RID p_rid, List<PropertyInfo> *p_param_list) const {
	_call_sync_list(__func__, __LINE__, RSG::material_storage, &RendererMaterialStorage::get_shader_parameter_list, p_rid, p_param_list);
}

void RenderingServerDefault::particles_set_seed(RID p_particles, uint32_t p_seed) {
	_call_queued(RSG::particles_storage, &RendererParticlesStorage::particles_set_seed, p_particles, p_seed);
}

void RenderingServerDefault::sdfgi_reset() {
	_call_queued(RSG::gi, &RendererGI::sdfgi_reset);
}

RID RenderingServerDefault::shadow_atlas_create() {
	return _call_sync<RID>(__func__, __LINE__, RSG::light_storage, &RendererLightStorage::shadow_atlas_create);
}

void RenderingServerDefault::shadow_atlas_set_size(RID p_atlas, int p_size, bool p_use_16_bits) {
	_call_queued(RSG::light_storage, &RendererLightStorage::shadow_atlas_set_size, p_atlas, p_size, p_use_16_bits);
}

void RenderingServerDefault::shadow_atlas_set_quadrant_subdivision(RID p_atlas, int p_quadrant, int p_subdivision) {
	_call_queued(RSG::light_storage, &RendererLightStorage::shadow_atlas_set_quadrant_subdivision, p_atlas, p_quadrant, p_subdivision);
}

AABB RenderingServerDefault::voxel_gi_get_bounds(RID p_voxel_gi) const {
	return _call_sync<AABB>(__func__, __LINE__, RSG::gi, &RendererGI::voxel_gi_get_bounds, p_voxel_gi);
}
