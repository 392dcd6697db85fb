#include "core/math/triangle_mesh.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

Vector<Vector3> faces_of(const std::vector<Vector3> &p_points) {
	Vector<Vector3> v;
	for (const Vector3 &p : p_points) {
		v.push_back(p);
	}
	return v;
}

// A quad in the plane z = p_z, as two triangles, wound so that the
// clockwise normal points along +z.
void add_quad(std::vector<Vector3> &r_points, real_t p_z, real_t p_half = 1) {
	const Vector3 a(-p_half, -p_half, p_z), b(p_half, -p_half, p_z), c(p_half, p_half, p_z), d(-p_half, p_half, p_z);
	r_points.insert(r_points.end(), { a, c, b, a, d, c });
}

Ref<TriangleMesh> make_mesh(const std::vector<Vector3> &p_points) {
	Ref<TriangleMesh> tm;
	tm.instantiate();
	tm->create(faces_of(p_points));
	return tm;
}

// Brute-force nearest hit along a segment (Moller-Trumbore, both windings).
bool brute_segment(const std::vector<Vector3> &p_points, const Vector3 &p_from, const Vector3 &p_to, Vector3 &r_point, int &r_face) {
	bool hit = false;
	real_t best = 1e30f;
	const Vector3 dir = p_to - p_from;
	for (size_t i = 0; i < p_points.size() / 3; i++) {
		const Vector3 a = p_points[i * 3].snappedf(0.0001f), b = p_points[i * 3 + 1].snappedf(0.0001f), c = p_points[i * 3 + 2].snappedf(0.0001f);
		const Vector3 e1 = b - a, e2 = c - a, h = dir.cross(e2);
		const real_t det = e1.dot(h);
		if (std::abs(det) < 0.00001f) {
			continue;
		}
		const real_t f = 1 / det;
		const Vector3 s = p_from - a;
		const real_t u = f * s.dot(h);
		if (u < 0 || u > 1) {
			continue;
		}
		const Vector3 q = s.cross(e1);
		const real_t v = f * dir.dot(q);
		if (v < 0 || u + v > 1) {
			continue;
		}
		const real_t t = f * e2.dot(q);
		if (t > 0.00001f && t <= 1 && t < best) {
			best = t;
			r_point = p_from + dir * t;
			r_face = i;
			hit = true;
		}
	}
	return hit;
}

void cube_planes(real_t p_half, Plane r_planes[6]) {
	r_planes[0] = Plane(Vector3(1, 0, 0), p_half);
	r_planes[1] = Plane(Vector3(-1, 0, 0), p_half);
	r_planes[2] = Plane(Vector3(0, 1, 0), p_half);
	r_planes[3] = Plane(Vector3(0, -1, 0), p_half);
	r_planes[4] = Plane(Vector3(0, 0, 1), p_half);
	r_planes[5] = Plane(Vector3(0, 0, -1), p_half);
}

void cube_points(real_t p_half, Vector3 r_points[8]) {
	for (int i = 0; i < 8; i++) {
		r_points[i] = Vector3((i & 1) ? p_half : -p_half, (i & 2) ? p_half : -p_half, (i & 4) ? p_half : -p_half);
	}
}

} // namespace

