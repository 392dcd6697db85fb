#include "core/object/class_db.h"

#include "core/config/engine.h"
#include "core/object/ref_counted.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class CDBTBase : public Object {
	GDCLASS(CDBTBase, Object);

	int speed = 3;
	int slots[4] = { 0, 0, 0, 0 };

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_speed", "speed"), &CDBTBase::set_speed);
		ClassDB::bind_method(D_METHOD("get_speed"), &CDBTBase::get_speed);
		ClassDB::bind_method(D_METHOD("set_slot", "index", "value"), &CDBTBase::set_slot);
		ClassDB::bind_method(D_METHOD("get_slot", "index"), &CDBTBase::get_slot);
		ClassDB::bind_method(D_METHOD("ping"), &CDBTBase::ping);

		ADD_GROUP_INDENT("Movement", "move_", 2);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "speed"), "set_speed", "get_speed");
		ADD_GROUP("Plain", "plain_");
		ADD_PROPERTYI(PropertyInfo(Variant::INT, "slot_1"), "set_slot", "get_slot", 1);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "read_only"), "", "get_speed");

		ADD_SIGNAL(MethodInfo("moved"));

		ClassDB::bind_integer_constant(get_class_static(), "CDBTBase.Mode", "MODE_A", 0);
		ClassDB::bind_integer_constant(get_class_static(), "Mode", "MODE_B", 1);
		ClassDB::bind_integer_constant(get_class_static(), "Flags", "FLAG_X", 1);
		ClassDB::bind_integer_constant(get_class_static(), "Flags", "FLAG_Y", 2, true);
		ClassDB::bind_integer_constant(get_class_static(), StringName(), "LOOSE", 42);
	}

public:
	void set_speed(int p_speed) { speed = p_speed; }
	int get_speed() const { return speed; }
	void set_slot(int p_index, int p_value) { slots[p_index] = p_value; }
	int get_slot(int p_index) const { return slots[p_index]; }
	void ping() {}
};

class CDBTDerived : public CDBTBase {
	GDCLASS(CDBTDerived, CDBTBase);

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("extra"), &CDBTDerived::extra);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "extra_value"), "", "extra");
	}

public:
	int extra() const { return 1; }
};

class CDBTAbstract : public Object {
	GDCLASS(CDBTAbstract, Object);
};

class CDBTEditorOnly : public Object {
	GDCLASS(CDBTEditorOnly, Object);
};

class CDBTRuntime : public Object {
	GDCLASS(CDBTRuntime, Object);

	int power = 0;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_power", "power"), &CDBTRuntime::set_power);
		ClassDB::bind_method(D_METHOD("get_power"), &CDBTRuntime::get_power);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "power"), "set_power", "get_power");
	}

public:
	void set_power(int p_power) { power = p_power; }
	int get_power() const { return power; }
};

class CDBTSpare : public Object {
	GDCLASS(CDBTSpare, Object);

public:
	int one(int p_a) { return p_a; }
	int two(int p_a, int p_b) { return p_a + p_b; }
};

// Bound with every argument defaulted; other tests look it up.
MethodBind *two_all_defaults_bind = nullptr;

void register_test_classes() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	ClassDB::register_class<Object>();
	ClassDB::register_class<CDBTBase>();
	ClassDB::register_class<CDBTDerived>();
	ClassDB::register_abstract_class<CDBTAbstract>();
	ClassDB::set_current_api(ClassDB::API_EDITOR_EXTENSION);
	ClassDB::register_class<CDBTEditorOnly>();
	ClassDB::set_current_api(ClassDB::API_CORE);
	ClassDB::register_runtime_class<CDBTRuntime>();
	ClassDB::register_class<CDBTSpare>();
	ClassDB::add_compatibility_class("CDBTOldName", "CDBTBase");
	two_all_defaults_bind = ClassDB::bind_method(D_METHOD("two_all_defaults", "a", "b"), &CDBTSpare::two, 1, 2);
}

