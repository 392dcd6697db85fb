#include "modules/vlscript/vlscript_parser.h"

#include "core/error/error_macros.h"

using Token = VLScriptTokenizer::Token;

static const StringName &_name_warning_ignore_start() {
	static const StringName name = StringName("@warning_ignore_start");
	return name;
}

static const StringName &_name_warning_ignore_restore() {
	static const StringName name = StringName("@warning_ignore_restore");
	return name;
}

static const StringName &_name_warning_ignore() {
	static const StringName name = StringName("@warning_ignore");
	return name;
}

static bool _is_constructor_name(const StringName &p_name) {
	static const StringName init_name = StringName("_init");
	static const StringName static_init_name = StringName("_static_init");
	return p_name == init_name || p_name == static_init_name;
}

VLScriptParser::SuiteNode *VLScriptParser::parse_suite(const String &p_context, SuiteNode *p_suite, bool p_for_lambda) {
	SuiteNode *suite = p_suite != nullptr ? p_suite : alloc_node<SuiteNode>();
	suite->parent_block = current_suite;
	suite->parent_function = current_function;
	current_suite = suite;

	if (!p_for_lambda && suite->parent_block != nullptr && suite->parent_block->is_in_loop) {
		// Do not reset to false if true is set before calling parse_suite().
		suite->is_in_loop = true;
	}

	if (!enter_nesting()) {
		current_suite = suite->parent_block;
		complete_extents(suite);
		return suite;
	}

	bool multiline = false;

	if (match(Token::NEWLINE)) {
		multiline = true;
	}

	if (multiline) {
		if (!consume(Token::INDENT, vformat(R"(Expected indented block after %s.)", p_context))) {
			current_suite = suite->parent_block;
			complete_extents(suite);
			leave_nesting();
			return suite;
		}
	}
	reset_extents(suite, current);

	int error_count = 0;

	do {
		if (is_at_end() || (!multiline && previous.type == Token::SEMICOLON && check(Token::NEWLINE))) {
			break;
		}
		Node *statement = parse_statement();
		if (statement == nullptr) {
			if (error_count++ > 100) {
				push_error("Too many statement errors.", suite);
				break;
			}
			continue;
		}
		suite->statements.push_back(statement);

		// Register locals.
		switch (statement->type) {
			case Node::VARIABLE: {
				VariableNode *variable = static_cast<VariableNode *>(statement);
				const SuiteNode::Local &local = current_suite->get_local(variable->identifier->name);
				if (local.type != SuiteNode::Local::LOCAL_UNDEFINED) {
					push_error(vformat(R"(There is already a %s named "%s" declared in this scope.)", local.get_name(), variable->identifier->name), variable->identifier);
				}
				current_suite->add_local(variable, current_function);
				break;
			}
			case Node::CONSTANT: {
				ConstantNode *constant = static_cast<ConstantNode *>(statement);
				const SuiteNode::Local &local = current_suite->get_local(constant->identifier->name);
				if (local.type != SuiteNode::Local::LOCAL_UNDEFINED) {
					String name;
					if (local.type == SuiteNode::Local::LOCAL_CONSTANT) {
						name = "constant";
					} else {
						name = "variable";
					}
					push_error(vformat(R"(There is already a %s named "%s" declared in this scope.)", name, constant->identifier->name), constant->identifier);
				}
				current_suite->add_local(constant, current_function);
				break;
			}
			default:
				break;
		}

	} while ((multiline || previous.type == Token::SEMICOLON) && !check(Token::DEDENT) && !lambda_just_ended && !is_at_end());

	complete_extents(suite);

	if (multiline) {
		if (!lambda_just_ended) {
			consume(Token::DEDENT, vformat(R"(Missing unindent at the end of %s.)", p_context));

		} else {
			match(Token::DEDENT);
		}
	} else if (previous.type == Token::SEMICOLON) {
		consume(Token::NEWLINE, vformat(R"(Expected newline after ";" at the end of %s.)", p_context));
	}

	if (p_for_lambda) {
		lambda_just_ended = true;
	}
	current_suite = suite->parent_block;
	leave_nesting();
	return suite;
}

