#include "core/error_capture.h"
#include "core/object/callable_method_pointer.h"
#include "servers/xr/xr_interface_extension.h"
#include "servers/xr/xr_positional_tracker.h"
#include "servers/xr_server.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The render thread stands in: calls run at once, flagged as on that thread.
bool on_render_thread = false;
bool fake_is_on_render_thread() {
	return on_render_thread;
}
void fake_call_on_render_thread(const Callable &p_callable) {
	on_render_thread = true;
	p_callable.call();
	on_render_thread = false;
}

void register_xr_classes() {
	register_xr_server_classes();
}

// A native interface with a settable head pose.
class TestInterface : public XRInterface {
public:
	StringName name = "Test";
	bool initialized = false;
	Transform3D head;
	int processed = 0;
	PackedStringArray trackers;
	StringName get_name() const override { return name; }
	uint32_t get_capabilities() const override { return XR_STEREO + XR_VR; }
	bool is_initialized() const override { return initialized; }
	bool initialize() override { return initialized = true; }
	void uninitialize() override { initialized = false; }
	Dictionary get_system_info() override { return Dictionary(); }
	Transform3D get_camera_transform() override { return head; }
	void process() override { processed++; }
	Size2 get_render_target_size() override { return Size2(1, 1); }
	uint32_t get_view_count() override { return 2; }
	Transform3D get_transform_for_view(uint32_t p_view, const Transform3D &p_cam_transform) override { return p_cam_transform; }
	Projection get_projection_for_view(uint32_t p_view, double p_aspect, double p_z_near, double p_z_far) override { return Projection(); }
	Vector<BlitToScreen> post_draw_viewport(RID p_render_target, const Rect2 &p_screen_rect) override { return Vector<BlitToScreen>(); }
	PackedStringArray get_suggested_tracker_names() const override { return trackers; }
};

// A tracker that is not positional.
class PlainTracker : public XRTracker {
public:
	PlainTracker() {
		type = XRServer::TRACKER_FACE;
		name = "face";
	}
};

struct SignalLog : Object {
	std::vector<std::string> events;
	void one(const StringName &p_name) { events.push_back(std::string("1:") + String(p_name).utf8().get_data()); }
	void two(const StringName &p_name, int p_type) { events.push_back(std::string("2:") + String(p_name).utf8().get_data() + ":" + std::to_string(p_type)); }
	void none() { events.push_back("frame"); }
};

class XRServerTest : public testing::Test {
protected:
	XRServer *server = nullptr;
	SignalLog *log = nullptr;

	void SetUp() override {
		register_xr_classes();
		XRServer::RenderThreadAccess access;
		access.is_on_render_thread = fake_is_on_render_thread;
		access.call_on_render_thread = fake_call_on_render_thread;
		XRServer::set_render_thread_access(access);
		server = memnew(XRServer);
		log = memnew(SignalLog);
		server->connect("interface_added", callable_mp(log, &SignalLog::one));
		server->connect("interface_removed", callable_mp(log, &SignalLog::one));
		server->connect("tracker_added", callable_mp(log, &SignalLog::two));
		server->connect("tracker_updated", callable_mp(log, &SignalLog::two));
		server->connect("tracker_removed", callable_mp(log, &SignalLog::two));
		server->connect("reference_frame_changed", callable_mp(log, &SignalLog::none));
	}
	void TearDown() override {
		memdelete(server);
		memdelete(log);
		XRServer::set_render_thread_access(XRServer::RenderThreadAccess());
	}
	Ref<TestInterface> make_interface(const StringName &p_name, bool p_initialized = true) {
		Ref<TestInterface> iface;
		iface.instantiate();
		iface->name = p_name;
		iface->initialized = p_initialized;
		return iface;
	}
};

