#include "core/object/object.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/ref_counted.h"
#include "core/variant/typed_array.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

namespace {

class ObjTBase : public Object {
	GDCLASS(ObjTBase, Object);

	int value = 0;
	int stored_a = 0;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_value", "value"), &ObjTBase::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &ObjTBase::get_value);
		ClassDB::bind_method(D_METHOD("add", "a", "b"), &ObjTBase::add, DEFVAL(10));
		ClassDB::bind_method(D_METHOD("bump"), &ObjTBase::bump);
		ClassDB::bind_method(D_METHOD("free_self"), &ObjTBase::free_self);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
	}

	bool _set(const StringName &p_name, const Variant &p_value) {
		if (p_name == StringName("a")) {
			object_test_log().push_back("ObjTBase::_set a");
			stored_a = p_value;
			return true;
		}
		return false;
	}

	bool _get(const StringName &p_name, Variant &r_ret) const {
		if (p_name == StringName("a") || p_name == StringName("shared")) {
			r_ret = String("base");
			return true;
		}
		return false;
	}

	void _get_property_list(List<PropertyInfo> *p_list) const {
		p_list->push_back(PropertyInfo(Variant::INT, "a"));
	}

	void _notification(int p_what) {
		object_test_log().push_back("ObjTBase " + std::to_string(p_what));
	}

public:
	void set_value(int p_value) { value = p_value; }
	int get_value() const { return value; }
	int add(int p_a, int p_b) const { return p_a + p_b; }
	void bump() { value++; }
	Variant free_self() {
		Callable::CallError ce;
		callp("free", nullptr, 0, ce);
		return int(ce.error);
	}
	int get_stored_a() const { return stored_a; }
};

class ObjTDerived : public ObjTBase {
	GDCLASS(ObjTDerived, ObjTBase);

	int b = 0;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_b", "b"), &ObjTDerived::set_b);
		ClassDB::bind_method(D_METHOD("get_b"), &ObjTDerived::get_b);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "b"), "set_b", "get_b");
	}

	bool _set(const StringName &p_name, const Variant &p_value) {
		object_test_log().push_back("ObjTDerived::_set " + str(p_name));
		return p_name == StringName("a") || p_name == StringName("only_derived");
	}

	bool _get(const StringName &p_name, Variant &r_ret) const {
		if (p_name == StringName("shared")) {
			r_ret = String("derived");
			return true;
		}
		return false;
	}

	void _notification(int p_what) {
		object_test_log().push_back("ObjTDerived " + std::to_string(p_what));
	}

public:
	bool cancel_next_free = false;

	void set_b(int p_b) { b = p_b; }
	int get_b() const { return b; }
};

// Cancels its own deletion once when asked.
class ObjTCancel : public Object {
	GDCLASS(ObjTCancel, Object);

protected:
	void _notification(int p_what) {
		if (p_what == NOTIFICATION_PREDELETE) {
			predeletes++;
			if (cancel) {
				cancel = false;
				cancel_free();
			}
		}
	}

public:
	bool cancel = false;
	int predeletes = 0;
};

class ObjectTest : public testing::Test {
protected:
	void SetUp() override {
		ensure_object_test_env();
		object_test_log().clear();
	}
};

uint32_t slot_of(ObjectID p_id) {
	return uint32_t(uint64_t(p_id) & 0xFFFFFF);
}

uint64_t validator_of(ObjectID p_id) {
	return (uint64_t(p_id) >> 24) & ((uint64_t(1) << 39) - 1);
}

struct Counter {
	int count = 0;
	void hit() { count++; }
};

class ObjTCounterTarget : public Object {
	GDCLASS(ObjTCounterTarget, Object);

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("hit"), &ObjTCounterTarget::hit);
	}

public:
	int count = 0;
	void hit() { count++; }
};

} // namespace

TEST_F(ObjectTest, FreedSlotIsReusedWithNextValidator) {
	Object *a = memnew(Object);
	ObjectID id_a = a->get_instance_id();
	memdelete(a);
	EXPECT_EQ(ObjectDB::get_instance(id_a), nullptr);

	Object *b = memnew(Object);
	ObjectID id_b = b->get_instance_id();
	EXPECT_EQ(slot_of(id_b), slot_of(id_a));
	EXPECT_EQ(validator_of(id_b), validator_of(id_a) + 1);
	EXPECT_EQ(ObjectDB::get_instance(id_a), nullptr);
	EXPECT_EQ(ObjectDB::get_instance(id_b), b);
	memdelete(b);
}

