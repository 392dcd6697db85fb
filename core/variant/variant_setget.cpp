#include "core/variant/variant.h"

#include "core/error/error_macros.h"
#include "core/object/object.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant_call.h"
#include "core/variant/variant_callable.h"
#include "core/variant/variant_internal.h"
#include "core/variant/variant_utility.h"

#include <cstdint>
#include <type_traits>

// ---------------------------------------------------------------------------
// Named members.

// Mutable and const access to the payload of a value known to hold a T.
template <typename T>
struct VariantGetInternalPtr {
	static _FORCE_INLINE_ T *get_ptr(Variant *v) { return const_cast<T *>(&VariantInternalAccessor<T>::get(v)); }
	static _FORCE_INLINE_ const T *get_ptr(const Variant *v) { return &VariantInternalAccessor<T>::get(v); }
};

struct VariantSetterGetterInfo {
	void (*setter)(Variant *base, const Variant *value, bool &valid);
	void (*getter)(const Variant *base, Variant *value);
	Variant::ValidatedSetter validated_setter;
	Variant::ValidatedGetter validated_getter;
	Variant::PTRSetter ptr_setter;
	Variant::PTRGetter ptr_getter;
	Variant::Type member_type;
};

static LocalVector<VariantSetterGetterInfo> variant_setters_getters[Variant::VARIANT_MAX];
static LocalVector<StringName> variant_setters_getters_names[Variant::VARIANT_MAX];

namespace {

// Reads a member value of type M from a general value; false when the value is not accepted.
template <typename M>
bool setget_read_value(const Variant &p_value, M &r_out) {
	if constexpr (std::is_same_v<M, double>) {
		if (p_value.get_type() == Variant::FLOAT) {
			r_out = *VariantInternal::get_float(&p_value);
			return true;
		}
		if (p_value.get_type() == Variant::INT) {
			r_out = (double)*VariantInternal::get_int(&p_value);
			return true;
		}
		return false;
	} else if constexpr (std::is_same_v<M, int64_t>) {
		if (p_value.get_type() == Variant::INT) {
			r_out = *VariantInternal::get_int(&p_value);
			return true;
		}
		if (p_value.get_type() == Variant::FLOAT) {
			double f = *VariantInternal::get_float(&p_value);
			if (!(f == f)) {
				r_out = 0;
			} else if (f >= 9223372036854775807.0) {
				r_out = INT64_MAX;
			} else if (f <= -9223372036854775808.0) {
				r_out = INT64_MIN;
			} else {
				r_out = (int64_t)f;
			}
			return true;
		}
		return false;
	} else {
		if (p_value.get_type() != GetTypeInfo<M>::VARIANT_TYPE) {
			return false;
		}
		r_out = VariantInternalAccessor<M>::get(&p_value);
		return true;
	}
}

template <typename M>
constexpr Variant::Type setget_member_tag() {
	if constexpr (std::is_same_v<M, double>) {
		return Variant::FLOAT;
	} else if constexpr (std::is_same_v<M, int64_t>) {
		return Variant::INT;
	} else {
		return GetTypeInfo<M>::VARIANT_TYPE;
	}
}

// T: base type, M: member type as stored in a Variant, A: field access (get/set).
template <typename T, typename M, typename A>
struct MemberAccess {
	static void setter(Variant *base, const Variant *value, bool &valid) {
		M v;
		if (!setget_read_value<M>(*value, v)) {
			valid = false;
			return;
		}
		A::set(*VariantGetInternalPtr<T>::get_ptr(base), v);
		valid = true;
	}
	static void getter(const Variant *base, Variant *value) {
		VariantTypeChanger<M>::change(value);
		VariantInternalAccessor<M>::set(value, (M)A::get(*VariantGetInternalPtr<T>::get_ptr(base)));
	}
	static void validated_setter(Variant *base, const Variant *value) {
		A::set(*VariantGetInternalPtr<T>::get_ptr(base), VariantInternalAccessor<M>::get(value));
	}
	static void validated_getter(const Variant *base, Variant *value) {
		VariantInternalAccessor<M>::set(value, (M)A::get(*VariantGetInternalPtr<T>::get_ptr(base)));
	}
	static void ptr_setter(void *base, const void *value) {
		A::set(*reinterpret_cast<T *>(base), *reinterpret_cast<const M *>(value));
	}
	static void ptr_getter(const void *base, void *value) {
		*reinterpret_cast<M *>(value) = (M)A::get(*reinterpret_cast<const T *>(base));
	}
};

template <typename T, typename M, typename A>
void register_member(const char *p_name) {
	typedef MemberAccess<T, M, A> MA;
	Variant::Type base_type = GetTypeInfo<T>::VARIANT_TYPE;
	VariantSetterGetterInfo info;
	info.setter = MA::setter;
	info.getter = MA::getter;
	info.validated_setter = MA::validated_setter;
	info.validated_getter = MA::validated_getter;
	info.ptr_setter = MA::ptr_setter;
	info.ptr_getter = MA::ptr_getter;
	info.member_type = setget_member_tag<M>();
	variant_setters_getters[base_type].push_back(info);
	variant_setters_getters_names[base_type].push_back(StringName(p_name));
}

#define SETGET_STRUCT(m_base, m_name, m_mtype, m_get, m_set)                            \
	struct SG_##m_base##_##m_name {                                                     \
		static m_mtype get(const m_base &b) { return (m_mtype)(m_get); }                 \
		static void set(m_base &b, const m_mtype &v) { m_set; }                         \
	};                                                                                  \
	register_member<m_base, m_mtype, SG_##m_base##_##m_name>(#m_name);

#define SETGET_FIELD(m_base, m_name, m_mtype, m_ctype) \
	SETGET_STRUCT(m_base, m_name, m_mtype, b.m_name, b.m_name = (m_ctype)v)

#define SETGET_F(m_base, m_name) SETGET_FIELD(m_base, m_name, double, real_t)
#define SETGET_I(m_base, m_name) SETGET_FIELD(m_base, m_name, int64_t, int32_t)

typedef ::AABB AABBType;

