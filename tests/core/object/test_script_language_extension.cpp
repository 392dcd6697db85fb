#include "core/object/script_language_extension.h"

#include "core/object/class_db.h"
#include "core/object/script_documentation.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/fake_script_instance.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Required methods report a missing override once per process, so each test
// below leaves a different set of required methods unanswered.

namespace {

// A script instance whose methods are test lambdas; every call is recorded.
class FakeInstance : public StubScriptInstance {
public:
	typedef std::function<Variant(const Vector<Variant> &)> Handler;

	HashMap<StringName, Handler> handlers;
	// Methods that answer as if called with the wrong number of arguments.
	HashSet<StringName> wrong_arity;
	std::vector<std::pair<std::string, Vector<Variant>>> calls;

	void answer(const StringName &p_method, const Variant &p_value) {
		handlers[p_method] = [p_value](const Vector<Variant> &) { return p_value; };
	}

	bool has_method(const StringName &p_method) const override { return handlers.has(p_method); }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		Vector<Variant> args;
		for (int i = 0; i < p_argcount; i++) {
			args.push_back(*p_args[i]);
		}
		calls.emplace_back(str(p_method), args);
		if (wrong_arity.has(p_method)) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
			r_error.expected = 0;
			return Variant();
		}
		Handler *handler = handlers.getptr(p_method);
		if (!handler) {
			r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		return (*handler)(args);
	}

	int count_calls(const std::string &p_method) const {
		int n = 0;
		for (const std::pair<std::string, Vector<Variant>> &c : calls) {
			n += c.first == p_method ? 1 : 0;
		}
		return n;
	}
	Vector<Variant> last_args(const std::string &p_method) const {
		for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
			if (it->first == p_method) {
				return it->second;
			}
		}
		return Vector<Variant>();
	}
};

class ScriptLanguageExtensionTest : public ::testing::Test {
protected:
	ScriptLanguageExtension *lang = nullptr;
	FakeInstance *fake = nullptr;
	Ref<ScriptExtension> script;
	FakeInstance *script_fake = nullptr;

	void SetUp() override {
		ensure_object_test_env();
		ClassDB::register_class<ScriptExtension>();
		ClassDB::register_class<ScriptLanguageExtension>();
		lang = memnew(ScriptLanguageExtension);
		fake = memnew(FakeInstance);
		lang->set_script_instance(fake);
		script.instantiate();
		script_fake = memnew(FakeInstance);
		script->set_script_instance(script_fake);
	}
	void TearDown() override {
		memdelete(lang);
		script = Ref<ScriptExtension>();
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

Dictionary dict(std::initializer_list<std::pair<const char *, Variant>> p_entries) {
	Dictionary d;
	for (const std::pair<const char *, Variant> &e : p_entries) {
		d[String(e.first)] = e.second;
	}
	return d;
}

PackedInt32Array ints(std::initializer_list<int32_t> p_values) {
	PackedInt32Array a;
	for (int32_t v : p_values) {
		a.push_back(v);
	}
	return a;
}

PackedStringArray strings(std::initializer_list<const char *> p_values) {
	PackedStringArray a;
	for (const char *v : p_values) {
		a.push_back(v);
	}
	return a;
}

} // namespace

// Class database entries.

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
		{ "ScriptLanguageExtension", "_get_doc_comment_delimiters", 12 },
		{ "ScriptLanguageExtension", "_preferred_file_name_casing", 12 },
		{ "ScriptLanguageExtension", "_debug_get_stack_level_locals", 136 },
		{ "ScriptLanguageExtension", "_get_global_class_name", 140 },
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
	EXPECT_EQ(str(profiling.arguments[0].name), "info_array");
	EXPECT_EQ(profiling.arguments[0].type, Variant::INT);
	EXPECT_EQ(profiling.arguments[0].hint, PROPERTY_HINT_INT_IS_POINTER);
	EXPECT_EQ(str(profiling.arguments[0].hint_string), "ScriptLanguageExtensionProfilingInfo");
	EXPECT_EQ(profiling.return_value.type, Variant::INT);

	MethodInfo base;
	ASSERT_TRUE(find_virtual("ScriptExtension", "_get_base_script", base));
	EXPECT_EQ(base.return_value.type, Variant::OBJECT);
	EXPECT_EQ(str(base.return_value.class_name), "Script");

	MethodInfo erased;
	ASSERT_TRUE(find_virtual("ScriptExtension", "_placeholder_erased", erased));
	ASSERT_EQ(erased.arguments.size(), 1);
	EXPECT_EQ(str(erased.arguments[0].name), "placeholder");
	EXPECT_EQ(erased.arguments[0].hint, PROPERTY_HINT_INT_IS_POINTER);
	EXPECT_EQ(str(erased.arguments[0].hint_string), "void");
}

TEST_F(ScriptLanguageExtensionTest, EnumsBoundOnTheExtensionClass) {
	struct Case {
		const char *name;
		int64_t value;
	};
	const Case cases[] = {
		{ "LOOKUP_RESULT_SCRIPT_LOCATION", 0 },
		{ "LOOKUP_RESULT_CLASS_ANNOTATION", 8 },
		{ "LOOKUP_RESULT_MAX", 11 },
		{ "LOCATION_LOCAL", 0 },
		{ "LOCATION_PARENT_MASK", 256 },
		{ "LOCATION_OTHER_USER_CODE", 512 },
		{ "LOCATION_OTHER", 1024 },
		{ "CODE_COMPLETION_KIND_PLAIN_TEXT", 9 },
		{ "CODE_COMPLETION_KIND_MAX", 10 },
	};
	for (const Case &c : cases) {
		bool ok = false;
		EXPECT_EQ(ClassDB::get_integer_constant("ScriptLanguageExtension", c.name, &ok), c.value) << c.name;
		EXPECT_TRUE(ok) << c.name;
	}
	bool ok = false;
	ClassDB::register_abstract_class<ScriptLanguage>();
	EXPECT_EQ(ClassDB::get_integer_constant("ScriptLanguage", "SCRIPT_NAME_CASING_KEBAB_CASE", &ok), 3);
	EXPECT_TRUE(ok);
}

