#include "scene/resources/curve.h"

#include "tests/scene/resources/resource_test_common.h"

namespace {

class CurveTest : public SceneResourceTest {
protected:
	Ref<Curve> curve_of(std::initializer_list<Vector2> p_points) {
		Ref<Curve> c;
		c.instantiate();
		for (const Vector2 &p : p_points) {
			c->add_point(p);
		}
		return c;
	}
};

TEST_F(CurveTest, SamplingEmptySingleAndLinear) {
	Ref<Curve> empty = curve_of({});
	EXPECT_EQ(empty->sample(0.5), 0);
	EXPECT_EQ(empty->sample_baked(0.5), 0);

	Ref<Curve> single = curve_of({ Vector2(0.3, 0.7) });
	for (float x : { -1.0f, 0.0f, 0.3f, 0.9f, 5.0f }) {
		EXPECT_FLOAT_EQ(single->sample(x), 0.7f);
		EXPECT_FLOAT_EQ(single->sample_baked(x), 0.7f);
	}

	Ref<Curve> line = curve_of({ Vector2(0, 0), Vector2(1, 1) });
	EXPECT_NEAR(line->sample(0.5), 0.5, 1e-6);
	line->set_point_right_tangent(0, 1);
	line->set_point_left_tangent(1, 1);
	for (float x : { 0.1f, 0.25f, 0.8f }) {
		EXPECT_NEAR(line->sample(x), x, 1e-5);
		EXPECT_NEAR(line->sample_baked(x), x, 1e-3);
	}
	EXPECT_FLOAT_EQ(line->sample(-3), 0);
	EXPECT_FLOAT_EQ(line->sample(3), 1);
	EXPECT_FLOAT_EQ(line->sample_baked(-3), 0);
	EXPECT_FLOAT_EQ(line->sample_baked(3), 1);

	ErrorCapture errors;
	EXPECT_EQ(line->sample_baked(NAN), 0);
	EXPECT_EQ(errors.last().message, "Offset is non-finite");
}

TEST_F(CurveTest, InsertionOrderAndClamping) {
	Ref<Curve> c = curve_of({ Vector2(0.5, 0) });
	EXPECT_EQ(c->add_point(Vector2(0.5, 1)), 0);
	Ref<Curve> three = curve_of({ Vector2(0, 0), Vector2(0.5, 0), Vector2(1, 0) });
	Ref<Curve> three2 = three->duplicate();
	EXPECT_EQ(three->add_point(Vector2(0.5, 1)), 2);
	EXPECT_EQ(three2->add_point(Vector2(1, 1)), 2);

	Ref<Curve> d = curve_of({});
	d->add_point(Vector2(5, -3));
	EXPECT_EQ(d->get_point_position(0), Vector2(1, 0));

	Ref<Curve> m = curve_of({ Vector2(0, 0), Vector2(0.5, 0.5), Vector2(1, 1) });
	EXPECT_EQ(m->set_point_offset(0, 0.7), 1);
	EXPECT_EQ(m->get_point_count(), 3);
	EXPECT_LE(m->get_point_position(0).x, m->get_point_position(1).x);

	Ref<Curve> p = curve_of({ Vector2(0, 0), Vector2(0.5, 0.5), Vector2(1, 1) });
	p->set("point_0/position", Vector2(0.7, 0.9));
	EXPECT_EQ(p->get_point_position(0), Vector2(0.5, 0.5));
	EXPECT_TRUE(p->get_point_position(1).is_equal_approx(Vector2(0.7, 0.9)));
	EXPECT_EQ(p->get_point_position(2), Vector2(1, 1));
	EXPECT_EQ(Vector2(p->get("point_1/position")), p->get_point_position(1));
}

TEST_F(CurveTest, RangeAndDomainSettersRespectPoints) {
	Ref<Curve> c = curve_of({});
	SignalCounter *range = memnew(SignalCounter);
	SignalCounter *changed = memnew(SignalCounter);
	range->watch(c.ptr(), "range_changed");
	changed->watch(c.ptr(), "changed");
	c->set_min_value(0.995);
	EXPECT_NEAR(c->get_min_value(), 0.99, 1e-6);
	EXPECT_EQ(range->count, 1);
	EXPECT_EQ(changed->count, 0);

	Ref<Curve> p = curve_of({ Vector2(0, 0.2), Vector2(0.8, 0.5) });
	p->set_min_value(0.5);
	EXPECT_FLOAT_EQ(p->get_min_value(), 0.2f);
	p->set_max_domain(0.5);
	EXPECT_FLOAT_EQ(p->get_max_domain(), 0.8f);
	memdelete(range);
	memdelete(changed);
}

TEST_F(CurveTest, LinearTangentModes) {
	Ref<Curve> c = curve_of({ Vector2(0, 0), Vector2(1, 0.5) });
	c->set_point_left_mode(1, Curve::TANGENT_LINEAR);
	EXPECT_NEAR(c->get_point_left_tangent(1), 0.5, 1e-6);
	c->set_point_left_mode(0, Curve::TANGENT_LINEAR);
	EXPECT_EQ(c->get_point_left_mode(0), Curve::TANGENT_LINEAR);
	EXPECT_EQ(c->get_point_left_tangent(0), 0);
	// Moving the point updates the linear tangent that follows it.
	c->set_point_value(0, 0.25);
	EXPECT_NEAR(c->get_point_left_tangent(1), 0.25, 1e-6);
}

TEST_F(CurveTest, BakeResolutionAndCleanDupes) {
	Ref<Curve> c = curve_of({ Vector2(0, 0), Vector2(1, 1) });
	ErrorCapture errors;
	c->set_bake_resolution(0);
	c->set_bake_resolution(1001);
	EXPECT_EQ(c->get_bake_resolution(), 100);
	EXPECT_EQ(errors.count(), 2u);
	c->set_bake_resolution(1);
	EXPECT_FLOAT_EQ(c->sample_baked(0), 1);
	EXPECT_FLOAT_EQ(c->sample_baked(0.5), 1);

	Ref<Curve> d;
	d.instantiate();
	Array data;
	for (float x : { 0.0f, 0.000005f, 0.5f }) {
		data.push_back(Vector2(x, 0));
		data.push_back(0.0);
		data.push_back(0.0);
		data.push_back(0);
		data.push_back(0);
	}
	d->set_data(data);
	d->clean_dupes();
	ASSERT_EQ(d->get_point_count(), 2);
	EXPECT_EQ(d->get_point_position(1).x, 0.5f);
}

TEST_F(CurveTest, StoredDataIsCheckedBeforeWriting) {
	Ref<Curve> c = curve_of({ Vector2(0, 0) });
	Array data;
	for (int i = 0; i < 2; i++) {
		data.push_back(Vector2(i, i));
		data.push_back(1); // an integer left tangent is accepted
		data.push_back(0.0);
		data.push_back(0);
		data.push_back(0);
	}
	Array bad_mode = data.duplicate();
	bad_mode[8] = 0.0;
	Array bad_tangent = data.duplicate();
	bad_tangent[2] = 1;
	Array bad_range = data.duplicate();
	bad_range[9] = 7;
	Array short_data = data.duplicate();
	short_data.resize(9);
	ErrorCapture errors;
	for (const Array &bad : { bad_mode, bad_tangent, bad_range, short_data }) {
		c->set_data(bad);
		EXPECT_EQ(c->get_point_count(), 1);
	}
	EXPECT_EQ(errors.count(), 4u);
	c->set_data(data);
	EXPECT_EQ(c->get_point_count(), 2);
	EXPECT_FLOAT_EQ(c->get_point_left_tangent(0), 1.0f);
}

TEST_F(CurveTest, LimitsOfWrongSizeResetAndEmptyDomainIsSafe) {
	Ref<Curve> c = curve_of({ Vector2(0, 0.25), Vector2(1, 0.75) });
	Array three;
	three.push_back(1);
	three.push_back(2);
	three.push_back(3);
	{
		ErrorCapture errors;
		c->_set_limits(three);
		EXPECT_EQ(errors.count(), 1u);
	}
	EXPECT_EQ(c->_get_limits()[3], Variant(1.0));

	// Stored limits are not checked: a domain of zero width must not divide by zero.
	Array flat;
	flat.push_back(0.0);
	flat.push_back(1.0);
	flat.push_back(0.5);
	flat.push_back(0.5);
	c->_set_limits(flat);
	c->bake();
	for (float x : { 0.0f, 0.5f, 1.0f }) {
		const float v = c->sample_baked(x);
		EXPECT_TRUE(std::isfinite(v));
		EXPECT_TRUE(v == 0.25f || v == 0.75f) << v;
	}
	EXPECT_FLOAT_EQ(c->sample_baked(0.0), 0.25f);
	EXPECT_FLOAT_EQ(c->sample_baked(0.5), 0.75f);
}

TEST_F(CurveTest, DefaultSetupAndSignals) {
	Ref<Curve> c;
	c.instantiate();
	c->ensure_default_setup(-1, 2);
	ASSERT_EQ(c->get_point_count(), 2);
	EXPECT_EQ(c->get_point_position(0), Vector2(0, 1));
	EXPECT_FLOAT_EQ(c->get_min_value(), -1);
	EXPECT_FLOAT_EQ(c->get_max_value(), 2);
	c->ensure_default_setup(5, 6);
	EXPECT_FLOAT_EQ(c->get_min_value(), -1);

	SignalCounter *domain = memnew(SignalCounter);
	domain->watch(c.ptr(), "domain_changed");
	c->set_min_domain(-1);
	EXPECT_EQ(domain->count, 1);
	memdelete(domain);
}

TEST_F(CurveTest, BinaryRoundTripKeepsPointsLimitsAndResolution) {
	Ref<Curve> c;
	c.instantiate();
	c->set_min_value(-2);
	c->set_max_domain(4);
	c->add_point(Vector2(0, -1), 0, 0.5, Curve::TANGENT_FREE, Curve::TANGENT_LINEAR);
	c->add_point(Vector2(3, 1.5), -0.25, 0);
	c->set_bake_resolution(37);
	Ref<Curve> back = binary_round_trip(c);
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_point_count(), 2);
	EXPECT_EQ(back->get_bake_resolution(), 37);
	EXPECT_FLOAT_EQ(back->get_min_value(), -2);
	EXPECT_FLOAT_EQ(back->get_max_domain(), 4);
	EXPECT_EQ(back->get_point_right_mode(0), Curve::TANGENT_LINEAR);
	EXPECT_FLOAT_EQ(back->get_point_left_tangent(1), -0.25f);
	for (float x : { 0.3f, 1.7f, 2.9f }) {
		EXPECT_FLOAT_EQ(back->sample(x), c->sample(x));
	}
}

} // namespace
