#include "servers/text/text_server_extension.h"

RID TextServerExtension::create_shaped_text(Direction p_direction, Orientation p_orientation) {
	RID ret{};
	GDVIRTUAL_CALL(_create_shaped_text, p_direction, p_orientation, ret);
	return ret;
}

void TextServerExtension::shaped_text_clear(const RID &p_rid) {
	GDVIRTUAL_CALL(_shaped_text_clear, p_rid);
}

RID TextServerExtension::shaped_text_duplicate(const RID &p_rid) {
	RID ret{};
	GDVIRTUAL_CALL(_shaped_text_duplicate, p_rid, ret);
	return ret;
}

void TextServerExtension::shaped_text_set_direction(const RID &p_shaped, Direction p_direction) {
	GDVIRTUAL_CALL(_shaped_text_set_direction, p_shaped, p_direction);
}

TextServer::Direction TextServerExtension::shaped_text_get_direction(const RID &p_shaped) const {
	Direction ret{};
	GDVIRTUAL_CALL(_shaped_text_get_direction, p_shaped, ret);
	return ret;
}

TextServer::Direction TextServerExtension::shaped_text_get_inferred_direction(const RID &p_shaped) const {
	Direction ret = DIRECTION_LTR;
	GDVIRTUAL_CALL(_shaped_text_get_inferred_direction, p_shaped, ret);
	return ret;
}

void TextServerExtension::shaped_text_set_bidi_override(const RID &p_shaped, const Array &p_override) {
	GDVIRTUAL_CALL(_shaped_text_set_bidi_override, p_shaped, p_override);
}

void TextServerExtension::shaped_text_set_custom_punctuation(const RID &p_shaped, const String &p_punct) {
	GDVIRTUAL_CALL(_shaped_text_set_custom_punctuation, p_shaped, p_punct);
}

String TextServerExtension::shaped_text_get_custom_punctuation(const RID &p_shaped) const {
	String ret{};
	GDVIRTUAL_CALL(_shaped_text_get_custom_punctuation, p_shaped, ret);
	return ret;
}

void TextServerExtension::shaped_text_set_custom_ellipsis(const RID &p_shaped, int64_t p_char) {
	GDVIRTUAL_CALL(_shaped_text_set_custom_ellipsis, p_shaped, p_char);
}

int64_t TextServerExtension::shaped_text_get_custom_ellipsis(const RID &p_shaped) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_shaped_text_get_custom_ellipsis, p_shaped, ret);
	return ret;
}

void TextServerExtension::shaped_text_set_orientation(const RID &p_shaped, Orientation p_orientation) {
	GDVIRTUAL_CALL(_shaped_text_set_orientation, p_shaped, p_orientation);
}

TextServer::Orientation TextServerExtension::shaped_text_get_orientation(const RID &p_shaped) const {
	Orientation ret{};
	GDVIRTUAL_CALL(_shaped_text_get_orientation, p_shaped, ret);
	return ret;
}

void TextServerExtension::shaped_text_set_preserve_invalid(const RID &p_shaped, bool p_enabled) {
	GDVIRTUAL_CALL(_shaped_text_set_preserve_invalid, p_shaped, p_enabled);
}

bool TextServerExtension::shaped_text_get_preserve_invalid(const RID &p_shaped) const {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_get_preserve_invalid, p_shaped, ret);
	return ret;
}

void TextServerExtension::shaped_text_set_preserve_control(const RID &p_shaped, bool p_enabled) {
	GDVIRTUAL_CALL(_shaped_text_set_preserve_control, p_shaped, p_enabled);
}

bool TextServerExtension::shaped_text_get_preserve_control(const RID &p_shaped) const {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_get_preserve_control, p_shaped, ret);
	return ret;
}

void TextServerExtension::shaped_text_set_spacing(const RID &p_shaped, SpacingType p_spacing, int64_t p_value) {
	GDVIRTUAL_CALL(_shaped_text_set_spacing, p_shaped, p_spacing, p_value);
}

