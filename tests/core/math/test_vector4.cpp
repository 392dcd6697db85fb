#include "core/math/vector4.h"
#include "core/math/vector4i.h"

#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

#define EXPECT_VEC4_NEAR(m_a, m_b, m_eps)      \
	do {                                       \
		const Vector4 _a = (m_a);              \
		const Vector4 _b = (m_b);              \
		EXPECT_NEAR(_a.x, _b.x, m_eps) << "x"; \
		EXPECT_NEAR(_a.y, _b.y, m_eps) << "y"; \
		EXPECT_NEAR(_a.z, _b.z, m_eps) << "z"; \
		EXPECT_NEAR(_a.w, _b.w, m_eps) << "w"; \
	} while (0)

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Vector4Test, Arithmetic) {
	static_assert(sizeof(Vector4) == 4 * sizeof(float), "four floats");
	const Vector4 a(1, 2, 3, 4), b(2, -2, 6, 0.5);
	EXPECT_EQ(a + b, Vector4(3, 0, 9, 4.5));
	EXPECT_EQ(a - b, Vector4(-1, 4, -3, 3.5));
	EXPECT_EQ(a * b, Vector4(2, -4, 18, 2));
	EXPECT_EQ(a / b, Vector4(0.5, -1, 0.5, 8));
	EXPECT_EQ(a * 2, Vector4(2, 4, 6, 8));
	EXPECT_EQ(2 * a, Vector4(2, 4, 6, 8));
	EXPECT_EQ(a / 2, Vector4(0.5, 1, 1.5, 2));
	EXPECT_EQ(-a, Vector4(-1, -2, -3, -4));
	EXPECT_FLOAT_EQ(a.dot(b), 2 - 4 + 18 + 2);
	EXPECT_EQ(Vector4(1, 2, 4, 0).inverse().z, 0.25f);
	EXPECT_EQ(Vector4(1, 2, 4, 0).inverse().w, INFINITY);
	EXPECT_EQ(a[3], 4.0f);
}

TEST(Vector4Test, AxisIndicesTies) {
	EXPECT_EQ(Vector4(1, 0, 0, 0).min_axis_index(), Vector4::AXIS_W);
	EXPECT_EQ(Vector4(0, 1, 1, 1).max_axis_index(), Vector4::AXIS_Y);
	EXPECT_EQ(Vector4(3, 1, 2, 5).min_axis_index(), Vector4::AXIS_Y);
	EXPECT_EQ(Vector4(3, 1, 2, 5).max_axis_index(), Vector4::AXIS_W);
}

TEST(Vector4Test, LengthAndNormalization) {
	Vector4 zero;
	zero.normalize();
	EXPECT_EQ(zero, Vector4());
	EXPECT_EQ(Vector4(2, 0, 0, 0).normalized(), Vector4(1, 0, 0, 0));
	EXPECT_TRUE(Vector4(0.5, 0.5, 0.5, 0.5).is_normalized());
	EXPECT_FALSE(Vector4(1, 1, 0, 0).is_normalized());
	EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).length(), 2);
	EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).length_squared(), 4);
	EXPECT_EQ(Vector4(1, 1, 1, 1).direction_to(Vector4(1, 1, 1, 1)), Vector4());
	EXPECT_EQ(Vector4(1, 1, 1, 1).direction_to(Vector4(1, 1, 1, 3)), Vector4(0, 0, 0, 1));
	EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).distance_to(Vector4(2, 2, 2, 2)), 2);
	EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).distance_squared_to(Vector4(2, 2, 2, 2)), 4);
}

TEST(Vector4Test, PerComponentHelpers) {
	EXPECT_EQ(Vector4(-0.0f, NaN, 3, -3).sign(), Vector4(0, 0, 1, -1));
	EXPECT_EQ(Vector4(-2.5, 2.5, -0.4, 0.6).round(), Vector4(-3, 3, -0.0f, 1));
	EXPECT_EQ(Vector4(-2.5, 2.5, -0.4, 0.6).floor(), Vector4(-3, 2, -1, 0));
	EXPECT_EQ(Vector4(-2.5, 2.5, -0.4, 0.6).ceil(), Vector4(-2, 3, 0, 1));
	EXPECT_EQ(Vector4(-2.5, 2.5, -0.4, 0.6).abs(), Vector4(2.5, 2.5, 0.4, 0.6));

	Vector4 m = Vector4(-1.5, 3, -0.0f, 5).posmod(2);
	EXPECT_EQ(m, Vector4(0.5, 1, 0, 1));
	EXPECT_FALSE(std::signbit(m.z));
	EXPECT_EQ(Vector4(-1.5, 3, 1, 5).posmodv(Vector4(2, -2, 1, 3)), Vector4(0.5, -1, 0, 2));

	EXPECT_VEC4_NEAR(Vector4(1.26, -1.26, 0, 7).snapped(Vector4(0.5, 0.5, 0, 2)), Vector4(1.5, -1.5, 0, 8), 1e-6);
	EXPECT_VEC4_NEAR(Vector4(7, -7.5, 1, 2.5).snappedf(5), Vector4(5, -5, 0, 5), 1e-6);
	Vector4 s(1.26, 0, 0, 7);
	s.snap(Vector4(0.5, 1, 1, 0));
	EXPECT_VEC4_NEAR(s, Vector4(1.5, 0, 0, 7), 1e-6);
	s.snapf(2);
	EXPECT_VEC4_NEAR(s, Vector4(2, 0, 0, 8), 1e-6);

	EXPECT_EQ(Vector4(-1, 5, 2, 9).clamp(Vector4(0, 0, 0, 0), Vector4(3, 3, 3, 3)), Vector4(0, 3, 2, 3));
	EXPECT_EQ(Vector4(-1, 5, 2, 9).clampf(0, 3), Vector4(0, 3, 2, 3));
	EXPECT_EQ(Vector4(1, 5, NaN, 2).minf(2), Vector4(1, 2, 2, 2));
	EXPECT_EQ(Vector4(1, 5, NaN, 2).maxf(2), Vector4(2, 5, 2, 2));
	EXPECT_EQ(Vector4(1, 5, 3, 2).min(Vector4(2, 2, 2, 2)), Vector4(1, 2, 2, 2));
	EXPECT_EQ(Vector4(1, 5, 3, 2).max(Vector4(2, 2, 2, 2)), Vector4(2, 5, 3, 2));
}

