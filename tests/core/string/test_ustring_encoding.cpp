#include "core/string/ustring.h"

#include "core/error_capture.h"
#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string NOTE = "Unicode parsing error, some characters were replaced with \xEF\xBF\xBD (U+FFFD): ";
const std::string PLAIN = "Unicode parsing error: ";

std::vector<uint8_t> bytes_of(const Vector<uint8_t> &p_vector) {
	return std::vector<uint8_t>(p_vector.ptr(), p_vector.ptr() + p_vector.size());
}

std::vector<char32_t> chars_of(const String &p_string) {
	return std::vector<char32_t>(p_string.get_data(), p_string.get_data() + p_string.length());
}

} // namespace

// ---------------------------------------------------------------- UTF-8 decoding

TEST(StringEncodingUtf8, DamageTableRemainingRows) {
	struct Case {
		std::string bytes;
		std::vector<char32_t> expected;
		std::vector<std::string> messages;
	};
	const Case cases[] = {
		// A zero byte inside the length is not a continuation byte.
		{ std::string("\xC3\x00", 2), { 0xFFFD }, { PLAIN + "Byte 0 is not a correct continuation byte after c3" } },
		{ "\xE2", { 0xFFFD }, { NOTE + "Missing e2 UTF-8 continuation byte" } },
		{ "\xE0\x80\x80", { 0xFFFD, 0xFFFD, 0xFFFD }, { PLAIN + "Byte 80 is not a correct continuation byte after e0", NOTE + "Invalid UTF-8 leading byte (80)", NOTE + "Invalid UTF-8 leading byte (80)" } },
		{ "\xE2\x82" "A", { 0xFFFD, 'A' }, { PLAIN + "Byte 41 is not a correct continuation byte after e2 82" } },
		{ "\xF0\x9F\x98", { 0xFFFD, 0xFFFD, 0xFFFD }, { NOTE + "Missing f0 9f 98 UTF-8 continuation byte", NOTE + "Invalid UTF-8 leading byte (9f)", NOTE + "Invalid UTF-8 leading byte (98)" } },
		{ "\xF0\x9F\x98" "A", { 0xFFFD, 'A' }, { PLAIN + "Byte 41 is not a correct continuation byte after f0 9f 98" } },
		{ "\xF0\x9F" "A", { 0xFFFD, 'A' }, { PLAIN + "Byte 41 is not a correct continuation byte after f0 9f" } },
		{ "\xF8", { 0xFFFD }, { NOTE + "Invalid UTF-8 leading byte (f8)" } },
		{ "\xFF" "b", { 0xFFFD, 'b' }, { NOTE + "Invalid UTF-8 leading byte (ff)" } },
	};
	for (const Case &c : cases) {
		PrintCapture pc;
		String s;
		EXPECT_EQ(s.append_utf8(c.bytes.data(), int(c.bytes.size())), ERR_INVALID_DATA) << c.messages[0];
		EXPECT_EQ(chars_of(s), c.expected) << c.messages[0];
		EXPECT_EQ(pc.lines, c.messages);
	}
}

TEST(StringEncodingUtf8, ValidFormsAndMarks) {
	String s;
	EXPECT_EQ(s.append_utf8("\xF0\x9F\x98\x80\xEF\xBF\xBD\xC2\x80", -1), OK);
	EXPECT_EQ(chars_of(s), (std::vector<char32_t>{ 0x1F600, 0xFFFD, 0x80 }));

	// A length of 2 is never checked for the byte-order mark.
	PrintCapture pc;
	String two;
	EXPECT_EQ(two.append_utf8("\xEF\xBB", 2), ERR_INVALID_DATA);
	EXPECT_EQ(chars_of(two), (std::vector<char32_t>{ 0xFFFD, 0xFFFD }));
	EXPECT_EQ(pc.lines.at(0), NOTE + "Missing ef bb UTF-8 continuation byte");

	// Appending keeps what was there.
	String a = "x";
	EXPECT_EQ(a.append_utf8("\xC3\xA9", 2), OK);
	EXPECT_EQ(chars_of(a), (std::vector<char32_t>{ 'x', 0xE9 }));
	// Nothing but a mark appends nothing.
	EXPECT_EQ(a.append_utf8("\xEF\xBB\xBF", 3), OK);
	EXPECT_EQ(a.length(), 2);
}

