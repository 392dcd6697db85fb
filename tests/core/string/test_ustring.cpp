#include "core/string/ustring.h"

#include "core/error_capture.h"
#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<std::string> to_std(const Vector<String> &p_parts) {
	std::vector<std::string> out;
	for (int i = 0; i < p_parts.size(); i++) {
		out.push_back(u8s(p_parts[i]));
	}
	return out;
}

using SV = std::vector<std::string>;

const char *CRITICAL_PREFIX = "Unicode parsing error, some characters were replaced with \xEF\xBF\xBD (U+FFFD): ";

} // namespace

// ---------------------------------------------------------------- data model

TEST(StringDataModel, EmptyStringsOwnNoBuffer) {
	const String a;
	const String b((const char *)nullptr);
	const String c("");
	for (const String *s : { &a, &b, &c }) {
		EXPECT_EQ(s->size(), 0);
		EXPECT_EQ(s->length(), 0);
		EXPECT_TRUE(s->is_empty());
		ASSERT_NE(s->get_data(), nullptr);
		EXPECT_EQ(s->get_data()[0], 0u);
		EXPECT_EQ((*s)[0], 0u);
		EXPECT_EQ(s->ptr(), nullptr);
	}
}

TEST(StringDataModel, SizeCountsTerminatorAndCopiesShare) {
	String s = "abc";
	EXPECT_EQ(s.size(), 4);
	EXPECT_EQ(s.length(), 3);
	EXPECT_EQ(s[3], 0u);
	EXPECT_EQ(s[4], 0u); // Index equal to size() reads the shared zero.

	String copy = s;
	EXPECT_EQ(copy.ptr(), s.ptr());
	copy[0] = 'X';
	EXPECT_EQ(u8s(copy), "Xbc");
	EXPECT_EQ(u8s(s), "abc");
	EXPECT_NE(copy.ptr(), s.ptr());
}

TEST(StringDataModel, ProxyReadDoesNotUnshare) {
	String s = "abc";
	String copy = s;
	const char32_t c = copy[1];
	EXPECT_EQ(c, U'b');
	EXPECT_EQ(copy.ptr(), s.ptr());
	EXPECT_EQ(char32_t(copy[3 + 1]), 0u);
}

TEST(StringDataModel, Latin1Construction) {
	const String s("\xE9");
	EXPECT_EQ(s.length(), 1);
	EXPECT_EQ(s[0], 0xE9u);
	EXPECT_TRUE(s == "\xE9");
	EXPECT_TRUE(String("z") < "\xE9");
	EXPECT_TRUE(String(U"\u00E9") == "\xE9");
}

TEST(StringDataModel, ReserveNegativeFails) {
	ErrorCapture ec;
	String s = "ab";
	EXPECT_EQ(s.reserve(-1), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(ec.has_error("Condition \"p_size < 0\" is true. Returning: ERR_INVALID_PARAMETER"));
	EXPECT_EQ(u8s(s), "ab");
	EXPECT_EQ(s.reserve(10), OK);
}

// ---------------------------------------------------------------- appending

TEST(StringAppend, ChrReplacesInvalidValues) {
	for (char32_t bad : { char32_t(0), char32_t(0xD800), char32_t(0x110000) }) {
		PrintCapture pc;
		const String s = String::chr(bad);
		EXPECT_EQ(s.length(), 1);
		EXPECT_EQ(s[0], 0xFFFDu);
		ASSERT_EQ(pc.count(), 1u);
		EXPECT_EQ(pc.lines[0].rfind(CRITICAL_PREFIX, 0), 0u) << pc.lines[0];
		EXPECT_TRUE(pc.errors[0]);
	}
}

TEST(StringAppend, Utf32ValidationMessages) {
	PrintCapture pc;
	String s;
	const char32_t data[] = { 0x41, 0xDFFF, 0x10FFFF, 0x110000 };
	EXPECT_EQ(s.append_utf32(Span<char32_t>(data, 4)), ERR_PARSE_ERROR);
	ASSERT_EQ(s.length(), 4);
	EXPECT_EQ(s[0], 0x41u);
	EXPECT_EQ(s[1], 0xFFFDu);
	EXPECT_EQ(s[2], 0x10FFFFu);
	EXPECT_EQ(s[3], 0xFFFDu);
	ASSERT_EQ(pc.count(), 2u);
	EXPECT_EQ(pc.lines[0], std::string(CRITICAL_PREFIX) + "Unpaired surrogate (dfff)");
	EXPECT_EQ(pc.lines[1], std::string(CRITICAL_PREFIX) + "Invalid unicode codepoint (110000)");

	String ok;
	const char32_t a = 0x41;
	EXPECT_EQ(ok.append_utf32(Span<char32_t>(&a, 1)), OK);
}

TEST(StringAppend, NulCharacterBecomesReplacement) {
	PrintCapture pc;
	String s = "a";
	s += char32_t(0);
	ASSERT_EQ(s.length(), 2);
	EXPECT_EQ(s[1], 0xFFFDu);
	EXPECT_EQ(pc.lines.at(0), std::string(CRITICAL_PREFIX) + "Unexpected NUL character");

	String l;
	const char bytes[] = { 'x', 0, 'y' };
	l.append_latin1(Span<char>(bytes, 3));
	EXPECT_EQ(l.length(), 3);
	EXPECT_EQ(l[1], 0xFFFDu);
}

TEST(StringAppend, ConcatenationForms) {
	String e;
	const String abc = "abc";
	e += abc;
	EXPECT_EQ(e.ptr(), abc.ptr()); // Empty += shares the operand.

	EXPECT_EQ(u8s(String("a") + "b" + U"c" + L"d" + char32_t('e')), "abcde");
	EXPECT_EQ(u8s("x" + String("y")), "xy");
	EXPECT_EQ(u8s(L"w" + String("y")), "wy");
	EXPECT_EQ(u8s(char32_t('c') + String("y")), "cy");
}

// ---------------------------------------------------------------- comparisons

TEST(StringCompare, EqualityForms) {
	const String s = "abc";
	EXPECT_TRUE(s == "abc");
	EXPECT_TRUE(s == U"abc");
	EXPECT_TRUE(s == L"abc");
	EXPECT_TRUE("abc" == s);
	EXPECT_TRUE(L"abc" == s);
	EXPECT_TRUE(s != "abd");
	EXPECT_TRUE("ab" != s);
	EXPECT_TRUE(L"ab" != s);
	EXPECT_FALSE(s == "ab");
	EXPECT_TRUE(s == Span<char32_t>(U"abc", 3));
}

TEST(StringCompare, Ordering) {
	EXPECT_FALSE(String() < "");
	EXPECT_TRUE(String() < "a");
	EXPECT_FALSE(String("a") < "");
	EXPECT_TRUE(String("B") < String("a"));
	EXPECT_TRUE(String("a") <= String("a"));
	EXPECT_TRUE(String("b") > String("a"));
	EXPECT_TRUE(String("b") >= String("b"));
	EXPECT_TRUE(String("ab") < U"b");
	EXPECT_LT(str_compare("a", "b"), 0);
	EXPECT_EQ(str_compare(U"ab", U"ab"), 0);
	EXPECT_GT(str_compare("\xE9", "z"), 0);
}

TEST(StringCompare, ThreeWay) {
	struct Case {
		const char *a, *b;
		int casecmp, nocasecmp;
	};
	const Case cases[] = {
		{ "", "", 0, 0 },
		{ "", "a", -1, -1 },
		{ "a", "", 1, 1 },
		{ "ab", "a", 1, 1 },
		{ "abc", "ABC", 1, 0 },
		{ "abc", "ABD", 1, -1 },
		{ "B", "a", -1, 1 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.a).casecmp_to(c.b), c.casecmp) << c.a << " / " << c.b;
		EXPECT_EQ(String(c.a).nocasecmp_to(c.b), c.nocasecmp) << c.a << " / " << c.b;
	}
	// U+00DF has no single upper-case form; U+01C5 maps to U+01C4.
	EXPECT_EQ(String(U"\u00DF").nocasecmp_to(String(U"\u1E9E")), -1);
	EXPECT_EQ(String(U"\u01C5").nocasecmp_to(String(U"\u01C4")), 0);
	EXPECT_EQ(String(U"\u01C5").naturalnocasecmp_to(String(U"\u01C4")), 0);
}

