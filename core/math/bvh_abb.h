#pragma once

#include "core/typedefs.h"

#include <cmath>

// Box of the BVH tree: the minimum corner and the negated maximum corner.
// Keeping the maximum negated lets merges and overlap tests compare in one
// direction on every component.
template <typename BOUNDS, typename POINT>
struct BVH_ABB {
	static constexpr int AXES = POINT::AXIS_COUNT;
	static constexpr real_t MAX_EXTENT = 3.40282347e+38f; // Largest finite float.

	struct Segment {
		POINT from_point;
		POINT to_point;
	};

	POINT min;
	POINT neg_max;

	POINT calculate_size() const { return -neg_max - min; }
	POINT calculate_centre() const { return min + (calculate_size() * (real_t)0.5); }
	POINT get_max() const { return -neg_max; }

	void from(const BOUNDS &p_bounds) {
		min = p_bounds.position;
		neg_max = -(p_bounds.position + p_bounds.size);
	}

	void to(BOUNDS &r_bounds) const {
		r_bounds.position = min;
		r_bounds.size = calculate_size();
	}

	// The empty box: any merge replaces it.
	void set_to_max_opposite_extents() {
		for (int i = 0; i < AXES; i++) {
			min[i] = MAX_EXTENT;
			neg_max[i] = MAX_EXTENT;
		}
	}

	void merge(const BVH_ABB &p_o) {
		for (int i = 0; i < AXES; i++) {
			if (p_o.min[i] < min[i]) {
				min[i] = p_o.min[i];
			}
			if (p_o.neg_max[i] < neg_max[i]) {
				neg_max[i] = p_o.neg_max[i];
			}
		}
	}

	// Widens by p_change on every side.
	void grow(const POINT &p_change) {
		min = min - p_change;
		neg_max = neg_max - p_change;
	}

	// A negative amount shrinks.
	void expand(real_t p_change) {
		POINT change;
		for (int i = 0; i < AXES; i++) {
			change[i] = p_change;
		}
		grow(change);
	}

	// Manhattan distance between the doubled centres.
	real_t get_proximity_to(const BVH_ABB &p_o) const {
		const POINT d = (min - neg_max) - (p_o.min - p_o.neg_max);
		real_t proximity = 0;
		for (int i = 0; i < AXES; i++) {
			proximity += std::fabs(d[i]);
		}
		return proximity;
	}

	// 0 when a is strictly nearer than b, else 1.
	int select_by_proximity(const BVH_ABB &p_a, const BVH_ABB &p_b) const {
		return (get_proximity_to(p_a) < get_proximity_to(p_b) ? 0 : 1);
	}

	// Touching the boundary counts as within.
	bool is_other_within(const BVH_ABB &p_o) const {
		for (int i = 0; i < AXES; i++) {
			if (p_o.neg_max[i] < neg_max[i]) {
				return false;
			}
			if (p_o.min[i] < min[i]) {
				return false;
			}
		}
		return true;
	}

	// Inclusive: touching boxes intersect.
	bool intersects(const BVH_ABB &p_o) const {
		for (int i = 0; i < AXES; i++) {
			if (p_o.min[i] > -neg_max[i]) {
				return false;
			}
			if (min[i] > -p_o.neg_max[i]) {
				return false;
			}
		}
		return true;
	}

	// Called on the swizzled query box (min = query maximum, neg_max = negated
	// query minimum): the inclusive overlap test with no negation per item.
	bool intersects_swizzled(const BVH_ABB &p_o) const {
		for (int i = 0; i < AXES; i++) {
			if (min[i] < p_o.min[i]) {
				return false;
			}
			if (neg_max[i] < p_o.neg_max[i]) {
				return false;
			}
		}
		return true;
	}

	// The swizzled form of this box, for intersects_swizzled.
	BVH_ABB swizzled() const {
		BVH_ABB s;
		s.min = -neg_max;
		s.neg_max = -min;
		return s;
	}

	// Points on the boundary are inside.
	bool intersects_point(const POINT &p_point) const {
		for (int i = 0; i < AXES; i++) {
			if (p_point[i] > -neg_max[i]) {
				return false;
			}
			if (p_point[i] < min[i]) {
				return false;
			}
		}
		return true;
	}

	bool intersects_segment(const Segment &p_s) const {
		BOUNDS bb;
		to(bb);
		return bb.intersects_segment(p_s.from_point, p_s.to_point, nullptr, nullptr);
	}

	bool operator==(const BVH_ABB &p_o) const { return min == p_o.min && neg_max == p_o.neg_max; }
	bool operator!=(const BVH_ABB &p_o) const { return !(*this == p_o); }
};
