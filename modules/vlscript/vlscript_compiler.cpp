#include "modules/vlscript/vlscript_compiler.h"

#include "core/variant/callable.h"

VLScriptCompiler::VLScriptCompiler() {
}

void VLScriptCompiler::_set_error(const String &p_error, const VLScriptParser::Node *p_node) {
	if (!error.is_empty()) {
		return;
	}
	error = p_error;
	if (p_node != nullptr) {
		error_line = p_node->start_line;
		error_column = p_node->start_column;
	} else {
		error_line = 0;
		error_column = 0;
	}
}

Variant VLScriptCompiler::convert_to_initializer_type(const Variant &p_variant, const VLScriptParser::VariableNode *p_node) {
	if (p_node == nullptr || p_node->initializer == nullptr) {
		return p_variant;
	}
	const DataType member_type = p_node->get_datatype();
	const DataType init_type = p_node->initializer->get_datatype();
	if (member_type.is_hard_type() && init_type.is_hard_type() && member_type.kind == DataType::BUILTIN && init_type.kind == DataType::BUILTIN && Variant::can_convert_strict(init_type.builtin_type, member_type.builtin_type)) {
		const Variant *args[] = { &p_node->initializer->reduced_value };
		Callable::CallError call_error;
		Variant result;
		Variant::construct(member_type.builtin_type, result, args, 1, call_error);
		return result;
	}
	return p_variant;
}
