#include "core/math/expression.h"

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

// Reaches the tokenizer and the node tree of an Expression.
struct ExpressionTester {
	struct Tok {
		std::string kind;
		Variant value;
	};

	// Every token of a text up to EOF or the first error.
	static std::vector<Tok> tokens(const String &p_text, std::string *r_error = nullptr) {
		Ref<Expression> e;
		e.instantiate();
		e->expression = p_text;
		e->str_ofs = 0;
		e->error_set = false;
		e->error_str = String();
		std::vector<Tok> out;
		for (int guard = 0; guard < 1000; guard++) {
			Expression::Token tk;
			e->_get_token(tk);
			out.push_back({ Expression::token_name[tk.type], tk.value });
			if (tk.type == Expression::TK_EOF || tk.type == Expression::TK_ERROR) {
				break;
			}
		}
		if (r_error) {
			*r_error = e->error_str.utf8().get_data();
		}
		return out;
	}

	static std::string kinds(const String &p_text) {
		std::string out;
		for (const Tok &t : tokens(p_text)) {
			if (!out.empty()) {
				out += " | ";
			}
			out += t.kind;
		}
		return out;
	}

	// The tree as nested text: Op(+,a,b), In(0), Const(1), Self, Named(base,x),
	// Index(base,i), Array(..), Dict(..), Ctor(type,..), Builtin(name,..), Call(base,name,..).
	static std::string dump(const Expression::ENode *p_node);

	static std::string tree(const String &p_text, const Vector<String> &p_names = Vector<String>()) {
		Ref<Expression> e;
		e.instantiate();
		if (e->parse(p_text, p_names) != OK) {
			return "error: " + std::string(e->get_error_text().utf8().get_data());
		}
		return dump(e->root);
	}

	static bool has_root(const Ref<Expression> &p_expr) { return p_expr->root != nullptr; }
	static bool has_nodes(const Ref<Expression> &p_expr) { return p_expr->nodes != nullptr; }
};

namespace {

std::string str(const String &p_text) {
	return std::string(p_text.utf8().get_data());
}

} // namespace

std::string ExpressionTester::dump(const Expression::ENode *p_node) {
	auto args = [](const Vector<Expression::ENode *> &p_list) {
		std::string out;
		for (int i = 0; i < p_list.size(); i++) {
			out += "," + dump(p_list[i]);
		}
		return out;
	};
	switch (p_node->type) {
		case Expression::ENode::TYPE_INPUT:
			return "In(" + std::to_string(static_cast<const Expression::InputNode *>(p_node)->index) + ")";
		case Expression::ENode::TYPE_CONSTANT: {
			const Variant &v = static_cast<const Expression::ConstantNode *>(p_node)->value;
			return "Const(" + str(Variant::get_type_name(v.get_type())) + ":" + str(String(v)) + ")";
		}
		case Expression::ENode::TYPE_SELF:
			return "Self";
		case Expression::ENode::TYPE_OPERATOR: {
			const Expression::OperatorNode *op = static_cast<const Expression::OperatorNode *>(p_node);
			std::string out = "Op(" + str(Variant::get_operator_name(op->op)) + "," + dump(op->nodes[0]);
			if (op->nodes[1]) {
				out += "," + dump(op->nodes[1]);
			}
			return out + ")";
		}
		case Expression::ENode::TYPE_INDEX: {
			const Expression::IndexNode *n = static_cast<const Expression::IndexNode *>(p_node);
			return "Index(" + dump(n->base) + "," + dump(n->index) + ")";
		}
		case Expression::ENode::TYPE_NAMED_INDEX: {
			const Expression::NamedIndexNode *n = static_cast<const Expression::NamedIndexNode *>(p_node);
			return "Named(" + dump(n->base) + "," + str(String(n->name)) + ")";
		}
		case Expression::ENode::TYPE_ARRAY:
			return "Array(" + args(static_cast<const Expression::ArrayNode *>(p_node)->array) + ")";
		case Expression::ENode::TYPE_DICTIONARY:
			return "Dict(" + args(static_cast<const Expression::DictionaryNode *>(p_node)->dict) + ")";
		case Expression::ENode::TYPE_CONSTRUCTOR: {
			const Expression::ConstructorNode *n = static_cast<const Expression::ConstructorNode *>(p_node);
			return "Ctor(" + str(Variant::get_type_name(n->data_type)) + args(n->arguments) + ")";
		}
		case Expression::ENode::TYPE_BUILTIN_FUNC: {
			const Expression::BuiltinFuncNode *n = static_cast<const Expression::BuiltinFuncNode *>(p_node);
			return "Builtin(" + str(String(n->func)) + args(n->arguments) + ")";
		}
		case Expression::ENode::TYPE_CALL: {
			const Expression::CallNode *n = static_cast<const Expression::CallNode *>(p_node);
			return "Call(" + dump(n->base) + "," + str(String(n->method)) + args(n->arguments) + ")";
		}
	}
	return "?";
}

namespace {

class ExprTBase : public Object {
	GDCLASS(ExprTBase, Object);

	int counter = 0;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("twice", "value"), &ExprTBase::twice);
		ClassDB::bind_method(D_METHOD("bump"), &ExprTBase::bump);
		ClassDB::bind_method(D_METHOD("y", "value"), &ExprTBase::y_method);
		ClassDB::bind_method(D_METHOD("get_counter"), &ExprTBase::get_counter);
	}

	bool _get(const StringName &p_name, Variant &r_ret) const {
		if (p_name == StringName("x")) {
			r_ret = 42;
			return true;
		}
		if (p_name == StringName("label")) {
			r_ret = String("base");
			return true;
		}
		return false;
	}

