#include "core/variant/variant_utility.h"

#include "core/math/color.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/templates/list.h"
#include "core/templates/rid.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

typedef Callable::CallError CE;

struct CallResult {
	Variant ret;
	CE error;
};

CallResult ucall(const char *p_name, std::vector<Variant> p_args) {
	std::vector<const Variant *> ptrs;
	for (const Variant &v : p_args) {
		ptrs.push_back(&v);
	}
	CallResult r;
	r.error.error = CE::CALL_OK;
	r.error.argument = -1;
	r.error.expected = -1;
	Variant::call_utility_function(StringName(p_name), &r.ret, ptrs.empty() ? nullptr : ptrs.data(), (int)p_args.size(), r.error);
	return r;
}

Variant ok_call(const char *p_name, std::vector<Variant> p_args) {
	CallResult r = ucall(p_name, std::move(p_args));
	EXPECT_EQ(r.error.error, CE::CALL_OK) << p_name;
	return r.ret;
}

const char *X_MSG = "Argument \"x\" must be \"int\", \"float\", \"Vector2\", \"Vector2i\", \"Vector3\", \"Vector3i\", \"Vector4\", or \"Vector4i\".";

class VariantUtilityTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

TEST_F(VariantUtilityTest, TableOrderAndCount) {
	EXPECT_EQ(VariantUtility::get_utility_function_count(), 114);
	List<StringName> names;
	names.push_back(StringName("keep"));
	VariantUtility::get_utility_function_list(&names);
	ASSERT_EQ(names.size(), 115);
	std::vector<String> v;
	for (const StringName &n : names) {
		v.push_back(String(n));
	}
	EXPECT_EQ(v[0], "keep");
	EXPECT_EQ(v[1], "sin");
	EXPECT_EQ(v[18], "floor");
	EXPECT_EQ(v[68], "max");
	EXPECT_EQ(v[79], "randomize");
	EXPECT_EQ(v[87], "weakref");
	EXPECT_EQ(v[88], "typeof");
	EXPECT_EQ(v[99], "print_verbose");
	EXPECT_EQ(v[114], "is_same");

	EXPECT_TRUE(VariantUtility::has_utility_function("typeof"));
	EXPECT_FALSE(VariantUtility::has_utility_function("_typeof"));
	EXPECT_FALSE(VariantUtility::has_utility_function("nope"));

	int vararg = 0;
	for (const StringName &n : names) {
		if (VariantUtility::is_utility_function_vararg(n)) {
			vararg++;
		}
	}
	EXPECT_EQ(vararg, 12);
}

TEST_F(VariantUtilityTest, Categories) {
	EXPECT_EQ(VariantUtility::get_utility_function_type("pingpong"), VariantUtility::UTILITY_FUNC_TYPE_MATH);
	EXPECT_EQ(VariantUtility::get_utility_function_type("rand_from_seed"), VariantUtility::UTILITY_FUNC_TYPE_RANDOM);
	EXPECT_EQ(VariantUtility::get_utility_function_type("weakref"), VariantUtility::UTILITY_FUNC_TYPE_GENERAL);
	EXPECT_EQ(VariantUtility::get_utility_function_type("unknown"), VariantUtility::UTILITY_FUNC_TYPE_MATH);
}

TEST_F(VariantUtilityTest, Hashes) {
	EXPECT_EQ(VariantUtility::get_utility_function_hash("sin"), 2140049587u);
	EXPECT_EQ(VariantUtility::get_utility_function_hash("cos"), 2140049587u);
	EXPECT_EQ(VariantUtility::get_utility_function_hash("floor"), 4776452u);
	EXPECT_EQ(VariantUtility::get_utility_function_hash("posmod"), 3133453818u);
	ErrorCapture cap;
	EXPECT_EQ(VariantUtility::get_utility_function_hash("nope"), 0u);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Parameter \"bfi\" is null.");
	EXPECT_EQ(cap.last().function, "get_utility_function_hash");
}

TEST_F(VariantUtilityTest, Queries) {
	struct Row {
		const char *name;
		int argcount;
		bool has_ret;
		Variant::Type ret;
	};
	const Row rows[] = {
		{ "max", 2, true, Variant::NIL },
		{ "str", 1, true, Variant::STRING },
		{ "print", 1, false, Variant::NIL },
		{ "randi", 0, true, Variant::INT },
		{ "randomize", 0, false, Variant::NIL },
		{ "rand_from_seed", 1, true, Variant::PACKED_INT64_ARRAY },
		{ "instance_from_id", 1, true, Variant::OBJECT },
		{ "rid_from_int64", 1, true, Variant::RID },
		{ "bytes_to_var", 1, true, Variant::NIL },
		{ "var_to_bytes", 1, true, Variant::PACKED_BYTE_ARRAY },
		{ "is_same", 2, true, Variant::BOOL },
		{ "cubic_interpolate_in_time", 8, true, Variant::FLOAT },
		{ "unknown", 0, false, Variant::NIL },
	};
	for (const Row &r : rows) {
		EXPECT_EQ(VariantUtility::get_utility_function_argument_count(r.name), r.argcount) << r.name;
		EXPECT_EQ(VariantUtility::has_utility_function_return_value(r.name), r.has_ret) << r.name;
		EXPECT_EQ(VariantUtility::get_utility_function_return_type(r.name), r.ret) << r.name;
	}
	EXPECT_EQ(VariantUtility::get_utility_function_argument_type("posmod", 1), Variant::INT);
	EXPECT_EQ(VariantUtility::get_utility_function_argument_type("posmod", 2), Variant::NIL);
	EXPECT_EQ(VariantUtility::get_utility_function_argument_type("bytes_to_var", 0), Variant::PACKED_BYTE_ARRAY);
	EXPECT_EQ(VariantUtility::get_utility_function_argument_type("type_convert", 1), Variant::INT);
	EXPECT_EQ(VariantUtility::get_utility_function_argument_type("floor", 0), Variant::NIL);
	EXPECT_EQ(VariantUtility::get_utility_function_argument_type("nope", 0), Variant::NIL);
	EXPECT_EQ(VariantUtility::get_validated_utility_function("nope"), nullptr);
	EXPECT_EQ(VariantUtility::get_ptr_utility_function("nope"), nullptr);
}