TEST(Vector4Test, Interpolation) {
	const Vector4 a(1, 2, 3, 4), b(4, -1, 0, 8), pre(0, 0, 0, 0), post(5, 5, 5, 5);
	EXPECT_EQ(a.lerp(b, 0.5), Vector4(2.5, 0.5, 1.5, 6));
	EXPECT_VEC4_NEAR(a.cubic_interpolate(b, pre, post, 0), a, 1e-6);
	EXPECT_VEC4_NEAR(a.cubic_interpolate(b, pre, post, 1), b, 1e-6);
	EXPECT_VEC4_NEAR(a.cubic_interpolate_in_time(b, pre, post, 0.4, 1, -1, 2), a.cubic_interpolate(b, pre, post, 0.4), 1e-5);
	const Vector4 t0 = a.cubic_interpolate_in_time(b, pre, post, 0.4, 0, -1, 1);
	EXPECT_TRUE(t0.is_finite());
	// A zero end time uses the 0.5 weights: the midpoint of a and b.
	EXPECT_VEC4_NEAR(t0, a.lerp(b, 0.5), 1e-6);
}

TEST(Vector4Test, ComparisonsAndOrdering) {
	EXPECT_TRUE(Vector4(1, 2, 3, 4) < Vector4(1, 2, 3, 5));
	EXPECT_TRUE(Vector4(1, 2, 3, 4) <= Vector4(1, 2, 3, 4));
	EXPECT_TRUE(Vector4(1, 2, 3, 4) >= Vector4(1, 2, 3, 4));
	EXPECT_FALSE(Vector4(1, 2, 3, 4) < Vector4(1, 2, 3, 4));
	EXPECT_TRUE(Vector4(2, 0, 0, 0) > Vector4(1, 9, 9, 9));
	EXPECT_TRUE(Vector4(1, 2, 4, 0) > Vector4(1, 2, 3, 9));
	EXPECT_FALSE(Vector4(NaN, 0, 0, 0) < Vector4(1, 0, 0, 0));
	EXPECT_FALSE(Vector4(NaN, 0, 0, 0) > Vector4(1, 0, 0, 0));

	EXPECT_TRUE(Vector4(NaN, 1, 2, 3).is_same(Vector4(NaN, 1, 2, 3)));
	EXPECT_FALSE(Vector4(NaN, 1, 2, 3) == Vector4(NaN, 1, 2, 3));
	EXPECT_FALSE(Vector4(NaN, 1, 2, 3).is_equal_approx(Vector4(NaN, 1, 2, 3)));
	EXPECT_TRUE(Vector4(100000, 0, 0, 1).is_equal_approx(Vector4(100000.5, 0, 0, 1)));
	EXPECT_FALSE(Vector4(0, 0, 0, 0).is_equal_approx(Vector4(0, 0, 0, 0.00002)));
	EXPECT_TRUE(Vector4(0.000009, 0, 0, -0.000009).is_zero_approx());
	EXPECT_FALSE(Vector4(0, 0, INFINITY, 0).is_finite());
}

TEST(Vector4Test, TextHashAndConversion) {
	EXPECT_EQ(text(String(Vector4(1, 2.5, 0, -3))), "(1.0, 2.5, 0.0, -3.0)");
	EXPECT_EQ(Vector4(0, 0, 0, 0).hash(), Vector4(-0.0f, 0, 0, 0).hash());
	EXPECT_EQ(Vector4(NaN, 1, 0, 0).hash(), Vector4(-NaN, 1, 0, 0).hash());
	EXPECT_NE(Vector4(1, 2, 3, 4).hash(), Vector4(4, 3, 2, 1).hash());
	EXPECT_EQ(Vector4i(Vector4(-1.7, 2.7, -0.2, 0.9)), Vector4i(-1, 2, 0, 0));
	const Vector4i converted = Vector4(-1.7, 2.7, -0.2, NaN);
	EXPECT_EQ(converted, Vector4i(-1, 2, 0, 0));
}

} // namespace