TEST_F(ScriptLanguageExtensionTest, ProfilingRecordIsANativeStructure) {
	EXPECT_EQ(sizeof(ScriptLanguageExtensionProfilingInfo), 40u);
	EXPECT_EQ(str(ClassDB::get_native_struct_code("ScriptLanguageExtensionProfilingInfo")), "StringName signature;uint64_t call_count;uint64_t total_time;uint64_t self_time");
	EXPECT_EQ(ClassDB::get_native_struct_size("ScriptLanguageExtensionProfilingInfo"), 40u);
}

// Not overridden.

TEST_F(ScriptLanguageExtensionTest, MissingOverridesUseZeroValues) {
	ErrorCapture errors;
	EXPECT_EQ(lang->get_name(), String());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Required virtual method ScriptLanguageExtension::_get_name must be overridden before calling.");
	EXPECT_EQ(errors.last().type, ERR_HANDLER_ERROR);
	// Optional ones fall back silently.
	errors.clear();
	EXPECT_EQ(lang->preferred_file_name_casing(), ScriptLanguage::SCRIPT_NAME_CASING_SNAKE_CASE);
	EXPECT_TRUE(lang->get_doc_comment_delimiters().is_empty());
	EXPECT_TRUE(errors.empty());

	errors.clear();
	EXPECT_EQ(lang->find_function("f", "code"), 0);
	EXPECT_FALSE(lang->can_make_function());
	EXPECT_EQ(lang->open_in_external_editor(Ref<Script>(), 1, 2), OK);
	EXPECT_EQ(script->reload(), OK);
	EXPECT_EQ(script->get_member_line("m"), 0);
	EXPECT_EQ(script->get_language(), nullptr);
	EXPECT_TRUE(script->get_base_script().is_null());
	EXPECT_EQ(errors.count(), 7u);

	errors.clear();
	EXPECT_FALSE(script->is_abstract());
	EXPECT_EQ(script->get_class_icon_path(), String());
	EXPECT_TRUE(errors.empty());
	bool valid = true;
	EXPECT_EQ(script->get_script_method_argument_count("x", &valid), 0);
	EXPECT_FALSE(valid);
	ASSERT_EQ(errors.count(), 1u); // From the required _get_method_info.
	EXPECT_EQ(errors.last().error, "Required virtual method ScriptExtension::_get_method_info must be overridden before calling.");
}

TEST_F(ScriptLanguageExtensionTest, RequiredReportIsPrintedOncePerProcess) {
	ScriptLanguageExtension *other = memnew(ScriptLanguageExtension);
	ErrorCapture errors;
	for (int i = 0; i < 5; i++) {
		lang->debug_get_error();
		other->debug_get_error();
	}
	EXPECT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Required virtual method ScriptLanguageExtension::_debug_get_error must be overridden before calling.");
	memdelete(other);

	// A script whose method takes other arguments does not count as an override.
	errors.clear();
	fake->wrong_arity.insert("_debug_get_stack_level_source");
	EXPECT_EQ(lang->debug_get_stack_level_source(3), String());
	EXPECT_EQ(fake->count_calls("_debug_get_stack_level_source"), 1);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Required virtual method ScriptLanguageExtension::_debug_get_stack_level_source must be overridden before calling.");
}

TEST_F(ScriptLanguageExtensionTest, AutoIndentWithoutOverrideKeepsTheText) {
	ErrorCapture errors;
	String code = "func f():\npass";
	lang->auto_indent_code(code, 0, 1);
	EXPECT_EQ(str(code), "func f():\npass");
	EXPECT_EQ(errors.count(), 1u);

	fake->handlers["_auto_indent_code"] = [](const Vector<Variant> &p_args) {
		return Variant(String(p_args[0]) + "#" + itos(p_args[1]) + itos(p_args[2]));
	};
	lang->auto_indent_code(code, 2, 5);
	EXPECT_EQ(str(code), "func f():\npass#25");
}

// Overridden by the script instance.

TEST_F(ScriptLanguageExtensionTest, SimpleOperationsPassArgumentsAndResults) {
	fake->answer("_get_name", "Lua");
	fake->answer("_get_type", "LuaScript");
	fake->answer("_get_extension", "lua");
	fake->answer("_get_reserved_words", strings({ "and", "end" }));
	fake->handlers["_make_function"] = [](const Vector<Variant> &p_args) {
		const PackedStringArray args = p_args[2];
		return Variant(String(p_args[0]) + "." + String(p_args[1]) + "(" + String(",").join(args) + ")");
	};
	fake->handlers["_find_function"] = [](const Vector<Variant> &p_args) { return Variant(String(p_args[1]).find(String(p_args[0]))); };
	fake->answer("_preferred_file_name_casing", 1);
	fake->answer("_can_make_function", true);
	fake->answer("_get_recognized_extensions", strings({ "lua", "luac" }));

	ErrorCapture errors;
	EXPECT_EQ(str(lang->get_name()), "Lua");
	EXPECT_EQ(str(lang->get_type()), "LuaScript");
	EXPECT_EQ(str(lang->get_extension()), "lua");
	Vector<String> words = lang->get_reserved_words();
	ASSERT_EQ(words.size(), 2);
	EXPECT_EQ(str(words[1]), "end");
	EXPECT_EQ(str(lang->make_function("Node", "go", strings({ "a", "b" }))), "Node.go(a,b)");
	EXPECT_EQ(lang->find_function("go", "xx go"), 3);
	EXPECT_EQ(lang->preferred_file_name_casing(), ScriptLanguage::SCRIPT_NAME_CASING_PASCAL_CASE);
	EXPECT_TRUE(lang->can_make_function());
	List<String> extensions;
	extensions.push_back("first");
	lang->get_recognized_extensions(&extensions);
	ASSERT_EQ(extensions.size(), 3);
	EXPECT_EQ(str(extensions.back()->get()), "luac");
	EXPECT_TRUE(errors.empty());

	// Never called by any operation.
	EXPECT_EQ(fake->count_calls("_has_named_classes"), 0);
}

