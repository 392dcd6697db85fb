// Function compilation: declared functions, accessors, synthesised initialisers, blocks and statements.

#include "modules/vlscript/vlscript_compiler_codegen.h"
#include "modules/vlscript/vlscript_method_epoch.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_byte_codegen.h"

#include "core/debugger/engine_debugger.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;
using Member = VLScriptParser::ClassNode::Member;
using VLNode = VLScriptParser::Node;

static VLScriptDataType _nil_return_type() {
	VLScriptDataType type;
	type.kind = VLScriptDataType::BUILTIN;
	type.builtin_type = Variant::NIL;
	return type;
}

static String _debug_signature(VLScript *p_script, const ClassNode *p_class, const StringName &p_name, int p_line, bool p_lambda) {
	String signature = p_script->get_script_path();
	signature += "::" + itos(p_line);
	if (p_class->identifier != nullptr) {
		signature += "::" + String(p_class->identifier->name) + "." + String(p_name);
	} else {
		signature += "::" + String(p_name);
	}
	if (p_lambda) {
		signature += "(lambda)";
	}
	return signature;
}

// Builds the empty value of a typed member or static variable into p_target.
static void _construct_typed_default(VLScriptCodeGenerator *p_generator, const VLScriptCodeGenerator::Address &p_target, const VLScriptDataType &p_type) {
	if (p_type.builtin_type == Variant::ARRAY && p_type.has_container_element_type(0)) {
		p_generator->write_construct_typed_array(p_target, p_type.get_container_element_type(0), Vector<VLScriptCodeGenerator::Address>());
	} else if (p_type.builtin_type == Variant::DICTIONARY && p_type.has_container_element_types()) {
		p_generator->write_construct_typed_dictionary(p_target, p_type.get_container_element_type_or_variant(0), p_type.get_container_element_type_or_variant(1), Vector<VLScriptCodeGenerator::Address>());
	} else if (p_type.kind == VLScriptDataType::BUILTIN) {
		p_generator->write_construct(p_target, p_type.builtin_type, Vector<VLScriptCodeGenerator::Address>());
	}
}

