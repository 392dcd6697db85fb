// Statements: blocks, control flow, loops, match patterns and returns.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/error/error_macros.h"

using DataType = VLScriptParser::DataType;
using Node = VLScriptParser::Node;

static DataType _constant_void() {
	DataType type;
	type.kind = DataType::BUILTIN;
	type.builtin_type = Variant::NIL;
	type.type_source = DataType::ANNOTATED_EXPLICIT;
	type.is_constant = true;
	return type;
}

void VLScriptAnalyzer::resolve_node(Node *p_node, bool p_is_root) {
	ERR_FAIL_NULL_MSG(p_node, "Trying to resolve type of a null node.");
	switch (p_node->type) {
		case Node::NONE:
			break;
		case Node::ANNOTATION:
			resolve_annotation(static_cast<VLScriptParser::AnnotationNode *>(p_node));
			break;
		case Node::ASSERT:
			resolve_assert(static_cast<VLScriptParser::AssertNode *>(p_node));
			break;
		case Node::FOR:
			resolve_for(static_cast<VLScriptParser::ForNode *>(p_node));
			break;
		case Node::IF:
			resolve_if(static_cast<VLScriptParser::IfNode *>(p_node));
			break;
		case Node::MATCH:
			resolve_match(static_cast<VLScriptParser::MatchNode *>(p_node));
			break;
		case Node::MATCH_BRANCH:
			resolve_match_branch(static_cast<VLScriptParser::MatchBranchNode *>(p_node), nullptr);
			break;
		case Node::PATTERN:
			resolve_match_pattern(static_cast<VLScriptParser::PatternNode *>(p_node), nullptr);
			break;
		case Node::RETURN:
			resolve_return(static_cast<VLScriptParser::ReturnNode *>(p_node));
			break;
		case Node::SUITE:
			resolve_suite(static_cast<VLScriptParser::SuiteNode *>(p_node));
			break;
		case Node::WHILE:
			resolve_while(static_cast<VLScriptParser::WhileNode *>(p_node));
			break;
		case Node::CLASS: {
			VLScriptParser::ClassNode *class_node = static_cast<VLScriptParser::ClassNode *>(p_node);
			if (resolve_class_inheritance(class_node, true) == OK) {
				resolve_class_interface(class_node, true);
				resolve_class_body(class_node, true);
			}
		} break;
		case Node::CONSTANT:
			resolve_constant(static_cast<VLScriptParser::ConstantNode *>(p_node), true);
			break;
		case Node::VARIABLE:
			resolve_variable(static_cast<VLScriptParser::VariableNode *>(p_node), true);
			break;
		case Node::PARAMETER:
			resolve_parameter(static_cast<VLScriptParser::ParameterNode *>(p_node));
			break;
		case Node::TYPE:
			resolve_datatype(static_cast<VLScriptParser::TypeNode *>(p_node));
			break;
		case Node::BREAK:
		case Node::BREAKPOINT:
		case Node::CONTINUE:
		case Node::ENUM:
		case Node::FUNCTION:
		case Node::PASS:
		case Node::SIGNAL:
			break;
		default:
			if (p_node->is_expression()) {
				reduce_expression(static_cast<VLScriptParser::ExpressionNode *>(p_node), p_is_root);
			}
			break;
	}
}

void VLScriptAnalyzer::resolve_suite(VLScriptParser::SuiteNode *p_suite) {
	// Blocks and expressions share one nesting budget, as in the parser.
	if (reduction_depth >= VLScriptParser::MAX_NESTING_DEPTH) {
		push_error(vformat("Code is nested too deeply (more than %d levels).", VLScriptParser::MAX_NESTING_DEPTH), p_suite);
		return;
	}
	reduction_depth++;
	for (Node *statement : p_suite->statements) {
		for (VLScriptParser::AnnotationNode *annotation : statement->annotations) {
			resolve_annotation(annotation);
			annotation->apply(parser, statement, nullptr);
		}
		resolve_node(statement, true);
		resolve_pending_lambda_bodies();
		decide_suite_type(p_suite, statement);
	}
	reduction_depth--;
}

