#include "scene/resources/curve.h"
#include "scene/resources/curve_bake.h"

#include "tests/scene/resources/resource_test_common.h"

namespace {

class Curve3DTest : public SceneResourceTest {};

TEST_F(Curve3DTest, DefaultsAndSinglePoint) {
	Ref<Curve3D> c;
	c.instantiate();
	EXPECT_FLOAT_EQ(c->get_bake_interval(), 0.2f);
	EXPECT_TRUE(c->is_up_vector_enabled());
	EXPECT_FALSE(c->is_closed());
	c->add_point(Vector3(1, 2, 3));
	c->set_point_tilt(0, 0.5);
	ASSERT_EQ(c->get_baked_tilts().size(), 1);
	EXPECT_FLOAT_EQ(c->get_baked_tilts()[0], 0.5f);
	EXPECT_EQ(c->get_baked_up_vectors()[0], Vector3(0, 1, 0));
	const Basis b = c->get_point_baked_posture(0);
	EXPECT_TRUE(b.get_column(0).is_equal_approx(Vector3(-1, 0, 0)));
	EXPECT_TRUE(b.get_column(2).is_equal_approx(Vector3(0, 0, -1)));
	ErrorCapture errors;
	const Transform3D t = c->sample_baked_with_rotation(0);
	EXPECT_EQ(t.origin, Vector3(1, 2, 3));
	EXPECT_EQ(errors.last().message, "Only 1 point in Curve3D.");
	EXPECT_TRUE(c->tessellate_even_length().is_empty());
}

TEST_F(Curve3DTest, ClosedCurveAddsTheClosingInterval) {
	Ref<Curve3D> c;
	c.instantiate();
	c->add_point(Vector3(0, 0, 0));
	c->add_point(Vector3(4, 0, 0));
	c->add_point(Vector3(4, 0, 3));
	const float open_length = c->get_baked_length();
	EXPECT_NEAR(open_length, 7, 1e-3);
	c->set_closed(true);
	EXPECT_NEAR(c->get_baked_length(), 12, 1e-3);
	const PackedVector3Array tess = c->tessellate();
	EXPECT_EQ(tess[tess.size() - 1], Vector3(0, 0, 0));
	EXPECT_TRUE(c->sample(2, 0.5).is_equal_approx(Vector3(2, 0, 1.5)));
	// The extra posture entry stands for point 0 at the end of the loop.
	const Basis end = c->get_point_baked_posture(3);
	EXPECT_TRUE((-end.get_column(2)).is_equal_approx(Vector3(-0.8, 0, -0.6)));
	ErrorCapture errors;
	(void)c->get_point_baked_posture(4);
	EXPECT_EQ(errors.last().message, "Invalid control point index");

	Ref<Curve3D> two;
	two.instantiate();
	two->add_point(Vector3());
	two->add_point(Vector3(1, 0, 0));
	two->set_closed(true);
	two->remove_point(0);
	EXPECT_FALSE(two->is_closed());
}

TEST_F(Curve3DTest, TiltsAndUpVectors) {
	Ref<Curve3D> c;
	c.instantiate();
	c->add_point(Vector3(0, 0, 0), Vector3(), Vector3(1, 0, 0));
	c->add_point(Vector3(3, 0, 0), Vector3(-1, 0, 0));
	c->set_point_tilt(1, 1.0);
	const Vector<real_t> tilts = c->get_baked_tilts();
	const Vector<real_t> dist = c->get_baked_dist_cache();
	for (int i = 0; i < tilts.size(); i++) {
		EXPECT_NEAR(tilts[i], dist[i] / 3.0, 1e-3);
	}
	EXPECT_TRUE(c->get_baked_up_vectors()[0].is_equal_approx(Vector3(0, 1, 0)));
	EXPECT_NEAR(c->sample_baked_tilt(1.5), 0.5, 1e-3);
	const Vector3 rolled = c->sample_baked_up_vector(1.5, true);
	EXPECT_NEAR(rolled.length(), 1, 1e-4);
	EXPECT_NEAR(rolled.y, std::cos(0.5), 1e-3);

	Ref<Curve3D> up;
	up.instantiate();
	up->add_point(Vector3(0, 0, 0));
	up->add_point(Vector3(0, 5, 0));
	EXPECT_TRUE(up->get_baked_up_vectors()[0].is_equal_approx(Vector3(1, 0, 0)));

	SignalCounter *changed = memnew(SignalCounter);
	changed->watch(up.ptr(), "changed");
	up->set_up_vector_enabled(true);
	EXPECT_EQ(changed->count, 1);
	up->set_up_vector_enabled(false);
	EXPECT_TRUE(up->get_baked_up_vectors().is_empty());
	ErrorCapture errors;
	EXPECT_EQ(up->sample_baked_up_vector(1), Vector3(0, 1, 0));
	EXPECT_EQ(errors.last().message, "No up vectors in Curve3D.");
	memdelete(changed);
}

TEST_F(Curve3DTest, SmoothLoopClosesItsFrame) {
	Ref<Curve3D> c;
	c.instantiate();
	const float k = 0.5523f * 2;
	c->add_point(Vector3(2, 0, 0), Vector3(0, -k, -k * 0.3), Vector3(0, k, k * 0.3));
	c->add_point(Vector3(0, 2, 1), Vector3(k, 0, 0), Vector3(-k, 0, 0));
	c->add_point(Vector3(-2, 0, 0), Vector3(0, k, -k * 0.3), Vector3(0, -k, k * 0.3));
	c->add_point(Vector3(0, -2, -1), Vector3(-k, 0, 0), Vector3(k, 0, 0));
	c->set_closed(true);
	const PackedVector3Array ups = c->get_baked_up_vectors();
	ASSERT_GT(ups.size(), 10);
	EXPECT_LT(ups[0].distance_to(ups[ups.size() - 1]), 1e-2);
	for (int i = 0; i < ups.size(); i++) {
		EXPECT_NEAR(ups[i].length(), 1, 1e-3);
	}
}

TEST_F(Curve3DTest, LoopCorrectionTurnsTheLastUpOntoTheFirst) {
	const Vector3 f[3] = { Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1) };
	const real_t d[3] = { 0, 1, 2 };
	Vector3 u[3] = { Vector3(0, 1, 0), Vector3(0, 1, 0), Vector3(1, 0, 0) };
	curve_bake::close_up_vector_loop(u, f, d, 3, 2);
	EXPECT_TRUE(u[2].is_equal_approx(u[0]));
	EXPECT_NEAR(u[1].length(), 1, 1e-5);
	EXPECT_NEAR(u[1].angle_to(u[0]), 0.78539816, 1e-4);

