#include "core/variant/variant.h"

#include "core/io/resource.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_internal.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class VariantIteratorTest : public ::testing::Test {
protected:
	void SetUp() override {
		ensure_variant_test_env();
		if (!CoreStringNames::get_singleton()) {
			CoreStringNames::create();
		}
	}
};

// Runs the whole protocol and collects the elements; r_valid tells whether every call was valid.
Array walk(const Variant &p_value, bool &r_valid) {
	Array out;
	Variant iter;
	bool valid = true;
	r_valid = true;
	bool more = p_value.iter_init(iter, valid);
	r_valid = r_valid && valid;
	int guard = 0;
	while (more && valid && guard++ < 1000) {
		out.push_back(p_value.iter_get(iter, valid));
		r_valid = r_valid && valid;
		more = p_value.iter_next(iter, valid);
		r_valid = r_valid && valid;
	}
	return out;
}

Array arr(std::initializer_list<Variant> p_items) {
	Array a;
	for (const Variant &v : p_items) {
		a.push_back(v);
	}
	return a;
}

void expect_walk(const Variant &p_value, const Array &p_expected) {
	bool valid = false;
	Array got = walk(p_value, valid);
	EXPECT_TRUE(valid) << p_value.stringify().utf8().get_data();
	ASSERT_EQ(got.size(), p_expected.size()) << p_value.stringify().utf8().get_data();
	for (int i = 0; i < got.size(); i++) {
		EXPECT_EQ(got[i].get_type(), p_expected[i].get_type()) << i;
		EXPECT_TRUE(got[i] == p_expected[i]) << i << " " << got[i].stringify().utf8().get_data();
	}
}

TEST_F(VariantIteratorTest, Ranges) {
	expect_walk(3, arr({ 0, 1, 2 }));
	expect_walk(0, Array());
	expect_walk(-2, Array());
	expect_walk(2.5, arr({ 0.0, 1.0, 2.0 }));
	expect_walk(0.0, Array());
	expect_walk(Vector2(1, 4), arr({ 1.0, 2.0, 3.0 }));
	expect_walk(Vector2i(1, 4), arr({ 1, 2, 3 }));
	expect_walk(Vector2i(4, 1), Array());
	expect_walk(Vector3(0, 1, 0.25), arr({ 0.0, 0.25, 0.5, 0.75 }));
	expect_walk(Vector3(2, 0, -1), arr({ 2.0, 1.0 }));
	expect_walk(Vector3i(5, 0, -2), arr({ 5, 3, 1 }));
	expect_walk(Vector3i(0, 5, 0), Array());
	expect_walk(Vector3i(0, 5, -1), Array());
	expect_walk(Vector3i(3, 3, 1), Array());
}

TEST_F(VariantIteratorTest, IteratorKeepsLastValueAtEnd) {
	Variant v = 2;
	Variant iter;
	bool valid = false;
	ASSERT_TRUE(v.iter_init(iter, valid));
	ASSERT_TRUE(v.iter_next(iter, valid));
	EXPECT_FALSE(v.iter_next(iter, valid));
	EXPECT_TRUE(valid);
	EXPECT_EQ(int64_t(iter), 1);
}

TEST_F(VariantIteratorTest, StringsGiveOneCharacterStrings) {
	expect_walk(String::utf8("aé"), arr({ String("a"), String::utf8("é") }));
	expect_walk(String(), Array());
	bool valid = false;
	Variant s = String("ab");
	EXPECT_EQ(String(s.iter_get(7, valid)), String());
	EXPECT_TRUE(valid);
}

TEST_F(VariantIteratorTest, DictionaryKeysInInsertionOrder) {
	Dictionary d;
	d["z"] = 1;
	d[5] = 2;
	d["a"] = 3;
	expect_walk(d, arr({ String("z"), 5, String("a") }));
	expect_walk(Dictionary(), Array());
}

TEST_F(VariantIteratorTest, ArraysAndPackedArrays) {
	expect_walk(arr({ 1, String("x"), Variant() }), arr({ 1, String("x"), Variant() }));
	expect_walk(Array(), Array());
	PackedByteArray b;
	b.push_back(7);
	b.push_back(255);
	expect_walk(b, arr({ 7, 255 }));
	PackedFloat32Array f;
	f.push_back(0.5f);
	expect_walk(f, arr({ 0.5 }));
	PackedInt64Array i64;
	i64.push_back(int64_t(1) << 40);
	expect_walk(i64, arr({ int64_t(1) << 40 }));
	PackedStringArray s;
	s.push_back("q");
	expect_walk(s, arr({ String("q") }));
	PackedColorArray c;
	c.push_back(Color(1, 0, 0));
	expect_walk(c, arr({ Color(1, 0, 0) }));
	expect_walk(PackedVector4Array(), Array());
}

