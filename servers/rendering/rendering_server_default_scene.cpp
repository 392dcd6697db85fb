#include "servers/rendering/rendering_server_default.h"

#include "servers/rendering/rendering_method.h"
#include "servers/rendering/storage/camera_attributes_storage.h"

// Cameras, skies, compositors, environments, camera attributes, scenarios and instances.

void RenderingServerDefault::material_set_use_debanding(bool p_enable) {
	_call_queued(RSG::scene, &RenderingMethod::material_set_use_debanding, p_enable);
}

void RenderingServerDefault::light_projectors_set_filter(LightProjectorFilter p_filter) {
	_call_queued(RSG::scene, &RenderingMethod::light_projectors_set_filter, p_filter);
}

void RenderingServerDefault::lightmaps_set_bicubic_filter(bool p_enable) {
	_call_queued(RSG::scene, &RenderingMethod::lightmaps_set_bicubic_filter, p_enable);
}

void RenderingServerDefault::positional_soft_shadow_filter_set_quality(ShadowQuality p_quality) {
	_call_queued(RSG::scene, &RenderingMethod::positional_soft_shadow_filter_set_quality, p_quality);
}

void RenderingServerDefault::directional_soft_shadow_filter_set_quality(ShadowQuality p_quality) {
	_call_queued(RSG::scene, &RenderingMethod::directional_soft_shadow_filter_set_quality, p_quality);
}

void RenderingServerDefault::decals_set_filter(DecalFilter p_filter) {
	_call_queued(RSG::scene, &RenderingMethod::decals_set_filter, p_filter);
}

void RenderingServerDefault::voxel_gi_set_quality(VoxelGIQuality p_quality) {
	_call_queued(RSG::scene, &RenderingMethod::voxel_gi_set_quality, p_quality);
}

RID RenderingServerDefault::occluder_create() {
	return _create(RSG::scene, &RenderingMethod::occluder_allocate, &RenderingMethod::occluder_initialize);
}

void RenderingServerDefault::occluder_set_mesh(RID p_occluder, const PackedVector3Array &p_vertices, const PackedInt32Array &p_indices) {
	_call_queued(RSG::scene, &RenderingMethod::occluder_set_mesh, p_occluder, p_vertices, p_indices);
}

RID RenderingServerDefault::camera_create() {
	return _create(RSG::scene, &RenderingMethod::camera_allocate, &RenderingMethod::camera_initialize);
}

void RenderingServerDefault::camera_set_perspective(RID p_camera, float p_fovy_degrees, float p_z_near, float p_z_far) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_perspective, p_camera, p_fovy_degrees, p_z_near, p_z_far);
}

void RenderingServerDefault::camera_set_orthogonal(RID p_camera, float p_size, float p_z_near, float p_z_far) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_orthogonal, p_camera, p_size, p_z_near, p_z_far);
}

void RenderingServerDefault::camera_set_frustum(RID p_camera, float p_size, const Vector2 &p_offset, float p_z_near, float p_z_far) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_frustum, p_camera, p_size, p_offset, p_z_near, p_z_far);
}

void RenderingServerDefault::camera_set_transform(RID p_camera, const Transform3D &p_transform) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_transform, p_camera, p_transform);
}

void RenderingServerDefault::camera_set_cull_mask(RID p_camera, uint32_t p_layers) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_cull_mask, p_camera, p_layers);
}

void RenderingServerDefault::camera_set_environment(RID p_camera, RID p_env) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_environment, p_camera, p_env);
}

void RenderingServerDefault::camera_set_camera_attributes(RID p_camera, RID p_effects) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_camera_attributes, p_camera, p_effects);
}

void RenderingServerDefault::camera_set_compositor(RID p_camera, RID p_compositor) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_compositor, p_camera, p_compositor);
}

void RenderingServerDefault::camera_set_use_vertical_aspect(RID p_camera, bool p_enable) {
	_call_queued(RSG::scene, &RenderingMethod::camera_set_use_vertical_aspect, p_camera, p_enable);
}

RID RenderingServerDefault::sky_create() {
	return _create(RSG::scene, &RenderingMethod::sky_allocate, &RenderingMethod::sky_initialize);
}

void RenderingServerDefault::sky_set_radiance_size(RID p_sky, int p_radiance_size) {
	_call_queued(RSG::scene, &RenderingMethod::sky_set_radiance_size, p_sky, p_radiance_size);
}

