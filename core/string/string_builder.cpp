#include "core/string/string_builder.h"

#include <cstring>

StringBuilder &StringBuilder::append(const String &p_string) {
	if (p_string.is_empty()) {
		return *this;
	}

	strings.push_back(p_string);
	appended_strings.push_back(-1);

	string_length += p_string.length();

	return *this;
}

StringBuilder &StringBuilder::append(const char *p_cstring) {
	const int32_t len = int32_t(strlen(p_cstring));

	c_strings.push_back(p_cstring);
	appended_strings.push_back(len);

	string_length += len;

	return *this;
}

String StringBuilder::as_string() const {
	if (string_length == 0) {
		return "";
	}

	String string;
	string.resize_uninitialized(int64_t(string_length) + 1);
	char32_t *buffer = string.ptrw();

	int current_position = 0;

	int string_elem = 0;
	int c_string_elem = 0;

	for (uint32_t i = 0; i < appended_strings.size(); i++) {
		if (appended_strings[i] == -1) {
			const String &s = strings[string_elem];
			memcpy(buffer + current_position, s.ptr(), s.length() * sizeof(char32_t));
			current_position += s.length();
			string_elem++;
		} else {
			const char *s = c_strings[c_string_elem];
			for (int32_t j = 0; j < appended_strings[i]; j++) {
				buffer[current_position + j] = static_cast<uint8_t>(s[j]);
			}
			current_position += appended_strings[i];
			c_string_elem++;
		}
	}
	buffer[current_position] = 0;

	return string;
}
