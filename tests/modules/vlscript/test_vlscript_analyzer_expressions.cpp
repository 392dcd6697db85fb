#include "tests/modules/vlscript/vlscript_analyzer_test_utils.h"

#include "core/variant/dictionary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using DataType = VLScriptParser::DataType;

struct ExpressionCase {
	const char *expression; // Initializer of a class variable "x" in a script named T.
	const char *type; // Text of the reduced type.
	bool hard;
	const char *value; // Folded value as text, or null when not constant.
	const char *errors; // "line: message" lines.
	const char *warnings; // Warning code names, space separated.
};

const ExpressionCase expression_cases[] = {
	{ "7 / 2", "int", true, "3", "", "INTEGER_DIVISION " },
	{ "7.0 / 2", "float", true, "3.5", "", "" },
	{ "-5", "int", true, "-5", "", "" },
	{ "~0", "int", true, "-1", "", "" },
	{ "1 + 2 * 3", "int", true, "7", "", "" },
	{ "\"a\" + 1", "null", true, "<null>", "2: Invalid operands to operator +, String and int.\n", "" },
	{ "\"%d\" % 3", "String", true, "3", "", "" },
	{ "1 and 0", "bool", true, "false", "", "" },
	{ "1 if true else 2", "int", true, "1", "", "" },
	{ "1 if false else 2.5", "Variant", true, "2.5", "", "INCOMPATIBLE_TERNARY " },
	{ "\"s\" if true else 2", "Variant", true, "s", "", "INCOMPATIBLE_TERNARY " },
	{ "5 is int", "bool", true, "true", "", "" },
	{ "5 is String", "bool", true, "false", "2: Expression is of type \"int\" so it can't be of type \"String\".\n", "" },
	{ "null is Resource", "bool", true, "false", "", "" },
	{ "1 as float", "float", true, "1.0", "", "" },
	{ "2.5 as int", "int", true, "2", "", "NARROWING_CONVERSION " },
	{ "\"a\" as Resource", "Resource", true, nullptr, "2: Invalid cast. Cannot convert from \"String\" to \"Resource\".\n", "" },
	{ "[1, 2]", "Array", true, nullptr, "", "" },
	{ "[1, 2.5] as Array[float]", "Array[float]", true, nullptr, "", "" },
	{ "[1.5] as Array[int]", "Array[int]", true, nullptr, "", "NARROWING_CONVERSION " },
	{ "[1, \"a\"] as Array[int]", "Array[int]", true, nullptr, "2: Cannot include a value of type \"String\" as \"int\".\n2: Cannot have an element of type \"String\" in an array of type \"Array[int]\".\n", "" },
	{ "[self] as Array[Image]", "Array[Image]", true, nullptr, "2: Cannot have an element of type \"T\" in an array of type \"Array[Image]\".\n", "" },
	{ "{1: \"a\"} as Dictionary[int, String]", "Dictionary[int, String]", true, nullptr, "", "" },
	{ "{1: 2} as Dictionary[int, String]", "Dictionary[int, String]", true, nullptr, "2: Cannot include a value of type \"int\" as \"String\".\n2: Cannot have a value of type \"int\" in a dictionary of type \"Dictionary[int, String]\".\n", "" },
	{ "[1] + [2]", "Array", true, nullptr, "", "" },
	{ "{\"a\": 1, &\"a\": 2}", "Dictionary", true, nullptr, "2: Key \"a\" was already used in this dictionary (at line 2).\n", "" },
	{ "{a = 1, b = 2}", "Dictionary", true, nullptr, "", "" },
	{ "self == null", "bool", true, nullptr, "", "" },
	{ "self + 1", "Variant", false, nullptr, "2: Invalid operands \"T\" and \"int\" for \"+\" operator.\n", "" },
	{ "self is Resource", "bool", true, nullptr, "2: Expression is of type \"T\" so it can't be of type \"Resource\".\n", "" },
	{ "self as RefCounted", "RefCounted", true, nullptr, "", "" },
	{ "self as Image", "Image", true, nullptr, "2: Invalid cast. Cannot convert from \"T\" to \"Image\".\n", "" },
	{ "$Child", "Variant", false, nullptr, "2: Cannot use shorthand \"get_node()\" notation (\"$\") on a class that isn't a node.\n", "" },
	{ "%Child", "Variant", false, nullptr, "2: Cannot use shorthand \"get_node()\" notation (\"%\") on a class that isn't a node.\n", "" },
};

