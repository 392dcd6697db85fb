#include "core/math/triangulate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> run(const Vector<Vector2> &p, bool *r_ok = nullptr, Vector<int> start = Vector<int>()) {
	bool ok = Triangulate::triangulate(p, start);
	if (r_ok) {
		*r_ok = ok;
	}
	return std::vector<int>(start.begin(), start.end());
}

} // namespace

TEST(Triangulate, Squares) {
	bool ok = false;
	EXPECT_EQ(run({ Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1) }, &ok), (std::vector<int>{ 3, 0, 1, 1, 2, 3 }));
	EXPECT_TRUE(ok);
	EXPECT_EQ(run({ Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0) }, &ok), (std::vector<int>{ 0, 3, 2, 2, 1, 0 }));
	EXPECT_TRUE(ok);
	EXPECT_FLOAT_EQ(Triangulate::get_area({ Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1) }), 1.0f);
	EXPECT_FLOAT_EQ(Triangulate::get_area({ Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0) }), -1.0f);
}

TEST(Triangulate, SmallAndDegenerate) {
	bool ok = true;
	EXPECT_TRUE(run({ Vector2(0, 0), Vector2(1, 0) }, &ok).empty());
	EXPECT_FALSE(ok);
	EXPECT_TRUE(run(Vector<Vector2>(), &ok).empty());
	EXPECT_FALSE(ok);

	// Three points: one counter-clockwise triangle.
	EXPECT_EQ(run({ Vector2(0, 0), Vector2(0, 1), Vector2(1, 0) }, &ok), (std::vector<int>{ 0, 2, 1 }));
	EXPECT_TRUE(ok);
	// Collinear: only the relaxed mode cuts it, into one flat triangle.
	EXPECT_EQ(run({ Vector2(0, 0), Vector2(1, 0), Vector2(2, 0) }, &ok).size(), 3u);
	EXPECT_TRUE(ok);

	// A point on an edge.
	EXPECT_EQ(run({ Vector2(0, 0), Vector2(1, 0), Vector2(2, 0), Vector2(2, 2), Vector2(0, 2) }, &ok).size(), 9u);
	EXPECT_TRUE(ok);
}

TEST(Triangulate, BowTieFailsKeepingEarlierTriangles) {
	bool ok = true;
	std::vector<int> r = run({ Vector2(0, 0), Vector2(2, 2), Vector2(2, 0), Vector2(0, 2), Vector2(-1, 3), Vector2(-2, 1) }, &ok, Vector<int>{ 7, 8, 9 });
	EXPECT_FALSE(ok);
	ASSERT_GE(r.size(), 3u);
	EXPECT_EQ(r[0], 7); // Earlier content stays in front.
	EXPECT_EQ(r.size() % 3, 0u);
}

TEST(Triangulate, ConcaveShapeCoversItsArea) {
	// A comb: every triangle counter-clockwise, areas add up.
	Vector<Vector2> comb = { Vector2(0, 0), Vector2(5, 0), Vector2(5, 3), Vector2(4, 3), Vector2(4, 1), Vector2(3, 1), Vector2(3, 3), Vector2(2, 3), Vector2(2, 1), Vector2(1, 1), Vector2(1, 3), Vector2(0, 3) };
	bool ok = false;
	std::vector<int> r = run(comb, &ok);
	ASSERT_TRUE(ok);
	ASSERT_EQ(r.size(), 3u * (comb.size() - 2));
	float sum = 0;
	for (size_t i = 0; i < r.size(); i += 3) {
		float a = Triangulate::get_area({ comb[r[i]], comb[r[i + 1]], comb[r[i + 2]] });
		EXPECT_GE(a, 0.0f);
		sum += a;
	}
	EXPECT_FLOAT_EQ(sum, Triangulate::get_area(comb));
	EXPECT_TRUE(Triangulate::is_inside_triangle(0, 0, 2, 0, 0, 2, 1, 0, false)); // Edge point, strict mode.
	EXPECT_FALSE(Triangulate::is_inside_triangle(0, 0, 2, 0, 0, 2, 1, 0, true));
}
