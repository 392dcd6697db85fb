#include "core/string/string_builder.h"

#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

TEST(StringBuilder, JoinsPiecesInOrder) {
	StringBuilder sb;
	sb.append("a");
	sb.append(String("b"));
	sb += "c";
	EXPECT_EQ(sb.num_strings_appended(), 3u);
	EXPECT_EQ(sb.get_string_length(), 3);
	EXPECT_EQ(u8s(sb.as_string()), "abc");
	EXPECT_EQ(u8s(sb.as_string()), "abc"); // The builder is left unchanged.
}

TEST(StringBuilder, EmptyPieces) {
	StringBuilder sb;
	sb.append(String());
	EXPECT_EQ(sb.num_strings_appended(), 0u);
	sb.append("");
	EXPECT_EQ(sb.num_strings_appended(), 1u);
	EXPECT_EQ(sb.get_string_length(), 0);
	const String s = sb.as_string();
	EXPECT_TRUE(s.is_empty());
	EXPECT_EQ(s.size(), 0);
}

TEST(StringBuilder, Latin1PiecesAndCopies) {
	StringBuilder sb;
	sb.append("\xE9");
	sb.append(String(U"\u4E00"));
	StringBuilder copy = sb;
	copy.append("!");
	const String s = sb.as_string();
	ASSERT_EQ(s.length(), 2);
	EXPECT_EQ(s[0], 0xE9u);
	EXPECT_EQ(s[1], 0x4E00u);
	EXPECT_EQ(copy.as_string().length(), 3);
	EXPECT_EQ(s.size(), 3);
}
