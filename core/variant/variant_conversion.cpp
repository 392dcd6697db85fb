#include "core/variant/variant.h"

#include "core/io/ip_address.h"
#include "core/object/object.h"
#include "core/variant/variant_internal.h"

#include <cmath>
#include <limits>

// Truncates toward zero, saturating at the bounds of I; NaN gives 0.
template <typename I>
static _FORCE_INLINE_ I _saturate(double p_value) {
	if (std::isnan(p_value)) {
		return 0;
	}
	if (p_value <= (double)std::numeric_limits<I>::min()) {
		return std::numeric_limits<I>::min();
	}
	if (p_value >= (double)std::numeric_limits<I>::max()) {
		return std::numeric_limits<I>::max();
	}
	return (I)p_value;
}

// A double as an integer of width and signedness T: 64 and 32-bit targets directly,
// narrower ones through a 32-bit integer of their signedness.
template <typename T>
static _FORCE_INLINE_ T _double_to_int(double p_value) {
	if constexpr (sizeof(T) >= 4) {
		return _saturate<T>(p_value);
	} else if constexpr (std::is_signed_v<T>) {
		return (T)_saturate<int32_t>(p_value);
	} else {
		return (T)_saturate<uint32_t>(p_value);
	}
}

template <typename T>
_ALWAYS_INLINE_ T Variant::_to_int() const {
	switch (get_type()) {
		case NIL:
			return 0;
		case BOOL:
			return _data._bool ? 1 : 0;
		case INT:
			return T(_data._int);
		case FLOAT:
			return _double_to_int<T>(_data._float);
		case STRING:
			return T(reinterpret_cast<const String *>(_data._mem)->to_int());
		default: {
			return 0;
		}
	}
}

template <typename T>
_ALWAYS_INLINE_ T Variant::_to_float() const {
	switch (type) {
		case NIL:
			return 0;
		case BOOL:
			return _data._bool ? 1 : 0;
		case INT:
			return T(_data._int);
		case FLOAT:
			return T(_data._float);
		case STRING:
			return T(reinterpret_cast<const String *>(_data._mem)->to_float());
		default: {
			return 0;
		}
	}
}

Variant::operator bool() const {
	return booleanize();
}

Variant::operator signed int() const {
	return _to_int<signed int>();
}

Variant::operator unsigned int() const {
	return _to_int<unsigned int>();
}

Variant::operator signed short() const {
	return _to_int<signed short>();
}

Variant::operator unsigned short() const {
	return _to_int<unsigned short>();
}

Variant::operator signed char() const {
	return _to_int<signed char>();
}

Variant::operator unsigned char() const {
	return _to_int<unsigned char>();
}

Variant::operator long() const {
	return _to_int<long>();
}

Variant::operator unsigned long() const {
	return _to_int<unsigned long>();
}

Variant::operator long long() const {
	return _to_int<long long>();
}

Variant::operator unsigned long long() const {
	return _to_int<unsigned long long>();
}

Variant::operator char32_t() const {
	return operator unsigned int();
}

Variant::operator float() const {
	return _to_float<float>();
}

Variant::operator double() const {
	return _to_float<double>();
}

Variant::operator ObjectID() const {
	if (type == INT) {
		return ObjectID((uint64_t)_data._int);
	} else if (type == OBJECT) {
		return _get_obj().id;
	} else {
		return ObjectID();
	}
}

Variant::operator StringName() const {
	if (type == STRING_NAME) {
		return *reinterpret_cast<const StringName *>(_data._mem);
	} else if (type == STRING) {
		return StringName(*reinterpret_cast<const String *>(_data._mem));
	}
	return StringName();
}

Variant::operator NodePath() const {
	if (type == NODE_PATH) {
		return *reinterpret_cast<const NodePath *>(_data._mem);
	} else if (type == STRING) {
		return NodePath(operator String());
	} else {
		return NodePath();
	}
}

/* Math types */

