#include "scene/3d/camera_3d.h"
#include "tests/scene/debugger/scene_debugger_test_common.h"

#include "core/config/engine.h"
#include "core/input/input.h"
#include "core/input/input_event.h"
#include "core/input/input_map.h"

#include <cmath>

namespace {

bool approx3(const Vector3 &p_a, const Vector3 &p_b) {
	return p_a.is_equal_approx(p_b);
}

class CameraOverrideTest : public SceneDebuggerTest {
protected:
	HeadlessRenderingServer *rs = nullptr;
	Camera3D *game_camera = nullptr;

	void SetUp() override {
		SceneDebuggerTest::SetUp();
		rs = new HeadlessRenderingServer();
		game_camera = memnew(Camera3D);
		game_camera->set_name("GameCamera");
		tree->get_root()->add_child(game_camera);
	}
	void TearDown() override {
		SceneDebuggerTest::TearDown();
		delete rs;
	}

	Window *root() const { return tree->get_root(); }
	RuntimeNodeSelect *select() const { return RuntimeNodeSelect::get_singleton(); }
	Camera3D *override_camera() const { return root()->is_camera_3d_override_enabled() ? root()->get_override_camera_3d() : nullptr; }

	// The game-side controls, as when the game view drives the camera.
	void start_game_side_controls(const Dictionary &p_settings = Dictionary()) {
		const Dictionary settings = p_settings;
		msg("runtime_node_select_setup", args(settings));
		msg("runtime_node_select_set_type", args(RuntimeNodeSelect::NODE_TYPE_3D));
		ASSERT_EQ(msg("override_cameras", args(true, false)), OK);
		ASSERT_NE(override_camera(), nullptr);
	}

