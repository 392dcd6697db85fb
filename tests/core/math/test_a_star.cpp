#include "core/math/a_star.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int64_t> ids(const Vector<int64_t> &p_v) {
	return std::vector<int64_t>(p_v.begin(), p_v.end());
}

// A 3x3 grid of points 0..8 (id = y * 3 + x), joined to their straight neighbours.
void make_grid(AStar3D &a) {
	for (int y = 0; y < 3; y++) {
		for (int x = 0; x < 3; x++) {
			a.add_point(y * 3 + x, Vector3(x, y, 0));
		}
	}
	for (int y = 0; y < 3; y++) {
		for (int x = 0; x < 3; x++) {
			if (x < 2) {
				a.connect_points(y * 3 + x, y * 3 + x + 1);
			}
			if (y < 2) {
				a.connect_points(y * 3 + x, (y + 1) * 3 + x);
			}
		}
	}
}

} // namespace

TEST(AStar3D, PointsAndDefaults) {
	AStar3D a;
	EXPECT_EQ(a.get_point_count(), 0);
	EXPECT_EQ(a.get_point_capacity(), 16);
	EXPECT_EQ(a.get_available_point_id(), 0);

	a.add_point(0, Vector3(1, 2, 3));
	a.add_point(1, Vector3(4, 5, 6), 2.5);
	EXPECT_EQ(a.get_point_position(1), Vector3(4, 5, 6));
	EXPECT_FLOAT_EQ(a.get_point_weight_scale(0), 1.0f);
	EXPECT_FLOAT_EQ(a.get_point_weight_scale(1), 2.5f);
	EXPECT_EQ(a.get_available_point_id(), 2);
	EXPECT_EQ(ids(a.get_point_ids()), (std::vector<int64_t>{ 0, 1 }));

	// Re-adding keeps connections and the disabled state.
	a.connect_points(0, 1);
	a.set_point_disabled(0);
	a.add_point(0, Vector3(7, 7, 7), 3);
	EXPECT_EQ(a.get_point_position(0), Vector3(7, 7, 7));
	EXPECT_FLOAT_EQ(a.get_point_weight_scale(0), 3.0f);
	EXPECT_TRUE(a.is_point_disabled(0));
	EXPECT_TRUE(a.are_points_connected(0, 1));

	a.reserve_space(100);
	EXPECT_EQ(a.get_point_capacity(), 128);
	a.clear();
	EXPECT_EQ(a.get_point_count(), 0);
	EXPECT_EQ(a.get_point_capacity(), 128);
	EXPECT_EQ(a.get_available_point_id(), 0);
}

TEST(AStar3D, AvailableIdWrapsPastTheLargest) {
	AStar3D a;
	a.add_point(INT64_MAX, Vector3());
	a.remove_point(INT64_MAX);
	EXPECT_EQ(a.get_available_point_id(), INT64_MAX);
	a.add_point(INT64_MAX, Vector3());
	a.add_point(0, Vector3());
	EXPECT_EQ(a.get_available_point_id(), 1);
}

