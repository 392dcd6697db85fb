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

#define VT(m_type) Variant::m_type

static void _register_arithmetic_operators() {
	// Addition.
	register_op<OperatorEvaluatorAdd<int64_t, int64_t, int64_t>>(Variant::OP_ADD, VT(INT), VT(INT));
	register_op<OperatorEvaluatorAdd<double, int64_t, double>>(Variant::OP_ADD, VT(INT), VT(FLOAT));
	register_op<OperatorEvaluatorAdd<double, double, int64_t>>(Variant::OP_ADD, VT(FLOAT), VT(INT));
	register_op<OperatorEvaluatorAdd<double, double, double>>(Variant::OP_ADD, VT(FLOAT), VT(FLOAT));
	register_op<OperatorEvaluatorAdd<Vector2, Vector2, Vector2>>(Variant::OP_ADD, VT(VECTOR2), VT(VECTOR2));
	register_op<OperatorEvaluatorAdd<Vector2i, Vector2i, Vector2i>>(Variant::OP_ADD, VT(VECTOR2I), VT(VECTOR2I));
	register_op<OperatorEvaluatorAdd<Vector3, Vector3, Vector3>>(Variant::OP_ADD, VT(VECTOR3), VT(VECTOR3));
	register_op<OperatorEvaluatorAdd<Vector3i, Vector3i, Vector3i>>(Variant::OP_ADD, VT(VECTOR3I), VT(VECTOR3I));
	register_op<OperatorEvaluatorAdd<Vector4, Vector4, Vector4>>(Variant::OP_ADD, VT(VECTOR4), VT(VECTOR4));
	register_op<OperatorEvaluatorAdd<Vector4i, Vector4i, Vector4i>>(Variant::OP_ADD, VT(VECTOR4I), VT(VECTOR4I));
	register_op<OperatorEvaluatorAdd<Quaternion, Quaternion, Quaternion>>(Variant::OP_ADD, VT(QUATERNION), VT(QUATERNION));
	register_op<OperatorEvaluatorAdd<Color, Color, Color>>(Variant::OP_ADD, VT(COLOR), VT(COLOR));

	// Subtraction.
	register_op<OperatorEvaluatorSub<int64_t, int64_t, int64_t>>(Variant::OP_SUBTRACT, VT(INT), VT(INT));
	register_op<OperatorEvaluatorSub<double, int64_t, double>>(Variant::OP_SUBTRACT, VT(INT), VT(FLOAT));
	register_op<OperatorEvaluatorSub<double, double, int64_t>>(Variant::OP_SUBTRACT, VT(FLOAT), VT(INT));
	register_op<OperatorEvaluatorSub<double, double, double>>(Variant::OP_SUBTRACT, VT(FLOAT), VT(FLOAT));
	register_op<OperatorEvaluatorSub<Vector2, Vector2, Vector2>>(Variant::OP_SUBTRACT, VT(VECTOR2), VT(VECTOR2));
	register_op<OperatorEvaluatorSub<Vector2i, Vector2i, Vector2i>>(Variant::OP_SUBTRACT, VT(VECTOR2I), VT(VECTOR2I));
	register_op<OperatorEvaluatorSub<Vector3, Vector3, Vector3>>(Variant::OP_SUBTRACT, VT(VECTOR3), VT(VECTOR3));
	register_op<OperatorEvaluatorSub<Vector3i, Vector3i, Vector3i>>(Variant::OP_SUBTRACT, VT(VECTOR3I), VT(VECTOR3I));
	register_op<OperatorEvaluatorSub<Vector4, Vector4, Vector4>>(Variant::OP_SUBTRACT, VT(VECTOR4), VT(VECTOR4));
	register_op<OperatorEvaluatorSub<Vector4i, Vector4i, Vector4i>>(Variant::OP_SUBTRACT, VT(VECTOR4I), VT(VECTOR4I));
	register_op<OperatorEvaluatorSub<Quaternion, Quaternion, Quaternion>>(Variant::OP_SUBTRACT, VT(QUATERNION), VT(QUATERNION));
	register_op<OperatorEvaluatorSub<Color, Color, Color>>(Variant::OP_SUBTRACT, VT(COLOR), VT(COLOR));

	// Multiplication.
	register_op<OperatorEvaluatorMul<int64_t, int64_t, int64_t>>(Variant::OP_MULTIPLY, VT(INT), VT(INT));
	register_op<OperatorEvaluatorMul<double, int64_t, double>>(Variant::OP_MULTIPLY, VT(INT), VT(FLOAT));
	register_op<OperatorEvaluatorMul<double, double, int64_t>>(Variant::OP_MULTIPLY, VT(FLOAT), VT(INT));
	register_op<OperatorEvaluatorMul<double, double, double>>(Variant::OP_MULTIPLY, VT(FLOAT), VT(FLOAT));

#define REGISTER_VECTOR_MUL(m_vec, m_tag, m_fvec, m_ftag)                                                                \
	register_op<OperatorEvaluatorMul<m_vec, int64_t, m_vec>>(Variant::OP_MULTIPLY, VT(INT), VT(m_tag));                 \
	register_op<OperatorEvaluatorMul<m_fvec, double, m_vec>>(Variant::OP_MULTIPLY, VT(FLOAT), VT(m_tag));               \
	register_op<OperatorEvaluatorMul<m_vec, m_vec, m_vec>>(Variant::OP_MULTIPLY, VT(m_tag), VT(m_tag));                 \
	register_op<OperatorEvaluatorMul<m_vec, m_vec, int64_t>>(Variant::OP_MULTIPLY, VT(m_tag), VT(INT));                 \
	register_op<OperatorEvaluatorMul<m_fvec, m_vec, double>>(Variant::OP_MULTIPLY, VT(m_tag), VT(FLOAT));
	REGISTER_VECTOR_MUL(Vector2, VECTOR2, Vector2, VECTOR2)
	REGISTER_VECTOR_MUL(Vector2i, VECTOR2I, Vector2, VECTOR2)
	REGISTER_VECTOR_MUL(Vector3, VECTOR3, Vector3, VECTOR3)
	REGISTER_VECTOR_MUL(Vector3i, VECTOR3I, Vector3, VECTOR3)
	REGISTER_VECTOR_MUL(Vector4, VECTOR4, Vector4, VECTOR4)
	REGISTER_VECTOR_MUL(Vector4i, VECTOR4I, Vector4, VECTOR4)
#undef REGISTER_VECTOR_MUL

#define REGISTER_SCALED_MUL(m_type, m_tag, m_scalar_first)                                                              \
	register_op<OperatorEvaluatorMul<m_type, m_type, m_type>>(Variant::OP_MULTIPLY, VT(m_tag), VT(m_tag));              \
	register_op<OperatorEvaluatorMul<m_type, m_type, int64_t>>(Variant::OP_MULTIPLY, VT(m_tag), VT(INT));               \
	register_op<OperatorEvaluatorMul<m_type, m_type, double>>(Variant::OP_MULTIPLY, VT(m_tag), VT(FLOAT));              \
	if (m_scalar_first) {                                                                                               \
		register_op<OperatorEvaluatorMul<m_type, int64_t, m_type>>(Variant::OP_MULTIPLY, VT(INT), VT(m_tag));           \
		register_op<OperatorEvaluatorMul<m_type, double, m_type>>(Variant::OP_MULTIPLY, VT(FLOAT), VT(m_tag));          \
	}
	REGISTER_SCALED_MUL(Quaternion, QUATERNION, true)
	REGISTER_SCALED_MUL(Color, COLOR, true)
	REGISTER_SCALED_MUL(Transform2D, TRANSFORM2D, false)
	REGISTER_SCALED_MUL(Transform3D, TRANSFORM3D, false)
	REGISTER_SCALED_MUL(Basis, BASIS, false)
#undef REGISTER_SCALED_MUL
	register_op<OperatorEvaluatorMul<Projection, Projection, Projection>>(Variant::OP_MULTIPLY, VT(PROJECTION), VT(PROJECTION));

#define REGISTER_XFORM(m_xf, m_xftag, m_val, m_valtag)                                                                   \
	register_op<OperatorEvaluatorXForm<m_val, m_xf, m_val>>(Variant::OP_MULTIPLY, VT(m_xftag), VT(m_valtag));           \
	register_op<OperatorEvaluatorXFormInv<m_val, m_val, m_xf>>(Variant::OP_MULTIPLY, VT(m_valtag), VT(m_xftag));
	REGISTER_XFORM(Transform2D, TRANSFORM2D, Vector2, VECTOR2)
	REGISTER_XFORM(Transform2D, TRANSFORM2D, Rect2, RECT2)
	REGISTER_XFORM(Transform2D, TRANSFORM2D, PackedVector2Array, PACKED_VECTOR2_ARRAY)
	REGISTER_XFORM(Transform3D, TRANSFORM3D, Vector3, VECTOR3)
	REGISTER_XFORM(Transform3D, TRANSFORM3D, ::AABB, AABB)
	REGISTER_XFORM(Transform3D, TRANSFORM3D, Plane, PLANE)
	REGISTER_XFORM(Transform3D, TRANSFORM3D, PackedVector3Array, PACKED_VECTOR3_ARRAY)
	REGISTER_XFORM(Basis, BASIS, Vector3, VECTOR3)
	REGISTER_XFORM(Quaternion, QUATERNION, Vector3, VECTOR3)
	REGISTER_XFORM(Projection, PROJECTION, Vector4, VECTOR4)
#undef REGISTER_XFORM

	// Division.
	register_op<OperatorEvaluatorDivNZ<int64_t, int64_t, int64_t>>(Variant::OP_DIVIDE, VT(INT), VT(INT));
	register_op<OperatorEvaluatorDiv<double, int64_t, double>>(Variant::OP_DIVIDE, VT(INT), VT(FLOAT));
	register_op<OperatorEvaluatorDiv<double, double, int64_t>>(Variant::OP_DIVIDE, VT(FLOAT), VT(INT));
	register_op<OperatorEvaluatorDiv<double, double, double>>(Variant::OP_DIVIDE, VT(FLOAT), VT(FLOAT));

#define REGISTER_FVEC_DIV(m_vec, m_tag)                                                                                 \
	register_op<OperatorEvaluatorDiv<m_vec, m_vec, m_vec>>(Variant::OP_DIVIDE, VT(m_tag), VT(m_tag));                   \
	register_op<OperatorEvaluatorDiv<m_vec, m_vec, double>>(Variant::OP_DIVIDE, VT(m_tag), VT(FLOAT));                  \
	register_op<OperatorEvaluatorDiv<m_vec, m_vec, int64_t>>(Variant::OP_DIVIDE, VT(m_tag), VT(INT));
	REGISTER_FVEC_DIV(Vector2, VECTOR2)
	REGISTER_FVEC_DIV(Vector3, VECTOR3)
	REGISTER_FVEC_DIV(Vector4, VECTOR4)
	REGISTER_FVEC_DIV(Color, COLOR)
#undef REGISTER_FVEC_DIV

#define REGISTER_IVEC_DIV_MOD(m_vec, m_tag, m_fvec)                                                                      \
	register_op<OperatorEvaluatorDivNZ<m_vec, m_vec, m_vec>>(Variant::OP_DIVIDE, VT(m_tag), VT(m_tag));                 \
	register_op<OperatorEvaluatorDivNZ<m_vec, m_vec, int64_t>>(Variant::OP_DIVIDE, VT(m_tag), VT(INT));                 \
	register_op<OperatorEvaluatorDivNZ<m_fvec, m_vec, double>>(Variant::OP_DIVIDE, VT(m_tag), VT(FLOAT));               \
	register_op<OperatorEvaluatorModNZ<m_vec, m_vec, m_vec>>(Variant::OP_MODULE, VT(m_tag), VT(m_tag));                 \
	register_op<OperatorEvaluatorModNZ<m_vec, m_vec, int64_t>>(Variant::OP_MODULE, VT(m_tag), VT(INT));
	REGISTER_IVEC_DIV_MOD(Vector2i, VECTOR2I, Vector2)
	REGISTER_IVEC_DIV_MOD(Vector3i, VECTOR3I, Vector3)
	REGISTER_IVEC_DIV_MOD(Vector4i, VECTOR4I, Vector4)
#undef REGISTER_IVEC_DIV_MOD

#define REGISTER_SCALAR_DIV(m_type, m_tag)                                                                              \
	register_op<OperatorEvaluatorDiv<m_type, m_type, int64_t>>(Variant::OP_DIVIDE, VT(m_tag), VT(INT));                 \
	register_op<OperatorEvaluatorDiv<m_type, m_type, double>>(Variant::OP_DIVIDE, VT(m_tag), VT(FLOAT));
	REGISTER_SCALAR_DIV(Transform2D, TRANSFORM2D)
	REGISTER_SCALAR_DIV(Transform3D, TRANSFORM3D)
	REGISTER_SCALAR_DIV(Basis, BASIS)
	REGISTER_SCALAR_DIV(Quaternion, QUATERNION)
#undef REGISTER_SCALAR_DIV

	// Modulo and power.
	register_op<OperatorEvaluatorModNZ<int64_t, int64_t, int64_t>>(Variant::OP_MODULE, VT(INT), VT(INT));
	register_op<OperatorEvaluatorPow<int64_t, int64_t, int64_t>>(Variant::OP_POWER, VT(INT), VT(INT));
	register_op<OperatorEvaluatorPow<double, int64_t, double>>(Variant::OP_POWER, VT(INT), VT(FLOAT));
	register_op<OperatorEvaluatorPow<double, double, int64_t>>(Variant::OP_POWER, VT(FLOAT), VT(INT));
	register_op<OperatorEvaluatorPow<double, double, double>>(Variant::OP_POWER, VT(FLOAT), VT(FLOAT));

	// Unary minus and plus.
#define REGISTER_SIGN(m_type, m_tag)                                                                                    \
	register_op<OperatorEvaluatorNeg<m_type, m_type>>(Variant::OP_NEGATE, VT(m_tag), VT(NIL));                         \
	register_op<OperatorEvaluatorPos<m_type, m_type>>(Variant::OP_POSITIVE, VT(m_tag), VT(NIL));
	REGISTER_SIGN(int64_t, INT)
	REGISTER_SIGN(double, FLOAT)
	REGISTER_SIGN(Vector2, VECTOR2)
	REGISTER_SIGN(Vector2i, VECTOR2I)
	REGISTER_SIGN(Vector3, VECTOR3)
	REGISTER_SIGN(Vector3i, VECTOR3I)
	REGISTER_SIGN(Vector4, VECTOR4)
	REGISTER_SIGN(Vector4i, VECTOR4I)
	REGISTER_SIGN(Quaternion, QUATERNION)
	REGISTER_SIGN(Plane, PLANE)
	REGISTER_SIGN(Color, COLOR)
#undef REGISTER_SIGN
}

