#include "core/math/geometry_2d.h"

#include "core/math/rect2i.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

Vector<Vector2> rect_poly(real_t x, real_t y, real_t w, real_t h) {
	return { Vector2(x, y), Vector2(x + w, y), Vector2(x + w, y + h), Vector2(x, y + h) };
}

double area(const Vector<Vector2> &p) {
	double a = 0;
	for (int i = 0; i < p.size(); i++) {
		const Vector2 &u = p[i];
		const Vector2 &v = p[(i + 1) % p.size()];
		a += (double)u.x * v.y - (double)v.x * u.y;
	}
	return a * 0.5;
}

double total_area(const Vector<Vector<Vector2>> &ps) {
	double a = 0;
	for (const Vector<Vector2> &p : ps) {
		a += std::fabs(area(p));
	}
	return a;
}

bool is_convex(const Vector<Vector2> &p) {
	int sign = 0;
	for (int i = 0; i < p.size(); i++) {
		const Vector2 &a = p[i];
		const Vector2 &b = p[(i + 1) % p.size()];
		const Vector2 &c = p[(i + 2) % p.size()];
		real_t cr = (b - a).cross(c - b);
		if (std::fabs(cr) < 1e-6) {
			continue;
		}
		int s = cr > 0 ? 1 : -1;
		if (sign != 0 && s != sign) {
			return false;
		}
		sign = s;
	}
	return true;
}

} // namespace

TEST(Geometry2D, SegmentIntersections) {
	Vector2 r;
	EXPECT_TRUE(Geometry2D::segment_intersects_segment(Vector2(0, 0), Vector2(2, 2), Vector2(0, 2), Vector2(2, 0), &r));
	EXPECT_EQ(r, Vector2(1, 1));
	// Touching at an end counts; collinear overlap does not.
	EXPECT_TRUE(Geometry2D::segment_intersects_segment(Vector2(0, 0), Vector2(2, 0), Vector2(2, 0), Vector2(2, 5), &r));
	EXPECT_FALSE(Geometry2D::segment_intersects_segment(Vector2(0, 0), Vector2(2, 0), Vector2(1, 0), Vector2(3, 0), &r));
	EXPECT_FALSE(Geometry2D::segment_intersects_segment(Vector2(1, 1), Vector2(1, 1), Vector2(0, 0), Vector2(2, 2), &r));
	EXPECT_FALSE(Geometry2D::segment_intersects_segment(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 2), &r));

	EXPECT_TRUE(Geometry2D::line_intersects_line(Vector2(0, 0), Vector2(1, 0), Vector2(5, -1), Vector2(0, 1), r));
	EXPECT_EQ(r, Vector2(5, 0));
	EXPECT_FALSE(Geometry2D::line_intersects_line(Vector2(0, 0), Vector2(1, 0), Vector2(5, -1), Vector2(2, 0), r));

	EXPECT_FLOAT_EQ(Geometry2D::segment_intersects_circle(Vector2(-2, 0), Vector2(2, 0), Vector2(), 1), 0.25f);
	EXPECT_FLOAT_EQ(Geometry2D::segment_intersects_circle(Vector2(0, 0), Vector2(2, 0), Vector2(), 1), 0.5f); // Exit.
	EXPECT_EQ(Geometry2D::segment_intersects_circle(Vector2(-0.5, 0), Vector2(0.5, 0), Vector2(), 1), -1); // Inside.
	EXPECT_FLOAT_EQ(Geometry2D::segment_intersects_circle(Vector2(-2, 1), Vector2(2, 1), Vector2(), 1), 0.5f); // Tangent.
	EXPECT_EQ(Geometry2D::segment_intersects_circle(Vector2(-2, 2), Vector2(2, 2), Vector2(), 1), -1);

	Rect2 rect(0, 0, 2, 2);
	EXPECT_TRUE(Geometry2D::segment_intersects_rect(Vector2(1, 1), Vector2(5, 5), rect));
	EXPECT_TRUE(Geometry2D::segment_intersects_rect(Vector2(-1, 1), Vector2(3, 1), rect));
	EXPECT_FALSE(Geometry2D::segment_intersects_rect(Vector2(-1, 3), Vector2(3, 3), rect));
}

