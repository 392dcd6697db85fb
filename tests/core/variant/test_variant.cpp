#include "core/variant/variant.h"

#include "core/io/ip_address.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/variant_internal.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class VariantTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

/* Storage and construction */

TEST_F(VariantTest, LayoutIsTagAndSixteenDataBytes) {
	EXPECT_EQ(sizeof(Variant), 24u);
	EXPECT_EQ(alignof(Variant), 8u);
}

TEST_F(VariantTest, IntegerConstructorsExtendBySignedness) {
	struct Case {
		Variant v;
		int64_t expected;
	};
	const Case cases[] = {
		{ Variant(int8_t(-1)), -1 },
		{ Variant(uint8_t(255)), 255 },
		{ Variant(int16_t(-2)), -2 },
		{ Variant(uint16_t(65535)), 65535 },
		{ Variant(int32_t(-3)), -3 },
		{ Variant(uint32_t(4294967295u)), 4294967295ll },
		{ Variant(uint64_t(~uint64_t(0))), -1 },
		{ Variant((long long)-5), -5 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.v.get_type(), Variant::INT);
		EXPECT_EQ((int64_t)c.v, c.expected);
	}
}

TEST_F(VariantTest, FloatAndIdConstructors) {
	Variant f(1.5f);
	EXPECT_EQ(f.get_type(), Variant::FLOAT);
	EXPECT_EQ((double)f, 1.5);
	Variant id = Variant(ObjectID(uint64_t(42)));
	EXPECT_EQ(id.get_type(), Variant::INT);
	EXPECT_EQ((int64_t)id, 42);
}

TEST_F(VariantTest, NullObjectPointerIsObjectType) {
	Variant v((Object *)nullptr);
	EXPECT_EQ(v.get_type(), Variant::OBJECT);
	EXPECT_TRUE(v.is_null());
	EXPECT_EQ(v.get_validated_object(), nullptr);
	EXPECT_FALSE(v.is_ref_counted());
}

TEST_F(VariantTest, IsNullOnlyFalseForLiveObjectPointer) {
	EXPECT_TRUE(Variant(5).is_null());
	EXPECT_TRUE(Variant("a").is_null());
	EXPECT_TRUE(Variant().is_null());
	Object *obj = memnew(Object);
	EXPECT_FALSE(Variant(obj).is_null());
	memdelete(obj);
}

TEST_F(VariantTest, FaceVectorBecomesPackedPoints) {
	Vector<Face3> faces;
	faces.push_back(Face3(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)));
	faces.push_back(Face3(Vector3(2, 0, 0), Vector3(0, 2, 0), Vector3(0, 0, 2)));
	Variant v(faces);
	ASSERT_EQ(v.get_type(), Variant::PACKED_VECTOR3_ARRAY);
	PackedVector3Array points = v;
	ASSERT_EQ(points.size(), 6);
	EXPECT_EQ(points[4], Vector3(0, 2, 0));

	Variant empty = Variant(Vector<Face3>());
	EXPECT_EQ(empty.get_type(), Variant::PACKED_VECTOR3_ARRAY);
	EXPECT_TRUE(PackedVector3Array(empty).is_empty());
}

TEST_F(VariantTest, StringNameVectorBecomesPackedStrings) {
	Vector<StringName> names;
	names.push_back(StringName("a"));
	names.push_back(StringName("b"));
	Variant v(names);
	ASSERT_EQ(v.get_type(), Variant::PACKED_STRING_ARRAY);
	PackedStringArray strings = v;
	EXPECT_EQ(strings[1], String("b"));
}

TEST_F(VariantTest, CopySharesPackedHolderAndDeletesOnce) {
	PackedInt32Array arr;
	arr.push_back(7);
	Variant a(arr);
	Variant b = a;
	EXPECT_TRUE(a.identity_compare(b));
	EXPECT_EQ(VariantInternal::get_int32_array(&a), VariantInternal::get_int32_array(&b));
	b = Variant();
	EXPECT_EQ(PackedInt32Array(a)[0], 7);
}

