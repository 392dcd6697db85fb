#pragma once

#include "core/typedefs.h"

#include "core/string/char_range.inc"

#include <cstddef>
#include <cstdint>

// Binary search over a sorted table of inclusive character ranges.
template <size_t N>
constexpr bool _is_in_char_ranges(char32_t p_char, const CharRange (&p_ranges)[N]) {
	int low = 0;
	int high = int(N) - 1;
	int middle = high / 2;

	while (low <= high) {
		if (p_char < p_ranges[middle].start) {
			high = middle - 1;
		} else if (p_char <= p_ranges[middle].end) {
			return true;
		} else {
			low = middle + 1;
		}
		middle = (low + high) / 2;
	}
	return false;
}

constexpr bool is_unicode_identifier_start(char32_t p_char) {
	return _is_in_char_ranges(p_char, xid_start);
}

constexpr bool is_unicode_identifier_continue(char32_t p_char) {
	return _is_in_char_ranges(p_char, xid_continue);
}

constexpr bool is_unicode_upper_case(char32_t p_char) {
	return _is_in_char_ranges(p_char, uppercase_letter);
}

constexpr bool is_unicode_lower_case(char32_t p_char) {
	return _is_in_char_ranges(p_char, lowercase_letter);
}

constexpr bool is_ascii_upper_case(char32_t p_char) {
	return p_char >= 'A' && p_char <= 'Z';
}

constexpr bool is_ascii_lower_case(char32_t p_char) {
	return p_char >= 'a' && p_char <= 'z';
}

constexpr bool is_ascii_alphabet_char(char32_t p_char) {
	return is_ascii_upper_case(p_char) || is_ascii_lower_case(p_char);
}

constexpr bool is_digit(char32_t p_char) {
	return p_char >= '0' && p_char <= '9';
}

constexpr bool is_ascii_alphanumeric_char(char32_t p_char) {
	return is_ascii_alphabet_char(p_char) || is_digit(p_char);
}

constexpr bool is_ascii_identifier_char(char32_t p_char) {
	return is_ascii_alphanumeric_char(p_char) || p_char == '_';
}

constexpr bool is_hex_digit(char32_t p_char) {
	return is_digit(p_char) || (p_char >= 'a' && p_char <= 'f') || (p_char >= 'A' && p_char <= 'F');
}

// The value of a hexadecimal digit, or -1 for any other character.
constexpr int hex_digit_value(char32_t p_char) {
	if (p_char >= '0' && p_char <= '9') {
		return int(p_char - '0');
	}
	if (p_char >= 'a' && p_char <= 'f') {
		return int(p_char - 'a') + 10;
	}
	if (p_char >= 'A' && p_char <= 'F') {
		return int(p_char - 'A') + 10;
	}
	return -1;
}

constexpr bool is_binary_digit(char32_t p_char) {
	return p_char == '0' || p_char == '1';
}

constexpr bool is_underscore(char32_t p_char) {
	return p_char == '_';
}

constexpr bool is_hyphen(char32_t p_char) {
	return p_char == '-' || p_char == 0x2010 || p_char == 0x2011;
}

constexpr bool is_symbol(char32_t p_char) {
	return p_char != '_' && ((p_char >= 0x21 && p_char <= 0x2F) || (p_char >= 0x3A && p_char <= 0x40) || (p_char >= 0x5B && p_char <= 0x60) || (p_char >= 0x7B && p_char <= 0x7E) || p_char == 0x09 || p_char == 0x20);
}

constexpr bool is_control(char32_t p_char) {
	return p_char <= 0x1F || (p_char >= 0x7F && p_char <= 0x9F);
}

constexpr bool is_linebreak(char32_t p_char) {
	return (p_char >= 0x0A && p_char <= 0x0D) || p_char == 0x85 || p_char == 0x2028 || p_char == 0x2029;
}

constexpr bool is_whitespace(char32_t p_char) {
	return (p_char >= 0x09 && p_char <= 0x0D) || p_char == 0x20 || p_char == 0x85 || p_char == 0xA0 || p_char == 0x1680 || (p_char >= 0x2000 && p_char <= 0x200B) || p_char == 0x2028 || p_char == 0x2029 || p_char == 0x202F || p_char == 0x205F || p_char == 0x3000;
}
