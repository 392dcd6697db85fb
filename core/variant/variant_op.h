#pragma once

#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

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

/*************************************************************************/
/*  Operand helpers                                                      */
/*************************************************************************/

// Wrapping, trap-free integer arithmetic: a zero divisor gives 0 (division)
// or the dividend (modulo); a divisor of -1 negates (modulo gives 0).
template <typename I>
struct _OpInt {
	using U = std::make_unsigned_t<I>;
	static _FORCE_INLINE_ I add(I a, I b) { return I(U(a) + U(b)); }
	static _FORCE_INLINE_ I sub(I a, I b) { return I(U(a) - U(b)); }
	static _FORCE_INLINE_ I mul(I a, I b) { return I(U(a) * U(b)); }
	static _FORCE_INLINE_ I neg(I a) { return I(U(0) - U(a)); }
	static _FORCE_INLINE_ I div(I a, I b) {
		if (b == 0) {
			return 0;
		}
		if (b == -1) {
			return neg(a);
		}
		return a / b;
	}
	static _FORCE_INLINE_ I mod(I a, I b) {
		if (b == 0) {
			return a;
		}
		if (b == -1) {
			return 0;
		}
		return a % b;
	}
};

template <typename T>
struct _OpIsNum : std::bool_constant<std::is_same_v<T, int64_t> || std::is_same_v<T, double>> {};

template <typename T>
struct _OpIVec : std::false_type {};
template <>
struct _OpIVec<Vector2i> : std::true_type {
	using Float = Vector2;
	static constexpr int N = 2;
};
template <>
struct _OpIVec<Vector3i> : std::true_type {
	using Float = Vector3;
	static constexpr int N = 3;
};
template <>
struct _OpIVec<Vector4i> : std::true_type {
	using Float = Vector4;
	static constexpr int N = 4;
};

template <typename V, typename F>
_FORCE_INLINE_ V _op_ivec_zip(const V &a, const V &b, F f) {
	V r;
	for (int i = 0; i < _OpIVec<V>::N; i++) {
		r[i] = f(a[i], b[i]);
	}
	return r;
}

template <typename V, typename F>
_FORCE_INLINE_ V _op_ivec_scalar(const V &a, int32_t b, F f) {
	V r;
	for (int i = 0; i < _OpIVec<V>::N; i++) {
		r[i] = f(a[i], b);
	}
	return r;
}

template <typename V>
_FORCE_INLINE_ bool _op_ivec_has_zero(const V &a) {
	for (int i = 0; i < _OpIVec<V>::N; i++) {
		if (a[i] == 0) {
			return true;
		}
	}
	return false;
}

// Stores a result in typed storage, giving the value that type first.
template <typename R>
_FORCE_INLINE_ void _op_store(Variant *r_ret, const R &p_value) {
	VariantTypeChanger<R>::change(r_ret);
	VariantInternalAccessor<R>::set(r_ret, p_value);
}

// A native operand as a Variant, for the pointer forms of the search evaluators.
template <typename T>
_FORCE_INLINE_ Variant _op_ptr_variant(const void *p_ptr) {
	return Variant(_OpPtr<T>::convert(p_ptr));
}

// Float to integer element conversion that saturates (NaN gives 0).
template <typename E, typename S>
_FORCE_INLINE_ E _op_elem_cast(const S &p_value) {
	if constexpr (std::is_integral_v<E> && std::is_floating_point_v<S>) {
		if (std::isnan(p_value)) {
			return 0;
		}
		if (p_value <= double(std::numeric_limits<E>::min())) {
			return std::numeric_limits<E>::min();
		}
		if (p_value >= double(std::numeric_limits<E>::max())) {
			return std::numeric_limits<E>::max();
		}
		return E(p_value);
	} else {
		return E(p_value);
	}
}

/*************************************************************************/
/*  Arithmetic                                                           */
/*************************************************************************/

