#include "servers/text/text_server.h"

#include "core/config/project_settings.h"
#include "core/io/image.h"
#include "core/string/char_utils.h"
#include "core/string/print_string.h"
#include "core/string/translation_server.h"
#include "core/variant/typed_array.h"

double TextServer::current_drawn_item_oversampling = 0.0;

bool Glyph::operator==(const Glyph &p_a) const {
	return (p_a.index == index) && (p_a.font_rid == font_rid) && (p_a.font_size == font_size) && (p_a.start == start);
}

bool Glyph::operator!=(const Glyph &p_a) const {
	return !(*this == p_a);
}

/*************************************************************************/
/* Defaults of optional operations.                                      */
/*************************************************************************/

bool TextServer::is_locale_using_support_data(const String &p_locale) const {
	return false;
}

Dictionary TextServer::font_get_ot_name_strings(const RID &p_font_rid) const {
	return Dictionary();
}

void TextServer::font_clear_system_fallback_cache() {
}

double TextServer::font_get_global_oversampling() const {
	return 1.0;
}

void TextServer::font_set_global_oversampling(double p_oversampling) {
}

void TextServer::reference_oversampling_level(double p_oversampling) {
}

void TextServer::unreference_oversampling_level(double p_oversampling) {
}

int64_t TextServer::is_confusable(const String &p_string, const PackedStringArray &p_dict) const {
	return -1;
}

bool TextServer::spoof_check(const String &p_string) const {
	return false;
}

void TextServer::cleanup() {
}

PackedInt32Array TextServer::string_get_character_breaks(const String &p_string, const String &p_language) const {
	PackedInt32Array ret;
	const int len = p_string.length();
	if (len > 0) {
		ret.resize(len);
		for (int i = 0; i < len; i++) {
			ret.write[i] = i + 1;
		}
	}
	return ret;
}

/*************************************************************************/
/* Numbers, tags, identifiers.                                           */
/*************************************************************************/

static String _number_locale(const String &p_language) {
	return p_language.is_empty() ? TranslationServer::get_singleton()->get_tool_locale() : p_language;
}

String TextServer::format_number(const String &p_number, const String &p_language) const {
	return TranslationServer::get_singleton()->format_number(p_number, _number_locale(p_language));
}

String TextServer::parse_number(const String &p_number, const String &p_language) const {
	return TranslationServer::get_singleton()->parse_number(p_number, _number_locale(p_language));
}

String TextServer::percent_sign(const String &p_language) const {
	return TranslationServer::get_singleton()->get_percent_sign(_number_locale(p_language));
}

int64_t TextServer::name_to_tag(const String &p_name) const {
	const CharString name = p_name.replace("custom_", "").ascii(false);
	if (name.length() == 0) {
		return 0;
	}
	uint8_t c[4] = { ' ', ' ', ' ', ' ' };
	for (int i = 0; i < 4 && i < name.length(); i++) {
		if (name[i] == 0) {
			break;
		}
		c[i] = uint8_t(name[i]);
	}
	return (int64_t(c[0]) << 24) | (int64_t(c[1]) << 16) | (int64_t(c[2]) << 8) | int64_t(c[3]);
}

String TextServer::tag_to_name(int64_t p_tag) const {
	char name[5];
	name[0] = char((p_tag >> 24) & 0xFF);
	name[1] = char((p_tag >> 16) & 0xFF);
	name[2] = char((p_tag >> 8) & 0xFF);
	name[3] = char(p_tag & 0xFF);
	name[4] = 0;
	return String("custom_") + String(name);
}

bool TextServer::is_valid_identifier(const String &p_string) const {
	return p_string.is_valid_unicode_identifier();
}

