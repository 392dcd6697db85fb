#include "servers/xr_server.h"

#include "core/object/callable_method_pointer.h"
#include "core/string/print_string.h"
#include "servers/xr/xr_interface.h"
#include "servers/xr/xr_interface_extension.h"
#include "servers/xr/xr_positional_tracker.h"

void register_xr_server_classes() {
	static bool registered = false;
	if (registered) {
		return;
	}
	registered = true;
	GDREGISTER_ABSTRACT_CLASS(XRInterface);
	GDREGISTER_ABSTRACT_CLASS(XRTracker);
	GDREGISTER_CLASS(XRPositionalTracker);
	GDREGISTER_CLASS(XRControllerTracker);
	GDREGISTER_CLASS(XRInterfaceExtension);
	GDREGISTER_CLASS(XRPose);
	GDREGISTER_CLASS(XRServer);
}

XRServer::XRMode XRServer::xr_mode = XR_MODE_DEFAULT;
XRServer *XRServer::singleton = nullptr;

static XRServer::RenderThreadAccess render_thread_access;

void XRServer::set_render_thread_access(const RenderThreadAccess &p_access) {
	render_thread_access = p_access;
}

XRServer::XRMode XRServer::get_xr_mode() {
	return xr_mode;
}

void XRServer::set_xr_mode(XRServer::XRMode p_mode) {
	xr_mode = p_mode;
}

XRServer *XRServer::get_singleton() {
	return singleton;
}

bool XRServer::_on_render_thread() {
	return render_thread_access.is_on_render_thread && render_thread_access.is_on_render_thread();
}

void XRServer::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_world_scale"), &XRServer::get_world_scale);
	ClassDB::bind_method(D_METHOD("set_world_scale", "scale"), &XRServer::set_world_scale);
	ClassDB::bind_method(D_METHOD("get_world_origin"), &XRServer::get_world_origin);
	ClassDB::bind_method(D_METHOD("set_world_origin", "world_origin"), &XRServer::set_world_origin);
	ClassDB::bind_method(D_METHOD("get_reference_frame"), &XRServer::get_reference_frame);
	ClassDB::bind_method(D_METHOD("clear_reference_frame"), &XRServer::clear_reference_frame);
	ClassDB::bind_method(D_METHOD("center_on_hmd", "rotation_mode", "keep_height"), &XRServer::center_on_hmd);
	ClassDB::bind_method(D_METHOD("get_hmd_transform"), &XRServer::get_hmd_transform);
	ClassDB::bind_method(D_METHOD("set_camera_locked_to_origin", "enabled"), &XRServer::set_camera_locked_to_origin);
	ClassDB::bind_method(D_METHOD("is_camera_locked_to_origin"), &XRServer::is_camera_locked_to_origin);

	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "world_scale"), "set_world_scale", "get_world_scale");
	ADD_PROPERTY(PropertyInfo(Variant::TRANSFORM3D, "world_origin"), "set_world_origin", "get_world_origin");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "camera_locked_to_origin"), "set_camera_locked_to_origin", "is_camera_locked_to_origin");

	ClassDB::bind_method(D_METHOD("add_interface", "interface"), &XRServer::add_interface);
	ClassDB::bind_method(D_METHOD("get_interface_count"), &XRServer::get_interface_count);
	ClassDB::bind_method(D_METHOD("remove_interface", "interface"), &XRServer::remove_interface);
	ClassDB::bind_method(D_METHOD("get_interface", "idx"), &XRServer::get_interface);
	ClassDB::bind_method(D_METHOD("get_interfaces"), &XRServer::get_interfaces);
	ClassDB::bind_method(D_METHOD("find_interface", "name"), &XRServer::find_interface);

	ClassDB::bind_method(D_METHOD("add_tracker", "tracker"), &XRServer::add_tracker);
	ClassDB::bind_method(D_METHOD("remove_tracker", "tracker"), &XRServer::remove_tracker);
	ClassDB::bind_method(D_METHOD("get_trackers", "tracker_types"), &XRServer::get_trackers);
	ClassDB::bind_method(D_METHOD("get_tracker", "tracker_name"), &XRServer::get_tracker);

	ClassDB::bind_method(D_METHOD("get_primary_interface"), &XRServer::get_primary_interface);
	ClassDB::bind_method(D_METHOD("set_primary_interface", "interface"), &XRServer::set_primary_interface);

	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "primary_interface"), "set_primary_interface", "get_primary_interface");

	BIND_ENUM_CONSTANT(TRACKER_HEAD);
	BIND_ENUM_CONSTANT(TRACKER_CONTROLLER);
	BIND_ENUM_CONSTANT(TRACKER_BASESTATION);
	BIND_ENUM_CONSTANT(TRACKER_ANCHOR);
	BIND_ENUM_CONSTANT(TRACKER_HAND);
	BIND_ENUM_CONSTANT(TRACKER_BODY);
	BIND_ENUM_CONSTANT(TRACKER_FACE);
	BIND_ENUM_CONSTANT(TRACKER_ANY_KNOWN);
	BIND_ENUM_CONSTANT(TRACKER_UNKNOWN);
	BIND_ENUM_CONSTANT(TRACKER_ANY);

	BIND_ENUM_CONSTANT(RESET_FULL_ROTATION);
	BIND_ENUM_CONSTANT(RESET_BUT_KEEP_TILT);
	BIND_ENUM_CONSTANT(DONT_RESET_ROTATION);

	ADD_SIGNAL(MethodInfo("reference_frame_changed"));

	ADD_SIGNAL(MethodInfo("interface_added", PropertyInfo(Variant::STRING_NAME, "interface_name")));
	ADD_SIGNAL(MethodInfo("interface_removed", PropertyInfo(Variant::STRING_NAME, "interface_name")));

	ADD_SIGNAL(MethodInfo("tracker_added", PropertyInfo(Variant::STRING_NAME, "tracker_name"), PropertyInfo(Variant::INT, "type")));
	ADD_SIGNAL(MethodInfo("tracker_updated", PropertyInfo(Variant::STRING_NAME, "tracker_name"), PropertyInfo(Variant::INT, "type")));
	ADD_SIGNAL(MethodInfo("tracker_removed", PropertyInfo(Variant::STRING_NAME, "tracker_name"), PropertyInfo(Variant::INT, "type")));
}

