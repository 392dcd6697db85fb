#pragma once

#include "core/object/gdvirtual.gen.inc"
#include "servers/xr/xr_interface.h"

// An XR interface written as a script or a native extension: every operation
// goes to the overridable method of the same name with a leading underscore.
class XRInterfaceExtension : public XRInterface {
	GDCLASS(XRInterfaceExtension, XRInterface);

	bool can_add_blits = false;
	Vector<BlitToScreen> blits;

protected:
	_THREAD_SAFE_CLASS_

	static void _bind_methods();

public:
	// The rendering-device renderer's texture of a render target (its override
	// colour texture when set). Installed by that renderer; without it there
	// is no texture storage.
	static void set_render_target_texture_func(RID (*p_func)(RID p_render_target));

	StringName get_name() const override;
	uint32_t get_capabilities() const override;

	GDVIRTUAL0RC(StringName, _get_name);
	GDVIRTUAL0RC(uint32_t, _get_capabilities);

	bool is_initialized() const override;
	bool initialize() override;
	void uninitialize() override;
	Dictionary get_system_info() override;

	GDVIRTUAL0RC(bool, _is_initialized);
	GDVIRTUAL0R(bool, _initialize);
	GDVIRTUAL0(_uninitialize);
	GDVIRTUAL0RC(Dictionary, _get_system_info);

	bool supports_play_area_mode(XRInterface::PlayAreaMode p_mode) override;
	XRInterface::PlayAreaMode get_play_area_mode() const override;
	bool set_play_area_mode(XRInterface::PlayAreaMode p_mode) override;
	PackedVector3Array get_play_area() const override;

	GDVIRTUAL1RC(bool, _supports_play_area_mode, XRInterface::PlayAreaMode);
	GDVIRTUAL0RC(XRInterface::PlayAreaMode, _get_play_area_mode);
	GDVIRTUAL1RC(bool, _set_play_area_mode, XRInterface::PlayAreaMode);
	GDVIRTUAL0RC(PackedVector3Array, _get_play_area);

	Size2 get_render_target_size() override;
	uint32_t get_view_count() override;
	Transform3D get_camera_transform() override;
	Transform3D get_transform_for_view(uint32_t p_view, const Transform3D &p_cam_transform) override;
	Projection get_projection_for_view(uint32_t p_view, double p_aspect, double p_z_near, double p_z_far) override;
	RID get_vrs_texture() override;
	VRSTextureFormat get_vrs_texture_format() override;
	RID get_color_texture() override;
	RID get_depth_texture() override;
	RID get_velocity_texture() override;

	GDVIRTUAL0R(Size2, _get_render_target_size);
	GDVIRTUAL0R(uint32_t, _get_view_count);
	GDVIRTUAL0R(Transform3D, _get_camera_transform);
	GDVIRTUAL2R(Transform3D, _get_transform_for_view, uint32_t, const Transform3D &);
	GDVIRTUAL4R(PackedFloat64Array, _get_projection_for_view, uint32_t, double, double, double);
	GDVIRTUAL0R(RID, _get_vrs_texture);
	GDVIRTUAL0R(VRSTextureFormat, _get_vrs_texture_format);
	GDVIRTUAL0R(RID, _get_color_texture);
	GDVIRTUAL0R(RID, _get_depth_texture);
	GDVIRTUAL0R(RID, _get_velocity_texture);

	void add_blit(RID p_render_target, Rect2 p_src_rect, Rect2i p_dst_rect, bool p_use_layer, uint32_t p_layer, bool p_apply_lens_distortion, Vector2 p_eye_center, double p_k1, double p_k2, double p_upscale, double p_aspect_ratio);

	void process() override;
	void pre_render() override;
	bool pre_draw_viewport(RID p_render_target) override;
	Vector<BlitToScreen> post_draw_viewport(RID p_render_target, const Rect2 &p_screen_rect) override;
	void end_frame() override;

	GDVIRTUAL0(_process);
	GDVIRTUAL0(_pre_render);
	GDVIRTUAL1R(bool, _pre_draw_viewport, RID);
	GDVIRTUAL2(_post_draw_viewport, RID, const Rect2 &);
	GDVIRTUAL0(_end_frame);

	PackedStringArray get_suggested_tracker_names() const override;
	PackedStringArray get_suggested_pose_names(const StringName &p_tracker_name) const override;
	XRInterface::TrackingStatus get_tracking_status() const override;
	void trigger_haptic_pulse(const String &p_action_name, const StringName &p_tracker_name, double p_frequency, double p_amplitude, double p_duration_sec, double p_delay_sec = 0) override;

	GDVIRTUAL0RC(PackedStringArray, _get_suggested_tracker_names);
	GDVIRTUAL1RC(PackedStringArray, _get_suggested_pose_names, const StringName &);
	GDVIRTUAL0RC(XRInterface::TrackingStatus, _get_tracking_status);
	GDVIRTUAL6(_trigger_haptic_pulse, const String &, const StringName &, double, double, double, double);

	bool get_anchor_detection_is_enabled() const override;
	void set_anchor_detection_is_enabled(bool p_enable) override;
	int get_camera_feed_id() override;

	GDVIRTUAL0RC(bool, _get_anchor_detection_is_enabled);
	GDVIRTUAL1(_set_anchor_detection_is_enabled, bool);
	GDVIRTUAL0RC(int, _get_camera_feed_id);

	RID get_render_target_texture(RID p_render_target);
};
