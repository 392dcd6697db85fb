#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns lights, reflection probes and lightmaps.
// Every operation has a neutral answer of its own.
class RendererLightStorage {
public:
	virtual void light_free(RID p_rid) {}
	virtual void reflection_probe_free(RID p_rid) {}
	virtual void lightmap_free(RID p_rid) {}
	virtual bool owns_lightmap(RID p_rid) { return false; }
	virtual bool free(RID p_rid) { return false; }
	virtual RID shadow_atlas_create() { return RID(); }
	virtual void shadow_atlas_free(RID p_rid) {}
	virtual void shadow_atlas_set_size(RID p_atlas, int p_size, bool p_16_bits = true) {}
	virtual void shadow_atlas_set_quadrant_subdivision(RID p_atlas, int p_quadrant, int p_subdivision) {}
	virtual bool light_instances_can_render_shadow_cube() const { return true; }

	virtual RID directional_light_allocate() { return RID(); }
	virtual void directional_light_initialize(RID p_rid) {}
	virtual RID omni_light_allocate() { return RID(); }
	virtual void omni_light_initialize(RID p_rid) {}
	virtual RID spot_light_allocate() { return RID(); }
	virtual void spot_light_initialize(RID p_rid) {}
	virtual void light_set_color(RID p_light, const Color &p_color) {}
	virtual void light_set_param(RID p_light, RS::LightParam p_param, float p_value) {}
	virtual void light_set_shadow(RID p_light, bool p_enabled) {}
	virtual void light_set_projector(RID p_light, RID p_texture) {}
	virtual void light_set_negative(RID p_light, bool p_enable) {}
	virtual void light_set_cull_mask(RID p_light, uint32_t p_mask) {}
	virtual void light_set_distance_fade(RID p_decal, bool p_enabled, float p_begin, float p_shadow, float p_length) {}
	virtual void light_set_reverse_cull_face_mode(RID p_light, bool p_enabled) {}
	virtual void light_set_shadow_caster_mask(RID p_light, uint32_t p_mask) {}
	virtual void light_set_bake_mode(RID p_light, RS::LightBakeMode p_bake_mode) {}
	virtual void light_set_max_sdfgi_cascade(RID p_light, uint32_t p_cascade) {}
	virtual void light_omni_set_shadow_mode(RID p_light, RS::LightOmniShadowMode p_mode) {}
	virtual void light_directional_set_shadow_mode(RID p_light, RS::LightDirectionalShadowMode p_mode) {}
	virtual void light_directional_set_blend_splits(RID p_light, bool p_enable) {}
	virtual void light_directional_set_sky_mode(RID p_light, RS::LightDirectionalSkyMode p_mode) {}
	virtual void directional_shadow_atlas_set_size(int p_size, bool p_is_16bits) {}
	virtual RID reflection_probe_allocate() { return RID(); }
	virtual void reflection_probe_initialize(RID p_rid) {}
	virtual void reflection_probe_set_update_mode(RID p_probe, RS::ReflectionProbeUpdateMode p_mode) {}
	virtual void reflection_probe_set_intensity(RID p_probe, float p_intensity) {}
	virtual void reflection_probe_set_blend_distance(RID p_probe, float p_blend_distance) {}
	virtual void reflection_probe_set_ambient_mode(RID p_probe, RS::ReflectionProbeAmbientMode p_mode) {}
	virtual void reflection_probe_set_ambient_color(RID p_probe, const Color &p_color) {}
	virtual void reflection_probe_set_ambient_energy(RID p_probe, float p_energy) {}
	virtual void reflection_probe_set_max_distance(RID p_probe, float p_distance) {}
	virtual void reflection_probe_set_size(RID p_probe, const Vector3 &p_size) {}
	virtual void reflection_probe_set_origin_offset(RID p_probe, const Vector3 &p_offset) {}
	virtual void reflection_probe_set_as_interior(RID p_probe, bool p_enable) {}
	virtual void reflection_probe_set_enable_box_projection(RID p_probe, bool p_enable) {}
	virtual void reflection_probe_set_enable_shadows(RID p_probe, bool p_enable) {}
	virtual void reflection_probe_set_cull_mask(RID p_probe, uint32_t p_layers) {}
	virtual void reflection_probe_set_reflection_mask(RID p_probe, uint32_t p_layers) {}
	virtual void reflection_probe_set_resolution(RID p_probe, int p_resolution) {}
	virtual void reflection_probe_set_mesh_lod_threshold(RID p_probe, float p_pixels) {}
	virtual RID lightmap_allocate() { return RID(); }
	virtual void lightmap_initialize(RID p_rid) {}
	virtual void lightmap_set_textures(RID p_lightmap, RID p_light, bool p_uses_sh) {}
	virtual void lightmap_set_probe_bounds(RID p_lightmap, const AABB &p_bounds) {}
	virtual void lightmap_set_probe_interior(RID p_lightmap, bool p_interior) {}
	virtual void lightmap_set_probe_capture_data(RID p_lightmap, const PackedVector3Array &p_points, const PackedColorArray &p_point_sh, const PackedInt32Array &p_tetrahedra, const PackedInt32Array &p_bsp_tree) {}
	virtual PackedVector3Array lightmap_get_probe_capture_points(RID p_lightmap) const { return PackedVector3Array(); }
	virtual PackedColorArray lightmap_get_probe_capture_sh(RID p_lightmap) const { return PackedColorArray(); }
	virtual PackedInt32Array lightmap_get_probe_capture_tetrahedra(RID p_lightmap) const { return PackedInt32Array(); }
	virtual PackedInt32Array lightmap_get_probe_capture_bsp_tree(RID p_lightmap) const { return PackedInt32Array(); }
	virtual void lightmap_set_baked_exposure_normalization(RID p_lightmap, float p_baked_exposure) {}
	virtual void lightmap_set_probe_capture_update_speed(float p_speed) {}
	virtual void lightmap_set_shadowmask_textures(RID p_lightmap, RID p_shadow) {}
	virtual RS::ShadowmaskMode lightmap_get_shadowmask_mode(RID p_lightmap) { return RS::SHADOWMASK_MODE_NONE; }
	virtual void lightmap_set_shadowmask_mode(RID p_lightmap, RS::ShadowmaskMode p_mode) {}

	virtual ~RendererLightStorage() {}
};
