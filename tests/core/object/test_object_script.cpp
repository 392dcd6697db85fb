#include "core/object/object.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/object/script_language.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/fake_script_instance.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

// The documentation records come with the class reference; scripts here have none.
namespace DocData {
struct ClassDoc {};
} // namespace DocData

namespace {

class FakeScript;

// A script instance that answers one property and one method, and can veto
// the death of its reference-counted owner.
class FakeInstance : public StubScriptInstance {
public:
	HashMap<StringName, Variant> values;
	Callable::CallError::Error call_result = Callable::CallError::CALL_OK;
	bool veto_death = false;
	int increments = 0;
	int decrements = 0;

	bool set(const StringName &p_name, const Variant &p_value) override {
		if (p_name == StringName("scripted")) {
			values[p_name] = p_value;
			object_test_log().push_back("script set");
			return true;
		}
		return false;
	}
	bool get(const StringName &p_name, Variant &r_ret) const override {
		if (p_name == StringName("scripted") && values.has(p_name)) {
			r_ret = values[p_name];
			return true;
		}
		return false;
	}
	void get_property_list(List<PropertyInfo> *p_properties) const override {
		p_properties->push_back(PropertyInfo(Variant::INT, "scripted"));
	}
	Variant::Type get_property_type(const StringName &p_name, bool *r_is_valid) const override {
		if (r_is_valid) {
			*r_is_valid = p_name == StringName("scripted");
		}
		return Variant::INT;
	}
	void get_method_list(List<MethodInfo> *p_list) const override { p_list->push_back(MethodInfo("scripted_method")); }
	bool has_method(const StringName &p_method) const override { return p_method == StringName("scripted_method"); }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		if (p_method == StringName("scripted_method")) {
			r_error.error = Callable::CallError::CALL_OK;
			return String("from script");
		}
		r_error.error = call_result;
		return String("script answer");
	}
	void notification(int p_notification, bool p_reversed) override {
		object_test_log().push_back(std::string("script ") + std::to_string(p_notification) + (p_reversed ? " reversed" : ""));
	}
	void refcount_incremented() override { increments++; }
	bool refcount_decremented() override {
		decrements++;
		return !veto_death;
	}
};

class FakeScript : public Script {
	GDCLASS(FakeScript, Script);

public:
	bool instantiable = true;
	bool abstract = false;
	bool tool = false;
	FakeInstance *last_instance = nullptr;

	bool can_instantiate() const override { return instantiable; }
	Ref<Script> get_base_script() const override { return Ref<Script>(); }
	StringName get_global_name() const override { return StringName(); }
	bool inherits_script(const Ref<Script> &p_script) const override { return false; }
	StringName get_instance_base_type() const override { return "Object"; }
	ScriptInstance *instance_create(Object *p_this) override {
		FakeInstance *fi = memnew(FakeInstance);
		fi->owner = p_this;
		fi->script = Ref<Script>(this);
		last_instance = fi;
		return fi;
	}
	PlaceHolderScriptInstance *placeholder_instance_create(Object *p_this) override {
		return memnew(PlaceHolderScriptInstance(nullptr, Ref<Script>(this), p_this));
	}
	bool instance_has(const Object *p_this) const override { return false; }
	bool has_source_code() const override { return false; }
	String get_source_code() const override { return String(); }
	void set_source_code(const String &p_code) override {}
	Error reload(bool p_keep_state) override { return OK; }
	StringName get_doc_class_name() const override { return StringName(); }
	Vector<DocData::ClassDoc> get_documentation() const override { return Vector<DocData::ClassDoc>(); }
	String get_class_icon_path() const override { return String(); }
	bool has_method(const StringName &p_method) const override { return false; }
	MethodInfo get_method_info(const StringName &p_method) const override {
		if (p_method == StringName("two_args")) {
			return MethodInfo("two_args", PropertyInfo(Variant::INT, "a"), PropertyInfo(Variant::INT, "b"));
		}
		return MethodInfo();
	}
	bool is_tool() const override { return tool; }
	bool is_valid() const override { return true; }
	bool is_abstract() const override { return abstract; }
	ScriptLanguage *get_language() const override { return nullptr; }
	bool has_script_signal(const StringName &p_signal) const override { return p_signal == StringName("script_signal"); }
	void get_script_signal_list(List<MethodInfo> *r_signals) const override { r_signals->push_back(MethodInfo("script_signal")); }
	bool get_property_default_value(const StringName &p_property, Variant &r_value) const override { return false; }
	void get_script_method_list(List<MethodInfo> *p_list) const override {}
	void get_script_property_list(List<PropertyInfo> *p_list) const override {}
	const Variant get_rpc_config() const override { return Variant(); }
};

