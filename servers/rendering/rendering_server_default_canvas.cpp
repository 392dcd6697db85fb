#include "servers/rendering/rendering_server_default.h"

#include "servers/rendering/renderer_viewport.h"
#include "servers/rendering/renderer_canvas_cull.h"

// Viewports and canvas calls.

RID RenderingServerDefault::viewport_create() {
	return _create(RSG::viewport, &RendererViewport::viewport_allocate, &RendererViewport::viewport_initialize);
}

void RenderingServerDefault::viewport_set_use_xr(RID p_viewport, bool p_use_xr) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_use_xr, p_viewport, p_use_xr);
}

void RenderingServerDefault::viewport_set_size(RID p_viewport, int p_width, int p_height) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_size, p_viewport, p_width, p_height);
}

void RenderingServerDefault::viewport_set_active(RID p_viewport, bool p_active) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_active, p_viewport, p_active);
}

void RenderingServerDefault::viewport_set_parent_viewport(RID p_viewport, RID p_parent_viewport) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_parent_viewport, p_viewport, p_parent_viewport);
}

void RenderingServerDefault::viewport_attach_to_screen(RID p_viewport, const Rect2 &p_rect, int p_screen) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_attach_to_screen, p_viewport, p_rect, p_screen);
}

void RenderingServerDefault::viewport_set_render_direct_to_screen(RID p_viewport, bool p_enabled) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_render_direct_to_screen, p_viewport, p_enabled);
}

void RenderingServerDefault::viewport_set_canvas_cull_mask(RID p_viewport, uint32_t p_canvas_cull_mask) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_canvas_cull_mask, p_viewport, p_canvas_cull_mask);
}

void RenderingServerDefault::viewport_set_scaling_3d_mode(RID p_viewport, ViewportScaling3DMode p_scaling_3d_mode) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_scaling_3d_mode, p_viewport, p_scaling_3d_mode);
}

void RenderingServerDefault::viewport_set_scaling_3d_scale(RID p_viewport, float p_scale) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_scaling_3d_scale, p_viewport, p_scale);
}

void RenderingServerDefault::viewport_set_fsr_sharpness(RID p_viewport, float p_sharpness) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_fsr_sharpness, p_viewport, p_sharpness);
}

void RenderingServerDefault::viewport_set_texture_mipmap_bias(RID p_viewport, float p_mipmap_bias) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_texture_mipmap_bias, p_viewport, p_mipmap_bias);
}

void RenderingServerDefault::viewport_set_anisotropic_filtering_level(RID p_viewport, ViewportAnisotropicFiltering p_anisotropic_filtering_level) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_anisotropic_filtering_level, p_viewport, p_anisotropic_filtering_level);
}

void RenderingServerDefault::viewport_set_update_mode(RID p_viewport, ViewportUpdateMode p_update_mode) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_update_mode, p_viewport, p_update_mode);
}

RenderingServer::ViewportUpdateMode RenderingServerDefault::viewport_get_update_mode(RID p_viewport) const {
	return _call_sync<ViewportUpdateMode>(__func__, __LINE__, RSG::viewport, &RendererViewport::viewport_get_update_mode, p_viewport);
}

void RenderingServerDefault::viewport_set_clear_mode(RID p_viewport, ViewportClearMode p_clear_mode) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_clear_mode, p_viewport, p_clear_mode);
}

RID RenderingServerDefault::viewport_get_render_target(RID p_viewport) const {
	return _call_sync<RID>(__func__, __LINE__, RSG::viewport, &RendererViewport::viewport_get_render_target, p_viewport);
}

RID RenderingServerDefault::viewport_get_texture(RID p_viewport) const {
	return _call_sync<RID>(__func__, __LINE__, RSG::viewport, &RendererViewport::viewport_get_texture, p_viewport);
}

void RenderingServerDefault::viewport_set_disable_3d(RID p_viewport, bool p_disable) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_disable_3d, p_viewport, p_disable);
}

void RenderingServerDefault::viewport_set_disable_2d(RID p_viewport, bool p_disable) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_disable_2d, p_viewport, p_disable);
}

void RenderingServerDefault::viewport_set_environment_mode(RID p_viewport, ViewportEnvironmentMode p_mode) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_environment_mode, p_viewport, p_mode);
}

