#include "core/variant/variant_call_tables.h"

#include <climits>

// Methods of arrays and element access of the packed arrays.

// Instance functions of this part of the table.
struct _VariantCallArray {
	static Variant func_Array_get(Array *p_instance, int64_t p_index) {
		ERR_FAIL_INDEX_V(p_index, p_instance->size(), Variant());
		return p_instance->get(p_index);
	}

	static void func_Array_set(Array *p_instance, int64_t p_index, const Variant &p_value) {
		ERR_FAIL_INDEX(p_index, p_instance->size());
		p_instance->set(p_index, p_value);
	}

	// Element access of packed arrays; reports name the function of the type.
	template <typename T>
	using _PackedOut = std::conditional_t<std::is_integral_v<typename _ElemOf<T>::type>, int64_t, std::conditional_t<std::is_floating_point_v<typename _ElemOf<T>::type>, double, typename _ElemOf<T>::type>>;

	template <typename T>
	static _PackedOut<T> _packed_get(const char *p_function, T *p_instance, int64_t p_index) {
		if (unlikely(p_index < 0 || p_index >= int64_t(p_instance->size()))) {
			_err_print_index_error(p_function, __FILE__, __LINE__, p_index, int64_t(p_instance->size()), "p_index", "p_instance->size()");
			return _PackedOut<T>();
		}
		return _PackedOut<T>(p_instance->get(p_index));
	}

	template <typename T>
	static void _packed_set(const char *p_function, T *p_instance, int64_t p_index, const typename _ElemOf<T>::type &p_value) {
		if (unlikely(p_index < 0 || p_index >= int64_t(p_instance->size()))) {
			_err_print_index_error(p_function, __FILE__, __LINE__, p_index, int64_t(p_instance->size()), "p_index", "p_instance->size()");
			return;
		}
		p_instance->set(p_index, p_value);
	}

#define PACKED_ACCESSORS(m_type)                                                                      \
	static _PackedOut<m_type> func_##m_type##_get(m_type *p_instance, int64_t p_index) {              \
		return _packed_get("func_" #m_type "_get", p_instance, p_index);                              \
	}                                                                                                 \
	static void func_##m_type##_set(m_type *p_instance, int64_t p_index, const _PackedOut<m_type> &p_value) { \
		_packed_set("func_" #m_type "_set", p_instance, p_index, typename _ElemOf<m_type>::type(p_value));  \
	}

	PACKED_ACCESSORS(PackedByteArray)
	PACKED_ACCESSORS(PackedInt32Array)
	PACKED_ACCESSORS(PackedInt64Array)
	PACKED_ACCESSORS(PackedFloat32Array)
	PACKED_ACCESSORS(PackedFloat64Array)
	PACKED_ACCESSORS(PackedStringArray)
	PACKED_ACCESSORS(PackedVector2Array)
	PACKED_ACCESSORS(PackedVector3Array)
	PACKED_ACCESSORS(PackedColorArray)
	PACKED_ACCESSORS(PackedVector4Array)
#undef PACKED_ACCESSORS
};