void RenderingServerDefault::sky_set_mode(RID p_sky, SkyMode p_mode) {
	_call_queued(RSG::scene, &RenderingMethod::sky_set_mode, p_sky, p_mode);
}

void RenderingServerDefault::sky_set_material(RID p_sky, RID p_material) {
	_call_queued(RSG::scene, &RenderingMethod::sky_set_material, p_sky, p_material);
}

Ref<Image> RenderingServerDefault::sky_bake_panorama(RID p_sky, float p_energy, bool p_bake_irradiance, const Vector2i &p_size) {
	return _call_sync<Ref<Image>>(__func__, __LINE__, RSG::scene, &RenderingMethod::sky_bake_panorama, p_sky, p_energy, p_bake_irradiance, p_size);
}

RID RenderingServerDefault::compositor_effect_create() {
	return _create(RSG::scene, &RenderingMethod::compositor_effect_allocate, &RenderingMethod::compositor_effect_initialize);
}

void RenderingServerDefault::compositor_effect_set_enabled(RID p_effect, bool p_enabled) {
	_call_queued(RSG::scene, &RenderingMethod::compositor_effect_set_enabled, p_effect, p_enabled);
}

void RenderingServerDefault::compositor_effect_set_callback(RID p_effect, CompositorEffectCallbackType p_callback_type, const Callable &p_callback) {
	_call_queued(RSG::scene, &RenderingMethod::compositor_effect_set_callback, p_effect, p_callback_type, p_callback);
}

void RenderingServerDefault::compositor_effect_set_flag(RID p_effect, CompositorEffectFlags p_flag, bool p_set) {
	_call_queued(RSG::scene, &RenderingMethod::compositor_effect_set_flag, p_effect, p_flag, p_set);
}

RID RenderingServerDefault::compositor_create() {
	return _create(RSG::scene, &RenderingMethod::compositor_allocate, &RenderingMethod::compositor_initialize);
}

void RenderingServerDefault::compositor_set_compositor_effects(RID p_compositor, const TypedArray<RID> &p_effects) {
	_call_queued(RSG::scene, &RenderingMethod::compositor_set_compositor_effects, p_compositor, p_effects);
}

RID RenderingServerDefault::environment_create() {
	return _create(RSG::scene, &RenderingMethod::environment_allocate, &RenderingMethod::environment_initialize);
}

void RenderingServerDefault::environment_set_background(RID p_env, EnvironmentBG p_bg) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_background, p_env, p_bg);
}

void RenderingServerDefault::environment_set_sky(RID p_env, RID p_sky) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_sky, p_env, p_sky);
}

void RenderingServerDefault::environment_set_sky_custom_fov(RID p_env, float p_scale) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_sky_custom_fov, p_env, p_scale);
}

void RenderingServerDefault::environment_set_sky_orientation(RID p_env, const Basis &p_orientation) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_sky_orientation, p_env, p_orientation);
}

void RenderingServerDefault::environment_set_bg_color(RID p_env, const Color &p_color) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_bg_color, p_env, p_color);
}

void RenderingServerDefault::environment_set_bg_energy(RID p_env, float p_multiplier, float p_exposure_value) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_bg_energy, p_env, p_multiplier, p_exposure_value);
}

void RenderingServerDefault::environment_set_canvas_max_layer(RID p_env, int p_max_layer) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_canvas_max_layer, p_env, p_max_layer);
}

void RenderingServerDefault::environment_set_ambient_light(RID p_env, const Color &p_color, EnvironmentAmbientSource p_ambient, float p_energy, float p_sky_contribution, EnvironmentReflectionSource p_reflection_source) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_ambient_light, p_env, p_color, p_ambient, p_energy, p_sky_contribution, p_reflection_source);
}

void RenderingServerDefault::environment_set_glow(RID p_env, bool p_enable, const PackedFloat32Array &p_levels, float p_intensity, float p_strength, float p_mix, float p_bloom_threshold, EnvironmentGlowBlendMode p_blend_mode, float p_hdr_bleed_threshold, float p_hdr_bleed_scale, float p_hdr_luminance_cap, float p_glow_map_strength, RID p_glow_map) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_glow, p_env, p_enable, p_levels, p_intensity, p_strength, p_mix, p_bloom_threshold, p_blend_mode, p_hdr_bleed_threshold, p_hdr_bleed_scale, p_hdr_luminance_cap, p_glow_map_strength, p_glow_map);
}

