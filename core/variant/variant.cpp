#include "core/variant/variant.h"

#include "core/io/ip_address.h"
#include "core/io/resource.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/templates/hash_map.h"
#include "core/variant/variant_internal.h"
#include "core/variant/variant_pools.h"

#include <new>

const bool Variant::needs_deinit[Variant::VARIANT_MAX] = {
	false, // NIL
	false, // BOOL
	false, // INT
	false, // FLOAT
	true, // STRING
	false, // VECTOR2
	false, // VECTOR2I
	false, // RECT2
	false, // RECT2I
	false, // VECTOR3
	false, // VECTOR3I
	true, // TRANSFORM2D
	false, // VECTOR4
	false, // VECTOR4I
	false, // PLANE
	false, // QUATERNION
	true, // AABB
	true, // BASIS
	true, // TRANSFORM3D
	true, // PROJECTION
	false, // COLOR
	true, // STRING_NAME
	true, // NODE_PATH
	false, // RID
	true, // OBJECT
	true, // CALLABLE
	true, // SIGNAL
	true, // DICTIONARY
	true, // ARRAY
	true, // PACKED_BYTE_ARRAY
	true, // PACKED_INT32_ARRAY
	true, // PACKED_INT64_ARRAY
	true, // PACKED_FLOAT32_ARRAY
	true, // PACKED_FLOAT64_ARRAY
	true, // PACKED_STRING_ARRAY
	true, // PACKED_VECTOR2_ARRAY
	true, // PACKED_VECTOR3_ARRAY
	true, // PACKED_COLOR_ARRAY
	true, // PACKED_VECTOR4_ARRAY
};

static_assert(sizeof(Variant) == 24, "A Variant is a 32-bit tag and 16 aligned data bytes.");

/* Payload pools */

static_assert(sizeof(Transform2D) <= sizeof(real_t) * 6 && sizeof(::AABB) <= sizeof(real_t) * 6);
static_assert(sizeof(Basis) <= sizeof(real_t) * 12 && sizeof(Transform3D) <= sizeof(real_t) * 12);
static_assert(sizeof(Projection) <= sizeof(real_t) * 16);

#define NEW_SMALL(m_type, m_value) (new (VariantPools::alloc_small()) m_type(m_value))
#define NEW_MEDIUM(m_type, m_value) (new (VariantPools::alloc_medium()) m_type(m_value))
#define NEW_LARGE(m_type, m_value) (new (VariantPools::alloc_large()) m_type(m_value))

void VariantInternal::init_transform2d(Variant *v) {
	v->_data._transform2d = NEW_SMALL(Transform2D, Transform2D());
	v->type = Variant::TRANSFORM2D;
}
void VariantInternal::init_aabb(Variant *v) {
	v->_data._aabb = NEW_SMALL(::AABB, ::AABB());
	v->type = Variant::AABB;
}
void VariantInternal::init_basis(Variant *v) {
	v->_data._basis = NEW_MEDIUM(Basis, Basis());
	v->type = Variant::BASIS;
}
void VariantInternal::init_transform(Variant *v) {
	v->_data._transform3d = NEW_MEDIUM(Transform3D, Transform3D());
	v->type = Variant::TRANSFORM3D;
}
void VariantInternal::init_projection(Variant *v) {
	v->_data._projection = NEW_LARGE(Projection, Projection());
	v->type = Variant::PROJECTION;
}

