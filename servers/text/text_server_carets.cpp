#include "servers/text/text_server.h"

#include "core/math/math_funcs.h"

namespace {

inline bool _has(const Glyph &p_glyph, int p_flag) {
	return (p_glyph.flags & p_flag) == p_flag;
}

// Sum over the glyphs of the grapheme starting at p_index, with or without repeats.
double _grapheme_advance(const Glyph *p_glyphs, int p_index, bool p_repeats) {
	double advance = 0.0;
	for (int j = 0; j < p_glyphs[p_index].count; j++) {
		advance += p_repeats ? double(p_glyphs[p_index + j].advance) * p_glyphs[p_index + j].repeat : double(p_glyphs[p_index + j].advance);
	}
	return advance;
}

inline bool _is_selectable(const Glyph &p_glyph) {
	return p_glyph.count > 0 && (p_glyph.index != 0 || _has(p_glyph, TextServer::GRAPHEME_IS_SPACE));
}

void _push_span(PackedVector2Array &r_ranges, double p_from, double p_to) {
	if (!r_ranges.is_empty()) {
		Vector2 &last = r_ranges.write[r_ranges.size() - 1];
		if (last.y == p_from || Math::abs(double(last.y) - p_from) < 0.001) {
			last.y = p_to;
			return;
		}
	}
	r_ranges.push_back(Vector2(p_from, p_to));
}

} // namespace

CaretInfo TextServer::shaped_text_get_carets(const RID &p_shaped, int64_t p_position) const {
	CaretInfo caret;

	const Vector2 range = Vector2(shaped_text_get_range(p_shaped));
	const real_t ascent = shaped_text_get_ascent(p_shaped);
	const real_t descent = shaped_text_get_descent(p_shaped);
	const real_t height = (ascent + descent) / 2;
	const bool horizontal = shaped_text_get_orientation(p_shaped) == ORIENTATION_HORIZONTAL;

	real_t off = 0.0f;
	real_t obj_off = -1.0f;

	const int v_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	for (int i = 0; glyphs && i < v_size; i++) {
		const Glyph &g = glyphs[i];
		if (g.count > 0) {
			if (_has(g, GRAPHEME_IS_EMBEDDED_OBJECT) && g.start == g.end) {
				obj_off = g.advance;
				continue;
			}
			const bool is_virtual = _has(g, GRAPHEME_IS_VIRTUAL);
			const bool rtl = _has(g, GRAPHEME_IS_RTL);
			const real_t advance = _grapheme_advance(glyphs, i, true);
			const real_t char_adv = advance / (g.end - g.start);
			// Trailing caret: the grapheme starting at the position.
			if (p_position == g.start && !is_virtual) {
				Rect2 cr;
				const real_t across = (g.start == range.x) ? height * 2 : height;
				if (horizontal) {
					cr.size.y = across;
					cr.position.y = -ascent;
					cr.position.x = off;
					if (rtl) {
						caret.trailing_direction = DIRECTION_RTL;
						cr.position.x += advance;
						cr.size.x = -char_adv;
					} else {
						caret.trailing_direction = DIRECTION_LTR;
						cr.size.x = char_adv;
					}
				} else {
					cr.size.x = across;
					cr.position.x = -ascent;
					cr.position.y = off;
					if (rtl) {
						caret.trailing_direction = DIRECTION_RTL;
						cr.position.y += advance;
						cr.size.y = -char_adv;
					} else {
						caret.trailing_direction = DIRECTION_LTR;
						cr.size.y = char_adv;
					}
				}
				caret.trailing_caret = cr;
			}
			// Leading caret: the grapheme ending at the position.
			if (p_position == g.end && !is_virtual) {
				Rect2 cr;
				real_t across;
				real_t top;
				if (g.end == range.y) {
					across = height * 2;
					top = -ascent;
				} else {
					across = height;
					top = -ascent + height;
				}
				if (horizontal) {
					cr.size.y = across;
					cr.position.y = top;
					cr.position.x = off;
					if (rtl) {
						caret.leading_direction = DIRECTION_RTL;
						cr.size.x = char_adv;
					} else {
						caret.leading_direction = DIRECTION_LTR;
						cr.position.x += advance;
						cr.size.x = -char_adv;
					}
					if (obj_off >= 0) {
						cr.position.x += obj_off;
					}
				} else {
					cr.size.x = across;
					cr.position.x = top;
					cr.position.y = off;
					if (rtl) {
						caret.leading_direction = DIRECTION_RTL;
						cr.size.y = char_adv;
					} else {
						caret.leading_direction = DIRECTION_LTR;
						cr.position.y += advance;
						cr.size.y = -char_adv;
					}
					if (obj_off >= 0) {
						cr.position.y += obj_off;
					}
				}
				caret.leading_caret = cr;
			}
			// Inside a ligature.
			if (p_position > g.start && p_position < g.end && !is_virtual) {
				Rect2 cr;
				const real_t k = rtl ? real_t(g.end - p_position) : real_t(p_position - g.start);
				const real_t size = rtl ? -char_adv : char_adv;
				if (horizontal) {
					cr.size.y = height * 2;
					cr.position.y = -ascent;
					cr.position.x = off + char_adv * k;
					cr.size.x = size;
				} else {
					cr.size.x = height * 2;
					cr.position.x = -ascent;
					cr.position.y = off + char_adv * k;
					cr.size.y = size;
				}
				caret.trailing_caret = cr;
				caret.leading_caret = cr;
			}
		}
		off += g.advance * g.repeat;
		if (obj_off >= 0) {
			off += obj_off;
			obj_off = -1.0f;
		}
	}
	return caret;
}

