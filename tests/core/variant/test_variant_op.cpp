#include "core/variant/variant_op.h"

#include "core/object/object.h"
#include "core/variant/variant.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

class VariantOpTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

struct EvalResult {
	Variant value;
	bool valid = false;
};

EvalResult eval(Variant::Operator p_op, const Variant &p_a, const Variant &p_b = Variant()) {
	EvalResult r;
	r.valid = true;
	Variant::evaluate(p_op, p_a, p_b, r.value, r.valid);
	return r;
}

// Validated form with a result prepared as the table says.
Variant eval_validated(Variant::Operator p_op, const Variant &p_a, const Variant &p_b = Variant()) {
	Variant::ValidatedOperatorEvaluator ev = Variant::get_validated_operator_evaluator(p_op, p_a.get_type(), p_b.get_type());
	EXPECT_NE(ev, nullptr);
	Variant ret;
	Callable::CallError ce;
	Variant::construct(Variant::get_operator_return_type(p_op, p_a.get_type(), p_b.get_type()), ret, nullptr, 0, ce);
	if (ev) {
		ev(&p_a, &p_b, &ret);
	}
	return ret;
}

} // namespace

TEST_F(VariantOpTest, FilledCellCountsPerOperator) {
	const int expected[Variant::OP_MAX] = {
		119, 119, 15, 14, 15, 14, // comparisons
		27, 12, 74, 33, 11, 11, 85, 4, // arithmetic
		1, 1, 1, 1, 1, 1, // shifts and bits
		24, 25, 24, 39, 100, // logic, not, in
	};
	int total = 0;
	for (int op = 0; op < Variant::OP_MAX; op++) {
		int count = 0;
		for (int a = 0; a < Variant::VARIANT_MAX; a++) {
			for (int b = 0; b < Variant::VARIANT_MAX; b++) {
				bool filled = Variant::get_validated_operator_evaluator(Variant::Operator(op), Variant::Type(a), Variant::Type(b)) != nullptr;
				EXPECT_EQ(filled, Variant::get_ptr_operator_evaluator(Variant::Operator(op), Variant::Type(a), Variant::Type(b)) != nullptr);
				count += filled ? 1 : 0;
			}
		}
		EXPECT_EQ(count, expected[op]) << Variant::get_operator_name(Variant::Operator(op)).utf8().get_data();
		total += count;
	}
	EXPECT_EQ(total, 771);
}

