#include "tests/modules/vlscript/vlscript_runtime_test_utils.h"

#include "modules/vlscript/vlscript_resource_format.h"
#include "modules/vlscript/vlscript_utility_callable.h"
#include "modules/vlscript/vlscript_utility_functions.h"

#include "core/io/resource_saver.h"
#include "core/object/class_db.h"

#include <cstdint>
#include <limits>

using io_test::u8;

namespace {

Variant call_utility(const char *p_name, const Vector<Variant> &p_args, Callable::CallError &r_error) {
	Vector<const Variant *> ptrs;
	for (int i = 0; i < p_args.size(); i++) {
		ptrs.push_back(&p_args[i]);
	}
	Variant ret;
	r_error = Callable::CallError();
	VLScriptUtilityFunctions::FunctionPtr f = VLScriptUtilityFunctions::get_function(p_name);
	EXPECT_NE(f, nullptr) << p_name;
	if (f) {
		f(&ret, (const Variant **)ptrs.ptr(), ptrs.size(), r_error);
	}
	return ret;
}

Variant call_utility(const char *p_name, const Vector<Variant> &p_args) {
	Callable::CallError ce;
	Variant ret = call_utility(p_name, p_args, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK) << p_name << ": " << u8(ret);
	return ret;
}

bool loader_recognizes(const char *p_extension) {
	List<String> extensions;
	ResourceLoader::get_recognized_extensions_for_type("VLScript", &extensions);
	return extensions.find(p_extension) != nullptr;
}

} // namespace

/* Module registration */

TEST(VLScriptModule, OnlyTheServersLevelRegisters) {
	const int languages = ScriptServer::get_language_count();
	initialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_CORE);
	initialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(ScriptServer::get_language_count(), languages);
	EXPECT_EQ(VLScriptLanguage::get_singleton(), nullptr);
	EXPECT_EQ(VLScriptCache::get_singleton(), nullptr);
	uninitialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	uninitialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_CORE);

	initialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
	EXPECT_EQ(ScriptServer::get_language_count(), languages + 1);
	ASSERT_NE(VLScriptLanguage::get_singleton(), nullptr);
	EXPECT_EQ(ScriptServer::get_language_for_extension("vl"), VLScriptLanguage::get_singleton());
	EXPECT_NE(VLScriptCache::get_singleton(), nullptr);
	EXPECT_TRUE(loader_recognizes("vl"));
	EXPECT_TRUE(loader_recognizes("vlc"));
	EXPECT_TRUE(VLScriptUtilityFunctions::function_exists("len"));

	uninitialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
	EXPECT_EQ(ScriptServer::get_language_count(), languages);
	EXPECT_EQ(VLScriptLanguage::get_singleton(), nullptr);
	EXPECT_EQ(VLScriptCache::get_singleton(), nullptr);
	EXPECT_FALSE(loader_recognizes("vl"));
	EXPECT_FALSE(VLScriptUtilityFunctions::function_exists("len"));
}

/* Language object */

TEST_F(VLRuntimeTest, LanguageNamesAndSettings) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	EXPECT_EQ(u8(lang->get_name()), "VLScript");
	EXPECT_EQ(u8(lang->get_type()), "VLScript");
	EXPECT_EQ(u8(lang->get_extension()), "vl");
	EXPECT_TRUE(lang->can_inherit_from_file());
	EXPECT_EQ(lang->get_max_call_stack(), 1024u);
	EXPECT_TRUE(lang->should_track_call_stack());
	EXPECT_TRUE(lang->handles_global_class_type("VLScript"));
	EXPECT_FALSE(lang->handles_global_class_type("Script"));
}

TEST_F(VLRuntimeTest, GlobalsFromTheEngine) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	const HashMap<StringName, int> &map = lang->get_global_map();
	ASSERT_TRUE(map.has("PI"));
	EXPECT_DOUBLE_EQ(double(lang->get_global_array()[map["PI"]]), 3.141592653589793);
	EXPECT_DOUBLE_EQ(double(lang->get_global_array()[map["TAU"]]), 6.283185307179586);
	EXPECT_TRUE(std::isinf(double(lang->get_global_array()[map["INF"]])));
	EXPECT_TRUE(std::isnan(double(lang->get_global_array()[map["NAN"]])));
	ASSERT_TRUE(map.has("RefCounted"));
	VLScriptNativeClass *nc = Object::cast_to<VLScriptNativeClass>(lang->get_global_array()[map["RefCounted"]]);
	ASSERT_NE(nc, nullptr);
	EXPECT_EQ(nc->get_name(), StringName("RefCounted"));
	EXPECT_EQ(lang->get_global_array_size(), map.size());
}

