#include "core/math/basis.h"

#include "core/string/ustring.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>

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

void expect_basis_near(const Basis &a, const Basis &b, float eps = 1e-5f) {
	for (int i = 0; i < 3; i++) {
		expect_vec_near(a.rows[i], b.rows[i], eps);
	}
}

std::string utf8(const String &s) {
	return s.utf8().get_data();
}

} // namespace

TEST(Basis, LayoutRowsAndColumns) {
	Basis b(1, 2, 3, 4, 5, 6, 7, 8, 9);
	EXPECT_EQ(b[0], Vector3(1, 2, 3));
	EXPECT_EQ(b[2], Vector3(7, 8, 9));
	EXPECT_EQ(b.get_column(0), Vector3(1, 4, 7));
	EXPECT_EQ(b.get_main_diagonal(), Vector3(1, 5, 9));

	Basis c(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9));
	EXPECT_EQ(c, b.transposed());
	EXPECT_EQ(Basis(), Basis(1, 0, 0, 0, 1, 0, 0, 0, 1));
	EXPECT_EQ(sizeof(Basis), 9 * sizeof(float));

	// The text form prints columns, not rows.
	EXPECT_EQ(utf8(String(b)), "[X: (1.0, 4.0, 7.0), Y: (2.0, 5.0, 8.0), Z: (3.0, 6.0, 9.0)]");
}

TEST(Basis, ProductAndTransform) {
	Basis a(1, 2, 3, 4, 5, 6, 7, 8, 10);
	Basis b(2, 0, 1, 1, 3, 0, 0, 1, 4);
	Basis p = a * b;
	// Row 0 of a times b.
	EXPECT_EQ(p[0], Vector3(1 * 2 + 2 * 1 + 3 * 0, 1 * 0 + 2 * 3 + 3 * 1, 1 * 1 + 2 * 0 + 3 * 4));
	const Vector3 v(1, -2, 3);
	expect_vec_near(p.xform(v), a.xform(b.xform(v)));
	EXPECT_EQ(a.xform_inv(v), a.transposed().xform(v));
	EXPECT_FLOAT_EQ(a.determinant(), -3.0f);

	Basis c = a;
	c *= b;
	EXPECT_EQ(c, p);
	EXPECT_EQ((a * 2.0f)[1], Vector3(8, 10, 12));
	EXPECT_EQ((a / 2.0f)[0], Vector3(0.5f, 1, 1.5f));
	EXPECT_EQ((a + b) - b, a);
}

TEST(Basis, InvertAndSingular) {
	Basis a(1, 2, 3, 0, 1, 4, 5, 6, 0);
	expect_basis_near(a * a.inverse(), Basis());

	Basis singular(1, 2, 3, 1, 2, 3, 0, 0, 1);
	ErrorCapture errors;
	Basis inv = singular.inverse();
	EXPECT_EQ(inv, singular);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"det == 0\" is true.");
	EXPECT_TRUE(ends_with(errors.last().file, "core/math/basis.cpp")) << errors.last().file;
	EXPECT_EQ(errors.last().function, "invert");
}

TEST(Basis, OrthonormalizeAndPredicates) {
	Basis skew(2, 1, 0, 0, 3, 1, 1, 0, 4);
	Basis o = skew.orthonormalized();
	EXPECT_TRUE(o.is_orthonormal());
	EXPECT_TRUE(o.is_orthogonal());
	// The first column keeps its direction.
	expect_vec_near(o.get_column(0), skew.get_column(0).normalized());

	Basis og = skew.orthogonalized();
	EXPECT_TRUE(og.is_orthogonal());
	expect_vec_near(og.get_scale(), skew.get_scale(), 1e-4f);

	EXPECT_TRUE(Basis::from_scale(Vector3(2, 2, 2)).is_conformal());
	EXPECT_FALSE(Basis::from_scale(Vector3(2, 3, 2)).is_conformal());
	EXPECT_TRUE(Basis::from_scale(Vector3(2, 3, 2)).is_diagonal());
	EXPECT_TRUE(Basis(1, 2, 3, 2, 1, 4, 3, 4, 1).is_symmetric());
	EXPECT_FALSE(Basis(1, 2, 3, 2.1f, 1, 4, 3, 4, 1).is_symmetric());
}

