#include "modules/vlscript/vlscript_parser.h"

#include "core/error/error_macros.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"

#define STATIC_NAME(m_func, m_text)                       \
	static const StringName &m_func() {                   \
		static const StringName name = StringName(m_text); \
		return name;                                      \
	}

STATIC_NAME(_name_export, "@export")
STATIC_NAME(_name_export_enum, "@export_enum")
STATIC_NAME(_name_export_placeholder, "@export_placeholder")
STATIC_NAME(_name_export_flags, "@export_flags")
STATIC_NAME(_name_export_node_path, "@export_node_path")
STATIC_NAME(_name_export_range, "@export_range")
STATIC_NAME(_name_export_multiline, "@export_multiline")
STATIC_NAME(_name_node, "Node")
STATIC_NAME(_name_resource, "Resource")

#undef STATIC_NAME

static String _get_annotation_error_string(const StringName &p_annotation_name, const Vector<Variant::Type> &p_expected_types, const VLScriptParser::DataType &p_provided_type) {
	Vector<String> types;
	for (int i = 0; i < p_expected_types.size(); i++) {
		const Variant::Type &type = p_expected_types[i];
		types.push_back(Variant::get_type_name(type));
		types.push_back("Array[" + Variant::get_type_name(type) + "]");
		switch (type) {
			case Variant::INT:
				types.push_back("PackedByteArray");
				types.push_back("PackedInt32Array");
				types.push_back("PackedInt64Array");
				break;
			case Variant::FLOAT:
				types.push_back("PackedFloat32Array");
				types.push_back("PackedFloat64Array");
				break;
			case Variant::STRING:
				types.push_back("PackedStringArray");
				break;
			case Variant::VECTOR2:
				types.push_back("PackedVector2Array");
				break;
			case Variant::VECTOR3:
				types.push_back("PackedVector3Array");
				break;
			case Variant::COLOR:
				types.push_back("PackedColorArray");
				break;
			case Variant::VECTOR4:
				types.push_back("PackedVector4Array");
				break;
			default:
				break;
		}
	}

	String string;
	if (types.size() == 1) {
		string = types[0].quote();
	} else if (types.size() == 2) {
		string = types[0].quote() + " or " + types[1].quote();
	} else if (types.size() >= 3) {
		string = types[0].quote();
		for (int i = 1; i < types.size() - 1; i++) {
			string += ", " + types[i].quote();
		}
		string += ", or " + types[types.size() - 1].quote();
	}

	return vformat(R"("%s" annotation requires a variable of type %s, but type "%s" was given instead.)", p_annotation_name, string, p_provided_type.to_string());
}

static StringName _find_narrowest_native_or_global_class(const VLScriptParser::DataType &p_type) {
	switch (p_type.kind) {
		case VLScriptParser::DataType::NATIVE: {
			if (p_type.is_meta_type) {
				return Object::get_class_static(); // `GDScriptNativeClass` is not an exposed class.
			}
			return p_type.native_type;
		} break;
		case VLScriptParser::DataType::SCRIPT: {
			Ref<Script> script;
			if (p_type.script_type.is_valid()) {
				script = p_type.script_type;
			} else {
				script = ResourceLoader::load(p_type.script_path, "Script", ResourceFormatLoader::CACHE_MODE_REUSE);
			}

			if (p_type.is_meta_type) {
				return script.is_valid() ? script->get_class_name() : Script::get_class_static();
			}
			if (script.is_null()) {
				return p_type.native_type;
			}
			if (script->get_global_name() != StringName()) {
				return script->get_global_name();
			}

			Ref<Script> base_script = script->get_base_script();
			if (base_script.is_null()) {
				return script->get_instance_base_type();
			}

			VLScriptParser::DataType base_type;
			base_type.kind = VLScriptParser::DataType::SCRIPT;
			base_type.builtin_type = Variant::OBJECT;
			base_type.native_type = base_script->get_instance_base_type();
			base_type.script_type = base_script;
			base_type.script_path = base_script->get_path();

			return _find_narrowest_native_or_global_class(base_type);
		} break;
		case VLScriptParser::DataType::CLASS: {
			if (p_type.is_meta_type) {
				return StringName("VLScript");
			}
			if (p_type.class_type == nullptr) {
				return p_type.native_type;
			}
			if (p_type.class_type->get_global_name() != StringName()) {
				return p_type.class_type->get_global_name();
			}
			return _find_narrowest_native_or_global_class(p_type.class_type->base_type);
		} break;
		default: {
			ERR_FAIL_V(StringName());
		} break;
	}
}

