#include "core/object/script_language_extension.h"

#include "core/object/class_db.h"
#include "core/object/script_documentation.h"
#include "core/variant/typed_array.h"

#include <type_traits>
#include <utility>

namespace {

void _append_method_list(const TypedArray<Dictionary> &p_list, List<MethodInfo> *r_list) {
	if (!r_list) {
		return;
	}
	for (int i = 0; i < p_list.size(); i++) {
		r_list->push_back(MethodInfo::from_dict(p_list[i]));
	}
}

// The documentation layer turns dictionaries into class documents when it is
// part of the build; without it, each entry stays an empty record.
template <typename T, typename = void>
struct HasFromDict : std::false_type {};
template <typename T>
struct HasFromDict<T, std::void_t<decltype(T::from_dict(std::declval<Dictionary>()))>> : std::true_type {};

template <typename T>
T _class_doc_from_dict(const Dictionary &p_dict) {
	if constexpr (HasFromDict<T>::value) {
		return T::from_dict(p_dict);
	} else {
		(void)p_dict;
		return T();
	}
}

} // namespace

/* ScriptExtension */

void ScriptExtension::_bind_methods() {
	GDVIRTUAL_BIND(_editor_can_reload_from_file);
	GDVIRTUAL_BIND(_placeholder_erased, "placeholder");
	GDVIRTUAL_BIND(_can_instantiate);
	GDVIRTUAL_BIND(_get_base_script);
	GDVIRTUAL_BIND(_get_global_name);
	GDVIRTUAL_BIND(_inherits_script, "script");
	GDVIRTUAL_BIND(_get_instance_base_type);
	GDVIRTUAL_BIND(_instance_create, "for_object");
	GDVIRTUAL_BIND(_placeholder_instance_create, "for_object");
	GDVIRTUAL_BIND(_instance_has, "object");
	GDVIRTUAL_BIND(_has_source_code);
	GDVIRTUAL_BIND(_get_source_code);
	GDVIRTUAL_BIND(_set_source_code, "code");
	GDVIRTUAL_BIND(_reload, "keep_state");
	GDVIRTUAL_BIND(_get_doc_class_name);
	GDVIRTUAL_BIND(_get_documentation);
	GDVIRTUAL_BIND(_get_class_icon_path);
	GDVIRTUAL_BIND(_has_method, "method");
	GDVIRTUAL_BIND(_has_static_method, "method");
	GDVIRTUAL_BIND(_get_script_method_argument_count, "method");
	GDVIRTUAL_BIND(_get_method_info, "method");
	GDVIRTUAL_BIND(_is_tool);
	GDVIRTUAL_BIND(_is_valid);
	GDVIRTUAL_BIND(_is_abstract);
	GDVIRTUAL_BIND(_get_language);
	GDVIRTUAL_BIND(_has_script_signal, "signal");
	GDVIRTUAL_BIND(_get_script_signal_list);
	GDVIRTUAL_BIND(_has_property_default_value, "property");
	GDVIRTUAL_BIND(_get_property_default_value, "property");
	GDVIRTUAL_BIND(_update_exports);
	GDVIRTUAL_BIND(_get_script_method_list);
	GDVIRTUAL_BIND(_get_script_property_list);
	GDVIRTUAL_BIND(_get_member_line, "member");
	GDVIRTUAL_BIND(_get_constants);
	GDVIRTUAL_BIND(_get_members);
	GDVIRTUAL_BIND(_is_placeholder_fallback_enabled);
	GDVIRTUAL_BIND(_get_rpc_config);
}

bool ScriptExtension::editor_can_reload_from_file() {
	bool ret = false;
	GDVIRTUAL_CALL(_editor_can_reload_from_file, ret);
	return ret;
}

void ScriptExtension::_placeholder_erased(PlaceHolderScriptInstance *p_placeholder) {
	GDVIRTUAL_CALL(_placeholder_erased, p_placeholder);
}

bool ScriptExtension::can_instantiate() const {
	bool ret = false;
	GDVIRTUAL_CALL(_can_instantiate, ret);
	return ret;
}

Ref<Script> ScriptExtension::get_base_script() const {
	Ref<Script> ret;
	GDVIRTUAL_CALL(_get_base_script, ret);
	return ret;
}

StringName ScriptExtension::get_global_name() const {
	StringName ret;
	GDVIRTUAL_CALL(_get_global_name, ret);
	return ret;
}

bool ScriptExtension::inherits_script(const Ref<Script> &p_script) const {
	bool ret = false;
	GDVIRTUAL_CALL(_inherits_script, p_script, ret);
	return ret;
}

StringName ScriptExtension::get_instance_base_type() const {
	StringName ret;
	GDVIRTUAL_CALL(_get_instance_base_type, ret);
	return ret;
}

