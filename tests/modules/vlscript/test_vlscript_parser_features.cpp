#include "tests/modules/vlscript/vlscript_test_utils.h"

#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_parser_seams.h"
#include "modules/vlscript/vlscript_tokenizer_buffer.h"

#include "core/variant/dictionary.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Token = VLScriptTokenizer::Token;
using Parser = VLScriptParser;

String utf8(const char *p_text) {
	String s;
	s.append_utf8(p_text);
	return s;
}

Parser::ClassNode::Member member(Parser &p_parser, const char *p_name) {
	return p_parser.get_tree()->get_member(StringName(p_name));
}

// Annotations.

TEST(VLScriptParserAnnotations, ScriptAnnotationsApplyDuringTheHeader) {
	Parser parser;
	ASSERT_EQ(parser.parse(utf8("@tool\n@icon(\"icons/a.svg\")\n@static_unload\n@abstract\nclass_name Foo\nextends Node\n"), "res://scenes/player.vl", false), OK) << vl_errors_text(parser);
	EXPECT_TRUE(parser.is_tool());
	Parser::ClassNode *root = parser.get_tree();
	EXPECT_EQ(vl_std(root->icon_path), "icons/a.svg");
	EXPECT_EQ(vl_std(root->simplified_icon_path), "res://scenes/icons/a.svg");
	EXPECT_TRUE(root->annotated_static_unload);
	EXPECT_TRUE(root->is_abstract);
	EXPECT_EQ(vl_std(root->get_global_name()), "Foo");
	Parser::TreePrinter printer;
	EXPECT_EQ(vl_std(printer.render_tree(parser)), "@tool\n@icon (\"icons/a.svg\")\n@abstract ()\nClass Foo Extends Node :\n");
}

TEST(VLScriptParserAnnotations, HandlerErrorsAndApplyOnce) {
	Parser parser;
	parser.parse(utf8("@tool\n@tool\n@icon(\"\")\n"), "res://a.vl", false);
	EXPECT_EQ(vl_errors_text(parser), "2:1: \"@tool\" annotation can only be used once.\n3:7: \"@icon\" annotation argument must contain the path to the icon.\n");

	Parser second;
	ASSERT_EQ(second.parse(utf8("@rpc(\"any_peer\", \"call_local\", \"unreliable_ordered\", 2)\nfunc f():\n\tpass\n"), "res://b.vl", false), OK);
	Parser::FunctionNode *function = member(second, "f").function;
	Parser::AnnotationNode *rpc = function->annotations.front()->get();
	// The analyzer resolves these; here they are given directly.
	for (Parser::ExpressionNode *argument : rpc->arguments) {
		rpc->resolved_arguments.push_back(static_cast<Parser::LiteralNode *>(argument)->value);
	}
	EXPECT_TRUE(rpc->apply(&second, function, second.get_tree()));
	Dictionary config = function->rpc_config;
	EXPECT_EQ(int(config["rpc_mode"]), 1);
	EXPECT_EQ(bool(config["call_local"]), true);
	EXPECT_EQ(int(config["transfer_mode"]), 1);
	EXPECT_EQ(int(config["channel"]), 2);
	// A second apply of the same node runs nothing.
	function->rpc_config = Variant();
	EXPECT_TRUE(rpc->apply(&second, function, second.get_tree()));
	EXPECT_EQ(function->rpc_config.get_type(), Variant::NIL);
}

TEST(VLScriptParserAnnotations, RegionAndAbstractChecks) {
	Parser parser;
	parser.parse(utf8("@warning_ignore_restore(\"unused_variable\")\n@warning_ignore_start(\"unused_variable\")\n@warning_ignore_start(\"UNUSED_VARIABLE\", \"no_such_warning\")\n@abstract\nstatic func f()\n@static_unload\n"), "res://a.vl", false);
	EXPECT_EQ(vl_errors_text(parser),
			"1:1: Warning \"UNUSED_VARIABLE\" is not being ignored by \"@warning_ignore_start\".\n"
			"3:1: Warning \"UNUSED_VARIABLE\" is already being ignored by \"@warning_ignore_start\" at line 2.\n"
			"3:1: Invalid warning name: \"no_such_warning\".\n"
			"6:1: Annotation \"@static_unload\" must be at the top of the script, before \"extends\" and \"class_name\".\n");
	Parser::FunctionNode *f = member(parser, "f").function;
	Parser::AnnotationNode *abstract = f->annotations.front()->get();
	EXPECT_FALSE(abstract->apply(&parser, f, parser.get_tree()));
	EXPECT_EQ(vl_std(parser.get_errors().back()->get().message), "\"@abstract\" annotation cannot be applied to static functions.");
}

