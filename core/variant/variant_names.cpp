#include "core/variant/variant.h"
#include "core/variant/variant_parser.h"

#include "core/io/resource.h"
#include "core/object/object.h"
#include "core/templates/hash_map.h"

String Variant::get_type_name(Variant::Type p_type) {
	switch (p_type) {
		case NIL:
			return "Nil";
		case BOOL:
			return "bool";
		case INT:
			return "int";
		case FLOAT:
			return "float";
		case STRING:
			return "String";
		case VECTOR2:
			return "Vector2";
		case VECTOR2I:
			return "Vector2i";
		case RECT2:
			return "Rect2";
		case RECT2I:
			return "Rect2i";
		case TRANSFORM2D:
			return "Transform2D";
		case VECTOR3:
			return "Vector3";
		case VECTOR3I:
			return "Vector3i";
		case VECTOR4:
			return "Vector4";
		case VECTOR4I:
			return "Vector4i";
		case PLANE:
			return "Plane";
		case AABB:
			return "AABB";
		case QUATERNION:
			return "Quaternion";
		case BASIS:
			return "Basis";
		case TRANSFORM3D:
			return "Transform3D";
		case PROJECTION:
			return "Projection";
		case COLOR:
			return "Color";
		case RID:
			return "RID";
		case OBJECT:
			return "Object";
		case CALLABLE:
			return "Callable";
		case SIGNAL:
			return "Signal";
		case STRING_NAME:
			return "StringName";
		case NODE_PATH:
			return "NodePath";
		case DICTIONARY:
			return "Dictionary";
		case ARRAY:
			return "Array";
		case PACKED_BYTE_ARRAY:
			return "PackedByteArray";
		case PACKED_INT32_ARRAY:
			return "PackedInt32Array";
		case PACKED_INT64_ARRAY:
			return "PackedInt64Array";
		case PACKED_FLOAT32_ARRAY:
			return "PackedFloat32Array";
		case PACKED_FLOAT64_ARRAY:
			return "PackedFloat64Array";
		case PACKED_STRING_ARRAY:
			return "PackedStringArray";
		case PACKED_VECTOR2_ARRAY:
			return "PackedVector2Array";
		case PACKED_VECTOR3_ARRAY:
			return "PackedVector3Array";
		case PACKED_COLOR_ARRAY:
			return "PackedColorArray";
		case PACKED_VECTOR4_ARRAY:
			return "PackedVector4Array";
		default:
			break;
	}
	return "";
}

Variant::Type Variant::get_type_by_name(const String &p_type_name) {
	static const HashMap<String, Type> type_names = []() {
		HashMap<String, Type> map;
		for (int i = 0; i < VARIANT_MAX; i++) {
			map.insert(get_type_name((Type)i), (Type)i);
		}
		return map;
	}();

	const Type *ptr = type_names.getptr(p_type_name);
	return ptr ? *ptr : VARIANT_MAX;
}

// The source types accepted by each target type; each list ends with NIL.
static const Variant::Type _valid_to_bool[] = { Variant::INT, Variant::FLOAT, Variant::STRING, Variant::NIL };
static const Variant::Type _valid_to_int[] = { Variant::BOOL, Variant::FLOAT, Variant::STRING, Variant::NIL };
static const Variant::Type _valid_to_float[] = { Variant::BOOL, Variant::INT, Variant::STRING, Variant::NIL };
static const Variant::Type _invalid_to_string[] = { Variant::OBJECT, Variant::NIL };
static const Variant::Type _valid_to_vector2[] = { Variant::VECTOR2I, Variant::NIL };
static const Variant::Type _valid_to_vector2i[] = { Variant::VECTOR2, Variant::NIL };
static const Variant::Type _valid_to_rect2[] = { Variant::RECT2I, Variant::NIL };
static const Variant::Type _valid_to_rect2i[] = { Variant::RECT2, Variant::NIL };
static const Variant::Type _valid_to_transform2d[] = { Variant::TRANSFORM3D, Variant::NIL };
static const Variant::Type _valid_to_vector3[] = { Variant::VECTOR3I, Variant::NIL };
static const Variant::Type _valid_to_vector3i[] = { Variant::VECTOR3, Variant::NIL };
static const Variant::Type _valid_to_vector4[] = { Variant::VECTOR4I, Variant::NIL };
static const Variant::Type _valid_to_vector4i[] = { Variant::VECTOR4, Variant::NIL };
static const Variant::Type _valid_to_quaternion[] = { Variant::BASIS, Variant::NIL };
static const Variant::Type _valid_to_basis[] = { Variant::QUATERNION, Variant::NIL };
static const Variant::Type _valid_to_transform3d[] = { Variant::TRANSFORM2D, Variant::QUATERNION, Variant::BASIS, Variant::PROJECTION, Variant::NIL };
static const Variant::Type _valid_to_projection[] = { Variant::TRANSFORM3D, Variant::NIL };
static const Variant::Type _valid_to_color[] = { Variant::STRING, Variant::INT, Variant::NIL };
static const Variant::Type _valid_to_string_name[] = { Variant::STRING, Variant::NIL };
static const Variant::Type _valid_to_node_path[] = { Variant::STRING, Variant::NIL };
static const Variant::Type _valid_to_rid[] = { Variant::OBJECT, Variant::NIL };
static const Variant::Type _valid_to_object[] = { Variant::NIL };
static const Variant::Type _valid_to_array[] = {
	Variant::PACKED_BYTE_ARRAY,
	Variant::PACKED_INT32_ARRAY,
	Variant::PACKED_INT64_ARRAY,
	Variant::PACKED_FLOAT32_ARRAY,
	Variant::PACKED_FLOAT64_ARRAY,
	Variant::PACKED_STRING_ARRAY,
	Variant::PACKED_COLOR_ARRAY,
	Variant::PACKED_VECTOR2_ARRAY,
	Variant::PACKED_VECTOR3_ARRAY,
	Variant::PACKED_VECTOR4_ARRAY,
	Variant::NIL,
};
static const Variant::Type _valid_to_packed[] = { Variant::ARRAY, Variant::NIL };