ScriptInstance *ScriptExtension::instance_create(Object *p_this) {
	VLExtensionPtr<void> ret = nullptr;
	GDVIRTUAL_CALL(_instance_create, p_this, ret);
	return reinterpret_cast<ScriptInstance *>(ret.data);
}

PlaceHolderScriptInstance *ScriptExtension::placeholder_instance_create(Object *p_this) {
	VLExtensionPtr<void> ret = nullptr;
	GDVIRTUAL_CALL(_placeholder_instance_create, p_this, ret);
	return reinterpret_cast<PlaceHolderScriptInstance *>(ret.data);
}

bool ScriptExtension::instance_has(const Object *p_this) const {
	bool ret = false;
	GDVIRTUAL_CALL(_instance_has, p_this, ret);
	return ret;
}

bool ScriptExtension::has_source_code() const {
	bool ret = false;
	GDVIRTUAL_CALL(_has_source_code, ret);
	return ret;
}

String ScriptExtension::get_source_code() const {
	String ret;
	GDVIRTUAL_CALL(_get_source_code, ret);
	return ret;
}

void ScriptExtension::set_source_code(const String &p_code) {
	GDVIRTUAL_CALL(_set_source_code, p_code);
}

Error ScriptExtension::reload(bool p_keep_state) {
	Error ret = OK;
	GDVIRTUAL_CALL(_reload, p_keep_state, ret);
	return ret;
}

StringName ScriptExtension::get_doc_class_name() const {
	StringName ret;
	GDVIRTUAL_CALL(_get_doc_class_name, ret);
	return ret;
}

Vector<DocData::ClassDoc> ScriptExtension::get_documentation() const {
	TypedArray<Dictionary> ret;
	GDVIRTUAL_CALL(_get_documentation, ret);
	Vector<DocData::ClassDoc> class_docs;
	for (int i = 0; i < ret.size(); i++) {
		class_docs.append(_class_doc_from_dict<DocData::ClassDoc>(ret[i]));
	}
	return class_docs;
}

String ScriptExtension::get_class_icon_path() const {
	String ret;
	GDVIRTUAL_CALL(_get_class_icon_path, ret);
	return ret;
}

bool ScriptExtension::has_method(const StringName &p_method) const {
	bool ret = false;
	GDVIRTUAL_CALL(_has_method, p_method, ret);
	return ret;
}

bool ScriptExtension::has_static_method(const StringName &p_method) const {
	bool ret = false;
	GDVIRTUAL_CALL(_has_static_method, p_method, ret);
	return ret;
}

int ScriptExtension::get_script_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	Variant ret;
	if (GDVIRTUAL_CALL(_get_script_method_argument_count, p_method, ret) && ret.get_type() == Variant::INT) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return ret;
	}
	return Script::get_script_method_argument_count(p_method, r_is_valid);
}

MethodInfo ScriptExtension::get_method_info(const StringName &p_method) const {
	Dictionary ret;
	GDVIRTUAL_CALL(_get_method_info, p_method, ret);
	return MethodInfo::from_dict(ret);
}

bool ScriptExtension::is_tool() const {
	bool ret = false;
	GDVIRTUAL_CALL(_is_tool, ret);
	return ret;
}

bool ScriptExtension::is_valid() const {
	bool ret = false;
	GDVIRTUAL_CALL(_is_valid, ret);
	return ret;
}

bool ScriptExtension::is_abstract() const {
	bool ret = false;
	GDVIRTUAL_CALL(_is_abstract, ret);
	return ret;
}

ScriptLanguage *ScriptExtension::get_language() const {
	ScriptLanguage *ret = nullptr;
	GDVIRTUAL_CALL(_get_language, ret);
	return ret;
}

bool ScriptExtension::has_script_signal(const StringName &p_signal) const {
	bool ret = false;
	GDVIRTUAL_CALL(_has_script_signal, p_signal, ret);
	return ret;
}

void ScriptExtension::get_script_signal_list(List<MethodInfo> *r_signals) const {
	TypedArray<Dictionary> ret;
	GDVIRTUAL_CALL(_get_script_signal_list, ret);
	_append_method_list(ret, r_signals);
}

bool ScriptExtension::get_property_default_value(const StringName &p_property, Variant &r_value) const {
	bool has_default = false;
	if (!GDVIRTUAL_CALL(_has_property_default_value, p_property, has_default) || !has_default) {
		return false;
	}
	Variant ret;
	GDVIRTUAL_CALL(_get_property_default_value, p_property, ret);
	r_value = ret;
	return true;
}

void ScriptExtension::update_exports() {
	GDVIRTUAL_CALL(_update_exports);
}

