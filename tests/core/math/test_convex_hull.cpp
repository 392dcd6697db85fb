#include "core/math/convex_hull.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

using CHEdge = ConvexHullComputer::Edge;

Vector<Vector3> to_vector(const std::vector<Vector3> &p_points) {
	Vector<Vector3> v;
	for (const Vector3 &p : p_points) {
		v.push_back(p);
	}
	return v;
}

std::vector<Vector3> cube_corners(real_t p_lo, real_t p_hi) {
	std::vector<Vector3> pts;
	for (int i = 0; i < 8; i++) {
		pts.push_back(Vector3((i & 1) ? p_hi : p_lo, (i & 2) ? p_hi : p_lo, (i & 4) ? p_hi : p_lo));
	}
	return pts;
}

std::vector<std::vector<int32_t>> face_cycles(const ConvexHullComputer &p_ch) {
	std::vector<std::vector<int32_t>> out;
	for (int32_t f : p_ch.faces) {
		std::vector<int32_t> cycle;
		const CHEdge *start = &p_ch.edges[f];
		const CHEdge *e = start;
		int guard = 0;
		do {
			cycle.push_back(e->get_target_vertex());
			e = e->get_next_edge_of_face();
		} while (e != start && ++guard < 100000);
		out.push_back(cycle);
	}
	return out;
}

// Structural checks every computed hull must pass.
void check_structure(const ConvexHullComputer &p_ch) {
	const int32_t ne = p_ch.edges.size();
	ASSERT_EQ(ne % 2, 0);
	for (int32_t i = 0; i < ne; i++) {
		const CHEdge &e = p_ch.edges[i];
		ASSERT_EQ(e.reverse_offset, (i % 2 == 0) ? 1 : -1);
		const CHEdge *r = &e + e.reverse_offset;
		ASSERT_EQ(r->get_source_vertex(), e.get_target_vertex());
		ASSERT_EQ(e.get_source_vertex(), r->get_target_vertex());
		if (i % 2 == 0) {
			// Created from the lower-numbered vertex to the higher one.
			ASSERT_LT(e.get_source_vertex(), e.get_target_vertex());
		}
		// Every half-edge of a vertex ring leaves the same vertex.
		ASSERT_EQ(e.get_next_edge_of_vertex()->get_source_vertex(), e.get_source_vertex());
	}
	// Each half-edge belongs to exactly one listed face.
	std::vector<int> seen(ne, 0);
	for (int32_t f : p_ch.faces) {
		const CHEdge *start = &p_ch.edges[f];
		const CHEdge *e = start;
		int guard = 0;
		do {
			seen[e - p_ch.edges.ptr()]++;
			e = e->get_next_edge_of_face();
		} while (e != start && ++guard < 100000);
		ASSERT_LT(guard, 100000);
	}
	for (int32_t i = 0; i < ne; i++) {
		ASSERT_EQ(seen[i], 1) << "half-edge " << i;
	}
}

// Checks that every point lies behind or on every face plane of the mesh,
// and every face's vertices lie on its plane.
void check_mesh_contains(const Geometry3D::MeshData &p_mesh, const std::vector<Vector3> &p_points, real_t p_tolerance) {
	for (const Geometry3D::MeshData::Face &f : p_mesh.faces) {
		ASSERT_GE(f.indices.size(), 3u);
		for (const Vector3 &p : p_points) {
			ASSERT_LE(f.plane.distance_to(p), p_tolerance);
		}
		for (int32_t idx : f.indices) {
			ASSERT_NEAR(f.plane.distance_to(p_mesh.vertices[idx]), 0, p_tolerance);
		}
	}
}

} // namespace

TEST(ConvexHullComputer, EmptyInput) {
	ConvexHullComputer ch;
	ch.vertices.push_back(Vector3(1, 2, 3));
	EXPECT_EQ(ch.compute(nullptr, 0, 1, 1), 0);
	EXPECT_TRUE(ch.vertices.is_empty());
	EXPECT_TRUE(ch.edges.is_empty());
	EXPECT_TRUE(ch.faces.is_empty());
	EXPECT_EQ(ch.compute(nullptr, -4, -1, -1), 0);

	Geometry3D::MeshData mesh;
	mesh.vertices.push_back(Vector3(1, 1, 1));
	mesh.faces.resize(2);
	ErrorCapture errors;
	EXPECT_EQ(ConvexHullComputer::convex_hull(Vector<Vector3>(), mesh), FAILED);
	EXPECT_TRUE(errors.empty());
	EXPECT_TRUE(mesh.vertices.is_empty());
	EXPECT_TRUE(mesh.faces.is_empty());
	EXPECT_TRUE(mesh.edges.is_empty());
}

