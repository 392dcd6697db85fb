#include "core/string/ustring.h"

#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> to_std(const Vector<String> &p_parts) {
	std::vector<std::string> out;
	for (int i = 0; i < p_parts.size(); i++) {
		out.push_back(u8s(p_parts[i]));
	}
	return out;
}

// The wildcard rule written as its plain recursive definition, to compare against.
bool reference_match(const char32_t *p_text, const char32_t *p_pattern, bool p_nocase) {
	switch (*p_pattern) {
		case 0:
			return *p_text == 0;
		case '*':
			return reference_match(p_text, p_pattern + 1, p_nocase) || (*p_text && reference_match(p_text + 1, p_pattern, p_nocase));
		case '?':
			return *p_text && *p_text != '.' && reference_match(p_text + 1, p_pattern + 1, p_nocase);
		default:
			if (p_nocase ? _find_upper(*p_text) != _find_upper(*p_pattern) : *p_text != *p_pattern) {
				return false;
			}
			return *p_text && reference_match(p_text + 1, p_pattern + 1, p_nocase);
	}
}

} // namespace

TEST(StringSearchNocase, FindnAndRfindn) {
	const String abc = "abc";
	EXPECT_EQ(abc.findn("B"), 1);
	EXPECT_EQ(abc.findn(String("B")), 1);
	EXPECT_EQ(abc.findn("C", -1), 2); // -1 is the last position where the needle fits.
	EXPECT_EQ(abc.findn("A", -1), -1);
	EXPECT_EQ(abc.findn(""), -1);
	EXPECT_EQ(abc.findn("x", 5), -1);

	const String axa = "aXa";
	EXPECT_EQ(axa.rfindn("A"), 2);
	EXPECT_EQ(axa.rfindn(String("A"), 1), 0);
	EXPECT_EQ(axa.rfindn("xa"), 1);
	EXPECT_EQ(axa.rfindn("xa", -1), 1);
	EXPECT_EQ(axa.rfindn(""), -1);
	EXPECT_EQ(axa.rfindn("a", 5), -1); // Beyond the last fitting position.
	EXPECT_EQ(String(U"\u00C9T\u00C9").rfindn(String(U"\u00E9")), 2);
}

TEST(StringSearchTests, EnclosedQuotedAndEnds) {
	EXPECT_TRUE(String("\"").is_quoted());
	EXPECT_TRUE(String("'a'").is_quoted());
	EXPECT_TRUE(String("\"a\"").is_quoted());
	EXPECT_FALSE(String("'a\"").is_quoted());
	EXPECT_FALSE(String("").is_quoted());
	EXPECT_TRUE(String("*x*").is_enclosed_in("*"));
	EXPECT_TRUE(String("abab").is_enclosed_in("ab"));
	EXPECT_FALSE(String("ab").is_enclosed_in("abc"));

	EXPECT_TRUE(String("abc").ends_with(String()));
	EXPECT_TRUE(String("abc").ends_with("bc"));
	EXPECT_FALSE(String("abc").ends_with((const char *)nullptr));
	EXPECT_FALSE(String("bc").ends_with("abc"));
	EXPECT_TRUE(String("abc").begins_with(String()));
}

TEST(StringSearchTests, Subsequence) {
	struct Case {
		const char *needle;
		const char *text;
		bool cs;
		bool ci;
	};
	const Case cases[] = {
		{ "ace", "abcde", true, true },
		{ "aec", "abcde", false, false },
		{ "", "", true, true },
		{ "", "x", true, true },
		{ "abc", "ab", false, false },
		{ "ACE", "abcde", false, true },
		{ "aa", "a", false, false },
		{ "aa", "aba", true, true },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.needle).is_subsequence_of(c.text), c.cs) << c.needle << " in " << c.text;
		EXPECT_EQ(String(c.needle).is_subsequence_ofn(c.text), c.ci) << c.needle << " in " << c.text;
	}
}

TEST(StringSearchTests, IsLowercase) {
	EXPECT_TRUE(String("").is_lowercase());
	EXPECT_TRUE(String("abc 1.2-").is_lowercase());
	EXPECT_FALSE(String("abC").is_lowercase());
	EXPECT_FALSE(String(U"\u00C9").is_lowercase());
	EXPECT_TRUE(String(U"\u00E9\u4E00").is_lowercase());
}

TEST(StringSearchCount, Table) {
	struct Case {
		const char *text;
		const char *needle;
		int from;
		int to;
		int count;
		int countn;
	};
	const Case cases[] = {
		{ "aaaa", "aa", 0, 0, 2, 2 },
		{ "aaaa", "aa", 1, 3, 1, 1 },
		{ "aaaa", "aa", 3, 2, 0, 0 },
		{ "aaaa", "aa", 2, 2, 0, 0 },
		{ "aaaa", "aa", -1, 0, 0, 0 },
		{ "aaaa", "aa", 0, -1, 0, 0 },
		{ "aaaa", "", 0, 0, 0, 0 },
		{ "a", "aa", 0, 0, 0, 0 },
		{ "aAaA", "a", 0, 0, 2, 4 },
		{ "abcabc", "BC", 0, 0, 0, 2 },
		{ "abcabc", "bc", 2, 0, 1, 1 },
		{ "abcabc", "bc", 0, 100, 2, 2 },
		{ "abcabc", "bc", 10, 0, 0, 0 },
	};
	for (const Case &c : cases) {
		const String s(c.text);
		EXPECT_EQ(s.count(c.needle, c.from, c.to), c.count) << c.text << "/" << c.needle << " " << c.from << ".." << c.to;
		EXPECT_EQ(s.count(String(c.needle), c.from, c.to), c.count) << c.text;
		EXPECT_EQ(s.countn(c.needle, c.from, c.to), c.countn) << c.text;
		EXPECT_EQ(s.countn(String(c.needle), c.from, c.to), c.countn) << c.text;
	}
	EXPECT_EQ(String("abc").count((const char *)nullptr), 0);
}

