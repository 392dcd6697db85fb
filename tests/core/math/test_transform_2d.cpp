#include "core/math/transform_2d.h"

#include "core/error_capture.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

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
const float PI = (float)Math_PI;

#define EXPECT_VEC2_NEAR(m_a, m_b, m_eps)      \
	do {                                       \
		const Vector2 _a = (m_a);              \
		const Vector2 _b = (m_b);              \
		EXPECT_NEAR(_a.x, _b.x, m_eps) << "x"; \
		EXPECT_NEAR(_a.y, _b.y, m_eps) << "y"; \
	} while (0)

#define EXPECT_XFORM_NEAR(m_a, m_b, m_eps)                \
	do {                                                  \
		const Transform2D _ta = (m_a);                    \
		const Transform2D _tb = (m_b);                    \
		EXPECT_VEC2_NEAR(_ta.columns[0], _tb.columns[0], m_eps); \
		EXPECT_VEC2_NEAR(_ta.columns[1], _tb.columns[1], m_eps); \
		EXPECT_VEC2_NEAR(_ta.columns[2], _tb.columns[2], m_eps); \
	} while (0)

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Transform2DTest, ConstructionAndLayout) {
	static_assert(sizeof(Transform2D) == 6 * sizeof(float), "three columns");
	const Transform2D identity;
	EXPECT_EQ(identity.columns[0], Vector2(1, 0));
	EXPECT_EQ(identity.columns[1], Vector2(0, 1));
	EXPECT_EQ(identity.columns[2], Vector2(0, 0));
	const Transform2D t(1, 2, 3, 4, 5, 6);
	EXPECT_EQ(t[0], Vector2(1, 2));
	EXPECT_EQ(t[1], Vector2(3, 4));
	EXPECT_EQ(t.get_origin(), Vector2(5, 6));
	EXPECT_EQ(t, Transform2D(Vector2(1, 2), Vector2(3, 4), Vector2(5, 6)));
	EXPECT_NE(t, identity);
	EXPECT_FLOAT_EQ(t.tdotx(Vector2(1, 1)), 4);
	EXPECT_FLOAT_EQ(t.tdoty(Vector2(1, 1)), 6);
	EXPECT_EQ(t.xform(Vector2(1, 1)), Vector2(9, 12));

	const Transform2D r(PI / 2, Vector2(1, 2));
	EXPECT_VEC2_NEAR(r.columns[0], Vector2(0, 1), 1e-6);
	EXPECT_VEC2_NEAR(r.columns[1], Vector2(-1, 0), 1e-6);
	EXPECT_EQ(r.columns[2], Vector2(1, 2));
	const Transform2D rs(0, Size2(2, 3), PI / 2, Vector2(4, 5));
	EXPECT_VEC2_NEAR(rs.columns[0], Vector2(2, 0), 1e-6);
	EXPECT_VEC2_NEAR(rs.columns[1], Vector2(-3, 0), 1e-6);
	Transform2D o;
	o.set_origin(Vector2(7, 8));
	EXPECT_EQ(o.columns[2], Vector2(7, 8));
}

TEST(Transform2DTest, IdentityMapsEverythingToItself) {
	const Transform2D identity;
	const Vector2 p(3, -4);
	EXPECT_EQ(identity.xform(p), p);
	EXPECT_EQ(identity.xform_inv(p), p);
	EXPECT_EQ(identity.basis_xform(p), p);
	EXPECT_EQ(identity.basis_xform_inv(p), p);
	const Rect2 rect(1, 2, 3, 4);
	EXPECT_EQ(identity.xform(rect), rect);
	EXPECT_EQ(identity.xform_inv(rect), rect);
	EXPECT_EQ(text(String(identity)), "[X: (1.0, 0.0), Y: (0.0, 1.0), O: (0.0, 0.0)]");
}