TEST_F(VariantOpTest, ResultTypes) {
	struct Case {
		Variant::Operator op;
		Variant::Type a, b, result;
	};
	const Case cases[] = {
		{ Variant::OP_ADD, Variant::INT, Variant::INT, Variant::INT },
		{ Variant::OP_ADD, Variant::INT, Variant::FLOAT, Variant::FLOAT },
		{ Variant::OP_ADD, Variant::STRING_NAME, Variant::STRING_NAME, Variant::STRING },
		{ Variant::OP_ADD, Variant::INT, Variant::STRING, Variant::NIL },
		{ Variant::OP_ADD, Variant::PACKED_BYTE_ARRAY, Variant::PACKED_BYTE_ARRAY, Variant::PACKED_BYTE_ARRAY },
		{ Variant::OP_MULTIPLY, Variant::VECTOR2I, Variant::FLOAT, Variant::VECTOR2 },
		{ Variant::OP_MULTIPLY, Variant::FLOAT, Variant::VECTOR3I, Variant::VECTOR3 },
		{ Variant::OP_MULTIPLY, Variant::INT, Variant::VECTOR4I, Variant::VECTOR4I },
		{ Variant::OP_MULTIPLY, Variant::TRANSFORM2D, Variant::RECT2, Variant::RECT2 },
		{ Variant::OP_MULTIPLY, Variant::PACKED_VECTOR3_ARRAY, Variant::TRANSFORM3D, Variant::PACKED_VECTOR3_ARRAY },
		{ Variant::OP_MULTIPLY, Variant::INT, Variant::TRANSFORM2D, Variant::NIL },
		{ Variant::OP_MULTIPLY, Variant::PROJECTION, Variant::FLOAT, Variant::NIL },
		{ Variant::OP_DIVIDE, Variant::VECTOR3I, Variant::FLOAT, Variant::VECTOR3 },
		{ Variant::OP_DIVIDE, Variant::COLOR, Variant::INT, Variant::COLOR },
		{ Variant::OP_MODULE, Variant::STRING_NAME, Variant::OBJECT, Variant::STRING },
		{ Variant::OP_MODULE, Variant::VECTOR2I, Variant::INT, Variant::VECTOR2I },
		{ Variant::OP_MODULE, Variant::FLOAT, Variant::FLOAT, Variant::NIL },
		{ Variant::OP_POWER, Variant::INT, Variant::INT, Variant::INT },
		{ Variant::OP_POWER, Variant::INT, Variant::FLOAT, Variant::FLOAT },
		{ Variant::OP_NEGATE, Variant::PLANE, Variant::NIL, Variant::PLANE },
		{ Variant::OP_NEGATE, Variant::INT, Variant::INT, Variant::NIL },
		{ Variant::OP_NOT, Variant::PACKED_VECTOR4_ARRAY, Variant::NIL, Variant::BOOL },
		{ Variant::OP_AND, Variant::NIL, Variant::NIL, Variant::NIL },
		{ Variant::OP_OR, Variant::NIL, Variant::NIL, Variant::BOOL },
		{ Variant::OP_IN, Variant::FLOAT, Variant::PACKED_BYTE_ARRAY, Variant::BOOL },
		{ Variant::OP_IN, Variant::VECTOR2I, Variant::PACKED_VECTOR2_ARRAY, Variant::NIL },
		{ Variant::OP_LESS_EQUAL, Variant::BOOL, Variant::BOOL, Variant::NIL },
		{ Variant::OP_EQUAL, Variant::BOOL, Variant::INT, Variant::NIL },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Variant::get_operator_return_type(c.op, c.a, c.b), c.result)
				<< Variant::get_operator_name(c.op).utf8().get_data() << " " << Variant::get_type_name(c.a).utf8().get_data() << " " << Variant::get_type_name(c.b).utf8().get_data();
	}
}

TEST_F(VariantOpTest, NamesAndBadIndexes) {
	EXPECT_EQ(Variant::get_operator_name(Variant::OP_NEGATE), "unary-");
	EXPECT_EQ(Variant::get_operator_name(Variant::OP_POSITIVE), "unary+");
	EXPECT_EQ(Variant::get_operator_name(Variant::OP_POWER), "**");
	EXPECT_EQ(Variant::get_operator_name(Variant::OP_IN), "in");
	EXPECT_EQ(Variant::get_operator_name(Variant::OP_MAX), "");
	EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_MAX, Variant::INT, Variant::INT), Variant::NIL);
	EXPECT_EQ(Variant::get_validated_operator_evaluator(Variant::OP_ADD, Variant::VARIANT_MAX, Variant::INT), nullptr);
	Variant ret = 5;
	bool valid = true;
	Variant::evaluate(Variant::OP_MAX, 1, 2, ret, valid);
	EXPECT_EQ(ret, Variant(5));
	EXPECT_TRUE(valid);
}