VLScriptParser::Node *VLScriptParser::parse_statement() {
	Node *result = nullptr;
	bool unreachable = current_suite->has_return && !current_suite->has_unreachable_code;

	List<AnnotationNode *> annotations;
	if (current.type != Token::ANNOTATION) {
		while (!pending_annotations.is_empty()) {
			AnnotationNode *last_pending = pending_annotations.back()->get();
			if (!last_pending->applies_to(TARGET_STATEMENT)) {
				push_error(vformat(R"(Annotation "%s" cannot be applied to a statement.)", last_pending->name));
				clear_unused_annotations();
				break;
			}
			annotations.push_front(last_pending);
			pending_annotations.pop_back();
		}
	}

	switch (current.type) {
		case Token::PASS:
			advance();
			result = alloc_node<PassNode>();
			complete_extents(result);
			end_statement(R"("pass")");
			break;
		case Token::VAR:
			advance();
			result = parse_variable(false, false);
			break;
		case Token::CONST:
			advance();
			result = parse_constant(false);
			break;
		case Token::IF:
			advance();
			result = parse_if();
			break;
		case Token::FOR:
			advance();
			result = parse_for();
			break;
		case Token::WHILE:
			advance();
			result = parse_while();
			break;
		case Token::MATCH:
			advance();
			result = parse_match();
			break;
		case Token::BREAK:
			advance();
			result = parse_break();
			break;
		case Token::CONTINUE:
			advance();
			result = parse_continue();
			break;
		case Token::RETURN: {
			advance();
			ReturnNode *n_return = alloc_node<ReturnNode>();
			if (!is_statement_end()) {
				if (current_function && current_function->identifier && _is_constructor_name(current_function->identifier->name)) {
					push_error(R"(Constructor cannot return a value.)");
				}
				n_return->return_value = parse_expression(false);
			} else if (inside_lambda && !is_statement_end_token()) {
				// A one-line lambda inside brackets returns what follows.
				n_return->return_value = parse_expression(false);
			}
			complete_extents(n_return);
			result = n_return;

			current_suite->has_return = true;

			end_statement("return statement");
			break;
		}
		case Token::BREAKPOINT:
			advance();
			result = alloc_node<BreakpointNode>();
			complete_extents(result);
			end_statement(R"("breakpoint")");
			break;
		case Token::ASSERT:
			advance();
			result = parse_assert();
			break;
		case Token::ANNOTATION: {
			advance();
			AnnotationNode *annotation = parse_annotation(TARGET_STATEMENT | TARGET_STANDALONE);
			if (annotation != nullptr) {
				if (annotation->applies_to(TARGET_STANDALONE)) {
					if (previous.type != Token::NEWLINE) {
						push_error(R"(Expected newline after a standalone annotation.)");
					}
					if (annotation->name == _name_warning_ignore_start() || annotation->name == _name_warning_ignore_restore()) {
						// Some annotations need to be resolved and applied in the parser.
						annotation->apply(this, nullptr, nullptr);
					} else {
						push_error(R"(Unexpected standalone annotation.)");
					}
				} else {
					pending_annotations.push_back(annotation);
				}
			}
			break;
		}
		default: {
			// Expression statement.
			ExpressionNode *expression = parse_expression(true); // Allow assignment here.
			bool has_ended_lambda = false;
			if (expression == nullptr) {
				if (inside_lambda) {
					// If it's not a valid expression beginning, it might be the continuation of the outer expression where this lambda is.
					lambda_just_ended = true;
					has_ended_lambda = true;
				} else {
					advance();
					push_error(vformat(R"(Expected statement, found "%s" instead.)", previous.get_name()));
				}
			} else {
				end_statement("expression");
			}
			lambda_just_ended = lambda_just_ended || has_ended_lambda;
			result = expression;

			if (expression != nullptr) {
				switch (expression->type) {
					case Node::ASSIGNMENT:
					case Node::AWAIT:
					case Node::CALL:
						// Fine.
						break;
					case Node::LAMBDA:
						// Standalone lambdas can't be used, so make this an error.
						push_error("Standalone lambdas cannot be accessed. Consider assigning it to a variable.", expression);
						break;
					case Node::LITERAL:
						// Allow strings as multiline comments.
						if (static_cast<LiteralNode *>(expression)->value.get_type() != Variant::STRING) {
							push_warning(expression, VLScriptWarning::STANDALONE_EXPRESSION);
						}
						break;
					case Node::PRELOAD:
						push_warning(expression, VLScriptWarning::RETURN_VALUE_DISCARDED, "preload");
						break;
					case Node::TERNARY_OP:
						push_warning(expression, VLScriptWarning::STANDALONE_TERNARY);
						break;
					default:
						push_warning(expression, VLScriptWarning::STANDALONE_EXPRESSION);
				}
			}
			break;
		}
	}

	if (result != nullptr && !annotations.is_empty()) {
		for (AnnotationNode *&annotation : annotations) {
			result->annotations.push_back(annotation);
		}
	}

	if (result != nullptr) {
		// Documentation comment of a local constant or variable.
		int doc_line = doc_line_above(result, result->start_line);
		MemberDocData doc_data;
		bool has_doc = false;
		if (has_comment(result->start_line, true)) {
			doc_data = parse_doc_comment(result->start_line, true);
			has_doc = true;
		} else if (current_function != nullptr && doc_line >= current_function->first_local_doc_line && has_comment(doc_line, true) && tokenizer->get_comments()[doc_line].own_line) {
			doc_data = parse_doc_comment(doc_line);
			has_doc = true;
		}
		if (has_doc) {
			if (result->type == Node::CONSTANT) {
				static_cast<ConstantNode *>(result)->doc_data = doc_data;
			} else if (result->type == Node::VARIABLE) {
				static_cast<VariableNode *>(result)->doc_data = doc_data;
			}
		}
		if (current_function != nullptr) {
			current_function->first_local_doc_line = result->end_line + 1;
		}
	}

	if (unreachable && result != nullptr) {
		current_suite->has_unreachable_code = true;
		if (current_function) {
			push_warning(result, VLScriptWarning::UNREACHABLE_CODE, current_function->identifier ? current_function->identifier->name : StringName("<anonymous lambda>"));
		}
	}

	if (panic_mode) {
		synchronize();
	}

	return result;
}