VLScriptFunction *VLScriptCompiler::_parse_function(Error &r_error, VLScript *p_script, const ClassNode *p_class, const VLScriptParser::FunctionNode *p_func, bool p_for_ready, bool p_for_lambda) {
	r_error = OK;
	CodeGen codegen;
	codegen.generator = memnew(VLScriptByteCodeGenerator);
	codegen.class_node = p_class;
	codegen.script = p_script;
	codegen.function_node = p_func;

	StringName func_name;
	bool is_abstract = false;
	bool is_static = false;
	Variant rpc_config;
	VLScriptDataType return_type = _nil_return_type();
	if (p_func != nullptr) {
		if (p_func->identifier != nullptr) {
			func_name = p_func->identifier->name;
		} else {
			func_name = "<anonymous lambda>";
		}
		is_abstract = p_func->is_abstract;
		is_static = p_func->is_static;
		rpc_config = p_func->rpc_config;
		return_type = _vltype_from_datatype(p_func->get_datatype(), p_script);
	} else {
		func_name = p_for_ready ? "@implicit_ready" : "@implicit_new";
	}

	MethodInfo method_info;
	method_info.name = func_name;
	if (is_abstract) {
		method_info.flags |= METHOD_FLAG_VIRTUAL_REQUIRED;
	}
	if (is_static) {
		method_info.flags |= METHOD_FLAG_STATIC;
	}
	codegen.function_name = func_name;
	codegen.is_static = is_static;
	codegen.generator->write_start(p_script, func_name, is_static, rpc_config, return_type);

	int optional_parameters = 0;
	Address vararg_address;
	if (p_func != nullptr) {
		for (const VLScriptParser::ParameterNode *parameter : p_func->parameters) {
			const VLScriptDataType par_type = _vltype_from_datatype(parameter->get_datatype(), p_script);
			const uint32_t slot = codegen.generator->add_parameter(parameter->identifier->name, parameter->initializer != nullptr, par_type);
			codegen.parameters[parameter->identifier->name] = Address(Address::FUNCTION_PARAMETER, slot, par_type);
			method_info.arguments.push_back(parameter->get_datatype().to_property_info(parameter->identifier->name));
			if (parameter->initializer != nullptr) {
				optional_parameters++;
			}
		}
		if (p_func->is_vararg()) {
			vararg_address = codegen.add_local(p_func->rest_parameter->identifier->name, _vltype_from_datatype(p_func->rest_parameter->get_datatype(), p_script));
			method_info.flags |= METHOD_FLAG_VARARG;
		}
		method_info.default_arguments.append_array(p_func->default_arg_values);
	}

	const bool is_implicit_initializer = p_func == nullptr && !p_for_ready && !p_for_lambda;
	const bool is_initializer = p_func != nullptr && !p_for_lambda && VLScriptLanguage::get_singleton() != nullptr && func_name == VLScriptLanguage::get_singleton()->strings._init;
	const bool is_implicit_ready = p_func == nullptr && p_for_ready;

	if (!p_for_lambda && is_implicit_initializer) {
		for (int i = 0; i < p_class->members.size(); i++) {
			const Member &member = p_class->members[i];
			if (member.type != Member::MEMBER_VARIABLE || member.variable->is_static) {
				continue;
			}
			const VLScriptDataType field_type = _vltype_from_datatype(member.variable->get_datatype(), p_script);
			if (!field_type.has_type()) {
				continue;
			}
			codegen.generator->write_newline(member.variable->start_line);
			const Address destination(Address::MEMBER, p_script->member_indices[member.variable->identifier->name].index, field_type);
			_construct_typed_default(codegen.generator, destination, field_type);
		}
	}

	if (!p_for_lambda && (is_implicit_initializer || is_implicit_ready)) {
		for (int i = 0; i < p_class->members.size(); i++) {
			const Member &member = p_class->members[i];
			if (member.type != Member::MEMBER_VARIABLE || member.variable->is_static || member.variable->initializer == nullptr) {
				continue;
			}
			if (member.variable->onready != is_implicit_ready) {
				continue;
			}
			const VLScriptParser::VariableNode *variable = member.variable;
			codegen.generator->write_newline(variable->initializer->start_line);
			const Address source = _parse_expression(codegen, r_error, variable->initializer, false, true);
			if (r_error != OK) {
				memdelete(codegen.generator);
				return nullptr;
			}
			const Address destination(Address::MEMBER, p_script->member_indices[variable->identifier->name].index, _vltype_from_datatype(variable->get_datatype(), p_script));
			if (variable->use_conversion_assign) {
				codegen.generator->write_assign_with_conversion(destination, source);
			} else {
				codegen.generator->write_assign(destination, source);
			}
			codegen.pop_if_temporary(source);
		}
	}

	if (p_func != nullptr && optional_parameters > 0) {
		codegen.generator->start_parameters();
		for (int i = p_func->parameters.size() - optional_parameters; i < p_func->parameters.size(); i++) {
			const VLScriptParser::ParameterNode *parameter = p_func->parameters[i];
			const Address value = _parse_expression(codegen, r_error, parameter->initializer);
			if (r_error != OK) {
				memdelete(codegen.generator);
				return nullptr;
			}
			codegen.generator->write_assign_default_parameter(codegen.parameters[parameter->identifier->name], value, parameter->use_conversion_assign);
			codegen.pop_if_temporary(value);
		}
		codegen.generator->end_parameters();
	}

	if (p_func != nullptr && p_func->body != nullptr) {
		r_error = _parse_block(codegen, p_func->body, true, false);
		if (r_error != OK) {
			memdelete(codegen.generator);
			return nullptr;
		}
	}

	if (EngineDebugger::is_active()) {
		codegen.generator->set_signature(_debug_signature(p_script, p_class, func_name, p_func != nullptr && p_func->body != nullptr ? p_func->body->start_line : 0, p_for_lambda));
	}
	codegen.generator->set_initial_line(p_func != nullptr ? p_func->start_line : 0);
	VLScriptFunction *function = codegen.generator->write_end();

	if (is_initializer) {
		p_script->initializer = function;
	} else if (is_implicit_initializer) {
		p_script->implicit_initializer = function;
	} else if (is_implicit_ready) {
		p_script->implicit_ready = function;
	}

	if (p_func != nullptr) {
		if (p_func->body != nullptr && p_func->body->has_return) {
			function->set_return_type(_vltype_from_datatype(p_func->get_datatype(), p_script));
			method_info.return_value = p_func->get_datatype().to_property_info(String());
		} else {
			function->set_return_type(_nil_return_type());
		}
		if (p_func->is_vararg()) {
			function->set_vararg_index(vararg_address.address);
		}
	}
	function->set_method_info(method_info);
	if (p_func != nullptr && !p_for_lambda) {
		if (VLScriptFunction **old = p_script->member_functions.getptr(func_name)) {
			if (*old != function) {
				VLScriptFunction::release(*old);
			}
		}
		p_script->member_functions[func_name] = function;
		vlscript_methods_changed();
	}

	memdelete(codegen.generator);
	return function;
}