TEST_F(ScriptLanguageExtensionTest, PointersTravelAsIntegerAddresses) {
	ScriptLanguage::ProfilingInfo infos[3];
	fake->handlers["_profiling_get_accumulated_data"] = [](const Vector<Variant> &p_args) {
		ScriptLanguage::ProfilingInfo *arr = reinterpret_cast<ScriptLanguage::ProfilingInfo *>((intptr_t)(int64_t)p_args[0]);
		arr[1].call_count = 77;
		arr[1].signature = "f";
		return Variant(2);
	};
	// An extension that claims more records than the array holds is held to the maximum.
	fake->answer("_profiling_get_frame_data", 9);
	EXPECT_EQ(lang->profiling_get_accumulated_data(infos, 3), 2);
	EXPECT_EQ(int64_t(fake->last_args("_profiling_get_accumulated_data")[0]), (int64_t)(intptr_t)infos);
	EXPECT_EQ(int(fake->last_args("_profiling_get_accumulated_data")[1]), 3);
	EXPECT_EQ(infos[1].call_count, 77u);
	EXPECT_EQ(str(infos[1].signature), "f");
	EXPECT_EQ(lang->profiling_get_frame_data(infos, 3), 3);

	FakeInstance *made = memnew(FakeInstance);
	Object *owner = memnew(Object);
	script_fake->answer("_instance_create", (int64_t)(intptr_t)made);
	EXPECT_EQ(script->instance_create(owner), made);
	EXPECT_EQ(script_fake->last_args("_instance_create")[0].get_validated_object(), owner);
	memdelete(made);
	memdelete(owner);

	fake->answer("_debug_get_stack_level_instance", (int64_t)(intptr_t)script_fake);
	EXPECT_EQ(lang->debug_get_stack_level_instance(0), script_fake);
}

TEST_F(ScriptLanguageExtensionTest, ValidateReadsTheAnswer) {
	Array errs;
	errs.push_back(dict({ { "line", 3 }, { "column", 4 }, { "message", "bad" } }));
	errs.push_back(dict({ { "line", 5 }, { "message", "no column" } }));
	errs.push_back(dict({ { "path", "res://b.vl" }, { "line", 6 }, { "column", 1 }, { "message", "other file" } }));
	Array warns;
	warns.push_back(dict({ { "start_line", 1 }, { "end_line", 2 }, { "code", 7 }, { "string_code", "UNUSED" }, { "message", "unused" } }));
	warns.push_back(dict({ { "start_line", 1 }, { "end_line", 2 }, { "code", 7 }, { "message", "no string code" } }));
	fake->answer("_validate", dict({ { "valid", false }, { "functions", strings({ "f", "g" }) }, { "errors", errs }, { "warnings", warns }, { "safe_lines", ints({ 4, 9 }) } }));

	List<String> functions;
	List<ScriptLanguage::ScriptError> errors_out;
	List<ScriptLanguage::Warning> warnings_out;
	HashSet<int> safe_lines;
	ErrorCapture errors;
	EXPECT_FALSE(lang->validate("code", "res://a.vl", &functions, &errors_out, &warnings_out, &safe_lines));
	Vector<Variant> args = fake->last_args("_validate");
	ASSERT_EQ(args.size(), 6);
	EXPECT_EQ(str(args[1]), "res://a.vl");
	EXPECT_TRUE(bool(args[2]) && bool(args[3]) && bool(args[4]) && bool(args[5]));

	ASSERT_EQ(functions.size(), 2);
	ASSERT_EQ(errors_out.size(), 2);
	EXPECT_EQ(str(errors_out.front()->get().path), "");
	EXPECT_EQ(errors_out.front()->get().line, 3);
	EXPECT_EQ(errors_out.front()->get().column, 4);
	EXPECT_EQ(str(errors_out.back()->get().path), "res://b.vl");
	ASSERT_EQ(warnings_out.size(), 1);
	EXPECT_EQ(warnings_out.front()->get().code, 7);
	EXPECT_EQ(str(warnings_out.front()->get().string_code), "UNUSED");
	EXPECT_TRUE(safe_lines.has(4) && safe_lines.has(9));
	ASSERT_EQ(errors.count(), 2u);
	EXPECT_EQ(errors.errors[0].error, "Condition \"!err.has(\"column\")\" is true. Continuing.");
	EXPECT_EQ(errors.errors[1].error, "Condition \"!warn.has(\"string_code\")\" is true. Continuing.");

	// Outputs not asked for are neither announced nor filled.
	EXPECT_FALSE(lang->validate("code"));
	args = fake->last_args("_validate");
	EXPECT_FALSE(bool(args[2]) || bool(args[3]) || bool(args[4]) || bool(args[5]));

	// Without "valid" nothing is read, even with errors listed.
	errors.clear();
	errors_out.clear();
	fake->answer("_validate", dict({ { "errors", errs } }));
	EXPECT_FALSE(lang->validate("code", "", nullptr, &errors_out));
	EXPECT_TRUE(errors_out.is_empty());
	EXPECT_TRUE(errors.empty());

	fake->answer("_validate", dict({ { "valid", true } }));
	EXPECT_TRUE(lang->validate("code"));
}