TEST_F(VariantUtilityTest, ArgumentNames) {
	EXPECT_EQ(VariantUtility::get_utility_function_argument_name("atan2", 0), "y");
	EXPECT_EQ(VariantUtility::get_utility_function_argument_name("atan2", 1), "x");
	EXPECT_EQ(VariantUtility::get_utility_function_argument_name("bezier_interpolate", 2), "control_2");
	ErrorCapture cap;
	EXPECT_EQ(VariantUtility::get_utility_function_argument_name("nope", 0), "");
	EXPECT_TRUE(cap.empty());
	EXPECT_EQ(VariantUtility::get_utility_function_argument_name("max", 0), "");
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().function, "get_utility_function_argument_name");
	EXPECT_NE(cap.last().error.find("p_arg"), std::string::npos);
	EXPECT_NE(cap.last().error.find("bfi->argnames.size()"), std::string::npos);
	cap.clear();
	EXPECT_EQ(VariantUtility::get_utility_function_argument_name("atan2", 2), "");
	EXPECT_EQ(VariantUtility::get_utility_function_argument_name("atan2", -1), "");
	EXPECT_EQ(cap.count(), 2u);
}

TEST_F(VariantUtilityTest, MethodInfoDescriptions) {
	MethodInfo floor_info = VariantUtility::get_utility_function_info("floor");
	EXPECT_EQ(floor_info.name, "floor");
	EXPECT_EQ(floor_info.return_value.type, Variant::NIL);
	EXPECT_TRUE(floor_info.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT);
	EXPECT_FALSE(floor_info.flags & METHOD_FLAG_VARARG);
	ASSERT_EQ(floor_info.arguments.size(), 1);
	EXPECT_EQ(floor_info.arguments[0].name, "x");

	MethodInfo print_info = VariantUtility::get_utility_function_info("print");
	EXPECT_EQ(print_info.return_value.type, Variant::NIL);
	EXPECT_FALSE(print_info.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT);
	EXPECT_TRUE(print_info.flags & METHOD_FLAG_VARARG);
	EXPECT_EQ(print_info.arguments.size(), 0);

	MethodInfo atan2_info = VariantUtility::get_utility_function_info("atan2");
	EXPECT_EQ(atan2_info.return_value.type, Variant::FLOAT);
	ASSERT_EQ(atan2_info.arguments.size(), 2);
	EXPECT_EQ(atan2_info.arguments[0].name, "y");
	EXPECT_EQ(atan2_info.arguments[0].type, Variant::FLOAT);
	EXPECT_EQ(atan2_info.arguments[1].name, "x");

	MethodInfo none = VariantUtility::get_utility_function_info("nope");
	EXPECT_EQ(none.name, "");
	EXPECT_EQ(none.arguments.size(), 0);
}