TEST(VLScriptParserAnnotations, MembersAndGroupsAndTable) {
	Parser parser;
	ASSERT_EQ(parser.parse(utf8("var a\nvar b\nvar c\n@export_group(\"G\")\n@export_group(\"G\")\n@export\n@onready\nvar d = 1\n"), "res://a.vl", false), OK) << vl_errors_text(parser);
	Parser::ClassNode *root = parser.get_tree();
	EXPECT_TRUE(root->members_indices.has(StringName("@group_3_")));
	EXPECT_TRUE(root->members_indices.has(StringName("@group_4_")));
	Parser::VariableNode *d = member(parser, "d").variable;
	ASSERT_EQ(d->annotations.size(), 2);
	EXPECT_EQ(vl_std(d->annotations.front()->get()->name), "@export");
	EXPECT_EQ(vl_std(d->annotations.back()->get()->name), "@onready");

	List<MethodInfo> list;
	parser.get_annotation_list(&list);
	ASSERT_EQ(list.size(), 36);
	EXPECT_EQ(vl_std(list.front()->get().name), "@tool");
	EXPECT_EQ(vl_std(list.back()->get().name), "@rpc");
}

TEST(VLScriptParserAnnotations, ExportHandlersFillTheProperty) {
	Parser parser;
	ASSERT_EQ(parser.parse(utf8("@export var a: int\n@export_storage var b\n@export_range(0, 10) var c: int\n@export_flags(\"A\", \"B:4294967296\") var f: int\n@export_tool_button(\"Go\") var t\n"), "res://a.vl", false), OK);
	Parser::ClassNode *root = parser.get_tree();

	Parser::VariableNode *a = member(parser, "a").variable;
	Parser::DataType int_type;
	int_type.kind = Parser::DataType::BUILTIN;
	int_type.builtin_type = Variant::INT;
	int_type.type_source = Parser::DataType::ANNOTATED_EXPLICIT;
	a->set_datatype(int_type);
	EXPECT_TRUE(a->annotations.front()->get()->apply(&parser, a, root));
	EXPECT_EQ(a->export_info.type, Variant::INT);
	EXPECT_EQ(a->export_info.hint, PROPERTY_HINT_NONE);

	Parser::VariableNode *b = member(parser, "b").variable;
	EXPECT_TRUE(b->annotations.front()->get()->apply(&parser, b, root));
	EXPECT_EQ(b->export_info.usage & (PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR), uint32_t(PROPERTY_USAGE_STORAGE));

	Parser::VariableNode *c = member(parser, "c").variable;
	c->set_datatype(int_type);
	Parser::AnnotationNode *range = c->annotations.front()->get();
	range->resolved_arguments.push_back(0.0);
	range->resolved_arguments.push_back(10.0);
	EXPECT_TRUE(range->apply(&parser, c, root));
	EXPECT_EQ(c->export_info.type, Variant::INT);
	EXPECT_EQ(c->export_info.hint, PROPERTY_HINT_RANGE);
	EXPECT_EQ(vl_std(c->export_info.hint_string), "0.0,10.0");

	Parser::VariableNode *f = member(parser, "f").variable;
	f->set_datatype(int_type);
	Parser::AnnotationNode *flags = f->annotations.front()->get();
	flags->resolved_arguments.push_back("A");
	flags->resolved_arguments.push_back("B:4294967296");
	EXPECT_FALSE(flags->apply(&parser, f, root));
	EXPECT_EQ(vl_std(parser.get_errors().back()->get().message), "Invalid argument 2 of annotation \"@export_flags\": The flag value must be at least 1 and at most 2 ** 32 - 1.");

	Parser::VariableNode *t = member(parser, "t").variable;
	Parser::AnnotationNode *button = t->annotations.front()->get();
	button->resolved_arguments.push_back("Go");
	EXPECT_FALSE(button->apply(&parser, t, root));
	EXPECT_EQ(vl_std(parser.get_errors().back()->get().message), "Tool buttons can only be used in tool scripts (add \"@tool\" to the top of the script).");
	EXPECT_FALSE(t->exported);
}