public:
	int twice(int p_value) const { return p_value * 2; }
	int bump() { return ++counter; }
	String y_method(int p_value) const { return "y" + itos(p_value); }
	int get_counter() const { return counter; }
};

class ExpressionTest : public testing::Test {
protected:
	void SetUp() override {
		if (!StringName::is_configured()) {
			StringName::setup();
		}
		Variant::register_types();
	}
};

struct RunResult {
	Variant value;
	bool parsed = false;
	bool failed = false;
	std::string error;
};

RunResult run(const String &p_text, const Array &p_inputs = Array(), const Vector<String> &p_names = Vector<String>(), Object *p_base = nullptr, bool p_const_only = false) {
	RunResult r;
	Ref<Expression> e;
	e.instantiate();
	r.parsed = e->parse(p_text, p_names) == OK;
	if (!r.parsed) {
		r.error = str(e->get_error_text());
		return r;
	}
	r.value = e->execute(p_inputs, p_base, false, p_const_only);
	r.failed = e->has_execute_failed();
	r.error = str(e->get_error_text());
	return r;
}

std::string parse_error(const String &p_text, const Vector<String> &p_names = Vector<String>()) {
	Ref<Expression> e;
	e.instantiate();
	ErrorCapture capture;
	if (e->parse(p_text, p_names) == OK) {
		return "<ok>";
	}
	return str(e->get_error_text());
}

bool op_available(Variant::Operator p_op, const Variant &p_a, const Variant &p_b) {
	bool valid = false;
	Variant r;
	Variant::evaluate(p_op, p_a, p_b, r, valid);
	return valid;
}

// The expressions below rely on these table entries; a missing one fails the test.
#define REQUIRE_OP(m_op, m_a, m_b) \
	ASSERT_TRUE(op_available(Variant::m_op, m_a, m_b)) << "Variant operator table has no " #m_op " for these operand types"

#define REQUIRE_UTILITY(m_name) \
	ASSERT_EQ(ExpressionTester::kinds(m_name), "BUILTIN FUNC | EOF") << "utility function '" << m_name << "' is not registered"

#define REQUIRE_METHOD(m_type, m_name) \
	ASSERT_TRUE(Variant::has_builtin_method(Variant::m_type, StringName(m_name))) << "built-in method " #m_type "." << m_name << " is not registered"

/* Tokenizer */

TEST_F(ExpressionTest, TokenNameTable) {
	std::string err;
	// The whole table: one text producing each kind in turn.
	const char *text = "{ } [ ] ( ) foo self 1 : , . in == != < <= > >= and or not + - * / % ** << >> & | ^ ~ $3";
	std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens(text, &err);
	const char *expected[] = { "CURLY BRACKET OPEN", "CURLY BRACKET CLOSE", "BRACKET OPEN", "BRACKET CLOSE", "PARENTHESIS OPEN", "PARENTHESIS CLOSE", "IDENTIFIER", "SELF", "CONSTANT", "COLON", "COMMA", "PERIOD", "OP IN", "OP EQUAL", "OP NOT EQUAL", "OP LESS", "OP LESS EQUAL", "OP GREATER", "OP GREATER EQUAL", "OP AND", "OP OR", "OP NOT", "OP ADD", "OP SUB", "OP MUL", "OP DIV", "OP MOD", "OP POW", "OP SHIFT LEFT", "OP SHIFT RIGHT", "OP BIT AND", "OP BIT OR", "OP BIT XOR", "OP BIT INVERT", "OP INPUT", "EOF" };
	ASSERT_EQ(toks.size(), sizeof(expected) / sizeof(expected[0])) << err;
	for (size_t i = 0; i < toks.size(); i++) {
		EXPECT_EQ(toks[i].kind, expected[i]) << i;
	}
	EXPECT_EQ(int(toks[34].value), 3);
	EXPECT_EQ(ExpressionTester::kinds("int"), "BASIC TYPE | EOF");
	EXPECT_EQ(ExpressionTester::kinds("#"), "ERROR");
}

TEST_F(ExpressionTest, TokenizerNumbers) {
	struct Case {
		const char *text;
		Variant::Type type;
		double value;
		const char *rest; // Kinds after the number.
	};
	const Case cases[] = {
		{ "1.5e-3", Variant::FLOAT, 0.0015, "EOF" },
		{ ".5", Variant::FLOAT, 0.5, "EOF" },
		{ "5.", Variant::FLOAT, 5.0, "EOF" },
		{ "1e5", Variant::FLOAT, 100000.0, "EOF" },
		{ "1E+2", Variant::FLOAT, 100.0, "EOF" },
		{ "0x1F", Variant::INT, 31, "EOF" },
		{ "0XfF", Variant::INT, 255, "EOF" },
		{ "0b101", Variant::INT, 5, "EOF" },
		{ "0B11", Variant::INT, 3, "EOF" },
		{ "00x1", Variant::INT, 0, "IDENTIFIER | EOF" },
		{ "1e5e3", Variant::FLOAT, 100000.0, "IDENTIFIER | EOF" },
		{ "5.abs()", Variant::FLOAT, 5.0, "* | PARENTHESIS OPEN | PARENTHESIS CLOSE | EOF" },
		{ "0b", Variant::INT, 0, "EOF" },
		{ "0b12", Variant::INT, 1, "CONSTANT | EOF" },
		{ "123abc", Variant::INT, 123, "IDENTIFIER | EOF" },
		{ "9223372036854775807", Variant::INT, 9223372036854775807.0, "EOF" },
		{ "1 ", Variant::INT, 1, "EOF" },
	};
	for (const Case &c : cases) {
		ErrorCapture capture;
		std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens(c.text);
		ASSERT_GE(toks.size(), 2u) << c.text;
		EXPECT_EQ(toks[0].kind, "CONSTANT") << c.text;
		EXPECT_EQ(toks[0].value.get_type(), c.type) << c.text;
		EXPECT_DOUBLE_EQ(double(toks[0].value), c.value) << c.text;
		std::string rest;
		for (size_t i = 1; i < toks.size(); i++) {
			if (!rest.empty()) {
				rest += " | ";
			}
			rest += toks[i].kind;
		}
		if (std::string(c.rest).rfind("* ", 0) == 0) {
			// A utility function name or a plain identifier, whichever the table says.
			EXPECT_TRUE(rest == "BUILTIN FUNC" + std::string(c.rest + 1) || rest == "IDENTIFIER" + std::string(c.rest + 1)) << c.text << ": " << rest;
		} else {
			EXPECT_EQ(rest, c.rest) << c.text;
		}
	}
	// `0x` with no digits converts to 0 (the conversion itself reports the bad text).
	ErrorCapture capture;
	std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens("0x");
	EXPECT_EQ(toks[0].kind, "CONSTANT");
	EXPECT_EQ(int64_t(toks[0].value), 0);
}