void register_named_setters_getters() {
	SETGET_F(Vector2, x)
	SETGET_F(Vector2, y)
	SETGET_I(Vector2i, x)
	SETGET_I(Vector2i, y)
	SETGET_F(Vector3, x)
	SETGET_F(Vector3, y)
	SETGET_F(Vector3, z)
	SETGET_I(Vector3i, x)
	SETGET_I(Vector3i, y)
	SETGET_I(Vector3i, z)
	SETGET_F(Vector4, x)
	SETGET_F(Vector4, y)
	SETGET_F(Vector4, z)
	SETGET_F(Vector4, w)
	SETGET_I(Vector4i, x)
	SETGET_I(Vector4i, y)
	SETGET_I(Vector4i, z)
	SETGET_I(Vector4i, w)

	SETGET_FIELD(Rect2, position, Vector2, Vector2)
	SETGET_FIELD(Rect2, size, Vector2, Vector2)
	SETGET_STRUCT(Rect2, end, Vector2, b.get_end(), b.set_end(v))
	SETGET_FIELD(Rect2i, position, Vector2i, Vector2i)
	SETGET_FIELD(Rect2i, size, Vector2i, Vector2i)
	SETGET_STRUCT(Rect2i, end, Vector2i, b.get_end(), b.set_end(v))
	SETGET_FIELD(AABBType, position, Vector3, Vector3)
	SETGET_FIELD(AABBType, size, Vector3, Vector3)
	SETGET_STRUCT(AABBType, end, Vector3, b.get_end(), b.set_end(v))

	SETGET_STRUCT(Transform2D, x, Vector2, b.columns[0], b.columns[0] = v)
	SETGET_STRUCT(Transform2D, y, Vector2, b.columns[1], b.columns[1] = v)
	SETGET_STRUCT(Transform2D, origin, Vector2, b.columns[2], b.columns[2] = v)

	SETGET_STRUCT(Plane, x, double, b.normal.x, b.normal.x = (real_t)v)
	SETGET_STRUCT(Plane, y, double, b.normal.y, b.normal.y = (real_t)v)
	SETGET_STRUCT(Plane, z, double, b.normal.z, b.normal.z = (real_t)v)
	SETGET_F(Plane, d)
	SETGET_FIELD(Plane, normal, Vector3, Vector3)

	SETGET_F(Quaternion, x)
	SETGET_F(Quaternion, y)
	SETGET_F(Quaternion, z)
	SETGET_F(Quaternion, w)

	SETGET_STRUCT(Basis, x, Vector3, b.get_column(0), b.set_column(0, v))
	SETGET_STRUCT(Basis, y, Vector3, b.get_column(1), b.set_column(1, v))
	SETGET_STRUCT(Basis, z, Vector3, b.get_column(2), b.set_column(2, v))

	SETGET_FIELD(Transform3D, basis, Basis, Basis)
	SETGET_FIELD(Transform3D, origin, Vector3, Vector3)

	SETGET_STRUCT(Projection, x, Vector4, b.columns[0], b.columns[0] = v)
	SETGET_STRUCT(Projection, y, Vector4, b.columns[1], b.columns[1] = v)
	SETGET_STRUCT(Projection, z, Vector4, b.columns[2], b.columns[2] = v)
	SETGET_STRUCT(Projection, w, Vector4, b.columns[3], b.columns[3] = v)

	SETGET_FIELD(Color, r, double, float)
	SETGET_FIELD(Color, g, double, float)
	SETGET_FIELD(Color, b, double, float)
	SETGET_FIELD(Color, a, double, float)
	SETGET_STRUCT(Color, r8, int64_t, b.get_r8(), b.set_r8((int32_t)CLAMP(v, (int64_t)INT32_MIN, (int64_t)INT32_MAX)))
	SETGET_STRUCT(Color, g8, int64_t, b.get_g8(), b.set_g8((int32_t)CLAMP(v, (int64_t)INT32_MIN, (int64_t)INT32_MAX)))
	SETGET_STRUCT(Color, b8, int64_t, b.get_b8(), b.set_b8((int32_t)CLAMP(v, (int64_t)INT32_MIN, (int64_t)INT32_MAX)))
	SETGET_STRUCT(Color, a8, int64_t, b.get_a8(), b.set_a8((int32_t)CLAMP(v, (int64_t)INT32_MIN, (int64_t)INT32_MAX)))
	SETGET_STRUCT(Color, h, double, b.get_h(), b.set_h((float)v))
	SETGET_STRUCT(Color, s, double, b.get_s(), b.set_s((float)v))
	SETGET_STRUCT(Color, v, double, b.get_v(), b.set_v((float)v))
	SETGET_STRUCT(Color, ok_hsl_h, double, b.get_ok_hsl_h(), b.set_ok_hsl_h((float)v))
	SETGET_STRUCT(Color, ok_hsl_s, double, b.get_ok_hsl_s(), b.set_ok_hsl_s((float)v))
	SETGET_STRUCT(Color, ok_hsl_l, double, b.get_ok_hsl_l(), b.set_ok_hsl_l((float)v))
}

const VariantSetterGetterInfo *find_member(Variant::Type p_type, const StringName &p_member) {
	const LocalVector<StringName> &names = variant_setters_getters_names[p_type];
	for (uint32_t i = 0; i < names.size(); i++) {
		if (names[i] == p_member) {
			return &variant_setters_getters[p_type][i];
		}
	}
	return nullptr;
}

} // namespace

bool Variant::has_member(Variant::Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return find_member(p_type, p_member) != nullptr;
}

Variant::Type Variant::get_member_type(Variant::Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Variant::VARIANT_MAX);
	const VariantSetterGetterInfo *info = find_member(p_type, p_member);
	return info ? info->member_type : Variant::NIL;
}

void Variant::get_member_list(Variant::Type p_type, List<StringName> *r_members) {
	ERR_FAIL_INDEX(p_type, Variant::VARIANT_MAX);
	for (const StringName &name : variant_setters_getters_names[p_type]) {
		r_members->push_back(name);
	}
}

int Variant::get_member_count(Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, -1);
	return (int)variant_setters_getters_names[p_type].size();
}

Variant::ValidatedSetter Variant::get_member_validated_setter(Variant::Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantSetterGetterInfo *info = find_member(p_type, p_member);
	return info ? info->validated_setter : nullptr;
}

Variant::ValidatedGetter Variant::get_member_validated_getter(Variant::Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantSetterGetterInfo *info = find_member(p_type, p_member);
	return info ? info->validated_getter : nullptr;
}

