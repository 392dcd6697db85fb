#include "core/object/script_language_extension.h"

#include "core/object/class_db.h"
#include "core/object/script_documentation.h"
#include "core/variant/typed_array.h"

#include <cstdint>
#include <cstring>

// Vocabulary of the overridable methods: names, argument names and types,
// result type, and whether each is required and const. Types are written as
// short codes; see _type_info().

namespace {

struct VirtualArg {
	const char *name;
	const char *type;
};

struct VirtualMethod {
	const char *name;
	const char *result; // Empty: no result.
	bool required;
	bool is_const;
	VirtualArg args[6];
};

PropertyInfo _type_info(const char *p_type, const char *p_name) {
	const String name = p_name;
	if (!p_type || !*p_type) {
		return PropertyInfo(Variant::NIL, name);
	}
	if (!strcmp(p_type, "bool")) {
		return PropertyInfo(Variant::BOOL, name);
	}
	if (!strcmp(p_type, "int")) {
		return PropertyInfo(Variant::INT, name);
	}
	if (!strcmp(p_type, "String")) {
		return PropertyInfo(Variant::STRING, name);
	}
	if (!strcmp(p_type, "StringName")) {
		return PropertyInfo(Variant::STRING_NAME, name);
	}
	if (!strcmp(p_type, "Dictionary")) {
		return PropertyInfo(Variant::DICTIONARY, name);
	}
	if (!strcmp(p_type, "Array")) {
		return PropertyInfo(Variant::ARRAY, name);
	}
	if (!strcmp(p_type, "PackedStringArray")) {
		return PropertyInfo(Variant::PACKED_STRING_ARRAY, name);
	}
	if (!strcmp(p_type, "Variant")) {
		return PropertyInfo(Variant::NIL, name, PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT);
	}
	if (!strcmp(p_type, "Error")) {
		return PropertyInfo(Variant::INT, name, PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_ENUM, "Error");
	}
	if (!strcmp(p_type, "ScriptNameCasing")) {
		return PropertyInfo(Variant::INT, name, PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_ENUM, "ScriptLanguage.ScriptNameCasing");
	}
	if (!strcmp(p_type, "TypedArray<Dictionary>")) {
		return PropertyInfo(Variant::ARRAY, name, PROPERTY_HINT_ARRAY_TYPE, "Dictionary");
	}
	if (!strcmp(p_type, "TypedArray<StringName>")) {
		return PropertyInfo(Variant::ARRAY, name, PROPERTY_HINT_ARRAY_TYPE, "StringName");
	}
	if (!strncmp(p_type, "ptr:", 4)) {
		return PropertyInfo(Variant::INT, name, PROPERTY_HINT_INT_IS_POINTER, p_type + 4);
	}
	// Object classes.
	return PropertyInfo(Variant::OBJECT, name, PROPERTY_HINT_RESOURCE_TYPE, String(p_type), PROPERTY_USAGE_DEFAULT, StringName(p_type));
}

void _register_virtuals(const StringName &p_class, const VirtualMethod *p_methods, int p_count) {
	for (int i = 0; i < p_count; i++) {
		const VirtualMethod &m = p_methods[i];
		MethodInfo mi;
		mi.name = m.name;
		mi.flags = METHOD_FLAG_VIRTUAL | (m.is_const ? METHOD_FLAG_CONST : 0) | (m.required ? METHOD_FLAG_VIRTUAL_REQUIRED : 0);
		if (m.result && *m.result) {
			mi.return_value = _type_info(m.result, "");
		}
		Vector<String> arg_names;
		for (int a = 0; a < 6 && m.args[a].name; a++) {
			mi.arguments.push_back(_type_info(m.args[a].type, m.args[a].name));
			arg_names.push_back(m.args[a].name);
		}
		ClassDB::add_virtual_method(p_class, mi, true, arg_names);
	}
}

const VirtualMethod script_extension_methods[] = {
	{ "_editor_can_reload_from_file", "bool", true, false, {} },
	{ "_placeholder_erased", "", false, false, { { "placeholder", "ptr:void" } } },
	{ "_can_instantiate", "bool", true, true, {} },
	{ "_get_base_script", "Script", true, true, {} },
	{ "_get_global_name", "StringName", true, true, {} },
	{ "_inherits_script", "bool", true, true, { { "script", "Script" } } },
	{ "_get_instance_base_type", "StringName", true, true, {} },
	{ "_instance_create", "ptr:void", true, true, { { "for_object", "Object" } } },
	{ "_placeholder_instance_create", "ptr:void", true, true, { { "for_object", "Object" } } },
	{ "_instance_has", "bool", true, true, { { "object", "Object" } } },
	{ "_has_source_code", "bool", true, true, {} },
	{ "_get_source_code", "String", true, true, {} },
	{ "_set_source_code", "", true, false, { { "code", "String" } } },
	{ "_reload", "Error", true, false, { { "keep_state", "bool" } } },
	{ "_get_doc_class_name", "StringName", true, true, {} },
	{ "_get_documentation", "TypedArray<Dictionary>", true, true, {} },
	{ "_get_class_icon_path", "String", false, true, {} },
	{ "_has_method", "bool", true, true, { { "method", "StringName" } } },
	{ "_has_static_method", "bool", true, true, { { "method", "StringName" } } },
	{ "_get_script_method_argument_count", "Variant", false, true, { { "method", "StringName" } } },
	{ "_get_method_info", "Dictionary", true, true, { { "method", "StringName" } } },
	{ "_is_tool", "bool", true, true, {} },
	{ "_is_valid", "bool", true, true, {} },
	{ "_is_abstract", "bool", false, true, {} },
	{ "_get_language", "ScriptLanguage", true, true, {} },
	{ "_has_script_signal", "bool", true, true, { { "signal", "StringName" } } },
	{ "_get_script_signal_list", "TypedArray<Dictionary>", true, true, {} },
	{ "_has_property_default_value", "bool", true, true, { { "property", "StringName" } } },
	{ "_get_property_default_value", "Variant", true, true, { { "property", "StringName" } } },
	{ "_update_exports", "", true, false, {} },
	{ "_get_script_method_list", "TypedArray<Dictionary>", true, true, {} },
	{ "_get_script_property_list", "TypedArray<Dictionary>", true, true, {} },
	{ "_get_member_line", "int", true, true, { { "member", "StringName" } } },
	{ "_get_constants", "Dictionary", true, true, {} },
	{ "_get_members", "TypedArray<StringName>", true, true, {} },
	{ "_is_placeholder_fallback_enabled", "bool", true, true, {} },
	{ "_get_rpc_config", "Variant", true, true, {} },
};

const VirtualMethod script_language_extension_methods[] = {
	{ "_get_name", "String", true, true, {} },
	{ "_init", "", true, false, {} },
	{ "_get_type", "String", true, true, {} },
	{ "_get_extension", "String", true, true, {} },
	{ "_finish", "", true, false, {} },
	{ "_get_reserved_words", "PackedStringArray", true, true, {} },
	{ "_is_control_flow_keyword", "bool", true, true, { { "keyword", "String" } } },
	{ "_get_comment_delimiters", "PackedStringArray", true, true, {} },
	{ "_get_doc_comment_delimiters", "PackedStringArray", false, true, {} },
	{ "_get_string_delimiters", "PackedStringArray", true, true, {} },
	{ "_make_template", "Script", true, true, { { "template", "String" }, { "class_name", "String" }, { "base_class_name", "String" } } },
	{ "_get_built_in_templates", "TypedArray<Dictionary>", true, true, { { "object", "StringName" } } },
	{ "_is_using_templates", "bool", true, false, {} },
	{ "_validate", "Dictionary", true, true, { { "script", "String" }, { "path", "String" }, { "validate_functions", "bool" }, { "validate_errors", "bool" }, { "validate_warnings", "bool" }, { "validate_safe_lines", "bool" } } },
	{ "_validate_path", "String", true, true, { { "path", "String" } } },
	{ "_create_script", "Object", true, true, {} },
	{ "_has_named_classes", "bool", false, true, {} },
	{ "_supports_builtin_mode", "bool", true, true, {} },
	{ "_supports_documentation", "bool", true, true, {} },
	{ "_can_inherit_from_file", "bool", true, true, {} },
	{ "_find_function", "int", true, true, { { "function", "String" }, { "code", "String" } } },
	{ "_make_function", "String", true, true, { { "class_name", "String" }, { "function_name", "String" }, { "function_args", "PackedStringArray" } } },
	{ "_can_make_function", "bool", true, true, {} },
	{ "_open_in_external_editor", "Error", true, false, { { "script", "Script" }, { "line", "int" }, { "column", "int" } } },
	{ "_overrides_external_editor", "bool", true, false, {} },
	{ "_preferred_file_name_casing", "ScriptNameCasing", false, true, {} },
	{ "_complete_code", "Dictionary", true, true, { { "code", "String" }, { "path", "String" }, { "owner", "Object" } } },
	{ "_lookup_code", "Dictionary", true, true, { { "code", "String" }, { "symbol", "String" }, { "path", "String" }, { "owner", "Object" } } },
	{ "_auto_indent_code", "String", true, true, { { "code", "String" }, { "from_line", "int" }, { "to_line", "int" } } },
	{ "_add_global_constant", "", true, false, { { "name", "StringName" }, { "value", "Variant" } } },
	{ "_add_named_global_constant", "", true, false, { { "name", "StringName" }, { "value", "Variant" } } },
	{ "_remove_named_global_constant", "", true, false, { { "name", "StringName" } } },
	{ "_thread_enter", "", true, false, {} },
	{ "_thread_exit", "", true, false, {} },
	{ "_debug_get_error", "String", true, true, {} },
	{ "_debug_get_stack_level_count", "int", true, true, {} },
	{ "_debug_get_stack_level_line", "int", true, true, { { "level", "int" } } },
	{ "_debug_get_stack_level_function", "String", true, true, { { "level", "int" } } },
	{ "_debug_get_stack_level_source", "String", true, true, { { "level", "int" } } },
	{ "_debug_get_stack_level_locals", "Dictionary", true, false, { { "level", "int" }, { "max_subitems", "int" }, { "max_depth", "int" } } },
	{ "_debug_get_stack_level_members", "Dictionary", true, false, { { "level", "int" }, { "max_subitems", "int" }, { "max_depth", "int" } } },
	{ "_debug_get_stack_level_instance", "ptr:void", true, false, { { "level", "int" } } },
	{ "_debug_get_globals", "Dictionary", true, false, { { "max_subitems", "int" }, { "max_depth", "int" } } },
	{ "_debug_parse_stack_level_expression", "String", true, false, { { "level", "int" }, { "expression", "String" }, { "max_subitems", "int" }, { "max_depth", "int" } } },
	{ "_debug_get_current_stack_info", "TypedArray<Dictionary>", true, false, {} },
	{ "_reload_all_scripts", "", true, false, {} },
	{ "_reload_scripts", "", true, false, { { "scripts", "Array" }, { "soft_reload", "bool" } } },
	{ "_reload_tool_script", "", true, false, { { "script", "Script" }, { "soft_reload", "bool" } } },
	{ "_get_recognized_extensions", "PackedStringArray", true, true, {} },
	{ "_get_public_functions", "TypedArray<Dictionary>", true, true, {} },
	{ "_get_public_constants", "Dictionary", true, true, {} },
	{ "_get_public_annotations", "TypedArray<Dictionary>", true, true, {} },
	{ "_profiling_start", "", true, false, {} },
	{ "_profiling_stop", "", true, false, {} },
	{ "_profiling_set_save_native_calls", "", true, false, { { "enable", "bool" } } },
	{ "_profiling_get_accumulated_data", "int", true, false, { { "info_array", "ptr:ScriptLanguageExtensionProfilingInfo" }, { "info_max", "int" } } },
	{ "_profiling_get_frame_data", "int", true, false, { { "info_array", "ptr:ScriptLanguageExtensionProfilingInfo" }, { "info_max", "int" } } },
	{ "_frame", "", true, false, {} },
	{ "_handles_global_class_type", "bool", true, true, { { "type", "String" } } },
	{ "_get_global_class_name", "Dictionary", true, true, { { "path", "String" } } },
};

// Shared by both classes: the object's script instance answers overrides.
bool _call_override(const Object *p_object, const char *p_method, bool p_required, Variant &r_ret, const Variant **p_args, int p_argcount) {
	const StringName method(p_method);
	ScriptInstance *si = p_object->get_script_instance();
	if (si && si->has_method(method)) {
		Callable::CallError ce;
		r_ret = si->callp(method, p_args, p_argcount, ce);
		if (ce.error == Callable::CallError::CALL_OK) {
			return true;
		}
	}
	if (p_required) {
		ERR_PRINT("Required virtual method " + p_object->get_class() + "::" + String(p_method) + " must be overridden before calling.");
	}
	return false;
}

template <typename... VarArgs>
bool _vcall_args(const Object *p_object, const char *p_method, bool p_required, Variant &r_ret, VarArgs... p_args) {
	Variant args[sizeof...(p_args) + 1] = { Variant(p_args)..., Variant() };
	const Variant *argptrs[sizeof...(p_args) + 1];
	for (uint32_t i = 0; i < sizeof...(p_args); i++) {
		argptrs[i] = &args[i];
	}
	return _call_override(p_object, p_method, p_required, r_ret, sizeof...(p_args) ? argptrs : nullptr, (int)sizeof...(p_args));
}

Vector<String> _to_string_vector(const Variant &p_value) {
	PackedStringArray psa = p_value;
	Vector<String> out;
	for (int i = 0; i < psa.size(); i++) {
		out.push_back(psa[i]);
	}
	return out;
}

void _fill_method_list(const Variant &p_value, List<MethodInfo> *r_list) {
	if (!r_list) {
		return;
	}
	Array arr = p_value;
	for (int i = 0; i < arr.size(); i++) {
		r_list->push_back(MethodInfo::from_dict(arr[i]));
	}
}

// A pointer handed over as an integer by a native extension.
template <typename T>
T *_int_to_ptr(const Variant &p_value) {
	if (p_value.get_type() != Variant::INT) {
		return nullptr;
	}
	return reinterpret_cast<T *>((intptr_t)(int64_t)p_value);
}

} // namespace

