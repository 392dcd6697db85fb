#include "core/string/ustring.h"

#include <gtest/gtest.h>

// 8-bit text is Latin-1 everywhere: one byte, one code point, bytes above
// 0x7F included.
TEST(StringLatin1, EightBitArgumentsAreLatin1) {
	const char *e = "\xE9"; // e with acute accent
	const String s = String::chr(0xE9) + String("t") + String::chr(0xE9);
	EXPECT_EQ(String(e), String::chr(0xE9));
	EXPECT_EQ(String(e).length(), 1);
	EXPECT_TRUE(s == "\xE9t\xE9");
	EXPECT_TRUE("\xE9t\xE9" == s);
	EXPECT_FALSE(s != "\xE9t\xE9");
	EXPECT_TRUE(String("\xE8") < "\xE9");
	EXPECT_FALSE(String("\xE9") < "\xE8");
	EXPECT_EQ(s.find("t\xE9"), 1);
	EXPECT_EQ(s.rfind(e), 2);
	EXPECT_EQ(s.findn("T\xE9"), 1);
	EXPECT_TRUE(s.begins_with(e));
	EXPECT_TRUE(s.ends_with("t\xE9"));
	EXPECT_EQ(s.count(e), 2);
	EXPECT_TRUE(s.contains("\xE9t"));
	EXPECT_EQ(s.trim_prefix(e), String("t\xE9"));
	EXPECT_EQ(s.trim_suffix(e), String("\xE9t"));
	EXPECT_EQ(s.replace(e, "\xFF"), String("\xFFt\xFF"));
	EXPECT_EQ(s.replace("\xFF", "x"), s);
	EXPECT_EQ(s.get_slice("t", 1), String(e));
	EXPECT_EQ(s.get_slice_count("t"), 2);
	EXPECT_EQ(s.remove_chars(e), String("t"));
	EXPECT_EQ(s.split("t").size(), 2);
	EXPECT_EQ(s + "\xFC", String("\xE9t\xE9\xFC"));
	EXPECT_EQ("\xFC" + s, String("\xFC\xE9t\xE9"));
	String a;
	a += "\xC3\xA9"; // Two Latin-1 characters, not one UTF-8 sequence.
	EXPECT_EQ(a.length(), 2);
	EXPECT_EQ(a[0], char32_t(0xC3));
	EXPECT_EQ(a[1], char32_t(0xA9));
	EXPECT_EQ(String::hash("\xE9"), String::chr(0xE9).hash());
}
