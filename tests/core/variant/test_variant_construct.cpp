#include "core/variant/variant_construct.h"

#include "core/object/object.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

template <typename... P>
Vector<String> names(P... p_names) {
	Vector<String> r;
	(r.push_back(String(p_names)), ...);
	return r;
}

class VariantConstructTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

struct Built {
	Variant value;
	Callable::CallError error;
};

Built build(Variant::Type p_type, std::initializer_list<Variant> p_args, const Variant &p_initial = Variant()) {
	Built b;
	b.value = p_initial;
	Vector<const Variant *> ptrs;
	for (const Variant &v : p_args) {
		ptrs.push_back(&v);
	}
	Variant::construct(p_type, b.value, ptrs.is_empty() ? nullptr : (const Variant **)ptrs.ptr(), ptrs.size(), b.error);
	return b;
}

} // namespace

TEST_F(VariantConstructTest, ConstructorCountsPerType) {
	const int expected[Variant::VARIANT_MAX] = {
		2, 4, 5, 5, 4, // Nil, bool, int, float, String
		4, 4, 5, 5, 4, 4, // Vector2, Vector2i, Rect2, Rect2i, Vector3, Vector3i
		5, 4, 4, 7, 6, 3, 5, 5, 4, 7, // Transform2D .. Color
		3, 3, 2, 3, 3, 3, 3, 13, // StringName .. Array
		3, 3, 3, 3, 3, 3, 3, 3, 3, 3, // packed arrays
	};
	int total = 0;
	for (int t = 0; t < Variant::VARIANT_MAX; t++) {
		EXPECT_EQ(Variant::get_constructor_count(Variant::Type(t)), expected[t]) << Variant::get_type_name(Variant::Type(t)).utf8().get_data();
		total += Variant::get_constructor_count(Variant::Type(t));
	}
	EXPECT_EQ(total, 159);
	EXPECT_EQ(Variant::get_constructor_count(Variant::VARIANT_MAX), -1);
	EXPECT_EQ(Variant::get_constructor_argument_type(Variant::INT, 9, 0), Variant::VARIANT_MAX);
	EXPECT_EQ(Variant::get_constructor_argument_name(Variant::INT, 9, 0), String());
	EXPECT_EQ(Variant::get_validated_constructor(Variant::INT, -1), nullptr);
}

TEST_F(VariantConstructTest, ArgumentNamesAndTypes) {
	struct Case {
		Variant::Type type;
		int index;
		Vector<String> names;
		Vector<Variant::Type> types;
	};
	const Case cases[] = {
		{ Variant::PLANE, 2, names("normal"), { Variant::VECTOR3 } },
		{ Variant::PLANE, 6, names("a", "b", "c", "d"), { Variant::FLOAT, Variant::FLOAT, Variant::FLOAT, Variant::FLOAT } },
		{ Variant::OBJECT, 2, names("from"), { Variant::NIL } },
		{ Variant::CALLABLE, 2, names("object", "method"), { Variant::OBJECT, Variant::STRING_NAME } },
		{ Variant::SIGNAL, 2, names("object", "signal"), { Variant::OBJECT, Variant::STRING_NAME } },
		{ Variant::DICTIONARY, 2, names("base", "key_type", "key_class_name", "key_script", "value_type", "value_class_name", "value_script"),
				{ Variant::DICTIONARY, Variant::INT, Variant::STRING_NAME, Variant::NIL, Variant::INT, Variant::STRING_NAME, Variant::NIL } },
		{ Variant::ARRAY, 2, names("base", "type", "class_name", "script"), { Variant::ARRAY, Variant::INT, Variant::STRING_NAME, Variant::NIL } },
		{ Variant::ARRAY, 12, names("from"), { Variant::PACKED_VECTOR4_ARRAY } },
		{ Variant::COLOR, 6, names("code", "alpha"), { Variant::STRING, Variant::FLOAT } },
		{ Variant::TRANSFORM3D, 4, names("from"), { Variant::PROJECTION } },
		{ Variant::INT, 4, names("from"), { Variant::STRING } },
	};
	for (const Case &c : cases) {
		ASSERT_EQ(Variant::get_constructor_argument_count(c.type, c.index), c.names.size()) << Variant::get_type_name(c.type).utf8().get_data();
		for (int i = 0; i < c.names.size(); i++) {
			EXPECT_EQ(Variant::get_constructor_argument_name(c.type, c.index, i), c.names[i]);
			EXPECT_EQ(Variant::get_constructor_argument_type(c.type, c.index, i), c.types[i]);
		}
	}
}