TEST(Geometry2D, ClosestPointsAndDistances) {
	EXPECT_EQ(Geometry2D::get_closest_point_to_segment(Vector2(3, 1), Vector2(), Vector2(2, 0)), Vector2(2, 0));
	EXPECT_EQ(Geometry2D::get_closest_point_to_segment(Vector2(1, 1), Vector2(), Vector2(2, 0)), Vector2(1, 0));
	EXPECT_EQ(Geometry2D::get_closest_point_to_segment_uncapped(Vector2(3, 1), Vector2(), Vector2(2, 0)), Vector2(3, 0));
	EXPECT_FLOAT_EQ(Geometry2D::get_distance_to_segment(Vector2(1, 3), Vector2(), Vector2(2, 0)), 3.0f);

	Vector2 c1, c2;
	EXPECT_FLOAT_EQ(Geometry2D::get_closest_points_between_segments(Vector2(0, 0), Vector2(2, 0), Vector2(1, 1), Vector2(1, 3), c1, c2), 1.0f);
	EXPECT_EQ(c1, Vector2(1, 0));
	EXPECT_EQ(c2, Vector2(1, 1));
	EXPECT_FLOAT_EQ(Geometry2D::get_closest_points_between_segments(Vector2(0, 0), Vector2(0, 0), Vector2(3, 4), Vector2(3, 4), c1, c2), 5.0f);
}

TEST(Geometry2D, PointTests) {
	Vector<Vector2> square = rect_poly(0, 0, 1, 1);
	EXPECT_TRUE(Geometry2D::is_point_in_polygon(Vector2(0.5, 0.5), square));
	EXPECT_FALSE(Geometry2D::is_point_in_polygon(Vector2(1.5, 0.5), square));
	EXPECT_TRUE(Geometry2D::is_point_in_polygon(Vector2(1, 0.5), square)); // On an edge.
	EXPECT_TRUE(Geometry2D::is_point_in_polygon(Vector2(1, 1), square)); // On a vertex.
	EXPECT_FALSE(Geometry2D::is_point_in_polygon(Vector2(0, 0), { Vector2(), Vector2(1, 1) }));

	EXPECT_TRUE(Geometry2D::is_point_in_triangle(Vector2(0.2, 0.2), Vector2(), Vector2(1, 0), Vector2(0, 1)));
	EXPECT_TRUE(Geometry2D::is_point_in_triangle(Vector2(0.2, 0.2), Vector2(), Vector2(0, 1), Vector2(1, 0)));
	EXPECT_FALSE(Geometry2D::is_point_in_triangle(Vector2(0.5, 0), Vector2(), Vector2(1, 0), Vector2(0, 1))); // On an edge.

	EXPECT_TRUE(Geometry2D::is_point_in_circle(Vector2(1, 0), Vector2(), 1)); // The rim is inside.
	EXPECT_FALSE(Geometry2D::is_point_in_circle(Vector2(1.01, 0), Vector2(), 1));

	EXPECT_FALSE(Geometry2D::is_polygon_clockwise(square));
	Vector<Vector2> reversed = { Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0) };
	EXPECT_TRUE(Geometry2D::is_polygon_clockwise(reversed));
	EXPECT_FALSE(Geometry2D::is_polygon_clockwise({ Vector2(), Vector2(1, 0), Vector2(2, 0) }));

	EXPECT_TRUE(Geometry2D::is_segment_intersecting_polygon(Vector2(0.5, -1), Vector2(0.5, 0.5), square));
	EXPECT_FALSE(Geometry2D::is_segment_intersecting_polygon(Vector2(0.2, 0.2), Vector2(0.5, 0.5), square));
	EXPECT_FALSE(Geometry2D::is_segment_intersecting_polygon(Vector2(0.2, 0.2), Vector2(0.5, 0.5), Vector<Vector2>()));
}

TEST(Geometry2D, ConvexHullAndBresenham) {
	Vector<Vector2> hull = Geometry2D::convex_hull({ Vector2(0, 0), Vector2(2, 0), Vector2(1, 1), Vector2(2, 2), Vector2(0, 2), Vector2(1, 0) });
	EXPECT_EQ(std::vector<Vector2>(hull.begin(), hull.end()), (std::vector<Vector2>{ Vector2(0, 0), Vector2(2, 0), Vector2(2, 2), Vector2(0, 2), Vector2(0, 0) }));
	EXPECT_EQ(Geometry2D::convex_hull({ Vector2(3, 3) }).size(), 1);
	EXPECT_EQ(Geometry2D::convex_hull({ Vector2(1, 0), Vector2(0, 0) }).size(), 3);
	EXPECT_TRUE(Geometry2D::convex_hull(Vector<Vector2>()).is_empty());

	Vector<Vector2i> line = Geometry2D::bresenham_line(Vector2i(0, 0), Vector2i(3, 1));
	EXPECT_EQ(std::vector<Vector2i>(line.begin(), line.end()), (std::vector<Vector2i>{ Vector2i(0, 0), Vector2i(1, 0), Vector2i(2, 1), Vector2i(3, 1) }));
	line = Geometry2D::bresenham_line(Vector2i(0, 0), Vector2i(2, 2));
	EXPECT_EQ(std::vector<Vector2i>(line.begin(), line.end()), (std::vector<Vector2i>{ Vector2i(0, 0), Vector2i(1, 1), Vector2i(2, 2) }));
	line = Geometry2D::bresenham_line(Vector2i(4, 4), Vector2i(4, 4));
	EXPECT_EQ(line.size(), 1);
	line = Geometry2D::bresenham_line(Vector2i(0, 0), Vector2i(-1, -4));
	EXPECT_EQ(line.size(), 5);
	EXPECT_EQ(line[4], Vector2i(-1, -4));
}

