#pragma once

#include "core/math/transform_3d.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/os/thread_safe.h"
#include "core/variant/typed_array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

class XRInterface;
class XRTracker;
class XRPositionalTracker;

// The server through which XR runtimes plug into the engine: the registered
// interfaces, the trackers they publish and the mapping of the tracking space
// into the world.
class XRServer : public Object {
	GDCLASS(XRServer, Object);
	_THREAD_SAFE_CLASS_

public:
	enum XRMode : int {
		XR_MODE_DEFAULT, // Follow the project settings.
		XR_MODE_OFF,
		XR_MODE_ON,
	};

	enum TrackerType : int {
		TRACKER_HEAD = 0x01,
		TRACKER_CONTROLLER = 0x02,
		TRACKER_BASESTATION = 0x04,
		TRACKER_ANCHOR = 0x08,
		TRACKER_HAND = 0x10,
		TRACKER_BODY = 0x20,
		TRACKER_FACE = 0x40,

		TRACKER_ANY_KNOWN = 0x7f,
		TRACKER_UNKNOWN = 0x80,
		TRACKER_ANY = 0xff
	};

	enum RotationMode : int {
		RESET_FULL_ROTATION = 0,
		RESET_BUT_KEEP_TILT = 1,
		DONT_RESET_ROTATION = 2,
	};

	// How the server reaches the rendering server's render thread. The
	// rendering server installs it; without it there is no rendering server.
	struct RenderThreadAccess {
		bool (*is_on_render_thread)() = nullptr;
		// Runs the callable on the render thread, in order with the render commands.
		void (*call_on_render_thread)(const Callable &p_callable) = nullptr;
	};
	static void set_render_thread_access(const RenderThreadAccess &p_access);

private:
	static XRMode xr_mode;

	Vector<Ref<XRInterface>> interfaces;
	Dictionary trackers;

	Ref<XRInterface> primary_interface;

	double world_scale = 1.0;
	Transform3D world_origin;
	Transform3D reference_frame;
	bool camera_locked_to_origin = false;

	struct RenderState {
		double world_scale = 1.0;
		Transform3D world_origin;
		Transform3D reference_frame;
	} render_state;

	static void _set_render_world_scale(double p_world_scale);
	static void _set_render_world_origin(const Transform3D &p_world_origin);
	static void _set_render_reference_frame(const Transform3D &p_reference_frame);

	static bool _on_render_thread();


protected:
	static XRServer *singleton;

	static void _bind_methods();

	// The earlier script signatures, which took and gave positional trackers.
	static void _bind_compatibility_methods();
	void _add_tracker_bind_compat_positional(const Ref<XRPositionalTracker> &p_tracker);
	void _remove_tracker_bind_compat_positional(const Ref<XRPositionalTracker> &p_tracker);
	Ref<XRPositionalTracker> _get_tracker_bind_compat_positional(const StringName &p_name) const;

public:
	static XRMode get_xr_mode();
	static void set_xr_mode(XRMode p_mode);

	static XRServer *get_singleton();

	double get_world_scale() const;
	void set_world_scale(double p_world_scale);

	Transform3D get_world_origin() const;
	void set_world_origin(const Transform3D &p_world_origin);

	Transform3D get_reference_frame() const;
	void clear_reference_frame();
	void center_on_hmd(RotationMode p_rotation_mode, bool p_keep_height);

	Transform3D get_hmd_transform();

	void set_camera_locked_to_origin(bool p_enable);
	bool is_camera_locked_to_origin() const { return camera_locked_to_origin; }

	void add_interface(const Ref<XRInterface> &p_interface);
	void remove_interface(const Ref<XRInterface> &p_interface);
	int get_interface_count() const;
	Ref<XRInterface> get_interface(int p_index) const;
	Ref<XRInterface> find_interface(const String &p_name) const;
	TypedArray<Dictionary> get_interfaces() const;

	Ref<XRInterface> get_primary_interface() const;
	void set_primary_interface(const Ref<XRInterface> &p_primary_interface);

	void add_tracker(const Ref<XRTracker> &p_tracker);
	void remove_tracker(const Ref<XRTracker> &p_tracker);
	Dictionary get_trackers(int p_tracker_types);
	Ref<XRTracker> get_tracker(const StringName &p_name) const;

	PackedStringArray get_suggested_tracker_names() const;
	PackedStringArray get_suggested_pose_names(const StringName &p_tracker_name) const;

	// Engine frame: the main loop calls _process, the renderer the other two.
	void _process();
	void pre_render();
	void end_frame();

	void set_render_world_scale(double p_world_scale);
	void set_render_world_origin(const Transform3D &p_world_origin);
	void set_render_reference_frame(const Transform3D &p_reference_frame);

	XRServer();
	~XRServer();
};

VARIANT_ENUM_CAST(XRServer::TrackerType)
VARIANT_ENUM_CAST(XRServer::RotationMode)

// Registers the XR classes with the class database; a second call does nothing.
void register_xr_server_classes();
