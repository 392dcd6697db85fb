#include "core/io/marshalls.h"

#include "core/io/resource_loader.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/script_language.h"
#include "core/string/node_path.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/local_vector.h"
#include "core/variant/array.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include <cfloat>
#include <cmath>

static bool _script_exists(const String &p_path) {
	return ResourceLoader::exists(p_path, "Script");
}

static Ref<Script> _script_load(const String &p_path) {
	Ref<Script> script = ResourceLoader::load(p_path, "Script");
	return script;
}

bool (*marshalls_script_exists_func)(const String &p_path) = _script_exists;
Ref<Script> (*marshalls_script_load_func)(const String &p_path) = _script_load;

void EncodedObjectAsID::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_object_id", "id"), &EncodedObjectAsID::set_object_id);
	ClassDB::bind_method(D_METHOD("get_object_id"), &EncodedObjectAsID::get_object_id);

	ADD_PROPERTY(PropertyInfo(Variant::INT, "object_id"), "set_object_id", "get_object_id");
}

Vector<float> vector3_to_float32_array(const Vector3 *p_vectors, size_t p_count) {
	Vector<float> floats;
	if (p_count == 0) {
		return floats;
	}
	floats.resize(p_count * 3);
	float *w = floats.ptrw();
	for (size_t i = 0; i < p_count; i++) {
		w[i * 3 + 0] = p_vectors[i].x;
		w[i * 3 + 1] = p_vectors[i].y;
		w[i * 3 + 2] = p_vectors[i].z;
	}
	return floats;
}

namespace {

constexpr int MAX_RECURSION_DEPTH = 1024;

constexpr uint32_t HEADER_TYPE_MASK = 0xFF;
// Wide numbers for int, float and the real-valued types; instance id only for objects.
constexpr uint32_t HEADER_DATA_FLAG_64 = 1 << 16;
constexpr uint32_t HEADER_DATA_FLAG_OBJECT_AS_ID = 1 << 16;
constexpr int HEADER_DATA_FIELD_TYPED_ARRAY_SHIFT = 16;
constexpr int HEADER_DATA_FIELD_TYPED_DICTIONARY_KEY_SHIFT = 16;
constexpr int HEADER_DATA_FIELD_TYPED_DICTIONARY_VALUE_SHIFT = 18;
constexpr uint32_t CONTAINER_TYPE_KIND_MASK = 0b11;

constexpr uint32_t NODE_PATH_NEW_FORMAT = 0x80000000;
constexpr uint32_t NODE_PATH_FLAG_ABSOLUTE = 1;
constexpr uint32_t NODE_PATH_FLAG_PROPERTY_IS_SUBNAME = 2;

enum ContainerTypeKind {
	CONTAINER_TYPE_KIND_NONE = 0,
	CONTAINER_TYPE_KIND_BUILTIN = 1,
	CONTAINER_TYPE_KIND_CLASS_NAME = 2,
	CONTAINER_TYPE_KIND_SCRIPT = 3,
};

const char *const ENCODED_OBJECT_CLASS = "EncodedObjectAsID";

/* Reading */

// A double narrowed to a float without leaving the defined range of the conversion.
float narrow_to_float(double p_value) {
	if (std::isnan(p_value)) {
		return (float)p_value;
	}
	const double mag = std::fabs(p_value);
	if (mag > (double)FLT_MAX) {
		// Halfway between FLT_MAX and the next power of two rounds to infinity.
		const float limit = mag >= (double)FLT_MAX + 0x1p103 ? INFINITY : FLT_MAX;
		return std::signbit(p_value) ? -limit : limit;
	}
	return (float)p_value;
}

// The bytes still unread and the objects built so far by one top-level read.
struct Reader {
	const uint8_t *pos = nullptr;
	const uint8_t *end = nullptr;
	bool allow_objects = false;
	// Without objects, the classes that may still be built (plain data
	// classes with no script); null for none.
	bool (*class_allowed)(const String &p_class) = nullptr;
	LocalVector<ObjectID> *built_objects = nullptr;

	int64_t left() const { return end - pos; }
	bool has(int64_t p_bytes) const { return p_bytes <= left(); }