TEST(Geometry2D, Triangulation) {
	Vector<int> t = Geometry2D::triangulate_polygon(rect_poly(0, 0, 1, 1));
	EXPECT_EQ(std::vector<int>(t.begin(), t.end()), (std::vector<int>{ 3, 0, 1, 1, 2, 3 }));
	EXPECT_TRUE(Geometry2D::triangulate_polygon({ Vector2(), Vector2(1, 1) }).is_empty());

	Vector<Vector2> pts = { Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1), Vector2(0.5, 0.4) };
	Vector<int> d = Geometry2D::triangulate_delaunay(pts);
	ASSERT_EQ(d.size(), 12); // Four triangles around the inner point.
	double sum = 0;
	for (int i = 0; i < d.size(); i += 3) {
		sum += std::fabs(area({ pts[d[i]], pts[d[i + 1]], pts[d[i + 2]] }));
	}
	EXPECT_NEAR(sum, 1.0, 1e-5);
	EXPECT_TRUE(Geometry2D::triangulate_delaunay({ Vector2(), Vector2(1, 0) }).is_empty());
}

TEST(Geometry2D, Booleans) {
	Vector<Vector2> a = rect_poly(0, 0, 2, 2);
	Vector<Vector2> b = rect_poly(1, 1, 2, 2);

	Vector<Vector<Vector2>> u = Geometry2D::merge_polygons(a, b);
	ASSERT_EQ(u.size(), 1);
	EXPECT_NEAR(total_area(u), 7.0, 1e-4);
	EXPECT_EQ(u[0].size(), 8);

	EXPECT_NEAR(total_area(Geometry2D::clip_polygons(a, b)), 3.0, 1e-4);
	Vector<Vector<Vector2>> in = Geometry2D::intersect_polygons(a, b);
	ASSERT_EQ(in.size(), 1);
	EXPECT_NEAR(total_area(in), 1.0, 1e-4);
	EXPECT_NEAR(total_area(Geometry2D::exclude_polygons(a, b)), 6.0, 1e-4);

	// Sharing only an edge.
	Vector<Vector2> c = rect_poly(2, 0, 2, 2);
	EXPECT_EQ(Geometry2D::merge_polygons(a, c).size(), 1);
	EXPECT_TRUE(Geometry2D::intersect_polygons(a, c).is_empty());

	// Five decimals survive.
	Vector<Vector<Vector2>> fine = Geometry2D::intersect_polygons(rect_poly(0, 0, 0.00002, 1), rect_poly(0.00001, 0, 1, 1));
	ASSERT_EQ(fine.size(), 1);
	EXPECT_NEAR(total_area(fine), 0.00001, 1e-7);

	// An open polyline crossing a square.
	Vector<Vector2> line = { Vector2(-1, 1), Vector2(3, 1) };
	Vector<Vector<Vector2>> outside = Geometry2D::clip_polyline_with_polygon(line, a);
	ASSERT_EQ(outside.size(), 2);
	Vector<Vector<Vector2>> inside = Geometry2D::intersect_polyline_with_polygon(line, a);
	ASSERT_EQ(inside.size(), 1);
	ASSERT_EQ(inside[0].size(), 2);
	EXPECT_NEAR(std::fabs(inside[0][1].x - inside[0][0].x), 2.0, 1e-5);

	// Unusable input: empty results, no crash.
	EXPECT_TRUE(Geometry2D::merge_polygons({ Vector2(1e30, 0), Vector2(1, 1), Vector2(0, 1) }, b).is_empty());
	EXPECT_TRUE(Geometry2D::intersect_polygons({ Vector2(NAN, 0), Vector2(1, 1), Vector2(0, 1) }, b).is_empty());
	EXPECT_TRUE(Geometry2D::intersect_polygons(Vector<Vector2>(), b).is_empty());
}