// Maps an export type to the property; false (after an error) when it cannot be exported.
static bool _map_export_type(VLScriptParser *p_parser, const VLScriptParser::DataType &p_type, PropertyInfo &r_info, String &r_error) {
	switch (p_type.kind) {
		case VLScriptParser::DataType::BUILTIN:
			r_info.type = p_type.builtin_type;
			r_info.hint = PROPERTY_HINT_NONE;
			r_info.hint_string = String();
			return true;
		case VLScriptParser::DataType::NATIVE:
		case VLScriptParser::DataType::SCRIPT:
		case VLScriptParser::DataType::CLASS: {
			const StringName class_name = _find_narrowest_native_or_global_class(p_type);
			if (ClassDB::is_parent_class(p_type.native_type, _name_resource())) {
				r_info.type = Variant::OBJECT;
				r_info.hint = PROPERTY_HINT_RESOURCE_TYPE;
				r_info.hint_string = class_name;
			} else if (ClassDB::is_parent_class(p_type.native_type, _name_node())) {
				r_info.type = Variant::OBJECT;
				r_info.hint = PROPERTY_HINT_NODE_TYPE;
				r_info.hint_string = class_name;
			} else {
				r_error = R"(Export type can only be built-in, a resource, a node, or an enum.)";
				return false;
			}
			return true;
		}
		case VLScriptParser::DataType::ENUM: {
			if (p_type.is_meta_type) {
				r_info.type = Variant::DICTIONARY;
			} else {
				r_info.type = Variant::INT;
				r_info.hint = PROPERTY_HINT_ENUM;

				String enum_hint_string;
				bool first = true;
				for (const KeyValue<StringName, int64_t> &E : p_type.enum_values) {
					if (!first) {
						enum_hint_string += ",";
					} else {
						first = false;
					}
					enum_hint_string += E.key.operator String().capitalize().xml_escape();
					enum_hint_string += ":";
					enum_hint_string += String::num_int64(E.value).xml_escape();
				}

				r_info.hint_string = enum_hint_string;
				r_info.usage |= PROPERTY_USAGE_CLASS_IS_ENUM;
				r_info.class_name = String(p_type.native_type).replace("::", ".");
			}
			return true;
		}
		case VLScriptParser::DataType::VARIANT:
			if (p_type.is_variant()) {
				r_info.type = Variant::NIL;
				r_info.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
			}
			return true;
		default:
			r_error = R"(Export type can only be built-in, a resource, a node, or an enum.)";
			return false;
	}
}

static String _export_type_prefix(const PropertyInfo &p_info) {
	String prefix = itos(p_info.type);
	if (p_info.hint) {
		prefix += "/" + itos(p_info.hint);
	}
	return prefix;
}

// The checks every export handler makes first.
bool VLScriptParser::_can_export_variable(AnnotationNode *p_annotation, VariableNode *p_variable) {
	if (p_variable->is_static) {
		push_error(vformat(R"(Annotation "%s" cannot be applied to a static variable.)", p_annotation->name), p_annotation);
		return false;
	}
	if (p_variable->exported) {
		push_error(vformat(R"(Annotation "%s" cannot be used with another "@export" annotation.)", p_annotation->name), p_annotation);
		return false;
	}
	return true;
}

