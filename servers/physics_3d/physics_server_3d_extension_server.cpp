#include "servers/physics_3d/physics_server_3d_extension.h"

static void _append_exceptions(const TypedArray<RID> &p_array, List<RID> *r_list) {
	for (int i = 0; i < p_array.size(); i++) {
		r_list->push_back(p_array[i]);
	}
}

void PhysicsServer3DExtension::body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) {
	TypedArray<RID> ret;
	GDVIRTUAL_CALL(_body_get_collision_exceptions, p_body, ret);
	_append_exceptions(ret, p_exceptions);
}

void PhysicsServer3DExtension::soft_body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) {
	TypedArray<RID> ret;
	GDVIRTUAL_CALL(_soft_body_get_collision_exceptions, p_body, ret);
	_append_exceptions(ret, p_exceptions);
}

bool PhysicsServer3DExtension::body_test_motion(RID p_body, const MotionParameters &p_parameters, MotionResult *p_result) {
	PhysicsExcludeScope<HashSet<RID>> bodies_scope(exclude_bodies, &p_parameters.exclude_bodies);
	PhysicsExcludeScope<HashSet<ObjectID>> objects_scope(exclude_objects, &p_parameters.exclude_objects);
	bool ret = false;
	GDVIRTUAL_CALL(_body_test_motion, p_body, p_parameters.from, p_parameters.motion, p_parameters.margin, p_parameters.max_collisions, p_parameters.collide_separation_ray, p_parameters.recovery_as_collision, p_result, ret);
	return ret;
}

RID PhysicsServer3DExtension::world_boundary_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_world_boundary_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::separation_ray_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_separation_ray_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::sphere_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_sphere_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::box_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_box_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::capsule_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_capsule_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::cylinder_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_cylinder_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::convex_polygon_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_convex_polygon_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::concave_polygon_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_concave_polygon_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::heightmap_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_heightmap_shape_create, ret);
	return ret;
}

RID PhysicsServer3DExtension::custom_shape_create() {
	RID ret;
	GDVIRTUAL_CALL(_custom_shape_create, ret);
	return ret;
}

void PhysicsServer3DExtension::shape_set_data(RID p_shape, const Variant &p_data) {
	GDVIRTUAL_CALL(_shape_set_data, p_shape, p_data);
}

void PhysicsServer3DExtension::shape_set_custom_solver_bias(RID p_shape, real_t p_bias) {
	GDVIRTUAL_CALL(_shape_set_custom_solver_bias, p_shape, p_bias);
}

void PhysicsServer3DExtension::shape_set_margin(RID p_shape, real_t p_margin) {
	GDVIRTUAL_CALL(_shape_set_margin, p_shape, p_margin);
}

real_t PhysicsServer3DExtension::shape_get_margin(RID p_shape) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_shape_get_margin, p_shape, ret);
	return ret;
}

PhysicsServer3D::ShapeType PhysicsServer3DExtension::shape_get_type(RID p_shape) const {
	ShapeType ret = SHAPE_WORLD_BOUNDARY;
	GDVIRTUAL_CALL(_shape_get_type, p_shape, ret);
	return ret;
}

Variant PhysicsServer3DExtension::shape_get_data(RID p_shape) const {
	Variant ret;
	GDVIRTUAL_CALL(_shape_get_data, p_shape, ret);
	return ret;
}

real_t PhysicsServer3DExtension::shape_get_custom_solver_bias(RID p_shape) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_shape_get_custom_solver_bias, p_shape, ret);
	return ret;
}

RID PhysicsServer3DExtension::space_create() {
	RID ret;
	GDVIRTUAL_CALL(_space_create, ret);
	return ret;
}

void PhysicsServer3DExtension::space_set_active(RID p_space, bool p_active) {
	GDVIRTUAL_CALL(_space_set_active, p_space, p_active);
}

bool PhysicsServer3DExtension::space_is_active(RID p_space) const {
	bool ret = false;
	GDVIRTUAL_CALL(_space_is_active, p_space, ret);
	return ret;
}

void PhysicsServer3DExtension::space_set_param(RID p_space, SpaceParameter p_param, real_t p_value) {
	GDVIRTUAL_CALL(_space_set_param, p_space, p_param, p_value);
}

real_t PhysicsServer3DExtension::space_get_param(RID p_space, SpaceParameter p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_space_get_param, p_space, p_param, ret);
	return ret;
}

PhysicsDirectSpaceState3D *PhysicsServer3DExtension::space_get_direct_state(RID p_space) {
	PhysicsDirectSpaceState3D * ret = nullptr;
	GDVIRTUAL_CALL(_space_get_direct_state, p_space, ret);
	return ret;
}