std::string warning_names(const VLScriptParser &p_parser) {
	std::string out;
	for (const VLScriptWarning &warning : p_parser.get_warnings()) {
		out += vl_std(VLScriptWarning::get_name_from_code(warning.code)) + " ";
	}
	return out;
}

TEST(VLScriptAnalyzerExpressions, ReducedTypesAndValues) {
	// The first parser fills the shared tables and default levels: make it before setting levels.
	{ VLScriptParser first; }
	VLScriptWarning::WarnLevel levels[VLScriptWarning::WARNING_MAX];
	for (int i = 0; i < VLScriptWarning::WARNING_MAX; i++) {
		levels[i] = VLScriptWarning::default_warning_levels[i] == VLScriptWarning::IGNORE ? VLScriptWarning::IGNORE : VLScriptWarning::WARN;
	}
	levels[VLScriptWarning::INCOMPATIBLE_TERNARY] = VLScriptWarning::WARN;
	levels[VLScriptWarning::NARROWING_CONVERSION] = VLScriptWarning::WARN;
	levels[VLScriptWarning::INTEGER_DIVISION] = VLScriptWarning::WARN;
	// About the declaration that holds the expression, not the expression.
	levels[VLScriptWarning::GET_NODE_DEFAULT_WITHOUT_ONREADY] = VLScriptWarning::IGNORE;
	VLScriptParser::set_warning_settings(true, levels, Dictionary());

	for (const ExpressionCase &c : expression_cases) {
		const std::string source = std::string("class_name T extends RefCounted\nvar x = ") + c.expression + "\n";
		VLScriptParser parser;
		String text;
		text.append_utf8(source.c_str());
		ASSERT_EQ(parser.parse(text, "res://t.vl", false), OK) << c.expression << "\n"
															  << vl_errors_text(parser);
		VLScriptAnalyzer analyzer(&parser);
		ASSERT_EQ(analyzer.resolve_inheritance(), OK) << c.expression;
		// The interface reduces the initializer; the reduction below must change nothing.
		analyzer.resolve_interface();
		VLScriptParser::ClassNode *root = parser.get_tree();
		analyzer.set_current_class(root);
		VLScriptParser::ExpressionNode *expression = root->get_member("x").variable->initializer;
		analyzer.reduce_expression(expression);
		// A second reduction changes nothing.
		analyzer.reduce_expression(expression);
		parser.apply_pending_warnings();

		std::string errors;
		for (const VLScriptParser::ParserError &e : parser.get_errors()) {
			errors += std::to_string(e.line) + ": " + vl_std(e.message) + "\n";
		}
		EXPECT_EQ(errors, c.errors) << c.expression;
		EXPECT_EQ(warning_names(parser), c.warnings) << c.expression;
		const DataType type = expression->get_datatype();
		EXPECT_EQ(vl_std(type.to_string()), c.type) << c.expression;
		EXPECT_EQ(type.is_hard_type(), c.hard) << c.expression;
		EXPECT_EQ(expression->is_constant, c.value != nullptr) << c.expression;
		if (c.value != nullptr && expression->is_constant) {
			EXPECT_EQ(vl_std(expression->reduced_value.stringify()), c.value) << c.expression;
		}
	}
	VLScriptParser::update_project_settings();
}