#define VCALL0(m_name, m_required) \
	Variant ret;                   \
	bool called = _vcall_args(this, m_name, m_required, ret)
#define VCALL(m_name, m_required, ...) \
	Variant ret;                       \
	bool called = _vcall_args(this, m_name, m_required, ret, __VA_ARGS__)

/* ScriptExtension */

bool ScriptExtension::_vcall(const char *p_method, bool p_required, Variant &r_ret, const Variant **p_args, int p_argcount) const {
	return _call_override(this, p_method, p_required, r_ret, p_args, p_argcount);
}

void ScriptExtension::_bind_methods() {
	_register_virtuals(get_class_static(), script_extension_methods, (int)(sizeof(script_extension_methods) / sizeof(script_extension_methods[0])));
}

bool ScriptExtension::editor_can_reload_from_file() {
	VCALL0("_editor_can_reload_from_file", true);
	return called ? ret.booleanize() : false;
}

void ScriptExtension::_placeholder_erased(PlaceHolderScriptInstance *p_placeholder) {
	VCALL("_placeholder_erased", false, (int64_t)(intptr_t)p_placeholder);
	(void)called;
}

bool ScriptExtension::can_instantiate() const {
	VCALL0("_can_instantiate", true);
	return called && ret.booleanize();
}

Ref<Script> ScriptExtension::get_base_script() const {
	VCALL0("_get_base_script", true);
	return called ? Ref<Script>(Object::cast_to<Script>(ret.get_validated_object())) : Ref<Script>();
}

