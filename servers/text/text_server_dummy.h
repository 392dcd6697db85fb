#pragma once

#include "core/os/thread_safe.h"
#include "servers/text/text_server_extension.h"

// A text server that shapes and draws nothing, for running without text.
class TextServerDummy : public TextServerExtension {
	GDCLASS(TextServerDummy, TextServerExtension);
	_THREAD_SAFE_CLASS_

public:
	String get_name() const override { return "Dummy"; }
	bool has_feature(Feature p_feature) const override { return false; }
	int64_t get_features() const override { return 0; }

	void free_rid(const RID &p_rid) override {}
	bool has(const RID &p_rid) override { return false; }

	RID create_font() override { return RID(); }

	void font_set_fixed_size(const RID &p_font_rid, int64_t p_fixed_size) override {}
	int64_t font_get_fixed_size(const RID &p_font_rid) const override { return 0; }
	void font_set_fixed_size_scale_mode(const RID &p_font_rid, FixedSizeScaleMode p_fixed_size_scale_mode) override {}
	FixedSizeScaleMode font_get_fixed_size_scale_mode(const RID &p_font_rid) const override { return FIXED_SIZE_SCALE_DISABLE; }

	TypedArray<Vector2i> font_get_size_cache_list(const RID &p_font_rid) const override { return TypedArray<Vector2i>(); }
	void font_clear_size_cache(const RID &p_font_rid) override {}
	void font_remove_size_cache(const RID &p_font_rid, const Vector2i &p_size) override {}
	TypedArray<Dictionary> font_get_size_cache_info(const RID &p_font_rid) const override { return TypedArray<Dictionary>(); }

	void font_set_ascent(const RID &p_font_rid, int64_t p_size, double p_ascent) override {}
	double font_get_ascent(const RID &p_font_rid, int64_t p_size) const override { return 0; }
	void font_set_descent(const RID &p_font_rid, int64_t p_size, double p_descent) override {}
	double font_get_descent(const RID &p_font_rid, int64_t p_size) const override { return 0; }
	void font_set_underline_position(const RID &p_font_rid, int64_t p_size, double p_underline_position) override {}
	double font_get_underline_position(const RID &p_font_rid, int64_t p_size) const override { return 0; }
	void font_set_underline_thickness(const RID &p_font_rid, int64_t p_size, double p_underline_thickness) override {}
	double font_get_underline_thickness(const RID &p_font_rid, int64_t p_size) const override { return 0; }
	void font_set_scale(const RID &p_font_rid, int64_t p_size, double p_scale) override {}
	double font_get_scale(const RID &p_font_rid, int64_t p_size) const override { return 0; }

