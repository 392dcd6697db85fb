// Class interfaces: each member's declared type, resolved in order or on demand.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/error/error_macros.h"
#include "core/variant/dictionary.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;
using Member = VLScriptParser::ClassNode::Member;

static const char *INTERFACE_CONTEXT = "Trying to resolve class interface";
static const char *MEMBER_CONTEXT = "Trying to resolve class member";

Error VLScriptAnalyzer::resolve_class_interface(ClassNode *p_class, bool p_recursive) {
	Error err = resolve_class_interface(p_class, static_cast<const Node *>(nullptr));
	if (!p_recursive) {
		return err;
	}
	for (int i = 0; i < p_class->members.size(); i++) {
		if (p_class->members[i].type == Member::MEMBER_CLASS) {
			resolve_class_interface(p_class->members[i].class_node, true);
		}
	}
	return err;
}

Error VLScriptAnalyzer::_resolve_class_interface_step(ClassNode *p_class, const Node *p_source) {
	return resolve_class_interface(p_class, p_source);
}

Error VLScriptAnalyzer::resolve_class_interface(ClassNode *p_class, const Node *p_source) {
	if (p_source == nullptr && parser->has_class(p_class)) {
		p_source = p_class;
	}
	ensure_cached_external_parser_for_class(p_class, nullptr, INTERFACE_CONTEXT, p_source);
	if (p_class->resolved_interface) {
		return OK;
	}
	if (!parser->has_class(p_class)) {
		return _resolve_external_class_step(p_class, p_source, INTERFACE_CONTEXT, &VLScriptAnalyzer::_resolve_class_interface_step, R"(Could not resolve class "%s".)");
	}
	p_class->resolved_interface = true;

	if (resolve_class_inheritance(p_class, static_cast<const Node *>(nullptr)) != OK) {
		return ERR_PARSE_ERROR;
	}
	if (p_class->base_type.kind == DataType::CLASS && p_class->base_type.class_type != nullptr) {
		if (!_enter_nesting(p_source)) {
			return ERR_PARSE_ERROR;
		}
		resolve_class_interface(p_class->base_type.class_type, p_class);
		_leave_nesting();
	}
	for (int i = 0; i < p_class->members.size(); i++) {
		resolve_class_member(p_class, i, nullptr);
	}

	bool has_static_data = p_class->has_static_data;
	for (int i = 0; !has_static_data && i < p_class->members.size(); i++) {
		has_static_data = p_class->members[i].type == Member::MEMBER_CLASS && p_class->members[i].class_node->has_static_data;
	}
	if (!has_static_data && p_class->annotated_static_unload) {
		const Node *at = p_class;
		for (const VLScriptParser::AnnotationNode *annotation : p_class->annotations) {
			if (annotation->name == StringName("@static_unload")) {
				at = annotation;
				break;
			}
		}
		parser->push_warning(at, VLScriptWarning::REDUNDANT_STATIC_UNLOAD);
	}
	return OK;
}

void VLScriptAnalyzer::resolve_class_member(ClassNode *p_class, const StringName &p_name, const Node *p_source) {
	ERR_FAIL_COND(!p_class->has_member(p_name));
	resolve_class_member(p_class, p_class->members_indices[p_name], p_source);
}

void VLScriptAnalyzer::resolve_class_member(ClassNode *p_class, int p_index, const Node *p_source) {
	ERR_FAIL_INDEX(p_index, p_class->members.size());
	if (p_source == nullptr && parser->has_class(p_class)) {
		p_source = p_class->members[p_index].get_source_node();
	}
	_resolve_class_member_step(p_class, p_index, p_source);

	// The classes the member's type names get their parses, so later steps can reach them.
	static const char *DATATYPE_CONTEXT = "Trying to resolve datatype of class member";
	const DataType type = p_class->members[p_index].get_datatype();
	if (type.class_type != nullptr) {
		ensure_cached_external_parser_for_class(type.class_type, p_class, DATATYPE_CONTEXT, p_source);
	}
	for (int i = 0; i < type.get_container_element_type_count(); i++) {
		const DataType element = type.get_container_element_type(i);
		if (element.class_type != nullptr) {
			ensure_cached_external_parser_for_class(element.class_type, p_class, DATATYPE_CONTEXT, p_source);
		}
	}
}

