#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

class DependencyTracker;

// Interface of the renderer component that owns shared utilities: freeing by RID, visibility notifiers, timestamps and device information.
// Every operation has a neutral answer of its own.
class RendererUtilities {
	bool capturing_timestamps = false;

public:
	virtual bool free(RID p_rid) { return false; }
	virtual RS::InstanceType get_base_type(RID p_rid) const { return RS::INSTANCE_NONE; }
	virtual void base_update_dependency(RID p_base, DependencyTracker *p_instance) {}

	bool is_capturing_timestamps() const { return capturing_timestamps; }
	void set_capturing_timestamps(bool p_enable) { capturing_timestamps = p_enable; }
	virtual void capture_timestamps_begin() {}
	virtual void capture_timestamp(const String &p_name) {}
	virtual uint32_t get_captured_timestamps_count() const { return 0; }
	virtual uint64_t get_captured_timestamps_frame() const { return 0; }
	virtual uint64_t get_captured_timestamp_gpu_time(uint32_t p_index) const { return 0; }
	virtual uint64_t get_captured_timestamp_cpu_time(uint32_t p_index) const { return 0; }
	virtual String get_captured_timestamp_name(uint32_t p_index) const { return String(); }
	virtual void update_memory_info() {}
	virtual uint64_t get_rendering_info(RS::RenderingInfo p_info) { return 0; }
	virtual String get_video_adapter_name() const { return String(); }
	virtual String get_video_adapter_vendor() const { return String(); }
	virtual RenderingDeviceCommons::DeviceType get_video_adapter_type() const { return RenderingDeviceCommons::DEVICE_TYPE_OTHER; }
	virtual String get_video_adapter_api_version() const { return String(); }
	virtual bool has_os_feature(const String &p_feature) const { return false; }
	virtual Size2i get_maximum_viewport_size() const { return Size2i(); }
	virtual void set_debug_generate_wireframes(bool p_generate) {}

	virtual RID visibility_notifier_allocate() { return RID(); }
	virtual void visibility_notifier_initialize(RID p_rid) {}
	virtual void visibility_notifier_set_aabb(RID p_notifier, const AABB &p_aabb) {}
	virtual void visibility_notifier_set_callbacks(RID p_notifier, const Callable &p_enter_callable, const Callable &p_exit_callable) {}

	virtual ~RendererUtilities() {}
};