	// One fixed-size number through its decoder.
	template <typename T>
	T take(T (*p_decode)(const uint8_t *)) {
		const T v = p_decode(pos);
		pos += sizeof(T);
		return v;
	}
	uint32_t u32() { return take(decode_uint32); }
	uint64_t u64() { return take(decode_uint64); }
	float f32() { return take(decode_float); }
	double f64() { return take(decode_double); }
	real_t real(bool p_wide) { return p_wide ? narrow_to_float(f64()) : f32(); }
};

Error read_variant(Reader &r, Variant &r_variant, int p_depth);

Error read_string(Reader &r, String &r_string) {
	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	const int32_t strlen = (int32_t)r.u32();
	ERR_FAIL_COND_V(strlen < 0, ERR_FILE_EOF);
	const int32_t pad = (4 - strlen % 4) % 4;
	ERR_FAIL_COND_V(strlen > INT32_MAX - pad, ERR_FILE_EOF);
	ERR_FAIL_COND_V(!r.has(strlen + pad), ERR_FILE_EOF);

	String str;
	ERR_FAIL_COND_V(str.append_utf8((const char *)r.pos, strlen) != OK, ERR_INVALID_DATA);
	r.pos += strlen + pad;
	r_string = str;
	return OK;
}

Error load_script(const String &p_path, Ref<Script> &r_script) {
	const bool exists = !p_path.is_empty() && p_path.begins_with("res://") && marshalls_script_exists_func && marshalls_script_exists_func(p_path);
	ERR_FAIL_COND_V_MSG(!exists, ERR_INVALID_DATA, vformat("Invalid script path \"%s\".", p_path));
	Ref<Script> script = marshalls_script_load_func ? marshalls_script_load_func(p_path) : Ref<Script>();
	ERR_FAIL_COND_V_MSG(script.is_null(), ERR_INVALID_DATA, vformat("Can't load script at path \"%s\".", p_path));
	r_script = script;
	return OK;
}

Error read_container_type(Reader &r, uint32_t p_kind, ContainerType &r_type) {
	switch (p_kind) {
		case CONTAINER_TYPE_KIND_NONE:
			return OK;
		case CONTAINER_TYPE_KIND_BUILTIN: {
			ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
			const int64_t builtin_type = r.u32();
			ERR_FAIL_INDEX_V(builtin_type, Variant::VARIANT_MAX, ERR_INVALID_DATA);
			r_type.builtin_type = (Variant::Type)builtin_type;
			if (!r.allow_objects && builtin_type == Variant::OBJECT) {
				r_type.class_name = ENCODED_OBJECT_CLASS;
			}
			return OK;
		}
		case CONTAINER_TYPE_KIND_CLASS_NAME: {
			String class_name;
			const Error err = read_string(r, class_name);
			if (err != OK) {
				return err;
			}
			r_type.builtin_type = Variant::OBJECT;
			r_type.class_name = r.allow_objects ? StringName(class_name) : StringName(ENCODED_OBJECT_CLASS);
			return OK;
		}
		case CONTAINER_TYPE_KIND_SCRIPT: {
			String path;
			Error err = read_string(r, path);
			if (err != OK) {
				return err;
			}
			r_type.builtin_type = Variant::OBJECT;
			if (!r.allow_objects) {
				r_type.class_name = ENCODED_OBJECT_CLASS;
				return OK;
			}
			Ref<Script> script;
			err = load_script(path, script);
			if (err != OK) {
				return err;
			}
			r_type.class_name = script->get_instance_base_type();
			r_type.script = script;
			return OK;
		}
		default:
			// Two bits hold the kind.
			ERR_FAIL_V(ERR_BUG);
	}
}

// Reads a nested element; a failure is reported once more here.
Error read_nested(Reader &r, Variant &r_variant, int p_depth) {
	const Error err = read_variant(r, r_variant, p_depth);
	ERR_FAIL_COND_V_MSG(err != OK, err, "Error when trying to decode Variant.");
	return OK;
}

Error read_node_path(Reader &r, Variant &r_variant) {
	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	ERR_FAIL_COND_V(!r.has(12), ERR_INVALID_DATA);
	const uint32_t first = r.u32();
	ERR_FAIL_COND_V(!(first & NODE_PATH_NEW_FORMAT), ERR_INVALID_DATA);
	const int64_t namecount = first & ~NODE_PATH_NEW_FORMAT;
	int64_t subnamecount = r.u32();
	const uint32_t flags = r.u32();
	if (flags & NODE_PATH_FLAG_PROPERTY_IS_SUBNAME) {
		subnamecount++;
	}
	// Every name takes at least its 4-byte length.
	ERR_FAIL_COND_V(subnamecount > INT32_MAX || (namecount + subnamecount) * 4 > r.left(), ERR_INVALID_DATA);

	Vector<StringName> names;
	Vector<StringName> subnames;
	for (int64_t i = 0; i < namecount + subnamecount; i++) {
		String str;
		const Error err = read_string(r, str);
		if (err != OK) {
			return err;
		}
		if (i < namecount) {
			names.push_back(str);
		} else {
			subnames.push_back(str);
		}
	}
	r_variant = NodePath(names, subnames, flags & NODE_PATH_FLAG_ABSOLUTE);
	return OK;
}

Error read_object(Reader &r, uint32_t p_header, Variant &r_variant, int p_depth) {
	if (p_header & HEADER_DATA_FLAG_OBJECT_AS_ID) {
		ERR_FAIL_COND_V(!r.has(8), ERR_INVALID_DATA);
		const ObjectID id = ObjectID(r.u64());
		if (id.is_null()) {
			r_variant = (Object *)nullptr;
		} else {
			Ref<EncodedObjectAsID> placeholder;
			placeholder.instantiate();
			placeholder->set_object_id(id);
			r_variant = placeholder;
		}
		return OK;
	}

	ERR_FAIL_COND_V(!r.allow_objects && !r.class_allowed, ERR_UNAUTHORIZED);

	String class_name;
	Error err = read_string(r, class_name);
	if (err != OK) {
		return err;
	}
	if (class_name.is_empty()) {
		r_variant = (Object *)nullptr;
		return OK;
	}
	const bool restricted = !r.allow_objects;
	ERR_FAIL_COND_V(restricted && !r.class_allowed(class_name), ERR_UNAUTHORIZED);

	ERR_FAIL_COND_V(!ClassDB::can_instantiate(class_name), ERR_INVALID_DATA);
	Object *obj = ClassDB::instantiate(class_name);
	ERR_FAIL_NULL_V(obj, ERR_UNAVAILABLE);

	// A reference-counted object dies with this holder on failure; others are
	// freed by the top-level read.
	Ref<RefCounted> ref;
	if (obj->is_ref_counted()) {
		ref = Ref<RefCounted>(Object::cast_to<RefCounted>(obj));
	} else {
		r.built_objects->push_back(obj->get_instance_id());
	}

	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	const int32_t count = (int32_t)r.u32();
	// Every property takes at least a name length and a header.
	ERR_FAIL_COND_V(count < 0 || int64_t(count) * 8 > r.left(), ERR_INVALID_DATA);

	for (int32_t i = 0; i < count; i++) {
		String name;
		err = read_string(r, name);
		if (err != OK) {
			return err;
		}
		Variant value;
		err = read_nested(r, value, p_depth + 1);
		if (err != OK) {
			return err;
		}

		if (name == "script" && value.get_type() != Variant::NIL) {
			ERR_FAIL_COND_V(restricted, ERR_UNAUTHORIZED);
			ERR_FAIL_COND_V_MSG(value.get_type() != Variant::STRING, ERR_INVALID_DATA, "Invalid value for \"script\" property, expected script path as String.");
			Ref<Script> script;
			err = load_script(value, script);
			if (err != OK) {
				return err;
			}
			obj->set_script(script);
		} else {
			obj->set(name, value);
		}
	}

	if (ref.is_valid()) {
		r_variant = ref;
	} else {
		r_variant = obj;
	}
	return OK;
}

Error read_dictionary(Reader &r, uint32_t p_header, Variant &r_variant, int p_depth) {
	ContainerType key_type;
	ContainerType value_type;
	Error err = read_container_type(r, (p_header >> HEADER_DATA_FIELD_TYPED_DICTIONARY_KEY_SHIFT) & CONTAINER_TYPE_KIND_MASK, key_type);
	if (err != OK) {
		return err;
	}
	err = read_container_type(r, (p_header >> HEADER_DATA_FIELD_TYPED_DICTIONARY_VALUE_SHIFT) & CONTAINER_TYPE_KIND_MASK, value_type);
	if (err != OK) {
		return err;
	}

	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	const int64_t count = r.u32() & 0x7FFFFFFF;
	// Every pair takes at least two headers.
	ERR_FAIL_COND_V(count * 8 > r.left(), ERR_INVALID_DATA);

	Dictionary d;
	if (key_type.builtin_type != Variant::NIL || value_type.builtin_type != Variant::NIL) {
		d.set_typed(key_type, value_type);
	}
	for (int64_t i = 0; i < count; i++) {
		Variant key;
		err = read_nested(r, key, p_depth + 1);
		if (err != OK) {
			return err;
		}
		Variant value;
		err = read_nested(r, value, p_depth + 1);
		if (err != OK) {
			return err;
		}
		d.set(key, value);
	}
	r_variant = d;
	return OK;
}

Error read_array(Reader &r, uint32_t p_header, Variant &r_variant, int p_depth) {
	ContainerType element_type;
	Error err = read_container_type(r, (p_header >> HEADER_DATA_FIELD_TYPED_ARRAY_SHIFT) & CONTAINER_TYPE_KIND_MASK, element_type);
	if (err != OK) {
		return err;
	}

	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	const int64_t count = r.u32() & 0x7FFFFFFF;
	// Every element takes at least its header.
	ERR_FAIL_COND_V(count * 4 > r.left(), ERR_INVALID_DATA);

	Array a;
	if (element_type.builtin_type != Variant::NIL) {
		a.set_typed(element_type);
	}
	for (int64_t i = 0; i < count; i++) {
		Variant v;
		err = read_nested(r, v, p_depth + 1);
		if (err != OK) {
			return err;
		}
		a.push_back(v);
	}
	r_variant = a;
	return OK;
}

// Count and room for a packed array of fixed-size elements.
Error read_packed_count(Reader &r, int64_t p_element_size, int32_t &r_count) {
	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	const int32_t count = (int32_t)r.u32();
	ERR_FAIL_COND_V(count < 0, ERR_INVALID_DATA);
	ERR_FAIL_COND_V(int64_t(count) * p_element_size > INT32_MAX, ERR_INVALID_DATA);
	ERR_FAIL_COND_V(int64_t(count) * p_element_size > r.left(), ERR_INVALID_DATA);
	r_count = count;
	return OK;
}

// One element of a packed array; the vectors and colors are laid out the
// same way when they stand alone.
void read_element(Reader &r, bool, int32_t &r_value) {
	r_value = (int32_t)r.u32();
}
void read_element(Reader &r, bool, int64_t &r_value) {
	r_value = (int64_t)r.u64();
}
void read_element(Reader &r, bool, float &r_value) {
	r_value = r.f32();
}
void read_element(Reader &r, bool, double &r_value) {
	r_value = r.f64();
}
void read_element(Reader &r, bool p_wide, Vector2 &r_value) {
	r_value.x = r.real(p_wide);
	r_value.y = r.real(p_wide);
}
void read_element(Reader &r, bool p_wide, Vector3 &r_value) {
	r_value.x = r.real(p_wide);
	r_value.y = r.real(p_wide);
	r_value.z = r.real(p_wide);
}
void read_element(Reader &r, bool p_wide, Vector4 &r_value) {
	r_value.x = r.real(p_wide);
	r_value.y = r.real(p_wide);
	r_value.z = r.real(p_wide);
	r_value.w = r.real(p_wide);
}
void read_element(Reader &r, bool, Color &r_value) {
	r_value.r = r.f32();
	r_value.g = r.f32();
	r_value.b = r.f32();
	r_value.a = r.f32();
}

template <typename T>
Error read_packed(Reader &r, int64_t p_element_size, bool p_wide, Variant &r_variant) {
	int32_t count = 0;
	const Error err = read_packed_count(r, p_element_size, count);
	if (err != OK) {
		return err;
	}
	Vector<T> data;
	if (count) {
		data.resize(count);
		T *w = data.ptrw();
		for (int32_t i = 0; i < count; i++) {
			read_element(r, p_wide, w[i]);
		}
	}
	r_variant = data;
	return OK;
}

Error read_packed_byte_array(Reader &r, Variant &r_variant) {
	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	const int32_t count = (int32_t)r.u32();
	ERR_FAIL_COND_V(count < 0 || count > r.left(), ERR_INVALID_DATA);
	Vector<uint8_t> data;
	if (count) {
		data.resize(count);
		memcpy(data.ptrw(), r.pos, count);
	}
	// Padding that the input lacks is not counted as read.
	const int32_t pad = (4 - count % 4) % 4;
	r.pos += MIN(int64_t(count) + pad, r.left());
	r_variant = data;
	return OK;
}

Error read_packed_string_array(Reader &r, Variant &r_variant) {
	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	const int32_t count = (int32_t)r.u32();
	// Every string takes at least its length.
	ERR_FAIL_COND_V(int64_t(count) * 4 > r.left(), ERR_INVALID_DATA);
	Vector<String> strings;
	for (int32_t i = 0; i < count; i++) {
		String str;
		const Error err = read_string(r, str);
		if (err != OK) {
			return err;
		}
		strings.push_back(str);
	}
	r_variant = strings;
	return OK;
}

// The fixed-size payloads; `p_wide` is bit 16 of the header.
Error read_math(Reader &r, Variant::Type p_type, bool p_wide, Variant &r_variant) {
	const int64_t rs = p_wide ? 8 : 4;
	switch (p_type) {
		case Variant::VECTOR2: {
			ERR_FAIL_COND_V(!r.has(rs * 2), ERR_INVALID_DATA);
			Vector2 v;
			read_element(r, p_wide, v);
			r_variant = v;
		} break;
		case Variant::VECTOR2I: {
			ERR_FAIL_COND_V(!r.has(8), ERR_INVALID_DATA);
			Vector2i v;
			v.x = (int32_t)r.u32();
			v.y = (int32_t)r.u32();
			r_variant = v;
		} break;
		case Variant::RECT2: {
			ERR_FAIL_COND_V(!r.has(rs * 4), ERR_INVALID_DATA);
			Rect2 v;
			v.position.x = r.real(p_wide);
			v.position.y = r.real(p_wide);
			v.size.x = r.real(p_wide);
			v.size.y = r.real(p_wide);
			r_variant = v;
		} break;
		case Variant::RECT2I: {
			ERR_FAIL_COND_V(!r.has(16), ERR_INVALID_DATA);
			Rect2i v;
			v.position.x = (int32_t)r.u32();
			v.position.y = (int32_t)r.u32();
			v.size.x = (int32_t)r.u32();
			v.size.y = (int32_t)r.u32();
			r_variant = v;
		} break;
		case Variant::VECTOR3: {
			ERR_FAIL_COND_V(!r.has(rs * 3), ERR_INVALID_DATA);
			Vector3 v;
			read_element(r, p_wide, v);
			r_variant = v;
		} break;
		case Variant::VECTOR3I: {
			ERR_FAIL_COND_V(!r.has(12), ERR_INVALID_DATA);
			Vector3i v;
			v.x = (int32_t)r.u32();
			v.y = (int32_t)r.u32();
			v.z = (int32_t)r.u32();
			r_variant = v;
		} break;
		case Variant::TRANSFORM2D: {
			ERR_FAIL_COND_V(!r.has(rs * 6), ERR_INVALID_DATA);
			Transform2D v;
			for (int i = 0; i < 3; i++) {
				v.columns[i].x = r.real(p_wide);
				v.columns[i].y = r.real(p_wide);
			}
			r_variant = v;
		} break;
		case Variant::VECTOR4: {
			ERR_FAIL_COND_V(!r.has(rs * 4), ERR_INVALID_DATA);
			Vector4 v;
			read_element(r, p_wide, v);
			r_variant = v;
		} break;
		case Variant::VECTOR4I: {
			ERR_FAIL_COND_V(!r.has(16), ERR_INVALID_DATA);
			Vector4i v;
			v.x = (int32_t)r.u32();
			v.y = (int32_t)r.u32();
			v.z = (int32_t)r.u32();
			v.w = (int32_t)r.u32();
			r_variant = v;
		} break;
		case Variant::PLANE: {
			ERR_FAIL_COND_V(!r.has(rs * 4), ERR_INVALID_DATA);
			Plane v;
			v.normal.x = r.real(p_wide);
			v.normal.y = r.real(p_wide);
			v.normal.z = r.real(p_wide);
			v.d = r.real(p_wide);
			r_variant = v;
		} break;
		case Variant::QUATERNION: {
			ERR_FAIL_COND_V(!r.has(rs * 4), ERR_INVALID_DATA);
			Quaternion v;
			v.x = r.real(p_wide);
			v.y = r.real(p_wide);
			v.z = r.real(p_wide);
			v.w = r.real(p_wide);
			r_variant = v;
		} break;
		case Variant::AABB: {
			ERR_FAIL_COND_V(!r.has(rs * 6), ERR_INVALID_DATA);
			::AABB v;
			v.position.x = r.real(p_wide);
			v.position.y = r.real(p_wide);
			v.position.z = r.real(p_wide);
			v.size.x = r.real(p_wide);
			v.size.y = r.real(p_wide);
			v.size.z = r.real(p_wide);
			r_variant = v;
		} break;
		case Variant::BASIS: {
			ERR_FAIL_COND_V(!r.has(rs * 9), ERR_INVALID_DATA);
			Basis v;
			for (int i = 0; i < 3; i++) {
				v.rows[i].x = r.real(p_wide);
				v.rows[i].y = r.real(p_wide);
				v.rows[i].z = r.real(p_wide);
			}
			r_variant = v;
		} break;
		case Variant::TRANSFORM3D: {
			ERR_FAIL_COND_V(!r.has(rs * 12), ERR_INVALID_DATA);
			Transform3D v;
			for (int i = 0; i < 3; i++) {
				v.basis.rows[i].x = r.real(p_wide);
				v.basis.rows[i].y = r.real(p_wide);
				v.basis.rows[i].z = r.real(p_wide);
			}
			v.origin.x = r.real(p_wide);
			v.origin.y = r.real(p_wide);
			v.origin.z = r.real(p_wide);
			r_variant = v;
		} break;
		case Variant::PROJECTION: {
			ERR_FAIL_COND_V(!r.has(rs * 16), ERR_INVALID_DATA);
			Projection v;
			for (int i = 0; i < 4; i++) {
				v.columns[i].x = r.real(p_wide);
				v.columns[i].y = r.real(p_wide);
				v.columns[i].z = r.real(p_wide);
				v.columns[i].w = r.real(p_wide);
			}
			r_variant = v;
		} break;
		case Variant::COLOR: {
			ERR_FAIL_COND_V(!r.has(16), ERR_INVALID_DATA);
			Color v;
			read_element(r, false, v);
			r_variant = v;
		} break;
		default:
			ERR_FAIL_V(ERR_BUG);
	}
	return OK;
}

Error read_variant(Reader &r, Variant &r_variant, int p_depth) {
	ERR_FAIL_COND_V_MSG(p_depth > MAX_RECURSION_DEPTH, ERR_OUT_OF_MEMORY, "Variant is too deep. Bailing.");
	ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
	const uint32_t header = r.u32();
	const uint32_t type = header & HEADER_TYPE_MASK;
	ERR_FAIL_COND_V(type >= Variant::VARIANT_MAX, ERR_INVALID_DATA);
	const bool wide = header & HEADER_DATA_FLAG_64;

	switch ((Variant::Type)type) {
		case Variant::NIL: {
			r_variant = Variant();
		} break;
		case Variant::BOOL: {
			ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
			r_variant = r.u32() != 0;
		} break;
		case Variant::INT: {
			if (wide) {
				ERR_FAIL_COND_V(!r.has(8), ERR_INVALID_DATA);
				r_variant = (int64_t)r.u64();
			} else {
				ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
				r_variant = (int64_t)(int32_t)r.u32();
			}
		} break;
		case Variant::FLOAT: {
			if (wide) {
				ERR_FAIL_COND_V(!r.has(8), ERR_INVALID_DATA);
				r_variant = r.f64();
			} else {
				ERR_FAIL_COND_V(!r.has(4), ERR_INVALID_DATA);
				r_variant = (double)r.f32();
			}
		} break;
		case Variant::STRING: {
			String str;
			const Error err = read_string(r, str);
			if (err != OK) {
				return err;
			}
			r_variant = str;
		} break;
		case Variant::VECTOR2:
		case Variant::VECTOR2I:
		case Variant::RECT2:
		case Variant::RECT2I:
		case Variant::VECTOR3:
		case Variant::VECTOR3I:
		case Variant::TRANSFORM2D:
		case Variant::VECTOR4:
		case Variant::VECTOR4I:
		case Variant::PLANE:
		case Variant::QUATERNION:
		case Variant::AABB:
		case Variant::BASIS:
		case Variant::TRANSFORM3D:
		case Variant::PROJECTION:
		case Variant::COLOR: {
			return read_math(r, (Variant::Type)type, wide, r_variant);
		}
		case Variant::STRING_NAME: {
			String str;
			const Error err = read_string(r, str);
			if (err != OK) {
				return err;
			}
			r_variant = StringName(str);
		} break;
		case Variant::NODE_PATH: {
			return read_node_path(r, r_variant);
		}
		case Variant::RID: {
			ERR_FAIL_COND_V(!r.has(8), ERR_INVALID_DATA);
			r_variant = ::RID::from_uint64(r.u64());
		} break;
		case Variant::OBJECT: {
			return read_object(r, header, r_variant, p_depth);
		}
		case Variant::CALLABLE: {
			r_variant = Callable();
		} break;
		case Variant::SIGNAL: {
			String name;
			const Error err = read_string(r, name);
			if (err != OK) {
				return err;
			}
			ERR_FAIL_COND_V(!r.has(8), ERR_INVALID_DATA);
			const ObjectID id = ObjectID(r.u64());
			r_variant = Signal(id, StringName(name));
		} break;
		case Variant::DICTIONARY: {
			return read_dictionary(r, header, r_variant, p_depth);
		}
		case Variant::ARRAY: {
			return read_array(r, header, r_variant, p_depth);
		}
		case Variant::PACKED_BYTE_ARRAY: {
			return read_packed_byte_array(r, r_variant);
		}
		case Variant::PACKED_INT32_ARRAY: {
			return read_packed<int32_t>(r, 4, wide, r_variant);
		}
		case Variant::PACKED_INT64_ARRAY: {
			return read_packed<int64_t>(r, 8, wide, r_variant);
		}
		case Variant::PACKED_FLOAT32_ARRAY: {
			return read_packed<float>(r, 4, wide, r_variant);
		}
		case Variant::PACKED_FLOAT64_ARRAY: {
			return read_packed<double>(r, 8, wide, r_variant);
		}
		case Variant::PACKED_STRING_ARRAY: {
			return read_packed_string_array(r, r_variant);
		}
		case Variant::PACKED_VECTOR2_ARRAY: {
			return read_packed<Vector2>(r, wide ? 16 : 8, wide, r_variant);
		}
		case Variant::PACKED_VECTOR3_ARRAY: {
			return read_packed<Vector3>(r, wide ? 24 : 12, wide, r_variant);
		}
		case Variant::PACKED_COLOR_ARRAY: {
			return read_packed<Color>(r, 16, wide, r_variant);
		}
		case Variant::PACKED_VECTOR4_ARRAY: {
			return read_packed<Vector4>(r, wide ? 32 : 16, wide, r_variant);
		}
		default: {
			ERR_FAIL_V(ERR_BUG);
		}
	}
	return OK;
}

/* Writing */

// Appends to the buffer when there is one; always counts. A bounded buffer
// stops taking bytes at its end and remembers that it overflowed.
struct Writer {
	uint8_t *buf = nullptr;
	uint8_t *limit = nullptr;
	int64_t len = 0;
	bool overflowed = false;