TEST(Basis, IsRotationDeterminantTolerance) {
	struct Case {
		float scale;
		bool rotation;
	};
	// Uniform scale s has determinant s^3.
	const Case cases[] = {
		{ 1.0f, true },
		{ std::cbrt(1.0009f), true },
		{ std::cbrt(1.0011f), false },
		{ 2.0f, false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Basis::from_scale(Vector3(c.scale, c.scale, c.scale)).is_rotation(), c.rotation) << c.scale;
	}
	EXPECT_FALSE(Basis::from_scale(Vector3(-1, -1, -1)).is_rotation());
}

TEST(Basis, EulerRoundTripAllOrders) {
	const Vector3 angles[] = {
		Vector3(0.1f, 0.2f, 0.3f),
		Vector3(-0.7f, 1.2f, -1.4f),
		Vector3(1.5f, -0.4f, 0.9f),
	};
	for (int order = 0; order <= (int)EulerOrder::ZYX; order++) {
		for (const Vector3 &a : angles) {
			Basis b = Basis::from_euler(a, (EulerOrder)order);
			EXPECT_TRUE(b.is_rotation());
			Vector3 back = b.get_euler((EulerOrder)order);
			expect_vec_near(back, a, 2e-5f);
		}
	}
}

TEST(Basis, EulerComposition) {
	const Vector3 a(0.3f, -0.5f, 0.8f);
	Basis x(Vector3(1, 0, 0), a.x), y(Vector3(0, 1, 0), a.y), z(Vector3(0, 0, 1), a.z);
	expect_basis_near(Basis::from_euler(a, EulerOrder::XYZ), x * y * z);
	expect_basis_near(Basis::from_euler(a, EulerOrder::YXZ), y * x * z);
	expect_basis_near(Basis::from_euler(a, EulerOrder::ZYX), z * y * x);
	expect_basis_near(Basis::from_euler(a, EulerOrder::XZY), x * z * y);
	expect_basis_near(Basis::from_euler(a, EulerOrder::YZX), y * z * x);
	expect_basis_near(Basis::from_euler(a, EulerOrder::ZXY), z * x * y);
}

TEST(Basis, EulerGimbalBranches) {
	EXPECT_EQ(Basis().get_euler(EulerOrder::XYZ), Vector3());

	// Pi/2 about Y: m02 = 1 takes the upper branch for XYZ.
	Basis b;
	b.set(0, 0, 1, 0, 1, 0, -1, 0, 0);
	b.rows[1] = Vector3(0.3f, 0.8f, 0);
	Vector3 e = b.get_euler(EulerOrder::XYZ);
	EXPECT_FLOAT_EQ(e.x, std::atan2(b[2][1], b[1][1]));
	EXPECT_FLOAT_EQ(e.y, PI / 2);
	EXPECT_EQ(e.z, 0.0f);

	// Pure rotation about Y: exact shortcut.
	Basis ry(Vector3(0, 1, 0), 0.5f);
	ry.rows[1] = Vector3(0, 1, 0);
	EXPECT_FLOAT_EQ(ry.get_euler(EulerOrder::XYZ).y, std::atan2(ry[0][2], ry[0][0]));
	EXPECT_EQ(ry.get_euler(EulerOrder::XYZ).x, 0.0f);

	// Each order at its gimbal limit sets the documented component to 0.
	Basis lim = Basis::from_euler(Vector3(0.4f, PI / 2, 0.2f), EulerOrder::XYZ);
	EXPECT_EQ(lim.get_euler(EulerOrder::XYZ).z, 0.0f);
	lim = Basis::from_euler(Vector3(PI / 2, 0.3f, 0.2f), EulerOrder::YXZ);
	EXPECT_EQ(lim.get_euler(EulerOrder::YXZ).z, 0.0f);
	lim = Basis::from_euler(Vector3(0.3f, -PI / 2, 0.2f), EulerOrder::ZYX);
	EXPECT_EQ(lim.get_euler(EulerOrder::ZYX).x, 0.0f);
}

