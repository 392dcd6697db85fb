#include "core/string/ustring.h"

#include "core/math/color.h"
#include "core/object/object.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/string_name.h"
#include "core/string/translation_domain.h"
#include "core/string/translation_server.h"
#include "core/string/ucaps.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant.h"

#include <mbedtls/md5.h>
#include <mbedtls/sha1.h>
#include <mbedtls/sha256.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide characters are taken as UTF-32");

/*************************************************************************/
/*  Case tables                                                          */
/*************************************************************************/

static char32_t _find_in_caps(const char32_t (*p_table)[2], int p_count, char32_t p_char) {
	int low = 0;
	int high = p_count - 1;
	while (low <= high) {
		const int middle = (low + high) / 2;
		if (p_char < p_table[middle][0]) {
			high = middle - 1;
		} else if (p_char > p_table[middle][0]) {
			low = middle + 1;
		} else {
			return p_table[middle][1];
		}
	}
	return p_char;
}

char32_t _find_upper(const char32_t p_char) {
	return _find_in_caps(caps_table, CAPS_LEN, p_char);
}

char32_t _find_lower(const char32_t p_char) {
	return _find_in_caps(reverse_caps_table, LTOU_LEN, p_char);
}

char32_t String::char_uppercase(char32_t p_char) {
	return _find_upper(p_char);
}

char32_t String::char_lowercase(char32_t p_char) {
	return _find_lower(p_char);
}

/*************************************************************************/
/*  Appending                                                            */
/*************************************************************************/

void String::print_unicode_error(const String &p_message, bool p_critical) {
	if (p_critical) {
		print_error(vformat(U"Unicode parsing error, some characters were replaced with \uFFFD (U+FFFD): %s", p_message));
	} else {
		print_error(vformat("Unicode parsing error: %s", p_message));
	}
}

void String::append_latin1(const Span<char> &p_cstr) {
	if (p_cstr.is_empty()) {
		return;
	}

	const int prev_length = length();
	resize_uninitialized(prev_length + int64_t(p_cstr.size()) + 1);

	const char *src = p_cstr.ptr();
	const char *end = src + p_cstr.size();
	char32_t *dst = ptrw() + prev_length;

	for (; src < end; ++src, ++dst) {
		if (unlikely(*src == '\0')) {
			print_unicode_error("Unexpected NUL character", true);
			*dst = _replacement_char;
		} else {
			*dst = static_cast<uint8_t>(*src);
		}
	}
	*dst = 0;
}

Error String::append_utf32(const Span<char32_t> &p_cstr) {
	if (p_cstr.is_empty()) {
		return OK;
	}

	const int prev_length = length();
	resize_uninitialized(prev_length + int64_t(p_cstr.size()) + 1);
	const char32_t *src = p_cstr.ptr();
	const char32_t *end = src + p_cstr.size();
	char32_t *dst = ptrw() + prev_length;

	Error error = OK;
	for (; src < end; ++src, ++dst) {
		const char32_t chr = *src;
		if (unlikely(chr == U'\0')) {
			print_unicode_error("Unexpected NUL character", true);
			*dst = _replacement_char;
			error = ERR_PARSE_ERROR;
		} else if (unlikely((chr & 0xfffff800) == 0xd800)) {
			print_unicode_error(vformat("Unpaired surrogate (%x)", (uint32_t)chr), true);
			*dst = _replacement_char;
			error = ERR_PARSE_ERROR;
		} else if (likely(chr < 0x110000)) {
			*dst = chr;
		} else {
			print_unicode_error(vformat("Invalid unicode codepoint (%x)", (uint32_t)chr), true);
			*dst = _replacement_char;
			error = ERR_PARSE_ERROR;
		}
	}
	*dst = 0;
	return error;
}

void String::append_utf32_unchecked(const Span<char32_t> &p_span) {
	const int prev_length = length();
	resize_uninitialized(prev_length + int64_t(p_span.size()) + 1);
	char32_t *dst = ptrw();
	if (p_span.size()) {
		memcpy(dst + prev_length, p_span.ptr(), p_span.size() * sizeof(char32_t));
	}
	dst[prev_length + p_span.size()] = 0;
}

void String::copy_from_unchecked(const char32_t *p_char, int p_length) {
	resize_uninitialized(p_length ? p_length + 1 : 0);
	if (p_length == 0) {
		return;
	}
	char32_t *dst = ptrw();
	memcpy(dst, p_char, p_length * sizeof(char32_t));
	dst[p_length] = 0;
}

Error String::append_ascii(const Span<char> &p_range) {
	if (p_range.is_empty()) {
		return OK;
	}

	const int prev_length = length();
	resize_uninitialized(prev_length + int64_t(p_range.size()) + 1);

	const char *src = p_range.ptr();
	const char *end = src + p_range.size();
	char32_t *dst = ptrw() + prev_length;

	Error decode_error = OK;
	for (; src < end; ++src, ++dst) {
		const uint8_t chr = static_cast<uint8_t>(*src);
		if (unlikely(chr > 127)) {
			print_unicode_error(vformat("Invalid ASCII codepoint (%x)", (uint32_t)chr), true);
			decode_error = ERR_INVALID_DATA;
			*dst = _replacement_char;
		} else if (unlikely(chr == 0)) {
			print_unicode_error("Unexpected NUL character", true);
			*dst = _replacement_char;
		} else {
			*dst = chr;
		}
	}
	*dst = 0;
	return decode_error;
}

Error String::append_utf8(const char *p_utf8, int p_len) {
	if (!p_utf8) {
		return ERR_INVALID_DATA;
	}

	const uint8_t *src = reinterpret_cast<const uint8_t *>(p_utf8);

	// Skip a byte-order mark.
	if (p_len < 0 || p_len > 2) {
		if (src[0] == 0xEF && src[1] == 0xBB && src[2] == 0xBF) {
			src += 3;
			if (p_len > 0) {
				p_len -= 3;
			}
		}
	}
	int64_t len = p_len < 0 ? int64_t(::strlen(reinterpret_cast<const char *>(src))) : int64_t(p_len);
	if (len == 0) {
		return OK;
	}

	const int prev_length = length();
	// Worst case: one character per byte, plus the terminator.
	resize_uninitialized(prev_length + len + 1);
	char32_t *dst = ptrw() + prev_length;
	char32_t *const dst_start = dst;

	Error result = OK;
	const uint8_t *const end = src + len;
	auto byte_at = [&](const uint8_t *p) -> uint32_t { return p < end ? *p : 0; };

	while (src < end && *src) {
		const uint32_t lead = *src;
		if (lead < 0x80) {
			*dst++ = lead;
			src++;
		} else if (lead >= 0xC0 && lead <= 0xDF) {
			if (src + 1 >= end) {
				print_unicode_error(vformat("Missing %x UTF-8 continuation byte", lead), true);
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src++;
				continue;
			}
			const uint32_t b1 = src[1];
			if (b1 < 0x80 || b1 > 0xBF) {
				print_unicode_error(vformat("Byte %x is not a correct continuation byte after %x", b1, lead));
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src++;
				continue;
			}
			const uint32_t value = ((lead & 0x1F) << 6) | (b1 & 0x3F);
			if (value < 0x80) {
				print_unicode_error(vformat("Overlong encoding (%x %x)", lead, b1));
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src++;
				continue;
			}
			*dst++ = value;
			src += 2;
		} else if (lead >= 0xE0 && lead <= 0xF7) {
			const bool four = lead >= 0xF0;
			uint32_t lo = 0x80, hi = 0xBF;
			if (lead == 0xE0) {
				lo = 0xA0;
			} else if (lead == 0xED) {
				hi = 0x9F;
			} else if (lead == 0xF0) {
				lo = 0x90;
			} else if (lead == 0xF4) {
				hi = 0x8F;
			}
			const uint32_t b1 = byte_at(src + 1);
			if (b1 == 0) {
				print_unicode_error(vformat("Missing %x UTF-8 continuation byte", lead), true);
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src++;
				continue;
			}
			if (b1 < lo || b1 > hi) {
				print_unicode_error(vformat("Byte %x is not a correct continuation byte after %x", b1, lead));
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src++;
				continue;
			}
			const uint32_t b2 = byte_at(src + 2);
			if (b2 == 0) {
				print_unicode_error(vformat("Missing %x %x UTF-8 continuation byte", lead, b1), true);
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src++;
				continue;
			}
			if (b2 < 0x80 || b2 > 0xBF) {
				print_unicode_error(vformat("Byte %x is not a correct continuation byte after %x %x", b2, lead, b1));
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src += 2;
				continue;
			}
			if (!four) {
				*dst++ = ((lead & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
				src += 3;
				continue;
			}
			const uint32_t b3 = byte_at(src + 3);
			if (b3 == 0) {
				print_unicode_error(vformat("Missing %x %x %x UTF-8 continuation byte", lead, b1, b2), true);
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src++;
				continue;
			}
			if (b3 < 0x80 || b3 > 0xBF) {
				print_unicode_error(vformat("Byte %x is not a correct continuation byte after %x %x %x", b3, lead, b1, b2));
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src += 3;
				continue;
			}
			const uint32_t value = ((lead & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
			if (value >= 0x110000) {
				print_unicode_error(vformat("Invalid unicode codepoint (%d)", value), true);
				*dst++ = _replacement_char;
				result = ERR_INVALID_DATA;
				src++;
				continue;
			}
			*dst++ = value;
			src += 4;
		} else {
			print_unicode_error(vformat("Invalid UTF-8 leading byte (%x)", lead), true);
			*dst++ = _replacement_char;
			result = ERR_INVALID_DATA;
			src++;
		}
	}

	const int64_t written = dst - dst_start;
	if (prev_length + written == 0) {
		resize_uninitialized(0);
	} else {
		*dst = 0;
		resize_uninitialized(prev_length + written + 1);
	}
	return result;
}

Error String::append_utf16(const char16_t *p_utf16, int p_len, bool p_default_little_endian) {
	if (!p_utf16) {
		return ERR_INVALID_DATA;
	}

	// The flag asks for little-endian units; a byte-order mark decides otherwise.
	bool byteswap = !p_default_little_endian;
	const char16_t *src = p_utf16;
	if (p_len != 0) {
		if (*src == 0xFEFF) {
			byteswap = false;
			src++;
			if (p_len > 0) {
				p_len--;
			}
		} else if (*src == 0xFFFE) {
			byteswap = true;
			src++;
			if (p_len > 0) {
				p_len--;
			}
		}
	}

	// The text ends at the given length or at the first zero unit.
	int64_t len = 0;
	while ((p_len < 0 || len < p_len) && src[len] != 0) {
		len++;
	}

	auto unit_at = [&](int64_t i) -> uint32_t {
		const uint16_t u = static_cast<uint16_t>(src[i]);
		return byteswap ? BSWAP16(u) : u;
	};

	// Counting pass: pairs count once, unpaired surrogates are reported.
	bool damaged = false;
	int64_t count = 0;
	for (int64_t i = 0; i < len; i++, count++) {
		const uint32_t c = unit_at(i);
		if ((c & 0xFFFFFC00) == 0xD800) {
			if (i + 1 >= len) {
				print_unicode_error(vformat("Unpaired lead surrogate (%x [eol])", c));
				damaged = true;
			} else {
				const uint32_t next = unit_at(i + 1);
				if ((next & 0xFFFFFC00) == 0xDC00) {
					i++;
				} else {
					print_unicode_error(vformat("Unpaired lead surrogate (%x [trail?] %x)", c, next));
					damaged = true;
				}
			}
		} else if ((c & 0xFFFFFC00) == 0xDC00) {
			print_unicode_error(vformat("Unpaired trail surrogate (%x [lead?] %x)", i > 0 ? unit_at(i - 1) : 0u, c));
			damaged = true;
		}
	}

	if (count == 0) {
		// Nothing to append; the text already held stays.
		return OK;
	}

	const int prev_length = length();
	resize_uninitialized(prev_length + count + 1);
	char32_t *dst = ptrw() + prev_length;
	for (int64_t i = 0; i < len; i++) {
		const uint32_t c = unit_at(i);
		if ((c & 0xFFFFFC00) == 0xD800 && i + 1 < len) {
			const uint32_t next = unit_at(i + 1);
			if ((next & 0xFFFFFC00) == 0xDC00) {
				*dst++ = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
				i++;
				continue;
			}
		}
		// Unpaired surrogates are kept as they are.
		*dst++ = c;
	}
	*dst = 0;
	return damaged ? ERR_PARSE_ERROR : OK;
}

/*************************************************************************/
/*  Encoders                                                             */
/*************************************************************************/

CharString String::ascii(bool p_allow_extended) const {
	if (!length()) {
		return CharString();
	}

	CharString cs;
	cs.resize_uninitialized(size());
	char *dst = cs.ptrw();
	const char32_t *src = get_data();
	const char32_t max = p_allow_extended ? 0xFF : 0x7F;

	for (int i = 0; i < length(); i++) {
		const char32_t c = src[i];
		if (c <= max) {
			dst[i] = static_cast<char>(c);
		} else {
			print_unicode_error(vformat("Invalid unicode codepoint (%x), cannot represent as ASCII/Latin-1", (uint32_t)c));
			dst[i] = 0x20;
		}
	}
	dst[length()] = 0;
	return cs;
}

CharString String::utf8(Vector<uint8_t> *r_ch_length_map) const {
	const int l = length();
	if (!l) {
		return CharString();
	}

	uint8_t *ch_length = nullptr;
	if (r_ch_length_map) {
		r_ch_length_map->resize(l);
		ch_length = r_ch_length_map->ptrw();
	}

	const char32_t *d = get_data();
	int64_t fl = 0;
	for (int i = 0; i < l; i++) {
		const uint32_t c = d[i];
		int bytes;
		if (c <= 0x7f) {
			bytes = 1;
		} else if (c <= 0x7ff) {
			bytes = 2;
		} else if (c <= 0xffff) {
			bytes = 3;
		} else if (c <= 0x001fffff) {
			bytes = 4;
		} else if (c <= 0x03ffffff) {
			bytes = 5;
			print_unicode_error(vformat("Invalid unicode codepoint (%x)", c));
		} else if (c <= 0x7fffffff) {
			bytes = 6;
			print_unicode_error(vformat("Invalid unicode codepoint (%x)", c));
		} else {
			bytes = 3;
			print_unicode_error(vformat("Invalid unicode codepoint (%x), cannot represent as UTF-8", c), true);
		}
		fl += bytes;
		if (ch_length) {
			ch_length[i] = uint8_t(bytes);
		}
	}

	CharString utf8s;
	if (fl == 0) {
		return utf8s;
	}

	utf8s.resize_uninitialized(fl + 1);
	uint8_t *cdst = reinterpret_cast<uint8_t *>(utf8s.ptrw());

#define APPEND_BYTE(m_c) *(cdst++) = static_cast<uint8_t>(m_c)

	for (int i = 0; i < l; i++) {
		const uint32_t c = d[i];
		if (c <= 0x7f) {
			APPEND_BYTE(c);
		} else if (c <= 0x7ff) {
			APPEND_BYTE(uint32_t(0xc0 | ((c >> 6) & 0x1f)));
			APPEND_BYTE(uint32_t(0x80 | (c & 0x3f)));
		} else if (c <= 0xffff) {
			APPEND_BYTE(uint32_t(0xe0 | ((c >> 12) & 0x0f)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 6) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | (c & 0x3f)));
		} else if (c <= 0x001fffff) {
			APPEND_BYTE(uint32_t(0xf0 | ((c >> 18) & 0x07)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 12) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 6) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | (c & 0x3f)));
		} else if (c <= 0x03ffffff) {
			APPEND_BYTE(uint32_t(0xf8 | ((c >> 24) & 0x03)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 18) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 12) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 6) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | (c & 0x3f)));
		} else if (c <= 0x7fffffff) {
			APPEND_BYTE(uint32_t(0xfc | ((c >> 30) & 0x01)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 24) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 18) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 12) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | ((c >> 6) & 0x3f)));
			APPEND_BYTE(uint32_t(0x80 | (c & 0x3f)));
		} else {
			// Not a scalar value: written as U+FFFD.
			print_unicode_error(vformat("Non scalar value (%x)", c), true);
			APPEND_BYTE(0xef);
			APPEND_BYTE(0xbf);
			APPEND_BYTE(0xbd);
		}
	}
#undef APPEND_BYTE
	utf8s.ptrw()[fl] = 0;
	return utf8s;
}

Char16String String::utf16() const {
	const int l = length();
	if (!l) {
		return Char16String();
	}

	const char32_t *d = get_data();
	int64_t fl = 0;
	for (int i = 0; i < l; i++) {
		const uint32_t c = d[i];
		if (c <= 0xffff) {
			if ((c & 0xfffff800) == 0xd800) {
				print_unicode_error(vformat("Unpaired surrogate (%x)", c));
			}
			fl += 1;
		} else if (c <= 0x10ffff) {
			fl += 2;
		} else {
			print_unicode_error(vformat("Invalid unicode codepoint (%x), cannot represent as UTF-16", c), true);
			fl += 1;
		}
	}

	Char16String utf16s;
	utf16s.resize_uninitialized(fl + 1);
	char16_t *cdst = utf16s.ptrw();
	for (int i = 0; i < l; i++) {
		const uint32_t c = d[i];
		if (c <= 0xffff) {
			*cdst++ = char16_t(c);
		} else if (c <= 0x10ffff) {
			*cdst++ = char16_t(0xd7c0 + (c >> 10));
			*cdst++ = char16_t(0xdc00 | (c & 0x3ff));
		} else {
			*cdst++ = char16_t(0xfffd);
		}
	}
	*cdst = 0;
	return utf16s;
}

/*************************************************************************/
/*  Byte buffers                                                         */
/*************************************************************************/

String String::hex_encode_buffer(const uint8_t *p_buffer, int p_len) {
	static const char hex[] = "0123456789abcdef";
	if (!p_buffer || p_len <= 0) {
		return String();
	}
	String ret;
	ret.resize_uninitialized(int64_t(p_len) * 2 + 1);
	char32_t *dst = ret.ptrw();
	for (int i = 0; i < p_len; i++) {
		*dst++ = hex[p_buffer[i] >> 4];
		*dst++ = hex[p_buffer[i] & 0xF];
	}
	*dst = 0;
	return ret;
}

