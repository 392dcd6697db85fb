#pragma once

#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_tokenizer.h"
#include "modules/vlscript/vlscript_warning.h"

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/string/string_builder.h"
#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/pair.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

class Resource;
class Script;

class VLScriptParser {
	// Forward-declare all parser nodes, to avoid ordering issues.
public:
	struct Node;
	struct AnnotationNode;
	struct ArrayNode;
	struct AssertNode;
	struct AssignableNode;
	struct AssignmentNode;
	struct AwaitNode;
	struct BinaryOpNode;
	struct BreakNode;
	struct BreakpointNode;
	struct CallNode;
	struct CastNode;
	struct ClassNode;
	struct ConstantNode;
	struct ContinueNode;
	struct DictionaryNode;
	struct EnumNode;
	struct ExpressionNode;
	struct ForNode;
	struct FunctionNode;
	struct GetNodeNode;
	struct IdentifierNode;
	struct IfNode;
	struct LambdaNode;
	struct LiteralNode;
	struct MatchNode;
	struct MatchBranchNode;
	struct ParameterNode;
	struct PassNode;
	struct PatternNode;
	struct PreloadNode;
	struct ReturnNode;
	struct SelfNode;
	struct SignalNode;
	struct SubscriptNode;
	struct SuiteNode;
	struct TernaryOpNode;
	struct TypeNode;
	struct TypeTestNode;
	struct UnaryOpNode;
	struct VariableNode;
	struct WhileNode;

	class DataType {
	public:
		Vector<DataType> container_element_types;

		enum Kind : int {
			BUILTIN,
			NATIVE,
			SCRIPT,
			CLASS, // Script-defined class.
			ENUM, // Enumeration.
			VARIANT, // Can be any type.
			RESOLVING, // Currently resolving.
			UNRESOLVED,
		};
		Kind kind = UNRESOLVED;

		enum TypeSource : int {
			UNDETECTED, // Can be any type.
			INFERRED, // Has inferred type, but still dynamic.
			ANNOTATED_EXPLICIT, // Has a specific type annotated.
			ANNOTATED_INFERRED, // Has a static type but comes from the assigned value.
		};
		TypeSource type_source = UNDETECTED;

		bool is_constant = false;
		bool is_read_only = false;
		bool is_meta_type = false;
		bool is_pseudo_type = false; // For enums, which have no value type of their own.
		bool is_coroutine = false; // For function calls.

		Variant::Type builtin_type = Variant::NIL;
		StringName native_type;
		StringName enum_type; // Enum name or the value name in an enum.
		Ref<Script> script_type;
		String script_path;
		ClassNode *class_type = nullptr;

		MethodInfo method_info; // For callable/signals.
		HashMap<StringName, int64_t> enum_values; // For enums.

		_FORCE_INLINE_ bool is_set() const { return kind != RESOLVING && kind != UNRESOLVED; }
		_FORCE_INLINE_ bool is_resolving() const { return kind == RESOLVING; }
		_FORCE_INLINE_ bool has_no_type() const { return type_source == UNDETECTED; }
		_FORCE_INLINE_ bool is_variant() const { return kind == VARIANT || kind == RESOLVING || kind == UNRESOLVED; }
		_FORCE_INLINE_ bool is_hard_type() const { return type_source > INFERRED; }

		String to_string() const;
		_FORCE_INLINE_ String to_string_strict() const { return is_hard_type() ? to_string() : "Variant"; }
		PropertyInfo to_property_info(const String &p_name) const;

		_FORCE_INLINE_ static DataType get_variant_type() { // Default DataType for container elements.
			DataType datatype;
			datatype.kind = VARIANT;
			datatype.type_source = INFERRED;
			return datatype;
		}

		void set_container_element_type(int p_index, const DataType &p_type);
		DataType get_container_element_type(int p_index) const;
		DataType get_container_element_type_or_variant(int p_index) const;
		_FORCE_INLINE_ bool has_container_element_type(int p_index) const { return p_index >= 0 && p_index < container_element_types.size(); }
		_FORCE_INLINE_ bool has_container_element_types() const { return !container_element_types.is_empty(); }
		_FORCE_INLINE_ int get_container_element_type_count() const { return container_element_types.size(); }

		bool is_typed_container_type() const;
		DataType get_typed_container_type() const;

		bool can_reference(const DataType &p_other) const;

		bool operator==(const DataType &p_other) const;
		bool operator!=(const DataType &p_other) const { return !(*this == p_other); }

		// Out of line, so users of the tree need not see the script classes.
		DataType();
		DataType(const DataType &p_other);
		DataType &operator=(const DataType &p_other);
		~DataType();
	};

	struct ParserError {
		String message;
		int line = 0, column = 0;
	};

	// Completion context recorded when parsing for the code editor.
	enum CompletionType : int {
		COMPLETION_NONE,
		COMPLETION_ANNOTATION, // Annotation (following @).
		COMPLETION_ANNOTATION_ARGUMENTS, // Annotation arguments hint.
		COMPLETION_ASSIGN, // Assignment based on type (e.g. enum values).
		COMPLETION_ATTRIBUTE, // After id.| to look for members.
		COMPLETION_ATTRIBUTE_METHOD, // After id.| to look for methods.
		COMPLETION_BUILT_IN_TYPE_MEMBER, // After a built-in type name and a period.
		COMPLETION_CALL_ARGUMENTS, // Complete with nodes, input actions, enum values (or usual expressions).
		COMPLETION_GET_NODE, // Get node with $ notation.
		COMPLETION_IDENTIFIER, // List available identifiers in scope.
		COMPLETION_INHERITED_TYPE, // Type after extends. Exclude non-viable types (built-ins, enums, void).
		COMPLETION_METHOD, // List available methods in scope.
		COMPLETION_OVERRIDE_METHOD, // Override implementation, also for native virtuals.
		COMPLETION_PROPERTY_DECLARATION, // Property declaration (get, set).
		COMPLETION_PROPERTY_DECLARATION_OR_TYPE, // Property declaration (get, set) or a type hint.
		COMPLETION_PROPERTY_METHOD, // Property setter or getter (list available methods).
		COMPLETION_RESOURCE_PATH, // For load/preload.
		COMPLETION_SUBSCRIPT, // Inside id[|].
		COMPLETION_SUPER, // super(), used for lookup.
		COMPLETION_SUPER_METHOD, // After super.
		COMPLETION_TYPE_ATTRIBUTE, // Attribute in type name (Type.|).
		COMPLETION_TYPE_NAME, // Name of type (after :).
		COMPLETION_TYPE_NAME_OR_VOID, // Same as TYPE_NAME, but allows void (in function return type).
	};

