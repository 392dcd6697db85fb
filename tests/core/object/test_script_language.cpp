#include "core/object/script_language.h"

#include "core/config/project_settings.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/logger.h"
#include "core/object/script_backtrace.h"
#include "core/os/os.h"
#include "tests/core/error_capture.h"
#include "tests/core/report_probe.h"
#include "tests/core/object/fake_script_instance.h"
#include "tests/core/object/object_test_common.h"
#include "tests/core/object/script_test_common.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

class ScriptServerTest : public ::testing::Test {
protected:
	std::vector<std::unique_ptr<MockScriptLanguage>> owned;
	std::vector<std::string> events;

	void SetUp() override {
		ensure_object_test_env();
		ClassDB::register_class<ScriptBacktrace>();
		ScriptServer::global_classes_clear();
	}
	void TearDown() override {
		if (ScriptServer::are_languages_initialized()) {
			ScriptServer::finish_languages();
		}
		for (std::unique_ptr<MockScriptLanguage> &l : owned) {
			ScriptServer::unregister_language(l.get());
		}
		ScriptServer::global_classes_clear();
	}

	MockScriptLanguage *make(const String &p_name, const String &p_type, const String &p_ext) {
		owned.push_back(std::make_unique<MockScriptLanguage>());
		MockScriptLanguage *l = owned.back().get();
		l->name = p_name;
		l->type = p_type;
		l->extension = p_ext;
		l->events = &events;
		return l;
	}
};

std::vector<std::string> names(const List<StringName> &p_list) {
	std::vector<std::string> out;
	for (const StringName &n : p_list) {
		out.push_back(str(n));
	}
	return out;
}

} // namespace

TEST_F(ScriptServerTest, SixteenLanguagesAtMost) {
	for (int i = 0; i < 16; i++) {
		EXPECT_EQ(ScriptServer::register_language(make("L" + itos(i), "T" + itos(i), "e" + itos(i))), OK);
	}
	EXPECT_EQ(ScriptServer::get_language_count(), 16);
	ErrorCapture errors;
	EXPECT_EQ(ScriptServer::register_language(make("L16", "T16", "e16")), ERR_UNAVAILABLE);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Script languages limit has been reach, cannot register more.");
	EXPECT_EQ(errors.last().error, "Condition \"_language_count >= MAX_LANGUAGES\" is true. Returning: ERR_UNAVAILABLE");
}

TEST_F(ScriptServerTest, DuplicatesAreRefusedInExtensionNameTypeOrder) {
	ASSERT_EQ(ScriptServer::register_language(make("A", "AType", "a")), OK);
	ErrorCapture errors;
	EXPECT_EQ(ScriptServer::register_language(make("B", "AType", "a")), ERR_ALREADY_EXISTS);
	EXPECT_EQ(errors.last().message, "A script language with extension 'a' is already registered.");
	EXPECT_EQ(ScriptServer::register_language(make("A", "BType", "b")), ERR_ALREADY_EXISTS);
	EXPECT_EQ(errors.last().message, "A script language with name 'A' is already registered.");
	EXPECT_EQ(ScriptServer::register_language(make("C", "AType", "c")), ERR_ALREADY_EXISTS);
	EXPECT_EQ(errors.last().message, "A script language with type 'AType' is already registered.");
	EXPECT_EQ(ScriptServer::register_language(nullptr), ERR_INVALID_PARAMETER);
	EXPECT_EQ(errors.last().error, "Parameter \"p_language\" is null.");
	EXPECT_EQ(ScriptServer::get_language_count(), 1);
}

// Refusals are reported after the registry's lock is let go: the report path
// reads the languages while the error handlers hold the global lock.
TEST_F(ScriptServerTest, RefusalsAreReportedOutsideTheLock) {
	ASSERT_EQ(ScriptServer::register_language(make("A", "AType", "a")), OK);
	ReportProbe probe([]() { ScriptServer::are_languages_initialized(); });
	QuietErrors quiet;
	const std::function<void()> refusals[] = {
		[&]() { ScriptServer::register_language(make("B", "BType", "a")); },
		[&]() { ScriptServer::register_language(make("A", "BType", "b")); },
		[&]() { ScriptServer::register_language(make("C", "AType", "c")); },
		[]() { ScriptServer::get_language(5); },
	};
	for (const std::function<void()> &refuse : refusals) {
		refuse();
	}
	EXPECT_EQ(probe.reports, 4);
	EXPECT_EQ(probe.blocked, 0);
}

