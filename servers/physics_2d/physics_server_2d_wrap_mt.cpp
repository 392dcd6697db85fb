#include "servers/physics_2d/physics_server_2d_wrap_mt.h"

#include "core/object/callable_method_pointer.h"

/*************************************************************************/
/* Lifecycle and stepping                                                */
/*************************************************************************/

void PhysicsServer2DWrapMT::init() {
	if (pump.is_threaded()) {
		const int64_t tid = pump.start(callable_mp(this, &PhysicsServer2DWrapMT::_thread_loop), "Physics server 2D pump task");
		pump.command_queue.push_and_sync(physics_server_2d, &PhysicsServer2D::init);
		const int64_t server_task_id = pump.get_server_task_id();
		DEV_ASSERT(server_task_id == tid);
	} else {
		pump.start(Callable(), "");
		physics_server_2d->init();
	}
}

void PhysicsServer2DWrapMT::step(real_t p_step) {
	if (pump.is_threaded()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::step, p_step);
	} else {
		physics_server_2d->step(p_step);
	}
}

void PhysicsServer2DWrapMT::sync() {
	pump.begin_sync();
	physics_server_2d->sync();
}

void PhysicsServer2DWrapMT::flush_queries() {
	physics_server_2d->flush_queries();
}

void PhysicsServer2DWrapMT::end_sync() {
	physics_server_2d->end_sync();
	pump.end_sync();
}

void PhysicsServer2DWrapMT::finish() {
	if (pump.is_threaded()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::finish);
		pump.stop();
	} else {
		physics_server_2d->finish();
	}
}

PhysicsServer2DWrapMT::PhysicsServer2DWrapMT(PhysicsServer2D *p_contained, bool p_create_thread) :
		physics_server_2d(p_contained),
		pump(p_create_thread, "PhysicsServer2D") {
}

PhysicsServer2DWrapMT::~PhysicsServer2DWrapMT() {
	memdelete(physics_server_2d);
}

/*************************************************************************/
/* Forwarded operations                                                  */
/*************************************************************************/

RID PhysicsServer2DWrapMT::world_boundary_shape_create() {
	return physics_server_2d->world_boundary_shape_create();
}

RID PhysicsServer2DWrapMT::separation_ray_shape_create() {
	return physics_server_2d->separation_ray_shape_create();
}

RID PhysicsServer2DWrapMT::segment_shape_create() {
	return physics_server_2d->segment_shape_create();
}

RID PhysicsServer2DWrapMT::circle_shape_create() {
	return physics_server_2d->circle_shape_create();
}

RID PhysicsServer2DWrapMT::rectangle_shape_create() {
	return physics_server_2d->rectangle_shape_create();
}

RID PhysicsServer2DWrapMT::capsule_shape_create() {
	return physics_server_2d->capsule_shape_create();
}

RID PhysicsServer2DWrapMT::convex_polygon_shape_create() {
	return physics_server_2d->convex_polygon_shape_create();
}

RID PhysicsServer2DWrapMT::concave_polygon_shape_create() {
	return physics_server_2d->concave_polygon_shape_create();
}

void PhysicsServer2DWrapMT::shape_set_data(RID p_shape, const Variant &p_data) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::shape_set_data, p_shape, p_data);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->shape_set_data(p_shape, p_data);
	}
}

void PhysicsServer2DWrapMT::shape_set_custom_solver_bias(RID p_shape, real_t p_bias) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::shape_set_custom_solver_bias, p_shape, p_bias);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->shape_set_custom_solver_bias(p_shape, p_bias);
	}
}

PhysicsServer2D::ShapeType PhysicsServer2DWrapMT::shape_get_type(RID p_shape) const {
	if (pump.must_queue()) {
		ShapeType ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::shape_get_type, &ret, p_shape);
		pump.report_main_thread_sync("shape_get_type");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->shape_get_type(p_shape);
}

Variant PhysicsServer2DWrapMT::shape_get_data(RID p_shape) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::shape_get_data, &ret, p_shape);
		pump.report_main_thread_sync("shape_get_data");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->shape_get_data(p_shape);
}

