#include "core/string/ustring.h"

#include "core/error_capture.h"
#include "core/string/string_test_helpers.h"
#include "core/string/translation.h"
#include "core/string/translation_domain.h"
#include "core/string/translation_test_helpers.h"
#include "core/object/object.h"
#include "core/variant/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

String run_sprintf(const char *p_format, std::vector<FormatArg> p_args, bool *r_error) {
	return String(p_format).sprintf(Span<FormatArg>(p_args.data(), p_args.size()), r_error);
}

} // namespace

// ---------------------------------------------------------------- sprintf

TEST(StringSprintf, MoreDirectives) {
	const double inf = std::numeric_limits<double>::infinity();
	struct Case {
		const char *format;
		std::vector<FormatArg> args;
		const char *result;
		bool error;
	};
	const Case cases[] = {
		{ "%+05d", { 42 }, "+0042", false },
		{ "%-+5d|", { 42 }, "+42  |", false },
		{ "%+5d", { -3 }, "   -3", false },
		{ "%x", { INT64_MIN }, "-8000000000000000", false },
		{ "%ux", { int64_t(-4294967296LL) }, "ffffffff00000000", false },
		{ "%uo", { -1 }, "1777777777777777777777", false },
		{ "%d", { true }, "a number is required", true }, // A boolean is no number.
		{ "%c", { false }, "%c requires number or single-character string", true },
		{ "%d", { 2.9 }, "2", false },
		{ "%5.1f|", { 2.25 }, "  2.2|", false },
		{ "%08f", { inf }, "     inf", false }, // Infinities are padded with blanks.
		{ "%+f", { inf }, "+inf", false },
		{ "%-6f|", { -inf }, "-inf  |", false },
		{ "%06f", { -inf }, "  -inf", false }, // Blank padding: the sign stays by the digits.
		{ "%+06.1f", { 1.25 }, "+001.2", false },
		{ "%.0f", { 2.5 }, "2", false },
		{ "%3c|", { 66 }, "  B|", false },
		{ "%-3c|", { "z" }, "z  |", false },
		{ "%c", { -1 }, "unsigned integer is lower than minimum", true },
		{ "%c", { 0x110000 }, "unsigned integer is greater than maximum", true },
		{ "%c", { 0x10FFFF }, "\xF4\x8F\xBF\xBF", false },
		{ "%*d", { "w", 1 }, "* wants number or vector", true },
		{ "%*d", {}, "not enough arguments for format string", true },
		{ "%s", {}, "not enough arguments for format string", true },
		{ "%f", { "x" }, "a number is required", true },
		{ "%s|%s", { 1.0, FormatArg() }, "1.0|<null>", false },
		{ "%5%|", {}, "%|", false },
		{ "%q", { 1 }, "unsupported format character", true },
		{ "a%", { 1 }, "incomplete format", true },
		{ "ok", {}, "ok", false },
	};
	for (const Case &c : cases) {
		bool error = false;
		const String out = run_sprintf(c.format, c.args, &error);
		EXPECT_EQ(u8s(out), c.result) << c.format;
		EXPECT_EQ(error, c.error) << c.format;
	}
}

TEST(StringSprintf, WidthAndPrecisionAreBounded) {
	struct Case {
		const char *format;
		std::vector<FormatArg> args;
		const char *result;
	};
	const Case cases[] = {
		{ "%--260000000s", { "x" }, "width too large in format" },
		{ "%9999999999d", { 1 }, "width too large in format" },
		{ "%.9999999999f", { 1.0 }, "precision too large in format" },
		{ "%1000001s", { "x" }, "width too large in format" },
		{ "%*s", { 2000000000, "x" }, "width too large in format" },
		{ "%.*f", { 2000000000, 1.0 }, "precision too large in format" },
	};
	for (const Case &c : cases) {
		bool error = false;
		EXPECT_EQ(u8s(run_sprintf(c.format, c.args, &error)), c.result) << c.format;
		EXPECT_TRUE(error) << c.format;
	}
	// The largest width still pads.
	bool error = true;
	EXPECT_EQ(run_sprintf("%1000000s", { "x" }, &error).length(), 1000000);
	EXPECT_FALSE(error);
}