TEST(StringCompare, NaturalOrder) {
	struct Case {
		const char *a, *b;
		int expected;
	};
	const Case cases[] = {
		{ "file2", "file10", -1 },
		{ "a01", "a1", 0 },
		{ ".a", "a", -1 },
		{ ".", ".", 0 },
		{ "..", ".", 1 },
		{ "1", "a", -1 },
		{ "abc", "abcd", -1 },
		{ "x10y", "x9y", 1 },
		{ "a0010b", "a10c", -1 },
		{ "B", "a", -1 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.a).naturalcasecmp_to(c.b), c.expected) << c.a << " / " << c.b;
		EXPECT_EQ(String(c.b).naturalcasecmp_to(c.a), -c.expected) << c.b << " / " << c.a;
	}
	EXPECT_EQ(String("B").naturalnocasecmp_to("a"), 1);
	EXPECT_EQ(String("File2").naturalnocasecmp_to("file10"), -1);
}

TEST(StringCompare, NaturalCmpCommonAdvances) {
	const String a = "0042x";
	const String b = "42y";
	const char32_t *pa = a.get_data();
	const char32_t *pb = b.get_data();
	EXPECT_EQ(natural_cmp_common(pa, pb), 0);
	EXPECT_EQ(*pa, U'x');
	EXPECT_EQ(*pb, U'y');

	const String c = "123";
	const String d = "99";
	pa = c.get_data();
	pb = d.get_data();
	EXPECT_EQ(natural_cmp_common(pa, pb), 1);
}

TEST(StringCompare, FileOrder) {
	struct Case {
		const char *a, *b;
		int expected;
	};
	const Case cases[] = {
		{ "_a", "a", -1 },
		{ ".a", "_a", -1 },
		{ "__a", "_b", -1 },
		{ "_", "", 1 },
		{ "a2", "a10", -1 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.a).filecasecmp_to(c.b), c.expected) << c.a << " / " << c.b;
		EXPECT_EQ(String(c.b).filecasecmp_to(c.a), -c.expected) << c.b << " / " << c.a;
		EXPECT_EQ(String(c.a).filenocasecmp_to(c.b), c.expected) << c.a << " / " << c.b;
	}
	EXPECT_EQ(String("B").filecasecmp_to("a"), -1);
	EXPECT_EQ(String("B").filenocasecmp_to("a"), 1);
}

// ---------------------------------------------------------------- hashing

TEST(StringHash, Djb2AdditiveAndLatin1Agree) {
	EXPECT_EQ(String().hash(), 5381u);
	uint32_t h = 5381;
	for (char c : std::string("abc")) {
		h = h * 33 + uint8_t(c);
	}
	EXPECT_EQ(String("abc").hash(), h);
	EXPECT_EQ(String::hash("abc"), h);
	EXPECT_EQ(String::hash("\xE9"), String(U"\u00E9").hash());

	// The 8-bit string uses the XOR form.
	uint32_t hx = 5381;
	for (char c : std::string("abc")) {
		hx = (hx * 33) ^ uint8_t(c);
	}
	EXPECT_EQ(CharString("abc").hash(), hx);
	EXPECT_NE(CharString("abc").hash(), String("abc").hash());
	EXPECT_EQ(CharString().hash(), 5381u);
}

// ---------------------------------------------------------------- UTF-8

TEST(StringUtf8, RoundTrip) {
	const char *text = "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80";
	const String s = String::utf8(text);
	EXPECT_EQ(s.length(), 9);
	EXPECT_EQ(s[1], 0xE9u);
	EXPECT_EQ(s[6], 0x20ACu);
	EXPECT_EQ(s[8], 0x1F600u);
	const CharString back = s.utf8();
	EXPECT_EQ(std::string(back.get_data()), text);
	EXPECT_EQ(back.size(), int64_t(strlen(text) + 1));
	EXPECT_EQ(String().utf8().size(), 0);
}

