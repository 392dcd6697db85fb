#include "servers/physics_3d/physics_server_3d_wrap_mt.h"

#include "core/object/callable_method_pointer.h"

/*************************************************************************/
/* Lifecycle and stepping                                                */
/*************************************************************************/

void PhysicsServer3DWrapMT::init() {
	if (pump.is_threaded()) {
		const int64_t tid = pump.start(callable_mp(this, &PhysicsServer3DWrapMT::_thread_loop), "Physics server 3D pump task");
		pump.command_queue.push_and_sync(physics_server_3d, &PhysicsServer3D::init);
		const int64_t server_task_id = pump.get_server_task_id();
		DEV_ASSERT(server_task_id == tid);
	} else {
		pump.start(Callable(), "");
		physics_server_3d->init();
	}
}

void PhysicsServer3DWrapMT::step(real_t p_step) {
	if (pump.is_threaded()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::step, p_step);
	} else {
		physics_server_3d->step(p_step);
	}
}

void PhysicsServer3DWrapMT::sync() {
	pump.begin_sync();
	physics_server_3d->sync();
}

void PhysicsServer3DWrapMT::flush_queries() {
	physics_server_3d->flush_queries();
}

void PhysicsServer3DWrapMT::end_sync() {
	physics_server_3d->end_sync();
	pump.end_sync();
}

void PhysicsServer3DWrapMT::finish() {
	if (pump.is_threaded()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::finish);
		pump.stop();
	} else {
		physics_server_3d->finish();
	}
}

PhysicsServer3DWrapMT::PhysicsServer3DWrapMT(PhysicsServer3D *p_contained, bool p_create_thread) :
		physics_server_3d(p_contained),
		pump(p_create_thread, "PhysicsServer3D") {
}

PhysicsServer3DWrapMT::~PhysicsServer3DWrapMT() {
	memdelete(physics_server_3d);
}

/*************************************************************************/
/* Forwarded operations                                                  */
/*************************************************************************/

RID PhysicsServer3DWrapMT::world_boundary_shape_create() {
	return physics_server_3d->world_boundary_shape_create();
}

RID PhysicsServer3DWrapMT::separation_ray_shape_create() {
	return physics_server_3d->separation_ray_shape_create();
}

RID PhysicsServer3DWrapMT::sphere_shape_create() {
	return physics_server_3d->sphere_shape_create();
}

RID PhysicsServer3DWrapMT::box_shape_create() {
	return physics_server_3d->box_shape_create();
}

RID PhysicsServer3DWrapMT::capsule_shape_create() {
	return physics_server_3d->capsule_shape_create();
}

RID PhysicsServer3DWrapMT::cylinder_shape_create() {
	return physics_server_3d->cylinder_shape_create();
}

RID PhysicsServer3DWrapMT::convex_polygon_shape_create() {
	return physics_server_3d->convex_polygon_shape_create();
}

RID PhysicsServer3DWrapMT::concave_polygon_shape_create() {
	return physics_server_3d->concave_polygon_shape_create();
}

RID PhysicsServer3DWrapMT::heightmap_shape_create() {
	return physics_server_3d->heightmap_shape_create();
}

RID PhysicsServer3DWrapMT::custom_shape_create() {
	return physics_server_3d->custom_shape_create();
}

void PhysicsServer3DWrapMT::shape_set_data(RID p_shape, const Variant &p_data) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::shape_set_data, p_shape, p_data);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->shape_set_data(p_shape, p_data);
	}
}

void PhysicsServer3DWrapMT::shape_set_custom_solver_bias(RID p_shape, real_t p_bias) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::shape_set_custom_solver_bias, p_shape, p_bias);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->shape_set_custom_solver_bias(p_shape, p_bias);
	}
}

PhysicsServer3D::ShapeType PhysicsServer3DWrapMT::shape_get_type(RID p_shape) const {
	if (pump.must_queue()) {
		ShapeType ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::shape_get_type, &ret, p_shape);
		pump.report_main_thread_sync("shape_get_type");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->shape_get_type(p_shape);
}

Variant PhysicsServer3DWrapMT::shape_get_data(RID p_shape) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::shape_get_data, &ret, p_shape);
		pump.report_main_thread_sync("shape_get_data");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->shape_get_data(p_shape);
}

void PhysicsServer3DWrapMT::shape_set_margin(RID p_shape, real_t p_margin) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::shape_set_margin, p_shape, p_margin);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->shape_set_margin(p_shape, p_margin);
	}
}

real_t PhysicsServer3DWrapMT::shape_get_margin(RID p_shape) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::shape_get_margin, &ret, p_shape);
		pump.report_main_thread_sync("shape_get_margin");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->shape_get_margin(p_shape);
}

real_t PhysicsServer3DWrapMT::shape_get_custom_solver_bias(RID p_shape) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::shape_get_custom_solver_bias, &ret, p_shape);
		pump.report_main_thread_sync("shape_get_custom_solver_bias");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->shape_get_custom_solver_bias(p_shape);
}

RID PhysicsServer3DWrapMT::space_create() {
	return physics_server_3d->space_create();
}

void PhysicsServer3DWrapMT::space_set_active(RID p_space, bool p_active) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::space_set_active, p_space, p_active);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->space_set_active(p_space, p_active);
	}
}

bool PhysicsServer3DWrapMT::space_is_active(RID p_space) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::space_is_active, &ret, p_space);
		pump.report_main_thread_sync("space_is_active");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->space_is_active(p_space);
}

void PhysicsServer3DWrapMT::space_set_param(RID p_space, SpaceParameter p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::space_set_param, p_space, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->space_set_param(p_space, p_param, p_value);
	}
}