	struct CompletionCall {
		Node *call = nullptr;
		int argument = -1;
	};

	struct CompletionContext {
		CompletionType type = COMPLETION_NONE;
		ClassNode *current_class = nullptr;
		FunctionNode *current_function = nullptr;
		SuiteNode *current_suite = nullptr;
		int current_line = -1;
		int current_argument = -1;
		Variant::Type builtin_type = Variant::VARIANT_MAX;
		Node *node = nullptr;
		Object *base = nullptr;
		VLScriptParser *parser = nullptr;
		CompletionCall call;
	};

	// Documentation records read from "##" comments.
	struct MemberDocData {
		String description;
		bool is_deprecated = false;
		String deprecated_message;
		bool is_experimental = false;
		String experimental_message;
	};

	struct ClassDocData {
		String brief;
		String description;
		Vector<Pair<String, String>> tutorials;
		bool is_deprecated = false;
		String deprecated_message;
		bool is_experimental = false;
		String experimental_message;
	};

	struct Node {
		enum Type : int {
			NONE,
			ANNOTATION,
			ARRAY,
			ASSERT,
			ASSIGNMENT,
			AWAIT,
			BINARY_OP,
			BREAK,
			BREAKPOINT,
			CALL,
			CAST,
			CLASS,
			CONSTANT,
			CONTINUE,
			DICTIONARY,
			ENUM,
			FOR,
			FUNCTION,
			GET_NODE,
			IDENTIFIER,
			IF,
			LAMBDA,
			LITERAL,
			MATCH,
			MATCH_BRANCH,
			PARAMETER,
			PASS,
			PATTERN,
			PRELOAD,
			RETURN,
			SELF,
			SIGNAL,
			SUBSCRIPT,
			SUITE,
			TERNARY_OP,
			TYPE,
			TYPE_TEST,
			UNARY_OP,
			VARIABLE,
			WHILE,
		};

		Type type = NONE;
		int start_line = 0, end_line = 0;
		int start_column = 0, end_column = 0;
		Node *next = nullptr;
		List<AnnotationNode *> annotations;

		DataType datatype;

		virtual DataType get_datatype() const { return datatype; }
		virtual void set_datatype(const DataType &p_datatype) { datatype = p_datatype; }

		virtual bool is_expression() const { return false; }

		virtual ~Node() {}
	};

	struct ExpressionNode : public Node {
		// Base type for all expression kinds.
		bool reduced = false;
		bool is_constant = false;
		Variant reduced_value;

		virtual bool is_expression() const override { return true; }
		virtual ~ExpressionNode() {}

	protected:
		ExpressionNode() {}
	};

	struct AnnotationInfo;

	struct AnnotationNode : public Node {
		StringName name;
		Vector<ExpressionNode *> arguments;
		Vector<Variant> resolved_arguments;

		AnnotationInfo *info = nullptr;
		PropertyInfo export_info;
		bool is_resolved = false;
		bool is_applied = false;

		bool apply(VLScriptParser *p_this, Node *p_target, ClassNode *p_class);
		bool applies_to(uint32_t p_target_kinds) const;

		AnnotationNode() {
			type = ANNOTATION;
		}
	};

	struct ArrayNode : public ExpressionNode {
		Vector<ExpressionNode *> elements;

		ArrayNode() {
			type = ARRAY;
		}
	};

	struct AssertNode : public Node {
		ExpressionNode *condition = nullptr;
		ExpressionNode *message = nullptr;

		AssertNode() {
			type = ASSERT;
		}
	};

	struct AssignableNode : public Node {
		IdentifierNode *identifier = nullptr;
		ExpressionNode *initializer = nullptr;
		TypeNode *type_specifier = nullptr;
		bool infer_type = false;
		bool use_conversion_assign = false;
		int usages = 0;

		virtual ~AssignableNode() {}

	protected:
		AssignableNode() {}
	};

	struct AssignmentNode : public ExpressionNode {
		// Assignment is not really an expression but it's easier to parse as if it were.
		enum Operation : int {
			ASSIGN_PLAIN,
			ASSIGN_ADD,
			ASSIGN_SUBTRACT,
			ASSIGN_MULTIPLY,
			ASSIGN_DIVIDE,
			ASSIGN_MODULO,
			ASSIGN_POWER,
			ASSIGN_SHIFT_LEFT,
			ASSIGN_SHIFT_RIGHT,
			ASSIGN_BIT_AND,
			ASSIGN_BIT_OR,
			ASSIGN_BIT_XOR,
		};

		Operation operation = ASSIGN_PLAIN;
		Variant::Operator variant_op = Variant::OP_MAX;
		ExpressionNode *assignee = nullptr;
		ExpressionNode *assigned_value = nullptr;
		bool use_conversion_assign = false;

		AssignmentNode() {
			type = ASSIGNMENT;
		}
	};

	struct AwaitNode : public ExpressionNode {
		ExpressionNode *to_await = nullptr;

		AwaitNode() {
			type = AWAIT;
		}
	};