void RenderingServerDefault::environment_set_tonemap(RID p_env, EnvironmentToneMapper p_tone_mapper, float p_exposure, float p_white) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_tonemap, p_env, p_tone_mapper, p_exposure, p_white);
}

void RenderingServerDefault::environment_set_tonemap_agx_contrast(RID p_env, float p_agx_contrast) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_tonemap_agx_contrast, p_env, p_agx_contrast);
}

void RenderingServerDefault::environment_set_adjustment(RID p_env, bool p_enable, float p_brightness, float p_contrast, float p_saturation, bool p_use_1d_color_correction, RID p_color_correction) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_adjustment, p_env, p_enable, p_brightness, p_contrast, p_saturation, p_use_1d_color_correction, p_color_correction);
}

void RenderingServerDefault::environment_set_ssr(RID p_env, bool p_enable, int p_max_steps, float p_fade_in, float p_fade_out, float p_depth_tolerance) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_ssr, p_env, p_enable, p_max_steps, p_fade_in, p_fade_out, p_depth_tolerance);
}

void RenderingServerDefault::environment_set_ssao(RID p_env, bool p_enable, float p_radius, float p_intensity, float p_power, float p_detail, float p_horizon, float p_sharpness, float p_light_affect, float p_ao_channel_affect) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_ssao, p_env, p_enable, p_radius, p_intensity, p_power, p_detail, p_horizon, p_sharpness, p_light_affect, p_ao_channel_affect);
}

void RenderingServerDefault::environment_set_fog(RID p_env, bool p_enable, const Color &p_light_color, float p_light_energy, float p_sun_scatter, float p_density, float p_height, float p_height_density, float p_aerial_perspective, float p_sky_affect, EnvironmentFogMode p_fog_mode) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_fog, p_env, p_enable, p_light_color, p_light_energy, p_sun_scatter, p_density, p_height, p_height_density, p_aerial_perspective, p_sky_affect, p_fog_mode);
}

void RenderingServerDefault::environment_set_fog_depth(RID p_env, float p_curve, float p_begin, float p_end) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_fog_depth, p_env, p_curve, p_begin, p_end);
}

void RenderingServerDefault::environment_set_sdfgi(RID p_env, bool p_enable, int p_cascades, float p_min_cell_size, EnvironmentSDFGIYScale p_y_scale, bool p_use_occlusion, float p_bounce_feedback, bool p_read_sky, float p_energy, float p_normal_bias, float p_probe_bias) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_sdfgi, p_env, p_enable, p_cascades, p_min_cell_size, p_y_scale, p_use_occlusion, p_bounce_feedback, p_read_sky, p_energy, p_normal_bias, p_probe_bias);
}

void RenderingServerDefault::environment_set_volumetric_fog(RID p_env, bool p_enable, float p_density, const Color &p_albedo, const Color &p_emission, float p_emission_energy, float p_anisotropy, float p_length, float p_p_detail_spread, float p_gi_inject, bool p_temporal_reprojection, float p_temporal_reprojection_amount, float p_ambient_inject, float p_sky_affect) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_volumetric_fog, p_env, p_enable, p_density, p_albedo, p_emission, p_emission_energy, p_anisotropy, p_length, p_p_detail_spread, p_gi_inject, p_temporal_reprojection, p_temporal_reprojection_amount, p_ambient_inject, p_sky_affect);
}

void RenderingServerDefault::environment_glow_set_use_bicubic_upscale(bool p_enable) {
	_call_queued(RSG::scene, &RenderingMethod::environment_glow_set_use_bicubic_upscale, p_enable);
}

void RenderingServerDefault::environment_set_ssr_half_size(bool p_half_size) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_ssr_half_size, p_half_size);
}

void RenderingServerDefault::environment_set_ssr_roughness_quality(EnvironmentSSRRoughnessQuality p_quality) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_ssr_roughness_quality, p_quality);
}

void RenderingServerDefault::environment_set_ssao_quality(EnvironmentSSAOQuality p_quality, bool p_half_size, float p_adaptive_target, int p_blur_passes, float p_fadeout_from, float p_fadeout_to) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_ssao_quality, p_quality, p_half_size, p_adaptive_target, p_blur_passes, p_fadeout_from, p_fadeout_to);
}