TEST_F(ScriptLanguageExtensionTest, CompleteCodeOptionsAndRequiredKeys) {
	auto option = [](const char *p_display, const Variant &p_matches) {
		Dictionary op = dict({ { "kind", (int)ScriptLanguage::CODE_COMPLETION_KIND_FUNCTION }, { "display", p_display }, { "insert_text", String(p_display) + "()" }, { "font_color", Color(1, 0, 0) }, { "icon", Variant() }, { "default_value", 5 }, { "location", 256 } });
		if (p_matches.get_type() != Variant::NIL) {
			op["matches"] = p_matches;
		}
		return op;
	};
	Array options;
	options.push_back(option("even", ints({ 0, 2, 5, 1 })));
	options.push_back(option("odd", ints({ 0, 2, 5 })));
	options.push_back(dict({ { "kind", 1 }, { "insert_text", "x" } }));
	options.push_back(option("plain", Variant()));
	fake->answer("_complete_code", dict({ { "result", (int)OK }, { "options", options }, { "force", true }, { "call_hint", "f(a)" } }));

	List<ScriptLanguage::CodeCompletionOption> out;
	bool force = false;
	String hint;
	Object *owner = memnew(Object);
	ErrorCapture errors;
	EXPECT_EQ(lang->complete_code("co", "res://p.vl", owner, &out, force, hint), OK);
	EXPECT_EQ(fake->last_args("_complete_code")[2].get_validated_object(), owner);
	EXPECT_TRUE(force);
	EXPECT_EQ(str(hint), "f(a)");
	ASSERT_EQ(out.size(), 2);
	const ScriptLanguage::CodeCompletionOption &even = out.front()->get();
	EXPECT_EQ(even.kind, ScriptLanguage::CODE_COMPLETION_KIND_FUNCTION);
	EXPECT_EQ(str(even.display), "even");
	EXPECT_EQ(str(even.insert_text), "even()");
	EXPECT_EQ(even.font_color, Color(1, 0, 0));
	EXPECT_EQ(int(even.default_value), 5);
	EXPECT_EQ(even.location, 256);
	EXPECT_TRUE(even.characteristics_stale);
	ASSERT_EQ(even.matches.size(), 2);
	EXPECT_EQ(even.matches[0], (Pair<int, int>(0, 2)));
	EXPECT_EQ(even.matches[1], (Pair<int, int>(5, 1)));
	EXPECT_TRUE(out.back()->get().matches.is_empty());
	ASSERT_EQ(errors.count(), 2u);
	EXPECT_EQ(errors.errors[0].error, "Condition \"matches.size() & 1\" is true. Continuing.");
	EXPECT_EQ(errors.errors[1].error, "Condition \"!op.has(\"display\")\" is true. Continuing.");

	// "force" missing: options already appended, then the failure.
	struct Case {
		Dictionary answer;
		Error result;
		const char *message; // Empty: silent.
	};
	const Case cases[] = {
		{ dict({ { "options", options }, { "force", true }, { "call_hint", "" } }), ERR_UNAVAILABLE, "" },
		{ dict({ { "result", (int)OK }, { "options", options }, { "call_hint", "" } }), ERR_UNAVAILABLE, "Condition \"!ret.has(\"force\")\" is true. Returning: ERR_UNAVAILABLE" },
		{ dict({ { "result", (int)OK }, { "force", false } }), ERR_UNAVAILABLE, "Condition \"!ret.has(\"call_hint\")\" is true. Returning: ERR_UNAVAILABLE" },
		{ dict({ { "result", (int)ERR_BUSY }, { "force", false }, { "call_hint", "" } }), ERR_BUSY, "" },
	};
	for (const Case &c : cases) {
		fake->answer("_complete_code", c.answer);
		out.clear();
		errors.clear();
		EXPECT_EQ(lang->complete_code("co", "", owner, &out, force, hint), c.result);
		if (*c.message) {
			EXPECT_EQ(errors.last().error, c.message);
		} else {
			EXPECT_FALSE(errors.has_error("Condition \"!ret.has(\"force\")\" is true. Returning: ERR_UNAVAILABLE"));
		}
	}
	fake->answer("_complete_code", dict({ { "result", (int)OK }, { "options", options }, { "call_hint", "" } }));
	out.clear();
	lang->complete_code("co", "", owner, &out, force, hint);
	EXPECT_EQ(out.size(), 2);
	memdelete(owner);
}

TEST_F(ScriptLanguageExtensionTest, LookupCodeFillsTheResult) {
	ErrorCapture errors;
	ScriptLanguage::LookupResult result;
	result.type = ScriptLanguage::LOOKUP_RESULT_MAX;
	fake->answer("_lookup_code", dict({ { "type", 1 } }));
	EXPECT_EQ(lang->lookup_code("c", "s", "p", nullptr, result), ERR_UNAVAILABLE);
	EXPECT_EQ(errors.last().error, "Condition \"!ret.has(\"result\")\" is true. Returning: ERR_UNAVAILABLE");
	fake->answer("_lookup_code", dict({ { "result", (int)OK } }));
	EXPECT_EQ(lang->lookup_code("c", "s", "p", nullptr, result), ERR_UNAVAILABLE);
	EXPECT_EQ(errors.last().error, "Condition \"!ret.has(\"type\")\" is true. Returning: ERR_UNAVAILABLE");
	EXPECT_EQ(result.type, ScriptLanguage::LOOKUP_RESULT_MAX);

	errors.clear();
	fake->answer("_lookup_code", dict({ { "result", (int)OK }, { "type", (int)ScriptLanguage::LOOKUP_RESULT_CLASS_METHOD }, { "class_name", "Node" }, { "class_member", "add_child" }, { "is_deprecated", true }, { "location", 12 } }));
	result.location = 99;
	EXPECT_EQ(lang->lookup_code("c", "add_child", "p", nullptr, result), OK);
	Vector<Variant> args = fake->last_args("_lookup_code");
	ASSERT_EQ(args.size(), 4);
	EXPECT_EQ(str(args[1]), "add_child");
	EXPECT_EQ(result.type, ScriptLanguage::LOOKUP_RESULT_CLASS_METHOD);
	EXPECT_EQ(str(result.class_name), "Node");
	EXPECT_EQ(str(result.class_member), "add_child");
	EXPECT_TRUE(result.is_deprecated);
	EXPECT_FALSE(result.is_experimental);
	EXPECT_EQ(str(result.description), "");
	EXPECT_TRUE(result.script.is_null());
	EXPECT_EQ(result.location, 12);
	EXPECT_TRUE(errors.empty());

	fake->answer("_lookup_code", dict({ { "result", (int)ERR_CANT_RESOLVE }, { "type", 0 } }));
	EXPECT_EQ(lang->lookup_code("c", "x", "p", nullptr, result), ERR_CANT_RESOLVE);
	EXPECT_EQ(result.location, -1);
	EXPECT_EQ(str(result.class_name), "");
}

