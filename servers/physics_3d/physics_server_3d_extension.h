#pragma once

#include "core/object/gdvirtual.gen.inc"
#include "servers/physics_2d/physics_server_2d_extension.h"
#include "servers/physics_3d/physics_server_3d.h"

GDVIRTUAL_NATIVE_PTR(PhysicsServer3DExtensionRayResult);
GDVIRTUAL_NATIVE_PTR(PhysicsServer3DExtensionShapeResult);
GDVIRTUAL_NATIVE_PTR(PhysicsServer3DExtensionShapeRestInfo);
GDVIRTUAL_NATIVE_PTR(PhysicsServer3DExtensionMotionResult);

// A body state whose every operation calls a required hook supplied by a
// script or a native extension.
class PhysicsDirectBodyState3DExtension : public PhysicsDirectBodyState3D {
	GDCLASS(PhysicsDirectBodyState3DExtension, PhysicsDirectBodyState3D);

protected:
	static void _bind_methods();

public:
	GDVIRTUAL0RC_REQUIRED(Vector3, _get_total_gravity)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_total_linear_damp)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_total_angular_damp)
	GDVIRTUAL0RC_REQUIRED(Vector3, _get_center_of_mass)
	GDVIRTUAL0RC_REQUIRED(Vector3, _get_center_of_mass_local)
	GDVIRTUAL0RC_REQUIRED(Basis, _get_principal_inertia_axes)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_inverse_mass)
	GDVIRTUAL0RC_REQUIRED(Vector3, _get_inverse_inertia)
	GDVIRTUAL0RC_REQUIRED(Basis, _get_inverse_inertia_tensor)
	GDVIRTUAL1_REQUIRED(_set_linear_velocity, Vector3)
	GDVIRTUAL0RC_REQUIRED(Vector3, _get_linear_velocity)
	GDVIRTUAL1_REQUIRED(_set_angular_velocity, Vector3)
	GDVIRTUAL0RC_REQUIRED(Vector3, _get_angular_velocity)
	GDVIRTUAL1_REQUIRED(_set_transform, Transform3D)
	GDVIRTUAL0RC_REQUIRED(Transform3D, _get_transform)
	GDVIRTUAL1RC_REQUIRED(Vector3, _get_velocity_at_local_position, Vector3)
	GDVIRTUAL1_REQUIRED(_apply_central_impulse, Vector3)
	GDVIRTUAL2_REQUIRED(_apply_impulse, Vector3, Vector3)
	GDVIRTUAL1_REQUIRED(_apply_torque_impulse, Vector3)
	GDVIRTUAL1_REQUIRED(_apply_central_force, Vector3)
	GDVIRTUAL2_REQUIRED(_apply_force, Vector3, Vector3)
	GDVIRTUAL1_REQUIRED(_apply_torque, Vector3)
	GDVIRTUAL1_REQUIRED(_add_constant_central_force, Vector3)
	GDVIRTUAL2_REQUIRED(_add_constant_force, Vector3, Vector3)
	GDVIRTUAL1_REQUIRED(_add_constant_torque, Vector3)
	GDVIRTUAL1_REQUIRED(_set_constant_force, Vector3)
	GDVIRTUAL0RC_REQUIRED(Vector3, _get_constant_force)
	GDVIRTUAL1_REQUIRED(_set_constant_torque, Vector3)
	GDVIRTUAL0RC_REQUIRED(Vector3, _get_constant_torque)
	GDVIRTUAL1_REQUIRED(_set_sleep_state, bool)
	GDVIRTUAL0RC_REQUIRED(bool, _is_sleeping)
	GDVIRTUAL1_REQUIRED(_set_collision_layer, uint32_t)
	GDVIRTUAL0RC_REQUIRED(uint32_t, _get_collision_layer)
	GDVIRTUAL1_REQUIRED(_set_collision_mask, uint32_t)
	GDVIRTUAL0RC_REQUIRED(uint32_t, _get_collision_mask)
	GDVIRTUAL0RC_REQUIRED(int, _get_contact_count)
	GDVIRTUAL1RC_REQUIRED(Vector3, _get_contact_local_position, int)
	GDVIRTUAL1RC_REQUIRED(Vector3, _get_contact_local_normal, int)
	GDVIRTUAL1RC_REQUIRED(Vector3, _get_contact_impulse, int)
	GDVIRTUAL1RC_REQUIRED(int, _get_contact_local_shape, int)
	GDVIRTUAL1RC_REQUIRED(Vector3, _get_contact_local_velocity_at_position, int)
	GDVIRTUAL1RC_REQUIRED(RID, _get_contact_collider, int)
	GDVIRTUAL1RC_REQUIRED(Vector3, _get_contact_collider_position, int)
	GDVIRTUAL1RC_REQUIRED(ObjectID, _get_contact_collider_id, int)
	GDVIRTUAL1RC_REQUIRED(Object *, _get_contact_collider_object, int)
	GDVIRTUAL1RC_REQUIRED(int, _get_contact_collider_shape, int)
	GDVIRTUAL1RC_REQUIRED(Vector3, _get_contact_collider_velocity_at_position, int)
	GDVIRTUAL0RC_REQUIRED(real_t, _get_step)
	GDVIRTUAL0_REQUIRED(_integrate_forces)
	GDVIRTUAL0R_REQUIRED(PhysicsDirectSpaceState3D *, _get_space_state)

	Vector3 get_total_gravity() const override;
	real_t get_total_linear_damp() const override;
	real_t get_total_angular_damp() const override;
	Vector3 get_center_of_mass() const override;
	Vector3 get_center_of_mass_local() const override;
	Basis get_principal_inertia_axes() const override;
	real_t get_inverse_mass() const override;
	Vector3 get_inverse_inertia() const override;
	Basis get_inverse_inertia_tensor() const override;
	void set_linear_velocity(const Vector3 &p_velocity) override;
	Vector3 get_linear_velocity() const override;
	void set_angular_velocity(const Vector3 &p_velocity) override;
	Vector3 get_angular_velocity() const override;
	void set_transform(const Transform3D &p_transform) override;
	Transform3D get_transform() const override;
	Vector3 get_velocity_at_local_position(const Vector3 &p_local_position) const override;
	void apply_central_impulse(const Vector3 &p_impulse) override;
	void apply_impulse(const Vector3 &p_impulse, const Vector3 &p_position) override;
	void apply_torque_impulse(const Vector3 &p_impulse) override;
	void apply_central_force(const Vector3 &p_force) override;
	void apply_force(const Vector3 &p_force, const Vector3 &p_position) override;
	void apply_torque(const Vector3 &p_torque) override;
	void add_constant_central_force(const Vector3 &p_force) override;
	void add_constant_force(const Vector3 &p_force, const Vector3 &p_position) override;
	void add_constant_torque(const Vector3 &p_torque) override;
	void set_constant_force(const Vector3 &p_force) override;
	Vector3 get_constant_force() const override;
	void set_constant_torque(const Vector3 &p_torque) override;
	Vector3 get_constant_torque() const override;
	void set_sleep_state(bool p_enabled) override;
	bool is_sleeping() const override;
	void set_collision_layer(uint32_t p_layer) override;
	uint32_t get_collision_layer() const override;
	void set_collision_mask(uint32_t p_mask) override;
	uint32_t get_collision_mask() const override;
	int get_contact_count() const override;
	Vector3 get_contact_local_position(int p_contact_idx) const override;
	Vector3 get_contact_local_normal(int p_contact_idx) const override;
	Vector3 get_contact_impulse(int p_contact_idx) const override;
	int get_contact_local_shape(int p_contact_idx) const override;
	Vector3 get_contact_local_velocity_at_position(int p_contact_idx) const override;
	RID get_contact_collider(int p_contact_idx) const override;
	Vector3 get_contact_collider_position(int p_contact_idx) const override;
	ObjectID get_contact_collider_id(int p_contact_idx) const override;
	Object *get_contact_collider_object(int p_contact_idx) const override;
	int get_contact_collider_shape(int p_contact_idx) const override;
	Vector3 get_contact_collider_velocity_at_position(int p_contact_idx) const override;
	real_t get_step() const override;
	void integrate_forces() override;
	PhysicsDirectSpaceState3D *get_space_state() override;

	PhysicsDirectBodyState3DExtension();
};