void ScriptExtension::get_script_method_list(List<MethodInfo> *p_list) const {
	TypedArray<Dictionary> ret;
	GDVIRTUAL_CALL(_get_script_method_list, ret);
	_append_method_list(ret, p_list);
}

void ScriptExtension::get_script_property_list(List<PropertyInfo> *p_list) const {
	TypedArray<Dictionary> ret;
	GDVIRTUAL_CALL(_get_script_property_list, ret);
	if (!p_list) {
		return;
	}
	for (int i = 0; i < ret.size(); i++) {
		p_list->push_back(PropertyInfo::from_dict(ret[i]));
	}
}

int ScriptExtension::get_member_line(const StringName &p_member) const {
	int ret = 0;
	GDVIRTUAL_CALL(_get_member_line, p_member, ret);
	return ret;
}

void ScriptExtension::get_constants(HashMap<StringName, Variant> *p_constants) {
	Dictionary ret;
	GDVIRTUAL_CALL(_get_constants, ret);
	if (!p_constants) {
		return;
	}
	const Array keys = ret.keys();
	for (int i = 0; i < keys.size(); i++) {
		p_constants->insert(StringName(keys[i]), ret[keys[i]]);
	}
}

void ScriptExtension::get_members(HashSet<StringName> *p_members) {
	TypedArray<StringName> ret;
	GDVIRTUAL_CALL(_get_members, ret);
	if (!p_members) {
		return;
	}
	for (int i = 0; i < ret.size(); i++) {
		p_members->insert(ret[i]);
	}
}

bool ScriptExtension::is_placeholder_fallback_enabled() const {
	bool ret = false;
	GDVIRTUAL_CALL(_is_placeholder_fallback_enabled, ret);
	return ret;
}

const Variant ScriptExtension::get_rpc_config() const {
	Variant ret;
	GDVIRTUAL_CALL(_get_rpc_config, ret);
	return ret;
}

/* ScriptLanguageExtension */

