#include "scene/resources/resource_format_lmres.h"

#include "core/io/resource_loader.h"
#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/math/vector4.h"
#include "core/math/vector4i.h"
#include "core/object/script_language.h"
#include "core/string/node_path.h"
#include "core/variant/variant_parser.h"

#include <cmath>

namespace {

// Containers nested deeper than this (or containing themselves) have no LM form.
constexpr int MAX_VALUE_DEPTH = 512;

// JSON numbers are read back as doubles. Integers beyond 2^53 and negative
// zero would not survive that, so they are written as decimal text, which
// the reader's conversions parse back exactly.
constexpr int64_t EXACT_DOUBLE_INT = int64_t(1) << 53;

Variant json_int(int64_t p_value) {
	if (p_value > EXACT_DOUBLE_INT || p_value < -EXACT_DOUBLE_INT) {
		return itos(p_value);
	}
	return p_value;
}

Variant json_float(double p_value) {
	if (p_value == 0.0 && std::signbit(p_value)) {
		return String("-0.0");
	}
	return p_value;
}

struct Writer {
	const HashMap<Ref<Resource>, String> &ext_ids;
	const HashMap<Ref<Resource>, String> &sub_ids;
	const String &local_path;

	Dictionary encode(const Variant &p_value, int p_depth) const;
	Dictionary encode_resource_ref(const Ref<Resource> &p_resource) const;
	Dictionary encode_array(const Array &p_array, int p_depth) const;
	Dictionary encode_dictionary(const Dictionary &p_dict, int p_depth) const;
};

Dictionary _make_typed_value(const String &p_type_name, const Variant &p_payload) {
	Dictionary d;
	d[LMRES_TYPE_KEY] = p_type_name;
	d[LMRES_VALUE_KEY] = p_payload;
	return d;
}

Array components(std::initializer_list<double> p_values) {
	Array a;
	a.resize(p_values.size());
	int i = 0;
	for (double v : p_values) {
		a[i++] = json_float(v);
	}
	return a;
}

Array int_components(std::initializer_list<int64_t> p_values) {
	Array a;
	a.resize(p_values.size());
	int i = 0;
	for (int64_t v : p_values) {
		a[i++] = json_int(v);
	}
	return a;
}

Array v2(const Vector2 &v) { return components({ v.x, v.y }); }
Array v3(const Vector3 &v) { return components({ v.x, v.y, v.z }); }
Array v4(const Vector4 &v) { return components({ v.x, v.y, v.z, v.w }); }
Array col(const Color &c) { return components({ c.r, c.g, c.b, c.a }); }

Dictionary basis_payload(const Basis &p_basis) {
	Dictionary d;
	d["x"] = v3(p_basis.get_column(0));
	d["y"] = v3(p_basis.get_column(1));
	d["z"] = v3(p_basis.get_column(2));
	return d;
}

Dictionary pair_payload(const Array &p_position, const Array &p_size) {
	Dictionary d;
	d["position"] = p_position;
	d["size"] = p_size;
	return d;
}

template <typename T, typename F>
Array packed_components(const Vector<T> &p_array, F p_convert) {
	Array a;
	a.resize(p_array.size());
	for (int i = 0; i < p_array.size(); i++) {
		a[i] = p_convert(p_array[i]);
	}
	return a;
}

Dictionary text_fallback(const Variant &p_value) {
	String text;
	VariantWriter::write_to_string(p_value, text, nullptr, nullptr, true);
	Dictionary d;
	d[LMRES_TYPE_KEY] = LMRES_TYPE_VARIANT_TEXT;
	d[LMRES_VALUE_TEXT_KEY] = text;
	d[LMRES_VALUE_TYPE_KEY] = Variant::get_type_name(p_value.get_type());
	return d;
}

Dictionary _encode_container_type(uint32_t p_type, const StringName &p_class_name, const Variant &p_script) {
	Dictionary d;
	if (p_type != Variant::NIL) {
		d["builtin"] = Variant::get_type_name(Variant::Type(p_type));
	}
	if (p_class_name != StringName()) {
		d["class"] = String(p_class_name);
	}
	if (!p_script.is_zero()) {
		Ref<Script> script = p_script;
		if (script.is_valid() && !script->get_path().is_empty()) {
			d["script"] = script->get_path();
		}
	}
	return d;
}

Dictionary Writer::encode(const Variant &p_value, int p_depth) const {
	switch (p_value.get_type()) {
		case Variant::NIL:
			return _make_typed_value("Nil", Variant());
		case Variant::BOOL:
			return _make_typed_value("bool", p_value);
		case Variant::INT:
			return _make_typed_value("int", json_int(p_value));
		case Variant::FLOAT:
			return _make_typed_value("float", json_float(p_value));
		case Variant::STRING:
			return _make_typed_value("String", p_value);
		case Variant::STRING_NAME:
			return _make_typed_value("StringName", String(p_value));
		case Variant::NODE_PATH:
			return _make_typed_value("NodePath", String(p_value));
		case Variant::VECTOR2:
			return _make_typed_value("Vector2", v2(p_value));
		case Variant::VECTOR2I: {
			const Vector2i v = p_value;
			return _make_typed_value("Vector2i", int_components({ v.x, v.y }));
		}
		case Variant::RECT2: {
			const Rect2 r = p_value;
			return _make_typed_value("Rect2", pair_payload(v2(r.position), v2(r.size)));
		}
		case Variant::RECT2I: {
			const Rect2i r = p_value;
			return _make_typed_value("Rect2i", pair_payload(int_components({ r.position.x, r.position.y }), int_components({ r.size.x, r.size.y })));
		}
		case Variant::VECTOR3:
			return _make_typed_value("Vector3", v3(p_value));
		case Variant::VECTOR3I: {
			const Vector3i v = p_value;
			return _make_typed_value("Vector3i", int_components({ v.x, v.y, v.z }));
		}
		case Variant::TRANSFORM2D: {
			const Transform2D t = p_value;
			Dictionary d;
			d["x"] = v2(t.columns[0]);
			d["y"] = v2(t.columns[1]);
			d["origin"] = v2(t.columns[2]);
			return _make_typed_value("Transform2D", d);
		}
		case Variant::VECTOR4:
			return _make_typed_value("Vector4", v4(p_value));
		case Variant::VECTOR4I: {
			const Vector4i v = p_value;
			return _make_typed_value("Vector4i", int_components({ v.x, v.y, v.z, v.w }));
		}
		case Variant::PLANE: {
			const Plane p = p_value;
			Dictionary d;
			d["normal"] = v3(p.normal);
			d["d"] = json_float(p.d);
			return _make_typed_value("Plane", d);
		}
		case Variant::QUATERNION: {
			const Quaternion q = p_value;
			return _make_typed_value("Quaternion", components({ q.x, q.y, q.z, q.w }));
		}
		case Variant::AABB: {
			const ::AABB b = p_value;
			return _make_typed_value("AABB", pair_payload(v3(b.position), v3(b.size)));
		}
		case Variant::BASIS:
			return _make_typed_value("Basis", basis_payload(p_value));
		case Variant::TRANSFORM3D: {
			const Transform3D t = p_value;
			Dictionary d;
			d["basis"] = basis_payload(t.basis);
			d["origin"] = v3(t.origin);
			return _make_typed_value("Transform3D", d);
		}
		case Variant::PROJECTION: {
			const Projection p = p_value;
			Array cols;
			cols.resize(4);
			for (int i = 0; i < 4; i++) {
				cols[i] = v4(p.columns[i]);
			}
			return _make_typed_value("Projection", cols);
		}
		case Variant::COLOR:
			return _make_typed_value("Color", col(p_value));
		case Variant::OBJECT: {
			const Ref<Resource> res = p_value;
			if (res.is_valid()) {
				return encode_resource_ref(res);
			}
			return text_fallback(p_value);
		}
		case Variant::DICTIONARY:
			return encode_dictionary(p_value, p_depth);
		case Variant::ARRAY:
			return encode_array(p_value, p_depth);
		case Variant::PACKED_BYTE_ARRAY:
			return _make_typed_value("PackedByteArray", packed_components(PackedByteArray(p_value), [](uint8_t v) { return Variant(v); }));
		case Variant::PACKED_INT32_ARRAY:
			return _make_typed_value("PackedInt32Array", packed_components(PackedInt32Array(p_value), [](int32_t v) { return Variant(v); }));
		case Variant::PACKED_INT64_ARRAY:
			return _make_typed_value("PackedInt64Array", packed_components(PackedInt64Array(p_value), [](int64_t v) { return json_int(v); }));
		case Variant::PACKED_FLOAT32_ARRAY:
			return _make_typed_value("PackedFloat32Array", packed_components(PackedFloat32Array(p_value), [](float v) { return json_float(v); }));
		case Variant::PACKED_FLOAT64_ARRAY:
			return _make_typed_value("PackedFloat64Array", packed_components(PackedFloat64Array(p_value), [](double v) { return json_float(v); }));
		case Variant::PACKED_STRING_ARRAY:
			return _make_typed_value("PackedStringArray", packed_components(PackedStringArray(p_value), [](const String &v) { return Variant(v); }));
		case Variant::PACKED_VECTOR2_ARRAY:
			return _make_typed_value("PackedVector2Array", packed_components(PackedVector2Array(p_value), [](const Vector2 &v) { return Variant(v2(v)); }));
		case Variant::PACKED_VECTOR3_ARRAY:
			return _make_typed_value("PackedVector3Array", packed_components(PackedVector3Array(p_value), [](const Vector3 &v) { return Variant(v3(v)); }));
		case Variant::PACKED_VECTOR4_ARRAY:
			return _make_typed_value("PackedVector4Array", packed_components(PackedVector4Array(p_value), [](const Vector4 &v) { return Variant(v4(v)); }));
		case Variant::PACKED_COLOR_ARRAY:
			return _make_typed_value("PackedColorArray", packed_components(PackedColorArray(p_value), [](const Color &v) { return Variant(col(v)); }));
		default:
			return text_fallback(p_value);
	}
}

Dictionary Writer::encode_resource_ref(const Ref<Resource> &p_resource) const {
	Dictionary ref;
	if (const String *ext = ext_ids.getptr(p_resource)) {
		ref[LMRES_REF_KIND_KEY] = "ext";
		ref[LMRES_REF_ID_KEY] = *ext;
	} else if (const String *sub = sub_ids.getptr(p_resource)) {
		ref[LMRES_REF_KIND_KEY] = "sub";
		ref[LMRES_REF_ID_KEY] = *sub;
	} else if (p_resource->is_built_in() || p_resource->get_path() == local_path) {
		ref[LMRES_REF_KIND_KEY] = "null";
	} else {
		ref[LMRES_REF_KIND_KEY] = "path";
		ref[LMRES_REF_PATH_KEY] = p_resource->get_path();
	}
	return _make_typed_value(LMRES_TYPE_RESOURCE_REF, ref);
}

Dictionary Writer::encode_array(const Array &p_array, int p_depth) const {
	if (p_depth >= MAX_VALUE_DEPTH) {
		ERR_PRINT("Array nested too deeply (or containing itself); written as null.");
		return _make_typed_value("Nil", Variant());
	}
	Array values;
	values.resize(p_array.size());
	for (int i = 0; i < p_array.size(); i++) {
		values[i] = encode(p_array[i], p_depth + 1);
	}
	Dictionary d = _make_typed_value("Array", values);
	if (p_array.is_typed()) {
		d[LMRES_ELEMENT_TYPE_KEY] = _encode_container_type(p_array.get_typed_builtin(), p_array.get_typed_class_name(), p_array.get_typed_script());
	}
	return d;
}

struct EntrySort {
	String sort_text;
	Dictionary entry;
};

struct EntrySortLess {
	bool operator()(const EntrySort &p_a, const EntrySort &p_b) const { return p_a.sort_text.naturalnocasecmp_to(p_b.sort_text) < 0; }
};

Dictionary Writer::encode_dictionary(const Dictionary &p_dict, int p_depth) const {
	if (p_depth >= MAX_VALUE_DEPTH) {
		ERR_PRINT("Dictionary nested too deeply (or containing itself); written as null.");
		return _make_typed_value("Nil", Variant());
	}
	Vector<EntrySort> records;
	records.reserve(p_dict.size());
	for (const KeyValue<Variant, Variant> &kv : p_dict) {
		EntrySort rec;
		rec.entry["key"] = encode(kv.key, p_depth + 1);
		rec.entry["value"] = encode(kv.value, p_depth + 1);
		rec.sort_text = kv.key.get_construct_string();
		records.push_back(rec);
	}
	records.sort_custom<EntrySortLess>();
	Array entries;
	entries.resize(records.size());
	for (int i = 0; i < records.size(); i++) {
		entries[i] = records[i].entry;
	}
	Dictionary d;
	d[LMRES_TYPE_KEY] = "Dictionary";
	d[LMRES_ENTRIES_KEY] = entries;
	if (p_dict.is_typed()) {
		d[LMRES_KEY_TYPE_KEY] = _encode_container_type(p_dict.get_typed_key_builtin(), p_dict.get_typed_key_class_name(), p_dict.get_typed_key_script());
		d[LMRES_VALUE_TYPE_KEY] = _encode_container_type(p_dict.get_typed_value_builtin(), p_dict.get_typed_value_class_name(), p_dict.get_typed_value_script());
	}
	return d;
}

} // namespace

