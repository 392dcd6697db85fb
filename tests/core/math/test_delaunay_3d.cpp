#include "core/math/delaunay_3d.h"

#include "core/math/geometry_3d.h"
#include "core/math/r128.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <vector>

TEST(R128, Arithmetic) {
	struct Case {
		double a, b;
	} cases[] = { { 1.5, 2.25 }, { -3.75, 0.5 }, { 1e-10, 12345.678 }, { -0.001, -0.002 }, { 1e9, 3e-9 } };
	for (const Case &c : cases) {
		R128 a(c.a), b(c.b);
		EXPECT_NEAR((double)(a + b), c.a + c.b, 1e-12 * (1 + std::fabs(c.a + c.b)));
		EXPECT_NEAR((double)(a - b), c.a - c.b, 1e-12 * (1 + std::fabs(c.a - c.b)));
		EXPECT_NEAR((double)(a * b), c.a * c.b, 1e-10 * (1 + std::fabs(c.a * c.b)));
		EXPECT_NEAR((double)(a / b), c.a / c.b, 1e-9 * (1 + std::fabs(c.a / c.b)));
		EXPECT_EQ(a < b, c.a < c.b);
		EXPECT_NEAR((double)(-a), -c.a, 1e-18);
	}
	EXPECT_EQ((double)R128(0.25), 0.25);
	EXPECT_EQ((double)R128(-7.0), -7.0);
	// Division by zero saturates with the dividend's sign; overflow saturates.
	EXPECT_GT((double)(R128(1.0) / R128(0.0)), 9e18);
	EXPECT_LT((double)(R128(-1.0) / R128(0.0)), -9e18);
	EXPECT_GT((double)(R128(4e9) * R128(4e9)), 9e18);
	EXPECT_LT((double)(R128(-4e9) * R128(4e9)), -9e18);
	EXPECT_GT((double)R128(1e30), 9e18);
}

namespace {

std::vector<std::array<uint32_t, 4>> tets(const Vector<Vector3> &p) {
	Vector<Delaunay3D::OutputSimplex> out = Delaunay3D::tetrahedralize(p);
	std::vector<std::array<uint32_t, 4>> r;
	for (const Delaunay3D::OutputSimplex &s : out) {
		r.push_back({ s.points[0], s.points[1], s.points[2], s.points[3] });
	}
	return r;
}

} // namespace

TEST(Delaunay3D, SimpleShapes) {
	// A regular tetrahedron gives itself.
	Vector<Vector3> reg = { Vector3(1, 1, 1), Vector3(1, -1, -1), Vector3(-1, 1, -1), Vector3(-1, -1, 1) };
	EXPECT_EQ(tets(reg), (std::vector<std::array<uint32_t, 4>>{ { 0, 1, 2, 3 } }));

	// A tetrahedron and its centroid: four, each in ascending order.
	Vector<Vector3> five = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(0.25, 0.25, 0.25) };
	auto t5 = tets(five);
	ASSERT_EQ(t5.size(), 4u);
	for (const auto &t : t5) {
		EXPECT_LT(t[0], t[1]);
		EXPECT_LT(t[1], t[2]);
		EXPECT_LT(t[2], t[3]);
		EXPECT_EQ(t[3], 4u);
	}

	EXPECT_TRUE(tets(Vector<Vector3>()).empty());
	EXPECT_TRUE(tets({ Vector3(1, 2, 3) }).empty());
	// Coplanar points: nothing.
	EXPECT_TRUE(tets({ Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(0.5, 0.3, 0) }).empty());
}

TEST(Delaunay3D, DuplicatesUseTheLastCopy) {
	Vector<Vector3> pts = { Vector3(1, 1, 1), Vector3(1, -1, -1), Vector3(-1, 1, -1), Vector3(-1, -1, 1), Vector3(1, 1, 1) };
	EXPECT_EQ(tets(pts), (std::vector<std::array<uint32_t, 4>>{ { 1, 2, 3, 4 } }));
	// Points that quantise to one lattice point count as duplicates.
	Vector<Vector3> close = { Vector3(1, 1, 1), Vector3(1, -1, -1), Vector3(-1, 1, -1), Vector3(-1, -1, 1), Vector3(0, 0, 0), Vector3(0.000001f, 0, 0) };
	auto tc = tets(close);
	EXPECT_EQ(tc.size(), 4u);
	for (const auto &t : tc) {
		EXPECT_EQ(t[3], 5u);
	}
}

TEST(Delaunay3D, GridCloudIsEmptySphereAndCoversTheHull) {
	// Jittered lattice: every circumsphere holds no other point, and the
	// volumes add up to the hull's volume.
	Vector<Vector3> pts;
	uint32_t seed = 7;
	auto jitter = [&seed]() {
		seed = seed * 1664525u + 1013904223u;
		return ((seed >> 8) % 1000) / 1000.0f * 0.2f - 0.1f;
	};
	for (int x = 0; x < 4; x++) {
		for (int y = 0; y < 4; y++) {
			for (int z = 0; z < 4; z++) {
				// Jitter every coordinate that is not on the cube's boundary.
				Vector3 p(x, y, z);
				for (int k = 0; k < 3; k++) {
					float j = jitter();
					if (p[k] != 0 && p[k] != 3) {
						p[k] += j;
					}
				}
				pts.push_back(p);
			}
		}
	}
	Vector<int32_t> flat = Geometry3D::tetrahedralize_delaunay(pts);
	ASSERT_EQ(flat.size() % 4, 0);
	ASSERT_GT(flat.size(), 0);
	double volume = 0;
	int violations = 0;
	for (int i = 0; i < flat.size(); i += 4) {
		Vector3 a = pts[flat[i]], b = pts[flat[i + 1]], c = pts[flat[i + 2]], d = pts[flat[i + 3]];
		volume += std::fabs((double)(b - a).dot((c - a).cross(d - a))) / 6.0;
		// Circumcentre in double.
		double ax = a.x, ay = a.y, az = a.z;
		double m[3][3] = { { b.x - ax, b.y - ay, b.z - az }, { c.x - ax, c.y - ay, c.z - az }, { d.x - ax, d.y - ay, d.z - az } };
		double rhs[3];
		for (int k = 0; k < 3; k++) {
			rhs[k] = 0.5 * (m[k][0] * m[k][0] + m[k][1] * m[k][1] + m[k][2] * m[k][2]);
		}
		double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
		auto solve = [&](int col) {
			double mm[3][3];
			for (int r = 0; r < 3; r++) {
				for (int k = 0; k < 3; k++) {
					mm[r][k] = (k == col) ? rhs[r] : m[r][k];
				}
			}
			return (mm[0][0] * (mm[1][1] * mm[2][2] - mm[1][2] * mm[2][1]) - mm[0][1] * (mm[1][0] * mm[2][2] - mm[1][2] * mm[2][0]) + mm[0][2] * (mm[1][0] * mm[2][1] - mm[1][1] * mm[2][0])) / det;
		};
		double ox = solve(0), oy = solve(1), oz = solve(2);
		double r2 = ox * ox + oy * oy + oz * oz;
		for (int p = 0; p < pts.size(); p++) {
			double dx = pts[p].x - ax - ox, dy = pts[p].y - ay - oy, dz = pts[p].z - az - oz;
			if (dx * dx + dy * dy + dz * dz < r2 - 1e-3) {
				violations++;
			}
		}
	}
	EXPECT_EQ(violations, 0);
	EXPECT_NEAR(volume, 27.0, 0.05);
}