Variant::PTRSetter Variant::get_member_ptr_setter(Variant::Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantSetterGetterInfo *info = find_member(p_type, p_member);
	return info ? info->ptr_setter : nullptr;
}

Variant::PTRGetter Variant::get_member_ptr_getter(Variant::Type p_type, const StringName &p_member) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	const VariantSetterGetterInfo *info = find_member(p_type, p_member);
	return info ? info->ptr_getter : nullptr;
}

void Variant::set_named(const StringName &p_member, const Variant &p_value, bool &r_valid) {
	if (!variant_setters_getters_names[type].is_empty()) {
		const VariantSetterGetterInfo *info = find_member(type, p_member);
		if (info) {
			info->setter(this, &p_value, r_valid);
			return;
		}
		r_valid = false;
	} else if (type == OBJECT) {
		Object *obj = get_validated_object();
		if (obj) {
			obj->set(p_member, p_value, &r_valid);
			return;
		}
		r_valid = false;
	} else if (type == DICTIONARY) {
		r_valid = VariantInternal::get_dictionary(this)->set(Variant(p_member), p_value);
	} else {
		r_valid = false;
	}
}

Variant Variant::get_named(const StringName &p_member, bool &r_valid) const {
	const VariantSetterGetterInfo *info = find_member(type, p_member);
	if (info) {
		Variant ret;
		info->getter(this, &ret);
		r_valid = true;
		return ret;
	}
	if (type == OBJECT) {
		Object *obj = get_validated_object();
		if (obj) {
			return obj->get(p_member, &r_valid);
		}
		r_valid = false;
		return Variant(String("Instance base is null."));
	}
	if (type == DICTIONARY) {
		const Variant *v = VariantInternal::get_dictionary(this)->getptr(Variant(p_member));
		if (v) {
			r_valid = true;
			return *v;
		}
	} else if (Variant::has_builtin_method(type, p_member)) {
		r_valid = true;
		return Callable(memnew(VariantCallable(*this, p_member)));
	}
	r_valid = false;
	return Variant();
}

// ---------------------------------------------------------------------------
// Indexed access.

struct VariantIndexedSetterGetterInfo {
	void (*setter)(Variant *base, int64_t index, const Variant *value, bool *valid, bool *oob) = nullptr;
	void (*getter)(const Variant *base, int64_t index, Variant *value, bool *oob) = nullptr;
	Variant::ValidatedIndexedSetter validated_setter = nullptr;
	Variant::ValidatedIndexedGetter validated_getter = nullptr;
	Variant::PTRIndexedSetter ptr_setter = nullptr;
	Variant::PTRIndexedGetter ptr_getter = nullptr;
	uint64_t (*get_indexed_size)(const Variant *base) = nullptr;
	Variant::Type index_type = Variant::NIL;
	uint32_t index_usage = PROPERTY_USAGE_DEFAULT;
	bool valid = false;
};

static VariantIndexedSetterGetterInfo variant_indexed_setters_getters[Variant::VARIANT_MAX];

namespace {

// Resolves an index for a sequence of p_size elements; false when out of bounds.
_FORCE_INLINE_ bool resolve_index(int64_t &r_index, int64_t p_size, bool p_from_end) {
	if (p_from_end && r_index < 0) {
		r_index += p_size;
	}
	return r_index >= 0 && r_index < p_size;
}

// Fixed-size math types: T base, E element (double/int64_t/column type), N count.
template <typename T, typename E, int N, typename A>
struct FixedIndexed {
	static void setter(Variant *base, int64_t index, const Variant *value, bool *valid, bool *oob) {
		constexpr bool numeric = std::is_same_v<E, double> || std::is_same_v<E, int64_t>;
		if (!numeric && value->get_type() != setget_member_tag<E>()) {
			*oob = false;
			*valid = false;
			return;
		}
		if (index < 0 || index >= N) {
			*oob = true;
			*valid = false;
			return;
		}
		E v;
		if (!setget_read_value<E>(*value, v)) {
			*oob = false;
			*valid = false;
			return;
		}
		A::set(*VariantGetInternalPtr<T>::get_ptr(base), (int)index, v);
		*oob = false;
		*valid = true;
	}
	static void getter(const Variant *base, int64_t index, Variant *value, bool *oob) {
		if (index < 0 || index >= N) {
			*oob = true;
			return;
		}
		VariantTypeChanger<E>::change(value);
		VariantInternalAccessor<E>::set(value, (E)A::get(*VariantGetInternalPtr<T>::get_ptr(base), (int)index));
		*oob = false;
	}
	static void validated_setter(Variant *base, int64_t index, const Variant *value, bool *oob) {
		if (index < 0 || index >= N) {
			*oob = true;
			return;
		}
		A::set(*VariantGetInternalPtr<T>::get_ptr(base), (int)index, VariantInternalAccessor<E>::get(value));
		*oob = false;
	}
	static void validated_getter(const Variant *base, int64_t index, Variant *value, bool *oob) {
		if (index < 0 || index >= N) {
			*oob = true;
			return;
		}
		VariantInternalAccessor<E>::set(value, (E)A::get(*VariantGetInternalPtr<T>::get_ptr(base), (int)index));
		*oob = false;
	}
	static void ptr_setter(void *base, int64_t index, const void *value) {
		if (index < 0 || index >= N) {
			_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, index, N, "index", count_text());
			return;
		}
		A::set(*reinterpret_cast<T *>(base), (int)index, *reinterpret_cast<const E *>(value));
	}
	static void ptr_getter(const void *base, int64_t index, void *value) {
		if (index < 0 || index >= N) {
			_err_print_index_error(FUNCTION_STR, __FILE__, __LINE__, index, N, "index", count_text());
			return;
		}
		*reinterpret_cast<E *>(value) = (E)A::get(*reinterpret_cast<const T *>(base), (int)index);
	}
	static uint64_t size(const Variant *) { return N; }
	static const char *count_text() { return N == 2 ? "2" : (N == 3 ? "3" : "4"); }
};

