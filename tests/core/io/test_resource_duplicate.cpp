#include "core/io/resource.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/string/string_name.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"
#include "tests/core/object/script_test_common.h"

#include <gtest/gtest.h>

namespace {

// A resource with one property of each kind that duplication treats apart.
class DupRes : public Resource {
	GDCLASS(DupRes, Resource);

public:
	int value = 0;
	int transient = 0;
	Ref<Resource> sub;
	Ref<Resource> other;
	Ref<Resource> always;
	Ref<Resource> never;
	Array arr;
	Dictionary dict;
	PackedInt32Array packed;

	// A setter that starts a duplication of its own, once.
	static Ref<Resource> probe_target;
	static Ref<Resource> probe_result;
	int probe = 0;

	void set_value(int p_v) { value = p_v; }
	int get_value() const { return value; }
	void set_transient(int p_v) { transient = p_v; }
	int get_transient() const { return transient; }
	void set_sub(const Ref<Resource> &p_r) { sub = p_r; }
	Ref<Resource> get_sub() const { return sub; }
	void set_other(const Ref<Resource> &p_r) { other = p_r; }
	Ref<Resource> get_other() const { return other; }
	void set_always(const Ref<Resource> &p_r) { always = p_r; }
	Ref<Resource> get_always() const { return always; }
	void set_never(const Ref<Resource> &p_r) { never = p_r; }
	Ref<Resource> get_never() const { return never; }
	void set_arr(const Array &p_a) { arr = p_a; }
	Array get_arr() const { return arr; }
	void set_dict(const Dictionary &p_d) { dict = p_d; }
	Dictionary get_dict() const { return dict; }
	void set_packed(const PackedInt32Array &p_p) { packed = p_p; }
	PackedInt32Array get_packed() const { return packed; }
	void set_probe(int p_v) {
		probe = p_v;
		if (probe_target.is_valid()) {
			Ref<Resource> target = probe_target;
			probe_target.unref();
			probe_result = target->duplicate(true);
		}
	}
	int get_probe() const { return probe; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_value", "v"), &DupRes::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &DupRes::get_value);
		ClassDB::bind_method(D_METHOD("set_transient", "v"), &DupRes::set_transient);
		ClassDB::bind_method(D_METHOD("get_transient"), &DupRes::get_transient);
		ClassDB::bind_method(D_METHOD("set_sub", "r"), &DupRes::set_sub);
		ClassDB::bind_method(D_METHOD("get_sub"), &DupRes::get_sub);
		ClassDB::bind_method(D_METHOD("set_other", "r"), &DupRes::set_other);
		ClassDB::bind_method(D_METHOD("get_other"), &DupRes::get_other);
		ClassDB::bind_method(D_METHOD("set_always", "r"), &DupRes::set_always);
		ClassDB::bind_method(D_METHOD("get_always"), &DupRes::get_always);
		ClassDB::bind_method(D_METHOD("set_never", "r"), &DupRes::set_never);
		ClassDB::bind_method(D_METHOD("get_never"), &DupRes::get_never);
		ClassDB::bind_method(D_METHOD("set_arr", "a"), &DupRes::set_arr);
		ClassDB::bind_method(D_METHOD("get_arr"), &DupRes::get_arr);
		ClassDB::bind_method(D_METHOD("set_dict", "d"), &DupRes::set_dict);
		ClassDB::bind_method(D_METHOD("get_dict"), &DupRes::get_dict);
		ClassDB::bind_method(D_METHOD("set_packed", "p"), &DupRes::set_packed);
		ClassDB::bind_method(D_METHOD("get_packed"), &DupRes::get_packed);
		ClassDB::bind_method(D_METHOD("set_probe", "v"), &DupRes::set_probe);
		ClassDB::bind_method(D_METHOD("get_probe"), &DupRes::get_probe);

		ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "transient", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "set_transient", "get_transient");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "sub", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_sub", "get_sub");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "other", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_other", "get_other");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "always", PROPERTY_HINT_RESOURCE_TYPE, "Resource", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_ALWAYS_DUPLICATE), "set_always", "get_always");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "never", PROPERTY_HINT_RESOURCE_TYPE, "Resource", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NEVER_DUPLICATE), "set_never", "get_never");
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "arr"), "set_arr", "get_arr");
		ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "dict"), "set_dict", "get_dict");
		ADD_PROPERTY(PropertyInfo(Variant::PACKED_INT32_ARRAY, "packed"), "set_packed", "get_packed");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "probe"), "set_probe", "get_probe");
	}
};

