#pragma once

#include "core/io/image.h"
#include "core/object/gdvirtual.gen.inc"
#include "servers/text/text_server.h"

// A text server whose every operation calls an overridable hook of the same
// name with a leading underscore, supplied by a script or a native extension.
class TextServerExtension : public TextServer {
	GDCLASS(TextServerExtension, TextServer);

protected:
	static void _bind_methods();

public:
	bool has_feature(Feature p_feature) const override;
	String get_name() const override;
	int64_t get_features() const override;
	void free_rid(const RID &p_rid) override;
	bool has(const RID &p_rid) override;
	bool load_support_data(const String &p_filename) override;
	String get_support_data_filename() const override;
	String get_support_data_info() const override;
	bool save_support_data(const String &p_filename) const override;
	PackedByteArray get_support_data() const override;
	bool is_locale_using_support_data(const String &p_locale) const override;
	bool is_locale_right_to_left(const String &p_locale) const override;
	int64_t name_to_tag(const String &p_name) const override;
	String tag_to_name(int64_t p_tag) const override;
	RID create_font() override;
	RID create_font_linked_variation(const RID &p_font_rid) override;
	void font_set_data(const RID &p_font_rid, const PackedByteArray &p_data) override;
	void font_set_data_ptr(const RID &p_font_rid, const uint8_t *p_data_ptr, int64_t p_data_size) override;
	void font_set_face_index(const RID &p_font_rid, int64_t p_face_index) override;
	int64_t font_get_face_index(const RID &p_font_rid) const override;
	int64_t font_get_face_count(const RID &p_font_rid) const override;
	void font_set_style(const RID &p_font_rid, BitField<FontStyle> p_style) override;
	BitField<FontStyle> font_get_style(const RID &p_font_rid) const override;
	void font_set_name(const RID &p_font_rid, const String &p_name) override;
	String font_get_name(const RID &p_font_rid) const override;
	Dictionary font_get_ot_name_strings(const RID &p_font_rid) const override;
	void font_set_style_name(const RID &p_font_rid, const String &p_name) override;
	String font_get_style_name(const RID &p_font_rid) const override;
	void font_set_weight(const RID &p_font_rid, int64_t p_weight) override;
	int64_t font_get_weight(const RID &p_font_rid) const override;
	void font_set_stretch(const RID &p_font_rid, int64_t p_stretch) override;
	int64_t font_get_stretch(const RID &p_font_rid) const override;
	void font_set_antialiasing(const RID &p_font_rid, FontAntialiasing p_antialiasing) override;
	FontAntialiasing font_get_antialiasing(const RID &p_font_rid) const override;
	void font_set_disable_embedded_bitmaps(const RID &p_font_rid, bool p_disable_embedded_bitmaps) override;
	bool font_get_disable_embedded_bitmaps(const RID &p_font_rid) const override;
	void font_set_generate_mipmaps(const RID &p_font_rid, bool p_generate_mipmaps) override;
	bool font_get_generate_mipmaps(const RID &p_font_rid) const override;
	void font_set_multichannel_signed_distance_field(const RID &p_font_rid, bool p_msdf) override;
	bool font_is_multichannel_signed_distance_field(const RID &p_font_rid) const override;
	void font_set_msdf_pixel_range(const RID &p_font_rid, int64_t p_msdf_pixel_range) override;
	int64_t font_get_msdf_pixel_range(const RID &p_font_rid) const override;
	void font_set_msdf_size(const RID &p_font_rid, int64_t p_msdf_size) override;
	int64_t font_get_msdf_size(const RID &p_font_rid) const override;
	void font_set_fixed_size(const RID &p_font_rid, int64_t p_fixed_size) override;
	int64_t font_get_fixed_size(const RID &p_font_rid) const override;
	void font_set_fixed_size_scale_mode(const RID &p_font_rid, FixedSizeScaleMode p_fixed_size_scale_mode) override;
	FixedSizeScaleMode font_get_fixed_size_scale_mode(const RID &p_font_rid) const override;
	void font_set_allow_system_fallback(const RID &p_font_rid, bool p_allow_system_fallback) override;
	bool font_is_allow_system_fallback(const RID &p_font_rid) const override;
	void font_clear_system_fallback_cache() override;
	void font_set_force_autohinter(const RID &p_font_rid, bool p_force_autohinter) override;
	bool font_is_force_autohinter(const RID &p_font_rid) const override;
	void font_set_modulate_color_glyphs(const RID &p_font_rid, bool p_modulate) override;
	bool font_is_modulate_color_glyphs(const RID &p_font_rid) const override;
	void font_set_hinting(const RID &p_font_rid, Hinting p_hinting) override;
	Hinting font_get_hinting(const RID &p_font_rid) const override;
	void font_set_subpixel_positioning(const RID &p_font_rid, SubpixelPositioning p_subpixel_positioning) override;
	SubpixelPositioning font_get_subpixel_positioning(const RID &p_font_rid) const override;
	void font_set_keep_rounding_remainders(const RID &p_font_rid, bool p_keep_rounding_remainders) override;
	bool font_get_keep_rounding_remainders(const RID &p_font_rid) const override;
	void font_set_embolden(const RID &p_font_rid, double p_strength) override;
	double font_get_embolden(const RID &p_font_rid) const override;
	void font_set_spacing(const RID &p_font_rid, SpacingType p_spacing, int64_t p_value) override;
	int64_t font_get_spacing(const RID &p_font_rid, SpacingType p_spacing) const override;
	void font_set_baseline_offset(const RID &p_font_rid, double p_baseline_offset) override;
	double font_get_baseline_offset(const RID &p_font_rid) const override;
	void font_set_transform(const RID &p_font_rid, const Transform2D &p_transform) override;
	Transform2D font_get_transform(const RID &p_font_rid) const override;
	void font_set_variation_coordinates(const RID &p_font_rid, const Dictionary &p_variation_coordinates) override;
	Dictionary font_get_variation_coordinates(const RID &p_font_rid) const override;
	void font_set_oversampling(const RID &p_font_rid, double p_oversampling) override;
	double font_get_oversampling(const RID &p_font_rid) const override;
	TypedArray<Vector2i> font_get_size_cache_list(const RID &p_font_rid) const override;
	void font_clear_size_cache(const RID &p_font_rid) override;
	void font_remove_size_cache(const RID &p_font_rid, const Vector2i &p_size) override;
	TypedArray<Dictionary> font_get_size_cache_info(const RID &p_font_rid) const override;
	void font_set_ascent(const RID &p_font_rid, int64_t p_size, double p_ascent) override;
	double font_get_ascent(const RID &p_font_rid, int64_t p_size) const override;
	void font_set_descent(const RID &p_font_rid, int64_t p_size, double p_descent) override;
	double font_get_descent(const RID &p_font_rid, int64_t p_size) const override;
	void font_set_underline_position(const RID &p_font_rid, int64_t p_size, double p_underline_position) override;
	double font_get_underline_position(const RID &p_font_rid, int64_t p_size) const override;
	void font_set_underline_thickness(const RID &p_font_rid, int64_t p_size, double p_underline_thickness) override;
	double font_get_underline_thickness(const RID &p_font_rid, int64_t p_size) const override;
	void font_set_scale(const RID &p_font_rid, int64_t p_size, double p_scale) override;
	double font_get_scale(const RID &p_font_rid, int64_t p_size) const override;
	int64_t font_get_texture_count(const RID &p_font_rid, const Vector2i &p_size) const override;
	void font_clear_textures(const RID &p_font_rid, const Vector2i &p_size) override;
	void font_remove_texture(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) override;
	void font_set_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index, const Ref<Image> &p_image) override;
	Ref<Image> font_get_texture_image(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const override;
	void font_set_texture_offsets(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index, const PackedInt32Array &p_offset) override;
	PackedInt32Array font_get_texture_offsets(const RID &p_font_rid, const Vector2i &p_size, int64_t p_texture_index) const override;
	PackedInt32Array font_get_glyph_list(const RID &p_font_rid, const Vector2i &p_size) const override;
	void font_clear_glyphs(const RID &p_font_rid, const Vector2i &p_size) override;
	void font_remove_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) override;
	Vector2 font_get_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph) const override;
	void font_set_glyph_advance(const RID &p_font_rid, int64_t p_size, int64_t p_glyph, const Vector2 &p_advance) override;
	Vector2 font_get_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	void font_set_glyph_offset(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_offset) override;
	Vector2 font_get_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	void font_set_glyph_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Vector2 &p_gl_size) override;
	Rect2 font_get_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	void font_set_glyph_uv_rect(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, const Rect2 &p_uv_rect) override;
	int64_t font_get_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	void font_set_glyph_texture_idx(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph, int64_t p_texture_idx) override;
	RID font_get_glyph_texture_rid(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	Vector2 font_get_glyph_texture_size(const RID &p_font_rid, const Vector2i &p_size, int64_t p_glyph) const override;
	Dictionary font_get_glyph_contours(const RID &p_font, int64_t p_size, int64_t p_index) const override;
	TypedArray<Vector2i> font_get_kerning_list(const RID &p_font_rid, int64_t p_size) const override;
	void font_clear_kerning_map(const RID &p_font_rid, int64_t p_size) override;
	void font_remove_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair) override;
	void font_set_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair, const Vector2 &p_kerning) override;
	Vector2 font_get_kerning(const RID &p_font_rid, int64_t p_size, const Vector2i &p_glyph_pair) const override;
	int64_t font_get_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_char, int64_t p_variation_selector) const override;
	int64_t font_get_char_from_glyph_index(const RID &p_font_rid, int64_t p_size, int64_t p_glyph_index) const override;
	bool font_has_char(const RID &p_font_rid, int64_t p_char) const override;
	String font_get_supported_chars(const RID &p_font_rid) const override;
	PackedInt32Array font_get_supported_glyphs(const RID &p_font_rid) const override;
	void font_render_range(const RID &p_font_rid, const Vector2i &p_size, int64_t p_start, int64_t p_end) override;
	void font_render_glyph(const RID &p_font_rid, const Vector2i &p_size, int64_t p_index) override;
	void font_draw_glyph(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const override;
	void font_draw_glyph_outline(const RID &p_font_rid, const RID &p_canvas, int64_t p_size, int64_t p_outline_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color, float p_oversampling) const override;
	bool font_is_language_supported(const RID &p_font_rid, const String &p_language) const override;
	void font_set_language_support_override(const RID &p_font_rid, const String &p_language, bool p_supported) override;
	bool font_get_language_support_override(const RID &p_font_rid, const String &p_language) override;
	void font_remove_language_support_override(const RID &p_font_rid, const String &p_language) override;
	PackedStringArray font_get_language_support_overrides(const RID &p_font_rid) override;
	bool font_is_script_supported(const RID &p_font_rid, const String &p_script) const override;
	void font_set_script_support_override(const RID &p_font_rid, const String &p_script, bool p_supported) override;
	bool font_get_script_support_override(const RID &p_font_rid, const String &p_script) override;
	void font_remove_script_support_override(const RID &p_font_rid, const String &p_script) override;
	PackedStringArray font_get_script_support_overrides(const RID &p_font_rid) override;
	void font_set_opentype_feature_overrides(const RID &p_font_rid, const Dictionary &p_overrides) override;
	Dictionary font_get_opentype_feature_overrides(const RID &p_font_rid) const override;
	Dictionary font_supported_feature_list(const RID &p_font_rid) const override;
	Dictionary font_supported_variation_list(const RID &p_font_rid) const override;
	double font_get_global_oversampling() const override;
	void font_set_global_oversampling(double p_oversampling) override;
	void reference_oversampling_level(double p_oversampling) override;
	void unreference_oversampling_level(double p_oversampling) override;
	Vector2 get_hex_code_box_size(int64_t p_size, int64_t p_index) const override;
	void draw_hex_code_box(const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color) const override;
	RID create_shaped_text(Direction p_direction, Orientation p_orientation) override;
	void shaped_text_clear(const RID &p_rid) override;
	RID shaped_text_duplicate(const RID &p_rid) override;
	void shaped_text_set_direction(const RID &p_shaped, Direction p_direction) override;
	Direction shaped_text_get_direction(const RID &p_shaped) const override;
	Direction shaped_text_get_inferred_direction(const RID &p_shaped) const override;
	void shaped_text_set_bidi_override(const RID &p_shaped, const Array &p_override) override;
	void shaped_text_set_custom_punctuation(const RID &p_shaped, const String &p_punct) override;
	String shaped_text_get_custom_punctuation(const RID &p_shaped) const override;
	void shaped_text_set_custom_ellipsis(const RID &p_shaped, int64_t p_char) override;
	int64_t shaped_text_get_custom_ellipsis(const RID &p_shaped) const override;
	void shaped_text_set_orientation(const RID &p_shaped, Orientation p_orientation) override;
	Orientation shaped_text_get_orientation(const RID &p_shaped) const override;
	void shaped_text_set_preserve_invalid(const RID &p_shaped, bool p_enabled) override;
	bool shaped_text_get_preserve_invalid(const RID &p_shaped) const override;
	void shaped_text_set_preserve_control(const RID &p_shaped, bool p_enabled) override;
	bool shaped_text_get_preserve_control(const RID &p_shaped) const override;
	void shaped_text_set_spacing(const RID &p_shaped, SpacingType p_spacing, int64_t p_value) override;
	int64_t shaped_text_get_spacing(const RID &p_shaped, SpacingType p_spacing) const override;
	bool shaped_text_add_string(const RID &p_shaped, const String &p_text, const TypedArray<RID> &p_fonts, int64_t p_size, const Dictionary &p_opentype_features, const String &p_language, const Variant &p_meta) override;
	bool shaped_text_add_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, int64_t p_length, double p_baseline) override;
	bool shaped_text_resize_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, double p_baseline) override;
	bool shaped_text_has_object(const RID &p_shaped, const Variant &p_key) const override;
	String shaped_get_text(const RID &p_shaped) const override;
	int64_t shaped_get_span_count(const RID &p_shaped) const override;
	Variant shaped_get_span_meta(const RID &p_shaped, int64_t p_index) const override;
	Variant shaped_get_span_embedded_object(const RID &p_shaped, int64_t p_index) const override;
	String shaped_get_span_text(const RID &p_shaped, int64_t p_index) const override;
	Variant shaped_get_span_object(const RID &p_shaped, int64_t p_index) const override;
	void shaped_set_span_update_font(const RID &p_shaped, int64_t p_index, const TypedArray<RID> &p_fonts, int64_t p_size, const Dictionary &p_opentype_features) override;
	int64_t shaped_get_run_count(const RID &p_shaped) const override;
	String shaped_get_run_text(const RID &p_shaped, int64_t p_index) const override;
	Vector2i shaped_get_run_range(const RID &p_shaped, int64_t p_index) const override;
	RID shaped_get_run_font_rid(const RID &p_shaped, int64_t p_index) const override;
	int32_t shaped_get_run_font_size(const RID &p_shaped, int64_t p_index) const override;
	String shaped_get_run_language(const RID &p_shaped, int64_t p_index) const override;
	Direction shaped_get_run_direction(const RID &p_shaped, int64_t p_index) const override;
	Variant shaped_get_run_object(const RID &p_shaped, int64_t p_index) const override;
	RID shaped_text_substr(const RID &p_shaped, int64_t p_start, int64_t p_length) const override;
	RID shaped_text_get_parent(const RID &p_shaped) const override;
	double shaped_text_fit_to_width(const RID &p_shaped, double p_width, BitField<JustificationFlag> p_justification_flags) override;
	double shaped_text_tab_align(const RID &p_shaped, const PackedFloat32Array &p_tab_stops) override;
	bool shaped_text_shape(const RID &p_shaped) override;
	bool shaped_text_update_breaks(const RID &p_shaped) override;
	bool shaped_text_update_justification_ops(const RID &p_shaped) override;
	bool shaped_text_is_ready(const RID &p_shaped) const override;
	const Glyph * shaped_text_get_glyphs(const RID &p_shaped) const override;
	const Glyph * shaped_text_sort_logical(const RID &p_shaped) override;
	int64_t shaped_text_get_glyph_count(const RID &p_shaped) const override;
	Vector2i shaped_text_get_range(const RID &p_shaped) const override;
	PackedInt32Array shaped_text_get_line_breaks_adv(const RID &p_shaped, const PackedFloat32Array &p_width, int64_t p_start, bool p_once, BitField<LineBreakFlag> p_break_flags) const override;
	PackedInt32Array shaped_text_get_line_breaks(const RID &p_shaped, double p_width, int64_t p_start, BitField<LineBreakFlag> p_break_flags) const override;
	PackedInt32Array shaped_text_get_word_breaks(const RID &p_shaped, BitField<GraphemeFlag> p_grapheme_flags, BitField<GraphemeFlag> p_skip_grapheme_flags) const override;
	int64_t shaped_text_get_trim_pos(const RID &p_shaped) const override;
	int64_t shaped_text_get_ellipsis_pos(const RID &p_shaped) const override;
	const Glyph * shaped_text_get_ellipsis_glyphs(const RID &p_shaped) const override;
	int64_t shaped_text_get_ellipsis_glyph_count(const RID &p_shaped) const override;
	void shaped_text_overrun_trim_to_width(const RID &p_shaped, double p_width, BitField<TextOverrunFlag> p_overrun_trim_flags) override;
	Array shaped_text_get_objects(const RID &p_shaped) const override;
	Rect2 shaped_text_get_object_rect(const RID &p_shaped, const Variant &p_key) const override;
	Vector2i shaped_text_get_object_range(const RID &p_shaped, const Variant &p_key) const override;
	int64_t shaped_text_get_object_glyph(const RID &p_shaped, const Variant &p_key) const override;
	Vector2 shaped_text_get_size(const RID &p_shaped) const override;
	double shaped_text_get_ascent(const RID &p_shaped) const override;
	double shaped_text_get_descent(const RID &p_shaped) const override;
	double shaped_text_get_width(const RID &p_shaped) const override;
	double shaped_text_get_underline_position(const RID &p_shaped) const override;
	double shaped_text_get_underline_thickness(const RID &p_shaped) const override;
	Direction shaped_text_get_dominant_direction_in_range(const RID &p_shaped, int64_t p_start, int64_t p_end) const override;
	CaretInfo shaped_text_get_carets(const RID &p_shaped, int64_t p_position) const override;
	PackedVector2Array shaped_text_get_selection(const RID &p_shaped, int64_t p_start, int64_t p_end) const override;
	int64_t shaped_text_hit_test_grapheme(const RID &p_shaped, double p_coords) const override;
	int64_t shaped_text_hit_test_position(const RID &p_shaped, double p_coords) const override;
	Vector2 shaped_text_get_grapheme_bounds(const RID &p_shaped, int64_t p_pos) const override;
	int64_t shaped_text_next_grapheme_pos(const RID &p_shaped, int64_t p_pos) const override;
	int64_t shaped_text_prev_grapheme_pos(const RID &p_shaped, int64_t p_pos) const override;
	PackedInt32Array shaped_text_get_character_breaks(const RID &p_shaped) const override;
	int64_t shaped_text_next_character_pos(const RID &p_shaped, int64_t p_pos) const override;
	int64_t shaped_text_prev_character_pos(const RID &p_shaped, int64_t p_pos) const override;
	int64_t shaped_text_closest_character_pos(const RID &p_shaped, int64_t p_pos) const override;
	void shaped_text_draw(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, const Color &p_color, float p_oversampling) const override;
	void shaped_text_draw_outline(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, int64_t p_outline_size, const Color &p_color, float p_oversampling) const override;
	String format_number(const String &p_number, const String &p_language) const override;
	String parse_number(const String &p_number, const String &p_language) const override;
	String percent_sign(const String &p_language) const override;
	PackedInt32Array string_get_word_breaks(const String &p_string, const String &p_language, int64_t p_chars_per_line) const override;
	PackedInt32Array string_get_character_breaks(const String &p_string, const String &p_language) const override;
	int64_t is_confusable(const String &p_string, const PackedStringArray &p_dict) const override;
	bool spoof_check(const String &p_string) const override;
	String strip_diacritics(const String &p_string) const override;
	bool is_valid_identifier(const String &p_string) const override;
	bool is_valid_letter(uint64_t p_unicode) const override;
	String string_to_upper(const String &p_string, const String &p_language) const override;
	String string_to_lower(const String &p_string, const String &p_language) const override;
	String string_to_title(const String &p_string, const String &p_language) const override;
	void cleanup() override;

	TypedArray<Vector3i> parse_structured_text(StructuredTextParser p_parser_type, const Array &p_args, const String &p_text) const;

	GDVIRTUAL1RC_REQUIRED(bool, _has_feature, Feature)
	GDVIRTUAL0RC_REQUIRED(String, _get_name)
	GDVIRTUAL0RC_REQUIRED(int64_t, _get_features)
	GDVIRTUAL1_REQUIRED(_free_rid, RID)
	GDVIRTUAL1R_REQUIRED(bool, _has, RID)
	GDVIRTUAL1R(bool, _load_support_data, String)
	GDVIRTUAL0RC(String, _get_support_data_filename)
	GDVIRTUAL0RC(String, _get_support_data_info)
	GDVIRTUAL1RC(bool, _save_support_data, String)
	GDVIRTUAL0RC(PackedByteArray, _get_support_data)
	GDVIRTUAL1RC(bool, _is_locale_using_support_data, String)
	GDVIRTUAL1RC(bool, _is_locale_right_to_left, String)
	GDVIRTUAL1RC(int64_t, _name_to_tag, String)
	GDVIRTUAL1RC(String, _tag_to_name, int64_t)
	GDVIRTUAL0R_REQUIRED(RID, _create_font)
	GDVIRTUAL1R(RID, _create_font_linked_variation, RID)
	GDVIRTUAL2(_font_set_data, RID, PackedByteArray)
	GDVIRTUAL3(_font_set_data_ptr, RID, VLExtensionConstPtr<const uint8_t>, int64_t)
	GDVIRTUAL2(_font_set_face_index, RID, int64_t)
	GDVIRTUAL1RC(int64_t, _font_get_face_index, RID)
	GDVIRTUAL1RC(int64_t, _font_get_face_count, RID)
	GDVIRTUAL2(_font_set_style, RID, BitField<FontStyle>)
	GDVIRTUAL1RC(BitField<FontStyle>, _font_get_style, RID)
	GDVIRTUAL2(_font_set_name, RID, String)
	GDVIRTUAL1RC(String, _font_get_name, RID)
	GDVIRTUAL1RC(Dictionary, _font_get_ot_name_strings, RID)
	GDVIRTUAL2(_font_set_style_name, RID, String)
	GDVIRTUAL1RC(String, _font_get_style_name, RID)
	GDVIRTUAL2(_font_set_weight, RID, int64_t)
	GDVIRTUAL1RC(int64_t, _font_get_weight, RID)
	GDVIRTUAL2(_font_set_stretch, RID, int64_t)
	GDVIRTUAL1RC(int64_t, _font_get_stretch, RID)
	GDVIRTUAL2(_font_set_antialiasing, RID, FontAntialiasing)
	GDVIRTUAL1RC(FontAntialiasing, _font_get_antialiasing, RID)
	GDVIRTUAL2(_font_set_disable_embedded_bitmaps, RID, bool)
	GDVIRTUAL1RC(bool, _font_get_disable_embedded_bitmaps, RID)
	GDVIRTUAL2(_font_set_generate_mipmaps, RID, bool)
	GDVIRTUAL1RC(bool, _font_get_generate_mipmaps, RID)
	GDVIRTUAL2(_font_set_multichannel_signed_distance_field, RID, bool)
	GDVIRTUAL1RC(bool, _font_is_multichannel_signed_distance_field, RID)
	GDVIRTUAL2(_font_set_msdf_pixel_range, RID, int64_t)
	GDVIRTUAL1RC(int64_t, _font_get_msdf_pixel_range, RID)
	GDVIRTUAL2(_font_set_msdf_size, RID, int64_t)
	GDVIRTUAL1RC(int64_t, _font_get_msdf_size, RID)
	GDVIRTUAL2_REQUIRED(_font_set_fixed_size, RID, int64_t)
	GDVIRTUAL1RC_REQUIRED(int64_t, _font_get_fixed_size, RID)
	GDVIRTUAL2_REQUIRED(_font_set_fixed_size_scale_mode, RID, FixedSizeScaleMode)
	GDVIRTUAL1RC_REQUIRED(FixedSizeScaleMode, _font_get_fixed_size_scale_mode, RID)
	GDVIRTUAL2(_font_set_allow_system_fallback, RID, bool)
	GDVIRTUAL1RC(bool, _font_is_allow_system_fallback, RID)
	GDVIRTUAL0(_font_clear_system_fallback_cache)
	GDVIRTUAL2(_font_set_force_autohinter, RID, bool)
	GDVIRTUAL1RC(bool, _font_is_force_autohinter, RID)
	GDVIRTUAL2(_font_set_modulate_color_glyphs, RID, bool)
	GDVIRTUAL1RC(bool, _font_is_modulate_color_glyphs, RID)
	GDVIRTUAL2(_font_set_hinting, RID, Hinting)
	GDVIRTUAL1RC(Hinting, _font_get_hinting, RID)
	GDVIRTUAL2(_font_set_subpixel_positioning, RID, SubpixelPositioning)
	GDVIRTUAL1RC(SubpixelPositioning, _font_get_subpixel_positioning, RID)
	GDVIRTUAL2(_font_set_keep_rounding_remainders, RID, bool)
	GDVIRTUAL1RC(bool, _font_get_keep_rounding_remainders, RID)
	GDVIRTUAL2(_font_set_embolden, RID, double)
	GDVIRTUAL1RC(double, _font_get_embolden, RID)
	GDVIRTUAL3(_font_set_spacing, RID, SpacingType, int64_t)
	GDVIRTUAL2RC(int64_t, _font_get_spacing, RID, SpacingType)
	GDVIRTUAL2(_font_set_baseline_offset, RID, double)
	GDVIRTUAL1RC(double, _font_get_baseline_offset, RID)
	GDVIRTUAL2(_font_set_transform, RID, Transform2D)
	GDVIRTUAL1RC(Transform2D, _font_get_transform, RID)
	GDVIRTUAL2(_font_set_variation_coordinates, RID, Dictionary)
	GDVIRTUAL1RC(Dictionary, _font_get_variation_coordinates, RID)
	GDVIRTUAL2(_font_set_oversampling, RID, double)
	GDVIRTUAL1RC(double, _font_get_oversampling, RID)
	GDVIRTUAL1RC_REQUIRED(TypedArray<Vector2i>, _font_get_size_cache_list, RID)
	GDVIRTUAL1_REQUIRED(_font_clear_size_cache, RID)
	GDVIRTUAL2_REQUIRED(_font_remove_size_cache, RID, Vector2i)
	GDVIRTUAL1RC(TypedArray<Dictionary>, _font_get_size_cache_info, RID)
	GDVIRTUAL3_REQUIRED(_font_set_ascent, RID, int64_t, double)
	GDVIRTUAL2RC_REQUIRED(double, _font_get_ascent, RID, int64_t)
	GDVIRTUAL3_REQUIRED(_font_set_descent, RID, int64_t, double)
	GDVIRTUAL2RC_REQUIRED(double, _font_get_descent, RID, int64_t)
	GDVIRTUAL3_REQUIRED(_font_set_underline_position, RID, int64_t, double)
	GDVIRTUAL2RC_REQUIRED(double, _font_get_underline_position, RID, int64_t)
	GDVIRTUAL3_REQUIRED(_font_set_underline_thickness, RID, int64_t, double)
	GDVIRTUAL2RC_REQUIRED(double, _font_get_underline_thickness, RID, int64_t)
	GDVIRTUAL3_REQUIRED(_font_set_scale, RID, int64_t, double)
	GDVIRTUAL2RC_REQUIRED(double, _font_get_scale, RID, int64_t)
	GDVIRTUAL2RC_REQUIRED(int64_t, _font_get_texture_count, RID, Vector2i)
	GDVIRTUAL2_REQUIRED(_font_clear_textures, RID, Vector2i)
	GDVIRTUAL3_REQUIRED(_font_remove_texture, RID, Vector2i, int64_t)
	GDVIRTUAL4_REQUIRED(_font_set_texture_image, RID, Vector2i, int64_t, Ref<Image>)
	GDVIRTUAL3RC_REQUIRED(Ref<Image>, _font_get_texture_image, RID, Vector2i, int64_t)
	GDVIRTUAL4(_font_set_texture_offsets, RID, Vector2i, int64_t, PackedInt32Array)
	GDVIRTUAL3RC(PackedInt32Array, _font_get_texture_offsets, RID, Vector2i, int64_t)
	GDVIRTUAL2RC_REQUIRED(PackedInt32Array, _font_get_glyph_list, RID, Vector2i)
	GDVIRTUAL2_REQUIRED(_font_clear_glyphs, RID, Vector2i)
	GDVIRTUAL3_REQUIRED(_font_remove_glyph, RID, Vector2i, int64_t)
	GDVIRTUAL3RC_REQUIRED(Vector2, _font_get_glyph_advance, RID, int64_t, int64_t)
	GDVIRTUAL4_REQUIRED(_font_set_glyph_advance, RID, int64_t, int64_t, Vector2)
	GDVIRTUAL3RC_REQUIRED(Vector2, _font_get_glyph_offset, RID, Vector2i, int64_t)
	GDVIRTUAL4_REQUIRED(_font_set_glyph_offset, RID, Vector2i, int64_t, Vector2)
	GDVIRTUAL3RC_REQUIRED(Vector2, _font_get_glyph_size, RID, Vector2i, int64_t)
	GDVIRTUAL4_REQUIRED(_font_set_glyph_size, RID, Vector2i, int64_t, Vector2)
	GDVIRTUAL3RC_REQUIRED(Rect2, _font_get_glyph_uv_rect, RID, Vector2i, int64_t)
	GDVIRTUAL4_REQUIRED(_font_set_glyph_uv_rect, RID, Vector2i, int64_t, Rect2)
	GDVIRTUAL3RC_REQUIRED(int64_t, _font_get_glyph_texture_idx, RID, Vector2i, int64_t)
	GDVIRTUAL4_REQUIRED(_font_set_glyph_texture_idx, RID, Vector2i, int64_t, int64_t)
	GDVIRTUAL3RC_REQUIRED(RID, _font_get_glyph_texture_rid, RID, Vector2i, int64_t)
	GDVIRTUAL3RC_REQUIRED(Vector2, _font_get_glyph_texture_size, RID, Vector2i, int64_t)
	GDVIRTUAL3RC(Dictionary, _font_get_glyph_contours, RID, int64_t, int64_t)
	GDVIRTUAL2RC(TypedArray<Vector2i>, _font_get_kerning_list, RID, int64_t)
	GDVIRTUAL2(_font_clear_kerning_map, RID, int64_t)
	GDVIRTUAL3(_font_remove_kerning, RID, int64_t, Vector2i)
	GDVIRTUAL4(_font_set_kerning, RID, int64_t, Vector2i, Vector2)
	GDVIRTUAL3RC(Vector2, _font_get_kerning, RID, int64_t, Vector2i)
	GDVIRTUAL4RC_REQUIRED(int64_t, _font_get_glyph_index, RID, int64_t, int64_t, int64_t)
	GDVIRTUAL3RC_REQUIRED(int64_t, _font_get_char_from_glyph_index, RID, int64_t, int64_t)
	GDVIRTUAL2RC_REQUIRED(bool, _font_has_char, RID, int64_t)
	GDVIRTUAL1RC_REQUIRED(String, _font_get_supported_chars, RID)
	GDVIRTUAL1RC_REQUIRED(PackedInt32Array, _font_get_supported_glyphs, RID)
	GDVIRTUAL4(_font_render_range, RID, Vector2i, int64_t, int64_t)
	GDVIRTUAL3(_font_render_glyph, RID, Vector2i, int64_t)
	GDVIRTUAL7C_REQUIRED(_font_draw_glyph, RID, RID, int64_t, Vector2, int64_t, Color, float)
	GDVIRTUAL8C_REQUIRED(_font_draw_glyph_outline, RID, RID, int64_t, int64_t, Vector2, int64_t, Color, float)
	GDVIRTUAL6C_COMPAT(_font_draw_glyph_bind_compat_104872, _font_draw_glyph, RID, RID, int64_t, Vector2, int64_t, Color)
	GDVIRTUAL7C_COMPAT(_font_draw_glyph_outline_bind_compat_104872, _font_draw_glyph_outline, RID, RID, int64_t, int64_t, Vector2, int64_t, Color)
	GDVIRTUAL2RC(bool, _font_is_language_supported, RID, String)
	GDVIRTUAL3(_font_set_language_support_override, RID, String, bool)
	GDVIRTUAL2R(bool, _font_get_language_support_override, RID, String)
	GDVIRTUAL2(_font_remove_language_support_override, RID, String)
	GDVIRTUAL1R(PackedStringArray, _font_get_language_support_overrides, RID)
	GDVIRTUAL2RC(bool, _font_is_script_supported, RID, String)
	GDVIRTUAL3(_font_set_script_support_override, RID, String, bool)
	GDVIRTUAL2R(bool, _font_get_script_support_override, RID, String)
	GDVIRTUAL2(_font_remove_script_support_override, RID, String)
	GDVIRTUAL1R(PackedStringArray, _font_get_script_support_overrides, RID)
	GDVIRTUAL2(_font_set_opentype_feature_overrides, RID, Dictionary)
	GDVIRTUAL1RC(Dictionary, _font_get_opentype_feature_overrides, RID)
	GDVIRTUAL1RC(Dictionary, _font_supported_feature_list, RID)
	GDVIRTUAL1RC(Dictionary, _font_supported_variation_list, RID)
	GDVIRTUAL0RC(double, _font_get_global_oversampling)
	GDVIRTUAL1(_font_set_global_oversampling, double)
	GDVIRTUAL1(_reference_oversampling_level, double)
	GDVIRTUAL1(_unreference_oversampling_level, double)
	GDVIRTUAL2RC(Vector2, _get_hex_code_box_size, int64_t, int64_t)
	GDVIRTUAL5C(_draw_hex_code_box, RID, int64_t, Vector2, int64_t, Color)
	GDVIRTUAL2R_REQUIRED(RID, _create_shaped_text, Direction, Orientation)
	GDVIRTUAL1_REQUIRED(_shaped_text_clear, RID)
	GDVIRTUAL1R_REQUIRED(RID, _shaped_text_duplicate, RID)
	GDVIRTUAL2(_shaped_text_set_direction, RID, Direction)
	GDVIRTUAL1RC(Direction, _shaped_text_get_direction, RID)
	GDVIRTUAL1RC(Direction, _shaped_text_get_inferred_direction, RID)
	GDVIRTUAL2(_shaped_text_set_bidi_override, RID, Array)
	GDVIRTUAL2(_shaped_text_set_custom_punctuation, RID, String)
	GDVIRTUAL1RC(String, _shaped_text_get_custom_punctuation, RID)
	GDVIRTUAL2(_shaped_text_set_custom_ellipsis, RID, int64_t)
	GDVIRTUAL1RC(int64_t, _shaped_text_get_custom_ellipsis, RID)
	GDVIRTUAL2(_shaped_text_set_orientation, RID, Orientation)
	GDVIRTUAL1RC(Orientation, _shaped_text_get_orientation, RID)
	GDVIRTUAL2(_shaped_text_set_preserve_invalid, RID, bool)
	GDVIRTUAL1RC(bool, _shaped_text_get_preserve_invalid, RID)
	GDVIRTUAL2(_shaped_text_set_preserve_control, RID, bool)
	GDVIRTUAL1RC(bool, _shaped_text_get_preserve_control, RID)
	GDVIRTUAL3(_shaped_text_set_spacing, RID, SpacingType, int64_t)
	GDVIRTUAL2RC(int64_t, _shaped_text_get_spacing, RID, SpacingType)
	GDVIRTUAL7R_REQUIRED(bool, _shaped_text_add_string, RID, String, TypedArray<RID>, int64_t, Dictionary, String, Variant)
	GDVIRTUAL6R_REQUIRED(bool, _shaped_text_add_object, RID, Variant, Vector2, InlineAlignment, int64_t, double)
	GDVIRTUAL5R_REQUIRED(bool, _shaped_text_resize_object, RID, Variant, Vector2, InlineAlignment, double)
	GDVIRTUAL2RC_REQUIRED(bool, _shaped_text_has_object, RID, Variant)
	GDVIRTUAL1RC_REQUIRED(String, _shaped_get_text, RID)
	GDVIRTUAL1RC_REQUIRED(int64_t, _shaped_get_span_count, RID)
	GDVIRTUAL2RC_REQUIRED(Variant, _shaped_get_span_meta, RID, int64_t)
	GDVIRTUAL2RC_REQUIRED(Variant, _shaped_get_span_embedded_object, RID, int64_t)
	GDVIRTUAL2RC_REQUIRED(String, _shaped_get_span_text, RID, int64_t)
	GDVIRTUAL2RC_REQUIRED(Variant, _shaped_get_span_object, RID, int64_t)
	GDVIRTUAL5_REQUIRED(_shaped_set_span_update_font, RID, int64_t, TypedArray<RID>, int64_t, Dictionary)
	GDVIRTUAL1RC(int64_t, _shaped_get_run_count, RID)
	GDVIRTUAL2RC(String, _shaped_get_run_text, RID, int64_t)
	GDVIRTUAL2RC(Vector2i, _shaped_get_run_range, RID, int64_t)
	GDVIRTUAL2RC(RID, _shaped_get_run_font_rid, RID, int64_t)
	GDVIRTUAL2RC(int32_t, _shaped_get_run_font_size, RID, int64_t)
	GDVIRTUAL2RC(String, _shaped_get_run_language, RID, int64_t)
	GDVIRTUAL2RC(Direction, _shaped_get_run_direction, RID, int64_t)
	GDVIRTUAL2RC(Variant, _shaped_get_run_object, RID, int64_t)
	GDVIRTUAL3RC_REQUIRED(RID, _shaped_text_substr, RID, int64_t, int64_t)
	GDVIRTUAL1RC_REQUIRED(RID, _shaped_text_get_parent, RID)
	GDVIRTUAL3R(double, _shaped_text_fit_to_width, RID, double, BitField<JustificationFlag>)
	GDVIRTUAL2R(double, _shaped_text_tab_align, RID, PackedFloat32Array)
	GDVIRTUAL1R_REQUIRED(bool, _shaped_text_shape, RID)
	GDVIRTUAL1R(bool, _shaped_text_update_breaks, RID)
	GDVIRTUAL1R(bool, _shaped_text_update_justification_ops, RID)
	GDVIRTUAL1RC_REQUIRED(bool, _shaped_text_is_ready, RID)
	GDVIRTUAL1RC_REQUIRED(VLExtensionConstPtr<const Glyph>, _shaped_text_get_glyphs, RID)
	GDVIRTUAL1R_REQUIRED(VLExtensionConstPtr<const Glyph>, _shaped_text_sort_logical, RID)
	GDVIRTUAL1RC_REQUIRED(int64_t, _shaped_text_get_glyph_count, RID)
	GDVIRTUAL1RC_REQUIRED(Vector2i, _shaped_text_get_range, RID)
	GDVIRTUAL5RC(PackedInt32Array, _shaped_text_get_line_breaks_adv, RID, PackedFloat32Array, int64_t, bool, BitField<LineBreakFlag>)
	GDVIRTUAL4RC(PackedInt32Array, _shaped_text_get_line_breaks, RID, double, int64_t, BitField<LineBreakFlag>)
	GDVIRTUAL3RC(PackedInt32Array, _shaped_text_get_word_breaks, RID, BitField<GraphemeFlag>, BitField<GraphemeFlag>)
	GDVIRTUAL1RC_REQUIRED(int64_t, _shaped_text_get_trim_pos, RID)
	GDVIRTUAL1RC_REQUIRED(int64_t, _shaped_text_get_ellipsis_pos, RID)
	GDVIRTUAL1RC_REQUIRED(VLExtensionConstPtr<const Glyph>, _shaped_text_get_ellipsis_glyphs, RID)
	GDVIRTUAL1RC_REQUIRED(int64_t, _shaped_text_get_ellipsis_glyph_count, RID)
	GDVIRTUAL3(_shaped_text_overrun_trim_to_width, RID, double, BitField<TextOverrunFlag>)
	GDVIRTUAL1RC_REQUIRED(Array, _shaped_text_get_objects, RID)
	GDVIRTUAL2RC_REQUIRED(Rect2, _shaped_text_get_object_rect, RID, Variant)
	GDVIRTUAL2RC_REQUIRED(Vector2i, _shaped_text_get_object_range, RID, Variant)
	GDVIRTUAL2RC_REQUIRED(int64_t, _shaped_text_get_object_glyph, RID, Variant)
	GDVIRTUAL1RC_REQUIRED(Vector2, _shaped_text_get_size, RID)
	GDVIRTUAL1RC_REQUIRED(double, _shaped_text_get_ascent, RID)
	GDVIRTUAL1RC_REQUIRED(double, _shaped_text_get_descent, RID)
	GDVIRTUAL1RC_REQUIRED(double, _shaped_text_get_width, RID)
	GDVIRTUAL1RC_REQUIRED(double, _shaped_text_get_underline_position, RID)
	GDVIRTUAL1RC_REQUIRED(double, _shaped_text_get_underline_thickness, RID)
	GDVIRTUAL3RC(Direction, _shaped_text_get_dominant_direction_in_range, RID, int64_t, int64_t)
	GDVIRTUAL3C(_shaped_text_get_carets, RID, int64_t, VLExtensionPtr<CaretInfo>);
	GDVIRTUAL3RC(PackedVector2Array, _shaped_text_get_selection, RID, int64_t, int64_t)
	GDVIRTUAL2RC(int64_t, _shaped_text_hit_test_grapheme, RID, double)
	GDVIRTUAL2RC(int64_t, _shaped_text_hit_test_position, RID, double)
	GDVIRTUAL2RC(Vector2, _shaped_text_get_grapheme_bounds, RID, int64_t)
	GDVIRTUAL2RC(int64_t, _shaped_text_next_grapheme_pos, RID, int64_t)
	GDVIRTUAL2RC(int64_t, _shaped_text_prev_grapheme_pos, RID, int64_t)
	GDVIRTUAL1RC(PackedInt32Array, _shaped_text_get_character_breaks, RID)
	GDVIRTUAL2RC(int64_t, _shaped_text_next_character_pos, RID, int64_t)
	GDVIRTUAL2RC(int64_t, _shaped_text_prev_character_pos, RID, int64_t)
	GDVIRTUAL2RC(int64_t, _shaped_text_closest_character_pos, RID, int64_t)
	GDVIRTUAL7C(_shaped_text_draw, RID, RID, Vector2, double, double, Color, float)
	GDVIRTUAL8C(_shaped_text_draw_outline, RID, RID, Vector2, double, double, int64_t, Color, float)
	GDVIRTUAL6C_COMPAT(_shaped_text_draw_bind_compat_104872, _shaped_text_draw, RID, RID, Vector2, double, double, Color)
	GDVIRTUAL7C_COMPAT(_shaped_text_draw_outline_bind_compat_104872, _shaped_text_draw_outline, RID, RID, Vector2, double, double, int64_t, Color)
	GDVIRTUAL2RC(String, _format_number, String, String)
	GDVIRTUAL2RC(String, _parse_number, String, String)
	GDVIRTUAL1RC(String, _percent_sign, String)
	GDVIRTUAL3RC(PackedInt32Array, _string_get_word_breaks, String, String, int64_t)
	GDVIRTUAL2RC(PackedInt32Array, _string_get_character_breaks, String, String)
	GDVIRTUAL2RC(int64_t, _is_confusable, String, PackedStringArray)
	GDVIRTUAL1RC(bool, _spoof_check, String)
	GDVIRTUAL1RC(String, _strip_diacritics, String)
	GDVIRTUAL1RC(bool, _is_valid_identifier, String)
	GDVIRTUAL1RC(bool, _is_valid_letter, uint64_t)
	GDVIRTUAL2RC(String, _string_to_upper, String, String)
	GDVIRTUAL2RC(String, _string_to_lower, String, String)
	GDVIRTUAL2RC(String, _string_to_title, String, String)

	GDVIRTUAL3RC(TypedArray<Vector3i>, _parse_structured_text, StructuredTextParser, Array, String)
	GDVIRTUAL0(_cleanup)

	TextServerExtension();
	~TextServerExtension();
};
