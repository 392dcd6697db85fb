#include "core/object/script_language_extension.h"

#include "core/object/class_db.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

namespace {

class ScriptLanguageExtensionTest : public ::testing::Test {
protected:
	void SetUp() override {
		ensure_object_test_env();
		ClassDB::register_class<ScriptExtension>();
		ClassDB::register_class<ScriptLanguageExtension>();
	}

	static bool find_virtual(const StringName &p_class, const char *p_name, MethodInfo &r_info) {
		List<MethodInfo> methods;
		ClassDB::get_virtual_methods(p_class, &methods, true);
		for (const MethodInfo &mi : methods) {
			if (mi.name == p_name) {
				r_info = mi;
				return true;
			}
		}
		return false;
	}
};

} // namespace

TEST_F(ScriptLanguageExtensionTest, VocabularySizesAndOrder) {
	List<MethodInfo> script_methods;
	ClassDB::get_virtual_methods("ScriptExtension", &script_methods, true);
	ASSERT_EQ(script_methods.size(), 37);
	EXPECT_EQ(str(script_methods.front()->get().name), "_editor_can_reload_from_file");
	EXPECT_EQ(str(script_methods.back()->get().name), "_get_rpc_config");

	List<MethodInfo> language_methods;
	ClassDB::get_virtual_methods("ScriptLanguageExtension", &language_methods, true);
	ASSERT_EQ(language_methods.size(), 60);
	EXPECT_EQ(str(language_methods.front()->get().name), "_get_name");
	EXPECT_EQ(str(language_methods.back()->get().name), "_get_global_class_name");
}

TEST_F(ScriptLanguageExtensionTest, FlagsOfRequiredAndOptionalMethods) {
	struct Case {
		const char *cls;
		const char *method;
		uint32_t flags;
	};
	const Case cases[] = {
		{ "ScriptLanguageExtension", "_validate", 140 },
		{ "ScriptExtension", "_get_class_icon_path", 12 },
		{ "ScriptExtension", "_is_abstract", 12 },
		{ "ScriptExtension", "_get_script_method_argument_count", 12 },
		{ "ScriptExtension", "_editor_can_reload_from_file", 136 },
		{ "ScriptExtension", "_placeholder_erased", 8 },
		{ "ScriptLanguageExtension", "_init", 136 },
		{ "ScriptLanguageExtension", "_has_named_classes", 12 },
	};
	for (const Case &c : cases) {
		MethodInfo mi;
		ASSERT_TRUE(find_virtual(c.cls, c.method, mi)) << c.method;
		EXPECT_EQ(mi.flags, c.flags) << c.method;
	}
}

TEST_F(ScriptLanguageExtensionTest, ArgumentsAndTypes) {
	MethodInfo validate;
	ASSERT_TRUE(find_virtual("ScriptLanguageExtension", "_validate", validate));
	const char *names[] = { "script", "path", "validate_functions", "validate_errors", "validate_warnings", "validate_safe_lines" };
	ASSERT_EQ(validate.arguments.size(), 6);
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(str(validate.arguments[i].name), names[i]);
	}
	EXPECT_EQ(validate.return_value.type, Variant::DICTIONARY);

	MethodInfo profiling;
	ASSERT_TRUE(find_virtual("ScriptLanguageExtension", "_profiling_get_accumulated_data", profiling));
	ASSERT_EQ(profiling.arguments.size(), 2);
	EXPECT_EQ(profiling.arguments[0].hint, PROPERTY_HINT_INT_IS_POINTER);
	EXPECT_EQ(str(profiling.arguments[0].hint_string), "ScriptLanguageExtensionProfilingInfo");
	EXPECT_EQ(profiling.return_value.type, Variant::INT);

	MethodInfo base;
	ASSERT_TRUE(find_virtual("ScriptExtension", "_get_base_script", base));
	EXPECT_EQ(base.return_value.type, Variant::OBJECT);
	EXPECT_EQ(str(base.return_value.class_name), "Script");
}

TEST_F(ScriptLanguageExtensionTest, EnumsBoundOnTheExtensionClass) {
	bool ok = false;
	EXPECT_EQ(ClassDB::get_integer_constant("ScriptLanguageExtension", "LOCATION_OTHER", &ok), 1024);
	EXPECT_TRUE(ok);
	EXPECT_EQ(ClassDB::get_integer_constant("ScriptLanguageExtension", "CODE_COMPLETION_KIND_MAX", &ok), 10);
	EXPECT_EQ(ClassDB::get_integer_constant("ScriptLanguageExtension", "LOOKUP_RESULT_MAX", &ok), 11);
}

TEST_F(ScriptLanguageExtensionTest, MissingOverridesUseDefaults) {
	ScriptLanguageExtension *lang = memnew(ScriptLanguageExtension);
	ErrorCapture errors;
	EXPECT_EQ(lang->get_name(), String());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Required virtual method ScriptLanguageExtension::_get_name must be overridden before calling.");
	// Optional ones fall back silently.
	errors.clear();
	EXPECT_EQ(lang->preferred_file_name_casing(), ScriptLanguage::SCRIPT_NAME_CASING_SNAKE_CASE);
	EXPECT_TRUE(lang->get_doc_comment_delimiters().is_empty());
	EXPECT_TRUE(errors.empty());
	memdelete(lang);

	Ref<ScriptExtension> script;
	script.instantiate();
	EXPECT_FALSE(script->is_abstract());
	EXPECT_EQ(script->get_class_icon_path(), String());
	EXPECT_TRUE(errors.empty());
	bool valid = true;
	EXPECT_EQ(script->get_script_method_argument_count("x", &valid), 0);
	EXPECT_FALSE(valid);
	EXPECT_EQ(errors.count(), 1u); // From the required _get_method_info.
}
