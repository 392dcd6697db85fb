#include "servers/text/text_server.h"

#include "core/math/math_funcs.h"

namespace {

inline bool _has(const Glyph &p_glyph, int p_flag) {
	return (p_glyph.flags & p_flag) == p_flag;
}

inline bool _is_trimmable(const Glyph &p_glyph, bool p_overflow) {
	if (p_overflow && _has(p_glyph, TextServer::GRAPHEME_IS_SOFT_HYPHEN)) {
		return false;
	}
	return _has(p_glyph, TextServer::GRAPHEME_IS_SPACE) || _has(p_glyph, TextServer::GRAPHEME_IS_BREAK_HARD) || _has(p_glyph, TextServer::GRAPHEME_IS_BREAK_SOFT);
}

inline double _extent(const Glyph &p_glyph) {
	return double(p_glyph.advance) * p_glyph.repeat;
}

// Appends the line of glyphs [p_s, p_e] with its edge spaces trimmed, unless
// trimming leaves it empty. A later glyph of a multi-glyph grapheme (count 0)
// is stepped over one glyph at a time.
void _append_trimmed(PackedInt32Array &r_lines, const Glyph *p_glyphs, int p_s, int p_e, bool p_trim_start, bool p_trim_end, bool p_trim_next, bool p_overflow, int &r_last_end) {
	int s = p_s;
	int e = p_e;
	while (p_trim_start && p_trim_next && s < e && _is_trimmable(p_glyphs[s], p_overflow)) {
		s += MAX(1, int(p_glyphs[s].count));
	}
	while (p_trim_end && s <= e && e > 0 && _is_trimmable(p_glyphs[e], p_overflow)) {
		e = MAX(0, e - MAX(1, int(p_glyphs[e].count)));
	}
	if (r_last_end <= p_glyphs[s].start && p_glyphs[s].start != p_glyphs[e].end) {
		r_lines.push_back(p_glyphs[s].start);
		r_lines.push_back(p_glyphs[e].end);
		r_last_end = p_glyphs[e].end;
	}
}

// The glyph after p_index, moved past every glyph that ends at p_line_start.
int _next_line_glyph(const Glyph *p_glyphs, int p_count, int p_index, int p_line_start) {
	int i = p_index + 1;
	while (i < p_count && p_glyphs[i].end == p_line_start) {
		i++;
	}
	return i;
}

// Width of the leading tabs and spaces from glyph r_indent_end on, capped at 0.6 of the line.
double _indentation(const Glyph *p_glyphs, int p_count, double p_width, int &r_indent_end) {
	double indent = 0.0;
	for (int i = r_indent_end; i < p_count; i++) {
		if (_has(p_glyphs[i], TextServer::GRAPHEME_IS_TAB) || _has(p_glyphs[i], TextServer::GRAPHEME_IS_SPACE)) {
			if (indent + _extent(p_glyphs[i]) > p_width) {
				indent = 0.0;
			}
			indent += _extent(p_glyphs[i]);
			r_indent_end = p_glyphs[i].end;
		} else {
			break;
		}
	}
	return MIN(indent, 0.6 * p_width);
}

void _append_closing_line(PackedInt32Array &r_lines, const Glyph *p_glyphs, int p_count, const Vector2i &p_range, int p_prev_safe_break, int p_last_end, int p_line_start, bool p_trim_start, bool p_trim_next) {
	if (r_lines.is_empty() || (r_lines[r_lines.size() - 1] < p_range.y && p_prev_safe_break < p_count)) {
		if (p_trim_start) {
			int s = (p_prev_safe_break < p_count) ? p_prev_safe_break : p_count - 1;
			if (p_last_end <= p_glyphs[s].start) {
				while (p_trim_next && s < p_count - 1 && _is_trimmable(p_glyphs[s], false)) {
					s += MAX(1, int(p_glyphs[s].count));
				}
				s = MIN(s, p_count - 1);
				r_lines.push_back(p_glyphs[s].start);
			} else {
				r_lines.push_back(p_last_end);
			}
		} else {
			r_lines.push_back(MAX(p_last_end, p_line_start));
		}
		r_lines.push_back(p_range.y);
	}
}

// Whether a soft hyphen break still fits: the line so far, the grapheme and
// the hyphen glyph of the grapheme's font on the line axis.
bool _soft_hyphen_fits(const TextServer *p_ts, const Glyph &p_glyph, TextServer::Orientation p_orientation, double p_width, double p_gr_width, double p_limit) {
	const int64_t hyphen = p_ts->font_get_glyph_index(p_glyph.font_rid, p_glyph.font_size, 0x00AD, 0);
	const Vector2 adv = p_ts->font_get_glyph_advance(p_glyph.font_rid, p_glyph.font_size, hyphen);
	const double hyphen_advance = (p_orientation == TextServer::ORIENTATION_HORIZONTAL) ? adv.x : adv.y;
	return p_width + p_gr_width + hyphen_advance <= p_limit;
}

} // namespace

