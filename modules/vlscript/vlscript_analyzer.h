#pragma once

#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_parser.h"

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/variant/array.h"
#include "core/variant/callable.h"
#include "core/variant/dictionary.h"
#include "core/variant/type_info.h"

class Script;
class VLScript;

// An autoload entry of the project, as the analyzer needs it.
struct VLScriptAutoloadInfo {
	StringName name;
	String path;
	bool is_singleton = false;
};

// The autoload of a name: the project settings by default (tests may stand in).
typedef bool (*VLScriptGetAutoloadFunc)(const StringName &p_name, VLScriptAutoloadInfo &r_info);
extern VLScriptGetAutoloadFunc vlscript_analyzer_get_autoload_func;
bool vlscript_analyzer_get_autoload(const StringName &p_name, VLScriptAutoloadInfo &r_info);

// The language's own utility functions and global constants as the analyzer sees them (tests may stand in).
struct VLScriptLanguageFunctions {
	bool (*function_exists)(const StringName &p_name) = nullptr;
	MethodInfo (*get_function_info)(const StringName &p_name) = nullptr;
	bool (*is_function_constant)(const StringName &p_name) = nullptr;
	void (*call)(const StringName &p_name, Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) = nullptr;
	// A global constant of the language (PI, TAU, INF, NAN and the registered globals).
	bool (*get_global_constant)(const StringName &p_name, Variant &r_value) = nullptr;
};
extern VLScriptLanguageFunctions vlscript_language_functions;

// Whether a type is the given built-in type.
inline bool is_builtin_type(const VLScriptParser::DataType &p_type, Variant::Type p_builtin) {
	return p_type.kind == VLScriptParser::DataType::BUILTIN && p_type.builtin_type == p_builtin;
}

// Type makers shared by the analyzer and the editor support.
// A new record of kind VARIANT: any value, no type source.
VLScriptParser::DataType make_variant_type();
VLScriptParser::DataType make_builtin_meta_type(Variant::Type p_type);
VLScriptParser::DataType make_native_meta_type(const StringName &p_class_name);
VLScriptParser::DataType make_callable_type(const MethodInfo &p_info);
VLScriptParser::DataType make_script_meta_type(const Ref<Script> &p_script);
VLScriptParser::DataType make_enum_type(const StringName &p_enum_name, const String &p_base_name, bool p_meta);
VLScriptParser::DataType make_global_enum_type(const StringName &p_enum_name, const StringName &p_base, bool p_meta);
VLScriptParser::DataType make_class_enum_type(const StringName &p_enum_name, VLScriptParser::ClassNode *p_class, const String &p_script_path, bool p_meta);
VLScriptParser::DataType make_builtin_enum_type(const StringName &p_enum_name, Variant::Type p_type, bool p_meta);
VLScriptParser::DataType make_native_enum_type(const StringName &p_enum_name, const StringName &p_native_class, bool p_meta);
VLScriptParser::DataType make_signal_type(const MethodInfo &p_signal);
VLScriptParser::DataType type_from_metatype(const VLScriptParser::DataType &p_meta_type);
MethodInfo info_from_utility_func(const StringName &p_function);

class VLScriptAnalyzer {
	using DataType = VLScriptParser::DataType;
	using Node = VLScriptParser::Node;
	using ClassNode = VLScriptParser::ClassNode;

	VLScriptParser *parser = nullptr;

	const VLScriptParser::EnumNode *current_enum = nullptr;
	VLScriptParser::LambdaNode *current_lambda = nullptr;
	List<VLScriptParser::LambdaNode *> pending_body_resolution_lambdas;
	HashMap<const ClassNode *, Ref<VLScriptParserRef>> external_class_parser_cache;
	bool static_context = false;
	// Depth of nested reductions, blocks and class resolutions in progress; deeper ones are refused.
	int reduction_depth = 0;
	// Enters one more nesting level, or reports that the code is nested too deeply. A class
	// resolved inside another one costs several levels: its frames are much larger.
	static constexpr int CLASS_NESTING_WEIGHT = 4;
	bool _enter_nesting(const Node *p_source, int p_weight = CLASS_NESTING_WEIGHT);
	void _leave_nesting(int p_weight = CLASS_NESTING_WEIGHT) { reduction_depth -= p_weight; }

	// Class-level steps on a class that may belong to another parse.
	Error _resolve_external_class_step(ClassNode *p_class, const Node *p_source, const char *p_context, Error (VLScriptAnalyzer::*p_step)(ClassNode *, const Node *), const char *p_follow_up);
	Error _resolve_class_inheritance_local(ClassNode *p_class, const Node *p_source);
	Error _resolve_extends(ClassNode *p_class, DataType &r_result);
	Error _raise_base_parser(const Ref<VLScriptParserRef> &p_ref, const String &p_name, ClassNode *p_class, const Node *p_source, DataType &r_result);
	void _check_class_name_hiding(ClassNode *p_class);
	void _fetch_base_parsers(ClassNode *p_class, const Node *p_source);

