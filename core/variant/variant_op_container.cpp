#include "core/variant/variant_op.h"

#include "core/object/object.h"

// String concatenation and formatting, container concatenation and membership.

#define VT(m_type) Variant::m_type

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

void _op_string_concat(const Variant *p_left, const Variant *p_right, Variant *r_ret) {
	const String &left = *VariantInternal::get_string(p_left);
	const String &right = *VariantInternal::get_string(p_right);
	if (r_ret == p_left) {
		*VariantInternal::get_string(r_ret) += right;
		return;
	}
	if (r_ret != p_right && r_ret->get_type() == Variant::STRING && !left.is_empty()) {
		// Reuse the result slot's buffer when it holds neither operand's text
		// (a buffer shared elsewhere is copied on write as usual).
		String &dst = *VariantInternal::get_string(r_ret);
		const int left_len = left.length();
		const int right_len = right.length();
		if (dst.ptr() != nullptr && dst.ptr() != left.ptr() && dst.ptr() != right.ptr() && dst.resize_uninitialized(int64_t(left_len) + right_len + 1) == OK) {
			char32_t *w = dst.ptrw();
			memcpy(w, left.ptr(), left_len * sizeof(char32_t));
			if (right_len) {
				memcpy(w + left_len, right.ptr(), right_len * sizeof(char32_t));
			}
			w[left_len + right_len] = 0;
			return;
		}
	}
	String result = left + right;
	VariantTypeChanger<String>::change(r_ret);
	*VariantInternal::get_string(r_ret) = std::move(result);
}

void variant_op_register_string_and_container() {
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

void variant_op_register_membership() {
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