static const Variant::Type _strict_valid_to_bool[] = { Variant::INT, Variant::FLOAT, Variant::NIL };
static const Variant::Type _strict_valid_to_int[] = { Variant::BOOL, Variant::FLOAT, Variant::NIL };
static const Variant::Type _strict_valid_to_float[] = { Variant::BOOL, Variant::INT, Variant::NIL };
static const Variant::Type _strict_valid_to_string[] = { Variant::NODE_PATH, Variant::STRING_NAME, Variant::NIL };

// The list of a target; `r_exclusion` tells that the list names the refused sources.
static const Variant::Type *_conversion_list(Variant::Type p_type_to, bool p_strict, bool &r_exclusion) {
	r_exclusion = false;
	switch (p_type_to) {
		case Variant::BOOL:
			return p_strict ? _strict_valid_to_bool : _valid_to_bool;
		case Variant::INT:
			return p_strict ? _strict_valid_to_int : _valid_to_int;
		case Variant::FLOAT:
			return p_strict ? _strict_valid_to_float : _valid_to_float;
		case Variant::STRING:
			if (p_strict) {
				return _strict_valid_to_string;
			}
			r_exclusion = true;
			return _invalid_to_string;
		case Variant::VECTOR2:
			return _valid_to_vector2;
		case Variant::VECTOR2I:
			return _valid_to_vector2i;
		case Variant::RECT2:
			return _valid_to_rect2;
		case Variant::RECT2I:
			return _valid_to_rect2i;
		case Variant::TRANSFORM2D:
			return _valid_to_transform2d;
		case Variant::VECTOR3:
			return _valid_to_vector3;
		case Variant::VECTOR3I:
			return _valid_to_vector3i;
		case Variant::VECTOR4:
			return _valid_to_vector4;
		case Variant::VECTOR4I:
			return _valid_to_vector4i;
		case Variant::QUATERNION:
			return _valid_to_quaternion;
		case Variant::BASIS:
			return _valid_to_basis;
		case Variant::TRANSFORM3D:
			return _valid_to_transform3d;
		case Variant::PROJECTION:
			return _valid_to_projection;
		case Variant::COLOR:
			return _valid_to_color;
		case Variant::STRING_NAME:
			return _valid_to_string_name;
		case Variant::NODE_PATH:
			return _valid_to_node_path;
		case Variant::RID:
			return _valid_to_rid;
		case Variant::OBJECT:
			return _valid_to_object;
		case Variant::ARRAY:
			return _valid_to_array;
		case Variant::PACKED_BYTE_ARRAY:
		case Variant::PACKED_INT32_ARRAY:
		case Variant::PACKED_INT64_ARRAY:
		case Variant::PACKED_FLOAT32_ARRAY:
		case Variant::PACKED_FLOAT64_ARRAY:
		case Variant::PACKED_STRING_ARRAY:
		case Variant::PACKED_VECTOR2_ARRAY:
		case Variant::PACKED_VECTOR3_ARRAY:
		case Variant::PACKED_COLOR_ARRAY:
		case Variant::PACKED_VECTOR4_ARRAY:
			return _valid_to_packed;
		default:
			return nullptr;
	}
}

