#include "drivers/unix/string_conversion.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringConversion, RoundTrips) {
	const String cases[] = {
		String(),
		String("plain ascii"),
		String::utf8("caf\xc3\xa9 \xe2\x82\xac"),
		String::utf8("emoji \xf0\x9f\x98\x80 end"),
	};
	for (const String &s : cases) {
		const conv::NativeString n = conv::to_native_string(s);
		EXPECT_TRUE(n.valid);
		EXPECT_EQ(conv::to_string(n), s);
		const conv::NativeString from_bytes = conv::to_native_string(s.utf8());
		EXPECT_TRUE(from_bytes.valid);
		EXPECT_EQ(from_bytes.units, n.units);
	}
}

TEST(StringConversion, CharactersAndUnits) {
	// One character outside the 16-bit plane: one character, two units.
	const String emoji = String::utf8("\xf0\x9f\x98\x80");
	ASSERT_EQ(emoji.length(), 1);
	const conv::NativeString n = conv::to_native_string(emoji);
	ASSERT_EQ(n.units.size(), 2u);
	EXPECT_EQ(n.units[0], 0xD83D);
	EXPECT_EQ(n.units[1], 0xDE00);
}

TEST(StringConversion, InvalidInput) {
	// Bytes that are not UTF-8 give no text.
	EXPECT_FALSE(conv::to_native_string(CharString("\xff\xfe")).valid);
	EXPECT_TRUE(conv::to_string(conv::NativeString()).is_empty());

	// An unpaired surrogate does not fail the whole text.
	conv::NativeString n;
	n.valid = true;
	n.units = u"a";
	n.units.push_back(0xD800);
	n.units += u"b";
	const String s = conv::to_string(n);
	ASSERT_EQ(s.length(), 3);
	EXPECT_EQ(s[0], U'a');
	EXPECT_EQ(s[2], U'b');
}

TEST(StringConversion, StatefulEncodingEndsInItsInitialState) {
	// A Japanese text in ISO-2022-JP must end with the shift back to ASCII.
	const String text = String::utf8("\xe6\x97\xa5\xe6\x9c\xac");
	const CharString utf8 = text.utf8();
	std::vector<char> out;
	ASSERT_EQ(conv::convert("ISO-2022-JP", "UTF-8", utf8.get_data(), utf8.length(), out), 0);
	const std::string bytes(out.begin(), out.end());
	ASSERT_GE(bytes.size(), 3u);
	EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x1b(B");

	std::vector<char> back;
	ASSERT_EQ(conv::convert("UTF-8", "ISO-2022-JP", out.data(), out.size(), back), 0);
	EXPECT_EQ(String::utf8(back.data(), (int)back.size()), text);

	EXPECT_EQ(conv::convert("NO-SUCH-ENCODING", "UTF-8", "a", 1, out), conv::UNKNOWN_ENCODING);
}