TEST(TriangleMesh, BadInputLeavesTheMeshInvalid) {
	Ref<TriangleMesh> tm;
	tm.instantiate();
	EXPECT_FALSE(tm->is_valid());
	EXPECT_EQ(tm->get_max_depth(), 0);

	// A valid build first, so that a failed one is seen to reset it.
	std::vector<Vector3> quad;
	add_quad(quad, 0);
	tm->create(faces_of(quad));
	ASSERT_TRUE(tm->is_valid());

	const std::vector<std::vector<Vector3>> bad = { {}, { Vector3(), Vector3(1, 0, 0) }, { Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 1) } };
	for (const auto &pts : bad) {
		ErrorCapture errors;
		EXPECT_FALSE(tm->create_from_faces(faces_of(pts)));
		ASSERT_EQ(errors.count(), 1u);
		EXPECT_EQ(errors.last().error, "Condition \"!fc || ((fc % 3) != 0)\" is true.");
		EXPECT_FALSE(tm->is_valid());
	}

	Vector3 point, normal;
	EXPECT_FALSE(tm->intersect_segment(Vector3(0, 0, 5), Vector3(0, 0, -5), point, normal));
	EXPECT_FALSE(tm->intersect_ray(Vector3(0, 0, 5), Vector3(0, 0, -1), point, normal));
	Plane planes[6];
	cube_planes(10, planes);
	Vector3 pts[8];
	cube_points(10, pts);
	EXPECT_FALSE(tm->inside_convex_shape(planes, 6, pts, 8));
	EXPECT_TRUE(tm->get_faces().is_empty());
	EXPECT_TRUE(tm->get_faces_scriptwrap().is_empty());
	Vector<int32_t> indices;
	indices.push_back(7);
	tm->get_indices(&indices);
	EXPECT_EQ(indices.size(), 1);

	// Surface indices of the wrong size.
	ErrorCapture errors;
	Vector<int32_t> surfaces;
	surfaces.push_back(1);
	tm->create(faces_of(quad), surfaces);
	EXPECT_EQ(errors.count(), 1u);
	EXPECT_FALSE(tm->is_valid());
}

TEST(TriangleMesh, SnappedVerticesAreShared) {
	// Two triangles sharing an edge whose points differ below the grid.
	const std::vector<Vector3> pts = {
		Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0),
		Vector3(1.00002f, 0, 0), Vector3(1, 1, 0), Vector3(0, 1.00001f, 0)
	};
	Ref<TriangleMesh> tm = make_mesh(pts);
	ASSERT_TRUE(tm->is_valid());
	EXPECT_EQ(tm->get_vertices().size(), 4);
	Vector<int32_t> indices;
	tm->get_indices(&indices);
	ASSERT_EQ(indices.size(), 6);
	const int32_t expected[6] = { 0, 1, 2, 1, 3, 2 };
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(indices[i], expected[i]);
	}
	const Vector<Face3> faces = tm->get_faces();
	ASSERT_EQ(faces.size(), 2);
	EXPECT_EQ(faces[1].vertex[0], Vector3(1, 0, 0));
	const Vector<Vector3> flat = tm->get_faces_scriptwrap();
	ASSERT_EQ(flat.size(), 6);
	EXPECT_EQ(flat[5], Vector3(0, 1, 0));
	// The normal comes from the unsnapped points, clockwise.
	EXPECT_TRUE(tm->get_triangles()[0].normal.is_equal_approx(Plane(pts[0], pts[1], pts[2]).normal));
	EXPECT_EQ(tm->get_triangles()[0].surface_index, 0);
}

TEST(TriangleMesh, TreeLayout) {
	std::vector<Vector3> one = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0) };
	Ref<TriangleMesh> tm = make_mesh(one);
	ASSERT_TRUE(tm->is_valid());
	EXPECT_EQ(tm->get_bvh().size(), 1);
	EXPECT_EQ(tm->get_max_depth(), 1);
	EXPECT_EQ(tm->get_bvh()[0].face_index, 0);

	std::vector<Vector3> many;
	for (int i = 0; i < 37; i++) {
		many.insert(many.end(), { Vector3(i, 0, 0), Vector3(i + 1, 0, 0), Vector3(i, 1, 0) });
	}
	tm = make_mesh(many);
	const Vector<TriangleMesh::BVH> &b = tm->get_bvh();
	ASSERT_EQ(b.size(), 2 * 37 - 1);
	for (int i = 0; i < 37; i++) {
		EXPECT_EQ(b[i].face_index, i);
		EXPECT_EQ(b[i].left, -1);
	}
	// Every internal node encloses its children; the root is last.
	std::vector<int> parents(b.size(), 0);
	for (int i = 37; i < b.size(); i++) {
		EXPECT_EQ(b[i].face_index, -1);
		ASSERT_GE(b[i].left, 0);
		ASSERT_GE(b[i].right, 0);
		parents[b[i].left]++;
		parents[b[i].right]++;
		EXPECT_TRUE(b[i].aabb.encloses(b[b[i].left].aabb));
		EXPECT_TRUE(b[i].aabb.encloses(b[b[i].right].aabb));
	}
	for (int i = 0; i < b.size() - 1; i++) {
		EXPECT_EQ(parents[i], 1);
	}
	EXPECT_EQ(parents[b.size() - 1], 0);
	EXPECT_EQ(tm->get_max_depth(), 7); // ceil(log2(37)) + 1.
}