TEST(AStar3D, RefusalsReportAndChangeNothing) {
	AStar3D a;
	ErrorCapture ec;

	a.add_point(-1, Vector3());
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().error, "Condition \"p_id < 0\" is true.");
	EXPECT_EQ(ec.last().message, "Can't add a point with negative id: -1.");

	a.add_point(3, Vector3(), -0.5);
	EXPECT_EQ(ec.last().error, "Condition \"p_weight_scale < 0.0\" is true.");
	EXPECT_EQ(ec.last().message, "Can't add a point with weight scale less than 0.0: -0.500000.");
	EXPECT_EQ(a.get_point_count(), 0);

	a.add_point(3, Vector3(), NAN);
	EXPECT_EQ(a.get_point_count(), 0);

	ec.clear();
	EXPECT_EQ(a.get_point_position(9), Vector3());
	EXPECT_EQ(ec.last().error, "Condition \"!point_entry\" is true. Returning: Vector3()");
	EXPECT_EQ(ec.last().message, "Can't get point's position. Point with id: 9 doesn't exist.");

	a.add_point(1, Vector3());
	a.set_point_weight_scale(1, -2);
	EXPECT_EQ(ec.last().message, "Can't set point's weight scale less than 0.0: -2.000000.");
	EXPECT_FLOAT_EQ(a.get_point_weight_scale(1), 1.0f);
	a.set_point_weight_scale(1, NAN);
	EXPECT_FLOAT_EQ(a.get_point_weight_scale(1), 1.0f);

	a.connect_points(1, 1);
	EXPECT_EQ(ec.last().error, "Condition \"p_id == p_with_id\" is true.");
	EXPECT_EQ(ec.last().message, "Can't connect point with id: 1 to itself.");
	a.connect_points(1, 5);
	EXPECT_EQ(ec.last().error, "Condition \"!b_entry\" is true.");
	EXPECT_EQ(ec.last().message, "Can't connect points. Point with id: 5 doesn't exist.");
	EXPECT_TRUE(a.get_point_connections(1).is_empty());

	a.reserve_space(0);
	EXPECT_EQ(ec.last().message, "New capacity must be greater than 0, new was: 0.");

	EXPECT_TRUE(a.get_id_path(1, 7).is_empty());
	EXPECT_EQ(ec.last().error, "Condition \"!b_entry\" is true. Returning: Vector<int64_t>()");
	EXPECT_EQ(ec.last().message, "Can't get id path. Point with id: 7 doesn't exist.");
	EXPECT_TRUE(a.get_point_path(7, 1).is_empty());
	EXPECT_EQ(ec.last().message, "Can't get point path. Point with id: 7 doesn't exist.");

	a.remove_point(4);
	EXPECT_EQ(ec.last().message, "Can't remove point. Point with id: 4 doesn't exist.");
	EXPECT_FALSE(a.is_point_disabled(4));
	EXPECT_EQ(ec.last().message, "Can't get if point is disabled. Point with id: 4 doesn't exist.");
}

TEST(AStar3D, ConnectionDirections) {
	AStar3D a;
	a.add_point(1, Vector3());
	a.add_point(2, Vector3(1, 0, 0));

	a.connect_points(1, 2, false);
	EXPECT_TRUE(a.are_points_connected(1, 2, false));
	EXPECT_FALSE(a.are_points_connected(2, 1, false));
	EXPECT_TRUE(a.are_points_connected(2, 1)); // Either direction counts.
	EXPECT_EQ(ids(a.get_point_connections(1)), (std::vector<int64_t>{ 2 }));
	EXPECT_TRUE(a.get_point_connections(2).is_empty());
	EXPECT_EQ(a.get_id_path(2, 1).size(), 0);
	EXPECT_EQ(ids(a.get_id_path(1, 2)), (std::vector<int64_t>{ 1, 2 }));

	// The other way too: the same as one two-way connection.
	a.connect_points(2, 1, false);
	EXPECT_TRUE(a.are_points_connected(2, 1, false));
	EXPECT_EQ(ids(a.get_id_path(2, 1)), (std::vector<int64_t>{ 2, 1 }));

	// Removing one direction keeps the other.
	a.disconnect_points(1, 2, false);
	EXPECT_FALSE(a.are_points_connected(1, 2, false));
	EXPECT_TRUE(a.are_points_connected(2, 1, false));
	EXPECT_EQ(a.get_id_path(1, 2).size(), 0);
	EXPECT_EQ(ids(a.get_id_path(2, 1)), (std::vector<int64_t>{ 2, 1 }));

	a.disconnect_points(2, 1, false);
	EXPECT_FALSE(a.are_points_connected(1, 2));
	EXPECT_TRUE(a.get_point_connections(2).is_empty());

	// Two-way, then disconnected both ways.
	a.connect_points(1, 2);
	a.disconnect_points(2, 1);
	EXPECT_FALSE(a.are_points_connected(1, 2));
	EXPECT_TRUE(a.get_point_connections(1).is_empty());
	EXPECT_TRUE(a.get_point_connections(2).is_empty());

	// Unknown ids: not connected, no report.
	ErrorCapture ec;
	EXPECT_FALSE(a.are_points_connected(7, 8));
	EXPECT_TRUE(ec.empty());
}