template <PropertyHint t_hint, Variant::Type t_type>
bool VLScriptParser::export_annotations(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V_MSG(p_target == nullptr || p_target->type != Node::VARIABLE, false, vformat(R"("%s" annotation can only be applied to variables.)", p_annotation->name));
	ERR_FAIL_NULL_V(p_class, false);

	VariableNode *variable = static_cast<VariableNode *>(p_target);
	if (!_can_export_variable(p_annotation, variable)) {
		return false;
	}

	variable->exported = true;

	variable->export_info.type = t_type;
	variable->export_info.hint = t_hint;

	String hint_string;
	for (int i = 0; i < p_annotation->resolved_arguments.size(); i++) {
		String arg_string = String(p_annotation->resolved_arguments[i]);

		if (p_annotation->name != _name_export_placeholder()) {
			if (arg_string.is_empty()) {
				push_error(vformat(R"(Argument %d of annotation "%s" is empty.)", i + 1, p_annotation->name), p_annotation->arguments[i]);
				return false;
			}
			if (arg_string.contains_char(',')) {
				push_error(vformat(R"(Argument %d of annotation "%s" contains a comma. Use separate arguments instead.)", i + 1, p_annotation->name), p_annotation->arguments[i]);
				return false;
			}
		}

		// WARNING: Do not merge with the previous `if` because there `!=`, not `==`!
		if (p_annotation->name == _name_export_flags()) {
			const int64_t max_flags = 32;
			Vector<String> t = arg_string.split(":", true, 1);
			if (t[0].is_empty()) {
				push_error(vformat(R"(Invalid argument %d of annotation "@export_flags": Expected flag name.)", i + 1), p_annotation->arguments[i]);
				return false;
			}
			if (t.size() == 2) {
				if (t[1].is_empty()) {
					push_error(vformat(R"(Invalid argument %d of annotation "@export_flags": Expected flag value.)", i + 1), p_annotation->arguments[i]);
					return false;
				}
				if (!t[1].is_valid_int()) {
					push_error(vformat(R"(Invalid argument %d of annotation "@export_flags": The flag value must be a valid integer.)", i + 1), p_annotation->arguments[i]);
					return false;
				}
				int64_t value = t[1].to_int();
				if (value < 1 || value >= (1LL << max_flags)) {
					push_error(vformat(R"(Invalid argument %d of annotation "@export_flags": The flag value must be at least 1 and at most 2 ** %d - 1.)", i + 1, max_flags), p_annotation->arguments[i]);
					return false;
				}
			} else if (i >= max_flags) {
				push_error(vformat(R"(Invalid argument %d of annotation "@export_flags": Starting from argument %d, the flag value must be specified explicitly.)", i + 1, max_flags + 1), p_annotation->arguments[i]);
				return false;
			}
		} else if (p_annotation->name == _name_export_node_path()) {
			String native_class = arg_string;
			if (ScriptServer::is_global_class(arg_string)) {
				native_class = ScriptServer::get_global_class_native_base(arg_string);
			}
			if (!ClassDB::class_exists(native_class) || !ClassDB::is_class_exposed(native_class)) {
				push_error(vformat(R"(Invalid argument %d of annotation "@export_node_path": The class "%s" was not found in the global scope.)", i + 1, arg_string), p_annotation->arguments[i]);
				return false;
			} else if (!ClassDB::is_parent_class(native_class, _name_node())) {
				push_error(vformat(R"(Invalid argument %d of annotation "@export_node_path": The class "%s" does not inherit "Node".)", i + 1, arg_string), p_annotation->arguments[i]);
				return false;
			}
		}

		if (i > 0) {
			hint_string += ",";
		}
		hint_string += arg_string;
	}
	variable->export_info.hint_string = hint_string;

	// This is called after the analyzer is done finding the type, so this should be set here.
	DataType export_type = variable->get_datatype();

	// Use initializer type if specified type is `Variant`.
	if (export_type.is_variant() && variable->initializer != nullptr && variable->initializer->datatype.is_set()) {
		export_type = variable->initializer->get_datatype();
		export_type.type_source = DataType::INFERRED;
	}

	const Variant::Type original_export_type_builtin = export_type.builtin_type;

	// Process array and packed array annotations on the element type.
	bool is_array = false;
	if (export_type.builtin_type == Variant::ARRAY && export_type.has_container_element_type(0)) {
		is_array = true;
		export_type = export_type.get_container_element_type(0);
	} else if (export_type.is_typed_container_type()) {
		is_array = true;
		export_type = export_type.get_typed_container_type();
		export_type.type_source = variable->datatype.type_source;
	}

	bool is_dict = false;
	if (export_type.builtin_type == Variant::DICTIONARY && export_type.has_container_element_types()) {
		is_dict = true;
		DataType inner_type = export_type.get_container_element_type_or_variant(1);
		export_type = export_type.get_container_element_type_or_variant(0);
		export_type.set_container_element_type(0, inner_type); // Store earlier extracted value within key to separately parse after.
	}

	bool use_default_variable_type_check = true;

	if (p_annotation->name == _name_export_range()) {
		if (export_type.builtin_type == Variant::INT) {
			variable->export_info.type = Variant::INT;
		}
	} else if (p_annotation->name == _name_export_multiline()) {
		use_default_variable_type_check = false;

		if (export_type.builtin_type != Variant::STRING && export_type.builtin_type != Variant::DICTIONARY) {
			Vector<Variant::Type> expected_types = { Variant::STRING, Variant::DICTIONARY };
			push_error(_get_annotation_error_string(p_annotation->name, expected_types, variable->get_datatype()), p_annotation);
			return false;
		}

		if (export_type.builtin_type == Variant::DICTIONARY) {
			variable->export_info.type = Variant::DICTIONARY;
		}
	} else if (p_annotation->name == _name_export()) {
		use_default_variable_type_check = false;

		if (variable->type_specifier == nullptr && variable->initializer == nullptr) {
			push_error(R"(Cannot use simple "@export" annotation with variable without type or initializer, since type can't be inferred.)", p_annotation);
			return false;
		}

		if (export_type.has_no_type()) {
			push_error(R"(Cannot use simple "@export" annotation because the type of the initialized value can't be inferred.)", p_annotation);
			return false;
		}

		String error;
		if (!_map_export_type(this, export_type, variable->export_info, error)) {
			push_error(error, p_annotation);
			return false;
		}

		if (variable->export_info.hint == PROPERTY_HINT_NODE_TYPE && !ClassDB::is_parent_class(p_class->base_type.native_type, _name_node())) {
			push_error(vformat(R"(Node export is only supported in Node-derived classes, but the current class inherits "%s".)", p_class->base_type.to_string()), p_annotation);
			return false;
		}

		if (is_dict) {
			String key_prefix = _export_type_prefix(variable->export_info);

			DataType value_type = export_type.get_container_element_type(0);
			if (value_type.is_variant() || value_type.has_no_type()) {
				value_type.kind = DataType::BUILTIN; // Prevent error below.
			}
			PropertyInfo value_info;
			if (!_map_export_type(this, value_type, value_info, error)) {
				push_error(error, p_annotation);
				return false;
			}
			if (value_info.hint == PROPERTY_HINT_NODE_TYPE && !ClassDB::is_parent_class(p_class->base_type.native_type, _name_node())) {
				push_error(vformat(R"(Node export is only supported in Node-derived classes, but the current class inherits "%s".)", p_class->base_type.to_string()), p_annotation);
				return false;
			}

			String value_prefix = _export_type_prefix(value_info);

			variable->export_info.type = Variant::DICTIONARY;
			variable->export_info.hint = PROPERTY_HINT_TYPE_STRING;
			variable->export_info.hint_string = key_prefix + ":" + variable->export_info.hint_string + ";" + value_prefix + ":" + value_info.hint_string;
			variable->export_info.usage = PROPERTY_USAGE_DEFAULT;
			variable->export_info.class_name = StringName();
		}
	} else if (p_annotation->name == _name_export_enum()) {
		use_default_variable_type_check = false;

		Variant::Type enum_type = Variant::INT;

		if (export_type.kind == DataType::BUILTIN && export_type.builtin_type == Variant::STRING) {
			enum_type = Variant::STRING;
		}

		variable->export_info.type = enum_type;

		if (!export_type.is_variant() && (export_type.kind != DataType::BUILTIN || export_type.builtin_type != enum_type)) {
			Vector<Variant::Type> expected_types = { Variant::INT, Variant::STRING };
			push_error(_get_annotation_error_string(p_annotation->name, expected_types, variable->get_datatype()), p_annotation);
			return false;
		}
	}

	if (use_default_variable_type_check) {
		// Validate variable type with export.
		if (!export_type.is_variant() && (export_type.kind != DataType::BUILTIN || export_type.builtin_type != t_type)) {
			// Allow float/int conversion.
			if ((t_type != Variant::FLOAT || export_type.builtin_type != Variant::INT) && (t_type != Variant::INT || export_type.builtin_type != Variant::FLOAT)) {
				Vector<Variant::Type> expected_types = { t_type };
				push_error(_get_annotation_error_string(p_annotation->name, expected_types, variable->get_datatype()), p_annotation);
				return false;
			}
		}
	}

	if (is_array) {
		String hint_prefix = _export_type_prefix(variable->export_info);
		variable->export_info.type = original_export_type_builtin;
		variable->export_info.hint = PROPERTY_HINT_TYPE_STRING;
		variable->export_info.hint_string = hint_prefix + ":" + variable->export_info.hint_string;
		variable->export_info.usage = PROPERTY_USAGE_DEFAULT;
		variable->export_info.class_name = StringName();
	}

	return true;
}