TEST_F(VariantTest, SameTypeAssignmentReusesBucket) {
	Variant a(Transform3D(Basis(), Vector3(1, 2, 3)));
	const Transform3D *bucket = VariantInternal::get_transform(&a);
	Variant b(Transform3D(Basis(), Vector3(4, 5, 6)));
	a = b;
	EXPECT_EQ(VariantInternal::get_transform(&a), bucket);
	EXPECT_EQ(Transform3D(a).origin, Vector3(4, 5, 6));

	Variant c(5);
	c = b;
	EXPECT_EQ(c.get_type(), Variant::TRANSFORM3D);
	EXPECT_NE(VariantInternal::get_transform(&c), VariantInternal::get_transform(&b));
}

TEST_F(VariantTest, SelfAssignmentAndMove) {
	Variant a(String("text"));
	const Variant &alias = a;
	a = alias;
	EXPECT_EQ(String(a), String("text"));
	a = std::move(a);
	EXPECT_EQ(String(a), String("text"));

	Variant b(std::move(a));
	EXPECT_EQ(a.get_type(), Variant::NIL);
	EXPECT_EQ(String(b), String("text"));
	Variant c;
	c = std::move(b);
	EXPECT_EQ(b.get_type(), Variant::NIL);
	EXPECT_EQ(String(c), String("text"));
}

TEST_F(VariantTest, AssigningAnElementOfTheTargetsOwnContainer) {
	// The target is the only owner of the array that holds the source.
	Array inner;
	inner.push_back(String("kept"));
	Variant v(inner);
	inner = Array();
	v = VariantInternal::get_array(&v)->operator[](0);
	EXPECT_EQ(v.get_type(), Variant::STRING);
	EXPECT_EQ(String(v), String("kept"));

	Array inner2;
	inner2.push_back(PackedByteArray());
	Variant w(inner2);
	inner2 = Array();
	w = std::move(VariantInternal::get_array(&w)->operator[](0));
	EXPECT_EQ(w.get_type(), Variant::PACKED_BYTE_ARRAY);
}

TEST_F(VariantTest, ZeroGivesTypeDefaults) {
	Variant q(Quaternion(1, 2, 3, 4));
	q.zero();
	EXPECT_EQ(Quaternion(q), Quaternion(0, 0, 0, 1));
	Variant c(Color(0.5, 0.5, 0.5, 0.5));
	c.zero();
	EXPECT_EQ(Color(c), Color(0, 0, 0, 1));
	Variant t(Transform2D(1.0, Vector2(3, 4)));
	t.zero();
	EXPECT_EQ(Transform2D(t), Transform2D());

	Dictionary d;
	d[1] = 2;
	Variant dv(d);
	dv.zero();
	EXPECT_EQ(dv.get_type(), Variant::DICTIONARY);
	EXPECT_TRUE(Dictionary(dv).is_empty());
	EXPECT_EQ(d.size(), 1);
}

TEST_F(VariantTest, TypeQueries) {
	EXPECT_TRUE(Variant(Array()).is_array());
	EXPECT_TRUE(Variant(PackedByteArray()).is_array());
	EXPECT_FALSE(Variant(Dictionary()).is_array());
	EXPECT_FALSE(Variant(PackedByteArray()).is_shared());
	EXPECT_TRUE(Variant(Array()).is_shared());
	EXPECT_TRUE(Variant(StringName("a")).is_string());
	EXPECT_TRUE(Variant(1.0).is_num());
	Array ro;
	ro.make_read_only();
	EXPECT_TRUE(Variant(ro).is_read_only());
	EXPECT_FALSE(Variant(Array()).is_read_only());
}

TEST_F(VariantTest, PlainObjectIsNotRefCountedAndFreedObjectIsZero) {
	Object *obj = memnew(Object);
	Variant v(obj);
	EXPECT_FALSE(v.is_ref_counted());
	EXPECT_FALSE(v.is_zero());
	memdelete(obj);
	EXPECT_EQ(v.get_validated_object(), nullptr);
	bool freed = false;
	EXPECT_EQ(v.get_validated_object_with_check(freed), nullptr);
	EXPECT_TRUE(freed);
	EXPECT_TRUE(v.is_zero());
	EXPECT_EQ(v.stringify(), String("<Freed Object>"));
}

class TrackedRef : public RefCounted {
public:
	bool *deleted = nullptr;
	~TrackedRef() override { *deleted = true; }
};

