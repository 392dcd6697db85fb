#include "servers/physics_3d/physics_server_3d_extension.h"

thread_local const HashSet<RID> *PhysicsServer3DExtension::exclude_bodies = nullptr;
thread_local const HashSet<ObjectID> *PhysicsServer3DExtension::exclude_objects = nullptr;

bool PhysicsServer3DExtension::body_test_motion_is_excluding_body(RID p_body) const {
	return exclude_bodies && exclude_bodies->has(p_body);
}

bool PhysicsServer3DExtension::body_test_motion_is_excluding_object(ObjectID p_object) const {
	return exclude_objects && exclude_objects->has(p_object);
}

void PhysicsServer3DExtension::_bind_methods() {
	GDVIRTUAL_BIND(_world_boundary_shape_create);
	GDVIRTUAL_BIND(_separation_ray_shape_create);
	GDVIRTUAL_BIND(_sphere_shape_create);
	GDVIRTUAL_BIND(_box_shape_create);
	GDVIRTUAL_BIND(_capsule_shape_create);
	GDVIRTUAL_BIND(_cylinder_shape_create);
	GDVIRTUAL_BIND(_convex_polygon_shape_create);
	GDVIRTUAL_BIND(_concave_polygon_shape_create);
	GDVIRTUAL_BIND(_heightmap_shape_create);
	GDVIRTUAL_BIND(_custom_shape_create);
	GDVIRTUAL_BIND(_shape_set_data, "shape", "data");
	GDVIRTUAL_BIND(_shape_set_custom_solver_bias, "shape", "bias");
	GDVIRTUAL_BIND(_shape_set_margin, "shape", "margin");
	GDVIRTUAL_BIND(_shape_get_margin, "shape");
	GDVIRTUAL_BIND(_shape_get_type, "shape");
	GDVIRTUAL_BIND(_shape_get_data, "shape");
	GDVIRTUAL_BIND(_shape_get_custom_solver_bias, "shape");
	GDVIRTUAL_BIND(_space_create);
	GDVIRTUAL_BIND(_space_set_active, "space", "active");
	GDVIRTUAL_BIND(_space_is_active, "space");
	GDVIRTUAL_BIND(_space_set_param, "space", "param", "value");
	GDVIRTUAL_BIND(_space_get_param, "space", "param");
	GDVIRTUAL_BIND(_space_get_direct_state, "space");
	GDVIRTUAL_BIND(_space_set_debug_contacts, "space", "max_contacts");
	GDVIRTUAL_BIND(_space_get_contacts, "space");
	GDVIRTUAL_BIND(_space_get_contact_count, "space");
	GDVIRTUAL_BIND(_area_create);
	GDVIRTUAL_BIND(_area_set_space, "area", "space");
	GDVIRTUAL_BIND(_area_get_space, "area");
	GDVIRTUAL_BIND(_area_add_shape, "area", "shape", "transform", "disabled");
	GDVIRTUAL_BIND(_area_set_shape, "area", "shape_idx", "shape");
	GDVIRTUAL_BIND(_area_set_shape_transform, "area", "shape_idx", "transform");
	GDVIRTUAL_BIND(_area_set_shape_disabled, "area", "shape_idx", "disabled");
	GDVIRTUAL_BIND(_area_get_shape_count, "area");
	GDVIRTUAL_BIND(_area_get_shape, "area", "shape_idx");
	GDVIRTUAL_BIND(_area_get_shape_transform, "area", "shape_idx");
	GDVIRTUAL_BIND(_area_remove_shape, "area", "shape_idx");
	GDVIRTUAL_BIND(_area_clear_shapes, "area");
	GDVIRTUAL_BIND(_area_attach_object_instance_id, "area", "id");
	GDVIRTUAL_BIND(_area_get_object_instance_id, "area");
	GDVIRTUAL_BIND(_area_set_param, "area", "param", "value");
	GDVIRTUAL_BIND(_area_set_transform, "area", "transform");
	GDVIRTUAL_BIND(_area_get_param, "area", "param");
	GDVIRTUAL_BIND(_area_get_transform, "area");
	GDVIRTUAL_BIND(_area_set_collision_layer, "area", "layer");
	GDVIRTUAL_BIND(_area_get_collision_layer, "area");
	GDVIRTUAL_BIND(_area_set_collision_mask, "area", "mask");
	GDVIRTUAL_BIND(_area_get_collision_mask, "area");
	GDVIRTUAL_BIND(_area_set_monitorable, "area", "monitorable");
	GDVIRTUAL_BIND(_area_set_ray_pickable, "area", "enable");
	GDVIRTUAL_BIND(_area_set_monitor_callback, "area", "callback");
	GDVIRTUAL_BIND(_area_set_area_monitor_callback, "area", "callback");

	ClassDB::bind_method(D_METHOD("body_test_motion_is_excluding_body", "body"), &PhysicsServer3DExtension::body_test_motion_is_excluding_body);
	ClassDB::bind_method(D_METHOD("body_test_motion_is_excluding_object", "object"), &PhysicsServer3DExtension::body_test_motion_is_excluding_object);

	_bind_body_hooks();
}

