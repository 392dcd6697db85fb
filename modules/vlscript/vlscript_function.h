#pragma once

#include "core/object/ref_counted.h"
#include "core/object/script_language.h"
#include "core/os/mutex.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/templates/rb_map.h"
#include "core/templates/self_list.h"
#include "core/variant/callable.h"
#include "core/variant/variant.h"

#include <atomic>

class MethodBind;
class VLScript;
class VLScriptInstance;
class VLScriptFunction;
class VLScriptFunctionState;
class VLScriptLanguage;

// Static type of a value as compiled code carries it to run time.
class VLScriptDataType {
public:
	Vector<VLScriptDataType> container_element_types;

	enum Kind : int {
		VARIANT,
		BUILTIN,
		NATIVE,
		SCRIPT,
		VLSCRIPT,
	};

	Kind kind = VARIANT;
	Variant::Type builtin_type = Variant::NIL;
	StringName native_type;
	Script *script_type = nullptr;
	Ref<Script> script_type_ref;

	bool is_type(const Variant &p_variant, bool p_allow_implicit_conversion = false) const;
	bool can_contain_object() const;

	_FORCE_INLINE_ bool has_type() const { return kind != VARIANT; }
	_FORCE_INLINE_ bool has_container_element_type(int p_index) const { return p_index >= 0 && p_index < container_element_types.size(); }
	_FORCE_INLINE_ bool has_container_element_types() const { return !container_element_types.is_empty(); }
	VLScriptDataType get_container_element_type(int p_index) const;
	VLScriptDataType get_container_element_type_or_variant(int p_index) const;
	void set_container_element_type(int p_index, const VLScriptDataType &p_type);

	bool operator==(const VLScriptDataType &p_other) const;
	bool operator!=(const VLScriptDataType &p_other) const { return !(*this == p_other); }
};

// Signature of the language's own utility functions.
typedef void (*VLScriptUtilityFunctionPtr)(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error);

// What the interpreter and the byte-code generator need of the language object,
// of scripts and of script instances. The language installs one at start-up;
// without it functions run bare (no instance members, no debugger, no globals).
class VLScriptRuntimeHost {
public:
	static VLScriptRuntimeHost *singleton;
	static VLScriptRuntimeHost *get_singleton() { return singleton; }

	// Set when entering and leaving a function is the language's own call-stack
	// push and pop: the interpreter then does the common case inline.
	VLScriptLanguage *call_stack_language = nullptr;

	// One record of a thread's debugger call stack; the interpreter keeps it in its frame.
	struct CallLevel {
		Variant *stack = nullptr;
		VLScriptFunction *function = nullptr;
		VLScriptInstance *instance = nullptr;
		int *ip = nullptr;
		int *line = nullptr;
		CallLevel *prev = nullptr;
	};

	// Language switches.
	virtual bool is_tracking_call_stack() const { return false; }
	virtual bool is_tracking_locals() const { return false; }
	virtual bool is_profiling() const { return false; }
	// Capacity of the call stack the language tracks (0: none). Script calls never
	// nest deeper than it, nor deeper than the interpreter's own limit.
	virtual int get_max_call_stack() const { return 0; }
	virtual void enter_function(CallLevel *p_level, VLScriptInstance *p_instance, VLScriptFunction *p_function, Variant *p_stack, int *p_ip, int *p_line) {}
	// enter_function, then whether the language profiles: one call per script call.
	virtual bool enter_function_profiling(CallLevel *p_level, VLScriptInstance *p_instance, VLScriptFunction *p_function, Variant *p_stack, int *p_ip, int *p_line) {
		enter_function(p_level, p_instance, p_function, p_stack, p_ip, p_line);
		return is_profiling();
	}
	virtual void exit_function() {}
	virtual bool debug_break(const String &p_message, bool p_allow_continue) { return false; }
	virtual void add_script_frame_time(uint64_t p_usec) {}
	// Guards the lists of live functions and of pending function states.
	virtual Mutex *get_mutex() { return nullptr; }

	// Globals.
	virtual Variant *get_global_array() { return nullptr; }
	virtual int get_global_array_size() const { return 0; }
	virtual int get_global_index(const StringName &p_name) const { return -1; }
	virtual bool get_named_global(const StringName &p_name, Variant &r_value) const { return false; }
	virtual VLScriptUtilityFunctionPtr get_utility_function(const StringName &p_name) const { return nullptr; }