StringName ScriptExtension::get_global_name() const {
	VCALL0("_get_global_name", true);
	return called ? StringName(ret) : StringName();
}

bool ScriptExtension::inherits_script(const Ref<Script> &p_script) const {
	VCALL("_inherits_script", true, p_script);
	return called && ret.booleanize();
}

StringName ScriptExtension::get_instance_base_type() const {
	VCALL0("_get_instance_base_type", true);
	return called ? StringName(ret) : StringName();
}

ScriptInstance *ScriptExtension::instance_create(Object *p_this) {
	VCALL("_instance_create", true, p_this);
	return called ? _int_to_ptr<ScriptInstance>(ret) : nullptr;
}

PlaceHolderScriptInstance *ScriptExtension::placeholder_instance_create(Object *p_this) {
	VCALL("_placeholder_instance_create", true, p_this);
	return called ? _int_to_ptr<PlaceHolderScriptInstance>(ret) : nullptr;
}

bool ScriptExtension::instance_has(const Object *p_this) const {
	VCALL("_instance_has", true, const_cast<Object *>(p_this));
	return called && ret.booleanize();
}

bool ScriptExtension::has_source_code() const {
	VCALL0("_has_source_code", true);
	return called && ret.booleanize();
}

String ScriptExtension::get_source_code() const {
	VCALL0("_get_source_code", true);
	return called ? String(ret) : String();
}