Ref<Resource> DupRes::probe_target;
Ref<Resource> DupRes::probe_result;

class ResourceDuplicateTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<Resource, DupRes>();
	}
	void TearDown() override {
		DupRes::probe_target.unref();
		DupRes::probe_result.unref();
	}

	static Ref<DupRes> make(const String &p_path = String()) {
		Ref<DupRes> r;
		r.instantiate();
		if (!p_path.is_empty()) {
			r->set_path(p_path);
		}
		return r;
	}
	static Ref<DupRes> as_dup(const Ref<Resource> &p_r) { return Ref<DupRes>(p_r); }
};

TEST_F(ResourceDuplicateTest, ShallowCopiesStoredValuesAndSharesSubResources) {
	Ref<DupRes> src = make();
	src->set_name("orig");
	src->value = 7;
	src->transient = 9;
	src->sub = make();
	src->always = make();
	src->never = make();
	src->arr.push_back(1);
	src->dict["k"] = 2;
	src->packed.push_back(3);

	Ref<DupRes> copy = as_dup(src->duplicate(false));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_NE(copy.ptr(), src.ptr());
	EXPECT_EQ(copy->value, 7);
	EXPECT_EQ(copy->get_name(), "orig");
	EXPECT_EQ(copy->transient, 0); // Not stored, so not copied.
	EXPECT_EQ(copy->sub, src->sub);
	EXPECT_EQ(copy->never, src->never);
	EXPECT_NE(copy->always, src->always);
	EXPECT_TRUE(copy->always.is_valid());
	// Containers and packed arrays are shared by a shallow copy.
	copy->arr.push_back(10);
	copy->dict["new"] = 1;
	EXPECT_EQ(src->arr.size(), 2);
	EXPECT_TRUE(src->dict.has("new"));
	copy->packed.set(0, 99);
	EXPECT_EQ(src->packed[0], 3);
}

TEST_F(ResourceDuplicateTest, DeepCopiesBuiltInSubResourcesOnly) {
	Ref<DupRes> src = make();
	Ref<DupRes> internal = make();
	Ref<DupRes> external = make("res://dup_external.tres");
	Ref<DupRes> in_array = make();
	Ref<DupRes> in_dict = make();
	src->sub = internal;
	src->other = external;
	src->never = make();
	src->arr.push_back(in_array);
	src->dict[in_dict] = in_dict;
	src->packed.push_back(1);

	Ref<DupRes> copy = as_dup(src->duplicate(true));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_NE(copy->sub, src->sub);
	EXPECT_TRUE(as_dup(copy->sub).is_valid());
	EXPECT_EQ(copy->other, external);
	EXPECT_EQ(copy->never, src->never);
	ASSERT_EQ(copy->arr.size(), 1);
	EXPECT_NE(Ref<Resource>(copy->arr[0]), Ref<Resource>(in_array));
	ASSERT_EQ(copy->dict.size(), 1);
	const Variant key = copy->dict.keys()[0];
	EXPECT_NE(Ref<Resource>(key), Ref<Resource>(in_dict));
	// The same source under a key and a value maps to one copy.
	EXPECT_EQ(Ref<Resource>(copy->dict[key]), Ref<Resource>(key));
	// Containers and packed arrays are new.
	copy->arr.push_back(2);
	EXPECT_EQ(src->arr.size(), 1);
	copy->packed.set(0, 5);
	EXPECT_EQ(src->packed[0], 1);
}

