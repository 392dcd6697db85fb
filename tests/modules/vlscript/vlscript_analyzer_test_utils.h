#pragma once

#include "modules/vlscript/vlscript_analyzer.h"
#include "modules/vlscript/vlscript_parser_seams.h"
#include "tests/modules/vlscript/vlscript_test_utils.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

// A script cache for tests: one parse handle per path, read from files the test writes.
class VLTestScriptCache {
	static std::map<std::string, Ref<VLScriptParserRef>> &refs() {
		static std::map<std::string, Ref<VLScriptParserRef>> map;
		return map;
	}

	static Ref<VLScriptParserRef> get_parser(const String &p_path, int p_status, Error &r_error, const String &p_owner) {
		const std::string key = vl_std(p_path);
		FILE *file = std::fopen(key.c_str(), "rb");
		if (file == nullptr) {
			r_error = ERR_FILE_NOT_FOUND;
			return Ref<VLScriptParserRef>();
		}
		std::fclose(file);
		Ref<VLScriptParserRef> &ref = refs()[key];
		if (ref.is_null()) {
			ref.instantiate();
			ref->set_path(p_path);
			ref->set_detached(true);
		}
		r_error = ref->raise_status(VLScriptParserRef::Status(p_status));
		return ref;
	}

	VLScriptAnalyzerHooks saved_hooks;

public:
	VLTestScriptCache() {
		saved_hooks = vlscript_analyzer_hooks;
		VLScriptAnalyzer::install_hooks();
		vlscript_cache_get_parser_func = get_parser;
	}
	~VLTestScriptCache() {
		refs().clear();
		vlscript_analyzer_hooks = saved_hooks;
		vlscript_cache_get_parser_func = [](const String &, int, Error &r_error, const String &) {
			r_error = ERR_UNAVAILABLE;
			return Ref<VLScriptParserRef>();
		};
	}

	// Writes a script under a scratch folder and returns its path.
	static String write(const char *p_name, const char *p_source) {
		const std::string path = std::string("/tmp/vlscript_analyzer_tests_") + std::to_string(long(::getpid())) + "_" + p_name;
		FILE *file = std::fopen(path.c_str(), "wb");
		std::fputs(p_source, file);
		std::fclose(file);
		String result;
		result.append_utf8(path.c_str());
		return result;
	}

	static void remove(const String &p_path) {
		std::remove(vl_std(p_path).c_str());
	}
};

// One script parsed and analysed: the analyzer's result and the errors as "line: message" lines.
struct VLAnalysis {
	VLScriptParser parser;
	VLScriptAnalyzer analyzer{ &parser };
	Error parse_error = OK;
	Error error = OK;

	explicit VLAnalysis(const char *p_source, const String &p_path = "res://test.vl") {
		String source;
		source.append_utf8(p_source);
		parse_error = parser.parse(source, p_path, false);
		if (parse_error == OK) {
			error = analyzer.analyze();
		}
	}

	std::string errors() const {
		std::string out;
		for (const VLScriptParser::ParserError &e : parser.get_errors()) {
			out += std::to_string(e.line) + ": " + vl_std(e.message) + "\n";
		}
		return out;
	}

	VLScriptParser::ClassNode *find(const char *p_inner) const {
		VLScriptParser::ClassNode *root = parser.get_tree();
		if (p_inner == nullptr || p_inner[0] == '\0') {
			return root;
		}
		return parser.find_class(root->qualified_name + "::" + String(p_inner));
	}
};
