#include "servers/text/text_server_dummy.h"
#include "servers/text/text_server_manager.h"

#include "core/config/project_settings.h"
#include "core/object/class_db.h"
#include "core/error_capture.h"
#include "servers/servers_test_registry.h"

#include <gtest/gtest.h>

namespace {

// A server whose one shaped buffer is a glyph list set by the test.
class GlyphListServer : public TextServerDummy {
public:
	Vector<Glyph> glyphs;
	Vector2i range;
	double ascent = 10.0;
	double descent = 6.0;
	PackedInt32Array character_breaks;
	bool preserve_invalid = false;
	mutable Vector<Rect2> rects;

	const Glyph *shaped_text_get_glyphs(const RID &p_shaped) const override { return glyphs.ptr(); }
	const Glyph *shaped_text_sort_logical(const RID &p_shaped) override { return glyphs.ptr(); }
	int64_t shaped_text_get_glyph_count(const RID &p_shaped) const override { return glyphs.size(); }
	Vector2i shaped_text_get_range(const RID &p_shaped) const override { return range; }
	double shaped_text_get_ascent(const RID &p_shaped) const override { return ascent; }
	double shaped_text_get_descent(const RID &p_shaped) const override { return descent; }
	double shaped_text_get_width(const RID &p_shaped) const override {
		double w = 0.0;
		for (const Glyph &g : glyphs) {
			w += g.advance * g.repeat;
		}
		return w;
	}
	PackedInt32Array shaped_text_get_character_breaks(const RID &p_shaped) const override { return character_breaks; }
	bool shaped_text_get_preserve_invalid(const RID &p_shaped) const override { return preserve_invalid; }

	// One 10-pixel glyph per character; spaces are soft breaks, line feeds hard ones.
	void set_text(const String &p_text) {
		glyphs.clear();
		for (int i = 0; i < p_text.length(); i++) {
			Glyph g;
			g.start = i;
			g.end = i + 1;
			g.count = 1;
			g.advance = 10;
			g.index = p_text[i];
			g.font_rid = RID::from_uint64(7);
			g.font_size = 16;
			g.flags = TextServer::GRAPHEME_IS_VALID;
			if (p_text[i] == ' ') {
				g.flags |= TextServer::GRAPHEME_IS_SPACE | TextServer::GRAPHEME_IS_BREAK_SOFT;
			} else if (p_text[i] == '\n') {
				g.flags |= TextServer::GRAPHEME_IS_BREAK_HARD;
			} else if (p_text[i] == ',' || p_text[i] == '.') {
				g.flags |= TextServer::GRAPHEME_IS_PUNCTUATION;
			}
			glyphs.push_back(g);
		}
		range = Vector2i(0, p_text.length());
	}
};

void _rect_sink(const RID &p_canvas, const Rect2 &p_rect, const Color &p_color);
GlyphListServer *rect_target = nullptr;

void _rect_sink(const RID &p_canvas, const Rect2 &p_rect, const Color &p_color) {
	if (rect_target) {
		rect_target->rects.push_back(p_rect);
	}
}

class TextServerTest : public ::testing::Test {
protected:
	ProjectSettings *own_settings = nullptr;
	Ref<GlyphListServer> ts;

	void SetUp() override {
		servers_test_register_text_classes();
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
		ts.instantiate();
	}
	void TearDown() override {
		ts.unref();
		if (own_settings) {
			memdelete(own_settings);
		}
	}

	TextServer *base() { return ts.ptr(); }

	Vector<int> pairs(const PackedInt32Array &p_array) {
		Vector<int> v;
		for (int i = 0; i < p_array.size(); i++) {
			v.push_back(p_array[i]);
		}
		return v;
	}
};

} // namespace

