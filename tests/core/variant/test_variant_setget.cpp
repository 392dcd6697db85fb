#include "core/object/object.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

class VariantSetGetTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

struct MemberRow {
	Variant::Type type;
	std::vector<const char *> names;
	std::vector<Variant::Type> types;
};

TEST_F(VariantSetGetTest, MemberTablePerType) {
	const Variant::Type F = Variant::FLOAT, I = Variant::INT;
	const std::vector<MemberRow> rows = {
		{ Variant::VECTOR2, { "x", "y" }, { F, F } },
		{ Variant::VECTOR2I, { "x", "y" }, { I, I } },
		{ Variant::VECTOR3, { "x", "y", "z" }, { F, F, F } },
		{ Variant::VECTOR3I, { "x", "y", "z" }, { I, I, I } },
		{ Variant::VECTOR4, { "x", "y", "z", "w" }, { F, F, F, F } },
		{ Variant::VECTOR4I, { "x", "y", "z", "w" }, { I, I, I, I } },
		{ Variant::RECT2, { "position", "size", "end" }, { Variant::VECTOR2, Variant::VECTOR2, Variant::VECTOR2 } },
		{ Variant::RECT2I, { "position", "size", "end" }, { Variant::VECTOR2I, Variant::VECTOR2I, Variant::VECTOR2I } },
		{ Variant::AABB, { "position", "size", "end" }, { Variant::VECTOR3, Variant::VECTOR3, Variant::VECTOR3 } },
		{ Variant::TRANSFORM2D, { "x", "y", "origin" }, { Variant::VECTOR2, Variant::VECTOR2, Variant::VECTOR2 } },
		{ Variant::PLANE, { "x", "y", "z", "d", "normal" }, { F, F, F, F, Variant::VECTOR3 } },
		{ Variant::QUATERNION, { "x", "y", "z", "w" }, { F, F, F, F } },
		{ Variant::BASIS, { "x", "y", "z" }, { Variant::VECTOR3, Variant::VECTOR3, Variant::VECTOR3 } },
		{ Variant::TRANSFORM3D, { "basis", "origin" }, { Variant::BASIS, Variant::VECTOR3 } },
		{ Variant::PROJECTION, { "x", "y", "z", "w" }, { Variant::VECTOR4, Variant::VECTOR4, Variant::VECTOR4, Variant::VECTOR4 } },
		{ Variant::COLOR, { "r", "g", "b", "a", "r8", "g8", "b8", "a8", "h", "s", "v", "ok_hsl_h", "ok_hsl_s", "ok_hsl_l" }, { F, F, F, F, I, I, I, I, F, F, F, F, F, F } },
	};
	int total = 0;
	for (const MemberRow &row : rows) {
		SCOPED_TRACE(Variant::get_type_name(row.type).utf8().get_data());
		List<StringName> names;
		Variant::get_member_list(row.type, &names);
		ASSERT_EQ((int)names.size(), (int)row.names.size());
		ASSERT_EQ(Variant::get_member_count(row.type), (int)row.names.size());
		int i = 0;
		for (const StringName &n : names) {
			EXPECT_EQ(n, StringName(row.names[i]));
			EXPECT_TRUE(Variant::has_member(row.type, n));
			EXPECT_EQ(Variant::get_member_type(row.type, n), row.types[i]);
			EXPECT_NE(Variant::get_member_validated_setter(row.type, n), nullptr);
			EXPECT_NE(Variant::get_member_ptr_getter(row.type, n), nullptr);
			i++;
		}
		total += i;
	}
	EXPECT_EQ(total, 62);
}