String String::md5(const uint8_t *p_md5) {
	return hex_encode_buffer(p_md5, 16);
}

// The text of one character of any 32-bit value, for messages.
static String _char_text(char32_t p_char) {
	String text;
	text.append_utf32_unchecked(Span<char32_t>(&p_char, 1));
	return text;
}

Vector<uint8_t> String::hex_decode() const {
	if (is_empty()) {
		return Vector<uint8_t>();
	}
	ERR_FAIL_COND_V_MSG(length() % 2 != 0, Vector<uint8_t>(), "Hexadecimal string of uneven length.");

	const int len = length();
	const char32_t *src = get_data();
	Vector<uint8_t> out;
	out.resize(len / 2);
	uint8_t *dst = out.ptrw();
	for (int i = 0; i < len; i += 2) {
		const int hi = hex_digit_value(src[i]);
		const int lo = hex_digit_value(src[i + 1]);
		if (hi < 0 || lo < 0) {
			const int at = hi < 0 ? i : i + 1;
			ERR_FAIL_V_MSG(Vector<uint8_t>(), "Invalid hexadecimal character \"" + _char_text(src[at]) + "\" at index " + itos(at) + ".");
		}
		dst[i / 2] = uint8_t((hi << 4) | lo);
	}
	return out;
}

Vector<uint8_t> String::to_ascii_buffer() const {
	if (is_empty()) {
		return Vector<uint8_t>();
	}
	const CharString cs = ascii(false);
	Vector<uint8_t> out;
	out.resize(cs.length());
	memcpy(out.ptrw(), cs.ptr(), cs.length());
	return out;
}

Vector<uint8_t> String::to_utf8_buffer() const {
	if (is_empty()) {
		return Vector<uint8_t>();
	}
	const CharString cs = utf8();
	Vector<uint8_t> out;
	if (cs.length() == 0) {
		return out;
	}
	out.resize(cs.length());
	memcpy(out.ptrw(), cs.ptr(), cs.length());
	return out;
}

Vector<uint8_t> String::to_utf16_buffer() const {
	if (is_empty()) {
		return Vector<uint8_t>();
	}
	const Char16String cs = utf16();
	const int units = cs.length();
	Vector<uint8_t> out;
	out.resize(int64_t(units) * 2);
	uint8_t *dst = out.ptrw();
	const char16_t *src = cs.get_data();
	for (int i = 0; i < units; i++) {
		const uint16_t u = uint16_t(src[i]);
		*dst++ = uint8_t(u & 0xFF);
		*dst++ = uint8_t(u >> 8);
	}
	return out;
}

Vector<uint8_t> String::to_utf32_buffer() const {
	const int len = length();
	if (len == 0) {
		return Vector<uint8_t>();
	}
	Vector<uint8_t> out;
	out.resize(int64_t(len) * 4);
	uint8_t *dst = out.ptrw();
	const char32_t *src = get_data();
	for (int i = 0; i < len; i++) {
		const uint32_t c = uint32_t(src[i]);
		*dst++ = uint8_t(c & 0xFF);
		*dst++ = uint8_t((c >> 8) & 0xFF);
		*dst++ = uint8_t((c >> 16) & 0xFF);
		*dst++ = uint8_t(c >> 24);
	}
	return out;
}

Vector<uint8_t> String::to_wchar_buffer() const {
	// Wide characters are 32-bit here.
	return to_utf32_buffer();
}

Vector<uint8_t> String::to_multibyte_char_buffer(const String &p_encoding) const {
	if (is_empty()) {
		return Vector<uint8_t>();
	}
	OS *os = OS::get_singleton();
	if (!os) {
		return Vector<uint8_t>();
	}
	return os->string_to_multibyte(p_encoding, *this);
}

/*************************************************************************/
/*  Construction helpers                                                 */
/*************************************************************************/

String String::chr(char32_t p_char) {
	String string;
	string.append_utf32(Span<char32_t>(&p_char, 1));
	return string;
}

/*************************************************************************/
/*  Comparison and concatenation                                         */
/*************************************************************************/

bool String::operator==(const String &p_str) const {
	const int len = length();
	if (len != p_str.length()) {
		return false;
	}
	if (len == 0) {
		return true;
	}
	if (ptr() == p_str.ptr()) {
		return true;
	}
	return memcmp(ptr(), p_str.ptr(), len * sizeof(char32_t)) == 0;
}

bool String::operator!=(const String &p_str) const {
	return !(*this == p_str);
}

bool String::operator==(const Span<char32_t> &p_str_range) const {
	const int len = int(p_str_range.size());
	if (length() != len) {
		return false;
	}
	if (len == 0) {
		return true;
	}
	return memcmp(ptr(), p_str_range.ptr(), len * sizeof(char32_t)) == 0;
}

bool String::operator==(const char *p_str) const {
	if (!p_str) {
		return is_empty();
	}
	const size_t len = ::strlen(p_str);
	if (size_t(length()) != len) {
		return false;
	}
	const char32_t *l = get_data();
	for (size_t i = 0; i < len; i++) {
		if (l[i] != static_cast<uint8_t>(p_str[i])) {
			return false;
		}
	}
	return true;
}

bool String::operator==(const char32_t *p_str) const {
	if (!p_str) {
		return is_empty();
	}
	const size_t len = strlen(p_str);
	if (size_t(length()) != len) {
		return false;
	}
	return len == 0 || memcmp(get_data(), p_str, len * sizeof(char32_t)) == 0;
}

bool String::operator==(const wchar_t *p_str) const {
	return *this == reinterpret_cast<const char32_t *>(p_str);
}

bool String::operator!=(const char *p_str) const {
	return !(*this == p_str);
}

bool String::operator!=(const wchar_t *p_str) const {
	return !(*this == p_str);
}

bool String::operator!=(const char32_t *p_str) const {
	return !(*this == p_str);
}

bool operator==(const char *p_chr, const String &p_str) {
	return p_str == p_chr;
}

bool operator==(const wchar_t *p_chr, const String &p_str) {
	return p_str == p_chr;
}

bool operator==(const char32_t *p_chr, const String &p_str) {
	return p_str == p_chr;
}

bool operator!=(const char *p_chr, const String &p_str) {
	return !(p_str == p_chr);
}

bool operator!=(const wchar_t *p_chr, const String &p_str) {
	return !(p_str == String(p_chr));
}

bool operator!=(const char32_t *p_chr, const String &p_str) {
	return !(p_str == p_chr);
}

bool String::operator<(const char32_t *p_str) const {
	if (is_empty()) {
		return p_str && p_str[0] != 0;
	}
	if (!p_str) {
		return false;
	}
	return str_compare(get_data(), p_str) < 0;
}

bool String::operator<(const wchar_t *p_str) const {
	return *this < reinterpret_cast<const char32_t *>(p_str);
}

bool String::operator<(const char *p_str) const {
	if (is_empty()) {
		return p_str && p_str[0] != 0;
	}
	if (!p_str) {
		return false;
	}
	return str_compare(get_data(), p_str) < 0;
}

bool String::operator<(const String &p_str) const {
	return operator<(p_str.get_data());
}

bool String::operator<=(const String &p_str) const {
	return !(p_str < *this);
}

bool String::operator>(const String &p_str) const {
	return p_str < *this;
}

bool String::operator>=(const String &p_str) const {
	return !(*this < p_str);
}

String &String::operator+=(const String &p_str) {
	if (is_empty()) {
		*this = p_str;
		return *this;
	}
	if (unlikely(this == &p_str)) {
		// Growing the buffer may move it: keep the appended text alive apart.
		const String text = p_str;
		append_utf32_unchecked(text);
		return *this;
	}
	append_utf32_unchecked(p_str);
	return *this;
}

String &String::operator+=(const char *p_str) {
	append_latin1(p_str);
	return *this;
}

String &String::operator+=(const wchar_t *p_str) {
	*this += String(p_str);
	return *this;
}

String &String::operator+=(const char32_t *p_str) {
	append_utf32(p_str);
	return *this;
}

String &String::operator+=(char32_t p_char) {
	append_utf32(Span<char32_t>(&p_char, 1));
	return *this;
}

String String::operator+(const String &p_str) const {
	if (is_empty()) {
		return p_str;
	}
	// One buffer of the final size, filled from both sides.
	const int left = length();
	const int right = p_str.length();
	String res;
	if (res.resize_uninitialized(int64_t(left) + right + 1) != OK) {
		return res;
	}
	char32_t *dst = res.ptrw();
	memcpy(dst, ptr(), left * sizeof(char32_t));
	if (right) {
		memcpy(dst + left, p_str.ptr(), right * sizeof(char32_t));
	}
	dst[left + right] = 0;
	return res;
}

String String::operator+(char32_t p_char) const {
	String res = *this;
	res += p_char;
	return res;
}

String operator+(const String &p_str, const char *p_chr) {
	String res = p_str;
	res += p_chr;
	return res;
}

String operator+(const String &p_str, const wchar_t *p_chr) {
	String res = p_str;
	res += p_chr;
	return res;
}

String operator+(const String &p_str, const char32_t *p_chr) {
	String res = p_str;
	res += p_chr;
	return res;
}

String operator+(const char *p_chr, const String &p_str) {
	const size_t left = p_chr ? strlen(p_chr) : 0;
	if (left == 0) {
		return p_str;
	}
	// Room for both sides first, so the two appends share one allocation.
	String tmp;
	tmp.reserve(int64_t(left) + p_str.length() + 1);
	tmp.append_latin1(Span<char>(p_chr, left));
	tmp += p_str;
	return tmp;
}

String operator+(const wchar_t *p_chr, const String &p_str) {
	String tmp = p_chr;
	tmp += p_str;
	return tmp;
}

String operator+(char32_t p_chr, const String &p_str) {
	return (String::chr(p_chr) + p_str);
}

/*************************************************************************/
/*  Three-way comparisons                                                */
/*************************************************************************/

template <bool C>
static int _cmp_to(const String &p_left, const String &p_right) {
	if (p_left.is_empty() && p_right.is_empty()) {
		return 0;
	}
	if (p_left.is_empty()) {
		return -1;
	}
	if (p_right.is_empty()) {
		return 1;
	}

	const char32_t *this_str = p_left.get_data();
	const char32_t *that_str = p_right.get_data();

	while (true) {
		if (*that_str == 0 && *this_str == 0) {
			return 0;
		} else if (*this_str == 0) {
			return -1;
		} else if (*that_str == 0) {
			return 1;
		}
		const uint32_t l = C ? uint32_t(*this_str) : uint32_t(_find_upper(*this_str));
		const uint32_t r = C ? uint32_t(*that_str) : uint32_t(_find_upper(*that_str));
		if (l < r) {
			return -1;
		} else if (l > r) {
			return 1;
		}
		this_str++;
		that_str++;
	}
}

int String::casecmp_to(const String &p_str) const {
	return _cmp_to<true>(*this, p_str);
}

int String::nocasecmp_to(const String &p_str) const {
	return _cmp_to<false>(*this, p_str);
}

int8_t natural_cmp_common(const char32_t *&r_a, const char32_t *&r_b) {
	// Leading zeros are not significant.
	while (*r_a == '0') {
		r_a++;
	}
	while (*r_b == '0') {
		r_b++;
	}
	const char32_t *a_start = r_a;
	const char32_t *b_start = r_b;
	while (is_digit(*r_a)) {
		r_a++;
	}
	while (is_digit(*r_b)) {
		r_b++;
	}
	const int64_t a_len = r_a - a_start;
	const int64_t b_len = r_b - b_start;
	if (a_len < b_len) {
		return -1;
	}
	if (a_len > b_len) {
		return 1;
	}
	for (int64_t i = 0; i < a_len; i++) {
		if (a_start[i] < b_start[i]) {
			return -1;
		}
		if (a_start[i] > b_start[i]) {
			return 1;
		}
	}
	return 0;
}

template <bool C>
static int _natural_cmp_base(const char32_t *p_this_str, const char32_t *p_that_str) {
	if (!p_this_str || !p_that_str) {
		return 0;
	}

	// Leading dots sort first.
	while (*p_this_str == '.' || *p_that_str == '.') {
		if (*p_this_str++ != '.') {
			return 1;
		}
		if (*p_that_str++ != '.') {
			return -1;
		}
		if (!*p_that_str && !*p_this_str) {
			return 0;
		}
		if (!*p_that_str) {
			return 1;
		}
		if (!*p_this_str) {
			return -1;
		}
	}

	while (*p_this_str) {
		if (!*p_that_str) {
			return 1;
		}
		if (is_digit(*p_this_str)) {
			if (!is_digit(*p_that_str)) {
				return -1;
			}
			const int8_t ret = natural_cmp_common(p_this_str, p_that_str);
			if (ret) {
				return ret;
			}
		} else if (is_digit(*p_that_str)) {
			return 1;
		} else {
			const uint32_t l = C ? uint32_t(*p_this_str) : uint32_t(_find_upper(*p_this_str));
			const uint32_t r = C ? uint32_t(*p_that_str) : uint32_t(_find_upper(*p_that_str));
			if (l < r) {
				return -1;
			} else if (l > r) {
				return 1;
			}
			p_this_str++;
			p_that_str++;
		}
	}
	if (*p_that_str) {
		return -1;
	}
	return 0;
}

static int naturalcasecmp_to_base(const char32_t *p_this_str, const char32_t *p_that_str) {
	return _natural_cmp_base<true>(p_this_str, p_that_str);
}

static int naturalnocasecmp_to_base(const char32_t *p_this_str, const char32_t *p_that_str) {
	return _natural_cmp_base<false>(p_this_str, p_that_str);
}

int String::naturalcasecmp_to(const String &p_str) const {
	return naturalcasecmp_to_base(get_data(), p_str.get_data());
}

int String::naturalnocasecmp_to(const String &p_str) const {
	return naturalnocasecmp_to_base(get_data(), p_str.get_data());
}

static int file_cmp_common(const char32_t *&r_this_str, const char32_t *&r_that_str) {
	// Shared leading underscores: a dot sorts before "_", "_" before the rest.
	while ((*r_this_str == '_' && *r_that_str) || (*r_this_str && *r_that_str == '_')) {
		if (*r_this_str != '_') {
			return *r_this_str == '.' ? -1 : 1;
		}
		if (*r_that_str != '_') {
			return *r_that_str == '.' ? 1 : -1;
		}
		r_this_str++;
		r_that_str++;
	}
	return 0;
}

int String::filecasecmp_to(const String &p_str) const {
	const char32_t *this_str = get_data();
	const char32_t *that_str = p_str.get_data();
	const int ret = file_cmp_common(this_str, that_str);
	if (ret) {
		return ret;
	}
	return naturalcasecmp_to_base(this_str, that_str);
}

int String::filenocasecmp_to(const String &p_str) const {
	const char32_t *this_str = get_data();
	const char32_t *that_str = p_str.get_data();
	const int ret = file_cmp_common(this_str, that_str);
	if (ret) {
		return ret;
	}
	return naturalnocasecmp_to_base(this_str, that_str);
}

/*************************************************************************/
/*  Hashing                                                              */
/*************************************************************************/

uint32_t String::hash(const char *p_cstr) {
	uint32_t hashv = 5381;
	if (!p_cstr) {
		return hashv;
	}
	uint32_t c = static_cast<uint8_t>(*p_cstr++);
	while (c) {
		hashv = ((hashv << 5) + hashv) + c;
		c = static_cast<uint8_t>(*p_cstr++);
	}
	return hashv;
}

uint32_t String::hash(const char *p_cstr, int p_len) {
	uint32_t hashv = 5381;
	if (!p_cstr) {
		return hashv;
	}
	for (int i = 0; i < p_len; i++) {
		hashv = ((hashv << 5) + hashv) + static_cast<uint8_t>(p_cstr[i]);
	}
	return hashv;
}

uint32_t String::hash(const wchar_t *p_cstr, int p_len) {
	return hash(reinterpret_cast<const char32_t *>(p_cstr), p_len);
}

uint32_t String::hash(const wchar_t *p_cstr) {
	return hash(reinterpret_cast<const char32_t *>(p_cstr));
}

uint32_t String::hash(const char32_t *p_cstr, int p_len) {
	uint32_t hashv = 5381;
	if (!p_cstr) {
		return hashv;
	}
	for (int i = 0; i < p_len; i++) {
		hashv = ((hashv << 5) + hashv) + uint32_t(p_cstr[i]);
	}
	return hashv;
}

uint32_t String::hash(const char32_t *p_cstr) {
	uint32_t hashv = 5381;
	if (!p_cstr) {
		return hashv;
	}
	uint32_t c;
	while ((c = *p_cstr++)) {
		hashv = ((hashv << 5) + hashv) + c;
	}
	return hashv;
}

uint32_t String::hash() const {
	return hash(get_data());
}

uint64_t String::hash64() const {
	uint64_t hashv = 5381;
	for (const char32_t *c = get_data(); *c; c++) {
		hashv = ((hashv << 5) + hashv) + uint64_t(*c);
	}
	return hashv;
}

/*************************************************************************/
/*  Digests                                                              */
/*************************************************************************/

namespace {

enum class DigestKind {
	MD5,
	SHA1,
	SHA256,
};

constexpr int digest_size(DigestKind p_kind) {
	return p_kind == DigestKind::MD5 ? 16 : (p_kind == DigestKind::SHA1 ? 20 : 32);
}

// Digest of the string's UTF-8 bytes into a buffer of the digest's size.
void utf8_digest(const String &p_string, DigestKind p_kind, uint8_t *r_out) {
	const CharString cs = p_string.utf8();
	const unsigned char *data = reinterpret_cast<const unsigned char *>(cs.get_data());
	const size_t len = size_t(cs.length());
	switch (p_kind) {
		case DigestKind::MD5:
			mbedtls_md5_ret(data, len, r_out);
			break;
		case DigestKind::SHA1:
			mbedtls_sha1_ret(data, len, r_out);
			break;
		case DigestKind::SHA256:
			mbedtls_sha256_ret(data, len, r_out, 0);
			break;
	}
}

Vector<uint8_t> utf8_digest_buffer(const String &p_string, DigestKind p_kind) {
	Vector<uint8_t> out;
	out.resize(digest_size(p_kind));
	utf8_digest(p_string, p_kind, out.ptrw());
	return out;
}

String utf8_digest_text(const String &p_string, DigestKind p_kind) {
	uint8_t out[32];
	utf8_digest(p_string, p_kind, out);
	return String::hex_encode_buffer(out, digest_size(p_kind));
}

} // namespace