// Warnings.

TEST(VLScriptParserWarnings, RecordedAppliedAndIgnored) {
	Parser::update_project_settings();
	Parser parser;
	parser.parse(utf8("func f():\n\t1\n\t@warning_ignore(\"standalone_expression\")\n\t2\n\treturn\n\tpass\n\tpass\n\tx if y else z\n"), "res://a.vl", false);
	Parser::FunctionNode *f = member(parser, "f").function;
	// "@warning_ignore" is applied by the analyzer; apply it as it would.
	Parser::Node *ignored = f->body->statements[1];
	Parser::AnnotationNode *ignore = ignored->annotations.front()->get();
	ignore->resolved_arguments.push_back("standalone_expression");
	EXPECT_TRUE(ignore->apply(&parser, ignored, parser.get_tree()));
	parser.apply_pending_warnings();
	std::string warnings;
	for (const VLScriptWarning &w : parser.get_warnings()) {
		warnings += std::to_string(w.start_line) + " " + vl_std(w.get_name()) + "\n";
	}
	EXPECT_EQ(warnings, "2 STANDALONE_EXPRESSION\n6 UNREACHABLE_CODE\n8 STANDALONE_TERNARY\n");
}

TEST(VLScriptParserWarnings, RegionsLevelsAndDirectoryRules) {
	VLScriptWarning::WarnLevel levels[VLScriptWarning::WARNING_MAX];
	for (int i = 0; i < VLScriptWarning::WARNING_MAX; i++) {
		levels[i] = VLScriptWarning::default_warning_levels[i];
	}
	levels[VLScriptWarning::STANDALONE_TERNARY] = VLScriptWarning::ERROR;
	Dictionary rules;
	rules["res://addons"] = 0;
	rules["res://addons/keep"] = 1;
	rules["bad://x"] = 0;
	Parser::set_warning_settings(true, levels, rules);

	Parser parser;
	parser.parse(utf8("func f():\n\t1\n\t@warning_ignore_start(\"standalone_expression\")\n\t2\n\ta if b else c\n"), "res://a.vl", false);
	parser.apply_pending_warnings();
	ASSERT_EQ(parser.get_warnings().size(), 1);
	EXPECT_EQ(parser.get_warnings().front()->get().start_line, 2);
	EXPECT_EQ(vl_errors_text(parser), "5:5: Standalone ternary operator (the return value is being discarded). (Warning treated as error.)\n");

	Parser excluded;
	excluded.parse(utf8("func f():\n\t1\n"), "res://addons/b.vl", false);
	excluded.apply_pending_warnings();
	EXPECT_EQ(excluded.get_warnings().size(), 0);
	Parser kept;
	kept.parse(utf8("func f():\n\t1\n"), "res://addons/keep/a.vl", false);
	kept.apply_pending_warnings();
	EXPECT_EQ(kept.get_warnings().size(), 1);

	Parser empty;
	EXPECT_EQ(empty.parse(utf8("# only a comment\n\n"), "res://e.vl", false), OK);
	empty.apply_pending_warnings();
	ASSERT_EQ(empty.get_warnings().size(), 1);
	EXPECT_EQ(empty.get_warnings().front()->get().code, VLScriptWarning::EMPTY_FILE);
	Parser::update_project_settings();
}

// Documentation comments.