TEST_F(VariantConstructTest, MatchingAndConversions) {
	Built b = build(Variant::INT, { "42" });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(b.value, Variant(42));
	b = build(Variant::FLOAT, { "1.5" });
	EXPECT_EQ(b.value, Variant(1.5));
	b = build(Variant::INT, { StringName("7") });
	EXPECT_EQ(b.value, Variant(7));

	b = build(Variant::INT, { NodePath("a") }, 9);
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(b.error.argument, 0);
	EXPECT_EQ(b.error.expected, int(Variant::STRING));
	EXPECT_EQ(b.value, Variant(9));

	b = build(Variant::VECTOR2, { 1, 2 });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(b.value, Variant(Vector2(1, 2)));
	b = build(Variant::VECTOR2, { 1 });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);

	b = build(Variant::PLANE, { Vector3(0, 1, 0) });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(b.value, Variant(Plane(Vector3(0, 1, 0), 0)));

	b = build(Variant::NIL, { 5 }, 3);
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(b.error.expected, int(Variant::NIL));
	EXPECT_EQ(b.value, Variant(3));

	// A bad type changes nothing.
	b.error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
	Variant::construct(Variant::VARIANT_MAX, b.value, nullptr, 0, b.error);
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(b.value, Variant(3));
}

TEST_F(VariantConstructTest, ObjectCallableAndSignal) {
	Built b = build(Variant::OBJECT, { Variant() });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(b.value.get_type(), Variant::OBJECT);
	EXPECT_EQ(b.value.get_validated_object(), nullptr);

	b = build(Variant::OBJECT, { 5 });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(b.error.expected, int(Variant::NIL));
	EXPECT_EQ(b.value.get_type(), Variant::OBJECT);

	b = build(Variant::OBJECT, {});
	EXPECT_EQ(b.value.get_type(), Variant::OBJECT);

	Object *obj = memnew(Object);
	b = build(Variant::OBJECT, { obj });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(b.value.get_validated_object(), obj);

	b = build(Variant::CALLABLE, { obj, "m" });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	Callable c = b.value;
	EXPECT_EQ(c.get_object_id(), obj->get_instance_id());
	EXPECT_EQ(c.get_method(), StringName("m"));

	b = build(Variant::SIGNAL, { obj, StringName("s") });
	Signal s = b.value;
	EXPECT_EQ(s.get_object_id(), obj->get_instance_id());
	EXPECT_EQ(s.get_name(), StringName("s"));
	memdelete(obj);

	b = build(Variant::CALLABLE, { 1, "m" });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
	b = build(Variant::CALLABLE, { Variant(), "m" });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	c = b.value;
	EXPECT_TRUE(c.get_object_id().is_null());
	EXPECT_EQ(c.get_method(), StringName("m"));
}