void RenderingServerDefault::viewport_attach_camera(RID p_viewport, RID p_camera) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_attach_camera, p_viewport, p_camera);
}

void RenderingServerDefault::viewport_set_scenario(RID p_viewport, RID p_scenario) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_scenario, p_viewport, p_scenario);
}

void RenderingServerDefault::viewport_attach_canvas(RID p_viewport, RID p_canvas) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_attach_canvas, p_viewport, p_canvas);
}

void RenderingServerDefault::viewport_remove_canvas(RID p_viewport, RID p_canvas) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_remove_canvas, p_viewport, p_canvas);
}

void RenderingServerDefault::viewport_set_snap_2d_transforms_to_pixel(RID p_viewport, bool p_enabled) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_snap_2d_transforms_to_pixel, p_viewport, p_enabled);
}

void RenderingServerDefault::viewport_set_snap_2d_vertices_to_pixel(RID p_viewport, bool p_enabled) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_snap_2d_vertices_to_pixel, p_viewport, p_enabled);
}

void RenderingServerDefault::viewport_set_default_canvas_item_texture_filter(RID p_viewport, CanvasItemTextureFilter p_filter) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_default_canvas_item_texture_filter, p_viewport, p_filter);
}

void RenderingServerDefault::viewport_set_default_canvas_item_texture_repeat(RID p_viewport, CanvasItemTextureRepeat p_repeat) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_default_canvas_item_texture_repeat, p_viewport, p_repeat);
}

void RenderingServerDefault::viewport_set_canvas_transform(RID p_viewport, RID p_canvas, const Transform2D &p_offset) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_canvas_transform, p_viewport, p_canvas, p_offset);
}

void RenderingServerDefault::viewport_set_canvas_stacking(RID p_viewport, RID p_canvas, int p_layer, int p_sublayer) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_canvas_stacking, p_viewport, p_canvas, p_layer, p_sublayer);
}

void RenderingServerDefault::viewport_set_transparent_background(RID p_viewport, bool p_enabled) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_transparent_background, p_viewport, p_enabled);
}

void RenderingServerDefault::viewport_set_global_canvas_transform(RID p_viewport, const Transform2D &p_transform) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_global_canvas_transform, p_viewport, p_transform);
}

void RenderingServerDefault::viewport_set_sdf_oversize_and_scale(RID p_viewport, ViewportSDFOversize p_oversize, ViewportSDFScale p_scale) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_sdf_oversize_and_scale, p_viewport, p_oversize, p_scale);
}

void RenderingServerDefault::viewport_set_positional_shadow_atlas_size(RID p_viewport, int p_size, bool p_use_16_bits) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_positional_shadow_atlas_size, p_viewport, p_size, p_use_16_bits);
}

void RenderingServerDefault::viewport_set_positional_shadow_atlas_quadrant_subdivision(RID p_viewport, int p_quadrant, int p_subdivision) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_positional_shadow_atlas_quadrant_subdivision, p_viewport, p_quadrant, p_subdivision);
}

void RenderingServerDefault::viewport_set_msaa_3d(RID p_viewport, ViewportMSAA p_msaa) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_msaa_3d, p_viewport, p_msaa);
}

void RenderingServerDefault::viewport_set_msaa_2d(RID p_viewport, ViewportMSAA p_msaa) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_msaa_2d, p_viewport, p_msaa);
}

void RenderingServerDefault::viewport_set_use_hdr_2d(RID p_viewport, bool p_enabled) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_use_hdr_2d, p_viewport, p_enabled);
}

void RenderingServerDefault::viewport_set_screen_space_aa(RID p_viewport, ViewportScreenSpaceAA p_mode) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_screen_space_aa, p_viewport, p_mode);
}

void RenderingServerDefault::viewport_set_use_taa(RID p_viewport, bool p_enable) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_use_taa, p_viewport, p_enable);
}

void RenderingServerDefault::viewport_set_use_debanding(RID p_viewport, bool p_enable) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_use_debanding, p_viewport, p_enable);
}

void RenderingServerDefault::viewport_set_use_occlusion_culling(RID p_viewport, bool p_enable) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_use_occlusion_culling, p_viewport, p_enable);
}

void RenderingServerDefault::viewport_set_occlusion_rays_per_thread(int p_rays_per_thread) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_occlusion_rays_per_thread, p_rays_per_thread);
}