real_t PhysicsServer2DWrapMT::shape_get_custom_solver_bias(RID p_shape) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::shape_get_custom_solver_bias, &ret, p_shape);
		pump.report_main_thread_sync("shape_get_custom_solver_bias");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->shape_get_custom_solver_bias(p_shape);
}

bool PhysicsServer2DWrapMT::shape_collide(RID p_shape_A, const Transform2D &p_xform_A, const Vector2 &p_motion_A, RID p_shape_B, const Transform2D &p_xform_B, const Vector2 &p_motion_B, Vector2 *p_results, int p_result_max, int &p_result_count) {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), false);
	return physics_server_2d->shape_collide(p_shape_A, p_xform_A, p_motion_A, p_shape_B, p_xform_B, p_motion_B, p_results, p_result_max, p_result_count);
}

RID PhysicsServer2DWrapMT::space_create() {
	return physics_server_2d->space_create();
}

void PhysicsServer2DWrapMT::space_set_active(RID p_space, bool p_active) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::space_set_active, p_space, p_active);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->space_set_active(p_space, p_active);
	}
}

bool PhysicsServer2DWrapMT::space_is_active(RID p_space) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::space_is_active, &ret, p_space);
		pump.report_main_thread_sync("space_is_active");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->space_is_active(p_space);
}

void PhysicsServer2DWrapMT::space_set_param(RID p_space, SpaceParameter p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::space_set_param, p_space, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->space_set_param(p_space, p_param, p_value);
	}
}

real_t PhysicsServer2DWrapMT::space_get_param(RID p_space, SpaceParameter p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::space_get_param, &ret, p_space, p_param);
		pump.report_main_thread_sync("space_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->space_get_param(p_space, p_param);
}

PhysicsDirectSpaceState2D *PhysicsServer2DWrapMT::space_get_direct_state(RID p_space) {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), nullptr);
	return physics_server_2d->space_get_direct_state(p_space);
}

void PhysicsServer2DWrapMT::space_set_debug_contacts(RID p_space, int p_max_contacts) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::space_set_debug_contacts, p_space, p_max_contacts);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->space_set_debug_contacts(p_space, p_max_contacts);
	}
}

Vector<Vector2> PhysicsServer2DWrapMT::space_get_contacts(RID p_space) const {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), Vector<Vector2>());
	return physics_server_2d->space_get_contacts(p_space);
}

int PhysicsServer2DWrapMT::space_get_contact_count(RID p_space) const {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), 0);
	return physics_server_2d->space_get_contact_count(p_space);
}

RID PhysicsServer2DWrapMT::area_create() {
	return physics_server_2d->area_create();
}

void PhysicsServer2DWrapMT::area_set_space(RID p_area, RID p_space) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_space, p_area, p_space);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_space(p_area, p_space);
	}
}

RID PhysicsServer2DWrapMT::area_get_space(RID p_area) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_space, &ret, p_area);
		pump.report_main_thread_sync("area_get_space");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_space(p_area);
}

void PhysicsServer2DWrapMT::area_add_shape(RID p_area, RID p_shape, const Transform2D &p_transform, bool p_disabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_add_shape, p_area, p_shape, p_transform, p_disabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_add_shape(p_area, p_shape, p_transform, p_disabled);
	}
}

void PhysicsServer2DWrapMT::area_set_shape(RID p_area, int p_shape_idx, RID p_shape) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_shape, p_area, p_shape_idx, p_shape);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_shape(p_area, p_shape_idx, p_shape);
	}
}

void PhysicsServer2DWrapMT::area_set_shape_transform(RID p_area, int p_shape_idx, const Transform2D &p_transform) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_shape_transform, p_area, p_shape_idx, p_transform);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_shape_transform(p_area, p_shape_idx, p_transform);
	}
}

int PhysicsServer2DWrapMT::area_get_shape_count(RID p_area) const {
	if (pump.must_queue()) {
		int ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_shape_count, &ret, p_area);
		pump.report_main_thread_sync("area_get_shape_count");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_shape_count(p_area);
}

RID PhysicsServer2DWrapMT::area_get_shape(RID p_area, int p_shape_idx) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_shape, &ret, p_area, p_shape_idx);
		pump.report_main_thread_sync("area_get_shape");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_shape(p_area, p_shape_idx);
}

