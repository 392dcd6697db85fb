#include "core/register_core_types.h"

#include "core/config/engine.h"
#include "core/core_bind.h"
#include "core/core_string_names.h"
#include "core/object/class_db.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/time.h"
#include "core/string/translation_server.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The test program registers the core once for all tests (tests/test_main.cpp);
// these tests look at the result.

namespace {

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

enum Form {
	ORDINARY,
	VIRTUAL,
	ABSTRACT,
};

} // namespace

// Other tests re-register classes and replace singletons, so what start-up
// left is checked in a fresh run of the test program, whose only set-up is
// the registration of the core. A check returns the list of its mismatches.
static void expect_fresh(std::string (*p_check)()) {
	const std::string death_test_style = GTEST_FLAG_GET(death_test_style);
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
			{
				const std::string problems = p_check();
				fputs(problems.c_str(), stderr);
				fflush(stderr);
				std::_Exit(problems.empty() ? 0 : 1);
			},
			testing::ExitedWithCode(0), "");
	GTEST_FLAG_SET(death_test_style, death_test_style);
}

static std::string _class_forms() {
	struct Case {
		const char *name;
		Form form;
	} cases[] = {
		{ "Object", ORDINARY },
		{ "RefCounted", ORDINARY },
		{ "WeakRef", ORDINARY },
		{ "Resource", ORDINARY },
		{ "Time", ORDINARY },
		{ "Script", ABSTRACT },
		{ "ScriptLanguage", ABSTRACT },
		{ "ScriptBacktrace", ORDINARY },
		{ "ScriptExtension", VIRTUAL },
		{ "ScriptLanguageExtension", VIRTUAL },
		{ "WorkerThreadPool", ABSTRACT },
		{ "MainLoop", ORDINARY },
		{ "Translation", ORDINARY },
		{ "TranslationDomain", ORDINARY },
		{ "OptimizedTranslation", ORDINARY },
		{ "UndoRedo", ORDINARY },
		{ "TriangleMesh", ORDINARY },
		{ "FileAccess", ABSTRACT },
		{ "DirAccess", ABSTRACT },
		{ "Thread", ORDINARY },
		{ "Mutex", ORDINARY },
		{ "Semaphore", ORDINARY },
		{ "Logger", VIRTUAL },
		{ "JSON", ORDINARY },
		{ "ConfigFile", ORDINARY },
		{ "AStar3D", ORDINARY },
		{ "AStar2D", ORDINARY },
		{ "AStarGrid2D", ORDINARY },
		{ "RandomNumberGenerator", ORDINARY },
		{ "Geometry2D", ORDINARY },
		{ "Geometry3D", ORDINARY },
		{ "ResourceLoader", ORDINARY },
		{ "ResourceSaver", ORDINARY },
		{ "OS", ORDINARY },
		{ "Engine", ORDINARY },
		{ "ClassDB", ORDINARY },
		{ "Marshalls", ORDINARY },
		{ "EngineDebugger", ORDINARY },
		{ "EngineProfiler", ORDINARY },
		{ "TranslationServer", ORDINARY },
		{ "Expression", ORDINARY },
	};
	std::string problems;
	for (const Case &c : cases) {
		if (!ClassDB::class_exists(c.name)) {
			problems += std::string(c.name) + " missing\n";
			continue;
		}
		if (!ClassDB::is_class_exposed(c.name)) {
			problems += std::string(c.name) + " not exposed\n";
		}
		if (ClassDB::can_instantiate(c.name) != (c.form != ABSTRACT)) {
			problems += std::string(c.name) + " instantiable is wrong\n";
		}
		if (ClassDB::is_virtual(c.name) != (c.form == VIRTUAL)) {
			problems += std::string(c.name) + " virtual is wrong\n";
		}
	}
	return problems;
}

TEST(RegisterCoreTypesDeathTest, ClassesCarryTheirRegistrationForm) {
	expect_fresh(_class_forms);
}

static std::string _native_structs() {
	List<StringName> names;
	ClassDB::get_native_struct_list(&names);
	std::string got;
	for (const StringName &name : names) {
		got += u8(name) + ";";
	}
	std::string problems;
	if (got != "ObjectID;AudioFrame;ScriptLanguageExtensionProfilingInfo;") {
		problems += "structures: " + got + "\n";
	}
	struct Case {
		const char *name;
		const char *code;
		uint64_t size;
	} cases[] = {
		{ "ObjectID", "uint64_t id = 0", 8 },
		{ "AudioFrame", "float left;float right", 8 },
		{ "ScriptLanguageExtensionProfilingInfo", "StringName signature;uint64_t call_count;uint64_t total_time;uint64_t self_time", 40 },
	};
	for (const Case &c : cases) {
		if (u8(ClassDB::get_native_struct_code(c.name)) != c.code) {
			problems += std::string(c.name) + " code: " + u8(ClassDB::get_native_struct_code(c.name)) + "\n";
		}
		if (ClassDB::get_native_struct_size(c.name) != c.size) {
			problems += std::string(c.name) + " size: " + std::to_string(ClassDB::get_native_struct_size(c.name)) + "\n";
		}
	}
	return problems;
}

TEST(RegisterCoreTypesDeathTest, NativeStructuresInOrderWithCodeAndSize) {
	expect_fresh(_native_structs);
}

