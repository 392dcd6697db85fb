#include "modules/vlscript/vlscript_parser.h"

#include "modules/vlscript/vlscript_parser_seams.h"

#include "core/error/error_macros.h"
#include "core/io/resource.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"

VLScriptParser::DataType::DataType() = default;
VLScriptParser::DataType::DataType(const DataType &p_other) = default;
VLScriptParser::DataType &VLScriptParser::DataType::operator=(const DataType &p_other) = default;
VLScriptParser::DataType::~DataType() = default;

VLScriptParser::PreloadNode::PreloadNode() {
	type = PRELOAD;
}

VLScriptParser::PreloadNode::~PreloadNode() = default;

static Variant::Type _variant_type_to_typed_array_element_type(Variant::Type p_type) {
	switch (p_type) {
		case Variant::PACKED_BYTE_ARRAY:
		case Variant::PACKED_INT32_ARRAY:
		case Variant::PACKED_INT64_ARRAY:
			return Variant::INT;
		case Variant::PACKED_FLOAT32_ARRAY:
		case Variant::PACKED_FLOAT64_ARRAY:
			return Variant::FLOAT;
		case Variant::PACKED_STRING_ARRAY:
			return Variant::STRING;
		case Variant::PACKED_VECTOR2_ARRAY:
			return Variant::VECTOR2;
		case Variant::PACKED_VECTOR3_ARRAY:
			return Variant::VECTOR3;
		case Variant::PACKED_COLOR_ARRAY:
			return Variant::COLOR;
		case Variant::PACKED_VECTOR4_ARRAY:
			return Variant::VECTOR4;
		default:
			return Variant::NIL;
	}
}

bool VLScriptParser::DataType::is_typed_container_type() const {
	return kind == VLScriptParser::DataType::BUILTIN && _variant_type_to_typed_array_element_type(builtin_type) != Variant::NIL;
}

VLScriptParser::DataType VLScriptParser::DataType::get_typed_container_type() const {
	VLScriptParser::DataType type;
	type.kind = VLScriptParser::DataType::BUILTIN;
	type.builtin_type = _variant_type_to_typed_array_element_type(builtin_type);
	return type;
}

void VLScriptParser::DataType::set_container_element_type(int p_index, const DataType &p_type) {
	ERR_FAIL_COND(p_index < 0);
	while (p_index >= container_element_types.size()) {
		container_element_types.push_back(get_variant_type());
	}
	container_element_types.write[p_index] = p_type;
}

VLScriptParser::DataType VLScriptParser::DataType::get_container_element_type(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, container_element_types.size(), get_variant_type());
	return container_element_types[p_index];
}

VLScriptParser::DataType VLScriptParser::DataType::get_container_element_type_or_variant(int p_index) const {
	if (p_index < 0 || p_index >= container_element_types.size()) {
		return get_variant_type();
	}
	return container_element_types[p_index];
}

bool VLScriptParser::DataType::operator==(const DataType &p_other) const {
	if (type_source == UNDETECTED || p_other.type_source == UNDETECTED) {
		return true; // Can be considered equal for parsing purposes.
	}

	if (type_source == INFERRED || p_other.type_source == INFERRED) {
		return true; // Can be considered equal for parsing purposes.
	}

	if (kind != p_other.kind) {
		return false;
	}

	switch (kind) {
		case VARIANT:
			return true; // All variants are the same.
		case BUILTIN:
			return builtin_type == p_other.builtin_type;
		case NATIVE:
		case ENUM: // Enums use native_type to identify the enum and its base class.
			return native_type == p_other.native_type;
		case SCRIPT:
			return script_type == p_other.script_type;
		case CLASS:
			return class_type == p_other.class_type || class_type->qualified_name == p_other.class_type->qualified_name;
		case RESOLVING:
		case UNRESOLVED:
			break;
	}

	return false;
}

String VLScriptParser::DataType::to_string() const {
	switch (kind) {
		case VARIANT:
			return "Variant";
		case BUILTIN:
			if (builtin_type == Variant::NIL) {
				return "null";
			}
			if (builtin_type == Variant::ARRAY && has_container_element_type(0)) {
				return vformat("Array[%s]", get_container_element_type(0).to_string());
			}
			if (builtin_type == Variant::DICTIONARY && has_container_element_types()) {
				return vformat("Dictionary[%s, %s]", get_container_element_type_or_variant(0).to_string(), get_container_element_type_or_variant(1).to_string());
			}
			return Variant::get_type_name(builtin_type);
		case NATIVE:
			if (is_meta_type) {
				return "VLScriptNativeClass";
			}
			return native_type.operator String();
		case CLASS:
			if (class_type->identifier != nullptr) {
				return class_type->identifier->name.operator String();
			}
			return class_type->qualified_name;
		case SCRIPT: {
			if (is_meta_type) {
				return script_type.is_valid() ? script_type->get_class_name().operator String() : "";
			}
			String name = script_type.is_valid() ? script_type->get_name() : "";
			if (!name.is_empty()) {
				return name;
			}
			name = script_path;
			if (!name.is_empty()) {
				return name;
			}
			return native_type.operator String();
		}
		case ENUM: {
			// native_type contains either the native class defining the enum
			// or the fully qualified class name of the script defining the enum
			return String(native_type).get_file(); // Remove path, keep filename
		}
		case RESOLVING:
		case UNRESOLVED:
			return "<unresolved type>";
	}

	ERR_FAIL_V_MSG("<unresolved type>", "Kind set outside the enum range.");
}