TEST_F(ExpressionTest, TokenizerSignIsNeverPartOfANumber) {
	EXPECT_EQ(ExpressionTester::kinds("1 -2"), "CONSTANT | OP SUB | CONSTANT | EOF");
	EXPECT_EQ(ExpressionTester::kinds("1-2"), "CONSTANT | OP SUB | CONSTANT | EOF");
	EXPECT_EQ(ExpressionTester::kinds("a.b"), "IDENTIFIER | PERIOD | IDENTIFIER | EOF");
	EXPECT_EQ(ExpressionTester::kinds("a != b !a"), "IDENTIFIER | OP NOT EQUAL | IDENTIFIER | OP NOT | IDENTIFIER | EOF");
	EXPECT_EQ(ExpressionTester::kinds("a&&b||c&d|e"), "IDENTIFIER | OP AND | IDENTIFIER | OP OR | IDENTIFIER | OP BIT AND | IDENTIFIER | OP BIT OR | IDENTIFIER | EOF");
	EXPECT_EQ(ExpressionTester::kinds("\t1\n\r\x01+\x1f" "2"), "CONSTANT | OP ADD | CONSTANT | EOF");
}

TEST_F(ExpressionTest, TokenizerStrings) {
	struct Case {
		String text;
		String value;
	};
	const Case cases[] = {
		{ "'a\\tb'", String("a\tb") },
		{ "'it\\'s'", String("it's") },
		{ "'say \"hi\"'", String("say \"hi\"") },
		{ "\"it's\"", String("it's") },
		{ "'\\\\'", String("\\") },
		{ "'\\a\\b\\f\\n\\r'", String("a\b\f\n\r") },
		{ "'\\u00e9'", String::chr(0xE9) },
		{ "'\\u00E9x'", String::chr(0xE9) + "x" },
		{ "'\\U01F600'", String::chr(0x1F600) },
		{ "'\\ud83d\\ude00'", String::chr(0x1F600) },
		{ "''", String() },
	};
	for (const Case &c : cases) {
		std::string err;
		std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens(c.text, &err);
		ASSERT_EQ(toks.size(), 2u) << str(c.text) << " " << err;
		EXPECT_EQ(toks[0].kind, "CONSTANT");
		EXPECT_EQ(toks[0].value.get_type(), Variant::STRING);
		EXPECT_TRUE(String(toks[0].value) == c.value) << str(c.text) << " gave " << str(String(toks[0].value));
	}
}

TEST_F(ExpressionTest, TokenizerOutOfRangeEscapeIsNoCrash) {
	ErrorCapture capture;
	std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens("'\\UFFFFFF' 1");
	ASSERT_EQ(toks.size(), 3u);
	EXPECT_EQ(toks[0].kind, "CONSTANT");
	EXPECT_EQ(toks[0].value.get_type(), Variant::STRING);
	EXPECT_EQ(toks[1].kind, "CONSTANT");
}

TEST_F(ExpressionTest, TokenizerErrors) {
	struct Case {
		const char *text;
		const char *message;
	};
	const Case cases[] = {
		{ "'abc", "Unterminated String" },
		{ "'abc\\", "Unterminated String" },
		{ "'\\u00", "Unterminated String" },
		{ "'\\u12'", "Malformed hex constant in string" },
		{ "'\\uzz00'", "Malformed hex constant in string" },
		{ "'\\ud83d'", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "'\\ud83dx'", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "'\\ud83d\\ud83d'", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "'\\ud83d\\n'", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "'\\ude00'", "Invalid UTF-16 sequence in string, unpaired trail surrogate" },
		{ "$", "Expected number after '$'" },
		{ "$x", "Expected number after '$'" },
		{ "a = b", "Expected '='" },
		{ "=", "Expected '='" },
		{ "?", "Unexpected character." },
		{ "1 # 2", "Unexpected character." },
	};
	for (const Case &c : cases) {
		std::string err;
		std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens(c.text, &err);
		EXPECT_EQ(toks.back().kind, "ERROR") << c.text;
		EXPECT_EQ(err, c.message) << c.text;
		// The same message is the parse error.
		EXPECT_EQ(parse_error(c.text), c.message) << c.text;
	}
}

TEST_F(ExpressionTest, TokenizerInputs) {
	std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens("$12 $0");
	EXPECT_EQ(toks[0].kind, "OP INPUT");
	EXPECT_EQ(int(toks[0].value), 12);
	EXPECT_EQ(int(toks[1].value), 0);
	// A 32-bit wrap: the evaluator rejects the index.
	toks = ExpressionTester::tokens("$4294967297");
	EXPECT_EQ(int(toks[0].value), 1);
	toks = ExpressionTester::tokens("$2147483648");
	EXPECT_EQ(int(toks[0].value), int32_t(INT32_MIN));
}