TEST_F(ScriptLanguageExtensionTest, TemplatesAndStackRecordsSkipIncompleteEntries) {
	Array templates;
	templates.push_back(dict({ { "inherit", "Node" }, { "name", "empty" }, { "description", "d" }, { "content", "extends Node" }, { "id", 4 }, { "origin", 1 } }));
	templates.push_back(dict({ { "inherit", "Node" }, { "name", "broken" }, { "description", "d" }, { "id", 5 }, { "origin", 1 } }));
	templates.push_back(Dictionary());
	fake->answer("_get_built_in_templates", templates);
	ErrorCapture errors;
	Vector<ScriptLanguage::ScriptTemplate> result = lang->get_built_in_templates("Node");
	EXPECT_EQ(str(fake->last_args("_get_built_in_templates")[0]), "Node");
	ASSERT_EQ(result.size(), 1);
	EXPECT_EQ(str(result[0].content), "extends Node");
	EXPECT_EQ(result[0].id, 4);
	EXPECT_EQ(int(result[0].origin), 1);
	EXPECT_EQ(str(result[0].get_hash()), "1Nodeempty");
	ASSERT_EQ(errors.count(), 2u);
	EXPECT_EQ(errors.errors[0].error, "Condition \"!d.has(\"content\")\" is true. Continuing.");
	EXPECT_EQ(errors.errors[1].error, "Condition \"!d.has(\"inherit\")\" is true. Continuing.");

	Array stack;
	stack.push_back(dict({ { "file", "res://a.vl" }, { "func", "inner" }, { "line", 3 } }));
	stack.push_back(dict({ { "file", "res://a.vl" }, { "line", 9 } }));
	stack.push_back(dict({ { "file", "res://b.vl" }, { "func", "outer" }, { "line", 20 } }));
	fake->answer("_debug_get_current_stack_info", stack);
	errors.clear();
	Vector<ScriptLanguage::StackInfo> frames = lang->debug_get_current_stack_info();
	ASSERT_EQ(frames.size(), 2);
	EXPECT_EQ(str(frames[0].func), "inner");
	EXPECT_EQ(frames[1].line, 20);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"!d.has(\"func\")\" is true. Continuing.");
}

TEST_F(ScriptLanguageExtensionTest, DebuggerVariables) {
	fake->handlers["_debug_get_stack_level_locals"] = [](const Vector<Variant> &p_args) {
		Array values;
		values.push_back(int(p_args[0]));
		values.push_back(int(p_args[1]) + int(p_args[2]));
		return Variant(dict({ { "locals", strings({ "a", "b" }) }, { "values", values } }));
	};
	fake->answer("_debug_get_stack_level_members", dict({ { "members", strings({ "m" }) } }));
	fake->answer("_debug_get_globals", Dictionary());

	List<String> names;
	List<Variant> values;
	lang->debug_get_stack_level_locals(2, &names, &values, 10, 3);
	ASSERT_EQ(names.size(), 2);
	ASSERT_EQ(values.size(), 2);
	EXPECT_EQ(int(values.front()->get()), 2);
	EXPECT_EQ(int(values.back()->get()), 13);

	names.clear();
	values.clear();
	lang->debug_get_stack_level_members(0, &names, &values, -1, -1);
	EXPECT_EQ(names.size(), 1);
	EXPECT_EQ(values.size(), 0);
	lang->debug_get_stack_level_members(0, nullptr, &values, -1, -1);
	EXPECT_EQ(values.size(), 0);

	names.clear();
	lang->debug_get_globals(&names, &values, 4, 5);
	EXPECT_TRUE(names.is_empty());
	Vector<Variant> args = fake->last_args("_debug_get_globals");
	ASSERT_EQ(args.size(), 2);
	EXPECT_EQ(int(args[0]), 4);
	EXPECT_EQ(int(args[1]), 5);
}

TEST_F(ScriptLanguageExtensionTest, PublicConstantsAreReadAsAList) {
	Dictionary by_index;
	by_index[0] = dict({ { "name", "PI2" }, { "value", 6.28 } });
	by_index[2] = dict({ { "name", "E" }, { "value", 2.71 } });
	fake->answer("_get_public_constants", by_index);
	List<Pair<String, Variant>> constants;
	ErrorCapture errors;
	lang->get_public_constants(&constants);
	ASSERT_EQ(constants.size(), 1);
	EXPECT_EQ(str(constants.front()->get().first), "PI2");
	EXPECT_DOUBLE_EQ(double(constants.front()->get().second), 6.28);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"!d.has(\"name\")\" is true. Continuing.");

	Dictionary by_name;
	by_name["A"] = dict({ { "name", "A" }, { "value", 1 } });
	by_name["B"] = dict({ { "name", "B" }, { "value", 2 } });
	by_name["C"] = dict({ { "name", "C" }, { "value", 3 } });
	fake->answer("_get_public_constants", by_name);
	constants.clear();
	errors.clear();
	lang->get_public_constants(&constants);
	EXPECT_TRUE(constants.is_empty());
	EXPECT_EQ(errors.count(), 3u);
}