BitField<TextServer::TextOverrunFlag> TextServer::get_overrun_flags_from_behavior(OverrunBehavior p_behavior) {
	BitField<TextOverrunFlag> flags = OVERRUN_NO_TRIM;
	switch (p_behavior) {
		case OVERRUN_TRIM_WORD_ELLIPSIS_FORCE:
			flags.set_flag(OVERRUN_TRIM);
			flags.set_flag(OVERRUN_TRIM_WORD_ONLY);
			flags.set_flag(OVERRUN_ADD_ELLIPSIS);
			flags.set_flag(OVERRUN_SHORT_STRING_ELLIPSIS);
			break;
		case OVERRUN_TRIM_ELLIPSIS_FORCE:
			flags.set_flag(OVERRUN_TRIM);
			flags.set_flag(OVERRUN_ADD_ELLIPSIS);
			flags.set_flag(OVERRUN_SHORT_STRING_ELLIPSIS);
			break;
		case OVERRUN_TRIM_WORD_ELLIPSIS:
			flags.set_flag(OVERRUN_TRIM);
			flags.set_flag(OVERRUN_TRIM_WORD_ONLY);
			flags.set_flag(OVERRUN_ADD_ELLIPSIS);
			break;
		case OVERRUN_TRIM_ELLIPSIS:
			flags.set_flag(OVERRUN_TRIM);
			flags.set_flag(OVERRUN_ADD_ELLIPSIS);
			break;
		case OVERRUN_TRIM_WORD:
			flags.set_flag(OVERRUN_TRIM);
			flags.set_flag(OVERRUN_TRIM_WORD_ONLY);
			break;
		case OVERRUN_TRIM_CHAR:
			flags.set_flag(OVERRUN_TRIM);
			break;
		case OVERRUN_NO_TRIMMING:
		default:
			break;
	}
	return flags;
}

/*************************************************************************/
/* Diacritics.                                                           */
/*************************************************************************/

String TextServer::strip_diacritics(const String &p_string) const {
	String result;
	for (int i = 0; i < p_string.length(); i++) {
		const char32_t c = p_string[i];
		if (c >= 0x02B0 && c <= 0x036F) {
			continue;
		}
		const char32_t *base = diacritics_map.getptr(c);
		result += base ? *base : c;
	}
	return result;
}

/*************************************************************************/
/* Structured text.                                                      */
/*************************************************************************/

TypedArray<Vector3i> TextServer::parse_structured_text(StructuredTextParser p_parser_type, const Array &p_args, const String &p_text) const {
	TypedArray<Vector3i> ret;
	const int len = p_text.length();
	int s = 0;
	auto close_segment = [&](int i) {
		if (s != i) {
			ret.push_back(Vector3i(s, i, DIRECTION_AUTO));
		}
	};
	auto mark_separator = [&](int i) {
		ret.push_back(Vector3i(i, i + 1, DIRECTION_LTR));
		s = i + 1;
	};
	switch (p_parser_type) {
		case STRUCTURED_TEXT_URI: {
			for (int i = 0; i < len; i++) {
				const char32_t c = p_text[i];
				if (c == '\\' || c == '/' || c == '.' || c == ':' || c == '&' || c == '=' || c == '@' || c == '?' || c == '#') {
					close_segment(i);
					mark_separator(i);
				}
			}
			if (s != len) {
				ret.push_back(Vector3i(s, len, DIRECTION_AUTO));
			}
		} break;
		case STRUCTURED_TEXT_FILE: {
			for (int i = 0; i < len; i++) {
				const char32_t c = p_text[i];
				if (c == '\\' || c == '/' || c == ':') {
					close_segment(i);
					mark_separator(i);
				}
			}
			if (s != len) {
				ret.push_back(Vector3i(s, len, DIRECTION_AUTO));
			}
		} break;
		case STRUCTURED_TEXT_EMAIL: {
			bool local = true;
			for (int i = 0; i < len; i++) {
				const char32_t c = p_text[i];
				if (c == '@' && local) {
					ret.push_back(Vector3i(s, i, DIRECTION_AUTO));
					mark_separator(i);
					local = false;
				} else if (!local && c == '.') {
					close_segment(i);
					mark_separator(i);
				}
			}
			if (s != len) {
				ret.push_back(Vector3i(s, len, DIRECTION_AUTO));
			}
		} break;
		case STRUCTURED_TEXT_LIST: {
			if (p_args.size() == 1 && p_args[0].get_type() == Variant::STRING) {
				const String sep = p_args[0];
				if (sep.length() != 1) {
					break;
				}
				const Vector<String> tags = p_text.split(sep, true, 0);
				int prev = 0;
				for (int i = 0; i < tags.size(); i++) {
					const int n = tags[i].length();
					if (n > 0) {
						ret.push_back(Vector3i(prev, prev + n, DIRECTION_INHERITED));
					}
					if (i < tags.size() - 1) {
						ret.push_back(Vector3i(prev + n, prev + n + 1, DIRECTION_INHERITED));
					}
					prev = prev + n + 1;
				}
			}
		} break;
		case STRUCTURED_TEXT_VLSCRIPT: {
			enum State {
				NORMAL,
				IDENTIFIER,
				STRING_DQ,
				STRING_SQ,
			};
			State state = NORMAL;
			int i = 0;
			bool done = false;
			while (i < len && !done) {
				const char32_t c = p_text[i];
				switch (state) {
					case STRING_DQ:
					case STRING_SQ: {
						if (c == '\\') {
							i += 2;
							continue;
						}
						if ((state == STRING_DQ && c == '"') || (state == STRING_SQ && c == '\'')) {
							close_segment(i);
							mark_separator(i);
							state = NORMAL;
						}
					} break;
					case IDENTIFIER: {
						if (!is_unicode_identifier_continue(c)) {
							close_segment(i);
							s = i;
							state = NORMAL;
							continue; // Examined again in the normal state.
						}
					} break;
					case NORMAL: {
						if (is_unicode_identifier_start(c)) {
							close_segment(i);
							s = i;
							state = IDENTIFIER;
						} else if (c == '"' || c == '\'') {
							close_segment(i);
							mark_separator(i);
							state = (c == '"') ? STRING_DQ : STRING_SQ;
						} else if (c == '#') {
							close_segment(i);
							ret.push_back(Vector3i(i, len, DIRECTION_AUTO));
							s = len;
							done = true;
						}
					} break;
				}
				i++;
			}
			if (s < len) {
				ret.push_back(Vector3i(s, len, DIRECTION_AUTO));
			}
		} break;
		case STRUCTURED_TEXT_DEFAULT:
		case STRUCTURED_TEXT_CUSTOM:
		default: {
			ret.push_back(Vector3i(0, len, DIRECTION_INHERITED));
		} break;
	}
	return ret;
}

