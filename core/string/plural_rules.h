#pragma once

#include "core/object/ref_counted.h"
#include "core/os/mutex.h"
#include "core/string/ustring.h"
#include "core/templates/lru.h"
#include "core/templates/vector.h"

// Integer expression of a plural-forms rule, compiled once and evaluated for
// each count. It knows integer literals, the variable "n", parentheses, the
// unary operators ! - +, the binary operators * / % + - < <= > >= == != && ||
// and the conditional a ? b : c, with the precedence of C.
class PluralExpression {
public:
	enum Op : uint8_t {
		OP_CONST,
		OP_N,
		OP_NOT,
		OP_NEG,
		OP_MUL,
		OP_DIV,
		OP_MOD,
		OP_ADD,
		OP_SUB,
		OP_LT,
		OP_LE,
		OP_GT,
		OP_GE,
		OP_EQ,
		OP_NE,
		OP_AND,
		OP_OR,
		OP_COND,
	};

	struct Node {
		Op op = OP_CONST;
		int64_t value = 0;
		int32_t a = -1;
		int32_t b = -1;
		int32_t c = -1;
		int32_t height = 1;
	};

private:
	Vector<Node> nodes;
	int32_t root = -1;
	String error;

public:
	// Compiles p_text. Returns false and sets the error text when it is not a valid expression.
	bool parse(const String &p_text);
	bool is_valid() const { return root >= 0; }
	const String &get_error_text() const { return error; }

	// Returns false on a division by zero (r_value is then 0).
	bool evaluate(int64_t p_n, int64_t &r_value) const;
};

class PluralRules : public Object {
	GDCLASS(PluralRules, Object);

public:
	class EQNode : public RefCounted {
		GDCLASS(EQNode, RefCounted);

	public:
		String regex;
		Ref<EQNode> left; // Taken when the test is true.
		Ref<EQNode> right; // Taken when the test is false.
		PluralExpression expression;
		bool compiled = false;
	};

private:
	mutable LRUCache<int32_t, int32_t> cache;
	mutable BinaryMutex cache_mutex;

	int nplurals = 1;
	String plural;
	Ref<EQNode> equation;

	bool tree_valid = true;

	bool _cache_plural_tests(const String &p_plural_rule, Ref<EQNode> &p_node, int p_depth);
	int _eq_test(int p_n, const Ref<EQNode> &p_node, int64_t p_result) const;

	static int _find_unquoted(const String &p_src, char32_t p_chr);

	PluralRules(int p_nplurals, const String &p_plural);

public:
	// Returns a new rule set owned by the caller, or null after an error report.
	static PluralRules *parse(const String &p_rules);

	int evaluate(int p_n) const;
	int get_nplurals() const { return nplurals; }
	String get_plural() const { return plural; }
};
