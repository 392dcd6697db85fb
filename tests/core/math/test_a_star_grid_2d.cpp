#include "core/math/a_star_grid_2d.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<Vector2i> cells(const Vector<Vector2i> &p_v) {
	return std::vector<Vector2i>(p_v.begin(), p_v.end());
}

// Sum of the heuristic step costs along a path of cells.
float path_cost(const Vector<Vector2i> &p_path) {
	float c = 0;
	for (int i = 1; i < p_path.size(); i++) {
		Vector2i d = p_path[i] - p_path[i - 1];
		c += std::sqrt((float)(d.x * d.x + d.y * d.y));
	}
	return c;
}

void make(AStarGrid2D &g, int w, int h) {
	g.set_region(Rect2i(0, 0, w, h));
	g.update();
}

} // namespace

TEST(AStarGrid2D, DirtyRules) {
	AStarGrid2D g;
	EXPECT_FALSE(g.is_dirty());
	EXPECT_EQ(g.get_region(), Rect2i());

	ErrorCapture ec;
	g.set_region(Rect2i(0, 0, 4, 4));
	EXPECT_TRUE(g.is_dirty());
	g.set_point_solid(Vector2i(1, 1));
	EXPECT_EQ(ec.last().error, "Condition \"dirty\" is true.");
	EXPECT_EQ(ec.last().message, "Grid is not initialized. Call the update method.");
	EXPECT_TRUE(g.get_id_path(Vector2i(0, 0), Vector2i(1, 1)).is_empty());

	g.update();
	EXPECT_FALSE(g.is_dirty());
	g.set_point_solid(Vector2i(1, 1));
	g.set_point_weight_scale(Vector2i(2, 2), 3);
	g.update(); // Not dirty: nothing changes.
	EXPECT_TRUE(g.is_point_solid(Vector2i(1, 1)));
	EXPECT_FLOAT_EQ(g.get_point_weight_scale(Vector2i(2, 2)), 3.0f);

	g.set_offset(Vector2(0.000001f, 0)); // Approximately equal.
	EXPECT_FALSE(g.is_dirty());
	g.set_cell_size(Vector2(2, 1));
	EXPECT_TRUE(g.is_dirty());
	g.update();
	EXPECT_FALSE(g.is_point_solid(Vector2i(1, 1))); // A rebuild resets the cells.
	EXPECT_FLOAT_EQ(g.get_point_weight_scale(Vector2i(2, 2)), 1.0f);

	g.set_cell_shape(AStarGrid2D::CELL_SHAPE_SQUARE);
	EXPECT_FALSE(g.is_dirty());

	ec.clear();
	g.set_region(Rect2i(0, 0, -1, 2));
	EXPECT_EQ(ec.last().error, "Condition \"p_region.size.x < 0 || p_region.size.y < 0\" is true.");
	EXPECT_FALSE(g.is_dirty());
	g.set_cell_shape((AStarGrid2D::CellShape)5);
	EXPECT_EQ(ec.last().error, "Index p_cell_shape = 5 is out of bounds (CellShape::CELL_SHAPE_MAX = 3).");
	g.set_diagonal_mode((AStarGrid2D::DiagonalMode)-1);
	EXPECT_EQ(ec.last().error, "Index (int)p_diagonal_mode = -1 is out of bounds ((int)DIAGONAL_MODE_MAX = 4).");
	g.set_default_estimate_heuristic((AStarGrid2D::Heuristic)4);
	EXPECT_EQ(g.get_default_estimate_heuristic(), AStarGrid2D::HEURISTIC_EUCLIDEAN);
}

TEST(AStarGrid2D, OutOfBoundsMessages) {
	AStarGrid2D g;
	make(g, 4, 4);
	ErrorCapture ec;
	g.set_point_solid(Vector2i(5, -1));
	EXPECT_EQ(ec.last().error, "Condition \"!is_in_boundsv(p_id)\" is true.");
	EXPECT_EQ(ec.last().message, "Can't set if point is disabled. Point (5, -1) out of bounds [P: (0, 0), S: (4, 4)].");
	EXPECT_FALSE(g.is_point_solid(Vector2i(4, 0)));
	EXPECT_EQ(ec.last().message, "Can't get if point is disabled. Point (4, 0) out of bounds [P: (0, 0), S: (4, 4)].");
	EXPECT_EQ(g.get_point_position(Vector2i(9, 9)), Vector2());
	EXPECT_EQ(ec.last().message, "Can't get point's position. Point (9, 9) out of bounds [P: (0, 0), S: (4, 4)].");
	EXPECT_TRUE(g.get_point_path(Vector2i(0, 0), Vector2i(0, 4)).is_empty());
	EXPECT_EQ(ec.last().error, "Condition \"!is_in_boundsv(p_to_id)\" is true. Returning: Vector<Vector2>()");
	EXPECT_EQ(ec.last().message, "Can't get id path. Point (0, 4) out of bounds [P: (0, 0), S: (4, 4)].");
	g.set_point_weight_scale(Vector2i(1, 1), -1);
	EXPECT_EQ(ec.last().message, "Can't set point's weight scale less than 0.0: -1.000000.");

	// An empty region after clear: every cell is out of bounds.
	g.clear();
	EXPECT_EQ(g.get_region(), Rect2i());
	ec.clear();
	EXPECT_FALSE(g.is_point_solid(Vector2i(0, 0)));
	EXPECT_EQ(ec.count(), 1u);
}

