#include "core/variant/variant_call.h"

#include "core/object/object.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace VBM = VariantBuiltinMethods;

namespace {

class VariantCallTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

struct CallResult {
	Variant ret;
	Callable::CallError ce;
};

CallResult call_on(Variant &p_base, const char *p_method, std::vector<Variant> p_args) {
	std::vector<const Variant *> ptrs;
	for (const Variant &v : p_args) {
		ptrs.push_back(&v);
	}
	CallResult r;
	p_base.callp(StringName(p_method), ptrs.empty() ? nullptr : ptrs.data(), int(ptrs.size()), r.ret, r.ce);
	return r;
}

bool approx(const Variant &p_a, const Variant &p_b) {
	if (p_a.get_type() != p_b.get_type()) {
		return p_a.get_type() == Variant::FLOAT && p_b.get_type() == Variant::INT ? std::abs(double(p_a) - double(p_b)) < 1e-5 : false;
	}
	switch (p_a.get_type()) {
		case Variant::FLOAT:
			return std::abs(double(p_a) - double(p_b)) < 1e-5;
		case Variant::VECTOR2:
			return Vector2(p_a).is_equal_approx(Vector2(p_b));
		case Variant::VECTOR3:
			return Vector3(p_a).is_equal_approx(Vector3(p_b));
		case Variant::COLOR:
			return Color(p_a).is_equal_approx(Color(p_b));
		default:
			return p_a == p_b;
	}
}

std::vector<String> names_of(Variant::Type p_type) {
	List<StringName> list;
	VBM::get_builtin_method_list(p_type, &list);
	std::vector<String> out;
	for (const StringName &n : list) {
		out.push_back(n);
	}
	return out;
}

} // namespace

TEST_F(VariantCallTest, SignatureHashesMatchWorkedValues) {
	struct Case {
		Variant::Type type;
		const char *method;
		uint32_t hash;
	} cases[] = {
		{ Variant::STRING, "casecmp_to", 2920860731u },
		{ Variant::STRING, "length", 3173160232u },
		{ Variant::STRING_NAME, "casecmp_to", 2920860731u },
		{ Variant::STRING_NAME, "length", 3173160232u },
		{ Variant::ARRAY, "size", 3173160232u },
		{ Variant::ARRAY, "find", 2336346817u },
		{ Variant::ARRAY, "clear", 3218959716u },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Variant::get_builtin_method_hash(c.type, StringName(c.method)), c.hash) << c.method;
	}
}

TEST_F(VariantCallTest, StringNameTwinsShareSignatureWithString) {
	List<StringName> list;
	VBM::get_builtin_method_list(Variant::STRING_NAME, &list);
	for (const StringName &n : list) {
		if (n == StringName("hash")) {
			continue;
		}
		ASSERT_TRUE(Variant::has_builtin_method(Variant::STRING, n)) << String(n).utf8().get_data();
		EXPECT_EQ(Variant::get_builtin_method_hash(Variant::STRING_NAME, n), Variant::get_builtin_method_hash(Variant::STRING, n));
		EXPECT_EQ(VBM::get_builtin_method_default_arguments(Variant::STRING_NAME, n), VBM::get_builtin_method_default_arguments(Variant::STRING, n));
	}
}

TEST_F(VariantCallTest, StringRegistrationOrder) {
	const std::vector<String> s = names_of(Variant::STRING);
	const std::vector<String> sn = names_of(Variant::STRING_NAME);
	EXPECT_EQ(s.size(), 116u);
	EXPECT_EQ(sn.size(), 110u);
	EXPECT_EQ(VBM::get_builtin_method_count(Variant::STRING), 116);
	const std::vector<String> head = { "casecmp_to", "nocasecmp_to", "naturalcasecmp_to", "naturalnocasecmp_to", "filecasecmp_to", "filenocasecmp_to", "length", "substr" };
	for (size_t i = 0; i < head.size(); i++) {
		EXPECT_EQ(s[i], head[i]);
		EXPECT_EQ(sn[i], head[i]);
	}
	EXPECT_EQ(s.back(), "humanize_size");
	EXPECT_EQ(sn.back(), "hash");
	// `hash` of String sits between `dedent` and `md5_text`.
	for (size_t i = 1; i + 1 < s.size(); i++) {
		if (s[i] == "hash") {
			EXPECT_EQ(s[i - 1], "dedent");
			EXPECT_EQ(s[i + 1], "md5_text");
		}
	}
	const std::vector<String> statics = { "num_scientific", "num", "num_int64", "num_uint64", "chr", "humanize_size" };
	for (size_t i = 0; i < statics.size(); i++) {
		EXPECT_EQ(s[s.size() - statics.size() + i], statics[i]);
		EXPECT_TRUE(VBM::is_builtin_method_static(Variant::STRING, StringName(statics[i])));
		EXPECT_FALSE(Variant::has_builtin_method(Variant::STRING_NAME, StringName(statics[i])));
	}
	EXPECT_EQ(s[s.size() - statics.size() - 1], "hex_decode");
}

TEST_F(VariantCallTest, ArrayRegistrationOrder) {
	const std::vector<String> expected = { "size", "is_empty", "clear", "hash", "assign", "get", "set", "push_back", "push_front", "append", "append_array", "resize", "insert", "remove_at", "fill", "erase", "front", "back", "pick_random", "find", "find_custom", "rfind", "rfind_custom", "count", "has", "pop_back", "pop_front", "pop_at", "sort", "sort_custom", "shuffle", "bsearch", "bsearch_custom", "reverse", "duplicate", "duplicate_deep", "slice", "filter", "map", "reduce", "any", "all", "max", "min", "is_typed", "is_same_typed", "get_typed_builtin", "get_typed_class_name", "get_typed_script", "make_read_only", "is_read_only" };
	EXPECT_EQ(names_of(Variant::ARRAY), expected);
}