TEST_F(VariantTest, RefCountedObjectIsOwnedBySlot) {
	bool deleted = false;
	TrackedRef *rc = memnew(TrackedRef);
	rc->deleted = &deleted;
	{
		Variant v(rc);
		EXPECT_TRUE(v.is_ref_counted());
		EXPECT_EQ(rc->get_reference_count(), 1);
		Variant w = v;
		EXPECT_EQ(rc->get_reference_count(), 2);
		w = Variant((Object *)nullptr);
		EXPECT_EQ(rc->get_reference_count(), 1);
		EXPECT_FALSE(deleted);
	}
	EXPECT_TRUE(deleted);
}

/* Names and conversion rules */

TEST_F(VariantTest, TypeNamesRoundTrip) {
	for (int i = 0; i < Variant::VARIANT_MAX; i++) {
		EXPECT_EQ(Variant::get_type_by_name(Variant::get_type_name(Variant::Type(i))), Variant::Type(i));
	}
	EXPECT_EQ(Variant::get_type_name(Variant::NIL), String("Nil"));
	EXPECT_EQ(Variant::get_type_name(Variant::PACKED_VECTOR4_ARRAY), String("PackedVector4Array"));
	EXPECT_EQ(Variant::get_type_name(Variant::VARIANT_MAX), String());
	EXPECT_EQ(Variant::get_type_by_name("nil"), Variant::VARIANT_MAX);
	EXPECT_EQ(Variant::get_type_by_name(""), Variant::VARIANT_MAX);
}

TEST_F(VariantTest, ConversionRules) {
	struct Case {
		Variant::Type from, to;
		bool lenient, strict;
	};
	const Case cases[] = {
		{ Variant::NIL, Variant::OBJECT, true, true },
		{ Variant::NIL, Variant::INT, false, false },
		{ Variant::DICTIONARY, Variant::NIL, true, true },
		{ Variant::INT, Variant::STRING, true, false },
		{ Variant::OBJECT, Variant::STRING, false, false },
		{ Variant::STRING_NAME, Variant::STRING, true, true },
		{ Variant::NODE_PATH, Variant::STRING, true, true },
		{ Variant::STRING, Variant::INT, true, false },
		{ Variant::FLOAT, Variant::INT, true, true },
		{ Variant::BOOL, Variant::FLOAT, true, true },
		{ Variant::INT, Variant::COLOR, true, true },
		{ Variant::STRING, Variant::COLOR, true, true },
		{ Variant::ARRAY, Variant::DICTIONARY, false, false },
		{ Variant::OBJECT, Variant::RID, true, true },
		{ Variant::RID, Variant::OBJECT, false, false },
		{ Variant::PACKED_BYTE_ARRAY, Variant::ARRAY, true, true },
		{ Variant::ARRAY, Variant::PACKED_COLOR_ARRAY, true, true },
		{ Variant::PACKED_BYTE_ARRAY, Variant::PACKED_INT32_ARRAY, false, false },
		{ Variant::PROJECTION, Variant::TRANSFORM3D, true, true },
		{ Variant::VECTOR3, Variant::PLANE, false, false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Variant::can_convert(c.from, c.to), c.lenient) << c.from << " -> " << c.to;
		EXPECT_EQ(Variant::can_convert_strict(c.from, c.to), c.strict) << c.from << " -> " << c.to;
	}
}

TEST_F(VariantTest, CallErrorTexts) {
	Callable::CallError ce;
	ce.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
	ce.argument = 0;
	ce.expected = Variant::INT;
	Variant arg("x");
	const Variant *args[1] = { &arg };
	EXPECT_EQ(Variant::get_call_error_text(StringName("m"), args, 1, ce), String("'m': Cannot convert argument 1 from String to int"));
	EXPECT_EQ(Variant::get_call_error_text(StringName("m"), nullptr, 1, ce), String("'m': Cannot convert argument 1 from [missing argptr, type unknown] to int"));

	ce.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
	ce.expected = 2;
	EXPECT_EQ(Variant::get_call_error_text(StringName("m"), nullptr, 1, ce), String("'m': Method expected 2 argument(s), but called with 1"));

	ce.error = Callable::CallError::CALL_OK;
	EXPECT_EQ(Variant::get_call_error_text(StringName("m"), nullptr, 0, ce), String("Call OK"));

	const struct {
		Callable::CallError::Error error;
		const char *text;
	} reasons[] = {
		{ Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND, "'m': Method not found" },
		{ Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL, "'m': Instance is null" },
		{ Callable::CallError::CALL_ERROR_METHOD_NOT_CONST, "'m': Method not const in const instance" },
	};
	for (const auto &r : reasons) {
		ce.error = r.error;
		EXPECT_EQ(Variant::get_call_error_text(StringName("m"), nullptr, 0, ce), String(r.text));
	}

	Object *obj = memnew(Object);
	ce.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	EXPECT_EQ(Variant::get_call_error_text(obj, StringName("m"), nullptr, 0, ce), String("'Object::m': Method not found"));
	memdelete(obj);
}