	// Type annotations.
	DataType _root_type_of_path(const String &p_path, Error &r_error);
	DataType _type_of_script_value(const Ref<Script> &p_script, const String &p_error_format, const Node *p_source);
	bool _resolve_local_type(const VLScriptParser::IdentifierNode *p_first, DataType &r_result);
	DataType _type_from_scope(const StringName &p_name, VLScriptParser::TypeNode *p_type);
	DataType _resolve_first_type_name(VLScriptParser::TypeNode *p_type, bool &r_done);
	DataType _resolve_type_chain(VLScriptParser::TypeNode *p_type, DataType p_result);
	DataType _class_member_type(ClassNode *p_class, const StringName &p_name, const Node *p_source);

	// Class interface.
	enum EnumValueResult : int {
		ENUM_VALUE_OK,
		ENUM_VALUE_ERROR,
		ENUM_VALUE_UNKNOWN,
	};
	Error _resolve_class_interface_step(ClassNode *p_class, const Node *p_source);
	void _resolve_external_member(ClassNode *p_class, int p_index, const Node *p_source);
	void _resolve_signal(VLScriptParser::SignalNode *p_signal);
	bool _check_literal_part(VLScriptParser::ExpressionNode *p_part, const DataType &p_expected, const Node *p_literal);
	bool _container_typing(const DataType &p_element, Variant::Type &r_builtin, StringName &r_class_name, Ref<Script> &r_script, const Node *p_source);
	EnumValueResult _enum_custom_value(VLScriptParser::ExpressionNode *p_expression, int64_t &r_value);
	void _resolve_enum(VLScriptParser::EnumNode *p_enum, ClassNode *p_class);
	void _resolve_unnamed_enum_value(ClassNode::Member &p_member, ClassNode *p_class);
	void _apply_member_annotations(Node *p_node, ClassNode *p_class, bool p_skip_warning_ignore);
	void _variable_member_warnings(VLScriptParser::VariableNode *p_variable);
	Error _resolve_class_body_external(ClassNode *p_class, const Node *p_source);
	void _resolve_class_member_step(ClassNode *p_class, int p_index, const Node *p_source);
	void _check_override(VLScriptParser::FunctionNode *p_function);
	void _check_setget(ClassNode *p_class, VLScriptParser::VariableNode *p_variable);
	void _check_abstract_functions(ClassNode *p_class);
	void _builtin_constructor_call(VLScriptParser::CallNode *p_call, Variant::Type p_type, bool p_all_constant);
	void _utility_function_call(VLScriptParser::CallNode *p_call, bool p_is_language, bool p_all_constant, bool p_is_await, bool p_is_root);
	void _reduce_method_call(VLScriptParser::CallNode *p_call, bool p_is_await, bool p_is_root, const Vector<int> &p_array_args, const Vector<int> &p_dictionary_args);
	bool _reduce_global_identifier(VLScriptParser::IdentifierNode *p_identifier, bool p_can_be_builtin);
	void _capture_in_lambdas(VLScriptParser::IdentifierNode *p_identifier);
	void _reduce_attribute(VLScriptParser::SubscriptNode *p_subscript, bool p_can_be_pseudo_type);
	void _reduce_index(VLScriptParser::SubscriptNode *p_subscript);

public:
	// Every analyzer error goes through here: marks the node's lines unsafe and records the error.
	void push_error(const String &p_message, const Node *p_origin);
	void mark_node_unsafe(const Node *p_node);

	Error resolve_inheritance();
	Error resolve_interface();
	Error resolve_body();
	Error resolve_dependencies();
	Error analyze();

	Error resolve_class_inheritance(ClassNode *p_class, const Node *p_source);
	Error resolve_class_inheritance(ClassNode *p_class, bool p_recursive);
	Error resolve_class_interface(ClassNode *p_class, const Node *p_source);
	Error resolve_class_interface(ClassNode *p_class, bool p_recursive);
	void resolve_class_member(ClassNode *p_class, const StringName &p_name, const Node *p_source);
	void resolve_class_member(ClassNode *p_class, int p_index, const Node *p_source);

	DataType resolve_datatype(VLScriptParser::TypeNode *p_type);
	DataType make_global_class_meta_type(const StringName &p_class_name, const Node *p_source);