TEST(TextServerRecords, GlyphLayoutDefaultsAndEquality) {
	EXPECT_EQ(sizeof(Glyph), 48u);
	EXPECT_EQ(sizeof(CaretInfo), 40u);
	Glyph a;
	EXPECT_EQ(a.start, -1);
	EXPECT_EQ(a.end, -1);
	EXPECT_EQ(a.repeat, 1);
	EXPECT_EQ(a.span, -1);
	EXPECT_EQ(a.count, 0);
	EXPECT_FALSE(a.font_rid.is_valid());

	Glyph b = a;
	b.x_off = 3;
	b.advance = 9;
	b.flags = TextServer::GRAPHEME_IS_RTL;
	EXPECT_TRUE(a == b);
	b.index = 5;
	EXPECT_TRUE(a != b);
}

TEST_F(TextServerTest, DummyAnswersNeutrally) {
	Ref<TextServerDummy> dummy;
	dummy.instantiate();
	ErrorCapture errors;
	EXPECT_EQ(dummy->get_name(), "Dummy");
	EXPECT_FALSE(dummy->has_feature(TextServer::FEATURE_SHAPING));
	EXPECT_EQ(dummy->get_features(), 0);
	const RID font = dummy->create_font();
	EXPECT_FALSE(font.is_valid());
	EXPECT_FALSE(dummy->has(font));
	EXPECT_EQ(dummy->shaped_text_get_trim_pos(RID::from_uint64(42)), -1);
	EXPECT_EQ(dummy->shaped_text_get_glyph_count(RID::from_uint64(42)), 0);
	EXPECT_EQ(dummy->font_get_fixed_size_scale_mode(font), TextServer::FIXED_SIZE_SCALE_DISABLE);
	// Not overridden: forwarded to an absent optional hook, silently.
	dummy->font_set_data(font, PackedByteArray());
	EXPECT_TRUE(errors.empty());
}

TEST_F(TextServerTest, ExtensionWithoutHooksUsesDefaultsAndReportsRequiredHooksOnce) {
	Ref<TextServerExtension> ext;
	ext.instantiate();
	ErrorCapture errors;
	EXPECT_EQ(ext->get_name(), "Unknown");
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Required virtual method TextServerExtension::_get_name must be overridden before calling.");
	EXPECT_EQ(ext->get_name(), "Unknown");
	EXPECT_EQ(errors.count(), 1u);

	errors.clear();
	const RID f = RID::from_uint64(3);
	EXPECT_EQ(ext->font_get_weight(f), 400);
	EXPECT_EQ(ext->font_get_stretch(f), 100);
	EXPECT_EQ(ext->font_get_face_count(f), 1);
	EXPECT_DOUBLE_EQ(ext->font_get_oversampling(f), -1.0);
	EXPECT_TRUE(ext->font_get_keep_rounding_remainders(f));
	EXPECT_EQ(static_cast<TextServer *>(ext.ptr())->string_to_upper("abc"), "abc");
	EXPECT_DOUBLE_EQ(ext->font_get_global_oversampling(), 1.0);
	EXPECT_EQ(ext->shaped_text_get_inferred_direction(f), TextServer::DIRECTION_LTR);
	EXPECT_TRUE(errors.empty());

	const Variant obj = ext->shaped_get_span_object(f, 0);
	EXPECT_EQ(obj.get_type(), Variant::BOOL);
	EXPECT_FALSE(bool(obj));
	// Falls back to the base algorithm.
	EXPECT_EQ(ext->name_to_tag("custom_abc"), ext->TextServer::name_to_tag("abc"));
}

TEST_F(TextServerTest, StripDiacritics) {
	EXPECT_EQ(ts->strip_diacritics(String("e") + String::chr(0x0301)), "e");
	EXPECT_EQ(ts->strip_diacritics(String::chr(0x00E9)), "e");
	EXPECT_EQ(ts->strip_diacritics(String::chr(0x00C5) + String::chr(0x1E9B)), "As");
	EXPECT_EQ(ts->strip_diacritics(String::chr(0x00F8)), String::chr(0x00F8));
}