TEST_F(ObjectTest, FreedSlotsAreHandedOutLastFreedFirst) {
	Object *x = memnew(Object);
	Object *y = memnew(Object);
	Object *z = memnew(Object);
	uint32_t sx = slot_of(x->get_instance_id());
	uint32_t sy = slot_of(y->get_instance_id());
	uint32_t sz = slot_of(z->get_instance_id());
	memdelete(x);
	memdelete(z);
	memdelete(y);
	Object *n1 = memnew(Object);
	Object *n2 = memnew(Object);
	Object *n3 = memnew(Object);
	EXPECT_EQ(slot_of(n1->get_instance_id()), sy);
	EXPECT_EQ(slot_of(n2->get_instance_id()), sz);
	EXPECT_EQ(slot_of(n3->get_instance_id()), sx);
	memdelete(n1);
	memdelete(n2);
	memdelete(n3);
}

TEST_F(ObjectTest, ReferenceCountedIdsCarryTopBit) {
	Object *plain = memnew(Object);
	Ref<RefCounted> counted;
	counted.instantiate();
	EXPECT_FALSE(plain->get_instance_id().is_ref_counted());
	EXPECT_TRUE(counted->get_instance_id().is_ref_counted());
	EXPECT_TRUE(counted->is_ref_counted());
	EXPECT_FALSE(plain->is_ref_counted());
	EXPECT_EQ(ObjectDB::get_instance(counted->get_instance_id()), counted.ptr());
	memdelete(plain);
}

TEST_F(ObjectTest, SlotBeyondTableReportsAndGivesNull) {
	ErrorCapture errors;
	EXPECT_EQ(ObjectDB::get_instance(ObjectID(uint64_t(0xFFFFFF) | (uint64_t(1) << 24))), nullptr);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"slot >= slot_max\" is true. Returning: nullptr");
}

TEST_F(ObjectTest, ObjectCountFollowsCreationAndDeletion) {
	int before = ObjectDB::get_object_count();
	Object *a = memnew(Object);
	Object *b = memnew(Object);
	EXPECT_EQ(ObjectDB::get_object_count(), before + 2);
	memdelete(a);
	EXPECT_EQ(ObjectDB::get_object_count(), before + 1);
	memdelete(b);
	EXPECT_EQ(ObjectDB::get_object_count(), before);
}

TEST_F(ObjectTest, DebugObjectsVisitsLiveObjects) {
	Object *a = memnew(Object);
	struct Found {
		Object *target;
		int hits = 0;
	} found{ a };
	ObjectDB::debug_objects([](Object *p_obj, void *p_ud) {
		Found *f = static_cast<Found *>(p_ud);
		if (p_obj == f->target) {
			f->hits++;
		}
	},
			&found);
	EXPECT_EQ(found.hits, 1);
	memdelete(a);
}

TEST_F(ObjectTest, DetachedObjectCannotBeFound) {
	Object *a = memnew(Object);
	ObjectID id = a->get_instance_id();
	a->detach_from_objectdb();
	EXPECT_TRUE(a->get_instance_id().is_null());
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
	memdelete(a);
}

TEST_F(ObjectTest, NotificationsRunBaseFirstForwardAndDerivedFirstBackward) {
	ObjTDerived *obj = memnew(ObjTDerived);
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "ObjTBase 0", "ObjTDerived 0" }));
	object_test_log().clear();
	obj->notification(10);
	obj->notification(11, true);
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "ObjTBase 10", "ObjTDerived 10", "ObjTDerived 11", "ObjTBase 11" }));
	object_test_log().clear();
	memdelete(obj);
	// Pre-delete, then the late pre-delete, both most derived first.
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "ObjTDerived 1", "ObjTBase 1", "ObjTDerived 3", "ObjTBase 3" }));
}

TEST_F(ObjectTest, CancelFreeKeepsObjectAliveAndSecondDeleteRunsPredeleteAgain) {
	ObjTCancel *obj = memnew(ObjTCancel);
	ObjectID id = obj->get_instance_id();
	obj->cancel = true;
	memdelete(obj);
	ASSERT_EQ(ObjectDB::get_instance(id), obj);
	EXPECT_EQ(obj->predeletes, 1);
	obj->notification(12); // Still usable.
	memdelete(obj);
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
}

TEST_F(ObjectTest, TextFormIsClassAndSignedId) {
	Object *plain = memnew(Object);
	EXPECT_EQ(str(plain->to_string()), "<Object#" + std::to_string((int64_t)(uint64_t)plain->get_instance_id()) + ">");
	memdelete(plain);
	Ref<RefCounted> rc;
	rc.instantiate();
	std::string text = str(rc->to_string());
	EXPECT_EQ(text.rfind("<RefCounted#-", 0), 0u); // Reference-counted ids print negative.
}