Transform2D PhysicsServer2DWrapMT::area_get_shape_transform(RID p_area, int p_shape_idx) const {
	if (pump.must_queue()) {
		Transform2D ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_shape_transform, &ret, p_area, p_shape_idx);
		pump.report_main_thread_sync("area_get_shape_transform");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_shape_transform(p_area, p_shape_idx);
}

void PhysicsServer2DWrapMT::area_remove_shape(RID p_area, int p_shape_idx) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_remove_shape, p_area, p_shape_idx);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_remove_shape(p_area, p_shape_idx);
	}
}

void PhysicsServer2DWrapMT::area_clear_shapes(RID p_area) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_clear_shapes, p_area);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_clear_shapes(p_area);
	}
}

void PhysicsServer2DWrapMT::area_set_shape_disabled(RID p_area, int p_shape_idx, bool p_disabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_shape_disabled, p_area, p_shape_idx, p_disabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_shape_disabled(p_area, p_shape_idx, p_disabled);
	}
}

void PhysicsServer2DWrapMT::area_attach_object_instance_id(RID p_area, ObjectID p_id) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_attach_object_instance_id, p_area, p_id);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_attach_object_instance_id(p_area, p_id);
	}
}

ObjectID PhysicsServer2DWrapMT::area_get_object_instance_id(RID p_area) const {
	if (pump.must_queue()) {
		ObjectID ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_object_instance_id, &ret, p_area);
		pump.report_main_thread_sync("area_get_object_instance_id");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_object_instance_id(p_area);
}

void PhysicsServer2DWrapMT::area_attach_canvas_instance_id(RID p_area, ObjectID p_id) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_attach_canvas_instance_id, p_area, p_id);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_attach_canvas_instance_id(p_area, p_id);
	}
}

ObjectID PhysicsServer2DWrapMT::area_get_canvas_instance_id(RID p_area) const {
	if (pump.must_queue()) {
		ObjectID ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_canvas_instance_id, &ret, p_area);
		pump.report_main_thread_sync("area_get_canvas_instance_id");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_canvas_instance_id(p_area);
}

void PhysicsServer2DWrapMT::area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_param, p_area, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_param(p_area, p_param, p_value);
	}
}

void PhysicsServer2DWrapMT::area_set_transform(RID p_area, const Transform2D &p_transform) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_transform, p_area, p_transform);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_transform(p_area, p_transform);
	}
}

Variant PhysicsServer2DWrapMT::area_get_param(RID p_area, AreaParameter p_param) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_param, &ret, p_area, p_param);
		pump.report_main_thread_sync("area_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_param(p_area, p_param);
}

Transform2D PhysicsServer2DWrapMT::area_get_transform(RID p_area) const {
	if (pump.must_queue()) {
		Transform2D ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_transform, &ret, p_area);
		pump.report_main_thread_sync("area_get_transform");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_transform(p_area);
}

void PhysicsServer2DWrapMT::area_set_collision_layer(RID p_area, uint32_t p_layer) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_collision_layer, p_area, p_layer);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_collision_layer(p_area, p_layer);
	}
}

uint32_t PhysicsServer2DWrapMT::area_get_collision_layer(RID p_area) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_collision_layer, &ret, p_area);
		pump.report_main_thread_sync("area_get_collision_layer");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_collision_layer(p_area);
}

void PhysicsServer2DWrapMT::area_set_collision_mask(RID p_area, uint32_t p_mask) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_collision_mask, p_area, p_mask);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_collision_mask(p_area, p_mask);
	}
}

uint32_t PhysicsServer2DWrapMT::area_get_collision_mask(RID p_area) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::area_get_collision_mask, &ret, p_area);
		pump.report_main_thread_sync("area_get_collision_mask");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->area_get_collision_mask(p_area);
}

void PhysicsServer2DWrapMT::area_set_monitorable(RID p_area, bool p_monitorable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_monitorable, p_area, p_monitorable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_monitorable(p_area, p_monitorable);
	}
}

void PhysicsServer2DWrapMT::area_set_pickable(RID p_area, bool p_pickable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_pickable, p_area, p_pickable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_pickable(p_area, p_pickable);
	}
}

void PhysicsServer2DWrapMT::area_set_monitor_callback(RID p_area, const Callable &p_callback) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_monitor_callback, p_area, p_callback);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_monitor_callback(p_area, p_callback);
	}
}

