#include "core/math/transform_3d.h"

#include "core/string/ustring.h"
#include "core/templates/vector.h"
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

void expect_vec_near(const Vector3 &a, const Vector3 &b, float eps = 1e-5f) {
	EXPECT_NEAR(a.x, b.x, eps);
	EXPECT_NEAR(a.y, b.y, eps);
	EXPECT_NEAR(a.z, b.z, eps);
}

std::string utf8(const String &s) {
	return s.utf8().get_data();
}

Transform3D rot_z_90(const Vector3 &p_origin = Vector3()) {
	return Transform3D(Basis(Vector3(0, 0, 1), PI / 2), p_origin);
}

} // namespace

TEST(Transform3D, ConstructionAndText) {
	Transform3D t;
	EXPECT_EQ(t.basis, Basis());
	EXPECT_EQ(t.origin, Vector3());
	EXPECT_EQ(utf8(String(t)), "[X: (1.0, 0.0, 0.0), Y: (0.0, 1.0, 0.0), Z: (0.0, 0.0, 1.0), O: (0.0, 0.0, 0.0)]");

	Transform3D rows(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
	EXPECT_EQ(rows.basis, Basis(1, 2, 3, 4, 5, 6, 7, 8, 9));
	EXPECT_EQ(rows.origin, Vector3(10, 11, 12));
	Transform3D cols(Vector3(1, 4, 7), Vector3(2, 5, 8), Vector3(3, 6, 9), Vector3(10, 11, 12));
	EXPECT_EQ(cols, rows);
	EXPECT_EQ(sizeof(Transform3D), 12 * sizeof(float));
}

TEST(Transform3D, XformAndComposition) {
	Transform3D a(Basis(Vector3(0, 1, 0), 0.3f).scaled(Vector3(1, 2, 3)), Vector3(1, 2, 3));
	Transform3D b(Basis(Vector3(1, 0, 0), -0.8f), Vector3(-4, 0, 5));
	const Vector3 p(0.5f, -1, 2);
	expect_vec_near((a * b).xform(p), a.xform(b.xform(p)), 1e-4f);
	Transform3D c = a;
	c *= b;
	EXPECT_EQ(c, a * b);
	EXPECT_EQ(a.xform(p), Vector3(a.basis[0].dot(p) + 1, a.basis[1].dot(p) + 2, a.basis[2].dot(p) + 3));
}

TEST(Transform3D, InverseVersusAffineInverse) {
	Transform3D t(Basis::from_scale(Vector3(2, 2, 2)), Vector3(2, 0, 0));
	Transform3D ai = t.affine_inverse();
	EXPECT_EQ(ai.basis, Basis::from_scale(Vector3(0.5f, 0.5f, 0.5f)));
	EXPECT_EQ(ai.origin, Vector3(-1, 0, 0));
	// xform_inv uses the transpose, not the inverse.
	EXPECT_EQ(t.xform_inv(Vector3(2, 0, 0)), Vector3(0, 0, 0));
	EXPECT_EQ(t.xform_inv(Vector3(4, 0, 0)), Vector3(4, 0, 0));
	EXPECT_EQ(ai.xform(Vector3(4, 0, 0)), Vector3(1, 0, 0));

	Transform3D r = rot_z_90(Vector3(1, 2, 3));
	EXPECT_TRUE((r * r.inverse()).is_equal_approx(Transform3D()));
	Transform3D id = r * r.affine_inverse();
	expect_vec_near(id.origin, Vector3());
}

TEST(Transform3D, SingularAffineInverse) {
	Transform3D t(Basis(1, 2, 3, 1, 2, 3, 0, 0, 1), Vector3(1, 0, 0));
	ErrorCapture errors;
	Transform3D ai = t.affine_inverse();
	EXPECT_EQ(ai.basis, t.basis);
	EXPECT_EQ(ai.origin, t.basis.xform(Vector3(-1, 0, 0)));
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"det == 0\" is true.");
	EXPECT_TRUE(ends_with(errors.last().file, "core/math/basis.cpp")) << errors.last().file;
}