void ScriptExtension::set_source_code(const String &p_code) {
	VCALL("_set_source_code", true, p_code);
	(void)called;
}

Error ScriptExtension::reload(bool p_keep_state) {
	VCALL("_reload", true, p_keep_state);
	return called ? Error(int(ret)) : ERR_UNAVAILABLE;
}

StringName ScriptExtension::get_doc_class_name() const {
	VCALL0("_get_doc_class_name", true);
	return called ? StringName(ret) : StringName();
}

Vector<DocData::ClassDoc> ScriptExtension::get_documentation() const {
	// The documentation records are converted by the documentation layer.
	VCALL0("_get_documentation", true);
	(void)called;
	return Vector<DocData::ClassDoc>();
}

String ScriptExtension::get_class_icon_path() const {
	VCALL0("_get_class_icon_path", false);
	return called ? String(ret) : String();
}

bool ScriptExtension::has_method(const StringName &p_method) const {
	VCALL("_has_method", true, p_method);
	return called && ret.booleanize();
}

bool ScriptExtension::has_static_method(const StringName &p_method) const {
	VCALL("_has_static_method", true, p_method);
	return called && ret.booleanize();
}

int ScriptExtension::get_script_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	VCALL("_get_script_method_argument_count", false, p_method);
	if (called && ret.get_type() == Variant::INT) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return ret;
	}
	return Script::get_script_method_argument_count(p_method, r_is_valid);
}

MethodInfo ScriptExtension::get_method_info(const StringName &p_method) const {
	VCALL("_get_method_info", true, p_method);
	return called ? MethodInfo::from_dict(ret) : MethodInfo();
}

bool ScriptExtension::is_tool() const {
	VCALL0("_is_tool", true);
	return called && ret.booleanize();
}

bool ScriptExtension::is_valid() const {
	VCALL0("_is_valid", true);
	return called && ret.booleanize();
}

bool ScriptExtension::is_abstract() const {
	VCALL0("_is_abstract", false);
	return called && ret.booleanize();
}

ScriptLanguage *ScriptExtension::get_language() const {
	VCALL0("_get_language", true);
	return called ? Object::cast_to<ScriptLanguage>(ret.get_validated_object()) : nullptr;
}

bool ScriptExtension::has_script_signal(const StringName &p_signal) const {
	VCALL("_has_script_signal", true, p_signal);
	return called && ret.booleanize();
}

void ScriptExtension::get_script_signal_list(List<MethodInfo> *r_signals) const {
	VCALL0("_get_script_signal_list", true);
	if (called) {
		_fill_method_list(ret, r_signals);
	}
}

bool ScriptExtension::get_property_default_value(const StringName &p_property, Variant &r_value) const {
	{
		VCALL("_has_property_default_value", true, p_property);
		if (!called || !ret.booleanize()) {
			return false;
		}
	}
	VCALL("_get_property_default_value", true, p_property);
	if (called) {
		r_value = ret;
	}
	return called;
}

