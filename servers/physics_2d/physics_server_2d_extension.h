#pragma once

#include "core/object/gdvirtual.gen.inc"
#include "servers/physics_2d/physics_server_2d.h"

// Points a thread's exclusion set at a query's or motion test's set while its hook runs.
template <typename T>
struct PhysicsExcludeScope {
	const T *&slot;
	PhysicsExcludeScope(const T *&p_slot, const T *p_set) :
			slot(p_slot) { slot = p_set; }
	~PhysicsExcludeScope() { slot = nullptr; }
};

GDVIRTUAL_NATIVE_PTR(PhysicsServer2DExtensionRayResult);
GDVIRTUAL_NATIVE_PTR(PhysicsServer2DExtensionShapeResult);
GDVIRTUAL_NATIVE_PTR(PhysicsServer2DExtensionShapeRestInfo);
GDVIRTUAL_NATIVE_PTR(PhysicsServer2DExtensionMotionResult);

// A body state whose every operation calls a required hook supplied by a
// script or a native extension.
class PhysicsDirectBodyState2DExtension : public PhysicsDirectBodyState2D {
	GDCLASS(PhysicsDirectBodyState2DExtension, PhysicsDirectBodyState2D);

protected:
	static void _bind_methods();

public:
	GDVIRTUAL0RC_REQUIRED(Vector2, _get_total_gravity)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_total_linear_damp)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_total_angular_damp)
	GDVIRTUAL0RC_REQUIRED(Vector2, _get_center_of_mass)
	GDVIRTUAL0RC_REQUIRED(Vector2, _get_center_of_mass_local)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_inverse_mass)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_inverse_inertia)
	GDVIRTUAL1_REQUIRED(_set_linear_velocity, Vector2)
	GDVIRTUAL0RC_REQUIRED(Vector2, _get_linear_velocity)
	GDVIRTUAL1_REQUIRED(_set_angular_velocity, real_t)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_angular_velocity)
	GDVIRTUAL1_REQUIRED(_set_transform, Transform2D)
	GDVIRTUAL0RC_REQUIRED(Transform2D, _get_transform)
	GDVIRTUAL1RC_REQUIRED(Vector2, _get_velocity_at_local_position, Vector2)
	GDVIRTUAL1_REQUIRED(_apply_central_impulse, Vector2)
	GDVIRTUAL2_REQUIRED(_apply_impulse, Vector2, Vector2)
	GDVIRTUAL1_REQUIRED(_apply_torque_impulse, real_t)
	GDVIRTUAL1_REQUIRED(_apply_central_force, Vector2)
	GDVIRTUAL2_REQUIRED(_apply_force, Vector2, Vector2)
	GDVIRTUAL1_REQUIRED(_apply_torque, real_t)
	GDVIRTUAL1_REQUIRED(_add_constant_central_force, Vector2)
	GDVIRTUAL2_REQUIRED(_add_constant_force, Vector2, Vector2)
	GDVIRTUAL1_REQUIRED(_add_constant_torque, real_t)
	GDVIRTUAL1_REQUIRED(_set_constant_force, Vector2)
	GDVIRTUAL0RC_REQUIRED(Vector2, _get_constant_force)
	GDVIRTUAL1_REQUIRED(_set_constant_torque, real_t)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_constant_torque)
	GDVIRTUAL1_REQUIRED(_set_sleep_state, bool)
	GDVIRTUAL0RC_REQUIRED(bool, _is_sleeping)
	GDVIRTUAL1_REQUIRED(_set_collision_layer, uint32_t)
	GDVIRTUAL0RC_REQUIRED(uint32_t, _get_collision_layer)
	GDVIRTUAL1_REQUIRED(_set_collision_mask, uint32_t)
	GDVIRTUAL0RC_REQUIRED(uint32_t, _get_collision_mask)
	GDVIRTUAL0RC_REQUIRED(int, _get_contact_count)
	GDVIRTUAL1RC_REQUIRED(Vector2, _get_contact_local_position, int)
	GDVIRTUAL1RC_REQUIRED(Vector2, _get_contact_local_normal, int)
	GDVIRTUAL1RC_REQUIRED(int, _get_contact_local_shape, int)
	GDVIRTUAL1RC_REQUIRED(Vector2, _get_contact_local_velocity_at_position, int)
	GDVIRTUAL1RC_REQUIRED(RID, _get_contact_collider, int)
	GDVIRTUAL1RC_REQUIRED(Vector2, _get_contact_collider_position, int)
	GDVIRTUAL1RC_REQUIRED(ObjectID, _get_contact_collider_id, int)
	GDVIRTUAL1RC_REQUIRED(Object *, _get_contact_collider_object, int)
	GDVIRTUAL1RC_REQUIRED(int, _get_contact_collider_shape, int)
	GDVIRTUAL1RC_REQUIRED(Vector2, _get_contact_collider_velocity_at_position, int)
	GDVIRTUAL1RC_REQUIRED(Vector2, _get_contact_impulse, int)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_step)
	GDVIRTUAL0_REQUIRED(_integrate_forces)
	GDVIRTUAL0R_REQUIRED(PhysicsDirectSpaceState2D *, _get_space_state)

	Vector2 get_total_gravity() const override;
	real_t get_total_linear_damp() const override;
	real_t get_total_angular_damp() const override;
	Vector2 get_center_of_mass() const override;
	Vector2 get_center_of_mass_local() const override;
	real_t get_inverse_mass() const override;
	real_t get_inverse_inertia() const override;
	void set_linear_velocity(const Vector2 &p_velocity) override;
	Vector2 get_linear_velocity() const override;
	void set_angular_velocity(real_t p_velocity) override;
	real_t get_angular_velocity() const override;
	void set_transform(const Transform2D &p_transform) override;
	Transform2D get_transform() const override;
	Vector2 get_velocity_at_local_position(const Vector2 &p_local_position) const override;
	void apply_central_impulse(const Vector2 &p_impulse) override;
	void apply_impulse(const Vector2 &p_impulse, const Vector2 &p_position) override;
	void apply_torque_impulse(real_t p_impulse) override;
	void apply_central_force(const Vector2 &p_force) override;
	void apply_force(const Vector2 &p_force, const Vector2 &p_position) override;
	void apply_torque(real_t p_torque) override;
	void add_constant_central_force(const Vector2 &p_force) override;
	void add_constant_force(const Vector2 &p_force, const Vector2 &p_position) override;
	void add_constant_torque(real_t p_torque) override;
	void set_constant_force(const Vector2 &p_force) override;
	Vector2 get_constant_force() const override;
	void set_constant_torque(real_t p_torque) override;
	real_t get_constant_torque() const override;
	void set_sleep_state(bool p_enabled) override;
	bool is_sleeping() const override;
	void set_collision_layer(uint32_t p_layer) override;
	uint32_t get_collision_layer() const override;
	void set_collision_mask(uint32_t p_mask) override;
	uint32_t get_collision_mask() const override;
	int get_contact_count() const override;
	Vector2 get_contact_local_position(int p_contact_idx) const override;
	Vector2 get_contact_local_normal(int p_contact_idx) const override;
	int get_contact_local_shape(int p_contact_idx) const override;
	Vector2 get_contact_local_velocity_at_position(int p_contact_idx) const override;
	RID get_contact_collider(int p_contact_idx) const override;
	Vector2 get_contact_collider_position(int p_contact_idx) const override;
	ObjectID get_contact_collider_id(int p_contact_idx) const override;
	Object *get_contact_collider_object(int p_contact_idx) const override;
	int get_contact_collider_shape(int p_contact_idx) const override;
	Vector2 get_contact_collider_velocity_at_position(int p_contact_idx) const override;
	Vector2 get_contact_impulse(int p_contact_idx) const override;
	real_t get_step() const override;
	void integrate_forces() override;
	PhysicsDirectSpaceState2D *get_space_state() override;

	PhysicsDirectBodyState2DExtension();
};