real_t PhysicsServer3DWrapMT::space_get_param(RID p_space, SpaceParameter p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::space_get_param, &ret, p_space, p_param);
		pump.report_main_thread_sync("space_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->space_get_param(p_space, p_param);
}

PhysicsDirectSpaceState3D *PhysicsServer3DWrapMT::space_get_direct_state(RID p_space) {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), nullptr);
	return physics_server_3d->space_get_direct_state(p_space);
}

void PhysicsServer3DWrapMT::space_set_debug_contacts(RID p_space, int p_max_contacts) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::space_set_debug_contacts, p_space, p_max_contacts);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->space_set_debug_contacts(p_space, p_max_contacts);
	}
}

Vector<Vector3> PhysicsServer3DWrapMT::space_get_contacts(RID p_space) const {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), Vector<Vector3>());
	return physics_server_3d->space_get_contacts(p_space);
}

int PhysicsServer3DWrapMT::space_get_contact_count(RID p_space) const {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), 0);
	return physics_server_3d->space_get_contact_count(p_space);
}

RID PhysicsServer3DWrapMT::area_create() {
	return physics_server_3d->area_create();
}

void PhysicsServer3DWrapMT::area_set_space(RID p_area, RID p_space) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_space, p_area, p_space);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_space(p_area, p_space);
	}
}

RID PhysicsServer3DWrapMT::area_get_space(RID p_area) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_space, &ret, p_area);
		pump.report_main_thread_sync("area_get_space");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_space(p_area);
}

void PhysicsServer3DWrapMT::area_add_shape(RID p_area, RID p_shape, const Transform3D &p_transform, bool p_disabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_add_shape, p_area, p_shape, p_transform, p_disabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_add_shape(p_area, p_shape, p_transform, p_disabled);
	}
}

void PhysicsServer3DWrapMT::area_set_shape(RID p_area, int p_shape_idx, RID p_shape) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_shape, p_area, p_shape_idx, p_shape);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_shape(p_area, p_shape_idx, p_shape);
	}
}

void PhysicsServer3DWrapMT::area_set_shape_transform(RID p_area, int p_shape_idx, const Transform3D &p_transform) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_shape_transform, p_area, p_shape_idx, p_transform);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_shape_transform(p_area, p_shape_idx, p_transform);
	}
}

int PhysicsServer3DWrapMT::area_get_shape_count(RID p_area) const {
	if (pump.must_queue()) {
		int ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_shape_count, &ret, p_area);
		pump.report_main_thread_sync("area_get_shape_count");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_shape_count(p_area);
}

RID PhysicsServer3DWrapMT::area_get_shape(RID p_area, int p_shape_idx) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_shape, &ret, p_area, p_shape_idx);
		pump.report_main_thread_sync("area_get_shape");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_shape(p_area, p_shape_idx);
}

Transform3D PhysicsServer3DWrapMT::area_get_shape_transform(RID p_area, int p_shape_idx) const {
	if (pump.must_queue()) {
		Transform3D ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_shape_transform, &ret, p_area, p_shape_idx);
		pump.report_main_thread_sync("area_get_shape_transform");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_shape_transform(p_area, p_shape_idx);
}

void PhysicsServer3DWrapMT::area_remove_shape(RID p_area, int p_shape_idx) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_remove_shape, p_area, p_shape_idx);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_remove_shape(p_area, p_shape_idx);
	}
}

void PhysicsServer3DWrapMT::area_clear_shapes(RID p_area) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_clear_shapes, p_area);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_clear_shapes(p_area);
	}
}

void PhysicsServer3DWrapMT::area_set_shape_disabled(RID p_area, int p_shape_idx, bool p_disabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_shape_disabled, p_area, p_shape_idx, p_disabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_shape_disabled(p_area, p_shape_idx, p_disabled);
	}
}

void PhysicsServer3DWrapMT::area_attach_object_instance_id(RID p_area, ObjectID p_id) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_attach_object_instance_id, p_area, p_id);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_attach_object_instance_id(p_area, p_id);
	}
}

ObjectID PhysicsServer3DWrapMT::area_get_object_instance_id(RID p_area) const {
	if (pump.must_queue()) {
		ObjectID ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_object_instance_id, &ret, p_area);
		pump.report_main_thread_sync("area_get_object_instance_id");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_object_instance_id(p_area);
}

void PhysicsServer3DWrapMT::area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_param, p_area, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_param(p_area, p_param, p_value);
	}
}

void PhysicsServer3DWrapMT::area_set_transform(RID p_area, const Transform3D &p_transform) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_transform, p_area, p_transform);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_transform(p_area, p_transform);
	}
}

Variant PhysicsServer3DWrapMT::area_get_param(RID p_area, AreaParameter p_param) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_param, &ret, p_area, p_param);
		pump.report_main_thread_sync("area_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_param(p_area, p_param);
}

Transform3D PhysicsServer3DWrapMT::area_get_transform(RID p_area) const {
	if (pump.must_queue()) {
		Transform3D ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_transform, &ret, p_area);
		pump.report_main_thread_sync("area_get_transform");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_transform(p_area);
}

void PhysicsServer3DWrapMT::area_set_collision_layer(RID p_area, uint32_t p_layer) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_collision_layer, p_area, p_layer);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_collision_layer(p_area, p_layer);
	}
}

uint32_t PhysicsServer3DWrapMT::area_get_collision_layer(RID p_area) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_collision_layer, &ret, p_area);
		pump.report_main_thread_sync("area_get_collision_layer");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_collision_layer(p_area);
}