void ScriptLanguageExtension::_bind_methods() {
	GDVIRTUAL_BIND(_get_name);
	GDVIRTUAL_BIND(_init);
	GDVIRTUAL_BIND(_get_type);
	GDVIRTUAL_BIND(_get_extension);
	GDVIRTUAL_BIND(_finish);
	GDVIRTUAL_BIND(_get_reserved_words);
	GDVIRTUAL_BIND(_is_control_flow_keyword, "keyword");
	GDVIRTUAL_BIND(_get_comment_delimiters);
	GDVIRTUAL_BIND(_get_doc_comment_delimiters);
	GDVIRTUAL_BIND(_get_string_delimiters);
	GDVIRTUAL_BIND(_make_template, "template", "class_name", "base_class_name");
	GDVIRTUAL_BIND(_get_built_in_templates, "object");
	GDVIRTUAL_BIND(_is_using_templates);
	GDVIRTUAL_BIND(_validate, "script", "path", "validate_functions", "validate_errors", "validate_warnings", "validate_safe_lines");
	GDVIRTUAL_BIND(_validate_path, "path");
	GDVIRTUAL_BIND(_create_script);
	GDVIRTUAL_BIND(_has_named_classes);
	GDVIRTUAL_BIND(_supports_builtin_mode);
	GDVIRTUAL_BIND(_supports_documentation);
	GDVIRTUAL_BIND(_can_inherit_from_file);
	GDVIRTUAL_BIND(_find_function, "function", "code");
	GDVIRTUAL_BIND(_make_function, "class_name", "function_name", "function_args");
	GDVIRTUAL_BIND(_can_make_function);
	GDVIRTUAL_BIND(_open_in_external_editor, "script", "line", "column");
	GDVIRTUAL_BIND(_overrides_external_editor);
	GDVIRTUAL_BIND(_preferred_file_name_casing);
	GDVIRTUAL_BIND(_complete_code, "code", "path", "owner");
	GDVIRTUAL_BIND(_lookup_code, "code", "symbol", "path", "owner");
	GDVIRTUAL_BIND(_auto_indent_code, "code", "from_line", "to_line");
	GDVIRTUAL_BIND(_add_global_constant, "name", "value");
	GDVIRTUAL_BIND(_add_named_global_constant, "name", "value");
	GDVIRTUAL_BIND(_remove_named_global_constant, "name");
	GDVIRTUAL_BIND(_thread_enter);
	GDVIRTUAL_BIND(_thread_exit);
	GDVIRTUAL_BIND(_debug_get_error);
	GDVIRTUAL_BIND(_debug_get_stack_level_count);
	GDVIRTUAL_BIND(_debug_get_stack_level_line, "level");
	GDVIRTUAL_BIND(_debug_get_stack_level_function, "level");
	GDVIRTUAL_BIND(_debug_get_stack_level_source, "level");
	GDVIRTUAL_BIND(_debug_get_stack_level_locals, "level", "max_subitems", "max_depth");
	GDVIRTUAL_BIND(_debug_get_stack_level_members, "level", "max_subitems", "max_depth");
	GDVIRTUAL_BIND(_debug_get_stack_level_instance, "level");
	GDVIRTUAL_BIND(_debug_get_globals, "max_subitems", "max_depth");
	GDVIRTUAL_BIND(_debug_parse_stack_level_expression, "level", "expression", "max_subitems", "max_depth");
	GDVIRTUAL_BIND(_debug_get_current_stack_info);
	GDVIRTUAL_BIND(_reload_all_scripts);
	GDVIRTUAL_BIND(_reload_scripts, "scripts", "soft_reload");
	GDVIRTUAL_BIND(_reload_tool_script, "script", "soft_reload");
	GDVIRTUAL_BIND(_get_recognized_extensions);
	GDVIRTUAL_BIND(_get_public_functions);
	GDVIRTUAL_BIND(_get_public_constants);
	GDVIRTUAL_BIND(_get_public_annotations);
	GDVIRTUAL_BIND(_profiling_start);
	GDVIRTUAL_BIND(_profiling_stop);
	GDVIRTUAL_BIND(_profiling_set_save_native_calls, "enable");
	GDVIRTUAL_BIND(_profiling_get_accumulated_data, "info_array", "info_max");
	GDVIRTUAL_BIND(_profiling_get_frame_data, "info_array", "info_max");
	GDVIRTUAL_BIND(_frame);
	GDVIRTUAL_BIND(_handles_global_class_type, "type");
	GDVIRTUAL_BIND(_get_global_class_name, "path");


	BIND_ENUM_CONSTANT(LOOKUP_RESULT_SCRIPT_LOCATION);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_CLASS);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_CLASS_CONSTANT);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_CLASS_PROPERTY);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_CLASS_METHOD);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_CLASS_SIGNAL);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_CLASS_ENUM);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_CLASS_TBD_GLOBALSCOPE);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_CLASS_ANNOTATION);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_LOCAL_CONSTANT);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_LOCAL_VARIABLE);
	BIND_ENUM_CONSTANT(LOOKUP_RESULT_MAX);

	BIND_ENUM_CONSTANT(LOCATION_LOCAL);
	BIND_ENUM_CONSTANT(LOCATION_PARENT_MASK);
	BIND_ENUM_CONSTANT(LOCATION_OTHER_USER_CODE);
	BIND_ENUM_CONSTANT(LOCATION_OTHER);

	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_CLASS);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_FUNCTION);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_SIGNAL);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_VARIABLE);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_MEMBER);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_ENUM);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_CONSTANT);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_NODE_PATH);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_FILE_PATH);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_PLAIN_TEXT);
	BIND_ENUM_CONSTANT(CODE_COMPLETION_KIND_MAX);
}

String ScriptLanguageExtension::get_name() const {
	String ret;
	GDVIRTUAL_CALL(_get_name, ret);
	return ret;
}

void ScriptLanguageExtension::init() {
	GDVIRTUAL_CALL(_init);
}

String ScriptLanguageExtension::get_type() const {
	String ret;
	GDVIRTUAL_CALL(_get_type, ret);
	return ret;
}

String ScriptLanguageExtension::get_extension() const {
	String ret;
	GDVIRTUAL_CALL(_get_extension, ret);
	return ret;
}

void ScriptLanguageExtension::finish() {
	GDVIRTUAL_CALL(_finish);
}

Vector<String> ScriptLanguageExtension::get_reserved_words() const {
	PackedStringArray ret;
	GDVIRTUAL_CALL(_get_reserved_words, ret);
	return ret;
}

bool ScriptLanguageExtension::is_control_flow_keyword(const String &p_keyword) const {
	bool ret = false;
	GDVIRTUAL_CALL(_is_control_flow_keyword, p_keyword, ret);
	return ret;
}

Vector<String> ScriptLanguageExtension::get_comment_delimiters() const {
	PackedStringArray ret;
	GDVIRTUAL_CALL(_get_comment_delimiters, ret);
	return ret;
}

Vector<String> ScriptLanguageExtension::get_doc_comment_delimiters() const {
	PackedStringArray ret;
	GDVIRTUAL_CALL(_get_doc_comment_delimiters, ret);
	return ret;
}

Vector<String> ScriptLanguageExtension::get_string_delimiters() const {
	PackedStringArray ret;
	GDVIRTUAL_CALL(_get_string_delimiters, ret);
	return ret;
}

Ref<Script> ScriptLanguageExtension::make_template(const String &p_template, const String &p_class_name, const String &p_base_class_name) const {
	Ref<Script> ret;
	GDVIRTUAL_CALL(_make_template, p_template, p_class_name, p_base_class_name, ret);
	return ret;
}