template <typename A>
static void _register_logic_row(Variant::Type p_left) {
	auto reg = [&](auto *p_kind) {
		using B = std::remove_pointer_t<decltype(p_kind)>;
		if (A::TYPE == Variant::NIL && B::TYPE == Variant::NIL) {
			return;
		}
		register_op<OperatorEvaluatorLogic<A, B, _operate_and>>(Variant::OP_AND, p_left, B::TYPE);
		register_op<OperatorEvaluatorLogic<A, B, _operate_or>>(Variant::OP_OR, p_left, B::TYPE);
		register_op<OperatorEvaluatorLogic<A, B, _operate_xor>>(Variant::OP_XOR, p_left, B::TYPE);
	};
	reg((OpLogicNil *)nullptr);
	reg((OpLogicBool *)nullptr);
	reg((OpLogicInt *)nullptr);
	reg((OpLogicFloat *)nullptr);
	reg((OpLogicObject *)nullptr);
}

static void _register_bit_and_logic_operators() {
	register_op<OperatorEvaluatorShiftLeft<int64_t, int64_t, int64_t>>(Variant::OP_SHIFT_LEFT, VT(INT), VT(INT));
	register_op<OperatorEvaluatorShiftRight<int64_t, int64_t, int64_t>>(Variant::OP_SHIFT_RIGHT, VT(INT), VT(INT));
	register_op<OperatorEvaluatorBitAnd<int64_t, int64_t, int64_t>>(Variant::OP_BIT_AND, VT(INT), VT(INT));
	register_op<OperatorEvaluatorBitOr<int64_t, int64_t, int64_t>>(Variant::OP_BIT_OR, VT(INT), VT(INT));
	register_op<OperatorEvaluatorBitXor<int64_t, int64_t, int64_t>>(Variant::OP_BIT_XOR, VT(INT), VT(INT));
	register_op<OperatorEvaluatorBitNeg<int64_t, int64_t>>(Variant::OP_BIT_NEGATE, VT(INT), VT(NIL));

	_register_logic_row<OpLogicNil>(VT(NIL));
	_register_logic_row<OpLogicBool>(VT(BOOL));
	_register_logic_row<OpLogicInt>(VT(INT));
	_register_logic_row<OpLogicFloat>(VT(FLOAT));
	_register_logic_row<OpLogicObject>(VT(OBJECT));
	register_op<OperatorEvaluatorAlwaysFalse>(Variant::OP_OR, VT(NIL), VT(NIL));

	// `not`.
	register_op<OperatorEvaluatorAlwaysTrue>(Variant::OP_NOT, VT(NIL), VT(NIL));
	register_op<OperatorEvaluatorNotBool>(Variant::OP_NOT, VT(BOOL), VT(NIL));
	register_op<OperatorEvaluatorNotInt>(Variant::OP_NOT, VT(INT), VT(NIL));
	register_op<OperatorEvaluatorNotFloat>(Variant::OP_NOT, VT(FLOAT), VT(NIL));
	register_op<OperatorEvaluatorNotObject>(Variant::OP_NOT, VT(OBJECT), VT(NIL));
#define REGISTER_NOT(m_type, m_tag) register_op<OperatorEvaluatorNot<m_type>>(Variant::OP_NOT, VT(m_tag), VT(NIL));
	REGISTER_NOT(String, STRING)
	REGISTER_NOT(Vector2, VECTOR2)
	REGISTER_NOT(Vector2i, VECTOR2I)
	REGISTER_NOT(Rect2, RECT2)
	REGISTER_NOT(Rect2i, RECT2I)
	REGISTER_NOT(Vector3, VECTOR3)
	REGISTER_NOT(Vector3i, VECTOR3I)
	REGISTER_NOT(Transform2D, TRANSFORM2D)
	REGISTER_NOT(Vector4, VECTOR4)
	REGISTER_NOT(Vector4i, VECTOR4I)
	REGISTER_NOT(Plane, PLANE)
	REGISTER_NOT(Quaternion, QUATERNION)
	REGISTER_NOT(::AABB, AABB)
	REGISTER_NOT(Basis, BASIS)
	REGISTER_NOT(Transform3D, TRANSFORM3D)
	REGISTER_NOT(Projection, PROJECTION)
	REGISTER_NOT(Color, COLOR)
	REGISTER_NOT(StringName, STRING_NAME)
	REGISTER_NOT(NodePath, NODE_PATH)
	REGISTER_NOT(::RID, RID)
	REGISTER_NOT(Callable, CALLABLE)
	REGISTER_NOT(Signal, SIGNAL)
	REGISTER_NOT(Dictionary, DICTIONARY)
	REGISTER_NOT(Array, ARRAY)
	REGISTER_NOT(PackedByteArray, PACKED_BYTE_ARRAY)
	REGISTER_NOT(PackedInt32Array, PACKED_INT32_ARRAY)
	REGISTER_NOT(PackedInt64Array, PACKED_INT64_ARRAY)
	REGISTER_NOT(PackedFloat32Array, PACKED_FLOAT32_ARRAY)
	REGISTER_NOT(PackedFloat64Array, PACKED_FLOAT64_ARRAY)
	REGISTER_NOT(PackedStringArray, PACKED_STRING_ARRAY)
	REGISTER_NOT(PackedVector2Array, PACKED_VECTOR2_ARRAY)
	REGISTER_NOT(PackedVector3Array, PACKED_VECTOR3_ARRAY)
	REGISTER_NOT(PackedColorArray, PACKED_COLOR_ARRAY)
	REGISTER_NOT(PackedVector4Array, PACKED_VECTOR4_ARRAY)
#undef REGISTER_NOT
}