class ClassDBTest : public testing::Test {
protected:
	void SetUp() override {
		ensure_object_test_env();
		register_test_classes();
	}
};

std::vector<std::string> names_of(const List<PropertyInfo> &p_list) {
	std::vector<std::string> out;
	for (const PropertyInfo &pi : p_list) {
		out.push_back(str(pi.name));
	}
	return out;
}

} // namespace

TEST_F(ClassDBTest, AncestryQueries) {
	EXPECT_TRUE(ClassDB::class_exists("CDBTDerived"));
	EXPECT_TRUE(ClassDB::is_parent_class("CDBTDerived", "CDBTBase"));
	EXPECT_TRUE(ClassDB::is_parent_class("CDBTDerived", "CDBTDerived"));
	EXPECT_TRUE(ClassDB::is_parent_class("CDBTDerived", "Object"));
	EXPECT_FALSE(ClassDB::is_parent_class("CDBTBase", "CDBTDerived"));
	EXPECT_FALSE(ClassDB::is_parent_class("NoSuchClass", "Object"));

	Vector<StringName> chain;
	chain.push_back("keep");
	EXPECT_TRUE(ClassDB::get_inheritance_chain_nocheck("CDBTDerived", chain));
	ASSERT_EQ(chain.size(), 4);
	EXPECT_EQ(str(chain[0]), "keep");
	EXPECT_EQ(str(chain[1]), "CDBTDerived");
	EXPECT_EQ(str(chain[3]), "Object");
	EXPECT_FALSE(ClassDB::get_inheritance_chain_nocheck("NoSuchClass", chain));

	EXPECT_EQ(str(ClassDB::get_parent_class("CDBTDerived")), "CDBTBase");
	{
		ErrorCapture errors;
		EXPECT_EQ(ClassDB::get_parent_class("NoSuchClass"), StringName());
		EXPECT_EQ(errors.last().message, "Cannot get class 'NoSuchClass'.");
	}

	LocalVector<StringName> inheriters;
	ClassDB::get_inheriters_from_class("CDBTBase", inheriters);
	ASSERT_EQ(inheriters.size(), 1u);
	EXPECT_EQ(str(inheriters[0]), "CDBTDerived");
}

TEST_F(ClassDBTest, ClassListSortsOnlyTheAppendedPart) {
	LocalVector<StringName> list;
	list.push_back("zzz_first");
	ClassDB::get_class_list(list);
	ASSERT_GT(list.size(), 5u);
	EXPECT_EQ(str(list[0]), "zzz_first");
	for (uint32_t i = 2; i < list.size(); i++) {
		EXPECT_TRUE(list[i - 1] < list[i]);
	}
}

TEST_F(ClassDBTest, AddingAClassTwiceKeepsTheFirst) {
	ErrorCapture errors;
	ClassDB::_add_class(CDBTBase::get_vltype_static(), &Object::get_vltype_static());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Class 'CDBTBase' already exists.");
	EXPECT_EQ(str(ClassDB::get_parent_class("CDBTBase")), "Object");
	EXPECT_TRUE(ClassDB::has_method("CDBTBase", "ping"));
}

