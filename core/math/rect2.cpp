#include "core/math/rect2.h"

#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/string/ustring.h"
#include "core/templates/hashfuncs.h"

bool Rect2::is_equal_approx(const Rect2 &p_rect) const {
	return position.is_equal_approx(p_rect.position) && size.is_equal_approx(p_rect.size);
}

bool Rect2::is_same(const Rect2 &p_rect) const {
	return position.is_same(p_rect.position) && size.is_same(p_rect.size);
}

bool Rect2::is_finite() const {
	return position.is_finite() && size.is_finite();
}

// Slab test over the closed box; the normal is that of the entry side, or
// zero when the segment starts inside.
bool Rect2::intersects_segment(const Point2 &p_from, const Point2 &p_to, Point2 *r_pos, Point2 *r_normal) const {
	if (unlikely(size.x < 0 || size.y < 0)) {
		ERR_PRINT("Rect2 size is negative, this is not supported. Use Rect2.abs() to get a Rect2 with a positive size.");
	}

	real_t min = 0, max = 1;
	int axis = 0;
	real_t sign = 0;

	for (int i = 0; i < 2; i++) {
		real_t seg_from = p_from[i];
		real_t seg_to = p_to[i];
		real_t box_begin = position[i];
		real_t box_end = box_begin + size[i];
		real_t cmin, cmax;
		real_t csign;

		if (seg_from < seg_to) {
			if (seg_from > box_end || seg_to < box_begin) {
				return false;
			}
			real_t length = seg_to - seg_from;
			cmin = (seg_from < box_begin) ? ((box_begin - seg_from) / length) : 0;
			cmax = (seg_to > box_end) ? ((box_end - seg_from) / length) : 1;
			csign = -1.0;
		} else {
			// Also a segment that does not move on this axis; the divisions
			// below only happen when it does.
			if (seg_to > box_end || seg_from < box_begin) {
				return false;
			}
			real_t length = seg_to - seg_from;
			cmin = (seg_from > box_end) ? (box_end - seg_from) / length : 0;
			cmax = (seg_to < box_begin) ? (box_begin - seg_from) / length : 1;
			csign = 1.0;
		}

		if (cmin > min) {
			min = cmin;
			axis = i;
			sign = csign;
		}
		if (cmax < max) {
			max = cmax;
		}
		if (max < min) {
			return false;
		}
	}

	Vector2 rel = p_to - p_from;

	if (r_normal) {
		Vector2 normal;
		normal[axis] = sign;
		*r_normal = normal;
	}

	if (r_pos) {
		*r_pos = p_from + rel * min;
	}

	return true;
}

// Separating axes: this rectangle's own axes first, then the two columns of
// the transform. Touching edges do not intersect.
bool Rect2::intersects_transformed(const Transform2D &p_xform, const Rect2 &p_rect) const {
	if (unlikely(size.x < 0 || size.y < 0 || p_rect.size.x < 0 || p_rect.size.y < 0)) {
		ERR_PRINT("Rect2 size is negative, this is not supported. Use Rect2.abs() to get a Rect2 with a positive size.");
	}

	const Vector2 xf_points[4] = {
		p_xform.xform(p_rect.position),
		p_xform.xform(Vector2(p_rect.position.x + p_rect.size.x, p_rect.position.y)),
		p_xform.xform(Vector2(p_rect.position.x, p_rect.position.y + p_rect.size.y)),
		p_xform.xform(Vector2(p_rect.position.x + p_rect.size.x, p_rect.position.y + p_rect.size.y)),
	};

	real_t low_limit;

	// Bounds of this rectangle.

	low_limit = position.y;
	if (xf_points[0].y <= low_limit && xf_points[1].y <= low_limit && xf_points[2].y <= low_limit && xf_points[3].y <= low_limit) {
		return false;
	}

	real_t high_limit = position.y + size.y;
	if (xf_points[0].y >= high_limit && xf_points[1].y >= high_limit && xf_points[2].y >= high_limit && xf_points[3].y >= high_limit) {
		return false;
	}

	low_limit = position.x;
	if (xf_points[0].x <= low_limit && xf_points[1].x <= low_limit && xf_points[2].x <= low_limit && xf_points[3].x <= low_limit) {
		return false;
	}

	high_limit = position.x + size.x;
	if (xf_points[0].x >= high_limit && xf_points[1].x >= high_limit && xf_points[2].x >= high_limit && xf_points[3].x >= high_limit) {
		return false;
	}

	// Axes of the transformed rectangle.

	const Vector2 xf_points2[4] = {
		position,
		Vector2(position.x + size.x, position.y),
		Vector2(position.x, position.y + size.y),
		Vector2(position.x + size.x, position.y + size.y),
	};

	for (int c = 0; c < 2; c++) {
		const Vector2 &axis = p_xform.columns[c];

		real_t maxa = axis.dot(xf_points2[0]);
		real_t mina = maxa;
		for (int i = 1; i < 4; i++) {
			real_t dp = axis.dot(xf_points2[i]);
			maxa = MAX(dp, maxa);
			mina = MIN(dp, mina);
		}

		real_t maxb = axis.dot(xf_points[0]);
		real_t minb = maxb;
		for (int i = 1; i < 4; i++) {
			real_t dp = axis.dot(xf_points[i]);
			maxb = MAX(dp, maxb);
			minb = MIN(dp, minb);
		}

		if (mina > maxb) {
			return false;
		}
		if (minb > maxa) {
			return false;
		}
	}

	return true;
}

Rect2 Rect2::grow_side_bind(uint32_t p_side, real_t p_amount) const {
	return grow_side(Side(p_side), p_amount);
}

uint32_t Rect2::hash() const {
	uint32_t h = hash_murmur3_one_real(position.x);
	h = hash_murmur3_one_real(position.y, h);
	h = hash_murmur3_one_real(size.x, h);
	h = hash_murmur3_one_real(size.y, h);
	return hash_fmix32(h);
}

Rect2::operator String() const {
	return "[P: " + String(position) + ", S: " + String(size) + "]";
}

Rect2::operator Rect2i() const {
	return Rect2i(Vector2i(position), Vector2i(size));
}
