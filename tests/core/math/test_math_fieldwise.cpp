#include "core/math/math_fieldwise.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/math/vector4i.h"
#include "core/string/ustring.h"

#include <gtest/gtest.h>

namespace {

TEST(MathFieldwise, Vectors) {
	Vector3 v(1, 2, 3);
	EXPECT_TRUE(math_fieldwise_copy(v, Vector3(7, 8, 9), "y"));
	EXPECT_EQ(v, Vector3(1, 8, 3));
	EXPECT_FALSE(math_fieldwise_copy(v, Vector3(7, 8, 9), "w"));
	EXPECT_EQ(v, Vector3(1, 8, 3));
	EXPECT_FALSE(math_fieldwise_copy(v, Vector3(7, 8, 9), "X"));

	Vector2i v2(1, 2);
	EXPECT_TRUE(math_fieldwise_copy(v2, Vector2i(5, 6), "x"));
	EXPECT_EQ(v2, Vector2i(5, 2));
	EXPECT_FALSE(math_fieldwise_copy(v2, Vector2i(5, 6), "z"));

	Vector4i v4(1, 2, 3, 4);
	EXPECT_TRUE(math_fieldwise_copy(v4, Vector4i(5, 6, 7, 8), "w"));
	EXPECT_EQ(v4, Vector4i(1, 2, 3, 8));

	Quaternion q(0, 0, 0, 1);
	EXPECT_TRUE(math_fieldwise_copy(q, Quaternion(1, 2, 3, 4), "z"));
	EXPECT_EQ(q, Quaternion(0, 0, 3, 1));
}

TEST(MathFieldwise, RectanglesPlanesBoxes) {
	Rect2 r(1, 2, 3, 4);
	EXPECT_TRUE(math_fieldwise_copy(r, Rect2(5, 6, 7, 8), "h"));
	EXPECT_EQ(r, Rect2(1, 2, 3, 8));
	EXPECT_FALSE(math_fieldwise_copy(r, Rect2(5, 6, 7, 8), "z"));
	Rect2i ri(1, 2, 3, 4);
	EXPECT_TRUE(math_fieldwise_copy(ri, Rect2i(5, 6, 7, 8), "w"));
	EXPECT_EQ(ri, Rect2i(1, 2, 7, 4));

	Plane p(Vector3(0, 1, 0), 2);
	EXPECT_TRUE(math_fieldwise_copy(p, Plane(Vector3(1, 0, 0), 5), "d"));
	EXPECT_EQ(p.normal, Vector3(0, 1, 0));
	EXPECT_EQ(p.d, 5.0f);

	AABB b(Vector3(1, 2, 3), Vector3(4, 5, 6));
	EXPECT_TRUE(math_fieldwise_copy(b, AABB(Vector3(7, 8, 9), Vector3(10, 11, 12)), "sy"));
	EXPECT_EQ(b.position, Vector3(1, 2, 3));
	EXPECT_EQ(b.size, Vector3(4, 11, 6));
	EXPECT_FALSE(math_fieldwise_copy(b, AABB(), "x"));
}

TEST(MathFieldwise, Matrices) {
	Transform2D t;
	EXPECT_TRUE(math_fieldwise_copy(t, Transform2D(1, 2, 3, 4, 5, 6), "yx"));
	EXPECT_EQ(t, Transform2D(1, 0, 3, 1, 0, 0));
	EXPECT_TRUE(math_fieldwise_copy(t, Transform2D(1, 2, 3, 4, 5, 6), "oy"));
	EXPECT_EQ(t.columns[2], Vector2(0, 6));

	const Basis source(1, 2, 3, 4, 5, 6, 7, 8, 9);
	Basis basis;
	EXPECT_TRUE(math_fieldwise_copy(basis, source, "yz"));
	EXPECT_EQ(basis.rows[1][2], 6.0f);
	EXPECT_EQ(basis.rows[2][1], 0.0f);

	Transform3D x3;
	const Transform3D s3(source, Vector3(10, 11, 12));
	EXPECT_TRUE(math_fieldwise_copy(x3, s3, "zo"));
	EXPECT_EQ(x3.origin, Vector3(0, 0, 12));
	EXPECT_EQ(x3.basis, Basis());
	EXPECT_TRUE(math_fieldwise_copy(x3, s3, "zx"));
	EXPECT_EQ(x3.basis.rows[2][0], 7.0f);
	EXPECT_FALSE(math_fieldwise_copy(x3, s3, "wo"));

	Projection pr;
	Projection ps;
	for (int c = 0; c < 4; c++) {
		for (int e = 0; e < 4; e++) {
			ps.columns[c][e] = (real_t)(10 * c + e);
		}
	}
	EXPECT_TRUE(math_fieldwise_copy(pr, ps, "yw"));
	EXPECT_EQ(pr.columns[1][3], 13.0f);
	EXPECT_TRUE(math_fieldwise_copy(pr, ps, "wo"));
	EXPECT_EQ(pr.columns[3][3], 33.0f);
	EXPECT_TRUE(math_fieldwise_copy(pr, ps, "xo"));
	EXPECT_EQ(pr.columns[3][0], 30.0f);
	EXPECT_EQ(pr.columns[0][0], 1.0f);
	EXPECT_FALSE(math_fieldwise_copy(pr, ps, "ow"));
}

} // namespace
