#include "core/string/ustring.h"

#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringEscaping, CEscapes) {
	struct Case {
		const char *plain;
		const char *escaped;
	};
	const Case cases[] = {
		{ "\\n", "\\\\n" },
		{ "a\"b\tc", "a\\\"b\\tc" },
		{ "\a\b\f\n\r\t\v", "\\a\\b\\f\\n\\r\\t\\v" },
		{ "it's", "it\\'s" },
		{ "plain", "plain" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.plain).c_escape()), c.escaped) << c.plain;
		EXPECT_EQ(u8s(String(c.escaped).c_unescape()), c.plain) << c.escaped;
	}
	EXPECT_EQ(u8s(String("\\n").c_unescape()), "\n");
	// An escaped backslash before n stays a backslash and n.
	EXPECT_EQ(u8s(String("\\\\n").c_unescape()), "\\n");
	EXPECT_EQ(u8s(String("\\\\\\n").c_unescape()), "\\\n");
	// Unknown escapes and a trailing backslash are kept.
	EXPECT_EQ(u8s(String("\\q\\").c_unescape()), "\\q\\");
	const String plain = "no escapes";
	EXPECT_EQ(plain.c_unescape().ptr(), plain.ptr());
}

TEST(StringEscaping, CEscapeRoundTrips) {
	const char32_t pieces[] = { '\\', 'n', 't', '"', '\'', '\n', '\t', '\a', 'x', 0xE9 };
	uint32_t seed = 1;
	for (int round = 0; round < 2000; round++) {
		String s;
		const int len = round % 9;
		for (int i = 0; i < len; i++) {
			seed = seed * 1103515245u + 12345u;
			s += pieces[(seed >> 16) % 10];
		}
		ASSERT_EQ(s.c_escape().c_unescape(), s) << u8s(s);
	}
	EXPECT_EQ(u8s(String("a\\b\"\n").c_escape_multiline()), "a\\\\b\\\"\n");
}

TEST(StringEscaping, JsonAndXml) {
	EXPECT_EQ(u8s(String("\v").json_escape()), "\\v");
	EXPECT_EQ(u8s(String("\\\"\b\f\n\r\t").json_escape()), "\\\\\\\"\\b\\f\\n\\r\\t");
	EXPECT_EQ(u8s(String("\a/").json_escape()), "\a/");

	EXPECT_EQ(u8s(String("&<>'\"").xml_escape(true)), "&amp;&lt;&gt;&apos;&quot;");
	EXPECT_EQ(u8s(String("&<>'\"").xml_escape()), "&amp;&lt;&gt;'\"");
}

TEST(StringEscaping, XmlUnescape) {
	struct Case {
		const char *text;
		const char32_t *plain;
	};
	const Case cases[] = {
		{ "&#65;", U"A" },
		{ "&#x41;", U"A" },
		{ "&#x4a;&#x4A;", U"JJ" },
		{ "&#0;", U"&#0;" },
		{ "&#x0;", U"&#x0;" },
		{ "&#X41;", U"&#X41;" },
		{ "&#;", U"&#;" },
		{ "&#65", U"&#65" },
		{ "&#6a;", U"&#6a;" },
		{ "&amp;lt;", U"&lt;" },
		{ "&AMP;", U"&AMP;" },
		{ "&gt;&lt;&quot;&apos;&amp;", U"><\"'&" },
		{ "a & b", U"a & b" },
		{ "&", U"&" },
		{ "&#128512;", U"\U0001F600" },
		{ "&#x1F600;", U"\U0001F600" },
		{ "&#4294967296;", U"&#4294967296;" },
		{ "&#x100000000;", U"&#x100000000;" },
		{ "", U"" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.text).xml_unescape(), String(c.plain)) << c.text;
	}
	// The largest 32-bit value is kept as it is.
	const String big = String("&#xFFFFFFFF;").xml_unescape();
	ASSERT_EQ(big.length(), 1);
	EXPECT_EQ(big[0], 0xFFFFFFFFu);
}

TEST(StringEscaping, Uri) {
	EXPECT_EQ(u8s(String(U" \u00E9").uri_encode()), "%20%C3%A9");
	EXPECT_EQ(u8s(String("a-b_c.d~e").uri_encode()), "a-b_c.d~e");
	EXPECT_EQ(u8s(String("a/b?c=d").uri_encode()), "a%2Fb%3Fc%3Dd");
	EXPECT_TRUE(String().uri_encode().is_empty());

	struct Case {
		const char *text;
		const char *decoded;
		const char *file_decoded;
	};
	const Case cases[] = {
		{ "a+b%20c", "a b c", "a+b c" },
		{ "%C3%A9", "\xC3\xA9", "\xC3\xA9" },
		{ "%c3", "%c3", "%c3" }, // Lower-case digits are not decoded.
		{ "%2", "%2", "%2" },
		{ "100%", "100%", "100%" },
		{ "%G0x", "\x00", "\x00" },
		{ "%2g", "%2g", "%2g" },
		{ "%41%42", "AB", "AB" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.text).uri_decode()), std::string(String::utf8(c.decoded).utf8().get_data())) << c.text;
		EXPECT_EQ(u8s(String(c.text).uri_file_decode()), std::string(String::utf8(c.file_decoded).utf8().get_data())) << c.text;
	}
	EXPECT_EQ(String("%C3%A9").uri_decode(), String(U"\u00E9"));
	// A decoded zero byte ends the text.
	EXPECT_EQ(u8s(String("a%00b").uri_decode()), "a");
	EXPECT_EQ(u8s(String("%G0x").uri_decode()), "");
	EXPECT_EQ(u8s(String(U"\u00E9+").uri_decode().uri_encode()), "%C3%A9%20");
}

