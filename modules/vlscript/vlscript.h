#pragma once

// The script resource, the script instance, the native class wrapper and the
// language object of VLScript.

#include "modules/vlscript/vlscript_function.h"

#include "core/doc_data.h"
#include "core/io/resource.h"
#include "core/object/ref_counted.h"
#include "core/object/script_language.h"
#include "core/os/mutex.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/rb_set.h"
#include "core/templates/self_list.h"
#include "core/templates/vector.h"

#include <atomic>

class VLScriptInstance;
class VLScriptLanguage;
class VLScriptFunctionState;
class VLScriptCompiler;
class VLScriptAnalyzer;
class VLScriptByteCodeGenerator;
class VLScriptCache;
class VLScriptLambdaCallable;
class VLScriptLambdaSelfCallable;
class VLScriptRPCCallable;
class VLScriptUtilityFunctions;
class VLScriptUtilityFunctionsDefinitions;
class VLScriptParser;
class VLScriptRuntimeAccess;
class VLScriptRuntimeHost;

// An engine class used as a value in scripts.
class VLScriptNativeClass : public RefCounted {
	GDCLASS(VLScriptNativeClass, RefCounted);

	StringName name;

protected:
	bool _get(const StringName &p_name, Variant &r_ret) const;
	static void _bind_methods();

public:
	_FORCE_INLINE_ const StringName &get_name() const { return name; }
	Variant _new();
	Object *instantiate();
	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override;

	VLScriptNativeClass(const StringName &p_name = StringName());
};

class VLScript : public Script {
	GDCLASS(VLScript, Script);

public:
	struct MemberInfo {
		int index = 0;
		StringName setter;
		StringName getter;
		VLScriptDataType data_type;
		PropertyInfo property_info;
	};

	struct LambdaInfo {
		int capture_count = 0;
		bool use_self = false;
	};

	// A handle on one function of a script that follows recompilation: it is
	// retargeted when the function is replaced and nulled when it goes away.
	class UpdatableFuncPtr {
		friend class VLScript;

		VLScriptFunction *ptr = nullptr;
		VLScript *script = nullptr;
		List<UpdatableFuncPtr *>::Element *list_element = nullptr;

	public:
		_FORCE_INLINE_ VLScriptFunction *operator->() const { return ptr; }
		_FORCE_INLINE_ operator VLScriptFunction *() const { return ptr; }
		_FORCE_INLINE_ VLScriptFunction *get() const { return ptr; }

		UpdatableFuncPtr(VLScriptFunction *p_function);
		~UpdatableFuncPtr();
		UpdatableFuncPtr(const UpdatableFuncPtr &) = delete;
		UpdatableFuncPtr &operator=(const UpdatableFuncPtr &) = delete;
	};

private:
	friend class VLScriptCompiler;
	friend class VLScriptAnalyzer;
	friend class VLScriptByteCodeGenerator;
	friend class VLScriptFunction;
	friend class VLScriptFunctionState;
	friend class VLScriptInstance;
	friend class VLScriptLanguage;
	friend class VLScriptCache;
	friend class VLScriptLambdaCallable;
	friend class VLScriptLambdaSelfCallable;
	friend class VLScriptRPCCallable;
	friend class VLScriptUtilityFunctions;
	friend class VLScriptUtilityFunctionsDefinitions;
	friend class VLScriptRuntimeAccess;

	bool tool = false;
	bool valid = false;
	bool reloading = false;
	bool abstract = false;

	Ref<VLScriptNativeClass> native;
	Ref<VLScript> base;
	VLScript *outer_script = nullptr;

	HashMap<StringName, MemberInfo> member_indices;
	HashSet<StringName> members;

	HashMap<StringName, MemberInfo> static_variables_indices;
	Vector<Variant> static_variables;

	HashMap<StringName, Variant> constants;
	HashMap<StringName, VLScriptFunction *> member_functions;
	HashMap<StringName, Ref<VLScript>> subclasses;
	HashMap<StringName, MethodInfo> signals;
	Dictionary rpc_config;

