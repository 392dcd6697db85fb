#pragma once

#include "core/io/resource.h"
#include "core/variant/variant.h"

// An ordered list of colours, as the colour picker saves and loads it.
class ColorPalette : public Resource {
	GDCLASS(ColorPalette, Resource);

	PackedColorArray colors;

protected:
	static void _bind_methods();

public:
	void set_colors(const PackedColorArray &p_colors) { colors = p_colors; }
	PackedColorArray get_colors() const { return colors; }
};