TEST(StringSprintf, NegativeStarValues) {
	struct Case {
		const char *format;
		std::vector<FormatArg> args;
		const char *result;
	};
	const Case cases[] = {
		// A negative width pads nothing; digits after it start a new width.
		{ "%*d|", { -42, 7 }, "7|" },
		{ "%*5d|", { -42, 7 }, "    7|" },
		{ "%*d|", { INT32_MIN, -7 }, "-7|" },
		{ "%*f|", { INT32_MIN, -1.5 }, "-1.500000|" },
		{ "%*v|", { INT32_MIN, Vector2(-1, 2) }, "(-1.000000, 2.000000)|" },
		// A negative precision writes no decimals; digits after it start a new precision.
		{ "%.*f|", { -1, 1.5 }, "1|" },
		{ "%.*f|", { INT32_MIN, 1.5 }, "1|" },
		{ "%.*2f|", { -3, 1.5 }, "1.50|" },
	};
	for (const Case &c : cases) {
		bool error = true;
		EXPECT_EQ(u8s(run_sprintf(c.format, c.args, &error)), c.result) << c.format;
		EXPECT_FALSE(error) << c.format;
	}
}

TEST(StringSprintf, ZeroFlagAfterMinusWarns) {
	ErrorCapture ec;
	bool error = true;
	EXPECT_EQ(u8s(run_sprintf("%-05d|", { 7 }, &error)), "7    |");
	EXPECT_FALSE(error);
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().error, "'0' flag ignored with '-' flag in string format");
	EXPECT_EQ(ec.last().type, ERR_HANDLER_WARNING);

	// Errors are returned, never printed.
	ec.clear();
	run_sprintf("%d", {}, &error);
	EXPECT_TRUE(error);
	EXPECT_TRUE(ec.empty());
	// The flag pointer is optional.
	EXPECT_EQ(u8s(run_sprintf("%d", { 3 }, nullptr)), "3");
}

// ---------------------------------------------------------------- format

TEST(StringPlaceholderFormat, PositionalValues) {
	std::vector<FormatArg> ab = { "a", "b" };
	const Span<FormatArg> values(ab.data(), ab.size());
	EXPECT_EQ(u8s(String("{0} {1}").format(values)), "a b");
	EXPECT_EQ(u8s(String("{1}{0}{1}").format(values)), "bab");
	EXPECT_EQ(u8s(String("{} {}").format(values, "{}")), "a b");
	EXPECT_EQ(u8s(String("{} {} {}").format(values, "{}")), "a b {}");
	EXPECT_EQ(u8s(String("$0-$1").format(values, "$_")), "a-b");
	std::vector<FormatArg> mixed = { 1, 2.5, true };
	EXPECT_EQ(u8s(String("{0},{1},{2}").format(Span<FormatArg>(mixed.data(), mixed.size()))), "1,2.5,true");
	const String tmpl = "{0}";
	EXPECT_EQ(tmpl.format(Span<FormatArg>()).ptr(), tmpl.ptr());
}

TEST(StringPlaceholderFormat, KeyedSteps) {
	EXPECT_EQ(u8s(String("{x}").format_key("x", "1")), "1");
	EXPECT_EQ(u8s(String("{x} {y} {x}").format_key("x", "1")), "1 {y} 1");
	EXPECT_EQ(u8s(String("<name>").format_key("name", "Ann", "<_>")), "Ann");
	EXPECT_EQ(u8s(String("{2}").format_index(2, "c")), "c");
	EXPECT_EQ(u8s(String("? ?").format_index(0, "a", "?")), "a ?");
}

TEST(StringPlaceholderFormat, ArrayValues) {
	Array ab;
	ab.push_back("a");
	ab.push_back("b");
	struct Case {
		const char *tmpl;
		const char *placeholder;
		const char *result;
	};
	const Case cases[] = {
		{ "{0} {1}", "{_}", "a b" },
		{ "{1}{0}{1}", "{_}", "bab" },
		{ "{} {}", "{}", "a b" },
		{ "{} {} {}", "{}", "a b {}" },
		{ "$0-$1", "$_", "a-b" },
		{ "{2}", "{_}", "{2}" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.tmpl).format(Variant(ab), c.placeholder)), c.result) << c.tmpl;
	}
	// The default placeholder, and values printed as their Variant text.
	Array mixed;
	mixed.push_back(1);
	mixed.push_back(2.5);
	mixed.push_back(Vector2(0.1, 0.2));
	mixed.push_back(Variant());
	EXPECT_EQ(u8s(String("{0},{1},{2},{3}").format(mixed)), "1,2.5,(0.1, 0.2),<null>");

	// Pairs name their placeholder; other values count by their index.
	Array pair;
	pair.push_back("x");
	pair.push_back(1);
	Array values;
	values.push_back(pair);
	values.push_back("second");
	EXPECT_EQ(u8s(String("{x} {1} {x}").format(values)), "1 second 1");
}

