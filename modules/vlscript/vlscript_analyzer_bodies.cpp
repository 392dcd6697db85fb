// Class and function bodies: accessors, unused members, abstract functions and lambda captures.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/error/error_macros.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;
using Member = VLScriptParser::ClassNode::Member;
using FunctionNode = VLScriptParser::FunctionNode;

static const char *BODY_CONTEXT = "Trying to resolve class body";

Error VLScriptAnalyzer::resolve_class_body(ClassNode *p_class, bool p_recursive) {
	Error err = resolve_class_body(p_class, static_cast<const Node *>(nullptr));
	if (!p_recursive) {
		return err;
	}
	for (int i = 0; i < p_class->members.size(); i++) {
		if (p_class->members[i].type == Member::MEMBER_CLASS) {
			resolve_class_body(p_class->members[i].class_node, true);
		}
	}
	return err;
}

Error VLScriptAnalyzer::_resolve_class_body_external(ClassNode *p_class, const Node *p_source) {
	return resolve_class_body(p_class, p_source);
}

Error VLScriptAnalyzer::resolve_class_body(ClassNode *p_class, const Node *p_source) {
	if (p_source == nullptr && parser->has_class(p_class)) {
		p_source = p_class;
	}
	ensure_cached_external_parser_for_class(p_class, nullptr, BODY_CONTEXT, p_source);
	if (p_class->resolved_body) {
		return OK;
	}
	if (!parser->has_class(p_class)) {
		return _resolve_external_class_step(p_class, p_source, BODY_CONTEXT, &VLScriptAnalyzer::_resolve_class_body_external, R"(Could not resolve class "%s".)");
	}
	p_class->resolved_body = true;

	ClassNode *previous_class = parser->current_class;
	parser->current_class = p_class;
	resolve_class_interface(p_class, p_source);

	if (p_class->base_type.kind == DataType::CLASS && p_class->base_type.class_type != nullptr) {
		if (!_enter_nesting(p_source)) {
			parser->current_class = previous_class;
			return ERR_PARSE_ERROR;
		}
		resolve_class_body(p_class->base_type.class_type, p_class);
		_leave_nesting();
	}

	for (int i = 0; i < p_class->members.size(); i++) {
		Member member = p_class->members[i];
		if (member.type == Member::MEMBER_FUNCTION) {
			for (VLScriptParser::AnnotationNode *annotation : member.function->annotations) {
				resolve_annotation(annotation);
				annotation->apply(parser, member.function, p_class);
			}
			resolve_function_body(member.function);
		} else if (member.type == Member::MEMBER_VARIABLE && member.variable->property_style == VLScriptParser::VariableNode::PROPERTY_INLINE) {
			VLScriptParser::VariableNode *variable = member.variable;
			if (variable->getter != nullptr) {
				variable->getter->return_type = variable->type_specifier;
				variable->getter->set_datatype(variable->get_datatype());
				resolve_function_body(variable->getter);
			}
			if (variable->setter != nullptr) {
				if (variable->setter->parameters.is_empty()) {
					ERR_PRINT("Condition \"member.variable->setter->parameters.is_empty()\" is true. Continuing.");
				} else {
					variable->setter->parameters[0]->type_specifier = variable->type_specifier;
					variable->setter->parameters[0]->set_datatype(variable->get_datatype());
					resolve_function_body(variable->setter);
				}
			}
		} else if (member.type == Member::MEMBER_GROUP) {
			resolve_annotation(member.annotation);
			member.annotation->apply(parser, nullptr, p_class);
		}
	}

	for (int i = 0; i < p_class->members.size(); i++) {
		const Member &member = p_class->members[i];
		if (member.type == Member::MEMBER_VARIABLE) {
			if (member.variable->usages == 0 && String(member.variable->identifier->name).begins_with("_")) {
				parser->push_warning(member.variable->identifier, VLScriptWarning::UNUSED_PRIVATE_CLASS_VARIABLE, member.variable->identifier->name);
			}
			if (member.variable->property_style == VLScriptParser::VariableNode::PROPERTY_SETGET) {
				_check_setget(p_class, member.variable);
			}
		} else if (member.type == Member::MEMBER_SIGNAL && member.signal->usages == 0) {
			parser->push_warning(member.signal->identifier, VLScriptWarning::UNUSED_SIGNAL, member.signal->identifier->name);
		}
	}

	if (!pending_body_resolution_lambdas.is_empty()) {
		ERR_PRINT("VLScript bug (please report): Not all pending lambda bodies were resolved in time.");
		resolve_pending_lambda_bodies();
	}

	if (!p_class->is_abstract) {
		_check_abstract_functions(p_class);
	}

	parser->current_class = previous_class;
	return OK;
}