TEST(StringUtf8, ByteOrderMarkAndNul) {
	EXPECT_EQ(u8s(String::utf8("\xEF\xBB\xBF" "A", 4)), "A");
	EXPECT_EQ(u8s(String::utf8("\xEF\xBB\xBF" "A")), "A");
	const char bytes[] = { 'a', 0, 'b' };
	EXPECT_EQ(u8s(String::utf8(bytes, 3)), "a");
	String s;
	EXPECT_EQ(s.append_utf8(nullptr, 3), ERR_INVALID_DATA);
	EXPECT_TRUE(s.is_empty());
}

TEST(StringUtf8, DamagedSequences) {
	struct Case {
		std::string bytes;
		std::vector<char32_t> expected;
		std::vector<std::string> messages;
	};
	const std::string note = CRITICAL_PREFIX;
	const std::string plain = "Unicode parsing error: ";
	const Case cases[] = {
		{ "\xC3", { 0xFFFD }, { note + "Missing c3 UTF-8 continuation byte" } },
		{ "\xC3(", { 0xFFFD, '(' }, { plain + "Byte 28 is not a correct continuation byte after c3" } },
		{ std::string("\xC0\x80", 2), { 0xFFFD, 0xFFFD }, { plain + "Overlong encoding (c0 80)", note + "Invalid UTF-8 leading byte (80)" } },
		{ "\xED\xA0\x80", { 0xFFFD, 0xFFFD, 0xFFFD }, { plain + "Byte a0 is not a correct continuation byte after ed", note + "Invalid UTF-8 leading byte (a0)", note + "Invalid UTF-8 leading byte (80)" } },
		{ "\xE2\x82", { 0xFFFD, 0xFFFD }, { note + "Missing e2 82 UTF-8 continuation byte", note + "Invalid UTF-8 leading byte (82)" } },
		{ "\xF4\x90\x80\x80", { 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD }, { plain + "Byte 90 is not a correct continuation byte after f4", note + "Invalid UTF-8 leading byte (90)", note + "Invalid UTF-8 leading byte (80)", note + "Invalid UTF-8 leading byte (80)" } },
		{ "\xF5\x80\x80\x80", { 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD }, { note + "Invalid unicode codepoint (1310720)", note + "Invalid UTF-8 leading byte (80)", note + "Invalid UTF-8 leading byte (80)", note + "Invalid UTF-8 leading byte (80)" } },
	};
	for (const Case &c : cases) {
		PrintCapture pc;
		String s;
		EXPECT_EQ(s.append_utf8(c.bytes.data(), int(c.bytes.size())), ERR_INVALID_DATA);
		ASSERT_EQ(s.length(), int(c.expected.size())) << c.messages[0];
		for (size_t i = 0; i < c.expected.size(); i++) {
			EXPECT_EQ(s[int(i)], c.expected[i]);
		}
		EXPECT_EQ(pc.lines, c.messages);
	}
}

TEST(StringUtf8, EncoderEdgeValues) {
	String s;
	s.append_utf32_unchecked(Span<char32_t>(U"\xD800", 1));
	EXPECT_EQ(std::string(s.utf8().get_data()), "\xED\xA0\x80");

	PrintCapture pc;
	String big;
	const char32_t v = 0x80000000;
	big.append_utf32_unchecked(Span<char32_t>(&v, 1));
	EXPECT_EQ(std::string(big.utf8().get_data()), "\xEF\xBF\xBD");
	EXPECT_EQ(pc.count(), 2u);
}

// ---------------------------------------------------------------- UTF-16, ASCII

TEST(StringUtf16, EncodeAndDecode) {
	const Char16String u = String(U"A\U0001F600").utf16();
	ASSERT_EQ(u.length(), 3);
	EXPECT_EQ(u[0], 0x41);
	EXPECT_EQ(u[1], 0xD83D);
	EXPECT_EQ(u[2], 0xDE00);
	EXPECT_EQ(String::utf16(u.get_data()), String(U"A\U0001F600"));

	const char16_t swapped[] = { 0xFFFE, 0x4100, 0 };
	EXPECT_EQ(u8s(String::utf16(swapped)), "A");

	PrintCapture pc;
	const char16_t unpaired[] = { 0xD800, 0x0041, 0 };
	String s;
	EXPECT_EQ(s.append_utf16(unpaired), ERR_PARSE_ERROR);
	ASSERT_EQ(s.length(), 2);
	EXPECT_EQ(s[0], 0xD800u); // Unpaired surrogates are kept, not replaced.
	EXPECT_EQ(s[1], 0x41u);
	ASSERT_EQ(pc.count(), 1u);
	EXPECT_EQ(pc.lines[0], "Unicode parsing error: Unpaired lead surrogate (d800 [trail?] 41)");

	String keep = "x";
	const char16_t bom[] = { 0xFEFF, 0 };
	EXPECT_EQ(keep.append_utf16(bom), OK);
	EXPECT_EQ(u8s(keep), "x"); // A lone mark appends nothing and keeps the text.
	EXPECT_EQ(keep.append_utf16(nullptr), ERR_INVALID_DATA);
}

TEST(StringAscii, EncodeAndDecode) {
	PrintCapture pc;
	const String e(U"a\u00E9\u4E00");
	EXPECT_EQ(std::string(e.ascii().get_data()), "a  ");
	EXPECT_EQ(std::string(e.latin1().get_data()), "a\xE9 ");
	EXPECT_EQ(pc.lines.at(0), "Unicode parsing error: Invalid unicode codepoint (e9), cannot represent as ASCII/Latin-1");
	EXPECT_EQ(String().ascii().size(), 0);

	pc.lines.clear();
	String s;
	const char bytes[] = { 'a', char(0x80), 0, 'b' };
	EXPECT_EQ(s.append_ascii(Span<char>(bytes, 4)), ERR_INVALID_DATA);
	EXPECT_EQ(s.length(), 4);
	EXPECT_EQ(s[1], 0xFFFDu);
	EXPECT_EQ(s[2], 0xFFFDu);
	EXPECT_EQ(pc.lines.at(0), std::string(CRITICAL_PREFIX) + "Invalid ASCII codepoint (80)");
	EXPECT_EQ(pc.lines.at(1), std::string(CRITICAL_PREFIX) + "Unexpected NUL character");

	String n;
	const char zero[] = { 'a', 0 };
	EXPECT_EQ(n.append_ascii(Span<char>(zero, 2)), OK);
	EXPECT_EQ(n.append_ascii(Span<char>()), OK);
}