TEST_F(ClassDBTest, InstantiationRules) {
	Object *obj = ClassDB::instantiate("CDBTDerived");
	ASSERT_NE(obj, nullptr);
	EXPECT_EQ(str(obj->get_class()), "CDBTDerived");
	memdelete(obj);

	Object *alias = ClassDB::instantiate("CDBTOldName");
	ASSERT_NE(alias, nullptr);
	EXPECT_EQ(str(alias->get_class()), "CDBTBase");
	memdelete(alias);

	EXPECT_TRUE(ClassDB::can_instantiate("CDBTBase"));
	EXPECT_FALSE(ClassDB::can_instantiate("CDBTAbstract"));
	EXPECT_TRUE(ClassDB::is_abstract("CDBTAbstract"));
	EXPECT_FALSE(ClassDB::is_abstract("CDBTBase"));
	{
		ErrorCapture errors;
		EXPECT_EQ(ClassDB::instantiate("CDBTAbstract"), nullptr);
		EXPECT_EQ(errors.last().message, "Class 'CDBTAbstract' or its base class cannot be instantiated.");
		EXPECT_EQ(ClassDB::instantiate("NoSuchClass"), nullptr);
		EXPECT_EQ(errors.last().message, "Cannot get class 'NoSuchClass'.");
	}

	ClassDB::set_class_enabled("CDBTBase", false);
	{
		ErrorCapture errors;
		EXPECT_EQ(ClassDB::instantiate("CDBTOldName"), nullptr);
		EXPECT_EQ(errors.last().message, "Class 'CDBTOldName' is disabled.");
		EXPECT_FALSE(ClassDB::is_class_enabled("CDBTOldName"));
	}
	ClassDB::set_class_enabled("CDBTBase", true);
	EXPECT_TRUE(ClassDB::is_class_enabled("CDBTBase"));
}

TEST_F(ClassDBTest, EditorOnlyClassesNeedTheEditor) {
	Engine engine;
	EXPECT_FALSE(ClassDB::can_instantiate("CDBTEditorOnly"));
	{
		ErrorCapture errors;
		EXPECT_EQ(ClassDB::instantiate("CDBTEditorOnly"), nullptr);
		EXPECT_EQ(errors.last().error, "Class 'CDBTEditorOnly' can only be instantiated by editor.");
	}
	engine.set_editor_hint(true);
	Object *obj = ClassDB::instantiate("CDBTEditorOnly");
	ASSERT_NE(obj, nullptr);
	memdelete(obj);
}

TEST_F(ClassDBTest, RuntimeClassesArePlaceholdersInTheEditor) {
	Engine engine;
	engine.set_editor_hint(true);
	Object *real = ClassDB::instantiate_no_placeholders("CDBTRuntime");
	ASSERT_NE(real, nullptr);
	EXPECT_FALSE(real->is_extension_placeholder());
	memdelete(real);

	Object *placeholder = ClassDB::instantiate("CDBTRuntime");
	ASSERT_NE(placeholder, nullptr);
	EXPECT_TRUE(placeholder->is_extension_placeholder());
	EXPECT_EQ(str(placeholder->get_class()), "CDBTRuntime");
	EXPECT_EQ(Object::cast_to<CDBTRuntime>(placeholder), nullptr); // A native Object underneath.

	// The runtime class's property is stored by the placeholder; unset ones read the default.
	EXPECT_EQ(int(placeholder->get("power")), 0);
	placeholder->set("power", 12);
	EXPECT_EQ(int(placeholder->get("power")), 12);
	EXPECT_EQ(str(placeholder->to_string()), "");

	// Its methods are refused.
	{
		ErrorCapture errors;
		Callable::CallError ce;
		placeholder->callp("get_power", nullptr, 0, ce);
		EXPECT_EQ(errors.last().message, "Cannot call method bind 'get_power' on placeholder instance.");
	}
	// Placeholders of one class share one placeholder record and type record.
	Object *second = ClassDB::instantiate("CDBTRuntime");
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(&second->get_vltype(), &placeholder->get_vltype());
	memdelete(second);
	memdelete(placeholder);
}