TEST_F(ObjectTest, ClassIdentityAndCasts) {
	ObjTDerived *obj = memnew(ObjTDerived);
	Object *as_object = obj;
	EXPECT_EQ(str(obj->get_class()), "ObjTDerived");
	EXPECT_TRUE(obj->is_class("ObjTBase"));
	EXPECT_TRUE(obj->is_class("Object"));
	EXPECT_FALSE(obj->is_class("RefCounted"));
	EXPECT_EQ(Object::cast_to<ObjTBase>(as_object), obj);
	EXPECT_EQ(Object::cast_to<ObjTDerived>(as_object), obj);
	EXPECT_EQ(Object::cast_to<RefCounted>(as_object), nullptr);
	EXPECT_EQ(Object::cast_to<ObjTCancel>(as_object), nullptr);
	EXPECT_EQ(Object::cast_to<ObjTBase>((Object *)nullptr), nullptr);
	const VLType &t = obj->get_vltype();
	ASSERT_EQ(t.get_name_hierarchy().size(), 3);
	EXPECT_EQ(str(t.get_name_hierarchy()[0]), "ObjTDerived");
	EXPECT_EQ(str(t.get_name_hierarchy()[2]), "Object");
	memdelete(obj);
}

TEST_F(ObjectTest, SetRunsBaseFirstAndGetRunsDerivedFirst) {
	ObjTDerived *obj = memnew(ObjTDerived);
	object_test_log().clear();
	bool valid = false;
	obj->set("a", 7, &valid);
	EXPECT_TRUE(valid);
	// The base accepted the write, so the derived _set was not asked.
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "ObjTBase::_set a" }));
	object_test_log().clear();
	obj->set("only_derived", 1, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(object_test_log(), (std::vector<std::string>{ "ObjTDerived::_set only_derived" }));
	EXPECT_EQ(str(obj->get("shared")), "derived");
	EXPECT_EQ(str(obj->get("a")), "base");
	obj->set("nothing", 1, &valid);
	EXPECT_FALSE(valid);
	Variant v = obj->get("nothing", &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(v.get_type(), Variant::NIL);
	memdelete(obj);
}

TEST_F(ObjectTest, ClassPropertiesGoThroughSettersAndGetters) {
	ObjTDerived *obj = memnew(ObjTDerived);
	bool valid = false;
	obj->set("value", 41, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(obj->get_value(), 41);
	EXPECT_EQ(int(obj->get("value")), 41);
	obj->set("b", 3);
	EXPECT_EQ(int(obj->get("b")), 3);
	EXPECT_TRUE(obj->is_edited());
	memdelete(obj);
}

TEST_F(ObjectTest, ScriptPropertyWithoutScriptIsNilAndValid) {
	Object *obj = memnew(Object);
	bool valid = false;
	Variant v = obj->get("script", &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(v.get_type(), Variant::NIL);
	memdelete(obj);
}

TEST_F(ObjectTest, MetadataPathNamesAddAndReadEntries) {
	Object *obj = memnew(Object);
	bool valid = false;
	obj->set("metadata/foo", 5, &valid);
	EXPECT_TRUE(valid);
	EXPECT_TRUE(obj->has_meta("foo"));
	EXPECT_EQ(int(obj->get("metadata/foo", &valid)), 5);
	EXPECT_TRUE(valid);
	obj->get("metadata/missing", &valid);
	EXPECT_FALSE(valid);
	memdelete(obj);
}

TEST_F(ObjectTest, PropertyListOrder) {
	ObjTDerived *obj = memnew(ObjTDerived);
	obj->set_meta("tag", 1);
	List<PropertyInfo> list;
	obj->get_property_list(&list);
	std::vector<std::string> names;
	std::vector<uint32_t> usages;
	for (const PropertyInfo &pi : list) {
		names.push_back(str(pi.name));
		usages.push_back(pi.usage);
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "ObjTBase", "value", "a", "ObjTDerived", "b", "script", "metadata/tag" }));
	EXPECT_EQ(usages[0], uint32_t(PROPERTY_USAGE_CATEGORY));
	EXPECT_EQ(usages[5], uint32_t(PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NEVER_DUPLICATE));

	List<PropertyInfo> reversed;
	obj->get_property_list(&reversed, true);
	names.clear();
	for (const PropertyInfo &pi : reversed) {
		names.push_back(str(pi.name));
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "ObjTDerived", "b", "ObjTBase", "value", "a", "script", "metadata/tag" }));
	memdelete(obj);
}