TEST_F(VLRuntimeTest, NamedGlobalsWinAndMissingOnesReport) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	lang->add_global_constant("Both", 1);
	lang->add_named_global_constant("Both", 2);
	EXPECT_EQ(int(lang->get_any_global_constant("Both")), 2);
	lang->remove_named_global_constant("Both");
	EXPECT_EQ(int(lang->get_any_global_constant("Both")), 1);

	EXPECT_EQ(lang->get_any_global_constant("NoSuchGlobal").get_type(), Variant::NIL);
	EXPECT_TRUE(saw_error("Could not find any global constant with name: NoSuchGlobal."));
	lang->remove_named_global_constant("NoSuchGlobal");
	EXPECT_TRUE(saw_error("!named_globals.has(p_name)"));
}

TEST_F(VLRuntimeTest, ReservedWords) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	Vector<String> words = lang->get_reserved_words();
	ASSERT_EQ(words.size(), 43);
	EXPECT_EQ(u8(words[0]), "break");
	EXPECT_EQ(u8(words[11]), "class");
	EXPECT_EQ(u8(words[42]), "void");
	for (const char *w : { "break", "continue", "elif", "else", "for", "if", "match", "pass", "return", "when", "while" }) {
		EXPECT_TRUE(lang->is_control_flow_keyword(w)) << w;
	}
	for (const char *w : { "func", "await", "and", "true", "PI", "assert" }) {
		EXPECT_FALSE(lang->is_control_flow_keyword(w)) << w;
	}
}

TEST_F(VLRuntimeTest, ScriptByQualifiedNameIsMadeOnceWhileAlive) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	Ref<VLScript> a = lang->get_script_by_fully_qualified_name("res://nowhere.vl::Inner");
	ASSERT_TRUE(a.is_valid());
	EXPECT_FALSE(a->is_valid());
	EXPECT_EQ(u8(a->get_fully_qualified_name()), "res://nowhere.vl::Inner");
	Ref<VLScript> b = lang->get_script_by_fully_qualified_name("res://nowhere.vl::Inner");
	EXPECT_EQ(a.ptr(), b.ptr());
}

TEST_F(VLRuntimeTest, FinishRunsOnce) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	Ref<VLScript> s;
	s.instantiate();
	lang->finish();
	lang->finish();
	EXPECT_TRUE(s.is_valid());
}

/* Call stack */

TEST_F(VLRuntimeTest, CallStackDepthLimit) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	const uint32_t limit = lang->get_max_call_stack();
	std::vector<VLScriptLanguage::CallLevel> levels(limit + 1);
	std::vector<int> lines(limit + 1);
	for (uint32_t i = 0; i < limit; i++) {
		lines[i] = int(i);
		ASSERT_TRUE(lang->enter_function(&levels[i], nullptr, nullptr, nullptr, nullptr, &lines[i])) << i;
	}
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), limit);
	// The next call is refused and leaves the stack as it was.
	EXPECT_FALSE(lang->enter_function(&levels[limit], nullptr, nullptr, nullptr, nullptr, &lines[limit]));
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), limit);
	EXPECT_EQ(u8(lang->get_stack_overflow_message()), "Stack overflow (stack size: 1024). Check for infinite recursion in your script.");

	Vector<ScriptLanguage::StackInfo> info = lang->debug_get_current_stack_info();
	ASSERT_EQ(info.size(), int(limit));
	EXPECT_EQ(info[0].line, int(limit - 1));
	EXPECT_EQ(info[limit - 1].line, 0);

	for (uint32_t i = 0; i < limit; i++) {
		lang->exit_function();
	}
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
	EXPECT_TRUE(lang->debug_get_current_stack_info().is_empty());

	// Popping an empty stack reports and keeps it empty.
	lang->exit_function();
	EXPECT_TRUE(saw_error("Stack underflow! (Engine Bug)"));
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
}

TEST_F(VLRuntimeTest, StackLevelsAreCountedFromTheInnermost) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	VLScriptLanguage::CallLevel levels[3];
	int lines[3] = { 10, 20, 30 };
	for (int i = 0; i < 3; i++) {
		ASSERT_TRUE(lang->enter_function(&levels[i], nullptr, nullptr, nullptr, nullptr, &lines[i]));
	}
	EXPECT_EQ(lang->debug_get_stack_level_count(), 3);
	EXPECT_EQ(lang->debug_get_stack_level_line(0), 30);
	EXPECT_EQ(lang->debug_get_stack_level_line(2), 10);
	EXPECT_EQ(lang->debug_get_stack_level_line(3), -1);
	EXPECT_TRUE(saw_error("p_level")) << u8(errors_seen);
	for (int i = 0; i < 3; i++) {
		lang->exit_function();
	}
}