TEST_F(ExpressionTest, TokenizerKeywordsAndNames) {
	struct Case {
		const char *text;
		const char *kind;
	};
	const Case cases[] = {
		{ "in", "OP IN" },
		{ "not", "OP NOT" },
		{ "or", "OP OR" },
		{ "and", "OP AND" },
		{ "self", "SELF" },
		{ "xor", "IDENTIFIER" },
		{ "True", "IDENTIFIER" },
		{ "Null", "IDENTIFIER" },
		{ "Color", "BASIC TYPE" },
		{ "int", "BASIC TYPE" },
		{ "Vector2", "BASIC TYPE" },
		{ "Nil", "BASIC TYPE" },
		{ "PackedVector4Array", "BASIC TYPE" },
		{ "sin2", "IDENTIFIER" },
		{ "_private", "IDENTIFIER" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(ExpressionTester::kinds(c.text), std::string(c.kind) + " | EOF") << c.text;
	}
	EXPECT_EQ(int(ExpressionTester::tokens("Vector2")[0].value), int(Variant::VECTOR2));
	EXPECT_EQ(String(ExpressionTester::tokens("foo_1")[0].value), String("foo_1"));

	// Constants.
	std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens("null true false PI TAU INF NAN");
	EXPECT_EQ(toks[0].value.get_type(), Variant::NIL);
	EXPECT_EQ(toks[1].value, Variant(true));
	EXPECT_EQ(toks[2].value, Variant(false));
	EXPECT_EQ(toks[3].value.get_type(), Variant::FLOAT);
	EXPECT_DOUBLE_EQ(double(toks[3].value), 3.141592653589793);
	EXPECT_DOUBLE_EQ(double(toks[4].value), 6.283185307179586);
	EXPECT_TRUE(std::isinf(double(toks[5].value)) && double(toks[5].value) > 0);
	EXPECT_TRUE(std::isnan(double(toks[6].value)));
	for (int i = 0; i < 7; i++) {
		EXPECT_EQ(toks[i].kind, "CONSTANT") << i;
	}
}

TEST_F(ExpressionTest, TokenizerUtilityNames) {
	REQUIRE_UTILITY("sin");
	EXPECT_EQ(ExpressionTester::kinds("max"), "BUILTIN FUNC | EOF");
	EXPECT_EQ(ExpressionTester::kinds("print"), "BUILTIN FUNC | EOF");
	EXPECT_EQ(ExpressionTester::kinds("sin2"), "IDENTIFIER | EOF");
}

TEST_F(ExpressionTest, TokenizerIdentifierAtEnd) {
	// Ends the text, including with a combining mark (U+0301).
	String text = String("abc") + String::chr(0x301);
	std::vector<ExpressionTester::Tok> toks = ExpressionTester::tokens(text);
	ASSERT_EQ(toks.size(), 2u);
	EXPECT_EQ(toks[0].kind, "IDENTIFIER");
	EXPECT_TRUE(String(toks[0].value) == text);
	EXPECT_EQ(toks[1].kind, "EOF");
	// Non-ASCII identifiers.
	text = String::chr(0xE9) + String("t") + String::chr(0xE9);
	EXPECT_EQ(ExpressionTester::kinds(text), "IDENTIFIER | EOF");
}

/* Parser */

TEST_F(ExpressionTest, ParserTreeShapes) {
	Vector<String> xy;
	xy.push_back("x");
	xy.push_back("y");
	struct Case {
		const char *text;
		const char *tree;
	};
	const Case cases[] = {
		{ "1 + 2 * 3", "Op(+,Const(int:1),Op(*,Const(int:2),Const(int:3)))" },
		{ "(1 + 2) * 3", "Op(*,Op(+,Const(int:1),Const(int:2)),Const(int:3))" },
		{ "2 ** 3 ** 2", "Op(**,Op(**,Const(int:2),Const(int:3)),Const(int:2))" },
		{ "10 - 4 - 3", "Op(-,Op(-,Const(int:10),Const(int:4)),Const(int:3))" },
		{ "-2 ** 2", "Op(unary-,Op(**,Const(int:2),Const(int:2)))" },
		{ "2 * -3", "Op(*,Const(int:2),Op(unary-,Const(int:3)))" },
		{ "-x * y", "Op(*,Op(unary-,In(0)),In(1))" },
		{ "- not x", "Op(unary-,Op(not,In(0)))" },
		{ "not x == y", "Op(not,Op(==,In(0),In(1)))" },
		{ "1 < 2 == true", "Op(==,Op(<,Const(int:1),Const(int:2)),Const(bool:true))" },
		{ "true or false and false", "Op(or,Const(bool:true),Op(and,Const(bool:false),Const(bool:false)))" },
		{ "1 in [1, 2] and true", "Op(and,Op(in,Const(int:1),Array(,Const(int:1),Const(int:2))),Const(bool:true))" },
		{ "~-5", "Op(~,Op(unary-,Const(int:5)))" },
		{ "1 | 2 ^ 3 & 4 << 5", "Op(|,Const(int:1),Op(^,Const(int:2),Op(&,Const(int:3),Op(<<,Const(int:4),Const(int:5)))))" },
		{ "x + y", "Op(+,In(0),In(1))" },
		{ "z", "Named(Self,z)" },
		{ "x(1)", "Call(Self,x,Const(int:1))" },
		{ "$1", "In(1)" },
		{ "$7", "In(7)" },
		{ "self", "Self" },
		{ "a.b.c[0].d(1)", "Call(Index(Named(Named(Named(Self,a),b),c),Const(int:0)),d,Const(int:1))" },
		{ "[1, 2,]", "Array(,Const(int:1),Const(int:2))" },
		{ "[]", "Array()" },
		{ "{'a': 1,}", "Dict(,Const(String:a),Const(int:1))" },
		{ "{}", "Dict()" },
		{ "Vector2(1, 2, 3)", "Ctor(Vector2,Const(int:1),Const(int:2),Const(int:3))" },
		{ "int()", "Ctor(int)" },
		{ "1 2", "Const(int:1)" },
		{ "x)", "In(0)" },
		{ "'s'.length()", "Call(Const(String:s),length)" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(ExpressionTester::tree(c.text, xy), c.tree) << c.text;
	}
}

TEST_F(ExpressionTest, ParserFirstMatchingInputName) {
	Vector<String> names;
	names.push_back("a");
	names.push_back("b");
	names.push_back("a");
	EXPECT_EQ(ExpressionTester::tree("b + a", names), "Op(+,In(1),In(0))");
	// Followed by '(' an input name is still a method call on the base.
	EXPECT_EQ(ExpressionTester::tree("a(b)", names), "Call(Self,a,In(1))");
}

TEST_F(ExpressionTest, ParserErrors) {
	struct Case {
		const char *text;
		const char *message;
	};
	const Case cases[] = {
		{ "", "Expected expression." },
		{ "+1", "Expected expression." },
		{ "1 +", "Expected expression." },
		{ "[,]", "Expected expression." },
		{ "2 ** -1", "Unexpected two consecutive operators." },
		{ "[1 2]", "Expected ',' or ']'" },
		{ "{'a' 1}", "Expected ':'" },
		{ "{'a': 1 2}", "Expected ',' or '}'" },
		{ "f(1 2)", "Expected ',' or ')'" },
		{ "(1", "Expected ')'" },
		{ "(1]", "Expected ')'" },
		{ "Vector2", "Expected '('" },
		{ "Vector2 + 1", "Expected '('" },
		{ "a[1", "Expected ']' at end of index." },
		{ "a.", "Expected identifier after '.'" },
		{ "a.'x'", "Expected identifier after '.'" },
		{ "a.(", "Expected identifier after '.'" },
		{ "a.Color", "Expected identifier after '.'" },
		{ "a.self", "Expected identifier after '.'" },
		{ "a.PI", "Expected identifier after '.'" },
		{ "a.in", "Expected identifier after '.'" },
		{ "a not b", "Yet another parser bug...." },
		{ "[1, 'x", "Unterminated String" },
		{ "-", "Expected expression." },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(parse_error(c.text), c.message) << c.text;
	}
}

TEST_F(ExpressionTest, ParserBugReportIsLogged) {
	Ref<Expression> e;
	e.instantiate();
	ErrorCapture capture;
	EXPECT_EQ(e->parse("a not b"), ERR_INVALID_PARAMETER);
	ASSERT_FALSE(capture.empty());
	EXPECT_EQ(capture.last().error, "Method/function failed. Returning: nullptr");
}

TEST_F(ExpressionTest, ParserUtilityArgumentCounts) {
	REQUIRE_UTILITY("sin");
	EXPECT_EQ(parse_error("sin(1, 2)"), "Builtin func 'sin' expects 1 argument(s).");
	EXPECT_EQ(parse_error("sin()"), "Builtin func 'sin' expects 1 argument(s).");
	EXPECT_EQ(parse_error("max(1, 2, 3)"), "<ok>");
	EXPECT_EQ(parse_error("sin"), "Expected '('");
	EXPECT_EQ(ExpressionTester::tree("sin(1)"), "Builtin(sin,Const(int:1))");
	// A utility name works as a member name after a period.
	EXPECT_EQ(ExpressionTester::tree("a.sin"), "Named(Named(Self,a),sin)");
}

TEST_F(ExpressionTest, ParseStateAndErrorLifecycle) {
	Ref<Expression> e;
	e.instantiate();
	EXPECT_EQ(e->get_error_text(), String());
	EXPECT_EQ(e->parse("1 +"), ERR_INVALID_PARAMETER);
	EXPECT_FALSE(ExpressionTester::has_root(e));
	EXPECT_FALSE(ExpressionTester::has_nodes(e));
	EXPECT_EQ(str(e->get_error_text()), "Expected expression.");
	// The first error of a parse wins.
	EXPECT_EQ(e->parse("(1 ?"), ERR_INVALID_PARAMETER);
	EXPECT_EQ(str(e->get_error_text()), "Unexpected character.");
	EXPECT_EQ(e->parse("[1]"), OK);
	EXPECT_EQ(e->get_error_text(), String());
	EXPECT_TRUE(ExpressionTester::has_root(e));
}

/* Nesting limits */

TEST_F(ExpressionTest, DeepNestingFailsCleanly) {
	const String too_deep = String("(").repeat(100000) + "1" + String(")").repeat(100000);
	EXPECT_EQ(parse_error(too_deep), "Expression is too deeply nested.");
	EXPECT_EQ(parse_error(String("[").repeat(100000)), "Expression is too deeply nested.");
	EXPECT_EQ(parse_error(String("a[").repeat(50000)), "Expression is too deeply nested.");
	// Iteratively built chains are bounded by the depth of the tree.
	EXPECT_EQ(parse_error(String("-").repeat(100000) + "1"), "Expression is too deeply nested.");
	EXPECT_EQ(parse_error("a" + String(".b").repeat(100000)), "Expression is too deeply nested.");
	EXPECT_EQ(parse_error("1" + String("+1").repeat(100000)), "Expression is too deeply nested.");

	// Up to the limit everything parses.
	const int ok = Expression::MAX_DEPTH - 2;
	EXPECT_EQ(parse_error(String("(").repeat(ok) + "1" + String(")").repeat(ok)), "<ok>");
	EXPECT_EQ(parse_error(String("-").repeat(ok) + "1"), "<ok>");
	EXPECT_EQ(parse_error(String("[").repeat(ok) + String("]").repeat(ok)), "<ok>");
}

TEST_F(ExpressionTest, LongFlatListsFoldInLinearTime) {
	// 100,000 multiplications fold first; the additions then exceed the depth.
	const String text = "1*1" + String("+1*1").repeat(99999);
	const auto start = std::chrono::steady_clock::now();
	EXPECT_EQ(parse_error(text), "Expression is too deeply nested.");
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	EXPECT_LT(seconds, 10.0);

	// Short enough to fit: alternating priorities keep their grouping.
	String ok = "[1";
	for (int i = 0; i < 100; i++) {
		ok += i % 2 ? " * 1" : " + 1";
	}
	EXPECT_EQ(parse_error(ok + "]"), "<ok>");
	EXPECT_EQ(ExpressionTester::tree("1 + 2 * 3 + 4 * 5 ** 6"), "Op(+,Op(+,Const(int:1),Op(*,Const(int:2),Const(int:3))),Op(*,Const(int:4),Op(**,Const(int:5),Const(int:6))))");
}

TEST_F(ExpressionTest, ManyNodesAreFreedWithoutRecursion) {
	// Half a million nodes in one list: freeing them must not recurse down the list.
	const String big = "[" + String("1,").repeat(500000) + "]";
	Ref<Expression> e;
	e.instantiate();
	ASSERT_EQ(e->parse(big), OK);
	const Array a = e->execute();
	EXPECT_EQ(a.size(), 500000);
	EXPECT_EQ(e->parse("1"), OK);
	// A failed parse frees its nodes as well.
	EXPECT_EQ(e->parse("[" + String("1,").repeat(500000) + "?"), ERR_INVALID_PARAMETER);
	EXPECT_FALSE(ExpressionTester::has_nodes(e));
	ASSERT_EQ(e->parse(big), OK);
	e.unref(); // Freed by the destructor.
}

TEST_F(ExpressionTest, DeepValueEvaluates) {
	const int n = Expression::MAX_DEPTH - 2;
	const Variant v = run(String("[").repeat(n) + String("]").repeat(n)).value;
	Variant cur = v;
	int depth = 0;
	while (cur.get_type() == Variant::ARRAY && Array(cur).size() > 0) {
		cur = Array(cur)[0];
		depth++;
	}
	EXPECT_EQ(depth, n - 1);
}

/* Evaluation */

TEST_F(ExpressionTest, ExecuteWithoutParse) {
	Ref<Expression> e;
	e.instantiate();
	ErrorCapture capture;
	EXPECT_EQ(e->execute().get_type(), Variant::NIL);
	EXPECT_FALSE(e->has_execute_failed());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "There was previously a parse error: .");

	capture.clear();
	e->parse("[");
	EXPECT_EQ(e->execute().get_type(), Variant::NIL);
	EXPECT_EQ(capture.last().message, "There was previously a parse error: Expected expression..");
}

TEST_F(ExpressionTest, ConstantsContainersAndInputs) {
	Vector<String> names;
	names.push_back("a");
	names.push_back("b");
	Array inputs;
	inputs.push_back(1);
	inputs.push_back(String("two"));

	RunResult r = run("[a, b, $0, 'c', null, 2.5]", inputs, names);
	ASSERT_TRUE(r.parsed) << r.error;
	ASSERT_FALSE(r.failed) << r.error;
	Array expected;
	expected.push_back(1);
	expected.push_back(String("two"));
	expected.push_back(1);
	expected.push_back(String("c"));
	expected.push_back(Variant());
	expected.push_back(2.5);
	EXPECT_EQ(r.value, Variant(expected));

	r = run("{'a': 1, 'b': [2], 'a': 3}");
	ASSERT_FALSE(r.failed) << r.error;
	Dictionary d = r.value;
	EXPECT_EQ(d.size(), 2);
	EXPECT_EQ(d[String("a")], Variant(3));
	EXPECT_EQ(d.get_key_list()[0], Variant(String("a"))); // The earlier position stays.

	r = run("$1", inputs);
	EXPECT_EQ(String(r.value), String("two"));
}

TEST_F(ExpressionTest, InputOutOfRange) {
	Vector<String> names;
	names.push_back("a");
	names.push_back("b");
	Array one;
	one.push_back(1);
	RunResult r = run("[a, b]", one, names);
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.value.get_type(), Variant::NIL);
	EXPECT_EQ(r.error, "Invalid input 1 (not passed) in expression");
	r = run("$4294967295", one);
	EXPECT_EQ(r.error, "Invalid input -1 (not passed) in expression");
}

