#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns fog volumes.
// Every operation has a neutral answer of its own.
class RendererFog {
public:
	virtual void fog_volume_free(RID p_rid) {}
	virtual AABB fog_volume_get_aabb(RID p_fog_volume) const { return AABB(); }
	virtual RS::FogVolumeShape fog_volume_get_shape(RID p_fog_volume) const { return RS::FOG_VOLUME_SHAPE_BOX; }

	virtual RID fog_volume_allocate() { return RID(); }
	virtual void fog_volume_initialize(RID p_rid) {}
	virtual void fog_volume_set_shape(RID p_fog_volume, RS::FogVolumeShape p_shape) {}
	virtual void fog_volume_set_size(RID p_fog_volume, const Vector3 &p_size) {}
	virtual void fog_volume_set_material(RID p_fog_volume, RID p_material) {}

	virtual ~RendererFog() {}
};