void VLScriptAnalyzer::decide_suite_type(Node *p_suite, Node *p_statement) {
	if (p_statement == nullptr) {
		return;
	}
	switch (p_statement->type) {
		case Node::FOR:
		case Node::IF:
		case Node::MATCH:
		case Node::PATTERN:
		case Node::RETURN:
		case Node::WHILE:
			break;
		default:
			return;
	}
	const DataType suite_type = p_suite->get_datatype();
	const DataType statement_type = p_statement->get_datatype();
	// The block's own type is always weak, and weak types compare equal to anything: compare them as if hard,
	// so that returns of different types give Variant.
	DataType hard_suite = suite_type;
	DataType hard_statement = statement_type;
	hard_suite.type_source = DataType::ANNOTATED_EXPLICIT;
	hard_statement.type_source = DataType::ANNOTATED_EXPLICIT;
	if (suite_type.is_set() && hard_suite != hard_statement) {
		DataType variant_type;
		variant_type.kind = DataType::VARIANT;
		p_suite->set_datatype(variant_type);
	} else {
		DataType type = statement_type;
		type.type_source = DataType::INFERRED;
		p_suite->set_datatype(type);
	}
}

void VLScriptAnalyzer::resolve_if(VLScriptParser::IfNode *p_if) {
	reduce_expression(p_if->condition);
	resolve_suite(p_if->true_block);
	p_if->set_datatype(p_if->true_block->get_datatype());
	if (p_if->false_block != nullptr) {
		resolve_suite(p_if->false_block);
		decide_suite_type(p_if, p_if->false_block);
	}
}

void VLScriptAnalyzer::resolve_while(VLScriptParser::WhileNode *p_while) {
	resolve_node(p_while->condition, false);
	resolve_suite(p_while->loop);
	p_while->set_datatype(p_while->loop->get_datatype());
}