static _FORCE_INLINE_ int32_t _trunc32(real_t p_value) {
	return _saturate<int32_t>(p_value);
}

Variant::operator Vector2() const {
	switch (type) {
		case VECTOR2:
			return *reinterpret_cast<const Vector2 *>(_data._mem);
		case VECTOR2I:
			return *reinterpret_cast<const Vector2i *>(_data._mem);
		case VECTOR3: {
			const Vector3 &v = *reinterpret_cast<const Vector3 *>(_data._mem);
			return Vector2(v.x, v.y);
		}
		case VECTOR3I: {
			const Vector3i &v = *reinterpret_cast<const Vector3i *>(_data._mem);
			return Vector2(v.x, v.y);
		}
		case VECTOR4: {
			const Vector4 &v = *reinterpret_cast<const Vector4 *>(_data._mem);
			return Vector2(v.x, v.y);
		}
		case VECTOR4I: {
			const Vector4i &v = *reinterpret_cast<const Vector4i *>(_data._mem);
			return Vector2(v.x, v.y);
		}
		default:
			return Vector2();
	}
}

Variant::operator Vector2i() const {
	switch (type) {
		case VECTOR2I:
			return *reinterpret_cast<const Vector2i *>(_data._mem);
		case VECTOR2: {
			const Vector2 &v = *reinterpret_cast<const Vector2 *>(_data._mem);
			return Vector2i(_trunc32(v.x), _trunc32(v.y));
		}
		case VECTOR3: {
			const Vector3 &v = *reinterpret_cast<const Vector3 *>(_data._mem);
			return Vector2i(_trunc32(v.x), _trunc32(v.y));
		}
		case VECTOR3I: {
			// Through single-precision floats: large components come back rounded.
			const Vector3i &v = *reinterpret_cast<const Vector3i *>(_data._mem);
			return Vector2i(_trunc32(real_t(v.x)), _trunc32(real_t(v.y)));
		}
		case VECTOR4: {
			const Vector4 &v = *reinterpret_cast<const Vector4 *>(_data._mem);
			return Vector2i(_trunc32(v.x), _trunc32(v.y));
		}
		case VECTOR4I: {
			const Vector4i &v = *reinterpret_cast<const Vector4i *>(_data._mem);
			return Vector2i(_trunc32(real_t(v.x)), _trunc32(real_t(v.y)));
		}
		default:
			return Vector2i();
	}
}

Variant::operator Vector3() const {
	switch (type) {
		case VECTOR3:
			return *reinterpret_cast<const Vector3 *>(_data._mem);
		case VECTOR3I:
			return *reinterpret_cast<const Vector3i *>(_data._mem);
		case VECTOR2: {
			const Vector2 &v = *reinterpret_cast<const Vector2 *>(_data._mem);
			return Vector3(v.x, v.y, 0.0);
		}
		case VECTOR2I: {
			const Vector2i &v = *reinterpret_cast<const Vector2i *>(_data._mem);
			return Vector3(v.x, v.y, 0.0);
		}
		case VECTOR4: {
			const Vector4 &v = *reinterpret_cast<const Vector4 *>(_data._mem);
			return Vector3(v.x, v.y, v.z);
		}
		case VECTOR4I: {
			const Vector4i &v = *reinterpret_cast<const Vector4i *>(_data._mem);
			return Vector3(v.x, v.y, v.z);
		}
		default:
			return Vector3();
	}
}

