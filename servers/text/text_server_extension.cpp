#include "servers/text/text_server_extension.h"

void TextServerExtension::_bind_methods() {
	GDVIRTUAL_BIND(_has_feature, "feature");
	GDVIRTUAL_BIND(_get_name);
	GDVIRTUAL_BIND(_get_features);
	GDVIRTUAL_BIND(_free_rid, "rid");
	GDVIRTUAL_BIND(_has, "rid");
	GDVIRTUAL_BIND(_load_support_data, "filename");
	GDVIRTUAL_BIND(_get_support_data_filename);
	GDVIRTUAL_BIND(_get_support_data_info);
	GDVIRTUAL_BIND(_save_support_data, "filename");
	GDVIRTUAL_BIND(_get_support_data);
	GDVIRTUAL_BIND(_is_locale_using_support_data, "locale");
	GDVIRTUAL_BIND(_is_locale_right_to_left, "locale");
	GDVIRTUAL_BIND(_name_to_tag, "name");
	GDVIRTUAL_BIND(_tag_to_name, "tag");
	GDVIRTUAL_BIND(_create_font);
	GDVIRTUAL_BIND(_create_font_linked_variation, "font_rid");
	GDVIRTUAL_BIND(_font_set_data, "font_rid", "data");
	GDVIRTUAL_BIND(_font_set_data_ptr, "font_rid", "data_ptr", "data_size");
	GDVIRTUAL_BIND(_font_set_face_index, "font_rid", "face_index");
	GDVIRTUAL_BIND(_font_get_face_index, "font_rid");
	GDVIRTUAL_BIND(_font_get_face_count, "font_rid");
	GDVIRTUAL_BIND(_font_set_style, "font_rid", "style");
	GDVIRTUAL_BIND(_font_get_style, "font_rid");
	GDVIRTUAL_BIND(_font_set_name, "font_rid", "name");
	GDVIRTUAL_BIND(_font_get_name, "font_rid");
	GDVIRTUAL_BIND(_font_get_ot_name_strings, "font_rid");
	GDVIRTUAL_BIND(_font_set_style_name, "font_rid", "name_style");
	GDVIRTUAL_BIND(_font_get_style_name, "font_rid");
	GDVIRTUAL_BIND(_font_set_weight, "font_rid", "weight");
	GDVIRTUAL_BIND(_font_get_weight, "font_rid");
	GDVIRTUAL_BIND(_font_set_stretch, "font_rid", "stretch");
	GDVIRTUAL_BIND(_font_get_stretch, "font_rid");
	GDVIRTUAL_BIND(_font_set_antialiasing, "font_rid", "antialiasing");
	GDVIRTUAL_BIND(_font_get_antialiasing, "font_rid");
	GDVIRTUAL_BIND(_font_set_disable_embedded_bitmaps, "font_rid", "disable_embedded_bitmaps");
	GDVIRTUAL_BIND(_font_get_disable_embedded_bitmaps, "font_rid");
	GDVIRTUAL_BIND(_font_set_generate_mipmaps, "font_rid", "generate_mipmaps");
	GDVIRTUAL_BIND(_font_get_generate_mipmaps, "font_rid");
	GDVIRTUAL_BIND(_font_set_multichannel_signed_distance_field, "font_rid", "msdf");
	GDVIRTUAL_BIND(_font_is_multichannel_signed_distance_field, "font_rid");
	GDVIRTUAL_BIND(_font_set_msdf_pixel_range, "font_rid", "msdf_pixel_range");
	GDVIRTUAL_BIND(_font_get_msdf_pixel_range, "font_rid");
	GDVIRTUAL_BIND(_font_set_msdf_size, "font_rid", "msdf_size");
	GDVIRTUAL_BIND(_font_get_msdf_size, "font_rid");
	GDVIRTUAL_BIND(_font_set_fixed_size, "font_rid", "fixed_size");
	GDVIRTUAL_BIND(_font_get_fixed_size, "font_rid");
	GDVIRTUAL_BIND(_font_set_fixed_size_scale_mode, "font_rid", "fixed_size_scale_mode");
	GDVIRTUAL_BIND(_font_get_fixed_size_scale_mode, "font_rid");
	GDVIRTUAL_BIND(_font_set_allow_system_fallback, "font_rid", "allow_system_fallback");
	GDVIRTUAL_BIND(_font_is_allow_system_fallback, "font_rid");
	GDVIRTUAL_BIND(_font_clear_system_fallback_cache);
	GDVIRTUAL_BIND(_font_set_force_autohinter, "font_rid", "force_autohinter");
	GDVIRTUAL_BIND(_font_is_force_autohinter, "font_rid");
	GDVIRTUAL_BIND(_font_set_modulate_color_glyphs, "font_rid", "modulate");
	GDVIRTUAL_BIND(_font_is_modulate_color_glyphs, "font_rid");
	GDVIRTUAL_BIND(_font_set_hinting, "font_rid", "hinting");
	GDVIRTUAL_BIND(_font_get_hinting, "font_rid");
	GDVIRTUAL_BIND(_font_set_subpixel_positioning, "font_rid", "subpixel_positioning");
	GDVIRTUAL_BIND(_font_get_subpixel_positioning, "font_rid");
	GDVIRTUAL_BIND(_font_set_keep_rounding_remainders, "font_rid", "keep_rounding_remainders");
	GDVIRTUAL_BIND(_font_get_keep_rounding_remainders, "font_rid");
	GDVIRTUAL_BIND(_font_set_embolden, "font_rid", "strength");
	GDVIRTUAL_BIND(_font_get_embolden, "font_rid");
	GDVIRTUAL_BIND(_font_set_spacing, "font_rid", "spacing", "value");
	GDVIRTUAL_BIND(_font_get_spacing, "font_rid", "spacing");
	GDVIRTUAL_BIND(_font_set_baseline_offset, "font_rid", "baseline_offset");
	GDVIRTUAL_BIND(_font_get_baseline_offset, "font_rid");
	GDVIRTUAL_BIND(_font_set_transform, "font_rid", "transform");
	GDVIRTUAL_BIND(_font_get_transform, "font_rid");
	GDVIRTUAL_BIND(_font_set_variation_coordinates, "font_rid", "variation_coordinates");
	GDVIRTUAL_BIND(_font_get_variation_coordinates, "font_rid");
	GDVIRTUAL_BIND(_font_set_oversampling, "font_rid", "oversampling");
	GDVIRTUAL_BIND(_font_get_oversampling, "font_rid");
	GDVIRTUAL_BIND(_font_get_size_cache_list, "font_rid");
	GDVIRTUAL_BIND(_font_clear_size_cache, "font_rid");
	GDVIRTUAL_BIND(_font_remove_size_cache, "font_rid", "size");
	GDVIRTUAL_BIND(_font_get_size_cache_info, "font_rid");
	GDVIRTUAL_BIND(_font_set_ascent, "font_rid", "size", "ascent");
	GDVIRTUAL_BIND(_font_get_ascent, "font_rid", "size");
	GDVIRTUAL_BIND(_font_set_descent, "font_rid", "size", "descent");
	GDVIRTUAL_BIND(_font_get_descent, "font_rid", "size");
	GDVIRTUAL_BIND(_font_set_underline_position, "font_rid", "size", "underline_position");
	GDVIRTUAL_BIND(_font_get_underline_position, "font_rid", "size");
	GDVIRTUAL_BIND(_font_set_underline_thickness, "font_rid", "size", "underline_thickness");
	GDVIRTUAL_BIND(_font_get_underline_thickness, "font_rid", "size");
	GDVIRTUAL_BIND(_font_set_scale, "font_rid", "size", "scale");
	GDVIRTUAL_BIND(_font_get_scale, "font_rid", "size");
	GDVIRTUAL_BIND(_font_get_texture_count, "font_rid", "size");
	GDVIRTUAL_BIND(_font_clear_textures, "font_rid", "size");
	GDVIRTUAL_BIND(_font_remove_texture, "font_rid", "size", "texture_index");
	GDVIRTUAL_BIND(_font_set_texture_image, "font_rid", "size", "texture_index", "image");
	GDVIRTUAL_BIND(_font_get_texture_image, "font_rid", "size", "texture_index");
	GDVIRTUAL_BIND(_font_set_texture_offsets, "font_rid", "size", "texture_index", "offset");
	GDVIRTUAL_BIND(_font_get_texture_offsets, "font_rid", "size", "texture_index");
	GDVIRTUAL_BIND(_font_get_glyph_list, "font_rid", "size");
	GDVIRTUAL_BIND(_font_clear_glyphs, "font_rid", "size");
	GDVIRTUAL_BIND(_font_remove_glyph, "font_rid", "size", "glyph");
	GDVIRTUAL_BIND(_font_get_glyph_advance, "font_rid", "size", "glyph");
	GDVIRTUAL_BIND(_font_set_glyph_advance, "font_rid", "size", "glyph", "advance");
	GDVIRTUAL_BIND(_font_get_glyph_offset, "font_rid", "size", "glyph");
	GDVIRTUAL_BIND(_font_set_glyph_offset, "font_rid", "size", "glyph", "offset");
	GDVIRTUAL_BIND(_font_get_glyph_size, "font_rid", "size", "glyph");
	GDVIRTUAL_BIND(_font_set_glyph_size, "font_rid", "size", "glyph", "gl_size");
	GDVIRTUAL_BIND(_font_get_glyph_uv_rect, "font_rid", "size", "glyph");
	GDVIRTUAL_BIND(_font_set_glyph_uv_rect, "font_rid", "size", "glyph", "uv_rect");
	GDVIRTUAL_BIND(_font_get_glyph_texture_idx, "font_rid", "size", "glyph");
	GDVIRTUAL_BIND(_font_set_glyph_texture_idx, "font_rid", "size", "glyph", "texture_idx");
	GDVIRTUAL_BIND(_font_get_glyph_texture_rid, "font_rid", "size", "glyph");
	GDVIRTUAL_BIND(_font_get_glyph_texture_size, "font_rid", "size", "glyph");
	GDVIRTUAL_BIND(_font_get_glyph_contours, "font_rid", "size", "index");
	GDVIRTUAL_BIND(_font_get_kerning_list, "font_rid", "size");
	GDVIRTUAL_BIND(_font_clear_kerning_map, "font_rid", "size");
	GDVIRTUAL_BIND(_font_remove_kerning, "font_rid", "size", "glyph_pair");
	GDVIRTUAL_BIND(_font_set_kerning, "font_rid", "size", "glyph_pair", "kerning");
	GDVIRTUAL_BIND(_font_get_kerning, "font_rid", "size", "glyph_pair");
	GDVIRTUAL_BIND(_font_get_glyph_index, "font_rid", "size", "char", "variation_selector");
	GDVIRTUAL_BIND(_font_get_char_from_glyph_index, "font_rid", "size", "glyph_index");
	GDVIRTUAL_BIND(_font_has_char, "font_rid", "char");
	GDVIRTUAL_BIND(_font_get_supported_chars, "font_rid");
	GDVIRTUAL_BIND(_font_get_supported_glyphs, "font_rid");
	GDVIRTUAL_BIND(_font_render_range, "font_rid", "size", "start", "end");
	GDVIRTUAL_BIND(_font_render_glyph, "font_rid", "size", "index");
	GDVIRTUAL_BIND(_font_draw_glyph, "font_rid", "canvas", "size", "pos", "index", "color", "oversampling");
	GDVIRTUAL_BIND(_font_draw_glyph_outline, "font_rid", "canvas", "size", "outline_size", "pos", "index", "color", "oversampling");
	GDVIRTUAL_BIND_COMPAT(_font_draw_glyph_bind_compat_104872, "font_rid", "canvas", "size", "pos", "index", "color");
	GDVIRTUAL_BIND_COMPAT(_font_draw_glyph_outline_bind_compat_104872, "font_rid", "canvas", "size", "outline_size", "pos", "index", "color");
	GDVIRTUAL_BIND(_font_is_language_supported, "font_rid", "language");
	GDVIRTUAL_BIND(_font_set_language_support_override, "font_rid", "language", "supported");
	GDVIRTUAL_BIND(_font_get_language_support_override, "font_rid", "language");
	GDVIRTUAL_BIND(_font_remove_language_support_override, "font_rid", "language");
	GDVIRTUAL_BIND(_font_get_language_support_overrides, "font_rid");
	GDVIRTUAL_BIND(_font_is_script_supported, "font_rid", "script");
	GDVIRTUAL_BIND(_font_set_script_support_override, "font_rid", "script", "supported");
	GDVIRTUAL_BIND(_font_get_script_support_override, "font_rid", "script");
	GDVIRTUAL_BIND(_font_remove_script_support_override, "font_rid", "script");
	GDVIRTUAL_BIND(_font_get_script_support_overrides, "font_rid");
	GDVIRTUAL_BIND(_font_set_opentype_feature_overrides, "font_rid", "overrides");
	GDVIRTUAL_BIND(_font_get_opentype_feature_overrides, "font_rid");
	GDVIRTUAL_BIND(_font_supported_feature_list, "font_rid");
	GDVIRTUAL_BIND(_font_supported_variation_list, "font_rid");
	GDVIRTUAL_BIND(_font_get_global_oversampling);
	GDVIRTUAL_BIND(_font_set_global_oversampling, "oversampling");
	GDVIRTUAL_BIND(_reference_oversampling_level, "oversampling");
	GDVIRTUAL_BIND(_unreference_oversampling_level, "oversampling");
	GDVIRTUAL_BIND(_get_hex_code_box_size, "size", "index");
	GDVIRTUAL_BIND(_draw_hex_code_box, "canvas", "size", "pos", "index", "color");
	GDVIRTUAL_BIND(_create_shaped_text, "direction", "orientation");
	GDVIRTUAL_BIND(_shaped_text_clear, "shaped");
	GDVIRTUAL_BIND(_shaped_text_duplicate, "shaped");
	GDVIRTUAL_BIND(_shaped_text_set_direction, "shaped", "direction");
	GDVIRTUAL_BIND(_shaped_text_get_direction, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_inferred_direction, "shaped");
	GDVIRTUAL_BIND(_shaped_text_set_bidi_override, "shaped", "override");
	GDVIRTUAL_BIND(_shaped_text_set_custom_punctuation, "shaped", "punct");
	GDVIRTUAL_BIND(_shaped_text_get_custom_punctuation, "shaped");
	GDVIRTUAL_BIND(_shaped_text_set_custom_ellipsis, "shaped", "char");
	GDVIRTUAL_BIND(_shaped_text_get_custom_ellipsis, "shaped");
	GDVIRTUAL_BIND(_shaped_text_set_orientation, "shaped", "orientation");
	GDVIRTUAL_BIND(_shaped_text_get_orientation, "shaped");
	GDVIRTUAL_BIND(_shaped_text_set_preserve_invalid, "shaped", "enabled");
	GDVIRTUAL_BIND(_shaped_text_get_preserve_invalid, "shaped");
	GDVIRTUAL_BIND(_shaped_text_set_preserve_control, "shaped", "enabled");
	GDVIRTUAL_BIND(_shaped_text_get_preserve_control, "shaped");
	GDVIRTUAL_BIND(_shaped_text_set_spacing, "shaped", "spacing", "value");
	GDVIRTUAL_BIND(_shaped_text_get_spacing, "shaped", "spacing");
	GDVIRTUAL_BIND(_shaped_text_add_string, "shaped", "text", "fonts", "size", "opentype_features", "language", "meta");
	GDVIRTUAL_BIND(_shaped_text_add_object, "shaped", "key", "size", "inline_align", "length", "baseline");
	GDVIRTUAL_BIND(_shaped_text_resize_object, "shaped", "key", "size", "inline_align", "baseline");
	GDVIRTUAL_BIND(_shaped_text_has_object, "shaped", "key");
	GDVIRTUAL_BIND(_shaped_get_text, "shaped");
	GDVIRTUAL_BIND(_shaped_get_span_count, "shaped");
	GDVIRTUAL_BIND(_shaped_get_span_meta, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_span_embedded_object, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_span_text, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_span_object, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_set_span_update_font, "shaped", "index", "fonts", "size", "opentype_features");
	GDVIRTUAL_BIND(_shaped_get_run_count, "shaped");
	GDVIRTUAL_BIND(_shaped_get_run_text, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_run_range, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_run_font_rid, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_run_font_size, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_run_language, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_run_direction, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_get_run_object, "shaped", "index");
	GDVIRTUAL_BIND(_shaped_text_substr, "shaped", "start", "length");
	GDVIRTUAL_BIND(_shaped_text_get_parent, "shaped");
	GDVIRTUAL_BIND(_shaped_text_fit_to_width, "shaped", "width", "justification_flags");
	GDVIRTUAL_BIND(_shaped_text_tab_align, "shaped", "tab_stops");
	GDVIRTUAL_BIND(_shaped_text_shape, "shaped");
	GDVIRTUAL_BIND(_shaped_text_update_breaks, "shaped");
	GDVIRTUAL_BIND(_shaped_text_update_justification_ops, "shaped");
	GDVIRTUAL_BIND(_shaped_text_is_ready, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_glyphs, "shaped");
	GDVIRTUAL_BIND(_shaped_text_sort_logical, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_glyph_count, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_range, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_line_breaks_adv, "shaped", "width", "start", "once", "break_flags");
	GDVIRTUAL_BIND(_shaped_text_get_line_breaks, "shaped", "width", "start", "break_flags");
	GDVIRTUAL_BIND(_shaped_text_get_word_breaks, "shaped", "grapheme_flags", "skip_grapheme_flags");
	GDVIRTUAL_BIND(_shaped_text_get_trim_pos, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_ellipsis_pos, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_ellipsis_glyph_count, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_ellipsis_glyphs, "shaped");
	GDVIRTUAL_BIND(_shaped_text_overrun_trim_to_width, "shaped", "width", "trim_flags");
	GDVIRTUAL_BIND(_shaped_text_get_objects, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_object_rect, "shaped", "key");
	GDVIRTUAL_BIND(_shaped_text_get_object_range, "shaped", "key");
	GDVIRTUAL_BIND(_shaped_text_get_object_glyph, "shaped", "key");
	GDVIRTUAL_BIND(_shaped_text_get_size, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_ascent, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_descent, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_width, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_underline_position, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_underline_thickness, "shaped");
	GDVIRTUAL_BIND(_shaped_text_get_dominant_direction_in_range, "shaped", "start", "end");
	GDVIRTUAL_BIND(_shaped_text_get_carets, "shaped", "position", "caret");
	GDVIRTUAL_BIND(_shaped_text_get_selection, "shaped", "start", "end");
	GDVIRTUAL_BIND(_shaped_text_hit_test_grapheme, "shaped", "coord");
	GDVIRTUAL_BIND(_shaped_text_hit_test_position, "shaped", "coord");
	GDVIRTUAL_BIND(_shaped_text_draw, "shaped", "canvas", "pos", "clip_l", "clip_r", "color", "oversampling");
	GDVIRTUAL_BIND(_shaped_text_draw_outline, "shaped", "canvas", "pos", "clip_l", "clip_r", "outline_size", "color", "oversampling");
	GDVIRTUAL_BIND_COMPAT(_shaped_text_draw_bind_compat_104872, "shaped", "canvas", "pos", "clip_l", "clip_r", "color");
	GDVIRTUAL_BIND_COMPAT(_shaped_text_draw_outline_bind_compat_104872, "shaped", "canvas", "pos", "clip_l", "clip_r", "outline_size", "color");
	GDVIRTUAL_BIND(_shaped_text_get_grapheme_bounds, "shaped", "pos");
	GDVIRTUAL_BIND(_shaped_text_next_grapheme_pos, "shaped", "pos");
	GDVIRTUAL_BIND(_shaped_text_prev_grapheme_pos, "shaped", "pos");
	GDVIRTUAL_BIND(_shaped_text_get_character_breaks, "shaped");
	GDVIRTUAL_BIND(_shaped_text_next_character_pos, "shaped", "pos");
	GDVIRTUAL_BIND(_shaped_text_prev_character_pos, "shaped", "pos");
	GDVIRTUAL_BIND(_shaped_text_closest_character_pos, "shaped", "pos");
	GDVIRTUAL_BIND(_format_number, "number", "language");
	GDVIRTUAL_BIND(_parse_number, "number", "language");
	GDVIRTUAL_BIND(_percent_sign, "language");
	GDVIRTUAL_BIND(_strip_diacritics, "string");
	GDVIRTUAL_BIND(_is_valid_identifier, "string");
	GDVIRTUAL_BIND(_is_valid_letter, "unicode");
	GDVIRTUAL_BIND(_string_get_word_breaks, "string", "language", "chars_per_line");
	GDVIRTUAL_BIND(_string_get_character_breaks, "string", "language");
	GDVIRTUAL_BIND(_is_confusable, "string", "dict");
	GDVIRTUAL_BIND(_spoof_check, "string");
	GDVIRTUAL_BIND(_string_to_upper, "string", "language");
	GDVIRTUAL_BIND(_string_to_lower, "string", "language");
	GDVIRTUAL_BIND(_string_to_title, "string", "language");
	GDVIRTUAL_BIND(_parse_structured_text, "parser_type", "args", "text");
	GDVIRTUAL_BIND(_cleanup);
}