Error VLScriptCompiler::_parse_setter_getter(VLScript *p_script, const ClassNode *p_class, const VLScriptParser::VariableNode *p_variable, bool p_is_setter) {
	Error err = OK;
	const VLScriptParser::FunctionNode *function = p_is_setter ? p_variable->setter : p_variable->getter;
	_parse_function(err, p_script, p_class, function);
	return err;
}

VLScriptFunction *VLScriptCompiler::_make_static_initializer(Error &r_error, VLScript *p_script, const ClassNode *p_class) {
	r_error = OK;
	CodeGen codegen;
	codegen.generator = memnew(VLScriptByteCodeGenerator);
	codegen.class_node = p_class;
	codegen.script = p_script;
	static const StringName func_name("@static_initializer");
	codegen.function_name = func_name;
	codegen.is_static = true;
	codegen.generator->write_start(p_script, func_name, true, Variant(), _nil_return_type());
	const Address class_address(Address::CLASS);

	for (int i = 0; i < p_class->members.size(); i++) {
		const Member &member = p_class->members[i];
		if (member.type != Member::MEMBER_VARIABLE || !member.variable->is_static) {
			continue;
		}
		const VLScriptDataType field_type = _vltype_from_datatype(member.variable->get_datatype(), p_script);
		if (!field_type.has_type()) {
			continue;
		}
		codegen.generator->write_newline(member.variable->start_line);
		const Address temporary = codegen.add_temporary(field_type);
		_construct_typed_default(codegen.generator, temporary, field_type);
		codegen.generator->write_set_static_variable(temporary, class_address, p_script->static_variables_indices[member.variable->identifier->name].index);
		codegen.generator->pop_temporary();
	}

	for (int i = 0; i < p_class->members.size(); i++) {
		const Member &member = p_class->members[i];
		if (member.type != Member::MEMBER_VARIABLE || !member.variable->is_static || member.variable->initializer == nullptr) {
			continue;
		}
		const VLScriptParser::VariableNode *variable = member.variable;
		codegen.generator->write_newline(variable->initializer->start_line);
		const Address source = _parse_expression(codegen, r_error, variable->initializer, false, true);
		if (r_error != OK) {
			memdelete(codegen.generator);
			return nullptr;
		}
		const Address temporary = codegen.add_temporary(_vltype_from_datatype(variable->get_datatype(), p_script));
		if (variable->use_conversion_assign) {
			codegen.generator->write_assign_with_conversion(temporary, source);
		} else {
			codegen.generator->write_assign(temporary, source);
		}
		// The temporary was allocated after the source: release it first.
		codegen.generator->write_set_static_variable(temporary, class_address, p_script->static_variables_indices[variable->identifier->name].index);
		codegen.generator->pop_temporary();
		codegen.pop_if_temporary(source);
	}

	if (p_script->member_functions.has(StringName("_static_init"))) {
		codegen.generator->write_newline(p_class->start_line);
		codegen.generator->write_call(Address(), class_address, StringName("_static_init"), Vector<Address>());
	}

	if (EngineDebugger::is_active()) {
		codegen.generator->set_signature(_debug_signature(p_script, p_class, func_name, 0, false));
	}
	codegen.generator->set_initial_line(p_class->start_line);
	VLScriptFunction *function = codegen.generator->write_end();
	memdelete(codegen.generator);
	return function;
}