void PhysicsServer3DWrapMT::area_set_collision_mask(RID p_area, uint32_t p_mask) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_collision_mask, p_area, p_mask);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_collision_mask(p_area, p_mask);
	}
}

uint32_t PhysicsServer3DWrapMT::area_get_collision_mask(RID p_area) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::area_get_collision_mask, &ret, p_area);
		pump.report_main_thread_sync("area_get_collision_mask");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->area_get_collision_mask(p_area);
}

void PhysicsServer3DWrapMT::area_set_monitorable(RID p_area, bool p_monitorable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_monitorable, p_area, p_monitorable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_monitorable(p_area, p_monitorable);
	}
}

void PhysicsServer3DWrapMT::area_set_monitor_callback(RID p_area, const Callable &p_callback) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_monitor_callback, p_area, p_callback);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_monitor_callback(p_area, p_callback);
	}
}

void PhysicsServer3DWrapMT::area_set_area_monitor_callback(RID p_area, const Callable &p_callback) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_area_monitor_callback, p_area, p_callback);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_area_monitor_callback(p_area, p_callback);
	}
}

void PhysicsServer3DWrapMT::area_set_ray_pickable(RID p_area, bool p_enable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::area_set_ray_pickable, p_area, p_enable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->area_set_ray_pickable(p_area, p_enable);
	}
}

RID PhysicsServer3DWrapMT::body_create() {
	return physics_server_3d->body_create();
}

void PhysicsServer3DWrapMT::body_set_space(RID p_body, RID p_space) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_space, p_body, p_space);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_space(p_body, p_space);
	}
}

RID PhysicsServer3DWrapMT::body_get_space(RID p_body) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_space, &ret, p_body);
		pump.report_main_thread_sync("body_get_space");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_space(p_body);
}

void PhysicsServer3DWrapMT::body_set_mode(RID p_body, BodyMode p_mode) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_mode, p_body, p_mode);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_mode(p_body, p_mode);
	}
}

PhysicsServer3D::BodyMode PhysicsServer3DWrapMT::body_get_mode(RID p_body) const {
	if (pump.must_queue()) {
		BodyMode ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_mode, &ret, p_body);
		pump.report_main_thread_sync("body_get_mode");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_mode(p_body);
}

void PhysicsServer3DWrapMT::body_add_shape(RID p_body, RID p_shape, const Transform3D &p_transform, bool p_disabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_add_shape, p_body, p_shape, p_transform, p_disabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_add_shape(p_body, p_shape, p_transform, p_disabled);
	}
}

void PhysicsServer3DWrapMT::body_set_shape(RID p_body, int p_shape_idx, RID p_shape) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_shape, p_body, p_shape_idx, p_shape);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_shape(p_body, p_shape_idx, p_shape);
	}
}

void PhysicsServer3DWrapMT::body_set_shape_transform(RID p_body, int p_shape_idx, const Transform3D &p_transform) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_shape_transform, p_body, p_shape_idx, p_transform);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_shape_transform(p_body, p_shape_idx, p_transform);
	}
}

int PhysicsServer3DWrapMT::body_get_shape_count(RID p_body) const {
	if (pump.must_queue()) {
		int ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_shape_count, &ret, p_body);
		pump.report_main_thread_sync("body_get_shape_count");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_shape_count(p_body);
}

RID PhysicsServer3DWrapMT::body_get_shape(RID p_body, int p_shape_idx) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_shape, &ret, p_body, p_shape_idx);
		pump.report_main_thread_sync("body_get_shape");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_shape(p_body, p_shape_idx);
}

Transform3D PhysicsServer3DWrapMT::body_get_shape_transform(RID p_body, int p_shape_idx) const {
	if (pump.must_queue()) {
		Transform3D ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_shape_transform, &ret, p_body, p_shape_idx);
		pump.report_main_thread_sync("body_get_shape_transform");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_shape_transform(p_body, p_shape_idx);
}

void PhysicsServer3DWrapMT::body_remove_shape(RID p_body, int p_shape_idx) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_remove_shape, p_body, p_shape_idx);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_remove_shape(p_body, p_shape_idx);
	}
}

void PhysicsServer3DWrapMT::body_clear_shapes(RID p_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_clear_shapes, p_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_clear_shapes(p_body);
	}
}

void PhysicsServer3DWrapMT::body_set_shape_disabled(RID p_body, int p_shape_idx, bool p_disabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_shape_disabled, p_body, p_shape_idx, p_disabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_shape_disabled(p_body, p_shape_idx, p_disabled);
	}
}

void PhysicsServer3DWrapMT::body_attach_object_instance_id(RID p_body, ObjectID p_id) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_attach_object_instance_id, p_body, p_id);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_attach_object_instance_id(p_body, p_id);
	}
}

ObjectID PhysicsServer3DWrapMT::body_get_object_instance_id(RID p_body) const {
	if (pump.must_queue()) {
		ObjectID ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_object_instance_id, &ret, p_body);
		pump.report_main_thread_sync("body_get_object_instance_id");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_object_instance_id(p_body);
}

void PhysicsServer3DWrapMT::body_set_enable_continuous_collision_detection(RID p_body, bool p_enable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_enable_continuous_collision_detection, p_body, p_enable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_enable_continuous_collision_detection(p_body, p_enable);
	}
}

bool PhysicsServer3DWrapMT::body_is_continuous_collision_detection_enabled(RID p_body) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_is_continuous_collision_detection_enabled, &ret, p_body);
		pump.report_main_thread_sync("body_is_continuous_collision_detection_enabled");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_is_continuous_collision_detection_enabled(p_body);
}

void PhysicsServer3DWrapMT::body_set_collision_layer(RID p_body, uint32_t p_layer) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_collision_layer, p_body, p_layer);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_collision_layer(p_body, p_layer);
	}
}

