#include "servers/rendering/renderer_compositor.h"

RendererCompositor *RendererCompositor::singleton = nullptr;
RendererCompositor *(*RendererCompositor::_create_func)() = nullptr;
bool RendererCompositor::low_end = false;

RendererCompositor *RendererCompositor::create() {
	ERR_FAIL_NULL_V(_create_func, nullptr);
	return _create_func();
}

void RendererCompositor::set_boot_image(const Ref<Image> &p_image, const Color &p_color, bool p_scale, bool p_use_filter) {
	set_boot_image_with_stretch(p_image, p_color, p_scale ? RS::SPLASH_STRETCH_MODE_KEEP : RS::SPLASH_STRETCH_MODE_DISABLED, p_use_filter);
}

RendererCompositor::RendererCompositor() {
	ERR_FAIL_COND_MSG(singleton != nullptr, "A RendererCompositor singleton already exists.");
	singleton = this;
}

RendererCompositor::~RendererCompositor() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