TEST_F(VariantOpTest, IntegerArithmeticEdges) {
	struct Case {
		Variant::Operator op;
		int64_t a, b, result;
	};
	const Case cases[] = {
		{ Variant::OP_DIVIDE, 7, 2, 3 },
		{ Variant::OP_DIVIDE, -7, 2, -3 },
		{ Variant::OP_MODULE, -7, 2, -1 },
		{ Variant::OP_MODULE, -7, 3, -1 },
		{ Variant::OP_DIVIDE, INT64_MIN, -1, INT64_MIN },
		{ Variant::OP_MODULE, INT64_MIN, -1, 0 },
		{ Variant::OP_MODULE, 7, -1, 0 },
		{ Variant::OP_ADD, INT64_MAX, 1, INT64_MIN },
		{ Variant::OP_SUBTRACT, INT64_MIN, 1, INT64_MAX },
		{ Variant::OP_MULTIPLY, INT64_MAX, 2, -2 },
		{ Variant::OP_MULTIPLY, INT64_MIN, -1, INT64_MIN },
		{ Variant::OP_POWER, 2, 10, 1024 },
		{ Variant::OP_POWER, 2, -1, 0 },
		{ Variant::OP_POWER, 2, 64, INT64_MAX },
		{ Variant::OP_POWER, -2, 63, INT64_MIN },
		{ Variant::OP_SHIFT_LEFT, 1, 64, 1 },
		{ Variant::OP_SHIFT_LEFT, 1, 65, 2 },
		{ Variant::OP_SHIFT_LEFT, 1, 0, 1 },
		{ Variant::OP_SHIFT_LEFT, 1, 63, INT64_MIN },
		{ Variant::OP_SHIFT_RIGHT, 256, 4, 16 },
		{ Variant::OP_SHIFT_RIGHT, 256, 68, 16 },
		{ Variant::OP_BIT_AND, 12, 10, 8 },
		{ Variant::OP_BIT_OR, 12, 10, 14 },
		{ Variant::OP_BIT_XOR, 12, 10, 6 },
	};
	for (const Case &c : cases) {
		EvalResult r = eval(c.op, c.a, c.b);
		EXPECT_TRUE(r.valid);
		EXPECT_EQ(r.value.get_type(), Variant::INT);
		EXPECT_EQ(int64_t(r.value), c.result) << Variant::get_operator_name(c.op).utf8().get_data() << " " << c.a << " " << c.b;
		EXPECT_EQ(int64_t(eval_validated(c.op, c.a, c.b)), c.result);
		int64_t res = 0;
		Variant::get_ptr_operator_evaluator(c.op, Variant::INT, Variant::INT)(&c.a, &c.b, &res);
		EXPECT_EQ(res, c.result);
	}
	EXPECT_EQ(int64_t(eval(Variant::OP_NEGATE, INT64_MIN).value), INT64_MIN);
	EXPECT_EQ(int64_t(eval(Variant::OP_BIT_NEGATE, 0).value), -1);
	EXPECT_FALSE(eval(Variant::OP_NEGATE, 1, 1).valid);
}

TEST_F(VariantOpTest, FailingEvaluatorsAndFallbacks) {
	struct Case {
		Variant::Operator op;
		Variant a, b;
		const char *error;
		Variant fallback; // validated form
	};
	const char *shift = "Invalid operands for bit shifting. Only positive operands are supported.";
	const Case cases[] = {
		{ Variant::OP_DIVIDE, 5, 0, "Division by zero error", 0 },
		{ Variant::OP_MODULE, 5, 0, "Modulo by zero error", 5 },
		{ Variant::OP_DIVIDE, Vector2i(1, 2), Vector2i(1, 0), "Division by zero error", Vector2i(1, 0) },
		{ Variant::OP_MODULE, Vector3i(1, 2, 3), Vector3i(0, 2, 2), "Modulo by zero error", Vector3i(1, 0, 1) },
		{ Variant::OP_DIVIDE, Vector4i(4, 6, 8, 10), 0, "Division by zero error", Vector4i() },
		{ Variant::OP_MODULE, Vector2i(4, 6), 0, "Modulo by zero error", Vector2i(4, 6) },
		{ Variant::OP_DIVIDE, Vector2i(4, 6), INT64_C(1) << 32, "", Vector2i() },
		{ Variant::OP_SHIFT_LEFT, 1, -1, shift, 1 << 31 == 0 ? 0 : int64_t(INT64_MIN) },
		{ Variant::OP_SHIFT_RIGHT, -1, 1, shift, -1 },
	};
	for (const Case &c : cases) {
		EvalResult r = eval(c.op, c.a, c.b);
		if (c.error[0] == 0) {
			EXPECT_TRUE(r.valid);
		} else {
			EXPECT_FALSE(r.valid);
			EXPECT_EQ(r.value.get_type(), Variant::STRING);
			EXPECT_EQ(String(r.value), String(c.error));
		}
		EXPECT_EQ(eval_validated(c.op, c.a, c.b), c.fallback) << String(c.a).utf8().get_data() << " " << String(c.b).utf8().get_data();
	}
	EXPECT_EQ(Variant::evaluate(Variant::OP_DIVIDE, 1, 0), Variant("Division by zero error"));
	EXPECT_EQ(Variant::evaluate(Variant::OP_DIVIDE, 1, "a"), Variant());

	EvalResult f = eval(Variant::OP_DIVIDE, Vector2i(4, 6), 0.0);
	EXPECT_FALSE(f.valid);
	EXPECT_EQ(String(f.value), "Division by zero error");
	Variant inf = eval_validated(Variant::OP_DIVIDE, Vector2i(4, 6), 0.0);
	EXPECT_TRUE(std::isinf(Vector2(inf).x));
}