// Both gimbal branches of every order, read straight from the stored
// elements; a NaN in the deciding element takes the upper branch.
TEST(Basis, EulerGimbalBranchesAllOrders) {
	struct Case {
		EulerOrder order;
		int row, column; // The deciding element.
	};
	const Case cases[] = {
		{ EulerOrder::XYZ, 0, 2 },
		{ EulerOrder::XZY, 0, 1 },
		{ EulerOrder::YXZ, 1, 2 },
		{ EulerOrder::YZX, 1, 0 },
		{ EulerOrder::ZXY, 2, 1 },
		{ EulerOrder::ZYX, 2, 0 },
	};
	const float values[] = { -1.0f, 1.0f, NAN };
	for (const Case &c : cases) {
		for (float v : values) {
			Basis m(0.11f, 0.12f, 0.13f, 0.21f, 0.22f, 0.23f, 0.31f, 0.32f, 0.33f);
			m.rows[c.row][c.column] = v;
			const bool lower = v < 0;
			Vector3 expected;
			switch (c.order) {
				case EulerOrder::XYZ:
					expected = Vector3(std::atan2(m[2][1], m[1][1]), lower ? -PI / 2 : PI / 2, 0);
					break;
				case EulerOrder::XZY:
					expected = Vector3(-std::atan2(m[1][2], m[2][2]), 0, lower ? PI / 2 : -PI / 2);
					break;
				case EulerOrder::YXZ:
					expected = lower ? Vector3(PI / 2, std::atan2(m[0][1], m[0][0]), 0) : Vector3(-PI / 2, -std::atan2(m[0][1], m[0][0]), 0);
					break;
				case EulerOrder::YZX:
					expected = Vector3(std::atan2(m[2][1], m[2][2]), 0, lower ? -PI / 2 : PI / 2);
					break;
				case EulerOrder::ZXY:
					expected = Vector3(lower ? -PI / 2 : PI / 2, std::atan2(m[0][2], m[0][0]), 0);
					break;
				case EulerOrder::ZYX:
					expected = Vector3(0, lower ? PI / 2 : -PI / 2, -std::atan2(m[0][1], m[1][1]));
					break;
			}
			const Vector3 got = m.get_euler(c.order);
			SCOPED_TRACE(testing::Message() << "order " << (int)c.order << " value " << v);
			EXPECT_FLOAT_EQ(got.x, expected.x);
			EXPECT_FLOAT_EQ(got.y, expected.y);
			EXPECT_FLOAT_EQ(got.z, expected.z);
		}
	}
}

TEST(Basis, EulerInvalidOrder) {
	ErrorCapture errors;
	Basis b(Vector3(0, 1, 0), 0.3f);
	Basis before = b;
	b.set_euler(Vector3(1, 2, 3), (EulerOrder)6);
	EXPECT_EQ(b, before);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Method/function failed.");
	EXPECT_EQ(errors.last().message, "Invalid Euler order parameter.");

	EXPECT_EQ(b.get_euler((EulerOrder)7), Vector3());
	EXPECT_EQ(errors.last().error, "Method/function failed. Returning: Vector3()");
	EXPECT_EQ(errors.last().message, "Invalid parameter for get_euler(order)");
}

TEST(Basis, QuaternionConversions) {
	// Pi about X: trace -1 takes the largest-diagonal branch.
	Basis rx(1, 0, 0, 0, -1, 0, 0, 0, -1);
	EXPECT_EQ(rx.get_quaternion(), Quaternion(1, 0, 0, 0));

	Quaternion q(Vector3(0.6f, 0.0f, 0.8f), 1.1f);
	Basis b(q);
	Quaternion back = b.get_quaternion();
	EXPECT_NEAR(std::abs(back.dot(q)), 1.0f, 1e-6f);

	Basis scaled = b.scaled(Vector3(2, 2, 2));
	ErrorCapture errors;
	EXPECT_EQ(scaled.get_quaternion(), Quaternion());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"!is_rotation()\" is true. Returning: Quaternion()");
	EXPECT_EQ(errors.last().message.rfind("Basis [X: (", 0), 0u);
	EXPECT_NE(errors.last().message.find(" must be normalized in order to be casted to a Quaternion. Use get_rotation_quaternion() or call orthonormalized() if the Basis contains linearly independent vectors."), std::string::npos);
	errors.clear();

	Quaternion rq = scaled.get_rotation_quaternion();
	EXPECT_TRUE(errors.empty());
	EXPECT_NEAR(std::abs(rq.dot(q)), 1.0f, 1e-5f);

	// A reflection is turned into the rotation of the negated basis.
	Basis mirrored = b * -1.0f;
	Quaternion mq = mirrored.get_rotation_quaternion();
	EXPECT_NEAR(std::abs(mq.dot(q)), 1.0f, 1e-5f);
}

