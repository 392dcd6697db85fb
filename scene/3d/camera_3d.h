#pragma once

#include "core/io/resource.h"
#include "core/math/projection.h"
#include "core/templates/interpolated_property.h"
#include "scene/3d/node_3d.h"

class VelocityTracker3D;
class Viewport;

// The node through which a viewport looks at its 3D world. It feeds its own
// rendering-server camera and may be its viewport's current camera.
class Camera3D : public Node3D {
	GDCLASS(Camera3D, Node3D);

public:
	enum ProjectionType : int {
		PROJECTION_PERSPECTIVE,
		PROJECTION_ORTHOGONAL,
		PROJECTION_FRUSTUM,
	};

	enum KeepAspect : int {
		KEEP_WIDTH,
		KEEP_HEIGHT,
	};

	enum DopplerTracking : int {
		DOPPLER_TRACKING_DISABLED,
		DOPPLER_TRACKING_IDLE_STEP,
		DOPPLER_TRACKING_PHYSICS_STEP,
	};

	// Sent by the viewport when the camera gains or loses the current role.
	enum {
		NOTIFICATION_CAMERA_CURRENT_GAINED = 50,
		NOTIFICATION_CAMERA_CURRENT_LOST = 51,
	};

private:
	bool force_projection_update = false;
	bool current = false;
	Viewport *tracked_viewport = nullptr;

	ProjectionType projection = PROJECTION_PERSPECTIVE;

	InterpolatedProperty<real_t> fov = 75.0;
	InterpolatedProperty<real_t> size = 1.0;
	InterpolatedProperty<Vector2> frustum_offset;
	InterpolatedProperty<real_t> near = 0.05;
	InterpolatedProperty<real_t> far = 4000.0;
	real_t v_offset = 0.0;
	real_t h_offset = 0.0;
	KeepAspect keep_aspect = KEEP_HEIGHT;

	RID camera_rid;

	uint32_t cull_mask = 0xfffff;
	Ref<Resource> environment;
	Ref<Resource> attributes;
	Ref<Resource> compositor;

	DopplerTracking doppler_tracking = DOPPLER_TRACKING_DISABLED;
	Ref<VelocityTracker3D> doppler_velocity_tracker;

	mutable RID pyramid_shape_rid;
	mutable Vector<Vector3> pyramid_points;

	bool wants_internal_process = false;
	bool wants_internal_physics_process = false;

	void _attributes_changed();
	void _update_process_mode();
	void _update_camera_mode();
	void _resend_projection();
	TypedArray<Plane> _get_frustum_bind() const;

protected:
	virtual Transform3D _get_adjusted_camera_transform(const Transform3D &p_transform) const;
	void _update_camera();
	virtual void _request_camera_update();
	void _update_audio_listener_state() {}

	void fti_update_servers_xform() override;
	void fti_update_servers_property() override;
	void fti_pump_property() override;
	void _physics_interpolated_changed() override;

	void _notification(int p_what);
	void _validate_property(PropertyInfo &p_property) const;
	static void _bind_methods();

	Projection _get_camera_projection(real_t p_near) const;

public:
	void set_perspective(real_t p_fovy_degrees, real_t p_z_near, real_t p_z_far);
	void set_orthogonal(real_t p_size, real_t p_z_near, real_t p_z_far);
	void set_frustum(real_t p_size, Vector2 p_offset, real_t p_z_near, real_t p_z_far);
	void set_projection(ProjectionType p_mode);

	void make_current();
	void clear_current(bool p_enable_next = true);
	void set_current(bool p_enabled);
	bool is_current() const;

	RID get_camera() const { return camera_rid; }

	real_t get_fov() const { return fov; }
	real_t get_size() const { return size; }
	real_t get_far() const { return far; }
	real_t get_near() const { return near; }
	Vector2 get_frustum_offset() const { return frustum_offset; }
	ProjectionType get_projection() const { return projection; }

	void set_fov(real_t p_fov);
	void set_size(real_t p_size);
	void set_far(real_t p_far);
	void set_near(real_t p_near);
	void set_frustum_offset(Vector2 p_offset);

	virtual Transform3D get_camera_transform() const;
	virtual Projection get_camera_projection() const;

	virtual Vector3 project_ray_normal(const Point2 &p_pos) const;
	virtual Vector3 project_ray_origin(const Point2 &p_pos) const;
	virtual Vector3 project_local_ray_normal(const Point2 &p_pos) const;
	virtual Point2 unproject_position(const Vector3 &p_pos) const;
	bool is_position_behind(const Vector3 &p_pos) const;
	virtual Vector3 project_position(const Point2 &p_point, real_t p_z_depth) const;

	Vector<Vector3> get_near_plane_points() const;

	void set_cull_mask(uint32_t p_layers);
	uint32_t get_cull_mask() const { return cull_mask; }
	void set_cull_mask_value(int p_layer_number, bool p_enable);
	bool get_cull_mask_value(int p_layer_number) const;

	virtual Vector<Plane> get_frustum() const;
	bool is_position_in_frustum(const Vector3 &p_position) const;

	void set_environment(const Ref<Resource> &p_environment);
	Ref<Resource> get_environment() const { return environment; }
	void set_attributes(const Ref<Resource> &p_attributes);
	Ref<Resource> get_attributes() const { return attributes; }
	void set_compositor(const Ref<Resource> &p_compositor);
	Ref<Resource> get_compositor() const { return compositor; }

	void set_keep_aspect_mode(KeepAspect p_aspect);
	KeepAspect get_keep_aspect_mode() const { return keep_aspect; }

	void set_v_offset(real_t p_offset);
	real_t get_v_offset() const { return v_offset; }
	void set_h_offset(real_t p_offset);
	real_t get_h_offset() const { return h_offset; }

	void set_doppler_tracking(DopplerTracking p_tracking);
	DopplerTracking get_doppler_tracking() const { return doppler_tracking; }
	Vector3 get_doppler_tracked_velocity() const;

	RID get_pyramid_shape_rid();

	void set_desired_process_modes(bool p_process_internal, bool p_physics_process_internal);

	Camera3D();
	~Camera3D();
};

VARIANT_ENUM_CAST(Camera3D::ProjectionType);
VARIANT_ENUM_CAST(Camera3D::KeepAspect);
VARIANT_ENUM_CAST(Camera3D::DopplerTracking);