String String::md5_text() const {
	return utf8_digest_text(*this, DigestKind::MD5);
}

String String::sha1_text() const {
	return utf8_digest_text(*this, DigestKind::SHA1);
}

String String::sha256_text() const {
	return utf8_digest_text(*this, DigestKind::SHA256);
}

Vector<uint8_t> String::md5_buffer() const {
	return utf8_digest_buffer(*this, DigestKind::MD5);
}

Vector<uint8_t> String::sha1_buffer() const {
	return utf8_digest_buffer(*this, DigestKind::SHA1);
}

Vector<uint8_t> String::sha256_buffer() const {
	return utf8_digest_buffer(*this, DigestKind::SHA256);
}

/*************************************************************************/
/*  Searching                                                            */
/*************************************************************************/

// Shared body of `find` and `rfind` for needles of any character width.
template <bool FORWARD, bool NOCASE, typename C>
static int _find_common(const String &p_this, const C *p_str, int p_len, int p_from) {
	const int len = p_this.length();
	if (p_from < 0) {
		p_from = len - p_len + p_from + 1;
	}
	if (p_from < 0 || p_from > len - p_len || p_len == 0) {
		return -1;
	}

	const char32_t *src = p_this.get_data();
	auto conv = [](char32_t c) -> char32_t { return NOCASE ? _find_lower(c) : c; };

	if (p_len == 1 && !NOCASE) {
		const char32_t needle = char32_t(static_cast<std::make_unsigned_t<C>>(p_str[0]));
		if (FORWARD) {
			return int(p_this.span().find(needle, p_from));
		}
		return int(p_this.span().rfind(needle, p_from));
	}

	const int last = len - p_len;
	for (int i = p_from; FORWARD ? i <= last : i >= 0; FORWARD ? i++ : i--) {
		bool found = true;
		for (int j = 0; j < p_len; j++) {
			const char32_t n = char32_t(static_cast<std::make_unsigned_t<C>>(p_str[j]));
			if (conv(src[i + j]) != conv(n)) {
				found = false;
				break;
			}
		}
		if (found) {
			return i;
		}
	}
	return -1;
}

int String::find(const String &p_str, int p_from) const {
	return _find_common<true, false>(*this, p_str.get_data(), p_str.length(), p_from);
}

int String::find(const char *p_str, int p_from) const {
	if (!p_str) {
		return -1;
	}
	return _find_common<true, false>(*this, p_str, int(::strlen(p_str)), p_from);
}

int String::rfind(const String &p_str, int p_from) const {
	return _find_common<false, false>(*this, p_str.get_data(), p_str.length(), p_from);
}

int String::rfind(const char *p_str, int p_from) const {
	if (!p_str) {
		return -1;
	}
	return _find_common<false, false>(*this, p_str, int(::strlen(p_str)), p_from);
}

int String::findn(const String &p_str, int p_from) const {
	return _find_common<true, true>(*this, p_str.get_data(), p_str.length(), p_from);
}

int String::findn(const char *p_str, int p_from) const {
	if (!p_str) {
		return -1;
	}
	return _find_common<true, true>(*this, p_str, int(::strlen(p_str)), p_from);
}

int String::rfindn(const String &p_str, int p_from) const {
	return _find_common<false, true>(*this, p_str.get_data(), p_str.length(), p_from);
}

int String::rfindn(const char *p_str, int p_from) const {
	if (!p_str) {
		return -1;
	}
	return _find_common<false, true>(*this, p_str, int(::strlen(p_str)), p_from);
}

int String::find_char(char32_t p_char, int p_from) const {
	const int len = length();
	if (p_from < 0) {
		p_from += len;
	}
	if (p_from < 0 || p_from >= len) {
		return -1;
	}
	return int(span().find(p_char, p_from));
}

int String::rfind_char(char32_t p_char, int p_from) const {
	const int len = length();
	if (p_from < 0) {
		p_from += len;
	}
	if (p_from < 0 || p_from >= len) {
		return -1;
	}
	return int(span().rfind(p_char, p_from));
}

int String::findmk(const Vector<String> &p_keys, int p_from, int *r_key) const {
	if (p_from < 0) {
		return -1;
	}
	if (p_keys.is_empty()) {
		return -1;
	}

	const int key_count = p_keys.size();
	const int len = length();
	if (len == 0) {
		return -1;
	}

	const String *keys = p_keys.ptr();
	const char32_t *src = get_data();

	for (int i = p_from; i < len; i++) {
		for (int k = 0; k < key_count; k++) {
			const int l = keys[k].length();
			if (i + l > len) {
				continue;
			}
			const char32_t *cmp = keys[k].get_data();
			bool found = true;
			for (int j = 0; j < l; j++) {
				if (src[i + j] != cmp[j]) {
					found = false;
					break;
				}
			}
			if (found) {
				if (r_key) {
					*r_key = k;
				}
				return i;
			}
		}
	}
	return -1;
}

bool String::begins_with(const String &p_string) const {
	const int l = p_string.length();
	if (l > length()) {
		return false;
	}
	if (l == 0) {
		return true;
	}
	return memcmp(get_data(), p_string.get_data(), l * sizeof(char32_t)) == 0;
}

bool String::begins_with(const char *p_string) const {
	if (!p_string) {
		return false;
	}
	const int l = length();
	if (l == 0) {
		return *p_string == 0;
	}
	const char32_t *str = get_data();
	int i = 0;
	while (*p_string && i < l) {
		if (char32_t(static_cast<uint8_t>(*p_string)) != str[i]) {
			return false;
		}
		i++;
		p_string++;
	}
	return *p_string == 0;
}

bool String::ends_with(const String &p_string) const {
	const int l = p_string.length();
	if (l > length()) {
		return false;
	}
	if (l == 0) {
		return true;
	}
	return memcmp(get_data() + length() - l, p_string.get_data(), l * sizeof(char32_t)) == 0;
}

bool String::ends_with(const char *p_string) const {
	if (!p_string) {
		return false;
	}
	const int l = int(::strlen(p_string));
	if (l > length()) {
		return false;
	}
	const char32_t *str = get_data() + length() - l;
	for (int i = 0; i < l; i++) {
		if (str[i] != char32_t(static_cast<uint8_t>(p_string[i]))) {
			return false;
		}
	}
	return true;
}

bool String::is_lowercase() const {
	for (const char32_t *str = get_data(); *str; str++) {
		if (is_unicode_upper_case(*str)) {
			return false;
		}
	}
	return true;
}

bool String::is_enclosed_in(const String &p_string) const {
	return begins_with(p_string) && ends_with(p_string);
}

bool String::is_quoted() const {
	return is_enclosed_in("\"") || is_enclosed_in("'");
}

template <bool NOCASE>
static bool _is_subsequence(const String &p_this, const String &p_other) {
	const int len = p_this.length();
	if (len == 0) {
		return true;
	}
	if (len > p_other.length()) {
		return false;
	}
	const char32_t *src = p_this.get_data();
	const char32_t *tgt = p_other.get_data();
	for (; *tgt; tgt++) {
		const bool same = NOCASE ? _find_lower(*src) == _find_lower(*tgt) : *src == *tgt;
		if (same) {
			src++;
			if (!*src) {
				return true;
			}
		}
	}
	return false;
}

bool String::is_subsequence_of(const String &p_string) const {
	return _is_subsequence<false>(*this, p_string);
}

bool String::is_subsequence_ofn(const String &p_string) const {
	return _is_subsequence<true>(*this, p_string);
}

// Non-overlapping matches of a needle in the slice from..to of a text.
template <bool NOCASE, typename C>
static int _count_common(const String &p_this, const C *p_str, int p_len, int p_from, int p_to) {
	const int len = p_this.length();
	if (p_len == 0 || len < p_len || p_from < 0 || p_to < 0) {
		return 0;
	}
	int end = len;
	if (p_to != 0) {
		if (p_from >= p_to) {
			return 0;
		}
		end = MIN(p_to, len);
	}

	const char32_t *src = p_this.get_data();
	int found = 0;
	int pos = p_from;
	while (pos <= end - p_len) {
		bool same = true;
		for (int j = 0; j < p_len; j++) {
			const char32_t n = char32_t(static_cast<std::make_unsigned_t<C>>(p_str[j]));
			if (NOCASE ? _find_lower(src[pos + j]) != _find_lower(n) : src[pos + j] != n) {
				same = false;
				break;
			}
		}
		if (same) {
			found++;
			pos += p_len;
		} else {
			pos++;
		}
	}
	return found;
}

int String::count(const String &p_string, int p_from, int p_to) const {
	return _count_common<false>(*this, p_string.get_data(), p_string.length(), p_from, p_to);
}

int String::count(const char *p_string, int p_from, int p_to) const {
	if (!p_string) {
		return 0;
	}
	return _count_common<false>(*this, p_string, int(::strlen(p_string)), p_from, p_to);
}

int String::countn(const String &p_string, int p_from, int p_to) const {
	return _count_common<true>(*this, p_string.get_data(), p_string.length(), p_from, p_to);
}

int String::countn(const char *p_string, int p_from, int p_to) const {
	if (!p_string) {
		return 0;
	}
	return _count_common<true>(*this, p_string, int(::strlen(p_string)), p_from, p_to);
}

Vector<String> String::bigrams() const {
	const int n_pairs = length() - 1;
	Vector<String> b;
	if (n_pairs <= 0) {
		return b;
	}
	b.resize(n_pairs);
	String *w = b.ptrw();
	const char32_t *src = get_data();
	for (int i = 0; i < n_pairs; i++) {
		w[i].copy_from_unchecked(src + i, 2);
	}
	return b;
}

float String::similarity(const String &p_string) const {
	if (operator==(p_string)) {
		return 1.0f;
	}
	if (length() < 2 || p_string.length() < 2) {
		return 0.0f;
	}

	const int src_size = length() - 1;
	const int tgt_size = p_string.length() - 1;
	const char32_t *src = get_data();
	const char32_t *tgt = p_string.get_data();

	int inter = 0;
	for (int i = 0; i < src_size; i++) {
		for (int j = 0; j < tgt_size; j++) {
			if (src[i] == tgt[j] && src[i + 1] == tgt[j + 1]) {
				inter++;
				break;
			}
		}
	}
	return (2.0f * float(inter)) / float(src_size + tgt_size);
}

// Glob matching in linear passes: on a mismatch only the last "*" is
// widened by one character, which is enough since "*" takes any run.
template <bool NOCASE>
static bool _wildcard_match(const char32_t *p_text, const char32_t *p_pattern) {
	const char32_t *star = nullptr;
	const char32_t *star_text = nullptr;
	while (*p_text) {
		if (*p_pattern == '*') {
			star = p_pattern++;
			star_text = p_text;
			continue;
		}
		if (*p_pattern) {
			const bool one = *p_pattern == '?'
					? *p_text != '.'
					: (NOCASE ? _find_upper(*p_pattern) == _find_upper(*p_text) : *p_pattern == *p_text);
			if (one) {
				p_pattern++;
				p_text++;
				continue;
			}
		}
		if (!star) {
			return false;
		}
		p_pattern = star + 1;
		p_text = ++star_text;
	}
	while (*p_pattern == '*') {
		p_pattern++;
	}
	return *p_pattern == 0;
}

bool String::match(const String &p_wildcard) const {
	if (p_wildcard.is_empty() || is_empty()) {
		return false;
	}
	return _wildcard_match<false>(get_data(), p_wildcard.get_data());
}

bool String::matchn(const String &p_wildcard) const {
	if (p_wildcard.is_empty() || is_empty()) {
		return false;
	}
	return _wildcard_match<true>(get_data(), p_wildcard.get_data());
}

bool String::is_valid_ascii_identifier() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *str = get_data();
	if (is_digit(str[0])) {
		return false;
	}
	for (int i = 0; i < len; i++) {
		if (!is_ascii_identifier_char(str[i])) {
			return false;
		}
	}
	return true;
}

bool String::is_valid_unicode_identifier() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *str = get_data();
	if (!is_unicode_identifier_start(str[0])) {
		return false;
	}
	for (int i = 1; i < len; i++) {
		if (!is_unicode_identifier_continue(str[i])) {
			return false;
		}
	}
	return true;
}

String String::validate_ascii_identifier() const {
	if (is_empty()) {
		return "_";
	}
	const int len = length();
	const char32_t *src = get_data();
	const int shift = is_digit(src[0]) ? 1 : 0;
	String result;
	result.resize_uninitialized(len + shift + 1);
	char32_t *dst = result.ptrw();
	if (shift) {
		dst[0] = '_';
	}
	for (int i = 0; i < len; i++) {
		dst[i + shift] = is_ascii_identifier_char(src[i]) ? src[i] : U'_';
	}
	dst[len + shift] = 0;
	return result;
}

String String::validate_unicode_identifier() const {
	if (is_empty()) {
		return "_";
	}
	const int len = length();
	const char32_t *src = get_data();
	const int shift = is_unicode_identifier_start(src[0]) ? 0 : 1;
	String result;
	result.resize_uninitialized(len + shift + 1);
	char32_t *dst = result.ptrw();
	if (shift) {
		dst[0] = '_';
	}
	for (int i = 0; i < len; i++) {
		dst[i + shift] = is_unicode_identifier_continue(src[i]) ? src[i] : U'_';
	}
	dst[len + shift] = 0;
	return result;
}

bool String::is_valid_string() const {
	for (const char32_t *c = get_data(); *c; c++) {
		if (!(*c < 0xD800 || (*c >= 0xE000 && *c <= 0x10FFFF))) {
			return false;
		}
	}
	return true;
}

static const char32_t _invalid_filename_characters[] = U":/\\?*\"|%<>";
static const char32_t _invalid_node_name_characters[] = U".:@/\"%";

bool String::is_valid_filename() const {
	const String stripped = strip_edges(true, true);
	if (*this != stripped || stripped.is_empty()) {
		return false;
	}
	for (const char32_t *c = _invalid_filename_characters; *c; c++) {
		if (contains_char(*c)) {
			return false;
		}
	}
	return true;
}

String String::validate_filename() const {
	return strip_edges(true, true).replace_chars(String(_invalid_filename_characters), '_');
}

String String::get_invalid_node_name_characters(bool p_allow_internal) {
	String r;
	for (const char32_t *c = _invalid_node_name_characters; *c; c++) {
		if (p_allow_internal && *c == '@') {
			continue;
		}
		if (!r.is_empty()) {
			r += " ";
		}
		r += *c;
	}
	return r;
}

String String::validate_node_name() const {
	return replace_chars(String(_invalid_node_name_characters), '_');
}

bool String::is_valid_html_color() const {
	return Color::html_is_valid(*this);
}

/*************************************************************************/
/*  Escaping                                                             */
/*************************************************************************/

String String::c_escape() const {
	String escaped = *this;
	escaped = escaped.replace("\\", "\\\\");
	escaped = escaped.replace("\a", "\\a");
	escaped = escaped.replace("\b", "\\b");
	escaped = escaped.replace("\f", "\\f");
	escaped = escaped.replace("\n", "\\n");
	escaped = escaped.replace("\r", "\\r");
	escaped = escaped.replace("\t", "\\t");
	escaped = escaped.replace("\v", "\\v");
	escaped = escaped.replace("\'", "\\'");
	escaped = escaped.replace("\"", "\\\"");
	return escaped;
}

String String::c_escape_multiline() const {
	String escaped = *this;
	escaped = escaped.replace("\\", "\\\\");
	escaped = escaped.replace("\"", "\\\"");
	return escaped;
}

String String::c_unescape() const {
	// One pass from left to right, so an escaped backslash is never read
	// again as the start of another escape.
	const int len = length();
	const char32_t *src = get_data();
	int escapes = 0;
	auto resolved = [](char32_t c) -> char32_t {
		switch (c) {
			case 'a':
				return '\a';
			case 'b':
				return '\b';
			case 'f':
				return '\f';
			case 'n':
				return '\n';
			case 'r':
				return '\r';
			case 't':
				return '\t';
			case 'v':
				return '\v';
			case '\'':
				return '\'';
			case '"':
				return '"';
			case '\\':
				return '\\';
			default:
				return 0;
		}
	};
	for (int i = 0; i + 1 < len; i++) {
		if (src[i] == '\\' && resolved(src[i + 1])) {
			escapes++;
			i++;
		}
	}
	if (escapes == 0) {
		return *this;
	}

	String new_string;
	new_string.resize_uninitialized(len - escapes + 1);
	char32_t *dst = new_string.ptrw();
	for (int i = 0; i < len; i++) {
		if (src[i] == '\\' && i + 1 < len && resolved(src[i + 1])) {
			*dst++ = resolved(src[i + 1]);
			i++;
		} else {
			*dst++ = src[i];
		}
	}
	*dst = 0;
	return new_string;
}

String String::json_escape() const {
	String escaped = *this;
	escaped = escaped.replace("\\", "\\\\");
	escaped = escaped.replace("\b", "\\b");
	escaped = escaped.replace("\f", "\\f");
	escaped = escaped.replace("\n", "\\n");
	escaped = escaped.replace("\r", "\\r");
	escaped = escaped.replace("\t", "\\t");
	escaped = escaped.replace("\v", "\\v");
	escaped = escaped.replace("\"", "\\\"");
	return escaped;
}

String String::xml_escape(bool p_escape_quotes) const {
	String str = *this;
	str = str.replace("&", "&amp;");
	str = str.replace("<", "&lt;");
	str = str.replace(">", "&gt;");
	if (p_escape_quotes) {
		str = str.replace("'", "&apos;");
		str = str.replace("\"", "&quot;");
	}
	return str;
}

