#pragma once

#include "core/string/ustring.h"
#include "core/templates/local_vector.h"

// Collects pieces of text and joins them with one allocation. 8-bit pieces
// are kept as pointers: they must stay alive until `as_string()` has run.
class StringBuilder {
	int32_t string_length = 0;

	LocalVector<String> strings;
	LocalVector<const char *> c_strings;

	// One entry per append: -1 for a String piece, else the 8-bit piece's length.
	LocalVector<int32_t> appended_strings;

public:
	StringBuilder &append(const String &p_string);
	StringBuilder &append(const char *p_cstring);

	_FORCE_INLINE_ StringBuilder &operator+(const String &p_string) { return append(p_string); }
	_FORCE_INLINE_ StringBuilder &operator+(const char *p_cstring) { return append(p_cstring); }
	_FORCE_INLINE_ void operator+=(const String &p_string) { append(p_string); }
	_FORCE_INLINE_ void operator+=(const char *p_cstring) { append(p_cstring); }

	_FORCE_INLINE_ uint32_t num_strings_appended() const { return appended_strings.size(); }
	_FORCE_INLINE_ int get_string_length() const { return int(string_length); }

	String as_string() const;

	_FORCE_INLINE_ operator String() const { return as_string(); }

	StringBuilder() {}
};
