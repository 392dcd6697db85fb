#pragma once

#include "servers/rendering_server.h"

class RenderGeometryInstance;

// The scene renderer of a renderer: draws what the scene culler found.
class RendererSceneRender {
public:
	virtual RenderGeometryInstance *geometry_instance_create(RID p_base) = 0;
	virtual void geometry_instance_free(RenderGeometryInstance *p_geometry_instance) = 0;
	virtual uint32_t geometry_instance_get_pair_mask() = 0;
	virtual uint32_t get_pipeline_compilations(RS::PipelineSource p_source) = 0;
	virtual bool free(RID p_rid) = 0;
	virtual void update() = 0;

	virtual ~RendererSceneRender() {}
};