TEST_F(ExpressionTest, SelfAndMembersNeedABase) {
	for (const char *text : { "self", "x", "x(1)", "[1, self]" }) {
		RunResult r = run(text);
		EXPECT_TRUE(r.failed) << text;
		EXPECT_EQ(r.value.get_type(), Variant::NIL) << text;
		EXPECT_EQ(r.error, "self can't be used because instance is null (not passed)") << text;
	}
}

TEST_F(ExpressionTest, BaseObjectMembersAndCalls) {
	ExprTBase *base = memnew(ExprTBase);
	RunResult r = run("x", Array(), Vector<String>(), base);
	EXPECT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(42));

	r = run("self.label", Array(), Vector<String>(), base);
	EXPECT_EQ(String(r.value), String("base"));

	r = run("twice(21)", Array(), Vector<String>(), base);
	EXPECT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(42));

	r = run("self == self", Array(), Vector<String>(), base);
	EXPECT_EQ(r.value, Variant(true));

	// An identifier followed by '(' calls the method even when it names an input.
	Vector<String> names;
	names.push_back("y");
	Array inputs;
	inputs.push_back(7);
	r = run("[y, y(3)]", inputs, names, base);
	ASSERT_FALSE(r.failed) << r.error;
	EXPECT_EQ(Array(r.value)[0], Variant(7));
	EXPECT_EQ(String(Array(r.value)[1]), String("y3"));

	r = run("missing", Array(), Vector<String>(), base);
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "Invalid named index 'missing' for base type Object");

	r = run("nope(1)", Array(), Vector<String>(), base);
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "On call to 'nope':");

	r = run("twice(1, 2)", Array(), Vector<String>(), base);
	EXPECT_EQ(r.error, "On call to 'twice':");

	// Only const methods with const_calls_only.
	r = run("bump()", Array(), Vector<String>(), base, true);
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "On call to 'bump':");
	EXPECT_EQ(base->get_counter(), 0);
	r = run("twice(2)", Array(), Vector<String>(), base, true);
	EXPECT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(4));
	r = run("bump()", Array(), Vector<String>(), base, false);
	EXPECT_EQ(r.value, Variant(1));

	memdelete(base);
}