void VLScriptAnalyzer::resolve_for(VLScriptParser::ForNode *p_for) {
	DataType variable_type;
	VLScriptParser::ExpressionNode *list = p_for->list;
	if (list != nullptr) {
		resolve_node(list, false);
		bool is_range = false;
		if (list->type == Node::CALL) {
			VLScriptParser::CallNode *call = static_cast<VLScriptParser::CallNode *>(list);
			if (call->get_callee_type() == Node::IDENTIFIER && call->function_name == StringName("range")) {
				is_range = true;
				if (call->arguments.is_empty()) {
					push_error(R"*(Invalid call for "range()" function. Expected at least 1 argument, none given.)*", call);
				} else if (call->arguments.size() > 3) {
					push_error(vformat(R"*(Invalid call for "range()" function. Expected at most 3 arguments, %d given.)*", call->arguments.size()), call);
				}
				variable_type.kind = DataType::BUILTIN;
				variable_type.builtin_type = Variant::INT;
				variable_type.type_source = DataType::ANNOTATED_INFERRED;
			}
		}
		if (!is_range) {
			const DataType list_type = list->get_datatype();
			if (!list_type.is_hard_type()) {
				mark_node_unsafe(list);
			}
			variable_type.type_source = list_type.type_source;
			if (list_type.is_variant()) {
				variable_type.kind = DataType::VARIANT;
				mark_node_unsafe(list);
			} else if (list_type.has_container_element_type(0)) {
				variable_type = list_type.get_container_element_type(0);
				variable_type.type_source = list_type.type_source;
			} else if (list_type.is_typed_container_type()) {
				variable_type = list_type.get_typed_container_type();
				variable_type.type_source = list_type.type_source;
			} else if (list_type.builtin_type == Variant::INT || list_type.builtin_type == Variant::FLOAT || list_type.builtin_type == Variant::STRING) {
				variable_type.kind = DataType::BUILTIN;
				variable_type.builtin_type = list_type.builtin_type;
			} else if (list_type.builtin_type == Variant::VECTOR2I || list_type.builtin_type == Variant::VECTOR3I) {
				variable_type.kind = DataType::BUILTIN;
				variable_type.builtin_type = Variant::INT;
			} else if (list_type.builtin_type == Variant::VECTOR2 || list_type.builtin_type == Variant::VECTOR3) {
				variable_type.kind = DataType::BUILTIN;
				variable_type.builtin_type = Variant::FLOAT;
			} else if (list_type.builtin_type == Variant::OBJECT) {
				DataType return_type;
				List<DataType> par_types;
				int default_arg_count = 0;
				BitField<MethodFlags> method_flags;
				if (get_function_signature(list, false, list_type, StringName("_iter_get"), return_type, par_types, default_arg_count, method_flags)) {
					variable_type = return_type;
					variable_type.type_source = list_type.type_source;
				} else if (list_type.is_hard_type()) {
					push_error(vformat(R"(Unable to iterate on object of type "%s".)", list_type.to_string()), list);
				} else {
					variable_type.kind = DataType::VARIANT;
				}
			} else if (list_type.builtin_type == Variant::ARRAY || list_type.builtin_type == Variant::DICTIONARY || !list_type.is_hard_type()) {
				variable_type.kind = DataType::VARIANT;
			} else {
				push_error(vformat(R"(Unable to iterate on value of type "%s".)", list_type.to_string()), list);
				variable_type.kind = DataType::VARIANT;
			}
		}
	}

	if (p_for->variable != nullptr) {
		if (p_for->type_specifier != nullptr) {
			const DataType specified_type = type_from_metatype(resolve_datatype(p_for->type_specifier));
			if (!specified_type.is_variant()) {
				if (variable_type.is_variant() || !variable_type.is_hard_type()) {
					mark_node_unsafe(p_for->variable);
					p_for->use_conversion_assign = true;
				} else if (is_type_compatible(specified_type, variable_type, true, p_for->variable)) {
					if (!is_type_compatible(specified_type, variable_type)) {
						p_for->use_conversion_assign = true;
					}
				} else if (is_type_compatible(variable_type, specified_type)) {
					mark_node_unsafe(p_for->variable);
					p_for->use_conversion_assign = true;
				} else {
					push_error(vformat(R"(Unable to iterate on value of type "%s" with variable of type "%s".)", variable_type.to_string(), specified_type.to_string()), p_for->type_specifier);
				}
			}
			if (list != nullptr && list->type == Node::ARRAY) {
				update_array_literal_element_type(static_cast<VLScriptParser::ArrayNode *>(list), specified_type);
			} else if (list != nullptr && list->type == Node::DICTIONARY) {
				update_dictionary_literal_element_type(static_cast<VLScriptParser::DictionaryNode *>(list), specified_type, DataType::get_variant_type());
			}
			p_for->variable->set_datatype(specified_type);
		} else {
			p_for->variable->set_datatype(variable_type);
			if (variable_type.is_hard_type()) {
				parser->push_warning(p_for->variable, VLScriptWarning::INFERRED_DECLARATION, R"("for" iterator variable)", p_for->variable->name);
			} else {
				parser->push_warning(p_for->variable, VLScriptWarning::UNTYPED_DECLARATION, R"("for" iterator variable)", p_for->variable->name);
			}
		}
	}

	if (p_for->loop != nullptr) {
		resolve_suite(p_for->loop);
		p_for->set_datatype(p_for->loop->get_datatype());
	}
	if (p_for->variable != nullptr) {
		is_shadowing(p_for->variable, R"("for" iterator variable)", true);
	}
}

void VLScriptAnalyzer::resolve_assert(VLScriptParser::AssertNode *p_assert) {
	reduce_expression(p_assert->condition);
	if (p_assert->message != nullptr) {
		reduce_expression(p_assert->message);
		const DataType message_type = p_assert->message->get_datatype();
		if (!message_type.has_no_type() && (message_type.kind != DataType::BUILTIN || message_type.builtin_type != Variant::STRING)) {
			push_error("Expected string for assert error message.", p_assert->message);
		}
	}
	p_assert->set_datatype(p_assert->condition->get_datatype());
	if (p_assert->condition->is_constant) {
		if (p_assert->condition->reduced_value.booleanize()) {
			parser->push_warning(p_assert->condition, VLScriptWarning::ASSERT_ALWAYS_TRUE);
		} else if (!(p_assert->condition->type == Node::LITERAL && p_assert->condition->reduced_value.get_type() == Variant::BOOL)) {
			parser->push_warning(p_assert->condition, VLScriptWarning::ASSERT_ALWAYS_FALSE);
		}
	}
}