TEST_F(ClassDBTest, BindingRefusals) {
	ErrorCapture errors;
	EXPECT_EQ(ClassDB::bind_method(D_METHOD("ping"), &CDBTDerived::extra), nullptr);
	EXPECT_EQ(errors.last().message, "Class 'CDBTDerived' already has a method 'ping'.");

	EXPECT_EQ(ClassDB::bind_method(D_METHOD("one_named_twice", "a", "b"), &CDBTSpare::one), nullptr);
	EXPECT_EQ(errors.last().message, "Method definition provides more arguments than the method actually has 'CDBTSpare::one_named_twice'.");

	EXPECT_EQ(ClassDB::bind_method(D_METHOD("two_defaults_three"), &CDBTSpare::two, 1, 2, 3), nullptr);
	EXPECT_EQ(errors.last().message, "Method definition for 'CDBTSpare::two_defaults_three' provides more default arguments than the method has arguments.");
	EXPECT_FALSE(ClassDB::has_method("CDBTSpare", "two_defaults_three"));

	MethodBind *unnamed = ClassDB::bind_method(D_METHOD("one_unnamed"), &CDBTSpare::one);
	ASSERT_NE(unnamed, nullptr);
	EXPECT_EQ(str(unnamed->get_argument_info(0).name), "_unnamed_arg0");

	ASSERT_NE(two_all_defaults_bind, nullptr);
	EXPECT_EQ(ClassDB::get_method("CDBTSpare", "two_all_defaults"), two_all_defaults_bind);
	CDBTSpare *spare = memnew(CDBTSpare);
	EXPECT_EQ(int(spare->call("two_all_defaults")), 3);
	memdelete(spare);
}

TEST_F(ClassDBTest, CompatibilityBindsAreFoundByHash) {
	MethodBind *current = ClassDB::get_method("CDBTSpare", "two_all_defaults");
	ASSERT_NE(current, nullptr);
	MethodBind *old = ClassDB::bind_compatibility_method(D_METHOD("two_all_defaults", "a"), &CDBTSpare::one);
	ASSERT_NE(old, nullptr);
	EXPECT_EQ(ClassDB::get_method("CDBTSpare", "two_all_defaults"), current);

	bool exists = false;
	bool deprecated = false;
	EXPECT_EQ(ClassDB::get_method_with_compatibility("CDBTSpare", "two_all_defaults", current->get_hash(), &exists, &deprecated), current);
	EXPECT_TRUE(exists);
	EXPECT_FALSE(deprecated);
	EXPECT_EQ(ClassDB::get_method_with_compatibility("CDBTSpare", "two_all_defaults", old->get_hash(), &exists, &deprecated), old);
	EXPECT_TRUE(deprecated);
	exists = false;
	EXPECT_EQ(ClassDB::get_method_with_compatibility("CDBTSpare", "two_all_defaults", 12345, &exists, nullptr), nullptr);
	EXPECT_TRUE(exists);
	EXPECT_EQ(ClassDB::get_method_with_compatibility("CDBTSpare", "two_all_defaults", (uint64_t(1) << 32) | current->get_hash(), nullptr, nullptr), nullptr);
	Vector<uint32_t> hashes = ClassDB::get_method_compatibility_hashes("CDBTSpare", "two_all_defaults");
	ASSERT_EQ(hashes.size(), 1);
	EXPECT_EQ(hashes[0], old->get_hash());
}

TEST_F(ClassDBTest, MethodListsAndLookups) {
	List<MethodInfo> own;
	ClassDB::get_method_list("CDBTBase", &own, true, true);
	std::vector<std::string> names;
	for (const MethodInfo &mi : own) {
		names.push_back(str(mi.name));
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "ping" })); // Accessors are left out.

	bool valid = false;
	EXPECT_EQ(ClassDB::get_method_argument_count("CDBTDerived", "set_slot", &valid), 2);
	EXPECT_TRUE(valid);
	EXPECT_EQ(ClassDB::get_method_argument_count("CDBTDerived", "set_slot", &valid, true), 0);
	EXPECT_FALSE(valid);

	MethodInfo info;
	EXPECT_TRUE(ClassDB::get_method_info("CDBTDerived", "get_slot", &info));
	EXPECT_EQ(info.arguments.size(), 1);
	EXPECT_TRUE(info.flags & METHOD_FLAG_CONST);
	EXPECT_TRUE(ClassDB::get_method_info("CDBTDerived", "_init", &info));
	EXPECT_TRUE(info.flags & METHOD_FLAG_VIRTUAL);

	ClassDB::set_class_enabled("CDBTDerived", false);
	EXPECT_FALSE(ClassDB::get_method_info("CDBTDerived", "extra", nullptr));
	EXPECT_TRUE(ClassDB::get_method_info("CDBTDerived", "ping", nullptr));
	ClassDB::set_class_enabled("CDBTDerived", true);
}

