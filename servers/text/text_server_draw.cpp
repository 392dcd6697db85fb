#include "servers/text/text_server.h"

#include "core/math/math_funcs.h"

TextServer::CanvasRectFunc TextServer::canvas_rect_func = nullptr;

namespace {

// Segments of the hex digits 0 to F: 0x40 top, 0x20 upper right, 0x10 lower
// right, 0x08 bottom, 0x04 lower left, 0x02 upper left, 0x01 middle.
const uint8_t hex_digit_segments[16] = { 0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F, 0x7B, 0x77, 0x1F, 0x4E, 0x3D, 0x4F, 0x47 };

struct HexBoxLayout {
	int columns = 1;
	int gap = 0;
	int unit = 1;
};

HexBoxLayout _hex_box_layout(int64_t p_size, int64_t p_index) {
	HexBoxLayout l;
	l.columns = (p_index <= 0xFF) ? 1 : ((p_index < 0x10000) ? 2 : 3);
	l.gap = MAX(0, l.columns - 1);
	l.unit = MAX(1, int(Math::round(float(p_size) / 15.0f)));
	return l;
}

} // namespace

void TextServer::_hex_box_rect(const RID &p_canvas, const Rect2 &p_rect, const Color &p_color) {
	if (canvas_rect_func) {
		canvas_rect_func(p_canvas, p_rect, p_color);
	}
}

void TextServer::_draw_hex_code_box_number(const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, uint8_t p_index, const Color &p_color) {
	const uint8_t segments = hex_digit_segments[p_index & 0x0F];
	const Vector2 u = Vector2(p_size, p_size);
	static const struct {
		uint8_t bit;
		Vector2 offset;
		Vector2 size;
	} parts[] = {
		{ 0x40, Vector2(0, 0), Vector2(3, 1) },
		{ 0x20, Vector2(2, 0), Vector2(1, 3) },
		{ 0x10, Vector2(2, 2), Vector2(1, 3) },
		{ 0x08, Vector2(0, 4), Vector2(3, 1) },
		{ 0x04, Vector2(0, 2), Vector2(1, 3) },
		{ 0x02, Vector2(0, 0), Vector2(1, 3) },
		{ 0x01, Vector2(0, 2), Vector2(3, 1) },
	};
	for (const auto &part : parts) {
		if (segments & part.bit) {
			_hex_box_rect(p_canvas, Rect2(p_pos + part.offset * u, part.size * u), p_color);
		}
	}
}

Vector2 TextServer::get_hex_code_box_size(int64_t p_size, int64_t p_index) const {
	const HexBoxLayout l = _hex_box_layout(p_size, p_index);
	return Vector2(4 + 3 * l.columns + l.gap + 1, 15) * l.unit;
}

void TextServer::_draw_hex_code_box(const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color) {
	if (p_index == 0) {
		return;
	}
	const HexBoxLayout l = _hex_box_layout(p_size, p_index);
	const int u = l.unit;
	const Vector2i size = Vector2i(4 + 3 * l.columns + l.gap, 15) * u;
	const Vector2 pos = Vector2(Vector2i(p_pos) - Vector2i(0, int(size.y * 0.85)));
	const Vector2 box = Vector2(size);

	_hex_box_rect(p_canvas, Rect2(pos, Vector2(u, box.y)), p_color);
	_hex_box_rect(p_canvas, Rect2(pos + Vector2(box.x - u, 0), Vector2(u, box.y)), p_color);
	_hex_box_rect(p_canvas, Rect2(pos, Vector2(box.x, u)), p_color);
	_hex_box_rect(p_canvas, Rect2(pos + Vector2(0, box.y - u), Vector2(box.x, u)), p_color);

	auto nibble = [&](int k) -> uint8_t {
		return uint8_t((p_index >> (4 * k)) & 0x0F);
	};
	const real_t top = 2 * u;
	const real_t bottom = 8 * u;
	const int first_nibble = 2 * l.columns - 1;
	for (int col = 0; col < l.columns; col++) {
		const real_t x = real_t(2 + 4 * col) * u;
		_draw_hex_code_box_number(p_canvas, u, pos + Vector2(x, top), nibble(first_nibble - col), p_color);
		_draw_hex_code_box_number(p_canvas, u, pos + Vector2(x, bottom), nibble(l.columns - 1 - col), p_color);
	}
}

void TextServer::draw_hex_code_box(const RID &p_canvas, int64_t p_size, const Vector2 &p_pos, int64_t p_index, const Color &p_color) const {
	_draw_hex_code_box(p_canvas, p_size, p_pos, p_index, p_color);
}

