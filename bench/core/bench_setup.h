#pragma once

// One-time set-up shared by the core benchmarks: interned names and the
// Variant tables.

#include "core/string/string_name.h"
#include "core/variant/variant.h"

inline void ensure_setup() {
	static bool done = false;
	if (!done) {
		if (!StringName::is_configured()) {
			StringName::setup();
		}
		Variant::register_types();
		done = true;
	}
}