void RenderingServerDefault::viewport_set_occlusion_culling_build_quality(ViewportOcclusionCullingBuildQuality p_quality) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_occlusion_culling_build_quality, p_quality);
}

int RenderingServerDefault::viewport_get_render_info(RID p_viewport, ViewportRenderInfoType p_type, ViewportRenderInfo p_info) {
	return _call_sync<int>(__func__, __LINE__, RSG::viewport, &RendererViewport::viewport_get_render_info, p_viewport, p_type, p_info);
}

void RenderingServerDefault::viewport_set_debug_draw(RID p_viewport, ViewportDebugDraw p_draw) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_debug_draw, p_viewport, p_draw);
}

void RenderingServerDefault::viewport_set_measure_render_time(RID p_viewport, bool p_enable) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_measure_render_time, p_viewport, p_enable);
}

double RenderingServerDefault::viewport_get_measured_render_time_cpu(RID p_viewport) const {
	return _call_sync<double>(__func__, __LINE__, RSG::viewport, &RendererViewport::viewport_get_measured_render_time_cpu, p_viewport);
}

double RenderingServerDefault::viewport_get_measured_render_time_gpu(RID p_viewport) const {
	return _call_sync<double>(__func__, __LINE__, RSG::viewport, &RendererViewport::viewport_get_measured_render_time_gpu, p_viewport);
}

void RenderingServerDefault::viewport_set_vrs_mode(RID p_viewport, ViewportVRSMode p_mode) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_vrs_mode, p_viewport, p_mode);
}

void RenderingServerDefault::viewport_set_vrs_update_mode(RID p_viewport, ViewportVRSUpdateMode p_mode) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_vrs_update_mode, p_viewport, p_mode);
}

void RenderingServerDefault::viewport_set_vrs_texture(RID p_viewport, RID p_texture) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_vrs_texture, p_viewport, p_texture);
}

RID RenderingServerDefault::canvas_create() {
	return _create(RSG::canvas, &RendererCanvasCull::canvas_allocate, &RendererCanvasCull::canvas_initialize);
}

void RenderingServerDefault::canvas_set_item_mirroring(RID p_canvas, RID p_item, const Vector2 &p_mirroring) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_set_item_mirroring, p_canvas, p_item, p_mirroring);
}

void RenderingServerDefault::canvas_set_item_repeat(RID p_item, const Vector2 &p_repeat_size, int p_repeat_times) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_set_item_repeat, p_item, p_repeat_size, p_repeat_times);
}

void RenderingServerDefault::canvas_set_modulate(RID p_canvas, const Color &p_color) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_set_modulate, p_canvas, p_color);
}

void RenderingServerDefault::canvas_set_disable_scale(bool p_disable) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_set_disable_scale, p_disable);
}

RID RenderingServerDefault::canvas_item_create() {
	return _create(RSG::canvas, &RendererCanvasCull::canvas_item_allocate, &RendererCanvasCull::canvas_item_initialize);
}

void RenderingServerDefault::canvas_item_set_parent(RID p_item, RID p_parent) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_parent, p_item, p_parent);
}

void RenderingServerDefault::canvas_item_set_default_texture_filter(RID p_item, CanvasItemTextureFilter p_filter) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_default_texture_filter, p_item, p_filter);
}

void RenderingServerDefault::canvas_item_set_default_texture_repeat(RID p_item, CanvasItemTextureRepeat p_repeat) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_default_texture_repeat, p_item, p_repeat);
}

void RenderingServerDefault::canvas_item_set_visible(RID p_item, bool p_visible) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_visible, p_item, p_visible);
}

void RenderingServerDefault::canvas_item_set_light_mask(RID p_item, int p_mask) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_light_mask, p_item, p_mask);
}

void RenderingServerDefault::canvas_item_set_visibility_layer(RID p_item, uint32_t p_visibility_layer) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_visibility_layer, p_item, p_visibility_layer);
}

void RenderingServerDefault::canvas_item_set_transform(RID p_item, const Transform2D &p_transform) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_transform, p_item, p_transform);
}

void RenderingServerDefault::canvas_item_set_clip(RID p_item, bool p_clip) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_clip, p_item, p_clip);
}