TEST_F(XRServerTest, InterfacesAreListedOnceAndRemovedByObject) {
	Ref<TestInterface> a = make_interface("A");
	Ref<TestInterface> b = make_interface("B");
	server->add_interface(a);
	server->add_interface(b);
	QuietErrors quiet;
	ErrorCapture errors;
	server->add_interface(a);
	EXPECT_TRUE(errors.has_error("Interface was already added"));
	EXPECT_EQ(server->get_interface_count(), 2);
	EXPECT_EQ(server->find_interface("B"), b);
	EXPECT_TRUE(server->find_interface("C").is_null());

	server->set_primary_interface(a);
	server->remove_interface(a);
	EXPECT_EQ(server->get_primary_interface(), a); // Left to the module.
	EXPECT_EQ(server->get_interface(0), b);
	const TypedArray<Dictionary> listed = server->get_interfaces();
	ASSERT_EQ(listed.size(), 1);
	EXPECT_EQ(int(Dictionary(listed[0])["id"]), 0);
	EXPECT_EQ(StringName(Dictionary(listed[0])["name"]), StringName("B"));

	errors.clear();
	server->remove_interface(make_interface("Never"));
	EXPECT_TRUE(errors.has_report("Interface not found."));
	EXPECT_TRUE(server->get_interface(-1).is_null());
	EXPECT_TRUE(server->get_interface(1).is_null());
	EXPECT_TRUE(errors.has_error("Index p_index = 1 is out of bounds (interfaces.size() = 1)."));
	EXPECT_EQ(log->events, (std::vector<std::string>{ "1:A", "1:B", "1:A" }));
}

TEST_F(XRServerTest, WorldScaleIsClampedAndCopiedForTheRenderThread) {
	server->set_world_scale(0.0);
	EXPECT_EQ(server->get_world_scale(), 0.01);
	server->set_world_scale(5000.0);
	EXPECT_EQ(server->get_world_scale(), 1000.0);
	Transform3D origin;
	origin.origin = Vector3(1, 2, 3);
	server->set_world_origin(origin);
	on_render_thread = true;
	EXPECT_EQ(server->get_world_scale(), 1000.0);
	EXPECT_EQ(server->get_world_origin(), origin);
	on_render_thread = false;
}

TEST_F(XRServerTest, CenterOnHmdRecentresOnTheHeadPose) {
	server->center_on_hmd(XRServer::RESET_FULL_ROTATION, true);
	EXPECT_TRUE(log->events.empty()); // No primary interface.

	Ref<TestInterface> iface = make_interface("Head");
	server->set_primary_interface(iface);
	iface->head.origin = Vector3(1, 1.7f, 2);
	server->center_on_hmd(XRServer::RESET_FULL_ROTATION, true);
	EXPECT_TRUE(server->get_reference_frame().origin.is_equal_approx(Vector3(-1, 0, -2)));
	server->center_on_hmd(XRServer::RESET_FULL_ROTATION, false);
	EXPECT_TRUE(server->get_reference_frame().origin.is_equal_approx(Vector3(-1, -1.7f, -2)));
	EXPECT_EQ(log->events.size(), 2u);

	const Basis yaw(Vector3(0, 1, 0), Math_PI / 2);
	const Basis pitch(Vector3(1, 0, 0), -Math_PI / 6);
	const struct {
		Basis head;
		XRServer::RotationMode mode;
		Basis expected;
	} cases[] = {
		{ yaw, XRServer::DONT_RESET_ROTATION, Basis() },
		{ yaw, XRServer::RESET_FULL_ROTATION, yaw.inverse() },
		{ yaw, XRServer::RESET_BUT_KEEP_TILT, yaw.inverse() },
		{ pitch, XRServer::RESET_FULL_ROTATION, pitch.inverse() },
		{ pitch, XRServer::RESET_BUT_KEEP_TILT, Basis() },
		{ pitch, XRServer::DONT_RESET_ROTATION, Basis() },
	};
	for (const auto &c : cases) {
		iface->head = Transform3D(c.head, Vector3());
		server->center_on_hmd(c.mode, true);
		EXPECT_TRUE(server->get_reference_frame().basis.is_equal_approx(c.expected)) << int(c.mode);
	}

	server->clear_reference_frame();
	EXPECT_EQ(server->get_reference_frame(), Transform3D());
	EXPECT_EQ(server->get_hmd_transform(), iface->head);
}