void VLScriptAnalyzer::_resolve_class_member_step(ClassNode *p_class, int p_index, const Node *p_source) {
	Member &member = p_class->members.write[p_index];
	ensure_cached_external_parser_for_class(p_class, nullptr, MEMBER_CONTEXT, p_source);

	const DataType current = member.get_datatype();
	if (current.is_resolving()) {
		push_error(vformat(R"(Could not resolve member "%s": Cyclic reference.)", member.get_name()), p_source);
		return;
	}
	if (current.is_set()) {
		return;
	}
	if (!p_class->base_type.is_resolving() && resolve_class_inheritance(p_class, static_cast<const Node *>(nullptr)) != OK) {
		return;
	}
	if (!parser->has_class(p_class)) {
		_resolve_external_member(p_class, p_index, p_source);
		return;
	}

	ClassNode *previous_class = parser->current_class;
	parser->current_class = p_class;

	Node *declaration = member.type == Member::MEMBER_GROUP ? nullptr : member.get_source_node();
	if (declaration != nullptr) {
		for (VLScriptParser::AnnotationNode *annotation : declaration->annotations) {
			if (annotation->name == StringName("@warning_ignore")) {
				resolve_annotation(annotation);
				annotation->apply(parser, declaration, p_class);
			}
		}
	}
	const StringName name = member.get_name();

	switch (member.type) {
		case Member::MEMBER_CLASS:
			check_class_member_name_conflict(p_class, name, member.class_node);
			if (!member.class_node->base_type.is_resolving()) {
				resolve_class_inheritance(member.class_node, p_source);
			}
			break;
		case Member::MEMBER_SIGNAL:
			check_class_member_name_conflict(p_class, name, member.signal);
			_resolve_signal(member.signal);
			_apply_member_annotations(member.signal, p_class, false);
			break;
		case Member::MEMBER_ENUM:
			check_class_member_name_conflict(p_class, name, member.enum_node);
			_resolve_enum(member.enum_node, p_class);
			_apply_member_annotations(member.enum_node, p_class, false);
			break;
		case Member::MEMBER_ENUM_VALUE:
			if (member.enum_value.custom_value != nullptr) {
				check_class_member_name_conflict(p_class, name, member.enum_value.custom_value);
			} else {
				check_class_member_name_conflict(p_class, name, member.enum_value.parent_enum);
			}
			_resolve_unnamed_enum_value(member, p_class);
			break;
		case Member::MEMBER_CONSTANT: {
			check_class_member_name_conflict(p_class, name, member.constant);
			DataType resolving;
			resolving.kind = DataType::RESOLVING;
			member.constant->set_datatype(resolving);
			resolve_constant(member.constant, false);
			_apply_member_annotations(member.constant, p_class, false);
		} break;
		case Member::MEMBER_VARIABLE: {
			const bool previous_static_context = static_context;
			static_context = member.variable->is_static;
			check_class_member_name_conflict(p_class, name, member.variable);
			DataType resolving;
			resolving.kind = DataType::RESOLVING;
			member.variable->set_datatype(resolving);
			resolve_variable(member.variable, false);
			resolve_pending_lambda_bodies();
			_apply_member_annotations(member.variable, p_class, true);
			static_context = previous_static_context;
			_variable_member_warnings(member.variable);
		} break;
		case Member::MEMBER_FUNCTION:
			_apply_member_annotations(member.function, p_class, false);
			resolve_function_signature(member.function, p_source);
			break;
		case Member::MEMBER_GROUP:
			break;
		case Member::MEMBER_UNDEFINED:
			ERR_PRINT("Trying to resolve undefined member.");
			break;
	}

	parser->current_class = previous_class;
}