void RenderingServerDefault::environment_set_ssil_quality(EnvironmentSSILQuality p_quality, bool p_half_size, float p_adaptive_target, int p_blur_passes, float p_fadeout_from, float p_fadeout_to) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_ssil_quality, p_quality, p_half_size, p_adaptive_target, p_blur_passes, p_fadeout_from, p_fadeout_to);
}

void RenderingServerDefault::environment_set_sdfgi_ray_count(EnvironmentSDFGIRayCount p_ray_count) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_sdfgi_ray_count, p_ray_count);
}

void RenderingServerDefault::environment_set_sdfgi_frames_to_converge(EnvironmentSDFGIFramesToConverge p_frames) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_sdfgi_frames_to_converge, p_frames);
}

void RenderingServerDefault::environment_set_sdfgi_frames_to_update_light(EnvironmentSDFGIFramesToUpdateLight p_frames) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_sdfgi_frames_to_update_light, p_frames);
}

void RenderingServerDefault::environment_set_volumetric_fog_volume_size(int p_size, int p_depth) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_volumetric_fog_volume_size, p_size, p_depth);
}

void RenderingServerDefault::environment_set_volumetric_fog_filter_active(bool p_active) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_volumetric_fog_filter_active, p_active);
}

Ref<Image> RenderingServerDefault::environment_bake_panorama(RID p_environment, bool p_bake_irradiance, const Vector2i &p_size) {
	return _call_sync<Ref<Image>>(__func__, __LINE__, RSG::scene, &RenderingMethod::environment_bake_panorama, p_environment, p_bake_irradiance, p_size);
}

void RenderingServerDefault::screen_space_roughness_limiter_set_active(bool p_enable, float p_amount, float p_limit) {
	_call_queued(RSG::scene, &RenderingMethod::screen_space_roughness_limiter_set_active, p_enable, p_amount, p_limit);
}

void RenderingServerDefault::sub_surface_scattering_set_quality(SubSurfaceScatteringQuality p_quality) {
	_call_queued(RSG::scene, &RenderingMethod::sub_surface_scattering_set_quality, p_quality);
}

void RenderingServerDefault::sub_surface_scattering_set_scale(float p_scale, float p_depth_scale) {
	_call_queued(RSG::scene, &RenderingMethod::sub_surface_scattering_set_scale, p_scale, p_depth_scale);
}

RID RenderingServerDefault::camera_attributes_create() {
	return _create(RSG::camera_attributes, &RendererCameraAttributes::camera_attributes_allocate, &RendererCameraAttributes::camera_attributes_initialize);
}

void RenderingServerDefault::camera_attributes_set_dof_blur_quality(DOFBlurQuality p_quality, bool p_use_jitter) {
	_call_queued(RSG::camera_attributes, &RendererCameraAttributes::camera_attributes_set_dof_blur_quality, p_quality, p_use_jitter);
}

void RenderingServerDefault::camera_attributes_set_dof_blur_bokeh_shape(DOFBokehShape p_shape) {
	_call_queued(RSG::camera_attributes, &RendererCameraAttributes::camera_attributes_set_dof_blur_bokeh_shape, p_shape);
}

void RenderingServerDefault::camera_attributes_set_dof_blur(RID p_camera_attributes, bool p_far_enable, float p_far_distance, float p_far_transition, bool p_near_enable, float p_near_distance, float p_near_transition, float p_amount) {
	_call_queued(RSG::camera_attributes, &RendererCameraAttributes::camera_attributes_set_dof_blur, p_camera_attributes, p_far_enable, p_far_distance, p_far_transition, p_near_enable, p_near_distance, p_near_transition, p_amount);
}

void RenderingServerDefault::camera_attributes_set_exposure(RID p_camera_attributes, float p_multiplier, float p_normalization) {
	_call_queued(RSG::camera_attributes, &RendererCameraAttributes::camera_attributes_set_exposure, p_camera_attributes, p_multiplier, p_normalization);
}

void RenderingServerDefault::camera_attributes_set_auto_exposure(RID p_camera_attributes, bool p_enable, float p_min_sensitivity, float p_max_sensitivity, float p_speed, float p_scale) {
	_call_queued(RSG::camera_attributes, &RendererCameraAttributes::camera_attributes_set_auto_exposure, p_camera_attributes, p_enable, p_min_sensitivity, p_max_sensitivity, p_speed, p_scale);
}

