#pragma once

#include "core/variant/dictionary.h"
#include "core/object/object.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"

// A Dictionary whose key and value types are fixed by K and V.
template <typename K, typename V>
class TypedDictionary : public Dictionary {
	_FORCE_INLINE_ void _set_type() {
		set_typed(VorelTypeInfo::Internal::get_variant_type<K>(), VorelTypeInfo::Internal::get_object_class_name_or_empty<K>(), Variant(),
				VorelTypeInfo::Internal::get_variant_type<V>(), VorelTypeInfo::Internal::get_object_class_name_or_empty<V>(), Variant());
	}

public:
	_FORCE_INLINE_ void operator=(const Dictionary &p_dictionary) {
		ERR_FAIL_COND_MSG(!is_same_typed(p_dictionary), "Cannot assign a dictionary with a different element type.");
		Dictionary::operator=(p_dictionary);
	}
	_FORCE_INLINE_ void operator=(const TypedDictionary &p_dictionary) {
		Dictionary::operator=(p_dictionary);
	}
	_FORCE_INLINE_ TypedDictionary(const Variant &p_variant) :
			TypedDictionary(Dictionary(p_variant)) {}
	_FORCE_INLINE_ TypedDictionary(const Dictionary &p_dictionary) {
		_set_type();
		if (is_same_typed(p_dictionary)) {
			Dictionary::operator=(p_dictionary);
		} else {
			assign(p_dictionary);
		}
	}
	_FORCE_INLINE_ TypedDictionary(const TypedDictionary &p_dictionary) :
			Dictionary(p_dictionary) {}
	_FORCE_INLINE_ TypedDictionary() {
		_set_type();
	}
};
