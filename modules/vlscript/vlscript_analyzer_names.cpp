// Annotation arguments, member name conflicts and shadowing warnings.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;
using Member = VLScriptParser::ClassNode::Member;

void VLScriptAnalyzer::resolve_annotation(VLScriptParser::AnnotationNode *p_annotation) {
	ERR_FAIL_COND_MSG(!VLScriptParser::valid_annotations.has(p_annotation->name), vformat(R"(Annotation "%s" not found to validate.)", p_annotation->name));
	if (p_annotation->is_resolved) {
		return;
	}
	p_annotation->is_resolved = true;

	const MethodInfo &info = VLScriptParser::valid_annotations[p_annotation->name].info;
	if (info.arguments.is_empty()) {
		return;
	}
	// Earlier handling by the parser (string literals of a few annotations) is replaced.
	p_annotation->resolved_arguments.clear();
	for (int i = 0; i < p_annotation->arguments.size(); i++) {
		VLScriptParser::ExpressionNode *argument = p_annotation->arguments[i];
		const PropertyInfo &argument_info = info.arguments[MIN(i, int(info.arguments.size()) - 1)];

		reduce_expression(argument);
		if (!argument->is_constant) {
			push_error(vformat(R"(Argument %d of annotation "%s" isn't a constant expression.)", i + 1, p_annotation->name), argument);
			return;
		}

		Variant value = argument->reduced_value;
		if (value.get_type() != argument_info.type) {
			if (argument_info.type == Variant::INT && value.get_type() == Variant::FLOAT) {
				parser->push_warning(argument, VLScriptWarning::NARROWING_CONVERSION);
			}
			if (!Variant::can_convert_strict(value.get_type(), argument_info.type)) {
				push_error(vformat(R"(Invalid argument for annotation "%s": argument %d should be "%s" but is "%s".)", p_annotation->name, i + 1, Variant::get_type_name(argument_info.type), argument->get_datatype().to_string()), argument);
				return;
			}
			Variant converted;
			const Variant *args[] = { &value };
			Callable::CallError call_error;
			Variant::construct(argument_info.type, converted, args, 1, call_error);
			if (call_error.error != Callable::CallError::CALL_OK) {
				push_error(vformat(R"(Cannot convert argument %d of annotation "%s" from "%s" to "%s".)", i + 1, p_annotation->name, Variant::get_type_name(value.get_type()), Variant::get_type_name(argument_info.type)), argument);
				return;
			}
			value = converted;
		}
		p_annotation->resolved_arguments.push_back(value);
	}
}

static String _member_kind_word(const Member &p_member) {
	switch (p_member.type) {
		case Member::MEMBER_CLASS:
			return "class";
		case Member::MEMBER_CONSTANT:
			return "constant";
		case Member::MEMBER_FUNCTION:
			return "function";
		case Member::MEMBER_SIGNAL:
			return "signal";
		case Member::MEMBER_VARIABLE:
			return "variable";
		case Member::MEMBER_ENUM:
			return "enum";
		case Member::MEMBER_ENUM_VALUE:
			return "enum value";
		case Member::MEMBER_GROUP:
			return "group";
		default:
			return String();
	}
}

Error VLScriptAnalyzer::check_class_member_name_conflict(const ClassNode *p_class, const StringName &p_name, const Node *p_member) {
	const DataType *current = &p_class->base_type;
	int guard = 0;
	while (current->kind == DataType::CLASS && current->class_type != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
		const ClassNode *base = current->class_type;
		if (has_member_name_conflict_in_script_class(p_name, base, p_member)) {
			const String base_name = base->identifier != nullptr ? String(base->identifier->name) : base->qualified_name;
			push_error(vformat(R"(The member "%s" already exists in parent class %s.)", p_name, base_name), p_member);
			return ERR_PARSE_ERROR;
		}
		current = &base->base_type;
	}
	if (current->kind == DataType::NATIVE && current->native_type != StringName()) {
		return check_native_member_name_conflict(p_name, p_member, current->native_type);
	}
	return OK;
}

bool VLScriptAnalyzer::has_member_name_conflict_in_script_class(const StringName &p_name, const ClassNode *p_class, const Node *p_member) {
	if (!p_class->has_member(p_name)) {
		return false;
	}
	const Member member = p_class->get_member(p_name);
	switch (member.type) {
		case Member::MEMBER_VARIABLE:
		case Member::MEMBER_CONSTANT:
		case Member::MEMBER_ENUM:
		case Member::MEMBER_ENUM_VALUE:
		case Member::MEMBER_CLASS:
		case Member::MEMBER_SIGNAL:
			return true;
		case Member::MEMBER_FUNCTION:
			return p_member == nullptr || p_member->type != Node::FUNCTION;
		default:
			return false;
	}
}