TEST(AStar3D, RemovePointDropsItsSegments) {
	AStar3D a;
	make_grid(a);
	a.connect_points(4, 0, false);
	a.remove_point(4);
	EXPECT_FALSE(a.are_points_connected(1, 4));
	EXPECT_FALSE(a.are_points_connected(4, 0));
	EXPECT_EQ(ids(a.get_point_connections(1)), (std::vector<int64_t>{ 0, 2 }));
	EXPECT_EQ(a.get_available_point_id(), 4);
	// The centre is gone; segment queries skip it.
	EXPECT_EQ(a.get_closest_position_in_segment(Vector3(1, 1, 0)), Vector3(1, 0, 0));
	// Paths go around.
	EXPECT_EQ(a.get_id_path(1, 7).size(), 5);
	// A reused id joins nothing.
	a.add_point(4, Vector3(1, 1, 0));
	EXPECT_TRUE(a.get_point_connections(4).is_empty());
	EXPECT_TRUE(a.get_point_connections(0).size() == 2);
}

TEST(AStar3D, ClosestPointAndSegment) {
	AStar3D a;
	EXPECT_EQ(a.get_closest_point(Vector3()), -1);
	a.add_point(5, Vector3(1, 0, 0));
	a.add_point(3, Vector3(-1, 0, 0));
	a.add_point(8, Vector3(0, 1, 0));
	EXPECT_EQ(a.get_closest_point(Vector3()), 3); // Equally close: the lowest id.
	a.set_point_disabled(3);
	EXPECT_EQ(a.get_closest_point(Vector3()), 5);
	EXPECT_EQ(a.get_closest_point(Vector3(), true), 3);
	a.set_point_disabled(5);
	a.set_point_disabled(8);
	EXPECT_EQ(a.get_closest_point(Vector3()), -1);

	EXPECT_EQ(a.get_closest_position_in_segment(Vector3(0, 5, 0)), Vector3());
	a.set_point_disabled(3, false);
	a.set_point_disabled(5, false);
	a.connect_points(5, 3);
	a.connect_points(5, 8);
	EXPECT_EQ(a.get_closest_position_in_segment(Vector3(0, 5, 0)), Vector3(0, 0, 0)); // 8 is disabled.
	a.set_point_disabled(8, false);
	EXPECT_EQ(a.get_closest_position_in_segment(Vector3(0, 5, 0)), Vector3(0, 1, 0));
}

TEST(AStar3D, PathEdgeCases) {
	AStar3D a;
	make_grid(a);

	EXPECT_EQ(ids(a.get_id_path(4, 4)), (std::vector<int64_t>{ 4 }));
	a.set_point_disabled(4);
	EXPECT_TRUE(a.get_id_path(4, 4, true).is_empty());
	EXPECT_TRUE(a.get_id_path(4, 0, true).is_empty()); // Disabled start.

	// Disabled goal: empty, or a partial path to the point nearest to it.
	EXPECT_TRUE(a.get_id_path(0, 4).is_empty());
	Vector<int64_t> partial = a.get_id_path(0, 4, true);
	ASSERT_EQ(partial.size(), 2);
	EXPECT_EQ(partial[0], 0);
	EXPECT_EQ(a.get_point_position(partial[1]).distance_to(Vector3(1, 1, 0)), 1.0f);

	// An unreachable goal with nothing closer than the start.
	a.add_point(20, Vector3(-5, 0, 0));
	EXPECT_EQ(ids(a.get_id_path(0, 20, true)), (std::vector<int64_t>{ 0 }));

	Vector<Vector3> pp = a.get_point_path(0, 8);
	ASSERT_EQ(pp.size(), 5);
	EXPECT_EQ(pp[0], Vector3(0, 0, 0));
	EXPECT_EQ(pp[4], Vector3(2, 2, 0));
}

TEST(AStar3D, WeightOfTheEnteredPoint) {
	AStar3D a;
	make_grid(a);
	// Equal-cost routes 0 -> 2 -> 8 and 0 -> 6 -> 8; a weight decides.
	a.remove_point(4);
	a.set_point_weight_scale(1, 10);
	EXPECT_EQ(ids(a.get_id_path(0, 8)), (std::vector<int64_t>{ 0, 3, 6, 7, 8 }));
	a.set_point_weight_scale(1, 1);
	a.set_point_weight_scale(3, 10);
	EXPECT_EQ(ids(a.get_id_path(0, 8)), (std::vector<int64_t>{ 0, 1, 2, 5, 8 }));
	// Weight 0 makes entering a point free, even a detour.
	a.set_point_weight_scale(3, 0);
	a.set_point_weight_scale(6, 0);
	a.set_point_weight_scale(7, 0);
	a.set_point_weight_scale(8, 0);
	EXPECT_EQ(ids(a.get_id_path(0, 8)), (std::vector<int64_t>{ 0, 3, 6, 7, 8 }));
}