// ---------------------------------------------------------------- UTF-8 encoding

TEST(StringEncodingUtf8, LengthMap) {
	PrintCapture pc;
	String s;
	const char32_t chars[] = { 'a', 0xE9, 0x20AC, 0x1F600, 0x200000, 0x4000000, 0x80000000 };
	s.append_utf32_unchecked(Span<char32_t>(chars, 7));
	Vector<uint8_t> map;
	const CharString cs = s.utf8(&map);
	EXPECT_EQ(bytes_of(map), (std::vector<uint8_t>{ 1, 2, 3, 4, 5, 6, 3 }));
	EXPECT_EQ(cs.length(), 24);
	// Five- and six-byte forms: lead F8 / FC.
	EXPECT_EQ(uint8_t(cs[10]), 0xF8);
	EXPECT_EQ(uint8_t(cs[15]), 0xFC);
	EXPECT_EQ(std::string(cs.get_data() + 21), "\xEF\xBF\xBD");
	const std::vector<std::string> expected = {
		PLAIN + "Invalid unicode codepoint (200000)",
		PLAIN + "Invalid unicode codepoint (4000000)",
		NOTE + "Invalid unicode codepoint (80000000), cannot represent as UTF-8",
		NOTE + "Non scalar value (80000000)",
	};
	EXPECT_EQ(pc.lines, expected);

	// An empty string leaves the map untouched.
	Vector<uint8_t> untouched;
	untouched.push_back(9);
	EXPECT_EQ(String().utf8(&untouched).length(), 0);
	EXPECT_EQ(untouched.size(), 1);
}

// ---------------------------------------------------------------- UTF-16

TEST(StringEncodingUtf16, UnpairedSurrogatesAreKeptAndReported) {
	struct Case {
		std::vector<char16_t> units;
		std::vector<char32_t> expected;
		std::vector<std::string> messages;
	};
	const Case cases[] = {
		{ { 0xD800, 0x41 }, { 0xD800, 'A' }, { PLAIN + "Unpaired lead surrogate (d800 [trail?] 41)" } },
		{ { 0x41, 0xD800 }, { 'A', 0xD800 }, { PLAIN + "Unpaired lead surrogate (d800 [eol])" } },
		{ { 0xDC00 }, { 0xDC00 }, { PLAIN + "Unpaired trail surrogate (0 [lead?] dc00)" } },
		{ { 0x42, 0xDC01, 0x43 }, { 'B', 0xDC01, 'C' }, { PLAIN + "Unpaired trail surrogate (42 [lead?] dc01)" } },
		{ { 0xD800, 0xD801, 0xDC02 }, { 0xD800, 0x10402 }, { PLAIN + "Unpaired lead surrogate (d800 [trail?] d801)" } },
	};
	for (const Case &c : cases) {
		PrintCapture pc;
		String s;
		EXPECT_EQ(s.append_utf16(c.units.data(), int(c.units.size())), ERR_PARSE_ERROR);
		EXPECT_EQ(chars_of(s), c.expected);
		EXPECT_EQ(pc.lines, c.messages);
	}
}

TEST(StringEncodingUtf16, ByteOrderAndLength) {
	const char16_t pair[] = { 0xD83D, 0xDE00, 0 };
	EXPECT_EQ(chars_of(String::utf16(pair)), (std::vector<char32_t>{ 0x1F600 }));

	// Big-endian units when the flag is false; a mark overrides the flag.
	const char16_t be[] = { 0x4100, 0x3DD8, 0x00DE };
	String s;
	EXPECT_EQ(s.append_utf16(be, 3, false), OK);
	EXPECT_EQ(chars_of(s), (std::vector<char32_t>{ 'A', 0x1F600 }));
	const char16_t marked[] = { 0xFEFF, 0x0041 };
	String m;
	EXPECT_EQ(m.append_utf16(marked, 2, false), OK);
	EXPECT_EQ(u8s(m), "A");

	// A zero unit ends the text inside a given length.
	const char16_t zero[] = { 0x41, 0, 0x42 };
	EXPECT_EQ(u8s(String::utf16(zero, 3)), "A");

	// A lone mark appends nothing; text already held stays.
	const char16_t bom[] = { 0xFEFF };
	String keep = "x";
	EXPECT_EQ(keep.append_utf16(bom, 1), OK);
	EXPECT_EQ(u8s(keep), "x");
	String e;
	EXPECT_EQ(e.append_utf16(bom, 1), OK);
	EXPECT_TRUE(e.is_empty());
}

