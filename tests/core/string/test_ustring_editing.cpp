#include "core/string/ustring.h"

#include "core/error_capture.h"
#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Unchanged results share the input's buffer.
#define EXPECT_SHARED(m_input, m_result) EXPECT_EQ((m_input).ptr(), (m_result).ptr())

TEST(StringEditing, InsertAndErase) {
	const String abc = "abc";
	EXPECT_EQ(u8s(abc.insert(10, "x")), "abcx");
	EXPECT_EQ(u8s(abc.insert(0, "x")), "xabc");
	EXPECT_EQ(u8s(abc.insert(1, "xy")), "axybc");
	EXPECT_SHARED(abc, abc.insert(-1, "x"));
	EXPECT_SHARED(abc, abc.insert(1, ""));

	EXPECT_EQ(u8s(abc.erase(1, 1)), "ac");
	EXPECT_EQ(u8s(abc.erase(1)), "ac");
	EXPECT_EQ(u8s(abc.erase(1, 10)), "a");
	EXPECT_EQ(u8s(abc.erase(0, 3)), "");
	EXPECT_EQ(u8s(abc.erase(1, 2147483647)), "a");
	EXPECT_SHARED(abc, abc.erase(1, 0));
	EXPECT_SHARED(abc, abc.erase(5, 1));

	ErrorCapture ec;
	EXPECT_TRUE(abc.erase(-1, 1).is_empty());
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().error, "Condition \"p_pos < 0\" is true. Returning: \"\"");
	EXPECT_EQ(ec.last().message, "Invalid starting position for `String.erase()`: -1. Starting position must be positive or zero.");
	EXPECT_TRUE(abc.erase(0, -2).is_empty());
	EXPECT_EQ(ec.last().message, "Invalid character count for `String.erase()`: -2. Character count must be positive or zero.");
}

TEST(StringEditing, LeftAndRight) {
	const String abc = "abc";
	const std::pair<int, const char *> left[] = { { -1, "ab" }, { 0, "" }, { 2, "ab" }, { -3, "" }, { -5, "" } };
	for (const auto &c : left) {
		EXPECT_EQ(u8s(abc.left(c.first)), c.second) << c.first;
	}
	const std::pair<int, const char *> right[] = { { -1, "bc" }, { 0, "" }, { 2, "bc" }, { -2, "c" } };
	for (const auto &c : right) {
		EXPECT_EQ(u8s(abc.right(c.first)), c.second) << c.first;
	}
	EXPECT_SHARED(abc, abc.left(3));
	EXPECT_SHARED(abc, abc.right(5));
}

TEST(StringEditing, RemoveChars) {
	const String banana = "banana";
	EXPECT_EQ(u8s(banana.remove_chars("ab")), "nn");
	EXPECT_EQ(u8s(banana.remove_chars(String("ab"))), "nn");
	EXPECT_EQ(u8s(banana.remove_chars("a")), "bnn");
	EXPECT_EQ(u8s(banana.remove_chars("abn")), "");
	EXPECT_SHARED(banana, banana.remove_chars(""));
	EXPECT_SHARED(banana, banana.remove_chars("xyz"));
	EXPECT_EQ(u8s(banana.remove_char('n')), "baaa");
	EXPECT_SHARED(banana, banana.remove_char(0));
	EXPECT_SHARED(banana, banana.remove_char('z'));
}

TEST(StringEditing, Replace) {
	struct Case {
		const char *text;
		const char *key;
		const char *with;
		const char *replace;
		const char *replacen;
		const char *replace_first;
	};
	const Case cases[] = {
		{ "aaa", "aa", "b", "ba", "ba", "ba" },
		{ "abAB", "AB", "x", "abx", "xx", "abx" },
		{ "abcabc", "b", "", "acac", "acac", "acabc" },
		{ "abc", "abc", "", "", "", "" },
		{ "abc", "c", "long", "ablong", "ablong", "ablong" },
		{ "a.b.c", ".", "::", "a::b::c", "a::b::c", "a::b.c" },
		{ "xyz", "q", "r", "xyz", "xyz", "xyz" },
	};
	for (const Case &c : cases) {
		const String s(c.text);
		EXPECT_EQ(u8s(s.replace(c.key, c.with)), c.replace) << c.text;
		EXPECT_EQ(u8s(s.replace(String(c.key), String(c.with))), c.replace) << c.text;
		EXPECT_EQ(u8s(s.replacen(c.key, c.with)), c.replacen) << c.text;
		EXPECT_EQ(u8s(s.replacen(String(c.key), String(c.with))), c.replacen) << c.text;
		EXPECT_EQ(u8s(s.replace_first(c.key, c.with)), c.replace_first) << c.text;
		EXPECT_EQ(u8s(s.replace_first(String(c.key), String(c.with))), c.replace_first) << c.text;
	}
	const String s = "abc";
	EXPECT_SHARED(s, s.replace("", "x"));
	EXPECT_SHARED(s, s.replace("q", "x"));
	EXPECT_SHARED(s, s.replacen("Q", "x"));
	EXPECT_SHARED(s, s.replace_first("q", "x"));
	EXPECT_TRUE(String().replace("a", "b").is_empty());
}

