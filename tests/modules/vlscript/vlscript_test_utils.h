#pragma once

#include "modules/vlscript/vlscript_parser.h"

#include <string>

// Parses a script and renders its tree, or its errors as "line:column: message" lines.
struct VLParseResult {
	Error error = OK;
	std::string tree;
	std::string errors;
};

inline std::string vl_std(const String &p_text) {
	return std::string(p_text.utf8().get_data());
}

inline std::string vl_errors_text(const VLScriptParser &p_parser) {
	std::string out;
	for (const VLScriptParser::ParserError &error : p_parser.get_errors()) {
		out += std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + vl_std(error.message) + "\n";
	}
	return out;
}

inline VLParseResult vl_parse(const char *p_source, const char *p_path = "res://test.vl") {
	VLParseResult result;
	VLScriptParser parser;
	String source;
	source.append_utf8(p_source);
	result.error = parser.parse(source, p_path, false);
	result.errors = vl_errors_text(parser);
	VLScriptParser::TreePrinter printer;
	result.tree = vl_std(printer.render_tree(parser));
	return result;
}