void XRServer::_add_tracker_bind_compat_positional(const Ref<XRPositionalTracker> &p_tracker) {
	add_tracker(p_tracker);
}

void XRServer::_remove_tracker_bind_compat_positional(const Ref<XRPositionalTracker> &p_tracker) {
	remove_tracker(p_tracker);
}

Ref<XRPositionalTracker> XRServer::_get_tracker_bind_compat_positional(const StringName &p_name) const {
	return get_tracker(p_name);
}

void XRServer::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_method(D_METHOD("add_tracker", "tracker"), &XRServer::_add_tracker_bind_compat_positional);
	ClassDB::bind_compatibility_method(D_METHOD("remove_tracker", "tracker"), &XRServer::_remove_tracker_bind_compat_positional);
	ClassDB::bind_compatibility_method(D_METHOD("get_tracker", "tracker_name"), &XRServer::_get_tracker_bind_compat_positional);
}

double XRServer::get_world_scale() const {
	return _on_render_thread() ? render_state.world_scale : world_scale;
}

void XRServer::set_world_scale(double p_world_scale) {
	world_scale = CLAMP(p_world_scale, 0.01, 1000.0);
	set_render_world_scale(world_scale);
}

Transform3D XRServer::get_world_origin() const {
	return _on_render_thread() ? render_state.world_origin : world_origin;
}

void XRServer::set_world_origin(const Transform3D &p_world_origin) {
	world_origin = p_world_origin;
	set_render_world_origin(world_origin);
}

Transform3D XRServer::get_reference_frame() const {
	const bool has_rendering_server = render_thread_access.is_on_render_thread != nullptr;
	ERR_FAIL_COND_V_MSG(!has_rendering_server, reference_frame, "Parameter \"rendering_server\" is null.");
	return _on_render_thread() ? render_state.reference_frame : reference_frame;
}

void XRServer::center_on_hmd(RotationMode p_rotation_mode, bool p_keep_height) {
	if (primary_interface.is_null()) {
		return;
	}

	// The interface reports its pose relative to the raw tracking space.
	reference_frame = Transform3D();

	Transform3D new_reference_frame = primary_interface->get_camera_transform();

	if (p_rotation_mode == RESET_BUT_KEEP_TILT) {
		// Only the heading stays.
		Vector3 new_z(new_reference_frame.basis.rows[0][2], 0.0, new_reference_frame.basis.rows[2][2]);
		new_z.normalize();
		new_reference_frame.basis.set_column(2, new_z);
		new_reference_frame.basis.set_column(1, Vector3(0.0, 1.0, 0.0));
		new_reference_frame.basis.set_column(0, new_reference_frame.basis.get_column(1).cross(new_reference_frame.basis.get_column(2)).normalized());
	} else if (p_rotation_mode == DONT_RESET_ROTATION) {
		new_reference_frame.basis = Basis();
	}

	if (p_keep_height) {
		new_reference_frame.origin.y = 0.0;
	}

	reference_frame = new_reference_frame.inverse();
	set_render_reference_frame(reference_frame);
	emit_signal(SNAME("reference_frame_changed"));
}

