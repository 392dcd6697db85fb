#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns viewports; until the viewport renderer comes, it keeps only the ids it hands out.
// Every operation has a neutral answer of its own.
class RendererViewport {
protected:
	struct StandIn {};
	RID_Owner<StandIn, true> stand_ins;

public:
	virtual void draw_viewports(bool p_swap_buffers) {}
	virtual void handle_timestamp(const String &p_timestamp, uint64_t p_cpu_time, uint64_t p_gpu_time) {}
	virtual int get_total_objects_drawn() const { return 0; }
	virtual int get_total_primitives_drawn() const { return 0; }
	virtual int get_total_draw_calls_used() const { return 0; }
	virtual bool free(RID p_rid) {
		if (stand_ins.owns(p_rid)) {
			stand_ins.free(p_rid);
			return true;
		}
		return false;
	}

	virtual RID viewport_allocate() { return stand_ins.allocate_rid(); }
	virtual void viewport_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void viewport_set_use_xr(RID p_viewport, bool p_use_xr) {}
	virtual void viewport_set_size(RID p_viewport, int p_width, int p_height) {}
	virtual void viewport_set_active(RID p_viewport, bool p_active) {}
	virtual void viewport_set_parent_viewport(RID p_viewport, RID p_parent_viewport) {}
	virtual void viewport_attach_to_screen(RID p_viewport, const Rect2 &p_rect, int p_screen) {}
	virtual void viewport_set_render_direct_to_screen(RID p_viewport, bool p_enabled) {}
	virtual void viewport_set_canvas_cull_mask(RID p_viewport, uint32_t p_canvas_cull_mask) {}
	virtual void viewport_set_scaling_3d_mode(RID p_viewport, RS::ViewportScaling3DMode p_scaling_3d_mode) {}
	virtual void viewport_set_scaling_3d_scale(RID p_viewport, float p_scale) {}
	virtual void viewport_set_fsr_sharpness(RID p_viewport, float p_sharpness) {}
	virtual void viewport_set_texture_mipmap_bias(RID p_viewport, float p_mipmap_bias) {}
	virtual void viewport_set_anisotropic_filtering_level(RID p_viewport, RS::ViewportAnisotropicFiltering p_anisotropic_filtering_level) {}
	virtual void viewport_set_update_mode(RID p_viewport, RS::ViewportUpdateMode p_update_mode) {}
	virtual RS::ViewportUpdateMode viewport_get_update_mode(RID p_viewport) const { return RS::ViewportUpdateMode(); }
	virtual void viewport_set_clear_mode(RID p_viewport, RS::ViewportClearMode p_clear_mode) {}
	virtual RID viewport_get_render_target(RID p_viewport) const { return RID(); }
	virtual RID viewport_get_texture(RID p_viewport) const { return RID(); }
	virtual void viewport_set_disable_3d(RID p_viewport, bool p_disable) {}
	virtual void viewport_set_disable_2d(RID p_viewport, bool p_disable) {}
	virtual void viewport_set_environment_mode(RID p_viewport, RS::ViewportEnvironmentMode p_mode) {}
	virtual void viewport_attach_camera(RID p_viewport, RID p_camera) {}
	virtual void viewport_set_scenario(RID p_viewport, RID p_scenario) {}
	virtual void viewport_attach_canvas(RID p_viewport, RID p_canvas) {}
	virtual void viewport_remove_canvas(RID p_viewport, RID p_canvas) {}
	virtual void viewport_set_snap_2d_transforms_to_pixel(RID p_viewport, bool p_enabled) {}
	virtual void viewport_set_snap_2d_vertices_to_pixel(RID p_viewport, bool p_enabled) {}
	virtual void viewport_set_default_canvas_item_texture_filter(RID p_viewport, RS::CanvasItemTextureFilter p_filter) {}
	virtual void viewport_set_default_canvas_item_texture_repeat(RID p_viewport, RS::CanvasItemTextureRepeat p_repeat) {}
	virtual void viewport_set_canvas_transform(RID p_viewport, RID p_canvas, const Transform2D &p_offset) {}
	virtual void viewport_set_canvas_stacking(RID p_viewport, RID p_canvas, int p_layer, int p_sublayer) {}
	virtual void viewport_set_transparent_background(RID p_viewport, bool p_enabled) {}
	virtual void viewport_set_global_canvas_transform(RID p_viewport, const Transform2D &p_transform) {}
	virtual void viewport_set_sdf_oversize_and_scale(RID p_viewport, RS::ViewportSDFOversize p_oversize, RS::ViewportSDFScale p_scale) {}
	virtual void viewport_set_positional_shadow_atlas_size(RID p_viewport, int p_size, bool p_use_16_bits) {}
	virtual void viewport_set_positional_shadow_atlas_quadrant_subdivision(RID p_viewport, int p_quadrant, int p_subdivision) {}
	virtual void viewport_set_msaa_3d(RID p_viewport, RS::ViewportMSAA p_msaa) {}
	virtual void viewport_set_msaa_2d(RID p_viewport, RS::ViewportMSAA p_msaa) {}
	virtual void viewport_set_use_hdr_2d(RID p_viewport, bool p_enabled) {}
	virtual void viewport_set_screen_space_aa(RID p_viewport, RS::ViewportScreenSpaceAA p_mode) {}
	virtual void viewport_set_use_taa(RID p_viewport, bool p_enable) {}
	virtual void viewport_set_use_debanding(RID p_viewport, bool p_enable) {}
	virtual void viewport_set_use_occlusion_culling(RID p_viewport, bool p_enable) {}
	virtual void viewport_set_occlusion_rays_per_thread(int p_rays_per_thread) {}
	virtual void viewport_set_occlusion_culling_build_quality(RS::ViewportOcclusionCullingBuildQuality p_quality) {}
	virtual int viewport_get_render_info(RID p_viewport, RS::ViewportRenderInfoType p_type, RS::ViewportRenderInfo p_info) { return int(); }
	virtual void viewport_set_debug_draw(RID p_viewport, RS::ViewportDebugDraw p_draw) {}
	virtual void viewport_set_measure_render_time(RID p_viewport, bool p_enable) {}
	virtual double viewport_get_measured_render_time_cpu(RID p_viewport) const { return double(); }
	virtual double viewport_get_measured_render_time_gpu(RID p_viewport) const { return double(); }
	virtual void viewport_set_vrs_mode(RID p_viewport, RS::ViewportVRSMode p_mode) {}
	virtual void viewport_set_vrs_update_mode(RID p_viewport, RS::ViewportVRSUpdateMode p_mode) {}
	virtual void viewport_set_vrs_texture(RID p_viewport, RID p_texture) {}

	virtual void viewport_set_force_motion_vectors(RID p_viewport, bool p_force) {}
	virtual void viewport_set_mesh_lod_threshold(RID p_viewport, float p_pixels) {}

	virtual ~RendererViewport() {}
};