// ---------------------------------------------------------------- searching

TEST(StringSearch, FindAndRfind) {
	const String s = "abcabc";
	EXPECT_EQ(s.find("abc", -1), 3);
	EXPECT_EQ(s.find("a", -1), -1);
	EXPECT_EQ(s.find("c", -1), 5);
	EXPECT_EQ(s.find(""), -1);
	EXPECT_EQ(s.find("bc"), 1);
	EXPECT_EQ(s.find("bc", 2), 4);
	EXPECT_EQ(s.find(String("ca")), 2);
	EXPECT_EQ(s.find("abcabcd"), -1);
	EXPECT_EQ(s.find("abc", 4), -1);
	EXPECT_EQ(s.rfind("abc"), 3);
	EXPECT_EQ(s.rfind("abc", 2), 0);
	EXPECT_EQ(s.rfind(String("b")), 4);
	EXPECT_EQ(s.find_char('c', -1), 5);
	EXPECT_EQ(s.find_char('a', 1), 3);
	EXPECT_EQ(s.find_char('a', 6), -1);
	EXPECT_EQ(s.rfind_char('a'), 3);
	EXPECT_EQ(s.rfind_char('a', 2), 0);
	EXPECT_EQ(s.rfind_char('a', -10), -1);
	EXPECT_EQ(String("x\xE9y").find("\xE9"), 1);
	EXPECT_EQ(String("x\xE9yz").find("\xE9y"), 1);
}

TEST(StringSearch, CaseInsensitiveAndMulti) {
	EXPECT_EQ(String("abc").findn("B"), 1);
	EXPECT_EQ(String("ABCabc").findn("abc", 1), 3);
	EXPECT_EQ(String("abc").findn(""), -1);
	EXPECT_TRUE(String("Hello").containsn("hELL"));
	EXPECT_TRUE(String("Hello").contains("ell"));
	EXPECT_TRUE(String("Hello").contains_char('o'));

	Vector<String> keys;
	keys.push_back("cd");
	keys.push_back("b");
	int key = -1;
	EXPECT_EQ(String("abcd").findmk(keys, 0, &key), 1);
	EXPECT_EQ(key, 1);
	EXPECT_EQ(String("abcd").findmk(keys, 2, &key), 2);
	EXPECT_EQ(key, 0);
	EXPECT_EQ(String("abcd").findmk(Vector<String>(), 0), -1);
	Vector<String> empty_key;
	empty_key.push_back("");
	EXPECT_EQ(String("abcd").findmk(empty_key, 2), 2);
}

TEST(StringSearch, PrefixesAndExtensions) {
	EXPECT_FALSE(String("abc").begins_with((const char *)nullptr));
	EXPECT_TRUE(String().begins_with(""));
	EXPECT_FALSE(String().begins_with("a"));
	EXPECT_TRUE(String("abc").begins_with("ab"));
	EXPECT_FALSE(String("abc").begins_with("abcd"));
	EXPECT_TRUE(String("abc").begins_with(String("")));
	EXPECT_TRUE(String("abc").ends_with("bc"));
	EXPECT_FALSE(String("abc").ends_with("abcd"));
	EXPECT_TRUE(String("image.PNG").has_extension("png"));
	EXPECT_FALSE(String("image.PNG").has_extension("PNG"));
	EXPECT_TRUE(String("abc_1").is_valid_identifier());
	EXPECT_FALSE(String("1abc").is_valid_ascii_identifier());
	EXPECT_FALSE(String("").is_valid_ascii_identifier());
	EXPECT_FALSE(String("a-b").is_valid_ascii_identifier());
	EXPECT_TRUE(String("abc 1!").is_lowercase());
	EXPECT_TRUE(String().is_lowercase());
	EXPECT_FALSE(String("aBc").is_lowercase());
}

// ---------------------------------------------------------------- pieces

TEST(StringPieces, Substr) {
	const String s = "hello";
	EXPECT_EQ(u8s(s.substr(2, -1)), "llo");
	EXPECT_EQ(s.substr(0, 100).ptr(), s.ptr());
	EXPECT_EQ(u8s(s.substr(5, 1)), "");
	EXPECT_EQ(u8s(s.substr(-1, 2)), "");
	EXPECT_EQ(u8s(s.substr(1, -2)), "");
	EXPECT_EQ(u8s(s.substr(1, 3)), "ell");
	EXPECT_EQ(u8s(s.left(2)), "he");
	EXPECT_EQ(u8s(s.left(-1)), "hell");
	EXPECT_EQ(u8s(s.right(2)), "lo");
	EXPECT_EQ(u8s(s.left(0)), "");
}

TEST(StringPieces, Slices) {
	EXPECT_EQ(u8s(String("a,b").get_slice(",", 0)), "a");
	EXPECT_EQ(u8s(String("a,b").get_slice(",", 1)), "b");
	EXPECT_EQ(u8s(String("a,b").get_slice(",", 2)), "");
	EXPECT_EQ(u8s(String("abc").get_slice(",", 0)), "abc");
	EXPECT_EQ(u8s(String("abc").get_slice(",", 5)), "abc");
	EXPECT_EQ(u8s(String("abc").get_slice("", 0)), "");
	EXPECT_EQ(u8s(String("abc").get_slicec(',', 0)), "abc");
	EXPECT_EQ(u8s(String("abc").get_slicec(',', 1)), "");
	EXPECT_EQ(u8s(String("a::b::c").get_slice("::", 2)), "c");
	EXPECT_EQ(String("a,,b").get_slice_count(","), 3);
	EXPECT_EQ(String().get_slice_count(","), 0);
	EXPECT_EQ(String("abc").get_slice_count(""), 0);
}

