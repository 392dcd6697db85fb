#include "scene/resources/gradient.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"

#include <cmath>

namespace {

// Oklab from linear sRGB and back (Björn Ottosson's published matrices).
Color linear_to_oklab(const Color &p_c) {
	const float l = 0.4122214708f * p_c.r + 0.5363325363f * p_c.g + 0.0514459929f * p_c.b;
	const float m = 0.2119034982f * p_c.r + 0.6806995451f * p_c.g + 0.1073969566f * p_c.b;
	const float s = 0.0883024619f * p_c.r + 0.2817188376f * p_c.g + 0.6299787005f * p_c.b;
	const float l_ = std::cbrt(l);
	const float m_ = std::cbrt(m);
	const float s_ = std::cbrt(s);
	return Color(
			0.2104542553f * l_ + 0.7936177850f * m_ - 0.0040720468f * s_,
			1.9779984951f * l_ - 2.4285922050f * m_ + 0.4505937099f * s_,
			0.0259040371f * l_ + 0.7827717662f * m_ - 0.8086757660f * s_,
			p_c.a);
}

Color oklab_to_linear(const Color &p_lab) {
	const float l_ = p_lab.r + 0.3963377774f * p_lab.g + 0.2158037573f * p_lab.b;
	const float m_ = p_lab.r - 0.1055613458f * p_lab.g - 0.0638541728f * p_lab.b;
	const float s_ = p_lab.r - 0.0894841775f * p_lab.g - 1.2914855480f * p_lab.b;
	const float l = l_ * l_ * l_;
	const float m = m_ * m_ * m_;
	const float s = s_ * s_ * s_;
	return Color(
			+4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s,
			-1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s,
			-0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s,
			p_lab.a);
}

float catmull_rom(float p0, float p1, float p2, float p3, float w) {
	return 0.5f * ((2.0f * p1 + (p2 - p0) * w) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * w * w + (3.0f * p1 - p0 - 3.0f * p2 + p3) * w * w * w);
}

} // namespace

Gradient::Gradient() {
	points.resize(2);
	points[0].color = Color(0, 0, 0, 1);
	points[0].offset = 0;
	points[1].color = Color(1, 1, 1, 1);
	points[1].offset = 1;
}

void Gradient::_update_sorting() {
	if (!is_sorted) {
		points.sort();
		is_sorted = true;
	}
}

Color Gradient::transform_color_space(const Color &p_color) const {
	switch (interpolation_color_space) {
		case GRADIENT_COLOR_SPACE_LINEAR_SRGB:
			return p_color.srgb_to_linear();
		case GRADIENT_COLOR_SPACE_OKLAB:
			return linear_to_oklab(p_color.srgb_to_linear());
		default:
			return p_color;
	}
}

Color Gradient::inv_transform_color_space(const Color &p_color) const {
	switch (interpolation_color_space) {
		case GRADIENT_COLOR_SPACE_LINEAR_SRGB:
			return p_color.linear_to_srgb();
		case GRADIENT_COLOR_SPACE_OKLAB:
			return oklab_to_linear(p_color).linear_to_srgb();
		default:
			return p_color;
	}
}

void Gradient::add_point(float p_offset, const Color &p_color) {
	Point p;
	p.offset = p_offset;
	p.color = p_color;
	is_sorted = false;
	points.push_back(p);
	emit_changed();
}

void Gradient::remove_point(int p_index) {
	ERR_FAIL_INDEX(p_index, (int)points.size());
	ERR_FAIL_COND(points.size() <= 1);
	points.remove_at(p_index);
	emit_changed();
}

void Gradient::set_offset(int p_index, float p_offset) {
	_update_sorting();
	ERR_FAIL_INDEX(p_index, (int)points.size());
	points[p_index].offset = p_offset;
	is_sorted = false;
	emit_changed();
}

float Gradient::get_offset(int p_index) {
	_update_sorting();
	ERR_FAIL_INDEX_V(p_index, (int)points.size(), 0.0);
	return points[p_index].offset;
}