TEST(Transform3D, RotationAndTranslationFrames) {
	Transform3D t(Basis(), Vector3(1, 0, 0));
	expect_vec_near(t.rotated(Vector3(0, 0, 1), PI / 2).origin, Vector3(0, 1, 0));
	EXPECT_EQ(t.rotated_local(Vector3(0, 0, 1), PI / 2).origin, Vector3(1, 0, 0));

	Transform3D ry(Basis(Vector3(0, 1, 0), PI / 2), Vector3());
	expect_vec_near(ry.translated_local(Vector3(1, 0, 0)).origin, Vector3(0, 0, -1));
	EXPECT_EQ(ry.translated(Vector3(1, 0, 0)).origin, Vector3(1, 0, 0));
	Transform3D tl = ry;
	tl.translate_local(1, 0, 0);
	expect_vec_near(tl.origin, Vector3(0, 0, -1));

	Transform3D rb = t;
	rb.rotate_basis(Vector3(0, 0, 1), PI / 2);
	EXPECT_EQ(rb.origin, Vector3(1, 0, 0));

	Transform3D s(Basis(), Vector3(1, 2, 3));
	EXPECT_EQ(s.scaled(Vector3(2, 3, 4)).origin, Vector3(2, 6, 12));
	EXPECT_EQ(s.scaled_local(Vector3(2, 3, 4)).origin, Vector3(1, 2, 3));
	EXPECT_EQ(s.scaled_local(Vector3(2, 3, 4)).basis, Basis::from_scale(Vector3(2, 3, 4)));
	Transform3D sb = s;
	sb.scale_basis(Vector3(2, 2, 2));
	EXPECT_EQ(sb.origin, Vector3(1, 2, 3));

	// A non-normalised axis leaves the transform unrotated (after a report).
	ErrorCapture errors;
	EXPECT_EQ(t.rotated(Vector3(0, 0, 2), 1.0f), t);
	EXPECT_EQ(errors.count(), 1u);
}

TEST(Transform3D, ScalarOperators) {
	Transform3D t(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(2, 4, 6));
	Transform3D h = t / 2.0f;
	EXPECT_EQ(h.basis, Basis(0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f));
	EXPECT_EQ(h.origin, Vector3(1, 2, 3));
	EXPECT_EQ(h * 2.0f, t);
	Transform3D inf = t / 0.0f;
	EXPECT_FALSE(inf.is_finite());
}

TEST(Transform3D, BoxTransforms) {
	const AABB unit(Vector3(-0.5f, -0.5f, -0.5f), Vector3(1, 1, 1));
	AABB r = Transform3D(Basis(Vector3(0, 1, 0), PI / 4), Vector3()).xform(unit);
	EXPECT_NEAR(r.size.x, std::sqrt(2.0f), 1e-5f);
	EXPECT_NEAR(r.size.y, 1.0f, 1e-6f);
	EXPECT_NEAR(r.size.z, std::sqrt(2.0f), 1e-5f);

	AABB moved = Transform3D(Basis(), Vector3(5, 6, 7)).xform(unit);
	EXPECT_EQ(moved.position, Vector3(4.5f, 5.5f, 6.5f));
	EXPECT_EQ(moved.size, unit.size);

	AABB box(Vector3(0, 0, 0), Vector3(1, 2, 3));
	AABB rz = rot_z_90().xform(box);
	expect_vec_near(rz.position, Vector3(-2, 0, 0));
	expect_vec_near(rz.size, Vector3(2, 1, 3));

	// The inverse form walks the eight corners.
	AABB back = rot_z_90().xform_inv(rz);
	expect_vec_near(back.position, box.position);
	expect_vec_near(back.size, box.size);
}

TEST(Transform3D, PlaneTransforms) {
	Transform3D s(Basis::from_scale(Vector3(2, 2, 2)), Vector3());
	Plane p = s.xform(Plane(Vector3(0, 1, 0), 1));
	expect_vec_near(p.normal, Vector3(0, 1, 0));
	EXPECT_FLOAT_EQ(p.d, 2.0f);

	// Non-uniform scale keeps the normal unit and perpendicular to the surface.
	Transform3D ns(Basis::from_scale(Vector3(1, 4, 1)), Vector3(0, 1, 0));
	Plane slanted(Vector3(1, 1, 0).normalized(), 0.5f);
	Plane tp = ns.xform(slanted);
	EXPECT_NEAR(tp.normal.length(), 1.0f, 1e-6f);
	Vector3 a = ns.xform(slanted.get_center());
	Vector3 b = ns.xform(slanted.get_center() + Vector3(1, -1, 0));
	EXPECT_NEAR(tp.normal.dot(b - a), 0.0f, 1e-5f);
	EXPECT_NEAR(tp.distance_to(a), 0.0f, 1e-5f);

	Transform3D t(Basis(Vector3(1, 0, 0), 0.6f).scaled(Vector3(1, 2, 3)), Vector3(1, -2, 0.5f));
	Plane orig(Vector3(0, 0.6f, 0.8f), 1.5f);
	Plane round = t.xform_inv(t.xform(orig));
	expect_vec_near(round.normal, orig.normal, 1e-5f);
	EXPECT_NEAR(round.d, orig.d, 1e-4f);
}

