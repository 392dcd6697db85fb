#include "scene/3d/camera_3d.h"

#include "scene/main/viewport.h"
#include "scene/resources/3d/world_3d.h"
#include "tests/scene/3d/camera_3d_test_common.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool near_eq(const Vector2 &p_a, const Vector2 &p_b) {
	return p_a.is_equal_approx(p_b);
}

TEST_F(Camera3DFixture, NewCameraHasTheDocumentedDefaults) {
	Camera3D *c = camera("C");
	EXPECT_FLOAT_EQ(c->get_fov(), 75);
	EXPECT_FLOAT_EQ(c->get_near(), 0.05);
	EXPECT_FLOAT_EQ(c->get_far(), 4000);
	EXPECT_FLOAT_EQ(c->get_size(), 1);
	EXPECT_EQ(c->get_projection(), Camera3D::PROJECTION_PERSPECTIVE);
	EXPECT_EQ(c->get_keep_aspect_mode(), Camera3D::KEEP_HEIGHT);
	EXPECT_EQ(c->get_cull_mask(), 1048575u);
	EXPECT_FALSE(c->is_current());
	EXPECT_TRUE(c->get_camera().is_valid());
	memdelete(c);
}

struct LimitCase {
	bool fov;
	real_t value;
	bool accepted;
};

TEST_F(Camera3DFixture, FieldOfViewAndSizeLimits) {
	const LimitCase cases[] = {
		{ true, 0.5, false },
		{ true, 180, false },
		{ true, 1, true },
		{ true, 179, true },
		{ false, 0.00001, false },
		{ false, 0, false },
		{ false, 0.0001, true },
	};
	for (const LimitCase &lc : cases) {
		Camera3D *c = camera("C");
		QuietErrors quiet;
		ErrorCapture errors;
		if (lc.fov) {
			c->set_fov(lc.value);
			EXPECT_FLOAT_EQ(c->get_fov(), lc.accepted ? lc.value : 75) << lc.value;
		} else {
			c->set_size(lc.value);
			EXPECT_FLOAT_EQ(c->get_size(), lc.accepted ? lc.value : 1) << lc.value;
		}
		EXPECT_EQ(errors.empty(), lc.accepted) << lc.value;
		memdelete(c);
	}
}

TEST_F(Camera3DFixture, UnchangedProjectionIsNotSentAgain) {
	Camera3D *c = camera("C");
	calls().clear();
	c->set_perspective(75, 0.05, 4000);
	EXPECT_TRUE(calls().empty());

	c->set_projection(Camera3D::PROJECTION_ORTHOGONAL);
	calls().clear();
	c->set_perspective(75, 0.05, 4000);
	ASSERT_EQ(calls().size(), 1u);
	EXPECT_EQ(calls()[0].rfind("perspective 75", 0), 0u);
	EXPECT_EQ(c->get_projection(), Camera3D::PROJECTION_PERSPECTIVE);

	// A single-value setter re-sends the whole projection, even unchanged.
	calls().clear();
	c->set_near(0.05);
	EXPECT_EQ(calls().size(), 1u);
	memdelete(c);
}

TEST_F(Camera3DFixture, ProjectionOutsideTheEnumIsIgnoredSilently) {
	Camera3D *c = camera("C");
	ErrorCapture errors;
	c->set_projection(Camera3D::ProjectionType(3));
	EXPECT_EQ(c->get_projection(), Camera3D::PROJECTION_PERSPECTIVE);
	EXPECT_TRUE(errors.empty());
	memdelete(c);
}

TEST_F(Camera3DFixture, CullMaskByLayerNumber) {
	Camera3D *c = camera("C");
	c->set_cull_mask_value(20, false);
	EXPECT_EQ(c->get_cull_mask(), 0x7ffffu);
	EXPECT_FALSE(c->get_cull_mask_value(20));
	EXPECT_TRUE(c->get_cull_mask_value(1));
	EXPECT_EQ(calls().back(), "perspective 75.000000 0.050000 4000.000000");
	{
		QuietErrors quiet;
		ErrorCapture errors;
		c->set_cull_mask_value(21, true);
		c->set_cull_mask_value(0, true);
		EXPECT_FALSE(c->get_cull_mask_value(0));
		EXPECT_EQ(errors.count(), 3u);
		EXPECT_TRUE(errors.has_report("Render layer number must be between 1 and 20 inclusive."));
	}
	EXPECT_EQ(c->get_cull_mask(), 0x7ffffu);
	memdelete(c);
}