	HashMap<VLScriptFunction *, LambdaInfo> lambda_info;

	List<UpdatableFuncPtr *> updatable_func_ptrs;
	Mutex updatable_func_ptrs_mutex;

	HashMap<StringName, MemberInfo> saved_static_variables_indices;
	Vector<Variant> saved_static_variables;

	HashMap<StringName, int> member_lines;
	HashMap<StringName, Variant> member_default_values;

	// Editor: what the last scan of the source found.
	List<PropertyInfo> exported_members_cache;
	HashMap<StringName, Variant> exported_defaults_cache;
	Ref<VLScript> base_cache;
	HashSet<ObjectID> inheriters_cache;
	bool source_changed = false;
	bool placeholder_fallback_enabled = false;

	StringName doc_class_name;
	DocData::ClassDoc doc;
	Vector<DocData::ClassDoc> docs;

	VLScriptFunction *initializer = nullptr;
	VLScriptFunction *implicit_initializer = nullptr;
	VLScriptFunction *implicit_ready = nullptr;
	VLScriptFunction *static_initializer = nullptr;

	RBSet<Object *> instances;

	bool destructing = false;
	bool clearing = false;

	String source;
	Vector<uint8_t> binary_tokens;
	String path;
	bool path_valid = false;
	StringName local_name;
	StringName global_name;
	String fully_qualified_name;
	String class_icon_path;

	SelfList<VLScript> script_list;

	SelfList<VLScriptFunctionState>::List pending_function_states;

	HashSet<PlaceHolderScriptInstance *> placeholders;
	HashMap<ObjectID, List<Pair<StringName, Variant>>> pending_reload_state;

	// The thread that compiles this script, or 0: until the compilation ends the
	// script is valid only for that thread.
	std::atomic<uint64_t> compiling_thread{ 0 };
	// Guards the values of static_variables against concurrent access by name.
	mutable Mutex static_variables_mutex;

	void _super_implicit_constructor(VLScript *p_script, VLScriptInstance *p_instance, Callable::CallError &r_error);
	VLScriptInstance *_create_instance(const Variant **p_args, int p_argcount, Object *p_owner, Callable::CallError &r_error);

	String _get_debug_path() const;

	// Editor exports.
	bool _update_exports(bool *r_err = nullptr, bool p_recursive_call = false, PlaceHolderScriptInstance *p_instance_to_update = nullptr, bool p_base_exports_changed = false);
	void _update_exports_values(HashMap<StringName, Variant> &values, List<PropertyInfo> &propnames);
	void _update_exports_down(bool p_base_exports_changed);

	void _save_orphaned_subclasses();
	void _get_script_property_list(List<PropertyInfo> *r_list, bool p_include_base) const;
	// Property entries of the members this class declares itself, in declaration order.
	void _get_own_member_properties(List<PropertyInfo> *r_list) const;
	static void _cancel_pending_states(SelfList<VLScriptFunctionState>::List &p_states, bool p_warn);
	void _get_script_method_list(List<MethodInfo> *r_list, bool p_include_base) const;
	void _get_script_signal_list(List<MethodInfo> *r_list, bool p_include_base) const;

	static VLScriptFunction *_super_constructor(VLScript *p_script);
	void _save_old_static_data();
	void _restore_old_static_data();

	void _recurse_replace_function_ptrs(const HashMap<VLScriptFunction *, VLScriptFunction *> &p_replacements) const;

protected:
	bool _get(const StringName &p_name, Variant &r_ret) const;
	bool _set(const StringName &p_name, const Variant &p_value);
	void _get_property_list(List<PropertyInfo> *p_properties) const;

	static void _bind_methods();

	virtual void _placeholder_erased(PlaceHolderScriptInstance *p_placeholder) override;

public:
	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override;

	static String canonicalize_path(const String &p_path);
	_FORCE_INLINE_ static bool is_canonically_equal_paths(const String &p_path_a, const String &p_path_b) {
		return canonicalize_path(p_path_a) == canonicalize_path(p_path_b);
	}
	static String debug_get_script_name(const Ref<Script> &p_script);

