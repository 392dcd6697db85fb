// Iteration over ranges, strings, containers and objects.

#include "core/variant/variant.h"

#include "core/error/error_macros.h"
#include "core/object/object.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_internal.h"

namespace {

// The core names when they are set up, otherwise interned on the spot.
#define ITER_NAME(m_name) (CoreStringNames::get_singleton() ? CoreStringName(m_name) : StringName(#m_name))

// Live object held by the value, or null when it is gone.
Object *_iter_object(const Variant &p_self) {
	if (p_self.get_type() != Variant::OBJECT) {
		return nullptr;
	}
	const Object *raw = *VariantInternal::get_object(&p_self);
	if (!raw) {
		return nullptr;
	}
	if (p_self.is_ref_counted()) {
		return const_cast<Object *>(raw);
	}
	return p_self.get_validated_object();
}

// Calls _iter_init or _iter_next with the iterator boxed in a one-element array.
bool _iter_object_step(const Variant &p_self, const StringName &p_method, Variant &r_iter, bool &r_valid) {
	Object *obj = _iter_object(p_self);
	if (!obj) {
		r_valid = false;
		return false;
	}
	Array ref;
	ref.push_back(r_iter);
	Variant vref = ref;
	const Variant *argp[] = { &vref };
	Callable::CallError ce;
	ce.error = Callable::CallError::CALL_OK;
	Variant ret = obj->callp(p_method, argp, 1, ce);
	if (ref.size() != 1 || ce.error != Callable::CallError::CALL_OK) {
		r_valid = false;
		return false;
	}
	r_iter = ref[0];
	return ret.booleanize();
}

template <typename T>
bool _packed_get(const Vector<T> *arr, int64_t p_index, const char *p_name, Variant &r_ret) {
	if (p_index < 0 || p_index >= arr->size()) {
		ERR_PRINT(vformat("iter_get: Index %d is out of bounds for %s of size %d.", p_index, p_name, arr->size()));
		return false;
	}
	r_ret = (*arr)[p_index];
	return true;
}

int64_t _container_size(const Variant &p_self) {
	switch (p_self.get_type()) {
		case Variant::ARRAY:
			return VariantInternal::get_array(&p_self)->size();
		case Variant::PACKED_BYTE_ARRAY:
			return VariantInternal::get_byte_array(&p_self)->size();
		case Variant::PACKED_INT32_ARRAY:
			return VariantInternal::get_int32_array(&p_self)->size();
		case Variant::PACKED_INT64_ARRAY:
			return VariantInternal::get_int64_array(&p_self)->size();
		case Variant::PACKED_FLOAT32_ARRAY:
			return VariantInternal::get_float32_array(&p_self)->size();
		case Variant::PACKED_FLOAT64_ARRAY:
			return VariantInternal::get_float64_array(&p_self)->size();
		case Variant::PACKED_STRING_ARRAY:
			return VariantInternal::get_string_array(&p_self)->size();
		case Variant::PACKED_VECTOR2_ARRAY:
			return VariantInternal::get_vector2_array(&p_self)->size();
		case Variant::PACKED_VECTOR3_ARRAY:
			return VariantInternal::get_vector3_array(&p_self)->size();
		case Variant::PACKED_COLOR_ARRAY:
			return VariantInternal::get_color_array(&p_self)->size();
		case Variant::PACKED_VECTOR4_ARRAY:
			return VariantInternal::get_vector4_array(&p_self)->size();
		default:
			return -1;
	}
}

} // namespace

