#include "core/math/quaternion.h"

#include "core/math/basis.h"
#include "core/string/ustring.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace {

// The report names the file relative to the source root.
bool ends_with(const std::string &p_text, const std::string &p_suffix) {
	return p_text.size() >= p_suffix.size() && p_text.compare(p_text.size() - p_suffix.size(), p_suffix.size(), p_suffix) == 0 && p_text.find("/work/") == std::string::npos;
}

constexpr float PI = 3.14159265358979323846f;
constexpr float SQRT12 = 0.70710678118654752f;

void expect_quat_near(const Quaternion &a, const Quaternion &b, float eps = 1e-5f) {
	EXPECT_NEAR(a.x, b.x, eps);
	EXPECT_NEAR(a.y, b.y, eps);
	EXPECT_NEAR(a.z, b.z, eps);
	EXPECT_NEAR(a.w, b.w, eps);
}

void expect_vec_near(const Vector3 &a, const Vector3 &b, float eps = 1e-5f) {
	EXPECT_NEAR(a.x, b.x, eps);
	EXPECT_NEAR(a.y, b.y, eps);
	EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation, either sign.
void expect_same_rotation(const Quaternion &a, const Quaternion &b, float eps = 1e-5f) {
	EXPECT_NEAR(std::abs(a.dot(b)), 1.0f, eps);
}

std::string utf8(const String &s) {
	return s.utf8().get_data();
}

} // namespace

TEST(Quaternion, DefaultsLayoutAndText) {
	Quaternion q;
	EXPECT_EQ(q, Quaternion(0, 0, 0, 1));
	EXPECT_EQ(sizeof(Quaternion), 4 * sizeof(float));
	Quaternion c(1, 2, 3, 4);
	EXPECT_EQ(c[0], 1.0f);
	EXPECT_EQ(c[3], 4.0f);
	// Whole numbers carry no ".0", unlike the vector types.
	EXPECT_EQ(utf8(String(q)), "(0, 0, 0, 1)");
	EXPECT_EQ(utf8(String(Quaternion(0.5f, 0, 0, 1))), "(0.5, 0, 0, 1)");
}

TEST(Quaternion, IsNormalizedTolerance) {
	EXPECT_TRUE(Quaternion(0, 0, 0, 1.0004f).is_normalized());
	EXPECT_FALSE(Quaternion(0, 0, 0, 1.001f).is_normalized());
	EXPECT_FALSE(Quaternion(0, 0, 0, 0).is_normalized());
}

TEST(Quaternion, HamiltonProduct) {
	Quaternion i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
	EXPECT_EQ(i * j, k);
	EXPECT_EQ(j * i, -k);
	EXPECT_EQ(i * i, Quaternion(0, 0, 0, -1));

	// Rotating by a product rotates by the right factor first.
	Quaternion a(Vector3(0, 0, 1), PI / 2), b(Vector3(1, 0, 0), PI / 2);
	Vector3 v(0, 1, 0);
	expect_vec_near((a * b).xform(v), a.xform(b.xform(v)));
	Quaternion c = a;
	c *= b;
	EXPECT_EQ(c, a * b);
}

TEST(Quaternion, ScalarOperators) {
	Quaternion q(1, 2, 3, 4);
	EXPECT_EQ(q * 2.0f, Quaternion(2, 4, 6, 8));
	EXPECT_EQ(2.0f * q, Quaternion(2, 4, 6, 8));
	EXPECT_EQ(q / 2.0f, Quaternion(0.5f, 1, 1.5f, 2));
	EXPECT_EQ(q + q, q * 2.0f);
	EXPECT_EQ(q - q, Quaternion(0, 0, 0, 0));
	EXPECT_FLOAT_EQ(q.length_squared(), 30.0f);
	EXPECT_FLOAT_EQ(q.normalized().length(), 1.0f);
	Quaternion z(0, 0, 0, 0);
	z.normalize();
	EXPECT_TRUE(std::isnan(z.w));
}

TEST(Quaternion, AxisAngleConstructor) {
	expect_quat_near(Quaternion(Vector3(0, 1, 0), PI), Quaternion(0, 1, 0, std::cos(PI / 2)));

	ErrorCapture errors;
	Quaternion bad(Vector3(0, 2, 0), 1.0f);
	EXPECT_EQ(bad, Quaternion());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"!p_axis.is_normalized()\" is true.");
	EXPECT_EQ(errors.last().message, "The axis Vector3 (0.0, 2.0, 0.0) must be normalized.");
}