uint32_t PhysicsServer3DWrapMT::body_get_collision_layer(RID p_body) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_collision_layer, &ret, p_body);
		pump.report_main_thread_sync("body_get_collision_layer");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_collision_layer(p_body);
}

void PhysicsServer3DWrapMT::body_set_collision_mask(RID p_body, uint32_t p_mask) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_collision_mask, p_body, p_mask);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_collision_mask(p_body, p_mask);
	}
}

uint32_t PhysicsServer3DWrapMT::body_get_collision_mask(RID p_body) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_collision_mask, &ret, p_body);
		pump.report_main_thread_sync("body_get_collision_mask");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_collision_mask(p_body);
}

void PhysicsServer3DWrapMT::body_set_collision_priority(RID p_body, real_t p_priority) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_collision_priority, p_body, p_priority);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_collision_priority(p_body, p_priority);
	}
}

real_t PhysicsServer3DWrapMT::body_get_collision_priority(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_collision_priority, &ret, p_body);
		pump.report_main_thread_sync("body_get_collision_priority");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_collision_priority(p_body);
}

void PhysicsServer3DWrapMT::body_set_user_flags(RID p_body, uint32_t p_flags) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_user_flags, p_body, p_flags);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_user_flags(p_body, p_flags);
	}
}

uint32_t PhysicsServer3DWrapMT::body_get_user_flags(RID p_body) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_user_flags, &ret, p_body);
		pump.report_main_thread_sync("body_get_user_flags");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_user_flags(p_body);
}

void PhysicsServer3DWrapMT::body_set_param(RID p_body, BodyParameter p_param, const Variant &p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_param, p_body, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_param(p_body, p_param, p_value);
	}
}

Variant PhysicsServer3DWrapMT::body_get_param(RID p_body, BodyParameter p_param) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_param, &ret, p_body, p_param);
		pump.report_main_thread_sync("body_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_param(p_body, p_param);
}

void PhysicsServer3DWrapMT::body_reset_mass_properties(RID p_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_reset_mass_properties, p_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_reset_mass_properties(p_body);
	}
}

void PhysicsServer3DWrapMT::body_set_state(RID p_body, BodyState p_state, const Variant &p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_state, p_body, p_state, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_state(p_body, p_state, p_value);
	}
}

Variant PhysicsServer3DWrapMT::body_get_state(RID p_body, BodyState p_state) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_state, &ret, p_body, p_state);
		pump.report_main_thread_sync("body_get_state");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_state(p_body, p_state);
}

void PhysicsServer3DWrapMT::body_apply_central_impulse(RID p_body, const Vector3 &p_impulse) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_apply_central_impulse, p_body, p_impulse);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_apply_central_impulse(p_body, p_impulse);
	}
}

void PhysicsServer3DWrapMT::body_apply_impulse(RID p_body, const Vector3 &p_impulse, const Vector3 &p_position) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_apply_impulse, p_body, p_impulse, p_position);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_apply_impulse(p_body, p_impulse, p_position);
	}
}

void PhysicsServer3DWrapMT::body_apply_torque_impulse(RID p_body, const Vector3 &p_impulse) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_apply_torque_impulse, p_body, p_impulse);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_apply_torque_impulse(p_body, p_impulse);
	}
}

void PhysicsServer3DWrapMT::body_apply_central_force(RID p_body, const Vector3 &p_force) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_apply_central_force, p_body, p_force);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_apply_central_force(p_body, p_force);
	}
}

void PhysicsServer3DWrapMT::body_apply_force(RID p_body, const Vector3 &p_force, const Vector3 &p_position) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_apply_force, p_body, p_force, p_position);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_apply_force(p_body, p_force, p_position);
	}
}

void PhysicsServer3DWrapMT::body_apply_torque(RID p_body, const Vector3 &p_torque) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_apply_torque, p_body, p_torque);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_apply_torque(p_body, p_torque);
	}
}

void PhysicsServer3DWrapMT::body_add_constant_central_force(RID p_body, const Vector3 &p_force) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_add_constant_central_force, p_body, p_force);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_add_constant_central_force(p_body, p_force);
	}
}

void PhysicsServer3DWrapMT::body_add_constant_force(RID p_body, const Vector3 &p_force, const Vector3 &p_position) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_add_constant_force, p_body, p_force, p_position);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_add_constant_force(p_body, p_force, p_position);
	}
}

void PhysicsServer3DWrapMT::body_add_constant_torque(RID p_body, const Vector3 &p_torque) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_add_constant_torque, p_body, p_torque);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_add_constant_torque(p_body, p_torque);
	}
}

void PhysicsServer3DWrapMT::body_set_constant_force(RID p_body, const Vector3 &p_force) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_constant_force, p_body, p_force);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_constant_force(p_body, p_force);
	}
}

Vector3 PhysicsServer3DWrapMT::body_get_constant_force(RID p_body) const {
	if (pump.must_queue()) {
		Vector3 ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_constant_force, &ret, p_body);
		pump.report_main_thread_sync("body_get_constant_force");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_constant_force(p_body);
}

void PhysicsServer3DWrapMT::body_set_constant_torque(RID p_body, const Vector3 &p_torque) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_constant_torque, p_body, p_torque);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_constant_torque(p_body, p_torque);
	}
}

Vector3 PhysicsServer3DWrapMT::body_get_constant_torque(RID p_body) const {
	if (pump.must_queue()) {
		Vector3 ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_constant_torque, &ret, p_body);
		pump.report_main_thread_sync("body_get_constant_torque");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_constant_torque(p_body);
}