// Packed arrays: T array type, E element as stored in a Variant, S element as stored in the array.
template <typename T, typename E, typename S>
struct PackedIndexed {
	static constexpr bool numeric = std::is_same_v<E, double> || std::is_same_v<E, int64_t>;
	static void setter(Variant *base, int64_t index, const Variant *value, bool *valid, bool *oob) {
		if (!numeric && value->get_type() != setget_member_tag<E>()) {
			*oob = false;
			*valid = false;
			return;
		}
		T *arr = VariantGetInternalPtr<T>::get_ptr(base);
		if (!resolve_index(index, arr->size(), true)) {
			*oob = true;
			*valid = false;
			return;
		}
		E v;
		if (!setget_read_value<E>(*value, v)) {
			*oob = false;
			*valid = false;
			return;
		}
		arr->write[index] = (S)v;
		*oob = false;
		*valid = true;
	}
	static void getter(const Variant *base, int64_t index, Variant *value, bool *oob) {
		const T *arr = VariantGetInternalPtr<T>::get_ptr(base);
		if (!resolve_index(index, arr->size(), true)) {
			*oob = true;
			return;
		}
		E e = (E)(*arr)[index];
		VariantTypeChanger<E>::change(value);
		VariantInternalAccessor<E>::set(value, e);
		*oob = false;
	}
	static void validated_setter(Variant *base, int64_t index, const Variant *value, bool *oob) {
		T *arr = VariantGetInternalPtr<T>::get_ptr(base);
		if (!resolve_index(index, arr->size(), true)) {
			*oob = true;
			return;
		}
		arr->write[index] = (S)VariantInternalAccessor<E>::get(value);
		*oob = false;
	}
	static void validated_getter(const Variant *base, int64_t index, Variant *value, bool *oob) {
		const T *arr = VariantGetInternalPtr<T>::get_ptr(base);
		if (!resolve_index(index, arr->size(), true)) {
			*oob = true;
			return;
		}
		E e = (E)(*arr)[index];
		VariantInternalAccessor<E>::set(value, e);
		*oob = false;
	}
	static void ptr_setter(void *base, int64_t index, const void *value) {
		T &v = *reinterpret_cast<T *>(base);
		if (index < 0) {
			index += v.size();
		}
		ERR_FAIL_INDEX(index, v.size());
		v.write[index] = (S) * reinterpret_cast<const E *>(value);
	}
	static void ptr_getter(const void *base, int64_t index, void *value) {
		const T &v = *reinterpret_cast<const T *>(base);
		if (index < 0) {
			index += v.size();
		}
		ERR_FAIL_INDEX(index, v.size());
		*reinterpret_cast<E *>(value) = (E)v[index];
	}
	static uint64_t size(const Variant *base) { return VariantGetInternalPtr<T>::get_ptr(base)->size(); }
};

struct StringIndexed {
	static void setter(Variant *base, int64_t index, const Variant *value, bool *valid, bool *oob) {
		if (value->get_type() != Variant::STRING) {
			*oob = false;
			*valid = false;
			return;
		}
		String *s = VariantGetInternalPtr<String>::get_ptr(base);
		if (!resolve_index(index, s->length(), true)) {
			*oob = true;
			*valid = false;
			return;
		}
		const String *v = VariantInternal::get_string(value);
		if (v->length() == 0) {
			s->remove_at(index);
		} else {
			s->set(index, v->get(0));
		}
		*oob = false;
		*valid = true;
	}
	static void getter(const Variant *base, int64_t index, Variant *value, bool *oob) {
		const String *s = VariantGetInternalPtr<String>::get_ptr(base);
		if (!resolve_index(index, s->length(), true)) {
			*oob = true;
			return;
		}
		char32_t c = s->get(index);
		*value = String::chr(c);
		*oob = false;
	}
	static void validated_setter(Variant *base, int64_t index, const Variant *value, bool *oob) {
		bool valid;
		setter(base, index, value, &valid, oob);
	}
	static void ptr_setter(void *base, int64_t index, const void *value) {
		String &v = *reinterpret_cast<String *>(base);
		if (index < 0) {
			index += v.length();
		}
		ERR_FAIL_INDEX(index, v.length());
		const String &c = *reinterpret_cast<const String *>(value);
		if (c.length() == 0) {
			v.remove_at(index);
		} else {
			v.set(index, c.get(0));
		}
	}
	static void ptr_getter(const void *base, int64_t index, void *value) {
		const String &v = *reinterpret_cast<const String *>(base);
		if (index < 0) {
			index += v.length();
		}
		ERR_FAIL_INDEX(index, v.length());
		char32_t c = v.get(index);
		*reinterpret_cast<String *>(value) = String::chr(c);
	}
	static uint64_t size(const Variant *base) { return VariantGetInternalPtr<String>::get_ptr(base)->length(); }
};

struct ArrayIndexed {
	static void setter(Variant *base, int64_t index, const Variant *value, bool *valid, bool *oob) {
		Array *a = VariantGetInternalPtr<Array>::get_ptr(base);
		if (a->is_read_only()) {
			*valid = false;
			*oob = true;
			return;
		}
		if (!resolve_index(index, a->size(), true)) {
			*oob = true;
			*valid = false;
			return;
		}
		a->set((int)index, *value);
		*oob = false;
		*valid = true;
	}
	static void getter(const Variant *base, int64_t index, Variant *value, bool *oob) {
		const Array *a = VariantGetInternalPtr<Array>::get_ptr(base);
		if (!resolve_index(index, a->size(), true)) {
			*oob = true;
			return;
		}
		*value = (*a)[(int)index];
		*oob = false;
	}
	static void validated_setter(Variant *base, int64_t index, const Variant *value, bool *oob) {
		bool valid;
		setter(base, index, value, &valid, oob);
	}
	static void ptr_setter(void *base, int64_t index, const void *value) {
		Array &v = *reinterpret_cast<Array *>(base);
		if (index < 0) {
			index += v.size();
		}
		ERR_FAIL_INDEX(index, v.size());
		v.set((int)index, *reinterpret_cast<const Variant *>(value));
	}
	static void ptr_getter(const void *base, int64_t index, void *value) {
		const Array &v = *reinterpret_cast<const Array *>(base);
		if (index < 0) {
			index += v.size();
		}
		ERR_FAIL_INDEX(index, v.size());
		*reinterpret_cast<Variant *>(value) = v[(int)index];
	}
	static uint64_t size(const Variant *) { return 0; }
};

