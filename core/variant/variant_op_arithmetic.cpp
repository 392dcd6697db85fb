#include "core/variant/variant_op.h"

#include "core/object/object.h"

// Arithmetic, bitwise and logic operators.

#define VT(m_type) Variant::m_type

void variant_op_register_arithmetic() {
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

void variant_op_register_bit_and_logic() {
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

#undef VT
