#pragma once

#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

// A one-line expression language: parsed once into a node tree, then
// evaluated any number of times against input values and a base object.
class Expression : public RefCounted {
	GDCLASS(Expression, RefCounted);

public:
	// Deepest nesting accepted, both of sub-expressions while parsing and of
	// the resulting tree; deeper input fails to parse instead of exhausting
	// the stack.
	static constexpr int MAX_DEPTH = 256;

private:
	friend struct ExpressionTester;

	enum TokenType : int {
		TK_CURLY_BRACKET_OPEN,
		TK_CURLY_BRACKET_CLOSE,
		TK_BRACKET_OPEN,
		TK_BRACKET_CLOSE,
		TK_PARENTHESIS_OPEN,
		TK_PARENTHESIS_CLOSE,
		TK_IDENTIFIER,
		TK_BUILTIN_FUNC,
		TK_SELF,
		TK_CONSTANT,
		TK_BASIC_TYPE,
		TK_COLON,
		TK_COMMA,
		TK_PERIOD,
		TK_OP_IN,
		TK_OP_EQUAL,
		TK_OP_NOT_EQUAL,
		TK_OP_LESS,
		TK_OP_LESS_EQUAL,
		TK_OP_GREATER,
		TK_OP_GREATER_EQUAL,
		TK_OP_AND,
		TK_OP_OR,
		TK_OP_NOT,
		TK_OP_ADD,
		TK_OP_SUB,
		TK_OP_MUL,
		TK_OP_DIV,
		TK_OP_MOD,
		TK_OP_POW,
		TK_OP_SHIFT_LEFT,
		TK_OP_SHIFT_RIGHT,
		TK_OP_BIT_AND,
		TK_OP_BIT_OR,
		TK_OP_BIT_XOR,
		TK_OP_BIT_INVERT,
		TK_INPUT,
		TK_EOF,
		TK_ERROR,
		TK_MAX
	};

	static const char *token_name[TK_MAX];

	struct Token {
		TokenType type = TK_EOF;
		Variant value;
	};

	void _set_error(const String &p_err);
	static void _identify_name(const String &p_name, Token &r_token);
	Error _get_token(Token &r_token);

	String error_str;
	bool error_set = true;

	struct ENode {
		enum Type : int {
			TYPE_INPUT,
			TYPE_CONSTANT,
			TYPE_SELF,
			TYPE_OPERATOR,
			TYPE_INDEX,
			TYPE_NAMED_INDEX,
			TYPE_ARRAY,
			TYPE_DICTIONARY,
			TYPE_CONSTRUCTOR,
			TYPE_BUILTIN_FUNC,
			TYPE_CALL
		};

		ENode *next = nullptr; // Allocated before this one; the list is freed by its owner.
		Type type = TYPE_INPUT;
		int depth = 1; // Height of the subtree rooted here.

		ENode() {}
		virtual ~ENode() {}
	};

	struct ExpressionNode {
		bool is_op = false;
		union {
			Variant::Operator op;
			ENode *node;
		};
	};

	// Binding priority of an operator (lower binds tighter), -1 for one the
	// language has no syntax for.
	static constexpr int MAX_OPERATOR_PRIORITY = 14;
	static int _get_operator_priority(Variant::Operator p_op, bool &r_unary);

	ENode *_parse_expression();
	ENode *_parse_level();
	bool _parse_list(TokenType p_close, const char *p_error, Vector<ENode *> &r_list);
	bool _finish_node(ENode *p_node, int p_child_depth);

	struct InputNode : public ENode {
		int index = 0;
		InputNode() { type = TYPE_INPUT; }
	};

	struct ConstantNode : public ENode {
		Variant value;
		ConstantNode() { type = TYPE_CONSTANT; }
	};

	struct OperatorNode : public ENode {
		Variant::Operator op = Variant::OP_ADD;
		ENode *nodes[2] = { nullptr, nullptr };
		OperatorNode() { type = TYPE_OPERATOR; }
	};

	struct SelfNode : public ENode {
		SelfNode() { type = TYPE_SELF; }
	};

	struct IndexNode : public ENode {
		ENode *base = nullptr;
		ENode *index = nullptr;
		IndexNode() { type = TYPE_INDEX; }
	};

	struct NamedIndexNode : public ENode {
		ENode *base = nullptr;
		StringName name;
		NamedIndexNode() { type = TYPE_NAMED_INDEX; }
	};

	struct ConstructorNode : public ENode {
		Variant::Type data_type = Variant::NIL;
		Vector<ENode *> arguments;
		ConstructorNode() { type = TYPE_CONSTRUCTOR; }
	};

	struct CallNode : public ENode {
		ENode *base = nullptr;
		StringName method;
		Vector<ENode *> arguments;
		CallNode() { type = TYPE_CALL; }
	};

	struct ArrayNode : public ENode {
		Vector<ENode *> array;
		ArrayNode() { type = TYPE_ARRAY; }
	};

	struct DictionaryNode : public ENode {
		Vector<ENode *> dict; // Key, value, key, value, ...
		DictionaryNode() { type = TYPE_DICTIONARY; }
	};

	struct BuiltinFuncNode : public ENode {
		StringName func;
		Vector<ENode *> arguments;
		BuiltinFuncNode() { type = TYPE_BUILTIN_FUNC; }
	};

	template <typename T>
	T *alloc_node() {
		T *node = memnew(T);
		node->next = nodes;
		nodes = node;
		return node;
	}

	void _free_nodes();

	ENode *root = nullptr;
	ENode *nodes = nullptr;

	Vector<String> input_names;
	String expression;
	int str_ofs = 0;
	int parse_depth = 0;

	bool execution_error = false;

	bool _execute(const Array &p_inputs, Object *p_instance, Expression::ENode *p_node, Variant &r_ret, bool p_const_calls_only, String &r_error_str);

protected:
	static void _bind_methods();

public:
	Error parse(const String &p_expression, const Vector<String> &p_input_names = Vector<String>());
	Variant execute(const Array &p_inputs = Array(), Object *p_base = nullptr, bool p_show_error = true, bool p_const_calls_only = false);
	bool has_execute_failed() const;
	String get_error_text() const;

	Expression() {}
	~Expression();
};
