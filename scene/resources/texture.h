#pragma once

// Texture interfaces: a texture resource is a handle to a rendering-server
// texture plus the facts callers ask for without going to the server.
// Concrete textures override the queries.

#include "core/io/image.h"
#include "core/io/resource.h"
#include "core/math/vector2.h"

class Texture : public Resource {
	GDCLASS(Texture, Resource);

public:
	Texture() {}
};

class Texture2D : public Texture {
	GDCLASS(Texture2D, Texture);

public:
	virtual int get_width() const { return 0; }
	virtual int get_height() const { return 0; }
	virtual Size2 get_size() const { return Size2(get_width(), get_height()); }
	virtual bool is_pixel_opaque(int p_x, int p_y) const { return true; }
	virtual bool has_alpha() const { return true; }
	// The pixels as an image; null when the texture has none.
	virtual Ref<Image> get_image() const { return Ref<Image>(); }

	virtual String get_save_class() const override { return "Texture2D"; }

	Texture2D() {}
};
