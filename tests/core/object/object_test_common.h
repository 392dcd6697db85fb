#pragma once

// Test helpers for the object model: interned names set up, text conversion,
// and a recorder of calls that test classes append to.

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"

#include <string>
#include <vector>

inline void ensure_object_test_env() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
}

inline std::string str(const String &p_string) {
	const CharString utf8 = p_string.utf8();
	return std::string(utf8.get_data());
}

inline std::string str(const StringName &p_name) {
	return str(String(p_name));
}

inline std::string str(const Variant &p_value) {
	return str(String(p_value));
}

// Events recorded by the test classes, in order.
inline std::vector<std::string> &object_test_log() {
	static std::vector<std::string> log;
	return log;
}