TEST(ConvexHullComputer, CopiesOfOnePoint) {
	std::vector<Vector3> pts(7, Vector3(1.5f, -2, 3));
	ConvexHullComputer ch;
	EXPECT_EQ(ch.compute(pts.data(), pts.size(), -1, -1), 0);
	ASSERT_EQ(ch.vertices.size(), 1u);
	EXPECT_EQ(ch.vertices[0], Vector3(1.5f, -2, 3));
	EXPECT_TRUE(ch.edges.is_empty());
	EXPECT_TRUE(ch.faces.is_empty());

	Geometry3D::MeshData mesh;
	EXPECT_EQ(ConvexHullComputer::convex_hull(to_vector(pts), mesh), OK);
	EXPECT_EQ(mesh.vertices.size(), 1u);
	EXPECT_TRUE(mesh.edges.is_empty());
	EXPECT_TRUE(mesh.faces.is_empty());
}

TEST(ConvexHullComputer, TwoPoints) {
	const std::vector<Vector3> pts = { Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(0, 0, 0) };
	ConvexHullComputer ch;
	ch.compute(pts.data(), pts.size(), -1, -1);
	ASSERT_EQ(ch.vertices.size(), 2u);
	ASSERT_EQ(ch.edges.size(), 2u);
	ASSERT_EQ(ch.faces.size(), 1u);
	check_structure(ch);
	const auto cycles = face_cycles(ch);
	EXPECT_EQ(cycles[0].size(), 2u);

	Geometry3D::MeshData mesh;
	ErrorCapture errors;
	EXPECT_EQ(ConvexHullComputer::convex_hull(to_vector(pts), mesh), OK);
	ASSERT_EQ(mesh.edges.size(), 1u);
	EXPECT_EQ(mesh.edges[0].first_face, 0);
	EXPECT_EQ(mesh.edges[0].second_face, 0);
	EXPECT_EQ(mesh.edges[0].first_vertex, 0);
	EXPECT_EQ(mesh.edges[0].second_vertex, 1);
	ASSERT_EQ(mesh.faces.size(), 1u);
	EXPECT_EQ(mesh.faces[0].indices.size(), 2u);
	EXPECT_EQ(mesh.faces[0].plane, Plane());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Too few vertices per face.");
	EXPECT_EQ(errors.last().type, ERR_HANDLER_WARNING);
}

TEST(ConvexHullComputer, CollinearPointsKeepTheEnds) {
	const std::vector<Vector3> pts = { Vector3(1, 1, 1), Vector3(3, 3, 3), Vector3(0, 0, 0), Vector3(2, 2, 2), Vector3(4, 4, 4), Vector3(2.5f, 2.5f, 2.5f) };
	ConvexHullComputer ch;
	ch.compute(pts.data(), pts.size(), -1, -1);
	ASSERT_EQ(ch.vertices.size(), 2u);
	EXPECT_EQ(ch.edges.size(), 2u);
	ASSERT_EQ(ch.faces.size(), 1u);
	std::set<std::pair<real_t, real_t>> ends;
	for (const Vector3 &v : ch.vertices) {
		ends.insert({ v.x, v.z });
	}
	EXPECT_TRUE(ends.count({ 0, 0 }));
	EXPECT_TRUE(ends.count({ 4, 4 }));

	// A vertical line (equal internal x and y) exercises the one-vertex ring.
	const std::vector<Vector3> column = { Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(0, 5, 0), Vector3(0, 2, 0), Vector3(0, 3, 0) };
	ch.compute(column.data(), column.size(), -1, -1);
	EXPECT_EQ(ch.vertices.size(), 2u);
	EXPECT_EQ(ch.edges.size(), 2u);
	EXPECT_EQ(ch.faces.size(), 1u);
}