	int64_t font_get_texture_count(const RID &p_font_rid, const Vector2i &p_size) const override { return 0; }
	void font_clear_textures(const RID &p_font_rid, const Vector2i &p_size) override {}
	void font_remove_texture(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) override {}
	void font_set_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index, const Ref<Image> &p_image) override {}
	Ref<Image> font_get_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const override { return Ref<Image>(); }

	PackedInt32Array font_get_glyph_list(const RID &p_font_rid, const Vector2i &p_size) const override { return PackedInt32Array(); }
	void font_clear_glyphs(const RID &p_font_rid, const Vector2i &p_size) override {}
	void font_remove_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) override {}

	Vector2 font_get_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph) const override { return Vector2(); }
	void font_set_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph, const Vector2 &p_advance) override {}
	Vector2 font_get_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override { return Vector2(); }
	void font_set_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_offset) override {}
	Vector2 font_get_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override { return Vector2(); }
	void font_set_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_gl_size) override {}
	Rect2 font_get_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override { return Rect2(); }
	void font_set_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Rect2 &p_uv_rect) override {}
	int64_t font_get_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override { return 0; }
	void font_set_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, int64_t p_texture_idx) override {}
	RID font_get_glyph_texture_rid(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override { return RID(); }
	Vector2 font_get_glyph_texture_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override { return Vector2(); }

	int64_t font_get_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_char, int64_t p_variation_selector) const override { return 0; }
	int64_t font_get_char_from_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_glyph_index) const override { return 0; }
	bool font_has_char(const RID &p_font_rid, int64_t p_char) const override { return false; }
	String font_get_supported_chars(const RID &p_font_rid) const override { return String(); }
	PackedInt32Array font_get_supported_glyphs(const RID &p_font_rid) const override { return PackedInt32Array(); }

	void font_draw_glyph(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const override {}
	void font_draw_glyph_outline(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, int64_t p_outline_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const override {}

	RID create_shaped_text(Direction p_direction, Orientation p_orientation) override { return RID(); }
	void shaped_text_clear(const RID &p_rid) override {}
	RID shaped_text_duplicate(const RID &p_rid) override { return RID(); }

	bool shaped_text_add_string(const RID &p_shaped, const String &p_text, const TypedArray<RID> &p_fonts, int64_t p_size, const Dictionary &p_opentype_features, const String &p_language, const Variant &p_meta) override { return false; }
	bool shaped_text_add_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, int64_t p_length, double p_baseline) override { return false; }
	bool shaped_text_resize_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, double p_baseline) override { return false; }
	bool shaped_text_has_object(const RID &p_shaped, const Variant &p_key) const override { return false; }

	int64_t shaped_get_span_count(const RID &p_shaped) const override { return 0; }
	Variant shaped_get_span_meta(const RID &p_shaped, int64_t p_index) const override { return Variant(); }
	Variant shaped_get_span_embedded_object(const RID &p_shaped, int64_t p_index) const override { return Variant(); }
	void shaped_set_span_update_font(const RID &p_shaped, int64_t p_index, const TypedArray<RID> &p_fonts, int64_t p_size, const Dictionary &p_opentype_features) override {}

	RID shaped_text_substr(const RID &p_shaped, int64_t p_start, int64_t p_length) const override { return RID(); }
	RID shaped_text_get_parent(const RID &p_shaped) const override { return RID(); }

	bool shaped_text_shape(const RID &p_shaped) override { return false; }
	bool shaped_text_is_ready(const RID &p_shaped) const override { return false; }

	const Glyph *shaped_text_get_glyphs(const RID &p_shaped) const override { return nullptr; }
	const Glyph *shaped_text_sort_logical(const RID &p_shaped) override { return nullptr; }
	int64_t shaped_text_get_glyph_count(const RID &p_shaped) const override { return 0; }

	Vector2i shaped_text_get_range(const RID &p_shaped) const override { return Vector2i(); }

	int64_t shaped_text_get_trim_pos(const RID &p_shaped) const override { return -1; }
	int64_t shaped_text_get_ellipsis_pos(const RID &p_shaped) const override { return -1; }
	const Glyph *shaped_text_get_ellipsis_glyphs(const RID &p_shaped) const override { return nullptr; }
	int64_t shaped_text_get_ellipsis_glyph_count(const RID &p_shaped) const override { return -1; }

	Array shaped_text_get_objects(const RID &p_shaped) const override { return Array(); }
	Rect2 shaped_text_get_object_rect(const RID &p_shaped, const Variant &p_key) const override { return Rect2(); }
	Vector2i shaped_text_get_object_range(const RID &p_shaped, const Variant &p_key) const override { return Vector2i(); }
	int64_t shaped_text_get_object_glyph(const RID &p_shaped, const Variant &p_key) const override { return -1; }

	Vector2 shaped_text_get_size(const RID &p_shaped) const override { return Vector2(); }
	double shaped_text_get_ascent(const RID &p_shaped) const override { return 0; }
	double shaped_text_get_descent(const RID &p_shaped) const override { return 0; }
	double shaped_text_get_width(const RID &p_shaped) const override { return 0; }
	double shaped_text_get_underline_position(const RID &p_shaped) const override { return 0; }
	double shaped_text_get_underline_thickness(const RID &p_shaped) const override { return 0; }
};