int64_t TextServerExtension::shaped_text_get_spacing(const RID &p_shaped, SpacingType p_spacing) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_shaped_text_get_spacing, p_shaped, p_spacing, ret);
	return ret;
}

bool TextServerExtension::shaped_text_add_string(const RID &p_shaped, const String &p_text, const TypedArray<RID> &p_fonts, int64_t p_size, const Dictionary &p_opentype_features, const String &p_language, const Variant &p_meta) {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_add_string, p_shaped, p_text, p_fonts, p_size, p_opentype_features, p_language, p_meta, ret);
	return ret;
}

bool TextServerExtension::shaped_text_add_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, int64_t p_length, double p_baseline) {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_add_object, p_shaped, p_key, p_size, p_inline_align, p_length, p_baseline, ret);
	return ret;
}

bool TextServerExtension::shaped_text_resize_object(const RID &p_shaped, const Variant &p_key, const Vector2 &p_size, InlineAlignment p_inline_align, double p_baseline) {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_resize_object, p_shaped, p_key, p_size, p_inline_align, p_baseline, ret);
	return ret;
}

bool TextServerExtension::shaped_text_has_object(const RID &p_shaped, const Variant &p_key) const {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_has_object, p_shaped, p_key, ret);
	return ret;
}

String TextServerExtension::shaped_get_text(const RID &p_shaped) const {
	String ret{};
	GDVIRTUAL_CALL(_shaped_get_text, p_shaped, ret);
	return ret;
}

int64_t TextServerExtension::shaped_get_span_count(const RID &p_shaped) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_shaped_get_span_count, p_shaped, ret);
	return ret;
}

Variant TextServerExtension::shaped_get_span_meta(const RID &p_shaped, int64_t p_index) const {
	Variant ret{};
	GDVIRTUAL_CALL(_shaped_get_span_meta, p_shaped, p_index, ret);
	return ret;
}

Variant TextServerExtension::shaped_get_span_embedded_object(const RID &p_shaped, int64_t p_index) const {
	Variant ret{};
	GDVIRTUAL_CALL(_shaped_get_span_embedded_object, p_shaped, p_index, ret);
	return ret;
}

String TextServerExtension::shaped_get_span_text(const RID &p_shaped, int64_t p_index) const {
	String ret{};
	GDVIRTUAL_CALL(_shaped_get_span_text, p_shaped, p_index, ret);
	return ret;
}

Variant TextServerExtension::shaped_get_span_object(const RID &p_shaped, int64_t p_index) const {
	Variant ret = false;
	GDVIRTUAL_CALL(_shaped_get_span_object, p_shaped, p_index, ret);
	return ret;
}

void TextServerExtension::shaped_set_span_update_font(const RID &p_shaped, int64_t p_index, const TypedArray<RID> &p_fonts, int64_t p_size, const Dictionary &p_opentype_features) {
	GDVIRTUAL_CALL(_shaped_set_span_update_font, p_shaped, p_index, p_fonts, p_size, p_opentype_features);
}

int64_t TextServerExtension::shaped_get_run_count(const RID &p_shaped) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_shaped_get_run_count, p_shaped, ret);
	return ret;
}

String TextServerExtension::shaped_get_run_text(const RID &p_shaped, int64_t p_index) const {
	String ret{};
	GDVIRTUAL_CALL(_shaped_get_run_text, p_shaped, p_index, ret);
	return ret;
}

Vector2i TextServerExtension::shaped_get_run_range(const RID &p_shaped, int64_t p_index) const {
	Vector2i ret{};
	GDVIRTUAL_CALL(_shaped_get_run_range, p_shaped, p_index, ret);
	return ret;
}