void RenderingServerDefault::canvas_item_set_distance_field_mode(RID p_item, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_distance_field_mode, p_item, p_enabled);
}

void RenderingServerDefault::canvas_item_set_custom_rect(RID p_item, bool p_use_custom_rect, const Rect2 &p_rect) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_custom_rect, p_item, p_use_custom_rect, p_rect);
}

void RenderingServerDefault::canvas_item_set_modulate(RID p_item, const Color &p_color) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_modulate, p_item, p_color);
}

void RenderingServerDefault::canvas_item_set_self_modulate(RID p_item, const Color &p_color) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_self_modulate, p_item, p_color);
}

void RenderingServerDefault::canvas_item_set_draw_behind_parent(RID p_item, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_draw_behind_parent, p_item, p_enabled);
}

void RenderingServerDefault::canvas_item_set_interpolated(RID p_item, bool p_interpolated) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_interpolated, p_item, p_interpolated);
}

void RenderingServerDefault::canvas_item_reset_physics_interpolation(RID p_item) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_reset_physics_interpolation, p_item);
}

void RenderingServerDefault::canvas_item_transform_physics_interpolation(RID p_item, const Transform2D &p_transform) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_transform_physics_interpolation, p_item, p_transform);
}

void RenderingServerDefault::canvas_item_add_line(RID p_item, const Vector2 &p_from, const Vector2 &p_to, const Color &p_color, float p_width, bool p_antialiased) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_line, p_item, p_from, p_to, p_color, p_width, p_antialiased);
}

void RenderingServerDefault::canvas_item_add_polyline(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, float p_width, bool p_antialiased) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_polyline, p_item, p_points, p_colors, p_width, p_antialiased);
}

void RenderingServerDefault::canvas_item_add_multiline(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, float p_width, bool p_antialiased) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_multiline, p_item, p_points, p_colors, p_width, p_antialiased);
}

void RenderingServerDefault::canvas_item_add_rect(RID p_item, const Rect2 &p_rect, const Color &p_color, bool p_antialiased) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_rect, p_item, p_rect, p_color, p_antialiased);
}

void RenderingServerDefault::canvas_item_add_circle(RID p_item, const Vector2 &p_pos, float p_radius, const Color &p_color, bool p_antialiased) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_circle, p_item, p_pos, p_radius, p_color, p_antialiased);
}

void RenderingServerDefault::canvas_item_add_ellipse(RID p_item, const Vector2 &p_pos, float p_major, float p_minor, const Color &p_color, bool p_antialiased) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_ellipse, p_item, p_pos, p_major, p_minor, p_color, p_antialiased);
}

void RenderingServerDefault::canvas_item_add_texture_rect(RID p_item, const Rect2 &p_rect, RID p_texture, bool p_tile, const Color &p_modulate, bool p_transpose) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_texture_rect, p_item, p_rect, p_texture, p_tile, p_modulate, p_transpose);
}

void RenderingServerDefault::canvas_item_add_msdf_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate, int p_outline_size, float p_px_range, float p_scale) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_msdf_texture_rect_region, p_item, p_rect, p_texture, p_src_rect, p_modulate, p_outline_size, p_px_range, p_scale);
}

void RenderingServerDefault::canvas_item_add_lcd_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_lcd_texture_rect_region, p_item, p_rect, p_texture, p_src_rect, p_modulate);
}

void RenderingServerDefault::canvas_item_add_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate, bool p_transpose, bool p_clip_uv) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_texture_rect_region, p_item, p_rect, p_texture, p_src_rect, p_modulate, p_transpose, p_clip_uv);
}

void RenderingServerDefault::canvas_item_add_nine_patch(RID p_item, const Rect2 &p_rect, const Rect2 &p_source, RID p_texture, const Vector2 &p_topleft, const Vector2 &p_bottomright, NinePatchAxisMode p_x_axis_mode, NinePatchAxisMode p_y_axis_mode, bool p_draw_center, const Color &p_modulate) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_nine_patch, p_item, p_rect, p_source, p_texture, p_topleft, p_bottomright, p_x_axis_mode, p_y_axis_mode, p_draw_center, p_modulate);
}

void RenderingServerDefault::canvas_item_add_primitive(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs, RID p_texture) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_primitive, p_item, p_points, p_colors, p_uvs, p_texture);
}