template <typename R, typename A, typename B>
_FORCE_INLINE_ R _op_add(const A &a, const B &b) {
	if constexpr (std::is_same_v<A, int64_t> && std::is_same_v<B, int64_t>) {
		return _OpInt<int64_t>::add(a, b);
	} else if constexpr (_OpIsNum<A>::value && _OpIsNum<B>::value) {
		return double(a) + double(b);
	} else if constexpr (_OpIVec<A>::value) {
		return _op_ivec_zip(a, b, _OpInt<int32_t>::add);
	} else {
		return a + b;
	}
}

template <typename R, typename A, typename B>
_FORCE_INLINE_ R _op_sub(const A &a, const B &b) {
	if constexpr (std::is_same_v<A, int64_t> && std::is_same_v<B, int64_t>) {
		return _OpInt<int64_t>::sub(a, b);
	} else if constexpr (_OpIsNum<A>::value && _OpIsNum<B>::value) {
		return double(a) - double(b);
	} else if constexpr (_OpIVec<A>::value) {
		return _op_ivec_zip(a, b, _OpInt<int32_t>::sub);
	} else {
		return a - b;
	}
}

template <typename R, typename A, typename B>
_FORCE_INLINE_ R _op_mul(const A &a, const B &b) {
	if constexpr (std::is_same_v<A, int64_t> && std::is_same_v<B, int64_t>) {
		return _OpInt<int64_t>::mul(a, b);
	} else if constexpr (_OpIsNum<A>::value && _OpIsNum<B>::value) {
		return double(a) * double(b);
	} else if constexpr (_OpIsNum<A>::value) {
		// A scalar on the left multiplies as on the right.
		return _op_mul<R, B, A>(b, a);
	} else if constexpr (_OpIsNum<B>::value) {
		if constexpr (_OpIVec<A>::value) {
			if constexpr (std::is_same_v<B, double>) {
				return static_cast<typename _OpIVec<A>::Float>(a) * real_t(b);
			} else {
				return _op_ivec_scalar(a, int32_t(b), _OpInt<int32_t>::mul);
			}
		} else {
			return a * real_t(b);
		}
	} else if constexpr (_OpIVec<A>::value) {
		return _op_ivec_zip(a, b, _OpInt<int32_t>::mul);
	} else {
		return a * b;
	}
}

template <typename R, typename A, typename B>
_FORCE_INLINE_ R _op_div(const A &a, const B &b) {
	if constexpr (_OpIsNum<A>::value && _OpIsNum<B>::value) {
		return double(a) / double(b);
	} else if constexpr (_OpIsNum<B>::value) {
		return a / real_t(b);
	} else {
		return a / b;
	}
}

#define VARIANT_ARITHMETIC_EVALUATOR(m_name, m_func)                                   \
	template <typename R, typename A, typename B>                                      \
	class m_name : public CommonEvaluate<m_name<R, A, B>> {                            \
	public:                                                                            \
		using ReturnType = R;                                                          \
		static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) { \
			_op_store<R>(r_ret, m_func<R, A, B>(VariantInternalAccessor<A>::get(left), VariantInternalAccessor<B>::get(right))); \
		}                                                                              \
		static void ptr_evaluate(const void *left, const void *right, void *r_ret) {   \
			_OpPtr<R>::encode(m_func<R, A, B>(_OpPtr<A>::convert(left), _OpPtr<B>::convert(right)), r_ret); \
		}                                                                              \
		static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; } \
	};

VARIANT_ARITHMETIC_EVALUATOR(OperatorEvaluatorAdd, _op_add)
VARIANT_ARITHMETIC_EVALUATOR(OperatorEvaluatorSub, _op_sub)
VARIANT_ARITHMETIC_EVALUATOR(OperatorEvaluatorMul, _op_mul)
VARIANT_ARITHMETIC_EVALUATOR(OperatorEvaluatorDiv, _op_div)

#undef VARIANT_ARITHMETIC_EVALUATOR

template <typename R, typename A>
_FORCE_INLINE_ R _op_neg(const A &a) {
	if constexpr (std::is_same_v<A, int64_t>) {
		return _OpInt<int64_t>::neg(a);
	} else if constexpr (_OpIVec<A>::value) {
		return _op_ivec_scalar(a, 0, [](int32_t x, int32_t) { return _OpInt<int32_t>::neg(x); });
	} else {
		return -a;
	}
}

