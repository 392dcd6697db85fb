#include "core/object/ref_counted.h"

#include "tests/core/string/translation_test_helpers.h"

#include <gtest/gtest.h>

namespace {

struct Tracked : public RefCounted {
	GDCLASS(Tracked, RefCounted);

public:
	int *deleted = nullptr;
	Ref<Tracked> child;

	explicit Tracked(int *p_deleted = nullptr) :
			deleted(p_deleted) {}
	~Tracked() override {
		if (deleted) {
			(*deleted)++;
		}
	}
};

struct TrackedDerived : public Tracked {
	GDCLASS(TrackedDerived, Tracked);

public:
	explicit TrackedDerived(int *p_deleted = nullptr) :
			Tracked(p_deleted) {}
};

struct Other : public RefCounted {
	GDCLASS(Other, RefCounted);
};

class RefCountedTest : public testing::Test {
protected:
	void SetUp() override { ensure_string_names(); }
};

} // namespace

TEST_F(RefCountedTest, NewObjectFirstReferenceAbsorbsInitialCount) {
	int deleted = 0;
	Tracked *obj = memnew(Tracked(&deleted));
	EXPECT_EQ(obj->get_reference_count(), 1);
	EXPECT_FALSE(obj->is_referenced());
	{
		Ref<Tracked> a = obj;
		EXPECT_EQ(obj->get_reference_count(), 1);
		EXPECT_TRUE(obj->is_referenced());
		Ref<Tracked> b = a;
		EXPECT_EQ(obj->get_reference_count(), 2);
		a.unref();
		EXPECT_TRUE(a.is_null());
		EXPECT_EQ(obj->get_reference_count(), 1);
		EXPECT_EQ(deleted, 0);
	}
	EXPECT_EQ(deleted, 1);
}

TEST_F(RefCountedTest, SelfAndSameObjectAssignmentKeepCount) {
	Ref<Tracked> a;
	a.instantiate();
	Ref<Tracked> b = a;
	ASSERT_EQ(a->get_reference_count(), 2);
	Ref<Tracked> &a_alias = a;
	a = a_alias;
	EXPECT_EQ(a->get_reference_count(), 2);
	a = b;
	EXPECT_EQ(a->get_reference_count(), 2);
	a = b.ptr(); // The raw pointer of the held object.
	EXPECT_EQ(a->get_reference_count(), 2);
	a = std::move(b); // Same object: nothing happens.
	EXPECT_EQ(a->get_reference_count(), 2);
}

TEST_F(RefCountedTest, AssigningObjectOwnedOnlyByOldObjectKeepsItAlive) {
	int parent_deleted = 0;
	int child_deleted = 0;
	Ref<Tracked> r = memnew(Tracked(&parent_deleted));
	r->child = memnew(Tracked(&child_deleted));
	Tracked *child = r->child.ptr();
	r = r->child;
	EXPECT_EQ(parent_deleted, 1);
	EXPECT_EQ(child_deleted, 0);
	EXPECT_EQ(r.ptr(), child);
	EXPECT_EQ(child->get_reference_count(), 1);
	r.unref();
	EXPECT_EQ(child_deleted, 1);
}

TEST_F(RefCountedTest, MoveLeavesSourceEmptyAndCountUnchanged) {
	int deleted = 0;
	Ref<Tracked> a = memnew(Tracked(&deleted));
	Tracked *obj = a.ptr();
	Ref<Tracked> b(std::move(a));
	EXPECT_TRUE(a.is_null());
	EXPECT_EQ(b.ptr(), obj);
	EXPECT_EQ(obj->get_reference_count(), 1);

	int other_deleted = 0;
	Ref<Tracked> c = memnew(Tracked(&other_deleted));
	c = std::move(b);
	EXPECT_EQ(other_deleted, 1); // The previously held object is released.
	EXPECT_TRUE(b.is_null());
	EXPECT_EQ(c.ptr(), obj);
	EXPECT_EQ(obj->get_reference_count(), 1);
	EXPECT_EQ(deleted, 0);
}

TEST_F(RefCountedTest, ConversionBetweenClasses) {
	Ref<Tracked> base;
	base.instantiate();
	Ref<TrackedDerived> derived = base;
	EXPECT_TRUE(derived.is_null());
	EXPECT_EQ(base->get_reference_count(), 1);

	Ref<Tracked> holds_derived = memnew(TrackedDerived);
	Ref<TrackedDerived> again = holds_derived;
	ASSERT_TRUE(again.is_valid());
	EXPECT_EQ(again->get_reference_count(), 2);

	Ref<Other> other = holds_derived;
	EXPECT_TRUE(other.is_null());
}