void RenderingServerDefault::canvas_item_add_polygon(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs, RID p_texture) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_polygon, p_item, p_points, p_colors, p_uvs, p_texture);
}

void RenderingServerDefault::canvas_item_add_triangle_array(RID p_item, const PackedInt32Array &p_indices, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs, const PackedInt32Array &p_bones, const PackedFloat32Array &p_weights, RID p_texture, int p_count) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_triangle_array, p_item, p_indices, p_points, p_colors, p_uvs, p_bones, p_weights, p_texture, p_count);
}

void RenderingServerDefault::canvas_item_add_mesh(RID p_item, RID p_mesh, const Transform2D &p_transform, const Color &p_modulate, RID p_texture) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_mesh, p_item, p_mesh, p_transform, p_modulate, p_texture);
}

void RenderingServerDefault::canvas_item_add_multimesh(RID p_item, RID p_mesh, RID p_texture) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_multimesh, p_item, p_mesh, p_texture);
}

void RenderingServerDefault::canvas_item_add_particles(RID p_item, RID p_particles, RID p_texture) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_particles, p_item, p_particles, p_texture);
}

void RenderingServerDefault::canvas_item_add_set_transform(RID p_item, const Transform2D &p_transform) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_set_transform, p_item, p_transform);
}

void RenderingServerDefault::canvas_item_add_clip_ignore(RID p_item, bool p_ignore) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_clip_ignore, p_item, p_ignore);
}

void RenderingServerDefault::canvas_item_add_animation_slice(RID p_item, double p_animation_length, double p_slice_begin, double p_slice_end, double p_offset) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_add_animation_slice, p_item, p_animation_length, p_slice_begin, p_slice_end, p_offset);
}

void RenderingServerDefault::canvas_item_set_sort_children_by_y(RID p_item, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_sort_children_by_y, p_item, p_enabled);
}

void RenderingServerDefault::canvas_item_set_z_index(RID p_item, int p_z_index) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_z_index, p_item, p_z_index);
}

void RenderingServerDefault::canvas_item_set_z_as_relative_to_parent(RID p_item, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_z_as_relative_to_parent, p_item, p_enabled);
}

void RenderingServerDefault::canvas_item_set_copy_to_backbuffer(RID p_item, bool p_enabled, const Rect2 &p_rect) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_copy_to_backbuffer, p_item, p_enabled, p_rect);
}

void RenderingServerDefault::canvas_item_attach_skeleton(RID p_item, RID p_skeleton) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_attach_skeleton, p_item, p_skeleton);
}

void RenderingServerDefault::canvas_item_clear(RID p_item) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_clear, p_item);
}

void RenderingServerDefault::canvas_item_set_draw_index(RID p_item, int p_index) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_draw_index, p_item, p_index);
}

void RenderingServerDefault::canvas_item_set_material(RID p_item, RID p_material) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_material, p_item, p_material);
}

void RenderingServerDefault::canvas_item_set_use_parent_material(RID p_item, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_use_parent_material, p_item, p_enabled);
}

void RenderingServerDefault::canvas_item_set_instance_shader_parameter(RID p_instance, const StringName &p_parameter, const Variant &p_value) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_instance_shader_parameter, p_instance, p_parameter, p_value);
}

Variant RenderingServerDefault::canvas_item_get_instance_shader_parameter(RID p_instance, const StringName &p_parameter) const {
	return _call_sync<Variant>(__func__, __LINE__, RSG::canvas, &RendererCanvasCull::canvas_item_get_instance_shader_parameter, p_instance, p_parameter);
}

Variant RenderingServerDefault::canvas_item_get_instance_shader_parameter_default_value(RID p_instance, const StringName &p_parameter) const {
	return _call_sync<Variant>(__func__, __LINE__, RSG::canvas, &RendererCanvasCull::canvas_item_get_instance_shader_parameter_default_value, p_instance, p_parameter);
}

void RenderingServerDefault::canvas_item_set_visibility_notifier(RID p_item, bool p_enable, const Rect2 &p_area, const Callable &p_enter_callable, const Callable &p_exit_callable) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_visibility_notifier, p_item, p_enable, p_area, p_enter_callable, p_exit_callable);
}