TEST(Geometry2D, Offsets) {
	Vector<Vector<Vector2>> m = Geometry2D::offset_polygon(rect_poly(0, 0, 1, 1), 0.5, Geometry2D::JOIN_MITER);
	ASSERT_EQ(m.size(), 1);
	ASSERT_EQ(m[0].size(), 4);
	for (const Vector2 &p : m[0]) {
		EXPECT_NEAR(std::fabs(p.x - 0.5), 1.0, 1e-5);
		EXPECT_NEAR(std::fabs(p.y - 0.5), 1.0, 1e-5);
	}
	Vector<Vector<Vector2>> r = Geometry2D::offset_polygon(rect_poly(0, 0, 1, 1), 0.5, Geometry2D::JOIN_ROUND);
	ASSERT_EQ(r.size(), 1);
	EXPECT_GT(r[0].size(), 8);
	EXPECT_NEAR(total_area(r), 1 + 4 * 0.5 + M_PI * 0.25, 0.01);

	EXPECT_TRUE(Geometry2D::offset_polygon(rect_poly(0, 0, 1, 1), -0.6, Geometry2D::JOIN_MITER).is_empty());

	Vector<Vector<Vector2>> butt = Geometry2D::offset_polyline({ Vector2(0, 0), Vector2(2, 0) }, 0.5, Geometry2D::JOIN_SQUARE, Geometry2D::END_BUTT);
	ASSERT_EQ(butt.size(), 1);
	EXPECT_NEAR(total_area(butt), 2.0, 1e-4);

	ErrorCapture ec;
	EXPECT_TRUE(Geometry2D::offset_polyline({ Vector2(0, 0), Vector2(2, 0) }, 0.5, Geometry2D::JOIN_SQUARE, Geometry2D::END_POLYGON).is_empty());
	EXPECT_EQ(ec.last().error, "Condition \"p_end_type == END_POLYGON\" is true. Returning: Vector<Vector<Point2>>()");
	EXPECT_EQ(ec.last().message, "Attempt to offset a polyline like a polygon (use offset_polygon instead).");
}

TEST(Geometry2D, MergeManyPolygons) {
	Vector<Vector<Vector2>> outlines, holes;
	Geometry2D::merge_many_polygons({ rect_poly(0, 0, 2, 2), rect_poly(1, 1, 2, 2) }, outlines, holes);
	EXPECT_EQ(outlines.size(), 1);
	EXPECT_EQ(holes.size(), 0);

	// A ring of four rectangles: one outline, one hole.
	Geometry2D::merge_many_polygons({ rect_poly(0, 0, 3, 1), rect_poly(0, 2, 3, 1), rect_poly(0, 0, 1, 3), rect_poly(2, 0, 1, 3) }, outlines, holes);
	ASSERT_EQ(outlines.size(), 1);
	ASSERT_EQ(holes.size(), 1);
	EXPECT_NEAR(area(outlines[0]), 9.0, 1e-4);
	EXPECT_NEAR(area(holes[0]), -1.0, 1e-4);

	// A vertex within 0.01 of the line through its neighbours goes.
	Vector<Vector2> bumpy = { Vector2(0, 0), Vector2(1, 0.005), Vector2(2, 0), Vector2(2, 2), Vector2(0, 2) };
	Geometry2D::merge_many_polygons({ bumpy }, outlines, holes);
	ASSERT_EQ(outlines.size(), 1);
	EXPECT_EQ(outlines[0].size(), 4);
}