/* Helpers of the interpreter */

TEST_F(VLRuntimeTest, ElementTypeNames) {
	EXPECT_EQ(u8(_get_element_type(Variant::INT, StringName(), Ref<Script>())), "int");
	EXPECT_EQ(u8(_get_element_type(Variant::OBJECT, "Node", Ref<Script>())), "Node");
	// An invalid script falls back to the native class.
	Ref<VLScript> s;
	s.instantiate();
	EXPECT_EQ(u8(_get_element_type(Variant::OBJECT, "Node", s)), "Node");
}

TEST_F(VLRuntimeTest, ProfileCountsAsNative) {
	Ref<RefCounted> rc;
	rc.instantiate();
	EXPECT_FALSE(_profile_count_as_native(nullptr, "reference"));
	EXPECT_TRUE(_profile_count_as_native(rc.ptr(), "reference"));
	EXPECT_FALSE(_profile_count_as_native(rc.ptr(), "call"));
	EXPECT_FALSE(_profile_count_as_native(rc.ptr(), "no_such_method"));
	Ref<VLScript> s;
	s.instantiate();
	EXPECT_FALSE(_profile_count_as_native(s.ptr(), "new"));
}

/* Script resource without compiled code */

TEST_F(VLRuntimeTest, NewScriptHasPseudoPathAndEmptyAnswers) {
	Ref<VLScript> s;
	s.instantiate();
	EXPECT_EQ(u8(s->get_script_path()), "vlscript://" + std::to_string(int64_t(uint64_t(s->get_instance_id()))) + ".vl");
	EXPECT_EQ(u8(String(s->debug_get_member_by_index(99))), "<error>");
	EXPECT_EQ(u8(String(s->debug_get_static_var_by_index(0))), "<error>");
	EXPECT_EQ(s->get_member_line("x"), -1);
	EXPECT_FALSE(s->has_method("f"));
	bool valid = true;
	EXPECT_EQ(s->get_script_method_argument_count("f", &valid), 0);
	EXPECT_FALSE(valid);
	EXPECT_FALSE(s->is_valid());
	EXPECT_FALSE(s->can_instantiate());
	EXPECT_EQ(s->instance_create(s.ptr()), nullptr);
	EXPECT_TRUE(saw_error("Script is invalid!"));

	// "new" on an invalid class is an invalid method call.
	Callable::CallError ce;
	Variant r = s->_new(nullptr, 0, ce);
	EXPECT_EQ(r.get_type(), Variant::NIL);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
}

TEST_F(VLRuntimeTest, SourcePseudoPropertyAndSourceText) {
	Ref<VLScript> s;
	s.instantiate();
	s->set_source_code("var a = 1\n");
	EXPECT_TRUE(s->has_source_code());
	Variant v;
	EXPECT_TRUE(s->get("script/source").get_type() == Variant::STRING);
	EXPECT_EQ(u8(s->get("script/source")), "var a = 1\n");
	List<PropertyInfo> props;
	s->get_property_list(&props);
	bool found = false;
	for (const PropertyInfo &p : props) {
		if (p.name == "script/source") {
			found = true;
			EXPECT_EQ(p.usage, uint32_t(PROPERTY_USAGE_NO_EDITOR | PROPERTY_USAGE_INTERNAL));
			EXPECT_EQ(p.usage, 10u);
		}
	}
	EXPECT_TRUE(found);
}

TEST(VLScriptPaths, Canonicalize) {
	EXPECT_EQ(u8(VLScript::canonicalize_path("res://a/b.vlc")), "res://a/b.vl");
	EXPECT_EQ(u8(VLScript::canonicalize_path("res://a/b.vl")), "res://a/b.vl");
	EXPECT_EQ(u8(VLScript::canonicalize_path("res://a/b.txt")), "res://a/b.txt");
	EXPECT_TRUE(VLScript::is_canonically_equal_paths("res://x.vlc", "res://x.vl"));
	EXPECT_FALSE(VLScript::is_canonically_equal_paths("res://x.vlc", "res://y.vl"));
	EXPECT_EQ(u8(VLScript::debug_get_script_name(Ref<Script>())), "<unknown script>");
}