void VLScriptAnalyzer::_apply_member_annotations(Node *p_node, ClassNode *p_class, bool p_skip_warning_ignore) {
	for (VLScriptParser::AnnotationNode *annotation : p_node->annotations) {
		if (p_skip_warning_ignore && annotation->name == StringName("@warning_ignore")) {
			continue;
		}
		resolve_annotation(annotation);
		annotation->apply(parser, p_node, p_class);
	}
}

// Whether an initializer fetches a node: "$" or "%" paths, get_node() on self.
static String _node_fetch_symbol(const VLScriptParser::ExpressionNode *p_expression) {
	if (p_expression != nullptr && p_expression->type == VLScriptParser::Node::CAST) {
		p_expression = static_cast<const VLScriptParser::CastNode *>(p_expression)->operand;
	}
	if (p_expression == nullptr) {
		return String();
	}
	if (p_expression->type == VLScriptParser::Node::GET_NODE) {
		return static_cast<const VLScriptParser::GetNodeNode *>(p_expression)->use_dollar ? "$" : "%";
	}
	if (p_expression->type != VLScriptParser::Node::CALL) {
		return String();
	}
	const VLScriptParser::CallNode *call = static_cast<const VLScriptParser::CallNode *>(p_expression);
	if (call->function_name != StringName("get_node") || call->callee == nullptr) {
		return String();
	}
	if (call->callee->type == VLScriptParser::Node::IDENTIFIER) {
		return "get_node()";
	}
	if (call->callee->type == VLScriptParser::Node::SUBSCRIPT) {
		const VLScriptParser::SubscriptNode *subscript = static_cast<const VLScriptParser::SubscriptNode *>(call->callee);
		if (subscript->is_attribute && subscript->base != nullptr && subscript->base->type == VLScriptParser::Node::SELF) {
			return "get_node()";
		}
	}
	return String();
}

void VLScriptAnalyzer::_variable_member_warnings(VLScriptParser::VariableNode *p_variable) {
	if (p_variable->exported && p_variable->onready) {
		parser->push_warning(p_variable, VLScriptWarning::ONREADY_WITH_EXPORT);
	}
	if (p_variable->initializer != nullptr && !p_variable->is_static && !p_variable->onready) {
		const String symbol = _node_fetch_symbol(p_variable->initializer);
		if (!symbol.is_empty()) {
			parser->push_warning(p_variable, VLScriptWarning::GET_NODE_DEFAULT_WITHOUT_ONREADY, symbol);
		}
	}
}

void VLScriptAnalyzer::_resolve_external_member(ClassNode *p_class, int p_index, const Node *p_source) {
	const String name = p_class->members[p_index].get_name();
	Ref<VLScriptParserRef> ref = ensure_cached_external_parser_for_class(p_class, nullptr, MEMBER_CONTEXT, p_source);
	if (ref.is_null()) {
		return;
	}
	Error err = ref->raise_status(VLScriptParserRef::PARSED);
	if (err != OK) {
		push_error(vformat(R"(Could not parse script "%s": %s (While resolving external class member "%s").)", p_class->get_datatype().script_path, error_names[err], name), p_source);
		return;
	}
	VLScriptAnalyzer *other = ref->get_analyzer();
	if (other == nullptr) {
		return;
	}
	const int errors_before = ref->get_parser()->get_errors().size();
	other->resolve_class_member(p_class, p_index, nullptr);
	if (ref->get_parser()->get_errors().size() > errors_before) {
		push_error(vformat(R"(Could not resolve external class member "%s".)", name), p_source);
	}
}

void VLScriptAnalyzer::_resolve_signal(VLScriptParser::SignalNode *p_signal) {
	DataType resolving;
	resolving.kind = DataType::RESOLVING;
	p_signal->set_datatype(resolving);

	MethodInfo info;
	info.name = p_signal->identifier->name;
	for (VLScriptParser::ParameterNode *parameter : p_signal->parameters) {
		const DataType type = type_from_metatype(resolve_datatype(parameter->type_specifier));
		parameter->set_datatype(type);
		if (parameter->type_specifier == nullptr) {
			parser->push_warning(parameter, VLScriptWarning::UNTYPED_DECLARATION, "Parameter", parameter->identifier->name);
		}
		info.arguments.push_back(type.to_property_info(parameter->identifier->name));
	}
	p_signal->method_info = info;
	p_signal->set_datatype(make_signal_type(info));
}

