#include "core/math/basis.h"
#include "core/math/vector3.h"
#include "core/math/vector3i.h"

#include "core/error_capture.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

#define EXPECT_VEC3_NEAR(m_a, m_b, m_eps)      \
	do {                                       \
		const Vector3 _a = (m_a);              \
		const Vector3 _b = (m_b);              \
		EXPECT_NEAR(_a.x, _b.x, m_eps) << "x"; \
		EXPECT_NEAR(_a.y, _b.y, m_eps) << "y"; \
		EXPECT_NEAR(_a.z, _b.z, m_eps) << "z"; \
	} while (0)

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Vector3Test, LayoutAndConstants) {
	static_assert(sizeof(Vector3) == 3 * sizeof(float), "three floats");
	Vector3 v(1, 2, 3);
	EXPECT_EQ(v[2], 3.0f);
	v[0] = 5;
	EXPECT_EQ(v.x, 5.0f);
	EXPECT_EQ(Vector3::LEFT, Vector3(-1, 0, 0));
	EXPECT_EQ(Vector3::RIGHT, Vector3(1, 0, 0));
	EXPECT_EQ(Vector3::UP, Vector3(0, 1, 0));
	EXPECT_EQ(Vector3::DOWN, Vector3(0, -1, 0));
	EXPECT_EQ(Vector3::FORWARD, Vector3(0, 0, -1));
	EXPECT_EQ(Vector3::BACK, Vector3(0, 0, 1));
}

TEST(Vector3Test, Arithmetic) {
	Vector3 a(1, 2, 3), b(4, -5, 6);
	EXPECT_EQ(a + b, Vector3(5, -3, 9));
	EXPECT_EQ(a - b, Vector3(-3, 7, -3));
	EXPECT_EQ(a * b, Vector3(4, -10, 18));
	EXPECT_EQ(b / a, Vector3(4, -2.5, 2));
	EXPECT_EQ(a * 2, Vector3(2, 4, 6));
	EXPECT_EQ(2 * a, Vector3(2, 4, 6));
	EXPECT_EQ(0.5 * a, a / 2);
	EXPECT_EQ(-a, Vector3(-1, -2, -3));
	EXPECT_FLOAT_EQ(a.dot(b), 12);
	EXPECT_EQ(a.cross(b), Vector3(27, 6, -13));
	EXPECT_EQ(vec3_cross(a, b), a.cross(b));
	EXPECT_EQ(a.inverse(), Vector3(1, 0.5, 1.0f / 3.0f));
	EXPECT_EQ(Vector3(1, 0, 1).inverse().y, INFINITY);
	Vector3 z = a;
	z.zero();
	EXPECT_EQ(z, Vector3());
}

TEST(Vector3Test, ComparisonAndOrdering) {
	EXPECT_TRUE(Vector3(-0.0f, 0, 0) == Vector3());
	EXPECT_EQ(Vector3(-0.0f, 0, 0).hash(), Vector3().hash());
	EXPECT_FALSE(Vector3(NaN, 0, 0) == Vector3(NaN, 0, 0));
	EXPECT_TRUE(Vector3(1, 2, 3) <= Vector3(1, 2, 3));
	EXPECT_TRUE(Vector3(1, 2, 3) >= Vector3(1, 2, 3));
	EXPECT_FALSE(Vector3(1, 2, 3) < Vector3(1, 2, 3));
	EXPECT_TRUE(Vector3(1, 2, 3) > Vector3(1, 2, 2));
	EXPECT_TRUE(Vector3(1, 2, 3) < Vector3(1, 3, 0));
	EXPECT_TRUE(Vector3(0, 9, 9) < Vector3(1, 0, 0));
	EXPECT_TRUE(Vector3(0, 9, 9) <= Vector3(1, 0, 0));
	EXPECT_FALSE(Vector3(0, 9, 9) >= Vector3(1, 0, 0));
}

