#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"

#include "core/error_capture.h"
#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();
const char *NEGATIVE_SIZE = "Rect2 size is negative, this is not supported. Use Rect2.abs() to get a Rect2 with a positive size.";

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Rect2Test, ConstructionAndAccessors) {
	static_assert(sizeof(Rect2) == 4 * sizeof(float), "position then size");
	const Rect2 r(1, 2, 3, 4);
	EXPECT_EQ(r.position, Vector2(1, 2));
	EXPECT_EQ(r.size, Vector2(3, 4));
	EXPECT_EQ(r, Rect2(Vector2(1, 2), Vector2(3, 4)));
	EXPECT_EQ(Rect2(), Rect2(0, 0, 0, 0));
	EXPECT_EQ(r.get_end(), Vector2(4, 6));
	EXPECT_FLOAT_EQ(r.get_area(), 12);
	EXPECT_EQ(r.get_center(), Vector2(2.5, 4));
	EXPECT_TRUE(r.has_area());
	EXPECT_FALSE(Rect2(0, 0, 0, 5).has_area());
	EXPECT_FALSE(Rect2(0, 0, -1, 5).has_area());

	Rect2 e(1, 2, 0, 0);
	e.set_end(Vector2(5, 5));
	EXPECT_EQ(e.size, Vector2(4, 3));
	e.set_end(Vector2(0, 0));
	EXPECT_EQ(e.size, Vector2(-1, -2));
}

TEST(Rect2Test, HasPointIsHalfOpen) {
	const Rect2 r(0, 0, 10, 10);
	EXPECT_TRUE(r.has_point(Vector2(0, 0)));
	EXPECT_TRUE(r.has_point(Vector2(9.999, 5)));
	EXPECT_FALSE(r.has_point(Vector2(10, 5)));
	EXPECT_FALSE(r.has_point(Vector2(5, 10)));
	EXPECT_FALSE(r.has_point(Vector2(-0.001, 5)));
	EXPECT_TRUE(r.encloses(r));
}

TEST(Rect2Test, IntersectionAndMerge) {
	const Rect2 a(0, 0, 10, 10);
	const Rect2 touching(10, 0, 5, 5);
	EXPECT_FALSE(a.intersects(touching));
	EXPECT_TRUE(a.intersects(touching, true));
	EXPECT_FALSE(a.intersects(Rect2(10.1, 0, 5, 5), true));
	EXPECT_EQ(a.intersection(touching), Rect2());
	EXPECT_EQ(a.intersection(Rect2(5, -5, 10, 10)), Rect2(5, 0, 5, 5));
	EXPECT_EQ(Rect2(0, 0, 1, 1).merge(Rect2(5, 5, 1, 1)), Rect2(0, 0, 6, 6));
	EXPECT_TRUE(a.encloses(Rect2(0, 0, 10, 10)));
	EXPECT_TRUE(a.encloses(Rect2(2, 2, 8, 8)));
	EXPECT_FALSE(a.encloses(Rect2(2, 2, 8.5, 8)));
}

TEST(Rect2Test, NegativeSizeIsReportedAndComputed) {
	const Rect2 r(10, 10, -4, -6);
	EXPECT_EQ(r.abs(), Rect2(6, 4, 4, 6));

	ErrorCapture capture;
	EXPECT_FALSE(r.has_point(Vector2(8, 8)));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, NEGATIVE_SIZE);
	EXPECT_EQ(capture.last().function, "has_point");

	capture.clear();
	(void)Rect2(0, 0, 1, 1).intersects(r);
	(void)Rect2(0, 0, 1, 1).encloses(r);
	(void)Rect2(0, 0, 1, 1).merge(r);
	(void)r.distance_to(Vector2());
	Rect2 grown = r;
	grown.expand_to(Vector2());
	EXPECT_EQ(capture.count(), 5u);
	for (const CapturedError &e : capture.errors) {
		EXPECT_EQ(e.error, NEGATIVE_SIZE);
	}

	// Operations that do not depend on the sign stay silent.
	capture.clear();
	(void)r.grow(1);
	(void)r.get_area();
	(void)r.abs();
	EXPECT_TRUE(capture.empty());
}

