#include "modules/vlscript/vlscript_parser.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/variant/dictionary.h"

using Token = VLScriptTokenizer::Token;

#define STATIC_NAME(m_func, m_text)                       \
	static const StringName &m_func() {                   \
		static const StringName name = StringName(m_text); \
		return name;                                      \
	}

STATIC_NAME(_name_icon, "@icon")
STATIC_NAME(_name_warning_ignore_start, "@warning_ignore_start")
STATIC_NAME(_name_warning_ignore_restore, "@warning_ignore_restore")
STATIC_NAME(_name_deprecated, "@deprecated")
STATIC_NAME(_name_experimental, "@experimental")
STATIC_NAME(_name_tutorial, "@tutorial")
STATIC_NAME(_name_node, "Node")

#undef STATIC_NAME

void VLScriptParser::_register_annotations() {
	// Script annotations.
	register_annotation(MethodInfo("@tool"), TARGET_SCRIPT, &VLScriptParser::tool_annotation);
	register_annotation(MethodInfo("@icon", PropertyInfo(Variant::STRING, "icon_path")), TARGET_SCRIPT, &VLScriptParser::icon_annotation);
	register_annotation(MethodInfo("@static_unload"), TARGET_SCRIPT, &VLScriptParser::static_unload_annotation);
	register_annotation(MethodInfo("@abstract"), TARGET_SCRIPT | TARGET_CLASS | TARGET_FUNCTION, &VLScriptParser::abstract_annotation);
	// Onready annotation.
	register_annotation(MethodInfo("@onready"), TARGET_VARIABLE, &VLScriptParser::onready_annotation);
	// Export annotations.
	register_annotation(MethodInfo("@export"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_NONE, Variant::NIL>);
	register_annotation(MethodInfo("@export_enum", PropertyInfo(Variant::STRING, "names")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_ENUM, Variant::NIL>, Vector<Variant>(), true);
	register_annotation(MethodInfo("@export_file", PropertyInfo(Variant::STRING, "filter")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_FILE, Variant::STRING>, varray(""), true);
	register_annotation(MethodInfo("@export_file_path", PropertyInfo(Variant::STRING, "filter")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_FILE_PATH, Variant::STRING>, varray(""), true);
	register_annotation(MethodInfo("@export_dir"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_DIR, Variant::STRING>);
	register_annotation(MethodInfo("@export_global_file", PropertyInfo(Variant::STRING, "filter")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_GLOBAL_FILE, Variant::STRING>, varray(""), true);
	register_annotation(MethodInfo("@export_global_dir"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_GLOBAL_DIR, Variant::STRING>);
	register_annotation(MethodInfo("@export_multiline", PropertyInfo(Variant::STRING, "hint")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_MULTILINE_TEXT, Variant::STRING>, varray(""), true);
	register_annotation(MethodInfo("@export_placeholder", PropertyInfo(Variant::STRING, "placeholder")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_PLACEHOLDER_TEXT, Variant::STRING>);
	register_annotation(MethodInfo("@export_range", PropertyInfo(Variant::FLOAT, "min"), PropertyInfo(Variant::FLOAT, "max"), PropertyInfo(Variant::FLOAT, "step"), PropertyInfo(Variant::STRING, "extra_hints")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_RANGE, Variant::FLOAT>, varray(1.0, ""), true);
	register_annotation(MethodInfo("@export_exp_easing", PropertyInfo(Variant::STRING, "hints")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_EXP_EASING, Variant::FLOAT>, varray(""), true);
	register_annotation(MethodInfo("@export_color_no_alpha"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_COLOR_NO_ALPHA, Variant::COLOR>);
	register_annotation(MethodInfo("@export_node_path", PropertyInfo(Variant::STRING, "type")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_NODE_PATH_VALID_TYPES, Variant::NODE_PATH>, varray(""), true);
	register_annotation(MethodInfo("@export_flags", PropertyInfo(Variant::STRING, "names")), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_FLAGS, Variant::INT>, Vector<Variant>(), true);
	register_annotation(MethodInfo("@export_flags_2d_render"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_2D_RENDER, Variant::INT>);
	register_annotation(MethodInfo("@export_flags_2d_physics"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_2D_PHYSICS, Variant::INT>);
	register_annotation(MethodInfo("@export_flags_2d_navigation"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_2D_NAVIGATION, Variant::INT>);
	register_annotation(MethodInfo("@export_flags_3d_render"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_3D_RENDER, Variant::INT>);
	register_annotation(MethodInfo("@export_flags_3d_physics"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_3D_PHYSICS, Variant::INT>);
	register_annotation(MethodInfo("@export_flags_3d_navigation"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_3D_NAVIGATION, Variant::INT>);
	register_annotation(MethodInfo("@export_flags_avoidance"), TARGET_VARIABLE, &VLScriptParser::export_annotations<PROPERTY_HINT_LAYERS_AVOIDANCE, Variant::INT>);
	register_annotation(MethodInfo("@export_storage"), TARGET_VARIABLE, &VLScriptParser::export_storage_annotation);
	register_annotation(MethodInfo("@export_custom", PropertyInfo(Variant::INT, "hint", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_CLASS_IS_ENUM, "PropertyHint"), PropertyInfo(Variant::STRING, "hint_string"), PropertyInfo(Variant::INT, "usage", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_CLASS_IS_BITFIELD, "PropertyUsageFlags")), TARGET_VARIABLE, &VLScriptParser::export_custom_annotation, varray(PROPERTY_USAGE_DEFAULT));
	register_annotation(MethodInfo("@export_tool_button", PropertyInfo(Variant::STRING, "text"), PropertyInfo(Variant::STRING, "icon")), TARGET_VARIABLE, &VLScriptParser::export_tool_button_annotation, varray(""));
	// Export grouping annotations.
	register_annotation(MethodInfo("@export_category", PropertyInfo(Variant::STRING, "name")), TARGET_STANDALONE, &VLScriptParser::export_group_annotations<PROPERTY_USAGE_CATEGORY>);
	register_annotation(MethodInfo("@export_group", PropertyInfo(Variant::STRING, "name"), PropertyInfo(Variant::STRING, "prefix")), TARGET_STANDALONE, &VLScriptParser::export_group_annotations<PROPERTY_USAGE_GROUP>, varray(""));
	register_annotation(MethodInfo("@export_subgroup", PropertyInfo(Variant::STRING, "name"), PropertyInfo(Variant::STRING, "prefix")), TARGET_STANDALONE, &VLScriptParser::export_group_annotations<PROPERTY_USAGE_SUBGROUP>, varray(""));
	// Warning annotations.
	register_annotation(MethodInfo("@warning_ignore", PropertyInfo(Variant::STRING, "warning")), TARGET_CLASS_LEVEL | TARGET_STATEMENT, &VLScriptParser::warning_ignore_annotation, Vector<Variant>(), true);
	register_annotation(MethodInfo("@warning_ignore_start", PropertyInfo(Variant::STRING, "warning")), TARGET_STANDALONE, &VLScriptParser::warning_ignore_region_annotations, Vector<Variant>(), true);
	register_annotation(MethodInfo("@warning_ignore_restore", PropertyInfo(Variant::STRING, "warning")), TARGET_STANDALONE, &VLScriptParser::warning_ignore_region_annotations, Vector<Variant>(), true);
	// Networking.
	register_annotation(MethodInfo("@rpc", PropertyInfo(Variant::STRING, "mode"), PropertyInfo(Variant::STRING, "sync"), PropertyInfo(Variant::STRING, "transfer_mode"), PropertyInfo(Variant::INT, "transfer_channel")), TARGET_FUNCTION, &VLScriptParser::rpc_annotation, varray("authority", "call_remote", "reliable", 0));
}

bool VLScriptParser::register_annotation(const MethodInfo &p_info, uint32_t p_target_kinds, AnnotationHandler p_handler, const Vector<Variant> &p_default_arguments, bool p_is_vararg) {
	ERR_FAIL_COND_V_MSG(valid_annotations.has(p_info.name), false, vformat(R"(Annotation "%s" already registered.)", p_info.name));

	AnnotationInfo new_annotation;
	new_annotation.info = p_info;
	new_annotation.info.default_arguments = p_default_arguments;
	if (p_is_vararg) {
		new_annotation.info.flags |= METHOD_FLAG_VARARG;
	}
	new_annotation.handler = p_handler;
	new_annotation.target_kinds = p_target_kinds;

	valid_annotations[p_info.name] = new_annotation;
	return true;
}

bool VLScriptParser::annotation_exists(const String &p_annotation_name) const {
	return valid_annotations.has(p_annotation_name);
}

void VLScriptParser::get_annotation_list(List<MethodInfo> *r_annotations) const {
	for (const KeyValue<StringName, AnnotationInfo> &E : valid_annotations) {
		r_annotations->push_back(E.value.info);
	}
}

VLScriptParser::AnnotationNode *VLScriptParser::parse_annotation(uint32_t p_valid_targets) {
	AnnotationNode *annotation = alloc_node<AnnotationNode>();

	annotation->name = previous.literal;

	make_completion_context(COMPLETION_ANNOTATION, annotation);

	bool valid = true;

	if (!valid_annotations.has(annotation->name)) {
		if (annotation->name == _name_deprecated()) {
			push_error(R"("@deprecated" annotation does not exist. Use "## @deprecated: Reason here." instead.)");
		} else if (annotation->name == _name_experimental()) {
			push_error(R"("@experimental" annotation does not exist. Use "## @experimental: Reason here." instead.)");
		} else if (annotation->name == _name_tutorial()) {
			push_error(R"("@tutorial" annotation does not exist. Use "## @tutorial(Title): https://example.com" instead.)");
		} else {
			push_error(vformat(R"(Unrecognized annotation: "%s".)", annotation->name));
		}
		valid = false;
	}

	if (valid) {
		annotation->info = valid_annotations.getptr(annotation->name);

		if (!annotation->applies_to(p_valid_targets)) {
			if (annotation->applies_to(TARGET_SCRIPT)) {
				push_error(vformat(R"(Annotation "%s" must be at the top of the script, before "extends" and "class_name".)", annotation->name));
			} else {
				push_error(vformat(R"(Annotation "%s" is not allowed in this level.)", annotation->name));
			}
			valid = false;
		}
	}

	if (check(Token::PARENTHESIS_OPEN)) {
		push_multiline(true);
		advance();
		push_completion_call(annotation);
		int argument_index = 0;
		do {
			make_completion_context(COMPLETION_ANNOTATION_ARGUMENTS, annotation, argument_index, true);
			set_last_completion_call_arg(argument_index);
			if (check(Token::PARENTHESIS_CLOSE)) {
				// Allow for trailing comma.
				break;
			}

			ExpressionNode *argument = parse_expression(false);

			if (argument == nullptr) {
				push_error("Expected expression as the annotation argument.");
				valid = false;
			} else {
				annotation->arguments.push_back(argument);

				if (argument->type == Node::LITERAL) {
					override_completion_context(argument, COMPLETION_ANNOTATION_ARGUMENTS, annotation, argument_index);
				}
			}

			argument_index++;
		} while (match(Token::COMMA) && !is_at_end());

		pop_multiline();
		consume(Token::PARENTHESIS_CLOSE, R"*(Expected ")" after annotation arguments.)*");
		pop_completion_call();
	}
	complete_extents(annotation);

	match(Token::NEWLINE); // Newline after annotation is optional.

	if (valid) {
		valid = validate_annotation_arguments(annotation);
	}

	return valid ? annotation : nullptr;
}

void VLScriptParser::clear_unused_annotations() {
	for (const AnnotationNode *annotation : pending_annotations) {
		push_error(vformat(R"(Annotation "%s" does not precede a valid target, so it will have no effect.)", annotation->name), annotation);
	}

	pending_annotations.clear();
}

bool VLScriptParser::validate_annotation_arguments(AnnotationNode *p_annotation) {
	HashMap<StringName, AnnotationInfo>::ConstIterator E = valid_annotations.find(p_annotation->name);
	ERR_FAIL_COND_V_MSG(!E, false, vformat(R"(Annotation "%s" not found to validate.)", p_annotation->name));

	const MethodInfo &info = E->value.info;

	if (((info.flags & METHOD_FLAG_VARARG) == 0) && p_annotation->arguments.size() > info.arguments.size()) {
		push_error(vformat(R"(Annotation "%s" requires at most %d arguments, but %d were given.)", p_annotation->name, info.arguments.size(), p_annotation->arguments.size()));
		return false;
	}

	if (p_annotation->arguments.size() < info.arguments.size() - info.default_arguments.size()) {
		push_error(vformat(R"(Annotation "%s" requires at least %d arguments, but %d were given.)", p_annotation->name, info.arguments.size() - info.default_arguments.size(), p_annotation->arguments.size()));
		return false;
	}

	// Some annotations need to be resolved and applied in the parser.
	if (p_annotation->name == _name_icon() || p_annotation->name == _name_warning_ignore_start() || p_annotation->name == _name_warning_ignore_restore()) {
		for (int i = 0; i < p_annotation->arguments.size(); i++) {
			ExpressionNode *argument = p_annotation->arguments[i];

			if (argument->type != Node::LITERAL) {
				push_error(vformat(R"(Argument %d of annotation "%s" must be a string literal.)", i + 1, p_annotation->name), argument);
				return false;
			}

			Variant value = static_cast<LiteralNode *>(argument)->value;

			if (value.get_type() != Variant::STRING) {
				push_error(vformat(R"(Argument %d of annotation "%s" must be a string literal.)", i + 1, p_annotation->name), argument);
				return false;
			}

			p_annotation->resolved_arguments.push_back(value);
		}
	}

	return true;
}

// Handlers.

bool VLScriptParser::tool_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	if (tool_script) {
		push_error(R"("@tool" annotation can only be used once.)", p_annotation);
		return false;
	}
	tool_script = true;
	return true;
}

bool VLScriptParser::icon_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V_MSG(p_target->type != Node::CLASS, false, R"("@icon" annotation can only be applied to classes.)");
	ERR_FAIL_COND_V(p_annotation->resolved_arguments.is_empty(), false);

	ClassNode *class_node = static_cast<ClassNode *>(p_target);
	String path = p_annotation->resolved_arguments[0];

	if (!class_node->icon_path.is_empty()) {
		push_error(R"("@icon" annotation can only be used once.)", p_annotation);
		return false;
	}
	if (path.is_empty()) {
		push_error(R"("@icon" annotation argument must contain the path to the icon.)", p_annotation->arguments[0]);
		return false;
	}

	class_node->icon_path = path;

	if (path.is_absolute_path()) {
		class_node->simplified_icon_path = path.simplify_path();
	} else if (path.is_relative_path()) {
		class_node->simplified_icon_path = script_path.get_base_dir().path_join(path).simplify_path();
	} else {
		class_node->simplified_icon_path = path;
	}

	return true;
}

bool VLScriptParser::static_unload_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V_MSG(p_target->type != Node::CLASS, false, vformat(R"("%s" annotation can only be applied to classes.)", p_annotation->name));
	ClassNode *class_node = static_cast<ClassNode *>(p_target);
	if (class_node->annotated_static_unload) {
		push_error(vformat(R"("%s" annotation can only be used once per script.)", p_annotation->name), p_annotation);
		return false;
	}
	class_node->annotated_static_unload = true;
	return true;
}

bool VLScriptParser::abstract_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	// Note: Use `p_target`, not `p_class`, because `p_class` is the class that contains the target.
	if (p_target != nullptr && p_target->type == Node::CLASS) {
		ClassNode *class_node = static_cast<ClassNode *>(p_target);
		if (class_node->is_abstract) {
			push_error(R"("@abstract" annotation can only be used once per class.)", p_annotation);
			return false;
		}
		class_node->is_abstract = true;
		return true;
	}
	if (p_target != nullptr && p_target->type == Node::FUNCTION) {
		FunctionNode *function_node = static_cast<FunctionNode *>(p_target);
		if (function_node->is_static) {
			push_error(R"("@abstract" annotation cannot be applied to static functions.)", p_annotation);
			return false;
		}
		if (function_node->is_abstract) {
			push_error(R"("@abstract" annotation can only be used once per function.)", p_annotation);
			return false;
		}
		function_node->is_abstract = true;
		return true;
	}
	ERR_FAIL_V_MSG(false, R"("@abstract" annotation can only be applied to classes and functions.)");
}

bool VLScriptParser::onready_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V_MSG(p_target == nullptr || p_target->type != Node::VARIABLE, false, R"("@onready" annotation can only be applied to class variables.)");

	if (current_class && !ClassDB::is_parent_class(current_class->get_datatype().native_type, _name_node())) {
		push_error(R"("@onready" can only be used in classes that inherit "Node".)", p_annotation);
		return false;
	}

	VariableNode *variable = static_cast<VariableNode *>(p_target);
	if (variable->is_static) {
		push_error(R"("@onready" annotation cannot be applied to a static variable.)", p_annotation);
		return false;
	}
	if (variable->onready) {
		push_error(R"("@onready" annotation can only be used once per variable.)", p_annotation);
		return false;
	}
	variable->onready = true;
	current_class->onready_used = true;
	return true;
}

void VLScriptParser::_ignore_warning_lines(VLScriptWarning::Code p_code, int p_start_line, int p_end_line) {
	const int end_line = MAX(p_start_line, p_end_line);
	if (int64_t(end_line) - p_start_line >= MAX_IGNORED_LINE_SPAN) {
		// Only forged line numbers (binary tokens) span this far: keep the range instead of every line.
		ignored_line_ranges_by_warning[p_code].push_back(Pair<int, int>(p_start_line, end_line));
		return;
	}
	for (int line = p_start_line; line <= end_line; line++) {
		ignored_lines_by_warning[p_code].insert(line);
	}
}

bool VLScriptParser::warning_ignore_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	bool has_error = false;
	for (const Variant &warning_name : p_annotation->resolved_arguments) {
		VLScriptWarning::Code warning_code = VLScriptWarning::get_code_from_name(String(warning_name).to_upper());
		if (warning_code == VLScriptWarning::WARNING_MAX) {
			push_error(vformat(R"(Invalid warning name: "%s".)", warning_name), p_annotation);
			has_error = true;
		} else {
			int start_line = p_annotation->start_line;
			int end_line = p_target != nullptr ? p_target->end_line : start_line;

			switch (p_target != nullptr ? p_target->type : Node::NONE) {
				case Node::CLASS: {
					end_line = p_target->start_line;
					for (const AnnotationNode *annotation : p_target->annotations) {
						start_line = MIN(start_line, annotation->start_line);
						end_line = MAX(end_line, annotation->end_line);
					}
				} break;
				case Node::FUNCTION: {
					FunctionNode *function = static_cast<FunctionNode *>(p_target);
					end_line = function->start_line;
					for (int i = 0; i < function->parameters.size(); i++) {
						end_line = MAX(end_line, function->parameters[i]->end_line);
						if (function->parameters[i]->initializer != nullptr) {
							end_line = MAX(end_line, function->parameters[i]->initializer->end_line);
						}
					}
				} break;
				case Node::MATCH_BRANCH: {
					MatchBranchNode *branch = static_cast<MatchBranchNode *>(p_target);
					end_line = branch->start_line;
					for (int i = 0; i < branch->patterns.size(); i++) {
						end_line = MAX(end_line, branch->patterns[i]->end_line);
					}
				} break;
				case Node::VARIABLE: {
					VariableNode *variable = static_cast<VariableNode *>(p_target);
					end_line = variable->initializer != nullptr ? variable->initializer->end_line : variable->start_line;
				} break;
				case Node::FOR: {
					ForNode *for_node = static_cast<ForNode *>(p_target);
					end_line = for_node->list != nullptr ? for_node->list->end_line : for_node->start_line;
				} break;
				case Node::IF: {
					IfNode *if_node = static_cast<IfNode *>(p_target);
					end_line = if_node->condition != nullptr ? if_node->condition->end_line : if_node->start_line;
				} break;
				case Node::WHILE: {
					WhileNode *while_node = static_cast<WhileNode *>(p_target);
					end_line = while_node->condition != nullptr ? while_node->condition->end_line : while_node->start_line;
				} break;
				case Node::MATCH: {
					MatchNode *match_node = static_cast<MatchNode *>(p_target);
					end_line = match_node->test != nullptr ? match_node->test->end_line : match_node->start_line;
				} break;
				default: {
				} break;
			}

			_ignore_warning_lines(warning_code, start_line, end_line);
		}
	}
	return !has_error;
}

bool VLScriptParser::warning_ignore_region_annotations(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	bool is_start = p_annotation->name == _name_warning_ignore_start();
	bool has_error = false;
	for (const Variant &warning_name : p_annotation->resolved_arguments) {
		VLScriptWarning::Code warning_code = VLScriptWarning::get_code_from_name(String(warning_name).to_upper());
		if (warning_code == VLScriptWarning::WARNING_MAX) {
			push_error(vformat(R"(Invalid warning name: "%s".)", warning_name), p_annotation);
			has_error = true;
			continue;
		}
		if (is_start) {
			if (ignore_region_start_line[warning_code] != 2147483647) {
				push_error(vformat(R"(Warning "%s" is already being ignored by "@warning_ignore_start" at line %d.)", String(warning_name).to_upper(), ignore_region_start_line[warning_code]), p_annotation);
				has_error = true;
				continue;
			}
			ignore_region_start_line[warning_code] = p_annotation->start_line;
		} else {
			if (ignore_region_start_line[warning_code] == 2147483647) {
				push_error(vformat(R"(Warning "%s" is not being ignored by "@warning_ignore_start".)", String(warning_name).to_upper()), p_annotation);
				has_error = true;
				continue;
			}
			const int start_line = ignore_region_start_line[warning_code];
			_ignore_warning_lines(warning_code, start_line, p_annotation->start_line);
			ignore_region_start_line[warning_code] = 2147483647;
		}
	}
	return !has_error;
}

bool VLScriptParser::rpc_annotation(AnnotationNode *p_annotation, Node *p_target, ClassNode *p_class) {
	ERR_FAIL_COND_V_MSG(p_target == nullptr || p_target->type != Node::FUNCTION, false, vformat(R"("%s" annotation can only be applied to functions.)", p_annotation->name));

	FunctionNode *function = static_cast<FunctionNode *>(p_target);
	if (function->rpc_config.get_type() != Variant::NIL) {
		push_error(R"(RPC annotations can only be used once per function.)", p_annotation);
		return false;
	}

	Dictionary rpc_config;
	rpc_config["rpc_mode"] = 2; // Authority.
	if (!p_annotation->resolved_arguments.is_empty()) {
		unsigned char locality_args = 0;
		unsigned char permission_args = 0;
		unsigned char transfer_mode_args = 0;

		for (int i = 0; i < p_annotation->resolved_arguments.size(); i++) {
			if (i == 3) {
				rpc_config["channel"] = p_annotation->resolved_arguments[i].operator int();
				continue;
			}

			String arg = p_annotation->resolved_arguments[i].operator String();
			if (arg == "call_local") {
				locality_args++;
				rpc_config["call_local"] = true;
			} else if (arg == "call_remote") {
				locality_args++;
				rpc_config["call_local"] = false;
			} else if (arg == "any_peer") {
				permission_args++;
				rpc_config["rpc_mode"] = 1;
			} else if (arg == "authority") {
				permission_args++;
				rpc_config["rpc_mode"] = 2;
			} else if (arg == "reliable") {
				transfer_mode_args++;
				rpc_config["transfer_mode"] = 2;
			} else if (arg == "unreliable") {
				transfer_mode_args++;
				rpc_config["transfer_mode"] = 0;
			} else if (arg == "unreliable_ordered") {
				transfer_mode_args++;
				rpc_config["transfer_mode"] = 1;
			} else {
				push_error(R"(Invalid RPC argument. Must be one of: "call_local"/"call_remote" (local calls), "any_peer"/"authority" (permission), "reliable"/"unreliable"/"unreliable_ordered" (transfer mode).)", p_annotation);
			}
		}

		if (locality_args > 1) {
			push_error(R"(Invalid RPC config. The locality ("call_local"/"call_remote") must be specified no more than once.)", p_annotation);
		} else if (permission_args > 1) {
			push_error(R"(Invalid RPC config. The permission ("any_peer"/"authority") must be specified no more than once.)", p_annotation);
		} else if (transfer_mode_args > 1) {
			push_error(R"(Invalid RPC config. The transfer mode ("reliable"/"unreliable"/"unreliable_ordered") must be specified no more than once.)", p_annotation);
		}
	}
	function->rpc_config = rpc_config;
	return true;
}