void PhysicsServer2DWrapMT::area_set_area_monitor_callback(RID p_area, const Callable &p_callback) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::area_set_area_monitor_callback, p_area, p_callback);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->area_set_area_monitor_callback(p_area, p_callback);
	}
}

RID PhysicsServer2DWrapMT::body_create() {
	return physics_server_2d->body_create();
}

void PhysicsServer2DWrapMT::body_set_space(RID p_body, RID p_space) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_space, p_body, p_space);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_space(p_body, p_space);
	}
}

RID PhysicsServer2DWrapMT::body_get_space(RID p_body) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_space, &ret, p_body);
		pump.report_main_thread_sync("body_get_space");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_space(p_body);
}

void PhysicsServer2DWrapMT::body_set_mode(RID p_body, BodyMode p_mode) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_mode, p_body, p_mode);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_mode(p_body, p_mode);
	}
}

PhysicsServer2D::BodyMode PhysicsServer2DWrapMT::body_get_mode(RID p_body) const {
	if (pump.must_queue()) {
		BodyMode ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_mode, &ret, p_body);
		pump.report_main_thread_sync("body_get_mode");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_mode(p_body);
}

void PhysicsServer2DWrapMT::body_add_shape(RID p_body, RID p_shape, const Transform2D &p_transform, bool p_disabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_add_shape, p_body, p_shape, p_transform, p_disabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_add_shape(p_body, p_shape, p_transform, p_disabled);
	}
}

void PhysicsServer2DWrapMT::body_set_shape(RID p_body, int p_shape_idx, RID p_shape) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_shape, p_body, p_shape_idx, p_shape);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_shape(p_body, p_shape_idx, p_shape);
	}
}

void PhysicsServer2DWrapMT::body_set_shape_transform(RID p_body, int p_shape_idx, const Transform2D &p_transform) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_shape_transform, p_body, p_shape_idx, p_transform);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_shape_transform(p_body, p_shape_idx, p_transform);
	}
}

int PhysicsServer2DWrapMT::body_get_shape_count(RID p_body) const {
	if (pump.must_queue()) {
		int ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_shape_count, &ret, p_body);
		pump.report_main_thread_sync("body_get_shape_count");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_shape_count(p_body);
}

RID PhysicsServer2DWrapMT::body_get_shape(RID p_body, int p_shape_idx) const {
	if (pump.must_queue()) {
		RID ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_shape, &ret, p_body, p_shape_idx);
		pump.report_main_thread_sync("body_get_shape");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_shape(p_body, p_shape_idx);
}

Transform2D PhysicsServer2DWrapMT::body_get_shape_transform(RID p_body, int p_shape_idx) const {
	if (pump.must_queue()) {
		Transform2D ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_shape_transform, &ret, p_body, p_shape_idx);
		pump.report_main_thread_sync("body_get_shape_transform");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_shape_transform(p_body, p_shape_idx);
}

void PhysicsServer2DWrapMT::body_set_shape_disabled(RID p_body, int p_shape_idx, bool p_disabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_shape_disabled, p_body, p_shape_idx, p_disabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_shape_disabled(p_body, p_shape_idx, p_disabled);
	}
}

void PhysicsServer2DWrapMT::body_set_shape_as_one_way_collision(RID p_body, int p_shape_idx, bool p_enable, real_t p_margin) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_shape_as_one_way_collision, p_body, p_shape_idx, p_enable, p_margin);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_shape_as_one_way_collision(p_body, p_shape_idx, p_enable, p_margin);
	}
}

void PhysicsServer2DWrapMT::body_remove_shape(RID p_body, int p_shape_idx) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_remove_shape, p_body, p_shape_idx);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_remove_shape(p_body, p_shape_idx);
	}
}

void PhysicsServer2DWrapMT::body_clear_shapes(RID p_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_clear_shapes, p_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_clear_shapes(p_body);
	}
}

void PhysicsServer2DWrapMT::body_attach_object_instance_id(RID p_body, ObjectID p_id) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_attach_object_instance_id, p_body, p_id);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_attach_object_instance_id(p_body, p_id);
	}
}