void VariantInternal::initialize(Variant *v, Variant::Type p_type) {
	switch (p_type) {
		case Variant::NIL:
			v->type = Variant::NIL;
			break;
		case Variant::BOOL:
			init_bool(v);
			break;
		case Variant::INT:
			init_int(v);
			break;
		case Variant::FLOAT:
			init_float(v);
			break;
		case Variant::STRING:
			init_string(v);
			break;
		case Variant::VECTOR2:
			init_vector2(v);
			break;
		case Variant::VECTOR2I:
			init_vector2i(v);
			break;
		case Variant::RECT2:
			init_rect2(v);
			break;
		case Variant::RECT2I:
			init_rect2i(v);
			break;
		case Variant::VECTOR3:
			init_vector3(v);
			break;
		case Variant::VECTOR3I:
			init_vector3i(v);
			break;
		case Variant::TRANSFORM2D:
			init_transform2d(v);
			break;
		case Variant::VECTOR4:
			init_vector4(v);
			break;
		case Variant::VECTOR4I:
			init_vector4i(v);
			break;
		case Variant::PLANE:
			init_plane(v);
			break;
		case Variant::QUATERNION:
			init_quaternion(v);
			break;
		case Variant::AABB:
			init_aabb(v);
			break;
		case Variant::BASIS:
			init_basis(v);
			break;
		case Variant::TRANSFORM3D:
			init_transform(v);
			break;
		case Variant::PROJECTION:
			init_projection(v);
			break;
		case Variant::COLOR:
			init_color(v);
			break;
		case Variant::STRING_NAME:
			init_string_name(v);
			break;
		case Variant::NODE_PATH:
			init_node_path(v);
			break;
		case Variant::RID:
			init_rid(v);
			break;
		case Variant::OBJECT:
			init_object(v);
			break;
		case Variant::CALLABLE:
			init_callable(v);
			break;
		case Variant::SIGNAL:
			init_signal(v);
			break;
		case Variant::DICTIONARY:
			init_dictionary(v);
			break;
		case Variant::ARRAY:
			init_array(v);
			break;
		case Variant::PACKED_BYTE_ARRAY:
			init_byte_array(v);
			break;
		case Variant::PACKED_INT32_ARRAY:
			init_int32_array(v);
			break;
		case Variant::PACKED_INT64_ARRAY:
			init_int64_array(v);
			break;
		case Variant::PACKED_FLOAT32_ARRAY:
			init_float32_array(v);
			break;
		case Variant::PACKED_FLOAT64_ARRAY:
			init_float64_array(v);
			break;
		case Variant::PACKED_STRING_ARRAY:
			init_string_array(v);
			break;
		case Variant::PACKED_VECTOR2_ARRAY:
			init_vector2_array(v);
			break;
		case Variant::PACKED_VECTOR3_ARRAY:
			init_vector3_array(v);
			break;
		case Variant::PACKED_COLOR_ARRAY:
			init_color_array(v);
			break;
		case Variant::PACKED_VECTOR4_ARRAY:
			init_vector4_array(v);
			break;
		default:
			break;
	}
}

/* Object slot */

void Variant::ObjData::ref(const ObjData &p_from) {
	if (id == p_from.id) {
		return;
	}
	// The new reference is taken before the old one is released.
	ObjData cleanup_ref = *this;
	*this = p_from;
	if (id.is_ref_counted()) {
		RefCounted *ref_counted = static_cast<RefCounted *>(obj);
		if (!ref_counted->reference()) {
			*this = ObjData();
		}
	}
	cleanup_ref.unref();
}

void Variant::ObjData::ref_pointer(Object *p_object) {
	if (p_object == obj) {
		return;
	}
	ObjData cleanup_ref = *this;
	if (p_object) {
		*this = ObjData{ p_object->get_instance_id(), p_object };
		if (id.is_ref_counted()) {
			RefCounted *ref_counted = static_cast<RefCounted *>(p_object);
			if (!ref_counted->init_ref()) {
				*this = ObjData();
			}
		}
	} else {
		*this = ObjData();
	}
	cleanup_ref.unref();
}

void Variant::ObjData::unref() {
	if (id.is_ref_counted()) {
		RefCounted *ref_counted = static_cast<RefCounted *>(obj);
		if (ref_counted->unreference()) {
			memdelete(ref_counted);
		}
	}
	*this = ObjData();
}

/* Packed-array holder */

void Variant::PackedArrayRefBase::destroy(PackedArrayRefBase *p_array) {
	if (p_array->refcount.unref()) {
		memdelete(p_array);
	}
}

Variant::PackedArrayRefBase *Variant::PackedArrayRefBase::reference_from(PackedArrayRefBase *p_base, PackedArrayRefBase *p_from) {
	if (p_base == p_from) {
		return p_base;
	}
	if (p_from->reference()) {
		destroy(p_base);
		return p_from;
	}
	return p_base;
}

/* Copy, assignment, clearing */