TEST_F(VLRuntimeTest, LoadSourceCode) {
	Ref<VLScript> s;
	s.instantiate();
	s->set_source_code("old");

	Vector<uint8_t> bad;
	bad.push_back('a');
	bad.push_back(0xff);
	bad.push_back(0xfe);
	write_bytes("bad.vl", bad);
	EXPECT_EQ(s->load_source_code("res://bad.vl"), ERR_INVALID_DATA);
	EXPECT_EQ(u8(s->get_source_code()), "old");
	EXPECT_TRUE(saw_error("Script 'res://bad.vl' contains invalid unicode (UTF-8), so it was not loaded."));

	EXPECT_EQ(s->load_source_code("res://missing.vl"), ERR_FILE_NOT_FOUND);
	EXPECT_TRUE(saw_error("Attempt to open script 'res://missing.vl' resulted in error 'File not found'.")) << u8(errors_seen);

	String path = write_file("good.vl", "extends RefCounted\n");
	EXPECT_EQ(s->load_source_code(path), OK);
	EXPECT_EQ(u8(s->get_source_code()), "extends RefCounted\n");
	EXPECT_EQ(u8(s->get_script_path()), "res://good.vl");

	// Pseudo paths and empty paths read nothing.
	EXPECT_EQ(s->load_source_code("vlscript://12.vl"), OK);
	EXPECT_EQ(s->load_source_code(""), OK);
	EXPECT_EQ(u8(s->get_source_code()), "extends RefCounted\n");
}

TEST_F(VLRuntimeTest, DocumentationRecordsEndOnTheRootScript) {
	Ref<VLScript> root;
	root.instantiate();
	DocData::ClassDoc a;
	a.name = "A";
	a.brief_description = "first";
	root->_add_doc(a);
	a.brief_description = "second";
	root->_add_doc(a);
	ASSERT_EQ(root->get_documentation().size(), 1);
	EXPECT_EQ(u8(root->get_documentation()[0].brief_description), "second");
	EXPECT_EQ(root->get_doc_class_name(), StringName("A"));
	root->_clear_doc();
	EXPECT_TRUE(root->get_documentation().is_empty());
}

/* Native class wrapper */

