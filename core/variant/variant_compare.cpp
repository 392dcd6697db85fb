#include "core/variant/variant.h"

#include "core/object/object.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/variant_internal.h"

#include <cmath>

bool Variant::operator==(const Variant &p_variant) const {
	return hash_compare(p_variant);
}

bool Variant::operator!=(const Variant &p_variant) const {
	if (type != p_variant.type) {
		return true;
	}
	bool v;
	Variant r;
	evaluate(OP_NOT_EQUAL, *this, p_variant, r, v);
	return r;
}

bool Variant::operator<(const Variant &p_variant) const {
	if (type != p_variant.type) {
		return type < p_variant.type;
	}
	bool v;
	Variant r;
	evaluate(OP_LESS, *this, p_variant, r, v);
	return r;
}

bool Variant::booleanize() const {
	return !is_zero();
}

template <typename T>
static _FORCE_INLINE_ bool _packed_same(const Vector<T> &p_l, const Vector<T> &p_r) {
	if (p_l.size() != p_r.size()) {
		return false;
	}
	const T *l = p_l.ptr();
	const T *r = p_r.ptr();
	for (int i = 0; i < p_l.size(); i++) {
		if (!l[i].is_same(r[i])) {
			return false;
		}
	}
	return true;
}

template <typename T>
static _FORCE_INLINE_ bool _packed_float_same(const Vector<T> &p_l, const Vector<T> &p_r) {
	if (p_l.size() != p_r.size()) {
		return false;
	}
	const T *l = p_l.ptr();
	const T *r = p_r.ptr();
	for (int i = 0; i < p_l.size(); i++) {
		if (!(l[i] == r[i] || (std::isnan(l[i]) && std::isnan(r[i])))) {
			return false;
		}
	}
	return true;
}

bool Variant::hash_compare(const Variant &p_variant, int recursion_count, bool semantic_comparison) const {
	if (type != p_variant.type) {
		return false;
	}

	switch (type) {
		case INT:
			return _data._int == p_variant._data._int;
		case FLOAT: {
			if (_data._float == p_variant._data._float) {
				return true;
			}
			return semantic_comparison && std::isnan(_data._float) && std::isnan(p_variant._data._float);
		}
		case STRING:
			return *VariantInternal::get_string(this) == *VariantInternal::get_string(&p_variant);
		case STRING_NAME:
			return *VariantInternal::get_string_name(this) == *VariantInternal::get_string_name(&p_variant);
		case VECTOR2I:
			return *VariantInternal::get_vector2i(this) == *VariantInternal::get_vector2i(&p_variant);
		case VECTOR3I:
			return *VariantInternal::get_vector3i(this) == *VariantInternal::get_vector3i(&p_variant);
		case VECTOR4I:
			return *VariantInternal::get_vector4i(this) == *VariantInternal::get_vector4i(&p_variant);
		case RECT2I:
			return *VariantInternal::get_rect2i(this) == *VariantInternal::get_rect2i(&p_variant);
		case VECTOR2:
			return VariantInternal::get_vector2(this)->is_same(*VariantInternal::get_vector2(&p_variant));
		case VECTOR3:
			return VariantInternal::get_vector3(this)->is_same(*VariantInternal::get_vector3(&p_variant));
		case VECTOR4:
			return VariantInternal::get_vector4(this)->is_same(*VariantInternal::get_vector4(&p_variant));
		case RECT2: {
			const Rect2 *l = VariantInternal::get_rect2(this);
			const Rect2 *r = VariantInternal::get_rect2(&p_variant);
			return l->position.is_same(r->position) && l->size.is_same(r->size);
		}
		case TRANSFORM2D:
			return _data._transform2d->is_same(*p_variant._data._transform2d);
		case PLANE:
			return VariantInternal::get_plane(this)->is_same(*VariantInternal::get_plane(&p_variant));
		case QUATERNION:
			return VariantInternal::get_quaternion(this)->is_same(*VariantInternal::get_quaternion(&p_variant));
		case AABB:
			return _data._aabb->is_same(*p_variant._data._aabb);
		case BASIS:
			return _data._basis->is_same(*p_variant._data._basis);
		case TRANSFORM3D:
			return _data._transform3d->is_same(*p_variant._data._transform3d);
		case PROJECTION:
			return _data._projection->is_same(*p_variant._data._projection);
		case COLOR:
			return VariantInternal::get_color(this)->is_same(*VariantInternal::get_color(&p_variant));
		case DICTIONARY:
			return VariantInternal::get_dictionary(this)->recursive_equal(*VariantInternal::get_dictionary(&p_variant), recursion_count + 1);
		case ARRAY:
			return VariantInternal::get_array(this)->recursive_equal(*VariantInternal::get_array(&p_variant), recursion_count + 1);
		case PACKED_FLOAT32_ARRAY:
			return _packed_float_same(*VariantInternal::get_float32_array(this), *VariantInternal::get_float32_array(&p_variant));
		case PACKED_FLOAT64_ARRAY:
			return _packed_float_same(*VariantInternal::get_float64_array(this), *VariantInternal::get_float64_array(&p_variant));
		case PACKED_VECTOR2_ARRAY:
			return _packed_same(*VariantInternal::get_vector2_array(this), *VariantInternal::get_vector2_array(&p_variant));
		case PACKED_VECTOR3_ARRAY:
			return _packed_same(*VariantInternal::get_vector3_array(this), *VariantInternal::get_vector3_array(&p_variant));
		case PACKED_COLOR_ARRAY:
			return _packed_same(*VariantInternal::get_color_array(this), *VariantInternal::get_color_array(&p_variant));
		case PACKED_VECTOR4_ARRAY:
			return _packed_same(*VariantInternal::get_vector4_array(this), *VariantInternal::get_vector4_array(&p_variant));
		default: {
			bool v;
			Variant r;
			evaluate(OP_EQUAL, *this, p_variant, r, v);
			return r;
		}
	}
}