TEST_F(ResourceDuplicateTest, DeepCopyKeepsContainerTyping) {
	Ref<DupRes> src = make();
	src->arr.set_typed(Variant::OBJECT, StringName("Resource"), Variant());
	src->arr.push_back(make());
	src->dict.set_typed(Variant::STRING, StringName(), Variant(), Variant::INT, StringName(), Variant());
	src->dict["k"] = 1;

	Ref<DupRes> copy = as_dup(src->duplicate(true));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_EQ(copy->arr.get_typed_builtin(), uint32_t(Variant::OBJECT));
	EXPECT_EQ(copy->arr.get_typed_class_name(), StringName("Resource"));
	EXPECT_NE(Ref<Resource>(copy->arr[0]), Ref<Resource>(src->arr[0]));
	EXPECT_EQ(copy->dict.get_typed_key_builtin(), uint32_t(Variant::STRING));
	EXPECT_EQ(copy->dict.get_typed_value_builtin(), uint32_t(Variant::INT));
	EXPECT_EQ(copy->dict["k"], Variant(1));
}

TEST_F(ResourceDuplicateTest, DeepModesDecideWhichSubResourcesAreCopied) {
	struct Case {
		ResourceDeepDuplicateMode mode;
		bool internal_copied;
		bool external_copied;
	};
	const Case cases[] = {
		{ RESOURCE_DEEP_DUPLICATE_NONE, false, false },
		{ RESOURCE_DEEP_DUPLICATE_INTERNAL, true, false },
		{ RESOURCE_DEEP_DUPLICATE_ALL, true, true },
	};
	for (const Case &c : cases) {
		Ref<DupRes> src = make();
		src->sub = make();
		src->other = make("res://dup_mode_external.tres");
		src->arr.push_back(src->other);
		Ref<DupRes> copy = as_dup(src->duplicate_deep(c.mode));
		ASSERT_TRUE(copy.is_valid()) << c.mode;
		EXPECT_EQ(copy->sub != src->sub, c.internal_copied) << c.mode;
		EXPECT_EQ(copy->other != src->other, c.external_copied) << c.mode;
		// Inside a container the same source gives the same copy.
		EXPECT_EQ(Ref<Resource>(copy->arr[0]), copy->other) << c.mode;
		// Containers are copied whatever the mode.
		copy->arr.push_back(1);
		EXPECT_EQ(src->arr.size(), 1) << c.mode;
	}
}

TEST_F(ResourceDuplicateTest, DeepAllNeverCopiesScripts) {
	Ref<DupRes> src = make();
	Ref<MockScript> script;
	script.instantiate();
	src->sub = script;
	Ref<DupRes> copy = as_dup(src->duplicate_deep(RESOURCE_DEEP_DUPLICATE_ALL));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_EQ(copy->sub, Ref<Resource>(script));
}

TEST_F(ResourceDuplicateTest, SharedSubResourceIsCopiedOnce) {
	Ref<DupRes> src = make();
	Ref<DupRes> shared = make();
	src->sub = shared;
	src->other = shared;
	src->arr.push_back(shared);
	Ref<DupRes> copy = as_dup(src->duplicate(true));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_NE(copy->sub, Ref<Resource>(shared));
	EXPECT_EQ(copy->sub, copy->other);
	EXPECT_EQ(Ref<Resource>(copy->arr[0]), copy->sub);
}

TEST_F(ResourceDuplicateTest, CycleMapsToTheCopy) {
	Ref<DupRes> src = make();
	Ref<DupRes> child = make();
	src->sub = child;
	child->sub = src; // Back to the parent.
	src->other = src; // And to itself.

	Ref<DupRes> copy = as_dup(src->duplicate(true));
	ASSERT_TRUE(copy.is_valid());
	Ref<DupRes> child_copy = as_dup(copy->sub);
	ASSERT_TRUE(child_copy.is_valid());
	EXPECT_NE(child_copy, child);
	EXPECT_EQ(child_copy->sub, Ref<Resource>(copy));
	EXPECT_EQ(copy->other, Ref<Resource>(copy));

	// Break the cycles so that the objects are freed.
	child->sub.unref();
	src->other.unref();
	child_copy->sub.unref();
	copy->other.unref();
}