TEST_F(ScriptLanguageExtensionTest, GlobalClassNameTouchesOnlyPresentKeys) {
	String base = "keep", icon = "keep";
	bool is_abstract = true, is_tool = true;
	fake->answer("_get_global_class_name", dict({ { "base_type", "Node" }, { "is_tool", false } }));
	EXPECT_EQ(str(lang->get_global_class_name("res://a.vl", &base, &icon, &is_abstract, &is_tool)), "");
	EXPECT_EQ(str(base), "keep");
	EXPECT_TRUE(is_tool);

	fake->answer("_get_global_class_name", dict({ { "name", "Player" }, { "base_type", "Node" }, { "is_tool", false } }));
	EXPECT_EQ(str(lang->get_global_class_name("res://a.vl", &base, &icon, &is_abstract, &is_tool)), "Player");
	EXPECT_EQ(str(fake->last_args("_get_global_class_name")[0]), "res://a.vl");
	EXPECT_EQ(str(base), "Node");
	EXPECT_EQ(str(icon), "keep");
	EXPECT_TRUE(is_abstract);
	EXPECT_FALSE(is_tool);
	EXPECT_EQ(str(lang->get_global_class_name("res://a.vl")), "Player");
}

TEST_F(ScriptLanguageExtensionTest, ScriptConversions) {
	script_fake->answer("_get_script_method_argument_count", "three");
	Array args;
	args.push_back(dict({ { "name", "a" }, { "type", (int)Variant::INT } }));
	args.push_back(dict({ { "name", "b" } }));
	script_fake->answer("_get_method_info", dict({ { "name", "run" }, { "args", args }, { "flags", (int)METHOD_FLAG_NORMAL } }));
	ErrorCapture errors;
	bool valid = false;
	EXPECT_EQ(script->get_script_method_argument_count("run", &valid), 2);
	EXPECT_TRUE(valid);
	script_fake->answer("_get_script_method_argument_count", 5);
	valid = false;
	EXPECT_EQ(script->get_script_method_argument_count("run", &valid), 5);
	EXPECT_TRUE(valid);

	// The default value is asked for only when there is one.
	script_fake->handlers["_has_property_default_value"] = [](const Vector<Variant> &p_args) { return Variant(String(p_args[0]) == "speed"); };
	script_fake->answer("_get_property_default_value", 12.5);
	Variant value = "untouched";
	EXPECT_FALSE(script->get_property_default_value("other", value));
	EXPECT_EQ(str(value), "untouched");
	EXPECT_EQ(script_fake->count_calls("_get_property_default_value"), 0);
	EXPECT_TRUE(script->get_property_default_value("speed", value));
	EXPECT_DOUBLE_EQ(double(value), 12.5);

	Dictionary constants;
	constants["A"] = 1;
	constants[StringName("B")] = "two";
	script_fake->answer("_get_constants", constants);
	HashMap<StringName, Variant> constant_map;
	script->get_constants(&constant_map);
	ASSERT_EQ(constant_map.size(), 2u);
	EXPECT_EQ(int(constant_map[StringName("A")]), 1);
	EXPECT_EQ(str(constant_map[StringName("B")]), "two");

	TypedArray<StringName> members;
	members.push_back(StringName("hp"));
	members.push_back(StringName("mp"));
	script_fake->answer("_get_members", members);
	HashSet<StringName> member_set;
	script->get_members(&member_set);
	EXPECT_TRUE(member_set.has("hp") && member_set.has("mp"));

	Array signals;
	signals.push_back(dict({ { "name", "died" } }));
	signals.push_back(dict({ { "name", "hit" }, { "args", args } }));
	script_fake->answer("_get_script_signal_list", signals);
	List<MethodInfo> signal_list;
	script->get_script_signal_list(&signal_list);
	ASSERT_EQ(signal_list.size(), 2);
	EXPECT_EQ(str(signal_list.back()->get().name), "hit");
	EXPECT_EQ(signal_list.back()->get().arguments.size(), 2);

	Array props;
	props.push_back(dict({ { "name", "hp" }, { "type", (int)Variant::INT }, { "usage", (int)PROPERTY_USAGE_STORAGE } }));
	script_fake->answer("_get_script_property_list", props);
	List<PropertyInfo> prop_list;
	script->get_script_property_list(&prop_list);
	ASSERT_EQ(prop_list.size(), 1);
	EXPECT_EQ(prop_list.front()->get().type, Variant::INT);
	EXPECT_EQ(prop_list.front()->get().usage, (uint32_t)PROPERTY_USAGE_STORAGE);

	Dictionary rpc = dict({ { "f", 1 } });
	script_fake->answer("_get_rpc_config", rpc);
	EXPECT_EQ(Dictionary(script->get_rpc_config()), rpc);

	Ref<ScriptExtension> base;
	base.instantiate();
	script_fake->answer("_get_base_script", base);
	script_fake->answer("_get_language", lang);
	script_fake->handlers["_inherits_script"] = [base](const Vector<Variant> &p_args) { return Variant(p_args[0].get_validated_object() == base.ptr()); };
	EXPECT_EQ(script->get_base_script(), base);
	EXPECT_EQ(script->get_language(), lang);
	EXPECT_TRUE(script->inherits_script(base));
	EXPECT_FALSE(script->inherits_script(script));
	EXPECT_TRUE(errors.empty());
}