TEST(Basis, AxisAngle) {
	Vector3 axis;
	float angle = -1;
	Basis().get_axis_angle(axis, angle);
	EXPECT_EQ(axis, Vector3(0, 1, 0));
	EXPECT_EQ(angle, 0.0f);

	Basis(-1, 0, 0, 0, -1, 0, 0, 0, 1).get_axis_angle(axis, angle);
	EXPECT_EQ(axis, Vector3(0, 0, 1));
	EXPECT_FLOAT_EQ(angle, PI);

	Vector3 n = Vector3(1, 2, 3).normalized();
	Basis(n, 0.7f).get_axis_angle(axis, angle);
	expect_vec_near(axis, n);
	EXPECT_NEAR(angle, 0.7f, 1e-5f);

	// Rodrigues' formula: rotating x by pi/2 about z gives y.
	expect_vec_near(Basis(Vector3(0, 0, 1), PI / 2).xform(Vector3(1, 0, 0)), Vector3(0, 1, 0));

	ErrorCapture errors;
	Basis bad(Vector3(0, 2, 0), 1.0f);
	EXPECT_EQ(bad, Basis());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"!p_axis.is_normalized()\" is true.");
	EXPECT_EQ(errors.last().message, "The axis Vector3 (0.0, 2.0, 0.0) must be normalized.");
}

TEST(Basis, ScaleQueries) {
	Basis b = Basis(Vector3(0, 1, 0), 0.4f).scaled_local(Vector3(2, 3, 4));
	expect_vec_near(b.get_scale(), Vector3(2, 3, 4), 1e-5f);
	expect_vec_near(b.get_scale_abs(), Vector3(2, 3, 4), 1e-5f);

	Basis m = Basis::from_scale(Vector3(-2, 3, 4));
	expect_vec_near(m.get_scale(), Vector3(-2, -3, -4));
	expect_vec_near(m.get_scale_global(), Vector3(-2, -3, -4));

	// Determinant 0 gives sign 0.
	EXPECT_EQ(Basis(1, 2, 3, 1, 2, 3, 0, 0, 1).get_scale(), Vector3());
	EXPECT_NEAR(Basis::from_scale(Vector3(1, 2, 3)).get_uniform_scale(), 2.0f, 1e-6f);

	// scale() is the parent frame (rows), scale_local() the own frame (columns).
	Basis a(1, 2, 3, 4, 5, 6, 7, 8, 9);
	EXPECT_EQ(a.scaled(Vector3(1, 2, 3))[1], Vector3(8, 10, 12));
	EXPECT_EQ(a.scaled_local(Vector3(1, 2, 3))[1], Vector3(4, 10, 18));
}

// The scaled setters give rotation times the diagonal scale.
TEST(Basis, RotationWithScaleSetters) {
	const Vector3 scale(2, -3, 0.5f);
	const Basis diag = Basis::from_scale(scale);
	const Vector3 axis = Vector3(1, -2, 2).normalized();
	const Vector3 angles(0.4f, -1.1f, 0.3f);
	const Quaternion q(axis, 0.9f);

	Basis b(5, 5, 5, 5, 5, 5, 5, 5, 5);
	b.set_axis_angle_scale(axis, 0.9f, scale);
	expect_basis_near(b, Basis(axis, 0.9f) * diag);
	expect_basis_near(Basis(axis, 0.9f, scale), Basis(axis, 0.9f) * diag);

	for (int order = 0; order < 6; order++) {
		b.set_euler_scale(angles, scale, (EulerOrder)order);
		expect_basis_near(b, Basis::from_euler(angles, (EulerOrder)order) * diag);
	}

	b.set_quaternion_scale(q, scale);
	expect_basis_near(b, Basis(q) * diag);
	expect_basis_near(Basis(q, scale), Basis(q) * diag);
	b.set_quaternion(q);
	expect_basis_near(b, Basis(axis, 0.9f));

	b._set_diagonal(Vector3(7, 8, 9));
	EXPECT_EQ(b, Basis(7, 0, 0, 0, 8, 0, 0, 0, 9));
}