void Variant::reference(const Variant &p_variant) {
	if (type == OBJECT && p_variant.type == OBJECT) {
		_get_obj().ref(p_variant._get_obj());
		return;
	}

	// Build the copy first: the source may live inside what clearing this value frees.
	Variant copy;
	copy.type = p_variant.type;
	switch (p_variant.type) {
		case NIL:
			break;
		case BOOL:
		case INT:
		case FLOAT:
		case VECTOR2:
		case VECTOR2I:
		case RECT2:
		case RECT2I:
		case VECTOR3:
		case VECTOR3I:
		case VECTOR4:
		case VECTOR4I:
		case PLANE:
		case QUATERNION:
		case COLOR:
		case RID:
			copy._data = p_variant._data;
			break;
		case STRING:
			memnew_placement(copy._data._mem, String(*reinterpret_cast<const String *>(p_variant._data._mem)));
			break;
		case TRANSFORM2D:
			copy._data._transform2d = NEW_SMALL(Transform2D, *p_variant._data._transform2d);
			break;
		case AABB:
			copy._data._aabb = NEW_SMALL(::AABB, *p_variant._data._aabb);
			break;
		case BASIS:
			copy._data._basis = NEW_MEDIUM(Basis, *p_variant._data._basis);
			break;
		case TRANSFORM3D:
			copy._data._transform3d = NEW_MEDIUM(Transform3D, *p_variant._data._transform3d);
			break;
		case PROJECTION:
			copy._data._projection = NEW_LARGE(Projection, *p_variant._data._projection);
			break;
		case STRING_NAME:
			memnew_placement(copy._data._mem, StringName(*reinterpret_cast<const StringName *>(p_variant._data._mem)));
			break;
		case NODE_PATH:
			memnew_placement(copy._data._mem, NodePath(*reinterpret_cast<const NodePath *>(p_variant._data._mem)));
			break;
		case OBJECT:
			memnew_placement(copy._data._mem, ObjData);
			copy._get_obj().ref(p_variant._get_obj());
			break;
		case CALLABLE:
			memnew_placement(copy._data._mem, Callable(*reinterpret_cast<const Callable *>(p_variant._data._mem)));
			break;
		case SIGNAL:
			memnew_placement(copy._data._mem, Signal(*reinterpret_cast<const Signal *>(p_variant._data._mem)));
			break;
		case DICTIONARY:
			memnew_placement(copy._data._mem, Dictionary(*reinterpret_cast<const Dictionary *>(p_variant._data._mem)));
			break;
		case ARRAY:
			memnew_placement(copy._data._mem, Array(*reinterpret_cast<const Array *>(p_variant._data._mem)));
			break;

#define PACKED_COPY(m_enum, m_elem)                                                             \
	case m_enum:                                                                                \
		copy._data.packed_array = p_variant._data.packed_array->reference();                   \
		if (!copy._data.packed_array) {                                                         \
			copy._data.packed_array = PackedArrayRef<m_elem>::create();                         \
		}                                                                                       \
		break;
			PACKED_COPY(PACKED_BYTE_ARRAY, uint8_t)
			PACKED_COPY(PACKED_INT32_ARRAY, int32_t)
			PACKED_COPY(PACKED_INT64_ARRAY, int64_t)
			PACKED_COPY(PACKED_FLOAT32_ARRAY, float)
			PACKED_COPY(PACKED_FLOAT64_ARRAY, double)
			PACKED_COPY(PACKED_STRING_ARRAY, String)
			PACKED_COPY(PACKED_VECTOR2_ARRAY, Vector2)
			PACKED_COPY(PACKED_VECTOR3_ARRAY, Vector3)
			PACKED_COPY(PACKED_COLOR_ARRAY, Color)
			PACKED_COPY(PACKED_VECTOR4_ARRAY, Vector4)
#undef PACKED_COPY
		default:
			copy.type = NIL;
			break;
	}

	clear();
	type = copy.type;
	_data = copy._data;
	copy.type = NIL;
}

