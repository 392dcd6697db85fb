#include "core/math/projection.h"

#include "core/math/aabb.h"
#include "core/math/plane.h"
#include "core/math/rect2.h"
#include "core/math/transform_3d.h"
#include "core/math/vector2.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expect_vec_near(const Vector3 &a, const Vector3 &b, float eps = 1e-4f) {
	EXPECT_NEAR(a.x, b.x, eps);
	EXPECT_NEAR(a.y, b.y, eps);
	EXPECT_NEAR(a.z, b.z, eps);
}

void expect_proj_near(const Projection &a, const Projection &b, float eps = 1e-5f) {
	for (int c = 0; c < 4; c++) {
		for (int r = 0; r < 4; r++) {
			EXPECT_NEAR(a.columns[c][r], b.columns[c][r], eps) << c << "," << r;
		}
	}
}

std::string utf8(const String &s) {
	return s.utf8().get_data();
}

} // namespace

TEST(Projection, IdentityLayoutAndText) {
	Projection p;
	EXPECT_EQ(p[0], Vector4(1, 0, 0, 0));
	EXPECT_EQ(p[3], Vector4(0, 0, 0, 1));
	EXPECT_EQ(sizeof(Projection), 16 * sizeof(float));
	EXPECT_EQ(utf8(String(p)), "[X: (1.0, 0.0, 0.0, 0.0), Y: (0.0, 1.0, 0.0, 0.0), Z: (0.0, 0.0, 1.0, 0.0), W: (0.0, 0.0, 0.0, 1.0)]");
	Projection z;
	z.set_zero();
	EXPECT_EQ(z[3], Vector4());
}

TEST(Projection, PerspectiveReadings) {
	Projection p = Projection::create_perspective(90, 1, 1, 100, false);
	EXPECT_NEAR(p[0].x, 1.0f, 1e-6f);
	EXPECT_NEAR(p[1].y, 1.0f, 1e-6f);
	EXPECT_FLOAT_EQ(p[2].z, -101.0f / 99.0f);
	EXPECT_EQ(p[2].w, -1.0f);
	EXPECT_FLOAT_EQ(p[3].z, -200.0f / 99.0f);
	EXPECT_EQ(p[3].w, 0.0f);
	EXPECT_NEAR(p.get_z_near(), 1.0f, 1e-5f);
	EXPECT_NEAR(p.get_z_far(), 100.0f, 1e-3f);
	EXPECT_NEAR(p.get_aspect(), 1.0f, 1e-6f);
	EXPECT_NEAR(p.get_fov(), 90.0f, 1e-4f);
	EXPECT_FALSE(p.is_orthogonal());
	EXPECT_NEAR(p.get_lod_multiplier(), 2.0f, 1e-5f);

	// Horizontal field of view when flipped.
	Projection wide = Projection::create_perspective(90, 2, 1, 100, true);
	EXPECT_NEAR(wide.get_fov(), 90.0f, 1e-3f);
}

TEST(Projection, PerspectiveDegenerateLeavesMatrix) {
	Projection p = Projection::create_perspective(60, 1.5f, 1, 50);
	Projection before = p;
	ErrorCapture errors;
	p.set_perspective(60, 1.5f, 5, 5);
	p.set_perspective(0, 1.5f, 1, 5);
	p.set_perspective(60, 0, 1, 5);
	EXPECT_EQ(p, before);
	EXPECT_TRUE(errors.empty());
}

