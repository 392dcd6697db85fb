// The warning table: names, default levels, settings and messages of all codes.

#include "modules/vlscript/vlscript_warning.h"

#include "core/object/object.h"
#include "tests/modules/vlscript/vlscript_test_utils.h"

#include <gtest/gtest.h>

namespace {

struct MessageCase {
	VLScriptWarning::Code code;
	VLScriptWarning::WarnLevel level;
	std::vector<const char *> symbols;
	const char *message;
};

using W = VLScriptWarning;

// One entry per code that has a message: the symbols it needs and the exact text.
const MessageCase message_cases[] = {
	{ W::UNASSIGNED_VARIABLE, W::WARN, { "v" }, "The variable \"v\" is used before being assigned a value." },
	{ W::UNASSIGNED_VARIABLE_OP_ASSIGN, W::WARN, { "v", "+" }, "The variable \"v\" is modified with the compound-assignment operator \"+=\" but was not previously initialized." },
	{ W::UNUSED_VARIABLE, W::WARN, { "v" }, "The local variable \"v\" is declared but never used in the block. If this is intended, prefix it with an underscore: \"_v\"." },
	{ W::UNUSED_LOCAL_CONSTANT, W::WARN, { "K" }, "The local constant \"K\" is declared but never used in the block. If this is intended, prefix it with an underscore: \"_K\"." },
	{ W::UNUSED_PRIVATE_CLASS_VARIABLE, W::WARN, { "_m" }, "The class variable \"_m\" is declared but never used in the class." },
	{ W::UNUSED_PARAMETER, W::WARN, { "f", "x" }, "The parameter \"x\" is never used in the function \"f()\". If this is intended, prefix it with an underscore: \"_x\"." },
	{ W::UNUSED_SIGNAL, W::WARN, { "done" }, "The signal \"done\" is declared but never explicitly used in the class." },
	{ W::SHADOWED_VARIABLE, W::WARN, { "variable", "m", "variable", "3" }, "The local variable \"m\" is shadowing an already-declared variable at line 3 in the current class." },
	{ W::SHADOWED_VARIABLE_BASE_CLASS, W::WARN, { "variable", "name", "property", "Node" }, "The local variable \"name\" is shadowing an already-declared property in the base class \"Node\"." },
	{ W::SHADOWED_VARIABLE_BASE_CLASS, W::WARN, { "variable", "m", "variable", "7", "Base" }, "The local variable \"m\" is shadowing an already-declared variable at line 7 in the base class \"Base\"." },
	{ W::SHADOWED_GLOBAL_IDENTIFIER, W::WARN, { "variable", "int", "built-in type" }, "The variable \"int\" has the same name as a built-in type." },
	{ W::UNREACHABLE_CODE, W::WARN, { "f" }, "Unreachable code (statement after return) in function \"f()\"." },
	{ W::UNREACHABLE_PATTERN, W::WARN, {}, "Unreachable pattern (pattern after wildcard or bind)." },
	{ W::STANDALONE_EXPRESSION, W::WARN, {}, "Standalone expression (the line may have no effect)." },
	{ W::STANDALONE_TERNARY, W::WARN, {}, "Standalone ternary operator (the return value is being discarded)." },
	{ W::INCOMPATIBLE_TERNARY, W::WARN, {}, "Values of the ternary operator are not mutually compatible." },
	{ W::UNTYPED_DECLARATION, W::IGNORE, { "Function", "f" }, "Function \"f()\" has no static return type." },
	{ W::UNTYPED_DECLARATION, W::IGNORE, { "function", "f" }, "function \"f\" has no static type." },
	{ W::UNTYPED_DECLARATION, W::IGNORE, { "Variable", "v" }, "Variable \"v\" has no static type." },
	{ W::INFERRED_DECLARATION, W::IGNORE, { "Constant", "K" }, "Constant \"K\" has an implicitly inferred static type." },
	{ W::UNSAFE_PROPERTY_ACCESS, W::IGNORE, { "p", "Node" }, "The property \"p\" is not present on the inferred type \"Node\" (but may be present on a subtype)." },
	{ W::UNSAFE_METHOD_ACCESS, W::IGNORE, { "m", "Node" }, "The method \"m()\" is not present on the inferred type \"Node\" (but may be present on a subtype)." },
	{ W::UNSAFE_CAST, W::IGNORE, { "int" }, "Casting \"Variant\" to \"int\" is unsafe." },
	{ W::UNSAFE_CALL_ARGUMENT, W::IGNORE, { "1", "function", "g", "Node2D", "Node" }, "The argument 1 of the function \"g()\" requires the subtype \"Node2D\" but the supertype \"Node\" was provided." },
	{ W::UNSAFE_VOID_RETURN, W::WARN, { "f", "g" }, "The method \"f()\" returns \"void\" but it's trying to return a call to \"g()\" that can't be ensured to also be \"void\"." },
	{ W::RETURN_VALUE_DISCARDED, W::IGNORE, { "g" }, "The function \"g()\" returns a value that will be discarded if not used." },
	{ W::STATIC_CALLED_ON_INSTANCE, W::WARN, { "make", "Builder" }, "The function \"make()\" is a static function but was called from an instance. Instead, it should be directly called from the type: \"Builder.make()\"." },
	{ W::MISSING_TOOL, W::WARN, {}, "The base class script has the \"@tool\" annotation, but this script does not have it." },
	{ W::REDUNDANT_STATIC_UNLOAD, W::WARN, {}, "The \"@static_unload\" annotation is redundant because the file does not have a class with static variables." },
	{ W::REDUNDANT_AWAIT, W::WARN, {}, "\"await\" keyword is unnecessary because the expression isn't a coroutine nor a signal." },
	{ W::MISSING_AWAIT, W::IGNORE, {}, "\"await\" keyword might be desired because the expression is a coroutine." },
	{ W::ASSERT_ALWAYS_TRUE, W::WARN, {}, "Assert statement is redundant because the expression is always true." },
	{ W::ASSERT_ALWAYS_FALSE, W::WARN, {}, "Assert statement will raise an error because the expression is always false." },
	{ W::INTEGER_DIVISION, W::WARN, {}, "Integer division. Decimal part will be discarded." },
	{ W::NARROWING_CONVERSION, W::WARN, {}, "Narrowing conversion (float is converted to int and loses precision)." },
	{ W::INT_AS_ENUM_WITHOUT_CAST, W::WARN, {}, "Integer used when an enum value is expected. If this is intended, cast the integer to the enum type using the \"as\" keyword." },
	{ W::INT_AS_ENUM_WITHOUT_MATCH, W::WARN, { "assign", "7", "E" }, "Cannot assign 7 as Enum \"E\": no enum member has matching value." },
	{ W::ENUM_VARIABLE_WITHOUT_DEFAULT, W::WARN, { "e" }, "The variable \"e\" has an enum type and does not set an explicit default value. The default will be set to \"0\"." },
	{ W::EMPTY_FILE, W::WARN, {}, "Empty script file." },
	{ W::DEPRECATED_KEYWORD, W::WARN, { "yield", "await" }, "The \"yield\" keyword is deprecated and will be removed in a future release. Please replace it with \"await\"." },
	{ W::CONFUSABLE_IDENTIFIER, W::WARN, { "a" }, "The identifier \"a\" has misleading characters and might be confused with something else." },
	{ W::CONFUSABLE_LOCAL_DECLARATION, W::WARN, { "variable", "v" }, "The variable \"v\" is declared below in the parent block." },
	{ W::CONFUSABLE_LOCAL_USAGE, W::WARN, { "v" }, "The identifier \"v\" will be shadowed below in the block." },
	{ W::CONFUSABLE_CAPTURE_REASSIGNMENT, W::WARN, { "x" }, "Reassigning lambda capture does not modify the outer local variable \"x\"." },
	{ W::INFERENCE_ON_VARIANT, W::ERROR, { "variable" }, "The variable type is being inferred from a Variant value, so it will be typed as Variant." },
	{ W::NATIVE_METHOD_OVERRIDE, W::ERROR, { "get_name", "Node" }, "The method \"get_name()\" overrides a method from native class \"Node\". This won't be called by the engine and may not work as expected." },
	{ W::GET_NODE_DEFAULT_WITHOUT_ONREADY, W::ERROR, { "$" }, "The default value uses \"$\" which won't return nodes in the scene tree before \"_ready()\" is called. Use the \"@onready\" annotation to solve this." },
	{ W::ONREADY_WITH_EXPORT, W::ERROR, {}, "\"@onready\" will set the default value after \"@export\" takes effect and will override it." },
};

VLScriptWarning make_warning(VLScriptWarning::Code p_code, const std::vector<const char *> &p_symbols) {
	VLScriptWarning warning;
	warning.code = p_code;
	for (const char *symbol : p_symbols) {
		warning.symbols.push_back(String(symbol));
	}
	return warning;
}

TEST(VLScriptWarning, MessagesAndDefaultLevels) {
	bool seen[VLScriptWarning::WARNING_MAX] = {};
	for (const MessageCase &c : message_cases) {
		seen[c.code] = true;
		EXPECT_EQ(vl_std(make_warning(c.code, c.symbols).get_message()), c.message) << vl_std(VLScriptWarning::get_name_from_code(c.code));
		EXPECT_EQ(VLScriptWarning::get_default_value(c.code), c.level) << vl_std(VLScriptWarning::get_name_from_code(c.code));
		EXPECT_EQ(VLScriptWarning::default_warning_levels[c.code], c.level);
		if (!c.symbols.empty()) {
			// One symbol short: an error report and no message.
			std::vector<const char *> fewer(c.symbols.begin(), c.symbols.end() - 1);
			if (!(c.code == VLScriptWarning::SHADOWED_VARIABLE_BASE_CLASS && fewer.size() >= 4)) {
				EXPECT_EQ(vl_std(make_warning(c.code, fewer).get_message()), "") << vl_std(VLScriptWarning::get_name_from_code(c.code));
			}
		}
	}
	// Every code up to the last one with a message is covered.
	for (int i = 0; i <= VLScriptWarning::ONREADY_WITH_EXPORT; i++) {
		EXPECT_TRUE(seen[i]) << i;
	}
}

TEST(VLScriptWarning, NamesSettingsAndCodesWithoutMessage) {
	EXPECT_EQ(VLScriptWarning::WARNING_MAX, 48);
	EXPECT_EQ(VLScriptWarning::get_code_from_name("UNUSED_VARIABLE"), VLScriptWarning::UNUSED_VARIABLE);
	EXPECT_EQ(int(VLScriptWarning::UNUSED_VARIABLE), 2);
	EXPECT_EQ(VLScriptWarning::get_code_from_name("unused_variable"), VLScriptWarning::WARNING_MAX);
	EXPECT_EQ(VLScriptWarning::get_code_from_name(""), VLScriptWarning::WARNING_MAX);
	for (int i = 0; i < VLScriptWarning::WARNING_MAX; i++) {
		const VLScriptWarning::Code code = VLScriptWarning::Code(i);
		EXPECT_EQ(VLScriptWarning::get_code_from_name(VLScriptWarning::get_name_from_code(code)), code);
		const PropertyInfo info = VLScriptWarning::get_property_info(code);
		EXPECT_EQ(info.type, Variant::INT);
		EXPECT_EQ(vl_std(info.name), vl_std("debug/vlscript/warnings/" + VLScriptWarning::get_name_from_code(code).to_lower()));
		EXPECT_EQ(info.hint, PROPERTY_HINT_ENUM);
		EXPECT_EQ(vl_std(info.hint_string), "Ignore,Warn,Error");
		EXPECT_EQ(info.usage, uint32_t(6));
	}
	EXPECT_EQ(vl_std(VLScriptWarning::get_setting_path_from_code(VLScriptWarning::UNUSED_VARIABLE)), "debug/vlscript/warnings/unused_variable");
	for (VLScriptWarning::Code code : { VLScriptWarning::PROPERTY_USED_AS_FUNCTION, VLScriptWarning::CONSTANT_USED_AS_FUNCTION, VLScriptWarning::FUNCTION_USED_AS_PROPERTY }) {
		EXPECT_EQ(VLScriptWarning::get_default_value(code), VLScriptWarning::WARN);
		EXPECT_EQ(vl_std(make_warning(code, { "a", "b", "c" }).get_message()), "");
	}

	const VLScriptWarning fresh;
	EXPECT_EQ(fresh.code, VLScriptWarning::WARNING_MAX);
	EXPECT_EQ(fresh.start_line, -1);
	EXPECT_EQ(fresh.end_line, -1);
	EXPECT_TRUE(fresh.symbols.is_empty());
	EXPECT_EQ(vl_std(fresh.get_message()), "");
	EXPECT_EQ(vl_std(VLScriptWarning::get_name_from_code(VLScriptWarning::WARNING_MAX)), "");
	EXPECT_EQ(VLScriptWarning::get_default_value(VLScriptWarning::WARNING_MAX), VLScriptWarning::IGNORE);
}

} // namespace
