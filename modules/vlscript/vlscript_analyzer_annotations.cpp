// Type annotations: the data type a type node names, and the enum and class type makers.

#include "modules/vlscript/vlscript_analyzer.h"

#include "modules/vlscript/vlscript_parser_seams.h"

#include "core/core_constants.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;
using IdentifierNode = VLScriptParser::IdentifierNode;
using TypeNode = VLScriptParser::TypeNode;

static const char *SCRIPT_EXTENSION = "vl";

DataType make_class_enum_type(const StringName &p_enum_name, ClassNode *p_class, const String &p_script_path, bool p_meta) {
	DataType type = make_enum_type(p_enum_name, p_class->qualified_name, p_meta);
	type.class_type = p_class;
	type.script_path = p_script_path;
	return type;
}

DataType make_builtin_enum_type(const StringName &p_enum_name, Variant::Type p_type, bool p_meta) {
	DataType type = make_enum_type(p_enum_name, Variant::get_type_name(p_type), p_meta);
	if (p_meta) {
		type.builtin_type = Variant::NIL;
		type.is_pseudo_type = true;
	}
	List<StringName> enumerations;
	Variant::get_enumerations_for_enum(p_type, p_enum_name, &enumerations);
	for (const StringName &enumeration : enumerations) {
		type.enum_values[enumeration] = Variant::get_enum_value(p_type, p_enum_name, enumeration);
	}
	return type;
}

DataType make_native_enum_type(const StringName &p_enum_name, const StringName &p_native_class, bool p_meta) {
	// The enum belongs to the class that declares it, which may be a parent of the given one.
	StringName declaring = p_native_class;
	while (declaring != StringName() && !ClassDB::has_enum(declaring, p_enum_name, true)) {
		declaring = ClassDB::get_parent_class_nocheck(declaring);
	}
	DataType type = make_enum_type(p_enum_name, declaring, p_meta);
	if (p_meta) {
		type.builtin_type = Variant::NIL;
		type.is_pseudo_type = true;
	}
	List<StringName> constants;
	ClassDB::get_enum_constants(declaring, p_enum_name, &constants, true);
	for (const StringName &constant : constants) {
		type.enum_values[constant] = ClassDB::get_integer_constant(declaring, constant);
	}
	return type;
}

DataType make_signal_type(const MethodInfo &p_signal) {
	DataType type = make_builtin_meta_type(Variant::SIGNAL);
	type.is_meta_type = false;
	type.method_info = p_signal;
	return type;
}

static DataType _bad_type() {
	DataType type;
	type.kind = DataType::VARIANT;
	type.type_source = DataType::INFERRED;
	return type;
}

// The root class type of the parse at a path, raised far enough to know its base; unset on failure.
// `r_error` is ERR_FILE_NOT_FOUND when the cache has no parse for the path.
DataType VLScriptAnalyzer::_root_type_of_path(const String &p_path, Error &r_error) {
	Ref<VLScriptParserRef> ref = parser->get_depended_parser_for(p_path);
	if (ref.is_null()) {
		r_error = ERR_FILE_NOT_FOUND;
		return DataType();
	}
	r_error = ref->raise_status(VLScriptParserRef::INHERITANCE_RESOLVED);
	if (r_error != OK) {
		r_error = ERR_PARSE_ERROR;
		return DataType();
	}
	return ref->get_parser()->root_class->get_datatype();
}

DataType VLScriptAnalyzer::_type_of_script_value(const Ref<Script> &p_script, const String &p_error_format, const Node *p_source) {
	if (!p_script->is_class("VLScript")) {
		return make_script_meta_type(p_script);
	}
	Error err = OK;
	const DataType type = _root_type_of_path(p_script->get_path(), err);
	if (err != OK) {
		push_error(vformat(p_error_format, p_script->get_path()), p_source);
		return _bad_type();
	}
	return type;
}

