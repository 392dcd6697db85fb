#pragma once

// A two-dimensional array of bits, one per pixel; textures build one from an
// image's alpha to answer opacity questions.

#include "core/io/image.h"
#include "core/io/resource.h"
#include "core/math/vector2i.h"
#include "core/variant/dictionary.h"

class BitMap : public Resource {
	GDCLASS(BitMap, Resource);

	Vector<uint8_t> bitmask;
	int width = 0;
	int height = 0;

protected:
	void _set_data(const Dictionary &p_d);
	Dictionary _get_data() const;
	static void _bind_methods();

public:
	void create(const Size2i &p_size);
	void create_from_image_alpha(const Ref<Image> &p_image, float p_threshold = 0.1);

	void set_bitv(const Point2i &p_pos, bool p_value);
	void set_bit(int p_x, int p_y, bool p_value);
	bool get_bitv(const Point2i &p_pos) const;
	bool get_bit(int p_x, int p_y) const;
	int get_true_bit_count() const;
	Size2i get_size() const { return Size2i(width, height); }

	BitMap() {}
};
