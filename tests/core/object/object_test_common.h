#pragma once

// Test helpers for the object model: interned names set up, class
// registration, text conversion, and a recorder of calls that test classes
// append to.

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/variant/variant.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

inline void ensure_object_test_env() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
}

// Names set up, the value tables filled, Object and RefCounted registered,
// then the given classes in order.
template <typename... T>
void register_test_classes() {
	ensure_object_test_env();
	Variant::register_types();
	ClassDB::register_class<Object>();
	ClassDB::register_class<RefCounted>();
	(ClassDB::register_class<T>(), ...);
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

// A call made the way a script makes it: by name through the object,
// expected to succeed.
inline Variant call_object(Object *p_obj, const char *p_method, std::initializer_list<Variant> p_args = {}) {
	std::vector<const Variant *> ptrs;
	for (const Variant &v : p_args) {
		ptrs.push_back(&v);
	}
	Callable::CallError err;
	Variant ret = p_obj->callp(p_method, ptrs.empty() ? nullptr : ptrs.data(), (int)ptrs.size(), err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_OK) << p_method;
	return ret;
}