TEST_F(VariantIteratorTest, NonIterableTypesAreInvalid) {
	const Variant values[] = { Variant(), true, Rect2(0, 0, 1, 1), Color(1, 1, 1), StringName("n") };
	for (const Variant &v : values) {
		Variant iter = 42;
		bool valid = true;
		EXPECT_FALSE(v.iter_init(iter, valid));
		EXPECT_FALSE(valid);
		EXPECT_EQ(int64_t(iter), 42);
		valid = true;
		EXPECT_FALSE(v.iter_next(iter, valid));
		EXPECT_FALSE(valid);
		valid = true;
		EXPECT_EQ(v.iter_get(iter, valid).get_type(), Variant::NIL);
		EXPECT_FALSE(valid);
	}
}

TEST_F(VariantIteratorTest, OutOfBoundsIndexErrors) {
	struct Case {
		Variant value;
		const char *text;
	};
	PackedInt32Array i32;
	i32.push_back(1);
	PackedVector2Array v2;
	const Case cases[] = {
		{ arr({ 1, 2 }), "iter_get: Index 5 is out of bounds for Array of size 2." },
		{ i32, "iter_get: Index 5 is out of bounds for PackedInt32Array of size 1." },
		{ v2, "iter_get: Index 5 is out of bounds for PackedVector2Array of size 0." },
		{ PackedByteArray(), "iter_get: Index 5 is out of bounds for PackedByteArray of size 0." },
		{ PackedFloat64Array(), "iter_get: Index 5 is out of bounds for PackedFloat64Array of size 0." },
		{ PackedVector3Array(), "iter_get: Index 5 is out of bounds for PackedVector3Array of size 0." },
	};
	for (const Case &c : cases) {
		ErrorCapture cap;
		bool valid = true;
		Variant r = c.value.iter_get(5, valid);
		EXPECT_FALSE(valid) << c.text;
		EXPECT_EQ(r.get_type(), Variant::NIL);
		ASSERT_EQ(cap.count(), 1u) << c.text;
		EXPECT_EQ(cap.last().error, c.text);
	}
	ErrorCapture cap;
	bool valid = true;
	Variant(arr({ 1 })).iter_get(-1, valid);
	EXPECT_FALSE(valid);
	EXPECT_TRUE(cap.has_error("iter_get: Index -1 is out of bounds for Array of size 1."));
}

// An object counting from 0 to `limit` through the script iteration methods.
class Counter : public RefCounted {
public:
	int limit = 3;
	bool empty_ref = false;
	bool fail_get = false;

	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		r_error.error = Callable::CallError::CALL_OK;
		if (p_method == CoreStringName(_iter_init) || p_method == CoreStringName(_iter_next)) {
			Array ref = *p_args[0];
			int64_t next = p_method == CoreStringName(_iter_init) ? 0 : int64_t(ref[0]) + 1;
			if (empty_ref) {
				ref.clear();
				return true;
			}
			ref[0] = next;
			return next < limit;
		}
		if (p_method == CoreStringName(_iter_get)) {
			if (fail_get) {
				r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
				return Variant();
			}
			return int64_t(*p_args[0]) * 10;
		}
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		return Variant();
	}
};

TEST_F(VariantIteratorTest, ObjectsIterateThroughScriptMethods) {
	Ref<Counter> c;
	c.instantiate();
	Variant v = c;
	expect_walk(v, arr({ 0, 10, 20 }));

	c->empty_ref = true;
	Variant iter;
	bool valid = true;
	EXPECT_FALSE(v.iter_init(iter, valid));
	EXPECT_FALSE(valid);

	c->empty_ref = false;
	c->fail_get = true;
	valid = true;
	ASSERT_TRUE(v.iter_init(iter, valid));
	EXPECT_EQ(v.iter_get(iter, valid).get_type(), Variant::NIL);
	EXPECT_FALSE(valid);
}