TEST(Rect2Test, ExpandAndGrow) {
	Rect2 r(0, 0, 2, 2);
	EXPECT_EQ(r.expand(Vector2(5, -1)), Rect2(0, -1, 5, 3));
	EXPECT_EQ(r.expand(Vector2(2, 2)), r);
	r.expand_to(Vector2(-1, 1));
	EXPECT_EQ(r, Rect2(-1, 0, 3, 2));

	const Rect2 s(0, 0, 4, 4);
	EXPECT_EQ(s.grow(1), Rect2(-1, -1, 6, 6));
	EXPECT_EQ(s.grow(-1), Rect2(1, 1, 2, 2));
	Rect2 g = s;
	g.grow_by(2);
	EXPECT_EQ(g, Rect2(-2, -2, 8, 8));
	EXPECT_EQ(s.grow_individual(1, 2, 3, 4), Rect2(-1, -2, 8, 10));
	EXPECT_EQ(s.grow_side(SIDE_LEFT, 2), Rect2(-2, 0, 6, 4));
	EXPECT_EQ(s.grow_side(SIDE_TOP, 2), Rect2(0, -2, 4, 6));
	EXPECT_EQ(s.grow_side(SIDE_RIGHT, 2), Rect2(0, 0, 6, 4));
	EXPECT_EQ(s.grow_side(SIDE_BOTTOM, 2), Rect2(0, 0, 4, 6));
	EXPECT_EQ(s.grow_side_bind(7, 2), s);
	EXPECT_EQ(s.grow_side_bind(SIDE_BOTTOM, 2), Rect2(0, 0, 4, 6));
}

TEST(Rect2Test, DistanceSupportAndRound) {
	const Rect2 r(0, 0, 10, 10);
	EXPECT_FLOAT_EQ(r.distance_to(Vector2(20, 11)), 1);
	EXPECT_FLOAT_EQ(r.distance_to(Vector2(5, 5)), 0);
	EXPECT_FLOAT_EQ(r.distance_to(Vector2(-3, 5)), 3);
	EXPECT_FLOAT_EQ(r.distance_to(Vector2(5, 14)), 4);
	EXPECT_FLOAT_EQ(r.distance_to(Vector2(10, 5)), 0);
	EXPECT_EQ(r.get_support(Vector2(1, -1)), Vector2(10, 0));
	EXPECT_EQ(r.get_support(Vector2(0, 1)), Vector2(0, 10));
	EXPECT_EQ(Rect2(0.5, -0.5, 2.5, 1.4).round(), Rect2(1, -1, 3, 1));
}

TEST(Rect2Test, FilledPolygon) {
	const Rect2 r(0, 0, 10, 10);
	const Vector2 inside[] = { Vector2(2, 2), Vector2(8, 2), Vector2(5, 8) };
	EXPECT_TRUE(r.intersects_filled_polygon(inside, 3));
	const Vector2 around[] = { Vector2(-10, -10), Vector2(30, -10), Vector2(30, 30), Vector2(-10, 30) };
	EXPECT_TRUE(r.intersects_filled_polygon(around, 4));
	const Vector2 crossing[] = { Vector2(-5, 5), Vector2(5, 5), Vector2(-5, -5) };
	EXPECT_TRUE(r.intersects_filled_polygon(crossing, 3));
	const Vector2 away[] = { Vector2(20, 20), Vector2(30, 20), Vector2(25, 30) };
	EXPECT_FALSE(r.intersects_filled_polygon(away, 3));
	const Vector2 single[] = { Vector2(50, 50), Vector2(50, 50) };
	EXPECT_TRUE(r.intersects_filled_polygon(single, 2));
	EXPECT_TRUE(r.intersects_filled_polygon(nullptr, 0));
}