TEST(StringEditing, ReplaceChars) {
	const String s = "xaybx";
	EXPECT_EQ(u8s(s.replace_chars("xy", '_')), "_a_b_");
	EXPECT_EQ(u8s(s.replace_chars(String("x"), '-')), "-ayb-");
	EXPECT_SHARED(s, s.replace_chars("", '_'));
	EXPECT_SHARED(s, s.replace_chars("qr", '_'));

	ErrorCapture ec;
	EXPECT_SHARED(s, s.replace_chars("xy", 0));
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().message, "`with` must not be the NUL character.");
	EXPECT_EQ(ec.last().error, "Condition \"p_with == 0\" is true. Returning: *this");
}

TEST(StringEditing, RepeatAndReverse) {
	const String ab = "ab";
	const std::pair<int, const char *> cases[] = { { 0, "" }, { 1, "ab" }, { 2, "abab" }, { 3, "ababab" }, { 5, "ababababab" }, { 7, "ababababababab" } };
	for (const auto &c : cases) {
		EXPECT_EQ(u8s(ab.repeat(c.first)), c.second) << c.first;
	}
	EXPECT_SHARED(ab, ab.repeat(1));
	EXPECT_EQ(String("x").repeat(1000).length(), 1000);

	ErrorCapture ec;
	EXPECT_TRUE(ab.repeat(-1).is_empty());
	EXPECT_EQ(ec.last().message, "Parameter count should be a positive number.");
	EXPECT_EQ(ec.last().error, "Condition \"p_count < 0\" is true. Returning: \"\"");
	// A result beyond the string size limit is refused, not attempted.
	ec.clear();
	EXPECT_TRUE(String("abcd").repeat(1 << 30).is_empty());
	EXPECT_EQ(ec.count(), 1u);

	EXPECT_EQ(u8s(String("abc").reverse()), "cba");
	const String one = "a";
	EXPECT_SHARED(one, one.reverse());
	EXPECT_TRUE(String().reverse().is_empty());
}

TEST(StringEditing, UnicodeAt) {
	const String s(U"a\u00E9");
	EXPECT_EQ(s.unicode_at(1), 0xE9u);
	ErrorCapture ec;
	EXPECT_EQ(s.unicode_at(2), 0u);
	EXPECT_EQ(s.unicode_at(-1), 0u);
	EXPECT_EQ(ec.count(), 2u);
}

TEST(StringEditing, Indent) {
	EXPECT_EQ(u8s(String("a\n\nb").indent("  ")), "  a\n\n  b");
	EXPECT_EQ(u8s(String("a\nb\n").indent("> ")), "> a\n> b\n");
	EXPECT_EQ(u8s(String(" \n").indent("#")), "# \n");
	const String lines = "\n\n";
	EXPECT_SHARED(lines, lines.indent("x"));
	const String text = "a";
	EXPECT_SHARED(text, text.indent(""));
}

TEST(StringEditing, Dedent) {
	struct Case {
		const char *text;
		const char *dedented;
	};
	const Case cases[] = {
		{ "    a\n      b", "a\n  b" },
		{ "\n  a\n  b\n", "\na\nb\n" },
		{ "  a\n   \n  b", "a\n\nb" },
		{ "\ta\n  b", "a\n  b" }, // The tab differs from the blank: that line keeps its text.
		{ "  a\n b", "a\nb" },
		{ "  a\n\tb", "a\n\tb" },
		{ "   ", "" },
		{ "  a", "a" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.text).dedent()), c.dedented) << c.text;
	}
	const String flat = "a\nb";
	EXPECT_SHARED(flat, flat.dedent());
}

TEST(StringEditing, StripEscapesAndEnds) {
	EXPECT_EQ(u8s(String("\ta\nb").strip_escapes()), "ab");
	EXPECT_EQ(u8s(String("\x1F \x7F").strip_escapes()), " \x7F");
	const String clean = "a b";
	EXPECT_SHARED(clean, clean.strip_escapes());

	EXPECT_EQ(u8s(String("xxaxx").lstrip("x")), "axx");
	EXPECT_EQ(u8s(String("xxaxx").rstrip("x")), "xxa");
	EXPECT_EQ(u8s(String("xyx").lstrip("xy")), "");
	EXPECT_SHARED(clean, clean.lstrip("x"));
	EXPECT_SHARED(clean, clean.rstrip("x"));

	EXPECT_EQ(u8s(String("prefix_a").trim_prefix("prefix_")), "a");
	EXPECT_EQ(u8s(String("a.txt").trim_suffix(String(".txt"))), "a");
	EXPECT_SHARED(clean, clean.trim_prefix("q"));
	EXPECT_SHARED(clean, clean.trim_suffix("q"));
}

TEST(StringEditing, PaddingAndQuotes) {
	EXPECT_EQ(u8s(String("42").lpad(5, "0")), "00042");
	EXPECT_EQ(u8s(String("x").rpad(4, "ab")), "xababab");
	EXPECT_EQ(u8s(String("x").lpad(3)), "  x");
	EXPECT_EQ(u8s(String("long").lpad(2)), "long");

	EXPECT_EQ(u8s(String("a").quote()), "\"a\"");
	EXPECT_EQ(u8s(String("a").quote("'")), "'a'");
	EXPECT_EQ(u8s(String("\"").unquote()), "");
	EXPECT_EQ(u8s(String("\"ab\"").unquote()), "ab");
	EXPECT_EQ(u8s(String("'ab'").unquote()), "ab");
	const String mixed = "'ab\"";
	EXPECT_SHARED(mixed, mixed.unquote());
}