TEST_F(VariantTest, CallableErrorTextCountsUnbinds) {
	Callable c = Callable(ObjectID(uint64_t(1)), StringName("m")).unbind(2);
	Variant arg(1);
	const Variant *args[1] = { &arg };
	Callable::CallError ce;
	ce.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	EXPECT_EQ(Variant::get_callable_error_text(c, args, 1, ce), String("Callable unbinds 2 arguments, but called with 1"));
}

TEST_F(VariantTest, VariantCallErrorReportsIndexUnchanged) {
	ErrorCapture capture;
	Variant v(5);
	v.call(StringName("no_such_method"));
	ASSERT_FALSE(capture.empty());
	EXPECT_EQ(capture.last().error, "Invalid method 'no_such_method' for type 'int'.");
	EXPECT_EQ(capture.last().function, "_variant_call_error");
}

/* Equality, ordering and hashing */

TEST_F(VariantTest, EqualityIsTypeStrict) {
	EXPECT_FALSE(Variant(1) == Variant(1.0));
	EXPECT_TRUE(Variant(1) != Variant(1.0));
	EXPECT_TRUE(Variant(NAN) == Variant(NAN));
	EXPECT_FALSE(Variant(NAN).hash_compare(Variant(NAN), 0, false));
	EXPECT_FALSE(Variant(String("abc")) == Variant(StringName("abc")));
	EXPECT_TRUE(StringLikeVariantComparator::compare(Variant(String("abc")), Variant(StringName("abc"))));
	EXPECT_TRUE(Variant() == Variant());
	EXPECT_FALSE(Variant() == Variant(0));
}

TEST_F(VariantTest, PackedFloatArraysWithNaNAreEqual) {
	PackedFloat32Array a;
	a.push_back(NAN);
	PackedFloat32Array b;
	b.push_back(NAN);
	EXPECT_TRUE(Variant(a) == Variant(b));
	EXPECT_EQ(Variant(a).hash(), Variant(b).hash());
}

TEST_F(VariantTest, OrderingAcrossTypesAndStrings) {
	EXPECT_TRUE(Variant(5) < Variant("a"));
	EXPECT_FALSE(Variant("a") < Variant(5));
	EXPECT_TRUE(Variant(1) < Variant(2));
	EXPECT_TRUE(StringLikeVariantOrder::compare(Variant(String("B")), Variant(StringName("a"))));
	EXPECT_FALSE(StringLikeVariantOrder::compare(Variant(StringName("a")), Variant(String("B"))));
}

TEST_F(VariantTest, IdentityCompareOfContainers) {
	Dictionary a;
	a["k"] = 1;
	Dictionary b;
	b["k"] = 1;
	EXPECT_TRUE(Variant(a) == Variant(b));
	EXPECT_FALSE(Variant(a).identity_compare(Variant(b)));
	EXPECT_TRUE(Variant(a).identity_compare(Variant(a)));
}

TEST_F(VariantTest, HashSeedsOfEmptyPackedArrays) {
	EXPECT_EQ(Variant(PackedStringArray()).hash(), 133200997u);
	EXPECT_EQ(Variant(PackedFloat32Array()).hash(), hash_murmur3_one_float(0, 133200997));
	EXPECT_EQ(Variant(PackedByteArray()).hash(), hash_murmur3_one_64(0, 133200997));
	EXPECT_EQ(Variant().hash(), 0u);
	EXPECT_EQ(Variant(true).hash(), 1u);
	EXPECT_EQ(Variant(2.5).hash(), hash_murmur3_one_double(2.5, 133200997));
}