	// Scripts.
	// The script's base script, if any.
	virtual Script *get_script_base(VLScript *p_script) const { return nullptr; }
	virtual VLScript *as_vlscript(Script *p_script) const { return nullptr; }
	virtual String get_script_path(const VLScript *p_script) const { return String(); }
	virtual String get_script_local_name(const VLScript *p_script) const { return String(); }
	virtual String get_script_debug_name(Script *p_script) const;
	virtual Variant *get_static_variables(VLScript *p_script, int &r_count) { return nullptr; }
	// A function of the script (or, when asked, of the first of its bases that has one).
	virtual VLScriptFunction *get_member_function(VLScript *p_script, const StringName &p_name, bool p_search_bases) const { return nullptr; }
	virtual VLScript *get_base_vlscript(VLScript *p_script) const { return nullptr; }
	// The parent-class version of a function: searched from the script's base upward.
	// Not found: null, with the native class of the topmost script in r_native_class.
	virtual VLScriptFunction *find_super_function(VLScript *p_script, const StringName &p_name, StringName &r_native_class) const;
	virtual void remove_member_function(VLScript *p_script, const StringName &p_name) {}
	// The class name a native class wrapper value stands for; empty for other values.
	virtual StringName get_native_class_name(const Variant &p_value) const;
	virtual bool is_native_class_value(const Variant &p_value) const;
	// While profiling, calls into engine code are timed too.
	virtual bool is_profiling_native_calls() const { return false; }
	// Calls a static function (or a native static) of a script class by name.
	virtual Variant call_script_static(Script *p_script, const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error);

	// Instances.
	virtual Variant *get_instance_members(VLScriptInstance *p_instance, int &r_count) { return nullptr; }
	virtual Object *get_instance_owner(VLScriptInstance *p_instance) const { return nullptr; }
	virtual VLScript *get_instance_script(VLScriptInstance *p_instance) const { return nullptr; }
	// What a call on the instance needs of it, in one call.
	struct InstanceView {
		Object *owner = nullptr;
		VLScript *script = nullptr;
		Variant *members = nullptr;
		int member_count = 0;
	};
	virtual void get_instance_view(VLScriptInstance *p_instance, InstanceView &r_view) {
		r_view.owner = get_instance_owner(p_instance);
		r_view.script = get_instance_script(p_instance);
		r_view.members = get_instance_members(p_instance, r_view.member_count);
	}
	// The instance of this language attached to an object, if any.
	virtual VLScriptInstance *get_object_instance(Object *p_object) const { return nullptr; }
	// The script function a call by name on the object runs, when its script
	// instance answers the call with one; r_instance gets that instance.
	virtual VLScriptFunction *find_instance_method(Object *p_object, const StringName &p_method, VLScriptInstance *&r_instance) const { return nullptr; }
	virtual bool instance_is_alive(VLScriptInstance *p_instance) const { return false; }

	// Pending function states of scripts and instances.
	virtual void add_pending_state(VLScript *p_script, VLScriptInstance *p_instance, VLScriptFunctionState *p_state) {}

	virtual ~VLScriptRuntimeHost() {}
};