void Variant::operator=(const Variant &p_variant) {
	if (unlikely(this == &p_variant)) {
		return;
	}

	// Between values that own nothing, assignment is a copy of the bytes.
	if (p_variant.type != NIL && !needs_deinit[type] && !needs_deinit[p_variant.type]) {
		type = p_variant.type;
		_data = p_variant._data;
		return;
	}

	if (unlikely(type != p_variant.type)) {
		reference(p_variant);
		return;
	}

	switch (p_variant.type) {
		case NIL:
			break;
		case BOOL:
		case INT:
		case FLOAT:
		case VECTOR2:
		case VECTOR2I:
		case RECT2:
		case RECT2I:
		case VECTOR3:
		case VECTOR3I:
		case VECTOR4:
		case VECTOR4I:
		case PLANE:
		case QUATERNION:
		case COLOR:
		case RID:
			_data = p_variant._data;
			break;
		case STRING:
			*reinterpret_cast<String *>(_data._mem) = *reinterpret_cast<const String *>(p_variant._data._mem);
			break;
		case TRANSFORM2D:
			*_data._transform2d = *(p_variant._data._transform2d);
			break;
		case AABB:
			*_data._aabb = *(p_variant._data._aabb);
			break;
		case BASIS:
			*_data._basis = *(p_variant._data._basis);
			break;
		case TRANSFORM3D:
			*_data._transform3d = *(p_variant._data._transform3d);
			break;
		case PROJECTION:
			*_data._projection = *(p_variant._data._projection);
			break;
		case STRING_NAME:
			*reinterpret_cast<StringName *>(_data._mem) = *reinterpret_cast<const StringName *>(p_variant._data._mem);
			break;
		case NODE_PATH:
			*reinterpret_cast<NodePath *>(_data._mem) = *reinterpret_cast<const NodePath *>(p_variant._data._mem);
			break;
		case OBJECT:
			_get_obj().ref(p_variant._get_obj());
			break;
		case CALLABLE:
			*reinterpret_cast<Callable *>(_data._mem) = *reinterpret_cast<const Callable *>(p_variant._data._mem);
			break;
		case SIGNAL:
			*reinterpret_cast<Signal *>(_data._mem) = *reinterpret_cast<const Signal *>(p_variant._data._mem);
			break;
		case DICTIONARY:
			*reinterpret_cast<Dictionary *>(_data._mem) = *reinterpret_cast<const Dictionary *>(p_variant._data._mem);
			break;
		case ARRAY:
			*reinterpret_cast<Array *>(_data._mem) = *reinterpret_cast<const Array *>(p_variant._data._mem);
			break;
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
			_data.packed_array = PackedArrayRefBase::reference_from(_data.packed_array, p_variant._data.packed_array);
			break;
		default:
			break;
	}
}

Variant::Variant(const Variant &p_variant) {
	// Values that own nothing (numbers, inline math types, ids) are their bytes.
	if (p_variant.type != NIL && !needs_deinit[p_variant.type]) {
		type = p_variant.type;
		_data = p_variant._data;
		return;
	}
	reference(p_variant);
}

// Destroys a payload kept in a pool bucket and gives the bucket back.
template <typename T>
static void _free_pooled(T *&r_payload, void (*p_free)(void *)) {
	if (r_payload) {
		r_payload->~T();
		p_free(r_payload);
		r_payload = nullptr;
	}
}

void Variant::_clear_internal() {
	switch (type) {
		case STRING:
			reinterpret_cast<String *>(_data._mem)->~String();
			break;
		case TRANSFORM2D:
			_free_pooled(_data._transform2d, VariantPools::free_small);
			break;
		case AABB:
			_free_pooled(_data._aabb, VariantPools::free_small);
			break;
		case BASIS:
			_free_pooled(_data._basis, VariantPools::free_medium);
			break;
		case TRANSFORM3D:
			_free_pooled(_data._transform3d, VariantPools::free_medium);
			break;
		case PROJECTION:
			_free_pooled(_data._projection, VariantPools::free_large);
			break;
		case STRING_NAME:
			reinterpret_cast<StringName *>(_data._mem)->~StringName();
			break;
		case NODE_PATH:
			reinterpret_cast<NodePath *>(_data._mem)->~NodePath();
			break;
		case OBJECT:
			_get_obj().unref();
			break;
		case CALLABLE:
			reinterpret_cast<Callable *>(_data._mem)->~Callable();
			break;
		case SIGNAL:
			reinterpret_cast<Signal *>(_data._mem)->~Signal();
			break;
		case DICTIONARY:
			reinterpret_cast<Dictionary *>(_data._mem)->~Dictionary();
			break;
		case ARRAY:
			reinterpret_cast<Array *>(_data._mem)->~Array();
			break;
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
			PackedArrayRefBase::destroy(_data.packed_array);
			break;
		default:
			break;
	}
}