void ScriptExtension::update_exports() {
	VCALL0("_update_exports", true);
	(void)called;
}

void ScriptExtension::get_script_method_list(List<MethodInfo> *p_list) const {
	VCALL0("_get_script_method_list", true);
	if (called) {
		_fill_method_list(ret, p_list);
	}
}

void ScriptExtension::get_script_property_list(List<PropertyInfo> *p_list) const {
	VCALL0("_get_script_property_list", true);
	if (!called || !p_list) {
		return;
	}
	Array arr = ret;
	for (int i = 0; i < arr.size(); i++) {
		p_list->push_back(PropertyInfo::from_dict(arr[i]));
	}
}

int ScriptExtension::get_member_line(const StringName &p_member) const {
	VCALL("_get_member_line", true, p_member);
	return called ? int(ret) : -1;
}

void ScriptExtension::get_constants(HashMap<StringName, Variant> *p_constants) {
	VCALL0("_get_constants", true);
	if (!called || !p_constants) {
		return;
	}
	Dictionary d = ret;
	Array keys = d.keys();
	for (int i = 0; i < keys.size(); i++) {
		(*p_constants)[keys[i]] = d[keys[i]];
	}
}

void ScriptExtension::get_members(HashSet<StringName> *p_members) {
	VCALL0("_get_members", true);
	if (!called || !p_members) {
		return;
	}
	Array arr = ret;
	for (int i = 0; i < arr.size(); i++) {
		p_members->insert(arr[i]);
	}
}

bool ScriptExtension::is_placeholder_fallback_enabled() const {
	VCALL0("_is_placeholder_fallback_enabled", true);
	return called && ret.booleanize();
}

const Variant ScriptExtension::get_rpc_config() const {
	VCALL0("_get_rpc_config", true);
	return called ? ret : Variant();
}

/* ScriptLanguageExtension */

bool ScriptLanguageExtension::_vcall(const char *p_method, bool p_required, Variant &r_ret, const Variant **p_args, int p_argcount) const {
	return _call_override(this, p_method, p_required, r_ret, p_args, p_argcount);
}

void ScriptLanguageExtension::_bind_methods() {
	_register_virtuals(get_class_static(), script_language_extension_methods, (int)(sizeof(script_language_extension_methods) / sizeof(script_language_extension_methods[0])));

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
	VCALL0("_get_name", true);
	return called ? String(ret) : String();
}

void ScriptLanguageExtension::init() {
	VCALL0("_init", true);
	(void)called;
}

String ScriptLanguageExtension::get_type() const {
	VCALL0("_get_type", true);
	return called ? String(ret) : String();
}

String ScriptLanguageExtension::get_extension() const {
	VCALL0("_get_extension", true);
	return called ? String(ret) : String();
}

void ScriptLanguageExtension::finish() {
	VCALL0("_finish", true);
	(void)called;
}

Vector<String> ScriptLanguageExtension::get_reserved_words() const {
	VCALL0("_get_reserved_words", true);
	return called ? _to_string_vector(ret) : Vector<String>();
}

bool ScriptLanguageExtension::is_control_flow_keyword(const String &p_keyword) const {
	VCALL("_is_control_flow_keyword", true, p_keyword);
	return called && ret.booleanize();
}

Vector<String> ScriptLanguageExtension::get_comment_delimiters() const {
	VCALL0("_get_comment_delimiters", true);
	return called ? _to_string_vector(ret) : Vector<String>();
}

Vector<String> ScriptLanguageExtension::get_doc_comment_delimiters() const {
	VCALL0("_get_doc_comment_delimiters", false);
	return called ? _to_string_vector(ret) : Vector<String>();
}

Vector<String> ScriptLanguageExtension::get_string_delimiters() const {
	VCALL0("_get_string_delimiters", true);
	return called ? _to_string_vector(ret) : Vector<String>();
}

Ref<Script> ScriptLanguageExtension::make_template(const String &p_template, const String &p_class_name, const String &p_base_class_name) const {
	VCALL("_make_template", true, p_template, p_class_name, p_base_class_name);
	return called ? Ref<Script>(Object::cast_to<Script>(ret.get_validated_object())) : Ref<Script>();
}

Vector<ScriptLanguage::ScriptTemplate> ScriptLanguageExtension::get_built_in_templates(const StringName &p_object) {
	VCALL("_get_built_in_templates", true, p_object);
	Vector<ScriptTemplate> out;
	if (!called) {
		return out;
	}
	Array arr = ret;
	for (int i = 0; i < arr.size(); i++) {
		Dictionary d = arr[i];
		ScriptTemplate st;
		st.inherit = d.get("inherit", "Object");
		st.name = d.get("name", "");
		st.description = d.get("description", "");
		st.content = d.get("content", "");
		st.id = d.get("id", 0);
		st.origin = TemplateLocation(int(d.get("origin", 0)));
		out.push_back(st);
	}
	return out;
}