TEST_F(ScriptServerTest, UnregisterMovesLastIntoFreedSlot) {
	MockScriptLanguage *a = make("A", "AT", "a");
	MockScriptLanguage *b = make("B", "BT", "b");
	MockScriptLanguage *c = make("C", "CT", "c");
	ScriptServer::register_language(a);
	ScriptServer::register_language(b);
	ScriptServer::register_language(c);
	EXPECT_EQ(ScriptServer::unregister_language(a), OK);
	EXPECT_EQ(ScriptServer::get_language_count(), 2);
	EXPECT_EQ(ScriptServer::get_language(0), c);
	EXPECT_EQ(ScriptServer::get_language(1), b);
	EXPECT_EQ(ScriptServer::unregister_language(a), ERR_DOES_NOT_EXIST);
	EXPECT_EQ(ScriptServer::get_language_for_extension("b"), b);
	EXPECT_EQ(ScriptServer::get_language_for_extension("a"), nullptr);

	ErrorCapture errors;
	EXPECT_EQ(ScriptServer::get_language(2), nullptr);
	EXPECT_EQ(errors.last().error, "Index p_idx = 2 is out of bounds (_language_count = 2).");
}

TEST_F(ScriptServerTest, ThreadEnterWaitsForInitLanguages) {
	MockScriptLanguage *a = make("A", "AT", "a");
	MockScriptLanguage *b = make("B", "BT", "b");
	ScriptServer::register_language(a);
	ScriptServer::register_language(b);

	std::thread([&]() {
		ScriptServer::thread_enter();
		EXPECT_FALSE(ScriptServer::thread_is_entered());
	}).join();
	EXPECT_TRUE(events.empty());

	ScriptServer::init_languages();
	EXPECT_TRUE(ScriptServer::are_languages_initialized());
	EXPECT_EQ(events, std::vector<std::string>({ "A init", "B init" }));
	events.clear();

	std::thread([&]() {
		ScriptServer::thread_enter();
		ScriptServer::thread_enter();
		EXPECT_TRUE(ScriptServer::thread_is_entered());
		ScriptServer::thread_exit();
		EXPECT_FALSE(ScriptServer::thread_is_entered());
	}).join();
	EXPECT_EQ(events, std::vector<std::string>({ "A thread_enter", "B thread_enter", "A thread_exit", "B thread_exit" }));
	events.clear();

	ScriptServer::finish_languages();
	EXPECT_FALSE(ScriptServer::are_languages_initialized());
	EXPECT_EQ(events, std::vector<std::string>({ "A finish", "B finish" }));
}

TEST_F(ScriptServerTest, BacktracesOnlyWhileLanguagesAreReady) {
	MockScriptLanguage *a = make("VLScript", "AT", "a");
	ScriptLanguage::StackInfo frame;
	frame.file = "res://main.vl";
	frame.func = "ready";
	frame.line = 12;
	a->stack.push_back(frame);
	ScriptServer::register_language(a);
	EXPECT_TRUE(ScriptServer::capture_script_backtraces().is_empty());
	ScriptServer::init_languages();
	Vector<Ref<ScriptBacktrace>> bts = ScriptServer::capture_script_backtraces(true);
	ASSERT_EQ(bts.size(), 1);
	EXPECT_EQ(str(bts[0]->get_language_name()), "VLScript");
	EXPECT_EQ(bts[0]->get_frame_count(), 1);
	EXPECT_EQ(bts[0]->get_global_variable_count(), 1);
	ScriptServer::finish_languages();
	EXPECT_TRUE(ScriptServer::capture_script_backtraces().is_empty());
}