bool Variant::identity_compare(const Variant &p_variant) const {
	if (type != p_variant.type) {
		return false;
	}

	switch (type) {
		case OBJECT:
			return _get_obj().id == p_variant._get_obj().id;
		case DICTIONARY:
			return VariantInternal::get_dictionary(this)->id() == VariantInternal::get_dictionary(&p_variant)->id();
		case ARRAY:
			return VariantInternal::get_array(this)->id() == VariantInternal::get_array(&p_variant)->id();
		case PACKED_BYTE_ARRAY:
		case PACKED_INT32_ARRAY:
		case PACKED_INT64_ARRAY:
		case PACKED_FLOAT32_ARRAY:
		case PACKED_FLOAT64_ARRAY:
		case PACKED_STRING_ARRAY:
		case PACKED_VECTOR2_ARRAY:
		case PACKED_VECTOR3_ARRAY:
		case PACKED_COLOR_ARRAY:
		case PACKED_VECTOR4_ARRAY:
			return _data.packed_array == p_variant._data.packed_array;
		default:
			return hash_compare(p_variant);
	}
}

bool StringLikeVariantComparator::compare(const Variant &p_lhs, const Variant &p_rhs) {
	if (p_lhs.get_type() == p_rhs.get_type()) {
		// The frequent dictionary keys first, without the general dispatch.
		switch (p_lhs.get_type()) {
			case Variant::INT:
				return *VariantInternal::get_int(&p_lhs) == *VariantInternal::get_int(&p_rhs);
			case Variant::STRING:
				return *VariantInternal::get_string(&p_lhs) == *VariantInternal::get_string(&p_rhs);
			case Variant::STRING_NAME:
				return *VariantInternal::get_string_name(&p_lhs) == *VariantInternal::get_string_name(&p_rhs);
			default:
				return p_lhs.hash_compare(p_rhs);
		}
	}
	if (p_lhs.get_type() == Variant::STRING && p_rhs.get_type() == Variant::STRING_NAME) {
		return *VariantInternal::get_string(&p_lhs) == *VariantInternal::get_string_name(&p_rhs);
	}
	if (p_lhs.get_type() == Variant::STRING_NAME && p_rhs.get_type() == Variant::STRING) {
		return *VariantInternal::get_string_name(&p_lhs) == *VariantInternal::get_string(&p_rhs);
	}
	return false;
}