struct DictionaryIndexed {
	static void setter(Variant *base, int64_t index, const Variant *value, bool *valid, bool *oob) {
		Dictionary *d = VariantGetInternalPtr<Dictionary>::get_ptr(base);
		*valid = d->set(Variant(index), *value);
		*oob = d->is_read_only();
	}
	static void getter(const Variant *base, int64_t index, Variant *value, bool *oob) {
		const Dictionary *d = VariantGetInternalPtr<Dictionary>::get_ptr(base);
		const Variant *v = d->getptr(Variant(index));
		if (v) {
			*value = *v;
			*oob = false;
		} else {
			*oob = true;
		}
	}
	static void validated_setter(Variant *base, int64_t index, const Variant *value, bool *oob) {
		Dictionary *d = VariantGetInternalPtr<Dictionary>::get_ptr(base);
		d->set(Variant(index), *value);
		*oob = d->is_read_only();
	}
	static void ptr_setter(void *base, int64_t index, const void *value) {
		reinterpret_cast<Dictionary *>(base)->set(Variant(index), *reinterpret_cast<const Variant *>(value));
	}
	static void ptr_getter(const void *base, int64_t index, void *value) {
		const Variant *ptr = reinterpret_cast<const Dictionary *>(base)->getptr(Variant(index));
		ERR_FAIL_NULL(ptr);
		*reinterpret_cast<Variant *>(value) = *ptr;
	}
	static uint64_t size(const Variant *base) { return VariantGetInternalPtr<Dictionary>::get_ptr(base)->size(); }
};

template <typename I>
void register_indexed(Variant::Type p_type, Variant::Type p_elem, uint32_t p_usage = PROPERTY_USAGE_DEFAULT) {
	VariantIndexedSetterGetterInfo &info = variant_indexed_setters_getters[p_type];
	info.setter = I::setter;
	info.getter = I::getter;
	info.validated_setter = I::validated_setter;
	info.validated_getter = I::getter;
	info.ptr_setter = I::ptr_setter;
	info.ptr_getter = I::ptr_getter;
	info.get_indexed_size = I::size;
	info.index_type = p_elem;
	info.index_usage = p_usage;
	info.valid = true;
}

template <typename I>
void register_indexed_typed(Variant::Type p_type, Variant::Type p_elem) {
	register_indexed<I>(p_type, p_elem);
	variant_indexed_setters_getters[p_type].validated_getter = I::validated_getter;
}

#define INDEX_COMPONENTS(m_type, m_elem, m_n)                                                                \
	struct IX_##m_type {                                                                                     \
		static m_elem get(const m_type &b, int i) { return (m_elem)b[i]; }                                   \
		static void set(m_type &b, int i, const m_elem &v) { b[i] = (std::remove_reference_t<decltype(b[i])>)v; } \
	};                                                                                                       \
	register_indexed_typed<FixedIndexed<m_type, m_elem, m_n, IX_##m_type>>(GetTypeInfo<m_type>::VARIANT_TYPE, setget_member_tag<m_elem>());

void register_indexed_setters_getters() {
	register_indexed<StringIndexed>(Variant::STRING, Variant::STRING);

	INDEX_COMPONENTS(Vector2, double, 2)
	INDEX_COMPONENTS(Vector2i, int64_t, 2)
	INDEX_COMPONENTS(Vector3, double, 3)
	INDEX_COMPONENTS(Vector3i, int64_t, 3)
	INDEX_COMPONENTS(Vector4, double, 4)
	INDEX_COMPONENTS(Vector4i, int64_t, 4)
	INDEX_COMPONENTS(Quaternion, double, 4)
	INDEX_COMPONENTS(Color, double, 4)

	struct IX_Transform2D {
		static Vector2 get(const Transform2D &b, int i) { return b.columns[i]; }
		static void set(Transform2D &b, int i, const Vector2 &v) { b.columns[i] = v; }
	};
	register_indexed_typed<FixedIndexed<Transform2D, Vector2, 3, IX_Transform2D>>(Variant::TRANSFORM2D, Variant::VECTOR2);
	struct IX_Basis {
		static Vector3 get(const Basis &b, int i) { return b.get_column(i); }
		static void set(Basis &b, int i, const Vector3 &v) { b.set_column(i, v); }
	};
	register_indexed_typed<FixedIndexed<Basis, Vector3, 3, IX_Basis>>(Variant::BASIS, Variant::VECTOR3);
	struct IX_Projection {
		static Vector4 get(const Projection &b, int i) { return b.columns[i]; }
		static void set(Projection &b, int i, const Vector4 &v) { b.columns[i] = v; }
	};
	register_indexed_typed<FixedIndexed<Projection, Vector4, 4, IX_Projection>>(Variant::PROJECTION, Variant::VECTOR4);

	register_indexed_typed<PackedIndexed<PackedByteArray, int64_t, uint8_t>>(Variant::PACKED_BYTE_ARRAY, Variant::INT);
	register_indexed_typed<PackedIndexed<PackedInt32Array, int64_t, int32_t>>(Variant::PACKED_INT32_ARRAY, Variant::INT);
	register_indexed_typed<PackedIndexed<PackedInt64Array, int64_t, int64_t>>(Variant::PACKED_INT64_ARRAY, Variant::INT);
	register_indexed_typed<PackedIndexed<PackedFloat32Array, double, float>>(Variant::PACKED_FLOAT32_ARRAY, Variant::FLOAT);
	register_indexed_typed<PackedIndexed<PackedFloat64Array, double, double>>(Variant::PACKED_FLOAT64_ARRAY, Variant::FLOAT);
	register_indexed_typed<PackedIndexed<PackedStringArray, String, String>>(Variant::PACKED_STRING_ARRAY, Variant::STRING);
	register_indexed_typed<PackedIndexed<PackedVector2Array, Vector2, Vector2>>(Variant::PACKED_VECTOR2_ARRAY, Variant::VECTOR2);
	register_indexed_typed<PackedIndexed<PackedVector3Array, Vector3, Vector3>>(Variant::PACKED_VECTOR3_ARRAY, Variant::VECTOR3);
	register_indexed_typed<PackedIndexed<PackedColorArray, Color, Color>>(Variant::PACKED_COLOR_ARRAY, Variant::COLOR);
	register_indexed_typed<PackedIndexed<PackedVector4Array, Vector4, Vector4>>(Variant::PACKED_VECTOR4_ARRAY, Variant::VECTOR4);

	register_indexed<ArrayIndexed>(Variant::ARRAY, Variant::NIL, PROPERTY_USAGE_NIL_IS_VARIANT);
	register_indexed<DictionaryIndexed>(Variant::DICTIONARY, Variant::NIL);
}

} // namespace

