#include "servers/text/text_server_extension.h"

bool TextServerExtension::has_feature(Feature p_feature) const {
	bool ret{};
	GDVIRTUAL_CALL(_has_feature, p_feature, ret);
	return ret;
}

String TextServerExtension::get_name() const {
	String ret = "Unknown";
	GDVIRTUAL_CALL(_get_name, ret);
	return ret;
}

int64_t TextServerExtension::get_features() const {
	int64_t ret{};
	GDVIRTUAL_CALL(_get_features, ret);
	return ret;
}

void TextServerExtension::free_rid(const RID &p_rid) {
	GDVIRTUAL_CALL(_free_rid, p_rid);
}

bool TextServerExtension::has(const RID &p_rid) {
	bool ret{};
	GDVIRTUAL_CALL(_has, p_rid, ret);
	return ret;
}

bool TextServerExtension::load_support_data(const String &p_filename) {
	bool ret{};
	GDVIRTUAL_CALL(_load_support_data, p_filename, ret);
	return ret;
}

String TextServerExtension::get_support_data_filename() const {
	String ret{};
	GDVIRTUAL_CALL(_get_support_data_filename, ret);
	return ret;
}

String TextServerExtension::get_support_data_info() const {
	String ret{};
	GDVIRTUAL_CALL(_get_support_data_info, ret);
	return ret;
}

bool TextServerExtension::save_support_data(const String &p_filename) const {
	bool ret{};
	GDVIRTUAL_CALL(_save_support_data, p_filename, ret);
	return ret;
}

PackedByteArray TextServerExtension::get_support_data() const {
	PackedByteArray ret{};
	GDVIRTUAL_CALL(_get_support_data, ret);
	return ret;
}

bool TextServerExtension::is_locale_using_support_data(const String &p_locale) const {
	bool ret{};
	GDVIRTUAL_CALL(_is_locale_using_support_data, p_locale, ret);
	return ret;
}

bool TextServerExtension::is_locale_right_to_left(const String &p_locale) const {
	bool ret{};
	GDVIRTUAL_CALL(_is_locale_right_to_left, p_locale, ret);
	return ret;
}

int64_t TextServerExtension::name_to_tag(const String &p_name) const {
	int64_t ret{};
	if (GDVIRTUAL_CALL(_name_to_tag, p_name, ret)) {
		return ret;
	}
	return TextServer::name_to_tag(p_name);
}

String TextServerExtension::tag_to_name(int64_t p_tag) const {
	String ret{};
	if (GDVIRTUAL_CALL(_tag_to_name, p_tag, ret)) {
		return ret;
	}
	return TextServer::tag_to_name(p_tag);
}

RID TextServerExtension::create_font() {
	RID ret{};
	GDVIRTUAL_CALL(_create_font, ret);
	return ret;
}

RID TextServerExtension::create_font_linked_variation(const RID &p_font_rid) {
	RID ret{};
	GDVIRTUAL_CALL(_create_font_linked_variation, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_data(const RID &p_font_rid, const PackedByteArray &p_data) {
	GDVIRTUAL_CALL(_font_set_data, p_font_rid, p_data);
}

void TextServerExtension::font_set_face_index(const RID &p_font_rid, int64_t p_face_index) {
	GDVIRTUAL_CALL(_font_set_face_index, p_font_rid, p_face_index);
}

int64_t TextServerExtension::font_get_face_index(const RID &p_font_rid) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_font_get_face_index, p_font_rid, ret);
	return ret;
}

