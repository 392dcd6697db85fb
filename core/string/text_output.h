#pragma once

// Code points written in place into one growing String, handed over whole.

#include "core/string/ustring.h"
#include "core/typedefs.h"

#include <cstring>
#include <utility>

class TextOutput {
	String str;
	char32_t *buf = nullptr;
	int64_t len = 0;
	int64_t cap = 0;

	void _grow(int64_t p_min) {
		int64_t new_cap = cap < 256 ? 256 : cap * 2;
		while (new_cap < p_min) {
			new_cap *= 2;
		}
		str.resize_uninitialized(new_cap);
		buf = str.ptrw();
		cap = new_cap;
	}

public:
	// Room for p_count more characters; advance() counts those written.
	_FORCE_INLINE_ char32_t *reserve(int64_t p_count) {
		if (unlikely(len + p_count > cap)) {
			_grow(len + p_count);
		}
		return buf + len;
	}
	_FORCE_INLINE_ void advance(int64_t p_count) { len += p_count; }
	_FORCE_INLINE_ int64_t length() const { return len; }

	_FORCE_INLINE_ void put(char32_t p_char) {
		reserve(1)[0] = p_char;
		len++;
	}
	void put_ascii(const char *p_chars, int64_t p_count) {
		char32_t *dst = reserve(p_count);
		for (int64_t i = 0; i < p_count; i++) {
			dst[i] = char32_t(uint8_t(p_chars[i]));
		}
		len += p_count;
	}
	template <size_t N>
	_FORCE_INLINE_ void put_literal(const char (&p_chars)[N]) {
		put_ascii(p_chars, int64_t(N - 1));
	}
	void put_chars(const char32_t *p_chars, int64_t p_count) {
		if (p_count > 0) {
			memcpy(reserve(p_count), p_chars, size_t(p_count) * sizeof(char32_t));
			len += p_count;
		}
	}
	void put_string(const String &p_str) { put_chars(p_str.get_data(), p_str.length()); }

	// The text so far; the output starts empty again.
	String finish() {
		if (len == 0) {
			return String();
		}
		str.resize_uninitialized(len + 1);
		str.ptrw()[len] = 0;
		String result = std::move(str);
		str = String();
		buf = nullptr;
		len = 0;
		cap = 0;
		return result;
	}
};