bool Variant::has_indexing(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return variant_indexed_setters_getters[p_type].valid;
}

Variant::Type Variant::get_indexed_element_type(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, Variant::VARIANT_MAX);
	return variant_indexed_setters_getters[p_type].index_type;
}

uint32_t Variant::get_indexed_element_usage(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, PROPERTY_USAGE_DEFAULT);
	return variant_indexed_setters_getters[p_type].index_usage;
}

Variant::ValidatedIndexedSetter Variant::get_member_validated_indexed_setter(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return variant_indexed_setters_getters[p_type].validated_setter;
}

Variant::ValidatedIndexedGetter Variant::get_member_validated_indexed_getter(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return variant_indexed_setters_getters[p_type].validated_getter;
}

Variant::PTRIndexedSetter Variant::get_member_ptr_indexed_setter(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return variant_indexed_setters_getters[p_type].ptr_setter;
}

Variant::PTRIndexedGetter Variant::get_member_ptr_indexed_getter(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return variant_indexed_setters_getters[p_type].ptr_getter;
}

void Variant::set_indexed(int64_t p_index, const Variant &p_value, bool &r_valid, bool &r_oob) {
	if (likely(variant_indexed_setters_getters[type].valid)) {
		variant_indexed_setters_getters[type].setter(this, p_index, &p_value, &r_valid, &r_oob);
	} else {
		r_valid = false;
		r_oob = false;
	}
}

Variant Variant::get_indexed(int64_t p_index, bool &r_valid, bool &r_oob) const {
	if (likely(variant_indexed_setters_getters[type].valid)) {
		Variant ret;
		r_oob = false;
		variant_indexed_setters_getters[type].getter(this, p_index, &ret, &r_oob);
		r_valid = !r_oob;
		return ret;
	}
	r_valid = false;
	r_oob = false;
	return Variant();
}

uint64_t Variant::get_indexed_size() const {
	const VariantIndexedSetterGetterInfo &info = variant_indexed_setters_getters[type];
	if (info.valid && info.get_indexed_size) {
		return info.get_indexed_size(this);
	}
	return 0;
}

// ---------------------------------------------------------------------------
// Keyed access.

struct VariantKeyedSetterGetterInfo {
	Variant::ValidatedKeyedSetter setter = nullptr;
	Variant::ValidatedKeyedGetter getter = nullptr;
	Variant::ValidatedKeyedChecker checker = nullptr;
	Variant::PTRKeyedSetter ptr_setter = nullptr;
	Variant::PTRKeyedGetter ptr_getter = nullptr;
	Variant::PTRKeyedChecker ptr_checker = nullptr;
	bool valid = false;
};

static VariantKeyedSetterGetterInfo variant_keyed_setters_getters[Variant::VARIANT_MAX];

namespace {

struct DictionaryKeyed {
	static void set(Variant *base, const Variant *key, const Variant *value, bool *valid) {
		*valid = VariantGetInternalPtr<Dictionary>::get_ptr(base)->set(*key, *value);
	}
	static void get(const Variant *base, const Variant *key, Variant *value, bool *valid) {
		const Variant *ptr = VariantGetInternalPtr<Dictionary>::get_ptr(base)->getptr(*key);
		if (!ptr) {
			*valid = false;
			return;
		}
		*value = *ptr;
		*valid = true;
	}
	static bool has(const Variant *base, const Variant *key, bool *valid) {
		*valid = true;
		return VariantGetInternalPtr<Dictionary>::get_ptr(base)->has(*key);
	}
	static void ptr_set(void *base, const void *key, const void *value) {
		reinterpret_cast<Dictionary *>(base)->set(*reinterpret_cast<const Variant *>(key), *reinterpret_cast<const Variant *>(value));
	}
	static void ptr_get(const void *base, const void *key, void *value) {
		const Variant *ptr = reinterpret_cast<const Dictionary *>(base)->getptr(*reinterpret_cast<const Variant *>(key));
		ERR_FAIL_NULL(ptr);
		*reinterpret_cast<Variant *>(value) = *ptr;
	}
	static uint32_t ptr_has(const void *base, const void *key) {
		return reinterpret_cast<const Dictionary *>(base)->has(*reinterpret_cast<const Variant *>(key));
	}
};

struct ObjectKeyed {
	static void set(Variant *base, const Variant *key, const Variant *value, bool *valid) {
		Object *obj = base->get_validated_object();
		if (!obj) {
			*valid = false;
			return;
		}
		obj->setvar(*key, *value, valid);
	}
	static void get(const Variant *base, const Variant *key, Variant *value, bool *valid) {
		const Object *obj = base->get_validated_object();
		if (!obj) {
			*valid = false;
			*value = Variant();
			return;
		}
		*value = obj->getvar(*key, valid);
	}
	static bool has(const Variant *base, const Variant *key, bool *valid) {
		const Object *obj = base->get_validated_object();
		if (!obj) {
			*valid = false;
			return false;
		}
		*valid = true;
		bool exists = false;
		obj->getvar(*key, &exists);
		return exists;
	}
	static void ptr_set(void *base, const void *key, const void *value) {
		Object *obj = *reinterpret_cast<Object *const *>(base);
		ERR_FAIL_NULL(obj);
		obj->setvar(*reinterpret_cast<const Variant *>(key), *reinterpret_cast<const Variant *>(value));
	}
	static void ptr_get(const void *base, const void *key, void *value) {
		const Object *obj = *reinterpret_cast<const Object *const *>(base);
		ERR_FAIL_NULL(obj);
		*reinterpret_cast<Variant *>(value) = obj->getvar(*reinterpret_cast<const Variant *>(key));
	}
	static uint32_t ptr_has(const void *base, const void *key) {
		const Object *obj = *reinterpret_cast<const Object *const *>(base);
		ERR_FAIL_NULL_V(obj, false);
		bool valid = false;
		obj->getvar(*reinterpret_cast<const Variant *>(key), &valid);
		return valid;
	}
};

template <typename K>
void register_keyed(Variant::Type p_type) {
	VariantKeyedSetterGetterInfo &info = variant_keyed_setters_getters[p_type];
	info.setter = K::set;
	info.getter = K::get;
	info.checker = K::has;
	info.ptr_setter = K::ptr_set;
	info.ptr_getter = K::ptr_get;
	info.ptr_checker = K::ptr_has;
	info.valid = true;
}

} // namespace

