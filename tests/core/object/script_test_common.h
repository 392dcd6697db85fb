#pragma once

// Test doubles for the script interfaces: a language with a scripted stack
// and a script with declared defaults, constants, methods and a base script.

#include "core/object/script_language.h"

#include "core/object/script_documentation.h"

#include <string>
#include <vector>

class MockScriptLanguage : public ScriptLanguage {
public:
	String name = "Mock";
	String type = "MockScript";
	String extension = "mock";
	std::vector<std::string> *events = nullptr;
	Vector<StackInfo> stack;

	void log(const std::string &p_event) {
		if (events) {
			events->push_back(std::string(name.utf8().get_data()) + " " + p_event);
		}
	}

	String get_name() const override { return name; }
	void init() override { log("init"); }
	String get_type() const override { return type; }
	String get_extension() const override { return extension; }
	void finish() override { log("finish"); }
	Vector<String> get_reserved_words() const override { return Vector<String>(); }
	bool is_control_flow_keyword(const String &) const override { return false; }
	Vector<String> get_comment_delimiters() const override { return Vector<String>(); }
	Vector<String> get_doc_comment_delimiters() const override { return Vector<String>(); }
	Vector<String> get_string_delimiters() const override { return Vector<String>(); }
	bool validate(const String &, const String & = "", List<String> * = nullptr, List<ScriptError> * = nullptr, List<Warning> * = nullptr, HashSet<int> * = nullptr) const override { return true; }
	Script *create_script() const override { return nullptr; }
	bool supports_builtin_mode() const override { return false; }
	int find_function(const String &, const String &) const override { return -1; }
	String make_function(const String &, const String &, const PackedStringArray &) const override { return String(); }
	void auto_indent_code(String &, int, int) const override {}
	void add_global_constant(const StringName &, const Variant &) override {}
	void thread_enter() override { log("thread_enter"); }
	void thread_exit() override { log("thread_exit"); }
	String debug_get_error() const override { return String(); }
	int debug_get_stack_level_count() const override { return stack.size(); }
	int debug_get_stack_level_line(int p_level) const override { return stack[p_level].line; }
	String debug_get_stack_level_function(int p_level) const override { return stack[p_level].func; }
	String debug_get_stack_level_source(int p_level) const override { return stack[p_level].file; }
	void debug_get_stack_level_locals(int p_level, List<String> *p_locals, List<Variant> *p_values, int, int) override {
		p_locals->push_back("local" + itos(p_level));
		p_values->push_back(p_level * 10);
	}
	void debug_get_stack_level_members(int p_level, List<String> *p_members, List<Variant> *p_values, int, int) override {
		p_members->push_back("member" + itos(p_level));
		p_values->push_back(String("m"));
	}
	void debug_get_globals(List<String> *p_globals, List<Variant> *p_values, int, int) override {
		p_globals->push_back("g");
		p_values->push_back(7);
	}
	String debug_parse_stack_level_expression(int, const String &, int, int) override { return String(); }
	Vector<StackInfo> debug_get_current_stack_info() override { return stack; }
	void reload_all_scripts() override {}
	void reload_scripts(const Array &, bool) override {}
	void reload_tool_script(const Ref<Script> &, bool) override {}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back(extension); }
	void get_public_functions(List<MethodInfo> *) const override {}
	void get_public_constants(List<Pair<String, Variant>> *) const override {}
	void get_public_annotations(List<MethodInfo> *) const override {}
	void profiling_start() override {}
	void profiling_stop() override {}
	void profiling_set_save_native_calls(bool) override {}
	int profiling_get_accumulated_data(ProfilingInfo *, int) override { return 0; }
	int profiling_get_frame_data(ProfilingInfo *, int) override { return 0; }
};

class MockScript : public Script {
public:
	Ref<Script> base;
	HashMap<StringName, Variant> defaults;
	HashMap<StringName, Variant> constants;
	HashMap<StringName, int> methods; // Name to argument count.
	bool fallback = false;
	ScriptLanguage *language = nullptr;
	int placeholders_erased = 0;

	bool can_instantiate() const override { return false; }
	Ref<Script> get_base_script() const override { return base; }
	StringName get_global_name() const override { return StringName(); }
	bool inherits_script(const Ref<Script> &) const override { return false; }
	StringName get_instance_base_type() const override { return StringName("Object"); }
	ScriptInstance *instance_create(Object *) override { return nullptr; }
	bool instance_has(const Object *) const override { return false; }
	bool has_source_code() const override { return false; }
	String get_source_code() const override { return String(); }
	void set_source_code(const String &) override {}
	Error reload(bool = false) override { return OK; }
	StringName get_doc_class_name() const override { return StringName(); }
	Vector<DocData::ClassDoc> get_documentation() const override { return Vector<DocData::ClassDoc>(); }
	String get_class_icon_path() const override { return String(); }
	bool has_method(const StringName &p_method) const override { return methods.has(p_method); }
	MethodInfo get_method_info(const StringName &p_method) const override {
		const int *count = methods.getptr(p_method);
		if (!count) {
			return MethodInfo();
		}
		MethodInfo mi;
		mi.name = p_method;
		for (int i = 0; i < *count; i++) {
			mi.arguments.push_back(PropertyInfo(Variant::INT, "a" + itos(i)));
		}
		return mi;
	}
	bool is_tool() const override { return false; }
	bool is_valid() const override { return true; }
	bool is_abstract() const override { return false; }
	ScriptLanguage *get_language() const override { return language; }
	bool has_script_signal(const StringName &) const override { return false; }
	void get_script_signal_list(List<MethodInfo> *) const override {}
	bool get_property_default_value(const StringName &p_property, Variant &r_value) const override {
		const Variant *v = defaults.getptr(p_property);
		if (!v) {
			return false;
		}
		r_value = *v;
		return true;
	}
	void get_script_method_list(List<MethodInfo> *p_list) const override {
		for (const KeyValue<StringName, int> &E : methods) {
			p_list->push_back(get_method_info(E.key));
		}
	}
	void get_script_property_list(List<PropertyInfo> *) const override {}
	void get_constants(HashMap<StringName, Variant> *p_constants) override {
		for (const KeyValue<StringName, Variant> &E : constants) {
			(*p_constants)[E.key] = E.value;
		}
	}
	bool is_placeholder_fallback_enabled() const override { return fallback; }
	const Variant get_rpc_config() const override { return Variant(); }

protected:
	void _placeholder_erased(PlaceHolderScriptInstance *) override { placeholders_erased++; }
};