void XRServer::clear_reference_frame() {
	reference_frame = Transform3D();
	set_render_reference_frame(reference_frame);
	emit_signal(SNAME("reference_frame_changed"));
}

Transform3D XRServer::get_hmd_transform() {
	Transform3D hmd_transform;
	if (primary_interface.is_valid()) {
		hmd_transform = primary_interface->get_camera_transform();
	}
	return hmd_transform;
}

void XRServer::set_camera_locked_to_origin(bool p_enable) {
	camera_locked_to_origin = p_enable;
}

void XRServer::add_interface(const Ref<XRInterface> &p_interface) {
	ERR_FAIL_COND(p_interface.is_null());

	for (int i = 0; i < interfaces.size(); i++) {
		if (interfaces[i] == p_interface) {
			ERR_PRINT("Interface was already added");
			return;
		}
	}

	interfaces.push_back(p_interface);
	emit_signal(SNAME("interface_added"), p_interface->get_name());
}

void XRServer::remove_interface(const Ref<XRInterface> &p_interface) {
	ERR_FAIL_COND(p_interface.is_null());

	int idx = -1;
	for (int i = 0; i < interfaces.size(); i++) {
		if (interfaces[i] == p_interface) {
			idx = i;
			break;
		}
	}

	ERR_FAIL_COND_MSG(idx == -1, "Interface not found.");
	print_verbose("XR: Removed interface \"" + String(p_interface->get_name()) + "\"");
	emit_signal(SNAME("interface_removed"), p_interface->get_name());
	interfaces.remove_at(idx);
}

int XRServer::get_interface_count() const {
	return interfaces.size();
}

Ref<XRInterface> XRServer::get_interface(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, interfaces.size(), nullptr);
	return interfaces[p_index];
}

Ref<XRInterface> XRServer::find_interface(const String &p_name) const {
	for (int i = 0; i < interfaces.size(); i++) {
		if (String(interfaces[i]->get_name()) == p_name) {
			return interfaces[i];
		}
	}
	return Ref<XRInterface>();
}

TypedArray<Dictionary> XRServer::get_interfaces() const {
	Array ret;
	for (int i = 0; i < interfaces.size(); i++) {
		Dictionary iface_info;
		iface_info["id"] = i;
		iface_info["name"] = interfaces[i]->get_name();
		ret.push_back(iface_info);
	}
	return ret;
}

Ref<XRInterface> XRServer::get_primary_interface() const {
	return primary_interface;
}

void XRServer::set_primary_interface(const Ref<XRInterface> &p_primary_interface) {
	if (p_primary_interface.is_null()) {
		print_verbose("XR: Clearing primary interface");
		primary_interface.unref();
	} else {
		primary_interface = p_primary_interface;
		print_verbose("XR: Primary interface set to: " + String(primary_interface->get_name()));
	}
}

void XRServer::add_tracker(const Ref<XRTracker> &p_tracker) {
	ERR_FAIL_COND(p_tracker.is_null());

	const StringName tracker_name = p_tracker->get_tracker_name();
	if (trackers.has(tracker_name)) {
		if (trackers[tracker_name] != p_tracker) {
			// A different tracker under the name replaces it.
			trackers[tracker_name] = p_tracker;
			emit_signal(SNAME("tracker_updated"), tracker_name, p_tracker->get_tracker_type());
		}
	} else {
		trackers[tracker_name] = p_tracker;
		emit_signal(SNAME("tracker_added"), tracker_name, p_tracker->get_tracker_type());
	}
}

void XRServer::remove_tracker(const Ref<XRTracker> &p_tracker) {
	ERR_FAIL_COND(p_tracker.is_null());

	const StringName tracker_name = p_tracker->get_tracker_name();
	if (trackers.has(tracker_name)) {
		emit_signal(SNAME("tracker_removed"), tracker_name, p_tracker->get_tracker_type());
		trackers.erase(tracker_name);
	}
}

Dictionary XRServer::get_trackers(int p_tracker_types) {
	Dictionary res;

	for (const Variant &key : trackers.get_key_list()) {
		Ref<XRPositionalTracker> tracker = trackers[key];
		if (tracker.is_valid() && (tracker->get_tracker_type() & p_tracker_types) != 0) {
			res[tracker->get_tracker_name()] = tracker;
		}
	}

	return res;
}

Ref<XRTracker> XRServer::get_tracker(const StringName &p_name) const {
	if (trackers.has(p_name)) {
		return trackers[p_name];
	}
	return Ref<XRTracker>();
}