Vector<ScriptLanguage::ScriptTemplate> ScriptLanguageExtension::get_built_in_templates(const StringName &p_object) {
	TypedArray<Dictionary> ret;
	GDVIRTUAL_CALL(_get_built_in_templates, p_object, ret);
	Vector<ScriptTemplate> scr_templates;
	for (int i = 0; i < ret.size(); i++) {
		Dictionary d = ret[i];
		ERR_CONTINUE(!d.has("inherit"));
		ERR_CONTINUE(!d.has("name"));
		ERR_CONTINUE(!d.has("description"));
		ERR_CONTINUE(!d.has("content"));
		ERR_CONTINUE(!d.has("id"));
		ERR_CONTINUE(!d.has("origin"));

		ScriptTemplate st;
		st.inherit = d["inherit"];
		st.name = d["name"];
		st.description = d["description"];
		st.content = d["content"];
		st.id = d["id"];
		st.origin = d["origin"];
		scr_templates.push_back(st);
	}
	return scr_templates;
}

bool ScriptLanguageExtension::is_using_templates() {
	bool ret = false;
	GDVIRTUAL_CALL(_is_using_templates, ret);
	return ret;
}

bool ScriptLanguageExtension::validate(const String &p_script, const String &p_path, List<String> *r_functions, List<ScriptError> *r_errors, List<Warning> *r_warnings, HashSet<int> *r_safe_lines) const {
	Dictionary ret;
	GDVIRTUAL_CALL(_validate, p_script, p_path, r_functions != nullptr, r_errors != nullptr, r_warnings != nullptr, r_safe_lines != nullptr, ret);
	if (!ret.has("valid")) {
		return false;
	}
	if (r_functions != nullptr && ret.has("functions")) {
		const PackedStringArray functions = ret["functions"];
		for (int i = 0; i < functions.size(); i++) {
			r_functions->push_back(functions[i]);
		}
	}
	if (r_errors != nullptr && ret.has("errors")) {
		const Array errors = ret["errors"];
		for (int i = 0; i < errors.size(); i++) {
			Dictionary err = errors[i];
			ERR_CONTINUE(!err.has("line"));
			ERR_CONTINUE(!err.has("column"));
			ERR_CONTINUE(!err.has("message"));

			ScriptError serr;
			if (err.has("path")) {
				serr.path = err["path"];
			}
			serr.line = err["line"];
			serr.column = err["column"];
			serr.message = err["message"];
			r_errors->push_back(serr);
		}
	}
	if (r_warnings != nullptr && ret.has("warnings")) {
		const Array warnings = ret["warnings"];
		for (int i = 0; i < warnings.size(); i++) {
			Dictionary warn = warnings[i];
			ERR_CONTINUE(!warn.has("start_line"));
			ERR_CONTINUE(!warn.has("end_line"));
			ERR_CONTINUE(!warn.has("code"));
			ERR_CONTINUE(!warn.has("string_code"));
			ERR_CONTINUE(!warn.has("message"));

			Warning swarn;
			swarn.start_line = warn["start_line"];
			swarn.end_line = warn["end_line"];
			swarn.code = warn["code"];
			swarn.string_code = warn["string_code"];
			swarn.message = warn["message"];
			r_warnings->push_back(swarn);
		}
	}
	if (r_safe_lines != nullptr && ret.has("safe_lines")) {
		const PackedInt32Array safe_lines = ret["safe_lines"];
		for (int i = 0; i < safe_lines.size(); i++) {
			r_safe_lines->insert(safe_lines[i]);
		}
	}
	return ret["valid"];
}

String ScriptLanguageExtension::validate_path(const String &p_path) const {
	String ret;
	GDVIRTUAL_CALL(_validate_path, p_path, ret);
	return ret;
}

Script *ScriptLanguageExtension::create_script() const {
	Object *ret = nullptr;
	GDVIRTUAL_CALL(_create_script, ret);
	return Object::cast_to<Script>(ret);
}

bool ScriptLanguageExtension::supports_builtin_mode() const {
	bool ret = false;
	GDVIRTUAL_CALL(_supports_builtin_mode, ret);
	return ret;
}

bool ScriptLanguageExtension::supports_documentation() const {
	bool ret = false;
	GDVIRTUAL_CALL(_supports_documentation, ret);
	return ret;
}

bool ScriptLanguageExtension::can_inherit_from_file() const {
	bool ret = false;
	GDVIRTUAL_CALL(_can_inherit_from_file, ret);
	return ret;
}

int ScriptLanguageExtension::find_function(const String &p_function, const String &p_code) const {
	int ret = 0;
	GDVIRTUAL_CALL(_find_function, p_function, p_code, ret);
	return ret;
}