TEST(StringEncodingUtf16, Encoder) {
	PrintCapture pc;
	String s;
	const char32_t chars[] = { 0x1F600, 0xD800, 0x110000 };
	s.append_utf32_unchecked(Span<char32_t>(chars, 3));
	const Char16String u = s.utf16();
	ASSERT_EQ(u.length(), 4);
	EXPECT_EQ(u[0], 0xD83D);
	EXPECT_EQ(u[1], 0xDE00);
	EXPECT_EQ(u[2], 0xD800);
	EXPECT_EQ(u[3], 0xFFFD);
	const std::vector<std::string> expected = {
		PLAIN + "Unpaired surrogate (d800)",
		NOTE + "Invalid unicode codepoint (110000), cannot represent as UTF-16",
	};
	EXPECT_EQ(pc.lines, expected);
}

// ---------------------------------------------------------------- ASCII

TEST(StringEncodingAscii, AppendAscii) {
	PrintCapture pc;
	String s;
	const char nul[] = { 'a', 0, 'b' };
	EXPECT_EQ(s.append_ascii(Span<char>(nul, 3)), OK); // A NUL is replaced but not an error.
	EXPECT_EQ(chars_of(s), (std::vector<char32_t>{ 'a', 0xFFFD, 'b' }));
	const char high[] = { char(0x80) };
	EXPECT_EQ(s.append_ascii(Span<char>(high, 1)), ERR_INVALID_DATA);
	EXPECT_EQ(s[3], 0xFFFDu);
	const std::vector<std::string> expected = { NOTE + "Unexpected NUL character", NOTE + "Invalid ASCII codepoint (80)" };
	EXPECT_EQ(pc.lines, expected);
	EXPECT_EQ(s.append_ascii(Span<char>()), OK);
}

// ---------------------------------------------------------------- hexadecimal and buffers