TEST(StringPlaceholderFormat, BadInnerArrayIsReportedAndSkipped) {
	ErrorCapture capture;
	Array three;
	three.push_back(1);
	three.push_back(2);
	three.push_back(3);
	Array values;
	values.push_back("a");
	values.push_back(three);
	values.push_back("c");
	EXPECT_EQ(u8s(String("{0}{1}{2}").format(values)), "a{1}c");
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Invalid format: the inner Array at index 1 needs to contain only 2 elements, as a key-value pair.");
	EXPECT_EQ(capture.last().function, "format");
	EXPECT_EQ(capture.last().type, ERR_HANDLER_ERROR);
}

TEST(StringPlaceholderFormat, DictionaryValues) {
	Dictionary d;
	d["x"] = 1;
	d[2] = "two";
	d["v"] = Vector3i(1, 2, 3);
	EXPECT_EQ(u8s(String("{x}/{2}/{v}/{x}/{y}").format(d)), "1/two/(1, 2, 3)/1/{y}");
	EXPECT_EQ(u8s(String("<x>").format(d, "<_>")), "1");
	// Entries apply in the dictionary's order: a value may fill a later key.
	Dictionary chained;
	chained["a"] = "{b}";
	chained["b"] = "B";
	EXPECT_EQ(u8s(String("{a}").format(chained)), "B");
}

TEST(StringPlaceholderFormat, ObjectProperties) {
	Object *obj = memnew(Object);
	obj->set_meta("name", "Ann");
	EXPECT_EQ(u8s(String("Hi {metadata/name}").format(Variant(obj))), "Hi Ann");
	EXPECT_EQ(u8s(String("[script]").format(Variant(obj), "[_]")), "<null>");

	ErrorCapture capture;
	const Variant freed = obj;
	memdelete(obj);
	EXPECT_EQ(u8s(String("{metadata/name}").format(freed)), "{metadata/name}");
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Parameter \"obj\" is null.");

	capture.clear();
	EXPECT_EQ(u8s(String("{0}").format(Variant((Object *)nullptr))), "{0}");
	EXPECT_EQ(capture.count(), 1u);
}

TEST(StringPlaceholderFormat, OtherTypesAreRefused) {
	const Variant refused[] = { 5, String("x"), Variant(), Vector2(1, 2), PackedStringArray() };
	for (const Variant &v : refused) {
		ErrorCapture capture;
		const String tmpl = "{0}";
		EXPECT_EQ(u8s(tmpl.format(v)), "{0}") << Variant::get_type_name(v.get_type()).utf8().get_data();
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Invalid type: use Array, Dictionary or Object.");
	}
}

// ---------------------------------------------------------------- translation shortcuts

TEST(StringTranslationShortcuts, WithoutServer) {
	ASSERT_EQ(TranslationServer::get_singleton(), nullptr);
	EXPECT_EQ(u8s(TTR("Open")), "Open");
	EXPECT_EQ(u8s(TTR("Open", "menu")), "Open");
	EXPECT_EQ(u8s(TTRN("file", "files", 1)), "file");
	EXPECT_EQ(u8s(TTRN("file", "files", 0)), "files");
	EXPECT_EQ(u8s(RTR("Open")), "Open");
	EXPECT_EQ(u8s(RTRN("file", "files", 1)), "file");
	EXPECT_EQ(u8s(RTRN("file", "files", 2)), "files");
	EXPECT_EQ(u8s(DTR("\n    First line.\n      Indented $DOCS_URL/x.\n\n")), "First line.\n  Indented " VOREL_DOCS_URL "/x.");
	EXPECT_EQ(u8s(DTRN("  one $DOCS_URL", "  many", 1)), "one " VOREL_DOCS_URL);
	EXPECT_EQ(u8s(DTRN("  one", "  many", 3)), "many");
	EXPECT_EQ(u8s(String::humanize_size(2048)), "2.00 KiB");
}

