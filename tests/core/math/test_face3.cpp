#include "core/math/face3.h"

#include "core/math/transform_3d.h"
#include "core/string/ustring.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

const Face3 tri2(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 2, 0));

std::vector<Vector3> support(const Face3 &f, const Vector3 &dir, int max) {
	Vector3 pts[3];
	int count = -1;
	f.get_support(dir, Transform3D(), pts, &count, max);
	if (count < 0) {
		return {};
	}
	return std::vector<Vector3>(pts, pts + count);
}

} // namespace

TEST(Face3, SplitByPlane) {
	Face3 f(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));
	Face3 res[3];
	bool over[3];
	ASSERT_EQ(f.split_by_plane(Plane(Vector3(1, 0, 0), 0.5), res, over), 3);
	EXPECT_TRUE(over[0]);
	EXPECT_FALSE(over[1]);
	EXPECT_FALSE(over[2]);
	EXPECT_NEAR(res[0].get_area() + res[1].get_area() + res[2].get_area(), f.get_area(), 1e-6);
	for (int i = 0; i < 3; i++) {
		EXPECT_GE(res[0].vertex[i].x, 0.5f - 1e-6f);
	}

	ASSERT_EQ(f.split_by_plane(Plane(Vector3(1, 0, 0), 5), res, over), 1);
	EXPECT_FALSE(over[0]);
	EXPECT_EQ(res[0].vertex[0], f.vertex[0]);

	ErrorCapture ec;
	// A vertex on the plane between the two others.
	Face3 g(Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(-1, 1, 0));
	EXPECT_EQ(g.split_by_plane(Plane(Vector3(1, 0, 0), 0), res, over), 0);
	EXPECT_EQ(ec.last().error, "Condition \"above_count >= 4 && below_count >= 4\" is true. Returning: 0");

	Face3 degenerate(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(2, 0, 0));
	EXPECT_TRUE(degenerate.is_degenerate());
	EXPECT_EQ(degenerate.split_by_plane(Plane(Vector3(1, 0, 0), 0), res, over), 0);
	EXPECT_EQ(ec.last().error, "Condition \"is_degenerate()\" is true. Returning: 0");
}

TEST(Face3, AreaPlaneAndText) {
	EXPECT_FLOAT_EQ(tri2.get_area(), 2.0f);
	EXPECT_FALSE(tri2.is_degenerate());
	EXPECT_EQ(tri2.get_plane().normal, Vector3(0, 0, -1));
	EXPECT_EQ(tri2.get_plane(COUNTERCLOCKWISE).normal, Vector3(0, 0, 1));
	EXPECT_EQ(String(Face3(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0))), String("(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)"));
}

TEST(Face3, ClosestPoint) {
	EXPECT_EQ(tri2.get_closest_point_to(Vector3(1, 1, 5)), Vector3(1, 1, 0));
	EXPECT_EQ(tri2.get_closest_point_to(Vector3(-1, -1, 0)), Vector3(0, 0, 0));
	EXPECT_EQ(tri2.get_closest_point_to(Vector3(3, -1, 0)), Vector3(2, 0, 0));
	EXPECT_EQ(tri2.get_closest_point_to(Vector3(2, 2, 0)), Vector3(1, 1, 0));
	EXPECT_EQ(tri2.get_closest_point_to(Vector3(-1, 1, 0)), Vector3(0, 1, 0));
}

TEST(Face3, IntersectsAABB) {
	EXPECT_TRUE(tri2.intersects_aabb(AABB(Vector3(0.5, 0.5, -1), Vector3(1, 1, 2))));
	// The box straddles the plane and the axis ranges overlap, but an edge axis separates.
	EXPECT_FALSE(tri2.intersects_aabb(AABB(Vector3(1.5, 1.5, -1), Vector3(1, 1, 2))));
	EXPECT_FALSE(tri2.intersects_aabb(AABB(Vector3(0.5, 0.5, 1), Vector3(1, 1, 2))));
}

TEST(Face3, Support) {
	EXPECT_EQ(support(tri2, Vector3(0, 0, -1), 3), (std::vector<Vector3>{ Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 2, 0) }));
	EXPECT_EQ(support(tri2, Vector3(0, 0, -1), 2).size(), 2u);
	EXPECT_EQ(support(tri2, Vector3(0, -1, 0), 3), (std::vector<Vector3>{ Vector3(0, 0, 0), Vector3(2, 0, 0) }));
	EXPECT_EQ(support(tri2, Vector3(-1, 0, 0), 3), (std::vector<Vector3>{ Vector3(0, 2, 0), Vector3(0, 0, 0) }));
	EXPECT_EQ(support(tri2, Vector3(1, 1, 0), 3), (std::vector<Vector3>{ Vector3(2, 0, 0), Vector3(0, 2, 0) }));
	EXPECT_EQ(support(tri2, Vector3(1, 0.2, 0), 3), (std::vector<Vector3>{ Vector3(2, 0, 0) }));
	EXPECT_TRUE(support(tri2, Vector3(1, 0, 0), 0).empty()); // Count untouched.

	Vector3 pts[3];
	int count = 0;
	tri2.get_support(Vector3(1, 0.2, 0), Transform3D(Basis(), Vector3(0, 0, 5)), pts, &count, 3);
	ASSERT_EQ(count, 1);
	EXPECT_EQ(pts[0], Vector3(2, 0, 5));
}

TEST(Face3, RaysSegmentsRangesAndRandomPoints) {
	Vector3 r;
	EXPECT_TRUE(tri2.intersects_ray(Vector3(0.5, 0.5, 3), Vector3(0, 0, -1), &r));
	EXPECT_EQ(r, Vector3(0.5, 0.5, 0));
	EXPECT_TRUE(tri2.intersects_segment(Vector3(0.5, 0.5, 3), Vector3(0.5, 0.5, -3)));
	EXPECT_FALSE(tri2.intersects_segment(Vector3(0.5, 0.5, 3), Vector3(0.5, 0.5, 1)));

	real_t mn = 0, mx = 0;
	tri2.project_range(Vector3(1, 0, 0), Transform3D(Basis(), Vector3(10, 0, 0)), mn, mx);
	EXPECT_FLOAT_EQ(mn, 10);
	EXPECT_FLOAT_EQ(mx, 12);

	for (int i = 0; i < 100; i++) {
		Vector3 p = tri2.get_random_point_inside();
		EXPECT_GE(p.x, -1e-6f);
		EXPECT_GE(p.y, -1e-6f);
		EXPECT_LE(p.x + p.y, 2.0f + 1e-5f);
		EXPECT_EQ(p.z, 0.0f);
	}
}