TEST_F(TextServerTest, StructuredTextParsers) {
	struct Case {
		TextServer::StructuredTextParser parser;
		Array args;
		String text;
		std::vector<Vector3i> expected;
	};
	const int A = TextServer::DIRECTION_AUTO;
	const int L = TextServer::DIRECTION_LTR;
	const int I = TextServer::DIRECTION_INHERITED;
	Array comma;
	comma.push_back(",");
	Array two;
	two.push_back(",");
	two.push_back(";");
	const Case cases[] = {
		{ TextServer::STRUCTURED_TEXT_URI, Array(), "a.b", { Vector3i(0, 1, A), Vector3i(1, 2, L), Vector3i(2, 3, A) } },
		{ TextServer::STRUCTURED_TEXT_FILE, Array(), "a/b.c", { Vector3i(0, 1, A), Vector3i(1, 2, L), Vector3i(2, 5, A) } },
		{ TextServer::STRUCTURED_TEXT_EMAIL, Array(), "@b", { Vector3i(0, 0, A), Vector3i(0, 1, L), Vector3i(1, 2, A) } },
		{ TextServer::STRUCTURED_TEXT_EMAIL, Array(), "a.b@c.d", { Vector3i(0, 3, A), Vector3i(3, 4, L), Vector3i(4, 5, A), Vector3i(5, 6, L), Vector3i(6, 7, A) } },
		{ TextServer::STRUCTURED_TEXT_LIST, comma, "a,b,c", { Vector3i(0, 1, I), Vector3i(1, 2, I), Vector3i(2, 3, I), Vector3i(3, 4, I), Vector3i(4, 5, I) } },
		{ TextServer::STRUCTURED_TEXT_LIST, two, "a,b", {} },
		{ TextServer::STRUCTURED_TEXT_VLSCRIPT, Array(), "x = \"s\" # c", { Vector3i(0, 1, A), Vector3i(1, 4, A), Vector3i(4, 5, L), Vector3i(5, 6, A), Vector3i(6, 7, L), Vector3i(7, 8, A), Vector3i(8, 11, A) } },
		{ TextServer::STRUCTURED_TEXT_URI, Array(), "", {} },
		{ TextServer::STRUCTURED_TEXT_DEFAULT, Array(), "", { Vector3i(0, 0, I) } },
	};
	for (const Case &c : cases) {
		const TypedArray<Vector3i> r = ts->parse_structured_text(c.parser, c.args, c.text);
		ASSERT_EQ(r.size(), int(c.expected.size())) << c.text.utf8().get_data();
		for (int i = 0; i < r.size(); i++) {
			EXPECT_EQ(Vector3i(r[i]), c.expected[i]) << c.text.utf8().get_data() << " range " << i;
		}
	}
}

TEST_F(TextServerTest, TagsFlagsLettersAndBreaks) {
	EXPECT_EQ(ts->name_to_tag("custom_abc"), (int64_t('a') << 24) | (int64_t('b') << 16) | (int64_t('c') << 8) | 0x20);
	EXPECT_EQ(ts->name_to_tag("custom_"), 0);
	EXPECT_EQ(ts->tag_to_name(ts->name_to_tag("liga")), "custom_liga");
	EXPECT_EQ(int64_t(TextServer::get_overrun_flags_from_behavior(TextServer::OVERRUN_TRIM_WORD_ELLIPSIS_FORCE)), 39);
	EXPECT_EQ(int64_t(TextServer::get_overrun_flags_from_behavior(TextServer::OverrunBehavior(99))), 0);
	EXPECT_TRUE(ts->is_valid_letter(0x0345));
	EXPECT_FALSE(ts->is_valid_letter(0x0300));
	EXPECT_TRUE(ts->is_valid_letter('z'));
	EXPECT_FALSE(ts->is_valid_letter('1'));
	EXPECT_FALSE(ts->is_valid_letter(0x10FFFF));
	EXPECT_TRUE(ts->is_valid_identifier("_a1"));
	EXPECT_FALSE(ts->is_valid_identifier("1a"));
	EXPECT_EQ(pairs(ts->string_get_character_breaks("abcde", "")), Vector<int>({ 1, 2, 3, 4, 5 }));
	EXPECT_TRUE(ts->string_get_character_breaks("", "").is_empty());
}

