#include "core/os/main_loop.h"

#include "core/object/class_db.h"
#include "core/object/object_vlextension.h"
#include "core/object/script_documentation.h"
#include "core/object/script_language.h"
#include "core/templates/list.h"
#include "core/variant/variant.h"

#include "tests/core/error_capture.h"
#include "tests/core/object/fake_script_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

class MainLoopTestScript;

// A script instance that implements the hooks it is given and records every
// call that reaches it.
class MainLoopTestInstance : public StubScriptInstance {
public:
	std::vector<std::string> *calls = nullptr;
	HashMap<StringName, Variant> results; // Hook name to its return value.

	void get_method_list(List<MethodInfo> *p_list) const override {
		for (const KeyValue<StringName, Variant> &E : results) {
			p_list->push_back(MethodInfo(E.key));
		}
	}
	bool has_method(const StringName &p_method) const override { return results.has(p_method); }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		const Variant *result = results.getptr(p_method);
		if (!result) {
			r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		std::string call = u8(p_method) + "(";
		for (int i = 0; i < p_argcount; i++) {
			call += (i ? ", " : "") + u8(p_args[i]->operator String());
		}
		calls->push_back(call + ")");
		return *result;
	}
};

class MainLoopTestScript : public Script {
	GDCLASS(MainLoopTestScript, Script);

public:
	std::vector<std::string> calls;
	HashMap<StringName, Variant> results;

	bool can_instantiate() const override { return true; }
	Ref<Script> get_base_script() const override { return Ref<Script>(); }
	StringName get_global_name() const override { return StringName(); }
	bool inherits_script(const Ref<Script> &) const override { return false; }
	StringName get_instance_base_type() const override { return "MainLoop"; }
	ScriptInstance *instance_create(Object *p_this) override {
		MainLoopTestInstance *instance = memnew(MainLoopTestInstance);
		instance->owner = p_this;
		instance->script = Ref<Script>(this);
		instance->calls = &calls;
		instance->results = results;
		return instance;
	}
	bool instance_has(const Object *) const override { return false; }
	bool has_source_code() const override { return false; }
	String get_source_code() const override { return String(); }
	void set_source_code(const String &) override {}
	Error reload(bool) override { return OK; }
	StringName get_doc_class_name() const override { return StringName(); }
	Vector<DocData::ClassDoc> get_documentation() const override { return Vector<DocData::ClassDoc>(); }
	String get_class_icon_path() const override { return String(); }
	bool has_method(const StringName &p_method) const override { return results.has(p_method); }
	MethodInfo get_method_info(const StringName &p_method) const override { return MethodInfo(p_method); }
	bool is_tool() const override { return false; }
	bool is_valid() const override { return true; }
	bool is_abstract() const override { return false; }
	ScriptLanguage *get_language() const override { return nullptr; }
	bool has_script_signal(const StringName &) const override { return false; }
	void get_script_signal_list(List<MethodInfo> *) const override {}
	bool get_property_default_value(const StringName &, Variant &) const override { return false; }
	void get_script_method_list(List<MethodInfo> *) const override {}
	void get_script_property_list(List<PropertyInfo> *) const override {}
	const Variant get_rpc_config() const override { return Variant(); }
};

// A main loop written in C++: the hooks are plain virtual overrides.
class CountingMainLoop : public MainLoop {
	GDCLASS(CountingMainLoop, MainLoop);

public:
	int physics_steps = 0;
	int frames = 0;
	int quit_after = 3;

	bool physics_process(double p_time) override {
		physics_steps++;
		return MainLoop::physics_process(p_time);
	}
	bool process(double p_time) override {
		frames++;
		return frames >= quit_after;
	}
};

// A native extension class derived from MainLoop that implements _initialize
// and _process.
int ext_lookups = 0;
std::vector<std::string> ext_calls;

void ext_initialize(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *, VLExtensionTypePtr) {
	ext_calls.push_back("_initialize");
}

void ext_process(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	const double delta = *reinterpret_cast<const double *>(p_args[0]);
	ext_calls.push_back("_process " + std::to_string(delta));
	*reinterpret_cast<uint8_t *>(r_ret) = delta > 1.0 ? 1 : 0;
}