bool ScriptLanguageExtension::is_using_templates() {
	VCALL0("_is_using_templates", true);
	return called && ret.booleanize();
}

bool ScriptLanguageExtension::validate(const String &p_script, const String &p_path, List<String> *r_functions, List<ScriptError> *r_errors, List<Warning> *r_warnings, HashSet<int> *r_safe_lines) const {
	VCALL("_validate", true, p_script, p_path, r_functions != nullptr, r_errors != nullptr, r_warnings != nullptr, r_safe_lines != nullptr);
	if (!called) {
		return false;
	}
	Dictionary d = ret;
	if (r_functions && d.has("functions")) {
		PackedStringArray functions = d["functions"];
		for (int i = 0; i < functions.size(); i++) {
			r_functions->push_back(functions[i]);
		}
	}
	if (r_errors && d.has("errors")) {
		Array errors = d["errors"];
		for (int i = 0; i < errors.size(); i++) {
			Dictionary e = errors[i];
			ScriptError se;
			se.path = e.get("path", "");
			se.line = e.get("line", -1);
			se.column = e.get("column", -1);
			se.message = e.get("message", "");
			r_errors->push_back(se);
		}
	}
	if (r_warnings && d.has("warnings")) {
		Array warnings = d["warnings"];
		for (int i = 0; i < warnings.size(); i++) {
			Dictionary w = warnings[i];
			Warning sw;
			sw.start_line = w.get("start_line", -1);
			sw.end_line = w.get("end_line", -1);
			sw.code = w.get("code", 0);
			sw.string_code = w.get("string_code", "");
			sw.message = w.get("message", "");
			r_warnings->push_back(sw);
		}
	}
	if (r_safe_lines && d.has("safe_lines")) {
		PackedInt32Array safe_lines = d["safe_lines"];
		for (int i = 0; i < safe_lines.size(); i++) {
			r_safe_lines->insert(safe_lines[i]);
		}
	}
	return d.get("valid", false);
}

String ScriptLanguageExtension::validate_path(const String &p_path) const {
	VCALL("_validate_path", true, p_path);
	return called ? String(ret) : String();
}

Script *ScriptLanguageExtension::create_script() const {
	VCALL0("_create_script", true);
	return called ? Object::cast_to<Script>(ret.get_validated_object()) : nullptr;
}

bool ScriptLanguageExtension::supports_builtin_mode() const {
	VCALL0("_supports_builtin_mode", true);
	return called && ret.booleanize();
}

bool ScriptLanguageExtension::supports_documentation() const {
	VCALL0("_supports_documentation", true);
	return called && ret.booleanize();
}

bool ScriptLanguageExtension::can_inherit_from_file() const {
	VCALL0("_can_inherit_from_file", true);
	return called && ret.booleanize();
}

int ScriptLanguageExtension::find_function(const String &p_function, const String &p_code) const {
	VCALL("_find_function", true, p_function, p_code);
	return called ? int(ret) : -1;
}

String ScriptLanguageExtension::make_function(const String &p_class, const String &p_name, const PackedStringArray &p_args) const {
	VCALL("_make_function", true, p_class, p_name, p_args);
	return called ? String(ret) : String();
}

bool ScriptLanguageExtension::can_make_function() const {
	VCALL0("_can_make_function", true);
	return called ? ret.booleanize() : true;
}

Error ScriptLanguageExtension::open_in_external_editor(const Ref<Script> &p_script, int p_line, int p_col) {
	VCALL("_open_in_external_editor", true, p_script, p_line, p_col);
	return called ? Error(int(ret)) : ERR_UNAVAILABLE;
}

bool ScriptLanguageExtension::overrides_external_editor() {
	VCALL0("_overrides_external_editor", true);
	return called && ret.booleanize();
}

ScriptLanguage::ScriptNameCasing ScriptLanguageExtension::preferred_file_name_casing() const {
	VCALL0("_preferred_file_name_casing", false);
	return called ? ScriptNameCasing(int(ret)) : SCRIPT_NAME_CASING_SNAKE_CASE;
}

Error ScriptLanguageExtension::complete_code(const String &p_code, const String &p_path, Object *p_owner, List<CodeCompletionOption> *r_options, bool &r_force, String &r_call_hint) {
	VCALL("_complete_code", true, p_code, p_path, p_owner);
	if (!called) {
		return ERR_UNAVAILABLE;
	}
	Dictionary d = ret;
	r_force = d.get("force", false);
	r_call_hint = d.get("call_hint", "");
	if (r_options && d.has("options")) {
		Array options = d["options"];
		for (int i = 0; i < options.size(); i++) {
			Dictionary o = options[i];
			CodeCompletionOption option;
			option.kind = CodeCompletionKind(int(o.get("kind", CODE_COMPLETION_KIND_PLAIN_TEXT)));
			option.display = o.get("display_text", "");
			option.insert_text = o.get("insert_text", "");
			option.font_color = o.get("font_color", Color());
			option.icon = Ref<Resource>(Object::cast_to<Resource>(o.get("icon", Variant()).get_validated_object()));
			option.default_value = o.get("default_value", Variant());
			option.location = o.get("location", LOCATION_OTHER);
			option.matches_dirty = true;
			r_options->push_back(option);
		}
	}
	return Error(int(d.get("result", ERR_UNAVAILABLE)));
}