	// Ends exactly opposite: the sign of the twist is zero, so there is no
	// axis; the up vectors stay as they are and nothing is reported.
	Vector3 opposite[3] = { Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, -1, 0) };
	ErrorCapture errors;
	curve_bake::close_up_vector_loop(opposite, f, d, 3, 2);
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(opposite[1], Vector3(1, 0, 0));
	EXPECT_EQ(opposite[2], Vector3(0, -1, 0));
}

TEST_F(Curve3DTest, StoredFormAndBinaryRoundTrip) {
	Ref<Curve3D> c;
	c.instantiate();
	c->add_point(Vector3(0, 0, 0), Vector3(), Vector3(0, 1, 0));
	c->add_point(Vector3(1, 2, 3), Vector3(0, -1, 0));
	c->set_point_tilt(1, 0.75);
	c->set_closed(true);
	c->set_up_vector_enabled(false);
	c->set_bake_interval(0.05);

	Dictionary no_tilts;
	no_tilts["points"] = c->get_points();
	Ref<Curve3D> other;
	other.instantiate();
	{
		ErrorCapture errors;
		other->call("_set_data", no_tilts);
		EXPECT_EQ(other->get_point_count(), 0);
	}

	Ref<Curve3D> back = binary_round_trip(c);
	ASSERT_TRUE(back.is_valid());
	EXPECT_TRUE(back->is_closed());
	EXPECT_FALSE(back->is_up_vector_enabled());
	EXPECT_FLOAT_EQ(back->get_point_tilt(1), 0.75f);
	EXPECT_EQ(back->get_point_out(0), Vector3(0, 1, 0));
	EXPECT_EQ(back->get_baked_points(), c->get_baked_points());
	EXPECT_FLOAT_EQ(float(back->get("point_1/tilt")), 0.75f);
}

} // namespace
