#include "modules/vlscript/vlscript_parser.h"

#include "modules/vlscript/vlscript_parser_seams.h"

#include "core/error/error_macros.h"

#include <type_traits>

using Token = VLScriptTokenizer::Token;

namespace {

const StringName &name_tool() {
	static const StringName name = StringName("@tool");
	return name;
}
const StringName &name_icon() {
	static const StringName name = StringName("@icon");
	return name;
}
const StringName &name_static_unload() {
	static const StringName name = StringName("@static_unload");
	return name;
}
const StringName &name_abstract() {
	static const StringName name = StringName("@abstract");
	return name;
}
const StringName &name_export_category() {
	static const StringName name = StringName("@export_category");
	return name;
}
const StringName &name_export_group() {
	static const StringName name = StringName("@export_group");
	return name;
}
const StringName &name_export_subgroup() {
	static const StringName name = StringName("@export_subgroup");
	return name;
}
const StringName &name_warning_ignore_start() {
	static const StringName name = StringName("@warning_ignore_start");
	return name;
}
const StringName &name_warning_ignore_restore() {
	static const StringName name = StringName("@warning_ignore_restore");
	return name;
}
const StringName &name_get() {
	static const StringName name = StringName("get");
	return name;
}
const StringName &name_set() {
	static const StringName name = StringName("set");
	return name;
}
const StringName &name_static_init() {
	static const StringName name = StringName("_static_init");
	return name;
}

bool is_group_annotation(const StringName &p_name) {
	return p_name == name_export_category() || p_name == name_export_group() || p_name == name_export_subgroup();
}

bool is_region_annotation(const StringName &p_name) {
	return p_name == name_warning_ignore_start() || p_name == name_warning_ignore_restore();
}

} // namespace

void VLScriptParser::parse_program() {
	root_class = alloc_node<ClassNode>();
	root_class->start_line = 1;
	root_class->end_line = 1;
	root_class->qualified_name = vlscript_canonicalize_path(script_path);
	current_class = root_class;
	bool can_have_class_or_extends = true;

	auto move_pending_to_root = [this]() {
		while (!pending_annotations.is_empty()) {
			root_class->annotations.push_back(pending_annotations.front()->get());
			pending_annotations.pop_front();
		}
	};

	while (!check(Token::TK_EOF)) {
		if (match(Token::ANNOTATION)) {
			AnnotationNode *annotation = parse_annotation(TARGET_SCRIPT | TARGET_CLASS_LEVEL | TARGET_STANDALONE);
			if (annotation != nullptr) {
				if (annotation->applies_to(TARGET_CLASS)) {
					// We do not know in advance what the annotation will be applied to: the root class or the first member.
					pending_annotations.push_back(annotation);
				} else if (annotation->applies_to(TARGET_SCRIPT)) {
					move_pending_to_root();
					if (annotation->name == name_tool() || annotation->name == name_icon() || annotation->name == name_static_unload()) {
						// Some annotations need to be resolved and applied in the parser.
						annotation->apply(this, root_class, nullptr);
					} else {
						root_class->annotations.push_back(annotation);
					}
				} else if (annotation->applies_to(TARGET_STANDALONE)) {
					if (previous.type != Token::NEWLINE) {
						push_error(R"(Expected newline after a standalone annotation.)");
					}
					if (is_group_annotation(annotation->name)) {
						current_class->add_member_group(annotation);
						// This annotation must appear after script-level annotations and class_name/extends.
						can_have_class_or_extends = false;
						break;
					} else if (is_region_annotation(annotation->name)) {
						annotation->apply(this, nullptr, nullptr);
					} else {
						push_error(R"(Unexpected standalone annotation.)");
					}
				} else {
					pending_annotations.push_back(annotation);
					// This annotation must appear after script-level annotations and class_name/extends.
					can_have_class_or_extends = false;
					break;
				}
			}
		} else if (check(Token::LITERAL) && current.literal.get_type() == Variant::STRING) {
			// Allow strings in class body as multiline comments.
			advance();
			if (!match(Token::NEWLINE)) {
				push_error("Expected newline after comment string.");
			}
		} else {
			break;
		}
	}

	if (current.type == Token::CLASS_NAME || current.type == Token::EXTENDS) {
		// Set range of the class to only start at extends or class_name if present.
		reset_extents(root_class, current);
	}

	while (can_have_class_or_extends) {
		// Order here doesn't matter, but there should be only one of each at most.
		switch (current.type) {
			case Token::CLASS_NAME:
				move_pending_to_root();
				advance();
				if (root_class->identifier != nullptr) {
					push_error(R"("class_name" can only be used once.)");
				} else {
					parse_class_name();
				}
				break;
			case Token::EXTENDS:
				move_pending_to_root();
				advance();
				if (root_class->has_extends) {
					push_error(R"("extends" can only be used once.)");
				} else {
					parse_extends();
					end_statement("superclass");
				}
				break;
			case Token::TK_EOF:
				move_pending_to_root();
				can_have_class_or_extends = false;
				break;
			case Token::LITERAL:
				if (current.literal.get_type() == Variant::STRING) {
					// Allow strings in class body as multiline comments.
					advance();
					if (!match(Token::NEWLINE)) {
						push_error("Expected newline after comment string.");
					}
					break;
				}
				[[fallthrough]];
			default:
				// No tokens are allowed between script annotations and class/extends.
				can_have_class_or_extends = false;
				break;
		}

		if (panic_mode) {
			synchronize();
		}
	}

	// Apply "@abstract" now that the header is complete.
	for (AnnotationNode *annotation : root_class->annotations) {
		if (annotation->name == name_abstract()) {
			annotation->apply(this, root_class, nullptr);
		}
	}

	if (!parse_full_body) {
		// Only the header is needed: the global class name and the base.
		return;
	}

	parse_class_body(true);

	root_class->end_line = current.end_line;
	root_class->end_column = current.end_column;
	complete_extents(root_class);

	// The script class's documentation comment.
	int max_line = root_class->end_line;
	if (!root_class->members.is_empty()) {
		max_line = MIN(last_script_doc_line, root_class->members[0].get_line() - 1);
	}
	// The first own-line "##" comment at or before the bound starts the block. The comment map is
	// searched rather than every line, since lines from binary tokens can be arbitrarily large.
	const HashMap<int, VLScriptTokenizer::CommentData> &comments = tokenizer->get_comments();
	int first_line = -1;
	for (const KeyValue<int, VLScriptTokenizer::CommentData> &E : comments) {
		if (E.key >= 0 && E.key <= max_line && E.value.own_line && E.value.text.begins_with("##") && (first_line < 0 || E.key < first_line)) {
			first_line = E.key;
		}
	}
	if (first_line >= 0) {
		int end_line = first_line;
		while (end_line + 1 <= max_line) {
			const VLScriptTokenizer::CommentData *next = comments.getptr(end_line + 1);
			if (next == nullptr || !next->own_line || !next->text.begins_with("##")) {
				break;
			}
			end_line++;
		}
		root_class->doc_data = parse_class_doc_comment(end_line);
	}

	if (!check(Token::TK_EOF)) {
		push_error("Expected end of file.");
	}

	clear_unused_annotations();
}