void PhysicsServer3DWrapMT::body_set_axis_velocity(RID p_body, const Vector3 &p_axis_velocity) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_axis_velocity, p_body, p_axis_velocity);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_axis_velocity(p_body, p_axis_velocity);
	}
}

void PhysicsServer3DWrapMT::body_set_axis_lock(RID p_body, BodyAxis p_axis, bool p_lock) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_axis_lock, p_body, p_axis, p_lock);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_axis_lock(p_body, p_axis, p_lock);
	}
}

bool PhysicsServer3DWrapMT::body_is_axis_locked(RID p_body, BodyAxis p_axis) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_is_axis_locked, &ret, p_body, p_axis);
		pump.report_main_thread_sync("body_is_axis_locked");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_is_axis_locked(p_body, p_axis);
}

void PhysicsServer3DWrapMT::body_add_collision_exception(RID p_body, RID p_excepted_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_add_collision_exception, p_body, p_excepted_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_add_collision_exception(p_body, p_excepted_body);
	}
}

void PhysicsServer3DWrapMT::body_remove_collision_exception(RID p_body, RID p_excepted_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_remove_collision_exception, p_body, p_excepted_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_remove_collision_exception(p_body, p_excepted_body);
	}
}

void PhysicsServer3DWrapMT::body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) {
	if (pump.must_queue()) {
		pump.command_queue.push_and_sync(physics_server_3d, &PhysicsServer3D::body_get_collision_exceptions, p_body, p_exceptions);
		pump.report_main_thread_sync("body_get_collision_exceptions");
		return;
	}
	pump.command_queue.flush_if_pending();
	physics_server_3d->body_get_collision_exceptions(p_body, p_exceptions);
}

void PhysicsServer3DWrapMT::body_set_max_contacts_reported(RID p_body, int p_amount) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_max_contacts_reported, p_body, p_amount);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_max_contacts_reported(p_body, p_amount);
	}
}

int PhysicsServer3DWrapMT::body_get_max_contacts_reported(RID p_body) const {
	if (pump.must_queue()) {
		int ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_max_contacts_reported, &ret, p_body);
		pump.report_main_thread_sync("body_get_max_contacts_reported");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_max_contacts_reported(p_body);
}

void PhysicsServer3DWrapMT::body_set_contacts_reported_depth_threshold(RID p_body, real_t p_threshold) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_contacts_reported_depth_threshold, p_body, p_threshold);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_contacts_reported_depth_threshold(p_body, p_threshold);
	}
}

real_t PhysicsServer3DWrapMT::body_get_contacts_reported_depth_threshold(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_get_contacts_reported_depth_threshold, &ret, p_body);
		pump.report_main_thread_sync("body_get_contacts_reported_depth_threshold");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_get_contacts_reported_depth_threshold(p_body);
}

void PhysicsServer3DWrapMT::body_set_omit_force_integration(RID p_body, bool p_enable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_omit_force_integration, p_body, p_enable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_omit_force_integration(p_body, p_enable);
	}
}

bool PhysicsServer3DWrapMT::body_is_omitting_force_integration(RID p_body) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::body_is_omitting_force_integration, &ret, p_body);
		pump.report_main_thread_sync("body_is_omitting_force_integration");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->body_is_omitting_force_integration(p_body);
}

void PhysicsServer3DWrapMT::body_set_state_sync_callback(RID p_body, const Callable &p_callable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_state_sync_callback, p_body, p_callable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_state_sync_callback(p_body, p_callable);
	}
}

void PhysicsServer3DWrapMT::body_set_force_integration_callback(RID p_body, const Callable &p_callable, const Variant &p_userdata) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_force_integration_callback, p_body, p_callable, p_userdata);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_force_integration_callback(p_body, p_callable, p_userdata);
	}
}

void PhysicsServer3DWrapMT::body_set_ray_pickable(RID p_body, bool p_enable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::body_set_ray_pickable, p_body, p_enable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->body_set_ray_pickable(p_body, p_enable);
	}
}

PhysicsDirectBodyState3D *PhysicsServer3DWrapMT::body_get_direct_state(RID p_body) {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), nullptr);
	return physics_server_3d->body_get_direct_state(p_body);
}

bool PhysicsServer3DWrapMT::body_test_motion(RID p_body, const MotionParameters &p_parameters, MotionResult *p_result) {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), false);
	return physics_server_3d->body_test_motion(p_body, p_parameters, p_result);
}

RID PhysicsServer3DWrapMT::soft_body_create() {
	return physics_server_3d->soft_body_create();
}

void PhysicsServer3DWrapMT::soft_body_update_rendering_server(RID p_body, PhysicsServer3DRenderingServerHandler *p_rendering_server_handler) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_update_rendering_server, p_body, p_rendering_server_handler);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_update_rendering_server(p_body, p_rendering_server_handler);
	}
}

void PhysicsServer3DWrapMT::soft_body_set_space(RID p_body, RID p_space) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_space, p_body, p_space);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_space(p_body, p_space);
	}
}

RID PhysicsServer3DWrapMT::soft_body_get_space(RID p_body) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_space, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_space");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_space(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_mesh(RID p_body, RID p_mesh) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_mesh, p_body, p_mesh);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_mesh(p_body, p_mesh);
	}
}

AABB PhysicsServer3DWrapMT::soft_body_get_bounds(RID p_body) const {
	if (pump.must_queue()) {
		AABB ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_bounds, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_bounds");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_bounds(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_collision_layer(RID p_body, uint32_t p_layer) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_collision_layer, p_body, p_layer);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_collision_layer(p_body, p_layer);
	}
}