TEST_F(Camera3DFixture, EnvironmentReachesTheServerCameraAndNullClearsIt) {
	Camera3D *c = camera("C");
	c->set_environment(Ref<Resource>());
	EXPECT_NE(std::find(calls().begin(), calls().end(), "environment 0"), calls().end());
	memdelete(c);
}

TEST_F(Camera3DFixture, OffsetsMoveTheCameraTransformButNotTheNode) {
	Camera3D *c = camera("C", root());
	c->set_scale(Vector3(2, 2, 2)); // Scale never reaches the camera transform.
	c->set_h_offset(1);
	c->set_v_offset(2);
	const Transform3D t = c->get_camera_transform();
	EXPECT_TRUE(approx(t.origin, Vector3(1, 2, 0)));
	EXPECT_TRUE(t.basis.is_equal_approx(Basis()));
	EXPECT_TRUE(approx(c->get_global_transform().origin, Vector3()));
}

// Projection queries against hand-computed values.

class CameraQueries : public Camera3DFixture {
protected:
	Camera3D *cam = nullptr;

	void SetUp() override {
		Camera3DFixture::SetUp();
		root()->_set_size(Size2i(200, 200));
		cam = camera("Cam", root());
		cam->set_perspective(90, 0.05, 100);
	}
};

TEST_F(CameraQueries, PerspectiveRoundTrip) {
	EXPECT_TRUE(near_eq(cam->unproject_position(Vector3(0, 0, -1)), Vector2(100, 100)));
	EXPECT_TRUE(near_eq(cam->unproject_position(Vector3(1, 1, -1)), Vector2(200, 0)));
	EXPECT_TRUE(approx(cam->project_local_ray_normal(Vector2(100, 100)), Vector3(0, 0, -1)));
	EXPECT_TRUE(approx(cam->project_position(Vector2(200, 0), 1), Vector3(1, 1, -1)));
	EXPECT_TRUE(approx(cam->project_position(Vector2(0, 200), 2), Vector3(-2, -2, -2)));
	EXPECT_TRUE(approx(cam->project_ray_origin(Vector2(7, 9)), Vector3()));
	EXPECT_TRUE(approx(cam->project_local_ray_normal(Vector2(200, 0)), Vector3(1, 1, -1).normalized()));
}

TEST_F(CameraQueries, RaysFollowTheCameraTransform) {
	// Turned to look down +X from (0, 0, 5).
	cam->set_transform(Transform3D(Basis(Vector3(0, 1, 0), -Math_PI / 2), Vector3(0, 0, 5)));
	EXPECT_TRUE(approx(cam->project_ray_normal(Vector2(100, 100)), Vector3(1, 0, 0)));
	EXPECT_TRUE(approx(cam->project_ray_origin(Vector2(100, 100)), Vector3(0, 0, 5)));
	EXPECT_TRUE(near_eq(cam->unproject_position(Vector3(3, 0, 5)), Vector2(100, 100)));
	EXPECT_TRUE(approx(cam->project_position(Vector2(200, 0), 1), Vector3(1, 1, 6)));
}

TEST_F(CameraQueries, KeepWidthTakesTheFieldOfViewAsHorizontal) {
	root()->_set_size(Size2i(400, 200));
	cam->set_keep_aspect_mode(Camera3D::KEEP_WIDTH);
	// Horizontal 90 degrees: at depth 1 the view is 2 wide and 1 high.
	EXPECT_TRUE(approx(cam->project_position(Vector2(400, 0), 1), Vector3(1, 0.5, -1)));
	const real_t fovy = Math::rad_to_deg(2 * std::atan(std::tan(Math::deg_to_rad(45.0)) / 2));
	EXPECT_NEAR(fovy, 53.13, 0.01);
	EXPECT_NEAR(cam->get_camera_projection().get_fov(), 90, 0.01);
}

TEST_F(CameraQueries, OrthogonalRayOrigins) {
	root()->_set_size(Size2i(200, 100));
	cam->set_orthogonal(2, 0.05, 100);
	EXPECT_TRUE(approx(cam->project_ray_origin(Vector2(0, 0)), Vector3(-2, 1, -0.05)));
	EXPECT_TRUE(approx(cam->project_ray_normal(Vector2(30, 40)), Vector3(0, 0, -1)));
	cam->set_keep_aspect_mode(Camera3D::KEEP_WIDTH);
	EXPECT_TRUE(approx(cam->project_ray_origin(Vector2(0, 0)), Vector3(-1, 0.5, -0.05)));
	// A depth of zero in orthogonal mode lands on the plane z = 0.
	EXPECT_TRUE(approx(cam->project_position(Vector2(200, 100), 0), Vector3(1, -0.5, 0)));
}