void Gradient::reverse() {
	for (uint32_t i = 0; i < points.size(); i++) {
		points[i].offset = (float)(1.0 - (double)points[i].offset);
	}
	is_sorted = false;
	_update_sorting();
	emit_changed();
}

void Gradient::set_color(int p_index, const Color &p_color) {
	_update_sorting();
	ERR_FAIL_INDEX(p_index, (int)points.size());
	points[p_index].color = p_color;
	emit_changed();
}

Color Gradient::get_color(int p_index) {
	_update_sorting();
	ERR_FAIL_INDEX_V(p_index, (int)points.size(), Color());
	return points[p_index].color;
}

Color Gradient::get_color_at_offset(float p_offset) {
	if (points.is_empty()) {
		return Color(0, 0, 0, 1);
	}
	_update_sorting();

	const int count = points.size();
	int low = 0;
	int high = count - 1;
	int middle = 0;
	while (low <= high) {
		middle = (low + high) / 2;
		const Point &p = points[middle];
		if (p.offset > p_offset) {
			high = middle - 1;
		} else if (p.offset < p_offset) {
			low = middle + 1;
		} else {
			return p.color;
		}
	}
	if (points[middle].offset > p_offset) {
		middle--;
	}
	const int first = middle;
	const int second = middle + 1;
	if (second >= count) {
		return points[count - 1].color;
	}
	if (first < 0) {
		return points[0].color;
	}
	const Point &a = points[first];
	const Point &b = points[second];
	const float weight = (p_offset - a.offset) / (b.offset - a.offset);

	switch (interpolation_mode) {
		case GRADIENT_INTERPOLATE_CONSTANT:
			return a.color;
		case GRADIENT_INTERPOLATE_CUBIC: {
			const int i0 = first > 0 ? first - 1 : first;
			const int i3 = second < count - 1 ? second + 1 : second;
			const Color c0 = transform_color_space(points[i0].color);
			const Color c1 = transform_color_space(a.color);
			const Color c2 = transform_color_space(b.color);
			const Color c3 = transform_color_space(points[i3].color);
			Color r;
			r.r = catmull_rom(c0.r, c1.r, c2.r, c3.r, weight);
			r.g = catmull_rom(c0.g, c1.g, c2.g, c3.g, weight);
			r.b = catmull_rom(c0.b, c1.b, c2.b, c3.b, weight);
			r.a = catmull_rom(c0.a, c1.a, c2.a, c3.a, weight);
			return inv_transform_color_space(r);
		}
		default:
			return inv_transform_color_space(transform_color_space(a.color).lerp(transform_color_space(b.color), weight));
	}
}

void Gradient::set_offsets(const Vector<float> &p_offsets) {
	points.resize(p_offsets.size());
	for (uint32_t i = 0; i < points.size(); i++) {
		points[i].offset = p_offsets[i];
	}
	is_sorted = false;
	emit_changed();
}

Vector<float> Gradient::get_offsets() const {
	Vector<float> r;
	r.resize(points.size());
	for (uint32_t i = 0; i < points.size(); i++) {
		r.write[i] = points[i].offset;
	}
	return r;
}

void Gradient::set_colors(const Vector<Color> &p_colors) {
	if ((uint32_t)p_colors.size() > points.size()) {
		is_sorted = false;
	}
	points.resize(p_colors.size());
	for (uint32_t i = 0; i < points.size(); i++) {
		points[i].color = p_colors[i];
	}
	emit_changed();
}

Vector<Color> Gradient::get_colors() const {
	Vector<Color> r;
	r.resize(points.size());
	for (uint32_t i = 0; i < points.size(); i++) {
		r.write[i] = points[i].color;
	}
	return r;
}

void Gradient::set_interpolation_mode(InterpolationMode p_mode) {
	ERR_FAIL_INDEX_MSG((int)p_mode, GRADIENT_INTERPOLATE_CUBIC + 1, vformat("Gradient interpolation mode %d is out of range.", (int)p_mode));
	if (p_mode == interpolation_mode) {
		return;
	}
	interpolation_mode = p_mode;
	emit_changed();
	notify_property_list_changed();
}