bool StringLikeVariantOrder::compare(const Variant &p_lhs, const Variant &p_rhs) {
	if (p_lhs.is_string() && p_rhs.is_string()) {
		const Variant::Type lt = p_lhs.get_type();
		const Variant::Type rt = p_rhs.get_type();
		if (lt == Variant::STRING) {
			if (rt == Variant::STRING) {
				return StringName::AlphCompare::compare(*VariantInternal::get_string(&p_lhs), *VariantInternal::get_string(&p_rhs));
			}
			return StringName::AlphCompare::compare(*VariantInternal::get_string(&p_lhs), *VariantInternal::get_string_name(&p_rhs));
		}
		if (rt == Variant::STRING) {
			return StringName::AlphCompare::compare(*VariantInternal::get_string_name(&p_lhs), *VariantInternal::get_string(&p_rhs));
		}
		return StringName::AlphCompare::compare(*VariantInternal::get_string_name(&p_lhs), *VariantInternal::get_string_name(&p_rhs));
	}
	return p_lhs < p_rhs;
}

/* Hashing */

uint32_t Variant::hash() const {
	// The frequent dictionary keys first, with the same results as recursive_hash.
	switch (type) {
		case INT:
			return hash_one_uint64((uint64_t)_data._int);
		case STRING:
			return VariantInternal::get_string(this)->hash();
		case STRING_NAME:
			return VariantInternal::get_string_name(this)->hash();
		default:
			return recursive_hash(0);
	}
}

template <typename T>
static _FORCE_INLINE_ uint32_t _hash_packed_raw(const Vector<T> &p_arr) {
	int len = p_arr.size();
	if (likely(len)) {
		return hash_murmur3_buffer(p_arr.ptr(), len * sizeof(T), HASH_MURMUR3_SEED);
	}
	return hash_murmur3_one_64(0, HASH_MURMUR3_SEED);
}