TEST(ConvexHullComputer, SquareGivesTwoOppositeFaces) {
	const std::vector<Vector3> pts = { Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 0, 2), Vector3(0, 0, 2), Vector3(1, 0, 1), Vector3(0.5f, 0, 1.5f) };
	ConvexHullComputer ch;
	ErrorCapture errors;
	ch.compute(pts.data(), pts.size(), -1, -1);
	EXPECT_TRUE(errors.empty());
	ASSERT_EQ(ch.vertices.size(), 4u);
	EXPECT_EQ(ch.edges.size(), 8u);
	ASSERT_EQ(ch.faces.size(), 2u);
	check_structure(ch);
	auto cycles = face_cycles(ch);
	ASSERT_EQ(cycles[0].size(), 4u);
	ASSERT_EQ(cycles[1].size(), 4u);
	// The same vertices in opposite orders.
	std::vector<int32_t> reversed = cycles[1];
	std::reverse(reversed.begin(), reversed.end());
	std::rotate(reversed.begin(), std::find(reversed.begin(), reversed.end(), cycles[0][0]), reversed.end());
	EXPECT_EQ(cycles[0], reversed);
	for (const Vector3 &v : ch.vertices) {
		EXPECT_EQ(v.y, 0);
		EXPECT_TRUE(v.x == 0 || v.x == 2);
		EXPECT_TRUE(v.z == 0 || v.z == 2);
	}
}

TEST(ConvexHullComputer, CubeWithInteriorAndFacePoints) {
	std::vector<Vector3> pts = cube_corners(-1, 1);
	pts.push_back(Vector3(0, 0, 0));
	pts.push_back(Vector3(0.5f, -0.25f, 0.75f));
	pts.push_back(Vector3(1, 0, 0)); // On a face.
	pts.push_back(Vector3(1, 1, 0)); // On an edge.
	ConvexHullComputer ch;
	ErrorCapture errors;
	ch.compute(pts.data(), pts.size(), -1, -1);
	ASSERT_EQ(ch.vertices.size(), 8u);
	EXPECT_EQ(ch.edges.size(), 24u);
	ASSERT_EQ(ch.faces.size(), 6u);
	check_structure(ch);
	for (const auto &c : face_cycles(ch)) {
		EXPECT_EQ(c.size(), 4u);
	}

	Geometry3D::MeshData mesh;
	EXPECT_EQ(ConvexHullComputer::convex_hull(to_vector(pts), mesh), OK);
	EXPECT_TRUE(errors.empty());
	ASSERT_EQ(mesh.vertices.size(), 8u);
	EXPECT_EQ(mesh.edges.size(), 12u);
	ASSERT_EQ(mesh.faces.size(), 6u);
	std::set<std::vector<int>> normals;
	for (const Geometry3D::MeshData::Face &f : mesh.faces) {
		ASSERT_EQ(f.indices.size(), 4u);
		// Outward unit normals along the axes, at distance 1.
		EXPECT_NEAR(f.plane.d, 1, 1e-5);
		normals.insert({ (int)std::lround(f.plane.normal.x), (int)std::lround(f.plane.normal.y), (int)std::lround(f.plane.normal.z) });
	}
	EXPECT_EQ(normals.size(), 6u);
	for (const Geometry3D::MeshData::Edge &e : mesh.edges) {
		EXPECT_NE(e.first_face, e.second_face);
		EXPECT_GE(e.second_face, 0);
		// No diagonals: the ends differ in exactly one coordinate.
		const Vector3 d = mesh.vertices[e.first_vertex] - mesh.vertices[e.second_vertex];
		EXPECT_EQ((d.x != 0) + (d.y != 0) + (d.z != 0), 1);
	}
	check_mesh_contains(mesh, pts, 1e-5);
}

TEST(ConvexHullComputer, LatticeMergesCoplanarFaces) {
	std::vector<Vector3> pts;
	for (int x = 0; x < 5; x++) {
		for (int y = 0; y < 4; y++) {
			for (int z = 0; z < 3; z++) {
				pts.push_back(Vector3(x, y * 2, z * 3));
			}
		}
	}
	std::shuffle(pts.begin(), pts.end(), std::mt19937(3));
	Geometry3D::MeshData mesh;
	ErrorCapture errors;
	EXPECT_EQ(ConvexHullComputer::convex_hull(to_vector(pts), mesh), OK);
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(mesh.vertices.size(), 8u);
	EXPECT_EQ(mesh.edges.size(), 12u);
	EXPECT_EQ(mesh.faces.size(), 6u);
	check_mesh_contains(mesh, pts, 1e-4);
}