Error ScriptLanguageExtension::lookup_code(const String &p_code, const String &p_symbol, const String &p_path, Object *p_owner, LookupResult &r_result) {
	VCALL("_lookup_code", true, p_code, p_symbol, p_path, p_owner);
	if (!called) {
		return ERR_UNAVAILABLE;
	}
	Dictionary d = ret;
	r_result.type = LookupResultType(int(d.get("type", LOOKUP_RESULT_SCRIPT_LOCATION)));
	r_result.class_name = d.get("class_name", "");
	r_result.class_member = d.get("class_member", "");
	r_result.description = d.get("description", "");
	r_result.is_deprecated = d.get("is_deprecated", false);
	r_result.deprecated_message = d.get("deprecated_message", "");
	r_result.is_experimental = d.get("is_experimental", false);
	r_result.experimental_message = d.get("experimental_message", "");
	r_result.doc_type = d.get("doc_type", "");
	r_result.enumeration = d.get("enumeration", "");
	r_result.is_bitfield = d.get("is_bitfield", false);
	r_result.value = d.get("value", "");
	r_result.script = Ref<Script>(Object::cast_to<Script>(d.get("script", Variant()).get_validated_object()));
	r_result.script_path = d.get("script_path", "");
	r_result.location = d.get("location", -1);
	return Error(int(d.get("result", ERR_UNAVAILABLE)));
}

void ScriptLanguageExtension::auto_indent_code(String &p_code, int p_from_line, int p_to_line) const {
	VCALL("_auto_indent_code", true, p_code, p_from_line, p_to_line);
	if (called && ret.get_type() == Variant::STRING) {
		p_code = ret;
	}
}

void ScriptLanguageExtension::add_global_constant(const StringName &p_variable, const Variant &p_value) {
	VCALL("_add_global_constant", true, p_variable, p_value);
	(void)called;
}

void ScriptLanguageExtension::add_named_global_constant(const StringName &p_name, const Variant &p_value) {
	VCALL("_add_named_global_constant", true, p_name, p_value);
	(void)called;
}

void ScriptLanguageExtension::remove_named_global_constant(const StringName &p_name) {
	VCALL("_remove_named_global_constant", true, p_name);
	(void)called;
}

void ScriptLanguageExtension::thread_enter() {
	VCALL0("_thread_enter", true);
	(void)called;
}

void ScriptLanguageExtension::thread_exit() {
	VCALL0("_thread_exit", true);
	(void)called;
}

String ScriptLanguageExtension::debug_get_error() const {
	VCALL0("_debug_get_error", true);
	return called ? String(ret) : String();
}

int ScriptLanguageExtension::debug_get_stack_level_count() const {
	VCALL0("_debug_get_stack_level_count", true);
	return called ? int(ret) : 0;
}

int ScriptLanguageExtension::debug_get_stack_level_line(int p_level) const {
	VCALL("_debug_get_stack_level_line", true, p_level);
	return called ? int(ret) : 0;
}

String ScriptLanguageExtension::debug_get_stack_level_function(int p_level) const {
	VCALL("_debug_get_stack_level_function", true, p_level);
	return called ? String(ret) : String();
}

String ScriptLanguageExtension::debug_get_stack_level_source(int p_level) const {
	VCALL("_debug_get_stack_level_source", true, p_level);
	return called ? String(ret) : String();
}

static void _fill_variables(const Dictionary &p_dict, const char *p_names_key, List<String> *r_names, List<Variant> *r_values) {
	PackedStringArray names = p_dict.get(p_names_key, PackedStringArray());
	Array values = p_dict.get("values", Array());
	// Pairs only: extra names or values are left out.
	const int count = MIN(names.size(), values.size());
	for (int i = 0; i < count; i++) {
		if (r_names) {
			r_names->push_back(names[i]);
		}
		if (r_values) {
			r_values->push_back(values[i]);
		}
	}
}

void ScriptLanguageExtension::debug_get_stack_level_locals(int p_level, List<String> *p_locals, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	VCALL("_debug_get_stack_level_locals", true, p_level, p_max_subitems, p_max_depth);
	if (called) {
		_fill_variables(ret, "locals", p_locals, p_values);
	}
}

void ScriptLanguageExtension::debug_get_stack_level_members(int p_level, List<String> *p_members, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	VCALL("_debug_get_stack_level_members", true, p_level, p_max_subitems, p_max_depth);
	if (called) {
		_fill_variables(ret, "members", p_members, p_values);
	}
}

ScriptInstance *ScriptLanguageExtension::debug_get_stack_level_instance(int p_level) {
	VCALL("_debug_get_stack_level_instance", true, p_level);
	return called ? _int_to_ptr<ScriptInstance>(ret) : nullptr;
}