TEST(Transform2DTest, RotationAndScaleSetters) {
	Transform2D t;
	t.set_origin(Vector2(10, 20));
	t.set_rotation_and_scale(PI / 2, Size2(2, 3));
	EXPECT_VEC2_NEAR(t.columns[0], Vector2(0, 2), 1e-6);
	EXPECT_VEC2_NEAR(t.columns[1], Vector2(-3, 0), 1e-6);
	EXPECT_VEC2_NEAR(t.xform(Vector2(1, 1)), Vector2(-3, 2) + Vector2(10, 20), 1e-5);

	Transform2D a, b;
	a.set_rotation_and_scale(0.7, Size2(2, 0.5));
	b.set_rotation_scale_and_skew(0.7, Size2(2, 0.5), 0);
	EXPECT_EQ(a, b);
	b.set_rotation_scale_and_skew(0.7, Size2(2, 0.5), 0.3);
	EXPECT_NEAR(b.get_skew(), 0.3, 1e-5);
	EXPECT_NEAR(b.get_rotation(), 0.7, 1e-5);
	EXPECT_VEC2_NEAR(b.get_scale(), Vector2(2, 0.5), 1e-5);
}

TEST(Transform2DTest, RectangleTransforms) {
	const Transform2D rotation(PI / 2, Vector2());
	const Rect2 r = rotation.xform(Rect2(0, 0, 2, 1));
	EXPECT_VEC2_NEAR(r.position, Vector2(-1, 0), 1e-6);
	EXPECT_VEC2_NEAR(r.size, Vector2(1, 2), 1e-6);
	const Rect2 back = rotation.xform_inv(r);
	EXPECT_VEC2_NEAR(back.position, Vector2(0, 0), 1e-6);
	EXPECT_VEC2_NEAR(back.size, Vector2(2, 1), 1e-6);

	// A negative size is transformed from the signed corners.
	const Rect2 flipped = Transform2D().xform(Rect2(2, 2, -1, -1));
	EXPECT_EQ(flipped, Rect2(1, 1, 1, 1));
}

TEST(Transform2DTest, InverseOfPointUsesTheTranspose) {
	const Transform2D scale(2, 0, 0, 2, 0, 0);
	EXPECT_EQ(scale.xform_inv(Vector2(2, 0)), Vector2(4, 0));
	EXPECT_EQ(scale.xform_inv(scale.xform(Vector2(1, 2))), Vector2(4, 8));
	const Transform2D rigid(0.6, Vector2(3, -2));
	EXPECT_VEC2_NEAR(rigid.xform_inv(rigid.xform(Vector2(1, 2))), Vector2(1, 2), 1e-5);
	EXPECT_VEC2_NEAR(rigid.basis_xform_inv(rigid.basis_xform(Vector2(1, 2))), Vector2(1, 2), 1e-5);
}

TEST(Transform2DTest, PointArrays) {
	const Transform2D t(1, 0, 0, 1, 5, 6);
	Vector<Vector2> points;
	points.push_back(Vector2(1, 1));
	points.push_back(Vector2(-1, 0));
	const Vector<Vector2> moved = t.xform(points);
	ASSERT_EQ(moved.size(), 2);
	EXPECT_EQ(moved[0], Vector2(6, 7));
	EXPECT_EQ(moved[1], Vector2(4, 6));
	const Vector<Vector2> back = t.xform_inv(moved);
	ASSERT_EQ(back.size(), 2);
	EXPECT_EQ(back[0], Vector2(1, 1));
	EXPECT_EQ(back[1], Vector2(-1, 0));
	EXPECT_EQ(t.xform(Vector<Vector2>()).size(), 0);
}

TEST(Transform2DTest, ScalarMultiplication) {
	const Transform2D t(1, 2, 3, 4, 5, 6);
	EXPECT_EQ(t * 2, Transform2D(2, 4, 6, 8, 10, 12));
	EXPECT_EQ(t / 2, Transform2D(0.5, 1, 1.5, 2, 2.5, 3));
	Transform2D u = t;
	u *= 2;
	u /= 4;
	EXPECT_EQ(u, Transform2D(0.5, 1, 1.5, 2, 2.5, 3));
}

