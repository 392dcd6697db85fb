#pragma once

// Test helpers for the translation classes: interned names set up, and a
// translation server alive for the duration of a test.

#include "core/string/string_name.h"
#include "core/string/translation_server.h"
#include "core/string/ustring.h"

#include <string>

inline void ensure_string_names() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
}

inline std::string to_std(const String &p_string) {
	const CharString utf8 = p_string.utf8();
	return std::string(utf8.get_data());
}

inline std::string to_std(const StringName &p_name) {
	return to_std(String(p_name));
}

// A server with no links; restores the links on exit.
class ServerScope {
	TranslationServer::Links saved_links;

public:
	TranslationServer *server = nullptr;

	ServerScope() {
		ensure_string_names();
		saved_links = TranslationServer::links;
		server = memnew(TranslationServer);
	}
	~ServerScope() {
		memdelete(server);
		TranslationServer::links = saved_links;
	}
	TranslationServer *operator->() const { return server; }
};
