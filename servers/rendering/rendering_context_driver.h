#pragma once

#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "servers/rendering/rendering_device_commons.h"

// Base of the graphics API contexts on which rendering devices are created.
class RenderingContextDriver {
public:
	typedef int64_t DisplayServerWindowID;
	typedef uint64_t SurfaceID;

	struct Workarounds {
		bool avoid_compute_after_draw = false;
	};

	struct Device {
		String name = "Unknown";
		uint32_t vendor = 0;
		RenderingDeviceCommons::DeviceType type = RenderingDeviceCommons::DEVICE_TYPE_OTHER;
		Workarounds workarounds;
	};

	virtual ~RenderingContextDriver() = default;

protected:
	HashMap<DisplayServerWindowID, SurfaceID> window_surface_map;
};
