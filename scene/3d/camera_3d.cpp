#include "scene/3d/camera_3d.h"

#include "core/config/engine.h"
#include "core/math/transform_interpolator.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/variant/typed_array.h"
#include "scene/3d/velocity_tracker_3d.h"
#include "scene/layer_mask.h"
#include "scene/main/viewport.h"
#include "scene/resources/3d/world_3d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/rendering_server.h"

namespace {

bool in_physics_frame() {
	return Engine::get_singleton() && Engine::get_singleton()->is_in_physics_frame();
}

RID rid_of(const Ref<Resource> &p_resource) {
	return p_resource.is_valid() ? p_resource->get_rid() : RID();
}

bool is_physical_attributes(const Ref<Resource> &p_attributes) {
	return p_attributes.is_valid() && p_attributes->is_class("CameraAttributesPhysical");
}

bool in_editor() {
	return Engine::get_singleton() && Engine::get_singleton()->is_editor_hint();
}

} // namespace

// Projection setters share one pattern: skip unchanged values unless a
// re-send is forced, store, tell the server, redraw the gizmo.

void Camera3D::set_perspective(real_t p_fovy_degrees, real_t p_z_near, real_t p_z_far) {
	if (!force_projection_update && fov == p_fovy_degrees && near == p_z_near && far == p_z_far && projection == PROJECTION_PERSPECTIVE) {
		return;
	}
	fov = p_fovy_degrees;
	near = p_z_near;
	far = p_z_far;
	projection = PROJECTION_PERSPECTIVE;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_perspective(camera_rid, fov, near, far);
	}
	update_gizmos();
	force_projection_update = false;
}

void Camera3D::set_orthogonal(real_t p_size, real_t p_z_near, real_t p_z_far) {
	if (!force_projection_update && size == p_size && near == p_z_near && far == p_z_far && projection == PROJECTION_ORTHOGONAL) {
		return;
	}
	size = p_size;
	near = p_z_near;
	far = p_z_far;
	projection = PROJECTION_ORTHOGONAL;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_orthogonal(camera_rid, size, near, far);
	}
	update_gizmos();
	force_projection_update = false;
}

void Camera3D::set_frustum(real_t p_size, Vector2 p_offset, real_t p_z_near, real_t p_z_far) {
	if (!force_projection_update && size == p_size && frustum_offset == p_offset && near == p_z_near && far == p_z_far && projection == PROJECTION_FRUSTUM) {
		return;
	}
	size = p_size;
	frustum_offset = p_offset;
	near = p_z_near;
	far = p_z_far;
	projection = PROJECTION_FRUSTUM;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_frustum(camera_rid, size, frustum_offset, near, far);
	}
	update_gizmos();
	force_projection_update = false;
}

void Camera3D::_resend_projection() {
	force_projection_update = true;
	switch (projection) {
		case PROJECTION_PERSPECTIVE:
			set_perspective(fov, near, far);
			break;
		case PROJECTION_ORTHOGONAL:
			set_orthogonal(size, near, far);
			break;
		case PROJECTION_FRUSTUM:
			set_frustum(size, frustum_offset, near, far);
			break;
	}
	force_projection_update = false;
}

void Camera3D::_update_camera_mode() {
	_resend_projection();
	fti_notify_node_changed(false);
}

void Camera3D::set_projection(ProjectionType p_mode) {
	if (p_mode < PROJECTION_PERSPECTIVE || p_mode > PROJECTION_FRUSTUM) {
		return;
	}
	projection = p_mode;
	_update_camera_mode();
	notify_property_list_changed();
}

void Camera3D::set_fov(real_t p_fov) {
	ERR_FAIL_COND(p_fov < 1 || p_fov > 179);
	fov = p_fov;
	_update_camera_mode();
}

void Camera3D::set_size(real_t p_size) {
	ERR_FAIL_COND(p_size <= CMP_EPSILON);
	size = p_size;
	_update_camera_mode();
}

void Camera3D::set_near(real_t p_near) {
	near = p_near;
	_update_camera_mode();
}

void Camera3D::set_far(real_t p_far) {
	far = p_far;
	_update_camera_mode();
}