Variant::operator Vector3i() const {
	switch (type) {
		case VECTOR3I:
			return *reinterpret_cast<const Vector3i *>(_data._mem);
		case VECTOR3: {
			const Vector3 &v = *reinterpret_cast<const Vector3 *>(_data._mem);
			return Vector3i(_trunc32(v.x), _trunc32(v.y), _trunc32(v.z));
		}
		case VECTOR2: {
			const Vector2 &v = *reinterpret_cast<const Vector2 *>(_data._mem);
			return Vector3i(_trunc32(v.x), _trunc32(v.y), 0);
		}
		case VECTOR2I: {
			const Vector2i &v = *reinterpret_cast<const Vector2i *>(_data._mem);
			return Vector3i(v.x, v.y, 0);
		}
		case VECTOR4: {
			const Vector4 &v = *reinterpret_cast<const Vector4 *>(_data._mem);
			return Vector3i(_trunc32(v.x), _trunc32(v.y), _trunc32(v.z));
		}
		case VECTOR4I: {
			const Vector4i &v = *reinterpret_cast<const Vector4i *>(_data._mem);
			return Vector3i(v.x, v.y, v.z);
		}
		default:
			return Vector3i();
	}
}

Variant::operator Vector4() const {
	switch (type) {
		case VECTOR4:
			return *reinterpret_cast<const Vector4 *>(_data._mem);
		case VECTOR4I:
			return *reinterpret_cast<const Vector4i *>(_data._mem);
		case VECTOR2: {
			const Vector2 &v = *reinterpret_cast<const Vector2 *>(_data._mem);
			return Vector4(v.x, v.y, 0.0, 0.0);
		}
		case VECTOR2I: {
			const Vector2i &v = *reinterpret_cast<const Vector2i *>(_data._mem);
			return Vector4(v.x, v.y, 0.0, 0.0);
		}
		case VECTOR3: {
			const Vector3 &v = *reinterpret_cast<const Vector3 *>(_data._mem);
			return Vector4(v.x, v.y, v.z, 0.0);
		}
		case VECTOR3I: {
			const Vector3i &v = *reinterpret_cast<const Vector3i *>(_data._mem);
			return Vector4(v.x, v.y, v.z, 0.0);
		}
		default:
			return Vector4();
	}
}

Variant::operator Vector4i() const {
	switch (type) {
		case VECTOR4I:
			return *reinterpret_cast<const Vector4i *>(_data._mem);
		case VECTOR4: {
			const Vector4 &v = *reinterpret_cast<const Vector4 *>(_data._mem);
			return Vector4i(_trunc32(v.x), _trunc32(v.y), _trunc32(v.z), _trunc32(v.w));
		}
		case VECTOR2: {
			const Vector2 &v = *reinterpret_cast<const Vector2 *>(_data._mem);
			return Vector4i(_trunc32(v.x), _trunc32(v.y), 0, 0);
		}
		case VECTOR2I: {
			const Vector2i &v = *reinterpret_cast<const Vector2i *>(_data._mem);
			return Vector4i(v.x, v.y, 0, 0);
		}
		case VECTOR3: {
			const Vector3 &v = *reinterpret_cast<const Vector3 *>(_data._mem);
			return Vector4i(_trunc32(v.x), _trunc32(v.y), _trunc32(v.z), 0);
		}
		case VECTOR3I: {
			const Vector3i &v = *reinterpret_cast<const Vector3i *>(_data._mem);
			return Vector4i(v.x, v.y, v.z, 0);
		}
		default:
			return Vector4i();
	}
}

Variant::operator Rect2() const {
	if (type == RECT2) {
		return *reinterpret_cast<const Rect2 *>(_data._mem);
	} else if (type == RECT2I) {
		const Rect2i &r = *reinterpret_cast<const Rect2i *>(_data._mem);
		return Rect2(r.position.x, r.position.y, r.size.x, r.size.y);
	} else {
		return Rect2();
	}
}

Variant::operator Rect2i() const {
	if (type == RECT2I) {
		return *reinterpret_cast<const Rect2i *>(_data._mem);
	} else if (type == RECT2) {
		const Rect2 &r = *reinterpret_cast<const Rect2 *>(_data._mem);
		return Rect2i(_trunc32(r.position.x), _trunc32(r.position.y), _trunc32(r.size.x), _trunc32(r.size.y));
	} else {
		return Rect2i();
	}
}

Variant::operator Plane() const {
	if (type == PLANE) {
		return *reinterpret_cast<const Plane *>(_data._mem);
	} else {
		return Plane();
	}
}