TEST(AStarGrid2D, RefusesRegionsTooLargeToIndex) {
	AStarGrid2D g;
	ErrorCapture ec;
	g.set_region(Rect2i(0, 0, 50000, 50000));
	EXPECT_EQ(ec.count(), 1u);
	EXPECT_FALSE(g.is_dirty());
	EXPECT_EQ(g.get_region(), Rect2i());
	g.set_region(Rect2i(2147483640, 0, 10, 10)); // The end would overflow.
	EXPECT_EQ(ec.count(), 2u);
	g.set_size(Vector2i(70000, 40000));
	EXPECT_EQ(g.get_size(), Vector2i());
}

TEST(AStarGrid2D, CellPositions) {
	struct Case {
		AStarGrid2D::CellShape shape;
		Vector2 expected;
	} cases[] = {
		{ AStarGrid2D::CELL_SHAPE_SQUARE, Vector2(2, 3) },
		{ AStarGrid2D::CELL_SHAPE_ISOMETRIC_RIGHT, Vector2(3, 1) },
		{ AStarGrid2D::CELL_SHAPE_ISOMETRIC_DOWN, Vector2(0, 3) },
	};
	for (const Case &c : cases) {
		AStarGrid2D g;
		g.set_region(Rect2i(0, 0, 5, 5));
		g.set_cell_shape(c.shape);
		g.update();
		EXPECT_EQ(g.get_point_position(Vector2i(2, 3)), c.expected) << (int)c.shape;
	}
	AStarGrid2D g;
	g.set_region(Rect2i(-2, -2, 5, 5));
	g.set_offset(Vector2(10, 20));
	g.set_cell_size(Vector2(2, 3));
	g.update();
	EXPECT_EQ(g.get_point_position(Vector2i(-1, 2)), Vector2(8, 26));
}

TEST(AStarGrid2D, Heuristics) {
	AStarGrid2D g;
	make(g, 5, 5);
	struct Case {
		AStarGrid2D::Heuristic h;
		float cost;
	} cases[] = {
		{ AStarGrid2D::HEURISTIC_EUCLIDEAN, std::sqrt(10.0f) },
		{ AStarGrid2D::HEURISTIC_MANHATTAN, 4.0f },
		{ AStarGrid2D::HEURISTIC_OCTILE, 3.4142137f },
		{ AStarGrid2D::HEURISTIC_CHEBYSHEV, 3.0f },
	};
	for (const Case &c : cases) {
		g.set_default_compute_heuristic(c.h);
		g.set_default_estimate_heuristic(c.h);
		EXPECT_EQ(g._compute_cost(Vector2i(0, 0), Vector2i(3, 1)), c.cost);
		EXPECT_EQ(g._estimate_cost(Vector2i(3, 1), Vector2i(0, 0)), c.cost);
	}
}