TEST(Rect2Test, SegmentIntersection) {
	const Rect2 r(0, 0, 2, 2);
	struct Case {
		Vector2 from, to;
		bool hit;
		Vector2 pos, normal;
	};
	const Case cases[] = {
		{ Vector2(-1, 1), Vector2(3, 1), true, Vector2(0, 1), Vector2(-1, 0) },
		{ Vector2(3, 1), Vector2(-1, 1), true, Vector2(2, 1), Vector2(1, 0) },
		{ Vector2(1, -1), Vector2(1, 3), true, Vector2(1, 0), Vector2(0, -1) },
		{ Vector2(1, 1), Vector2(5, 1), true, Vector2(1, 1), Vector2(0, 0) },
		{ Vector2(-1, 3), Vector2(3, 3), false, Vector2(), Vector2() },
		{ Vector2(-1, 0), Vector2(3, 0), true, Vector2(0, 0), Vector2(-1, 0) },
		{ Vector2(1, 1), Vector2(1, 1), true, Vector2(1, 1), Vector2(0, 0) },
		{ Vector2(5, 5), Vector2(5, 5), false, Vector2(), Vector2() },
		{ Vector2(-1, 1.5), Vector2(1.5, -1), true, Vector2(0, 0.5), Vector2(-1, 0) },
		{ Vector2(-2, 1), Vector2(1, -2), false, Vector2(), Vector2() },
	};
	for (const Case &c : cases) {
		Vector2 pos(99, 99), normal(99, 99);
		const bool hit = r.intersects_segment(c.from, c.to, &pos, &normal);
		EXPECT_EQ(hit, c.hit) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
		if (c.hit) {
			EXPECT_NEAR(pos.x, c.pos.x, 1e-6);
			EXPECT_NEAR(pos.y, c.pos.y, 1e-6);
			EXPECT_EQ(normal, c.normal);
		} else {
			EXPECT_EQ(pos, Vector2(99, 99));
		}
	}
	EXPECT_TRUE(r.intersects_segment(Vector2(-1, 1), Vector2(3, 1)));
}

TEST(Rect2Test, TransformedIntersection) {
	const Rect2 r(0, 0, 2, 2);
	const Transform2D identity;
	EXPECT_FALSE(r.intersects_transformed(identity, Rect2(2, 0, 1, 1)));
	EXPECT_TRUE(r.intersects_transformed(identity, Rect2(1.999, 0, 1, 1)));
	EXPECT_TRUE(r.intersects_transformed(Transform2D(0, Vector2(1, 1)), Rect2(0, 0, 1, 1)));
	EXPECT_FALSE(r.intersects_transformed(Transform2D(0, Vector2(5, 0)), Rect2(0, 0, 1, 1)));

	// A diamond whose bounding box overlaps the corner (2, 2) while the
	// diamond itself stays clear of the rectangle.
	const Transform2D rotation((float)Math_PI / 4, Vector2(2.7, 1.7));
	const Rect2 square(0, 0, 1.4142135, 1.4142135);
	EXPECT_TRUE(r.intersects(rotation.xform(square)));
	EXPECT_FALSE(r.intersects_transformed(rotation, square));
	// Moved onto the corner it intersects.
	EXPECT_TRUE(r.intersects_transformed(Transform2D((float)Math_PI / 4, Vector2(2, 1)), square));
}

TEST(Rect2Test, ComparisonsHashAndText) {
	EXPECT_TRUE(Rect2(0, 0, 100000, 1).is_equal_approx(Rect2(0, 0, 100000.5, 1)));
	EXPECT_FALSE(Rect2(0, 0, 1, 1).is_equal_approx(Rect2(0, 0.00002, 1, 1)));
	EXPECT_TRUE(Rect2(NaN, 0, 1, 1).is_same(Rect2(NaN, 0, 1, 1)));
	EXPECT_FALSE(Rect2(NaN, 0, 1, 1) == Rect2(NaN, 0, 1, 1));
	EXPECT_TRUE(Rect2(NaN, 0, 1, 1) != Rect2(NaN, 0, 1, 1));
	EXPECT_FALSE(Rect2(0, 0, INFINITY, 1).is_finite());
	EXPECT_TRUE(Rect2(0, 0, 1, 1).is_finite());
	EXPECT_EQ(Rect2(-0.0f, 0, 1, 1).hash(), Rect2(0, 0, 1, 1).hash());
	EXPECT_EQ(Rect2(NaN, 0, 1, 1).hash(), Rect2(-NaN, 0, 1, 1).hash());
	EXPECT_NE(Rect2(1, 2, 3, 4).hash(), Rect2(3, 4, 1, 2).hash());
	EXPECT_EQ(text(String(Rect2(1, 2, 3, 4))), "[P: (1.0, 2.0), S: (3.0, 4.0)]");
	EXPECT_EQ(Rect2i(Rect2(-0.5, 1.9, 2.9, 3.1)), Rect2i(0, 1, 2, 3));
}

} // namespace