void Gradient::set_interpolation_color_space(ColorSpace p_space) {
	ERR_FAIL_INDEX_MSG((int)p_space, GRADIENT_COLOR_SPACE_OKLAB + 1, vformat("Gradient interpolation color space %d is out of range.", (int)p_space));
	if (p_space == interpolation_color_space) {
		return;
	}
	interpolation_color_space = p_space;
	emit_changed();
}

void Gradient::_validate_property(PropertyInfo &p_property) const {
	if (!Engine::get_singleton() || !Engine::get_singleton()->is_editor_hint()) {
		return;
	}
	if (p_property.name == "interpolation_color_space" && interpolation_mode == GRADIENT_INTERPOLATE_CONSTANT) {
		p_property.usage = PROPERTY_USAGE_NO_EDITOR;
	}
}

void Gradient::_bind_methods() {
	ClassDB::bind_method(D_METHOD("add_point", "offset", "color"), &Gradient::add_point);
	ClassDB::bind_method(D_METHOD("remove_point", "point"), &Gradient::remove_point);
	ClassDB::bind_method(D_METHOD("set_offset", "point", "offset"), &Gradient::set_offset);
	ClassDB::bind_method(D_METHOD("get_offset", "point"), &Gradient::get_offset);
	ClassDB::bind_method(D_METHOD("reverse"), &Gradient::reverse);
	ClassDB::bind_method(D_METHOD("set_color", "point", "color"), &Gradient::set_color);
	ClassDB::bind_method(D_METHOD("get_color", "point"), &Gradient::get_color);
	ClassDB::bind_method(D_METHOD("sample", "offset"), &Gradient::get_color_at_offset);
	ClassDB::bind_method(D_METHOD("get_point_count"), &Gradient::get_point_count);
	ClassDB::bind_method(D_METHOD("set_offsets", "offsets"), &Gradient::set_offsets);
	ClassDB::bind_method(D_METHOD("get_offsets"), &Gradient::get_offsets);
	ClassDB::bind_method(D_METHOD("set_colors", "colors"), &Gradient::set_colors);
	ClassDB::bind_method(D_METHOD("get_colors"), &Gradient::get_colors);
	ClassDB::bind_method(D_METHOD("set_interpolation_mode", "interpolation_mode"), &Gradient::set_interpolation_mode);
	ClassDB::bind_method(D_METHOD("get_interpolation_mode"), &Gradient::get_interpolation_mode);
	ClassDB::bind_method(D_METHOD("set_interpolation_color_space", "interpolation_color_space"), &Gradient::set_interpolation_color_space);
	ClassDB::bind_method(D_METHOD("get_interpolation_color_space"), &Gradient::get_interpolation_color_space);

	ADD_GROUP("Interpolation", "interpolation_");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "interpolation_mode", PROPERTY_HINT_ENUM, "Linear,Constant,Cubic"), "set_interpolation_mode", "get_interpolation_mode");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "interpolation_color_space", PROPERTY_HINT_ENUM, "sRGB,Linear sRGB,Oklab"), "set_interpolation_color_space", "get_interpolation_color_space");

	ADD_GROUP("Raw Data", "");
	ADD_PROPERTY(PropertyInfo(Variant::PACKED_FLOAT32_ARRAY, "offsets"), "set_offsets", "get_offsets");
	ADD_PROPERTY(PropertyInfo(Variant::PACKED_COLOR_ARRAY, "colors"), "set_colors", "get_colors");

	BIND_ENUM_CONSTANT(GRADIENT_INTERPOLATE_LINEAR);
	BIND_ENUM_CONSTANT(GRADIENT_INTERPOLATE_CONSTANT);
	BIND_ENUM_CONSTANT(GRADIENT_INTERPOLATE_CUBIC);
	BIND_ENUM_CONSTANT(GRADIENT_COLOR_SPACE_SRGB);
	BIND_ENUM_CONSTANT(GRADIENT_COLOR_SPACE_LINEAR_SRGB);
	BIND_ENUM_CONSTANT(GRADIENT_COLOR_SPACE_OKLAB);
}
