#pragma once

#include "core/object/object.h"
#include "core/templates/vector.h"

// Plain records and enumerations shared by the rendering device and its
// drivers.
class RenderingDeviceCommons : public Object {
	GDCLASS(RenderingDeviceCommons, Object);

public:
	enum ShaderStage {
		SHADER_STAGE_VERTEX,
		SHADER_STAGE_FRAGMENT,
		SHADER_STAGE_TESSELATION_CONTROL,
		SHADER_STAGE_TESSELATION_EVALUATION,
		SHADER_STAGE_COMPUTE,
		SHADER_STAGE_MAX,
	};

	// One compiled stage handed to the rendering device.
	struct ShaderStageSPIRVData {
		ShaderStage shader_stage = SHADER_STAGE_MAX;
		Vector<uint8_t> spirv;
		Vector<uint64_t> dynamic_buffers;
	};

	enum DeviceType {
		DEVICE_TYPE_OTHER,
		DEVICE_TYPE_INTEGRATED_GPU,
		DEVICE_TYPE_DISCRETE_GPU,
		DEVICE_TYPE_VIRTUAL_GPU,
		DEVICE_TYPE_CPU,
		DEVICE_TYPE_MAX,
	};
};

VARIANT_ENUM_CAST(RenderingDeviceCommons::DeviceType)
VARIANT_ENUM_CAST(RenderingDeviceCommons::ShaderStage)