Variant::operator ::AABB() const {
	if (type == AABB) {
		return *_data._aabb;
	} else {
		return ::AABB();
	}
}

Variant::operator Basis() const {
	if (type == BASIS) {
		return *_data._basis;
	} else if (type == QUATERNION) {
		return Basis(*reinterpret_cast<const Quaternion *>(_data._mem));
	} else if (type == TRANSFORM3D) {
		return _data._transform3d->basis;
	} else {
		return Basis();
	}
}

Variant::operator Quaternion() const {
	if (type == QUATERNION) {
		return *reinterpret_cast<const Quaternion *>(_data._mem);
	} else if (type == BASIS) {
		return *_data._basis;
	} else if (type == TRANSFORM3D) {
		return _data._transform3d->basis;
	} else {
		return Quaternion();
	}
}

Variant::operator Transform3D() const {
	if (type == TRANSFORM3D) {
		return *_data._transform3d;
	} else if (type == BASIS) {
		return Transform3D(*_data._basis, Vector3());
	} else if (type == QUATERNION) {
		return Transform3D(Basis(*reinterpret_cast<const Quaternion *>(_data._mem)), Vector3());
	} else if (type == TRANSFORM2D) {
		const Transform2D &t = *_data._transform2d;
		Transform3D m;
		m.basis.rows[0][0] = t.columns[0][0];
		m.basis.rows[1][0] = t.columns[0][1];
		m.basis.rows[0][1] = t.columns[1][0];
		m.basis.rows[1][1] = t.columns[1][1];
		m.origin[0] = t.columns[2][0];
		m.origin[1] = t.columns[2][1];
		return m;
	} else if (type == PROJECTION) {
		return *_data._projection;
	} else {
		return Transform3D();
	}
}

Variant::operator Projection() const {
	if (type == TRANSFORM3D) {
		return Projection(*_data._transform3d);
	} else if (type == BASIS) {
		return Projection(Transform3D(*_data._basis, Vector3()));
	} else if (type == QUATERNION) {
		return Projection(Transform3D(Basis(*reinterpret_cast<const Quaternion *>(_data._mem)), Vector3()));
	} else if (type == TRANSFORM2D) {
		return Projection(operator Transform3D());
	} else if (type == PROJECTION) {
		return *_data._projection;
	} else {
		return Projection();
	}
}

Variant::operator Transform2D() const {
	if (type == TRANSFORM2D) {
		return *_data._transform2d;
	} else if (type == TRANSFORM3D) {
		const Transform3D &t = *_data._transform3d;
		Transform2D m;
		m.columns[0][0] = t.basis.rows[0][0];
		m.columns[0][1] = t.basis.rows[1][0];
		m.columns[1][0] = t.basis.rows[0][1];
		m.columns[1][1] = t.basis.rows[1][1];
		m.columns[2][0] = t.origin[0];
		m.columns[2][1] = t.origin[1];
		return m;
	} else {
		return Transform2D();
	}
}

Variant::operator Color() const {
	if (type == COLOR) {
		return *reinterpret_cast<const Color *>(_data._mem);
	} else if (type == STRING) {
		return Color(operator String());
	} else if (type == INT) {
		return Color::hex((uint32_t)operator int());
	} else {
		return Color();
	}
}

/* Objects, resource ids and handles */

Variant::operator Object *() const {
	if (type == OBJECT) {
		return _get_obj().obj;
	} else {
		return nullptr;
	}
}

Variant::operator ::RID() const {
	if (type == RID) {
		return *reinterpret_cast<const ::RID *>(_data._mem);
	} else if (type == OBJECT && _get_obj().obj) {
		ERR_FAIL_NULL_V_MSG(ObjectDB::get_instance(_get_obj().id), ::RID(), "Invalid pointer (object was freed).");
		Callable::CallError ce;
		static const StringName get_rid_name("get_rid");
		const Variant ret = _get_obj().obj->callp(get_rid_name, nullptr, 0, ce);
		if (ce.error == Callable::CallError::CALL_OK && ret.get_type() == Variant::RID) {
			return ret;
		}
		return ::RID();
	} else {
		return ::RID();
	}
}