	struct BinaryOpNode : public ExpressionNode {
		enum OpType : int {
			BIN_ADD,
			BIN_SUBTRACT,
			BIN_MULTIPLY,
			BIN_DIVIDE,
			BIN_MODULO,
			BIN_POWER,
			BIN_SHIFT_LEFT,
			BIN_SHIFT_RIGHT,
			BIN_BIT_AND,
			BIN_BIT_OR,
			BIN_BIT_XOR,
			BIN_AND,
			BIN_OR,
			BIN_IN,
			BIN_EQUAL,
			BIN_NOT_EQUAL,
			BIN_LESS,
			BIN_LESS_EQUAL,
			BIN_GREATER,
			BIN_GREATER_EQUAL,
		};

		OpType operation = OpType::BIN_ADD;
		Variant::Operator variant_op = Variant::OP_MAX;
		ExpressionNode *left_operand = nullptr;
		ExpressionNode *right_operand = nullptr;

		BinaryOpNode() {
			type = BINARY_OP;
		}
	};

	struct BreakNode : public Node {
		BreakNode() {
			type = BREAK;
		}
	};

	struct BreakpointNode : public Node {
		BreakpointNode() {
			type = BREAKPOINT;
		}
	};

	struct CallNode : public ExpressionNode {
		ExpressionNode *callee = nullptr;
		Vector<ExpressionNode *> arguments;
		StringName function_name;
		bool is_super = false;
		bool is_static = false;

		CallNode() {
			type = CALL;
		}

		Type get_callee_type() const {
			if (callee == nullptr) {
				return Type::NONE;
			} else {
				return callee->type;
			}
		}
	};

	struct CastNode : public ExpressionNode {
		ExpressionNode *operand = nullptr;
		TypeNode *cast_type = nullptr;

		CastNode() {
			type = CAST;
		}
	};

	struct EnumNode : public Node {
		struct Value {
			IdentifierNode *identifier = nullptr;
			ExpressionNode *custom_value = nullptr;
			EnumNode *parent_enum = nullptr;
			int index = -1;
			bool resolved = false;
			int64_t value = 0;
			int line = 0;
			int leftmost_column = 0;
			int rightmost_column = 0;
			MemberDocData doc_data;
		};

		IdentifierNode *identifier = nullptr;
		Vector<Value> values;
		Variant dictionary;
		MemberDocData doc_data;

		EnumNode() {
			type = ENUM;
		}
	};

	struct ClassNode : public Node {
		struct Member {
			enum Type : int {
				MEMBER_UNDEFINED,
				MEMBER_CLASS,
				MEMBER_CONSTANT,
				MEMBER_FUNCTION,
				MEMBER_SIGNAL,
				MEMBER_VARIABLE,
				MEMBER_ENUM,
				MEMBER_ENUM_VALUE, // A value of an unnamed enum.
				MEMBER_GROUP, // An export group, subgroup or category.
			};

			Type type = MEMBER_UNDEFINED;

			union {
				ClassNode *class_node = nullptr;
				ConstantNode *constant;
				FunctionNode *function;
				SignalNode *signal;
				VariableNode *variable;
				EnumNode *enum_node;
				AnnotationNode *annotation;
			};
			EnumNode::Value enum_value;

			String get_name() const;
			String get_type_name() const;
			int get_line() const;
			DataType get_datatype() const;
			Node *get_source_node() const;

			Member() {}

			Member(ClassNode *p_class) {
				type = MEMBER_CLASS;
				class_node = p_class;
			}
			Member(ConstantNode *p_constant) {
				type = MEMBER_CONSTANT;
				constant = p_constant;
			}
			Member(VariableNode *p_variable) {
				type = MEMBER_VARIABLE;
				variable = p_variable;
			}
			Member(SignalNode *p_signal) {
				type = MEMBER_SIGNAL;
				signal = p_signal;
			}
			Member(FunctionNode *p_function) {
				type = MEMBER_FUNCTION;
				function = p_function;
			}
			Member(EnumNode *p_enum) {
				type = MEMBER_ENUM;
				enum_node = p_enum;
			}
			Member(const EnumNode::Value &p_enum_value) {
				type = MEMBER_ENUM_VALUE;
				enum_value = p_enum_value;
			}
			Member(AnnotationNode *p_annotation) {
				type = MEMBER_GROUP;
				annotation = p_annotation;
			}
		};

		IdentifierNode *identifier = nullptr;
		String icon_path;
		String simplified_icon_path;
		Vector<Member> members;
		HashMap<StringName, int> members_indices;
		ClassNode *outer_class = nullptr;
		bool has_extends = false;
		bool onready_used = false;
		bool is_abstract = false;
		bool has_static_data = false;
		bool annotated_static_unload = false;
		String extends_path;
		Vector<IdentifierNode *> extends_chain;
		DataType base_type;
		String qualified_name;
		ClassDocData doc_data;

		bool resolved_interface = false;
		bool resolved_body = false;

		StringName get_global_name() const;

		Member get_member(const StringName &p_name) const {
			return members[members_indices[p_name]];
		}
		bool has_member(const StringName &p_name) const {
			return members_indices.has(p_name);
		}
		bool has_function(const StringName &p_name) const {
			return has_member(p_name) && members[members_indices[p_name]].type == Member::MEMBER_FUNCTION;
		}
		template <typename T>
		void add_member(T *p_member_node) {
			members_indices[p_member_node->identifier->name] = members.size();
			members.push_back(Member(p_member_node));
		}
		void add_member(const EnumNode::Value &p_enum_value) {
			members_indices[p_enum_value.identifier->name] = members.size();
			members.push_back(Member(p_enum_value));
		}
		void add_member_group(AnnotationNode *p_annotation_node);
		void set_enum_value_doc_data(const StringName &p_name, const MemberDocData &p_doc_data);

		ClassNode() {
			type = CLASS;
		}
	};

	struct ConstantNode : public AssignableNode {
		MemberDocData doc_data;

		ConstantNode() {
			type = CONSTANT;
		}
	};

	struct ContinueNode : public Node {
		ContinueNode() {
			type = CONTINUE;
		}
	};

	struct DictionaryNode : public ExpressionNode {
		struct Pair {
			ExpressionNode *key = nullptr;
			ExpressionNode *value = nullptr;
		};
		Vector<Pair> elements;

