#pragma once

#include "core/error/error_macros.h"
#include "core/math/vector2i.h"

class String;
struct Rect2;

// Integer axis-aligned rectangle; same edge rules as Rect2 (half-open point
// test, inclusive enclosure, touching edges do not intersect).
struct [[nodiscard]] Rect2i {
	Point2i position;
	Size2i size;

	const Point2i &get_position() const { return position; }
	void set_position(const Point2i &p_position) { position = p_position; }
	const Size2i &get_size() const { return size; }
	void set_size(const Size2i &p_size) { size = p_size; }

	// 32-bit product, wrapping on overflow.
	int get_area() const { return (int)((uint32_t)size.width * (uint32_t)size.height); }

	// Integer division truncates toward zero.
	_FORCE_INLINE_ Vector2i get_center() const { return position + (size / 2); }

	inline bool intersects(const Rect2i &p_rect) const {
		if (unlikely(size.x < 0 || size.y < 0 || p_rect.size.x < 0 || p_rect.size.y < 0)) {
			ERR_PRINT("Rect2i size is negative, this is not supported. Use Rect2i.abs() to get a Rect2i with a positive size.");
		}
		const Point2i end = get_end();
		const Point2i other_end = p_rect.get_end();
		if (position.x >= other_end.x) {
			return false;
		}
		if (end.x <= p_rect.position.x) {
			return false;
		}
		if (position.y >= other_end.y) {
			return false;
		}
		if (end.y <= p_rect.position.y) {
			return false;
		}
		return true;
	}

	inline bool encloses(const Rect2i &p_rect) const {
		if (unlikely(size.x < 0 || size.y < 0 || p_rect.size.x < 0 || p_rect.size.y < 0)) {
			ERR_PRINT("Rect2i size is negative, this is not supported. Use Rect2i.abs() to get a Rect2i with a positive size.");
		}
		const Point2i end = get_end();
		const Point2i other_end = p_rect.get_end();
		return (p_rect.position.x >= position.x) && (p_rect.position.y >= position.y) &&
				(other_end.x <= end.x) && (other_end.y <= end.y);
	}

	_FORCE_INLINE_ bool has_area() const {
		return size.x > 0 && size.y > 0;
	}

	// An empty rectangle when the two do not intersect.
	inline Rect2i intersection(const Rect2i &p_rect) const {
		Rect2i new_rect = p_rect;

		if (!intersects(new_rect)) {
			return Rect2i();
		}

		new_rect.position = p_rect.position.max(position);

		Point2i p_rect_end = p_rect.position + p_rect.size;
		Point2i end = position + size;

		new_rect.size = p_rect_end.min(end) - new_rect.position;

		return new_rect;
	}

	inline Rect2i merge(const Rect2i &p_rect) const {
		if (unlikely(size.x < 0 || size.y < 0 || p_rect.size.x < 0 || p_rect.size.y < 0)) {
			ERR_PRINT("Rect2i size is negative, this is not supported. Use Rect2i.abs() to get a Rect2i with a positive size.");
		}
		Rect2i new_rect;

		new_rect.position = p_rect.position.min(position);
		new_rect.size = (p_rect.position + p_rect.size).max(position + size);
		new_rect.size = new_rect.size - new_rect.position;

		return new_rect;
	}

	bool has_point(const Point2i &p_point) const {
		if (unlikely(size.x < 0 || size.y < 0)) {
			ERR_PRINT("Rect2i size is negative, this is not supported. Use Rect2i.abs() to get a Rect2i with a positive size.");
		}
		if (p_point.x < position.x) {
			return false;
		}
		if (p_point.y < position.y) {
			return false;
		}
		const Point2i end = get_end();
		if (p_point.x >= end.x) {
			return false;
		}
		if (p_point.y >= end.y) {
			return false;
		}
		return true;
	}

	bool operator==(const Rect2i &p_rect) const { return position == p_rect.position && size == p_rect.size; }
	bool operator!=(const Rect2i &p_rect) const { return position != p_rect.position || size != p_rect.size; }

	Rect2i grow(int p_amount) const {
		return grow_individual(p_amount, p_amount, p_amount, p_amount);
	}

	Rect2i grow_side(Side p_side, int p_amount) const;
	Rect2i grow_side_bind(uint32_t p_side, int p_amount) const;

	inline Rect2i grow_individual(int p_left, int p_top, int p_right, int p_bottom) const {
		Rect2i g = *this;
		g.position -= Vector2i(p_left, p_top);
		g.size += Vector2i(Math::add_int32(p_left, p_right), Math::add_int32(p_top, p_bottom));
		return g;
	}

	Rect2i expand(const Vector2i &p_vector) const;

	// A point on the end edge changes nothing and stays outside has_point().
	inline void expand_to(const Point2i &p_vector) {
		if (unlikely(size.x < 0 || size.y < 0)) {
			ERR_PRINT("Rect2i size is negative, this is not supported. Use Rect2i.abs() to get a Rect2i with a positive size.");
		}
		Point2i begin = position;
		Point2i end = position + size;

		if (p_vector.x < begin.x) {
			begin.x = p_vector.x;
		}
		if (p_vector.y < begin.y) {
			begin.y = p_vector.y;
		}

		if (p_vector.x > end.x) {
			end.x = p_vector.x;
		}
		if (p_vector.y > end.y) {
			end.y = p_vector.y;
		}

		position = begin;
		size = end - begin;
	}

	_FORCE_INLINE_ Rect2i abs() const {
		return Rect2i(position + size.mini(0), size.abs());
	}

	_FORCE_INLINE_ void set_end(const Vector2i &p_end) {
		size = p_end - position;
	}

	_FORCE_INLINE_ Vector2i get_end() const {
		return position + size;
	}

	uint32_t hash() const;

	operator String() const;
	operator Rect2() const;

	constexpr Rect2i() = default;
	constexpr Rect2i(int p_x, int p_y, int p_width, int p_height) :
			position(Point2i(p_x, p_y)),
			size(Size2i(p_width, p_height)) {}
	constexpr Rect2i(const Point2i &p_pos, const Size2i &p_size) :
			position(p_pos),
			size(p_size) {}
};

template <>
struct is_zero_constructible<Rect2i> : std::true_type {};