TEST_F(ScriptLanguageExtensionTest, PlaceholderErasedPassesItsAddress) {
	script_fake->handlers["_placeholder_erased"] = [](const Vector<Variant> &) { return Variant(); };
	int64_t address = 0;
	{
		PlaceHolderScriptInstance placeholder(lang, script, nullptr);
		address = (int64_t)(intptr_t)&placeholder;
	}
	ASSERT_EQ(script_fake->count_calls("_placeholder_erased"), 1);
	EXPECT_EQ(int64_t(script_fake->last_args("_placeholder_erased")[0]), address);
}

// Descriptions built from the declarations.

namespace {

// Reaches the protected description builders.
class DescribedLanguage : public ScriptLanguageExtension {
public:
	static MethodInfo info_profiling() { return _vlvirtual__profiling_get_accumulated_data_get_method_info(); }
	static MethodInfo info_casing() { return _vlvirtual__preferred_file_name_casing_get_method_info(); }
	static MethodInfo info_find_function() { return _vlvirtual__find_function_get_method_info(); }
	static MethodInfo info_get_name() { return _vlvirtual__get_name_get_method_info(); }
};

class DescribedScript : public ScriptExtension {
public:
	static MethodInfo info_instance_create() { return _vlvirtual__instance_create_get_method_info(); }
	static MethodInfo info_get_language() { return _vlvirtual__get_language_get_method_info(); }
	static MethodInfo info_get_documentation() { return _vlvirtual__get_documentation_get_method_info(); }
};

} // namespace

TEST_F(ScriptLanguageExtensionTest, DescriptionsCarryTypesAndMetadata) {
	MethodInfo profiling = DescribedLanguage::info_profiling();
	EXPECT_EQ(str(profiling.name), "_profiling_get_accumulated_data");
	EXPECT_EQ(profiling.flags, 136u);
	ASSERT_EQ(profiling.arguments.size(), 2);
	// Names come from the registration, not from the builder.
	EXPECT_EQ(str(profiling.arguments[0].name), "");
	EXPECT_EQ(str(profiling.arguments[0].hint_string), "ScriptLanguageExtensionProfilingInfo");
	ASSERT_EQ(profiling.arguments_metadata.size(), 2);
	EXPECT_EQ(profiling.arguments_metadata[0], (int)VorelTypeInfo::META_NONE);
	EXPECT_EQ(profiling.arguments_metadata[1], (int)VorelTypeInfo::META_INT32);
	EXPECT_EQ(profiling.return_value_metadata, (int)VorelTypeInfo::META_INT32);

	MethodInfo casing = DescribedLanguage::info_casing();
	EXPECT_EQ(casing.flags, 12u);
	EXPECT_EQ(casing.return_value.type, Variant::INT);
	EXPECT_TRUE(casing.return_value.usage & PROPERTY_USAGE_CLASS_IS_ENUM);
	EXPECT_NE(str(casing.return_value.class_name).find("ScriptNameCasing"), std::string::npos);

	MethodInfo find = DescribedLanguage::info_find_function();
	EXPECT_EQ(find.arguments.size(), 2);
	EXPECT_EQ(find.return_value.type, Variant::INT);
	EXPECT_EQ(DescribedLanguage::info_get_name().flags, 140u);
	EXPECT_TRUE(DescribedLanguage::info_get_name().arguments.is_empty());

	MethodInfo create = DescribedScript::info_instance_create();
	EXPECT_EQ(create.return_value.type, Variant::INT);
	EXPECT_EQ(create.return_value.hint, PROPERTY_HINT_INT_IS_POINTER);
	EXPECT_EQ(str(create.return_value.hint_string), "void");
	ASSERT_EQ(create.arguments.size(), 1);
	EXPECT_EQ(create.arguments[0].type, Variant::OBJECT);
	EXPECT_EQ(str(DescribedScript::info_get_language().return_value.class_name), "ScriptLanguage");
	MethodInfo docs = DescribedScript::info_get_documentation();
	EXPECT_EQ(docs.return_value.type, Variant::ARRAY);
	EXPECT_EQ(docs.return_value.hint, PROPERTY_HINT_ARRAY_TYPE);
	EXPECT_EQ(str(docs.return_value.hint_string), "Dictionary");

	// The registered entry adds the argument names.
	MethodInfo registered;
	ASSERT_TRUE(find_virtual("ScriptLanguageExtension", "_find_function", registered));
	EXPECT_EQ(str(registered.arguments[0].name), "function");
	EXPECT_EQ(str(registered.arguments[1].name), "code");
	EXPECT_EQ(registered.get_compatibility_hash(), find.get_compatibility_hash());
}

TEST_F(ScriptLanguageExtensionTest, RequiredReportNamesTheDispatcher) {
	ErrorCapture errors;
	lang->debug_get_stack_level_count();
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().function, "_vlvirtual__debug_get_stack_level_count_call");
	EXPECT_EQ(errors.last().error, "Required virtual method ScriptLanguageExtension::_debug_get_stack_level_count must be overridden before calling.");
}

// Implemented by a native extension.