class VLScriptFunction {
public:
	enum Opcode : int {
		OPCODE_OPERATOR,
		OPCODE_OPERATOR_VALIDATED,
		OPCODE_TYPE_TEST_BUILTIN,
		OPCODE_TYPE_TEST_ARRAY,
		OPCODE_TYPE_TEST_DICTIONARY,
		OPCODE_TYPE_TEST_NATIVE,
		OPCODE_TYPE_TEST_SCRIPT,
		OPCODE_SET_KEYED,
		OPCODE_SET_KEYED_VALIDATED,
		OPCODE_SET_INDEXED_VALIDATED,
		OPCODE_GET_KEYED,
		OPCODE_GET_KEYED_VALIDATED,
		OPCODE_GET_INDEXED_VALIDATED,
		OPCODE_SET_NAMED,
		OPCODE_SET_NAMED_VALIDATED,
		OPCODE_GET_NAMED,
		OPCODE_GET_NAMED_VALIDATED,
		OPCODE_SET_MEMBER,
		OPCODE_GET_MEMBER,
		OPCODE_SET_STATIC_VARIABLE,
		OPCODE_GET_STATIC_VARIABLE,
		OPCODE_ASSIGN,
		OPCODE_ASSIGN_NULL,
		OPCODE_ASSIGN_TRUE,
		OPCODE_ASSIGN_FALSE,
		OPCODE_ASSIGN_TYPED_BUILTIN,
		OPCODE_ASSIGN_TYPED_ARRAY,
		OPCODE_ASSIGN_TYPED_DICTIONARY,
		OPCODE_ASSIGN_TYPED_NATIVE,
		OPCODE_ASSIGN_TYPED_SCRIPT,
		OPCODE_CAST_TO_BUILTIN,
		OPCODE_CAST_TO_NATIVE,
		OPCODE_CAST_TO_SCRIPT,
		OPCODE_CONSTRUCT,
		OPCODE_CONSTRUCT_VALIDATED,
		OPCODE_CONSTRUCT_ARRAY,
		OPCODE_CONSTRUCT_TYPED_ARRAY,
		OPCODE_CONSTRUCT_DICTIONARY,
		OPCODE_CONSTRUCT_TYPED_DICTIONARY,
		OPCODE_CALL,
		OPCODE_CALL_RETURN,
		OPCODE_CALL_ASYNC,
		OPCODE_CALL_UTILITY,
		OPCODE_CALL_UTILITY_VALIDATED,
		OPCODE_CALL_VLSCRIPT_UTILITY,
		OPCODE_CALL_BUILTIN_TYPE_VALIDATED,
		OPCODE_CALL_SUPER,
		OPCODE_CALL_METHOD_BIND,
		OPCODE_CALL_METHOD_BIND_RETURN,
		OPCODE_CALL_BUILTIN_STATIC,
		OPCODE_CALL_NATIVE_STATIC,
		OPCODE_CALL_NATIVE_STATIC_VALIDATED_RETURN,
		OPCODE_CALL_NATIVE_STATIC_VALIDATED_NO_RETURN,
		OPCODE_CALL_METHOD_BIND_VALIDATED_RETURN,
		OPCODE_CALL_METHOD_BIND_VALIDATED_NO_RETURN,
		OPCODE_AWAIT,
		OPCODE_AWAIT_RESUME,
		OPCODE_CREATE_LAMBDA,
		OPCODE_CREATE_SELF_LAMBDA,
		OPCODE_JUMP,
		OPCODE_JUMP_IF,
		OPCODE_JUMP_IF_NOT,
		OPCODE_JUMP_TO_DEFAULT_ARGUMENT,
		OPCODE_JUMP_IF_SHARED,
		OPCODE_RETURN,
		OPCODE_RETURN_TYPED_BUILTIN,
		OPCODE_RETURN_TYPED_ARRAY,
		OPCODE_RETURN_TYPED_DICTIONARY,
		OPCODE_RETURN_TYPED_NATIVE,
		OPCODE_RETURN_TYPED_SCRIPT,
		OPCODE_ITERATE_BEGIN,
		OPCODE_ITERATE_BEGIN_INT,
		OPCODE_ITERATE_BEGIN_FLOAT,
		OPCODE_ITERATE_BEGIN_VECTOR2,
		OPCODE_ITERATE_BEGIN_VECTOR2I,
		OPCODE_ITERATE_BEGIN_VECTOR3,
		OPCODE_ITERATE_BEGIN_VECTOR3I,
		OPCODE_ITERATE_BEGIN_STRING,
		OPCODE_ITERATE_BEGIN_DICTIONARY,
		OPCODE_ITERATE_BEGIN_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_BYTE_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_INT32_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_INT64_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_FLOAT32_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_FLOAT64_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_STRING_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_VECTOR2_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_VECTOR3_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_COLOR_ARRAY,
		OPCODE_ITERATE_BEGIN_PACKED_VECTOR4_ARRAY,
		OPCODE_ITERATE_BEGIN_OBJECT,
		OPCODE_ITERATE_BEGIN_RANGE,
		OPCODE_ITERATE,
		OPCODE_ITERATE_INT,
		OPCODE_ITERATE_FLOAT,
		OPCODE_ITERATE_VECTOR2,
		OPCODE_ITERATE_VECTOR2I,
		OPCODE_ITERATE_VECTOR3,
		OPCODE_ITERATE_VECTOR3I,
		OPCODE_ITERATE_STRING,
		OPCODE_ITERATE_DICTIONARY,
		OPCODE_ITERATE_ARRAY,
		OPCODE_ITERATE_PACKED_BYTE_ARRAY,
		OPCODE_ITERATE_PACKED_INT32_ARRAY,
		OPCODE_ITERATE_PACKED_INT64_ARRAY,
		OPCODE_ITERATE_PACKED_FLOAT32_ARRAY,
		OPCODE_ITERATE_PACKED_FLOAT64_ARRAY,
		OPCODE_ITERATE_PACKED_STRING_ARRAY,
		OPCODE_ITERATE_PACKED_VECTOR2_ARRAY,
		OPCODE_ITERATE_PACKED_VECTOR3_ARRAY,
		OPCODE_ITERATE_PACKED_COLOR_ARRAY,
		OPCODE_ITERATE_PACKED_VECTOR4_ARRAY,
		OPCODE_ITERATE_OBJECT,
		OPCODE_ITERATE_RANGE,
		OPCODE_STORE_GLOBAL,
		OPCODE_STORE_NAMED_GLOBAL,
		OPCODE_TYPE_ADJUST_BOOL,
		OPCODE_TYPE_ADJUST_INT,
		OPCODE_TYPE_ADJUST_FLOAT,
		OPCODE_TYPE_ADJUST_STRING,
		OPCODE_TYPE_ADJUST_VECTOR2,
		OPCODE_TYPE_ADJUST_VECTOR2I,
		OPCODE_TYPE_ADJUST_RECT2,
		OPCODE_TYPE_ADJUST_RECT2I,
		OPCODE_TYPE_ADJUST_VECTOR3,
		OPCODE_TYPE_ADJUST_VECTOR3I,
		OPCODE_TYPE_ADJUST_TRANSFORM2D,
		OPCODE_TYPE_ADJUST_VECTOR4,
		OPCODE_TYPE_ADJUST_VECTOR4I,
		OPCODE_TYPE_ADJUST_PLANE,
		OPCODE_TYPE_ADJUST_QUATERNION,
		OPCODE_TYPE_ADJUST_AABB,
		OPCODE_TYPE_ADJUST_BASIS,
		OPCODE_TYPE_ADJUST_TRANSFORM3D,
		OPCODE_TYPE_ADJUST_PROJECTION,
		OPCODE_TYPE_ADJUST_COLOR,
		OPCODE_TYPE_ADJUST_STRING_NAME,
		OPCODE_TYPE_ADJUST_NODE_PATH,
		OPCODE_TYPE_ADJUST_RID,
		OPCODE_TYPE_ADJUST_OBJECT,
		OPCODE_TYPE_ADJUST_CALLABLE,
		OPCODE_TYPE_ADJUST_SIGNAL,
		OPCODE_TYPE_ADJUST_DICTIONARY,
		OPCODE_TYPE_ADJUST_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_BYTE_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_INT32_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_INT64_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_FLOAT32_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_FLOAT64_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_STRING_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_VECTOR2_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_VECTOR3_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_COLOR_ARRAY,
		OPCODE_TYPE_ADJUST_PACKED_VECTOR4_ARRAY,
		OPCODE_ASSERT,
		OPCODE_BREAKPOINT,
		OPCODE_LINE,
		OPCODE_END,
		OPCODE_MAX,
	};