bool Variant::is_keyed(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, false);
	return variant_keyed_setters_getters[p_type].valid;
}

Variant::ValidatedKeyedSetter Variant::get_member_validated_keyed_setter(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return variant_keyed_setters_getters[p_type].setter;
}

Variant::ValidatedKeyedGetter Variant::get_member_validated_keyed_getter(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return variant_keyed_setters_getters[p_type].getter;
}

Variant::ValidatedKeyedChecker Variant::get_member_validated_keyed_checker(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return variant_keyed_setters_getters[p_type].checker;
}

Variant::PTRKeyedSetter Variant::get_member_ptr_keyed_setter(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return variant_keyed_setters_getters[p_type].ptr_setter;
}

Variant::PTRKeyedGetter Variant::get_member_ptr_keyed_getter(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return variant_keyed_setters_getters[p_type].ptr_getter;
}

Variant::PTRKeyedChecker Variant::get_member_ptr_keyed_checker(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, VARIANT_MAX, nullptr);
	return variant_keyed_setters_getters[p_type].ptr_checker;
}

void Variant::set_keyed(const Variant &p_key, const Variant &p_value, bool &r_valid) {
	if (likely(variant_keyed_setters_getters[type].valid)) {
		variant_keyed_setters_getters[type].setter(this, &p_key, &p_value, &r_valid);
	} else {
		r_valid = false;
	}
}

Variant Variant::get_keyed(const Variant &p_key, bool &r_valid) const {
	if (likely(variant_keyed_setters_getters[type].valid)) {
		Variant ret;
		variant_keyed_setters_getters[type].getter(this, &p_key, &ret, &r_valid);
		return ret;
	}
	r_valid = false;
	return Variant();
}

bool Variant::has_key(const Variant &p_key, bool &r_valid) const {
	if (likely(variant_keyed_setters_getters[type].valid)) {
		return variant_keyed_setters_getters[type].checker(this, &p_key, &r_valid);
	}
	r_valid = false;
	return false;
}

// ---------------------------------------------------------------------------
// General access.

namespace {

int64_t setget_truncate(double p_f) {
	if (!(p_f == p_f)) {
		return 0;
	}
	if (p_f >= 9223372036854775807.0) {
		return INT64_MAX;
	}
	if (p_f <= -9223372036854775808.0) {
		return INT64_MIN;
	}
	return (int64_t)p_f;
}

} // namespace

void Variant::set(const Variant &p_index, const Variant &p_value, bool *r_valid, VariantSetError *err_code) {
	if (err_code) {
		*err_code = VariantSetError::SET_NO_ERROR;
	}
	if (type == DICTIONARY || type == OBJECT) {
		bool valid = false;
		set_keyed(p_index, p_value, valid);
		if (r_valid) {
			*r_valid = valid;
		}
		if (!valid && err_code) {
			*err_code = VariantSetError::SET_KEYED_FAILED;
		}
		return;
	}
	bool valid = false;
	Variant::Type key_type = p_index.get_type();
	if (key_type == STRING_NAME || key_type == STRING) {
		StringName name = key_type == STRING_NAME ? *VariantInternal::get_string_name(&p_index) : StringName(*VariantInternal::get_string(&p_index));
		set_named(name, p_value, valid);
		if (!valid && err_code) {
			*err_code = VariantSetError::SET_NAMED_FAILED;
		}
	} else if (key_type == INT || key_type == FLOAT) {
		int64_t idx = key_type == INT ? *VariantInternal::get_int(&p_index) : setget_truncate(*VariantInternal::get_float(&p_index));
		bool oob = false;
		set_indexed(idx, p_value, valid, oob);
		if (oob) {
			valid = false;
			if (err_code) {
				*err_code = VariantSetError::SET_INDEX_OUT_OF_BOUNDS;
			}
		}
	}
	if (r_valid) {
		*r_valid = valid;
	}
}

Variant Variant::get(const Variant &p_index, bool *r_valid, VariantGetError *err_code) const {
	if (err_code) {
		*err_code = VariantGetError::GET_NO_ERROR;
	}
	Variant ret;
	if (type == DICTIONARY || type == OBJECT) {
		bool valid = false;
		ret = get_keyed(p_index, valid);
		if (r_valid) {
			*r_valid = valid;
		}
		if (!valid && err_code) {
			*err_code = VariantGetError::GET_KEYED_FAILED;
		}
		return ret;
	}
	bool valid = false;
	Variant::Type key_type = p_index.get_type();
	if (key_type == STRING_NAME || key_type == STRING) {
		StringName name = key_type == STRING_NAME ? *VariantInternal::get_string_name(&p_index) : StringName(*VariantInternal::get_string(&p_index));
		ret = get_named(name, valid);
		if (!valid && err_code) {
			*err_code = VariantGetError::GET_NAMED_FAILED;
		}
	} else if (key_type == INT || key_type == FLOAT) {
		int64_t idx = key_type == INT ? *VariantInternal::get_int(&p_index) : setget_truncate(*VariantInternal::get_float(&p_index));
		bool oob = false;
		ret = get_indexed(idx, valid, oob);
		if (oob) {
			valid = false;
			if (err_code) {
				*err_code = VariantGetError::GET_INDEX_OUT_OF_BOUNDS;
			}
		}
	}
	if (r_valid) {
		*r_valid = valid;
	}
	return ret;
}

void Variant::get_property_list(List<PropertyInfo> *p_list) const {
	if (type == DICTIONARY) {
		const Dictionary *dic = VariantInternal::get_dictionary(this);
		for (const Variant &key : dic->get_key_list()) {
			if (key.get_type() == STRING || key.get_type() == STRING_NAME) {
				PropertyInfo pi;
				pi.name = key.operator String();
				pi.type = dic->get_valid(key).get_type();
				p_list->push_back(pi);
			}
		}
	} else if (type == OBJECT) {
		Object *obj = get_validated_object();
		ERR_FAIL_NULL(obj);
		obj->get_property_list(p_list);
	} else {
		const LocalVector<StringName> &names = variant_setters_getters_names[type];
		for (uint32_t i = 0; i < names.size(); i++) {
			PropertyInfo pi;
			pi.name = names[i];
			pi.type = variant_setters_getters[type][i].member_type;
			p_list->push_back(pi);
		}
	}
}