Error VLScriptCompiler::_parse_block(CodeGen &codegen, const VLScriptParser::SuiteNode *p_block, bool p_add_locals, bool p_clear_locals) {
	if (compile_depth >= VLScriptParser::MAX_NESTING_DEPTH) {
		_set_error(vformat("Code is nested too deeply (more than %d levels).", VLScriptParser::MAX_NESTING_DEPTH), p_block);
		return ERR_COMPILATION_FAILED;
	}
	compile_depth++;
	codegen.generator->clear_temporaries();
	codegen.start_block();
	List<Address> block_locals;
	if (p_add_locals) {
		block_locals = _add_block_locals(codegen, p_block);
	}
	for (const VLNode *statement : p_block->statements) {
		codegen.generator->write_newline(statement->start_line);
		const Error err = _parse_statement(codegen, statement);
		if (err != OK) {
			compile_depth--;
			return err;
		}
		codegen.generator->clear_temporaries();
	}
	if (p_add_locals && p_clear_locals) {
		_clear_block_locals(codegen, block_locals);
	}
	codegen.end_block();
	compile_depth--;
	return OK;
}

Error VLScriptCompiler::_parse_statement(CodeGen &codegen, const VLNode *p_statement) {
	Error err = OK;
	switch (p_statement->type) {
		case VLNode::IF: {
			const VLScriptParser::IfNode *if_node = static_cast<const VLScriptParser::IfNode *>(p_statement);
			const Address condition = _parse_expression(codegen, err, if_node->condition);
			if (err != OK) {
				return err;
			}
			codegen.generator->write_if(condition);
			codegen.pop_if_temporary(condition);
			err = _parse_block(codegen, if_node->true_block);
			if (err != OK) {
				return err;
			}
			if (if_node->false_block != nullptr) {
				codegen.generator->write_else();
				err = _parse_block(codegen, if_node->false_block);
				if (err != OK) {
					return err;
				}
			}
			codegen.generator->write_endif();
		} break;
		case VLNode::FOR:
			return _parse_for(codegen, static_cast<const VLScriptParser::ForNode *>(p_statement));
		case VLNode::WHILE: {
			const VLScriptParser::WhileNode *while_node = static_cast<const VLScriptParser::WhileNode *>(p_statement);
			codegen.start_block();
			codegen.generator->start_while_condition();
			const Address condition = _parse_expression(codegen, err, while_node->condition);
			if (err != OK) {
				return err;
			}
			codegen.generator->write_while(condition);
			codegen.pop_if_temporary(condition);
			const List<Address> loop_locals = _add_block_locals(codegen, while_node->loop);
			err = _parse_block(codegen, while_node->loop, false);
			if (err != OK) {
				return err;
			}
			codegen.generator->write_endwhile();
			_clear_block_locals(codegen, loop_locals);
			codegen.end_block();
		} break;
		case VLNode::MATCH:
			return _parse_match(codegen, static_cast<const VLScriptParser::MatchNode *>(p_statement));
		case VLNode::BREAK:
			codegen.generator->write_break();
			break;
		case VLNode::CONTINUE:
			codegen.generator->write_continue();
			break;
		case VLNode::RETURN: {
			const VLScriptParser::ReturnNode *return_node = static_cast<const VLScriptParser::ReturnNode *>(p_statement);
			Address value;
			if (return_node->return_value != nullptr) {
				value = _parse_expression(codegen, err, return_node->return_value);
				if (err != OK) {
					return err;
				}
			}
			if (return_node->void_return) {
				codegen.generator->write_return(codegen.add_constant(Variant()));
			} else {
				codegen.generator->write_return(value);
			}
			codegen.pop_if_temporary(value);
		} break;
		case VLNode::ASSERT: {
			const VLScriptParser::AssertNode *assert_node = static_cast<const VLScriptParser::AssertNode *>(p_statement);
			const Address condition = _parse_expression(codegen, err, assert_node->condition);
			if (err != OK) {
				return err;
			}
			Address message;
			if (assert_node->message != nullptr) {
				message = _parse_expression(codegen, err, assert_node->message);
				if (err != OK) {
					return err;
				}
			}
			codegen.generator->write_assert(condition, message);
			codegen.pop_if_temporary(message);
			codegen.pop_if_temporary(condition);
		} break;
		case VLNode::BREAKPOINT:
			codegen.generator->write_breakpoint();
			break;
		case VLNode::VARIABLE: {
			const VLScriptParser::VariableNode *variable = static_cast<const VLScriptParser::VariableNode *>(p_statement);
			const Address local = codegen.locals[variable->identifier->name];
			if (variable->initializer != nullptr) {
				const Address value = _parse_expression(codegen, err, variable->initializer);
				if (err != OK) {
					return err;
				}
				if (variable->use_conversion_assign) {
					codegen.generator->write_assign_with_conversion(local, value);
				} else {
					codegen.generator->write_assign(local, value);
				}
				codegen.pop_if_temporary(value);
			} else if (local.type.kind == VLScriptDataType::BUILTIN || codegen.generator->is_local_dirty(local) || (variable->identifier->suite != nullptr && variable->identifier->suite->is_in_loop)) {
				codegen.generator->clear_address(local);
			}
		} break;
		case VLNode::CONSTANT: {
			const VLScriptParser::ConstantNode *constant = static_cast<const VLScriptParser::ConstantNode *>(p_statement);
			if (constant->initializer == nullptr || !constant->initializer->is_constant) {
				_set_error("Local constant must have a constant value as initializer.", constant->initializer != nullptr ? static_cast<const VLNode *>(constant->initializer) : p_statement);
				return ERR_PARSE_ERROR;
			}
			codegen.add_local_constant(constant->identifier->name, constant->initializer->reduced_value);
		} break;
		case VLNode::PASS:
			break;
		default:
			if (p_statement->is_expression()) {
				const Address value = _parse_expression(codegen, err, static_cast<const ExpressionNode *>(p_statement), true);
				if (err != OK) {
					return err;
				}
				codegen.pop_if_temporary(value);
			} else {
				_set_error("Compiler bug (please report): unexpected node in parse tree while parsing statement.", p_statement);
				return ERR_INVALID_DATA;
			}
			break;
	}
	return OK;
}