VLScriptParser::AssertNode *VLScriptParser::parse_assert() {
	// TODO: Add assert message.
	AssertNode *assert = alloc_node<AssertNode>();

	push_multiline(true);
	consume(Token::PARENTHESIS_OPEN, R"(Expected "(" after "assert".)");

	assert->condition = parse_expression(false);
	if (assert->condition == nullptr) {
		push_error("Expected expression to assert.");
		pop_multiline();
		complete_extents(assert);
		return nullptr;
	}

	if (match(Token::COMMA) && !check(Token::PARENTHESIS_CLOSE)) {
		assert->message = parse_expression(false);
		if (assert->message == nullptr) {
			push_error(R"(Expected error message for assert after ",".)");
			pop_multiline();
			complete_extents(assert);
			return nullptr;
		}
		match(Token::COMMA);
	}

	pop_multiline();
	consume(Token::PARENTHESIS_CLOSE, R"*(Expected ")" after assert expression.)*");

	complete_extents(assert);
	end_statement(R"("assert")");

	return assert;
}

VLScriptParser::BreakNode *VLScriptParser::parse_break() {
	if (!break_allowed) {
		push_error(R"(Cannot use "break" outside of a loop.)");
	}
	BreakNode *break_node = alloc_node<BreakNode>();
	complete_extents(break_node);
	end_statement(R"("break")");
	return break_node;
}