// A space state whose queries call required hooks with the query's fields.
class PhysicsDirectSpaceState2DExtension : public PhysicsDirectSpaceState2D {
	GDCLASS(PhysicsDirectSpaceState2DExtension, PhysicsDirectSpaceState2D);

	static thread_local const HashSet<RID> *exclude;

protected:
	static void _bind_methods();
	bool is_body_excluded_from_query(const RID &p_body) const;

	GDVIRTUAL7R_REQUIRED(bool, _intersect_ray, const Vector2 &, const Vector2 &, uint32_t, bool, bool, bool, VLExtensionPtr<PhysicsServer2DExtensionRayResult>)
	GDVIRTUAL7R_REQUIRED(int, _intersect_point, const Vector2 &, ObjectID, uint32_t, bool, bool, VLExtensionPtr<PhysicsServer2DExtensionShapeResult>, int)
	GDVIRTUAL9R_REQUIRED(int, _intersect_shape, const RID &, const Transform2D &, const Vector2 &, real_t, uint32_t, bool, bool, VLExtensionPtr<PhysicsServer2DExtensionShapeResult>, int)
	GDVIRTUAL9R_REQUIRED(bool, _cast_motion, const RID &, const Transform2D &, const Vector2 &, real_t, uint32_t, bool, bool, VLExtensionPtr<real_t>, VLExtensionPtr<real_t>)
	GDVIRTUAL10R_REQUIRED(bool, _collide_shape, const RID &, const Transform2D &, const Vector2 &, real_t, uint32_t, bool, bool, VLExtensionPtr<Vector2>, int, VLExtensionPtr<int>)
	GDVIRTUAL8R_REQUIRED(bool, _rest_info, const RID &, const Transform2D &, const Vector2 &, real_t, uint32_t, bool, bool, VLExtensionPtr<PhysicsServer2DExtensionShapeRestInfo>)

public:
	bool intersect_ray(const RayParameters &p_parameters, RayResult &r_result) override;
	int intersect_point(const PointParameters &p_parameters, ShapeResult *r_results, int p_result_max) override;
	int intersect_shape(const ShapeParameters &p_parameters, ShapeResult *r_results, int p_result_max) override;
	bool cast_motion(const ShapeParameters &p_parameters, real_t &p_closest_safe, real_t &p_closest_unsafe) override;
	bool collide_shape(const ShapeParameters &p_parameters, Vector2 *r_results, int p_result_max, int &r_result_count) override;
	bool rest_info(const ShapeParameters &p_parameters, ShapeRestInfo *r_info) override;

