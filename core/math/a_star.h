#pragma once

#include "core/math/vector2.h"
#include "core/math/vector3.h"
#include "core/object/gdvirtual.gen.inc"
#include "core/object/ref_counted.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/local_vector.h"
#include "core/templates/vector.h"

#include <cstdint>

class AStar2D;

// Point ids hash through the full MurmurHash3 mix, so that runs of ids
// spread over the whole table.
struct AStarIdHasher {
	static _FORCE_INLINE_ uint32_t hash(int64_t p_id) { return hash_fmix32(hash_murmur3_one_64((uint64_t)p_id)); }
};

// Least-cost paths over a directed graph of points with caller-chosen ids.
// The cost of a step and the estimate to the goal default to the Euclidean
// distance; subclasses override `_compute_cost`, `_estimate_cost` and
// `_filter_neighbor`.
class AStar3D : public RefCounted {
	GDCLASS(AStar3D, RefCounted);
	friend class AStar2D;

	struct Point {
		Point() {}

		int64_t id = 0;
		Vector3 position;
		real_t weight_scale = 0;
		bool enabled = false;

		AHashMap<int64_t, Point *, AStarIdHasher> outgoing = AHashMap<int64_t, Point *, AStarIdHasher>(4u);
		AHashMap<int64_t, Point *, AStarIdHasher> incoming_only = AHashMap<int64_t, Point *, AStarIdHasher>(4u);

		// Search state, valid only while a stamp equals the graph's search stamp.
		Point *previous = nullptr;
		real_t g_score = 0;
		real_t f_score = 0;
		uint64_t open_stamp = 0;
		uint64_t closed_stamp = 0;

		// Used to pick the closest point when the goal is unreachable.
		real_t reached_cost = 0;
		real_t remaining_estimate = 0;
	};

	// Open list order: lowest f_score on top, ties to the highest g_score.
	struct SortPoints {
		_FORCE_INLINE_ bool operator()(const Point *A, const Point *B) const {
			if (A->f_score > B->f_score) {
				return true;
			} else if (A->f_score < B->f_score) {
				return false;
			} else {
				return A->g_score < B->g_score;
			}
		}
	};

	// One connected, unordered pair; hashed and compared by its key only.
	struct Segment {
		int64_t key[2] = { 0, 0 };

		enum {
			NONE = 0,
			FORWARD = 1,
			BACKWARD = 2,
			BIDIRECTIONAL = FORWARD | BACKWARD
		};
		unsigned char direction = NONE;

		static uint32_t hash(const Segment &p_seg) {
			uint32_t h = hash_murmur3_one_64((uint64_t)p_seg.key[0]);
			h = hash_murmur3_one_64((uint64_t)p_seg.key[1], h);
			return hash_fmix32(h);
		}
		bool operator==(const Segment &p_s) const { return key[0] == p_s.key[0] && key[1] == p_s.key[1]; }

		Segment() {}
		Segment(int64_t p_from, int64_t p_to) {
			if (p_from < p_to) {
				key[0] = p_from;
				key[1] = p_to;
				direction = FORWARD;
			} else {
				key[0] = p_to;
				key[1] = p_from;
				direction = BACKWARD;
			}
		}
	};

	mutable int64_t free_id_hint = 0;
	uint64_t search_stamp = 1;

	AHashMap<int64_t, Point *, AStarIdHasher> points;
	HashSet<Segment, Segment> segments;
	Point *closest_reached = nullptr;
	bool neighbor_filter_enabled = false;

	bool _solve(Point *begin_point, Point *end_point, bool p_allow_partial_path);

	// The search over p_graph's points, asking p_costs for costs and filtering.
	template <typename TCosts>
	static bool _solve_with(TCosts *p_costs, AStar3D &p_graph, Point *begin_point, Point *end_point, bool p_allow_partial_path);
	static int64_t _path_length(const Point *p_begin, const Point *p_end);

protected:
	static void _bind_methods();
	static void _bind_compatibility_methods();

	// Two-argument path queries of older scripts.
	Vector<int64_t> _get_id_path_bind_compat_88047(int64_t p_from_id, int64_t p_to_id);
	Vector<Vector3> _get_point_path_bind_compat_88047(int64_t p_from_id, int64_t p_to_id);

	// Whether a script or an extension can supply the overrides below; skips
	// the dispatch on the plain search path.
	_FORCE_INLINE_ bool _may_override() const { return get_script_instance() != nullptr || _get_extension() != nullptr; }

	// Overrides supplied by a script or an extension.
	GDVIRTUAL2RC(bool, _filter_neighbor, int64_t, int64_t)
	GDVIRTUAL2RC(real_t, _estimate_cost, int64_t, int64_t)
	GDVIRTUAL2RC(real_t, _compute_cost, int64_t, int64_t)

public:
	// Step costs: a script or extension override answers first, otherwise
	// the Euclidean distance.
	virtual real_t _estimate_cost(int64_t p_from_id, int64_t p_end_id);
	virtual real_t _compute_cost(int64_t p_from_id, int64_t p_to_id);
	// Returns true to veto the step; consulted only when the filter is
	// enabled. Only a script or extension override can veto.
	virtual bool _filter_neighbor(int64_t p_from_id, int64_t p_neighbor_id);

