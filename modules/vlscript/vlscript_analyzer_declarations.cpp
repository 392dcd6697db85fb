// Declarations: variables, constants and parameters share one resolution.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/variant/array.h"
#include "core/variant/dictionary.h"

using DataType = VLScriptParser::DataType;
using AssignableNode = VLScriptParser::AssignableNode;

static String _capitalized_kind(const char *p_kind) {
	return String(p_kind).capitalize();
}

void VLScriptAnalyzer::resolve_assignable(AssignableNode *p_assignable, const char *p_kind) {
	DataType type;
	type.kind = DataType::VARIANT;
	const bool is_constant = p_assignable->type == Node::CONSTANT;
	const StringName name = p_assignable->identifier->name;

	VLScriptParser::SuiteNode *suite = p_assignable->identifier->suite;
	if (suite != nullptr && suite->parent_block != nullptr && suite->parent_block->has_local(name)) {
		const VLScriptParser::SuiteNode::Local &local = suite->parent_block->get_local(name);
		parser->push_warning(p_assignable->identifier, VLScriptWarning::CONFUSABLE_LOCAL_DECLARATION, local.get_name(), name);
	}

	DataType specified_type;
	const bool has_specified_type = p_assignable->type_specifier != nullptr;
	if (has_specified_type) {
		specified_type = type_from_metatype(resolve_datatype(p_assignable->type_specifier));
		type = specified_type;
	}

	VLScriptParser::ExpressionNode *initializer = p_assignable->initializer;
	if (initializer != nullptr) {
		reduce_expression(initializer);

		if (initializer->type == Node::ARRAY && has_specified_type && specified_type.has_container_element_type(0)) {
			update_array_literal_element_type(static_cast<VLScriptParser::ArrayNode *>(initializer), specified_type.get_container_element_type(0));
		} else if (initializer->type == Node::DICTIONARY && has_specified_type && specified_type.has_container_element_types()) {
			update_dictionary_literal_element_type(static_cast<VLScriptParser::DictionaryNode *>(initializer), specified_type.get_container_element_type_or_variant(0), specified_type.get_container_element_type_or_variant(1));
		}

		if (is_constant && !initializer->is_constant) {
			bool is_reduced = false;
			Variant value = make_expression_reduced_value(initializer, is_reduced);
			if (is_reduced) {
				initializer->is_constant = true;
				initializer->reduced_value = value;
			} else {
				push_error(vformat(R"(Assigned value for %s "%s" isn't a constant expression.)", p_kind, name), initializer);
			}
		}

		if (has_specified_type && initializer->is_constant) {
			update_const_expression_builtin_type(initializer, specified_type, "assign");
		}

		const DataType initializer_type = initializer->get_datatype();

		if (p_assignable->infer_type) {
			if (!initializer_type.is_set() || initializer_type.has_no_type() || !initializer_type.is_hard_type()) {
				push_error(vformat(R"(Cannot infer the type of "%s" %s because the value doesn't have a set type.)", name, p_kind), initializer);
			} else if (is_builtin_type(initializer_type, Variant::NIL) && !is_constant) {
				push_error(vformat(R"(Cannot infer the type of "%s" %s because the value is "null".)", name, p_kind), initializer);
			}
			if (initializer_type.is_hard_type() && initializer_type.is_variant()) {
				parser->push_warning(p_assignable, VLScriptWarning::INFERENCE_ON_VARIANT, p_kind);
			}
		} else if (!initializer_type.is_set()) {
			push_error(vformat(R"(Could not resolve type for %s "%s".)", p_kind, name), initializer);
		}

		if (!has_specified_type) {
			type = initializer_type;
			if (!type.is_set() || (type.is_hard_type() && is_builtin_type(type, Variant::NIL) && !is_constant)) {
				type = DataType();
				type.kind = DataType::VARIANT;
			}
			type.type_source = (p_assignable->infer_type || is_constant) ? DataType::ANNOTATED_INFERRED : DataType::INFERRED;
		} else if (!specified_type.is_variant()) {
			if (initializer_type.is_variant() || !initializer_type.is_hard_type()) {
				mark_node_unsafe(initializer);
				p_assignable->use_conversion_assign = true;
				if (!initializer_type.is_variant() && !is_type_compatible(specified_type, initializer_type, true, initializer)) {
					downgrade_node_type_source(initializer);
				}
			} else if (is_type_compatible(specified_type, initializer_type, true, initializer)) {
				if (specified_type.has_container_element_type(0) && !initializer_type.has_container_element_type(0)) {
					mark_node_unsafe(initializer);
				} else if (specified_type.has_container_element_type(1) && !initializer_type.has_container_element_type(1)) {
					mark_node_unsafe(initializer);
				} else if (is_builtin_type(specified_type, Variant::INT) && is_builtin_type(initializer_type, Variant::FLOAT)) {
					parser->push_warning(initializer, VLScriptWarning::NARROWING_CONVERSION);
				}
			} else if (is_constant || !is_type_compatible(initializer_type, specified_type)) {
				push_error(vformat(R"(Cannot assign a value of type %s to %s "%s" with specified type %s.)", initializer_type.to_string(), p_kind, name, specified_type.to_string()), initializer);
			} else {
				mark_node_unsafe(initializer);
				p_assignable->use_conversion_assign = true;
			}
		}
	}

	if (has_specified_type) {
		if (p_assignable->type != Node::PARAMETER && initializer == nullptr && specified_type.kind == DataType::ENUM && !enum_has_value(specified_type, 0)) {
			parser->push_warning(p_assignable, VLScriptWarning::ENUM_VARIABLE_WITHOUT_DEFAULT, name);
		}
	} else if (p_assignable->infer_type || is_constant) {
		const bool names_a_type = is_constant && initializer != nullptr && initializer->get_datatype().is_meta_type;
		if (!names_a_type) {
			parser->push_warning(p_assignable, VLScriptWarning::INFERRED_DECLARATION, _capitalized_kind(p_kind), name);
		}
	} else {
		parser->push_warning(p_assignable, VLScriptWarning::UNTYPED_DECLARATION, _capitalized_kind(p_kind), name);
	}

	type.is_constant = is_constant;
	type.is_read_only = false;
	p_assignable->set_datatype(type);
}