		enum Style : int {
			STYLE_ASSIGN,
			STYLE_COLON,
		};
		Style style = STYLE_COLON;

		DictionaryNode() {
			type = DICTIONARY;
		}
	};

	struct ForNode : public Node {
		IdentifierNode *variable = nullptr;
		TypeNode *type_specifier = nullptr;
		bool use_conversion_assign = false;
		ExpressionNode *list = nullptr;
		SuiteNode *loop = nullptr;

		ForNode() {
			type = FOR;
		}
	};

	struct FunctionNode : public Node {
		IdentifierNode *identifier = nullptr;
		Vector<ParameterNode *> parameters;
		HashMap<StringName, int> parameter_indices;
		ParameterNode *rest_parameter = nullptr;
		TypeNode *return_type = nullptr;
		SuiteNode *body = nullptr;
		bool is_abstract = false;
		bool is_static = false; // For lambdas it's determined in the analyzer.
		bool is_coroutine = false;
		Variant rpc_config;
		MethodInfo method_info;
		LambdaNode *source_lambda = nullptr;
		Vector<Variant> default_arg_values;
		MemberDocData doc_data;
		int first_local_doc_line = 1;
		String signature; // For autocompletion.

		bool resolved_signature = false;
		bool resolved_body = false;

		_FORCE_INLINE_ bool is_vararg() const { return rest_parameter != nullptr; }

		FunctionNode() {
			type = FUNCTION;
		}
	};

	struct GetNodeNode : public ExpressionNode {
		String full_path;
		bool use_dollar = true;

		GetNodeNode() {
			type = GET_NODE;
		}
	};

	struct IdentifierNode : public ExpressionNode {
		StringName name;
		SuiteNode *suite = nullptr; // The block in which the identifier is used.

		enum Source : int {
			SOURCE_UNDEFINED,
			SOURCE_PARAMETER,
			SOURCE_LOCAL_VARIABLE,
			SOURCE_LOCAL_CONSTANT,
			SOURCE_FOR_ITERATOR,
			SOURCE_PATTERN_BIND,
			SOURCE_MEMBER_VARIABLE,
			SOURCE_MEMBER_CONSTANT,
			SOURCE_MEMBER_FUNCTION,
			SOURCE_MEMBER_SIGNAL,
			SOURCE_MEMBER_CLASS,
			SOURCE_NATIVE_MEMBER,
			SOURCE_STATIC_VARIABLE,
			SOURCE_NATIVE_CLASS,
		};
		Source source = SOURCE_UNDEFINED;

		Node *source_node = nullptr; // The declaring node; its class follows `source`.
		bool is_static_function = false; // Set when the source is a static member function.

		FunctionNode *declaring_function = nullptr;
		int usages = 0; // Reads of a loop variable or pattern bind.

		IdentifierNode() {
			type = IDENTIFIER;
		}
	};

	struct IfNode : public Node {
		ExpressionNode *condition = nullptr;
		SuiteNode *true_block = nullptr;
		SuiteNode *false_block = nullptr;

		IfNode() {
			type = IF;
		}
	};

	struct LambdaNode : public ExpressionNode {
		FunctionNode *function = nullptr;
		FunctionNode *parent_function = nullptr;
		LambdaNode *parent_lambda = nullptr;
		Vector<IdentifierNode *> captures;
		HashMap<StringName, int> captures_indices;
		bool use_self = false;

		bool has_name() const {
			return function && function->identifier;
		}

		LambdaNode() {
			type = LAMBDA;
		}
	};

	struct LiteralNode : public ExpressionNode {
		Variant value;

		LiteralNode() {
			type = LITERAL;
		}
	};

	struct MatchNode : public Node {
		ExpressionNode *test = nullptr;
		Vector<MatchBranchNode *> branches;

		MatchNode() {
			type = MATCH;
		}
	};

	struct MatchBranchNode : public Node {
		Vector<PatternNode *> patterns;
		SuiteNode *block = nullptr;
		bool has_wildcard = false;
		SuiteNode *guard_body = nullptr;

		MatchBranchNode() {
			type = MATCH_BRANCH;
		}
	};

	struct ParameterNode : public AssignableNode {
		ParameterNode() {
			type = PARAMETER;
		}
	};

	struct PassNode : public Node {
		PassNode() {
			type = PASS;
		}
	};

	struct PatternNode : public Node {
		enum Type : int {
			PATTERN_LITERAL,
			PATTERN_EXPRESSION,
			PATTERN_BIND,
			PATTERN_ARRAY,
			PATTERN_DICTIONARY,
			PATTERN_REST,
			PATTERN_WILDCARD,
		};
		Type pattern_type = PATTERN_LITERAL;

		union {
			LiteralNode *literal = nullptr;
			IdentifierNode *bind;
			ExpressionNode *expression;
		};

		// For array pattern.
		Vector<PatternNode *> array;
		bool rest_used = false; // For array/dict patterns.

		// For dictionary pattern.
		struct Pair {
			ExpressionNode *key = nullptr;
			PatternNode *value_pattern = nullptr;
		};
		Vector<Pair> dictionary;

		HashMap<StringName, IdentifierNode *> binds;

		bool has_bind(const StringName &p_name);
		IdentifierNode *get_bind(const StringName &p_name);

		PatternNode() {
			type = PATTERN;
		}
	};

	struct PreloadNode : public ExpressionNode {
		ExpressionNode *path = nullptr;
		String resolved_path;
		Ref<Resource> resource;

		PreloadNode();
		~PreloadNode();
	};

	struct ReturnNode : public Node {
		ExpressionNode *return_value = nullptr;
		bool void_return = false;

		ReturnNode() {
			type = RETURN;
		}
	};

	struct SelfNode : public ExpressionNode {
		ClassNode *current_class = nullptr;

		SelfNode() {
			type = SELF;
		}
	};

