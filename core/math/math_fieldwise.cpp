#include "core/math/math_fieldwise.h"

#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/math/vector2.h"
#include "core/math/vector2i.h"
#include "core/math/vector3.h"
#include "core/math/vector3i.h"
#include "core/math/vector4.h"
#include "core/math/vector4i.h"
#include "core/error/error_macros.h"
#include "core/string/ustring.h"
#include "core/variant/variant.h"

namespace {

// One named component: its name and where it lives in a value of type T.
template <typename T, typename C>
struct Field {
	const char *name;
	C &(*access)(T &);
};

// Copies the first field whose name matches.
template <typename T, typename C, size_t N>
bool copy_field(T &r_target, const T &p_source, const String &p_field, const Field<T, C> (&p_fields)[N]) {
	for (const Field<T, C> &field : p_fields) {
		if (p_field == field.name) {
			T source = p_source;
			field.access(r_target) = field.access(source);
			return true;
		}
	}
	return false;
}

template <typename V>
bool copy_vector_field(V &r_target, const V &p_source, const String &p_field, int p_count) {
	static const char *names[4] = { "x", "y", "z", "w" };
	for (int i = 0; i < p_count; i++) {
		if (p_field == names[i]) {
			r_target[i] = p_source[i];
			return true;
		}
	}
	return false;
}

} // namespace

bool math_fieldwise_copy(Vector2 &r_target, const Vector2 &p_source, const String &p_field) {
	return copy_vector_field(r_target, p_source, p_field, 2);
}

bool math_fieldwise_copy(Vector2i &r_target, const Vector2i &p_source, const String &p_field) {
	return copy_vector_field(r_target, p_source, p_field, 2);
}

bool math_fieldwise_copy(Vector3 &r_target, const Vector3 &p_source, const String &p_field) {
	return copy_vector_field(r_target, p_source, p_field, 3);
}

bool math_fieldwise_copy(Vector3i &r_target, const Vector3i &p_source, const String &p_field) {
	return copy_vector_field(r_target, p_source, p_field, 3);
}

bool math_fieldwise_copy(Vector4 &r_target, const Vector4 &p_source, const String &p_field) {
	return copy_vector_field(r_target, p_source, p_field, 4);
}

bool math_fieldwise_copy(Vector4i &r_target, const Vector4i &p_source, const String &p_field) {
	return copy_vector_field(r_target, p_source, p_field, 4);
}

bool math_fieldwise_copy(Quaternion &r_target, const Quaternion &p_source, const String &p_field) {
	static const Field<Quaternion, real_t> fields[] = {
		{ "x", [](Quaternion &q) -> real_t & { return q.x; } },
		{ "y", [](Quaternion &q) -> real_t & { return q.y; } },
		{ "z", [](Quaternion &q) -> real_t & { return q.z; } },
		{ "w", [](Quaternion &q) -> real_t & { return q.w; } },
	};
	return copy_field(r_target, p_source, p_field, fields);
}

bool math_fieldwise_copy(Rect2 &r_target, const Rect2 &p_source, const String &p_field) {
	static const Field<Rect2, real_t> fields[] = {
		{ "x", [](Rect2 &r) -> real_t & { return r.position.x; } },
		{ "y", [](Rect2 &r) -> real_t & { return r.position.y; } },
		{ "w", [](Rect2 &r) -> real_t & { return r.size.x; } },
		{ "h", [](Rect2 &r) -> real_t & { return r.size.y; } },
	};
	return copy_field(r_target, p_source, p_field, fields);
}

bool math_fieldwise_copy(Rect2i &r_target, const Rect2i &p_source, const String &p_field) {
	static const Field<Rect2i, int32_t> fields[] = {
		{ "x", [](Rect2i &r) -> int32_t & { return r.position.x; } },
		{ "y", [](Rect2i &r) -> int32_t & { return r.position.y; } },
		{ "w", [](Rect2i &r) -> int32_t & { return r.size.x; } },
		{ "h", [](Rect2i &r) -> int32_t & { return r.size.y; } },
	};
	return copy_field(r_target, p_source, p_field, fields);
}

bool math_fieldwise_copy(Transform2D &r_target, const Transform2D &p_source, const String &p_field) {
	static const Field<Transform2D, real_t> fields[] = {
		{ "xx", [](Transform2D &t) -> real_t & { return t.columns[0].x; } },
		{ "xy", [](Transform2D &t) -> real_t & { return t.columns[0].y; } },
		{ "yx", [](Transform2D &t) -> real_t & { return t.columns[1].x; } },
		{ "yy", [](Transform2D &t) -> real_t & { return t.columns[1].y; } },
		{ "ox", [](Transform2D &t) -> real_t & { return t.columns[2].x; } },
		{ "oy", [](Transform2D &t) -> real_t & { return t.columns[2].y; } },
	};
	return copy_field(r_target, p_source, p_field, fields);
}

bool math_fieldwise_copy(Plane &r_target, const Plane &p_source, const String &p_field) {
	static const Field<Plane, real_t> fields[] = {
		{ "x", [](Plane &p) -> real_t & { return p.normal.x; } },
		{ "y", [](Plane &p) -> real_t & { return p.normal.y; } },
		{ "z", [](Plane &p) -> real_t & { return p.normal.z; } },
		{ "d", [](Plane &p) -> real_t & { return p.d; } },
	};
	return copy_field(r_target, p_source, p_field, fields);
}