PackedInt32Array TextServer::shaped_text_get_line_breaks_adv(const RID &p_shaped, const PackedFloat32Array &p_width, int64_t p_start, bool p_once, BitField<TextServer::LineBreakFlag> p_break_flags) const {
	PackedInt32Array lines;

	ERR_FAIL_COND_V(p_width.is_empty(), lines);

	TextServer *ts = const_cast<TextServer *>(this);
	const Orientation orientation = shaped_text_get_orientation(p_shaped);
	ts->shaped_text_update_breaks(p_shaped);
	const Vector2i range = shaped_text_get_range(p_shaped);

	double width = 0.0;
	int line_start = MAX(int(p_start), range.x);
	int last_end = line_start;
	int prev_safe_break = 0;
	int last_safe_break = -1;
	int word_count = 0;
	int chunk = 0;
	int prev_chunk = -1;
	bool trim_next = false;
	double indent = 0.0;
	int indent_end = 0;

	if (p_break_flags.has_flag(BREAK_TRIM_EDGE_SPACES)) {
		p_break_flags.set_flag(BREAK_TRIM_START_EDGE_SPACES);
		p_break_flags.set_flag(BREAK_TRIM_END_EDGE_SPACES);
	}
	const bool trim_start = p_break_flags.has_flag(BREAK_TRIM_START_EDGE_SPACES);
	const bool trim_end = p_break_flags.has_flag(BREAK_TRIM_END_EDGE_SPACES);
	const bool trimming = trim_start || trim_end;

	const int l_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *l_gl = ts->shaped_text_sort_logical(p_shaped);
	if (!l_gl) {
		lines.push_back(0);
		lines.push_back(0);
		return lines;
	}

	for (int i = 0; i < l_size; i++) {
		double l_width = p_width[chunk];
		if (p_break_flags.has_flag(BREAK_TRIM_INDENT) && chunk != prev_chunk) {
			indent = _indentation(l_gl, l_size, l_width, indent_end);
			prev_chunk = chunk;
		}
		if (l_width > indent && i > indent_end) {
			l_width -= indent;
		}
		if (l_gl[i].start < p_start) {
			prev_safe_break = i + 1;
			continue;
		}
		if (l_gl[i].count > 0) {
			double gr_width = 0.0;
			for (int j = i; j < l_size && l_gl[j].start == l_gl[i].start && l_gl[j].end == l_gl[i].end; j++) {
				gr_width += _extent(l_gl[j]);
			}
			if ((l_width > 0) && (width + gr_width > l_width) && (last_safe_break >= 0)) {
				if (trimming) {
					_append_trimmed(lines, l_gl, prev_safe_break, last_safe_break, trim_start, trim_end, trim_next, true, last_end);
					trim_next = true;
				} else if (last_end <= line_start) {
					lines.push_back(line_start);
					lines.push_back(l_gl[last_safe_break].end);
					last_end = l_gl[last_safe_break].end;
				}
				line_start = l_gl[last_safe_break].end;
				prev_safe_break = _next_line_glyph(l_gl, l_size, last_safe_break, line_start);
				i = last_safe_break;
				last_safe_break = -1;
				width = 0;
				word_count = 0;
				chunk++;
				if (chunk >= p_width.size()) {
					chunk = 0;
					if (p_once) {
						return lines;
					}
				}
				continue;
			}
			if (p_break_flags.has_flag(BREAK_MANDATORY) && _has(l_gl[i], GRAPHEME_IS_BREAK_HARD)) {
				if (trimming) {
					_append_trimmed(lines, l_gl, prev_safe_break, i, trim_start, trim_end, trim_next, false, last_end);
					trim_next = true;
				} else if (last_end <= line_start) {
					lines.push_back(line_start);
					lines.push_back(l_gl[i].end);
					last_end = l_gl[i].end;
				}
				line_start = l_gl[i].end;
				prev_safe_break = _next_line_glyph(l_gl, l_size, i, line_start);
				last_safe_break = -1;
				width = 0;
				chunk = 0;
				if (p_once) {
					return lines;
				}
				continue;
			}
			if (p_break_flags.has_flag(BREAK_WORD_BOUND) && _has(l_gl[i], GRAPHEME_IS_BREAK_SOFT)) {
				if (_has(l_gl[i], GRAPHEME_IS_SOFT_HYPHEN)) {
					if (_soft_hyphen_fits(this, l_gl[i], orientation, width, gr_width, p_width[chunk])) {
						last_safe_break = i;
						word_count++;
					}
				} else if (i >= indent_end) {
					last_safe_break = i;
					word_count++;
				}
			}
			if (p_break_flags.has_flag(BREAK_GRAPHEME_BOUND) && word_count == 0) {
				last_safe_break = i;
			}
		}
		width += _extent(l_gl[i]);
	}

	if (l_size == 0) {
		lines.push_back(0);
		lines.push_back(0);
		return lines;
	}
	_append_closing_line(lines, l_gl, l_size, range, prev_safe_break, last_end, line_start, trim_start, trim_next);
	return lines;
}