void Camera3D::set_frustum_offset(Vector2 p_offset) {
	frustum_offset = p_offset;
	_update_camera_mode();
}

void Camera3D::set_keep_aspect_mode(KeepAspect p_aspect) {
	keep_aspect = p_aspect;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_use_vertical_aspect(camera_rid, p_aspect == KEEP_WIDTH);
	}
	_update_camera_mode();
	notify_property_list_changed();
}

void Camera3D::set_h_offset(real_t p_offset) {
	h_offset = p_offset;
	_update_camera();
}

void Camera3D::set_v_offset(real_t p_offset) {
	v_offset = p_offset;
	_update_camera();
}

void Camera3D::set_cull_mask(uint32_t p_layers) {
	cull_mask = p_layers;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_cull_mask(camera_rid, cull_mask);
	}
	_update_camera_mode();
}

void Camera3D::set_cull_mask_value(int p_layer_number, bool p_value) {
	ERR_FAIL_COND_MSG(p_layer_number < 1, "Render layer number must be between 1 and 20 inclusive.");
	ERR_FAIL_COND_MSG(p_layer_number > 20, "Render layer number must be between 1 and 20 inclusive.");
	set_cull_mask(layer_mask_with_value(get_cull_mask(), p_layer_number, p_value));
}

bool Camera3D::get_cull_mask_value(int p_layer_number) const {
	ERR_FAIL_COND_V_MSG(p_layer_number < 1, false, "Render layer number must be between 1 and 20 inclusive.");
	ERR_FAIL_COND_V_MSG(p_layer_number > 20, false, "Render layer number must be between 1 and 20 inclusive.");
	return layer_mask_value(cull_mask, p_layer_number);
}

void Camera3D::set_environment(const Ref<Resource> &p_environment) {
	environment = p_environment;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_environment(camera_rid, rid_of(environment));
	}
	_update_camera_mode();
}

void Camera3D::set_compositor(const Ref<Resource> &p_compositor) {
	compositor = p_compositor;
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_compositor(camera_rid, rid_of(compositor));
	}
	_update_camera_mode();
}

void Camera3D::set_attributes(const Ref<Resource> &p_attributes) {
	if (is_physical_attributes(attributes)) {
		attributes->disconnect_changed(callable_mp(this, &Camera3D::_attributes_changed));
	}
	attributes = p_attributes;
	if (attributes.is_valid()) {
		if (is_physical_attributes(attributes)) {
			attributes->connect_changed(callable_mp(this, &Camera3D::_attributes_changed));
			_attributes_changed();
		}
	}
	if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_camera_attributes(camera_rid, rid_of(attributes));
	}
	notify_property_list_changed();
}

// Physical attributes decide the projection; practical ones do not.
void Camera3D::_attributes_changed() {
	Object *physical_attributes = is_physical_attributes(attributes) ? attributes.ptr() : nullptr;
	ERR_FAIL_NULL(physical_attributes);
	fov = real_t(physical_attributes->call(StringName("get_fov")));
	near = real_t(physical_attributes->call(StringName("get_near")));
	far = real_t(physical_attributes->call(StringName("get_far")));
	keep_aspect = KEEP_HEIGHT;
	_update_camera_mode();
}

void Camera3D::set_doppler_tracking(DopplerTracking p_tracking) {
	if (doppler_tracking == p_tracking) {
		return;
	}
	doppler_tracking = p_tracking;
	doppler_velocity_tracker->start_doppler_tracking(p_tracking, this);
	_update_camera_mode();
}

Vector3 Camera3D::get_doppler_tracked_velocity() const {
	if (doppler_tracking != DOPPLER_TRACKING_DISABLED) {
		return doppler_velocity_tracker->get_tracked_linear_velocity();
	}
	return Vector3();
}

// Transform.

Transform3D Camera3D::_get_adjusted_camera_transform(const Transform3D &p_transform) const {
	Transform3D tr = p_transform.orthonormalized();
	tr.origin += tr.basis.get_column(1) * v_offset;
	tr.origin += tr.basis.get_column(0) * h_offset;
	return tr;
}