TEST_F(CameraQueries, FrustumModeIgnoresKeepAspect) {
	root()->_set_size(Size2i(200, 100));
	cam->set_frustum(2, Vector2(), 1, 100);
	const Vector3 height = cam->project_position(Vector2(200, 0), 1);
	cam->set_keep_aspect_mode(Camera3D::KEEP_WIDTH);
	EXPECT_TRUE(approx(cam->project_position(Vector2(200, 0), 1), height));
	// Size 2 high and 4 wide at the near plane, at distance 1.
	EXPECT_TRUE(approx(height, Vector3(2, 1, -1)));
}

TEST_F(CameraQueries, OwnPositionHasNoScreenPoint) {
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(cam->unproject_position(Vector3()), Vector2());
	EXPECT_TRUE(errors.has_error("Condition \"p.d == 0\" is true. Returning: Point2()"));
}

TEST_F(CameraQueries, ZeroDepthInPerspectiveIsTheNodeOriginWithoutOffsets) {
	cam->set_position(Vector3(1, 2, 3));
	cam->set_h_offset(5);
	EXPECT_TRUE(approx(cam->project_position(Vector2(10, 10), 0), Vector3(1, 2, 3)));
	EXPECT_TRUE(approx(cam->project_ray_origin(Vector2(10, 10)), Vector3(6, 2, 3)));
}

TEST_F(CameraQueries, PointsNearerThanNearAreBehind) {
	EXPECT_TRUE(cam->is_position_behind(Vector3(0, 0, -0.01)));
	EXPECT_TRUE(cam->is_position_behind(Vector3(0, 0, 1)));
	EXPECT_FALSE(cam->is_position_behind(Vector3(0, 0, -0.06)));
}

TEST_F(CameraQueries, NearPlanePointsStartAtTheOrigin) {
	const Vector<Vector3> points = cam->get_near_plane_points();
	ASSERT_EQ(points.size(), 5);
	EXPECT_TRUE(approx(points[0], Vector3()));
	for (int i = 1; i < 5; i++) {
		EXPECT_NEAR(points[i].z, -0.05, 1e-6);
		EXPECT_NEAR(std::abs(points[i].x), 0.05, 1e-6);
		EXPECT_NEAR(std::abs(points[i].y), 0.05, 1e-6);
	}
}

TEST_F(CameraQueries, FrustumPlanesAndInsideTest) {
	const Vector<Plane> planes = cam->get_frustum();
	ASSERT_EQ(planes.size(), 6);
	EXPECT_TRUE(planes[Projection::PLANE_NEAR].normal.is_equal_approx(Vector3(0, 0, 1)));
	EXPECT_TRUE(cam->is_position_in_frustum(Vector3(0, 0, -10)));
	EXPECT_TRUE(cam->is_position_in_frustum(Vector3(0.99, 0, -1)));
	EXPECT_FALSE(cam->is_position_in_frustum(Vector3(1.01, 0, -1)));
	EXPECT_FALSE(cam->is_position_in_frustum(Vector3(0, 0, 1)));
	EXPECT_FALSE(cam->is_position_in_frustum(Vector3(0, 0, -101)));
}

TEST_F(Camera3DFixture, QueriesOutsideTheTreeReportAndReturnNeutralValues) {
	Camera3D *c = camera("C");
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(c->project_ray_origin(Vector2()), Vector3());
	EXPECT_EQ(c->project_local_ray_normal(Vector2()), Vector3());
	EXPECT_EQ(c->project_position(Vector2(), 1), Vector3());
	EXPECT_EQ(c->unproject_position(Vector3(0, 0, -1)), Vector2());
	EXPECT_TRUE(c->get_near_plane_points().is_empty());
	EXPECT_TRUE(c->get_camera_projection() == Projection());
	EXPECT_TRUE(errors.has_report("Camera is not inside scene."));
	EXPECT_TRUE(errors.has_report("Camera is not inside the scene tree."));
	errors.clear();
	EXPECT_TRUE(c->is_position_in_frustum(Vector3(100, 100, 100)));
	EXPECT_TRUE(errors.has_error("Condition \"!is_inside_world()\" is true. Returning: Vector<Plane>()"));
	memdelete(c);
}

// Current camera selection.