	_FORCE_INLINE_ StringName get_local_name() const { return local_name; }
	_FORCE_INLINE_ String get_fully_qualified_name() const { return fully_qualified_name; }

	void clear();
	void cancel_pending_functions(bool p_warn);

	bool is_root_script() const { return outer_script == nullptr; }
	VLScript *get_root_script();
	Ref<VLScript> get_base() const;

	const HashMap<StringName, Ref<VLScript>> &get_subclasses() const { return subclasses; }
	const HashMap<StringName, Variant> &get_constants_map() const { return constants; }
	const HashMap<StringName, MethodInfo> &get_signals_map() const { return signals; }
	const HashMap<StringName, MemberInfo> &get_static_variables_indices() const { return static_variables_indices; }
	const Ref<VLScriptNativeClass> &get_native() const { return native; }
	VLScript *get_outer_script() const { return outer_script; }

	VLScript *find_class(const String &p_qualified_name);
	bool has_class(const VLScript *p_script);

	const HashMap<StringName, VLScriptFunction *> &debug_get_member_functions() const { return member_functions; }
	const HashMap<StringName, MemberInfo> &debug_get_member_indices() const { return member_indices; }
	StringName debug_get_member_by_index(int p_idx) const;
	StringName debug_get_static_var_by_index(int p_idx) const;

	const VLScriptDataType &get_member_type(const StringName &p_member) const;

	Variant _new(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	virtual bool can_instantiate() const override;

	virtual Ref<Script> get_base_script() const override;
	virtual StringName get_global_name() const override { return global_name; }
	virtual bool inherits_script(const Ref<Script> &p_script) const override;

	virtual StringName get_instance_base_type() const override;
	virtual ScriptInstance *instance_create(Object *p_this) override;
	virtual PlaceHolderScriptInstance *placeholder_instance_create(Object *p_this) override;
	virtual bool instance_has(const Object *p_this) const override;

	virtual bool has_source_code() const override;
	virtual String get_source_code() const override;
	virtual void set_source_code(const String &p_code) override;
	virtual Error reload(bool p_keep_state = false) override;

	virtual StringName get_doc_class_name() const override { return doc_class_name; }
	virtual Vector<DocData::ClassDoc> get_documentation() const override { return docs; }
	virtual String get_class_icon_path() const override { return class_icon_path; }

	virtual bool has_method(const StringName &p_method) const override;
	virtual bool has_static_method(const StringName &p_method) const override;
	virtual int get_script_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const override;
	virtual MethodInfo get_method_info(const StringName &p_method) const override;

	virtual bool is_tool() const override { return tool; }
	virtual bool is_valid() const override;
	virtual bool is_abstract() const override { return abstract; }

	virtual ScriptLanguage *get_language() const override;

	virtual bool has_script_signal(const StringName &p_signal) const override;
	virtual void get_script_signal_list(List<MethodInfo> *r_signals) const override;

	virtual bool get_property_default_value(const StringName &p_property, Variant &r_value) const override;

	virtual void update_exports() override;
	virtual void get_script_method_list(List<MethodInfo> *r_list) const override;
	virtual void get_script_property_list(List<PropertyInfo> *r_list) const override;

	virtual int get_member_line(const StringName &p_member) const override;

	virtual void get_constants(HashMap<StringName, Variant> *p_constants) override;
	virtual void get_members(HashSet<StringName> *p_members) override;

	virtual bool is_placeholder_fallback_enabled() const override { return placeholder_fallback_enabled; }

	virtual const Variant get_rpc_config() const override;

	virtual void set_path(const String &p_path, bool p_take_over = false) override;
	virtual void set_path_cache(const String &p_path) override;
	String get_script_path() const;
	Error load_source_code(const String &p_path);

	void set_binary_tokens_source(const Vector<uint8_t> &p_binary_tokens);
	const Vector<uint8_t> &get_binary_tokens_source() const;
	Vector<uint8_t> get_as_binary_tokens() const;

	void unload_static() const;

	Error _static_init();
	void _static_default_init(); // Initialises static variables of builtin types to their empty values.

	void _add_doc(const DocData::ClassDoc &p_doc);
	void _clear_doc();

	// Reads and writes a static variable under its guard; false for an unknown name.
	bool get_static_variable(const StringName &p_name, Variant &r_value) const;
	bool set_static_variable(const StringName &p_name, const Variant &p_value);

	VLScript();
	~VLScript();
};

class VLScriptInstance : public ScriptInstance {
	friend class VLScript;
	friend class VLScriptFunction;
	friend class VLScriptFunctionState;
	friend class VLScriptLambdaCallable;
	friend class VLScriptLambdaSelfCallable;
	friend class VLScriptCompiler;
	friend class VLScriptCache;
	friend class VLScriptUtilityFunctions;
	friend class VLScriptUtilityFunctionsDefinitions;
	friend class VLScriptRuntimeAccess;

