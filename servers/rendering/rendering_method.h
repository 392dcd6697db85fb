#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

class RendererSceneRender;

// Interface of the renderer component that owns the 3D rendering method: cameras, scenarios, instances, environments; until the scene culler comes, it keeps only the ids it hands out.
// Every operation has a neutral answer of its own.
class RenderingMethod {
protected:
	struct StandIn {};
	RID_Owner<StandIn, true> stand_ins;

public:
	virtual void set_scene_render(RendererSceneRender *p_scene_render) {}
	virtual void update() {}
	virtual void render_probes() {}
	virtual void update_visibility_notifiers() {}
	virtual void tick() {}
	virtual void pre_draw(bool p_will_draw) {}
	virtual bool free(RID p_rid) {
		if (stand_ins.owns(p_rid)) {
			stand_ins.free(p_rid);
			return true;
		}
		ERR_FAIL_V_MSG(false, "Attempted to free invalid ID: " + itos(p_rid.get_id()));
	}
	virtual uint32_t get_pipeline_compilations(RS::PipelineSource p_source) { return 0; }
	virtual void set_physics_interpolation_enabled(bool p_enabled) {}
	virtual void gi_set_use_half_resolution(bool p_enable) {}
	virtual void sdfgi_set_debug_probe_select(const Vector3 &p_position, const Vector3 &p_dir) {}