// Resolves XML entities; with no destination it only counts the output.
static int _xml_unescape(const char32_t *p_src, int p_src_len, char32_t *p_dst) {
	int len = 0;
	while (p_src_len) {
		if (*p_src == '&') {
			int eat = 0;
			char32_t value = 0;
			if (p_src_len >= 4 && p_src[1] == '#') {
				bool rejected = false;
				if (p_src[2] == 'x') {
					for (int i = 3; i < p_src_len; i++) {
						const char32_t ct = p_src[i];
						if (ct == ';') {
							eat = i + 1;
							break;
						}
						const int digit = hex_digit_value(ct);
						if (digit < 0) {
							break;
						}
						if (value > 0xFFFFFFF) {
							rejected = true;
							break;
						}
						value = (value << 4) | char32_t(digit);
					}
				} else {
					for (int i = 2; i < p_src_len; i++) {
						const char32_t ct = p_src[i];
						if (ct == ';') {
							eat = i + 1;
							break;
						}
						if (!is_digit(ct)) {
							break;
						}
					}
					if (eat) {
						const int64_t number = String::to_int(p_src + 2, eat - 3, true);
						if (number >= 1 && number <= 0xFFFFFFFF) {
							value = char32_t(number);
						} else {
							rejected = true;
						}
					}
				}
				if (eat && !rejected && value != 0) {
					if (p_dst) {
						*p_dst++ = value;
					}
					len++;
					p_src += eat;
					p_src_len -= eat;
					continue;
				}
				eat = 0;
			} else if (p_src_len >= 4 && p_src[1] == 'g' && p_src[2] == 't' && p_src[3] == ';') {
				value = '>';
				eat = 4;
			} else if (p_src_len >= 4 && p_src[1] == 'l' && p_src[2] == 't' && p_src[3] == ';') {
				value = '<';
				eat = 4;
			} else if (p_src_len >= 5 && p_src[1] == 'a' && p_src[2] == 'm' && p_src[3] == 'p' && p_src[4] == ';') {
				value = '&';
				eat = 5;
			} else if (p_src_len >= 6 && p_src[1] == 'q' && p_src[2] == 'u' && p_src[3] == 'o' && p_src[4] == 't' && p_src[5] == ';') {
				value = '"';
				eat = 6;
			} else if (p_src_len >= 6 && p_src[1] == 'a' && p_src[2] == 'p' && p_src[3] == 'o' && p_src[4] == 's' && p_src[5] == ';') {
				value = '\'';
				eat = 6;
			}
			if (eat) {
				if (p_dst) {
					*p_dst++ = value;
				}
				len++;
				p_src += eat;
				p_src_len -= eat;
				continue;
			}
		}
		// Any other character, an unresolved "&" included, is copied.
		if (p_dst) {
			*p_dst++ = *p_src;
		}
		len++;
		p_src++;
		p_src_len--;
	}
	return len;
}

String String::xml_unescape() const {
	const int len = _xml_unescape(get_data(), length(), nullptr);
	if (len == 0) {
		return String();
	}
	String str;
	str.resize_uninitialized(len + 1);
	char32_t *dst = str.ptrw();
	_xml_unescape(get_data(), length(), dst);
	dst[len] = 0;
	return str;
}

String String::uri_encode() const {
	static const char hex[] = "0123456789ABCDEF";
	const CharString temp = utf8();
	const int len = temp.length();
	const uint8_t *src = reinterpret_cast<const uint8_t *>(temp.get_data());
	auto kept = [](uint8_t c) { return c == '.' || c == '-' || c == '~' || is_ascii_identifier_char(c); };

	int64_t out_len = 0;
	for (int i = 0; i < len; i++) {
		out_len += kept(src[i]) ? 1 : 3;
	}
	if (out_len == 0) {
		return String();
	}
	String res;
	res.resize_uninitialized(out_len + 1);
	char32_t *dst = res.ptrw();
	for (int i = 0; i < len; i++) {
		const uint8_t c = src[i];
		if (kept(c)) {
			*dst++ = c;
		} else {
			*dst++ = '%';
			*dst++ = hex[c >> 4];
			*dst++ = hex[c & 0xF];
		}
	}
	*dst = 0;
	return res;
}

static String _uri_decode(const String &p_this, bool p_plus_is_blank) {
	const CharString src = p_this.utf8();
	const int len = src.length();
	const char *s = src.get_data();
	auto qualifies = [](char c) { return is_digit(c) || is_ascii_upper_case(c); };

	LocalVector<uint8_t> res;
	res.reserve(len);
	for (int i = 0; i < len; i++) {
		const char c = s[i];
		if (c == '%' && i + 2 < len && qualifies(s[i + 1]) && qualifies(s[i + 2])) {
			// Base 16 up to the first other character.
			int value = 0;
			for (int j = 1; j <= 2; j++) {
				const int digit = hex_digit_value(char32_t(uint8_t(s[i + j])));
				if (digit < 0) {
					break;
				}
				value = value * 16 + digit;
			}
			res.push_back(uint8_t(value & 0xFF));
			i += 2;
		} else if (p_plus_is_blank && c == '+') {
			res.push_back(' ');
		} else {
			res.push_back(uint8_t(c));
		}
	}
	return String::utf8(reinterpret_cast<const char *>(res.ptr()), int(res.size()));
}

String String::uri_decode() const {
	return _uri_decode(*this, true);
}

String String::uri_file_decode() const {
	return _uri_decode(*this, false);
}

String String::property_name_encode() const {
	for (const char32_t *c = get_data(); *c; c++) {
		if (*c < 0x21 || *c > 0x7E || *c == '=' || *c == '"' || *c == ';' || *c == '[' || *c == ']') {
			return "\"" + c_escape_multiline() + "\"";
		}
	}
	return *this;
}

/*************************************************************************/
/*  Pieces                                                               */
/*************************************************************************/

String String::substr(int p_from, int p_chars) const {
	const int len = length();
	if (p_chars == -1) {
		p_chars = len - p_from;
	}
	if (is_empty() || p_from < 0 || p_from >= len || p_chars <= 0) {
		return String();
	}
	if ((p_from + p_chars) > len) {
		p_chars = len - p_from;
	}
	if (p_from == 0 && p_chars >= len) {
		return String(*this);
	}
	String s;
	s.copy_from_unchecked(&get_data()[p_from], p_chars);
	return s;
}

String String::left(int p_len) const {
	if (p_len < 0) {
		p_len = length() + p_len;
	}
	if (p_len <= 0) {
		return String();
	}
	if (p_len >= length()) {
		return *this;
	}
	String s;
	s.copy_from_unchecked(get_data(), p_len);
	return s;
}

String String::right(int p_len) const {
	if (p_len < 0) {
		p_len = length() + p_len;
	}
	if (p_len <= 0) {
		return String();
	}
	if (p_len >= length()) {
		return *this;
	}
	String s;
	s.copy_from_unchecked(get_data() + length() - p_len, p_len);
	return s;
}

String String::get_slice(const String &p_splitter, int p_slice) const {
	if (is_empty() || p_splitter.is_empty() || p_slice < 0) {
		return String();
	}

	int pos = 0;
	int prev_pos = 0;
	if (find(p_splitter) == -1) {
		return *this;
	}

	int i = 0;
	while (true) {
		pos = find(p_splitter, pos);
		if (pos == -1) {
			pos = length();
		}
		const int from = prev_pos;
		if (p_slice == i) {
			return substr(from, pos - from);
		}
		if (pos == length()) {
			return String();
		}
		pos += p_splitter.length();
		prev_pos = pos;
		i++;
	}
}

String String::get_slice(const char *p_splitter, int p_slice) const {
	if (!p_splitter) {
		return String();
	}
	return get_slice(String(p_splitter), p_slice);
}

String String::get_slicec(char32_t p_splitter, int p_slice) const {
	if (is_empty() || p_slice < 0) {
		return String();
	}

	const char32_t *c = ptr();
	int i = 0;
	int prev = 0;
	int count = 0;
	while (true) {
		if (c[i] == 0 || c[i] == p_splitter) {
			if (p_slice == count) {
				return substr(prev, i - prev);
			} else if (c[i] == 0) {
				return String();
			} else {
				count++;
				prev = i + 1;
			}
		}
		i++;
	}
}

int String::get_slice_count(const String &p_splitter) const {
	if (is_empty() || p_splitter.is_empty()) {
		return 0;
	}

	int pos = 0;
	int slices = 1;
	while ((pos = find(p_splitter, pos)) >= 0) {
		slices++;
		pos += p_splitter.length();
	}
	return slices;
}

int String::get_slice_count(const char *p_splitter) const {
	if (!p_splitter) {
		return 0;
	}
	return get_slice_count(String(p_splitter));
}

String String::strip_edges(bool p_left, bool p_right) const {
	const int len = length();
	int beg = 0, end = len;

	if (p_left) {
		for (int i = 0; i < len; i++) {
			if (operator[](i) <= 32) {
				beg++;
			} else {
				break;
			}
		}
	}

	if (p_right) {
		for (int i = len - 1; i >= 0; i--) {
			if (operator[](i) <= 32) {
				end--;
			} else {
				break;
			}
		}
	}

	if (beg == 0 && end == len) {
		return *this;
	}
	return substr(beg, end - beg);
}

String String::lstrip(const String &p_chars) const {
	const int len = length();
	int beg;
	for (beg = 0; beg < len; beg++) {
		if (p_chars.find_char(get(beg)) == -1) {
			break;
		}
	}
	if (beg == 0) {
		return *this;
	}
	return substr(beg, len - beg);
}

String String::rstrip(const String &p_chars) const {
	const int len = length();
	int end;
	for (end = len - 1; end >= 0; end--) {
		if (p_chars.find_char(get(end)) == -1) {
			break;
		}
	}
	if (end == len - 1) {
		return *this;
	}
	return substr(0, end + 1);
}

String String::trim_prefix(const String &p_prefix) const {
	if (p_prefix.is_empty() || !begins_with(p_prefix)) {
		return *this;
	}
	return substr(p_prefix.length());
}

String String::trim_prefix(const char *p_prefix) const {
	if (!p_prefix || !*p_prefix || !begins_with(p_prefix)) {
		return *this;
	}
	return substr(int(::strlen(p_prefix)));
}

String String::trim_suffix(const String &p_suffix) const {
	if (p_suffix.is_empty() || !ends_with(p_suffix)) {
		return *this;
	}
	return substr(0, length() - p_suffix.length());
}

String String::trim_suffix(const char *p_suffix) const {
	if (!p_suffix || !*p_suffix || !ends_with(p_suffix)) {
		return *this;
	}
	return substr(0, length() - int(::strlen(p_suffix)));
}

String String::replace_char(char32_t p_key, char32_t p_with) const {
	ERR_FAIL_COND_V_MSG(p_with == 0, *this, "`with` must not be the NUL character.");

	if (p_key == 0) {
		return *this;
	}

	const int len = length();
	if (len == 0) {
		return *this;
	}

	const int index = find_char(p_key);
	if (index == -1) {
		return *this;
	}

	String new_string;
	new_string.resize_uninitialized(size());
	char32_t *new_ptr = new_string.ptrw();
	const char32_t *old_ptr = ptr();

	memcpy(new_ptr, old_ptr, index * sizeof(char32_t));
	for (int i = index; i < len; i++) {
		new_ptr[i] = old_ptr[i] == p_key ? p_with : old_ptr[i];
	}
	new_ptr[len] = 0;
	return new_string;
}

// Every non-overlapping occurrence of the key replaced; all matches are
// found first so the result is allocated once.
template <bool NOCASE>
static String _replace_common(const String &p_this, const String &p_key, const String &p_with) {
	const int64_t key_length = p_key.length();
	if (key_length == 0 || p_this.is_empty()) {
		return p_this;
	}

	LocalVector<int> found;
	int64_t result = NOCASE ? p_this.findn(p_key, 0) : p_this.find(p_key, 0);
	while (result >= 0) {
		ERR_FAIL_COND_V_MSG((result + key_length) > 2147483647, p_this, "Key length too long");
		found.push_back(int(result));
		const int from = int(result + key_length);
		result = NOCASE ? p_this.findn(p_key, from) : p_this.find(p_key, from);
	}
	if (found.is_empty()) {
		return p_this;
	}

	const int64_t with_length = p_with.length();
	const int64_t new_length = p_this.length() + int64_t(found.size()) * (with_length - key_length);
	if (new_length <= 0) {
		return String();
	}
	ERR_FAIL_COND_V_MSG(new_length >= 2147483647, p_this, "Result too long");

	String new_string;
	new_string.resize_uninitialized(new_length + 1);
	char32_t *dst = new_string.ptrw();
	const char32_t *src = p_this.get_data();
	const char32_t *with = p_with.get_data();
	int64_t last = 0;
	for (const int pos : found) {
		memcpy(dst, src + last, (pos - last) * sizeof(char32_t));
		dst += pos - last;
		memcpy(dst, with, with_length * sizeof(char32_t));
		dst += with_length;
		last = pos + key_length;
	}
	memcpy(dst, src + last, (p_this.length() - last) * sizeof(char32_t));
	dst += p_this.length() - last;
	*dst = 0;
	return new_string;
}

String String::replace(const String &p_key, const String &p_with) const {
	return _replace_common<false>(*this, p_key, p_with);
}

String String::replace(const char *p_key, const char *p_with) const {
	return _replace_common<false>(*this, String(p_key), String(p_with));
}

String String::replacen(const String &p_key, const String &p_with) const {
	return _replace_common<true>(*this, p_key, p_with);
}

String String::replacen(const char *p_key, const char *p_with) const {
	return _replace_common<true>(*this, String(p_key), String(p_with));
}

String String::replace_first(const String &p_key, const String &p_with) const {
	const int pos = find(p_key);
	if (pos < 0) {
		return *this;
	}
	const int len = length();
	const int key_length = p_key.length();
	const int with_length = p_with.length();
	const int64_t new_length = int64_t(len) - key_length + with_length;
	if (new_length <= 0) {
		return String();
	}
	String new_string;
	new_string.resize_uninitialized(new_length + 1);
	char32_t *dst = new_string.ptrw();
	const char32_t *src = get_data();
	memcpy(dst, src, pos * sizeof(char32_t));
	memcpy(dst + pos, p_with.get_data(), with_length * sizeof(char32_t));
	memcpy(dst + pos + with_length, src + pos + key_length, (len - pos - key_length) * sizeof(char32_t));
	dst[new_length] = 0;
	return new_string;
}

String String::replace_first(const char *p_key, const char *p_with) const {
	return replace_first(String(p_key), String(p_with));
}

String String::replace_chars(const String &p_keys, char32_t p_with) const {
	ERR_FAIL_COND_V_MSG(p_with == 0, *this, "`with` must not be the NUL character.");

	const int key_count = p_keys.length();
	if (key_count == 1) {
		return replace_char(p_keys[0], p_with);
	}
	if (key_count == 0) {
		return *this;
	}

	const int len = length();
	const char32_t *src = get_data();
	int first = -1;
	for (int i = 0; i < len; i++) {
		if (p_keys.find_char(src[i]) != -1) {
			first = i;
			break;
		}
	}
	if (first == -1) {
		return *this;
	}

	String new_string;
	new_string.resize_uninitialized(size());
	char32_t *dst = new_string.ptrw();
	memcpy(dst, src, first * sizeof(char32_t));
	for (int i = first; i < len; i++) {
		dst[i] = p_keys.find_char(src[i]) != -1 ? p_with : src[i];
	}
	dst[len] = 0;
	return new_string;
}

String String::replace_chars(const char *p_keys, char32_t p_with) const {
	return replace_chars(String(p_keys), p_with);
}

String String::remove_char(char32_t p_char) const {
	if (p_char == 0) {
		return *this;
	}

	const int len = length();
	const int index = find_char(p_char);
	if (index == -1) {
		return *this;
	}

	String new_string;
	new_string.resize_uninitialized(len); // At least one character goes.
	char32_t *new_ptr = new_string.ptrw();
	const char32_t *old_ptr = ptr();

	memcpy(new_ptr, old_ptr, index * sizeof(char32_t));
	int new_size = index;
	for (int i = index + 1; i < len; i++) {
		const char32_t c = old_ptr[i];
		if (c != p_char) {
			new_ptr[new_size++] = c;
		}
	}
	new_ptr[new_size] = 0;
	new_string.resize_uninitialized(new_size ? new_size + 1 : 0);
	return new_string;
}

String String::remove_chars(const String &p_chars) const {
	const int char_count = p_chars.length();
	if (char_count == 0) {
		return *this;
	}
	if (char_count == 1) {
		return remove_char(p_chars[0]);
	}

	const int len = length();
	const char32_t *old_ptr = get_data();
	int index = -1;
	for (int i = 0; i < len; i++) {
		if (p_chars.find_char(old_ptr[i]) != -1) {
			index = i;
			break;
		}
	}
	if (index == -1) {
		return *this;
	}

	String new_string;
	new_string.resize_uninitialized(len); // At least one character goes.
	char32_t *new_ptr = new_string.ptrw();
	memcpy(new_ptr, old_ptr, index * sizeof(char32_t));
	int new_size = index;
	for (int i = index + 1; i < len; i++) {
		const char32_t c = old_ptr[i];
		if (p_chars.find_char(c) == -1) {
			new_ptr[new_size++] = c;
		}
	}
	new_ptr[new_size] = 0;
	new_string.resize_uninitialized(new_size ? new_size + 1 : 0);
	return new_string;
}

String String::remove_chars(const char *p_chars) const {
	return remove_chars(String(p_chars));
}

String String::repeat(int p_count) const {
	ERR_FAIL_COND_V_MSG(p_count < 0, "", "Parameter count should be a positive number.");

	if (p_count == 0 || is_empty()) {
		return "";
	}
	if (p_count == 1) {
		return *this;
	}

	const int len = length();
	ERR_FAIL_COND_V_MSG(int64_t(p_count) * len >= 2147483647, "", "Repeated string is too long.");
	String new_string = *this;
	new_string.resize_uninitialized(int64_t(p_count) * len + 1);

	char32_t *dst = new_string.ptrw();
	int offset = 1;
	int stride = 1;
	while (offset < p_count) {
		memcpy(dst + offset * len, dst, stride * len * sizeof(char32_t));
		offset += stride;
		stride = MIN(stride * 2, p_count - offset);
	}
	dst[int64_t(p_count) * len] = 0;
	return new_string;
}

String String::insert(int p_at_pos, const String &p_string) const {
	if (p_string.is_empty() || p_at_pos < 0) {
		return *this;
	}
	const int len = length();
	if (p_at_pos > len) {
		p_at_pos = len;
	}
	const int ins = p_string.length();
	ERR_FAIL_COND_V_MSG(int64_t(len) + ins >= 2147483647, *this, "Result too long");

	String new_string;
	new_string.resize_uninitialized(int64_t(len) + ins + 1);
	char32_t *dst = new_string.ptrw();
	const char32_t *src = get_data();
	memcpy(dst, src, p_at_pos * sizeof(char32_t));
	memcpy(dst + p_at_pos, p_string.get_data(), ins * sizeof(char32_t));
	memcpy(dst + p_at_pos + ins, src + p_at_pos, (len - p_at_pos) * sizeof(char32_t));
	dst[len + ins] = 0;
	return new_string;
}

