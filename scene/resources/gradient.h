#pragma once

#include "core/io/resource.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant.h"

// Maps an offset to a colour through colour points sampled with constant,
// linear or cubic interpolation in one of three colour spaces.
class Gradient : public Resource {
	GDCLASS(Gradient, Resource);

public:
	enum InterpolationMode : int {
		GRADIENT_INTERPOLATE_LINEAR,
		GRADIENT_INTERPOLATE_CONSTANT,
		GRADIENT_INTERPOLATE_CUBIC,
	};
	enum ColorSpace : int {
		GRADIENT_COLOR_SPACE_SRGB,
		GRADIENT_COLOR_SPACE_LINEAR_SRGB,
		GRADIENT_COLOR_SPACE_OKLAB,
	};

	struct Point {
		float offset = 0.0;
		Color color;
		bool operator<(const Point &p_other) const { return offset < p_other.offset; }
	};

private:
	LocalVector<Point> points;
	bool is_sorted = true;
	InterpolationMode interpolation_mode = GRADIENT_INTERPOLATE_LINEAR;
	ColorSpace interpolation_color_space = GRADIENT_COLOR_SPACE_SRGB;

protected:
	static void _bind_methods();
	void _validate_property(PropertyInfo &p_property) const;

public:
	Gradient();

	void _update_sorting();
	Color transform_color_space(const Color &p_color) const;
	Color inv_transform_color_space(const Color &p_color) const;

	void add_point(float p_offset, const Color &p_color);
	void remove_point(int p_index);
	void set_offset(int p_index, float p_offset);
	float get_offset(int p_index);
	void reverse();
	void set_color(int p_index, const Color &p_color);
	Color get_color(int p_index);
	Color get_color_at_offset(float p_offset);
	int get_point_count() const { return points.size(); }

	void set_offsets(const Vector<float> &p_offsets);
	Vector<float> get_offsets() const;
	void set_colors(const Vector<Color> &p_colors);
	Vector<Color> get_colors() const;

	void set_interpolation_mode(InterpolationMode p_mode);
	InterpolationMode get_interpolation_mode() const { return interpolation_mode; }
	void set_interpolation_color_space(ColorSpace p_space);
	ColorSpace get_interpolation_color_space() const { return interpolation_color_space; }

	String get_save_class() const override { return "Gradient"; }
};

VARIANT_ENUM_CAST(Gradient::InterpolationMode);
VARIANT_ENUM_CAST(Gradient::ColorSpace);