TEST(VLScriptParserDocs, ClassMembersEnumsAndLocals) {
	Parser parser;
	ASSERT_EQ(parser.parse(utf8(
							   "## Brief text.\n"
							   "##\n"
							   "## Long [code]x[/code] text\n"
							   "## continued.[br]\n"
							   "## Next.\n"
							   "## @tutorial(Guide): https://example.com/a\n"
							   "## @deprecated: Old.\n"
							   "extends Node\n"
							   "\n"
							   "## The speed.\n"
							   "@export\n"
							   "var speed = 1 ## Ignored here? no: inline wins.\n"
							   "var other = 2\n"
							   "enum { A, B ## For B.\n"
							   "}\n"
							   "func f():\n"
							   "\t## A local.\n"
							   "\tvar l = 1\n"),
					  "res://a.vl", false),
			OK)
			<< vl_errors_text(parser);
	Parser::ClassNode *root = parser.get_tree();
	EXPECT_EQ(vl_std(root->doc_data.brief), "Brief text.");
	EXPECT_EQ(vl_std(root->doc_data.description), "Long [code]x[/code] text continued.[br]Next.");
	ASSERT_EQ(root->doc_data.tutorials.size(), 1);
	EXPECT_EQ(vl_std(root->doc_data.tutorials[0].first), "Guide");
	EXPECT_EQ(vl_std(root->doc_data.tutorials[0].second), "https://example.com/a");
	EXPECT_TRUE(root->doc_data.is_deprecated);
	EXPECT_EQ(vl_std(root->doc_data.deprecated_message), "Old.");
	EXPECT_EQ(vl_std(member(parser, "speed").variable->doc_data.description), "Ignored here? no: inline wins.");
	EXPECT_EQ(vl_std(member(parser, "other").variable->doc_data.description), "");
	EXPECT_EQ(vl_std(member(parser, "B").enum_value.doc_data.description), "For B.");
	EXPECT_EQ(vl_std(member(parser, "A").enum_value.doc_data.description), "");
	Parser::VariableNode *local = static_cast<Parser::VariableNode *>(member(parser, "f").function->body->statements[0]);
	EXPECT_EQ(vl_std(local->doc_data.description), "A local.");
}

// Tree queries.

TEST(VLScriptParserTreeQueries, ClassesLocalsAndExtents) {
	Parser parser;
	ASSERT_EQ(parser.parse(utf8("class_name Top\nclass Inner:\n\tclass Deeper:\n\t\tvar v\nvar x\nfunc f(p):\n\tvar a = p\n\tif a:\n\t\tvar b = a + p\n"), "res://t.vl", false), OK);
	Parser::ClassNode *inner = parser.find_class("Top::Inner");
	ASSERT_NE(inner, nullptr);
	EXPECT_EQ(vl_std(inner->qualified_name), "Top::Inner");
	EXPECT_EQ(parser.find_class(""), parser.get_tree());
	Parser::ClassNode *deeper = parser.find_class("Top::Inner::Deeper");
	ASSERT_NE(deeper, nullptr);
	EXPECT_TRUE(parser.has_class(deeper));
	EXPECT_EQ(parser.find_class("Top::x"), nullptr);
	Parser other;
	other.parse(utf8("class Inner:\n\tpass\n"), "res://o.vl", false);
	EXPECT_FALSE(parser.has_class(other.find_class("res://o.vl::Inner")));

	Parser::FunctionNode *f = member(parser, "f").function;
	Parser::ParameterNode *p = f->parameters[0];
	EXPECT_EQ(p->usages, 2);
	Parser::IfNode *if_node = static_cast<Parser::IfNode *>(f->body->statements[1]);
	EXPECT_TRUE(if_node->true_block->has_local(StringName("p")));
	EXPECT_EQ(vl_std(if_node->true_block->get_local(StringName("nope")).get_name()), "<undefined>");
	Parser::VariableNode *b = static_cast<Parser::VariableNode *>(if_node->true_block->statements[0]);
	Parser::BinaryOpNode *sum = static_cast<Parser::BinaryOpNode *>(b->initializer);
	Parser::IdentifierNode *a_use = static_cast<Parser::IdentifierNode *>(sum->left_operand);
	EXPECT_EQ(a_use->source, Parser::IdentifierNode::SOURCE_LOCAL_VARIABLE);
	EXPECT_EQ(sum->start_line, 9);
	EXPECT_EQ(sum->start_column, 17); // Tabs count 4 columns.
	EXPECT_EQ(sum->end_column, 22);
	EXPECT_EQ(vl_std(f->signature), "(p)");
}