PackedInt32Array TextServer::shaped_text_get_line_breaks(const RID &p_shaped, double p_width, int64_t p_start, BitField<TextServer::LineBreakFlag> p_break_flags) const {
	PackedInt32Array lines;

	TextServer *ts = const_cast<TextServer *>(this);
	const Orientation orientation = shaped_text_get_orientation(p_shaped);
	ts->shaped_text_update_breaks(p_shaped);
	const Vector2i range = shaped_text_get_range(p_shaped);

	double width = 0.0;
	int line_start = MAX(int(p_start), range.x);
	int last_end = line_start;
	int prev_safe_break = 0;
	int last_safe_break = -1;
	int word_count = 0;
	bool trim_next = false;

	if (p_break_flags.has_flag(BREAK_TRIM_EDGE_SPACES)) {
		p_break_flags.set_flag(BREAK_TRIM_START_EDGE_SPACES);
		p_break_flags.set_flag(BREAK_TRIM_END_EDGE_SPACES);
	}
	const bool trim_start = p_break_flags.has_flag(BREAK_TRIM_START_EDGE_SPACES);
	const bool trim_end = p_break_flags.has_flag(BREAK_TRIM_END_EDGE_SPACES);
	const bool trimming = trim_start || trim_end;

	const int l_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *l_gl = ts->shaped_text_sort_logical(p_shaped);
	if (!l_gl || l_size == 0) {
		lines.push_back(0);
		lines.push_back(0);
		return lines;
	}

	double indent = 0.0;
	int indent_end = 0;
	if (p_break_flags.has_flag(BREAK_TRIM_INDENT)) {
		indent = _indentation(l_gl, l_size, p_width, indent_end);
	}
	double l_width = p_width;

	for (int i = 0; i < l_size; i++) {
		if (l_gl[i].start < p_start) {
			prev_safe_break = i + 1;
			continue;
		}
		if (l_gl[i].count > 0) {
			double gr_width = 0.0;
			for (int j = i; j < l_size && l_gl[j].start == l_gl[i].start && l_gl[j].end == l_gl[i].end; j++) {
				gr_width += _extent(l_gl[j]);
			}
			if ((l_width > 0) && (width + gr_width > l_width) && (last_safe_break >= 0)) {
				const int64_t lines_before = lines.size();
				if (trimming) {
					_append_trimmed(lines, l_gl, prev_safe_break, last_safe_break, trim_start, trim_end, trim_next, true, last_end);
					trim_next = true;
				} else if (last_end <= line_start) {
					lines.push_back(line_start);
					lines.push_back(l_gl[last_safe_break].end);
					last_end = l_gl[last_safe_break].end;
				}
				if (lines.size() != lines_before && p_width > indent && i > indent_end) {
					l_width = p_width - indent;
				}
				line_start = l_gl[last_safe_break].end;
				prev_safe_break = _next_line_glyph(l_gl, l_size, last_safe_break, line_start);
				i = last_safe_break;
				last_safe_break = -1;
				width = 0;
				word_count = 0;
				continue;
			}
			if (p_break_flags.has_flag(BREAK_MANDATORY) && _has(l_gl[i], GRAPHEME_IS_BREAK_HARD)) {
				const int64_t lines_before = lines.size();
				if (trimming) {
					_append_trimmed(lines, l_gl, prev_safe_break, i, trim_start, trim_end, trim_next, false, last_end);
					trim_next = true;
				} else if (last_end <= line_start) {
					lines.push_back(line_start);
					lines.push_back(l_gl[i].end);
					last_end = l_gl[i].end;
				}
				if (lines.size() != lines_before && p_width > indent && i > indent_end) {
					l_width = p_width - indent;
				}
				line_start = l_gl[i].end;
				prev_safe_break = _next_line_glyph(l_gl, l_size, i, line_start);
				last_safe_break = -1;
				width = 0;
				continue;
			}
			if (p_break_flags.has_flag(BREAK_WORD_BOUND)) {
				if (_has(l_gl[i], GRAPHEME_IS_BREAK_SOFT)) {
					if (_has(l_gl[i], GRAPHEME_IS_SOFT_HYPHEN)) {
						if (_soft_hyphen_fits(this, l_gl[i], orientation, width, gr_width, p_width)) {
							last_safe_break = i;
							word_count++;
						}
					} else if (i >= indent_end) {
						last_safe_break = i;
						word_count++;
					}
				}
				if (p_break_flags.has_flag(BREAK_ADAPTIVE) && word_count == 0) {
					last_safe_break = i;
				}
			}
			if (p_break_flags.has_flag(BREAK_GRAPHEME_BOUND)) {
				last_safe_break = i;
			}
		}
		width += _extent(l_gl[i]);
	}

	_append_closing_line(lines, l_gl, l_size, range, prev_safe_break, last_end, line_start, trim_start, trim_next);
	return lines;
}