TEST_F(VLRuntimeTest, NativeClassValue) {
	Ref<VLScriptNativeClass> nc = memnew(VLScriptNativeClass("RefCounted"));
	Variant made = nc->_new();
	ASSERT_EQ(made.get_type(), Variant::OBJECT);
	EXPECT_NE(Object::cast_to<RefCounted>(made), nullptr);

	Callable::CallError ce;
	Variant r = nc->callp("no_such_static", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
	EXPECT_EQ(r.get_type(), Variant::NIL);

	Ref<VLScriptNativeClass> abstract_class = memnew(VLScriptNativeClass("Script"));
	EXPECT_EQ(abstract_class->_new().get_type(), Variant::NIL);
	EXPECT_TRUE(saw_error("Class type: 'Script' is not instantiable."));
}

/* Utility functions */

TEST(VLScriptUtilityRegistry, ListAndDescriptions) {
	VLScriptUtilityFunctions::register_functions();
	List<StringName> names;
	VLScriptUtilityFunctions::get_function_list(&names);
	String joined;
	for (const StringName &n : names) {
		joined += String(n) + " ";
	}
	EXPECT_EQ(u8(joined), "convert type_exists char ord range load inst_to_dict dict_to_inst Color8 print_debug print_stack get_stack len is_instance_of ");
	EXPECT_TRUE(VLScriptUtilityFunctions::has_function_return_value("convert"));
	EXPECT_TRUE(VLScriptUtilityFunctions::has_function_return_value("len"));
	EXPECT_FALSE(VLScriptUtilityFunctions::has_function_return_value("print_debug"));
	EXPECT_FALSE(VLScriptUtilityFunctions::has_function_return_value("print_stack"));
	EXPECT_EQ(VLScriptUtilityFunctions::get_function_argument_count("range"), 0);
	EXPECT_EQ(VLScriptUtilityFunctions::get_function_argument_count("print_debug"), 0);
	EXPECT_EQ(VLScriptUtilityFunctions::get_function_argument_count("Color8"), 4);
	EXPECT_TRUE(VLScriptUtilityFunctions::is_function_vararg("range"));
	EXPECT_FALSE(VLScriptUtilityFunctions::is_function_vararg("len"));
	EXPECT_TRUE(VLScriptUtilityFunctions::is_function_constant("len"));
	EXPECT_FALSE(VLScriptUtilityFunctions::is_function_constant("load"));
	for (const StringName &n : names) {
		EXPECT_EQ(VLScriptUtilityFunctions::get_function_return_class(n), StringName()) << u8(n);
	}
	EXPECT_EQ(VLScriptUtilityFunctions::get_function_argument_type("ord", 0), Variant::STRING);
	EXPECT_EQ(VLScriptUtilityFunctions::get_function_info("Color8").default_arguments.size(), 1);
	EXPECT_FALSE(VLScriptUtilityFunctions::function_exists("nope"));
	EXPECT_EQ(VLScriptUtilityFunctions::get_function("nope"), nullptr);
	VLScriptUtilityFunctions::unregister_functions();
}

TEST_F(VLRuntimeTest, RangeValues) {
	struct Case {
		Vector<Variant> args;
		Vector<int64_t> expected;
	};
	const int64_t min = std::numeric_limits<int64_t>::min();
	const int64_t max = std::numeric_limits<int64_t>::max();
	const Case cases[] = {
		{ { 3 }, { 0, 1, 2 } },
		{ { 2, 5 }, { 2, 3, 4 } },
		{ { 5, 2, -1 }, { 5, 4, 3 } },
		{ { 0, 10, 3 }, { 0, 3, 6, 9 } },
		{ { 0, 10, -1 }, {} },
		{ { 5, 5 }, {} },
		{ { 0 }, {} },
		{ { min, max, int64_t(1) << 62 }, { min, min + (int64_t(1) << 62), 0, int64_t(1) << 62 } },
		{ { max, min, min }, { max, -1 } },
	};
	for (const Case &c : cases) {
		Array a = call_utility("range", c.args);
		ASSERT_EQ(a.size(), c.expected.size());
		for (int i = 0; i < a.size(); i++) {
			EXPECT_EQ(int64_t(a[i]), c.expected[i]);
		}
	}
}

TEST_F(VLRuntimeTest, UtilityFailures) {
	struct Case {
		const char *name;
		Vector<Variant> args;
		Callable::CallError::Error error;
		int argument;
		int expected;
		const char *text; // Result text, or null for nil.
	};
	const Case cases[] = {
		{ "range", {}, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 1, nullptr },
		{ "range", { 1, 2, 3, 4 }, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS, 0, 3, nullptr },
		{ "range", { 0, 5, 0 }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 2, Variant::INT, "Step argument is zero!" },
		{ "range", { -2000000000, 2000000000 }, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND, 0, 0, "Range too big." },
		{ "range", { "a" }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::INT, nullptr },
		{ "convert", { 1, 39 }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::INT, "Invalid type argument to convert(), use TYPE_* constants." },
		{ "convert", { 1, -1 }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::INT, "Invalid type argument to convert(), use TYPE_* constants." },
		{ "char", { -1 }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::INT, "Expected an integer between 0 and 2^32 - 1." },
		{ "char", { int64_t(1) << 32 }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::INT, "Expected an integer between 0 and 2^32 - 1." },
		{ "ord", { "" }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::STRING, "Expected a string of length 1 (a character)." },
		{ "ord", { "ab" }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::STRING, "Expected a string of length 1 (a character)." },
		{ "len", { 5 }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::NIL, "Value of type 'int' can't provide a length." },
		{ "len", { NodePath("a/b") }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::NIL, "Value of type 'NodePath' can't provide a length." },
		{ "len", {}, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 1, nullptr },
		{ "Color8", { 1, 2 }, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 3, nullptr },
		{ "is_instance_of", { 5, 39 }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::NIL, "Invalid type argument for is_instance_of(), use TYPE_* constants for built-in types." },
		{ "is_instance_of", { 5, "Node" }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::NIL, "Invalid type argument for is_instance_of(), should be a TYPE_* constant, a class or a script." },
		{ "inst_to_dict", { 5 }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::OBJECT, nullptr },
		{ "dict_to_inst", { Dictionary() }, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::DICTIONARY, "Invalid instance dictionary format (missing @path)." },
		{ "print_stack", { 1 }, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS, 0, 0, nullptr },
	};
	for (const Case &c : cases) {
		Callable::CallError ce;
		Variant r = call_utility(c.name, c.args, ce);
		EXPECT_EQ(ce.error, c.error) << c.name;
		if (c.error == Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) {
			EXPECT_EQ(ce.argument, c.argument) << c.name;
		}
		if (c.error != Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND) {
			EXPECT_EQ(ce.expected, c.expected) << c.name;
		}
		if (c.text) {
			EXPECT_EQ(u8(r), c.text) << c.name;
		} else {
			EXPECT_EQ(r.get_type(), Variant::NIL) << c.name;
		}
	}
}

TEST_F(VLRuntimeTest, UtilityValues) {
	EXPECT_EQ(u8(call_utility("char", { 65 })), "A");
	EXPECT_EQ(int(call_utility("ord", { "A" })), 65);
	EXPECT_EQ(int(call_utility("len", { String::utf8("h\xC3\xA9llo") })), 5);
	Array two;
	two.push_back(1);
	two.push_back(2);
	EXPECT_EQ(int(call_utility("len", { two })), 2);
	EXPECT_EQ(int(call_utility("len", { PackedByteArray({ 1, 2, 3 }) })), 3);
	EXPECT_EQ(Color(call_utility("Color8", { 255, 0, 0 })), Color(1, 0, 0, 1));
	EXPECT_GT(Color(call_utility("Color8", { 300, 0, 0 })).r, 1.0f);
	EXPECT_EQ(call_utility("convert", { "12", Variant::INT }).get_type(), Variant::INT);
	EXPECT_EQ(int(call_utility("convert", { "12", Variant::INT })), 12);
	EXPECT_TRUE(bool(call_utility("type_exists", { StringName("RefCounted") })));
	EXPECT_FALSE(bool(call_utility("type_exists", { StringName("NoSuchType") })));
	EXPECT_TRUE(bool(call_utility("is_instance_of", { 5, Variant::INT })));
	EXPECT_FALSE(bool(call_utility("is_instance_of", { 5.0, Variant::INT })));

	Ref<RefCounted> rc;
	rc.instantiate();
	Variant refcounted_class = VLScriptLanguage::get_singleton()->get_any_global_constant("RefCounted");
	Variant object_class = VLScriptLanguage::get_singleton()->get_any_global_constant("Object");
	Variant resource_class = VLScriptLanguage::get_singleton()->get_any_global_constant("Resource");
	EXPECT_TRUE(bool(call_utility("is_instance_of", { rc, refcounted_class })));
	EXPECT_TRUE(bool(call_utility("is_instance_of", { rc, object_class })));
	EXPECT_FALSE(bool(call_utility("is_instance_of", { rc, resource_class })));
	EXPECT_FALSE(bool(call_utility("is_instance_of", { Variant(), refcounted_class })));

	// Missing files load as nil without a call error.
	EXPECT_EQ(call_utility("load", { "res://missing.tres" }).get_type(), Variant::NIL);

	// A plain engine object has no script instance.
	Callable::CallError ce;
	Variant r = call_utility("inst_to_dict", { rc }, ce);
	EXPECT_EQ(u8(r), "Not a script with an instance.");
	EXPECT_EQ(call_utility("inst_to_dict", { Variant() }).get_type(), Variant::NIL);

	Array stack = call_utility("get_stack", {});
	EXPECT_TRUE(stack.is_empty());
	EXPECT_EQ(stack.get_typed_builtin(), Variant::DICTIONARY);
}

TEST_F(VLRuntimeTest, UtilityCallable) {
	Callable len_callable(memnew(VLScriptUtilityCallable("len")));
	EXPECT_EQ(u8(len_callable.operator String()), "@VLScript::len");
	EXPECT_EQ(int(len_callable.call("abc")), 3);
	Callable::CallError ce;
	Variant r;
	len_callable.callp(nullptr, 0, r, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(ce.expected, 1);

	Callable print_callable(memnew(VLScriptUtilityCallable("print")));
	EXPECT_EQ(u8(print_callable.operator String()), "@GlobalScope::print");

	Callable bad(memnew(VLScriptUtilityCallable("no_such_utility")));
	EXPECT_TRUE(saw_error("Unknown utility function \"no_such_utility\"."));
	EXPECT_EQ(u8(bad.operator String()), "<invalid scope>::no_such_utility");
	EXPECT_FALSE(bad.is_valid());
	// The engine's Callable refuses invalid callables itself; the custom callable's own answer:
	VLScriptUtilityCallable direct("no_such_utility");
	direct.call(nullptr, 0, r, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
	EXPECT_EQ(u8(r), "Trying to call invalid utility function \"no_such_utility\".");

	EXPECT_EQ(Callable(memnew(VLScriptUtilityCallable("Color8"))).get_argument_count(), 4);
	EXPECT_EQ(Callable(memnew(VLScriptUtilityCallable("range"))).get_argument_count(), 0);

	Callable again(memnew(VLScriptUtilityCallable("len")));
	EXPECT_TRUE(again == len_callable);
	EXPECT_EQ(again.hash(), len_callable.hash());
	EXPECT_FALSE(again == print_callable);
}

/* Script cache */

TEST_F(VLRuntimeTest, CacheParserEntries) {
	Error err = OK;
	Ref<VLScriptParserRef> missing = VLScriptCache::get_parser("res://missing.vl", VLScriptParserRef::PARSED, err);
	EXPECT_TRUE(missing.is_null());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	EXPECT_FALSE(VLScriptCache::has_parser("res://missing.vl"));

	String a = write_file("a.vl", "extends RefCounted\nvar x = 1\n");
	Ref<VLScriptParserRef> first = VLScriptCache::get_parser(a, VLScriptParserRef::EMPTY, err);
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(first->get_status(), VLScriptParserRef::EMPTY);
	Ref<VLScriptParserRef> second = VLScriptCache::get_parser(a, VLScriptParserRef::PARSED, err);
	EXPECT_EQ(err, OK);
	EXPECT_EQ(first.ptr(), second.ptr());
	EXPECT_EQ(first->get_status(), VLScriptParserRef::PARSED);
	EXPECT_TRUE(VLScriptCache::has_parser(a));

	// Dropping the references drops the entry.
	first.unref();
	second.unref();
	EXPECT_FALSE(VLScriptCache::has_parser(a));
}

TEST_F(VLRuntimeTest, CacheRemovesDependentParsers) {
	String a = write_file("a.vl", "var x = 1\n");
	String b = write_file("b.vl", "var y = 1\n");
	String c = write_file("c.vl", "var z = 1\n");
	Error err;
	Ref<VLScriptParserRef> pa = VLScriptCache::get_parser(a, VLScriptParserRef::PARSED, err);
	Ref<VLScriptParserRef> pb = VLScriptCache::get_parser(b, VLScriptParserRef::PARSED, err);
	Ref<VLScriptParserRef> pc = VLScriptCache::get_parser(c, VLScriptParserRef::PARSED, err);
	// B's parse asked for A's parser; C's asked for B's.
	VLScriptCache::get_parser(a, VLScriptParserRef::PARSED, err, b);
	VLScriptCache::get_parser(b, VLScriptParserRef::PARSED, err, c);
	VLScriptCache::remove_parser(a);
	EXPECT_FALSE(VLScriptCache::has_parser(a));
	EXPECT_FALSE(VLScriptCache::has_parser(b));
	EXPECT_FALSE(VLScriptCache::has_parser(c));
	// Abandoned references stay usable and are cleared with the script.
	EXPECT_EQ(pa->get_status(), VLScriptParserRef::PARSED);
	VLScriptCache::remove_script(a);
	EXPECT_EQ(pa->get_status(), VLScriptParserRef::EMPTY);
}

TEST_F(VLRuntimeTest, CacheReadsFiles) {
	Vector<uint8_t> bad;
	bad.push_back(0xC3);
	bad.push_back(0x28);
	write_bytes("bad.vl", bad);
	EXPECT_EQ(u8(VLScriptCache::get_source_code("res://bad.vl")), "");
	EXPECT_TRUE(saw_error("Script 'res://bad.vl' contains invalid unicode (UTF-8), so it was not loaded. Please ensure that scripts are saved in valid UTF-8 unicode."));
	EXPECT_TRUE(VLScriptCache::get_binary_tokens("res://none.vlc").is_empty());
	EXPECT_TRUE(saw_error("Failed to open binary VLScript file 'res://none.vlc'."));
	String ok = write_file("ok.vl", "pass\n");
	EXPECT_EQ(u8(VLScriptCache::get_source_code(ok)), "pass\n");
}

TEST_F(VLRuntimeTest, CacheIgnoresMovesAndRemovalsAfterClear) {
	Ref<VLScript> s;
	s.instantiate();
	s->set_path_cache("res://s.vl");
	{
		// The lock may be taken again by the thread that holds it.
		VLScriptCacheLock outer;
		VLScriptCacheLock inner;
		EXPECT_TRUE(VLScriptCacheLock::is_held());
	}
	EXPECT_FALSE(VLScriptCacheLock::is_held());
	VLScriptCache::clear();
	VLScriptCache::move_script("res://s.vl", "res://t.vl");
	VLScriptCache::remove_script("res://s.vl");
	EXPECT_TRUE(VLScriptCache::get_cached_script("res://t.vl").is_null());
}

TEST_F(VLRuntimeTest, StaticScriptsMustBeCompiled) {
	VLScriptCache::add_static_script(Ref<VLScript>());
	EXPECT_TRUE(saw_error("Trying to cache empty script as static."));
	Ref<VLScript> s;
	s.instantiate();
	VLScriptCache::add_static_script(s);
	EXPECT_TRUE(saw_error("Trying to cache non-compiled script as static."));
}

/* Loader and saver */

TEST_F(VLRuntimeTest, LoaderRecognition) {
	ResourceFormatLoaderVLScript loader;
	EXPECT_EQ(u8(loader.get_resource_type("res://a.VL")), "VLScript");
	EXPECT_EQ(u8(loader.get_resource_type("res://a.vlc")), "VLScript");
	EXPECT_EQ(u8(loader.get_resource_type("res://a.txt")), "");
	EXPECT_TRUE(loader.handles_type("Script"));
	EXPECT_TRUE(loader.handles_type("VLScript"));
	EXPECT_FALSE(loader.handles_type("Resource"));

	String empty = write_file("empty.vl", "");
	List<String> deps;
	loader.get_dependencies(empty, &deps);
	EXPECT_TRUE(deps.is_empty());
	String preloading = write_file("pre.vl", "const A = preload(\"res://empty.vl\")\n");
	loader.get_dependencies(preloading, &deps);
	ASSERT_EQ(deps.size(), 1);
	EXPECT_EQ(u8(deps.front()->get()), "res://empty.vl");
}

TEST_F(VLRuntimeTest, SaverWritesSourceOfScriptsOnly) {
	ResourceFormatSaverVLScript saver;
	Ref<Resource> other;
	other.instantiate();
	EXPECT_EQ(saver.save(other, dir.path_join("x.vl")), ERR_INVALID_PARAMETER);
	EXPECT_FALSE(FileAccess::exists(dir.path_join("x.vl")));
	EXPECT_FALSE(saver.recognize(other));
	List<String> exts;
	saver.get_recognized_extensions(other, &exts);
	EXPECT_TRUE(exts.is_empty());

	Ref<VLScript> s;
	s.instantiate();
	s->set_source_code("var a = 2\n");
	EXPECT_TRUE(saver.recognize(s));
	saver.get_recognized_extensions(s, &exts);
	ASSERT_EQ(exts.size(), 1);
	EXPECT_EQ(u8(exts.front()->get()), "vl");
	EXPECT_EQ(saver.save(s, dir.path_join("s.vl")), OK);
	EXPECT_EQ(u8(FileAccess::get_file_as_string(dir.path_join("s.vl"))), "var a = 2\n");
}

/* Global class scan */

TEST_F(VLRuntimeTest, GlobalClassScan) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	write_file("plain.vl", "class_name Plain\n");
	write_file("node_base.vl", "class_name Middle\nextends Node\n");
	write_file("by_path.vl", "@tool\n@abstract\nclass_name ByPath\nextends \"res://node_base.vl\"\n");
	write_file("cycle_a.vl", "extends \"res://cycle_b.vl\"\n");
	write_file("cycle_b.vl", "extends \"res://cycle_a.vl\"\n");
	write_file("outer.vl", "class Inner extends Resource:\n\tpass\n");
	write_file("inner_base.vl", "extends \"res://outer.vl\".Inner\n");
	write_file("dotted.vl", "extends Plain.Inner\n");
	write_file("broken_body.vl", "class_name Broken\nfunc f(:\n");

	struct Case {
		const char *path;
		const char *name;
		const char *base; // null when no base is written.
	};
	const Case cases[] = {
		{ "res://plain.vl", "Plain", "RefCounted" },
		{ "res://node_base.vl", "Middle", "Node" },
		{ "res://by_path.vl", "ByPath", "Node" },
		{ "res://cycle_a.vl", "", nullptr },
		{ "res://inner_base.vl", "", "Resource" },
		{ "res://dotted.vl", "", nullptr },
		{ "res://broken_body.vl", "Broken", "RefCounted" },
		{ "res://absent.vl", "", nullptr },
	};
	for (const Case &c : cases) {
		String base = "<unset>";
		String name = lang->get_global_class_name(c.path, &base);
		EXPECT_EQ(u8(name), c.name) << c.path;
		EXPECT_EQ(u8(base), c.base ? c.base : "<unset>") << c.path;
	}

	bool is_tool = false;
	bool is_abstract = false;
	lang->get_global_class_name("res://by_path.vl", nullptr, nullptr, &is_abstract, &is_tool);
	EXPECT_TRUE(is_tool);
	EXPECT_TRUE(is_abstract);
}

TEST_F(VLRuntimeTest, SingletonNamedLikeAClassIsTheGlobal) {
	Engine *engine = Engine::get_singleton();
	Ref<RefCounted> object;
	object.instantiate();
	const bool added = !engine->has_singleton("RefCounted");
	if (!added) {
		GTEST_SKIP();
	}
	engine->add_singleton(Engine::Singleton("RefCounted", object.ptr()));
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	lang->init();
	Variant global = lang->get_global_array()[lang->get_global_map()["RefCounted"]];
	EXPECT_EQ(Object::cast_to<Object>(global), object.ptr());
	engine->remove_singleton("RefCounted");
}