TEST(Vector3Test, LengthAndNormalization) {
	EXPECT_EQ(Vector3().normalized(), Vector3());
	EXPECT_VEC3_NEAR(Vector3(3, 0, 4).normalized(), Vector3(0.6, 0, 0.8), 1e-6);
	EXPECT_TRUE(Vector3(3, 0, 4).normalized().is_normalized());
	EXPECT_TRUE(Vector3(std::sqrt(0.9995f), 0, 0).is_normalized());
	EXPECT_FALSE(Vector3(std::sqrt(0.998f), 0, 0).is_normalized());
	EXPECT_FLOAT_EQ(Vector3(2, 3, 6).length(), 7);
	EXPECT_FLOAT_EQ(Vector3(2, 3, 6).length_squared(), 49);
	EXPECT_FLOAT_EQ(Vector3(1, 1, 1).distance_to(Vector3(3, 4, 7)), 7);
	EXPECT_FLOAT_EQ(Vector3(1, 1, 1).distance_squared_to(Vector3(3, 4, 7)), 49);
	EXPECT_EQ(Vector3(1, 1, 1).direction_to(Vector3(1, 1, 1)), Vector3());
	EXPECT_VEC3_NEAR(Vector3(1, 1, 1).direction_to(Vector3(1, 1, 5)), Vector3(0, 0, 1), 1e-6);
	EXPECT_EQ(Vector3(2, 3, 6).limit_length(10), Vector3(2, 3, 6));
	EXPECT_VEC3_NEAR(Vector3(2, 3, 6).limit_length(3.5), Vector3(1, 1.5, 3), 1e-6);
}

TEST(Vector3Test, AxisIndices) {
	struct Case {
		Vector3 v;
		Vector3::Axis min, max;
	};
	const Case cases[] = {
		{ Vector3(1, 1, 1), Vector3::AXIS_Z, Vector3::AXIS_X },
		{ Vector3(1, 2, 3), Vector3::AXIS_X, Vector3::AXIS_Z },
		{ Vector3(3, 2, 1), Vector3::AXIS_Z, Vector3::AXIS_X },
		{ Vector3(2, 2, 3), Vector3::AXIS_Y, Vector3::AXIS_Z },
		{ Vector3(1, 5, 5), Vector3::AXIS_X, Vector3::AXIS_Y },
		{ Vector3(5, 1, 1), Vector3::AXIS_Z, Vector3::AXIS_X },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.v.min_axis_index(), c.min) << c.v.x << "," << c.v.y << "," << c.v.z;
		EXPECT_EQ(c.v.max_axis_index(), c.max) << c.v.x << "," << c.v.y << "," << c.v.z;
	}
}

TEST(Vector3Test, PerComponentHelpers) {
	EXPECT_EQ(Vector3(-0.0f, NaN, -3).sign(), Vector3(0, 0, -1));
	EXPECT_EQ(Vector3(-2.5, 2.5, 0.4).round(), Vector3(-3, 3, 0));
	EXPECT_EQ(Vector3(-2.5, 2.5, 0.4).floor(), Vector3(-3, 2, 0));
	EXPECT_EQ(Vector3(-2.5, 2.5, 0.4).ceil(), Vector3(-2, 3, 1));
	EXPECT_EQ(Vector3(-2.5, 2.5, 0).abs(), Vector3(2.5, 2.5, 0));
	EXPECT_EQ(Vector3(1, 5, 3).min(Vector3(2, 2, 2)), Vector3(1, 2, 2));
	EXPECT_EQ(Vector3(1, 5, 3).max(Vector3(2, 2, 2)), Vector3(2, 5, 3));
	EXPECT_EQ(Vector3(1, 5, NaN).minf(2), Vector3(1, 2, 2));
	EXPECT_EQ(Vector3(1, 5, 3).maxf(2), Vector3(2, 5, 3));
	EXPECT_EQ(Vector3(-1, 5, 2).clamp(Vector3(0, 0, 0), Vector3(3, 3, 3)), Vector3(0, 3, 2));
	EXPECT_EQ(Vector3(-1, 5, 2).clampf(0, 3), Vector3(0, 3, 2));
	Vector3 m = Vector3(-1.5, 3, -0.0f).posmod(2);
	EXPECT_EQ(m, Vector3(0.5, 1, 0));
	EXPECT_FALSE(std::signbit(m.z));
	EXPECT_EQ(Vector3(-1.5, 3, 5).posmodv(Vector3(2, -2, 3)), Vector3(0.5, -1, 2));
	EXPECT_VEC3_NEAR(Vector3(1.26, -1.26, 7).snapped(Vector3(0.5, 0.5, 0)), Vector3(1.5, -1.5, 7), 1e-6);
	EXPECT_VEC3_NEAR(Vector3(7, -7.5, 1).snappedf(5), Vector3(5, -5, 0), 1e-6);
	Vector3 s(7, 8, 9);
	s.snapf(5);
	EXPECT_EQ(s, Vector3(5, 10, 10));
}

