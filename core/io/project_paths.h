#pragma once

// What the file layer asks of the project settings and of the resource UID
// table. Both install their functions when they come up (and clear them when
// they go); until then resource paths stay untranslated, as they do before
// the project settings exist.

#include "core/string/ustring.h"

class Variant;

struct ProjectPaths {
	// ProjectSettings::get_resource_path; set while the project settings exist.
	static String (*resource_path_func)();
	// ProjectSettings::globalize_path.
	static String (*globalize_path_func)(const String &p_path);
	// ResourceUID: the registered "res://" path of a "uid://" text, or false
	// when the text is no registered UID.
	static bool (*uid_to_path_func)(const String &p_uid_text, String &r_path);

	// ProjectSettings::localize_path.
	static String (*localize_path_func)(const String &p_path);
	// ProjectSettings::get_setting_with_override: the value of a setting, or
	// p_default when there is none.
	static Variant (*setting_func)(const String &p_name, const Variant &p_default);

	static bool has_project_settings() { return resource_path_func != nullptr; }
	static String get_resource_path() { return resource_path_func ? resource_path_func() : String(); }
	// The host form of a path; the path itself without project settings.
	static String globalize_path(const String &p_path) { return globalize_path_func ? globalize_path_func(p_path) : p_path; }

	// The "res://" form of a path; the path itself without project settings.
	static String localize_path(const String &p_path) { return localize_path_func ? localize_path_func(p_path) : p_path; }
	// Every project setting that the resource layer reads goes through here.
	static Variant get_setting(const String &p_name, const Variant &p_default);
	// ProjectSettings::get_project_data_path.
	static String get_project_data_path();

	// Replaces the prefix (such as "res://") of a path with a host folder. The
	// rest is resolved lexically and clamped at the root, so that ".." never
	// leads above the folder. An empty folder gives the relative rest alone.
	static String replace_root(const String &p_path, const String &p_prefix, const String &p_root);
};