TEST_F(VariantOpTest, MixedAndVectorArithmetic) {
	struct Case {
		Variant::Operator op;
		Variant a, b, result;
	};
	const Case cases[] = {
		{ Variant::OP_ADD, 1, 0.5, 1.5 },
		{ Variant::OP_DIVIDE, 7, 2.0, 3.5 },
		{ Variant::OP_POWER, 2.0, -1, 0.5 },
		{ Variant::OP_POWER, 4, 0.5, 2.0 },
		{ Variant::OP_MULTIPLY, Vector2i(4, 6), 0.5, Vector2(2, 3) },
		{ Variant::OP_MULTIPLY, 0.5, Vector2i(4, 6), Vector2(2, 3) },
		{ Variant::OP_DIVIDE, Vector2i(3, 4), 2.0, Vector2(1.5, 2) },
		{ Variant::OP_DIVIDE, Vector2i(7, -7), 2, Vector2i(3, -3) },
		{ Variant::OP_MODULE, Vector2i(7, -7), Vector2i(3, 3), Vector2i(1, -1) },
		{ Variant::OP_MULTIPLY, 3, Vector3(1, 2, 3), Vector3(3, 6, 9) },
		{ Variant::OP_MULTIPLY, Vector3i(1, 2, 3), 3, Vector3i(3, 6, 9) },
		{ Variant::OP_MULTIPLY, 2, Vector4i(1, 2, 3, 4), Vector4i(2, 4, 6, 8) },
		{ Variant::OP_MULTIPLY, 2.0, Color(0.25, 0.5, 0.25, 0.5), Color(0.5, 1, 0.5, 1) },
		{ Variant::OP_ADD, Vector2i(INT32_MAX, 0), Vector2i(1, 0), Vector2i(INT32_MIN, 0) },
		{ Variant::OP_NEGATE, Vector2i(INT32_MIN, 1), Variant(), Vector2i(INT32_MIN, -1) },
		{ Variant::OP_DIVIDE, Vector2i(INT32_MIN, 4), Vector2i(-1, -1), Vector2i(INT32_MIN, -4) },
		{ Variant::OP_DIVIDE, Vector2(1, 2), 2, Vector2(0.5, 1) },
		{ Variant::OP_POSITIVE, Color(1, 0, 0), Variant(), Color(1, 0, 0) },
		{ Variant::OP_SUBTRACT, 1.0, 3, -2.0 },
		{ Variant::OP_MULTIPLY, Transform2D(0, Vector2(1, 2)), Vector2(1, 1), Vector2(2, 3) },
		{ Variant::OP_MULTIPLY, Vector2(2, 3), Transform2D(0, Vector2(1, 2)), Vector2(1, 1) },
	};
	for (const Case &c : cases) {
		EvalResult r = eval(c.op, c.a, c.b);
		EXPECT_TRUE(r.valid);
		EXPECT_EQ(r.value.get_type(), c.result.get_type());
		EXPECT_EQ(r.value, c.result) << Variant::get_operator_name(c.op).utf8().get_data() << " " << String(c.a).utf8().get_data() << " " << String(c.b).utf8().get_data();
		EXPECT_EQ(eval_validated(c.op, c.a, c.b), c.result);
	}
	EvalResult inf = eval(Variant::OP_DIVIDE, 7.0, 0);
	EXPECT_TRUE(inf.valid);
	EXPECT_TRUE(std::isinf(double(inf.value)) && double(inf.value) > 0);
}

