#include "core/io/project_paths.h"

#include "core/variant/variant.h"

String (*ProjectPaths::resource_path_func)() = nullptr;
String (*ProjectPaths::globalize_path_func)(const String &) = nullptr;
bool (*ProjectPaths::uid_to_path_func)(const String &, String &) = nullptr;
String (*ProjectPaths::localize_path_func)(const String &) = nullptr;
Variant (*ProjectPaths::setting_func)(const String &, const Variant &) = nullptr;

Variant ProjectPaths::get_setting(const String &p_name, const Variant &p_default) {
	return setting_func ? setting_func(p_name, p_default) : p_default;
}

String ProjectPaths::get_project_data_path() {
	return "res://.vorel";
}

String ProjectPaths::replace_root(const String &p_path, const String &p_prefix, const String &p_root) {
	const String rest = p_path.substr(p_prefix.length());
	Vector<String> parts = rest.split("/");
	Vector<String> kept;
	for (const String &part : parts) {
		if (part.is_empty() || part == ".") {
			continue;
		}
		if (part == "..") {
			if (!kept.is_empty()) {
				kept.resize(kept.size() - 1);
			}
			continue;
		}
		kept.push_back(part);
	}
	String joined = String("/").join(kept);
	if (rest.ends_with("/") && !joined.is_empty()) {
		joined += "/";
	}
	if (p_root.is_empty()) {
		return joined;
	}
	if (p_root.ends_with("/")) {
		return p_root + joined;
	}
	return p_root + "/" + joined;
}