Error VLScriptCompiler::_parse_for(CodeGen &codegen, const VLScriptParser::ForNode *p_for) {
	Error err = OK;
	codegen.start_block();
	const Address iterator = codegen.add_local(p_for->variable->name, _vltype_from_datatype(p_for->variable->get_datatype(), codegen.script));

	const VLScriptParser::CallNode *range_call = nullptr;
	if (p_for->list != nullptr && p_for->list->type == VLNode::CALL) {
		const VLScriptParser::CallNode *call = static_cast<const VLScriptParser::CallNode *>(p_for->list);
		if (call->get_callee_type() == VLNode::IDENTIFIER && static_cast<const VLScriptParser::IdentifierNode *>(call->callee)->name == StringName("range")) {
			range_call = call;
		}
	}
	const bool is_range = range_call != nullptr;
	codegen.generator->start_for(iterator.type, _vltype_from_datatype(p_for->list->get_datatype(), codegen.script), is_range);

	if (is_range) {
		Vector<Address> arguments;
		for (const ExpressionNode *argument : range_call->arguments) {
			arguments.push_back(_parse_expression(codegen, err, argument));
			if (err != OK) {
				return err;
			}
		}
		switch (arguments.size()) {
			case 1:
				codegen.generator->write_for_range_assignment(codegen.add_constant(int64_t(0)), arguments[0], codegen.add_constant(int64_t(1)));
				break;
			case 2:
				codegen.generator->write_for_range_assignment(arguments[0], arguments[1], codegen.add_constant(int64_t(1)));
				break;
			case 3:
				codegen.generator->write_for_range_assignment(arguments[0], arguments[1], arguments[2]);
				break;
			default:
				_set_error(R"*(Analyzer bug: Wrong "range()" argument count.)*", range_call);
				return ERR_BUG;
		}
		for (int i = arguments.size() - 1; i >= 0; i--) {
			codegen.pop_if_temporary(arguments[i]);
		}
	} else {
		const Address list = _parse_expression(codegen, err, p_for->list);
		if (err != OK) {
			return err;
		}
		codegen.generator->write_for_list_assignment(list);
		codegen.pop_if_temporary(list);
	}

	codegen.generator->write_for(iterator, p_for->use_conversion_assign, is_range);
	const List<Address> loop_locals = _add_block_locals(codegen, p_for->loop);
	err = _parse_block(codegen, p_for->loop, false);
	if (err != OK) {
		return err;
	}
	codegen.generator->write_endfor(is_range);
	_clear_block_locals(codegen, loop_locals);
	codegen.end_block();
	return OK;
}