VLScriptParser::ContinueNode *VLScriptParser::parse_continue() {
	if (!continue_allowed) {
		push_error(R"(Cannot use "continue" outside of a loop.)");
	}
	current_suite->has_continue = true;
	ContinueNode *cont = alloc_node<ContinueNode>();
	complete_extents(cont);
	end_statement(R"("continue")");
	return cont;
}

VLScriptParser::ForNode *VLScriptParser::parse_for() {
	ForNode *n_for = alloc_node<ForNode>();

	if (consume(Token::IDENTIFIER, R"(Expected loop variable name after "for".)")) {
		n_for->variable = parse_identifier();
	}

	if (match(Token::COLON)) {
		n_for->type_specifier = parse_type();
		if (n_for->type_specifier == nullptr) {
			push_error(R"(Expected type specifier after ":".)");
		}
	}

	if (n_for->type_specifier == nullptr) {
		consume(Token::IN, R"(Expected "in" or ":" after "for" variable name.)");
	} else {
		consume(Token::IN, R"(Expected "in" after "for" variable type specifier.)");
	}

	n_for->list = parse_expression(false);

	if (!n_for->list) {
		push_error(R"(Expected iterable after "in".)");
	}

	consume(Token::COLON, R"(Expected ":" after "for" condition.)");

	// Save break/continue state.
	bool could_break = break_allowed;
	bool could_continue = continue_allowed;

	// Allow break/continue.
	break_allowed = true;
	continue_allowed = true;

	SuiteNode *suite = alloc_node<SuiteNode>();
	if (n_for->variable) {
		const SuiteNode::Local &local = current_suite->get_local(n_for->variable->name);
		if (local.type != SuiteNode::Local::LOCAL_UNDEFINED) {
			push_error(vformat(R"(There is already a %s named "%s" declared in this scope.)", local.get_name(), n_for->variable->name), n_for->variable);
		}
		suite->add_local(SuiteNode::Local(n_for->variable, current_function));
	}
	suite->is_in_loop = true;
	n_for->loop = parse_suite(R"("for" block)", suite);
	complete_extents(n_for);

	// Reset break/continue state.
	break_allowed = could_break;
	continue_allowed = could_continue;

	return n_for;
}

VLScriptParser::IfNode *VLScriptParser::parse_if(const String &p_token) {
	IfNode *n_if = alloc_node<IfNode>();

	n_if->condition = parse_expression(false);
	if (n_if->condition == nullptr) {
		push_error(vformat(R"(Expected conditional expression after "%s".)", p_token));
	}

	consume(Token::COLON, vformat(R"(Expected ":" after "%s" condition.)", p_token));

	n_if->true_block = parse_suite(vformat(R"("%s" block)", p_token));
	n_if->true_block->parent_if = n_if;

	if (n_if->true_block->has_continue) {
		current_suite->has_continue = true;
	}

	if (match(Token::ELIF)) {
		SuiteNode *else_block = alloc_node<SuiteNode>();
		else_block->parent_function = current_function;
		else_block->parent_block = current_suite;

		SuiteNode *previous_suite = current_suite;
		current_suite = else_block;

		// An elif chain nests one level per branch.
		if (enter_nesting()) {
			IfNode *elif = parse_if("elif");
			leave_nesting();
			else_block->statements.push_back(elif);
		}
		complete_extents(else_block);
		n_if->false_block = else_block;

		current_suite = previous_suite;
	} else if (match(Token::ELSE)) {
		consume(Token::COLON, R"(Expected ":" after "else".)");
		n_if->false_block = parse_suite(R"("else" block)");
	}
	complete_extents(n_if);

	if (n_if->false_block != nullptr && n_if->false_block->has_return && n_if->true_block->has_return) {
		current_suite->has_return = true;
	}
	if (n_if->false_block != nullptr && n_if->false_block->has_continue) {
		current_suite->has_continue = true;
	}

	return n_if;
}