TEST(Transform2DTest, InversionAndDeterminant) {
	const Transform2D t(2, 0, 0, 4, 2, 4);
	EXPECT_FLOAT_EQ(t.determinant(), 8);
	EXPECT_EQ(t.affine_inverse(), Transform2D(0.5, 0, 0, 0.25, -1, -1));
	const Transform2D skewed(1, 2, 3, 5, 7, -1);
	EXPECT_XFORM_NEAR(skewed * skewed.affine_inverse(), Transform2D(), 1e-5);
	const Transform2D rigid(0.6, Vector2(3, -2));
	EXPECT_XFORM_NEAR(rigid * rigid.inverse(), Transform2D(), 1e-6);
	Transform2D inv = rigid;
	inv.invert();
	EXPECT_EQ(inv, rigid.inverse());

	ErrorCapture capture;
	const Transform2D singular(1, 0, 0, 0, 3, 4);
	EXPECT_EQ(singular.affine_inverse(), singular);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"det == 0\" is true.");
	EXPECT_EQ(capture.last().function, "affine_invert");
	EXPECT_EQ(source_path(capture.last().file), "core/math/transform_2d.cpp");
}

TEST(Transform2DTest, Composition) {
	const Transform2D a(0.5, Size2(2, 3), 0.2, Vector2(1, 2));
	const Transform2D b(-1.1, Size2(0.5, 1), 0, Vector2(-3, 4));
	const Vector2 p(0.7, -1.3);
	EXPECT_VEC2_NEAR((a * b).xform(p), a.xform(b.xform(p)), 1e-5);
	Transform2D c = a;
	c *= b;
	EXPECT_EQ(c, a * b);
}

TEST(Transform2DTest, ReadingRotationScaleAndSkew) {
	const Transform2D flip(Vector2(-1, 0), Vector2(0, 1), Vector2());
	EXPECT_VEC2_NEAR(flip.get_scale(), Vector2(1, -1), 1e-6);
	EXPECT_FLOAT_EQ(flip.get_rotation(), PI);
	EXPECT_TRUE(flip.is_conformal());

	const Transform2D stretch(Vector2(2, 0), Vector2(0, 1), Vector2());
	EXPECT_FALSE(stretch.is_conformal());
	EXPECT_NEAR(stretch.get_skew(), 0, 1e-6);
	EXPECT_TRUE(Transform2D(0.4, Size2(3, 3), 0, Vector2(9, 9)).is_conformal());

	Transform2D skewed(0.3, Size2(2, 3), 0.5, Vector2(1, 1));
	skewed.set_rotation(1.0);
	EXPECT_NEAR(skewed.get_rotation(), 1.0, 1e-5);
	EXPECT_NEAR(skewed.get_skew(), 0, 1e-5);
	EXPECT_VEC2_NEAR(skewed.get_scale(), Vector2(2, 3), 1e-5);
	EXPECT_EQ(skewed.get_origin(), Vector2(1, 1));

	Transform2D k(0.3, Size2(2, 3), 0, Vector2());
	k.set_skew(0.4);
	EXPECT_NEAR(k.get_skew(), 0.4, 1e-5);
	EXPECT_VEC2_NEAR(k.get_scale(), Vector2(2, 3), 1e-5);
	EXPECT_NEAR(k.get_rotation(), 0.3, 1e-5);

	Transform2D s(0.3, Size2(2, 3), 0, Vector2(5, 5));
	s.set_scale(Size2(1, 4));
	EXPECT_VEC2_NEAR(s.get_scale(), Vector2(1, 4), 1e-5);
	EXPECT_NEAR(s.get_rotation(), 0.3, 1e-5);
}

TEST(Transform2DTest, MovingInParentAndLocalFrames) {
	const Transform2D at(Vector2(1, 0), Vector2(0, 1), Vector2(1, 0));
	EXPECT_VEC2_NEAR(at.rotated(PI / 2).get_origin(), Vector2(0, 1), 1e-6);
	EXPECT_VEC2_NEAR(at.rotated_local(PI / 2).get_origin(), Vector2(1, 0), 1e-6);
	Transform2D r = at;
	r.rotate(PI / 2);
	EXPECT_XFORM_NEAR(r, at.rotated(PI / 2), 1e-6);

	const Transform2D t(0, Size2(2, 3), 0, Vector2(1, 1));
	EXPECT_EQ(t.translated(Vector2(1, 1)).get_origin(), Vector2(2, 2));
	EXPECT_EQ(t.translated_local(Vector2(1, 1)).get_origin(), Vector2(3, 4));
	Transform2D tl = t;
	tl.translate_local(1, 1);
	EXPECT_EQ(tl.get_origin(), Vector2(3, 4));
	EXPECT_EQ(t.untranslated().get_origin(), Vector2());
	EXPECT_EQ(t.untranslated().columns[0], t.columns[0]);

	EXPECT_EQ(t.scaled(Size2(2, 2)), Transform2D(4, 0, 0, 6, 2, 2));
	EXPECT_EQ(t.scaled_local(Size2(2, 2)), Transform2D(4, 0, 0, 6, 1, 1));
	Transform2D sb(1, 2, 3, 4, 5, 6);
	sb.scale_basis(Size2(10, 100));
	EXPECT_EQ(sb, Transform2D(10, 200, 30, 400, 5, 6));
	sb.scale(Size2(1, 2));
	EXPECT_EQ(sb, Transform2D(10, 400, 30, 800, 5, 12));
}