TEST_F(VariantSetGetTest, MemberCountsAndBadTypes) {
	EXPECT_EQ(Variant::get_member_count(Variant::COLOR), 14);
	EXPECT_EQ(Variant::get_member_count(Variant::STRING), 0);
	ErrorCapture cap;
	EXPECT_EQ(Variant::get_member_count((Variant::Type)39), -1);
	EXPECT_TRUE(cap.has_error("Index p_type = 39 is out of bounds (Variant::VARIANT_MAX = 39)."));
	EXPECT_FALSE(Variant::has_member((Variant::Type)39, "x"));
	EXPECT_EQ(Variant::get_member_type((Variant::Type)39, "x"), Variant::VARIANT_MAX);
	EXPECT_EQ(Variant::get_member_type(Variant::VECTOR2, "q"), Variant::NIL);
	EXPECT_EQ(Variant::get_member_validated_getter(Variant::VECTOR2, "q"), nullptr);
	cap.clear();
	EXPECT_FALSE(Variant::is_keyed((Variant::Type)40));
	EXPECT_TRUE(cap.has_error("Index p_type = 40 is out of bounds (VARIANT_MAX = 39)."));
}

TEST_F(VariantSetGetTest, NamedSetAndGet) {
	Variant v = Vector2(1, 2);
	bool valid = false;
	v.set_named("x", 5, valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(v.get_named("x", valid), Variant(5.0));
	v.set_named("y", "no", valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(Vector2(v), Vector2(5, 2));
	v.set_named("zz", 1.0, valid);
	EXPECT_FALSE(valid);

	Variant vi = Vector2i(1, 2);
	vi.set_named("x", -3.9, valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(Vector2i(vi), Vector2i(-3, 2));

	Variant r = Rect2(1, 2, 3, 4);
	EXPECT_EQ(r.get_named("end", valid), Variant(Vector2(4, 6)));
	r.set_named("end", Vector2(10, 10), valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(Rect2(r), Rect2(1, 2, 9, 8));
	r.set_named("end", Vector2i(1, 1), valid);
	EXPECT_FALSE(valid);

	Variant c = Color(0, 0, 0, 1);
	c.set_named("r8", 300.7, valid);
	EXPECT_TRUE(valid);
	EXPECT_FLOAT_EQ(Color(c).r, 1.0f);
	c.set_named("g8", 51, valid);
	EXPECT_EQ(c.get_named("g8", valid), Variant(51));

	Variant b = Basis();
	b.set_named("y", Vector3(0, 2, 0), valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(Basis(b).get_column(1), Vector3(0, 2, 0));

	Variant p = Plane(Vector3(0, 1, 0), 3);
	EXPECT_EQ(p.get_named("y", valid), Variant(1.0));
	EXPECT_EQ(p.get_named("d", valid), Variant(3.0));
}

TEST_F(VariantSetGetTest, ValidatedAndPointerMembers) {
	Variant v = Vector3(1, 2, 3);
	Variant out;
	out = 0.0;
	Variant::get_member_validated_getter(Variant::VECTOR3, "z")(&v, &out);
	EXPECT_EQ(out, Variant(3.0));
	Variant val = 7.5;
	Variant::get_member_validated_setter(Variant::VECTOR3, "x")(&v, &val);
	EXPECT_EQ(Vector3(v), Vector3(7.5, 2, 3));

	Transform3D t;
	Vector3 o(1, 2, 3);
	Variant::get_member_ptr_setter(Variant::TRANSFORM3D, "origin")(&t, &o);
	EXPECT_EQ(t.origin, o);
	double d = 0;
	Vector2i vi(4, 9);
	int64_t iv = 0;
	Variant::get_member_ptr_getter(Variant::VECTOR2I, "y")(&vi, &iv);
	EXPECT_EQ(iv, 9);
	Vector2 v2(0.5f, 1);
	Variant::get_member_ptr_getter(Variant::VECTOR2, "x")(&v2, &d);
	EXPECT_EQ(d, 0.5);
}

struct IndexCase {
	Variant base;
	int64_t index;
	Variant value;
	bool valid;
	bool oob;
};

TEST_F(VariantSetGetTest, IndexedSetTable) {
	Array ro;
	ro.push_back(1);
	ro.make_read_only();
	PackedStringArray psa;
	psa.push_back("a");
	PackedInt32Array pi;
	pi.push_back(1);
	const std::vector<IndexCase> cases = {
		{ Vector2(), 0, 1, true, false },
		{ Vector2(), -1, 1.0, false, true },
		{ Vector2(), 0, "s", false, false },
		{ Vector2(), 5, "s", false, true },
		{ Vector4i(), 3, 2.5, true, false },
		{ Transform2D(), 0, Vector3(), false, false },
		{ Transform2D(), 0, "s", false, false },
		{ Transform2D(), 3, Vector2(), false, true },
		{ Transform2D(), 3, Vector3(), false, false },
		{ psa, 99, 1, false, false },
		{ psa, 99, "x", false, true },
		{ psa, -1, "x", true, false },
		{ pi, 5, "x", false, true },
		{ pi, -1, 2.9, true, false },
		{ pi, 0, "x", false, false },
		{ ro, 0, 1, false, true },
		{ String("abc"), 3, "x", false, true },
		{ String("abc"), 0, 1, false, false },
		{ Rect2(), 0, 1, false, false },
	};
	for (size_t i = 0; i < cases.size(); i++) {
		SCOPED_TRACE(i);
		Variant base = cases[i].base;
		bool valid = !cases[i].valid, oob = !cases[i].oob;
		base.set_indexed(cases[i].index, cases[i].value, valid, oob);
		EXPECT_EQ(valid, cases[i].valid);
		EXPECT_EQ(oob, cases[i].oob);
		if (!cases[i].valid) {
			EXPECT_EQ(base, cases[i].base);
		}
	}
}

TEST_F(VariantSetGetTest, IndexedValues) {
	bool valid, oob;
	Variant s = String("abc");
	s.set_indexed(1, String("XY"), valid, oob);
	EXPECT_EQ(s, Variant("aXc"));
	s.set_indexed(1, String(), valid, oob);
	EXPECT_EQ(s, Variant("ac"));
	EXPECT_EQ(s.get_indexed(-1, valid, oob), Variant("c"));
	EXPECT_TRUE(valid);

	Variant v = Vector2(3, 4);
	EXPECT_EQ(v.get_indexed(1, valid, oob), Variant(4.0));
	v.get_indexed(-1, valid, oob);
	EXPECT_FALSE(valid);
	EXPECT_TRUE(oob);

	Array a;
	a.push_back(1);
	a.push_back("two");
	Variant av = a;
	EXPECT_EQ(av.get_indexed(-1, valid, oob), Variant("two"));
	EXPECT_EQ(av.get_indexed_size(), 0u);

	PackedByteArray pb;
	pb.push_back(0);
	Variant pbv = pb;
	pbv.set_indexed(0, 257, valid, oob);
	EXPECT_TRUE(valid);
	EXPECT_EQ(pbv.get_indexed(0, valid, oob), Variant(1));
	EXPECT_EQ(pb[0], 0); // the original keeps its data

	Dictionary d;
	Variant dv = d;
	dv.set_indexed(4, "four", valid, oob);
	EXPECT_TRUE(valid);
	EXPECT_FALSE(oob);
	EXPECT_EQ(dv.get_indexed(4, valid, oob), Variant("four"));
	dv.get_indexed(5, valid, oob);
	EXPECT_TRUE(oob);
	EXPECT_EQ(dv.get_indexed_size(), 1u);

	Variant b = Basis();
	b.set_indexed(2, Vector3(0, 0, 5), valid, oob);
	EXPECT_EQ(Basis(b).get_column(2), Vector3(0, 0, 5));
	Variant nil;
	nil.get_indexed(0, valid, oob);
	EXPECT_FALSE(valid);
	EXPECT_FALSE(oob);
}

TEST_F(VariantSetGetTest, IndexingQueries) {
	EXPECT_TRUE(Variant::has_indexing(Variant::STRING));
	EXPECT_FALSE(Variant::has_indexing(Variant::RECT2));
	EXPECT_FALSE(Variant::has_indexing(Variant::STRING_NAME));
	EXPECT_EQ(Variant::get_indexed_element_type(Variant::VECTOR3I), Variant::INT);
	EXPECT_EQ(Variant::get_indexed_element_type(Variant::PACKED_COLOR_ARRAY), Variant::COLOR);
	EXPECT_EQ(Variant::get_indexed_element_type(Variant::AABB), Variant::NIL);
	EXPECT_EQ(Variant::get_indexed_element_usage(Variant::ARRAY), 131072u);
	EXPECT_EQ(Variant::get_indexed_element_usage(Variant::DICTIONARY), 6u);
	ErrorCapture cap;
	EXPECT_EQ(Variant::get_indexed_element_type((Variant::Type)39), Variant::VARIANT_MAX);
	EXPECT_EQ(Variant::get_indexed_element_usage((Variant::Type)39), 6u);
}

TEST_F(VariantSetGetTest, PointerIndexedErrors) {
	ErrorCapture cap;
	Vector2 v(1, 2);
	double out = 0;
	Variant::get_member_ptr_indexed_getter(Variant::VECTOR2)(&v, 2, &out);
	EXPECT_TRUE(cap.has_error("Index index = 2 is out of bounds (2 = 2)."));
	PackedInt32Array p;
	p.push_back(7);
	int64_t iv = 0;
	Variant::get_member_ptr_indexed_getter(Variant::PACKED_INT32_ARRAY)(&p, -1, &iv);
	EXPECT_EQ(iv, 7);
	Variant::get_member_ptr_indexed_getter(Variant::PACKED_INT32_ARRAY)(&p, 3, &iv);
	EXPECT_TRUE(cap.has_error("Index index = 3 is out of bounds (v.size() = 1)."));
	String s = "ab";
	String r;
	Variant::get_member_ptr_indexed_getter(Variant::STRING)(&s, 2, &r);
	EXPECT_TRUE(cap.has_error("Index index = 2 is out of bounds (v.length() = 2)."));
	Dictionary d;
	Variant dr;
	Variant::get_member_ptr_indexed_getter(Variant::DICTIONARY)(&d, 1, &dr);
	EXPECT_TRUE(cap.has_error("Parameter \"ptr\" is null."));
}

TEST_F(VariantSetGetTest, KeyedAccess) {
	EXPECT_TRUE(Variant::is_keyed(Variant::DICTIONARY));
	EXPECT_TRUE(Variant::is_keyed(Variant::OBJECT));
	EXPECT_FALSE(Variant::is_keyed(Variant::ARRAY));

	Variant d = Dictionary();
	bool valid = false;
	d.set_keyed(Vector2(1, 1), "k", valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(d.get_keyed(Vector2(1, 1), valid), Variant("k"));
	EXPECT_TRUE(valid);
	d.get_keyed("missing", valid);
	EXPECT_FALSE(valid);
	EXPECT_FALSE(d.has_key("missing", valid));
	EXPECT_TRUE(valid);
	EXPECT_TRUE(d.has_key(Vector2(1, 1), valid));

	Variant a = Array();
	a.set_keyed(1, 1, valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(a.get_keyed(1, valid), Variant());
	EXPECT_FALSE(a.has_key(1, valid));
	EXPECT_FALSE(valid);

	Object *obj = memnew(Object);
	Variant ov = obj;
	memdelete(obj);
	ov.set_keyed("x", 1, valid);
	EXPECT_FALSE(valid);
	ov.has_key("x", valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(ov.get_named("x", valid), Variant("Instance base is null."));
	EXPECT_FALSE(valid);

	ErrorCapture cap;
	Object *null_obj = nullptr;
	Variant key = "x";
	EXPECT_EQ(Variant::get_member_ptr_keyed_checker(Variant::OBJECT)(&null_obj, &key), 0u);
	EXPECT_TRUE(cap.has_error("Parameter \"obj\" is null."));
}

TEST_F(VariantSetGetTest, GeneralGetAndSet) {
	Variant v = Vector2(3, 4);
	bool valid = false;
	Variant::VariantGetError gerr = Variant::GET_NAMED_FAILED;
	EXPECT_EQ(v.get(String("x"), &valid, &gerr), Variant(3.0));
	EXPECT_TRUE(valid);
	EXPECT_EQ(gerr, Variant::GET_NO_ERROR);
	EXPECT_EQ(v.get(StringName("x"), &valid, &gerr), Variant(3.0));
	EXPECT_EQ(v.get(1.9, &valid, &gerr), Variant(4.0));
	v.get(true, &valid, &gerr);
	EXPECT_FALSE(valid);
	EXPECT_EQ(gerr, Variant::GET_NO_ERROR);
	v.get(2, &valid, &gerr);
	EXPECT_EQ(gerr, Variant::GET_INDEX_OUT_OF_BOUNDS);
	v.get("nope", &valid, &gerr);
	EXPECT_EQ(gerr, Variant::GET_NAMED_FAILED);

	Variant len = v.get("length", &valid, &gerr);
	ASSERT_TRUE(valid);
	ASSERT_EQ(len.get_type(), Variant::CALLABLE);
	EXPECT_EQ(Callable(len).call(), Variant(5.0));

	Dictionary dict;
	dict["x"] = 1;
	Variant dv = dict;
	EXPECT_EQ(dv.get("x", &valid, &gerr), Variant(1));
	dv.get("size", &valid, &gerr);
	EXPECT_FALSE(valid);
	EXPECT_EQ(gerr, Variant::GET_KEYED_FAILED);

	Variant::VariantSetError serr = Variant::SET_NO_ERROR;
	v.set(0, "str", &valid, &serr);
	EXPECT_FALSE(valid);
	EXPECT_EQ(serr, Variant::SET_NO_ERROR);
	v.set(-1, 1, &valid, &serr);
	EXPECT_EQ(serr, Variant::SET_INDEX_OUT_OF_BOUNDS);
	v.set("w", 1, &valid, &serr);
	EXPECT_EQ(serr, Variant::SET_NAMED_FAILED);
	v.set("y", 9, &valid, &serr);
	EXPECT_TRUE(valid);
	EXPECT_EQ(Vector2(v), Vector2(3, 9));
	v.set(Vector2(), 1, &valid, &serr);
	EXPECT_FALSE(valid);
	EXPECT_EQ(serr, Variant::SET_NO_ERROR);
}

TEST_F(VariantSetGetTest, DictionaryNamedAccess) {
	Variant d = Dictionary();
	bool valid = false;
	d.set_named("k", 3, valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(d.get_named("k", valid), Variant(3));
	EXPECT_TRUE(valid);
	EXPECT_EQ(d.get_named("size", valid), Variant());
	EXPECT_FALSE(valid);
	Dictionary ro;
	ro.make_read_only();
	Variant rv = ro;
	rv.set_named("k", 1, valid);
	EXPECT_FALSE(valid);
	bool oob = false;
	rv.set_indexed(1, 1, valid, oob);
	EXPECT_FALSE(valid);
	EXPECT_TRUE(oob);
}

TEST_F(VariantSetGetTest, PropertyLists) {
	Dictionary d;
	d["a"] = 1;
	d[5] = "five";
	List<PropertyInfo> list;
	Variant(d).get_property_list(&list);
	ASSERT_EQ(list.size(), 1);
	EXPECT_EQ(list.front()->get().name, "a");
	EXPECT_EQ(list.front()->get().type, Variant::INT);
	EXPECT_EQ(list.front()->get().usage, 6u);

	List<PropertyInfo> members;
	Variant(Transform3D()).get_property_list(&members);
	ASSERT_EQ(members.size(), 2);
	EXPECT_EQ(members.front()->get().name, "basis");
	EXPECT_EQ(members.front()->get().type, Variant::BASIS);
	EXPECT_EQ(members.back()->get().type, Variant::VECTOR3);
}

} // namespace

TEST_F(VariantSetGetTest, MembershipTest) {
	Array arr;
	arr.push_back(1);
	arr.push_back("two");
	Dictionary dict;
	dict["k"] = 5;
	PackedByteArray bytes;
	bytes.push_back(0);

	struct Case {
		Variant container;
		Variant sought;
		bool valid;
		bool result;
	};
	const Case cases[] = {
		{ String("hello"), String("ell"), true, true },
		{ String("hello"), StringName("xyz"), true, false },
		{ arr, 1, true, true },
		{ arr, String("two"), true, true },
		{ arr, 3, true, false },
		{ dict, String("k"), true, true },
		{ dict, 5, true, false },
		{ bytes, 256, true, true }, // Truncated to the byte 0.
		{ 5, 5, false, false }, // No `in` between two ints.
		{ Variant(), Variant(), false, false },
	};
	for (const Case &c : cases) {
		bool valid = !c.valid;
		EXPECT_EQ(c.container.in(c.sought, &valid), c.result) << c.container.stringify().utf8().get_data();
		EXPECT_EQ(valid, c.valid) << c.container.stringify().utf8().get_data();
		EXPECT_EQ(c.container.in(c.sought), c.result);
	}

	// A freed object is an invalid container.
	Object *obj = memnew(Object);
	const Variant held(obj);
	bool valid = false;
	EXPECT_FALSE(held.in(String("no_such_property"), &valid));
	EXPECT_TRUE(valid);
	memdelete(obj);
	valid = true;
	EXPECT_FALSE(held.in(String("script"), &valid));
	EXPECT_FALSE(valid);
}

TEST_F(VariantSetGetTest, BuiltinAndUtilityQueriesOnVariant) {
	EXPECT_GT(Variant::get_builtin_method_count(Variant::STRING), 0);
	EXPECT_NE(Variant::get_validated_builtin_method(Variant::STRING, StringName("length")), nullptr);
	EXPECT_NE(Variant::get_ptr_builtin_method(Variant::STRING, StringName("length")), nullptr);
	const uint32_t hash = Variant::get_builtin_method_hash(Variant::STRING, StringName("length"));
	EXPECT_EQ(Variant::get_ptr_builtin_method_with_compatibility(Variant::STRING, StringName("length"), hash), Variant::get_ptr_builtin_method(Variant::STRING, StringName("length")));
	EXPECT_EQ(Variant::get_ptr_builtin_method_with_compatibility(Variant::STRING, StringName("length"), hash + 1), nullptr);
	EXPECT_TRUE(Variant::has_builtin_method_return_value(Variant::STRING, StringName("length")));
	EXPECT_EQ(Variant::get_builtin_method_return_type(Variant::STRING, StringName("length")), Variant::INT);
	EXPECT_TRUE(Variant::is_builtin_method_const(Variant::STRING, StringName("length")));
	EXPECT_FALSE(Variant::is_builtin_method_static(Variant::STRING, StringName("length")));
	EXPECT_FALSE(Variant::is_builtin_method_vararg(Variant::STRING, StringName("length")));
	EXPECT_EQ(Variant::get_builtin_method_info(Variant::STRING, StringName("length")).name, String("length"));
	EXPECT_EQ(Variant::get_builtin_method_argument_type(Variant::STRING, StringName("substr"), 0), Variant::INT);
	EXPECT_EQ(Variant::get_builtin_method_argument_name(Variant::STRING, StringName("substr"), 0), String("from"));
	EXPECT_EQ(Variant::get_builtin_method_default_arguments(Variant::STRING, StringName("substr")).size(), 1);
	EXPECT_TRUE(Variant::get_builtin_method_compatibility_hashes(Variant::STRING, StringName("length")).is_empty());
	List<StringName> names;
	Variant::get_builtin_method_list(Variant::STRING, &names);
	EXPECT_EQ(names.size(), Variant::get_builtin_method_count(Variant::STRING));

	EXPECT_NE(Variant::get_validated_utility_function(StringName("absf")), nullptr);
	EXPECT_NE(Variant::get_ptr_utility_function(StringName("absf")), nullptr);
	EXPECT_EQ(Variant::get_validated_utility_function(StringName("no_such_function")), nullptr);
	EXPECT_EQ(Variant::get_utility_function_type(StringName("absf")), Variant::UTILITY_FUNC_TYPE_MATH);
	EXPECT_EQ(Variant::get_utility_function_type(StringName("randi")), Variant::UTILITY_FUNC_TYPE_RANDOM);
	EXPECT_EQ(Variant::get_utility_function_type(StringName("print")), Variant::UTILITY_FUNC_TYPE_GENERAL);
}