TEST(Projection, Planes) {
	Projection p = Projection::create_perspective(90, 1, 1, 100, false);
	Plane near = p.get_projection_plane(Projection::PLANE_NEAR);
	expect_vec_near(near.normal, Vector3(0, 0, 1), 1e-5f);
	EXPECT_NEAR(near.d, -1.0f, 1e-4f);
	Plane far = p.get_projection_plane(Projection::PLANE_FAR);
	expect_vec_near(far.normal, Vector3(0, 0, -1), 1e-5f);
	EXPECT_NEAR(far.d, 100.0f, 1e-2f);
	Plane left = p.get_projection_plane(Projection::PLANE_LEFT);
	expect_vec_near(left.normal, Vector3(-0.7071068f, 0, 0.7071068f), 1e-5f);
	EXPECT_NEAR(left.d, 0.0f, 1e-5f);
	EXPECT_EQ(p.get_projection_plane((Projection::Planes)9), Plane());

	// An off-centre frustum tells the six planes apart; every normal points out.
	Projection f = Projection::create_frustum(-1, 2, -3, 4, 1, 10);
	struct Case {
		Projection::Planes plane;
		Vector3 normal;
		float d;
	};
	const Case cases[] = {
		{ Projection::PLANE_NEAR, Vector3(0, 0, 1), -1 },
		{ Projection::PLANE_FAR, Vector3(0, 0, -1), 10 },
		{ Projection::PLANE_LEFT, Vector3(-1, 0, 1).normalized(), 0 },
		{ Projection::PLANE_TOP, Vector3(0, 1, 4).normalized(), 0 },
		{ Projection::PLANE_RIGHT, Vector3(1, 0, 2).normalized(), 0 },
		{ Projection::PLANE_BOTTOM, Vector3(0, -1, 3).normalized(), 0 },
	};
	for (const Case &c : cases) {
		Plane got = f.get_projection_plane(c.plane);
		SCOPED_TRACE(c.plane);
		expect_vec_near(got.normal, c.normal, 1e-5f);
		EXPECT_NEAR(got.d, c.d, 1e-4f);
		EXPECT_FALSE(got.is_point_over(Vector3(0.1f, 0.1f, -2)));
	}

	Transform3D moved(Basis(), Vector3(0, 0, 10));
	Vector<Plane> planes = p.get_projection_planes(moved);
	ASSERT_EQ(planes.size(), 6);
	EXPECT_NEAR(planes[Projection::PLANE_NEAR].d, 9.0f, 1e-4f);
	expect_vec_near(planes[Projection::PLANE_TOP].normal, p.get_projection_plane(Projection::PLANE_TOP).normal, 1e-5f);
}

TEST(Projection, Endpoints) {
	Projection p = Projection::create_perspective(90, 1, 1, 100, false);
	Vector3 pts[8];
	ASSERT_TRUE(p.get_endpoints(Transform3D(), pts));
	expect_vec_near(pts[0], Vector3(-100, 100, -100), 2e-2f);
	expect_vec_near(pts[4], Vector3(-1, 1, -1), 1e-4f);
	expect_vec_near(pts[7], Vector3(1, -1, -1), 1e-4f);

	ErrorCapture errors;
	Projection flat;
	flat.set_zero();
	EXPECT_FALSE(flat.get_endpoints(Transform3D(), pts));
	EXPECT_EQ(errors.last().error, "Condition \"!res\" is true. Returning: false");
}

TEST(Projection, FrustumValidation) {
	Projection p;
	ErrorCapture errors;
	p.set_frustum(1, 1, -1, 1, 1, 10);
	EXPECT_EQ(errors.last().error, "Condition \"p_right <= p_left\" is true.");
	p.set_frustum(-1, 1, 1, -1, 1, 10);
	EXPECT_EQ(errors.last().error, "Condition \"p_top <= p_bottom\" is true.");
	p.set_frustum(-1, 1, -1, 1, 10, 10);
	EXPECT_EQ(errors.last().error, "Condition \"p_far <= p_near\" is true.");
	EXPECT_EQ(p, Projection());
	EXPECT_EQ(errors.count(), 3u);

	Projection f = Projection::create_frustum(-1, 3, -2, 2, 1, 10);
	EXPECT_EQ(f[0], Vector4(0.5f, 0, 0, 0));
	EXPECT_EQ(f[2].x, 0.5f);
	EXPECT_EQ(f[2].w, -1.0f);
	// Symmetric frustum by size matches the perspective of the same angle.
	Projection fa = Projection::create_frustum_aspect(2, 1, Vector2(), 1, 100);
	expect_proj_near(fa, Projection::create_perspective(90, 1, 1, 100), 1e-5f);
}