	static Ref<InputEventMouseButton> button(MouseButton p_button, bool p_pressed) {
		Ref<InputEventMouseButton> b;
		b.instantiate();
		b->set_button_index(p_button);
		b->set_pressed(p_pressed);
		b->set_factor(1);
		return b;
	}
	static Ref<InputEventKey> ctrl_key(Key p_key, bool p_pressed) {
		Ref<InputEventKey> k;
		k.instantiate();
		k->set_physical_keycode(p_key);
		k->set_ctrl_pressed(true);
		k->set_pressed(p_pressed);
		return k;
	}
};

TEST_F(CameraOverrideTest, EditorDrivenOverrideTakesAndRestoresTheGameCamera) {
	game_camera->set_position(Vector3(0, 0, 10));
	ASSERT_EQ(msg("override_cameras", args(true, true)), OK);
	Camera3D *over = override_camera();
	ASSERT_NE(over, nullptr);
	EXPECT_EQ(root()->get_camera_3d(), over);
	EXPECT_FALSE(select()->is_camera_override_enabled());

	const Transform3D view(Basis(), Vector3(1, 2, 3));
	ASSERT_EQ(msg("transform_camera_3d", args(view, true, 60.0, 0.1, 500.0)), OK);
	EXPECT_TRUE(approx3(over->get_position(), Vector3(1, 2, 3)));
	EXPECT_EQ(over->get_projection(), Camera3D::PROJECTION_PERSPECTIVE);
	EXPECT_FLOAT_EQ(over->get_fov(), 60);
	EXPECT_FLOAT_EQ(over->get_near(), 0.1);
	EXPECT_FLOAT_EQ(over->get_far(), 500);

	ASSERT_EQ(msg("transform_camera_3d", args(view, false, 8.0, 0.5, 50.0)), OK);
	EXPECT_EQ(over->get_projection(), Camera3D::PROJECTION_ORTHOGONAL);
	EXPECT_FLOAT_EQ(over->get_size(), 8);

	// The game's camera is untouched and comes back.
	EXPECT_TRUE(approx3(game_camera->get_position(), Vector3(0, 0, 10)));
	ASSERT_EQ(msg("override_cameras", args(false, true)), OK);
	EXPECT_FALSE(root()->is_camera_3d_override_enabled());
	EXPECT_EQ(root()->get_camera_3d(), game_camera);
}

TEST_F(CameraOverrideTest, BadCameraMessagesAreRefused) {
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(msg("override_cameras"), ERR_INVALID_DATA);
	EXPECT_EQ(msg("override_cameras", args(true)), ERR_INVALID_DATA);
	EXPECT_EQ(msg("transform_camera_3d", args(Transform3D(), true, 70.0, 0.05)), ERR_INVALID_DATA);
	EXPECT_TRUE(errors.has_error("Condition \"p_args.size() < 5\" is true. Returning: ERR_INVALID_DATA"));
	EXPECT_EQ(msg("transform_camera_3d", args(Transform3D(), true, 70.0, 0.05, 4000.0)), ERR_BUG);
	EXPECT_TRUE(errors.has_error("Condition \"!SceneTree::get_singleton()->get_root()->is_camera_3d_override_enabled()\" is true. Returning: ERR_BUG"));
	EXPECT_EQ(root()->get_camera_3d(), game_camera);
	// Values of the wrong type do not crash.
	ASSERT_EQ(msg("override_cameras", args(true, true)), OK);
	EXPECT_EQ(msg("transform_camera_3d", args("x", Array(), Dictionary(), "y", Variant())), OK);
}

TEST_F(CameraOverrideTest, FirstGameSideSwitchStartsFromTheGameCamera) {
	game_camera->set_position(Vector3(0, 0, 10));
	game_camera->set_fov(35);
	start_game_side_controls();
	EXPECT_TRUE(select()->is_camera_override_enabled());
	const RuntimeNodeSelect::Cursor &c = select()->get_cursor();
	// The orbit point lies the orbit distance in front of the game camera.
	EXPECT_TRUE(approx3(c.pos, Vector3(0, 0, 6)));
	EXPECT_NEAR(c.x_rot, 0, 1e-6);
	EXPECT_NEAR(c.y_rot, 0, 1e-6);
	EXPECT_FLOAT_EQ(c.fov_scale, 0.5);
	EXPECT_TRUE(approx3(override_camera()->get_position(), Vector3(0, 0, 10)));
	EXPECT_FLOAT_EQ(override_camera()->get_fov(), 35);
}

TEST_F(CameraOverrideTest, FieldOfViewStepsAndReset) {
	start_game_side_controls();
	const real_t base = select()->get_cursor().fov_scale;
	// Press and release with Ctrl still held: two steps.
	select()->_root_window_input(ctrl_key(Key::MINUS, true));
	select()->_root_window_input(ctrl_key(Key::MINUS, false));
	EXPECT_NEAR(select()->get_cursor().fov_scale, base + 0.1, 1e-5);
	EXPECT_NEAR(override_camera()->get_fov(), 70 * (base + 0.1), 1e-3);
	for (int i = 0; i < 100; i++) {
		select()->_root_window_input(ctrl_key(Key::MINUS, true));
	}
	EXPECT_FLOAT_EQ(select()->get_cursor().fov_scale, RuntimeNodeSelect::CAMERA_MAX_FOV_SCALE);
	select()->_root_window_input(ctrl_key(Key::KEY_0, true));
	EXPECT_FLOAT_EQ(select()->get_cursor().fov_scale, 1);
	EXPECT_FLOAT_EQ(override_camera()->get_fov(), 70);
}

TEST_F(CameraOverrideTest, WheelDistanceStaysWithinTheLimits) {
	start_game_side_controls();
	for (int i = 0; i < 200; i++) {
		select()->_root_window_input(button(MouseButton::WHEEL_DOWN, true));
	}
	EXPECT_FLOAT_EQ(select()->get_cursor().distance, 1000); // far / 4
	for (int i = 0; i < 400; i++) {
		select()->_root_window_input(button(MouseButton::WHEEL_UP, true));
	}
	EXPECT_FLOAT_EQ(select()->get_cursor().distance, 0.2f); // near * 4
	const Transform3D eye = override_camera()->get_transform();
	EXPECT_NEAR(eye.origin.distance_to(select()->get_cursor().pos), 0.2, 1e-4);
}

TEST_F(CameraOverrideTest, OrbitNeverPitchesPastTheLimit) {
	start_game_side_controls();
	Ref<InputEventMouseMotion> m;
	m.instantiate();
	m->set_button_mask(MouseButtonMask::MIDDLE);
	m->set_relative(Vector2(0, 100000));
	m->set_relative_screen_position(Vector2(0, 100000));
	select()->_root_window_input(m);
	EXPECT_FLOAT_EQ(select()->get_cursor().x_rot, 1.57f);
	m->set_relative(Vector2(0, -300000));
	m->set_relative_screen_position(Vector2(0, -300000));
	select()->_root_window_input(m);
	EXPECT_FLOAT_EQ(select()->get_cursor().x_rot, -1.57f);
}

TEST_F(CameraOverrideTest, FreeLookSpeedLimits) {
	start_game_side_controls();
	select()->_root_window_input(button(MouseButton::RIGHT, true));
	EXPECT_TRUE(select()->is_freelook_enabled());
	for (int i = 0; i < 200; i++) {
		select()->_root_window_input(button(MouseButton::WHEEL_UP, true));
	}
	EXPECT_FLOAT_EQ(select()->get_freelook_base_speed(), 1000);
	select()->_root_window_input(button(MouseButton::RIGHT, false));
	EXPECT_FALSE(select()->is_freelook_enabled());

}

TEST_F(CameraOverrideTest, FreeLookSpeedWithNearAboveFarIsTheMean) {
	Dictionary settings;
	settings["editors/3d/default_z_near"] = 1000;
	settings["editors/3d/default_z_far"] = 100;
	start_game_side_controls(settings);
	select()->_root_window_input(button(MouseButton::RIGHT, true));
	select()->_root_window_input(button(MouseButton::WHEEL_UP, true));
	EXPECT_FLOAT_EQ(select()->get_freelook_base_speed(), 2012.5);
}

TEST_F(CameraOverrideTest, GameSideInputWithoutOverrideIsRefused) {
	start_game_side_controls();
	root()->enable_camera_3d_override(false);
	QuietErrors quiet;
	ErrorCapture errors;
	const real_t before = select()->get_cursor().fov_scale;
	select()->_root_window_input(ctrl_key(Key::MINUS, true));
	select()->_root_window_input(button(MouseButton::WHEEL_UP, true));
	EXPECT_EQ(select()->get_cursor().fov_scale, before);
	EXPECT_EQ(errors.count(), 2u);
}

TEST_F(CameraOverrideTest, ResetWhileOffChangesNoCameraAndNextSwitchCopiesAgain) {
	start_game_side_controls();
	ASSERT_EQ(msg("override_cameras", args(false, false)), OK);
	game_camera->set_position(Vector3(5, 0, 0));
	EXPECT_EQ(msg("runtime_node_select_reset_camera_3d"), OK);
	EXPECT_EQ(root()->get_camera_3d(), game_camera);
	EXPECT_TRUE(approx3(select()->get_cursor().pos, Vector3(5, 0, -4)));
	ASSERT_EQ(msg("override_cameras", args(true, false)), OK);
	EXPECT_TRUE(approx3(override_camera()->get_position(), Vector3(5, 0, 0)));
}

} // namespace