// Every type but Nil and Object, with its native type, for the per-type rows.
#define FOR_EACH_VALUE_TYPE(m_macro, m_arg)              \
	m_macro(m_arg, bool, BOOL)                           \
	m_macro(m_arg, int64_t, INT)                         \
	m_macro(m_arg, double, FLOAT)                        \
	m_macro(m_arg, String, STRING)                       \
	m_macro(m_arg, Vector2, VECTOR2)                     \
	m_macro(m_arg, Vector2i, VECTOR2I)                   \
	m_macro(m_arg, Rect2, RECT2)                         \
	m_macro(m_arg, Rect2i, RECT2I)                       \
	m_macro(m_arg, Vector3, VECTOR3)                     \
	m_macro(m_arg, Vector3i, VECTOR3I)                   \
	m_macro(m_arg, Transform2D, TRANSFORM2D)             \
	m_macro(m_arg, Vector4, VECTOR4)                     \
	m_macro(m_arg, Vector4i, VECTOR4I)                   \
	m_macro(m_arg, Plane, PLANE)                         \
	m_macro(m_arg, Quaternion, QUATERNION)               \
	m_macro(m_arg, ::AABB, AABB)                         \
	m_macro(m_arg, Basis, BASIS)                         \
	m_macro(m_arg, Transform3D, TRANSFORM3D)             \
	m_macro(m_arg, Projection, PROJECTION)               \
	m_macro(m_arg, Color, COLOR)                         \
	m_macro(m_arg, StringName, STRING_NAME)              \
	m_macro(m_arg, NodePath, NODE_PATH)                  \
	m_macro(m_arg, ::RID, RID)                           \
	m_macro(m_arg, Callable, CALLABLE)                   \
	m_macro(m_arg, Signal, SIGNAL)                       \
	m_macro(m_arg, Dictionary, DICTIONARY)               \
	m_macro(m_arg, Array, ARRAY)                         \
	m_macro(m_arg, PackedByteArray, PACKED_BYTE_ARRAY)   \
	m_macro(m_arg, PackedInt32Array, PACKED_INT32_ARRAY) \
	m_macro(m_arg, PackedInt64Array, PACKED_INT64_ARRAY) \
	m_macro(m_arg, PackedFloat32Array, PACKED_FLOAT32_ARRAY) \
	m_macro(m_arg, PackedFloat64Array, PACKED_FLOAT64_ARRAY) \
	m_macro(m_arg, PackedStringArray, PACKED_STRING_ARRAY) \
	m_macro(m_arg, PackedVector2Array, PACKED_VECTOR2_ARRAY) \
	m_macro(m_arg, PackedVector3Array, PACKED_VECTOR3_ARRAY) \
	m_macro(m_arg, PackedColorArray, PACKED_COLOR_ARRAY) \
	m_macro(m_arg, PackedVector4Array, PACKED_VECTOR4_ARRAY)