class ScriptTCounter : public Object {
	GDCLASS(ScriptTCounter, Object);

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("hit"), &ScriptTCounter::hit);
		ClassDB::bind_method(D_METHOD("native_method"), &ScriptTCounter::native_method);
	}

	void _notification(int p_what) {
		if (p_what >= 10) {
			object_test_log().push_back("native " + std::to_string(p_what));
		}
	}

public:
	int count = 0;
	void hit() { count++; }
	String native_method() { return "native"; }
};

class ScriptTCounted : public RefCounted {
	GDCLASS(ScriptTCounted, RefCounted);
};

class ObjectScriptTest : public testing::Test {
protected:
	void SetUp() override {
		ensure_object_test_env();
		object_test_log().clear();
	}
};

} // namespace

TEST_F(ObjectScriptTest, SettingScriptsEmitsOnceAndNullRemovesTheInstance) {
	Ref<FakeScript> scr;
	scr.instantiate();
	ScriptTCounter *obj = memnew(ScriptTCounter);
	ScriptTCounter *counter = memnew(ScriptTCounter);
	obj->connect("script_changed", Callable(counter, "hit"));

	obj->set_script(scr);
	ASSERT_NE(obj->get_script_instance(), nullptr);
	EXPECT_EQ(counter->count, 1);
	obj->set_script(scr);
	EXPECT_EQ(counter->count, 1); // Same script: nothing happens.
	EXPECT_EQ(Ref<Script>(obj->get_script()), scr);

	obj->set_script(Variant());
	EXPECT_EQ(obj->get_script_instance(), nullptr);
	EXPECT_EQ(counter->count, 2);
	memdelete(counter);
	memdelete(obj);
}

TEST_F(ObjectScriptTest, InvalidAndAbstractScriptsAreRefused) {
	ScriptTCounter *obj = memnew(ScriptTCounter);
	ErrorCapture errors;
	obj->set_script(Variant(obj));
	EXPECT_EQ(errors.last().message, "Cannot set object script. Parameter should be null or a reference to a valid script.");
	Ref<FakeScript> scr;
	scr.instantiate();
	scr->abstract = true;
	scr->set_path("res://abstract.fake");
	obj->set_script(scr);
	EXPECT_EQ(errors.last().message, "Cannot set object script. Script 'res://abstract.fake' should not be abstract.");
	EXPECT_EQ(obj->get_script_instance(), nullptr);
	memdelete(obj);
}

TEST_F(ObjectScriptTest, UninstantiableScriptGetsPlaceholderOnlyInEditor) {
	Ref<FakeScript> scr;
	scr.instantiate();
	scr->instantiable = false;
	ScriptTCounter *obj = memnew(ScriptTCounter);
	{
		Engine engine;
		obj->set_script(scr);
		EXPECT_EQ(obj->get_script_instance(), nullptr);
		obj->set_script(Variant());
		engine.set_editor_hint(true);
		obj->set_script(scr);
		ASSERT_NE(obj->get_script_instance(), nullptr);
		EXPECT_TRUE(obj->get_script_instance()->is_placeholder());
	}
	memdelete(obj);
}