RID TextServerExtension::shaped_get_run_font_rid(const RID &p_shaped, int64_t p_index) const {
	RID ret{};
	GDVIRTUAL_CALL(_shaped_get_run_font_rid, p_shaped, p_index, ret);
	return ret;
}

int32_t TextServerExtension::shaped_get_run_font_size(const RID &p_shaped, int64_t p_index) const {
	int32_t ret{};
	GDVIRTUAL_CALL(_shaped_get_run_font_size, p_shaped, p_index, ret);
	return ret;
}

String TextServerExtension::shaped_get_run_language(const RID &p_shaped, int64_t p_index) const {
	String ret{};
	GDVIRTUAL_CALL(_shaped_get_run_language, p_shaped, p_index, ret);
	return ret;
}

TextServer::Direction TextServerExtension::shaped_get_run_direction(const RID &p_shaped, int64_t p_index) const {
	Direction ret = DIRECTION_LTR;
	GDVIRTUAL_CALL(_shaped_get_run_direction, p_shaped, p_index, ret);
	return ret;
}

Variant TextServerExtension::shaped_get_run_object(const RID &p_shaped, int64_t p_index) const {
	Variant ret{};
	GDVIRTUAL_CALL(_shaped_get_run_object, p_shaped, p_index, ret);
	return ret;
}

RID TextServerExtension::shaped_text_substr(const RID &p_shaped, int64_t p_start, int64_t p_length) const {
	RID ret{};
	GDVIRTUAL_CALL(_shaped_text_substr, p_shaped, p_start, p_length, ret);
	return ret;
}

RID TextServerExtension::shaped_text_get_parent(const RID &p_shaped) const {
	RID ret{};
	GDVIRTUAL_CALL(_shaped_text_get_parent, p_shaped, ret);
	return ret;
}

double TextServerExtension::shaped_text_fit_to_width(const RID &p_shaped, double p_width, BitField<JustificationFlag> p_justification_flags) {
	double ret{};
	GDVIRTUAL_CALL(_shaped_text_fit_to_width, p_shaped, p_width, p_justification_flags, ret);
	return ret;
}

double TextServerExtension::shaped_text_tab_align(const RID &p_shaped, const PackedFloat32Array &p_tab_stops) {
	double ret{};
	GDVIRTUAL_CALL(_shaped_text_tab_align, p_shaped, p_tab_stops, ret);
	return ret;
}

bool TextServerExtension::shaped_text_shape(const RID &p_shaped) {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_shape, p_shaped, ret);
	return ret;
}

bool TextServerExtension::shaped_text_update_breaks(const RID &p_shaped) {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_update_breaks, p_shaped, ret);
	return ret;
}

bool TextServerExtension::shaped_text_update_justification_ops(const RID &p_shaped) {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_update_justification_ops, p_shaped, ret);
	return ret;
}

bool TextServerExtension::shaped_text_is_ready(const RID &p_shaped) const {
	bool ret{};
	GDVIRTUAL_CALL(_shaped_text_is_ready, p_shaped, ret);
	return ret;
}

int64_t TextServerExtension::shaped_text_get_glyph_count(const RID &p_shaped) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_shaped_text_get_glyph_count, p_shaped, ret);
	return ret;
}

Vector2i TextServerExtension::shaped_text_get_range(const RID &p_shaped) const {
	Vector2i ret{};
	GDVIRTUAL_CALL(_shaped_text_get_range, p_shaped, ret);
	return ret;
}

PackedInt32Array TextServerExtension::shaped_text_get_line_breaks_adv(const RID &p_shaped, const PackedFloat32Array &p_width, int64_t p_start, bool p_once, BitField<LineBreakFlag> p_break_flags) const {
	PackedInt32Array ret{};
	if (GDVIRTUAL_CALL(_shaped_text_get_line_breaks_adv, p_shaped, p_width, p_start, p_once, p_break_flags, ret)) {
		return ret;
	}
	return TextServer::shaped_text_get_line_breaks_adv(p_shaped, p_width, p_start, p_once, p_break_flags);
}