TEST(StringPieces, StripReplaceRepeat) {
	EXPECT_EQ(u8s(String(" \t\x01 ").strip_edges()), "");
	EXPECT_EQ(u8s(String(" a ").strip_edges(false, true)), " a");
	const String plain = "a";
	EXPECT_EQ(plain.strip_edges().ptr(), plain.ptr());
	EXPECT_EQ(u8s(String("xxaxx").rstrip("x")), "xxa");
	EXPECT_EQ(u8s(String("xxaxx").lstrip("x")), "axx");
	EXPECT_EQ(u8s(String("a-b-c").replace_char('-', '_')), "a_b_c");
	{
		ErrorCapture ec;
		EXPECT_EQ(u8s(String("a-b-c").replace_char('-', 0)), "a-b-c");
		ASSERT_EQ(ec.count(), 1u);
		EXPECT_EQ(ec.last().message, "`with` must not be the NUL character.");
		EXPECT_EQ(ec.last().error, "Condition \"p_with == 0\" is true. Returning: *this");
	}
	EXPECT_EQ(u8s(String("aXbXc").replace("X", "--")), "a--b--c");
	EXPECT_EQ(u8s(String("aaa").replace("a", "")), "");
	EXPECT_EQ(u8s(String("abc").replace("", "x")), "abc");
	EXPECT_EQ(u8s(String("a.b.c").remove_char('.')), "abc");
	EXPECT_EQ(u8s(String("ab").repeat(3)), "ababab");
	EXPECT_EQ(u8s(String("ab").repeat(0)), "");
	{
		ErrorCapture ec;
		EXPECT_EQ(u8s(String("ab").repeat(-1)), "");
		EXPECT_EQ(ec.last().message, "Parameter count should be a positive number.");
	}
	EXPECT_EQ(u8s(String("prefix_x").trim_prefix("prefix_")), "x");
	EXPECT_EQ(u8s(String("x").trim_prefix("y")), "x");
	EXPECT_EQ(u8s(String("x.txt").trim_suffix(".txt")), "x");
	EXPECT_EQ(u8s(String("abc").quote()), "\"abc\"");
	EXPECT_EQ(u8s(String("abc").insert(10, "x")), "abcx");
	EXPECT_EQ(u8s(String("abc").insert(-1, "x")), "abc");
	EXPECT_EQ(u8s(String("42").lpad(5, "0")), "00042");
	EXPECT_EQ(u8s(String("x").rpad(4, "ab")), "xababab");
	EXPECT_EQ(u8s(String("1.23456").pad_decimals(2)), "1.23");
	EXPECT_EQ(u8s(String("7").pad_decimals(3)), "7.000");
	EXPECT_EQ(u8s(String("7.5").pad_decimals(0)), "7");
}

TEST(StringPieces, CodeLines) {
	EXPECT_EQ(u8s(String("x\n").get_with_code_lines()), "   1 | x\n   2 | ");
}

// ---------------------------------------------------------------- splitting

TEST(StringSplit, Split) {
	EXPECT_EQ(to_std(String("a,,b").split(",")), (SV{ "a", "", "b" }));
	EXPECT_EQ(to_std(String("a,,b").split(",", false)), (SV{ "a", "b" }));
	EXPECT_EQ(to_std(String("a,,b").split(",", true, 1)), (SV{ "a", ",b" }));
	EXPECT_EQ(to_std(String("abc").split("")), (SV{ "a", "b", "c" }));
	EXPECT_EQ(to_std(String("abc").split((const char *)nullptr)), (SV{ "a", "b", "c" }));
	EXPECT_EQ(to_std(String().split(",")), (SV{ "" }));
	EXPECT_EQ(to_std(String().split(",", false)), SV{});
	EXPECT_EQ(to_std(String("a::b").split("::")), (SV{ "a", "b" }));
	EXPECT_EQ(to_std(String(",a,").split(",")), (SV{ "", "a", "" }));
}

TEST(StringSplit, Rsplit) {
	EXPECT_EQ(to_std(String("a,b,c").rsplit(",", true, 1)), (SV{ "a,b", "c" }));
	EXPECT_EQ(to_std(String("a,b,c").rsplit(",")), (SV{ "a", "b", "c" }));
	EXPECT_EQ(to_std(String(",a").rsplit(",", false)), (SV{ "a" }));
	EXPECT_EQ(to_std(String("abc").rsplit("")), (SV{ "a", "b", "c" }));
	EXPECT_EQ(to_std(String().rsplit("", false)), (SV{ "" }));
}

TEST(StringSplit, Spaces) {
	EXPECT_EQ(to_std(String("  a  b ").split_spaces()), (SV{ "a", "b" }));
	EXPECT_EQ(to_std(String("  a  b ").split_spaces(1)), (SV{ "a", "b " }));
	EXPECT_EQ(to_std(String().split_spaces()), SV{});
}

TEST(StringSplit, Numbers) {
	const Vector<double> f = String("1.5,-2,,3e2").split_floats(",");
	ASSERT_EQ(f.size(), 4);
	EXPECT_EQ(f[0], 1.5);
	EXPECT_EQ(f[1], -2.0);
	EXPECT_EQ(f[2], 0.0);
	EXPECT_EQ(f[3], 300.0);
	EXPECT_EQ(String("1.5,-2,,3e2").split_floats(",", false).size(), 3);
	EXPECT_EQ(String("1.5").split_floats("").size(), 1);
	EXPECT_EQ(String().split_floats(",").size(), 1);
	EXPECT_EQ(String().split_floats(",", false).size(), 0);

	Vector<String> seps;
	seps.push_back(",");
	seps.push_back(";;");
	const Vector<float> fm = String("1;;2,3").split_floats_mk(seps);
	ASSERT_EQ(fm.size(), 3);
	EXPECT_EQ(fm[2], 3.0f);

	const Vector<int> ints = String("1,-20,x7").split_ints(",");
	ASSERT_EQ(ints.size(), 3);
	EXPECT_EQ(ints[0], 1);
	EXPECT_EQ(ints[1], -20);
	EXPECT_EQ(ints[2], 7);
	const Vector<int> im = String("4;;5,6").split_ints_mk(seps);
	ASSERT_EQ(im.size(), 3);
	EXPECT_EQ(im[1], 5);
}