TEST_F(ScriptServerTest, GlobalClassInheritanceQueries) {
	ScriptServer::add_global_class("A", "Node", "L", "res://a.x", false, false);
	ScriptServer::add_global_class("B", "A", "L", "res://b.x", false, false);
	ScriptServer::add_global_class("C", "A", "L", "res://c.x", true, false);
	ScriptServer::add_global_class("D", "B", "L", "res://d.x", false, true);

	List<StringName> direct;
	ScriptServer::get_inheriters_list("A", &direct);
	EXPECT_EQ(names(direct), std::vector<std::string>({ "B", "C" }));
	List<StringName> indirect;
	ScriptServer::get_indirect_inheriters_list("A", &indirect);
	EXPECT_EQ(names(indirect), std::vector<std::string>({ "B", "D", "C" }));
	EXPECT_EQ(str(ScriptServer::get_global_class_native_base("D")), "Node");
	EXPECT_TRUE(ScriptServer::is_global_class_abstract("C"));
	EXPECT_TRUE(ScriptServer::is_global_class_tool("D"));
	EXPECT_EQ(str(ScriptServer::get_global_class_path("B")), "res://b.x");

	// Cache rebuilt after a change.
	ScriptServer::add_global_class("C", "B", "L", "res://c.x", true, false);
	List<StringName> after;
	ScriptServer::get_inheriters_list("B", &after);
	EXPECT_EQ(names(after), std::vector<std::string>({ "C", "D" }));

	ScriptServer::remove_global_class_by_path("res://c.x");
	EXPECT_FALSE(ScriptServer::is_global_class("C"));

	ErrorCapture errors;
	EXPECT_EQ(ScriptServer::get_global_class_base("Nope"), StringName());
	EXPECT_EQ(errors.last().error, "Condition \"!global_classes.has(p_class)\" is true. Returning: StringName()");
}

TEST_F(ScriptServerTest, CyclicGlobalClassesAreRefusedOrSurvived) {
	ErrorCapture errors;
	ScriptServer::add_global_class("A", "A", "L", "res://a.x", false, false);
	EXPECT_FALSE(ScriptServer::is_global_class("A"));
	EXPECT_EQ(errors.last().message, "Cyclic inheritance in script class.");

	ScriptServer::add_global_class("A", "B", "L", "res://a.x", false, false);
	ScriptServer::add_global_class("B", "A", "L", "res://b.x", false, false); // A extends B already.
	EXPECT_FALSE(ScriptServer::is_global_class("B"));

	// An update can still close a longer cycle; the walks must end.
	ScriptServer::add_global_class("B", "C", "L", "res://b.x", false, false);
	ScriptServer::add_global_class("C", "Node", "L", "res://c.x", false, false);
	ScriptServer::add_global_class("C", "A", "L", "res://c.x", false, false);
	errors.clear();
	EXPECT_EQ(ScriptServer::get_global_class_native_base("A"), StringName());
	EXPECT_EQ(errors.count(), 1u);
	List<StringName> indirect;
	ScriptServer::get_indirect_inheriters_list("A", &indirect);
	EXPECT_EQ(indirect.size(), 2);
}

namespace {

// A project in a scratch folder whose settings store holds the class list.
struct ScratchProject {
	String dir;
	ProjectSettings *ps = nullptr;

	ScratchProject() {
		dir = String("/tmp/vorel_script_server_") + itos(getpid());
		DirAccess::make_dir_recursive_absolute(dir.path_join(".vorel"));
		Ref<FileAccess> f = FileAccess::open(dir.path_join("project.quib"), FileAccess::WRITE);
		f->store_string("config_version=5\n");
		f.unref();
		ps = memnew(ProjectSettings);
		ps->setup(dir, String());
	}
	~ScratchProject() {
		memdelete(ps);
		const std::string cmd = std::string("rm -rf '") + dir.utf8().get_data() + "'";
		(void)system(cmd.c_str());
	}
};

Dictionary class_entry(const char *p_class, const char *p_base, bool p_with_tool = true) {
	Dictionary d;
	d["class"] = StringName(p_class);
	d["language"] = StringName("L");
	d["path"] = String("res://") + p_class + ".x";
	d["base"] = StringName(p_base);
	d["is_abstract"] = false;
	if (p_with_tool) {
		d["is_tool"] = false;
	}
	return d;
}

} // namespace