TEST_F(Camera3DFixture, FirstCameraBecomesCurrentAndTheRoleComesBack) {
	Camera3D *a = camera("A", root());
	Camera3D *b = camera("B", root());
	EXPECT_EQ(root()->get_camera_3d(), a);
	EXPECT_TRUE(a->is_current());
	EXPECT_FALSE(b->is_current());
	ASSERT_TRUE(root()->find_world_3d().is_valid());
	EXPECT_TRUE(root()->find_world_3d()->get_cameras().has(a));

	root()->remove_child(a);
	EXPECT_EQ(root()->get_camera_3d(), b);
	EXPECT_TRUE(a->is_current()); // The wish is kept outside the tree.
	EXPECT_FALSE(root()->find_world_3d()->get_cameras().has(a));
	EXPECT_TRUE(root()->find_world_3d()->get_cameras().has(b));

	root()->add_child(a);
	EXPECT_EQ(root()->get_camera_3d(), a);
	EXPECT_FALSE(b->is_current());
}

TEST_F(Camera3DFixture, ClearCurrentWithAndWithoutHandOver) {
	Camera3D *a = camera("A", root());
	Camera3D *b = camera("B", root());
	a->clear_current(false);
	EXPECT_EQ(root()->get_camera_3d(), nullptr);
	EXPECT_FALSE(a->is_current());

	b->make_current();
	b->clear_current();
	EXPECT_EQ(root()->get_camera_3d(), a);

	a->set_current(false);
	EXPECT_EQ(root()->get_camera_3d(), b);
	b->set_current(true);
	EXPECT_EQ(root()->get_camera_3d(), b);
}

TEST_F(Camera3DFixture, CurrentFlagSetBeforeEnteringWins) {
	Camera3D *a = camera("A", root());
	Camera3D *b = camera("B");
	b->set_current(true);
	EXPECT_TRUE(b->is_current());
	root()->add_child(b);
	EXPECT_EQ(root()->get_camera_3d(), b);
	EXPECT_FALSE(a->is_current());
}

TEST_F(Camera3DFixture, FreeingTheCurrentCameraLeavesNoDanglingCamera) {
	Camera3D *a = camera("A", root());
	memdelete(a);
	EXPECT_EQ(root()->get_camera_3d(), nullptr);
	EXPECT_TRUE(root()->find_world_3d()->get_cameras().is_empty());
}

// The viewport's camera override.

TEST_F(Camera3DFixture, OverrideTakesAndRestoresTheGamesCamera) {
	Camera3D *a = camera("A", root());
	root()->enable_camera_3d_override(true);
	ASSERT_TRUE(root()->is_camera_3d_override_enabled());
	Camera3D *over = root()->get_override_camera_3d();
	ASSERT_NE(over, nullptr);
	EXPECT_NE(over, a);
	EXPECT_EQ(str(over->get_name()), "OverrideCamera3D");
	EXPECT_EQ(over->get_parent(), root());
	EXPECT_EQ(root()->get_camera_3d(), over);
	EXPECT_EQ(root()->get_overridden_camera_3d(), a);

	// A scene camera asking for the role is only recorded.
	Camera3D *b = camera("B", root());
	b->make_current();
	EXPECT_EQ(root()->get_camera_3d(), over);
	EXPECT_EQ(root()->get_overridden_camera_3d(), b);

	root()->enable_camera_3d_override(true); // Already on: nothing new.
	EXPECT_EQ(root()->get_override_camera_3d(), over);

	const ObjectID over_id = over->get_instance_id();
	root()->enable_camera_3d_override(false);
	EXPECT_FALSE(root()->is_camera_3d_override_enabled());
	EXPECT_EQ(root()->get_camera_3d(), b);
	tree->process(0.016);
	EXPECT_EQ(ObjectDB::get_instance(over_id), nullptr);
}

TEST_F(Camera3DFixture, OverrideWithoutCameraToRestore) {
	Camera3D *a = camera("A", root());
	root()->enable_camera_3d_override(true);
	memdelete(a);
	EXPECT_EQ(root()->get_overridden_camera_3d(), nullptr);
	root()->enable_camera_3d_override(false);
	EXPECT_EQ(root()->get_camera_3d(), nullptr);
	tree->process(0.016);
	EXPECT_EQ(root()->get_child_count(true), 0);
}

TEST_F(Camera3DFixture, OverrideGettersRefuseWhileDisabled) {
	QuietErrors quiet;
	ErrorCapture errors;
	root()->enable_camera_3d_override(false);
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(root()->get_override_camera_3d(), nullptr);
	EXPECT_EQ(root()->get_overridden_camera_3d(), nullptr);
	EXPECT_EQ(errors.count(), 2u);
}

} // namespace