TEST(Vector3Test, ProjectionAndReflection) {
	EXPECT_VEC3_NEAR(Vector3(2, 2, 2).project(Vector3(0, 0, 5)), Vector3(0, 0, 2), 1e-6);
	EXPECT_TRUE(std::isnan(Vector3(2, 2, 2).project(Vector3()).x));
	const Vector3 v(1, 2, 3);
	EXPECT_EQ(v.reflect(Vector3(0, 1, 0)), Vector3(-1, 2, -3));
	EXPECT_EQ(v.bounce(Vector3(0, 1, 0)), Vector3(1, -2, 3));
	EXPECT_EQ(v.slide(Vector3(0, 1, 0)), Vector3(1, 0, 3));

	ErrorCapture capture;
	EXPECT_EQ(v.reflect(Vector3(0, 2, 0)), Vector3());
	EXPECT_EQ(v.slide(Vector3(0, 2, 0)), Vector3());
	ASSERT_EQ(capture.count(), 2u);
	EXPECT_EQ(capture.errors[0].function, "reflect");
	EXPECT_EQ(capture.errors[1].function, "slide");
	for (const CapturedError &e : capture.errors) {
		EXPECT_EQ(e.error, "Condition \"!p_normal.is_normalized()\" is true. Returning: Vector3()");
		EXPECT_EQ(e.message, "The normal Vector3 (0.0, 2.0, 0.0) must be normalized.");
	}
}

TEST(Vector3Test, Angles) {
	EXPECT_FLOAT_EQ(Vector3(1, 0, 0).angle_to(Vector3(0, 5, 0)), (float)Math_PI / 2);
	EXPECT_FLOAT_EQ(Vector3(1, 0, 0).angle_to(Vector3(-3, 0, 0)), (float)Math_PI);
	EXPECT_FLOAT_EQ(Vector3(1, 0, 0).signed_angle_to(Vector3(0, 1, 0), Vector3(0, 0, 1)), (float)Math_PI / 2);
	EXPECT_FLOAT_EQ(Vector3(1, 0, 0).signed_angle_to(Vector3(0, 1, 0), Vector3(0, 0, -1)), -(float)Math_PI / 2);
}

TEST(Vector3Test, AnyPerpendicular) {
	EXPECT_VEC3_NEAR(Vector3(0, 0, 5).get_any_perpendicular(), Vector3(0, 1, 0), 1e-6);
	Vector3 p = Vector3(1, 2, 3).get_any_perpendicular();
	EXPECT_NEAR(p.dot(Vector3(1, 2, 3)), 0, 1e-6);
	EXPECT_TRUE(p.is_normalized());
	// x is not the smallest: crossed with UP.
	EXPECT_VEC3_NEAR(Vector3(5, 1, 1).get_any_perpendicular(), Vector3(5, 1, 1).cross(Vector3(0, 1, 0)).normalized(), 1e-6);

	ErrorCapture capture;
	EXPECT_EQ(Vector3().get_any_perpendicular(), Vector3());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"is_zero_approx()\" is true. Returning: Vector3(0, 0, 0)");
	EXPECT_EQ(capture.last().message, "The Vector3 must not be zero.");
}