ObjectID PhysicsServer2DWrapMT::body_get_object_instance_id(RID p_body) const {
	if (pump.must_queue()) {
		ObjectID ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_object_instance_id, &ret, p_body);
		pump.report_main_thread_sync("body_get_object_instance_id");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_object_instance_id(p_body);
}

void PhysicsServer2DWrapMT::body_attach_canvas_instance_id(RID p_body, ObjectID p_id) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_attach_canvas_instance_id, p_body, p_id);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_attach_canvas_instance_id(p_body, p_id);
	}
}

ObjectID PhysicsServer2DWrapMT::body_get_canvas_instance_id(RID p_body) const {
	if (pump.must_queue()) {
		ObjectID ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_canvas_instance_id, &ret, p_body);
		pump.report_main_thread_sync("body_get_canvas_instance_id");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_canvas_instance_id(p_body);
}

void PhysicsServer2DWrapMT::body_set_continuous_collision_detection_mode(RID p_body, CCDMode p_mode) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_continuous_collision_detection_mode, p_body, p_mode);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_continuous_collision_detection_mode(p_body, p_mode);
	}
}

PhysicsServer2D::CCDMode PhysicsServer2DWrapMT::body_get_continuous_collision_detection_mode(RID p_body) const {
	if (pump.must_queue()) {
		CCDMode ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_continuous_collision_detection_mode, &ret, p_body);
		pump.report_main_thread_sync("body_get_continuous_collision_detection_mode");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_continuous_collision_detection_mode(p_body);
}

void PhysicsServer2DWrapMT::body_set_collision_layer(RID p_body, uint32_t p_layer) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_collision_layer, p_body, p_layer);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_collision_layer(p_body, p_layer);
	}
}

uint32_t PhysicsServer2DWrapMT::body_get_collision_layer(RID p_body) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_collision_layer, &ret, p_body);
		pump.report_main_thread_sync("body_get_collision_layer");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_collision_layer(p_body);
}

void PhysicsServer2DWrapMT::body_set_collision_mask(RID p_body, uint32_t p_mask) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_collision_mask, p_body, p_mask);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_collision_mask(p_body, p_mask);
	}
}

uint32_t PhysicsServer2DWrapMT::body_get_collision_mask(RID p_body) const {
	if (pump.must_queue()) {
		uint32_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_collision_mask, &ret, p_body);
		pump.report_main_thread_sync("body_get_collision_mask");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_collision_mask(p_body);
}

void PhysicsServer2DWrapMT::body_set_collision_priority(RID p_body, real_t p_priority) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_collision_priority, p_body, p_priority);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_collision_priority(p_body, p_priority);
	}
}

real_t PhysicsServer2DWrapMT::body_get_collision_priority(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_collision_priority, &ret, p_body);
		pump.report_main_thread_sync("body_get_collision_priority");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_collision_priority(p_body);
}

void PhysicsServer2DWrapMT::body_set_param(RID p_body, BodyParameter p_param, const Variant &p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_param, p_body, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_param(p_body, p_param, p_value);
	}
}

Variant PhysicsServer2DWrapMT::body_get_param(RID p_body, BodyParameter p_param) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_param, &ret, p_body, p_param);
		pump.report_main_thread_sync("body_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_param(p_body, p_param);
}

void PhysicsServer2DWrapMT::body_reset_mass_properties(RID p_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_reset_mass_properties, p_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_reset_mass_properties(p_body);
	}
}

void PhysicsServer2DWrapMT::body_set_state(RID p_body, BodyState p_state, const Variant &p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_state, p_body, p_state, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_state(p_body, p_state, p_value);
	}
}

Variant PhysicsServer2DWrapMT::body_get_state(RID p_body, BodyState p_state) const {
	if (pump.must_queue()) {
		Variant ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_state, &ret, p_body, p_state);
		pump.report_main_thread_sync("body_get_state");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_state(p_body, p_state);
}

void PhysicsServer2DWrapMT::body_apply_central_impulse(RID p_body, const Vector2 &p_impulse) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_apply_central_impulse, p_body, p_impulse);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_apply_central_impulse(p_body, p_impulse);
	}
}

void PhysicsServer2DWrapMT::body_apply_torque_impulse(RID p_body, real_t p_impulse) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_apply_torque_impulse, p_body, p_impulse);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_apply_torque_impulse(p_body, p_impulse);
	}
}