template <typename R, typename A>
class OperatorEvaluatorNeg : public CommonEvaluate<OperatorEvaluatorNeg<R, A>> {
public:
	using ReturnType = R;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<R>(r_ret, _op_neg<R, A>(VariantInternalAccessor<A>::get(left)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<R>::encode(_op_neg<R, A>(_OpPtr<A>::convert(left)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }
};

template <typename R, typename A>
class OperatorEvaluatorPos : public CommonEvaluate<OperatorEvaluatorPos<R, A>> {
public:
	using ReturnType = R;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<R>(r_ret, R(VariantInternalAccessor<A>::get(left)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<R>::encode(R(_OpPtr<A>::convert(left)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }
};

/*************************************************************************/
/*  Guarded division and modulo                                          */
/*************************************************************************/

template <typename B>
_FORCE_INLINE_ bool _op_is_zero_divisor(const B &b) {
	if constexpr (_OpIVec<B>::value) {
		return _op_ivec_has_zero(b);
	} else {
		return b == 0;
	}
}

template <typename R, typename A, typename B>
_FORCE_INLINE_ R _op_div_nz(const A &a, const B &b) {
	if constexpr (std::is_same_v<A, int64_t>) {
		return _OpInt<int64_t>::div(a, b);
	} else if constexpr (std::is_same_v<B, double>) {
		return static_cast<typename _OpIVec<A>::Float>(a) / real_t(b);
	} else if constexpr (std::is_same_v<B, int64_t>) {
		return _op_ivec_scalar(a, int32_t(b), _OpInt<int32_t>::div);
	} else {
		return _op_ivec_zip(a, b, _OpInt<int32_t>::div);
	}
}

template <typename R, typename A, typename B>
_FORCE_INLINE_ R _op_mod_nz(const A &a, const B &b) {
	if constexpr (std::is_same_v<A, int64_t>) {
		return _OpInt<int64_t>::mod(a, b);
	} else if constexpr (std::is_same_v<B, int64_t>) {
		return _op_ivec_scalar(a, int32_t(b), _OpInt<int32_t>::mod);
	} else {
		return _op_ivec_zip(a, b, _OpInt<int32_t>::mod);
	}
}

template <typename R, typename A, typename B>
class OperatorEvaluatorDivNZ {
public:
	using ReturnType = R;
	static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) {
		const B &b = VariantInternalAccessor<B>::get(&p_right);
		if (_op_is_zero_divisor(b)) {
			*r_ret = "Division by zero error";
			r_valid = false;
			return;
		}
		*r_ret = _op_div_nz<R, A, B>(VariantInternalAccessor<A>::get(&p_left), b);
		r_valid = true;
	}
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<R>(r_ret, _op_div_nz<R, A, B>(VariantInternalAccessor<A>::get(left), VariantInternalAccessor<B>::get(right)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<R>::encode(_op_div_nz<R, A, B>(_OpPtr<A>::convert(left), _OpPtr<B>::convert(right)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }
};

template <typename R, typename A, typename B>
class OperatorEvaluatorModNZ {
public:
	using ReturnType = R;
	static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) {
		const B &b = VariantInternalAccessor<B>::get(&p_right);
		if (_op_is_zero_divisor(b)) {
			*r_ret = "Modulo by zero error";
			r_valid = false;
			return;
		}
		*r_ret = _op_mod_nz<R, A, B>(VariantInternalAccessor<A>::get(&p_left), b);
		r_valid = true;
	}
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<R>(r_ret, _op_mod_nz<R, A, B>(VariantInternalAccessor<A>::get(left), VariantInternalAccessor<B>::get(right)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<R>::encode(_op_mod_nz<R, A, B>(_OpPtr<A>::convert(left), _OpPtr<B>::convert(right)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }
};

/*************************************************************************/
/*  Power, shifts and bits                                               */
/*************************************************************************/

template <typename R, typename A, typename B>
_FORCE_INLINE_ R _op_pow(const A &a, const B &b) {
	double p = std::pow(double(a), double(b));
	if constexpr (std::is_same_v<R, int64_t>) {
		// Truncated toward zero; out of range clamps, NaN gives 0.
		if (std::isnan(p)) {
			return 0;
		}
		if (p >= 9223372036854775807.0) {
			return INT64_MAX;
		}
		if (p <= -9223372036854775808.0) {
			return INT64_MIN;
		}
		return int64_t(p);
	} else {
		return p;
	}
}

template <typename R, typename A, typename B>
class OperatorEvaluatorPow : public CommonEvaluate<OperatorEvaluatorPow<R, A, B>> {
public:
	using ReturnType = R;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<R>(r_ret, _op_pow<R, A, B>(VariantInternalAccessor<A>::get(left), VariantInternalAccessor<B>::get(right)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<R>::encode(_op_pow<R, A, B>(_OpPtr<A>::convert(left), _OpPtr<B>::convert(right)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }
};

// The shift count is taken modulo 64; `>>` propagates the sign.
_FORCE_INLINE_ int64_t _op_shl(int64_t a, int64_t b) { return int64_t(uint64_t(a) << (uint64_t(b) & 63)); }
_FORCE_INLINE_ int64_t _op_shr(int64_t a, int64_t b) {
	uint64_t n = uint64_t(b) & 63;
	return a < 0 ? int64_t(~(~uint64_t(a) >> n)) : int64_t(uint64_t(a) >> n);
}

#define VARIANT_SHIFT_EVALUATOR(m_name, m_func)                                                        \
	template <typename R, typename A, typename B>                                                      \
	class m_name {                                                                                     \
	public:                                                                                            \
		using ReturnType = R;                                                                          \
		static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) { \
			int64_t a = *VariantInternal::get_int(&p_left);                                            \
			int64_t b = *VariantInternal::get_int(&p_right);                                           \
			if (a < 0 || b < 0) {                                                                      \
				*r_ret = "Invalid operands for bit shifting. Only positive operands are supported.";    \
				r_valid = false;                                                                       \
				return;                                                                                \
			}                                                                                          \
			*r_ret = m_func(a, b);                                                                     \
			r_valid = true;                                                                            \
		}                                                                                              \
		static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {    \
			_op_store<int64_t>(r_ret, m_func(*VariantInternal::get_int(left), *VariantInternal::get_int(right))); \
		}                                                                                              \
		static void ptr_evaluate(const void *left, const void *right, void *r_ret) {                   \
			_OpPtr<int64_t>::encode(m_func(_OpPtr<int64_t>::convert(left), _OpPtr<int64_t>::convert(right)), r_ret); \
		}                                                                                              \
		static Variant::Type get_return_type() { return Variant::INT; }                                \
	};

VARIANT_SHIFT_EVALUATOR(OperatorEvaluatorShiftLeft, _op_shl)
VARIANT_SHIFT_EVALUATOR(OperatorEvaluatorShiftRight, _op_shr)

#undef VARIANT_SHIFT_EVALUATOR

#define VARIANT_BIT_EVALUATOR(m_name, m_op)                                                            \
	template <typename R, typename A, typename B>                                                      \
	class m_name : public CommonEvaluate<m_name<R, A, B>> {                                            \
	public:                                                                                            \
		using ReturnType = R;                                                                          \
		static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {    \
			_op_store<R>(r_ret, R(VariantInternalAccessor<A>::get(left) m_op VariantInternalAccessor<B>::get(right))); \
		}                                                                                              \
		static void ptr_evaluate(const void *left, const void *right, void *r_ret) {                   \
			_OpPtr<R>::encode(R(_OpPtr<A>::convert(left) m_op _OpPtr<B>::convert(right)), r_ret);      \
		}                                                                                              \
		static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }                \
	};

VARIANT_BIT_EVALUATOR(OperatorEvaluatorBitAnd, &)
VARIANT_BIT_EVALUATOR(OperatorEvaluatorBitOr, |)
VARIANT_BIT_EVALUATOR(OperatorEvaluatorBitXor, ^)

#undef VARIANT_BIT_EVALUATOR

template <typename R, typename A>
class OperatorEvaluatorBitNeg : public CommonEvaluate<OperatorEvaluatorBitNeg<R, A>> {
public:
	using ReturnType = R;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<R>(r_ret, R(~VariantInternalAccessor<A>::get(left)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<R>::encode(R(~_OpPtr<A>::convert(left)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }
};

/*************************************************************************/
/*  Packed numeric equality (element bytes)                              */
/*************************************************************************/

template <typename T>
_FORCE_INLINE_ bool _op_packed_bytes_equal(const T &a, const T &b) {
	if (a.size() != b.size()) {
		return false;
	}
	if (a.size() == 0 || a.ptr() == b.ptr()) {
		return true;
	}
	return memcmp(a.ptr(), b.ptr(), sizeof(a[0]) * size_t(a.size())) == 0;
}

template <typename T, bool Equal>
class OperatorEvaluatorPackedBytesEqual : public CommonEvaluate<OperatorEvaluatorPackedBytesEqual<T, Equal>> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, _op_packed_bytes_equal(VariantInternalAccessor<T>::get(left), VariantInternalAccessor<T>::get(right)) == Equal);
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_op_packed_bytes_equal(_OpPtr<T>::convert(left), _OpPtr<T>::convert(right)) == Equal, r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

/*************************************************************************/
/*  Logic                                                                */
/*************************************************************************/

_FORCE_INLINE_ bool _operate_and(bool p_a, bool p_b) { return p_a && p_b; }
_FORCE_INLINE_ bool _operate_or(bool p_a, bool p_b) { return p_a || p_b; }
_FORCE_INLINE_ bool _operate_xor(bool p_a, bool p_b) { return p_a != p_b; }

_FORCE_INLINE_ bool _operate_get_nil(const Variant *p_ptr) { return false; }
_FORCE_INLINE_ bool _operate_get_bool(const Variant *p_ptr) { return *VariantInternal::get_bool(p_ptr); }
_FORCE_INLINE_ bool _operate_get_int(const Variant *p_ptr) { return *VariantInternal::get_int(p_ptr) != 0; }
_FORCE_INLINE_ bool _operate_get_float(const Variant *p_ptr) { return *VariantInternal::get_float(p_ptr) != 0.0; }
_FORCE_INLINE_ bool _operate_get_object(const Variant *p_ptr) { return p_ptr->get_validated_object() != nullptr; }

_FORCE_INLINE_ bool _operate_get_ptr_nil(const void *p_ptr) { return false; }
_FORCE_INLINE_ bool _operate_get_ptr_bool(const void *p_ptr) { return _OpPtr<bool>::convert(p_ptr); }
_FORCE_INLINE_ bool _operate_get_ptr_int(const void *p_ptr) { return _OpPtr<int64_t>::convert(p_ptr) != 0; }
_FORCE_INLINE_ bool _operate_get_ptr_float(const void *p_ptr) { return _OpPtr<double>::convert(p_ptr) != 0.0; }
_FORCE_INLINE_ bool _operate_get_ptr_object(const void *p_ptr) { return _OpPtr<Object *>::convert(p_ptr) != nullptr; }

// Operand kinds of the logic operators.
struct OpLogicNil {
	static constexpr Variant::Type TYPE = Variant::NIL;
	static _FORCE_INLINE_ bool get(const Variant *p) { return _operate_get_nil(p); }
	static _FORCE_INLINE_ bool get_ptr(const void *p) { return _operate_get_ptr_nil(p); }
};
struct OpLogicBool {
	static constexpr Variant::Type TYPE = Variant::BOOL;
	static _FORCE_INLINE_ bool get(const Variant *p) { return _operate_get_bool(p); }
	static _FORCE_INLINE_ bool get_ptr(const void *p) { return _operate_get_ptr_bool(p); }
};
struct OpLogicInt {
	static constexpr Variant::Type TYPE = Variant::INT;
	static _FORCE_INLINE_ bool get(const Variant *p) { return _operate_get_int(p); }
	static _FORCE_INLINE_ bool get_ptr(const void *p) { return _operate_get_ptr_int(p); }
};
struct OpLogicFloat {
	static constexpr Variant::Type TYPE = Variant::FLOAT;
	static _FORCE_INLINE_ bool get(const Variant *p) { return _operate_get_float(p); }
	static _FORCE_INLINE_ bool get_ptr(const void *p) { return _operate_get_ptr_float(p); }
};
struct OpLogicObject {
	static constexpr Variant::Type TYPE = Variant::OBJECT;
	static _FORCE_INLINE_ bool get(const Variant *p) { return _operate_get_object(p); }
	static _FORCE_INLINE_ bool get_ptr(const void *p) { return _operate_get_ptr_object(p); }
};

// `and`, `or` and `xor` of two operand kinds; both operands are always read.
template <typename A, typename B, bool (*Combine)(bool, bool)>
class OperatorEvaluatorLogic : public CommonEvaluate<OperatorEvaluatorLogic<A, B, Combine>> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, Combine(A::get(left), B::get(right)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(Combine(A::get_ptr(left), B::get_ptr(right)), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

/*************************************************************************/
/*  Negation                                                             */
/*************************************************************************/

template <typename A>
class OperatorEvaluatorNot : public CommonEvaluate<OperatorEvaluatorNot<A>> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, VariantInternalAccessor<A>::get(left) == A());
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<A>::convert(left) == A(), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

#define VARIANT_NOT_EVALUATOR(m_name, m_get, m_get_ptr)                                             \
	class m_name : public CommonEvaluate<m_name> {                                                  \
	public:                                                                                         \
		using ReturnType = bool;                                                                    \
		static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) { \
			_op_store<bool>(r_ret, !m_get(left));                                                   \
		}                                                                                           \
		static void ptr_evaluate(const void *left, const void *right, void *r_ret) {                \
			_OpPtr<bool>::encode(!m_get_ptr(left), r_ret);                                          \
		}                                                                                           \
		static Variant::Type get_return_type() { return Variant::BOOL; }                            \
	};

VARIANT_NOT_EVALUATOR(OperatorEvaluatorNotBool, _operate_get_bool, _operate_get_ptr_bool)
VARIANT_NOT_EVALUATOR(OperatorEvaluatorNotInt, _operate_get_int, _operate_get_ptr_int)
VARIANT_NOT_EVALUATOR(OperatorEvaluatorNotFloat, _operate_get_float, _operate_get_ptr_float)
VARIANT_NOT_EVALUATOR(OperatorEvaluatorNotObject, _operate_get_object, _operate_get_ptr_object)

#undef VARIANT_NOT_EVALUATOR

/*************************************************************************/
/*  Strings                                                              */
/*************************************************************************/

// String + String into r_ret, without copies of the operands; when r_ret is the
// left operand the right text is appended to it in place.
void _op_string_concat(const Variant *p_left, const Variant *p_right, Variant *r_ret);

template <typename A, typename B>
class OperatorEvaluatorStringConcat : public CommonEvaluate<OperatorEvaluatorStringConcat<A, B>> {
public:
	using ReturnType = String;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		if constexpr (std::is_same_v<A, String> && std::is_same_v<B, String>) {
			_op_string_concat(left, right, r_ret);
		} else {
			_op_store<String>(r_ret, String(VariantInternalAccessor<A>::get(left)) + String(VariantInternalAccessor<B>::get(right)));
		}
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<String>::encode(String(_OpPtr<A>::convert(left)) + String(_OpPtr<B>::convert(right)), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::STRING; }
};

// Formats `p_format` with the elements of an Array, or with the value itself.
String _op_string_format(const String &p_format, const Variant &p_values, bool *r_error);

template <typename A, typename B>
class OperatorEvaluatorStringFormat {
	static _FORCE_INLINE_ Variant _right_ptr(const void *p_ptr) {
		if constexpr (std::is_same_v<B, void>) {
			return Variant();
		} else {
			return _op_ptr_variant<B>(p_ptr);
		}
	}

public:
	using ReturnType = String;
	static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) {
		bool error = false;
		String text = _op_string_format(String(VariantInternalAccessor<A>::get(&p_left)), p_right, &error);
		*r_ret = text;
		r_valid = !error;
	}
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		bool error = false;
		String format = VariantInternalAccessor<A>::get(left);
		String text = _op_string_format(format, *right, &error);
		if (error) {
			_op_store<String>(r_ret, format);
			ERR_FAIL_MSG(vformat("String formatting error: %s.", text));
		}
		_op_store<String>(r_ret, text);
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<String>::encode(_op_string_format(String(_OpPtr<A>::convert(left)), _right_ptr(right), nullptr), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::STRING; }
};

/*************************************************************************/
/*  Containers and transforms                                            */
/*************************************************************************/

Array _op_add_arrays(const Array &p_left, const Array &p_right);

class OperatorEvaluatorAddArray : public CommonEvaluate<OperatorEvaluatorAddArray> {
public:
	using ReturnType = Array;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		*r_ret = _op_add_arrays(*VariantInternal::get_array(left), *VariantInternal::get_array(right));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<Array>::encode(_op_add_arrays(_OpPtr<Array>::convert(left), _OpPtr<Array>::convert(right)), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::ARRAY; }
};

template <typename T>
class OperatorEvaluatorAppendArray : public CommonEvaluate<OperatorEvaluatorAppendArray<T>> {
	static _FORCE_INLINE_ T _append(const T &a, const T &b) {
		T r = a;
		r.append_array(b);
		return r;
	}

public:
	using ReturnType = T;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<T>(r_ret, _append(VariantInternalAccessor<T>::get(left), VariantInternalAccessor<T>::get(right)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<T>::encode(_append(_OpPtr<T>::convert(left), _OpPtr<T>::convert(right)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<T>::VARIANT_TYPE; }
};

template <typename R, typename A, typename B>
class OperatorEvaluatorXForm : public CommonEvaluate<OperatorEvaluatorXForm<R, A, B>> {
public:
	using ReturnType = R;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<R>(r_ret, VariantInternalAccessor<A>::get(left).xform(VariantInternalAccessor<B>::get(right)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<R>::encode(_OpPtr<A>::convert(left).xform(_OpPtr<B>::convert(right)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }
};

template <typename R, typename A, typename B>
class OperatorEvaluatorXFormInv : public CommonEvaluate<OperatorEvaluatorXFormInv<R, A, B>> {
public:
	using ReturnType = R;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<R>(r_ret, VariantInternalAccessor<B>::get(right).xform_inv(VariantInternalAccessor<A>::get(left)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<R>::encode(_OpPtr<B>::convert(right).xform_inv(_OpPtr<A>::convert(left)), r_ret);
	}
	static Variant::Type get_return_type() { return GetTypeInfo<R>::VARIANT_TYPE; }
};

/*************************************************************************/
/*  Membership                                                           */
/*************************************************************************/

template <typename A, typename B>
class OperatorEvaluatorInStringFind : public CommonEvaluate<OperatorEvaluatorInStringFind<A, B>> {
	static _FORCE_INLINE_ bool _in(const String &p_sought, const String &p_text) { return p_text.find(p_sought) != -1; }

public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, _in(String(VariantInternalAccessor<A>::get(left)), String(VariantInternalAccessor<B>::get(right))));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_in(String(_OpPtr<A>::convert(left)), String(_OpPtr<B>::convert(right))), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

// A value in an Array (B = Array) or in a packed array (its element type).
template <typename A, typename B>
class OperatorEvaluatorInArrayFind : public CommonEvaluate<OperatorEvaluatorInArrayFind<A, B>> {
	static _FORCE_INLINE_ bool _in(const A &p_sought, const B &p_container) {
		if constexpr (std::is_same_v<B, Array>) {
			return p_container.find(Variant(p_sought)) != -1;
		} else {
			using E = std::remove_cv_t<std::remove_reference_t<decltype(p_container[0])>>;
			if constexpr (std::is_same_v<E, String>) {
				return p_container.find(String(p_sought)) != -1;
			} else {
				return p_container.find(_op_elem_cast<E>(p_sought)) != -1;
			}
		}
	}

public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, _in(VariantInternalAccessor<A>::get(left), VariantInternalAccessor<B>::get(right)));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_in(_OpPtr<A>::convert(left), _OpPtr<B>::convert(right)), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorInArrayFindNil : public CommonEvaluate<OperatorEvaluatorInArrayFindNil> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, VariantInternal::get_array(right)->find(Variant()) != -1);
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Array>::convert(right).find(Variant()) != -1, r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorInArrayFindObject : public CommonEvaluate<OperatorEvaluatorInArrayFindObject> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, VariantInternal::get_array(right)->find(*left) != -1);
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Array>::convert(right).find(Variant(_OpPtr<Object *>::convert(left))) != -1, r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

template <typename A>
class OperatorEvaluatorInDictionaryHas : public CommonEvaluate<OperatorEvaluatorInDictionaryHas<A>> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, VariantInternal::get_dictionary(right)->has(Variant(VariantInternalAccessor<A>::get(left))));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Dictionary>::convert(right).has(Variant(_OpPtr<A>::convert(left))), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorInDictionaryHasNil : public CommonEvaluate<OperatorEvaluatorInDictionaryHasNil> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, VariantInternal::get_dictionary(right)->has(Variant()));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Dictionary>::convert(right).has(Variant()), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

class OperatorEvaluatorInDictionaryHasObject : public CommonEvaluate<OperatorEvaluatorInDictionaryHasObject> {
public:
	using ReturnType = bool;
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		_op_store<bool>(r_ret, VariantInternal::get_dictionary(right)->has(*left));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		_OpPtr<bool>::encode(_OpPtr<Dictionary>::convert(right).has(Variant(_OpPtr<Object *>::convert(left))), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

// Whether an object has a property of the given name (A is String or StringName).
bool _op_object_has_property(Object *p_object, const StringName &p_name);

template <typename A>
class OperatorEvaluatorObjectHasProperty {
public:
	using ReturnType = bool;
	static void evaluate(const Variant &p_left, const Variant &p_right, Variant *r_ret, bool &r_valid) {
		Object *obj = p_right.get_validated_object();
		if (!obj) {
			*r_ret = "Invalid base object for 'in'";
			r_valid = false;
			return;
		}
		*r_ret = _op_object_has_property(obj, StringName(VariantInternalAccessor<A>::get(&p_left)));
		r_valid = true;
	}
	static void validated_evaluate(const Variant *left, const Variant *right, Variant *r_ret) {
		Object *obj = right->get_validated_object();
		if (!obj) {
			_op_store<bool>(r_ret, false);
			ERR_FAIL_MSG("Invalid base object for 'in'.");
		}
		_op_store<bool>(r_ret, _op_object_has_property(obj, StringName(VariantInternalAccessor<A>::get(left))));
	}
	static void ptr_evaluate(const void *left, const void *right, void *r_ret) {
		Object *obj = _OpPtr<Object *>::convert(right);
		_OpPtr<bool>::encode(obj && _op_object_has_property(obj, StringName(_OpPtr<A>::convert(left))), r_ret);
	}
	static Variant::Type get_return_type() { return Variant::BOOL; }
};

using OperatorEvaluatorObjectHasPropertyString = OperatorEvaluatorObjectHasProperty<String>;
using OperatorEvaluatorObjectHasPropertyStringName = OperatorEvaluatorObjectHasProperty<StringName>;

// The parts of the operator table after equality and order, filled in this order.
void variant_op_register_arithmetic();
void variant_op_register_bit_and_logic();
void variant_op_register_string_and_container();
void variant_op_register_membership();
