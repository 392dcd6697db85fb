#include "modules/vlscript/vlscript_compiler.h"

#include "modules/vlscript/vlscript.h"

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

// Lambda replacement: old lambda functions are paired with the lambdas at the same places in the new code.

VLScriptCompiler::FunctionLambdaInfo VLScriptCompiler::_get_function_replacement_info(VLScriptFunction *p_func) {
	FunctionLambdaInfo info;
	info.function = p_func;
	info.script = p_func->get_script();
	info.arg_count = p_func->get_argument_count();
	info.default_arg_count = p_func->get_default_argument_count();
	info.sublambdas = _get_function_lambda_replacement_info(p_func);
	ERR_FAIL_NULL_V(info.script, info);
	if (const VLScript::LambdaInfo *extra = info.script->lambda_info.getptr(p_func)) {
		info.capture_count = extra->capture_count;
		info.use_self = extra->use_self;
	}
	return info;
}

Vector<VLScriptCompiler::FunctionLambdaInfo> VLScriptCompiler::_get_function_lambda_replacement_info(VLScriptFunction *p_func) {
	Vector<FunctionLambdaInfo> result;
	for (VLScriptFunction *lambda : p_func->get_lambdas()) {
		result.push_back(_get_function_replacement_info(lambda));
	}
	return result;
}

VLScriptCompiler::ScriptLambdaInfo VLScriptCompiler::_get_script_lambda_replacement_info(VLScript *p_script) {
	ScriptLambdaInfo info;
	if (p_script->implicit_initializer != nullptr) {
		info.implicit_initializer_info = _get_function_lambda_replacement_info(p_script->implicit_initializer);
	}
	if (p_script->implicit_ready != nullptr) {
		info.implicit_ready_info = _get_function_lambda_replacement_info(p_script->implicit_ready);
	}
	if (p_script->static_initializer != nullptr) {
		info.static_initializer_info = _get_function_lambda_replacement_info(p_script->static_initializer);
	}
	for (const KeyValue<StringName, VLScriptFunction *> &E : p_script->member_functions) {
		info.member_function_infos.insert(E.key, _get_function_lambda_replacement_info(E.value));
	}
	for (const KeyValue<StringName, Ref<VLScript>> &E : p_script->subclasses) {
		info.subclass_info.insert(E.key, _get_script_lambda_replacement_info(E.value.ptr()));
	}
	return info;
}

bool VLScriptCompiler::_do_function_infos_match(const FunctionLambdaInfo &p_old_info, const FunctionLambdaInfo *p_new_info) {
	if (p_new_info == nullptr) {
		return false;
	}
	if (p_new_info->capture_count != p_old_info.capture_count || p_new_info->use_self != p_old_info.use_self) {
		return false;
	}
	const int old_required = p_old_info.arg_count - p_old_info.default_arg_count;
	const int new_required = p_new_info->arg_count - p_new_info->default_arg_count;
	if (new_required > old_required || p_new_info->arg_count < old_required) {
		return false;
	}
	return true;
}

void VLScriptCompiler::_get_function_ptr_replacements(HashMap<VLScriptFunction *, VLScriptFunction *> &r_replacements, const FunctionLambdaInfo &p_old_info, const FunctionLambdaInfo *p_new_info) {
	ERR_FAIL_COND(r_replacements.has(p_old_info.function));
	if (!_do_function_infos_match(p_old_info, p_new_info)) {
		p_new_info = nullptr;
	}
	r_replacements.insert(p_old_info.function, p_new_info != nullptr ? p_new_info->function : nullptr);
	_get_function_ptr_replacements(r_replacements, p_old_info.sublambdas, p_new_info != nullptr ? &p_new_info->sublambdas : nullptr);
}

void VLScriptCompiler::_get_function_ptr_replacements(HashMap<VLScriptFunction *, VLScriptFunction *> &r_replacements, const Vector<FunctionLambdaInfo> &p_old_infos, const Vector<FunctionLambdaInfo> *p_new_infos) {
	if (p_new_infos != nullptr && p_new_infos->size() != p_old_infos.size()) {
		p_new_infos = nullptr;
	}
	for (int i = 0; i < p_old_infos.size(); i++) {
		_get_function_ptr_replacements(r_replacements, p_old_infos[i], p_new_infos != nullptr ? &p_new_infos->get(i) : nullptr);
	}
}

void VLScriptCompiler::_get_function_ptr_replacements(HashMap<VLScriptFunction *, VLScriptFunction *> &r_replacements, const ScriptLambdaInfo &p_old_info, const ScriptLambdaInfo *p_new_info) {
	_get_function_ptr_replacements(r_replacements, p_old_info.implicit_initializer_info, p_new_info != nullptr ? &p_new_info->implicit_initializer_info : nullptr);
	_get_function_ptr_replacements(r_replacements, p_old_info.implicit_ready_info, p_new_info != nullptr ? &p_new_info->implicit_ready_info : nullptr);
	_get_function_ptr_replacements(r_replacements, p_old_info.static_initializer_info, p_new_info != nullptr ? &p_new_info->static_initializer_info : nullptr);
	for (const KeyValue<StringName, Vector<FunctionLambdaInfo>> &E : p_old_info.member_function_infos) {
		const Vector<FunctionLambdaInfo> *new_infos = p_new_info != nullptr ? p_new_info->member_function_infos.getptr(E.key) : nullptr;
		_get_function_ptr_replacements(r_replacements, E.value, new_infos);
	}
	for (const KeyValue<StringName, ScriptLambdaInfo> &E : p_old_info.subclass_info) {
		const ScriptLambdaInfo *new_info = p_new_info != nullptr ? p_new_info->subclass_info.getptr(E.key) : nullptr;
		_get_function_ptr_replacements(r_replacements, E.value, new_info);
	}
}