TEST_F(VariantIteratorTest, NullOrFreedObjectIsInvalid) {
	Variant null_obj = (Object *)nullptr;
	Variant iter;
	bool valid = true;
	EXPECT_FALSE(null_obj.iter_init(iter, valid));
	EXPECT_FALSE(valid);

	Object *o = memnew(Object);
	Variant freed = o;
	memdelete(o);
	valid = true;
	EXPECT_FALSE(freed.iter_init(iter, valid));
	EXPECT_FALSE(valid);
	valid = true;
	EXPECT_EQ(freed.iter_get(iter, valid).get_type(), Variant::NIL);
	EXPECT_FALSE(valid);
}

TEST_F(VariantIteratorTest, ShrinkingArrayEndsLoopOrReportsIndex) {
	Array a = arr({ 1, 2, 3 });
	Variant v = a;
	Variant iter;
	bool valid = true;
	ASSERT_TRUE(v.iter_init(iter, valid));
	a.resize(1);
	EXPECT_FALSE(v.iter_next(iter, valid));
	EXPECT_TRUE(valid);
}

TEST_F(VariantIteratorTest, DuplicateOfPackedArrayIsUnshared) {
	PackedByteArray b;
	b.push_back(1);
	Variant src = b;
	Variant copy = src.duplicate();
	PackedByteArray *p = VariantInternal::get_byte_array(&copy);
	p->set(0, 9);
	EXPECT_EQ(PackedByteArray(src)[0], 1);
	EXPECT_EQ(PackedByteArray(copy)[0], 9);
}

TEST_F(VariantIteratorTest, DeepDuplicateNestedArrays) {
	Array inner = arr({ 1 });
	Array outer = arr({ inner });
	Variant copy = Variant(outer).duplicate(true);
	inner.push_back(2);
	EXPECT_EQ(Array(Array(copy)[0]).size(), 1);
	Variant shallow = Variant(outer).duplicate(false);
	EXPECT_EQ(Array(Array(shallow)[0]).size(), 2);
}

TEST_F(VariantIteratorTest, DeepDuplicateStopsPastHundredLevels) {
	Array outer;
	Array cur = outer;
	for (int depth = 1; depth <= 102; depth++) {
		Array next;
		next.push_back(depth);
		cur.push_back(next);
		cur = next;
	}
	ErrorCapture cap;
	Variant copy = Variant(outer).duplicate(true);
	EXPECT_TRUE(cap.has_error("Max recursion reached"));
	Array walk_copy = copy;
	for (int depth = 1; depth <= 100; depth++) {
		ASSERT_EQ(walk_copy.size(), depth == 1 ? 1 : 2) << depth;
		walk_copy = walk_copy[walk_copy.size() - 1];
	}
	// Depth 100 is copied; the array at depth 101 is empty in the copy.
	ASSERT_EQ(walk_copy.size(), 2);
	EXPECT_EQ(int(walk_copy[0]), 100);
	EXPECT_EQ(Array(walk_copy[1]).size(), 0);
}

} // namespace

TEST(VariantDuplicateDeep, RefusesAnUnknownSubresourceMode) {
	ErrorCapture capture;
	Array a;
	a.push_back(1);
	const Variant copy = Variant(a).duplicate_deep((ResourceDeepDuplicateMode)3);
	EXPECT_EQ(copy.get_type(), Variant::NIL);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Index p_deep_subresources_mode = 3 is out of bounds (RESOURCE_DEEP_DUPLICATE_MAX = 3).");
}

namespace {

// A resource with a stored number, to tell copies from their sources.
class VDupRes : public Resource {
	GDCLASS(VDupRes, Resource);

public:
	int value = 0;

	void set_value(int p_v) { value = p_v; }
	int get_value() const { return value; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_value", "v"), &VDupRes::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &VDupRes::get_value);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
	}
};

class VariantResourceDuplicateTest : public ::testing::Test {
protected:
	void SetUp() override {
		ensure_variant_test_env();
		ClassDB::register_class<Object>();
		ClassDB::register_class<RefCounted>();
		ClassDB::register_class<Resource>();
		ClassDB::register_class<VDupRes>();
	}

	static Ref<VDupRes> make(int p_value) {
		Ref<VDupRes> r;
		r.instantiate();
		r->value = p_value;
		return r;
	}
	static Object *obj(const Variant &p_v) { return p_v.get_validated_object(); }
};

} // namespace