void Variant::zero() {
	switch (type) {
		case NIL:
			break;
		case BOOL:
			_data._bool = false;
			break;
		case INT:
			_data._int = 0;
			break;
		case FLOAT:
			_data._float = 0;
			break;
		case VECTOR2:
			*reinterpret_cast<Vector2 *>(_data._mem) = Vector2();
			break;
		case VECTOR2I:
			*reinterpret_cast<Vector2i *>(_data._mem) = Vector2i();
			break;
		case RECT2:
			*reinterpret_cast<Rect2 *>(_data._mem) = Rect2();
			break;
		case RECT2I:
			*reinterpret_cast<Rect2i *>(_data._mem) = Rect2i();
			break;
		case VECTOR3:
			*reinterpret_cast<Vector3 *>(_data._mem) = Vector3();
			break;
		case VECTOR3I:
			*reinterpret_cast<Vector3i *>(_data._mem) = Vector3i();
			break;
		case VECTOR4:
			*reinterpret_cast<Vector4 *>(_data._mem) = Vector4();
			break;
		case VECTOR4I:
			*reinterpret_cast<Vector4i *>(_data._mem) = Vector4i();
			break;
		case PLANE:
			*reinterpret_cast<Plane *>(_data._mem) = Plane();
			break;
		case QUATERNION:
			*reinterpret_cast<Quaternion *>(_data._mem) = Quaternion();
			break;
		case COLOR:
			*reinterpret_cast<Color *>(_data._mem) = Color(0, 0, 0, 1);
			break;
		default: {
			Type prev_type = type;
			clear();
			Callable::CallError ce;
			construct(prev_type, *this, nullptr, 0, ce);
			if (type != prev_type) {
				// The constructor tables are not filled yet: build the default directly.
				clear();
				VariantInternal::initialize(this, prev_type);
			}
		} break;
	}
}

/* Queries */

bool Variant::is_type_shared(Variant::Type p_type) {
	switch (p_type) {
		case OBJECT:
		case ARRAY:
		case DICTIONARY:
			return true;
		default:
			break;
	}
	return false;
}

bool Variant::is_shared() const {
	return is_type_shared(type);
}

bool Variant::is_ref_counted() const {
	return type == OBJECT && _get_obj().id.is_ref_counted();
}

bool Variant::is_null() const {
	if (type == OBJECT && _get_obj().obj) {
		return false;
	}
	return true;
}

bool Variant::is_read_only() const {
	switch (type) {
		case ARRAY:
			return reinterpret_cast<const Array *>(_data._mem)->is_read_only();
		case DICTIONARY:
			return reinterpret_cast<const Dictionary *>(_data._mem)->is_read_only();
		default:
			return false;
	}
}

Object *Variant::get_validated_object() const {
	if (type == OBJECT) {
		return ObjectDB::get_instance(_get_obj().id);
	}
	return nullptr;
}

Object *Variant::get_validated_object_with_check(bool &r_previously_freed) const {
	if (type == OBJECT) {
		Object *instance = ObjectDB::get_instance(_get_obj().id);
		r_previously_freed = !instance && _get_obj().id != ObjectID();
		return instance;
	}
	r_previously_freed = false;
	return nullptr;
}

/* Construction */

Variant::Variant(bool p_bool) :
		type(BOOL) {
	_data._bool = p_bool;
}

Variant::Variant(signed int p_int) :
		type(INT) {
	_data._int = p_int;
}

Variant::Variant(unsigned int p_int) :
		type(INT) {
	_data._int = int64_t(p_int);
}

Variant::Variant(signed short p_short) :
		type(INT) {
	_data._int = p_short;
}

Variant::Variant(unsigned short p_short) :
		type(INT) {
	_data._int = int64_t(p_short);
}

Variant::Variant(signed char p_char) :
		type(INT) {
	_data._int = p_char;
}

Variant::Variant(unsigned char p_char) :
		type(INT) {
	_data._int = int64_t(p_char);
}