TEST_F(VariantTest, HashOfQuaternionIsFinalMixOfComponents) {
	uint32_t h = 133200997;
	h = hash_murmur3_one_real(1, h);
	h = hash_murmur3_one_real(2, h);
	h = hash_murmur3_one_real(3, h);
	h = hash_murmur3_one_real(4, h);
	EXPECT_EQ(Variant(Quaternion(1, 2, 3, 4)).hash(), hash_fmix32(h));
}

TEST_F(VariantTest, ZeroAndOne) {
	EXPECT_TRUE(Variant(Transform2D()).is_zero());
	EXPECT_TRUE(Variant(Color(0, 0, 0, 1)).is_zero());
	EXPECT_FALSE(Variant(Color(0, 0, 0, 0)).is_zero());
	EXPECT_TRUE(Variant(-0.0).is_zero());
	EXPECT_FALSE(Variant(NAN).is_zero());
	EXPECT_TRUE(Variant(String("x")).is_one());
	EXPECT_FALSE(Variant(Quaternion()).is_one());
	EXPECT_TRUE(Variant(Vector3i(1, 1, 1)).is_one());
	EXPECT_TRUE(Variant(Plane(1, 1, 1, 1)).is_one());
	EXPECT_TRUE(Variant().is_one());
	EXPECT_TRUE(Variant(NodePath()).is_zero());
	EXPECT_TRUE(Variant(Signal()).is_zero());
}

/* Text form */

TEST_F(VariantTest, ScalarText) {
	EXPECT_EQ(Variant().stringify(), String("<null>"));
	EXPECT_EQ(Variant(true).stringify(), String("true"));
	EXPECT_EQ(Variant(2.0).stringify(), String("2.0"));
	EXPECT_EQ(Variant(7).stringify(), String("7"));
	EXPECT_EQ(Variant(::RID::from_uint64(5)).stringify(), String("RID(5)"));
	EXPECT_EQ(Variant((Object *)nullptr).stringify(), String("<Object#null>"));
	EXPECT_EQ(Variant(String("a\"b")).stringify(), String("a\"b"));
}

TEST_F(VariantTest, ContainerText) {
	Array a;
	a.push_back(1);
	a.push_back(String("x"));
	a.push_back(StringName("y"));
	a.push_back(NodePath("z"));
	a.push_back(String("a\"b"));
	EXPECT_EQ(Variant(a).stringify(), String("[1, \"x\", &\"y\", ^\"z\", \"a\\\"b\"]"));

	Dictionary d;
	d[String("b")] = 1;
	d[String("a")] = 2;
	EXPECT_EQ(Variant(d).stringify(), String("{ \"b\": 1, \"a\": 2 }"));
	EXPECT_EQ(Variant(Dictionary()).stringify(), String("{  }"));

	PackedByteArray bytes;
	bytes.push_back(1);
	bytes.push_back(2);
	bytes.push_back(3);
	EXPECT_EQ(Variant(bytes).stringify(), String("[1, 2, 3]"));
	EXPECT_EQ(Variant(PackedByteArray()).stringify(), String("[]"));
	PackedFloat32Array floats;
	floats.push_back(1.0f);
	EXPECT_EQ(Variant(floats).stringify(), String("[1.0]"));
}

TEST_F(VariantTest, SelfContainingArrayTextStopsAtDepthLimit) {
	Array a;
	a.push_back(a);
	ErrorCapture capture;
	String text = Variant(a).stringify();
	EXPECT_TRUE(text.ends_with("[...]" + String("]").repeat(101)));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "Maximum array recursion reached!");
	a.clear();
}

TEST_F(VariantTest, JsonTextSortsKeysWithoutBlanks) {
	Dictionary d;
	d[String("b")] = 1;
	d[String("a")] = 2;
	EXPECT_EQ(Variant(d).to_json_string(), String("{\"a\":2,\"b\":1}"));
	Array a;
	a.push_back(1);
	a.push_back(String("x\"y"));
	a.push_back(Variant());
	EXPECT_EQ(Variant(a).to_json_string(), String("[1,\"x\\\"y\",null]"));
	EXPECT_EQ(Variant(String("t")).to_json_string(), String("\"t\""));
}