bool _lmres_is_project_path(const String &p_path) {
	return p_path.begins_with("uid://") || VariantParser::is_project_path(p_path.simplify_path());
}

bool _lmres_is_resource_path(const String &p_path) {
	// The user data folder is checked as a root of its own, like the project's.
	if (p_path.begins_with("user://")) {
		return VariantParser::is_project_path(("res://" + p_path.substr(7)).simplify_path());
	}
	return _lmres_is_project_path(p_path);
}

Dictionary _encode_variant(const Variant &p_value, const HashMap<Ref<Resource>, String> &p_ext_ids, const HashMap<Ref<Resource>, String> &p_sub_ids, const String &p_local_path) {
	const Writer writer{ p_ext_ids, p_sub_ids, p_local_path };
	return writer.encode(p_value, 0);
}

bool _decode_container_type(const Dictionary &p_description, uint32_t &r_type, StringName &r_class_name, Variant &r_script, String &r_error) {
	r_type = Variant::NIL;
	r_class_name = StringName();
	r_script = Variant();
	if (p_description.is_empty()) {
		return true;
	}
	if (p_description.has("builtin")) {
		const String name = p_description["builtin"];
		const Variant::Type t = Variant::get_type_by_name(name);
		if (t == Variant::VARIANT_MAX) {
			r_error = vformat("Unknown builtin type '%s' in container type.", name);
			return false;
		}
		r_type = t;
	}
	if (p_description.has("class")) {
		r_class_name = StringName(String(p_description["class"]));
		if (r_type == Variant::NIL) {
			r_type = Variant::OBJECT;
		}
	}
	if (p_description.has("script")) {
		const String path = p_description["script"];
		if (!path.is_empty()) {
			if (!_lmres_is_project_path(path)) {
				r_error = "Script path outside the project: " + path;
				return false;
			}
			r_script = ResourceLoader::load(path, "Script", ResourceFormatLoader::CACHE_MODE_REUSE);
			if (r_type == Variant::NIL) {
				r_type = Variant::OBJECT;
			}
		}
	}
	return true;
}

