// Data types built from values, properties and names, and the compatibility rules.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/core_constants.h"
#include "core/error/error_macros.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

using DataType = VLScriptParser::DataType;

DataType make_variant_type() {
	DataType type;
	type.kind = DataType::VARIANT;
	return type;
}

DataType make_builtin_meta_type(Variant::Type p_type) {
	DataType type;
	type.kind = DataType::BUILTIN;
	type.type_source = DataType::ANNOTATED_EXPLICIT;
	type.builtin_type = p_type;
	type.is_constant = true;
	type.is_meta_type = true;
	return type;
}

DataType make_native_meta_type(const StringName &p_class_name) {
	DataType type = make_builtin_meta_type(Variant::OBJECT);
	type.kind = DataType::NATIVE;
	type.native_type = p_class_name;
	return type;
}

DataType make_callable_type(const MethodInfo &p_info) {
	DataType type;
	type.kind = DataType::BUILTIN;
	type.type_source = DataType::ANNOTATED_EXPLICIT;
	type.builtin_type = Variant::CALLABLE;
	type.is_constant = true;
	type.method_info = p_info;
	return type;
}

DataType make_script_meta_type(const Ref<Script> &p_script) {
	DataType type;
	type.kind = DataType::SCRIPT;
	type.type_source = DataType::ANNOTATED_EXPLICIT;
	type.builtin_type = Variant::OBJECT;
	type.native_type = p_script->get_instance_base_type();
	type.script_type = p_script;
	type.script_path = p_script->get_path();
	type.is_constant = true;
	type.is_meta_type = true;
	return type;
}

DataType make_enum_type(const StringName &p_enum_name, const String &p_base_name, bool p_meta) {
	DataType type;
	type.kind = DataType::ENUM;
	type.type_source = DataType::ANNOTATED_EXPLICIT;
	type.builtin_type = p_meta ? Variant::DICTIONARY : Variant::INT;
	type.enum_type = p_enum_name;
	type.is_constant = true;
	type.is_meta_type = p_meta;
	type.native_type = p_base_name.is_empty() ? String(p_enum_name) : p_base_name + "." + String(p_enum_name);
	return type;
}

DataType make_global_enum_type(const StringName &p_enum_name, const StringName &p_base, bool p_meta) {
	DataType type = make_enum_type(p_enum_name, p_base, p_meta);
	if (p_meta) {
		type.builtin_type = Variant::NIL;
		type.is_pseudo_type = true;
	}
	HashMap<StringName, int64_t> values;
	CoreConstants::get_enum_values(type.native_type, &values);
	for (const KeyValue<StringName, int64_t> &value : values) {
		type.enum_values[value.key] = value.value;
	}
	return type;
}

DataType type_from_metatype(const DataType &p_meta_type) {
	DataType type = p_meta_type;
	type.is_meta_type = false;
	type.is_pseudo_type = false;
	if (p_meta_type.kind == DataType::ENUM) {
		type.builtin_type = Variant::INT;
	} else {
		type.is_constant = false;
	}
	return type;
}

MethodInfo info_from_utility_func(const StringName &p_function) {
	MethodInfo info;
	ERR_FAIL_COND_V(!Variant::has_utility_function(p_function), info);
	info.name = p_function;
	if (Variant::has_utility_function_return_value(p_function)) {
		info.return_value.type = Variant::get_utility_function_return_type(p_function);
		if (info.return_value.type == Variant::NIL) {
			info.return_value.usage |= PROPERTY_USAGE_NIL_IS_VARIANT;
		}
	}
	if (Variant::is_utility_function_vararg(p_function)) {
		info.flags |= METHOD_FLAG_VARARG;
	} else {
		for (int i = 0; i < Variant::get_utility_function_argument_count(p_function); i++) {
			PropertyInfo argument;
			argument.name = Variant::get_utility_function_argument_name(p_function, i);
			argument.type = Variant::get_utility_function_argument_type(p_function, i);
			info.arguments.push_back(argument);
		}
	}
	return info;
}

bool VLScriptAnalyzer::class_exists(const StringName &p_class) {
	return ClassDB::class_exists(p_class) && ClassDB::is_class_exposed(p_class);
}

bool VLScriptAnalyzer::enum_has_value(const DataType &p_type, int64_t p_value) {
	for (const KeyValue<StringName, int64_t> &value : p_type.enum_values) {
		if (value.value == p_value) {
			return true;
		}
	}
	return false;
}