void ScriptLanguageExtension::debug_get_globals(List<String> *p_globals, List<Variant> *p_values, int p_max_subitems, int p_max_depth) {
	VCALL("_debug_get_globals", true, p_max_subitems, p_max_depth);
	if (called) {
		_fill_variables(ret, "globals", p_globals, p_values);
	}
}

String ScriptLanguageExtension::debug_parse_stack_level_expression(int p_level, const String &p_expression, int p_max_subitems, int p_max_depth) {
	VCALL("_debug_parse_stack_level_expression", true, p_level, p_expression, p_max_subitems, p_max_depth);
	return called ? String(ret) : String();
}

Vector<ScriptLanguage::StackInfo> ScriptLanguageExtension::debug_get_current_stack_info() {
	VCALL0("_debug_get_current_stack_info", true);
	Vector<StackInfo> out;
	if (!called) {
		return out;
	}
	Array arr = ret;
	for (int i = 0; i < arr.size(); i++) {
		Dictionary d = arr[i];
		StackInfo si;
		si.file = d.get("file", "");
		si.func = d.get("func", "");
		si.line = d.get("line", 0);
		out.push_back(si);
	}
	return out;
}

void ScriptLanguageExtension::reload_all_scripts() {
	VCALL0("_reload_all_scripts", true);
	(void)called;
}

void ScriptLanguageExtension::reload_scripts(const Array &p_scripts, bool p_soft_reload) {
	VCALL("_reload_scripts", true, p_scripts, p_soft_reload);
	(void)called;
}

void ScriptLanguageExtension::reload_tool_script(const Ref<Script> &p_script, bool p_soft_reload) {
	VCALL("_reload_tool_script", true, p_script, p_soft_reload);
	(void)called;
}

void ScriptLanguageExtension::get_recognized_extensions(List<String> *p_extensions) const {
	VCALL0("_get_recognized_extensions", true);
	if (called && p_extensions) {
		PackedStringArray psa = ret;
		for (int i = 0; i < psa.size(); i++) {
			p_extensions->push_back(psa[i]);
		}
	}
}

void ScriptLanguageExtension::get_public_functions(List<MethodInfo> *p_functions) const {
	VCALL0("_get_public_functions", true);
	if (called) {
		_fill_method_list(ret, p_functions);
	}
}

void ScriptLanguageExtension::get_public_constants(List<Pair<String, Variant>> *p_constants) const {
	VCALL0("_get_public_constants", true);
	if (!called || !p_constants) {
		return;
	}
	Dictionary d = ret;
	Array keys = d.keys();
	for (int i = 0; i < keys.size(); i++) {
		p_constants->push_back(Pair<String, Variant>(keys[i], d[keys[i]]));
	}
}

void ScriptLanguageExtension::get_public_annotations(List<MethodInfo> *p_annotations) const {
	VCALL0("_get_public_annotations", true);
	if (called) {
		_fill_method_list(ret, p_annotations);
	}
}

void ScriptLanguageExtension::profiling_start() {
	VCALL0("_profiling_start", true);
	(void)called;
}

void ScriptLanguageExtension::profiling_stop() {
	VCALL0("_profiling_stop", true);
	(void)called;
}

void ScriptLanguageExtension::profiling_set_save_native_calls(bool p_enable) {
	VCALL("_profiling_set_save_native_calls", true, p_enable);
	(void)called;
}

int ScriptLanguageExtension::profiling_get_accumulated_data(ProfilingInfo *p_info_arr, int p_info_max) {
	VCALL("_profiling_get_accumulated_data", true, (int64_t)(intptr_t)p_info_arr, p_info_max);
	// Never more entries than the array holds.
	return called ? CLAMP(int(ret), 0, MAX(p_info_max, 0)) : 0;
}

int ScriptLanguageExtension::profiling_get_frame_data(ProfilingInfo *p_info_arr, int p_info_max) {
	VCALL("_profiling_get_frame_data", true, (int64_t)(intptr_t)p_info_arr, p_info_max);
	return called ? CLAMP(int(ret), 0, MAX(p_info_max, 0)) : 0;
}

void ScriptLanguageExtension::frame() {
	VCALL0("_frame", true);
	(void)called;
}

bool ScriptLanguageExtension::handles_global_class_type(const String &p_type) const {
	VCALL("_handles_global_class_type", true, p_type);
	return called && ret.booleanize();
}

String ScriptLanguageExtension::get_global_class_name(const String &p_path, String *r_base_type, String *r_icon_path, bool *r_is_abstract, bool *r_is_tool) const {
	VCALL("_get_global_class_name", true, p_path);
	if (!called) {
		return String();
	}
	Dictionary d = ret;
	if (r_base_type && d.has("base_type")) {
		*r_base_type = d["base_type"];
	}
	if (r_icon_path && d.has("icon_path")) {
		*r_icon_path = d["icon_path"];
	}
	if (r_is_abstract && d.has("is_abstract")) {
		*r_is_abstract = d["is_abstract"];
	}
	if (r_is_tool && d.has("is_tool")) {
		*r_is_tool = d["is_tool"];
	}
	return d.get("name", String());
}