TEST_F(ExpressionTest, ShowErrorLogsAndReturnsNil) {
	Ref<Expression> e;
	e.instantiate();
	ASSERT_EQ(e->parse("self"), OK);
	ErrorCapture capture;
	EXPECT_EQ(e->execute(Array(), nullptr, true).get_type(), Variant::NIL);
	EXPECT_TRUE(e->has_execute_failed());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().function, "execute");
	EXPECT_EQ(capture.last().error, "Condition \"p_show_error\" is true. Returning: Variant()");
	EXPECT_EQ(capture.last().message, "self can't be used because instance is null (not passed)");

	capture.clear();
	e->execute(Array(), nullptr, false);
	EXPECT_TRUE(capture.empty());
	EXPECT_TRUE(e->has_execute_failed());
}

TEST_F(ExpressionTest, ErrorTextOutlivesASuccessfulExecution) {
	Ref<Expression> e;
	e.instantiate();
	Vector<String> names;
	names.push_back("a");
	ASSERT_EQ(e->parse("a", names), OK);
	e->execute(Array(), nullptr, false);
	EXPECT_TRUE(e->has_execute_failed());
	Array inputs;
	inputs.push_back(5);
	EXPECT_EQ(e->execute(inputs), Variant(5));
	EXPECT_FALSE(e->has_execute_failed());
	EXPECT_EQ(str(e->get_error_text()), "Invalid input 0 (not passed) in expression");
	// A parse does not change the failed flag; it clears the text.
	e->execute(Array(), nullptr, false);
	ASSERT_EQ(e->parse("1"), OK);
	EXPECT_TRUE(e->has_execute_failed());
	EXPECT_EQ(e->get_error_text(), String());
}