String String::erase(int p_pos, int p_chars) const {
	ERR_FAIL_COND_V_MSG(p_pos < 0, "", vformat("Invalid starting position for `String.erase()`: %d. Starting position must be positive or zero.", p_pos));
	ERR_FAIL_COND_V_MSG(p_chars < 0, "", vformat("Invalid character count for `String.erase()`: %d. Character count must be positive or zero.", p_chars));

	const int len = length();
	if (p_chars == 0 || p_pos >= len) {
		return *this;
	}
	const int end = int(MIN(int64_t(p_pos) + p_chars, int64_t(len)));
	const int new_length = len - (end - p_pos);
	if (new_length == 0) {
		return String();
	}
	String new_string;
	new_string.resize_uninitialized(new_length + 1);
	char32_t *dst = new_string.ptrw();
	const char32_t *src = get_data();
	memcpy(dst, src, p_pos * sizeof(char32_t));
	memcpy(dst + p_pos, src + end, (len - end) * sizeof(char32_t));
	dst[new_length] = 0;
	return new_string;
}

String String::reverse() const {
	const int len = length();
	if (len <= 1) {
		return *this;
	}
	String new_string;
	new_string.resize_uninitialized(len + 1);
	char32_t *dst = new_string.ptrw();
	const char32_t *src = get_data();
	for (int i = 0; i < len; i++) {
		dst[i] = src[len - i - 1];
	}
	dst[len] = 0;
	return new_string;
}

char32_t String::unicode_at(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, length(), 0);
	return get_data()[p_idx];
}

String String::indent(const String &p_prefix) const {
	const int len = length();
	const int prefix_length = p_prefix.length();
	if (len == 0 || prefix_length == 0) {
		return *this;
	}

	// Lines that are not only a line feed get the prefix.
	const char32_t *src = get_data();
	int64_t prefixed = 0;
	for (int i = 0; i < len; i++) {
		if (src[i] != '\n' && (i == 0 || src[i - 1] == '\n')) {
			prefixed++;
		}
	}
	if (prefixed == 0) {
		return *this;
	}
	const int64_t new_length = len + prefixed * prefix_length;
	ERR_FAIL_COND_V_MSG(new_length >= 2147483647, *this, "Result too long");

	String new_string;
	new_string.resize_uninitialized(new_length + 1);
	char32_t *dst = new_string.ptrw();
	const char32_t *prefix = p_prefix.get_data();
	for (int i = 0; i < len; i++) {
		if (src[i] != '\n' && (i == 0 || src[i - 1] == '\n')) {
			memcpy(dst, prefix, prefix_length * sizeof(char32_t));
			dst += prefix_length;
		}
		*dst++ = src[i];
	}
	*dst = 0;
	return new_string;
}

String String::dedent() const {
	const int len = length();
	if (len == 0) {
		return *this;
	}
	const char32_t *src = get_data();

	// The indentation: blanks before the first visible character of the
	// first line that has one.
	int indent_from = 0;
	int indent_length = 0;
	{
		int line_start = 0;
		for (int i = 0; i < len; i++) {
			if (src[i] == '\n') {
				line_start = i + 1;
			} else if (src[i] > 32) {
				indent_from = line_start;
				indent_length = i - line_start;
				break;
			}
		}
	}
	const char32_t *indentation = src + indent_from;

	String new_string;
	new_string.resize_uninitialized(len + 1);
	char32_t *dst = new_string.ptrw();
	int written = 0;
	int line_start = 0;
	while (line_start < len) {
		int line_end = line_start;
		bool visible = false;
		while (line_end < len && src[line_end] != '\n') {
			visible = visible || src[line_end] > 32;
			line_end++;
		}
		int from = line_end; // A line of blanks only loses them all.
		if (visible) {
			from = line_start;
			while (from - line_start < indent_length && src[from] == indentation[from - line_start]) {
				from++;
			}
		}
		for (int i = from; i < line_end; i++) {
			dst[written++] = src[i];
		}
		if (line_end < len) {
			dst[written++] = '\n';
		}
		line_start = line_end + 1;
	}

	if (written == len) {
		return *this;
	}
	if (written == 0) {
		return String();
	}
	dst[written] = 0;
	new_string.resize_uninitialized(written + 1);
	return new_string;
}

String String::strip_escapes() const {
	const int len = length();
	const char32_t *src = get_data();
	int kept = 0;
	for (int i = 0; i < len; i++) {
		if (src[i] >= 32) {
			kept++;
		}
	}
	if (kept == len) {
		return *this;
	}
	if (kept == 0) {
		return String();
	}
	String new_string;
	new_string.resize_uninitialized(kept + 1);
	char32_t *dst = new_string.ptrw();
	for (int i = 0; i < len; i++) {
		if (src[i] >= 32) {
			*dst++ = src[i];
		}
	}
	*dst = 0;
	return new_string;
}

String String::pad_decimals(int p_digits) const {
	String s = *this;
	int c = s.find_char('.');

	if (c == -1) {
		if (p_digits <= 0) {
			return s;
		}
		s += ".";
		c = s.length() - 1;
	} else {
		if (p_digits <= 0) {
			return s.substr(0, c);
		}
	}

	if (s.length() - (c + 1) > p_digits) {
		return s.substr(0, c + p_digits + 1);
	}
	int zeros_to_add = p_digits - s.length() + (c + 1);
	return s + String("0").repeat(zeros_to_add);
}

String String::lpad(int min_length, const String &character) const {
	String s = *this;
	const int padding = min_length - s.length();
	if (padding > 0) {
		s = character.repeat(padding) + s;
	}
	return s;
}

String String::rpad(int min_length, const String &character) const {
	String s = *this;
	const int padding = min_length - s.length();
	if (padding > 0) {
		s += character.repeat(padding);
	}
	return s;
}

String String::quote(const String &quotechar) const {
	return quotechar + *this + quotechar;
}

String String::unquote() const {
	if (!is_quoted()) {
		return *this;
	}
	if (length() <= 2) {
		return String();
	}
	return substr(1, length() - 2);
}

String String::pad_zeros(int p_digits) const {
	const int len = length();
	int end = find_char('.');
	if (end == -1) {
		end = len;
	}
	if (end == 0) {
		return *this;
	}

	int begin = 0;
	while (begin < end && !is_digit(operator[](begin))) {
		begin++;
	}
	if (end - begin >= p_digits) {
		return *this;
	}
	return insert(begin, String("0").repeat(p_digits - (end - begin)));
}

String String::get_with_code_lines() const {
	const Vector<String> lines = split("\n");
	String ret;
	for (int i = 0; i < lines.size(); i++) {
		if (i > 0) {
			ret += "\n";
		}
		ret += vformat("%4d | %s", i + 1, lines[i]);
	}
	return ret;
}

/*************************************************************************/
/*  Splitting and joining                                                */
/*************************************************************************/

Vector<String> String::split(const String &p_splitter, bool p_allow_empty, int p_maxsplit) const {
	Vector<String> ret;

	if (is_empty()) {
		if (p_allow_empty) {
			ret.push_back("");
		}
		return ret;
	}

	const int len = length();
	const int splitter_len = p_splitter.length();
	int from = 0;

	while (true) {
		int end;
		if (splitter_len == 0) {
			// An empty splitter cuts the text into single characters.
			end = from + 1;
		} else {
			end = find(p_splitter, from);
			if (end < 0) {
				end = len;
			}
		}
		if (p_allow_empty || (end > from)) {
			if (p_maxsplit <= 0) {
				ret.push_back(substr(from, end - from));
			} else {
				// The limit is reached: the rest goes in one piece.
				if (p_maxsplit == ret.size()) {
					ret.push_back(substr(from, len));
					break;
				}
				ret.push_back(substr(from, end - from));
			}
		}

		if (end >= len) {
			break;
		}
		from = end + splitter_len;
	}

	return ret;
}

Vector<String> String::split(const char *p_splitter, bool p_allow_empty, int p_maxsplit) const {
	return split(String(p_splitter), p_allow_empty, p_maxsplit);
}

Vector<String> String::rsplit(const String &p_splitter, bool p_allow_empty, int p_maxsplit) const {
	Vector<String> ret;
	const int len = length();
	int remaining_len = len;
	const int splitter_len = p_splitter.length();

	while (remaining_len >= splitter_len) {
		if (p_maxsplit > 0 && p_maxsplit == ret.size()) {
			break;
		}

		int left_edge;
		if (splitter_len == 0) {
			left_edge = remaining_len - 1;
			if (left_edge == 0) {
				left_edge = -1;
			}
		} else {
			left_edge = rfind(p_splitter, remaining_len - splitter_len);
		}

		if (left_edge < 0) {
			ret.push_back(substr(0, remaining_len));
			ret.reverse();
			return ret;
		}

		const int substr_start = left_edge + splitter_len;
		if (p_allow_empty || substr_start < remaining_len) {
			ret.push_back(substr(substr_start, remaining_len - substr_start));
		}

		remaining_len = left_edge;
	}

	if (p_allow_empty || remaining_len > 0) {
		ret.push_back(substr(0, remaining_len));
	}

	ret.reverse();
	return ret;
}

Vector<String> String::rsplit(const char *p_splitter, bool p_allow_empty, int p_maxsplit) const {
	return rsplit(String(p_splitter), p_allow_empty, p_maxsplit);
}

Vector<String> String::split_spaces(int p_maxsplit) const {
	Vector<String> ret;
	int from = 0;
	int i = 0;
	const int len = length();
	if (len == 0) {
		return ret;
	}

	bool inside = false;

	while (true) {
		const bool empty = operator[](i) < 33;

		if (i == 0) {
			inside = !empty;
		}

		if (!empty && !inside) {
			inside = true;
			from = i;
		}

		if (empty && inside) {
			if (p_maxsplit > 0 && p_maxsplit == ret.size()) {
				// The limit is reached: the rest goes in one piece.
				ret.push_back(substr(from));
				break;
			}
			ret.push_back(substr(from, i - from));
			inside = false;
		}

		if (i == len) {
			break;
		}
		i++;
	}

	return ret;
}

Vector<double> String::split_floats(const String &p_splitter, bool p_allow_empty) const {
	Vector<double> ret;
	int from = 0;
	const int len = length();

	String buffer = *this;
	while (true) {
		int end = find(p_splitter, from);
		if (end < 0) {
			end = len;
		}
		if (p_allow_empty || (end > from)) {
			// Parse the piece in place: terminate it, read it, restore.
			char32_t *buf = buffer.ptrw();
			if (buf) {
				const char32_t saved = buf[end];
				buf[end] = 0;
				ret.push_back(String::to_float(&buffer.get_data()[from]));
				buf[end] = saved;
			} else {
				ret.push_back(0.0);
			}
		}

		if (end == len) {
			break;
		}
		from = end + p_splitter.length();
	}

	return ret;
}

Vector<float> String::split_floats_mk(const Vector<String> &p_splitters, bool p_allow_empty) const {
	Vector<float> ret;
	int from = 0;
	const int len = length();

	for (int i = 0; i < p_splitters.size(); i++) {
		ERR_FAIL_COND_V_MSG(p_splitters[i].is_empty(), ret, "Splitters must not be empty.");
	}

	String buffer = *this;
	while (true) {
		int idx = 0;
		int end = findmk(p_splitters, from, &idx);
		int spl_len = 1;
		if (end < 0) {
			end = len;
		} else {
			spl_len = p_splitters[idx].length();
		}

		if (p_allow_empty || (end > from)) {
			char32_t *buf = buffer.ptrw();
			if (buf) {
				const char32_t saved = buf[end];
				buf[end] = 0;
				ret.push_back(float(String::to_float(&buffer.get_data()[from])));
				buf[end] = saved;
			} else {
				ret.push_back(0.0f);
			}
		}

		if (end == len) {
			break;
		}
		from = end + spl_len;
	}

	return ret;
}

Vector<int> String::split_ints(const String &p_splitter, bool p_allow_empty) const {
	Vector<int> ret;
	int from = 0;
	const int len = length();

	while (true) {
		int end = find(p_splitter, from);
		if (end < 0) {
			end = len;
		}
		if (p_allow_empty || (end > from)) {
			ret.push_back(int(String::to_int(&get_data()[from], end - from)));
		}

		if (end == len) {
			break;
		}
		from = end + p_splitter.length();
	}

	return ret;
}

Vector<int> String::split_ints_mk(const Vector<String> &p_splitters, bool p_allow_empty) const {
	Vector<int> ret;
	int from = 0;
	const int len = length();

	for (int i = 0; i < p_splitters.size(); i++) {
		ERR_FAIL_COND_V_MSG(p_splitters[i].is_empty(), ret, "Splitters must not be empty.");
	}

	while (true) {
		int idx = 0;
		int end = findmk(p_splitters, from, &idx);
		int spl_len = 1;
		if (end < 0) {
			end = len;
		} else {
			spl_len = p_splitters[idx].length();
		}

		if (p_allow_empty || (end > from)) {
			ret.push_back(int(String::to_int(&get_data()[from], end - from)));
		}

		if (end == len) {
			break;
		}
		from = end + spl_len;
	}

	return ret;
}

String String::join(const Vector<String> &parts) const {
	if (parts.is_empty()) {
		return String();
	} else if (parts.size() == 1) {
		return parts[0];
	}

	const int this_length = length();

	int new_size = (parts.size() - 1) * this_length;
	for (const String &part : parts) {
		new_size += part.length();
	}
	new_size += 1;

	String ret;
	ret.resize_uninitialized(new_size);
	char32_t *ret_ptrw = ret.ptrw();
	const char32_t *this_ptr = ptr();

	bool first = true;
	for (const String &part : parts) {
		if (first) {
			first = false;
		} else if (this_length) {
			memcpy(ret_ptrw, this_ptr, this_length * sizeof(char32_t));
			ret_ptrw += this_length;
		}

		const int part_length = part.length();
		if (part_length) {
			memcpy(ret_ptrw, part.ptr(), part_length * sizeof(char32_t));
			ret_ptrw += part_length;
		}
	}
	*ret_ptrw = 0;

	return ret;
}

/*************************************************************************/
/*  Case                                                                 */
/*************************************************************************/

String String::to_upper() const {
	if (is_empty()) {
		return *this;
	}

	String upper;
	upper.resize_uninitialized(size());
	const char32_t *old_ptr = ptr();
	char32_t *upper_ptrw = upper.ptrw();

	while (*old_ptr) {
		*upper_ptrw++ = _find_upper(*old_ptr++);
	}
	*upper_ptrw = 0;
	return upper;
}

String String::to_lower() const {
	if (is_empty()) {
		return *this;
	}

	String lower;
	lower.resize_uninitialized(size());
	const char32_t *old_ptr = ptr();
	char32_t *lower_ptrw = lower.ptrw();

	while (*old_ptr) {
		*lower_ptrw++ = _find_lower(*old_ptr++);
	}
	*lower_ptrw = 0;
	return lower;
}

String String::_separate_compound_words() const {
	if (length() == 0) {
		return *this;
	}

	const char32_t *cstr = get_data();

	int start_index = 0;
	String new_string;
	bool is_prev_upper = is_unicode_upper_case(cstr[0]);
	bool is_prev_lower = is_unicode_lower_case(cstr[0]);
	bool is_prev_digit = is_digit(cstr[0]);

	for (int i = 1; i < length(); i++) {
		const bool is_curr_upper = is_unicode_upper_case(cstr[i]);
		const bool is_curr_lower = is_unicode_lower_case(cstr[i]);
		const bool is_curr_digit = is_digit(cstr[i]);

		bool is_next_lower = false;
		if (i + 1 < length()) {
			is_next_lower = is_unicode_lower_case(cstr[i + 1]);
		}

		const bool cond_a = is_prev_lower && is_curr_upper; // aA
		const bool cond_b = (is_prev_upper || is_prev_digit) && is_curr_upper && is_next_lower; // AAa, 2Aa
		const bool cond_c = is_prev_digit && is_curr_lower && is_next_lower; // 2aa
		const bool cond_d = (is_prev_upper || is_prev_lower) && is_curr_digit; // A2, a2

		if (cond_a || cond_b || cond_c || cond_d) {
			new_string += substr(start_index, i - start_index) + " ";
			start_index = i;
		}

		is_prev_upper = is_curr_upper;
		is_prev_lower = is_curr_lower;
		is_prev_digit = is_curr_digit;
	}

	new_string += substr(start_index, length() - start_index);

	// Separators become single blanks.
	const int len = new_string.length();
	if (len > 0) {
		char32_t *p = new_string.ptrw();
		for (int i = 0; i < len; i++) {
			if (is_whitespace(p[i]) || is_underscore(p[i]) || is_hyphen(p[i])) {
				p[i] = ' ';
			}
		}
	}
	return new_string.to_lower();
}

String String::capitalize() const {
	const String aux = _separate_compound_words().strip_edges();
	String cap;
	const int count = aux.get_slice_count(" ");
	for (int i = 0; i < count; i++) {
		String slice = aux.get_slicec(' ', i);
		if (slice.length() > 0) {
			slice[0] = _find_upper(slice[0]);
			if (i > 0) {
				cap += " ";
			}
			cap += slice;
		}
	}
	return cap;
}

String String::to_camel_case() const {
	const String s = _separate_compound_words();
	String new_string;
	const int count = s.get_slice_count(" ");
	for (int i = 0; i < count; i++) {
		String slice = s.get_slicec(' ', i);
		if (slice.length() > 0) {
			if (i == 0) {
				slice[0] = _find_lower(slice[0]);
			} else {
				slice[0] = _find_upper(slice[0]);
			}
			new_string += slice;
		}
	}
	return new_string;
}

String String::to_pascal_case() const {
	const String s = _separate_compound_words();
	String new_string;
	const int count = s.get_slice_count(" ");
	for (int i = 0; i < count; i++) {
		String slice = s.get_slicec(' ', i);
		if (slice.length() > 0) {
			slice[0] = _find_upper(slice[0]);
			new_string += slice;
		}
	}
	return new_string;
}