TEST_F(TextServerTest, LineBreaksAtWordBounds) {
	const RID b = RID::from_uint64(1);
	ts->set_text("aaa bbb ccc");
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks(b, 75)), Vector<int>({ 0, 4, 4, 11 }));
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks(b, 75, 0, TextServer::BREAK_MANDATORY | TextServer::BREAK_WORD_BOUND | TextServer::BREAK_TRIM_EDGE_SPACES)), Vector<int>({ 0, 3, 4, 11 }));
	PackedFloat32Array widths;
	widths.push_back(75);
	// One width and "once": a single line when the text needs breaking...
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks_adv(b, widths)), Vector<int>({ 0, 4 }));
	// ...and the whole closing line when it does not.
	widths.set(0, 1000);
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks_adv(b, widths)), Vector<int>({ 0, 11 }));
	// A word wider than the line with no earlier break stays whole.
	ts->set_text("aaaaaaaaaa");
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks(b, 30)), Vector<int>({ 0, 10 }));
	ts->set_text("");
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks(b, 30)), Vector<int>({ 0, 0 }));
	widths.set(0, 30);
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks_adv(b, widths)), Vector<int>({ 0, 0 }));
	ErrorCapture errors;
	EXPECT_TRUE(base()->shaped_text_get_line_breaks_adv(b, PackedFloat32Array()).is_empty());
	EXPECT_EQ(errors.count(), 1u);
}

TEST_F(TextServerTest, MandatoryBreaksWithTrimming) {
	const RID b = RID::from_uint64(1);
	ts->set_text("ab\n\ncd");
	const BitField<TextServer::LineBreakFlag> flags = TextServer::BREAK_MANDATORY | TextServer::BREAK_WORD_BOUND | TextServer::BREAK_TRIM_EDGE_SPACES;
	// The line made of the second line feed alone disappears.
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks(b, 1000, 0, flags)), Vector<int>({ 0, 2, 4, 6 }));
	EXPECT_EQ(pairs(base()->shaped_text_get_line_breaks(b, 1000)), Vector<int>({ 0, 3, 3, 4, 4, 6 }));
}

TEST_F(TextServerTest, WordBreaks) {
	const RID b = RID::from_uint64(1);
	ts->set_text("a  b");
	EXPECT_EQ(pairs(base()->shaped_text_get_word_breaks(b, TextServer::GRAPHEME_IS_SPACE, 0)), Vector<int>({ 0, 1, 3, 4 }));
	ts->set_text("ab, cd.");
	EXPECT_EQ(pairs(base()->shaped_text_get_word_breaks(b)), Vector<int>({ 0, 2, 4, 6 }));
	ts->set_text("");
	EXPECT_TRUE(base()->shaped_text_get_word_breaks(b).is_empty());
}

TEST_F(TextServerTest, CaretsInsideLigatureAndAtEdges) {
	const RID b = RID::from_uint64(1);
	Glyph lig;
	lig.start = 0;
	lig.end = 3;
	lig.count = 1;
	lig.advance = 30;
	lig.index = 77;
	ts->glyphs.push_back(lig);
	ts->range = Vector2i(0, 3);
	const double h = (ts->ascent + ts->descent) / 2;

	CaretInfo c = ts->shaped_text_get_carets(b, 1);
	EXPECT_EQ(c.trailing_caret, Rect2(10, -ts->ascent, 10, 2 * h));
	EXPECT_EQ(c.leading_caret, c.trailing_caret);

	c = ts->shaped_text_get_carets(b, 0);
	EXPECT_EQ(c.trailing_caret, Rect2(0, -ts->ascent, 10, 2 * h));
	EXPECT_EQ(c.trailing_direction, TextServer::DIRECTION_LTR);
	c = ts->shaped_text_get_carets(b, 3);
	EXPECT_EQ(c.leading_caret, Rect2(30, -ts->ascent, -10, 2 * h));

	const Dictionary d = ts->call("shaped_text_get_carets", b, 1);
	EXPECT_TRUE(d.has("leading_rect"));
	EXPECT_TRUE(d.has("trailing_direction"));
}

