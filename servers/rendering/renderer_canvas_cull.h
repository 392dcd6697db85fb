#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns canvases and canvas items; until the canvas culler comes, it keeps only the ids it hands out.
// Every operation has a neutral answer of its own.
class RendererCanvasCull {
protected:
	struct StandIn {};
	RID_Owner<StandIn, true> stand_ins;

public:
	virtual void update() {}
	virtual void tick() {}
	virtual void update_visibility_notifiers() {}
	virtual void finalize() {}
	virtual void set_physics_interpolation_enabled(bool p_enabled) {}
	virtual bool free(RID p_rid) {
		if (stand_ins.owns(p_rid)) {
			stand_ins.free(p_rid);
			return true;
		}
		return false;
	}

	virtual RID canvas_allocate() { return stand_ins.allocate_rid(); }
	virtual void canvas_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void canvas_set_item_mirroring(RID p_canvas, RID p_item, const Vector2 &p_mirroring) {}
	virtual void canvas_set_item_repeat(RID p_item, const Vector2 &p_repeat_size, int p_repeat_times) {}
	virtual void canvas_set_modulate(RID p_canvas, const Color &p_color) {}
	virtual void canvas_set_disable_scale(bool p_disable) {}
	virtual RID canvas_item_allocate() { return stand_ins.allocate_rid(); }
	virtual void canvas_item_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void canvas_item_set_parent(RID p_item, RID p_parent) {}
	virtual void canvas_item_set_default_texture_filter(RID p_item, RS::CanvasItemTextureFilter p_filter) {}
	virtual void canvas_item_set_default_texture_repeat(RID p_item, RS::CanvasItemTextureRepeat p_repeat) {}
	virtual void canvas_item_set_visible(RID p_item, bool p_visible) {}
	virtual void canvas_item_set_light_mask(RID p_item, int p_mask) {}
	virtual void canvas_item_set_visibility_layer(RID p_item, uint32_t p_visibility_layer) {}
	virtual void canvas_item_set_transform(RID p_item, const Transform2D &p_transform) {}
	virtual void canvas_item_set_clip(RID p_item, bool p_clip) {}
	virtual void canvas_item_set_distance_field_mode(RID p_item, bool p_enabled) {}
	virtual void canvas_item_set_custom_rect(RID p_item, bool p_use_custom_rect, const Rect2 &p_rect) {}
	virtual void canvas_item_set_modulate(RID p_item, const Color &p_color) {}
	virtual void canvas_item_set_self_modulate(RID p_item, const Color &p_color) {}
	virtual void canvas_item_set_draw_behind_parent(RID p_item, bool p_enabled) {}
	virtual void canvas_item_set_interpolated(RID p_item, bool p_interpolated) {}
	virtual void canvas_item_reset_physics_interpolation(RID p_item) {}
	virtual void canvas_item_transform_physics_interpolation(RID p_item, const Transform2D &p_transform) {}
	virtual void canvas_item_add_line(RID p_item, const Vector2 &p_from, const Vector2 &p_to, const Color &p_color, float p_width, bool p_antialiased) {}
	virtual void canvas_item_add_polyline(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, float p_width, bool p_antialiased) {}
	virtual void canvas_item_add_multiline(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, float p_width, bool p_antialiased) {}
	virtual void canvas_item_add_rect(RID p_item, const Rect2 &p_rect, const Color &p_color, bool p_antialiased) {}
	virtual void canvas_item_add_circle(RID p_item, const Vector2 &p_pos, float p_radius, const Color &p_color, bool p_antialiased) {}
	virtual void canvas_item_add_ellipse(RID p_item, const Vector2 &p_pos, float p_major, float p_minor, const Color &p_color, bool p_antialiased) {}
	virtual void canvas_item_add_texture_rect(RID p_item, const Rect2 &p_rect, RID p_texture, bool p_tile, const Color &p_modulate, bool p_transpose) {}
	virtual void canvas_item_add_msdf_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate, int p_outline_size, float p_px_range, float p_scale) {}
	virtual void canvas_item_add_lcd_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate) {}
	virtual void canvas_item_add_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate, bool p_transpose, bool p_clip_uv) {}
	virtual void canvas_item_add_nine_patch(RID p_item, const Rect2 &p_rect, const Rect2 &p_source, RID p_texture, const Vector2 &p_topleft, const Vector2 &p_bottomright, RS::NinePatchAxisMode p_x_axis_mode, RS::NinePatchAxisMode p_y_axis_mode, bool p_draw_center, const Color &p_modulate) {}
	virtual void canvas_item_add_primitive(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs, RID p_texture) {}
	virtual void canvas_item_add_polygon(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs, RID p_texture) {}
	virtual void canvas_item_add_triangle_array(RID p_item, const PackedInt32Array &p_indices, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs, const PackedInt32Array &p_bones, const PackedFloat32Array &p_weights, RID p_texture, int p_count) {}
	virtual void canvas_item_add_mesh(RID p_item, RID p_mesh, const Transform2D &p_transform, const Color &p_modulate, RID p_texture) {}
	virtual void canvas_item_add_multimesh(RID p_item, RID p_mesh, RID p_texture) {}
	virtual void canvas_item_add_particles(RID p_item, RID p_particles, RID p_texture) {}
	virtual void canvas_item_add_set_transform(RID p_item, const Transform2D &p_transform) {}
	virtual void canvas_item_add_clip_ignore(RID p_item, bool p_ignore) {}
	virtual void canvas_item_add_animation_slice(RID p_item, double p_animation_length, double p_slice_begin, double p_slice_end, double p_offset) {}
	virtual void canvas_item_set_sort_children_by_y(RID p_item, bool p_enabled) {}
	virtual void canvas_item_set_z_index(RID p_item, int p_z_index) {}
	virtual void canvas_item_set_z_as_relative_to_parent(RID p_item, bool p_enabled) {}
	virtual void canvas_item_set_copy_to_backbuffer(RID p_item, bool p_enabled, const Rect2 &p_rect) {}
	virtual void canvas_item_attach_skeleton(RID p_item, RID p_skeleton) {}
	virtual void canvas_item_clear(RID p_item) {}
	virtual void canvas_item_set_draw_index(RID p_item, int p_index) {}
	virtual void canvas_item_set_material(RID p_item, RID p_material) {}
	virtual void canvas_item_set_use_parent_material(RID p_item, bool p_enabled) {}
	virtual void canvas_item_set_instance_shader_parameter(RID p_instance, const StringName &p_parameter, const Variant &p_value) {}
	virtual Variant canvas_item_get_instance_shader_parameter(RID p_instance, const StringName &p_parameter) const { return Variant(); }
	virtual Variant canvas_item_get_instance_shader_parameter_default_value(RID p_instance, const StringName &p_parameter) const { return Variant(); }
	virtual void canvas_item_set_visibility_notifier(RID p_item, bool p_enable, const Rect2 &p_area, const Callable &p_enter_callable, const Callable &p_exit_callable) {}
	virtual void canvas_item_set_canvas_group_mode(RID p_item, RS::CanvasGroupMode p_mode, float p_clear_margin, bool p_fit_empty, float p_fit_margin, bool p_blur_mipmaps) {}
	virtual RID canvas_light_allocate() { return stand_ins.allocate_rid(); }
	virtual void canvas_light_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void canvas_light_attach_to_canvas(RID p_light, RID p_canvas) {}
	virtual void canvas_light_set_enabled(RID p_light, bool p_enabled) {}
	virtual void canvas_light_set_texture_scale(RID p_light, float p_scale) {}
	virtual void canvas_light_set_transform(RID p_light, const Transform2D &p_transform) {}
	virtual void canvas_light_set_texture(RID p_light, RID p_texture) {}
	virtual void canvas_light_set_texture_offset(RID p_light, const Vector2 &p_offset) {}
	virtual void canvas_light_set_color(RID p_light, const Color &p_color) {}
	virtual void canvas_light_set_height(RID p_light, float p_height) {}
	virtual void canvas_light_set_energy(RID p_light, float p_energy) {}
	virtual void canvas_light_set_z_range(RID p_light, int p_min_z, int p_max_z) {}
	virtual void canvas_light_set_layer_range(RID p_light, int p_min_layer, int p_max_layer) {}
	virtual void canvas_light_set_item_cull_mask(RID p_light, int p_mask) {}
	virtual void canvas_light_set_item_shadow_cull_mask(RID p_light, int p_mask) {}
	virtual void canvas_light_set_mode(RID p_light, RS::CanvasLightMode p_mode) {}
	virtual void canvas_light_set_shadow_enabled(RID p_light, bool p_enabled) {}
	virtual void canvas_light_set_shadow_filter(RID p_light, RS::CanvasLightShadowFilter p_filter) {}
	virtual void canvas_light_set_shadow_color(RID p_light, const Color &p_color) {}
	virtual void canvas_light_set_shadow_smooth(RID p_light, float p_smooth) {}
	virtual void canvas_light_set_blend_mode(RID p_light, RS::CanvasLightBlendMode p_mode) {}
	virtual void canvas_light_set_interpolated(RID p_light, bool p_interpolated) {}
	virtual void canvas_light_reset_physics_interpolation(RID p_light) {}
	virtual void canvas_light_transform_physics_interpolation(RID p_light, const Transform2D &p_transform) {}
	virtual RID canvas_light_occluder_allocate() { return stand_ins.allocate_rid(); }
	virtual void canvas_light_occluder_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void canvas_light_occluder_attach_to_canvas(RID p_occluder, RID p_canvas) {}
	virtual void canvas_light_occluder_set_enabled(RID p_occluder, bool p_enabled) {}
	virtual void canvas_light_occluder_set_polygon(RID p_occluder, RID p_polygon) {}
	virtual void canvas_light_occluder_set_as_sdf_collision(RID p_occluder, bool p_enable) {}
	virtual void canvas_light_occluder_set_transform(RID p_occluder, const Transform2D &p_transform) {}
	virtual void canvas_light_occluder_set_light_mask(RID p_occluder, int p_mask) {}
	virtual void canvas_light_occluder_set_interpolated(RID p_occluder, bool p_interpolated) {}
	virtual void canvas_light_occluder_reset_physics_interpolation(RID p_occluder) {}
	virtual void canvas_light_occluder_transform_physics_interpolation(RID p_occluder, const Transform2D &p_transform) {}
	virtual RID canvas_occluder_polygon_allocate() { return stand_ins.allocate_rid(); }
	virtual void canvas_occluder_polygon_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void canvas_occluder_polygon_set_shape(RID p_occluder_polygon, const PackedVector2Array &p_shape, bool p_closed) {}
	virtual void canvas_occluder_polygon_set_cull_mode(RID p_occluder_polygon, RS::CanvasOccluderPolygonCullMode p_mode) {}
	virtual void canvas_set_shadow_texture_size(int p_size) {}
	virtual Rect2 _debug_canvas_item_get_rect(RID p_item) { return Rect2(); }
	virtual void canvas_item_get_instance_shader_parameter_list(RID p_rid, List<PropertyInfo> *p_parameters) const {}

	virtual void canvas_item_set_debug_redraw(bool p_enabled) {}
	virtual bool canvas_item_get_debug_redraw() const { return bool(); }
	virtual void canvas_item_set_update_when_visible(RID p_item, bool p_update) {}
	virtual void canvas_item_set_use_identity_transform(RID p_item, bool p_enabled) {}
	virtual void canvas_light_set_directional_distance(RID p_light, float p_distance) {}
	virtual void canvas_set_parent(RID p_canvas, RID p_parent, float p_scale) {}

	virtual ~RendererCanvasCull() {}
};