PackedInt32Array _to_packed_int32_array(const Variant &p_value) {
	if (p_value.get_type() == Variant::PACKED_INT32_ARRAY) {
		return p_value;
	}
	PackedInt32Array out;
	if (p_value.get_type() == Variant::ARRAY) {
		const Array a = p_value;
		out.resize(a.size());
		for (int i = 0; i < a.size(); i++) {
			out.set(i, int32_t(a[i]));
		}
	}
	return out;
}

// Reading.

namespace {

// The component array of a payload; false when it has fewer than p_count
// elements (a damaged file).
bool read_components(const Variant &p_payload, int p_count, Array &r_array) {
	if (p_payload.get_type() != Variant::ARRAY) {
		return false;
	}
	r_array = p_payload;
	return r_array.size() >= p_count;
}

bool read_v2(const Variant &p, Vector2 &r) {
	Array a;
	if (!read_components(p, 2, a)) {
		return false;
	}
	r = Vector2(float(a[0]), float(a[1]));
	return true;
}

bool read_v2i(const Variant &p, Vector2i &r) {
	Array a;
	if (!read_components(p, 2, a)) {
		return false;
	}
	r = Vector2i(int32_t(a[0]), int32_t(a[1]));
	return true;
}

bool read_v3(const Variant &p, Vector3 &r) {
	Array a;
	if (!read_components(p, 3, a)) {
		return false;
	}
	r = Vector3(float(a[0]), float(a[1]), float(a[2]));
	return true;
}

bool read_v3i(const Variant &p, Vector3i &r) {
	Array a;
	if (!read_components(p, 3, a)) {
		return false;
	}
	r = Vector3i(int32_t(a[0]), int32_t(a[1]), int32_t(a[2]));
	return true;
}

bool read_v4(const Variant &p, Vector4 &r) {
	Array a;
	if (!read_components(p, 4, a)) {
		return false;
	}
	r = Vector4(float(a[0]), float(a[1]), float(a[2]), float(a[3]));
	return true;
}

bool read_basis(const Variant &p, Basis &r) {
	if (p.get_type() != Variant::DICTIONARY) {
		return false;
	}
	const Dictionary d = p;
	Vector3 x, y, z;
	if (!read_v3(d.get("x", Variant()), x) || !read_v3(d.get("y", Variant()), y) || !read_v3(d.get("z", Variant()), z)) {
		return false;
	}
	r = Basis(x, y, z);
	return true;
}

bool read_pair(const Variant &p, Variant &r_position, Variant &r_size) {
	if (p.get_type() != Variant::DICTIONARY) {
		return false;
	}
	const Dictionary d = p;
	r_position = d.get("position", Variant());
	r_size = d.get("size", Variant());
	return true;
}

template <typename T, typename F>
bool read_packed(const Variant &p_payload, Vector<T> &r_out, F p_read) {
	if (p_payload.get_type() != Variant::ARRAY) {
		r_out.clear();
		return true;
	}
	const Array a = p_payload;
	r_out.resize(a.size());
	T *w = r_out.ptrw();
	for (int i = 0; i < a.size(); i++) {
		if (!p_read(a[i], w[i])) {
			return false;
		}
	}
	return true;
}

// Reads every type of the table that is not a container or a reference;
// false for an unknown name (r_known) or a damaged payload.
bool decode_plain(const String &p_type, const Variant &p, Variant &r_value, bool &r_known) {
	r_known = true;
	if (p_type == "Nil") {
		r_value = Variant();
	} else if (p_type == "bool") {
		r_value = bool(p);
	} else if (p_type == "int") {
		r_value = int64_t(p);
	} else if (p_type == "float") {
		r_value = double(p);
	} else if (p_type == "String") {
		r_value = p;
	} else if (p_type == "StringName") {
		r_value = StringName(String(p));
	} else if (p_type == "NodePath") {
		r_value = NodePath(String(p));
	} else if (p_type == "Vector2") {
		Vector2 v;
		if (!read_v2(p, v)) {
			return false;
		}
		r_value = v;
	} else if (p_type == "Vector2i") {
		Vector2i v;
		if (!read_v2i(p, v)) {
			return false;
		}
		r_value = v;
	} else if (p_type == "Vector3") {
		Vector3 v;
		if (!read_v3(p, v)) {
			return false;
		}
		r_value = v;
	} else if (p_type == "Vector3i") {
		Vector3i v;
		if (!read_v3i(p, v)) {
			return false;
		}
		r_value = v;
	} else if (p_type == "Vector4") {
		Vector4 v;
		if (!read_v4(p, v)) {
			return false;
		}
		r_value = v;
	} else if (p_type == "Vector4i") {
		Array a;
		if (!read_components(p, 4, a)) {
			return false;
		}
		r_value = Vector4i(int32_t(a[0]), int32_t(a[1]), int32_t(a[2]), int32_t(a[3]));
	} else if (p_type == "Quaternion") {
		Vector4 v;
		if (!read_v4(p, v)) {
			return false;
		}
		r_value = Quaternion(v.x, v.y, v.z, v.w);
	} else if (p_type == "Color") {
		Vector4 v;
		if (!read_v4(p, v)) {
			return false;
		}
		r_value = Color(v.x, v.y, v.z, v.w);
	} else if (p_type == "Rect2") {
		Variant pos, size;
		Vector2 a, b;
		if (!read_pair(p, pos, size) || !read_v2(pos, a) || !read_v2(size, b)) {
			return false;
		}
		r_value = Rect2(a, b);
	} else if (p_type == "Rect2i") {
		Variant pos, size;
		Vector2i a, b;
		if (!read_pair(p, pos, size) || !read_v2i(pos, a) || !read_v2i(size, b)) {
			return false;
		}
		r_value = Rect2i(a, b);
	} else if (p_type == "AABB") {
		Variant pos, size;
		Vector3 a, b;
		if (!read_pair(p, pos, size) || !read_v3(pos, a) || !read_v3(size, b)) {
			return false;
		}
		r_value = ::AABB(a, b);
	} else if (p_type == "Plane") {
		if (p.get_type() != Variant::DICTIONARY) {
			return false;
		}
		const Dictionary d = p;
		Vector3 n;
		if (!read_v3(d.get("normal", Variant()), n)) {
			return false;
		}
		r_value = Plane(n, real_t(double(d.get("d", Variant()))));
	} else if (p_type == "Transform2D") {
		if (p.get_type() != Variant::DICTIONARY) {
			return false;
		}
		const Dictionary d = p;
		Vector2 x, y, o;
		if (!read_v2(d.get("x", Variant()), x) || !read_v2(d.get("y", Variant()), y) || !read_v2(d.get("origin", Variant()), o)) {
			return false;
		}
		r_value = Transform2D(x, y, o);
	} else if (p_type == "Basis") {
		Basis b;
		if (!read_basis(p, b)) {
			return false;
		}
		r_value = b;
	} else if (p_type == "Transform3D") {
		if (p.get_type() != Variant::DICTIONARY) {
			return false;
		}
		const Dictionary d = p;
		Basis b;
		Vector3 o;
		if (!read_basis(d.get("basis", Variant()), b) || !read_v3(d.get("origin", Variant()), o)) {
			return false;
		}
		r_value = Transform3D(b, o);
	} else if (p_type == "Projection") {
		Array a;
		if (!read_components(p, 4, a)) {
			return false;
		}
		Projection pr;
		for (int i = 0; i < 4; i++) {
			if (!read_v4(a[i], pr.columns[i])) {
				return false;
			}
		}
		r_value = pr;
	} else if (p_type == "PackedByteArray") {
		PackedByteArray out;
		read_packed(p, out, [](const Variant &e, uint8_t &r) { r = uint8_t(int64_t(e)); return true; });
		r_value = out;
	} else if (p_type == "PackedInt32Array") {
		PackedInt32Array out;
		read_packed(p, out, [](const Variant &e, int32_t &r) { r = int32_t(e); return true; });
		r_value = out;
	} else if (p_type == "PackedInt64Array") {
		PackedInt64Array out;
		read_packed(p, out, [](const Variant &e, int64_t &r) { r = int64_t(e); return true; });
		r_value = out;
	} else if (p_type == "PackedFloat32Array") {
		PackedFloat32Array out;
		read_packed(p, out, [](const Variant &e, float &r) { r = float(e); return true; });
		r_value = out;
	} else if (p_type == "PackedFloat64Array") {
		PackedFloat64Array out;
		read_packed(p, out, [](const Variant &e, double &r) { r = double(e); return true; });
		r_value = out;
	} else if (p_type == "PackedStringArray") {
		PackedStringArray out;
		read_packed(p, out, [](const Variant &e, String &r) { r = String(e); return true; });
		r_value = out;
	} else if (p_type == "PackedVector2Array") {
		PackedVector2Array out;
		if (!read_packed(p, out, read_v2)) {
			return false;
		}
		r_value = out;
	} else if (p_type == "PackedVector3Array") {
		PackedVector3Array out;
		if (!read_packed(p, out, read_v3)) {
			return false;
		}
		r_value = out;
	} else if (p_type == "PackedVector4Array") {
		PackedVector4Array out;
		if (!read_packed(p, out, read_v4)) {
			return false;
		}
		r_value = out;
	} else if (p_type == "PackedColorArray") {
		PackedColorArray out;
		if (!read_packed(p, out, [](const Variant &e, Color &r) { Vector4 v; if (!read_v4(e, v)) { return false; } r = Color(v.x, v.y, v.z, v.w); return true; })) {
			return false;
		}
		r_value = out;
	} else {
		r_known = false;
		return false;
	}
	return true;
}

} // namespace