DataType VLScriptAnalyzer::make_global_class_meta_type(const StringName &p_class_name, const Node *p_source) {
	const String path = ScriptServer::get_global_class_path(p_class_name);
	if (path.get_extension().to_lower() == SCRIPT_EXTENSION) {
		Error err = OK;
		const DataType type = _root_type_of_path(path, err);
		if (err == OK) {
			return type;
		}
		if (err == ERR_FILE_NOT_FOUND) {
			push_error(vformat(R"(Could not find script for class "%s".)", p_class_name), p_source);
		} else {
			push_error(vformat(R"(Could not resolve class "%s", because of a parser error.)", p_class_name), p_source);
		}
		return make_variant_type();
	}
	Ref<Script> script = ResourceLoader::load(path, "Script", ResourceFormatLoader::CACHE_MODE_REUSE);
	if (script.is_null()) {
		push_error(vformat(R"(Could not load the script of global class "%s" from "%s".)", p_class_name, path), p_source);
		return _bad_type();
	}
	return make_script_meta_type(script);
}

// The first name of an annotation when it is a local of the block it stands in; false when it is none.
bool VLScriptAnalyzer::_resolve_local_type(const IdentifierNode *p_first, DataType &r_result) {
	if (p_first->suite == nullptr || !p_first->suite->has_local(p_first->name)) {
		return false;
	}
	const VLScriptParser::SuiteNode::Local &local = p_first->suite->get_local(p_first->name);
	if (local.type != VLScriptParser::SuiteNode::Local::LOCAL_CONSTANT) {
		push_error(vformat(R"(Local %s "%s" cannot be used as a type.)", local.get_name(), p_first->name), p_first);
		r_result = _bad_type();
		return true;
	}
	const DataType constant_type = local.constant->get_datatype();
	if (!constant_type.is_set()) {
		push_error(vformat(R"(Local constant "%s" is not resolved at this point.)", p_first->name), p_first);
		r_result = _bad_type();
	} else if (constant_type.is_meta_type) {
		r_result = constant_type;
	} else if (local.constant->initializer != nullptr && local.constant->initializer->is_constant && Ref<Script>(local.constant->initializer->reduced_value).is_valid()) {
		r_result = _type_of_script_value(local.constant->initializer->reduced_value, R"(Could not parse script from "%s".)", p_first);
	} else {
		push_error(vformat(R"(Local constant "%s" is not a valid type.)", p_first->name), p_first);
		r_result = _bad_type();
	}
	return true;
}

// A name among the classes visible from the current class: a class of that name or a type member.
DataType VLScriptAnalyzer::_type_from_scope(const StringName &p_name, TypeNode *p_type) {
	List<ClassNode *> scope;
	get_class_node_current_scope_classes(parser->current_class, &scope, p_type);
	for (ClassNode *look : scope) {
		if (look->identifier != nullptr && look->identifier->name == p_name) {
			return look->get_datatype();
		}
		if (!look->has_member(p_name)) {
			continue;
		}
		resolve_class_member(look, p_name, p_type);
		const ClassNode::Member member = look->get_member(p_name);
		switch (member.type) {
			case ClassNode::Member::MEMBER_CLASS:
			case ClassNode::Member::MEMBER_ENUM:
				return member.get_datatype();
			case ClassNode::Member::MEMBER_CONSTANT: {
				const DataType constant_type = member.get_datatype();
				if (constant_type.is_meta_type) {
					return constant_type;
				}
				const VLScriptParser::ExpressionNode *init = member.constant->initializer;
				if (init != nullptr && init->is_constant && Ref<Script>(init->reduced_value).is_valid()) {
					return _type_of_script_value(init->reduced_value, R"(Could not parse script from "%s".)", p_type);
				}
			}
				[[fallthrough]];
			default:
				push_error(vformat(R"("%s" is a %s but does not contain a type.)", p_name, member.get_type_name()), p_type);
				return _bad_type();
		}
	}
	return DataType();
}

