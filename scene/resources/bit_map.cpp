#include "scene/resources/bit_map.h"

#include "core/object/class_db.h"

#include <cstring>

void BitMap::create(const Size2i &p_size) {
	ERR_FAIL_COND(p_size.width < 1);
	ERR_FAIL_COND(p_size.height < 1);
	ERR_FAIL_COND(int64_t(p_size.width) * int64_t(p_size.height) > INT32_MAX);
	Error err = bitmask.resize(int((int64_t(p_size.width) * p_size.height + 7) / 8));
	ERR_FAIL_COND(err != OK);
	width = p_size.width;
	height = p_size.height;
	memset(bitmask.ptrw(), 0, bitmask.size());
}

void BitMap::create_from_image_alpha(const Ref<Image> &p_image, float p_threshold) {
	ERR_FAIL_COND(p_image.is_null() || p_image->is_empty());
	Ref<Image> img = p_image->duplicate();
	img->convert(Image::FORMAT_LA8);
	ERR_FAIL_COND(img->get_format() != Image::FORMAT_LA8);

	create(Size2i(img->get_width(), img->get_height()));
	if (width != img->get_width() || height != img->get_height()) {
		return;
	}
	const uint8_t *r = img->ptr();
	uint8_t *w = bitmask.ptrw();
	for (int i = 0; i < width * height; i++) {
		if (r[i * 2 + 1] / 255.0 > p_threshold) {
			w[i >> 3] |= uint8_t(1 << (i & 7));
		}
	}
}

void BitMap::set_bitv(const Point2i &p_pos, bool p_value) {
	set_bit(p_pos.x, p_pos.y, p_value);
}

void BitMap::set_bit(int p_x, int p_y, bool p_value) {
	ERR_FAIL_INDEX(p_x, width);
	ERR_FAIL_INDEX(p_y, height);
	int ofs = p_x + p_y * width;
	uint8_t mask = uint8_t(1 << (ofs & 7));
	if (p_value) {
		bitmask.write[ofs >> 3] |= mask;
	} else {
		bitmask.write[ofs >> 3] &= uint8_t(~mask);
	}
}

bool BitMap::get_bitv(const Point2i &p_pos) const {
	return get_bit(p_pos.x, p_pos.y);
}

bool BitMap::get_bit(int p_x, int p_y) const {
	ERR_FAIL_INDEX_V(p_x, width, false);
	ERR_FAIL_INDEX_V(p_y, height, false);
	int ofs = p_x + p_y * width;
	return (bitmask[ofs >> 3] >> (ofs & 7)) & 1;
}

int BitMap::get_true_bit_count() const {
	int count = 0;
	for (int i = 0; i < bitmask.size(); i++) {
		uint8_t b = bitmask[i];
		while (b) {
			count += b & 1;
			b >>= 1;
		}
	}
	return count;
}

void BitMap::_set_data(const Dictionary &p_d) {
	ERR_FAIL_COND(!p_d.has("size"));
	ERR_FAIL_COND(!p_d.has("data"));
	Size2i size = p_d["size"];
	Vector<uint8_t> data = p_d["data"];
	ERR_FAIL_COND(size.width < 0 || size.height < 0);
	ERR_FAIL_COND(int64_t(size.width) * size.height > INT32_MAX);
	ERR_FAIL_COND(data.size() != int((int64_t(size.width) * size.height + 7) / 8));
	width = size.width;
	height = size.height;
	bitmask = data;
}

Dictionary BitMap::_get_data() const {
	Dictionary d;
	d["size"] = get_size();
	d["data"] = bitmask;
	return d;
}

void BitMap::_bind_methods() {
	ClassDB::bind_method(D_METHOD("create", "size"), &BitMap::create);
	ClassDB::bind_method(D_METHOD("create_from_image_alpha", "image", "threshold"), &BitMap::create_from_image_alpha, DEFVAL(0.1));
	ClassDB::bind_method(D_METHOD("set_bitv", "position", "bit"), &BitMap::set_bitv);
	ClassDB::bind_method(D_METHOD("set_bit", "x", "y", "bit"), &BitMap::set_bit);
	ClassDB::bind_method(D_METHOD("get_bitv", "position"), &BitMap::get_bitv);
	ClassDB::bind_method(D_METHOD("get_bit", "x", "y"), &BitMap::get_bit);
	ClassDB::bind_method(D_METHOD("get_true_bit_count"), &BitMap::get_true_bit_count);
	ClassDB::bind_method(D_METHOD("get_size"), &BitMap::get_size);
	ClassDB::bind_method(D_METHOD("_set_data", "data"), &BitMap::_set_data);
	ClassDB::bind_method(D_METHOD("_get_data"), &BitMap::_get_data);

	ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL), "_set_data", "_get_data");
}