Error LMresLoader::_decode_variant(const Variant &p_value, Variant &r_value, int p_depth) {
	if (p_value.get_type() != Variant::DICTIONARY) {
		error_text = "LMres value must be an object with 'type'.";
		return ERR_PARSE_ERROR;
	}
	const Dictionary d = p_value;
	if (!d.has(LMRES_TYPE_KEY)) {
		error_text = "LMres value missing 'type' field.";
		return ERR_PARSE_ERROR;
	}
	if (p_depth >= MAX_VALUE_DEPTH) {
		return _corrupt("LMres value nested too deeply.");
	}
	const String type = d[LMRES_TYPE_KEY];

	if (type == LMRES_TYPE_RESOURCE_REF) {
		return _decode_resource_ref(d, r_value);
	}
	if (type == LMRES_TYPE_VARIANT_TEXT) {
		if (!d.has(LMRES_VALUE_TEXT_KEY)) {
			error_text = "LMres VariantText missing value_text.";
			return ERR_PARSE_ERROR;
		}
		VariantParser::StreamString ss(false);
		ss.text = d[LMRES_VALUE_TEXT_KEY];
		// Text from a file never creates objects nor loads resources from outside the project.
		ss.allow_objects = false;
		ss.allow_paths_outside_project = false;
		String parse_error;
		int line = 0;
		const Error err = VariantParser::parse(&ss, r_value, parse_error, line);
		if (err != OK) {
			error_text = vformat("LMres VariantText parse error: %s", parse_error);
			error_line = line;
		}
		return err;
	}
	if (type == "Array") {
		const Variant payload = d.get(LMRES_VALUE_KEY, Variant());
		Array src;
		if (payload.get_type() == Variant::ARRAY) {
			src = payload;
		}
		Array out;
		out.resize(src.size());
		for (int i = 0; i < src.size(); i++) {
			Variant v;
			const Error err = _decode_variant(src[i], v, p_depth + 1);
			if (err != OK) {
				return err;
			}
			out[i] = v;
		}
		if (d.has(LMRES_ELEMENT_TYPE_KEY)) {
			const Variant et = d[LMRES_ELEMENT_TYPE_KEY];
			uint32_t t;
			StringName cls;
			Variant script;
			String err_text;
			if (!_decode_container_type(et.get_type() == Variant::DICTIONARY ? Dictionary(et) : Dictionary(), t, cls, script, err_text)) {
				error_text = err_text;
				return ERR_PARSE_ERROR;
			}
			r_value = Array(out, t, cls, script);
		} else {
			r_value = out;
		}
		return OK;
	}
	if (type == "Dictionary") {
		const Variant entries_v = d.get(LMRES_ENTRIES_KEY, Array());
		Array entries;
		if (entries_v.get_type() == Variant::ARRAY) {
			entries = entries_v;
		}
		Dictionary out;
		for (int i = 0; i < entries.size(); i++) {
			const Variant e = entries[i];
			const Dictionary entry = e.get_type() == Variant::DICTIONARY ? Dictionary(e) : Dictionary();
			Variant key;
			Error err = _decode_variant(entry.get("key", Variant()), key, p_depth + 1);
			if (err != OK) {
				return err;
			}
			Variant value;
			err = _decode_variant(entry.get("value", Variant()), value, p_depth + 1);
			if (err != OK) {
				return err;
			}
			out[key] = value;
		}
		if (d.has(LMRES_KEY_TYPE_KEY) || d.has(LMRES_VALUE_TYPE_KEY)) {
			uint32_t kt, vt;
			StringName kc, vc;
			Variant ks, vs;
			String err_text;
			const Variant kd = d.get(LMRES_KEY_TYPE_KEY, Dictionary());
			const Variant vd = d.get(LMRES_VALUE_TYPE_KEY, Dictionary());
			if (!_decode_container_type(kd.get_type() == Variant::DICTIONARY ? Dictionary(kd) : Dictionary(), kt, kc, ks, err_text) ||
					!_decode_container_type(vd.get_type() == Variant::DICTIONARY ? Dictionary(vd) : Dictionary(), vt, vc, vs, err_text)) {
				error_text = err_text;
				return ERR_PARSE_ERROR;
			}
			r_value = Dictionary(out, kt, kc, ks, vt, vc, vs);
		} else {
			r_value = out;
		}
		return OK;
	}

	bool known = false;
	Variant value;
	if (decode_plain(type, d.get(LMRES_VALUE_KEY, Variant()), value, known)) {
		r_value = value;
		return OK;
	}
	if (!known) {
		error_text = vformat("Unsupported LMres value type '%s'.", type);
		return ERR_PARSE_ERROR;
	}
	return _corrupt(vformat("LMres value of type '%s' has a damaged payload.", type));
}

