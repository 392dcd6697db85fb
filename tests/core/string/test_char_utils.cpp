#include "core/string/char_utils.h"

#include <gtest/gtest.h>

namespace {

template <size_t N>
uint64_t count_code_points(const CharRange (&p_ranges)[N]) {
	uint64_t count = 0;
	for (size_t i = 0; i < N; i++) {
		count += p_ranges[i].end - p_ranges[i].start + 1;
	}
	return count;
}

template <size_t N>
bool sorted_without_overlap(const CharRange (&p_ranges)[N]) {
	for (size_t i = 0; i < N; i++) {
		if (p_ranges[i].start > p_ranges[i].end) {
			return false;
		}
		if (i > 0 && p_ranges[i].start <= p_ranges[i - 1].end) {
			return false;
		}
	}
	return true;
}

// Linear reference lookup, to check the binary search at every table edge.
template <size_t N>
bool in_ranges_linear(char32_t p_char, const CharRange (&p_ranges)[N]) {
	for (size_t i = 0; i < N; i++) {
		if (p_char >= p_ranges[i].start && p_char <= p_ranges[i].end) {
			return true;
		}
	}
	return false;
}

template <size_t N, typename F>
void check_edges(const CharRange (&p_ranges)[N], F p_test) {
	for (size_t i = 0; i < N; i++) {
		for (char32_t c : { char32_t(p_ranges[i].start - 1), p_ranges[i].start, p_ranges[i].end, char32_t(p_ranges[i].end + 1) }) {
			ASSERT_EQ(p_test(c), in_ranges_linear(c, p_ranges)) << std::hex << uint32_t(c);
		}
	}
}

} // namespace

TEST(CharUtils, TableSizes) {
	EXPECT_EQ(ARRAY_SIZE(uppercase_letter), 656u);
	EXPECT_EQ(count_code_points(uppercase_letter), 1978u);
	EXPECT_EQ(ARRAY_SIZE(lowercase_letter), 675u);
	EXPECT_EQ(count_code_points(lowercase_letter), 2569u);
	EXPECT_EQ(ARRAY_SIZE(xid_start), 685u);
	EXPECT_EQ(count_code_points(xid_start), 141247u);
	EXPECT_EQ(ARRAY_SIZE(xid_continue), 800u);
	EXPECT_EQ(count_code_points(xid_continue), 144522u);
	EXPECT_TRUE(sorted_without_overlap(uppercase_letter));
	EXPECT_TRUE(sorted_without_overlap(lowercase_letter));
	EXPECT_TRUE(sorted_without_overlap(xid_start));
	EXPECT_TRUE(sorted_without_overlap(xid_continue));

	const char32_t first_start[][2] = { { 0x41, 0x5A }, { 0x5F, 0x5F }, { 0x61, 0x7A }, { 0xAA, 0xAA }, { 0xB5, 0xB5 }, { 0xBA, 0xBA } };
	for (size_t i = 0; i < 6; i++) {
		EXPECT_EQ(xid_start[i].start, first_start[i][0]);
		EXPECT_EQ(xid_start[i].end, first_start[i][1]);
	}
	const char32_t first_continue[][2] = { { 0x30, 0x39 }, { 0x41, 0x5A }, { 0x5F, 0x5F }, { 0x61, 0x7A }, { 0xAA, 0xAA }, { 0xB5, 0xB5 }, { 0xB7, 0xB7 }, { 0xBA, 0xBA } };
	for (size_t i = 0; i < 8; i++) {
		EXPECT_EQ(xid_continue[i].start, first_continue[i][0]);
		EXPECT_EQ(xid_continue[i].end, first_continue[i][1]);
	}
}

TEST(CharUtils, BinarySearchMatchesTables) {
	check_edges(uppercase_letter, is_unicode_upper_case);
	check_edges(lowercase_letter, is_unicode_lower_case);
	check_edges(xid_start, is_unicode_identifier_start);
	check_edges(xid_continue, is_unicode_identifier_continue);
	EXPECT_FALSE(is_unicode_upper_case(0));
	EXPECT_FALSE(is_unicode_identifier_continue(0x10FFFF + 1));
}