TEST(Basis, ColumnsAndTransposedDots) {
	Basis b;
	b.set_columns(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9));
	EXPECT_EQ(b, Basis(1, 4, 7, 2, 5, 8, 3, 6, 9));
	b.set_column(1, Vector3(-1, -2, -3));
	EXPECT_EQ(b.get_column(1), Vector3(-1, -2, -3));
	EXPECT_EQ(b[0], Vector3(1, -1, 7));
	const Vector3 v(1, 10, 100);
	EXPECT_EQ(b.tdotx(v), 321.0f);
	EXPECT_EQ(b.tdoty(v), -321.0f);
	EXPECT_EQ(b.tdotz(v), 987.0f);
	EXPECT_EQ(b.get_main_diagonal(), Vector3(1, -2, 9));
}

// Scale and reflection are taken out before the rotation is read.
TEST(Basis, RotationReadingsOfScaledAndMirroredBases) {
	const Vector3 angles(0.3f, -0.5f, 0.7f);
	const Basis r = Basis::from_euler(angles, EulerOrder::XYZ);
	const Basis mirrored = r * Basis::from_scale(Vector3(-2, -3, -4));
	ASSERT_LT(mirrored.determinant(), 0);
	expect_vec_near(mirrored.get_euler_normalized(EulerOrder::XYZ), angles);
	expect_vec_near((r * 3).get_euler_normalized(EulerOrder::XYZ), angles);

	const Vector3 n = Vector3(2, -1, 2).normalized();
	const Basis turn(n, 1.2f);
	Vector3 axis;
	real_t angle = 0;
	for (const Basis &b : { turn * 3, turn * -1 }) {
		b.get_rotation_axis_angle(axis, angle);
		expect_vec_near(axis, n);
		EXPECT_NEAR(angle, 1.2f, 1e-5f);
	}
	// The local reading is the same rotation written about the opposite axis.
	(turn * 3).get_rotation_axis_angle_local(axis, angle);
	expect_vec_near(axis, -n);
	EXPECT_NEAR(angle, -1.2f, 1e-5f);
	expect_basis_near(Basis(axis, angle), turn);
}

TEST(Basis, OrthogonalizeKeepsColumnLengths) {
	Basis b = Basis(Vector3(0, 1, 0), 0.6f) * Basis::from_scale(Vector3(2, 3, 4));
	b.set_column(1, b.get_column(1) + b.get_column(0) * 0.1f);
	const Vector3 lengths = b.get_scale_abs();
	Basis o = b;
	o.orthogonalize();
	EXPECT_EQ(o, b.orthogonalized());
	EXPECT_TRUE(o.is_orthogonal());
	EXPECT_FALSE(o.is_orthonormal());
	expect_vec_near(o.get_scale_abs(), lengths, 1e-4f);
	expect_vec_near(o.get_column(0).normalized(), b.get_column(0).normalized());

	Basis in_place = Basis(Vector3(0, 0, 1), 0.5f);
	const Basis copy = in_place.scaled_orthogonal(Vector3(2, 1, 3));
	in_place.scale_orthogonal(Vector3(2, 1, 3));
	EXPECT_EQ(in_place, copy);
}

TEST(Basis, ScaledOrthogonal) {
	Basis r(Vector3(0, 0, 1), PI / 2);
	Basis s = r.scaled_orthogonal(Vector3(2, 1, 1));
	EXPECT_TRUE(s.is_orthogonal());
	// A global x scale on a basis turned by 90 degrees lands on its local y.
	expect_vec_near(s.get_scale_abs(), Vector3(1, 2, 1), 1e-5f);
	Basis id_scale = Basis().scaled_orthogonal(Vector3(1, 1, 1));
	expect_basis_near(id_scale, Basis());
}