	ObjectID owner_id;
	Object *owner = nullptr;
	Ref<VLScript> script;
	HashMap<StringName, int> member_indices_cache;
	Vector<Variant> members;
	// Member storage replaced by a reload while calls on this instance ran:
	// those calls keep addressing it, so it lives as long as the instance.
	LocalVector<Vector<Variant>> retired_members;

	SelfList<VLScriptFunctionState>::List pending_function_states;

	// A value checked (and converted when needed) against a member's declared type.
	static bool _coerce_to_member_type(const VLScript::MemberInfo &p_member, const Variant &p_value, Variant &r_value);

	enum SetResult : int {
		SET_REFUSED,
		SET_DONE,
		SET_STORE, // The caller stores the converted value itself.
	};
	SetResult _set_through_setter(const VLScript::MemberInfo &p_member, bool p_class_valid, const Variant &p_value, Variant &r_value);

public:
	virtual Object *get_owner() override { return owner; }

	virtual bool set(const StringName &p_name, const Variant &p_value) override;
	virtual bool get(const StringName &p_name, Variant &r_ret) const override;
	virtual void get_property_list(List<PropertyInfo> *p_properties) const override;
	virtual Variant::Type get_property_type(const StringName &p_name, bool *r_is_valid = nullptr) const override;
	virtual void validate_property(PropertyInfo &p_property) const override;

	virtual bool property_can_revert(const StringName &p_name) const override;
	virtual bool property_get_revert(const StringName &p_name, Variant &r_ret) const override;

	virtual void get_method_list(List<MethodInfo> *p_list) const override;
	virtual bool has_method(const StringName &p_method) const override;

	virtual int get_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const override;

	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override;

	Variant debug_get_member_by_index(int p_idx) const { return (p_idx >= 0 && p_idx < members.size()) ? members[p_idx] : Variant(); }

	virtual void notification(int p_notification, bool p_reversed = false) override;
	String to_string(bool *r_valid) override;

	virtual Ref<Script> get_script() const override;

	virtual ScriptLanguage *get_language() override;

	void reload_members();

	virtual const Variant get_rpc_config() const override;

	VLScriptInstance() {}
	~VLScriptInstance();
};

class VLScriptLanguage : public ScriptLanguage {
	GDCLASS(VLScriptLanguage, ScriptLanguage);

	friend class VLScriptFunctionState;
	friend class VLScriptFunction;
	friend class VLScript;
	friend class VLScriptInstance;

	static VLScriptLanguage *singleton;

	bool finishing = false;

	Variant *global_array = nullptr;
	Vector<Variant> global_array_values;
	HashMap<StringName, int> global_map;
	HashMap<StringName, Variant> named_globals;
	Vector<int> global_array_free_slots;

public:
	// One level of a thread's script call stack; lives in the interpreter's frame.
	using CallLevel = VLScriptRuntimeHost::CallLevel;

private:
	static thread_local int _debug_parse_err_line;
	static thread_local String _debug_parse_err_file;
	static thread_local String _debug_error;
	static thread_local CallLevel *_call_stack;
	static thread_local uint32_t _call_stack_size;
	// The interpreter pushes and pops levels itself in the common case.
	friend class VLScriptFunction;