VLScriptParser::MatchNode *VLScriptParser::parse_match() {
	MatchNode *match_node = alloc_node<MatchNode>();

	match_node->test = parse_expression(false);
	if (match_node->test == nullptr) {
		push_error(R"(Expected expression to test after "match".)");
	}

	consume(Token::COLON, R"(Expected ":" after "match" expression.)");
	consume(Token::NEWLINE, R"(Expected a newline after "match" statement.)");

	if (!consume(Token::INDENT, R"(Expected an indented block after "match" statement.)")) {
		complete_extents(match_node);
		return match_node;
	}

	bool all_have_return = true;
	bool have_wildcard = false;

	List<AnnotationNode *> match_branch_annotation_stack;

	while (!check(Token::DEDENT) && !is_at_end()) {
		if (match(Token::PASS)) {
			consume(Token::NEWLINE, R"(Expected newline after "pass".)");
			continue;
		}

		if (match(Token::ANNOTATION)) {
			AnnotationNode *annotation = parse_annotation(TARGET_STATEMENT);
			if (annotation == nullptr) {
				continue;
			}
			if (annotation->name != _name_warning_ignore()) {
				push_error(vformat(R"(Annotation "%s" is not allowed in this level.)", annotation->name), annotation);
				continue;
			}
			match_branch_annotation_stack.push_back(annotation);
			continue;
		}

		MatchBranchNode *branch = parse_match_branch();
		if (branch == nullptr) {
			advance();
			continue;
		}

		for (AnnotationNode *annotation : match_branch_annotation_stack) {
			branch->annotations.push_back(annotation);
		}
		match_branch_annotation_stack.clear();

		if (have_wildcard && !branch->patterns.is_empty()) {
			push_warning(branch->patterns[0], VLScriptWarning::UNREACHABLE_PATTERN);
		}

		have_wildcard = have_wildcard || branch->has_wildcard;
		all_have_return = all_have_return && branch->block->has_return;
		match_node->branches.push_back(branch);
	}
	complete_extents(match_node);

	consume(Token::DEDENT, R"(Expected an indented block after "match" statement.)");

	if (all_have_return && have_wildcard) {
		current_suite->has_return = true;
	}

	for (const AnnotationNode *annotation : match_branch_annotation_stack) {
		push_error(vformat(R"(Annotation "%s" does not precede a valid target, so it will have no effect.)", annotation->name), annotation);
	}
	match_branch_annotation_stack.clear();

	return match_node;
}