Variant::operator Dictionary() const {
	if (type == DICTIONARY) {
		return *reinterpret_cast<const Dictionary *>(_data._mem);
	} else {
		return Dictionary();
	}
}

Variant::operator Callable() const {
	if (type == CALLABLE) {
		return *reinterpret_cast<const Callable *>(_data._mem);
	} else {
		return Callable();
	}
}

Variant::operator Signal() const {
	if (type == SIGNAL) {
		return *reinterpret_cast<const Signal *>(_data._mem);
	} else {
		return Signal();
	}
}

Variant::operator IPAddress() const {
	if (type == PACKED_BYTE_ARRAY || type == PACKED_INT32_ARRAY || type == PACKED_INT64_ARRAY || type == PACKED_FLOAT32_ARRAY || type == PACKED_FLOAT64_ARRAY) {
		// Four numbers are the four octets of an IPv4 address.
		const Vector<int> addr = operator Vector<int>();
		if (addr.size() == 4) {
			return IPAddress(addr.get(0), addr.get(1), addr.get(2), addr.get(3));
		}
	}
	return IPAddress(operator String());
}

/* Arrays and packed arrays */

// The element of a source kind wrapped in a Variant.
template <typename T>
static _FORCE_INLINE_ Variant _wrap_element(const T &p_value) {
	return Variant(p_value);
}

// A wrapped element converted to a target kind's element type.
template <typename E>
static _FORCE_INLINE_ E _unwrap_element(const Variant &p_value) {
	return p_value.operator E();
}
template <>
_FORCE_INLINE_ Variant _unwrap_element<Variant>(const Variant &p_value) {
	return p_value;
}

template <typename DA, typename SA>
inline DA _convert_array(const SA &p_array) {
	DA da;
	da.resize(p_array.size());

	for (int i = 0; i < p_array.size(); i++) {
		Variant element = _wrap_element(p_array.get(i));
		if constexpr (std::is_same_v<DA, Array>) {
			da.set(i, element);
		} else {
			using E = std::remove_cv_t<std::remove_reference_t<decltype(da[0])>>;
			da.set(i, _unwrap_element<E>(element));
		}
	}

	return da;
}

template <typename DA>
inline DA _convert_array_from_variant(const Variant &p_variant) {
	switch (p_variant.get_type()) {
		case Variant::ARRAY: {
			return _convert_array<DA, Array>(p_variant.operator Array());
		}
		case Variant::PACKED_BYTE_ARRAY: {
			return _convert_array<DA, PackedByteArray>(p_variant.operator PackedByteArray());
		}
		case Variant::PACKED_INT32_ARRAY: {
			return _convert_array<DA, PackedInt32Array>(p_variant.operator PackedInt32Array());
		}
		case Variant::PACKED_INT64_ARRAY: {
			return _convert_array<DA, PackedInt64Array>(p_variant.operator PackedInt64Array());
		}
		case Variant::PACKED_FLOAT32_ARRAY: {
			return _convert_array<DA, PackedFloat32Array>(p_variant.operator PackedFloat32Array());
		}
		case Variant::PACKED_FLOAT64_ARRAY: {
			return _convert_array<DA, PackedFloat64Array>(p_variant.operator PackedFloat64Array());
		}
		case Variant::PACKED_STRING_ARRAY: {
			return _convert_array<DA, PackedStringArray>(p_variant.operator PackedStringArray());
		}
		case Variant::PACKED_VECTOR2_ARRAY: {
			return _convert_array<DA, PackedVector2Array>(p_variant.operator PackedVector2Array());
		}
		case Variant::PACKED_VECTOR3_ARRAY: {
			return _convert_array<DA, PackedVector3Array>(p_variant.operator PackedVector3Array());
		}
		case Variant::PACKED_COLOR_ARRAY: {
			return _convert_array<DA, PackedColorArray>(p_variant.operator PackedColorArray());
		}
		case Variant::PACKED_VECTOR4_ARRAY: {
			return _convert_array<DA, PackedVector4Array>(p_variant.operator PackedVector4Array());
		}
		default: {
			return DA();
		}
	}
}

