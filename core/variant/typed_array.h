#pragma once

#include "core/variant/array.h"
#include "core/object/object.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"

// An Array whose element type is fixed by T.
template <typename T>
class TypedArray : public Array {
	_FORCE_INLINE_ void _set_type() {
		set_typed(VorelTypeInfo::Internal::get_variant_type<T>(), VorelTypeInfo::Internal::get_object_class_name_or_empty<T>(), Variant());
	}

public:
	_FORCE_INLINE_ void operator=(const Array &p_array) {
		ERR_FAIL_COND_MSG(!is_same_typed(p_array), "Cannot assign an array with a different element type.");
		Array::operator=(p_array);
	}
	_FORCE_INLINE_ void operator=(const TypedArray &p_array) {
		Array::operator=(p_array);
	}
	_FORCE_INLINE_ TypedArray(const Variant &p_variant) :
			TypedArray(Array(p_variant)) {}
	_FORCE_INLINE_ TypedArray(const Array &p_array) {
		_set_type();
		if (is_same_typed(p_array)) {
			Array::operator=(p_array);
		} else {
			assign(p_array);
		}
	}
	_FORCE_INLINE_ TypedArray(const TypedArray &p_array) :
			Array(p_array) {}
	_FORCE_INLINE_ TypedArray(TypedArray &&p_array) :
			Array(p_array) {}
	_FORCE_INLINE_ TypedArray(std::initializer_list<Variant> p_init) :
			TypedArray(Array(p_init)) {}
	_FORCE_INLINE_ TypedArray() {
		_set_type();
	}
};
