#pragma once

// What the parser needs from parts of the language that are not built yet: the
// editor settings, the script cache and the analyzer. Each is one small hook with
// a default that works without them.

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class VLScriptParser;
class VLScriptAnalyzer;
class VLScriptParserRef;

// Width of a tab in columns: the editor's indent size when running as the editor, else 4.
int vlscript_tab_size();

// The script path with the compiled extension ".vlc" turned back into ".vl".
String vlscript_canonicalize_path(const String &p_path);

// The script cache: a parser reference for a path, raised to a status.
typedef Ref<VLScriptParserRef> (*VLScriptCacheGetParserFunc)(const String &p_path, int p_status, Error &r_error, const String &p_owner);
extern VLScriptCacheGetParserFunc vlscript_cache_get_parser_func;
Ref<VLScriptParserRef> vlscript_cache_get_parser(const String &p_path, int p_status, Error &r_error, const String &p_owner);
// Removes a dying reference's entry from the cache.
typedef void (*VLScriptCacheRemoveFunc)(const String &p_path);
extern VLScriptCacheRemoveFunc vlscript_cache_remove_parser_entry_func;

// File contents as the cache reads them.
String vlscript_cache_get_source_code(const String &p_path);
Vector<uint8_t> vlscript_cache_get_binary_tokens(const String &p_path);

// The analyzer's steps, installed by the analyzer; without it the steps fail with ERR_UNAVAILABLE.
struct VLScriptAnalyzerHooks {
	VLScriptAnalyzer *(*create)(VLScriptParser *p_parser) = nullptr;
	void (*destroy)(VLScriptAnalyzer *p_analyzer) = nullptr;
	Error (*resolve_inheritance)(VLScriptAnalyzer *p_analyzer) = nullptr;
	Error (*resolve_interface)(VLScriptAnalyzer *p_analyzer) = nullptr;
	Error (*resolve_body)(VLScriptAnalyzer *p_analyzer) = nullptr;
};
extern VLScriptAnalyzerHooks vlscript_analyzer_hooks;