TEST(Transform2DTest, Orthonormalization) {
	const Transform2D t(Vector2(2, 0), Vector2(1, 3), Vector2(4, 4));
	const Transform2D o = t.orthonormalized();
	EXPECT_VEC2_NEAR(o.columns[0], Vector2(1, 0), 1e-6);
	EXPECT_VEC2_NEAR(o.columns[1], Vector2(0, 1), 1e-6);
	EXPECT_EQ(o.columns[2], Vector2(4, 4));
	Transform2D i = t;
	i.orthonormalize();
	EXPECT_EQ(i, o);
}

TEST(Transform2DTest, LookingAt) {
	const Transform2D t(0, Size2(2, 3), 0, Vector2());
	const Transform2D l = t.looking_at(Vector2(0, 5));
	EXPECT_NEAR(l.get_rotation(), PI / 2, 1e-5);
	EXPECT_VEC2_NEAR(l.get_scale(), Vector2(1, 1), 1e-5);
	EXPECT_EQ(l.get_origin(), Vector2());

	const Transform2D m(0.3, Vector2(1, 1));
	EXPECT_NEAR(m.looking_at(Vector2(2, 2)).get_rotation(), PI / 4, 1e-5);

	// A singular transform reports and goes on with itself.
	ErrorCapture capture;
	const Transform2D singular(Vector2(0, 0), Vector2(0, 1), Vector2());
	(void)singular.looking_at(Vector2(1, 1));
	EXPECT_EQ(capture.count(), 1u);
}

TEST(Transform2DTest, Interpolation) {
	const float deg = PI / 180;
	const Transform2D a(170 * deg, Vector2());
	const Transform2D b(-170 * deg, Vector2(2, 4));
	const Transform2D mid = a.interpolate_with(b, 0.5);
	EXPECT_NEAR(std::fabs(mid.get_rotation()), PI, 1e-4);
	EXPECT_VEC2_NEAR(mid.get_origin(), Vector2(1, 2), 1e-6);

	const Transform2D c(0, Size2(1, 1), 0, Vector2());
	const Transform2D d(0, Size2(3, 5), 0.4, Vector2());
	const Transform2D q = c.interpolate_with(d, 0.5);
	EXPECT_VEC2_NEAR(q.get_scale(), Vector2(2, 3), 1e-5);
	EXPECT_NEAR(q.get_skew(), 0.2, 1e-5);
	EXPECT_XFORM_NEAR(c.interpolate_with(d, 1), d, 1e-5);
}

TEST(Transform2DTest, ApproximateAndSameComparisons) {
	const Transform2D t(1, 2, 3, 4, 100000, 6);
	EXPECT_TRUE(t.is_equal_approx(Transform2D(1, 2, 3, 4, 100000.5, 6)));
	EXPECT_FALSE(t.is_equal_approx(Transform2D(1, 2, 3, 4.0001, 100000, 6)));
	const Transform2D n(NaN, 0, 0, 1, 0, 0);
	EXPECT_TRUE(n.is_same(n));
	EXPECT_FALSE(n == n);
	EXPECT_TRUE(n != n);
	EXPECT_FALSE(n.is_finite());
	EXPECT_TRUE(t.is_finite());
	EXPECT_EQ(text(String(t)), "[X: (1.0, 2.0), Y: (3.0, 4.0), O: (100000.0, 6.0)]");
}

} // namespace
