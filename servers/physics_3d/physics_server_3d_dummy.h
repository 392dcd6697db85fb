#pragma once

#include "servers/physics_3d/physics_server_3d.h"

// Queries that find nothing.
class PhysicsDirectSpaceState3DDummy : public PhysicsDirectSpaceState3D {
public:
	bool intersect_ray(const RayParameters &p_parameters, RayResult &r_result) override { return false; }
	int intersect_point(const PointParameters &p_parameters, ShapeResult *r_results, int p_result_max) override { return 0; }
	int intersect_shape(const ShapeParameters &p_parameters, ShapeResult *r_results, int p_result_max) override { return 0; }
	bool cast_motion(const ShapeParameters &p_parameters, real_t &p_closest_safe, real_t &p_closest_unsafe, ShapeRestInfo *r_info = nullptr) override { return false; }
	bool collide_shape(const ShapeParameters &p_parameters, Vector3 *r_results, int p_result_max, int &r_result_count) override { return false; }
	bool rest_info(const ShapeParameters &p_parameters, ShapeRestInfo *r_info) override { return false; }
	Vector3 get_closest_point_to_object_volume(RID p_object, const Vector3 p_point) const override { return Vector3(); }
};

// A body state that holds nothing.
class PhysicsDirectBodyState3DDummy : public PhysicsDirectBodyState3D {
	PhysicsDirectSpaceState3D *space_state_dummy = nullptr;

public:
	Vector3 get_total_gravity() const override { return Vector3(); }
	real_t get_total_angular_damp() const override { return 0; }
	real_t get_total_linear_damp() const override { return 0; }

	Vector3 get_center_of_mass() const override { return Vector3(); }
	Vector3 get_center_of_mass_local() const override { return Vector3(); }
	Basis get_principal_inertia_axes() const override { return Basis(); }
	real_t get_inverse_mass() const override { return 0; }
	Vector3 get_inverse_inertia() const override { return Vector3(); }
	Basis get_inverse_inertia_tensor() const override { return Basis(); }

	void set_linear_velocity(const Vector3 &p_velocity) override {}
	Vector3 get_linear_velocity() const override { return Vector3(); }

	void set_angular_velocity(const Vector3 &p_velocity) override {}
	Vector3 get_angular_velocity() const override { return Vector3(); }

	void set_transform(const Transform3D &p_transform) override {}
	Transform3D get_transform() const override { return Transform3D(); }

	Vector3 get_velocity_at_local_position(const Vector3 &p_position) const override { return Vector3(); }

	void apply_central_impulse(const Vector3 &p_impulse) override {}
	void apply_impulse(const Vector3 &p_impulse, const Vector3 &p_position = Vector3()) override {}
	void apply_torque_impulse(const Vector3 &p_impulse) override {}

	void apply_central_force(const Vector3 &p_force) override {}
	void apply_force(const Vector3 &p_force, const Vector3 &p_position = Vector3()) override {}
	void apply_torque(const Vector3 &p_torque) override {}

	void add_constant_central_force(const Vector3 &p_force) override {}
	void add_constant_force(const Vector3 &p_force, const Vector3 &p_position = Vector3()) override {}
	void add_constant_torque(const Vector3 &p_torque) override {}

	void set_constant_force(const Vector3 &p_force) override {}
	Vector3 get_constant_force() const override { return Vector3(); }

	void set_constant_torque(const Vector3 &p_torque) override {}
	Vector3 get_constant_torque() const override { return Vector3(); }

	void set_sleep_state(bool p_sleep) override {}
	bool is_sleeping() const override { return false; }

	void set_collision_layer(uint32_t p_layer) override {}
	uint32_t get_collision_layer() const override { return 0; }

	void set_collision_mask(uint32_t p_mask) override {}
	uint32_t get_collision_mask() const override { return 0; }

	int get_contact_count() const override { return 0; }

	Vector3 get_contact_local_position(int p_contact_idx) const override { return Vector3(); }
	Vector3 get_contact_local_normal(int p_contact_idx) const override { return Vector3(); }
	Vector3 get_contact_impulse(int p_contact_idx) const override { return Vector3(); }
	int get_contact_local_shape(int p_contact_idx) const override { return 0; }
	Vector3 get_contact_local_velocity_at_position(int p_contact_idx) const override { return Vector3(); }