void VLScriptAnalyzer::resolve_variable(VLScriptParser::VariableNode *p_variable, bool p_is_local) {
	static const char *kind = "variable";
	resolve_assignable(p_variable, kind);
	if (p_is_local && p_variable->usages == 0 && !String(p_variable->identifier->name).begins_with("_")) {
		parser->push_warning(p_variable, VLScriptWarning::UNUSED_VARIABLE, p_variable->identifier->name);
	}
	is_shadowing(p_variable->identifier, kind, p_is_local);
}

void VLScriptAnalyzer::resolve_constant(VLScriptParser::ConstantNode *p_constant, bool p_is_local) {
	static const char *kind = "constant";
	resolve_assignable(p_constant, kind);
	if (p_is_local && p_constant->usages == 0 && !String(p_constant->identifier->name).begins_with("_")) {
		parser->push_warning(p_constant, VLScriptWarning::UNUSED_LOCAL_CONSTANT, p_constant->identifier->name);
	}
	is_shadowing(p_constant->identifier, kind, p_is_local);
}

void VLScriptAnalyzer::resolve_parameter(VLScriptParser::ParameterNode *p_parameter) {
	resolve_assignable(p_parameter, "parameter");
}

Variant VLScriptAnalyzer::make_variable_default_value(VLScriptParser::VariableNode *p_variable) {
	if (p_variable->initializer != nullptr) {
		bool is_reduced = false;
		Variant value = make_expression_reduced_value(p_variable->initializer, is_reduced);
		return is_reduced ? value : Variant();
	}
	const DataType type = p_variable->get_datatype();
	if (!type.is_hard_type()) {
		return Variant();
	}
	if (type.kind == DataType::BUILTIN && type.builtin_type != Variant::OBJECT) {
		if (type.builtin_type == Variant::ARRAY && type.has_container_element_type(0)) {
			return make_array_from_element_datatype(type.get_container_element_type(0));
		}
		if (type.builtin_type == Variant::DICTIONARY && type.has_container_element_types()) {
			return make_dictionary_from_element_datatype(type.get_container_element_type_or_variant(0), type.get_container_element_type_or_variant(1));
		}
		Variant result;
		Callable::CallError call_error;
		Variant::construct(type.builtin_type, result, nullptr, 0, call_error);
		return result;
	}
	if (type.kind == DataType::ENUM) {
		return 0;
	}
	return Variant();
}
