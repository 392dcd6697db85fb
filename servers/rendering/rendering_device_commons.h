#pragma once

#include "core/object/object.h"

// Plain records and enumerations shared by the rendering device and its
// drivers.
class RenderingDeviceCommons : public Object {
	GDCLASS(RenderingDeviceCommons, Object);

public:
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