TEST_F(ObjectTest, CallsByName) {
	ObjTBase *obj = memnew(ObjTBase);
	Callable::CallError ce;
	Variant a = 2;
	const Variant *args[] = { &a };
	Variant ret = obj->callp("add", args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(int(ret), 12); // The default fills the second argument.

	ret = obj->callp("missing", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);

	EXPECT_EQ(int(obj->call("add", 1, 2)), 3);
	EXPECT_EQ(obj->call("missing").get_type(), Variant::NIL);

	Array arr;
	arr.push_back(4);
	arr.push_back(5);
	EXPECT_EQ(int(obj->callv("add", arr)), 9);
	memdelete(obj);
}

TEST_F(ObjectTest, CallvReportsFailedCall) {
	ObjTBase *obj = memnew(ObjTBase);
	ErrorCapture errors;
	Variant ret = obj->callv("missing", Array());
	EXPECT_EQ(ret.get_type(), Variant::NIL);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message.rfind("Error calling method from 'callv': ", 0), 0u);
	memdelete(obj);
}

TEST_F(ObjectTest, CallConstRefusesNonConstMethods) {
	ObjTBase *obj = memnew(ObjTBase);
	Callable::CallError ce;
	obj->call_const("bump", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST);
	EXPECT_EQ(obj->get_value(), 0);
	Variant v = obj->call_const("get_value", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	obj->call_const("free", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST);
	memdelete(obj);
}

TEST_F(ObjectTest, FreePseudoMethod) {
	ObjTBase *obj = memnew(ObjTBase);
	ObjectID id = obj->get_instance_id();
	Callable::CallError ce;
	Variant arg = 1;
	const Variant *args[] = { &arg };
	obj->callp("free", args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(ce.expected, 0);
	ASSERT_EQ(ObjectDB::get_instance(id), obj);

	{
		// Freeing from inside one of its own methods is refused.
		ErrorCapture errors;
		Variant r = obj->callp("free_self", nullptr, 0, ce);
		EXPECT_EQ(int(r), int(Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND));
		ASSERT_EQ(errors.count(), 1u);
		EXPECT_EQ(errors.last().message, "Object is locked and can't be freed.");
		ASSERT_EQ(ObjectDB::get_instance(id), obj);
	}

	EXPECT_TRUE(obj->has_method("free"));
	bool valid = false;
	EXPECT_EQ(obj->get_method_argument_count("free", &valid), 0);
	EXPECT_TRUE(valid);

	obj->callp("free", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);

	Ref<RefCounted> rc;
	rc.instantiate();
	ErrorCapture errors;
	rc->callp("free", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Can't free a RefCounted object.");
}

TEST_F(ObjectTest, BoundCallMethodChecksItsFirstArgument) {
	ObjTBase *obj = memnew(ObjTBase);
	Callable::CallError ce;
	obj->callp("call", nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(ce.expected, 1);

	Variant bad = 3;
	const Variant *bad_args[] = { &bad };
	obj->callp("call", bad_args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(ce.argument, 0);
	EXPECT_EQ(ce.expected, int(Variant::STRING_NAME));

	Variant name = StringName("add");
	Variant a = 1;
	Variant b = 1;
	const Variant *args[] = { &name, &a, &b };
	EXPECT_EQ(int(obj->callp("call", args, 3, ce)), 2);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	memdelete(obj);
}

TEST_F(ObjectTest, MethodListHasFreeAndVirtualMethods) {
	Object *obj = memnew(Object);
	List<MethodInfo> methods;
	obj->get_method_list(&methods);
	bool has_free = false;
	bool has_connect = false;
	bool init_virtual = false;
	for (const MethodInfo &mi : methods) {
		if (mi.name == "free") {
			has_free = true;
			EXPECT_EQ(mi.flags, uint32_t(METHOD_FLAG_NORMAL));
		}
		if (mi.name == "connect") {
			has_connect = true;
		}
		if (mi.name == "_init") {
			init_virtual = (mi.flags & METHOD_FLAG_VIRTUAL) && (mi.flags & METHOD_FLAG_OBJECT_CORE);
		}
	}
	EXPECT_TRUE(has_free);
	EXPECT_TRUE(has_connect);
	EXPECT_TRUE(init_virtual);

	MethodBind *emit = ClassDB::get_method("Object", "emit_signal");
	ASSERT_NE(emit, nullptr);
	EXPECT_TRUE(emit->is_vararg());
	PropertyInfo arg5 = emit->get_argument_info(0);
	EXPECT_EQ(str(arg5.name), "signal");
	memdelete(obj);
}

TEST_F(ObjectTest, MetadataNotificationsAndValidation) {
	Object *obj = memnew(Object);
	ObjTCounterTarget *target = memnew(ObjTCounterTarget);
	obj->connect("property_list_changed", Callable(target, "hit"));

	obj->set_meta("first", 1);
	EXPECT_EQ(target->count, 1);
	obj->set_meta("first", 2); // Existing key: no notification.
	EXPECT_EQ(target->count, 1);
	obj->set_meta("_hidden", 3); // Hidden key: no notification.
	EXPECT_EQ(target->count, 1);
	obj->remove_meta("first");
	EXPECT_EQ(target->count, 2);
	obj->remove_meta("missing");
	EXPECT_EQ(target->count, 2);

	{
		ErrorCapture errors;
		obj->set_meta("1abc", 1);
		ASSERT_EQ(errors.count(), 1u);
		EXPECT_EQ(errors.last().message, "Invalid metadata identifier: '1abc'.");
		EXPECT_FALSE(obj->has_meta("1abc"));
	}

	EXPECT_EQ(int(obj->get_meta("missing", 5)), 5);
	{
		ErrorCapture errors;
		EXPECT_EQ(obj->get_meta("missing").get_type(), Variant::NIL);
		ASSERT_EQ(errors.count(), 1u);
		EXPECT_EQ(errors.last().message, "The object does not have any 'meta' values with the key 'missing'.");
	}

	List<StringName> keys;
	obj->get_meta_list(&keys);
	ASSERT_EQ(keys.size(), 1);
	EXPECT_EQ(str(keys.front()->get()), "_hidden");

	Object *other = memnew(Object);
	other->set_meta("_hidden", 9);
	other->set_meta("extra", 4);
	obj->merge_meta_from(other);
	EXPECT_EQ(int(obj->get_meta("_hidden")), 9);
	EXPECT_EQ(int(obj->get_meta("extra")), 4);
	memdelete(other);
	memdelete(target);
	memdelete(obj);
}

TEST_F(ObjectTest, TranslationOffUsesEnglishPluralRule) {
	Object *obj = memnew(Object);
	obj->set_message_translation(false);
	EXPECT_EQ(str(obj->tr_n("apple", "apples", 1)), "apple");
	EXPECT_EQ(str(obj->tr_n("apple", "apples", 0)), "apples");
	EXPECT_EQ(str(obj->tr_n("apple", "apples", 2)), "apples");
	EXPECT_EQ(str(obj->tr("apple")), "apple");
	memdelete(obj);
}

TEST_F(ObjectTest, EditedStateAndSectionFolding) {
	Object *obj = memnew(Object);
	uint32_t v = obj->get_edited_version();
	obj->editor_set_section_unfold("s", true, true);
	EXPECT_EQ(obj->get_edited_version(), v); // Initializing does not mark edited.
	EXPECT_TRUE(obj->editor_is_section_unfolded("s"));
	obj->editor_set_section_unfold("s", false);
	EXPECT_EQ(obj->get_edited_version(), v + 1);
	EXPECT_FALSE(obj->editor_is_section_unfolded("s"));
	EXPECT_TRUE(obj->is_edited());
	memdelete(obj);
}

namespace {

struct BindingLog {
	int created = 0;
	std::vector<intptr_t> freed;
};

BindingLog &binding_log() {
	static BindingLog log;
	return log;
}

void *binding_create(void *p_token, void *p_instance) {
	binding_log().created++;
	return reinterpret_cast<void *>(reinterpret_cast<intptr_t>(p_token) * 10);
}

void binding_free(void *p_token, void *p_instance, void *p_binding) {
	binding_log().freed.push_back(reinterpret_cast<intptr_t>(p_token));
}

const VLExtensionInstanceBindingCallbacks binding_callbacks = { binding_create, binding_free, nullptr };

} // namespace

TEST_F(ObjectTest, InstanceBindingsAreCreatedOnceAndFreedInOrder) {
	binding_log() = BindingLog();
	Object *obj = memnew(Object);
	void *t1 = reinterpret_cast<void *>(intptr_t(1));
	void *t2 = reinterpret_cast<void *>(intptr_t(2));
	void *t3 = reinterpret_cast<void *>(intptr_t(3));
	EXPECT_EQ(obj->get_instance_binding(t1, nullptr), nullptr);
	EXPECT_EQ(obj->get_instance_binding(t1, &binding_callbacks), reinterpret_cast<void *>(intptr_t(10)));
	EXPECT_EQ(obj->get_instance_binding(t1, &binding_callbacks), reinterpret_cast<void *>(intptr_t(10)));
	EXPECT_EQ(binding_log().created, 1);
	obj->get_instance_binding(t2, &binding_callbacks);
	obj->get_instance_binding(t3, &binding_callbacks);
	EXPECT_TRUE(obj->has_instance_binding(t2));
	obj->free_instance_binding(t2);
	EXPECT_FALSE(obj->has_instance_binding(t2));
	EXPECT_TRUE(obj->has_instance_binding(t1));
	EXPECT_TRUE(obj->has_instance_binding(t3));
	EXPECT_EQ(obj->get_instance_binding(t3, nullptr), reinterpret_cast<void *>(intptr_t(30)));
	memdelete(obj);
	EXPECT_EQ(binding_log().freed, (std::vector<intptr_t>{ 2, 1, 3 }));
}

TEST_F(ObjectTest, DeferredCallsAndSetsRunAtFlush) {
	MessageQueue queue;
	ObjTBase *obj = memnew(ObjTBase);
	obj->call_deferred("set_value", 5);
	obj->set_deferred("value", 9);
	EXPECT_EQ(obj->get_value(), 0);
	MessageQueue::get_main_singleton()->flush();
	EXPECT_EQ(obj->get_value(), 9);

	// A target freed before the flush is dropped silently.
	obj->call_deferred("bump");
	memdelete(obj);
	ErrorCapture errors;
	EXPECT_EQ(MessageQueue::get_main_singleton()->flush(), OK);
	EXPECT_TRUE(errors.empty());
}

TEST_F(ObjectTest, ArgumentOptionsForConnectFlags) {
	Object *obj = memnew(Object);
	List<String> options;
	obj->get_argument_options("connect", 2, &options);
	std::vector<std::string> names;
	for (const String &s : options) {
		names.push_back(str(s));
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "CONNECT_DEFERRED", "CONNECT_PERSIST", "CONNECT_ONE_SHOT", "CONNECT_REFERENCE_COUNTED", "CONNECT_APPEND_SOURCE_OBJECT" }));
	options.clear();
	obj->get_argument_options("emit_signal", 0, &options);
	bool quoted = false;
	for (const String &s : options) {
		if (s == "\"script_changed\"") {
			quoted = true;
		}
	}
	EXPECT_TRUE(quoted);
	memdelete(obj);
}

TEST_F(ObjectTest, PropertyAndMethodDescriptions) {
	PropertyInfo res(Variant::OBJECT, "tex", PROPERTY_HINT_RESOURCE_TYPE, "Texture2D", PROPERTY_USAGE_DEFAULT, "Other");
	EXPECT_EQ(str(res.class_name), "Texture2D");
	PropertyInfo empty = PropertyInfo::from_dict(Dictionary());
	EXPECT_EQ(empty.type, Variant::NIL);
	EXPECT_EQ(empty.usage, 6u);
	EXPECT_TRUE(empty.name.is_empty());

	MethodInfo mi(Variant::INT, "m", PropertyInfo(Variant::INT, "a"));
	mi.id = 7;
	Dictionary d = mi;
	EXPECT_TRUE(d.has("id"));
	MethodInfo back = MethodInfo::from_dict(d);
	EXPECT_EQ(back.id, 0);
	EXPECT_EQ(str(back.name), "m");
	ASSERT_EQ(back.arguments.size(), 1);
	EXPECT_EQ(back.return_value.type, Variant::INT);

	// Names do not enter the hash; defaults, const and class names do.
	MethodInfo renamed(Variant::INT, "other", PropertyInfo(Variant::INT, "b"));
	EXPECT_EQ(mi.get_compatibility_hash(), renamed.get_compatibility_hash());
	MethodInfo with_default = mi;
	with_default.default_arguments.push_back(1);
	EXPECT_NE(mi.get_compatibility_hash(), with_default.get_compatibility_hash());
	MethodInfo as_const = mi;
	as_const.flags |= METHOD_FLAG_CONST;
	EXPECT_NE(mi.get_compatibility_hash(), as_const.get_compatibility_hash());
	MethodInfo with_class = mi;
	with_class.arguments.write[0].class_name = "Node";
	EXPECT_NE(mi.get_compatibility_hash(), with_class.get_compatibility_hash());

	EXPECT_EQ(mi.get_argument_meta(1), 0);
	ErrorCapture errors;
	EXPECT_EQ(mi.get_argument_meta(-2), 0);
	EXPECT_EQ(errors.count(), 1u);
}

#include "core/io/resource.h"
#include "core/object/script_language.h"

namespace {

class ObjTLinked : public Resource {
	GDCLASS(ObjTLinked, Resource);

	Ref<Resource> next;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_next", "next"), &ObjTLinked::set_next);
		ClassDB::bind_method(D_METHOD("get_next"), &ObjTLinked::get_next);
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "next", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_next", "get_next");
	}

public:
	void set_next(const Ref<Resource> &p_next) { next = p_next; }
	Ref<Resource> get_next() const { return next; }
};

} // namespace

TEST_F(ObjectTest, ClearingInternalPathsEndsOnCyclicResources) {
	Ref<ObjTLinked> a;
	a.instantiate();
	Ref<ObjTLinked> b;
	b.instantiate();
	a->set_path("res://scene.tscn::1");
	b->set_path("res://scene.tscn::2");
	a->set_next(b);
	b->set_next(a); // A cycle of built-in resources.
	Ref<ObjTLinked> file;
	file.instantiate();
	file->set_path("res://file.tres");

	Object *holder = memnew(Object);
	holder->set_meta("first", a);
	holder->set_meta("file", file);
	holder->clear_internal_resource_paths();
	EXPECT_TRUE(a->get_path().is_empty());
	EXPECT_TRUE(b->get_path().is_empty());
	EXPECT_EQ(str(file->get_path()), "res://file.tres");
	memdelete(holder);
	b->set_next(Ref<Resource>()); // Break the cycle so both are freed.
}

TEST_F(ObjectTest, GlobalClassChainsWithCyclesEnd) {
	ScriptServer::add_global_class("ObjTGlobalA", "ObjTGlobalB", "Fake", "res://a.fake", false, false);
	ScriptServer::add_global_class("ObjTGlobalB", "Node", "Fake", "res://b.fake", false, false);
	EXPECT_EQ(str(ScriptServer::get_global_class_native_base("ObjTGlobalA")), "Node");
	ScriptServer::add_global_class("ObjTGlobalC", "ObjTGlobalA", "Fake", "res://c.fake", false, false);
	List<StringName> inheriters;
	ScriptServer::get_indirect_inheriters_list("ObjTGlobalB", &inheriters);
	ASSERT_EQ(inheriters.size(), 2);
	EXPECT_EQ(str(inheriters.front()->get()), "ObjTGlobalA");
	EXPECT_EQ(str(inheriters.back()->get()), "ObjTGlobalC");

	// Updating B's base to A closes a cycle A -> B -> A; the walks must still end.
	ScriptServer::add_global_class("ObjTGlobalB", "ObjTGlobalA", "Fake", "res://b.fake", false, false);
	ErrorCapture errors;
	EXPECT_EQ(ScriptServer::get_global_class_native_base("ObjTGlobalA"), StringName());
	EXPECT_EQ(errors.count(), 1u);
	inheriters.clear();
	ScriptServer::get_indirect_inheriters_list("ObjTGlobalA", &inheriters);
	// B and C; A itself is the start and is not listed again through B.
	ASSERT_EQ(inheriters.size(), 2);
	EXPECT_TRUE(inheriters.find("ObjTGlobalB") != nullptr);
	EXPECT_TRUE(inheriters.find("ObjTGlobalC") != nullptr);
	ScriptServer::remove_global_class("ObjTGlobalA");
	ScriptServer::remove_global_class("ObjTGlobalB");
	ScriptServer::remove_global_class("ObjTGlobalC");
}

namespace {

class ObjTHolder : public Object {
	GDCLASS(ObjTHolder, Object);

	Object *child = nullptr;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_child", "child"), &ObjTHolder::set_child);
		ClassDB::bind_method(D_METHOD("get_child"), &ObjTHolder::get_child);
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "child"), "set_child", "get_child");
	}

public:
	void set_child(Object *p_child) { child = p_child; }
	Object *get_child() const { return child; }

	// Looks up an extension implementation of a virtual method the way the
	// generated call wrappers do.
	void *lookup_virtual(const StringName &p_name, void *&r_slot) const {
		_vlvirtual_init_method_ptr(123, r_slot, p_name, false);
		return r_slot;
	}
};