/* Conversions */

TEST_F(VariantTest, IntegerConversions) {
	EXPECT_EQ(int(Variant(3.9)), 3);
	EXPECT_EQ(int(Variant(-3.9)), -3);
	EXPECT_EQ(int(Variant(1e20)), 2147483647);
	EXPECT_EQ(int(Variant(-1e20)), (-2147483647 - 1));
	EXPECT_EQ(int(Variant(NAN)), 0);
	EXPECT_EQ((long long)Variant(1e20), 9223372036854775807ll);
	EXPECT_EQ((unsigned char)Variant(300), 44);
	EXPECT_EQ((unsigned char)Variant(-1.0), 0);
	EXPECT_EQ((unsigned char)Variant("258"), 2);
	EXPECT_EQ((short)Variant(40000.0), -25536);
	EXPECT_EQ((unsigned long long)Variant(-1), 18446744073709551615ull);
	EXPECT_EQ(int(Variant(true)), 1);
	EXPECT_EQ(int(Variant()), 0);
	EXPECT_EQ(int(Variant(Vector2(1, 2))), 0);
}

TEST_F(VariantTest, FloatConversions) {
	EXPECT_EQ(float(Variant(16777217)), 16777216.0f);
	EXPECT_EQ(double(Variant("2.5")), 2.5);
	EXPECT_EQ(float(Variant("2.5")), 2.5f);
	EXPECT_EQ(double(Variant(false)), 0.0);
}

TEST_F(VariantTest, NameAndPathConversions) {
	EXPECT_EQ(StringName(Variant(NodePath("a"))), StringName());
	EXPECT_TRUE(NodePath(Variant(StringName("a"))).is_empty());
	EXPECT_EQ(StringName(Variant(String("abc"))), StringName("abc"));
	Object *obj = memnew(Object);
	Variant v(obj);
	const ObjectID id = obj->get_instance_id();
	memdelete(obj);
	EXPECT_EQ(ObjectID(v), id);
}

TEST_F(VariantTest, VectorConversions) {
	EXPECT_EQ(Vector2i(Variant(Vector3i(16777217, 5, 9))), Vector2i(16777216, 5));
	EXPECT_EQ(Vector3i(Variant(Vector4i(16777217, 5, 9, 1))), Vector3i(16777217, 5, 9));
	EXPECT_EQ(Vector3(Variant(Vector2(1, 2))), Vector3(1, 2, 0));
	EXPECT_EQ(Vector4(Variant(Vector3(1, 2, 3))), Vector4(1, 2, 3, 0));
	EXPECT_EQ(Vector2(Variant(Vector3(1, 2, 3))), Vector2(1, 2));
	EXPECT_EQ(Rect2i(Variant(Rect2(1.9, -1.9, 2.5, 2.5))), Rect2i(1, -1, 2, 2));
}

TEST_F(VariantTest, ColorConversions) {
	EXPECT_EQ(Color(Variant(int64_t(4278190335ll))), Color(1, 0, 0, 1));
	EXPECT_EQ(Color(Variant(int64_t(4278190335ll + 4294967296ll))), Color(1, 0, 0, 1));
	EXPECT_EQ(Color(Variant(Vector4(1, 1, 1, 1))), Color(0, 0, 0, 1));
}

TEST_F(VariantTest, TransformConversions) {
	Transform2D t(Vector2(1, 2), Vector2(3, 4), Vector2(5, 6));
	Transform3D t3 = Variant(t);
	EXPECT_EQ(t3.basis.rows[0], Vector3(1, 3, 0));
	EXPECT_EQ(t3.basis.rows[1], Vector3(2, 4, 0));
	EXPECT_EQ(t3.basis.rows[2], Vector3(0, 0, 1));
	EXPECT_EQ(t3.origin, Vector3(5, 6, 0));
	EXPECT_EQ(Transform2D(Variant(t3)), t);

	Quaternion q(Vector3(0, 1, 0), 0.5);
	EXPECT_EQ(Projection(Variant(q)), Projection(Transform3D(Variant(q))));
}