TEST(StringSplit, Join) {
	Vector<String> parts;
	EXPECT_EQ(u8s(String(", ").join(parts)), "");
	parts.push_back("a");
	EXPECT_EQ(String(", ").join(parts).ptr(), parts[0].ptr());
	parts.push_back("b");
	parts.push_back("c");
	EXPECT_EQ(u8s(String(", ").join(parts)), "a, b, c");
	EXPECT_EQ(u8s(String().join(parts)), "abc");
}

TEST(StringUrl, ParseUrl) {
	String scheme, host, path, fragment;
	int port = -1;
	EXPECT_EQ(String("HTTPS://user:pw@Example.COM:8080/a/b?x=1#frag").parse_url(scheme, host, port, path, fragment), OK);
	EXPECT_EQ(u8s(scheme), "https://");
	EXPECT_EQ(u8s(host), "example.com");
	EXPECT_EQ(port, 8080);
	EXPECT_EQ(u8s(path), "/a/b?x=1");
	EXPECT_EQ(u8s(fragment), "frag");

	EXPECT_EQ(String("[::1]:80").parse_url(scheme, host, port, path, fragment), OK);
	EXPECT_EQ(u8s(host), "::1");
	EXPECT_EQ(port, 80);

	EXPECT_EQ(String("host").parse_url(scheme, host, port, path, fragment), OK);
	EXPECT_EQ(u8s(host), "host");
	EXPECT_EQ(port, 0);
	EXPECT_EQ(u8s(scheme), "");

	for (const char *bad : { "h:0", "h:65536", "h:", "a:b:c", "[::1", "http://" }) {
		EXPECT_EQ(String(bad).parse_url(scheme, host, port, path, fragment), ERR_INVALID_PARAMETER) << bad;
	}
}

// ---------------------------------------------------------------- case

TEST(StringCase, UpperLower) {
	EXPECT_EQ(u8s(String("abcXYZ\xE9").to_upper()), "ABCXYZ\xC3\x89");
	EXPECT_EQ(u8s(String("ABC\xC9").to_lower()), "abc\xC3\xA9");
	EXPECT_EQ(String(U"\u00DF").to_upper()[0], 0xDFu);
	EXPECT_EQ(String::char_uppercase(U'\u01C6'), U'\u01C4');
	EXPECT_EQ(String::char_lowercase(U'\u01C5'), U'\u01C6');
	EXPECT_EQ(String::char_uppercase(U'1'), U'1');
	const String empty;
	EXPECT_TRUE(empty.to_upper().is_empty());
}

TEST(StringCase, Styles) {
	struct Case {
		const char *in, *out;
	};
	const Case separate[] = {
		{ "XMLReader", "xml reader" },
		{ "myXMLReader2Go", "my xml reader 2 go" },
		{ "snake_case-text", "snake case text" },
		{ "Node2D", "node 2d" },
		{ "", "" },
	};
	for (const Case &c : separate) {
		EXPECT_EQ(u8s(String(c.in)._separate_compound_words()), c.out) << c.in;
	}
	EXPECT_EQ(u8s(String("hello_world").capitalize()), "Hello World");
	EXPECT_EQ(u8s(String("  two  words ").capitalize()), "Two Words");
	EXPECT_EQ(u8s(String("XML_Reader").to_camel_case()), "xmlReader");
	EXPECT_EQ(u8s(String("hello_world").to_pascal_case()), "HelloWorld");
	EXPECT_EQ(u8s(String("HelloWorld").to_snake_case()), "hello_world");
	EXPECT_EQ(u8s(String("helloWorld").to_kebab_case()), "hello-world");
	EXPECT_EQ(u8s(String(" a").to_snake_case()), "_a");
}

// ---------------------------------------------------------------- numbers

TEST(StringNumbers, IsValidInt) {
	for (const char *ok : { "+5", "-0", "123" }) {
		EXPECT_TRUE(String(ok).is_valid_int()) << ok;
	}
	for (const char *bad : { "+", "", " 5", "5.0", "1e3" }) {
		EXPECT_FALSE(String(bad).is_valid_int()) << bad;
	}
}

TEST(StringNumbers, ToInt) {
	EXPECT_EQ(String("12.7").to_int(), 12);
	EXPECT_EQ(String("-12.7").to_int(), -12);
	EXPECT_EQ(String("abc").to_int(), 0);
	EXPECT_EQ(String("--5").to_int(), 5);
	EXPECT_EQ(String("-0-5").to_int(), 5);
	EXPECT_EQ(String("1,000").to_int(), 1000);
	EXPECT_EQ(String("a5b3").to_int(), 53);
	EXPECT_EQ(String("9223372036854775807").to_int(), INT64_MAX);
	EXPECT_EQ(String("-9223372036854775808").to_int(), INT64_MIN);
	{
		ErrorCapture ec;
		EXPECT_EQ(String("9223372036854775808").to_int(), INT64_MAX);
		ASSERT_EQ(ec.count(), 1u);
		EXPECT_EQ(ec.last().message, "Cannot represent 9223372036854775808 as a 64-bit signed integer, since the value is too large.");
		EXPECT_EQ(String("-9223372036854775809").to_int(), INT64_MIN);
		EXPECT_EQ(ec.last().message, "Cannot represent -9223372036854775809 as a 64-bit signed integer, since the value is too small.");
	}
}