TEST(StringTranslationShortcuts, WithServer) {
	ServerScope ts;
	ts->set_locale("fr");

	Ref<Translation> editor_fr;
	editor_fr.instantiate();
	editor_fr->set_locale("fr");
	editor_fr->add_message("Open", "Ouvrir");
	editor_fr->add_message("Open", "Ouvrir (menu)", "menu");
	editor_fr->add_message("Same", "Same");
	editor_fr->add_message("KiB", "Kio");
	Vector<String> files;
	files.push_back("fichier");
	files.push_back("fichiers");
	editor_fr->add_plural_message("file", files);
	ts->get_editor_domain()->add_translation(editor_fr);

	Ref<Translation> project_fr;
	project_fr.instantiate();
	project_fr->set_locale("fr");
	project_fr->add_message("Save", "Enregistrer");
	project_fr->add_message("Same", "Pareil");
	project_fr->add_message("Open", "Ouvrir (projet)");
	Vector<String> items;
	items.push_back("objet");
	items.push_back("objets");
	project_fr->add_plural_message("item", items);
	ts->add_translation(project_fr);

	Ref<Translation> doc_fr;
	doc_fr.instantiate();
	doc_fr->set_locale("fr");
	doc_fr->add_message("See $DOCS_URL.", "Voir $DOCS_URL.");
	ts->get_doc_domain()->add_translation(doc_fr);

	EXPECT_EQ(u8s(TTR("Open")), "Ouvrir");
	EXPECT_EQ(u8s(TTR("Open", "menu")), "Ouvrir (menu)");
	EXPECT_EQ(u8s(TTR("Save")), "Save"); // The editor lacks it.
	EXPECT_EQ(u8s(TTRN("file", "files", 1)), "fichier");
	EXPECT_EQ(u8s(TTRN("file", "files", 5)), "fichiers");

	EXPECT_EQ(u8s(RTR("Open")), "Ouvrir"); // The editor's translation wins.
	EXPECT_EQ(u8s(RTR("Save")), "Enregistrer"); // Else the project's.
	EXPECT_EQ(u8s(RTR("Same")), "Pareil"); // An editor result equal to the text falls through.
	EXPECT_EQ(u8s(RTR("Unknown")), "Unknown");
	EXPECT_EQ(u8s(RTRN("file", "files", 5)), "fichiers");
	EXPECT_EQ(u8s(RTRN("item", "items", 1)), "objet");
	EXPECT_EQ(u8s(RTRN("item", "items", 4)), "objets");

	EXPECT_EQ(u8s(DTR("\n\t\tSee $DOCS_URL.\n")), "Voir " VOREL_DOCS_URL ".");
	EXPECT_EQ(u8s(DTR("Other $DOCS_URL")), "Other " VOREL_DOCS_URL);

	EXPECT_EQ(u8s(String::humanize_size(2048)), "2.00 Kio");
}

TEST(StringSprintf, VectorConversion) {
	const double v2[] = { 1, -2 };
	const double v3[] = { 1, 2, 3 };
	const double signs[] = { -0.0, -1.5 };
	const double v4[] = { 0.25, std::nan(""), -std::numeric_limits<double>::infinity(), 4 };
	const FormatArg vec2 = FormatArg::vector(v2, 2, false);
	const FormatArg vec3i = FormatArg::vector(v3, 3, true);
	const FormatArg vec_signs = FormatArg::vector(signs, 2, false);
	const FormatArg vec4 = FormatArg::vector(v4, 4, false);
	struct Case {
		const char *format;
		std::vector<FormatArg> args;
		const char *result;
		bool error;
	};
	const Case cases[] = {
		{ "%v", { vec2 }, "(1.000000, -2.000000)", false },
		{ "%.1v", { vec3i }, "(1.0, 2.0, 3.0)", false },
		{ "%v", { 1 }, "%v requires a vector type (Vector2/3/4/2i/3i/4i)", true },
		{ "%v", {}, "not enough arguments for format string", true },
		{ "%5.1v", { vec_signs }, "(  0.0,  -1.5)", false }, // -0.0 shows no sign.
		{ "%06.1v", { vec_signs }, "(0000.0, -001.5)", false },
		{ "%-6.1v|", { vec_signs }, "(0.0   , -1.5  )|", false },
		{ "%+.1v", { vec2 }, "(1.0, -2.0)", false }, // "+" has no effect here.
		{ "%05.2v", { vec4 }, "(00.25,   nan,  -inf, 04.00)", false },
		{ "%*d", { vec2, 7 }, "7", false },
		{ "%s", { vec2 }, "(1.0, -2.0)", false },
		{ "%s", { vec3i }, "(1, 2, 3)", false },
	};
	for (const Case &c : cases) {
		bool error = false;
		const String out = run_sprintf(c.format, c.args, &error);
		EXPECT_EQ(u8s(out), c.result) << c.format;
		EXPECT_EQ(error, c.error) << c.format;
	}
}
