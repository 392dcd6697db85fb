#include "servers/rendering/renderer_canvas_render.h"

RendererCanvasRender *RendererCanvasRender::singleton = nullptr;

RendererCanvasRender::RendererCanvasRender() {
	ERR_FAIL_COND_MSG(singleton != nullptr, "A RendererCanvasRender singleton already exists.");
	singleton = this;
}

RendererCanvasRender::~RendererCanvasRender() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