TEST(StringNumbers, StaticToInt) {
	const String s = "  -42abc";
	EXPECT_EQ(String::to_int(s.get_data(), s.length()), -42);
	EXPECT_EQ(String::to_int(s.get_data(), 4), -4);
	EXPECT_EQ(String::to_int(s.get_data(), 3), 0);
	EXPECT_EQ(String::to_int(String("+").get_data()), 0);
	EXPECT_EQ(String::to_int(U"", 5), 0);
	const String big = "99999999999999999999";
	EXPECT_EQ(String::to_int(big.get_data(), -1, true), INT64_MAX);
	{
		ErrorCapture ec;
		EXPECT_EQ(String::to_int(String("-99999999999999999999").get_data()), INT64_MIN);
		ASSERT_EQ(ec.count(), 1u);
		EXPECT_EQ(ec.last().error, "Method/function failed. Returning: positive ? 9223372036854775807LL : (-9223372036854775807LL-1)");
		EXPECT_EQ(ec.last().message, "Cannot represent -99999999999999999999 as a 64-bit signed integer, since the value is too small.");
	}
	EXPECT_EQ(String::to_int("12.9"), 12);
	EXPECT_EQ(String::to_int("0-5"), -5);
}

TEST(StringNumbers, Num) {
	struct Case {
		double value;
		int decimals;
		const char *text;
	};
	const Case cases[] = {
		{ 1.0, -1, "1.0" },
		{ 0.1, -1, "0.1" },
		{ 123.456, 2, "123.46" },
		{ 5, 0, "5" },
		{ -0.0, -1, "-0.0" },
		{ 1e20, -1, "100000000000000000000.0" },
		{ NAN, -1, "nan" },
		{ INFINITY, 3, "inf" },
		{ -INFINITY, 3, "-inf" },
		{ 2.5, 40, "2.5" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String::num(c.value, c.decimals)), c.text) << c.value;
	}
	EXPECT_EQ(u8s(String::num_real(3.0, true)), "3.0");
	EXPECT_EQ(u8s(String::num_real(3.0, false)), "3");
	EXPECT_EQ(u8s(String::num_real(0.1f, true)), "0.1");
	EXPECT_EQ(u8s(String::num_real(0.1, true)), "0.1");
	EXPECT_EQ(u8s(String::num_real(-2.5, true)), "-2.5");
	// Integral values beyond the 64-bit range take the fixed-point path.
	const std::string huge = u8s(String::num_real(1e300, true));
	EXPECT_EQ(huge.size(), 303u);
	EXPECT_EQ(huge.substr(huge.size() - 2), ".0");
	EXPECT_EQ(u8s(String::num_real(-9223372036854775808.0, false)), "-9223372036854775808");
}

TEST(StringNumbers, NumInt) {
	EXPECT_EQ(u8s(String::num_int64(255, 16, false)), "ff");
	EXPECT_EQ(u8s(String::num_int64(255, 16, true)), "FF");
	EXPECT_EQ(u8s(String::num_int64(-255, 2, false)), "-11111111");
	EXPECT_EQ(u8s(String::num_int64(0, 10, false)), "0");
	EXPECT_EQ(u8s(String::num_int64(INT64_MIN)), "-9223372036854775808");
	EXPECT_EQ(u8s(String::num_uint64(UINT64_MAX, 10)), "18446744073709551615");
	EXPECT_EQ(u8s(itos(-7)), "-7");
	ErrorCapture ec;
	EXPECT_EQ(u8s(String::num_int64(5, 1)), "");
	EXPECT_EQ(ec.last().message, "Cannot convert to base 1, since the value is less than 2.");
	EXPECT_EQ(u8s(String::num_uint64(5, 37)), "");
	EXPECT_EQ(ec.last().message, "Cannot convert to base 37, since the value is greater than 36.");
}

TEST(StringNumbers, Strtod) {
	const String s = " -1.5e3xyz";
	const char32_t *end = nullptr;
	EXPECT_EQ(built_in_strtod(s.get_data(), &end), -1500.0);
	EXPECT_EQ(*end, U'x');

	const String e = "1.5e";
	EXPECT_EQ(built_in_strtod(e.get_data(), &end), 1.5);
	EXPECT_EQ(end, e.get_data() + 3);

	const String none = "  abc";
	EXPECT_EQ(built_in_strtod(none.get_data(), &end), 0.0);
	EXPECT_EQ(end, none.get_data());

	{
		ErrorCapture ec;
		EXPECT_TRUE(std::isinf(String("1e600").to_float()));
		EXPECT_EQ(ec.last().error, "Exponent too high");
	}
	EXPECT_EQ(String("0.1").to_float(), 0.1);
	EXPECT_EQ(String("123456789012345678").to_float(), 123456789012345678.0);
	EXPECT_EQ(String::to_float("2.5e-1"), 0.25);
	EXPECT_EQ(String().to_float(), 0.0);
	EXPECT_TRUE(std::signbit(String("-").to_float()));
}

// ---------------------------------------------------------------- paths

TEST(StringPaths, Parts) {
	struct Case {
		const char *path, *base_dir, *file, *ext, *basename;
	};
	const Case cases[] = {
		{ "res://icon.png", "res://", "icon.png", "png", "res://icon" },
		{ "res://a/b.png", "res://a", "b.png", "png", "res://a/b" },
		{ "/a", "/", "a", "", "/a" },
		{ "a/b", "a", "b", "", "a/b" },
		{ "a", "", "a", "", "a" },
		{ "C:/x", "C:/", "x", "", "C:/x" },
		{ "a.b/c", "a.b", "c", "", "a.b/c" },
		{ "archive.tar.gz", "", "archive.tar.gz", "gz", "archive.tar" },
		{ ".hidden", "", ".hidden", "hidden", "" },
		{ "a\\b.c", "a", "b.c", "c", "a\\b" },
	};
	for (const Case &c : cases) {
		const String p = c.path;
		EXPECT_EQ(u8s(p.get_base_dir()), c.base_dir) << c.path;
		EXPECT_EQ(u8s(p.get_file()), c.file) << c.path;
		EXPECT_EQ(u8s(p.get_extension()), c.ext) << c.path;
		EXPECT_EQ(u8s(p.get_basename()), c.basename) << c.path;
	}
}