	enum Address : int {
		ADDRESS_TYPE_STACK = 0,
		ADDRESS_TYPE_CONSTANT = 1,
		ADDRESS_TYPE_MEMBER = 2,
		ADDRESS_TYPE_MAX = 3,
		ADDRESS_TYPE_SHIFT = 24,
		ADDRESS_INDEX_MASK = 0xFFFFFF,
	};

	enum FixedAddresses : int {
		STACK_SLOT_SELF = 0,
		STACK_SLOT_SCRIPT = 1,
		STACK_SLOT_NIL = 2,
		FIXED_STACK_SLOT_COUNT = 3,
	};

	enum {
		VM_CALL_DEPTH_LIMIT = 2048,
	};

	struct StackDebug {
		int line = 0;
		int pos = 0;
		bool added = false;
		StringName identifier;
	};

	// Saved frame of a suspended call.
	struct CallState {
		Signal completion_signal;
		VLScript *script = nullptr;
		VLScriptInstance *instance = nullptr;
		StringName function_name;
		String script_path;
		Vector<uint8_t> stack_bytes;
		int stack_size = 0;
		int ip = 0;
		int line = 0;
		int omitted_arguments = 0;
		Variant resume_value;
	};

	struct Profile {
		StringName signature;
		std::atomic<uint64_t> call_count{ 0 };
		std::atomic<uint64_t> self_time{ 0 };
		std::atomic<uint64_t> total_time{ 0 };
		std::atomic<uint64_t> frame_call_count{ 0 };
		std::atomic<uint64_t> frame_self_time{ 0 };
		std::atomic<uint64_t> frame_total_time{ 0 };
		uint64_t last_frame_call_count = 0;
		uint64_t last_frame_self_time = 0;
		uint64_t last_frame_total_time = 0;
		struct NativeProfile {
			uint64_t call_count = 0;
			uint64_t total_time = 0;
			String signature;
		};
		HashMap<String, NativeProfile> native_calls;
		HashMap<String, NativeProfile> last_native_calls;
	};

private:
	friend class VLScriptByteCodeGenerator;
	friend class VLScriptFunctionState;
	friend struct VLScriptVM;