TEST(AStarGrid2D, PathsAndDiagonalModes) {
	AStarGrid2D g;
	make(g, 3, 3);
	EXPECT_EQ(cells(g.get_id_path(Vector2i(1, 1), Vector2i(1, 1))), (std::vector<Vector2i>{ Vector2i(1, 1) }));
	EXPECT_EQ(cells(g.get_id_path(Vector2i(0, 0), Vector2i(2, 2))), (std::vector<Vector2i>{ Vector2i(0, 0), Vector2i(1, 1), Vector2i(2, 2) }));

	// Walls at (1, 0) and (0, 1): the diagonal (0,0)->(1,1) squeezes between them.
	g.set_point_solid(Vector2i(1, 0));
	g.set_point_solid(Vector2i(0, 1));
	struct Case {
		AStarGrid2D::DiagonalMode mode;
		int size;
	} cases[] = {
		{ AStarGrid2D::DIAGONAL_MODE_ALWAYS, 3 },
		{ AStarGrid2D::DIAGONAL_MODE_AT_LEAST_ONE_WALKABLE, 0 },
		{ AStarGrid2D::DIAGONAL_MODE_ONLY_IF_NO_OBSTACLES, 0 },
		{ AStarGrid2D::DIAGONAL_MODE_NEVER, 0 },
	};
	for (const Case &c : cases) {
		g.set_diagonal_mode(c.mode);
		EXPECT_EQ(g.get_id_path(Vector2i(0, 0), Vector2i(2, 2)).size(), c.size) << (int)c.mode;
	}
	g.set_point_solid(Vector2i(0, 1), false);
	g.set_diagonal_mode(AStarGrid2D::DIAGONAL_MODE_AT_LEAST_ONE_WALKABLE);
	EXPECT_EQ(g.get_id_path(Vector2i(0, 0), Vector2i(2, 2)).size(), 3);
	g.set_diagonal_mode(AStarGrid2D::DIAGONAL_MODE_ONLY_IF_NO_OBSTACLES);
	EXPECT_EQ(g.get_id_path(Vector2i(0, 0), Vector2i(2, 2)).size(), 4);
	g.set_diagonal_mode(AStarGrid2D::DIAGONAL_MODE_NEVER);
	Vector<Vector2i> p = g.get_id_path(Vector2i(0, 0), Vector2i(2, 2));
	EXPECT_EQ(p.size(), 5);
	for (int i = 1; i < p.size(); i++) {
		Vector2i d = p[i] - p[i - 1];
		EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 1);
	}

	// A solid start gives nothing, even partially.
	g.set_point_solid(Vector2i(0, 0));
	EXPECT_TRUE(g.get_id_path(Vector2i(0, 0), Vector2i(0, 0), true).is_empty());
}

TEST(AStarGrid2D, SolidGoalAndPartialPath) {
	AStarGrid2D g;
	make(g, 5, 1);
	g.set_point_solid(Vector2i(3, 0));
	EXPECT_TRUE(g.get_id_path(Vector2i(0, 0), Vector2i(4, 0)).is_empty());
	EXPECT_EQ(cells(g.get_id_path(Vector2i(0, 0), Vector2i(4, 0), true)), (std::vector<Vector2i>{ Vector2i(0, 0), Vector2i(1, 0), Vector2i(2, 0) }));
	EXPECT_TRUE(g.get_id_path(Vector2i(0, 0), Vector2i(3, 0)).is_empty());
	Vector<Vector2> pp = g.get_point_path(Vector2i(0, 0), Vector2i(3, 0), true);
	ASSERT_EQ(pp.size(), 3);
	EXPECT_EQ(pp[2], Vector2(2, 0));
}

TEST(AStarGrid2D, FillRegionsAndPointData) {
	AStarGrid2D g;
	g.set_region(Rect2i(1, 1, 3, 2));
	g.update();
	ErrorCapture ec;
	g.fill_solid_region(Rect2i(0, 0, 3, 2)); // Partly outside: only the overlap.
	g.fill_weight_scale_region(Rect2i(3, 2, 5, 5), 4);
	EXPECT_TRUE(ec.empty());
	Vector<AStarGrid2D::PointData> data = g.get_point_data_in_region(Rect2i(0, 0, 10, 10));
	ASSERT_EQ(data.size(), 6);
	const bool solid[] = { true, true, false, false, false, false };
	const float weight[] = { 1, 1, 1, 1, 1, 4 };
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(data[i].id, Vector2i(1 + i % 3, 1 + i / 3));
		EXPECT_EQ(data[i].position, Vector2(1 + i % 3, 1 + i / 3));
		EXPECT_EQ(data[i].solid, solid[i]);
		EXPECT_FLOAT_EQ(data[i].weight_scale, weight[i]);
	}
	EXPECT_EQ(g.get_point_data_in_region(Rect2i(2, 2, 1, 5)).size(), 1);
}

TEST(AStarGrid2D, WeightsAvoidExpensiveCells) {
	AStarGrid2D g;
	make(g, 5, 3);
	g.set_diagonal_mode(AStarGrid2D::DIAGONAL_MODE_NEVER);
	g.fill_weight_scale_region(Rect2i(1, 1, 3, 1), 10);
	Vector<Vector2i> p = g.get_id_path(Vector2i(0, 1), Vector2i(4, 1));
	EXPECT_EQ(p.size(), 7);
	for (const Vector2i &c : p) {
		EXPECT_FALSE(c.y == 1 && c.x >= 1 && c.x <= 3);
	}
	// Jumping ignores weight scales.
	g.set_jumping_enabled(true);
	EXPECT_EQ(cells(g.get_id_path(Vector2i(0, 1), Vector2i(4, 1))), (std::vector<Vector2i>{ Vector2i(0, 1), Vector2i(4, 1) }));
}

