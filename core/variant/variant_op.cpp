#include "core/variant/variant_op.h"

#include "core/object/object.h"
#include "core/templates/local_vector.h"
#include "core/templates/span.h"

#include <cstring>

Variant::Type operator_return_type_table[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
VariantEvaluatorFunction operator_evaluator_table[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
Variant::ValidatedOperatorEvaluator validated_operator_evaluator_table[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
Variant::PTROperatorEvaluator ptr_operator_evaluator_table[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];

// Equality and inequality of two values of one type.
template <typename T>
static void _register_equality(Variant::Type p_type) {
	register_op<OperatorEvaluatorEqual<T, T>>(Variant::OP_EQUAL, p_type, p_type);
	register_op<OperatorEvaluatorNotEqual<T, T>>(Variant::OP_NOT_EQUAL, p_type, p_type);
}

// The four order operators of two values of one type.
template <typename T>
static void _register_order(Variant::Type p_type) {
	register_op<OperatorEvaluatorLess<T, T>>(Variant::OP_LESS, p_type, p_type);
	register_op<OperatorEvaluatorLessEqual<T, T>>(Variant::OP_LESS_EQUAL, p_type, p_type);
	register_op<OperatorEvaluatorGreater<T, T>>(Variant::OP_GREATER, p_type, p_type);
	register_op<OperatorEvaluatorGreaterEqual<T, T>>(Variant::OP_GREATER_EQUAL, p_type, p_type);
}

template <typename A, typename B>
static void _register_mixed_comparison(Variant::Type p_a, Variant::Type p_b, bool p_order) {
	register_op<OperatorEvaluatorEqual<A, B>>(Variant::OP_EQUAL, p_a, p_b);
	register_op<OperatorEvaluatorNotEqual<A, B>>(Variant::OP_NOT_EQUAL, p_a, p_b);
	if (p_order) {
		register_op<OperatorEvaluatorLess<A, B>>(Variant::OP_LESS, p_a, p_b);
		register_op<OperatorEvaluatorLessEqual<A, B>>(Variant::OP_LESS_EQUAL, p_a, p_b);
		register_op<OperatorEvaluatorGreater<A, B>>(Variant::OP_GREATER, p_a, p_b);
		register_op<OperatorEvaluatorGreaterEqual<A, B>>(Variant::OP_GREATER_EQUAL, p_a, p_b);
	}
}

void Variant::_register_variant_operators() {
	memset(operator_return_type_table, 0, sizeof(operator_return_type_table));
	memset(operator_evaluator_table, 0, sizeof(operator_evaluator_table));
	memset(validated_operator_evaluator_table, 0, sizeof(validated_operator_evaluator_table));
	memset(ptr_operator_evaluator_table, 0, sizeof(ptr_operator_evaluator_table));

	// Equality of every type with itself.
	register_op<OperatorEvaluatorAlwaysTrue>(Variant::OP_EQUAL, Variant::NIL, Variant::NIL);
	register_op<OperatorEvaluatorAlwaysFalse>(Variant::OP_NOT_EQUAL, Variant::NIL, Variant::NIL);
	_register_equality<bool>(Variant::BOOL);
	_register_equality<int64_t>(Variant::INT);
	_register_equality<double>(Variant::FLOAT);
	_register_equality<String>(Variant::STRING);
	_register_equality<Vector2>(Variant::VECTOR2);
	_register_equality<Vector2i>(Variant::VECTOR2I);
	_register_equality<Rect2>(Variant::RECT2);
	_register_equality<Rect2i>(Variant::RECT2I);
	_register_equality<Vector3>(Variant::VECTOR3);
	_register_equality<Vector3i>(Variant::VECTOR3I);
	_register_equality<Transform2D>(Variant::TRANSFORM2D);
	_register_equality<Vector4>(Variant::VECTOR4);
	_register_equality<Vector4i>(Variant::VECTOR4I);
	_register_equality<Plane>(Variant::PLANE);
	_register_equality<Quaternion>(Variant::QUATERNION);
	_register_equality<::AABB>(Variant::AABB);
	_register_equality<Basis>(Variant::BASIS);
	_register_equality<Transform3D>(Variant::TRANSFORM3D);
	_register_equality<Projection>(Variant::PROJECTION);
	_register_equality<Color>(Variant::COLOR);
	_register_equality<StringName>(Variant::STRING_NAME);
	_register_equality<NodePath>(Variant::NODE_PATH);
	_register_equality<::RID>(Variant::RID);
	_register_equality<Callable>(Variant::CALLABLE);
	_register_equality<Signal>(Variant::SIGNAL);
	_register_equality<Dictionary>(Variant::DICTIONARY);
	_register_equality<Array>(Variant::ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedByteArray, true>>(Variant::OP_EQUAL, Variant::PACKED_BYTE_ARRAY, Variant::PACKED_BYTE_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedByteArray, false>>(Variant::OP_NOT_EQUAL, Variant::PACKED_BYTE_ARRAY, Variant::PACKED_BYTE_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedInt32Array, true>>(Variant::OP_EQUAL, Variant::PACKED_INT32_ARRAY, Variant::PACKED_INT32_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedInt32Array, false>>(Variant::OP_NOT_EQUAL, Variant::PACKED_INT32_ARRAY, Variant::PACKED_INT32_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedInt64Array, true>>(Variant::OP_EQUAL, Variant::PACKED_INT64_ARRAY, Variant::PACKED_INT64_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedInt64Array, false>>(Variant::OP_NOT_EQUAL, Variant::PACKED_INT64_ARRAY, Variant::PACKED_INT64_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedFloat32Array, true>>(Variant::OP_EQUAL, Variant::PACKED_FLOAT32_ARRAY, Variant::PACKED_FLOAT32_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedFloat32Array, false>>(Variant::OP_NOT_EQUAL, Variant::PACKED_FLOAT32_ARRAY, Variant::PACKED_FLOAT32_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedFloat64Array, true>>(Variant::OP_EQUAL, Variant::PACKED_FLOAT64_ARRAY, Variant::PACKED_FLOAT64_ARRAY);
	register_op<OperatorEvaluatorPackedBytesEqual<PackedFloat64Array, false>>(Variant::OP_NOT_EQUAL, Variant::PACKED_FLOAT64_ARRAY, Variant::PACKED_FLOAT64_ARRAY);
	_register_equality<PackedStringArray>(Variant::PACKED_STRING_ARRAY);
	_register_equality<PackedVector2Array>(Variant::PACKED_VECTOR2_ARRAY);
	_register_equality<PackedVector3Array>(Variant::PACKED_VECTOR3_ARRAY);
	_register_equality<PackedColorArray>(Variant::PACKED_COLOR_ARRAY);
	_register_equality<PackedVector4Array>(Variant::PACKED_VECTOR4_ARRAY);

	// Objects compare by their validated object; nil equals a null or freed object.
	register_op<OperatorEvaluatorEqualObject>(Variant::OP_EQUAL, Variant::OBJECT, Variant::OBJECT);
	register_op<OperatorEvaluatorNotEqualObject>(Variant::OP_NOT_EQUAL, Variant::OBJECT, Variant::OBJECT);
	register_op<OperatorEvaluatorEqualObjectNil>(Variant::OP_EQUAL, Variant::OBJECT, Variant::NIL);
	register_op<OperatorEvaluatorNotEqualObjectNil>(Variant::OP_NOT_EQUAL, Variant::OBJECT, Variant::NIL);
	register_op<OperatorEvaluatorEqualNilObject>(Variant::OP_EQUAL, Variant::NIL, Variant::OBJECT);
	register_op<OperatorEvaluatorNotEqualNilObject>(Variant::OP_NOT_EQUAL, Variant::NIL, Variant::OBJECT);

	// Nil against any other type: never equal.
	for (int i = Variant::BOOL; i < Variant::VARIANT_MAX; i++) {
		if (i == Variant::OBJECT) {
			continue;
		}
		register_op<OperatorEvaluatorAlwaysFalse>(Variant::OP_EQUAL, Variant::NIL, Variant::Type(i));
		register_op<OperatorEvaluatorAlwaysFalse>(Variant::OP_EQUAL, Variant::Type(i), Variant::NIL);
		register_op<OperatorEvaluatorAlwaysTrue>(Variant::OP_NOT_EQUAL, Variant::NIL, Variant::Type(i));
		register_op<OperatorEvaluatorAlwaysTrue>(Variant::OP_NOT_EQUAL, Variant::Type(i), Variant::NIL);
	}

	// Mixed numbers and mixed strings.
	_register_mixed_comparison<int64_t, double>(Variant::INT, Variant::FLOAT, true);
	_register_mixed_comparison<double, int64_t>(Variant::FLOAT, Variant::INT, true);
	_register_mixed_comparison<String, StringName>(Variant::STRING, Variant::STRING_NAME, false);
	_register_mixed_comparison<StringName, String>(Variant::STRING_NAME, Variant::STRING, false);

	// Order.
	register_op<OperatorEvaluatorLess<bool, bool>>(Variant::OP_LESS, Variant::BOOL, Variant::BOOL);
	register_op<OperatorEvaluatorGreater<bool, bool>>(Variant::OP_GREATER, Variant::BOOL, Variant::BOOL);
	_register_order<int64_t>(Variant::INT);
	_register_order<double>(Variant::FLOAT);
	_register_order<String>(Variant::STRING);
	_register_order<StringName>(Variant::STRING_NAME);
	_register_order<Vector2>(Variant::VECTOR2);
	_register_order<Vector2i>(Variant::VECTOR2I);
	_register_order<Vector3>(Variant::VECTOR3);
	_register_order<Vector3i>(Variant::VECTOR3I);
	_register_order<Vector4>(Variant::VECTOR4);
	_register_order<Vector4i>(Variant::VECTOR4I);
	_register_order<::RID>(Variant::RID);
	_register_order<Array>(Variant::ARRAY);

	variant_op_register_arithmetic();
	variant_op_register_bit_and_logic();
	variant_op_register_string_and_container();
	variant_op_register_membership();
}

void Variant::_unregister_variant_operators() {
}

void Variant::evaluate(const Operator &p_op, const Variant &p_a, const Variant &p_b, Variant &r_ret, bool &r_valid) {
	ERR_FAIL_INDEX(p_op, Variant::OP_MAX);
	Variant::Type type_a = p_a.get_type();
	Variant::Type type_b = p_b.get_type();
	ERR_FAIL_INDEX(type_a, Variant::VARIANT_MAX);
	ERR_FAIL_INDEX(type_b, Variant::VARIANT_MAX);

	VariantEvaluatorFunction ev = operator_evaluator_table[p_op][type_a][type_b];
	if (unlikely(!ev)) {
		r_valid = false;
		r_ret = Variant();
		return;
	}

	ev(p_a, p_b, &r_ret, r_valid);
}

Variant::Type Variant::get_operator_return_type(Operator p_operator, Type p_type_a, Type p_type_b) {
	ERR_FAIL_INDEX_V(p_operator, Variant::OP_MAX, Variant::NIL);
	ERR_FAIL_INDEX_V(p_type_a, Variant::VARIANT_MAX, Variant::NIL);
	ERR_FAIL_INDEX_V(p_type_b, Variant::VARIANT_MAX, Variant::NIL);

	return operator_return_type_table[p_operator][p_type_a][p_type_b];
}

Variant::ValidatedOperatorEvaluator Variant::get_validated_operator_evaluator(Operator p_operator, Type p_type_a, Type p_type_b) {
	ERR_FAIL_INDEX_V(p_operator, Variant::OP_MAX, nullptr);
	ERR_FAIL_INDEX_V(p_type_a, Variant::VARIANT_MAX, nullptr);
	ERR_FAIL_INDEX_V(p_type_b, Variant::VARIANT_MAX, nullptr);
	return validated_operator_evaluator_table[p_operator][p_type_a][p_type_b];
}

Variant::PTROperatorEvaluator Variant::get_ptr_operator_evaluator(Operator p_operator, Type p_type_a, Type p_type_b) {
	ERR_FAIL_INDEX_V(p_operator, Variant::OP_MAX, nullptr);
	ERR_FAIL_INDEX_V(p_type_a, Variant::VARIANT_MAX, nullptr);
	ERR_FAIL_INDEX_V(p_type_b, Variant::VARIANT_MAX, nullptr);
	return ptr_operator_evaluator_table[p_operator][p_type_a][p_type_b];
}

static const char *_op_names[Variant::OP_MAX] = {
	"==",
	"!=",
	"<",
	"<=",
	">",
	">=",
	"+",
	"-",
	"*",
	"/",
	"unary-",
	"unary+",
	"%",
	"**",
	"<<",
	">>",
	"&",
	"|",
	"^",
	"~",
	"and",
	"or",
	"xor",
	"not",
	"in"
};

String Variant::get_operator_name(Operator p_op) {
	ERR_FAIL_INDEX_V(p_op, OP_MAX, "");
	return _op_names[p_op];
}

// The arguments reach the formatter through the same holder as `vformat`'s:
// the elements of an Array, or the one value (nil included) otherwise.
String _op_string_format(const String &p_format, const Variant &p_values, bool *r_error) {
	LocalVector<FormatArg> args;
	if (p_values.get_type() == Variant::ARRAY) {
		const Array &arr = *VariantInternal::get_array(&p_values);
		args.resize(uint32_t(arr.size()));
		for (int i = 0; i < arr.size(); i++) {
			args[uint32_t(i)] = FormatArg(arr[i]);
		}
	} else {
		args.push_back(FormatArg(p_values));
	}
	bool error = false;
	String text = p_format.sprintf(Span<FormatArg>(args.ptr(), args.size()), &error);
	if (r_error) {
		*r_error = error;
	}
	return text;
}

Array _op_add_arrays(const Array &p_left, const Array &p_right) {
	Array sum;
	if (p_left.is_typed() && p_left.is_same_typed(p_right)) {
		sum.set_typed(p_left.get_typed_builtin(), p_left.get_typed_class_name(), p_left.get_typed_script());
	}
	int left_size = p_left.size();
	sum.resize(left_size + p_right.size());
	for (int i = 0; i < left_size; i++) {
		sum.set(i, p_left[i]);
	}
	for (int i = 0; i < p_right.size(); i++) {
		sum.set(left_size + i, p_right[i]);
	}
	return sum;
}

bool _op_object_has_property(Object *p_object, const StringName &p_name) {
	bool valid = false;
	p_object->get(p_name, &valid);
	return valid;
}