TEST(VLScriptAnalyzerExpressions, DeepExpressionsAreRefusedWithoutExhaustingTheStack) {
	// The deepest chain the parser accepts folds.
	std::string source = "var y = 1";
	for (int i = 0; i < 500; i++) {
		source += " + 1";
	}
	source += "\n";
	VLScriptParser parser;
	String text;
	text.append_utf8(source.c_str());
	ASSERT_EQ(parser.parse(text, "res://deep.vl", false), OK) << vl_errors_text(parser);
	VLScriptAnalyzer analyzer(&parser);
	ASSERT_EQ(analyzer.resolve_inheritance(), OK);
	VLScriptParser::ClassNode *root = parser.get_tree();
	analyzer.set_current_class(root);
	VLScriptParser::ExpressionNode *chain = root->get_member("y").variable->initializer;
	analyzer.reduce_expression(chain);
	EXPECT_TRUE(chain->is_constant);
	EXPECT_EQ(int64_t(chain->reduced_value), 501);
	EXPECT_TRUE(parser.get_errors().is_empty());

	// A deeper tree, made by hand, is refused with one error instead of recursing on.
	std::vector<VLScriptParser::Node *> owned;
	VLScriptParser::LiteralNode *leaf = memnew(VLScriptParser::LiteralNode);
	leaf->value = 1;
	owned.push_back(leaf);
	VLScriptParser::ExpressionNode *top = leaf;
	for (int i = 0; i < 100000; i++) {
		VLScriptParser::UnaryOpNode *negate = memnew(VLScriptParser::UnaryOpNode);
		negate->variant_op = Variant::OP_NEGATE;
		negate->operand = top;
		negate->start_line = negate->end_line = 7;
		owned.push_back(negate);
		top = negate;
	}
	analyzer.reduce_expression(top);
	EXPECT_EQ(vl_errors_text(parser), "7:0: Code is nested too deeply (more than 512 levels).\n");
	EXPECT_FALSE(top->is_constant);
	EXPECT_EQ(top->get_datatype().kind, DataType::VARIANT);
	for (VLScriptParser::Node *node : owned) {
		memdelete(node);
	}
}

// Parses "var x = <expression>", reduces it and folds it.
struct FoldedExpression {
	VLScriptParser parser;
	VLScriptAnalyzer analyzer{ &parser };
	VLScriptParser::ExpressionNode *expression = nullptr;
	bool reduced = false;
	Variant value;

	explicit FoldedExpression(const char *p_expression) {
		String text;
		text.append_utf8((std::string("func f():\n\tpass\nvar x = ") + p_expression + "\n").c_str());
		parser.parse(text, "res://fold.vl", false);
		analyzer.resolve_inheritance();
		analyzer.set_current_class(parser.get_tree());
		expression = parser.get_tree()->get_member("x").variable->initializer;
		analyzer.reduce_expression(expression);
		// Calls and subscripts are not reduced yet: their parts are reduced here.
		if (expression->type == VLScriptParser::Node::SUBSCRIPT) {
			VLScriptParser::SubscriptNode *subscript = static_cast<VLScriptParser::SubscriptNode *>(expression);
			analyzer.reduce_expression(subscript->base);
			if (!subscript->is_attribute) {
				analyzer.reduce_expression(subscript->index);
			}
		}
		if (expression->type == VLScriptParser::Node::CALL) {
			for (VLScriptParser::ExpressionNode *argument : static_cast<VLScriptParser::CallNode *>(expression)->arguments) {
				analyzer.reduce_expression(argument);
			}
		}
		value = analyzer.make_expression_reduced_value(expression, reduced);
	}
};