static void _register_string_and_container_operators() {
	register_op<OperatorEvaluatorStringConcat<String, String>>(Variant::OP_ADD, VT(STRING), VT(STRING));
	register_op<OperatorEvaluatorStringConcat<String, StringName>>(Variant::OP_ADD, VT(STRING), VT(STRING_NAME));
	register_op<OperatorEvaluatorStringConcat<StringName, String>>(Variant::OP_ADD, VT(STRING_NAME), VT(STRING));
	register_op<OperatorEvaluatorStringConcat<StringName, StringName>>(Variant::OP_ADD, VT(STRING_NAME), VT(STRING_NAME));

	// Formatting: a String or StringName format with any right operand.
#define REGISTER_FORMAT(m_left, m_type, m_tag) \
	register_op<OperatorEvaluatorStringFormat<m_left##_FORMAT_TYPE, m_type>>(Variant::OP_MODULE, VT(m_left), VT(m_tag));
	using STRING_FORMAT_TYPE = String;
	using STRING_NAME_FORMAT_TYPE = StringName;
	register_op<OperatorEvaluatorStringFormat<String, void>>(Variant::OP_MODULE, VT(STRING), VT(NIL));
	register_op<OperatorEvaluatorStringFormat<String, Object *>>(Variant::OP_MODULE, VT(STRING), VT(OBJECT));
	register_op<OperatorEvaluatorStringFormat<StringName, void>>(Variant::OP_MODULE, VT(STRING_NAME), VT(NIL));
	register_op<OperatorEvaluatorStringFormat<StringName, Object *>>(Variant::OP_MODULE, VT(STRING_NAME), VT(OBJECT));
	FOR_EACH_VALUE_TYPE(REGISTER_FORMAT, STRING)
	FOR_EACH_VALUE_TYPE(REGISTER_FORMAT, STRING_NAME)
#undef REGISTER_FORMAT

	register_op<OperatorEvaluatorAddArray>(Variant::OP_ADD, VT(ARRAY), VT(ARRAY));
#define REGISTER_APPEND(m_type, m_tag) register_op<OperatorEvaluatorAppendArray<m_type>>(Variant::OP_ADD, VT(m_tag), VT(m_tag));
	REGISTER_APPEND(PackedByteArray, PACKED_BYTE_ARRAY)
	REGISTER_APPEND(PackedInt32Array, PACKED_INT32_ARRAY)
	REGISTER_APPEND(PackedInt64Array, PACKED_INT64_ARRAY)
	REGISTER_APPEND(PackedFloat32Array, PACKED_FLOAT32_ARRAY)
	REGISTER_APPEND(PackedFloat64Array, PACKED_FLOAT64_ARRAY)
	REGISTER_APPEND(PackedStringArray, PACKED_STRING_ARRAY)
	REGISTER_APPEND(PackedVector2Array, PACKED_VECTOR2_ARRAY)
	REGISTER_APPEND(PackedVector3Array, PACKED_VECTOR3_ARRAY)
	REGISTER_APPEND(PackedColorArray, PACKED_COLOR_ARRAY)
	REGISTER_APPEND(PackedVector4Array, PACKED_VECTOR4_ARRAY)
#undef REGISTER_APPEND
}

