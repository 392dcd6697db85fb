#include "servers/physics_2d/physics_server_2d_extension.h"

/*************************************************************************/
/* PhysicsDirectBodyState2DExtension                                     */
/*************************************************************************/

void PhysicsDirectBodyState2DExtension::_bind_methods() {
	GDVIRTUAL_BIND(_get_total_gravity);
	GDVIRTUAL_BIND(_get_total_linear_damp);
	GDVIRTUAL_BIND(_get_total_angular_damp);
	GDVIRTUAL_BIND(_get_center_of_mass);
	GDVIRTUAL_BIND(_get_center_of_mass_local);
	GDVIRTUAL_BIND(_get_inverse_mass);
	GDVIRTUAL_BIND(_get_inverse_inertia);
	GDVIRTUAL_BIND(_set_linear_velocity, "velocity");
	GDVIRTUAL_BIND(_get_linear_velocity);
	GDVIRTUAL_BIND(_set_angular_velocity, "velocity");
	GDVIRTUAL_BIND(_get_angular_velocity);
	GDVIRTUAL_BIND(_set_transform, "transform");
	GDVIRTUAL_BIND(_get_transform);
	GDVIRTUAL_BIND(_get_velocity_at_local_position, "local_position");
	GDVIRTUAL_BIND(_apply_central_impulse, "impulse");
	GDVIRTUAL_BIND(_apply_impulse, "impulse", "position");
	GDVIRTUAL_BIND(_apply_torque_impulse, "impulse");
	GDVIRTUAL_BIND(_apply_central_force, "force");
	GDVIRTUAL_BIND(_apply_force, "force", "position");
	GDVIRTUAL_BIND(_apply_torque, "torque");
	GDVIRTUAL_BIND(_add_constant_central_force, "force");
	GDVIRTUAL_BIND(_add_constant_force, "force", "position");
	GDVIRTUAL_BIND(_add_constant_torque, "torque");
	GDVIRTUAL_BIND(_set_constant_force, "force");
	GDVIRTUAL_BIND(_get_constant_force);
	GDVIRTUAL_BIND(_set_constant_torque, "torque");
	GDVIRTUAL_BIND(_get_constant_torque);
	GDVIRTUAL_BIND(_set_sleep_state, "enabled");
	GDVIRTUAL_BIND(_is_sleeping);
	GDVIRTUAL_BIND(_set_collision_layer, "layer");
	GDVIRTUAL_BIND(_get_collision_layer);
	GDVIRTUAL_BIND(_set_collision_mask, "mask");
	GDVIRTUAL_BIND(_get_collision_mask);
	GDVIRTUAL_BIND(_get_contact_count);
	GDVIRTUAL_BIND(_get_contact_local_position, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_local_normal, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_local_shape, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_local_velocity_at_position, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_collider, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_collider_position, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_collider_id, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_collider_object, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_collider_shape, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_collider_velocity_at_position, "contact_idx");
	GDVIRTUAL_BIND(_get_contact_impulse, "contact_idx");
	GDVIRTUAL_BIND(_get_step);
	GDVIRTUAL_BIND(_integrate_forces);
	GDVIRTUAL_BIND(_get_space_state);
}

Vector2 PhysicsDirectBodyState2DExtension::get_total_gravity() const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_total_gravity, ret);
	return ret;
}

real_t PhysicsDirectBodyState2DExtension::get_total_linear_damp() const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_get_total_linear_damp, ret);
	return ret;
}

real_t PhysicsDirectBodyState2DExtension::get_total_angular_damp() const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_get_total_angular_damp, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_center_of_mass() const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_center_of_mass, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_center_of_mass_local() const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_center_of_mass_local, ret);
	return ret;
}

real_t PhysicsDirectBodyState2DExtension::get_inverse_mass() const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_get_inverse_mass, ret);
	return ret;
}

real_t PhysicsDirectBodyState2DExtension::get_inverse_inertia() const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_get_inverse_inertia, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::set_linear_velocity(const Vector2 &p_velocity) {
	GDVIRTUAL_CALL(_set_linear_velocity, p_velocity);
}