static String _class_display_name(const ClassNode *p_class) {
	if (p_class->identifier != nullptr) {
		return p_class->identifier->name;
	}
	return p_class->qualified_name.get_file();
}

void VLScriptAnalyzer::_check_abstract_functions(ClassNode *p_class) {
	HashSet<StringName> implemented;
	const ClassNode *look = p_class;
	int guard = 0;
	while (look != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
		for (int i = 0; i < look->members.size(); i++) {
			const Member &member = look->members[i];
			if (member.type != Member::MEMBER_FUNCTION) {
				continue;
			}
			const StringName name = member.function->identifier->name;
			if (!member.function->is_abstract) {
				implemented.insert(name);
			} else if (look == p_class) {
				push_error(vformat(R"(Class "%s" is not abstract but contains abstract methods. Mark the class as "@abstract" or remove "@abstract" from all methods in this class.)", _class_display_name(p_class)), p_class);
				break;
			} else if (!implemented.has(name)) {
				push_error(vformat(R"*(Class "%s" must implement "%s.%s()" and other inherited abstract methods or be marked as "@abstract".)*", _class_display_name(p_class), _class_display_name(look), name), p_class);
				break;
			}
		}
		const ClassNode *next = nullptr;
		if (look->base_type.kind == DataType::CLASS) {
			next = look->base_type.class_type;
		} else if (look->base_type.kind == DataType::SCRIPT) {
			const Ref<VLScriptParserRef> *base_ref = parser->depended_parsers.getptr(look->base_type.script_path);
			if (base_ref == nullptr || base_ref->is_null()) {
				ERR_PRINT("Condition \"base_parser_ref.is_null()\" is true. Breaking.");
				break;
			}
			next = (*base_ref)->get_parser()->root_class;
		}
		if (next == nullptr || !next->is_abstract) {
			break;
		}
		look = next;
	}
}

static FunctionNode *_own_function(ClassNode *p_class, const StringName &p_name) {
	if (!p_class->has_function(p_name)) {
		return nullptr;
	}
	return p_class->get_member(p_name).function;
}

void VLScriptAnalyzer::_check_setget(ClassNode *p_class, VLScriptParser::VariableNode *p_variable) {
	const DataType variable_type = p_variable->get_datatype();
	DataType getter_type;
	bool has_valid_getter = false;
	DataType setter_type;
	bool has_valid_setter = false;

	if (p_variable->getter_name != nullptr) {
		FunctionNode *getter = _own_function(p_class, p_variable->getter_name->name);
		if (getter == nullptr) {
			push_error(vformat(R"(Getter "%s" not found.)", p_variable->getter_name->name), p_variable);
		} else {
			resolve_function_signature(getter);
			getter_type = getter->return_type != nullptr ? resolve_datatype(getter->return_type) : getter->get_datatype();
			getter_type.is_meta_type = false;
			if (!getter->parameters.is_empty() || getter_type.has_no_type()) {
				push_error(vformat(R"(Function "%s" cannot be used as getter because of its signature.)", getter->identifier->name), p_variable);
			} else if (is_type_compatible(variable_type, getter_type, true)) {
				has_valid_getter = true;
				if (is_builtin_type(variable_type, Variant::INT) && is_builtin_type(getter_type, Variant::FLOAT)) {
					parser->push_warning(p_variable, VLScriptWarning::NARROWING_CONVERSION);
				}
			} else {
				push_error(vformat(R"(Function with return type "%s" cannot be used as getter for a property of type "%s".)", getter_type.to_string(), variable_type.to_string()), p_variable);
			}
		}
	}

	if (p_variable->setter_name != nullptr) {
		FunctionNode *setter = _own_function(p_class, p_variable->setter_name->name);
		if (setter == nullptr) {
			push_error(vformat(R"(Setter "%s" not found.)", p_variable->setter_name->name), p_variable);
		} else {
			resolve_function_signature(setter);
			if (setter->parameters.size() != 1) {
				push_error(vformat(R"(Function "%s" cannot be used as setter because of its signature.)", setter->identifier->name), p_variable);
			} else {
				setter_type = setter->parameters[0]->get_datatype();
				if (is_type_compatible(variable_type, setter_type, true)) {
					has_valid_setter = true;
					if (is_builtin_type(variable_type, Variant::FLOAT) && is_builtin_type(setter_type, Variant::INT)) {
						parser->push_warning(p_variable, VLScriptWarning::NARROWING_CONVERSION);
					}
				} else {
					push_error(vformat(R"(Function with argument type "%s" cannot be used as setter for a property of type "%s".)", setter_type.to_string(), variable_type.to_string()), p_variable);
				}
			}
		}
	}

	if (variable_type.is_variant() && has_valid_getter && has_valid_setter && !is_type_compatible(getter_type, setter_type, true)) {
		push_error(vformat(R"(Getter with type "%s" cannot be used along with setter of type "%s".)", getter_type.to_string(), setter_type.to_string()), p_variable);
	}
}