TEST_F(RefCountedTest, InstantiateReleasesPreviousObject) {
	int deleted = 0;
	Ref<Tracked> a = memnew(Tracked(&deleted));
	a.instantiate();
	EXPECT_EQ(deleted, 1);
	EXPECT_EQ(a->get_reference_count(), 1);
	EXPECT_TRUE(a->is_referenced());
}

TEST_F(RefCountedTest, DyingObjectIsNotTaken) {
	Tracked *obj = memnew(Tracked);
	EXPECT_TRUE(obj->unreference()); // Count 0: the object is dying.
	{
		Ref<Tracked> r = obj;
		EXPECT_TRUE(r.is_null());
		EXPECT_FALSE(obj->reference());
		EXPECT_EQ(obj->get_reference_count(), 0);
	}
	memdelete(obj);
}

TEST_F(RefCountedTest, ClassNamesFromDeclaration) {
	EXPECT_EQ(Tracked::get_class_static(), StringName("Tracked"));
	Ref<TrackedDerived> d;
	d.instantiate();
	EXPECT_EQ(to_std(d->get_class()), "TrackedDerived");
	EXPECT_TRUE(d->is_class("Tracked"));
	EXPECT_TRUE(d->is_class("RefCounted"));
	EXPECT_TRUE(d->is_class("Object"));
	EXPECT_FALSE(d->is_class("Other"));
	EXPECT_NE(uint64_t(d->get_instance_id()), 0u);
}

TEST_F(RefCountedTest, WeakRefResolvesOnlyLiveObjects) {
	Object *plain = memnew(Object);
	Ref<WeakRef> weak;
	weak.instantiate();
	EXPECT_EQ(weak->get_ref().get_type(), Variant::NIL);
	weak->set_obj(plain);
	EXPECT_EQ(weak->get_ref().get_validated_object(), plain);
	memdelete(plain);
	EXPECT_EQ(weak->get_ref().get_type(), Variant::NIL);

	int deleted = 0;
	Ref<Tracked> counted = memnew(Tracked(&deleted));
	weak->set_ref(counted);
	EXPECT_EQ(counted->get_reference_count(), 1); // A weak reference does not count.
	{
		Variant held = weak->get_ref();
		EXPECT_EQ(held.get_validated_object(), counted.ptr());
		counted.unref();
		EXPECT_EQ(deleted, 0); // The returned value keeps it alive.
	}
	EXPECT_EQ(deleted, 1);
	EXPECT_EQ(weak->get_ref().get_type(), Variant::NIL);

	weak->set_ref(Ref<RefCounted>());
	EXPECT_EQ(weak->get_ref().get_type(), Variant::NIL);
}

TEST_F(RefCountedTest, TemporaryReferencePairOnUnownedObjectNeverDeletes) {
	int deleted = 0;
	Tracked *obj = memnew(Tracked(&deleted));
	EXPECT_TRUE(obj->reference());
	EXPECT_EQ(obj->get_reference_count(), 2);
	EXPECT_FALSE(obj->unreference());
	EXPECT_EQ(obj->get_reference_count(), 1);
	EXPECT_FALSE(obj->is_referenced());
	EXPECT_EQ(deleted, 0);
	memdelete(obj);
	EXPECT_EQ(deleted, 1);
}

namespace {

int binding_references = 0;
bool binding_keeps_alive = false;

VLExtensionBool count_binding_reference(void *p_token, void *p_binding, VLExtensionBool p_reference) {
	binding_references += p_reference ? 1 : -1;
	return binding_keeps_alive ? 0 : 1;
}

void *make_binding(void *p_token, void *p_instance) {
	return p_token;
}

} // namespace

TEST_F(RefCountedTest, BindingsHearLowCountsAndMayKeepObjectAlive) {
	const VLExtensionInstanceBindingCallbacks callbacks = { make_binding, nullptr, count_binding_reference };
	binding_references = 0;
	binding_keeps_alive = false;
	int deleted = 0;
	Tracked *obj = memnew(Tracked(&deleted));
	obj->get_instance_binding(&binding_references, &callbacks);
	{
		Ref<Tracked> a = obj; // Count stays 1, but the pair of steps reaches the binding.
		EXPECT_EQ(binding_references, 0);
		Ref<Tracked> b = a; // 2: told.
		EXPECT_EQ(binding_references, 1);
		Ref<Tracked> c = a; // 3: not told.
		EXPECT_EQ(binding_references, 1);
		binding_keeps_alive = true;
	}
	EXPECT_EQ(deleted, 0); // The binding vetoed the last release.
	EXPECT_EQ(obj->get_reference_count(), 0);
	binding_keeps_alive = false;
	memdelete(obj);
	EXPECT_EQ(deleted, 1);
}