TEST_F(ScriptServerTest, StoredListIsReadAtStartAndSavedWithIcons) {
	ScratchProject project;
	ProjectSettings *ps = project.ps;
	Array legacy_list;
	legacy_list.push_back(class_entry("Old", "Node"));
	ps->set_setting("_global_script_classes", legacy_list);
	Array stored_list;
	Dictionary with_icon = class_entry("Ship", "Node");
	with_icon["icon"] = String("res://ship.svg");
	stored_list.push_back(with_icon);
	stored_list.push_back(class_entry("Broken", "Node", false)); // Lacks "is_tool".
	ps->store_global_class_list(stored_list);

	ScriptServer::init_languages();
	EXPECT_FALSE(ps->has_setting("_global_script_classes"));
	EXPECT_TRUE(ScriptServer::is_global_class("Old"));
	EXPECT_TRUE(ScriptServer::is_global_class("Ship"));
	EXPECT_FALSE(ScriptServer::is_global_class("Broken"));

	ScriptServer::save_global_classes();
	stored_list = ps->get_global_class_list();
	ASSERT_EQ(stored_list.size(), 2);
	for (int i = 0; i < stored_list.size(); i++) {
		Dictionary d = stored_list[i];
		Array keys = d.keys();
		ASSERT_EQ(keys.size(), 7);
		const char *expected_keys[] = { "class", "language", "path", "base", "icon", "is_abstract", "is_tool" };
		for (int k = 0; k < 7; k++) {
			EXPECT_EQ(str(keys[k]), expected_keys[k]);
		}
		if (str(d["class"]) == "Ship") {
			EXPECT_EQ(str(d["icon"]), "res://ship.svg");
		} else {
			EXPECT_EQ(str(d["icon"]), "");
		}
	}

	ScriptServer::finish_languages();
	EXPECT_FALSE(ScriptServer::is_global_class("Ship"));
	ScriptServer::save_global_classes();
	EXPECT_EQ(ps->get_global_class_list().size(), 0);
}

TEST(ScriptLanguageTest, CoreTypeWords) {
	ensure_object_test_env();
	MockScriptLanguage lang;
	List<String> words;
	lang.get_core_type_words(&words);
	ASSERT_EQ(words.size(), 34);
	EXPECT_EQ(str(words.front()->get()), "String");
	EXPECT_EQ(str(words.back()->get()), "PackedVector4Array");
}

TEST(ScriptLanguageTest, CompletionCharacteristics) {
	ensure_object_test_env();
	ScriptLanguage::CodeCompletionOption a("GetNode", ScriptLanguage::CODE_COMPLETION_KIND_FUNCTION);
	a.matches.push_back(Pair<int, int>(0, 4));
	TypedArray<int> ka = a.get_option_characteristics("getn");
	ASSERT_EQ(ka.size(), 5);
	const int expected_a[] = { 1, 0, 2, ScriptLanguage::LOCATION_OTHER, 0 };
	for (int i = 0; i < 5; i++) {
		EXPECT_EQ(int(ka[i]), expected_a[i]) << i;
	}

	ScriptLanguage::CodeCompletionOption b("my_getn", ScriptLanguage::CODE_COMPLETION_KIND_FUNCTION, ScriptLanguage::LOCATION_LOCAL);
	b.matches.push_back(Pair<int, int>(3, 4));
	TypedArray<int> kb = b.get_option_characteristics("getn");
	const int expected_b[] = { 1, 1, 0, ScriptLanguage::LOCATION_LOCAL, 3 };
	ASSERT_EQ(kb.size(), 5);
	for (int i = 0; i < 5; i++) {
		EXPECT_EQ(int(kb[i]), expected_b[i]) << i;
	}

	ScriptLanguage::CodeCompletionOption c("x", ScriptLanguage::CODE_COMPLETION_KIND_CLASS);
	TypedArray<int> kc = c.get_option_characteristics("");
	ASSERT_EQ(kc.size(), 1);
	EXPECT_EQ(int(kc[0]), (int)ScriptLanguage::LOCATION_OTHER);

	// Clean: the cache stays; cleared: empty until marked dirty again.
	c.clear_characteristics();
	EXPECT_EQ(c.get_option_characteristics("").size(), 0);
	c.characteristics_stale = true;
	ErrorCapture errors;
	c.get_option_cached_characteristics();
	EXPECT_EQ(errors.last().error, "Characteristics are not up to date.");
}