TEST_F(TextServerTest, SelectionHitTestsAndNavigation) {
	const RID b = RID::from_uint64(1);
	ts->set_text("abc");
	const PackedVector2Array sel = ts->shaped_text_get_selection(b, 0, 2);
	ASSERT_EQ(sel.size(), 1);
	EXPECT_EQ(sel[0], Vector2(0, 20));
	EXPECT_TRUE(ts->shaped_text_get_selection(b, 1, 1).is_empty());

	EXPECT_EQ(ts->shaped_text_hit_test_position(b, 0.4), 0);
	EXPECT_EQ(ts->shaped_text_hit_test_position(b, 30), 3);
	EXPECT_EQ(ts->shaped_text_hit_test_position(b, 12), 1);
	EXPECT_EQ(ts->shaped_text_hit_test_position(b, 17), 2);
	EXPECT_EQ(ts->shaped_text_hit_test_grapheme(b, 25), 2);
	EXPECT_EQ(ts->shaped_text_hit_test_grapheme(b, 31), -1);
	EXPECT_EQ(ts->shaped_text_get_grapheme_bounds(b, 1), Vector2(0, 10));
	EXPECT_EQ(ts->shaped_text_next_grapheme_pos(b, 1), 2);
	EXPECT_EQ(ts->shaped_text_prev_grapheme_pos(b, 1), 0);
	EXPECT_EQ(ts->shaped_text_get_dominant_direction_in_range(b, 0, 3), TextServer::DIRECTION_LTR);

	ts->character_breaks.push_back(2);
	ts->character_breaks.push_back(4);
	EXPECT_EQ(ts->shaped_text_closest_character_pos(b, 3), 2);
	EXPECT_EQ(ts->shaped_text_next_character_pos(b, 9), 4);
	EXPECT_EQ(ts->shaped_text_prev_character_pos(b, 4), 2);

	ts->glyphs.clear();
	EXPECT_EQ(ts->shaped_text_hit_test_grapheme(b, 1), -1);
	EXPECT_EQ(ts->shaped_text_hit_test_position(b, 5), 0);
	EXPECT_EQ(ts->shaped_text_get_grapheme_bounds(b, 0), Vector2());
}

TEST_F(TextServerTest, HexCodeBox) {
	EXPECT_EQ(ts->get_hex_code_box_size(15, 0x41), Vector2(8, 15));
	EXPECT_EQ(ts->get_hex_code_box_size(15, 0x1234), Vector2(12, 15));
	EXPECT_EQ(ts->get_hex_code_box_size(15, 0x10000), Vector2(16, 15));
	EXPECT_EQ(ts->get_hex_code_box_size(7, 0x41), Vector2(8, 15));
	EXPECT_EQ(ts->get_hex_code_box_size(23, 0x41), Vector2(16, 30));

	TextServer::canvas_rect_func = _rect_sink;
	rect_target = ts.ptr();
	ts->draw_hex_code_box(RID(), 15, Vector2(0, 100), 0, Color());
	EXPECT_TRUE(ts->rects.is_empty());
	// 0x11: frame (4) and two "1" digits (2 segments each).
	ts->draw_hex_code_box(RID(), 15, Vector2(0, 100), 0x11, Color());
	ASSERT_EQ(ts->rects.size(), 8);
	EXPECT_EQ(ts->rects[0], Rect2(0, 100 - 12, 1, 15));
	// A glyph without a font is drawn as a box only when invalid characters are kept.
	ts->rects.clear();
	ts->set_text("a");
	ts->glyphs.write[0].font_rid = RID();
	ts->shaped_text_draw(RID::from_uint64(1), RID(), Vector2(), -1, -1, Color(1, 1, 1), 0);
	EXPECT_TRUE(ts->rects.is_empty());
	ts->preserve_invalid = true;
	ts->shaped_text_draw(RID::from_uint64(1), RID(), Vector2(), -1, -1, Color(1, 1, 1), 0);
	EXPECT_FALSE(ts->rects.is_empty());
	TextServer::canvas_rect_func = nullptr;
	rect_target = nullptr;
}

