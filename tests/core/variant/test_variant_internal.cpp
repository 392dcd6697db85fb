#include "core/variant/variant_internal.h"

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class VariantInternalTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

TEST_F(VariantInternalTest, CasterAndValidateRecordsButConverts) {
	Variant v3 = Vector3(1.5, 2.5, -3.5);
	const Variant *args[2] = { &v3, nullptr };
	Callable::CallError ce;
	Vector3i r = VariantCasterAndValidate<const Vector3i &>::cast(args, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(r, Vector3i(1, 2, -3));

	Variant s = String("x");
	args[1] = &s;
	r = VariantCasterAndValidate<const Vector3i &>::cast(args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(ce.argument, 1);
	EXPECT_EQ(ce.expected, Variant::VECTOR3I);
	EXPECT_EQ(r, Vector3i());
}

TEST_F(VariantInternalTest, ObjectClassChecker) {
	Object *plain = memnew(Object);
	EXPECT_FALSE(VariantObjectClassChecker<RefCounted *>::check(Variant(plain)));
	EXPECT_TRUE(VariantObjectClassChecker<Object *>::check(Variant(plain)));
	EXPECT_TRUE(VariantObjectClassChecker<const RefCounted *>::check(Variant((Object *)nullptr)));
	EXPECT_TRUE(VariantObjectClassChecker<int>::check(Variant(plain)));
	memdelete(plain);
}

TEST_F(VariantInternalTest, TypeChanger) {
	Variant b = true;
	VariantTypeChanger<bool>::change(&b);
	EXPECT_EQ(b, Variant(true));
	Variant i = 5;
	VariantTypeChanger<bool>::change(&i);
	EXPECT_EQ(i, Variant(false));

	PackedByteArray bytes;
	bytes.push_back(9);
	Variant a = bytes;
	Variant shared = a;
	VariantTypeChanger<PackedByteArray>::change(&a);
	EXPECT_EQ(a.get_type(), Variant::PACKED_BYTE_ARRAY);
	EXPECT_TRUE(PackedByteArray(a).is_empty());
	EXPECT_EQ(PackedByteArray(shared).size(), 1);
}

TEST_F(VariantInternalTest, TypeAdjustForObjects) {
	Variant v = String("x");
	VariantTypeAdjust<Object *>::adjust(&v);
	EXPECT_EQ(v.get_type(), Variant::OBJECT);
	EXPECT_TRUE(v.is_null());
}

TEST_F(VariantInternalTest, VariantVectorAccessorSharesArray) {
	Array arr({ 1, 2 });
	Variant v = arr;
	Vector<Variant> got = VariantInternalAccessor<Vector<Variant>>::get(&v);
	ASSERT_EQ(got.size(), 2);
	Vector<Variant> put;
	put.push_back(7);
	VariantInternalAccessor<Vector<Variant>>::set(&v, put);
	EXPECT_EQ(arr, Array({ 7 }));
}

TEST_F(VariantInternalTest, InitializersBuildDefaults) {
	for (int t = 1; t < Variant::VARIANT_MAX; t++) {
		Variant v;
		VariantInternal::initialize(&v, Variant::Type(t));
		EXPECT_EQ(v.get_type(), Variant::Type(t));
		if (t != Variant::QUATERNION && t != Variant::COLOR && t != Variant::TRANSFORM2D && t != Variant::BASIS &&
				t != Variant::TRANSFORM3D && t != Variant::PROJECTION) {
			EXPECT_TRUE(v.is_zero()) << t;
		}
	}
}

TEST_F(VariantInternalTest, PackedHolderReferenceFrom) {
	Variant::PackedArrayRefBase *a = Variant::PackedArrayRef<int32_t>::create();
	Variant::PackedArrayRefBase *b = Variant::PackedArrayRef<int32_t>::create();
	EXPECT_EQ(Variant::PackedArrayRefBase::reference_from(a, a), a);
	EXPECT_EQ(a->refcount.get(), 1u);

	Variant::PackedArrayRefBase *kept = Variant::PackedArrayRefBase::reference_from(a, b);
	EXPECT_EQ(kept, b);
	EXPECT_EQ(b->refcount.get(), 2u);
	Variant::PackedArrayRefBase::destroy(b);
	EXPECT_EQ(b->refcount.get(), 1u);

	// A holder whose count already reached zero is not taken.
	Variant::PackedArrayRefBase *c = Variant::PackedArrayRef<int32_t>::create();
	Variant::PackedArrayRefBase *dying = Variant::PackedArrayRef<int32_t>::create();
	dying->refcount.init(0);
	EXPECT_EQ(dying->reference(), nullptr);
	EXPECT_EQ(Variant::PackedArrayRefBase::reference_from(c, dying), c);
	memdelete(dying);
	Variant::PackedArrayRefBase::destroy(c);
	Variant::PackedArrayRefBase::destroy(b);
}

class SlotTracked : public RefCounted {
public:
	bool *deleted = nullptr;
	~SlotTracked() override { *deleted = true; }
};

TEST_F(VariantInternalTest, ObjectSlot) {
	Object *plain = memnew(Object);
	Variant::ObjData slot;
	slot.ref_pointer(plain);
	EXPECT_EQ(slot.obj, plain);
	slot.unref();
	EXPECT_EQ(slot.obj, nullptr);
	EXPECT_NE(ObjectDB::get_instance(plain->get_instance_id()), nullptr);

	// The same id is not copied again, even with another pointer.
	Variant::ObjData a{ plain->get_instance_id(), plain };
	Variant::ObjData other{ plain->get_instance_id(), nullptr };
	a.ref(other);
	EXPECT_EQ(a.obj, plain);
	memdelete(plain);

	bool deleted = false;
	SlotTracked *rc = memnew(SlotTracked);
	rc->deleted = &deleted;
	Variant::ObjData owner;
	owner.ref_pointer(rc);
	EXPECT_EQ(rc->get_reference_count(), 1);
	owner.ref_pointer(nullptr);
	EXPECT_TRUE(deleted);
	EXPECT_EQ(owner.obj, nullptr);
	EXPECT_TRUE(owner.id.is_null());
}

} // namespace