String ScriptLanguageExtension::make_function(const String &p_class, const String &p_name, const PackedStringArray &p_args) const {
	String ret;
	GDVIRTUAL_CALL(_make_function, p_class, p_name, p_args, ret);
	return ret;
}

bool ScriptLanguageExtension::can_make_function() const {
	bool ret = false;
	GDVIRTUAL_CALL(_can_make_function, ret);
	return ret;
}

Error ScriptLanguageExtension::open_in_external_editor(const Ref<Script> &p_script, int p_line, int p_col) {
	Error ret = OK;
	GDVIRTUAL_CALL(_open_in_external_editor, p_script, p_line, p_col, ret);
	return ret;
}

bool ScriptLanguageExtension::overrides_external_editor() {
	bool ret = false;
	GDVIRTUAL_CALL(_overrides_external_editor, ret);
	return ret;
}

ScriptLanguage::ScriptNameCasing ScriptLanguageExtension::preferred_file_name_casing() const {
	ScriptNameCasing ret = SCRIPT_NAME_CASING_SNAKE_CASE;
	GDVIRTUAL_CALL(_preferred_file_name_casing, ret);
	return ret;
}

Error ScriptLanguageExtension::complete_code(const String &p_code, const String &p_path, Object *p_owner, List<CodeCompletionOption> *r_options, bool &r_force, String &r_call_hint) {
	Dictionary ret;
	GDVIRTUAL_CALL(_complete_code, p_code, p_path, p_owner, ret);
	if (!ret.has("result")) {
		return ERR_UNAVAILABLE;
	}

	if (r_options != nullptr && ret.has("options")) {
		const Array options = ret["options"];
		for (int i = 0; i < options.size(); i++) {
			Dictionary op = options[i];
			ERR_CONTINUE(!op.has("kind"));
			ERR_CONTINUE(!op.has("display"));
			ERR_CONTINUE(!op.has("insert_text"));
			ERR_CONTINUE(!op.has("font_color"));
			ERR_CONTINUE(!op.has("icon"));
			ERR_CONTINUE(!op.has("default_value"));
			ERR_CONTINUE(!op.has("location"));

			CodeCompletionOption option;
			option.kind = CodeCompletionKind(int(op["kind"]));
			option.display = op["display"];
			option.insert_text = op["insert_text"];
			option.font_color = op["font_color"];
			option.icon = op["icon"];
			option.default_value = op["default_value"];
			option.location = op["location"];
			if (op.has("matches")) {
				const PackedInt32Array matches = op["matches"];
				ERR_CONTINUE(matches.size() & 1);
				for (int j = 0; j < matches.size(); j += 2) {
					option.matches.push_back(Pair<int, int>(matches[j], matches[j + 1]));
				}
			}
			option.characteristics_stale = true;
			r_options->push_back(option);
		}
	}

	ERR_FAIL_COND_V(!ret.has("force"), ERR_UNAVAILABLE);
	r_force = ret["force"];
	ERR_FAIL_COND_V(!ret.has("call_hint"), ERR_UNAVAILABLE);
	r_call_hint = ret["call_hint"];
	ERR_FAIL_COND_V(!ret.has("result"), ERR_UNAVAILABLE);
	return Error(int(ret["result"]));
}

Error ScriptLanguageExtension::lookup_code(const String &p_code, const String &p_symbol, const String &p_path, Object *p_owner, LookupResult &r_result) {
	Dictionary ret;
	GDVIRTUAL_CALL(_lookup_code, p_code, p_symbol, p_path, p_owner, ret);

	ERR_FAIL_COND_V(!ret.has("result"), ERR_UNAVAILABLE);
	const Error result = Error(int(ret["result"]));

	ERR_FAIL_COND_V(!ret.has("type"), ERR_UNAVAILABLE);
	r_result.type = LookupResultType(int(ret["type"]));

	r_result.class_name = ret.get("class_name", "");
	r_result.class_member = ret.get("class_member", "");
	r_result.description = ret.get("description", "");
	r_result.is_deprecated = ret.get("is_deprecated", false);
	r_result.deprecated_message = ret.get("deprecated_message", "");
	r_result.is_experimental = ret.get("is_experimental", false);
	r_result.experimental_message = ret.get("experimental_message", "");
	r_result.doc_type = ret.get("doc_type", "");
	r_result.enumeration = ret.get("enumeration", "");
	r_result.is_bitfield = ret.get("is_bitfield", false);
	r_result.value = ret.get("value", "");
	r_result.script = ret.get("script", Ref<Script>());
	r_result.script_path = ret.get("script_path", "");
	r_result.location = ret.get("location", -1);

	return result;
}