void PhysicsServer2DWrapMT::body_apply_impulse(RID p_body, const Vector2 &p_impulse, const Vector2 &p_position) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_apply_impulse, p_body, p_impulse, p_position);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_apply_impulse(p_body, p_impulse, p_position);
	}
}

void PhysicsServer2DWrapMT::body_apply_central_force(RID p_body, const Vector2 &p_force) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_apply_central_force, p_body, p_force);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_apply_central_force(p_body, p_force);
	}
}

void PhysicsServer2DWrapMT::body_apply_force(RID p_body, const Vector2 &p_force, const Vector2 &p_position) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_apply_force, p_body, p_force, p_position);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_apply_force(p_body, p_force, p_position);
	}
}

void PhysicsServer2DWrapMT::body_apply_torque(RID p_body, real_t p_torque) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_apply_torque, p_body, p_torque);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_apply_torque(p_body, p_torque);
	}
}

void PhysicsServer2DWrapMT::body_add_constant_central_force(RID p_body, const Vector2 &p_force) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_add_constant_central_force, p_body, p_force);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_add_constant_central_force(p_body, p_force);
	}
}

void PhysicsServer2DWrapMT::body_add_constant_force(RID p_body, const Vector2 &p_force, const Vector2 &p_position) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_add_constant_force, p_body, p_force, p_position);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_add_constant_force(p_body, p_force, p_position);
	}
}

void PhysicsServer2DWrapMT::body_add_constant_torque(RID p_body, real_t p_torque) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_add_constant_torque, p_body, p_torque);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_add_constant_torque(p_body, p_torque);
	}
}

void PhysicsServer2DWrapMT::body_set_constant_force(RID p_body, const Vector2 &p_force) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_constant_force, p_body, p_force);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_constant_force(p_body, p_force);
	}
}

Vector2 PhysicsServer2DWrapMT::body_get_constant_force(RID p_body) const {
	if (pump.must_queue()) {
		Vector2 ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_constant_force, &ret, p_body);
		pump.report_main_thread_sync("body_get_constant_force");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_constant_force(p_body);
}

void PhysicsServer2DWrapMT::body_set_constant_torque(RID p_body, real_t p_torque) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_constant_torque, p_body, p_torque);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_constant_torque(p_body, p_torque);
	}
}

real_t PhysicsServer2DWrapMT::body_get_constant_torque(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_constant_torque, &ret, p_body);
		pump.report_main_thread_sync("body_get_constant_torque");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_constant_torque(p_body);
}

void PhysicsServer2DWrapMT::body_set_axis_velocity(RID p_body, const Vector2 &p_axis_velocity) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_axis_velocity, p_body, p_axis_velocity);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_axis_velocity(p_body, p_axis_velocity);
	}
}

void PhysicsServer2DWrapMT::body_add_collision_exception(RID p_body, RID p_excepted_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_add_collision_exception, p_body, p_excepted_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_add_collision_exception(p_body, p_excepted_body);
	}
}

void PhysicsServer2DWrapMT::body_remove_collision_exception(RID p_body, RID p_excepted_body) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_remove_collision_exception, p_body, p_excepted_body);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_remove_collision_exception(p_body, p_excepted_body);
	}
}

void PhysicsServer2DWrapMT::body_get_collision_exceptions(RID p_body, List<RID> *p_exceptions) {
	if (pump.must_queue()) {
		pump.command_queue.push_and_sync(physics_server_2d, &PhysicsServer2D::body_get_collision_exceptions, p_body, p_exceptions);
		pump.report_main_thread_sync("body_get_collision_exceptions");
		return;
	}
	pump.command_queue.flush_if_pending();
	physics_server_2d->body_get_collision_exceptions(p_body, p_exceptions);
}

void PhysicsServer2DWrapMT::body_set_max_contacts_reported(RID p_body, int p_amount) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_max_contacts_reported, p_body, p_amount);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_max_contacts_reported(p_body, p_amount);
	}
}

int PhysicsServer2DWrapMT::body_get_max_contacts_reported(RID p_body) const {
	if (pump.must_queue()) {
		int ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_max_contacts_reported, &ret, p_body);
		pump.report_main_thread_sync("body_get_max_contacts_reported");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_max_contacts_reported(p_body);
}