void VLScriptAnalyzer::resolve_match(VLScriptParser::MatchNode *p_match) {
	reduce_expression(p_match->test);
	for (VLScriptParser::MatchBranchNode *branch : p_match->branches) {
		resolve_match_branch(branch, p_match->test);
		decide_suite_type(p_match, branch);
	}
}

void VLScriptAnalyzer::resolve_match_branch(VLScriptParser::MatchBranchNode *p_branch, VLScriptParser::ExpressionNode *p_test) {
	for (VLScriptParser::AnnotationNode *annotation : p_branch->annotations) {
		resolve_annotation(annotation);
		annotation->apply(parser, p_branch, nullptr);
	}
	for (VLScriptParser::PatternNode *pattern : p_branch->patterns) {
		resolve_match_pattern(pattern, p_test);
	}
	if (p_branch->guard_body != nullptr) {
		resolve_suite(p_branch->guard_body);
	}
	resolve_suite(p_branch->block);
	decide_suite_type(p_branch, p_branch->block);
}

// The first part of a pattern expression that is neither an identifier nor an attribute access.
static const Node *_non_name_part(const VLScriptParser::ExpressionNode *p_expression) {
	const VLScriptParser::ExpressionNode *current = p_expression;
	int guard = 0;
	while (current != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
		if (current->type == Node::IDENTIFIER) {
			return nullptr;
		}
		if (current->type != Node::SUBSCRIPT) {
			return current;
		}
		const VLScriptParser::SubscriptNode *subscript = static_cast<const VLScriptParser::SubscriptNode *>(current);
		if (!subscript->is_attribute) {
			return current;
		}
		current = subscript->base;
	}
	return current;
}

void VLScriptAnalyzer::resolve_match_pattern(VLScriptParser::PatternNode *p_pattern, VLScriptParser::ExpressionNode *p_test) {
	if (p_pattern == nullptr) {
		return;
	}
	DataType result;
	switch (p_pattern->pattern_type) {
		case VLScriptParser::PatternNode::PATTERN_LITERAL:
			if (p_pattern->literal != nullptr) {
				reduce_literal(p_pattern->literal);
				result = p_pattern->literal->get_datatype();
			}
			break;
		case VLScriptParser::PatternNode::PATTERN_EXPRESSION:
			if (p_pattern->expression != nullptr) {
				reduce_expression(p_pattern->expression);
				if (!p_pattern->expression->is_constant) {
					const Node *bad_part = _non_name_part(p_pattern->expression);
					if (bad_part != nullptr) {
						push_error(R"*(Expression in match pattern must be a constant expression, an identifier, or an attribute access ("A.B").)*", bad_part);
					}
				}
				result = p_pattern->expression->get_datatype();
			}
			break;
		case VLScriptParser::PatternNode::PATTERN_BIND:
			if (p_test != nullptr) {
				result = p_test->get_datatype();
			} else {
				result.kind = DataType::VARIANT;
			}
			p_pattern->bind->set_datatype(result);
			is_shadowing(p_pattern->bind, "pattern bind", true);
			if (p_pattern->bind->usages == 0 && !String(p_pattern->bind->name).begins_with("_")) {
				parser->push_warning(p_pattern->bind, VLScriptWarning::UNUSED_VARIABLE, p_pattern->bind->name);
			}
			break;
		case VLScriptParser::PatternNode::PATTERN_ARRAY:
			for (VLScriptParser::PatternNode *sub_pattern : p_pattern->array) {
				resolve_match_pattern(sub_pattern, nullptr);
				decide_suite_type(p_pattern, sub_pattern);
			}
			result = p_pattern->get_datatype();
			break;
		case VLScriptParser::PatternNode::PATTERN_DICTIONARY:
			for (VLScriptParser::PatternNode::Pair &element : p_pattern->dictionary) {
				if (element.key != nullptr) {
					reduce_expression(element.key);
					if (!element.key->is_constant) {
						push_error("Expression in dictionary pattern key must be a constant.", element.key);
					}
				}
				if (element.value_pattern != nullptr) {
					resolve_match_pattern(element.value_pattern, nullptr);
					decide_suite_type(p_pattern, element.value_pattern);
				}
			}
			result = p_pattern->get_datatype();
			break;
		case VLScriptParser::PatternNode::PATTERN_WILDCARD:
		case VLScriptParser::PatternNode::PATTERN_REST:
			result.kind = DataType::VARIANT;
			break;
	}
	p_pattern->set_datatype(result);
}