TEST_F(VariantUtilityTest, CallByNameCountChecks) {
	CallResult r = ucall("nope", {});
	EXPECT_EQ(r.error.error, CE::CALL_ERROR_METHOD_NOT_FOUND);
	EXPECT_EQ(r.error.argument, 0);
	EXPECT_EQ(r.error.expected, 0);

	r = ucall("sin", {});
	EXPECT_EQ(r.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(r.error.expected, 1);
	EXPECT_EQ(r.ret.get_type(), Variant::NIL);

	r = ucall("sin", { 1.0, 2.0 });
	EXPECT_EQ(r.error.error, CE::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(r.error.expected, 1);

	r = ucall("max", {});
	EXPECT_EQ(r.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(r.error.expected, 2);
}

TEST_F(VariantUtilityTest, CheckedCallConvertsAfterTypeError) {
	CallResult r = ucall("sin", { String("1.5") });
	EXPECT_EQ(r.error.error, CE::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(r.error.argument, 0);
	EXPECT_EQ(r.error.expected, Variant::FLOAT);
	EXPECT_DOUBLE_EQ(r.ret.operator double(), std::sin(1.5));

	// The later failing argument is the one reported.
	r = ucall("atan2", { String("a"), Array() });
	EXPECT_EQ(r.error.error, CE::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(r.error.argument, 1);
}

TEST_F(VariantUtilityTest, ValidatedAndPointerCalls) {
	VariantUtility::ValidatedUtilityFunction vsqrt = VariantUtility::get_validated_utility_function("sqrt");
	ASSERT_NE(vsqrt, nullptr);
	Variant four = 4;
	const Variant *args[] = { &four };
	Variant ret;
	vsqrt(&ret, args, 1);
	EXPECT_EQ(ret.get_type(), Variant::FLOAT);
	EXPECT_EQ(ret.operator double(), 2.0);

	VariantUtility::PtrUtilityFunction pposmod = VariantUtility::get_ptr_utility_function("posmod");
	int64_t a = -7, b = 3, out = 0;
	const void *pargs[] = { &a, &b };
	pposmod(&out, pargs, 2);
	EXPECT_EQ(out, 2);

	VariantUtility::PtrUtilityFunction pfloor = VariantUtility::get_ptr_utility_function("floor");
	Variant x = -2.5;
	const void *fargs[] = { &x };
	Variant fout;
	pfloor(&fout, fargs, 1);
	EXPECT_EQ(fout.operator double(), -3.0);

	VariantUtility::PtrUtilityFunction pstr = VariantUtility::get_ptr_utility_function("str");
	Variant s1 = 1, s2 = String("a");
	const void *sargs[] = { &s1, &s2 };
	String sout;
	pstr(&sout, sargs, 2);
	EXPECT_EQ(sout, "1a");

	VariantUtility::PtrUtilityFunction peq = VariantUtility::get_ptr_utility_function("is_equal_approx");
	double d1 = 100000.0, d2 = 100000.5;
	uint8_t bout = 0;
	const void *eargs[] = { &d1, &d2 };
	peq(&bout, eargs, 2);
	EXPECT_EQ(bout, 1);
}

TEST_F(VariantUtilityTest, ValidatedCallsMatchCheckedCallsWhateverTheResultHeld) {
	struct Case {
		const char *name;
		std::vector<Variant> args;
	};
	const Case cases[] = {
		{ "sqrt", { 4 } }, // An INT for a double parameter goes through the conversion.
		{ "sqrt", { 6.25 } },
		{ "absf", { -2.5 } },
		{ "maxf", { 3.5, 9.25 } },
		{ "maxi", { int64_t(-3), 2.9 } }, // A FLOAT for an integer parameter.
		{ "posmod", { 7.9, int64_t(3) } },
		{ "snappedi", { 7.4, int64_t(5) } },
		{ "floori", { -2.5 } },
		{ "lerpf", { 0, 10, true } },
		{ "is_zero_approx", { 0 } },
		{ "is_equal_approx", { 1.0, 1.0000001 } },
		{ "is_instance_id_valid", { int64_t(0) } },
		{ "type_string", { int64_t(Variant::VECTOR2) } },
		{ "error_string", { int64_t(ERR_BUSY) } },
		{ "var_to_str", { Vector2(0.5, 1) } },
		{ "rid_from_int64", { int64_t(12) } },
		{ "fmod", { String("7.5"), 2 } }, // Text converts as the operator converts it.
	};
	const Variant initial[] = { Variant(), Variant(7.0), Variant(int64_t(3)), Variant(true), Variant(String("old")), Variant(Vector2(1, 2)), Variant(::RID::from_uint64(99)), Variant(Array({ 1 })) };
	for (const Case &c : cases) {
		const CallResult checked = ucall(c.name, c.args);
		VariantUtility::ValidatedUtilityFunction f = VariantUtility::get_validated_utility_function(c.name);
		ASSERT_NE(f, nullptr) << c.name;
		std::vector<const Variant *> ptrs;
		for (const Variant &v : c.args) {
			ptrs.push_back(&v);
		}
		for (const Variant &start : initial) {
			Variant ret = start;
			f(&ret, ptrs.data(), int(ptrs.size()));
			EXPECT_EQ(ret.get_type(), checked.ret.get_type()) << c.name << " over " << Variant::get_type_name(start.get_type()).utf8().get_data();
			EXPECT_TRUE(ret.identity_compare(checked.ret) || ret == checked.ret) << c.name;
			EXPECT_EQ(ret.stringify(), checked.ret.stringify()) << c.name;
		}
	}
}

TEST_F(VariantUtilityTest, ValidatedResultsLeaveSharedValuesAlone) {
	// A text result written over a text value another Variant shares.
	Variant ret = String("old");
	const Variant other = ret;
	const Variant type = int64_t(Variant::COLOR);
	const Variant *args[] = { &type };
	VariantUtility::get_validated_utility_function("type_string")(&ret, args, 1);
	EXPECT_EQ(ret, Variant("Color"));
	EXPECT_EQ(other, Variant("old"));

	// A number written in place does not reach a copy of the old value.
	Variant x = 1.5;
	const Variant *xargs[] = { &x };
	Variant f = 8.0;
	const Variant f_copy = f;
	VariantUtility::get_validated_utility_function("absf")(&f, xargs, 1);
	EXPECT_EQ(f, Variant(1.5));
	EXPECT_EQ(f_copy, Variant(8.0));
}

TEST_F(VariantUtilityTest, InverseFunctionsAreClamped) {
	EXPECT_EQ(ok_call("asin", { 2 }).operator double(), 1.5707963267948966);
	EXPECT_EQ(ok_call("asin", { -2.0 }).operator double(), -1.5707963267948966);
	EXPECT_EQ(ok_call("acos", { -2.0 }).operator double(), 3.141592653589793);
	EXPECT_EQ(ok_call("acos", { 2.0 }).operator double(), 0.0);
	EXPECT_EQ(ok_call("acosh", { 0.5 }).operator double(), 0.0);
	EXPECT_EQ(ok_call("atanh", { 1.0 }).operator double(), std::numeric_limits<double>::infinity());
	EXPECT_EQ(ok_call("atanh", { -3.0 }).operator double(), -std::numeric_limits<double>::infinity());
	EXPECT_TRUE(std::isnan(ok_call("asin", { NAN }).operator double()));
}

TEST_F(VariantUtilityTest, Modulo) {
	struct Row {
		int64_t x, y, want;
	};
	const Row rows[] = {
		{ -7, 3, 2 }, { 7, -3, -2 }, { -1, 3, 2 }, { 1, -3, -2 }, { 5, -1, 0 }, { INT64_MIN, -1, 0 }, { 9, 3, 0 },
	};
	for (const Row &r : rows) {
		EXPECT_EQ(ok_call("posmod", { r.x, r.y }).operator int64_t(), r.want) << r.x << " " << r.y;
	}
	ErrorCapture cap;
	EXPECT_EQ(ok_call("posmod", { 5, 0 }).operator int64_t(), 0);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Condition \"p_y == 0\" is true. Returning: 0");
	EXPECT_EQ(cap.last().message, "Division by zero in posmod is undefined. Returning 0 as fallback.");
	EXPECT_EQ(cap.last().function, "posmod");

	double z = ok_call("fposmod", { -0.0, 1.0 }).operator double();
	EXPECT_EQ(z, 0.0);
	EXPECT_FALSE(std::signbit(z));
	EXPECT_EQ(ok_call("fposmod", { -1.5, 1.0 }).operator double(), 0.5);
	EXPECT_EQ(ok_call("fposmod", { 1.5, -1.0 }).operator double(), -0.5);
}

TEST_F(VariantUtilityTest, RoundingByType) {
	Variant r = ok_call("floor", { 5 });
	EXPECT_EQ(r.get_type(), Variant::INT);
	EXPECT_EQ(r.operator int64_t(), 5);
	EXPECT_EQ(ok_call("floor", { -2.5 }).operator double(), -3.0);
	EXPECT_EQ(ok_call("round", { 2.5 }).operator double(), 3.0);
	EXPECT_EQ(ok_call("round", { -2.5 }).operator double(), -3.0);
	EXPECT_EQ(ok_call("ceil", { Vector2(1.2, -1.2) }).operator Vector2(), Vector2(2, -1));
	EXPECT_EQ(ok_call("floor", { Vector3(1.5, -1.5, 0) }).operator Vector3(), Vector3(1, -2, 0));
	EXPECT_EQ(ok_call("round", { Vector4(0.5, -0.5, 1.4, 2) }).operator Vector4(), Vector4(1, -1, 1, 2));
	EXPECT_EQ(ok_call("floor", { Vector2i(3, -4) }).operator Vector2i(), Vector2i(3, -4));
	EXPECT_EQ(ok_call("floori", { -1.5 }).operator int64_t(), -2);
	EXPECT_EQ(ok_call("ceili", { -1.5 }).operator int64_t(), -1);
	EXPECT_EQ(ok_call("roundi", { 2.5 }).operator int64_t(), 3);
	// Out-of-range conversions saturate instead of being undefined.
	EXPECT_EQ(ok_call("floori", { 1e300 }).operator int64_t(), INT64_MAX);
	EXPECT_EQ(ok_call("ceili", { -1e300 }).operator int64_t(), INT64_MIN);
	EXPECT_EQ(ok_call("roundi", { NAN }).operator int64_t(), 0);

	for (const char *name : { "floor", "ceil", "round", "abs", "sign" }) {
		CallResult c = ucall(name, { String("a") });
		EXPECT_EQ(c.error.error, CE::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) << name;
		EXPECT_EQ(c.error.argument, 0);
		EXPECT_EQ(c.error.expected, Variant::NIL);
		EXPECT_EQ(c.ret.get_type(), Variant::STRING);
		EXPECT_EQ(c.ret.operator String(), X_MSG);
	}
}

TEST_F(VariantUtilityTest, AbsAndSign) {
	EXPECT_EQ(ok_call("abs", { -3 }).operator int64_t(), 3);
	EXPECT_EQ(ok_call("abs", { INT64_MIN }).operator int64_t(), INT64_MIN);
	EXPECT_EQ(ok_call("absi", { INT64_MIN }).operator int64_t(), INT64_MIN);
	EXPECT_EQ(ok_call("abs", { -2.5 }).operator double(), 2.5);
	EXPECT_EQ(ok_call("abs", { Vector3i(-1, INT32_MIN, 3) }).operator Vector3i(), Vector3i(1, INT32_MIN, 3));
	EXPECT_EQ(ok_call("abs", { Vector2(-1, 2) }).operator Vector2(), Vector2(1, 2));
	EXPECT_EQ(ok_call("sign", { 0.0 }).operator double(), 0.0);
	EXPECT_EQ(ok_call("sign", { NAN }).operator double(), 0.0);
	Variant s = ok_call("sign", { -7 });
	EXPECT_EQ(s.get_type(), Variant::INT);
	EXPECT_EQ(s.operator int64_t(), -1);
	EXPECT_EQ(ok_call("sign", { Vector4i(-5, 0, 9, -1) }).operator Vector4i(), Vector4i(-1, 0, 1, -1));
	EXPECT_EQ(ok_call("signf", { -0.1 }).operator double(), -1.0);
}

TEST_F(VariantUtilityTest, Snapping) {
	Variant a = ok_call("snapped", { 3.7, 1 });
	EXPECT_EQ(a.get_type(), Variant::INT);
	EXPECT_EQ(a.operator int64_t(), 4);
	Variant b = ok_call("snapped", { 3, 0.5 });
	EXPECT_EQ(b.get_type(), Variant::FLOAT);
	EXPECT_EQ(b.operator double(), 3.0);
	EXPECT_EQ(ok_call("snapped", { Vector2(1.3, 2.6), Vector2(0.5, 1) }).operator Vector2(), Vector2(1.5, 3));
	EXPECT_EQ(ok_call("snapped", { Vector2i(7, 8), Vector2i(5, 0) }).operator Vector2i(), Vector2i(5, 8));

	CallResult c = ucall("snapped", { Vector2(1, 2), 3 });
	EXPECT_EQ(c.error.error, CE::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(c.error.argument, 1);
	EXPECT_EQ(c.error.expected, Variant::VECTOR2);
	EXPECT_EQ(c.ret.get_type(), Variant::NIL);

	c = ucall("snapped", { 1.0, String("a") });
	EXPECT_EQ(c.error.argument, 1);
	EXPECT_EQ(c.error.expected, Variant::NIL);
	EXPECT_EQ(c.ret.operator String(), "Argument \"step\" must be \"int\" or \"float\".");

	c = ucall("snapped", { String("a"), 1 });
	EXPECT_EQ(c.error.argument, 0);
	EXPECT_EQ(c.ret.operator String(), X_MSG);

	EXPECT_EQ(ok_call("snappedf", { 5.0, 0.0 }).operator double(), 5.0);
	EXPECT_EQ(ok_call("snappedi", { -7.6, 2 }).operator int64_t(), -8);
}

TEST_F(VariantUtilityTest, Lerp) {
	CallResult c = ucall("lerp", { 0, 1.0, 0.5 });
	EXPECT_EQ(c.error.error, CE::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(c.error.argument, 1);
	EXPECT_EQ(c.error.expected, Variant::INT);

	Variant r = ok_call("lerp", { 0, 10, 0.5 });
	EXPECT_EQ(r.get_type(), Variant::FLOAT);
	EXPECT_EQ(r.operator double(), 5.0);
	EXPECT_EQ(ok_call("lerp", { Vector2(0, 0), Vector2(2, 4), 0.5 }).operator Vector2(), Vector2(1, 2));
	EXPECT_EQ(ok_call("lerp", { Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.5 }).operator Color(), Color(0.5, 0.5, 0.5, 0.5));

	c = ucall("lerp", { String("x"), String("y"), 0.5 });
	EXPECT_EQ(c.error.argument, 0);
	EXPECT_EQ(c.ret.operator String(), "Argument \"from\" must be \"int\", \"float\", \"Vector2\", \"Vector3\", \"Vector4\", \"Color\", \"Quaternion\", \"Basis\", \"Transform2D\", or \"Transform3D\".");

	EXPECT_EQ(ok_call("lerpf", { 1.0, 3.0, 0.25 }).operator double(), 1.5);
	EXPECT_EQ(ok_call("inverse_lerp", { 1.0, 3.0, 2.0 }).operator double(), 0.5);
	EXPECT_EQ(ok_call("remap", { 5.0, 0.0, 10.0, 100.0, 200.0 }).operator double(), 150.0);
}

TEST_F(VariantUtilityTest, WrappingAndPingpong) {
	EXPECT_EQ(ok_call("wrapi", { -1, 0, 3 }).operator int64_t(), 2);
	EXPECT_EQ(ok_call("wrapi", { 5, 3, 3 }).operator int64_t(), 3);
	EXPECT_EQ(ok_call("wrapi", { 0, INT64_MIN, INT64_MAX }).operator int64_t(), 0);
	EXPECT_EQ(ok_call("wrapi", { INT64_MAX, INT64_MIN, INT64_MAX }).operator int64_t(), INT64_MIN);
	EXPECT_EQ(ok_call("wrapi", { 7, 10, 0 }).operator int64_t(), 7);
	EXPECT_EQ(ok_call("wrapf", { 3.0, 0.0, 3.0 }).operator double(), 0.0);
	EXPECT_EQ(ok_call("wrapf", { -0.5, 0.0, 3.0 }).operator double(), 2.5);
	// 5000000000 keeps its low 32 bits: 705032704, which wraps to 4 in [0, 10).
	Variant w = ok_call("wrap", { int64_t(5000000000LL), 0, 10 });
	EXPECT_EQ(w.get_type(), Variant::INT);
	EXPECT_EQ(w.operator int64_t(), 705032704 % 10);
	Variant wf = ok_call("wrap", { 1, 0.0, 3 });
	EXPECT_EQ(wf.get_type(), Variant::FLOAT);
	EXPECT_EQ(wf.operator double(), 1.0);
	CallResult c = ucall("wrap", { String("a"), 0, 1 });
	EXPECT_EQ(c.error.argument, 0);
	EXPECT_EQ(c.error.expected, Variant::FLOAT);
	c = ucall("wrap", { 1, 0, String("b") });
	EXPECT_EQ(c.error.argument, 2);
	EXPECT_EQ(c.error.expected, Variant::INT);

	EXPECT_EQ(ok_call("pingpong", { 5.0, 0.0 }).operator double(), 0.0);
	EXPECT_EQ(ok_call("pingpong", { 3.0, 2.0 }).operator double(), 1.0);
}

TEST_F(VariantUtilityTest, MaxMinClamp) {
	CallResult c = ucall("max", { 1 });
	EXPECT_EQ(c.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(c.error.expected, 2);
	c = ucall("max", { 1, String("2") });
	EXPECT_EQ(c.error.error, CE::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(c.error.argument, 1);
	EXPECT_EQ(c.error.expected, Variant::FLOAT);

	Variant m = ok_call("min", { 3, 2.5, 2 });
	EXPECT_EQ(m.get_type(), Variant::INT);
	EXPECT_EQ(m.operator int64_t(), 2);
	Variant eq = ok_call("max", { 1, 1.0 });
	EXPECT_EQ(eq.get_type(), Variant::INT);
	EXPECT_EQ(ok_call("max", { 1, 2.5 }).operator double(), 2.5);
	Variant m3 = ok_call("max", { 3, 2.5 });
	EXPECT_EQ(m3.get_type(), Variant::INT);

	EXPECT_EQ(ok_call("clamp", { Vector2(5, 5), Vector2(0, 0), Vector2(1, 1) }).operator Vector2(), Vector2(1, 1));
	c = ucall("clamp", { 1, String("a"), 2 });
	EXPECT_EQ(c.error.argument, 1);
	EXPECT_EQ(c.error.expected, Variant::INT);
	EXPECT_EQ(ok_call("clampi", { 7, 0, 5 }).operator int64_t(), 5);
	EXPECT_EQ(ok_call("clampf", { -1.0, 0.0, 5.0 }).operator double(), 0.0);
}

TEST_F(VariantUtilityTest, NumericHelpers) {
	struct Row {
		int64_t in, want;
	};
	const Row po2[] = { { 0, 0 }, { 1, 1 }, { 3, 4 }, { 4, 4 }, { 5, 8 }, { -8, 0 }, { 1025, 2048 }, { 1024, 1024 }, { (int64_t(1) << 62) + 1, INT64_MIN } };
	for (const Row &r : po2) {
		EXPECT_EQ(ok_call("nearest_po2", { r.in }).operator int64_t(), r.want) << r.in;
	}
	EXPECT_TRUE(ok_call("is_equal_approx", { 100000.0, 100000.5 }).operator bool());
	EXPECT_FALSE(ok_call("is_equal_approx", { 0.0, 0.00001 }).operator bool());
	EXPECT_TRUE(ok_call("is_equal_approx", { INFINITY, INFINITY }).operator bool());
	EXPECT_EQ(ok_call("smoothstep", { 1, 1, 1 }).operator double(), 0.0);
	EXPECT_EQ(ok_call("smoothstep", { 1, 1, 1.5 }).operator double(), 1.0);
	EXPECT_EQ(ok_call("smoothstep", { 0.0, 2.0, 1.0 }).operator double(), 0.5);
	EXPECT_EQ(ok_call("move_toward", { 0.0, 10.0, 3.0 }).operator double(), 3.0);
	EXPECT_EQ(ok_call("move_toward", { 0.0, 1.0, 3.0 }).operator double(), 1.0);
	EXPECT_NEAR(ok_call("angle_difference", { 0.0, 3 * M_PI / 2 }).operator double(), -M_PI / 2, 1e-12);
	EXPECT_NEAR(ok_call("rotate_toward", { 0.0, 1.0, -10.0 }).operator double(), 1.0 - M_PI, 1e-12);
	EXPECT_EQ(ok_call("deg_to_rad", { 180.0 }).operator double(), 180.0 * 0.017453292519943295);
	EXPECT_NEAR(ok_call("linear_to_db", { 10.0 }).operator double(), 20.0, 1e-9);
	EXPECT_NEAR(ok_call("db_to_linear", { 20.0 }).operator double(), 10.0, 1e-9);
	EXPECT_EQ(ok_call("cubic_interpolate", { 0.0, 1.0, 0.0, 1.0, 0.5 }).operator double(), 0.5);
	EXPECT_EQ(ok_call("bezier_interpolate", { 0.0, 0.0, 1.0, 1.0, 0.5 }).operator double(), 0.5);
	EXPECT_EQ(ok_call("bezier_derivative", { 0.0, 0.0, 1.0, 1.0, 0.5 }).operator double(), 1.5);
	EXPECT_EQ(ok_call("cubic_interpolate_in_time", { 0.0, 1.0, 0.0, 1.0, 0.5, 0.0, 0.0, 0.0 }).operator double(), 0.5);
	EXPECT_EQ(ok_call("step_decimals", { 0.01 }).operator int64_t(), 2);
	EXPECT_EQ(ok_call("ease", { 0.5, 1.0 }).operator double(), 0.5);
}

TEST_F(VariantUtilityTest, RandomFunctions) {
	ok_call("seed", { 12345 });
	int64_t a1 = ok_call("randi", {}).operator int64_t();
	int64_t a2 = ok_call("randi", {}).operator int64_t();
	ok_call("seed", { 12345 });
	EXPECT_EQ(ok_call("randi", {}).operator int64_t(), a1);
	EXPECT_EQ(ok_call("randi", {}).operator int64_t(), a2);
	EXPECT_GE(a1, 0);
	EXPECT_LE(a1, 4294967295LL);

	Variant p1 = ok_call("rand_from_seed", { 7 });
	Variant p2 = ok_call("rand_from_seed", { 7 });
	PackedInt64Array arr = p1;
	ASSERT_EQ(arr.size(), 2);
	EXPECT_EQ(arr[1], 7);
	EXPECT_EQ(arr, p2.operator PackedInt64Array());
	// The default generator is untouched by rand_from_seed.
	ok_call("seed", { 12345 });
	ok_call("rand_from_seed", { 99 });
	EXPECT_EQ(ok_call("randi", {}).operator int64_t(), a1);

	EXPECT_EQ(ok_call("randi_range", { 5, 5 }).operator int64_t(), 5);
	for (int i = 0; i < 50; i++) {
		int64_t v = ok_call("randi_range", { 10, 1 }).operator int64_t();
		EXPECT_GE(v, 1);
		EXPECT_LE(v, 10);
		double f = ok_call("randf", {}).operator double();
		EXPECT_GE(f, 0.0);
		EXPECT_LE(f, 1.0);
		double g = ok_call("randf_range", { -2.0, -1.0 }).operator double();
		EXPECT_GE(g, -2.0);
		EXPECT_LE(g, -1.0);
	}
	Variant none;
	CallResult r = ucall("randomize", {});
	EXPECT_EQ(r.error.error, CE::CALL_OK);
	EXPECT_EQ(r.ret.get_type(), Variant::NIL);
}

TEST_F(VariantUtilityTest, TypeInspectionAndConversion) {
	EXPECT_EQ(ok_call("typeof", { String("a") }).operator int64_t(), 4);
	EXPECT_EQ(ok_call("typeof", { Variant() }).operator int64_t(), 0);

	Variant t = ok_call("type_convert", { String("12"), 2 });
	EXPECT_EQ(t.get_type(), Variant::INT);
	EXPECT_EQ(t.operator int64_t(), 12);
	EXPECT_EQ(ok_call("type_convert", { 1.9, 2 }).operator int64_t(), 1);
	EXPECT_EQ(ok_call("type_convert", { 5, 0 }).get_type(), Variant::NIL);
	EXPECT_EQ(ok_call("type_convert", { 5, Variant::VECTOR2 }).get_type(), Variant::VECTOR2);
	EXPECT_EQ(ok_call("type_convert", { 5, Variant::STRING }).operator String(), "5");
	{
		ErrorCapture cap;
		Variant same = ok_call("type_convert", { 5, 39 });
		EXPECT_EQ(same.operator int64_t(), 5);
		ASSERT_EQ(cap.count(), 1u);
		EXPECT_EQ(cap.last().error, "Invalid type argument to type_convert(), use the TYPE_* constants. Returning the unconverted Variant.");
		cap.clear();
		EXPECT_EQ(ok_call("type_convert", { 5, 40 }).operator int64_t(), 5);
		EXPECT_EQ(ok_call("type_convert", { 5, -1 }).operator int64_t(), 5);
		EXPECT_EQ(ok_call("type_convert", { 5, 1000 }).operator int64_t(), 5);
		EXPECT_EQ(ok_call("type_convert", { 5, int64_t(1) << 40 }).operator int64_t(), 5);
		EXPECT_TRUE(cap.empty());
	}

	EXPECT_EQ(ok_call("error_string", { 0 }).operator String(), "OK");
	EXPECT_EQ(ok_call("error_string", { 48 }).operator String(), "Printer on fire");
	EXPECT_EQ(ok_call("error_string", { 49 }).operator String(), "(invalid error code)");
	EXPECT_EQ(ok_call("error_string", { -1 }).operator String(), "(invalid error code)");
	EXPECT_EQ(ok_call("error_string", { INT64_MIN }).operator String(), "(invalid error code)");
	EXPECT_EQ(ok_call("error_string", { int64_t(1) << 40 }).operator String(), "(invalid error code)");

	EXPECT_EQ(ok_call("type_string", { 0 }).operator String(), "Nil");
	EXPECT_EQ(ok_call("type_string", { 38 }).operator String(), "PackedVector4Array");
	ErrorCapture cap;
	EXPECT_EQ(ok_call("type_string", { 39 }).operator String(), "<invalid type>");
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().function, "type_string");
	EXPECT_NE(cap.last().error.find("(int)p_type"), std::string::npos);
	EXPECT_NE(cap.last().error.find("(int)Variant::VARIANT_MAX"), std::string::npos);
	EXPECT_EQ(cap.last().message, "Invalid type argument to type_string(), use the TYPE_* constants.");
	// Values far out of range, on every call path.
	for (const int64_t bad : { int64_t(-1), int64_t(1000), (int64_t(1) << 32) + 2, INT64_MIN }) {
		EXPECT_EQ(ok_call("type_string", { bad }).operator String(), "<invalid type>") << bad;
		const Variant arg = bad;
		const Variant *args[] = { &arg };
		Variant ret;
		VariantUtility::get_validated_utility_function("error_string")(&ret, args, 1);
		EXPECT_EQ(ret, Variant("(invalid error code)")) << bad;
		String text;
		const void *ptr_args[] = { &bad };
		VariantUtility::get_ptr_utility_function("error_string")(&text, ptr_args, 1);
		EXPECT_EQ(text, "(invalid error code)") << bad;
	}
}

TEST_F(VariantUtilityTest, StrAndPushes) {
	CallResult r = ucall("str", {});
	EXPECT_EQ(r.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(r.error.expected, 1);
	EXPECT_EQ(ok_call("str", { 1, String("a"), 2.5 }).operator String(), "1a2.5");

	ErrorCapture cap;
	ok_call("push_error", { String("x"), 1 });
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "x1");
	EXPECT_EQ(cap.last().message, "");
	EXPECT_EQ(cap.last().function, "push_error");
	EXPECT_EQ(cap.last().type, ERR_HANDLER_ERROR);
	EXPECT_FALSE(cap.last().editor_notify);
	ok_call("push_warning", { String("w") });
	ASSERT_EQ(cap.count(), 2u);
	EXPECT_EQ(cap.last().function, "push_warning");
	EXPECT_EQ(cap.last().type, ERR_HANDLER_WARNING);
	cap.clear();
	r = ucall("push_error", {});
	EXPECT_EQ(r.error.error, CE::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(r.error.expected, 1);
	EXPECT_TRUE(cap.empty());
}

TEST_F(VariantUtilityTest, PrintingGoesToStdout) {
	testing::internal::CaptureStdout();
	ok_call("prints", { String("a"), 1 });
	ok_call("printt", { String("a"), 1 });
	ok_call("print", {});
	ok_call("printraw", { String("r") });
	ok_call("print", { String("p"), 2 });
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "a 1\na\t1\n\nrp2\n");
}

TEST_F(VariantUtilityTest, TextAndBinaryFormsFailSafely) {
	EXPECT_EQ(ok_call("bytes_to_var", { PackedByteArray() }).get_type(), Variant::NIL);
	PackedByteArray trunc;
	trunc.push_back(2);
	EXPECT_EQ(ok_call("bytes_to_var_with_objects", { trunc }).get_type(), Variant::NIL);
	EXPECT_EQ(ok_call("var_to_bytes", { 5 }).operator PackedByteArray().size(), 8);
}

TEST_F(VariantUtilityTest, TextForm) {
	ErrorCapture cap;
	EXPECT_EQ(ok_call("str_to_var", { String("") }).get_type(), Variant::NIL);
	EXPECT_EQ(ok_call("var_to_str", { 5 }).operator String(), "5");
	EXPECT_EQ(ok_call("var_to_str", { String("a") }).operator String(), "\"a\"");
	Variant v = ok_call("str_to_var", { String("Vector2(1, 2)") });
	EXPECT_EQ(v.get_type(), Variant::VECTOR2);
	EXPECT_EQ(v.operator Vector2(), Vector2(1, 2));
	Variant round = ok_call("str_to_var", { ok_call("var_to_str", { Vector3i(1, -2, 3) }) });
	EXPECT_EQ(round.operator Vector3i(), Vector3i(1, -2, 3));
	ok_call("str_to_var", { String("Vector2(1,") });
	EXPECT_TRUE(cap.empty());
}

TEST_F(VariantUtilityTest, HashAndIdentity) {
	for (const Variant &v : { Variant(1), Variant(String("abc")), Variant(-1.5), Variant() }) {
		int64_t h = ok_call("hash", { v }).operator int64_t();
		EXPECT_GE(h, 0);
		EXPECT_LE(h, 4294967295LL);
		EXPECT_EQ(h, (int64_t)v.hash());
	}
	Array a1, a2;
	a1.push_back(1);
	a2.push_back(1);
	EXPECT_FALSE(ok_call("is_same", { a1, a2 }).operator bool());
	EXPECT_TRUE(ok_call("is_same", { a1, a1 }).operator bool());
	EXPECT_FALSE(ok_call("is_same", { 1, 1.0 }).operator bool());
	EXPECT_TRUE(ok_call("is_same", { 1, 1 }).operator bool());
}

TEST_F(VariantUtilityTest, ResourceIds) {
	int64_t a = ok_call("rid_allocate_id", {}).operator int64_t();
	int64_t b = ok_call("rid_allocate_id", {}).operator int64_t();
	EXPECT_GT(b, a);
	Variant r = ok_call("rid_from_int64", { 5 });
	EXPECT_EQ(r.get_type(), Variant::RID);
	EXPECT_EQ(r.operator ::RID().get_id(), 5u);
}

TEST_F(VariantUtilityTest, Instances) {
	Object *obj = memnew(Object);
	int64_t id = (int64_t)(uint64_t)obj->get_instance_id();
	Variant found = ok_call("instance_from_id", { id });
	EXPECT_EQ(found.get_type(), Variant::OBJECT);
	EXPECT_EQ(found.operator Object *(), obj);
	EXPECT_TRUE(ok_call("is_instance_id_valid", { id }).operator bool());
	Variant held = obj;
	EXPECT_TRUE(ok_call("is_instance_valid", { held }).operator bool());

	Variant w = ok_call("weakref", { held });
	Ref<WeakRef> wr = w;
	ASSERT_TRUE(wr.is_valid());
	EXPECT_EQ(wr->get_ref().operator Object *(), obj);

	Variant conv = ok_call("type_convert", { held, Variant::OBJECT });
	EXPECT_EQ(conv.operator Object *(), obj);
	Variant none = ok_call("type_convert", { 5, Variant::OBJECT });
	EXPECT_EQ(none.get_type(), Variant::OBJECT);
	EXPECT_EQ(none.operator Object *(), nullptr);

	memdelete(obj);
	// A freed object converts without touching the freed memory.
	Variant conv_freed = ok_call("type_convert", { held, Variant::OBJECT });
	EXPECT_EQ(conv_freed.get_validated_object(), nullptr);
	EXPECT_FALSE(ok_call("is_instance_id_valid", { id }).operator bool());
	EXPECT_FALSE(ok_call("is_instance_valid", { held }).operator bool());
	EXPECT_EQ(ok_call("instance_from_id", { id }).operator Object *(), nullptr);
	Ref<WeakRef> freed = ok_call("weakref", { held });
	ASSERT_TRUE(freed.is_valid());
	EXPECT_EQ(freed->get_ref().get_type(), Variant::NIL);

	EXPECT_FALSE(ok_call("is_instance_valid", { 5 }).operator bool());
	EXPECT_FALSE(ok_call("is_instance_valid", { Variant((Object *)nullptr) }).operator bool());

	Ref<WeakRef> empty = ok_call("weakref", { Variant() });
	ASSERT_TRUE(empty.is_valid());
	EXPECT_EQ(empty->get_ref().get_type(), Variant::NIL);
	CallResult c = ucall("weakref", { 5 });
	EXPECT_EQ(c.error.error, CE::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(c.error.argument, 0);
	EXPECT_EQ(c.error.expected, Variant::OBJECT);

	Ref<RefCounted> rc;
	rc.instantiate();
	Ref<WeakRef> rw = ok_call("weakref", { Variant(rc) });
	EXPECT_EQ(rw->get_ref().operator Object *(), rc.ptr());

	ErrorCapture cap;
	EXPECT_EQ(ok_call("instance_from_id", { int64_t(0xFFFFFF) }).operator Object *(), nullptr);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Condition \"slot >= slot_max\" is true. Returning: nullptr");
	EXPECT_EQ(cap.last().function, "get_instance");
}

} // namespace