// Walks the glyphs of a line as drawing does: the ellipsis first or last, the
// trim position, clipping and repeats; p_draw draws one glyph copy at its position.
template <typename F>
static void _walk_glyphs_for_drawing(const TextServer *p_ts, const RID &p_shaped, const Vector2 &p_pos, double p_clip_l, double p_clip_r, bool p_rtl, F p_draw) {
	const bool horizontal = p_ts->shaped_text_get_orientation(p_shaped) == TextServer::ORIENTATION_HORIZONTAL;

	const int64_t ellipsis_pos = p_ts->shaped_text_get_ellipsis_pos(p_shaped);
	const int64_t trim_pos = p_ts->shaped_text_get_trim_pos(p_shaped);

	const Glyph *ellipsis_glyphs = p_ts->shaped_text_get_ellipsis_glyphs(p_shaped);
	const int64_t ellipsis_gl_size = p_ts->shaped_text_get_ellipsis_glyph_count(p_shaped);

	const int64_t v_size = p_ts->shaped_text_get_glyph_count(p_shaped);
	const Glyph *glyphs = p_ts->shaped_text_get_glyphs(p_shaped);

	Vector2 ofs;
	auto advance = [&](float p_advance) {
		if (horizontal) {
			ofs.x += p_advance;
		} else {
			ofs.y += p_advance;
		}
	};
	auto draw_ellipsis = [&](bool p_reversed) {
		for (int64_t k = 0; ellipsis_glyphs && k < ellipsis_gl_size; k++) {
			const Glyph &g = ellipsis_glyphs[p_reversed ? ellipsis_gl_size - 1 - k : k];
			for (int j = 0; j < g.repeat; j++) {
				p_draw(g, ofs + p_pos + Vector2(g.x_off, g.y_off), true);
				advance(g.advance);
			}
		}
	};

	if (p_rtl && ellipsis_pos >= 0) {
		draw_ellipsis(true);
	}
	for (int64_t i = 0; glyphs && i < v_size; i++) {
		if (trim_pos >= 0) {
			if (p_rtl) {
				if (i < trim_pos) {
					continue;
				}
			} else if (i >= trim_pos) {
				break;
			}
		}
		const Glyph &g = glyphs[i];
		for (int j = 0; j < g.repeat; j++) {
			const double pen = horizontal ? ofs.x : ofs.y;
			if (p_clip_r > 0 && pen + g.advance > p_clip_r) {
				return;
			}
			if (p_clip_l > 0 && pen < p_clip_l) {
				advance(g.advance);
				continue;
			}
			p_draw(g, ofs + p_pos + Vector2(g.x_off, g.y_off), false);
			advance(g.advance);
		}
	}
	if (!p_rtl && ellipsis_pos >= 0) {
		draw_ellipsis(false);
	}
}

void TextServer::shaped_text_draw(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, const Color &p_color, float p_oversampling) const {
	const bool hex_codes = shaped_text_get_preserve_control(p_shaped) || shaped_text_get_preserve_invalid(p_shaped);
	const bool rtl = shaped_text_get_direction(p_shaped) == DIRECTION_RTL;
	_walk_glyphs_for_drawing(this, p_shaped, p_pos, p_clip_l, p_clip_r, rtl, [&](const Glyph &p_glyph, const Vector2 &p_at, bool p_ellipsis) {
		if (p_ellipsis || p_glyph.font_rid != RID()) {
			font_draw_glyph(p_glyph.font_rid, p_canvas, p_glyph.font_size, p_at, p_glyph.index, p_color, p_oversampling);
		} else if (hex_codes && ((p_glyph.flags & GRAPHEME_IS_VIRTUAL) != GRAPHEME_IS_VIRTUAL) && ((p_glyph.flags & GRAPHEME_IS_EMBEDDED_OBJECT) != GRAPHEME_IS_EMBEDDED_OBJECT)) {
			_draw_hex_code_box(p_canvas, p_glyph.font_size, p_at, p_glyph.index, p_color);
		}
	});
}

void TextServer::shaped_text_draw_outline(const RID &p_shaped, const RID &p_canvas, const Vector2 &p_pos, double p_clip_l, double p_clip_r, int64_t p_outline_size, const Color &p_color, float p_oversampling) const {
	const bool rtl = shaped_text_get_inferred_direction(p_shaped) == DIRECTION_RTL;
	_walk_glyphs_for_drawing(this, p_shaped, p_pos, p_clip_l, p_clip_r, rtl, [&](const Glyph &p_glyph, const Vector2 &p_at, bool p_ellipsis) {
		if (p_ellipsis || p_glyph.font_rid != RID()) {
			font_draw_glyph_outline(p_glyph.font_rid, p_canvas, p_glyph.font_size, p_outline_size, p_at, p_glyph.index, p_color, p_oversampling);
		}
	});
}