Variant::Variant(long p_int) :
		type(INT) {
	_data._int = int64_t(p_int);
}

Variant::Variant(unsigned long p_int) :
		type(INT) {
	_data._int = int64_t(p_int);
}

Variant::Variant(long long p_int) :
		type(INT) {
	_data._int = int64_t(p_int);
}

Variant::Variant(unsigned long long p_int) :
		type(INT) {
	_data._int = int64_t(p_int);
}

Variant::Variant(float p_float) :
		type(FLOAT) {
	_data._float = p_float;
}

Variant::Variant(double p_double) :
		type(FLOAT) {
	_data._float = p_double;
}

Variant::Variant(const ObjectID &p_id) :
		type(INT) {
	_data._int = int64_t(uint64_t(p_id));
}

Variant::Variant(const StringName &p_string) :
		type(STRING_NAME) {
	memnew_placement(_data._mem, StringName(p_string));
}

Variant::Variant(const String &p_string) :
		type(STRING) {
	memnew_placement(_data._mem, String(p_string));
}

Variant::Variant(const char *const p_cstring) :
		type(STRING) {
	memnew_placement(_data._mem, String((const char *)p_cstring));
}

Variant::Variant(const char32_t *p_wstring) :
		type(STRING) {
	memnew_placement(_data._mem, String(p_wstring));
}

Variant::Variant(const Vector3 &p_vector3) :
		type(VECTOR3) {
	memnew_placement(_data._mem, Vector3(p_vector3));
}

Variant::Variant(const Vector3i &p_vector3i) :
		type(VECTOR3I) {
	memnew_placement(_data._mem, Vector3i(p_vector3i));
}

Variant::Variant(const Vector4 &p_vector4) :
		type(VECTOR4) {
	memnew_placement(_data._mem, Vector4(p_vector4));
}

Variant::Variant(const Vector4i &p_vector4i) :
		type(VECTOR4I) {
	memnew_placement(_data._mem, Vector4i(p_vector4i));
}

Variant::Variant(const Vector2 &p_vector2) :
		type(VECTOR2) {
	memnew_placement(_data._mem, Vector2(p_vector2));
}

Variant::Variant(const Vector2i &p_vector2i) :
		type(VECTOR2I) {
	memnew_placement(_data._mem, Vector2i(p_vector2i));
}

Variant::Variant(const Rect2 &p_rect2) :
		type(RECT2) {
	memnew_placement(_data._mem, Rect2(p_rect2));
}

Variant::Variant(const Rect2i &p_rect2i) :
		type(RECT2I) {
	memnew_placement(_data._mem, Rect2i(p_rect2i));
}

Variant::Variant(const Plane &p_plane) :
		type(PLANE) {
	memnew_placement(_data._mem, Plane(p_plane));
}

Variant::Variant(const ::AABB &p_aabb) :
		type(AABB) {
	_data._aabb = NEW_SMALL(::AABB, p_aabb);
}

Variant::Variant(const Basis &p_matrix) :
		type(BASIS) {
	_data._basis = NEW_MEDIUM(Basis, p_matrix);
}

Variant::Variant(const Quaternion &p_quaternion) :
		type(QUATERNION) {
	memnew_placement(_data._mem, Quaternion(p_quaternion));
}

Variant::Variant(const Transform3D &p_transform) :
		type(TRANSFORM3D) {
	_data._transform3d = NEW_MEDIUM(Transform3D, p_transform);
}

Variant::Variant(const Projection &p_projection) :
		type(PROJECTION) {
	_data._projection = NEW_LARGE(Projection, p_projection);
}

Variant::Variant(const Transform2D &p_transform) :
		type(TRANSFORM2D) {
	_data._transform2d = NEW_SMALL(Transform2D, p_transform);
}

Variant::Variant(const Color &p_color) :
		type(COLOR) {
	memnew_placement(_data._mem, Color(p_color));
}

Variant::Variant(const NodePath &p_node_path) :
		type(NODE_PATH) {
	memnew_placement(_data._mem, NodePath(p_node_path));
}

Variant::Variant(const ::RID &p_rid) :
		type(RID) {
	memnew_placement(_data._mem, ::RID(p_rid));
}