TEST_F(ExpressionTest, ExecutionKeepsTheTree) {
	Ref<Expression> e;
	e.instantiate();
	Vector<String> names;
	names.push_back("a");
	ASSERT_EQ(e->parse("[a, [a]]", names), OK);
	Array in1;
	in1.push_back(1);
	Array in2;
	in2.push_back(String("b"));
	const Variant r1 = e->execute(in1);
	const Variant r2 = e->execute(in2);
	EXPECT_EQ(Array(r1)[0], Variant(1));
	EXPECT_EQ(Array(r2)[0], Variant(String("b")));
	EXPECT_EQ(Array(Array(r1)[1])[0], Variant(1));
	// Results are new containers each time.
	EXPECT_NE(Array(r1).id(), Array(e->execute(in1)).id());
}

TEST_F(ExpressionTest, EqualityAndFailedOperators) {
	RunResult r = run("[1, 'a'] == [1, 'a']");
	ASSERT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(true));
	r = run("null == null");
	EXPECT_EQ(r.value, Variant(true));

	r = run("[1] - 1");
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.value.get_type(), Variant::NIL);
	EXPECT_EQ(r.error, "Invalid operands to operator -, Array and int.");

	r = run("-{}");
	EXPECT_EQ(r.error, "Invalid operands to operator unary-, Dictionary and Nil.");

	// The innermost failure is the one reported.
	r = run("[[1] - 1] == null");
	EXPECT_EQ(r.error, "Invalid operands to operator -, Array and int.");
}

TEST_F(ExpressionTest, Arithmetic) {
	REQUIRE_OP(OP_ADD, 1, 2);
	REQUIRE_OP(OP_MULTIPLY, 1, 2);
	REQUIRE_OP(OP_SUBTRACT, 1, 2);
	REQUIRE_OP(OP_POWER, 1, 2);
	REQUIRE_OP(OP_NEGATE, 1, Variant());
	struct Case {
		const char *text;
		Variant value;
	};
	const Case cases[] = {
		{ "1 + 2 * 3", 7 },
		{ "(1 + 2) * 3", 9 },
		{ "2 ** 3 ** 2", 64 },
		{ "10 - 4 - 3", 3 },
		{ "-2 ** 2", -4 },
		{ "2 * -3", -6 },
		{ "2 ** (-1)", 0 },
	};
	for (const Case &c : cases) {
		RunResult r = run(c.text);
		EXPECT_FALSE(r.failed) << c.text << ": " << r.error;
		EXPECT_EQ(r.value, c.value) << c.text << " gave " << str(String(r.value));
	}
}

