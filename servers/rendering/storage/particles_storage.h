#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns particle systems and colliders.
// Every operation has a neutral answer of its own.
class RendererParticlesStorage {
public:
	virtual void particles_free(RID p_rid) {}
	virtual bool owns_particles(RID p_rid) { return false; }
	virtual void particles_collision_free(RID p_rid) {}
	virtual bool owns_particles_collision(RID p_rid) { return false; }
	virtual AABB particles_get_aabb(RID p_particles) const { return AABB(); }
	virtual void update_particles() {}

	virtual RID particles_allocate() { return RID(); }
	virtual void particles_initialize(RID p_rid) {}
	virtual void particles_set_mode(RID p_particles, RS::ParticlesMode p_mode) {}
	virtual void particles_set_emitting(RID p_particles, bool p_emitting) {}
	virtual bool particles_get_emitting(RID p_particles) { return bool(); }
	virtual void particles_set_amount(RID p_particles, int p_amount) {}
	virtual void particles_set_amount_ratio(RID p_particles, float p_ratio) {}
	virtual void particles_set_lifetime(RID p_particles, double p_lifetime) {}
	virtual void particles_set_one_shot(RID p_particles, bool p_one_shot) {}
	virtual void particles_set_pre_process_time(RID p_particles, double p_time) {}
	virtual void particles_request_process_time(RID p_particles, float p_time) {}
	virtual void particles_set_explosiveness_ratio(RID p_particles, float p_ratio) {}
	virtual void particles_set_randomness_ratio(RID p_particles, float p_ratio) {}
	virtual void particles_set_interp_to_end(RID p_particles, float p_factor) {}
	virtual void particles_set_emitter_velocity(RID p_particles, const Vector3 &p_velocity) {}
	virtual void particles_set_custom_aabb(RID p_particles, const AABB &p_aabb) {}
	virtual void particles_set_speed_scale(RID p_particles, double p_scale) {}
	virtual void particles_set_use_local_coordinates(RID p_particles, bool p_enable) {}
	virtual void particles_set_process_material(RID p_particles, RID p_material) {}
	virtual void particles_set_fixed_fps(RID p_particles, int p_fps) {}
	virtual void particles_set_interpolate(RID p_particles, bool p_enable) {}
	virtual void particles_set_fractional_delta(RID p_particles, bool p_enable) {}
	virtual void particles_set_collision_base_size(RID p_particles, float p_size) {}
	virtual void particles_set_transform_align(RID p_particles, RS::ParticlesTransformAlign p_align) {}
	virtual void particles_set_trails(RID p_particles, bool p_enable, float p_length_sec) {}
	virtual bool particles_is_inactive(RID p_particles) { return bool(); }
	virtual void particles_request_process(RID p_particles) {}
	virtual void particles_restart(RID p_particles) {}
	virtual void particles_set_subemitter(RID p_particles, RID p_subemitter_particles) {}
	virtual void particles_emit(RID p_particles, const Transform3D &p_transform, const Vector3 &p_velocity, const Color &p_color, const Color &p_custom, uint32_t p_emit_flags) {}
	virtual void particles_set_draw_order(RID p_particles, RS::ParticlesDrawOrder p_order) {}
	virtual void particles_set_draw_passes(RID p_particles, int p_count) {}
	virtual void particles_set_draw_pass_mesh(RID p_particles, int p_pass, RID p_mesh) {}
	virtual AABB particles_get_current_aabb(RID p_particles) { return AABB(); }
	virtual void particles_set_emission_transform(RID p_particles, const Transform3D &p_transform) {}
	virtual RID particles_collision_allocate() { return RID(); }
	virtual void particles_collision_initialize(RID p_rid) {}
	virtual void particles_collision_set_collision_type(RID p_particles_collision, RS::ParticlesCollisionType p_type) {}
	virtual void particles_collision_set_cull_mask(RID p_particles_collision, uint32_t p_mask) {}
	virtual void particles_collision_set_sphere_radius(RID p_particles_collision, float p_radius) {}
	virtual void particles_collision_set_box_extents(RID p_particles_collision, const Vector3 &p_extents) {}
	virtual void particles_collision_set_attractor_strength(RID p_particles_collision, float p_strength) {}
	virtual void particles_collision_set_attractor_directionality(RID p_particles_collision, float p_amount) {}
	virtual void particles_collision_set_attractor_attenuation(RID p_particles_collision, float p_curve) {}
	virtual void particles_collision_set_field_texture(RID p_particles_collision, RID p_texture) {}
	virtual void particles_collision_height_field_update(RID p_particles_collision) {}
	virtual void particles_collision_set_height_field_resolution(RID p_particles_collision, RS::ParticlesCollisionHeightfieldResolution p_resolution) {}
	virtual void particles_collision_set_height_field_mask(RID p_particles_collision, uint32_t p_mask) {}
	virtual void particles_set_trail_bind_poses(RID p_particles, const Vector<Transform3D> &p_bind_poses) {}

	virtual void particles_set_seed(RID p_particles, uint32_t p_seed) {}

	virtual ~RendererParticlesStorage() {}
};