bool Variant::iter_init(Variant &r_iter, bool &r_valid) const {
	r_valid = true;
	switch (type) {
		case INT: {
			r_iter = int64_t(0);
			return _data._int > 0;
		}
		case FLOAT: {
			r_iter = 0.0;
			return _data._float > 0.0;
		}
		case VECTOR2: {
			const Vector2 v = *VariantInternal::get_vector2(this);
			r_iter = double(v.x);
			return v.x < v.y;
		}
		case VECTOR2I: {
			const Vector2i v = *VariantInternal::get_vector2i(this);
			r_iter = int64_t(v.x);
			return v.x < v.y;
		}
		case VECTOR3: {
			const Vector3 v = *VariantInternal::get_vector3(this);
			r_iter = double(v.x);
			if (v.x < v.y) {
				return v.z > 0;
			}
			if (v.x > v.y) {
				return v.z < 0;
			}
			return false;
		}
		case VECTOR3I: {
			const Vector3i v = *VariantInternal::get_vector3i(this);
			r_iter = int64_t(v.x);
			if (v.x < v.y) {
				return v.z > 0;
			}
			if (v.x > v.y) {
				return v.z < 0;
			}
			return false;
		}
		case STRING: {
			if (VariantInternal::get_string(this)->is_empty()) {
				return false;
			}
			r_iter = int64_t(0);
			return true;
		}
		case DICTIONARY: {
			const Dictionary *dic = VariantInternal::get_dictionary(this);
			if (dic->is_empty()) {
				return false;
			}
			const Variant *first = dic->next(nullptr);
			if (!first) {
				return false;
			}
			r_iter = *first;
			return true;
		}
		case OBJECT: {
			return _iter_object_step(*this, ITER_NAME(_iter_init), r_iter, r_valid);
		}
		case ARRAY:
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_INT64_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY: {
			if (_container_size(*this) <= 0) {
				return false;
			}
			r_iter = int64_t(0);
			return true;
		}
		default:
			break;
	}
	r_valid = false;
	return false;
}

bool Variant::iter_next(Variant &r_iter, bool &r_valid) const {
	r_valid = true;
	switch (type) {
		case INT: {
			const int64_t next = int64_t(r_iter) + 1;
			if (next >= _data._int) {
				return false;
			}
			r_iter = next;
			return true;
		}
		case FLOAT: {
			const double next = double(r_iter) + 1.0;
			if (next >= _data._float) {
				return false;
			}
			r_iter = next;
			return true;
		}
		case VECTOR2: {
			const double next = double(r_iter) + 1.0;
			if (next >= double(VariantInternal::get_vector2(this)->y)) {
				return false;
			}
			r_iter = next;
			return true;
		}
		case VECTOR2I: {
			const int64_t next = int64_t(r_iter) + 1;
			if (next >= VariantInternal::get_vector2i(this)->y) {
				return false;
			}
			r_iter = next;
			return true;
		}
		case VECTOR3: {
			const Vector3 v = *VariantInternal::get_vector3(this);
			const double to = v.y;
			const double step = v.z;
			const double next = double(r_iter) + step;
			if ((step < 0 && next <= to) || (step > 0 && next >= to)) {
				return false;
			}
			r_iter = next;
			return true;
		}
		case VECTOR3I: {
			const Vector3i v = *VariantInternal::get_vector3i(this);
			const int64_t to = v.y;
			const int64_t step = v.z;
			const int64_t next = int64_t(r_iter) + step;
			if ((step < 0 && next <= to) || (step > 0 && next >= to)) {
				return false;
			}
			r_iter = next;
			return true;
		}
		case STRING: {
			const int64_t next = int64_t(int32_t(r_iter)) + 1;
			if (next >= VariantInternal::get_string(this)->length()) {
				return false;
			}
			r_iter = next;
			return true;
		}
		case DICTIONARY: {
			const Variant *next = VariantInternal::get_dictionary(this)->next(&r_iter);
			if (!next) {
				return false;
			}
			r_iter = *next;
			return true;
		}
		case OBJECT: {
			return _iter_object_step(*this, ITER_NAME(_iter_next), r_iter, r_valid);
		}
		case PACKED_INT64_ARRAY: {
			const int64_t next = int64_t(r_iter) + 1;
			if (next >= _container_size(*this)) {
				return false;
			}
			r_iter = next;
			return true;
		}
		case ARRAY:
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY: {
			const int64_t next = int64_t(int32_t(r_iter)) + 1;
			if (next >= _container_size(*this)) {
				return false;
			}
			r_iter = next;
			return true;
		}
		default:
			break;
	}
	r_valid = false;
	return false;
}