TEST(Basis, RotrefDecomposition) {
	Basis r(Vector3(1, 0, 0), 0.5f);
	Basis m = r * Basis::from_scale(Vector3(2, 3, 4));
	Basis rotref;
	expect_vec_near(m.rotref_posscale_decomposition(rotref), Vector3(2, 3, 4), 1e-5f);
	expect_basis_near(rotref, r);

	ErrorCapture errors;
	EXPECT_EQ(Basis(1, 2, 3, 1, 2, 3, 0, 0, 1).rotref_posscale_decomposition(rotref), Vector3());
	EXPECT_EQ(errors.last().error, "Condition \"determinant() == 0\" is true. Returning: Vector3()");
	EXPECT_EQ(Basis(1, 1, 0, 0, 1, 0, 0, 0, 1).rotref_posscale_decomposition(rotref), Vector3());
	EXPECT_EQ(errors.last().error, "Condition \"!m.is_diagonal()\" is true. Returning: Vector3()");

	// Tiny skewed axes pass the diagonal test of the product but not, once
	// scaled to unit length, the orthogonality test; rotref is written first.
	Basis tiny;
	tiny.set_columns(Vector3(0.001f, 0, 0), Vector3(0.001f, 0.001f, 0), Vector3(0, 0, 0.001f));
	rotref = Basis();
	EXPECT_EQ(tiny.rotref_posscale_decomposition(rotref), Vector3());
	EXPECT_EQ(errors.last().error, "Condition \"!rotref.is_orthogonal()\" is true. Returning: Vector3()");
	expect_vec_near(rotref.get_column(1), Vector3(0.70710677f, 0.70710677f, 0), 1e-4f);
	EXPECT_EQ(errors.count(), 3u);
}

TEST(Basis, Diagonalize) {
	Basis d = Basis::from_scale(Vector3(1, 2, 3));
	Basis copy = d;
	EXPECT_EQ(copy.diagonalize(), Basis());
	EXPECT_EQ(copy, d);

	Basis sym(2, 1, 0, 1, 2, 0, 0, 0, 3);
	Basis s = sym;
	Basis rot = s.diagonalize();
	EXPECT_TRUE(s.is_diagonal());
	// Eigenvalues 1, 3, 3 in some order.
	Vector3 diag = s.get_main_diagonal();
	EXPECT_NEAR(diag.x + diag.y + diag.z, 7.0f, 1e-5f);
	expect_basis_near(rot * sym * rot.transposed(), s, 1e-5f);

	ErrorCapture errors;
	Basis ns(1, 2, 0, 0, 1, 0, 0, 0, 1);
	EXPECT_EQ(ns.diagonalize(), Basis());
	EXPECT_EQ(ns, Basis(1, 2, 0, 0, 1, 0, 0, 0, 1));
	EXPECT_EQ(errors.last().error, "Condition \"!is_symmetric()\" is true. Returning: Basis()");
}

TEST(Basis, RotatedForms) {
	Basis b(Vector3(1, 0, 0), 0.3f);
	Basis r(Vector3(0, 1, 0), 0.5f);
	expect_basis_near(b.rotated(Vector3(0, 1, 0), 0.5f), r * b);
	expect_basis_near(b.rotated_local(Vector3(0, 1, 0), 0.5f), b * r);
	expect_basis_near(b.rotated(Quaternion(Vector3(0, 1, 0), 0.5f)), r * b);
	expect_basis_near(b.rotated(Vector3(0, 0.5f, 0), EulerOrder::YXZ), r * b);
	Basis c = b;
	c.rotate_local(Vector3(0, 1, 0), 0.5f);
	expect_basis_near(c, b * r);
}

TEST(Basis, RotateToAlign) {
	Basis b;
	b.rotate_to_align(Vector3(1, 0, 0), Vector3(0, 1, 0));
	expect_vec_near(b.xform(Vector3(1, 0, 0)), Vector3(0, 1, 0));

	for (const Vector3 &end : { Vector3(2, 0, 0), Vector3(-1, 0, 0) }) {
		Basis c(Vector3(0, 0, 1), 0.2f);
		Basis before = c;
		c.rotate_to_align(Vector3(1, 0, 0), end);
		EXPECT_EQ(c, before);
	}
}

TEST(Basis, LerpAndSlerp) {
	Basis a;
	Basis b(Vector3(0, 0, 1), PI / 2);
	expect_basis_near(a.slerp(b, 0.5f), Basis(Vector3(0, 0, 1), PI / 4));
	// Row lengths interpolate linearly.
	Basis s2 = b.scaled(Vector3(3, 3, 3));
	Basis half = Basis().slerp(Basis::from_scale(Vector3(3, 3, 3)), 0.5f);
	EXPECT_NEAR(half.rows[0].length(), 2.0f, 1e-5f);
	(void)s2;
	Basis l = a.lerp(Basis::from_scale(Vector3(3, 3, 3)), 0.5f);
	EXPECT_EQ(l, Basis::from_scale(Vector3(2, 2, 2)));
}