Variant::operator Array() const {
	if (type == ARRAY) {
		return *reinterpret_cast<const Array *>(_data._mem);
	} else {
		return _convert_array_from_variant<Array>(*this);
	}
}

#define PACKED_OPERATOR(m_enum, m_type, m_elem)                            \
	Variant::operator m_type() const {                                     \
		if (type == m_enum) {                                              \
			return static_cast<PackedArrayRef<m_elem> *>(_data.packed_array)->array; \
		} else {                                                           \
			return _convert_array_from_variant<m_type>(*this);             \
		}                                                                  \
	}

PACKED_OPERATOR(PACKED_BYTE_ARRAY, PackedByteArray, uint8_t)
PACKED_OPERATOR(PACKED_INT32_ARRAY, PackedInt32Array, int32_t)
PACKED_OPERATOR(PACKED_INT64_ARRAY, PackedInt64Array, int64_t)
PACKED_OPERATOR(PACKED_FLOAT32_ARRAY, PackedFloat32Array, float)
PACKED_OPERATOR(PACKED_FLOAT64_ARRAY, PackedFloat64Array, double)
PACKED_OPERATOR(PACKED_STRING_ARRAY, PackedStringArray, String)
PACKED_OPERATOR(PACKED_VECTOR2_ARRAY, PackedVector2Array, Vector2)
PACKED_OPERATOR(PACKED_VECTOR3_ARRAY, PackedVector3Array, Vector3)
PACKED_OPERATOR(PACKED_COLOR_ARRAY, PackedColorArray, Color)
PACKED_OPERATOR(PACKED_VECTOR4_ARRAY, PackedVector4Array, Vector4)

#undef PACKED_OPERATOR

Variant::operator Vector<::RID>() const {
	Array va = operator Array();
	Vector<::RID> rids;
	rids.resize(va.size());
	for (int i = 0; i < rids.size(); i++) {
		rids.write[i] = va[i].operator ::RID();
	}
	return rids;
}

Variant::operator Vector<Plane>() const {
	Array va = operator Array();
	Vector<Plane> planes;
	int va_size = va.size();
	if (va_size == 0) {
		return planes;
	}
	planes.resize(va_size);
	Plane *w = planes.ptrw();
	for (int i = 0; i < va_size; i++) {
		w[i] = va[i].operator Plane();
	}
	return planes;
}

Variant::operator Vector<Face3>() const {
	Vector<Vector3> va = operator Vector<Vector3>();
	Vector<Face3> faces;
	int va_size = va.size();
	if (va_size == 0) {
		return faces;
	}
	faces.resize(va_size / 3);
	Face3 *w = faces.ptrw();
	const Vector3 *r = va.ptr();
	for (int i = 0; i < va_size / 3; i++) {
		w[i].vertex[0] = r[i * 3 + 0];
		w[i].vertex[1] = r[i * 3 + 1];
		w[i].vertex[2] = r[i * 3 + 2];
	}
	return faces;
}

Variant::operator Vector<Variant>() const {
	Array va = operator Array();
	Vector<Variant> variants;
	int va_size = va.size();
	if (va_size == 0) {
		return variants;
	}
	variants.resize(va_size);
	Variant *w = variants.ptrw();
	for (int i = 0; i < va_size; i++) {
		w[i] = va[i];
	}
	return variants;
}

Variant::operator Vector<StringName>() const {
	PackedStringArray from = operator PackedStringArray();
	Vector<StringName> to;
	int len = from.size();
	to.resize(len);
	for (int i = 0; i < len; i++) {
		to.write[i] = StringName(from[i]);
	}
	return to;
}