// The element type a container's typing stands for: script, then class name, then built-in type.
static bool _element_type_from_typing(const Variant &p_script, const StringName &p_class_name, uint32_t p_builtin, DataType &r_type) {
	Ref<Script> script = p_script;
	if (script.is_valid()) {
		r_type = type_from_metatype(make_script_meta_type(script));
		return true;
	}
	if (p_class_name != StringName()) {
		r_type = type_from_metatype(make_native_meta_type(p_class_name));
		return true;
	}
	if (p_builtin != Variant::NIL) {
		r_type = type_from_metatype(make_builtin_meta_type(Variant::Type(p_builtin)));
		return true;
	}
	return false;
}

DataType VLScriptAnalyzer::type_from_variant(const Variant &p_value, const Node *p_source) {
	DataType result;
	result.kind = DataType::BUILTIN;
	result.builtin_type = p_value.get_type();
	result.type_source = DataType::ANNOTATED_EXPLICIT;
	result.is_constant = true;

	DataType element;
	if (p_value.get_type() == Variant::ARRAY) {
		const Array array = p_value;
		if (_element_type_from_typing(array.get_typed_script(), array.get_typed_class_name(), array.get_typed_builtin(), element)) {
			result.set_container_element_type(0, element);
		}
	} else if (p_value.get_type() == Variant::DICTIONARY) {
		const Dictionary dictionary = p_value;
		if (_element_type_from_typing(dictionary.get_typed_key_script(), dictionary.get_typed_key_class_name(), dictionary.get_typed_key_builtin(), element)) {
			result.set_container_element_type(0, element);
		}
		if (_element_type_from_typing(dictionary.get_typed_value_script(), dictionary.get_typed_value_class_name(), dictionary.get_typed_value_builtin(), element)) {
			result.set_container_element_type(1, element);
		}
	} else if (p_value.get_type() == Variant::OBJECT) {
		Object *object = p_value.get_validated_object();
		if (object == nullptr) {
			return DataType();
		}
		result.kind = DataType::NATIVE;
		result.native_type = object->get_class_name();

		Ref<Script> script = p_value;
		if (script.is_valid()) {
			result.is_meta_type = true;
		} else {
			result.is_meta_type = false;
			script = object->get_script();
		}

		if (script.is_valid() && script->is_class("VLScript")) {
			// A script of this language: its class node comes from its own parse.
			const String path = script->get_path();
			Ref<VLScriptParserRef> ref = parser->get_depended_parser_for(path);
			if (ref.is_null()) {
				push_error(vformat(R"(Could not find script "%s".)", path), p_source);
				return make_variant_type();
			}
			ClassNode *found = nullptr;
			Error err = ref->raise_status(VLScriptParserRef::INHERITANCE_RESOLVED);
			if (err == OK) {
				// The path names the class: the file path, then "::" and the inner class names.
				found = ref->get_parser()->find_class(path);
				if (found != nullptr) {
					err = resolve_class_inheritance(found, p_source);
				}
			}
			if (err != OK || found == nullptr) {
				push_error(vformat(R"(Could not resolve script "%s".)", path), p_source);
				return make_variant_type();
			}
			result.kind = DataType::CLASS;
			result.native_type = found->get_datatype().native_type;
			result.class_type = found;
			result.script_path = ref->get_parser()->script_path;
		} else if (script.is_valid()) {
			result.kind = DataType::SCRIPT;
			result.native_type = script->get_instance_base_type();
			result.script_path = script->get_path();
		} else {
			result.kind = DataType::NATIVE;
			if (result.native_type == StringName("VLScriptNativeClass")) {
				result.is_meta_type = true;
			}
		}
		if (script.is_valid()) {
			result.script_type = script;
		}
	}
	return result;
}

// The type a name in a container hint stands for, or false when the name is unknown.
static bool _element_type_from_hint_name(const String &p_name, DataType &r_type) {
	r_type = DataType();
	r_type.type_source = DataType::ANNOTATED_EXPLICIT;
	const Variant::Type builtin = VLScriptParser::get_builtin_type(p_name);
	if (builtin < Variant::VARIANT_MAX) {
		r_type.kind = DataType::BUILTIN;
		r_type.builtin_type = builtin;
		return true;
	}
	if (VLScriptAnalyzer::class_exists(p_name)) {
		r_type.kind = DataType::NATIVE;
		r_type.builtin_type = Variant::OBJECT;
		r_type.native_type = p_name;
		return true;
	}
	if (ScriptServer::is_global_class(p_name)) {
		Ref<Script> script = ResourceLoader::load(ScriptServer::get_global_class_path(p_name));
		if (script.is_null()) {
			// A global class whose script cannot be loaded counts as unknown.
			return false;
		}
		r_type.kind = DataType::SCRIPT;
		r_type.builtin_type = Variant::OBJECT;
		r_type.script_type = script;
		r_type.native_type = script->get_instance_base_type();
		return true;
	}
	return false;
}

