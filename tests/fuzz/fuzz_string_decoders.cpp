// String decoders: UTF-8, UTF-16 (both byte orders), UTF-32, Latin-1 and
// ASCII, and the text unescapers, on the input's bytes.

#include "tests/fuzz/fuzz_common.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const char *chars = reinterpret_cast<const char *>(p_data);
	const String utf8 = String::utf8(chars, int(p_size));
	// What UTF-8 decoding gives encodes and decodes to itself.
	const CharString encoded = utf8.utf8();
	FUZZ_CHECK(String::utf8(encoded.get_data(), encoded.length()) == utf8);

	Vector<char16_t> u16;
	u16.resize(int(p_size / 2));
	if (u16.size()) {
		memcpy(u16.ptrw(), p_data, u16.size() * 2);
	}
	String s16;
	s16.append_utf16(u16.ptr(), u16.size(), true);
	String s16be;
	s16be.append_utf16(u16.ptr(), u16.size(), false);

	Vector<char32_t> u32;
	u32.resize(int(p_size / 4));
	if (u32.size()) {
		memcpy(u32.ptrw(), p_data, u32.size() * 4);
	}
	String s32;
	s32.append_utf32(Span<char32_t>(u32.ptr(), u32.size()));

	String::latin1(Span<char>(chars, p_size));
	String ascii;
	ascii.append_ascii(Span<char>(chars, p_size));

	utf8.c_unescape();
	utf8.xml_unescape();
	utf8.uri_decode();
	utf8.hex_decode();
	utf8.json_escape();
	return 0;
}
