#pragma once

#include "servers/physics_2d/physics_server_2d.h"

// Queries that find nothing.
class PhysicsDirectSpaceState2DDummy : public PhysicsDirectSpaceState2D {
public:
	bool intersect_ray(const RayParameters &p_parameters, RayResult &r_result) override { return false; }
	int intersect_point(const PointParameters &p_parameters, ShapeResult *r_results, int p_result_max) override { return 0; }
	int intersect_shape(const ShapeParameters &p_parameters, ShapeResult *r_results, int p_result_max) override { return 0; }
	bool cast_motion(const ShapeParameters &p_parameters, real_t &p_closest_safe, real_t &p_closest_unsafe) override { return false; }
	bool collide_shape(const ShapeParameters &p_parameters, Vector2 *r_results, int p_result_max, int &r_result_count) override { return false; }
	bool rest_info(const ShapeParameters &p_parameters, ShapeRestInfo *r_info) override { return false; }
};

// A body state that holds nothing.
class PhysicsDirectBodyState2DDummy : public PhysicsDirectBodyState2D {
	PhysicsDirectSpaceState2D *space_state_dummy = nullptr;

public:
	Vector2 get_total_gravity() const override { return Vector2(); }
	real_t get_total_linear_damp() const override { return 0; }
	real_t get_total_angular_damp() const override { return 0; }

	Vector2 get_center_of_mass() const override { return Vector2(); }
	Vector2 get_center_of_mass_local() const override { return Vector2(); }
	real_t get_inverse_mass() const override { return 0; }
	real_t get_inverse_inertia() const override { return 0; }

	void set_linear_velocity(const Vector2 &p_velocity) override {}
	Vector2 get_linear_velocity() const override { return Vector2(); }

	void set_angular_velocity(real_t p_velocity) override {}
	real_t get_angular_velocity() const override { return 0; }

	void set_transform(const Transform2D &p_transform) override {}
	Transform2D get_transform() const override { return Transform2D(); }

	Vector2 get_velocity_at_local_position(const Vector2 &p_position) const override { return Vector2(); }

	void apply_central_impulse(const Vector2 &p_impulse) override {}
	void apply_torque_impulse(real_t p_torque) override {}
	void apply_impulse(const Vector2 &p_impulse, const Vector2 &p_position = Vector2()) override {}

	void apply_central_force(const Vector2 &p_force) override {}
	void apply_force(const Vector2 &p_force, const Vector2 &p_position = Vector2()) override {}
	void apply_torque(real_t p_torque) override {}

	void add_constant_central_force(const Vector2 &p_force) override {}
	void add_constant_force(const Vector2 &p_force, const Vector2 &p_position = Vector2()) override {}
	void add_constant_torque(real_t p_torque) override {}

	void set_constant_force(const Vector2 &p_force) override {}
	Vector2 get_constant_force() const override { return Vector2(); }

	void set_constant_torque(real_t p_torque) override {}
	real_t get_constant_torque() const override { return 0; }

	void set_sleep_state(bool p_enable) override {}
	bool is_sleeping() const override { return false; }

	void set_collision_layer(uint32_t p_layer) override {}
	uint32_t get_collision_layer() const override { return 0; }

	void set_collision_mask(uint32_t p_mask) override {}
	uint32_t get_collision_mask() const override { return 0; }

	int get_contact_count() const override { return 0; }

	Vector2 get_contact_local_position(int p_contact_idx) const override { return Vector2(); }
	Vector2 get_contact_local_normal(int p_contact_idx) const override { return Vector2(); }
	int get_contact_local_shape(int p_contact_idx) const override { return 0; }
	Vector2 get_contact_local_velocity_at_position(int p_contact_idx) const override { return Vector2(); }