uint32_t PhysicsServer3DWrapMT::soft_body_get_collision_layer(RID p_body) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_collision_layer, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_collision_layer");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_collision_layer(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_collision_mask(RID p_body, uint32_t p_mask) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_collision_mask, p_body, p_mask);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_collision_mask(p_body, p_mask);
	}
}

uint32_t PhysicsServer3DWrapMT::soft_body_get_collision_mask(RID p_body) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_collision_mask, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_collision_mask");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_collision_mask(p_body);
}

void PhysicsServer3DWrapMT::soft_body_add_collision_exception(RID p_body, RID p_body_b) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_add_collision_exception, p_body, p_body_b);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_add_collision_exception(p_body, p_body_b);
	}
}

void PhysicsServer3DWrapMT::soft_body_remove_collision_exception(RID p_body, RID p_body_b) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_remove_collision_exception, p_body, p_body_b);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_remove_collision_exception(p_body, p_body_b);
	}
}

void PhysicsServer3DWrapMT::soft_body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) {
	if (pump.must_queue()) {
		pump.command_queue.push_and_sync(physics_server_3d, &PhysicsServer3D::soft_body_get_collision_exceptions, p_body, p_exceptions);
		pump.report_main_thread_sync("soft_body_get_collision_exceptions");
		return;
	}
	pump.command_queue.flush_if_pending();
	physics_server_3d->soft_body_get_collision_exceptions(p_body, p_exceptions);
}

void PhysicsServer3DWrapMT::soft_body_set_state(RID p_body, BodyState p_state, const Variant &p_variant) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_state, p_body, p_state, p_variant);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_state(p_body, p_state, p_variant);
	}
}

Variant PhysicsServer3DWrapMT::soft_body_get_state(RID p_body, BodyState p_state) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_state, &ret, p_body, p_state);
		pump.report_main_thread_sync("soft_body_get_state");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_state(p_body, p_state);
}

void PhysicsServer3DWrapMT::soft_body_set_transform(RID p_body, const Transform3D &p_transform) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_transform, p_body, p_transform);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_transform(p_body, p_transform);
	}
}

void PhysicsServer3DWrapMT::soft_body_set_ray_pickable(RID p_body, bool p_enable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_ray_pickable, p_body, p_enable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_ray_pickable(p_body, p_enable);
	}
}

void PhysicsServer3DWrapMT::soft_body_set_simulation_precision(RID p_body, int p_simulation_precision) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_simulation_precision, p_body, p_simulation_precision);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_simulation_precision(p_body, p_simulation_precision);
	}
}

int PhysicsServer3DWrapMT::soft_body_get_simulation_precision(RID p_body) const {
	if (pump.must_queue()) {
		int ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_simulation_precision, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_simulation_precision");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_simulation_precision(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_total_mass(RID p_body, real_t p_total_mass) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_total_mass, p_body, p_total_mass);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_total_mass(p_body, p_total_mass);
	}
}

real_t PhysicsServer3DWrapMT::soft_body_get_total_mass(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_total_mass, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_total_mass");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_total_mass(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_linear_stiffness(RID p_body, real_t p_stiffness) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_linear_stiffness, p_body, p_stiffness);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_linear_stiffness(p_body, p_stiffness);
	}
}

real_t PhysicsServer3DWrapMT::soft_body_get_linear_stiffness(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_linear_stiffness, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_linear_stiffness");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_linear_stiffness(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_shrinking_factor(RID p_body, real_t p_shrinking_factor) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_shrinking_factor, p_body, p_shrinking_factor);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_shrinking_factor(p_body, p_shrinking_factor);
	}
}

real_t PhysicsServer3DWrapMT::soft_body_get_shrinking_factor(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_shrinking_factor, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_shrinking_factor");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_shrinking_factor(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_pressure_coefficient(RID p_body, real_t p_pressure_coefficient) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_pressure_coefficient, p_body, p_pressure_coefficient);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_pressure_coefficient(p_body, p_pressure_coefficient);
	}
}

real_t PhysicsServer3DWrapMT::soft_body_get_pressure_coefficient(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_pressure_coefficient, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_pressure_coefficient");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_pressure_coefficient(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_damping_coefficient(RID p_body, real_t p_damping_coefficient) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_damping_coefficient, p_body, p_damping_coefficient);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_damping_coefficient(p_body, p_damping_coefficient);
	}
}

real_t PhysicsServer3DWrapMT::soft_body_get_damping_coefficient(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_damping_coefficient, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_damping_coefficient");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_damping_coefficient(p_body);
}

void PhysicsServer3DWrapMT::soft_body_set_drag_coefficient(RID p_body, real_t p_drag_coefficient) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_set_drag_coefficient, p_body, p_drag_coefficient);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_set_drag_coefficient(p_body, p_drag_coefficient);
	}
}

real_t PhysicsServer3DWrapMT::soft_body_get_drag_coefficient(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_drag_coefficient, &ret, p_body);
		pump.report_main_thread_sync("soft_body_get_drag_coefficient");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_drag_coefficient(p_body);
}

void PhysicsServer3DWrapMT::soft_body_move_point(RID p_body, int p_point_index, const Vector3 &p_global_position) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_move_point, p_body, p_point_index, p_global_position);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_move_point(p_body, p_point_index, p_global_position);
	}
}

Vector3 PhysicsServer3DWrapMT::soft_body_get_point_global_position(RID p_body, int p_point_index) const {
	if (pump.must_queue()) {
		Vector3 ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_get_point_global_position, &ret, p_body, p_point_index);
		pump.report_main_thread_sync("soft_body_get_point_global_position");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_get_point_global_position(p_body, p_point_index);
}