Error VLScriptAnalyzer::check_native_member_name_conflict(const StringName &p_name, const Node *p_member, const StringName &p_native_class) {
	if (has_member_name_conflict_in_native_type(p_name, p_native_class)) {
		push_error(vformat(R"(Member "%s" redefined (original in native class '%s'))", p_name, p_native_class), p_member);
		return ERR_PARSE_ERROR;
	}
	if (class_exists(p_name)) {
		push_error(vformat(R"(The member "%s" shadows a native class.)", p_name), p_member);
		return ERR_PARSE_ERROR;
	}
	if (VLScriptParser::get_builtin_type(p_name) < Variant::VARIANT_MAX) {
		push_error(vformat(R"(The member "%s" cannot have the same name as a builtin type.)", p_name), p_member);
		return ERR_PARSE_ERROR;
	}
	return OK;
}

bool VLScriptAnalyzer::has_member_name_conflict_in_native_type(const StringName &p_name, const StringName &p_native_class) {
	if (p_name == StringName("script")) {
		return true;
	}
	if (p_native_class == StringName()) {
		return false;
	}
	if (ClassDB::has_signal(p_native_class, p_name) || ClassDB::has_property(p_native_class, p_name)) {
		return true;
	}
	bool found = false;
	ClassDB::get_integer_constant(p_native_class, p_name, &found);
	return found;
}

static bool _language_has_function(const StringName &p_name) {
	return vlscript_language_functions.function_exists != nullptr && vlscript_language_functions.function_exists(p_name);
}

void VLScriptAnalyzer::is_shadowing(VLScriptParser::IdentifierNode *p_identifier, const String &p_context, bool p_in_local_scope) {
	const StringName name = p_identifier->name;

	if (_language_has_function(name) || Variant::has_utility_function(name)) {
		parser->push_warning(p_identifier, VLScriptWarning::SHADOWED_GLOBAL_IDENTIFIER, p_context, name, "built-in function");
		return;
	}
	if (class_exists(name)) {
		parser->push_warning(p_identifier, VLScriptWarning::SHADOWED_GLOBAL_IDENTIFIER, p_context, name, "native class");
		return;
	}
	if (ScriptServer::is_global_class(name)) {
		const String path = ScriptServer::get_global_class_path(name);
		parser->push_warning(p_identifier, VLScriptWarning::SHADOWED_GLOBAL_IDENTIFIER, p_context, name, vformat(R"(global class defined in "%s")", path.get_file()));
		return;
	}
	if (VLScriptParser::get_builtin_type(name) < Variant::VARIANT_MAX) {
		parser->push_warning(p_identifier, VLScriptWarning::SHADOWED_GLOBAL_IDENTIFIER, p_context, name, "built-in type");
		return;
	}

	const ClassNode *current = parser->current_class;
	if (current == nullptr) {
		return;
	}
	if (p_in_local_scope) {
		if (current->has_member(name)) {
			const Member member = current->get_member(name);
			parser->push_warning(p_identifier, VLScriptWarning::SHADOWED_VARIABLE, p_context, name, _member_kind_word(member), itos(member.get_line()));
			return;
		}
		int guard = 0;
		for (const ClassNode *base = current->base_type.kind == DataType::CLASS ? current->base_type.class_type : nullptr; base != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH; base = base->base_type.kind == DataType::CLASS ? base->base_type.class_type : nullptr) {
			if (base->has_member(name)) {
				const Member member = base->get_member(name);
				const StringName global_name = base->get_global_name();
				const String base_name = global_name != StringName() ? String(global_name) : base->qualified_name;
				parser->push_warning(p_identifier, VLScriptWarning::SHADOWED_VARIABLE_BASE_CLASS, p_context, name, _member_kind_word(member), itos(member.get_line()), base_name);
				return;
			}
		}
	}

	StringName native = current->base_type.native_type;
	while (native != StringName()) {
		if (!class_exists(native)) {
			ERR_FAIL_MSG("Non-existent native base class.");
		}
		const char *word = nullptr;
		if (ClassDB::has_method(native, name, true)) {
			word = "method";
		} else if (ClassDB::has_signal(native, name, true)) {
			word = "signal";
		} else if (ClassDB::has_property(native, name, true)) {
			word = "property";
		} else if (ClassDB::has_integer_constant(native, name, true)) {
			word = "constant";
		} else if (ClassDB::has_enum(native, name, true)) {
			word = "enum";
		}
		if (word != nullptr) {
			parser->push_warning(p_identifier, VLScriptWarning::SHADOWED_VARIABLE_BASE_CLASS, p_context, name, word, native);
			return;
		}
		native = ClassDB::get_parent_class(native);
	}
}