	struct SignalNode : public Node {
		IdentifierNode *identifier = nullptr;
		Vector<ParameterNode *> parameters;
		HashMap<StringName, int> parameter_indices;
		MethodInfo method_info;
		MemberDocData doc_data;
		int usages = 0;

		SignalNode() {
			type = SIGNAL;
		}
	};

	struct SubscriptNode : public ExpressionNode {
		ExpressionNode *base = nullptr;
		union {
			ExpressionNode *index = nullptr;
			IdentifierNode *attribute;
		};

		bool is_attribute = false;

		SubscriptNode() {
			type = SUBSCRIPT;
		}
	};

	struct SuiteNode : public Node {
		SuiteNode *parent_block = nullptr;
		Vector<Node *> statements;
		struct Local {
			enum Type : int {
				LOCAL_UNDEFINED,
				LOCAL_CONSTANT,
				LOCAL_VARIABLE,
				LOCAL_PARAMETER,
				LOCAL_FOR_ITERATOR,
				LOCAL_PATTERN_BIND,
			};
			Type type = LOCAL_UNDEFINED;
			union {
				ConstantNode *constant = nullptr;
				VariableNode *variable;
				ParameterNode *parameter;
				IdentifierNode *bind;
			};
			StringName name;
			FunctionNode *declaring_function = nullptr;

			int start_line = 0, end_line = 0;
			int start_column = 0, end_column = 0;

			DataType get_datatype() const;
			String get_name() const;

			Local() {}
			Local(ConstantNode *p_constant, FunctionNode *p_declaring_function) {
				type = LOCAL_CONSTANT;
				constant = p_constant;
				name = p_constant->identifier->name;
				declaring_function = p_declaring_function;

				start_line = p_constant->start_line;
				end_line = p_constant->end_line;
				start_column = p_constant->start_column;
				end_column = p_constant->end_column;
			}
			Local(VariableNode *p_variable, FunctionNode *p_declaring_function) {
				type = LOCAL_VARIABLE;
				variable = p_variable;
				name = p_variable->identifier->name;
				declaring_function = p_declaring_function;

				start_line = p_variable->start_line;
				end_line = p_variable->end_line;
				start_column = p_variable->start_column;
				end_column = p_variable->end_column;
			}
			Local(ParameterNode *p_parameter, FunctionNode *p_declaring_function) {
				type = LOCAL_PARAMETER;
				parameter = p_parameter;
				name = p_parameter->identifier->name;
				declaring_function = p_declaring_function;

				start_line = p_parameter->start_line;
				end_line = p_parameter->end_line;
				start_column = p_parameter->start_column;
				end_column = p_parameter->end_column;
			}
			Local(IdentifierNode *p_identifier, FunctionNode *p_declaring_function) {
				type = LOCAL_FOR_ITERATOR;
				bind = p_identifier;
				name = p_identifier->name;
				declaring_function = p_declaring_function;

				start_line = p_identifier->start_line;
				end_line = p_identifier->end_line;
				start_column = p_identifier->start_column;
				end_column = p_identifier->end_column;
			}
		};
		Local empty;
		Vector<Local> locals;
		HashMap<StringName, int> locals_indices;

		FunctionNode *parent_function = nullptr;
		IfNode *parent_if = nullptr;

		bool has_return = false;
		bool has_continue = false;
		bool has_unreachable_code = false; // Just so warnings aren't given more than once per block.
		bool is_in_loop = false; // The block is nested in a loop (directly or indirectly).

		bool has_local(const StringName &p_name) const;
		const Local &get_local(const StringName &p_name) const;
		template <typename T>
		void add_local(T *p_local, FunctionNode *p_declaring_function) {
			locals_indices[p_local->identifier->name] = locals.size();
			locals.push_back(Local(p_local, p_declaring_function));
		}
		void add_local(const Local &p_local) {
			locals_indices[p_local.name] = locals.size();
			locals.push_back(p_local);
		}

		SuiteNode() {
			type = SUITE;
		}
	};

	struct TernaryOpNode : public ExpressionNode {
		// Only one ternary operation exists, so no abstraction here.
		ExpressionNode *condition = nullptr;
		ExpressionNode *true_expr = nullptr;
		ExpressionNode *false_expr = nullptr;

		TernaryOpNode() {
			type = TERNARY_OP;
		}
	};

	struct TypeNode : public Node {
		Vector<IdentifierNode *> type_chain;
		Vector<TypeNode *> container_types;

		TypeNode *get_container_type_or_null(int p_index) const {
			return p_index >= 0 && p_index < container_types.size() ? container_types[p_index] : nullptr;
		}

		TypeNode() {
			type = TYPE;
		}
	};

	struct TypeTestNode : public ExpressionNode {
		ExpressionNode *operand = nullptr;
		TypeNode *test_type = nullptr;
		DataType test_datatype;

		TypeTestNode() {
			type = TYPE_TEST;
		}
	};

	struct UnaryOpNode : public ExpressionNode {
		enum OpType : int {
			UNARY_PLUS,
			UNARY_MINUS,
			UNARY_BIT_NOT,
			UNARY_NOT,
		};

		OpType operation = UNARY_PLUS;
		Variant::Operator variant_op = Variant::OP_MAX;
		ExpressionNode *operand = nullptr;

		UnaryOpNode() {
			type = UNARY_OP;
		}
	};

	struct VariableNode : public AssignableNode {
		enum PropertyStyle : int {
			PROPERTY_NONE,
			PROPERTY_INLINE,
			PROPERTY_SETGET,
		};

		PropertyStyle property_style = PROPERTY_NONE;
		union {
			FunctionNode *setter = nullptr;
			IdentifierNode *setter_name;
		};
		IdentifierNode *setter_parameter = nullptr;
		union {
			FunctionNode *getter = nullptr;
			IdentifierNode *getter_name;
		};

		bool exported = false;
		bool onready = false;
		PropertyInfo export_info;
		int assignment_count = 0; // Not counting the initializer.
		bool is_static = false;
		MemberDocData doc_data;

		VariableNode() {
			type = VARIABLE;
		}
	};

