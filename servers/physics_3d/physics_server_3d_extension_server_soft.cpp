#include "servers/physics_3d/physics_server_3d_extension.h"

Vector3 PhysicsServer3DExtension::body_get_constant_torque(RID p_body) const {
	Vector3 ret;
	GDVIRTUAL_CALL(_body_get_constant_torque, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_axis_velocity(RID p_body, const Vector3 &p_axis_velocity) {
	GDVIRTUAL_CALL(_body_set_axis_velocity, p_body, p_axis_velocity);
}

void PhysicsServer3DExtension::body_set_axis_lock(RID p_body, BodyAxis p_axis, bool p_lock) {
	GDVIRTUAL_CALL(_body_set_axis_lock, p_body, p_axis, p_lock);
}

bool PhysicsServer3DExtension::body_is_axis_locked(RID p_body, BodyAxis p_axis) const {
	bool ret = false;
	GDVIRTUAL_CALL(_body_is_axis_locked, p_body, p_axis, ret);
	return ret;
}

void PhysicsServer3DExtension::body_add_collision_exception(RID p_body, RID p_excepted_body) {
	GDVIRTUAL_CALL(_body_add_collision_exception, p_body, p_excepted_body);
}

void PhysicsServer3DExtension::body_remove_collision_exception(RID p_body, RID p_excepted_body) {
	GDVIRTUAL_CALL(_body_remove_collision_exception, p_body, p_excepted_body);
}

void PhysicsServer3DExtension::body_set_max_contacts_reported(RID p_body, int p_amount) {
	GDVIRTUAL_CALL(_body_set_max_contacts_reported, p_body, p_amount);
}

int PhysicsServer3DExtension::body_get_max_contacts_reported(RID p_body) const {
	int ret = 0;
	GDVIRTUAL_CALL(_body_get_max_contacts_reported, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_contacts_reported_depth_threshold(RID p_body, real_t p_threshold) {
	GDVIRTUAL_CALL(_body_set_contacts_reported_depth_threshold, p_body, p_threshold);
}

real_t PhysicsServer3DExtension::body_get_contacts_reported_depth_threshold(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_body_get_contacts_reported_depth_threshold, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_omit_force_integration(RID p_body, bool p_enable) {
	GDVIRTUAL_CALL(_body_set_omit_force_integration, p_body, p_enable);
}

bool PhysicsServer3DExtension::body_is_omitting_force_integration(RID p_body) const {
	bool ret = false;
	GDVIRTUAL_CALL(_body_is_omitting_force_integration, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::body_set_state_sync_callback(RID p_body, const Callable &p_callable) {
	GDVIRTUAL_CALL(_body_set_state_sync_callback, p_body, p_callable);
}

void PhysicsServer3DExtension::body_set_force_integration_callback(RID p_body, const Callable &p_callable, const Variant &p_userdata) {
	GDVIRTUAL_CALL(_body_set_force_integration_callback, p_body, p_callable, p_userdata);
}

void PhysicsServer3DExtension::body_set_ray_pickable(RID p_body, bool p_enable) {
	GDVIRTUAL_CALL(_body_set_ray_pickable, p_body, p_enable);
}

PhysicsDirectBodyState3D *PhysicsServer3DExtension::body_get_direct_state(RID p_body) {
	PhysicsDirectBodyState3D * ret = nullptr;
	GDVIRTUAL_CALL(_body_get_direct_state, p_body, ret);
	return ret;
}

RID PhysicsServer3DExtension::soft_body_create() {
	RID ret;
	GDVIRTUAL_CALL(_soft_body_create, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_update_rendering_server(RID p_body, PhysicsServer3DRenderingServerHandler *p_rendering_server_handler) {
	GDVIRTUAL_CALL(_soft_body_update_rendering_server, p_body, p_rendering_server_handler);
}

void PhysicsServer3DExtension::soft_body_set_space(RID p_body, RID p_space) {
	GDVIRTUAL_CALL(_soft_body_set_space, p_body, p_space);
}

RID PhysicsServer3DExtension::soft_body_get_space(RID p_body) const {
	RID ret;
	GDVIRTUAL_CALL(_soft_body_get_space, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_ray_pickable(RID p_body, bool p_enable) {
	GDVIRTUAL_CALL(_soft_body_set_ray_pickable, p_body, p_enable);
}

void PhysicsServer3DExtension::soft_body_set_collision_layer(RID p_body, uint32_t p_layer) {
	GDVIRTUAL_CALL(_soft_body_set_collision_layer, p_body, p_layer);
}

uint32_t PhysicsServer3DExtension::soft_body_get_collision_layer(RID p_body) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_collision_layer, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_collision_mask(RID p_body, uint32_t p_mask) {
	GDVIRTUAL_CALL(_soft_body_set_collision_mask, p_body, p_mask);
}

uint32_t PhysicsServer3DExtension::soft_body_get_collision_mask(RID p_body) const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_collision_mask, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_add_collision_exception(RID p_body, RID p_body_b) {
	GDVIRTUAL_CALL(_soft_body_add_collision_exception, p_body, p_body_b);
}

void PhysicsServer3DExtension::soft_body_remove_collision_exception(RID p_body, RID p_body_b) {
	GDVIRTUAL_CALL(_soft_body_remove_collision_exception, p_body, p_body_b);
}

void PhysicsServer3DExtension::soft_body_set_state(RID p_body, BodyState p_state, const Variant &p_variant) {
	GDVIRTUAL_CALL(_soft_body_set_state, p_body, p_state, p_variant);
}

Variant PhysicsServer3DExtension::soft_body_get_state(RID p_body, BodyState p_state) const {
	Variant ret;
	GDVIRTUAL_CALL(_soft_body_get_state, p_body, p_state, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_transform(RID p_body, const Transform3D &p_transform) {
	GDVIRTUAL_CALL(_soft_body_set_transform, p_body, p_transform);
}

void PhysicsServer3DExtension::soft_body_set_simulation_precision(RID p_body, int p_simulation_precision) {
	GDVIRTUAL_CALL(_soft_body_set_simulation_precision, p_body, p_simulation_precision);
}

int PhysicsServer3DExtension::soft_body_get_simulation_precision(RID p_body) const {
	int ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_simulation_precision, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_total_mass(RID p_body, real_t p_total_mass) {
	GDVIRTUAL_CALL(_soft_body_set_total_mass, p_body, p_total_mass);
}

real_t PhysicsServer3DExtension::soft_body_get_total_mass(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_total_mass, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_linear_stiffness(RID p_body, real_t p_stiffness) {
	GDVIRTUAL_CALL(_soft_body_set_linear_stiffness, p_body, p_stiffness);
}

real_t PhysicsServer3DExtension::soft_body_get_linear_stiffness(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_linear_stiffness, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_shrinking_factor(RID p_body, real_t p_shrinking_factor) {
	GDVIRTUAL_CALL(_soft_body_set_shrinking_factor, p_body, p_shrinking_factor);
}

real_t PhysicsServer3DExtension::soft_body_get_shrinking_factor(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_shrinking_factor, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_pressure_coefficient(RID p_body, real_t p_pressure_coefficient) {
	GDVIRTUAL_CALL(_soft_body_set_pressure_coefficient, p_body, p_pressure_coefficient);
}

real_t PhysicsServer3DExtension::soft_body_get_pressure_coefficient(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_pressure_coefficient, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_damping_coefficient(RID p_body, real_t p_damping_coefficient) {
	GDVIRTUAL_CALL(_soft_body_set_damping_coefficient, p_body, p_damping_coefficient);
}

real_t PhysicsServer3DExtension::soft_body_get_damping_coefficient(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_damping_coefficient, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_drag_coefficient(RID p_body, real_t p_drag_coefficient) {
	GDVIRTUAL_CALL(_soft_body_set_drag_coefficient, p_body, p_drag_coefficient);
}

real_t PhysicsServer3DExtension::soft_body_get_drag_coefficient(RID p_body) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_soft_body_get_drag_coefficient, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_set_mesh(RID p_body, RID p_mesh) {
	GDVIRTUAL_CALL(_soft_body_set_mesh, p_body, p_mesh);
}

AABB PhysicsServer3DExtension::soft_body_get_bounds(RID p_body) const {
	AABB ret;
	GDVIRTUAL_CALL(_soft_body_get_bounds, p_body, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_move_point(RID p_body, int p_point_index, const Vector3 &p_global_position) {
	GDVIRTUAL_CALL(_soft_body_move_point, p_body, p_point_index, p_global_position);
}

Vector3 PhysicsServer3DExtension::soft_body_get_point_global_position(RID p_body, int p_point_index) const {
	Vector3 ret;
	GDVIRTUAL_CALL(_soft_body_get_point_global_position, p_body, p_point_index, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_remove_all_pinned_points(RID p_body) {
	GDVIRTUAL_CALL(_soft_body_remove_all_pinned_points, p_body);
}

void PhysicsServer3DExtension::soft_body_pin_point(RID p_body, int p_point_index, bool p_pin) {
	GDVIRTUAL_CALL(_soft_body_pin_point, p_body, p_point_index, p_pin);
}

bool PhysicsServer3DExtension::soft_body_is_point_pinned(RID p_body, int p_point_index) const {
	bool ret = false;
	GDVIRTUAL_CALL(_soft_body_is_point_pinned, p_body, p_point_index, ret);
	return ret;
}

void PhysicsServer3DExtension::soft_body_apply_point_impulse(RID p_body, int p_point_index, const Vector3 &p_impulse) {
	GDVIRTUAL_CALL(_soft_body_apply_point_impulse, p_body, p_point_index, p_impulse);
}

void PhysicsServer3DExtension::soft_body_apply_point_force(RID p_body, int p_point_index, const Vector3 &p_force) {
	GDVIRTUAL_CALL(_soft_body_apply_point_force, p_body, p_point_index, p_force);
}

void PhysicsServer3DExtension::soft_body_apply_central_impulse(RID p_body, const Vector3 &p_impulse) {
	GDVIRTUAL_CALL(_soft_body_apply_central_impulse, p_body, p_impulse);
}

void PhysicsServer3DExtension::soft_body_apply_central_force(RID p_body, const Vector3 &p_force) {
	GDVIRTUAL_CALL(_soft_body_apply_central_force, p_body, p_force);
}

RID PhysicsServer3DExtension::joint_create() {
	RID ret;
	GDVIRTUAL_CALL(_joint_create, ret);
	return ret;
}

void PhysicsServer3DExtension::joint_clear(RID p_joint) {
	GDVIRTUAL_CALL(_joint_clear, p_joint);
}

void PhysicsServer3DExtension::joint_make_pin(RID p_joint, RID p_body_A, const Vector3 &p_local_A, RID p_body_B, const Vector3 &p_local_B) {
	GDVIRTUAL_CALL(_joint_make_pin, p_joint, p_body_A, p_local_A, p_body_B, p_local_B);
}

void PhysicsServer3DExtension::pin_joint_set_param(RID p_joint, PinJointParam p_param, real_t p_value) {
	GDVIRTUAL_CALL(_pin_joint_set_param, p_joint, p_param, p_value);
}

real_t PhysicsServer3DExtension::pin_joint_get_param(RID p_joint, PinJointParam p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_pin_joint_get_param, p_joint, p_param, ret);
	return ret;
}

void PhysicsServer3DExtension::pin_joint_set_local_a(RID p_joint, const Vector3 &p_local_A) {
	GDVIRTUAL_CALL(_pin_joint_set_local_a, p_joint, p_local_A);
}

Vector3 PhysicsServer3DExtension::pin_joint_get_local_a(RID p_joint) const {
	Vector3 ret;
	GDVIRTUAL_CALL(_pin_joint_get_local_a, p_joint, ret);
	return ret;
}

void PhysicsServer3DExtension::pin_joint_set_local_b(RID p_joint, const Vector3 &p_local_B) {
	GDVIRTUAL_CALL(_pin_joint_set_local_b, p_joint, p_local_B);
}

Vector3 PhysicsServer3DExtension::pin_joint_get_local_b(RID p_joint) const {
	Vector3 ret;
	GDVIRTUAL_CALL(_pin_joint_get_local_b, p_joint, ret);
	return ret;
}

void PhysicsServer3DExtension::joint_make_hinge(RID p_joint, RID p_body_A, const Transform3D &p_hinge_A, RID p_body_B, const Transform3D &p_hinge_B) {
	GDVIRTUAL_CALL(_joint_make_hinge, p_joint, p_body_A, p_hinge_A, p_body_B, p_hinge_B);
}

void PhysicsServer3DExtension::joint_make_hinge_simple(RID p_joint, RID p_body_A, const Vector3 &p_pivot_A, const Vector3 &p_axis_A, RID p_body_B, const Vector3 &p_pivot_B, const Vector3 &p_axis_B) {
	GDVIRTUAL_CALL(_joint_make_hinge_simple, p_joint, p_body_A, p_pivot_A, p_axis_A, p_body_B, p_pivot_B, p_axis_B);
}

void PhysicsServer3DExtension::hinge_joint_set_param(RID p_joint, HingeJointParam p_param, real_t p_value) {
	GDVIRTUAL_CALL(_hinge_joint_set_param, p_joint, p_param, p_value);
}

real_t PhysicsServer3DExtension::hinge_joint_get_param(RID p_joint, HingeJointParam p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_hinge_joint_get_param, p_joint, p_param, ret);
	return ret;
}

void PhysicsServer3DExtension::hinge_joint_set_flag(RID p_joint, HingeJointFlag p_flag, bool p_enabled) {
	GDVIRTUAL_CALL(_hinge_joint_set_flag, p_joint, p_flag, p_enabled);
}

bool PhysicsServer3DExtension::hinge_joint_get_flag(RID p_joint, HingeJointFlag p_flag) const {
	bool ret = false;
	GDVIRTUAL_CALL(_hinge_joint_get_flag, p_joint, p_flag, ret);
	return ret;
}

void PhysicsServer3DExtension::joint_make_slider(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) {
	GDVIRTUAL_CALL(_joint_make_slider, p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
}

void PhysicsServer3DExtension::slider_joint_set_param(RID p_joint, SliderJointParam p_param, real_t p_value) {
	GDVIRTUAL_CALL(_slider_joint_set_param, p_joint, p_param, p_value);
}

real_t PhysicsServer3DExtension::slider_joint_get_param(RID p_joint, SliderJointParam p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_slider_joint_get_param, p_joint, p_param, ret);
	return ret;
}

void PhysicsServer3DExtension::joint_make_cone_twist(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) {
	GDVIRTUAL_CALL(_joint_make_cone_twist, p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
}

void PhysicsServer3DExtension::cone_twist_joint_set_param(RID p_joint, ConeTwistJointParam p_param, real_t p_value) {
	GDVIRTUAL_CALL(_cone_twist_joint_set_param, p_joint, p_param, p_value);
}

real_t PhysicsServer3DExtension::cone_twist_joint_get_param(RID p_joint, ConeTwistJointParam p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_cone_twist_joint_get_param, p_joint, p_param, ret);
	return ret;
}

void PhysicsServer3DExtension::joint_make_generic_6dof(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) {
	GDVIRTUAL_CALL(_joint_make_generic_6dof, p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
}

void PhysicsServer3DExtension::generic_6dof_joint_set_param(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisParam p_param, real_t p_value) {
	GDVIRTUAL_CALL(_generic_6dof_joint_set_param, p_joint, p_axis, p_param, p_value);
}

real_t PhysicsServer3DExtension::generic_6dof_joint_get_param(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisParam p_param) const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_generic_6dof_joint_get_param, p_joint, p_axis, p_param, ret);
	return ret;
}

void PhysicsServer3DExtension::generic_6dof_joint_set_flag(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisFlag p_flag, bool p_enable) {
	GDVIRTUAL_CALL(_generic_6dof_joint_set_flag, p_joint, p_axis, p_flag, p_enable);
}

bool PhysicsServer3DExtension::generic_6dof_joint_get_flag(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisFlag p_flag) const {
	bool ret = false;
	GDVIRTUAL_CALL(_generic_6dof_joint_get_flag, p_joint, p_axis, p_flag, ret);
	return ret;
}

PhysicsServer3D::JointType PhysicsServer3DExtension::joint_get_type(RID p_joint) const {
	JointType ret = JOINT_TYPE_PIN;
	GDVIRTUAL_CALL(_joint_get_type, p_joint, ret);
	return ret;
}

void PhysicsServer3DExtension::joint_set_solver_priority(RID p_joint, int p_priority) {
	GDVIRTUAL_CALL(_joint_set_solver_priority, p_joint, p_priority);
}

int PhysicsServer3DExtension::joint_get_solver_priority(RID p_joint) const {
	int ret = 0;
	GDVIRTUAL_CALL(_joint_get_solver_priority, p_joint, ret);
	return ret;
}

void PhysicsServer3DExtension::joint_disable_collisions_between_bodies(RID p_joint, bool p_disable) {
	GDVIRTUAL_CALL(_joint_disable_collisions_between_bodies, p_joint, p_disable);
}

bool PhysicsServer3DExtension::joint_is_disabled_collisions_between_bodies(RID p_joint) const {
	bool ret = false;
	GDVIRTUAL_CALL(_joint_is_disabled_collisions_between_bodies, p_joint, ret);
	return ret;
}

void PhysicsServer3DExtension::free_rid(RID p_rid) {
	GDVIRTUAL_CALL(_free_rid, p_rid);
}

void PhysicsServer3DExtension::set_active(bool p_active) {
	GDVIRTUAL_CALL(_set_active, p_active);
}

void PhysicsServer3DExtension::init() {
	GDVIRTUAL_CALL(_init);
}

void PhysicsServer3DExtension::step(real_t p_step) {
	GDVIRTUAL_CALL(_step, p_step);
}

void PhysicsServer3DExtension::sync() {
	GDVIRTUAL_CALL(_sync);
}

void PhysicsServer3DExtension::flush_queries() {
	GDVIRTUAL_CALL(_flush_queries);
}

void PhysicsServer3DExtension::end_sync() {
	GDVIRTUAL_CALL(_end_sync);
}

void PhysicsServer3DExtension::finish() {
	GDVIRTUAL_CALL(_finish);
}

bool PhysicsServer3DExtension::is_flushing_queries() const {
	bool ret = false;
	GDVIRTUAL_CALL(_is_flushing_queries, ret);
	return ret;
}

int PhysicsServer3DExtension::get_process_info(ProcessInfo p_process_info) {
	int ret = 0;
	GDVIRTUAL_CALL(_get_process_info, p_process_info, ret);
	return ret;
}