TEST_F(VariantTest, ArrayConversions) {
	PackedByteArray bytes;
	bytes.push_back(1);
	bytes.push_back(255);
	Array a = Variant(bytes);
	ASSERT_EQ(a.size(), 2);
	EXPECT_EQ(a[1].get_type(), Variant::INT);
	EXPECT_EQ(int(a[1]), 255);
	EXPECT_TRUE(Array(Variant(Vector2())).is_empty());

	Array mixed;
	mixed.push_back(1);
	mixed.push_back(String("7"));
	mixed.push_back(2.9);
	mixed.push_back(true);
	mixed.push_back(Variant());
	mixed.push_back(Vector2(1, 1));
	PackedInt32Array ints = Variant(mixed);
	const int expected[] = { 1, 7, 2, 1, 0, 0 };
	ASSERT_EQ(ints.size(), 6);
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(ints[i], expected[i]);
	}

	PackedFloat32Array floats;
	floats.push_back(300.7f);
	floats.push_back(-1.0f);
	PackedByteArray narrowed = Variant(floats);
	EXPECT_EQ(narrowed[0], 44);
	EXPECT_EQ(narrowed[1], 0);

	PackedVector3Array points;
	for (int i = 0; i < 7; i++) {
		points.push_back(Vector3(i, 0, 0));
	}
	Vector<Face3> faces = Variant(points);
	ASSERT_EQ(faces.size(), 2);
	EXPECT_EQ(faces[1].vertex[0], Vector3(3, 0, 0));

	PackedInt64Array ids;
	ids.resize(3);
	Vector<::RID> rids = Variant(ids);
	EXPECT_EQ(rids.size(), 3);
	EXPECT_TRUE(rids[0].is_null());

	Vector<Variant> none = Variant();
	EXPECT_TRUE(none.is_empty());
}

TEST_F(VariantTest, ReadOnlyTypedArrayIsHandedOutShared) {
	Array a;
	a.set_typed(Variant::INT, StringName(), Variant());
	a.make_read_only();
	Array b = Variant(a);
	EXPECT_TRUE(b.is_same_instance(a));
	EXPECT_TRUE(b.is_read_only());
	EXPECT_TRUE(b.is_typed());
}

TEST_F(VariantTest, HandleConversions) {
	EXPECT_EQ((Object *)Variant(5), nullptr);
	EXPECT_TRUE(::RID(Variant(5)).is_null());
	EXPECT_EQ(::RID(Variant(::RID::from_uint64(9))).get_id(), 9u);
	Dictionary d = Variant(Array());
	EXPECT_TRUE(d.is_empty());
	EXPECT_TRUE(Callable(Variant(Signal())).is_null());
	EXPECT_TRUE(Signal(Variant(Callable())).is_null());

	Dictionary shared;
	Dictionary through = Variant(shared);
	through[1] = 1;
	EXPECT_EQ(shared.size(), 1);
}

TEST_F(VariantTest, RidOfFreedObjectReports) {
	Object *obj = memnew(Object);
	Variant v(obj);
	memdelete(obj);
	ErrorCapture capture;
	EXPECT_TRUE(::RID(v).is_null());
	ASSERT_FALSE(capture.empty());
	EXPECT_EQ(capture.last().message, "Invalid pointer (object was freed).");
}