	int64_t get_available_point_id() const;

	void add_point(int64_t p_id, const Vector3 &p_pos, real_t p_weight_scale = 1);
	Vector3 get_point_position(int64_t p_id) const;
	void set_point_position(int64_t p_id, const Vector3 &p_pos);
	real_t get_point_weight_scale(int64_t p_id) const;
	void set_point_weight_scale(int64_t p_id, real_t p_weight_scale);
	void remove_point(int64_t p_id);
	bool has_point(int64_t p_id) const;
	Vector<int64_t> get_point_connections(int64_t p_id);
	Vector<int64_t> get_point_ids();

	void set_point_disabled(int64_t p_id, bool p_disabled = true);
	bool is_point_disabled(int64_t p_id) const;

	void set_neighbor_filter_enabled(bool p_enabled);
	bool is_neighbor_filter_enabled() const;

	void connect_points(int64_t p_id, int64_t p_with_id, bool bidirectional = true);
	void disconnect_points(int64_t p_id, int64_t p_with_id, bool bidirectional = true);
	bool are_points_connected(int64_t p_id, int64_t p_with_id, bool bidirectional = true) const;

	int64_t get_point_count() const;
	int64_t get_point_capacity() const;
	void reserve_space(int64_t p_num_nodes);
	void clear();

	int64_t get_closest_point(const Vector3 &p_point, bool p_include_disabled = false) const;
	Vector3 get_closest_position_in_segment(const Vector3 &p_point) const;

	Vector<Vector3> get_point_path(int64_t p_from_id, int64_t p_to_id, bool p_allow_partial_path = false);
	Vector<int64_t> get_id_path(int64_t p_from_id, int64_t p_to_id, bool p_allow_partial_path = false);

	AStar3D() {}
	~AStar3D() override;
};

// The same graph with planar positions; it keeps its positions in an owned
// AStar3D with z = 0 and runs its own search so that its overrides apply.
class AStar2D : public RefCounted {
	GDCLASS(AStar2D, RefCounted);

	AStar3D astar;

	bool _solve(AStar3D::Point *begin_point, AStar3D::Point *end_point, bool p_allow_partial_path);

protected:
	static void _bind_methods();
	static void _bind_compatibility_methods();

	// Two-argument path queries of older scripts.
	Vector<int64_t> _get_id_path_bind_compat_88047(int64_t p_from_id, int64_t p_to_id);
	Vector<Vector2> _get_point_path_bind_compat_88047(int64_t p_from_id, int64_t p_to_id);

	// Whether a script or an extension can supply the overrides below; skips
	// the dispatch on the plain search path.
	_FORCE_INLINE_ bool _may_override() const { return get_script_instance() != nullptr || _get_extension() != nullptr; }

	// Overrides supplied by a script or an extension.
	GDVIRTUAL2RC(bool, _filter_neighbor, int64_t, int64_t)
	GDVIRTUAL2RC(real_t, _estimate_cost, int64_t, int64_t)
	GDVIRTUAL2RC(real_t, _compute_cost, int64_t, int64_t)

public:
	virtual real_t _estimate_cost(int64_t p_from_id, int64_t p_end_id);
	virtual real_t _compute_cost(int64_t p_from_id, int64_t p_to_id);
	virtual bool _filter_neighbor(int64_t p_from_id, int64_t p_neighbor_id);

	int64_t get_available_point_id() const;

	void add_point(int64_t p_id, const Vector2 &p_pos, real_t p_weight_scale = 1);
	Vector2 get_point_position(int64_t p_id) const;
	void set_point_position(int64_t p_id, const Vector2 &p_pos);
	real_t get_point_weight_scale(int64_t p_id) const;
	void set_point_weight_scale(int64_t p_id, real_t p_weight_scale);
	void remove_point(int64_t p_id);
	bool has_point(int64_t p_id) const;
	Vector<int64_t> get_point_connections(int64_t p_id);
	Vector<int64_t> get_point_ids();

	void set_point_disabled(int64_t p_id, bool p_disabled = true);
	bool is_point_disabled(int64_t p_id) const;

	void set_neighbor_filter_enabled(bool p_enabled);
	bool is_neighbor_filter_enabled() const;

	void connect_points(int64_t p_id, int64_t p_with_id, bool p_bidirectional = true);
	void disconnect_points(int64_t p_id, int64_t p_with_id, bool p_bidirectional = true);
	bool are_points_connected(int64_t p_id, int64_t p_with_id, bool p_bidirectional = true) const;

	int64_t get_point_count() const;
	int64_t get_point_capacity() const;
	void reserve_space(int64_t p_num_nodes);
	void clear();

	int64_t get_closest_point(const Vector2 &p_point, bool p_include_disabled = false) const;
	Vector2 get_closest_position_in_segment(const Vector2 &p_point) const;

	Vector<Vector2> get_point_path(int64_t p_from_id, int64_t p_to_id, bool p_allow_partial_path = false);
	Vector<int64_t> get_id_path(int64_t p_from_id, int64_t p_to_id, bool p_allow_partial_path = false);

	AStar2D() {}
	~AStar2D() override {}
};