TEST_F(ResourceDuplicateTest, DuplicateDeepRejectsModesOutOfRange) {
	Ref<DupRes> src = make();
	for (int mode : { 3, 4, -1 }) {
		ErrorCapture capture;
		EXPECT_TRUE(src->duplicate_deep((ResourceDeepDuplicateMode)mode).is_null()) << mode;
		ASSERT_EQ(capture.count(), 1u) << mode;
		EXPECT_EQ(capture.last().error, "Index p_deep_subresources_mode = " + std::to_string(mode) + " is out of bounds (RESOURCE_DEEP_DUPLICATE_MAX = 3).");
	}
}

TEST_F(ResourceDuplicateTest, DuplicationFromASetterStartsItsOwnSession) {
	Ref<DupRes> src = make();
	src->sub = make();
	DupRes::probe_target = src;

	Ref<DupRes> outer = as_dup(src->duplicate(true));
	ASSERT_TRUE(outer.is_valid());
	Ref<DupRes> inner = as_dup(DupRes::probe_result);
	ASSERT_TRUE(inner.is_valid());
	EXPECT_NE(inner, outer);
	ASSERT_TRUE(inner->sub.is_valid());
	EXPECT_NE(inner->sub, outer->sub);
	EXPECT_NE(inner->sub, src->sub);
}

TEST_F(ResourceDuplicateTest, FromVariantSharesCopiesUntilTeardown) {
	Ref<DupRes> res = make();
	res->sub = make();

	// At depth 0 a resource duplicates as by duplicate() or duplicate_deep().
	Ref<DupRes> top = as_dup(res->_duplicate_from_variant(false, RESOURCE_DEEP_DUPLICATE_NONE, 0));
	ASSERT_TRUE(top.is_valid());
	EXPECT_EQ(top->sub, res->sub);
	top = as_dup(res->_duplicate_from_variant(true, RESOURCE_DEEP_DUPLICATE_INTERNAL, 0));
	ASSERT_TRUE(top.is_valid());
	EXPECT_NE(top->sub, res->sub);

	// Nested: one session across calls, ended by the teardown.
	Ref<Resource> a = res->_duplicate_from_variant(true, RESOURCE_DEEP_DUPLICATE_INTERNAL, 1);
	Ref<Resource> b = res->_duplicate_from_variant(true, RESOURCE_DEEP_DUPLICATE_INTERNAL, 2);
	EXPECT_TRUE(a.is_valid());
	EXPECT_EQ(a, b);
	Resource::_teardown_duplicate_from_variant();
	Ref<Resource> c = res->_duplicate_from_variant(true, RESOURCE_DEEP_DUPLICATE_INTERNAL, 1);
	EXPECT_NE(a, c);
	Resource::_teardown_duplicate_from_variant();
}

TEST_F(ResourceDuplicateTest, LocalSceneCopiesOnlyLocalToSceneSubResources) {
	Node *scene = reinterpret_cast<Node *>(uintptr_t(0x10)); // Only compared, never used.
	Ref<DupRes> src = make();
	Ref<DupRes> local = make();
	local->set_local_to_scene(true);
	src->sub = local;
	src->other = make();
	src->arr.push_back(local);

	Resource::DuplicateRemapCache map;
	Ref<DupRes> copy = as_dup(src->duplicate_for_local_scene(scene, map));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_EQ(copy->get_local_scene(), scene);
	EXPECT_NE(copy->sub, Ref<Resource>(local));
	EXPECT_EQ(as_dup(copy->sub)->get_local_scene(), scene);
	EXPECT_EQ(copy->other, src->other);
	EXPECT_EQ(Ref<Resource>(copy->arr[0]), copy->sub);
	EXPECT_TRUE(map.has(src));
	EXPECT_TRUE(map.has(local));

	// A deep mode is refused for local-to-scene duplication.
	Resource::DuplicateParams params;
	params.local_scene = scene;
	params.subres_mode = RESOURCE_DEEP_DUPLICATE_ALL;
	ErrorCapture capture;
	EXPECT_TRUE(src->_duplicate(params).is_null());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "Duplication for local-to-scene can't specify a deep duplicate mode.");
}