Dictionary TextServer::_shaped_text_get_carets_wrapper(const RID &p_shaped, int64_t p_position) const {
	Dictionary ret;
	const CaretInfo caret = shaped_text_get_carets(p_shaped, p_position);
	ret["leading_rect"] = caret.leading_caret;
	ret["leading_direction"] = caret.leading_direction;
	ret["trailing_rect"] = caret.trailing_caret;
	ret["trailing_direction"] = caret.trailing_direction;
	return ret;
}

TextServer::Direction TextServer::shaped_text_get_dominant_direction_in_range(const RID &p_shaped, int64_t p_start, int64_t p_end) const {
	if (p_start == p_end) {
		return DIRECTION_AUTO;
	}
	const int64_t lo = MIN(p_start, p_end);
	const int64_t hi = MAX(p_start, p_end);

	int rtl = 0;
	int ltr = 0;
	const int v_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	for (int i = 0; glyphs && i < v_size; i++) {
		if (glyphs[i].count > 0 && glyphs[i].end > lo && glyphs[i].start < hi) {
			if (_has(glyphs[i], GRAPHEME_IS_RTL)) {
				rtl++;
			} else {
				ltr++;
			}
		}
	}
	if (ltr == rtl) {
		return DIRECTION_AUTO;
	}
	return (ltr > rtl) ? DIRECTION_LTR : DIRECTION_RTL;
}

PackedVector2Array TextServer::shaped_text_get_selection(const RID &p_shaped, int64_t p_start, int64_t p_end) const {
	PackedVector2Array ranges;
	if (p_start == p_end) {
		return ranges;
	}
	const int64_t lo = MIN(p_start, p_end);
	const int64_t hi = MAX(p_start, p_end);

	double off = 0.0;
	const int v_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	for (int i = 0; glyphs && i < v_size; i++) {
		const Glyph &g = glyphs[i];
		for (int r = 0; r < g.repeat; r++) {
			if (_is_selectable(g) && g.start < hi && g.end > lo) {
				const double advance = _grapheme_advance(glyphs, i, false);
				const double char_adv = advance / (g.end - g.start);
				const bool rtl = _has(g, GRAPHEME_IS_RTL);
				if (lo <= g.start && g.end <= hi) {
					_push_span(ranges, off, off + advance);
				}
				if (lo <= g.start && g.end > hi) {
					if (rtl) {
						_push_span(ranges, off + char_adv * (g.end - hi), off + advance);
					} else {
						_push_span(ranges, off, off + char_adv * (hi - g.start));
					}
				}
				if (g.start < lo && g.end <= hi) {
					if (rtl) {
						_push_span(ranges, off, off + char_adv * (g.end - lo));
					} else {
						_push_span(ranges, off + char_adv * (lo - g.start), off + advance);
					}
				}
				if (g.start < lo && g.end > hi) {
					if (rtl) {
						_push_span(ranges, off + char_adv * (g.end - hi), off + char_adv * (g.end - lo));
					} else {
						_push_span(ranges, off + char_adv * (lo - g.start), off + char_adv * (hi - g.start));
					}
				}
			}
			off += g.advance;
		}
	}
	return ranges;
}

int64_t TextServer::shaped_text_hit_test_grapheme(const RID &p_shaped, double p_coords) const {
	double off = 0.0;
	const int v_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	for (int i = 0; glyphs && i < v_size; i++) {
		for (int r = 0; r < glyphs[i].repeat; r++) {
			if (p_coords >= off && p_coords < off + glyphs[i].advance) {
				return i;
			}
			off += glyphs[i].advance;
		}
	}
	return -1;
}