void PhysicsServer2DWrapMT::body_set_contacts_reported_depth_threshold(RID p_body, real_t p_threshold) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_contacts_reported_depth_threshold, p_body, p_threshold);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_contacts_reported_depth_threshold(p_body, p_threshold);
	}
}

real_t PhysicsServer2DWrapMT::body_get_contacts_reported_depth_threshold(RID p_body) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_get_contacts_reported_depth_threshold, &ret, p_body);
		pump.report_main_thread_sync("body_get_contacts_reported_depth_threshold");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_get_contacts_reported_depth_threshold(p_body);
}

void PhysicsServer2DWrapMT::body_set_omit_force_integration(RID p_body, bool p_enable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_omit_force_integration, p_body, p_enable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_omit_force_integration(p_body, p_enable);
	}
}

bool PhysicsServer2DWrapMT::body_is_omitting_force_integration(RID p_body) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::body_is_omitting_force_integration, &ret, p_body);
		pump.report_main_thread_sync("body_is_omitting_force_integration");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->body_is_omitting_force_integration(p_body);
}

void PhysicsServer2DWrapMT::body_set_state_sync_callback(RID p_body, const Callable &p_callable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_state_sync_callback, p_body, p_callable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_state_sync_callback(p_body, p_callable);
	}
}

void PhysicsServer2DWrapMT::body_set_force_integration_callback(RID p_body, const Callable &p_callable, const Variant &p_userdata) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_force_integration_callback, p_body, p_callable, p_userdata);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_force_integration_callback(p_body, p_callable, p_userdata);
	}
}

bool PhysicsServer2DWrapMT::body_collide_shape(RID p_body, int p_body_shape, RID p_shape, const Transform2D &p_shape_xform, const Vector2 &p_motion, Vector2 *p_results, int p_result_max, int &p_result_count) {
	return physics_server_2d->body_collide_shape(p_body, p_body_shape, p_shape, p_shape_xform, p_motion, p_results, p_result_max, p_result_count);
}

void PhysicsServer2DWrapMT::body_set_pickable(RID p_body, bool p_pickable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::body_set_pickable, p_body, p_pickable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->body_set_pickable(p_body, p_pickable);
	}
}

PhysicsDirectBodyState2D *PhysicsServer2DWrapMT::body_get_direct_state(RID p_body) {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), nullptr);
	return physics_server_2d->body_get_direct_state(p_body);
}

bool PhysicsServer2DWrapMT::body_test_motion(RID p_body, const MotionParameters &p_parameters, MotionResult *p_result) {
	ERR_FAIL_COND_V(!Thread::is_main_thread(), false);
	return physics_server_2d->body_test_motion(p_body, p_parameters, p_result);
}

RID PhysicsServer2DWrapMT::joint_create() {
	return physics_server_2d->joint_create();
}

void PhysicsServer2DWrapMT::joint_clear(RID p_joint) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::joint_clear, p_joint);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->joint_clear(p_joint);
	}
}

void PhysicsServer2DWrapMT::joint_set_param(RID p_joint, JointParam p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::joint_set_param, p_joint, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->joint_set_param(p_joint, p_param, p_value);
	}
}

real_t PhysicsServer2DWrapMT::joint_get_param(RID p_joint, JointParam p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::joint_get_param, &ret, p_joint, p_param);
		pump.report_main_thread_sync("joint_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->joint_get_param(p_joint, p_param);
}

void PhysicsServer2DWrapMT::joint_disable_collisions_between_bodies(RID p_joint, bool p_disable) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::joint_disable_collisions_between_bodies, p_joint, p_disable);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->joint_disable_collisions_between_bodies(p_joint, p_disable);
	}
}

bool PhysicsServer2DWrapMT::joint_is_disabled_collisions_between_bodies(RID p_joint) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::joint_is_disabled_collisions_between_bodies, &ret, p_joint);
		pump.report_main_thread_sync("joint_is_disabled_collisions_between_bodies");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->joint_is_disabled_collisions_between_bodies(p_joint);
}