VLScriptParser::MatchBranchNode *VLScriptParser::parse_match_branch() {
	MatchBranchNode *branch = alloc_node<MatchBranchNode>();
	reset_extents(branch, current);

	bool has_bind = false;

	do {
		PatternNode *pattern = parse_match_pattern();
		if (pattern == nullptr) {
			continue;
		}
		if (pattern->binds.size() > 0) {
			has_bind = true;
		}
		if (branch->patterns.size() > 0 && has_bind) {
			push_error(R"(Cannot use a variable bind with multiple patterns.)");
		}
		if (pattern->pattern_type == PatternNode::PATTERN_REST) {
			push_error(R"(Rest pattern can only be used inside array and dictionary patterns.)");
		} else if (pattern->pattern_type == PatternNode::PATTERN_BIND || pattern->pattern_type == PatternNode::PATTERN_WILDCARD) {
			branch->has_wildcard = true;
		}
		branch->patterns.push_back(pattern);
	} while (match(Token::COMMA));

	if (branch->patterns.is_empty()) {
		push_error(R"(No pattern found for "match" branch.)");
	}

	bool has_guard = false;
	if (match(Token::WHEN)) {
		// Pattern guard.
		// Create block for guard because it also needs to access the bound variables from patterns, and we don't want to add them to the outer scope.
		branch->guard_body = alloc_node<SuiteNode>();
		if (branch->patterns.size() > 0) {
			for (const KeyValue<StringName, IdentifierNode *> &E : branch->patterns[0]->binds) {
				SuiteNode::Local local(E.value, current_function);
				local.type = SuiteNode::Local::LOCAL_PATTERN_BIND;
				branch->guard_body->add_local(local);
			}
		}

		SuiteNode *parent_block = current_suite;
		branch->guard_body->parent_block = parent_block;
		current_suite = branch->guard_body;

		ExpressionNode *guard = parse_expression(false);
		if (guard == nullptr) {
			push_error(R"(Expected expression for pattern guard after "when".)");
		} else {
			branch->guard_body->statements.append(guard);
		}
		current_suite = parent_block;
		complete_extents(branch->guard_body);

		has_guard = true;
		branch->has_wildcard = false; // If it has a guard, the wildcard might still not match.
	}

	if (!consume(Token::COLON, vformat(R"(Expected ":"%s after "match" %s.)", has_guard ? "" : R"( or "when")", has_guard ? "pattern guard" : "patterns"))) {
		branch->block = alloc_recovery_suite();
		complete_extents(branch);
		// Consume the whole line and treat the next one as new match branch.
		while (current.type != Token::NEWLINE && !is_at_end()) {
			advance();
		}
		if (!is_at_end()) {
			advance();
		}
		return branch;
	}

	SuiteNode *suite = alloc_node<SuiteNode>();
	if (branch->patterns.size() > 0) {
		for (const KeyValue<StringName, IdentifierNode *> &E : branch->patterns[0]->binds) {
			SuiteNode::Local local(E.value, current_function);
			local.type = SuiteNode::Local::LOCAL_PATTERN_BIND;
			suite->add_local(local);
		}
	}

	branch->block = parse_suite("match pattern block", suite);
	complete_extents(branch);

	return branch;
}