void RenderingServerDefault::canvas_item_set_canvas_group_mode(RID p_item, CanvasGroupMode p_mode, float p_clear_margin, bool p_fit_empty, float p_fit_margin, bool p_blur_mipmaps) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_canvas_group_mode, p_item, p_mode, p_clear_margin, p_fit_empty, p_fit_margin, p_blur_mipmaps);
}

RID RenderingServerDefault::canvas_light_create() {
	return _create(RSG::canvas, &RendererCanvasCull::canvas_light_allocate, &RendererCanvasCull::canvas_light_initialize);
}

void RenderingServerDefault::canvas_light_attach_to_canvas(RID p_light, RID p_canvas) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_attach_to_canvas, p_light, p_canvas);
}

void RenderingServerDefault::canvas_light_set_enabled(RID p_light, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_enabled, p_light, p_enabled);
}

void RenderingServerDefault::canvas_light_set_texture_scale(RID p_light, float p_scale) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_texture_scale, p_light, p_scale);
}

void RenderingServerDefault::canvas_light_set_transform(RID p_light, const Transform2D &p_transform) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_transform, p_light, p_transform);
}

void RenderingServerDefault::canvas_light_set_texture(RID p_light, RID p_texture) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_texture, p_light, p_texture);
}

void RenderingServerDefault::canvas_light_set_texture_offset(RID p_light, const Vector2 &p_offset) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_texture_offset, p_light, p_offset);
}

void RenderingServerDefault::canvas_light_set_color(RID p_light, const Color &p_color) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_color, p_light, p_color);
}

void RenderingServerDefault::canvas_light_set_height(RID p_light, float p_height) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_height, p_light, p_height);
}

void RenderingServerDefault::canvas_light_set_energy(RID p_light, float p_energy) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_energy, p_light, p_energy);
}

void RenderingServerDefault::canvas_light_set_z_range(RID p_light, int p_min_z, int p_max_z) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_z_range, p_light, p_min_z, p_max_z);
}

void RenderingServerDefault::canvas_light_set_layer_range(RID p_light, int p_min_layer, int p_max_layer) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_layer_range, p_light, p_min_layer, p_max_layer);
}

void RenderingServerDefault::canvas_light_set_item_cull_mask(RID p_light, int p_mask) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_item_cull_mask, p_light, p_mask);
}

void RenderingServerDefault::canvas_light_set_item_shadow_cull_mask(RID p_light, int p_mask) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_item_shadow_cull_mask, p_light, p_mask);
}

void RenderingServerDefault::canvas_light_set_mode(RID p_light, CanvasLightMode p_mode) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_mode, p_light, p_mode);
}

void RenderingServerDefault::canvas_light_set_shadow_enabled(RID p_light, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_shadow_enabled, p_light, p_enabled);
}

void RenderingServerDefault::canvas_light_set_shadow_filter(RID p_light, CanvasLightShadowFilter p_filter) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_shadow_filter, p_light, p_filter);
}

void RenderingServerDefault::canvas_light_set_shadow_color(RID p_light, const Color &p_color) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_shadow_color, p_light, p_color);
}

void RenderingServerDefault::canvas_light_set_shadow_smooth(RID p_light, float p_smooth) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_shadow_smooth, p_light, p_smooth);
}

void RenderingServerDefault::canvas_light_set_blend_mode(RID p_light, CanvasLightBlendMode p_mode) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_blend_mode, p_light, p_mode);
}

void RenderingServerDefault::canvas_light_set_interpolated(RID p_light, bool p_interpolated) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_interpolated, p_light, p_interpolated);
}

void RenderingServerDefault::canvas_light_reset_physics_interpolation(RID p_light) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_reset_physics_interpolation, p_light);
}

void RenderingServerDefault::canvas_light_transform_physics_interpolation(RID p_light, const Transform2D &p_transform) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_transform_physics_interpolation, p_light, p_transform);
}

RID RenderingServerDefault::canvas_light_occluder_create() {
	return _create(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_allocate, &RendererCanvasCull::canvas_light_occluder_initialize);
}

void RenderingServerDefault::canvas_light_occluder_attach_to_canvas(RID p_occluder, RID p_canvas) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_attach_to_canvas, p_occluder, p_canvas);
}

