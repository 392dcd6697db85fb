#include "core/math/geometry_3d.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expect_vec_near(const Vector3 &a, const Vector3 &b, float tol = 1e-4f) {
	EXPECT_NEAR(a.x, b.x, tol);
	EXPECT_NEAR(a.y, b.y, tol);
	EXPECT_NEAR(a.z, b.z, tol);
}

// The twelve triangles of the axis-aligned cube from p_min with side p_side.
Vector<Face3> cube_faces(const Vector3 &p_min, float p_side) {
	Vector<Face3> faces;
	Vector3 c[8];
	for (int k = 0; k < 8; k++) {
		c[k] = p_min + Vector3((k >> 2) & 1, (k >> 1) & 1, k & 1) * p_side;
	}
	const int quads[6][4] = { { 4, 6, 7, 5 }, { 2, 3, 7, 6 }, { 1, 5, 7, 3 }, { 0, 1, 3, 2 }, { 0, 4, 5, 1 }, { 0, 2, 6, 4 } };
	for (const auto &q : quads) {
		faces.push_back(Face3(c[q[0]], c[q[1]], c[q[2]]));
		faces.push_back(Face3(c[q[2]], c[q[3]], c[q[0]]));
	}
	return faces;
}

} // namespace

TEST(Geometry3D, ClosestPointToSegment) {
	const Vector3 a(0, 0, 0), b(2, 0, 0);
	EXPECT_EQ(Geometry3D::get_closest_point_to_segment(Vector3(-1, 1, 0), a, b), a);
	EXPECT_EQ(Geometry3D::get_closest_point_to_segment(Vector3(3, 1, 0), a, b), b);
	EXPECT_EQ(Geometry3D::get_closest_point_to_segment(Vector3(1.5, 1, 0), a, b), Vector3(1.5, 0, 0));
	EXPECT_EQ(Geometry3D::get_closest_point_to_segment_uncapped(Vector3(3, 1, 0), a, b), Vector3(3, 0, 0));
	EXPECT_EQ(Geometry3D::get_closest_point_to_segment(Vector3(3, 1, 0), a, a), a); // Degenerate.
}

TEST(Geometry3D, ClosestPointsBetweenSegments) {
	Vector3 ps, qt;
	Geometry3D::get_closest_points_between_segments(Vector3(-1, 0, 0), Vector3(1, 0, 0), Vector3(0, -1, 1), Vector3(0, 1, 1), ps, qt);
	expect_vec_near(ps, Vector3(0, 0, 0));
	expect_vec_near(qt, Vector3(0, 0, 1));
	EXPECT_NEAR(Geometry3D::get_closest_distance_between_segments(Vector3(-1, 0, 0), Vector3(1, 0, 0), Vector3(0, -1, 1), Vector3(0, 1, 1)), 1.0f, 1e-5);

	// Parallel: s = 0.5, t = 0.
	Geometry3D::get_closest_points_between_segments(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0.5, 1, 0), Vector3(2, 1, 0), ps, qt);
	expect_vec_near(ps, Vector3(0.5, 0, 0));
	expect_vec_near(qt, Vector3(0.5, 1, 0));

	// Two points; a point against a segment.
	Geometry3D::get_closest_points_between_segments(Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(4, 5, 6), ps, qt);
	EXPECT_EQ(ps, Vector3(1, 2, 3));
	EXPECT_EQ(qt, Vector3(4, 5, 6));
	Geometry3D::get_closest_points_between_segments(Vector3(0.5, 3, 0), Vector3(0.5, 3, 0), Vector3(0, 0, 0), Vector3(1, 0, 0), ps, qt);
	expect_vec_near(qt, Vector3(0.5, 0, 0));
}

TEST(Geometry3D, SegmentSphere) {
	Vector3 r, n;
	EXPECT_TRUE(Geometry3D::segment_intersects_sphere(Vector3(-5, 0, 0), Vector3(5, 0, 0), Vector3(), 1, &r, &n));
	expect_vec_near(r, Vector3(-1, 0, 0));
	expect_vec_near(n, Vector3(-1, 0, 0));
	EXPECT_FALSE(Geometry3D::segment_intersects_sphere(Vector3(0, 0, 0), Vector3(5, 0, 0), Vector3(), 1)); // Starts inside.
	EXPECT_FALSE(Geometry3D::segment_intersects_sphere(Vector3(-5, 2, 0), Vector3(5, 2, 0), Vector3(), 1));
	EXPECT_FALSE(Geometry3D::segment_intersects_sphere(Vector3(-5, 0, 0), Vector3(-5, 0, 0), Vector3(-5, 0, 0), 1));
	EXPECT_FALSE(Geometry3D::segment_intersects_sphere(Vector3(-5, 0, 0), Vector3(-3, 0, 0), Vector3(), 1)); // Ends before.
}