namespace {

class CountingAStar : public AStar3D {
public:
	int estimates = 0;
	int64_t banned_from = -1;
	int64_t banned_to = -1;
	real_t _estimate_cost(int64_t p_from_id, int64_t p_end_id) override {
		estimates++;
		return 0;
	}
	real_t _compute_cost(int64_t p_from_id, int64_t p_to_id) override {
		// Steps into odd ids cost a lot.
		return (p_to_id % 2) ? 100 : 1;
	}
	bool _filter_neighbor(int64_t p_from_id, int64_t p_neighbor_id) override {
		return p_from_id == banned_from && p_neighbor_id == banned_to;
	}
};

class PlanarAStar : public AStar2D {
public:
	real_t _compute_cost(int64_t p_from_id, int64_t p_to_id) override {
		return (p_to_id == 1) ? 100 : 1;
	}
};

} // namespace

TEST(AStar3D, OverridesAndFilter) {
	CountingAStar a;
	make_grid(a);
	// Only even ids are cheap: 0 -> ... -> 8 avoiding odd points where possible.
	Vector<int64_t> path = a.get_id_path(0, 2);
	EXPECT_EQ(ids(path), (std::vector<int64_t>{ 0, 1, 2 }));
	EXPECT_GT(a.estimates, 0);

	a.banned_from = 0;
	a.banned_to = 1;
	EXPECT_EQ(ids(a.get_id_path(0, 2)), (std::vector<int64_t>{ 0, 1, 2 })); // Filter off.
	a.set_neighbor_filter_enabled(true);
	EXPECT_TRUE(a.is_neighbor_filter_enabled());
	EXPECT_EQ(ids(a.get_id_path(0, 2)), (std::vector<int64_t>{ 0, 3, 4, 5, 2 }));
}

TEST(AStar2D, ForwardsAndUsesItsOwnCosts) {
	PlanarAStar a;
	a.add_point(0, Vector2(0, 0));
	a.add_point(1, Vector2(1, 0));
	a.add_point(2, Vector2(1, 1));
	a.add_point(3, Vector2(2, 0));
	a.connect_points(0, 1);
	a.connect_points(1, 3);
	a.connect_points(0, 2);
	a.connect_points(2, 3);
	EXPECT_EQ(a.get_point_position(2), Vector2(1, 1));
	EXPECT_EQ(ids(a.get_id_path(0, 3)), (std::vector<int64_t>{ 0, 2, 3 }));
	Vector<Vector2> pp = a.get_point_path(0, 3);
	ASSERT_EQ(pp.size(), 3);
	EXPECT_EQ(pp[1], Vector2(1, 1));
	EXPECT_EQ(a.get_closest_point(Vector2(0.9, 0.1)), 1);
	EXPECT_EQ(a.get_closest_position_in_segment(Vector2(0.5, -1)), Vector2(0.5, 0));

	AStar2D plain;
	plain.add_point(0, Vector2(0, 0));
	plain.add_point(1, Vector2(3, 4));
	plain.connect_points(0, 1);
	EXPECT_FLOAT_EQ(plain._compute_cost(0, 1), 5.0f);

	ErrorCapture ec;
	EXPECT_TRUE(plain.get_id_path(0, 9).is_empty());
	EXPECT_EQ(ec.last().error, "Condition \"!to_entry\" is true. Returning: Vector<int64_t>()");
	EXPECT_EQ(ec.last().message, "Can't get id path. Point with id: 9 doesn't exist.");
}

TEST(AStar3D, ManyPointsRandomGraphFindsConsistentPaths) {
	// A long chain with shortcuts: the path must always exist and be connected.
	AStar3D a;
	const int n = 500;
	for (int i = 0; i < n; i++) {
		a.add_point(i, Vector3(i % 25, i / 25, 0));
	}
	for (int i = 0; i + 1 < n; i++) {
		a.connect_points(i, i + 1);
		if (i + 25 < n) {
			a.connect_points(i, i + 25);
		}
	}
	Vector<int64_t> path = a.get_id_path(0, n - 1);
	ASSERT_GT(path.size(), 1);
	for (int i = 0; i + 1 < path.size(); i++) {
		EXPECT_TRUE(a.are_points_connected(path[i], path[i + 1], false));
	}
	EXPECT_EQ(path[path.size() - 1], n - 1);
}