DataType VLScriptAnalyzer::_resolve_first_type_name(TypeNode *p_type, bool &r_done) {
	r_done = false;
	const Vector<IdentifierNode *> &chain = p_type->type_chain;
	const StringName first = chain[0]->name;
	DataType result;
	result.type_source = DataType::ANNOTATED_EXPLICIT;
	VLScriptAutoloadInfo autoload;

	if (first == StringName("Variant")) {
		if (chain.size() == 2) {
			const StringName qualified = String("Variant.") + String(chain[1]->name);
			if (CoreConstants::is_global_enum(qualified)) {
				r_done = true;
				return make_global_enum_type(chain[1]->name, first, true);
			}
			push_error(vformat(R"(Name "%s" is not a nested type of "Variant".)", chain[1]->name), chain[1]);
			return _bad_type();
		}
		if (chain.size() > 2) {
			push_error("Variant only contains enum types, which do not have nested types.", chain[2]);
			return _bad_type();
		}
		result.kind = DataType::VARIANT;
		return result;
	}
	const Variant::Type builtin = VLScriptParser::get_builtin_type(first);
	if (builtin < Variant::VARIANT_MAX) {
		if (chain.size() == 2) {
			if (Variant::has_enum(builtin, chain[1]->name)) {
				r_done = true;
				return make_builtin_enum_type(chain[1]->name, builtin, true);
			}
			push_error(vformat(R"(Name "%s" is not a nested type of "%s".)", chain[1]->name, first), chain[1]);
			return _bad_type();
		}
		if (chain.size() > 2) {
			push_error("Built-in types only contain enum types, which do not have nested types.", chain[2]);
			return _bad_type();
		}
		result.kind = DataType::BUILTIN;
		result.builtin_type = builtin;
		const int element_count = builtin == Variant::ARRAY ? 1 : (builtin == Variant::DICTIONARY ? 2 : 0);
		for (int i = 0; i < element_count; i++) {
			DataType element = type_from_metatype(resolve_datatype(p_type->get_container_type_or_null(i)));
			if (element.kind != DataType::VARIANT) {
				element.is_constant = false;
				result.set_container_element_type(i, element);
			}
		}
		return result;
	}
	if (class_exists(first)) {
		result.kind = DataType::NATIVE;
		result.builtin_type = Variant::OBJECT;
		result.native_type = first;
		return result;
	}
	if (ScriptServer::is_global_class(first)) {
		const String path = ScriptServer::get_global_class_path(first);
		if (vlscript_canonicalize_path(path) == vlscript_canonicalize_path(parser->script_path)) {
			return parser->root_class->get_datatype();
		}
		if (path.get_extension().to_lower() == SCRIPT_EXTENSION) {
			Error err = OK;
			const DataType type = _root_type_of_path(path, err);
			if (err != OK) {
				push_error(vformat(R"(Could not parse global class "%s" from "%s".)", first, path), p_type);
				return _bad_type();
			}
			return type;
		}
		return make_global_class_meta_type(first, p_type);
	}
	if (vlscript_analyzer_get_autoload(first, autoload) && autoload.is_singleton) {
		// Only autoloads that are scripts of this language name a type here.
		if (autoload.path.get_extension().to_lower() != SCRIPT_EXTENSION) {
			return _bad_type();
		}
		Error err = OK;
		const DataType type = _root_type_of_path(autoload.path, err);
		if (err == ERR_FILE_NOT_FOUND) {
			push_error(vformat(R"(The referenced autoload "%s" (from "%s") could not be loaded.)", first, autoload.path), p_type);
			return _bad_type();
		}
		if (err != OK) {
			push_error(vformat(R"(Could not parse singleton "%s" from "%s".)", first, autoload.path), p_type);
			return _bad_type();
		}
		return type;
	}
	const StringName current_native = parser->current_class != nullptr ? parser->current_class->base_type.native_type : StringName();
	if (current_native != StringName() && ClassDB::has_enum(current_native, first)) {
		return make_native_enum_type(first, current_native, true);
	}
	if (!CoreConstants::is_global_enum(first)) {
		return _type_from_scope(first, p_type);
	}
	if (chain.size() > 1) {
		push_error("Enums cannot contain nested types.", chain[1]);
		return _bad_type();
	}
	return make_global_enum_type(first, StringName(), true);
}