Variant::Variant(const Object *p_object) :
		type(OBJECT) {
	memnew_placement(_data._mem, ObjData);
	_get_obj().ref_pointer(const_cast<Object *>(p_object));
}

Variant::Variant(const Callable &p_callable) :
		type(CALLABLE) {
	memnew_placement(_data._mem, Callable(p_callable));
}

Variant::Variant(const Signal &p_callable) :
		type(SIGNAL) {
	memnew_placement(_data._mem, Signal(p_callable));
}

Variant::Variant(const Dictionary &p_dictionary) :
		type(DICTIONARY) {
	memnew_placement(_data._mem, Dictionary(p_dictionary));
}

Variant::Variant(std::initializer_list<Variant> p_init) :
		type(ARRAY) {
	memnew_placement(_data._mem, Array(p_init));
}

Variant::Variant(const Array &p_array) :
		type(ARRAY) {
	memnew_placement(_data._mem, Array(p_array));
}

Variant::Variant(const PackedByteArray &p_byte_array) :
		type(PACKED_BYTE_ARRAY) {
	_data.packed_array = PackedArrayRef<uint8_t>::create(p_byte_array);
}

Variant::Variant(const PackedInt32Array &p_int32_array) :
		type(PACKED_INT32_ARRAY) {
	_data.packed_array = PackedArrayRef<int32_t>::create(p_int32_array);
}

Variant::Variant(const PackedInt64Array &p_int64_array) :
		type(PACKED_INT64_ARRAY) {
	_data.packed_array = PackedArrayRef<int64_t>::create(p_int64_array);
}

Variant::Variant(const PackedFloat32Array &p_float32_array) :
		type(PACKED_FLOAT32_ARRAY) {
	_data.packed_array = PackedArrayRef<float>::create(p_float32_array);
}

Variant::Variant(const PackedFloat64Array &p_float64_array) :
		type(PACKED_FLOAT64_ARRAY) {
	_data.packed_array = PackedArrayRef<double>::create(p_float64_array);
}

Variant::Variant(const PackedStringArray &p_string_array) :
		type(PACKED_STRING_ARRAY) {
	_data.packed_array = PackedArrayRef<String>::create(p_string_array);
}

Variant::Variant(const PackedVector2Array &p_vector2_array) :
		type(PACKED_VECTOR2_ARRAY) {
	_data.packed_array = PackedArrayRef<Vector2>::create(p_vector2_array);
}

Variant::Variant(const PackedVector3Array &p_vector3_array) :
		type(PACKED_VECTOR3_ARRAY) {
	_data.packed_array = PackedArrayRef<Vector3>::create(p_vector3_array);
}

Variant::Variant(const PackedColorArray &p_color_array) :
		type(PACKED_COLOR_ARRAY) {
	_data.packed_array = PackedArrayRef<Color>::create(p_color_array);
}

Variant::Variant(const PackedVector4Array &p_vector4_array) :
		type(PACKED_VECTOR4_ARRAY) {
	_data.packed_array = PackedArrayRef<Vector4>::create(p_vector4_array);
}

Variant::Variant(const Vector<::RID> &p_array) :
		type(ARRAY) {
	Array *rid_array = memnew_placement(_data._mem, Array);
	rid_array->resize(p_array.size());
	for (int i = 0; i < p_array.size(); i++) {
		rid_array->set(i, Variant(p_array[i]));
	}
}

Variant::Variant(const Vector<Plane> &p_array) :
		type(ARRAY) {
	Array *plane_array = memnew_placement(_data._mem, Array);
	plane_array->resize(p_array.size());
	for (int i = 0; i < p_array.size(); i++) {
		plane_array->set(i, Variant(p_array[i]));
	}
}

Variant::Variant(const Vector<Face3> &p_face_array) :
		type(PACKED_VECTOR3_ARRAY) {
	PackedVector3Array vertices;
	int face_count = p_face_array.size();
	vertices.resize(face_count * 3);
	if (face_count) {
		const Face3 *r = p_face_array.ptr();
		Vector3 *w = vertices.ptrw();
		for (int i = 0; i < face_count; i++) {
			for (int j = 0; j < 3; j++) {
				w[i * 3 + j] = r[i].vertex[j];
			}
		}
	}
	_data.packed_array = PackedArrayRef<Vector3>::create(vertices);
}