// For `@export_storage` and `@export_custom`, there is no need to check the variable type, argument values,
// or handle array exports in a special way, so they are implemented as separate methods.

bool VLScriptParser::export_storage_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V_MSG(p_target == nullptr || p_target->type != Node::VARIABLE, false, vformat(R"("%s" annotation can only be applied to variables.)", p_annotation->name));

	VariableNode *variable = static_cast<VariableNode *>(p_target);
	if (!_can_export_variable(p_annotation, variable)) {
		return false;
	}

	variable->exported = true;

	// Save the info because the compiler uses export info for overwriting member info.
	variable->export_info = variable->get_datatype().to_property_info(variable->identifier->name);
	variable->export_info.usage |= PROPERTY_USAGE_STORAGE;

	return true;
}

bool VLScriptParser::export_custom_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V_MSG(p_target == nullptr || p_target->type != Node::VARIABLE, false, vformat(R"("%s" annotation can only be applied to variables.)", p_annotation->name));
	ERR_FAIL_COND_V_MSG(p_annotation->resolved_arguments.size() < 2, false, R"(Annotation "@export_custom" requires 2 arguments.)");

	VariableNode *variable = static_cast<VariableNode *>(p_target);
	if (!_can_export_variable(p_annotation, variable)) {
		return false;
	}

	variable->exported = true;

	DataType export_type = variable->get_datatype();

	variable->export_info.type = export_type.builtin_type;
	variable->export_info.hint = static_cast<PropertyHint>(p_annotation->resolved_arguments[0].operator int64_t());
	variable->export_info.hint_string = p_annotation->resolved_arguments[1];

	if (p_annotation->resolved_arguments.size() >= 3) {
		variable->export_info.usage = p_annotation->resolved_arguments[2].operator int64_t();
	}
	return true;
}