VLScriptParser::ClassNode *VLScriptParser::parse_class(bool p_is_static) {
	ClassNode *n_class = alloc_node<ClassNode>();

	ClassNode *previous_class = current_class;
	current_class = n_class;
	n_class->outer_class = previous_class;

	if (consume(Token::IDENTIFIER, R"(Expected identifier for the class name after "class".)")) {
		n_class->identifier = parse_identifier();
		if (n_class->outer_class) {
			String fqcn = n_class->outer_class->qualified_name;
			if (fqcn.is_empty()) {
				fqcn = vlscript_canonicalize_path(script_path);
			}
			n_class->qualified_name = fqcn + "::" + n_class->identifier->name;
		} else {
			n_class->qualified_name = n_class->identifier->name;
		}
	}

	if (match(Token::EXTENDS)) {
		parse_extends();
	}

	consume(Token::COLON, R"(Expected ":" after class declaration.)");

	bool multiline = match(Token::NEWLINE);

	if (multiline && !consume(Token::INDENT, R"(Expected indented block after class declaration.)")) {
		current_class = previous_class;
		complete_extents(n_class);
		return n_class;
	}

	if (match(Token::EXTENDS)) {
		if (n_class->has_extends) {
			push_error(R"(Cannot use "extends" more than once in the same class.)");
		}
		parse_extends();
		end_statement("superclass");
	}

	// Inner classes nest one level each.
	if (enter_nesting()) {
		parse_class_body(multiline);
		leave_nesting();
	}
	complete_extents(n_class);

	if (multiline) {
		consume(Token::DEDENT, R"(Missing unindent at the end of the class body.)");
	}

	current_class = previous_class;
	return n_class;
}

void VLScriptParser::parse_class_name() {
	if (consume(Token::IDENTIFIER, R"(Expected identifier for the global class name after "class_name".)")) {
		current_class->identifier = parse_identifier();
		current_class->qualified_name = String(current_class->identifier->name);
	}

	if (match(Token::EXTENDS)) {
		// Allow extends on the same line.
		parse_extends();
		end_statement("superclass");
	} else {
		end_statement("class_name statement");
	}
}