TEST(VLScriptAnalyzerExpressions, FoldingContainerExpressions) {
	FoldedExpression nested("[1, [2, 3], {\"a\": 1}]");
	ASSERT_TRUE(nested.reduced);
	EXPECT_EQ(vl_std(nested.value.stringify()), "[1, [2, 3], { \"a\": 1 }]");
	EXPECT_TRUE(Array(nested.value).is_read_only());

	FoldedExpression with_call("[1, f()]");
	EXPECT_FALSE(with_call.reduced);
	EXPECT_TRUE(with_call.parser.get_errors().is_empty());

	FoldedExpression element("[10, 20, 30][1]");
	ASSERT_TRUE(element.reduced);
	EXPECT_EQ(int64_t(element.value), 20);
	FoldedExpression member("{\"a\": 1}.a");
	ASSERT_TRUE(member.reduced);
	EXPECT_EQ(int64_t(member.value), 1);
	FoldedExpression missing("[1][5]");
	EXPECT_FALSE(missing.reduced);

	FoldedExpression constructed("Array([1, 2])");
	ASSERT_TRUE(constructed.reduced);
	EXPECT_TRUE(Array(constructed.value).is_read_only());
	FoldedExpression refused("Array(5)");
	EXPECT_FALSE(refused.reduced);
	EXPECT_EQ(vl_errors_text(refused.parser), "3:9: No constructor of \"Array\" matches the signature \"Array(int)\".\n3:9: Failed to construct \"Array\".\n");

	FoldedExpression typed("[1, 2] as Array[int]");
	EXPECT_FALSE(typed.reduced); // A cast of a non-constant literal is not folded.
	VLScriptParser::ArrayNode *literal = static_cast<VLScriptParser::ArrayNode *>(static_cast<VLScriptParser::CastNode *>(typed.expression)->operand);
	bool literal_reduced = false;
	const Array typed_value = typed.analyzer.make_expression_reduced_value(literal, literal_reduced);
	ASSERT_TRUE(literal_reduced);
	EXPECT_EQ(typed_value.get_typed_builtin(), uint32_t(Variant::INT));
}

TEST(VLScriptAnalyzerExpressions, OperationTypesFromTheOperatorTables) {
	VLScriptParser parser;
	VLScriptAnalyzer analyzer(&parser);
	DataType int_array = type_from_metatype(make_builtin_meta_type(Variant::ARRAY));
	int_array.set_container_element_type(0, type_from_metatype(make_builtin_meta_type(Variant::INT)));
	DataType float_array = type_from_metatype(make_builtin_meta_type(Variant::ARRAY));
	float_array.set_container_element_type(0, type_from_metatype(make_builtin_meta_type(Variant::FLOAT)));
	bool valid = false;
	EXPECT_EQ(vl_std(analyzer.get_operation_type(Variant::OP_ADD, int_array, int_array, valid, nullptr).to_string()), "Array[int]");
	EXPECT_TRUE(valid);
	EXPECT_EQ(vl_std(analyzer.get_operation_type(Variant::OP_ADD, int_array, float_array, valid, nullptr).to_string()), "Array");

	DataType hard_string = type_from_metatype(make_builtin_meta_type(Variant::STRING));
	DataType weak_string = hard_string;
	weak_string.type_source = DataType::INFERRED;
	const DataType int_type = type_from_metatype(make_builtin_meta_type(Variant::INT));
	analyzer.get_operation_type(Variant::OP_ADD, weak_string, int_type, valid, nullptr);
	EXPECT_TRUE(valid);
	analyzer.get_operation_type(Variant::OP_ADD, hard_string, int_type, valid, nullptr);
	EXPECT_FALSE(valid);
	const DataType negated = analyzer.get_operation_type(Variant::OP_NEGATE, int_type, valid, nullptr);
	EXPECT_TRUE(valid);
	EXPECT_EQ(negated.builtin_type, Variant::INT);
	const DataType both = analyzer.get_operation_type(Variant::OP_OR, weak_string, int_type, valid, nullptr);
	EXPECT_EQ(both.builtin_type, Variant::BOOL);
	EXPECT_TRUE(both.is_hard_type());
}

} // namespace