// A space state whose queries call required hooks with the query's fields.
class PhysicsDirectSpaceState3DExtension : public PhysicsDirectSpaceState3D {
	GDCLASS(PhysicsDirectSpaceState3DExtension, PhysicsDirectSpaceState3D);

	static thread_local const HashSet<RID> *exclude;

protected:
	static void _bind_methods();
	bool is_body_excluded_from_query(const RID &p_body) const;

	GDVIRTUAL9R_REQUIRED(bool, _intersect_ray, const Vector3 &, const Vector3 &, uint32_t, bool, bool, bool, bool, bool, VLExtensionPtr<PhysicsServer3DExtensionRayResult>)
	GDVIRTUAL6R_REQUIRED(int, _intersect_point, const Vector3 &, uint32_t, bool, bool, VLExtensionPtr<PhysicsServer3DExtensionShapeResult>, int)
	GDVIRTUAL9R_REQUIRED(int, _intersect_shape, const RID &, const Transform3D &, const Vector3 &, real_t, uint32_t, bool, bool, VLExtensionPtr<PhysicsServer3DExtensionShapeResult>, int)
	GDVIRTUAL10R_REQUIRED(bool, _cast_motion, const RID &, const Transform3D &, const Vector3 &, real_t, uint32_t, bool, bool, VLExtensionPtr<real_t>, VLExtensionPtr<real_t>, VLExtensionPtr<PhysicsServer3DExtensionShapeRestInfo>)
	GDVIRTUAL10R_REQUIRED(bool, _collide_shape, const RID &, const Transform3D &, const Vector3 &, real_t, uint32_t, bool, bool, VLExtensionPtr<Vector3>, int, VLExtensionPtr<int>)
	GDVIRTUAL8R_REQUIRED(bool, _rest_info, const RID &, const Transform3D &, const Vector3 &, real_t, uint32_t, bool, bool, VLExtensionPtr<PhysicsServer3DExtensionShapeRestInfo>)
	GDVIRTUAL2RC_REQUIRED(Vector3, _get_closest_point_to_object_volume, RID, Vector3)

public:
	bool intersect_ray(const RayParameters &p_parameters, RayResult &r_result) override;
	int intersect_point(const PointParameters &p_parameters, ShapeResult *r_results, int p_result_max) override;
	int intersect_shape(const ShapeParameters &p_parameters, ShapeResult *r_results, int p_result_max) override;
	bool cast_motion(const ShapeParameters &p_parameters, real_t &p_closest_safe, real_t &p_closest_unsafe, ShapeRestInfo *r_info = nullptr) override;
	bool collide_shape(const ShapeParameters &p_parameters, Vector3 *r_results, int p_result_max, int &r_result_count) override;
	bool rest_info(const ShapeParameters &p_parameters, ShapeRestInfo *r_info) override;
	Vector3 get_closest_point_to_object_volume(RID p_object, const Vector3 p_point) const override;

