#include "servers/physics_2d/physics_server_2d_extension.h"

bool PhysicsServer2DExtension::shape_collide(RID p_shape_A, const Transform2D &p_xform_A, const Vector2 &p_motion_A, RID p_shape_B, const Transform2D &p_xform_B, const Vector2 &p_motion_B, Vector2 *p_results, int p_result_max, int &p_result_count) {
	bool ret = false;
	GDVIRTUAL_CALL(_shape_collide, p_shape_A, p_xform_A, p_motion_A, p_shape_B, p_xform_B, p_motion_B, p_results, p_result_max, &p_result_count, ret);
	return ret;
}

bool PhysicsServer2DExtension::body_collide_shape(RID p_body, int p_body_shape, RID p_shape, const Transform2D &p_shape_xform, const Vector2 &p_motion, Vector2 *p_results, int p_result_max, int &p_result_count) {
	bool ret = false;
	GDVIRTUAL_CALL(_body_collide_shape, p_body, p_body_shape, p_shape, p_shape_xform, p_motion, p_results, p_result_max, &p_result_count, ret);
	return ret;
}

void PhysicsServer2DExtension::body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) {
	TypedArray<RID> ret;
	GDVIRTUAL_CALL(_body_get_collision_exceptions, p_body, ret);
	for (int i = 0; i < ret.size(); i++) {
		p_exceptions->push_back(ret[i]);
	}
}

bool PhysicsServer2DExtension::body_test_motion(RID p_body, const MotionParameters &p_parameters, MotionResult *p_result) {
	PhysicsExcludeScope<HashSet<RID>> bodies_scope(exclude_bodies, &p_parameters.exclude_bodies);
	PhysicsExcludeScope<HashSet<ObjectID>> objects_scope(exclude_objects, &p_parameters.exclude_objects);
	bool ret = false;
	GDVIRTUAL_CALL(_body_test_motion, p_body, p_parameters.from, p_parameters.motion, p_parameters.margin, p_parameters.collide_separation_ray, p_parameters.recovery_as_collision, p_result, ret);
	return ret;
}

RID PhysicsServer2DExtension::world_boundary_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_world_boundary_shape_create, ret);
	return ret;
}

RID PhysicsServer2DExtension::separation_ray_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_separation_ray_shape_create, ret);
	return ret;
}

RID PhysicsServer2DExtension::segment_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_segment_shape_create, ret);
	return ret;
}

RID PhysicsServer2DExtension::circle_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_circle_shape_create, ret);
	return ret;
}

RID PhysicsServer2DExtension::rectangle_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_rectangle_shape_create, ret);
	return ret;
}

RID PhysicsServer2DExtension::capsule_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_capsule_shape_create, ret);
	return ret;
}

RID PhysicsServer2DExtension::convex_polygon_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_convex_polygon_shape_create, ret);
	return ret;
}

RID PhysicsServer2DExtension::concave_polygon_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_concave_polygon_shape_create, ret);
	return ret;
}

void PhysicsServer2DExtension::shape_set_data(RID p_shape, const Variant &p_data) {
	GDVIRTUAL_CALL(_shape_set_data, p_shape, p_data);
}

void PhysicsServer2DExtension::shape_set_custom_solver_bias(RID p_shape, real_t p_bias) {
	GDVIRTUAL_CALL(_shape_set_custom_solver_bias, p_shape, p_bias);
}

PhysicsServer2D::ShapeType PhysicsServer2DExtension::shape_get_type(RID p_shape) const {
	ShapeType ret = SHAPE_WORLD_BOUNDARY;
	GDVIRTUAL_CALL(_shape_get_type, p_shape, ret);
	return ret;
}

Variant PhysicsServer2DExtension::shape_get_data(RID p_shape) const {
	Variant ret;
	GDVIRTUAL_CALL(_shape_get_data, p_shape, ret);
	return ret;
}

real_t PhysicsServer2DExtension::shape_get_custom_solver_bias(RID p_shape) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_shape_get_custom_solver_bias, p_shape, ret);
	return ret;
}