TEST_F(ClassDBTest, VirtualMethodDeclaredTwiceKeepsTheFirst) {
	ClassDB::add_virtual_method("CDBTSpare", MethodInfo(Variant::INT, "_hook"), true, { "x" });
	ErrorCapture errors;
	ClassDB::add_virtual_method("CDBTSpare", MethodInfo(Variant::INT, "_hook", PropertyInfo(Variant::INT, "a")), true, { "a" });
	EXPECT_EQ(errors.last().message, "Virtual method already bound 'CDBTSpare::_hook'.");
	List<MethodInfo> virtuals;
	ClassDB::get_virtual_methods("CDBTSpare", &virtuals, true);
	ASSERT_EQ(virtuals.size(), 1);
	EXPECT_EQ(virtuals.front()->get().arguments.size(), 0);
	// The first declaration had one name for no arguments: a warning.
	EXPECT_TRUE(errors.count() >= 1u);
}

TEST_F(ClassDBTest, PropertiesThroughAccessors) {
	CDBTDerived *obj = memnew(CDBTDerived);
	bool valid = false;
	EXPECT_TRUE(ClassDB::set_property(obj, "slot_1", 9, &valid));
	EXPECT_TRUE(valid);
	EXPECT_EQ(obj->get_slot(1), 9);
	Variant v;
	EXPECT_TRUE(ClassDB::get_property(obj, "slot_1", v));
	EXPECT_EQ(int(v), 9);

	EXPECT_TRUE(ClassDB::set_property(obj, "read_only", 77, &valid));
	EXPECT_FALSE(valid);
	EXPECT_EQ(obj->get_speed(), 3);

	EXPECT_TRUE(ClassDB::get_property(obj, "ping", v));
	EXPECT_EQ(v.get_type(), Variant::CALLABLE);
	EXPECT_TRUE(ClassDB::get_property(obj, "moved", v));
	EXPECT_EQ(v.get_type(), Variant::SIGNAL);
	EXPECT_TRUE(ClassDB::get_property(obj, "free", v));
	EXPECT_EQ(v.get_type(), Variant::CALLABLE);
	EXPECT_TRUE(ClassDB::get_property(obj, "LOOSE", v));
	EXPECT_EQ(int(v), 42);
	EXPECT_FALSE(ClassDB::get_property(obj, "nothing_here", v));

	EXPECT_EQ(ClassDB::get_property_index("CDBTDerived", "slot_1", &valid), 1);
	EXPECT_EQ(ClassDB::get_property_index("CDBTDerived", "nope", &valid), -1);
	EXPECT_FALSE(valid);
	EXPECT_EQ(str(ClassDB::get_property_setter("CDBTDerived", "speed")), "set_speed");
	EXPECT_EQ(ClassDB::get_property_type("CDBTDerived", "speed"), Variant::INT);
	EXPECT_FALSE(ClassDB::has_property("CDBTDerived", "speed", true));
	EXPECT_TRUE(ClassDB::has_property("CDBTDerived", "speed"));
	memdelete(obj);
}

TEST_F(ClassDBTest, PropertyEntriesListTheClassBeforeItsAncestors) {
	List<PropertyInfo> list;
	ClassDB::get_property_list("CDBTDerived", &list);
	EXPECT_EQ(names_of(list), (std::vector<std::string>{ "extra_value", "Movement", "speed", "Plain", "slot_1", "read_only" }));
	auto it = list.front()->next();
	EXPECT_EQ(it->get().usage, uint32_t(PROPERTY_USAGE_GROUP));
	EXPECT_EQ(str(it->get().hint_string), "move_,2");
	EXPECT_EQ(str(it->next()->next()->get().hint_string), "plain_");
}