void variant_call_register_array_methods() {
	// Array, in the order of its method table.
	bind_method(Array, size, sarray(), varray());
	bind_method(Array, is_empty, sarray(), varray());
	bind_method(Array, clear, sarray(), varray());
	bind_method(Array, hash, sarray(), varray());
	bind_method(Array, assign, sarray("array"), varray());
	bind_function(Array, get, &_VariantCallArray::func_Array_get, true, sarray("index"), varray());
	bind_function(Array, set, &_VariantCallArray::func_Array_set, false, sarray("index", "value"), varray());
	bind_method(Array, push_back, sarray("value"), varray());
	bind_method(Array, push_front, sarray("value"), varray());
	bind_method(Array, append, sarray("value"), varray());
	bind_method(Array, append_array, sarray("array"), varray());
	bind_method(Array, resize, sarray("size"), varray());
	bind_method(Array, insert, sarray("position", "value"), varray());
	bind_method(Array, remove_at, sarray("position"), varray());
	bind_method(Array, fill, sarray("value"), varray());
	bind_method(Array, erase, sarray("value"), varray());
	bind_method(Array, front, sarray(), varray());
	bind_method(Array, back, sarray(), varray());
	bind_method(Array, pick_random, sarray(), varray());
	bind_method(Array, find, sarray("what", "from"), varray(0));
	bind_method(Array, find_custom, sarray("method", "from"), varray(0));
	bind_method(Array, rfind, sarray("what", "from"), varray(-1));
	bind_method(Array, rfind_custom, sarray("method", "from"), varray(-1));
	bind_method(Array, count, sarray("value"), varray());
	bind_method(Array, has, sarray("value"), varray());
	bind_method(Array, pop_back, sarray(), varray());
	bind_method(Array, pop_front, sarray(), varray());
	bind_method(Array, pop_at, sarray("position"), varray());
	bind_method(Array, sort, sarray(), varray());
	bind_method(Array, sort_custom, sarray("func"), varray());
	bind_method(Array, shuffle, sarray(), varray());
	bind_method(Array, bsearch, sarray("value", "before"), varray(true));
	bind_method(Array, bsearch_custom, sarray("value", "func", "before"), varray(true));
	bind_method(Array, reverse, sarray(), varray());
	bind_method(Array, duplicate, sarray("deep"), varray(false));
	bind_method(Array, duplicate_deep, sarray("deep_subresources_mode"), varray(RESOURCE_DEEP_DUPLICATE_INTERNAL));
	bind_method(Array, slice, sarray("begin", "end", "step", "deep"), varray(INT_MAX, 1, false));
	bind_method(Array, filter, sarray("method"), varray());
	bind_method(Array, map, sarray("method"), varray());
	bind_method(Array, reduce, sarray("method", "accum"), varray(Variant()));
	bind_method(Array, any, sarray("method"), varray());
	bind_method(Array, all, sarray("method"), varray());
	bind_method(Array, max, sarray(), varray());
	bind_method(Array, min, sarray(), varray());
	bind_method(Array, is_typed, sarray(), varray());
	bind_method(Array, is_same_typed, sarray("array"), varray());
	bind_method(Array, get_typed_builtin, sarray(), varray());
	bind_method(Array, get_typed_class_name, sarray(), varray());
	bind_method(Array, get_typed_script, sarray(), varray());
	bind_method(Array, make_read_only, sarray(), varray());
	bind_method(Array, is_read_only, sarray(), varray());

	bind_function(PackedByteArray, get, &_VariantCallArray::func_PackedByteArray_get, true, sarray("index"), varray());
	bind_function(PackedColorArray, get, &_VariantCallArray::func_PackedColorArray_get, true, sarray("index"), varray());
	bind_function(PackedFloat32Array, get, &_VariantCallArray::func_PackedFloat32Array_get, true, sarray("index"), varray());
	bind_function(PackedFloat64Array, get, &_VariantCallArray::func_PackedFloat64Array_get, true, sarray("index"), varray());
	bind_function(PackedInt32Array, get, &_VariantCallArray::func_PackedInt32Array_get, true, sarray("index"), varray());
	bind_function(PackedInt64Array, get, &_VariantCallArray::func_PackedInt64Array_get, true, sarray("index"), varray());
	bind_function(PackedStringArray, get, &_VariantCallArray::func_PackedStringArray_get, true, sarray("index"), varray());
	bind_function(PackedVector2Array, get, &_VariantCallArray::func_PackedVector2Array_get, true, sarray("index"), varray());
	bind_function(PackedVector3Array, get, &_VariantCallArray::func_PackedVector3Array_get, true, sarray("index"), varray());
	bind_function(PackedVector4Array, get, &_VariantCallArray::func_PackedVector4Array_get, true, sarray("index"), varray());
	bind_function(PackedByteArray, set, &_VariantCallArray::func_PackedByteArray_set, false, sarray("index", "value"), varray());
	bind_function(PackedColorArray, set, &_VariantCallArray::func_PackedColorArray_set, false, sarray("index", "value"), varray());
	bind_function(PackedFloat32Array, set, &_VariantCallArray::func_PackedFloat32Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedFloat64Array, set, &_VariantCallArray::func_PackedFloat64Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedInt32Array, set, &_VariantCallArray::func_PackedInt32Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedInt64Array, set, &_VariantCallArray::func_PackedInt64Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedStringArray, set, &_VariantCallArray::func_PackedStringArray_set, false, sarray("index", "value"), varray());
	bind_function(PackedVector2Array, set, &_VariantCallArray::func_PackedVector2Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedVector3Array, set, &_VariantCallArray::func_PackedVector3Array_set, false, sarray("index", "value"), varray());
	bind_function(PackedVector4Array, set, &_VariantCallArray::func_PackedVector4Array_set, false, sarray("index", "value"), varray());
}
