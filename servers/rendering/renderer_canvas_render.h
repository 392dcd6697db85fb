#pragma once

#include "servers/rendering_server.h"

// The canvas renderer of a renderer: draws canvas items into render targets.
class RendererCanvasRender {
public:
	static RendererCanvasRender *singleton;

	virtual RID light_create() { return RID(); }
	virtual RID occluder_polygon_create() { return RID(); }
	virtual void set_shadow_texture_size(int p_size) {}
	virtual bool free(RID p_rid) = 0;
	virtual void update() = 0;
	virtual void set_debug_redraw(bool p_enabled, double p_time, const Color &p_color) {}
	virtual uint32_t get_pipeline_compilations(RS::PipelineSource p_source) = 0;

	RendererCanvasRender();
	virtual ~RendererCanvasRender();
};
