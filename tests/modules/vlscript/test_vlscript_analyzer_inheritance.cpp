#include "tests/modules/vlscript/vlscript_analyzer_test_utils.h"

#include "core/config/engine.h"
#include "core/object/script_language.h"
#include "core/os/time.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using DataType = VLScriptParser::DataType;

struct InheritanceCase {
	const char *name;
	const char *source;
	const char *errors; // "line: message" lines, empty when the script is clean.
	const char *inner; // Class whose base is checked ("" for the root), or null.
	const char *base; // Text of that class's base type.
};

const InheritanceCase inheritance_cases[] = {
	{ "no extends", "var x = 1\n", "", "", "RefCounted" },
	{ "native base", "extends Resource\n", "", "", "Resource" },
	{ "inner class base", "class A extends Image:\n\tpass\nclass B extends A:\n\tpass\n", "", "B", "A" },
	{ "nested name", "class A:\n\tclass C:\n\t\tpass\nclass B extends A.C:\n\tpass\n", "", "B", "C" },
	{ "outer class name", "class A:\n\tclass C extends A:\n\t\tpass\n", "", "A::C", "A" },
	{ "unknown base", "extends NoSuchBase\n", "1: Could not find base class \"NoSuchBase\".\n", nullptr, nullptr },
	{ "nested from native", "extends Resource.Inner\n", "1: Cannot get nested types for extension from non-VLScript type \"Resource\".\n", nullptr, nullptr },
	{ "unknown nested", "class A:\n\tpass\nclass B extends A.Nope:\n\tpass\n", "3: Could not find nested type \"Nope\".\n", nullptr, nullptr },
	{ "variable in chain", "var v = 1\nclass A extends v:\n\tpass\n", "2: Cannot use variable \"v\" in extends chain.\n", nullptr, nullptr },
	{ "function in chain", "func f():\n\tpass\nclass A extends f:\n\tpass\n", "3: Cannot use function \"f\" in extends chain.\n", nullptr, nullptr },
	{ "constant not a script", "const C = 1\nclass A extends C:\n\tpass\n", "2: Constant \"C\" is not a preloaded script or class.\n", nullptr, nullptr },
	// B takes A's type while A waits for its base; A then finds itself among B's bases.
	{ "cycle of inner classes", "class A extends B:\n\tpass\nclass B extends A:\n\tpass\n", "1: Cyclic inheritance.\n", nullptr, nullptr },
	{ "extends its own name", "class_name Thing extends Thing\n", "1: Cyclic inheritance.\n", nullptr, nullptr },
	{ "own inner class as base", "class A extends A.B:\n\tclass B:\n\t\tpass\n", "", "A", "B" },
	{ "missing path", "extends \"res://missing.vl\"\n", "1: Could not resolve super class path \"res://missing.vl\".\n", nullptr, nullptr },
	{ "hides a built-in type", "class Vector2:\n\tpass\n", "1: Class \"Vector2\" hides a built-in type.\n", "Vector2", "RefCounted" },
	{ "hides a native class", "class Image extends Resource:\n\tpass\n", "1: Class \"Image\" hides a native class.\n", "Image", "Resource" },
};

TEST(VLScriptAnalyzerInheritance, Cases) {
	for (const InheritanceCase &c : inheritance_cases) {
		VLAnalysis analysis(c.source);
		ASSERT_EQ(analysis.parse_error, OK) << c.name << "\n"
											<< analysis.errors();
		EXPECT_EQ(analysis.errors(), c.errors) << c.name;
		EXPECT_EQ(analysis.error == OK, c.errors[0] == '\0') << c.name;
		if (c.inner != nullptr) {
			const VLScriptParser::ClassNode *found = analysis.find(c.inner);
			ASSERT_NE(found, nullptr) << c.name;
			EXPECT_EQ(vl_std(type_from_metatype(found->base_type).to_string()), c.base) << c.name;
		}
	}
}