TEST(Vector3Test, RotationAndOuter) {
	EXPECT_VEC3_NEAR(Vector3(1, 0, 0).rotated(Vector3(0, 0, 1), (float)Math_PI / 2), Vector3(0, 1, 0), 1e-6);
	Vector3 r(0, 1, 0);
	r.rotate(Vector3(1, 0, 0), (float)Math_PI);
	EXPECT_VEC3_NEAR(r, Vector3(0, -1, 0), 1e-6);
	{
		// A non-normalized axis leaves the vector unchanged after the report.
		ErrorCapture capture;
		EXPECT_EQ(Vector3(1, 2, 3).rotated(Vector3(0, 0, 2), 1), Vector3(1, 2, 3));
		EXPECT_FALSE(capture.empty());
	}
	Basis o = Vector3(1, 2, 3).outer(Vector3(4, 5, 6));
	EXPECT_EQ(o.rows[0], Vector3(4, 5, 6));
	EXPECT_EQ(o.rows[1], Vector3(8, 10, 12));
	EXPECT_EQ(o.rows[2], Vector3(12, 15, 18));
}

TEST(Vector3Test, Interpolation) {
	EXPECT_EQ(Vector3(1, 2, 3).lerp(Vector3(3, 4, 5), 0.5), Vector3(2, 3, 4));
	EXPECT_EQ(Vector3(1, 2, 3).lerp(Vector3(3, 4, 5), -1), Vector3(-1, 0, 1));

	Vector3 s = Vector3(1, 0, 0).slerp(Vector3(0, 2, 0), 0.5);
	EXPECT_NEAR(s.length(), 1.5, 1e-5);
	EXPECT_NEAR(s.angle_to(Vector3(1, 0, 0)), Math_PI / 4, 1e-5);
	EXPECT_NEAR(s.z, 0, 1e-6);
	EXPECT_EQ(Vector3(1, 0, 0).slerp(Vector3(2, 0, 0), 0.5), Vector3(1.5, 0, 0));
	EXPECT_EQ(Vector3().slerp(Vector3(2, 4, 6), 0.5), Vector3(1, 2, 3));

	const Vector3 a(1, 2, 3), b(4, -1, 0), pre(0, 0, 0), post(5, 5, 5);
	EXPECT_VEC3_NEAR(a.cubic_interpolate(b, pre, post, 0), a, 1e-6);
	EXPECT_VEC3_NEAR(a.cubic_interpolate(b, pre, post, 1), b, 1e-6);
	EXPECT_VEC3_NEAR(a.cubic_interpolate_in_time(b, pre, post, 0.3, 1, -1, 2), a.cubic_interpolate(b, pre, post, 0.3), 1e-5);
	Vector3 t0 = a.cubic_interpolate_in_time(b, pre, post, 0.7, 0, -1, 1);
	EXPECT_TRUE(t0.is_finite());
	EXPECT_VEC3_NEAR(a.bezier_interpolate(Vector3(1, 3, 3), Vector3(3, 3, 3), b, 1), b, 1e-6);
	EXPECT_VEC3_NEAR(a.bezier_interpolate(Vector3(1, 3, 3), Vector3(3, 3, 3), b, 0.5), Vector3(2.125, 2.375, 2.625), 1e-6);
	EXPECT_VEC3_NEAR(a.bezier_derivative(Vector3(1, 3, 3), Vector3(3, 3, 3), b, 1), (b - Vector3(3, 3, 3)) * 3, 1e-6);

	EXPECT_EQ(Vector3().move_toward(Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
	EXPECT_EQ(Vector3().move_toward(Vector3(10, 0, 0), 30), Vector3(10, 0, 0));
	EXPECT_EQ(Vector3(1, 1, 1).move_toward(Vector3(1.000001f, 1, 1), 0), Vector3(1.000001f, 1, 1));
}

TEST(Vector3Test, OctahedralEncoding) {
	EXPECT_EQ(Vector3(0, 0, 1).octahedron_encode(), Vector2(0.5, 0.5));
	EXPECT_EQ(Vector3(0, 0, -1).octahedron_encode(), Vector2(1, 1));
	EXPECT_VEC3_NEAR(Vector3::octahedron_decode(Vector2(0.5, 0.5)), Vector3(0, 0, 1), 1e-6);
	EXPECT_VEC3_NEAR(Vector3::octahedron_decode(Vector2(1, 1)), Vector3(0, 0, -1), 1e-6);
	const Vector3 dirs[] = { Vector3(1, 2, 3), Vector3(-1, 0.5, -2), Vector3(0.3, -0.7, 0.1), Vector3(-4, -4, -1) };
	for (const Vector3 &d : dirs) {
		EXPECT_VEC3_NEAR(Vector3::octahedron_decode(d.octahedron_encode()), d.normalized(), 1e-5);
	}

	// Straight down encodes with y = 0.
	const Vector3 low(0, -1, 0);
	ASSERT_EQ(low.octahedron_encode().y, 0.0f);
	const float biased = (1.0f / 32767.0f) * 0.5f + 0.5f;
	EXPECT_FLOAT_EQ(low.octahedron_tangent_encode(1).y, biased);
	EXPECT_FLOAT_EQ(low.octahedron_tangent_encode(-1).y, 1 - biased);
	float sign = 0;
	Vector3 decoded = Vector3::octahedron_tangent_decode(low.octahedron_tangent_encode(-1), &sign);
	EXPECT_EQ(sign, -1.0f);
	EXPECT_VEC3_NEAR(decoded, low.normalized(), 1e-3);
	decoded = Vector3::octahedron_tangent_decode(Vector3(1, 2, 3).octahedron_tangent_encode(1), &sign);
	EXPECT_EQ(sign, 1.0f);
	EXPECT_VEC3_NEAR(decoded, Vector3(1, 2, 3).normalized(), 1e-5);
}

TEST(Vector3Test, ApproximateAndSameComparisons) {
	EXPECT_TRUE(Vector3(100000, 0, 1).is_equal_approx(Vector3(100000.5, 0, 1)));
	EXPECT_FALSE(Vector3(0, 0, 0).is_equal_approx(Vector3(0, 0, 0.00002)));
	EXPECT_TRUE(Vector3(NaN, 1, 2).is_same(Vector3(NaN, 1, 2)));
	EXPECT_FALSE(Vector3(NaN, 1, 2).is_equal_approx(Vector3(NaN, 1, 2)));
	EXPECT_TRUE(Vector3(0.000009, 0, -0.000009).is_zero_approx());
	EXPECT_FALSE(Vector3(0, 0, 0.00001).is_zero_approx());
	EXPECT_FALSE(Vector3(0, NaN, 0).is_finite());
	EXPECT_TRUE(Vector3(0, 1, 0).is_finite());
}

TEST(Vector3Test, HashMapKeys) {
	HashMap<Vector3, int> map;
	map.insert(Vector3(NaN, 1, 2), 1);
	map.insert(Vector3(NaN, 1, 2), 2);
	map.insert(Vector3(-0.0f, 0, 0), 3);
	map.insert(Vector3(0, 0, 0), 4);
	EXPECT_EQ(map.size(), 2u);
	ASSERT_TRUE(map.has(Vector3(NaN, 1, 2)));
	EXPECT_EQ(*map.getptr(Vector3(NaN, 1, 2)), 2);
	EXPECT_EQ(*map.getptr(Vector3()), 4);
	EXPECT_TRUE(map.erase(Vector3(NaN, 1, 2)));
	EXPECT_EQ(map.size(), 1u);
}

TEST(Vector3Test, TextAndConversion) {
	EXPECT_EQ(text(String(Vector3(1, 0.5, -2))), "(1.0, 0.5, -2.0)");
	EXPECT_EQ(Vector3i(Vector3(-1.7, 2.7, 0.2)), Vector3i(-1, 2, 0));
	EXPECT_EQ(Vector3i(Vector3(NaN, -5e9, 5e9)), Vector3i(0, INT32_MIN, INT32_MAX));
}

} // namespace