bool VLScriptParser::export_tool_button_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V_MSG(p_target == nullptr || p_target->type != Node::VARIABLE, false, vformat(R"("%s" annotation can only be applied to variables.)", p_annotation->name));
	ERR_FAIL_COND_V(p_annotation->resolved_arguments.is_empty(), false);

	if (!is_tool()) {
		push_error(R"(Tool buttons can only be used in tool scripts (add "@tool" to the top of the script).)", p_annotation);
		return false;
	}

	VariableNode *variable = static_cast<VariableNode *>(p_target);

	if (!_can_export_variable(p_annotation, variable)) {
		return false;
	}

	const DataType variable_type = variable->get_datatype();
	if (!variable_type.is_variant() && variable_type.is_hard_type()) {
		if (variable_type.kind != DataType::BUILTIN || variable_type.builtin_type != Variant::CALLABLE) {
			push_error(vformat(R"("@export_tool_button" annotation requires a variable of type "Callable", but type "%s" was given instead.)", variable_type.to_string()), p_annotation);
			return false;
		}
	}

	variable->exported = true;

	// Build the hint string (format: `<text>[,<icon>]`).
	String hint_string = p_annotation->resolved_arguments[0].operator String(); // Text.
	if (p_annotation->resolved_arguments.size() > 1) {
		hint_string += ",";
		hint_string += p_annotation->resolved_arguments[1].operator String(); // Icon name.
	}

	variable->export_info.type = Variant::CALLABLE;
	variable->export_info.hint = PROPERTY_HINT_TOOL_BUTTON;
	variable->export_info.hint_string = hint_string;
	variable->export_info.usage = PROPERTY_USAGE_EDITOR;

	return true;
}