void VLScriptParser::parse_extends() {
	current_class->has_extends = true;

	int chain_index = 0;

	if (match(Token::LITERAL)) {
		if (previous.literal.get_type() != Variant::STRING) {
			push_error(vformat(R"(Only strings or identifiers can be used after "extends", found "%s" instead.)", Variant::get_type_name(previous.literal.get_type())));
		}
		current_class->extends_path = previous.literal;

		if (!match(Token::PERIOD)) {
			return;
		}
	}

	make_completion_context(COMPLETION_INHERITED_TYPE, current_class, chain_index++, true);

	if (!consume(Token::IDENTIFIER, R"(Expected superclass name after "extends".)")) {
		return;
	}
	current_class->extends_chain.push_back(parse_identifier());

	while (match(Token::PERIOD)) {
		make_completion_context(COMPLETION_INHERITED_TYPE, current_class, chain_index++, true);
		if (!consume(Token::IDENTIFIER, R"(Expected superclass name after ".".)")) {
			return;
		}
		current_class->extends_chain.push_back(parse_identifier());
	}
}

template <typename T>
void VLScriptParser::parse_class_member(T *(VLScriptParser::*p_parse_function)(bool), uint32_t p_target, const String &p_member_kind, bool p_is_static) {
	advance();

	// Consume annotations.
	List<AnnotationNode *> annotations;
	while (!pending_annotations.is_empty()) {
		AnnotationNode *last_pending = pending_annotations.back()->get();
		if (last_pending->applies_to(p_target)) {
			annotations.push_front(last_pending);
			pending_annotations.pop_back();
		} else {
			push_error(vformat(R"(Annotation "%s" cannot be applied to a %s.)", last_pending->name, p_member_kind));
			clear_unused_annotations();
			break;
		}
	}

	T *member = (this->*p_parse_function)(p_is_static);
	if (member == nullptr) {
		return;
	}

	for (AnnotationNode *annotation : annotations) {
		member->annotations.push_back(annotation);
	}
	int doc_comment_line = doc_line_above(member, member->start_line);

	if constexpr (std::is_same_v<T, ClassNode>) {
		if (has_comment(member->start_line, true)) {
			// Inline doc comment.
			member->doc_data = parse_class_doc_comment(member->start_line, true);
		} else if (has_comment(doc_comment_line, true) && tokenizer->get_comments()[doc_comment_line].own_line) {
			// Normal doc comment. Don't check `min_member_doc_line` because a class ends parsing after its members.
			member->doc_data = parse_class_doc_comment(doc_comment_line);
		}
	} else {
		if (has_comment(member->start_line, true)) {
			// Inline doc comment.
			member->doc_data = parse_doc_comment(member->start_line, true);
		} else if (doc_comment_line >= first_member_doc_line && has_comment(doc_comment_line, true) && tokenizer->get_comments()[doc_comment_line].own_line) {
			// Normal doc comment.
			member->doc_data = parse_doc_comment(doc_comment_line);
		}
	}

	first_member_doc_line = member->end_line + 1;

	if (member->identifier != nullptr) {
		if (!((String)member->identifier->name).is_empty()) { // Enums may be unnamed.
			if (current_class->members_indices.has(member->identifier->name)) {
				push_error(vformat(R"(%s "%s" has the same name as a previously declared %s.)", p_member_kind.capitalize(), member->identifier->name, current_class->get_member(member->identifier->name).get_type_name()), member->identifier);
			} else {
				current_class->add_member(member);
			}
		} else {
			current_class->add_member(member);
		}
	}
}

