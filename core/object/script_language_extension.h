#pragma once

#include "core/object/gdvirtual.gen.inc"
#include "core/object/script_language.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/type_info.h"
#include "core/variant/typed_array.h"

// Forwards every operation of its base to an overridable "_"-prefixed method,
// so that a native extension or a script can implement a script type or a
// whole language.

// Native record behind the profiling pointers; laid out like ScriptLanguage::ProfilingInfo.
typedef ScriptLanguage::ProfilingInfo ScriptLanguageExtensionProfilingInfo;

GDVIRTUAL_NATIVE_PTR(ScriptLanguageExtensionProfilingInfo)

class ScriptExtension : public Script {
	GDCLASS(ScriptExtension, Script);

protected:
	static void _bind_methods();

	// Overridable methods, in registration order.
	GDVIRTUAL0R_REQUIRED(bool, _editor_can_reload_from_file)
	GDVIRTUAL1(_placeholder_erased, VLExtensionPtr<void>)
	GDVIRTUAL0RC_REQUIRED(bool, _can_instantiate)
	GDVIRTUAL0RC_REQUIRED(Ref<Script>, _get_base_script)
	GDVIRTUAL0RC_REQUIRED(StringName, _get_global_name)
	GDVIRTUAL1RC_REQUIRED(bool, _inherits_script, const Ref<Script> &)
	GDVIRTUAL0RC_REQUIRED(StringName, _get_instance_base_type)
	GDVIRTUAL1RC_REQUIRED(VLExtensionPtr<void>, _instance_create, Object *)
	GDVIRTUAL1RC_REQUIRED(VLExtensionPtr<void>, _placeholder_instance_create, Object *)
	GDVIRTUAL1RC_REQUIRED(bool, _instance_has, const Object *)
	GDVIRTUAL0RC_REQUIRED(bool, _has_source_code)
	GDVIRTUAL0RC_REQUIRED(String, _get_source_code)
	GDVIRTUAL1_REQUIRED(_set_source_code, const String &)
	GDVIRTUAL1R_REQUIRED(Error, _reload, bool)
	GDVIRTUAL0RC_REQUIRED(StringName, _get_doc_class_name)
	GDVIRTUAL0RC_REQUIRED(TypedArray<Dictionary>, _get_documentation)
	GDVIRTUAL0RC(String, _get_class_icon_path)
	GDVIRTUAL1RC_REQUIRED(bool, _has_method, const StringName &)
	GDVIRTUAL1RC_REQUIRED(bool, _has_static_method, const StringName &)
	GDVIRTUAL1RC(Variant, _get_script_method_argument_count, const StringName &)
	GDVIRTUAL1RC_REQUIRED(Dictionary, _get_method_info, const StringName &)
	GDVIRTUAL0RC_REQUIRED(bool, _is_tool)
	GDVIRTUAL0RC_REQUIRED(bool, _is_valid)
	GDVIRTUAL0RC(bool, _is_abstract)
	GDVIRTUAL0RC_REQUIRED(ScriptLanguage *, _get_language)
	GDVIRTUAL1RC_REQUIRED(bool, _has_script_signal, const StringName &)
	GDVIRTUAL0RC_REQUIRED(TypedArray<Dictionary>, _get_script_signal_list)
	GDVIRTUAL1RC_REQUIRED(bool, _has_property_default_value, const StringName &)
	GDVIRTUAL1RC_REQUIRED(Variant, _get_property_default_value, const StringName &)
	GDVIRTUAL0_REQUIRED(_update_exports)
	GDVIRTUAL0RC_REQUIRED(TypedArray<Dictionary>, _get_script_method_list)
	GDVIRTUAL0RC_REQUIRED(TypedArray<Dictionary>, _get_script_property_list)
	GDVIRTUAL1RC_REQUIRED(int, _get_member_line, const StringName &)
	GDVIRTUAL0RC_REQUIRED(Dictionary, _get_constants)
	GDVIRTUAL0RC_REQUIRED(TypedArray<StringName>, _get_members)
	GDVIRTUAL0RC_REQUIRED(bool, _is_placeholder_fallback_enabled)
	GDVIRTUAL0RC_REQUIRED(Variant, _get_rpc_config)