void PhysicsServer3DExtension::space_set_debug_contacts(RID p_space, int p_max_contacts) {
	GDVIRTUAL_CALL(_space_set_debug_contacts, p_space, p_max_contacts);
}

Vector<Vector3> PhysicsServer3DExtension::space_get_contacts(RID p_space) const {
	Vector<Vector3> ret;
	GDVIRTUAL_CALL(_space_get_contacts, p_space, ret);
	return ret;
}

int PhysicsServer3DExtension::space_get_contact_count(RID p_space) const {
	int ret = 0;
	GDVIRTUAL_CALL(_space_get_contact_count, p_space, ret);
	return ret;
}

RID PhysicsServer3DExtension::area_create() {
	RID ret;
	GDVIRTUAL_CALL(_area_create, ret);
	return ret;
}

void PhysicsServer3DExtension::area_set_space(RID p_area, RID p_space) {
	GDVIRTUAL_CALL(_area_set_space, p_area, p_space);
}

RID PhysicsServer3DExtension::area_get_space(RID p_area) const {
	RID ret;
	GDVIRTUAL_CALL(_area_get_space, p_area, ret);
	return ret;
}

void PhysicsServer3DExtension::area_add_shape(RID p_area, RID p_shape, const Transform3D &p_transform, bool p_disabled) {
	GDVIRTUAL_CALL(_area_add_shape, p_area, p_shape, p_transform, p_disabled);
}

void PhysicsServer3DExtension::area_set_shape(RID p_area, int p_shape_idx, RID p_shape) {
	GDVIRTUAL_CALL(_area_set_shape, p_area, p_shape_idx, p_shape);
}

void PhysicsServer3DExtension::area_set_shape_transform(RID p_area, int p_shape_idx, const Transform3D &p_transform) {
	GDVIRTUAL_CALL(_area_set_shape_transform, p_area, p_shape_idx, p_transform);
}

void PhysicsServer3DExtension::area_set_shape_disabled(RID p_area, int p_shape_idx, bool p_disabled) {
	GDVIRTUAL_CALL(_area_set_shape_disabled, p_area, p_shape_idx, p_disabled);
}

int PhysicsServer3DExtension::area_get_shape_count(RID p_area) const {
	int ret = 0;
	GDVIRTUAL_CALL(_area_get_shape_count, p_area, ret);
	return ret;
}

RID PhysicsServer3DExtension::area_get_shape(RID p_area, int p_shape_idx) const {
	RID ret;
	GDVIRTUAL_CALL(_area_get_shape, p_area, p_shape_idx, ret);
	return ret;
}

Transform3D PhysicsServer3DExtension::area_get_shape_transform(RID p_area, int p_shape_idx) const {
	Transform3D ret;
	GDVIRTUAL_CALL(_area_get_shape_transform, p_area, p_shape_idx, ret);
	return ret;
}

void PhysicsServer3DExtension::area_remove_shape(RID p_area, int p_shape_idx) {
	GDVIRTUAL_CALL(_area_remove_shape, p_area, p_shape_idx);
}

void PhysicsServer3DExtension::area_clear_shapes(RID p_area) {
	GDVIRTUAL_CALL(_area_clear_shapes, p_area);
}

void PhysicsServer3DExtension::area_attach_object_instance_id(RID p_area, ObjectID p_id) {
	GDVIRTUAL_CALL(_area_attach_object_instance_id, p_area, p_id);
}

ObjectID PhysicsServer3DExtension::area_get_object_instance_id(RID p_area) const {
	ObjectID ret;
	GDVIRTUAL_CALL(_area_get_object_instance_id, p_area, ret);
	return ret;
}

void PhysicsServer3DExtension::area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) {
	GDVIRTUAL_CALL(_area_set_param, p_area, p_param, p_value);
}

void PhysicsServer3DExtension::area_set_transform(RID p_area, const Transform3D &p_transform) {
	GDVIRTUAL_CALL(_area_set_transform, p_area, p_transform);
}

Variant PhysicsServer3DExtension::area_get_param(RID p_area, AreaParameter p_param) const {
	Variant ret;
	GDVIRTUAL_CALL(_area_get_param, p_area, p_param, ret);
	return ret;
}

Transform3D PhysicsServer3DExtension::area_get_transform(RID p_area) const {
	Transform3D ret;
	GDVIRTUAL_CALL(_area_get_transform, p_area, ret);
	return ret;
}

void PhysicsServer3DExtension::area_set_collision_layer(RID p_area, uint32_t p_layer) {
	GDVIRTUAL_CALL(_area_set_collision_layer, p_area, p_layer);
}

uint32_t PhysicsServer3DExtension::area_get_collision_layer(RID p_area) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_area_get_collision_layer, p_area, ret);
	return ret;
}