TEST(Geometry3D, SegmentCylinder) {
	Vector3 r, n;
	// Axis z (the default), height 2, radius 1.
	EXPECT_TRUE(Geometry3D::segment_intersects_cylinder(Vector3(-5, 0, 0), Vector3(5, 0, 0), 2, 1, &r, &n));
	expect_vec_near(r, Vector3(-1, 0, 0));
	expect_vec_near(n, Vector3(-1, 0, 0));
	// Through the cap along y-axis cylinder.
	EXPECT_TRUE(Geometry3D::segment_intersects_cylinder(Vector3(0.2, 5, 0), Vector3(0.2, -5, 0), 2, 1, &r, &n, 1));
	expect_vec_near(r, Vector3(0.2, 1, 0));
	expect_vec_near(n, Vector3(0, 1, 0));
	// Starting inside: a hit at the start, the normal along the axis.
	EXPECT_TRUE(Geometry3D::segment_intersects_cylinder(Vector3(0, 0, 0.5), Vector3(3, 0, 0.5), 2, 1, &r, &n));
	expect_vec_near(r, Vector3(0, 0, 0.5));
	expect_vec_near(n, Vector3(0, 0, 1));
	EXPECT_FALSE(Geometry3D::segment_intersects_cylinder(Vector3(-5, 3, 0), Vector3(5, 3, 0), 2, 1));

	ErrorCapture ec;
	EXPECT_FALSE(Geometry3D::segment_intersects_cylinder(Vector3(-5, 0, 0), Vector3(5, 0, 0), 2, 1, nullptr, nullptr, 3));
	EXPECT_EQ(ec.last().error, "Condition \"p_cylinder_axis > 2\" is true. Returning: false");
	EXPECT_FALSE(Geometry3D::segment_intersects_cylinder(Vector3(-5, 0, 0), Vector3(5, 0, 0), 2, 1, nullptr, nullptr, -1));
	EXPECT_EQ(ec.last().error, "Condition \"p_cylinder_axis < 0\" is true. Returning: false");
	ec.clear();
	EXPECT_FALSE(Geometry3D::segment_intersects_cylinder(Vector3(1, 1, 1), Vector3(1, 1, 1), 2, 1, nullptr, nullptr, 7));
	EXPECT_TRUE(ec.empty()); // The length check comes first.
}

TEST(Geometry3D, TriangleHits) {
	const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
	Vector3 r;
	EXPECT_TRUE(Geometry3D::segment_intersects_triangle(Vector3(0.2, 0.2, 1), Vector3(0.2, 0.2, -1), a, b, c, &r));
	expect_vec_near(r, Vector3(0.2, 0.2, 0));
	EXPECT_TRUE(Geometry3D::segment_intersects_triangle(Vector3(0.2, 0.2, 1), Vector3(0.2, 0.2, 0), a, b, c)); // Ends on it.
	EXPECT_FALSE(Geometry3D::segment_intersects_triangle(Vector3(0.2, 0.2, 0), Vector3(0.2, 0.2, -1), a, b, c)); // Starts on it.
	EXPECT_FALSE(Geometry3D::segment_intersects_triangle(Vector3(0.8, 0.8, 1), Vector3(0.8, 0.8, -1), a, b, c));
	EXPECT_TRUE(Geometry3D::segment_intersects_triangle(Vector3(0.2, 0.2, -1), Vector3(0.2, 0.2, 1), a, c, b)); // Both windings.
	EXPECT_TRUE(Geometry3D::ray_intersects_triangle(Vector3(0.2, 0.2, 10), Vector3(0, 0, -1), a, b, c, &r));
	expect_vec_near(r, Vector3(0.2, 0.2, 0));
	EXPECT_FALSE(Geometry3D::ray_intersects_triangle(Vector3(0.2, 0.2, 10), Vector3(0, 0, 1), a, b, c));
	EXPECT_FALSE(Geometry3D::ray_intersects_triangle(Vector3(0.2, 0.2, 10), Vector3(1, 0, 0), a, b, c)); // Parallel.
}