TEST(StringPaths, JoinAndSimplify) {
	EXPECT_EQ(u8s(String("a").path_join("b")), "a/b");
	EXPECT_EQ(u8s(String("a/").path_join("b")), "a/b");
	EXPECT_EQ(u8s(String("a").path_join("/b")), "a/b");
	EXPECT_EQ(u8s(String().path_join("b")), "b");

	struct Case {
		const char *in, *out;
	};
	const Case cases[] = {
		{ "res://a/./b/../c", "res://a/c" },
		{ "res://../a", "res://../a" },
		{ "/../a", "/a" },
		{ "a/../../b", "../b" },
		{ "a//b\\c", "a/b/c" },
		{ "C:/x/../y", "C:/y" },
		{ "s3://x//y", "s3://x/y" },
		{ "a/b/", "a/b" },
		{ "user://x/./y", "user://x/y" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.in).simplify_path()), c.out) << c.in;
	}
	EXPECT_TRUE(String("user://x").is_absolute_path());
	EXPECT_TRUE(String("a:/b").is_absolute_path());
	EXPECT_FALSE(String("a/b").is_absolute_path());
	EXPECT_TRUE(String("a/b").is_relative_path());
	EXPECT_FALSE(String("res://a.tres::1").is_resource_file());
	EXPECT_TRUE(String("res://a.tres").is_resource_file());
}

// ---------------------------------------------------------------- formatting

TEST(StringFormat, Vformat) {
	EXPECT_EQ(u8s(vformat("%s-%d", String("a"), 42)), "a-42");
	EXPECT_EQ(u8s(vformat("%d", 3.9)), "3");
	EXPECT_EQ(u8s(vformat("%d", -3.9)), "-3");
	EXPECT_EQ(u8s(vformat("%x", 255u)), "ff");
	EXPECT_EQ(u8s(vformat("%s %s %s", true, 1.5, "t")), "true 1.5 t");
	EXPECT_EQ(u8s(vformat("%.2f%%", 12.345f)), "12.35%");
	EXPECT_EQ(u8s(vformat("no args")), "no args");

	ErrorCapture ec;
	EXPECT_EQ(u8s(vformat("%d %d", 1)), "");
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().function, "vformat");
	EXPECT_EQ(ec.last().error, "Condition \"error\" is true. Returning: String()");
	EXPECT_EQ(ec.last().message, "Formatting error in string \"%d %d\": not enough arguments for format string.");
}

TEST(StringFormat, Sprintf) {
	struct Case {
		const char *format;
		std::vector<FormatArg> args;
		const char *result;
		bool error;
	};
	const Case cases[] = {
		{ "%5d", { 42 }, "   42", false },
		{ "%-5d|", { 42 }, "42   |", false },
		{ "%05d", { -42 }, "-0042", false },
		{ "%+d", { 5 }, "+5", false },
		{ "% d", { 5 }, "unsupported format character", true },
		{ "%x", { 255 }, "ff", false },
		{ "%X", { 255 }, "FF", false },
		{ "%o", { 8 }, "10", false },
		{ "%ux", { -1 }, "ffffffff", false },
		{ "%ud", { -1 }, "18446744073709551615", false },
		{ "%ux %d", { -1, -1 }, "ffffffff -1", false },
		{ "%d", { INT64_MIN }, "-9223372036854775808", false },
		{ "%.2f", { 3.14159 }, "3.14", false },
		{ "%f", { 1.5 }, "1.500000", false },
		{ "%08.3f", { -1.5 }, "-001.500", false },
		{ "%f", { -0.0 }, "-0.000000", false },
		{ "%*d", { 4, 7 }, "   7", false },
		{ "%.*f", { 1, 2.5 }, "2.5", false },
		{ "%c", { 65 }, "A", false },
		{ "%c", { "ab" }, "%c requires number or single-character string", true },
		{ "%c", { 0xD800 }, "unsigned integer is invalid Unicode character", true },
		{ "%d %d", { 1 }, "not enough arguments for format string", true },
		{ "%d", { 1, 2 }, "not all arguments converted during string formatting", true },
		{ "100%", {}, "incomplete format", true },
		{ "%%", {}, "%", false },
		{ "%d", { "x" }, "a number is required", true },
		{ "%v", { 1 }, "%v requires a vector type (Vector2/3/4/2i/3i/4i)", true },
		{ "%5s|%-3s|", { "ab", "c" }, "   ab|c  |", false },
		{ "%1.2.3f", { 1.0 }, "too many decimal points in format", true },
	};
	for (const Case &c : cases) {
		bool error = false;
		const String out = String(c.format).sprintf(Span<FormatArg>(c.args.data(), c.args.size()), &error);
		EXPECT_EQ(u8s(out), c.result) << c.format;
		EXPECT_EQ(error, c.error) << c.format;
	}
}

// ---------------------------------------------------------------- character strings

TEST(CharString, Basics) {
	const CharString a((const char *)nullptr);
	const CharString b("");
	for (const CharString *s : { &a, &b }) {
		EXPECT_EQ(s->size(), 0);
		ASSERT_NE(s->get_data(), nullptr);
		EXPECT_EQ(s->get_data()[0], 0);
	}
	const CharString ab("ab");
	EXPECT_EQ(ab.size(), 3);
	EXPECT_EQ(ab.length(), 2);
	EXPECT_EQ(ab[2], 0);
	EXPECT_EQ(ab[3], 0);

	CharString x;
	x += 'x';
	EXPECT_EQ(x.size(), 2);
	EXPECT_EQ(std::string(x.get_data()), "x");

	EXPECT_TRUE(CharString() < CharString("a"));
	EXPECT_FALSE(CharString() < CharString());
	EXPECT_TRUE(CharString("z") < CharString("\xE9"));
	EXPECT_TRUE(CharString("ab") == CharString("ab"));
	EXPECT_FALSE(CharString("ab") == CharString("abc"));

	CharString shared = ab;
	shared[0] = 'Z';
	EXPECT_EQ(std::string(ab.get_data()), "ab");
	EXPECT_EQ(std::string(shared.get_data()), "Zb");

	Char16String w(u"hi");
	EXPECT_EQ(w.length(), 2);
	EXPECT_EQ(w[1], u'i');
}