Transform3D Camera3D::get_camera_transform() const {
	if (!is_physics_interpolated_and_enabled() || in_physics_frame()) {
		return _get_adjusted_camera_transform(get_global_transform());
	}
	return _get_adjusted_camera_transform(_get_cached_global_transform_interpolated());
}

void Camera3D::_update_camera() {
	if (!is_inside_tree()) {
		return;
	}
	if (is_physics_interpolated_and_enabled()) {
		fti_notify_node_changed(true);
	} else if (RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_transform(camera_rid, get_camera_transform());
	}
	if (is_part_of_edited_scene()) {
		return;
	}
	if (is_current()) {
		get_viewport()->_camera_3d_transform_changed_notify();
	}
}

void Camera3D::_request_camera_update() {
	_update_camera();
}

// Physics interpolation.

void Camera3D::fti_update_servers_xform() {
	if (camera_rid.is_valid() && RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->camera_set_transform(camera_rid, _get_adjusted_camera_transform(_get_cached_global_transform_interpolated()));
	}
	Node3D::fti_update_servers_xform();
}

void Camera3D::fti_pump_property() {
	switch (projection) {
		case PROJECTION_PERSPECTIVE:
			fov.pump();
			break;
		case PROJECTION_ORTHOGONAL:
			size.pump();
			break;
		case PROJECTION_FRUSTUM:
			size.pump();
			frustum_offset.pump();
			break;
	}
	near.pump();
	far.pump();
	Node3D::fti_pump_property();
}

void Camera3D::fti_update_servers_property() {
	RenderingServer *rs = RenderingServer::get_singleton();
	if (camera_rid.is_valid() && rs) {
		const float f = Engine::get_singleton() ? float(Engine::get_singleton()->get_physics_interpolation_fraction()) : 1.0f;
		// Only the first property that moved is interpolated this frame.
		switch (projection) {
			case PROJECTION_PERSPECTIVE:
				if (fov.interpolate(f) || near.interpolate(f) || far.interpolate(f)) {
					rs->camera_set_perspective(camera_rid, fov.interpolated(), near.interpolated(), far.interpolated());
				}
				break;
			case PROJECTION_ORTHOGONAL:
				if (size.interpolate(f) || near.interpolate(f) || far.interpolate(f)) {
					rs->camera_set_orthogonal(camera_rid, size.interpolated(), near.interpolated(), far.interpolated());
				}
				break;
			case PROJECTION_FRUSTUM:
				if (size.interpolate(f) || frustum_offset.interpolate(f) || near.interpolate(f) || far.interpolate(f)) {
					rs->camera_set_frustum(camera_rid, size.interpolated(), frustum_offset.interpolated(), near.interpolated(), far.interpolated());
				}
				break;
		}
	}
	Node3D::fti_update_servers_property();
}

void Camera3D::_physics_interpolated_changed() {
	_update_process_mode();
}

void Camera3D::set_desired_process_modes(bool p_process_internal, bool p_physics_process_internal) {
	wants_internal_process = p_process_internal;
	wants_internal_physics_process = p_physics_process_internal;
	_update_process_mode();
}

void Camera3D::_update_process_mode() {
	set_process_internal(wants_internal_process);
	set_physics_process_internal(wants_internal_physics_process);
}

// Current camera.

void Camera3D::make_current() {
	current = true;
	if (!is_inside_tree()) {
		return;
	}
	get_viewport()->_camera_3d_set(this);
}

void Camera3D::clear_current(bool p_enable_next) {
	current = false;
	if (!is_inside_tree()) {
		return;
	}
	Viewport *viewport = get_viewport();
	if (viewport->get_camera_3d() == this) {
		viewport->_camera_3d_set(nullptr);
		if (p_enable_next && !in_editor()) {
			viewport->_camera_3d_make_next_current(this);
		}
	}
}

void Camera3D::set_current(bool p_enabled) {
	if (p_enabled) {
		make_current();
	} else {
		clear_current();
	}
}

bool Camera3D::is_current() const {
	if (is_inside_tree() && !is_part_of_edited_scene()) {
		return get_viewport()->get_camera_3d() == this;
	}
	return current;
}