template <PropertyUsageFlags t_usage>
bool VLScriptParser::export_group_annotations(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V(p_annotation->resolved_arguments.is_empty(), false);

	p_annotation->export_info.name = p_annotation->resolved_arguments[0];

	switch (t_usage) {
		case PROPERTY_USAGE_CATEGORY: {
			p_annotation->export_info.usage = t_usage;
		} break;

		case PROPERTY_USAGE_GROUP:
		case PROPERTY_USAGE_SUBGROUP: {
			p_annotation->export_info.usage = t_usage;
			if (p_annotation->resolved_arguments.size() == 2) {
				p_annotation->export_info.hint_string = p_annotation->resolved_arguments[1];
			}
		} break;
	}

	return true;
}

template bool VLScriptParser::export_annotations<PROPERTY_HINT_NONE, Variant::NIL>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_ENUM, Variant::NIL>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_FILE, Variant::STRING>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_FILE_PATH, Variant::STRING>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_DIR, Variant::STRING>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_GLOBAL_FILE, Variant::STRING>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_GLOBAL_DIR, Variant::STRING>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_MULTILINE_TEXT, Variant::STRING>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_PLACEHOLDER_TEXT, Variant::STRING>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_RANGE, Variant::FLOAT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_EXP_EASING, Variant::FLOAT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_COLOR_NO_ALPHA, Variant::COLOR>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_NODE_PATH_VALID_TYPES, Variant::NODE_PATH>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_FLAGS, Variant::INT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_2D_RENDER, Variant::INT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_2D_PHYSICS, Variant::INT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_2D_NAVIGATION, Variant::INT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_3D_RENDER, Variant::INT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_3D_PHYSICS, Variant::INT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_3D_NAVIGATION, Variant::INT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_AVOIDANCE, Variant::INT>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_group_annotations<PROPERTY_USAGE_CATEGORY>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_group_annotations<PROPERTY_USAGE_GROUP>(AnnotationNode *, Node *, ClassNode *);
template bool VLScriptParser::export_group_annotations<PROPERTY_USAGE_SUBGROUP>(AnnotationNode *, Node *, ClassNode *);