Error VLScriptCompiler::_parse_match(CodeGen &codegen, const VLScriptParser::MatchNode *p_match) {
	Error err = OK;
	codegen.start_block();
	const Address value = codegen.add_local("@match_value", _vltype_from_datatype(p_match->test->get_datatype(), codegen.script));
	const Address value_expression = _parse_expression(codegen, err, p_match->test);
	if (err != OK) {
		return err;
	}
	codegen.generator->write_assign(value, value_expression);
	codegen.pop_if_temporary(value_expression);

	VLScriptDataType int_type;
	int_type.kind = VLScriptDataType::BUILTIN;
	int_type.builtin_type = Variant::INT;
	const Address type = codegen.add_local("@match_type", int_type);
	Vector<Address> typeof_args;
	typeof_args.push_back(value);
	codegen.generator->write_call_utility(type, StringName("typeof"), typeof_args);

	for (int i = 0; i < p_match->branches.size(); i++) {
		const VLScriptParser::MatchBranchNode *branch = p_match->branches[i];
		if (i > 0) {
			codegen.generator->write_else();
		}
		codegen.start_block();
		const List<Address> branch_locals = _add_block_locals(codegen, branch->block);
		codegen.generator->write_newline(branch->start_line);

		Address test = codegen.add_temporary();
		for (int j = 0; j < branch->patterns.size(); j++) {
			test = _parse_match_pattern(codegen, err, branch->patterns[j], value, type, test, j == 0, false);
			if (err != OK) {
				return err;
			}
		}
		if (branch->guard_body != nullptr) {
			codegen.generator->write_and_left_operand(test);
			const VLNode *guard_statement = branch->guard_body->statements.is_empty() ? nullptr : branch->guard_body->statements[0];
			if (guard_statement == nullptr || !guard_statement->is_expression()) {
				_set_error("Compiler bug (please report): unexpected node in parse tree while parsing statement.", branch->guard_body);
				return ERR_INVALID_DATA;
			}
			const Address guard = _parse_expression(codegen, err, static_cast<const ExpressionNode *>(guard_statement));
			if (err != OK) {
				return err;
			}
			codegen.generator->write_and_right_operand(guard);
			codegen.generator->write_end_and(test);
			codegen.pop_if_temporary(guard);
		}
		codegen.generator->write_if(test);
		codegen.pop_if_temporary(test);
		err = _parse_block(codegen, branch->block, false);
		if (err != OK) {
			return err;
		}
		_clear_block_locals(codegen, branch_locals);
		codegen.end_block();
	}
	for (int i = 0; i < p_match->branches.size(); i++) {
		codegen.generator->write_endif();
	}
	codegen.end_block();
	return OK;
}
