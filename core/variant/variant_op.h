#pragma once

#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"

// The four operator tables, indexed by operator, left type and right type.
extern Variant::Type operator_return_type_table[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];

typedef void (*VariantEvaluatorFunction)(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid);
extern VariantEvaluatorFunction operator_evaluator_table[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
extern Variant::ValidatedOperatorEvaluator validated_operator_evaluator_table[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];
extern Variant::PTROperatorEvaluator ptr_operator_evaluator_table[Variant::OP_MAX][Variant::VARIANT_MAX][Variant::VARIANT_MAX];

// Writes an evaluator's four entries into the cell [op][left][right]; a second registration replaces the first.
template <typename T>
void register_op(Variant::Operator p_op, Variant::Type p_type_a, Variant::Type p_type_b) {
	operator_return_type_table[p_op][p_type_a][p_type_b] = T::get_return_type();
	operator_evaluator_table[p_op][p_type_a][p_type_b] = T::evaluate;
	validated_operator_evaluator_table[p_op][p_type_a][p_type_b] = T::validated_evaluate;
	ptr_operator_evaluator_table[p_op][p_type_a][p_type_b] = T::ptr_evaluate;
}

// The dynamic form of an evaluator that cannot fail, written through its validated form.
template <typename Evaluator>
class CommonEvaluate {
public:
	static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) {
		VariantTypeChanger<typename Evaluator::ReturnType>::change(r_ret);
		Evaluator::validated_evaluate(&p_left, &p_right, r_ret);
		r_valid = true;
	}
};

// Pointer-call encoding of the operands (integers travel as 64-bit, floats as doubles).
template <typename T>
struct _OpPtr {
	static _FORCE_INLINE_ T convert(const void *p_ptr) { return *reinterpret_cast<const T *>(p_ptr); }
	static _FORCE_INLINE_ void encode(const T &p_val, void *p_ptr) { *reinterpret_cast<T *>(p_ptr) = p_val; }
};
template <>
struct _OpPtr<bool> {
	static _FORCE_INLINE_ bool convert(const void *p_ptr) { return *reinterpret_cast<const uint8_t *>(p_ptr) != 0; }
	static _FORCE_INLINE_ void encode(bool p_val, void *p_ptr) { *reinterpret_cast<uint8_t *>(p_ptr) = p_val ? 1 : 0; }
};

#define VARIANT_COMPARISON_EVALUATOR(m_name, m_op)                                                                                     \
	template <typename A, typename B>                                                                                                 \
	class m_name : public CommonEvaluate<m_name<A, B>> {                                                                               \
	public:                                                                                                                           \
		using ReturnType = bool;                                                                                                      \
		static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {                                             \
			*VariantInternal::get_bool(r_ret) = VariantInternalAccessor<A>::get(left) m_op VariantInternalAccessor<B>::get(right);     \
		}                                                                                                                             \
		static void ptr_evaluate(const void *left, const void *right, void *r_ret) {                                                  \
			_OpPtr<bool>::encode(_OpPtr<A>::convert(left) m_op _OpPtr<B>::convert(right), r_ret);                                      \
		}                                                                                                                             \
		static Variant::Type get_return_type() { return Variant::BOOL; }                                                              \
	};

VARIANT_COMPARISON_EVALUATOR(OperatorEvaluatorEqual, ==)
VARIANT_COMPARISON_EVALUATOR(OperatorEvaluatorNotEqual, !=)
VARIANT_COMPARISON_EVALUATOR(OperatorEvaluatorLess, <)
VARIANT_COMPARISON_EVALUATOR(OperatorEvaluatorLessEqual, <=)
VARIANT_COMPARISON_EVALUATOR(OperatorEvaluatorGreater, >)
VARIANT_COMPARISON_EVALUATOR(OperatorEvaluatorGreaterEqual, >=)

#undef VARIANT_COMPARISON_EVALUATOR

class OperatorEvaluatorAlwaysTrue : public CommonEvaluate<OperatorEvaluatorAlwaysTrue> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) { *VariantInternal::get_bool(r_ret) = true; }
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) { _OpPtr<bool>::encode(true, r_ret); }
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorAlwaysFalse : public CommonEvaluate<OperatorEvaluatorAlwaysFalse> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) { *VariantInternal::get_bool(r_ret) = false; }
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) { _OpPtr<bool>::encode(false, r_ret); }
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

// Object comparisons go through the validated object, so freed objects count as null.
class OperatorEvaluatorEqualObject : public CommonEvaluate<OperatorEvaluatorEqualObject> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		*VariantInternal::get_bool(r_ret) = left->get_validated_object() == right->get_validated_object();
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Object *>::convert(left) == _OpPtr<Object *>::convert(right), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorNotEqualObject : public CommonEvaluate<OperatorEvaluatorNotEqualObject> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		*VariantInternal::get_bool(r_ret) = left->get_validated_object() != right->get_validated_object();
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Object *>::convert(left) != _OpPtr<Object *>::convert(right), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorEqualObjectNil : public CommonEvaluate<OperatorEvaluatorEqualObjectNil> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		*VariantInternal::get_bool(r_ret) = left->get_validated_object() == nullptr;
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Object *>::convert(left) == nullptr, r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorNotEqualObjectNil : public CommonEvaluate<OperatorEvaluatorNotEqualObjectNil> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		*VariantInternal::get_bool(r_ret) = left->get_validated_object() != nullptr;
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Object *>::convert(left) != nullptr, r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorEqualNilObject : public CommonEvaluate<OperatorEvaluatorEqualNilObject> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		*VariantInternal::get_bool(r_ret) = right->get_validated_object() == nullptr;
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Object *>::convert(right) == nullptr, r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorNotEqualNilObject : public CommonEvaluate<OperatorEvaluatorNotEqualNilObject> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		*VariantInternal::get_bool(r_ret) = right->get_validated_object() != nullptr;
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Object *>::convert(right) != nullptr, r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};