TEST_F(VariantOpTest, ComparisonsAndNil) {
	Object *obj = memnew(Object);
	Variant live = obj;
	Object *freed_obj = memnew(Object);
	Variant freed = freed_obj;
	Variant freed2 = freed;
	memdelete(freed_obj);

	struct Case {
		Variant::Operator op;
		Variant a, b;
		bool valid, result;
	};
	const Case cases[] = {
		{ Variant::OP_EQUAL, 1, 1.0, true, true },
		{ Variant::OP_EQUAL, true, 1, false, false },
		{ Variant::OP_EQUAL, "1", 1, false, false },
		{ Variant::OP_EQUAL, "a", Variant(), true, false },
		{ Variant::OP_NOT_EQUAL, Variant(), 1, true, true },
		{ Variant::OP_EQUAL, Variant(), Variant(), true, true },
		{ Variant::OP_EQUAL, 0, Variant(), true, false },
		{ Variant::OP_EQUAL, freed, Variant(), true, true },
		{ Variant::OP_EQUAL, freed, freed2, true, true },
		{ Variant::OP_EQUAL, live, Variant(), true, false },
		{ Variant::OP_EQUAL, StringName("ab"), "ab", true, true },
		{ Variant::OP_LESS, false, true, true, true },
		{ Variant::OP_LESS, 1, 1.5, true, true },
		{ Variant::OP_GREATER_EQUAL, Vector2i(1, 2), Vector2i(1, 1), true, true },
		{ Variant::OP_LESS_EQUAL, false, true, false, false },
		{ Variant::OP_NOT, freed, Variant(), true, true },
		{ Variant::OP_NOT, live, Variant(), true, false },
		{ Variant::OP_NOT, 0.0, Variant(), true, true },
		{ Variant::OP_NOT, "", Variant(), true, true },
		{ Variant::OP_NOT, Array(), Variant(), true, true },
		{ Variant::OP_NOT, Vector2(), Variant(), true, true },
		{ Variant::OP_NOT, Transform2D(), Variant(), true, true },
		{ Variant::OP_NOT, Callable(), Variant(), true, true },
		{ Variant::OP_NOT, Variant(), Variant(), true, true },
		{ Variant::OP_NOT, Vector2(0, 1), Variant(), true, false },
		{ Variant::OP_AND, 1, 0.5, true, true },
		{ Variant::OP_AND, freed, true, true, false },
		{ Variant::OP_OR, freed, Variant(), true, false },
		{ Variant::OP_OR, 0.0, NAN, true, true },
		{ Variant::OP_OR, Variant(), Variant(), true, false },
		{ Variant::OP_AND, Variant(), Variant(), false, false },
		{ Variant::OP_XOR, Variant(), Variant(), false, false },
		{ Variant::OP_XOR, true, 1, true, false },
		{ Variant::OP_XOR, live, 0, true, true },
	};
	for (const Case &c : cases) {
		EvalResult r = eval(c.op, c.a, c.b);
		EXPECT_EQ(r.valid, c.valid) << Variant::get_operator_name(c.op).utf8().get_data() << " " << Variant::get_type_name(c.a.get_type()).utf8().get_data();
		if (c.valid) {
			EXPECT_EQ(r.value, Variant(c.result)) << Variant::get_operator_name(c.op).utf8().get_data();
			EXPECT_EQ(eval_validated(c.op, c.a, c.b), Variant(c.result));
		} else {
			EXPECT_EQ(r.value, Variant());
		}
	}
	live = Variant();
	memdelete(obj);
}

