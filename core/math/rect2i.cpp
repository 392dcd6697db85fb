#include "core/math/rect2i.h"

#include "core/math/rect2.h"
#include "core/string/ustring.h"
#include "core/templates/hashfuncs.h"

Rect2i Rect2i::grow_side(Side p_side, int p_amount) const {
	return grow_individual((SIDE_LEFT == p_side) ? p_amount : 0,
			(SIDE_TOP == p_side) ? p_amount : 0,
			(SIDE_RIGHT == p_side) ? p_amount : 0,
			(SIDE_BOTTOM == p_side) ? p_amount : 0);
}

Rect2i Rect2i::grow_side_bind(uint32_t p_side, int p_amount) const {
	return grow_side(Side(p_side), p_amount);
}

Rect2i Rect2i::expand(const Vector2i &p_vector) const {
	Rect2i r = *this;
	r.expand_to(p_vector);
	return r;
}

uint32_t Rect2i::hash() const {
	uint32_t h = hash_murmur3_one_32((uint32_t)position.x);
	h = hash_murmur3_one_32((uint32_t)position.y, h);
	h = hash_murmur3_one_32((uint32_t)size.x, h);
	h = hash_murmur3_one_32((uint32_t)size.y, h);
	return hash_fmix32(h);
}

Rect2i::operator String() const {
	return "[P: " + String(position) + ", S: " + String(size) + "]";
}

Rect2i::operator Rect2() const {
	return Rect2(Vector2(position), Vector2(size));
}