RID RenderingServerDefault::scenario_create() {
	return _create(RSG::scene, &RenderingMethod::scenario_allocate, &RenderingMethod::scenario_initialize);
}

void RenderingServerDefault::scenario_set_environment(RID p_scenario, RID p_environment) {
	_call_queued(RSG::scene, &RenderingMethod::scenario_set_environment, p_scenario, p_environment);
}

void RenderingServerDefault::scenario_set_fallback_environment(RID p_scenario, RID p_environment) {
	_call_queued(RSG::scene, &RenderingMethod::scenario_set_fallback_environment, p_scenario, p_environment);
}

void RenderingServerDefault::scenario_set_camera_attributes(RID p_scenario, RID p_effects) {
	_call_queued(RSG::scene, &RenderingMethod::scenario_set_camera_attributes, p_scenario, p_effects);
}

void RenderingServerDefault::scenario_set_compositor(RID p_scenario, RID p_compositor) {
	_call_queued(RSG::scene, &RenderingMethod::scenario_set_compositor, p_scenario, p_compositor);
}

RID RenderingServerDefault::instance_create() {
	return _create(RSG::scene, &RenderingMethod::instance_allocate, &RenderingMethod::instance_initialize);
}

void RenderingServerDefault::instance_set_base(RID p_instance, RID p_base) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_base, p_instance, p_base);
}

void RenderingServerDefault::instance_set_scenario(RID p_instance, RID p_scenario) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_scenario, p_instance, p_scenario);
}

void RenderingServerDefault::instance_set_layer_mask(RID p_instance, uint32_t p_mask) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_layer_mask, p_instance, p_mask);
}

void RenderingServerDefault::instance_set_pivot_data(RID p_instance, float p_sorting_offset, bool p_use_aabb_center) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_pivot_data, p_instance, p_sorting_offset, p_use_aabb_center);
}

void RenderingServerDefault::instance_set_transform(RID p_instance, const Transform3D &p_transform) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_transform, p_instance, p_transform);
}

void RenderingServerDefault::instance_attach_object_instance_id(RID p_instance, ObjectID p_id) {
	_call_queued(RSG::scene, &RenderingMethod::instance_attach_object_instance_id, p_instance, p_id);
}

void RenderingServerDefault::instance_set_blend_shape_weight(RID p_instance, int p_shape, float p_weight) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_blend_shape_weight, p_instance, p_shape, p_weight);
}

void RenderingServerDefault::instance_set_surface_override_material(RID p_instance, int p_surface, RID p_material) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_surface_override_material, p_instance, p_surface, p_material);
}

void RenderingServerDefault::instance_set_visible(RID p_instance, bool p_visible) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_visible, p_instance, p_visible);
}

void RenderingServerDefault::instance_geometry_set_transparency(RID p_instance, float p_transparency) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_transparency, p_instance, p_transparency);
}

void RenderingServerDefault::instance_teleport(RID p_instance) {
	_call_queued(RSG::scene, &RenderingMethod::instance_teleport, p_instance);
}

void RenderingServerDefault::instance_set_custom_aabb(RID p_instance, const AABB &p_aabb) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_custom_aabb, p_instance, p_aabb);
}

void RenderingServerDefault::instance_attach_skeleton(RID p_instance, RID p_skeleton) {
	_call_queued(RSG::scene, &RenderingMethod::instance_attach_skeleton, p_instance, p_skeleton);
}

void RenderingServerDefault::instance_set_extra_visibility_margin(RID p_instance, float p_margin) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_extra_visibility_margin, p_instance, p_margin);
}

void RenderingServerDefault::instance_set_visibility_parent(RID p_instance, RID p_parent) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_visibility_parent, p_instance, p_parent);
}

void RenderingServerDefault::instance_set_ignore_culling(RID p_instance, bool p_enabled) {
	_call_queued(RSG::scene, &RenderingMethod::instance_set_ignore_culling, p_instance, p_enabled);
}

void RenderingServerDefault::instance_geometry_set_flag(RID p_instance, InstanceFlags p_flag, bool p_enabled) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_flag, p_instance, p_flag, p_enabled);
}