TEST_F(VariantOpTest, PackedEqualityComparesBytes) {
	PackedFloat64Array a;
	a.push_back(NAN);
	PackedFloat64Array b;
	b.push_back(NAN);
	EXPECT_TRUE(bool(eval(Variant::OP_EQUAL, a, b).value));
	PackedFloat32Array z;
	z.push_back(0.0f);
	PackedFloat32Array nz;
	nz.push_back(-0.0f);
	EXPECT_FALSE(bool(eval(Variant::OP_EQUAL, z, nz).value));
	EXPECT_TRUE(bool(eval(Variant::OP_NOT_EQUAL, z, nz).value));
	PackedInt32Array i1;
	i1.push_back(1);
	EXPECT_FALSE(bool(eval(Variant::OP_EQUAL, i1, PackedInt32Array()).value));
}

TEST_F(VariantOpTest, StringsAndFormatting) {
	EXPECT_EQ(eval(Variant::OP_ADD, StringName("a"), "b").value, Variant("ab"));
	EXPECT_EQ(eval(Variant::OP_ADD, "a", StringName("b")).value.get_type(), Variant::STRING);

	Array two;
	two.push_back("x");
	two.push_back("y");
	EvalResult r = eval(Variant::OP_MODULE, "%s-%s", two);
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(r.value, Variant("x-y"));
	r = eval(Variant::OP_MODULE, StringName("n=%d"), 5);
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(r.value, Variant("n=5"));

	// Too many arguments: invalid, with the formatter's error text.
	r = eval(Variant::OP_MODULE, "%s", two);
	EXPECT_FALSE(r.valid);
	EXPECT_EQ(r.value.get_type(), Variant::STRING);
	EXPECT_NE(String(r.value), "%s");
	// The validated form keeps the format on failure.
	EXPECT_EQ(eval_validated(Variant::OP_MODULE, "%s", two), Variant("%s"));
	// A one-element array holding an array formats the inner array.
	Array outer;
	outer.push_back(two);
	r = eval(Variant::OP_MODULE, "%s", outer);
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(String(r.value), String(Variant(two)));
	// Too few arguments.
	r = eval(Variant::OP_MODULE, "%s %s", 1);
	EXPECT_FALSE(r.valid);
}

TEST_F(VariantOpTest, FormattingPrintsValuesAsTheirVariantText) {
	// Single-precision vectors print as their own text, not as widened doubles.
	const Vector2 v2(0.1, 0.2);
	EvalResult r = eval(Variant::OP_MODULE, "%s", v2);
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(r.value, Variant("(0.1, 0.2)"));
	EXPECT_EQ(String(r.value), String(Variant(v2)));
	EXPECT_EQ(eval_validated(Variant::OP_MODULE, "%s", v2), Variant("(0.1, 0.2)"));

	Array args;
	args.push_back(Vector3(0.1, -0.3, 2.5));
	args.push_back(Vector4i(1, 2, 3, 4));
	args.push_back(StringName("n"));
	args.push_back(Variant());
	r = eval(Variant::OP_MODULE, "%s|%s|%s|%s", args);
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(r.value, Variant("(0.1, -0.3, 2.5)|(1, 2, 3, 4)|n|<null>"));

	// A nested array prints through its elements' text.
	Array inner;
	inner.push_back(Vector2(0.1, 0.2));
	inner.push_back(1.5);
	Array nested;
	nested.push_back(inner);
	Array outer;
	outer.push_back(nested);
	r = eval(Variant::OP_MODULE, "<%s>", outer);
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(r.value, Variant("<[[(0.1, 0.2), 1.5]]>"));
	EXPECT_EQ(String(r.value), "<" + String(Variant(nested)) + ">");

	// Vectors still take the vector conversion, and a StringName is no text for %c.
	r = eval(Variant::OP_MODULE, "%.1v", Vector2(0.1, -0.26));
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(r.value, Variant("(0.1, -0.3)"));
	r = eval(Variant::OP_MODULE, "%c", StringName("a"));
	EXPECT_FALSE(r.valid);
	EXPECT_EQ(r.value, Variant("%c requires number or single-character string"));

	// The pointer form takes the same path.
	const String format = "%s";
	const Vector2 pv(0.1, 0.2);
	String text;
	Variant::get_ptr_operator_evaluator(Variant::OP_MODULE, Variant::STRING, Variant::VECTOR2)(&format, &pv, &text);
	EXPECT_EQ(text, "(0.1, 0.2)");
}

