#include "core/math/plane.h"

#include "core/math/face3.h"
#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace {

void expect_vec_near(const Vector3 &a, const Vector3 &b, float eps = 1e-5f) {
	EXPECT_NEAR(a.x, b.x, eps);
	EXPECT_NEAR(a.y, b.y, eps);
	EXPECT_NEAR(a.z, b.z, eps);
}

std::string utf8(const String &s) {
	return s.utf8().get_data();
}

} // namespace

TEST(Plane, ConstructorsAndPointTests) {
	EXPECT_EQ(Plane().normal, Vector3());
	EXPECT_EQ(Plane().d, 0.0f);
	EXPECT_EQ(Plane(Vector3(0, 1, 0), Vector3(5, 3, 1)).d, 3.0f);
	EXPECT_EQ(Plane(1, 2, 3, 4), Plane(Vector3(1, 2, 3), 4));

	const Vector3 p1(0, 0, 0), p2(1, 0, 0), p3(0, 0, 1);
	Plane cw(p1, p2, p3, CLOCKWISE);
	Plane ccw(p1, p2, p3, COUNTERCLOCKWISE);
	EXPECT_EQ(cw.normal, -ccw.normal);
	EXPECT_EQ(cw.d, -ccw.d);
	expect_vec_near(cw.normal, Vector3(0, 1, 0));

	// Collinear points: zero normal, everything at distance 0.
	Plane line(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
	EXPECT_EQ(line.normal, Vector3());
	EXPECT_EQ(line.d, 0.0f);
	EXPECT_EQ(line.distance_to(Vector3(4, 5, 6)), 0.0f);

	Plane y2(Vector3(0, 1, 0), 2);
	EXPECT_FALSE(y2.is_point_over(Vector3(7, 2, 1)));
	EXPECT_TRUE(y2.has_point(Vector3(7, 2, 1), 0));
	EXPECT_TRUE(y2.is_point_over(Vector3(0, 2.5f, 0)));
	EXPECT_EQ(y2.distance_to(Vector3(0, -1, 0)), -3.0f);
	EXPECT_EQ(y2.project(Vector3(1, 5, 1)), Vector3(1, 2, 1));
	EXPECT_EQ(y2.get_center(), Vector3(0, 2, 0));
	EXPECT_EQ(-y2, Plane(Vector3(0, -1, 0), -2));
}

TEST(Plane, Normalize) {
	EXPECT_EQ(Plane(0, 0, 2, 4).normalized(), Plane(0, 0, 1, 2));
	EXPECT_EQ(Plane(0, 0, 0, 5).normalized(), Plane(0, 0, 0, 0));
	Plane p(3, 0, 4, 10);
	p.set_normal(Vector3(0, 5, 0));
	EXPECT_EQ(p, Plane(0, 5, 0, 10));
}

TEST(Plane, AnyPerpendicularNormal) {
	EXPECT_EQ(Plane(Vector3(1, 0, 0), 0).get_any_perpendicular_normal(), Vector3(0, 1, 0));
	EXPECT_EQ(Plane(Vector3(0, 0, 1), 0).get_any_perpendicular_normal(), Vector3(1, 0, 0));
	Plane tilted(Vector3(0.995f, 0.0998749f, 0), 0);
	Vector3 perp = tilted.get_any_perpendicular_normal();
	EXPECT_NEAR(perp.dot(tilted.normal), 0.0f, 1e-6f);
	EXPECT_GT(perp.y, 0.9f); // Built from (0, 1, 0).
}

TEST(Plane, IntersectThree) {
	Vector3 r;
	ASSERT_TRUE(Plane(1, 0, 0, 1).intersect_3(Plane(0, 1, 0, 2), Plane(0, 0, 1, 3), &r));
	expect_vec_near(r, Vector3(1, 2, 3));
	EXPECT_TRUE(Plane(1, 0, 0, 1).intersect_3(Plane(0, 1, 0, 2), Plane(0, 0, 1, 3)));
	Vector3 untouched(7, 7, 7);
	EXPECT_FALSE(Plane(1, 0, 0, 1).intersect_3(Plane(1, 0, 0, 2), Plane(0, 0, 1, 3), &untouched));
	EXPECT_EQ(untouched, Vector3(7, 7, 7));
}

TEST(Plane, RayAndSegment) {
	Plane ground(Vector3(0, 1, 0), 0);
	Vector3 hit;
	ASSERT_TRUE(ground.intersects_ray(Vector3(0, 5, 0), Vector3(0, -1, 0), &hit));
	EXPECT_EQ(hit, Vector3(0, 0, 0));
	EXPECT_FALSE(ground.intersects_ray(Vector3(0, 5, 0), Vector3(0, 1, 0), &hit));
	EXPECT_TRUE(ground.intersects_ray(Vector3(0, 0.000005f, 0), Vector3(0, 1, 0), &hit));
	EXPECT_FALSE(ground.intersects_ray(Vector3(0, 5, 0), Vector3(1, 0, 0), &hit));

	ASSERT_TRUE(ground.intersects_segment(Vector3(0, 1, 0), Vector3(0, -1, 0), &hit));
	EXPECT_EQ(hit, Vector3(0, 0, 0));
	EXPECT_FALSE(ground.intersects_segment(Vector3(0, 2, 0), Vector3(0, 1, 0), &hit));
	EXPECT_TRUE(ground.intersects_segment(Vector3(0, 2, 0), Vector3(0, 0, 0), &hit));
	EXPECT_TRUE(ground.intersects_segment(Vector3(0, 1, 0), Vector3(0, 0.000001f, 0), &hit));
	EXPECT_FALSE(ground.intersects_segment(Vector3(0, 1, 0), Vector3(1, 1, 0), &hit));
}

TEST(Plane, ComparisonsAndText) {
	Plane a(0, 1, 0, 2);
	Plane b(0, -1, 0, -2);
	EXPECT_FALSE(a.is_equal_approx(b));
	EXPECT_TRUE(a.is_equal_approx_any_side(b));
	EXPECT_TRUE(a.is_equal_approx(Plane(0, 1.000001f, 0, 2.000001f)));
	EXPECT_TRUE(a != b);
	Plane n(0, 1, 0, NAN);
	EXPECT_FALSE(n == n);
	EXPECT_TRUE(n.is_same(Plane(0, 1, 0, NAN)));
	EXPECT_FALSE(n.is_finite());

	EXPECT_EQ(utf8(String(a)), "[N: (0.0, 1.0, 0.0), D: 2]");
	EXPECT_EQ(utf8(String(Plane(0, 1, 0, 2.5f))), "[N: (0.0, 1.0, 0.0), D: 2.5]");
}

TEST(Face3, BoundingBox) {
	Face3 f(Vector3(1, 5, -1), Vector3(-2, 0, 3), Vector3(0, 7, 0));
	AABB box = f.get_aabb();
	EXPECT_EQ(box.position, Vector3(-2, 0, -1));
	EXPECT_EQ(box.size, Vector3(3, 7, 4));
	Face3 z;
	EXPECT_EQ(z.vertex[2], Vector3());
}

TEST(Plane, NoImplicitConversionFromVector) {
	static_assert(!std::is_convertible<Vector3, Plane>::value, "a direction is not a plane");
	static_assert(std::is_trivially_copyable<Plane>::value, "copied as plain data");
	SUCCEED();
}