	RID get_contact_collider(int p_contact_idx) const override { return RID(); }
	Vector3 get_contact_collider_position(int p_contact_idx) const override { return Vector3(); }
	ObjectID get_contact_collider_id(int p_contact_idx) const override { return ObjectID(); }
	Object *get_contact_collider_object(int p_contact_idx) const override { return nullptr; }
	int get_contact_collider_shape(int p_contact_idx) const override { return 0; }
	Vector3 get_contact_collider_velocity_at_position(int p_contact_idx) const override { return Vector3(); }

	real_t get_step() const override { return 0; }
	void integrate_forces() override {}

	PhysicsDirectSpaceState3D *get_space_state() override { return space_state_dummy; }

	PhysicsDirectBodyState3DDummy(PhysicsDirectSpaceState3D *p_space_state_dummy) :
			space_state_dummy(p_space_state_dummy) {}
};

// A 3D server that simulates nothing, for running with 3D physics disabled.
class PhysicsServer3DDummy : public PhysicsServer3D {
	PhysicsDirectSpaceState3DDummy *space_state_dummy = nullptr;
	PhysicsDirectBodyState3DDummy *body_state_dummy = nullptr;

public:
	RID world_boundary_shape_create() override { return RID(); }
	RID separation_ray_shape_create() override { return RID(); }
	RID sphere_shape_create() override { return RID(); }
	RID box_shape_create() override { return RID(); }
	RID capsule_shape_create() override { return RID(); }
	RID cylinder_shape_create() override { return RID(); }
	RID convex_polygon_shape_create() override { return RID(); }
	RID concave_polygon_shape_create() override { return RID(); }
	RID heightmap_shape_create() override { return RID(); }
	RID custom_shape_create() override { return RID(); }
	void shape_set_data(RID p_shape, const Variant &p_data) override {}
	void shape_set_custom_solver_bias(RID p_shape, real_t p_bias) override {}
	ShapeType shape_get_type(RID p_shape) const override { return SHAPE_SPHERE; }
	Variant shape_get_data(RID p_shape) const override { return Variant(); }
	void shape_set_margin(RID p_shape, real_t p_margin) override {}
	real_t shape_get_margin(RID p_shape) const override { return 0; }
	real_t shape_get_custom_solver_bias(RID p_shape) const override { return 0; }
	RID space_create() override { return RID(); }
	void space_set_active(RID p_space, bool p_active) override {}
	bool space_is_active(RID p_space) const override { return false; }
	void space_set_param(RID p_space, SpaceParameter p_param, real_t p_value) override {}
	real_t space_get_param(RID p_space, SpaceParameter p_param) const override { return 0; }
	PhysicsDirectSpaceState3D *space_get_direct_state(RID p_space) override { return space_state_dummy; }
	void space_set_debug_contacts(RID p_space, int p_max_contacts) override {}
	Vector<Vector3> space_get_contacts(RID p_space) const override { return Vector<Vector3>(); }
	int space_get_contact_count(RID p_space) const override { return 0; }
	RID area_create() override { return RID(); }
	void area_set_space(RID p_area, RID p_space) override {}
	RID area_get_space(RID p_area) const override { return RID(); }
	void area_add_shape(RID p_area, RID p_shape, const Transform3D &p_transform, bool p_disabled) override {}
	void area_set_shape(RID p_area, int p_shape_idx, RID p_shape) override {}
	void area_set_shape_transform(RID p_area, int p_shape_idx, const Transform3D &p_transform) override {}
	int area_get_shape_count(RID p_area) const override { return 0; }
	RID area_get_shape(RID p_area, int p_shape_idx) const override { return RID(); }
	Transform3D area_get_shape_transform(RID p_area, int p_shape_idx) const override { return Transform3D(); }
	void area_remove_shape(RID p_area, int p_shape_idx) override {}
	void area_clear_shapes(RID p_area) override {}
	void area_set_shape_disabled(RID p_area, int p_shape_idx, bool p_disabled) override {}
	void area_attach_object_instance_id(RID p_area, ObjectID p_id) override {}
	ObjectID area_get_object_instance_id(RID p_area) const override { return ObjectID(); }
	void area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) override {}
	void area_set_transform(RID p_area, const Transform3D &p_transform) override {}
	Variant area_get_param(RID p_area, AreaParameter p_param) const override { return Variant(); }
	Transform3D area_get_transform(RID p_area) const override { return Transform3D(); }
	void area_set_collision_layer(RID p_area, uint32_t p_layer) override {}
	uint32_t area_get_collision_layer(RID p_area) const override { return 0; }
	void area_set_collision_mask(RID p_area, uint32_t p_mask) override {}
	uint32_t area_get_collision_mask(RID p_area) const override { return 0; }
	void area_set_monitorable(RID p_area, bool p_monitorable) override {}
	void area_set_monitor_callback(RID p_area, const Callable &p_callback) override {}
	void area_set_area_monitor_callback(RID p_area, const Callable &p_callback) override {}
	void area_set_ray_pickable(RID p_area, bool p_enable) override {}
	RID body_create() override { return RID(); }
	void body_set_space(RID p_body, RID p_space) override {}
	RID body_get_space(RID p_body) const override { return RID(); }
	void body_set_mode(RID p_body, BodyMode p_mode) override {}
	BodyMode body_get_mode(RID p_body) const override { return BODY_MODE_STATIC; }
	void body_add_shape(RID p_body, RID p_shape, const Transform3D &p_transform, bool p_disabled) override {}
	void body_set_shape(RID p_body, int p_shape_idx, RID p_shape) override {}
	void body_set_shape_transform(RID p_body, int p_shape_idx, const Transform3D &p_transform) override {}
	int body_get_shape_count(RID p_body) const override { return 0; }
	RID body_get_shape(RID p_body, int p_shape_idx) const override { return RID(); }
	Transform3D body_get_shape_transform(RID p_body, int p_shape_idx) const override { return Transform3D(); }
	void body_remove_shape(RID p_body, int p_shape_idx) override {}
	void body_clear_shapes(RID p_body) override {}
	void body_set_shape_disabled(RID p_body, int p_shape_idx, bool p_disabled) override {}
	void body_attach_object_instance_id(RID p_body, ObjectID p_id) override {}
	ObjectID body_get_object_instance_id(RID p_body) const override { return ObjectID(); }
	void body_set_enable_continuous_collision_detection(RID p_body, bool p_enable) override {}
	bool body_is_continuous_collision_detection_enabled(RID p_body) const override { return false; }
	void body_set_collision_layer(RID p_body, uint32_t p_layer) override {}
	uint32_t body_get_collision_layer(RID p_body) const override { return 0; }
	void body_set_collision_mask(RID p_body, uint32_t p_mask) override {}
	uint32_t body_get_collision_mask(RID p_body) const override { return 0; }
	void body_set_collision_priority(RID p_body, real_t p_priority) override {}
	real_t body_get_collision_priority(RID p_body) const override { return 0; }
	void body_set_user_flags(RID p_body, uint32_t p_flags) override {}
	uint32_t body_get_user_flags(RID p_body) const override { return 0; }
	void body_set_param(RID p_body, BodyParameter p_param, const Variant &p_value) override {}
	Variant body_get_param(RID p_body, BodyParameter p_param) const override { return Variant(); }
	void body_reset_mass_properties(RID p_body) override {}
	void body_set_state(RID p_body, BodyState p_state, const Variant &p_value) override {}
	Variant body_get_state(RID p_body, BodyState p_state) const override { return Variant(); }
	void body_apply_central_impulse(RID p_body, const Vector3 &p_impulse) override {}
	void body_apply_impulse(RID p_body, const Vector3 &p_impulse, const Vector3 &p_position) override {}
	void body_apply_torque_impulse(RID p_body, const Vector3 &p_impulse) override {}
	void body_apply_central_force(RID p_body, const Vector3 &p_force) override {}
	void body_apply_force(RID p_body, const Vector3 &p_force, const Vector3 &p_position) override {}
	void body_apply_torque(RID p_body, const Vector3 &p_torque) override {}
	void body_add_constant_central_force(RID p_body, const Vector3 &p_force) override {}
	void body_add_constant_force(RID p_body, const Vector3 &p_force, const Vector3 &p_position) override {}
	void body_add_constant_torque(RID p_body, const Vector3 &p_torque) override {}
	void body_set_constant_force(RID p_body, const Vector3 &p_force) override {}
	Vector3 body_get_constant_force(RID p_body) const override { return Vector3(); }
	void body_set_constant_torque(RID p_body, const Vector3 &p_torque) override {}
	Vector3 body_get_constant_torque(RID p_body) const override { return Vector3(); }
	void body_set_axis_velocity(RID p_body, const Vector3 &p_axis_velocity) override {}
	void body_set_axis_lock(RID p_body, BodyAxis p_axis, bool p_lock) override {}
	bool body_is_axis_locked(RID p_body, BodyAxis p_axis) const override { return false; }
	void body_add_collision_exception(RID p_body, RID p_excepted_body) override {}
	void body_remove_collision_exception(RID p_body, RID p_excepted_body) override {}
	void body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) override {}
	void body_set_max_contacts_reported(RID p_body, int p_amount) override {}
	int body_get_max_contacts_reported(RID p_body) const override { return 0; }
	void body_set_contacts_reported_depth_threshold(RID p_body, real_t p_threshold) override {}
	real_t body_get_contacts_reported_depth_threshold(RID p_body) const override { return 0; }
	void body_set_omit_force_integration(RID p_body, bool p_enable) override {}
	bool body_is_omitting_force_integration(RID p_body) const override { return false; }
	void body_set_state_sync_callback(RID p_body, const Callable &p_callable) override {}
	void body_set_force_integration_callback(RID p_body, const Callable &p_callable, const Variant &p_userdata) override {}
	void body_set_ray_pickable(RID p_body, bool p_enable) override {}
	PhysicsDirectBodyState3D *body_get_direct_state(RID p_body) override { return body_state_dummy; }
	bool body_test_motion(RID p_body, const MotionParameters &p_parameters, MotionResult *p_result) override { return false; }
	RID soft_body_create() override { return RID(); }
	void soft_body_update_rendering_server(RID p_body, PhysicsServer3DRenderingServerHandler *p_rendering_server_handler) override {}
	void soft_body_set_space(RID p_body, RID p_space) override {}
	RID soft_body_get_space(RID p_body) const override { return RID(); }
	void soft_body_set_mesh(RID p_body, RID p_mesh) override {}
	AABB soft_body_get_bounds(RID p_body) const override { return AABB(); }
	void soft_body_set_collision_layer(RID p_body, uint32_t p_layer) override {}
	uint32_t soft_body_get_collision_layer(RID p_body) const override { return 0; }
	void soft_body_set_collision_mask(RID p_body, uint32_t p_mask) override {}
	uint32_t soft_body_get_collision_mask(RID p_body) const override { return 0; }
	void soft_body_add_collision_exception(RID p_body, RID p_body_b) override {}
	void soft_body_remove_collision_exception(RID p_body, RID p_body_b) override {}
	void soft_body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) override {}
	void soft_body_set_state(RID p_body, BodyState p_state, const Variant &p_variant) override {}
	Variant soft_body_get_state(RID p_body, BodyState p_state) const override { return Variant(); }
	void soft_body_set_transform(RID p_body, const Transform3D &p_transform) override {}
	void soft_body_set_ray_pickable(RID p_body, bool p_enable) override {}
	void soft_body_set_simulation_precision(RID p_body, int p_simulation_precision) override {}
	int soft_body_get_simulation_precision(RID p_body) const override { return 0; }
	void soft_body_set_total_mass(RID p_body, real_t p_total_mass) override {}
	real_t soft_body_get_total_mass(RID p_body) const override { return 0; }
	void soft_body_set_linear_stiffness(RID p_body, real_t p_stiffness) override {}
	real_t soft_body_get_linear_stiffness(RID p_body) const override { return 0; }
	void soft_body_set_shrinking_factor(RID p_body, real_t p_shrinking_factor) override {}
	real_t soft_body_get_shrinking_factor(RID p_body) const override { return 0; }
	void soft_body_set_pressure_coefficient(RID p_body, real_t p_pressure_coefficient) override {}
	real_t soft_body_get_pressure_coefficient(RID p_body) const override { return 0; }
	void soft_body_set_damping_coefficient(RID p_body, real_t p_damping_coefficient) override {}
	real_t soft_body_get_damping_coefficient(RID p_body) const override { return 0; }
	void soft_body_set_drag_coefficient(RID p_body, real_t p_drag_coefficient) override {}
	real_t soft_body_get_drag_coefficient(RID p_body) const override { return 0; }
	void soft_body_move_point(RID p_body, int p_point_index, const Vector3 &p_global_position) override {}
	Vector3 soft_body_get_point_global_position(RID p_body, int p_point_index) const override { return Vector3(); }
	void soft_body_apply_point_impulse(RID p_body, int p_point_index, const Vector3 &p_impulse) override {}
	void soft_body_apply_point_force(RID p_body, int p_point_index, const Vector3 &p_force) override {}
	void soft_body_apply_central_impulse(RID p_body, const Vector3 &p_impulse) override {}
	void soft_body_apply_central_force(RID p_body, const Vector3 &p_force) override {}
	void soft_body_remove_all_pinned_points(RID p_body) override {}
	void soft_body_pin_point(RID p_body, int p_point_index, bool p_pin) override {}
	bool soft_body_is_point_pinned(RID p_body, int p_point_index) const override { return false; }
	RID joint_create() override { return RID(); }
	void joint_clear(RID p_joint) override {}
	JointType joint_get_type(RID p_joint) const override { return JOINT_TYPE_PIN; }
	void joint_set_solver_priority(RID p_joint, int p_priority) override {}
	int joint_get_solver_priority(RID p_joint) const override { return 0; }
	void joint_disable_collisions_between_bodies(RID p_joint, bool p_disable) override {}
	bool joint_is_disabled_collisions_between_bodies(RID p_joint) const override { return false; }
	void joint_make_pin(RID p_joint, RID p_body_A, const Vector3 &p_local_A, RID p_body_B, const Vector3 &p_local_B) override {}
	void pin_joint_set_param(RID p_joint, PinJointParam p_param, real_t p_value) override {}
	real_t pin_joint_get_param(RID p_joint, PinJointParam p_param) const override { return 0; }
	void pin_joint_set_local_a(RID p_joint, const Vector3 &p_local_A) override {}
	Vector3 pin_joint_get_local_a(RID p_joint) const override { return Vector3(); }
	void pin_joint_set_local_b(RID p_joint, const Vector3 &p_local_B) override {}
	Vector3 pin_joint_get_local_b(RID p_joint) const override { return Vector3(); }
	void joint_make_hinge(RID p_joint, RID p_body_A, const Transform3D &p_hinge_A, RID p_body_B, const Transform3D &p_hinge_B) override {}
	void joint_make_hinge_simple(RID p_joint, RID p_body_A, const Vector3 &p_pivot_A, const Vector3 &p_axis_A, RID p_body_B, const Vector3 &p_pivot_B, const Vector3 &p_axis_B) override {}
	void hinge_joint_set_param(RID p_joint, HingeJointParam p_param, real_t p_value) override {}
	real_t hinge_joint_get_param(RID p_joint, HingeJointParam p_param) const override { return 0; }
	void hinge_joint_set_flag(RID p_joint, HingeJointFlag p_flag, bool p_enabled) override {}
	bool hinge_joint_get_flag(RID p_joint, HingeJointFlag p_flag) const override { return false; }
	void joint_make_slider(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) override {}
	void slider_joint_set_param(RID p_joint, SliderJointParam p_param, real_t p_value) override {}
	real_t slider_joint_get_param(RID p_joint, SliderJointParam p_param) const override { return 0; }
	void joint_make_cone_twist(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) override {}
	void cone_twist_joint_set_param(RID p_joint, ConeTwistJointParam p_param, real_t p_value) override {}
	real_t cone_twist_joint_get_param(RID p_joint, ConeTwistJointParam p_param) const override { return 0; }
	void joint_make_generic_6dof(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) override {}
	void generic_6dof_joint_set_param(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisParam p_param, real_t p_value) override {}
	real_t generic_6dof_joint_get_param(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisParam p_param) const override { return 0; }
	void generic_6dof_joint_set_flag(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisFlag p_flag, bool p_enable) override {}
	bool generic_6dof_joint_get_flag(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisFlag p_flag) const override { return false; }
	void free_rid(RID p_rid) override {}
	void set_active(bool p_active) override {}
	void step(real_t p_step) override {}
	void sync() override {}
	void flush_queries() override {}
	void end_sync() override {}
	bool is_flushing_queries() const override { return false; }
	int get_process_info(ProcessInfo p_process_info) override { return 0; }

	void init() override {
		space_state_dummy = memnew(PhysicsDirectSpaceState3DDummy);
		body_state_dummy = memnew(PhysicsDirectBodyState3DDummy(space_state_dummy));
	}
	void finish() override {
		memdelete(body_state_dummy);
		memdelete(space_state_dummy);
	}
};