VLExtensionClassCallVirtual ext_get_virtual(void *, VLExtensionConstStringNamePtr p_name, uint32_t) {
	ext_lookups++;
	const StringName &name = *reinterpret_cast<const StringName *>(p_name);
	if (name == StringName("_initialize")) {
		return ext_initialize;
	}
	if (name == StringName("_process")) {
		return ext_process;
	}
	return nullptr;
}

} // namespace

TEST(MainLoop, NotificationConstantsAreBound) {
	struct Case {
		const char *name;
		int64_t value;
	} cases[] = {
		{ "NOTIFICATION_OS_MEMORY_WARNING", 2009 },
		{ "NOTIFICATION_TRANSLATION_CHANGED", 2010 },
		{ "NOTIFICATION_WM_ABOUT", 2011 },
		{ "NOTIFICATION_CRASH", 2012 },
		{ "NOTIFICATION_OS_IME_UPDATE", 2013 },
		{ "NOTIFICATION_APPLICATION_RESUMED", 2014 },
		{ "NOTIFICATION_APPLICATION_PAUSED", 2015 },
		{ "NOTIFICATION_APPLICATION_FOCUS_IN", 2016 },
		{ "NOTIFICATION_APPLICATION_FOCUS_OUT", 2017 },
		{ "NOTIFICATION_TEXT_SERVER_CHANGED", 2018 },
	};
	GDREGISTER_CLASS(MainLoop);
	List<String> names;
	ClassDB::get_integer_constant_list("MainLoop", &names, true);
	ASSERT_EQ(names.size(), int(sizeof(cases) / sizeof(cases[0])));
	int i = 0;
	for (const String &name : names) {
		const Case &c = cases[i++];
		EXPECT_EQ(u8(name), c.name);
		bool found = false;
		EXPECT_EQ(ClassDB::get_integer_constant("MainLoop", c.name, &found), c.value) << c.name;
		EXPECT_TRUE(found) << c.name;
	}
	EXPECT_EQ(MainLoop::NOTIFICATION_CRASH, 2012);
}

TEST(MainLoop, PermissionSignal) {
	GDREGISTER_CLASS(MainLoop);
	MethodInfo signal;
	ASSERT_TRUE(ClassDB::get_signal("MainLoop", "on_request_permissions_result", &signal));
	ASSERT_EQ(signal.arguments.size(), 2);
	EXPECT_EQ(u8(signal.arguments[0].name), "permission");
	EXPECT_EQ(signal.arguments[0].type, Variant::STRING);
	EXPECT_EQ(u8(signal.arguments[1].name), "granted");
	EXPECT_EQ(signal.arguments[1].type, Variant::BOOL);
}

TEST(MainLoop, OverridableHooksAreDeclared) {
	GDREGISTER_CLASS(MainLoop);
	List<MethodInfo> methods;
	ClassDB::get_virtual_methods("MainLoop", &methods, true);
	struct Case {
		const char *name;
		Variant::Type ret;
		const char *argument; // Null for none.
	} cases[] = {
		{ "_initialize", Variant::NIL, nullptr },
		{ "_physics_process", Variant::BOOL, "delta" },
		{ "_process", Variant::BOOL, "delta" },
		{ "_finalize", Variant::NIL, nullptr },
	};
	ASSERT_EQ(methods.size(), 4);
	int i = 0;
	for (const MethodInfo &m : methods) {
		const Case &c = cases[i++];
		SCOPED_TRACE(c.name);
		EXPECT_EQ(u8(m.name), c.name);
		EXPECT_EQ(m.return_value.type, c.ret);
		EXPECT_TRUE(m.flags & METHOD_FLAG_VIRTUAL);
		EXPECT_FALSE(m.flags & METHOD_FLAG_VIRTUAL_REQUIRED);
		if (c.argument) {
			ASSERT_EQ(m.arguments.size(), 1);
			EXPECT_EQ(u8(m.arguments[0].name), c.argument);
			EXPECT_EQ(m.arguments[0].type, Variant::FLOAT);
		} else {
			EXPECT_TRUE(m.arguments.is_empty());
		}
	}
}

TEST(MainLoop, WithoutOverridesNothingAsksToQuit) {
	MainLoop *loop = memnew(MainLoop);
	ErrorCapture ec;
	loop->initialize();
	loop->iteration_prepare();
	EXPECT_FALSE(loop->physics_process(1.0 / 60.0));
	loop->iteration_end();
	EXPECT_FALSE(loop->process(0.016));
	loop->finalize();
	EXPECT_TRUE(ec.empty());
	memdelete(loop);
}

