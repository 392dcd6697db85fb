#include "core/variant/variant.h"

#include "core/io/json.h"
#include "core/object/object.h"
#include "core/variant/variant_internal.h"

#include <algorithm>

// A key-and-value pair of texts, collected before a dictionary's text is joined.
struct _VariantStrPair {
	String key;
	String value;

	_VariantStrPair() {}
	_VariantStrPair(const String &p_key, const String &p_value) :
			key(p_key), value(p_value) {}
	_VariantStrPair(const _VariantStrPair &p_other) = default;
	_VariantStrPair(_VariantStrPair &&p_other) = default;
};

// The C-style escapes of a text: backslash, control characters and both quotes.
static String _c_escape(const String &p_text) {
	String escaped = p_text;
	escaped = escaped.replace("\\", "\\\\");
	escaped = escaped.replace("\a", "\\a");
	escaped = escaped.replace("\b", "\\b");
	escaped = escaped.replace("\f", "\\f");
	escaped = escaped.replace("\n", "\\n");
	escaped = escaped.replace("\r", "\\r");
	escaped = escaped.replace("\t", "\\t");
	escaped = escaped.replace("\v", "\\v");
	escaped = escaped.replace("\'", "\\'");
	escaped = escaped.replace("\"", "\\\"");
	return escaped;
}

String stringify_variant_clean(const Variant &p_variant, int p_recursion_count) {
	String s = p_variant.stringify(p_recursion_count);

	// Wrap strings in quotes to avoid ambiguity.
	switch (p_variant.get_type()) {
		case Variant::STRING: {
			s = _c_escape(s).quote();
		} break;
		case Variant::STRING_NAME: {
			s = "&" + _c_escape(s).quote();
		} break;
		case Variant::NODE_PATH: {
			s = "^" + _c_escape(s).quote();
		} break;
		default: {
		} break;
	}

	return s;
}

Variant::operator String() const {
	return stringify(0);
}

String Variant::stringify(int recursion_count) const {
	switch (type) {
		case NIL:
			return "<null>";
		case BOOL:
			return _data._bool ? "true" : "false";
		case INT:
			return itos(_data._int);
		case FLOAT:
			return String::num_real(_data._float, true);
		case STRING:
			return *reinterpret_cast<const String *>(_data._mem);
		case VECTOR2:
			return String(operator Vector2());
		case VECTOR2I:
			return String(operator Vector2i());
		case RECT2:
			return String(operator Rect2());
		case RECT2I:
			return String(operator Rect2i());
		case TRANSFORM2D:
			return String(operator Transform2D());
		case VECTOR3:
			return String(operator Vector3());
		case VECTOR3I:
			return String(operator Vector3i());
		case VECTOR4:
			return String(operator Vector4());
		case VECTOR4I:
			return String(operator Vector4i());
		case PLANE:
			return String(operator Plane());
		case AABB:
			return String(operator ::AABB());
		case QUATERNION:
			return String(operator Quaternion());
		case BASIS:
			return String(operator Basis());
		case TRANSFORM3D:
			return String(operator Transform3D());
		case PROJECTION:
			return String(operator Projection());
		case STRING_NAME:
			return String(*reinterpret_cast<const StringName *>(_data._mem));
		case NODE_PATH:
			return String(*reinterpret_cast<const NodePath *>(_data._mem));
		case COLOR:
			return String(operator Color());
		case DICTIONARY: {
			ERR_FAIL_COND_V_MSG(recursion_count > MAX_RECURSION, "{ ... }", "Maximum dictionary recursion reached!");
			recursion_count++;

			const Dictionary &d = *reinterpret_cast<const Dictionary *>(_data._mem);

			String str("{ ");

			Vector<_VariantStrPair> pairs;
			for (const KeyValue<Variant, Variant> &kv : d) {
				pairs.push_back(_VariantStrPair(stringify_variant_clean(kv.key, recursion_count), stringify_variant_clean(kv.value, recursion_count)));
			}

			for (int i = 0; i < pairs.size(); i++) {
				if (i > 0) {
					str += ", ";
				}
				str += pairs[i].key + ": " + pairs[i].value;
			}
			str += " }";

			return str;
		}
		case PACKED_VECTOR2_ARRAY:
			return stringify_vector(operator PackedVector2Array(), recursion_count);
		case PACKED_VECTOR3_ARRAY:
			return stringify_vector(operator PackedVector3Array(), recursion_count);
		case PACKED_COLOR_ARRAY:
			return stringify_vector(operator PackedColorArray(), recursion_count);
		case PACKED_VECTOR4_ARRAY:
			return stringify_vector(operator PackedVector4Array(), recursion_count);
		case PACKED_STRING_ARRAY:
			return stringify_vector(operator PackedStringArray(), recursion_count);
		case PACKED_BYTE_ARRAY:
			return stringify_vector(operator PackedByteArray(), recursion_count);
		case PACKED_INT32_ARRAY:
			return stringify_vector(operator PackedInt32Array(), recursion_count);
		case PACKED_INT64_ARRAY:
			return stringify_vector(operator PackedInt64Array(), recursion_count);
		case PACKED_FLOAT32_ARRAY:
			return stringify_vector(operator PackedFloat32Array(), recursion_count);
		case PACKED_FLOAT64_ARRAY:
			return stringify_vector(operator PackedFloat64Array(), recursion_count);
		case ARRAY: {
			ERR_FAIL_COND_V_MSG(recursion_count > MAX_RECURSION, "[...]", "Maximum array recursion reached!");
			return stringify_vector(operator Array(), recursion_count + 1);
		}
		case OBJECT: {
			if (_get_obj().obj) {
				if (!_get_obj().id.is_ref_counted() && ObjectDB::get_instance(_get_obj().id) == nullptr) {
					return "<Freed Object>";
				}
				return _get_obj().obj->to_string();
			} else {
				return "<Object#null>";
			}
		}
		case CALLABLE: {
			const Callable &c = *reinterpret_cast<const Callable *>(_data._mem);
			return String(c);
		}
		case SIGNAL: {
			const Signal &s = *reinterpret_cast<const Signal *>(_data._mem);
			return String(s);
		}
		case RID: {
			const ::RID &s = *reinterpret_cast<const ::RID *>(_data._mem);
			return "RID(" + itos(s.get_id()) + ")";
		}
		default: {
			return "<" + get_type_name(type) + ">";
		}
	}
}

String Variant::to_json_string() const {
	return JSON::stringify(*this, "", true, false);
}