TEST_F(ClassDBTest, PropertyDeclarationRefusals) {
	ErrorCapture errors;
	ClassDB::add_property("CDBTSpare", PropertyInfo(Variant::INT, "p"), "missing_setter", "");
	EXPECT_EQ(errors.last().message, "Invalid setter 'CDBTSpare::missing_setter' for property 'p'.");
	ClassDB::add_property("CDBTBase", PropertyInfo(Variant::INT, "p2"), "set_slot", "");
	EXPECT_EQ(errors.last().message, "Invalid function for setter 'CDBTBase::set_slot' for property 'p2'.");
	ClassDB::add_property("CDBTBase", PropertyInfo(Variant::INT, "p3"), "", "get_slot");
	EXPECT_EQ(errors.last().message, "Invalid function for getter 'CDBTBase::get_slot' for property 'p3'.");
	ClassDB::add_property("CDBTBase", PropertyInfo(Variant::INT, "speed"), "set_speed", "get_speed");
	EXPECT_EQ(errors.last().message, "Object 'CDBTBase' already has property 'speed'.");
	EXPECT_FALSE(ClassDB::has_property("CDBTSpare", "p"));
}

TEST_F(ClassDBTest, SignalsAndConstants) {
	EXPECT_TRUE(ClassDB::has_signal("CDBTDerived", "moved"));
	EXPECT_FALSE(ClassDB::has_signal("CDBTDerived", "moved", true));
	{
		ErrorCapture errors;
		ClassDB::add_signal("CDBTDerived", MethodInfo("moved"));
		EXPECT_EQ(errors.last().message, "Class 'CDBTDerived' already has signal 'moved'.");
		EXPECT_FALSE(ClassDB::has_signal("CDBTDerived", "moved", true));
	}

	EXPECT_TRUE(ClassDB::has_enum("CDBTBase", "Mode"));
	List<StringName> mode;
	ClassDB::get_enum_constants("CDBTBase", "Mode", &mode);
	ASSERT_EQ(mode.size(), 2);
	EXPECT_EQ(str(mode.front()->get()), "MODE_A");
	EXPECT_FALSE(ClassDB::is_enum_bitfield("CDBTBase", "Mode"));
	EXPECT_TRUE(ClassDB::is_enum_bitfield("CDBTBase", "Flags")); // The last binding decides.
	EXPECT_EQ(str(ClassDB::get_integer_constant_enum("CDBTDerived", "FLAG_Y")), "Flags");
	bool ok = false;
	EXPECT_EQ(ClassDB::get_integer_constant("CDBTDerived", "LOOSE", &ok), 42);
	EXPECT_TRUE(ok);
	ClassDB::get_integer_constant("CDBTDerived", "MISSING", &ok);
	EXPECT_FALSE(ok);
	{
		ErrorCapture errors;
		ClassDB::bind_integer_constant("CDBTBase", StringName(), "LOOSE", 1);
		EXPECT_EQ(errors.last().error, "Method/function failed.");
		EXPECT_EQ(ClassDB::get_integer_constant("CDBTBase", "LOOSE"), 42);
	}
	List<StringName> connect_flags;
	ClassDB::get_enum_constants("Object", "ConnectFlags", &connect_flags);
	EXPECT_EQ(connect_flags.size(), 5);
}

TEST_F(ClassDBTest, DefaultValuesAreMeasuredOnce) {
	bool valid = false;
	EXPECT_EQ(int(ClassDB::class_get_default_property_value("CDBTBase", "speed", &valid)), 3);
	EXPECT_TRUE(valid);
	ClassDB::class_get_default_property_value("CDBTBase", "nothing", &valid);
	EXPECT_FALSE(valid);

	ClassDB::set_property_default_value("CDBTAbstract", "stated", 5);
	EXPECT_EQ(int(ClassDB::class_get_default_property_value("CDBTAbstract", "stated", &valid)), 5);
	EXPECT_TRUE(valid);
}