	RID get_contact_collider(int p_contact_idx) const override { return RID(); }
	Vector2 get_contact_collider_position(int p_contact_idx) const override { return Vector2(); }
	ObjectID get_contact_collider_id(int p_contact_idx) const override { return ObjectID(); }
	Object *get_contact_collider_object(int p_contact_idx) const override { return nullptr; }
	int get_contact_collider_shape(int p_contact_idx) const override { return 0; }
	Vector2 get_contact_collider_velocity_at_position(int p_contact_idx) const override { return Vector2(); }
	Vector2 get_contact_impulse(int p_contact_idx) const override { return Vector2(); }

	real_t get_step() const override { return 0; }
	void integrate_forces() override {}

	PhysicsDirectSpaceState2D *get_space_state() override { return space_state_dummy; }

	PhysicsDirectBodyState2DDummy(PhysicsDirectSpaceState2D *p_space_state_dummy) :
			space_state_dummy(p_space_state_dummy) {}
};

// A 2D server that simulates nothing, for running with 2D physics disabled.
class PhysicsServer2DDummy : public PhysicsServer2D {
	PhysicsDirectSpaceState2DDummy *space_state_dummy = nullptr;
	PhysicsDirectBodyState2DDummy *body_state_dummy = nullptr;

public:
	RID world_boundary_shape_create() override { return RID(); }
	RID separation_ray_shape_create() override { return RID(); }
	RID segment_shape_create() override { return RID(); }
	RID circle_shape_create() override { return RID(); }
	RID rectangle_shape_create() override { return RID(); }
	RID capsule_shape_create() override { return RID(); }
	RID convex_polygon_shape_create() override { return RID(); }
	RID concave_polygon_shape_create() override { return RID(); }
	void shape_set_data(RID p_shape, const Variant &p_data) override {}
	void shape_set_custom_solver_bias(RID p_shape, real_t p_bias) override {}
	ShapeType shape_get_type(RID p_shape) const override { return SHAPE_CIRCLE; }
	Variant shape_get_data(RID p_shape) const override { return Variant(); }
	real_t shape_get_custom_solver_bias(RID p_shape) const override { return 0; }
	bool shape_collide(RID p_shape_A, const Transform2D &p_xform_A, const Vector2 &p_motion_A, RID p_shape_B, const Transform2D &p_xform_B, const Vector2 &p_motion_B, Vector2 *p_results, int p_result_max, int &p_result_count) override { return false; }
	RID space_create() override { return RID(); }
	void space_set_active(RID p_space, bool p_active) override {}
	bool space_is_active(RID p_space) const override { return false; }
	void space_set_param(RID p_space, SpaceParameter p_param, real_t p_value) override {}
	real_t space_get_param(RID p_space, SpaceParameter p_param) const override { return 0; }
	PhysicsDirectSpaceState2D *space_get_direct_state(RID p_space) override { return space_state_dummy; }
	void space_set_debug_contacts(RID p_space, int p_max_contacts) override {}
	Vector<Vector2> space_get_contacts(RID p_space) const override { return Vector<Vector2>(); }
	int space_get_contact_count(RID p_space) const override { return 0; }
	RID area_create() override { return RID(); }
	void area_set_space(RID p_area, RID p_space) override {}
	RID area_get_space(RID p_area) const override { return RID(); }
	void area_add_shape(RID p_area, RID p_shape, const Transform2D &p_transform, bool p_disabled) override {}
	void area_set_shape(RID p_area, int p_shape_idx, RID p_shape) override {}
	void area_set_shape_transform(RID p_area, int p_shape_idx, const Transform2D &p_transform) override {}
	int area_get_shape_count(RID p_area) const override { return 0; }
	RID area_get_shape(RID p_area, int p_shape_idx) const override { return RID(); }
	Transform2D area_get_shape_transform(RID p_area, int p_shape_idx) const override { return Transform2D(); }
	void area_remove_shape(RID p_area, int p_shape_idx) override {}
	void area_clear_shapes(RID p_area) override {}
	void area_set_shape_disabled(RID p_area, int p_shape_idx, bool p_disabled) override {}
	void area_attach_object_instance_id(RID p_area, ObjectID p_id) override {}
	ObjectID area_get_object_instance_id(RID p_area) const override { return ObjectID(); }
	void area_attach_canvas_instance_id(RID p_area, ObjectID p_id) override {}
	ObjectID area_get_canvas_instance_id(RID p_area) const override { return ObjectID(); }
	void area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) override {}
	void area_set_transform(RID p_area, const Transform2D &p_transform) override {}
	Variant area_get_param(RID p_area, AreaParameter p_param) const override { return Variant(); }
	Transform2D area_get_transform(RID p_area) const override { return Transform2D(); }
	void area_set_collision_layer(RID p_area, uint32_t p_layer) override {}
	uint32_t area_get_collision_layer(RID p_area) const override { return 0; }
	void area_set_collision_mask(RID p_area, uint32_t p_mask) override {}
	uint32_t area_get_collision_mask(RID p_area) const override { return 0; }
	void area_set_monitorable(RID p_area, bool p_monitorable) override {}
	void area_set_pickable(RID p_area, bool p_pickable) override {}
	void area_set_monitor_callback(RID p_area, const Callable &p_callback) override {}
	void area_set_area_monitor_callback(RID p_area, const Callable &p_callback) override {}
	RID body_create() override { return RID(); }
	void body_set_space(RID p_body, RID p_space) override {}
	RID body_get_space(RID p_body) const override { return RID(); }
	void body_set_mode(RID p_body, BodyMode p_mode) override {}
	BodyMode body_get_mode(RID p_body) const override { return BODY_MODE_STATIC; }
	void body_add_shape(RID p_body, RID p_shape, const Transform2D &p_transform, bool p_disabled) override {}
	void body_set_shape(RID p_body, int p_shape_idx, RID p_shape) override {}
	void body_set_shape_transform(RID p_body, int p_shape_idx, const Transform2D &p_transform) override {}
	int body_get_shape_count(RID p_body) const override { return 0; }
	RID body_get_shape(RID p_body, int p_shape_idx) const override { return RID(); }
	Transform2D body_get_shape_transform(RID p_body, int p_shape_idx) const override { return Transform2D(); }
	void body_set_shape_disabled(RID p_body, int p_shape_idx, bool p_disabled) override {}
	void body_set_shape_as_one_way_collision(RID p_body, int p_shape_idx, bool p_enable, real_t p_margin) override {}
	void body_remove_shape(RID p_body, int p_shape_idx) override {}
	void body_clear_shapes(RID p_body) override {}
	void body_attach_object_instance_id(RID p_body, ObjectID p_id) override {}
	ObjectID body_get_object_instance_id(RID p_body) const override { return ObjectID(); }
	void body_attach_canvas_instance_id(RID p_body, ObjectID p_id) override {}
	ObjectID body_get_canvas_instance_id(RID p_body) const override { return ObjectID(); }
	void body_set_continuous_collision_detection_mode(RID p_body, CCDMode p_mode) override {}
	CCDMode body_get_continuous_collision_detection_mode(RID p_body) const override { return CCD_MODE_DISABLED; }
	void body_set_collision_layer(RID p_body, uint32_t p_layer) override {}
	uint32_t body_get_collision_layer(RID p_body) const override { return 0; }
	void body_set_collision_mask(RID p_body, uint32_t p_mask) override {}
	uint32_t body_get_collision_mask(RID p_body) const override { return 0; }
	void body_set_collision_priority(RID p_body, real_t p_priority) override {}
	real_t body_get_collision_priority(RID p_body) const override { return 0; }
	void body_set_param(RID p_body, BodyParameter p_param, const Variant &p_value) override {}
	Variant body_get_param(RID p_body, BodyParameter p_param) const override { return Variant(); }
	void body_reset_mass_properties(RID p_body) override {}
	void body_set_state(RID p_body, BodyState p_state, const Variant &p_value) override {}
	Variant body_get_state(RID p_body, BodyState p_state) const override { return Variant(); }
	void body_apply_central_impulse(RID p_body, const Vector2 &p_impulse) override {}
	void body_apply_torque_impulse(RID p_body, real_t p_impulse) override {}
	void body_apply_impulse(RID p_body, const Vector2 &p_impulse, const Vector2 &p_position) override {}
	void body_apply_central_force(RID p_body, const Vector2 &p_force) override {}
	void body_apply_force(RID p_body, const Vector2 &p_force, const Vector2 &p_position) override {}
	void body_apply_torque(RID p_body, real_t p_torque) override {}
	void body_add_constant_central_force(RID p_body, const Vector2 &p_force) override {}
	void body_add_constant_force(RID p_body, const Vector2 &p_force, const Vector2 &p_position) override {}
	void body_add_constant_torque(RID p_body, real_t p_torque) override {}
	void body_set_constant_force(RID p_body, const Vector2 &p_force) override {}
	Vector2 body_get_constant_force(RID p_body) const override { return Vector2(); }
	void body_set_constant_torque(RID p_body, real_t p_torque) override {}
	real_t body_get_constant_torque(RID p_body) const override { return 0; }
	void body_set_axis_velocity(RID p_body, const Vector2 &p_axis_velocity) override {}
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
	bool body_collide_shape(RID p_body, int p_body_shape, RID p_shape, const Transform2D &p_shape_xform, const Vector2 &p_motion, Vector2 *p_results, int p_result_max, int &p_result_count) override { return false; }
	void body_set_pickable(RID p_body, bool p_pickable) override {}
	PhysicsDirectBodyState2D *body_get_direct_state(RID p_body) override { return body_state_dummy; }
	bool body_test_motion(RID p_body, const MotionParameters &p_parameters, MotionResult *p_result) override { return false; }
	RID joint_create() override { return RID(); }
	void joint_clear(RID p_joint) override {}
	void joint_set_param(RID p_joint, JointParam p_param, real_t p_value) override {}
	real_t joint_get_param(RID p_joint, JointParam p_param) const override { return 0; }
	void joint_disable_collisions_between_bodies(RID p_joint, bool p_disable) override {}
	bool joint_is_disabled_collisions_between_bodies(RID p_joint) const override { return false; }
	void joint_make_pin(RID p_joint, const Vector2 &p_anchor, RID p_body_a, RID p_body_b) override {}
	void joint_make_groove(RID p_joint, const Vector2 &p_groove1_a, const Vector2 &p_groove2_a, const Vector2 &p_anchor_b, RID p_body_a, RID p_body_b) override {}
	void joint_make_damped_spring(RID p_joint, const Vector2 &p_anchor_a, const Vector2 &p_anchor_b, RID p_body_a, RID p_body_b) override {}
	void pin_joint_set_param(RID p_joint, PinJointParam p_param, real_t p_value) override {}
	real_t pin_joint_get_param(RID p_joint, PinJointParam p_param) const override { return 0; }
	void pin_joint_set_flag(RID p_joint, PinJointFlag p_flag, bool p_enabled) override {}
	bool pin_joint_get_flag(RID p_joint, PinJointFlag p_flag) const override { return false; }
	void damped_spring_joint_set_param(RID p_joint, DampedSpringParam p_param, real_t p_value) override {}
	real_t damped_spring_joint_get_param(RID p_joint, DampedSpringParam p_param) const override { return 0; }
	JointType joint_get_type(RID p_joint) const override { return JOINT_TYPE_PIN; }
	void free_rid(RID p_rid) override {}
	void set_active(bool p_active) override {}
	void step(real_t p_step) override {}
	void sync() override {}
	void flush_queries() override {}
	void end_sync() override {}
	bool is_flushing_queries() const override { return false; }
	int get_process_info(ProcessInfo p_process_info) override { return 0; }

	void init() override {
		space_state_dummy = memnew(PhysicsDirectSpaceState2DDummy);
		body_state_dummy = memnew(PhysicsDirectBodyState2DDummy(space_state_dummy));
	}
	void finish() override {
		memdelete(body_state_dummy);
		memdelete(space_state_dummy);
	}
};
