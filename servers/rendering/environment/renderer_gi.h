#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns voxel global illumination.
// Every operation has a neutral answer of its own.
class RendererGI {
public:
	virtual void voxel_gi_free(RID p_rid) {}
	virtual AABB voxel_gi_get_bounds(RID p_voxel_gi) const { return AABB(); }
	virtual float voxel_gi_get_dynamic_range(RID p_voxel_gi) const { return 0; }
	virtual float voxel_gi_get_propagation(RID p_voxel_gi) const { return 0; }
	virtual float voxel_gi_get_energy(RID p_voxel_gi) const { return 0; }
	virtual float voxel_gi_get_baked_exposure_normalization(RID p_voxel_gi) const { return 1.0; }
	virtual float voxel_gi_get_bias(RID p_voxel_gi) const { return 0; }
	virtual float voxel_gi_get_normal_bias(RID p_voxel_gi) const { return 0; }
	virtual bool voxel_gi_is_interior(RID p_voxel_gi) const { return false; }
	virtual bool voxel_gi_is_using_two_bounces(RID p_voxel_gi) const { return false; }
	virtual uint32_t voxel_gi_get_version(RID p_voxel_gi) const { return 0; }

	virtual RID voxel_gi_allocate() { return RID(); }
	virtual void voxel_gi_initialize(RID p_rid) {}
	virtual void voxel_gi_allocate_data(RID p_voxel_gi, const Transform3D &p_to_cell_xform, const AABB &p_aabb, const Vector3i &p_octree_size, const PackedByteArray &p_octree_cells, const PackedByteArray &p_data_cells, const PackedByteArray &p_distance_field, const PackedInt32Array &p_level_counts) {}
	virtual Vector3i voxel_gi_get_octree_size(RID p_voxel_gi) const { return Vector3i(); }
	virtual PackedByteArray voxel_gi_get_octree_cells(RID p_voxel_gi) const { return PackedByteArray(); }
	virtual PackedByteArray voxel_gi_get_data_cells(RID p_voxel_gi) const { return PackedByteArray(); }
	virtual PackedByteArray voxel_gi_get_distance_field(RID p_voxel_gi) const { return PackedByteArray(); }
	virtual PackedInt32Array voxel_gi_get_level_counts(RID p_voxel_gi) const { return PackedInt32Array(); }
	virtual Transform3D voxel_gi_get_to_cell_xform(RID p_voxel_gi) const { return Transform3D(); }
	virtual void voxel_gi_set_dynamic_range(RID p_voxel_gi, float p_range) {}
	virtual void voxel_gi_set_propagation(RID p_voxel_gi, float p_amount) {}
	virtual void voxel_gi_set_energy(RID p_voxel_gi, float p_energy) {}
	virtual void voxel_gi_set_baked_exposure_normalization(RID p_voxel_gi, float p_baked_exposure) {}
	virtual void voxel_gi_set_bias(RID p_voxel_gi, float p_bias) {}
	virtual void voxel_gi_set_normal_bias(RID p_voxel_gi, float p_bias) {}
	virtual void voxel_gi_set_interior(RID p_voxel_gi, bool p_enable) {}
	virtual void voxel_gi_set_use_two_bounces(RID p_voxel_gi, bool p_enable) {}

	virtual void sdfgi_reset() {}

	virtual ~RendererGI() {}
};