	// Reduces an expression and tells whether it is constant; calls and other side effects never run.
	enum FoldResult : int {
		FOLD_CONSTANT, // The value is known.
		FOLD_NOT_CONSTANT, // The expression can never be constant.
		FOLD_UNKNOWN, // Needs a reduction step not built yet.
	};
	FoldResult fold_constant_expression(VLScriptParser::ExpressionNode *p_expression, Variant &r_value);

	// Expression reduction.
	void reduce_expression(VLScriptParser::ExpressionNode *p_expression, bool p_is_root = false);
	void reduce_literal(VLScriptParser::LiteralNode *p_literal);
	void reduce_self(VLScriptParser::SelfNode *p_self);
	void reduce_array(VLScriptParser::ArrayNode *p_array);
	void reduce_dictionary(VLScriptParser::DictionaryNode *p_dictionary);
	void reduce_await(VLScriptParser::AwaitNode *p_await);
	void reduce_get_node(VLScriptParser::GetNodeNode *p_get_node);
	void reduce_binary_op(VLScriptParser::BinaryOpNode *p_binary_op);
	void reduce_unary_op(VLScriptParser::UnaryOpNode *p_unary_op);
	void reduce_ternary_op(VLScriptParser::TernaryOpNode *p_ternary_op, bool p_is_root = false);
	void reduce_type_test(VLScriptParser::TypeTestNode *p_type_test);
	void reduce_cast(VLScriptParser::CastNode *p_cast);
	void mark_lambda_use_self();
	void downgrade_node_type_source(Node *p_node);
	void update_const_expression_builtin_type(VLScriptParser::ExpressionNode *p_expression, const DataType &p_type, const char *p_usage, bool p_is_cast = false);
	DataType get_operation_type(Variant::Operator p_operation, const DataType &p_a, const DataType &p_b, bool &r_valid, const Node *p_source);
	DataType get_operation_type(Variant::Operator p_operation, const DataType &p_a, bool &r_valid, const Node *p_source);

	// Container literals typed by their context, and the values of constant container expressions.
	void update_array_literal_element_type(VLScriptParser::ArrayNode *p_array, const DataType &p_element_type);
	void update_dictionary_literal_element_type(VLScriptParser::DictionaryNode *p_dictionary, const DataType &p_key_type, const DataType &p_value_type);
	Array make_array_from_element_datatype(const DataType &p_element_type, const Node *p_source = nullptr);
	Dictionary make_dictionary_from_element_datatype(const DataType &p_key_type, const DataType &p_value_type, const Node *p_source = nullptr);
	Variant make_expression_reduced_value(VLScriptParser::ExpressionNode *p_expression, bool &r_is_reduced);
	Variant make_array_reduced_value(VLScriptParser::ArrayNode *p_array, bool &r_is_reduced);
	Variant make_dictionary_reduced_value(VLScriptParser::DictionaryNode *p_dictionary, bool &r_is_reduced);
	Variant make_subscript_reduced_value(VLScriptParser::SubscriptNode *p_subscript, bool &r_is_reduced);
	Variant make_call_reduced_value(VLScriptParser::CallNode *p_call, bool &r_is_reduced);

	// Declarations.
	void resolve_assignable(VLScriptParser::AssignableNode *p_assignable, const char *p_kind);
	void resolve_variable(VLScriptParser::VariableNode *p_variable, bool p_is_local);
	void resolve_constant(VLScriptParser::ConstantNode *p_constant, bool p_is_local);
	void resolve_parameter(VLScriptParser::ParameterNode *p_parameter);
	Variant make_variable_default_value(VLScriptParser::VariableNode *p_variable);

	// Function signatures and overrides.
	void resolve_function_signature(VLScriptParser::FunctionNode *p_function, const Node *p_source = nullptr, bool p_is_lambda = false);
	bool get_function_signature(const Node *p_source, bool p_is_constructor, DataType p_base_type, const StringName &p_function, DataType &r_return_type, List<DataType> &r_par_types, int &r_default_arg_count, BitField<MethodFlags> &r_method_flags, StringName *r_native_class = nullptr);
	bool function_signature_from_info(const MethodInfo &p_info, DataType &r_return_type, List<DataType> &r_par_types, int &r_default_arg_count, BitField<MethodFlags> &r_method_flags);

	// Annotation arguments.
	void resolve_annotation(VLScriptParser::AnnotationNode *p_annotation);

	// Member name conflicts and shadowing.
	Error check_class_member_name_conflict(const ClassNode *p_class, const StringName &p_name, const Node *p_member);
	static bool has_member_name_conflict_in_script_class(const StringName &p_name, const ClassNode *p_class, const Node *p_member);
	Error check_native_member_name_conflict(const StringName &p_name, const Node *p_member, const StringName &p_native_class);
	static bool has_member_name_conflict_in_native_type(const StringName &p_name, const StringName &p_native_class);
	void is_shadowing(VLScriptParser::IdentifierNode *p_identifier, const String &p_context, bool p_in_local_scope);