namespace {

TEST_F(CameraOverrideTest, MessagesAfterTheOverrideCameraWentAwayDoNotCrash) {
	start_game_side_controls();
	memdelete(override_camera());
	QuietErrors quiet;
	EXPECT_EQ(msg("transform_camera_3d", args(Transform3D(), true, 70.0, 0.05, 4000.0)), ERR_BUG);
	EXPECT_EQ(msg("runtime_node_select_reset_camera_3d"), OK);
	select()->_root_window_input(ctrl_key(Key::MINUS, true));
	select()->_root_window_input(button(MouseButton::WHEEL_UP, true));
	EXPECT_EQ(msg("override_cameras", args(false, false)), OK);
	EXPECT_EQ(root()->get_camera_3d(), game_camera);
}

} // namespace

namespace {

std::vector<int> *mouse_modes = nullptr;
std::vector<Vector2> *warps = nullptr;

// Free look with a real Input and stand-ins for the display server's mouse
// hooks.
class FreeLookTest : public CameraOverrideTest {
protected:
	Engine engine;
	InputMap *map = nullptr;
	Input *input = nullptr;
	std::vector<int> modes;
	std::vector<Vector2> warped;
	void (*old_override)(Input::MouseMode) = nullptr;
	void (*old_override_enabled)(bool) = nullptr;
	void (*old_warp)(const Vector2 &) = nullptr;