/*************************************************************************/
/* Glyph lists for scripts, debug output.                                */
/*************************************************************************/

bool TextServer::shaped_text_has_visible_chars(const RID &p_shaped) const {
	const int64_t count = shaped_text_get_glyph_count(p_shaped);
	if (count <= 0) {
		return false;
	}
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	if (!glyphs) {
		return false;
	}
	for (int64_t i = 0; i < count; i++) {
		if (glyphs[i].index != 0 && (glyphs[i].flags & GRAPHEME_IS_VIRTUAL) != GRAPHEME_IS_VIRTUAL) {
			return true;
		}
	}
	return false;
}

TypedArray<Dictionary> TextServer::_glyphs_to_dictionaries(const Glyph *p_glyphs, int64_t p_count) const {
	TypedArray<Dictionary> ret;
	if (!p_glyphs) {
		return ret;
	}
	for (int64_t i = 0; i < p_count; i++) {
		const Glyph &g = p_glyphs[i];
		Dictionary glyph;
		glyph["start"] = g.start;
		glyph["end"] = g.end;
		glyph["repeat"] = g.repeat;
		glyph["count"] = g.count;
		glyph["flags"] = g.flags;
		glyph["offset"] = Vector2(g.x_off, g.y_off);
		glyph["advance"] = g.advance;
		glyph["font_rid"] = g.font_rid;
		glyph["font_size"] = g.font_size;
		glyph["index"] = g.index;
		ret.push_back(glyph);
	}
	return ret;
}

TypedArray<Dictionary> TextServer::_shaped_text_get_glyphs_wrapper(const RID &p_shaped) const {
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	return _glyphs_to_dictionaries(glyphs, shaped_text_get_glyph_count(p_shaped));
}

TypedArray<Dictionary> TextServer::_shaped_text_sort_logical_wrapper(const RID &p_shaped) {
	const Glyph *glyphs = shaped_text_sort_logical(p_shaped);
	return _glyphs_to_dictionaries(glyphs, shaped_text_get_glyph_count(p_shaped));
}