TEST(TriangleMesh, SegmentReportsTheNearestHitFacingBegin) {
	std::vector<Vector3> pts;
	add_quad(pts, 0); // Triangles 0 and 1, normal +z.
	add_quad(pts, 2); // Triangles 2 and 3.
	// A quad at z = -2 wound the other way (normal -z).
	const Vector3 a(-1, -1, -2), b(1, -1, -2), c(1, 1, -2);
	pts.insert(pts.end(), { a, b, c });
	Vector<int32_t> surfaces;
	for (int i = 0; i < 5; i++) {
		surfaces.push_back(10 + i);
	}
	Ref<TriangleMesh> tm;
	tm.instantiate();
	tm->create(faces_of(pts), surfaces);
	ASSERT_TRUE(tm->is_valid());

	Vector3 point, normal;
	int32_t surf = -1, face = -1;
	ASSERT_TRUE(tm->intersect_segment(Vector3(0.5f, -0.2f, 5), Vector3(0.5f, -0.2f, -5), point, normal, &surf, &face));
	EXPECT_TRUE(point.is_equal_approx(Vector3(0.5f, -0.2f, 2)));
	EXPECT_TRUE(normal.is_equal_approx(Vector3(0, 0, 1)));
	EXPECT_EQ(face / 2, 1);
	EXPECT_EQ(surf, 10 + face);

	// From below the nearest is the reversed triangle at z = -2; its normal
	// still faces begin.
	ASSERT_TRUE(tm->intersect_segment(Vector3(0.8f, -0.5f, -5), Vector3(0.8f, -0.5f, 5), point, normal, nullptr, &face));
	EXPECT_EQ(face, 4);
	EXPECT_TRUE(point.is_equal_approx(Vector3(0.8f, -0.5f, -2)));
	EXPECT_TRUE(normal.is_equal_approx(Vector3(0, 0, -1)));

	// Stopping short of every triangle.
	EXPECT_FALSE(tm->intersect_segment(Vector3(0, 0, 5), Vector3(0, 0, 3), point, normal));

	// Rays: the same, unbounded; starting past everything gives nothing.
	ASSERT_TRUE(tm->intersect_ray(Vector3(0.3f, 0.3f, 10), Vector3(0, 0, -3), point, normal, &surf, &face));
	EXPECT_TRUE(point.is_equal_approx(Vector3(0.3f, 0.3f, 2)));
	EXPECT_TRUE(normal.is_equal_approx(Vector3(0, 0, 1)));
	EXPECT_FALSE(tm->intersect_ray(Vector3(0, 0, -10), Vector3(0, 0, -1), point, normal));
	EXPECT_FALSE(tm->intersect_ray(Vector3(5, 5, 10), Vector3(0, 0, -1), point, normal));
}