TEST(Geometry3D, SegmentConvex) {
	Vector<Plane> box = Geometry3D::build_box_planes(Vector3(1, 1, 1));
	Vector3 r, n;
	EXPECT_TRUE(Geometry3D::segment_intersects_convex(Vector3(-5, 0.5, 0), Vector3(5, 0.5, 0), box.ptr(), box.size(), &r, &n));
	expect_vec_near(r, Vector3(-1, 0.5, 0));
	EXPECT_EQ(n, Vector3(-1, 0, 0));
	EXPECT_FALSE(Geometry3D::segment_intersects_convex(Vector3(0, 0, 0), Vector3(5, 0, 0), box.ptr(), box.size(), &r, &n)); // Starts inside.
	EXPECT_FALSE(Geometry3D::segment_intersects_convex(Vector3(-5, 3, 0), Vector3(5, 3, 0), box.ptr(), box.size(), &r, &n)); // Parallel outside.
	EXPECT_FALSE(Geometry3D::segment_intersects_convex(Vector3(-5, 0, 0), Vector3(-3, 0, 0), box.ptr(), box.size(), &r, &n));
	EXPECT_FALSE(Geometry3D::segment_intersects_convex(Vector3(-5, 0, 0), Vector3(-5, 0, 0), box.ptr(), box.size(), &r, &n));
}

TEST(Geometry3D, ClipPolygon) {
	Vector<Vector3> square = { Vector3(-1, -1, 0), Vector3(1, -1, 0), Vector3(1, 1, 0), Vector3(-1, 1, 0) };
	Plane x_half(Vector3(1, 0, 0), 0); // Keeps x <= 0.
	Vector<Vector3> clipped = Geometry3D::clip_polygon(square, x_half);
	ASSERT_EQ(clipped.size(), 4);
	expect_vec_near(clipped[0], Vector3(-1, -1, 0));
	expect_vec_near(clipped[1], Vector3(0, -1, 0));
	expect_vec_near(clipped[2], Vector3(0, 1, 0));
	expect_vec_near(clipped[3], Vector3(-1, 1, 0));

	EXPECT_EQ(Geometry3D::clip_polygon(square, Plane(Vector3(1, 0, 0), 5)), square);
	EXPECT_TRUE(Geometry3D::clip_polygon(square, Plane(Vector3(1, 0, 0), -5)).is_empty());
	// A polygon on the plane comes back unchanged.
	EXPECT_EQ(Geometry3D::clip_polygon(square, Plane(Vector3(0, 0, 1), 0)), square);
	EXPECT_TRUE(Geometry3D::clip_polygon(Vector<Vector3>(), x_half).is_empty());
}

TEST(Geometry3D, TriangleBoxOverlap) {
	Vector3 tri[3] = { Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 2, 0) };
	EXPECT_TRUE(Geometry3D::triangle_box_overlap(Vector3(0.5, 0.5, 0), Vector3(0.5, 0.5, 0.5), tri));
	EXPECT_FALSE(Geometry3D::triangle_box_overlap(Vector3(0.5, 0.5, 2), Vector3(0.5, 0.5, 0.5), tri));
	EXPECT_FALSE(Geometry3D::triangle_box_overlap(Vector3(2, 2, 0), Vector3(0.5, 0.5, 0.5), tri)); // Beyond the hypotenuse.
	EXPECT_TRUE(Geometry3D::triangle_box_overlap(Vector3(0.5, 0.5, 0.5), Vector3(0.5, 0.5, 0.5), tri)); // Touching a face.
	EXPECT_TRUE(Geometry3D::planeBoxOverlap(Vector3(0, 0, 1), -0.5, Vector3(0.5, 0.5, 0.5)));
	EXPECT_FALSE(Geometry3D::planeBoxOverlap(Vector3(0, 0, 1), -0.6, Vector3(0.5, 0.5, 0.5)));
}

TEST(Geometry3D, Barycentric) {
	Vector3 w = Geometry3D::triangle_get_barycentric_coords(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0.25, 0.5, 0));
	expect_vec_near(w, Vector3(0.25, 0.25, 0.5));
	EXPECT_EQ(Geometry3D::triangle_get_barycentric_coords(Vector3(), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(1, 1, 1)), Vector3());

	Color c = Geometry3D::tetrahedron_get_barycentric_coords(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(0.1, 0.2, 0.3));
	EXPECT_NEAR(c.r, 0.4f, 1e-5);
	EXPECT_NEAR(c.g, 0.1f, 1e-5);
	EXPECT_NEAR(c.b, 0.2f, 1e-5);
	EXPECT_NEAR(c.a, 0.3f, 1e-5);
}