uint32_t Variant::recursive_hash(int recursion_count) const {
	switch (type) {
		case NIL:
			return 0;
		case BOOL:
			return _data._bool ? 1 : 0;
		case INT:
			return hash_one_uint64((uint64_t)_data._int);
		case FLOAT:
			return hash_murmur3_one_double(_data._float, HASH_MURMUR3_SEED);
		case STRING:
			return VariantInternal::get_string(this)->hash();
		case VECTOR2:
			return HashMapHasherDefault::hash(*VariantInternal::get_vector2(this));
		case VECTOR2I:
			return HashMapHasherDefault::hash(*VariantInternal::get_vector2i(this));
		case RECT2:
			return HashMapHasherDefault::hash(*VariantInternal::get_rect2(this));
		case RECT2I:
			return HashMapHasherDefault::hash(*VariantInternal::get_rect2i(this));
		case TRANSFORM2D: {
			uint32_t h = HASH_MURMUR3_SEED;
			const Transform2D &t = *_data._transform2d;
			h = hash_murmur3_one_real(t[0].x, h);
			h = hash_murmur3_one_real(t[0].y, h);
			h = hash_murmur3_one_real(t[1].x, h);
			h = hash_murmur3_one_real(t[1].y, h);
			h = hash_murmur3_one_real(t[2].x, h);
			h = hash_murmur3_one_real(t[2].y, h);
			return hash_fmix32(h);
		}
		case VECTOR3:
			return HashMapHasherDefault::hash(*VariantInternal::get_vector3(this));
		case VECTOR3I:
			return HashMapHasherDefault::hash(*VariantInternal::get_vector3i(this));
		case VECTOR4:
			return HashMapHasherDefault::hash(*VariantInternal::get_vector4(this));
		case VECTOR4I:
			return HashMapHasherDefault::hash(*VariantInternal::get_vector4i(this));
		case PLANE: {
			uint32_t h = HASH_MURMUR3_SEED;
			const Plane &p = *VariantInternal::get_plane(this);
			h = hash_murmur3_one_real(p.normal.x, h);
			h = hash_murmur3_one_real(p.normal.y, h);
			h = hash_murmur3_one_real(p.normal.z, h);
			h = hash_murmur3_one_real(p.d, h);
			return hash_fmix32(h);
		}
		case AABB: {
			// Position, then size, component by component; then the final mix.
			const ::AABB &b = *_data._aabb;
			uint32_t h = hash_murmur3_one_real(b.position.x);
			h = hash_murmur3_one_real(b.position.y, h);
			h = hash_murmur3_one_real(b.position.z, h);
			h = hash_murmur3_one_real(b.size.x, h);
			h = hash_murmur3_one_real(b.size.y, h);
			h = hash_murmur3_one_real(b.size.z, h);
			return hash_fmix32(h);
		}
		case QUATERNION: {
			uint32_t h = HASH_MURMUR3_SEED;
			const Quaternion &q = *VariantInternal::get_quaternion(this);
			h = hash_murmur3_one_real(q.x, h);
			h = hash_murmur3_one_real(q.y, h);
			h = hash_murmur3_one_real(q.z, h);
			h = hash_murmur3_one_real(q.w, h);
			return hash_fmix32(h);
		}
		case BASIS: {
			uint32_t h = HASH_MURMUR3_SEED;
			const Basis &b = *_data._basis;
			for (int i = 0; i < 3; i++) {
				h = hash_murmur3_one_real(b[i].x, h);
				h = hash_murmur3_one_real(b[i].y, h);
				h = hash_murmur3_one_real(b[i].z, h);
			}
			return hash_fmix32(h);
		}
		case TRANSFORM3D: {
			uint32_t h = HASH_MURMUR3_SEED;
			const Transform3D &t = *_data._transform3d;
			for (int i = 0; i < 3; i++) {
				h = hash_murmur3_one_real(t.basis[i].x, h);
				h = hash_murmur3_one_real(t.basis[i].y, h);
				h = hash_murmur3_one_real(t.basis[i].z, h);
			}
			h = hash_murmur3_one_real(t.origin.x, h);
			h = hash_murmur3_one_real(t.origin.y, h);
			h = hash_murmur3_one_real(t.origin.z, h);
			return hash_fmix32(h);
		}
		case PROJECTION: {
			uint32_t h = HASH_MURMUR3_SEED;
			const Projection &t = *_data._projection;
			for (int i = 0; i < 4; i++) {
				h = hash_murmur3_one_real(t.columns[i].x, h);
				h = hash_murmur3_one_real(t.columns[i].y, h);
				h = hash_murmur3_one_real(t.columns[i].z, h);
				h = hash_murmur3_one_real(t.columns[i].w, h);
			}
			return hash_fmix32(h);
		}
		case COLOR: {
			uint32_t h = HASH_MURMUR3_SEED;
			const Color &c = *VariantInternal::get_color(this);
			h = hash_murmur3_one_float(c.r, h);
			h = hash_murmur3_one_float(c.g, h);
			h = hash_murmur3_one_float(c.b, h);
			h = hash_murmur3_one_float(c.a, h);
			return hash_fmix32(h);
		}
		case RID:
			return hash_one_uint64(VariantInternal::get_rid(this)->get_id());
		case OBJECT:
			return hash_one_uint64((uint64_t)_get_obj().id);
		case STRING_NAME:
			return VariantInternal::get_string_name(this)->hash();
		case NODE_PATH:
			return VariantInternal::get_node_path(this)->hash();
		case DICTIONARY:
			return VariantInternal::get_dictionary(this)->recursive_hash(recursion_count);
		case CALLABLE:
			return VariantInternal::get_callable(this)->hash();
		case SIGNAL: {
			const Signal &s = *VariantInternal::get_signal(this);
			uint32_t hash = s.get_name().hash();
			return hash_murmur3_one_64((uint64_t)s.get_object_id(), hash);
		}
		case ARRAY:
			return VariantInternal::get_array(this)->recursive_hash(recursion_count);
		case PACKED_BYTE_ARRAY:
			return _hash_packed_raw(*VariantInternal::get_byte_array(this));
		case PACKED_INT32_ARRAY:
			return _hash_packed_raw(*VariantInternal::get_int32_array(this));
		case PACKED_INT64_ARRAY:
			return _hash_packed_raw(*VariantInternal::get_int64_array(this));
		case PACKED_FLOAT32_ARRAY: {
			const PackedFloat32Array &arr = *VariantInternal::get_float32_array(this);
			int len = arr.size();
			if (likely(len)) {
				const float *r = arr.ptr();
				uint32_t h = HASH_MURMUR3_SEED;
				for (int32_t i = 0; i < len; i++) {
					h = hash_murmur3_one_float(r[i], h);
				}
				return hash_fmix32(h);
			}
			return hash_murmur3_one_float(0.0, HASH_MURMUR3_SEED);
		}
		case PACKED_FLOAT64_ARRAY: {
			const PackedFloat64Array &arr = *VariantInternal::get_float64_array(this);
			int len = arr.size();
			if (likely(len)) {
				const double *r = arr.ptr();
				uint32_t h = HASH_MURMUR3_SEED;
				for (int32_t i = 0; i < len; i++) {
					h = hash_murmur3_one_double(r[i], h);
				}
				return hash_fmix32(h);
			}
			return hash_murmur3_one_double(0.0, HASH_MURMUR3_SEED);
		}
		case PACKED_STRING_ARRAY: {
			uint32_t hash = HASH_MURMUR3_SEED;
			const PackedStringArray &arr = *VariantInternal::get_string_array(this);
			int len = arr.size();
			if (likely(len)) {
				const String *r = arr.ptr();
				for (int i = 0; i < len; i++) {
					hash = hash_murmur3_one_32(r[i].hash(), hash);
				}
				hash = hash_fmix32(hash);
			}
			return hash;
		}
		case PACKED_VECTOR2_ARRAY: {
			uint32_t hash = HASH_MURMUR3_SEED;
			const PackedVector2Array &arr = *VariantInternal::get_vector2_array(this);
			int len = arr.size();
			if (likely(len)) {
				const Vector2 *r = arr.ptr();
				for (int i = 0; i < len; i++) {
					hash = hash_murmur3_one_real(r[i].x, hash);
					hash = hash_murmur3_one_real(r[i].y, hash);
				}
				hash = hash_fmix32(hash);
			}
			return hash;
		}
		case PACKED_VECTOR3_ARRAY: {
			uint32_t hash = HASH_MURMUR3_SEED;
			const PackedVector3Array &arr = *VariantInternal::get_vector3_array(this);
			int len = arr.size();
			if (likely(len)) {
				const Vector3 *r = arr.ptr();
				for (int i = 0; i < len; i++) {
					hash = hash_murmur3_one_real(r[i].x, hash);
					hash = hash_murmur3_one_real(r[i].y, hash);
					hash = hash_murmur3_one_real(r[i].z, hash);
				}
				hash = hash_fmix32(hash);
			}
			return hash;
		}
		case PACKED_COLOR_ARRAY: {
			uint32_t hash = HASH_MURMUR3_SEED;
			const PackedColorArray &arr = *VariantInternal::get_color_array(this);
			int len = arr.size();
			if (likely(len)) {
				const Color *r = arr.ptr();
				for (int i = 0; i < len; i++) {
					hash = hash_murmur3_one_float(r[i].r, hash);
					hash = hash_murmur3_one_float(r[i].g, hash);
					hash = hash_murmur3_one_float(r[i].b, hash);
					hash = hash_murmur3_one_float(r[i].a, hash);
				}
				hash = hash_fmix32(hash);
			}
			return hash;
		}
		case PACKED_VECTOR4_ARRAY: {
			uint32_t hash = HASH_MURMUR3_SEED;
			const PackedVector4Array &arr = *VariantInternal::get_vector4_array(this);
			int len = arr.size();
			if (likely(len)) {
				const Vector4 *r = arr.ptr();
				for (int i = 0; i < len; i++) {
					hash = hash_murmur3_one_real(r[i].x, hash);
					hash = hash_murmur3_one_real(r[i].y, hash);
					hash = hash_murmur3_one_real(r[i].z, hash);
					hash = hash_murmur3_one_real(r[i].w, hash);
				}
				hash = hash_fmix32(hash);
			}
			return hash;
		}
		default:
			break;
	}
	return 0;
}

