#pragma once

#include "core/math/projection.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_3d.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/os/mutex.h"
#include "core/os/thread_safe.h"
#include "core/templates/rid.h"
#include "core/variant/variant.h"

// One rectangle of a rendered render target to be shown on a screen.
struct BlitToScreen {
	RID render_target;
	Rect2 src_rect = Rect2(0.0, 0.0, 1.0, 1.0);
	Rect2i dst_rect;

	struct {
		bool use_layer = false;
		uint32_t layer = 0;
	} multi_view;

	struct {
		bool apply = false;
		Vector2 eye_center;
		float k1 = 0.0;
		float k2 = 0.0;

		float upscale = 1.0;
		float aspect_ratio = 1.0;
	} lens_distortion;
};

// Base of every XR runtime binding: what the XR server drives every frame and
// what the renderer asks of the primary interface.
class XRInterface : public RefCounted {
	GDCLASS(XRInterface, RefCounted);

public:
	enum Capabilities : int {
		XR_NONE = 0,
		XR_MONO = 1,
		XR_STEREO = 2,
		XR_QUAD = 4,
		XR_VR = 8,
		XR_AR = 16,
		XR_EXTERNAL = 32
	};

	enum TrackingStatus : int {
		XR_NORMAL_TRACKING,
		XR_EXCESSIVE_MOTION,
		XR_INSUFFICIENT_FEATURES,
		XR_UNKNOWN_TRACKING,
		XR_NOT_TRACKING
	};

	enum PlayAreaMode : int {
		XR_PLAY_AREA_UNKNOWN,
		XR_PLAY_AREA_3DOF,
		XR_PLAY_AREA_SITTING,
		XR_PLAY_AREA_ROOMSCALE,
		XR_PLAY_AREA_STAGE,
		XR_PLAY_AREA_CUSTOM = 0x7FFFFFFF,
	};

	enum EnvironmentBlendMode : int {
		XR_ENV_BLEND_MODE_OPAQUE,
		XR_ENV_BLEND_MODE_ADDITIVE,
		XR_ENV_BLEND_MODE_ALPHA_BLEND,
	};

	enum VRSTextureFormat : int {
		XR_VRS_TEXTURE_FORMAT_UNIFIED,
		XR_VRS_TEXTURE_FORMAT_FRAGMENT_SHADING_RATE,
		XR_VRS_TEXTURE_FORMAT_FRAGMENT_DENSITY_MAP,
	};

protected:
	_THREAD_SAFE_CLASS_

	static void _bind_methods();

public:
	virtual StringName get_name() const = 0;
	virtual uint32_t get_capabilities() const = 0;

	bool is_primary();
	void set_primary(bool p_is_primary);

	virtual bool is_initialized() const = 0;
	virtual bool initialize() = 0;
	virtual void uninitialize() = 0;
	virtual Dictionary get_system_info() = 0;

	virtual PackedStringArray get_suggested_tracker_names() const;
	virtual PackedStringArray get_suggested_pose_names(const StringName &p_tracker_name) const;
	virtual TrackingStatus get_tracking_status() const;
	virtual void trigger_haptic_pulse(const String &p_action_name, const StringName &p_tracker_name, double p_frequency, double p_amplitude, double p_duration_sec, double p_delay_sec = 0);

	virtual bool supports_play_area_mode(XRInterface::PlayAreaMode p_mode);
	virtual XRInterface::PlayAreaMode get_play_area_mode() const;
	virtual bool set_play_area_mode(XRInterface::PlayAreaMode p_mode);
	virtual PackedVector3Array get_play_area() const;

	virtual bool get_anchor_detection_is_enabled() const;
	virtual void set_anchor_detection_is_enabled(bool p_enable);
	virtual int get_camera_feed_id();

	// Rendering, asked of the primary interface on the render thread.
	virtual Transform3D get_camera_transform() = 0;
	virtual void process() = 0;
	virtual Size2 get_render_target_size() = 0;
	virtual uint32_t get_view_count() = 0;
	virtual Transform3D get_transform_for_view(uint32_t p_view, const Transform3D &p_cam_transform) = 0;
	virtual Projection get_projection_for_view(uint32_t p_view, double p_aspect, double p_z_near, double p_z_far) = 0;
	virtual RID get_color_texture();
	virtual RID get_depth_texture();
	virtual RID get_velocity_texture();
	virtual RID get_velocity_depth_texture();
	virtual Size2i get_velocity_target_size() { return Size2i(); }
	virtual Rect2i get_render_region();
	virtual void pre_render() {}
	virtual bool pre_draw_viewport(RID p_render_target) { return true; }
	virtual Vector<BlitToScreen> post_draw_viewport(RID p_render_target, const Rect2 &p_screen_rect) = 0;
	virtual void end_frame() {}

	virtual bool is_passthrough_supported() { return false; }
	virtual bool is_passthrough_enabled() { return false; }
	virtual bool start_passthrough() { return false; }
	virtual void stop_passthrough() {}

	virtual Array get_supported_environment_blend_modes();
	virtual XRInterface::EnvironmentBlendMode get_environment_blend_mode() const { return XR_ENV_BLEND_MODE_OPAQUE; }
	virtual bool set_environment_blend_mode(EnvironmentBlendMode mode) { return false; }

	virtual RID get_vrs_texture();
	virtual VRSTextureFormat get_vrs_texture_format() { return XR_VRS_TEXTURE_FORMAT_UNIFIED; }

	XRInterface() {}
	~XRInterface() {}
};

VARIANT_ENUM_CAST(XRInterface::Capabilities)
VARIANT_ENUM_CAST(XRInterface::TrackingStatus)
VARIANT_ENUM_CAST(XRInterface::PlayAreaMode)
VARIANT_ENUM_CAST(XRInterface::EnvironmentBlendMode)
VARIANT_ENUM_CAST(XRInterface::VRSTextureFormat)
