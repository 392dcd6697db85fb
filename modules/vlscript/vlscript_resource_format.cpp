#include "modules/vlscript/vlscript_resource_format.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_parser.h"
#include "modules/vlscript/vlscript_tokenizer.h"

#include "core/io/file_access.h"
#include "core/object/class_db.h"

static String _error_text(Error p_error) {
	if (p_error < 0 || p_error >= ERR_MAX) {
		return "(invalid error code)";
	}
	return error_names[p_error];
}

Ref<Resource> ResourceFormatLoaderVLScript::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	Error err;
	bool ignoring = p_cache_mode == CACHE_MODE_IGNORE || p_cache_mode == CACHE_MODE_IGNORE_DEEP;
	const String requested_path = p_original_path.is_empty() ? p_path : p_original_path;
	Ref<VLScript> scr = VLScriptCache::get_full_script(requested_path, err, "", ignoring);

	if (err && scr.is_valid()) {
		// Errors were already reported; the script still loads so that it can be edited.
		ERR_PRINT_ED(vformat(R"(Failed to load script "%s" with error "%s".)", requested_path, _error_text(err)));
	}

	if (r_error) {
		// Don't fail loading because of parsing errors.
		*r_error = scr.is_valid() ? OK : err;
	}

	return scr;
}

void ResourceFormatLoaderVLScript::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("vl");
	p_extensions->push_back("vlc");
}

bool ResourceFormatLoaderVLScript::handles_type(const String &p_type) const {
	return (p_type == "Script" || p_type == "VLScript");
}

String ResourceFormatLoaderVLScript::get_resource_type(const String &p_path) const {
	String el = p_path.get_extension().to_lower();
	if (el == "vl" || el == "vlc") {
		return "VLScript";
	}
	return "";
}

void ResourceFormatLoaderVLScript::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::READ);
	ERR_FAIL_COND_MSG(file.is_null(), "Cannot open file '" + p_path + "'.");

	String source = file->get_as_utf8_string();
	if (source.is_empty()) {
		return;
	}

	VLScriptParser parser;
	if (OK != parser.parse(source, p_path, false)) {
		return;
	}

	for (const String &E : parser.get_dependencies()) {
		p_dependencies->push_back(E);
	}
}

void ResourceFormatLoaderVLScript::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	Ref<VLScript> scr = ResourceLoader::load(p_path);
	if (scr.is_null()) {
		return;
	}
	ScriptLanguage *lang = scr->get_language();
	if (lang == nullptr) {
		return;
	}

	const String source = scr->get_source_code();
	VLScriptTokenizerText tokenizer;
	tokenizer.set_source_code(source);
	const char32_t cursor = 0xFFFF;
	for (VLScriptTokenizer::Token token = tokenizer.scan(); token.type != VLScriptTokenizer::Token::TK_EOF; token = tokenizer.scan()) {
		if (token.type != VLScriptTokenizer::Token::IDENTIFIER) {
			continue;
		}
		// Character offset of the token's start.
		int offset = 0;
		for (int line = 1; line < token.start_line; line++) {
			int next = source.find("\n", offset);
			if (next < 0) {
				break;
			}
			offset = next + 1;
		}
		offset += token.start_column - 1;
		if (offset < 0 || offset > source.length()) {
			continue;
		}
		String with_cursor = source.substr(0, offset) + String::chr(cursor) + source.substr(offset);

		ScriptLanguage::LookupResult result;
		if (lang->lookup_code(with_cursor, token.get_identifier(), p_path, nullptr, result) != OK) {
			continue;
		}
		if (!result.class_name.is_empty() && ClassDB::class_exists(result.class_name)) {
			r_classes->insert(result.class_name);
		}
		if (result.type == ScriptLanguage::LOOKUP_RESULT_CLASS_PROPERTY) {
			PropertyInfo prop;
			if (ClassDB::get_property_info(result.class_name, result.class_member, &prop)) {
				if (!prop.class_name.is_empty() && ClassDB::class_exists(prop.class_name)) {
					r_classes->insert(prop.class_name);
				}
				if (!prop.hint_string.is_empty() && ClassDB::class_exists(prop.hint_string)) {
					r_classes->insert(prop.hint_string);
				}
			}
		} else if (result.type == ScriptLanguage::LOOKUP_RESULT_CLASS_METHOD) {
			MethodInfo met;
			if (ClassDB::get_method_info(result.class_name, result.class_member, &met)) {
				if (!met.return_value.class_name.is_empty() && ClassDB::class_exists(met.return_value.class_name)) {
					r_classes->insert(met.return_value.class_name);
				}
				if (!met.return_value.hint_string.is_empty() && ClassDB::class_exists(met.return_value.hint_string)) {
					r_classes->insert(met.return_value.hint_string);
				}
			}
		}
	}
}

Error ResourceFormatSaverVLScript::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	Ref<VLScript> sqscr = p_resource;
	ERR_FAIL_COND_V(sqscr.is_null(), ERR_INVALID_PARAMETER);

	String source = sqscr->get_source_code();

	{
		Error err;
		Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::WRITE, &err);
		ERR_FAIL_COND_V_MSG(err, err, "Cannot save VLScript file '" + p_path + "'.");

		file->store_string(source);
		if (file->get_error() != OK && file->get_error() != ERR_FILE_EOF) {
			return ERR_CANT_CREATE;
		}
	}

	if (ScriptServer::is_reload_scripts_on_save_enabled() && VLScriptLanguage::get_singleton()) {
		VLScriptLanguage::get_singleton()->reload_tool_script(p_resource, true);
	}

	return OK;
}

void ResourceFormatSaverVLScript::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {
	if (Object::cast_to<VLScript>(*p_resource)) {
		p_extensions->push_back("vl");
	}
}

bool ResourceFormatSaverVLScript::recognize(const Ref<Resource> &p_resource) const {
	return Object::cast_to<VLScript>(*p_resource) != nullptr;
}