TEST(Geometry2D, ConvexDecomposition) {
	Vector<Vector<Vector2>> one = Geometry2D::decompose_polygon_in_convex(rect_poly(0, 0, 1, 1));
	ASSERT_EQ(one.size(), 1);
	EXPECT_EQ(one[0].size(), 4);

	Vector<Vector2> l_shape = { Vector2(0, 0), Vector2(2, 0), Vector2(2, 1), Vector2(1, 1), Vector2(1, 2), Vector2(0, 2) };
	Vector<Vector<Vector2>> parts = Geometry2D::decompose_polygon_in_convex(l_shape);
	ASSERT_EQ(parts.size(), 2);
	EXPECT_NEAR(total_area(parts), 3.0, 1e-5);
	for (const Vector<Vector2> &p : parts) {
		EXPECT_TRUE(is_convex(p));
	}

	// A square with a square hole; clockwise input is accepted too.
	Vector<Vector2> outer = { Vector2(0, 4), Vector2(4, 4), Vector2(4, 0), Vector2(0, 0) };
	Vector<Vector<Vector2>> holed = Geometry2D::decompose_many_polygons_in_convex({ outer }, { rect_poly(1, 1, 2, 2) });
	ASSERT_FALSE(holed.is_empty());
	EXPECT_NEAR(total_area(holed), 12.0, 1e-4);
	for (const Vector<Vector2> &p : holed) {
		EXPECT_TRUE(is_convex(p));
	}

	ErrorCapture ec;
	EXPECT_TRUE(Geometry2D::decompose_polygon_in_convex({ Vector2(), Vector2(1, 1) }).is_empty());
	EXPECT_EQ(ec.last().message, "");
	EXPECT_EQ(ec.last().error, "Convex decomposing failed!");
	EXPECT_EQ(ec.last().function, "decompose_many_polygons_in_convex");
}

TEST(Geometry2D, MakeAtlas) {
	Vector<Vector2i> pos;
	Vector2i size;
	Geometry2D::make_atlas({ Vector2i(3, 5) }, pos, size);
	EXPECT_EQ(size, Vector2i(3, 5));
	ASSERT_EQ(pos.size(), 1);
	EXPECT_EQ(pos[0], Vector2i(0, 0));

	Geometry2D::make_atlas({ Vector2i(2, 2), Vector2i(2, 1) }, pos, size);
	EXPECT_EQ(size, Vector2i(2, 3));
	EXPECT_EQ(std::vector<Vector2i>(pos.begin(), pos.end()), (std::vector<Vector2i>{ Vector2i(0, 0), Vector2i(0, 2) }));

	// Many rectangles never overlap.
	Vector<Vector2i> sizes;
	for (int i = 0; i < 40; i++) {
		sizes.push_back(Vector2i(1 + (i * 7) % 13, 1 + (i * 5) % 11));
	}
	Geometry2D::make_atlas(sizes, pos, size);
	ASSERT_EQ(pos.size(), sizes.size());
	for (int i = 0; i < sizes.size(); i++) {
		Rect2i ri(pos[i], sizes[i]);
		EXPECT_TRUE(Rect2i(Vector2i(), size).encloses(ri));
		for (int j = i + 1; j < sizes.size(); j++) {
			EXPECT_FALSE(ri.intersects(Rect2i(pos[j], sizes[j])));
		}
	}

	ErrorCapture ec;
	pos.clear();
	size = Vector2i(7, 7);
	Geometry2D::make_atlas({ Vector2i(1, 1), Vector2i(0, 2) }, pos, size);
	EXPECT_EQ(ec.last().error, "Condition \"p_rects[i].width <= 0\" is true.");
	Geometry2D::make_atlas({ Vector2i(1, -1) }, pos, size);
	EXPECT_EQ(ec.last().error, "Condition \"p_rects[i].height <= 0\" is true.");
	Geometry2D::make_atlas({}, pos, size);
	EXPECT_EQ(ec.last().error, "Condition \"p_rects.is_empty()\" is true.");
	Geometry2D::make_atlas({ Vector2i(5000, 1) }, pos, size);
	EXPECT_EQ(ec.count(), 4u);
	EXPECT_TRUE(pos.is_empty());
	EXPECT_EQ(size, Vector2i(7, 7));
}

TEST(Geometry2D, PartialPack) {
	Vector<Vector3i> r = Geometry2D::partial_pack_rects({ Vector2i(4, 4), Vector2i(4, 4), Vector2i(8, 8) }, Vector2i(8, 4));
	ASSERT_EQ(r.size(), 3);
	EXPECT_EQ(r[0].z, 1);
	EXPECT_EQ(r[1].z, 1);
	EXPECT_EQ(r[2].z, 0);
	EXPECT_EQ(r[0].y, 0);
	EXPECT_EQ(r[1].y, 0);
	EXPECT_EQ(std::abs(r[0].x - r[1].x), 4);

	Vector<Vector3i> bad = Geometry2D::partial_pack_rects({ Vector2i(-4, 4), Vector2i(2, 2) }, Vector2i(8, 4));
	EXPECT_EQ(bad[0].z, 0);
	EXPECT_EQ(bad[1].z, 1);
	EXPECT_EQ(Geometry2D::partial_pack_rects({ Vector2i(2, 2) }, Vector2i(0, 4))[0].z, 0);
}