	StringName name = "<anonymous>";
	StringName source;
	bool _static = false;
	Vector<VLScriptDataType> argument_types;
	VLScriptDataType return_type;
	MethodInfo method_info;
	Variant rpc_config;
	VLScript *_script = nullptr;
	int _initial_line = 0;
	int _argument_count = 0;
	int _vararg_index = -1;
	int _stack_size = 0;
	int _instruction_args_size = 0;

	SelfList<VLScriptFunction> function_list{ this };

	// Let go while a call on this thread runs it: the last such call to return
	// deletes it, and its script may be gone by then.
	bool _detached = false;
	friend struct VLScriptRunGuard;

	// What a call's frame starts with, worked out once the code is complete:
	// the initial value of every slot, and how each argument is checked.
	enum : uint8_t {
		ARGUMENT_ANY = 0xFF, // untyped: every value is taken as it is
		ARGUMENT_FULL = 0xFE, // the full type test
	};
	Vector<Variant> frame_template;
	// Every template value is a plain value, copied bit for bit.
	bool _frame_template_plain = false;
	// Per argument: ARGUMENT_ANY, ARGUMENT_FULL, or the one built-in type taken as it is.
	Vector<uint8_t> argument_checks;
	void _prepare_frame();

	// The code was checked whole once it was complete: every instruction fits,
	// every operand addresses a slot or table entry that exists, every jump lands
	// on an instruction. The interpreter runs only checked code, without
	// checking operands again; member operands need an instance with at least
	// _member_limit members.
	bool _code_checked = false;
	int _member_limit = 0;

	bool _push_call_level(VLScriptLanguage *p_language, VLScriptRuntimeHost::CallLevel *p_level, VLScriptInstance *p_instance, Variant *p_stack, int *p_ip, int *p_line);
	static void _pop_call_level(VLScriptLanguage *p_language);

	HashMap<int, Variant::Type> temporary_slots;
	// The same types by slot, from the first temporary slot on (NIL: untyped).
	int _temporaries_begin = 0;
	Vector<uint8_t> temporary_types;
	List<StackDebug> stack_debug;

	Vector<int> code;
	Vector<int> default_arguments;
	Vector<Variant> constants;
	Vector<StringName> global_names;
	Vector<Variant::ValidatedOperatorEvaluator> operator_funcs;
	Vector<Variant::ValidatedSetter> setters;
	Vector<Variant::ValidatedGetter> getters;
	Vector<Variant::ValidatedKeyedSetter> keyed_setters;
	Vector<Variant::ValidatedKeyedGetter> keyed_getters;
	Vector<Variant::ValidatedIndexedSetter> indexed_setters;
	Vector<Variant::ValidatedIndexedGetter> indexed_getters;
	Vector<Variant::ValidatedBuiltInMethod> builtin_methods;
	Vector<Variant::ValidatedConstructor> constructors;
	Vector<Variant::ValidatedUtilityFunction> utilities;
	Vector<VLScriptUtilityFunctionPtr> vls_utilities;
	Vector<MethodBind *> methods;
	Vector<VLScriptFunction *> lambdas;