	// Links a level on top of this thread's stack (the depth limit is the
	// caller's check) and unlinks the top one.
	static _FORCE_INLINE_ void _link_call_level(CallLevel *p_level, VLScriptInstance *p_instance, VLScriptFunction *p_function, Variant *p_stack, int *p_ip, int *p_line) {
		p_level->prev = _call_stack;
		p_level->stack = p_stack;
		p_level->instance = p_instance;
		p_level->function = p_function;
		p_level->ip = p_ip;
		p_level->line = p_line;
		_call_stack = p_level;
		_call_stack_size++;
	}
	static _FORCE_INLINE_ void _unlink_call_level() {
		_call_stack_size--;
		_call_stack = _call_stack->prev;
	}

	uint32_t max_call_stack = 1024;
	bool track_call_stack = false;
	bool track_locals = false;

	CallLevel *_get_stack_level(uint32_t p_level);

	void _add_global(const StringName &p_name, const Variant &p_value);
	void _remove_global(const StringName &p_name);

	Mutex mutex;
	VLScriptRuntimeHost *runtime_host = nullptr;

	SelfList<VLScript>::List script_list;

	SelfList<VLScriptFunction>::List function_list;
	bool profiling = false;
	bool profile_native_calls = false;

	HashMap<String, ObjectID> orphan_subclasses;

public:
	// The interned names of the script callbacks and the source pseudo-property.
	struct {
		StringName _init;
		StringName _static_init;
		StringName _notification;
		StringName _set;
		StringName _get;
		StringName _get_property_list;
		StringName _validate_property;
		StringName _property_can_revert;
		StringName _property_get_revert;
		StringName _script_source;
	} strings;

	bool debug_break(const String &p_error, bool p_allow_continue = true);
	bool debug_break_parse(const String &p_file, int p_line, const String &p_error);

	// Pushes p_level on the calling thread's call stack. Returns false, pushing
	// nothing, when the stack already holds the call-depth limit: the caller then
	// must not run the function and must not call exit_function. This is the one
	// depth limit of script calls.
	bool enter_function(CallLevel *p_level, VLScriptInstance *p_instance, VLScriptFunction *p_function, Variant *p_stack, int *p_ip, int *p_line);
	// Pops the level pushed by the matching successful enter_function.
	void exit_function();

	// The call-depth limit ("debug/settings/vlscript/max_call_stack") and the depth of the calling thread.
	_FORCE_INLINE_ uint32_t get_max_call_stack() const { return max_call_stack; }
	_FORCE_INLINE_ static uint32_t get_call_stack_size() { return _call_stack_size; }
	// The text reported when a call would pass the depth limit.
	String get_stack_overflow_message() const;

	virtual Vector<StackInfo> debug_get_current_stack_info() override;

	_FORCE_INLINE_ int get_global_array_size() const { return global_array_values.size(); }
	_FORCE_INLINE_ Variant *get_global_array() { return global_array; }
	_FORCE_INLINE_ const HashMap<StringName, int> &get_global_map() const { return global_map; }
	_FORCE_INLINE_ const HashMap<StringName, Variant> &get_named_globals_map() const { return named_globals; }
	// Variant of the global name, or nil with an error report when it has none.
	Variant get_any_global_constant(const StringName &p_name);
	void add_orphan_subclass(const String &p_qualified_name, const ObjectID &p_subclass);
	Ref<VLScript> get_orphan_subclass(const String &p_qualified_name);

	Ref<VLScript> get_script_by_fully_qualified_name(const String &p_name);

	_FORCE_INLINE_ static VLScriptLanguage *get_singleton() { return singleton; }
	_FORCE_INLINE_ Mutex &get_mutex() { return mutex; }

	_FORCE_INLINE_ bool should_track_call_stack() const { return track_call_stack; }
	_FORCE_INLINE_ bool should_track_locals() const { return track_locals; }
	_FORCE_INLINE_ bool is_profiling() const { return profiling; }
	_FORCE_INLINE_ bool is_profiling_native_calls() const { return profile_native_calls; }