TEST_F(ExpressionTest, LogicAndBits) {
	REQUIRE_OP(OP_LESS, 1, 2);
	REQUIRE_OP(OP_EQUAL, true, true);
	REQUIRE_OP(OP_NOT, false, Variant());
	REQUIRE_OP(OP_AND, true, true);
	REQUIRE_OP(OP_OR, true, true);
	REQUIRE_OP(OP_IN, 1, Array());
	REQUIRE_OP(OP_BIT_NEGATE, 5, Variant());
	REQUIRE_OP(OP_NEGATE, 5, Variant());
	struct Case {
		const char *text;
		Variant value;
	};
	const Case cases[] = {
		{ "1 < 2 == true", true },
		{ "not 1 == 2", true },
		{ "true or false and false", true },
		{ "1 in [1, 2] and true", true },
		{ "~5", -6 },
		{ "~-5", 4 },
		{ "not true", false },
		{ "!false && true", true },
	};
	for (const Case &c : cases) {
		RunResult r = run(c.text);
		EXPECT_FALSE(r.failed) << c.text << ": " << r.error;
		EXPECT_EQ(r.value, c.value) << c.text;
	}
}

TEST_F(ExpressionTest, InputsAdd) {
	REQUIRE_OP(OP_ADD, 1, 2);
	Ref<Expression> e;
	e.instantiate();
	Vector<String> names;
	names.push_back("a");
	names.push_back("b");
	ASSERT_EQ(e->parse("a + b", names), OK);
	Array inputs;
	inputs.push_back(1);
	inputs.push_back(2);
	EXPECT_EQ(e->execute(inputs), Variant(3));
	inputs.clear();
	inputs.push_back(10);
	inputs.push_back(20);
	EXPECT_EQ(e->execute(inputs), Variant(30));
}

TEST_F(ExpressionTest, FailedOperatorValueWithoutShowError) {
	REQUIRE_OP(OP_NEGATE, 1, Variant());
	RunResult r = run("-'a'");
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "Invalid operands to operator unary-, String and Nil.");
	// Integer division by zero still writes its text into the result.
	bool valid = true;
	Variant div;
	Variant::evaluate(Variant::OP_DIVIDE, 1, 0, div, valid);
	EXPECT_FALSE(valid);
	ASSERT_EQ(div.get_type(), Variant::STRING);
	r = run("1 / 0");
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(String(r.value), String("Division by zero error"));
	EXPECT_EQ(r.error, "Invalid operands to operator /, int and int.");
}

TEST_F(ExpressionTest, IndexAccess) {
	RunResult r = run("[10, 20, 30][1]");
	ASSERT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(20));
	r = run("{'k': [1, 2]}['k'][0]");
	ASSERT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(1));
	r = run("5[0]");
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "Invalid index of type int for base type int");
	r = run("{'k': 1}['z']");
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "Invalid index of type String for base type Dictionary");
	r = run("[1][5]");
	EXPECT_EQ(r.error, "Invalid index of type int for base type Array");
}

TEST_F(ExpressionTest, ConstructorsAndNamedMembers) {
	RunResult r = run("Vector2(1, 2, 3)");
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "Invalid arguments to construct 'Vector2'");

	r = run("Vector2(1, 2)");
	ASSERT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(Vector2(1, 2)));
	r = run("Vector2(1, 2).z");
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "Invalid named index 'z' for base type Vector2");
	r = run("Vector2(1, 2).y");
	ASSERT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(real_t(2)));
}

TEST_F(ExpressionTest, BuiltinMethods) {
	REQUIRE_METHOD(ARRAY, "size");
	REQUIRE_METHOD(ARRAY, "push_back");
	RunResult r = run("[1].size()");
	EXPECT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(1));
	r = run("[1].size()", Array(), Vector<String>(), nullptr, true);
	EXPECT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(1));
	r = run("[1].nope()");
	EXPECT_EQ(r.error, "On call to 'nope':");

	// The receiver is shared with the input: a non-const call changes it, unless
	// only const calls are allowed.
	Vector<String> names;
	names.push_back("arr");
	Array arr;
	arr.push_back(1);
	Array inputs;
	inputs.push_back(arr);
	r = run("arr.push_back(2)", inputs, names, nullptr, true);
	EXPECT_EQ(arr.size(), 1);
	r = run("arr.push_back(2)", inputs, names, nullptr, false);
	EXPECT_FALSE(r.failed) << r.error;
	EXPECT_EQ(arr.size(), 2);

	r = run("[1].push_back(2)", Array(), Vector<String>(), nullptr, true);
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error, "On call to 'push_back':");
}

TEST_F(ExpressionTest, UtilityFunctions) {
	REQUIRE_UTILITY("max");
	RunResult r = run("max(1, 5, 3)");
	EXPECT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(5));
	r = run("sin(0)");
	EXPECT_FALSE(r.failed) << r.error;
	EXPECT_EQ(r.value, Variant(0.0));
	r = run("max()");
	EXPECT_TRUE(r.failed);
	EXPECT_EQ(r.error.rfind("Builtin call failed: ", 0), 0u) << r.error;
}

TEST_F(ExpressionTest, ScriptInterface) {
	Ref<Expression> e;
	e.instantiate();
	Callable::CallError ce;
	Variant text = String("[1, $0]");
	const Variant *args[] = { &text };
	Variant ret = e->callp("parse", args, 1, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(int(ret), int(OK));
	Array inputs;
	inputs.push_back(String("q"));
	Variant in = inputs;
	const Variant *exec_args[] = { &in };
	ret = e->callp("execute", exec_args, 1, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(String(Array(ret)[1]), String("q"));
	ret = e->callp("has_execute_failed", nullptr, 0, ce);
	EXPECT_EQ(ret, Variant(false));
	ret = e->callp("get_error_text", nullptr, 0, ce);
	EXPECT_EQ(String(ret), String());

	List<MethodInfo> methods;
	ClassDB::get_method_list("Expression", &methods, true);
	std::vector<std::string> names;
	for (const MethodInfo &mi : methods) {
		names.push_back(str(String(mi.name)));
	}
	EXPECT_EQ(names.size(), 4u);
}

} // namespace