	// Bodies.
	Error resolve_class_body(ClassNode *p_class, const Node *p_source);
	Error resolve_class_body(ClassNode *p_class, bool p_recursive);
	void resolve_function_body(VLScriptParser::FunctionNode *p_function, bool p_is_lambda = false);
	void resolve_pending_lambda_bodies();

	// Statements.
	void resolve_node(Node *p_node, bool p_is_root = true);
	void resolve_suite(VLScriptParser::SuiteNode *p_suite);
	void resolve_if(VLScriptParser::IfNode *p_if);
	void resolve_while(VLScriptParser::WhileNode *p_while);
	void resolve_for(VLScriptParser::ForNode *p_for);
	void resolve_assert(VLScriptParser::AssertNode *p_assert);
	void resolve_match(VLScriptParser::MatchNode *p_match);
	void resolve_match_branch(VLScriptParser::MatchBranchNode *p_branch, VLScriptParser::ExpressionNode *p_test);
	void resolve_match_pattern(VLScriptParser::PatternNode *p_pattern, VLScriptParser::ExpressionNode *p_test);
	void resolve_return(VLScriptParser::ReturnNode *p_return);
	void decide_suite_type(Node *p_suite, Node *p_statement);

	// Names, access, calls and assignments.
	void reduce_identifier(VLScriptParser::IdentifierNode *p_identifier, bool p_can_be_builtin = false);
	void reduce_identifier_from_base(VLScriptParser::IdentifierNode *p_identifier, DataType *p_base = nullptr);
	void reduce_identifier_from_base_set_class(VLScriptParser::IdentifierNode *p_identifier, const DataType &p_class_type);
	void reduce_subscript(VLScriptParser::SubscriptNode *p_subscript, bool p_can_be_pseudo_type = false);
	void reduce_call(VLScriptParser::CallNode *p_call, bool p_is_await = false, bool p_is_root = false);
	void validate_call_arg(const List<DataType> &p_par_types, int p_default_args_count, bool p_is_vararg, const VLScriptParser::CallNode *p_call);
	void validate_call_arg(const MethodInfo &p_method, const VLScriptParser::CallNode *p_call);
	void reduce_assignment(VLScriptParser::AssignmentNode *p_assignment);
	void reduce_lambda(VLScriptParser::LambdaNode *p_lambda);
	void reduce_preload(VLScriptParser::PreloadNode *p_preload);
	// The hint appended to an unknown-name message, naming the name's new spelling when it was renamed.
	String get_rename_hint(const String &p_name, Node::Type p_source_type) const;

	// Whether reading a member or element of a constant value runs no script code.
	static bool reads_without_side_effects(const Variant &p_value);

	// Tests and tools reduce expressions inside a class as the analysis would.
	void set_current_class(ClassNode *p_class) { parser->current_class = p_class; }

	bool is_type_compatible(const DataType &p_target, const DataType &p_source, bool p_allow_implicit_conversion = false, const Node *p_source_node = nullptr);
	static bool check_type_compatibility(const DataType &p_target, const DataType &p_source, bool p_allow_implicit_conversion = false, const Node *p_source_node = nullptr);
	static bool class_exists(const StringName &p_class);

	DataType type_from_variant(const Variant &p_value, const Node *p_source);
	DataType type_from_property(const PropertyInfo &p_property, bool p_is_arg = false, bool p_is_read_only = false) const;
	static bool enum_has_value(const DataType &p_type, int64_t p_value);

	Ref<VLScript> get_depended_shallow_script(const String &p_path, Error &r_error);
	Ref<VLScriptParserRef> ensure_cached_external_parser_for_class(const ClassNode *p_class, const ClassNode *p_from_class, const char *p_context, const Node *p_source);
	Ref<VLScriptParserRef> find_cached_external_parser_for_class(const ClassNode *p_class, VLScriptParser *p_dependant_parser);
	Ref<VLScriptParserRef> find_cached_external_parser_for_class(const ClassNode *p_class, const Ref<VLScriptParserRef> &p_dependant_parser_ref);
	void get_class_node_current_scope_classes(ClassNode *p_node, List<ClassNode *> *p_list, Node *p_source);

	VLScriptParser *get_parser() const { return parser; }

	// Installs the analyzer's steps into the parse cache's hooks (at language start-up).
	static void install_hooks();

	explicit VLScriptAnalyzer(VLScriptParser *p_parser);
	~VLScriptAnalyzer();
};