void RenderingServerDefault::canvas_light_occluder_set_enabled(RID p_occluder, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_set_enabled, p_occluder, p_enabled);
}

void RenderingServerDefault::canvas_light_occluder_set_polygon(RID p_occluder, RID p_polygon) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_set_polygon, p_occluder, p_polygon);
}

void RenderingServerDefault::canvas_light_occluder_set_as_sdf_collision(RID p_occluder, bool p_enable) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_set_as_sdf_collision, p_occluder, p_enable);
}

void RenderingServerDefault::canvas_light_occluder_set_transform(RID p_occluder, const Transform2D &p_transform) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_set_transform, p_occluder, p_transform);
}

void RenderingServerDefault::canvas_light_occluder_set_light_mask(RID p_occluder, int p_mask) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_set_light_mask, p_occluder, p_mask);
}

void RenderingServerDefault::canvas_light_occluder_set_interpolated(RID p_occluder, bool p_interpolated) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_set_interpolated, p_occluder, p_interpolated);
}

void RenderingServerDefault::canvas_light_occluder_reset_physics_interpolation(RID p_occluder) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_reset_physics_interpolation, p_occluder);
}

void RenderingServerDefault::canvas_light_occluder_transform_physics_interpolation(RID p_occluder, const Transform2D &p_transform) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_occluder_transform_physics_interpolation, p_occluder, p_transform);
}

RID RenderingServerDefault::canvas_occluder_polygon_create() {
	return _create(RSG::canvas, &RendererCanvasCull::canvas_occluder_polygon_allocate, &RendererCanvasCull::canvas_occluder_polygon_initialize);
}

void RenderingServerDefault::canvas_occluder_polygon_set_shape(RID p_occluder_polygon, const PackedVector2Array &p_shape, bool p_closed) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_occluder_polygon_set_shape, p_occluder_polygon, p_shape, p_closed);
}

void RenderingServerDefault::canvas_occluder_polygon_set_cull_mode(RID p_occluder_polygon, CanvasOccluderPolygonCullMode p_mode) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_occluder_polygon_set_cull_mode, p_occluder_polygon, p_mode);
}

void RenderingServerDefault::canvas_set_shadow_texture_size(int p_size) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_set_shadow_texture_size, p_size);
}

Rect2 RenderingServerDefault::_debug_canvas_item_get_rect(RID p_item) {
	return _call_sync<Rect2>(__func__, __LINE__, RSG::canvas, &RendererCanvasCull::_debug_canvas_item_get_rect, p_item);
}

void RenderingServerDefault::canvas_item_get_instance_shader_parameter_list(RID p_rid, List<PropertyInfo> *p_parameters) const {
	_call_sync_list(__func__, __LINE__, RSG::canvas, &RendererCanvasCull::canvas_item_get_instance_shader_parameter_list, p_rid, p_parameters);
}

void RenderingServerDefault::canvas_item_set_debug_redraw(bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_debug_redraw, p_enabled);
}

bool RenderingServerDefault::canvas_item_get_debug_redraw() const {
	redraw_request();
	return _call_sync<bool>(__func__, __LINE__, RSG::canvas, &RendererCanvasCull::canvas_item_get_debug_redraw);
}

void RenderingServerDefault::canvas_item_set_update_when_visible(RID p_item, bool p_update) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_update_when_visible, p_item, p_update);
}

void RenderingServerDefault::canvas_item_set_use_identity_transform(RID p_item, bool p_enabled) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_item_set_use_identity_transform, p_item, p_enabled);
}

void RenderingServerDefault::canvas_light_set_directional_distance(RID p_light, float p_distance) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_light_set_directional_distance, p_light, p_distance);
}

void RenderingServerDefault::canvas_set_parent(RID p_canvas, RID p_parent, float p_scale) {
	_call_queued(RSG::canvas, &RendererCanvasCull::canvas_set_parent, p_canvas, p_parent, p_scale);
}

void RenderingServerDefault::viewport_set_force_motion_vectors(RID p_viewport, bool p_force) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_force_motion_vectors, p_viewport, p_force);
}

void RenderingServerDefault::viewport_set_mesh_lod_threshold(RID p_viewport, float p_pixels) {
	_call_queued(RSG::viewport, &RendererViewport::viewport_set_mesh_lod_threshold, p_viewport, p_pixels);
}
