#pragma once

// Texture interfaces: a texture resource is a handle to a rendering-server
// texture plus the facts callers ask for without going to the server.
// Concrete textures override the queries; scripts and extensions supply the
// underscore counterparts.

#include "core/io/image.h"
#include "core/io/resource.h"
#include "core/math/color.h"
#include "core/math/rect2.h"
#include "core/math/vector2.h"
#include "core/variant/typed_array.h"

class Texture : public Resource {
	GDCLASS(Texture, Resource);

public:
	Texture() {}
};

class Texture2D : public Texture {
	GDCLASS(Texture2D, Texture);

protected:
	static void _bind_methods();

	GDVIRTUAL0RC_REQUIRED(int, _get_width)
	GDVIRTUAL0RC_REQUIRED(int, _get_height)
	GDVIRTUAL2RC(bool, _is_pixel_opaque, int, int)
	GDVIRTUAL0RC(bool, _has_alpha)
	GDVIRTUAL4C(_draw, RID, Point2, Color, bool)
	GDVIRTUAL5C(_draw_rect, RID, Rect2, bool, Color, bool)
	GDVIRTUAL6C(_draw_rect_region, RID, Rect2, Rect2, Color, bool, bool)

public:
	virtual int get_width() const;
	virtual int get_height() const;
	virtual Size2 get_size() const;
	virtual bool is_pixel_opaque(int p_x, int p_y) const;
	virtual bool has_alpha() const;
	virtual RID get_scaled_rid() const;

	virtual void draw(RID p_canvas_item, const Point2 &p_pos, const Color &p_modulate = Color(1, 1, 1), bool p_transpose = false) const;
	virtual void draw_rect(RID p_canvas_item, const Rect2 &p_rect, bool p_tile = false, const Color &p_modulate = Color(1, 1, 1), bool p_transpose = false) const;
	virtual void draw_rect_region(RID p_canvas_item, const Rect2 &p_rect, const Rect2 &p_src_rect, const Color &p_modulate = Color(1, 1, 1), bool p_transpose = false, bool p_clip_uv = true) const;
	virtual bool get_rect_region(const Rect2 &p_rect, const Rect2 &p_src_rect, Rect2 &r_rect, Rect2 &r_src_rect) const;

	// The pixels as an image; null when the texture has none.
	virtual Ref<Image> get_image() const { return Ref<Image>(); }
	virtual Ref<Resource> create_placeholder() const;

	virtual String get_save_class() const override { return "Texture2D"; }

	Texture2D() {}
};

class TextureLayered : public Texture {
	GDCLASS(TextureLayered, Texture);

public:
	enum LayeredType : int {
		LAYERED_TYPE_2D_ARRAY,
		LAYERED_TYPE_CUBEMAP,
		LAYERED_TYPE_CUBEMAP_ARRAY,
	};

protected:
	static void _bind_methods();

	GDVIRTUAL0RC_REQUIRED(Image::Format, _get_format)
	GDVIRTUAL0RC_REQUIRED(uint32_t, _get_layered_type)
	GDVIRTUAL0RC_REQUIRED(int, _get_width)
	GDVIRTUAL0RC_REQUIRED(int, _get_height)
	GDVIRTUAL0RC_REQUIRED(int, _get_layers)
	GDVIRTUAL0RC_REQUIRED(bool, _has_mipmaps)
	GDVIRTUAL1RC_REQUIRED(Ref<Image>, _get_layer_data, int)

public:
	virtual Image::Format get_format() const;
	virtual LayeredType get_layered_type() const;
	virtual int get_width() const;
	virtual int get_height() const;
	virtual int get_layers() const;
	virtual bool has_mipmaps() const;
	virtual Ref<Image> get_layer_data(int p_layer) const;

	TextureLayered() {}
};

VARIANT_ENUM_CAST(TextureLayered::LayeredType)

class Texture3D : public Texture {
	GDCLASS(Texture3D, Texture);

	TypedArray<Image> _get_datai() const;

protected:
	static void _bind_methods();

	GDVIRTUAL0RC_REQUIRED(Image::Format, _get_format)
	GDVIRTUAL0RC_REQUIRED(int, _get_width)
	GDVIRTUAL0RC_REQUIRED(int, _get_height)
	GDVIRTUAL0RC_REQUIRED(int, _get_depth)
	GDVIRTUAL0RC_REQUIRED(bool, _has_mipmaps)
	GDVIRTUAL0RC_REQUIRED(TypedArray<Image>, _get_data)

public:
	virtual Image::Format get_format() const;
	virtual int get_width() const;
	virtual int get_height() const;
	virtual int get_depth() const;
	virtual bool has_mipmaps() const;
	virtual Vector<Ref<Image>> get_data() const;
	virtual Ref<Resource> create_placeholder() const;

	Texture3D() {}
};