TEST(ConvexHullComputer, ZeroExtentAxesKeepTheMinimum) {
	// Only x varies: a segment.
	const std::vector<Vector3> seg = { Vector3(-3, 7.25f, 0.1f), Vector3(5, 7.25f, 0.1f), Vector3(1, 7.25f, 0.1f) };
	ConvexHullComputer ch;
	ch.compute(seg.data(), seg.size(), -1, -1);
	ASSERT_EQ(ch.vertices.size(), 2u);
	for (const Vector3 &v : ch.vertices) {
		EXPECT_EQ(v.y, 7.25f);
		EXPECT_EQ(v.z, 0.1f);
	}

	// A flat polygon in y = -2.5.
	const std::vector<Vector3> flat = { Vector3(0, -2.5f, 0), Vector3(4, -2.5f, 0), Vector3(0, -2.5f, 3), Vector3(1, -2.5f, 1) };
	ch.compute(flat.data(), flat.size(), -1, -1);
	ASSERT_EQ(ch.vertices.size(), 3u);
	EXPECT_EQ(ch.faces.size(), 2u);
	for (const Vector3 &v : ch.vertices) {
		EXPECT_EQ(v.y, -2.5f);
	}
}

TEST(ConvexHullComputer, RandomCloudsAgainstBruteForce) {
	std::mt19937 rng(99);
	std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
	for (int round = 0; round < 12; round++) {
		const int count = 5 + round * round * 12;
		std::vector<Vector3> pts;
		const Vector3 stretch(1 + round % 3, 0.5f + round % 2, 2 - 0.3f * (round % 4));
		for (int i = 0; i < count; i++) {
			Vector3 p(unit(rng), unit(rng), unit(rng));
			if (round % 2) {
				p = p.normalized(); // On a sphere: most points are vertices.
			}
			pts.push_back(p * stretch + Vector3(10, -20, 5));
		}
		ErrorCapture errors;
		ConvexHullComputer ch;
		ch.compute(pts.data(), pts.size(), -1, -1);
		check_structure(ch);
		// Euler: V - E + F = 2.
		EXPECT_EQ((int)ch.vertices.size() - (int)ch.edges.size() / 2 + (int)ch.faces.size(), 2);

		Geometry3D::MeshData mesh;
		ASSERT_EQ(ConvexHullComputer::convex_hull(to_vector(pts), mesh), OK);
		EXPECT_TRUE(errors.empty()) << errors.last().error;
		// Vertices are quantised to 1/10216 of the extent.
		check_mesh_contains(mesh, pts, 3e-3);
		for (const Geometry3D::MeshData::Edge &e : mesh.edges) {
			EXPECT_NE(e.first_face, e.second_face);
		}

		// The extreme point in any direction is (within a grid step) a vertex.
		for (int d = 0; d < 50; d++) {
			const Vector3 dir = Vector3(unit(rng), unit(rng), unit(rng)).normalized();
			real_t best = -1e30f;
			for (const Vector3 &p : pts) {
				best = std::max(best, dir.dot(p));
			}
			real_t best_vertex = -1e30f;
			for (const Vector3 &v : ch.vertices) {
				best_vertex = std::max(best_vertex, dir.dot(v));
			}
			EXPECT_NEAR(best, best_vertex, 3e-3);
		}
	}
}

TEST(ConvexHullComputer, EntryVertexFirstAndFacesOrdered) {
	std::vector<Vector3> pts = cube_corners(0, 1);
	pts.push_back(Vector3(0.5f, 0.5f, 2));
	ConvexHullComputer ch;
	ch.compute(pts.data(), pts.size(), -1, -1);
	check_structure(ch);
	// Faces are listed by a half-edge leaving their lowest-numbered vertex,
	// in the order of those vertices.
	int32_t prev_source = -1;
	for (int32_t f : ch.faces) {
		const CHEdge *start = &ch.edges[f];
		const int32_t source = start->get_source_vertex();
		EXPECT_GE(source, prev_source);
		prev_source = source;
		const CHEdge *e = start;
		do {
			EXPECT_GE(e->get_source_vertex(), source);
			e = e->get_next_edge_of_face();
		} while (e != start);
	}
	EXPECT_EQ(ch.faces.size(), 9u); // 5 squares + 4 triangles of the roof.
	// The entry vertex is the lowest on the internal x axis: here the
	// corners with the lowest middle-axis coordinate come first.
	EXPECT_EQ(ch.edges[0].get_source_vertex(), 0);
}