	struct WhileNode : public Node {
		ExpressionNode *condition = nullptr;
		SuiteNode *loop = nullptr;

		WhileNode() {
			type = WHILE;
		}
	};

	enum Precedence : int {
		PREC_NONE,
		PREC_ASSIGNMENT,
		PREC_CAST,
		PREC_TERNARY,
		PREC_LOGIC_OR,
		PREC_LOGIC_AND,
		PREC_LOGIC_NOT,
		PREC_CONTENT_TEST,
		PREC_COMPARISON,
		PREC_BIT_OR,
		PREC_BIT_XOR,
		PREC_BIT_AND,
		PREC_BIT_SHIFT,
		PREC_ADDITION,
		PREC_FACTOR,
		PREC_SIGN,
		PREC_BIT_NOT,
		PREC_POWER,
		PREC_TYPE_TEST,
		PREC_AWAIT,
		PREC_CALL,
		PREC_ATTRIBUTE,
		PREC_SUBSCRIPT,
	};

	typedef ExpressionNode *(VLScriptParser::*ExpressionOperation)(ExpressionNode *p_previous_operand, bool p_can_assign);

	struct ExpressionRule {
		ExpressionOperation prefix_operation = nullptr;
		ExpressionOperation infix_operation = nullptr;
		Precedence precedence = PREC_NONE;
	};

	typedef bool (VLScriptParser::*AnnotationHandler)(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);

	struct AnnotationInfo {
		enum TargetKind : int {
			TARGET_NONE = 0,
			TARGET_SCRIPT = 1 << 0,
			TARGET_CLASS = 1 << 1,
			TARGET_VARIABLE = 1 << 2,
			TARGET_CONSTANT = 1 << 3,
			TARGET_SIGNAL = 1 << 4,
			TARGET_FUNCTION = 1 << 5,
			TARGET_STATEMENT = 1 << 6,
			TARGET_STANDALONE = 1 << 7,
			TARGET_CLASS_LEVEL = TARGET_CLASS | TARGET_VARIABLE | TARGET_CONSTANT | TARGET_SIGNAL | TARGET_FUNCTION,
		};
		uint32_t target_kinds = 0;
		AnnotationHandler handler = nullptr;
		MethodInfo info;
	};

	// Short names for the target bits.
	enum : uint32_t {
		TARGET_NONE = AnnotationInfo::TARGET_NONE,
		TARGET_SCRIPT = AnnotationInfo::TARGET_SCRIPT,
		TARGET_CLASS = AnnotationInfo::TARGET_CLASS,
		TARGET_VARIABLE = AnnotationInfo::TARGET_VARIABLE,
		TARGET_CONSTANT = AnnotationInfo::TARGET_CONSTANT,
		TARGET_SIGNAL = AnnotationInfo::TARGET_SIGNAL,
		TARGET_FUNCTION = AnnotationInfo::TARGET_FUNCTION,
		TARGET_STATEMENT = AnnotationInfo::TARGET_STATEMENT,
		TARGET_STANDALONE = AnnotationInfo::TARGET_STANDALONE,
		TARGET_CLASS_LEVEL = AnnotationInfo::TARGET_CLASS_LEVEL,
	};

	struct PendingWarning {
		const Node *source = nullptr;
		VLScriptWarning::Code code = VLScriptWarning::WARNING_MAX;
		bool treated_as_error = false;
		Vector<String> symbols;
	};

	struct WarningDirectoryRule {
		enum Decision : int {
			DECISION_EXCLUDE,
			DECISION_INCLUDE,
			DECISION_MAX,
		};

		String directory_path;
		Decision decision = DECISION_EXCLUDE;
	};

	// Nesting of expressions, blocks, lambdas and patterns deeper than this is refused.
	static constexpr int MAX_NESTING_DEPTH = 512;
	// Longest span of lines an ignore annotation lists one by one.
	static constexpr int MAX_IGNORED_LINE_SPAN = 65536;

	class TreePrinter;

private:
	friend class VLScriptAnalyzer;
	friend class VLScriptParserRef;

	bool tool_script = false;
	String script_path;
	bool parsing_for_completion = false;
	bool parse_full_body = true;
	bool panic_mode = false;
	bool break_allowed = false;
	bool continue_allowed = false;
	List<bool> multiline_stack;
	HashMap<String, Ref<VLScriptParserRef>> depended_parsers;

	ClassNode *root_class = nullptr;
	Node *node_chain = nullptr;
	List<ParserError> errors;

	List<VLScriptWarning> warning_list;
	List<PendingWarning> pending_warning_list;
	bool script_ignores_warnings = false;
	HashSet<int> ignored_lines_by_warning[VLScriptWarning::WARNING_MAX];
	int ignore_region_start_line[VLScriptWarning::WARNING_MAX];
	// Ignored spans too long to list line by line.
	LocalVector<Pair<int, int>> ignored_line_ranges_by_warning[VLScriptWarning::WARNING_MAX];
	HashSet<int> unsafe_lines;

	VLScriptTokenizer *tokenizer = nullptr;
	VLScriptTokenizer::Token previous;
	VLScriptTokenizer::Token current;

	ClassNode *current_class = nullptr;
	FunctionNode *current_function = nullptr;
	LambdaNode *current_lambda = nullptr;
	SuiteNode *current_suite = nullptr;

	CompletionContext completion_context;
	List<CompletionCall> completion_call_stack;

	bool inside_lambda = false;
	bool lambda_just_ended = false;

	List<AnnotationNode *> pending_annotations;
	LocalVector<Node *> extents_stack; // Open nodes, innermost last.

	int last_script_doc_line = 2147483647;
	int first_member_doc_line = 1;

	// Nesting depth of the recursive grammar operations in progress.
	int nesting_depth = 0;
	bool nesting_error_reported = false;
	// Paths given to preload, for the dependency list.
	List<String> preload_paths;

	static HashMap<StringName, AnnotationInfo> valid_annotations;
	static HashMap<String, String> theme_color_names;