void Camera3D::_notification(int p_what) {
	switch (p_what) {
		case NOTIFICATION_ENTER_WORLD: {
			Viewport *viewport = get_viewport();
			tracked_viewport = viewport;
			ERR_FAIL_NULL(viewport);
			const bool first_camera = viewport->_camera_3d_add(this);
			if (current || first_camera) {
				viewport->_camera_3d_set(this);
			}
			if (in_editor()) {
				viewport->connect(SNAME("size_changed"), callable_mp((Node3D *)this, &Camera3D::update_gizmos));
			}
		} break;
		case NOTIFICATION_CAMERA_CURRENT_GAINED: {
			if (tracked_viewport) {
				Ref<World3D> world = tracked_viewport->find_world_3d();
				if (world.is_valid()) {
					world->_register_camera(this);
				}
			}
			_update_process_mode();
		} break;
		case NOTIFICATION_TRANSFORM_CHANGED: {
			if (is_physics_interpolated_and_enabled() && !in_physics_frame()) {
				PHYSICS_INTERPOLATION_NODE_WARNING(get_instance_id(), "Interpolated Camera3D triggered from outside physics process");
			}
			_request_camera_update();
			if (doppler_tracking != DOPPLER_TRACKING_DISABLED) {
				doppler_velocity_tracker->update_position(get_global_transform().origin);
			}
		} break;
		case NOTIFICATION_CAMERA_CURRENT_LOST: {
			if (tracked_viewport) {
				Ref<World3D> world = tracked_viewport->find_world_3d();
				if (world.is_valid()) {
					world->_remove_camera(this);
				}
			}
			_update_process_mode();
		} break;
		case NOTIFICATION_EXIT_WORLD: {
			if (!is_part_of_edited_scene()) {
				if (is_current()) {
					clear_current();
					current = true; // Keep the wish for the next entry.
				} else {
					current = false;
				}
			}
			if (tracked_viewport) {
				if (in_editor()) {
					tracked_viewport->disconnect(SNAME("size_changed"), callable_mp((Node3D *)this, &Camera3D::update_gizmos));
				}
				tracked_viewport->_camera_3d_remove(this);
				tracked_viewport = nullptr;
			}
		} break;
	}
}

void Camera3D::_validate_property(PropertyInfo &p_property) const {
	if (in_editor()) {
		if (p_property.name == "fov" && projection != PROJECTION_PERSPECTIVE) {
			p_property.usage = PROPERTY_USAGE_STORAGE;
		} else if (p_property.name == "size" && projection != PROJECTION_ORTHOGONAL && projection != PROJECTION_FRUSTUM) {
			p_property.usage = PROPERTY_USAGE_STORAGE;
		} else if (p_property.name == "frustum_offset" && projection != PROJECTION_FRUSTUM) {
			p_property.usage = PROPERTY_USAGE_STORAGE;
		}
	}
	if (is_physical_attributes(attributes)) {
		if (p_property.name == "near" || p_property.name == "far" || p_property.name == "fov" || p_property.name == "keep_aspect") {
			p_property.usage = PROPERTY_USAGE_READ_ONLY | PROPERTY_USAGE_INTERNAL | PROPERTY_USAGE_EDITOR;
		}
	}
}

TypedArray<Plane> Camera3D::_get_frustum_bind() const {
	const Vector<Plane> planes = get_frustum();
	TypedArray<Plane> result;
	for (const Plane &plane : planes) {
		result.push_back(plane);
	}
	return result;
}