TEST_F(VariantCallTest, ArgumentCountsAndDefaults) {
	Variant s = String("abc");
	CallResult r = call_on(s, "length", {});
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(r.ret, Variant(3));
	r = call_on(s, "length", { 1 });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(r.ce.expected, 0);

	Variant six = String("abcdef");
	r = call_on(six, "substr", { 2 });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(r.ret, Variant("cdef"));
	r = call_on(six, "substr", {});
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(r.ce.expected, 2);

	Array a;
	a.push_back(1);
	a.push_back(2);
	a.push_back(3);
	a.push_back(4);
	Variant av = a;
	r = call_on(av, "find", {});
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(r.ce.expected, 2);
	r = call_on(av, "find", { 1, 0, 0 });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(r.ce.expected, 2);
	r = call_on(av, "find", { 3 });
	EXPECT_EQ(r.ret, Variant(2));

	// Two of four arguments: step and deep come from the last two defaults.
	r = call_on(av, "slice", { 1, 3 });
	ASSERT_EQ(r.ce.error, Callable::CallError::CALL_OK);
	const Array sl = r.ret;
	ASSERT_EQ(sl.size(), 2);
	EXPECT_EQ(sl[0], Variant(2));
	EXPECT_EQ(sl[1], Variant(3));
	r = call_on(av, "slice", { 1 });
	EXPECT_EQ(Array(r.ret).size(), 3);

	// A negative count is too many.
	Variant ret = 7;
	Callable::CallError ce;
	av.callp(StringName("size"), nullptr, -1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(ret, Variant(7));
}

TEST_F(VariantCallTest, ArgumentTypeErrorStillRuns) {
	Variant s = String("ab5c");
	CallResult r = call_on(s, "find", { 5 });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(r.ce.argument, 0);
	EXPECT_EQ(r.ce.expected, Variant::STRING);
	EXPECT_EQ(r.ret, Variant(2));

	r = call_on(s, "find", { StringName("5") });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(r.ret, Variant(2));

	Array a;
	a.push_back(1);
	Variant av = a;
	r = call_on(av, "insert", { String("0"), 9 });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(r.ce.argument, 0);
	EXPECT_EQ(r.ce.expected, Variant::INT);
	const Array after = av;
	ASSERT_EQ(after.size(), 2);
	EXPECT_EQ(after[0], Variant(9));
}

TEST_F(VariantCallTest, StaticConstAndUnknownCalls) {
	const Variant arg = 3.5;
	const Variant *args[1] = { &arg };
	Variant ret;
	Callable::CallError ce;
	VBM::call_static(Variant::STRING, StringName("num"), args, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(ret, Variant("3.5"));

	Variant s = String("ignored");
	CallResult r = call_on(s, "num", { 3.5 });
	EXPECT_EQ(r.ret, Variant("3.5"));

	VBM::call_const(s, StringName("num"), args, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST);

	VBM::call_static(Variant::STRING, StringName("length"), nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);

	ret = 1;
	VBM::call_const(s, StringName("length"), nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(ret, Variant(7));

	Array a;
	a.push_back(1);
	Variant av = a;
	VBM::call_const(av, StringName("clear"), nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST);
	EXPECT_EQ(Array(av).size(), 1);

	Variant untouched = 42;
	s.callp(StringName("no_such_method"), nullptr, 0, untouched, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
	EXPECT_EQ(untouched, Variant(42));

	Variant sn = StringName("x");
	r = call_on(sn, "num", { 1.0 });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
}

TEST_F(VariantCallTest, FreedObjectValue) {
	Object *obj = memnew(Object);
	Variant v = obj;
	EXPECT_TRUE(VBM::has_method(v, StringName("get_class")));
	memdelete(obj);
	CallResult r = call_on(v, "get_class", {});
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_FALSE(VBM::has_method(v, StringName("get_class")));
	List<MethodInfo> list;
	VBM::get_method_list(v, &list);
	EXPECT_TRUE(list.is_empty());
}

TEST_F(VariantCallTest, QueriesReportBadInput) {
	ErrorCapture capture;
	EXPECT_EQ(VBM::get_builtin_method_count(Variant::Type(39)), -1);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_NE(capture.last().error.find("p_type"), std::string::npos);
	EXPECT_NE(capture.last().error.find("Variant::VARIANT_MAX"), std::string::npos);
	EXPECT_EQ(VBM::get_builtin_method_count(Variant::OBJECT), 0);

	capture.clear();
	EXPECT_EQ(VBM::get_builtin_method_argument_type(Variant::STRING, StringName("substr"), 2), Variant::NIL);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_NE(capture.last().error.find("p_argument"), std::string::npos);
	EXPECT_NE(capture.last().error.find("method->argument_count"), std::string::npos);
	EXPECT_EQ(VBM::get_builtin_method_argument_type(Variant::STRING, StringName("substr"), 1), Variant::INT);
	EXPECT_EQ(VBM::get_builtin_method_argument_name(Variant::STRING, StringName("substr"), 1), "len");

	capture.clear();
	EXPECT_EQ(VBM::get_validated_builtin_method(Variant::STRING, StringName("nope")), nullptr);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Parameter \"method\" is null.");

	capture.clear();
	EXPECT_FALSE(Variant::has_builtin_method(Variant::STRING, StringName("nope")));
	EXPECT_EQ(VBM::get_ptr_builtin_method_with_compatibility(Variant::STRING, StringName("nope"), 1), nullptr);
	EXPECT_TRUE(VBM::get_builtin_method_compatibility_hashes(Variant::STRING, StringName("length")).is_empty());
	EXPECT_TRUE(capture.empty());
}

TEST_F(VariantCallTest, MethodInfoFlagsAndArguments) {
	MethodInfo mi = VBM::get_builtin_method_info(Variant::STRING, StringName("substr"));
	EXPECT_EQ(mi.name, "substr");
	EXPECT_EQ(mi.flags, uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_CONST));
	EXPECT_EQ(mi.return_value.type, Variant::STRING);
	ASSERT_EQ(mi.arguments.size(), 2);
	EXPECT_EQ(mi.default_arguments.size(), 1);

	mi = VBM::get_builtin_method_info(Variant::STRING, StringName("num"));
	EXPECT_EQ(mi.flags, uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_STATIC));

	mi = VBM::get_builtin_method_info(Variant::ARRAY, StringName("front"));
	EXPECT_EQ(mi.return_value.type, Variant::NIL);
	EXPECT_TRUE(mi.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT);

	mi = VBM::get_builtin_method_info(Variant::ARRAY, StringName("push_back"));
	EXPECT_FALSE(mi.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT);
	EXPECT_EQ(mi.flags, uint32_t(METHOD_FLAG_NORMAL));

	Variant s = String("x");
	List<MethodInfo> list;
	VBM::get_method_list(s, &list);
	EXPECT_EQ(list.size(), 116);
	EXPECT_EQ(list.front()->get().name, "casecmp_to");
}

TEST_F(VariantCallTest, ValidatedAndPointerCalls) {
	Array a;
	a.push_back(1);
	a.push_back(2);
	Variant av = a;
	Variant ret = 0;
	VBM::get_validated_builtin_method(Variant::ARRAY, StringName("size"))(&av, nullptr, 0, &ret);
	EXPECT_EQ(ret, Variant(2));

	Variant s = String("hello");
	Variant what = String("l");
	Variant from = 0;
	const Variant *args[2] = { &what, &from };
	VBM::get_validated_builtin_method(Variant::STRING, StringName("find"))(&s, args, 2, &ret);
	EXPECT_EQ(ret, Variant(2));

	// Pointer calls: integers travel as 64-bit values.
	String native = "hello";
	int64_t len = -1;
	VBM::get_ptr_builtin_method(Variant::STRING, StringName("length"))(&native, nullptr, &len, 0);
	EXPECT_EQ(len, 5);

	String pwhat = "o";
	int64_t pfrom = 0;
	const void *pargs[2] = { &pwhat, &pfrom };
	int64_t found = -1;
	VBM::get_ptr_builtin_method(Variant::STRING, StringName("find"))(&native, pargs, &found, 2);
	EXPECT_EQ(found, 4);

	StringName name("abc");
	int64_t nlen = -1;
	VBM::get_ptr_builtin_method(Variant::STRING_NAME, StringName("length"))(&name, nullptr, &nlen, 0);
	EXPECT_EQ(nlen, 3);

	uint8_t flag = 7;
	String hay = "haystack";
	String needle = "st";
	const void *cargs[1] = { &needle };
	VBM::get_ptr_builtin_method(Variant::STRING, StringName("contains"))(&hay, cargs, &flag, 1);
	EXPECT_EQ(flag, 1);

	const uint32_t h = Variant::get_builtin_method_hash(Variant::STRING, StringName("length"));
	EXPECT_EQ(VBM::get_ptr_builtin_method_with_compatibility(Variant::STRING, StringName("length"), h), VBM::get_ptr_builtin_method(Variant::STRING, StringName("length")));
	EXPECT_EQ(VBM::get_ptr_builtin_method_with_compatibility(Variant::STRING, StringName("length"), h + 1), nullptr);
}

TEST_F(VariantCallTest, StringMethodTable) {
	struct Case {
		const char *method;
		std::vector<Variant> args;
		Variant expected;
	} cases[] = {
		{ "casecmp_to", { String("b") }, -1 },
		{ "casecmp_to", { String("Hello") }, 0 },
		{ "casecmp_to", { String("A") }, 1 },
		{ "to_upper", {}, String("HELLO") },
		{ "left", { 2 }, String("He") },
		{ "erase", { 1 }, String("Hllo") },
		{ "lpad", { 7 }, String("  Hello") },
		{ "count", { String("l") }, 2 },
		{ "replace_char", { int64_t('l'), int64_t('L') }, String("HeLLo") },
		{ "begins_with", { String("He") }, true },
		{ "is_valid_ip_address", {}, false },
		{ "format", { Variant() }, String("Hello") },
	};
	for (const Case &c : cases) {
		for (Variant base : { Variant(String("Hello")), Variant(StringName("Hello")) }) {
			ErrorCapture capture;
			CallResult r = call_on(base, c.method, c.args);
			EXPECT_TRUE(r.ce.error == Callable::CallError::CALL_OK) << c.method;
			EXPECT_EQ(r.ret, c.expected) << c.method << " on " << Variant::get_type_name(base.get_type()).utf8().get_data();
		}
	}

	Variant csv = String("a,,b");
	CallResult r = call_on(csv, "split", { String(",") });
	EXPECT_EQ(PackedStringArray(r.ret).size(), 3);
	Variant chars = String("ab");
	r = call_on(chars, "split", {});
	EXPECT_EQ(PackedStringArray(r.ret).size(), 2);

	Variant ip = String("192.168.0.1");
	EXPECT_EQ(call_on(ip, "is_valid_ip_address", {}).ret, Variant(true));
	ip = String("::1");
	EXPECT_EQ(call_on(ip, "is_valid_ip_address", {}).ret, Variant(true));
	ip = String("256.1.1.1");
	EXPECT_EQ(call_on(ip, "is_valid_ip_address", {}).ret, Variant(false));

	Variant ret;
	Callable::CallError ce;
	const Variant n = 255;
	const Variant *nargs[1] = { &n };
	VBM::call_static(Variant::STRING, StringName("num_int64"), nargs, 1, ret, ce);
	EXPECT_EQ(ret, Variant("255"));
	const Variant b16 = 16;
	const Variant *hargs[2] = { &n, &b16 };
	VBM::call_static(Variant::STRING, StringName("num_int64"), hargs, 2, ret, ce);
	EXPECT_EQ(ret, Variant("ff"));

	StringName sn("interned");
	Variant snv = sn;
	r = call_on(snv, "hash", {});
	EXPECT_EQ(r.ret, Variant(int64_t(sn.hash())));
	EXPECT_EQ(snv, Variant(StringName("interned")));
}

TEST_F(VariantCallTest, StringFormat) {
	Array values;
	values.push_back("a");
	values.push_back("b");
	Variant t = String("{0} {1}");
	EXPECT_EQ(call_on(t, "format", { values }).ret, Variant("a b"));
	Variant plain = String("{} {}");
	EXPECT_EQ(call_on(plain, "format", { values, String("{}") }).ret, Variant("a b"));

	Dictionary d;
	d["x"] = 1;
	Variant named = String("{x}");
	EXPECT_EQ(call_on(named, "format", { d }).ret, Variant("1"));

	Array pair;
	pair.push_back("x");
	pair.push_back(1);
	Array pairs;
	pairs.push_back(pair);
	EXPECT_EQ(call_on(named, "format", { pairs }).ret, Variant("1"));

	ErrorCapture capture;
	Array bad;
	bad.push_back(1);
	bad.push_back(2);
	bad.push_back(3);
	Array outer;
	outer.push_back(bad);
	Variant zero = String("{0}");
	EXPECT_EQ(call_on(zero, "format", { outer }).ret, Variant("{0}"));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Invalid format: the inner Array at index 0 needs to contain only 2 elements, as a key-value pair.");

	capture.clear();
	EXPECT_EQ(call_on(zero, "format", { 5 }).ret, Variant("{0}"));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Invalid type: use Array, Dictionary or Object.");
}

TEST_F(VariantCallTest, MathRegistrationCountsAndEnds) {
	struct Case {
		Variant::Type type;
		int count;
		const char *first;
		const char *last;
	} cases[] = {
		{ Variant::VECTOR2, 48, "angle", "from_angle" },
		{ Variant::VECTOR2I, 17, "aspect", "maxi" },
		{ Variant::RECT2, 16, "get_center", "abs" },
		{ Variant::RECT2I, 13, "get_center", "abs" },
		{ Variant::VECTOR3, 48, "min_axis_index", "octahedron_decode" },
		{ Variant::VECTOR3I, 16, "min_axis_index", "maxi" },
		{ Variant::VECTOR4, 32, "min_axis_index", "maxf" },
		{ Variant::VECTOR4I, 16, "min_axis_index", "distance_squared_to" },
		{ Variant::PLANE, 11, "normalized", "intersects_segment" },
		{ Variant::QUATERNION, 19, "length", "get_angle" },
		{ Variant::COLOR, 26, "to_argb32", "from_rgba8" },
	};
	int total = 0;
	for (const Case &c : cases) {
		const std::vector<String> names = names_of(c.type);
		ASSERT_EQ(int(names.size()), c.count) << Variant::get_type_name(c.type).utf8().get_data();
		EXPECT_EQ(names.front(), c.first);
		EXPECT_EQ(names.back(), c.last);
		total += c.count;
		for (const String &n : names) {
			const bool is_static = VBM::is_builtin_method_static(c.type, StringName(n));
			EXPECT_NE(is_static, VBM::is_builtin_method_const(c.type, StringName(n))) << n.utf8().get_data();
		}
	}
	EXPECT_EQ(total, 262);
}

TEST_F(VariantCallTest, MathSignatures) {
	struct Case {
		Variant::Type type;
		const char *method;
		Variant::Type ret;
		std::vector<Variant::Type> args;
	} cases[] = {
		{ Variant::VECTOR2, "cross", Variant::FLOAT, { Variant::VECTOR2 } },
		{ Variant::VECTOR3, "cross", Variant::VECTOR3, { Variant::VECTOR3 } },
		{ Variant::VECTOR3, "outer", Variant::BASIS, { Variant::VECTOR3 } },
		{ Variant::VECTOR3, "octahedron_encode", Variant::VECTOR2, {} },
		{ Variant::VECTOR2I, "length_squared", Variant::INT, {} },
		{ Variant::VECTOR2I, "length", Variant::FLOAT, {} },
		{ Variant::VECTOR2I, "clampi", Variant::VECTOR2I, { Variant::INT, Variant::INT } },
		{ Variant::RECT2, "grow_side", Variant::RECT2, { Variant::INT, Variant::FLOAT } },
		{ Variant::RECT2I, "get_area", Variant::INT, {} },
		{ Variant::PLANE, "intersects_ray", Variant::NIL, { Variant::VECTOR3, Variant::VECTOR3 } },
		{ Variant::QUATERNION, "get_euler", Variant::VECTOR3, { Variant::INT } },
		{ Variant::COLOR, "to_argb64", Variant::INT, {} },
		{ Variant::COLOR, "from_string", Variant::COLOR, { Variant::STRING, Variant::COLOR } },
		{ Variant::COLOR, "lerp", Variant::COLOR, { Variant::COLOR, Variant::FLOAT } },
	};
	for (const Case &c : cases) {
		const StringName m(c.method);
		EXPECT_TRUE(VBM::has_builtin_method_return_value(c.type, m));
		EXPECT_EQ(VBM::get_builtin_method_return_type(c.type, m), c.ret) << c.method;
		ASSERT_EQ(Variant::get_builtin_method_argument_count(c.type, m), int(c.args.size())) << c.method;
		for (size_t i = 0; i < c.args.size(); i++) {
			EXPECT_EQ(VBM::get_builtin_method_argument_type(c.type, m, int(i)), c.args[i]) << c.method << " " << i;
		}
	}
}

TEST_F(VariantCallTest, MathMethodTable) {
	struct Case {
		Variant base;
		const char *method;
		std::vector<Variant> args;
		Variant expected;
	} cases[] = {
		{ Vector2i(3, 4), "length", {}, 5.0 },
		{ Vector2(3, 4), "length", {}, 5.0 },
		{ Vector3i(1, 2, 3), "length_squared", {}, 14 },
		{ Vector3(1, 2, 0), "max_axis_index", {}, 1 },
		{ Vector2(3, 4), "limit_length", {}, Vector2(0.6, 0.8) },
		{ Rect2(0, 0, 1, 1), "intersects", { Rect2(1, 0, 1, 1) }, false },
		{ Rect2(0, 0, 1, 1), "intersects", { Rect2(1, 0, 1, 1), true }, true },
		{ Rect2(0, 0, 2, 2), "grow_side", { 2, 1.0 }, Rect2(0, 0, 3, 2) },
		{ Rect2i(0, 0, 2, 2), "grow_side", { 3, 1 }, Rect2i(0, 0, 2, 3) },
		{ Plane(Vector3(0, 1, 0), 0), "intersects_ray", { Vector3(0, 1, 0), Vector3(1, 0, 0) }, Variant() },
		{ Plane(Vector3(0, 1, 0), 0), "intersects_ray", { Vector3(0, 1, 0), Vector3(0, -1, 0) }, Vector3(0, 0, 0) },
		{ Plane(Vector3(0, 1, 0), 0), "has_point", { Vector3(5, 0, 0) }, true },
		{ Color(2, -1, 0.5, 1), "clamp", {}, Color(1, 0, 0.5, 1) },
		{ Color(1, 0, 0, 1), "to_html", {}, String("ff0000ff") },
		{ Color(1, 0, 0, 1), "to_html", { false }, String("ff0000") },
		{ Color(), "from_rgba8", { 255, 0, 0 }, Color(1, 0, 0, 1) },
		{ Color(), "hex", { int64_t(0xFF0000FF) }, Color(1, 0, 0, 1) },
		{ Color(), "html_is_valid", { String("") }, false },
		{ Color(), "html_is_valid", { String("12345") }, false },
		{ Color(), "html_is_valid", { String("#fff") }, true },
		{ Vector2(), "from_angle", { 0.0 }, Vector2(1, 0) },
	};
	for (Case &c : cases) {
		CallResult r = call_on(c.base, c.method, c.args);
		EXPECT_EQ(r.ce.error, Callable::CallError::CALL_OK) << c.method;
		if (r.ret.get_type() == Variant::FLOAT || r.ret.get_type() == Variant::VECTOR2 || r.ret.get_type() == Variant::VECTOR3 || r.ret.get_type() == Variant::COLOR) {
			EXPECT_TRUE(approx(r.ret, c.expected)) << c.method << " " << r.ret.operator String().utf8().get_data();
		} else {
			EXPECT_EQ(r.ret, c.expected) << c.method << " " << r.ret.operator String().utf8().get_data();
		}
	}

	// The Euler order defaults to the one `from_euler` assumes.
	const Vector3 euler(0.3, 0.5, 0.1);
	Variant q;
	Callable::CallError ce;
	const Variant ev = euler;
	const Variant *args[1] = { &ev };
	VBM::call_static(Variant::QUATERNION, StringName("from_euler"), args, 1, q, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	CallResult back = call_on(q, "get_euler", {});
	EXPECT_TRUE(approx(back.ret, euler));
}

TEST_F(VariantCallTest, MiscRegistrationCountsAndConstness) {
	struct Case {
		Variant::Type type;
		int count;
		const char *first;
		const char *last;
		std::vector<const char *> non_const;
	} cases[] = {
		{ Variant::RID, 2, "is_valid", "get_id", {} },
		{ Variant::NODE_PATH, 11, "is_absolute", "is_empty", {} },
		{ Variant::CALLABLE, 21, "create", "bind", { "create", "bindv" } },
		{ Variant::SIGNAL, 10, "is_null", "emit", { "connect", "disconnect" } },
		{ Variant::TRANSFORM2D, 21, "inverse", "looking_at", {} },
		{ Variant::BASIS, 20, "inverse", "from_euler", { "looking_at", "from_scale", "from_euler" } },
		{ Variant::AABB, 25, "abs", "intersects_ray", {} },
		{ Variant::TRANSFORM3D, 13, "inverse", "is_finite", {} },
		{ Variant::PROJECTION, 26, "create_depth_correction", "get_lod_multiplier", { "create_depth_correction", "create_light_atlas_rect", "create_perspective", "create_perspective_hmd", "create_for_hmd", "create_orthogonal", "create_orthogonal_aspect", "create_frustum", "create_frustum_aspect", "create_fit_aabb", "get_fovy" } },
		{ Variant::DICTIONARY, 34, "size", "recursive_equal", { "clear", "assign", "sort", "merge", "erase", "get_or_add", "set", "make_read_only" } },
	};
	int total = 0;
	for (const Case &c : cases) {
		const std::vector<String> names = names_of(c.type);
		ASSERT_EQ(int(names.size()), c.count) << Variant::get_type_name(c.type).utf8().get_data();
		EXPECT_EQ(names.front(), c.first);
		EXPECT_EQ(names.back(), c.last);
		total += c.count;
		for (const String &n : names) {
			bool listed = false;
			for (const char *nc : c.non_const) {
				listed = listed || n == nc;
			}
			EXPECT_EQ(VBM::is_builtin_method_const(c.type, StringName(n)), !listed) << n.utf8().get_data();
		}
	}
	EXPECT_EQ(total, 183);
}

TEST_F(VariantCallTest, VarargEntries) {
	EXPECT_EQ(Variant::get_builtin_method_argument_count(Variant::CALLABLE, StringName("rpc_id")), 1);
	EXPECT_EQ(Variant::get_builtin_method_argument_count(Variant::CALLABLE, StringName("call")), 0);
	EXPECT_TRUE(VBM::is_builtin_method_vararg(Variant::CALLABLE, StringName("rpc_id")));
	EXPECT_TRUE(VBM::is_builtin_method_vararg(Variant::CALLABLE, StringName("call")));
	EXPECT_EQ(VBM::get_builtin_method_argument_type(Variant::CALLABLE, StringName("rpc_id"), 0), Variant::INT);

	MethodInfo mi = VBM::get_builtin_method_info(Variant::CALLABLE, StringName("call"));
	EXPECT_EQ(mi.flags, 21u);
	EXPECT_EQ(mi.return_value.type, Variant::NIL);
	EXPECT_TRUE(mi.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT);
	EXPECT_TRUE(mi.arguments.is_empty());
	mi = VBM::get_builtin_method_info(Variant::SIGNAL, StringName("emit"));
	EXPECT_FALSE(mi.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT);
	EXPECT_EQ(VBM::get_builtin_method_return_type(Variant::CALLABLE, StringName("bind")), Variant::CALLABLE);

	Variant cv = fn(CallRecord::record);
	CallResult r = call_on(cv, "call", { 1, String("x") });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(r.ret, Variant(2));
	ASSERT_EQ(CallRecord::last_args.size(), 2);
	EXPECT_EQ(CallRecord::last_args[1], Variant("x"));

	r = call_on(cv, "rpc_id", {});
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(r.ce.expected, 1);
	r = call_on(cv, "rpc_id", { 1.0 });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(r.ce.argument, 0);
	EXPECT_EQ(r.ce.expected, Variant::INT);

	r = call_on(cv, "bind", { 7 });
	ASSERT_EQ(r.ret.get_type(), Variant::CALLABLE);
	Variant bound = r.ret;
	r = call_on(bound, "call", { 1 });
	ASSERT_EQ(CallRecord::last_args.size(), 2);
	EXPECT_EQ(CallRecord::last_args[1], Variant(7));

	Object *obj = memnew(Object);
	Variant sig = Signal(obj, StringName("gone"));
	memdelete(obj);
	Variant untouched = 5;
	Callable::CallError ce;
	sig.callp(StringName("emit"), nullptr, 0, untouched, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(untouched, Variant(5));

	// Pointer form: arguments in Variant slots, the native callable as base.
	Callable native = fn(CallRecord::record);
	Variant a0 = 3;
	const void *pargs[1] = { &a0 };
	Variant pret;
	VBM::get_ptr_builtin_method(Variant::CALLABLE, StringName("call"))(&native, pargs, &pret, 1);
	EXPECT_EQ(pret, Variant(1));
	ASSERT_EQ(CallRecord::last_args.size(), 1);
	EXPECT_EQ(CallRecord::last_args[0], Variant(3));

	// call_const accepts `call` and refuses `bindv`, `connect` and `clear`.
	Variant ret;
	VBM::call_const(cv, StringName("call"), nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	const Variant arr = Array();
	const Variant *bargs[1] = { &arr };
	VBM::call_const(cv, StringName("bindv"), bargs, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST);
	VBM::call_const(sig, StringName("connect"), nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_CONST);
}

TEST_F(VariantCallTest, MiscMethodTable) {
	Dictionary d;
	d["a"] = 1;
	Variant dv = d;
	EXPECT_EQ(call_on(dv, "get", { String("zz") }).ret, Variant());
	EXPECT_EQ(call_on(dv, "get", { String("a") }).ret, Variant(1));
	CallResult r = call_on(dv, "get_or_add", { String("b") });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_OK);
	EXPECT_TRUE(d.has("b"));
	EXPECT_EQ(d["b"], Variant());
	EXPECT_EQ(call_on(dv, "size", {}).ret, Variant(2));
	EXPECT_EQ(VBM::get_builtin_method_default_arguments(Variant::DICTIONARY, StringName("duplicate_deep"))[0], Variant(1));

	Variant np = NodePath("a/b/c:d");
	EXPECT_EQ(call_on(np, "get_name_count", {}).ret, Variant(3));
	EXPECT_EQ(call_on(np, "get_name", { 1 }).ret, Variant(StringName("b")));
	EXPECT_EQ(VBM::get_builtin_method_default_arguments(Variant::NODE_PATH, StringName("slice"))[0], Variant(2147483647));

	Variant rid = RID();
	EXPECT_EQ(call_on(rid, "is_valid", {}).ret, Variant(false));
	EXPECT_EQ(call_on(rid, "get_id", {}).ret, Variant(0));

	Variant t3 = Transform3D();
	r = call_on(t3, "looking_at", { Vector3(0, 0, -1) });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_OK);
	EXPECT_TRUE(Transform3D(r.ret).is_equal_approx(Transform3D()));

	Variant t2 = Transform2D();
	r = call_on(t2, "looking_at", {});
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_OK);

	Variant b = Basis();
	r = call_on(b, "get_euler", { Vector3() });
	EXPECT_EQ(r.ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(r.ce.argument, 0);
	EXPECT_EQ(r.ce.expected, Variant::INT);
	r = call_on(b, "scaled", { Vector3(2, 2, 2) });
	EXPECT_TRUE(Basis(r.ret).is_equal_approx(Basis().scaled(Vector3(2, 2, 2))));

	Variant box = AABB(Vector3(0, 0, 0), Vector3(1, 1, 1));
	EXPECT_EQ(call_on(box, "intersects_segment", { Vector3(5, 5, 5), Vector3(6, 6, 6) }).ret, Variant());
	EXPECT_EQ(call_on(box, "intersects_ray", { Vector3(0.5, 0.5, 0.5), Vector3(1, 0, 0) }).ret, Variant(Vector3(0.5, 0.5, 0.5)));
	r = call_on(box, "intersects_segment", { Vector3(-1, 0.5, 0.5), Vector3(2, 0.5, 0.5) });
	ASSERT_EQ(r.ret.get_type(), Variant::VECTOR3);
	EXPECT_TRUE(Vector3(r.ret).is_equal_approx(Vector3(0, 0.5, 0.5)));

	Variant ret;
	Callable::CallError ce;
	const Variant fov = 60.0, aspect = 1, zn = 0.1, zf = 100;
	const Variant *pargs[4] = { &fov, &aspect, &zn, &zf };
	VBM::call_static(Variant::PROJECTION, StringName("create_perspective"), pargs, 4, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(ret.get_type(), Variant::PROJECTION);
	EXPECT_EQ(Variant::get_builtin_method_argument_count(Variant::PROJECTION, StringName("create_for_hmd")), 8);
	EXPECT_TRUE(VBM::get_builtin_method_default_arguments(Variant::PROJECTION, StringName("create_perspective_hmd")).is_empty());
}

TEST_F(VariantCallTest, PackedArrayRegistration) {
	const std::vector<String> shared = { "get", "set", "size", "is_empty", "push_back", "append", "append_array", "remove_at", "insert", "fill", "resize", "clear", "has", "reverse", "slice", "to_byte_array", "sort", "bsearch", "duplicate", "find", "rfind", "count", "erase" };
	const Variant::Type types[] = { Variant::PACKED_INT32_ARRAY, Variant::PACKED_INT64_ARRAY, Variant::PACKED_FLOAT32_ARRAY, Variant::PACKED_FLOAT64_ARRAY, Variant::PACKED_STRING_ARRAY, Variant::PACKED_VECTOR2_ARRAY, Variant::PACKED_VECTOR3_ARRAY, Variant::PACKED_COLOR_ARRAY, Variant::PACKED_VECTOR4_ARRAY };
	for (Variant::Type t : types) {
		EXPECT_EQ(names_of(t), shared) << Variant::get_type_name(t).utf8().get_data();
		EXPECT_EQ(VBM::get_builtin_method_compatibility_hashes(t, StringName("duplicate")).size(), 1);
		EXPECT_EQ(VBM::get_builtin_method_compatibility_hashes(t, StringName("bsearch")).size(), 1);
	}
	std::vector<String> bytes = shared;
	bytes.erase(bytes.begin() + 15);
	const std::vector<String> byte_names = names_of(Variant::PACKED_BYTE_ARRAY);
	ASSERT_GE(byte_names.size(), bytes.size());
	EXPECT_EQ(std::vector<String>(byte_names.begin(), byte_names.begin() + bytes.size()), bytes);

	EXPECT_EQ(VBM::get_builtin_method_return_type(Variant::PACKED_BYTE_ARRAY, StringName("get")), Variant::INT);
	EXPECT_EQ(VBM::get_builtin_method_return_type(Variant::PACKED_FLOAT32_ARRAY, StringName("get")), Variant::FLOAT);
	EXPECT_EQ(VBM::get_builtin_method_argument_type(Variant::PACKED_VECTOR3_ARRAY, StringName("set"), 1), Variant::VECTOR3);
	EXPECT_EQ(VBM::get_builtin_method_return_type(Variant::PACKED_INT32_ARRAY, StringName("push_back")), Variant::BOOL);
}

TEST_F(VariantCallTest, PackedCompatibilityForms) {
	const Variant::Type t = Variant::PACKED_FLOAT64_ARRAY;
	const StringName dup("duplicate");
	const Vector<uint32_t> compat = VBM::get_builtin_method_compatibility_hashes(t, dup);
	ASSERT_EQ(compat.size(), 1);
	// The compatibility form differs only in the const flag.
	uint32_t h = hash_murmur3_one_32(0, HASH_MURMUR3_SEED);
	h = hash_murmur3_one_32(0, h);
	h = hash_murmur3_one_32(0, h);
	h = hash_murmur3_one_32(1, h);
	h = hash_murmur3_one_32(t, h);
	h = hash_murmur3_one_32(0, h);
	EXPECT_EQ(compat[0], hash_fmix32(h));
	EXPECT_NE(compat[0], Variant::get_builtin_method_hash(t, dup));

	VariantBuiltinPtrCall current = VBM::get_ptr_builtin_method(t, dup);
	VariantBuiltinPtrCall old = VBM::get_ptr_builtin_method_with_compatibility(t, dup, compat[0]);
	ASSERT_NE(old, nullptr);
	EXPECT_NE(old, current);
	EXPECT_EQ(VBM::get_ptr_builtin_method_with_compatibility(t, dup, Variant::get_builtin_method_hash(t, dup)), current);
	PackedFloat64Array src;
	src.push_back(1.5);
	PackedFloat64Array a, b;
	current(&src, nullptr, &a, 0);
	old(&src, nullptr, &b, 0);
	EXPECT_EQ(a, b);
	EXPECT_EQ(b.size(), 1);
	EXPECT_TRUE(VBM::is_builtin_method_const(t, dup));
}

TEST_F(VariantCallTest, PackedArrayCalls) {
	{
		ErrorCapture capture;
		Array a;
		a.push_back(1);
		a.push_back(2);
		a.push_back(3);
		Variant av = a;
		CallResult r = call_on(av, "get", { -1 });
		EXPECT_EQ(r.ret, Variant());
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().function, "func_Array_get");
		EXPECT_EQ(capture.last().error, "Index p_index = -1 is out of bounds (p_instance->size() = 3).");
	}
	struct GetCase {
		Variant base;
		Variant expected;
	} empties[] = {
		{ PackedColorArray(), Color(0, 0, 0, 1) },
		{ PackedVector4Array(), Vector4() },
		{ PackedStringArray(), String() },
		{ PackedInt32Array(), 0 },
		{ PackedFloat32Array(), 0.0 },
	};
	for (GetCase &c : empties) {
		ErrorCapture capture;
		EXPECT_EQ(call_on(c.base, "get", { 0 }).ret, c.expected);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Index p_index = 0 is out of bounds (p_instance->size() = 0).");
	}
	{
		ErrorCapture capture;
		PackedInt32Array ints;
		ints.push_back(1);
		Variant iv = ints;
		call_on(iv, "set", { 1, 5 });
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().function, "func_PackedInt32Array_set");
		EXPECT_EQ(PackedInt32Array(iv).size(), 1);
		EXPECT_EQ(call_on(iv, "push_back", { 2 }).ret, Variant(false));
		EXPECT_EQ(PackedInt32Array(iv).size(), 2);
		call_on(iv, "set", { 1, 258 });
		const PackedByteArray bytes = call_on(iv, "to_byte_array", {}).ret;
		const uint8_t expected[] = { 1, 0, 0, 0, 2, 1, 0, 0 };
		ASSERT_EQ(bytes.size(), 8);
		for (int i = 0; i < 8; i++) {
			EXPECT_EQ(bytes[i], expected[i]);
		}
	}
	Variant colors = PackedColorArray();
	EXPECT_EQ(call_on(colors, "resize", { 3 }).ret, Variant(0));
	ASSERT_EQ(PackedColorArray(colors).size(), 3);
	EXPECT_EQ(PackedColorArray(colors)[2], Color(0, 0, 0, 1));

	PackedStringArray strs;
	strs.push_back("ab");
	strs.push_back("");
	Variant sv = strs;
	const PackedByteArray sb = call_on(sv, "to_byte_array", {}).ret;
	ASSERT_EQ(sb.size(), 4);
	EXPECT_EQ(sb[0], 'a');
	EXPECT_EQ(sb[2], 0);
	EXPECT_EQ(sb[3], 0);

	PackedVector3Array v3;
	v3.push_back(Vector3(1, 0, 0));
	Variant v3v = v3;
	const PackedByteArray vb = call_on(v3v, "to_byte_array", {}).ret;
	ASSERT_EQ(vb.size(), 12);
	EXPECT_EQ(vb[2], 0x80);
	EXPECT_EQ(vb[3], 0x3F);

	PackedInt64Array big;
	for (int i = 0; i < 5; i++) {
		big.push_back(i * 10);
	}
	Variant bv = big;
	EXPECT_EQ(PackedInt64Array(call_on(bv, "slice", { 2 }).ret).size(), 3);
	EXPECT_EQ(call_on(bv, "find", { 30 }).ret, Variant(3));
	EXPECT_EQ(call_on(bv, "bsearch", { 25 }).ret, Variant(3));
	EXPECT_EQ(call_on(bv, "erase", { 20 }).ret, Variant(true));
	EXPECT_EQ(call_on(bv, "erase", { 20 }).ret, Variant(false));
}

TEST_F(VariantCallTest, ByteArrayMethods) {
	EXPECT_EQ(VBM::get_builtin_method_count(Variant::PACKED_BYTE_ARRAY), 69);
	EXPECT_EQ(names_of(Variant::PACKED_BYTE_ARRAY).back(), "encode_var");

	PackedByteArray bytes;
	bytes.resize(8);
	bytes.fill(0);
	Variant bv = bytes;
	call_on(bv, "encode_s16", { 0, -2 });
	EXPECT_EQ(call_on(bv, "decode_s16", { 0 }).ret, Variant(-2));
	EXPECT_EQ(call_on(bv, "decode_u16", { 0 }).ret, Variant(65534));
	call_on(bv, "encode_u64", { 0, int64_t(-1) });
	EXPECT_EQ(call_on(bv, "decode_u64", { 0 }).ret, Variant(-1));
	call_on(bv, "encode_half", { 0, 1.5 });
	EXPECT_EQ(call_on(bv, "decode_half", { 0 }).ret, Variant(1.5));
	call_on(bv, "encode_half", { 0, 100000.0 });
	EXPECT_EQ(PackedByteArray(bv)[1], 0x7C);
	call_on(bv, "encode_double", { 0, 0.25 });
	EXPECT_EQ(call_on(bv, "decode_double", { 0 }).ret, Variant(0.25));
	// The writers copy a shared buffer first.
	EXPECT_EQ(bytes[0], 0);

	{
		ErrorCapture capture;
		EXPECT_EQ(call_on(bv, "decode_u32", { 5 }).ret, Variant(0));
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().function, "func_PackedByteArray_decode_u32");
		EXPECT_EQ(capture.last().error, "Condition \"p_offset < 0 || p_offset > (int64_t(size) - 4)\" is true. Returning: 0");
		capture.clear();
		call_on(bv, "encode_u8", { 8, 1 });
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Condition \"p_offset < 0 || p_offset > int64_t(size) - 1\" is true.");
		capture.clear();
		call_on(bv, "bswap32", { 0, 3 });
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Condition \"p_count > floor((sz - p_offset) / 4)\" is true.");
		capture.clear();
		PackedByteArray three;
		three.resize(3);
		Variant tv = three;
		EXPECT_EQ(PackedInt32Array(call_on(tv, "to_int32_array", {}).ret).size(), 0);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().message, "PackedByteArray size must be a multiple of 4 (size of 32-bit integer) to convert to PackedInt32Array.");
		EXPECT_EQ(capture.last().function, "func_PackedByteArray_to_int32_array");
	}

	PackedByteArray seq;
	for (int i = 1; i <= 4; i++) {
		seq.push_back(uint8_t(i));
	}
	Variant sv = seq;
	call_on(sv, "bswap16", {});
	const PackedByteArray swapped = sv;
	EXPECT_EQ(swapped[0], 2);
	EXPECT_EQ(swapped[1], 1);
	EXPECT_EQ(swapped[3], 3);
	EXPECT_EQ(call_on(sv, "hex_encode", {}).ret, Variant("02010403"));
	const PackedInt32Array ints = call_on(sv, "to_int32_array", {}).ret;
	ASSERT_EQ(ints.size(), 1);
	EXPECT_EQ(ints[0], 0x03040102);

	PackedByteArray text;
	for (char c : std::string("hi\0x", 4)) {
		text.push_back(uint8_t(c));
	}
	Variant txt = text;
	EXPECT_EQ(call_on(txt, "get_string_from_ascii", {}).ret, Variant("hi"));
	EXPECT_EQ(call_on(txt, "get_string_from_utf8", {}).ret, Variant("hi"));

	PackedByteArray raw;
	for (int i = 0; i < 64; i++) {
		raw.push_back(uint8_t(i % 7));
	}
	Variant rv = raw;
	Variant packed = call_on(rv, "compress", { 1 }).ret;
	ASSERT_GT(PackedByteArray(packed).size(), 0);
	EXPECT_EQ(call_on(packed, "decompress", { 64, 1 }).ret, Variant(raw));
	ErrorCapture capture;
	EXPECT_EQ(PackedByteArray(call_on(packed, "decompress", { 0, 1 }).ret).size(), 0);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "Decompression buffer size must be greater than zero.");
}

TEST_F(VariantCallTest, TotalRegistrations) {
	int total = 0;
	int compat = 0;
	for (int t = 0; t < Variant::VARIANT_MAX; t++) {
		total += VBM::get_builtin_method_count(Variant::Type(t));
		List<StringName> names;
		VBM::get_builtin_method_list(Variant::Type(t), &names);
		for (const StringName &n : names) {
			compat += VBM::get_builtin_method_compatibility_hashes(Variant::Type(t), n).size();
		}
	}
	EXPECT_EQ(total, 998);
	EXPECT_EQ(compat, 20);
}