TEST_F(XRServerTest, TrackersAreKeyedByName) {
	Ref<XRControllerTracker> left;
	left.instantiate();
	left->set_tracker_name("left_hand");
	server->add_tracker(left);
	server->add_tracker(left);
	Ref<XRPositionalTracker> other;
	other.instantiate();
	other->set_tracker_name("left_hand");
	other->set_tracker_type(XRServer::TRACKER_HAND);
	server->add_tracker(other);
	EXPECT_EQ(server->get_tracker("left_hand"), other);

	Ref<PlainTracker> face;
	face.instantiate();
	server->add_tracker(face);
	EXPECT_EQ(server->get_trackers(XRServer::TRACKER_FACE).size(), 0);
	EXPECT_EQ(server->get_trackers(0).size(), 0);
	EXPECT_EQ(server->get_trackers(XRServer::TRACKER_ANY).size(), 1);
	EXPECT_EQ(server->get_trackers(XRServer::TRACKER_HAND).size(), 1);
	EXPECT_EQ(server->get_trackers(XRServer::TRACKER_CONTROLLER).size(), 0);

	server->remove_tracker(left); // Removes what is registered under the name.
	EXPECT_TRUE(server->get_tracker("left_hand").is_null());
	server->remove_tracker(left);
	EXPECT_EQ(log->events, (std::vector<std::string>{ "2:left_hand:2", "2:left_hand:16", "2:face:64", "2:left_hand:2" }));
}

TEST_F(XRServerTest, SuggestedNamesMergeInterfacesOrFallBack) {
	EXPECT_EQ(server->get_suggested_tracker_names(), (PackedStringArray{ "head", "left_hand", "right_hand" }));
	EXPECT_EQ(server->get_suggested_pose_names("left_hand"), (PackedStringArray{ "default", "aim", "grip", "skeleton" }));
	EXPECT_EQ(server->get_suggested_pose_names("head"), PackedStringArray{ "default" });
	Ref<TestInterface> a = make_interface("A", false);
	a->trackers = PackedStringArray{ "head", "left_hand" };
	Ref<TestInterface> b = make_interface("B", false);
	b->trackers = PackedStringArray{ "head", "right_hand" };
	server->add_interface(a);
	server->add_interface(b);
	EXPECT_EQ(server->get_suggested_tracker_names(), (PackedStringArray{ "head", "left_hand", "right_hand" }));
}

TEST_F(XRServerTest, OnlyInitialisedInterfacesAreDriven) {
	Ref<TestInterface> on = make_interface("On");
	Ref<TestInterface> off = make_interface("Off", false);
	server->add_interface(on);
	server->add_interface(off);
	server->_process();
	server->pre_render();
	server->end_frame();
	EXPECT_EQ(on->processed, 1);
	EXPECT_EQ(off->processed, 0);
}

TEST_F(XRServerTest, WithoutARenderingServerTheMainThreadValuesServe) {
	XRServer::set_render_thread_access(XRServer::RenderThreadAccess());
	QuietErrors quiet;
	ErrorCapture errors;
	server->set_world_scale(2.0);
	EXPECT_EQ(server->get_world_scale(), 2.0);
	EXPECT_EQ(server->get_reference_frame(), Transform3D());
	EXPECT_TRUE(errors.has_report("Parameter \"rendering_server\" is null."));
}