Variant Variant::iter_get(const Variant &r_iter, bool &r_valid) const {
	r_valid = true;
	switch (type) {
		case INT:
		case FLOAT:
		case VECTOR2:
		case VECTOR2I:
		case VECTOR3:
		case VECTOR3I:
		case DICTIONARY:
			return r_iter;
		case STRING: {
			const String *str = VariantInternal::get_string(this);
			const int64_t idx = int64_t(r_iter);
			if (idx < 0 || idx >= str->length()) {
				return String();
			}
			return str->substr(idx, 1);
		}
		case ARRAY: {
			const Array *arr = VariantInternal::get_array(this);
			const int64_t idx = int64_t(r_iter);
			if (idx < 0 || idx >= arr->size()) {
				r_valid = false;
				ERR_PRINT(vformat("iter_get: Index %d is out of bounds for Array of size %d.", idx, arr->size()));
				return Variant();
			}
			return arr->get(idx);
		}
		case OBJECT: {
			Object *obj = _iter_object(*this);
			if (!obj) {
				r_valid = false;
				return Variant();
			}
			const Variant *argp[] = { &r_iter };
			Callable::CallError ce;
			ce.error = Callable::CallError::CALL_OK;
			Variant ret = obj->callp(ITER_NAME(_iter_get), argp, 1, ce);
			if (ce.error != Callable::CallError::CALL_OK) {
				r_valid = false;
				return Variant();
			}
			return ret;
		}
		default:
			break;
	}

	const int64_t idx = int64_t(r_iter);
	Variant ret;
	bool ok = false;
	switch (type) {
		case PACKED_BYTE_ARRAY:
			ok = _packed_get<uint8_t>(VariantInternal::get_byte_array(this), idx, "PackedByteArray", ret);
			break;
		case PACKED_INT32_ARRAY:
			ok = _packed_get<int32_t>(VariantInternal::get_int32_array(this), idx, "PackedInt32Array", ret);
			break;
		case PACKED_INT64_ARRAY:
			ok = _packed_get<int64_t>(VariantInternal::get_int64_array(this), idx, "PackedInt64Array", ret);
			break;
		case PACKED_FLOAT32_ARRAY:
			ok = _packed_get<float>(VariantInternal::get_float32_array(this), idx, "PackedFloat32Array", ret);
			break;
		case PACKED_FLOAT64_ARRAY:
			ok = _packed_get<double>(VariantInternal::get_float64_array(this), idx, "PackedFloat64Array", ret);
			break;
		case PACKED_STRING_ARRAY:
			ok = _packed_get<String>(VariantInternal::get_string_array(this), idx, "PackedStringArray", ret);
			break;
		case PACKED_VECTOR2_ARRAY:
			ok = _packed_get<Vector2>(VariantInternal::get_vector2_array(this), idx, "PackedVector2Array", ret);
			break;
		case PACKED_VECTOR3_ARRAY:
			ok = _packed_get<Vector3>(VariantInternal::get_vector3_array(this), idx, "PackedVector3Array", ret);
			break;
		case PACKED_COLOR_ARRAY:
			ok = _packed_get<Color>(VariantInternal::get_color_array(this), idx, "PackedColorArray", ret);
			break;
		case PACKED_VECTOR4_ARRAY:
			ok = _packed_get<Vector4>(VariantInternal::get_vector4_array(this), idx, "PackedVector4Array", ret);
			break;
		default:
			break;
	}
	if (!ok) {
		r_valid = false;
		return Variant();
	}
	return ret;
}