TEST(VLScriptParserTreeQueries, TypedCollectionsAndHeaderOrder) {
	EXPECT_EQ(vl_parse("var a: Array[Array[int]]\nvar b: Array[]\nvar c: Dictionary[String,]\n").errors,
			"1:23: Nested typed collections are not supported.\n"
			"2:13: Expected type for collection after \"[\".\n"
			"3:25: Expected type for collection after \",\".\n");
	Parser parser;
	ASSERT_EQ(parser.parse(utf8("extends Node\nclass_name Later\nvar d: Dictionary[String, int]\n"), "res://t.vl", false), OK);
	Parser::VariableNode *d = member(parser, "d").variable;
	ASSERT_EQ(d->type_specifier->container_types.size(), 2);
	EXPECT_EQ(vl_std(d->type_specifier->get_container_type_or_null(1)->type_chain[0]->name), "int");
	EXPECT_EQ(d->type_specifier->get_container_type_or_null(2), nullptr);
	EXPECT_EQ(vl_std(parser.get_tree()->get_global_name()), "Later");
}

TEST(VLScriptParserTreeQueries, DependenciesListPreloadPaths) {
	Parser parser;
	ASSERT_EQ(parser.parse(utf8("const A = preload(\"res://a.vl\")\nvar b = preload(\"res://b.png\",)\nvar c = preload(\"res://a.vl\")\n"), "res://t.vl", false), OK);
	List<String> dependencies = parser.get_dependencies();
	ASSERT_EQ(dependencies.size(), 2);
	EXPECT_EQ(vl_std(dependencies.front()->get()), "res://a.vl");
	EXPECT_EQ(vl_std(dependencies.back()->get()), "res://b.png");
}

TEST(VLScriptParserTreeQueries, HeaderOnlyParse) {
	Parser parser;
	ASSERT_EQ(parser.parse(utf8("class_name Only extends Node\nvar x\nfunc (\n"), "res://t.vl", false, false), OK);
	EXPECT_EQ(vl_std(parser.get_tree()->get_global_name()), "Only");
	EXPECT_EQ(parser.get_tree()->members.size(), 0);
}

// Completion.

TEST(VLScriptParserCompletion, RecordsContextAtTheCursor) {
	Parser parser;
	String source = utf8("func f():\n\tvar n = node.");
	source += char32_t(0xFFFF);
	source += "\n";
	parser.parse(source, "res://c.vl", true);
	Parser::CompletionContext context = parser.get_completion_context();
	EXPECT_EQ(context.type, Parser::COMPLETION_ATTRIBUTE);
	ASSERT_NE(context.node, nullptr);
	EXPECT_EQ(context.node->type, Parser::Node::SUBSCRIPT);
	EXPECT_EQ(context.current_line, 2);

	Parser load_parser;
	String load_source = utf8("func f():\n\tload(\"res://x");
	load_source += char32_t(0xFFFF);
	load_source += "\")\n";
	load_parser.parse(load_source, "res://c.vl", true);
	Parser::CompletionContext load_context = load_parser.get_completion_context();
	EXPECT_EQ(load_context.type, Parser::COMPLETION_RESOURCE_PATH);
	EXPECT_EQ(load_context.current_argument, 0);

	Parser plain;
	plain.parse(utf8("var x = 1\n"), "res://c.vl", false);
	EXPECT_EQ(plain.get_completion_context().type, Parser::COMPLETION_NONE);
	EXPECT_EQ(plain.get_completion_context().current_line, -1);
}

// Hostile input.