static std::string _core_objects() {
	std::string problems;
	if (!Time::get_singleton()) {
		problems += "no Time\n";
	}
	if (!WorkerThreadPool::get_singleton()) {
		problems += "no WorkerThreadPool\n";
	} else if (WorkerThreadPool::get_singleton()->get_thread_count() != 0) {
		problems += "the pool was started\n";
	}
	if (!CoreStringNames::get_singleton()) {
		problems += "no CoreStringNames\n";
	}
	return problems;
}

TEST(RegisterCoreTypesDeathTest, CoreObjectsExist) {
	expect_fresh(_core_objects);
}

static std::string _core_string_names() {
	static const char *const expected[] = {
		"free", "changed", "script", "script_changed", "_iter_init", "_iter_next", "_iter_get", "get_rid", "_to_string", "_custom_features",
		"x", "y", "z", "w", "r", "g", "b", "a", "position", "size", "end", "basis", "origin", "normal", "d", "h", "s", "v", "r8", "g8", "b8", "a8",
		"call", "call_deferred", "bind", "notification", "property_list_changed"
	};
	constexpr size_t count = sizeof(expected) / sizeof(expected[0]);
	static_assert(count == 37);
	static_assert(sizeof(CoreStringNames) == count * sizeof(StringName), "the table holds exactly the core names");

	const CoreStringNames *names = CoreStringNames::get_singleton();
	if (!names) {
		return "no CoreStringNames\n";
	}
	std::string problems;
	// The names lie in the table in declaration order.
	const StringName *first = &names->free;
	for (size_t i = 0; i < count; i++) {
		if (u8(first[i]) != expected[i]) {
			problems += std::to_string(i) + ": " + u8(first[i]) + "\n";
		}
	}
	if (&names->property_list_changed != first + count - 1) {
		problems += "property_list_changed is not last\n";
	}
	if (CoreStringName(script_changed) != StringName("script_changed")) {
		problems += "script_changed is not the interned name\n";
	}
	return problems;
}

TEST(RegisterCoreTypesDeathTest, CoreStringNamesInOrder) {
	expect_fresh(_core_string_names);
}

TEST(RegisterCoreTypes, EarlySingletons) {
	ASSERT_EQ(Engine::get_singleton(), nullptr);
	Engine engine;
	register_early_core_singletons();
	ASSERT_TRUE(engine.has_singleton("Time"));
	Object *time = engine.get_singleton_object("Time");
	EXPECT_EQ(time, Time::get_singleton());
	ASSERT_NE(time, nullptr);
	EXPECT_EQ(u8(time->get_class()), "Time");
	ASSERT_NE(CoreBind::OS::get_singleton(), nullptr);
	EXPECT_EQ(engine.get_singleton_object("OS"), CoreBind::OS::get_singleton());
	ASSERT_NE(CoreBind::Engine::get_singleton(), nullptr);
	EXPECT_EQ(engine.get_singleton_object("Engine"), CoreBind::Engine::get_singleton());
	EXPECT_EQ(u8(engine.get_singleton_object("Engine")->get_class()), "Engine");

	// A second registration keeps the first entries.
	ErrorCapture ec;
	register_early_core_singletons();
	ASSERT_EQ(ec.count(), 3u);
	EXPECT_EQ(ec.errors[0].message, "Can't register singleton 'Engine' because it already exists.");
	EXPECT_EQ(ec.errors[1].message, "Can't register singleton 'OS' because it already exists.");
	EXPECT_EQ(ec.last().message, "Can't register singleton 'Time' because it already exists.");
	EXPECT_EQ(engine.get_singleton_object("Time"), Time::get_singleton());
}

static std::string _core_singletons() {
	Engine engine;
	std::string problems;
	ErrorCapture ec;
	register_core_singletons();
	if (!ec.empty()) {
		problems += "errors: " + ec.last().message + "\n";
	}
	if (engine.get_singleton_object("WorkerThreadPool") != WorkerThreadPool::get_singleton() || !WorkerThreadPool::get_singleton()) {
		problems += "WorkerThreadPool\n";
	}
	if (engine.get_singleton_object("TranslationServer") != TranslationServer::get_singleton()) {
		problems += "TranslationServer\n";
	}
	if (engine.get_singleton_object("Marshalls") != CoreBind::Marshalls::get_singleton() || !CoreBind::Marshalls::get_singleton()) {
		problems += "Marshalls\n";
	}
	if (engine.get_singleton_object("EngineDebugger") != CoreBind::EngineDebugger::get_singleton() || !CoreBind::EngineDebugger::get_singleton()) {
		problems += "EngineDebugger\n";
	}
	Object *classdb = engine.get_singleton_object("ClassDB");
	if (!classdb || classdb->get_class() != "ClassDB") {
		problems += "ClassDB\n";
	}
	return problems;
}

TEST(RegisterCoreTypesDeathTest, CoreSingletonsReachableThroughEngine) {
	expect_fresh(_core_singletons);
}

TEST(RegisterCoreTypesDeathTest, TearDownLeavesNothingBehind) {
	// In a child process, so the rest of the program keeps its registration.
	EXPECT_EXIT(
			{
				ErrorCapture ec;
				unregister_core_extensions(); // Never registered: nothing to undo.
				unregister_core_types();
				const bool clean = CoreStringNames::get_singleton() == nullptr && !StringName::is_configured() && Time::get_singleton() == nullptr && WorkerThreadPool::get_singleton() == nullptr;
				LocalVector<StringName> classes;
				ClassDB::get_class_list(classes);
				std::exit(clean && classes.is_empty() ? 0 : 1);
			},
			testing::ExitedWithCode(0), "");
}
