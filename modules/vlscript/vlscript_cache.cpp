#include "modules/vlscript/vlscript_cache.h"

#include "modules/vlscript/vlscript_parser.h"
#include "modules/vlscript/vlscript_parser_seams.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/templates/hashfuncs.h"

int vlscript_tab_size() {
	// No editor settings in this program.
	return 4;
}

static Ref<VLScriptParserRef> _no_cache_get_parser(const String &p_path, int p_status, Error &r_error, const String &p_owner) {
	r_error = ERR_UNAVAILABLE;
	return Ref<VLScriptParserRef>();
}

VLScriptCacheGetParserFunc vlscript_cache_get_parser_func = _no_cache_get_parser;
VLScriptCacheRemoveFunc vlscript_cache_remove_parser_entry_func = nullptr;
VLScriptAnalyzerHooks vlscript_analyzer_hooks;

Ref<VLScriptParserRef> vlscript_cache_get_parser(const String &p_path, int p_status, Error &r_error, const String &p_owner) {
	return vlscript_cache_get_parser_func(p_path, p_status, r_error, p_owner);
}

String vlscript_cache_get_source_code(const String &p_path) {
	Error err = OK;
	Vector<uint8_t> bytes = FileAccess::get_file_as_bytes(p_path, &err);
	ERR_FAIL_COND_V_MSG(err != OK, String(), "Failed to read script file '" + p_path + "'.");
	String source;
	if (source.append_utf8((const char *)bytes.ptr(), bytes.size()) != OK) {
		ERR_FAIL_V_MSG(String(), "Script '" + p_path + "' contains invalid unicode (UTF-8), so it was not loaded. Please ensure that scripts are saved in valid UTF-8 unicode.");
	}
	return source;
}

Vector<uint8_t> vlscript_cache_get_binary_tokens(const String &p_path) {
	Error err = OK;
	Vector<uint8_t> bytes = FileAccess::get_file_as_bytes(p_path, &err);
	ERR_FAIL_COND_V_MSG(err != OK, Vector<uint8_t>(), "Failed to open binary VLScript file '" + p_path + "'.");
	return bytes;
}

VLScriptParser *VLScriptParserRef::get_parser() {
	if (parser == nullptr) {
		parser = memnew(VLScriptParser);
	}
	return parser;
}

VLScriptAnalyzer *VLScriptParserRef::get_analyzer() {
	if (analyzer == nullptr && vlscript_analyzer_hooks.create != nullptr) {
		analyzer = vlscript_analyzer_hooks.create(get_parser());
	}
	return analyzer;
}

static Error _run_analyzer_step(VLScriptAnalyzer *p_analyzer, Error (*p_step)(VLScriptAnalyzer *)) {
	if (p_analyzer == nullptr || p_step == nullptr) {
		return ERR_UNAVAILABLE;
	}
	return p_step(p_analyzer);
}

Error VLScriptParserRef::raise_status(Status p_new_status) {
	ERR_FAIL_COND_V(clearing, ERR_BUG);
	ERR_FAIL_COND_V(parser == nullptr && status != EMPTY, ERR_BUG);

	while (result == OK && p_new_status > status) {
		switch (status) {
			case EMPTY: {
				// Calling parse will clear the parser, which can destruct another parser ref.
				status = PARSED;
				get_parser()->clear();
				String remapped_path = ResourceLoader::path_remap(path);
				if (remapped_path.get_extension().to_lower() == "vlc") {
					Vector<uint8_t> tokens = vlscript_cache_get_binary_tokens(remapped_path);
					source_hash = hash_djb2_buffer(tokens.ptr(), tokens.size());
					result = get_parser()->parse_binary(tokens, path);
				} else {
					String source = vlscript_cache_get_source_code(remapped_path);
					source_hash = source.hash();
					result = get_parser()->parse(source, path, false);
				}
			} break;
			case PARSED: {
				status = INHERITANCE_RESOLVED;
				result = _run_analyzer_step(get_analyzer(), vlscript_analyzer_hooks.resolve_inheritance);
			} break;
			case INHERITANCE_RESOLVED: {
				status = INTERFACE_RESOLVED;
				result = _run_analyzer_step(get_analyzer(), vlscript_analyzer_hooks.resolve_interface);
			} break;
			case INTERFACE_RESOLVED: {
				status = BODY_RESOLVED;
				result = _run_analyzer_step(get_analyzer(), vlscript_analyzer_hooks.resolve_body);
			} break;
			case BODY_RESOLVED: {
				return result;
			} break;
		}
	}

	return result;
}

void VLScriptParserRef::clear() {
	if (clearing) {
		return;
	}
	clearing = true;

	VLScriptParser *lparser = parser;
	VLScriptAnalyzer *lanalyzer = analyzer;

	parser = nullptr;
	analyzer = nullptr;
	status = EMPTY;
	result = OK;
	source_hash = 0;

	clearing = false;

	if (lanalyzer != nullptr && vlscript_analyzer_hooks.destroy != nullptr) {
		vlscript_analyzer_hooks.destroy(lanalyzer);
	}
	if (lparser != nullptr) {
		memdelete(lparser);
	}
}

VLScriptParserRef::~VLScriptParserRef() {
	clear();

	if (!detached && vlscript_cache_remove_parser_entry_func != nullptr) {
		vlscript_cache_remove_parser_entry_func(path);
	}
}