TEST_F(VariantOpTest, ContainersAndMembership) {
	Array a1;
	a1.push_back(1);
	Array a2;
	a2.push_back(2);
	Variant sum = eval(Variant::OP_ADD, a1, a2).value;
	Array s = sum;
	ASSERT_EQ(s.size(), 2);
	EXPECT_EQ(s[0], Variant(1));
	EXPECT_EQ(s[1], Variant(2));
	EXPECT_FALSE(s.is_typed());
	s.push_back(3);
	EXPECT_EQ(a1.size(), 1);

	Array t1;
	t1.set_typed(Variant::INT, StringName(), Variant());
	t1.push_back(1);
	Array t2;
	t2.set_typed(Variant::INT, StringName(), Variant());
	t2.push_back(2);
	Array typed = eval(Variant::OP_ADD, t1, t2).value;
	EXPECT_TRUE(typed.is_typed());
	EXPECT_EQ(typed.get_typed_builtin(), uint32_t(Variant::INT));
	Array untyped = eval(Variant::OP_ADD, t1, a2).value;
	EXPECT_FALSE(untyped.is_typed());

	PackedByteArray bytes;
	bytes.push_back(0);
	PackedInt32Array ints;
	ints.push_back(1);
	PackedStringArray strs;
	strs.push_back("ab");
	Dictionary d;
	d[Variant()] = 1;
	d["k"] = 2;
	struct Case {
		Variant a, b;
		bool result;
	};
	const Case cases[] = {
		{ 256, bytes, true },
		{ 1.9, ints, true },
		{ 2, ints, false },
		{ StringName("ab"), strs, true },
		{ "b", "abc", true },
		{ StringName("d"), StringName("abc"), false },
		{ Variant(), d, true },
		{ "k", d, true },
		{ 2, a2, true },
		{ Variant(), a2, false },
		{ 1.0e20, ints, false },
	};
	for (const Case &c : cases) {
		EvalResult r = eval(Variant::OP_IN, c.a, c.b);
		EXPECT_TRUE(r.valid);
		EXPECT_EQ(r.value, Variant(c.result)) << String(c.a).utf8().get_data() << " in " << String(c.b).utf8().get_data();
		EXPECT_EQ(eval_validated(Variant::OP_IN, c.a, c.b), Variant(c.result));
	}

	PackedByteArray more;
	more.push_back(7);
	PackedByteArray joined = eval(Variant::OP_ADD, bytes, more).value;
	ASSERT_EQ(joined.size(), 2);
	EXPECT_EQ(joined[1], 7);
	EXPECT_EQ(bytes.size(), 1);
}