	virtual void material_set_use_debanding(bool p_enable) {}
	virtual void light_projectors_set_filter(RS::LightProjectorFilter p_filter) {}
	virtual void lightmaps_set_bicubic_filter(bool p_enable) {}
	virtual void positional_soft_shadow_filter_set_quality(RS::ShadowQuality p_quality) {}
	virtual void directional_soft_shadow_filter_set_quality(RS::ShadowQuality p_quality) {}
	virtual void decals_set_filter(RS::DecalFilter p_filter) {}
	virtual void voxel_gi_set_quality(RS::VoxelGIQuality p_quality) {}
	virtual RID occluder_allocate() { return stand_ins.allocate_rid(); }
	virtual void occluder_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void occluder_set_mesh(RID p_occluder, const PackedVector3Array &p_vertices, const PackedInt32Array &p_indices) {}
	virtual RID camera_allocate() { return stand_ins.allocate_rid(); }
	virtual void camera_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void camera_set_perspective(RID p_camera, float p_fovy_degrees, float p_z_near, float p_z_far) {}
	virtual void camera_set_orthogonal(RID p_camera, float p_size, float p_z_near, float p_z_far) {}
	virtual void camera_set_frustum(RID p_camera, float p_size, const Vector2 &p_offset, float p_z_near, float p_z_far) {}
	virtual void camera_set_transform(RID p_camera, const Transform3D &p_transform) {}
	virtual void camera_set_cull_mask(RID p_camera, uint32_t p_layers) {}
	virtual void camera_set_environment(RID p_camera, RID p_env) {}
	virtual void camera_set_camera_attributes(RID p_camera, RID p_effects) {}
	virtual void camera_set_compositor(RID p_camera, RID p_compositor) {}
	virtual void camera_set_use_vertical_aspect(RID p_camera, bool p_enable) {}
	virtual RID sky_allocate() { return stand_ins.allocate_rid(); }
	virtual void sky_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void sky_set_radiance_size(RID p_sky, int p_radiance_size) {}
	virtual void sky_set_mode(RID p_sky, RS::SkyMode p_mode) {}
	virtual void sky_set_material(RID p_sky, RID p_material) {}
	virtual Ref<Image> sky_bake_panorama(RID p_sky, float p_energy, bool p_bake_irradiance, const Vector2i &p_size) { return Ref<Image>(); }
	virtual RID compositor_effect_allocate() { return stand_ins.allocate_rid(); }
	virtual void compositor_effect_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void compositor_effect_set_enabled(RID p_effect, bool p_enabled) {}
	virtual void compositor_effect_set_callback(RID p_effect, RS::CompositorEffectCallbackType p_callback_type, const Callable &p_callback) {}
	virtual void compositor_effect_set_flag(RID p_effect, RS::CompositorEffectFlags p_flag, bool p_set) {}
	virtual RID compositor_allocate() { return stand_ins.allocate_rid(); }
	virtual void compositor_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void compositor_set_compositor_effects(RID p_compositor, const TypedArray<RID> &p_effects) {}
	virtual RID environment_allocate() { return stand_ins.allocate_rid(); }
	virtual void environment_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void environment_set_background(RID p_env, RS::EnvironmentBG p_bg) {}
	virtual void environment_set_sky(RID p_env, RID p_sky) {}
	virtual void environment_set_sky_custom_fov(RID p_env, float p_scale) {}
	virtual void environment_set_sky_orientation(RID p_env, const Basis &p_orientation) {}
	virtual void environment_set_bg_color(RID p_env, const Color &p_color) {}
	virtual void environment_set_bg_energy(RID p_env, float p_multiplier, float p_exposure_value) {}
	virtual void environment_set_canvas_max_layer(RID p_env, int p_max_layer) {}
	virtual void environment_set_ambient_light(RID p_env, const Color &p_color, RS::EnvironmentAmbientSource p_ambient, float p_energy, float p_sky_contribution, RS::EnvironmentReflectionSource p_reflection_source) {}
	virtual void environment_set_glow(RID p_env, bool p_enable, const PackedFloat32Array &p_levels, float p_intensity, float p_strength, float p_mix, float p_bloom_threshold, RS::EnvironmentGlowBlendMode p_blend_mode, float p_hdr_bleed_threshold, float p_hdr_bleed_scale, float p_hdr_luminance_cap, float p_glow_map_strength, RID p_glow_map) {}
	virtual void environment_set_tonemap(RID p_env, RS::EnvironmentToneMapper p_tone_mapper, float p_exposure, float p_white) {}
	virtual void environment_set_tonemap_agx_contrast(RID p_env, float p_agx_contrast) {}
	virtual void environment_set_adjustment(RID p_env, bool p_enable, float p_brightness, float p_contrast, float p_saturation, bool p_use_1d_color_correction, RID p_color_correction) {}
	virtual void environment_set_ssr(RID p_env, bool p_enable, int p_max_steps, float p_fade_in, float p_fade_out, float p_depth_tolerance) {}
	virtual void environment_set_ssao(RID p_env, bool p_enable, float p_radius, float p_intensity, float p_power, float p_detail, float p_horizon, float p_sharpness, float p_light_affect, float p_ao_channel_affect) {}
	virtual void environment_set_fog(RID p_env, bool p_enable, const Color &p_light_color, float p_light_energy, float p_sun_scatter, float p_density, float p_height, float p_height_density, float p_aerial_perspective, float p_sky_affect, RS::EnvironmentFogMode p_fog_mode) {}
	virtual void environment_set_fog_depth(RID p_env, float p_curve, float p_begin, float p_end) {}
	virtual void environment_set_sdfgi(RID p_env, bool p_enable, int p_cascades, float p_min_cell_size, RS::EnvironmentSDFGIYScale p_y_scale, bool p_use_occlusion, float p_bounce_feedback, bool p_read_sky, float p_energy, float p_normal_bias, float p_probe_bias) {}
	virtual void environment_set_volumetric_fog(RID p_env, bool p_enable, float p_density, const Color &p_albedo, const Color &p_emission, float p_emission_energy, float p_anisotropy, float p_length, float p_p_detail_spread, float p_gi_inject, bool p_temporal_reprojection, float p_temporal_reprojection_amount, float p_ambient_inject, float p_sky_affect) {}
	virtual void environment_glow_set_use_bicubic_upscale(bool p_enable) {}
	virtual void environment_set_ssr_half_size(bool p_half_size) {}
	virtual void environment_set_ssr_roughness_quality(RS::EnvironmentSSRRoughnessQuality p_quality) {}
	virtual void environment_set_ssao_quality(RS::EnvironmentSSAOQuality p_quality, bool p_half_size, float p_adaptive_target, int p_blur_passes, float p_fadeout_from, float p_fadeout_to) {}
	virtual void environment_set_ssil_quality(RS::EnvironmentSSILQuality p_quality, bool p_half_size, float p_adaptive_target, int p_blur_passes, float p_fadeout_from, float p_fadeout_to) {}
	virtual void environment_set_sdfgi_ray_count(RS::EnvironmentSDFGIRayCount p_ray_count) {}
	virtual void environment_set_sdfgi_frames_to_converge(RS::EnvironmentSDFGIFramesToConverge p_frames) {}
	virtual void environment_set_sdfgi_frames_to_update_light(RS::EnvironmentSDFGIFramesToUpdateLight p_frames) {}
	virtual void environment_set_volumetric_fog_volume_size(int p_size, int p_depth) {}
	virtual void environment_set_volumetric_fog_filter_active(bool p_active) {}
	virtual Ref<Image> environment_bake_panorama(RID p_environment, bool p_bake_irradiance, const Vector2i &p_size) { return Ref<Image>(); }
	virtual void screen_space_roughness_limiter_set_active(bool p_enable, float p_amount, float p_limit) {}
	virtual void sub_surface_scattering_set_quality(RS::SubSurfaceScatteringQuality p_quality) {}
	virtual void sub_surface_scattering_set_scale(float p_scale, float p_depth_scale) {}
	virtual RID scenario_allocate() { return stand_ins.allocate_rid(); }
	virtual void scenario_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void scenario_set_environment(RID p_scenario, RID p_environment) {}
	virtual void scenario_set_fallback_environment(RID p_scenario, RID p_environment) {}
	virtual void scenario_set_camera_attributes(RID p_scenario, RID p_effects) {}
	virtual void scenario_set_compositor(RID p_scenario, RID p_compositor) {}
	virtual RID instance_allocate() { return stand_ins.allocate_rid(); }
	virtual void instance_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void instance_set_base(RID p_instance, RID p_base) {}
	virtual void instance_set_scenario(RID p_instance, RID p_scenario) {}
	virtual void instance_set_layer_mask(RID p_instance, uint32_t p_mask) {}
	virtual void instance_set_pivot_data(RID p_instance, float p_sorting_offset, bool p_use_aabb_center) {}
	virtual void instance_set_transform(RID p_instance, const Transform3D &p_transform) {}
	virtual void instance_attach_object_instance_id(RID p_instance, ObjectID p_id) {}
	virtual void instance_set_blend_shape_weight(RID p_instance, int p_shape, float p_weight) {}
	virtual void instance_set_surface_override_material(RID p_instance, int p_surface, RID p_material) {}
	virtual void instance_set_visible(RID p_instance, bool p_visible) {}
	virtual void instance_geometry_set_transparency(RID p_instance, float p_transparency) {}
	virtual void instance_teleport(RID p_instance) {}
	virtual void instance_set_custom_aabb(RID p_instance, const AABB &p_aabb) {}
	virtual void instance_attach_skeleton(RID p_instance, RID p_skeleton) {}
	virtual void instance_set_extra_visibility_margin(RID p_instance, float p_margin) {}
	virtual void instance_set_visibility_parent(RID p_instance, RID p_parent) {}
	virtual void instance_set_ignore_culling(RID p_instance, bool p_enabled) {}
	virtual void instance_geometry_set_flag(RID p_instance, RS::InstanceFlags p_flag, bool p_enabled) {}
	virtual void instance_geometry_set_cast_shadows_setting(RID p_instance, RS::ShadowCastingSetting p_shadow_casting_setting) {}
	virtual void instance_geometry_set_material_override(RID p_instance, RID p_material) {}
	virtual void instance_geometry_set_material_overlay(RID p_instance, RID p_material) {}
	virtual void instance_geometry_set_visibility_range(RID p_instance, float p_min, float p_max, float p_min_margin, float p_max_margin, RS::VisibilityRangeFadeMode p_fade_mode) {}
	virtual void instance_geometry_set_lightmap(RID p_instance, RID p_lightmap, const Rect2 &p_lightmap_uv_scale, int p_lightmap_slice) {}
	virtual void instance_geometry_set_lod_bias(RID p_instance, float p_lod_bias) {}
	virtual void instance_geometry_set_shader_parameter(RID p_instance, const StringName &p_parameter, const Variant &p_value) {}
	virtual Variant instance_geometry_get_shader_parameter(RID p_instance, const StringName &p_parameter) const { return Variant(); }
	virtual Variant instance_geometry_get_shader_parameter_default_value(RID p_instance, const StringName &p_parameter) const { return Variant(); }
	virtual TypedArray<Image> bake_render_uv2(RID p_base, const TypedArray<RID> &p_material_overrides, const Vector2i &p_image_size) { return TypedArray<Image>(); }
	virtual void environment_set_camera_feed_id(RID p_env, int p_camera_feed_id) {}
	virtual Vector<ObjectID> instances_cull_aabb(const AABB &p_aabb, RID p_scenario) const { return Vector<ObjectID>(); }
	virtual Vector<ObjectID> instances_cull_ray(const Vector3 &p_from, const Vector3 &p_to, RID p_scenario) const { return Vector<ObjectID>(); }
	virtual Vector<ObjectID> instances_cull_convex(const Vector<Plane> &p_convex, RID p_scenario) const { return Vector<ObjectID>(); }
	virtual void instance_geometry_get_shader_parameter_list(RID p_rid, List<PropertyInfo> *p_parameters) const {}

	virtual void environment_set_ssil(RID p_env, bool p_enable, float p_radius, float p_intensity, float p_sharpness, float p_normal_rejection) {}

	virtual ~RenderingMethod() {}
};