String String::to_snake_case() const {
	return _separate_compound_words().replace_char(' ', '_');
}

String String::to_kebab_case() const {
	return _separate_compound_words().replace_char(' ', '-');
}

/*************************************************************************/
/*  Numbers                                                              */
/*************************************************************************/

String String::num(double p_num, int p_decimals) {
	if (std::isnan(p_num)) {
		return "nan";
	}
	if (std::isinf(p_num)) {
		if (std::signbit(p_num)) {
			return "-inf";
		}
		return "inf";
	}

	if (p_decimals < 0) {
		p_decimals = 14;
		const double abs_num = std::fabs(p_num);
		if (abs_num > 10) {
			// Keep about 15 significant digits for large values.
			p_decimals -= (int)std::floor(std::log10(abs_num));
		}
	}
	if (p_decimals > 32) {
		p_decimals = 32;
	}

	char buf[325];
	if (p_decimals >= 0) {
		char fmt[8];
		fmt[0] = '%';
		fmt[1] = '.';
		if (p_decimals >= 10) {
			fmt[2] = '0' + (p_decimals / 10);
			fmt[3] = '0' + (p_decimals % 10);
			fmt[4] = 'l';
			fmt[5] = 'f';
			fmt[6] = 0;
		} else {
			fmt[2] = '0' + p_decimals;
			fmt[3] = 'l';
			fmt[4] = 'f';
			fmt[5] = 0;
		}
		snprintf(buf, sizeof(buf), fmt, p_num);
	} else {
		snprintf(buf, sizeof(buf), "%lf", p_num);
	}
	buf[324] = 0;

	// The C library follows the process locale; the text always uses ".".
	const struct lconv *lc = localeconv();
	const char point = (lc && lc->decimal_point && lc->decimal_point[0]) ? lc->decimal_point[0] : '.';
	if (point != '.') {
		for (char *c = buf; *c; c++) {
			if (*c == point) {
				*c = '.';
			}
		}
	}

	// Strip trailing zeros after the point, keeping one digit after it.
	if (strchr(buf, '.')) {
		size_t z = ::strlen(buf);
		while (z > 0) {
			z--;
			if (buf[z] == '0') {
				buf[z] = 0;
			} else if (buf[z] == '.') {
				buf[z + 1] = '0';
				buf[z + 2] = 0;
				break;
			} else {
				break;
			}
		}
	}

	return buf;
}

String String::num_real(double p_num, bool p_trailing) {
	if (std::isnan(p_num) || std::isinf(p_num)) {
		return num(p_num, 0);
	}

	// Range first: converting a value outside the 64-bit range is undefined.
	if (p_num >= -9223372036854775808.0 && p_num < 9223372036854775808.0 && p_num == (double)(int64_t)p_num) {
		if (p_trailing) {
			return num_int64((int64_t)p_num) + ".0";
		}
		return num_int64((int64_t)p_num);
	}

	int decimals = 14;
	const double abs_num = std::fabs(p_num);
	if (abs_num > 10) {
		decimals -= (int)std::floor(std::log10(abs_num));
	}
	return num(p_num, decimals);
}

String String::num_real(float p_num, bool p_trailing) {
	if (std::isnan(p_num) || std::isinf(p_num)) {
		return num(p_num, 0);
	}

	if (p_num >= -9223372036854775808.0f && p_num < 9223372036854775808.0f && p_num == (float)(int64_t)p_num) {
		if (p_trailing) {
			return num_int64((int64_t)p_num) + ".0";
		}
		return num_int64((int64_t)p_num);
	}

	int decimals = 6;
	const float abs_num = std::fabs(p_num);
	if (abs_num > 10) {
		decimals -= (int)std::floor(std::log10(abs_num));
	}
	return num(p_num, decimals);
}

String String::num_int64(int64_t p_num, int base, bool capitalize_hex) {
	ERR_FAIL_COND_V_MSG(base < 2 || base > 36, "", "Cannot convert to base " + itos(base) + ", since the value is " + (base < 2 ? "less than 2." : "greater than 36."));

	if (base == 10) {
		// Digits from the back of a local buffer, then one copy.
		char32_t digits[21];
		int pos = 21;
		uint64_t n = p_num < 0 ? uint64_t(0) - uint64_t(p_num) : uint64_t(p_num);
		do {
			digits[--pos] = U'0' + char32_t(n % 10);
			n /= 10;
		} while (n);
		if (p_num < 0) {
			digits[--pos] = U'-';
		}
		String s;
		s.copy_from_unchecked(digits + pos, 21 - pos);
		return s;
	}

	bool sign = p_num < 0;

	int64_t n = p_num;
	int chars = 0;
	do {
		n /= base;
		chars++;
	} while (n);

	if (sign) {
		chars++;
	}
	String s;
	s.resize_uninitialized(chars + 1);
	char32_t *c = s.ptrw();
	c[chars] = 0;
	n = p_num;
	do {
		int mod = ABS(int(n % base));
		if (mod >= 10) {
			char a = (capitalize_hex ? 'A' : 'a');
			c[--chars] = a + (mod - 10);
		} else {
			c[--chars] = '0' + mod;
		}

		n /= base;
	} while (n);

	if (sign) {
		c[0] = '-';
	}

	return s;
}

String String::num_uint64(uint64_t p_num, int base, bool capitalize_hex) {
	ERR_FAIL_COND_V_MSG(base < 2 || base > 36, "", "Cannot convert to base " + itos(base) + ", since the value is " + (base < 2 ? "less than 2." : "greater than 36."));

	uint64_t n = p_num;
	int chars = 0;
	do {
		n /= base;
		chars++;
	} while (n);

	String s;
	s.resize_uninitialized(chars + 1);
	char32_t *c = s.ptrw();
	c[chars] = 0;
	n = p_num;
	do {
		int mod = n % base;
		if (mod >= 10) {
			char a = (capitalize_hex ? 'A' : 'a');
			c[--chars] = a + (mod - 10);
		} else {
			c[--chars] = '0' + mod;
		}

		n /= base;
	} while (n);

	return s;
}

// Shortest round-trip digits of a finite positive value: the digits and
// the position n of the decimal point (the value is 0.d1d2...dk * 10^n).
template <typename T>
static void _shortest_digits(T p_num, char *r_digits, int &r_count, int &r_point) {
	char buf[64];
	const std::to_chars_result res = std::to_chars(buf, buf + sizeof(buf), p_num, std::chars_format::scientific);
	*res.ptr = 0;
	// The text is d[.ddd]e(+|-)xx.
	r_count = 0;
	const char *c = buf;
	for (; *c && *c != 'e'; c++) {
		if (*c >= '0' && *c <= '9') {
			r_digits[r_count++] = *c;
		}
	}
	int exponent = 0;
	if (*c == 'e') {
		c++;
		const bool negative = *c == '-';
		if (*c == '-' || *c == '+') {
			c++;
		}
		for (; *c >= '0' && *c <= '9'; c++) {
			exponent = exponent * 10 + (*c - '0');
		}
		if (negative) {
			exponent = -exponent;
		}
	}
	// Trailing zeros are not significant.
	while (r_count > 1 && r_digits[r_count - 1] == '0') {
		r_count--;
	}
	r_digits[r_count] = 0;
	r_point = exponent + 1;
}

template <typename T>
static String _num_scientific(T p_num) {
	if (std::isnan(p_num) || std::isinf(p_num)) {
		return String::num(double(p_num), 0);
	}

	char out[64];
	int w = 0;
	if (std::signbit(p_num)) {
		out[w++] = '-';
		p_num = -p_num;
	}
	if (p_num == 0) {
		out[w++] = '0';
		out[w] = 0;
		return String(out);
	}

	char digits[40];
	int k = 0;
	int n = 0;
	_shortest_digits(p_num, digits, k, n);

	if (k <= n && n <= 15) {
		// Integer: the digits and n - k zeros.
		for (int i = 0; i < k; i++) {
			out[w++] = digits[i];
		}
		for (int i = k; i < n; i++) {
			out[w++] = '0';
		}
	} else if (0 < n && n <= 15) {
		for (int i = 0; i < k; i++) {
			if (i == n) {
				out[w++] = '.';
			}
			out[w++] = digits[i];
		}
	} else if (-4 < n && n <= 0) {
		out[w++] = '0';
		out[w++] = '.';
		for (int i = 0; i < -n; i++) {
			out[w++] = '0';
		}
		for (int i = 0; i < k; i++) {
			out[w++] = digits[i];
		}
	} else {
		out[w++] = digits[0];
		if (k > 1) {
			out[w++] = '.';
			for (int i = 1; i < k; i++) {
				out[w++] = digits[i];
			}
		}
		out[w++] = 'e';
		int exponent = n - 1;
		if (exponent < 0) {
			out[w++] = '-';
			exponent = -exponent;
		} else {
			out[w++] = '+';
		}
		if (exponent >= 100) {
			out[w++] = char('0' + exponent / 100);
		}
		out[w++] = char('0' + (exponent / 10) % 10);
		out[w++] = char('0' + exponent % 10);
	}
	out[w] = 0;
	return String(out);
}

String String::num_scientific(double p_num) {
	return _num_scientific(p_num);
}

String String::num_scientific(float p_num) {
	return _num_scientific(p_num);
}

int String::num_characters(int64_t p_int) {
	if (p_int == INT64_MIN) {
		return 20;
	}
	int r = 1;
	if (p_int < 0) {
		r++;
		p_int = -p_int;
	}
	while (p_int >= 10) {
		p_int /= 10;
		r++;
	}
	return r;
}

String String::humanize_size(uint64_t p_size) {
	static const char *const units[] = { "B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB" };

	uint64_t unit = 1;
	int step = 0;
	while (step < 6 && p_size > unit * 1024) {
		unit *= 1024;
		step++;
	}

	if (step == 0) {
		return uitos(p_size) + " " + RTR(units[0]);
	}

	const uint64_t quotient = p_size / unit;
	const int digits = quotient < 100 ? 2 : (quotient < 1024 ? 1 : 0);
	const double value = double(p_size) / double(unit);
	return String::num(value, -1).pad_decimals(digits) + " " + RTR(units[step]);
}

bool String::is_numeric() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *src = get_data();
	int from = src[0] == '-' ? 1 : 0;
	bool dot = false;
	for (int i = from; i < len; i++) {
		if (src[i] == '.') {
			if (dot) {
				return false;
			}
			dot = true;
		} else if (!is_digit(src[i])) {
			return false;
		}
	}
	return true;
}

bool String::is_valid_hex_number(bool p_with_prefix) const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *src = get_data();
	int from = 0;
	if (len != 1 && (src[0] == '+' || src[0] == '-')) {
		from++;
	}
	if (p_with_prefix) {
		if (len < 3) {
			return false;
		}
		if (from + 2 > len || src[from] != '0' || src[from + 1] != 'x') {
			return false;
		}
		from += 2;
	}
	if (from == len) {
		return false;
	}
	for (int i = from; i < len; i++) {
		if (!is_hex_digit(src[i])) {
			return false;
		}
	}
	return true;
}

bool String::is_valid_float() const {
	const int len = length();
	if (len == 0) {
		return false;
	}
	const char32_t *src = get_data();
	int from = 0;
	if (src[0] == '+' || src[0] == '-') {
		from++;
	}

	bool exponent_found = false;
	bool period_found = false;
	bool sign_found = false;
	bool exponent_values_found = false;
	bool numbers_found = false;

	for (int i = from; i < len; i++) {
		const char32_t c = src[i];
		if (is_digit(c)) {
			if (exponent_found) {
				exponent_values_found = true;
			} else {
				numbers_found = true;
			}
		} else if (numbers_found && !exponent_found && (c == 'e' || c == 'E')) {
			exponent_found = true;
		} else if (!period_found && !exponent_found && c == '.') {
			period_found = true;
		} else if ((c == '-' || c == '+') && exponent_found && !exponent_values_found && !sign_found) {
			sign_found = true;
		} else {
			return false;
		}
	}
	return numbers_found;
}

// Integer in base 16 or 2 with an optional sign and "0x" / "0b" prefix.
template <int BITS>
static int64_t _prefixed_to_int(const String &p_this) {
	const int len = p_this.length();
	if (len == 0) {
		return 0;
	}
	constexpr char32_t prefix = BITS == 4 ? 'x' : 'b';
	constexpr uint64_t limit = uint64_t(INT64_MAX) >> BITS; // Largest value that may take a digit.

	const char32_t *s = p_this.get_data();
	const bool negative = s[0] == '-';
	if (negative) {
		s++;
	}
	if (len > 2 && s[0] == '0' && (s[1] == prefix || s[1] == prefix - 32)) {
		s += 2;
	}

	uint64_t value = 0;
	for (; *s; s++) {
		char32_t c = *s;
		if (c >= 'A' && c <= 'Z') {
			c += 32;
		}
		uint64_t digit;
		if (c >= '0' && c <= (BITS == 4 ? '9' : '1')) {
			digit = c - '0';
		} else if (BITS == 4 && c >= 'a' && c <= 'f') {
			digit = c - 'a' + 10;
		} else {
			if (BITS == 4) {
				ERR_FAIL_V_MSG(0, vformat("Invalid hexadecimal notation character \"%s\" (U+%04X) in string \"%s\".", _char_text(*s), uint32_t(*s), p_this));
			}
			return 0;
		}
		// The most negative value may take one more "0".
		const bool overflow = value > limit && !(negative && value == limit + 1 && c == '0');
		const bool positive = !negative;
		ERR_FAIL_COND_V_MSG(overflow, positive ? 9223372036854775807LL : (-9223372036854775807LL-1), "Cannot represent " + p_this + " as a 64-bit signed integer, since the value is " + (positive ? "too large." : "too small."));
		value = (value << BITS) | digit;
	}
	return negative ? int64_t(0 - value) : int64_t(value);
}

int64_t String::hex_to_int() const {
	return _prefixed_to_int<4>(*this);
}

int64_t String::bin_to_int() const {
	return _prefixed_to_int<1>(*this);
}

bool String::is_valid_int() const {
	const int len = length();
	if (len == 0) {
		return false;
	}

	int from = 0;
	if (len != 1 && (operator[](0) == '+' || operator[](0) == '-')) {
		from++;
	}

	for (int i = from; i < len; i++) {
		if (!is_digit(operator[](i))) {
			return false;
		}
	}
	return true;
}

int64_t String::to_int() const {
	if (length() == 0) {
		return 0;
	}

	const int to = (find_char('.') >= 0) ? find_char('.') : length();

	uint64_t integer = 0;
	int64_t sign = 1;

	for (int i = 0; i < to; i++) {
		const char32_t c = operator[](i);
		if (is_digit(c)) {
			const bool overflow = (integer > INT64_MAX / 10) || (integer == INT64_MAX / 10 && ((sign == 1 && c > '7') || (sign == -1 && c > '8')));
			const bool positive = sign == 1;
			ERR_FAIL_COND_V_MSG(overflow, positive ? 9223372036854775807LL : (-9223372036854775807LL-1), "Cannot represent " + *this + " as a 64-bit signed integer, since the value is " + (sign == 1 ? "too large." : "too small."));
			integer *= 10;
			integer += c - '0';
		} else if (integer == 0 && c == '-') {
			sign = -sign;
		}
	}

	return sign == 1 ? int64_t(integer) : int64_t(0 - integer);
}

template <typename C>
static String _text_of(const C *p_str, int p_len) {
	String text;
	for (int j = 0; j < p_len && p_str[j]; j++) {
		text += char32_t(static_cast<std::make_unsigned_t<C>>(p_str[j]));
	}
	return text;
}

// Decimal integer of an 8-bit or wide text: a negative length reads up to
// the first zero or ".".
template <typename C>
static int64_t _to_int_text(const C *p_str, int p_len) {
	if (!p_str) {
		return 0;
	}
	int to = 0;
	if (p_len >= 0) {
		to = p_len;
	} else {
		while (p_str[to] != 0 && p_str[to] != '.') {
			to++;
		}
	}

	uint64_t integer = 0;
	int64_t sign = 1;

	for (int i = 0; i < to; i++) {
		const char32_t c = char32_t(static_cast<std::make_unsigned_t<C>>(p_str[i]));
		if (is_digit(c)) {
			const bool overflow = (integer > INT64_MAX / 10) || (integer == INT64_MAX / 10 && ((sign == 1 && c > '7') || (sign == -1 && c > '8')));
			const bool positive = sign == 1;
			ERR_FAIL_COND_V_MSG(overflow, positive ? 9223372036854775807LL : (-9223372036854775807LL-1), "Cannot represent " + _text_of(p_str, p_len >= 0 ? p_len : INT32_MAX) + " as a 64-bit signed integer, since the value is " + (sign == 1 ? "too large." : "too small."));
			integer *= 10;
			integer += c - '0';
		} else if (integer == 0 && c == '-') {
			sign = -sign;
		}
	}

	return sign == 1 ? int64_t(integer) : int64_t(0 - integer);
}

int64_t String::to_int(const char *p_str, int p_len) {
	return _to_int_text(p_str, p_len);
}

int64_t String::to_int(const wchar_t *p_str, int p_len) {
	return _to_int_text(p_str, p_len);
}

int64_t String::to_int(const char32_t *p_str, int p_len, bool p_clamp) {
	if (p_len == 0 || !p_str || !p_str[0]) {
		return 0;
	}

	int64_t sign = 1;
	int reading = 0; // 0: sign, 1: digits.
	uint64_t integer = 0;

	const char32_t *str = p_str;
	const char32_t *limit = &p_str[p_len];

	while (*str && reading < 2 && (p_len < 0 || str != limit)) {
		const char32_t c = *(str++);
		if (reading == 0) {
			if (is_digit(c)) {
				reading = 1;
			} else if (c == '-') {
				sign = -1;
				reading = 1;
				continue;
			} else if (c == '+') {
				sign = 1;
				reading = 1;
				continue;
			} else {
				continue;
			}
		}
		if (is_digit(c)) {
			const bool overflow = (integer > INT64_MAX / 10) || (integer == INT64_MAX / 10 && ((sign == 1 && c > '7') || (sign == -1 && c > '8')));
			if (overflow) {
				const bool positive = sign == 1;
				if (p_clamp) {
					return positive ? INT64_MAX : INT64_MIN;
				}
				int text_length = 0;
				while (p_str[text_length] && (p_len < 0 || text_length < p_len)) {
					text_length++;
				}
				String text;
				text.append_utf32_unchecked(Span<char32_t>(p_str, text_length));
				ERR_FAIL_V_MSG(positive ? 9223372036854775807LL : (-9223372036854775807LL-1), "Cannot represent " + text + " as a 64-bit signed integer, since the value is " + (positive ? "too large." : "too small."));
			}
			integer *= 10;
			integer += c - '0';
		} else {
			reading = 2;
		}
	}

	return sign == 1 ? int64_t(integer) : int64_t(0 - integer);
}