TEST(StringEncodingHex, EncodeBuffer) {
	const uint8_t bytes[] = { 0x00, 0x0A, 0xFF, 0x7E };
	EXPECT_EQ(u8s(String::hex_encode_buffer(bytes, 4)), "000aff7e");
	EXPECT_TRUE(String::hex_encode_buffer(bytes, 0).is_empty());
	const uint8_t digest[16] = { 0xD4, 0x1D, 0x8C, 0xD9, 0x8F, 0x00, 0xB2, 0x04, 0xE9, 0x80, 0x09, 0x98, 0xEC, 0xF8, 0x42, 0x7E };
	EXPECT_EQ(u8s(String::md5(digest)), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(StringEncodingHex, Decode) {
	EXPECT_EQ(bytes_of(String("0aFf").hex_decode()), (std::vector<uint8_t>{ 0x0A, 0xFF }));
	EXPECT_TRUE(String().hex_decode().is_empty());

	struct Case {
		const char *text;
		const char *message;
	};
	const Case bad[] = {
		{ "0g", "Invalid hexadecimal character \"g\" at index 1." },
		{ "0011z0", "Invalid hexadecimal character \"z\" at index 4." },
		{ "00 1", "Invalid hexadecimal character \" \" at index 2." },
		{ "abc", "Hexadecimal string of uneven length." },
	};
	for (const Case &c : bad) {
		ErrorCapture ec;
		EXPECT_TRUE(String(c.text).hex_decode().is_empty()) << c.text;
		ASSERT_EQ(ec.count(), 1u) << c.text;
		EXPECT_EQ(ec.last().message, c.message);
	}
	ErrorCapture ec;
	String("abc").hex_decode();
	EXPECT_EQ(ec.last().error, "Condition \"length() % 2 != 0\" is true. Returning: Vector<uint8_t>()");
}

TEST(StringEncodingBuffers, Layouts) {
	const String a = "A";
	EXPECT_EQ(bytes_of(a.to_ascii_buffer()), (std::vector<uint8_t>{ 0x41 }));
	EXPECT_EQ(bytes_of(a.to_utf8_buffer()), (std::vector<uint8_t>{ 0x41 }));
	EXPECT_EQ(bytes_of(a.to_utf16_buffer()), (std::vector<uint8_t>{ 0x41, 0x00 }));
	EXPECT_EQ(bytes_of(a.to_utf32_buffer()), (std::vector<uint8_t>{ 0x41, 0x00, 0x00, 0x00 }));
	EXPECT_EQ(bytes_of(a.to_wchar_buffer()), (std::vector<uint8_t>{ 0x41, 0x00, 0x00, 0x00 }));

	const String wide(U"\u00E9\U0001F600");
	EXPECT_EQ(bytes_of(wide.to_utf8_buffer()), (std::vector<uint8_t>{ 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80 }));
	EXPECT_EQ(bytes_of(wide.to_utf16_buffer()), (std::vector<uint8_t>{ 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE }));
	EXPECT_EQ(bytes_of(wide.to_utf32_buffer()), (std::vector<uint8_t>{ 0xE9, 0x00, 0x00, 0x00, 0x00, 0xF6, 0x01, 0x00 }));

	PrintCapture pc;
	EXPECT_EQ(bytes_of(wide.to_ascii_buffer()), (std::vector<uint8_t>{ 0x20, 0x20 }));

	const String empty;
	EXPECT_TRUE(empty.to_ascii_buffer().is_empty());
	EXPECT_TRUE(empty.to_utf8_buffer().is_empty());
	EXPECT_TRUE(empty.to_utf16_buffer().is_empty());
	EXPECT_TRUE(empty.to_utf32_buffer().is_empty());
	EXPECT_TRUE(empty.to_wchar_buffer().is_empty());
	EXPECT_TRUE(empty.to_multibyte_char_buffer("UTF-8").is_empty());
}

// ---------------------------------------------------------------- hashes and digests

TEST(StringHashes, Djb2Values) {
	struct Case {
		const char32_t *text;
		uint32_t h32;
		uint64_t h64;
	};
	const Case cases[] = {
		{ U"", 5381u, 5381u },
		{ U"a", 177670u, 177670u },
		{ U"abc", 193485963u, 193485963u },
		{ U"hello world", 894552257u, 13876786532495509697ull },
		{ U"\u00E9", 177806u, 177806u },
	};
	for (const Case &c : cases) {
		const String s(c.text);
		EXPECT_EQ(s.hash(), c.h32) << u8s(s);
		EXPECT_EQ(s.hash64(), c.h64) << u8s(s);
		EXPECT_EQ(String::hash(c.text), c.h32);
		EXPECT_EQ(String::hash(c.text, int(s.length())), c.h32);
	}
	EXPECT_EQ(String::hash("abc"), 193485963u);
	EXPECT_EQ(String::hash(L"abc"), 193485963u);
	EXPECT_EQ(String::hash(L"abc", 3), 193485963u);
	EXPECT_EQ(String::hash("\xC3\xA9"), 5866513u);
	// The sized form counts zero bytes; the zero-terminated form stops there.
	EXPECT_EQ(String::hash("a\0b", 3), 193482728u);
	EXPECT_EQ(String::hash("a\0b"), 177670u);
}

TEST(StringHashes, Digests) {
	struct Case {
		const char32_t *text;
		const char *md5;
		const char *sha1;
		const char *sha256;
	};
	const Case cases[] = {
		{ U"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
		{ U"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
		// Digests are of the UTF-8 bytes.
		{ U"\u00E9", "66ddcd97cfdeabb2f6fb8a999b4bc76f", "bf15be717ac1b080b4f1c456692825891ff5073d", "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c" },
	};
	for (const Case &c : cases) {
		const String s(c.text);
		EXPECT_EQ(u8s(s.md5_text()), c.md5);
		EXPECT_EQ(u8s(s.sha1_text()), c.sha1);
		EXPECT_EQ(u8s(s.sha256_text()), c.sha256);
		EXPECT_EQ(bytes_of(s.md5_buffer()), bytes_of(String(c.md5).hex_decode()));
		EXPECT_EQ(bytes_of(s.sha1_buffer()), bytes_of(String(c.sha1).hex_decode()));
		EXPECT_EQ(bytes_of(s.sha256_buffer()), bytes_of(String(c.sha256).hex_decode()));
	}
	EXPECT_EQ(String().md5_buffer().size(), 16);
	EXPECT_EQ(String().sha1_buffer().size(), 20);
	EXPECT_EQ(String().sha256_buffer().size(), 32);
}