TEST_F(ObjectScriptTest, ScriptAnswersFirst) {
	Ref<FakeScript> scr;
	scr.instantiate();
	ScriptTCounter *obj = memnew(ScriptTCounter);
	obj->set_script(scr);
	FakeInstance *fi = scr->last_instance;

	bool valid = false;
	obj->set("scripted", 5, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(int(obj->get("scripted")), 5);
	EXPECT_EQ(Variant::INT, obj->get_static_property_type("scripted", &valid));
	EXPECT_TRUE(valid);

	// Property list: script properties after the class part, before metadata;
	// first when reversed.
	obj->set_meta("m", 1);
	List<PropertyInfo> list;
	obj->get_property_list(&list);
	EXPECT_EQ(str(list.back()->get().name), "metadata/m");
	EXPECT_EQ(str(list.back()->prev()->get().name), "scripted");
	EXPECT_EQ(str(list.back()->prev()->prev()->get().name), "script");
	List<PropertyInfo> reversed;
	obj->get_property_list(&reversed, true);
	EXPECT_EQ(str(reversed.front()->get().name), "scripted");
	EXPECT_EQ(str(reversed.back()->get().name), "metadata/m");

	// Calls: a script error other than "not found" or "null instance" ends the search.
	Callable::CallError ce;
	EXPECT_EQ(str(obj->callp("scripted_method", nullptr, 0, ce)), "from script");
	fi->call_result = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	EXPECT_EQ(str(obj->callp("native_method", nullptr, 0, ce)), "native");
	fi->call_result = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
	EXPECT_EQ(str(obj->callp("native_method", nullptr, 0, ce)), "native");
	fi->call_result = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
	EXPECT_EQ(str(obj->callp("native_method", nullptr, 0, ce)), "script answer");
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	fi->call_result = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
	EXPECT_EQ(str(obj->callp("native_method", nullptr, 0, ce)), "script answer");
	// call_const lets "not const" fall through to the native method.
	fi->call_result = Callable::CallError::CALL_ERROR_METHOD_NOT_CONST;
	obj->call_const("native_method", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST); // The native one is not const either.

	EXPECT_TRUE(obj->has_method("scripted_method"));
	memdelete(obj);
}

TEST_F(ObjectScriptTest, ScriptSeesNotificationsAfterNativeForwardAndBeforeBackward) {
	Ref<FakeScript> scr;
	scr.instantiate();
	ScriptTCounter *obj = memnew(ScriptTCounter);
	obj->set_script(scr);
	object_test_log().clear();
	obj->notification(20);
	obj->notification(21, true);
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "native 20", "script 20", "script 21 reversed", "native 21" }));
	memdelete(obj);
}

TEST_F(ObjectScriptTest, ScriptSignalsAreKnownSignals) {
	Ref<FakeScript> scr;
	scr.instantiate();
	ScriptTCounter *obj = memnew(ScriptTCounter);
	ScriptTCounter *target = memnew(ScriptTCounter);
	ErrorCapture errors;
	// Without the script, an unknown name is reported when emitted with a script only.
	EXPECT_EQ(obj->emit_signal("nope"), ERR_UNAVAILABLE);
	EXPECT_TRUE(errors.empty());
	obj->set_script(scr);
	EXPECT_TRUE(obj->has_signal("script_signal"));
	EXPECT_EQ(obj->emit_signal("nope"), ERR_UNAVAILABLE);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Can't emit non-existing signal \"nope\".");

	EXPECT_EQ(obj->connect("script_signal", Callable(target, "hit")), OK);
	obj->emit_signal("script_signal");
	EXPECT_EQ(target->count, 1);
	obj->disconnect("script_signal", Callable(target, "hit"));
	// The entry of a script signal stays; emitting it calls nothing.
	EXPECT_EQ(obj->emit_signal("script_signal"), OK);
	memdelete(target);
	memdelete(obj);
}

TEST_F(ObjectScriptTest, ScriptMethodArgumentCountComesFromMethodInfo) {
	Ref<FakeScript> scr;
	scr.instantiate();
	bool valid = true;
	EXPECT_EQ(scr->get_script_method_argument_count("missing", &valid), 0);
	EXPECT_FALSE(valid);
	EXPECT_EQ(scr->get_script_method_argument_count("two_args", &valid), 2);
	EXPECT_TRUE(valid);
	// Scripts have no "script" property of their own.
	List<PropertyInfo> list;
	scr->get_property_list(&list);
	for (const PropertyInfo &pi : list) {
		EXPECT_NE(pi.name, "script");
	}
}