TEST_F(TextServerTest, ManagerRegistry) {
	TextServerManager *manager = memnew(TextServerManager);
	ASSERT_EQ(TextServerManager::get_singleton(), manager);
	Ref<TextServerDummy> dummy;
	dummy.instantiate();
	{
		ErrorCapture errors;
		manager->add_interface(dummy);
		manager->add_interface(dummy);
		EXPECT_EQ(manager->get_interface_count(), 1);
		EXPECT_EQ(errors.count(), 1u);
	}
	manager->add_interface(ts);
	const TypedArray<Dictionary> list = manager->get_interfaces();
	ASSERT_EQ(list.size(), 2);
	EXPECT_EQ(int(Dictionary(list[0])["id"]), 0);
	EXPECT_EQ(String(Dictionary(list[0])["name"]), "Dummy");
	EXPECT_EQ(int(Dictionary(list[1])["id"]), 1);
	EXPECT_EQ(manager->find_interface("Dummy"), dummy);

	manager->set_primary_interface(dummy);
	{
		ErrorCapture errors;
		manager->remove_interface(dummy);
		EXPECT_EQ(manager->get_interface_count(), 2);
		EXPECT_EQ(errors.count(), 1u);
		EXPECT_TRUE(manager->find_interface("None").is_null());
		EXPECT_TRUE(manager->get_interface(5).is_null());
	}
	manager->set_primary_interface(Ref<TextServer>());
	EXPECT_TRUE(manager->get_primary_interface().is_null());
	manager->remove_interface(dummy);
	EXPECT_EQ(manager->get_interface_count(), 1);

	memdelete(manager);
	EXPECT_EQ(TextServerManager::get_singleton(), nullptr);
}

TEST_F(TextServerTest, ScriptBindings) {
	EXPECT_TRUE(ClassDB::has_method("TextServer", "shaped_text_get_glyphs"));
	EXPECT_TRUE(ClassDB::has_method("TextServer", "parse_structured_text"));
	EXPECT_FALSE(ClassDB::has_method("TextServer", "font_set_data_ptr"));
	EXPECT_FALSE(ClassDB::has_method("TextServer", "cleanup"));
	EXPECT_EQ(ClassDB::get_integer_constant("TextServer", "SUBPIXEL_POSITIONING_ONE_QUARTER_MAX_SIZE"), 16);
	EXPECT_EQ(ClassDB::get_integer_constant("TextServer", "SUBPIXEL_POSITIONING_ONE_HALF_MAX_SIZE"), 20);
	EXPECT_EQ(ClassDB::get_integer_constant_bitfield("TextServer", "GRAPHEME_IS_SOFT_HYPHEN"), StringName("GraphemeFlag"));
	List<String> constants;
	ClassDB::get_integer_constant_list("TextServer", &constants, true);
	EXPECT_EQ(constants.size(), 115);

	MethodBind *create = ClassDB::get_method("TextServer", "create_shaped_text");
	ASSERT_NE(create, nullptr);
	EXPECT_EQ(create->get_default_argument_count(), 2);
	List<MethodInfo> hooks;
	ClassDB::get_virtual_methods("TextServerExtension", &hooks, true);
	EXPECT_EQ(hooks.size(), 241);
	EXPECT_EQ(ClassDB::get_virtual_method_compatibility_hashes("TextServerExtension", "_font_draw_glyph").size(), 1);
}