VLScriptAnalyzer::EnumValueResult VLScriptAnalyzer::_enum_custom_value(VLScriptParser::ExpressionNode *p_expression, int64_t &r_value) {
	Variant value;
	const FoldResult folded = fold_constant_expression(p_expression, value);
	if (folded == FOLD_NOT_CONSTANT) {
		push_error("Enum values must be constant.", p_expression);
		return ENUM_VALUE_ERROR;
	}
	if (folded == FOLD_UNKNOWN) {
		return ENUM_VALUE_UNKNOWN;
	}
	if (value.get_type() != Variant::INT) {
		push_error("Enum values must be integers.", p_expression);
		return ENUM_VALUE_ERROR;
	}
	r_value = value;
	return ENUM_VALUE_OK;
}

void VLScriptAnalyzer::_resolve_enum(VLScriptParser::EnumNode *p_enum, ClassNode *p_class) {
	DataType resolving;
	resolving.kind = DataType::RESOLVING;
	p_enum->set_datatype(resolving);

	DataType enum_type = make_class_enum_type(p_enum->identifier->name, p_class, parser->script_path, true);
	const VLScriptParser::EnumNode *previous_enum = current_enum;
	current_enum = p_enum;
	Dictionary dictionary;
	for (int i = 0; i < p_enum->values.size(); i++) {
		VLScriptParser::EnumNode::Value &value = p_enum->values.write[i];
		if (value.custom_value != nullptr) {
			int64_t number = 0;
			if (_enum_custom_value(value.custom_value, number) == ENUM_VALUE_OK) {
				value.value = number;
				value.resolved = true;
			}
		} else {
			value.value = i == 0 ? 0 : p_enum->values[i - 1].value + 1;
			value.resolved = true;
		}
		enum_type.enum_values[value.identifier->name] = value.value;
		dictionary[String(value.identifier->name)] = value.value;
		if (p_enum->identifier == nullptr) {
			is_shadowing(value.identifier, "enum member", false);
		}
	}
	current_enum = previous_enum;
	dictionary.make_read_only();
	p_enum->dictionary = dictionary;
	p_enum->set_datatype(enum_type);
}

void VLScriptAnalyzer::_resolve_unnamed_enum_value(Member &p_member, ClassNode *p_class) {
	VLScriptParser::EnumNode::Value &value = p_member.enum_value;
	DataType resolving;
	resolving.kind = DataType::RESOLVING;
	value.identifier->set_datatype(resolving);

	if (value.custom_value != nullptr) {
		const VLScriptParser::EnumNode *previous_enum = current_enum;
		current_enum = value.parent_enum;
		int64_t number = 0;
		if (_enum_custom_value(value.custom_value, number) == ENUM_VALUE_OK) {
			value.value = number;
			value.resolved = true;
		}
		current_enum = previous_enum;
	} else if (value.index == 0) {
		value.value = 0;
		value.resolved = true;
	} else {
		const StringName previous_name = value.parent_enum->values[value.index - 1].identifier->name;
		resolve_class_member(p_class, previous_name, value.identifier);
		value.value = p_class->get_member(previous_name).enum_value.value + 1;
		value.resolved = true;
	}
	value.parent_enum->values.write[value.index] = value;
	is_shadowing(value.identifier, "enum member", false);
	value.identifier->set_datatype(make_class_enum_type("<anonymous enum>", p_class, parser->script_path, false));
}

VLScriptAnalyzer::FoldResult VLScriptAnalyzer::fold_constant_expression(VLScriptParser::ExpressionNode *p_expression, Variant &r_value) {
	if (p_expression == nullptr) {
		return FOLD_UNKNOWN;
	}
	reduce_expression(p_expression);
	if (p_expression->is_constant) {
		r_value = p_expression->reduced_value;
		return FOLD_CONSTANT;
	}
	return FOLD_NOT_CONSTANT;
}