/* Zero and one */

bool Variant::is_zero() const {
	switch (type) {
		case NIL:
			return true;
		case BOOL:
			return !(_data._bool);
		case INT:
			return _data._int == 0;
		case FLOAT:
			return _data._float == 0;
		case STRING:
			return *VariantInternal::get_string(this) == String();
		case VECTOR2:
			return *VariantInternal::get_vector2(this) == Vector2();
		case VECTOR2I:
			return *VariantInternal::get_vector2i(this) == Vector2i();
		case RECT2:
			return *VariantInternal::get_rect2(this) == Rect2();
		case RECT2I:
			return *VariantInternal::get_rect2i(this) == Rect2i();
		case TRANSFORM2D:
			return *_data._transform2d == Transform2D();
		case VECTOR3:
			return *VariantInternal::get_vector3(this) == Vector3();
		case VECTOR3I:
			return *VariantInternal::get_vector3i(this) == Vector3i();
		case VECTOR4:
			return *VariantInternal::get_vector4(this) == Vector4();
		case VECTOR4I:
			return *VariantInternal::get_vector4i(this) == Vector4i();
		case PLANE:
			return *VariantInternal::get_plane(this) == Plane();
		case QUATERNION:
			return *VariantInternal::get_quaternion(this) == Quaternion();
		case AABB:
			return *_data._aabb == ::AABB();
		case BASIS:
			return *_data._basis == Basis();
		case TRANSFORM3D:
			return *_data._transform3d == Transform3D();
		case PROJECTION:
			return *_data._projection == Projection();
		case COLOR:
			return *VariantInternal::get_color(this) == Color(0, 0, 0, 1);
		case STRING_NAME:
			return *VariantInternal::get_string_name(this) == StringName();
		case NODE_PATH:
			return VariantInternal::get_node_path(this)->is_empty();
		case RID:
			return VariantInternal::get_rid(this)->get_id() == 0;
		case OBJECT:
			return get_validated_object() == nullptr;
		case CALLABLE:
			return VariantInternal::get_callable(this)->is_null();
		case SIGNAL:
			return VariantInternal::get_signal(this)->is_null();
		case DICTIONARY:
			return VariantInternal::get_dictionary(this)->is_empty();
		case ARRAY:
			return VariantInternal::get_array(this)->is_empty();
		case PACKED_BYTE_ARRAY:
			return VariantInternal::get_byte_array(this)->is_empty();
		case PACKED_INT32_ARRAY:
			return VariantInternal::get_int32_array(this)->is_empty();
		case PACKED_INT64_ARRAY:
			return VariantInternal::get_int64_array(this)->is_empty();
		case PACKED_FLOAT32_ARRAY:
			return VariantInternal::get_float32_array(this)->is_empty();
		case PACKED_FLOAT64_ARRAY:
			return VariantInternal::get_float64_array(this)->is_empty();
		case PACKED_STRING_ARRAY:
			return VariantInternal::get_string_array(this)->is_empty();
		case PACKED_VECTOR2_ARRAY:
			return VariantInternal::get_vector2_array(this)->is_empty();
		case PACKED_VECTOR3_ARRAY:
			return VariantInternal::get_vector3_array(this)->is_empty();
		case PACKED_COLOR_ARRAY:
			return VariantInternal::get_color_array(this)->is_empty();
		case PACKED_VECTOR4_ARRAY:
			return VariantInternal::get_vector4_array(this)->is_empty();
		default: {
		}
	}
	return false;
}