TEST(StringSearchSimilarity, BigramsAndScores) {
	EXPECT_EQ(to_std(String("night").bigrams()), (std::vector<std::string>{ "ni", "ig", "gh", "ht" }));
	EXPECT_TRUE(String("a").bigrams().is_empty());
	EXPECT_TRUE(String().bigrams().is_empty());

	EXPECT_FLOAT_EQ(String("night").similarity("nacht"), 0.25f);
	EXPECT_FLOAT_EQ(String("aaa").similarity("aa"), 4.0f / 3.0f);
	EXPECT_FLOAT_EQ(String("abc").similarity("abc"), 1.0f);
	EXPECT_FLOAT_EQ(String("").similarity(""), 1.0f);
	EXPECT_FLOAT_EQ(String("a").similarity("ab"), 0.0f);
	EXPECT_FLOAT_EQ(String("ab").similarity("cd"), 0.0f);
}

TEST(StringSearchMatch, Table) {
	struct Case {
		const char *text;
		const char *pattern;
		bool match;
		bool matchn;
	};
	const Case cases[] = {
		{ "file.txt", "*.txt", true, true },
		{ "file.txt", "file?txt", false, false },
		{ "file_txt", "file?txt", true, true },
		{ "file.txt", "", false, false },
		{ "", "*", false, false },
		{ "README", "read*", false, true },
		{ "abc", "*", true, true },
		{ "abc", "a*c", true, true },
		{ "abc", "a*b", false, false },
		{ "a.b", "*?b", false, false }, // "?" never takes the ".".
		{ "a.bb", "*?b", true, true },
		{ "abc", "???", true, true },
		{ "ab", "???", false, false },
		{ "abc", "**c**", true, true },
		{ "mississippi", "*sip*", true, true },
		{ "mississippi", "m*iss*ppi", true, true },
		{ "mississippi", "m*x*i", false, false },
		{ "\xE9t\xE9", "\xE9?*", true, true },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.text).match(c.pattern), c.match) << c.text << " ~ " << c.pattern;
		EXPECT_EQ(String(c.text).matchn(c.pattern), c.matchn) << c.text << " ~ " << c.pattern;
	}
	EXPECT_TRUE(String(U"\u00C9T\u00C9").matchn(String(U"\u00E9t*")));
	EXPECT_FALSE(String(U"\u00C9T\u00C9").match(String(U"\u00E9t*")));
}

TEST(StringSearchMatch, AgreesWithTheRecursiveRule) {
	std::mt19937 rng(7);
	const char32_t alphabet[] = { 'a', 'b', 'A', '.', '*', '?' };
	for (int round = 0; round < 4000; round++) {
		std::u32string text, pattern;
		const int text_len = rng() % 7;
		const int pattern_len = 1 + rng() % 6;
		for (int i = 0; i < text_len; i++) {
			text += alphabet[rng() % 4];
		}
		for (int i = 0; i < pattern_len; i++) {
			pattern += alphabet[rng() % 6];
		}
		const String t(text.c_str());
		const String p(pattern.c_str());
		const bool expected = !text.empty() && reference_match(text.c_str(), pattern.c_str(), false);
		const bool expected_n = !text.empty() && reference_match(text.c_str(), pattern.c_str(), true);
		ASSERT_EQ(t.match(p), expected) << u8s(t) << " ~ " << u8s(p);
		ASSERT_EQ(t.matchn(p), expected_n) << u8s(t) << " ~ " << u8s(p);
	}
}

TEST(StringSearchMatch, NoExponentialBacktracking) {
	// Many stars against a long text that fails only at its end.
	const String text = String("a").repeat(5000) + "b";
	const String pattern = String("*a").repeat(40) + "c";
	const auto start = std::chrono::steady_clock::now();
	EXPECT_FALSE(text.match(pattern));
	EXPECT_FALSE(text.matchn(pattern));
	EXPECT_TRUE(text.match(String("*a").repeat(40) + "*b"));
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	EXPECT_LT(seconds, 2.0);
}

TEST(StringSearchNatural, DigitRuns) {
	struct Case {
		const char32_t *a;
		const char32_t *b;
		int result;
		int a_used;
		int b_used;
	};
	const Case cases[] = {
		{ U"007", U"7", 0, 3, 1 },
		{ U"10", U"9", 1, 2, 1 },
		{ U"9", U"10", -1, 1, 2 },
		{ U"12x", U"13", -1, 2, 2 },
		{ U"000", U"0", 0, 3, 1 },
	};
	for (const Case &c : cases) {
		const char32_t *a = c.a;
		const char32_t *b = c.b;
		EXPECT_EQ(natural_cmp_common(a, b), c.result) << u8s(String(c.a)) << " vs " << u8s(String(c.b));
		EXPECT_EQ(int(a - c.a), c.a_used);
		EXPECT_EQ(int(b - c.b), c.b_used);
	}
}