TEST(ScriptLanguageTest, ScriptMethodArgumentCount) {
	ensure_object_test_env();
	Ref<MockScript> script;
	script.instantiate();
	script->methods.insert("two", 2);
	bool valid = true;
	EXPECT_EQ(script->get_script_method_argument_count("missing", &valid), 0);
	EXPECT_FALSE(valid);
	EXPECT_EQ(script->get_script_method_argument_count("two", &valid), 2);
	EXPECT_TRUE(valid);
}

// Placeholder instances.

namespace {

class PlaceholderTest : public ::testing::Test {
protected:
	MockScriptLanguage language;
	Ref<MockScript> script;
	Ref<MockScript> base;

	void SetUp() override {
		ensure_object_test_env();
		script.instantiate();
		base.instantiate();
		script->base = base;
		script->language = &language;
		script->defaults.insert("speed", 10);
		script->constants.insert("LIMIT", 3.5);
		script->methods.insert("run", 0);
		base->methods.insert("base_only", 1);
	}
};

} // namespace

TEST_F(PlaceholderTest, StoresOnlyValuesThatDifferFromDefaults) {
	PlaceHolderScriptInstance ph(&language, script, nullptr);
	Variant out;
	EXPECT_TRUE(ph.set("speed", 10));
	EXPECT_FALSE(ph.get_property_type("speed") != Variant::NIL); // Not stored.
	EXPECT_TRUE(ph.set("speed", 12));
	ASSERT_TRUE(ph.get("speed", out));
	EXPECT_EQ(int(out), 12);
	EXPECT_TRUE(ph.set("speed", 10)); // Back to the default: the entry goes.
	bool valid = true;
	ph.get_property_type("speed", &valid);
	EXPECT_FALSE(valid);
	ASSERT_TRUE(ph.get("speed", out));
	EXPECT_EQ(int(out), 10);

	EXPECT_FALSE(ph.set("undeclared", 1));
	EXPECT_FALSE(ph.get("undeclared", out));
}