void VLScriptAnalyzer::resolve_return(VLScriptParser::ReturnNode *p_return) {
	DataType expected_type;
	bool has_expected_type = parser->current_function != nullptr;
	if (has_expected_type) {
		expected_type = parser->current_function->get_datatype();
	}

	DataType result;
	VLScriptParser::ExpressionNode *value = p_return->return_value;
	if (value != nullptr) {
		const bool is_void_function = has_expected_type && expected_type.is_hard_type() && is_builtin_type(expected_type, Variant::NIL);
		if (is_void_function && value->type == Node::CALL) {
			reduce_call(static_cast<VLScriptParser::CallNode *>(value), false, true);
		} else {
			reduce_expression(value);
		}
		if (is_void_function) {
			p_return->void_return = true;
			const DataType value_type = value->get_datatype();
			if (value->type == Node::CALL && !value_type.is_hard_type()) {
				const String function_name = parser->current_function->identifier != nullptr ? String(parser->current_function->identifier->name) : String("<anonymous function>");
				parser->push_warning(p_return, VLScriptWarning::UNSAFE_VOID_RETURN, function_name, static_cast<VLScriptParser::CallNode *>(value)->function_name);
				mark_node_unsafe(p_return);
			} else if (value->type != Node::CALL) {
				push_error("A void function cannot return a value.", p_return);
			}
			result = _constant_void();
		} else {
			if (has_expected_type) {
				if (value->type == Node::ARRAY && expected_type.has_container_element_type(0)) {
					update_array_literal_element_type(static_cast<VLScriptParser::ArrayNode *>(value), expected_type.get_container_element_type(0));
				} else if (value->type == Node::DICTIONARY && expected_type.has_container_element_types()) {
					update_dictionary_literal_element_type(static_cast<VLScriptParser::DictionaryNode *>(value), expected_type.get_container_element_type_or_variant(0), expected_type.get_container_element_type_or_variant(1));
				}
				if (expected_type.is_hard_type() && value->is_constant) {
					update_const_expression_builtin_type(value, expected_type, "return");
				}
			}
			result = value->get_datatype();
		}
	} else {
		result = _constant_void();
	}

	if (has_expected_type && !expected_type.is_variant()) {
		if (result.is_variant() || !result.is_hard_type()) {
			mark_node_unsafe(p_return);
			if (!is_type_compatible(expected_type, result, true, value) && value != nullptr) {
				downgrade_node_type_source(value);
			}
		} else if (is_type_compatible(expected_type, result, true, value)) {
			if (is_builtin_type(expected_type, Variant::INT) && is_builtin_type(result, Variant::FLOAT)) {
				parser->push_warning(p_return, VLScriptWarning::NARROWING_CONVERSION);
			}
		} else {
			mark_node_unsafe(p_return);
			if (!is_type_compatible(result, expected_type)) {
				push_error(vformat(R"(Cannot return value of type "%s" because the function return type is "%s".)", result.to_string(), expected_type.to_string()), p_return);
			}
		}
	}
	p_return->set_datatype(result);
}
