#pragma once

// A 2D texture made from an Image held in memory. The pixels live in the
// rendering server; the resource keeps the size, format and mipmap flag, and
// a copy of the last image given, which is what get_image returns (a
// renderer need not give back what it was updated with).

#include "core/math/vector2i.h"
#include "scene/resources/texture.h"

class BitMap;

class ImageTexture : public Texture2D {
	GDCLASS(ImageTexture, Texture2D);

	mutable RID texture;
	Image::Format format = Image::FORMAT_L8;
	bool mipmaps = false;
	int w = 0;
	int h = 0;
	Ref<Image> image;
	mutable Ref<BitMap> alpha_bitmap;
	bool holds_image = false;

protected:
	static void _bind_methods();

public:
	String get_base_extension() const override { return "tex"; }
	void reload_from_file() override;

	static Ref<ImageTexture> create_from_image(const Ref<Image> &p_image);
	void set_image(const Ref<Image> &p_image);
	void update(const Ref<Image> &p_image);

	Image::Format get_format() const;
	Ref<Image> get_image() const override;

	int get_width() const override;
	int get_height() const override;
	RID get_rid() const override;
	bool has_alpha() const override;
	bool is_pixel_opaque(int p_x, int p_y) const override;

	void draw(RID p_canvas_item, const Point2 &p_pos, const Color &p_modulate = Color(1, 1, 1), bool p_transpose = false) const override;
	void draw_rect(RID p_canvas_item, const Rect2 &p_rect, bool p_tile = false, const Color &p_modulate = Color(1, 1, 1), bool p_transpose = false) const override;
	void draw_rect_region(RID p_canvas_item, const Rect2 &p_rect, const Rect2 &p_src_rect, const Color &p_modulate = Color(1, 1, 1), bool p_transpose = false, bool p_clip_uv = true) const override;

	void set_size_override(const Size2i &p_size);
	void set_path(const String &p_path, bool p_take_over = false) override;

	ImageTexture();
	~ImageTexture() override;
};