RID PhysicsServer2DExtension::space_create() {
	RID ret;
	GDVIRTUAL_CALL(_space_create, ret);
	return ret;
}

void PhysicsServer2DExtension::space_set_active(RID p_space, bool p_active) {
	GDVIRTUAL_CALL(_space_set_active, p_space, p_active);
}

bool PhysicsServer2DExtension::space_is_active(RID p_space) const {
	bool ret = false;
	GDVIRTUAL_CALL(_space_is_active, p_space, ret);
	return ret;
}

void PhysicsServer2DExtension::space_set_param(RID p_space, SpaceParameter p_param, real_t p_value) {
	GDVIRTUAL_CALL(_space_set_param, p_space, p_param, p_value);
}

real_t PhysicsServer2DExtension::space_get_param(RID p_space, SpaceParameter p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_space_get_param, p_space, p_param, ret);
	return ret;
}

PhysicsDirectSpaceState2D *PhysicsServer2DExtension::space_get_direct_state(RID p_space) {
	PhysicsDirectSpaceState2D * ret = nullptr;
	GDVIRTUAL_CALL(_space_get_direct_state, p_space, ret);
	return ret;
}

void PhysicsServer2DExtension::space_set_debug_contacts(RID p_space, int p_max_contacts) {
	GDVIRTUAL_CALL(_space_set_debug_contacts, p_space, p_max_contacts);
}

Vector<Vector2> PhysicsServer2DExtension::space_get_contacts(RID p_space) const {
	Vector<Vector2> ret;
	GDVIRTUAL_CALL(_space_get_contacts, p_space, ret);
	return ret;
}

int PhysicsServer2DExtension::space_get_contact_count(RID p_space) const {
	int ret = 0;
	GDVIRTUAL_CALL(_space_get_contact_count, p_space, ret);
	return ret;
}

RID PhysicsServer2DExtension::area_create() {
	RID ret;
	GDVIRTUAL_CALL(_area_create, ret);
	return ret;
}

void PhysicsServer2DExtension::area_set_space(RID p_area, RID p_space) {
	GDVIRTUAL_CALL(_area_set_space, p_area, p_space);
}

RID PhysicsServer2DExtension::area_get_space(RID p_area) const {
	RID ret;
	GDVIRTUAL_CALL(_area_get_space, p_area, ret);
	return ret;
}

void PhysicsServer2DExtension::area_add_shape(RID p_area, RID p_shape, const Transform2D &p_transform, bool p_disabled) {
	GDVIRTUAL_CALL(_area_add_shape, p_area, p_shape, p_transform, p_disabled);
}

void PhysicsServer2DExtension::area_set_shape(RID p_area, int p_shape_idx, RID p_shape) {
	GDVIRTUAL_CALL(_area_set_shape, p_area, p_shape_idx, p_shape);
}

void PhysicsServer2DExtension::area_set_shape_transform(RID p_area, int p_shape_idx, const Transform2D &p_transform) {
	GDVIRTUAL_CALL(_area_set_shape_transform, p_area, p_shape_idx, p_transform);
}

void PhysicsServer2DExtension::area_set_shape_disabled(RID p_area, int p_shape_idx, bool p_disabled) {
	GDVIRTUAL_CALL(_area_set_shape_disabled, p_area, p_shape_idx, p_disabled);
}

int PhysicsServer2DExtension::area_get_shape_count(RID p_area) const {
	int ret = 0;
	GDVIRTUAL_CALL(_area_get_shape_count, p_area, ret);
	return ret;
}

RID PhysicsServer2DExtension::area_get_shape(RID p_area, int p_shape_idx) const {
	RID ret;
	GDVIRTUAL_CALL(_area_get_shape, p_area, p_shape_idx, ret);
	return ret;
}

Transform2D PhysicsServer2DExtension::area_get_shape_transform(RID p_area, int p_shape_idx) const {
	Transform2D ret;
	GDVIRTUAL_CALL(_area_get_shape_transform, p_area, p_shape_idx, ret);
	return ret;
}