Vector2 PhysicsDirectBodyState2DExtension::get_linear_velocity() const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_linear_velocity, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::set_angular_velocity(real_t p_velocity) {
	GDVIRTUAL_CALL(_set_angular_velocity, p_velocity);
}

real_t PhysicsDirectBodyState2DExtension::get_angular_velocity() const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_get_angular_velocity, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::set_transform(const Transform2D &p_transform) {
	GDVIRTUAL_CALL(_set_transform, p_transform);
}

Transform2D PhysicsDirectBodyState2DExtension::get_transform() const {
	Transform2D ret;
	GDVIRTUAL_CALL(_get_transform, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_velocity_at_local_position(const Vector2 &p_local_position) const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_velocity_at_local_position, p_local_position, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::apply_central_impulse(const Vector2 &p_impulse) {
	GDVIRTUAL_CALL(_apply_central_impulse, p_impulse);
}

void PhysicsDirectBodyState2DExtension::apply_impulse(const Vector2 &p_impulse, const Vector2 &p_position) {
	GDVIRTUAL_CALL(_apply_impulse, p_impulse, p_position);
}

void PhysicsDirectBodyState2DExtension::apply_torque_impulse(real_t p_impulse) {
	GDVIRTUAL_CALL(_apply_torque_impulse, p_impulse);
}

void PhysicsDirectBodyState2DExtension::apply_central_force(const Vector2 &p_force) {
	GDVIRTUAL_CALL(_apply_central_force, p_force);
}

void PhysicsDirectBodyState2DExtension::apply_force(const Vector2 &p_force, const Vector2 &p_position) {
	GDVIRTUAL_CALL(_apply_force, p_force, p_position);
}

void PhysicsDirectBodyState2DExtension::apply_torque(real_t p_torque) {
	GDVIRTUAL_CALL(_apply_torque, p_torque);
}

void PhysicsDirectBodyState2DExtension::add_constant_central_force(const Vector2 &p_force) {
	GDVIRTUAL_CALL(_add_constant_central_force, p_force);
}

void PhysicsDirectBodyState2DExtension::add_constant_force(const Vector2 &p_force, const Vector2 &p_position) {
	GDVIRTUAL_CALL(_add_constant_force, p_force, p_position);
}

void PhysicsDirectBodyState2DExtension::add_constant_torque(real_t p_torque) {
	GDVIRTUAL_CALL(_add_constant_torque, p_torque);
}

void PhysicsDirectBodyState2DExtension::set_constant_force(const Vector2 &p_force) {
	GDVIRTUAL_CALL(_set_constant_force, p_force);
}

Vector2 PhysicsDirectBodyState2DExtension::get_constant_force() const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_constant_force, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::set_constant_torque(real_t p_torque) {
	GDVIRTUAL_CALL(_set_constant_torque, p_torque);
}

real_t PhysicsDirectBodyState2DExtension::get_constant_torque() const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_get_constant_torque, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::set_sleep_state(bool p_enabled) {
	GDVIRTUAL_CALL(_set_sleep_state, p_enabled);
}

bool PhysicsDirectBodyState2DExtension::is_sleeping() const {
	bool ret = false;
	GDVIRTUAL_CALL(_is_sleeping, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::set_collision_layer(uint32_t p_layer) {
	GDVIRTUAL_CALL(_set_collision_layer, p_layer);
}

uint32_t PhysicsDirectBodyState2DExtension::get_collision_layer() const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_get_collision_layer, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::set_collision_mask(uint32_t p_mask) {
	GDVIRTUAL_CALL(_set_collision_mask, p_mask);
}

uint32_t PhysicsDirectBodyState2DExtension::get_collision_mask() const {
	uint32_t ret = 0;
	GDVIRTUAL_CALL(_get_collision_mask, ret);
	return ret;
}

int PhysicsDirectBodyState2DExtension::get_contact_count() const {
	int ret = 0;
	GDVIRTUAL_CALL(_get_contact_count, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_contact_local_position(int p_contact_idx) const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_contact_local_position, p_contact_idx, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_contact_local_normal(int p_contact_idx) const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_contact_local_normal, p_contact_idx, ret);
	return ret;
}

int PhysicsDirectBodyState2DExtension::get_contact_local_shape(int p_contact_idx) const {
	int ret = 0;
	GDVIRTUAL_CALL(_get_contact_local_shape, p_contact_idx, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_contact_local_velocity_at_position(int p_contact_idx) const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_contact_local_velocity_at_position, p_contact_idx, ret);
	return ret;
}

RID PhysicsDirectBodyState2DExtension::get_contact_collider(int p_contact_idx) const {
	RID ret;
	GDVIRTUAL_CALL(_get_contact_collider, p_contact_idx, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_contact_collider_position(int p_contact_idx) const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_contact_collider_position, p_contact_idx, ret);
	return ret;
}

ObjectID PhysicsDirectBodyState2DExtension::get_contact_collider_id(int p_contact_idx) const {
	ObjectID ret;
	GDVIRTUAL_CALL(_get_contact_collider_id, p_contact_idx, ret);
	return ret;
}

Object *PhysicsDirectBodyState2DExtension::get_contact_collider_object(int p_contact_idx) const {
	Object * ret = nullptr;
	GDVIRTUAL_CALL(_get_contact_collider_object, p_contact_idx, ret);
	return ret;
}

int PhysicsDirectBodyState2DExtension::get_contact_collider_shape(int p_contact_idx) const {
	int ret = 0;
	GDVIRTUAL_CALL(_get_contact_collider_shape, p_contact_idx, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_contact_collider_velocity_at_position(int p_contact_idx) const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_contact_collider_velocity_at_position, p_contact_idx, ret);
	return ret;
}

Vector2 PhysicsDirectBodyState2DExtension::get_contact_impulse(int p_contact_idx) const {
	Vector2 ret;
	GDVIRTUAL_CALL(_get_contact_impulse, p_contact_idx, ret);
	return ret;
}

real_t PhysicsDirectBodyState2DExtension::get_step() const {
	real_t ret = 0;
	GDVIRTUAL_CALL(_get_step, ret);
	return ret;
}

void PhysicsDirectBodyState2DExtension::integrate_forces() {
	GDVIRTUAL_CALL(_integrate_forces);
}

PhysicsDirectSpaceState2D *PhysicsDirectBodyState2DExtension::get_space_state() {
	PhysicsDirectSpaceState2D * ret = nullptr;
	GDVIRTUAL_CALL(_get_space_state, ret);
	return ret;
}

PhysicsDirectBodyState2DExtension::PhysicsDirectBodyState2DExtension() {
}

/*************************************************************************/
/* PhysicsDirectSpaceState2DExtension                                    */
/*************************************************************************/

thread_local const HashSet<RID> *PhysicsDirectSpaceState2DExtension::exclude = nullptr;


bool PhysicsDirectSpaceState2DExtension::is_body_excluded_from_query(const RID &p_body) const {
	return exclude && exclude->has(p_body);
}

void PhysicsDirectSpaceState2DExtension::_bind_methods() {
	ClassDB::bind_method(D_METHOD("is_body_excluded_from_query", "body"), &PhysicsDirectSpaceState2DExtension::is_body_excluded_from_query);

	GDVIRTUAL_BIND(_intersect_ray, "from", "to", "collision_mask", "collide_with_bodies", "collide_with_areas", "hit_from_inside", "result");
	GDVIRTUAL_BIND(_intersect_point, "position", "canvas_instance_id", "collision_mask", "collide_with_bodies", "collide_with_areas", "results", "max_results");
	GDVIRTUAL_BIND(_intersect_shape, "shape_rid", "transform", "motion", "margin", "collision_mask", "collide_with_bodies", "collide_with_areas", "result", "max_results");
	GDVIRTUAL_BIND(_cast_motion, "shape_rid", "transform", "motion", "margin", "collision_mask", "collide_with_bodies", "collide_with_areas", "closest_safe", "closest_unsafe");
	GDVIRTUAL_BIND(_collide_shape, "shape_rid", "transform", "motion", "margin", "collision_mask", "collide_with_bodies", "collide_with_areas", "results", "max_results", "result_count");
	GDVIRTUAL_BIND(_rest_info, "shape_rid", "transform", "motion", "margin", "collision_mask", "collide_with_bodies", "collide_with_areas", "rest_info");
}

bool PhysicsDirectSpaceState2DExtension::intersect_ray(const RayParameters &p_parameters, RayResult &r_result) {
	PhysicsExcludeScope<HashSet<RID>> scope(exclude, &p_parameters.exclude);
	bool ret = false;
	GDVIRTUAL_CALL(_intersect_ray, p_parameters.from, p_parameters.to, p_parameters.collision_mask, p_parameters.collide_with_bodies, p_parameters.collide_with_areas, p_parameters.hit_from_inside, &r_result, ret);
	return ret;
}

int PhysicsDirectSpaceState2DExtension::intersect_point(const PointParameters &p_parameters, ShapeResult *r_results, int p_result_max) {
	PhysicsExcludeScope<HashSet<RID>> scope(exclude, &p_parameters.exclude);
	int ret = 0;
	GDVIRTUAL_CALL(_intersect_point, p_parameters.position, p_parameters.canvas_instance_id, p_parameters.collision_mask, p_parameters.collide_with_bodies, p_parameters.collide_with_areas, r_results, p_result_max, ret);
	return ret;
}

int PhysicsDirectSpaceState2DExtension::intersect_shape(const ShapeParameters &p_parameters, ShapeResult *r_results, int p_result_max) {
	PhysicsExcludeScope<HashSet<RID>> scope(exclude, &p_parameters.exclude);
	int ret = 0;
	GDVIRTUAL_CALL(_intersect_shape, p_parameters.shape_rid, p_parameters.transform, p_parameters.motion, p_parameters.margin, p_parameters.collision_mask, p_parameters.collide_with_bodies, p_parameters.collide_with_areas, r_results, p_result_max, ret);
	return ret;
}

bool PhysicsDirectSpaceState2DExtension::cast_motion(const ShapeParameters &p_parameters, real_t &p_closest_safe, real_t &p_closest_unsafe) {
	PhysicsExcludeScope<HashSet<RID>> scope(exclude, &p_parameters.exclude);
	bool ret = false;
	GDVIRTUAL_CALL(_cast_motion, p_parameters.shape_rid, p_parameters.transform, p_parameters.motion, p_parameters.margin, p_parameters.collision_mask, p_parameters.collide_with_bodies, p_parameters.collide_with_areas, &p_closest_safe, &p_closest_unsafe, ret);
	return ret;
}

bool PhysicsDirectSpaceState2DExtension::collide_shape(const ShapeParameters &p_parameters, Vector2 *r_results, int p_result_max, int &r_result_count) {
	PhysicsExcludeScope<HashSet<RID>> scope(exclude, &p_parameters.exclude);
	bool ret = false;
	GDVIRTUAL_CALL(_collide_shape, p_parameters.shape_rid, p_parameters.transform, p_parameters.motion, p_parameters.margin, p_parameters.collision_mask, p_parameters.collide_with_bodies, p_parameters.collide_with_areas, r_results, p_result_max, &r_result_count, ret);
	return ret;
}

bool PhysicsDirectSpaceState2DExtension::rest_info(const ShapeParameters &p_parameters, ShapeRestInfo *r_info) {
	PhysicsExcludeScope<HashSet<RID>> scope(exclude, &p_parameters.exclude);
	bool ret = false;
	GDVIRTUAL_CALL(_rest_info, p_parameters.shape_rid, p_parameters.transform, p_parameters.motion, p_parameters.margin, p_parameters.collision_mask, p_parameters.collide_with_bodies, p_parameters.collide_with_areas, r_info, ret);
	return ret;
}

PhysicsDirectSpaceState2DExtension::PhysicsDirectSpaceState2DExtension() {
}