TypedArray<Dictionary> TextServer::_shaped_text_get_ellipsis_glyphs_wrapper(const RID &p_shaped) const {
	const Glyph *glyphs = shaped_text_get_ellipsis_glyphs(p_shaped);
	return _glyphs_to_dictionaries(glyphs, shaped_text_get_ellipsis_glyph_count(p_shaped));
}

String TextServer::debug_glyph_line(int p_idx, const Glyph &p_glyph) {
	static const struct {
		int flag;
		char letter;
	} letters[] = {
		{ GRAPHEME_IS_VALID, 'v' },
		{ GRAPHEME_IS_RTL, 'R' },
		{ GRAPHEME_IS_VIRTUAL, 'V' },
		{ GRAPHEME_IS_SPACE, 'w' },
		{ GRAPHEME_IS_BREAK_HARD, 'h' },
		{ GRAPHEME_IS_BREAK_SOFT, 's' },
		{ GRAPHEME_IS_TAB, 't' },
		{ GRAPHEME_IS_ELONGATION, 'e' },
		{ GRAPHEME_IS_PUNCTUATION, 'p' },
		{ GRAPHEME_IS_UNDERSCORE, 'u' },
		{ GRAPHEME_IS_CONNECTED, 'C' },
		{ GRAPHEME_IS_SAFE_TO_INSERT_TATWEEL, 'S' },
		{ GRAPHEME_IS_EMBEDDED_OBJECT, 'E' },
		{ GRAPHEME_IS_SOFT_HYPHEN, 'h' },
	};
	String flags;
	for (const auto &l : letters) {
		if (p_glyph.flags & l.flag) {
			flags += String::chr(l.letter);
		}
	}
	return vformat("   %d => range: %d-%d cnt:%d index:%x font:%x(%d) offset:%fx%f adv:%f rep:%d flags:%s", p_idx, p_glyph.start, p_glyph.end, p_glyph.count, p_glyph.index, p_glyph.font_rid.get_id(), p_glyph.font_size, p_glyph.x_off, p_glyph.y_off, p_glyph.advance, p_glyph.repeat, flags);
}

void TextServer::debug_print_glyph(int p_idx, const Glyph &p_glyph) {
	print_line(debug_glyph_line(p_idx, p_glyph));
}

void TextServer::shaped_text_debug_print(const RID &p_shaped) const {
	const int64_t count = shaped_text_get_glyph_count(p_shaped);
	const Vector2i range = shaped_text_get_range(p_shaped);
	print_line(vformat("%x: range: %d-%d glyps: %d trim: %d ellipsis: %d", p_shaped.get_id(), range.x, range.y, count, shaped_text_get_trim_pos(p_shaped), shaped_text_get_ellipsis_pos(p_shaped)));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	for (int64_t i = 0; glyphs && i < count; i++) {
		debug_print_glyph(int(i), glyphs[i]);
	}
}

/*************************************************************************/
/* Construction.                                                         */
/*************************************************************************/

TextServer::TextServer() {
	_GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/theme/default_font_antialiasing", PROPERTY_HINT_ENUM, "None,Grayscale,LCD Subpixel", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_RESTART_IF_CHANGED), 1, true);
	_GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/theme/default_font_hinting", PROPERTY_HINT_ENUM, "None,Light,Normal", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_RESTART_IF_CHANGED), 1, true);
	_GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/theme/default_font_subpixel_positioning", PROPERTY_HINT_ENUM, "Disabled,Auto,One Half of a Pixel,One Quarter of a Pixel", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_RESTART_IF_CHANGED), 1, true);
	_GLOBAL_DEF("gui/theme/default_font_multichannel_signed_distance_field", false, true);
	_GLOBAL_DEF("gui/theme/default_font_generate_mipmaps", false, true);
	_GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/theme/lcd_subpixel_layout", PROPERTY_HINT_ENUM, "Disabled,Horizontal RGB,Horizontal BGR,Vertical RGB,Vertical BGR"), 1);
	_GLOBAL_DEF("internationalization/locale/include_text_server_data", false, false, false, true);
	_GLOBAL_DEF(PropertyInfo(Variant::INT, "internationalization/locale/line_breaking_strictness", PROPERTY_HINT_ENUM, "Auto,Loose,Normal,Strict"), 0, false, false, true);

	_init_diacritics_map();
}

TextServer::~TextServer() {
	diacritics_map.clear();
}