PackedInt32Array TextServerExtension::shaped_text_get_line_breaks(const RID &p_shaped, double p_width, int64_t p_start, BitField<LineBreakFlag> p_break_flags) const {
	PackedInt32Array ret{};
	if (GDVIRTUAL_CALL(_shaped_text_get_line_breaks, p_shaped, p_width, p_start, p_break_flags, ret)) {
		return ret;
	}
	return TextServer::shaped_text_get_line_breaks(p_shaped, p_width, p_start, p_break_flags);
}

PackedInt32Array TextServerExtension::shaped_text_get_word_breaks(const RID &p_shaped, BitField<GraphemeFlag> p_grapheme_flags, BitField<GraphemeFlag> p_skip_grapheme_flags) const {
	PackedInt32Array ret{};
	if (GDVIRTUAL_CALL(_shaped_text_get_word_breaks, p_shaped, p_grapheme_flags, p_skip_grapheme_flags, ret)) {
		return ret;
	}
	return TextServer::shaped_text_get_word_breaks(p_shaped, p_grapheme_flags, p_skip_grapheme_flags);
}

int64_t TextServerExtension::shaped_text_get_trim_pos(const RID &p_shaped) const {
	int64_t ret = -1;
	GDVIRTUAL_CALL(_shaped_text_get_trim_pos, p_shaped, ret);
	return ret;
}

int64_t TextServerExtension::shaped_text_get_ellipsis_pos(const RID &p_shaped) const {
	int64_t ret = -1;
	GDVIRTUAL_CALL(_shaped_text_get_ellipsis_pos, p_shaped, ret);
	return ret;
}

int64_t TextServerExtension::shaped_text_get_ellipsis_glyph_count(const RID &p_shaped) const {
	int64_t ret = -1;
	GDVIRTUAL_CALL(_shaped_text_get_ellipsis_glyph_count, p_shaped, ret);
	return ret;
}

void TextServerExtension::shaped_text_overrun_trim_to_width(const RID &p_shaped, double p_width, BitField<TextOverrunFlag> p_overrun_trim_flags) {
	GDVIRTUAL_CALL(_shaped_text_overrun_trim_to_width, p_shaped, p_width, p_overrun_trim_flags);
}

Array TextServerExtension::shaped_text_get_objects(const RID &p_shaped) const {
	Array ret{};
	GDVIRTUAL_CALL(_shaped_text_get_objects, p_shaped, ret);
	return ret;
}

Rect2 TextServerExtension::shaped_text_get_object_rect(const RID &p_shaped, const Variant &p_key) const {
	Rect2 ret{};
	GDVIRTUAL_CALL(_shaped_text_get_object_rect, p_shaped, p_key, ret);
	return ret;
}

Vector2i TextServerExtension::shaped_text_get_object_range(const RID &p_shaped, const Variant &p_key) const {
	Vector2i ret{};
	GDVIRTUAL_CALL(_shaped_text_get_object_range, p_shaped, p_key, ret);
	return ret;
}

int64_t TextServerExtension::shaped_text_get_object_glyph(const RID &p_shaped, const Variant &p_key) const {
	int64_t ret = -1;
	GDVIRTUAL_CALL(_shaped_text_get_object_glyph, p_shaped, p_key, ret);
	return ret;
}

Vector2 TextServerExtension::shaped_text_get_size(const RID &p_shaped) const {
	Vector2 ret{};
	GDVIRTUAL_CALL(_shaped_text_get_size, p_shaped, ret);
	return ret;
}

double TextServerExtension::shaped_text_get_ascent(const RID &p_shaped) const {
	double ret{};
	GDVIRTUAL_CALL(_shaped_text_get_ascent, p_shaped, ret);
	return ret;
}