static bool _can_convert(Variant::Type p_type_from, Variant::Type p_type_to, bool p_strict) {
	if (p_type_from == p_type_to) {
		return true;
	}
	if (p_type_to == Variant::NIL) {
		return true;
	}
	if (p_type_from == Variant::NIL) {
		return p_type_to == Variant::OBJECT;
	}

	bool exclusion = false;
	const Variant::Type *list = _conversion_list(p_type_to, p_strict, exclusion);
	if (!list) {
		return false;
	}
	for (int i = 0; list[i] != Variant::NIL; i++) {
		if (list[i] == p_type_from) {
			return !exclusion;
		}
	}
	return exclusion;
}

bool Variant::can_convert(Variant::Type p_type_from, Variant::Type p_type_to) {
	return _can_convert(p_type_from, p_type_to, false);
}

bool Variant::can_convert_strict(Variant::Type p_type_from, Variant::Type p_type_to) {
	return _can_convert(p_type_from, p_type_to, true);
}

/* Call error texts */

void Variant::_variant_call_error(const String &p_method, Callable::CallError &error) {
	switch (error.error) {
		case Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND: {
			String err = "Invalid method '" + p_method + "' for type '" + get_type_name(type) + "'.";
			ERR_PRINT(err.utf8().get_data());
		} break;
		case Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT: {
			String err = "Invalid type for argument #" + itos(error.argument) + ", expected '" + Variant::get_type_name(Variant::Type(error.expected)) + "'.";
			ERR_PRINT(err.utf8().get_data());
		} break;
		case Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS: {
			String err = "Too many arguments for method '" + p_method + "'";
			ERR_PRINT(err.utf8().get_data());
		} break;
		default: {
		}
	}
}

String Variant::get_call_error_text(const StringName &p_method, const Variant **p_argptrs, int p_argcount, const Callable::CallError &ce) {
	return get_call_error_text(nullptr, p_method, p_argptrs, p_argcount, ce);
}

String Variant::get_call_error_text(Object *p_base, const StringName &p_method, const Variant **p_argptrs, int p_argcount, const Callable::CallError &ce) {
	String err_text;

	if (ce.error == Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT) {
		int errorarg = ce.argument;
		if (p_argptrs) {
			err_text = "Cannot convert argument " + itos(errorarg + 1) + " from " + Variant::get_type_name(p_argptrs[errorarg]->get_type()) + " to " + Variant::get_type_name(Variant::Type(ce.expected));
		} else {
			err_text = "Cannot convert argument " + itos(errorarg + 1) + " from [missing argptr, type unknown] to " + Variant::get_type_name(Variant::Type(ce.expected));
		}
	} else if (ce.error == Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS || ce.error == Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS) {
		err_text = "Method expected " + itos(ce.expected) + " argument(s), but called with " + itos(p_argcount);
	} else if (ce.error == Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND) {
		err_text = "Method not found";
	} else if (ce.error == Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL) {
		err_text = "Instance is null";
	} else if (ce.error == Callable::CallError::CALL_ERROR_METHOD_NOT_CONST) {
		err_text = "Method not const in const instance";
	} else if (ce.error == Callable::CallError::CALL_OK) {
		return "Call OK";
	}

	String base_text;
	if (p_base) {
		base_text = p_base->get_class();
		Ref<Resource> script = p_base->get_script();
		if (script.is_valid() && script->get_path().is_resource_file()) {
			base_text += "(" + script->get_path().get_file() + ")";
		}
		base_text += "::";
	}
	return "'" + base_text + String(p_method) + "': " + err_text;
}

String Variant::get_callable_error_text(const Callable &p_callable, const Variant **p_argptrs, int p_argcount, const Callable::CallError &ce) {
	Vector<Variant> binds;
	p_callable.get_bound_arguments_ref(binds);

	int args_unbound = p_callable.get_unbound_arguments_count();

	if (p_argcount - args_unbound < 0) {
		return "Callable unbinds " + itos(args_unbound) + " arguments, but called with " + itos(p_argcount);
	}

	Vector<const Variant *> argptrs;
	argptrs.resize(p_argcount - args_unbound);
	for (int i = 0; i < p_argcount - args_unbound; i++) {
		argptrs.write[i] = p_argptrs[i];
	}
	for (int i = 0; i < binds.size(); i++) {
		argptrs.push_back(&binds[i]);
	}
	return get_call_error_text(p_callable.get_object(), p_callable.get_method(), (const Variant **)argptrs.ptr(), argptrs.size(), ce);
}

void Variant::construct_from_string(const String &p_string, Variant &r_value, ObjectConstruct p_obj_construct, void *p_construct_ud) {
	r_value = Variant();
}

String Variant::get_construct_string() const {
	String text;
	VariantWriter::write_to_string(*this, text, nullptr, nullptr, true);
	return text;
}