TEST_F(ClassDBTest, NativeStructs) {
	ClassDB::register_native_struct("CDBTStruct", "uint64_t id = 0", 8);
	EXPECT_EQ(str(ClassDB::get_native_struct_code("CDBTStruct")), "uint64_t id = 0");
	EXPECT_EQ(ClassDB::get_native_struct_size("CDBTStruct"), 8u);
	ErrorCapture errors;
	EXPECT_EQ(ClassDB::get_native_struct_size("CDBTNoStruct"), 0u);
	EXPECT_EQ(errors.last().error, "Condition \"!native_structs.has(p_name)\" is true. Returning: 0");
}

TEST_F(ClassDBTest, ExtensionApiHashFollowsTheApi) {
	uint32_t h1 = ClassDB::get_api_hash(ClassDB::API_EDITOR_EXTENSION);
	EXPECT_EQ(ClassDB::get_api_hash(ClassDB::API_EDITOR_EXTENSION), h1);
	// A method whose name begins with "_" does not count; an exposed one does.
	MethodBind *unnamed = create_method_bind(&CDBTSpare::one);
	unnamed->set_instance_class("CDBTEditorOnly");
	ClassDB::bind_method_custom("CDBTEditorOnly", unnamed);
	{
		ErrorCapture errors;
		EXPECT_EQ(ClassDB::get_api_hash(ClassDB::API_EDITOR_EXTENSION), h1);
		ASSERT_EQ(errors.count(), 1u);
		EXPECT_EQ(errors.last().error, "Condition \"name.is_empty()\" is true. Continuing.");
	}
	MethodBind *hidden = create_method_bind(&CDBTSpare::two);
	hidden->set_instance_class("CDBTEditorOnly");
	hidden->set_name("_hidden");
	ClassDB::bind_method_custom("CDBTEditorOnly", hidden);
	ErrorCapture errors;
	EXPECT_EQ(ClassDB::get_api_hash(ClassDB::API_EDITOR_EXTENSION), h1);
	MethodBind *shown = create_method_bind(&CDBTSpare::two);
	shown->set_instance_class("CDBTEditorOnly");
	shown->set_name("shown");
	ClassDB::bind_method_custom("CDBTEditorOnly", shown);
	EXPECT_NE(ClassDB::get_api_hash(ClassDB::API_EDITOR_EXTENSION), h1);
}

TEST_F(ClassDBTest, ResourceExtensionsKeepTheFirstClass) {
	ClassDB::add_resource_base_extension("cdbt", "CDBTBase");
	ClassDB::add_resource_base_extension("cdbt", "CDBTSpare");
	EXPECT_TRUE(ClassDB::is_resource_extension("cdbt"));
	List<String> exts;
	ClassDB::get_extensions_for_type("CDBTDerived", &exts);
	bool found = false;
	for (const String &e : exts) {
		found = found || e == "cdbt";
	}
	EXPECT_TRUE(found);
	exts.clear();
	ClassDB::get_extensions_for_type("CDBTSpare", &exts);
	for (const String &e : exts) {
		EXPECT_NE(e, "cdbt");
	}
}

TEST_F(ClassDBTest, ReadLockCannotBeUpgraded) {
	EXPECT_DEATH(
			{
				ClassDB::Locker::Lock read(ClassDB::Locker::STATE_READ);
				ClassDB::Locker::Lock write(ClassDB::Locker::STATE_WRITE);
			},
			"Lock can't be upgraded from read to write.");
}

namespace {

class CDBTAbstractNative : public Object {
	GDCLASS(CDBTAbstractNative, Object);
};

class CDBTHiddenA : public Object {
	GDCLASS(CDBTHiddenA, Object);
};

class CDBTHiddenB : public CDBTHiddenA {
	GDCLASS(CDBTHiddenB, CDBTHiddenA);
};

VLExtensionObjectPtr ext_create(void *p_class_userdata, VLExtensionBool p_notify_postinitialize) {
	return nullptr;
}

} // namespace