namespace {

class TeleportGrid : public AStarGrid2D {
public:
	real_t _compute_cost(const Vector2i &p_from_id, const Vector2i &p_to_id) override {
		return p_to_id.y == 0 ? 100 : 1; // The top row is expensive.
	}
	real_t _estimate_cost(const Vector2i &p_from_id, const Vector2i &p_end_id) override { return 0; }
};

} // namespace

TEST(AStarGrid2D, CostOverrides) {
	TeleportGrid g;
	make(g, 3, 2);
	g.set_diagonal_mode(AStarGrid2D::DIAGONAL_MODE_NEVER);
	Vector<Vector2i> p = g.get_id_path(Vector2i(0, 0), Vector2i(2, 0));
	EXPECT_EQ(cells(p), (std::vector<Vector2i>{ Vector2i(0, 0), Vector2i(0, 1), Vector2i(1, 1), Vector2i(2, 1), Vector2i(2, 0) }));
}

// Jump point search must find paths of the same cost as plain A*, with only
// the jump points listed, on mazes of random walls in every diagonal mode.
TEST(AStarGrid2D, JumpingMatchesPlainSearch) {
	const AStarGrid2D::DiagonalMode modes[] = {
		AStarGrid2D::DIAGONAL_MODE_ALWAYS,
		AStarGrid2D::DIAGONAL_MODE_NEVER,
		AStarGrid2D::DIAGONAL_MODE_AT_LEAST_ONE_WALKABLE,
		AStarGrid2D::DIAGONAL_MODE_ONLY_IF_NO_OBSTACLES,
	};
	uint32_t seed = 12345;
	auto rnd = [&seed]() {
		seed = seed * 1664525u + 1013904223u;
		return seed >> 8;
	};
	for (AStarGrid2D::DiagonalMode mode : modes) {
		for (int trial = 0; trial < 20; trial++) {
			AStarGrid2D g;
			make(g, 24, 18);
			g.set_diagonal_mode(mode);
			for (int y = 0; y < 18; y++) {
				for (int x = 0; x < 24; x++) {
					if (rnd() % 100 < 25) {
						g.set_point_solid(Vector2i(x, y));
					}
				}
			}
			Vector2i from(rnd() % 24, rnd() % 18);
			Vector2i to(rnd() % 24, rnd() % 18);
			g.set_point_solid(from, false);
			g.set_point_solid(to, false);

			Vector<Vector2i> plain = g.get_id_path(from, to);
			g.set_jumping_enabled(true);
			Vector<Vector2i> jumped = g.get_id_path(from, to);
			ASSERT_EQ(plain.is_empty(), jumped.is_empty()) << (int)mode << " " << trial;
			if (plain.is_empty()) {
				continue;
			}
			EXPECT_EQ(jumped[0], from);
			EXPECT_EQ(jumped[jumped.size() - 1], to);
			EXPECT_LE(jumped.size(), plain.size());
			// Straight or diagonal legs only, never through a solid cell.
			for (int i = 1; i < jumped.size(); i++) {
				Vector2i d = jumped[i] - jumped[i - 1];
				ASSERT_TRUE(d.x == 0 || d.y == 0 || std::abs(d.x) == std::abs(d.y));
				Vector2i step(d.x > 0 ? 1 : (d.x < 0 ? -1 : 0), d.y > 0 ? 1 : (d.y < 0 ? -1 : 0));
				for (Vector2i c = jumped[i - 1]; c != jumped[i]; c += step) {
					EXPECT_FALSE(g.is_point_solid(c));
				}
			}
			if (mode == AStarGrid2D::DIAGONAL_MODE_NEVER || mode == AStarGrid2D::DIAGONAL_MODE_ONLY_IF_NO_OBSTACLES) {
				// These modes keep jump point search optimal.
				EXPECT_NEAR(path_cost(jumped), path_cost(plain), 1e-3) << (int)mode << " " << trial;
			}
		}
	}
}

TEST(AStarGrid2D, JumpListsOnlyJumpPoints) {
	AStarGrid2D g;
	make(g, 10, 10);
	g.set_jumping_enabled(true);
	EXPECT_EQ(cells(g.get_id_path(Vector2i(0, 0), Vector2i(9, 9))), (std::vector<Vector2i>{ Vector2i(0, 0), Vector2i(9, 9) }));
	EXPECT_EQ(cells(g.get_id_path(Vector2i(0, 0), Vector2i(9, 3))), (std::vector<Vector2i>{ Vector2i(0, 0), Vector2i(3, 3), Vector2i(9, 3) }));
	// A solid goal is never reached by a jump.
	g.set_point_solid(Vector2i(9, 9));
	EXPECT_TRUE(g.get_id_path(Vector2i(0, 0), Vector2i(9, 9)).is_empty());
}