TEST(VLScriptAnalyzerInheritance, EngineSingletonIsRefused) {
	// The test program has no engine object; one is made for the test when missing.
	std::unique_ptr<Engine> owned_engine;
	if (Engine::get_singleton() == nullptr) {
		owned_engine.reset(new Engine);
	}
	Engine *engine = Engine::get_singleton();
	const bool added = !engine->has_singleton("Time");
	if (added) {
		engine->add_singleton(Engine::Singleton("Time", Time::get_singleton()));
	}
	VLAnalysis analysis("extends Time\n");
	EXPECT_EQ(analysis.error, ERR_PARSE_ERROR);
	EXPECT_EQ(analysis.errors(), "1: Cannot inherit native class \"Time\" because it is an engine singleton.\n");
	if (added) {
		engine->remove_singleton("Time");
	}
}

TEST(VLScriptAnalyzerInheritance, ClassTypesAndDefaultBase) {
	VLAnalysis analysis("class_name Thing\nclass A extends Thing:\n\tpass\n");
	ASSERT_EQ(analysis.error, OK) << analysis.errors();
	const VLScriptParser::ClassNode *root = analysis.find("");
	EXPECT_EQ(root->base_type.kind, DataType::NATIVE);
	EXPECT_EQ(root->base_type.type_source, DataType::ANNOTATED_INFERRED);
	const DataType own = root->get_datatype();
	EXPECT_EQ(own.kind, DataType::CLASS);
	EXPECT_TRUE(own.is_meta_type);
	EXPECT_EQ(vl_std(own.native_type), "RefCounted");
	EXPECT_EQ(own.class_type, root);
	// The inner class inherits the root through the root's own name.
	const VLScriptParser::ClassNode *inner = analysis.find("A");
	EXPECT_EQ(inner->base_type.class_type, root);
	EXPECT_EQ(inner->base_type.type_source, DataType::ANNOTATED_EXPLICIT);
	EXPECT_EQ(vl_std(inner->get_datatype().native_type), "RefCounted");
}

TEST(VLScriptAnalyzerInheritance, InheritanceFailureStopsAnalysis) {
	VLAnalysis analysis("extends NoSuchBase\nvar x: int = \"text\"\n");
	EXPECT_EQ(analysis.error, ERR_PARSE_ERROR);
	EXPECT_EQ(analysis.errors(), "1: Could not find base class \"NoSuchBase\".\n");
	// Asking again reports the class as a cyclic reference, as its base stays marked resolving.
	EXPECT_EQ(analysis.analyzer.resolve_class_inheritance(analysis.find(""), false), ERR_PARSE_ERROR);
	EXPECT_EQ(analysis.parser.get_errors().size(), 2);
}

TEST(VLScriptAnalyzerInheritance, RepeatedRequestsDoTheWorkOnce) {
	VLAnalysis analysis("class Vector2:\n\tpass\n");
	EXPECT_EQ(analysis.parser.get_errors().size(), 1);
	VLScriptParser::ClassNode *inner = analysis.find("Vector2");
	EXPECT_EQ(analysis.analyzer.resolve_class_inheritance(inner, false), OK);
	EXPECT_EQ(analysis.analyzer.resolve_inheritance(), OK);
	EXPECT_EQ(analysis.parser.get_errors().size(), 1);
}

TEST(VLScriptAnalyzerInheritance, DeepNestingOfClassesResolves) {
	std::string source;
	std::string indent;
	for (int i = 0; i < 40; i++) {
		source += indent + "class C" + std::to_string(i) + (i > 0 ? " extends C" + std::to_string(i - 1) : "") + ":\n";
		indent += "\t";
	}
	source += indent + "pass\n";
	VLAnalysis analysis(source.c_str());
	EXPECT_EQ(analysis.error, OK) << analysis.errors();
}