// The powers 10^(2^k) for k = 0..8.
static const double _powers_of_10[] = {
	10.,
	100.,
	1.0e4,
	1.0e8,
	1.0e16,
	1.0e32,
	1.0e64,
	1.0e128,
	1.0e256
};

template <typename C>
static double _built_in_strtod(const C *string, const C **endPtr) {
	static const int max_exponent = 511;

	bool sign = false;
	bool exp_sign = false;
	double fraction, dbl_exp;
	const C *p;
	int c;
	int exp = 0;
	int frac_exp = 0;
	int mant_size;
	int dec_pt;
	const C *p_exp;

	// Leading blanks, tabs and line feeds, then the sign.
	p = string;
	while (*p == ' ' || *p == '\t' || *p == '\n') {
		p += 1;
	}
	if (*p == '-') {
		sign = true;
		p += 1;
	} else if (*p == '+') {
		p += 1;
	}

	// Count the digits of the mantissa and find the decimal point.
	dec_pt = -1;
	for (mant_size = 0;; mant_size += 1) {
		c = int(*p);
		if (!is_digit(char32_t(c))) {
			if ((c != '.') || (dec_pt >= 0)) {
				break;
			}
			dec_pt = mant_size;
		}
		p += 1;
	}

	// Collect at most 18 digits in two parts.
	p_exp = p;
	p -= mant_size;
	if (dec_pt < 0) {
		dec_pt = mant_size;
	} else {
		mant_size -= 1; // The point is not a digit.
	}
	if (mant_size > 18) {
		frac_exp = dec_pt - 18;
		mant_size = 18;
	} else {
		frac_exp = dec_pt - mant_size;
	}
	if (mant_size == 0) {
		fraction = 0.0;
		p = string;
		goto done;
	} else {
		int frac1, frac2;
		frac1 = 0;
		for (; mant_size > 9; mant_size -= 1) {
			c = int(*p);
			p += 1;
			if (c == '.') {
				c = int(*p);
				p += 1;
			}
			frac1 = 10 * frac1 + (c - '0');
		}
		frac2 = 0;
		for (; mant_size > 0; mant_size -= 1) {
			c = int(*p);
			p += 1;
			if (c == '.') {
				c = int(*p);
				p += 1;
			}
			frac2 = 10 * frac2 + (c - '0');
		}
		fraction = (1.0e9 * frac1) + frac2;
	}

	// The exponent part.
	p = p_exp;
	if ((*p == 'E') || (*p == 'e')) {
		const C *e_pos = p;
		p += 1;
		bool e_sign = false;
		if (*p == '-') {
			e_sign = true;
			p += 1;
		} else if (*p == '+') {
			p += 1;
		}
		if (!is_digit(char32_t(*p))) {
			p = e_pos;
			goto scale;
		}
		exp_sign = e_sign;
		while (is_digit(char32_t(*p))) {
			if (exp < 100000) {
				exp = exp * 10 + (int(*p) - '0');
			}
			p += 1;
		}
	}
	if (exp_sign) {
		exp = frac_exp - exp;
	} else {
		exp = frac_exp + exp;
	}
	goto compute;

scale:
	exp = frac_exp;

compute:
	// Scale by the powers of ten of the set bits of the exponent.
	if (exp < 0) {
		exp_sign = true;
		exp = -exp;
	} else {
		exp_sign = false;
	}

	if (exp > max_exponent) {
		exp = max_exponent;
		WARN_PRINT("Exponent too high");
	}
	dbl_exp = 1.0;
	for (const double *d = _powers_of_10; exp != 0; exp >>= 1, d += 1) {
		if (exp & 01) {
			dbl_exp *= *d;
		}
	}
	if (exp_sign) {
		fraction /= dbl_exp;
	} else {
		fraction *= dbl_exp;
	}

done:
	if (endPtr != nullptr) {
		*endPtr = p;
	}

	if (sign) {
		return -fraction;
	}
	return fraction;
}

double built_in_strtod(const char32_t *p_string, const char32_t **r_end) {
	return _built_in_strtod<char32_t>(p_string, r_end);
}

double String::to_float(const char *p_str) {
	if (!p_str) {
		return 0;
	}
	return _built_in_strtod<char>(p_str, nullptr);
}

double String::to_float(const char32_t *p_str, const char32_t **r_end) {
	if (!p_str) {
		if (r_end) {
			*r_end = p_str;
		}
		return 0;
	}
	return _built_in_strtod<char32_t>(p_str, r_end);
}

double String::to_float(const wchar_t *p_str, const wchar_t **r_end) {
	if (!p_str) {
		if (r_end) {
			*r_end = p_str;
		}
		return 0;
	}
	return _built_in_strtod<wchar_t>(p_str, r_end);
}

double String::to_float() const {
	if (is_empty()) {
		return 0;
	}
	return _built_in_strtod<char32_t>(get_data(), nullptr);
}

String itos(int64_t p_val) {
	return String::num_int64(p_val);
}

String uitos(uint64_t p_val) {
	return String::num_uint64(p_val);
}

String rtos(double p_val) {
	return String::num(p_val);
}

String rtoss(double p_val) {
	return String::num_scientific(p_val);
}

/*************************************************************************/
/*  Paths                                                                */
/*************************************************************************/

bool String::is_absolute_path() const {
	const int len = length();
	if (len > 1) {
		return (operator[](0) == '/' || operator[](0) == '\\' || find(":/") != -1 || find(":\\") != -1);
	} else if (len == 1) {
		return (operator[](0) == '/' || operator[](0) == '\\');
	}
	return false;
}

bool String::is_relative_path() const {
	return !is_absolute_path();
}

bool String::is_resource_file() const {
	return begins_with("res://") && find("::") == -1;
}

static bool _is_network_share_path(const String &p_path) {
	return p_path.begins_with("//") || p_path.begins_with("\\\\");
}

bool String::is_network_share_path() const {
	return _is_network_share_path(*this);
}

// The text between a leading and a trailing "/".
static String _inner_path(const String &p_path) {
	if (p_path.length() <= 2) {
		return String();
	}
	return p_path.substr(1, p_path.length() - 2);
}

String String::path_to(const String &p_path) const {
	String src = replace_char('\\', '/');
	String dst = p_path.replace_char('\\', '/');
	if (!src.ends_with("/")) {
		src += "/";
	}
	if (!dst.ends_with("/")) {
		dst += "/";
	}

	if (src.begins_with("res://") && dst.begins_with("res://")) {
		src = "/" + src.substr(6);
		dst = "/" + dst.substr(6);
	} else if (src.begins_with("user://") && dst.begins_with("user://")) {
		src = "/" + src.substr(7);
		dst = "/" + dst.substr(7);
	} else if (src.begins_with("/") && dst.begins_with("/")) {
		// Both rooted.
	} else {
		// Compare the drives.
		const String src_begin = src.get_slicec('/', 0);
		const String dst_begin = dst.get_slicec('/', 0);
		if (src_begin != dst_begin) {
			return p_path; // Impossible to do this.
		}
		src = src.substr(src_begin.length());
		dst = dst.substr(dst_begin.length());
	}

	// An empty rest (the root itself) has no parts.
	src = _inner_path(src);
	dst = _inner_path(dst);
	const Vector<String> src_dirs = src.is_empty() ? Vector<String>() : src.split("/");
	const Vector<String> dst_dirs = dst.is_empty() ? Vector<String>() : dst.split("/");

	int common = 0;
	while (common < src_dirs.size() && common < dst_dirs.size() && src_dirs[common] == dst_dirs[common]) {
		common++;
	}

	String dir;
	for (int i = src_dirs.size() - 1; i >= common; i--) {
		dir += "../";
	}
	for (int i = common; i < dst_dirs.size(); i++) {
		dir += dst_dirs[i] + "/";
	}
	if (dir.is_empty()) {
		dir = "./";
	}
	return dir;
}

String String::path_to_file(const String &p_path) const {
	// Backslashes are turned into slashes first so the base directory of a
	// Windows path is found.
	const String src = replace_char('\\', '/');
	const String dst = p_path.replace_char('\\', '/');
	const String base = dst.get_base_dir();
	const String rel = src.path_to(base);
	if (rel == base) {
		return p_path; // Drives differ.
	}
	return rel + dst.get_file();
}

String String::simplify_path() const {
	String s = *this;
	String drive;

	// A scheme prefix stays as it is.
	bool found = false;
	const int scheme_pos = s.find("://");
	if (scheme_pos > 0) {
		found = true;
		for (int i = 0; i < scheme_pos; i++) {
			if (!is_ascii_alphanumeric_char(s[i])) {
				found = false;
				break;
			}
		}
		if (found) {
			drive = s.substr(0, scheme_pos + 3);
			s = s.substr(scheme_pos + 3);
		}
	}
	if (!found) {
		if (_is_network_share_path(s)) {
			drive = s.substr(0, 2);
			s = s.substr(2);
		} else if (s.begins_with("/") || s.begins_with("\\")) {
			drive = s.substr(0, 1);
			s = s.substr(1);
		} else {
			int p = s.find(":/");
			if (p == -1) {
				p = s.find(":\\");
			}
			const int first_slash = s.find_char('/');
			if (p != -1 && (first_slash == -1 || p < first_slash)) {
				drive = s.substr(0, p + 2);
				s = s.substr(p + 2);
			}
		}
	}

	s = s.replace("\\", "/");
	while (true) {
		const String compare = s.replace("//", "/");
		if (s == compare) {
			break;
		}
		s = compare;
	}
	Vector<String> dirs = s.split("/", false);

	const bool rooted = is_absolute_path() && !begins_with("res://");
	for (int i = 0; i < dirs.size(); i++) {
		const String d = dirs[i];
		if (d == ".") {
			dirs.remove_at(i);
			i--;
		} else if (d == "..") {
			if (i == 0) {
				if (rooted) {
					dirs.remove_at(i);
					i--;
				}
			} else if (dirs[i - 1] != "..") {
				dirs.remove_at(i);
				dirs.remove_at(i - 1);
				i -= 2;
			}
		}
	}

	s = "";
	for (int i = 0; i < dirs.size(); i++) {
		if (i > 0) {
			s += "/";
		}
		s += dirs[i];
	}

	return drive + s;
}

String String::get_base_dir() const {
	int end = 0;

	// Find the end of the root.
	const int scheme_pos = find("://");
	if (scheme_pos != -1) {
		end = scheme_pos + 3;
	} else {
		int drive_pos = find(":/");
		if (drive_pos == -1) {
			drive_pos = find(":\\");
		}
		if (drive_pos != -1) {
			end = drive_pos + 2;
		} else if (_is_network_share_path(*this)) {
			int separators = 0;
			for (int i = 2; i < length(); i++) {
				const char32_t c = operator[](i);
				if (c == '/' || c == '\\') {
					separators++;
					if (separators == 2) {
						end = i + 1;
						break;
					}
				}
			}
		} else if (begins_with("/")) {
			end = 1;
		}
	}

	const String root = substr(0, end);
	const String rs = substr(end);
	const int sep = MAX(rs.rfind_char('/'), rs.rfind_char('\\'));
	if (sep == -1) {
		return root;
	}
	return root + rs.substr(0, sep);
}

String String::get_file() const {
	const int sep = MAX(rfind_char('/'), rfind_char('\\'));
	if (sep == -1) {
		return *this;
	}
	return substr(sep + 1);
}

String String::get_extension() const {
	const int pos = rfind_char('.');
	if (pos < 0 || pos < MAX(rfind_char('/'), rfind_char('\\'))) {
		return "";
	}
	return substr(pos + 1);
}

String String::get_basename() const {
	const int pos = rfind_char('.');
	if (pos < 0 || pos < MAX(rfind_char('/'), rfind_char('\\'))) {
		return *this;
	}
	return substr(0, pos);
}

String String::path_join(const String &p_file) const {
	if (is_empty()) {
		return p_file;
	}
	if (operator[](length() - 1) == '/' || (p_file.size() > 0 && p_file.operator[](0) == '/')) {
		return *this + p_file;
	}
	return *this + "/" + p_file;
}

/*************************************************************************/
/*  URL                                                                  */
/*************************************************************************/

Error String::parse_url(String &r_scheme, String &r_host, int &r_port, String &r_path, String &r_fragment) const {
	String base = *this;
	r_scheme = "";
	r_host = "";
	r_port = 0;
	r_path = "";
	r_fragment = "";

	int pos = base.find("://");
	if (pos != -1) {
		bool is_scheme_valid = true;
		for (int i = 0; i < pos; i++) {
			const char32_t c = base[i];
			if (!is_ascii_alphanumeric_char(c) && c != '+' && c != '-' && c != '.') {
				is_scheme_valid = false;
				break;
			}
		}
		if (is_scheme_valid) {
			r_scheme = base.substr(0, pos + 3).to_lower();
			base = base.substr(pos + 3);
		}
	}
	pos = base.find_char('#');
	if (pos != -1) {
		r_fragment = base.substr(pos + 1);
		base = base.substr(0, pos);
	}
	pos = base.find_char('/');
	if (pos != -1) {
		r_path = base.substr(pos);
		base = base.substr(0, pos);
	}
	pos = base.find_char('@');
	if (pos != -1) {
		// Drop user information.
		base = base.substr(pos + 1);
	}
	if (base.begins_with("[")) {
		// Bracketed host, such as an IPv6 address.
		pos = base.rfind_char(']');
		if (pos == -1) {
			return ERR_INVALID_PARAMETER;
		}
		r_host = base.substr(1, pos - 1);
		base = base.substr(pos + 1);
	} else {
		if (base.get_slice_count(":") > 2) {
			return ERR_INVALID_PARAMETER;
		}
		pos = base.rfind_char(':');
		if (pos == -1) {
			r_host = base;
			base = "";
		} else {
			r_host = base.substr(0, pos);
			base = base.substr(pos);
		}
	}
	if (r_host.is_empty()) {
		return ERR_INVALID_PARAMETER;
	}
	r_host = r_host.to_lower();
	if (base.begins_with(":")) {
		base = base.substr(1);
		if (!base.is_valid_int()) {
			return ERR_INVALID_PARAMETER;
		}
		const int64_t port = base.to_int();
		if (port < 1 || port > 65535) {
			return ERR_INVALID_PARAMETER;
		}
		r_port = int(port);
	}
	return OK;
}

/*************************************************************************/
/*  Format arguments                                                     */
/*************************************************************************/

FormatArg::FormatArg(const char *p_value) :
		type(STRING), _string(new String(p_value)) {}

FormatArg::FormatArg(const char32_t *p_value) :
		type(STRING), _string(new String(p_value)) {}

FormatArg::FormatArg(const wchar_t *p_value) :
		type(STRING), _string(new String(p_value)) {}

FormatArg::FormatArg(const String &p_value) :
		type(STRING), _string(new String(p_value)) {}

FormatArg::FormatArg(const StringName &p_value) :
		type(STRING), _string(new String(p_value)), _name(true) {}

// A vector value also keeps its own text, which "%s" prints.
void FormatArg::_set_vector_text(const String &p_text) {
	delete _string;
	_string = new String(p_text);
}

FormatArg::FormatArg(const Vector2 &p_value) {
	const double c[2] = { p_value.x, p_value.y };
	*this = vector(c, 2, false);
	_set_vector_text(p_value);
}

FormatArg::FormatArg(const Vector2i &p_value) {
	const double c[2] = { double(p_value.x), double(p_value.y) };
	*this = vector(c, 2, true);
	_set_vector_text(p_value);
}

FormatArg::FormatArg(const Vector3 &p_value) {
	const double c[3] = { p_value.x, p_value.y, p_value.z };
	*this = vector(c, 3, false);
	_set_vector_text(p_value);
}

FormatArg::FormatArg(const Vector3i &p_value) {
	const double c[3] = { double(p_value.x), double(p_value.y), double(p_value.z) };
	*this = vector(c, 3, true);
	_set_vector_text(p_value);
}

FormatArg::FormatArg(const Vector4 &p_value) {
	const double c[4] = { p_value.x, p_value.y, p_value.z, p_value.w };
	*this = vector(c, 4, false);
	_set_vector_text(p_value);
}

FormatArg::FormatArg(const Vector4i &p_value) {
	const double c[4] = { double(p_value.x), double(p_value.y), double(p_value.z), double(p_value.w) };
	*this = vector(c, 4, true);
	_set_vector_text(p_value);
}

void FormatArg::_set_variant(const Variant &p_value) {
	switch (p_value.get_type()) {
		case Variant::NIL:
			*this = FormatArg();
			break;
		case Variant::BOOL:
			*this = FormatArg(p_value.operator bool());
			break;
		case Variant::INT:
			*this = FormatArg(p_value.operator int64_t());
			break;
		case Variant::FLOAT:
			*this = FormatArg(p_value.operator double());
			break;
		case Variant::STRING:
			*this = FormatArg(p_value.operator String());
			break;
		case Variant::STRING_NAME:
			*this = FormatArg(p_value.operator StringName());
			break;
		case Variant::VECTOR2:
			*this = FormatArg(p_value.operator Vector2());
			break;
		case Variant::VECTOR2I:
			*this = FormatArg(p_value.operator Vector2i());
			break;
		case Variant::VECTOR3:
			*this = FormatArg(p_value.operator Vector3());
			break;
		case Variant::VECTOR3I:
			*this = FormatArg(p_value.operator Vector3i());
			break;
		case Variant::VECTOR4:
			*this = FormatArg(p_value.operator Vector4());
			break;
		case Variant::VECTOR4I:
			*this = FormatArg(p_value.operator Vector4i());
			break;
		default:
			// Everything else formats as its text form.
			*this = FormatArg(p_value.operator String());
			break;
	}
}