// ---------------------------------------------------------------------------

void Variant::_register_variant_setters_getters() {
	register_named_setters_getters();
	register_indexed_setters_getters();
	register_keyed<DictionaryKeyed>(Variant::DICTIONARY);
	register_keyed<ObjectKeyed>(Variant::OBJECT);
}

void Variant::_unregister_variant_setters_getters() {
	for (int i = 0; i < Variant::VARIANT_MAX; i++) {
		variant_setters_getters[i].clear();
		variant_setters_getters_names[i].clear();
	}
}

// ---------------------------------------------------------------------------
// Destructors on raw storage.

// Runs T's destructor in place; the memory itself stays with the caller.
template <typename T>
class VariantDestruct {
public:
	static void ptr_destruct(void *p_base) {
		reinterpret_cast<T *>(p_base)->~T();
	}
	static Variant::Type get_base_type() { return GetTypeInfo<T>::VARIANT_TYPE; }
};

static Variant::PTRDestructor destruct_pointers[Variant::VARIANT_MAX] = {};

template <typename T>
static void add_destructor() {
	destruct_pointers[T::get_base_type()] = T::ptr_destruct;
}

void Variant::_register_variant_destructors() {
	add_destructor<VariantDestruct<String>>();
	add_destructor<VariantDestruct<StringName>>();
	add_destructor<VariantDestruct<NodePath>>();
	add_destructor<VariantDestruct<Callable>>();
	add_destructor<VariantDestruct<Signal>>();
	add_destructor<VariantDestruct<Dictionary>>();
	add_destructor<VariantDestruct<Array>>();
	add_destructor<VariantDestruct<PackedByteArray>>();
	add_destructor<VariantDestruct<PackedInt32Array>>();
	add_destructor<VariantDestruct<PackedInt64Array>>();
	add_destructor<VariantDestruct<PackedFloat32Array>>();
	add_destructor<VariantDestruct<PackedFloat64Array>>();
	add_destructor<VariantDestruct<PackedStringArray>>();
	add_destructor<VariantDestruct<PackedVector2Array>>();
	add_destructor<VariantDestruct<PackedVector3Array>>();
	add_destructor<VariantDestruct<PackedColorArray>>();
	add_destructor<VariantDestruct<PackedVector4Array>>();
}

void Variant::_unregister_variant_destructors() {
	// The pointers stay valid until exit.
}

Variant::PTRDestructor Variant::get_ptr_destructor(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, nullptr);
	return destruct_pointers[p_type];
}

bool Variant::has_destructor(Variant::Type p_type) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return destruct_pointers[p_type] != nullptr;
}

// ---------------------------------------------------------------------------
// Membership.

bool Variant::in(const Variant &p_index, bool *r_valid) const {
	bool valid = false;
	Variant ret;
	evaluate(OP_IN, p_index, *this, ret, valid);
	if (r_valid) {
		*r_valid = valid;
	}
	if (!valid) {
		return false;
	}
	ERR_FAIL_COND_V(ret.type != BOOL, false);
	return ret._data._bool;
}

// ---------------------------------------------------------------------------
// Built-in method and utility function queries, as members of Variant.

Variant::ValidatedBuiltInMethod Variant::get_validated_builtin_method(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::get_validated_builtin_method(p_type, p_method);
}

Variant::PTRBuiltInMethod Variant::get_ptr_builtin_method(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::get_ptr_builtin_method(p_type, p_method);
}

Variant::PTRBuiltInMethod Variant::get_ptr_builtin_method_with_compatibility(Variant::Type p_type, const StringName &p_method, uint32_t p_hash) {
	return VariantBuiltinMethods::get_ptr_builtin_method_with_compatibility(p_type, p_method, p_hash);
}

MethodInfo Variant::get_builtin_method_info(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::get_builtin_method_info(p_type, p_method);
}

Variant::Type Variant::get_builtin_method_argument_type(Variant::Type p_type, const StringName &p_method, int p_argument) {
	return VariantBuiltinMethods::get_builtin_method_argument_type(p_type, p_method, p_argument);
}

String Variant::get_builtin_method_argument_name(Variant::Type p_type, const StringName &p_method, int p_argument) {
	return VariantBuiltinMethods::get_builtin_method_argument_name(p_type, p_method, p_argument);
}

Vector<Variant> Variant::get_builtin_method_default_arguments(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::get_builtin_method_default_arguments(p_type, p_method);
}

bool Variant::has_builtin_method_return_value(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::has_builtin_method_return_value(p_type, p_method);
}

Variant::Type Variant::get_builtin_method_return_type(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::get_builtin_method_return_type(p_type, p_method);
}

bool Variant::is_builtin_method_const(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::is_builtin_method_const(p_type, p_method);
}

bool Variant::is_builtin_method_static(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::is_builtin_method_static(p_type, p_method);
}

bool Variant::is_builtin_method_vararg(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::is_builtin_method_vararg(p_type, p_method);
}

Vector<uint32_t> Variant::get_builtin_method_compatibility_hashes(Variant::Type p_type, const StringName &p_method) {
	return VariantBuiltinMethods::get_builtin_method_compatibility_hashes(p_type, p_method);
}

void Variant::get_builtin_method_list(Variant::Type p_type, List<StringName> *p_list) {
	VariantBuiltinMethods::get_builtin_method_list(p_type, p_list);
}

int Variant::get_builtin_method_count(Variant::Type p_type) {
	return VariantBuiltinMethods::get_builtin_method_count(p_type);
}

Variant::ValidatedUtilityFunction Variant::get_validated_utility_function(const StringName &p_name) {
	return VariantUtility::get_validated_utility_function(p_name);
}

Variant::PTRUtilityFunction Variant::get_ptr_utility_function(const StringName &p_name) {
	return VariantUtility::get_ptr_utility_function(p_name);
}

Variant::UtilityFunctionType Variant::get_utility_function_type(const StringName &p_name) {
	return Variant::UtilityFunctionType(VariantUtility::get_utility_function_type(p_name));
}