TEST(TriangleMesh, RandomSoupAgainstBruteForce) {
	std::mt19937 rng(17);
	std::uniform_real_distribution<float> unit(-5.0f, 5.0f);
	std::uniform_real_distribution<float> small(-1.0f, 1.0f);
	std::vector<Vector3> pts;
	for (int i = 0; i < 300; i++) {
		const Vector3 c(unit(rng), unit(rng), unit(rng));
		pts.insert(pts.end(), { c + Vector3(small(rng), small(rng), small(rng)), c + Vector3(small(rng), small(rng), small(rng)), c + Vector3(small(rng), small(rng), small(rng)) });
	}
	Ref<TriangleMesh> tm = make_mesh(pts);
	ASSERT_TRUE(tm->is_valid());
	int hits = 0;
	for (int i = 0; i < 400; i++) {
		const Vector3 from(unit(rng) * 2, unit(rng) * 2, unit(rng) * 2);
		const Vector3 to(unit(rng) * 2, unit(rng) * 2, unit(rng) * 2);
		Vector3 point, normal, bpoint;
		int32_t face = -1;
		int bface = -1;
		const bool got = tm->intersect_segment(from, to, point, normal, nullptr, &face);
		const bool expected = brute_segment(pts, from, to, bpoint, bface);
		ASSERT_EQ(got, expected) << i;
		if (got) {
			hits++;
			EXPECT_LT(point.distance_to(bpoint), 1e-3f);
			EXPECT_LE(normal.dot(to - from), 0);
		}
	}
	EXPECT_GT(hits, 20);
}

TEST(TriangleMesh, InsideConvexShape) {
	std::vector<Vector3> pts;
	add_quad(pts, 0.5f, 1); // Spans -1..1 in x and y.
	add_quad(pts, -0.5f, 0.5f);
	Ref<TriangleMesh> tm = make_mesh(pts);
	Plane planes[6];
	Vector3 corners[8];

	cube_planes(1.5f, planes);
	cube_points(1.5f, corners);
	EXPECT_TRUE(tm->inside_convex_shape(planes, 6, corners, 8));
	// Scaled by 2 the big quad spans -2..2 and leaves the box.
	EXPECT_FALSE(tm->inside_convex_shape(planes, 6, corners, 8, Vector3(2, 2, 2)));
	// Scaling only z keeps it inside (z = 1).
	EXPECT_TRUE(tm->inside_convex_shape(planes, 6, corners, 8, Vector3(1, 1, 2)));
	EXPECT_FALSE(tm->inside_convex_shape(planes, 6, corners, 8, Vector3(1, 1, 4)));

	// A box that holds only the small quad.
	cube_planes(0.75f, planes);
	cube_points(0.75f, corners);
	EXPECT_FALSE(tm->inside_convex_shape(planes, 6, corners, 8));

	// A shape that misses the mesh entirely.
	Plane far_planes[6];
	Vector3 far_corners[8];
	cube_planes(0.25f, far_planes);
	cube_points(0.25f, far_corners);
	for (int i = 0; i < 6; i++) {
		far_planes[i].d += far_planes[i].normal.dot(Vector3(10, 0, 0));
	}
	for (int i = 0; i < 8; i++) {
		far_corners[i] += Vector3(10, 0, 0);
	}
	EXPECT_FALSE(tm->inside_convex_shape(far_planes, 6, far_corners, 8));
}

TEST(TriangleMesh, NonFiniteVerticesDoNotBreakQueries) {
	std::vector<Vector3> pts;
	add_quad(pts, 0);
	for (int i = 0; i < 40; i++) {
		pts.insert(pts.end(), { Vector3(NAN, 0, 0), Vector3(0, NAN, 1), Vector3(INFINITY, 1, -INFINITY) });
		add_quad(pts, 3 + i);
	}
	ErrorCapture errors;
	Ref<TriangleMesh> tm = make_mesh(pts);
	ASSERT_TRUE(tm->is_valid());
	// Boxes that hold a non-finite corner poison their ancestors, so hits
	// are not promised; the queries must only run safely.
	Vector3 point, normal;
	int32_t face = -1;
	tm->intersect_segment(Vector3(0.1f, 0.2f, -1), Vector3(0.1f, 0.2f, 1), point, normal, nullptr, &face);
	tm->intersect_ray(Vector3(0.1f, 0.2f, 100), Vector3(0, 0, -1), point, normal);
	Plane planes[6];
	Vector3 corners[8];
	cube_planes(100, planes);
	cube_points(100, corners);
	tm->inside_convex_shape(planes, 6, corners, 8);
	EXPECT_EQ(tm->get_faces().size(), (int)pts.size() / 3);
}