TEST(VLScriptParserLimits, DeepNestingIsRefusedWithAnError) {
	struct Deep {
		const char *open;
		const char *close;
	};
	const Deep forms[] = { { "(", ")" }, { "[", "]" }, { "-", "" }, { "func(): return ", "" } };
	for (const Deep &form : forms) {
		std::string source = "var x = ";
		for (int i = 0; i < 20000; i++) {
			source += form.open;
		}
		source += "1";
		for (int i = 0; i < 20000; i++) {
			source += form.close;
		}
		source += "\n";
		Parser parser;
		EXPECT_EQ(parser.parse(utf8(source.c_str()), "res://d.vl", false), ERR_PARSE_ERROR);
		ASSERT_FALSE(parser.get_errors().is_empty());
		EXPECT_EQ(vl_std(parser.get_errors().front()->get().message), "Code is nested too deeply (more than 512 levels).") << form.open;
	}

	std::string blocks = "func f():\n";
	for (int i = 0; i < 2000; i++) {
		blocks += std::string(i + 1, '\t') + "if x:\n";
	}
	blocks += std::string(2001, '\t') + "pass\n";
	Parser block_parser;
	EXPECT_EQ(block_parser.parse(utf8(blocks.c_str()), "res://d.vl", false), ERR_PARSE_ERROR);

	std::string elifs = "func f():\n\tif x:\n\t\tpass\n";
	for (int i = 0; i < 5000; i++) {
		elifs += "\telif x:\n\t\tpass\n";
	}
	Parser elif_parser;
	EXPECT_EQ(elif_parser.parse(utf8(elifs.c_str()), "res://d.vl", false), ERR_PARSE_ERROR);

	// Moderate nesting stays fine.
	Parser fine;
	EXPECT_EQ(fine.parse(utf8("var x = ((((((((((1))))))))))\n"), "res://d.vl", false), OK);
}

TEST(VLScriptParserLimits, ParsersRunOnSeveralThreads) {
	Parser::cleanup(); // The first parsers of the threads fill the shared tables at once.
	std::vector<std::thread> threads;
	std::vector<int> results(8, -1);
	for (int t = 0; t < 8; t++) {
		threads.emplace_back([t, &results]() {
			int ok = 0;
			for (int i = 0; i < 20; i++) {
				Parser parser;
				if (parser.parse(utf8("@export var a: int = 1\nfunc f(x: int) -> int:\n\treturn x * 2\n"), "res://m.vl", false) == OK && Parser::get_builtin_type(StringName("int")) == Variant::INT) {
					ok++;
				}
			}
			results[t] = ok;
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	for (int result : results) {
		EXPECT_EQ(result, 20);
	}
}

// Parser references.

TEST(VLScriptParserRefs, RaiseParsesOnceAndKeepsFailures) {
	// Without an analyzer installed.
	const VLScriptAnalyzerHooks saved_hooks = vlscript_analyzer_hooks;
	vlscript_analyzer_hooks = VLScriptAnalyzerHooks();
	Ref<VLScriptParserRef> ref;
	ref.instantiate();
	ref->set_path("res://does_not_exist.vl");
	EXPECT_EQ(ref->raise_status(VLScriptParserRef::PARSED), OK); // An unreadable file parses as an empty script.
	EXPECT_EQ(ref->get_status(), VLScriptParserRef::PARSED);
	EXPECT_EQ(ref->raise_status(VLScriptParserRef::EMPTY), OK);
	// Without an analyzer the next step fails and stays failed.
	EXPECT_EQ(ref->raise_status(VLScriptParserRef::BODY_RESOLVED), ERR_UNAVAILABLE);
	EXPECT_EQ(ref->get_status(), VLScriptParserRef::INHERITANCE_RESOLVED);
	EXPECT_EQ(ref->raise_status(VLScriptParserRef::BODY_RESOLVED), ERR_UNAVAILABLE);
	ref->clear();
	EXPECT_EQ(ref->get_status(), VLScriptParserRef::EMPTY);
	vlscript_analyzer_hooks = saved_hooks;
}

} // namespace