TEST(ConvexHullComputer, NonFiniteInputIsRefused) {
	const real_t inf = std::numeric_limits<real_t>::infinity();
	const std::vector<std::vector<Vector3>> bad = {
		{ Vector3(0, 0, 0), Vector3(NAN, 1, 1), Vector3(1, 0, 0) },
		{ Vector3(0, 0, 0), Vector3(inf, 1, 1), Vector3(1, 0, 0) },
		{ Vector3(-3e38f, 0, 0), Vector3(3e38f, 1, 1), Vector3(1, 0, 5) },
	};
	for (const auto &pts : bad) {
		ConvexHullComputer ch;
		ErrorCapture errors;
		EXPECT_EQ(ch.compute(pts.data(), pts.size(), -1, -1), 0);
		EXPECT_TRUE(ch.vertices.is_empty());
		EXPECT_EQ(errors.count(), 1u);
		Geometry3D::MeshData mesh;
		EXPECT_EQ(ConvexHullComputer::convex_hull(to_vector(pts), mesh), FAILED);
		EXPECT_TRUE(mesh.vertices.is_empty());
	}
	// Tiny but finite extents still work.
	const std::vector<Vector3> tiny = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1e-39f, 0), Vector3(0, 0, 1) };
	ConvexHullComputer ch;
	ErrorCapture errors;
	ch.compute(tiny.data(), tiny.size(), -1, -1);
	EXPECT_GE(ch.vertices.size(), 3u);
	for (const Vector3 &v : ch.vertices) {
		EXPECT_TRUE(v.is_finite());
	}
}

// Shrinking.

TEST(ConvexHullComputerShrink, HullsWithoutVolumeAreUnchanged) {
	const std::vector<std::vector<Vector3>> cases = {
		{ Vector3(1, 2, 3) },
		{ Vector3(0, 0, 0), Vector3(1, 1, 1) },
		{ Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 0, 2), Vector3(0, 0, 2) },
	};
	for (const auto &pts : cases) {
		ConvexHullComputer plain;
		plain.compute(pts.data(), pts.size(), -1, -1);
		ConvexHullComputer shrunk;
		ErrorCapture errors;
		EXPECT_EQ(shrunk.compute(pts.data(), pts.size(), 0.1f, 0), 0);
		EXPECT_TRUE(errors.empty());
		ASSERT_EQ(shrunk.vertices.size(), plain.vertices.size());
		for (uint32_t i = 0; i < plain.vertices.size(); i++) {
			EXPECT_EQ(shrunk.vertices[i], plain.vertices[i]);
		}
		EXPECT_EQ(shrunk.edges.size(), plain.edges.size());
		EXPECT_EQ(shrunk.faces.size(), plain.faces.size());
	}
}

TEST(ConvexHullComputerShrink, CubeMovesEveryFaceInwards) {
	const std::vector<Vector3> pts = cube_corners(-1, 1);
	ConvexHullComputer ch;
	ErrorCapture errors;
	EXPECT_FLOAT_EQ(ch.compute(pts.data(), pts.size(), 0.25f, 0), 0.25f);
	EXPECT_TRUE(errors.empty()) << errors.last().error;
	ASSERT_EQ(ch.vertices.size(), 8u);
	EXPECT_EQ(ch.edges.size(), 24u);
	EXPECT_EQ(ch.faces.size(), 6u);
	check_structure(ch);
	// New corners sit at their exact rational positions: the grid shift is
	// truncated, so within one grid step (2 / 10216) of 0.75.
	for (const Vector3 &v : ch.vertices) {
		for (int k = 0; k < 3; k++) {
			EXPECT_NEAR(std::abs(v[k]), 0.75f, 2.5e-4f) << k;
		}
	}
}

TEST(ConvexHullComputerShrink, ClampLimitsTheDistance) {
	const std::vector<Vector3> pts = cube_corners(-1, 1);
	ConvexHullComputer ch;
	// Centre-to-face distance is 1.
	const real_t used = ch.compute(pts.data(), pts.size(), 10, 0.5f);
	EXPECT_NEAR(used, 0.5f, 1e-5);
	for (const Vector3 &v : ch.vertices) {
		EXPECT_NEAR(std::abs(v.x), 0.5f, 2.5e-4f);
	}

	// A tetrahedron: the smallest face distance decides.
	const std::vector<Vector3> tet = { Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(0, 4, 0), Vector3(0, 0, 4) };
	const real_t t_used = ch.compute(tet.data(), tet.size(), 10, 0.5f);
	// Centroid (1,1,1): 1 from the axis planes, 1/sqrt(3) from the slanted face.
	EXPECT_NEAR(t_used, 0.5f / std::sqrt(3.0f), 1e-4);
	EXPECT_EQ(ch.vertices.size(), 4u);
}

