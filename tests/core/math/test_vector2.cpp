#include "core/math/vector2.h"
#include "core/math/vector2i.h"

#include "core/error_capture.h"
#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <limits>

namespace {

// The report's source path, without the build's leading "./" or "../".
std::string source_path(const std::string &p_file) {
	std::string path = p_file;
	while (path.rfind("../", 0) == 0 || path.rfind("./", 0) == 0) {
		path = path.substr(path[1] == '/' ? 2 : 3);
	}
	return path;
}

const float NaN = std::numeric_limits<float>::quiet_NaN();

#define EXPECT_VEC2_NEAR(m_a, m_b, m_eps)   \
	do {                                    \
		const Vector2 _a = (m_a);           \
		const Vector2 _b = (m_b);           \
		EXPECT_NEAR(_a.x, _b.x, m_eps) << "x"; \
		EXPECT_NEAR(_a.y, _b.y, m_eps) << "y"; \
	} while (0)

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Vector2Test, LayoutAndConstants) {
	static_assert(sizeof(Vector2) == 2 * sizeof(float), "two floats");
	Vector2 v(3, 4);
	EXPECT_EQ(&v.x, &v.coord[0]);
	EXPECT_EQ(v[1], 4.0f);
	EXPECT_EQ(v.width, 3.0f);
	EXPECT_EQ(Vector2(), Vector2(0, 0));
	EXPECT_EQ(Vector2::LEFT, Vector2(-1, 0));
	EXPECT_EQ(Vector2::RIGHT, Vector2(1, 0));
	EXPECT_EQ(Vector2::UP, Vector2(0, -1));
	EXPECT_EQ(Vector2::DOWN, Vector2(0, 1));
}

TEST(Vector2Test, ArithmeticAndScalarOnTheLeft) {
	Vector2 a(1, 2);
	Vector2 b(3, -4);
	EXPECT_EQ(a + b, Vector2(4, -2));
	EXPECT_EQ(a - b, Vector2(-2, 6));
	EXPECT_EQ(a * b, Vector2(3, -8));
	EXPECT_EQ(b / a, Vector2(3, -2));
	EXPECT_EQ(-a, Vector2(-1, -2));
	EXPECT_EQ(2.5f * a, a * 2.5f);
	EXPECT_EQ(2 * a, Vector2(2, 4));
	EXPECT_EQ(2.0 * a, Vector2(2, 4));
	Vector2 inf = a / 0.0f;
	EXPECT_EQ(inf.x, INFINITY);
	Vector2 c = a;
	c += b;
	c -= a;
	c *= 2;
	c /= Vector2(2, 4);
	EXPECT_EQ(c, Vector2(3, -2));
}

TEST(Vector2Test, ComparisonAndOrdering) {
	EXPECT_TRUE(Vector2(-0.0f, 0) == Vector2(0, 0));
	EXPECT_FALSE(Vector2(NaN, 0) == Vector2(NaN, 0));
	EXPECT_TRUE(Vector2(1, 5) < Vector2(1, 6));
	EXPECT_TRUE(Vector2(1, 5) < Vector2(2, 0));
	EXPECT_FALSE(Vector2(1, 5) < Vector2(1, 5));
	EXPECT_FALSE(Vector2(1, 5) > Vector2(1, 5));
	EXPECT_TRUE(Vector2(1, 5) <= Vector2(1, 5));
	EXPECT_TRUE(Vector2(1, 5) >= Vector2(1, 5));
	EXPECT_TRUE(Vector2(0, 9) <= Vector2(1, 0));
	EXPECT_TRUE(Vector2(2, 0) >= Vector2(1, 9));
}

TEST(Vector2Test, LengthAndNormalization) {
	Vector2 zero;
	zero.normalize();
	EXPECT_EQ(zero, Vector2());
	EXPECT_VEC2_NEAR(Vector2(3, 4).normalized(), Vector2(0.6, 0.8), 1e-6);
	EXPECT_TRUE(Vector2(0.6, 0.8).is_normalized());
	EXPECT_TRUE(Vector2(std::sqrt(1.0009f), 0).is_normalized());
	EXPECT_FALSE(Vector2(std::sqrt(1.002f), 0).is_normalized());
	EXPECT_FLOAT_EQ(Vector2(3, 4).length(), 5);
	EXPECT_FLOAT_EQ(Vector2(3, 4).length_squared(), 25);
	EXPECT_FLOAT_EQ(Vector2(1, 1).distance_to(Vector2(4, 5)), 5);
	EXPECT_FLOAT_EQ(Vector2(1, 1).distance_squared_to(Vector2(4, 5)), 25);
	EXPECT_EQ(Vector2(1, 1).direction_to(Vector2(1, 1)), Vector2());
	EXPECT_VEC2_NEAR(Vector2(1, 1).direction_to(Vector2(1, 3)), Vector2(0, 1), 1e-6);
	EXPECT_EQ(Vector2(3, 4).limit_length(10), Vector2(3, 4));
	EXPECT_VEC2_NEAR(Vector2(3, 4).limit_length(2.5), Vector2(1.5, 2), 1e-6);
}