double TextServerExtension::shaped_text_get_descent(const RID &p_shaped) const {
	double ret{};
	GDVIRTUAL_CALL(_shaped_text_get_descent, p_shaped, ret);
	return ret;
}

double TextServerExtension::shaped_text_get_width(const RID &p_shaped) const {
	double ret{};
	GDVIRTUAL_CALL(_shaped_text_get_width, p_shaped, ret);
	return ret;
}

double TextServerExtension::shaped_text_get_underline_position(const RID &p_shaped) const {
	double ret{};
	GDVIRTUAL_CALL(_shaped_text_get_underline_position, p_shaped, ret);
	return ret;
}

double TextServerExtension::shaped_text_get_underline_thickness(const RID &p_shaped) const {
	double ret{};
	GDVIRTUAL_CALL(_shaped_text_get_underline_thickness, p_shaped, ret);
	return ret;
}

TextServer::Direction TextServerExtension::shaped_text_get_dominant_direction_in_range(const RID &p_shaped, int64_t p_start, int64_t p_end) const {
	Direction ret{};
	if (GDVIRTUAL_CALL(_shaped_text_get_dominant_direction_in_range, p_shaped, p_start, p_end, ret)) {
		return ret;
	}
	return TextServer::shaped_text_get_dominant_direction_in_range(p_shaped, p_start, p_end);
}

PackedVector2Array TextServerExtension::shaped_text_get_selection(const RID &p_shaped, int64_t p_start, int64_t p_end) const {
	PackedVector2Array ret{};
	if (GDVIRTUAL_CALL(_shaped_text_get_selection, p_shaped, p_start, p_end, ret)) {
		return ret;
	}
	return TextServer::shaped_text_get_selection(p_shaped, p_start, p_end);
}

int64_t TextServerExtension::shaped_text_hit_test_grapheme(const RID &p_shaped, double p_coords) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_shaped_text_hit_test_grapheme, p_shaped, p_coords, ret)) {
		return ret;
	}
	return TextServer::shaped_text_hit_test_grapheme(p_shaped, p_coords);
}

int64_t TextServerExtension::shaped_text_hit_test_position(const RID &p_shaped, double p_coords) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_shaped_text_hit_test_position, p_shaped, p_coords, ret)) {
		return ret;
	}
	return TextServer::shaped_text_hit_test_position(p_shaped, p_coords);
}

Vector2 TextServerExtension::shaped_text_get_grapheme_bounds(const RID &p_shaped, int64_t p_pos) const {
	Vector2 ret{};
	if (GDVIRTUAL_CALL(_shaped_text_get_grapheme_bounds, p_shaped, p_pos, ret)) {
		return ret;
	}
	return TextServer::shaped_text_get_grapheme_bounds(p_shaped, p_pos);
}

int64_t TextServerExtension::shaped_text_next_grapheme_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_shaped_text_next_grapheme_pos, p_shaped, p_pos, ret)) {
		return ret;
	}
	return TextServer::shaped_text_next_grapheme_pos(p_shaped, p_pos);
}

int64_t TextServerExtension::shaped_text_prev_grapheme_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_shaped_text_prev_grapheme_pos, p_shaped, p_pos, ret)) {
		return ret;
	}
	return TextServer::shaped_text_prev_grapheme_pos(p_shaped, p_pos);
}

PackedInt32Array TextServerExtension::shaped_text_get_character_breaks(const RID &p_shaped) const {
	PackedInt32Array ret{};
	GDVIRTUAL_CALL(_shaped_text_get_character_breaks, p_shaped, ret);
	return ret;
}

int64_t TextServerExtension::shaped_text_next_character_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_shaped_text_next_character_pos, p_shaped, p_pos, ret)) {
		return ret;
	}
	return TextServer::shaped_text_next_character_pos(p_shaped, p_pos);
}

int64_t TextServerExtension::shaped_text_prev_character_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_shaped_text_prev_character_pos, p_shaped, p_pos, ret)) {
		return ret;
	}
	return TextServer::shaped_text_prev_character_pos(p_shaped, p_pos);
}