	// Whether n more bytes go into the buffer.
	bool room(int64_t p_bytes) {
		if (!buf) {
			return false;
		}
		if (limit && p_bytes > limit - buf) {
			buf = nullptr;
			overflowed = true;
			return false;
		}
		return true;
	}

	// One fixed-size number through its encoder.
	template <typename T>
	void put(T p_value, unsigned int (*p_encode)(T, uint8_t *)) {
		if (room(sizeof(T))) {
			p_encode(p_value, buf);
			buf += sizeof(T);
		}
		len += sizeof(T);
	}
	void u32(uint32_t p_value) { put(p_value, encode_uint32); }
	void u64(uint64_t p_value) { put(p_value, encode_uint64); }
	void f32(float p_value) { put(p_value, encode_float); }
	void f64(double p_value) { put(p_value, encode_double); }
	void real(real_t p_value) { put(p_value, encode_real); }
	void bytes(const uint8_t *p_data, int64_t p_count) {
		if (p_count > 0 && room(p_count)) {
			memcpy(buf, p_data, p_count);
			buf += p_count;
		}
		len += p_count;
	}
	void pad() {
		while (len % 4) {
			if (room(1)) {
				*buf = 0;
				buf++;
			}
			len++;
		}
	}
	void string(const String &p_string) {
		const CharString utf8 = p_string.utf8();
		u32(utf8.length());
		bytes((const uint8_t *)utf8.get_data(), utf8.length());
		pad();
	}
};

Error write_variant(Writer &w, const Variant &p_variant, bool p_full_objects, int p_depth);

// One element of a packed array; the vectors and colors are laid out the
// same way when they stand alone.
void write_element(Writer &w, int32_t p_value) {
	w.u32((uint32_t)p_value);
}
void write_element(Writer &w, int64_t p_value) {
	w.u64((uint64_t)p_value);
}
void write_element(Writer &w, float p_value) {
	w.f32(p_value);
}
void write_element(Writer &w, double p_value) {
	w.f64(p_value);
}
void write_element(Writer &w, const Vector2 &p_value) {
	w.real(p_value.x);
	w.real(p_value.y);
}
void write_element(Writer &w, const Vector3 &p_value) {
	w.real(p_value.x);
	w.real(p_value.y);
	w.real(p_value.z);
}
void write_element(Writer &w, const Vector4 &p_value) {
	w.real(p_value.x);
	w.real(p_value.y);
	w.real(p_value.z);
	w.real(p_value.w);
}
void write_element(Writer &w, const Color &p_value) {
	w.f32(p_value.r);
	w.f32(p_value.g);
	w.f32(p_value.b);
	w.f32(p_value.a);
}

template <typename T>
void write_packed(Writer &w, const Vector<T> &p_data) {
	w.u32(uint32_t(p_data.size()));
	for (const T &v : p_data) {
		write_element(w, v);
	}
}

uint32_t container_type_kind(const ContainerType &p_type, bool p_full_objects) {
	if (p_type.builtin_type == Variant::NIL) {
		return CONTAINER_TYPE_KIND_NONE;
	}
	if (p_type.script.is_valid()) {
		return p_full_objects ? CONTAINER_TYPE_KIND_SCRIPT : CONTAINER_TYPE_KIND_CLASS_NAME;
	}
	if (p_type.class_name != StringName()) {
		return CONTAINER_TYPE_KIND_CLASS_NAME;
	}
	return CONTAINER_TYPE_KIND_BUILTIN;
}

Error write_container_type(Writer &w, const ContainerType &p_type, bool p_full_objects) {
	switch (container_type_kind(p_type, p_full_objects)) {
		case CONTAINER_TYPE_KIND_NONE:
			break;
		case CONTAINER_TYPE_KIND_BUILTIN:
			w.u32(p_type.builtin_type);
			break;
		case CONTAINER_TYPE_KIND_CLASS_NAME:
			w.string(p_full_objects ? String(p_type.class_name) : String(ENCODED_OBJECT_CLASS));
			break;
		case CONTAINER_TYPE_KIND_SCRIPT: {
			const String path = p_type.script->get_path();
			ERR_FAIL_COND_V_MSG(path.is_empty() || !path.begins_with("res://"), ERR_UNAVAILABLE, "Failed to encode a path to a custom script for a container type.");
			w.string(path);
		} break;
	}
	return OK;
}

// Writes a nested element and checks that it kept the 4-byte alignment.
Error write_nested(Writer &w, const Variant &p_variant, bool p_full_objects, int p_depth) {
	const int64_t before = w.len;
	const Error err = write_variant(w, p_variant, p_full_objects, p_depth);
	if (err != OK) {
		return err;
	}
	ERR_FAIL_COND_V((w.len - before) % 4, ERR_BUG);
	return OK;
}

Error write_object(Writer &w, Object *p_object, bool p_full_objects, int p_depth) {
	if (!p_full_objects) {
		w.u64(p_object->get_instance_id());
		return OK;
	}

	ERR_FAIL_COND_V(!ClassDB::can_instantiate(p_object->get_class_name()), ERR_INVALID_PARAMETER);
	w.string(p_object->get_class_name());

	List<PropertyInfo> props;
	p_object->get_property_list(&props);
	uint32_t count = 0;
	for (const PropertyInfo &pi : props) {
		if (pi.usage & PROPERTY_USAGE_STORAGE) {
			count++;
		}
	}
	w.u32(count);

	for (const PropertyInfo &pi : props) {
		if (!(pi.usage & PROPERTY_USAGE_STORAGE)) {
			continue;
		}
		w.string(pi.name);

		Variant value;
		if (pi.name == "script") {
			const Ref<Script> script = p_object->get_script();
			if (script.is_valid()) {
				const String path = script->get_path();
				ERR_FAIL_COND_V_MSG(path.is_empty() || !path.begins_with("res://"), ERR_UNAVAILABLE, "Failed to encode a path to a custom script.");
				value = path;
			}
		} else {
			value = p_object->get(pi.name);
		}

		const Error err = write_nested(w, value, p_full_objects, p_depth + 1);
		if (err != OK) {
			return err;
		}
	}
	return OK;
}

Error write_variant(Writer &w, const Variant &p_variant, bool p_full_objects, int p_depth) {
	ERR_FAIL_COND_V_MSG(p_depth > MAX_RECURSION_DEPTH, ERR_OUT_OF_MEMORY, "Potential infinite recursion detected. Bailing.");

	const Variant::Type type = p_variant.get_type();
	uint32_t header = type;

	switch (type) {
		case Variant::INT: {
			const int64_t value = p_variant;
			if (value > INT32_MAX || value < INT32_MIN) {
				header |= HEADER_DATA_FLAG_64;
			}
		} break;
		case Variant::FLOAT: {
			const double value = p_variant;
			const bool exact = std::isinf(value) || (std::fabs(value) <= (double)FLT_MAX && double(float(value)) == value);
			if (!exact) {
				header |= HEADER_DATA_FLAG_64;
			}
		} break;
		case Variant::OBJECT: {
			// Null and freed objects travel as Nil.
			if (!p_variant.get_validated_object()) {
				w.u32(Variant::NIL);
				return OK;
			}
			if (!p_full_objects) {
				header |= HEADER_DATA_FLAG_OBJECT_AS_ID;
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary d = p_variant;
			header |= container_type_kind(d.get_key_type(), p_full_objects) << HEADER_DATA_FIELD_TYPED_DICTIONARY_KEY_SHIFT;
			header |= container_type_kind(d.get_value_type(), p_full_objects) << HEADER_DATA_FIELD_TYPED_DICTIONARY_VALUE_SHIFT;
		} break;
		case Variant::ARRAY: {
			const Array a = p_variant;
			header |= container_type_kind(a.get_element_type(), p_full_objects) << HEADER_DATA_FIELD_TYPED_ARRAY_SHIFT;
		} break;
		default:
			break;
	}

	w.u32(header);

	switch (type) {
		case Variant::NIL:
		case Variant::CALLABLE:
			break;
		case Variant::BOOL:
			w.u32(bool(p_variant) ? 1 : 0);
			break;
		case Variant::INT: {
			const int64_t value = p_variant;
			if (header & HEADER_DATA_FLAG_64) {
				w.u64((uint64_t)value);
			} else {
				w.u32((uint32_t)(int32_t)value);
			}
		} break;
		case Variant::FLOAT: {
			const double value = p_variant;
			if (header & HEADER_DATA_FLAG_64) {
				w.f64(value);
			} else {
				w.f32((float)value);
			}
		} break;
		case Variant::STRING:
		case Variant::STRING_NAME:
			w.string(p_variant);
			break;
		case Variant::VECTOR2: {
			const Vector2 v = p_variant;
			write_element(w, v);
		} break;
		case Variant::VECTOR2I: {
			const Vector2i v = p_variant;
			w.u32(v.x);
			w.u32(v.y);
		} break;
		case Variant::RECT2: {
			const Rect2 v = p_variant;
			w.real(v.position.x);
			w.real(v.position.y);
			w.real(v.size.x);
			w.real(v.size.y);
		} break;
		case Variant::RECT2I: {
			const Rect2i v = p_variant;
			w.u32(v.position.x);
			w.u32(v.position.y);
			w.u32(v.size.x);
			w.u32(v.size.y);
		} break;
		case Variant::VECTOR3: {
			const Vector3 v = p_variant;
			write_element(w, v);
		} break;
		case Variant::VECTOR3I: {
			const Vector3i v = p_variant;
			w.u32(v.x);
			w.u32(v.y);
			w.u32(v.z);
		} break;
		case Variant::TRANSFORM2D: {
			const Transform2D v = p_variant;
			for (int i = 0; i < 3; i++) {
				w.real(v.columns[i].x);
				w.real(v.columns[i].y);
			}
		} break;
		case Variant::VECTOR4: {
			const Vector4 v = p_variant;
			write_element(w, v);
		} break;
		case Variant::VECTOR4I: {
			const Vector4i v = p_variant;
			w.u32(v.x);
			w.u32(v.y);
			w.u32(v.z);
			w.u32(v.w);
		} break;
		case Variant::PLANE: {
			const Plane v = p_variant;
			w.real(v.normal.x);
			w.real(v.normal.y);
			w.real(v.normal.z);
			w.real(v.d);
		} break;
		case Variant::QUATERNION: {
			const Quaternion v = p_variant;
			w.real(v.x);
			w.real(v.y);
			w.real(v.z);
			w.real(v.w);
		} break;
		case Variant::AABB: {
			const ::AABB v = p_variant;
			w.real(v.position.x);
			w.real(v.position.y);
			w.real(v.position.z);
			w.real(v.size.x);
			w.real(v.size.y);
			w.real(v.size.z);
		} break;
		case Variant::BASIS: {
			const Basis v = p_variant;
			for (int i = 0; i < 3; i++) {
				w.real(v.rows[i].x);
				w.real(v.rows[i].y);
				w.real(v.rows[i].z);
			}
		} break;
		case Variant::TRANSFORM3D: {
			const Transform3D v = p_variant;
			for (int i = 0; i < 3; i++) {
				w.real(v.basis.rows[i].x);
				w.real(v.basis.rows[i].y);
				w.real(v.basis.rows[i].z);
			}
			w.real(v.origin.x);
			w.real(v.origin.y);
			w.real(v.origin.z);
		} break;
		case Variant::PROJECTION: {
			const Projection v = p_variant;
			for (int i = 0; i < 4; i++) {
				w.real(v.columns[i].x);
				w.real(v.columns[i].y);
				w.real(v.columns[i].z);
				w.real(v.columns[i].w);
			}
		} break;
		case Variant::COLOR: {
			const Color v = p_variant;
			write_element(w, v);
		} break;
		case Variant::NODE_PATH: {
			const NodePath np = p_variant;
			const int names = np.get_name_count();
			const int subnames = np.get_subname_count();
			w.u32(uint32_t(names) | NODE_PATH_NEW_FORMAT);
			w.u32(subnames);
			w.u32(np.is_absolute() ? NODE_PATH_FLAG_ABSOLUTE : 0);
			for (int i = 0; i < names + subnames; i++) {
				w.string(i < names ? np.get_name(i) : np.get_subname(i - names));
			}
		} break;
		case Variant::RID: {
			const ::RID rid = p_variant;
			w.u64(rid.get_id());
		} break;
		case Variant::OBJECT: {
			const Error err = write_object(w, p_variant.get_validated_object(), p_full_objects, p_depth);
			if (err != OK) {
				return err;
			}
		} break;
		case Variant::SIGNAL: {
			const Signal sig = p_variant;
			w.string(sig.get_name());
			w.u64(sig.get_object_id());
		} break;
		case Variant::DICTIONARY: {
			const Dictionary d = p_variant;
			Error err = write_container_type(w, d.get_key_type(), p_full_objects);
			if (err != OK) {
				return err;
			}
			err = write_container_type(w, d.get_value_type(), p_full_objects);
			if (err != OK) {
				return err;
			}
			w.u32(uint32_t(d.size()));
			for (const KeyValue<Variant, Variant> &kv : d) {
				err = write_nested(w, kv.key, p_full_objects, p_depth + 1);
				if (err != OK) {
					return err;
				}
				err = write_nested(w, kv.value, p_full_objects, p_depth + 1);
				if (err != OK) {
					return err;
				}
			}
		} break;
		case Variant::ARRAY: {
			const Array a = p_variant;
			Error err = write_container_type(w, a.get_element_type(), p_full_objects);
			if (err != OK) {
				return err;
			}
			w.u32(uint32_t(a.size()));
			for (int i = 0; i < a.size(); i++) {
				err = write_nested(w, a[i], p_full_objects, p_depth + 1);
				if (err != OK) {
					return err;
				}
			}
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			const Vector<uint8_t> data = p_variant;
			w.u32(uint32_t(data.size()));
			w.bytes(data.ptr(), data.size());
			w.pad();
		} break;
		case Variant::PACKED_INT32_ARRAY:
			write_packed<int32_t>(w, p_variant);
			break;
		case Variant::PACKED_INT64_ARRAY:
			write_packed<int64_t>(w, p_variant);
			break;
		case Variant::PACKED_FLOAT32_ARRAY:
			write_packed<float>(w, p_variant);
			break;
		case Variant::PACKED_FLOAT64_ARRAY:
			write_packed<double>(w, p_variant);
			break;
		case Variant::PACKED_STRING_ARRAY: {
			const Vector<String> data = p_variant;
			w.u32(uint32_t(data.size()));
			for (const String &s : data) {
				const CharString utf8 = s.utf8();
				// The terminating zero is part of the counted length.
				w.u32(utf8.length() + 1);
				w.bytes((const uint8_t *)utf8.get_data(), utf8.length());
				const uint8_t zero = 0;
				w.bytes(&zero, 1);
				w.pad();
			}
		} break;
		case Variant::PACKED_VECTOR2_ARRAY:
			write_packed<Vector2>(w, p_variant);
			break;
		case Variant::PACKED_VECTOR3_ARRAY:
			write_packed<Vector3>(w, p_variant);
			break;
		case Variant::PACKED_COLOR_ARRAY:
			write_packed<Color>(w, p_variant);
			break;
		case Variant::PACKED_VECTOR4_ARRAY:
			write_packed<Vector4>(w, p_variant);
			break;
		default: {
			ERR_FAIL_V(ERR_BUG);
		}
	}
	return OK;
}

} // namespace

namespace {

Error encode_into(const Variant &p_variant, uint8_t *r_buffer, uint8_t *p_limit, int &r_len, bool p_full_objects, int p_depth) {
	ERR_FAIL_COND_V_MSG(p_depth > MAX_RECURSION_DEPTH, ERR_OUT_OF_MEMORY, "Potential infinite recursion detected. Bailing.");
	r_len = 0;
	Writer w;
	w.buf = r_buffer;
	w.limit = p_limit;
	const Error err = write_variant(w, p_variant, p_full_objects, p_depth);
	if (err != OK) {
		return err;
	}
	ERR_FAIL_COND_V_MSG(w.overflowed, ERR_BUG, "The value grew while it was being encoded.");
	// Lengths travel as 32-bit signed numbers.
	ERR_FAIL_COND_V_MSG(w.len > INT32_MAX, ERR_OUT_OF_MEMORY, "Encoded value is too large.");
	r_len = (int)w.len;
	return OK;
}

} // namespace

Error encode_variant(const Variant &p_variant, uint8_t *r_buffer, int &r_len, bool p_full_objects, int p_depth) {
	return encode_into(p_variant, r_buffer, nullptr, r_len, p_full_objects, p_depth);
}

Error encode_variant_bounded(const Variant &p_variant, uint8_t *r_buffer, int p_capacity, int &r_len, bool p_full_objects, int p_depth) {
	ERR_FAIL_COND_V(!r_buffer || p_capacity < 0, ERR_INVALID_PARAMETER);
	return encode_into(p_variant, r_buffer, r_buffer + p_capacity, r_len, p_full_objects, p_depth);
}

Error encode_variant_to_bytes(const Variant &p_variant, Vector<uint8_t> &r_bytes, bool p_full_objects) {
	int len = 0;
	Error err = encode_variant(p_variant, nullptr, len, p_full_objects, 0);
	if (err != OK) {
		return err;
	}
	Vector<uint8_t> bytes;
	if (bytes.resize(len) != OK) {
		return ERR_OUT_OF_MEMORY;
	}
	if (len > 0) {
		err = encode_variant_bounded(p_variant, bytes.ptrw(), len, len, p_full_objects, 0);
		if (err != OK) {
			return err;
		}
		// A value that shrank between the passes leaves no stale bytes behind.
		bytes.resize(len);
	}
	r_bytes = bytes;
	return OK;
}

namespace {

// Objects that no reference holds, built for one value only. An earlier one
// may have freed a later one (a parent its children).
void free_built_objects(const LocalVector<ObjectID> &p_built) {
	for (const ObjectID &id : p_built) {
		Object *obj = ObjectDB::get_instance(id);
		if (obj) {
			memdelete(obj);
		}
	}
}

Error decode_into(Variant &r_variant, const uint8_t *p_buffer, int p_len, int *r_len, bool p_allow_objects, int p_depth, bool p_keep_objects, bool (*p_class_allowed)(const String &) = nullptr) {
	ERR_FAIL_COND_V_MSG(p_depth > MAX_RECURSION_DEPTH, ERR_OUT_OF_MEMORY, "Variant is too deep. Bailing.");
	ERR_FAIL_COND_V(p_len < 4 || !p_buffer, ERR_INVALID_DATA);

	LocalVector<ObjectID> built_objects;
	Reader r;
	r.pos = p_buffer;
	r.end = p_buffer + p_len;
	r.allow_objects = p_allow_objects;
	r.class_allowed = p_class_allowed;
	r.built_objects = &built_objects;

	Variant value;
	const Error err = read_variant(r, value, p_depth);
	if (err != OK || !p_keep_objects) {
		value = Variant();
		free_built_objects(built_objects);
	}
	if (err != OK) {
		return err;
	}

	r_variant = value;
	if (r_len) {
		*r_len = int(r.pos - p_buffer);
	}
	return OK;
}

} // namespace

Error decode_variant(Variant &r_variant, const uint8_t *p_buffer, int p_len, int *r_len, bool p_allow_objects, int p_depth) {
	return decode_into(r_variant, p_buffer, p_len, r_len, p_allow_objects, p_depth, true);
}

Error decode_variant_with_classes(Variant &r_variant, const uint8_t *p_buffer, int p_len, bool (*p_class_allowed)(const String &p_class), int *r_len) {
	return decode_into(r_variant, p_buffer, p_len, r_len, false, 0, true, p_class_allowed);
}

Error check_encoded_variant(const uint8_t *p_buffer, int p_len, int *r_len, bool p_allow_objects) {
	Variant discarded;
	return decode_into(discarded, p_buffer, p_len, r_len, p_allow_objects, 0, false);
}