TEST(StringEscaping, PropertyNameEncode) {
	const std::pair<const char *, const char *> cases[] = {
		{ "position", "position" },
		{ "a b", "\"a b\"" },
		{ "a=b", "\"a=b\"" },
		{ "x[0]", "\"x[0]\"" },
		{ "a;b", "\"a;b\"" },
		{ "say \"hi\"\\", "\"say \\\"hi\\\"\\\\\"" },
		{ "path/to:x", "path/to:x" },
		{ "", "" },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(u8s(String(c.first).property_name_encode()), c.second) << c.first;
	}
	EXPECT_EQ(u8s(String(U"\u00E9").property_name_encode()), "\"\xC3\xA9\"");
}

TEST(StringValidation, Identifiers) {
	struct Case {
		const char32_t *text;
		bool ascii_valid;
		bool unicode_valid;
		const char32_t *ascii_fixed;
		const char32_t *unicode_fixed;
	};
	const Case cases[] = {
		{ U"name_1", true, true, U"name_1", U"name_1" },
		{ U"1st place", false, false, U"_1st_place", U"_1st_place" },
		{ U"", false, false, U"_", U"_" },
		{ U"_", true, true, U"_", U"_" },
		{ U"\u00E9t\u00E9", false, true, U"_t_", U"\u00E9t\u00E9" },
		{ U"a-b", false, false, U"a_b", U"a_b" },
		{ U"\u0661x", false, false, U"_x", U"_\u0661x" }, // An Arabic-Indic digit continues but does not start.
	};
	for (const Case &c : cases) {
		const String s(c.text);
		EXPECT_EQ(s.is_valid_ascii_identifier(), c.ascii_valid) << u8s(s);
		EXPECT_EQ(s.is_valid_unicode_identifier(), c.unicode_valid) << u8s(s);
		EXPECT_EQ(s.validate_ascii_identifier(), String(c.ascii_fixed)) << u8s(s);
		EXPECT_EQ(s.validate_unicode_identifier(), String(c.unicode_fixed)) << u8s(s);
	}
}

TEST(StringValidation, ScalarValues) {
	EXPECT_TRUE(String().is_valid_string());
	EXPECT_TRUE(String(U"a\U0010FFFF\uE000\uD7FF").is_valid_string());
	const char32_t bad[] = { 0xD800, 0xDFFF, 0x110000 };
	for (char32_t c : bad) {
		String s = "a";
		s.append_utf32_unchecked(Span<char32_t>(&c, 1));
		EXPECT_FALSE(s.is_valid_string()) << uint32_t(c);
	}
}

TEST(StringValidation, FileNames) {
	const std::pair<const char *, bool> valid[] = {
		{ "file.txt", true }, { "name ", false }, { " name", false }, { "", false }, { "  ", false },
		{ "a:b", false }, { "a/b", false }, { "a\\b", false }, { "a?", false }, { "a*", false },
		{ "a\"", false }, { "a|b", false }, { "50%", false }, { "<a>", false }, { "a.b.c", true },
	};
	for (const auto &c : valid) {
		EXPECT_EQ(String(c.first).is_valid_filename(), c.second) << c.first;
	}
	EXPECT_EQ(u8s(String("a/b").validate_filename()), "a_b");
	EXPECT_EQ(u8s(String(" :/\\?*\"|%<> ").validate_filename()), "__________");
	const String ok = "ok.txt";
	EXPECT_EQ(ok.validate_filename().ptr(), ok.ptr());
}

TEST(StringValidation, NodeNames) {
	EXPECT_EQ(u8s(String::get_invalid_node_name_characters()), ". : @ / \" %");
	EXPECT_EQ(String::get_invalid_node_name_characters(false).length(), 11);
	EXPECT_EQ(u8s(String::get_invalid_node_name_characters(true)), ". : / \" %");
	EXPECT_EQ(u8s(String("a.b:c@d/e\"f%g").validate_node_name()), "a_b_c_d_e_f_g");
	const String ok = "Node2D";
	EXPECT_EQ(ok.validate_node_name().ptr(), ok.ptr());
}

TEST(StringValidation, HtmlColor) {
	EXPECT_TRUE(String("#ff0000").is_valid_html_color());
	EXPECT_TRUE(String("f00").is_valid_html_color());
	EXPECT_FALSE(String("#gg0000").is_valid_html_color());
}