void PhysicsServer2DExtension::area_remove_shape(RID p_area, int p_shape_idx) {
	GDVIRTUAL_CALL(_area_remove_shape, p_area, p_shape_idx);
}

void PhysicsServer2DExtension::area_clear_shapes(RID p_area) {
	GDVIRTUAL_CALL(_area_clear_shapes, p_area);
}

void PhysicsServer2DExtension::area_attach_object_instance_id(RID p_area, ObjectID p_id) {
	GDVIRTUAL_CALL(_area_attach_object_instance_id, p_area, p_id);
}

ObjectID PhysicsServer2DExtension::area_get_object_instance_id(RID p_area) const {
	ObjectID ret;
	GDVIRTUAL_CALL(_area_get_object_instance_id, p_area, ret);
	return ret;
}

void PhysicsServer2DExtension::area_attach_canvas_instance_id(RID p_area, ObjectID p_id) {
	GDVIRTUAL_CALL(_area_attach_canvas_instance_id, p_area, p_id);
}

ObjectID PhysicsServer2DExtension::area_get_canvas_instance_id(RID p_area) const {
	ObjectID ret;
	GDVIRTUAL_CALL(_area_get_canvas_instance_id, p_area, ret);
	return ret;
}

void PhysicsServer2DExtension::area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) {
	GDVIRTUAL_CALL(_area_set_param, p_area, p_param, p_value);
}

void PhysicsServer2DExtension::area_set_transform(RID p_area, const Transform2D &p_transform) {
	GDVIRTUAL_CALL(_area_set_transform, p_area, p_transform);
}

Variant PhysicsServer2DExtension::area_get_param(RID p_area, AreaParameter p_param) const {
	Variant ret;
	GDVIRTUAL_CALL(_area_get_param, p_area, p_param, ret);
	return ret;
}

Transform2D PhysicsServer2DExtension::area_get_transform(RID p_area) const {
	Transform2D ret;
	GDVIRTUAL_CALL(_area_get_transform, p_area, ret);
	return ret;
}

void PhysicsServer2DExtension::area_set_collision_layer(RID p_area, uint32_t p_layer) {
	GDVIRTUAL_CALL(_area_set_collision_layer, p_area, p_layer);
}

uint32_t PhysicsServer2DExtension::area_get_collision_layer(RID p_area) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_area_get_collision_layer, p_area, ret);
	return ret;
}

void PhysicsServer2DExtension::area_set_collision_mask(RID p_area, uint32_t p_mask) {
	GDVIRTUAL_CALL(_area_set_collision_mask, p_area, p_mask);
}

uint32_t PhysicsServer2DExtension::area_get_collision_mask(RID p_area) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_area_get_collision_mask, p_area, ret);
	return ret;
}

void PhysicsServer2DExtension::area_set_monitorable(RID p_area, bool p_monitorable) {
	GDVIRTUAL_CALL(_area_set_monitorable, p_area, p_monitorable);
}

void PhysicsServer2DExtension::area_set_pickable(RID p_area, bool p_pickable) {
	GDVIRTUAL_CALL(_area_set_pickable, p_area, p_pickable);
}

void PhysicsServer2DExtension::area_set_monitor_callback(RID p_area, const Callable &p_callback) {
	GDVIRTUAL_CALL(_area_set_monitor_callback, p_area, p_callback);
}

void PhysicsServer2DExtension::area_set_area_monitor_callback(RID p_area, const Callable &p_callback) {
	GDVIRTUAL_CALL(_area_set_area_monitor_callback, p_area, p_callback);
}