TEST_F(ResourceDuplicateTest, ConfigureForLocalSceneMapsLocalSubResourcesToThemselves) {
	Node *scene = reinterpret_cast<Node *>(uintptr_t(0x20));
	Ref<DupRes> src = make();
	Ref<DupRes> local = make();
	local->set_local_to_scene(true);
	Ref<DupRes> deeper = make();
	deeper->set_local_to_scene(true);
	local->sub = deeper;
	src->dict["x"] = local;
	src->other = make();

	Resource::DuplicateRemapCache map;
	src->configure_for_local_scene(scene, map);
	EXPECT_EQ(src->get_local_scene(), scene);
	EXPECT_EQ(local->get_local_scene(), scene);
	EXPECT_EQ(deeper->get_local_scene(), scene);
	ASSERT_TRUE(map.has(local));
	EXPECT_EQ(map[local], Ref<Resource>(local));
	EXPECT_TRUE(map.has(deeper));
	EXPECT_FALSE(map.has(src->other));
}

TEST_F(ResourceDuplicateTest, LocalSceneDuplicationInsideAnotherSessionGoesOn) {
	Node *scene = reinterpret_cast<Node *>(uintptr_t(0x30));
	Ref<DupRes> outer = make();
	Ref<DupRes> src = make();
	Ref<DupRes> local = make();
	local->set_local_to_scene(true);
	src->sub = local;

	// A container duplication keeps its session open until teardown.
	Ref<Resource> outer_copy = outer->_duplicate_from_variant(true, RESOURCE_DEEP_DUPLICATE_INTERNAL, 1);
	ASSERT_TRUE(outer_copy.is_valid());
	Resource::DuplicateRemapCache map;
	Ref<DupRes> copy;
	{
		ErrorCapture capture;
		copy = as_dup(src->duplicate_for_local_scene(scene, map));
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Resource::duplicate_for_local_scene() called during an ongoing duplication session. This is an engine bug.");
	}
	ASSERT_TRUE(copy.is_valid());
	EXPECT_NE(copy->sub, Ref<Resource>(local));
	// The copies went to the caller's map; the outer session is back in place.
	EXPECT_TRUE(map.has(src));
	EXPECT_TRUE(map.has(local));
	EXPECT_FALSE(map.has(outer));
	EXPECT_EQ(outer->_duplicate_from_variant(true, RESOURCE_DEEP_DUPLICATE_INTERNAL, 1), outer_copy);
	Resource::_teardown_duplicate_from_variant();
}

// Known to its own code only: the class database can't make another one.
class UnregisteredRes : public Resource {
	GDCLASS(UnregisteredRes, Resource);
};

TEST_F(ResourceDuplicateTest, ClassThatCannotBeInstantiatedGivesNull) {
	Ref<UnregisteredRes> src;
	src.instantiate();
	ErrorCapture capture;
	EXPECT_TRUE(src->duplicate().is_null());
	ASSERT_GE(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"r.is_null()\" is true. Returning: Ref<Resource>()");

	// A sub-resource that can't be copied leaves a null in the copy.
	Ref<DupRes> holder = make();
	holder->sub = src;
	capture.clear();
	Ref<DupRes> copy = as_dup(holder->duplicate(true));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_TRUE(copy->sub.is_null());
}

TEST_F(ResourceDuplicateTest, ScriptFacingDuplicateDeepBinding) {
	MethodBind *mb = ClassDB::get_method("Resource", "duplicate_deep");
	ASSERT_NE(mb, nullptr);
	EXPECT_EQ(mb->get_argument_count(), 1);
	EXPECT_EQ(ClassDB::get_integer_constant("Resource", "DEEP_DUPLICATE_ALL"), 2);

	Ref<DupRes> src = make();
	src->sub = make();
	Callable::CallError err;
	Variant ret = src->callp("duplicate_deep", nullptr, 0, err);
	ASSERT_EQ(err.error, Callable::CallError::CALL_OK);
	Ref<DupRes> copy = as_dup(Ref<Resource>(ret));
	ASSERT_TRUE(copy.is_valid());
	EXPECT_NE(copy->sub, src->sub);
}

} // namespace
