// Whole scripts through the analysis: declarations, signatures, bodies, statements, names, calls and assignments.

#include "tests/modules/vlscript/vlscript_analyzer_test_utils.h"

#include "core/object/ref_counted.h"
#include "tests/core/object/fake_script_instance.h"

#include <gtest/gtest.h>

namespace {

using DataType = VLScriptParser::DataType;

struct ScriptCase {
	const char *name;
	const char *source;
	const char *errors; // "line: message" lines.
	const char *warnings; // "line: CODE" lines.
};

// Every warning at the warn level, so each one shows in the list.
void warn_everything() {
	{ VLScriptParser first; }
	VLScriptWarning::WarnLevel levels[VLScriptWarning::WARNING_MAX];
	for (int i = 0; i < VLScriptWarning::WARNING_MAX; i++) {
		levels[i] = VLScriptWarning::WARN;
	}
	VLScriptParser::set_warning_settings(true, levels, Dictionary());
}

std::string warning_lines(const VLScriptParser &p_parser) {
	std::string out;
	for (const VLScriptWarning &warning : p_parser.get_warnings()) {
		out += std::to_string(warning.start_line) + ": " + vl_std(VLScriptWarning::get_name_from_code(warning.code)) + "\n";
	}
	return out;
}

std::string warning_messages(const VLScriptParser &p_parser) {
	std::string out;
	for (const VLScriptWarning &warning : p_parser.get_warnings()) {
		out += vl_std(warning.get_message()) + "\n";
	}
	return out;
}

#include "tests/modules/vlscript/vlscript_analyzer_cases.inc"

// The language's "range" as the analyzer sees it: any number of arguments, an Array back.
bool test_function_exists(const StringName &p_name) {
	return p_name == StringName("range");
}

bool test_function_constant(const StringName &p_name) {
	return false;
}

MethodInfo test_function_info(const StringName &p_name) {
	MethodInfo info(Variant::ARRAY, p_name);
	info.flags |= METHOD_FLAG_VARARG;
	return info;
}

TEST(VLScriptAnalyzerScripts, ErrorsAndWarnings) {
	warn_everything();
	const VLScriptLanguageFunctions saved = vlscript_language_functions;
	vlscript_language_functions.function_exists = test_function_exists;
	vlscript_language_functions.get_function_info = test_function_info;
	vlscript_language_functions.is_function_constant = test_function_constant;
	for (const ScriptCase &c : script_cases) {
		VLAnalysis analysis(c.source);
		ASSERT_EQ(analysis.parse_error, OK) << c.name << "\n"
											<< analysis.errors();
		EXPECT_EQ(analysis.errors(), c.errors) << c.name;
		EXPECT_EQ(warning_lines(analysis.parser), c.warnings) << c.name << "\n"
															 << warning_messages(analysis.parser);
	}
	vlscript_language_functions = saved;
	VLScriptParser::update_project_settings();
}

const VLScriptParser::FunctionNode *function_of(const VLAnalysis &p_analysis, const char *p_name) {
	return p_analysis.find("")->get_member(p_name).function;
}

DataType local_type(const VLScriptParser::FunctionNode *p_function, const char *p_name) {
	return p_function->body->get_local(p_name).get_datatype();
}

TEST(VLScriptAnalyzerScripts, InferredTypes) {
	VLAnalysis analysis(
			"var weak = 5\n"
			"var hard := 5\n"
			"const K = 5\n"
			"var nothing = null\n"
			"func ints(a: bool):\n"
			"\tif a:\n"
			"\t\treturn 1\n"
			"\treturn 2\n"
			"func mixed(a: bool):\n"
			"\tif a:\n"
			"\t\treturn 1\n"
			"\treturn \"s\"\n"
			"func loops() -> void:\n"
			"\tvar points := PackedVector2Array()\n"
			"\tfor p in points:\n"
			"\t\tprint(p)\n"
			"\tfor i in Vector2i(1, 2):\n"
			"\t\tprint(i)\n"
			"\tvar names: Array[String] = []\n"
			"\tfor n in names:\n"
			"\t\tprint(n)\n");
	ASSERT_EQ(analysis.error, OK) << analysis.errors();
	const VLScriptParser::ClassNode *root = analysis.find("");

	const DataType weak = root->get_member("weak").get_datatype();
	EXPECT_TRUE(is_builtin_type(weak, Variant::INT));
	EXPECT_EQ(weak.type_source, DataType::INFERRED);
	const DataType hard = root->get_member("hard").get_datatype();
	EXPECT_TRUE(is_builtin_type(hard, Variant::INT));
	EXPECT_TRUE(hard.is_hard_type());
	EXPECT_TRUE(root->get_member("K").get_datatype().is_hard_type());
	EXPECT_EQ(root->get_member("nothing").get_datatype().kind, DataType::VARIANT);

	const DataType ints = function_of(analysis, "ints")->get_datatype();
	EXPECT_TRUE(is_builtin_type(ints, Variant::INT));
	EXPECT_FALSE(ints.is_hard_type());
	EXPECT_EQ(function_of(analysis, "mixed")->get_datatype().kind, DataType::VARIANT);

	const VLScriptParser::FunctionNode *loops = function_of(analysis, "loops");
	const VLScriptParser::ForNode *over_points = static_cast<const VLScriptParser::ForNode *>(loops->body->statements[1]);
	EXPECT_TRUE(is_builtin_type(over_points->variable->get_datatype(), Variant::VECTOR2));
	const VLScriptParser::ForNode *over_vector = static_cast<const VLScriptParser::ForNode *>(loops->body->statements[2]);
	EXPECT_TRUE(is_builtin_type(over_vector->variable->get_datatype(), Variant::INT));
	const VLScriptParser::ForNode *over_names = static_cast<const VLScriptParser::ForNode *>(loops->body->statements[4]);
	EXPECT_TRUE(is_builtin_type(over_names->variable->get_datatype(), Variant::STRING));
	EXPECT_TRUE(is_builtin_type(local_type(loops, "points"), Variant::PACKED_VECTOR2_ARRAY));
}

TEST(VLScriptAnalyzerScripts, LambdaCapturesBecomeLeadingParameters) {
	VLAnalysis analysis(
			"func f() -> void:\n"
			"\tvar a: int = 1\n"
			"\tvar b: String = \"\"\n"
			"\tvar g := func(c: int) -> void:\n"
			"\t\tprint(a, b, c)\n"
			"\tg.call(1)\n");
	ASSERT_EQ(analysis.error, OK) << analysis.errors();
	const VLScriptParser::VariableNode *g = function_of(analysis, "f")->body->get_local("g").variable;
	ASSERT_EQ(g->initializer->type, VLScriptParser::Node::LAMBDA);
	const VLScriptParser::LambdaNode *lambda = static_cast<const VLScriptParser::LambdaNode *>(g->initializer);
	ASSERT_EQ(lambda->captures.size(), 2);
	ASSERT_EQ(lambda->function->parameters.size(), 3);
	EXPECT_EQ(vl_std(lambda->function->parameters[0]->identifier->name), "a");
	EXPECT_EQ(vl_std(lambda->function->parameters[1]->identifier->name), "b");
	EXPECT_EQ(vl_std(lambda->function->parameters[2]->identifier->name), "c");
	EXPECT_EQ(lambda->function->parameter_indices["c"], 2);
	EXPECT_FALSE(lambda->use_self);
}

TEST(VLScriptAnalyzerScripts, ConstantsFoldWithoutRunningCode) {
	VLAnalysis analysis(
			"const A = abs(-3)\n"
			"const V = Vector2(1, 2)\n"
			"const Z = Vector2.ZERO\n"
			"const D = {\"k\": 4}\n"
			"const E = D.k\n");
	ASSERT_EQ(analysis.error, OK) << analysis.errors();
	const VLScriptParser::ClassNode *root = analysis.find("");
	EXPECT_EQ(int64_t(root->get_member("A").constant->initializer->reduced_value), 3);
	EXPECT_EQ(Vector2(root->get_member("V").constant->initializer->reduced_value), Vector2(1, 2));
	EXPECT_EQ(Vector2(root->get_member("Z").constant->initializer->reduced_value), Vector2());
	EXPECT_EQ(int64_t(root->get_member("E").constant->initializer->reduced_value), 4);
}

// Counts reads, which would be script code running at analysis time.
class CountingInstance : public StubScriptInstance {
public:
	mutable int reads = 0;
	bool get(const StringName &, Variant &r_ret) const override {
		reads++;
		r_ret = 1;
		return true;
	}
};

TEST(VLScriptAnalyzerScripts, FoldingNeverReadsObjectsWithScripts) {
	Ref<RefCounted> scripted;
	scripted.instantiate();
	CountingInstance *instance = memnew(CountingInstance);
	instance->owner = scripted.ptr();
	scripted->set_script_instance(instance);
	Ref<RefCounted> plain;
	plain.instantiate();

	EXPECT_TRUE(VLScriptAnalyzer::reads_without_side_effects(Variant(5)));
	EXPECT_TRUE(VLScriptAnalyzer::reads_without_side_effects(plain));
	EXPECT_FALSE(VLScriptAnalyzer::reads_without_side_effects(scripted));
	Array holder;
	holder.push_back(scripted);
	EXPECT_FALSE(VLScriptAnalyzer::reads_without_side_effects(holder));
	Dictionary keyed;
	keyed[scripted] = 1;
	EXPECT_FALSE(VLScriptAnalyzer::reads_without_side_effects(keyed));
	Array deep;
	for (int i = 0; i < 100; i++) {
		Array outer;
		outer.push_back(deep);
		deep = outer;
	}
	EXPECT_FALSE(VLScriptAnalyzer::reads_without_side_effects(deep));

	// A constant member access on such a value stays unfolded and reads nothing.
	VLScriptParser parser;
	parser.parse("var x = 1\n", "res://fold.vl", false);
	VLScriptAnalyzer analyzer(&parser);
	analyzer.set_current_class(parser.get_tree());
	VLScriptParser::LiteralNode *base = memnew(VLScriptParser::LiteralNode);
	base->value = scripted;
	VLScriptParser::IdentifierNode *attribute = memnew(VLScriptParser::IdentifierNode);
	attribute->name = "value";
	VLScriptParser::SubscriptNode *access = memnew(VLScriptParser::SubscriptNode);
	access->base = base;
	access->attribute = attribute;
	access->is_attribute = true;
	analyzer.reduce_expression(access);
	bool reduced = false;
	analyzer.make_expression_reduced_value(access, reduced);
	EXPECT_FALSE(access->is_constant);
	EXPECT_FALSE(reduced);
	EXPECT_EQ(instance->reads, 0);
	memdelete(access);
	memdelete(attribute);
	memdelete(base);
}

TEST(VLScriptAnalyzerScripts, DeepBlocksAreRefusedWithoutExhaustingTheStack) {
	// A tree deeper than any parse gives: 2000 nested "if true:" blocks.
	VLScriptParser parser;
	parser.parse("func f():\n\tpass\n", "res://deep.vl", false);
	VLScriptAnalyzer analyzer(&parser);
	analyzer.set_current_class(parser.get_tree());
	Vector<VLScriptParser::Node *> owned;
	VLScriptParser::SuiteNode *outer = memnew(VLScriptParser::SuiteNode);
	owned.push_back(outer);
	VLScriptParser::SuiteNode *current = outer;
	for (int i = 0; i < 2000; i++) {
		VLScriptParser::LiteralNode *condition = memnew(VLScriptParser::LiteralNode);
		condition->value = true;
		VLScriptParser::IfNode *if_node = memnew(VLScriptParser::IfNode);
		if_node->condition = condition;
		if_node->start_line = if_node->end_line = i + 1;
		VLScriptParser::SuiteNode *inner = memnew(VLScriptParser::SuiteNode);
		inner->start_line = inner->end_line = i + 2;
		if_node->true_block = inner;
		current->statements.push_back(if_node);
		owned.push_back(condition);
		owned.push_back(if_node);
		owned.push_back(inner);
		current = inner;
	}
	analyzer.resolve_suite(outer);
	// The condition at the limit and the block under it are refused; nothing deeper is visited.
	ASSERT_EQ(parser.get_errors().size(), 2);
	for (const VLScriptParser::ParserError &error : parser.get_errors()) {
		EXPECT_EQ(vl_std(error.message), "Code is nested too deeply (more than 512 levels).");
	}
	for (VLScriptParser::Node *node : owned) {
		memdelete(node);
	}
}

// Classes each extending the next one declared further down: resolving the first needs all the others first.
std::string forward_chain(int p_count) {
	std::string source = "extends RefCounted\n";
	for (int i = 0; i < p_count - 1; i++) {
		source += "class C" + std::to_string(i) + " extends C" + std::to_string(i + 1) + ":\n\tvar v" + std::to_string(i) + " = " + std::to_string(i) + "\n";
	}
	source += "class C" + std::to_string(p_count - 1) + ":\n\tvar last = 0\n";
	return source;
}

TEST(VLScriptAnalyzerScripts, LongInheritanceChainsAreBounded) {
	VLAnalysis short_chain(forward_chain(100).c_str());
	EXPECT_EQ(short_chain.error, OK) << short_chain.errors();

	// Thousands of classes would exhaust the native stack; the analysis stops with a message instead.
	VLAnalysis long_chain(forward_chain(3000).c_str());
	EXPECT_NE(long_chain.error, OK);
	EXPECT_NE(long_chain.errors().find("Code is nested too deeply (more than 512 levels)."), std::string::npos);
}

} // namespace