FormatArg::FormatArg(const FormatArg &p_other) :
		type(p_other.type), _int(p_other._int), _float(p_other._float), _string(p_other._string ? new String(*p_other._string) : nullptr), _component_count(p_other._component_count), _integer_components(p_other._integer_components), _name(p_other._name) {
	memcpy(_components, p_other._components, sizeof(_components));
}

FormatArg &FormatArg::operator=(const FormatArg &p_other) {
	if (this != &p_other) {
		delete _string;
		type = p_other.type;
		_int = p_other._int;
		_float = p_other._float;
		_string = p_other._string ? new String(*p_other._string) : nullptr;
		memcpy(_components, p_other._components, sizeof(_components));
		_component_count = p_other._component_count;
		_integer_components = p_other._integer_components;
		_name = p_other._name;
	}
	return *this;
}

FormatArg FormatArg::vector(const double *p_components, int p_count, bool p_integer) {
	FormatArg arg;
	arg.type = VECTOR;
	arg._component_count = CLAMP(p_count, 2, 4);
	for (int i = 0; i < arg._component_count && i < p_count; i++) {
		arg._components[i] = p_components[i];
	}
	arg._integer_components = p_integer;
	return arg;
}

int FormatArg::get_vector(double *r_components) const {
	if (type != VECTOR) {
		return 0;
	}
	for (int i = 0; i < _component_count; i++) {
		r_components[i] = _components[i];
	}
	return _component_count;
}

FormatArg::~FormatArg() {
	delete _string;
}

int64_t FormatArg::as_int() const {
	switch (type) {
		case BOOL:
		case INT:
			return _int;
		case FLOAT: {
			// Truncation toward zero, saturating outside the 64-bit range.
			if (std::isnan(_float)) {
				return 0;
			}
			if (_float >= 9223372036854775808.0) {
				return INT64_MAX;
			}
			if (_float < -9223372036854775808.0) {
				return INT64_MIN;
			}
			return int64_t(_float);
		}
		case STRING:
			return _string->to_int();
		default:
			return 0;
	}
}

double FormatArg::as_float() const {
	switch (type) {
		case BOOL:
		case INT:
			return double(_int);
		case FLOAT:
			return _float;
		case STRING:
			return _string->to_float();
		default:
			return 0.0;
	}
}

String FormatArg::as_string() const {
	switch (type) {
		case NIL:
			return "<null>";
		case BOOL:
			return _int ? "true" : "false";
		case INT:
			return itos(_int);
		case FLOAT:
			return String::num_real(_float, true);
		case STRING:
			return *_string;
		case VECTOR: {
			if (_string) {
				return *_string;
			}
			String text = "(";
			for (int i = 0; i < _component_count; i++) {
				if (i > 0) {
					text += ", ";
				}
				text += _integer_components ? itos(int64_t(_components[i])) : String::num_real(_components[i], true);
			}
			return text + ")";
		}
	}
	return String();
}

/*************************************************************************/
/*  Formatting                                                           */
/*************************************************************************/

static const String &_sprintf_text(int p_which) {
	// Shared pad and sign texts, made once on first use.
	static const String texts[4] = { "0", " ", "-", "+" };
	return texts[p_which];
}

// Widths and precisions above this are refused: they would only make
// padding of gigabytes.
static constexpr int SPRINTF_MAX_FIELD = 1000000;

String String::sprintf(const Span<FormatArg> &values, bool *error) const {
	static const String &ZERO = _sprintf_text(0);
	static const String &SPACE = _sprintf_text(1);
	static const String &MINUS = _sprintf_text(2);
	static const String &PLUS = _sprintf_text(3);

	String formatted;
	const char32_t *self = get_data();
	bool in_format = false;
	uint64_t value_index = 0;
	int min_chars = 0;
	int min_decimals = 0;
	bool in_decimals = false;
	bool pad_with_zeros = false;
	bool left_justified = false;
	bool show_sign = false;
	bool as_unsigned = false;

	if (error) {
		*error = true;
	}

	for (; *self; self++) {
		const char32_t c = *self;

		if (in_format) {
			switch (c) {
				case '%': {
					formatted += c;
					in_format = false;
					break;
				}
				case 'd':
				case 'o':
				case 'x':
				case 'X': {
					if (value_index >= values.size()) {
						return "not enough arguments for format string";
					}

					if (!values[value_index].is_num()) {
						return "a number is required";
					}

					int64_t value = values[value_index].as_int();
					int base = 16;
					bool capitalize = false;
					switch (c) {
						case 'd':
							base = 10;
							break;
						case 'o':
							base = 8;
							break;
						case 'x':
							break;
						case 'X':
							capitalize = true;
							break;
					}
					String str;
					if (!as_unsigned) {
						if (value == INT64_MIN) {
							// Its magnitude does not fit: keep its digits without the sign.
							str = String::num_int64(value, base, capitalize).trim_prefix("-");
						} else {
							str = String::num_int64(ABS(value), base, capitalize);
						}
					} else {
						uint64_t uvalue = uint64_t(value);
						// Unsigned hexadecimal of a negative 32-bit value uses its 32-bit pattern.
						if (base == 16 && value < 0 && value >= INT32_MIN) {
							uvalue &= 0xffffffff;
						}
						str = String::num_uint64(uvalue, base, capitalize);
					}
					int number_len = str.length();

					bool negative = value < 0 && !as_unsigned;

					int pad_chars_count = (negative || show_sign) ? min_chars - 1 : min_chars;
					const String &pad_char = pad_with_zeros ? ZERO : SPACE;
					if (left_justified) {
						str = str.rpad(pad_chars_count, pad_char);
					} else {
						str = str.lpad(pad_chars_count, pad_char);
					}

					if (show_sign || negative) {
						const String &sign_char = negative ? MINUS : PLUS;
						if (left_justified) {
							str = str.insert(0, sign_char);
						} else {
							str = str.insert(pad_with_zeros ? 0 : str.length() - number_len, sign_char);
						}
					}

					formatted += str;
					++value_index;
					in_format = false;

					break;
				}
				case 'f': {
					if (value_index >= values.size()) {
						return "not enough arguments for format string";
					}

					if (!values[value_index].is_num()) {
						return "a number is required";
					}

					double value = values[value_index].as_float();
					bool is_negative = std::signbit(value);
					String str = String::num(std::fabs(value), min_decimals);
					const bool is_finite = std::isfinite(value);

					if (is_finite) {
						str = str.pad_decimals(min_decimals);
					}

					int initial_len = str.length();

					int pad_chars_count = (is_negative || show_sign) ? min_chars - 1 : min_chars;
					const String &pad_char = (pad_with_zeros && is_finite) ? ZERO : SPACE;
					if (left_justified) {
						str = str.rpad(pad_chars_count, pad_char);
					} else {
						str = str.lpad(pad_chars_count, pad_char);
					}

					if (show_sign || is_negative) {
						const String &sign_char = is_negative ? MINUS : PLUS;
						if (left_justified) {
							str = str.insert(0, sign_char);
						} else {
							// Zero padding (finite values only) takes the sign in front.
							str = str.insert((pad_with_zeros && is_finite) ? 0 : str.length() - initial_len, sign_char);
						}
					}

					formatted += str;
					++value_index;
					in_format = false;
					break;
				}
				case 'v': {
					if (value_index >= values.size()) {
						return "not enough arguments for format string";
					}

					double components[4];
					const int count = values[value_index].get_vector(components);
					if (count == 0) {
						return "%v requires a vector type (Vector2/3/4/2i/3i/4i)";
					}

					String str = "(";
					for (int i = 0; i < count; i++) {
						const double val = components[i];
						// Only "-" is shown, and only below zero.
						const bool is_negative = val < 0;
						String number_str = String::num(std::fabs(val), min_decimals);
						const bool is_finite = std::isfinite(val);
						if (is_finite) {
							number_str = number_str.pad_decimals(min_decimals);
						}
						const int initial_len = number_str.length();

						const int pad_chars_count = is_negative ? min_chars - 1 : min_chars;
						const String &pad_char = (pad_with_zeros && is_finite) ? ZERO : SPACE;
						if (left_justified) {
							number_str = number_str.rpad(pad_chars_count, pad_char);
						} else {
							number_str = number_str.lpad(pad_chars_count, pad_char);
						}

						if (is_negative) {
							if (left_justified) {
								number_str = number_str.insert(0, MINUS);
							} else {
								number_str = number_str.insert((pad_with_zeros && is_finite) ? 0 : number_str.length() - initial_len, MINUS);
							}
						}

						str += number_str;
						if (i < count - 1) {
							str += ", ";
						}
					}
					str += ")";

					formatted += str;
					++value_index;
					in_format = false;
					break;
				}
				case 's': {
					if (value_index >= values.size()) {
						return "not enough arguments for format string";
					}

					String str = values[value_index].as_string();
					if (left_justified) {
						str = str.rpad(min_chars);
					} else {
						str = str.lpad(min_chars);
					}

					formatted += str;
					++value_index;
					in_format = false;
					break;
				}
				case 'c': {
					if (value_index >= values.size()) {
						return "not enough arguments for format string";
					}

					String str;
					if (values[value_index].is_num()) {
						int64_t value = values[value_index].as_int();
						if (value < 0) {
							return "unsigned integer is lower than minimum";
						} else if (value >= 0xd800 && value <= 0xdfff) {
							return "unsigned integer is invalid Unicode character";
						} else if (value > 0x10ffff) {
							return "unsigned integer is greater than maximum";
						}
						str = chr(char32_t(value));
					} else if (values[value_index].is_string() && values[value_index].as_string().length() == 1) {
						str = values[value_index].as_string();
					} else {
						return "%c requires number or single-character string";
					}

					if (left_justified) {
						str = str.rpad(min_chars);
					} else {
						str = str.lpad(min_chars);
					}

					formatted += str;
					++value_index;
					in_format = false;
					break;
				}
				case '-': {
					left_justified = true;
					break;
				}
				case '+': {
					show_sign = true;
					break;
				}
				case 'u': {
					as_unsigned = true;
					break;
				}
				case '0':
				case '1':
				case '2':
				case '3':
				case '4':
				case '5':
				case '6':
				case '7':
				case '8':
				case '9': {
					int n = c - '0';
					// A negative precision from "*" is not extended: the digits start a new number.
					if (in_decimals) {
						min_decimals = MAX(min_decimals, 0);
						if (min_decimals > (SPRINTF_MAX_FIELD - n) / 10) {
							return "precision too large in format";
						}
						min_decimals *= 10;
						min_decimals += n;
					} else {
						if (min_chars > (SPRINTF_MAX_FIELD - n) / 10) {
							return "width too large in format";
						}
						if (c == '0' && min_chars == 0) {
							if (left_justified) {
								WARN_PRINT("'0' flag ignored with '-' flag in string format");
							} else {
								pad_with_zeros = true;
							}
						} else {
							min_chars *= 10;
							min_chars += n;
						}
					}
					break;
				}
				case '.': {
					if (in_decimals) {
						return "too many decimal points in format";
					}
					in_decimals = true;
					min_decimals = 0;
					break;
				}

				case '*': {
					if (value_index >= values.size()) {
						return "not enough arguments for format string";
					}

					double components[4];
					if (!values[value_index].is_num() && values[value_index].get_vector(components) == 0) {
						return "* wants number or vector";
					}

					int size = int(values[value_index].as_int());
					if (size > SPRINTF_MAX_FIELD) {
						return in_decimals ? "precision too large in format" : "width too large in format";
					}

					// Every negative width pads nothing, and every negative precision
					// writes the same: keep one value of each, far from the int limits.
					if (in_decimals) {
						min_decimals = MAX(size, -1);
					} else {
						min_chars = MAX(size, 0);
					}

					++value_index;
					break;
				}

				default: {
					return "unsupported format character";
				}
			}
		} else {
			switch (c) {
				case '%':
					in_format = true;
					// A directive starts with the default state.
					min_chars = 0;
					min_decimals = 6;
					pad_with_zeros = false;
					left_justified = false;
					show_sign = false;
					in_decimals = false;
					as_unsigned = false;
					break;
				default:
					formatted += c;
			}
		}
	}

	if (in_format) {
		return "incomplete format";
	}

	if (value_index != values.size()) {
		return "not all arguments converted during string formatting";
	}

	if (error) {
		*error = false;
	}
	return formatted;
}

String String::sprintf(const Span<Variant> &values, bool *error) const {
	LocalVector<FormatArg> args;
	args.resize(uint32_t(values.size()));
	for (uint64_t i = 0; i < values.size(); i++) {
		args[uint32_t(i)] = FormatArg(values[i]);
	}
	return sprintf(Span<FormatArg>(args.ptr(), args.size()), error);
}

String _vformat_impl(const String &p_text, const FormatArg *p_args, int p_count) {
	bool error = false;
	const String fmt = p_text.sprintf(Span<FormatArg>(p_args, uint64_t(p_count)), &error);
	if (unlikely(error)) {
		_err_print_error("vformat", __FILE__, __LINE__, "Condition \"error\" is true. Returning: String()", String("Formatting error in string \"") + p_text + "\": " + fmt + ".");
		return String();
	}
	return fmt;
}

/*************************************************************************/
/*  Placeholder format                                                   */
/*************************************************************************/

String String::format_key(const String &p_key, const String &p_value, const String &p_placeholder) const {
	return replace(p_placeholder.replace("_", p_key), p_value);
}

String String::format_index(int p_index, const String &p_value, const String &p_placeholder) const {
	if (p_placeholder.contains_char('_')) {
		return replace(p_placeholder.replace("_", itos(p_index)), p_value);
	}
	// Plain placeholders are filled in order.
	return replace_first(p_placeholder, p_value);
}

String String::format(const Span<FormatArg> &p_values, const String &p_placeholder) const {
	String new_string = *this;
	for (uint64_t i = 0; i < p_values.size(); i++) {
		new_string = new_string.format_index(int(i), p_values[i].as_string(), p_placeholder);
	}
	return new_string;
}

String String::format(const Variant &p_values, const String &p_placeholder) const {
	String new_string = *this;
	if (p_values.get_type() == Variant::ARRAY) {
		const Array values = p_values;
		for (int i = 0; i < values.size(); i++) {
			const Variant &element = values[i];
			if (element.get_type() == Variant::ARRAY) {
				const Array pair = element;
				if (pair.size() == 2) {
					new_string = new_string.format_key(pair[0].operator String(), pair[1].operator String(), p_placeholder);
				} else {
					ERR_PRINT(vformat("Invalid format: the inner Array at index %d needs to contain only 2 elements, as a key-value pair.", i));
				}
			} else {
				new_string = new_string.format_index(i, element.operator String(), p_placeholder);
			}
		}
	} else if (p_values.get_type() == Variant::DICTIONARY) {
		const Dictionary d = p_values;
		for (const Variant &key : d.keys()) {
			new_string = new_string.format_key(key.operator String(), d[key].operator String(), p_placeholder);
		}
	} else if (p_values.get_type() == Variant::OBJECT) {
		Object *obj = p_values.get_validated_object();
		ERR_FAIL_NULL_V(obj, new_string);
		List<PropertyInfo> props;
		obj->get_property_list(&props);
		for (const PropertyInfo &E : props) {
			new_string = new_string.format_key(E.name, obj->get(E.name).operator String(), p_placeholder);
		}
	} else {
		ERR_PRINT("Invalid type: use Array, Dictionary or Object.");
	}
	return new_string;
}

/*************************************************************************/
/*  Translation shortcuts                                                */
/*************************************************************************/

String TTR(const String &p_text, const String &p_context) {
	TranslationServer *ts = TranslationServer::get_singleton();
	if (!ts) {
		return p_text;
	}
	const Ref<TranslationDomain> domain = ts->get_editor_domain();
	if (domain.is_null()) {
		return p_text;
	}
	return domain->translate(StringName(p_text), StringName(p_context));
}

String TTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context) {
	TranslationServer *ts = TranslationServer::get_singleton();
	const Ref<TranslationDomain> domain = ts ? ts->get_editor_domain() : Ref<TranslationDomain>();
	if (domain.is_null()) {
		return p_n == 1 ? p_text : p_text_plural;
	}
	return domain->translate_plural(StringName(p_text), StringName(p_text_plural), p_n, StringName(p_context));
}

String RTR(const String &p_text, const String &p_context) {
	TranslationServer *ts = TranslationServer::get_singleton();
	if (!ts) {
		return p_text;
	}
	const Ref<TranslationDomain> domain = ts->get_editor_domain();
	if (domain.is_valid()) {
		const String rtr = domain->translate(StringName(p_text), StringName(p_context));
		if (!rtr.is_empty() && rtr != p_text) {
			return rtr;
		}
	}
	return ts->translate(StringName(p_text), StringName(p_context));
}

String RTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context) {
	TranslationServer *ts = TranslationServer::get_singleton();
	if (!ts) {
		return p_n == 1 ? p_text : p_text_plural;
	}
	const Ref<TranslationDomain> domain = ts->get_editor_domain();
	if (domain.is_valid()) {
		const String rtr = domain->translate_plural(StringName(p_text), StringName(p_text_plural), p_n, StringName(p_context));
		if (!rtr.is_empty() && rtr != p_text && rtr != p_text_plural) {
			return rtr;
		}
	}
	return ts->translate_plural(StringName(p_text), StringName(p_text_plural), p_n, StringName(p_context));
}

static String _expand_docs_url(const String &p_text) {
	return p_text.replace("$DOCS_URL", VOREL_DOCS_URL);
}

String DTR(const String &p_text, const String &p_context) {
	const String text = p_text.dedent().strip_edges(true, true);
	TranslationServer *ts = TranslationServer::get_singleton();
	const Ref<TranslationDomain> domain = ts ? ts->get_doc_domain() : Ref<TranslationDomain>();
	if (domain.is_null()) {
		return _expand_docs_url(text);
	}
	return _expand_docs_url(domain->translate(StringName(text), StringName(p_context)));
}

String DTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context) {
	const String text = p_text.dedent().strip_edges(true, true);
	const String text_plural = p_text_plural.dedent().strip_edges(true, true);
	TranslationServer *ts = TranslationServer::get_singleton();
	const Ref<TranslationDomain> domain = ts ? ts->get_doc_domain() : Ref<TranslationDomain>();
	if (domain.is_null()) {
		return _expand_docs_url(p_n == 1 ? text : text_plural);
	}
	return _expand_docs_url(domain->translate_plural(StringName(text), StringName(text_plural), p_n, StringName(p_context)));
}