RID PhysicsServer2DExtension::body_create() {
	RID ret;
	GDVIRTUAL_CALL(_body_create, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_space(RID p_body, RID p_space) {
	GDVIRTUAL_CALL(_body_set_space, p_body, p_space);
}

RID PhysicsServer2DExtension::body_get_space(RID p_body) const {
	RID ret;
	GDVIRTUAL_CALL(_body_get_space, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_mode(RID p_body, BodyMode p_mode) {
	GDVIRTUAL_CALL(_body_set_mode, p_body, p_mode);
}

PhysicsServer2D::BodyMode PhysicsServer2DExtension::body_get_mode(RID p_body) const {
	BodyMode ret = BODY_MODE_STATIC;
	GDVIRTUAL_CALL(_body_get_mode, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_add_shape(RID p_body, RID p_shape, const Transform2D &p_transform, bool p_disabled) {
	GDVIRTUAL_CALL(_body_add_shape, p_body, p_shape, p_transform, p_disabled);
}

void PhysicsServer2DExtension::body_set_shape(RID p_body, int p_shape_idx, RID p_shape) {
	GDVIRTUAL_CALL(_body_set_shape, p_body, p_shape_idx, p_shape);
}

void PhysicsServer2DExtension::body_set_shape_transform(RID p_body, int p_shape_idx, const Transform2D &p_transform) {
	GDVIRTUAL_CALL(_body_set_shape_transform, p_body, p_shape_idx, p_transform);
}

int PhysicsServer2DExtension::body_get_shape_count(RID p_body) const {
	int ret = 0;
	GDVIRTUAL_CALL(_body_get_shape_count, p_body, ret);
	return ret;
}

RID PhysicsServer2DExtension::body_get_shape(RID p_body, int p_shape_idx) const {
	RID ret;
	GDVIRTUAL_CALL(_body_get_shape, p_body, p_shape_idx, ret);
	return ret;
}

Transform2D PhysicsServer2DExtension::body_get_shape_transform(RID p_body, int p_shape_idx) const {
	Transform2D ret;
	GDVIRTUAL_CALL(_body_get_shape_transform, p_body, p_shape_idx, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_shape_disabled(RID p_body, int p_shape_idx, bool p_disabled) {
	GDVIRTUAL_CALL(_body_set_shape_disabled, p_body, p_shape_idx, p_disabled);
}

void PhysicsServer2DExtension::body_set_shape_as_one_way_collision(RID p_body, int p_shape_idx, bool p_enable, real_t p_margin) {
	GDVIRTUAL_CALL(_body_set_shape_as_one_way_collision, p_body, p_shape_idx, p_enable, p_margin);
}

void PhysicsServer2DExtension::body_remove_shape(RID p_body, int p_shape_idx) {
	GDVIRTUAL_CALL(_body_remove_shape, p_body, p_shape_idx);
}

void PhysicsServer2DExtension::body_clear_shapes(RID p_body) {
	GDVIRTUAL_CALL(_body_clear_shapes, p_body);
}

void PhysicsServer2DExtension::body_attach_object_instance_id(RID p_body, ObjectID p_id) {
	GDVIRTUAL_CALL(_body_attach_object_instance_id, p_body, p_id);
}

ObjectID PhysicsServer2DExtension::body_get_object_instance_id(RID p_body) const {
	ObjectID ret;
	GDVIRTUAL_CALL(_body_get_object_instance_id, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_attach_canvas_instance_id(RID p_body, ObjectID p_id) {
	GDVIRTUAL_CALL(_body_attach_canvas_instance_id, p_body, p_id);
}

ObjectID PhysicsServer2DExtension::body_get_canvas_instance_id(RID p_body) const {
	ObjectID ret;
	GDVIRTUAL_CALL(_body_get_canvas_instance_id, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_continuous_collision_detection_mode(RID p_body, CCDMode p_mode) {
	GDVIRTUAL_CALL(_body_set_continuous_collision_detection_mode, p_body, p_mode);
}

PhysicsServer2D::CCDMode PhysicsServer2DExtension::body_get_continuous_collision_detection_mode(RID p_body) const {
	CCDMode ret = CCD_MODE_DISABLED;
	GDVIRTUAL_CALL(_body_get_continuous_collision_detection_mode, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_collision_layer(RID p_body, uint32_t p_layer) {
	GDVIRTUAL_CALL(_body_set_collision_layer, p_body, p_layer);
}

uint32_t PhysicsServer2DExtension::body_get_collision_layer(RID p_body) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_body_get_collision_layer, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_collision_mask(RID p_body, uint32_t p_mask) {
	GDVIRTUAL_CALL(_body_set_collision_mask, p_body, p_mask);
}

uint32_t PhysicsServer2DExtension::body_get_collision_mask(RID p_body) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_body_get_collision_mask, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_collision_priority(RID p_body, real_t p_priority) {
	GDVIRTUAL_CALL(_body_set_collision_priority, p_body, p_priority);
}

real_t PhysicsServer2DExtension::body_get_collision_priority(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_body_get_collision_priority, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_param(RID p_body, BodyParameter p_param, const Variant &p_value) {
	GDVIRTUAL_CALL(_body_set_param, p_body, p_param, p_value);
}

Variant PhysicsServer2DExtension::body_get_param(RID p_body, BodyParameter p_param) const {
	Variant ret;
	GDVIRTUAL_CALL(_body_get_param, p_body, p_param, ret);
	return ret;
}

void PhysicsServer2DExtension::body_reset_mass_properties(RID p_body) {
	GDVIRTUAL_CALL(_body_reset_mass_properties, p_body);
}

void PhysicsServer2DExtension::body_set_state(RID p_body, BodyState p_state, const Variant &p_value) {
	GDVIRTUAL_CALL(_body_set_state, p_body, p_state, p_value);
}

Variant PhysicsServer2DExtension::body_get_state(RID p_body, BodyState p_state) const {
	Variant ret;
	GDVIRTUAL_CALL(_body_get_state, p_body, p_state, ret);
	return ret;
}

void PhysicsServer2DExtension::body_apply_central_impulse(RID p_body, const Vector2 &p_impulse) {
	GDVIRTUAL_CALL(_body_apply_central_impulse, p_body, p_impulse);
}

void PhysicsServer2DExtension::body_apply_torque_impulse(RID p_body, real_t p_impulse) {
	GDVIRTUAL_CALL(_body_apply_torque_impulse, p_body, p_impulse);
}

void PhysicsServer2DExtension::body_apply_impulse(RID p_body, const Vector2 &p_impulse, const Vector2 &p_position) {
	GDVIRTUAL_CALL(_body_apply_impulse, p_body, p_impulse, p_position);
}

void PhysicsServer2DExtension::body_apply_central_force(RID p_body, const Vector2 &p_force) {
	GDVIRTUAL_CALL(_body_apply_central_force, p_body, p_force);
}

void PhysicsServer2DExtension::body_apply_force(RID p_body, const Vector2 &p_force, const Vector2 &p_position) {
	GDVIRTUAL_CALL(_body_apply_force, p_body, p_force, p_position);
}

void PhysicsServer2DExtension::body_apply_torque(RID p_body, real_t p_torque) {
	GDVIRTUAL_CALL(_body_apply_torque, p_body, p_torque);
}

void PhysicsServer2DExtension::body_add_constant_central_force(RID p_body, const Vector2 &p_force) {
	GDVIRTUAL_CALL(_body_add_constant_central_force, p_body, p_force);
}

void PhysicsServer2DExtension::body_add_constant_force(RID p_body, const Vector2 &p_force, const Vector2 &p_position) {
	GDVIRTUAL_CALL(_body_add_constant_force, p_body, p_force, p_position);
}

void PhysicsServer2DExtension::body_add_constant_torque(RID p_body, real_t p_torque) {
	GDVIRTUAL_CALL(_body_add_constant_torque, p_body, p_torque);
}

void PhysicsServer2DExtension::body_set_constant_force(RID p_body, const Vector2 &p_force) {
	GDVIRTUAL_CALL(_body_set_constant_force, p_body, p_force);
}

Vector2 PhysicsServer2DExtension::body_get_constant_force(RID p_body) const {
	Vector2 ret;
	GDVIRTUAL_CALL(_body_get_constant_force, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_constant_torque(RID p_body, real_t p_torque) {
	GDVIRTUAL_CALL(_body_set_constant_torque, p_body, p_torque);
}

real_t PhysicsServer2DExtension::body_get_constant_torque(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_body_get_constant_torque, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_axis_velocity(RID p_body, const Vector2 &p_axis_velocity) {
	GDVIRTUAL_CALL(_body_set_axis_velocity, p_body, p_axis_velocity);
}

void PhysicsServer2DExtension::body_add_collision_exception(RID p_body, RID p_excepted_body) {
	GDVIRTUAL_CALL(_body_add_collision_exception, p_body, p_excepted_body);
}

void PhysicsServer2DExtension::body_remove_collision_exception(RID p_body, RID p_excepted_body) {
	GDVIRTUAL_CALL(_body_remove_collision_exception, p_body, p_excepted_body);
}

void PhysicsServer2DExtension::body_set_max_contacts_reported(RID p_body, int p_amount) {
	GDVIRTUAL_CALL(_body_set_max_contacts_reported, p_body, p_amount);
}

int PhysicsServer2DExtension::body_get_max_contacts_reported(RID p_body) const {
	int ret = 0;
	GDVIRTUAL_CALL(_body_get_max_contacts_reported, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_contacts_reported_depth_threshold(RID p_body, real_t p_threshold) {
	GDVIRTUAL_CALL(_body_set_contacts_reported_depth_threshold, p_body, p_threshold);
}

real_t PhysicsServer2DExtension::body_get_contacts_reported_depth_threshold(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_body_get_contacts_reported_depth_threshold, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_omit_force_integration(RID p_body, bool p_enable) {
	GDVIRTUAL_CALL(_body_set_omit_force_integration, p_body, p_enable);
}

bool PhysicsServer2DExtension::body_is_omitting_force_integration(RID p_body) const {
	bool ret = false;
	GDVIRTUAL_CALL(_body_is_omitting_force_integration, p_body, ret);
	return ret;
}

void PhysicsServer2DExtension::body_set_state_sync_callback(RID p_body, const Callable &p_callable) {
	GDVIRTUAL_CALL(_body_set_state_sync_callback, p_body, p_callable);
}

void PhysicsServer2DExtension::body_set_force_integration_callback(RID p_body, const Callable &p_callable, const Variant &p_userdata) {
	GDVIRTUAL_CALL(_body_set_force_integration_callback, p_body, p_callable, p_userdata);
}

void PhysicsServer2DExtension::body_set_pickable(RID p_body, bool p_pickable) {
	GDVIRTUAL_CALL(_body_set_pickable, p_body, p_pickable);
}

PhysicsDirectBodyState2D *PhysicsServer2DExtension::body_get_direct_state(RID p_body) {
	PhysicsDirectBodyState2D * ret = nullptr;
	GDVIRTUAL_CALL(_body_get_direct_state, p_body, ret);
	return ret;
}

RID PhysicsServer2DExtension::joint_create() {
	RID ret;
	GDVIRTUAL_CALL(_joint_create, ret);
	return ret;
}

void PhysicsServer2DExtension::joint_clear(RID p_joint) {
	GDVIRTUAL_CALL(_joint_clear, p_joint);
}

void PhysicsServer2DExtension::joint_set_param(RID p_joint, JointParam p_param, real_t p_value) {
	GDVIRTUAL_CALL(_joint_set_param, p_joint, p_param, p_value);
}

real_t PhysicsServer2DExtension::joint_get_param(RID p_joint, JointParam p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_joint_get_param, p_joint, p_param, ret);
	return ret;
}

void PhysicsServer2DExtension::joint_disable_collisions_between_bodies(RID p_joint, bool p_disable) {
	GDVIRTUAL_CALL(_joint_disable_collisions_between_bodies, p_joint, p_disable);
}

bool PhysicsServer2DExtension::joint_is_disabled_collisions_between_bodies(RID p_joint) const {
	bool ret = false;
	GDVIRTUAL_CALL(_joint_is_disabled_collisions_between_bodies, p_joint, ret);
	return ret;
}

void PhysicsServer2DExtension::joint_make_pin(RID p_joint, const Vector2 &p_anchor, RID p_body_a, RID p_body_b) {
	GDVIRTUAL_CALL(_joint_make_pin, p_joint, p_anchor, p_body_a, p_body_b);
}

void PhysicsServer2DExtension::joint_make_groove(RID p_joint, const Vector2 &p_groove1_a, const Vector2 &p_groove2_a, const Vector2 &p_anchor_b, RID p_body_a, RID p_body_b) {
	GDVIRTUAL_CALL(_joint_make_groove, p_joint, p_groove1_a, p_groove2_a, p_anchor_b, p_body_a, p_body_b);
}

void PhysicsServer2DExtension::joint_make_damped_spring(RID p_joint, const Vector2 &p_anchor_a, const Vector2 &p_anchor_b, RID p_body_a, RID p_body_b) {
	GDVIRTUAL_CALL(_joint_make_damped_spring, p_joint, p_anchor_a, p_anchor_b, p_body_a, p_body_b);
}

void PhysicsServer2DExtension::pin_joint_set_flag(RID p_joint, PinJointFlag p_flag, bool p_enabled) {
	GDVIRTUAL_CALL(_pin_joint_set_flag, p_joint, p_flag, p_enabled);
}

bool PhysicsServer2DExtension::pin_joint_get_flag(RID p_joint, PinJointFlag p_flag) const {
	bool ret = false;
	GDVIRTUAL_CALL(_pin_joint_get_flag, p_joint, p_flag, ret);
	return ret;
}

void PhysicsServer2DExtension::pin_joint_set_param(RID p_joint, PinJointParam p_param, real_t p_value) {
	GDVIRTUAL_CALL(_pin_joint_set_param, p_joint, p_param, p_value);
}

real_t PhysicsServer2DExtension::pin_joint_get_param(RID p_joint, PinJointParam p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_pin_joint_get_param, p_joint, p_param, ret);
	return ret;
}

void PhysicsServer2DExtension::damped_spring_joint_set_param(RID p_joint, DampedSpringParam p_param, real_t p_value) {
	GDVIRTUAL_CALL(_damped_spring_joint_set_param, p_joint, p_param, p_value);
}

real_t PhysicsServer2DExtension::damped_spring_joint_get_param(RID p_joint, DampedSpringParam p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_damped_spring_joint_get_param, p_joint, p_param, ret);
	return ret;
}

PhysicsServer2D::JointType PhysicsServer2DExtension::joint_get_type(RID p_joint) const {
	JointType ret = JOINT_TYPE_PIN;
	GDVIRTUAL_CALL(_joint_get_type, p_joint, ret);
	return ret;
}

void PhysicsServer2DExtension::free_rid(RID p_rid) {
	GDVIRTUAL_CALL(_free_rid, p_rid);
}

void PhysicsServer2DExtension::set_active(bool p_active) {
	GDVIRTUAL_CALL(_set_active, p_active);
}

void PhysicsServer2DExtension::init() {
	GDVIRTUAL_CALL(_init);
}

void PhysicsServer2DExtension::step(real_t p_step) {
	GDVIRTUAL_CALL(_step, p_step);
}

void PhysicsServer2DExtension::sync() {
	GDVIRTUAL_CALL(_sync);
}

void PhysicsServer2DExtension::flush_queries() {
	GDVIRTUAL_CALL(_flush_queries);
}

void PhysicsServer2DExtension::end_sync() {
	GDVIRTUAL_CALL(_end_sync);
}

void PhysicsServer2DExtension::finish() {
	GDVIRTUAL_CALL(_finish);
}

bool PhysicsServer2DExtension::is_flushing_queries() const {
	bool ret = false;
	GDVIRTUAL_CALL(_is_flushing_queries, ret);
	return ret;
}

int PhysicsServer2DExtension::get_process_info(ProcessInfo p_process_info) {
	int ret = 0;
	GDVIRTUAL_CALL(_get_process_info, p_process_info, ret);
	return ret;
}

PhysicsServer2DExtension::PhysicsServer2DExtension() {
}

PhysicsServer2DExtension::~PhysicsServer2DExtension() {
}