	int _code_size = 0;
	int *_code_ptr = nullptr;
	int _default_args_count = 0;
	const int *_default_args_ptr = nullptr;
	int _constants_count = 0;
	const Variant *_constants_ptr = nullptr;
	int _global_names_count = 0;
	const StringName *_global_names_ptr = nullptr;
	int _operator_funcs_count = 0;
	const Variant::ValidatedOperatorEvaluator *_operator_funcs_ptr = nullptr;
	int _setters_count = 0;
	const Variant::ValidatedSetter *_setters_ptr = nullptr;
	int _getters_count = 0;
	const Variant::ValidatedGetter *_getters_ptr = nullptr;
	int _keyed_setters_count = 0;
	const Variant::ValidatedKeyedSetter *_keyed_setters_ptr = nullptr;
	int _keyed_getters_count = 0;
	const Variant::ValidatedKeyedGetter *_keyed_getters_ptr = nullptr;
	int _indexed_setters_count = 0;
	const Variant::ValidatedIndexedSetter *_indexed_setters_ptr = nullptr;
	int _indexed_getters_count = 0;
	const Variant::ValidatedIndexedGetter *_indexed_getters_ptr = nullptr;
	int _builtin_methods_count = 0;
	const Variant::ValidatedBuiltInMethod *_builtin_methods_ptr = nullptr;
	int _constructors_count = 0;
	const Variant::ValidatedConstructor *_constructors_ptr = nullptr;
	int _utilities_count = 0;
	const Variant::ValidatedUtilityFunction *_utilities_ptr = nullptr;
	int _vls_utilities_count = 0;
	const VLScriptUtilityFunctionPtr *_vls_utilities_ptr = nullptr;
	int _methods_count = 0;
	MethodBind *const *_methods_ptr = nullptr;
	int _lambdas_count = 0;
	VLScriptFunction *const *_lambdas_ptr = nullptr;

	Vector<String> operator_names;
	Vector<String> setter_names;
	Vector<String> getter_names;
	Vector<String> builtin_methods_names;
	Vector<String> constructors_names;
	Vector<String> utilities_names;
	Vector<String> vls_utilities_names;

	// Where errors of a call are reported: file and function name.
	void _get_error_location(VLScriptInstance *p_instance, const Variant &p_script_slot, String &r_file, String &r_function) const;

public:
	String _get_call_error(const String &p_where, const Variant **p_argptrs, int p_argcount, const Variant &p_ret, const Callable::CallError &p_err) const;
	String _get_callable_call_error(const String &p_where, const Callable &p_callable, const Variant **p_argptrs, int p_argcount, const Variant &p_ret, const Callable::CallError &p_err) const;
	void _profile_native_call(uint64_t p_t_taken, const String &p_func_name, const String &p_instance_class_name = String());

private:

public:
	Profile profile;

	// Every live function; walk it holding the lock.
	static Mutex &get_function_list_mutex();
	static SelfList<VLScriptFunction>::List &get_function_list();