TEST_F(VariantOpTest, PropertyOfObject) {
	Object *obj = memnew(Object);
	Variant v = obj;
	EvalResult r = eval(Variant::OP_IN, "script", v);
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(r.value, Variant(true));
	r = eval(Variant::OP_IN, StringName("no_such_property"), v);
	EXPECT_TRUE(r.valid);
	EXPECT_EQ(r.value, Variant(false));
	memdelete(obj);
	r = eval(Variant::OP_IN, "script", v);
	EXPECT_FALSE(r.valid);
	EXPECT_EQ(r.value, Variant("Invalid base object for 'in'"));
	EXPECT_EQ(eval_validated(Variant::OP_IN, "script", v), Variant(false));
}

TEST_F(VariantOpTest, RegisterOpReplacesCell) {
	Variant::Type ret = Variant::get_operator_return_type(Variant::OP_BIT_AND, Variant::INT, Variant::INT);
	register_op<OperatorEvaluatorAlwaysTrue>(Variant::OP_BIT_AND, Variant::INT, Variant::INT);
	EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_BIT_AND, Variant::INT, Variant::INT), Variant::BOOL);
	EXPECT_EQ(eval(Variant::OP_BIT_AND, 0, 0).value, Variant(true));
	register_op<OperatorEvaluatorBitAnd<int64_t, int64_t, int64_t>>(Variant::OP_BIT_AND, Variant::INT, Variant::INT);
	EXPECT_EQ(Variant::get_operator_return_type(Variant::OP_BIT_AND, Variant::INT, Variant::INT), ret);
}

TEST_F(VariantOpTest, PointerForms) {
	// Logic reads an object operand as its raw pointer.
	Object *obj = memnew(Object);
	Object *null_obj = nullptr;
	double half = 0.5;
	uint8_t out = 7;
	Variant::get_ptr_operator_evaluator(Variant::OP_AND, Variant::OBJECT, Variant::FLOAT)(&obj, &half, &out);
	EXPECT_EQ(out, 1);
	Variant::get_ptr_operator_evaluator(Variant::OP_OR, Variant::OBJECT, Variant::NIL)(&null_obj, nullptr, &out);
	EXPECT_EQ(out, 0);
	Variant::get_ptr_operator_evaluator(Variant::OP_EQUAL, Variant::OBJECT, Variant::NIL)(&null_obj, nullptr, &out);
	EXPECT_EQ(out, 1);

	// A property test on a null object pointer gives false instead of crashing.
	String name = "script";
	Variant::get_ptr_operator_evaluator(Variant::OP_IN, Variant::STRING, Variant::OBJECT)(&name, &null_obj, &out);
	EXPECT_EQ(out, 0);
	Variant::get_ptr_operator_evaluator(Variant::OP_IN, Variant::STRING, Variant::OBJECT)(&name, &obj, &out);
	EXPECT_EQ(out, 1);
	memdelete(obj);

	// Formatting stores the formatter's text, the error text included.
	String format = "%d%%";
	int64_t n = 50;
	String text;
	Variant::get_ptr_operator_evaluator(Variant::OP_MODULE, Variant::STRING, Variant::INT)(&format, &n, &text);
	EXPECT_EQ(text, "50%");
	StringName a("a");
	String b = "b";
	Variant::get_ptr_operator_evaluator(Variant::OP_ADD, Variant::STRING_NAME, Variant::STRING)(&a, &b, &text);
	EXPECT_EQ(text, "ab");

	// Integer vectors by a float scalar give float vectors.
	Vector2i iv(3, 4);
	double two = 2.0;
	Vector2 fv;
	Variant::get_ptr_operator_evaluator(Variant::OP_DIVIDE, Variant::VECTOR2I, Variant::FLOAT)(&iv, &two, &fv);
	EXPECT_EQ(fv, Vector2(1.5, 2));
	int64_t zero = 0;
	Vector2i iz;
	Variant::get_ptr_operator_evaluator(Variant::OP_MODULE, Variant::VECTOR2I, Variant::INT)(&iv, &zero, &iz);
	EXPECT_EQ(iz, iv);
}