TEST(Geometry3D, ConvexMeshFromBoxPlanes) {
	Geometry3D::MeshData md = Geometry3D::build_convex_mesh(Geometry3D::build_box_planes(Vector3(1, 2, 3)));
	EXPECT_EQ(md.vertices.size(), 8u);
	ASSERT_EQ(md.faces.size(), 6u);
	for (const Geometry3D::MeshData::Face &f : md.faces) {
		EXPECT_EQ(f.indices.size(), 4u);
	}
	ASSERT_EQ(md.edges.size(), 12u);
	for (const Geometry3D::MeshData::Edge &e : md.edges) {
		EXPECT_NE(e.second_face, -1);
		EXPECT_NE(e.first_face, e.second_face);
	}
	for (const Vector3 &v : md.vertices) {
		EXPECT_NEAR(std::fabs(v.x), 1, 1e-4);
		EXPECT_NEAR(std::fabs(v.y), 2, 1e-4);
		EXPECT_NEAR(std::fabs(v.z), 3, 1e-4);
	}

	// Two identical planes do not clip each other.
	Vector<Plane> twin = { Plane(Vector3(0, 1, 0), 1), Plane(Vector3(0, 1, 0), 1) };
	Geometry3D::MeshData tw = Geometry3D::build_convex_mesh(twin);
	EXPECT_EQ(tw.faces.size(), 2u);
	EXPECT_EQ(tw.vertices.size(), 4u);
	EXPECT_NEAR(tw.vertices[0].distance_to(tw.vertices[1]), 2048, 0.01);
}

TEST(Geometry3D, PlaneSets) {
	EXPECT_EQ(Geometry3D::build_cylinder_planes(1, 2, 8, Vector3::AXIS_Y).size(), 10);
	EXPECT_EQ(Geometry3D::build_sphere_planes(1, 2, 4).size(), 20);
	EXPECT_EQ(Geometry3D::build_capsule_planes(1, 2, 4, 2).size(), 20);
	EXPECT_EQ(Geometry3D::build_capsule_planes(1, 2, 4, 0).size(), 4);
	EXPECT_EQ(Geometry3D::build_cylinder_planes(1, 2, 0).size(), 2);

	Vector<Plane> cyl = Geometry3D::build_cylinder_planes(2, 6, 4, Vector3::AXIS_Y);
	expect_vec_near(cyl[0].normal, Vector3(0, 0, 1));
	expect_vec_near(cyl[1].normal, Vector3(1, 0, 0)); // z = cos, x = sin.
	EXPECT_EQ(cyl[4], Plane(Vector3(0, 1, 0), 3));
	EXPECT_EQ(cyl[5], Plane(Vector3(0, -1, 0), 3));

	Vector<Plane> caps = Geometry3D::build_capsule_planes(1, 4, 1, 1, Vector3::AXIS_Z);
	ASSERT_EQ(caps.size(), 3);
	// The last latitude is the pole: through (0, 0, 2 + 1) with the axis normal.
	expect_vec_near(caps[1].normal, Vector3(0, 0, 1));
	EXPECT_NEAR(caps[1].d, 3, 1e-5);
	expect_vec_near(caps[2].normal, Vector3(0, 0, -1));
	EXPECT_NEAR(caps[2].d, 3, 1e-5);

	ErrorCapture ec;
	EXPECT_TRUE(Geometry3D::build_cylinder_planes(1, 2, 8, (Vector3::Axis)3).is_empty());
	EXPECT_EQ(ec.last().error, "Index p_axis = 3 is out of bounds (3 = 3).");
}

TEST(Geometry3D, ConvexMeshPoints) {
	Vector<Plane> box = Geometry3D::build_box_planes(Vector3(1, 1, 1));
	Vector<Vector3> pts = Geometry3D::compute_convex_mesh_points(box.ptr(), box.size());
	EXPECT_EQ(pts.size(), 8);
	for (const Vector3 &p : pts) {
		EXPECT_NEAR(std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z), 3, 1e-4);
	}
	box.push_back(Plane(Vector3(1, 0, 0), 1)); // Redundant: the corners of that face repeat.
	EXPECT_GT(Geometry3D::compute_convex_mesh_points(box.ptr(), box.size()).size(), 8);
}

TEST(Geometry3D, OptimizeVertices) {
	Geometry3D::MeshData md;
	for (int i = 0; i < 8; i++) {
		md.vertices.push_back(Vector3(i, 0, 0));
	}
	Geometry3D::MeshData::Face f;
	f.indices.push_back(5);
	f.indices.push_back(2);
	f.indices.push_back(5);
	md.faces.push_back(f);
	Geometry3D::MeshData::Edge e;
	e.first_vertex = 2;
	e.second_vertex = 7;
	md.edges.push_back(e);
	md.optimize_vertices();
	ASSERT_EQ(md.vertices.size(), 3u);
	EXPECT_EQ(md.vertices[0], Vector3(5, 0, 0));
	EXPECT_EQ(md.vertices[1], Vector3(2, 0, 0));
	EXPECT_EQ(md.vertices[2], Vector3(7, 0, 0));
	EXPECT_EQ(md.faces[0].indices[0], 0);
	EXPECT_EQ(md.faces[0].indices[1], 1);
	EXPECT_EQ(md.edges[0].first_vertex, 1);
	EXPECT_EQ(md.edges[0].second_vertex, 2);
}