TEST_F(ObjectScriptTest, ScriptInstanceVetoKeepsReferenceCountedOwnerAlive) {
	Ref<FakeScript> scr;
	scr.instantiate();
	ScriptTCounted *obj = memnew(ScriptTCounted);
	obj->set_script(scr);
	FakeInstance *fi = scr->last_instance;
	ObjectID id = obj->get_instance_id();
	{
		Ref<ScriptTCounted> r = obj;
		Ref<ScriptTCounted> r2 = r;
		EXPECT_EQ(fi->increments, 2);
		fi->veto_death = true;
	}
	ASSERT_EQ(ObjectDB::get_instance(id), obj); // The script kept it.
	EXPECT_EQ(obj->get_reference_count(), 0);
	fi->veto_death = false;
	memdelete(obj);
}

// In the editor a failing call of a saved connection stays quiet only when the
// target's script does not run there; the emitter's script does not matter.
TEST_F(ObjectScriptTest, FailedPersistentCallInEditorDependsOnTargetScript) {
	Engine engine;
	engine.set_editor_hint(true);
	Ref<FakeScript> plain;
	plain.instantiate();
	Ref<FakeScript> tool;
	tool.instantiate();
	tool->tool = true;

	struct Case {
		Ref<FakeScript> source_script;
		Ref<FakeScript> target_script;
		bool quiet;
	};
	const Case cases[] = {
		{ Ref<FakeScript>(), Ref<FakeScript>(), false },
		{ plain, Ref<FakeScript>(), false },
		{ Ref<FakeScript>(), plain, true },
		{ tool, plain, true },
		{ Ref<FakeScript>(), tool, false },
	};
	int index = 0;
	for (const Case &c : cases) {
		ScriptTCounter *source = memnew(ScriptTCounter);
		ScriptTCounter *target = memnew(ScriptTCounter);
		if (c.source_script.is_valid()) {
			source->set_script(c.source_script);
		}
		if (c.target_script.is_valid()) {
			target->set_script(c.target_script);
			c.target_script->last_instance->call_result = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		}
		// "hit" takes no argument: the call with one fails.
		source->connect("script_changed", Callable(target, "hit"), Object::CONNECT_PERSIST);
		ErrorCapture errors;
		const Error err = source->emit_signal("script_changed", 1);
		if (c.quiet) {
			EXPECT_EQ(err, OK) << index;
			EXPECT_TRUE(errors.empty()) << index;
		} else {
			EXPECT_EQ(err, ERR_METHOD_NOT_FOUND) << index;
			ASSERT_EQ(errors.count(), 1u) << index;
			EXPECT_EQ(errors.last().error.rfind("Error calling from signal 'script_changed' to callable: ", 0), 0u) << index;
		}
		EXPECT_EQ(target->count, 0) << index;
		memdelete(source);
		memdelete(target);
		index++;
	}
}

TEST_F(ObjectScriptTest, CodeCompletionCharacteristics) {
	ScriptLanguage::CodeCompletionOption opt("GetNode", ScriptLanguage::CODE_COMPLETION_KIND_FUNCTION, ScriptLanguage::LOCATION_LOCAL);
	opt.matches.push_back(Pair<int, int>(0, 4));
	TypedArray<int> key = opt.get_option_characteristics("getn");
	ASSERT_EQ(key.size(), 5);
	EXPECT_EQ(int(key[0]), 1);
	EXPECT_EQ(int(key[1]), 0);
	EXPECT_EQ(int(key[2]), 2); // "G" and "N" differ from "g" and "n".
	EXPECT_EQ(int(key[3]), int(ScriptLanguage::LOCATION_LOCAL));
	EXPECT_EQ(int(key[4]), 0);

	ScriptLanguage::CodeCompletionOption other("my_getn", ScriptLanguage::CODE_COMPLETION_KIND_FUNCTION, 7);
	other.matches.push_back(Pair<int, int>(3, 4));
	key = other.get_option_characteristics("getn");
	ASSERT_EQ(key.size(), 5);
	EXPECT_EQ(int(key[1]), 1);
	EXPECT_EQ(int(key[2]), 0);
	EXPECT_EQ(int(key[3]), 7);
	EXPECT_EQ(int(key[4]), 3);

	ScriptLanguage::CodeCompletionOption plain("x", ScriptLanguage::CODE_COMPLETION_KIND_FUNCTION, 9);
	key = plain.get_option_characteristics("");
	ASSERT_EQ(key.size(), 1);
	EXPECT_EQ(int(key[0]), 9);
	plain.clear_characteristics();
	EXPECT_EQ(plain.get_option_characteristics("").size(), 0);
}