void RenderingServerDefault::instance_geometry_set_cast_shadows_setting(RID p_instance, ShadowCastingSetting p_shadow_casting_setting) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_cast_shadows_setting, p_instance, p_shadow_casting_setting);
}

void RenderingServerDefault::instance_geometry_set_material_override(RID p_instance, RID p_material) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_material_override, p_instance, p_material);
}

void RenderingServerDefault::instance_geometry_set_material_overlay(RID p_instance, RID p_material) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_material_overlay, p_instance, p_material);
}

void RenderingServerDefault::instance_geometry_set_visibility_range(RID p_instance, float p_min, float p_max, float p_min_margin, float p_max_margin, VisibilityRangeFadeMode p_fade_mode) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_visibility_range, p_instance, p_min, p_max, p_min_margin, p_max_margin, p_fade_mode);
}

void RenderingServerDefault::instance_geometry_set_lightmap(RID p_instance, RID p_lightmap, const Rect2 &p_lightmap_uv_scale, int p_lightmap_slice) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_lightmap, p_instance, p_lightmap, p_lightmap_uv_scale, p_lightmap_slice);
}

void RenderingServerDefault::instance_geometry_set_lod_bias(RID p_instance, float p_lod_bias) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_lod_bias, p_instance, p_lod_bias);
}

void RenderingServerDefault::instance_geometry_set_shader_parameter(RID p_instance, const StringName &p_parameter, const Variant &p_value) {
	_call_queued(RSG::scene, &RenderingMethod::instance_geometry_set_shader_parameter, p_instance, p_parameter, p_value);
}

Variant RenderingServerDefault::instance_geometry_get_shader_parameter(RID p_instance, const StringName &p_parameter) const {
	return _call_sync<Variant>(__func__, __LINE__, RSG::scene, &RenderingMethod::instance_geometry_get_shader_parameter, p_instance, p_parameter);
}

Variant RenderingServerDefault::instance_geometry_get_shader_parameter_default_value(RID p_instance, const StringName &p_parameter) const {
	return _call_sync<Variant>(__func__, __LINE__, RSG::scene, &RenderingMethod::instance_geometry_get_shader_parameter_default_value, p_instance, p_parameter);
}

TypedArray<Image> RenderingServerDefault::bake_render_uv2(RID p_base, const TypedArray<RID> &p_material_overrides, const Vector2i &p_image_size) {
	return _call_sync<TypedArray<Image>>(__func__, __LINE__, RSG::scene, &RenderingMethod::bake_render_uv2, p_base, p_material_overrides, p_image_size);
}

void RenderingServerDefault::environment_set_camera_feed_id(RID p_env, int p_camera_feed_id) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_camera_feed_id, p_env, p_camera_feed_id);
}

Vector<ObjectID> RenderingServerDefault::instances_cull_aabb(const AABB &p_aabb, RID p_scenario) const {
	return _call_sync<Vector<ObjectID>>(__func__, __LINE__, RSG::scene, &RenderingMethod::instances_cull_aabb, p_aabb, p_scenario);
}

Vector<ObjectID> RenderingServerDefault::instances_cull_ray(const Vector3 &p_from, const Vector3 &p_to, RID p_scenario) const {
	return _call_sync<Vector<ObjectID>>(__func__, __LINE__, RSG::scene, &RenderingMethod::instances_cull_ray, p_from, p_to, p_scenario);
}

Vector<ObjectID> RenderingServerDefault::instances_cull_convex(const Vector<Plane> &p_convex, RID p_scenario) const {
	return _call_sync<Vector<ObjectID>>(__func__, __LINE__, RSG::scene, &RenderingMethod::instances_cull_convex, p_convex, p_scenario);
}

void RenderingServerDefault::instance_geometry_get_shader_parameter_list(RID p_rid, List<PropertyInfo> *p_parameters) const {
	_call_sync_list(__func__, __LINE__, RSG::scene, &RenderingMethod::instance_geometry_get_shader_parameter_list, p_rid, p_parameters);
}

void RenderingServerDefault::environment_set_ssil(RID p_env, bool p_enable, float p_radius, float p_intensity, float p_sharpness, float p_normal_rejection) {
	_call_queued(RSG::scene, &RenderingMethod::environment_set_ssil, p_env, p_enable, p_radius, p_intensity, p_sharpness, p_normal_rejection);
}