void ScriptLanguageExtension::auto_indent_code(String &p_code, int p_from_line, int p_to_line) const {
	String ret;
	// Without an override the caller's text stays as it is.
	if (GDVIRTUAL_CALL(_auto_indent_code, p_code, p_from_line, p_to_line, ret)) {
		p_code = ret;
	}
}

void ScriptLanguageExtension::add_global_constant(const StringName &p_variable, const Variant &p_value) {
	GDVIRTUAL_CALL(_add_global_constant, p_variable, p_value);
}

void ScriptLanguageExtension::add_named_global_constant(const StringName &p_name, const Variant &p_value) {
	GDVIRTUAL_CALL(_add_named_global_constant, p_name, p_value);
}

void ScriptLanguageExtension::remove_named_global_constant(const StringName &p_name) {
	GDVIRTUAL_CALL(_remove_named_global_constant, p_name);
}

void ScriptLanguageExtension::thread_enter() {
	GDVIRTUAL_CALL(_thread_enter);
}

void ScriptLanguageExtension::thread_exit() {
	GDVIRTUAL_CALL(_thread_exit);
}

String ScriptLanguageExtension::debug_get_error() const {
	String ret;
	GDVIRTUAL_CALL(_debug_get_error, ret);
	return ret;
}

int ScriptLanguageExtension::debug_get_stack_level_count() const {
	int ret = 0;
	GDVIRTUAL_CALL(_debug_get_stack_level_count, ret);
	return ret;
}

int ScriptLanguageExtension::debug_get_stack_level_line(int p_level) const {
	int ret = 0;
	GDVIRTUAL_CALL(_debug_get_stack_level_line, p_level, ret);
	return ret;
}

String ScriptLanguageExtension::debug_get_stack_level_function(int p_level) const {
	String ret;
	GDVIRTUAL_CALL(_debug_get_stack_level_function, p_level, ret);
	return ret;
}

String ScriptLanguageExtension::debug_get_stack_level_source(int p_level) const {
	String ret;
	GDVIRTUAL_CALL(_debug_get_stack_level_source, p_level, ret);
	return ret;
}

// Appends the names under p_names_key and the values under "values" of a
// debugger answer; the two lists pair up by position.
static void _append_debug_variables(const Dictionary &p_answer, const char *p_names_key, List<String> *r_names, List<Variant> *r_values) {
	if (p_answer.is_empty()) {
		return;
	}
	if (r_names != nullptr && p_answer.has(p_names_key)) {
		const PackedStringArray names = p_answer[p_names_key];
		for (int i = 0; i < names.size(); i++) {
			r_names->push_back(names[i]);
		}
	}
	if (r_values != nullptr && p_answer.has("values")) {
		const Array values = p_answer["values"];
		for (int i = 0; i < values.size(); i++) {
			r_values->push_back(values[i]);
		}
	}
}

void ScriptLanguageExtension::debug_get_stack_level_locals(int p_level, List<String> *p_locals, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	Dictionary ret;
	GDVIRTUAL_CALL(_debug_get_stack_level_locals, p_level, p_max_subitems, p_max_depth, ret);
	_append_debug_variables(ret, "locals", p_locals, p_values);
}

void ScriptLanguageExtension::debug_get_stack_level_members(int p_level, List<String> *p_members, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	Dictionary ret;
	GDVIRTUAL_CALL(_debug_get_stack_level_members, p_level, p_max_subitems, p_max_depth, ret);
	_append_debug_variables(ret, "members", p_members, p_values);
}

ScriptInstance *ScriptLanguageExtension::debug_get_stack_level_instance(int p_level) {
	VLExtensionPtr<void> ret = nullptr;
	GDVIRTUAL_CALL(_debug_get_stack_level_instance, p_level, ret);
	return reinterpret_cast<ScriptInstance *>(ret.data);
}

void ScriptLanguageExtension::debug_get_globals(List<String> *p_globals, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	Dictionary ret;
	GDVIRTUAL_CALL(_debug_get_globals, p_max_subitems, p_max_depth, ret);
	_append_debug_variables(ret, "globals", p_globals, p_values);
}

String ScriptLanguageExtension::debug_parse_stack_level_expression(int p_level, const String &p_expression, int p_max_subitems, int p_max_depth) {
	String ret;
	GDVIRTUAL_CALL(_debug_parse_stack_level_expression, p_level, p_expression, p_max_subitems, p_max_depth, ret);
	return ret;
}

