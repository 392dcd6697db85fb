#include "core/string/text_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

TEST(TextOutput, EmptyFinishGivesEmptyString) {
	TextOutput out;
	EXPECT_EQ(out.length(), 0);
	const String s = out.finish();
	EXPECT_TRUE(s.is_empty());
	EXPECT_EQ(s.length(), 0);
}

TEST(TextOutput, PiecesInOrder) {
	TextOutput out;
	out.put('[');
	out.put_ascii("ab\xff", 3); // Bytes are taken as Latin-1 code points.
	out.put_literal(", ");
	out.put_string(String::utf8("\xc3\xa9\xf0\x9f\x98\x80"));
	out.put_chars(U"xyz", 0);
	char32_t *room = out.reserve(2);
	room[0] = 'q';
	room[1] = ']';
	out.advance(2);
	EXPECT_EQ(out.length(), 10);
	const String s = out.finish();
	EXPECT_EQ(s.length(), 10);
	EXPECT_EQ(u8(s), "[ab\xc3\xbf, \xc3\xa9\xf0\x9f\x98\x80q]");
}

TEST(TextOutput, GrowsPastItsFirstRoomAndStartsOverAfterFinish) {
	TextOutput out;
	std::string expected;
	for (int i = 0; i < 5000; i++) {
		const char c = char('a' + i % 26);
		out.put(char32_t(c));
		expected += c;
	}
	EXPECT_EQ(out.length(), 5000);
	const String first = out.finish();
	EXPECT_EQ(first.length(), 5000);
	EXPECT_EQ(u8(first), expected);

	// The handed-over text is not touched by later writes.
	EXPECT_EQ(out.length(), 0);
	out.put_literal("next");
	EXPECT_EQ(u8(out.finish()), "next");
	EXPECT_EQ(u8(first), expected);
}

} // namespace