	PhysicsDirectSpaceState3DExtension();
};

// A 3D physics server whose every operation calls a required hook supplied
// by a script or a native extension.
class PhysicsServer3DExtension : public PhysicsServer3D {
	GDCLASS(PhysicsServer3DExtension, PhysicsServer3D);

protected:
	static void _bind_methods();
	static void _bind_body_hooks();

	GDVIRTUAL1RC_REQUIRED(TypedArray<RID>, _body_get_collision_exceptions, RID)
	GDVIRTUAL1RC_REQUIRED(TypedArray<RID>, _soft_body_get_collision_exceptions, RID)
	GDVIRTUAL8RC_REQUIRED(bool, _body_test_motion, RID, const Transform3D &, const Vector3 &, real_t, int, bool, bool, VLExtensionPtr<PhysicsServer3DExtensionMotionResult>)

	GDVIRTUAL0R_REQUIRED(RID, _world_boundary_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _separation_ray_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _sphere_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _box_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _capsule_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _cylinder_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _convex_polygon_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _concave_polygon_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _heightmap_shape_create)
	GDVIRTUAL0R_REQUIRED(RID, _custom_shape_create)
	GDVIRTUAL2_REQUIRED(_shape_set_data, RID, Variant)
	GDVIRTUAL2_REQUIRED(_shape_set_custom_solver_bias, RID, real_t)
	GDVIRTUAL2_REQUIRED(_shape_set_margin, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _shape_get_margin, RID)
	GDVIRTUAL1RC_REQUIRED(ShapeType, _shape_get_type, RID)
	GDVIRTUAL1RC_REQUIRED(Variant, _shape_get_data, RID)
	GDVIRTUAL1RC_REQUIRED(real_t, _shape_get_custom_solver_bias, RID)
	GDVIRTUAL0R_REQUIRED(RID, _space_create)
	GDVIRTUAL2_REQUIRED(_space_set_active, RID, bool)
	GDVIRTUAL1RC_REQUIRED(bool, _space_is_active, RID)
	GDVIRTUAL3_REQUIRED(_space_set_param, RID, SpaceParameter, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _space_get_param, RID, SpaceParameter)
	GDVIRTUAL1R_REQUIRED(PhysicsDirectSpaceState3D *, _space_get_direct_state, RID)
	GDVIRTUAL2_REQUIRED(_space_set_debug_contacts, RID, int)
	GDVIRTUAL1RC_REQUIRED(Vector<Vector3>, _space_get_contacts, RID)
	GDVIRTUAL1RC_REQUIRED(int, _space_get_contact_count, RID)
	GDVIRTUAL0R_REQUIRED(RID, _area_create)
	GDVIRTUAL2_REQUIRED(_area_set_space, RID, RID)
	GDVIRTUAL1RC_REQUIRED(RID, _area_get_space, RID)
	GDVIRTUAL4_REQUIRED(_area_add_shape, RID, RID, Transform3D, bool)
	GDVIRTUAL3_REQUIRED(_area_set_shape, RID, int, RID)
	GDVIRTUAL3_REQUIRED(_area_set_shape_transform, RID, int, Transform3D)
	GDVIRTUAL3_REQUIRED(_area_set_shape_disabled, RID, int, bool)
	GDVIRTUAL1RC_REQUIRED(int, _area_get_shape_count, RID)
	GDVIRTUAL2RC_REQUIRED(RID, _area_get_shape, RID, int)
	GDVIRTUAL2RC_REQUIRED(Transform3D, _area_get_shape_transform, RID, int)
	GDVIRTUAL2_REQUIRED(_area_remove_shape, RID, int)
	GDVIRTUAL1_REQUIRED(_area_clear_shapes, RID)
	GDVIRTUAL2_REQUIRED(_area_attach_object_instance_id, RID, ObjectID)
	GDVIRTUAL1RC_REQUIRED(ObjectID, _area_get_object_instance_id, RID)
	GDVIRTUAL3_REQUIRED(_area_set_param, RID, AreaParameter, Variant)
	GDVIRTUAL2_REQUIRED(_area_set_transform, RID, Transform3D)
	GDVIRTUAL2RC_REQUIRED(Variant, _area_get_param, RID, AreaParameter)
	GDVIRTUAL1RC_REQUIRED(Transform3D, _area_get_transform, RID)
	GDVIRTUAL2_REQUIRED(_area_set_collision_layer, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _area_get_collision_layer, RID)
	GDVIRTUAL2_REQUIRED(_area_set_collision_mask, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _area_get_collision_mask, RID)
	GDVIRTUAL2_REQUIRED(_area_set_monitorable, RID, bool)
	GDVIRTUAL2_REQUIRED(_area_set_ray_pickable, RID, bool)
	GDVIRTUAL2_REQUIRED(_area_set_monitor_callback, RID, Callable)
	GDVIRTUAL2_REQUIRED(_area_set_area_monitor_callback, RID, Callable)
	GDVIRTUAL0R_REQUIRED(RID, _body_create)
	GDVIRTUAL2_REQUIRED(_body_set_space, RID, RID)
	GDVIRTUAL1RC_REQUIRED(RID, _body_get_space, RID)
	GDVIRTUAL2_REQUIRED(_body_set_mode, RID, BodyMode)
	GDVIRTUAL1RC_REQUIRED(BodyMode, _body_get_mode, RID)
	GDVIRTUAL4_REQUIRED(_body_add_shape, RID, RID, Transform3D, bool)
	GDVIRTUAL3_REQUIRED(_body_set_shape, RID, int, RID)
	GDVIRTUAL3_REQUIRED(_body_set_shape_transform, RID, int, Transform3D)
	GDVIRTUAL3_REQUIRED(_body_set_shape_disabled, RID, int, bool)
	GDVIRTUAL1RC_REQUIRED(int, _body_get_shape_count, RID)
	GDVIRTUAL2RC_REQUIRED(RID, _body_get_shape, RID, int)
	GDVIRTUAL2RC_REQUIRED(Transform3D, _body_get_shape_transform, RID, int)
	GDVIRTUAL2_REQUIRED(_body_remove_shape, RID, int)
	GDVIRTUAL1_REQUIRED(_body_clear_shapes, RID)
	GDVIRTUAL2_REQUIRED(_body_attach_object_instance_id, RID, ObjectID)
	GDVIRTUAL1RC_REQUIRED(ObjectID, _body_get_object_instance_id, RID)
	GDVIRTUAL2_REQUIRED(_body_set_enable_continuous_collision_detection, RID, bool)
	GDVIRTUAL1RC_REQUIRED(bool, _body_is_continuous_collision_detection_enabled, RID)
	GDVIRTUAL2_REQUIRED(_body_set_collision_layer, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _body_get_collision_layer, RID)
	GDVIRTUAL2_REQUIRED(_body_set_collision_mask, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _body_get_collision_mask, RID)
	GDVIRTUAL2_REQUIRED(_body_set_collision_priority, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _body_get_collision_priority, RID)
	GDVIRTUAL2_REQUIRED(_body_set_user_flags, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _body_get_user_flags, RID)
	GDVIRTUAL3_REQUIRED(_body_set_param, RID, BodyParameter, Variant)
	GDVIRTUAL2RC_REQUIRED(Variant, _body_get_param, RID, BodyParameter)
	GDVIRTUAL1_REQUIRED(_body_reset_mass_properties, RID)
	GDVIRTUAL3_REQUIRED(_body_set_state, RID, BodyState, Variant)
	GDVIRTUAL2RC_REQUIRED(Variant, _body_get_state, RID, BodyState)
	GDVIRTUAL2_REQUIRED(_body_apply_central_impulse, RID, Vector3)
	GDVIRTUAL3_REQUIRED(_body_apply_impulse, RID, Vector3, Vector3)
	GDVIRTUAL2_REQUIRED(_body_apply_torque_impulse, RID, Vector3)
	GDVIRTUAL2_REQUIRED(_body_apply_central_force, RID, Vector3)
	GDVIRTUAL3_REQUIRED(_body_apply_force, RID, Vector3, Vector3)
	GDVIRTUAL2_REQUIRED(_body_apply_torque, RID, Vector3)
	GDVIRTUAL2_REQUIRED(_body_add_constant_central_force, RID, Vector3)
	GDVIRTUAL3_REQUIRED(_body_add_constant_force, RID, Vector3, Vector3)
	GDVIRTUAL2_REQUIRED(_body_add_constant_torque, RID, Vector3)
	GDVIRTUAL2_REQUIRED(_body_set_constant_force, RID, Vector3)
	GDVIRTUAL1RC_REQUIRED(Vector3, _body_get_constant_force, RID)
	GDVIRTUAL2_REQUIRED(_body_set_constant_torque, RID, Vector3)
	GDVIRTUAL1RC_REQUIRED(Vector3, _body_get_constant_torque, RID)
	GDVIRTUAL2_REQUIRED(_body_set_axis_velocity, RID, Vector3)
	GDVIRTUAL3_REQUIRED(_body_set_axis_lock, RID, BodyAxis, bool)
	GDVIRTUAL2RC_REQUIRED(bool, _body_is_axis_locked, RID, BodyAxis)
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
	GDVIRTUAL2_REQUIRED(_body_set_ray_pickable, RID, bool)
	GDVIRTUAL1R_REQUIRED(PhysicsDirectBodyState3D *, _body_get_direct_state, RID)
	GDVIRTUAL0R_REQUIRED(RID, _soft_body_create)
	GDVIRTUAL2_REQUIRED(_soft_body_update_rendering_server, RID, PhysicsServer3DRenderingServerHandler *)
	GDVIRTUAL2_REQUIRED(_soft_body_set_space, RID, RID)
	GDVIRTUAL1RC_REQUIRED(RID, _soft_body_get_space, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_ray_pickable, RID, bool)
	GDVIRTUAL2_REQUIRED(_soft_body_set_collision_layer, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _soft_body_get_collision_layer, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_collision_mask, RID, uint32_t)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _soft_body_get_collision_mask, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_add_collision_exception, RID, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_remove_collision_exception, RID, RID)
	GDVIRTUAL3_REQUIRED(_soft_body_set_state, RID, BodyState, Variant)
	GDVIRTUAL2RC_REQUIRED(Variant, _soft_body_get_state, RID, BodyState)
	GDVIRTUAL2_REQUIRED(_soft_body_set_transform, RID, Transform3D)
	GDVIRTUAL2_REQUIRED(_soft_body_set_simulation_precision, RID, int)
	GDVIRTUAL1RC_REQUIRED(int, _soft_body_get_simulation_precision, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_total_mass, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _soft_body_get_total_mass, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_linear_stiffness, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _soft_body_get_linear_stiffness, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_shrinking_factor, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _soft_body_get_shrinking_factor, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_pressure_coefficient, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _soft_body_get_pressure_coefficient, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_damping_coefficient, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _soft_body_get_damping_coefficient, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_drag_coefficient, RID, real_t)
	GDVIRTUAL1RC_REQUIRED(real_t, _soft_body_get_drag_coefficient, RID)
	GDVIRTUAL2_REQUIRED(_soft_body_set_mesh, RID, RID)
	GDVIRTUAL1RC_REQUIRED(AABB, _soft_body_get_bounds, RID)
	GDVIRTUAL3_REQUIRED(_soft_body_move_point, RID, int, Vector3)
	GDVIRTUAL2RC_REQUIRED(Vector3, _soft_body_get_point_global_position, RID, int)
	GDVIRTUAL1_REQUIRED(_soft_body_remove_all_pinned_points, RID)
	GDVIRTUAL3_REQUIRED(_soft_body_pin_point, RID, int, bool)
	GDVIRTUAL2RC_REQUIRED(bool, _soft_body_is_point_pinned, RID, int)
	GDVIRTUAL3_REQUIRED(_soft_body_apply_point_impulse, RID, int, Vector3)
	GDVIRTUAL3_REQUIRED(_soft_body_apply_point_force, RID, int, Vector3)
	GDVIRTUAL2_REQUIRED(_soft_body_apply_central_impulse, RID, Vector3)
	GDVIRTUAL2_REQUIRED(_soft_body_apply_central_force, RID, Vector3)
	GDVIRTUAL0R_REQUIRED(RID, _joint_create)
	GDVIRTUAL1_REQUIRED(_joint_clear, RID)
	GDVIRTUAL5_REQUIRED(_joint_make_pin, RID, RID, Vector3, RID, Vector3)
	GDVIRTUAL3_REQUIRED(_pin_joint_set_param, RID, PinJointParam, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _pin_joint_get_param, RID, PinJointParam)
	GDVIRTUAL2_REQUIRED(_pin_joint_set_local_a, RID, Vector3)
	GDVIRTUAL1RC_REQUIRED(Vector3, _pin_joint_get_local_a, RID)
	GDVIRTUAL2_REQUIRED(_pin_joint_set_local_b, RID, Vector3)
	GDVIRTUAL1RC_REQUIRED(Vector3, _pin_joint_get_local_b, RID)
	GDVIRTUAL5_REQUIRED(_joint_make_hinge, RID, RID, Transform3D, RID, Transform3D)
	GDVIRTUAL7_REQUIRED(_joint_make_hinge_simple, RID, RID, Vector3, Vector3, RID, Vector3, Vector3)
	GDVIRTUAL3_REQUIRED(_hinge_joint_set_param, RID, HingeJointParam, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _hinge_joint_get_param, RID, HingeJointParam)
	GDVIRTUAL3_REQUIRED(_hinge_joint_set_flag, RID, HingeJointFlag, bool)
	GDVIRTUAL2RC_REQUIRED(bool, _hinge_joint_get_flag, RID, HingeJointFlag)
	GDVIRTUAL5_REQUIRED(_joint_make_slider, RID, RID, Transform3D, RID, Transform3D)
	GDVIRTUAL3_REQUIRED(_slider_joint_set_param, RID, SliderJointParam, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _slider_joint_get_param, RID, SliderJointParam)
	GDVIRTUAL5_REQUIRED(_joint_make_cone_twist, RID, RID, Transform3D, RID, Transform3D)
	GDVIRTUAL3_REQUIRED(_cone_twist_joint_set_param, RID, ConeTwistJointParam, real_t)
	GDVIRTUAL2RC_REQUIRED(real_t, _cone_twist_joint_get_param, RID, ConeTwistJointParam)
	GDVIRTUAL5_REQUIRED(_joint_make_generic_6dof, RID, RID, Transform3D, RID, Transform3D)
	GDVIRTUAL4_REQUIRED(_generic_6dof_joint_set_param, RID, Vector3::Axis, G6DOFJointAxisParam, real_t)
	GDVIRTUAL3RC_REQUIRED(real_t, _generic_6dof_joint_get_param, RID, Vector3::Axis, G6DOFJointAxisParam)
	GDVIRTUAL4_REQUIRED(_generic_6dof_joint_set_flag, RID, Vector3::Axis, G6DOFJointAxisFlag, bool)
	GDVIRTUAL3RC_REQUIRED(bool, _generic_6dof_joint_get_flag, RID, Vector3::Axis, G6DOFJointAxisFlag)
	GDVIRTUAL1RC_REQUIRED(JointType, _joint_get_type, RID)
	GDVIRTUAL2_REQUIRED(_joint_set_solver_priority, RID, int)
	GDVIRTUAL1RC_REQUIRED(int, _joint_get_solver_priority, RID)
	GDVIRTUAL2_REQUIRED(_joint_disable_collisions_between_bodies, RID, bool)
	GDVIRTUAL1RC_REQUIRED(bool, _joint_is_disabled_collisions_between_bodies, RID)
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
	RID sphere_shape_create() override;
	RID box_shape_create() override;
	RID capsule_shape_create() override;
	RID cylinder_shape_create() override;
	RID convex_polygon_shape_create() override;
	RID concave_polygon_shape_create() override;
	RID heightmap_shape_create() override;
	RID custom_shape_create() override;
	void shape_set_data(RID p_shape, const Variant &p_data) override;
	void shape_set_custom_solver_bias(RID p_shape, real_t p_bias) override;
	void shape_set_margin(RID p_shape, real_t p_margin) override;
	real_t shape_get_margin(RID p_shape) const override;
	ShapeType shape_get_type(RID p_shape) const override;
	Variant shape_get_data(RID p_shape) const override;
	real_t shape_get_custom_solver_bias(RID p_shape) const override;
	RID space_create() override;
	void space_set_active(RID p_space, bool p_active) override;
	bool space_is_active(RID p_space) const override;
	void space_set_param(RID p_space, SpaceParameter p_param, real_t p_value) override;
	real_t space_get_param(RID p_space, SpaceParameter p_param) const override;
	PhysicsDirectSpaceState3D *space_get_direct_state(RID p_space) override;
	void space_set_debug_contacts(RID p_space, int p_max_contacts) override;
	Vector<Vector3> space_get_contacts(RID p_space) const override;
	int space_get_contact_count(RID p_space) const override;
	RID area_create() override;
	void area_set_space(RID p_area, RID p_space) override;
	RID area_get_space(RID p_area) const override;
	void area_add_shape(RID p_area, RID p_shape, const Transform3D &p_transform, bool p_disabled) override;
	void area_set_shape(RID p_area, int p_shape_idx, RID p_shape) override;
	void area_set_shape_transform(RID p_area, int p_shape_idx, const Transform3D &p_transform) override;
	void area_set_shape_disabled(RID p_area, int p_shape_idx, bool p_disabled) override;
	int area_get_shape_count(RID p_area) const override;
	RID area_get_shape(RID p_area, int p_shape_idx) const override;
	Transform3D area_get_shape_transform(RID p_area, int p_shape_idx) const override;
	void area_remove_shape(RID p_area, int p_shape_idx) override;
	void area_clear_shapes(RID p_area) override;
	void area_attach_object_instance_id(RID p_area, ObjectID p_id) override;
	ObjectID area_get_object_instance_id(RID p_area) const override;
	void area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) override;
	void area_set_transform(RID p_area, const Transform3D &p_transform) override;
	Variant area_get_param(RID p_area, AreaParameter p_param) const override;
	Transform3D area_get_transform(RID p_area) const override;
	void area_set_collision_layer(RID p_area, uint32_t p_layer) override;
	uint32_t area_get_collision_layer(RID p_area) const override;
	void area_set_collision_mask(RID p_area, uint32_t p_mask) override;
	uint32_t area_get_collision_mask(RID p_area) const override;
	void area_set_monitorable(RID p_area, bool p_monitorable) override;
	void area_set_ray_pickable(RID p_area, bool p_enable) override;
	void area_set_monitor_callback(RID p_area, const Callable &p_callback) override;
	void area_set_area_monitor_callback(RID p_area, const Callable &p_callback) override;
	RID body_create() override;
	void body_set_space(RID p_body, RID p_space) override;
	RID body_get_space(RID p_body) const override;
	void body_set_mode(RID p_body, BodyMode p_mode) override;
	BodyMode body_get_mode(RID p_body) const override;
	void body_add_shape(RID p_body, RID p_shape, const Transform3D &p_transform, bool p_disabled) override;
	void body_set_shape(RID p_body, int p_shape_idx, RID p_shape) override;
	void body_set_shape_transform(RID p_body, int p_shape_idx, const Transform3D &p_transform) override;
	void body_set_shape_disabled(RID p_body, int p_shape_idx, bool p_disabled) override;
	int body_get_shape_count(RID p_body) const override;
	RID body_get_shape(RID p_body, int p_shape_idx) const override;
	Transform3D body_get_shape_transform(RID p_body, int p_shape_idx) const override;
	void body_remove_shape(RID p_body, int p_shape_idx) override;
	void body_clear_shapes(RID p_body) override;
	void body_attach_object_instance_id(RID p_body, ObjectID p_id) override;
	ObjectID body_get_object_instance_id(RID p_body) const override;
	void body_set_enable_continuous_collision_detection(RID p_body, bool p_enable) override;
	bool body_is_continuous_collision_detection_enabled(RID p_body) const override;
	void body_set_collision_layer(RID p_body, uint32_t p_layer) override;
	uint32_t body_get_collision_layer(RID p_body) const override;
	void body_set_collision_mask(RID p_body, uint32_t p_mask) override;
	uint32_t body_get_collision_mask(RID p_body) const override;
	void body_set_collision_priority(RID p_body, real_t p_priority) override;
	real_t body_get_collision_priority(RID p_body) const override;
	void body_set_user_flags(RID p_body, uint32_t p_flags) override;
	uint32_t body_get_user_flags(RID p_body) const override;
	void body_set_param(RID p_body, BodyParameter p_param, const Variant &p_value) override;
	Variant body_get_param(RID p_body, BodyParameter p_param) const override;
	void body_reset_mass_properties(RID p_body) override;
	void body_set_state(RID p_body, BodyState p_state, const Variant &p_value) override;
	Variant body_get_state(RID p_body, BodyState p_state) const override;
	void body_apply_central_impulse(RID p_body, const Vector3 &p_impulse) override;
	void body_apply_impulse(RID p_body, const Vector3 &p_impulse, const Vector3 &p_position) override;
	void body_apply_torque_impulse(RID p_body, const Vector3 &p_impulse) override;
	void body_apply_central_force(RID p_body, const Vector3 &p_force) override;
	void body_apply_force(RID p_body, const Vector3 &p_force, const Vector3 &p_position) override;
	void body_apply_torque(RID p_body, const Vector3 &p_torque) override;
	void body_add_constant_central_force(RID p_body, const Vector3 &p_force) override;
	void body_add_constant_force(RID p_body, const Vector3 &p_force, const Vector3 &p_position) override;
	void body_add_constant_torque(RID p_body, const Vector3 &p_torque) override;
	void body_set_constant_force(RID p_body, const Vector3 &p_force) override;
	Vector3 body_get_constant_force(RID p_body) const override;
	void body_set_constant_torque(RID p_body, const Vector3 &p_torque) override;
	Vector3 body_get_constant_torque(RID p_body) const override;
	void body_set_axis_velocity(RID p_body, const Vector3 &p_axis_velocity) override;
	void body_set_axis_lock(RID p_body, BodyAxis p_axis, bool p_lock) override;
	bool body_is_axis_locked(RID p_body, BodyAxis p_axis) const override;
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
	void body_set_ray_pickable(RID p_body, bool p_enable) override;
	PhysicsDirectBodyState3D *body_get_direct_state(RID p_body) override;
	RID soft_body_create() override;
	void soft_body_update_rendering_server(RID p_body, PhysicsServer3DRenderingServerHandler *p_rendering_server_handler) override;
	void soft_body_set_space(RID p_body, RID p_space) override;
	RID soft_body_get_space(RID p_body) const override;
	void soft_body_set_ray_pickable(RID p_body, bool p_enable) override;
	void soft_body_set_collision_layer(RID p_body, uint32_t p_layer) override;
	uint32_t soft_body_get_collision_layer(RID p_body) const override;
	void soft_body_set_collision_mask(RID p_body, uint32_t p_mask) override;
	uint32_t soft_body_get_collision_mask(RID p_body) const override;
	void soft_body_add_collision_exception(RID p_body, RID p_body_b) override;
	void soft_body_remove_collision_exception(RID p_body, RID p_body_b) override;
	void soft_body_set_state(RID p_body, BodyState p_state, const Variant &p_variant) override;
	Variant soft_body_get_state(RID p_body, BodyState p_state) const override;
	void soft_body_set_transform(RID p_body, const Transform3D &p_transform) override;
	void soft_body_set_simulation_precision(RID p_body, int p_simulation_precision) override;
	int soft_body_get_simulation_precision(RID p_body) const override;
	void soft_body_set_total_mass(RID p_body, real_t p_total_mass) override;
	real_t soft_body_get_total_mass(RID p_body) const override;
	void soft_body_set_linear_stiffness(RID p_body, real_t p_stiffness) override;
	real_t soft_body_get_linear_stiffness(RID p_body) const override;
	void soft_body_set_shrinking_factor(RID p_body, real_t p_shrinking_factor) override;
	real_t soft_body_get_shrinking_factor(RID p_body) const override;
	void soft_body_set_pressure_coefficient(RID p_body, real_t p_pressure_coefficient) override;
	real_t soft_body_get_pressure_coefficient(RID p_body) const override;
	void soft_body_set_damping_coefficient(RID p_body, real_t p_damping_coefficient) override;
	real_t soft_body_get_damping_coefficient(RID p_body) const override;
	void soft_body_set_drag_coefficient(RID p_body, real_t p_drag_coefficient) override;
	real_t soft_body_get_drag_coefficient(RID p_body) const override;
	void soft_body_set_mesh(RID p_body, RID p_mesh) override;
	AABB soft_body_get_bounds(RID p_body) const override;
	void soft_body_move_point(RID p_body, int p_point_index, const Vector3 &p_global_position) override;
	Vector3 soft_body_get_point_global_position(RID p_body, int p_point_index) const override;
	void soft_body_remove_all_pinned_points(RID p_body) override;
	void soft_body_pin_point(RID p_body, int p_point_index, bool p_pin) override;
	bool soft_body_is_point_pinned(RID p_body, int p_point_index) const override;
	void soft_body_apply_point_impulse(RID p_body, int p_point_index, const Vector3 &p_impulse) override;
	void soft_body_apply_point_force(RID p_body, int p_point_index, const Vector3 &p_force) override;
	void soft_body_apply_central_impulse(RID p_body, const Vector3 &p_impulse) override;
	void soft_body_apply_central_force(RID p_body, const Vector3 &p_force) override;
	RID joint_create() override;
	void joint_clear(RID p_joint) override;
	void joint_make_pin(RID p_joint, RID p_body_A, const Vector3 &p_local_A, RID p_body_B, const Vector3 &p_local_B) override;
	void pin_joint_set_param(RID p_joint, PinJointParam p_param, real_t p_value) override;
	real_t pin_joint_get_param(RID p_joint, PinJointParam p_param) const override;
	void pin_joint_set_local_a(RID p_joint, const Vector3 &p_local_A) override;
	Vector3 pin_joint_get_local_a(RID p_joint) const override;
	void pin_joint_set_local_b(RID p_joint, const Vector3 &p_local_B) override;
	Vector3 pin_joint_get_local_b(RID p_joint) const override;
	void joint_make_hinge(RID p_joint, RID p_body_A, const Transform3D &p_hinge_A, RID p_body_B, const Transform3D &p_hinge_B) override;
	void joint_make_hinge_simple(RID p_joint, RID p_body_A, const Vector3 &p_pivot_A, const Vector3 &p_axis_A, RID p_body_B, const Vector3 &p_pivot_B, const Vector3 &p_axis_B) override;
	void hinge_joint_set_param(RID p_joint, HingeJointParam p_param, real_t p_value) override;
	real_t hinge_joint_get_param(RID p_joint, HingeJointParam p_param) const override;
	void hinge_joint_set_flag(RID p_joint, HingeJointFlag p_flag, bool p_enabled) override;
	bool hinge_joint_get_flag(RID p_joint, HingeJointFlag p_flag) const override;
	void joint_make_slider(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) override;
	void slider_joint_set_param(RID p_joint, SliderJointParam p_param, real_t p_value) override;
	real_t slider_joint_get_param(RID p_joint, SliderJointParam p_param) const override;
	void joint_make_cone_twist(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) override;
	void cone_twist_joint_set_param(RID p_joint, ConeTwistJointParam p_param, real_t p_value) override;
	real_t cone_twist_joint_get_param(RID p_joint, ConeTwistJointParam p_param) const override;
	void joint_make_generic_6dof(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) override;
	void generic_6dof_joint_set_param(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisParam p_param, real_t p_value) override;
	real_t generic_6dof_joint_get_param(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisParam p_param) const override;
	void generic_6dof_joint_set_flag(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisFlag p_flag, bool p_enable) override;
	bool generic_6dof_joint_get_flag(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisFlag p_flag) const override;
	JointType joint_get_type(RID p_joint) const override;
	void joint_set_solver_priority(RID p_joint, int p_priority) override;
	int joint_get_solver_priority(RID p_joint) const override;
	void joint_disable_collisions_between_bodies(RID p_joint, bool p_disable) override;
	bool joint_is_disabled_collisions_between_bodies(RID p_joint) const override;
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
	void body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) override;
	void soft_body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) override;
	bool body_test_motion(RID p_body, const MotionParameters &p_parameters, MotionResult *p_result = nullptr) override;

	PhysicsServer3DExtension();
	~PhysicsServer3DExtension();
};