void PhysicsServer3DWrapMT::soft_body_apply_point_impulse(RID p_body, int p_point_index, const Vector3 &p_impulse) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_apply_point_impulse, p_body, p_point_index, p_impulse);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_apply_point_impulse(p_body, p_point_index, p_impulse);
	}
}

void PhysicsServer3DWrapMT::soft_body_apply_point_force(RID p_body, int p_point_index, const Vector3 &p_force) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_apply_point_force, p_body, p_point_index, p_force);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_apply_point_force(p_body, p_point_index, p_force);
	}
}

void PhysicsServer3DWrapMT::soft_body_apply_central_impulse(RID p_body, const Vector3 &p_impulse) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_apply_central_impulse, p_body, p_impulse);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_apply_central_impulse(p_body, p_impulse);
	}
}

void PhysicsServer3DWrapMT::soft_body_apply_central_force(RID p_body, const Vector3 &p_force) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_apply_central_force, p_body, p_force);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_apply_central_force(p_body, p_force);
	}
}

void PhysicsServer3DWrapMT::soft_body_remove_all_pinned_points(RID p_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_remove_all_pinned_points, p_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_remove_all_pinned_points(p_body);
	}
}

void PhysicsServer3DWrapMT::soft_body_pin_point(RID p_body, int p_point_index, bool p_pin) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::soft_body_pin_point, p_body, p_point_index, p_pin);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->soft_body_pin_point(p_body, p_point_index, p_pin);
	}
}

bool PhysicsServer3DWrapMT::soft_body_is_point_pinned(RID p_body, int p_point_index) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::soft_body_is_point_pinned, &ret, p_body, p_point_index);
		pump.report_main_thread_sync("soft_body_is_point_pinned");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->soft_body_is_point_pinned(p_body, p_point_index);
}

RID PhysicsServer3DWrapMT::joint_create() {
	return physics_server_3d->joint_create();
}

void PhysicsServer3DWrapMT::joint_clear(RID p_joint) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_clear, p_joint);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_clear(p_joint);
	}
}

PhysicsServer3D::JointType PhysicsServer3DWrapMT::joint_get_type(RID p_joint) const {
	if (pump.must_queue()) {
		JointType ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::joint_get_type, &ret, p_joint);
		pump.report_main_thread_sync("joint_get_type");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->joint_get_type(p_joint);
}

void PhysicsServer3DWrapMT::joint_set_solver_priority(RID p_joint, int p_priority) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_set_solver_priority, p_joint, p_priority);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_set_solver_priority(p_joint, p_priority);
	}
}

int PhysicsServer3DWrapMT::joint_get_solver_priority(RID p_joint) const {
	if (pump.must_queue()) {
		int ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::joint_get_solver_priority, &ret, p_joint);
		pump.report_main_thread_sync("joint_get_solver_priority");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->joint_get_solver_priority(p_joint);
}

void PhysicsServer3DWrapMT::joint_disable_collisions_between_bodies(RID p_joint, bool p_disable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_disable_collisions_between_bodies, p_joint, p_disable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_disable_collisions_between_bodies(p_joint, p_disable);
	}
}

bool PhysicsServer3DWrapMT::joint_is_disabled_collisions_between_bodies(RID p_joint) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::joint_is_disabled_collisions_between_bodies, &ret, p_joint);
		pump.report_main_thread_sync("joint_is_disabled_collisions_between_bodies");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->joint_is_disabled_collisions_between_bodies(p_joint);
}

void PhysicsServer3DWrapMT::joint_make_pin(RID p_joint, RID p_body_A, const Vector3 &p_local_A, RID p_body_B, const Vector3 &p_local_B) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_make_pin, p_joint, p_body_A, p_local_A, p_body_B, p_local_B);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_make_pin(p_joint, p_body_A, p_local_A, p_body_B, p_local_B);
	}
}

void PhysicsServer3DWrapMT::pin_joint_set_param(RID p_joint, PinJointParam p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::pin_joint_set_param, p_joint, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->pin_joint_set_param(p_joint, p_param, p_value);
	}
}

real_t PhysicsServer3DWrapMT::pin_joint_get_param(RID p_joint, PinJointParam p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::pin_joint_get_param, &ret, p_joint, p_param);
		pump.report_main_thread_sync("pin_joint_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->pin_joint_get_param(p_joint, p_param);
}

void PhysicsServer3DWrapMT::pin_joint_set_local_a(RID p_joint, const Vector3 &p_local_A) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::pin_joint_set_local_a, p_joint, p_local_A);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->pin_joint_set_local_a(p_joint, p_local_A);
	}
}

Vector3 PhysicsServer3DWrapMT::pin_joint_get_local_a(RID p_joint) const {
	if (pump.must_queue()) {
		Vector3 ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::pin_joint_get_local_a, &ret, p_joint);
		pump.report_main_thread_sync("pin_joint_get_local_a");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->pin_joint_get_local_a(p_joint);
}

void PhysicsServer3DWrapMT::pin_joint_set_local_b(RID p_joint, const Vector3 &p_local_B) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::pin_joint_set_local_b, p_joint, p_local_B);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->pin_joint_set_local_b(p_joint, p_local_B);
	}
}

Vector3 PhysicsServer3DWrapMT::pin_joint_get_local_b(RID p_joint) const {
	if (pump.must_queue()) {
		Vector3 ret;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::pin_joint_get_local_b, &ret, p_joint);
		pump.report_main_thread_sync("pin_joint_get_local_b");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->pin_joint_get_local_b(p_joint);
}

