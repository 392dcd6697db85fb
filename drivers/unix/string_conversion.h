#pragma once

#include "core/string/ustring.h"

#include <cstddef>
#include <string>
#include <vector>

// Conversions between the engine's strings and the system's, through iconv.
namespace conv {

// A text in the system's 16-bit form (UTF-16 units). `valid` false stands for
// no text at all, as from bytes that are not UTF-8.
struct NativeString {
	std::u16string units;
	bool valid = false;
};

NativeString to_native_string(const String &p_string);
NativeString to_native_string(const CharString &p_string);
// Empty for no text; an unpaired surrogate becomes U+FFFD.
String to_string(const NativeString &p_string);

// Result of convert() when iconv knows neither encoding pair.
constexpr int UNKNOWN_ENCODING = -1;

// Converts bytes between two iconv encodings into r_output. Returns 0,
// UNKNOWN_ENCODING, or the errno of the failed conversion.
int convert(const char *p_to, const char *p_from, const char *p_input, size_t p_size, std::vector<char> &r_output);

} // namespace conv