TEST(Quaternion, ShortestArc) {
	EXPECT_EQ(Quaternion(Vector3(1, 2, 3), Vector3(1, 2, 3)), Quaternion());
	EXPECT_EQ(Quaternion(Vector3(1, 0, 0), Vector3(2, 0, 0)), Quaternion());

	Quaternion q(Vector3(1, 0, 0), Vector3(0, 1, 0));
	expect_quat_near(q, Quaternion(0, 0, SQRT12, SQRT12));
	expect_vec_near(q.xform(Vector3(1, 0, 0)), Vector3(0, 1, 0));

	Quaternion half(Vector3(1, 0, 0), Vector3(-1, 0, 0));
	EXPECT_EQ(half.w, 0.0f);
	EXPECT_NEAR(half.x, 0.0f, 1e-7f);
	EXPECT_TRUE(half.is_normalized());
	expect_vec_near(half.xform(Vector3(1, 0, 0)), Vector3(-1, 0, 0));

	ErrorCapture errors;
	EXPECT_EQ(Quaternion(Vector3(), Vector3(1, 0, 0)), Quaternion());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"p_v0.is_zero_approx() || p_v1.is_zero_approx()\" is true.");
	EXPECT_EQ(errors.last().message, "The vectors must not be zero.");
	EXPECT_TRUE(ends_with(errors.last().file, "core/math/quaternion.h")) << errors.last().file;
}

TEST(Quaternion, XformGuard) {
	ErrorCapture errors;
	EXPECT_EQ(Quaternion(0, 0, 0, 2).xform(Vector3(1, 0, 0)), Vector3(1, 0, 0));
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"!is_normalized()\" is true. Returning: p_v");
	EXPECT_EQ(errors.last().message, "The quaternion (0, 0, 0, 2) must be normalized.");
	EXPECT_EQ(errors.last().function, "xform");
	EXPECT_TRUE(ends_with(errors.last().file, "core/math/quaternion.h")) << errors.last().file;
}

TEST(Quaternion, InverseAndXformInv) {
	Quaternion q(Vector3(0, 0, 1), 0.7f);
	EXPECT_EQ(q.inverse(), Quaternion(-q.x, -q.y, -q.z, q.w));
	Vector3 v(1, 2, 3);
	expect_vec_near(q.xform_inv(q.xform(v)), v);

	ErrorCapture errors;
	EXPECT_EQ(Quaternion(0, 0, 0, 2).inverse(), Quaternion());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"!is_normalized()\" is true. Returning: Quaternion()");
	EXPECT_EQ(errors.last().message, "The quaternion (0, 0, 0, 2) must be normalized.");
	EXPECT_TRUE(ends_with(errors.last().file, "core/math/quaternion.cpp")) << errors.last().file;
}

TEST(Quaternion, EulerAndBasis) {
	expect_quat_near(Quaternion::from_euler(Vector3(0, PI / 2, 0)), Quaternion(Vector3(0, 1, 0), PI / 2));
	const Vector3 e(0.3f, -0.6f, 1.1f);
	Quaternion q = Quaternion::from_euler(e);
	// YXZ: Z first, then X, then Y.
	expect_same_rotation(q, Basis::from_euler(e, EulerOrder::YXZ).get_quaternion());
	expect_vec_near(q.get_euler(EulerOrder::YXZ), e, 2e-5f);
	expect_vec_near(q.get_euler(), e, 2e-5f);

	ErrorCapture errors;
	EXPECT_EQ(Quaternion(0, 0, 0, 3).get_euler(EulerOrder::XYZ), Vector3());
	EXPECT_EQ(errors.last().error, "Condition \"!is_normalized()\" is true. Returning: Vector3(0, 0, 0)");
}

TEST(Quaternion, AxisAngleReadingsLogExp) {
	EXPECT_EQ(Quaternion().get_axis(), Vector3());
	EXPECT_EQ(Quaternion().get_angle(), 0.0f);
	EXPECT_EQ(Quaternion().log(), Quaternion(0, 0, 0, 0));
	EXPECT_EQ(Quaternion(0, 0, 0, 0).exp(), Quaternion());

	Vector3 axis = Vector3(1, 2, 2) / 3.0f;
	Quaternion q(axis, 1.2f);
	expect_vec_near(q.get_axis(), axis);
	EXPECT_NEAR(q.get_angle(), 1.2f, 1e-5f);
	expect_quat_near(q.log().exp(), q);
	EXPECT_NEAR(Quaternion().angle_to(q), 1.2f, 1e-4f);
}