TEST_F(XRServerTest, PrimaryInterfaceNeedsInitialisation) {
	Ref<TestInterface> cold = make_interface("Cold", false);
	Ref<TestInterface> warm = make_interface("Warm");
	QuietErrors quiet;
	ErrorCapture errors;
	cold->set_primary(true);
	EXPECT_TRUE(errors.has_error("Condition \"!is_initialized()\" is true."));
	EXPECT_TRUE(server->get_primary_interface().is_null());
	warm->set_primary(true);
	EXPECT_TRUE(warm->is_primary());
	cold->set_primary(false);
	EXPECT_EQ(server->get_primary_interface(), warm);
	warm->set_primary(false);
	EXPECT_TRUE(server->get_primary_interface().is_null());

	// Base defaults.
	EXPECT_EQ(warm->get_tracking_status(), XRInterface::XR_UNKNOWN_TRACKING);
	EXPECT_TRUE(warm->set_play_area_mode(XRInterface::XR_PLAY_AREA_UNKNOWN));
	EXPECT_FALSE(warm->set_play_area_mode(XRInterface::XR_PLAY_AREA_STAGE));
	warm->set("xr_play_area_mode", 7);
	EXPECT_EQ(warm->get_play_area_mode(), XRInterface::XR_PLAY_AREA_UNKNOWN);
	EXPECT_EQ(warm->get_supported_environment_blend_modes().size(), 1);
	EXPECT_FALSE(warm->set_environment_blend_mode(XRInterface::XR_ENV_BLEND_MODE_OPAQUE));
	EXPECT_FALSE(warm->is_passthrough_supported());
	EXPECT_TRUE(warm->pre_draw_viewport(RID()));
	const BlitToScreen blit;
	EXPECT_EQ(blit.src_rect, Rect2(0, 0, 1, 1));
	EXPECT_EQ(blit.lens_distortion.upscale, 1.0f);
	EXPECT_FALSE(blit.multi_view.use_layer);
}

TEST_F(XRServerTest, ExtensionWithoutOverridesAnswersDefaults) {
	Ref<XRInterfaceExtension> ext;
	ext.instantiate();
	EXPECT_EQ(ext->get_name(), StringName("Unknown"));
	EXPECT_EQ(ext->get_capabilities(), 0u);
	EXPECT_FALSE(ext->is_initialized());
	EXPECT_EQ(ext->get_view_count(), 1u);
	EXPECT_EQ(ext->get_render_target_size(), Size2());
	EXPECT_EQ(ext->get_camera_transform(), Transform3D());
	EXPECT_EQ(ext->get_projection_for_view(0, 1, 0.1, 100), Projection());
	EXPECT_EQ(ext->post_draw_viewport(RID(), Rect2()).size(), 0);
	EXPECT_EQ(ext->get_vrs_texture(), RID());
	EXPECT_EQ(ext->get_vrs_texture_format(), XRInterface::XR_VRS_TEXTURE_FORMAT_UNIFIED);
	EXPECT_FALSE(ext->set_play_area_mode(XRInterface::XR_PLAY_AREA_UNKNOWN));

	QuietErrors quiet;
	ErrorCapture errors;
	ext->add_blit(RID(), Rect2(), Rect2i(), false, 0, false, Vector2(), 0.1, 0, 1, 1);
	EXPECT_TRUE(errors.has_report("add_blit can only be called from an XR plugin from within _post_draw_viewport!"));
	EXPECT_EQ(ext->post_draw_viewport(RID(), Rect2()).size(), 0);
	EXPECT_EQ(ext->get_render_target_texture(RID()), RID());
	EXPECT_TRUE(errors.has_report("Texture storage not setup"));
}