TEST(MainLoop, ScriptOverridesAreCalled) {
	GDREGISTER_CLASS(MainLoop);
	Ref<MainLoopTestScript> script;
	script.instantiate();
	script->results["_initialize"] = Variant();
	script->results["_physics_process"] = false;
	script->results["_process"] = true;
	script->results["_finalize"] = Variant();

	MainLoop *loop = memnew(MainLoop);
	loop->set_script(script);
	ASSERT_NE(loop->get_script_instance(), nullptr);

	loop->initialize();
	EXPECT_FALSE(loop->physics_process(0.5));
	EXPECT_TRUE(loop->process(0.25));
	loop->finalize();
	const std::vector<std::string> expected = { "_initialize()", "_physics_process(0.5)", "_process(0.25)", "_finalize()" };
	EXPECT_EQ(script->calls, expected);

	// No script code of the main loop outlives shut-down.
	EXPECT_EQ(loop->get_script_instance(), nullptr);
	EXPECT_EQ(loop->get_script().get_type(), Variant::NIL);
	memdelete(loop);
}

TEST(MainLoop, ScriptWithoutHooksLeavesTheDefaults) {
	GDREGISTER_CLASS(MainLoop);
	Ref<MainLoopTestScript> script;
	script.instantiate();
	script->results["_process"] = true; // Only this hook is implemented.

	MainLoop *loop = memnew(MainLoop);
	loop->set_script(script);
	loop->initialize();
	EXPECT_FALSE(loop->physics_process(0.5));
	EXPECT_TRUE(loop->process(0.25));
	loop->finalize();
	const std::vector<std::string> expected = { "_process(0.25)" };
	EXPECT_EQ(script->calls, expected);
	EXPECT_EQ(loop->get_script_instance(), nullptr);
	memdelete(loop);
}

TEST(MainLoop, NativeSubclassDrivenLikeTheMainIteration) {
	GDREGISTER_CLASS(MainLoop);
	GDREGISTER_CLASS(CountingMainLoop);
	Object *made = ClassDB::instantiate("CountingMainLoop");
	MainLoop *loop = Object::cast_to<MainLoop>(made);
	ASSERT_NE(loop, nullptr);
	CountingMainLoop *counting = Object::cast_to<CountingMainLoop>(loop);

	loop->initialize();
	bool quit = false;
	int iterations = 0;
	while (!quit && iterations < 10) {
		for (int step = 0; step < 2 && !quit; step++) {
			loop->iteration_prepare();
			quit = loop->physics_process(1.0 / 60.0);
			loop->iteration_end();
		}
		quit = quit || loop->process(1.0 / 30.0);
		iterations++;
	}
	loop->finalize();
	EXPECT_EQ(counting->frames, 3);
	EXPECT_EQ(counting->physics_steps, 6);

	memdelete(loop);
}

TEST(MainLoop, ExtensionOverridesAreLookedUpOnce) {
	GDREGISTER_CLASS(MainLoop);
	ObjectVLExtension ext;
	ext.class_name = "MainLoopTestExtension";
	ext.parent_class_name = "MainLoop";
	ext.get_virtual = ext_get_virtual;
	ext.create_vltype();
	ClassDB::register_extension_class(&ext);
	ext_lookups = 0;
	ext_calls.clear();

	MainLoop *loop = memnew(MainLoop);
	ClassDB::set_object_extension_instance(loop, "MainLoopTestExtension", nullptr);
	loop->initialize();
	EXPECT_FALSE(loop->process(0.5));
	EXPECT_TRUE(loop->process(2.0));
	EXPECT_FALSE(loop->physics_process(2.0)); // Not implemented by the extension.
	EXPECT_FALSE(loop->physics_process(2.0));
	loop->finalize();
	const std::vector<std::string> expected = { "_initialize", "_process 0.500000", "_process 2.000000" };
	EXPECT_EQ(ext_calls, expected);
	EXPECT_EQ(ext_lookups, 4); // One per hook, cached afterwards.

	memdelete(loop);
	ClassDB::unregister_extension_class("MainLoopTestExtension");
}
