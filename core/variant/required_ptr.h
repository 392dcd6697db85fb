#pragma once

#include "core/object/ref_counted.h"
#include "core/variant/variant.h"

#include <type_traits>

// An object argument that must not be null. It never takes a reference:
// the caller keeps the object alive for the call.
template <typename T>
class RequiredParam {
	T *_value = nullptr;

public:
	static_assert(std::is_base_of_v<Object, T>, "RequiredParam holds objects only.");

	_FORCE_INLINE_ bool _is_null_dont_use() const { return _value == nullptr; }
	_FORCE_INLINE_ T *_internal_ptr_dont_use() const { return _value; }
	static _FORCE_INLINE_ T *_err_return_dont_use() { return nullptr; }

	RequiredParam() = default;
	RequiredParam(std::nullptr_t) {}

	template <typename T_Other, std::enable_if_t<std::is_base_of_v<T, T_Other>, int> = 0>
	RequiredParam(T_Other *p_ptr) :
			_value(p_ptr) {}

	template <typename T_Other, std::enable_if_t<std::is_base_of_v<T, T_Other>, int> = 0>
	RequiredParam(const Ref<T_Other> &p_ref) :
			_value(p_ref.ptr()) {}

	// The variant's object when it is a T; a freed object counts as null.
	RequiredParam(const Variant &p_variant) :
			_value(Object::cast_to<T>(p_variant.get_validated_object())) {}
};

// An object result that is never null. For reference-counted classes it keeps
// the object alive while it travels back to the caller.
template <typename T>
class RequiredResult {
	static constexpr bool is_ref = std::is_base_of_v<RefCounted, T>;

public:
	using element_type = std::conditional_t<is_ref, Ref<T>, T *>;

private:
	element_type _value = element_type();

public:
	static_assert(std::is_base_of_v<Object, T>, "RequiredResult holds objects only.");

	_FORCE_INLINE_ T *ptr() const {
		if constexpr (is_ref) {
			return _value.ptr();
		} else {
			return _value;
		}
	}
	_FORCE_INLINE_ element_type _internal_ptr_dont_use() const { return _value; }
	_FORCE_INLINE_ bool _is_null_dont_use() const { return ptr() == nullptr; }

	RequiredResult() = default;
	RequiredResult(std::nullptr_t) {}

	template <typename T_Other, std::enable_if_t<std::is_base_of_v<T, T_Other>, int> = 0>
	RequiredResult(T_Other *p_ptr) :
			_value(p_ptr) {}

	template <typename T_Other, std::enable_if_t<std::is_base_of_v<T, T_Other>, int> = 0>
	RequiredResult(const Ref<T_Other> &p_ref) {
		if constexpr (is_ref) {
			_value = p_ref;
		} else {
			_value = p_ref.ptr();
		}
	}

	template <typename T_Other, std::enable_if_t<std::is_base_of_v<T, T_Other>, int> = 0>
	RequiredResult(Ref<T_Other> &&p_ref) {
		if constexpr (is_ref && std::is_same_v<T, T_Other>) {
			_value = std::move(p_ref);
		} else if constexpr (is_ref) {
			_value = p_ref;
		} else {
			_value = p_ref.ptr();
		}
	}

	// The variant's object when it is a T; a freed object counts as null.
	RequiredResult(const Variant &p_variant) {
		if constexpr (is_ref) {
			_value = Ref<T>(p_variant);
		} else {
			_value = Object::cast_to<T>(p_variant.get_validated_object());
		}
	}

	~RequiredResult() = default;
};

// Opens a method whose argument m_param (named "rp_...") must not be null:
// reports a null argument and returns, else binds the pointer to m_name.
#define EXTRACT_PARAM_OR_FAIL(m_name, m_param)                                                                 \
	if (unlikely((m_param)._is_null_dont_use())) {                                                             \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Required object \"" _STR(m_param) "\" is null.", ""); \
		return;                                                                                                \
	} else                                                                                                     \
		((void)0);                                                                                             \
	auto m_name = (m_param)._internal_ptr_dont_use()

#define EXTRACT_PARAM_OR_FAIL_V(m_name, m_param, m_retval)                                                     \
	if (unlikely((m_param)._is_null_dont_use())) {                                                             \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Required object \"" _STR(m_param) "\" is null.", ""); \
		return m_retval;                                                                                       \
	} else                                                                                                     \
		((void)0);                                                                                             \
	auto m_name = (m_param)._internal_ptr_dont_use()