	virtual String get_name() const override;

	/* LANGUAGE FUNCTIONS */
	virtual void init() override;
	virtual String get_type() const override;
	virtual String get_extension() const override;
	virtual void finish() override;

	/* EDITOR FUNCTIONS */
	virtual Vector<String> get_reserved_words() const override;
	virtual bool is_control_flow_keyword(const String &p_keywords) const override;
	virtual Vector<String> get_comment_delimiters() const override;
	virtual Vector<String> get_doc_comment_delimiters() const override;
	virtual Vector<String> get_string_delimiters() const override;
	virtual bool is_using_templates() override { return false; }
	virtual bool validate(const String &p_script, const String &p_path = "", List<String> *r_functions = nullptr, List<ScriptLanguage::ScriptError> *r_errors = nullptr, List<ScriptLanguage::Warning> *r_warnings = nullptr, HashSet<int> *r_safe_lines = nullptr) const override;
	virtual Script *create_script() const override;
	virtual bool supports_builtin_mode() const override { return true; }
	virtual bool supports_documentation() const override { return true; }
	virtual bool can_inherit_from_file() const override { return true; }
	virtual int find_function(const String &p_function, const String &p_code) const override;
	virtual String make_function(const String &p_class, const String &p_name, const PackedStringArray &p_args) const override;
	virtual void auto_indent_code(String &p_code, int p_from_line, int p_to_line) const override;
	virtual void add_global_constant(const StringName &p_variable, const Variant &p_value) override;
	virtual void add_named_global_constant(const StringName &p_name, const Variant &p_value) override;
	virtual void remove_named_global_constant(const StringName &p_name) override;

	/* DEBUGGER FUNCTIONS */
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

	virtual void reload_all_scripts() override;
	virtual void reload_scripts(const Array &p_scripts, bool p_soft_reload) override;
	virtual void reload_tool_script(const Ref<Script> &p_script, bool p_soft_reload) override;

	virtual void frame() override;

	virtual void get_public_functions(List<MethodInfo> *p_functions) const override;
	virtual void get_public_constants(List<Pair<String, Variant>> *p_constants) const override;
	virtual void get_public_annotations(List<MethodInfo> *p_annotations) const override;

	virtual void profiling_start() override;
	virtual void profiling_stop() override;
	virtual void profiling_set_save_native_calls(bool p_enable) override;
	void profiling_collate_native_call_data(bool p_accumulated);

	virtual int profiling_get_accumulated_data(ProfilingInfo *p_info_arr, int p_info_max) override;
	virtual int profiling_get_frame_data(ProfilingInfo *p_info_arr, int p_info_max) override;

	/* LOADER FUNCTIONS */
	virtual void get_recognized_extensions(List<String> *p_extensions) const override;

	/* GLOBAL CLASSES */
	virtual bool handles_global_class_type(const String &p_type) const override;
	virtual String get_global_class_name(const String &p_path, String *r_base_type = nullptr, String *r_icon_path = nullptr, bool *r_is_abstract = nullptr, bool *r_is_tool = nullptr) const override;

	VLScriptLanguage();
	~VLScriptLanguage();
};

// Holds the language mutex for a scope when the language object exists.
class VLScriptLanguageLock {
	Mutex *mutex = nullptr;

public:
	VLScriptLanguageLock() {
		VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
		if (lang) {
			mutex = &lang->get_mutex();
			mutex->lock();
		}
	}
	~VLScriptLanguageLock() {
		if (mutex) {
			mutex->unlock();
		}
	}
	VLScriptLanguageLock(const VLScriptLanguageLock &) = delete;
	VLScriptLanguageLock &operator=(const VLScriptLanguageLock &) = delete;
};

// Display name of a typed container's element type, for error texts.
String _get_element_type(Variant::Type p_builtin_type, const StringName &p_native_type, const Ref<Script> &p_script_type);
// Whether a method call made from a script counts as a native call for the profiler.
bool _profile_count_as_native(const Object *p_object, const StringName &p_methodname);