/*************************************************************************/
/* Operations with their own forwarding rules.                           */
/*************************************************************************/

void TextServerExtension::font_set_data_ptr(const RID &p_font_rid, const uint8_t *p_data_ptr, int64_t p_data_size) {
	GDVIRTUAL_CALL(_font_set_data_ptr, p_font_rid, p_data_ptr, p_data_size);
}

void TextServerExtension::font_draw_glyph(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const {
	if (GDVIRTUAL_CALL(_font_draw_glyph, p_font_rid, p_canvas, p_size, p_pos, p_index, p_color, p_oversampling)) {
		return;
	}
	GDVIRTUAL_CALL(_font_draw_glyph_bind_compat_104872, p_font_rid, p_canvas, p_size, p_pos, p_index, p_color);
}

void TextServerExtension::font_draw_glyph_outline(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, int64_t p_outline_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const {
	if (GDVIRTUAL_CALL(_font_draw_glyph_outline, p_font_rid, p_canvas, p_size, p_outline_size, p_pos, p_index, p_color, p_oversampling)) {
		return;
	}
	GDVIRTUAL_CALL(_font_draw_glyph_outline_bind_compat_104872, p_font_rid, p_canvas, p_size, p_outline_size, p_pos, p_index, p_color);
}

void TextServerExtension::shaped_text_draw(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, const Color &p_color, float p_oversampling) const {
	if (GDVIRTUAL_CALL(_shaped_text_draw, p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_color, p_oversampling)) {
		return;
	}
	if (GDVIRTUAL_CALL(_shaped_text_draw_bind_compat_104872, p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_color)) {
		return;
	}
	TextServer::shaped_text_draw(p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_color, p_oversampling);
}

void TextServerExtension::shaped_text_draw_outline(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, int64_t p_outline_size, const Color &p_color, float p_oversampling) const {
	if (GDVIRTUAL_CALL(_shaped_text_draw_outline, p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_outline_size, p_color, p_oversampling)) {
		return;
	}
	if (GDVIRTUAL_CALL(_shaped_text_draw_outline_bind_compat_104872, p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_outline_size, p_color)) {
		return;
	}
	TextServer::shaped_text_draw_outline(p_shaped, p_canvas, p_pos, p_clip_l, p_clip_r, p_outline_size, p_color, p_oversampling);
}

// The global factor is fixed; its hooks are registered but never consulted.
double TextServerExtension::font_get_global_oversampling() const {
	return 1.0;
}

void TextServerExtension::font_set_global_oversampling(double p_oversampling) {
}

const Glyph *TextServerExtension::shaped_text_get_glyphs(const RID &p_shaped) const {
	VLExtensionConstPtr<const Glyph> ret;
	GDVIRTUAL_CALL(_shaped_text_get_glyphs, p_shaped, ret);
	return ret;
}

const Glyph *TextServerExtension::shaped_text_sort_logical(const RID &p_shaped) {
	VLExtensionConstPtr<const Glyph> ret;
	GDVIRTUAL_CALL(_shaped_text_sort_logical, p_shaped, ret);
	return ret;
}

const Glyph *TextServerExtension::shaped_text_get_ellipsis_glyphs(const RID &p_shaped) const {
	VLExtensionConstPtr<const Glyph> ret;
	GDVIRTUAL_CALL(_shaped_text_get_ellipsis_glyphs, p_shaped, ret);
	return ret;
}

CaretInfo TextServerExtension::shaped_text_get_carets(const RID &p_shaped, int64_t p_position) const {
	CaretInfo caret;
	if (GDVIRTUAL_CALL(_shaped_text_get_carets, p_shaped, p_position, &caret)) {
		return caret;
	}
	return TextServer::shaped_text_get_carets(p_shaped, p_position);
}

TypedArray<Vector3i> TextServerExtension::parse_structured_text(StructuredTextParser p_parser_type, const Array &p_args, const String &p_text) const {
	TypedArray<Vector3i> ret;
	if (GDVIRTUAL_CALL(_parse_structured_text, p_parser_type, p_args, p_text, ret)) {
		return ret;
	}
	return TextServer::parse_structured_text(p_parser_type, p_args, p_text);
}

TextServerExtension::TextServerExtension() {
}

TextServerExtension::~TextServerExtension() {
}