	static bool is_project_ignoring_warnings;
	static VLScriptWarning::WarnLevel warning_levels[VLScriptWarning::WARNING_MAX];
	static LocalVector<WarningDirectoryRule> warning_directory_rules;

	static void _register_annotations();
	static void _initialize_warning_levels();

	template <typename T>
	T *alloc_node() {
		T *node = memnew(T);

		node->next = node_chain;
		node_chain = node;

		reset_extents(node, previous);
		nodes_in_progress_push(node);

		return node;
	}
	template <typename T>
	T *alloc_recovery_node() {
		T *node = memnew(T);
		node->next = node_chain;
		node_chain = node;
		return node;
	}
	void nodes_in_progress_push(Node *p_node) { extents_stack.push_back(p_node); }

	SuiteNode *alloc_recovery_suite() {
		SuiteNode *suite = alloc_recovery_node<SuiteNode>();
		suite->parent_block = current_suite;
		suite->parent_function = current_function;
		suite->is_in_loop = current_suite ? current_suite->is_in_loop : false;
		return suite;
	}

	void clear();
	void _prime_lookahead();
	void push_error(const String &p_message, const Node *p_origin = nullptr);
	void push_warning(const Node *p_source, VLScriptWarning::Code p_code, const Vector<String> &p_symbols);
	template <typename... Symbols>
	void push_warning(const Node *p_source, VLScriptWarning::Code p_code, const Symbols &...p_symbols) {
		push_warning(p_source, p_code, Vector<String>{ String(p_symbols)... });
	}
	void apply_pending_warnings_internal();
	void evaluate_warning_directory_rules_for_script_path();

	void make_completion_context(CompletionType p_type, Node *p_node, int p_argument = -1, bool p_force = false);
	void make_completion_context(CompletionType p_type, Variant::Type p_builtin_type, bool p_force = false);
	void override_completion_context(const Node *p_for_node, CompletionType p_type, Node *p_node, int p_argument = -1);
	bool _cursor_at_hand() const;
	void _store_completion_context(CompletionType p_type, Node *p_node, int p_argument, Variant::Type p_builtin_type);
	void push_completion_call(Node *p_call);
	void pop_completion_call();
	void set_last_completion_call_arg(int p_argument);

	VLScriptTokenizer::Token advance();
	bool match(VLScriptTokenizer::Token::Type p_token_type);
	bool check(VLScriptTokenizer::Token::Type p_token_type) const;
	bool consume(VLScriptTokenizer::Token::Type p_token_type, const String &p_error_message);
	bool is_at_end() const;
	bool is_statement_end_token() const;
	bool is_statement_end() const;
	void end_statement(const String &p_context);
	void synchronize();
	void push_multiline(bool p_state);
	void pop_multiline();

	// Nesting depth guard: false (after one error) when the limit is reached.
	bool enter_nesting();
	void leave_nesting() { nesting_depth--; }