Error LMresLoader::_decode_resource_ref(const Dictionary &p_value, Variant &r_value) {
	if (!p_value.has(LMRES_VALUE_KEY)) {
		error_text = "LMres ResourceRef missing value.";
		return ERR_PARSE_ERROR;
	}
	const Variant payload_v = p_value[LMRES_VALUE_KEY];
	const Dictionary payload = payload_v.get_type() == Variant::DICTIONARY ? Dictionary(payload_v) : Dictionary();
	const String kind = payload.get(LMRES_REF_KIND_KEY, "");
	if (kind == "ext") {
		const String id = payload.get(LMRES_REF_ID_KEY, "");
		r_value = _resolve_ext_resource(id);
		return error;
	}
	if (kind == "sub") {
		const String id = payload.get(LMRES_REF_ID_KEY, "");
		if (const Ref<Resource> *res = int_resources.getptr(id)) {
			r_value = *res;
			return OK;
		}
		error_text = "Missing sub_resource id: " + id;
		return ERR_PARSE_ERROR;
	}
	if (kind == "path") {
		const String path = payload.get(LMRES_REF_PATH_KEY, "");
		if (!_lmres_is_resource_path(path)) {
			error_text = "Resource path outside the project: " + path;
			return ERR_FILE_CORRUPT;
		}
		r_value = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
		return OK;
	}
	if (kind == "null") {
		r_value = Variant();
		return OK;
	}
	error_text = "Unknown ResourceRef kind: " + kind;
	return ERR_PARSE_ERROR;
}

Ref<Resource> LMresLoader::_resolve_ext_resource(const String &p_id) {
	const LMresExtResource *ext = ext_resources.getptr(p_id);
	if (!ext) {
		error = ERR_PARSE_ERROR;
		error_text = "Missing ext_resource id: " + p_id;
		return Ref<Resource>();
	}
	Ref<Resource> res;
	if (ext->load_token.is_valid()) {
		res = ResourceLoader::_load_complete(*ext->load_token.ptr(), nullptr);
		if (res.is_null() && !ResourceLoader::is_cleaning_tasks()) {
			if (ResourceLoader::get_abort_on_missing_resources()) {
				error = ERR_FILE_MISSING_DEPENDENCIES;
				error_text = "Missing ext_resource at path: " + ext->path;
				_printerr();
			} else {
				ResourceLoader::notify_dependency_error(local_path, ext->path, ext->type);
			}
		}
	}
	if (res.is_null()) {
		res.instantiate();
		res->set_meta("__load_path__", ext->path);
		return res;
	}
	// The resource keeps its id in this file, so saving the file again writes the same id.
	res->set_id_for_path(local_path, p_id);
	return res;
}