TEST_F(PlaceholderTest, ConstantsMethodsAndCalls) {
	PlaceHolderScriptInstance ph(&language, script, nullptr);
	HashMap<StringName, Variant> values;
	List<PropertyInfo> props;
	ph.update(props, values); // Refreshes the constants.
	Variant out;
	ASSERT_TRUE(ph.get("LIMIT", out));
	EXPECT_EQ(double(out), 3.5);
	EXPECT_EQ(ph.get_property_type("LIMIT"), Variant::FLOAT);

	EXPECT_TRUE(ph.has_method("run"));
	EXPECT_TRUE(ph.has_method("base_only"));
	EXPECT_FALSE(ph.has_method("nothing"));
	EXPECT_TRUE(ph.is_placeholder());

	Callable::CallError ce;
	Variant r = ph.callp("run", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
	EXPECT_EQ(str(r), "Attempt to call a method on a placeholder instance. Probably a bug, please report.");
}

TEST_F(PlaceholderTest, UpdateDropsRemovedAndRetypedValues) {
	PlaceHolderScriptInstance ph(&language, script, nullptr);
	script->defaults.insert("name", String("a"));
	ph.set("speed", 12);
	ph.set("name", String("b"));

	List<PropertyInfo> props;
	props.push_back(PropertyInfo(Variant::NIL, "Group", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_GROUP));
	props.push_back(PropertyInfo(Variant::FLOAT, "speed"));
	HashMap<StringName, Variant> current;
	current.insert("speed", 12.5);
	ph.update(props, current);

	Variant out;
	ASSERT_TRUE(ph.get("speed", out));
	EXPECT_EQ(out.get_type(), Variant::FLOAT);
	EXPECT_EQ(double(out), 12.5);
	bool valid = true;
	ph.get_property_type("name", &valid);
	EXPECT_FALSE(valid); // No longer declared.
	List<PropertyInfo> listed;
	ph.get_property_list(&listed);
	EXPECT_EQ(listed.size(), 2);
}

TEST_F(PlaceholderTest, FallbackModeStoresEverything) {
	script->fallback = true;
	PlaceHolderScriptInstance ph(&language, script, nullptr);
	EXPECT_FALSE(ph.set("speed", 12));
	EXPECT_FALSE(ph.has_method("run"));

	bool valid = true;
	ph.property_set_fallback("extra", 5, &valid);
	EXPECT_FALSE(valid);
	List<PropertyInfo> listed;
	ph.get_property_list(&listed);
	ASSERT_EQ(listed.size(), 1);
	EXPECT_EQ(str(listed.front()->get().name), "extra");
	EXPECT_EQ(listed.front()->get().type, Variant::INT);
	EXPECT_EQ(listed.front()->get().usage, 4098u);
	EXPECT_EQ(listed.front()->get().hint, PROPERTY_HINT_NONE);

	Variant v = ph.property_get_fallback("extra", &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(int(v), 5);
	ph.property_get_fallback("missing", &valid);
	EXPECT_FALSE(valid);
}

TEST_F(PlaceholderTest, ScriptIsToldWhenPlaceholderGoes) {
	{
		PlaceHolderScriptInstance ph(&language, script, nullptr);
	}
	EXPECT_EQ(script->placeholders_erased, 1);
}

// Records.

TEST(ScriptLanguageTest, RecordDefaults) {
	ensure_object_test_env();
	ScriptLanguage::CodeCompletionOption option;
	EXPECT_EQ(option.kind, ScriptLanguage::CODE_COMPLETION_KIND_PLAIN_TEXT);
	EXPECT_EQ(option.font_color, Color(0, 0, 0, 1));
	EXPECT_TRUE(option.icon.is_null());
	EXPECT_EQ(option.default_value.get_type(), Variant::NIL);
	EXPECT_TRUE(option.characteristics_stale);
	EXPECT_EQ(option.location, (int)ScriptLanguage::LOCATION_OTHER);
	EXPECT_TRUE(option.characteristics.is_empty());

	ScriptLanguage::CodeCompletionOption named("text", ScriptLanguage::CODE_COMPLETION_KIND_MEMBER, ScriptLanguage::LOCATION_LOCAL, "member_color");
	EXPECT_EQ(str(named.display), "text");
	EXPECT_EQ(str(named.insert_text), "text");
	EXPECT_EQ(named.location, (int)ScriptLanguage::LOCATION_LOCAL);
	EXPECT_EQ(str(named.theme_color), "member_color");

	ScriptLanguage::LookupResult lookup;
	EXPECT_EQ(lookup.location, -1);
	EXPECT_TRUE(lookup.script.is_null());
	EXPECT_FALSE(lookup.is_deprecated || lookup.is_experimental || lookup.is_bitfield);

	ScriptLanguage::ScriptError error;
	EXPECT_EQ(error.line, -1);
	EXPECT_EQ(error.column, -1);
	ScriptLanguage::Warning warning;
	EXPECT_EQ(warning.start_line, -1);
	EXPECT_EQ(warning.end_line, -1);

	EXPECT_EQ(sizeof(ScriptLanguage::ProfilingInfo), 40u);
}

TEST(ScriptLanguageTest, TemplateHashIsOriginInheritAndName) {
	ensure_object_test_env();
	ScriptLanguage::ScriptTemplate t;
	EXPECT_EQ(str(t.get_hash()), "0Object");
	t.inherit = "Node";
	t.name = "my_template";
	EXPECT_EQ(str(t.get_hash()), "0Nodemy_template");
	t.origin = ScriptLanguage::TEMPLATE_PROJECT;
	EXPECT_EQ(str(t.get_hash()), "2Nodemy_template");
}

TEST(ScriptLanguageTest, DefaultsOfSimpleOperations) {
	ensure_object_test_env();
	MockScriptLanguage lang;
	EXPECT_EQ(str(lang.validate_path("res://x")), "");
	EXPECT_TRUE(lang.can_make_function());
	EXPECT_EQ(lang.open_in_external_editor(Ref<Script>(), 0, 0), ERR_UNAVAILABLE);
	EXPECT_FALSE(lang.overrides_external_editor());
	EXPECT_EQ(lang.preferred_file_name_casing(), ScriptLanguage::SCRIPT_NAME_CASING_SNAKE_CASE);

	Ref<MockScript> script;
	script.instantiate();
	EXPECT_EQ(str(script->get_save_class()), "Script");
	EXPECT_TRUE(script->is_class("Script"));
	Object *as_object = script.ptr();
	EXPECT_NE(Object::cast_to<Script>(as_object), nullptr);
}

namespace {

using ChainInstance = StubScriptInstance;

} // namespace

TEST(ScriptInstanceTest, ArgumentCountFromBaseScriptsAndCycles) {
	ensure_object_test_env();
	Ref<MockScript> derived;
	derived.instantiate();
	Ref<MockScript> base;
	base.instantiate();
	derived->base = base;
	base->methods.insert("inherited", 3);

	ChainInstance instance;
	instance.script = derived;
	bool valid = false;
	EXPECT_EQ(instance.get_method_argument_count("inherited", &valid), 3);
	EXPECT_TRUE(valid);

	// A base chain that loops back ends the walk.
	base->base = derived;
	EXPECT_EQ(instance.get_method_argument_count("missing", &valid), 0);
	EXPECT_FALSE(valid);
	PlaceHolderScriptInstance ph(nullptr, derived, nullptr);
	EXPECT_FALSE(ph.has_method("missing"));
	base->base = Ref<Script>(); // Break the reference cycle.
}

TEST_F(ScriptServerTest, CreationQueriesLoadGlobalClassScripts) {
	// The script stands in the resource cache at the class's path, so the
	// look-up is answered without a format loader.
	Ref<MockScript> script;
	script.instantiate();
	script->set_path("res://creatable.mock");
	ScriptServer::add_global_class("Creatable", "RefCounted", "Mock", "res://creatable.mock", false, false);
	ScriptServer::add_global_class("Unloadable", "RefCounted", "Mock", "res://missing.mock", false, false);

	EXPECT_TRUE(ClassDB::can_instantiate("Creatable"));
	EXPECT_FALSE(ClassDB::is_abstract("Creatable"));
	{
		QuietErrors quiet;
		EXPECT_FALSE(ClassDB::can_instantiate("Unloadable"));
	}
	ScriptServer::global_classes_clear();
}

namespace {
// Keeps the script frames handed to the loggers with each error report.
class BacktraceLogger : public Logger {
public:
	std::vector<int> *frames = nullptr;
	void logv(const char *, va_list, bool) override {}
	void log_error(const char *, const char *, int, const char *, const char *, bool, ErrorType, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces) override {
		if (frames) {
			frames->push_back(p_script_backtraces.is_empty() ? -1 : p_script_backtraces[0]->get_frame_count());
		}
	}
};
} // namespace

TEST_F(ScriptServerTest, ErrorReportsCarryScriptBacktraces) {
	MockScriptLanguage *a = make("VLScript", "AT", "a");
	ScriptLanguage::StackInfo frame;
	frame.file = "res://main.vl";
	frame.func = "ready";
	frame.line = 3;
	a->stack.push_back(frame);
	ScriptServer::register_language(a);

	std::vector<int> frames;
	BacktraceLogger *logger = memnew(BacktraceLogger);
	logger->frames = &frames;
	OS::get_singleton()->add_logger(logger); // The OS owns it from here on.

	testing::internal::CaptureStderr();
	ERR_PRINT("before the languages");
	ScriptServer::init_languages();
	ERR_PRINT("while a script runs");
	testing::internal::GetCapturedStderr();
	logger->frames = nullptr;

	EXPECT_EQ(frames, std::vector<int>({ -1, 1 }));
}