TEST_F(VariantConstructTest, TypedContainers) {
	Array base;
	base.push_back(1);
	base.push_back(2);
	Built b = build(Variant::ARRAY, { base, int64_t(Variant::INT), "", Variant() });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	Array typed = b.value;
	EXPECT_TRUE(typed.is_typed());
	EXPECT_EQ(typed.get_typed_builtin(), uint32_t(Variant::INT));
	EXPECT_EQ(typed.size(), 2);

	Array strs;
	strs.push_back("x");
	b = build(Variant::ARRAY, { strs, int64_t(Variant::INT), StringName(), Variant() });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	Array empty = b.value;
	EXPECT_TRUE(empty.is_typed());
	EXPECT_EQ(empty.size(), 0);

	b = build(Variant::ARRAY, { base, 1.5, StringName(), Variant() });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(b.error.argument, 1);

	Dictionary d;
	b = build(Variant::DICTIONARY, { d, int64_t(Variant::INT), "", Variant(), int64_t(Variant::STRING), StringName(), Variant() });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(b.error.argument, 2);
	EXPECT_EQ(b.error.expected, int(Variant::STRING_NAME));
	b = build(Variant::DICTIONARY, { d, int64_t(Variant::INT), StringName(), Variant(), int64_t(Variant::STRING), StringName(), Variant() });
	EXPECT_EQ(b.error.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(b.value.get_type(), Variant::DICTIONARY);
}

TEST_F(VariantConstructTest, ValidatedAndPointerForms) {
	PackedByteArray bytes;
	bytes.push_back(3);
	Built b = build(Variant::ARRAY, { bytes });
	Array copy = b.value;
	ASSERT_EQ(copy.size(), 1);
	EXPECT_EQ(copy[0], Variant(3));

	Variant::ValidatedConstructor to_array = Variant::get_validated_constructor(Variant::ARRAY, 3);
	ASSERT_NE(to_array, nullptr);
	Variant arg = bytes;
	const Variant *args[1] = { &arg };
	Variant out;
	to_array(&out, args);
	EXPECT_EQ(out.get_type(), Variant::ARRAY);
	EXPECT_EQ(Array(out).size(), 1);

	Variant::PTRConstructor ptr = Variant::get_ptr_constructor(Variant::VECTOR2I, 3);
	ASSERT_NE(ptr, nullptr);
	int64_t x = 4, y = 5;
	const void *pargs[2] = { &x, &y };
	Vector2i v;
	ptr(&v, pargs);
	EXPECT_EQ(v, Vector2i(4, 5));

	Variant::PTRConstructor plane = Variant::get_ptr_constructor(Variant::PLANE, 2);
	Vector3 n(0, 0, 1);
	const void *nargs[1] = { &n };
	Plane p;
	plane(&p, nargs);
	EXPECT_EQ(p, Plane(n, 0));
}

TEST_F(VariantConstructTest, ConstructorListDescribesEveryEntry) {
	List<MethodInfo> list;
	Variant::get_constructor_list(Variant::DICTIONARY, &list);
	ASSERT_EQ(list.size(), 3);
	const int counts[3] = { 0, 1, 7 };
	int i = 0;
	for (const MethodInfo &mi : list) {
		EXPECT_EQ(mi.name, String("Dictionary"));
		EXPECT_EQ(mi.return_value.type, Variant::DICTIONARY);
		EXPECT_EQ(mi.arguments.size(), counts[i]);
		i++;
	}
	const MethodInfo &typed = list.back()->get();
	const char *arg_names[7] = { "base", "key_type", "key_class_name", "key_script", "value_type", "value_class_name", "value_script" };
	const Variant::Type arg_types[7] = { Variant::DICTIONARY, Variant::INT, Variant::STRING_NAME, Variant::NIL, Variant::INT, Variant::STRING_NAME, Variant::NIL };
	for (int a = 0; a < 7; a++) {
		EXPECT_EQ(typed.arguments[a].name, String(arg_names[a]));
		EXPECT_EQ(typed.arguments[a].type, arg_types[a]);
	}

	// Appends, in index order, for every type; the list matches the per-index queries.
	for (int t = 0; t < Variant::VARIANT_MAX; t++) {
		List<MethodInfo> all;
		all.push_back(MethodInfo("kept"));
		Variant::get_constructor_list(Variant::Type(t), &all);
		ASSERT_EQ(all.size(), Variant::get_constructor_count(Variant::Type(t)) + 1);
		EXPECT_EQ(all.front()->get().name, String("kept"));
		int c = -1;
		for (const MethodInfo &mi : all) {
			if (c >= 0) {
				ASSERT_EQ(mi.arguments.size(), Variant::get_constructor_argument_count(Variant::Type(t), c));
				for (int a = 0; a < mi.arguments.size(); a++) {
					EXPECT_EQ(mi.arguments[a].name, Variant::get_constructor_argument_name(Variant::Type(t), c, a));
					EXPECT_EQ(mi.arguments[a].type, Variant::get_constructor_argument_type(Variant::Type(t), c, a));
				}
			}
			c++;
		}
	}

	ErrorCapture capture;
	List<MethodInfo> none;
	Variant::get_constructor_list(Variant::VARIANT_MAX, &none);
	EXPECT_TRUE(none.is_empty());
	EXPECT_TRUE(capture.has_error("Index p_type = 39 is out of bounds (Variant::VARIANT_MAX = 39)."));
}

TEST_F(VariantConstructTest, DestructorTable) {
	const Variant::Type with[] = {
		Variant::STRING, Variant::STRING_NAME, Variant::NODE_PATH, Variant::CALLABLE, Variant::SIGNAL,
		Variant::DICTIONARY, Variant::ARRAY, Variant::PACKED_BYTE_ARRAY, Variant::PACKED_INT32_ARRAY,
		Variant::PACKED_INT64_ARRAY, Variant::PACKED_FLOAT32_ARRAY, Variant::PACKED_FLOAT64_ARRAY,
		Variant::PACKED_STRING_ARRAY, Variant::PACKED_VECTOR2_ARRAY, Variant::PACKED_VECTOR3_ARRAY,
		Variant::PACKED_COLOR_ARRAY, Variant::PACKED_VECTOR4_ARRAY
	};
	bool expected[Variant::VARIANT_MAX] = {};
	for (Variant::Type t : with) {
		expected[t] = true;
	}
	int count = 0;
	for (int t = 0; t < Variant::VARIANT_MAX; t++) {
		EXPECT_EQ(Variant::has_destructor(Variant::Type(t)), expected[t]) << t;
		EXPECT_EQ(Variant::get_ptr_destructor(Variant::Type(t)) != nullptr, expected[t]) << t;
		count += expected[t] ? 1 : 0;
	}
	EXPECT_EQ(count, 17);

	ErrorCapture capture;
	EXPECT_FALSE(Variant::has_destructor(Variant::VARIANT_MAX));
	EXPECT_EQ(Variant::get_ptr_destructor(Variant::Type(-1)), nullptr);
	EXPECT_EQ(capture.count(), 2u);
}

TEST_F(VariantConstructTest, PointerConstructAndDestructRoundTrip) {
	// Build a String in raw storage from a String argument, then destroy it in place:
	// the shared buffer goes back to one owner.
	const String source = String("shared text");
	const void *args[1] = { &source };
	alignas(String) unsigned char raw[sizeof(String)];
	Variant::get_ptr_constructor(Variant::STRING, 1)(raw, args);
	EXPECT_EQ(*reinterpret_cast<String *>(raw), source);
	EXPECT_EQ(reinterpret_cast<String *>(raw)->ptr(), source.ptr());
	Variant::get_ptr_destructor(Variant::STRING)(raw);

	// An Array held twice: destroying the raw copy drops its reference only.
	Array arr;
	arr.push_back(1);
	const void *aargs[1] = { &arr };
	alignas(Array) unsigned char raw_array[sizeof(Array)];
	Variant::get_ptr_constructor(Variant::ARRAY, 1)(raw_array, aargs);
	reinterpret_cast<Array *>(raw_array)->push_back(2);
	EXPECT_EQ(arr.size(), 2);
	Variant::get_ptr_destructor(Variant::ARRAY)(raw_array);
	EXPECT_EQ(arr.size(), 2);
	EXPECT_EQ(arr[1], Variant(2));
}

TEST_F(VariantConstructTest, RegistrationAndNilPointerFailures) {
	ErrorCapture capture;
	const int before = Variant::get_constructor_count(Variant::BOOL);
	add_constructor<VariantConstructNoArgs<bool>>(names("extra"));
	EXPECT_EQ(Variant::get_constructor_count(Variant::BOOL), before);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"arg_names.size() != T::get_argument_count()\" is true.");
	EXPECT_EQ(capture.last().message, "Argument names size mismatch for 'bool'.");

	capture.clear();
	unsigned char raw[sizeof(Variant)] = { 0x5a };
	Variant::get_ptr_constructor(Variant::NIL, 0)(raw, nullptr);
	EXPECT_EQ(raw[0], 0x5a);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Method/function failed.");
	EXPECT_EQ(capture.last().message, "Cannot ptrcall nil constructor");
}