int ext_virtual_impl_calls = 0;
void ext_virtual_impl(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *, VLExtensionTypePtr) {
	ext_virtual_impl_calls++;
}

uint32_t ext_seen_hash = 0;
VLExtensionClassCallVirtual ext_get_virtual(void *p_userdata, VLExtensionConstStringNamePtr p_name, uint32_t p_hash) {
	ext_seen_hash = p_hash;
	if (*reinterpret_cast<const StringName *>(p_name) == StringName("_implemented")) {
		return ext_virtual_impl;
	}
	return nullptr;
}

VLExtensionBool ext_get(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionVariantPtr r_ret) {
	if (*reinterpret_cast<const StringName *>(p_name) == StringName("ext_value")) {
		*reinterpret_cast<Variant *>(r_ret) = 77;
		return 1;
	}
	return 0;
}

const VLExtensionPropertyInfo *ext_property_list(VLExtensionClassInstancePtr p_instance, uint32_t *r_count) {
	static StringName name("ext_value");
	static StringName class_name;
	static String hint_string;
	static VLExtensionPropertyInfo info = { uint32_t(Variant::INT), &name, &class_name, 0, &hint_string, uint32_t(PROPERTY_USAGE_DEFAULT) };
	*r_count = 1;
	return &info;
}

int ext_freed_lists = 0;
void ext_free_property_list(VLExtensionClassInstancePtr p_instance, const VLExtensionPropertyInfo *p_list, uint32_t p_count) {
	ext_freed_lists += int(p_count);
}

} // namespace