DataType VLScriptAnalyzer::_resolve_type_chain(TypeNode *p_type, DataType p_result) {
	const Vector<IdentifierNode *> &chain = p_type->type_chain;
	if (chain.size() < 2) {
		return p_result;
	}
	if (p_result.kind == DataType::CLASS) {
		for (int i = 1; i < chain.size(); i++) {
			const DataType nested = _class_member_type(p_result.class_type, chain[i]->name, chain[i]);
			if (!nested.is_set()) {
				push_error(vformat(R"(Could not find type "%s" under base "%s".)", chain[i]->name, p_result.to_string()), chain[i]);
				return _bad_type();
			}
			if (!nested.is_meta_type) {
				push_error(vformat(R"(Member "%s" under base "%s" is not a valid type.)", chain[i]->name, p_result.to_string()), chain[i]);
				return _bad_type();
			}
			p_result = nested;
		}
		return p_result;
	}
	if (p_result.kind == DataType::NATIVE) {
		if (!ClassDB::has_enum(p_result.native_type, chain[1]->name)) {
			push_error(vformat(R"(Could not find type "%s" in "%s".)", chain[1]->name, chain[0]->name), chain[1]);
			return _bad_type();
		}
		if (chain.size() > 2) {
			push_error("Enums cannot contain nested types.", chain[2]);
			return _bad_type();
		}
		return make_native_enum_type(chain[1]->name, p_result.native_type, true);
	}
	push_error(vformat(R"(Could not find nested type "%s" under base "%s".)", chain[1]->name, p_result.to_string()), chain[1]);
	return _bad_type();
}

DataType VLScriptAnalyzer::resolve_datatype(TypeNode *p_type) {
	if (p_type == nullptr) {
		return _bad_type();
	}
	if (p_type->get_datatype().is_resolving()) {
		push_error("Could not resolve datatype: Cyclic reference.", p_type);
		return _bad_type();
	}
	if (!p_type->get_datatype().has_no_type()) {
		return p_type->get_datatype();
	}
	DataType resolving;
	resolving.kind = DataType::RESOLVING;
	p_type->set_datatype(resolving);

	DataType result;
	result.type_source = DataType::ANNOTATED_EXPLICIT;
	bool done = false;
	if (p_type->type_chain.is_empty()) {
		result.kind = DataType::BUILTIN;
		result.builtin_type = Variant::NIL;
	} else if (!_resolve_local_type(p_type->type_chain[0], result)) {
		result = _resolve_first_type_name(p_type, done);
		if (!done && !result.is_set()) {
			push_error(vformat(R"(Could not find type "%s" in the current scope.)", p_type->type_chain[0]->name), p_type);
			result = _bad_type();
		} else if (!done && result.type_source != DataType::INFERRED) {
			result = _resolve_type_chain(p_type, result);
		}
	}

	if (!p_type->container_types.is_empty() && result.type_source != DataType::INFERRED) {
		if (result.builtin_type == Variant::ARRAY && result.kind == DataType::BUILTIN) {
			if (p_type->container_types.size() != 1) {
				push_error("Typed arrays require exactly one collection element type.", p_type);
				result = _bad_type();
			}
		} else if (result.builtin_type == Variant::DICTIONARY && result.kind == DataType::BUILTIN) {
			if (p_type->container_types.size() != 2) {
				push_error("Typed dictionaries require exactly two collection element types.", p_type);
				result = _bad_type();
			}
		} else {
			push_error("Only arrays and dictionaries can specify collection element types.", p_type);
			result = _bad_type();
		}
	}

	p_type->set_datatype(result);
	return result;
}
