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

TEST_F(VariantInternalTest, ChangeAndResetGivesTheDefaultInEveryCase) {
	// Same type: the type stays, the payload becomes the default.
	Variant b = true;
	VariantTypeChanger<bool>::change_and_reset(&b);
	EXPECT_EQ(b.get_type(), Variant::BOOL);
	EXPECT_EQ(b, Variant(false));

	Variant v2 = Vector2(3, 4);
	VariantTypeChanger<Vector2>::change_and_reset(&v2);
	EXPECT_EQ(v2, Variant(Vector2()));

	Variant t = Transform2D(0.5, Vector2(1, 2));
	VariantTypeChanger<Transform2D>::change_and_reset(&t);
	EXPECT_EQ(t, Variant(Transform2D()));

	Variant s = String("text");
	VariantTypeChanger<String>::change_and_reset(&s);
	EXPECT_EQ(s, Variant(String()));

	// Another type: cleared, then the new type's default.
	Variant i = 5;
	VariantTypeChanger<double>::change_and_reset(&i);
	EXPECT_EQ(i.get_type(), Variant::FLOAT);
	EXPECT_EQ(double(i), 0.0);

	Variant str = String("x");
	VariantTypeChanger<Vector3i>::change_and_reset(&str);
	EXPECT_EQ(str, Variant(Vector3i()));

	// A shared Array payload is replaced, not emptied in place.
	Array arr({ 1, 2 });
	Variant a = arr;
	VariantTypeChanger<Array>::change_and_reset(&a);
	EXPECT_EQ(a.get_type(), Variant::ARRAY);
	EXPECT_TRUE(Array(a).is_empty());
	EXPECT_EQ(arr.size(), 2);
}

TEST_F(VariantInternalTest, ChangeAndResetGivesPackedArraysAFreshHolder) {
	PackedInt32Array ints;
	ints.push_back(1);
	ints.push_back(2);
	Variant a = ints;
	Variant shared = a;
	VariantTypeChanger<PackedInt32Array>::change_and_reset(&a);
	EXPECT_EQ(a.get_type(), Variant::PACKED_INT32_ARRAY);
	EXPECT_TRUE(PackedInt32Array(a).is_empty());
	EXPECT_EQ(PackedInt32Array(shared).size(), 2);

	// Writing into the new holder leaves the old one alone.
	VariantInternal::get_int32_array(&a)->push_back(9);
	EXPECT_EQ(PackedInt32Array(shared), ints);
}

TEST_F(VariantInternalTest, DefaultInitializerWritesThePayloadOnly) {
	Variant i = 42;
	VariantDefaultInitializer<int64_t>::init(&i);
	EXPECT_EQ(i.get_type(), Variant::INT);
	EXPECT_EQ(int64_t(i), 0);

	Variant c = Color(1, 0, 0);
	VariantDefaultInitializer<Color>::init(&c);
	EXPECT_EQ(c, Variant(Color()));

	PackedStringArray names;
	names.push_back("a");
	Variant p = names;
	VariantDefaultInitializer<PackedStringArray>::init(&p);
	EXPECT_EQ(p.get_type(), Variant::PACKED_STRING_ARRAY);
	EXPECT_TRUE(PackedStringArray(p).is_empty());

	Variant e = 3;
	VariantDefaultInitializer<Variant::Type>::init(&e);
	EXPECT_EQ(int64_t(e), 0);

	Object *plain = memnew(Object);
	Variant o = plain;
	VariantDefaultInitializer<Object *>::init(&o);
	EXPECT_EQ(o.get_type(), Variant::OBJECT);
	EXPECT_TRUE(o.is_null());
	memdelete(plain);
}

TEST_F(VariantInternalTest, NoArgsConstructorResetsThroughTheChanger) {
	// The registered no-argument constructors give the default even when the
	// result already holds a value of the type.
	Variant r = Vector2i(5, 6);
	const Variant *none[1] = { nullptr };
	Callable::CallError ce;
	Variant::construct(Variant::VECTOR2I, r, none, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(r, Variant(Vector2i()));

	Variant::ValidatedConstructor vc = Variant::get_validated_constructor(Variant::BOOL, 0);
	ASSERT_NE(vc, nullptr);
	Variant flag = true;
	vc(&flag, none);
	EXPECT_EQ(flag, Variant(false));

	PackedByteArray bytes;
	bytes.push_back(7);
	Variant packed = bytes;
	Variant keep = packed;
	Variant::get_validated_constructor(Variant::PACKED_BYTE_ARRAY, 0)(&packed, none);
	EXPECT_TRUE(PackedByteArray(packed).is_empty());
	EXPECT_EQ(PackedByteArray(keep).size(), 1);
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

TEST(VariantInternalConvert, NarrowIntegersAndFloatsReadThroughTheirStorage) {
	const Variant i(int64_t(-7));
	EXPECT_EQ(VariantInternalAccessor<int32_t>::get(&i), -7);
	EXPECT_EQ(VariantInternalAccessor<int16_t>::get(&i), -7);
	const Variant f(2.5);
	EXPECT_EQ(VariantInternalAccessor<float>::get(&f), 2.5f);
}