Vector<ScriptLanguage::StackInfo> ScriptLanguageExtension::debug_get_current_stack_info() {
	TypedArray<Dictionary> ret;
	GDVIRTUAL_CALL(_debug_get_current_stack_info, ret);
	Vector<StackInfo> stack_info;
	for (int i = 0; i < ret.size(); i++) {
		Dictionary d = ret[i];
		ERR_CONTINUE(!d.has("file"));
		ERR_CONTINUE(!d.has("func"));
		ERR_CONTINUE(!d.has("line"));

		StackInfo si;
		si.file = d["file"];
		si.func = d["func"];
		si.line = d["line"];
		stack_info.push_back(si);
	}
	return stack_info;
}

void ScriptLanguageExtension::reload_all_scripts() {
	GDVIRTUAL_CALL(_reload_all_scripts);
}

void ScriptLanguageExtension::reload_scripts(const Array &p_scripts, bool p_soft_reload) {
	GDVIRTUAL_CALL(_reload_scripts, p_scripts, p_soft_reload);
}

void ScriptLanguageExtension::reload_tool_script(const Ref<Script> &p_script, bool p_soft_reload) {
	GDVIRTUAL_CALL(_reload_tool_script, p_script, p_soft_reload);
}

void ScriptLanguageExtension::get_recognized_extensions(List<String> *p_extensions) const {
	PackedStringArray ret;
	GDVIRTUAL_CALL(_get_recognized_extensions, ret);
	if (!p_extensions) {
		return;
	}
	for (int i = 0; i < ret.size(); i++) {
		p_extensions->push_back(ret[i]);
	}
}

void ScriptLanguageExtension::get_public_functions(List<MethodInfo> *p_functions) const {
	TypedArray<Dictionary> ret;
	GDVIRTUAL_CALL(_get_public_functions, ret);
	_append_method_list(ret, p_functions);
}

void ScriptLanguageExtension::get_public_constants(List<Pair<String, Variant>> *p_constants) const {
	Dictionary ret;
	GDVIRTUAL_CALL(_get_public_constants, ret);
	// Read as a list: the integer keys 0 to size - 1, in that order.
	const int count = ret.size();
	for (int i = 0; i < count; i++) {
		Dictionary d = ret.get(i, Dictionary());
		ERR_CONTINUE(!d.has("name"));
		ERR_CONTINUE(!d.has("value"));
		if (p_constants) {
			p_constants->push_back(Pair<String, Variant>(d["name"], d["value"]));
		}
	}
}

void ScriptLanguageExtension::get_public_annotations(List<MethodInfo> *p_annotations) const {
	TypedArray<Dictionary> ret;
	GDVIRTUAL_CALL(_get_public_annotations, ret);
	_append_method_list(ret, p_annotations);
}

void ScriptLanguageExtension::profiling_start() {
	GDVIRTUAL_CALL(_profiling_start);
}

void ScriptLanguageExtension::profiling_stop() {
	GDVIRTUAL_CALL(_profiling_stop);
}

void ScriptLanguageExtension::profiling_set_save_native_calls(bool p_enable) {
	GDVIRTUAL_CALL(_profiling_set_save_native_calls, p_enable);
}

int ScriptLanguageExtension::profiling_get_accumulated_data(ProfilingInfo *p_info_arr, int p_info_max) {
	int ret = 0;
	GDVIRTUAL_CALL(_profiling_get_accumulated_data, p_info_arr, p_info_max, ret);
	// Never more records than the array holds.
	return CLAMP(ret, 0, MAX(p_info_max, 0));
}

int ScriptLanguageExtension::profiling_get_frame_data(ProfilingInfo *p_info_arr, int p_info_max) {
	int ret = 0;
	GDVIRTUAL_CALL(_profiling_get_frame_data, p_info_arr, p_info_max, ret);
	return CLAMP(ret, 0, MAX(p_info_max, 0));
}

void ScriptLanguageExtension::frame() {
	GDVIRTUAL_CALL(_frame);
}

bool ScriptLanguageExtension::handles_global_class_type(const String &p_type) const {
	bool ret = false;
	GDVIRTUAL_CALL(_handles_global_class_type, p_type, ret);
	return ret;
}

String ScriptLanguageExtension::get_global_class_name(const String &p_path, String *r_base_type, String *r_icon_path, bool *r_is_abstract, bool *r_is_tool) const {
	Dictionary ret;
	GDVIRTUAL_CALL(_get_global_class_name, p_path, ret);
	if (!ret.has("name")) {
		return String();
	}
	if (r_base_type != nullptr && ret.has("base_type")) {
		*r_base_type = ret["base_type"];
	}
	if (r_icon_path != nullptr && ret.has("icon_path")) {
		*r_icon_path = ret["icon_path"];
	}
	if (r_is_abstract != nullptr && ret.has("is_abstract")) {
		*r_is_abstract = ret["is_abstract"];
	}
	if (r_is_tool != nullptr && ret.has("is_tool")) {
		*r_is_tool = ret["is_tool"];
	}
	return ret["name"];
}