Variant::Variant(const Vector<Variant> &p_array) :
		type(ARRAY) {
	Array *variant_array = memnew_placement(_data._mem, Array);
	variant_array->resize(p_array.size());
	for (int i = 0; i < p_array.size(); i++) {
		variant_array->set(i, p_array[i]);
	}
}

Variant::Variant(const Vector<StringName> &p_array) :
		type(PACKED_STRING_ARRAY) {
	PackedStringArray v;
	int len = p_array.size();
	v.resize(len);
	for (int i = 0; i < len; i++) {
		v.set(i, p_array[i]);
	}
	_data.packed_array = PackedArrayRef<String>::create(v);
}

Variant::Variant(const IPAddress &p_address) :
		Variant(String(p_address)) {
}

/* Type-wide set-up */

static bool _variant_types_registered = false;

void Variant::register_types() {
	if (_variant_types_registered) {
		return;
	}
	_variant_types_registered = true;
	_register_variant_operators();
	_register_variant_methods();
	_register_variant_setters_getters();
	_register_variant_constructors();
	_register_variant_destructors();
	_register_variant_utility_functions();
	_register_variant_builtin_constants();
}

void Variant::unregister_types() {
	if (!_variant_types_registered) {
		return;
	}
	_variant_types_registered = false;
	_unregister_variant_operators();
	_unregister_variant_methods();
	_unregister_variant_setters_getters();
	_unregister_variant_destructors();
	_unregister_variant_utility_functions();
	_unregister_variant_builtin_constants();
}

/* Duplication */

Variant Variant::duplicate(bool p_deep) const {
	return recursive_duplicate(p_deep, RESOURCE_DEEP_DUPLICATE_NONE, 0);
}

Variant Variant::duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode) const {
	ERR_FAIL_INDEX_V(p_deep_subresources_mode, RESOURCE_DEEP_DUPLICATE_MAX, Variant());
	return recursive_duplicate(true, p_deep_subresources_mode, 0);
}

Variant Variant::recursive_duplicate(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int recursion_count) const {
	switch (type) {
		case OBJECT: {
			// A resource nested in a container under the plain deep copy stays shared.
			if (p_deep_subresources_mode == RESOURCE_DEEP_DUPLICATE_NONE && recursion_count > 0) {
				return *this;
			}
			const Resource *res = Object::cast_to<Resource>(get_validated_object());
			if (res) {
				return res->_duplicate_from_variant(p_deep, p_deep_subresources_mode, recursion_count);
			}
			return *this;
		}
		case DICTIONARY:
			return VariantInternal::get_dictionary(this)->recursive_duplicate(p_deep, p_deep_subresources_mode, recursion_count);
		case ARRAY:
			return VariantInternal::get_array(this)->recursive_duplicate(p_deep, p_deep_subresources_mode, recursion_count);
		case PACKED_BYTE_ARRAY:
			return PackedByteArray(*VariantInternal::get_byte_array(this)).duplicate();
		case PACKED_INT32_ARRAY:
			return PackedInt32Array(*VariantInternal::get_int32_array(this)).duplicate();
		case PACKED_INT64_ARRAY:
			return PackedInt64Array(*VariantInternal::get_int64_array(this)).duplicate();
		case PACKED_FLOAT32_ARRAY:
			return PackedFloat32Array(*VariantInternal::get_float32_array(this)).duplicate();
		case PACKED_FLOAT64_ARRAY:
			return PackedFloat64Array(*VariantInternal::get_float64_array(this)).duplicate();
		case PACKED_STRING_ARRAY:
			return PackedStringArray(*VariantInternal::get_string_array(this)).duplicate();
		case PACKED_VECTOR2_ARRAY:
			return PackedVector2Array(*VariantInternal::get_vector2_array(this)).duplicate();
		case PACKED_VECTOR3_ARRAY:
			return PackedVector3Array(*VariantInternal::get_vector3_array(this)).duplicate();
		case PACKED_COLOR_ARRAY:
			return PackedColorArray(*VariantInternal::get_color_array(this)).duplicate();
		case PACKED_VECTOR4_ARRAY:
			return PackedVector4Array(*VariantInternal::get_vector4_array(this)).duplicate();
		default:
			return *this;
	}
}