	void SetUp() override {
		map = memnew(InputMap);
		input = memnew(Input);
		input->set_use_accumulated_input(false);
		input->set_event_dispatch_function([](const Ref<InputEvent> &) {});
		old_override = Input::set_mouse_mode_override_func;
		old_override_enabled = Input::set_mouse_mode_override_enabled_func;
		old_warp = Input::warp_mouse_func;
		mouse_modes = &modes;
		warps = &warped;
		Input::set_mouse_mode_override_func = [](Input::MouseMode p_mode) { mouse_modes->push_back(p_mode); };
		Input::set_mouse_mode_override_enabled_func = [](bool) {};
		Input::warp_mouse_func = [](const Vector2 &p_pos) { warps->push_back(p_pos); };
		CameraOverrideTest::SetUp();
	}
	void TearDown() override {
		CameraOverrideTest::TearDown();
		Input::set_mouse_mode_override_func = old_override;
		Input::set_mouse_mode_override_enabled_func = old_override_enabled;
		Input::warp_mouse_func = old_warp;
		mouse_modes = nullptr;
		warps = nullptr;
		memdelete(input);
		memdelete(map);
	}

	void hold(Key p_key, bool p_pressed) {
		const bool was_disabled = input->is_input_disabled();
		input->set_disable_input(false);
		Ref<InputEventKey> k;
		k.instantiate();
		k->set_physical_keycode(p_key);
		k->set_keycode(p_key);
		k->set_pressed(p_pressed);
		input->parse_input_event(k);
		input->set_disable_input(was_disabled);
	}
};

TEST_F(FreeLookTest, RightButtonCapturesTheMouseAndGivesItBack) {
	start_game_side_controls();
	select()->_root_window_input(button(MouseButton::RIGHT, true));
	EXPECT_TRUE(select()->is_freelook_enabled());
	ASSERT_FALSE(modes.empty());
	EXPECT_EQ(modes.back(), Input::MOUSE_MODE_CAPTURED);
	const RuntimeNodeSelect::Cursor &c = select()->get_cursor();
	// The eye sits where the orbit camera is.
	EXPECT_TRUE(approx3(c.eye_pos, override_camera()->get_position()));

	Ref<InputEventKey> escape;
	escape.instantiate();
	escape->set_physical_keycode(Key::ESCAPE);
	escape->set_pressed(true);
	select()->_root_window_input(escape);
	EXPECT_FALSE(select()->is_freelook_enabled());
	EXPECT_EQ(modes.back(), Input::MOUSE_MODE_VISIBLE);
	EXPECT_EQ(warped.size(), 1u);
}

TEST_F(FreeLookTest, HeldKeysFlyDiagonallyEvenWhileGameInputIsOff) {
	start_game_side_controls();
	select()->_root_window_input(button(MouseButton::RIGHT, true));
	ASSERT_TRUE(input->is_input_disabled()); // Picking takes the game's input.
	const Vector3 start = select()->get_cursor().pos;
	const Basis basis = override_camera()->get_transform().basis;
	hold(Key::W, true);
	hold(Key::D, true);
	tree->process(0.016);
	const Vector3 moved = select()->get_cursor().pos - start;
	const double delta = 1.0 / engine.get_frames_per_second() * engine.get_unfrozen_time_scale();
	EXPECT_NEAR(moved.length(), 5 * std::sqrt(2.0) * delta, 1e-3);
	EXPECT_TRUE(approx3(moved.normalized(), (basis.xform(Vector3(0, 0, -1)) + basis.xform(Vector3(1, 0, 0))).normalized()));
	EXPECT_TRUE(input->is_input_disabled());
	EXPECT_TRUE(approx3(override_camera()->get_transform().origin - start, moved + basis.xform(Vector3(0, 0, 4))));

	hold(Key::W, false);
	hold(Key::D, false);
	const Vector3 stopped = select()->get_cursor().pos;
	tree->process(0.016);
	EXPECT_TRUE(approx3(select()->get_cursor().pos, stopped));
}

} // namespace
