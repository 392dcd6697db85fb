#include "core/math/aabb.h"
#include "core/math/math_fieldwise.h"
#include "core/math/plane.h"
#include "core/math/transform_3d.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

class MathVariantForms : public testing::Test {
protected:
	void SetUp() override {
		StringName::setup();
	}
};

TEST_F(MathVariantForms, FieldwiseAssignCopiesOneNamedComponent) {
	const Variant r = fieldwise_assign(Vector3(1, 2, 3), Vector3(7, 8, 9), "y");
	EXPECT_EQ(Vector3(r), Vector3(1, 8, 3));

	// Unknown field: unchanged, no report.
	ErrorCapture quiet;
	EXPECT_EQ(Vector3(fieldwise_assign(Vector3(1, 2, 3), Vector3(7, 8, 9), "w")), Vector3(1, 2, 3));
	EXPECT_TRUE(quiet.empty());

	Transform3D a;
	Transform3D b(Basis::from_scale(Vector3(5, 5, 5)), Vector3(4, 5, 6));
	const Transform3D t = fieldwise_assign(a, b, "zo");
	EXPECT_EQ(t.origin, Vector3(0, 0, 6));
	EXPECT_EQ(t.basis, Basis());
}

TEST_F(MathVariantForms, FieldwiseAssignRefusesMismatchedAndForeignTypes) {
	ErrorCapture capture;
	EXPECT_EQ(Vector3(fieldwise_assign(Vector3(1, 2, 3), Vector2(7, 8), "y")), Vector3(1, 2, 3));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_target.get_type() != p_source.get_type()\" is true. Returning: p_target");

	ErrorCapture capture2;
	const Variant c = fieldwise_assign(Color(1, 0, 0), Color(0, 1, 0), "r");
	EXPECT_EQ(Color(c), Color(1, 0, 0));
	ASSERT_EQ(capture2.count(), 1u);
	EXPECT_EQ(capture2.last().error, "Method/function failed. Returning: p_target");
}

TEST_F(MathVariantForms, AABBScriptIntersectionsGiveAPointOrNil) {
	const AABB box(Vector3(0, 0, 0), Vector3(2, 2, 2));
	const Variant seg = box.intersects_segment_bind(Vector3(-1, 1, 1), Vector3(3, 1, 1));
	ASSERT_EQ(seg.get_type(), Variant::VECTOR3);
	EXPECT_EQ(Vector3(seg), Vector3(0, 1, 1));
	EXPECT_EQ(box.intersects_segment_bind(Vector3(-1, 5, 1), Vector3(3, 5, 1)).get_type(), Variant::NIL);

	EXPECT_EQ(Vector3(box.intersects_ray_bind(Vector3(-1, 1, 1), Vector3(1, 0, 0))), Vector3(0, 1, 1));
	// From inside, the start point itself.
	EXPECT_EQ(Vector3(box.intersects_ray_bind(Vector3(1, 1, 1), Vector3(1, 0, 0))), Vector3(1, 1, 1));
	EXPECT_EQ(box.intersects_ray_bind(Vector3(-1, 1, 1), Vector3(-1, 0, 0)).get_type(), Variant::NIL);
}

TEST_F(MathVariantForms, PlaneScriptIntersectionsGiveAPointOrNil) {
	const Plane px(Vector3(1, 0, 0), 1);
	const Plane py(Vector3(0, 1, 0), 2);
	const Plane pz(Vector3(0, 0, 1), 3);
	EXPECT_EQ(Vector3(px.intersect_3_bind(py, pz)), Vector3(1, 2, 3));
	EXPECT_EQ(px.intersect_3_bind(px, pz).get_type(), Variant::NIL);

	EXPECT_EQ(Vector3(px.intersects_ray_bind(Vector3(5, 0, 0), Vector3(-1, 0, 0))), Vector3(1, 0, 0));
	EXPECT_EQ(px.intersects_ray_bind(Vector3(5, 0, 0), Vector3(1, 0, 0)).get_type(), Variant::NIL);
	EXPECT_EQ(Vector3(px.intersects_segment_bind(Vector3(0, 0, 0), Vector3(4, 0, 0))), Vector3(1, 0, 0));
	EXPECT_EQ(px.intersects_segment_bind(Vector3(2, 0, 0), Vector3(4, 0, 0)).get_type(), Variant::NIL);
}

} // namespace