void PhysicsServer3DWrapMT::joint_make_hinge(RID p_joint, RID p_body_A, const Transform3D &p_hinge_A, RID p_body_B, const Transform3D &p_hinge_B) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_make_hinge, p_joint, p_body_A, p_hinge_A, p_body_B, p_hinge_B);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_make_hinge(p_joint, p_body_A, p_hinge_A, p_body_B, p_hinge_B);
	}
}

void PhysicsServer3DWrapMT::joint_make_hinge_simple(RID p_joint, RID p_body_A, const Vector3 &p_pivot_A, const Vector3 &p_axis_A, RID p_body_B, const Vector3 &p_pivot_B, const Vector3 &p_axis_B) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_make_hinge_simple, p_joint, p_body_A, p_pivot_A, p_axis_A, p_body_B, p_pivot_B, p_axis_B);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_make_hinge_simple(p_joint, p_body_A, p_pivot_A, p_axis_A, p_body_B, p_pivot_B, p_axis_B);
	}
}

void PhysicsServer3DWrapMT::hinge_joint_set_param(RID p_joint, HingeJointParam p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::hinge_joint_set_param, p_joint, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->hinge_joint_set_param(p_joint, p_param, p_value);
	}
}

real_t PhysicsServer3DWrapMT::hinge_joint_get_param(RID p_joint, HingeJointParam p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::hinge_joint_get_param, &ret, p_joint, p_param);
		pump.report_main_thread_sync("hinge_joint_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->hinge_joint_get_param(p_joint, p_param);
}

void PhysicsServer3DWrapMT::hinge_joint_set_flag(RID p_joint, HingeJointFlag p_flag, bool p_enabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::hinge_joint_set_flag, p_joint, p_flag, p_enabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->hinge_joint_set_flag(p_joint, p_flag, p_enabled);
	}
}

bool PhysicsServer3DWrapMT::hinge_joint_get_flag(RID p_joint, HingeJointFlag p_flag) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::hinge_joint_get_flag, &ret, p_joint, p_flag);
		pump.report_main_thread_sync("hinge_joint_get_flag");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->hinge_joint_get_flag(p_joint, p_flag);
}

void PhysicsServer3DWrapMT::joint_make_slider(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_make_slider, p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_make_slider(p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
	}
}

void PhysicsServer3DWrapMT::slider_joint_set_param(RID p_joint, SliderJointParam p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::slider_joint_set_param, p_joint, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->slider_joint_set_param(p_joint, p_param, p_value);
	}
}

real_t PhysicsServer3DWrapMT::slider_joint_get_param(RID p_joint, SliderJointParam p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::slider_joint_get_param, &ret, p_joint, p_param);
		pump.report_main_thread_sync("slider_joint_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->slider_joint_get_param(p_joint, p_param);
}

void PhysicsServer3DWrapMT::joint_make_cone_twist(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_make_cone_twist, p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_make_cone_twist(p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
	}
}

void PhysicsServer3DWrapMT::cone_twist_joint_set_param(RID p_joint, ConeTwistJointParam p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::cone_twist_joint_set_param, p_joint, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->cone_twist_joint_set_param(p_joint, p_param, p_value);
	}
}

real_t PhysicsServer3DWrapMT::cone_twist_joint_get_param(RID p_joint, ConeTwistJointParam p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::cone_twist_joint_get_param, &ret, p_joint, p_param);
		pump.report_main_thread_sync("cone_twist_joint_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->cone_twist_joint_get_param(p_joint, p_param);
}

void PhysicsServer3DWrapMT::joint_make_generic_6dof(RID p_joint, RID p_body_A, const Transform3D &p_local_ref_A, RID p_body_B, const Transform3D &p_local_ref_B) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::joint_make_generic_6dof, p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->joint_make_generic_6dof(p_joint, p_body_A, p_local_ref_A, p_body_B, p_local_ref_B);
	}
}

void PhysicsServer3DWrapMT::generic_6dof_joint_set_param(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisParam p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::generic_6dof_joint_set_param, p_joint, p_axis, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->generic_6dof_joint_set_param(p_joint, p_axis, p_param, p_value);
	}
}

real_t PhysicsServer3DWrapMT::generic_6dof_joint_get_param(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisParam p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::generic_6dof_joint_get_param, &ret, p_joint, p_axis, p_param);
		pump.report_main_thread_sync("generic_6dof_joint_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->generic_6dof_joint_get_param(p_joint, p_axis, p_param);
}

void PhysicsServer3DWrapMT::generic_6dof_joint_set_flag(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisFlag p_flag, bool p_enable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::generic_6dof_joint_set_flag, p_joint, p_axis, p_flag, p_enable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->generic_6dof_joint_set_flag(p_joint, p_axis, p_flag, p_enable);
	}
}

bool PhysicsServer3DWrapMT::generic_6dof_joint_get_flag(RID p_joint, Vector3::Axis p_axis, G6DOFJointAxisFlag p_flag) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_3d, &PhysicsServer3D::generic_6dof_joint_get_flag, &ret, p_joint, p_axis, p_flag);
		pump.report_main_thread_sync("generic_6dof_joint_get_flag");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_3d->generic_6dof_joint_get_flag(p_joint, p_axis, p_flag);
}

void PhysicsServer3DWrapMT::free_rid(RID p_rid) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::free_rid, p_rid);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->free_rid(p_rid);
	}
}

void PhysicsServer3DWrapMT::set_active(bool p_active) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_3d, &PhysicsServer3D::set_active, p_active);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_3d->set_active(p_active);
	}
}

bool PhysicsServer3DWrapMT::is_flushing_queries() const {
	return physics_server_3d->is_flushing_queries();
}

int PhysicsServer3DWrapMT::get_process_info(ProcessInfo p_process_info) {
	return physics_server_3d->get_process_info(p_process_info);
}