TEST(Quaternion, Slerp) {
	Quaternion id;
	Quaternion quarter(Vector3(0, 0, 1), PI / 2);
	expect_quat_near(id.slerp(quarter, 0.5f), Quaternion(Vector3(0, 0, 1), PI / 4));
	expect_quat_near(id.slerp(quarter, 0.0f), id);
	expect_quat_near(id.slerp(quarter, 1.0f), quarter);

	// The opposite sign is the same rotation: every weight gives the identity.
	for (float w : { 0.0f, 0.3f, 1.0f }) {
		expect_quat_near(id.slerp(Quaternion(0, 0, 0, -1), w), id);
	}
	EXPECT_EQ(id.slerpni(Quaternion(0, 0, 0, -1), 0.5f), id);

	// The linear fallback is not renormalised.
	Quaternion near(0.001f, 0, 0, 1);
	near = near.normalized();
	Quaternion r = id.slerp(near, 0.5f);
	EXPECT_FLOAT_EQ(r.x, 0.5f * near.x);
	EXPECT_FLOAT_EQ(r.w, 0.5f * 1.0f + 0.5f * near.w);

	ErrorCapture errors;
	EXPECT_EQ(Quaternion(0, 0, 0, 2).slerp(id, 0.5f), Quaternion());
	EXPECT_EQ(errors.last().error, "Condition \"!is_normalized()\" is true. Returning: Quaternion()");
	EXPECT_EQ(errors.last().message, "The start quaternion (0, 0, 0, 2) must be normalized.");
	EXPECT_EQ(id.slerp(Quaternion(0, 0, 0, 2), 0.5f), Quaternion());
	EXPECT_EQ(errors.last().error, "Condition \"!p_to.is_normalized()\" is true. Returning: Quaternion()");
	EXPECT_EQ(errors.last().message, "The end quaternion (0, 0, 0, 2) must be normalized.");
}

TEST(Quaternion, SlerpniTakesLongWay) {
	Quaternion a;
	Quaternion b = -Quaternion(Vector3(0, 0, 1), PI / 2); // Negative dot.
	Quaternion mid = a.slerpni(b, 0.5f);
	// Without the sign fix the midpoint lies on the long arc.
	EXPECT_NEAR(mid.length(), 1.0f, 1e-5f);
	EXPECT_LT(mid.w, 0.5f);
	expect_same_rotation(a.slerp(b, 0.5f), Quaternion(Vector3(0, 0, 1), PI / 4));
}

TEST(Quaternion, SphericalCubic) {
	Quaternion q(Vector3(0, 1, 0), 0.4f);
	for (float w : { 0.0f, 0.25f, 0.5f, 1.0f }) {
		expect_same_rotation(q.spherical_cubic_interpolate(q, q, q, w), q);
		expect_same_rotation(q.spherical_cubic_interpolate_in_time(q, q, q, w, 1, -1, 2), q);
	}
	Quaternion a;
	Quaternion b(Vector3(0, 0, 1), 1.0f);
	Quaternion pre(Vector3(0, 0, 1), -1.0f);
	Quaternion post(Vector3(0, 0, 1), 2.0f);
	expect_same_rotation(a.spherical_cubic_interpolate(b, pre, post, 0.0f), a);
	expect_same_rotation(a.spherical_cubic_interpolate(b, pre, post, 1.0f), b);
	// Evenly spaced keys about one axis: the midpoint is the half angle.
	expect_same_rotation(a.spherical_cubic_interpolate(b, pre, post, 0.5f), Quaternion(Vector3(0, 0, 1), 0.5f));
	expect_same_rotation(a.spherical_cubic_interpolate_in_time(b, pre, post, 0.5f, 1, -1, 2), Quaternion(Vector3(0, 0, 1), 0.5f));

	ErrorCapture errors;
	EXPECT_EQ(a.spherical_cubic_interpolate(Quaternion(0, 0, 0, 2), pre, post, 0.5f), Quaternion());
	EXPECT_EQ(errors.last().error, "Condition \"!p_b.is_normalized()\" is true. Returning: Quaternion()");
	EXPECT_EQ(errors.last().message, "The end quaternion (0, 0, 0, 2) must be normalized.");
}

TEST(Quaternion, ComparisonForms) {
	Quaternion a(0.1f, 0.2f, 0.3f, 0.9f);
	Quaternion b = a;
	b.w += 0.000001f;
	EXPECT_NE(a, b);
	EXPECT_TRUE(a.is_equal_approx(b));
	Quaternion n(NAN, 0, 0, 1);
	EXPECT_FALSE(n == n);
	EXPECT_TRUE(n.is_same(Quaternion(NAN, 0, 0, 1)));
	EXPECT_FALSE(n.is_finite());
	EXPECT_TRUE(a.is_finite());
}

TEST(Quaternion, PlainValueType) {
	static_assert(std::is_trivially_copyable<Quaternion>::value, "copied as plain data");
	static_assert(std::is_trivially_copyable<Basis>::value, "copied as plain data");
	Quaternion a(1, 2, 3, 4), b, c;
	c = b = a;
	EXPECT_EQ(c, a);
}