bool Variant::is_one() const {
	switch (type) {
		case NIL:
			return true;
		case BOOL:
			return _data._bool;
		case INT:
			return _data._int == 1;
		case FLOAT:
			return _data._float == 1;
		case VECTOR2:
			return *VariantInternal::get_vector2(this) == Vector2(1, 1);
		case VECTOR2I:
			return *VariantInternal::get_vector2i(this) == Vector2i(1, 1);
		case RECT2:
			return *VariantInternal::get_rect2(this) == Rect2(1, 1, 1, 1);
		case RECT2I:
			return *VariantInternal::get_rect2i(this) == Rect2i(1, 1, 1, 1);
		case VECTOR3:
			return *VariantInternal::get_vector3(this) == Vector3(1, 1, 1);
		case VECTOR3I:
			return *VariantInternal::get_vector3i(this) == Vector3i(1, 1, 1);
		case VECTOR4:
			return *VariantInternal::get_vector4(this) == Vector4(1, 1, 1, 1);
		case VECTOR4I:
			return *VariantInternal::get_vector4i(this) == Vector4i(1, 1, 1, 1);
		case PLANE:
			return *VariantInternal::get_plane(this) == Plane(1, 1, 1, 1);
		case COLOR:
			return *VariantInternal::get_color(this) == Color(1, 1, 1, 1);
		default: {
			return !is_zero();
		}
	}
}