TEST(Vector2Test, AxisIndices) {
	EXPECT_EQ(Vector2(2, 2).max_axis_index(), Vector2::AXIS_X);
	EXPECT_EQ(Vector2(2, 2).min_axis_index(), Vector2::AXIS_Y);
	EXPECT_EQ(Vector2(1, 2).max_axis_index(), Vector2::AXIS_Y);
	EXPECT_EQ(Vector2(1, 2).min_axis_index(), Vector2::AXIS_X);
}

TEST(Vector2Test, Angles) {
	EXPECT_FLOAT_EQ(Vector2(0, 1).angle(), (float)Math_PI / 2);
	EXPECT_FLOAT_EQ(Vector2(1, 0).angle_to(Vector2(0, -1)), -(float)Math_PI / 2);
	EXPECT_FLOAT_EQ(Vector2(1, 1).angle_to_point(Vector2(1, 3)), (float)Math_PI / 2);
	EXPECT_VEC2_NEAR(Vector2::from_angle((float)Math_PI), Vector2(-1, 0), 1e-6);
	EXPECT_VEC2_NEAR(Vector2(1, 0).rotated((float)Math_PI / 2), Vector2(0, 1), 1e-6);
	EXPECT_FLOAT_EQ(Vector2(2, 3).cross(Vector2(4, 5)), -2);
	EXPECT_FLOAT_EQ(Vector2(2, 3).dot(Vector2(4, 5)), 23);
	EXPECT_EQ(Vector2(2, 3).orthogonal(), Vector2(3, -2));
	EXPECT_FLOAT_EQ(Vector2(4, 2).aspect(), 2);
}

TEST(Vector2Test, PerComponentHelpers) {
	Vector2 s = Vector2(-0.0f, NaN).sign();
	EXPECT_EQ(s.x, 0.0f);
	EXPECT_EQ(s.y, 0.0f);
	EXPECT_EQ(Vector2(-3, 2).sign(), Vector2(-1, 1));
	EXPECT_EQ(Vector2(-2.5, 2.5).round(), Vector2(-3, 3));
	EXPECT_EQ(Vector2(-2.5, 2.5).floor(), Vector2(-3, 2));
	EXPECT_EQ(Vector2(-2.5, 2.5).ceil(), Vector2(-2, 3));
	EXPECT_EQ(Vector2(-2.5, 2.5).abs(), Vector2(2.5, 2.5));
	EXPECT_EQ(Vector2(1, 5).min(Vector2(3, 2)), Vector2(1, 2));
	EXPECT_EQ(Vector2(1, 5).max(Vector2(3, 2)), Vector2(3, 5));
	EXPECT_EQ(Vector2(1, 5).minf(2), Vector2(1, 2));
	EXPECT_EQ(Vector2(1, 5).maxf(2), Vector2(2, 5));
	EXPECT_EQ(Vector2(NaN, 1).minf(2).x, 2.0f);
	EXPECT_EQ(Vector2(-1, 5).clamp(Vector2(0, 0), Vector2(3, 3)), Vector2(0, 3));
	EXPECT_EQ(Vector2(-1, 5).clampf(0, 3), Vector2(0, 3));
	EXPECT_TRUE(std::isnan(Vector2(NaN, 0).clampf(0, 3).x));
	// With min above max, values at or above min give max.
	EXPECT_EQ(Vector2(4, 6).clampf(5, 3), Vector2(5, 3));
}

TEST(Vector2Test, PositiveModulo) {
	EXPECT_EQ(Vector2(-1.5, 3).posmod(2), Vector2(0.5, 1));
	EXPECT_EQ(Vector2(-1.5, 3).posmod(-2), Vector2(-1.5, -1));
	Vector2 z = Vector2(-0.0f, -4).posmod(2);
	EXPECT_FALSE(std::signbit(z.x));
	EXPECT_FALSE(std::signbit(z.y));
	EXPECT_EQ(Vector2(-1.5, 3).posmodv(Vector2(2, -2)), Vector2(0.5, -1));
	EXPECT_TRUE(std::isnan(Vector2(1, 1).posmod(0).x));
}

TEST(Vector2Test, SnapProjectMove) {
	EXPECT_VEC2_NEAR(Vector2(1.26, -1.26).snapped(Vector2(0.5, 0.5)), Vector2(1.5, -1.5), 1e-6);
	EXPECT_VEC2_NEAR(Vector2(1.26, 7).snapped(Vector2(0, 2)), Vector2(1.26, 8), 1e-6);
	EXPECT_VEC2_NEAR(Vector2(7, -7.5).snappedf(5), Vector2(5, -5), 1e-6);
	EXPECT_VEC2_NEAR(Vector2(2, 2).project(Vector2(0, 3)), Vector2(0, 2), 1e-6);
	EXPECT_TRUE(std::isnan(Vector2(2, 2).project(Vector2()).x));
	EXPECT_VEC2_NEAR(Vector2(1, 2).plane_project(1, Vector2(3, 4)), Vector2(-7, -16), 1e-6);
	EXPECT_EQ(Vector2().move_toward(Vector2(10, 0), 3), Vector2(3, 0));
	EXPECT_EQ(Vector2().move_toward(Vector2(10, 0), 20), Vector2(10, 0));
	EXPECT_EQ(Vector2(1, 1).move_toward(Vector2(1.000001f, 1), 0), Vector2(1.000001f, 1));
}