bool math_fieldwise_copy(AABB &r_target, const AABB &p_source, const String &p_field) {
	static const Field<AABB, real_t> fields[] = {
		{ "px", [](AABB &b) -> real_t & { return b.position.x; } },
		{ "py", [](AABB &b) -> real_t & { return b.position.y; } },
		{ "pz", [](AABB &b) -> real_t & { return b.position.z; } },
		{ "sx", [](AABB &b) -> real_t & { return b.size.x; } },
		{ "sy", [](AABB &b) -> real_t & { return b.size.y; } },
		{ "sz", [](AABB &b) -> real_t & { return b.size.z; } },
	};
	return copy_field(r_target, p_source, p_field, fields);
}

// Two letters: the row, then the element within the row.
static bool copy_basis_field(Basis &r_target, const Basis &p_source, const String &p_field) {
	static const char *names[3][3] = {
		{ "xx", "xy", "xz" },
		{ "yx", "yy", "yz" },
		{ "zx", "zy", "zz" },
	};
	for (int row = 0; row < 3; row++) {
		for (int element = 0; element < 3; element++) {
			if (p_field == names[row][element]) {
				r_target.rows[row][element] = p_source.rows[row][element];
				return true;
			}
		}
	}
	return false;
}

bool math_fieldwise_copy(Basis &r_target, const Basis &p_source, const String &p_field) {
	return copy_basis_field(r_target, p_source, p_field);
}

bool math_fieldwise_copy(Transform3D &r_target, const Transform3D &p_source, const String &p_field) {
	if (copy_basis_field(r_target.basis, p_source.basis, p_field)) {
		return true;
	}
	static const Field<Transform3D, real_t> fields[] = {
		{ "xo", [](Transform3D &t) -> real_t & { return t.origin.x; } },
		{ "yo", [](Transform3D &t) -> real_t & { return t.origin.y; } },
		{ "zo", [](Transform3D &t) -> real_t & { return t.origin.z; } },
	};
	return copy_field(r_target, p_source, p_field, fields);
}

// Two letters: the column (o for the fourth), then the element.
bool math_fieldwise_copy(Projection &r_target, const Projection &p_source, const String &p_field) {
	static const char *names[4][4] = {
		{ "xx", "xy", "xz", "xw" },
		{ "yx", "yy", "yz", "yw" },
		{ "zx", "zy", "zz", "zw" },
		{ "xo", "yo", "zo", "wo" },
	};
	for (int column = 0; column < 4; column++) {
		for (int element = 0; element < 4; element++) {
			if (p_field == names[column][element]) {
				r_target.columns[column][element] = p_source.columns[column][element];
				return true;
			}
		}
	}
	return false;
}

template <typename T>
static Variant _fieldwise_assign_as(const Variant &p_target, const Variant &p_source, const String &p_field) {
	T target = p_target;
	if (!math_fieldwise_copy(target, T(p_source), p_field)) {
		return p_target;
	}
	return Variant(target);
}

Variant fieldwise_assign(const Variant &p_target, const Variant &p_source, const String &p_field) {
	ERR_FAIL_COND_V(p_target.get_type() != p_source.get_type(), p_target);

	switch (p_source.get_type()) {
		case Variant::VECTOR2:
			return _fieldwise_assign_as<Vector2>(p_target, p_source, p_field);
		case Variant::VECTOR2I:
			return _fieldwise_assign_as<Vector2i>(p_target, p_source, p_field);
		case Variant::RECT2:
			return _fieldwise_assign_as<Rect2>(p_target, p_source, p_field);
		case Variant::RECT2I:
			return _fieldwise_assign_as<Rect2i>(p_target, p_source, p_field);
		case Variant::VECTOR3:
			return _fieldwise_assign_as<Vector3>(p_target, p_source, p_field);
		case Variant::VECTOR3I:
			return _fieldwise_assign_as<Vector3i>(p_target, p_source, p_field);
		case Variant::TRANSFORM2D:
			return _fieldwise_assign_as<Transform2D>(p_target, p_source, p_field);
		case Variant::VECTOR4:
			return _fieldwise_assign_as<Vector4>(p_target, p_source, p_field);
		case Variant::VECTOR4I:
			return _fieldwise_assign_as<Vector4i>(p_target, p_source, p_field);
		case Variant::PLANE:
			return _fieldwise_assign_as<Plane>(p_target, p_source, p_field);
		case Variant::QUATERNION:
			return _fieldwise_assign_as<Quaternion>(p_target, p_source, p_field);
		case Variant::AABB:
			return _fieldwise_assign_as<::AABB>(p_target, p_source, p_field);
		case Variant::BASIS:
			return _fieldwise_assign_as<Basis>(p_target, p_source, p_field);
		case Variant::TRANSFORM3D:
			return _fieldwise_assign_as<Transform3D>(p_target, p_source, p_field);
		case Variant::PROJECTION:
			return _fieldwise_assign_as<Projection>(p_target, p_source, p_field);
		default:
			ERR_FAIL_V(p_target);
	}
}