TEST(Basis, LookingAt) {
	expect_basis_near(Basis::looking_at(Vector3(0, 0, -5)), Basis());
	Basis front = Basis::looking_at(Vector3(0, 0, 5), Vector3(0, 1, 0), true);
	expect_vec_near(front.get_column(2), Vector3(0, 0, 1));
	Basis back = Basis::looking_at(Vector3(0, 0, 5));
	expect_vec_near(back.get_column(2), Vector3(0, 0, -1));

	ErrorCapture errors;
	EXPECT_EQ(Basis::looking_at(Vector3()), Basis());
	EXPECT_EQ(errors.last().error, "Condition \"p_target.is_zero_approx()\" is true. Returning: Basis()");
	EXPECT_EQ(errors.last().message, "The target vector can't be zero.");
	EXPECT_EQ(Basis::looking_at(Vector3(1, 0, 0), Vector3()), Basis());
	EXPECT_EQ(errors.last().message, "The up vector can't be zero.");
	errors.clear();

	Basis colinear = Basis::looking_at(Vector3(0, 3, 0), Vector3(0, 1, 0));
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().type, ERR_HANDLER_WARNING);
	EXPECT_EQ(errors.last().error, "Target and up vectors are colinear. This is not advised as it may cause unwanted rotation around local Z axis.");
	EXPECT_TRUE(colinear.is_orthonormal());
}

TEST(Basis, RotateShIdentityAndBand0) {
	float values[9] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
	float original[9];
	for (int i = 0; i < 9; i++) {
		original[i] = values[i];
	}
	Basis().rotate_sh(values);
	for (int i = 0; i < 9; i++) {
		EXPECT_NEAR(values[i], original[i], 1e-4f) << i;
	}

	// A rotation keeps band 0 and the length of band 1.
	float v2[9] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
	Basis(Vector3(0, 1, 0), 0.8f).rotate_sh(v2);
	EXPECT_EQ(v2[0], 1.0f);
	EXPECT_NEAR(v2[1] * v2[1] + v2[2] * v2[2] + v2[3] * v2[3], 4 + 9 + 16, 1e-3f);
}

// The coefficient rotation follows the rotations themselves: two rotations
// in turn equal their product, and a rotation followed by its transpose
// gives the coefficients back (bands 1 and 2 included).
TEST(Basis, RotateShComposesLikeTheRotations) {
	const Basis r1 = Basis::from_euler(Vector3(0.3f, -0.7f, 1.1f));
	const Basis r2 = Basis::from_euler(Vector3(-1.2f, 0.4f, 0.25f));
	const float source[9] = { 0.5f, -0.25f, 0.75f, 1, 0.3f, -0.6f, 0.9f, 0.1f, -0.4f };
	float in_turn[9], product[9], back[9];
	for (int i = 0; i < 9; i++) {
		in_turn[i] = product[i] = back[i] = source[i];
	}
	r1.rotate_sh(in_turn);
	r2.rotate_sh(in_turn);
	(r2 * r1).rotate_sh(product);
	r1.rotate_sh(back);
	r1.transposed().rotate_sh(back);
	bool band2_moved = false;
	for (int i = 0; i < 9; i++) {
		EXPECT_NEAR(in_turn[i], product[i], 1e-4f) << i;
		EXPECT_NEAR(back[i], source[i], 1e-4f) << i;
		band2_moved = band2_moved || (i >= 4 && std::fabs(product[i] - source[i]) > 0.01f);
	}
	EXPECT_TRUE(band2_moved);
}

TEST(Basis, ComparisonForms) {
	Basis a(1, 2, 3, 4, 5, 6, 7, 8, 9);
	Basis b = a;
	b.rows[2].z += 0.000001f;
	EXPECT_NE(a, b);
	EXPECT_TRUE(a.is_equal_approx(b));
	Basis n = a;
	n.rows[1].y = NAN;
	Basis n2 = n;
	EXPECT_FALSE(n == n2);
	EXPECT_TRUE(n.is_same(n2));
	EXPECT_FALSE(n.is_finite());
	EXPECT_TRUE(a.is_finite());
}