TEST(Projection, Orthogonal) {
	Projection o = Projection::create_orthogonal(-1, 1, -1, 1, 0, 10);
	EXPECT_TRUE(o.is_orthogonal());
	EXPECT_NEAR(o.get_z_near(), 0.0f, 1e-6f);
	EXPECT_NEAR(o.get_z_far(), 10.0f, 1e-5f);
	EXPECT_EQ(o.get_viewport_half_extents(), Vector2(1, 1));
	EXPECT_EQ(o.get_far_plane_half_extents(), Vector2(1, 1));
	Projection wide = Projection::create_perspective(90, 2, 1, 100);
	EXPECT_NEAR(wide.get_viewport_half_extents().x, 2.0f, 1e-5f);
	EXPECT_NEAR(wide.get_viewport_half_extents().y, 1.0f, 1e-5f);
	EXPECT_NEAR(wide.get_far_plane_half_extents().x, 200.0f, 1e-2f);
	EXPECT_NEAR(wide.get_far_plane_half_extents().y, 100.0f, 1e-2f);
	EXPECT_EQ(o.get_pixels_per_meter(1000), 500);
	// A degenerate matrix gives a defined count.
	Projection flat = o;
	flat[0].x = INFINITY;
	EXPECT_EQ(flat.get_pixels_per_meter(1000), INT32_MAX);
	Projection empty;
	empty.set_zero();
	EXPECT_EQ(empty.get_pixels_per_meter(1000), 0);

	Projection oa = Projection::create_orthogonal_aspect(2, 2, 0, 10);
	// The size is the height: width 4.
	expect_proj_near(oa, Projection::create_orthogonal(-2, 2, -1, 1, 0, 10));
	Projection ow = Projection::create_orthogonal_aspect(2, 2, 0, 10, true);
	expect_proj_near(ow, Projection::create_orthogonal(-1, 1, -0.5f, 0.5f, 0, 10));
}

TEST(Projection, DepthCorrectionBiasAtlas) {
	Projection d = Projection::create_depth_correction(true);
	EXPECT_EQ(d[1].y, -1.0f);
	EXPECT_EQ(d[2].z, -0.5f);
	EXPECT_EQ(d[3].z, 0.5f);
	Projection d2 = Projection::create_depth_correction(false);
	EXPECT_EQ(d2[1].y, 1.0f);
	EXPECT_EQ(d2[2].z, -0.5f);
	Projection plain;
	plain.set_depth_correction(false, false, false);
	EXPECT_EQ(plain, Projection());

	Projection bias;
	bias.set_light_bias();
	EXPECT_EQ(bias.xform(Vector3(-1, 1, -1)), Vector3(0, 1, 0));

	Projection atlas = Projection::create_light_atlas_rect(Rect2(0.25f, 0.5f, 0.5f, 0.25f));
	EXPECT_EQ(atlas.xform(Vector3(1, 1, 0)), Vector3(0.75f, 0.75f, 0));
}

TEST(Projection, FitAabbAndScale) {
	Projection f = Projection::create_fit_aabb(AABB(Vector3(1, 2, 3), Vector3(2, 4, 8)));
	expect_vec_near(f.xform(Vector3(1, 2, 3)), Vector3(-1, -1, -1), 1e-6f);
	expect_vec_near(f.xform(Vector3(3, 6, 11)), Vector3(1, 1, 1), 1e-6f);
	Projection s;
	s.make_scale(Vector3(2, 3, 4));
	EXPECT_EQ(s.xform(Vector3(1, 1, 1)), Vector3(2, 3, 4));
}

TEST(Projection, AdjustmentsAndProduct) {
	Projection p = Projection::create_perspective(70, 1.3f, 0.5f, 40);
	EXPECT_EQ(p.flipped_y().flipped_y(), p);
	Projection j = p.jitter_offseted(Vector2(0.5f, -0.5f));
	EXPECT_EQ(j[3].x, p[3].x + 0.5f);
	EXPECT_EQ(j[3].y, p[3].y - 0.5f);
	EXPECT_EQ(j[0], p[0]);
	EXPECT_EQ(j[3].z, p[3].z);

	Projection a = p.perspective_znear_adjusted(2);
	EXPECT_NEAR(a.get_z_near(), 2.0f, 1e-4f);
	EXPECT_NEAR(a.get_z_far(), 40.0f, 1e-2f);

	Projection m(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16));
	Projection id;
	EXPECT_EQ(m * id, m);
	EXPECT_EQ(id * m, m);
	Vector4 v(1, -1, 2, 0.5f);
	Vector4 mv = m.xform(v);
	EXPECT_EQ(mv, Vector4(1 - 5 + 18 + 6.5f, 2 - 6 + 20 + 7, 3 - 7 + 22 + 7.5f, 4 - 8 + 24 + 8));
	EXPECT_EQ(m.xform_inv(v).x, 1 - 2 + 6 + 2.0f);
	EXPECT_FLOAT_EQ(m.determinant(), 0.0f);
	EXPECT_FLOAT_EQ(Projection::create_orthogonal(-1, 1, -1, 1, 0, 10).determinant(), -0.2f);

	Plane pl = id.xform4(Plane(1, 2, 3, 4));
	EXPECT_EQ(pl, Plane(1, 2, 3, 4));
}