	_FORCE_INLINE_ StringName get_name() const { return name; }
	_FORCE_INLINE_ StringName get_source() const { return source; }
	_FORCE_INLINE_ VLScript *get_script() const { return _script; }
	_FORCE_INLINE_ bool is_static() const { return _static; }
	_FORCE_INLINE_ int get_argument_count() const { return _argument_count; }
	_FORCE_INLINE_ int get_max_stack_size() const { return _stack_size; }
	_FORCE_INLINE_ bool is_vararg() const { return _vararg_index >= 0; }
	_FORCE_INLINE_ MethodInfo get_method_info() const { return method_info; }
	_FORCE_INLINE_ const VLScriptDataType &get_return_type() const { return return_type; }
	_FORCE_INLINE_ const Vector<VLScriptDataType> &get_argument_types() const { return argument_types; }
	_FORCE_INLINE_ const Variant &get_rpc_config() const { return rpc_config; }
	_FORCE_INLINE_ int get_initial_line() const { return _initial_line; }
	_FORCE_INLINE_ int get_code_size() const { return _code_size; }
	_FORCE_INLINE_ const int *get_code() const { return _code_ptr; }
	_FORCE_INLINE_ int get_default_argument_count() const { return _default_args_count; }
	_FORCE_INLINE_ int get_vararg_index() const { return _vararg_index; }
	_FORCE_INLINE_ const HashMap<int, Variant::Type> &get_temporary_slots() const { return temporary_slots; }
	_FORCE_INLINE_ const Vector<VLScriptFunction *> &get_lambdas() const { return lambdas; }
	_FORCE_INLINE_ int get_constant_count() const { return _constants_count; }
	_FORCE_INLINE_ int get_global_name_count() const { return _global_names_count; }
	_FORCE_INLINE_ const List<StackDebug> &get_stack_debug() const { return stack_debug; }
	_FORCE_INLINE_ bool is_code_checked() const { return _code_checked; }
	// Checks the code whole (done when the code is complete); false leaves the
	// function refusing to run. Run it again after changing the code.
	bool check_code();

	// Set by the compiler after the generator has finished.
	void set_method_info(const MethodInfo &p_info) { method_info = p_info; }
	void set_vararg_index(int p_index) { _vararg_index = p_index; }
	void set_return_type(const VLScriptDataType &p_type) { return_type = p_type; }
	void set_script(VLScript *p_script) { _script = p_script; }

	Variant get_constant(int p_idx) const;
	StringName get_global_name(int p_idx) const;

	void debug_get_stack_member_state(int p_line, List<Pair<StringName, int>> *r_stackvars) const;

	static Variant _get_default_variant_for_data_type(const VLScriptDataType &p_type);

	// Runs the function. `p_state` is the saved frame of a suspended call to resume, else null.
	Variant call(VLScriptInstance *p_instance, const Variant **p_args, int p_argcount, Callable::CallError &r_err, CallState *p_state = nullptr) {
		return _call(p_instance, p_args, p_argcount, r_err, p_state, nullptr);
	}
	// A call from a running frame: where that frame's self and script slots
	// hold the same objects, the new frame borrows them.
	Variant _call(VLScriptInstance *p_instance, const Variant **p_args, int p_argcount, Callable::CallError &r_err, CallState *p_state, const Variant *p_caller_stack);

	// Rotates the per-frame profile counters into the last-frame fields.
	void profile_frame_rotate();
	void profile_reset();

	// Deletes the function, or, while calls to it run on this thread, once the
	// last returns. Calls on other threads are the releasing code's concern.
	static void release(VLScriptFunction *p_function);
	bool is_running() const;
	// Whether a call on this thread runs with the instance as self.
	static bool is_running_on(const VLScriptInstance *p_instance);

	VLScriptFunction();
	~VLScriptFunction();
};

// A suspended script call, resumed by the signal it awaits.
class VLScriptFunctionState : public RefCounted {
	GDCLASS(VLScriptFunctionState, RefCounted);

	friend class VLScriptFunction;
	friend struct VLScriptVM;

	VLScriptFunction *function = nullptr;
	VLScriptFunction::CallState saved_frame;
	Ref<VLScriptFunctionState> chain_head;
	// Registered with a script's pending states; resumption then checks that it still is.
	bool tracked = false;

	static void _bind_methods();

public:
	SelfList<VLScriptFunctionState> script_link{ this };
	SelfList<VLScriptFunctionState> instance_link{ this };

	bool is_valid(bool p_extended_check = false) const;
	Variant resume(const Variant &p_arg = Variant());
	Variant _signal_callback(const Variant **p_args, int p_argcount, Callable::CallError &r_error);

	void _clear_stack();
	void _clear_connections();
	String get_readable_function() const;
	VLScriptFunction *get_function() const { return function; }
	const VLScriptFunction::CallState &get_saved_frame() const { return saved_frame; }

	VLScriptFunctionState();
	~VLScriptFunctionState();
};