TEST_F(ObjectTest, IndexedAccessWalksObjectMembers) {
	ObjTHolder *holder = memnew(ObjTHolder);
	ObjTBase *child = memnew(ObjTBase);
	child->set_value(8);
	holder->set_child(child);
	Vector<StringName> path;
	path.push_back("child");
	path.push_back("value");
	bool valid = false;
	EXPECT_EQ(int(holder->get_indexed(path, &valid)), 8);
	EXPECT_TRUE(valid);
	holder->set_indexed(path, 11, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(child->get_value(), 11);
	holder->get_indexed(Vector<StringName>(), &valid);
	EXPECT_FALSE(valid);
	memdelete(child);
	memdelete(holder);
}

TEST_F(ObjectTest, ExtensionRecordsAnswerPropertiesAndVirtuals) {
	ObjectVLExtension ext;
	ext.class_name = "ObjTExtHolder";
	ext.parent_class_name = "ObjTHolder";
	ext.is_abstract = true;
	ext.reloadable = true;
	ext.get = ext_get;
	ext.get_property_list = ext_property_list;
	ext.free_property_list = ext_free_property_list;
	ext.get_virtual = ext_get_virtual;
	ObjTHolder::initialize_class();
	ext.create_vltype();
	ClassDB::register_extension_class(&ext);

	ObjTHolder *obj = memnew(ObjTHolder);
	ClassDB::set_object_extension_instance(obj, "ObjTExtHolder", nullptr);
	EXPECT_EQ(int(obj->get("ext_value")), 77);

	ext_freed_lists = 0;
	List<PropertyInfo> list;
	obj->get_property_list(&list);
	std::vector<std::string> names;
	for (const PropertyInfo &pi : list) {
		names.push_back(str(pi.name));
	}
	// The extension class's category and properties come before the native chain.
	ASSERT_GE(names.size(), 3u);
	EXPECT_EQ(names[0], "ObjTExtHolder");
	EXPECT_EQ(names[1], "ext_value");
	EXPECT_EQ(names[2], "ObjTHolder");
	EXPECT_EQ(ext_freed_lists, 1);

	void *slot = nullptr;
	EXPECT_EQ(obj->lookup_virtual("_implemented", slot), reinterpret_cast<void *>(&ext_virtual_impl));
	EXPECT_EQ(ext_seen_hash, 123u);
	void *missing = nullptr;
	EXPECT_EQ(obj->lookup_virtual("_missing", missing), reinterpret_cast<void *>(intptr_t(-1)));

	// A reload clears the cached slots and the extension record.
	obj->clear_internal_extension();
	EXPECT_EQ(slot, nullptr);
	EXPECT_EQ(missing, nullptr);
	EXPECT_EQ(str(obj->get_class()), "ObjTHolder");
	{
		ErrorCapture errors;
		obj->reset_internal_extension(&ext);
		EXPECT_EQ(errors.last().message, "Unable to recreate VLExtension instance - does this extension support hot reloading?");
		obj->clear_internal_extension();
		EXPECT_EQ(errors.last().error, "Parameter \"_extension\" is null.");
	}
	memdelete(obj);
	ClassDB::unregister_extension_class("ObjTExtHolder");
}