	// Main blocks.
	void parse_program();
	ClassNode *parse_class(bool p_is_static);
	void parse_class_name();
	void parse_extends();
	void parse_class_body(bool p_is_multiline);
	template <typename T>
	void parse_class_member(T *(VLScriptParser::*p_parse_function)(bool), uint32_t p_target, const String &p_member_kind, bool p_is_static = false);
	SignalNode *parse_signal(bool p_is_static);
	EnumNode *parse_enum(bool p_is_static);
	ParameterNode *parse_parameter();
	FunctionNode *parse_function(bool p_is_static);
	bool parse_function_signature(FunctionNode *p_function, SuiteNode *p_body, const String &p_type, int p_signature_start);
	SuiteNode *parse_suite(const String &p_context, SuiteNode *p_suite = nullptr, bool p_for_lambda = false);
	// Annotations
	AnnotationNode *parse_annotation(uint32_t p_valid_targets);
	static bool register_annotation(const MethodInfo &p_info, uint32_t p_target_kinds, AnnotationHandler p_handler, const Vector<Variant> &p_default_arguments = Vector<Variant>(), bool p_is_vararg = false);
	bool validate_annotation_arguments(AnnotationNode *p_annotation);
	void clear_unused_annotations();
	bool tool_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool icon_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool static_unload_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool abstract_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool onready_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	template <PropertyHint t_hint, Variant::Type t_type>
	bool export_annotations(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool _can_export_variable(AnnotationNode *p_annotation, VariableNode *p_variable);
	bool export_storage_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool export_custom_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool export_tool_button_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	template <PropertyUsageFlags t_usage>
	bool export_group_annotations(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	void _ignore_warning_lines(VLScriptWarning::Code p_code, int p_start_line, int p_end_line);
	bool warning_ignore_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool warning_ignore_region_annotations(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	bool rpc_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class);
	// Statements.
	Node *parse_statement();
	VariableNode *parse_variable(bool p_is_static);
	VariableNode *parse_variable(bool p_is_static, bool p_allow_property);
	VariableNode *parse_property(VariableNode *p_variable, bool p_need_indent);
	void parse_property_getter(VariableNode *p_variable);
	void parse_property_setter(VariableNode *p_variable);
	IdentifierNode *_parse_accessor_name(VariableNode *p_variable, const char *p_word, const char *p_kind);
	ConstantNode *parse_constant(bool p_is_static);
	AssertNode *parse_assert();
	BreakNode *parse_break();
	ContinueNode *parse_continue();
	ForNode *parse_for();
	IfNode *parse_if(const String &p_token = "if");
	MatchNode *parse_match();
	MatchBranchNode *parse_match_branch();
	PatternNode *parse_match_pattern(PatternNode *p_root_pattern = nullptr);
	WhileNode *parse_while();
	// Expressions.
	ExpressionNode *parse_expression(bool p_can_assign, bool p_stop_on_assign = false);
	ExpressionNode *parse_precedence(Precedence p_precedence, bool p_can_assign, bool p_stop_on_assign = false);
	ExpressionNode *parse_literal(ExpressionNode *p_previous_operand, bool p_can_assign);
	LiteralNode *parse_literal();
	ExpressionNode *parse_self(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_identifier(ExpressionNode *p_previous_operand, bool p_can_assign);
	IdentifierNode *parse_identifier();
	ExpressionNode *parse_builtin_constant(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_unary_operator(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_binary_operator(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_binary_not_in_operator(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_ternary_operator(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_assignment(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_array(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_dictionary(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_call(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_get_node(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_preload(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_grouping(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_cast(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_await(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_attribute(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_subscript(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_lambda(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_type_test(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_yield(ExpressionNode *p_previous_operand, bool p_can_assign);
	ExpressionNode *parse_invalid_token(ExpressionNode *p_previous_operand, bool p_can_assign);
	TypeNode *parse_type(bool p_allow_void = false);

	// Documentation comments.
	bool has_comment(int p_line, bool p_must_be_doc = false);
	MemberDocData parse_doc_comment(int p_line, bool p_single_line = false);
	ClassDocData parse_class_doc_comment(int p_line, bool p_single_line = false);
	int doc_line_above(const Node *p_node, int p_first_line) const;

	void complete_extents(Node *p_node);
	void update_extents(Node *p_node);
	void reset_extents(Node *p_node, const VLScriptTokenizer::Token &p_token);
	void reset_extents(Node *p_node, Node *p_from);

	static const ExpressionRule *get_rule(VLScriptTokenizer::Token::Type p_token_type);

public:
	Error parse(const String &p_source_code, const String &p_script_path, bool p_for_completion, bool p_parse_body = true);
	Error parse_binary(const Vector<uint8_t> &p_binary, const String &p_script_path);
	ClassNode *get_tree() const { return root_class; }
	bool is_tool() const { return tool_script; }
	Ref<VLScriptParserRef> get_depended_parser_for(const String &p_path);
	const HashMap<String, Ref<VLScriptParserRef>> &get_depended_parsers();
	ClassNode *find_class(const String &p_qualified_name) const;
	bool has_class(const VLScriptParser::ClassNode *p_class) const;
	static Variant::Type get_builtin_type(const StringName &p_type); // Excluding `Variant::NIL` and `Variant::OBJECT`.

	CompletionContext get_completion_context() const { return completion_context; }
	const List<CompletionCall> &get_completion_call_stack() const { return completion_call_stack; }
	int get_last_line_number() const { return current.end_line; }
	const List<ParserError> &get_errors() const { return errors; }
	const List<VLScriptWarning> &get_warnings() const { return warning_list; }
	const HashSet<int> &get_unsafe_lines() const { return unsafe_lines; }
	List<String> get_dependencies() const;

	// Warnings: the analyzer calls this once after resolving the bodies.
	void apply_pending_warnings() { apply_pending_warnings_internal(); }
	static void update_project_settings();
	// Settings seam until project settings exist: the project-wide switch, the levels and the folder rules.
	static void set_warning_settings(bool p_enabled, const VLScriptWarning::WarnLevel *p_levels, const Dictionary &p_directory_rules);

	bool annotation_exists(const String &p_annotation_name) const;
	void get_annotation_list(List<MethodInfo> *r_annotations) const;
	static const HashMap<String, String> &get_theme_color_names() { return theme_color_names; }

	// Shared tables are filled once; call before parsing on several threads (the constructor also does).
	static void initialize_static_tables();
	static void cleanup();

	VLScriptParser();
	~VLScriptParser();

	// Used by `clear` only.
	VLScriptParser &operator=(const VLScriptParser &p_other) = default;
	VLScriptParser(const VLScriptParser &) = delete;
};

class VLScriptParser::TreePrinter {
	int level = 0;
	String prefix;
	StringBuilder output;
	bool at_line_start = false;

	void increase_indent();
	void decrease_indent();
	void push_line(const String &p_line = String());
	void push_text(const String &p_text);

	void print_annotation(const AnnotationNode *p_annotation);
	void print_array(ArrayNode *p_array);
	void print_assert(AssertNode *p_assert);
	void print_assignment(AssignmentNode *p_assignment);
	void print_await(AwaitNode *p_await);
	void print_binary_op(BinaryOpNode *p_binary_op);
	void print_call(CallNode *p_call);
	void print_cast(CastNode *p_cast);
	void print_class(ClassNode *p_class);
	void print_constant(ConstantNode *p_constant);
	void print_dictionary(DictionaryNode *p_dictionary);
	void print_expression(ExpressionNode *p_expression);
	void print_enum(EnumNode *p_enum);
	void print_for(ForNode *p_for);
	void print_function(FunctionNode *p_function, const String &p_context = "Function");
	void print_get_node(GetNodeNode *p_get_node);
	void print_if(IfNode *p_if);
	void print_identifier(IdentifierNode *p_identifier);
	void print_lambda(LambdaNode *p_lambda);
	void print_literal(LiteralNode *p_literal);
	void print_match(MatchNode *p_match);
	void print_match_branch(MatchBranchNode *p_match_branch);
	void print_match_pattern(PatternNode *p_match_pattern);
	void print_parameter(ParameterNode *p_parameter);
	void print_preload(PreloadNode *p_preload);
	void print_return(ReturnNode *p_return);
	void print_self(SelfNode *p_self);
	void print_signal(SignalNode *p_signal);
	void print_statement(Node *p_statement);
	void print_subscript(SubscriptNode *p_subscript);
	void print_suite(SuiteNode *p_suite);
	void print_ternary_op(TernaryOpNode *p_ternary_op);
	void print_type(TypeNode *p_type);
	void print_type_test(TypeTestNode *p_type_test);
	void print_unary_op(UnaryOpNode *p_unary_op);
	void print_variable(VariableNode *p_variable);
	void print_while(WhileNode *p_while);

public:
	// Renders the tree as text; `print_tree` prints it.
	String render_tree(const VLScriptParser &p_parser);
	void print_tree(const VLScriptParser &p_parser);
};
