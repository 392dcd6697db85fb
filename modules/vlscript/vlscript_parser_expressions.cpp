#include "modules/vlscript/vlscript_parser.h"

#include "core/error/error_macros.h"
#include "core/string/print_string.h"

#include <cmath>
#include <limits>

using Token = VLScriptTokenizer::Token;

VLScriptParser::ExpressionNode *VLScriptParser::parse_expression(bool p_can_assign, bool p_stop_on_assign) {
	return parse_precedence(PREC_ASSIGNMENT, p_can_assign, p_stop_on_assign);
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_precedence(Precedence p_precedence, bool p_can_assign, bool p_stop_on_assign) {
	if (!enter_nesting()) {
		return nullptr;
	}
	int depth_taken = 1;

	// Switch multiline mode on for grouping tokens.
	// Do this early to avoid the tokenizer generating whitespace tokens.
	switch (current.type) {
		case Token::PARENTHESIS_OPEN:
		case Token::BRACE_OPEN:
		case Token::BRACKET_OPEN:
			push_multiline(true);
			break;
		default:
			break; // Nothing to do.
	}

	// Completion can appear whenever an expression is expected.
	make_completion_context(COMPLETION_IDENTIFIER, nullptr, -1, false);

	Token token = current;
	Token::Type token_type = token.type;
	if (token.is_identifier()) {
		// Allow keywords that can be treated as identifiers.
		token_type = Token::IDENTIFIER;
	}
	ExpressionOperation prefix_rule = get_rule(token_type)->prefix_operation;

	if (prefix_rule == nullptr) {
		// Expected expression. Let the caller give the proper error message.
		leave_nesting();
		return nullptr;
	}

	advance(); // Only consume the token if there's a valid rule.

	ExpressionNode *previous_operand = (this->*prefix_rule)(nullptr, p_can_assign);

	if (previous_operand != nullptr && previous_operand->type == Node::IDENTIFIER && prefix_rule == static_cast<ExpressionOperation>(&VLScriptParser::parse_identifier)) {
		make_completion_context(COMPLETION_IDENTIFIER, previous_operand, -1, true);
	}

	while (p_precedence <= get_rule(current.type)->precedence) {
		if (previous_operand == nullptr || (p_stop_on_assign && current.type == Token::EQUAL) || lambda_just_ended) {
			break;
		}
		// Every infix operation deepens the tree by one level.
		if (!enter_nesting()) {
			break;
		}
		depth_taken++;
		// Also switch multiline mode on here for infix operators.
		switch (current.type) {
			// case Token::BRACE_OPEN: // Not an infix operator.
			case Token::PARENTHESIS_OPEN:
			case Token::BRACKET_OPEN:
				push_multiline(true);
				break;
			default:
				break; // Nothing to do.
		}
		token = advance();
		ExpressionOperation infix_rule = get_rule(token.type)->infix_operation;
		previous_operand = (this->*infix_rule)(previous_operand, p_can_assign);
	}

	nesting_depth -= depth_taken;
	return previous_operand;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_identifier(ExpressionNode *p_previous_operand, bool p_can_assign) {
	if (!previous.is_identifier()) {
		ERR_FAIL_V_MSG(nullptr, "Parser bug: parsing identifier node without identifier token.");
	}
	IdentifierNode *identifier = alloc_node<IdentifierNode>();
	complete_extents(identifier);
	identifier->name = previous.get_identifier();
	if (identifier->name.operator String().is_empty()) {
		print_line("Empty identifier found.");
	}
	identifier->suite = current_suite;

	if (current_suite != nullptr && current_suite->has_local(identifier->name)) {
		const SuiteNode::Local &declaration = current_suite->get_local(identifier->name);

		identifier->declaring_function = declaration.declaring_function;
		switch (declaration.type) {
			case SuiteNode::Local::LOCAL_CONSTANT:
				identifier->source = IdentifierNode::SOURCE_LOCAL_CONSTANT;
				identifier->source_node = declaration.constant;
				declaration.constant->usages++;
				break;
			case SuiteNode::Local::LOCAL_VARIABLE:
				identifier->source = IdentifierNode::SOURCE_LOCAL_VARIABLE;
				identifier->source_node = declaration.variable;
				declaration.variable->usages++;
				break;
			case SuiteNode::Local::LOCAL_PARAMETER:
				identifier->source = IdentifierNode::SOURCE_PARAMETER;
				identifier->source_node = declaration.parameter;
				declaration.parameter->usages++;
				break;
			case SuiteNode::Local::LOCAL_FOR_ITERATOR:
				identifier->source = IdentifierNode::SOURCE_FOR_ITERATOR;
				identifier->source_node = declaration.bind;
				declaration.bind->usages++;
				break;
			case SuiteNode::Local::LOCAL_PATTERN_BIND:
				identifier->source = IdentifierNode::SOURCE_PATTERN_BIND;
				identifier->source_node = declaration.bind;
				declaration.bind->usages++;
				break;
			case SuiteNode::Local::LOCAL_UNDEFINED:
				ERR_FAIL_V_MSG(nullptr, "Undefined local found.");
		}
	}

	return identifier;
}

VLScriptParser::IdentifierNode *VLScriptParser::parse_identifier() {
	// Declared names would be checked for look-alike characters by the text server, which this program does not have.
	return static_cast<IdentifierNode *>(parse_identifier(nullptr, false));
}

VLScriptParser::LiteralNode *VLScriptParser::parse_literal() {
	return static_cast<LiteralNode *>(parse_literal(nullptr, false));
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_literal(ExpressionNode *p_previous_operand, bool p_can_assign) {
	if (previous.type != Token::LITERAL) {
		push_error("Parser bug: parsing literal node without literal token.");
		ERR_FAIL_V_MSG(nullptr, "Parser bug: parsing literal node without literal token.");
	}

	LiteralNode *literal = alloc_node<LiteralNode>();
	literal->value = previous.literal;
	make_completion_context(COMPLETION_NONE, literal, -1, true);
	complete_extents(literal);
	return literal;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_self(ExpressionNode *p_previous_operand, bool p_can_assign) {
	if (current_function && current_function->is_static) {
		push_error(R"(Cannot use "self" inside a static function.)");
	}
	SelfNode *self = alloc_node<SelfNode>();
	complete_extents(self);
	self->current_class = current_class;
	return self;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_builtin_constant(ExpressionNode *p_previous_operand, bool p_can_assign) {
	Token::Type op_type = previous.type;
	LiteralNode *constant = alloc_node<LiteralNode>();
	complete_extents(constant);

	switch (op_type) {
		case Token::CONST_PI:
			constant->value = 3.141592653589793;
			break;
		case Token::CONST_TAU:
			constant->value = 6.283185307179586;
			break;
		case Token::CONST_INF:
			constant->value = std::numeric_limits<double>::infinity();
			break;
		case Token::CONST_NAN:
			constant->value = std::numeric_limits<double>::quiet_NaN();
			break;
		default:
			return nullptr; // Unreachable.
	}

	return constant;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_unary_operator(ExpressionNode *p_previous_operand, bool p_can_assign) {
	Token::Type op_type = previous.type;
	UnaryOpNode *operation = alloc_node<UnaryOpNode>();

	switch (op_type) {
		case Token::MINUS:
			operation->operation = UnaryOpNode::UNARY_MINUS;
			operation->variant_op = Variant::OP_NEGATE;
			operation->operand = parse_precedence(PREC_SIGN, false);
			if (operation->operand == nullptr) {
				push_error(R"(Expected expression after "-" operator.)");
			}
			break;
		case Token::PLUS:
			operation->operation = UnaryOpNode::UNARY_PLUS;
			operation->variant_op = Variant::OP_POSITIVE;
			operation->operand = parse_precedence(PREC_SIGN, false);
			if (operation->operand == nullptr) {
				push_error(R"(Expected expression after "+" operator.)");
			}
			break;
		case Token::TILDE:
			operation->operation = UnaryOpNode::UNARY_BIT_NOT;
			operation->variant_op = Variant::OP_BIT_NEGATE;
			operation->operand = parse_precedence(PREC_BIT_NOT, false);
			if (operation->operand == nullptr) {
				push_error(R"(Expected expression after "~" operator.)");
			}
			break;
		case Token::NOT:
		case Token::BANG:
			operation->operation = UnaryOpNode::UNARY_NOT;
			operation->variant_op = Variant::OP_NOT;
			operation->operand = parse_precedence(PREC_LOGIC_NOT, false);
			if (operation->operand == nullptr) {
				push_error(vformat(R"(Expected expression after "%s" operator.)", op_type == Token::NOT ? "not" : "!"));
			}
			break;
		default:
			complete_extents(operation);
			return nullptr; // Unreachable.
	}
	complete_extents(operation);

	return operation;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_binary_not_in_operator(ExpressionNode *p_previous_operand, bool p_can_assign) {
	// check that NOT is followed by IN by consuming it before calling parse_binary_operator which will only receive a plain IN
	UnaryOpNode *operation = alloc_node<UnaryOpNode>();
	reset_extents(operation, p_previous_operand);
	update_extents(operation);
	consume(Token::IN, R"(Expected "in" after "not" in content-test operator.)");
	ExpressionNode *in_operation = parse_binary_operator(p_previous_operand, p_can_assign);
	operation->operation = UnaryOpNode::UNARY_NOT;
	operation->variant_op = Variant::OP_NOT;
	operation->operand = in_operation;
	complete_extents(operation);
	return operation;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_binary_operator(ExpressionNode *p_previous_operand, bool p_can_assign) {
	Token op = previous;
	BinaryOpNode *operation = alloc_node<BinaryOpNode>();
	reset_extents(operation, p_previous_operand);
	update_extents(operation);

	Precedence precedence = (Precedence)(get_rule(op.type)->precedence + 1);
	operation->left_operand = p_previous_operand;
	operation->right_operand = parse_precedence(precedence, false);
	complete_extents(operation);

	if (operation->right_operand == nullptr) {
		push_error(vformat(R"(Expected expression after "%s" operator.)", op.get_name()));
	}

	// TODO: Also for unary, ternary, and assignment.
	switch (op.type) {
		case Token::PLUS:
			operation->operation = BinaryOpNode::BIN_ADD;
			operation->variant_op = Variant::OP_ADD;
			break;
		case Token::MINUS:
			operation->operation = BinaryOpNode::BIN_SUBTRACT;
			operation->variant_op = Variant::OP_SUBTRACT;
			break;
		case Token::STAR:
			operation->operation = BinaryOpNode::BIN_MULTIPLY;
			operation->variant_op = Variant::OP_MULTIPLY;
			break;
		case Token::SLASH:
			operation->operation = BinaryOpNode::BIN_DIVIDE;
			operation->variant_op = Variant::OP_DIVIDE;
			break;
		case Token::PERCENT:
			operation->operation = BinaryOpNode::BIN_MODULO;
			operation->variant_op = Variant::OP_MODULE;
			break;
		case Token::STAR_STAR:
			operation->operation = BinaryOpNode::BIN_POWER;
			operation->variant_op = Variant::OP_POWER;
			break;
		case Token::LESS_LESS:
			operation->operation = BinaryOpNode::BIN_SHIFT_LEFT;
			operation->variant_op = Variant::OP_SHIFT_LEFT;
			break;
		case Token::GREATER_GREATER:
			operation->operation = BinaryOpNode::BIN_SHIFT_RIGHT;
			operation->variant_op = Variant::OP_SHIFT_RIGHT;
			break;
		case Token::AMPERSAND:
			operation->operation = BinaryOpNode::BIN_BIT_AND;
			operation->variant_op = Variant::OP_BIT_AND;
			break;
		case Token::PIPE:
			operation->operation = BinaryOpNode::BIN_BIT_OR;
			operation->variant_op = Variant::OP_BIT_OR;
			break;
		case Token::CARET:
			operation->operation = BinaryOpNode::BIN_BIT_XOR;
			operation->variant_op = Variant::OP_BIT_XOR;
			break;
		case Token::AND:
		case Token::AMPERSAND_AMPERSAND:
			operation->operation = BinaryOpNode::BIN_AND;
			operation->variant_op = Variant::OP_AND;
			break;
		case Token::OR:
		case Token::PIPE_PIPE:
			operation->operation = BinaryOpNode::BIN_OR;
			operation->variant_op = Variant::OP_OR;
			break;
		case Token::IN:
			operation->operation = BinaryOpNode::BIN_IN;
			operation->variant_op = Variant::OP_IN;
			break;
		case Token::EQUAL_EQUAL:
			operation->operation = BinaryOpNode::BIN_EQUAL;
			operation->variant_op = Variant::OP_EQUAL;
			break;
		case Token::BANG_EQUAL:
			operation->operation = BinaryOpNode::BIN_NOT_EQUAL;
			operation->variant_op = Variant::OP_NOT_EQUAL;
			break;
		case Token::LESS:
			operation->operation = BinaryOpNode::BIN_LESS;
			operation->variant_op = Variant::OP_LESS;
			break;
		case Token::LESS_EQUAL:
			operation->operation = BinaryOpNode::BIN_LESS_EQUAL;
			operation->variant_op = Variant::OP_LESS_EQUAL;
			break;
		case Token::GREATER:
			operation->operation = BinaryOpNode::BIN_GREATER;
			operation->variant_op = Variant::OP_GREATER;
			break;
		case Token::GREATER_EQUAL:
			operation->operation = BinaryOpNode::BIN_GREATER_EQUAL;
			operation->variant_op = Variant::OP_GREATER_EQUAL;
			break;
		default:
			return nullptr; // Unreachable.
	}

	return operation;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_ternary_operator(ExpressionNode *p_previous_operand, bool p_can_assign) {
	// Only one ternary operation exists, so no abstraction here.
	TernaryOpNode *operation = alloc_node<TernaryOpNode>();
	reset_extents(operation, p_previous_operand);
	update_extents(operation);

	operation->true_expr = p_previous_operand;
	operation->condition = parse_precedence(PREC_TERNARY, false);

	if (operation->condition == nullptr) {
		push_error(R"(Expected expression as ternary condition after "if".)");
	}

	consume(Token::ELSE, R"(Expected "else" after ternary operator condition.)");

	operation->false_expr = parse_precedence(PREC_TERNARY, false);

	if (operation->false_expr == nullptr) {
		push_error(R"(Expected expression after "else".)");
	}

	complete_extents(operation);
	return operation;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_assignment(ExpressionNode *p_previous_operand, bool p_can_assign) {
	if (!p_can_assign) {
		push_error("Assignment is not allowed inside an expression.");
		return parse_expression(false); // Return the following expression.
	}
	if (p_previous_operand == nullptr) {
		return parse_expression(false); // Return the following expression.
	}

	switch (p_previous_operand->type) {
		case Node::IDENTIFIER: {
			// Get source to store assignment count.
			// Also remove one usage since assignment isn't usage.
			IdentifierNode *id = static_cast<IdentifierNode *>(p_previous_operand);
			switch (id->source) {
				case IdentifierNode::SOURCE_LOCAL_VARIABLE:
					static_cast<VariableNode *>(id->source_node)->usages--;
					break;
				case IdentifierNode::SOURCE_LOCAL_CONSTANT:
					static_cast<ConstantNode *>(id->source_node)->usages--;
					break;
				case IdentifierNode::SOURCE_PARAMETER:
					static_cast<ParameterNode *>(id->source_node)->usages--;
					break;
				case IdentifierNode::SOURCE_FOR_ITERATOR:
				case IdentifierNode::SOURCE_PATTERN_BIND:
					static_cast<IdentifierNode *>(id->source_node)->usages--;
					break;
				default:
					break;
			}
		} break;
		case Node::SUBSCRIPT:
			// Okay.
			break;
		default:
			push_error(R"(Only identifier, attribute access, and subscription access can be used as assignment target.)");
			return parse_expression(false); // Return the following expression.
	}

	AssignmentNode *assignment = alloc_node<AssignmentNode>();
	reset_extents(assignment, p_previous_operand);
	update_extents(assignment);

	make_completion_context(COMPLETION_ASSIGN, assignment, -1, true);
	switch (previous.type) {
		case Token::EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_PLAIN;
			assignment->variant_op = Variant::OP_MAX;
			break;
		case Token::PLUS_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_ADD;
			assignment->variant_op = Variant::OP_ADD;
			break;
		case Token::MINUS_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_SUBTRACT;
			assignment->variant_op = Variant::OP_SUBTRACT;
			break;
		case Token::STAR_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_MULTIPLY;
			assignment->variant_op = Variant::OP_MULTIPLY;
			break;
		case Token::STAR_STAR_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_POWER;
			assignment->variant_op = Variant::OP_POWER;
			break;
		case Token::SLASH_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_DIVIDE;
			assignment->variant_op = Variant::OP_DIVIDE;
			break;
		case Token::PERCENT_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_MODULO;
			assignment->variant_op = Variant::OP_MODULE;
			break;
		case Token::LESS_LESS_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_SHIFT_LEFT;
			assignment->variant_op = Variant::OP_SHIFT_LEFT;
			break;
		case Token::GREATER_GREATER_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_SHIFT_RIGHT;
			assignment->variant_op = Variant::OP_SHIFT_RIGHT;
			break;
		case Token::AMPERSAND_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_BIT_AND;
			assignment->variant_op = Variant::OP_BIT_AND;
			break;
		case Token::PIPE_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_BIT_OR;
			assignment->variant_op = Variant::OP_BIT_OR;
			break;
		case Token::CARET_EQUAL:
			assignment->operation = AssignmentNode::ASSIGN_BIT_XOR;
			assignment->variant_op = Variant::OP_BIT_XOR;
			break;
		default:
			break; // Unreachable.
	}
	assignment->assignee = p_previous_operand;
	assignment->assigned_value = parse_expression(false);
	if (assignment->assigned_value != nullptr && assignment->assigned_value->type == Node::IDENTIFIER) {
		override_completion_context(assignment->assigned_value, COMPLETION_ASSIGN, assignment);
	}
	if (assignment->assigned_value == nullptr) {
		push_error(R"(Expected an expression after "=".)");
	}
	complete_extents(assignment);

	return assignment;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_await(ExpressionNode *p_previous_operand, bool p_can_assign) {
	AwaitNode *await = alloc_node<AwaitNode>();
	ExpressionNode *element = parse_precedence(PREC_AWAIT, false);
	if (element == nullptr) {
		push_error(R"(Expected signal or coroutine after "await".)");
	}
	await->to_await = element;
	complete_extents(await);

	if (current_function) { // Might be null in a getter or setter.
		current_function->is_coroutine = true;
	}

	return await;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_array(ExpressionNode *p_previous_operand, bool p_can_assign) {
	ArrayNode *array = alloc_node<ArrayNode>();

	if (!check(Token::BRACKET_CLOSE)) {
		do {
			if (check(Token::BRACKET_CLOSE)) {
				// Allow for trailing comma.
				break;
			}

			ExpressionNode *element = parse_expression(false);
			if (element == nullptr) {
				push_error(R"(Expected expression as array element.)");
			} else {
				array->elements.push_back(element);
			}
		} while (match(Token::COMMA) && !is_at_end());
	}
	pop_multiline();
	consume(Token::BRACKET_CLOSE, R"(Expected closing "]" after array elements.)");
	complete_extents(array);

	return array;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_dictionary(ExpressionNode *p_previous_operand, bool p_can_assign) {
	DictionaryNode *dictionary = alloc_node<DictionaryNode>();

	bool decided_style = false;
	if (!check(Token::BRACE_CLOSE)) {
		do {
			if (check(Token::BRACE_CLOSE)) {
				// Allow for trailing comma.
				break;
			}

			// Key.
			ExpressionNode *key = parse_expression(false, true); // Stop on "=" so we can check for Lua table style.

			if (key == nullptr) {
				push_error(R"(Expected expression as dictionary key.)");
			}

			if (!decided_style) {
				switch (current.type) {
					case Token::COLON:
						dictionary->style = DictionaryNode::STYLE_COLON;
						break;
					case Token::EQUAL:
						dictionary->style = DictionaryNode::STYLE_ASSIGN;
						break;
					default:
						push_error(R"(Expected ":" or "=" after dictionary key.)");
						break;
				}
				decided_style = true;
			}

			switch (dictionary->style) {
				case DictionaryNode::STYLE_ASSIGN:
					if (key != nullptr) {
						// Lua-style: key is an identifier interpreted as StringName.
						if (key->type == Node::LITERAL) {
							LiteralNode *literal_key = static_cast<LiteralNode *>(key);
							if (literal_key->value.get_type() != Variant::STRING) {
								push_error(R"(Expected identifier or string as Lua-style dictionary key (e.g "{ key = value }").)");
							}
						} else if (key->type != Node::IDENTIFIER) {
							push_error(R"(Expected identifier or string as Lua-style dictionary key (e.g "{ key = value }").)");
						}
					}
					if (!match(Token::EQUAL)) {
						if (match(Token::COLON)) {
							push_error(R"(Expected "=" after dictionary key. Mixing dictionary styles is not allowed.)");
							advance(); // Consume wrong separator anyway.
						} else {
							push_error(R"(Expected "=" after dictionary key.)");
						}
					}
					if (key != nullptr) {
						key->is_constant = true;
						if (key->type == Node::IDENTIFIER) {
							key->reduced_value = static_cast<IdentifierNode *>(key)->name;
						} else if (key->type == Node::LITERAL) {
							key->reduced_value = StringName(static_cast<LiteralNode *>(key)->value.operator String());
						}
					}
					break;
				case DictionaryNode::STYLE_COLON:
					if (!match(Token::COLON)) {
						if (match(Token::EQUAL)) {
							push_error(R"(Expected ":" after dictionary key. Mixing dictionary styles is not allowed.)");
							advance(); // Consume wrong separator anyway.
						} else {
							push_error(R"(Expected ":" after dictionary key.)");
						}
					}
					break;
			}

			// Value.
			ExpressionNode *value = parse_expression(false);
			if (value == nullptr) {
				push_error(R"(Expected expression as dictionary value.)");
			}

			if (key != nullptr && value != nullptr) {
				dictionary->elements.push_back({ key, value });
			} else if (key != nullptr || value != nullptr) {
				// Keep the element's place with a nil stand-in.
				LiteralNode *dummy = alloc_recovery_node<LiteralNode>();
				dictionary->elements.push_back({ key != nullptr ? key : dummy, value != nullptr ? value : dummy });
			}

		} while (match(Token::COMMA) && !is_at_end());
	}
	pop_multiline();
	consume(Token::BRACE_CLOSE, R"(Expected closing "}" after dictionary elements.)");
	complete_extents(dictionary);

	return dictionary;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_grouping(ExpressionNode *p_previous_operand, bool p_can_assign) {
	ExpressionNode *grouped = parse_expression(false);
	pop_multiline();
	if (grouped == nullptr) {
		push_error(R"(Expected grouping expression.)");
	} else {
		consume(Token::PARENTHESIS_CLOSE, R"*(Expected closing ")" after grouping expression.)*");
	}
	return grouped;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_attribute(ExpressionNode *p_previous_operand, bool p_can_assign) {
	SubscriptNode *attribute = alloc_node<SubscriptNode>();
	reset_extents(attribute, p_previous_operand);
	update_extents(attribute);

	if (parsing_for_completion) {
		bool is_builtin = false;
		if (p_previous_operand && p_previous_operand->type == Node::IDENTIFIER) {
			const IdentifierNode *id = static_cast<const IdentifierNode *>(p_previous_operand);
			Variant::Type builtin_type = get_builtin_type(id->name);
			if (builtin_type < Variant::VARIANT_MAX) {
				make_completion_context(COMPLETION_BUILT_IN_TYPE_MEMBER, builtin_type, true);
				is_builtin = true;
			}
		}
		if (!is_builtin) {
			make_completion_context(COMPLETION_ATTRIBUTE, attribute, -1, true);
		}
	}

	attribute->base = p_previous_operand;

	if (current.is_node_name()) {
		current.type = Token::IDENTIFIER;
	}
	if (!consume(Token::IDENTIFIER, R"(Expected identifier after "." for attribute access.)")) {
		complete_extents(attribute);
		return attribute;
	}

	attribute->is_attribute = true;
	attribute->attribute = parse_identifier();

	complete_extents(attribute);
	return attribute;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_subscript(ExpressionNode *p_previous_operand, bool p_can_assign) {
	SubscriptNode *subscript = alloc_node<SubscriptNode>();
	reset_extents(subscript, p_previous_operand);
	update_extents(subscript);

	make_completion_context(COMPLETION_SUBSCRIPT, subscript, -1, true);

	subscript->base = p_previous_operand;
	subscript->index = parse_expression(false);

	if (subscript->index == nullptr) {
		push_error(R"(Expected expression after "[".)");
	} else if (subscript->index->type == Node::LITERAL) {
		override_completion_context(subscript->index, COMPLETION_SUBSCRIPT, subscript);
	}

	pop_multiline();
	consume(Token::BRACKET_CLOSE, R"(Expected "]" after subscription index.)");
	complete_extents(subscript);

	return subscript;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_cast(ExpressionNode *p_previous_operand, bool p_can_assign) {
	CastNode *cast = alloc_node<CastNode>();
	reset_extents(cast, p_previous_operand);
	update_extents(cast);

	cast->operand = p_previous_operand;
	cast->cast_type = parse_type();
	complete_extents(cast);

	if (cast->cast_type == nullptr) {
		push_error(R"(Expected type specifier after "as".)");
		return p_previous_operand;
	}

	return cast;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_call(ExpressionNode *p_previous_operand, bool p_can_assign) {
	CallNode *call = alloc_node<CallNode>();
	reset_extents(call, p_previous_operand);

	if (previous.type == Token::SUPER) {
		// Super call.
		call->is_super = true;
		if (!check(Token::PERIOD)) {
			make_completion_context(COMPLETION_SUPER, call, -1, true);
		}
		push_multiline(true);
		if (match(Token::PARENTHESIS_OPEN)) {
			// Implicit call to the parent method of the same name.
			if (current_function == nullptr) {
				push_error(R"(Cannot use implicit "super" call outside of a function.)");
				pop_multiline();
				complete_extents(call);
				return nullptr;
			}
			if (current_function->identifier) {
				call->function_name = current_function->identifier->name;
			} else {
				static const StringName anonymous_name = StringName("<anonymous>");
				call->function_name = anonymous_name;
			}
		} else {
			consume(Token::PERIOD, R"(Expected "." or "(" after "super".)");
			make_completion_context(COMPLETION_SUPER_METHOD, call, -1, true);
			if (!consume(Token::IDENTIFIER, R"(Expected function name after ".".)")) {
				pop_multiline();
				complete_extents(call);
				return nullptr;
			}
			IdentifierNode *identifier = parse_identifier();
			call->callee = identifier;
			call->function_name = identifier->name;
			if (!consume(Token::PARENTHESIS_OPEN, R"(Expected "(" after function name.)")) {
				pop_multiline();
				complete_extents(call);
				return nullptr;
			}
		}
	} else {
		call->callee = p_previous_operand;

		if (call->callee == nullptr) {
			push_error(R"*(Cannot call on an expression. Use ".call()" if it's a Callable.)*");
		} else if (call->callee->type == Node::IDENTIFIER) {
			call->function_name = static_cast<IdentifierNode *>(call->callee)->name;
			make_completion_context(COMPLETION_METHOD, call->callee, -1, true);
		} else if (call->callee->type == Node::SUBSCRIPT) {
			SubscriptNode *attribute = static_cast<SubscriptNode *>(call->callee);
			if (attribute->is_attribute) {
				if (attribute->attribute) {
					call->function_name = attribute->attribute->name;
				}
				make_completion_context(COMPLETION_ATTRIBUTE_METHOD, call->callee, -1, true);
			} else {
				// TODO: The analyzer can see if this is actually a Callable and give better error message.
				push_error(R"*(Cannot call on an expression. Use ".call()" if it's a Callable.)*");
			}
		} else {
			push_error(R"*(Cannot call on an expression. Use ".call()" if it's a Callable.)*");
		}
	}

	// Arguments.
	static const StringName load_name = StringName("load");
	CompletionType ct = COMPLETION_CALL_ARGUMENTS;
	if (call->function_name == load_name) {
		ct = COMPLETION_RESOURCE_PATH;
	}
	push_completion_call(call);
	int argument_index = 0;
	do {
		make_completion_context(ct, call, argument_index, true);
		set_last_completion_call_arg(argument_index);
		if (check(Token::PARENTHESIS_CLOSE)) {
			// Allow for trailing comma.
			break;
		}
		ExpressionNode *argument = parse_expression(false);
		if (argument == nullptr) {
			push_error(R"(Expected expression as the function argument.)");
		} else {
			call->arguments.push_back(argument);

			if (argument->type == Node::LITERAL) {
				override_completion_context(argument, ct, call, argument_index);
			}
		}
		ct = COMPLETION_CALL_ARGUMENTS;
		argument_index++;
	} while (match(Token::COMMA));
	pop_completion_call();

	pop_multiline();
	consume(Token::PARENTHESIS_CLOSE, R"*(Expected closing ")" after call arguments.)*");
	complete_extents(call);

	return call;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_get_node(ExpressionNode *p_previous_operand, bool p_can_assign) {
	// We want code completion after a DOLLAR even if the current code is invalid.
	make_completion_context(COMPLETION_GET_NODE, nullptr, -1, true);

	if (!current.is_node_name() && !check(Token::LITERAL) && !check(Token::SLASH) && !check(Token::PERCENT)) {
		push_error(vformat(R"(Expected node path as string or identifier after "%s".)", previous.get_name()));
		return nullptr;
	}

	if (check(Token::LITERAL)) {
		if (current.literal.get_type() != Variant::STRING) {
			push_error(vformat(R"(Expected node path as string or identifier after "%s".)", previous.get_name()));
			return nullptr;
		}
	}

	GetNodeNode *get_node = alloc_node<GetNodeNode>();

	// Store the last item in the path so the parser knows what to expect.
	// Allow allows more specific error messages.
	enum PathState {
		PATH_STATE_START,
		PATH_STATE_SLASH,
		PATH_STATE_PERCENT,
		PATH_STATE_NODE_NAME,
	} path_state = PATH_STATE_START;

	if (previous.type == Token::DOLLAR) {
		// Detect initial slash, which will be handled in the loop if it matches.
		match(Token::SLASH);
	} else {
		get_node->use_dollar = false;
	}

	int context_argument = 0;

	do {
		if (previous.type == Token::PERCENT) {
			if (path_state != PATH_STATE_START && path_state != PATH_STATE_SLASH) {
				push_error(R"("%" is only valid in the beginning of a node name (either after "$" or after "/"))");
				complete_extents(get_node);
				return nullptr;
			}

			get_node->full_path += "%";

			path_state = PATH_STATE_PERCENT;
		} else if (previous.type == Token::SLASH) {
			if (path_state != PATH_STATE_START && path_state != PATH_STATE_NODE_NAME) {
				push_error(R"("/" is only valid at the beginning of the path or after a node name.)");
				complete_extents(get_node);
				return nullptr;
			}

			get_node->full_path += "/";

			path_state = PATH_STATE_SLASH;
		}

		make_completion_context(COMPLETION_GET_NODE, get_node, context_argument++, true);

		if (match(Token::LITERAL)) {
			if (previous.literal.get_type() != Variant::STRING) {
				String previous_token;
				switch (path_state) {
					case PATH_STATE_START:
						previous_token = "$";
						break;
					case PATH_STATE_PERCENT:
						previous_token = "%";
						break;
					case PATH_STATE_SLASH:
						previous_token = "/";
						break;
					default:
						break;
				}
				push_error(vformat(R"(Expected node path as string or identifier after "%s".)", previous_token));
				complete_extents(get_node);
				return nullptr;
			}

			get_node->full_path += previous.literal.operator String();

			path_state = PATH_STATE_NODE_NAME;
		} else if (current.is_node_name()) {
			advance();
			String identifier = previous.get_identifier();
			// Look-alike checks need the text server, which this program does not have.
			get_node->full_path += identifier;

			path_state = PATH_STATE_NODE_NAME;
		} else if (!check(Token::SLASH) && !check(Token::PERCENT)) {
			push_error(vformat(R"(Unexpected "%s" in node path.)", current.get_name()));
			complete_extents(get_node);
			return nullptr;
		}
	} while (match(Token::SLASH) || match(Token::PERCENT));

	complete_extents(get_node);
	return get_node;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_preload(ExpressionNode *p_previous_operand, bool p_can_assign) {
	PreloadNode *preload = alloc_node<PreloadNode>();
	preload->resolved_path = "<missing path>";

	push_multiline(true);
	consume(Token::PARENTHESIS_OPEN, R"(Expected "(" after "preload".)");

	make_completion_context(COMPLETION_RESOURCE_PATH, preload, -1, true);
	push_completion_call(preload);

	preload->path = parse_expression(false);

	if (preload->path == nullptr) {
		push_error(R"(Expected resource path after "(".)");
	} else if (preload->path->type == Node::LITERAL) {
		override_completion_context(preload->path, COMPLETION_RESOURCE_PATH, preload);
		const Variant &path = static_cast<LiteralNode *>(preload->path)->value;
		if (path.get_type() == Variant::STRING && !preload_paths.find(path.operator String())) {
			// Written paths are listed once each as the script's dependencies.
			preload_paths.push_back(path);
		}
	}

	pop_completion_call();

	match(Token::COMMA);

	pop_multiline();
	consume(Token::PARENTHESIS_CLOSE, R"*(Expected ")" after preload path.)*");
	complete_extents(preload);

	return preload;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_lambda(ExpressionNode *p_previous_operand, bool p_can_assign) {
	LambdaNode *lambda = alloc_node<LambdaNode>();
	lambda->parent_function = current_function;
	lambda->parent_lambda = current_lambda;

	FunctionNode *function = alloc_node<FunctionNode>();
	function->source_lambda = lambda;

	function->is_static = current_function != nullptr ? current_function->is_static : false;

	if (match(Token::IDENTIFIER)) {
		function->identifier = parse_identifier();
	}

	bool multiline_context = multiline_stack.back()->get();

	push_completion_call(nullptr);

	// Reset the multiline stack since we don't want the multiline mode one in the lambda body.
	push_multiline(false);
	if (multiline_context) {
		tokenizer->push_expression_indented_block();
	}

	push_multiline(true); // For the parameters.
	if (function->identifier) {
		consume(Token::PARENTHESIS_OPEN, R"(Expected opening "(" after lambda name.)");
	} else {
		consume(Token::PARENTHESIS_OPEN, R"(Expected opening "(" after "func".)");
	}

	FunctionNode *previous_function = current_function;
	current_function = function;

	LambdaNode *previous_lambda = current_lambda;
	current_lambda = lambda;

	SuiteNode *body = alloc_node<SuiteNode>();
	body->parent_function = current_function;
	body->parent_block = current_suite;

	SuiteNode *previous_suite = current_suite;
	current_suite = body;

	parse_function_signature(function, body, "lambda", -1);

	current_suite = previous_suite;

	bool previous_in_lambda = inside_lambda;
	inside_lambda = true;

	// Save break/continue state.
	bool could_break = break_allowed;
	bool could_continue = continue_allowed;

	// Disallow break/continue.
	break_allowed = false;
	continue_allowed = false;

	function->body = parse_suite("lambda declaration", body, true);
	complete_extents(function);
	complete_extents(lambda);

	pop_multiline();

	pop_completion_call();

	if (multiline_context) {
		// If we're in multiline mode, we want to skip the spurious DEDENT and NEWLINE tokens.
		while (check(Token::DEDENT) || check(Token::INDENT) || check(Token::NEWLINE)) {
			current = tokenizer->scan(); // Not advance() since we don't want to change the previous token.
		}
		tokenizer->pop_expression_indented_block();
	}

	current_function = previous_function;
	current_lambda = previous_lambda;
	inside_lambda = previous_in_lambda;
	lambda->function = function;

	// Reset break/continue state.
	break_allowed = could_break;
	continue_allowed = could_continue;

	return lambda;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_type_test(ExpressionNode *p_previous_operand, bool p_can_assign) {
	// x is not int
	// ^        ^^^ ExpressionNode, TypeNode
	// ^^^^^^^^^^^^ TypeTestNode
	// ^^^^^^^^^^^^ UnaryOpNode
	UnaryOpNode *not_node = nullptr;
	if (match(Token::NOT)) {
		not_node = alloc_node<UnaryOpNode>();
		not_node->operation = UnaryOpNode::UNARY_NOT;
		not_node->variant_op = Variant::OP_NOT;
		reset_extents(not_node, p_previous_operand);
		update_extents(not_node);
	}

	TypeTestNode *type_test = alloc_node<TypeTestNode>();
	reset_extents(type_test, p_previous_operand);
	update_extents(type_test);

	type_test->operand = p_previous_operand;
	type_test->test_type = parse_type();
	complete_extents(type_test);

	if (not_node != nullptr) {
		not_node->operand = type_test;
		complete_extents(not_node);
	}

	if (type_test->test_type == nullptr) {
		if (not_node == nullptr) {
			push_error(R"(Expected type specifier after "is".)");
		} else {
			push_error(R"(Expected type specifier after "is not".)");
		}
	}

	if (not_node != nullptr) {
		return not_node;
	}

	return type_test;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_yield(ExpressionNode *p_previous_operand, bool p_can_assign) {
	push_error(R"("yield" was removed in Vorel 4. Use "await" instead.)");
	return nullptr;
}

VLScriptParser::ExpressionNode *VLScriptParser::parse_invalid_token(ExpressionNode *p_previous_operand, bool p_can_assign) {
	// Just for better error messages.
	Token::Type invalid = previous.type;

	switch (invalid) {
		case Token::QUESTION_MARK:
			push_error(R"(Unexpected "?" in source. If you want a ternary operator, use "truthy_value if true_condition else falsy_value".)");
			break;
		default:
			return nullptr; // Unreachable.
	}

	// Return the previous expression.
	return p_previous_operand;
}

VLScriptParser::TypeNode *VLScriptParser::parse_type(bool p_allow_void) {
	TypeNode *type = alloc_node<TypeNode>();
	make_completion_context(p_allow_void ? COMPLETION_TYPE_NAME_OR_VOID : COMPLETION_TYPE_NAME, type);
	if (!match(Token::IDENTIFIER)) {
		if (match(Token::VOID)) {
			if (p_allow_void) {
				complete_extents(type);
				TypeNode *void_type = type;
				return void_type;
			} else {
				push_error(R"("void" is only allowed for a function return type.)");
			}
		}
		// Leave error message to the caller who knows the context.
		complete_extents(type);
		return nullptr;
	}

	IdentifierNode *type_element = parse_identifier();

	type->type_chain.push_back(type_element);

	if (match(Token::BRACKET_OPEN)) {
		// Typed collection (like Array[int], Dictionary[String, int]).
		bool first_pass = true;
		do {
			TypeNode *container_type = parse_type(false); // Don't allow void for element type.
			if (container_type == nullptr) {
				push_error(vformat(R"(Expected type for collection after "%s".)", first_pass ? "[" : ","));
				complete_extents(type);
				type = nullptr;
				break;
			} else if (container_type->container_types.size() > 0) {
				push_error("Nested typed collections are not supported.");
			} else {
				type->container_types.append(container_type);
			}
			first_pass = false;
		} while (match(Token::COMMA));
		consume(Token::BRACKET_CLOSE, R"(Expected closing "]" after collection type.)");
		if (type != nullptr) {
			complete_extents(type);
		}
		return type;
	}

	int chain_index = 1;
	while (match(Token::PERIOD)) {
		make_completion_context(COMPLETION_TYPE_ATTRIBUTE, type, chain_index++);
		if (consume(Token::IDENTIFIER, R"(Expected inner type name after ".".)")) {
			type_element = parse_identifier();
			type->type_chain.push_back(type_element);
		}
	}

	complete_extents(type);
	return type;
}

const VLScriptParser::ExpressionRule *VLScriptParser::get_rule(Token::Type p_token_type) {
	// Function table for expression parsing.
	// clang-format destroys the alignment here, so turn off for the table.
	/* clang-format off */
	static const ExpressionRule rules[] = {
		// PREFIX                                           INFIX                                        PRECEDENCE (for infix)
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // EMPTY,
		// Basic
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // ANNOTATION,
		{ &VLScriptParser::parse_identifier,             	nullptr,                                        PREC_NONE }, // IDENTIFIER,
		{ &VLScriptParser::parse_literal,                	nullptr,                                        PREC_NONE }, // LITERAL,
		// Comparison
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_COMPARISON }, // LESS,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_COMPARISON }, // LESS_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_COMPARISON }, // GREATER,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_COMPARISON }, // GREATER_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_COMPARISON }, // EQUAL_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_COMPARISON }, // BANG_EQUAL,
		// Logical
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_LOGIC_AND }, // AND,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_LOGIC_OR }, // OR,
		{ &VLScriptParser::parse_unary_operator,         	&VLScriptParser::parse_binary_not_in_operator,	PREC_CONTENT_TEST }, // NOT,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_LOGIC_AND }, // AMPERSAND_AMPERSAND,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_LOGIC_OR }, // PIPE_PIPE,
		{ &VLScriptParser::parse_unary_operator,         	nullptr,                                        PREC_NONE }, // BANG,
		// Bitwise
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_BIT_AND }, // AMPERSAND,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_BIT_OR }, // PIPE,
		{ &VLScriptParser::parse_unary_operator,         	nullptr,                                        PREC_NONE }, // TILDE,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_BIT_XOR }, // CARET,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_BIT_SHIFT }, // LESS_LESS,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_BIT_SHIFT }, // GREATER_GREATER,
		// Math
		{ &VLScriptParser::parse_unary_operator,         	&VLScriptParser::parse_binary_operator,      	PREC_ADDITION }, // PLUS,
		{ &VLScriptParser::parse_unary_operator,         	&VLScriptParser::parse_binary_operator,      	PREC_ADDITION }, // MINUS,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_FACTOR }, // STAR,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_POWER }, // STAR_STAR,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_FACTOR }, // SLASH,
		{ &VLScriptParser::parse_get_node,               	&VLScriptParser::parse_binary_operator,      	PREC_FACTOR }, // PERCENT,
		// Assignment
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // PLUS_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // MINUS_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // STAR_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // STAR_STAR_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // SLASH_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // PERCENT_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // LESS_LESS_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // GREATER_GREATER_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // AMPERSAND_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // PIPE_EQUAL,
		{ nullptr,                                          &VLScriptParser::parse_assignment,           	PREC_ASSIGNMENT }, // CARET_EQUAL,
		// Control flow
		{ nullptr,                                          &VLScriptParser::parse_ternary_operator,     	PREC_TERNARY }, // IF,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // ELIF,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // ELSE,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // FOR,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // WHILE,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // BREAK,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // CONTINUE,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // PASS,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // RETURN,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // MATCH,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // WHEN,
		// Keywords
		{ nullptr,                                          &VLScriptParser::parse_cast,                 	PREC_CAST }, // AS,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // ASSERT,
		{ &VLScriptParser::parse_await,                  	nullptr,                                        PREC_NONE }, // AWAIT,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // BREAKPOINT,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // CLASS,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // CLASS_NAME,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // CONST,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // ENUM,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // EXTENDS,
		{ &VLScriptParser::parse_lambda,                 	nullptr,                                        PREC_NONE }, // FUNC,
		{ nullptr,                                          &VLScriptParser::parse_binary_operator,      	PREC_CONTENT_TEST }, // IN,
		{ nullptr,                                          &VLScriptParser::parse_type_test,            	PREC_TYPE_TEST }, // IS,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // NAMESPACE,
		{ &VLScriptParser::parse_preload,					nullptr,                                        PREC_NONE }, // PRELOAD,
		{ &VLScriptParser::parse_self,                   	nullptr,                                        PREC_NONE }, // SELF,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // SIGNAL,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // STATIC,
		{ &VLScriptParser::parse_call,						nullptr,                                        PREC_NONE }, // SUPER,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // TRAIT,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // VAR,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // VOID,
		{ &VLScriptParser::parse_yield,                                          nullptr,                                        PREC_NONE }, // YIELD,
		// Punctuation
		{ &VLScriptParser::parse_array,                  	&VLScriptParser::parse_subscript,            	PREC_SUBSCRIPT }, // BRACKET_OPEN,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // BRACKET_CLOSE,
		{ &VLScriptParser::parse_dictionary,             	nullptr,                                        PREC_NONE }, // BRACE_OPEN,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // BRACE_CLOSE,
		{ &VLScriptParser::parse_grouping,               	&VLScriptParser::parse_call,                 	PREC_CALL }, // PARENTHESIS_OPEN,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // PARENTHESIS_CLOSE,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // COMMA,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // SEMICOLON,
		{ nullptr,                                          &VLScriptParser::parse_attribute,            	PREC_ATTRIBUTE }, // PERIOD,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // PERIOD_PERIOD,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // PERIOD_PERIOD_PERIOD,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // COLON,
		{ &VLScriptParser::parse_get_node,               	nullptr,                                        PREC_NONE }, // DOLLAR,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // FORWARD_ARROW,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // UNDERSCORE,
		// Whitespace
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // NEWLINE,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // INDENT,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // DEDENT,
		// Constants
		{ &VLScriptParser::parse_builtin_constant,		nullptr,                                        PREC_NONE }, // CONST_PI,
		{ &VLScriptParser::parse_builtin_constant,		nullptr,                                        PREC_NONE }, // CONST_TAU,
		{ &VLScriptParser::parse_builtin_constant,		nullptr,                                        PREC_NONE }, // CONST_INF,
		{ &VLScriptParser::parse_builtin_constant,		nullptr,                                        PREC_NONE }, // CONST_NAN,
		// Error message improvement
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // VCS_CONFLICT_MARKER,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // BACKTICK,
		{ nullptr,                                          &VLScriptParser::parse_invalid_token,        	PREC_CAST }, // QUESTION_MARK,
		// Special
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // ERROR,
		{ nullptr,                                          nullptr,                                        PREC_NONE }, // TK_EOF,
	};
	/* clang-format on */
	// Avoid desync.
	static_assert(sizeof(rules) / sizeof(rules[0]) == Token::TK_MAX, "Amount of parse rules don't match the amount of token types.");

	// Let's assume this is never invalid, since nothing generates a TK_MAX.
	return &rules[p_token_type];
}