int64_t TextServerExtension::shaped_text_closest_character_pos(const RID &p_shaped, int64_t p_pos) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_shaped_text_closest_character_pos, p_shaped, p_pos, ret)) {
		return ret;
	}
	return TextServer::shaped_text_closest_character_pos(p_shaped, p_pos);
}

String TextServerExtension::format_number(const String &p_number, const String &p_language) const {
	String ret{};
	if (GDVIRTUAL_CALL(_format_number, p_number, p_language, ret)) {
		return ret;
	}
	return TextServer::format_number(p_number, p_language);
}

String TextServerExtension::parse_number(const String &p_number, const String &p_language) const {
	String ret{};
	if (GDVIRTUAL_CALL(_parse_number, p_number, p_language, ret)) {
		return ret;
	}
	return TextServer::parse_number(p_number, p_language);
}

String TextServerExtension::percent_sign(const String &p_language) const {
	String ret{};
	if (GDVIRTUAL_CALL(_percent_sign, p_language, ret)) {
		return ret;
	}
	return TextServer::percent_sign(p_language);
}

PackedInt32Array TextServerExtension::string_get_word_breaks(const String &p_string, const String &p_language, int64_t p_chars_per_line) const {
	PackedInt32Array ret{};
	GDVIRTUAL_CALL(_string_get_word_breaks, p_string, p_language, p_chars_per_line, ret);
	return ret;
}

PackedInt32Array TextServerExtension::string_get_character_breaks(const String &p_string, const String &p_language) const {
	PackedInt32Array ret{};
	if (GDVIRTUAL_CALL(_string_get_character_breaks, p_string, p_language, ret)) {
		return ret;
	}
	return TextServer::string_get_character_breaks(p_string, p_language);
}

int64_t TextServerExtension::is_confusable(const String &p_string, const PackedStringArray &p_dict) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_is_confusable, p_string, p_dict, ret)) {
		return ret;
	}
	return TextServer::is_confusable(p_string, p_dict);
}

bool TextServerExtension::spoof_check(const String &p_string) const {
	bool ret{};
	if (GDVIRTUAL_CALL(_spoof_check, p_string, ret)) {
		return ret;
	}
	return TextServer::spoof_check(p_string);
}

String TextServerExtension::strip_diacritics(const String &p_string) const {
	String ret{};
	if (GDVIRTUAL_CALL(_strip_diacritics, p_string, ret)) {
		return ret;
	}
	return TextServer::strip_diacritics(p_string);
}

bool TextServerExtension::is_valid_identifier(const String &p_string) const {
	bool ret{};
	if (GDVIRTUAL_CALL(_is_valid_identifier, p_string, ret)) {
		return ret;
	}
	return TextServer::is_valid_identifier(p_string);
}

bool TextServerExtension::is_valid_letter(uint64_t p_unicode) const {
	bool ret{};
	if (GDVIRTUAL_CALL(_is_valid_letter, p_unicode, ret)) {
		return ret;
	}
	return TextServer::is_valid_letter(p_unicode);
}

String TextServerExtension::string_to_upper(const String &p_string, const String &p_language) const {
	String ret = p_string;
	GDVIRTUAL_CALL(_string_to_upper, p_string, p_language, ret);
	return ret;
}

String TextServerExtension::string_to_lower(const String &p_string, const String &p_language) const {
	String ret = p_string;
	GDVIRTUAL_CALL(_string_to_lower, p_string, p_language, ret);
	return ret;
}

String TextServerExtension::string_to_title(const String &p_string, const String &p_language) const {
	String ret = p_string;
	GDVIRTUAL_CALL(_string_to_title, p_string, p_language, ret);
	return ret;
}

void TextServerExtension::cleanup() {
	GDVIRTUAL_CALL(_cleanup);
}