TEST_F(ClassDBTest, ExtensionClassRegistration) {
	ClassDB::register_abstract_class<CDBTAbstractNative>();
	CDBTHiddenB::initialize_class(); // Registered, not exposed.
	EXPECT_FALSE(ClassDB::is_class_exposed("CDBTHiddenA"));

	ObjectVLExtension bad;
	bad.class_name = "CDBTExtBad";
	bad.parent_class_name = "CDBTAbstractNative";
	bad.create_instance = ext_create;
	bad.create_vltype();
	{
		ErrorCapture errors;
		ClassDB::register_extension_class(&bad);
		EXPECT_EQ(errors.last().message, "Extension class 'CDBTExtBad' cannot extend native abstract class 'CDBTAbstractNative'.");
		EXPECT_FALSE(ClassDB::class_exists("CDBTExtBad"));
	}

	ObjectVLExtension good;
	good.class_name = "CDBTExtGood";
	good.parent_class_name = "CDBTHiddenB";
	good.is_abstract = true;
	good.create_vltype();
	ClassDB::register_extension_class(&good);
	ASSERT_TRUE(ClassDB::class_exists("CDBTExtGood"));
	EXPECT_EQ(ClassDB::get_api_type("CDBTExtGood"), ClassDB::API_EXTENSION);
	EXPECT_TRUE(ClassDB::is_class_exposed("CDBTHiddenB"));
	EXPECT_TRUE(ClassDB::is_class_exposed("CDBTHiddenA"));
	EXPECT_TRUE(ClassDB::is_parent_class("CDBTExtGood", "CDBTHiddenA"));
	EXPECT_TRUE(ClassDB::is_abstract("CDBTExtGood"));

	{
		ErrorCapture errors;
		ClassDB::register_extension_class(&good);
		EXPECT_EQ(errors.last().message, "Class already registered: 'CDBTExtGood'.");
	}

	ClassDB::unregister_extension_class("CDBTExtGood");
	EXPECT_FALSE(ClassDB::class_exists("CDBTExtGood"));
	ErrorCapture errors;
	ClassDB::unregister_extension_class("CDBTExtGood");
	EXPECT_EQ(errors.last().message, "Class 'CDBTExtGood' does not exist.");
}

TEST_F(ClassDBTest, ObjectsWearTheirExtensionRecord) {
	ObjectVLExtension ext;
	ext.class_name = "CDBTExtWorn";
	ext.parent_class_name = "CDBTBase";
	ext.is_abstract = true;
	ext.create_vltype();
	ClassDB::register_extension_class(&ext);
	CDBTBase *obj = memnew(CDBTBase);
	ClassDB::set_object_extension_instance(obj, "CDBTExtWorn", nullptr);
	EXPECT_EQ(str(obj->get_class()), "CDBTExtWorn");
	EXPECT_TRUE(obj->is_class("CDBTBase"));
	EXPECT_FALSE(obj->is_extension_placeholder());
	{
		ErrorCapture errors;
		ClassDB::set_object_extension_instance(obj, "CDBTBase", nullptr);
		EXPECT_EQ(errors.last().message, "Class 'CDBTBase' has no native extension.");
	}
	memdelete(obj);
	ClassDB::unregister_extension_class("CDBTExtWorn");
}

TEST(ObjectDBDeathTest, LeakReportAtCleanup) {
	ensure_object_test_env();
	EXPECT_EXIT(
			{
				memnew(Object);
				ObjectDB::cleanup();
				fflush(stdout);
				fflush(stderr);
				std::_Exit(0);
			},
			testing::ExitedWithCode(0), "ObjectDB instances leaked at exit \\(run with --verbose for details\\)\\.");
}