TEST(Projection, Inversion) {
	Projection p = Projection::create_perspective(75, 1.6f, 0.1f, 500);
	expect_proj_near(p.inverse() * p, Projection(), 1e-4f);

	// Rows that need pivoting.
	Projection q(Vector4(0, 1, 0, 0), Vector4(2, 0, 0, 0), Vector4(0, 0, 0, 3), Vector4(0, 0, 4, 0));
	expect_proj_near(q * q.inverse(), Projection(), 1e-6f);

	ErrorCapture errors;
	Projection z;
	z.set_zero();
	EXPECT_EQ(z.inverse(), z);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"0.0 == r0[0]\" is true.");
	Projection sing(Vector4(1, 0, 0, 0), Vector4(2, 0, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 1));
	EXPECT_EQ(sing.inverse(), sing);
	EXPECT_EQ(errors.last().error, "Condition \"0.0 == r1[1]\" is true.");
	Projection no_z(Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 1));
	EXPECT_EQ(no_z.inverse(), no_z);
	EXPECT_EQ(errors.last().error, "Condition \"0.0 == r2[2]\" is true.");
	Projection no_w(Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 0, 0, 0));
	Projection kept = no_w;
	no_w.invert();
	EXPECT_EQ(no_w, kept);
	EXPECT_EQ(errors.last().error, "Condition \"0.0 == r3[3]\" is true.");
	EXPECT_EQ(errors.count(), 4u);
}

TEST(Projection, XformPointAndTransformConversion) {
	Projection p = Projection::create_perspective(90, 1, 1, 100);
	expect_vec_near(p.xform(Vector3(0, 0, -1)), Vector3(0, 0, -1), 1e-5f);
	expect_vec_near(p.xform(Vector3(0, 0, -100)), Vector3(0, 0, 1), 1e-4f);
	Vector3 inf = p.xform(Vector3(1, 1, 0)); // w = 0
	EXPECT_FALSE(std::isfinite(inf.x));

	Transform3D t(Basis(Vector3(0, 1, 0), 0.4f).scaled(Vector3(1, 2, 3)), Vector3(4, 5, 6));
	Projection tp(t);
	EXPECT_EQ(tp[3], Vector4(4, 5, 6, 1));
	EXPECT_EQ(tp[0].w, 0.0f);
	EXPECT_EQ((Transform3D)tp, t);
	expect_vec_near(tp.xform(Vector3(1, 2, 3)), t.xform(Vector3(1, 2, 3)), 1e-5f);
}

TEST(Projection, Fovy) {
	EXPECT_NEAR(Projection::get_fovy(90, 1), 90.0f, 1e-4f);
	EXPECT_NEAR(Projection::get_fovy(90, 0.5f), 53.130102f, 1e-4f);
}

TEST(Projection, HmdAndStereo) {
	Projection mono = Projection::create_perspective_hmd(90, 1, 1, 100, false, 0, 0.065f, 2);
	expect_proj_near(mono, Projection::create_perspective(90, 1, 1, 100), 1e-5f);
	Projection left = Projection::create_perspective_hmd(90, 1, 1, 100, false, 1, 0.065f, 2);
	Projection right = Projection::create_perspective_hmd(90, 1, 1, 100, false, 2, 0.065f, 2);
	EXPECT_NEAR(left[2].x, -right[2].x, 1e-6f);
	EXPECT_NEAR(left[3].x, -right[3].x, 1e-6f);
	EXPECT_NE(left[3].x, 0.0f);

	Projection h1 = Projection::create_for_hmd(1, 1, 0.065f, 0.14f, 0.04f, 1.0f, 0.1f, 100);
	Projection h2 = Projection::create_for_hmd(2, 1, 0.065f, 0.14f, 0.04f, 1.0f, 0.1f, 100);
	EXPECT_NEAR(h1[2].x, -h2[2].x, 1e-6f);
	EXPECT_EQ(Projection::create_for_hmd(3, 1, 0.065f, 0.14f, 0.04f, 1.0f, 0.1f, 100), Projection());
}

TEST(Projection, Same) {
	Projection a;
	a[1].z = NAN;
	Projection b = a;
	EXPECT_FALSE(a == b);
	EXPECT_TRUE(a.is_same(b));
}