void PhysicsServer3DExtension::_bind_body_hooks() {
	GDVIRTUAL_BIND(_body_create);
	GDVIRTUAL_BIND(_body_set_space, "body", "space");
	GDVIRTUAL_BIND(_body_get_space, "body");
	GDVIRTUAL_BIND(_body_set_mode, "body", "mode");
	GDVIRTUAL_BIND(_body_get_mode, "body");
	GDVIRTUAL_BIND(_body_add_shape, "body", "shape", "transform", "disabled");
	GDVIRTUAL_BIND(_body_set_shape, "body", "shape_idx", "shape");
	GDVIRTUAL_BIND(_body_set_shape_transform, "body", "shape_idx", "transform");
	GDVIRTUAL_BIND(_body_set_shape_disabled, "body", "shape_idx", "disabled");
	GDVIRTUAL_BIND(_body_get_shape_count, "body");
	GDVIRTUAL_BIND(_body_get_shape, "body", "shape_idx");
	GDVIRTUAL_BIND(_body_get_shape_transform, "body", "shape_idx");
	GDVIRTUAL_BIND(_body_remove_shape, "body", "shape_idx");
	GDVIRTUAL_BIND(_body_clear_shapes, "body");
	GDVIRTUAL_BIND(_body_attach_object_instance_id, "body", "id");
	GDVIRTUAL_BIND(_body_get_object_instance_id, "body");
	GDVIRTUAL_BIND(_body_set_enable_continuous_collision_detection, "body", "enable");
	GDVIRTUAL_BIND(_body_is_continuous_collision_detection_enabled, "body");
	GDVIRTUAL_BIND(_body_set_collision_layer, "body", "layer");
	GDVIRTUAL_BIND(_body_get_collision_layer, "body");
	GDVIRTUAL_BIND(_body_set_collision_mask, "body", "mask");
	GDVIRTUAL_BIND(_body_get_collision_mask, "body");
	GDVIRTUAL_BIND(_body_set_collision_priority, "body", "priority");
	GDVIRTUAL_BIND(_body_get_collision_priority, "body");
	GDVIRTUAL_BIND(_body_set_user_flags, "body", "flags");
	GDVIRTUAL_BIND(_body_get_user_flags, "body");
	GDVIRTUAL_BIND(_body_set_param, "body", "param", "value");
	GDVIRTUAL_BIND(_body_get_param, "body", "param");
	GDVIRTUAL_BIND(_body_reset_mass_properties, "body");
	GDVIRTUAL_BIND(_body_set_state, "body", "state", "value");
	GDVIRTUAL_BIND(_body_get_state, "body", "state");
	GDVIRTUAL_BIND(_body_apply_central_impulse, "body", "impulse");
	GDVIRTUAL_BIND(_body_apply_impulse, "body", "impulse", "position");
	GDVIRTUAL_BIND(_body_apply_torque_impulse, "body", "impulse");
	GDVIRTUAL_BIND(_body_apply_central_force, "body", "force");
	GDVIRTUAL_BIND(_body_apply_force, "body", "force", "position");
	GDVIRTUAL_BIND(_body_apply_torque, "body", "torque");
	GDVIRTUAL_BIND(_body_add_constant_central_force, "body", "force");
	GDVIRTUAL_BIND(_body_add_constant_force, "body", "force", "position");
	GDVIRTUAL_BIND(_body_add_constant_torque, "body", "torque");
	GDVIRTUAL_BIND(_body_set_constant_force, "body", "force");
	GDVIRTUAL_BIND(_body_get_constant_force, "body");
	GDVIRTUAL_BIND(_body_set_constant_torque, "body", "torque");
	GDVIRTUAL_BIND(_body_get_constant_torque, "body");
	GDVIRTUAL_BIND(_body_set_axis_velocity, "body", "axis_velocity");
	GDVIRTUAL_BIND(_body_set_axis_lock, "body", "axis", "lock");
	GDVIRTUAL_BIND(_body_is_axis_locked, "body", "axis");
	GDVIRTUAL_BIND(_body_add_collision_exception, "body", "excepted_body");
	GDVIRTUAL_BIND(_body_remove_collision_exception, "body", "excepted_body");
	GDVIRTUAL_BIND(_body_get_collision_exceptions, "body");
	GDVIRTUAL_BIND(_body_set_max_contacts_reported, "body", "amount");
	GDVIRTUAL_BIND(_body_get_max_contacts_reported, "body");
	GDVIRTUAL_BIND(_body_set_contacts_reported_depth_threshold, "body", "threshold");
	GDVIRTUAL_BIND(_body_get_contacts_reported_depth_threshold, "body");
	GDVIRTUAL_BIND(_body_set_omit_force_integration, "body", "enable");
	GDVIRTUAL_BIND(_body_is_omitting_force_integration, "body");
	GDVIRTUAL_BIND(_body_set_state_sync_callback, "body", "callable");
	GDVIRTUAL_BIND(_body_set_force_integration_callback, "body", "callable", "userdata");
	GDVIRTUAL_BIND(_body_set_ray_pickable, "body", "enable");
	GDVIRTUAL_BIND(_body_test_motion, "body", "from", "motion", "margin", "max_collisions", "collide_separation_ray", "recovery_as_collision", "result");
	GDVIRTUAL_BIND(_body_get_direct_state, "body");
	GDVIRTUAL_BIND(_soft_body_create);
	GDVIRTUAL_BIND(_soft_body_update_rendering_server, "body", "rendering_server_handler");
	GDVIRTUAL_BIND(_soft_body_set_space, "body", "space");
	GDVIRTUAL_BIND(_soft_body_get_space, "body");
	GDVIRTUAL_BIND(_soft_body_set_ray_pickable, "body", "enable");
	GDVIRTUAL_BIND(_soft_body_set_collision_layer, "body", "layer");
	GDVIRTUAL_BIND(_soft_body_get_collision_layer, "body");
	GDVIRTUAL_BIND(_soft_body_set_collision_mask, "body", "mask");
	GDVIRTUAL_BIND(_soft_body_get_collision_mask, "body");
	GDVIRTUAL_BIND(_soft_body_add_collision_exception, "body", "body_b");
	GDVIRTUAL_BIND(_soft_body_remove_collision_exception, "body", "body_b");
	GDVIRTUAL_BIND(_soft_body_get_collision_exceptions, "body");
	GDVIRTUAL_BIND(_soft_body_set_state, "body", "state", "variant");
	GDVIRTUAL_BIND(_soft_body_get_state, "body", "state");
	GDVIRTUAL_BIND(_soft_body_set_transform, "body", "transform");
	GDVIRTUAL_BIND(_soft_body_set_simulation_precision, "body", "simulation_precision");
	GDVIRTUAL_BIND(_soft_body_get_simulation_precision, "body");
	GDVIRTUAL_BIND(_soft_body_set_total_mass, "body", "total_mass");
	GDVIRTUAL_BIND(_soft_body_get_total_mass, "body");
	GDVIRTUAL_BIND(_soft_body_set_linear_stiffness, "body", "linear_stiffness");
	GDVIRTUAL_BIND(_soft_body_get_linear_stiffness, "body");
	GDVIRTUAL_BIND(_soft_body_set_shrinking_factor, "body", "shrinking_factor");
	GDVIRTUAL_BIND(_soft_body_get_shrinking_factor, "body");
	GDVIRTUAL_BIND(_soft_body_set_pressure_coefficient, "body", "pressure_coefficient");
	GDVIRTUAL_BIND(_soft_body_get_pressure_coefficient, "body");
	GDVIRTUAL_BIND(_soft_body_set_damping_coefficient, "body", "damping_coefficient");
	GDVIRTUAL_BIND(_soft_body_get_damping_coefficient, "body");
	GDVIRTUAL_BIND(_soft_body_set_drag_coefficient, "body", "drag_coefficient");
	GDVIRTUAL_BIND(_soft_body_get_drag_coefficient, "body");
	GDVIRTUAL_BIND(_soft_body_set_mesh, "body", "mesh");
	GDVIRTUAL_BIND(_soft_body_get_bounds, "body");
	GDVIRTUAL_BIND(_soft_body_move_point, "body", "point_index", "global_position");
	GDVIRTUAL_BIND(_soft_body_get_point_global_position, "body", "point_index");
	GDVIRTUAL_BIND(_soft_body_remove_all_pinned_points, "body");
	GDVIRTUAL_BIND(_soft_body_pin_point, "body", "point_index", "pin");
	GDVIRTUAL_BIND(_soft_body_is_point_pinned, "body", "point_index");
	GDVIRTUAL_BIND(_soft_body_apply_point_impulse, "body", "point_index", "impulse");
	GDVIRTUAL_BIND(_soft_body_apply_point_force, "body", "point_index", "force");
	GDVIRTUAL_BIND(_soft_body_apply_central_impulse, "body", "impulse");
	GDVIRTUAL_BIND(_soft_body_apply_central_force, "body", "force");
	GDVIRTUAL_BIND(_joint_create);
	GDVIRTUAL_BIND(_joint_clear, "joint");
	GDVIRTUAL_BIND(_joint_make_pin, "joint", "body_A", "local_A", "body_B", "local_B");
	GDVIRTUAL_BIND(_pin_joint_set_param, "joint", "param", "value");
	GDVIRTUAL_BIND(_pin_joint_get_param, "joint", "param");
	GDVIRTUAL_BIND(_pin_joint_set_local_a, "joint", "local_A");
	GDVIRTUAL_BIND(_pin_joint_get_local_a, "joint");
	GDVIRTUAL_BIND(_pin_joint_set_local_b, "joint", "local_B");
	GDVIRTUAL_BIND(_pin_joint_get_local_b, "joint");
	GDVIRTUAL_BIND(_joint_make_hinge, "joint", "body_A", "hinge_A", "body_B", "hinge_B");
	GDVIRTUAL_BIND(_joint_make_hinge_simple, "joint", "body_A", "pivot_A", "axis_A", "body_B", "pivot_B", "axis_B");
	GDVIRTUAL_BIND(_hinge_joint_set_param, "joint", "param", "value");
	GDVIRTUAL_BIND(_hinge_joint_get_param, "joint", "param");
	GDVIRTUAL_BIND(_hinge_joint_set_flag, "joint", "flag", "enabled");
	GDVIRTUAL_BIND(_hinge_joint_get_flag, "joint", "flag");
	GDVIRTUAL_BIND(_joint_make_slider, "joint", "body_A", "local_ref_A", "body_B", "local_ref_B");
	GDVIRTUAL_BIND(_slider_joint_set_param, "joint", "param", "value");
	GDVIRTUAL_BIND(_slider_joint_get_param, "joint", "param");
	GDVIRTUAL_BIND(_joint_make_cone_twist, "joint", "body_A", "local_ref_A", "body_B", "local_ref_B");
	GDVIRTUAL_BIND(_cone_twist_joint_set_param, "joint", "param", "value");
	GDVIRTUAL_BIND(_cone_twist_joint_get_param, "joint", "param");
	GDVIRTUAL_BIND(_joint_make_generic_6dof, "joint", "body_A", "local_ref_A", "body_B", "local_ref_B");
	GDVIRTUAL_BIND(_generic_6dof_joint_set_param, "joint", "axis", "param", "value");
	GDVIRTUAL_BIND(_generic_6dof_joint_get_param, "joint", "axis", "param");
	GDVIRTUAL_BIND(_generic_6dof_joint_set_flag, "joint", "axis", "flag", "enable");
	GDVIRTUAL_BIND(_generic_6dof_joint_get_flag, "joint", "axis", "flag");
	GDVIRTUAL_BIND(_joint_get_type, "joint");
	GDVIRTUAL_BIND(_joint_set_solver_priority, "joint", "priority");
	GDVIRTUAL_BIND(_joint_get_solver_priority, "joint");
	GDVIRTUAL_BIND(_joint_disable_collisions_between_bodies, "joint", "disable");
	GDVIRTUAL_BIND(_joint_is_disabled_collisions_between_bodies, "joint");
	GDVIRTUAL_BIND(_free_rid, "rid");
	GDVIRTUAL_BIND(_set_active, "active");
	GDVIRTUAL_BIND(_init);
	GDVIRTUAL_BIND(_step, "step");
	GDVIRTUAL_BIND(_sync);
	GDVIRTUAL_BIND(_flush_queries);
	GDVIRTUAL_BIND(_end_sync);
	GDVIRTUAL_BIND(_finish);
	GDVIRTUAL_BIND(_is_flushing_queries);
	GDVIRTUAL_BIND(_get_process_info, "process_info");
}

PhysicsServer3DExtension::PhysicsServer3DExtension() {
}

PhysicsServer3DExtension::~PhysicsServer3DExtension() {
}