DataType VLScriptAnalyzer::type_from_property(const PropertyInfo &p_property, bool p_is_arg, bool p_is_read_only) const {
	DataType result;
	result.is_read_only = p_is_read_only;
	result.type_source = DataType::ANNOTATED_EXPLICIT;

	if (p_property.type == Variant::NIL && (p_is_arg || (p_property.usage & PROPERTY_USAGE_NIL_IS_VARIANT))) {
		result.kind = DataType::VARIANT;
		return result;
	}
	result.builtin_type = p_property.type;

	if (p_property.type == Variant::OBJECT) {
		if (ScriptServer::is_global_class(p_property.class_name)) {
			result.kind = DataType::SCRIPT;
			result.script_path = ScriptServer::get_global_class_path(p_property.class_name);
			result.native_type = ScriptServer::get_global_class_native_base(p_property.class_name);
			Ref<Script> script = ResourceLoader::load(result.script_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
			if (script.is_valid()) {
				result.script_type = script;
			}
		} else {
			result.kind = DataType::NATIVE;
			result.native_type = p_property.class_name == StringName() ? StringName("Object") : p_property.class_name;
		}
		return result;
	}

	result.kind = DataType::BUILTIN;
	DataType element;
	if (p_property.type == Variant::ARRAY && p_property.hint == PROPERTY_HINT_ARRAY_TYPE) {
		if (!_element_type_from_hint_name(p_property.hint_string, element)) {
			ERR_FAIL_V_MSG(result, "Could not find element type from property hint of a typed array.");
		}
		element.is_constant = false;
		result.set_container_element_type(0, element);
	} else if (p_property.type == Variant::DICTIONARY && p_property.hint == PROPERTY_HINT_DICTIONARY_TYPE) {
		for (int i = 0; i < 2; i++) {
			if (!_element_type_from_hint_name(p_property.hint_string.get_slicec(';', i), element)) {
				ERR_FAIL_V_MSG(result, "Could not find element type from property hint of a typed dictionary.");
			}
			element.is_constant = false;
			result.set_container_element_type(i, element);
		}
	} else if (p_property.type == Variant::INT && (p_property.usage & PROPERTY_USAGE_CLASS_IS_ENUM) && p_property.class_name != StringName()) {
		const String class_name = p_property.class_name;
		if (CoreConstants::is_global_enum(p_property.class_name)) {
			result = make_global_enum_type(p_property.class_name, StringName(), false);
			result.is_constant = false;
		} else {
			const Vector<String> parts = class_name.split(".");
			if (parts.size() == 2) {
				result = make_enum_type(parts[1], parts[0], false);
				result.is_constant = false;
			}
		}
	}
	return result;
}

bool VLScriptAnalyzer::is_type_compatible(const DataType &p_target, const DataType &p_source, bool p_allow_implicit_conversion, const Node *p_source_node) {
	if (p_source_node != nullptr && p_target.kind == DataType::ENUM && p_source.kind == DataType::BUILTIN && p_source.builtin_type == Variant::INT) {
		parser->push_warning(p_source_node, VLScriptWarning::INT_AS_ENUM_WITHOUT_CAST);
	}
	return check_type_compatibility(p_target, p_source, p_allow_implicit_conversion, p_source_node);
}

// Element types of two containers agree when either side lacks one.
static bool _container_element_types_agree(const DataType &p_target, const DataType &p_source, int p_index) {
	if (!p_target.has_container_element_type(p_index) || !p_source.has_container_element_type(p_index)) {
		return true;
	}
	return p_target.get_container_element_type(p_index) == p_source.get_container_element_type(p_index);
}

static bool _check_builtin_target(const DataType &p_target, const DataType &p_source, bool p_allow_implicit_conversion) {
	bool valid = p_source.kind == DataType::BUILTIN && p_source.builtin_type == p_target.builtin_type;
	if (!valid && p_allow_implicit_conversion) {
		valid = Variant::can_convert_strict(p_source.builtin_type, p_target.builtin_type);
	}
	if (!valid && p_target.builtin_type == Variant::INT && p_source.kind == DataType::ENUM && !p_source.is_meta_type) {
		valid = true;
	}
	if (valid && p_target.builtin_type == Variant::ARRAY && p_source.builtin_type == Variant::ARRAY) {
		valid = _container_element_types_agree(p_target, p_source, 0);
	}
	if (valid && p_target.builtin_type == Variant::DICTIONARY && p_source.builtin_type == Variant::DICTIONARY) {
		valid = _container_element_types_agree(p_target, p_source, 0) && _container_element_types_agree(p_target, p_source, 1);
	}
	return valid;
}

bool VLScriptAnalyzer::check_type_compatibility(const DataType &p_target, const DataType &p_source, bool p_allow_implicit_conversion, const Node *p_source_node) {
	ERR_FAIL_COND_V_MSG(!p_target.is_set(), true, "Parser bug (please report): Trying to check compatibility of unset target type");
	ERR_FAIL_COND_V_MSG(!p_source.is_set(), true, "Parser bug (please report): Trying to check compatibility of unset value type");

	if (p_target.kind == DataType::VARIANT || p_source.kind == DataType::VARIANT) {
		return true;
	}

	switch (p_target.kind) {
		case DataType::BUILTIN:
			return _check_builtin_target(p_target, p_source, p_allow_implicit_conversion);
		case DataType::ENUM:
			if (p_source.kind == DataType::BUILTIN) {
				return p_source.builtin_type == Variant::INT;
			}
			return p_source.kind == DataType::ENUM && p_source.native_type == p_target.native_type;
		case DataType::NATIVE:
		case DataType::SCRIPT:
		case DataType::CLASS:
			break;
		default:
			return false;
	}

	if (p_source.kind == DataType::BUILTIN && p_source.builtin_type == Variant::NIL) {
		return true;
	}

	StringName src_native;
	Ref<Script> src_script;
	const ClassNode *src_class = nullptr;
	switch (p_source.kind) {
		case DataType::NATIVE:
			if (p_target.kind != DataType::NATIVE) {
				return false;
			}
			src_native = p_source.is_meta_type ? StringName("VLScriptNativeClass") : p_source.native_type;
			break;
		case DataType::SCRIPT:
			if (p_target.kind == DataType::CLASS || p_source.script_type.is_null()) {
				return false;
			}
			if (p_source.is_meta_type) {
				src_native = p_source.script_type->get_class_name();
			} else {
				src_native = p_source.script_type->get_instance_base_type();
				src_script = p_source.script_type;
			}
			break;
		case DataType::CLASS:
			if (p_source.is_meta_type) {
				src_native = StringName("VLScript");
			} else {
				src_class = p_source.class_type;
				const ClassNode *base = src_class;
				while (base != nullptr && base->base_type.kind == DataType::CLASS) {
					base = base->base_type.class_type;
				}
				if (base != nullptr) {
					src_native = base->base_type.native_type;
					src_script = base->base_type.script_type;
				}
			}
			break;
		default:
			break;
	}

	if (src_native == StringName()) {
		return false;
	}

	switch (p_target.kind) {
		case DataType::NATIVE:
			if (p_target.is_meta_type) {
				return ClassDB::is_parent_class(src_native, StringName("VLScriptNativeClass"));
			}
			return ClassDB::is_parent_class(src_native, p_target.native_type);
		case DataType::SCRIPT:
			if (p_target.is_meta_type) {
				return p_target.script_type.is_valid() && ClassDB::is_parent_class(src_native, p_target.script_type->get_class_name());
			}
			while (src_script.is_valid()) {
				if (src_script == p_target.script_type) {
					return true;
				}
				src_script = src_script->get_base_script();
			}
			return false;
		case DataType::CLASS:
			if (p_target.is_meta_type) {
				return ClassDB::is_parent_class(src_native, StringName("VLScript"));
			}
			while (src_class != nullptr) {
				if (src_class == p_target.class_type || (p_target.class_type != nullptr && src_class->qualified_name == p_target.class_type->qualified_name)) {
					return true;
				}
				src_class = src_class->base_type.class_type;
			}
			return false;
		default:
			return false;
	}
}