TEST(CharUtils, UnicodeClasses) {
	EXPECT_TRUE(is_unicode_upper_case(0x1F130));
	EXPECT_TRUE(is_unicode_lower_case(0xAA));
	for (char32_t d = '0'; d <= '9'; d++) {
		EXPECT_FALSE(is_unicode_upper_case(d));
		EXPECT_FALSE(is_unicode_lower_case(d));
		EXPECT_FALSE(is_unicode_identifier_start(d));
		EXPECT_TRUE(is_unicode_identifier_continue(d));
	}
	EXPECT_TRUE(is_unicode_identifier_start('_'));
	EXPECT_TRUE(is_unicode_identifier_continue(0xB7));
	EXPECT_FALSE(is_unicode_identifier_start(0xB7));
}

TEST(CharUtils, AsciiClasses) {
	struct Case {
		char32_t c;
		bool digit, hex, binary, symbol, control, linebreak, whitespace, hyphen;
	};
	const Case cases[] = {
		{ '0', true, true, true, false, false, false, false, false },
		{ '7', true, true, false, false, false, false, false, false },
		{ 'f', false, true, false, false, false, false, false, false },
		{ 'G', false, false, false, false, false, false, false, false },
		{ '_', false, false, false, false, false, false, false, false },
		{ '-', false, false, false, true, false, false, false, true },
		{ '\t', false, false, false, true, true, false, true, false },
		{ ' ', false, false, false, true, false, false, true, false },
		{ '\n', false, false, false, false, true, true, true, false },
		{ '~', false, false, false, true, false, false, false, false },
		{ 0x7F, false, false, false, false, true, false, false, false },
		{ 0x85, false, false, false, false, true, true, true, false },
		{ 0xA0, false, false, false, false, false, false, true, false },
		{ 0x180E, false, false, false, false, false, false, false, false },
		{ 0x2010, false, false, false, false, false, false, false, true },
		{ 0x2011, false, false, false, false, false, false, false, true },
		{ 0x200B, false, false, false, false, false, false, true, false },
		{ 0x2029, false, false, false, false, false, true, true, false },
		{ 0x3000, false, false, false, false, false, false, true, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(uint32_t(c.c));
		EXPECT_EQ(is_digit(c.c), c.digit);
		EXPECT_EQ(is_hex_digit(c.c), c.hex);
		EXPECT_EQ(is_binary_digit(c.c), c.binary);
		EXPECT_EQ(is_symbol(c.c), c.symbol);
		EXPECT_EQ(is_control(c.c), c.control);
		EXPECT_EQ(is_linebreak(c.c), c.linebreak);
		EXPECT_EQ(is_whitespace(c.c), c.whitespace);
		EXPECT_EQ(is_hyphen(c.c), c.hyphen);
	}
	EXPECT_TRUE(is_underscore('_'));
	EXPECT_FALSE(is_underscore('-'));
	EXPECT_FALSE(is_linebreak('\t'));
	EXPECT_FALSE(is_symbol('a'));
}

TEST(CharUtils, HexDigitValue) {
	const struct {
		char32_t c;
		int value;
	} cases[] = {
		{ '0', 0 }, { '9', 9 }, { 'a', 10 }, { 'f', 15 }, { 'A', 10 }, { 'F', 15 },
		{ 'g', -1 }, { 'G', -1 }, { '/', -1 }, { ':', -1 }, { '@', -1 }, { '`', -1 }, { ' ', -1 }, { 0, -1 },
		// Full-width digits and letters are not hexadecimal.
		{ U'\uff10', -1 }, { U'\uff21', -1 }, { 0x10FFFF, -1 },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(hex_digit_value(c.c), c.value) << (uint32_t)c.c;
		EXPECT_EQ(is_hex_digit(c.c), c.value >= 0) << (uint32_t)c.c;
	}
	static_assert(hex_digit_value('b') == 11, "usable in constant expressions");
}