int64_t TextServer::shaped_text_hit_test_position(const RID &p_shaped, double p_coords) const {
	const int v_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	if (!glyphs) {
		return 0;
	}

	if (Math::floor(p_coords) <= 0) {
		if (v_size > 0) {
			return _has(glyphs[0], GRAPHEME_IS_RTL) ? glyphs[0].end : glyphs[0].start;
		}
		return 0;
	}
	if (Math::ceil(p_coords) >= shaped_text_get_width(p_shaped)) {
		if (v_size > 0) {
			const Glyph &last = glyphs[v_size - 1];
			return _has(last, GRAPHEME_IS_RTL) ? last.start : last.end;
		}
		return 0;
	}

	double off = 0.0;
	for (int i = 0; i < v_size; i++) {
		const Glyph &g = glyphs[i];
		if (g.count > 0) {
			const double advance = _grapheme_advance(glyphs, i, true);
			const bool rtl = _has(g, GRAPHEME_IS_RTL);
			if (_has(g, GRAPHEME_IS_VIRTUAL) && p_coords >= off && p_coords < off + advance) {
				return rtl ? g.end : g.start;
			}
			if (p_coords >= off && p_coords < off + advance && g.end > g.start + 1) {
				const int n = g.end - g.start;
				const double char_adv = advance / n;
				double sub_off = off;
				for (int j = 0; j < n; j++) {
					if (p_coords >= sub_off && p_coords < sub_off + char_adv / 2) {
						return rtl ? g.end - j : g.start + j;
					}
					if (p_coords >= sub_off + char_adv / 2 && p_coords < sub_off + char_adv) {
						return rtl ? g.start + n - 1 - j : g.end - (n - 1) + j;
					}
					sub_off += char_adv;
				}
			}
			if (p_coords >= off && p_coords < off + advance / 2) {
				return rtl ? g.end : g.start;
			}
			if (p_coords >= off + advance / 2 && p_coords < off + advance) {
				return rtl ? g.start : g.end;
			}
		}
		off += double(g.advance) * g.repeat;
	}
	return -1;
}

Vector2 TextServer::shaped_text_get_grapheme_bounds(const RID &p_shaped, int64_t p_pos) const {
	double off = 0.0;
	const int v_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	for (int i = 0; glyphs && i < v_size; i++) {
		if (_is_selectable(glyphs[i]) && glyphs[i].start <= p_pos && glyphs[i].end >= p_pos) {
			return Vector2(off, off + _grapheme_advance(glyphs, i, false));
		}
		off += double(glyphs[i].advance) * glyphs[i].repeat;
	}
	return Vector2();
}

int64_t TextServer::shaped_text_next_grapheme_pos(const RID &p_shaped, int64_t p_pos) const {
	const int v_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	for (int i = 0; glyphs && i < v_size; i++) {
		if (p_pos >= glyphs[i].start && p_pos < glyphs[i].end) {
			return glyphs[i].end;
		}
	}
	return p_pos;
}

int64_t TextServer::shaped_text_prev_grapheme_pos(const RID &p_shaped, int64_t p_pos) const {
	const int v_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *glyphs = shaped_text_get_glyphs(p_shaped);
	for (int i = 0; glyphs && i < v_size; i++) {
		if (p_pos > glyphs[i].start && p_pos <= glyphs[i].end) {
			return glyphs[i].start;
		}
	}
	return p_pos;
}

int64_t TextServer::shaped_text_prev_character_pos(const RID &p_shaped, int64_t p_pos) const {
	const PackedInt32Array chars = shaped_text_get_character_breaks(p_shaped);
	int64_t prev = shaped_text_get_range(p_shaped).x;
	for (const int32_t &E : chars) {
		if (E >= p_pos) {
			return prev;
		}
		prev = E;
	}
	return prev;
}

int64_t TextServer::shaped_text_next_character_pos(const RID &p_shaped, int64_t p_pos) const {
	const PackedInt32Array chars = shaped_text_get_character_breaks(p_shaped);
	int64_t prev = shaped_text_get_range(p_shaped).x;
	for (const int32_t &E : chars) {
		if (E > p_pos) {
			return E;
		}
		prev = E;
	}
	return prev;
}

int64_t TextServer::shaped_text_closest_character_pos(const RID &p_shaped, int64_t p_pos) const {
	const PackedInt32Array chars = shaped_text_get_character_breaks(p_shaped);
	int64_t prev = shaped_text_get_range(p_shaped).x;
	for (const int32_t &E : chars) {
		if (E == p_pos) {
			return E;
		}
		if (E > p_pos) {
			return (E - p_pos < p_pos - prev) ? E : prev;
		}
		prev = E;
	}
	return prev;
}
