#pragma once

#include "core/object/ref_counted.h"
#include "servers/xr_server.h"

// Something an XR interface tracks, registered with the XR server by name.
class XRTracker : public RefCounted {
	GDCLASS(XRTracker, RefCounted);
	_THREAD_SAFE_CLASS_

protected:
	XRServer::TrackerType type = XRServer::TRACKER_UNKNOWN;
	StringName name = "Unknown";
	String description;

	static void _bind_methods();

public:
	XRServer::TrackerType get_tracker_type() const;
	virtual void set_tracker_type(XRServer::TrackerType p_type);
	StringName get_tracker_name() const;
	void set_tracker_name(const StringName &p_name);
	String get_tracker_desc() const;
	void set_tracker_desc(const String &p_desc);
};