void VLScriptAnalyzer::resolve_function_body(FunctionNode *p_function, bool p_is_lambda) {
	if (p_function->resolved_body) {
		return;
	}
	p_function->resolved_body = true;

	if (p_function->body == nullptr || p_function->body->statements.is_empty()) {
		if (p_is_lambda) {
			push_error(R"(A lambda function must have a ":" followed by a body.)", p_function);
		} else if (!p_function->is_abstract) {
			push_error(R"(A function must either have a ":" followed by a body, or be marked as "@abstract".)", p_function);
		}
		return;
	}
	if (p_function->is_abstract) {
		push_error("An abstract function cannot have a body.", p_function->body);
		return;
	}

	FunctionNode *previous_function = parser->current_function;
	parser->current_function = p_function;
	const bool previous_static_context = static_context;
	static_context = p_function->is_static;

	resolve_suite(p_function->body);

	if (!p_function->get_datatype().is_hard_type() && p_function->body->get_datatype().is_set()) {
		p_function->set_datatype(p_function->body->get_datatype());
	} else if (p_function->get_datatype().is_hard_type() && !is_builtin_type(p_function->get_datatype(), Variant::NIL) && !p_function->body->has_return) {
		const bool is_constructor = !p_is_lambda && p_function->identifier != nullptr && p_function->identifier->name == StringName("_init");
		if (!is_constructor) {
			push_error("Not all code paths return a value.", p_function);
		}
	}

	parser->current_function = previous_function;
	static_context = previous_static_context;
}

void VLScriptAnalyzer::resolve_pending_lambda_bodies() {
	if (pending_body_resolution_lambdas.is_empty()) {
		return;
	}
	VLScriptParser::LambdaNode *previous_lambda = current_lambda;
	const bool previous_static_context = static_context;

	List<VLScriptParser::LambdaNode *> lambdas = pending_body_resolution_lambdas;
	pending_body_resolution_lambdas.clear();

	for (VLScriptParser::LambdaNode *lambda : lambdas) {
		current_lambda = lambda;
		static_context = lambda->function->is_static;
		resolve_function_body(lambda->function, true);

		const int capture_count = lambda->captures.size();
		if (capture_count == 0) {
			continue;
		}
		FunctionNode *function = lambda->function;
		for (KeyValue<StringName, int> &index : function->parameter_indices) {
			index.value += capture_count;
		}
		Vector<VLScriptParser::ParameterNode *> parameters;
		for (int i = 0; i < capture_count; i++) {
			VLScriptParser::IdentifierNode *capture = lambda->captures[i];
			// Owned by the parse tree like every other node.
			VLScriptParser::ParameterNode *parameter = memnew(VLScriptParser::ParameterNode);
			parameter->next = parser->node_chain;
			parser->node_chain = parameter;
			parameter->identifier = capture;
			parameter->usages = capture->usages;
			parameter->set_datatype(capture->get_datatype());
			parameter->start_line = capture->start_line;
			parameter->end_line = capture->end_line;
			parameters.push_back(parameter);
			function->parameter_indices[capture->name] = i;
		}
		parameters.append_array(function->parameters);
		function->parameters = parameters;
	}

	current_lambda = previous_lambda;
	static_context = previous_static_context;
}
