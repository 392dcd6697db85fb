#include "servers/rendering/rendering_device_commons.h"

RenderingDeviceCommons::PipelineColorBlendState RenderingDeviceCommons::PipelineColorBlendState::create_disabled(int p_attachments) {
	PipelineColorBlendState bs;
	for (int i = 0; i < p_attachments; i++) {
		bs.attachments.push_back(Attachment());
	}
	return bs;
}

RenderingDeviceCommons::PipelineColorBlendState RenderingDeviceCommons::PipelineColorBlendState::create_blend(int p_attachments) {
	PipelineColorBlendState bs;
	for (int i = 0; i < p_attachments; i++) {
		Attachment ba;
		ba.enable_blend = true;
		ba.src_color_blend_factor = BLEND_FACTOR_SRC_ALPHA;
		ba.dst_color_blend_factor = BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
		ba.src_alpha_blend_factor = BLEND_FACTOR_SRC_ALPHA;
		ba.dst_alpha_blend_factor = BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
		bs.attachments.push_back(ba);
	}
	return bs;
}

bool RenderingDeviceCommons::ShaderUniform::operator<(const ShaderUniform &p_other) const {
	if (binding != p_other.binding) {
		return binding < p_other.binding;
	}
	if (type != p_other.type) {
		return type < p_other.type;
	}
	if (writable != p_other.writable) {
		return !writable;
	}
	if (stages != p_other.stages) {
		return stages < p_other.stages;
	}
	return length < p_other.length;
}

bool RenderingDeviceCommons::ShaderUniform::operator==(const ShaderUniform &p_other) const {
	return type == p_other.type && writable == p_other.writable && binding == p_other.binding && stages == p_other.stages && length == p_other.length;
}