PackedStringArray XRServer::get_suggested_tracker_names() const {
	PackedStringArray tracker_names;

	for (int i = 0; i < interfaces.size(); i++) {
		const PackedStringArray interface_tracker_names = interfaces[i]->get_suggested_tracker_names();
		for (const String &tracker_name : interface_tracker_names) {
			if (!tracker_names.has(tracker_name)) {
				tracker_names.push_back(tracker_name);
			}
		}
	}

	if (tracker_names.is_empty()) {
		tracker_names.push_back("head");
		tracker_names.push_back("left_hand");
		tracker_names.push_back("right_hand");
	}

	return tracker_names;
}

PackedStringArray XRServer::get_suggested_pose_names(const StringName &p_tracker_name) const {
	PackedStringArray pose_names;

	for (int i = 0; i < interfaces.size(); i++) {
		const PackedStringArray interface_pose_names = interfaces[i]->get_suggested_pose_names(p_tracker_name);
		for (const String &pose_name : interface_pose_names) {
			if (!pose_names.has(pose_name)) {
				pose_names.push_back(pose_name);
			}
		}
	}

	if (pose_names.is_empty()) {
		pose_names.push_back("default");
		if (p_tracker_name == StringName("left_hand") || p_tracker_name == StringName("right_hand")) {
			pose_names.push_back("aim");
			pose_names.push_back("grip");
			pose_names.push_back("skeleton");
		}
	}

	return pose_names;
}

void XRServer::_process() {
	// Interfaces may register or drop others while they process: re-read the size.
	for (int i = 0; i < interfaces.size(); i++) {
		if (interfaces[i].is_valid() && interfaces[i]->is_initialized()) {
			interfaces.write[i]->process();
		}
	}
}

void XRServer::pre_render() {
	for (int i = 0; i < interfaces.size(); i++) {
		if (interfaces[i].is_valid() && interfaces[i]->is_initialized()) {
			interfaces.write[i]->pre_render();
		}
	}
}

void XRServer::end_frame() {
	for (int i = 0; i < interfaces.size(); i++) {
		if (interfaces[i].is_valid() && interfaces[i]->is_initialized()) {
			interfaces.write[i]->end_frame();
		}
	}
}

// Render-thread copies

void XRServer::_set_render_world_scale(double p_world_scale) {
	ERR_FAIL_COND_MSG(!render_thread_access.is_on_render_thread, "Parameter \"rendering_server\" is null.");
	ERR_FAIL_COND(!render_thread_access.is_on_render_thread());
	XRServer *xr_server = XRServer::get_singleton();
	ERR_FAIL_NULL(xr_server);
	xr_server->render_state.world_scale = p_world_scale;
}

void XRServer::_set_render_world_origin(const Transform3D &p_world_origin) {
	ERR_FAIL_COND_MSG(!render_thread_access.is_on_render_thread, "Parameter \"rendering_server\" is null.");
	ERR_FAIL_COND(!render_thread_access.is_on_render_thread());
	XRServer *xr_server = XRServer::get_singleton();
	ERR_FAIL_NULL(xr_server);
	xr_server->render_state.world_origin = p_world_origin;
}

void XRServer::_set_render_reference_frame(const Transform3D &p_reference_frame) {
	ERR_FAIL_COND_MSG(!render_thread_access.is_on_render_thread, "Parameter \"rendering_server\" is null.");
	ERR_FAIL_COND(!render_thread_access.is_on_render_thread());
	XRServer *xr_server = XRServer::get_singleton();
	ERR_FAIL_NULL(xr_server);
	xr_server->render_state.reference_frame = p_reference_frame;
}

void XRServer::set_render_world_scale(double p_world_scale) {
	ERR_FAIL_COND_MSG(!render_thread_access.call_on_render_thread, "Parameter \"rendering_server\" is null.");
	render_thread_access.call_on_render_thread(callable_mp_static(&XRServer::_set_render_world_scale).bind(p_world_scale));
}

void XRServer::set_render_world_origin(const Transform3D &p_world_origin) {
	ERR_FAIL_COND_MSG(!render_thread_access.call_on_render_thread, "Parameter \"rendering_server\" is null.");
	render_thread_access.call_on_render_thread(callable_mp_static(&XRServer::_set_render_world_origin).bind(p_world_origin));
}

void XRServer::set_render_reference_frame(const Transform3D &p_reference_frame) {
	ERR_FAIL_COND_MSG(!render_thread_access.call_on_render_thread, "Parameter \"rendering_server\" is null.");
	render_thread_access.call_on_render_thread(callable_mp_static(&XRServer::_set_render_reference_frame).bind(p_reference_frame));
}

XRServer::XRServer() {
	singleton = this;
}

XRServer::~XRServer() {
	primary_interface.unref();
	interfaces.clear();
	trackers.clear();
	singleton = nullptr;
}