TEST_F(XRServerTest, PosesAreSharedAndUpdatedInPlace) {
	Ref<XRControllerTracker> tracker;
	tracker.instantiate();
	EXPECT_EQ(tracker->get_tracker_type(), XRServer::TRACKER_CONTROLLER);
	EXPECT_EQ(tracker->get_tracker_name(), StringName("Unknown"));
	EXPECT_EQ(tracker->get_tracker_hand(), XRPositionalTracker::TRACKER_HAND_UNKNOWN);

	Transform3D at;
	at.origin = Vector3(1, 0, 0);
	tracker->set_pose("grip", at, Vector3(), Vector3());
	const Ref<XRPose> pose = tracker->get_pose("grip");
	ASSERT_TRUE(pose.is_valid());
	EXPECT_EQ(pose->get_name(), StringName("grip"));
	EXPECT_TRUE(pose->get_has_tracking_data());
	tracker->invalidate_pose("grip");
	EXPECT_FALSE(pose->get_has_tracking_data());
	EXPECT_TRUE(tracker->has_pose("grip"));
	at.origin = Vector3(3, 0, 0);
	tracker->set_pose("grip", at, Vector3(), Vector3());
	EXPECT_TRUE(pose->get_has_tracking_data());
	EXPECT_EQ(pose->get_transform().origin, Vector3(3, 0, 0));
	tracker->invalidate_pose("missing");
	EXPECT_TRUE(tracker->get_pose("missing").is_null());

	QuietErrors quiet;
	ErrorCapture errors;
	tracker->set_tracker_hand(XRPositionalTracker::TrackerHand(3));
	EXPECT_EQ(tracker->get_tracker_hand(), XRPositionalTracker::TRACKER_HAND_UNKNOWN);
	EXPECT_TRUE(errors.has_error("Index p_hand = 3 is out of bounds (TRACKER_HAND_MAX = 3)."));
}

TEST_F(XRServerTest, AdjustedTransformScalesTheOriginThenAppliesTheReferenceFrame) {
	Ref<XRPose> pose;
	pose.instantiate();
	pose->set_transform(Transform3D(Basis(Vector3(0, 0, 1), 0.3), Vector3(1, 0, 0)));
	server->set_world_scale(2.0);
	Transform3D adjusted = pose->get_adjusted_transform();
	EXPECT_TRUE(adjusted.origin.is_equal_approx(Vector3(2, 0, 0)));
	EXPECT_TRUE(adjusted.basis.is_equal_approx(Basis(Vector3(0, 0, 1), 0.3)));

	Ref<TestInterface> iface = make_interface("Head");
	server->set_primary_interface(iface);
	iface->head = Transform3D(Basis(Vector3(0, 1, 0), -Math_PI / 2), Vector3());
	server->center_on_hmd(XRServer::RESET_FULL_ROTATION, false);
	pose->set_transform(Transform3D(Basis(), Vector3(1, 0, 0)));
	adjusted = pose->get_adjusted_transform();
	EXPECT_TRUE(adjusted.origin.is_equal_approx(Vector3(0, 0, -2)));
}

struct InputLog : Object {
	std::vector<std::string> events;
	void pressed(const String &p_name) { events.push_back("pressed " + std::string(p_name.utf8().get_data())); }
	void released(const String &p_name) { events.push_back("released " + std::string(p_name.utf8().get_data())); }
	void changed(const String &p_name, float p_value) { events.push_back("float " + std::string(p_name.utf8().get_data())); }
	void profile(const String &p_role) { events.push_back("profile " + std::string(p_role.utf8().get_data())); }
};

TEST_F(XRServerTest, InputsSignalOnlyChanges) {
	Ref<XRControllerTracker> tracker;
	tracker.instantiate();
	InputLog *input_log = memnew(InputLog);
	tracker->connect("button_pressed", callable_mp(input_log, &InputLog::pressed));
	tracker->connect("button_released", callable_mp(input_log, &InputLog::released));
	tracker->connect("input_float_changed", callable_mp(input_log, &InputLog::changed));
	tracker->connect("profile_changed", callable_mp(input_log, &InputLog::profile));
	ErrorCapture errors;
	tracker->set_input("trigger", false);
	tracker->set_input("trigger", false);
	tracker->set_input("trigger", true);
	tracker->set_input("count", 1);
	EXPECT_EQ(int(tracker->get_input("count")), 1);
	tracker->set_input("count", 1.0);
	tracker->set_tracker_profile("/interaction_profiles/test");
	tracker->set_tracker_profile("/interaction_profiles/test");
	EXPECT_TRUE(errors.empty()); // Controllers are not deprecated.
	EXPECT_EQ(input_log->events, (std::vector<std::string>{ "released trigger", "pressed trigger", "float count", "profile /interaction_profiles/test" }));
	EXPECT_EQ(tracker->get_input("missing"), Variant());
	memdelete(input_log);
}

} // namespace