TEST(ConvexHullComputerShrink, TinyAmountLeavesTheHull) {
	const std::vector<Vector3> pts = cube_corners(-1, 1);
	ConvexHullComputer plain;
	plain.compute(pts.data(), pts.size(), -1, -1);
	ConvexHullComputer ch;
	EXPECT_EQ(ch.compute(pts.data(), pts.size(), 1e-6f, 0), 1e-6f);
	ASSERT_EQ(ch.vertices.size(), plain.vertices.size());
	for (uint32_t i = 0; i < plain.vertices.size(); i++) {
		EXPECT_EQ(ch.vertices[i], plain.vertices[i]);
	}
}

TEST(ConvexHullComputerShrink, RandomHullsShrinkConsistently) {
	std::mt19937 rng(5);
	std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
	for (int round = 0; round < 6; round++) {
		std::vector<Vector3> pts;
		for (int i = 0; i < 40 + round * 30; i++) {
			pts.push_back(Vector3(unit(rng), unit(rng) * 2, unit(rng)).normalized() * 3);
		}
		ErrorCapture errors;
		ConvexHullComputer a;
		const real_t amount = a.compute(pts.data(), pts.size(), 0.2f, 0);
		ASSERT_EQ(amount, 0.2f);
		EXPECT_TRUE(errors.empty()) << errors.last().error;
		check_structure(a);
		EXPECT_EQ((int)a.vertices.size() - (int)a.edges.size() / 2 + (int)a.faces.size(), 2);

		// Same result on every run.
		ConvexHullComputer b;
		b.compute(pts.data(), pts.size(), 0.2f, 0);
		ASSERT_EQ(a.vertices.size(), b.vertices.size());
		for (uint32_t i = 0; i < a.vertices.size(); i++) {
			EXPECT_EQ(a.vertices[i], b.vertices[i]);
		}

		// The shrunk hull lies inside the original, about 0.2 from its faces.
		Geometry3D::MeshData original;
		ConvexHullComputer::convex_hull(to_vector(pts), original);
		for (const Vector3 &v : a.vertices) {
			real_t max_dist = -1e30f;
			for (const Geometry3D::MeshData::Face &f : original.faces) {
				max_dist = std::max(max_dist, f.plane.distance_to(v));
			}
			EXPECT_LE(max_dist, -0.2f + 0.01f);
		}
	}
}

TEST(ConvexHullComputer, DegenerateLatticeClouds) {
	// Few distinct positions: many duplicates, collinear and coplanar points.
	std::mt19937 rng(2024);
	for (int round = 0; round < 300; round++) {
		const int side = 2 + round % 4;
		std::uniform_int_distribution<int> coord(0, side - 1);
		const int count = 2 + (int)(rng() % 120);
		const int flat_axis = round % 5; // 3 and 4: no flat axis.
		std::vector<Vector3> pts;
		for (int i = 0; i < count; i++) {
			Vector3 p(coord(rng), coord(rng), coord(rng));
			if (flat_axis < 3) {
				p[flat_axis] = 1;
			}
			pts.push_back(p);
		}
		ErrorCapture errors;
		ConvexHullComputer ch;
		ch.compute(pts.data(), pts.size(), -1, -1);
		check_structure(ch);
		if (ch.faces.size() > 2) {
			EXPECT_EQ((int)ch.vertices.size() - (int)ch.edges.size() / 2 + (int)ch.faces.size(), 2);
		}
		Geometry3D::MeshData mesh;
		ASSERT_EQ(ConvexHullComputer::convex_hull(to_vector(pts), mesh), OK);
		bool solid = true;
		for (const Geometry3D::MeshData::Face &f : mesh.faces) {
			solid = solid && f.indices.size() >= 3;
		}
		if (solid && mesh.faces.size() > 2) {
			EXPECT_TRUE(errors.empty()) << errors.last().error;
			// Lattice points are not on the quantisation grid.
			check_mesh_contains(mesh, pts, 1e-3);
		}

		// Shrinking never reports an inconsistency either.
		errors.clear();
		ConvexHullComputer shrunk;
		const real_t used = shrunk.compute(pts.data(), pts.size(), 0.1f, 0.5f);
		EXPECT_GE(used, 0);
		EXPECT_TRUE(errors.empty()) << errors.last().error;
		check_structure(shrunk);
	}
}