TEST_F(VariantResourceDuplicateTest, ResourceValueDuplicatesItself) {
	const Ref<VDupRes> r = make(7);
	for (const Variant &copy : { Variant(r).duplicate(), Variant(r).duplicate(true), Variant(r).duplicate_deep(RESOURCE_DEEP_DUPLICATE_ALL) }) {
		VDupRes *c = Object::cast_to<VDupRes>(obj(copy));
		ASSERT_NE(c, nullptr);
		EXPECT_NE(c, r.ptr());
		EXPECT_EQ(c->value, 7);
	}
}

TEST_F(VariantResourceDuplicateTest, ContainersShareOrCopyResourcesByMode) {
	const Ref<VDupRes> r = make(3);
	Array arr;
	arr.push_back(r);
	arr.push_back(r);
	Dictionary dict;
	dict["k"] = r;

	// Shallow and plain deep copies keep the same resource.
	for (const Variant &copy : { Variant(arr).duplicate(), Variant(arr).duplicate(true) }) {
		const Array a = copy;
		EXPECT_EQ(obj(a[0]), r.ptr());
		EXPECT_EQ(obj(a[1]), r.ptr());
	}
	EXPECT_EQ(obj(Dictionary(Variant(dict).duplicate(true))["k"]), r.ptr());

	// The deep modes copy it, once per source within one duplication.
	for (ResourceDeepDuplicateMode mode : { RESOURCE_DEEP_DUPLICATE_INTERNAL, RESOURCE_DEEP_DUPLICATE_ALL }) {
		const Array a = Variant(arr).duplicate_deep(mode);
		VDupRes *c = Object::cast_to<VDupRes>(obj(a[0]));
		ASSERT_NE(c, nullptr) << int(mode);
		EXPECT_NE(c, r.ptr());
		EXPECT_EQ(c->value, 3);
		EXPECT_EQ(obj(a[1]), c);

		const Dictionary d = Variant(dict).duplicate_deep(mode);
		Object *dc = obj(d["k"]);
		ASSERT_NE(dc, nullptr);
		EXPECT_NE(dc, r.ptr());
		EXPECT_NE(dc, c);
	}
}

TEST_F(VariantResourceDuplicateTest, EachOutermostDuplicationStartsAfresh) {
	const Ref<VDupRes> r = make(5);
	Array inner;
	inner.push_back(r);
	Array arr;
	arr.push_back(inner);
	arr.push_back(r);
	Dictionary dict;
	dict[1] = r;

	// Nested containers share one session: the same source gives the same copy.
	const Array first = arr.duplicate_deep(RESOURCE_DEEP_DUPLICATE_ALL);
	Object *copy1 = obj(Array(first[0])[0]);
	ASSERT_NE(copy1, nullptr);
	EXPECT_EQ(obj(first[1]), copy1);

	// A later duplication, through Array, Dictionary or Variant, makes new copies.
	const Array second = arr.duplicate_deep(RESOURCE_DEEP_DUPLICATE_ALL);
	Object *copy2 = obj(second[1]);
	ASSERT_NE(copy2, nullptr);
	EXPECT_NE(copy2, copy1);
	const Dictionary d1 = dict.duplicate_deep(RESOURCE_DEEP_DUPLICATE_INTERNAL);
	const Dictionary d2 = dict.duplicate_deep(RESOURCE_DEEP_DUPLICATE_INTERNAL);
	EXPECT_NE(obj(d1[1]), obj(d2[1]));
	EXPECT_NE(obj(d1[1]), copy2);
	const Array v1 = Variant(arr).duplicate_deep(RESOURCE_DEEP_DUPLICATE_INTERNAL);
	EXPECT_NE(obj(v1[1]), copy2);
	EXPECT_NE(obj(v1[1]), obj(d2[1]));
}

TEST_F(VariantResourceDuplicateTest, OtherObjectsStayShared) {
	Ref<RefCounted> plain;
	plain.instantiate();
	Object *loose = memnew(Object);
	Array arr;
	arr.push_back(plain);
	arr.push_back(loose);
	const Array copy = Variant(arr).duplicate_deep(RESOURCE_DEEP_DUPLICATE_ALL);
	EXPECT_EQ(obj(copy[0]), plain.ptr());
	EXPECT_EQ(obj(copy[1]), loose);

	// A freed object is copied as the stale value it is.
	memdelete(loose);
	const Variant stale = arr[1];
	const Variant stale_copy = stale.duplicate_deep(RESOURCE_DEEP_DUPLICATE_ALL);
	EXPECT_EQ(stale_copy.get_type(), Variant::OBJECT);
	EXPECT_EQ(stale_copy.get_validated_object(), nullptr);
}