	virtual bool editor_can_reload_from_file() override;
	virtual void _placeholder_erased(PlaceHolderScriptInstance *p_placeholder) override;

public:
	virtual bool can_instantiate() const override;
	virtual Ref<Script> get_base_script() const override;
	virtual StringName get_global_name() const override;
	virtual bool inherits_script(const Ref<Script> &p_script) const override;
	virtual StringName get_instance_base_type() const override;
	virtual ScriptInstance *instance_create(Object *p_this) override;
	virtual PlaceHolderScriptInstance *placeholder_instance_create(Object *p_this) override;
	virtual bool instance_has(const Object *p_this) const override;
	virtual bool has_source_code() const override;
	virtual String get_source_code() const override;
	virtual void set_source_code(const String &p_code) override;
	virtual Error reload(bool p_keep_state = false) override;
	virtual StringName get_doc_class_name() const override;
	virtual Vector<DocData::ClassDoc> get_documentation() const override;
	virtual String get_class_icon_path() const override;
	virtual bool has_method(const StringName &p_method) const override;
	virtual bool has_static_method(const StringName &p_method) const override;
	virtual int get_script_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const override;
	virtual MethodInfo get_method_info(const StringName &p_method) const override;
	virtual bool is_tool() const override;
	virtual bool is_valid() const override;
	virtual bool is_abstract() const override;
	virtual ScriptLanguage *get_language() const override;
	virtual bool has_script_signal(const StringName &p_signal) const override;
	virtual void get_script_signal_list(List<MethodInfo> *r_signals) const override;
	virtual bool get_property_default_value(const StringName &p_property, Variant &r_value) const override;
	virtual void update_exports() override;
	virtual void get_script_method_list(List<MethodInfo> *p_list) const override;
	virtual void get_script_property_list(List<PropertyInfo> *p_list) const override;
	virtual int get_member_line(const StringName &p_member) const override;
	virtual void get_constants(HashMap<StringName, Variant> *p_constants) override;
	virtual void get_members(HashSet<StringName> *p_members) override;
	virtual bool is_placeholder_fallback_enabled() const override;
	virtual const Variant get_rpc_config() const override;

	ScriptExtension() {}
};

class ScriptLanguageExtension : public ScriptLanguage {
	GDCLASS(ScriptLanguageExtension, ScriptLanguage);

protected:
	static void _bind_methods();