void VLScriptParser::parse_class_body(bool p_is_multiline) {
	bool class_end = false;
	bool next_is_static = false;
	while (!class_end && !is_at_end()) {
		VLScriptTokenizer::Token token = current;
		switch (token.type) {
			case Token::VAR:
				parse_class_member(static_cast<VariableNode *(VLScriptParser::*)(bool)>(&VLScriptParser::parse_variable), AnnotationInfo::TARGET_VARIABLE, "variable", next_is_static);
				if (next_is_static) {
					current_class->has_static_data = true;
				}
				break;
			case Token::CONST:
				parse_class_member(&VLScriptParser::parse_constant, AnnotationInfo::TARGET_CONSTANT, "constant");
				break;
			case Token::SIGNAL:
				parse_class_member(&VLScriptParser::parse_signal, AnnotationInfo::TARGET_SIGNAL, "signal");
				break;
			case Token::FUNC:
				parse_class_member(&VLScriptParser::parse_function, AnnotationInfo::TARGET_FUNCTION, "function", next_is_static);
				break;
			case Token::CLASS:
				parse_class_member(&VLScriptParser::parse_class, AnnotationInfo::TARGET_CLASS, "class");
				break;
			case Token::ENUM:
				parse_class_member(&VLScriptParser::parse_enum, AnnotationInfo::TARGET_NONE, "enum");
				break;
			case Token::STATIC: {
				advance();
				next_is_static = true;
				if (!check(Token::FUNC) && !check(Token::VAR)) {
					push_error(R"(Expected "func" or "var" after "static".)");
				}
			} break;
			case Token::ANNOTATION: {
				advance();

				// Check for class-level and standalone annotations.
				AnnotationNode *annotation = parse_annotation(TARGET_CLASS_LEVEL | TARGET_STANDALONE);
				if (annotation != nullptr) {
					if (annotation->applies_to(TARGET_STANDALONE)) {
						if (previous.type != Token::NEWLINE) {
							push_error(R"(Expected newline after a standalone annotation.)");
						}
						if (is_group_annotation(annotation->name)) {
							current_class->add_member_group(annotation);
						} else if (is_region_annotation(annotation->name)) {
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
			case Token::PASS:
				advance();
				end_statement(R"("pass")");
				break;
			case Token::DEDENT:
				class_end = true;
				break;
			case Token::LITERAL:
				if (current.literal.get_type() == Variant::STRING) {
					// Allow strings in class body as multiline comments.
					advance();
					if (!match(Token::NEWLINE)) {
						push_error("Expected newline after comment string.");
					}
					break;
				}
				[[fallthrough]];
			default:
				// Display a completion with identifiers.
				make_completion_context(COMPLETION_IDENTIFIER, nullptr, -1, true);
				advance();
				if (previous.get_identifier() == StringName("export")) {
					push_error(R"(The "export" keyword was removed in Vorel 4. Use an export annotation ("@export", "@export_range", etc.) instead.)");
				} else if (previous.get_identifier() == StringName("tool")) {
					push_error(R"(The "tool" keyword was removed in Vorel 4. Use the "@tool" annotation instead.)");
				} else if (previous.get_identifier() == StringName("onready")) {
					push_error(R"(The "onready" keyword was removed in Vorel 4. Use the "@onready" annotation instead.)");
				} else if (previous.get_identifier() == StringName("remote")) {
					push_error(R"(The "remote" keyword was removed in Vorel 4. Use the "@rpc" annotation with "any_peer" instead.)");
				} else if (previous.get_identifier() == StringName("remotesync")) {
					push_error(R"(The "remotesync" keyword was removed in Vorel 4. Use the "@rpc" annotation with "any_peer" and "call_local" instead.)");
				} else if (previous.get_identifier() == StringName("puppet")) {
					push_error(R"(The "puppet" keyword was removed in Vorel 4. Use the "@rpc" annotation with "authority" instead.)");
				} else if (previous.get_identifier() == StringName("puppetsync")) {
					push_error(R"(The "puppetsync" keyword was removed in Vorel 4. Use the "@rpc" annotation with "authority" and "call_local" instead.)");
				} else if (previous.get_identifier() == StringName("master")) {
					push_error(R"(The "master" keyword was removed in Vorel 4. Use the "@rpc" annotation with "any_peer" and perform a check inside the function instead.)");
				} else if (previous.get_identifier() == StringName("mastersync")) {
					push_error(R"(The "mastersync" keyword was removed in Vorel 4. Use the "@rpc" annotation with "any_peer" and "call_local", and perform a check inside the function instead.)");
				} else {
					push_error(vformat(R"(Unexpected %s in class body.)", previous.get_debug_name()));
				}
				break;
		}
		if (token.type != Token::STATIC) {
			next_is_static = false;
		}
		if (panic_mode) {
			synchronize();
		}
		if (!p_is_multiline) {
			class_end = true;
		}
	}
}

VLScriptParser::SignalNode *VLScriptParser::parse_signal(bool p_is_static) {
	SignalNode *signal = alloc_node<SignalNode>();

	if (!consume(Token::IDENTIFIER, R"(Expected signal name after "signal".)")) {
		complete_extents(signal);
		return nullptr;
	}

	signal->identifier = parse_identifier();

	if (check(Token::PARENTHESIS_OPEN)) {
		push_multiline(true);
		advance();
		do {
			if (check(Token::PARENTHESIS_CLOSE)) {
				// Allow for trailing comma.
				break;
			}

			ParameterNode *parameter = parse_parameter();
			if (parameter == nullptr) {
				push_error("Expected signal parameter name.");
				break;
			}
			if (parameter->initializer != nullptr) {
				push_error(R"(Signal parameters cannot have a default value.)");
			}
			if (signal->parameter_indices.has(parameter->identifier->name)) {
				push_error(vformat(R"(Parameter with name "%s" was already declared for this signal.)", parameter->identifier->name));
			} else {
				signal->parameter_indices[parameter->identifier->name] = signal->parameters.size();
				signal->parameters.push_back(parameter);
			}
		} while (match(Token::COMMA) && !is_at_end());

		pop_multiline();
		consume(Token::PARENTHESIS_CLOSE, R"*(Expected closing ")" after signal parameters.)*");
	}

	complete_extents(signal);
	end_statement("signal declaration");

	return signal;
}

VLScriptParser::EnumNode *VLScriptParser::parse_enum(bool p_is_static) {
	EnumNode *enum_node = alloc_node<EnumNode>();
	bool named = false;

	if (match(Token::IDENTIFIER)) {
		enum_node->identifier = parse_identifier();
		named = true;
	}

	push_multiline(true);
	consume(Token::BRACE_OPEN, vformat(R"(Expected "{" after %s.)", named ? "enum name" : R"("enum")"));
	int enum_value_doc_line = previous.end_line + 1;

	HashMap<StringName, int> elements;

	do {
		if (check(Token::BRACE_CLOSE)) {
			break; // Allow trailing comma.
		}
		if (consume(Token::IDENTIFIER, R"(Expected identifier for enum key.)")) {
			EnumNode::Value item;
			IdentifierNode *identifier = parse_identifier();
			item.identifier = identifier;
			item.parent_enum = enum_node;
			item.line = previous.start_line;
			item.leftmost_column = previous.start_column;
			item.rightmost_column = previous.end_column;

			if (elements.has(item.identifier->name)) {
				push_error(vformat(R"(Name "%s" was already in this enum (at line %d).)", item.identifier->name, elements[item.identifier->name]), item.identifier);
			} else if (!named) {
				if (current_class->members_indices.has(item.identifier->name)) {
					push_error(vformat(R"(Name "%s" is already used as a class %s.)", item.identifier->name, current_class->get_member(item.identifier->name).get_type_name()));
				}
			}

			elements[item.identifier->name] = item.line;

			if (match(Token::EQUAL)) {
				ExpressionNode *value = parse_expression(false);
				if (value == nullptr) {
					push_error(R"(Expected expression value after "=".)");
				}
				item.custom_value = value;
			}

			item.index = enum_node->values.size();
			enum_node->values.push_back(item);
			if (!named) {
				// Add as member of current class.
				current_class->add_member(item);
			}
		}
	} while (match(Token::COMMA));

	// Documentation comments of the values.
	for (int i = 0; i < enum_node->values.size(); i++) {
		int enum_value_line = enum_node->values[i].line;
		int doc_comment_line = enum_value_line - 1;

		MemberDocData doc_data;
		if (has_comment(enum_value_line, true)) {
			// Inline doc comment.
			if (i == enum_node->values.size() - 1 || enum_node->values[i + 1].line > enum_value_line) {
				doc_data = parse_doc_comment(enum_value_line, true);
			}
		} else if (doc_comment_line >= enum_value_doc_line && has_comment(doc_comment_line, true) && tokenizer->get_comments()[doc_comment_line].own_line) {
			// Normal doc comment.
			doc_data = parse_doc_comment(doc_comment_line);
		}

		if (named) {
			enum_node->values.write[i].doc_data = doc_data;
		} else {
			current_class->set_enum_value_doc_data(enum_node->values[i].identifier->name, doc_data);
		}

		enum_value_doc_line = enum_value_line + 1;
	}

	pop_multiline();
	consume(Token::BRACE_CLOSE, R"(Expected closing "}" for enum.)");
	complete_extents(enum_node);
	end_statement("enum");

	return enum_node;
}

VLScriptParser::ParameterNode *VLScriptParser::parse_parameter() {
	if (!consume(Token::IDENTIFIER, R"(Expected parameter name.)")) {
		return nullptr;
	}

	ParameterNode *parameter = alloc_node<ParameterNode>();
	parameter->identifier = parse_identifier();

	if (match(Token::COLON)) {
		if (check((Token::EQUAL))) {
			// Infer type.
			parameter->infer_type = true;
		} else {
			// Parse type.
			make_completion_context(COMPLETION_TYPE_NAME, parameter);
			parameter->type_specifier = parse_type();
		}
	}

	if (match(Token::EQUAL)) {
		// Default value.
		parameter->initializer = parse_expression(false);
	}

	complete_extents(parameter);
	return parameter;
}

bool VLScriptParser::parse_function_signature(FunctionNode *p_function, SuiteNode *p_body, const String &p_type, int p_signature_start) {
	if (!check(Token::PARENTHESIS_CLOSE) && !is_at_end()) {
		bool default_used = false;
		do {
			if (check(Token::PARENTHESIS_CLOSE)) {
				// Allow for trailing comma.
				break;
			}

			bool is_rest = false;
			if (match(Token::PERIOD_PERIOD_PERIOD)) {
				is_rest = true;
			}

			ParameterNode *parameter = parse_parameter();
			if (parameter == nullptr) {
				break;
			}

			if (p_function->is_vararg()) {
				push_error("Cannot have parameters after the rest parameter.");
				continue;
			}

			if (parameter->initializer != nullptr) {
				if (is_rest) {
					push_error("The rest parameter cannot have a default value.");
					continue;
				}
				default_used = true;
			} else {
				if (default_used && !is_rest) {
					push_error("Cannot have mandatory parameters after optional parameters.");
					continue;
				}
			}

			if (p_function->parameter_indices.has(parameter->identifier->name)) {
				push_error(vformat(R"(Parameter with name "%s" was already declared for this %s.)", parameter->identifier->name, p_type));
				continue;
			}

			if (is_rest) {
				p_function->rest_parameter = parameter;
			} else {
				p_function->parameter_indices[parameter->identifier->name] = p_function->parameters.size();
				p_function->parameters.push_back(parameter);
			}
			p_body->add_local(parameter, current_function);
		} while (match(Token::COMMA));
	}

	pop_multiline();
	consume(Token::PARENTHESIS_CLOSE, vformat(R"*(Expected closing ")" after %s parameters.)*", p_type));

	if (match(Token::FORWARD_ARROW)) {
		make_completion_context(COMPLETION_TYPE_NAME_OR_VOID, p_function);
		p_function->return_type = parse_type(true);
		if (p_function->return_type == nullptr) {
			push_error(R"(Expected return type or "void" after "->".)");
		}
	}

	if (!p_function->source_lambda && p_function->identifier && p_function->identifier->name == name_static_init()) {
		if (!p_function->is_static) {
			push_error(R"(Static constructor must be declared static.)");
		}
		if (!p_function->parameters.is_empty() || p_function->is_vararg()) {
			push_error(R"(Static constructor cannot have parameters.)");
		}
		current_class->has_static_data = true;
	}

	if (p_type == "function" && p_signature_start != -1) {
		const int signature_end_pos = tokenizer->get_current_position() - 1;
		const String source_code = tokenizer->get_source_code();
		p_function->signature = source_code.substr(p_signature_start, signature_end_pos - p_signature_start).strip_edges(false, true);
	}

	// TODO: Improve token consumption so it synchronizes to a statement boundary. This way we can get into the function body with unrecognized tokens.
	if (p_type == "lambda") {
		return consume(Token::COLON, R"(Expected ":" after lambda declaration.)");
	}
	// The colon may not be present in the case of abstract functions.
	return match(Token::COLON);
}

VLScriptParser::FunctionNode *VLScriptParser::parse_function(bool p_is_static) {
	FunctionNode *function = alloc_node<FunctionNode>();
	function->is_static = p_is_static;

	make_completion_context(COMPLETION_OVERRIDE_METHOD, function, -1, true);

	int signature_start = tokenizer->get_current_position();

	if (!consume(Token::IDENTIFIER, R"(Expected function name after "func".)")) {
		complete_extents(function);
		return nullptr;
	}

	FunctionNode *previous_function = current_function;
	current_function = function;

	function->identifier = parse_identifier();

	SuiteNode *body = alloc_node<SuiteNode>();

	SuiteNode *previous_suite = current_suite;
	current_suite = body;

	push_multiline(true);
	consume(Token::PARENTHESIS_OPEN, R"(Expected opening "(" after function name.)");

	bool has_body = parse_function_signature(function, body, "function", signature_start);

	current_suite = previous_suite;

	function->first_local_doc_line = previous.end_line + 1;

	if (has_body) {
		function->body = parse_suite("function declaration", body);
	} else {
		end_statement("bodyless function declaration");
		reset_extents(body, current);
		complete_extents(body);
		function->body = body;
	}

	current_function = previous_function;
	complete_extents(function);
	return function;
}

VLScriptParser::VariableNode *VLScriptParser::parse_variable(bool p_is_static) {
	return parse_variable(p_is_static, true);
}

VLScriptParser::VariableNode *VLScriptParser::parse_variable(bool p_is_static, bool p_allow_property) {
	VariableNode *variable = alloc_node<VariableNode>();

	if (!consume(Token::IDENTIFIER, R"(Expected variable name after "var".)")) {
		complete_extents(variable);
		return nullptr;
	}

	variable->identifier = parse_identifier();
	variable->export_info.name = variable->identifier->name;
	variable->is_static = p_is_static;

	if (match(Token::COLON)) {
		if (check(Token::NEWLINE)) {
			if (p_allow_property) {
				advance();
				return parse_property(variable, true);
			} else {
				push_error(R"(Expected type after ":")");
				complete_extents(variable);
				return nullptr;
			}
		} else if (check((Token::EQUAL))) {
			// Infer type.
			variable->infer_type = true;
		} else {
			if (p_allow_property) {
				make_completion_context(COMPLETION_PROPERTY_DECLARATION_OR_TYPE, variable, -1, true);
				if (check(Token::IDENTIFIER)) {
					// Check if get or set.
					if (current.get_identifier() == name_get() || current.get_identifier() == name_set()) {
						return parse_property(variable, false);
					}
				}
			}

			// Parse type.
			variable->type_specifier = parse_type();
		}
	}

	if (match(Token::EQUAL)) {
		// Initializer.
		variable->initializer = parse_expression(false);
		if (variable->initializer == nullptr) {
			push_error(R"(Expected expression for variable initial value after "=".)");
		}
		variable->assignment_count++;
	}

	if (p_allow_property && match(Token::COLON)) {
		if (match(Token::NEWLINE)) {
			return parse_property(variable, true);
		} else {
			return parse_property(variable, false);
		}
	}

	complete_extents(variable);
	end_statement("variable declaration");

	return variable;
}

VLScriptParser::VariableNode *VLScriptParser::parse_property(VariableNode *p_variable, bool p_need_indent) {
	if (p_need_indent) {
		if (!consume(Token::INDENT, R"(Expected indented block for property after ":".)")) {
			complete_extents(p_variable);
			return nullptr;
		}
	}

	VariableNode *property = p_variable;

	make_completion_context(COMPLETION_PROPERTY_DECLARATION, property, -1, true);

	if (!consume(Token::IDENTIFIER, R"(Expected "get" or "set" for property declaration.)")) {
		complete_extents(p_variable);
		return nullptr;
	}

	IdentifierNode *function = parse_identifier();

	if (check(Token::EQUAL)) {
		p_variable->property_style = VariableNode::PROPERTY_SETGET;
	} else {
		p_variable->property_style = VariableNode::PROPERTY_INLINE;
		if (!p_need_indent) {
			push_error("Property with inline code must go to an indented block.");
		}
	}

	bool getter_used = false;
	bool setter_used = false;

	// Run with a loop because order doesn't matter.
	for (int i = 0; i < 2; i++) {
		if (function->name == name_set()) {
			if (setter_used) {
				push_error(R"(Properties can only have one setter.)");
			} else {
				parse_property_setter(property);
				setter_used = true;
			}
		} else if (function->name == name_get()) {
			if (getter_used) {
				push_error(R"(Properties can only have one getter.)");
			} else {
				parse_property_getter(property);
				getter_used = true;
			}
		} else {
			// TODO: Update message to only have the missing one if it's the case.
			push_error(R"(Expected "get" or "set" for property declaration.)");
		}

		if (i == 0 && p_variable->property_style == VariableNode::PROPERTY_SETGET) {
			if (match(Token::COMMA)) {
				// Consume potential newline.
				if (match(Token::NEWLINE)) {
					if (!p_need_indent) {
						push_error(R"(Inline setter/getter setting cannot span across multiple lines (use "\\"" if needed).)");
					}
				}
			} else {
				break;
			}
		}

		if (!match(Token::IDENTIFIER)) {
			break;
		}
		function = parse_identifier();
	}
	complete_extents(p_variable);

	if (p_variable->property_style == VariableNode::PROPERTY_SETGET) {
		end_statement("property declaration");
	}

	if (p_need_indent) {
		consume(Token::DEDENT, R"(Expected end of indented block for property.)");
	}
	return property;
}

// "= name" of an accessor named as a function.
VLScriptParser::IdentifierNode *VLScriptParser::_parse_accessor_name(VariableNode *p_variable, const char *p_word, const char *p_kind) {
	consume(Token::EQUAL, vformat(R"(Expected "=" after "%s")", p_word));
	make_completion_context(COMPLETION_PROPERTY_METHOD, p_variable, -1, true);
	if (consume(Token::IDENTIFIER, vformat(R"(Expected %s function name after "=".)", p_kind))) {
		return parse_identifier();
	}
	return nullptr;
}

void VLScriptParser::parse_property_setter(VariableNode *p_variable) {
	switch (p_variable->property_style) {
		case VariableNode::PROPERTY_INLINE: {
			FunctionNode *function = alloc_node<FunctionNode>();
			IdentifierNode *identifier = alloc_node<IdentifierNode>();
			complete_extents(identifier);
			identifier->name = "@" + p_variable->identifier->name + "_setter";
			function->identifier = identifier;
			function->is_static = p_variable->is_static;

			consume(Token::PARENTHESIS_OPEN, R"(Expected "(" after "set".)");

			ParameterNode *parameter = alloc_node<ParameterNode>();
			if (consume(Token::IDENTIFIER, R"(Expected parameter name after "(".)")) {
				reset_extents(parameter, previous);
				p_variable->setter_parameter = parse_identifier();
				parameter->identifier = p_variable->setter_parameter;
				function->parameter_indices[parameter->identifier->name] = 0;
				function->parameters.push_back(parameter);
			}
			complete_extents(parameter);

			consume(Token::PARENTHESIS_CLOSE, R"*(Expected ")" after parameter name.)*");
			consume(Token::COLON, R"*(Expected ":" after ")".)*");

			FunctionNode *previous_function = current_function;
			current_function = function;
			if (p_variable->setter_parameter != nullptr) {
				SuiteNode *body = alloc_node<SuiteNode>();
				body->add_local(parameter, function);
				function->body = parse_suite("setter declaration", body);
				p_variable->setter = function;
			}
			current_function = previous_function;
			complete_extents(function);
			break;
		}
		case VariableNode::PROPERTY_SETGET:
			p_variable->setter_name = _parse_accessor_name(p_variable, "set", "setter");
			break;
		case VariableNode::PROPERTY_NONE:
			break; // Unreachable.
	}
}

void VLScriptParser::parse_property_getter(VariableNode *p_variable) {
	switch (p_variable->property_style) {
		case VariableNode::PROPERTY_INLINE: {
			FunctionNode *function = alloc_node<FunctionNode>();

			if (match(Token::PARENTHESIS_OPEN)) {
				consume(Token::PARENTHESIS_CLOSE, R"*(Expected ")" after "get(".)*");
				consume(Token::COLON, R"*(Expected ":" after "get()".)*");
			} else {
				consume(Token::COLON, R"(Expected ":" or "(" after "get".)");
			}

			IdentifierNode *identifier = alloc_node<IdentifierNode>();
			complete_extents(identifier);
			identifier->name = "@" + p_variable->identifier->name + "_getter";
			function->identifier = identifier;
			function->is_static = p_variable->is_static;

			FunctionNode *previous_function = current_function;
			current_function = function;

			SuiteNode *body = alloc_node<SuiteNode>();
			function->body = parse_suite("getter declaration", body);
			p_variable->getter = function;

			current_function = previous_function;
			complete_extents(function);
			break;
		}
		case VariableNode::PROPERTY_SETGET:
			p_variable->getter_name = _parse_accessor_name(p_variable, "get", "getter");
			break;
		case VariableNode::PROPERTY_NONE:
			break; // Unreachable.
	}
}

VLScriptParser::ConstantNode *VLScriptParser::parse_constant(bool p_is_static) {
	ConstantNode *constant = alloc_node<ConstantNode>();

	if (!consume(Token::IDENTIFIER, R"(Expected constant name after "const".)")) {
		complete_extents(constant);
		return nullptr;
	}

	constant->identifier = parse_identifier();

	if (match(Token::COLON)) {
		if (check((Token::EQUAL))) {
			// Infer type.
			constant->infer_type = true;
		} else {
			// Parse type.
			constant->type_specifier = parse_type();
		}
	}

	if (consume(Token::EQUAL, R"(Expected initializer after constant name.)")) {
		// Initializer.
		constant->initializer = parse_expression(false);

		if (constant->initializer == nullptr) {
			push_error(R"(Expected initializer expression for constant.)");
			complete_extents(constant);
			return nullptr;
		}
	} else {
		complete_extents(constant);
		return nullptr;
	}

	complete_extents(constant);
	end_statement("constant declaration");

	return constant;
}
