#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns camera attributes (depth of field and exposure).
// Every operation has a neutral answer of its own.
class RendererCameraAttributes {
protected:
	struct StandIn {};
	RID_Owner<StandIn, true> stand_ins;

public:
	bool owns_camera_attributes(RID p_rid) { return stand_ins.owns(p_rid); }
	void camera_attributes_free(RID p_rid) {
		if (stand_ins.owns(p_rid)) {
			stand_ins.free(p_rid);
		}
	}

	virtual RID camera_attributes_allocate() { return stand_ins.allocate_rid(); }
	virtual void camera_attributes_initialize(RID p_rid) { stand_ins.initialize_rid(p_rid); }
	virtual void camera_attributes_set_dof_blur_quality(RS::DOFBlurQuality p_quality, bool p_use_jitter) {}
	virtual void camera_attributes_set_dof_blur_bokeh_shape(RS::DOFBokehShape p_shape) {}
	virtual void camera_attributes_set_dof_blur(RID p_camera_attributes, bool p_far_enable, float p_far_distance, float p_far_transition, bool p_near_enable, float p_near_distance, float p_near_transition, float p_amount) {}
	virtual void camera_attributes_set_exposure(RID p_camera_attributes, float p_multiplier, float p_normalization) {}
	virtual void camera_attributes_set_auto_exposure(RID p_camera_attributes, bool p_enable, float p_min_sensitivity, float p_max_sensitivity, float p_speed, float p_scale) {}

	virtual ~RendererCameraAttributes() {}
};