VLScriptParser::PatternNode *VLScriptParser::parse_match_pattern(PatternNode *p_root_pattern) {
	PatternNode *pattern = alloc_node<PatternNode>();
	reset_extents(pattern, current);
	if (!enter_nesting()) {
		complete_extents(pattern);
		return nullptr;
	}

	PatternNode *root_pattern = p_root_pattern == nullptr ? pattern : p_root_pattern;

	switch (current.type) {
		case Token::VAR: {
			// Bind.
			advance();
			if (!consume(Token::IDENTIFIER, R"(Expected bind name after "var".)")) {
				complete_extents(pattern);
				leave_nesting();
				return nullptr;
			}
			pattern->pattern_type = PatternNode::PATTERN_BIND;
			pattern->bind = parse_identifier();

			if (p_root_pattern != nullptr) {
				if (p_root_pattern->has_bind(pattern->bind->name)) {
					push_error(vformat(R"(Bind variable name "%s" was already used in this pattern.)", pattern->bind->name));
					complete_extents(pattern);
					leave_nesting();
					return nullptr;
				}
			}

			if (current_suite->has_local(pattern->bind->name)) {
				push_error(vformat(R"(There's already a %s named "%s" in this scope.)", current_suite->get_local(pattern->bind->name).get_name(), pattern->bind->name));
				complete_extents(pattern);
				leave_nesting();
				return nullptr;
			}

			root_pattern->binds[pattern->bind->name] = pattern->bind;

		} break;
		case Token::UNDERSCORE:
			// Wildcard.
			advance();
			pattern->pattern_type = PatternNode::PATTERN_WILDCARD;
			break;
		case Token::PERIOD_PERIOD:
			// Rest.
			advance();
			pattern->pattern_type = PatternNode::PATTERN_REST;
			break;
		case Token::BRACKET_OPEN: {
			// Array.
			push_multiline(true);
			advance();
			pattern->pattern_type = PatternNode::PATTERN_ARRAY;
			do {
				if (is_at_end() || check(Token::BRACKET_CLOSE)) {
					break;
				}
				PatternNode *sub_pattern = parse_match_pattern(root_pattern);
				if (sub_pattern == nullptr) {
					continue;
				}
				if (pattern->rest_used) {
					push_error(R"(The ".." pattern must be the last element in the pattern array.)");
				} else if (sub_pattern->pattern_type == PatternNode::PATTERN_REST) {
					pattern->rest_used = true;
				}
				pattern->array.push_back(sub_pattern);
			} while (match(Token::COMMA));
			consume(Token::BRACKET_CLOSE, R"(Expected "]" to close the array pattern.)");
			pop_multiline();
			break;
		}
		case Token::BRACE_OPEN: {
			// Dictionary.
			push_multiline(true);
			advance();
			pattern->pattern_type = PatternNode::PATTERN_DICTIONARY;
			do {
				if (check(Token::BRACE_CLOSE) || is_at_end()) {
					break;
				}
				if (match(Token::PERIOD_PERIOD)) {
					// Rest.
					if (pattern->rest_used) {
						push_error(R"(The ".." pattern must be the last element in the pattern dictionary.)");
					} else {
						PatternNode *sub_pattern = alloc_node<PatternNode>();
						complete_extents(sub_pattern);
						sub_pattern->pattern_type = PatternNode::PATTERN_REST;
						pattern->dictionary.push_back({ nullptr, sub_pattern });
						pattern->rest_used = true;
					}
				} else {
					ExpressionNode *key = parse_expression(false);
					if (key == nullptr) {
						push_error(R"(Expected expression as key for dictionary pattern.)");
					}
					if (match(Token::COLON)) {
						// Value pattern.
						PatternNode *sub_pattern = parse_match_pattern(root_pattern);
						if (sub_pattern == nullptr) {
							continue;
						}
						if (pattern->rest_used) {
							push_error(R"(The ".." pattern must be the last element in the pattern dictionary.)");
						} else if (sub_pattern->pattern_type == PatternNode::PATTERN_REST) {
							push_error(R"(The ".." pattern cannot be used as a value.)");
						} else {
							pattern->dictionary.push_back({ key, sub_pattern });
						}
					} else {
						// Key match only.
						pattern->dictionary.push_back({ key, nullptr });
					}
				}
			} while (match(Token::COMMA));
			consume(Token::BRACE_CLOSE, R"(Expected "}" to close the dictionary pattern.)");
			pop_multiline();
			break;
		}
		default: {
			// Expression.
			ExpressionNode *expression = parse_expression(false);
			if (expression == nullptr) {
				push_error(R"(Expected expression for match pattern.)");
				complete_extents(pattern);
				leave_nesting();
				return nullptr;
			} else {
				if (expression->type == Node::LITERAL) {
					pattern->pattern_type = PatternNode::PATTERN_LITERAL;
					pattern->literal = static_cast<LiteralNode *>(expression);
				} else {
					pattern->pattern_type = PatternNode::PATTERN_EXPRESSION;
					pattern->expression = expression;
				}
			}
			break;
		}
	}
	complete_extents(pattern);
	leave_nesting();

	return pattern;
}

VLScriptParser::WhileNode *VLScriptParser::parse_while() {
	WhileNode *n_while = alloc_node<WhileNode>();

	n_while->condition = parse_expression(false);
	if (n_while->condition == nullptr) {
		push_error(R"(Expected conditional expression after "while".)");
	}

	consume(Token::COLON, R"(Expected ":" after "while" condition.)");

	// Save break/continue state.
	bool could_break = break_allowed;
	bool could_continue = continue_allowed;

	// Allow break/continue.
	break_allowed = true;
	continue_allowed = true;

	SuiteNode *suite = alloc_node<SuiteNode>();
	suite->is_in_loop = true;
	n_while->loop = parse_suite(R"("while" block)", suite);

	complete_extents(n_while);

	// Reset break/continue state.
	break_allowed = could_break;
	continue_allowed = could_continue;

	return n_while;
}