void Camera3D::_bind_methods() {
	ClassDB::bind_method(D_METHOD("project_ray_normal", "screen_point"), &Camera3D::project_ray_normal);
	ClassDB::bind_method(D_METHOD("project_local_ray_normal", "screen_point"), &Camera3D::project_local_ray_normal);
	ClassDB::bind_method(D_METHOD("project_ray_origin", "screen_point"), &Camera3D::project_ray_origin);
	ClassDB::bind_method(D_METHOD("unproject_position", "world_point"), &Camera3D::unproject_position);
	ClassDB::bind_method(D_METHOD("is_position_behind", "world_point"), &Camera3D::is_position_behind);
	ClassDB::bind_method(D_METHOD("project_position", "screen_point", "z_depth"), &Camera3D::project_position);
	ClassDB::bind_method(D_METHOD("set_perspective", "fov", "z_near", "z_far"), &Camera3D::set_perspective);
	ClassDB::bind_method(D_METHOD("set_orthogonal", "size", "z_near", "z_far"), &Camera3D::set_orthogonal);
	ClassDB::bind_method(D_METHOD("set_frustum", "size", "offset", "z_near", "z_far"), &Camera3D::set_frustum);
	ClassDB::bind_method(D_METHOD("make_current"), &Camera3D::make_current);
	ClassDB::bind_method(D_METHOD("clear_current", "enable_next"), &Camera3D::clear_current, DEFVAL(true));
	ClassDB::bind_method(D_METHOD("set_current", "enabled"), &Camera3D::set_current);
	ClassDB::bind_method(D_METHOD("is_current"), &Camera3D::is_current);
	ClassDB::bind_method(D_METHOD("get_camera_transform"), &Camera3D::get_camera_transform);
	ClassDB::bind_method(D_METHOD("get_camera_projection"), &Camera3D::get_camera_projection);
	ClassDB::bind_method(D_METHOD("get_fov"), &Camera3D::get_fov);
	ClassDB::bind_method(D_METHOD("get_frustum_offset"), &Camera3D::get_frustum_offset);
	ClassDB::bind_method(D_METHOD("get_size"), &Camera3D::get_size);
	ClassDB::bind_method(D_METHOD("get_far"), &Camera3D::get_far);
	ClassDB::bind_method(D_METHOD("get_near"), &Camera3D::get_near);
	ClassDB::bind_method(D_METHOD("set_fov", "fov"), &Camera3D::set_fov);
	ClassDB::bind_method(D_METHOD("set_frustum_offset", "offset"), &Camera3D::set_frustum_offset);
	ClassDB::bind_method(D_METHOD("set_size", "size"), &Camera3D::set_size);
	ClassDB::bind_method(D_METHOD("set_far", "far"), &Camera3D::set_far);
	ClassDB::bind_method(D_METHOD("set_near", "near"), &Camera3D::set_near);
	ClassDB::bind_method(D_METHOD("get_projection"), &Camera3D::get_projection);
	ClassDB::bind_method(D_METHOD("set_projection", "mode"), &Camera3D::set_projection);
	ClassDB::bind_method(D_METHOD("set_h_offset", "offset"), &Camera3D::set_h_offset);
	ClassDB::bind_method(D_METHOD("get_h_offset"), &Camera3D::get_h_offset);
	ClassDB::bind_method(D_METHOD("set_v_offset", "offset"), &Camera3D::set_v_offset);
	ClassDB::bind_method(D_METHOD("get_v_offset"), &Camera3D::get_v_offset);
	ClassDB::bind_method(D_METHOD("set_cull_mask", "mask"), &Camera3D::set_cull_mask);
	ClassDB::bind_method(D_METHOD("get_cull_mask"), &Camera3D::get_cull_mask);
	ClassDB::bind_method(D_METHOD("set_environment", "env"), &Camera3D::set_environment);
	ClassDB::bind_method(D_METHOD("get_environment"), &Camera3D::get_environment);
	ClassDB::bind_method(D_METHOD("set_attributes", "env"), &Camera3D::set_attributes);
	ClassDB::bind_method(D_METHOD("get_attributes"), &Camera3D::get_attributes);
	ClassDB::bind_method(D_METHOD("set_compositor", "compositor"), &Camera3D::set_compositor);
	ClassDB::bind_method(D_METHOD("get_compositor"), &Camera3D::get_compositor);
	ClassDB::bind_method(D_METHOD("set_keep_aspect_mode", "mode"), &Camera3D::set_keep_aspect_mode);
	ClassDB::bind_method(D_METHOD("get_keep_aspect_mode"), &Camera3D::get_keep_aspect_mode);
	ClassDB::bind_method(D_METHOD("set_doppler_tracking", "mode"), &Camera3D::set_doppler_tracking);
	ClassDB::bind_method(D_METHOD("get_doppler_tracking"), &Camera3D::get_doppler_tracking);
	ClassDB::bind_method(D_METHOD("get_frustum"), &Camera3D::_get_frustum_bind);
	ClassDB::bind_method(D_METHOD("is_position_in_frustum", "world_point"), &Camera3D::is_position_in_frustum);
	ClassDB::bind_method(D_METHOD("get_camera_rid"), &Camera3D::get_camera);
	ClassDB::bind_method(D_METHOD("get_pyramid_shape_rid"), &Camera3D::get_pyramid_shape_rid);
	ClassDB::bind_method(D_METHOD("set_cull_mask_value", "layer_number", "value"), &Camera3D::set_cull_mask_value);
	ClassDB::bind_method(D_METHOD("get_cull_mask_value", "layer_number"), &Camera3D::get_cull_mask_value);

	ADD_PROPERTY(PropertyInfo(Variant::INT, "keep_aspect", PROPERTY_HINT_ENUM, "Keep Width,Keep Height"), "set_keep_aspect_mode", "get_keep_aspect_mode");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "cull_mask", PROPERTY_HINT_LAYERS_3D_RENDER), "set_cull_mask", "get_cull_mask");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "environment", PROPERTY_HINT_RESOURCE_TYPE, "Environment"), "set_environment", "get_environment");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "attributes", PROPERTY_HINT_RESOURCE_TYPE, "CameraAttributesPractical,CameraAttributesPhysical"), "set_attributes", "get_attributes");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "compositor", PROPERTY_HINT_RESOURCE_TYPE, "Compositor"), "set_compositor", "get_compositor");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "h_offset", PROPERTY_HINT_NONE, "suffix:m"), "set_h_offset", "get_h_offset");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "v_offset", PROPERTY_HINT_NONE, "suffix:m"), "set_v_offset", "get_v_offset");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "doppler_tracking", PROPERTY_HINT_ENUM, "Disabled,Idle,Physics"), "set_doppler_tracking", "get_doppler_tracking");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "projection", PROPERTY_HINT_ENUM, "Perspective,Orthogonal,Frustum"), "set_projection", "get_projection");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "current"), "set_current", "is_current");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "fov", PROPERTY_HINT_RANGE, "1,179,0.1,degrees"), "set_fov", "get_fov");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "size", PROPERTY_HINT_RANGE, "0.001,100,0.001,or_greater,suffix:m"), "set_size", "get_size");
	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "frustum_offset", PROPERTY_HINT_NONE, "suffix:m"), "set_frustum_offset", "get_frustum_offset");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "near", PROPERTY_HINT_RANGE, "0.001,10,0.001,or_greater,exp,suffix:m"), "set_near", "get_near");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "far", PROPERTY_HINT_RANGE, "0.01,4000,0.01,or_greater,exp,suffix:m"), "set_far", "get_far");

	BIND_ENUM_CONSTANT(PROJECTION_PERSPECTIVE);
	BIND_ENUM_CONSTANT(PROJECTION_ORTHOGONAL);
	BIND_ENUM_CONSTANT(PROJECTION_FRUSTUM);
	BIND_ENUM_CONSTANT(KEEP_WIDTH);
	BIND_ENUM_CONSTANT(KEEP_HEIGHT);
	BIND_ENUM_CONSTANT(DOPPLER_TRACKING_DISABLED);
	BIND_ENUM_CONSTANT(DOPPLER_TRACKING_IDLE_STEP);
	BIND_ENUM_CONSTANT(DOPPLER_TRACKING_PHYSICS_STEP);
}

Camera3D::Camera3D() {
	RenderingServer *rs = RenderingServer::get_singleton();
	if (rs) {
		camera_rid = rs->camera_create();
	}
	set_perspective(75.0, 0.05, 4000.0);
	if (rs) {
		rs->camera_set_cull_mask(camera_rid, cull_mask);
	}
	doppler_velocity_tracker.instantiate();
	set_notify_transform(true);
	set_disable_scale(true);
}

Camera3D::~Camera3D() {
	if (camera_rid.is_valid()) {
		ERR_FAIL_NULL(RenderingServer::get_singleton());
		RenderingServer::get_singleton()->free_rid(camera_rid);
	}
	if (pyramid_shape_rid.is_valid()) {
		ERR_FAIL_NULL(PhysicsServer3D::get_singleton());
		PhysicsServer3D::get_singleton()->free_rid(pyramid_shape_rid);
	}
}
