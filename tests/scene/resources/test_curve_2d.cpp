#include "scene/resources/curve.h"

#include "tests/scene/resources/resource_test_common.h"

namespace {

class Curve2DTest : public SceneResourceTest {};

TEST_F(Curve2DTest, EmptyAndSinglePoint) {
	Ref<Curve2D> c;
	c.instantiate();
	EXPECT_EQ(c->get_baked_length(), 0);
	{
		ErrorCapture errors;
		EXPECT_EQ(c->sample_baked(3), Vector2());
		EXPECT_EQ(errors.last().message, "No points in Curve2D.");
	}
	c->add_point(Vector2(4, 5));
	EXPECT_EQ(c->get_baked_length(), 0);
	EXPECT_EQ(c->sample_baked(100), Vector2(4, 5));
	{
		ErrorCapture errors;
		const Transform2D t = c->sample_baked_with_rotation(1);
		EXPECT_EQ(t.get_origin(), Vector2(4, 5));
		EXPECT_EQ(t.columns[0], Vector2(1, 0));
		EXPECT_EQ(errors.last().message, "Only 1 point in Curve2D.");
	}
	EXPECT_EQ(c->tessellate().size(), 1);
	ErrorCapture errors;
	EXPECT_TRUE(c->tessellate_even_length().is_empty());
	EXPECT_EQ(errors.last().message, "Curve must have at least 2 control point");
}

TEST_F(Curve2DTest, BakeOfConstantSpeedSegment) {
	Ref<Curve2D> c;
	c.instantiate();
	c->add_point(Vector2(0, 0), Vector2(), Vector2(30, 0));
	c->add_point(Vector2(90, 0), Vector2(-30, 0));
	const PackedVector2Array baked = c->get_baked_points();
	ASSERT_EQ(baked.size(), 33);
	EXPECT_NEAR(c->get_baked_length(), 90, 1e-3);
	for (int i = 1; i < baked.size(); i++) {
		EXPECT_NEAR(baked[i].distance_to(baked[i - 1]), 2.8125, 1e-3);
	}
	EXPECT_TRUE(c->sample_baked(45).is_equal_approx(Vector2(45, 0)));
	EXPECT_EQ(c->sample_baked(-5), Vector2(0, 0));
	EXPECT_EQ(c->sample_baked(500), Vector2(90, 0));
	const Transform2D t = c->sample_baked_with_rotation(30);
	EXPECT_TRUE(t.columns[0].is_equal_approx(Vector2(1, 0)));
	EXPECT_TRUE(t.columns[1].is_equal_approx(Vector2(0, 1)));
}

TEST_F(Curve2DTest, BakeOfVaryingSpeedSegment) {
	Ref<Curve2D> c;
	c.instantiate();
	c->add_point(Vector2(0, 0));
	c->add_point(Vector2(100, 0));
	const PackedVector2Array baked = c->get_baked_points();
	EXPECT_EQ(baked.size(), 25);
	EXPECT_NEAR(c->get_baked_length(), 100, 1e-3);
	for (int i = 1; i < baked.size(); i++) {
		const float step = baked[i].distance_to(baked[i - 1]);
		EXPECT_GT(step, 3.0f);
		EXPECT_LT(step, 5.0f);
	}
}

TEST_F(Curve2DTest, ClosestPointAndOffsetAndZeroLengthIntervals) {
	Ref<Curve2D> c;
	c.instantiate();
	c->add_point(Vector2(0, 0));
	c->add_point(Vector2(10, 0));
	c->add_point(Vector2(10, 10));
	EXPECT_TRUE(c->get_closest_point(Vector2(5, 3)).is_equal_approx(Vector2(5, 0)));
	EXPECT_NEAR(c->get_closest_offset(Vector2(5, 3)), 5, 1e-3);
	EXPECT_NEAR(c->get_closest_offset(Vector2(14, 7)), 17, 1e-3);

	// Coincident first points: the zero-length interval is skipped by the
	// closest-point search and reported by the sampler.
	Ref<Curve2D> d;
	d.instantiate();
	d->add_point(Vector2(1, 1));
	d->add_point(Vector2(1, 1));
	d->add_point(Vector2(11, 1));
	EXPECT_NEAR(d->get_closest_offset(Vector2(6, 4)), 5, 1e-3);
	EXPECT_TRUE(d->get_closest_point(Vector2(6, 4)).is_equal_approx(Vector2(6, 1)));
	ErrorCapture errors;
	EXPECT_EQ(d->sample_baked(0), Vector2(1, 1));
	EXPECT_EQ(errors.last().message, "Zero length interval.");
}

TEST_F(Curve2DTest, TessellationByAngleAndLength) {
	Ref<Curve2D> c;
	c.instantiate();
	c->add_point(Vector2(0, 0), Vector2(), Vector2(0, 50));
	c->add_point(Vector2(100, 0), Vector2(0, 50));
	const PackedVector2Array by_angle = c->tessellate();
	EXPECT_GT(by_angle.size(), 2);
	EXPECT_EQ(by_angle[0], Vector2(0, 0));
	EXPECT_EQ(by_angle[by_angle.size() - 1], Vector2(100, 0));
	const PackedVector2Array by_length = c->tessellate_even_length(5, 10);
	for (int i = 1; i < by_length.size(); i++) {
		EXPECT_LE(by_length[i].distance_to(by_length[i - 1]), 10.0f + 1e-3f);
	}

	EXPECT_EQ(c->samplef(NAN), Vector2(0, 0));
	EXPECT_EQ(c->samplef(-1), Vector2(0, 0));
	EXPECT_EQ(c->samplef(7), Vector2(100, 0));

	Ref<Curve2D> straight;
	straight.instantiate();
	straight->add_point(Vector2(0, 0));
	straight->add_point(Vector2(50, 50));
	EXPECT_EQ(straight->tessellate().size(), 2);
}

TEST_F(Curve2DTest, EditingSignalsAndPointProperties) {
	Ref<Curve2D> c;
	c.instantiate();
	SignalCounter *changed = memnew(SignalCounter);
	SignalCounter *list = memnew(SignalCounter);
	changed->watch(c.ptr(), "changed");
	list->watch(c.ptr(), "property_list_changed");
	c->set_point_count(3);
	EXPECT_EQ(changed->count, 3);
	EXPECT_EQ(list->count, 1);
	c->add_point(Vector2(9, 9), Vector2(), Vector2(), 0);
	EXPECT_EQ(c->get_point_position(0), Vector2(9, 9));
	c->add_point(Vector2(7, 7), Vector2(), Vector2(), -1);
	EXPECT_EQ(c->get_point_position(4), Vector2(7, 7));

	c->set("point_0/in", Vector2(1, 2));
	EXPECT_EQ(Vector2(c->get("point_0/in")), Vector2(1, 2));
	c->set("point_4/out", Vector2(3, 4));
	EXPECT_EQ(c->get_point_out(4), Vector2(3, 4));
	List<PropertyInfo> props;
	c->get_property_list(&props);
	bool listed_first_in = false;
	for (const PropertyInfo &pi : props) {
		listed_first_in = listed_first_in || pi.name == "point_0/in";
	}
	EXPECT_FALSE(listed_first_in);

	ErrorCapture errors;
	Dictionary bad;
	PackedVector2Array seven;
	seven.resize(7);
	bad["points"] = seven;
	c->call("_set_data", bad);
	EXPECT_EQ(c->get_point_count(), 5);
	EXPECT_FALSE(errors.empty());
	memdelete(changed);
	memdelete(list);
}

TEST_F(Curve2DTest, BinaryRoundTrip) {
	Ref<Curve2D> c;
	c.instantiate();
	c->add_point(Vector2(0, 0), Vector2(-1, 0), Vector2(5, 5));
	c->add_point(Vector2(20, 3), Vector2(-5, 2), Vector2(1, 1));
	c->set_bake_interval(1.5);
	Ref<Curve2D> back = binary_round_trip(c);
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_point_count(), 2);
	EXPECT_EQ(back->get_point_in(1), Vector2(-5, 2));
	EXPECT_FLOAT_EQ(back->get_bake_interval(), 1.5f);
	EXPECT_EQ(back->get_baked_points(), c->get_baked_points());
}

} // namespace
