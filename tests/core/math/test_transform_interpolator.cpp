#include "core/math/transform_interpolator.h"

#include "core/math/basis.h"
#include "core/math/quaternion.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expect_basis_near(const Basis &a, const Basis &b, float tol = 1e-4f) {
	for (int r = 0; r < 3; r++) {
		for (int c = 0; c < 3; c++) {
			EXPECT_NEAR(a.rows[r][c], b.rows[r][c], tol) << r << "," << c;
		}
	}
}

const Vector3 up(0, 1, 0);

} // namespace

TEST(TransformInterpolator, MethodChoice) {
	typedef TransformInterpolator TI;
	const Basis r0;
	const Basis r90(up, (real_t)Math_PI / 2);
	EXPECT_EQ(TI::find_method(r0, r0), TI::INTERP_LERP); // Equal rotations.
	EXPECT_EQ(TI::find_method(r0, r90), TI::INTERP_SLERP);
	EXPECT_EQ(TI::find_method(r0.scaled(Vector3(2, 2, 2)), r90), TI::INTERP_SCALED_SLERP);
	EXPECT_EQ(TI::find_method(r90, r0.scaled(Vector3(2, 2, 2))), TI::INTERP_SCALED_SLERP);
	EXPECT_EQ(TI::find_method(r0.scaled(Vector3(-1, 1, 1)), r90), TI::INTERP_LERP); // Mirrored.
	EXPECT_EQ(TI::find_method(r90, r0.scaled(Vector3(1, -1, 1))), TI::INTERP_LERP);
	EXPECT_EQ(TI::find_method(r0.scaled(Vector3(1, 0.001, 1)), r90), TI::INTERP_LERP); // Collapsed axis.
	Basis sheared = r0;
	sheared.rows[0][1] = 0.5;
	EXPECT_EQ(TI::find_method(sheared, r90), TI::INTERP_LERP);
}

TEST(TransformInterpolator, SlerpAndScaledSlerp) {
	const Basis r0;
	const Basis r90(up, (real_t)Math_PI / 2);
	const Basis r45(up, (real_t)Math_PI / 4);
	Basis out;
	TransformInterpolator::interpolate_basis(r0, r90, out, 0.5);
	expect_basis_near(out, r45);

	TransformInterpolator::interpolate_basis(r0.scaled(Vector3(2, 2, 2)), r90, out, 0.5);
	expect_basis_near(out, r45.scaled(Vector3(1.5, 1.5, 1.5)));
	TransformInterpolator::interpolate_basis(r90, r0.scaled(Vector3(2, 2, 2)), out, 0.5);
	expect_basis_near(out, r45.scaled(Vector3(1.5, 1.5, 1.5)));
	// Same rotation, different scale: linear, same result.
	TransformInterpolator::interpolate_basis(r0.scaled(Vector3(2, 2, 2)), r0, out, 0.5);
	expect_basis_near(out, r0.scaled(Vector3(1.5, 1.5, 1.5)));

	for (float f : { 0.0f, 0.3f, 1.0f }) {
		TransformInterpolator::interpolate_basis(r90, r90, out, f);
		expect_basis_near(out, r90);
	}
}

TEST(TransformInterpolator, LinearKeepsAxesAlive) {
	Basis a;
	Basis b = Basis().scaled(Vector3(-1, 1, 1));
	Basis out;
	TransformInterpolator::interpolate_basis(a, b, out, 0.5);
	// Row 0 collapsed to zero and gets 0.0001 on its diagonal.
	EXPECT_FLOAT_EQ(out.rows[0][0], 0.0001f);
	EXPECT_FLOAT_EQ(out.rows[1][1], 1.0f);
	EXPECT_FLOAT_EQ(out.rows[2][2], 1.0f);
}

TEST(TransformInterpolator, Transforms) {
	Transform3D a(Basis(), Vector3(0, 0, 0));
	Transform3D b(Basis(up, (real_t)Math_PI / 2), Vector3(2, 4, 6));
	Transform3D out;
	TransformInterpolator::interpolate_transform_3d(a, b, out, 0.5);
	EXPECT_EQ(out.origin, Vector3(1, 2, 3));
	expect_basis_near(out.basis, Basis(up, (real_t)Math_PI / 4));
	TransformInterpolator::interpolate_transform_3d_via_method(a, b, out, 0.5, TransformInterpolator::INTERP_LERP);
	expect_basis_near(out.basis, Basis().lerp(b.basis, 0.5));

	EXPECT_FLOAT_EQ(TransformInterpolator::checksum_transform_3d(Transform3D()), -1.0f);
	EXPECT_FLOAT_EQ(TransformInterpolator::checksum_transform_3d(Transform3D(Basis(), Vector3(1, 2, 3))), 5.0f);

	// 2D: a flip keeps the current axes and moves only the origin.
	Transform2D p(0, Vector2(0, 0));
	Transform2D c(Vector2(-1, 0), Vector2(0, 1), Vector2(10, 0));
	Transform2D r;
	TransformInterpolator::interpolate_transform_2d(p, c, r, 0.25);
	EXPECT_EQ(r.columns[0], Vector2(-1, 0));
	EXPECT_EQ(r.columns[1], Vector2(0, 1));
	EXPECT_EQ(r.columns[2], Vector2(2.5, 0));
	Transform2D q((real_t)Math_PI / 2, Vector2(4, 0));
	TransformInterpolator::interpolate_transform_2d(p, q, r, 0.5);
	Transform2D expected = p.interpolate_with(q, 0.5);
	EXPECT_TRUE(r.is_equal_approx(expected));
}