TEST_F(VariantTest, AddressConversions) {
	PackedByteArray bytes;
	for (int b : { 192, 168, 0, 1 }) {
		bytes.push_back(b);
	}
	EXPECT_EQ(String(IPAddress(Variant(bytes))), String("192.168.0.1"));
	PackedFloat32Array floats;
	for (float f : { 10.9f, 0.0f, 0.0f, 1.0f }) {
		floats.push_back(f);
	}
	EXPECT_EQ(String(IPAddress(Variant(floats))), String("10.0.0.1"));
	PackedInt32Array ints;
	for (int i : { 256, 1, 2, 3 }) {
		ints.push_back(i);
	}
	EXPECT_EQ(String(IPAddress(Variant(ints))), String("0.1.2.3"));
	PackedInt64Array longs;
	PackedFloat64Array doubles;
	for (int i : { 8, 8, 4, 4 }) {
		longs.push_back(i);
		doubles.push_back(i);
	}
	EXPECT_EQ(String(IPAddress(Variant(longs))), String("8.8.4.4"));
	EXPECT_EQ(String(IPAddress(Variant(doubles))), String("8.8.4.4"));

	EXPECT_EQ(String(IPAddress(Variant(String("10.0.0.1")))), String("10.0.0.1"));
	EXPECT_TRUE(IPAddress(Variant(String("*"))).is_wildcard());
	EXPECT_EQ(String(IPAddress(Variant(String("::1")))), String("0:0:0:0:0:0:0:1"));

	// Anything else goes through its text form.
	QuietErrors quiet;
	ErrorCapture capture;
	Array four;
	for (int i : { 1, 2, 3, 4 }) {
		four.push_back(i);
	}
	EXPECT_FALSE(IPAddress(Variant(four)).is_valid());
	EXPECT_EQ(capture.count(), 1u);
	ints.resize(3);
	EXPECT_FALSE(IPAddress(Variant(ints)).is_valid());
	EXPECT_EQ(capture.count(), 2u);
	EXPECT_TRUE(capture.has_report("Invalid IPv4 address: [256, 1, 2]"));

	// An address becomes its text.
	const IPAddress ip("127.0.0.1");
	Variant v = ip;
	EXPECT_EQ(v.get_type(), Variant::STRING);
	EXPECT_EQ(v, Variant(String("127.0.0.1")));
}

/* Construction through the tables */

TEST_F(VariantTest, ConstructFromStringAndNumbers) {
	Variant r;
	Callable::CallError ce;
	Variant text("12");
	const Variant *args[1] = { &text };
	Variant::construct(Variant::INT, r, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(r, Variant(12));

	Variant f(3.9);
	args[0] = &f;
	Variant::construct(Variant::INT, r, args, 1, ce);
	EXPECT_EQ(r, Variant(3));

	Variant path(NodePath("a"));
	args[0] = &path;
	Variant::construct(Variant::INT, r, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(ce.expected, Variant::STRING);

	Variant vec = Variant(Vector2());
	args[0] = &vec;
	Variant::construct(Variant::INT, r, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
}

} // namespace

namespace {

class VariantMethodTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

TEST_F(VariantMethodTest, ArrayMethodHashes) {
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::ARRAY, StringName("size")), 3173160232u);
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::ARRAY, StringName("find")), 2336346817u);
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::ARRAY, StringName("clear")), 3218959716u);
	ErrorCapture capture;
	EXPECT_EQ(Variant::get_builtin_method_hash(Variant::ARRAY, StringName("nope")), 0u);
	EXPECT_EQ(capture.last().error, "Parameter \"method\" is null.");
}

TEST_F(VariantMethodTest, CallArrayMethodsWithDefaults) {
	Variant v = Array({ 1, 2, 1 });
	EXPECT_EQ(v.call(StringName("size")), Variant(3));
	EXPECT_EQ(v.call(StringName("find"), 1), Variant(0));
	EXPECT_EQ(v.call(StringName("find"), 1, 1), Variant(2));
	EXPECT_EQ(v.call(StringName("slice"), 1), Variant(Array({ 2, 1 })));
	EXPECT_EQ(v.call(StringName("get"), 2), Variant(1));
	v.call(StringName("push_back"), 5);
	EXPECT_EQ(Array(v).size(), 4);

	Variant ret;
	Callable::CallError ce;
	v.callp(StringName("find"), nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(ce.expected, 2);
	Variant a = 1, b = 2, c = 3;
	const Variant *three[3] = { &a, &b, &c };
	v.callp(StringName("find"), three, 3, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	Variant text = String("x");
	const Variant *bad[1] = { &text };
	v.callp(StringName("resize"), bad, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(ce.argument, 0);
	EXPECT_EQ(ce.expected, Variant::INT);

	PackedByteArray bytes;
	bytes.push_back(200);
	EXPECT_EQ(Variant(bytes).call(StringName("get"), 0), Variant(200));
	EXPECT_TRUE(Variant::has_builtin_method(Variant::ARRAY, StringName("is_read_only")));
	EXPECT_TRUE(Variant::has_builtin_method(Variant::DICTIONARY, StringName("size")));
	EXPECT_FALSE(Variant::has_builtin_method(Variant::DICTIONARY, StringName("no_such_method")));
}

} // namespace
