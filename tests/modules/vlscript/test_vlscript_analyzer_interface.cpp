#include "tests/modules/vlscript/vlscript_analyzer_test_utils.h"

#include "core/object/script_language.h"
#include "core/variant/dictionary.h"

#include <gtest/gtest.h>

namespace {

using DataType = VLScriptParser::DataType;

struct AnnotationCase {
	const char *name;
	const char *source; // Declares a signal "s" whose first parameter carries the annotation.
	const char *errors;
	const char *type; // Text of the parameter's type, or null.
};

const AnnotationCase annotation_cases[] = {
	{ "builtin", "signal s(a: Vector2)\n", "", "Vector2" },
	{ "typed array", "signal s(a: Array[int])\n", "", "Array[int]" },
	{ "untyped array", "signal s(a: Array)\n", "", "Array" },
	{ "array of variant", "signal s(a: Array[Variant])\n", "", "Array" },
	{ "typed dictionary", "signal s(a: Dictionary[String, Image])\n", "", "Dictionary[String, Image]" },
	{ "dictionary keys only", "signal s(a: Dictionary[String, Variant])\n", "", "Dictionary[String, Variant]" },
	{ "native class", "signal s(a: Resource)\n", "", "Resource" },
	{ "variant", "signal s(a: Variant)\n", "", "Variant" },
	{ "variant enum", "signal s(a: Variant.Type)\n", "", nullptr },
	{ "builtin enum", "signal s(a: Vector2.Axis)\n", "", nullptr },
	{ "native enum", "signal s(a: Image.Format)\n", "", nullptr },
	{ "global enum", "signal s(a: Error)\n", "", nullptr },
	{ "inner class", "class Inner:\n\tpass\nsignal s(a: Inner)\n", "", "Inner" },
	{ "enum of inner class", "class Inner:\n\tenum Mode { ON, OFF }\nsignal s(a: Inner.Mode)\n", "", nullptr },
	{ "unknown type", "signal s(a: NoSuchType)\n", "1: Could not find type \"NoSuchType\" in the current scope.\n", "Variant" },
	{ "variant nested", "signal s(a: Variant.Nope)\n", "1: Name \"Nope\" is not a nested type of \"Variant\".\n", "Variant" },
	{ "variant too deep", "signal s(a: Variant.Type.X)\n", "1: Variant only contains enum types, which do not have nested types.\n", "Variant" },
	{ "builtin nested", "signal s(a: Vector2.Nope)\n", "1: Name \"Nope\" is not a nested type of \"Vector2\".\n", "Variant" },
	{ "builtin too deep", "signal s(a: Vector2.Axis.X)\n", "1: Built-in types only contain enum types, which do not have nested types.\n", "Variant" },
	{ "native nested", "signal s(a: Image.Nope)\n", "1: Could not find type \"Nope\" in \"Image\".\n", "Variant" },
	{ "native enum too deep", "signal s(a: Image.Format.X)\n", "1: Enums cannot contain nested types.\n", "Variant" },
	{ "global enum nested", "signal s(a: Error.X)\n", "1: Enums cannot contain nested types.\n", "Variant" },
	{ "class member missing", "class Inner:\n\tpass\nsignal s(a: Inner.Nope)\n", "3: Could not find type \"Nope\" under base \"Inner\".\n", "Variant" },
	{ "member not a type", "var v = 1\nsignal s(a: v)\n", "2: \"v\" is a variable but does not contain a type.\n", "Variant" },
	{ "two array element types", "signal s(a: Array[int, int])\n", "1: Typed arrays require exactly one collection element type.\n", "Variant" },
	{ "one dictionary element type", "signal s(a: Dictionary[int])\n", "1: Typed dictionaries require exactly two collection element types.\n", "Variant" },
	{ "element types on int", "signal s(a: int[float])\n", "1: Only arrays and dictionaries can specify collection element types.\n", "Variant" },
};

TEST(VLScriptAnalyzerInterface, TypeAnnotations) {
	for (const AnnotationCase &c : annotation_cases) {
		VLAnalysis analysis(c.source);
		ASSERT_EQ(analysis.parse_error, OK) << c.name << "\n"
											<< analysis.errors();
		EXPECT_EQ(analysis.errors(), c.errors) << c.name;
		const VLScriptParser::ClassNode *root = analysis.find("");
		ASSERT_TRUE(root->has_member("s")) << c.name;
		const VLScriptParser::SignalNode *signal = root->get_member("s").signal;
		EXPECT_EQ(signal->get_datatype().builtin_type, Variant::SIGNAL) << c.name;
		ASSERT_EQ(signal->method_info.arguments.size(), 1) << c.name;
		const DataType type = signal->parameters[0]->get_datatype();
		if (c.type != nullptr) {
			EXPECT_EQ(vl_std(type.to_string()), c.type) << c.name;
		} else {
			EXPECT_EQ(type.kind, DataType::ENUM) << c.name;
			EXPECT_FALSE(type.is_meta_type) << c.name;
			EXPECT_EQ(type.builtin_type, Variant::INT) << c.name;
		}
	}
}

TEST(VLScriptAnalyzerInterface, InterfaceErrorsFailTheAnalysisOnce) {
	VLAnalysis analysis("class Inner:\n\tsignal s(a: NoSuchType)\n");
	EXPECT_EQ(analysis.error, ERR_PARSE_ERROR);
	EXPECT_EQ(analysis.errors(), "2: Could not find type \"NoSuchType\" in the current scope.\n");
	// Asking again, for the class or for its member, repeats nothing.
	EXPECT_EQ(analysis.analyzer.resolve_class_interface(analysis.find("Inner"), true), OK);
	analysis.analyzer.resolve_class_member(analysis.find("Inner"), "s", nullptr);
	EXPECT_EQ(analysis.parser.get_errors().size(), 1);
}

TEST(VLScriptAnalyzerInterface, EnumTypesCarryTheirValues) {
	VLAnalysis analysis("signal s(a: Vector2.Axis, b: Image.Format, c: Variant.Type)\n");
	ASSERT_EQ(analysis.error, OK) << analysis.errors();
	const VLScriptParser::SignalNode *signal = analysis.find("")->get_member("s").signal;
	const DataType axis = signal->parameters[0]->get_datatype();
	EXPECT_EQ(vl_std(axis.native_type), "Vector2.Axis");
	EXPECT_EQ(axis.enum_values.size(), 2);
	const DataType format = signal->parameters[1]->get_datatype();
	EXPECT_EQ(vl_std(format.native_type), "Image.Format");
	EXPECT_FALSE(format.enum_values.is_empty());
	const DataType variant_type = signal->parameters[2]->get_datatype();
	EXPECT_EQ(vl_std(variant_type.native_type), "Variant.Type");
	EXPECT_TRUE(VLScriptAnalyzer::enum_has_value(variant_type, Variant::STRING));
}

TEST(VLScriptAnalyzerInterface, SignalsDescribeTheirParameters) {
	// Untyped declarations warn only when the project asks for it.
	VLScriptWarning::WarnLevel levels[VLScriptWarning::WARNING_MAX];
	for (int i = 0; i < VLScriptWarning::WARNING_MAX; i++) {
		levels[i] = VLScriptWarning::default_warning_levels[i];
	}
	levels[VLScriptWarning::UNTYPED_DECLARATION] = VLScriptWarning::WARN;
	VLScriptParser::set_warning_settings(true, levels, Dictionary());
	VLAnalysis analysis("signal moved(from: Vector2, to)\n");
	VLScriptParser::update_project_settings();
	ASSERT_EQ(analysis.error, OK) << analysis.errors();
	const VLScriptParser::SignalNode *signal = analysis.find("")->get_member("moved").signal;
	ASSERT_EQ(signal->method_info.arguments.size(), 2);
	EXPECT_EQ(vl_std(signal->method_info.name), "moved");
	EXPECT_EQ(signal->method_info.arguments[0].type, Variant::VECTOR2);
	EXPECT_EQ(vl_std(signal->method_info.arguments[1].name), "to");
	// The signal is never used, which the body phase reports too.
	ASSERT_EQ(analysis.parser.get_warnings().size(), 2);
	EXPECT_EQ(analysis.parser.get_warnings().front()->get().code, VLScriptWarning::UNTYPED_DECLARATION);
	EXPECT_EQ(analysis.parser.get_warnings().back()->get().code, VLScriptWarning::UNUSED_SIGNAL);
}

struct EnumCase {
	const char *name;
	const char *source; // Declares an enum "E" with values A, B, C, or only errors.
	const char *errors;
	int64_t a, b, c;
};

const EnumCase enum_cases[] = {
	{ "implicit values", "enum E { A, B = 5, C }\n", "", 0, 5, 6 },
	{ "folded values", "enum E { A = 1 + 2 * 3, B = -A, C = ~0 }\n", "", 7, -7, -1 },
	{ "unknown name", "enum E { A = 1, B = -A_UNKNOWN, C }\n", "1: Identifier \"A_UNKNOWN\" not declared in the current scope.\n1: Enum values must be constant.\n", 1, 0, 1 },
	{ "later value", "enum E { A = C, B, C }\n", "1: Cannot use another enum element before it was declared.\n1: Enum values must be constant.\n", 0, 1, 2 },
	{ "float value", "enum E { A = 1.5, B, C }\n", "1: Enum values must be integers.\n", 0, 1, 2 },
	{ "function call", "func f():\n\treturn 1\nenum E { A = f(), B, C }\n", "3: Enum values must be constant.\n", 0, 1, 2 },
	{ "invalid operands", "enum E { A = \"a\" + 1, B, C }\n", "1: Invalid operands to operator +, String and int.\n1: Enum values must be integers.\n", 0, 1, 2 },
};

TEST(VLScriptAnalyzerInterface, EnumValues) {
	for (const EnumCase &c : enum_cases) {
		VLAnalysis analysis(c.source);
		ASSERT_EQ(analysis.parse_error, OK) << c.name;
		EXPECT_EQ(analysis.errors(), c.errors) << c.name;
		const VLScriptParser::EnumNode *node = analysis.find("")->get_member("E").enum_node;
		const DataType type = node->get_datatype();
		EXPECT_EQ(type.kind, DataType::ENUM) << c.name;
		EXPECT_TRUE(type.is_meta_type) << c.name;
		EXPECT_EQ(type.enum_values["A"], c.a) << c.name;
		EXPECT_EQ(type.enum_values["C"], c.c) << c.name;
		const Dictionary dictionary = node->dictionary;
		EXPECT_TRUE(dictionary.is_read_only()) << c.name;
		EXPECT_EQ(dictionary.size(), 3) << c.name;
		EXPECT_EQ(int64_t(dictionary["A"]), c.a) << c.name;
	}
}

TEST(VLScriptAnalyzerInterface, UnnamedEnumValuesResolveOnDemand) {
	VLScriptParser parser;
	ASSERT_EQ(parser.parse("enum { X, Y = 3, Z }\n", "res://test.vl", false), OK);
	VLScriptAnalyzer analyzer(&parser);
	VLScriptParser::ClassNode *root = parser.get_tree();
	// Asking for the last value first resolves the earlier ones it depends on.
	analyzer.resolve_class_member(root, "Z", nullptr);
	EXPECT_EQ(root->get_member("Z").enum_value.value, 4);
	EXPECT_EQ(root->get_member("Y").enum_value.value, 3);
	EXPECT_EQ(root->get_member("Z").get_datatype().kind, DataType::ENUM);
	EXPECT_TRUE(parser.get_errors().is_empty());
}

TEST(VLScriptAnalyzerInterface, RedundantStaticUnload) {
	VLAnalysis redundant("@static_unload\nvar x = 1\n");
	int count = 0;
	for (const VLScriptWarning &warning : redundant.parser.get_warnings()) {
		count += warning.code == VLScriptWarning::REDUNDANT_STATIC_UNLOAD;
	}
	EXPECT_EQ(count, 1);
	VLAnalysis needed("@static_unload\nclass Inner:\n\tstatic var x = 1\n");
	for (const VLScriptWarning &warning : needed.parser.get_warnings()) {
		EXPECT_NE(warning.code, VLScriptWarning::REDUNDANT_STATIC_UNLOAD);
	}
}

String autoload_script;

bool test_autoloads(const StringName &p_name, VLScriptAutoloadInfo &r_info) {
	const String &script = autoload_script;
	r_info.name = p_name;
	r_info.is_singleton = true;
	if (p_name == StringName("Auto")) {
		r_info.path = script;
	} else if (p_name == StringName("SceneAuto")) {
		r_info.path = "res://auto.tscn";
	} else if (p_name == StringName("LostAuto")) {
		r_info.path = "/tmp/vlscript_analyzer_tests_no_such_file.vl";
	} else {
		return false;
	}
	return true;
}

TEST(VLScriptAnalyzerInterface, GlobalClassesAndAutoloads) {
	VLTestScriptCache cache;
	const String base = VLTestScriptCache::write("global.vl", "extends Image\n");
	ScriptServer::add_global_class("AnalyzerGlobal", "Image", "VLScript", base, false, false);
	autoload_script = VLTestScriptCache::write("auto.vl", "extends Resource\n");
	const VLScriptGetAutoloadFunc saved_autoloads = vlscript_analyzer_get_autoload_func;
	vlscript_analyzer_get_autoload_func = test_autoloads;

	VLAnalysis typed("signal s(a: AnalyzerGlobal, b: Auto, c: SceneAuto)\n", "/tmp/user.vl");
	EXPECT_EQ(typed.errors(), "");
	const VLScriptParser::SignalNode *signal = typed.find("")->get_member("s").signal;
	EXPECT_EQ(signal->parameters[0]->get_datatype().kind, DataType::CLASS);
	EXPECT_EQ(vl_std(signal->parameters[0]->get_datatype().native_type), "Image");
	EXPECT_EQ(vl_std(signal->parameters[1]->get_datatype().native_type), "Resource");
	// An autoload scene without a script of the language names no type, silently.
	EXPECT_EQ(signal->parameters[2]->get_datatype().kind, DataType::VARIANT);

	VLAnalysis lost("signal s(a: LostAuto)\n", "/tmp/user2.vl");
	EXPECT_EQ(lost.errors(), "1: The referenced autoload \"LostAuto\" (from \"/tmp/vlscript_analyzer_tests_no_such_file.vl\") could not be loaded.\n");

	VLAnalysis scene("extends SceneAuto\n", "/tmp/user3.vl");
	EXPECT_EQ(scene.errors(), "1: Singleton SceneAuto is not a VLScript.\n");
	VLAnalysis from_autoload("extends Auto\n", "/tmp/user4.vl");
	EXPECT_EQ(from_autoload.errors(), "");
	EXPECT_EQ(vl_std(from_autoload.find("")->get_datatype().native_type), "Resource");
	VLAnalysis hiding("class Auto:\n\tpass\n", "/tmp/user5.vl");
	EXPECT_EQ(hiding.errors(), "1: Class \"Auto\" hides an autoload singleton.\n");

	vlscript_analyzer_get_autoload_func = saved_autoloads;
	ScriptServer::remove_global_class("AnalyzerGlobal");
	VLTestScriptCache::remove(base);
	VLTestScriptCache::remove(autoload_script);
}

} // namespace