PackedInt32Array TextServer::shaped_text_get_word_breaks(const RID &p_shaped, BitField<TextServer::GraphemeFlag> p_grapheme_flags, BitField<TextServer::GraphemeFlag> p_skip_grapheme_flags) const {
	PackedInt32Array words;

	TextServer *ts = const_cast<TextServer *>(this);
	ts->shaped_text_update_justification_ops(p_shaped);
	const Vector2i range = shaped_text_get_range(p_shaped);

	int word_start = range.x;

	const int l_size = int(shaped_text_get_glyph_count(p_shaped));
	const Glyph *l_gl = ts->shaped_text_sort_logical(p_shaped);
	if (!l_gl) {
		return words;
	}

	for (int i = 0; i < l_size; i++) {
		if (l_gl[i].count > 0) {
			if ((l_gl[i].flags & p_grapheme_flags) != 0 && (l_gl[i].flags & p_skip_grapheme_flags) == 0) {
				const int word_end = (i > 0) ? l_gl[i - 1].end : l_gl[i].start;
				if (word_start < word_end) {
					words.push_back(word_start);
					words.push_back(word_end);
				}
				word_start = l_gl[i].end;
			}
		}
	}
	if (l_size > 0 && word_start != range.y) {
		words.push_back(word_start);
		words.push_back(range.y);
	}
	return words;
}