int64_t TextServerExtension::font_get_face_count(const RID &p_font_rid) const {
	int64_t ret = 1;
	GDVIRTUAL_CALL(_font_get_face_count, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_style(const RID &p_font_rid, BitField<FontStyle> p_style) {
	GDVIRTUAL_CALL(_font_set_style, p_font_rid, p_style);
}

BitField<TextServer::FontStyle> TextServerExtension::font_get_style(const RID &p_font_rid) const {
	BitField<FontStyle> ret{};
	GDVIRTUAL_CALL(_font_get_style, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_name(const RID &p_font_rid, const String &p_name) {
	GDVIRTUAL_CALL(_font_set_name, p_font_rid, p_name);
}

String TextServerExtension::font_get_name(const RID &p_font_rid) const {
	String ret{};
	GDVIRTUAL_CALL(_font_get_name, p_font_rid, ret);
	return ret;
}

Dictionary TextServerExtension::font_get_ot_name_strings(const RID &p_font_rid) const {
	Dictionary ret{};
	GDVIRTUAL_CALL(_font_get_ot_name_strings, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_style_name(const RID &p_font_rid, const String &p_name) {
	GDVIRTUAL_CALL(_font_set_style_name, p_font_rid, p_name);
}

String TextServerExtension::font_get_style_name(const RID &p_font_rid) const {
	String ret{};
	GDVIRTUAL_CALL(_font_get_style_name, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_weight(const RID &p_font_rid, int64_t p_weight) {
	GDVIRTUAL_CALL(_font_set_weight, p_font_rid, p_weight);
}

int64_t TextServerExtension::font_get_weight(const RID &p_font_rid) const {
	int64_t ret = 400;
	GDVIRTUAL_CALL(_font_get_weight, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_stretch(const RID &p_font_rid, int64_t p_stretch) {
	GDVIRTUAL_CALL(_font_set_stretch, p_font_rid, p_stretch);
}

int64_t TextServerExtension::font_get_stretch(const RID &p_font_rid) const {
	int64_t ret = 100;
	GDVIRTUAL_CALL(_font_get_stretch, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_antialiasing(const RID &p_font_rid, FontAntialiasing p_antialiasing) {
	GDVIRTUAL_CALL(_font_set_antialiasing, p_font_rid, p_antialiasing);
}

TextServer::FontAntialiasing TextServerExtension::font_get_antialiasing(const RID &p_font_rid) const {
	FontAntialiasing ret{};
	GDVIRTUAL_CALL(_font_get_antialiasing, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_disable_embedded_bitmaps(const RID &p_font_rid, bool p_disable_embedded_bitmaps) {
	GDVIRTUAL_CALL(_font_set_disable_embedded_bitmaps, p_font_rid, p_disable_embedded_bitmaps);
}

bool TextServerExtension::font_get_disable_embedded_bitmaps(const RID &p_font_rid) const {
	bool ret{};
	GDVIRTUAL_CALL(_font_get_disable_embedded_bitmaps, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_generate_mipmaps(const RID &p_font_rid, bool p_generate_mipmaps) {
	GDVIRTUAL_CALL(_font_set_generate_mipmaps, p_font_rid, p_generate_mipmaps);
}

bool TextServerExtension::font_get_generate_mipmaps(const RID &p_font_rid) const {
	bool ret{};
	GDVIRTUAL_CALL(_font_get_generate_mipmaps, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_multichannel_signed_distance_field(const RID &p_font_rid, bool p_msdf) {
	GDVIRTUAL_CALL(_font_set_multichannel_signed_distance_field, p_font_rid, p_msdf);
}

bool TextServerExtension::font_is_multichannel_signed_distance_field(const RID &p_font_rid) const {
	bool ret{};
	GDVIRTUAL_CALL(_font_is_multichannel_signed_distance_field, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_msdf_pixel_range(const RID &p_font_rid, int64_t p_msdf_pixel_range) {
	GDVIRTUAL_CALL(_font_set_msdf_pixel_range, p_font_rid, p_msdf_pixel_range);
}

int64_t TextServerExtension::font_get_msdf_pixel_range(const RID &p_font_rid) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_font_get_msdf_pixel_range, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_msdf_size(const RID &p_font_rid, int64_t p_msdf_size) {
	GDVIRTUAL_CALL(_font_set_msdf_size, p_font_rid, p_msdf_size);
}

int64_t TextServerExtension::font_get_msdf_size(const RID &p_font_rid) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_font_get_msdf_size, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_fixed_size(const RID &p_font_rid, int64_t p_fixed_size) {
	GDVIRTUAL_CALL(_font_set_fixed_size, p_font_rid, p_fixed_size);
}

int64_t TextServerExtension::font_get_fixed_size(const RID &p_font_rid) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_font_get_fixed_size, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_fixed_size_scale_mode(const RID &p_font_rid, FixedSizeScaleMode p_fixed_size_scale_mode) {
	GDVIRTUAL_CALL(_font_set_fixed_size_scale_mode, p_font_rid, p_fixed_size_scale_mode);
}

TextServer::FixedSizeScaleMode TextServerExtension::font_get_fixed_size_scale_mode(const RID &p_font_rid) const {
	FixedSizeScaleMode ret{};
	GDVIRTUAL_CALL(_font_get_fixed_size_scale_mode, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_allow_system_fallback(const RID &p_font_rid, bool p_allow_system_fallback) {
	GDVIRTUAL_CALL(_font_set_allow_system_fallback, p_font_rid, p_allow_system_fallback);
}

bool TextServerExtension::font_is_allow_system_fallback(const RID &p_font_rid) const {
	bool ret{};
	GDVIRTUAL_CALL(_font_is_allow_system_fallback, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_clear_system_fallback_cache() {
	GDVIRTUAL_CALL(_font_clear_system_fallback_cache);
}

void TextServerExtension::font_set_force_autohinter(const RID &p_font_rid, bool p_force_autohinter) {
	GDVIRTUAL_CALL(_font_set_force_autohinter, p_font_rid, p_force_autohinter);
}

bool TextServerExtension::font_is_force_autohinter(const RID &p_font_rid) const {
	bool ret{};
	GDVIRTUAL_CALL(_font_is_force_autohinter, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_modulate_color_glyphs(const RID &p_font_rid, bool p_modulate) {
	GDVIRTUAL_CALL(_font_set_modulate_color_glyphs, p_font_rid, p_modulate);
}

bool TextServerExtension::font_is_modulate_color_glyphs(const RID &p_font_rid) const {
	bool ret{};
	GDVIRTUAL_CALL(_font_is_modulate_color_glyphs, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_hinting(const RID &p_font_rid, Hinting p_hinting) {
	GDVIRTUAL_CALL(_font_set_hinting, p_font_rid, p_hinting);
}

TextServer::Hinting TextServerExtension::font_get_hinting(const RID &p_font_rid) const {
	Hinting ret{};
	GDVIRTUAL_CALL(_font_get_hinting, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_subpixel_positioning(const RID &p_font_rid, SubpixelPositioning p_subpixel_positioning) {
	GDVIRTUAL_CALL(_font_set_subpixel_positioning, p_font_rid, p_subpixel_positioning);
}

TextServer::SubpixelPositioning TextServerExtension::font_get_subpixel_positioning(const RID &p_font_rid) const {
	SubpixelPositioning ret{};
	GDVIRTUAL_CALL(_font_get_subpixel_positioning, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_keep_rounding_remainders(const RID &p_font_rid, bool p_keep_rounding_remainders) {
	GDVIRTUAL_CALL(_font_set_keep_rounding_remainders, p_font_rid, p_keep_rounding_remainders);
}

bool TextServerExtension::font_get_keep_rounding_remainders(const RID &p_font_rid) const {
	bool ret = true;
	GDVIRTUAL_CALL(_font_get_keep_rounding_remainders, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_embolden(const RID &p_font_rid, double p_strength) {
	GDVIRTUAL_CALL(_font_set_embolden, p_font_rid, p_strength);
}

double TextServerExtension::font_get_embolden(const RID &p_font_rid) const {
	double ret{};
	GDVIRTUAL_CALL(_font_get_embolden, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_spacing(const RID &p_font_rid, SpacingType p_spacing, int64_t p_value) {
	GDVIRTUAL_CALL(_font_set_spacing, p_font_rid, p_spacing, p_value);
}

int64_t TextServerExtension::font_get_spacing(const RID &p_font_rid, SpacingType p_spacing) const {
	int64_t ret{};
	GDVIRTUAL_CALL(_font_get_spacing, p_font_rid, p_spacing, ret);
	return ret;
}

void TextServerExtension::font_set_baseline_offset(const RID &p_font_rid, double p_baseline_offset) {
	GDVIRTUAL_CALL(_font_set_baseline_offset, p_font_rid, p_baseline_offset);
}

double TextServerExtension::font_get_baseline_offset(const RID &p_font_rid) const {
	double ret{};
	GDVIRTUAL_CALL(_font_get_baseline_offset, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_transform(const RID &p_font_rid, const Transform2D &p_transform) {
	GDVIRTUAL_CALL(_font_set_transform, p_font_rid, p_transform);
}

Transform2D TextServerExtension::font_get_transform(const RID &p_font_rid) const {
	Transform2D ret = Transform2D();
	GDVIRTUAL_CALL(_font_get_transform, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_variation_coordinates(const RID &p_font_rid, const Dictionary &p_variation_coordinates) {
	GDVIRTUAL_CALL(_font_set_variation_coordinates, p_font_rid, p_variation_coordinates);
}

Dictionary TextServerExtension::font_get_variation_coordinates(const RID &p_font_rid) const {
	Dictionary ret{};
	GDVIRTUAL_CALL(_font_get_variation_coordinates, p_font_rid, ret);
	return ret;
}

void TextServerExtension::font_set_oversampling(const RID &p_font_rid, double p_oversampling) {
	GDVIRTUAL_CALL(_font_set_oversampling, p_font_rid, p_oversampling);
}

double TextServerExtension::font_get_oversampling(const RID &p_font_rid) const {
	double ret = -1.0;
	GDVIRTUAL_CALL(_font_get_oversampling, p_font_rid, ret);
	return ret;
}