namespace {

TEST_F(Camera3DFixture, LosingTheOverrideCameraLeavesNoDanglingCurrentCamera) {
	Camera3D *a = camera("A", root());
	root()->enable_camera_3d_override(true);
	Camera3D *over = root()->get_override_camera_3d();
	memdelete(over);
	EXPECT_EQ(root()->get_camera_3d(), nullptr);
	EXPECT_TRUE(root()->is_camera_3d_override_enabled());
	root()->enable_camera_3d_override(false);
	EXPECT_EQ(root()->get_camera_3d(), a);
}

} // namespace

#include "core/config/engine.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"

namespace {

class ShapeRecordingPhysics : public PhysicsServer3DDummy {
public:
	int created = 0;
	int data_sets = 0;
	int freed = 0;
	Variant last_data;
	RID convex_polygon_shape_create() override {
		created++;
		return RID::from_uint64(77);
	}
	void shape_set_data(RID p_shape, const Variant &p_data) override {
		data_sets++;
		last_data = p_data;
	}
	void free_rid(RID p_rid) override { freed += p_rid == RID::from_uint64(77); }
};

TEST_F(CameraQueries, PyramidShapeKeepsItsRidAndFollowsTheProjection) {
	ShapeRecordingPhysics *ps = memnew(ShapeRecordingPhysics);
	const RID shape = cam->get_pyramid_shape_rid();
	EXPECT_EQ(shape, RID::from_uint64(77));
	EXPECT_EQ(ps->data_sets, 1);
	EXPECT_EQ(cam->get_pyramid_shape_rid(), shape);
	EXPECT_EQ(ps->data_sets, 1); // Unchanged points are not sent again.
	cam->set_fov(60);
	EXPECT_EQ(cam->get_pyramid_shape_rid(), shape);
	EXPECT_EQ(ps->created, 1);
	EXPECT_EQ(ps->data_sets, 2);
	const Vector<Vector3> points = ps->last_data;
	ASSERT_EQ(points.size(), 5);
	EXPECT_TRUE(approx(points[0], Vector3()));
	memdelete(cam);
	EXPECT_EQ(ps->freed, 1);
	memdelete(ps);
}

// Exposes the interpolation hooks the scene tree calls.
class TickedCamera : public Camera3D {
	GDCLASS(TickedCamera, Camera3D);

public:
	void pump() { fti_pump_property(); }
	void send() { fti_update_servers_property(); }
};

TEST_F(Camera3DFixture, InterpolationMovesOnlyTheFirstChangedProperty) {
	Engine engine;
	ClassDB::register_class<TickedCamera>();
	TickedCamera *c = memnew(TickedCamera);
	root()->add_child(c);
	c->set_perspective(60, 1, 100);
	c->pump();
	c->set_perspective(80, 3, 100); // fov and near change in one tick.
	engine.set_physics_interpolation_fraction(0.5);
	calls().clear();
	c->send();
	ASSERT_EQ(calls().size(), 1u);
	EXPECT_EQ(calls()[0], "perspective 70.000000 3.000000 100.000000");
	c->pump();
	calls().clear();
	c->send();
	EXPECT_TRUE(calls().empty()); // Nothing moved since the last tick.
}

TEST_F(Camera3DFixture, DopplerVelocityOverPhysicsFrames) {
	Engine engine;
	Camera3D *c = camera("C", root());
	EXPECT_EQ(c->get_doppler_tracked_velocity(), Vector3());
	c->set_doppler_tracking(Camera3D::DOPPLER_TRACKING_PHYSICS_STEP);
	engine.increment_physics_frames();
	c->set_position(Vector3(1, 0, 0));
	flush();
	const real_t step = 1.0 / engine.get_physics_ticks_per_second();
	EXPECT_TRUE(approx(c->get_doppler_tracked_velocity(), Vector3(1 / step, 0, 0)));
	c->set_doppler_tracking(Camera3D::DOPPLER_TRACKING_DISABLED);
	EXPECT_EQ(c->get_doppler_tracked_velocity(), Vector3());
}

TEST_F(Camera3DFixture, InTheEditedSceneTheStoredFlagAnswers) {
	Engine engine;
	engine.set_editor_hint(true);
	Node *scene = memnew(Node);
	root()->add_child(scene);
	tree->set_edited_scene_root(scene);
	Camera3D *a = camera("A", scene);
	EXPECT_FALSE(a->is_current()); // Current for the editor's viewport, not by wish.
	EXPECT_EQ(root()->get_camera_3d(), a);
	a->set("current", true);
	EXPECT_TRUE(a->is_current());
	root()->remove_child(scene);
	EXPECT_TRUE(a->is_current()); // Leaving keeps the stored flag as it was.
	tree->set_edited_scene_root(nullptr);
	memdelete(scene);
}

} // namespace