TEST(Vector2Test, Interpolation) {
	EXPECT_EQ(Vector2(1, 2).lerp(Vector2(3, 6), 0.5), Vector2(2, 4));
	EXPECT_EQ(Vector2(1, 2).lerp(Vector2(3, 6), 2), Vector2(5, 10));

	Vector2 s = Vector2(1, 0).slerp(Vector2(0, 2), 0.5);
	EXPECT_NEAR(s.length(), 1.5, 1e-5);
	EXPECT_NEAR(s.angle(), Math_PI / 4, 1e-5);
	EXPECT_EQ(Vector2().slerp(Vector2(2, 2), 0.5), Vector2(1, 1));

	const Vector2 a(1, 2), b(4, -1), pre(0, 0), post(5, 5);
	EXPECT_VEC2_NEAR(a.cubic_interpolate(b, pre, post, 0), a, 1e-6);
	EXPECT_VEC2_NEAR(a.cubic_interpolate(b, pre, post, 1), b, 1e-6);
	EXPECT_VEC2_NEAR(a.cubic_interpolate_in_time(b, pre, post, 0.3, 1, -1, 2), a.cubic_interpolate(b, pre, post, 0.3), 1e-5);
	EXPECT_VEC2_NEAR(a.bezier_interpolate(Vector2(1, 3), Vector2(3, 3), b, 0), a, 1e-6);
	EXPECT_VEC2_NEAR(a.bezier_interpolate(Vector2(1, 3), Vector2(3, 3), b, 1), b, 1e-6);
	EXPECT_VEC2_NEAR(a.bezier_derivative(Vector2(1, 3), Vector2(3, 3), b, 0), Vector2(0, 3), 1e-6);
}

TEST(Vector2Test, ApproximateAndSameComparisons) {
	EXPECT_TRUE(Vector2(100000, 0).is_equal_approx(Vector2(100000.5, 0)));
	EXPECT_FALSE(Vector2(0, 0).is_equal_approx(Vector2(0.00002, 0)));
	EXPECT_TRUE(Vector2(NaN, 1).is_same(Vector2(NaN, 1)));
	EXPECT_FALSE(Vector2(NaN, 1).is_equal_approx(Vector2(NaN, 1)));
	EXPECT_FALSE(Vector2(NaN, 1).is_same(Vector2(NaN, 2)));
	EXPECT_TRUE(Vector2(0.000009, -0.000009).is_zero_approx());
	EXPECT_FALSE(Vector2(0.00001, 0).is_zero_approx());
	EXPECT_TRUE(Vector2(1, 2).is_finite());
	EXPECT_FALSE(Vector2(INFINITY, 2).is_finite());
}

TEST(Vector2Test, SlideReflectBounce) {
	const Vector2 v(1, 2);
	EXPECT_EQ(v.slide(Vector2(0, 1)), Vector2(1, 0));
	EXPECT_EQ(v.reflect(Vector2(0, 1)), Vector2(-1, 2));
	EXPECT_EQ(v.bounce(Vector2(0, 1)), Vector2(1, -2));

	ErrorCapture capture;
	EXPECT_EQ(v.slide(Vector2(0, 2)), Vector2());
	EXPECT_EQ(v.reflect(Vector2(0, 2)), Vector2());
	EXPECT_EQ(v.bounce(Vector2(0, 2)), Vector2());
	ASSERT_EQ(capture.count(), 3u);
	const char *functions[] = { "slide", "reflect", "reflect" };
	for (int i = 0; i < 3; i++) {
		const CapturedError &e = capture.errors[i];
		EXPECT_EQ(e.function, functions[i]);
		EXPECT_EQ(source_path(e.file), "core/math/vector2.cpp");
		EXPECT_EQ(e.error, "Condition \"!p_normal.is_normalized()\" is true. Returning: Vector2()");
		EXPECT_EQ(e.message, "The normal Vector2 (0.0, 2.0)must be normalized.");
	}
}

TEST(Vector2Test, TextHashAndConversion) {
	EXPECT_EQ(text(String(Vector2(1, 2.5))), "(1.0, 2.5)");
	EXPECT_EQ(text(String(Vector2(-0.5, 100))), "(-0.5, 100.0)");
	EXPECT_EQ(Vector2(-0.0f, 0).hash(), Vector2(0, 0).hash());
	EXPECT_EQ(Vector2(NaN, 1).hash(), Vector2(-NaN, 1).hash());
	EXPECT_NE(Vector2(1, 2).hash(), Vector2(2, 1).hash());
	EXPECT_EQ(Vector2i(Vector2(-1.7, 2.7)), Vector2i(-1, 2));
	EXPECT_EQ(Vector2i(Vector2(NaN, 3e10)), Vector2i(0, INT32_MAX));
}

} // namespace