void PhysicsServer2DWrapMT::joint_make_pin(RID p_joint, const Vector2 &p_anchor, RID p_body_a, RID p_body_b) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::joint_make_pin, p_joint, p_anchor, p_body_a, p_body_b);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->joint_make_pin(p_joint, p_anchor, p_body_a, p_body_b);
	}
}

void PhysicsServer2DWrapMT::joint_make_groove(RID p_joint, const Vector2 &p_groove1_a, const Vector2 &p_groove2_a, const Vector2 &p_anchor_b, RID p_body_a, RID p_body_b) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::joint_make_groove, p_joint, p_groove1_a, p_groove2_a, p_anchor_b, p_body_a, p_body_b);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->joint_make_groove(p_joint, p_groove1_a, p_groove2_a, p_anchor_b, p_body_a, p_body_b);
	}
}

void PhysicsServer2DWrapMT::joint_make_damped_spring(RID p_joint, const Vector2 &p_anchor_a, const Vector2 &p_anchor_b, RID p_body_a, RID p_body_b) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::joint_make_damped_spring, p_joint, p_anchor_a, p_anchor_b, p_body_a, p_body_b);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->joint_make_damped_spring(p_joint, p_anchor_a, p_anchor_b, p_body_a, p_body_b);
	}
}

void PhysicsServer2DWrapMT::pin_joint_set_param(RID p_joint, PinJointParam p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::pin_joint_set_param, p_joint, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->pin_joint_set_param(p_joint, p_param, p_value);
	}
}

real_t PhysicsServer2DWrapMT::pin_joint_get_param(RID p_joint, PinJointParam p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::pin_joint_get_param, &ret, p_joint, p_param);
		pump.report_main_thread_sync("pin_joint_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->pin_joint_get_param(p_joint, p_param);
}

void PhysicsServer2DWrapMT::pin_joint_set_flag(RID p_joint, PinJointFlag p_flag, bool p_enabled) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::pin_joint_set_flag, p_joint, p_flag, p_enabled);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->pin_joint_set_flag(p_joint, p_flag, p_enabled);
	}
}

bool PhysicsServer2DWrapMT::pin_joint_get_flag(RID p_joint, PinJointFlag p_flag) const {
	if (pump.must_queue()) {
		bool ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::pin_joint_get_flag, &ret, p_joint, p_flag);
		pump.report_main_thread_sync("pin_joint_get_flag");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->pin_joint_get_flag(p_joint, p_flag);
}

void PhysicsServer2DWrapMT::damped_spring_joint_set_param(RID p_joint, DampedSpringParam p_param, real_t p_value) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::damped_spring_joint_set_param, p_joint, p_param, p_value);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->damped_spring_joint_set_param(p_joint, p_param, p_value);
	}
}

real_t PhysicsServer2DWrapMT::damped_spring_joint_get_param(RID p_joint, DampedSpringParam p_param) const {
	if (pump.must_queue()) {
		real_t ret = 0;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::damped_spring_joint_get_param, &ret, p_joint, p_param);
		pump.report_main_thread_sync("damped_spring_joint_get_param");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->damped_spring_joint_get_param(p_joint, p_param);
}

PhysicsServer2D::JointType PhysicsServer2DWrapMT::joint_get_type(RID p_joint) const {
	if (pump.must_queue()) {
		JointType ret;
		pump.command_queue.push_and_ret(physics_server_2d, &PhysicsServer2D::joint_get_type, &ret, p_joint);
		pump.report_main_thread_sync("joint_get_type");
		return ret;
	}
	pump.command_queue.flush_if_pending();
	return physics_server_2d->joint_get_type(p_joint);
}

void PhysicsServer2DWrapMT::free_rid(RID p_rid) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::free_rid, p_rid);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->free_rid(p_rid);
	}
}

void PhysicsServer2DWrapMT::set_active(bool p_active) {
	if (!pump.is_server_thread()) {
		pump.command_queue.push(physics_server_2d, &PhysicsServer2D::set_active, p_active);
	} else {
		pump.command_queue.flush_if_pending();
		physics_server_2d->set_active(p_active);
	}
}

bool PhysicsServer2DWrapMT::is_flushing_queries() const {
	return physics_server_2d->is_flushing_queries();
}

int PhysicsServer2DWrapMT::get_process_info(ProcessInfo p_process_info) {
	return physics_server_2d->get_process_info(p_process_info);
}