	PhysicsDirectSpaceState2DExtension();
};

// A 2D physics server whose every operation calls a required hook supplied
// by a script or a native extension.
class PhysicsServer2DExtension : public PhysicsServer2D {
	GDCLASS(PhysicsServer2DExtension, PhysicsServer2D);

protected:
	static void _bind_methods();
	static void _bind_body_hooks();

	GDVIRTUAL9R_REQUIRED(bool, _shape_collide, RID, const Transform2D &, const Vector2 &, RID, const Transform2D &, const Vector2 &, VLExtensionPtr<Vector2>, int, VLExtensionPtr<int>)
	GDVIRTUAL8R_REQUIRED(bool, _body_collide_shape, RID, int, RID, const Transform2D &, const Vector2 &, VLExtensionPtr<Vector2>, int, VLExtensionPtr<int>)
	GDVIRTUAL1RC_REQUIRED(TypedArray<RID>, _body_get_collision_exceptions, RID)
	GDVIRTUAL7RC_REQUIRED(bool, _body_test_motion, RID, const Transform2D &, const Vector2 &, real_t, bool, bool, VLExtensionPtr<PhysicsServer2DExtensionMotionResult>)

	GDVIRTUAL0R_REQUIRED(RID, _world_boundary_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _separation_ray_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _segment_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _circle_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _rectangle_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _capsule_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _convex_polygon_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _concave_polygon_shape_create)
	GDVIRTUAL2_REQUIRED(_shape_set_data, RID, Variant)
	GDVIRTUAL2_REQUIRED(_shape_set_custom_solver_bias, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(ShapeType, _shape_get_type, RID)
	GDVIRTUAL1RC_REQUIRED(Variant, _shape_get_data, RID)
	GDVIRTUAL1RC_REQUIRED(real_t, _shape_get_custom_solver_bias, RID)
	GDVIRTUAL0R_REQUIRED(RID, _space_create)
	GDVIRTUAL2_REQUIRED(_space_set_active, RID, bool)
	GDVIRTUAL1RC_REQUIRED(bool, _space_is_active, RID)
	GDVIRTUAL3_REQUIRED(_space_set_param, RID, SpaceParameter, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _space_get_param, RID, SpaceParameter)
	GDVIRTUAL1R_REQUIRED(PhysicsDirectSpaceState2D *, _space_get_direct_state, RID)
	GDVIRTUAL2_REQUIRED(_space_set_debug_contacts, RID, int)
	GDVIRTUAL1RC_REQUIRED(Vector<Vector2>, _space_get_contacts, RID)
	GDVIRTUAL1RC_REQUIRED(int, _space_get_contact_count, RID)
	GDVIRTUAL0R_REQUIRED(RID, _area_create)
	GDVIRTUAL2_REQUIRED(_area_set_space, RID, RID)
	GDVIRTUAL1RC_REQUIRED(RID, _area_get_space, RID)
	GDVIRTUAL4_REQUIRED(_area_add_shape, RID, RID, Transform2D, bool)
	GDVIRTUAL3_REQUIRED(_area_set_shape, RID, int, RID)
	GDVIRTUAL3_REQUIRED(_area_set_shape_transform, RID, int, Transform2D)
	GDVIRTUAL3_REQUIRED(_area_set_shape_disabled, RID, int, bool)
	GDVIRTUAL1RC_REQUIRED(int, _area_get_shape_count, RID)
	GDVIRTUAL2RC_REQUIRED(RID, _area_get_shape, RID, int)
	GDVIRTUAL2RC_REQUIRED(Transform2D, _area_get_shape_transform, RID, int)
	GDVIRTUAL2_REQUIRED(_area_remove_shape, RID, int)
	GDVIRTUAL1_REQUIRED(_area_clear_shapes, RID)
	GDVIRTUAL2_REQUIRED(_area_attach_object_instance_id, RID, ObjectID)
	GDVIRTUAL1RC_REQUIRED(ObjectID, _area_get_object_instance_id, RID)
	GDVIRTUAL2_REQUIRED(_area_attach_canvas_instance_id, RID, ObjectID)
	GDVIRTUAL1RC_REQUIRED(ObjectID, _area_get_canvas_instance_id, RID)
	GDVIRTUAL3_REQUIRED(_area_set_param, RID, AreaParameter, Variant)
	GDVIRTUAL2_REQUIRED(_area_set_transform, RID, Transform2D)
	GDVIRTUAL2RC_REQUIRED(Variant, _area_get_param, RID, AreaParameter)
	GDVIRTUAL1RC_REQUIRED(Transform2D, _area_get_transform, RID)
	GDVIRTUAL2_REQUIRED(_area_set_collision_layer, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _area_get_collision_layer, RID)
	GDVIRTUAL2_REQUIRED(_area_set_collision_mask, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _area_get_collision_mask, RID)
	GDVIRTUAL2_REQUIRED(_area_set_monitorable, RID, bool)
	GDVIRTUAL2_REQUIRED(_area_set_pickable, RID, bool)
	GDVIRTUAL2_REQUIRED(_area_set_monitor_callback, RID, Callable)
	GDVIRTUAL2_REQUIRED(_area_set_area_monitor_callback, RID, Callable)
	GDVIRTUAL0R_REQUIRED(RID, _body_create)
	GDVIRTUAL2_REQUIRED(_body_set_space, RID, RID)
	GDVIRTUAL1RC_REQUIRED(RID, _body_get_space, RID)
	GDVIRTUAL2_REQUIRED(_body_set_mode, RID, BodyMode)
	GDVIRTUAL1RC_REQUIRED(BodyMode, _body_get_mode, RID)
	GDVIRTUAL4_REQUIRED(_body_add_shape, RID, RID, Transform2D, bool)
	GDVIRTUAL3_REQUIRED(_body_set_shape, RID, int, RID)
	GDVIRTUAL3_REQUIRED(_body_set_shape_transform, RID, int, Transform2D)
	GDVIRTUAL1RC_REQUIRED(int, _body_get_shape_count, RID)
	GDVIRTUAL2RC_REQUIRED(RID, _body_get_shape, RID, int)
	GDVIRTUAL2RC_REQUIRED(Transform2D, _body_get_shape_transform, RID, int)
	GDVIRTUAL3_REQUIRED(_body_set_shape_disabled, RID, int, bool)
	GDVIRTUAL4_REQUIRED(_body_set_shape_as_one_way_collision, RID, int, bool, real_t)
	GDVIRTUAL2_REQUIRED(_body_remove_shape, RID, int)
	GDVIRTUAL1_REQUIRED(_body_clear_shapes, RID)
	GDVIRTUAL2_REQUIRED(_body_attach_object_instance_id, RID, ObjectID)
	GDVIRTUAL1RC_REQUIRED(ObjectID, _body_get_object_instance_id, RID)
	GDVIRTUAL2_REQUIRED(_body_attach_canvas_instance_id, RID, ObjectID)
	GDVIRTUAL1RC_REQUIRED(ObjectID, _body_get_canvas_instance_id, RID)
	GDVIRTUAL2_REQUIRED(_body_set_continuous_collision_detection_mode, RID, CCDMode)
	GDVIRTUAL1RC_REQUIRED(CCDMode, _body_get_continuous_collision_detection_mode, RID)
	GDVIRTUAL2_REQUIRED(_body_set_collision_layer, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _body_get_collision_layer, RID)
	GDVIRTUAL2_REQUIRED(_body_set_collision_mask, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _body_get_collision_mask, RID)
	GDVIRTUAL2_REQUIRED(_body_set_collision_priority, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _body_get_collision_priority, RID)
	GDVIRTUAL3_REQUIRED(_body_set_param, RID, BodyParameter, Variant)
	GDVIRTUAL2RC_REQUIRED(Variant, _body_get_param, RID, BodyParameter)
	GDVIRTUAL1_REQUIRED(_body_reset_mass_properties, RID)
	GDVIRTUAL3_REQUIRED(_body_set_state, RID, BodyState, Variant)
	GDVIRTUAL2RC_REQUIRED(Variant, _body_get_state, RID, BodyState)
	GDVIRTUAL2_REQUIRED(_body_apply_central_impulse, RID, Vector2)
	GDVIRTUAL2_REQUIRED(_body_apply_torque_impulse, RID, real_t)
	GDVIRTUAL3_REQUIRED(_body_apply_impulse, RID, Vector2, Vector2)
	GDVIRTUAL2_REQUIRED(_body_apply_central_force, RID, Vector2)
	GDVIRTUAL3_REQUIRED(_body_apply_force, RID, Vector2, Vector2)
	GDVIRTUAL2_REQUIRED(_body_apply_torque, RID, real_t)
	GDVIRTUAL2_REQUIRED(_body_add_constant_central_force, RID, Vector2)
	GDVIRTUAL3_REQUIRED(_body_add_constant_force, RID, Vector2, Vector2)
	GDVIRTUAL2_REQUIRED(_body_add_constant_torque, RID, real_t)
	GDVIRTUAL2_REQUIRED(_body_set_constant_force, RID, Vector2)
	GDVIRTUAL1RC_REQUIRED(Vector2, _body_get_constant_force, RID)
	GDVIRTUAL2_REQUIRED(_body_set_constant_torque, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _body_get_constant_torque, RID)
	GDVIRTUAL2_REQUIRED(_body_set_axis_velocity, RID, Vector2)
	GDVIRTUAL2_REQUIRED(_body_add_collision_exception, RID, RID)
	GDVIRTUAL2_REQUIRED(_body_remove_collision_exception, RID, RID)
	GDVIRTUAL2_REQUIRED(_body_set_max_contacts_reported, RID, int)
	GDVIRTUAL1RC_REQUIRED(int, _body_get_max_contacts_reported, RID)
	GDVIRTUAL2_REQUIRED(_body_set_contacts_reported_depth_threshold, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _body_get_contacts_reported_depth_threshold, RID)
	GDVIRTUAL2_REQUIRED(_body_set_omit_force_integration, RID, bool)
	GDVIRTUAL1RC_REQUIRED(bool, _body_is_omitting_force_integration, RID)
	GDVIRTUAL2_REQUIRED(_body_set_state_sync_callback, RID, Callable)
	GDVIRTUAL3_REQUIRED(_body_set_force_integration_callback, RID, Callable, Variant)
	GDVIRTUAL2_REQUIRED(_body_set_pickable, RID, bool)
	GDVIRTUAL1R_REQUIRED(PhysicsDirectBodyState2D *, _body_get_direct_state, RID)
	GDVIRTUAL0R_REQUIRED(RID, _joint_create)
	GDVIRTUAL1_REQUIRED(_joint_clear, RID)
	GDVIRTUAL3_REQUIRED(_joint_set_param, RID, JointParam, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _joint_get_param, RID, JointParam)
	GDVIRTUAL2_REQUIRED(_joint_disable_collisions_between_bodies, RID, bool)
	GDVIRTUAL1RC_REQUIRED(bool, _joint_is_disabled_collisions_between_bodies, RID)
	GDVIRTUAL4_REQUIRED(_joint_make_pin, RID, Vector2, RID, RID)
	GDVIRTUAL6_REQUIRED(_joint_make_groove, RID, Vector2, Vector2, Vector2, RID, RID)
	GDVIRTUAL5_REQUIRED(_joint_make_damped_spring, RID, Vector2, Vector2, RID, RID)
	GDVIRTUAL3_REQUIRED(_pin_joint_set_flag, RID, PinJointFlag, bool)
	GDVIRTUAL2RC_REQUIRED(bool, _pin_joint_get_flag, RID, PinJointFlag)
	GDVIRTUAL3_REQUIRED(_pin_joint_set_param, RID, PinJointParam, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _pin_joint_get_param, RID, PinJointParam)
	GDVIRTUAL3_REQUIRED(_damped_spring_joint_set_param, RID, DampedSpringParam, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _damped_spring_joint_get_param, RID, DampedSpringParam)
	GDVIRTUAL1RC_REQUIRED(JointType, _joint_get_type, RID)
	GDVIRTUAL1_REQUIRED(_free_rid, RID)
	GDVIRTUAL1_REQUIRED(_set_active, bool)
	GDVIRTUAL0_REQUIRED(_init)
	GDVIRTUAL1_REQUIRED(_step, real_t)
	GDVIRTUAL0_REQUIRED(_sync)
	GDVIRTUAL0_REQUIRED(_flush_queries)
	GDVIRTUAL0_REQUIRED(_end_sync)
	GDVIRTUAL0_REQUIRED(_finish)
	GDVIRTUAL0RC_REQUIRED(bool, _is_flushing_queries)
	GDVIRTUAL1R_REQUIRED(int, _get_process_info, ProcessInfo)

	thread_local static const HashSet<RID> *exclude_bodies;
	thread_local static const HashSet<ObjectID> *exclude_objects;

	bool body_test_motion_is_excluding_body(RID p_body) const;
	bool body_test_motion_is_excluding_object(ObjectID p_object) const;

public:
	RID world_boundary_shape_create() override;
	RID separation_ray_shape_create() override;
	RID segment_shape_create() override;
	RID circle_shape_create() override;
	RID rectangle_shape_create() override;
	RID capsule_shape_create() override;
	RID convex_polygon_shape_create() override;
	RID concave_polygon_shape_create() override;
	void shape_set_data(RID p_shape, const Variant &p_data) override;
	void shape_set_custom_solver_bias(RID p_shape, real_t p_bias) override;
	ShapeType shape_get_type(RID p_shape) const override;
	Variant shape_get_data(RID p_shape) const override;
	real_t shape_get_custom_solver_bias(RID p_shape) const override;
	RID space_create() override;
	void space_set_active(RID p_space, bool p_active) override;
	bool space_is_active(RID p_space) const override;
	void space_set_param(RID p_space, SpaceParameter p_param, real_t p_value) override;
	real_t space_get_param(RID p_space, SpaceParameter p_param) const override;
	PhysicsDirectSpaceState2D *space_get_direct_state(RID p_space) override;
	void space_set_debug_contacts(RID p_space, int p_max_contacts) override;
	Vector<Vector2> space_get_contacts(RID p_space) const override;
	int space_get_contact_count(RID p_space) const override;
	RID area_create() override;
	void area_set_space(RID p_area, RID p_space) override;
	RID area_get_space(RID p_area) const override;
	void area_add_shape(RID p_area, RID p_shape, const Transform2D &p_transform, bool p_disabled) override;
	void area_set_shape(RID p_area, int p_shape_idx, RID p_shape) override;
	void area_set_shape_transform(RID p_area, int p_shape_idx, const Transform2D &p_transform) override;
	void area_set_shape_disabled(RID p_area, int p_shape_idx, bool p_disabled) override;
	int area_get_shape_count(RID p_area) const override;
	RID area_get_shape(RID p_area, int p_shape_idx) const override;
	Transform2D area_get_shape_transform(RID p_area, int p_shape_idx) const override;
	void area_remove_shape(RID p_area, int p_shape_idx) override;
	void area_clear_shapes(RID p_area) override;
	void area_attach_object_instance_id(RID p_area, ObjectID p_id) override;
	ObjectID area_get_object_instance_id(RID p_area) const override;
	void area_attach_canvas_instance_id(RID p_area, ObjectID p_id) override;
	ObjectID area_get_canvas_instance_id(RID p_area) const override;
	void area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) override;
	void area_set_transform(RID p_area, const Transform2D &p_transform) override;
	Variant area_get_param(RID p_area, AreaParameter p_param) const override;
	Transform2D area_get_transform(RID p_area) const override;
	void area_set_collision_layer(RID p_area, uint32_t p_layer) override;
	uint32_t area_get_collision_layer(RID p_area) const override;
	void area_set_collision_mask(RID p_area, uint32_t p_mask) override;
	uint32_t area_get_collision_mask(RID p_area) const override;
	void area_set_monitorable(RID p_area, bool p_monitorable) override;
	void area_set_pickable(RID p_area, bool p_pickable) override;
	void area_set_monitor_callback(RID p_area, const Callable &p_callback) override;
	void area_set_area_monitor_callback(RID p_area, const Callable &p_callback) override;
	RID body_create() override;
	void body_set_space(RID p_body, RID p_space) override;
	RID body_get_space(RID p_body) const override;
	void body_set_mode(RID p_body, BodyMode p_mode) override;
	BodyMode body_get_mode(RID p_body) const override;
	void body_add_shape(RID p_body, RID p_shape, const Transform2D &p_transform, bool p_disabled) override;
	void body_set_shape(RID p_body, int p_shape_idx, RID p_shape) override;
	void body_set_shape_transform(RID p_body, int p_shape_idx, const Transform2D &p_transform) override;
	int body_get_shape_count(RID p_body) const override;
	RID body_get_shape(RID p_body, int p_shape_idx) const override;
	Transform2D body_get_shape_transform(RID p_body, int p_shape_idx) const override;
	void body_set_shape_disabled(RID p_body, int p_shape_idx, bool p_disabled) override;
	void body_set_shape_as_one_way_collision(RID p_body, int p_shape_idx, bool p_enable, real_t p_margin) override;
	void body_remove_shape(RID p_body, int p_shape_idx) override;
	void body_clear_shapes(RID p_body) override;
	void body_attach_object_instance_id(RID p_body, ObjectID p_id) override;
	ObjectID body_get_object_instance_id(RID p_body) const override;
	void body_attach_canvas_instance_id(RID p_body, ObjectID p_id) override;
	ObjectID body_get_canvas_instance_id(RID p_body) const override;
	void body_set_continuous_collision_detection_mode(RID p_body, CCDMode p_mode) override;
	CCDMode body_get_continuous_collision_detection_mode(RID p_body) const override;
	void body_set_collision_layer(RID p_body, uint32_t p_layer) override;
	uint32_t body_get_collision_layer(RID p_body) const override;
	void body_set_collision_mask(RID p_body, uint32_t p_mask) override;
	uint32_t body_get_collision_mask(RID p_body) const override;
	void body_set_collision_priority(RID p_body, real_t p_priority) override;
	real_t body_get_collision_priority(RID p_body) const override;
	void body_set_param(RID p_body, BodyParameter p_param, const Variant &p_value) override;
	Variant body_get_param(RID p_body, BodyParameter p_param) const override;
	void body_reset_mass_properties(RID p_body) override;
	void body_set_state(RID p_body, BodyState p_state, const Variant &p_value) override;
	Variant body_get_state(RID p_body, BodyState p_state) const override;
	void body_apply_central_impulse(RID p_body, const Vector2 &p_impulse) override;
	void body_apply_torque_impulse(RID p_body, real_t p_impulse) override;
	void body_apply_impulse(RID p_body, const Vector2 &p_impulse, const Vector2 &p_position) override;
	void body_apply_central_force(RID p_body, const Vector2 &p_force) override;
	void body_apply_force(RID p_body, const Vector2 &p_force, const Vector2 &p_position) override;
	void body_apply_torque(RID p_body, real_t p_torque) override;
	void body_add_constant_central_force(RID p_body, const Vector2 &p_force) override;
	void body_add_constant_force(RID p_body, const Vector2 &p_force, const Vector2 &p_position) override;
	void body_add_constant_torque(RID p_body, real_t p_torque) override;
	void body_set_constant_force(RID p_body, const Vector2 &p_force) override;
	Vector2 body_get_constant_force(RID p_body) const override;
	void body_set_constant_torque(RID p_body, real_t p_torque) override;
	real_t body_get_constant_torque(RID p_body) const override;
	void body_set_axis_velocity(RID p_body, const Vector2 &p_axis_velocity) override;
	void body_add_collision_exception(RID p_body, RID p_excepted_body) override;
	void body_remove_collision_exception(RID p_body, RID p_excepted_body) override;
	void body_set_max_contacts_reported(RID p_body, int p_amount) override;
	int body_get_max_contacts_reported(RID p_body) const override;
	void body_set_contacts_reported_depth_threshold(RID p_body, real_t p_threshold) override;
	real_t body_get_contacts_reported_depth_threshold(RID p_body) const override;
	void body_set_omit_force_integration(RID p_body, bool p_enable) override;
	bool body_is_omitting_force_integration(RID p_body) const override;
	void body_set_state_sync_callback(RID p_body, const Callable &p_callable) override;
	void body_set_force_integration_callback(RID p_body, const Callable &p_callable, const Variant &p_userdata) override;
	void body_set_pickable(RID p_body, bool p_pickable) override;
	PhysicsDirectBodyState2D *body_get_direct_state(RID p_body) override;
	RID joint_create() override;
	void joint_clear(RID p_joint) override;
	void joint_set_param(RID p_joint, JointParam p_param, real_t p_value) override;
	real_t joint_get_param(RID p_joint, JointParam p_param) const override;
	void joint_disable_collisions_between_bodies(RID p_joint, bool p_disable) override;
	bool joint_is_disabled_collisions_between_bodies(RID p_joint) const override;
	void joint_make_pin(RID p_joint, const Vector2 &p_anchor, RID p_body_a, RID p_body_b) override;
	void joint_make_groove(RID p_joint, const Vector2 &p_groove1_a, const Vector2 &p_groove2_a, const Vector2 &p_anchor_b, RID p_body_a, RID p_body_b) override;
	void joint_make_damped_spring(RID p_joint, const Vector2 &p_anchor_a, const Vector2 &p_anchor_b, RID p_body_a, RID p_body_b) override;
	void pin_joint_set_flag(RID p_joint, PinJointFlag p_flag, bool p_enabled) override;
	bool pin_joint_get_flag(RID p_joint, PinJointFlag p_flag) const override;
	void pin_joint_set_param(RID p_joint, PinJointParam p_param, real_t p_value) override;
	real_t pin_joint_get_param(RID p_joint, PinJointParam p_param) const override;
	void damped_spring_joint_set_param(RID p_joint, DampedSpringParam p_param, real_t p_value) override;
	real_t damped_spring_joint_get_param(RID p_joint, DampedSpringParam p_param) const override;
	JointType joint_get_type(RID p_joint) const override;
	void free_rid(RID p_rid) override;
	void set_active(bool p_active) override;
	void init() override;
	void step(real_t p_step) override;
	void sync() override;
	void flush_queries() override;
	void end_sync() override;
	void finish() override;
	bool is_flushing_queries() const override;
	int get_process_info(ProcessInfo p_process_info) override;
	bool shape_collide(RID p_shape_A, const Transform2D &p_xform_A, const Vector2 &p_motion_A, RID p_shape_B, const Transform2D &p_xform_B, const Vector2 &p_motion_B, Vector2 *p_results, int p_result_max, int &p_result_count) override;
	bool body_collide_shape(RID p_body, int p_body_shape, RID p_shape, const Transform2D &p_shape_xform, const Vector2 &p_motion, Vector2 *p_results, int p_result_max, int &p_result_count) override;
	void body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) override;
	bool body_test_motion(RID p_body, const MotionParameters &p_parameters, MotionResult *p_result = nullptr) override;

	PhysicsServer2DExtension();
	~PhysicsServer2DExtension();
};