static String _get_element_type_name(const VLScriptParser::DataType &p_type) {
	switch (p_type.kind) {
		case VLScriptParser::DataType::BUILTIN:
			return Variant::get_type_name(p_type.builtin_type);
		case VLScriptParser::DataType::NATIVE:
			return p_type.native_type;
		case VLScriptParser::DataType::SCRIPT:
			if (p_type.script_type.is_valid() && p_type.script_type->get_global_name() != StringName()) {
				return p_type.script_type->get_global_name();
			}
			return p_type.native_type;
		case VLScriptParser::DataType::CLASS:
			if (p_type.class_type != nullptr && p_type.class_type->get_global_name() != StringName()) {
				return p_type.class_type->get_global_name();
			}
			return p_type.native_type;
		case VLScriptParser::DataType::ENUM:
			return String(p_type.native_type).replace("::", ".");
		case VLScriptParser::DataType::VARIANT:
			return "Variant";
		default:
			return String();
	}
}

PropertyInfo VLScriptParser::DataType::to_property_info(const String &p_name) const {
	PropertyInfo result;
	result.name = p_name;
	result.usage = PROPERTY_USAGE_NONE;

	if (!is_hard_type()) {
		result.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
		return result;
	}

	switch (kind) {
		case BUILTIN:
			result.type = builtin_type;
			if (builtin_type == Variant::ARRAY && has_container_element_type(0)) {
				const DataType elem_type = get_container_element_type(0);
				switch (elem_type.kind) {
					case BUILTIN:
					case NATIVE:
					case SCRIPT:
					case CLASS:
					case ENUM:
						result.hint = PROPERTY_HINT_ARRAY_TYPE;
						result.hint_string = _get_element_type_name(elem_type);
						break;
					case VARIANT:
					case RESOLVING:
					case UNRESOLVED:
						break;
				}
			} else if (builtin_type == Variant::DICTIONARY && has_container_element_types()) {
				const DataType key_type = get_container_element_type_or_variant(0);
				const DataType value_type = get_container_element_type_or_variant(1);
				if ((key_type.kind == VARIANT && value_type.kind == VARIANT) || key_type.kind == RESOLVING ||
						key_type.kind == UNRESOLVED || value_type.kind == RESOLVING || value_type.kind == UNRESOLVED) {
					break;
				}
				result.hint = PROPERTY_HINT_DICTIONARY_TYPE;
				result.hint_string = _get_element_type_name(key_type) + ";" + _get_element_type_name(value_type);
			}
			break;
		case NATIVE:
			result.type = Variant::OBJECT;
			if (is_meta_type) {
				result.class_name = StringName("VLScriptNativeClass");
			} else {
				result.class_name = native_type;
			}
			break;
		case SCRIPT:
			result.type = Variant::OBJECT;
			if (is_meta_type) {
				result.class_name = script_type.is_valid() ? script_type->get_class_name() : Script::get_class_static();
			} else if (script_type.is_valid() && script_type->get_global_name() != StringName()) {
				result.class_name = script_type->get_global_name();
			} else {
				result.class_name = native_type;
			}
			break;
		case CLASS:
			result.type = Variant::OBJECT;
			if (is_meta_type) {
				result.class_name = StringName("VLScript");
			} else if (class_type != nullptr && class_type->get_global_name() != StringName()) {
				result.class_name = class_type->get_global_name();
			} else {
				result.class_name = native_type;
			}
			break;
		case ENUM:
			if (is_meta_type) {
				result.type = Variant::DICTIONARY;
			} else {
				result.type = Variant::INT;
				result.usage |= PROPERTY_USAGE_CLASS_IS_ENUM;
				result.class_name = String(native_type).replace("::", ".");
			}
			break;
		case VARIANT:
		case RESOLVING:
		case UNRESOLVED:
			result.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
			break;
	}

	return result;
}

// The script object of a type, for object compatibility; false when the cache cannot give it.
static bool _script_of_type(const VLScriptParser::DataType &p_type, Ref<Script> &r_script) {
	r_script = p_type.script_type;
	if (r_script.is_valid() || p_type.kind != VLScriptParser::DataType::CLASS) {
		return true;
	}
	// Class types are reached through the script cache, which is not built yet.
	Error err = OK;
	Ref<VLScriptParserRef> ref = vlscript_cache_get_parser(p_type.script_path, 0, err, String());
	if (err != OK && err != ERR_UNAVAILABLE) {
		ERR_FAIL_V_MSG(false, vformat(R"(Error while getting cache for script "%s".)", p_type.script_path));
	}
	return true;
}

bool VLScriptParser::DataType::can_reference(const VLScriptParser::DataType &p_other) const {
	if (p_other.is_meta_type) {
		return false;
	} else if (builtin_type != p_other.builtin_type) {
		return false;
	} else if (builtin_type != Variant::OBJECT) {
		return true;
	}

	if (native_type == StringName()) {
		return true;
	} else if (p_other.native_type == StringName()) {
		return false;
	} else if (native_type != p_other.native_type && !ClassDB::is_parent_class(p_other.native_type, native_type)) {
		return false;
	}

	Ref<Script> script;
	Ref<Script> other_script;
	if (!_script_of_type(*this, script) || !_script_of_type(p_other, other_script)) {
		return false;
	}

	if (script.is_null()) {
		return true;
	} else if (other_script.is_null()) {
		return false;
	} else if (script != other_script && !other_script->inherits_script(script)) {
		return false;
	}

	return true;
}
