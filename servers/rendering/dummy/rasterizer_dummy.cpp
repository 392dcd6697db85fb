#include "servers/rendering/dummy/rasterizer_dummy.h"

#include "servers/rendering/rendering_server_globals.h"
#include "servers/rendering/storage/camera_attributes_storage.h"

// The display server is not part of this layer's build yet: presenting a frame
// needs nothing from it here.
void RasterizerDummy::end_frame(bool p_present) {
}

RenderGeometryInstance *RasterizerSceneDummy::geometry_instance_create(RID p_base) {
	RS::InstanceType type = RendererDummy::Utilities::get_singleton()->get_base_type(p_base);
	ERR_FAIL_COND_V(!((1 << type) & RS::INSTANCE_GEOMETRY_MASK), nullptr);
	return geometry_instance_alloc.alloc();
}

void RasterizerSceneDummy::geometry_instance_free(RenderGeometryInstance *p_geometry_instance) {
	GeometryInstanceDummy *ginstance = static_cast<GeometryInstanceDummy *>(p_geometry_instance);
	ERR_FAIL_NULL(ginstance);
	geometry_instance_alloc.free(ginstance);
}

bool RasterizerSceneDummy::free(RID p_rid) {
	if (RSG::camera_attributes && RSG::camera_attributes->owns_camera_attributes(p_rid)) {
		RSG::camera_attributes->camera_attributes_free(p_rid);
		return true;
	}
	return false;
}