namespace {

std::vector<std::string> ext_lookups;

void ext_get_name(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	*reinterpret_cast<String *>(r_ret) = String(p_args == nullptr ? "ExtLang" : "args!");
}

void ext_profiling(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	ScriptLanguage::ProfilingInfo *arr = *reinterpret_cast<ScriptLanguage::ProfilingInfo *const *>(p_args[0]);
	const int64_t max = *reinterpret_cast<const int64_t *>(p_args[1]);
	for (int64_t i = 0; i < max; i++) {
		arr[i].call_count = 10 + i;
		arr[i].native_call_time = 99;
	}
	*reinterpret_cast<int64_t *>(r_ret) = max;
}

void ext_validate(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	const String &script = *reinterpret_cast<const String *>(p_args[0]);
	const bool want_errors = *reinterpret_cast<const uint8_t *>(p_args[3]) != 0;
	Dictionary d;
	d["valid"] = script == "ok";
	if (want_errors) {
		Array errors;
		errors.push_back(dict({ { "line", 1 }, { "column", 2 }, { "message", script } }));
		d["errors"] = errors;
	}
	*reinterpret_cast<Dictionary *>(r_ret) = d;
}

void ext_instance_create(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	// Hands back the address of the owner it was given, as a recognisable value.
	*reinterpret_cast<void **>(r_ret) = *reinterpret_cast<Object *const *>(p_args[0]);
}

VLExtensionClassCallVirtual ext_get_virtual(void *, VLExtensionConstStringNamePtr p_name, uint32_t) {
	const StringName &name = *reinterpret_cast<const StringName *>(p_name);
	ext_lookups.push_back(str(name));
	if (name == StringName("_get_name")) {
		return ext_get_name;
	}
	if (name == StringName("_profiling_get_accumulated_data")) {
		return ext_profiling;
	}
	if (name == StringName("_validate")) {
		return ext_validate;
	}
	if (name == StringName("_instance_create")) {
		return ext_instance_create;
	}
	return nullptr;
}

int count(const std::vector<std::string> &p_list, const char *p_value) {
	int n = 0;
	for (const std::string &s : p_list) {
		n += s == p_value ? 1 : 0;
	}
	return n;
}

} // namespace

TEST_F(ScriptLanguageExtensionTest, ExtensionImplementationsAnswerThroughRawStorage) {
	ObjectVLExtension lang_ext;
	lang_ext.class_name = "SLETExtLang";
	lang_ext.parent_class_name = "ScriptLanguageExtension";
	lang_ext.is_abstract = true;
	lang_ext.get_virtual = ext_get_virtual;
	lang_ext.create_vltype();
	ClassDB::register_extension_class(&lang_ext);
	ObjectVLExtension script_ext = lang_ext;
	script_ext.class_name = "SLETExtScript";
	script_ext.parent_class_name = "ScriptExtension";
	script_ext.vltype = nullptr;
	script_ext.create_vltype();
	ClassDB::register_extension_class(&script_ext);
	ext_lookups.clear();

	ScriptLanguageExtension *one = memnew(ScriptLanguageExtension);
	ScriptLanguageExtension *two = memnew(ScriptLanguageExtension);
	ClassDB::set_object_extension_instance(one, "SLETExtLang", nullptr);
	ClassDB::set_object_extension_instance(two, "SLETExtLang", nullptr);

	ErrorCapture errors;
	EXPECT_EQ(str(one->get_name()), "ExtLang");
	EXPECT_EQ(str(one->get_name()), "ExtLang");
	EXPECT_EQ(str(two->get_name()), "ExtLang");
	EXPECT_EQ(count(ext_lookups, "_get_name"), 2); // Once per instance.

	ScriptLanguage::ProfilingInfo infos[4];
	EXPECT_EQ(one->profiling_get_accumulated_data(infos, 3), 3);
	EXPECT_EQ(infos[2].call_count, 12u);
	EXPECT_EQ(infos[2].native_call_time, 99u);

	List<ScriptLanguage::ScriptError> errs;
	EXPECT_FALSE(one->validate("bad", "", nullptr, &errs));
	ASSERT_EQ(errs.size(), 1);
	EXPECT_EQ(str(errs.front()->get().message), "bad");
	EXPECT_TRUE(one->validate("ok"));

	// Optional and absent: looked up once, silent.
	EXPECT_TRUE(one->get_doc_comment_delimiters().is_empty());
	EXPECT_TRUE(one->get_doc_comment_delimiters().is_empty());
	EXPECT_EQ(count(ext_lookups, "_get_doc_comment_delimiters"), 1);
	EXPECT_TRUE(errors.empty());

	// A script instance answers before the extension.
	FakeInstance *over = memnew(FakeInstance);
	over->answer("_get_name", "FromScript");
	two->set_script_instance(over);
	EXPECT_EQ(str(two->get_name()), "FromScript");
	two->set_script_instance(nullptr);
	EXPECT_EQ(str(two->get_name()), "ExtLang");

	Ref<ScriptExtension> ext_script;
	ext_script.instantiate();
	ClassDB::set_object_extension_instance(ext_script.ptr(), "SLETExtScript", nullptr);
	Object *owner = memnew(Object);
	EXPECT_EQ(reinterpret_cast<void *>(ext_script->instance_create(owner)), reinterpret_cast<void *>(owner));
	memdelete(owner);

	ext_script = Ref<ScriptExtension>();
	memdelete(one);
	memdelete(two);
	ClassDB::unregister_extension_class("SLETExtScript");
	ClassDB::unregister_extension_class("SLETExtLang");
}

TEST_F(ScriptLanguageExtensionTest, CreatedObjectsAreCastToScripts) {
	Ref<ScriptExtension> made;
	made.instantiate();
	fake->answer("_create_script", made);
	EXPECT_EQ(lang->create_script(), made.ptr());
	Object *plain = memnew(Object);
	fake->answer("_create_script", plain);
	EXPECT_EQ(lang->create_script(), nullptr);
	memdelete(plain);

	Array docs;
	docs.push_back(dict({ { "name", "A" } }));
	docs.push_back(dict({ { "name", "B" } }));
	script_fake->answer("_get_documentation", docs);
	EXPECT_EQ(script->get_documentation().size(), 2);
}

TEST_F(ScriptLanguageExtensionTest, InstanceHasReceivesTheObject) {
	Object *candidate = memnew(Object);
	script_fake->handlers["_instance_has"] = [candidate](const Vector<Variant> &p_args) { return Variant(p_args[0].get_validated_object() == candidate); };
	const Object *as_const = candidate;
	EXPECT_TRUE(script->instance_has(as_const));
	EXPECT_FALSE(script->instance_has(lang));
	memdelete(candidate);
}