TEST(Transform3D, ArrayTransforms) {
	Vector<Vector3> points;
	points.push_back(Vector3(1, 0, 0));
	points.push_back(Vector3(0, 2, 0));
	Transform3D t = rot_z_90(Vector3(0, 0, 1));
	Vector<Vector3> out = t.xform(points);
	ASSERT_EQ(out.size(), 2);
	expect_vec_near(out[0], Vector3(0, 1, 1));
	expect_vec_near(out[1], Vector3(-2, 0, 1));
	Vector<Vector3> back = t.xform_inv(out);
	expect_vec_near(back[1], points[1]);
	EXPECT_EQ(t.xform(Vector<Vector3>()).size(), 0);
}

TEST(Transform3D, LookingAt) {
	Transform3D t;
	EXPECT_TRUE(t.looking_at(Vector3(0, 0, -5)).basis.is_equal_approx(Basis()));
	expect_vec_near(t.looking_at(Vector3(0, 0, 5)).basis.get_column(2), Vector3(0, 0, -1));
	expect_vec_near(t.looking_at(Vector3(0, 0, 5), Vector3(0, 1, 0), true).basis.get_column(2), Vector3(0, 0, 1));

	ErrorCapture errors;
	Transform3D moved(Basis::from_scale(Vector3(2, 2, 2)), Vector3(1, 1, 1));
	EXPECT_EQ(moved.looking_at(Vector3(1, 1, 1.000001f)), Transform3D());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"origin.is_equal_approx(p_target)\" is true. Returning: Transform3D()");
	EXPECT_EQ(errors.last().message, "The transform's origin and target can't be equal.");

	Transform3D eye = moved;
	eye.set_look_at(Vector3(3, 3, 3), Vector3(3, 3, 3));
	EXPECT_EQ(eye, moved);
	EXPECT_EQ(errors.last().error, "Condition \"p_eye.is_equal_approx(p_target)\" is true.");
	EXPECT_EQ(errors.last().message, "The eye and target vectors can't be equal.");

	eye.set_look_at(Vector3(0, 0, 5), Vector3(0, 0, 0));
	EXPECT_EQ(eye.origin, Vector3(0, 0, 5));
	EXPECT_TRUE(eye.basis.is_equal_approx(Basis()));
}

TEST(Transform3D, InterpolateWith) {
	Transform3D a(Basis(Vector3(0, 1, 0), 0.2f).scaled_local(Vector3(1, 2, 3)), Vector3(0, 0, 0));
	Transform3D b(Basis(Vector3(0, 1, 0), 1.4f).scaled_local(Vector3(3, 2, 1)), Vector3(2, 4, 6));
	EXPECT_TRUE(a.interpolate_with(b, 0.0f).is_equal_approx(a));
	Transform3D end = a.interpolate_with(b, 1.0f);
	for (int i = 0; i < 3; i++) {
		expect_vec_near(end.basis.rows[i], b.basis.rows[i], 1e-5f);
	}
	Transform3D mid = a.interpolate_with(b, 0.5f);
	EXPECT_EQ(mid.origin, Vector3(1, 2, 3));
	expect_vec_near(mid.basis.get_scale(), Vector3(2, 2, 2), 1e-5f);
	Vector3 axis;
	float angle;
	mid.basis.orthonormalized().get_axis_angle(axis, angle);
	EXPECT_NEAR(angle, 0.8f, 1e-5f);
}

TEST(Transform3D, ComparisonForms) {
	Transform3D a(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(1, 2, 3));
	Transform3D b = a;
	b.origin.z += 0.000001f;
	EXPECT_NE(a, b);
	EXPECT_TRUE(a.is_equal_approx(b));
	Transform3D n = a;
	n.basis.rows[0].x = NAN;
	n.origin.y = NAN;
	Transform3D n2 = n;
	EXPECT_FALSE(n == n2);
	EXPECT_FALSE(n.is_equal_approx(n2));
	EXPECT_TRUE(n.is_same(n2));
	Transform3D o = Transform3D(Basis(2, 1, 0, 0, 3, 1, 1, 0, 4), Vector3(1, 2, 3)).orthonormalized();
	EXPECT_TRUE(o.basis.is_orthonormal());
	EXPECT_EQ(o.origin, a.origin);
}

TEST(Transform3D, NoImplicitConversionFromBasis) {
	static_assert(!std::is_convertible<Basis, Transform3D>::value, "a basis needs an origin");
	static_assert(std::is_trivially_copyable<Transform3D>::value, "copied as plain data");
	static_assert(std::is_trivially_copyable<AABB>::value, "copied as plain data");
	SUCCEED();
}
