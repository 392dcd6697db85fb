#include "core/object/script_backtrace.h"

#include "core/object/script_language.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"
#include "tests/core/object/script_test_common.h"

#include <gtest/gtest.h>

TEST(ScriptBacktraceTest, FormatAndIndents) {
	ensure_object_test_env();
	MockScriptLanguage lang;
	lang.name = "VLScript";
	ScriptLanguage::StackInfo f0;
	f0.file = "res://main.vl";
	f0.func = "ready";
	f0.line = 12;
	ScriptLanguage::StackInfo f1;
	f1.file = "";
	f1.func = "start";
	f1.line = 3;
	lang.stack.push_back(f0);
	lang.stack.push_back(f1);

	Ref<ScriptBacktrace> bt;
	bt.instantiate(&lang, false);
	EXPECT_EQ(str(bt->format()), "VLScript backtrace (most recent call first):\n    [0] ready (res://main.vl:12)\n    [1] start");
	EXPECT_EQ(str(bt->format(2, 3)), "  VLScript backtrace (most recent call first):\n     [0] ready (res://main.vl:12)\n     [1] start");
	EXPECT_EQ(bt->get_global_variable_count(), 0);
	EXPECT_EQ(bt->get_local_variable_count(0), 0);
	EXPECT_EQ(bt->get_member_variable_count(1), 0);
	EXPECT_EQ(str(bt->get_frame_function(1)), "start");
	EXPECT_EQ(str(bt->get_frame_file(0)), "res://main.vl");
	EXPECT_EQ(bt->get_frame_line(0), 12);

	Ref<ScriptBacktrace> empty;
	empty.instantiate();
	EXPECT_TRUE(empty->is_empty());
	EXPECT_EQ(str(empty->format()), "");
}

TEST(ScriptBacktraceTest, VariablesAndIndexErrors) {
	ensure_object_test_env();
	MockScriptLanguage lang;
	ScriptLanguage::StackInfo f0;
	f0.file = "res://a.vl";
	f0.func = "f";
	f0.line = 1;
	lang.stack.push_back(f0);

	Ref<ScriptBacktrace> bt;
	bt.instantiate(&lang, true);
	EXPECT_EQ(bt->get_global_variable_count(), 1);
	EXPECT_EQ(str(bt->get_global_variable_name(0)), "g");
	EXPECT_EQ(int(bt->get_global_variable_value(0)), 7);
	EXPECT_EQ(str(bt->get_local_variable_name(0, 0)), "local0");
	EXPECT_EQ(int(bt->get_local_variable_value(0, 0)), 0);
	EXPECT_EQ(str(bt->get_member_variable_name(0, 0)), "member0");

	ErrorCapture errors;
	EXPECT_EQ(bt->get_frame_line(-1), -1);
	EXPECT_EQ(errors.last().error, "Index p_index = -1 is out of bounds ((int)stack_frames.size() = 1).");
	Variant v = bt->get_local_variable_value(0, 99);
	EXPECT_EQ(v.get_type(), Variant::STRING);
	EXPECT_EQ(errors.last().error, "Index p_variable_index = 99 is out of bounds ((int)variables.size() = 1).");
	bt->get_local_variable_name(0, 5);
	EXPECT_EQ(errors.last().error, "Index p_variable_index = 5 is out of bounds ((int)local_variables.size() = 1).");
	bt->get_member_variable_value(3, 0);
	EXPECT_EQ(errors.last().error, "Index p_frame_index = 3 is out of bounds ((int)stack_frames.size() = 1).");
}

TEST(ScriptBacktraceTest, TextConversionNumbersFramesFromZero) {
	ensure_object_test_env();
	ClassDB::register_class<ScriptBacktrace>();
	MockScriptLanguage lang;
	lang.name = "Lua";
	ScriptLanguage::StackInfo f;
	f.func = "only";
	f.line = 5;
	lang.stack.push_back(f);

	Ref<ScriptBacktrace> one;
	one.instantiate(&lang, false);
	EXPECT_EQ(str(one->get_language_name()), "Lua");
	// No file: no parenthesis, colon or line number.
	EXPECT_EQ(str(one->to_string()), "Lua backtrace (most recent call first):\n    [0] only");

	f.func = "second";
	f.file = "res://s.lua";
	lang.stack.push_back(f);
	Ref<ScriptBacktrace> two;
	two.instantiate(&lang, false);
	EXPECT_EQ(str(two->to_string()), "Lua backtrace (most recent call first):\n    [0] only\n    [1] second (res://s.lua:5)");

	Ref<ScriptBacktrace> empty;
	empty.instantiate();
	EXPECT_EQ(str(empty->to_string()), "");
	EXPECT_EQ(str(empty->get_language_name()), "");
}