TEST(Geometry3D, WrapGeometry) {
	real_t err = 0;
	Vector<Face3> shell = Geometry3D::wrap_geometry(cube_faces(Vector3(), 1), &err);
	// A 2x2x2 grid of solid cells: the outer sides, four squares each, two triangles each.
	EXPECT_EQ(shell.size(), 48);
	Vector3 lo(1e9, 1e9, 1e9), hi(-1e9, -1e9, -1e9);
	for (const Face3 &f : shell) {
		for (int i = 0; i < 3; i++) {
			lo = lo.min(f.vertex[i]);
			hi = hi.max(f.vertex[i]);
		}
	}
	expect_vec_near(lo, Vector3(-0.01, -0.01, -0.01));
	expect_vec_near(hi, Vector3(1.01, 1.01, 1.01));
	EXPECT_NEAR(err, Vector3(0.51, 0.51, 0.51).length(), 1e-4);

	// Nothing: an empty shell of one exterior cell.
	Vector<Face3> none = Geometry3D::wrap_geometry(Vector<Face3>(), &err);
	EXPECT_TRUE(none.is_empty());
	EXPECT_NEAR(err, Vector3(0.02, 0.02, 0.02).length(), 1e-6);

	// A big hollow cube: the shell stays at its outside, the inside is not walled.
	Vector<Face3> big = Geometry3D::wrap_geometry(cube_faces(Vector3(), 30), &err);
	EXPECT_EQ(big.size(), 6 * 20 * 20 * 2);
}

TEST(Geometry3D, DistanceFields) {
	Vector<bool> vox = { true, false, false };
	Vector<uint32_t> pos = Geometry3D::generate_edf(vox, Vector3i(3, 1, 1), false);
	EXPECT_EQ(std::vector<uint32_t>(pos.begin(), pos.end()), (std::vector<uint32_t>{ 0, 1, 2 }));
	Vector<uint32_t> neg = Geometry3D::generate_edf(vox, Vector3i(3, 1, 1), true);
	EXPECT_EQ(std::vector<uint32_t>(neg.begin(), neg.end()), (std::vector<uint32_t>{ 1, 0, 0 }));

	Vector<bool> empty = { false, false, false, false };
	Vector<uint32_t> far = Geometry3D::generate_edf(empty, Vector3i(2, 2, 1), false);
	for (uint32_t v : far) {
		EXPECT_EQ(v, UINT32_MAX);
	}

	// A 3D diagonal: from (0,0,0) to (2,2,2) the distance is sqrt(12), truncated to 3.
	Vector<bool> cube;
	cube.resize(27);
	cube.fill(false);
	cube.set(0, true);
	Vector<uint32_t> d3 = Geometry3D::generate_edf(cube, Vector3i(3, 3, 3), false);
	EXPECT_EQ(d3[26], 3u);
	EXPECT_EQ(d3[1 + 3 * 1], 1u); // (1, 1, 0): sqrt(2).

	ErrorCapture ec;
	EXPECT_TRUE(Geometry3D::generate_edf(vox, Vector3i(2, 1, 1), false).is_empty());
	EXPECT_EQ(ec.last().error, "Condition \"(uint32_t)p_voxels.size() != float_count\" is true. Returning: Vector<uint32_t>()");
	// Sizes whose product wraps to the voxel count are refused too.
	EXPECT_TRUE(Geometry3D::generate_edf(Vector<bool>(), Vector3i(65536, 65536, 1), false).is_empty());

	Vector<int8_t> s = Geometry3D::generate_sdf8({ 300, 5 }, { 0, 10 });
	ASSERT_EQ(s.size(), 2);
	EXPECT_EQ(s[0], 127);
	EXPECT_EQ(s[1], -5);
	EXPECT_EQ(Geometry3D::generate_sdf8({ 0 }, { 200 })[0], -128);
	EXPECT_TRUE(Geometry3D::generate_sdf8({ 0 }, {}).is_empty());
	EXPECT_EQ(ec.last().error, "Condition \"p_positive.size() != p_negative.size()\" is true. Returning: Vector<int8_t>()");
}