void PhysicsServer3DExtension::area_set_collision_mask(RID p_area, uint32_t p_mask) {
	GDVIRTUAL_CALL(_area_set_collision_mask, p_area, p_mask);
}

uint32_t PhysicsServer3DExtension::area_get_collision_mask(RID p_area) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_area_get_collision_mask, p_area, ret);
	return ret;
}

void PhysicsServer3DExtension::area_set_monitorable(RID p_area, bool p_monitorable) {
	GDVIRTUAL_CALL(_area_set_monitorable, p_area, p_monitorable);
}

void PhysicsServer3DExtension::area_set_ray_pickable(RID p_area, bool p_enable) {
	GDVIRTUAL_CALL(_area_set_ray_pickable, p_area, p_enable);
}

void PhysicsServer3DExtension::area_set_monitor_callback(RID p_area, const Callable &p_callback) {
	GDVIRTUAL_CALL(_area_set_monitor_callback, p_area, p_callback);
}

void PhysicsServer3DExtension::area_set_area_monitor_callback(RID p_area, const Callable &p_callback) {
	GDVIRTUAL_CALL(_area_set_area_monitor_callback, p_area, p_callback);
}

RID PhysicsServer3DExtension::body_create() {
	RID ret;
	GDVIRTUAL_CALL(_body_create, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_space(RID p_body, RID p_space) {
	GDVIRTUAL_CALL(_body_set_space, p_body, p_space);
}

RID PhysicsServer3DExtension::body_get_space(RID p_body) const {
	RID ret;
	GDVIRTUAL_CALL(_body_get_space, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_mode(RID p_body, BodyMode p_mode) {
	GDVIRTUAL_CALL(_body_set_mode, p_body, p_mode);
}

PhysicsServer3D::BodyMode PhysicsServer3DExtension::body_get_mode(RID p_body) const {
	BodyMode ret = BODY_MODE_STATIC;
	GDVIRTUAL_CALL(_body_get_mode, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_add_shape(RID p_body, RID p_shape, const Transform3D &p_transform, bool p_disabled) {
	GDVIRTUAL_CALL(_body_add_shape, p_body, p_shape, p_transform, p_disabled);
}

void PhysicsServer3DExtension::body_set_shape(RID p_body, int p_shape_idx, RID p_shape) {
	GDVIRTUAL_CALL(_body_set_shape, p_body, p_shape_idx, p_shape);
}

void PhysicsServer3DExtension::body_set_shape_transform(RID p_body, int p_shape_idx, const Transform3D &p_transform) {
	GDVIRTUAL_CALL(_body_set_shape_transform, p_body, p_shape_idx, p_transform);
}

void PhysicsServer3DExtension::body_set_shape_disabled(RID p_body, int p_shape_idx, bool p_disabled) {
	GDVIRTUAL_CALL(_body_set_shape_disabled, p_body, p_shape_idx, p_disabled);
}

int PhysicsServer3DExtension::body_get_shape_count(RID p_body) const {
	int ret = 0;
	GDVIRTUAL_CALL(_body_get_shape_count, p_body, ret);
	return ret;
}

RID PhysicsServer3DExtension::body_get_shape(RID p_body, int p_shape_idx) const {
	RID ret;
	GDVIRTUAL_CALL(_body_get_shape, p_body, p_shape_idx, ret);
	return ret;
}

Transform3D PhysicsServer3DExtension::body_get_shape_transform(RID p_body, int p_shape_idx) const {
	Transform3D ret;
	GDVIRTUAL_CALL(_body_get_shape_transform, p_body, p_shape_idx, ret);
	return ret;
}

void PhysicsServer3DExtension::body_remove_shape(RID p_body, int p_shape_idx) {
	GDVIRTUAL_CALL(_body_remove_shape, p_body, p_shape_idx);
}

void PhysicsServer3DExtension::body_clear_shapes(RID p_body) {
	GDVIRTUAL_CALL(_body_clear_shapes, p_body);
}

void PhysicsServer3DExtension::body_attach_object_instance_id(RID p_body, ObjectID p_id) {
	GDVIRTUAL_CALL(_body_attach_object_instance_id, p_body, p_id);
}

ObjectID PhysicsServer3DExtension::body_get_object_instance_id(RID p_body) const {
	ObjectID ret;
	GDVIRTUAL_CALL(_body_get_object_instance_id, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_enable_continuous_collision_detection(RID p_body, bool p_enable) {
	GDVIRTUAL_CALL(_body_set_enable_continuous_collision_detection, p_body, p_enable);
}

bool PhysicsServer3DExtension::body_is_continuous_collision_detection_enabled(RID p_body) const {
	bool ret = false;
	GDVIRTUAL_CALL(_body_is_continuous_collision_detection_enabled, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_collision_layer(RID p_body, uint32_t p_layer) {
	GDVIRTUAL_CALL(_body_set_collision_layer, p_body, p_layer);
}

uint32_t PhysicsServer3DExtension::body_get_collision_layer(RID p_body) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_body_get_collision_layer, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_collision_mask(RID p_body, uint32_t p_mask) {
	GDVIRTUAL_CALL(_body_set_collision_mask, p_body, p_mask);
}

uint32_t PhysicsServer3DExtension::body_get_collision_mask(RID p_body) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_body_get_collision_mask, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_collision_priority(RID p_body, real_t p_priority) {
	GDVIRTUAL_CALL(_body_set_collision_priority, p_body, p_priority);
}

real_t PhysicsServer3DExtension::body_get_collision_priority(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_body_get_collision_priority, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_user_flags(RID p_body, uint32_t p_flags) {
	GDVIRTUAL_CALL(_body_set_user_flags, p_body, p_flags);
}

uint32_t PhysicsServer3DExtension::body_get_user_flags(RID p_body) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_body_get_user_flags, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_param(RID p_body, BodyParameter p_param, const Variant &p_value) {
	GDVIRTUAL_CALL(_body_set_param, p_body, p_param, p_value);
}

Variant PhysicsServer3DExtension::body_get_param(RID p_body, BodyParameter p_param) const {
	Variant ret;
	GDVIRTUAL_CALL(_body_get_param, p_body, p_param, ret);
	return ret;
}

void PhysicsServer3DExtension::body_reset_mass_properties(RID p_body) {
	GDVIRTUAL_CALL(_body_reset_mass_properties, p_body);
}

void PhysicsServer3DExtension::body_set_state(RID p_body, BodyState p_state, const Variant &p_value) {
	GDVIRTUAL_CALL(_body_set_state, p_body, p_state, p_value);
}

Variant PhysicsServer3DExtension::body_get_state(RID p_body, BodyState p_state) const {
	Variant ret;
	GDVIRTUAL_CALL(_body_get_state, p_body, p_state, ret);
	return ret;
}

void PhysicsServer3DExtension::body_apply_central_impulse(RID p_body, const Vector3 &p_impulse) {
	GDVIRTUAL_CALL(_body_apply_central_impulse, p_body, p_impulse);
}

void PhysicsServer3DExtension::body_apply_impulse(RID p_body, const Vector3 &p_impulse, const Vector3 &p_position) {
	GDVIRTUAL_CALL(_body_apply_impulse, p_body, p_impulse, p_position);
}

void PhysicsServer3DExtension::body_apply_torque_impulse(RID p_body, const Vector3 &p_impulse) {
	GDVIRTUAL_CALL(_body_apply_torque_impulse, p_body, p_impulse);
}

void PhysicsServer3DExtension::body_apply_central_force(RID p_body, const Vector3 &p_force) {
	GDVIRTUAL_CALL(_body_apply_central_force, p_body, p_force);
}

void PhysicsServer3DExtension::body_apply_force(RID p_body, const Vector3 &p_force, const Vector3 &p_position) {
	GDVIRTUAL_CALL(_body_apply_force, p_body, p_force, p_position);
}

void PhysicsServer3DExtension::body_apply_torque(RID p_body, const Vector3 &p_torque) {
	GDVIRTUAL_CALL(_body_apply_torque, p_body, p_torque);
}

void PhysicsServer3DExtension::body_add_constant_central_force(RID p_body, const Vector3 &p_force) {
	GDVIRTUAL_CALL(_body_add_constant_central_force, p_body, p_force);
}

void PhysicsServer3DExtension::body_add_constant_force(RID p_body, const Vector3 &p_force, const Vector3 &p_position) {
	GDVIRTUAL_CALL(_body_add_constant_force, p_body, p_force, p_position);
}

void PhysicsServer3DExtension::body_add_constant_torque(RID p_body, const Vector3 &p_torque) {
	GDVIRTUAL_CALL(_body_add_constant_torque, p_body, p_torque);
}

void PhysicsServer3DExtension::body_set_constant_force(RID p_body, const Vector3 &p_force) {
	GDVIRTUAL_CALL(_body_set_constant_force, p_body, p_force);
}

Vector3 PhysicsServer3DExtension::body_get_constant_force(RID p_body) const {
	Vector3 ret;
	GDVIRTUAL_CALL(_body_get_constant_force, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_constant_torque(RID p_body, const Vector3 &p_torque) {
	GDVIRTUAL_CALL(_body_set_constant_torque, p_body, p_torque);
}