	// Overridable methods, in registration order.
	GDVIRTUAL0RC_REQUIRED(String, _get_name)
	GDVIRTUAL0_REQUIRED(_init)
	GDVIRTUAL0RC_REQUIRED(String, _get_type)
	GDVIRTUAL0RC_REQUIRED(String, _get_extension)
	GDVIRTUAL0_REQUIRED(_finish)
	GDVIRTUAL0RC_REQUIRED(PackedStringArray, _get_reserved_words)
	GDVIRTUAL1RC_REQUIRED(bool, _is_control_flow_keyword, const String &)
	GDVIRTUAL0RC_REQUIRED(PackedStringArray, _get_comment_delimiters)
	GDVIRTUAL0RC(PackedStringArray, _get_doc_comment_delimiters)
	GDVIRTUAL0RC_REQUIRED(PackedStringArray, _get_string_delimiters)
	GDVIRTUAL3RC_REQUIRED(Ref<Script>, _make_template, const String &, const String &, const String &)
	GDVIRTUAL1RC_REQUIRED(TypedArray<Dictionary>, _get_built_in_templates, const StringName &)
	GDVIRTUAL0R_REQUIRED(bool, _is_using_templates)
	GDVIRTUAL6RC_REQUIRED(Dictionary, _validate, const String &, const String &, bool, bool, bool, bool)
	GDVIRTUAL1RC_REQUIRED(String, _validate_path, const String &)
	GDVIRTUAL0RC_REQUIRED(Object *, _create_script)
	GDVIRTUAL0RC(bool, _has_named_classes)
	GDVIRTUAL0RC_REQUIRED(bool, _supports_builtin_mode)
	GDVIRTUAL0RC_REQUIRED(bool, _supports_documentation)
	GDVIRTUAL0RC_REQUIRED(bool, _can_inherit_from_file)
	GDVIRTUAL2RC_REQUIRED(int, _find_function, const String &, const String &)
	GDVIRTUAL3RC_REQUIRED(String, _make_function, const String &, const String &, const PackedStringArray &)
	GDVIRTUAL0RC_REQUIRED(bool, _can_make_function)
	GDVIRTUAL3R_REQUIRED(Error, _open_in_external_editor, const Ref<Script> &, int, int)
	GDVIRTUAL0R_REQUIRED(bool, _overrides_external_editor)
	GDVIRTUAL0RC(ScriptLanguage::ScriptNameCasing, _preferred_file_name_casing)
	GDVIRTUAL3RC_REQUIRED(Dictionary, _complete_code, const String &, const String &, Object *)
	GDVIRTUAL4RC_REQUIRED(Dictionary, _lookup_code, const String &, const String &, const String &, Object *)
	GDVIRTUAL3RC_REQUIRED(String, _auto_indent_code, const String &, int, int)
	GDVIRTUAL2_REQUIRED(_add_global_constant, const StringName &, const Variant &)
	GDVIRTUAL2_REQUIRED(_add_named_global_constant, const StringName &, const Variant &)
	GDVIRTUAL1_REQUIRED(_remove_named_global_constant, const StringName &)
	GDVIRTUAL0_REQUIRED(_thread_enter)
	GDVIRTUAL0_REQUIRED(_thread_exit)
	GDVIRTUAL0RC_REQUIRED(String, _debug_get_error)
	GDVIRTUAL0RC_REQUIRED(int, _debug_get_stack_level_count)
	GDVIRTUAL1RC_REQUIRED(int, _debug_get_stack_level_line, int)
	GDVIRTUAL1RC_REQUIRED(String, _debug_get_stack_level_function, int)
	GDVIRTUAL1RC_REQUIRED(String, _debug_get_stack_level_source, int)
	GDVIRTUAL3R_REQUIRED(Dictionary, _debug_get_stack_level_locals, int, int, int)
	GDVIRTUAL3R_REQUIRED(Dictionary, _debug_get_stack_level_members, int, int, int)
	GDVIRTUAL1R_REQUIRED(VLExtensionPtr<void>, _debug_get_stack_level_instance, int)
	GDVIRTUAL2R_REQUIRED(Dictionary, _debug_get_globals, int, int)
	GDVIRTUAL4R_REQUIRED(String, _debug_parse_stack_level_expression, int, const String &, int, int)
	GDVIRTUAL0R_REQUIRED(TypedArray<Dictionary>, _debug_get_current_stack_info)
	GDVIRTUAL0_REQUIRED(_reload_all_scripts)
	GDVIRTUAL2_REQUIRED(_reload_scripts, const Array &, bool)
	GDVIRTUAL2_REQUIRED(_reload_tool_script, const Ref<Script> &, bool)
	GDVIRTUAL0RC_REQUIRED(PackedStringArray, _get_recognized_extensions)
	GDVIRTUAL0RC_REQUIRED(TypedArray<Dictionary>, _get_public_functions)
	GDVIRTUAL0RC_REQUIRED(Dictionary, _get_public_constants)
	GDVIRTUAL0RC_REQUIRED(TypedArray<Dictionary>, _get_public_annotations)
	GDVIRTUAL0_REQUIRED(_profiling_start)
	GDVIRTUAL0_REQUIRED(_profiling_stop)
	GDVIRTUAL1_REQUIRED(_profiling_set_save_native_calls, bool)
	GDVIRTUAL2R_REQUIRED(int, _profiling_get_accumulated_data, VLExtensionPtr<ScriptLanguageExtensionProfilingInfo>, int)
	GDVIRTUAL2R_REQUIRED(int, _profiling_get_frame_data, VLExtensionPtr<ScriptLanguageExtensionProfilingInfo>, int)
	GDVIRTUAL0_REQUIRED(_frame)
	GDVIRTUAL1RC_REQUIRED(bool, _handles_global_class_type, const String &)
	GDVIRTUAL1RC_REQUIRED(Dictionary, _get_global_class_name, const String &)


public:
	virtual String get_name() const override;
	virtual void init() override;
	virtual String get_type() const override;
	virtual String get_extension() const override;
	virtual void finish() override;
	virtual Vector<String> get_reserved_words() const override;
	virtual bool is_control_flow_keyword(const String &p_keyword) const override;
	virtual Vector<String> get_comment_delimiters() const override;
	virtual Vector<String> get_doc_comment_delimiters() const override;
	virtual Vector<String> get_string_delimiters() const override;
	virtual Ref<Script> make_template(const String &p_template, const String &p_class_name, const String &p_base_class_name) const override;
	virtual Vector<ScriptTemplate> get_built_in_templates(const StringName &p_object) override;
	virtual bool is_using_templates() override;
	virtual bool validate(const String &p_script, const String &p_path = "", List<String> *r_functions = nullptr, List<ScriptError> *r_errors = nullptr, List<Warning> *r_warnings = nullptr, HashSet<int> *r_safe_lines = nullptr) const override;
	virtual String validate_path(const String &p_path) const override;
	virtual Script *create_script() const override;
	virtual bool supports_builtin_mode() const override;
	virtual bool supports_documentation() const override;
	virtual bool can_inherit_from_file() const override;
	virtual int find_function(const String &p_function, const String &p_code) const override;
	virtual String make_function(const String &p_class, const String &p_name, const PackedStringArray &p_args) const override;
	virtual bool can_make_function() const override;
	virtual Error open_in_external_editor(const Ref<Script> &p_script, int p_line, int p_col) override;
	virtual bool overrides_external_editor() override;
	virtual ScriptNameCasing preferred_file_name_casing() const override;
	virtual Error complete_code(const String &p_code, const String &p_path, Object *p_owner, List<CodeCompletionOption> *r_options, bool &r_force, String &r_call_hint) override;
	virtual Error lookup_code(const String &p_code, const String &p_symbol, const String &p_path, Object *p_owner, LookupResult &r_result) override;
	virtual void auto_indent_code(String &p_code, int p_from_line, int p_to_line) const override;
	virtual void add_global_constant(const StringName &p_variable, const Variant &p_value) override;
	virtual void add_named_global_constant(const StringName &p_name, const Variant &p_value) override;
	virtual void remove_named_global_constant(const StringName &p_name) override;
	virtual void thread_enter() override;
	virtual void thread_exit() override;
	virtual String debug_get_error() const override;
	virtual int debug_get_stack_level_count() const override;
	virtual int debug_get_stack_level_line(int p_level) const override;
	virtual String debug_get_stack_level_function(int p_level) const override;
	virtual String debug_get_stack_level_source(int p_level) const override;
	virtual void debug_get_stack_level_locals(int p_level, List<String> *p_locals, List<Variant> *p_values, int p_max_subitems = -1, int p_max_depth = -1) override;
	virtual void debug_get_stack_level_members(int p_level, List<String> *p_members, List<Variant> *p_values, int p_max_subitems = -1, int p_max_depth = -1) override;
	virtual ScriptInstance *debug_get_stack_level_instance(int p_level) override;
	virtual void debug_get_globals(List<String> *p_globals, List<Variant> *p_values, int p_max_subitems = -1, int p_max_depth = -1) override;
	virtual String debug_parse_stack_level_expression(int p_level, const String &p_expression, int p_max_subitems = -1, int p_max_depth = -1) override;
	virtual Vector<StackInfo> debug_get_current_stack_info() override;
	virtual void reload_all_scripts() override;
	virtual void reload_scripts(const Array &p_scripts, bool p_soft_reload) override;
	virtual void reload_tool_script(const Ref<Script> &p_script, bool p_soft_reload) override;
	virtual void get_recognized_extensions(List<String> *p_extensions) const override;
	virtual void get_public_functions(List<MethodInfo> *p_functions) const override;
	virtual void get_public_constants(List<Pair<String, Variant>> *p_constants) const override;
	virtual void get_public_annotations(List<MethodInfo> *p_annotations) const override;
	virtual void profiling_start() override;
	virtual void profiling_stop() override;
	virtual void profiling_set_save_native_calls(bool p_enable) override;
	virtual int profiling_get_accumulated_data(ProfilingInfo *p_info_arr, int p_info_max) override;
	virtual int profiling_get_frame_data(ProfilingInfo *p_info_arr, int p_info_max) override;
	virtual void frame() override;
	virtual bool handles_global_class_type(const String &p_type) const override;
	virtual String get_global_class_name(const String &p_path, String *r_base_type = nullptr, String *r_icon_path = nullptr, bool *r_is_abstract = nullptr, bool *r_is_tool = nullptr) const override;

	ScriptLanguageExtension() {}
};