static void _register_membership_operators() {
	register_op<OperatorEvaluatorInStringFind<String, String>>(Variant::OP_IN, VT(STRING), VT(STRING));
	register_op<OperatorEvaluatorInStringFind<StringName, String>>(Variant::OP_IN, VT(STRING_NAME), VT(STRING));
	register_op<OperatorEvaluatorInStringFind<String, StringName>>(Variant::OP_IN, VT(STRING), VT(STRING_NAME));
	register_op<OperatorEvaluatorInStringFind<StringName, StringName>>(Variant::OP_IN, VT(STRING_NAME), VT(STRING_NAME));

	register_op<OperatorEvaluatorInDictionaryHasNil>(Variant::OP_IN, VT(NIL), VT(DICTIONARY));
	register_op<OperatorEvaluatorInDictionaryHasObject>(Variant::OP_IN, VT(OBJECT), VT(DICTIONARY));
	register_op<OperatorEvaluatorInArrayFindNil>(Variant::OP_IN, VT(NIL), VT(ARRAY));
	register_op<OperatorEvaluatorInArrayFindObject>(Variant::OP_IN, VT(OBJECT), VT(ARRAY));
#define REGISTER_IN_CONTAINERS(m_unused, m_type, m_tag)                                                      \
	register_op<OperatorEvaluatorInDictionaryHas<m_type>>(Variant::OP_IN, VT(m_tag), VT(DICTIONARY));       \
	register_op<OperatorEvaluatorInArrayFind<m_type, Array>>(Variant::OP_IN, VT(m_tag), VT(ARRAY));
	FOR_EACH_VALUE_TYPE(REGISTER_IN_CONTAINERS, 0)
#undef REGISTER_IN_CONTAINERS

#define REGISTER_IN_PACKED(m_type, m_tag, m_packed, m_ptag) \
	register_op<OperatorEvaluatorInArrayFind<m_type, m_packed>>(Variant::OP_IN, VT(m_tag), VT(m_ptag));
#define REGISTER_IN_NUMERIC(m_packed, m_ptag)               \
	REGISTER_IN_PACKED(int64_t, INT, m_packed, m_ptag)      \
	REGISTER_IN_PACKED(double, FLOAT, m_packed, m_ptag)
	REGISTER_IN_NUMERIC(PackedByteArray, PACKED_BYTE_ARRAY)
	REGISTER_IN_NUMERIC(PackedInt32Array, PACKED_INT32_ARRAY)
	REGISTER_IN_NUMERIC(PackedInt64Array, PACKED_INT64_ARRAY)
	REGISTER_IN_NUMERIC(PackedFloat32Array, PACKED_FLOAT32_ARRAY)
	REGISTER_IN_NUMERIC(PackedFloat64Array, PACKED_FLOAT64_ARRAY)
#undef REGISTER_IN_NUMERIC
	REGISTER_IN_PACKED(String, STRING, PackedStringArray, PACKED_STRING_ARRAY)
	REGISTER_IN_PACKED(StringName, STRING_NAME, PackedStringArray, PACKED_STRING_ARRAY)
	REGISTER_IN_PACKED(Vector2, VECTOR2, PackedVector2Array, PACKED_VECTOR2_ARRAY)
	REGISTER_IN_PACKED(Vector3, VECTOR3, PackedVector3Array, PACKED_VECTOR3_ARRAY)
	REGISTER_IN_PACKED(Color, COLOR, PackedColorArray, PACKED_COLOR_ARRAY)
	REGISTER_IN_PACKED(Vector4, VECTOR4, PackedVector4Array, PACKED_VECTOR4_ARRAY)
#undef REGISTER_IN_PACKED

	register_op<OperatorEvaluatorObjectHasPropertyString>(Variant::OP_IN, VT(STRING), VT(OBJECT));
	register_op<OperatorEvaluatorObjectHasPropertyStringName>(Variant::OP_IN, VT(STRING_NAME), VT(OBJECT));
}

#undef FOR_EACH_VALUE_TYPE
#undef VT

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

	_register_arithmetic_operators();
	_register_bit_and_logic_operators();
	_register_string_and_container_operators();
	_register_membership_operators();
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