TEST(VLScriptAnalyzerInheritance, ScopeClassesListEachClassOnce) {
	VLAnalysis analysis("class A:\n\tclass B extends A:\n\t\tpass\n");
	ASSERT_EQ(analysis.error, OK) << analysis.errors();
	List<VLScriptParser::ClassNode *> scope;
	analysis.analyzer.get_class_node_current_scope_classes(analysis.find("A::B"), &scope, nullptr);
	ASSERT_EQ(scope.size(), 3);
	EXPECT_EQ(scope.front()->get(), analysis.find("A::B"));
	EXPECT_EQ(scope.front()->next()->get(), analysis.find("A"));
	EXPECT_EQ(scope.back()->get(), analysis.find(""));
}

TEST(VLScriptAnalyzerInheritance, ExternalParserOfOwnClassIsNotCached) {
	VLAnalysis analysis("class A:\n\tpass\n");
	EXPECT_TRUE(analysis.analyzer.ensure_cached_external_parser_for_class(analysis.find("A"), nullptr, "test", nullptr).is_null());
	EXPECT_TRUE(analysis.parser.get_errors().is_empty());
}

TEST(VLScriptAnalyzerInheritance, ScriptPathsThroughTheCache) {
	VLTestScriptCache cache;
	const String base = VLTestScriptCache::write("base.vl", "@tool\nextends Resource\nclass Inner:\n\tclass Deeper extends Image:\n\t\tpass\n");
	const String broken = VLTestScriptCache::write("broken.vl", "extends NoSuchBase\n");

	const std::string source = "extends \"" + vl_std(base) + "\"\nclass A extends \"" + vl_std(base) + "\".Inner.Deeper:\n\tpass\n";
	VLAnalysis analysis(source.c_str(), "/tmp/user.vl");
	EXPECT_EQ(analysis.error, OK) << analysis.errors();
	const VLScriptParser::ClassNode *root = analysis.find("");
	EXPECT_EQ(root->base_type.kind, DataType::CLASS);
	EXPECT_EQ(vl_std(root->get_datatype().native_type), "Resource");
	EXPECT_EQ(vl_std(analysis.find("A")->get_datatype().native_type), "Image");
	// The base script is a tool script and this one is not.
	int missing_tool = 0;
	for (const VLScriptWarning &warning : analysis.parser.get_warnings()) {
		missing_tool += warning.code == VLScriptWarning::MISSING_TOOL;
	}
	EXPECT_EQ(missing_tool, 2);

	const std::string broken_source = "extends \"" + vl_std(broken) + "\"\n";
	VLAnalysis failed(broken_source.c_str(), "/tmp/user2.vl");
	EXPECT_NE(failed.error, OK);
	EXPECT_EQ(failed.errors(), "1: Could not resolve super class inheritance from \"" + vl_std(broken) + "\".\n");

	// A global class name leads to the same parse.
	ScriptServer::add_global_class("AnalyzerTestBase", "Resource", "VLScript", base, false, true);
	VLAnalysis global("extends AnalyzerTestBase\n", "/tmp/user3.vl");
	EXPECT_EQ(global.error, OK) << global.errors();
	EXPECT_EQ(vl_std(global.find("")->get_datatype().native_type), "Resource");
	VLAnalysis hiding("class AnalyzerTestBase:\n\tpass\n", "/tmp/user4.vl");
	EXPECT_EQ(hiding.errors(), "1: Class \"AnalyzerTestBase\" hides a global script class.\n");
	ScriptServer::remove_global_class("AnalyzerTestBase");

	VLTestScriptCache::remove(base);
	VLTestScriptCache::remove(broken);
}

TEST(VLScriptAnalyzerInheritance, RelativePathIsMadeAbsolute) {
	VLAnalysis analysis("extends \"base.vl\"\n", "res://dir/a.vl");
	EXPECT_EQ(analysis.errors(), "1: Could not resolve super class path \"res://dir/base.vl\".\n");
	EXPECT_EQ(vl_std(analysis.find("")->extends_path), "res://dir/base.vl");
}

} // namespace
